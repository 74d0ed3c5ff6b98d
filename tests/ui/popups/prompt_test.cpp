// The shared prompts: currency shortages, the level gate of menus and the skill-point reply.
#include "app/shell/ShellHarness.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/DisableSystemUI.h"
#include "data/tables/TableDataManager.h"
#include "net/NetManager.h"
#include "test_support/FixtureWorld.h"
#include "data/MoneyType.h"
#include "test_support/NetRecorder.h"
#include "test_support/TutoFixture.h"

namespace {

// Each test starts in the lobby with the text rows it needs set by hand, so the expected strings
// can be worked out from the templates here. Row 38 takes the currency name first and the amount
// second, while row 3 takes them the other way round.
class Prompts : public ShellHarness {
protected:
    void SetUp() override {
        ShellHarness::SetUp();
        BootToLobby();
        TextData::PopUpText.set(3, "need {0} {1}");
        TextData::PopUpText.set(38, "buy {0}? short by {1}");
        TextData::PopUpText.set(22, "not enough");
        TextData::PopUpText.set(39, "store closed");
        TextData::PopUpText.set(4, "level {0}");
        TextData::KeepOutText.set(2, "Arena");
        TextData::UserPointText.set(int(MoneyType::Gold), "Gold");
        TextData::UserPointText.set(int(MoneyType::Cash), "Gems");
    }
    static PopUpManager& Pop() { return PopUpManager::instance(); }
    // Reads the top popup whichever of the two label names its layout uses; mainText wins if both
    // exist. No popup or no such label gives an empty string. The object found must carry a
    // TextMesh.
    static std::string TopText() {
        PopupControl* p = Pop().getLastPopUp();
        if (!p) return {};
        for (const char* label : {"mainText", "infoText"})
            if (eng::Object* o = p->object()->Find(label)) return o->GetComponent<tk::TextMesh>()->text();
        return {};
    }
    NetRecorder m_net;  // the web client, answered by hand
};

TEST_F(Prompts, GoldShortageAsksAndYesOpensTheGoldCharge) {
    EXPECT_TRUE(Pop().addPointBuyPopDialog(MoneyType::Gold, 1200));
    EXPECT_EQ(TopText(), "buy Gold? short by 1,200");
    // The account has not had its free gold purchase: the gold tutorial is asked for.
    const auto& asked = TutoManager::instance().startChecks();
    // Counted rather than compared as a whole list, so other start checks may be present.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "TutoStoryStartCheck:GOLD_BUY"), 1);
    ASSERT_TRUE(Click("btn_Yes"));
    // One popup, not two: Yes removes the question and the charge popup takes its place.
    ASSERT_EQ(Pop().get_PopNum(), 1);
    EXPECT_EQ(Pop().getLastPopUp()->popupID(), PopUpUI::ChargeGoldPopUp);
}

TEST_F(Prompts, DuringATutorialOnlyAMessageShows) {
    // Set before the call, because the tutorial state decides which popup the same shortage
    // raises.
    SetFixtureTutorial(true);
    EXPECT_TRUE(Pop().addPointBuyPopDialog(MoneyType::Gold, 1200));
    ASSERT_EQ(Pop().get_PopNum(), 1);
    EXPECT_EQ(Pop().getLastPopUp()->popupID(), PopUpUI::TimePop);
    EXPECT_EQ(TopText(), "need 1,200 Gold");
}

TEST_F(Prompts, CurrenciesWithoutAPromptShowNothing) {
    // The return value tells whether something was shown: Mon gives false and an empty stack,
    // RedCo gives true with a plain message.
    EXPECT_FALSE(Pop().addPointBuyPopDialog(MoneyType::Mon, 5));
    EXPECT_EQ(Pop().get_PopNum(), 0);
    EXPECT_TRUE(Pop().addPointBuyPopDialog(MoneyType::RedCo, 5));
    EXPECT_EQ(TopText(), "not enough");
}

TEST_F(Prompts, CashPromptWithPurchasesOffSaysSoInsteadOfTheShop) {
    GameData::InAppOn = false;
    Pop().addPointBuyPopDialog(MoneyType::Cash, 10);
    ASSERT_TRUE(Click("btn_Yes"));
    EXPECT_EQ(TopText(), "store closed");
    EXPECT_EQ(Stack(), std::vector<UI_InfoType>{UI_InfoType::Lobby_Menu});
    // Clears the "store closed" message so that the second half starts without popups.
    Pop().releaseAllPopUp();

    GameData::InAppOn = true;
    Pop().addPointBuyPopDialog(MoneyType::Cash, 10);
    ASSERT_TRUE(Click("btn_Yes"));
    // The lobby stays on the stack beneath the shop but is no longer shown.
    EXPECT_EQ(Stack(), (std::vector<UI_InfoType>{UI_InfoType::Lobby_Menu, UI_InfoType::CashShopUI}));
    EXPECT_EQ(Shown(), std::vector<UI_InfoType>{UI_InfoType::CashShopUI});
}

TEST_F(Prompts, MenuLevelGate) {
    UserMain::instance().m_UserLevel = 20;
    // The gate is inclusive: level 20 passes a requirement of 20 and fails one of 21.
    EXPECT_TRUE(Pop().checkMenuEnter(20, 2));
    EXPECT_EQ(Pop().get_PopNum(), 0);
    EXPECT_FALSE(Pop().checkMenuEnter(21, 2));
    ASSERT_EQ(Pop().get_PopNum(), 1);
    EXPECT_NE(TopText().find("level 21"), std::string::npos);
    EXPECT_NE(TopText().find("Arena"), std::string::npos);
}

TEST_F(Prompts, SkillPointReplyAppliesTheNewTotals) {
    UserMain::instance().updateSeverPoint(MoneyType::SkPo, 3);
    // SkPo is added to the points held, 3 + 10 = 13, while GoBell and the purchase count end at
    // the very numbers in the reply.
    Pop().BuySkPoReceive(JsonValue::parse(R"({"ItTp": 2, "ItNum": 450, "SkPo": 10, "BuySkPCnt": 4})"));
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), 450);
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::SkPo), 13);
    EXPECT_EQ(UserMain::instance().BuySkPoCnt(), 4);
}

