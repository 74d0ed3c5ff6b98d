// The guild option window against the local server: opened by an officer from the guild main
// screen, it edits the texts, join type and level locally and sends them together on close only
// when one differs; the name goes at once for GoBell; the sub-leaders are two at most and go sorted;
// the member rows show the last login.
#include <gtest/gtest.h>

#include "app/TimeManager.h"
#include "data/DefineClass.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "social/guild/screens/GuildOption.h"
#include "testserver_guild/GuildFixture.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/TextInput.h"
#include "toolkit/TextMesh.h"
#include "ui/TextReSize.h"

namespace {

using guildfx::Lobby;
using guildfx::Member;

// Finds a window by its component instead of its place on the screen stack. An object under an
// inactive parent does not count, so null means closed or hidden, and tests wait on both outcomes.
// With several live ones the first found is returned, so it suits windows that exist once.
template <class T>
T* Live() {
    for (eng::Object* o : eng::AllObjects())
        if (auto* c = o->GetComponent<T>(); c && o->activeInHierarchy()) return c;
    return nullptr;
}

// The last login given applies to Bora alone. Cato has hero 0 and power 0, which serves the tests
// of a member without a hero.
JsonValue Four(const std::string& lastLogin = "2026-12-24 20:00:00") {
    return JsonValue::array({Member(1001, "Tester", 1, 900), Member(1002, "Bora", 2, 1500, lastLogin), Member(1003, "Cato", 0, 0),
                             Member(1004, "Dara", 4, 700)});
}

// Open logs in with a lobby and hands over to OpenAgain, which only walks from the guild main
// screen to the options, so a test that has already logged in can call it alone. Edit changes one
// text inside the open window, and Close presses its out button, the moment when pending edits are
// compared and sent. Windows are looked up through Live at each use, because they come and go
// between steps.
class GuildOptions : public GuildE2E {
protected:
    // The guild main screen with this lobby, then its option button.
    void Open(const std::string& lobby) {
        LogInAtTwenty(true, {{"BldAlcLobby", lobby}});
        if (HasFatalFailure()) return;
        OpenAgain();
    }
    void OpenAgain() {
        OpenGuildMain();
        if (HasFatalFailure()) return;
        // Only officers see this button, so the lobby has to name player 1001 as leader or
        // sub-leader.
        ASSERT_TRUE(ui::Shown(MainScreen()->m_GuildOptionBtn));
        ASSERT_TRUE(Tap(MainScreen()->m_GuildOptionBtn->object()));
        ASSERT_TRUE(RunUntil([] { return Live<GuildOption>() != nullptr; }));
        Step(5);
    }
    static GuildOption* Option() { return Live<GuildOption>(); }
    // Opens the editor by its button, types the text and presses OK.
    void Edit(tk::TouchItem* button, const std::string& text) {
        ASSERT_TRUE(Tap(button->object()));
        ASSERT_TRUE(RunUntil([] { return Live<ChangeGuildInfoWindow>() != nullptr; }));
        ChangeGuildInfoWindow* editor = Live<ChangeGuildInfoWindow>();
        // The text is set directly rather than typed, so no focus or key input is involved; the
        // name test goes through the keyboard.
        editor->m_SearchText->setText(text);
        ASSERT_TRUE(Tap(editor->m_OKBtn->object()));
        // Waits until the editor is gone, so that a following Edit does not pick up the old one.
        ASSERT_TRUE(RunUntil([] { return Live<ChangeGuildInfoWindow>() == nullptr; }));
    }
    // The fixed steps are enough when nothing is sent. A test that expects a request has to wait
    // for it, and for the window to go, by itself.
    void Close() {
        ASSERT_TRUE(Tap(Option()->m_OutBtn->object()));
        Step(20);
    }
    // This name hides ui::Shown inside the fixture, so visibility checks in the tests must keep
    // the ui:: prefix.
    static std::string Shown(eng::Object* label) { return label->GetComponent<TextReSize>()->text(); }
};

TEST_F(GuildOptions, AGuildOfOneHidesTheHandOverAndTheSubLeaders) {
    Open(Lobby(JsonValue::array({Member(1001, "Tester", 1, 900)}), 1001, 0));
    EXPECT_FALSE(ui::Shown(Option()->m_LeaveBtn));
    EXPECT_FALSE(ui::Shown(Option()->m_SubLeaderSetBtn));
    // This object is shown to a leader even without other members, so the next test's hidden state
    // comes from the rank and not from the size of the guild.
    EXPECT_TRUE(ui::Shown(Option()->m_SubMasterOffObj));
    EXPECT_EQ(Shown(Option()->m_GuildNameText.get()), "Wolves");
    EXPECT_EQ(Option()->m_JoinTypeText->text(), TextData::GuildUIText.get(42));
    EXPECT_EQ(Option()->m_MinLvText->text(), "20");
}

TEST_F(GuildOptions, ASubLeaderDoesNotSeeTheLeadersControls) {
    Open(Lobby(Four(), 1002, 1001));
    EXPECT_FALSE(ui::Shown(Option()->m_SubMasterOffObj));
}

TEST_F(GuildOptions, TheArrowsWrapTheJoinTypeAndTheLevel) {
    Open(Lobby(Four()));
    GuildOption* o = Option();
    // There are two join types and the guild starts at 1. Left goes to 0 and then wraps to 1;
    // right wraps to 0 and then goes back to 1. The run thus ends where it began, which the
    // closing check relies on.
    const struct { tk::TouchItem* arrow; int type; } types[] = {
        {o->m_JoinType_LB.get(), 0}, {o->m_JoinType_LB.get(), 1}, {o->m_JoinType_RB.get(), 0}, {o->m_JoinType_RB.get(), 1}};
    for (const auto& t : types) {
        ASSERT_TRUE(Tap(t.arrow->object()));
        EXPECT_EQ(o->m_JoinTypeCursor, t.type);
        EXPECT_EQ(o->m_JoinTypeText->text(), TextData::GuildUIText.get(t.type == 1 ? 42 : 41));
    }
    const int max = DefineClass::MAX_USERLEVEL;
    // Left from 20 wraps to the maximum, and right from the maximum wraps to 20. A cursor below 20
    // is not lifted at once: right from 1 gives 2, while left from 1 falls under the lower end and
    // gives the maximum.
    const struct { int from; bool left; int to; } levels[] = {{20, true, max}, {max, false, 20}, {21, true, 20}, {1, false, 2}, {1, true, max}};
    for (const auto& l : levels) {
        // The cursor is written directly to reach each start without many taps; the arrow works
        // from this field, not from the label.
        o->m_MinLvCursor = l.from;
        ASSERT_TRUE(Tap((l.left ? o->m_MinLv_LB : o->m_MinLv_RB)->object()));
        EXPECT_EQ(o->m_MinLvCursor, l.to) << l.from << (l.left ? " left" : " right");
        EXPECT_EQ(o->m_MinLvText->text(), std::to_string(l.to));
    }
    // Back where the guild stands: closing sends nothing.
    o->m_MinLvCursor = 20;
    Close();
    EXPECT_EQ(Requests("BldAlcChgOpt"), 0u);
}

TEST_F(GuildOptions, ANoticeEditedAndEditedBackSendsNothing) {
    Open(Lobby(Four()));
    Edit(Option()->m_ChangeNoticeBtn.get(), "Raid at nine.");
    EXPECT_EQ(Option()->m_sNotiText, "Raid at nine.");
    // This is the notice the guild already has, so the comparison on close goes by value and not
    // by whether an editor was used.
    Edit(Option()->m_ChangeNoticeBtn.get(), "Raid at eight.");
    Close();
    EXPECT_EQ(Requests("BldAlcChgOpt"), 0u);
    EXPECT_EQ(Count("guild options: unchanged"), 1u);
    EXPECT_EQ(Option(), nullptr);
}

TEST_F(GuildOptions, TheEditsGoTogetherOnCloseAndTheReplyIsStored) {
    Open(Lobby(Four()));
    Edit(Option()->m_ChangeIntroBtn.get(), "Busy people.");
    EXPECT_EQ(Shown(Option()->m_GuildIntroText.get()), "Busy people.");
    // 143 letters go in and the first 140 stay, so the tail "cut" is lost.
    Edit(Option()->m_ChangeNoticeBtn.get(), std::string(140, 'n') + "cut");
    EXPECT_EQ(Option()->m_sNotiText, std::string(140, 'n'));
    ASSERT_TRUE(Tap(Option()->m_JoinType_RB->object()));
    // The reply's notice "N" differs on purpose from the 140 letters sent, so the check at the end
    // can tell the server's value from the local one.
    server->setReply("BldAlcChgOpt", R"({"Data": {"ResultCode": 0, "GudDec": "Busy people.", "GudNoti": "N", "NowJoinFlg": 0, "MinUserLv": 20}})");
    // The guild main screen reloads the guild as the window goes: the server holds the new options.
    JsonValue stored;
    ASSERT_TRUE(JsonParse(Lobby(Four()), stored));
    stored["Data"]["GudDec"] = "Busy people.";
    stored["Data"]["GudNoti"] = "N";
    stored["Data"]["NowJoinFlg"] = 0;
    server->setReply("BldAlcLobby", JsonDump(stored));
    Close();
    ASSERT_TRUE(RunUntil([this] { return Requests("BldAlcChgOpt") == 1; }));
    const JsonValue sent = Payloads("BldAlcChgOpt").at(0);
    // The name was not edited but travels along, as the request carries the full set of options.
    EXPECT_EQ(sent["GudNm"], "Wolves");
    EXPECT_EQ(sent["GudDec"], "Busy people.");
    EXPECT_EQ(sent["GudNoti"], std::string(140, 'n'));
    EXPECT_EQ(sent["NowJoinFlg"], 0);
    EXPECT_EQ(sent["MinUserLv"], 20);
    ASSERT_TRUE(RunUntil([] { return Live<GuildOption>() == nullptr; }));
    // The window goes before the reload of the guild has ended, so the stored values are read only
    // once nothing is pending.
    ASSERT_TRUE(RunUntil([] { return Idle(); }));
    EXPECT_EQ(GuildManager::instance().myGuildData->info, "Busy people.");
    EXPECT_EQ(GuildManager::instance().myGuildData->notice, "N");
    EXPECT_EQ(GuildManager::instance().myGuildData->joinType, 0);
    EXPECT_EQ(PopupLine(), TextData::GuildUIText.get(43));
}

TEST_F(GuildOptions, TheNameGoesAtOnceForGoBellAndTakesNineLetters) {
    Open(Lobby(Four()));
    ASSERT_TRUE(Tap(Option()->m_ChangeNameBtn->object()));
    EXPECT_EQ(PopupLine(), StringFormat(TextData::PopUpText.get(83), 50));
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_TRUE(RunUntil([] { return Live<ChangeGuildInfoWindow>() != nullptr; }));
    ChangeGuildInfoWindow* editor = Live<ChangeGuildInfoWindow>();
    // The limit counts characters, not bytes: nine Hangul letters take 27 bytes in UTF-8 and still
    // fit.
    EXPECT_EQ(editor->m_SearchText->maxLength, 9);
    EXPECT_TRUE(ui::Shown(editor->m_SubText));
    // Typed text goes to the field that has the focus, so the field is tapped first.
    ASSERT_TRUE(Tap(editor->m_SearchText->object()));
    eng::Input::instance().TypeText("늑대무리의왕국입니다");  // ten letters: the tenth is refused
    Step(3);
    EXPECT_EQ(editor->m_SearchText->text(), "늑대무리의왕국입니");
    server->setReply("BldAlcChgOpt", R"({"Data": {"ResultCode": 0, "GoBell": 430, "GudNm": "늑대무리의왕국입니"}})");
    // A second press at once; the editor may be gone by then (the reply came first).
    const eng::Ref<eng::Object> ok(editor->m_OKBtn->object());
    ASSERT_TRUE(ShellHarness::Tap(ok.get()));
    if (eng::Object* again = ok.get(); again && again->activeInHierarchy()) ShellHarness::Tap(again);
    ASSERT_TRUE(RunUntil([] { return Live<ChangeGuildInfoWindow>() == nullptr; }));
    // Two presses in a row must not pay twice, so one request is all that may be seen.
    EXPECT_EQ(Requests("BldAlcChgOpt"), 1u);
    const JsonValue sent = Payloads("BldAlcChgOpt").at(0);
    EXPECT_EQ(sent["GudNm"], "늑대무리의왕국입니");
    // The untouched options are sent with their stored values beside the new name.
    EXPECT_EQ(sent["GudDec"], "Friendly.");
    EXPECT_EQ(sent["NowJoinFlg"], 1);
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), 430);
    EXPECT_EQ(GuildManager::instance().myGuildData->name, "늑대무리의왕국입니");
    EXPECT_EQ(Shown(Option()->m_GuildNameText.get()), "늑대무리의왕국입니");
    // The other options are unchanged: closing sends nothing more.
    Close();
    EXPECT_EQ(Requests("BldAlcChgOpt"), 1u);
}

