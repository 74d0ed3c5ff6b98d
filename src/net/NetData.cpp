/*
 * Builds queued web requests by passing the shorter constructors' arguments on to the
 * four-argument one, with null for missing callbacks, and empties a record that is done with.
 */
#include "net/NetData.h"

#include <nlohmann/json.hpp>

#include <utility>

NetData::NetData(NetRequest type, PacketForm form) : NetData(type, std::move(form), nullptr, nullptr) {}

NetData::NetData(NetRequest type, PacketForm form, netReceiveDataDel del)
    : NetData(type, std::move(form), std::move(del), nullptr) {}

NetData::NetData(NetRequest type, PacketForm form, netReceiveDataDel del, netReceiveDataDel resultDel)
    : m_data(std::move(form)), m_type(type), m_del(std::move(del)), m_resultDel(std::move(resultDel)) {}

void NetData::Destroy() {
    m_data.clear();
    m_del = nullptr;
}
