// The tap skill screen (96) played by taps against the local server: the first visit's bit, the
// +1 and +10 buttons by the points held, the purchases and the reset the server takes or refuses.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "modes/tap/TapManager.h"
#include "modes/tap/screens/UI_TapMain.h"
#include "net/NetManager.h"
#include "ui/PopUpManager.h"
#include "player/account/UserMain.h"
#include "testserver_stages/StageScreenHarness.h"
#include "ui/UIManager.h"

namespace {

using K = UI_InfoType;

// Drives the screen through the base harness's server, login and tap helpers, then compares three
// views of the same state: the label texts, TapManager's levels and points, and the TapLst strings
// in the server's request log. Open has to run before Row, Buy or PlusOneY, since they dereference
// Screen() unchecked. A purchase test goes Buy, Settled, then the checks, so the reply has been
// handled by the time levels are read. Rows count from 0 while getSkillLv counts from 1, so Row(0)
// shows the level of getSkillLv(1).
class TapScreen : public StageScreenE2E {
protected:
    // Hides the base class's Tap inside this fixture, which is why presses are written
    // StageScreenE2E::Tap.
    static TapManager& Tap() { return TapManager::instance(); }
    static UI_TapMain* Screen() { return dynamic_cast<UI_TapMain*>(UI().NowUiBase()); }
    // As the lobby's tap button opens it.
    void Open() {
        UI().addUIMenu(K::TapMainUI);
        ASSERT_TRUE(RunUntil([] { return Screen() != nullptr; }));
        ASSERT_TRUE(Settled());
    }
    // Also true at once when neither request is pending, so it does not prove that a press sent
    // anything; the tests read Sent() for that.
    bool Settled() { return RunUntil([] { return !NetManager::instance().IsPending(NetRequest::TapRfnmnt) && !NetManager::instance().IsPending(NetRequest::SetTabUI); }, 2000); }
    static TapSkillListItem* Row(size_t k) { return Screen()->m_TapTypeItemList.at(k).get(); }
    static bool Shows(const eng::Ref<tk::TouchItem>& b) { return b.get() && b.get()->object()->activeInHierarchy(); }
    static float PlusOneY(size_t k) { return Row(k)->m_tapLvUpBtn.get()->object()->transform().localPosition().y; }
    // True means the press was made, not that a level was bought: with no points left it still
    // returns true and no request follows.
    bool Buy(size_t k, bool ten) {
        TapSkillListItem* row = Row(k);
        return StageScreenE2E::Tap((ten ? row->m_tapLvUp10Btn : row->m_tapLvUpBtn).get()->object());
    }
    std::vector<std::string> Sent() const {
        std::vector<std::string> out;
        for (const JsonValue& p : Payloads("TapRfnmnt")) out.push_back(p.value("TapLst", std::string("<none>")));
        return out;
    }
    // This record has user level 30 and skill levels 12, 5 and 3, so 20 points are spent and 10
    // remain.
    void LogInTap() { LogIn({.replies = {{"GetUserInfo", Variant("GetUserInfo_tap.json")}}, .edits = {}}); }
    std::string TapVariant(const std::string& file) const { return ReadFile(data / "server" / "tap" / "variants" / file); }
};

}  // namespace

TEST_F(TapScreen, TheFirstVisitTakesItsBitOnceAndTheScreenShowsTheLevels) {
    LogInTap();
    Open();
    const std::vector<JsonValue> bits = Payloads("SetTabUI");
    ASSERT_EQ(bits.size(), 1u);
    EXPECT_EQ(bits[0]["TutoBit"], 524288);
    // 655363 is 524288 plus 131075: the visit's bit stands beside other bits that must survive.
    EXPECT_EQ(UserMain::instance().m_TtlFlg, 655363);
    EXPECT_EQ(LabelText("m_haveSkPoint"), "10/30");
    EXPECT_EQ(Row(0)->m_tapLvInfoText.get()->text(), "12/30");
    EXPECT_EQ(Row(2)->m_tapLvInfoText.get()->text(), "3/30");
    EXPECT_EQ(Row(0)->m_useGaugeText.get()->text(), "Gauge : 20");  // twelve levels cost twice
    EXPECT_EQ(Screen()->m_SpSkillItemList.size(), 3u);

    // A later visit finds the bit set and sends nothing.
    Back();
    ASSERT_TRUE(RunUntil([] { return UI().stack().back() == K::Lobby_Menu; }));
    server->clearRequests();
    Open();
    EXPECT_TRUE(server->requests("SetTabUI").empty());
}

