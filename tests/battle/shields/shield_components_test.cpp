// Shields and immunities on hand-built units: how each state refreshes, what it absorbs or blocks,
// how it ends (time, dispel, shield removal, round start, cleanse) and what pausing does to it.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/damage/HitFixture.h"
#include "app/Main.h"
#include "app/MainState.h"
#include "battle/flow/hud/BossInfoPanels.h"
#include "battle/flow/hud/HpGaugeCon.h"
#include "battle/skills/UnitSkillCmdData.h"
#include "battle/skills/UnitSkillData.h"
#include "battle/units/AntiMagicComponent.h"
#include "battle/units/BattleTrace.h"
#include "battle/units/CrowdControl.h"
#include "battle/units/ShieldComponents.h"
#include "battle/units/UnitEventHandler.h"
#include "battle/units/UnitManager.h"
#include "battle/units/StateLooks.h"
#include "data/text/TextDataShared.h"
#include "modes/realtime/ThreeBattleManager.h"
#include "test_support/SkillUnits.h"

namespace {

using C = SkillCommandType;
using CT = ComponentType;
using Type = DamageData::DamageType;
// Ten of these frames make a second. 0.1 has no exact float form, so time summed over many frames
// can land a hair off. Tests that wait for a state to end therefore step past the limit, or use a
// step that is exact in binary.
constexpr float kStep = 0.1f;

// Fixture for units built by hand. A test gives a state through the unit's own add_ calls, moves
// time with Step, then reads the component back with Com. A newly given component joins at the end
// of a frame, so most tests Step once before looking it up and a second time before expecting it
// to run.
class ShieldTest : public HitFixture {
protected:
    void SetUp() override {
        HitFixture::SetUp();
        // The undying timer stands still outside BattleState::Battle, so tests start in a fight
        // and leave it only on purpose.
        BattleManager::instance().battleState = BattleState::Battle;
        // The boss HUD's bar, registered as it registers once bound.
        m_bossBarObj = eng::Object::Create("BossBar");
        m_bossBar = m_bossBarObj->AddComponent<InGameBossInfoUI>();
        BattleManager::instance().set_InGameBossInfoUI(m_bossBar);
    }
    void TearDown() override {
        eng::Object::DestroyImmediate(m_bossBarObj);
        // Sinks handed to BattleTrace capture vectors local to a test body by reference, so none
        // may still be called once that body has returned.
        BattleTrace::instance().reset();
        // These lists belong to a singleton and hold the units that Enlist moved out of the
        // fixture. Without clearing, they would count as teammates or enemies in the next test.
        UnitManager::instance().heroUnitList.clear();
        UnitManager::instance().monUnitList.clear();
        HitFixture::TearDown();
    }

    // A line of the command kind lasting the seconds, with its values and shield amount.
    UnitSkillData* Line(C cmd, float seconds, std::array<float, 3> values = {0.f, 0.f, 0.f}, int32_t shield = 0,
                        int32_t heal = 0) {
        // The store only grows during a test, so ids run 900, 901 and so on without a clash in the
        // skill table.
        const int32_t id = 900 + int32_t(lineStore.size());
        SkillTableData row = SkillUnits::BlankRow(id);
        row.cmdType = cmd;
        row.aValues = values;
        row.maxSkillLv = 5;
        row.skillDamage = heal;
        row.damageType = SkillDamageType::ADFixed;
        // The row must be in the table before the next line, because the UnitSkillData constructor
        // is given just the id and the level.
        TableDataManager::instance().Dic_SkillTable.set(id, row);
        // Each line sits behind its own unique_ptr, so the raw pointer returned stays valid when
        // the vector grows. It lives until the fixture is destroyed.
        lineStore.push_back(std::make_unique<UnitSkillData>(id, 1));
        UnitSkillData* line = lineStore.back().get();
        // Time and shield amount are set on the finished line, not through the table row, so every
        // call can choose them freely.
        line->m_fTimeValue = seconds;
        line->set_shildDamage(shield);
        // The heal goes in the first amount of DamageData, the physical one, with no attacker.
        // Lines without a heal get no damage data set here.
        if (heal > 0) line->set_damageData(std::make_shared<DamageData>(nullptr, heal, 0, false, false, SubDamageData(),
                                                                        std::string(), 1, Type::Normal, id, false));
        return line;
    }

    // Runs the engine frame first and the unit's update after it, for the given unit alone. Other
    // units do not update, so a test with several must step each one, and every such call also
    // moves the engine on by dt.
    static void Step(ComponentController* u, int frames = 1, float dt = kStep) {
        for (int i = 0; i < frames; ++i) {
            eng::Engine::instance().Step(dt);
            u->Update();
        }
    }
    // Gives nullptr when the unit holds no such component. The pointer is borrowed: it dangles
    // once the component has ended and been freed, so don't read it after the frame in which that
    // happens.
    template <class T>
    static T* Com(ComponentController* u, CT type) {
        return u->get_Component<T>(type);
    }
    static DamageShildComponent* Shield(ComponentController* u) {
        return Com<DamageShildComponent>(u, CT::DamageShildComponent);
    }

    // The unit moves into the registry's list of its team.
    ComponentController* Enlist(ComponentController* u) {
        // Moving the owner leaves a null slot in units, which matches no later lookup. The unit
        // itself stays where it is, so u and other raw pointers to it remain good, but from here
        // the registry owns it.
        for (auto& owned : units)
            if (owned.get() == u) UnitManager::instance().listOf(u->get_TeamType()).push_back(std::move(owned));
        return u;
    }
    // Options that put a unit on the hero side. Units made without options serve as the opposing
    // side in these tests.
    static HitUnitOptions Hero() {
        HitUnitOptions o;
        o.team = TeamType::Hero;
        return o;
    }
    // The unit's HP gauge with its shield bar.
    static HpGaugeCon* Gauge(ComponentController* u) {
        UnitEventHandler* view = u->get_Obj()->AddComponent<UnitEventHandler>();
        // The bar's transform is in place before initHp runs, and the gauge is read only
        // afterwards. The unit gets the view last, which lets later shield changes reach the
        // gauge.
        view->hpBarTransform = &eng::Object::Create("HpBar", u->get_Obj())->transform();
        view->initHp(false, AttackType::Tanker, TribeType::None, 1000);
        u->m_evtHandle = view;
        return view->m_HpGaugeCon;
    }

