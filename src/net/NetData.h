#pragma once
// One queued web request: its id, body, reply callback and optional result callback.
#include <functional>

#include "data/wire/Json.h"
#include "data/wire/NetRequest.h"
#include "net/PacketForm.h"

// Reply callback of a web request: receives the reply's "Data" object, or a null value when the
// request is given up or the reply has no "Data".
using netReceiveDataDel = std::function<void(const JsonValue& data)>;

class NetData {
public:
    NetData(NetRequest type, PacketForm form);
    NetData(NetRequest type, PacketForm form, netReceiveDataDel del);
    NetData(NetRequest type, PacketForm form, netReceiveDataDel del, netReceiveDataDel resultDel);

    PacketForm& data() { return m_data; }
    const PacketForm& data() const { return m_data; }
    NetRequest type() const { return m_type; }
    const netReceiveDataDel& del() const { return m_del; }
    void set_del(netReceiveDataDel del) { m_del = std::move(del); }
    const netReceiveDataDel& resultDel() const { return m_resultDel; }
    void set_resultDel(netReceiveDataDel del) { m_resultDel = std::move(del); }

    // Drops the body and the reply callback.
    void Destroy();

    PacketForm m_data;
    NetRequest m_type;
    netReceiveDataDel m_del;
    netReceiveDataDel m_resultDel;
};