TEST_F(TapScreen, TheTenButtonShowsWithTenPointsAndBuyingTenMovesTheOneButtonDown) {
    LogInTap();
    Open();
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_TRUE(Shows(Row(k)->m_tapLvUp10Btn)) << k;
        EXPECT_FLOAT_EQ(PlusOneY(k), 25.f) << k;
    }
    ASSERT_TRUE(Buy(0, true));
    ASSERT_TRUE(Settled());
    // The request carries the resulting levels, not the increase: 12 + 10 gives 22, and the other
    // rows go along unchanged.
    EXPECT_EQ(Sent(), std::vector<std::string>{"22,5,3,0"});
    EXPECT_EQ(Tap().getSkillLv(1), 22);
    EXPECT_EQ(LabelText("m_haveSkPoint"), "0/30");
    EXPECT_EQ(Row(0)->m_tapLvInfoText.get()->text(), "22/30");
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_FALSE(Shows(Row(k)->m_tapLvUp10Btn)) << k;
        EXPECT_FLOAT_EQ(PlusOneY(k), 0.f) << k;
    }
    // No point left: +1 sends nothing.
    ASSERT_TRUE(Buy(1, false));
    Step(5);
    // The one entry is the earlier purchase of ten.
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(TapScreen, NinePointsHideTheTenButton) {
    std::string record = Variant("GetUserInfo_tap.json");
    const size_t at = record.find("\"UserLv\": 30");
    // Stops here if the fixture's text changes, since replacing at npos would throw.
    ASSERT_NE(at, std::string::npos);
    // Level 29 with the same 20 points spent leaves 9, one short of the ten button's threshold.
    record.replace(at, 12, "\"UserLv\": 29");
    LogIn({.replies = {{"GetUserInfo", record}}, .edits = {}});
    Open();
    EXPECT_EQ(LabelText("m_haveSkPoint"), "9/29");
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_FALSE(Shows(Row(k)->m_tapLvUp10Btn)) << k;
        EXPECT_FLOAT_EQ(PlusOneY(k), 0.f) << k;
    }
}

TEST_F(TapScreen, ARefusedPurchaseKeepsTheLevelsAndTwoQuickTapsSendOne) {
    LogInTap();
    Open();
    server->setReply("TapRfnmnt", TapVariant("TapRfnmnt_refused.json"));
    ASSERT_TRUE(Buy(0, false));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Sent(), std::vector<std::string>{"13,5,3,0"});
    // The list sent asked for 13, so the level 12 here shows that the request alone raises
    // nothing.
    EXPECT_EQ(Tap().getSkillLv(1), 12);
    EXPECT_EQ(LabelText("m_haveSkPoint"), "10/30");
    Step(5);
    PopUpManager::instance().releaseAllPopUp();
    Step(5);

    // Two presses before the answer: the second waits for nothing and sends nothing.
    server->clearReplies();
    // Empties the log so that Sent() below counts just the two presses.
    server->clearRequests();
    // Both calls run without a frame between them, so the first request is still pending when the
    // second press comes.
    Row(2)->TouchLvUpBtn(1);
    Row(2)->TouchLvUpBtn(1);
    ASSERT_TRUE(Settled());
    // The leading 12 also shows that the refused 13 was not kept locally.
    EXPECT_EQ(Sent(), std::vector<std::string>{"12,5,4,0"});
    EXPECT_EQ(Tap().getSkillLv(3), 4);
    EXPECT_EQ(Tap().haveTapPoint(), 9);
}

TEST_F(TapScreen, TheResetAsksOnlyWhenSomethingIsSpent) {
    LogIn();  // level 14, nothing spent
    Open();
    ASSERT_TRUE(StageScreenE2E::Tap(TopPart("m_resetBtn")));
    Step(5);
    // Frames have passed since the tap, so a popup would have had time to open.
    EXPECT_EQ(Popups(), 0);
    EXPECT_TRUE(Sent().empty());

    ASSERT_TRUE(Buy(2, true));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Sent(), std::vector<std::string>{"0,0,10,0"});
    ASSERT_TRUE(StageScreenE2E::Tap(TopPart("m_resetBtn")));
    ASSERT_TRUE(RunUntil([] { return Popups() == 1; }, 100));
    EXPECT_EQ(PopupText(), "Reset every tap skill to level 0?");
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_TRUE(Settled());
    // The reset travels as the same request with every level at zero; the 10 points return to the
    // 4 left, giving 14.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"0,0,10,0", "0,0,0,0"}));
    EXPECT_EQ(Tap().getSkillLv(3), 0);
    EXPECT_EQ(LabelText("m_haveSkPoint"), "14/14");
}
