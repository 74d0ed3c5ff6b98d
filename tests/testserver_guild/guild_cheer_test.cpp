// The guild cheer against the local server, reached by the guild tab bar: the members the tab
// lists, the single cheer through the cheer window (a drag that became a scroll cheers nobody, the
// daily limit, the price), cheer-all within what the gold pays, collecting the points and the
// history of who cheered the player.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/DefineClass.h"
#include "data/MoneyType.h"
#include "data/text/TextData.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "social/guild/screens/UI_GuildEncourage.h"
#include "testserver_guild/GuildFixture.h"
#include "toolkit/GUICamera.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"

namespace {

// Shared steps and lookups for the cheer tab. The lookups read the live screen on each call, so
// they stay usable after rows or windows have changed.
class GuildCheer : public GuildE2E {
protected:
    // Logs in with this lobby (the cheer variant unless told) and the gold held, and opens the
    // cheer tab by the tab bar.
    void Open(const std::string& lobby = "variants/BldAlcLobby_cheer.json", int64_t gold = 0) {
        OpenWith(GuildFile(lobby), gold);
    }
    // Takes the lobby reply as text rather than as a file name, so that a test can edit the JSON
    // first, as the daily limit test does.
    void OpenWith(const std::string& lobbyReply, int64_t gold = 0) {
        std::vector<std::pair<std::string, std::string>> replies = {{"BldAlcLobby", lobbyReply}};
        LogInAtTwenty(true, replies);
        // A failed assertion inside the login returns from the login alone; without this check the
        // steps below would run on with no session.
        if (HasFatalFailure()) return;
        // Applied after the login, over the balance it brought. A gold of 0 means that balance is
        // kept.
        if (gold > 0) UserMain::instance().updateSeverPoint(MoneyType::Gold, gold);
        OpenGuildMain();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(Tap(MainScreen()->m_GuildTopMenu->m_aBtn[3]->object()));
        ASSERT_TRUE(RunUntil([] { return Cheer() != nullptr; }));
        Step(5);
    }
    // Null unless the cheer tab is the current screen, so it serves both as the wait condition and
    // as access to the tab.
    static UI_GuildEncourage* Cheer() { return dynamic_cast<UI_GuildEncourage*>(UI().NowUiBase()); }
    // Finds a row by the member's nick; null when the tab lists no such member, as for the player.
    static EncourageListItem* Row(const std::string& nick) {
        for (const auto& ref : Cheer()->rows())
            if (ref->userData()->userNick() == nick) return ref.get();
        return nullptr;
    }
    // The window is looked for among the tab's child objects. One already marked for destruction
    // can still be in that list, so it is passed over and a closed window reads as null at once.
    static EncourageWindow* Window() {
        for (eng::Object* child : Cheer()->object()->children())
            if (auto* w = child->GetComponent<EncourageWindow>(); w && !child->pendingDestroy()) return w;
        return nullptr;
    }
    // Presses a row's cheer button, moves the pointer `dragY` up before the release.
    void PressRow(EncourageListItem* row, float dragY) {
        Step(10);
        tk::GUICamera* cam = tk::GUICamera::Main();
        // The row's position is in world space while input takes screen points. With no main
        // camera, the world x and y are used as they are.
        auto screenAt = [cam](eng::Vector3 w) { return cam ? cam->WorldToScreenPoint(w) : eng::Vector2{w.x, w.y}; };
        const eng::Vector3 w = row->m_EncourageBtn->transform().position();
        eng::Input& in = eng::Input::instance();
        in.Press(screenAt(w));
        // The step between lets the button see the press before the release arrives at another
        // point.
        Step(1);
        // The drag is added in world units and converted afterwards, so the limit of twenty does
        // not depend on the screen's scale.
        in.Release(screenAt({w.x, w.y + dragY, w.z}));
        Step(2);
    }
    // The nicks in row order, so that one comparison checks both who is listed and how the rows
    // are sorted.
    static std::vector<std::string> Nicks() {
        std::vector<std::string> out;
        for (const auto& ref : Cheer()->rows()) out.push_back(ref->userData()->userNick());
        return out;
    }
};

TEST_F(GuildCheer, TheTabListsMembersWithHeroesButThePlayerAndKeepsTheRecordSorted) {
    Open();
    // Strongest hero first; the player and Cato (no hero) have no row.
    EXPECT_EQ(Nicks(), (std::vector<std::string>{"Bora", "Dana", "Eli", "Fay"}));
    // Rows are laid out downwards 120 apart from 137: the four stand at 137, 17, -103 and -223.
    for (size_t i = 0; i < Cheer()->rows().size(); ++i)
        EXPECT_EQ(Cheer()->rows()[i]->transform().localPosition().y, 137.f - 120.f * static_cast<float>(i)) << i;
    // This is the stored member list, not the rows: opening the tab leaves the guild's own record
    // sorted with the same comparer, the player and Cato included.
    const std::vector<GuildUserData>& members = GuildManager::instance().myGuildData->guildUserList;
    EXPECT_TRUE(std::is_sorted(members.begin(), members.end(), GuildMemberCompare));
    EXPECT_EQ(members.front().userNick(), "Bora");
    // Eli was cheered today; six cheers a day at VIP 2, one used.
    EXPECT_FALSE(Row("Eli")->buttonShown());
    EXPECT_TRUE(Row("Bora")->buttonShown());
    // Left over daily limit: six allowed less the one entry for Eli gives 5 / 6.
    EXPECT_EQ(Cheer()->m_EncourageCntText->text(), "5 / 6");
    EXPECT_EQ(Cheer()->m_RewardCntText->text(), "40");
    EXPECT_EQ(Cheer()->ImgBtnEncourageAll->spriteName(), "CommonButton_02_off");
    EXPECT_EQ(Cheer()->TxtEncourage->text(), std::to_string(get_EncourageWtBell(DefineClass::ENCOURAGE_GOLD_WTBELL)));

    // The guild level's cheer bonus raises the shown white bells, in floats, cut.
    GuildData& guild = *GuildManager::instance().myGuildData;
    // At level 4 the bonus is a tenth: 20 gives 22 and 50 gives 55, while 9 gives 9.9, cut to 9.
    // At level 3, 20 gives 21. Level 99 leaves the amount as it is.
    const struct { int level, amount, shown; } bonus[] = {{4, 20, 22}, {4, 50, 55}, {4, 9, 9}, {99, 20, 20}, {3, 20, 21}};
    for (const auto& b : bonus) {
        guild.Level = b.level;
        EXPECT_EQ(get_EncourageWtBell(b.amount), b.shown) << b.level << " " << b.amount;
    }
    guild.Level = 3;
}

TEST_F(GuildCheer, APressDraggedTwentyUnitsIsAScrollAndNineteenStillCheers) {
    Open();
    // The limit counts in both directions and includes twenty itself: a release 20 above or 20
    // below the press opens no window.
    for (const float drag : {20.f, -20.f}) {
        PressRow(Row("Bora"), drag);
        EXPECT_EQ(Window(), nullptr) << drag;
    }
    PressRow(Row("Bora"), 19.f);
    ASSERT_NE(Window(), nullptr);
    // The window carries the id of the row's member; 1002 is Bora, the same id the cheer request
    // sends.
    EXPECT_EQ(Window()->m_UserID, 1002);
    EXPECT_EQ(Window()->m_GoldEncouragePrice->text(), std::to_string(DefineClass::ENCOURAGE_GOLD));
    EXPECT_EQ(Window()->m_GoBellEncouragePrice->text(), std::to_string(DefineClass::ENCOURAGE_GOBELL));
}

TEST_F(GuildCheer, AGoldCheerSendsOnceAppliesTheRepliedTotalsAndHidesTheRow) {
    Open();
    ASSERT_TRUE(Tap(Row("Bora")->m_EncourageBtn->object()));
    ASSERT_NE(Window(), nullptr);
    // Two presses before the answer (held back, or a prompt one would close the window between
    // them): one request.
    server->setFault({"BldAlcUserEncg", testserver::FaultKind::Hold, 0, 1, ""});
    // Kept as an engine reference rather than a raw pointer, so that it can be tested again before
    // the second press: it turns false if the button is gone.
    eng::Ref<tk::TouchItem> gold = Window()->m_GoldEncourageBtn;
    ASSERT_TRUE(gold);
    ASSERT_TRUE(ShellHarness::Tap(gold->object()));
    // Shows that the first press has sent its request and that the answer is still outstanding,
    // which is the state the second press must meet.
    ASSERT_TRUE(NetManager::instance().IsPending(NetRequest::BldAlcUserEncg));
    ASSERT_TRUE(gold);
    ASSERT_TRUE(ShellHarness::Tap(gold->object()));
    // Lifts the hold, so the answer can arrive and close the window.
    server->clearFaults("BldAlcUserEncg");
    ASSERT_TRUE(RunUntil([] { return Window() == nullptr; }));
    ASSERT_EQ(Payloads("BldAlcUserEncg").size(), 1u);
    EXPECT_EQ(Payloads("BldAlcUserEncg")[0]["EncgUserIDLst"], JsonValue::array({1002}));
    EXPECT_EQ(Payloads("BldAlcUserEncg")[0]["EncgKind"], 1);
    // The sequence's first answer: the server's totals, nothing worked out here.
    UserMain& user = UserMain::instance();
    // The balances are those of the reply. They are not the old balance less the price, so a local
    // calculation would show up here as a different number.
    EXPECT_EQ(user.playerPoint(MoneyType::Gold), 4999997000);
    EXPECT_EQ(user.playerPoint(MoneyType::WtBell), 62);
    EXPECT_EQ(PopupText(), TextData::PopUpText.get(77));
    EXPECT_FALSE(Row("Bora")->buttonShown());
    EXPECT_EQ(Cheer()->m_EncourageCntText->text(), "4 / 6");
    // Eli's 1005 was there from the lobby and Bora's 1002 now follows it. The same list lowers the
    // counter to 4 / 6 and hides her button.
    EXPECT_EQ(GuildManager::instance().myGuildData->encourageList, (std::vector<int64_t>{1005, 1002}));
}

TEST_F(GuildCheer, ShortOfGoldOffersGoldAndTheDailyLimitToastsWithoutAWindow) {
    // 1000 gold is below the price of one cheer, 3000. The window still opens; the shortage is met
    // at its gold button, before any request.
    Open("variants/BldAlcLobby_cheer.json", 1000);
    ASSERT_TRUE(Tap(Row("Bora")->m_EncourageBtn->object()));
    ASSERT_NE(Window(), nullptr);
    ASSERT_TRUE(Tap(Window()->m_GoldEncourageBtn->object()));
    Step(5);
    EXPECT_GT(Popups(), 0);
    EXPECT_NE(PopupKind(), "TimePop");
    EXPECT_EQ(Requests("BldAlcUserEncg"), 0u);

    // The second half needs another lobby reply, so it starts again from a new login.
    Restart();
    JsonValue lobby;
    ASSERT_TRUE(JsonParse(GuildFile("variants/BldAlcLobby_cheer.json"), lobby));
    // Six entries use up all six cheers. Bora's 1002 is not among them, so her button is still
    // there to press and the limit alone stops her cheer.
    lobby["Data"]["EncgLst"] = JsonValue::array({1005, 2001, 2002, 2003, 2004, 2005});
    OpenWith(JsonDump(lobby));
    EXPECT_EQ(Cheer()->m_EncourageCntText->text(), "0 / 6");
    EXPECT_EQ(Cheer()->ImgBtnEncourageAll->spriteName(), "CommonButton_Disable");
    ASSERT_TRUE(Tap(Row("Bora")->m_EncourageBtn->object()));
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(PopupText(), TextData::PopUpText.get(78));
    // Cheer-all with nothing possible asks nothing.
    DismissToast();
    // The earlier toast has been dismissed, so a popup count of zero really means that this press
    // raised nothing.
    ASSERT_TRUE(Tap(Cheer()->BtnEncourageAll->object()));
    EXPECT_EQ(Popups(), 0);
}

TEST_F(GuildCheer, CheerAllOffersWhatTheGoldPaysAndSendsTheFirstPossibleRows) {
    // Five cheers left, Bora, Dana and Fay possible, gold for two.
    Open("variants/BldAlcLobby_cheer.json", 7000);
    // The smallest of three limits: five cheers left, three rows possible, and 7000 / 3000 = 2 in
    // whole cheers.
    ASSERT_EQ(Cheer()->GetEncouragePossibleCount(), 2);
    ASSERT_TRUE(Tap(Cheer()->BtnEncourageAll->object()));
    EXPECT_EQ(PopupText(), StringFormat(TextData::GuildUIText.get(122), 2, 6000));
    // Replaces the standard answer with one that fits this request: 7000 - 6000 leaves 1000 gold,
    // and the list gains 1002 and 1004.
    server->setReply("BldAlcUserEncg", R"({"Data": {"ResultCode": 0, "Gold": 1000, "GoBell": 480, "WtBell": 83, "EncgLst": [1005, 1002, 1004]}})");
    ASSERT_TRUE(Click("btn_Yes"));
    // Waits for Dana's button to go as well, because the request is counted before the reply has
    // changed the rows.
    ASSERT_TRUE(RunUntil([this] { return Requests("BldAlcUserEncg") == 1 && !Row("Dana")->buttonShown(); }));
    EXPECT_EQ(Payloads("BldAlcUserEncg")[0]["EncgUserIDLst"], JsonValue::array({1002, 1004}));
    EXPECT_EQ(Payloads("BldAlcUserEncg")[0]["EncgKind"], 1);
    EXPECT_FALSE(Row("Bora")->buttonShown());
    // Fay was possible too, but stands third in row order, beyond what the gold paid for.
    EXPECT_TRUE(Row("Fay")->buttonShown());
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::Gold), 1000);
    EXPECT_EQ(Cheer()->m_EncourageCntText->text(), "3 / 6");
    // A No sends nothing.
    DismissToast();
    // 9000 gold would pay for three cheers, yet Fay is the one row left, so the offer drops to one
    // cheer for 3000.
    UserMain::instance().updateSeverPoint(MoneyType::Gold, 9000);
    ASSERT_TRUE(Tap(Cheer()->BtnEncourageAll->object()));
    EXPECT_EQ(PopupText(), StringFormat(TextData::GuildUIText.get(122), 1, 3000));
    ASSERT_TRUE(Click("btn_No"));
    Step(5);
    EXPECT_EQ(Requests("BldAlcUserEncg"), 1u);
}

