// The boss HUD's bar on units made through the registry: which unit it binds (a boss among the
// monsters before an untouchable one, whose bar then sums the player's monsters), the shield that
// freezes the hit points while it is up, the battle's shield calls reaching only a registered bar,
// and the counter-attack boss bound again when its stage moves on.
#include "battle/units/UnitBuildFixture.h"

#include "battle/flow/BattleManager.h"
#include "battle/flow/hud/BossInfoPanels.h"
#include "engine/Object.h"
#include "toolkit/ProgressBar.h"
#include "ui/ScreenParts.h"

namespace {

class BossBar : public UnitBuildFixture {
protected:
    static constexpr int32_t kBoss = 9200, kOther = 9201;

    void SetUp() override {
        UnitBuildFixture::SetUp();
        AddRow(kBoss, MonGroupType::CTBoss);
        AddRow(kOther, MonGroupType::Normal);
        m_boss = MakeRecord(kBoss);
        m_other = MakeRecord(kOther);
        ASSERT_TRUE(LoadPool({m_boss, m_other}));
        BM().battleState = BattleState::Battle;
    }
    void TearDown() override {
        if (m_hud) eng::Object::DestroyImmediate(m_hud);
        BM().set_InGameBossInfoUI(nullptr);
        UnitBuildFixture::TearDown();
    }
    static BattleManager& BM() { return BattleManager::instance(); }

    ComponentController* Monster(UnitData* record, bool noTouch, int32_t hp, int32_t slot = 0) {
        ComponentController* u = UnitManager::instance().make_MonUnit(record, {}, {}, slot, noTouch, false);
        EXPECT_NE(u, nullptr);
        if (!u) return nullptr;
        u->dataComponent()->m_nMaxHp = hp;
        u->dataComponent()->m_nCurrentHp = hp;
        return u;
    }
    static void SetHp(ComponentController* u, int32_t hp) { u->dataComponent()->m_nCurrentHp = hp; }
    InGameBossInfoUI* Bar() {
        if (!m_hud) {
            m_hud = eng::Object::Create("Hud");
            AddBossInfoUI(m_hud);
        }
        return m_hud->GetComponentInChildren<InGameBossInfoUI>(true);
    }
    static float HpBar(InGameBossInfoUI* bar) { return bar->m_bossHpbar->value(); }

