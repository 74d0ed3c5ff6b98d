// The hero gacha against the local game server: what each draw button sends, checks and asks by
// the tickets, timers and tutorial; the presentation of a draw (slots, the bonus card after the
// gauge fills, a popup per hero with the launch paused, the ticker refreshed once, the timed-window
// question, the premium result, the back key, a failed re-draw, a second press while a draw is
// out); the new-hero popup; the draw announced on the socket.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ShopHarness.h"
#include "SocketServer.h"
#include "app/TimeManager.h"
#include "data/DefineClass.h"
#include "data/text/TextData.h"
#include "engine/Input.h"
#include "net/NetManager.h"
#include "screens/heroes/StarDisplays.h"
#include "shop/gacha/screens/GetUnitPopUp.h"
#include "shop/gacha/screens/UI_Gacha.h"
#include "shop/gacha/screens/UI_GachaProductInfo.h"
#include "test_support/TutoFixture.h"
#include "toolkit/ProgressBar.h"
#include "ui/PopupBridge.h"
#include "ui/ScreenParts.h"

namespace {

// A draw answered with `cards` result rows and nothing else changed.
std::string Reply(const std::string& log, const std::string& more = "") {
    // `more` is pasted in right behind the Log array and in front of the closing braces, so it has
    // to begin with its own comma; an empty one leaves the reply with the fixed totals alone. Gold
    // is 5000000000, more than 32 bits hold.
    return R"({"Data": {"ResultCode": 0, "Gold": 5000000000, "GoBell": 5000, "DiaDwTk": 0, "Gage": 3, "GoldTwTk": 0,
              "SaleDrawGoBell": 0, "Log": )" +
           log + more + "}}";
}
// One result row, hence one card. It brings no hero popup, so tests using it can wait for the End
// state without closing popups on the way.
const std::string kOneStone = "[[28, 28, 1, 5]]";

// Fixture for all the draw tests. A typical test logs in with the gacha variant, opens the screen
// with Enter(), presses a button by its index and then either waits on m_UIAniState or lets
// PlayOut() run the presentation to its end.
class Gacha : public ShopE2E {
protected:
    // Undoes the static state that outlives a test: a tutorial left running, the trace hook, which
    // captures a vector on the test's stack and would dangle, and the diamond price that the label
    // test changes. The base teardown comes last.
    void TearDown() override {
        StopFixtureTutorial();
        UI_Gacha::onTrace = nullptr;
        DefineClass::GACHA_DIA = 320;
        ShopE2E::TearDown();
    }
    static std::string GachaVariant(const std::string& file) {
        return ReadFile(TestDataDir() / "server" / "gacha" / "variants" / file);
    }
    // Logs in with GetUserInfo answered from the gacha variant; screens opened after it start with
    // the gauge at 7 of 10.
    void LogInForGacha() { LogIn({{{"GetUserInfo", GachaVariant("GetUserInfo_gacha.json")}}, {}}); }
    // Opens the gacha as the lobby's draw building does and runs until its events are in.
    UI_Gacha* Enter() {
        // Whatever screen the login left open is dismissed first, so that the gacha is the current
        // one and Screen() finds it.
        UI().Dismiss_UI();
        UI().addUIMenu(UI_InfoType::GachaUI);
        // The screen asks for its draw events as it starts; the buttons take taps once that is in.
        EXPECT_TRUE(RunUntil([this] {
            // All three parts are needed. Before the request goes out nothing is pending either,
            // so the pending check alone could pass too early; the server having seen the request
            // proves that it was sent.
            return Screen() && !server->requests("DrawItemEventLst").empty() && !NetManager::instance().IsPending(NetRequest::DrawItemEventLst);
        }));
        Step(12);
        return Screen();
    }
    // Null when another kind of screen is the current one, so callers check it before use.
    static UI_Gacha* Screen() { return dynamic_cast<UI_Gacha*>(UI().NowUiBase()); }
    static std::string Button(int b) { return std::string(kButtons[b]); }
    // The index is what the tests pass to Press(): 0 is gold 1x, 1 gold 10x, 2 diamond 1x and 3
    // diamond 10x.
    static constexpr const char* kButtons[] = {"m_HideObj/m_GoldGacha_1", "m_HideObj/m_GoldGacha_10", "m_HideObj/m_DiaGacha_1",
                                               "m_HideObj/m_DiaGacha_10"};
    // Taps a part of the screen as the player does: once no request holds the input off.
    bool TapPart(const std::string& path) {
        // Gives up with false if the input stays off, so a test fails at its ASSERT instead of
        // tapping a screen that ignores it.
        if (!RunUntil([] { return eng::Input::instance().enabled(); })) return false;
        return Tap(TopPart(path));
    }
    bool Press(int b) { return TapPart(Button(b)); }
    // Runs until the draw's reply is in and the presentation has shown its results, closing each
    // hero popup as it comes; the popups seen, in order.
    std::vector<JsonValue> PlayOut(UI_Gacha* s, int maxFrames = 3000) {
        // Steps one frame at a time, since an open hero popup pauses the launch and the End state
        // would never come unless it is closed. Call it once a draw is under way: a screen already
        // at End with no popup stops the loop after a single frame. When maxFrames runs out it
        // returns what it has seen so far, without a failure of its own.
        std::vector<JsonValue> heroes;
        for (int f = 0; f < maxFrames; ++f) {
            Step(1);
            if (auto* p = TopPopup<GetUnitPopUp>()) {
                // The entry is copied before OutEvent() closes the popup that holds it. The
                // popup's object must be a JsonValue, as any_cast gives null for another type and
                // the result is dereferenced unchecked.
                heroes.push_back(*std::any_cast<JsonValue>(&p->PopupData_()->popupObj()));
                p->OutEvent();
            }
            // End alone is not enough: a popup still open has to be collected and closed first.
            if (s->m_UIAniState == UIBase::UIAniState::End && !TopPopup<GetUnitPopUp>()) break;
        }
        return heroes;
    }
    // Returns the draw announcements the socket server has received so far, in order of arrival.
    // Tests compare the whole list, so an extra announcement fails them as much as a missing one.
    std::vector<std::array<int32_t, 3>> Announced() const {
        std::vector<std::array<int32_t, 3>> out;
        for (const testserver::SocketFrameLog& f : server->socket().frames()) {
            // Keeps frames sent by the client, of kind 16 and with at least the 12 bytes that
            // three 4-byte values take; shorter bodies are skipped so that the reads below stay in
            // range.
            if (!f.fromClient || f.kind != 16 || f.body.size() < 12) continue;
            // Three 32-bit little-endian values, whatever the host's order.
            std::array<int32_t, 3> v{};
            for (size_t i = 0; i < 3; ++i) {
                uint32_t u = 0;
                // Byte b of value i sits at i * 4 + b and is shifted up by 8 * b bits. The bytes
                // 27, 0, 0, 0 give 27; the bytes 0, 1, 0, 0 would give 256. The sum is built
                // unsigned and turned into a signed value at the end.
                for (size_t b = 0; b < 4; ++b) u |= uint32_t(f.body[i * 4 + b]) << (8 * b);
                v[i] = int32_t(u);
            }
            out.push_back(v);
        }
        return out;
    }
};

