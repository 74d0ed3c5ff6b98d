// The HUD's tap panel over the tap gauge: the counts from the points held, the bar and text
// following them a point a frame up and at once down, the special button's grey look and press,
// and its tutorial target.
#include "HudFixture.h"

#include "battle/flow/hud/TapInfoUI.h"
#include "modes/tap/TapManager.h"
#include "player/records/GameData.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "test_support/TutoFixture.h"
#include "toolkit/ProgressBar.h"

namespace {

using K = UI_InfoType;
using S = BattleState;

class TapPanel : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        TapManager& tap = Tap();
        tap.m_nMaxTapGauge = 100;
        tap.m_nTapAtkGauge = 10;
        tap.m_nTapHealGauge = 20;
        tap.m_nTapSpGauge = 40;
        GameData::battleTapSkillIDX = 2;
    }
    static TapManager& Tap() { return TapManager::instance(); }
    TapInfoUI* Panel() {
        eng::Object* o = Widget("TapInfoUI");
        return o ? o->GetComponent<TapInfoUI>() : nullptr;
    }
    // The panel shows the points held after enough frames to count up to them.
    void Settle() { Frames(Tap().maxTapGauge() + 2); }
    bool IconGrey() {
        auto* s = Widget("TapInfoUI/m_UseSpSkillBtn/m_spSkilIcon")->GetComponent<tk::Sprite>();
        return s->color().r == eng::Color::gray().r;
    }
    bool FillShown() { return Shown("TapInfoUI/m_tapGauge/Fill"); }
};

}  // namespace

TEST_F(TapPanel, EveryBattleHudCarriesThePanelWithTheChosenSpecialIcon) {
    for (K kind : {K::InGameUI, K::InGameBossUI, K::InGamePvpUI, K::InGameRankBattle15UI, K::InGameGuildUI,
                   K::InGameRaidUI, K::InGameRealRaidUI, K::InGameServerWorldBossUI, K::InGameColosseumUI,
                   K::InGameChallengeTowerUI, K::InGameThreeBattleUI}) {
        SCOPED_TRACE(int(kind));
        UIManager::instance().release_AllUI();
        Frames(1);
        ASSERT_NE(Open(kind), nullptr);
        Frames(1);
        ASSERT_NE(Panel(), nullptr);
        EXPECT_EQ(SpriteName("TapInfoUI/m_UseSpSkillBtn/m_spSkilIcon"), "TapSkill1");
    }
}

TEST_F(TapPanel, CountsFollowThePointsHeldAndTheBarTheShownValue) {
    Tap().m_nGameTapGauge = 35;
    ASSERT_NE(Open(K::InGameUI), nullptr);
    Frames(1);
    TapInfoUI* panel = Panel();
    ASSERT_NE(panel, nullptr);
    // The counts read the points held at once, while the text still counts up to them.
    EXPECT_EQ(Text("TapInfoUI/m_tapAtkCnt"), "3");
    EXPECT_EQ(Text("TapInfoUI/m_tapHealCnt"), "1");
    Settle();
    EXPECT_EQ(Text("TapInfoUI/m_tapGaugeText"), "35/100");
    EXPECT_FLOAT_EQ(Widget("TapInfoUI/m_tapGauge")->GetComponent<tk::ProgressBar>()->value(), 0.35f);

    // Thirty more: shown over thirty frames.
    Tap().m_nGameTapGauge = 65;
    Frames(29);
    EXPECT_EQ(panel->shownGauge(), 64);
    EXPECT_EQ(Text("TapInfoUI/m_tapGaugeText"), "64/100");
    Frames(1);
    EXPECT_EQ(Text("TapInfoUI/m_tapGaugeText"), "65/100");
    // Fifty spent: shown in one frame.
    Tap().m_nGameTapGauge = 15;
    Frames(1);
    EXPECT_EQ(Text("TapInfoUI/m_tapGaugeText"), "15/100");
    EXPECT_EQ(Text("TapInfoUI/m_tapAtkCnt"), "1");
    EXPECT_EQ(Text("TapInfoUI/m_tapHealCnt"), "0");

    // Quiet frames redraw nothing.
    const int32_t redraws = panel->redraws();
    Frames(10);
    EXPECT_EQ(panel->redraws(), redraws);

    // Empty: the bar's fill is hidden.
    EXPECT_TRUE(FillShown());
    Tap().m_nGameTapGauge = 0;
    Frames(1);
    EXPECT_FALSE(FillShown());
    EXPECT_EQ(Text("TapInfoUI/m_tapGaugeText"), "0/100");
}

TEST_F(TapPanel, TheSpecialButtonActsOnlyWithItsCostInAFightOrOnItsTutorialStep) {
    ASSERT_NE(Open(K::InGameUI, S::Battle), nullptr);
    Frames(1);
    struct Case {
        const char* name;
        S state;
        bool tutorialStep;
        int32_t held;
        bool grey;
        int32_t after;
    };
    const Case cases[] = {
        {"fighting, the cost held", S::Battle, false, 50, false, 10},
        {"fighting, one point short", S::Battle, false, 39, true, 39},
        {"not fighting", S::InitBattle, false, 50, false, 50},
        {"not fighting, the tutorial's step on the button", S::InitBattle, true, 50, false, 10},
        {"the tutorial's step, the points short", S::InitBattle, true, 30, true, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetFixtureTutorial(c.tutorialStep);
        if (TutoData* step = TutoManager::instance().TutoNowData()) {
            step->kind = TutoKind::TOUCH_BTN;
            step->TouchIndex = TapInfoUI::kTutoSpSkillBtn;
        }
        BM().battleState = c.state;
        Tap().m_nGameTapGauge = c.held;
        Frames(1);
        EXPECT_EQ(IconGrey(), c.grey);
        ASSERT_TRUE(Press("TapInfoUI/m_UseSpSkillBtn"));
        EXPECT_EQ(Tap().nowTapGauge(), c.after);
        SetFixtureTutorial(false);
    }
}

TEST_F(TapPanel, TheSpecialButtonIsTheTutorialsTargetFour) {
    ASSERT_NE(Open(K::InGameUI), nullptr);
    Frames(1);
    const auto& targets = TutoManager::instance().TutoObject;
    const auto target = targets.find(TapInfoUI::kTutoSpSkillBtn);
    ASSERT_NE(target, targets.end());
    EXPECT_EQ(target->second.Obj.get(), Widget("TapInfoUI/m_UseSpSkillBtn"));
}
