// The room set-up screen reached by taps from the town: the party picked by hand, by the automatic
// pick and through the combination book, sent in slot order; the start's question; the start reply
// and the saved completion time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/tables/TableDataManager.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "social/town/screens/TownRoomObj.h"
#include "social/town/screens/TownUI.h"
#include "social/town/screens/UI_TownMakeUI.h"
#include "testserver_town/TownFixture.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

class TownSetup : public TownE2E {
protected:
    // The town from the mission shortcut, then room 3 given gold work for 3 hours.
    UI_TownMakeUI* OpenRoom3(const std::string& rooms = {}) {
        if (!rooms.empty()) Serve("AlbaEnter", rooms);
        Net().Send_TownEnter(&TownManager::Receive_TownUIOpen);
        EXPECT_TRUE(Answered(NetRequest::AlbaEnter));
        EXPECT_TRUE(RunUntil([] { return dynamic_cast<TownUI*>(UI().NowUiBase()) != nullptr; }, 200));
        EXPECT_TRUE(Tap(TopPart("Rooms/Room3/m_TownTypeObj/m_TownTypeBtn0")));
        EXPECT_TRUE(Tap(TopPart("Rooms/Room3/m_MakeObj/m_MakeBtn1")));
        EXPECT_TRUE(RunUntil([] { return SetupScreen() != nullptr; }, 100));
        Step(2);
        return SetupScreen();
    }
    static UI_TownMakeUI* SetupScreen() { return dynamic_cast<UI_TownMakeUI*>(UI().NowUiBase()); }
    bool TapHero(int32_t id) { return Tap(TopPart("m_Scroll/Content/m_List/Hero_" + std::to_string(id))); }
    bool Start() {
        if (!Tap(TopPart("m_StageStart"))) return false;
        return Answered(NetRequest::AlbaStart);
    }
    // Room 1 at work with these heroes; rooms 2 and 3 empty.
    static std::string Room1Working(std::vector<int32_t> heroes) {
        return Reply({{"AlbaLst",
                       {{"1", {{"MonLst", heroes}, {"AlbaKind", 1}, {"AlbaHour", 6}, {"StartTime", "2026-12-25 09:00:00"}}},
                        {"2", {{"MonLst", JsonValue::array()}}},
                        {"3", {{"MonLst", JsonValue::array()}}}}}});
    }
    static std::vector<int32_t> Party() { return SetupScreen() ? SetupScreen()->partyUnitTableList() : std::vector<int32_t>{}; }
};

TEST_F(TownSetup, APartyIsSentInSlotOrderAndTheStartMakesTheRoomWork) {
    LogIn30();
    UI_TownMakeUI* s = OpenRoom3();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(LabelText("m_StageTitle"), "Room 3: pick a party");
    EXPECT_EQ(LabelText("HourText"), "3 h");
    // Attack ranges 7, 3, 5: the party sorts to 4, 6, 8 and takes slots 1, 0, 2.
    for (int32_t id : {8, 4, 6}) ASSERT_TRUE(TapHero(id));
    EXPECT_EQ(Party(), (std::vector<int32_t>{6, 4, 8}));
    EXPECT_TRUE(Visible("m_combieInfoBtn"));
    // Ten heroes owned, three picked: asked first; No sends nothing.
    ASSERT_TRUE(Tap(TopPart("m_StageStart")));
    ASSERT_EQ(PopupText(), "Start with fewer heroes?");
    ASSERT_TRUE(Click("btn_No"));
    EXPECT_TRUE(server->requests("AlbaStart").empty());
    ASSERT_TRUE(Tap(TopPart("m_StageStart")));
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_TRUE(Answered(NetRequest::AlbaStart));
    const auto sent = Payloads("AlbaStart");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["AlbaKind"], 1);
    EXPECT_EQ(sent[0]["AlbaIdx"], 3);
    EXPECT_EQ(sent[0]["AlbaHour"], 3);
    EXPECT_EQ(sent[0]["MonLst"], JsonValue({6, 4, 8}));

    // The reply's room: working from 10:00 for 3 hours, the screen closed, the town refreshed.
    ASSERT_TRUE(RunUntil([] { return dynamic_cast<TownUI*>(UI().NowUiBase()) != nullptr; }, 100));
    const auto room = Town().get_UserTownData(3);
    EXPECT_TRUE(room->bMake());
    EXPECT_EQ(room->heroList(), (std::vector<int32_t>{6, 1, 4, 2, 8}));
    EXPECT_EQ(Town().townCheckTime, At("2026-12-25 13:00:00"));
    EXPECT_EQ(static_cast<TownUI*>(UI().NowUiBase())->townRoomObj(3)->state(), TownRoomObj::State::Working);
    EXPECT_EQ(LabelText("Rooms/Room3/m_EndTimeText").rfind("Done in 02:5", 0), 0u);
}

