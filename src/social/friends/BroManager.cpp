#include "social/friends/BroManager.h"

#include <nlohmann/json.hpp>

#include "data/context/GameContext.h"
#include "net/NetManager.h"
#include "net/ReplyKeys.h"
#include "platform/Log.h"

namespace {
GameContext::Member<BroManager> g_member("BroManager");
}  // namespace

namespace {
// Friend updates ride on successful replies ("TmLst" kind 2).
const ReplyKeys::Registration kBroReplyKey(ReplyKey::TmLstBro,
                                           [](const JsonValue& row) { BroManager::instance().check_UpdateBroData(row); });
}  // namespace

BroManager& BroManager::instance() { return g_member.get(); }

void BroManager::load_BroDataList() {
    NetManager::instance().SendMyBroList([this](const JsonValue& data) { ReceiveMyBroList(data); });
}

void BroManager::ReceiveMyBroList(const JsonValue& data) {
    m_MyBroDataList.clear();
    const JsonValue* rows = nullptr;
    if (data.is_object()) {
        const auto info = data.find("ApprntInfo");
        if (info != data.end() && info->is_object()) {
            const auto list = info->find("Data");
            if (list != info->end() && list->is_array()) rows = &*list;
        }
    }
    if (rows) {
        for (const JsonValue& row : *rows) m_MyBroDataList.emplace_back(row, BroDataType::MyBro);
    } else {
        platform::Log::Error("ReceiveMyBroList: no ApprntInfo friend list");
    }
    m_bIsNewReward = false;
}