TEST_F(Prompts, RegainingFocusHidesTheNavigationBar) {
    // The counter is static, so the test compares the difference. Two focus changes add one
    // request.
    const int before = DisableSystemUI::s_requests;
    eng::Engine::instance().SendApplicationFocus(true);
    eng::Engine::instance().SendApplicationFocus(false);
    EXPECT_EQ(DisableSystemUI::s_requests, before + 1);
}

}  // namespace

TEST_F(Prompts, SkillPointYesSendsThePurchaseAndItsReplyAppliesTheTotals) {
    ASSERT_TRUE(FixtureWorld::LoadFresh().ok);
    UserMain::instance().updateSeverPoint(MoneyType::SkPo, 0);
    // Earlier requests may already be recorded, so the purchase is checked as one more than this
    // count.
    const size_t before = NetRecorder::Current().requests().size();
    Pop().SkPoBuyBtnEvent();
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_EQ(NetRecorder::Current().requests().size(), before + 1);
    EXPECT_EQ(NetRecorder::Current().requests().back().type, NetRequest::BuySkP);
    // The totals are checked after the reply is delivered by hand; the points start at 0, so 0 +
    // 10 = 10.
    ASSERT_TRUE(NetRecorder::Current().deliverNext(
        JsonValue::parse(R"({"ItTp": 2, "ItNum": 300, "SkPo": 10, "BuySkPCnt": 1, "ResultCode": 0})")));
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::SkPo), 10);
    EXPECT_EQ(UserMain::instance().BuySkPoCnt(), 1);
    TableDataManager::releaseTableData();
}
