// The member windows against the local server: the player's own window lays the owned heroes out
// five to a row by power, dispatches the chosen one outside the guild battle hours and leaves the
// guild; another member's window shows the last login and, for the leader only, the expel button.
#include <gtest/gtest.h>

#include <map>

#include "app/TimeManager.h"
#include "data/rows/HeroTables.h"
#include "data/text/TextData.h"
#include "net/NetSockets.h"
#include "player/heroes/UnitData.h"
#include "social/guild/screens/GuildMemberWindows.h"
#include "social/guild/screens/GuildWidgets.h"
#include "testserver_guild/GuildFixture.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/TextMesh.h"
#include "ui/TextReSize.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

using guildfx::Lobby;
using guildfx::Member;

// Each test scripts the server's replies, logs in, opens the guild main screen and taps a member's
// card; card 1001 leads to the player's own window, another card to the member window. Own() and
// Other() look at the screen on top anew at each call and give null while another kind of screen
// is there, so tests poll them to see a window arrive. Requests, popups and the screen stack then
// show the outcome, while guildOuts counts what goes over the socket.
class GuildMembers : public GuildE2E {
protected:
    void SetUp() override {
        GuildE2E::SetUp();
        // The hook is static and holds this fixture's address, so it must not outlive the test;
        // TearDown clears it. Only a line equal to the whole text counts, not one that merely
        // contains it.
        NetSockets::onTrace = [this](std::string_view line) {
            if (line == "packet: > GUILD_OUT") ++guildOuts;
        };
    }
    void TearDown() override {
        // Cleared before the base teardown, so that nothing traced from there on reaches this
        // fixture.
        NetSockets::onTrace = nullptr;
        GuildE2E::TearDown();
    }
    // Logs in (at 08:00 unless told otherwise: before the guild battle hours) with this lobby and
    // opens the guild main screen.
    void Open(const std::string& lobby = {}, const char* clock = "GetSerTm_1225_0800.json") {
        // An empty lobby adds no BldAlcLobby entry, so the reply the server already has stays in
        // force.
        std::vector<std::pair<std::string, std::string>> replies = {{"GetSerTm", Variant(clock)}};
        if (!lobby.empty()) replies.emplace_back("BldAlcLobby", lobby);
        LogInAtTwenty(true, replies);
        // A failed ASSERT in a helper returns from that helper alone, so the failure has to be
        // checked here before going on.
        if (HasFatalFailure()) return;
        OpenGuildMain();
    }
    // Taps the card of this member on the guild main screen.
    void TapCard(int64_t user) {
        // The guild main screen must be on top, because the cast's result is used directly. Empty
        // places have null user data and are passed over before the id is read.
        for (const auto& ref : dynamic_cast<UI_Guild*>(UI().NowUiBase())->memberIcons())
            if (ref->userData() && ref->userData()->userID() == user) {
                ASSERT_TRUE(Tap(ref->m_Collider->object()));
                Step(5);
                return;
            }
        // Reached only when the loop found no match, since a hit returns right after its tap.
        FAIL() << "no card of " << user;
    }
    void OpenOwn() {
        TapCard(1001);
        // The window may need several steps to appear, so it is awaited by type, and a few more
        // steps run before the test reads it.
        ASSERT_TRUE(RunUntil([] { return Own() != nullptr; }));
        Step(5);
    }
    static GuildMyInfoWindow* Own() { return dynamic_cast<GuildMyInfoWindow*>(UI().NowUiBase()); }
    static GuildMemberInfoWindow* Other() { return dynamic_cast<GuildMemberInfoWindow*>(UI().NowUiBase()); }
    // The order of unitIcons() is kept and only active icons are taken. The pointers are not
    // owning and are good only while the window keeps its icons.
    static std::vector<Unit_IconObj*> ShownIcons() {
        std::vector<Unit_IconObj*> out;
        for (const auto& ref : Own()->unitIcons())
            if (ref->object()->activeSelf()) out.push_back(ref.get());
        return out;
    }
    // Adds owned heroes to this test's copy of the hero list.
    void AddHeroes(const std::vector<int>& ids) {
        // Works on the file in the test's data directory, so it has to run before the client asks
        // for its heroes; the caller does it before Open.
        JsonValue list;
        ASSERT_TRUE(JsonParse(ReadFile(data / "server" / "GetMonLst.json"), list));
        // The added records differ in MonIdx alone; level, skills and the rest are the same for
        // each id.
        for (int id : ids)
            list["Data"]["MonLst"].push_back({{"MonIdx", id}, {"EvIdx", 1}, {"PmtRare", 1}, {"MonLv", 3}, {"MonExp", 0}, {"TrdCnt", 0},
                                              {"SkLv", {1, 1, 1, 1}}, {"SoStn", 0}, {"ApySknNum", 0}, {"EquiGrds", 1118481},
                                              {"EquiRefs", 0}, {"PmtMtrGrds", 0}});
        std::ofstream(data / "server" / "GetMonLst.json") << JsonDump(list);
    }
    int guildOuts = 0;
};