// ---- the buttons ----

TEST_F(Gacha, EachButtonSendsChecksAndAsksByItsTicketsTimerAndTutorial) {
    // One row of the table: the state set up before the press, then the outcome. Either drawCnt,
    // freeFlg and itTp are filled and a request must go out, or they are empty and exactly one of
    // buyOffer and question is true.
    struct Case {
        const char* name;
        int button;
        int64_t goldTickets, diaTickets;
        bool timerDue;  // both free-draw times reached
        bool tutorial;
        int64_t gold;
        // What is sent (empty: nothing) and what shows instead.
        std::string drawCnt, freeFlg, itTp;
        bool buyOffer, question;
    };
    // The rows sit on both sides of each limit. A gold 1x goes free with 5 tickets but not with 4,
    // a gold 10x with 14 but not with 13, and a diamond 10x goes without a question from 10
    // tickets on. 9999 gold is one short of the 10000 price. In a tutorial the same shortages
    // neither stop the draw nor raise the question.
    const std::vector<Case> cases = {
        {"diamond 1x with a ticket while free", 2, 0, 1, true, false, 5000000000, "1", "false", "2", false, false},
        {"gold 1x with 5 tickets early", 0, 5, 0, false, false, 5000000000, "1", "true", "3", false, false},
        {"gold 1x with 4 tickets early, paid", 0, 4, 0, false, false, 5000000000, "1", "false", "3", false, false},
        {"gold 1x with 4 tickets early, too little gold", 0, 4, 0, false, false, 9999, "", "", "", true, false},
        {"gold 1x in a tutorial: no check", 0, 4, 0, false, true, 9999, "1", "false", "3", false, false},
        {"gold 10x with 14 tickets", 1, 14, 0, false, false, 10, "10", "true", "3", false, false},
        {"gold 10x with 13 tickets, too little gold", 1, 13, 0, false, false, 89999, "", "", "", true, false},
        {"gold 10x with 13 tickets", 1, 13, 0, false, false, 5000000000, "10", "false", "3", false, false},
        {"diamond 10x with 10 tickets", 3, 0, 10, false, false, 0, "10", "false", "2", false, false},
        {"diamond 10x with 9 tickets asks", 3, 0, 9, false, false, 0, "", "", "", false, true},
        {"diamond 10x in a tutorial: no question", 3, 0, 9, false, true, 0, "10", "false", "2", false, false},
    };
    LogInForGacha();
    ASSERT_FALSE(HasFatalFailure());
    // The same reply serves every case, since the table is about what is sent and not about what
    // is drawn.
    server->setReply("DrawItem", Reply(kOneStone));
    UI_Gacha* s = Enter();
    ASSERT_NE(s, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests add up over the loop, so they are dropped here to let the count of one below
        // mean this case's draw.
        server->clearRequests();
        SetFixtureTutorial(c.tutorial);
        const eng::DateTime now = TimeManager::GameNow();
        // Tickets, gold and times are set anew for each case, because a draw in the case before
        // has already applied the totals of its reply, such as 5000000000 gold.
        user().updateSeverPoint(MoneyType::DwTk, c.goldTickets);
        user().updateSeverPoint(MoneyType::DiaDwTk, c.diaTickets);
        user().updateSeverPoint(MoneyType::Gold, c.gold);
        // A time one day back counts as reached and one day ahead as not yet, far enough from now
        // that the frames run in between cannot tip it.
        user().GoldGachaTime(c.timerDue ? now.AddDays(-1) : now.AddDays(1));
        user().GoBellGachaTime(c.timerDue ? now.AddDays(-1) : now.AddDays(1));
        ASSERT_TRUE(Press(c.button));
        Step(5);
        // Nothing was sent, so one popup must be up instead: the purchase offer or the price
        // question.
        if (c.drawCnt.empty()) {
            EXPECT_TRUE(server->requests("DrawItem").empty());
            EXPECT_EQ(Popups(), 1);
            // The question names the price; the purchase offer does not.
            EXPECT_EQ(PopupText().find("2880") != std::string::npos, c.question) << PopupText();
            EXPECT_NE(c.question, c.buyOffer);
            // Declined, as a yes would go on to a purchase or a draw and spoil the next case. The
            // release afterwards clears whatever is left over.
            if (PopupControl* p = PopUpManager::instance().getLastPopUp()) p->TouchNoButton();
            Step(3);
            popupbridge::ReleaseAll();
            Step(3);
            EXPECT_EQ(Popups(), 0);
            continue;
        }
        // The counts below are read once the reply is in, when the server has surely received the
        // request.
        ASSERT_TRUE(RunUntil([] { return !NetManager::instance().IsPending(NetRequest::DrawItem); }));
        ASSERT_EQ(Payloads("DrawItem").size(), 1u);
        EXPECT_EQ(Members("DrawItem", "DrawCnt")[0], c.drawCnt);
        EXPECT_EQ(Members("DrawItem", "FreeFlg")[0], c.freeFlg);
        EXPECT_EQ(Members("DrawItem", "ItTp")[0], c.itTp);
        EXPECT_EQ(Members("DrawItem", "ConFlg")[0], "0");
        PlayOut(s);
        // OK closes the result and brings the draw buttons back; the next case presses one of them
        // on this same screen.
        ASSERT_TRUE(TapPart("m_Mask/m_OkBtn"));
        Step(3);
        EXPECT_FALSE(Visible("m_Mask"));
    }
}

