// Player level and experience with the side effects of a level-up, the new-menu popups, the
// achievements, the mailbox marker and the notices with their passes for today.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <any>
#include <string>
#include <vector>

#include "test_support/PopupRecord.h"
#include "test_support/TutoFixture.h"
#include "data/tables/TableDataManager.h"
#include "net/URLData.h"
#include "platform/Log.h"
#include "player/account/pools/AccountFixture.h"
#include "social/mail/PostData.h"

using Part = TopUIControl::UpdateUserInfo;

namespace {

// Raises player levels and feeds in achievements, mail and notices, then checks what other parts
// were told: tutorial, chat, popups, top bar, saved account and tap gauge. These are singletons or
// recorders that tests read after the call, so several tests reset them or note a starting size
// first. A level-up is stepped through one level at a time, with shared effects following once at
// the end. Notices instead advance through a close callback, and their passes for the day outlive
// the account in the settings store.
class LevelTest : public AccountFixture {
protected:
    // The popups asked for, as (kind, menu number or -1).
    static std::vector<std::pair<PopUpUI, int>> Popups() {
        std::vector<std::pair<PopUpUI, int>> out;
        for (const auto& r : PopupRecord::Current().requests()) {
            // Other kinds of popup request are left out, so the expected lists name dialogs alone.
            if (r.kind != PopUpManager::RequestKind::Dialog) continue;
            // The pointer form of any_cast gives null when the payload is not an int, instead of
            // throwing. Such a popup is listed with -1, like one without data.
            const int* menu = r.data ? std::any_cast<int>(&r.data->popupObj()) : nullptr;
            out.emplace_back(r.popup, menu ? *menu : -1);
        }
        return out;
    }
};

TEST_F(LevelTest, ALevelUpFromElevenToFourteenRunsItsSideEffectsInOrder) {
    // The expected popups below rely on the dungeon shop opening at neither 12 nor 14; at 14, for
    // example, its menu 3 would join the list.
    ASSERT_NE(TableDataManager::instance().getDungeonShopOpenLv(), 12);
    ASSERT_NE(TableDataManager::instance().getDungeonShopOpenLv(), 14);
    UserMain& u = Account();
    u.m_UserLevel = 11;
    // The cap is derived from the level, so it is recalculated after the level is set by hand. It
    // gives the starting value 65, which must become 67 at level 14.
    u.updateMaxWtBellPoint();
    ASSERT_EQ(u.maxWtBellPoint(), 65);
    UIManager::instance().TopUiCont();  // the bar's record starts now
    // Updates recorded up to here are not part of the level-up, so the comparison further down
    // starts at this index.
    const size_t barBefore = TopBarUpdates().size();

    platform::LogCapture log;
    u.updatePlayerLvExp(14, 0);

    // Per new level, in rising order: the level tutorial, the chat notice and the new menu.
    EXPECT_EQ(TutoManager::instance().lvUpChecks(), (std::vector<std::string>{"LV_12", "LV_13", "LV_14"}));
    const auto& notices = NetSockets::instance().chatNotices();
    ASSERT_EQ(notices.size(), 3u);
    for (size_t i = 0; i < notices.size(); ++i) {
        EXPECT_EQ(notices[i].kind, ChtNtcKind::LEVEL_UP);
        // The values run 12, 13, 14: the starting level 11 is not announced again and the last
        // level is included.
        EXPECT_EQ(notices[i].value, 12 + static_cast<int64_t>(i));
    }
    // Menus 9 (level 12) and 7 (level 13), then the level-up popup.
    EXPECT_EQ(Popups(), (std::vector<std::pair<PopUpUI, int>>{{PopUpUI::NewMenuOpenPopup, 9},
                                                              {PopUpUI::NewMenuOpenPopup, 7},
                                                              {PopUpUI::TeamLevelUpPop, -1}}));
    // The level before the whole jump is kept, not the one before the last step, which would be
    // 13.
    EXPECT_EQ(GameData::PreTeamLevel, 11);
    EXPECT_EQ(u.playerLv(), 14);
    EXPECT_EQ(u.playerExp(), 0);
    // One hide for the whole jump, although three levels were gained; its counterpart comes when
    // the popup is answered.
    EXPECT_EQ(TutoManager::instance().showHides(), std::vector<bool>{false});
    // The action-point cap follows the new level before the experience bar is refreshed.
    EXPECT_EQ(u.maxWtBellPoint(), 67);
    const auto bar = TopBarUpdates();
    ASSERT_EQ(bar.size(), barBefore + 2);
    EXPECT_EQ(bar[barBefore], Part::WtBell);
    EXPECT_EQ(bar[barBefore + 1], Part::Exp);
    // The chosen server's saved account follows the new level.
    const AccountData* saved = AccountManager::instance().getAccountData(URLData::serverData.Index);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->m_nLv, 14);
    EXPECT_TRUE(platform::Settings::instance().HasKey(AccountManager::AccKey()));
    // The tap gauge and points follow the new level.
    EXPECT_EQ(TapManager::instance().maxTapGauge(), 14 * 2 + 100);
    EXPECT_EQ(TapManager::instance().haveTapPoint(), 14);
    EXPECT_TRUE(log.contains(platform::LogLevel::Info, "FB Level 14"));  // the analytics report