    // Owns every line of the test, so pointers given to components outlast the calls that made
    // them.
    std::vector<std::unique_ptr<UnitSkillData>> lineStore;
    eng::Object* m_bossBarObj = nullptr;
    InGameBossInfoUI* m_bossBar = nullptr;
};

// ---- damage shield ----

TEST_F(ShieldTest, ADamageShieldKindIsRaisedToANewAmountNeverAddedAndItsBarFollows) {
    ComponentController* u = MakeUnit();
    ComponentController* foe = MakeUnit(Hero());
    HpGaugeCon* gauge = Gauge(u);
    ASSERT_NE(gauge, nullptr);
    // With 0 as the last argument the shield does not run out: it is still held in later frames.
    u->add_Shield(C::AllDmg_Shild, 500, 0.f);
    Step(u);
    ASSERT_NE(Shield(u), nullptr);
    EXPECT_TRUE(gauge->m_bShieldHp);
    EXPECT_EQ(gauge->m_nMaxShieldHp, 500.f);

    // 300 is below the 500 held, so nothing changes; adding would have given 800 already here.
    u->add_Shield(C::AllDmg_Shild, 300, 0.f);
    EXPECT_EQ(Shield(u)->amountOf(C::AllDmg_Shild), 500);
    // The hit of 100 is absorbed whole: 500 falls to 400 and the unit loses no HP.
    u->set_Damage(Hit(foe, 100, 0, Type::True));
    EXPECT_EQ(Lost(u), 0);
    EXPECT_EQ(gauge->m_nNowShieldHp, 400.f);
    // 800 is above the 400 left, so the amount becomes 800, not 1200. Both the bar's maximum and
    // its current value are set anew.
    u->add_Shield(C::AllDmg_Shild, 800, 0.f);
    EXPECT_EQ(Shield(u)->amountOf(C::AllDmg_Shild), 800);
    EXPECT_EQ(gauge->m_nMaxShieldHp, 800.f);
    EXPECT_EQ(gauge->m_nNowShieldHp, 800.f);
}

// Each row gives the kinds held, one hit and what must remain. A kind that breaks swallows the
// rest of the part it covers: 50 of all-damage stops a hit of 200 completely. Physical and magic
// kinds cover just their own part, so 100 physical against 30 and 40 keeps 70 and lets 40 through.
// All-damage takes both parts, 500 - 100 - 50 = 350, before the boss kind is touched.
TEST_F(ShieldTest, EachKindCoversItsPartInOrderAndBreaksBelowOne) {
    using Kinds = std::map<C, int32_t>;
    struct Case {
        const char* name;
        Kinds held;
        int32_t ad, ap;
        // Recovery turns what it absorbs into HP: holding 500 against 120 it heals 120, but
        // holding 100 it heals just 100, and the remaining 20 does no damage.
        int32_t hpChange;  // damage taken and healing
        Kinds left;
    } cases[] = {
        {"all-damage breaks on a larger hit", {{C::AllDmg_Shild, 50}}, 200, 0, 0, {}},
        {"all-damage before the boss kind", {{C::AllDmg_Shild, 500}, {C::BossShield, 400}}, 100, 50, 0,
         {{C::AllDmg_Shild, 350}, {C::BossShield, 400}}},
        {"the boss kind alone", {{C::BossShield, 400}}, 100, 0, 0, {{C::BossShield, 300}}},
        {"the boss kind breaking", {{C::BossShield, 50}}, 100, 0, 0, {}},
        {"physical lets magic through", {{C::AD_Shild, 100}}, 30, 40, -40, {{C::AD_Shild, 70}}},
        {"magic lets physical through", {{C::AP_Shild, 100}}, 30, 40, -30, {{C::AP_Shild, 60}}},
        {"physical and magic both break", {{C::AD_Shild, 10}, {C::AP_Shild, 10}}, 30, 40, 0, {}},
        {"recovery holds and heals what it took", {{C::Recovery_Shild, 500}}, 120, 0, 120, {{C::Recovery_Shild, 380}}},
        {"recovery breaks and heals what it had", {{C::Recovery_Shild, 100}}, 120, 0, 100, {}},
        {"recovery first, all-damage untouched", {{C::Recovery_Shild, 100}, {C::AllDmg_Shild, 100}}, 120, 0, 100,
         {{C::AllDmg_Shild, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComponentController* u = MakeUnit();
        ComponentController* foe = MakeUnit(Hero());
        HpGaugeCon* gauge = Gauge(u);
        // Every row gets the boss look, so the check below can show both that it ends with a
        // broken boss shield and that other breaks leave it running.
        u->add_Component(CT::TextureChangeComponent, std::make_unique<TextureChangeComponent>(u, C::BossShield));
        for (const auto& [kind, amount] : c.held) {
            u->add_Shield(kind, amount, 0.f);
            Step(u);  // one frame each: a second kind in the first frame would replace the first
        }
        // A known starting HP makes both directions readable: healing 120 ends at 620, losing 40
        // ends at 460.
        Stat(u, StatType::Hp, 500.f);
        // Drops texts shown so far, so that the count below comes from this hit.
        shown.shown.clear();

        u->set_Damage(Hit(foe, c.ad, c.ap, Type::True));
        // A broken shield is removed through a queue, so the component is gone only after this
        // frame.
        Step(u);
        EXPECT_EQ(Hp(u) - 500, c.hpChange);
        DamageShildComponent* shield = Shield(u);
        // When its last kind breaks, the whole component leaves the unit. This differs from a
        // dispel, which empties the component and keeps it.
        EXPECT_EQ(shield != nullptr, !c.left.empty());
        if (shield) { EXPECT_EQ(shield->m_dicShildDmg, c.left); }
        EXPECT_GE(StateTexts(StateTextType::Shield), 1);
        EXPECT_EQ(gauge->m_bShieldHp, c.left.count(C::AllDmg_Shild) == 1);
        const bool bossHeld = c.held.count(C::BossShield) == 1;
        // The boss bar is one object shared by all rows, so it says something about this row only
        // if the row held a boss shield.
        if (bossHeld) { EXPECT_EQ(m_bossBar->m_bShieldHp, c.left.count(C::BossShield) == 1); }
        // The boss look ends in the frame after the boss shield breaks; it runs on otherwise.
        EXPECT_EQ(u->check_Component(CT::TextureChangeComponent), !(bossHeld && !c.left.count(C::BossShield)));
        // A row that leaves its boss shield standing would otherwise pass a lit bar on to the next
        // row.
        m_bossBar->endShieldHpBar();
    }
}

// The three ways of clearing all leave an empty component behind. That matters for what follows: a
// kind given later goes straight into the kept component and can be read without a frame in
// between.
TEST_F(ShieldTest, DispelRemoveShieldAndRoundStartEmptyTheShieldButKeepIt) {
    for (const char* how : {"dispel", "remove-shield", "round start"}) {
        SCOPED_TRACE(how);
        ComponentController* u = MakeUnit();
        HpGaugeCon* gauge = Gauge(u);
        u->add_Component(CT::TextureChangeComponent, std::make_unique<TextureChangeComponent>(u, C::BossShield));
        u->add_Shield(C::BossShield, 400, 0.f);
        u->add_Shield(C::AllDmg_Shild, 300, 0.f);  // same frame: only this kind survives
        Step(u);
        EXPECT_EQ(Shield(u)->m_dicShildDmg, (std::map<C, int32_t>{{C::AllDmg_Shild, 300}}));
        // The component has joined by now, so the second kind is added beside the first at once,
        // and the boss bar lights without a Step.
        u->add_Shield(C::BossShield, 400, 0.f);
        ASSERT_TRUE(m_bossBar->m_bShieldHp);

        if (std::string(how) == "dispel")
            u->set_Dispell();
        else if (std::string(how) == "remove-shield")
            u->set_RemoveShield();
        else
            u->init_Component();
        // Had the clearing queued a removal, this frame would carry it out. The component must
        // still be there afterwards.
        Step(u);
        ASSERT_NE(Shield(u), nullptr);
        EXPECT_TRUE(Shield(u)->empty());
        EXPECT_FALSE(gauge->m_bShieldHp);
        EXPECT_FALSE(m_bossBar->m_bShieldHp);
        // The boss look runs on, but for the round start, which ends every look.
        EXPECT_EQ(u->check_Component(CT::TextureChangeComponent), std::string(how) != "round start");
        // A new kind fills the kept component.
        u->add_Shield(C::AD_Shild, 60, 0.f);
        // Read in the same frame as the call, which works because no new component has to join.
        EXPECT_EQ(Shield(u)->amountOf(C::AD_Shild), 60);
    }
}

// The break leaves a removal waiting for the end of the frame. If that removal took the new shield
// along, or the new amount went into the dying component, the unit would end the frame unshielded.
TEST_F(ShieldTest, AShieldGivenInTheFrameItsPredecessorBrokeHolds) {
    ComponentController* u = MakeUnit();
    ComponentController* foe = MakeUnit(Hero());
    u->add_Shield(C::AllDmg_Shild, 50, 0.f);
    Step(u);
    std::vector<std::string> trace;
    // Started only after the first shield has joined, so the trace holds the break and the new
    // shield and nothing earlier.
    BattleTrace::instance().Start([&](std::string_view line) { trace.emplace_back(line); });
    u->set_Damage(Hit(foe, 80, 0, Type::True));  // breaks: its removal is queued
    u->add_Shield(C::AllDmg_Shild, 200, 0.f);
    Step(u);
    ASSERT_NE(Shield(u), nullptr);
    EXPECT_EQ(Shield(u)->amountOf(C::AllDmg_Shild), 200);
    const std::string kind = std::to_string(int(C::AllDmg_Shild));
    // The order is part of the check: the old shield's end is reported before the new one's
    // beginning.
    EXPECT_EQ(trace, (std::vector<std::string>{"shield- 0 " + kind, "shield+ 0 " + kind + " 200"}));
}

// The component of the first call has not joined when the second call comes, so the second finds
// nothing to add to and brings its own, which replaces the first: 60 magic is left, and the 100
// physical is lost. In later frames kinds add up side by side.
TEST_F(ShieldTest, TwoKindsGivenInOneFrameToAnUnshieldedUnitLeaveOnlyTheSecond) {
    ComponentController* u = MakeUnit();
    u->add_Shield(C::AD_Shild, 100, 0.f);
    u->add_Shield(C::AP_Shild, 60, 0.f);
    Step(u);
    ASSERT_NE(Shield(u), nullptr);
    EXPECT_EQ(Shield(u)->m_dicShildDmg, (std::map<C, int32_t>{{C::AP_Shild, 60}}));
}

// ---- blood shield ----

TEST_F(ShieldTest, BloodShieldFillsFromDealtDamageUpToItsCapAndSpendsPhysicalFirst) {
    // The shield is built with a share of 10 percent and a cap of 1000.9, which is cut to the
    // whole number 1000.
    ComponentController* u = MakeUnit();
    u->add_ComponentInGame(std::make_unique<BloodShieldComponent>(u, 10.f, 1000.9f));
    Step(u);
    auto* blood = Com<BloodShieldComponent>(u, CT::BloodShieldComponent);
    ASSERT_NE(blood, nullptr);
    EXPECT_EQ(blood->m_nMaxShildDmg, 1000);
    // The stored values are running totals. Each call adds the share rounded down, but at least 1:
    // 5 dealt adds 1, 123 adds 12 to make 13, and even 0 adds 1 to make 14. 1000 adds 99, since
    // the float share is just under a tenth, giving 113. 20000 would go far over and stops at the
    // cap, where the last fill changes nothing.
    struct Fill {
        int32_t dealt, stored;
    } fills[] = {{5, 1}, {123, 13}, {0, 14}, {1000, 113}, {20000, 1000}, {5, 1000}};
    for (const Fill& f : fills) {
        u->setAtkDamgae(f.dealt);
        EXPECT_EQ(blood->m_nShildDmg, f.stored) << f.dealt;
    }
    // Dispel and round start keep it.
    u->set_Dispell();
    u->init_Component();
    Step(u);
    // The same pointer shows that the component itself was kept, not replaced by a new one with
    // the same amount.
    ASSERT_EQ(Com<BloodShieldComponent>(u, CT::BloodShieldComponent), blood);
    EXPECT_EQ(blood->m_nShildDmg, 1000);

    // Empties the amount at once, with no frame needed, while the component stays and can fill
    // again.
    u->set_RemoveShield();
    EXPECT_EQ(blood->m_nShildDmg, 0);
    // The share is 10 × 0.01 in floats, a hair below a tenth.
    u->setAtkDamgae(1010);
    // 1010 is used because its share, a little under 101, is cut to a round 100. 1000 would give
    // 99.
    EXPECT_EQ(blood->m_nShildDmg, 100);
    DamageData hit(nullptr, 30, 80, false, false, SubDamageData(), std::string(), 1, Type::Normal, 0, false);
    // The call changes the hit in place. Of the 100 stored, 30 cover the physical part first; the
    // 70 left reduce the magic part from 80 to 10, and the shield is spent.
    blood->getDamageData(hit);
    EXPECT_EQ(hit.AD, 0);
    EXPECT_EQ(hit.AP, 10);
    EXPECT_EQ(blood->m_nShildDmg, 0);
    // A hit below the amount is taken whole.
    u->setAtkDamgae(1010);
    ComponentController* foe = MakeUnit(Hero());
    shown.shown.clear();
    // Both parts together are 99 of the 100 stored, so 1 is left and no HP is lost. This goes
    // through the full damage path, where the call above tested the component alone.
    u->set_Damage(Hit(foe, 60, 39, Type::True));
    EXPECT_EQ(Lost(u), 0);
    EXPECT_EQ(blood->m_nShildDmg, 1);
    EXPECT_EQ(StateTexts(StateTextType::Shield), 1);
}

// ---- shared shield ----

TEST_F(ShieldTest, ASharedShieldSpreadsItsShareOverTheLiveTeammates) {
    // The owner keeps the hit minus the shared half, rounded down, and the half is split among the
    // live teammates, rounded down again. For 101 the share is 50, the owner loses 51 and each of
    // three loses 16; the 2 left over hit nobody. With no live teammate nothing is shared and the
    // owner takes all 101.
    struct Case {
        const char* name;
        int teammates;
        bool teammatesShare;  // the teammates hold shared shields of their own
        int32_t ad, ap;
        int32_t kept, each;
    } cases[] = {
        {"three teammates", 3, false, 101, 0, 51, 16},
        {"magic alone", 3, false, 0, 61, 31, 10},
        {"alone on its side", 0, false, 101, 0, 101, 0},
        {"a shared hit is not shared again", 3, true, 101, 0, 51, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Units of earlier rows would still stand as live teammates and make every share smaller,
        // so the list starts empty for each row.
        UnitManager::instance().heroUnitList.clear();
        ComponentController* owner = Enlist(MakeUnit(Hero()));
        std::vector<ComponentController*> mates;
        for (int i = 0; i < c.teammates; ++i) mates.push_back(Enlist(MakeUnit(Hero())));
        ComponentController* fallen = Enlist(MakeUnit(Hero()));
        // A fallen unit on the same side must not count. If it did, 50 would be split by four and
        // each teammate would lose 12, not 16.
        Stat(fallen, StatType::Hp, 0.f);
        ComponentController* foe = MakeUnit();
        // The second value of the line is the shared percentage.
        owner->add_ShareShield(Line(C::Share_Damage, 10.f, {0.f, 50.f, 0.f}));
        Step(owner);
        for (ComponentController* m : mates) {
            if (c.teammatesShare) m->add_ShareShield(Line(C::Share_Damage, 10.f, {0.f, 50.f, 0.f}));
            // Stepping the owner does not update the teammates, so each needs its own frame for
            // its shield to join.
            Step(m);
        }
        owner->set_Damage(Hit(foe, c.ad, c.ap, Type::True));
        EXPECT_EQ(Lost(owner), c.kept);
        // In the row where teammates hold shields too, each still loses the full 16. Damage that
        // was already shared is not split once more, which also keeps two such units from passing
        // a hit back and forth.
        for (ComponentController* m : mates) EXPECT_EQ(Lost(m), c.each);
        EXPECT_EQ(Hp(fallen), 0);
    }
}

// The newer line wins even when it is weaker: 10 seconds at 50 percent become 2 seconds at 20
// percent. Anti-magic behaves differently and keeps the longer time.
TEST_F(ShieldTest, ASharedShieldRefreshReplacesTimeAndPercent) {
    ComponentController* u = MakeUnit(Hero());
    u->add_ShareShield(Line(C::Share_Damage, 10.f, {0.f, 50.f, 0.f}));
    Step(u, 2);
    auto* share = Com<ShareShieldComponent>(u, CT::ShareShieldComponent);
    ASSERT_NE(share, nullptr);
    u->add_ShareShield(Line(C::Share_Damage, 2.f, {0.f, 20.f, 0.f}));
    EXPECT_EQ(share->m_fEndTime, 2.f);
    EXPECT_EQ(share->m_fSharePer, 20.f);
    // The shield is freed in the frame it ends: read it only while it still runs.
    Step(u, 18);
    ASSERT_TRUE(u->check_Component(CT::ShareShieldComponent));
    EXPECT_GT(share->m_fEndTime, 0.f);
    // m_fEndTime counts down. After 18 frames of 0.1 about 0.2 of the 2 seconds remain, so the
    // bounds leave room for float error.
    EXPECT_LT(share->m_fEndTime, 0.25f);
    // Brings the total to 2.2 seconds, past the end whichever way the rounding falls.
    Step(u, 4);
    EXPECT_FALSE(u->check_Component(CT::ShareShieldComponent));
}

// ---- unbeatable ----

TEST_F(ShieldTest, CheckUnbeatableByKindStateAndTower) {
    // check_Unbeatable(true) counts every kind, check_Unbeatable(false) leaves out those that a
    // dispel can end. The gold and asura kinds, and the two AI states that need no component,
    // count in both.
    struct Case {
        const char* name;
        C kind;  // Not: no unbeatable component
        AIState ai;
        bool withAll, withoutAll;
    } cases[] = {
        {"dispellable kind", C::Unbeatable_Shild, AIState::IDLE, true, false},
        {"aggressive kind", C::Aggressive_Unbeatable_Shild, AIState::IDLE, true, false},
        {"gold kind", C::Unbeatable_Gold, AIState::IDLE, true, true},
        {"asura kind", C::Asura_Shild, AIState::IDLE, true, true},
        {"stasis without a component", C::Not, AIState::Zhonya, true, true},
        {"waiting to spawn", C::Not, AIState::SPAWNCheck, true, true},
        {"nothing", C::Not, AIState::IDLE, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComponentController* u = MakeUnit();
        u->aiComponent()->m_aiState = c.ai;
        if (c.kind != C::Not) u->add_Unbeatable(Line(c.kind, 3.f));
        Step(u);
        EXPECT_EQ(u->check_Unbeatable(true), c.withAll);
        EXPECT_EQ(u->check_Unbeatable(false), c.withoutAll);
    }

    // The three-lane main tower while either of its side towers lives.
    Main::instance().mainState = MainState::ThreeUserBattle;
    // Slot 0 takes the main tower and slots 1 and 2 its side towers. The main one is unbeatable
    // until both sides have fallen, with no component involved.
    ThreeBattleManager& three = ThreeBattleManager::instance();
    ComponentController* main = MakeUnit();
    ComponentController* left = MakeUnit();
    ComponentController* right = MakeUnit();
    for (ComponentController* t : {main, left, right}) t->m_bTowerUnit = true;
    three.addTower(main->get_TeamType(), 0, main);
    three.addTower(main->get_TeamType(), 1, left);
    three.addTower(main->get_TeamType(), 2, right);
    EXPECT_TRUE(main->check_Unbeatable(true));
    EXPECT_FALSE(left->check_Unbeatable(true));  // a tower, but not a main one
    Stat(left, StatType::Hp, 0.f);
    EXPECT_TRUE(main->check_Unbeatable(true));  // the right one still stands
    Stat(right, StatType::Hp, 0.f);
    EXPECT_FALSE(main->check_Unbeatable(true));
    // An empty side slot counts as fallen.
    three.reset();
    ComponentController* lone = MakeUnit();
    ComponentController* guard = MakeUnit();
    for (ComponentController* t : {lone, guard}) t->m_bTowerUnit = true;
    three.addTower(lone->get_TeamType(), 0, lone);
    // Slot 1 is left out on purpose: the one guard in slot 2 is enough to protect the main tower,
    // and its fall alone ends that.
    three.addTower(lone->get_TeamType(), 2, guard);
    EXPECT_TRUE(lone->check_Unbeatable(true));
    Stat(guard, StatType::Hp, 0.f);
    EXPECT_FALSE(lone->check_Unbeatable(true));
    // Both singletons outlive the test, and the fixture's own TearDown does not reset them, so the
    // test puts them back itself.
    three.reset();
    Main::instance().mainState = MainState::None;
}

// Runs every kind through both ways of ending it. The two dispellable kinds end either way; gold
// and asura outlast both.
TEST_F(ShieldTest, DispelAndRemoveShieldEndOnlyTheDispellableKindsOnTheNextFrame) {
    struct Case {
        C kind;
        bool ends;
    } cases[] = {{C::Unbeatable_Shild, true}, {C::Buff_Atk_Unbeatable_Shild, true}, {C::Unbeatable_Gold, false},
                 {C::Asura_Shild, false}};
    for (const Case& c : cases)
        for (bool dispel : {true, false}) {
            SCOPED_TRACE(std::to_string(int(c.kind)) + (dispel ? " dispel" : " remove-shield"));
            ComponentController* u = MakeUnit();
            u->add_Unbeatable(Line(c.kind, 3.f));
            // The first frame lets the state join, the second lets it run.
            Step(u, 2);
            if (dispel)
                u->set_Dispell();
            else
                u->set_RemoveShield();
            // The call only marks the state as ended. It stays on the unit until the frame
            // finishes, so code in the same frame still finds it.
            EXPECT_TRUE(u->check_Component(CT::UnbeatableComponent));
            Step(u, 2);
            EXPECT_EQ(u->check_Component(CT::UnbeatableComponent), !c.ends);
        }
    // Gold and Asura start their look; the others do not.
    ComponentController* gold = MakeUnit();
    gold->add_Unbeatable(Line(C::Unbeatable_Gold, 3.f));
    gold->add_Unbeatable(Line(C::Unbeatable_Shild, 3.f));
    int looks = 0;
    // Each comparison adds 0 or 1, so this counts the look calls. Two states were given and one
    // call is expected, the one for gold.
    for (const auto& call : gold->statusCalls()) looks += std::string(call.op) == "set_TextureChange";
    EXPECT_EQ(looks, 1);
}

// An unbeatable unit would be expected to ignore an enemy's line, but a remove-shield line must
// still reach it. The state then ends in the same two stages as above: still present right after
// the event, gone a frame later.
TEST_F(ShieldTest, ARemoveShieldLineGetsPastADispellableUnbeatableStateAndEndsIt) {
    ComponentController* u = MakeUnit();
    ComponentController* caster = MakeUnit(Hero());
    u->add_Unbeatable(Line(C::Unbeatable_Shild, 3.f));
    Step(u, 2);  // joins, then runs
    auto lines = std::make_shared<std::vector<UnitSkillData>>();
    // The command takes a shared vector of lines by value, so the stored line is copied into it.
    lines->push_back(*Line(C::RemoveShield, 0.f));
    UnitSkillCmdData cmd(caster, lines, nullptr, false, false, 0);
    cmd.m_bHeroSkill = true;
    u->eventDelegate(&cmd, 0, EventLimitType::None);
    EXPECT_TRUE(u->check_Component(CT::UnbeatableComponent));
    Step(u);
    EXPECT_FALSE(u->check_Component(CT::UnbeatableComponent));
}

// ---- all-dodge and return damage ----

TEST_F(ShieldTest, AllDodgeAvoidsEveryHitForItsTimeWhateverDispelAsks) {
    // The hits are 0.1 seconds apart, each given before its frame. The tenth therefore comes while
    // the one-second state still runs, and one further frame sees it gone.
    ComponentController* u = MakeUnit();
    ComponentController* foe = MakeUnit(Hero());
    std::vector<std::string> trace;
    BattleTrace::instance().Start([&](std::string_view line) {
        // Other trace lines, such as those of the hits, are left out, so the comparison at the end
        // sees just the start and end of immunity.
        if (line.starts_with("immune")) trace.emplace_back(line);
    });
    u->add_AllDodge(Line(C::All_Dodge, 1.f));
    EXPECT_FALSE(u->check_AllDodge());  // queued, not held yet
    Step(u);
    EXPECT_TRUE(u->check_AllDodge());
    EXPECT_TRUE(trace.empty());  // begins on its first frame
    // Neither call may cut the state short. A state ended here would let the hits below through
    // and report its end early.
    u->set_Dispell();
    u->set_RemoveShield();
    for (int i = 0; i < 10; ++i) {
        u->set_Damage(Hit(foe, 100, 0, Type::True));
        Step(u);
    }
    EXPECT_EQ(Lost(u), 0);
    EXPECT_EQ(StateTexts(StateTextType::Avoid), 10);
    Step(u);
    EXPECT_FALSE(u->check_AllDodge());
    const std::string type = std::to_string(int(CT::AllDodgeComponent));
    EXPECT_EQ(trace, (std::vector<std::string>{"immune+ 0 " + type + " 0", "immune- 0 " + type + " 0"}));
}

// The share is rounded down: 20 percent of 57 is 11.4, so 11 goes back. A component that has
// joined but not yet run, is paused, or was ended by round start returns 0, so every check asks
// for the same 57.
TEST_F(ShieldTest, ReturnDamageSendsItsShareBackOnlyWhileRunning) {
    ComponentController* u = MakeUnit();
    ComponentController* foe = MakeUnit(Hero());
    u->add_returnDamage(Line(C::Return_Dmg, 5.f, {0.f, 20.f, 0.f}));
    Step(u);
    auto* ret = Com<ReturnDamageComponent>(u, CT::ReturnDmgComponent);
    ASSERT_NE(ret, nullptr);
    EXPECT_EQ(ret->setDamageData(57), 0);  // not running before its first frame
    Step(u);
    EXPECT_EQ(ret->setDamageData(57), 11);
    // The same share through the real damage path: the attacker loses 11 HP.
    u->set_Damage(Hit(foe, 57, 0, Type::True));
    EXPECT_EQ(Lost(foe), 11);
    u->pauseUnit(true);
    EXPECT_EQ(ret->setDamageData(57), 0);
    u->pauseUnit(false);
    EXPECT_EQ(ret->setDamageData(57), 11);
    u->init_Component();
    // Read without a Step in between, while the ended component is still allocated; its removal
    // waits for the end of the frame.
    EXPECT_EQ(ret->setDamageData(57), 0);
}

// ---- anti-magic ----

TEST_F(ShieldTest, AntiMagicRefreshesKeepTheLongerTimeAndNeverTouchAnInfiniteOne) {
    // A finite shield keeps the larger of its own time and the line's: 3 against 2 stays 3, 3
    // against 5 becomes 5. An infinite one keeps its time of 0 and its flag, so a timed line can't
    // turn it into a finite shield.
    struct Case {
        const char* name;
        bool infinite;
        float held, line;
        float after;
    } cases[] = {
        {"a shorter line", false, 3.f, 2.f, 3.f},
        {"a longer line", false, 3.f, 5.f, 5.f},
        {"infinite", true, 0.f, 5.f, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComponentController* u = MakeUnit();
        u->add_ComponentInGame(std::make_unique<AntiMagicComponent>(u, c.held, c.infinite));
        // One frame joins the shield without running its timer, so the held 3 seconds are still
        // exact in the comparison.
        Step(u);
        auto* shield = Com<AntiMagicComponent>(u, CT::AntiMagicComponent);
        ASSERT_NE(shield, nullptr);
        u->add_antiMagicShild(Line(C::AntiMagic_Shild, c.line));
        EXPECT_FLOAT_EQ(shield->m_fEndTime, c.after);
        EXPECT_EQ(shield->IsInfinite(), c.infinite);
        Step(u);
        // The refresh changed the shield already held; a replacement would have a different
        // address.
        EXPECT_EQ(Com<AntiMagicComponent>(u, CT::AntiMagicComponent), shield);
    }
    // A line that heals heals first.
    ComponentController* u = MakeUnit();
    Stat(u, StatType::Hp, 100.f);
    u->add_antiMagicShild(Line(C::AntiMagic_Shild, 3.f, {0.f, 0.f, 0.f}, 0, 250));
    // 100 plus 250, read before any frame has passed, so the heal does not wait for the shield to
    // join.
    EXPECT_EQ(Hp(u), 350);
}

// Only remove-shield tells finite from infinite. Round start ends both, while dispel and cleanse
// end neither.
TEST_F(ShieldTest, AntiMagicEndsAtRoundStartAndRemoveShieldOnlyWhenFinite) {
    struct Case {
        const char* name;
        bool infinite;
        int how;  // 0 dispel, 1 remove-shield, 2 round start, 3 cleanse
        bool holds;
    } cases[] = {
        {"dispel, finite", false, 0, true},         {"dispel, infinite", true, 0, true},
        {"remove-shield, finite", false, 1, false}, {"remove-shield, infinite", true, 1, true},
        {"round start, finite", false, 2, false},   {"round start, infinite", true, 2, false},
        {"cleanse, finite", false, 3, true},        {"cleanse, infinite", true, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComponentController* u = MakeUnit();
        // A taunt: the unit is under control, so a cleanse runs.
        u->add_Angry(MakeUnit(Hero()), 5.f);
        u->add_ComponentInGame(std::make_unique<AntiMagicComponent>(u, 5.f, c.infinite));
        Step(u);
        ASSERT_TRUE(u->check_AntiMagic());
        switch (c.how) {
            case 0: u->set_Dispell(); break;
            case 1: u->set_RemoveShield(); break;
            case 2: u->init_Component(); break;
            default: u->set_CleanUnit(); break;
        }
        // The immunity itself stops at once, in the same frame as the call.
        EXPECT_EQ(u->check_AntiMagic(), c.holds);
        Step(u);
        // The component follows a frame later. Checking both shows that the answer above did not
        // merely run ahead of a different outcome.
        EXPECT_EQ(u->check_Component(CT::AntiMagicComponent), c.holds);
        if (c.how == 3) { EXPECT_FALSE(u->check_Component(CT::AngryComponent)); }  // the cleanse ran
    }
}

// A shield that has ended but not yet left the unit must not be refreshed: the new time would
// vanish along with it. The second line therefore has to give a shield of its own, which shows as
// a full 3 seconds a frame later.
TEST_F(ShieldTest, ALineOnAnEndedAntiMagicShieldAndThePassiveAfterRoundStartHold) {
    ComponentController* u = MakeUnit();
    u->add_antiMagicShild(Line(C::AntiMagic_Shild, 2.f));
    Step(u, 2);
    auto* ended = Com<AntiMagicComponent>(u, CT::AntiMagicComponent);
    ASSERT_NE(ended, nullptr);
    u->set_RemoveShield();  // ends it; its removal waits for the end of the frame
    ASSERT_TRUE(ended->isEndAntiMagic());
    u->add_antiMagicShild(Line(C::AntiMagic_Shild, 3.f));
    Step(u);
    ASSERT_TRUE(u->check_AntiMagic());
    EXPECT_FLOAT_EQ(Com<AntiMagicComponent>(u, CT::AntiMagicComponent)->m_fEndTime, 3.f);

    // The passive makes it infinite; round start ends it and the passive brings it back.
    const int32_t passive = Line(C::Buff_AntiMagicShield_MaxHpUp, 0.f)->tableID();
    // The passive list holds table ids, so the line is built only to put its row in the skill
    // table.
    u->get_UnitData()->passiveBuffSkillList = {passive};
    u->run_PassiveBuffSkill();
    // No frame is needed here, because the shield from above is still held and is turned infinite
    // in place.
    ASSERT_TRUE(Com<AntiMagicComponent>(u, CT::AntiMagicComponent)->IsInfinite());
    // Ten seconds, well beyond the 3 the shield had before the passive.
    Step(u, 100);
    EXPECT_TRUE(u->check_AntiMagic());
    u->init_Component();
    EXPECT_FALSE(u->check_AntiMagic());
    // Run in the same frame as the round start, so the passive meets an ended shield still waiting
    // for removal, as the line did above.
    u->run_PassiveBuffSkill();
    Step(u);
    ASSERT_TRUE(u->check_AntiMagic());
    EXPECT_TRUE(Com<AntiMagicComponent>(u, CT::AntiMagicComponent)->IsInfinite());
}

// The same rule as for anti-magic, checked for two more states: giving one again in the frame
// round start ended it must yield a fresh state that outlives the removal of the old one.
TEST_F(ShieldTest, ASharedShieldOrInvisibilityGivenAfterRoundStartEndedItHolds) {
    struct Case {
        const char* name;
        C kind;
        CT type;
    } cases[] = {{"shared", C::Share_Damage, CT::ShareShieldComponent}, {"invisible", C::Invisibility, CT::InvisibleComponent}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComponentController* u = MakeUnit(Hero());
        // Builds a new line on each call. The second value is the shared percentage for one kind
        // and the attack bonus for the other.
        auto give = [&] {
            UnitSkillData* line = Line(c.kind, 5.f, {0.f, 30.f, 0.f});
            if (c.kind == C::Share_Damage)
                u->add_ShareShield(line);
            else
                u->add_InvisibleBuff(line);
        };
        give();
        Step(u, 2);
        ComponentBase* ended = u->get_Component(c.type);
        ASSERT_NE(ended, nullptr);
        u->init_Component();  // round start ends it; its removal waits for the end of the frame
        ASSERT_EQ(ended->state(), CompState::End);
        give();
        // The old component leaves and the new one joins in the first frame, and it runs in the
        // second.
        Step(u, 2);
        // Looked up afresh, because the earlier pointer may have been freed by now.
        ComponentBase* held = u->get_Component(c.type);
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->state(), CompState::Run);
    }
}

// ---- invisibility ----

TEST_F(ShieldTest, InvisibilityDropsTheUnitFromItsEnemiesNowAndAfterOneAndTwoSeconds) {
    constexpr float kEighth = 0.125f;  // exact steps: the checks fall on whole frames
    // Both units are in the registry, the source from which teammates and enemies are found; a
    // unit left in the fixture's own list would not be there.
    ComponentController* h = Enlist(MakeUnit(Hero()));
    ComponentController* foe = Enlist(MakeUnit());
    auto aimAtHero = [&] { foe->aiComponent()->m_targetUnitCon = h; };
    aimAtHero();
    // A taunt towards the hero has to be let go as well, not just the ordinary target.
    foe->set_AngryTarget(h);
    h->add_InvisibleBuff(Line(C::Invisibility, 5.f, {0.f, 30.f, 0.f}));
    // At once the enemy lets go of the unit and searches again (the unit is hidden only once
    // the component has joined, at the end of the frame).
    EXPECT_FALSE(foe->isAngry());
    const auto& buffs = h->buffController()->buffList();
    // The attack bonus arrives with the call, before the component has joined.
    ASSERT_EQ(buffs.size(), 1u);
    EXPECT_EQ(buffs[0].buffSkillType(), BuffSkillType::Buff_AdUp);
    EXPECT_EQ(buffs[0].buffValue(), 30.f);
    Step(h);  // joins
    auto* invisible = Com<InvisibleComponent>(h, CT::InvisibleComponent);
    ASSERT_NE(invisible, nullptr);
    EXPECT_FALSE(h->tagetCheckOn());
    EXPECT_EQ(h->m_sCurrentShader, TextDataShared::ShaderUndying);

    // Dropped again at 1 s and 2 s after the start, not between and not after.
    std::vector<int> dropsAt;
    for (int frame = 1; frame <= 24; ++frame) {
        // Aims again before every frame, so each drop is seen separately. The foe is never
        // stepped, so a changed target can only come from the hero's own frame.
        aimAtHero();
        Step(h, 1, kEighth);
        if (foe->get_TargetUnit() != h) dropsAt.push_back(frame);
    }
    // At an eighth of a second per frame, 8 frames are exactly 1 second and 16 exactly 2. The loop
    // runs on to 3 seconds to show that no third drop follows.
    EXPECT_EQ(dropsAt, (std::vector<int>{8, 16}));

    // Applied again with a shorter time: shortened, and dropped at once now that it is hidden.
    aimAtHero();
    // About 2 of the 5 seconds are left, so 0.25 is a real shortening: this state takes the new
    // time even when it is less.
    h->add_InvisibleBuff(Line(C::Invisibility, 0.25f, {0.f, 30.f, 0.f}));
    EXPECT_NE(foe->get_TargetUnit(), h);
    EXPECT_FLOAT_EQ(invisible->runTime, 0.25f);
    // Two eighths use up the quarter second exactly, and the unit can be targeted again with its
    // usual shader.
    Step(h, 2, kEighth);
    EXPECT_FALSE(h->check_Component(CT::InvisibleComponent));
    EXPECT_TRUE(h->tagetCheckOn());
    EXPECT_EQ(h->m_sCurrentShader, TextDataShared::ShaderBase);
}

// ---- undying ----

TEST_F(ShieldTest, UndyingCountsOnlyWhileRunningInAFightAndEndsAsATombstone) {
    // The unit is at zero HP before the revival state is given. While it runs, the state blocks
    // moving and skills through two counters, and it must give back exactly what it took.
    ComponentController* u = MakeUnit(Hero());
    Stat(u, StatType::Hp, 0.f);
    u->set_SelfRevial(Line(C::Revival, 1.f, {0.f, 0.5f, 0.f}));
    u->set_SelfRevial(Line(C::Revival, 0.f, {0.f, 0.5f, 0.f}));  // no time: nothing
    Step(u);
    auto* undying = Com<UndyingComponet>(u, CT::UndyingComponet);
    ASSERT_NE(undying, nullptr);
    // Two lines were given but each counter stands at 1, so the one without time left no trace.
    EXPECT_EQ(u->m_nSkillCondiFailCount, 1);
    EXPECT_EQ(u->m_nMoveCondiFailCount, 1);
    const float start = undying->m_nRunTime;

    // Two seconds paused and then two seconds outside the fight, each longer than the one-second
    // state, so a timer that kept going in either would have ended it.
    u->pauseUnit(true);
    Step(u, 20);
    u->pauseUnit(false);
    BattleManager::instance().battleState = BattleState::Init;
    Step(u, 20);
    EXPECT_FLOAT_EQ(undying->m_nRunTime, start);

    BattleManager::instance().battleState = BattleState::Battle;
    // 0.9 seconds of running time, still short of the end; the next two frames take it to 1.1.
    Step(u, 9);
    EXPECT_NE(u->get_AIState(), AIState::TombStone);
    Step(u, 2);
    EXPECT_EQ(u->get_AIState(), AIState::TombStone);
    EXPECT_FALSE(u->check_Component(CT::UndyingComponet));
    // Back to 0, not merely lower: a counter left above zero would keep the unit from acting for
    // good.
    EXPECT_EQ(u->m_nSkillCondiFailCount, 0);
    EXPECT_EQ(u->m_nMoveCondiFailCount, 0);
    EXPECT_EQ(u->m_sCurrentShader, TextDataShared::ShaderBase);
}

// ---- pause ----

TEST_F(ShieldTest, PausingHoldsEveryTimedStateAndResumingRestoresIt) {
    // Each row gives a one-second state through its usual call. The lambdas capture the fixture,
    // since Line stores what it builds there.
    struct Case {
        const char* name;
        std::function<void(ComponentController*)> give;
        CT type;
    } cases[] = {
        {"shared", [&](ComponentController* u) { u->add_ShareShield(Line(C::Share_Damage, 1.f)); },
         CT::ShareShieldComponent},
        {"unbeatable", [&](ComponentController* u) { u->add_Unbeatable(Line(C::Unbeatable_Shild, 1.f)); },
         CT::UnbeatableComponent},
        {"anti-magic", [&](ComponentController* u) { u->add_antiMagicShild(Line(C::AntiMagic_Shild, 1.f)); },
         CT::AntiMagicComponent},
        {"all-dodge", [&](ComponentController* u) { u->add_AllDodge(Line(C::All_Dodge, 1.f)); },
         CT::AllDodgeComponent},
        {"return", [&](ComponentController* u) { u->add_returnDamage(Line(C::Return_Dmg, 1.f)); },
         CT::ReturnDmgComponent},
        {"invisible", [&](ComponentController* u) { u->add_InvisibleBuff(Line(C::Invisibility, 1.f)); },
         CT::InvisibleComponent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComponentController* u = MakeUnit(Hero());
        c.give(u);
        // The states must be running before the pause, as the check after resuming expects Run
        // again.
        Step(u, 2);
        u->pauseUnit(true);
        EXPECT_EQ(u->get_Component(c.type)->state(), CompState::Pause);
        // Three seconds, three times the length of the states, so a timer that ignored the pause
        // would have run out.
        Step(u, 30);
        u->pauseUnit(false);
        EXPECT_EQ(u->get_Component(c.type)->state(), CompState::Run);
        // Around 0.6 seconds of running time in all, so the state must still be there. The 10
        // frames after it go well past the full second.
        Step(u, 5);
        EXPECT_TRUE(u->check_Component(c.type));
        Step(u, 10);
        EXPECT_FALSE(u->check_Component(c.type));
    }
}

}  // namespace
