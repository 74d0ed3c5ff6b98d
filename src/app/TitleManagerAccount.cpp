// The title flow after the member login: the preload of the whole account, one request or step
// per state, and the hand-over to the lobby.
#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

#include "app/AssetManager.h"
#include "app/Main.h"
#include "app/TitleManager.h"
#include "data/DungeonType.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "events/events/EventManager.h"
#include "events/missions/MissionManager.h"
#include "net/NetManager.h"
#include "net/NetSockets.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "social/guild/GuildManager.h"
#include "social/friends/BroManager.h"
#include "ui/UIManager.h"

namespace {

// The party the login restores when the normal-stage party is empty.
constexpr int32_t kPartyTypeNormal = 2;
constexpr int32_t kPartyStageIndex = 65;
// The test is a strict "greater than": at level 3 an empty party stays empty, at level 4 it is
// asked from the server.
constexpr int32_t kPartyRestoreAboveLevel = 3;
constexpr int kPartySlots = 5;

// Kept as a static so that Member can hand out a reference that outlives the call.
const JsonValue& EmptyList() {
    static const JsonValue empty = JsonValue::array();
    return empty;
}

// Turns a reply that is no object, or one without the key, into an empty array, so the setters in
// onAdv can be called without a test each. A member that is present comes back as it is, even when
// it is null. The reference may point into data and must not be kept after the reply is gone.
const JsonValue& Member(const JsonValue& data, const char* key) {
    if (!data.is_object()) return EmptyList();
    auto it = data.find(key);
    return it == data.end() ? EmptyList() : *it;
}

}  // namespace

// Each state names its successor itself, so the walk does not follow the enum's numbers:
// UserInfo_PmtMtrList (13) goes to UserInfo_EtcItLst (15), then back to UserInfo_UpMtrList (14),
// then to UserInfo_MonList (16). To add or move a step, change the successor in the step before
// it. A state without a case here does nothing and waits.
void TitleManager::enterAccountStep(TITLESTATE state) {
    NetManager& net = NetManager::instance();
    const uint64_t serial = m_flowSerial;
    // A reply handler that fills the account and moves on; a reply that is no object stops the flow.
    auto fill = [serial](const char* name, void (UserMain::*apply)(const JsonValue&), TITLESTATE next) {
        // The handler runs after enterAccountStep has returned, so everything is captured by
        // value. The name is kept as a bare pointer and therefore has to be a string literal.
        return [serial, name, apply, next](const JsonValue& data) {
            TitleManager& title = TitleManager::instance();
            if (!title.isCurrent(serial)) return;
            if (!data.is_object()) {
                title.ErrorPopup(std::string(name) + " reply is not an object");
                return;
            }
            (UserMain::instance().*apply)(data);
            // The account must be filled first: setState runs the next entry action before it
            // returns, and later steps read what earlier ones stored.
            title.setState(next);
        };
    };
    switch (state) {
        case TITLESTATE::UserInfo_PmtMtrList:
            UIManager::instance().showLoading(true);
            net.GetUserInfoPmtMtrList(fill("GetPmtMtrList", &UserMain::set_UpgradeUnitMatData, TITLESTATE::UserInfo_EtcItLst));
            return;
        case TITLESTATE::UserInfo_EtcItLst:
            net.GetUserInfoEtcItemList(fill("GetEtcItLst", &UserMain::set_EtcItemData, TITLESTATE::UserInfo_UpMtrList));
            return;
        case TITLESTATE::UserInfo_UpMtrList:
            net.GetUserInfoUpMtrList(fill("GetUpMtrList", &UserMain::set_EquipmentMatData, TITLESTATE::UserInfo_MonList));
            return;
        case TITLESTATE::UserInfo_MonList:
            // Written out instead of using fill because this state needs two replies, one after
            // the other. The heroes are stored, then the alchemys are asked, and the state stays
            // UserInfo_MonList until the second reply is accepted. Each reply checks the serial
            // again, since a restart can fall between them.
            net.GetUserInfoMonList([serial](const JsonValue& data) {
                TitleManager& title = TitleManager::instance();
                if (!title.isCurrent(serial)) return;
                if (!data.is_object()) {
                    title.ErrorPopup("GetMonLst reply is not an object");
                    return;
                }
                UserMain::instance().set_UnitData(data);
                NetManager::instance().GetAlchemysList([serial](const JsonValue& stones) {
                    TitleManager& t = TitleManager::instance();
                    if (!t.isCurrent(serial)) return;
                    if (!stones.is_object() || !UserMain::instance().SetAlchemysData(stones)) {
                        t.ErrorPopup("GetAlchemys reply lacks its lists");
                        return;
                    }
                    t.setState(TITLESTATE::UserInfoResult);
                });
            });
            return;
        case TITLESTATE::UserInfoResult: net.GetUserInfo(current(&TitleManager::onUserInfo)); return;
        case TITLESTATE::GetMissionData: MissionManager::instance().get_AllEventData(currentStep(TITLESTATE::GetEventData)); return;
        case TITLESTATE::GetEventData:
            // Runs before set_EventData, whose completion callback moves the flow to GetPostData.
            EventManager::instance().initEvent();
            EventManager::instance().set_EventData(currentStep(TITLESTATE::GetPostData));
            return;
        case TITLESTATE::GetPostData:
            net.GetPostData(fill("GetPostLst", &UserMain::set_PostData, TITLESTATE::GetChatBlc));
            return;
        case TITLESTATE::GetChatBlc: net.SendGetChatBlock(current(&TitleManager::onChatBlock)); return;
        case TITLESTATE::GetBroData:
            // No callback is passed, so the flow goes on to GetNotice as soon as this call
            // returns.
            BroManager::instance().load_BroDataList();
            setState(TITLESTATE::GetNotice);
            return;
        case TITLESTATE::GetNotice:
            net.getNotice(static_cast<int32_t>(Main::instance().language), current(&TitleManager::onNotice));
            return;
        default: return;
    }
}

