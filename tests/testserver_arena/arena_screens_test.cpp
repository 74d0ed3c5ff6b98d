// The arena's entry screens played by taps against the local server: the arena choice (166), the
// main screen (52) with its rival rows, its command button's faces, paid resets and countdowns.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "data/MoneyType.h"
#include "modes/arena/screens/RankBattleScreens.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "testserver_arena/ArenaFixture.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "ui/UIManager.h"

namespace {

using K = UI_InfoType;

// A rival travels as a plain array, so the values are known by their place alone: the id comes
// first, the name fourth and the rank fifth. The order here must stay as the game reads it.
std::string Rival(int64_t id, int rank, const std::string& name = "R") {
    return "[" + std::to_string(id) + R"(, 20, 0, ")" + name + R"(", )" + std::to_string(rank) + R"(, 5000, 1, 1, "G"])";
}

// The first number is the fights left today and the second the resets still allowed. The rows are
// joined by commas by the caller and go in as they are.
std::string EnterWith(int dayCount, int resets, const std::string& rows, const std::string& resetTime = "${NOW}") {
    return R"({"Data": {"ResultCode": 0, "RkNum": 120, "TopRkIdx": 95, "DayRkCnt": )" + std::to_string(dayCount) +
           R"(, "FreeRsCnt": )" + std::to_string(resets) + R"(, "RkRsTm": ")" + resetTime + R"(", "PtnRkInfos": [)" + rows + "]}}";
}

}  // namespace

class ArenaScreens : public ArenaE2E {
protected:
    // From the lobby as its rank building leads: the entry, the arena choice, the five-unit button.
    void OpenMain() {
        Net().Send_PvpEnter([](const JsonValue& reply) {
            RankBattleManager::instance().setRankUserBattleData(reply);
            UIManager::instance().addUIMenu(UI_InfoType::RankBattle_Select);
        });
        // The stack is checked for being empty first, since back() on an empty one is undefined.
        ASSERT_TRUE(RunUntil([] { return !UI().stack().empty() && UI().stack().back() == K::RankBattle_Select; }));
        ASSERT_TRUE(Tap(TopPart("BtnRank5Enter")));
        // The main screen may ask for more rivals as it opens. Waiting until that request is no
        // longer pending keeps the row checks from seeing a half-filled list.
        ASSERT_TRUE(RunUntil([] { return Main() && !NetManager::instance().IsPending(NetRequest::MatchPtn); }));
        Step(5);
    }
    static RankBattle_Main* Main() { return dynamic_cast<RankBattle_Main*>(UI().NowUiBase()); }
    // The shown rows, top first: (rank, name).
    static std::vector<int> ShownRanks() {
        // The rows are sorted by their drawn position, not by their place in the list. y falls
        // towards the bottom, so its negative puts the top row first.
        std::vector<std::pair<float, int>> rows;
        for (const auto& r : Main()->m_aRivalList)
            if (r.get() && r.get()->object()->activeSelf() && r.get()->userData())
                rows.emplace_back(-r.get()->transform().localPosition().y, r.get()->userData()->RkNum);
        std::sort(rows.begin(), rows.end());
        std::vector<int> ranks;
        for (const auto& [y, rank] : rows) ranks.push_back(rank);
        return ranks;
    }
    static std::string Face() { return Main()->m_cmdSprite.get()->spriteName(); }
    static bool PriceShown() { return Main()->m_priceObj.get()->activeSelf(); }
    static std::string Price() { return Main()->m_priceText.get()->text(); }
    bool TapCmd() { return Tap(TopPart("m_Btn_RivalRefresh")); }
    // The question needs a few frames to open before its button can be pressed.
    bool Yes() {
        Step(5);
        return Click("btn_Yes");
    }
};

TEST_F(ArenaScreens, TheChoiceShowsTheRewardsAndTheFifteenUnitLock) {
    LogIn();
    Enter();
    // The requests of the entry are forgotten here, so the single Enter counted further down is
    // the one sent by the five-unit button.
    server->clearRequests();
    UI().addUIMenu(K::RankBattle_Select);
    Step(5);
    ASSERT_EQ(UI().stack().back(), K::RankBattle_Select);
    EXPECT_TRUE(Visible("LockObj"));
    EXPECT_EQ(LabelText("LockObj/TxtLockLevel"), "Lv.38");
    EXPECT_FALSE(Visible("Reward15Obj"));
    // Below the level the fifteen-unit arena only answers with a toast.
    ASSERT_TRUE(Tap(TopPart("BtnRank15Enter")));
    EXPECT_EQ(PopupKind(), "TimePop");
    EXPECT_EQ(PopupText(), "Opens at level 38.");
    EXPECT_TRUE(server->requests("Rk15_Enter").empty());
    // The toast is cleared away before the next button is tapped.
    DismissToast();
    ASSERT_TRUE(Tap(TopPart("BtnRank5Enter")));
    ASSERT_TRUE(RunUntil([] { return Main() != nullptr; }));
    EXPECT_EQ(server->requests("Enter").size(), 1u);
    EXPECT_TRUE(Visible("m_Btn_15Battle/m_15LockObj"));
    EXPECT_EQ(LabelText("m_Btn_15Battle/m_15LockObj/m_15LockLevel"), "Lv.38");
}