TEST_F(Gacha, TheLabelsFollowTicketsTimersAndTheSale) {
    LogInForGacha();
    ASSERT_FALSE(HasFatalFailure());
    // An odd price, so that the halving in the sale has a remainder to drop.
    DefineClass::GACHA_DIA = 321;
    const eng::DateTime now = TimeManager::GameNow();
    user().updateSeverPoint(MoneyType::DiaDwTk, 1);
    user().GoBellGachaTime(now.AddDays(-1));
    user().SaleGoBellDrawItem(1);
    UI_Gacha* s = Enter();
    ASSERT_NE(s, nullptr);
    // A ticket and the free draw due: both counted.
    EXPECT_EQ(LabelText(Button(2) + "/TimeText"), "Free 2");
    EXPECT_EQ(LabelText(Button(2) + "/PriceText"), "Free");
    user().updateSeverPoint(MoneyType::DiaDwTk, 0);
    // 2 days, 3 hours, 4 minutes and 5 seconds: 51:04 when the days are turned into hours (2 * 24
    // + 3) and 03:04 when they are left out. The 5 spare seconds keep the minute from changing
    // while the test runs.
    user().GoBellGachaTime(now.AddSeconds(2 * 86400 + 3 * 3600 + 4 * 60 + 5));
    Step(2);
    // The sale halves 321 to 160; diamonds count down their whole hours.
    EXPECT_EQ(LabelText(Button(2) + "/PriceText"), "160");
    // The first 13 characters are "Free in " and hh:mm; what follows is cut off because it changes
    // with the clock.
    EXPECT_EQ(LabelText(Button(2) + "/TimeText").substr(0, 13), "Free in 51:04");
    // 3 tickets are short of the 5 a free gold draw takes, so the label still counts down and the
    // price stays.
    user().updateSeverPoint(MoneyType::DwTk, 3);
    user().GoldGachaTime(now.AddSeconds(2 * 86400 + 3 * 3600 + 4 * 60 + 5));
    Step(2);
    // Gold shows the hours part only.
    EXPECT_EQ(LabelText(Button(0) + "/TimeText").substr(0, 13), "Free in 03:04");
    EXPECT_EQ(LabelText(Button(0) + "/PriceText"), "10000");
    user().updateSeverPoint(MoneyType::DwTk, 5);
    Step(2);
    EXPECT_EQ(LabelText(Button(0) + "/TimeText"), "Free 5/5");
    EXPECT_EQ(LabelText(Button(0) + "/PriceText"), "Free");
}

