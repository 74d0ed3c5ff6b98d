// Healing, regeneration, the tap mode's heal and damage, death with its sound and loot, and the
// death slide on the flat fixture arena.
#include "UnitBuildFixture.h"
#include "app/Main.h"
#include "app/MainState.h"
#include "app/SoundManager.h"
#include "battle/flow/hud/InGameItemControl.h"
#include "battle/flow/hud/InGameItemManager.h"
#include "battle/units/DieComponent.h"
#include "battle/units/StandInLog.h"
#include "data/DefineClass.h"
#include "modes/tap/TapManager.h"
#include "test_support/LethalHit.h"
#include "test_support/PresenterRecorder.h"

namespace {

using Type = DamageData::DamageType;

// Fixture for tests that read process-wide managers (sound, loot, tap gauge, battle state) next to
// the unit's own values. SetUp gives those managers a known start and TearDown puts the two state
// flags back, so a test may change them freely in its body.
class HealDeathTest : public UnitBuildFixture {
protected:
    void SetUp() override {
        UnitBuildFixture::SetUp();
        // The die-sound test expects a reference count and a volume, which need effect sounds
        // switched on.
        SoundManager::instance().EffSoundOn = true;
        // Loot totals are compared as absolute numbers further down, such as 50 gold and 3 boxes,
        // so counting has to start afresh here.
        InGameItemManager::instance().init_InGameItemManager();
        // An empty tap gauge with room: each kill shows as its refill.
        TapManager::releaseTapManager();
        // The last test also leans on this 100 as the ceiling at which a refill is cut off.
        TapManager::instance().m_nMaxTapGauge = 100;
    }
    void TearDown() override {
        // Some tests switch to the three-lane or the ordinary battle state; both flags go back to
        // Init before the base class tears down, so the next test does not inherit them.
        Main::instance().mainState = MainState::Init;
        BattleManager::instance().battleState = BattleState::Init;
        UnitBuildFixture::TearDown();
    }

    ComponentController* Unit(const UnitOptions& o = {}, int32_t row = 1) { return MakeUnit(MakeRecord(row), {}, o); }