    // Answering the level-up popup shows the tutorial's objects again.
    const size_t levelPopup = PopupRecord::Current().requests().size() - 1;
    // The callback runs here, inside answer, so the show entry can be checked right afterwards.
    EXPECT_TRUE(PopupRecord::Current().answer(levelPopup, PopResult::OK));
    EXPECT_EQ(TutoManager::instance().showHides(), (std::vector<bool>{false, true}));
}

TEST_F(LevelTest, WhileATutorialPlaysTheLevelUpPopupWaits) {
    // Has to be set before the level-up, as the popup decision is made during that call.
    SetFixtureTutorial(true);
    UserMain& u = Account();
    u.m_UserLevel = 8;
    u.updatePlayerLvExp(9, 10);
    // Menu 2 for level 9 still opens, but TeamLevelUpPop is not in the list. The objects are
    // hidden all the same.
    EXPECT_EQ(Popups(), (std::vector<std::pair<PopUpUI, int>>{{PopUpUI::NewMenuOpenPopup, 2}}));
    EXPECT_EQ(TutoManager::instance().showHides(), std::vector<bool>{false});
    EXPECT_EQ(u.playerLv(), 9);
}

TEST_F(LevelTest, TheSameOrALowerLevelOnlySetsTheExperience) {
    UserMain& u = Account();
    u.m_UserLevel = 11;
    platform::LogCapture log;
    u.updatePlayerLvExp(11, 500);
    // A lower level does not bring the player down from 11, yet its experience of 600 is taken
    // over.
    u.updatePlayerLvExp(10, 600);
    EXPECT_EQ(u.playerLv(), 11);
    EXPECT_EQ(u.playerExp(), 600);
    EXPECT_TRUE(TutoManager::instance().lvUpChecks().empty());
    EXPECT_TRUE(PopupRecord::Current().requests().empty());
    EXPECT_FALSE(log.containsSubstr("FB Level"));
    // Two calls refresh the experience bar twice, and the action-point part is left alone because
    // no level was gained.
    EXPECT_EQ(TopBarUpdates(), (std::vector<Part>{Part::Exp, Part::Exp}));
}