// ---- the presentation ----

TEST_F(Gacha, TenCardsFromGaugeSevenBringTheBonusAfterTheThirdAndAPopupPerHero) {
    LogInForGacha();
    ASSERT_FALSE(HasFatalFailure());
    std::vector<std::string> trace;
    // The hook is static and writes into this local vector; TearDown() unhooks it.
    UI_Gacha::onTrace = [&trace](std::string_view line) { trace.emplace_back(line); };
    UI_Gacha* s = Enter();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(LabelText("GaugeBar/GaugeText"), "7 / 10");
    ASSERT_TRUE(Press(3));
    // Ten diamond draws without the tickets ask first, so the request goes out after the Yes
    // below.
    ASSERT_TRUE(RunUntil([] { return PopupKind() == "NormalPop"; }));
    EXPECT_NE(PopupText().find("2880"), std::string::npos);
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_TRUE(RunUntil([s] { return s->UpdateAnimation; }));
    EXPECT_EQ(Members("DrawItem", "FreeFlg"), (std::vector<std::string>{"false"}));
    // Totals come from the reply only.
    EXPECT_EQ(user().playerPoint(MoneyType::GoBell), 2120);
    // The bonus is held apart from the list: ten cards drawn and one more beside them.
    ASSERT_EQ(s->m_GachaList.size(), 10u);
    ASSERT_TRUE(s->m_GachaBonusUnit.has_value());

    // When each card starts to grow, in frames.
    std::vector<int> grows(11, -1);
    std::vector<JsonValue> heroes;
    int activeAtFirstPopup = -1;
    // f counts the loop's own steps and leaves out the 30 extra frames run at the first popup. The
    // frame limit ends the loop if the presentation hangs, and the End check after it then fails.
    for (int f = 0; f < 4000 && s->m_UIAniState != UIBase::UIAniState::End; ++f) {
        Step(1);
        for (size_t i = 0; i < 11; ++i) {
            // Index 10 stands for the bonus card, which has its own object outside the list. A
            // card counts as growing in the first frame in which it is active and its scale is
            // above zero.
            eng::Object* o = i < 10 ? s->m_GachaObjList[i].get() : s->m_GachaBonusUnitObj.get();
            if (grows[i] < 0 && o->activeSelf() && o->transform().localScale().x > 0.f) grows[i] = f;
        }
        if (auto* p = TopPopup<GetUnitPopUp>()) {
            if (heroes.empty()) {
                // The launch waits while the popup is open.
                int active = 0;
                // Counts the cards already launched, then runs 30 frames with the popup open; the
                // same count afterwards shows that no card was launched meanwhile.
                for (const eng::Ref<eng::Object>& o : s->m_GachaObjList) active += o->activeSelf();
                Step(30);
                int still = 0;
                for (const eng::Ref<eng::Object>& o : s->m_GachaObjList) still += o->activeSelf();
                EXPECT_EQ(active, still);
                activeAtFirstPopup = active;
            }
            heroes.push_back(*std::any_cast<JsonValue>(&p->PopupData_()->popupObj()));
            p->OutEvent();
        }
    }
    ASSERT_EQ(s->m_UIAniState, UIBase::UIAniState::End);
    // The bonus (hero 5) first, from the gauge, then hero 2, the sixth card.
    EXPECT_EQ(heroes, (std::vector<JsonValue>{JsonValue::parse("[5, 4, 0]"), JsonValue::parse("[2, 3, 0]")}));
    // The gauge started at 7, so the third card fills it to 10 and the bonus popup opens with
    // three cards out and seven still to come.
    EXPECT_EQ(activeAtFirstPopup, 3);
    EXPECT_NE(std::find(trace.begin(), trace.end(), "gacha: bonus card after 3 cards"), trace.end());
    // One second of delay between the third card and the bonus card.
    ASSERT_GE(grows[2], 0);
    ASSERT_GE(grows[10], 0);
    // Frames times the frame length give seconds. The tolerance of two and a half frames covers
    // the start and the end each being seen a frame late.
    EXPECT_NEAR((grows[10] - grows[2]) * kDt, 1.f, 2.5f * kDt);
    // The local count restarted: the seven cards after the bonus.
    EXPECT_EQ(s->m_nMileage, 7);
    // Two rows of five.
    for (int i = 0; i < 10; ++i) {
        // Columns are 120 apart around the middle and the second row lies 150 lower: card 7 is in
        // column 7 % 5 = 2, at x = -240 + 240 = 0 and y = -150.
        const eng::Vector3 at = s->m_GachaObjList[size_t(i)]->transform().localPosition();
        EXPECT_EQ(at.x, -240.f + 120.f * float(i % 5)) << i;
        EXPECT_EQ(at.y, i < 5 ? 0.f : -150.f) << i;
        EXPECT_EQ(at.z, -1000.f) << i;
    }
    EXPECT_EQ(s->m_GachaBonusUnitObj->transform().localPosition(), (eng::Vector3{-390.f, -85.f, -1000.f}));
    // Both heroes are above two stars; the ticker is refreshed once for the draw.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "gacha: ticker refreshed"), 1);
    // The ticker posts on the HTTP worker: the server holds it once that post has come in.
    ASSERT_TRUE(RunUntil([this] { return !server->requests("DrawItemNotice").empty(); }));
    EXPECT_EQ(server->requests("DrawItemNotice").size(), 1u);
    // The result: OK and the re-draw at 2,880 with its sale mark.
    EXPECT_TRUE(Visible("m_Mask/m_OkBtn"));
    EXPECT_TRUE(Visible("m_Mask/m_ReGachaBtn"));
    EXPECT_EQ(LabelText("m_Mask/m_ReGachaBtn/PriceText"), "2880");
    EXPECT_TRUE(Visible("m_Mask/m_ReGachaBtn/m_ReGachaSaleMark"));
    // The bonus hero is noted as new exactly once.
    EXPECT_EQ(std::count(GameData::GetGatchaNewUnit.begin(), GameData::GetGatchaNewUnit.end(), 5), 1);
}