    // One frame: the engine advances first, then this unit's Update runs. Units not passed in,
    // such as the killers below, get no Update call from here.
    static void Step(ComponentController* u) {
        eng::Engine::instance().Step(kStep);
        u->Update();
    }
    // Floating numbers asked for so far.
    static int32_t Numbers() { return EffectManager::instance().EffectShowCount; }
    // Counts objects by exact name over the engine's whole object list, so an effect is found
    // wherever it hangs in the scene.
    static int Named(const std::string& name) {
        int n = 0;
        for (eng::Object* o : eng::AllObjects()) n += o->name() == name ? 1 : 0;
        return n;
    }
    static DamageData Kill(ComponentController* attacker) { return LethalHit(attacker); }
};

// Overhealing is cut at the maximum, and the total records what was really gained: 500 offered to
// a unit missing 200 counts as 200 for the Player owner and as 0 for a summon or a copy.
TEST_F(HealDeathTest, AHealFillsUpToTheMaximumAndCountsOnlyForPlayerOwnedUnits) {
    struct Case {
        UNIT_OWNER owner;
        int32_t counted;
    };
    using K = PresenterRecorder::Kind;
    // The recorder must exist before the units are built, because a unit goes on showing things
    // through the port it was made with.
    PresenterRecorder port;
    for (const Case c : {Case{UNIT_OWNER::Player, 200}, Case{UNIT_OWNER::SummonUnit, 0}, Case{UNIT_OWNER::UnitCopy, 0}}) {
        ComponentController* u = Unit({.owner = c.owner});
        const int32_t max = u->get_UnitHpInt();
        u->set_Hp(max - 200);
        // Drops whatever building the unit and setting its HP recorded, so the counts below belong
        // to the heal alone.
        port.shown.clear();
        u->set_Heal(500, true, true);
        EXPECT_EQ(u->get_UnitHpInt(), max) << int(c.owner);
        EXPECT_EQ(u->TotalHeal(), c.counted) << int(c.owner);
        // The heal effect on the unit's ground anchor, and one number.
        const auto effects = port.of(K::CommandEffect);
        ASSERT_EQ(effects.size(), 1u);
        EXPECT_EQ(effects[0].unit, u);
        EXPECT_EQ(effects[0].at, UnitEffPos::Ground);
        EXPECT_EQ(port.of(K::Number).size(), 1u);
    }
    // Nothing for 0, nothing for a fallen unit.
    ComponentController* u = Unit();
    // At 10 HP there is plenty of room to heal, so an unchanged value below means the heal was
    // refused and not cut at the maximum.
    u->set_Hp(10);
    port.shown.clear();
    u->set_Heal(0, true, true);
    u->aiComponent()->set_AIState(AIState::TombStone);
    u->set_Heal(50, true, true);
    EXPECT_EQ(u->get_UnitHpInt(), 10);
    EXPECT_EQ(u->TotalHeal(), 0);
    EXPECT_TRUE(port.of(K::Number).empty());
    EXPECT_TRUE(port.of(K::CommandEffect).empty());
}

TEST_F(HealDeathTest, RegenerationTicksOnlyPastOneMissingHpAndFromOneUp) {
    struct Case {
        float regen;
        int32_t missing, gained;
    };
    // With regen 5, 10 missing gains 5, 2 missing is capped at 2, and 1 missing gains nothing
    // although there is room for it. Regen 0.9 gives nothing even with 10 missing, while 1.0 gives
    // 1.
    const Case cases[] = {{5.f, 10, 5}, {5.f, 2, 2}, {5.f, 1, 0}, {5.f, 0, 0}, {0.9f, 10, 0}, {1.f, 10, 1}};
    for (const Case& c : cases) {
        UnitData* record = MakeRecord();
        record->set_UnitStatData(StatType::RegenHp, c.regen);
        ComponentController* u = MakeUnit(record);
        const int32_t max = u->get_UnitHpInt();
        u->set_Hp(max - c.missing);
        u->set_AddHpPerSec();
        EXPECT_EQ(u->get_UnitHpInt() - (max - c.missing), c.gained) << c.regen << " " << c.missing;
    }
}

// The refusal needs both conditions: the unit is on the Monster team and the enemy is not an AI.
// Changing either one lets the heal of 100 through.
TEST_F(HealDeathTest, InThreeLanePvpAgainstAPlayerTheOpponentsUnitsKeepTheirHp) {
    Main::instance().mainState = MainState::ThreeUserBattle;
    BattleManager::instance().battleState = BattleState::ThreeBattle;
    struct Case {
        TeamType team;
        bool aiEnemy;
        int32_t gained;
    };
    const Case cases[] = {{TeamType::Monster, false, 0}, {TeamType::Hero, false, 100}, {TeamType::Monster, true, 100}};
    for (const Case& c : cases) {
        ThreeBattleManager::instance().aiEnemy = c.aiEnemy;
        ComponentController* u = Unit({.team = c.team});
        // 300 missing leaves room for the whole 100, so the maximum cannot be what holds a gain
        // back.
        u->set_Hp(u->get_UnitHpInt() - 300);
        const int32_t before = u->get_UnitHpInt();
        u->set_Heal(100, false, false);
        EXPECT_EQ(u->get_UnitHpInt() - before, c.gained) << int(c.team) << c.aiEnemy;
        // The net figure drops by the full 100 in all three cases, including the one where the HP
        // stays put: the heal is booked even when it is not applied.
        EXPECT_EQ(u->netDamage(), -100) << int(c.team) << c.aiEnemy;
    }
}

TEST_F(HealDeathTest, AMonstersDropsMakeOneBoxPerPieceAndGoldIsCountedAtOnce) {
    UnitData* record = MakeRecord(kMonsterRow);
    // 50 gold and three pieces of item 7. The gold goes straight to the counter, and the pieces
    // become three boxes holding one each.
    record->m_DropItemDataList = {GetItemData(MoneyType::Gold, 0, 50, -1), GetItemData(MoneyType::EtcIt, 7, 3, -1)};
    ComponentController* u = MakeUnit(record, {}, {.team = TeamType::Monster, .pos = {4.f, 0.f, 6.f}});
    u->set_UnitDie();
    const InGameItemManager& loot = InGameItemManager::instance();
    EXPECT_EQ(loot.goldNum(), 50);
    EXPECT_TRUE(loot.bGoldAni);
    EXPECT_EQ(loot.boxNum(), 0);  // boxes count when they reach the HUD
    ASSERT_EQ(loot.itemList().size(), 3u);
    for (const auto& ref : loot.itemList()) {
        const InGameItemControl* box = ref.get();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->itemData().itemIconType(), MoneyType::EtcIt);
        EXPECT_EQ(box->itemData().itemID(), 7);
        EXPECT_EQ(box->itemData().itemCount(), 1);
        EXPECT_EQ(box->startPos(), eng::Vector3(4.f, 0.f, 6.f));
        // Boxes hang under the shared hero parent and not under the dying monster.
        EXPECT_EQ(box->object()->parent(), UnitManager::instance().heroParent()->object());
    }
    EXPECT_EQ(u->get_AIState(), AIState::DIE);
    // Handed out once.
    u->set_UnitDie();
    EXPECT_EQ(loot.goldNum(), 50);
    EXPECT_EQ(loot.itemList().size(), 3u);

