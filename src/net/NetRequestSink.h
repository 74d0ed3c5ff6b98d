#pragma once
// Where the request catalogue (NetSenders) hands every request it builds: the web client's queue
// in the game; in tests a recorder that answers by hand (NetManager::SetRequestSink) or that checks
// the catalogue's forms. The shorter overloads pass empty callbacks.
#include <utility>

#include "data/wire/NetRequest.h"
#include "net/NetData.h"
#include "net/PacketForm.h"

class NetRequestSink {
public:
    virtual ~NetRequestSink() = default;

    // Queues one request and returns at once.
    virtual void sendMessage(NetRequest type, PacketForm form, netReceiveDataDel del, netReceiveDataDel resultDel) = 0;
    // A request whose reply's "Data" members go to `del` as bytes. By default through
    // sendMessage, each member written out again from the decoded reply.
    virtual void sendTableMessage(NetRequest type, PacketForm form, netReceiveTablesDel del);

    // The web client this sink stands in for was reset or released: whatever was handed over
    // before is gone, as the client's own queue would be.
    virtual void clientReset() {}
    // A request of this id was handed over and is not answered yet (NetClient::IsPending).
    virtual bool pending(NetRequest type) const {
        (void)type;
        return false;
    }

    void sendMessage(NetRequest type, PacketForm form) { sendMessage(type, std::move(form), nullptr, nullptr); }
    void sendMessage(NetRequest type, PacketForm form, netReceiveDataDel del) {
        sendMessage(type, std::move(form), std::move(del), nullptr);
    }

    // A table callback fed from a decoded "Data" object (replies delivered as values).
    static netReceiveDataDel TablesFromValue(netReceiveTablesDel del);
};