TEST_F(Gacha, AGoldHeroIsAnnouncedSitsInTheMiddleAndLeavesTheGaugeText) {
    LogInForGacha();
    ASSERT_FALSE(HasFatalFailure());
    UI_Gacha* s = Enter();
    ASSERT_NE(s, nullptr);
    // The draw is announced on the socket once it has logged in.
    ASSERT_TRUE(RunUntil([this] { return !server->socket().loggedIn().empty(); }));
    ASSERT_TRUE(Press(0));
    ASSERT_TRUE(RunUntil([s] { return s->m_UIAniState == UIBase::UIAniState::Run; }));
    // Other players' chat shows the draw: kind 27, the hero, its stars.
    using Told = std::vector<std::array<int32_t, 3>>;
    // The frame travels over a real socket to the server, so it is awaited for up to 300 frames
    // instead of being read at once.
    EXPECT_TRUE(RunUntil([this] { return Announced() == Told{{27, 3, 4}}; }, 300));
    EXPECT_EQ(PlayOut(s), (std::vector<JsonValue>{JsonValue::parse("[3, 4, 0]")}));
    ASSERT_EQ(s->m_GachaObjList.size(), 1u);
    EXPECT_EQ(s->m_GachaObjList[0]->transform().localPosition(), (eng::Vector3{0.f, 0.f, -1000.f}));
    // The text still shows the value from before the draw; a gold draw does not count towards the
    // gauge.
    EXPECT_EQ(LabelText("GaugeBar/GaugeText"), "7 / 10");
    // The mission done by the draw waits for OK.
    EXPECT_NE(PopupKind(), "MissionComPopup");
    ASSERT_TRUE(TapPart("m_Mask/m_OkBtn"));
    EXPECT_TRUE(RunUntil([] { return PopupKind() == "MissionComPopup"; }, 60));
}