    // A summoned monster and a hero drop nothing.
    for (const UnitOptions& o : {UnitOptions{.team = TeamType::Monster, .owner = UNIT_OWNER::SummonUnit},
                                 UnitOptions{.team = TeamType::Hero}}) {
        // These two carry drops as well, so unchanged totals prove that the team and the owner
        // decide, not an empty list.
        UnitData* other = MakeRecord(kMonsterRow);
        other->m_DropItemDataList = {GetItemData(MoneyType::Gold, 0, 5, -1), GetItemData(MoneyType::EtcIt, 7, 1, -1)};
        MakeUnit(other, {}, o)->set_UnitDie();
    }
    EXPECT_EQ(loot.goldNum(), 50);
    EXPECT_EQ(loot.itemList().size(), 3u);
}

// Unlike set_UnitDie above, which gives a hero no loot, a suicide pays out for the Hero team too.
// Summons and copies still give nothing.
TEST_F(HealDeathTest, ASuicideHandsOutAnOrdinaryUnitsDropsOnEitherSideAndLeavesATombStone) {
    struct Case {
        const char* name;
        TeamType team;
        UNIT_OWNER owner;
        int64_t gold;
        size_t boxes;
    };
    // Each paying unit adds 40 gold and 2 boxes to the shared totals: 40 and 2 after the monster,
    // 80 and 4 after the hero, then no change for the summon and the copy.
    const Case cases[] = {
        {"monster", TeamType::Monster, UNIT_OWNER::Player, 40, 2},
        {"hero", TeamType::Hero, UNIT_OWNER::Player, 80, 4},
        {"summon", TeamType::Monster, UNIT_OWNER::SummonUnit, 80, 4},
        {"copy", TeamType::Hero, UNIT_OWNER::UnitCopy, 80, 4},
    };
    BattleManager::instance().battleState = BattleState::Battle;
    const InGameItemManager& loot = InGameItemManager::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnitData* record = MakeRecord(kMonsterRow);
        record->m_DropItemDataList = {GetItemData(MoneyType::Gold, 0, 40, -1), GetItemData(MoneyType::EtcIt, 9, 2, -1)};
        ComponentController* u = MakeUnit(record, {}, {.team = c.team, .owner = c.owner});
        u->set_AIState(AIState::IDLE);
        u->set_Suicide(nullptr);
        EXPECT_EQ(loot.goldNum(), c.gold);  // running totals over the cases
        EXPECT_EQ(loot.itemList().size(), c.boxes);
        EXPECT_EQ(u->get_AIState(), AIState::TombStone);
        // The unit passes through DIE on its way to TombStone within the one call; no frame is
        // stepped here.
        EXPECT_EQ(u->aiComponent()->get_BeforAIState(), AIState::DIE);
    }
}