TEST_F(GuildOptions, TwoSubLeadersAtMostSentAscendingAndAnUnchangedChoiceSendsNothing) {
    // Bora (1002) and Dara (1004) are the sub-leaders.
    Open(Lobby(Four(), 1001, 1004, "Raid at eight.", 1002));
    ASSERT_TRUE(Tap(Option()->m_SubLeaderSetBtn->object()));
    ASSERT_TRUE(RunUntil([] { return Live<GuildSubLeaderSetWindow>() != nullptr; }));
    GuildSubLeaderSetWindow* w = Live<GuildSubLeaderSetWindow>();
    // The leader is not listed, so four members give three rows.
    ASSERT_EQ(w->m_UserList.size(), 3u);
    EXPECT_FLOAT_EQ(w->m_Scroll->contentHeight, 345.f);
    auto row = [w](int64_t id) {
        for (const auto& r : w->m_UserList)
            if (r->guildUserData().userID() == id) return r.get();
        return static_cast<GuildSubLeaderSetListItem*>(nullptr);
    };
    EXPECT_FLOAT_EQ(row(1002)->transform().localPosition().y, 180.f);
    EXPECT_TRUE(row(1002)->bCheck());
    EXPECT_FALSE(row(1003)->bCheck());
    // Cato has no hero: the no-hero text and power 0.
    EXPECT_TRUE(ui::Shown(row(1003)->m_Row.m_NullUnitText));
    EXPECT_EQ(row(1003)->m_Row.m_NullUnitText->text(), TextData::GuildUIText.get(15));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the part after the slash is left open.
    EXPECT_EQ(row(1003)->m_Row.m_BattlePointVip->GetComponent<TextReSize>()->text().rfind("0 / ", 0), 0u);
    ASSERT_TRUE(Tap(row(1003)->m_SetBtn->object()));  // a third one
    EXPECT_EQ(PopupLine(), TextData::GuildUIText.get(80));
    EXPECT_FALSE(row(1003)->bCheck());
    // The refusal popup is closed through the manager before the rows are tapped again.
    PopUpManager::instance().getLastPopUp()->TouchOkButton();
    Step(10);
    // The order matters: with Bora off one is left and Cato makes two, while ticking Cato first
    // would be refused as a third.
    ASSERT_TRUE(Tap(row(1002)->m_SetBtn->object()));  // Bora off, Cato on: Dara and Cato
    ASSERT_TRUE(Tap(row(1003)->m_SetBtn->object()));
    ASSERT_TRUE(Tap(w->m_OutBtn->object()));
    ASSERT_TRUE(RunUntil([this] { return Requests("ChgSubHeadUser") == 1; }));
    // Cato was ticked after Dara was already set, yet 1003 comes first, so the list is sorted by
    // id and not by order of choice.
    EXPECT_EQ(Payloads("ChgSubHeadUser").at(0)["SubUserLst"], JsonValue::array({1003, 1004}));
    ASSERT_TRUE(RunUntil([] { return Live<GuildOption>() == nullptr; }));
    // All members are checked, so Bora's flag has to be cleared as well as Cato's set.
    for (const GuildUserData& m : GuildManager::instance().myGuildData->guildUserList)
        EXPECT_EQ(m.m_bSubLeader, m.userID() == 1003 || m.userID() == 1004) << m.userID();

    // Again with the stored pair, confirmed as it is: nothing goes out and the options stay open.
    OpenAgain();
    ASSERT_TRUE(Tap(Option()->m_SubLeaderSetBtn->object()));
    ASSERT_TRUE(RunUntil([] { return Live<GuildSubLeaderSetWindow>() != nullptr; }));
    ASSERT_TRUE(Tap(Live<GuildSubLeaderSetWindow>()->m_OutBtn->object()));
    Step(10);
    // The count covers the whole test, so 1 means that the second confirmation added nothing.
    EXPECT_EQ(Requests("ChgSubHeadUser"), 1u);
    EXPECT_EQ(Live<GuildSubLeaderSetWindow>(), nullptr);
    EXPECT_NE(Option(), nullptr);
}