TEST_F(Gacha, ANewTimedWindowAsksOnceAndAnExtendedOneNot) {
    LogInForGacha();
    ASSERT_FALSE(HasFatalFailure());
    UI_Gacha* s = Enter();
    ASSERT_NE(s, nullptr);
    const eng::DateTime now = TimeManager::GameNow();
    // Builds the extra reply member with the comma in front that Reply() needs; the time is
    // written to the whole second.
    const auto window = [](eng::DateTime end) { return R"(, "MonEv4GageTm": ")" + end.ToString("yyyy-MM-dd HH:mm:ss") + "\""; };
    server->setReply("DrawItem", Reply(kOneStone, window(now.AddSeconds(600))));
    ASSERT_TRUE(Press(0));
    ASSERT_TRUE(RunUntil([s] { return s->m_UIAniState == UIBase::UIAniState::End; }));
    // The question is there once the cards are done, without a hero popup in between.
    ASSERT_EQ(PopupKind(), "NormalPop");
    EXPECT_EQ(PopupText(), TextData::PopUpText.get(53));
    EXPECT_TRUE(Visible("m_MonEv4Obj"));
    // No leaves the result standing, so the re-draw button below can still be tapped.
    ASSERT_TRUE(Click("btn_No"));
    Step(3);
    EXPECT_TRUE(Visible("m_Mask"));
    // The window from the first draw is still running with 600 seconds; the new end at 1200
    // extends it, which must not ask again.
    server->setReply("DrawItem", Reply(kOneStone, window(now.AddSeconds(1200))));
    ASSERT_TRUE(TapPart("m_Mask/m_ReGachaBtn"));
    // The state is still End from the first draw. Without waiting for Run first, the wait for End
    // would pass at once, before the second draw has played.
    ASSERT_TRUE(RunUntil([s] { return s->m_UIAniState == UIBase::UIAniState::Run; }));
    ASSERT_TRUE(RunUntil([s] { return s->m_UIAniState == UIBase::UIAniState::End; }));
    Step(5);
    EXPECT_EQ(Popups(), 0) << PopupKind();
}

TEST_F(Gacha, APremiumResultShowsOneStoneCardWithoutARedraw) {
    LogInForGacha();
    ASSERT_FALSE(HasFatalFailure());
    UI_Gacha* s = Enter();
    ASSERT_NE(s, nullptr);
    // Kept to show that the bar stays where it was although the gauge text moves from 7 to 8.
    const float bar = s->m_GaugeBar->value();
    // The result is handed straight to the screen, so no DrawItem request belongs to it. The
    // second argument, 20, comes back as the amount on the card.
    s->set_PrmDrwaItemResult(3, 20);
    EXPECT_TRUE(PlayOut(s).empty());
    ASSERT_EQ(s->m_GachaList.size(), 1u);
    EXPECT_EQ(s->m_GachaList[0].kind, MoneyType::SoStn);
    EXPECT_EQ(s->m_GachaList[0].icon->have(), 20);
    EXPECT_TRUE(Visible("m_Mask/m_OkBtn"));
    EXPECT_FALSE(Visible("m_Mask/m_ReGachaBtn"));
    EXPECT_EQ(LabelText("GaugeBar/GaugeText"), "8 / 10");
    EXPECT_EQ(s->m_GaugeBar->value(), bar);
    EXPECT_TRUE(server->requests("DrawItem").empty());
}

TEST_F(Gacha, TheBackKeyDoesNothingDuringTheLaunchAndActsAsOkAfter) {
    LogInForGacha();
    ASSERT_FALSE(HasFatalFailure());
    server->setReply("DrawItem", Reply(kOneStone));
    UI_Gacha* s = Enter();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(Press(0));
    // Run means that the cards are flying; the key has to come in this state to test that it is
    // ignored.
    ASSERT_TRUE(RunUntil([s] { return s->m_UIAniState == UIBase::UIAniState::Run; }));
    eng::Input::instance().PressBack();
    Step(5);
    EXPECT_EQ(Screen(), s);
    EXPECT_TRUE(Visible("m_Mask"));
    ASSERT_TRUE(RunUntil([s] { return s->m_UIAniState == UIBase::UIAniState::End; }));
    eng::Input::instance().PressBack();
    Step(5);
    // The second press closes the result and not the screen: the gacha stays current, its buttons
    // return and the cards are gone.
    EXPECT_EQ(Screen(), s);
    EXPECT_FALSE(Visible("m_Mask"));
    EXPECT_TRUE(Visible("m_HideObj"));
    EXPECT_TRUE(s->m_GachaList.empty());
}

