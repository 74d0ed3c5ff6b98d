// Player level and experience with the side effects of a level-up, the new-menu popups, the
// campaign achievements and the mailbox with its per-user "new mail" marker.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

#include "app/AccountManager.h"
#include "data/DefineClass.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "modes/tap/TapManager.h"
#include "net/NetSockets.h"
#include "net/ThirdPartyManager.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "social/mail/PostData.h"
#include "ui/PopUpManager.h"
#include "ui/TopUIControl.h"
#include "ui/Tutorial.h"
#include "ui/UIManager.h"


// ---- level and experience ----

void UserMain::updatePlayerLvExp(int32_t level, int32_t experience) {
    // Each level passed runs its own steps: a level beyond any real one would hold the frame.
    if (level > DefineClass::PLAYER_LEVEL_CEILING) {
        platform::Log::Error("updatePlayerLvExp: level " + std::to_string(level) + " is over the ceiling " +
                             std::to_string(DefineClass::PLAYER_LEVEL_CEILING) + "; the level stays " +
                             std::to_string(m_UserLevel));
        return;
    }
    m_UserExp = experience;
    if (level > m_UserLevel) {
        const int32_t old = m_UserLevel;
        Tutorial& tutorial = Tutorial::instance();
        // 64-bit so that a level at the top of the int range still ends the loop.
        for (int64_t l = static_cast<int64_t>(old) + 1; l <= level; ++l) {
            const int32_t reached = static_cast<int32_t>(l);
            tutorial.TutoLvUpCheck("LV_" + std::to_string(reached));
            NetSockets::instance().Send_ChtNtcSht(ChtNtcKind::LEVEL_UP, reached);
            check_NewMenuOpen(reached);
        }
        GameData::PreTeamLevel = old;
        m_UserLevel = level;
        if (!tutorial.IsPlay()) {
            PopUpManager::instance().addPopDialog(
                PopUpUI::TeamLevelUpPop,
                PopupData(PopupType::Notice, "", "",
                          [](PopResult answer, const PopupParam& parameter) {
                              UserMain::instance().LevelupPopupResult(answer, parameter);
                          }));
        }
        tutorial.TutoShowHide(false);
        updateMaxWtBellPoint();
        AccountManager::instance().updateLocalAccInfo(false);
        TapManager::instance().updateTapData();
        ThirdPartyManager::instance().setUserLevel(level);
    }
    UIManager::instance().updatePlayerInfo(TopUIControl::UpdateUserInfo::Exp);
}

void UserMain::check_NewMenuOpen(int32_t level) {
    int32_t menu = 0;
    // The order of the tests matters: a level listed here wins over the dungeon shop's level.
    switch (level) {
        case 28: menu = 10; break;
        case 12: menu = 9; break;
        case 15: menu = 8; break;
        case 13: menu = 7; break;
        case 17: menu = 5; break;
        case 25: menu = 4; break;
        default:
            if (level == TableDataManager::instance().getDungeonShopOpenLv()) menu = 3;
            else if (level == 9) menu = 2;
            else if (level == 30) menu = 1;
            break;
    }
    if (menu == 0) return;
    PopupData data(PopupType::Notice, "", "");
    data.set_Object(menu);
    PopUpManager::instance().addPopDialog(PopUpUI::NewMenuOpenPopup, std::move(data));
}

void UserMain::LevelupPopupResult(PopResult, const PopupParam&) { Tutorial::instance().TutoShowHide(true); }

// ---- achievements ----

void UserMain::set_AchiList(const JsonValue& reply) {
    const JsonValue* list = JsonDecode::toList(JsonKey::AchiLst, reply);
    if (!list) return;
    for (const JsonValue& entry : *list) {
        const int32_t index = JsonDecode::toInt(JsonKey::AchiIdx, entry);
        const int32_t rewardIndex = JsonDecode::toInt(JsonKey::RwdAchiIdx, entry);
        const int32_t count = JsonDecode::toInt(JsonKey::ExeCnt, entry);
        // A second record of an index (a repeated login list) takes the newer values.
        m_AchieveDataDic.set(index, AchieveData(index, rewardIndex, count));
    }
}

void UserMain::set_AchiData(int32_t index, int32_t rewardIndex, int32_t count) {
    if (AchieveData* achieve = m_AchieveDataDic.find(index)) {
        achieve->rwdIndex(rewardIndex);
        achieve->achieveCnt(count);
        return;
    }
    m_AchieveDataDic.add(index, AchieveData(index, rewardIndex, count));
}

AchieveData* UserMain::get_AchieveData(AchieveType type, int32_t world) {
    for (auto& [index, achieve] : m_AchieveDataDic)
        if (achieve.achieveType() == type && achieve.worldNum() == world) return &achieve;
    return nullptr;
}

// ---- mail ----

void UserMain::set_PostData(const JsonValue& reply) {
    const JsonValue* list = JsonDecode::toList(JsonKey::PostLst, reply);
    if (!list) {
        platform::Log::Error("set_PostData: the reply has no PostLst list; the mailbox is kept");
        return;
    }
    m_ListPostData.clear();
    m_ListPostData.reserve(list->size());
    // A row the record cannot read is skipped with its own log line.
    for (const JsonValue& row : *list)
        if (std::shared_ptr<PostData> mail = PostData::FromRow(row)) m_ListPostData.push_back(std::move(mail));
}

void UserMain::set_PostTime(const std::string& text) {
    if (text == m_postTime) return;
    m_postTime = text;
    UIManager::instance().updatePlayerInfo(TopUIControl::UpdateUserInfo::Post);
}

std::string UserMain::postKey() const { return StringFormat("{0}{1}", "PostLst", m_UserID); }

void UserMain::savePostTime() const {
    if (m_postTime.empty()) return;
    platform::Settings::instance().SetString(postKey(), m_postTime);
}

bool UserMain::isNewPost() const {
    const platform::Settings& store = platform::Settings::instance();
    const std::string key = postKey();
    if (!store.HasKey(key)) return !m_ListPostData.empty();
    return store.GetString(key) != m_postTime;
}