TEST_F(GuildOptions, TheHandOverKeepsTheFormerLeaderAndRowsShowMinutesUnderAnHour) {
    // Logs in without a lobby of its own, because Bora's last login needs the running clock; the
    // lobby is scripted afterwards and read when the guild screen opens.
    LogInAtTwenty(true);
    const std::string fortyFiveAgo = TimeManager::instance()->Now().AddSeconds(-45).ToString();
    server->setReply("BldAlcLobby", Lobby(Four(fortyFiveAgo)));
    OpenAgain();
    ASSERT_TRUE(Tap(Option()->m_LeaveBtn->object()));
    ASSERT_TRUE(RunUntil([] { return Live<GuildLeaderLeaveWindow>() != nullptr; }));
    GuildLeaderLeaveWindow* w = Live<GuildLeaderLeaveWindow>();
    ASSERT_EQ(w->m_UserList.size(), 3u);
    GuildLeaderLeaveListItem* bora = w->m_UserList[0].get();
    ASSERT_EQ(bora->guildUserData().userID(), 1002);
    // 45 seconds are no full minute, so the row reads 0 minutes. The member window words an age
    // under a minute differently, with its own text for 30 seconds.
    const std::string minutes = StringFormat("{0} {1}", "0" + TextData::TimeText.get(10), TextData::TimeText.get(12));
    EXPECT_EQ(bora->LastLoginTimeText(), minutes);
    EXPECT_EQ(bora->m_Row.m_LastLoginTime->GetComponent<TextReSize>()->text(),
              StringFormat("{0} : {1}", TextData::GuildUIText.get(35), minutes));
    ASSERT_TRUE(Tap(bora->m_LeaveBtn->object()));
    EXPECT_EQ(PopupLine(), TextData::GuildUIText.get(79));
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_TRUE(RunUntil([this] { return Requests("ChgBldAlcHead") == 1; }));
    EXPECT_EQ(Payloads("ChgBldAlcHead").at(0)["HeadUserID"], 1002);
    ASSERT_TRUE(RunUntil([] { return Live<GuildOption>() == nullptr; }));
    // Handing over changes the leader only; the player stays in guild 77, whereas leaving sets the
    // index to 0.
    EXPECT_EQ(UserMain::instance().GuildIdx(), 77);
}

}  // namespace