TEST_F(Gacha, AFailedRedrawKeepsTheMaskOkAndRedraw) {
    LogInForGacha();
    ASSERT_FALSE(HasFatalFailure());
    server->setReply("DrawItem", Reply(kOneStone));
    UI_Gacha* s = Enter();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(Press(0));
    ASSERT_TRUE(RunUntil([s] { return s->m_UIAniState == UIBase::UIAniState::Run; }));
    PlayOut(s);
    // Read after the first draw's totals are in, so a later difference could come from nothing but
    // the re-draw.
    const int64_t gold = user().playerPoint(MoneyType::Gold);
    // The fault hits the re-draw that follows; the third draw at the end of the test is answered
    // normally again.
    server->setFault({"DrawItem", testserver::FaultKind::ResultCode, 7, 1});
    ASSERT_TRUE(TapPart("m_Mask/m_ReGachaBtn"));
    ASSERT_TRUE(RunUntil([] { return Popups() == 1; }));
    EXPECT_EQ(server->requests("DrawItem").size(), 2u);
    // Closes the error popups one after another until none is left, as an open one would lie over
    // the re-draw button.
    while (PopupControl* p = PopUpManager::instance().getLastPopUp()) {
        p->TouchOkButton();
        Step(3);
    }
    // The cards of the first draw are cleared by the re-draw even though it failed, while the mask
    // and both its buttons stay for another try.
    EXPECT_TRUE(s->m_GachaList.empty());
    EXPECT_TRUE(Visible("m_Mask"));
    EXPECT_TRUE(Visible("m_Mask/m_OkBtn"));
    EXPECT_TRUE(Visible("m_Mask/m_ReGachaBtn"));
    EXPECT_EQ(user().playerPoint(MoneyType::Gold), gold) << "the client never deducts";
    ASSERT_TRUE(TapPart("m_Mask/m_ReGachaBtn"));
    ASSERT_TRUE(RunUntil([s] { return s->m_UIAniState == UIBase::UIAniState::Run; }));
    EXPECT_EQ(server->requests("DrawItem").size(), 3u);
}

TEST_F(Gacha, ASecondPressWhileADrawIsOutSendsNothing) {
    LogInForGacha();
    ASSERT_FALSE(HasFatalFailure());
    server->setReply("DrawItem", Reply(kOneStone));
    UI_Gacha* s = Enter();
    ASSERT_NE(s, nullptr);
    // Holding the reply back keeps the draw pending for as long as the test needs, instead of
    // hoping to press before a fast answer.
    server->setFault({"DrawItem", testserver::FaultKind::Hold, 0, 1});
    ASSERT_TRUE(Press(0));
    ASSERT_TRUE(NetManager::instance().IsPending(NetRequest::DrawItem));
    // The input is off while the draw is out; presses that still come (a tutorial's click) send
    // nothing.
    s->Gacha(UI_Gacha::DiaGacha_1);
    s->Gacha(UI_Gacha::GoldGacha_1);
    Step(3);
    EXPECT_TRUE(NetManager::instance().IsPending(NetRequest::DrawItem)) << "the presses came while the draw was out";
    // Lets the held reply go, so the first draw plays as usual.
    server->clearFaults("DrawItem");
    ASSERT_TRUE(RunUntil([s] { return s->m_UIAniState == UIBase::UIAniState::Run; }));
    EXPECT_EQ(server->requests("DrawItem").size(), 1u);
    // Nor does the re-draw while the cards fly.
    s->ReGacha();
    Step(5);
    EXPECT_EQ(server->requests("DrawItem").size(), 1u);
}

// ---- the product information ----

TEST_F(Gacha, TheProductInformationListsNineRowsAndCloses) {
    LogInForGacha();
    ASSERT_FALSE(HasFatalFailure());
    UI_Gacha* s = Enter();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(Tap(TopPart("m_HideObj/ProductInfoBtn")));
    Step(3);
    // The information panel is a child of the gacha screen and not a screen of its own, so it is
    // looked up below the gacha's object, here and after closing.
    auto* info = s->object()->GetComponentInChildren<UI_GachaProductInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->TxtTitle->text(), "Draw rates");
    int chances = 0;
    std::vector<std::string> counts;
    for (int i = 0; i < 9; ++i) {
        GachaProductInfoItem* row = info->m_Items[size_t(i)].get();
        ASSERT_NE(row, nullptr) << i;
        // The first row is at 108 and each further one 122 lower, so the ninth is at 108 - 976 =
        // -868.
        EXPECT_EQ(row->transform().localPosition().y, 108.f - 122.f * float(i)) << i;
        // Even rows have the background and odd ones do not, which stripes the list.
        EXPECT_EQ(ui::Shown(row->m_ImgBackground), i % 2 == 0) << i;
        // The first two rows show a plain sprite and the other seven an icon object; no row has
        // both.
        EXPECT_EQ(ui::Shown(row->m_ImgItemIcon), i < 2) << i;
        EXPECT_EQ(row->m_Icon != nullptr, i >= 2) << i;
        // std::stoi stops at the first character that is not a digit, so a sign behind the number
        // does no harm.
        chances += std::stoi(row->m_TxtPer->text());
        counts.push_back(row->m_TxtCount->text());
    }
    EXPECT_EQ(chances, 100);
    EXPECT_EQ(counts, (std::vector<std::string>{"10~500", "5~8", "1", "5~10", "3~5", "2~3", "5", "20~100", "3"}));
    EXPECT_EQ(info->m_Items[1]->m_TxtEtc->text(), "Any hero");
    EXPECT_EQ(info->m_Items[0]->m_TxtEtc->text(), "-");
    ASSERT_TRUE(Tap(info->BtnExit->object()));
    Step(3);
    EXPECT_EQ(s->object()->GetComponentInChildren<UI_GachaProductInfo>(), nullptr);
}