TEST_F(HealDeathTest, TheDieSoundIsLouderForRaidBossesAndABossGetsNoSlide) {
    struct Case {
        const char* name;
        UnitOptions options;
        float volume;  // 0: no sound
        bool slides;
    };
    const Case cases[] = {
        {"raid boss", {.team = TeamType::Monster, .raidBoss = true}, 1.f, false},
        {"monster", {.team = TeamType::Monster}, 0.5f, true},
        {"hero", {.team = TeamType::Hero}, 0.5f, true},
        {"summon", {.team = TeamType::Monster, .owner = UNIT_OWNER::SummonUnit}, 0.f, false},
    };
    // The row is edited in the shared table, so a new sound name has to be written before that
    // case's unit is built and killed.
    UnitTableData* row = TableDataManager::instance().Dic_UnitTable.find(kBossRow);
    ASSERT_NE(row, nullptr);
    int n = 0;
    for (const Case& c : cases) {
        // A fresh name per case keeps the reference count at 0 or 1; with a shared name, earlier
        // cases would add to it.
        const std::string sound = "snd_die_" + std::to_string(++n);
        row->sounds().dieSnd = sound;
        ComponentController* killer = Unit({.team = TeamType::Hero, .pos = {0.f, 0.f, 10.f}});
        ComponentController* u = MakeUnit(MakeRecord(kBossRow), {}, c.options);
        u->set_Damage(Kill(killer));
        EXPECT_EQ(u->get_AIState(), AIState::DIE) << c.name;
        EXPECT_EQ(AssetManager::instance().fxRefCount(sound, FxSoundHolder::Battle), c.volume > 0.f ? 1 : 0) << c.name;
        // Checked only when a sound is due, since for the summon the volume would say nothing
        // about this death.
        if (c.volume > 0.f) { EXPECT_FLOAT_EQ(SoundManager::instance().effVol(), c.volume) << c.name; }
        // The slide component joins at the end of the frame after the blow, so it cannot be looked
        // for before this step.
        Step(u);
        EXPECT_EQ(u->check_Component(ComponentType::DieKnockBackComponent), c.slides) << c.name;
    }
}

TEST_F(HealDeathTest, TheSlideTakesAThirdOfASecondAndEnds25UnitsAwayFromTheBlow) {
    // The killer stands at +x and the victim at the origin, so the victim turns towards +x and
    // slides towards -x.
    ComponentController* killer = Unit({.team = TeamType::Hero, .pos = {10.f, 0.f, 0.f}});
    ComponentController* u = Unit({.team = TeamType::Monster, .pos = {0.f, 0.f, 0.f}});
    u->set_Damage(Kill(killer));
    Step(u);  // the slide joins at the end of this frame
    auto* die = u->get_Component<DieComponent>(ComponentType::DieKnockBackComponent);
    ASSERT_NE(die, nullptr);
    EXPECT_EQ(die->state(), DieComponent::State::Init);
    Step(u);  // turns to face the blow
    EXPECT_EQ(die->state(), DieComponent::State::Downing);
    EXPECT_NEAR(u->get_transform()->forward().x, 1.f, 1e-4f);
    float elapsed = 0.f;
    std::vector<float> xs;
    // Runs for twice the 0.3 s of the slide, so the later samples show that the end point is kept.
    while (elapsed < 0.6f) {
        Step(u);
        elapsed += kStep;
        xs.push_back(u->get_Pos().x);
    }
    // Straight away from the killer, 25 units, reached within 0.3 s and kept.
    EXPECT_NEAR(xs[4], -25.f * 5.f * kStep / 0.3f, 0.05f);
    // If the end is never reached, the index equals the sample count, about 18, and the check
    // below fails.
    const int arrive = int(std::find_if(xs.begin(), xs.end(), [](float x) { return x <= -24.999f; }) - xs.begin());
    EXPECT_TRUE(arrive == 8 || arrive == 9) << arrive;  // the 9th or 10th thirtieth of a second (float sum)
    EXPECT_NEAR(xs.back(), -25.f, 1e-3f);
    EXPECT_NEAR(u->get_Pos().z, 0.f, 1e-4f);
}