TEST_F(GuildCheer, JoinedTodayShowsNoCheerAndNoButtons) {
    Open("variants/BldAlcLobby_joined.json");
    EXPECT_EQ(Cheer()->m_EncourageCntText->text(), "0 / 6");
    ASSERT_EQ(Cheer()->rows().size(), 4u);
    // The rows are still listed for a member who joined today; what goes away is each cheer
    // button, and the counter shows no cheers left.
    for (const auto& row : Cheer()->rows()) EXPECT_FALSE(row->buttonShown()) << row->userData()->userNick();
    ASSERT_TRUE(Tap(Cheer()->BtnEncourageAll->object()));
    EXPECT_EQ(Popups(), 0);
}

TEST_F(GuildCheer, CollectingSendsOnlyWithPointsAndTakesTheRepliedTotal) {
    Open("variants/BldAlcLobby_joined.json");  // points 40
    ASSERT_TRUE(Tap(Cheer()->m_RewardBtn->object()));
    // The label turning to 0 shows that the reply has been applied; the request count alone would
    // be true earlier.
    ASSERT_TRUE(RunUntil([this] { return Requests("BldAlcGetEncg") == 1 && Cheer()->m_RewardCntText->text() == "0"; }));
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::WtBell), 144);
    EXPECT_EQ(GuildManager::instance().myGuildData->encouragePoint, 0);
    // Nothing left to collect: a toast, no request.
    ASSERT_TRUE(Tap(Cheer()->m_RewardBtn->object()));
    EXPECT_EQ(PopupText(), TextData::BroUIText.get(23));
    Step(5);
    EXPECT_EQ(Requests("BldAlcGetEncg"), 1u);
}