TEST_F(ArenaScreens, RivalsAreDrawnBestRankFirst) {
    LogIn();
    // The server sends the ranks as 12, 3, 40, so the order expected below has to come from the
    // screen's own sorting.
    Serve("Enter", EnterWith(5, 1, Rival(2101, 12) + "," + Rival(2102, 3) + "," + Rival(2103, 40)));
    OpenMain();
    EXPECT_TRUE(server->requests("MatchPtn").empty()) << "three rivals held: none asked for";
    EXPECT_EQ(ShownRanks(), (std::vector<int>{3, 12, 40}));
    // 125 for each row and 10 over: three rows make 385.
    EXPECT_EQ(Main()->m_scroll.get()->contentHeight, 125.f * 3 + 10.f);
    EXPECT_EQ(LabelText("m_RankText"), "120");
    EXPECT_EQ(LabelText("m_ClassText"), "Gold");
}

// The refresh takes the shown rivals off the list: one left is too few, so more are asked for.
TEST_F(ArenaScreens, RefreshAsksForRivalsWhenOneIsLeft) {
    LogIn();
    std::string rows;
    // Six rivals, ranked 10 to 15, are one more than the five rows shown, so exactly one is left
    // after the refresh.
    for (int i = 0; i < 6; ++i) rows += (i ? "," : "") + Rival(2200 + i, 10 + i);
    Serve("Enter", EnterWith(5, 1, rows));
    OpenMain();
    EXPECT_EQ(ShownRanks(), (std::vector<int>{10, 11, 12, 13, 14}));
    // State 0 is the plain refresh; a cooldown that can be bought away gives 1, and no fights with
    // a reset left gives 2.
    ASSERT_EQ(Main()->sta(), 0);
    ASSERT_TRUE(TapCmd());
    ASSERT_TRUE(Answered(NetRequest::MatchPtn));
    Step(2);
    EXPECT_EQ(server->requests("MatchPtn").size(), 1u);
    // These five come from the server's answer; the rival of rank 15 who was left over is not
    // among them.
    EXPECT_EQ(ShownRanks(), (std::vector<int>{101, 110, 115, 125, 140}));
}

TEST_F(ArenaScreens, CommandButtonFaceFollowsTheState) {
    struct Case {
        const char* name;
        int fights, resets, vip;
        bool cooldown;
        const char* face;
        const char* price;  // "" when no price shows
    };
    // The first two rows differ in VIP level alone: level 6 is offered the skip for 50, level 2 is
    // not. In the last two it is the reset left that brings up the price of 10. With nothing to
    // buy, the face is the plain refresh one.
    const Case cases[] = {
        {"cooldown, two fights, no skip", 2, 1, 2, true, "ButtonText_141", ""},
        {"cooldown, two fights, skip", 2, 1, 6, true, "ButtonText_182", "50"},
        {"no fights, one reset", 0, 1, 2, false, "ButtonText_181", "10"},
        {"no fights, no resets", 0, 0, 2, false, "ButtonText_141", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        LogIn({.replies = {}, .edits = {{"GetUserInfo", {{"VIPLv", c.vip}}}}});
        // The cooldown is kept in the local settings as the time it ends, here 20 minutes from
        // now, so it has to be written before the main screen opens and reads it.
        if (c.cooldown) platform::Settings::instance().SetString("UBT1001", TimeManager::GameNow().AddMinutes(20).ToString());
        Serve("Enter", EnterWith(c.fights, c.resets, Rival(2101, 12) + "," + Rival(2102, 3)));
        OpenMain();
        EXPECT_EQ(Face(), c.face);
        // Turned into a string first: two character pointers compared directly would compare
        // addresses, not text.
        EXPECT_EQ(PriceShown(), std::string(c.price) != "");
        if (*c.price) {
            EXPECT_EQ(Price(), c.price);
        }
    }
}

TEST_F(ArenaScreens, CountResetBelowTheShopVipLevelShowsTheGuide) {
    // The reset shop row opened from VIP 3 on; the account is VIP 2.
    const auto table = data / "tables" / "table_27.json";
    std::string text = ReadFile(table);
    const std::string row = "[12, 0, 15,";
    // The row must be found, or the replacement below would start at an invalid position and
    // throw.
    ASSERT_NE(text.find(row), std::string::npos);
    text.replace(text.find(row), row.size(), "[12, 3, 15,");
    // The stream is a temporary and closes at the end of this statement, so the changed table is
    // fully on disk before the login.
    std::ofstream(table) << text;
    LogIn();
    Serve("Enter", EnterWith(0, 1, Rival(2101, 12) + "," + Rival(2102, 3)));
    OpenMain();
    ASSERT_EQ(Main()->sta(), 2);
    ASSERT_TRUE(TapCmd());
    EXPECT_EQ(PopupKind(), "VIPGuidePop");
    EXPECT_EQ(PopupText(), "Needs VIP 3.");
}

TEST_F(ArenaScreens, CountResetIsPaidOnceAndOnlyWithTheMoney) {
    // The account is given 5 against a price of 10. The question still comes up; the money is
    // checked after the yes.
    LogIn({.replies = {}, .edits = {{"GetUserInfo", {{"GoBell", 5}}}}});
    Serve("Enter", EnterWith(0, 1, Rival(2101, 12) + "," + Rival(2102, 3)));
    OpenMain();
    ASSERT_EQ(Main()->sta(), 2);
    ASSERT_TRUE(TapCmd());
    ASSERT_TRUE(Yes());
    Step(5);
    EXPECT_TRUE(server->requests("RsRkCnt").empty()) << "5 gems do not pay 10";
    EXPECT_NE(Popups(), 0) << "the shortfall popup";
}

TEST_F(ArenaScreens, TwoQuickResetAnswersSendOneRequest) {
    LogIn();
    Serve("Enter", EnterWith(0, 1, Rival(2101, 12) + "," + Rival(2102, 3)));
    OpenMain();
    ASSERT_EQ(Main()->sta(), 2);
    // The answer is given twice with no frame between, before the server can reply to the first.
    // The second call must see that a reset is already on its way.
    Main()->resetPopResult(true);
    Main()->resetPopResult(true);
    ASSERT_TRUE(Answered(NetRequest::RsRkCnt));
    Step(3);
    EXPECT_EQ(server->requests("RsRkCnt").size(), 1u);
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), 470);
    // The count is back to full and the button returns to the plain refresh, since the state is
    // worked out again from the reply.
    EXPECT_EQ(LabelText("m_EntryText"), "Entries : 5/5");
    EXPECT_EQ(Face(), "ButtonText_141");
}