TEST_F(HealDeathTest, ARevivalStopsTheSlideAtOnceAndAPauseHoldsIt) {
    ComponentController* killer = Unit({.team = TeamType::Hero, .pos = {0.f, 0.f, 10.f}});
    ComponentController* u = Unit({.team = TeamType::Monster});
    u->set_Damage(Kill(killer));
    // The first step adds the slide and the second turns the unit and enters Downing, which leaves
    // two steps of real movement, about 5.6 units towards -z.
    for (int f = 0; f < 4; ++f) Step(u);
    auto* die = u->get_Component<DieComponent>(ComponentType::DieKnockBackComponent);
    ASSERT_NE(die, nullptr);
    ASSERT_EQ(die->state(), DieComponent::State::Downing);
    // Paused, it stands; resumed, it goes on.
    u->pauseUnit(true);
    EXPECT_EQ(die->state(), DieComponent::State::Pause);
    u->pauseUnit(false);
    EXPECT_EQ(die->state(), DieComponent::State::Downing);
    const float z = u->get_Pos().z;
    // Makes sure the slide is under way; otherwise the unchanged position at the end would prove
    // nothing.
    ASSERT_LT(z, -1.f);
    u->aiComponent()->m_aiState = AIState::IDLE;  // standing again, as a revival leaves it
    // About seven steps of sliding are left, so ten would have carried the unit to its end point
    // had the slide gone on.
    for (int f = 0; f < 10; ++f) Step(u);
    EXPECT_EQ(die->state(), DieComponent::State::End);
    EXPECT_FLOAT_EQ(u->get_Pos().z, z);
}

TEST_F(HealDeathTest, TapHealsAndTapDamageWithTheirEffects) {
    ComponentController* hero = Unit();
    hero->set_Hp(100);
    // The counter is a running total, so the checks compare against a reading taken just before
    // the tap.
    int32_t shown = Numbers();
    // The fraction is dropped, not rounded: 40.9 heals 40, taking 100 to 140. The tap damage of
    // 20.5 below likewise takes 20.
    hero->set_TapHeal(40.9f);
    EXPECT_EQ(hero->get_UnitHpInt(), 140);
    EXPECT_EQ(Numbers(), shown + 1);  // the tap's number only: the heal itself shows none
    EXPECT_EQ(Named("Tap_Heal"), 1);

    ComponentController* boss = Unit({.team = TeamType::Monster, .raidBoss = true}, kBossRow);
    boss->set_Hp(30);
    shown = Numbers();
    boss->set_TouchDamage(20.5f);
    EXPECT_EQ(boss->get_UnitHpInt(), 10);
    EXPECT_EQ(Numbers(), shown + 1);
    EXPECT_EQ(Named("Tap_fx"), 1);
    EXPECT_EQ(TapManager::instance().nowTapGauge(), 0);
    // 15 against the remaining 10 stops at 0 HP. The refill of 5 comes with the kill; the tap
    // before it left the gauge at 0.
    boss->set_TouchDamage(15.f);
    EXPECT_EQ(boss->get_UnitHpInt(), 0);
    EXPECT_EQ(boss->get_AIState(), AIState::DIE);
    EXPECT_EQ(TapManager::instance().nowTapGauge(), 5);  // the kill's refill
    // A fallen boss takes no more taps.
    boss->set_TouchDamage(15.f);
    EXPECT_EQ(TapManager::instance().nowTapGauge(), 5);
}