TEST_F(TownSetup, TheSixthHeroIsRefusedAndTheAutomaticPickSkipsBusyHeroes) {
    LogIn30();
    ServeTownVariant("AlbaEnter", "AlbaEnter_town.json");
    UI_TownMakeUI* s = OpenRoom3();
    ASSERT_NE(s, nullptr);
    // Heroes 1 and 2 work in room 1, 3 and 5 in room 2: locked, a tap does nothing.
    ASSERT_TRUE(TapHero(1));
    EXPECT_TRUE(Party().empty());

    ASSERT_TRUE(Tap(TopPart("m_AutoSet")));
    const std::vector<int32_t> picked = Party();
    ASSERT_EQ(picked.size(), 5u);
    const UserMain& account = UserMain::instance();
    int32_t weakestPicked = INT32_MAX;
    for (int32_t id : picked) {
        EXPECT_FALSE(Town().check_UseUnit(id)) << id;
        weakestPicked = std::min(weakestPicked, account.get_UnitData(id)->power());
    }
    for (int32_t id : {4, 6, 8, 10, 11, 12})
        if (std::find(picked.begin(), picked.end(), id) == picked.end())
            EXPECT_LE(account.get_UnitData(id)->power(), weakestPicked) << "hero " << id << " left out";
    ASSERT_TRUE(Tap(TopPart("m_AutoSet")));
    EXPECT_EQ(Party(), picked) << "a full party takes nobody more";

    // One out, and the filter narrowed to one job: the pick still fills from the whole list.
    const int32_t out = picked[0];
    ASSERT_TRUE(TapHero(out));
    EXPECT_EQ(Party().size(), 4u);
    ASSERT_TRUE(Tap(TopPart("TypeRow/m_aTypeBtn2")));
    EXPECT_EQ(s->currentType(), 2);
    ASSERT_TRUE(Tap(TopPart("m_AutoSet")));
    EXPECT_EQ(Party().size(), 5u);

    // The sixth by hand: refused with the notice.
    ASSERT_TRUE(Tap(TopPart("TypeRow/m_aTypeBtn3")));
    const std::vector<int32_t> full = Party();
    for (int32_t id : {4, 6, 8, 10, 11, 12})
        if (std::find(full.begin(), full.end(), id) == full.end()) {
            ASSERT_TRUE(TapHero(id));
            break;
        }
    EXPECT_EQ(PopupText(), "The party is full.");
    EXPECT_EQ(Party().size(), 5u);
}