// ---- the new-hero popup ----

TEST_F(Gacha, TheHeroPopupShowsNameAndStarsAndTheBoardClosesItOnceItsReplyIsIn) {
    // An ordinary login is enough, because the popup is opened directly and no draw takes place.
    LogIn();
    ASSERT_FALSE(HasFatalFailure());
    int answered = 0;
    // Opens the popup with one result entry and counts its answers, so `answered` tells how many
    // popups have closed. It is captured by reference and must outlive every popup opened here.
    const auto open = [&answered](JsonValue entry) {
        PopupData data(PopupType::None, "", "", [&answered](PopResult, const PopupParam&) { ++answered; });
        data.set_Object(std::move(entry));
        PopUpManager::instance().addPopDialog(PopUpUI::GetUnitPopUp, std::move(data));
    };
    // The entry is hero, stars and count: hero 3 with 4 stars and a count of 0, which shows no
    // guide line.
    open(JsonValue::parse("[3, 4, 0]"));
    Step(5);
    auto* p = TopPopup<GetUnitPopUp>();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(PopupShows("m_GuideText"));
    EXPECT_TRUE(PopupShows("m_boardBtn"));
    EXPECT_FALSE(PopupLabel("m_unitName").empty());
    ASSERT_NE(p->m_pUnitStarEff, nullptr);
    int stars = 0;
    // An empty star slot is skipped before its state is read; the sum is the number of lit stars.
    for (const eng::Ref<eng::Object>& star : p->m_pUnitStarEff->Star) stars += star && star->activeSelf();
    EXPECT_EQ(stars, 4);
    // With the board's reply held back, the popup can be seen to stay open after the tap.
    server->setFault({"BrdLst", testserver::FaultKind::Hold, 0, 1});
    ASSERT_TRUE(Tap(PopupPart("m_boardBtn")));
    EXPECT_EQ(answered, 0) << "open until the board is in";
    server->clearFaults("BrdLst");
    ASSERT_TRUE(RunUntil([&answered] { return answered == 1; }));
    EXPECT_EQ(server->requests("BrdLst").size(), 1u);
    ASSERT_TRUE(RunUntil([] { return UI().NowUiBase() && UI().NowUiBase()->uiInfoType() == UI_InfoType::UnitBoard; }));

    // A count shows the guide line; a short list fills nothing.
    open(JsonValue::parse("[1, 3, 20]"));
    Step(5);
    EXPECT_TRUE(PopupShows("m_GuideText"));
    EXPECT_EQ(PopupLabel("m_GuideText"), "Owned at 3 stars: 20 soul stones");
    ASSERT_TRUE(Tap(PopupPart("m_Mask")));
    EXPECT_EQ(answered, 2);
    // With two values in place of three the entry is not read at all: the table id stays 0 and the
    // board button is hidden.
    open(JsonValue::parse("[1, 3]"));
    Step(5);
    ASSERT_NE(TopPopup<GetUnitPopUp>(), nullptr);
    EXPECT_EQ(TopPopup<GetUnitPopUp>()->m_nTableID, 0);
    EXPECT_FALSE(PopupShows("m_boardBtn"));
    // It still closes.
    ASSERT_TRUE(Tap(PopupPart("m_Mask")));
    EXPECT_EQ(answered, 3);
}

TEST_F(Gacha, InATutorialTheHeroPopupHidesTheBoardAndStepsTheTutorialOnClose) {
    LogIn();
    ASSERT_FALSE(HasFatalFailure());
    StartFixtureTutorial();
    ASSERT_TRUE(TutoManager::instance().IsPlay());
    // Remembered to show that closing the popup moves the tutorial on; which step comes next is
    // left to the fixture's tutorial.
    const int step = TutoManager::instance().TutoNowIndex;
    PopupData data(PopupType::None, "", "");
    data.set_Object(JsonValue::parse("[3, 4, 0]"));
    PopUpManager::instance().addPopDialog(PopUpUI::GetUnitPopUp, std::move(data));
    Step(5);
    ASSERT_NE(TopPopup<GetUnitPopUp>(), nullptr);
    EXPECT_FALSE(PopupShows("m_boardBtn"));
    // Closed by its own close call, the same one PlayOut() uses.
    TopPopup<GetUnitPopUp>()->OutEvent();
    Step(2);
    EXPECT_NE(TutoManager::instance().TutoNowIndex, step);
}

}  // namespace