TEST_F(GuildCheer, TheHistoryListsTheLastEntryOnTopAndAnEmptyOneOnlyItsText) {
    Open();
    ASSERT_TRUE(Tap(Cheer()->m_RewardHisBtn->object()));
    ASSERT_TRUE(RunUntil([] { return dynamic_cast<UI_GuildEncourageHis*>(UI().NowUiBase()) != nullptr; }));
    auto* history = dynamic_cast<UI_GuildEncourageHis*>(UI().NowUiBase());
    // The screen is current before its entries have arrived, so the rows need a wait of their own.
    ASSERT_TRUE(RunUntil([&] { return history->rows().size() == 3u; }));
    // Rows stand 126 apart: 118, -8, -134. The sentence depends on the kind of cheer: text 26 for
    // Dana's kind 2, text 25 for the two of kind 1. Dana's nick carries a terminal escape
    // sequence, which the row must show unchanged.
    const std::vector<std::pair<float, std::string>> expect = {
        {118.f, StringFormat(TextData::GuildUIText.get(25), TextDataShared::UI_Yellow("Bora"))},
        {-8.f, StringFormat(TextData::GuildUIText.get(26), TextDataShared::UI_Yellow("Dana\x1b[31m"))},
        {-134.f, StringFormat(TextData::GuildUIText.get(25), TextDataShared::UI_Yellow("Fay"))},
    };
    for (size_t i = 0; i < expect.size(); ++i) {
        EncourageHisListItem* row = history->rows()[i].get();
        EXPECT_EQ(row->transform().localPosition().y, expect[i].first) << i;
        // A missing text component is read as an empty string, so the check fails with a message
        // instead of crashing on null.
        EXPECT_EQ(row->m_InfoText->GetComponent<tk::TextMesh>() ? row->m_InfoText->GetComponent<tk::TextMesh>()->text() : "",
                  expect[i].second)
            << i;
    }
    EXPECT_EQ(history->rows()[1]->m_MoneyTypeIcon->spriteName(), "CommonIcon_11");
    EXPECT_EQ(history->rows()[0]->m_MoneyTypeIcon->spriteName(), "CommonIcon_12");
    EXPECT_FALSE(ui::Shown(history->m_EmptyText));
    EXPECT_EQ(Count("guild cheer history: 3 entries [Bora 1] [Dana\x1b[31m 2] [Fay 1]"), 1u) << (trace.empty() ? "" : trace.back());
    // Shown again: no second ask.
    history->BringIn();
    Step(5);
    EXPECT_EQ(Requests("BldAlcEncgHis"), 1u);

    // An empty history and one whose only entry lacks its keys: the empty text alone.
    for (const char* reply : {R"({"Data": {"ResultCode": 0, "RevWspHis": []}})",
                              R"({"Data": {"ResultCode": 0, "RevWspHis": [{"NkNm": "Bora", "EncgKind": 1}]}})"}) {
        // Goes back to the cheer tab first, so that the next tap opens the history anew and asks
        // for the new reply.
        UIManager::instance().TouchBackUIBtn();
        ASSERT_TRUE(RunUntil([] { return Cheer() != nullptr; }));
        server->setReply("BldAlcEncgHis", reply);
        // Made anew in each round, before the tap, so it holds the log lines of this reply alone.
        platform::LogCapture log;
        ASSERT_TRUE(Tap(Cheer()->m_RewardHisBtn->object()));
        ASSERT_TRUE(RunUntil([] {
            // The screen is looked up again inside the wait, since the pointer from the round
            // before belongs to a history that was left.
            auto* h = dynamic_cast<UI_GuildEncourageHis*>(UI().NowUiBase());
            return h && ui::Shown(h->m_EmptyText);
        }));
        history = dynamic_cast<UI_GuildEncourageHis*>(UI().NowUiBase());
        EXPECT_TRUE(history->rows().empty()) << reply;
        EXPECT_EQ(history->m_EmptyText->text(), TextData::GuildUIText.get(33));
        // Just the second reply contains an entry, so the skip message is expected there alone.
        // Entries are numbered from 1 in the log.
        if (std::string(reply).find("NkNm") != std::string::npos) { EXPECT_TRUE(log.containsSubstr("history entry 1 lacks its keys, skipped")); }
    }
}

}  // namespace