TEST_F(GuildMembers, TwelveHeroesSitFiveToARowByPowerAndAFilterWithoutHeroesIsShort) {
    AddHeroes({9, 13});
    Open();
    OpenOwn();
    std::vector<Unit_IconObj*> icons = ShownIcons();
    ASSERT_EQ(icons.size(), 12u);  // the soul stones of hero 7 are no hero
    // Icons are grouped by exact height, which works because a row shares one y value. Rows lie
    // 113 apart: 105, -8 and -121, and twelve icons fill them as 5, 5 and 2.
    std::map<float, int> rows;
    for (Unit_IconObj* icon : icons) ++rows[icon->transform().localPosition().y];
    EXPECT_EQ(rows, (std::map<float, int>{{105.f, 5}, {-8.f, 5}, {-121.f, 2}}));
    EXPECT_NEAR(Own()->m_Scroll->contentHeight, 303.15f, 1e-3f);
    // The list runs from the strongest: the first row's left icon is the one the power order puts first.
    const std::vector<eng::Ref<Unit_IconObj>>& sorted = Own()->unitIcons();
    EXPECT_FLOAT_EQ(sorted[0]->transform().localPosition().x, -226.f);
    EXPECT_FLOAT_EQ(sorted[0]->transform().localPosition().y, 105.f);
    // A job type no owned hero has: nothing shows and the list is one row long.
    std::map<int, int> perType;
    // Counted before the first filter tap, while all twelve icons are still showing. A type nobody
    // has is absent from the map and reads as 0 below.
    for (Unit_IconObj* icon : icons) ++perType[static_cast<int>(icon->m_Data->unitTableData()->jobType)];
    for (int type = 0; type < 3; ++type) {
        // The filters are tapped one after another with no reset between them, so each tap has to
        // replace the previous filter instead of narrowing it.
        ASSERT_TRUE(Tap(Own()->m_aTypeBtn[type]->object()));
        EXPECT_EQ(static_cast<int>(ShownIcons().size()), perType[type]) << type;
        EXPECT_EQ(Own()->m_aTypeBtnSprite[type]->spriteName(), "CommonButton_nOn");
        if (perType[type] == 0) { EXPECT_NEAR(Own()->m_Scroll->contentHeight, 111.05f, 1e-3f); }
    }
}

TEST_F(GuildMembers, AFilterWithoutHeroesShowsNoneAndOneRowOfLength) {
    // The player owns hero 1 alone.
    JsonValue list;
    ASSERT_TRUE(JsonParse(ReadFile(data / "server" / "GetMonLst.json"), list));
    // The first hero is copied out before the assignment, which overwrites the array it is read
    // from.
    JsonValue only = JsonValue::array({list["Data"]["MonLst"][0]});
    list["Data"]["MonLst"] = only;
    std::ofstream(data / "server" / "GetMonLst.json") << JsonDump(list);
    Open();
    OpenOwn();
    ASSERT_EQ(ShownIcons().size(), 1u);
    const int own = static_cast<int>(ShownIcons()[0]->m_Data->unitTableData()->jobType);
    // Picks a type that differs from the owned one among the three: 0 gives 1, 1 gives 2 and 2
    // wraps to 0.
    const int other = (own + 1) % 3;
    ASSERT_TRUE(Tap(Own()->m_aTypeBtn[other]->object()));
    EXPECT_TRUE(ShownIcons().empty());
    // The length does not drop to zero with no icons; it stays at the 111.05 of a single row.
    EXPECT_NEAR(Own()->m_Scroll->contentHeight, 111.05f, 1e-3f);
}

TEST_F(GuildMembers, OKOnTheDispatchedHeroClosesAtOnceAndInTheBattleHoursItAlerts) {
    Open();
    OpenOwn();
    EXPECT_EQ(Own()->m_nCurrentUnitIDX, 1);  // the shared lobby: the player dispatched hero 1
    EXPECT_TRUE(Own()->bUnitSelectFlag);
    ASSERT_TRUE(Tap(Own()->m_OKBtn->object()));
    ASSERT_TRUE(RunUntil([] { return UI().stack().back() == UI_InfoType::GuildMain; }));
    // The selection equals the hero already dispatched, so there is nothing to confirm and no
    // question appears.
    EXPECT_EQ(Popups(), 0);
    // The clock is scripted at login, so the second half needs a fresh start. The selection is
    // left alone again, which leaves the hour as the reason for the alert.
    Restart();
    Open({}, "GetSerTm_1225.json");  // 10:00: guild battles run
    OpenOwn();
    ASSERT_TRUE(Tap(Own()->m_OKBtn->object()));
    EXPECT_EQ(PopupLine(), TextData::GuildUIText.get(78));
    ASSERT_TRUE(Click("btn_OK"));
    ASSERT_TRUE(RunUntil([] { return UI().stack().back() == UI_InfoType::GuildMain; }));
    EXPECT_EQ(Requests("MonDsp"), 0u);
}