TEST_F(LevelTest, NewMenuNumbersByLevel) {
    const int shopLevel = TableDataManager::instance().getDungeonShopOpenLv();
    struct Case {
        int level, menu;
    };
    // Levels 31 and 6 stand for levels without a menu, marked -1, for which no popup may be asked.
    const Case cases[] = {{28, 10}, {12, 9}, {15, 8}, {13, 7}, {17, 5}, {25, 4}, {9, 2}, {30, 1}, {31, -1}, {6, -1}};
    for (const Case& c : cases) {
        // The shop's level comes from the tables and opens menu 3, so a row that happens to match
        // it is left to the check after the loop.
        if (c.level == shopLevel) continue;
        // Clears the popups of the row before; otherwise the size of 1 would fail from the second
        // menu on.
        PopUpManager::instance().reset();
        Account().check_NewMenuOpen(c.level);
        const auto popups = Popups();
        if (c.menu < 0) {
            EXPECT_TRUE(popups.empty()) << c.level;
        } else {
            ASSERT_EQ(popups.size(), 1u) << c.level;
            EXPECT_EQ(popups[0], std::make_pair(PopUpUI::NewMenuOpenPopup, c.menu)) << c.level;
        }
    }
    PopUpManager::instance().reset();
    Account().check_NewMenuOpen(shopLevel);
    EXPECT_EQ(Popups(), (std::vector<std::pair<PopUpUI, int>>{{PopUpUI::NewMenuOpenPopup, 3}}));
}

// The dungeon shop opening at level 12 (shop rows replaced): the test for 12 comes first.
class ShopAtTwelveTest : public LevelTest {
protected:
    FixtureWorld::Options WorldOptions() const override {
        FixtureWorld::Options o;
        // Starts from the fixture's own message and changes one column, so the other columns keep
        // their normal values.
        JsonValue shops = FixtureWorld::Message(27);
        for (JsonValue& row : shops["Value"])
            if (row.is_array() && row.size() > 2) row[2] = 12;  // every shop opens at level 12
        o.replace[27] = shops;
        return o;
    }
};

TEST_F(ShopAtTwelveTest, LevelTwelveStillOpensMenuNine) {
    // Proves that the replaced rows took effect; without it, menu 9 would be the expected result
    // anyway and the test would show nothing.
    ASSERT_EQ(TableDataManager::instance().getDungeonShopOpenLv(), 12);
    Account().check_NewMenuOpen(12);
    // Level 12 now matches both menu 9 and the shop's menu 3, and a single popup comes out, so the
    // order of the tests inside check_NewMenuOpen matters.
    EXPECT_EQ(Popups(), (std::vector<std::pair<PopUpUI, int>>{{PopUpUI::NewMenuOpenPopup, 9}}));
}

// ---- achievements ----

TEST_F(LevelTest, AchievementsFromTheLoginListAndLaterReplies) {
    UserMain& u = Account();
    u.set_AchiList(ServerReply("GetAchiLst"));
    ASSERT_EQ(u.m_AchieveDataDic.size(), 3u);
    AchieveData* first = u.get_AchieveData(AchieveType::NormalWorldClear, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->achieveIndex(), 129);  // the first of world 1 in list order
    EXPECT_EQ(first->achieveCnt(), 17);
    AchieveData* elite = u.get_AchieveData(AchieveType::EliteWorldClear, 1);
    ASSERT_NE(elite, nullptr);
    // 8321 is 1 × 8192 + 1 × 128 + 1, that is, type 1, world 1, number 1.
    EXPECT_EQ(elite->achieveIndex(), 8321);
    // A type and world without any achievement give null, which callers have to expect.
    EXPECT_EQ(u.get_AchieveData(AchieveType::TribeWorldClear, 1), nullptr);

    // The arguments are index, reward index and count.
    u.set_AchiData(130, 130, 20);
    // 33157 splits into 4 × 8192 + 3 × 128 + 5, which is why it is found below under
    // TribeWorldClear, world 3, with small number 5.
    u.set_AchiData(33157, 0, 2);
    EXPECT_EQ(u.m_AchieveDataDic.find(130)->rwdIndex(), 130);
    EXPECT_EQ(u.m_AchieveDataDic.find(130)->achieveCnt(), 20);
    const AchieveData* tribe = u.get_AchieveData(AchieveType::TribeWorldClear, 3);
    ASSERT_NE(tribe, nullptr);
    EXPECT_EQ(tribe->smallNum(), 5);
}