TEST_F(HealDeathTest, AUnitShowsItsHealsTapsAndDeathThroughThePortItWasMadeWith) {
    using K = PresenterRecorder::Kind;
    // Built before the recorder on purpose: the last block shows that this unit still reports to
    // the game's side.
    ComponentController* before = Unit();
    PresenterRecorder port;
    ComponentController* u = Unit();
    const int32_t numbers = Numbers();
    const int32_t max = u->get_UnitHpInt();
    u->set_Hp(max - 200);
    port.shown.clear();
    u->set_Heal(50, true, true);
    // The heal's effect, its number and the new HP, in that order, and nothing on the game's side.
    ASSERT_EQ(port.shown.size(), 3u);
    EXPECT_EQ(port.shown[0].kind, K::CommandEffect);
    EXPECT_EQ(port.shown[0].unit, u);
    EXPECT_EQ(port.shown[0].value, int64_t(SkillCommandType::Heal));
    EXPECT_EQ(port.shown[1].kind, K::Number);
    EXPECT_EQ(port.shown[1].value, 50);
    EXPECT_TRUE(port.shown[1].flag);
    EXPECT_EQ(port.shown[2].kind, K::Hp);
    EXPECT_EQ(port.shown[2].value, max - 150);
    EXPECT_EQ(Numbers(), numbers);

    // A lethal tap: its effect and number, the HP at 0; the rules (the kill, the DIE state) as ever.
    port.shown.clear();
    // The unit is at its maximum less 150, so a tap worth the full maximum is sure to kill.
    u->set_TouchDamage(float(max));
    EXPECT_EQ(u->get_AIState(), AIState::DIE);
    ASSERT_EQ(port.of(K::UiOneShot).size(), 1u);
    EXPECT_EQ(port.of(K::Number).size(), 1u);
    ASSERT_EQ(port.of(K::Hp).size(), 1u);
    EXPECT_EQ(port.of(K::Hp)[0].value, 0);
    // The recorder kept the effect to itself, so no such object was created in the scene.
    EXPECT_EQ(Named("Tap_fx"), 0);

    // A unit made before the recorder keeps the game's port.
    port.shown.clear();
    before->set_Hp(before->get_UnitHpInt() - 100);
    before->set_Heal(50, true, true);
    EXPECT_TRUE(port.shown.empty());
    EXPECT_EQ(Numbers(), numbers + 1);
}

}  // namespace

// The order of refill and cost shows only when the gauge is full, so the steps go from too little,
// to exactly enough, to the maximum.
TEST_F(HealDeathTest, ATapPaysItsCostAfterTheRefillOfTheKillItMade) {
    TapManager& tap = TapManager::instance();
    tap.m_nTapAtkGauge = 10;
    tap.m_TapValueList.set(1, 20.f);
    tap.m_nTapAtkMultiple = 2;
    ComponentController* boss = Unit({.team = TeamType::Monster, .raidBoss = true}, kBossRow);
    boss->set_Hp(100);
    // One point short of the cost: no damage and nothing spent.
    tap.m_nGameTapGauge = 9;
    tap.setTapDamage(boss);
    EXPECT_EQ(boss->get_UnitHpInt(), 100);
    EXPECT_EQ(tap.nowTapGauge(), 9);
    // The cost held: 20 × 2 off, the cost spent.
    tap.m_nGameTapGauge = 10;
    tap.setTapDamage(boss);
    EXPECT_EQ(boss->get_UnitHpInt(), 60);
    EXPECT_EQ(tap.nowTapGauge(), 0);
    // A killing tap at the maximum: the refill finds the gauge full, then the cost goes.
    boss->set_Hp(30);
    // Refill first: 100 + 5 is cut to 100, and the cost of 10 leaves 90. Paying first would give
    // 90 + 5 = 95, so the final check tells the two orders apart.
    tap.m_nGameTapGauge = 100;
    tap.setTapDamage(boss);
    EXPECT_EQ(boss->get_AIState(), AIState::DIE);
    EXPECT_EQ(tap.nowTapGauge(), 100 - 10);
}