// Sends up to two requests, but the flow depends on one of them: onAdv leads on to GetMissionData,
// while onMonParties just fills the party and leaves the state alone.
void TitleManager::onUserInfo(const JsonValue& data) {
    UserMain& user = UserMain::instance();
    if (!data.is_object() || !user.set_UserData(data)) {
        ErrorPopup("GetUserInfo reply could not be read");
        return;
    }
    NetManager& net = NetManager::instance();
    if (user.get_PartyInfo(DungeonType::Normal).empty() && user.playerLv() > kPartyRestoreAboveLevel)
        net.GetPartyInfo(user.UserID(), kPartyTypeNormal, current(&TitleManager::onMonParties));
    // Not waiting for the party: the one-at-a-time queue answers it before this.
    net.Send_Adv(current(&TitleManager::onAdv));
}

// Rebuilds the normal-stage party from the server's copy. A reply without the list leaves the
// party untouched.
void TitleManager::onMonParties(const JsonValue& data) {
    const JsonValue* party = JsonDecode::toDic(JsonKey::MonPartLst, data);
    if (!party) return;
    UserMain& user = UserMain::instance();
    std::vector<int32_t> ids;
    // Slots are keyed "1" to "5", and gaps close up: with heroes in slots 1, 3 and 5, of which the
    // one in slot 3 is no longer owned, the party becomes the heroes of slots 1 and 5, in that
    // order.
    for (int slot = 1; slot <= kPartySlots; ++slot) {
        auto it = party->find(std::to_string(slot));
        if (it == party->end() || !it->is_object()) continue;
        const UnitData hero(*it);
        // Relies on the hero list stored in UserInfo_MonList; before that step this test would
        // have nothing to find.
        if (user.haveUnit(hero.unitTableID())) ids.push_back(hero.unitTableID());
    }
    user.set_PartyInfo(DungeonType::Normal, kPartyStageIndex, ids);
}

// Stores the stage progress, then chains two more requests, achievements and guild captures,
// before the state changes. Unlike the fill steps, a reply here that is no object does not stop
// the flow: its data is skipped and the next step follows.
void TitleManager::onAdv(const JsonValue& data) {
    UserMain& user = UserMain::instance();
    user.set_StageStarData(Member(data, JsonKey::ComStgLst));
    user.set_ClearCount(Member(data, JsonKey::EnterStgLst));
    user.set_StageResetCount(Member(data, JsonKey::RstStgLst));
    user.set_StageBonusRewardData(Member(data, JsonKey::GetBnsLst));
    const uint64_t serial = m_flowSerial;
    NetManager::instance().Send_GetAchiLst([serial](const JsonValue& achievements) {
        TitleManager& title = TitleManager::instance();
        if (!title.isCurrent(serial)) return;
        if (achievements.is_object()) UserMain::instance().set_AchiList(achievements);
        NetManager::instance().Send_GetOcptGud([serial](const JsonValue& captures) {
            TitleManager& t = TitleManager::instance();
            if (!t.isCurrent(serial)) return;
            if (captures.is_object()) GuildManager::instance().set_CaptureGuildData(captures);
            t.setState(TITLESTATE::GetMissionData);
        });
    });
}

void TitleManager::onChatBlock(const JsonValue& data) {
    std::map<int64_t, std::string>& blocked = NetSockets::instance().BlockList;
    // Emptied before the reply is read, so the list mirrors this reply alone. A reply without rows
    // leaves nobody blocked and still moves on.
    blocked.clear();
    const JsonValue* outer = JsonDecode::toDic(JsonKey::ChatBlcLst, data);
    const JsonValue* rows = outer ? JsonDecode::toList(JsonKey::Data, *outer) : nullptr;
    if (rows) {
        for (const JsonValue& row : *rows) {
            // A row: [user id, ..., ..., ..., name]; a short or malformed row is skipped.
            if (!row.is_array() || row.size() < 5 || !row[0].is_number_integer() || !row[4].is_string()) {
                platform::Log::Warning("GetChatBlc: a block row is malformed and skipped");
                continue;
            }
            const int64_t id = row[0].get<int64_t>();
            // Id 0 is passed over without a log line. If an id occurs twice, the name of the later
            // row stays.
            if (id != 0) blocked[id] = row[4].get<std::string>();
        }
    }
    setState(TITLESTATE::GetGuildData);
}

void TitleManager::enterGuildData() {
    GuildManager& guild = GuildManager::instance();
    if (UserMain::instance().GuildIdx() != 0) {
        guild.load_MyGuildData();
    } else if (guild.myGuildData) {
        // Without a guild, an existing guild object is kept and marked by index 0 and level 0; a
        // null one stays null.
        guild.myGuildData->guildIndex = 0;
        guild.myGuildData->Level = 0;
    }
    setState(TITLESTATE::GetBroData);
}

void TitleManager::onNotice(const JsonValue& data) {
    UserMain::instance().noticeData.setReply(data);
    setState(TITLESTATE::End);
}

// Last step of the walk: it starts no further state. The socket is initialised before it connects,
// and the title UI is ended last, after the assets have been requested.
void TitleManager::enterEnd() {
    UserMain& user = UserMain::instance();
    NetSockets& socket = NetSockets::instance();
    socket.Init();
    // The socket server reads the user id as a 32-bit number.
    socket.ConnectServer(static_cast<int32_t>(user.UserID()), user.playerNickName());
    AssetManager::instance().initAlwaysLoadAsset();
    Main::instance().endTitleUI();
}
