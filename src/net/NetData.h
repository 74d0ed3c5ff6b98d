#pragma once
// One queued web request: its id, body, reply callback and optional result callback.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/wire/Json.h"
#include "data/wire/NetRequest.h"
#include "net/PacketForm.h"

// Reply callback of a web request: receives the reply's "Data" object, or a null value when the
// request is given up or the reply has no "Data".
using netReceiveDataDel = std::function<void(const JsonValue& data)>;

// One member of the table reply's "Data": its name and its value's bytes as the server sent them.
struct TableMember {
    std::string name;
    std::string_view bytes;
    // The bytes were held to the table caps with the whole reply (its loader need not look again).
    bool withinCaps = false;
    // Bytes readable from bytes.data() (the rest of the reply's text): with room enough after a
    // member, the loader's parser reads it where it is.
    size_t readable = 0;
    // Keeps the reply's text alive past the call, for whoever must hold the bytes longer (the
    // table cache writes them after the call); may be empty.
    std::shared_ptr<const void> keep = {};
};
// Reply callback of the table request: "Data" without its object members (a null value when the
// reply has none, as for netReceiveDataDel), and every member of "Data" in the reply's order as
// bytes (valid during the call). The general JSON value of the tables is never built.
using netReceiveTablesDel = std::function<void(const JsonValue& data, std::span<const TableMember> members)>;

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
    const netReceiveTablesDel& tablesDel() const { return m_tablesDel; }
    void set_tablesDel(netReceiveTablesDel del) { m_tablesDel = std::move(del); }

    // Drops the body and the reply callback.
    void Destroy();

    PacketForm m_data;
    NetRequest m_type;
    netReceiveDataDel m_del;
    netReceiveDataDel m_resultDel;
    netReceiveTablesDel m_tablesDel;
};