TEST_F(TownSetup, TheQuestionDependsOnTheHeroesOwned) {
    struct Case {
        size_t owned;
        bool asks;
    };
    for (const Case c : {Case{4, false}, Case{5, true}}) {
        SCOPED_TRACE(c.owned);
        Restart();
        JsonValue heroes;
        ASSERT_TRUE(JsonParse(ReadFile(data / "server" / "GetMonLst.json"), heroes));
        JsonValue& list = heroes["Data"]["MonLst"];
        list.erase(list.begin() + std::ptrdiff_t(c.owned), list.end());
        LogIn30({.replies = {{"GetMonLst", JsonDump(heroes)}}, .edits = {}});
        ASSERT_NE(OpenRoom3(), nullptr);
        ASSERT_TRUE(TapHero(1));
        ASSERT_TRUE(TapHero(2));
        ASSERT_TRUE(Start());
        EXPECT_EQ(server->requests("AlbaStart").size(), c.asks ? 0u : 1u);
        EXPECT_EQ(PopupText() == "Start with fewer heroes?", c.asks);
    }
}

TEST_F(TownSetup, TheStartSavesTheCompletionTimeAndAReplyWithoutTheRoomKeepsTheScreen) {
    LogIn30();
    ASSERT_NE(OpenRoom3(), nullptr);
    ASSERT_TRUE(Tap(TopPart("m_AutoSet")));
    ASSERT_EQ(Party().size(), 5u);
    // Replies that name another room: only the time is saved, the screen stays.
    Serve("AlbaStart", Reply({{"AlbaLst", {{"2", {{"MonLst", {1}}, {"AlbaKind", 1}, {"AlbaHour", 1}, {"StartTime", "2026-12-25 10:00:00"}}}}}}));
    UserMain& account = UserMain::instance();
    struct Case {
        const char* name;
        bool option;
        double savedHours;  // from now
        bool replaced;      // by now + 3 h
    };
    const Case cases[] = {
        {"a longer work's time moves earlier", true, 6, true},
        {"a past time is replaced", true, -1, true},
        {"an earlier time stays", true, 1, false},
        {"option off: untouched", false, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<bool> options = account.NotificationOptionValue();
        options.resize(size_t(NotificationOption::Max), true);
        options[size_t(NotificationOption::TownComplete)] = c.option;
        account.NotificationOptionValue(options);
        const eng::DateTime saved = TimeManager::GameNow().AddHours(c.savedHours);
        account.AlbaComTime(saved);
        ASSERT_TRUE(Start());
        const eng::DateTime now = TimeManager::GameNow();
        if (c.replaced) {
            EXPECT_LE(std::abs((account.AlbaComTime() - now.AddHours(3)).totalSeconds()), 2.0);
        } else {
            EXPECT_LE(std::abs((account.AlbaComTime() - saved).totalSeconds()), 1.0);
        }
        EXPECT_NE(SetupScreen(), nullptr) << "the screen stays";
        EXPECT_FALSE(Town().get_UserTownData(3)->bMake());
    }
}

TEST_F(TownSetup, TheBookAddsTheFreeMembersOfACombination) {
    LogIn30();
    // Hero 4 works in room 1; combination 3 is heroes 4 and 6.
    UI_TownMakeUI* s = OpenRoom3(Room1Working({4}));
    ASSERT_NE(s, nullptr);
    const PartyCombieTableData* twins = TableDataManager::instance().get_PartyCombieData(3);
    ASSERT_NE(twins, nullptr);
    s->PartyAdd(twins);
    EXPECT_EQ(Party(), (std::vector<int32_t>{6}));
    s->PartyAdd(twins);
    EXPECT_EQ(Party(), (std::vector<int32_t>{6})) << "a member in the party is not added twice";
    s->PartyRemove(twins);
    EXPECT_TRUE(Party().empty());
    // Leaving without a start keeps the room in its hour choice with the hours chosen.
    ASSERT_TRUE(Tap(TopPart("m_BtnOut")));
    ASSERT_TRUE(RunUntil([] { return dynamic_cast<TownUI*>(UI().NowUiBase()) != nullptr; }, 100));
    EXPECT_EQ(static_cast<TownUI*>(UI().NowUiBase())->townRoomObj(3)->state(), TownRoomObj::State::HourChoice);
    EXPECT_EQ(Town().get_UserTownData(3)->makeHour(), 3);
}

}  // namespace