TEST_F(GuildMembers, ADispatchIsAskedThenSentAndARefusalReturnsTheSelection) {
    Open();
    OpenOwn();
    // Gives null for a hero without an icon. The callers use the result directly, so they may name
    // only heroes in the list.
    auto iconOf = [](int hero) {
        for (const auto& ref : Own()->unitIcons())
            if (ref->tableID() == hero) return ref.get();
        // The cast gives both returns the same type, which the lambda's deduced return type
        // requires.
        return static_cast<Unit_IconObj*>(nullptr);
    };
    // Hero 2: the server refuses it (MonDsp_2.json).
    ASSERT_TRUE(Tap(iconOf(2)->touchObject()));
    EXPECT_EQ(Own()->m_nCurrentUnitIDX, 2);
    ASSERT_TRUE(Tap(Own()->m_OKBtn->object()));
    EXPECT_EQ(PopupLine(), TextData::PopUpText.get(76));
    ASSERT_TRUE(Click("btn_Yes"));
    // The refusal comes with the server's reply some steps later, so the trace is awaited before
    // the selection is read; until then hero 2 may still be chosen.
    ASSERT_TRUE(RunUntil([this] { return Count("dispatch refused") == 1; }));
    EXPECT_EQ(Payloads("MonDsp").at(0)["MonIdx"], 2);
    EXPECT_EQ(Own()->m_nCurrentUnitIDX, 1);
    EXPECT_EQ(PopupKind(), "TimePop");
    DismissToast();
    // A No returns the selection too, and sends nothing.
    ASSERT_TRUE(Tap(iconOf(3)->touchObject()));
    ASSERT_TRUE(Tap(Own()->m_OKBtn->object()));
    ASSERT_TRUE(Click("btn_No"));
    Step(5);
    EXPECT_EQ(Own()->m_nCurrentUnitIDX, 1);
    // The one request is the refused one for hero 2; the No added none.
    EXPECT_EQ(Requests("MonDsp"), 1u);
    // Hero 3 goes (MonDsp_3.json): its power shows, the own record keeps the dispatch time.
    ASSERT_TRUE(Tap(iconOf(3)->touchObject()));
    ASSERT_TRUE(Tap(Own()->m_OKBtn->object()));
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_TRUE(RunUntil([this] { return Count("dispatched hero 3") == 1; }));
    // The power is read from the icon's own hero data, so the expected label follows the tables
    // instead of a fixed number.
    const int32_t power = iconOf(3)->m_Data->power();
    EXPECT_EQ(Own()->m_PartyPower->text(), TextData::GuildUIText.get(21) + " : " + std::to_string(power));
    // The expected time lies half an hour before the 08:00 login clock, so a time taken from the
    // client's own clock would not match.
    EXPECT_EQ(GuildManager::instance().myGuildData->get_MyGuildUserData()->m_DispatchTime,
              TimeManager::ParseExact("2026-12-25 07:30:00"));
    // A dispatch that succeeds leaves the window open, unlike OK on an unchanged hero.
    EXPECT_EQ(UI().stack().back(), UI_InfoType::GuildMyInfoWindow);
}

TEST_F(GuildMembers, TheLeaveButtonIsHiddenForALeaderWithMembers) {
    // The three cases are a leader with two others, a leader alone and a sub-leader. Only the
    // first hides the button, so neither the rank nor the member count decides by itself.
    const struct { JsonValue members; int64_t leader, sub; bool shown; } cases[] = {
        {JsonValue::array({Member(1001, "Tester", 1, 900), Member(1002, "Bora", 2, 800), Member(1003, "Cato", 3, 700)}), 1001, 1002, false},
        {JsonValue::array({Member(1001, "Tester", 1, 900)}), 1001, 0, true},
        {JsonValue::array({Member(1001, "Tester", 1, 900), Member(1002, "Bora", 2, 800)}), 1002, 1001, true},
    };
    for (const auto& c : cases) {
        Open(Lobby(c.members, c.leader, c.sub));
        if (HasFatalFailure()) return;
        OpenOwn();
        EXPECT_EQ(ui::Shown(Own()->m_GuildOutBtn), c.shown) << c.leader << " of " << c.members.size();
        Restart();
    }
}

