/*
 * Lets a table request travel the plain sendMessage path: each member of the decoded reply is
 * written back to JSON text before the table callback sees it. A reply that is not an object still
 * reaches the callback, with an empty list.
 */
#include "net/NetRequestSink.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>
#include <utility>

void NetRequestSink::sendTableMessage(NetRequest type, PacketForm form, netReceiveTablesDel del) {
    sendMessage(type, std::move(form), TablesFromValue(std::move(del)), nullptr);
}

// An empty callback stays empty instead of becoming a wrapper that would call it.
netReceiveDataDel NetRequestSink::TablesFromValue(netReceiveTablesDel del) {
    if (!del) return nullptr;
    return [del = std::move(del)](const JsonValue& data) {
        std::vector<std::string> texts;
        std::vector<TableMember> members;
        if (data.is_object()) {
            texts.reserve(data.size());
            for (const auto& [name, value] : data.items()) texts.push_back(JsonDump(value));
            size_t i = 0;
            for (const auto& [name, value] : data.items()) members.push_back({name, texts[i++]});
        }
        del(data, members);
    };
}