TEST_F(LevelTest, AchievementIndexesSplitIntoTypeWorldAndNumber) {
    const AchieveData tribe(4 * 8192 + 3 * 128 + 5, 1);
    EXPECT_EQ(tribe.achieveType(), AchieveType::TribeWorldClear);
    EXPECT_EQ(tribe.worldNum(), 3);
    EXPECT_EQ(tribe.smallNum(), 5);
    EXPECT_EQ(tribe.rwdIndex(), 0);
    // 70 worlds of 128 are more than one type's 8192: 25345 is 3 × 8192 + 6 × 128 + 1, so it reads
    // as type 3, world 6. With three arguments the middle one is the reward index.
    const AchieveData overflow(2 * 8192 + 70 * 128 + 1, 7, 1);  // the world spills into the type
    EXPECT_EQ(overflow.worldNum(), 6);
    EXPECT_EQ(overflow.achieveType(), AchieveType::CounterAttack);
    EXPECT_EQ(overflow.rwdIndex(), 7);
}

// ---- mail ----

TEST_F(LevelTest, TheMailListIsReplacedAndTheNewMailMarkerIsSavedPerUser) {
    UserMain& u = Account();
    // The user id is part of the settings key, so it has to be set before anything about mail is
    // saved or compared.
    u.UserID(12345);
    EXPECT_EQ(u.postKey(), "PostLst12345");
    EXPECT_FALSE(u.isNewPost());  // no saved key, no mail

    u.set_PostData(ServerReply("GetPostLst"));
    ASSERT_EQ(u.get_PostDataList().size(), 2u);
    EXPECT_EQ(u.get_PostDataList()[1]->postIDX(), "9002");
    EXPECT_TRUE(u.isNewPost());  // no saved key, some mail

    u.savePostTime();  // empty newest time: nothing saved
    EXPECT_FALSE(platform::Settings::instance().HasKey("PostLst12345"));

    // An older saved time stands in for the last visit to the mailbox, so the next newest time
    // differs from it.
    platform::Settings::instance().SetString("PostLst12345", "2019-01-01 10:00:00");
    u.set_PostTime("2019-01-02 09:00:00");
    EXPECT_EQ(TopBarUpdates(), std::vector<Part>{Part::Post});
    u.set_PostTime("2019-01-02 09:00:00");  // unchanged: no refresh
    EXPECT_EQ(TopBarUpdates().size(), 1u);
    EXPECT_TRUE(u.isNewPost());
    // Saving the newest time is what clears the marker; receiving the time or reading the list
    // does not.
    u.savePostTime();
    EXPECT_EQ(platform::Settings::instance().GetString("PostLst12345"), "2019-01-02 09:00:00");
    EXPECT_FALSE(u.isNewPost());

    // An empty list is a valid reply and empties the mailbox.
    u.set_PostData(Json(R"({"PostLst": []})"));
    EXPECT_TRUE(u.get_PostDataList().empty());
}

// ---- notices ----

class NoticeTest : public AccountFixture {
protected:
    // Notices use no table data, so the world is not loaded for these tests.
    bool LoadsWorld() const override { return false; }
    static JsonValue Notices() {
        // The index comes once as text and twice as a number; both forms must end up as the same
        // kind of string key.
        return JsonValue::parse(R"([{"Idx": 7, "SubIdx": 1}, {"Idx": "8", "SubIdx": 2}, {"Idx": 9, "SubIdx": 0}])");
    }
};