TEST_F(GuildMembers, TheMembersWindowShowsJustNowAndTheExpelButtonForTheLeaderOnly) {
    // The login comes first because the last login below is reckoned from the client's clock,
    // which the login sets.
    LogInAtTwenty(true, {{"GetSerTm", Variant("GetSerTm_1225_0800.json")}});
    const std::string thirtyAgo = TimeManager::instance()->Now().AddSeconds(-30).ToString();
    const JsonValue members = JsonValue::array({Member(1001, "Tester", 1, 900), Member(1002, "Bora", 2, 1500, thirtyAgo), Member(1003, "Cato", 3, 700)});
    // Bora's lobby entry is scripted again for the second turn, so she is back although the first
    // turn expelled her. In that turn Cato leads and the player is sub-leader.
    for (const int64_t leader : {1001, 1003}) {
        SCOPED_TRACE(leader == 1001 ? "as the leader" : "as a sub-leader");
        server->setReply("BldAlcLobby", Lobby(members, leader, leader == 1001 ? 1002 : 1001));
        OpenGuildMain();
        if (HasFatalFailure()) return;
        TapCard(1002);
        ASSERT_TRUE(RunUntil([] { return Other() != nullptr; }));
        GuildMemberInfoWindow* w = Other();
        EXPECT_EQ(w->LastLoginTimeText(), TextData::GlovalText.get(48));
        // The label puts a caption and a colon before the bare text that LastLoginTimeText()
        // gives.
        EXPECT_EQ(w->m_LastLoginTimeText->GetComponent<TextReSize>()->text(),
                  TextData::GuildUIText.get(35) + " : " + TextData::GlovalText.get(48));
        EXPECT_EQ(w->m_PartyPower->text(), "1500");
        EXPECT_EQ(ui::Shown(w->m_ExpelBtn), leader == 1001);
        // The card here takes no taps.
        ASSERT_NE(w->m_GuildUnitIcon.get(), nullptr);
        EXPECT_FALSE(w->m_GuildUnitIcon->enabled());
        // The tap's result is not asserted, since the card is disabled; what counts is that the
        // same window is still on top ten steps later.
        ShellHarness::Tap(w->m_GuildUnitIcon->m_Collider->object());
        Step(10);
        EXPECT_EQ(UI().stack().back(), UI_InfoType::GuildMemberInfoWindow);
        if (leader == 1001) {
            ASSERT_TRUE(Tap(w->m_ExpelBtn->object()));
            EXPECT_EQ(PopupLine(), TextData::PopUpText.get(79));
            ASSERT_TRUE(Click("btn_Yes"));
            ASSERT_TRUE(RunUntil([this] { return Requests("BldAlcOut") == 1; }));
            EXPECT_EQ(Payloads("BldAlcOut").at(0)["OutUserID"], 1002);
            ASSERT_TRUE(RunUntil([] { return UI().stack().back() == UI_InfoType::GuildMain; }));
            EXPECT_EQ(PopupLine(), TextData::PopUpText.get(80));
        } else {
            // Without the expel button the window is closed by hand, so that the turn does not end
            // with it open.
            ASSERT_TRUE(Tap(w->m_OutBtn->object()));
        }
        ASSERT_TRUE(RunUntil([] { return Idle(); }));
        Step(5);
        DismissToast();
    }
}

TEST_F(GuildMembers, LeavingClearsTheGuildLeavesTheChannelAndLandsOnTheLobby) {
    Open(GuildFile("variants/BldAlcLobby_member.json"));
    OpenOwn();
    ASSERT_TRUE(ui::Shown(Own()->m_GuildOutBtn));
    ASSERT_TRUE(Tap(Own()->m_GuildOutBtn->object()));
    EXPECT_EQ(PopupLine(), TextData::PopUpText.get(81));
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_TRUE(RunUntil([this] { return Requests("BldAlcOut") == 1; }));
    // The request is seen before its reply is handled, so the cleared guild index needs a wait of
    // its own.
    ASSERT_TRUE(RunUntil([] { return UserMain::instance().GuildIdx() == 0; }));
    Step(5);
    // Leaving and expelling share the BldAlcOut request; the id tells them apart, here the
    // player's own 1001.
    EXPECT_EQ(Payloads("BldAlcOut").at(0)["OutUserID"], 1001);
    // The guild record object itself remains and is reset, so code holding myGuildData still finds
    // one with index and level 0.
    EXPECT_EQ(GuildManager::instance().myGuildData->guildIndex, 0);
    EXPECT_EQ(GuildManager::instance().myGuildData->Level, 0);
    EXPECT_EQ(guildOuts, 1);
    EXPECT_EQ(UI().stack().back(), UI_InfoType::Lobby_Menu);
    EXPECT_EQ(PopupLine(), TextData::PopUpText.get(82));
}

}  // namespace