TEST_F(ArenaScreens, BuyingAwayTheCoolTimeFreesTheCommandButton) {
    LogIn({.replies = {}, .edits = {{"GetUserInfo", {{"VIPLv", 6}}}}});
    platform::Settings::instance().SetString("UBT1001", TimeManager::GameNow().AddMinutes(20).ToString());
    Serve("Enter", EnterWith(2, 1, Rival(2101, 12) + "," + Rival(2102, 3)));
    OpenMain();
    ASSERT_EQ(Main()->sta(), 1);
    // The same handler serves both purchases and the state decides which is sent: in state 1 it is
    // the cooldown's request, and the count reset must not go out.
    Main()->resetPopResult(true);
    ASSERT_TRUE(Answered(NetRequest::RsRkCTm));
    Step(3);
    EXPECT_TRUE(server->requests("RsRkCnt").empty());
    // 40 less than the 470 left after a count reset, which is the difference between the two
    // prices, 50 and 10.
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), 430);
    EXPECT_EQ(Main()->sta(), 0);
    EXPECT_EQ(Face(), "ButtonText_141");
    EXPECT_FALSE(PriceShown());
}

TEST_F(ArenaScreens, AnOldResetTimeCountsDownFromUnderADay) {
    LogIn();
    // Three days back is more than one whole day behind, so adding a single day would still leave
    // the reset in the past.
    const std::string old = TimeManager::GameNow().AddDays(-3).ToString();
    Serve("Enter", EnterWith(5, 1, Rival(2101, 12) + "," + Rival(2102, 3), old));
    OpenMain();
    const std::string shown = LabelText("m_ResetTimeText");
    // Eight characters are hours, minutes and seconds with two digits each, so the first two can
    // be read as the hours.
    ASSERT_EQ(shown.size(), 8u) << shown;
    EXPECT_LT(std::stoi(shown.substr(0, 2)), 24);
    EXPECT_GE(std::stoi(shown.substr(0, 2)), 0);
    // The stored time itself has moved forward as well, to a point within the next 24 hours, and
    // not just the text on the label.
    EXPECT_GT(Arena().rankResetTime(), TimeManager::GameNow());
    EXPECT_LE((Arena().rankResetTime() - TimeManager::GameNow()).totalHours(), 24.0);
}

TEST_F(ArenaScreens, ChallengeChecksTheCountAndTheCooldownFirst) {
    LogIn();
    // No fights and no resets are left, so the challenge can do nothing but refuse.
    Serve("Enter", EnterWith(0, 0, Rival(2104, 118) + "," + Rival(2105, 130)));
    OpenMain();
    eng::Object* challenge = Main()->m_aRivalList[0].get()->m_Btn_Challenge.get()->object();
    ASSERT_TRUE(Tap(challenge));
    EXPECT_EQ(PopupText(), "No fights left today.");
    // The refusal is made on the client: the rival's party is not even asked for.
    EXPECT_TRUE(server->requests("GetMonParties").empty());
}