TEST_F(NoticeTest, ShowingStepsThroughTheNoticesAndSavesThePassesOfToday) {
    NoticeData& notices = Account().noticeData;
    notices.setData(Notices());
    ASSERT_EQ(notices.noticeData.size(), 3u);
    EXPECT_EQ(notices.noticeData[0].m_nIDx, "7");
    EXPECT_EQ(notices.noticeData[0].m_nSubIdx, "1");
    // The list enters each notice without a pass, so find gives a pointer to false here and not
    // null.
    EXPECT_FALSE(*notices.todayOpenPassURL.find("8"));

    // Shows the first notice without a pass and sets the close callback. From then on each call of
    // the callback records the answer and moves to the next notice.
    notices.showNotice();
    EXPECT_EQ(notices.m_nShowIdx, "7");
    ASSERT_TRUE(static_cast<bool>(NativeListener::instance().webCloseEventDel));
    NativeListener::instance().webCloseEventDel("True");  // not again today
    EXPECT_EQ(notices.m_nShowIdx, "8");
    NativeListener::instance().webCloseEventDel("");  // closed without an answer
    EXPECT_EQ(notices.m_nShowIdx, "9");
    NativeListener::instance().webCloseEventDel("False");
    EXPECT_EQ(notices.m_nShowIdx, "");
    // The callback is removed after the last notice, so a later web view closing cannot step
    // through the list again.
    EXPECT_FALSE(static_cast<bool>(NativeListener::instance().webCloseEventDel));

    platform::Settings& store = platform::Settings::instance();
    // The day of the month on the test clock, saved beside the passes to tell whether they are
    // still valid.
    EXPECT_EQ(store.GetInt("NoticeDay"), 26);
    // Only the answer "True" counts as a pass; the empty answer and "False" are both stored as
    // false.
    EXPECT_EQ(store.GetString("Notice"), R"({"7":true,"8":false,"9":false})");

    // The next account of the same day skips the passed notice.
    UserMain::releasePlayerData();
    NoticeData& again = Account().noticeData;
    // Found before setData is called, so the passes are read from the store when the account is
    // made.
    EXPECT_TRUE(*again.todayOpenPassURL.find("7"));
    again.setData(Notices());
    again.showNotice();
    EXPECT_EQ(again.m_nShowIdx, "8");
}

TEST_F(NoticeTest, PassesOfAnotherDayOrMalformedOnesAreIgnored) {
    platform::Settings& store = platform::Settings::instance();
    store.SetString("Notice", R"({"7":true})");
    store.SetInt("NoticeDay", 25);  // yesterday
    // The store is read when an account is created, so the values have to be written before the
    // old one is released and the next one asked for.
    UserMain::releasePlayerData();
    EXPECT_TRUE(Account().noticeData.todayOpenPassURL.empty());

    store.SetInt("NoticeDay", 26);
    // Well-formed JSON, but an array where an object of passes is expected; the right day does not
    // make it usable.
    store.SetString("Notice", "[true]");
    UserMain::releasePlayerData();
    EXPECT_TRUE(Account().noticeData.todayOpenPassURL.empty());

    store.SetString("Notice", R"({"7":true})");
    UserMain::releasePlayerData();
    NoticeData& notices = Account().noticeData;
    notices.setData(Notices());
    EXPECT_TRUE(*notices.todayOpenPassURL.find("7"));  // a saved pass is not reset by the list
    // Notice 7 comes first in the list but has its pass, so showing starts at 8.
    notices.showNotice();
    EXPECT_EQ(notices.m_nShowIdx, "8");
}

}  // namespace

// The level is checked before the stepping begins. At the largest 32-bit integer the loop would
// run through some two billion levels with their notices and popups, and adding one more would
// overflow.
TEST_F(LevelTest, ALevelOverTheCeilingIsRefusedWithoutStepping) {
    UserMain& u = Account();
    u.m_UserLevel = 11;
    u.m_UserExp = 5;
    platform::LogCapture log;
    u.updatePlayerLvExp(2147483647, 600);
    EXPECT_EQ(u.playerLv(), 11);
    // The refusal covers the whole update: unlike a lower level, which still sets the experience,
    // this one leaves it at 5.
    EXPECT_EQ(u.playerExp(), 5);
    EXPECT_TRUE(TutoManager::instance().lvUpChecks().empty());
    EXPECT_TRUE(log.contains(platform::LogLevel::Error,
                             "updatePlayerLvExp: level 2147483647 is over the ceiling 10000; the level stays 11"));
}
