/*
 * Keeps the friend list and the new-reward flag in step with server replies. A list reply is
 * merged into the existing records by ConnectionIdx, while time entries arriving with other
 * replies can only raise the flag, which ReceiveMyBroList lowers after its refill.
 */
#include "social/friends/BroManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "data/context/GameContext.h"
#include "data/wire/JsonDecode.h"
#include "net/NetManager.h"
#include "net/ReplyKeys.h"
#include "platform/Log.h"

namespace {
GameContext::Member<BroManager> g_member("BroManager");

// Friend updates ride on successful replies ("TmLst" kind 2).
const ReplyKeys::Registration kBroReplyKey(ReplyKey::TmLstBro,
                                           [](const JsonValue& row) { BroManager::instance().check_UpdateBroData(row); });
}  // namespace

BroManager& BroManager::instance() { return g_member.get(); }

void BroManager::load_BroDataList() {
    NetManager::instance().SendMyBroList([this](const JsonValue& data) { ReceiveMyBroList(data); });
}

void BroManager::ReceiveMyBroList(const JsonValue& data) {
    refill_MyBroList(data);
    m_bIsNewReward = false;
}

void BroManager::refill_MyBroList(const JsonValue& data) {
    // A friendship listed again keeps its record, updated from the new row: rows, the detail
    // screen and the gift marks go on meaning the friend they were made for.
    std::vector<std::shared_ptr<BroData>> old;
    // The swap empties the member without replacing the vector that screens refer to. Records left
    // in the local list are released at the end unless someone else shares them, and a reply
    // without a list leaves the friend list empty.
    old.swap(m_MyBroDataList);
    const JsonValue* rows = nullptr;
    if (data.is_object()) {
        const auto info = data.find("ApprntInfo");
        if (info != data.end() && info->is_object()) {
            const auto list = info->find("Data");
            if (list != info->end() && list->is_array()) rows = &*list;
        }
    }
    if (rows) {
        for (const JsonValue& row : *rows) {
            BroData fresh(row, BroDataType::MyBro);
            const auto kept = std::find_if(old.begin(), old.end(), [&fresh](const std::shared_ptr<BroData>& b) {
                return b && b->ConnectionIdx == fresh.ConnectionIdx;
            });
            // A match is overwritten through its pointer, so every holder sees the new values;
            // unitList becomes empty with it, as list rows carry no heroes.
            if (kept == old.end()) {
                m_MyBroDataList.push_back(std::make_shared<BroData>(std::move(fresh)));
                continue;
            }
            **kept = std::move(fresh);
            m_MyBroDataList.push_back(std::move(*kept));
            // Removing the entry means a second row with the same ConnectionIdx gets a record of
            // its own.
            old.erase(kept);
        }
    } else {
        platform::Log::Error("ReceiveMyBroList: no ApprntInfo friend list");
    }
}

bool BroManager::check_BroReward() const {
    for (const std::shared_ptr<BroData>& bro : m_MyBroDataList) {
        if (bro->CheckReward()) return true;
        // Tested inside the loop, so a raised flag counts only when there is at least one friend.
        if (m_bIsNewReward) return true;
    }
    return false;
}

void BroManager::check_UpdateBroData(const JsonValue& row) {
    eng::DateTime newer, seen;
    if (!TimeManager::TryParseExact(JsonDecode::cellText(row, 1), newer) ||
        !TimeManager::TryParseExact(JsonDecode::cellText(row, 2), seen)) {
        platform::Log::Warning("check_UpdateBroData: a friend time entry without two times: " + JsonDump(row));
        return;
    }
    // Equal times leave the flag as it was.
    if (newer > seen) m_bIsNewReward = true;
}
