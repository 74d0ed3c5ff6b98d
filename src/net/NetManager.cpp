#include "net/NetManager.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "data/wire/NetJsonKey.h"

namespace {

// The client version the table requests announce; the server answers with tables of that layout.
constexpr int32_t kTableClientVersion = 50;

std::string JoinIds(const std::vector<int32_t>& ids) {
    std::string text;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i) text += ',';
        text += std::to_string(ids[i]);
    }
    return text;
}

std::string KeyName(NetJsonKey key) { return std::string(NetJsonKeyName(key)); }

}  // namespace

NetManager& NetManager::instance() {
    static NetManager net;
    return net;
}

void NetManager::getServerTime(netReceiveDataDel del) { m_requests.push_back({NetRequest::GetSerTm, std::move(del)}); }

void NetManager::getTablePassLstData(netReceiveDataDel del) {
    m_requests.push_back({NetRequest::GetReferenceDBTime, std::move(del)});
}

void NetManager::getTableData(int32_t language, int32_t marketId, const std::vector<int32_t>& tableIds,
                              netReceiveDataDel del) {
    Request request{NetRequest::GetReferenceDB, std::move(del)};
    request.payload = {
        {KeyName(NetJsonKey::TableLst), JsonDump(JsonValue(JoinIds(tableIds)))},
        {KeyName(NetJsonKey::Market), std::to_string(marketId)},
        {KeyName(NetJsonKey::Version), std::to_string(kTableClientVersion)},
        {KeyName(NetJsonKey::LggCd), std::to_string(language)},
    };
    request.tableIds = tableIds;
    m_requests.push_back(std::move(request));
}

bool NetManager::deliverNext(const JsonValue& data) {
    if (m_answered >= m_requests.size()) return false;
    // The callback may queue more requests, which can move the list: call a copy.
    netReceiveDataDel del = m_requests[m_answered].del;
    ++m_answered;
    if (del) del(data);
    return true;
}