    UnitData* m_boss = nullptr;
    UnitData* m_other = nullptr;
    eng::Object* m_hud = nullptr;
};

TEST_F(BossBar, ItBindsTheBossAmongTheMonstersFirstAndAnUntouchableOneByThePlayersMonsters) {
    struct Case {
        const char* what;
        bool bossUntouchable;
        bool noTouch;      // bound as an untouchable boss
        float max;         // its bar's scale
    };
    const Case cases[] = {
        {"a boss among the monsters", false, false, 4000.f},
        {"an untouchable boss: the player's monsters' hit points", true, true, 1500.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnitManager::instance().release_Unit();
        if (m_hud) eng::Object::DestroyImmediate(m_hud);
        m_hud = nullptr;
        Monster(m_other, false, 1000, 0);
        ComponentController* boss = Monster(m_boss, c.bossUntouchable, 4000, 1);
        ComponentController* part = Monster(m_other, false, 500, 2);
        // A summon's hit points are not the boss's.
        ComponentController* summon = Monster(m_other, false, 9000, 3);
        summon->m_UnitOwner = UNIT_OWNER::SummonUnit;
        InGameBossInfoUI* bar = Bar();
        ASSERT_NE(bar, nullptr);
        EXPECT_FALSE(bar->m_bInit);
        bar->Update();
        ASSERT_TRUE(bar->m_bInit);
        EXPECT_EQ(bar->m_pCon.get(), boss);
        EXPECT_EQ(bar->m_bNoTouchBoss, c.noTouch);
        EXPECT_FLOAT_EQ(bar->m_nMaxHp, c.max);
        EXPECT_FLOAT_EQ(HpBar(bar), 1.f);
        EXPECT_EQ(BM().m_pInGameBossInfoUI.get(), bar);
        // The bar follows the boss, or the sum of the player's monsters; below 0 counts as 0.
        SetHp(c.noTouch ? part : boss, 200);
        bar->Update();
        EXPECT_FLOAT_EQ(HpBar(bar), c.noTouch ? 1200.f / c.max : 200.f / c.max);
        bar->set_GaugeValue(-20.f);
        EXPECT_FLOAT_EQ(HpBar(bar), 0.f);
        EXPECT_FLOAT_EQ(bar->m_nCurrentHp, 0.f);
    }
}

TEST_F(BossBar, AShieldFillsItsBarAndFreezesTheHitPointsUntilItBreaks) {
    ComponentController* boss = Monster(m_boss, false, 4000);
    InGameBossInfoUI* bar = Bar();
    bar->Update();
    ASSERT_EQ(BM().m_pInGameBossInfoUI.get(), bar);
    EXPECT_FALSE(ui::Shown(bar->m_bossShieldbar));
    BM().setRaidBossShildHpBar(true, 5000);
    EXPECT_TRUE(bar->m_bShieldHp);
    EXPECT_TRUE(ui::Shown(bar->m_bossShieldbar));
    EXPECT_FLOAT_EQ(bar->m_bossShieldbar->value(), 1.f);
    SetHp(boss, 1000);
    bar->Update();
    EXPECT_FLOAT_EQ(HpBar(bar), 1.f);  // frozen
    BM().upDateRaidBossShieldHp(1250);
    EXPECT_FLOAT_EQ(bar->m_bossShieldbar->value(), 0.25f);
    BM().upDateRaidBossShieldHp(-20);
    EXPECT_FLOAT_EQ(bar->m_bossShieldbar->value(), 0.f);
    EXPECT_FLOAT_EQ(bar->m_nNowShieldHp, 0.f);
    BM().setRaidBossShildHpBar(false, 0);
    EXPECT_FALSE(bar->m_bShieldHp);
    EXPECT_FALSE(ui::Shown(bar->m_bossShieldbar));
    bar->Update();
    EXPECT_FLOAT_EQ(HpBar(bar), 0.25f);
    // A shield update with no shield up changes nothing.
    BM().upDateRaidBossShieldHp(3000);
    EXPECT_FLOAT_EQ(bar->m_bossShieldbar->value(), 0.f);
}

TEST_F(BossBar, OnlyARegisteredBarHearsTheShieldAndItUnregistersWhenDestroyed) {
    // Nothing registered: the calls reach nobody.
    BM().setRaidBossShildHpBar(true, 5000);
    BM().upDateRaidBossShieldHp(100);
    EXPECT_EQ(BM().m_pInGameBossInfoUI.get(), nullptr);
    // A bar without a boss has not registered.
    InGameBossInfoUI* bar = Bar();
    bar->Update();
    EXPECT_FALSE(bar->m_bInit);
    BM().setRaidBossShildHpBar(true, 5000);
    EXPECT_FALSE(bar->m_bShieldHp);
    Monster(m_boss, false, 4000);
    bar->Update();
    ASSERT_EQ(BM().m_pInGameBossInfoUI.get(), bar);
    eng::Object::DestroyImmediate(m_hud);
    m_hud = nullptr;
    EXPECT_EQ(BM().m_pInGameBossInfoUI.get(), nullptr);
    BM().setRaidBossShildHpBar(true, 5000);
}

TEST_F(BossBar, TheCounterAttackBossIsBoundAgainWhenItsStageMovesOn) {
    Monster(m_boss, false, 4000);
    InGameBossInfoUI* bar = Bar();
    bar->Update();
    ASSERT_TRUE(bar->m_bInit);
    // The round's units go; the next round's boss comes after the reset.
    UnitManager::instance().release_Unit();
    EXPECT_EQ(bar->m_pCon.get(), nullptr);
    bar->Update();  // nothing read of the released boss
    BM().reset_CtBossGameUI();
    EXPECT_FALSE(bar->m_bInit);
    ComponentController* next = Monster(m_boss, false, 8000);
    bar->Update();
    ASSERT_TRUE(bar->m_bInit);
    EXPECT_EQ(bar->m_pCon.get(), next);
    EXPECT_FLOAT_EQ(bar->m_nMaxHp, 8000.f);
}

}  // namespace
