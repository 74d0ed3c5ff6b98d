// Which skills a unit holds, which one starts by choice, the casting sequence and the trigger
// controls' conditions, on fixture units whose skill ids follow the table id × 16 + n layout.
#include "SkillFixture.h"

#include "battle/units/AIComponent.h"
#include "battle/skills/BaseSkillControl.h"
#include "data/DefineClass.h"
#include "data/rows/ModeTables.h"
#include "modes/tower/ChallengeTowerManager.h"
#include "test_support/TowerFloor.h"
#include "modes/realtime/ThreeBattleManager.h"
#include "engine/Resources.h"
#include "engine/DateTime.h"

namespace {

using M = SkillMainType;
using SkillUnits::SkillSetup;

// Adds nothing to SkillFixture. It gives these tests a suite name of their own, and GoogleTest
// builds a new fixture object for each of them.
class SkillTriggerTest : public SkillFixture {};

// A component of a run-time type that does nothing (a control effect present on the unit).
class Present : public ComponentBase {
public:
    // The base constructor gets only the owner, so the type is set here. It should equal the type
    // the component is added under, as the stun helper further down does by passing StunComponent
    // twice.
    Present(ComponentController* owner, ComponentType type) : ComponentBase(owner) { m_ComponentType = type; }
    // This and the other empty overrides keep the component inert: frames and round starts run no
    // logic of its own, so a test can rely on the mere presence of its type.
    void Update() override {}
    void init() override {}
    void destroy() override {}
    void InitRound() override {}
};

// Each unit holds a charged Main skill and a CoolTime skill that is ready from the start. When the
// Main skill may not start by choice, the question falls through to slot 2 instead of returning 0,
// so both outcomes show up as an id.
TEST_F(SkillTriggerTest, AHerosFullMainSkillStartsByChoiceOnlyUnderAutoOrAsARaidHeroAI) {
    struct Case {
        const char* name;
        TeamType team;
        bool autoOn;
        BattleState state;
        RaidAIType raid;
        bool mainChosen;
    };
    const Case cases[] = {
        {"hero, auto off", TeamType::Hero, false, BattleState::Battle, RaidAIType::None, false},
        {"hero, auto on", TeamType::Hero, true, BattleState::Battle, RaidAIType::None, true},
        {"raid HeroAI, auto off", TeamType::Hero, false, BattleState::RealRaidBattle, RaidAIType::HeroAI, true},
        {"raid own hero, auto off", TeamType::Hero, false, BattleState::RealRaidBattle, RaidAIType::My, false},
        {"monster", TeamType::Monster, false, BattleState::Battle, RaidAIType::None, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both values live in a singleton that the loop shares, so every case sets both of them,
        // and does so before its unit is made.
        BattleManager::instance().bAuto = c.autoOn;
        BattleManager::instance().battleState = c.state;
        ComponentController* u = MakeSkillUnit({.unit = {.team = c.team},
                                                .slots = {{1, {.type = M::Main}}, {2, {.type = M::CoolTime}}}});
        if (c.raid != RaidAIType::None) {
            // The raid role comes with the raid hero's own AI.
            u->componentDic->Take(ComponentType::AIComponent);
            // The replacement goes through init() and is set to IDLE before it is inserted. The
            // previous AI component has to be taken out first, as both use the same dictionary
            // key.
            auto ai = std::make_unique<RaidHeroAIComponent>(u, c.raid);
            ai->init();
            ai->m_aiState = AIState::IDLE;
            u->componentDic->Insert(ComponentType::AIComponent, std::move(ai));
        }
        // The gauge shows the share of the delay still to wait: 1 is uncharged, 0 is ready. 1000
        // is far more than the main skill's delay, and the remaining time stops at 0 instead of
        // going negative.
        u->add_SkillCoolTime(1000.f);
        ASSERT_EQ(u->get_SkillCoolTimeGaugeValue(), 0.f);
        // With the table id × 16 + n layout these are 300 × 16 + 1 = 4801 and 300 × 16 + 2 = 4802.
        const int32_t main = Id(300, 1), other = Id(300, 2);
        // The call does more than answer: it starts the skill whose id it returns, which is why
        // runSkillID() reports the same id right after it and why the case ends with a reset.
        EXPECT_EQ(u->run_AvailableSkillID(false), c.mainChosen ? main : other);
        EXPECT_EQ(Skills(u)->runSkillID(), c.mainChosen ? main : other);
        u->Reset_Skill(true);
        EXPECT_EQ(Skills(u)->runSkillID(), 0);
    }
}

// One run_MainSkill call has to start three controls. They must share a seed, and all three
// commands must leave in the same frame.
TEST_F(SkillTriggerTest, MainSkillStartsItsTogetherSkillsWithOneSeedAndPlaysTheLastTogetherSlotSound) {
    // The seed comes from the clock, so time is frozen at a value whose upper and lower halves
    // differ. Keeping the low 32 bits of 0x0123456789ABCDEF gives 0x89ABCDEF.
    eng::Clock::instance().setFixed(eng::DateTime(0x123456789ABCDEFll));
    const SkillSetup main{.type = M::Main, .fx = {0.f}};
    ComponentController* u = MakeSkillUnit(
        {.unit = {.team = TeamType::Monster},
         .slots = {{1, main}, {2, {.type = M::Main_Together}}, {3, {.type = M::Main_Together}}}});
    UnitTableData* table = Table(u);
    // The sound array counts from 0 while skill ids count from 1, so "snd_slot2" belongs to
    // Id(300, 3), the last together skill, and "snd_slot0" to the main skill itself.
    for (int slot = 0; slot < 4; ++slot) table->sounds().m_SkillSnd[size_t(slot)] = "snd_slot" + std::to_string(slot);
    table->addVoiceData(Id(300, 1), "snd_extra");
    // The list holds the together skills in slot order and leaves out the main skill that starts
    // them.
    EXPECT_EQ(Skills(u)->mainTogetherIdx(), (std::vector<int32_t>{Id(300, 2), Id(300, 3)}));

    u->add_SkillCoolTime(1000.f);
    ASSERT_TRUE(u->run_MainSkill(false));
    EXPECT_EQ(u->get_AIState(), AIState::SKILL);
    // 0x89ABCDEF does not fit a positive int32_t. Going through uint32_t keeps the bit pattern, so
    // the expected seed is the negative number -1985229329.
    const int32_t seed = int32_t(uint32_t(0x89ABCDEFu));
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(Control(u, Id(300, n))->skillState(), SkillState::RunSkill) << n;
        EXPECT_EQ(Control(u, Id(300, n))->RndSeed(), seed) << n;
    }
    // No frame has run yet, so the extra voice belongs to the start itself, unlike the slot sound,
    // which is checked after the frame.
    EXPECT_EQ(Sounds("snd_extra"), 1);
    Frame({u});
    // All three commands in the one frame, with the one seed.
    EXPECT_EQ(Casts(u), (std::vector<int32_t>{Id(300, 1), Id(300, 2), Id(300, 3)}));
    for (const auto& c : uses.of(u)) EXPECT_EQ(c.seed, seed);
    EXPECT_EQ(Sounds("snd_slot2"), 1);
    EXPECT_EQ(Sounds("snd_slot0"), 0);
    // A together skill never starts by choice.
    u->Reset_Skill(false);
    // Starting the main skill set its remaining time back to the full delay, so it has to be
    // charged again before it can be chosen.
    u->add_SkillCoolTime(1000.f);
    EXPECT_EQ(u->run_AvailableSkillID(false), Id(300, 1));
}

// The effect is recorded at the start of the main skill, before any frame runs. JobType::Max
// serves as a job that gets no effect, and the last case sets the tower flag.
TEST_F(SkillTriggerTest, AMainSkillShowsItsGroundEffectOnlyForTheThreeJobsAndNeverForATowerUnit) {
    struct Case {
        JobType job;
        bool tower;
        bool shown;
    } cases[] = {
        {JobType::Tanker, false, true},
        {JobType::Supporter, false, true},
        {JobType::Max, false, false},
        {JobType::Dealer, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.job));
        ComponentController* u =
            MakeSkillUnit({.unit = {.team = TeamType::Monster}, .slots = {{1, {.type = M::Main, .fx = {0.f}}}}});
        // The job and the tower flag are changed after the unit has been built, so the test relies
        // on both being read when the skill starts.
        Table(u)->jobType = c.job;
        u->m_bTowerUnit = c.tower;
        // The recorder keeps what earlier cases produced, so only the growth of the list belongs
        // to this case.
        const size_t before = shown.of(PresenterRecorder::Kind::MainSkillEffect).size();
        u->add_SkillCoolTime(1000.f);
        ASSERT_TRUE(u->run_MainSkill(false));
        const auto effects = shown.of(PresenterRecorder::Kind::MainSkillEffect);
        // ASSERT rather than EXPECT, because effects.back() below would be undefined on an empty
        // list.
        ASSERT_EQ(effects.size() - before, c.shown ? 1u : 0u);
        if (c.shown) {
            EXPECT_EQ(effects.back().unit, u);
            EXPECT_EQ(effects.back().at, UnitEffPos::Ground);
        }
    }
}

// With two open slots, the CoolTime skill in slot 4 is left out although its row is valid. The
// Sub_Add skill in slot 5 lies just as far outside and is still held. A slot written as {0} is
// empty.
TEST_F(SkillTriggerTest, OpenSlotsDecideWhichSkillsAreHeldButASubAddRowInAnySlotGetsAControl) {
    ComponentController* u = MakeSkillUnit({.unit = {.team = TeamType::Monster},
                                            .openSlots = 2,
                                            .slots = {{1, {.type = M::CoolTime}},
                                                      {0},
                                                      {0},
                                                      {4, {.type = M::CoolTime}},
                                                      {5, {.type = M::Sub_Add, .refValue = 1}}}});
    EXPECT_EQ(Skills(u)->skillIDList(), (std::vector<int32_t>{Id(300, 1), Id(300, 5)}));
    // The Sub_Add row's refValue is the slot of the skill it accompanies, here 1, and the map
    // stores it under the Sub_Add skill's own id.
    EXPECT_EQ(Skills(u)->subTogetherIdx().at(Id(300, 5)), 1);
    EXPECT_EQ(u->run_AvailableSkillID(false), Id(300, 1));
    // Only Id(300, 1) was chosen. Its start pulled the Sub_Add control along and handed it the
    // same seed, so both commands go out in the next frame.
    EXPECT_EQ(Control(u, Id(300, 5))->skillState(), SkillState::RunSkill);
    EXPECT_EQ(Control(u, Id(300, 5))->RndSeed(), Control(u, Id(300, 1))->RndSeed());
    Frame({u});
    EXPECT_EQ(Casts(u), (std::vector<int32_t>{Id(300, 1), Id(300, 5)}));
}

// A control needs both a table row and an attack record. The list is compared after two attempts
// that each lack one of them, and it must still hold just the two skills from setup.
TEST_F(SkillTriggerTest, HeldSkillsWithoutRecordOrRowGetNoControlAndCopiesHoldNone) {
    ComponentController* u = MakeSkillUnit({.unit = {.team = TeamType::Monster},
                                            .slots = {{1, {.type = M::CoolTime}}, {2, {.type = M::CoolTime}}}});
    // A skill whose record the model lacks: the factory logs and makes nothing.
    SkillUnits::Row(Id(300, 9), {.type = M::CoolTime});
    // The row for skill 9 was registered just above, so the lookup finds it. What is absent is the
    // record, which is why this attempt differs from the null row that follows.
    Skills(u)->addSkillTypeControl(TableDataManager::instance().get_SkillTableData(Id(300, 9)));
    Skills(u)->addSkillTypeControl(nullptr);
    EXPECT_EQ(Skills(u)->skillIDList(), (std::vector<int32_t>{Id(300, 1), Id(300, 2)}));

    ComponentController* copy = MakeSkillUnit({.unit = {.team = TeamType::Monster, .owner = UNIT_OWNER::UnitCopy},
                                               .slots = {{1, {.type = M::CoolTime}}}});
    // The copy is set up with a valid skill in slot 1, so the empty list comes from its owner type
    // and not from its data.
    EXPECT_TRUE(Skills(copy)->skillIDList().empty());
    // Round-start skills are for player-owned units only.
    ComponentController* summon =
        MakeSkillUnit({.unit = {.team = TeamType::Hero, .owner = UNIT_OWNER::SummonUnit},
                       .slots = {{1, {.type = M::FirstSkill}}, {2, {.type = M::RoundStartBuff}}}});
    // An id of 0 means that no such skill is held. run_RoundFirstSkill() then reports false
    // instead of starting something.
    EXPECT_EQ(Skills(summon)->firstSkillID(), 0);
    EXPECT_EQ(Skills(summon)->firstBuffSkillID(), 0);
    EXPECT_FALSE(summon->run_RoundFirstSkill());
}

// The trigger looks at the attack about to happen. With refValue 3, two attacks are already
// counted when the third is asked for, so that one becomes the skill. The skill attack counts as
// well, which puts the next ones at 6 and 9.
TEST_F(SkillTriggerTest, EveryNthAttackOfARoundIsTheSkill) {
    ComponentController* u = MakeSkillUnit(
        {.unit = {.team = TeamType::Monster}, .slots = {{1, {.type = M::NAtkPer, .refValue = 3}}}});
    std::vector<int> skillAttacks;
    for (int attack = 1; attack <= 9; ++attack) {
        // The previous pass left the unit in an attack or skill state, so it is put back to IDLE
        // before it is told to attack again.
        u->aiComponent()->set_AIState(AIState::IDLE);
        u->run_UnitAttack();
        if (u->get_AIState() == AIState::SKILL) skillAttacks.push_back(attack);
        u->Reset_Skill(false);
    }
    EXPECT_EQ(skillAttacks, (std::vector<int>{3, 6, 9}));
    // A new round counts from its start again.
    u->dataComponent()->InitRound();
    Skills(u)->InitRound();
    std::vector<int> again;
    for (int attack = 1; attack <= 3; ++attack) {
        // Here the question is asked directly, without an attack, so the test has to raise the
        // attack count itself. It does so after the question, which means that attack 3 is judged
        // with a count of 2.
        if (u->run_AvailableSkillID(false) != 0) again.push_back(attack);
        u->add_AttackCount(1);
    }
    EXPECT_EQ(again, (std::vector<int>{3}));
}

// The unit has 1000 HP, so refValue 50 puts the limit at 500. Two conditions must hold together:
// the HP differs from the one last judged, and it is at or below the limit.
TEST_F(SkillTriggerTest, HpLowJudgesOnlyChangedHpAndNothingDuringItsCoolTime) {
    ComponentController* u = MakeSkillUnit(
        {.unit = {.team = TeamType::Monster}, .slots = {{1, {.type = M::HpLow, .refValue = 50, .coolTime = 10.f}}}});
    // A started skill is ended at once, so that the next question is not asked while it still
    // runs. The helper therefore tests the trigger alone.
    auto ask = [&] {
        const bool started = u->run_AvailableSkillID(false) != 0;
        if (started) u->Reset_Skill(false);
        return started;
    };
    EXPECT_FALSE(ask());  // full HP, unchanged
    u->set_Hp(450);
    EXPECT_TRUE(ask());
    // Ten seconds of changes nobody judges.
    for (int s = 0; s < 10; ++s) {
        // The values switch between 450 and 300, both under the limit and ending on 300. If
        // questions during the cool time stored the HP, the 450 set after the loop would count as
        // a change and start the skill.
        u->set_Hp(s % 2 ? 300 : 450);
        EXPECT_FALSE(ask()) << s;
        Frame({u}, 1.f);
    }
    // By now the ten seconds are over. The skill stays quiet only because 450 is still the HP
    // remembered from the start before the loop.
    u->set_Hp(450);
    EXPECT_FALSE(ask());  // the HP of the last question
    EXPECT_FALSE(ask());
    u->set_Hp(600);
    EXPECT_FALSE(ask());  // changed, but above the share
    u->set_Hp(500);
    EXPECT_TRUE(ask());  // at the share exactly
}

// The trigger compares the enemy count with the one stored at the last question. Two deaths
// between questions give one start, and asking again at the same count gives none.
TEST_F(SkillTriggerTest, DeathEnemyCountsDeathsBetweenQuestionsOnce) {
    BattleManager& bm = BattleManager::instance();
    // Set before the round start and the first question, so that 5 is the number the later drop to
    // 3 is measured against.
    bm.m_nEnemyTeamCount = 5;
    ComponentController* u = MakeSkillUnit(
        {.unit = {.team = TeamType::Hero}, .slots = {{1, {.type = M::DeathEnemy}}}});
    Skills(u)->InitRound();
    EXPECT_EQ(u->run_AvailableSkillID(false), 0);
    bm.m_nEnemyTeamCount = 3;
    EXPECT_EQ(u->run_AvailableSkillID(false), Id(300, 1));
    u->Reset_Skill(false);
    EXPECT_EQ(u->run_AvailableSkillID(false), 0);
    // New arrivals are only stored; the next death starts it again.
    bm.m_nEnemyTeamCount = 6;
    EXPECT_EQ(u->run_AvailableSkillID(false), 0);
    // 5 is more than the 3 that last started the skill, but less than the 6 stored since. The
    // comparison is with the last stored count, not with the lowest one seen.
    bm.m_nEnemyTeamCount = 5;
    EXPECT_EQ(u->run_AvailableSkillID(false), Id(300, 1));
}

// Members and summons are added up: 3 + 1 = 4 at the start. Losing the summon makes it 3, which
// counts as a loss although the member count itself has not moved.
TEST_F(SkillTriggerTest, DeathTeamCountsTheOwnSidesMembersAndSummons) {
    BattleManager& bm = BattleManager::instance();
    bm.m_nMyTeamCount = 3;
    bm.m_nMySummonUnitNum = 1;
    ComponentController* u = MakeSkillUnit(
        {.unit = {.team = TeamType::Hero}, .slots = {{1, {.type = M::DeathTeam, .coolTime = 4.f}}}});
    Skills(u)->InitRound();
    auto ask = [&] {
        const bool started = u->run_AvailableSkillID(false) != 0;
        if (started) u->Reset_Skill(false);
        return started;
    };
    EXPECT_FALSE(ask());
    bm.m_nMySummonUnitNum = 0;  // a summon of the own side fell
    // No time has passed since the round began, so the cool time does not hold back the first
    // start. It runs from a start onwards.
    EXPECT_TRUE(ask());
    // During the cool time a loss is not judged, and the count stays the one of the last question.
    bm.m_nMyTeamCount = 2;
    EXPECT_FALSE(ask());
    // The sum fell from 3 to 2 during the cool time. The refused question did not store the 2, so
    // the loss still starts the skill once four seconds are over.
    for (int s = 0; s < 4; ++s) Frame({u}, 1.f);
    EXPECT_TRUE(ask());
    for (int s = 0; s < 4; ++s) Frame({u}, 1.f);
    // A revived member is only stored; the next loss counts from there.
    bm.m_nMyTeamCount = 3;
    EXPECT_FALSE(ask());
    bm.m_nMyTeamCount = 2;
    EXPECT_TRUE(ask());
    // The enemy side's losses are not its business.
    for (int s = 0; s < 4; ++s) Frame({u}, 1.f);
    bm.m_nEnemyTeamCount -= 1;
    EXPECT_FALSE(ask());
}

// Unlike HpLow, this trigger keeps no memory of the HP it judged: a target that stays low starts
// the skill again after every cool time.
TEST_F(SkillTriggerTest, TargetHpLowAsksTheCurrentTargetsShare) {
    ComponentController* u = MakeSkillUnit(
        {.unit = {.team = TeamType::Hero}, .slots = {{1, {.type = M::TargetHpLow, .refValue = 30, .coolTime = 2.f}}}});
    ComponentController* target = MakeUnit({.team = TeamType::Monster});
    // The lambda captures this by reference, so assigning it later changes the target for the
    // following questions.
    ComponentController* aim = nullptr;
    // The end of a cast searches again; the fixture's units are not in the registry to be found.
    auto ask = [&] {
        u->aiComponent()->m_targetUnitCon = aim;
        const bool started = u->run_AvailableSkillID(false) != 0;
        if (started) u->Reset_Skill(false);
        return started;
    };
    u->set_Hp(100);  // the unit's own share does not matter
    EXPECT_FALSE(ask());  // no target
    aim = target;
    // The target has 1000 HP, so 350 is 35 percent and above the 30 asked for, while the 250 set
    // below is 25 percent and under it.
    target->set_Hp(350);
    EXPECT_FALSE(ask());
    target->set_Hp(250);
    EXPECT_TRUE(ask());
    // Unchanged HP still counts once the cool time has run out.
    EXPECT_FALSE(ask());
    Frame({u}, 1.f);
    EXPECT_FALSE(ask());
    Frame({u}, 1.f);
    EXPECT_TRUE(ask());
    // A round start clears the cool time.
    Skills(u)->InitRound();
    // No frame has run since the start just above, so the two-second cool time would still refuse.
    // The round start in between is the only thing that lets this one through.
    EXPECT_TRUE(ask());
}

// The trigger looks through the registered units, so every unit that matters is enlisted. The
// enemy and the summon are stunned before the ally, to show that neither of them is enough.
TEST_F(SkillTriggerTest, TargetNoControlWaitsForAControlledMemberOfTheOwnSide) {
    ComponentController* u = Enlist(MakeSkillUnit(
        {.unit = {.team = TeamType::Hero}, .slots = {{1, {.type = M::TargetNoControl, .coolTime = 3.f}}}}));
    ComponentController* ally = Enlist(MakeUnit({.team = TeamType::Hero}));
    ComponentController* summon = Enlist(MakeUnit({.team = TeamType::Hero, .owner = UNIT_OWNER::SummonUnit}));
    ComponentController* enemy = Enlist(MakeUnit({.team = TeamType::Monster}));
    auto ask = [&] {
        const bool started = u->run_AvailableSkillID(false) != 0;
        if (started) u->Reset_Skill(false);
        return started;
    };
    auto stun = [](ComponentController* x) {
        // Only the component's type matters here. Present does nothing in its Update, so the stun
        // does not wear off, and the later questions depend on the cool time alone.
        x->add_Component(ComponentType::StunComponent, std::make_unique<Present>(x, ComponentType::StunComponent));
    };
    EXPECT_FALSE(ask());
    stun(enemy);
    stun(summon);
    EXPECT_FALSE(ask());  // an enemy or an own summon under control does not count
    stun(ally);
    EXPECT_TRUE(ask());
    EXPECT_FALSE(ask());
    for (int s = 0; s < 3; ++s) Frame({u}, 1.f);
    EXPECT_TRUE(ask());
    // A round start lets it go at once.
    Skills(u)->InitRound();
    EXPECT_TRUE(ask());
}

// This control starts itself from its own Update instead of waiting to be chosen. It is built by
// hand outside the unit's skill list, so the test has to drive it.
TEST_F(SkillTriggerTest, TheWorldBossSkillStartsItselfEachPeriodWhileTheBossLives) {
    const int32_t id = Id(300, 1);
    ComponentController* boss = MakeSkillUnit({.unit = {.team = TeamType::Monster}});
    SkillUnits::Row(id, {.type = M::CoolTime, .coolTime = 3.f});
    // The row and the record both have to exist before the control is constructed, because it
    // takes its period and its attack data from them.
    AttackData* atk = SkillUnits::Record(boss, id);
    WorldBossSkillTypeCont control(id, boss, atk);
    EXPECT_FLOAT_EQ(control.get_SkillCoolTime(false), 3.f);  // a full period before the first
    EXPECT_FALSE(control.isAvailableSkill());
    std::vector<int> sent;
    auto second = [&](int s) {
        // No unit is passed, so the frame only moves time on. The control's Update then runs once,
        // and the cast count is taken in between to tie a command to its second.
        Frame({}, 1.f);
        const size_t before = Casts(boss).size();
        control.Update();
        if (Casts(boss).size() > before) sent.push_back(s);
    };
    // Whole seconds land the remaining time on 0 exactly: that is the moment, not a stall.
    for (int s = 1; s <= 7; ++s) second(s);
    EXPECT_EQ(sent, (std::vector<int>{4, 7}));  // started at 3 and 6, each sent at the next frame
    // A fallen boss starts nothing more, even after its period.
    boss->set_Hp(0);
    // The period begun at second 6 runs out at 9, well inside this loop, so a living boss would
    // have cast again.
    for (int s = 8; s <= 14; ++s) second(s);
    EXPECT_EQ(sent.size(), 2u);
    // isAvailableSkill() looks at the elapsed time and not at the boss's life. The check that
    // holds back a fallen boss is made on the way through Update.
    EXPECT_TRUE(control.isAvailableSkill());
    // The round start gives it a full period again.
    control.initRound_Skill();
    EXPECT_FLOAT_EQ(control.get_SkillCoolTime(false), 3.f);
}

// Damage is counted in steps of refValue percent of the unit's HP: 10 percent of 10000 is 1000. A
// hit worth several steps starts the skill once and uses up all of its whole steps, while the
// remainder stays for later.
TEST_F(SkillTriggerTest, TotalDamageStartsOncePerJumpAndUsesWholeSteps) {
    ComponentController* u = MakeSkillUnit({.unit = {.team = TeamType::Monster, .hp = 10000},
                                            .slots = {{1, {.type = M::TotalDmg, .refValue = 10}}}});
    ComponentController* none = MakeSkillUnit({.unit = {.team = TeamType::Monster, .hp = 10000},
                                               .slots = {{1, {.type = M::TotalDmg, .refValue = 0}}}});
    auto* control = static_cast<TotalDmgSkillTypeCont*>(Control(u, Id(300, 1)));
    EXPECT_EQ(control->m_nRunDamage, 1000);
    // Despite its name, set_MinHp acts here as a report of damage taken, and the amounts add up
    // over the calls: 2500, then 2999, then 3000.
    for (ComponentController* x : {u, none}) x->dataComponent()->set_MinHp(2500);
    EXPECT_EQ(u->run_AvailableSkillID(false), Id(300, 1));
    // 2500 holds two whole steps, so 2000 is used and 500 is carried over.
    EXPECT_EQ(control->m_nUseDamage, 2000);
    u->Reset_Skill(false);
    EXPECT_EQ(u->run_AvailableSkillID(false), 0);
    // The total is now 2999. Minus the used 2000 that leaves 999, one short of a step, and the
    // single point reported next completes it.
    u->dataComponent()->set_MinHp(499);
    EXPECT_EQ(u->run_AvailableSkillID(false), 0);
    u->dataComponent()->set_MinHp(1);
    EXPECT_EQ(u->run_AvailableSkillID(false), Id(300, 1));
    // A step of nothing never starts.
    EXPECT_EQ(none->run_AvailableSkillID(false), 0);
}

// The cost is a percentage of the current HP, with the fraction dropped. 30 percent of 1000 is
// 300. 50 percent of 999 is 499.5, taken as 499, which leaves 500. 50 percent of 1 becomes 0, so
// this command does not take the last point.
TEST_F(SkillTriggerTest, UseNowHpCostsAShareOfTheCurrentHpShownAsDamage) {
    struct Case {
        int32_t hp;
        float value;
        int32_t after;
    };
    for (const Case& c : {Case{1000, 30.f, 700}, Case{1, 50.f, 1}, Case{999, 50.f, 500}}) {
        SCOPED_TRACE(c.hp);
        ComponentController* u = MakeSkillUnit(
            {.unit = {.team = TeamType::Monster, .hp = 1000},
             .slots = {{1, {.type = M::CoolTime, .cmd = SkillCommandType::UseNowHp, .values = {c.value, 0.f, 0.f}}}}});
        u->set_Hp(c.hp);
        // The hit numbers pile up over the cases, so the old size is kept. One number is expected
        // each time, even in the case where the cost is 0.
        const size_t numbers = HitNumbers().size();
        ASSERT_EQ(u->run_AvailableSkillID(false), Id(300, 1));
        Frame({u});
        EXPECT_EQ(u->get_UnitHpInt(), c.after);
        ASSERT_EQ(HitNumbers().size(), numbers + 1);
        EXPECT_EQ(HitNumbers().back().value, c.hp - c.after);
        // The unit is new in each case, so its damage total holds just this one cost.
        EXPECT_EQ(u->get_UnitData(StatType::TotalDmg), float(c.hp - c.after));
    }
}

// The main skill of unit table 205 follows rules of its own: it can be started without a charge,
// it is left out of the choice, and its cast kills the unit and drops the death skill it held.
TEST_F(SkillTriggerTest, TheBombsSelfDestructionIsNeverChosenAndKillsItWithoutItsDeathSkill) {
    BattleManager::instance().bAuto = true;
    ComponentController* bomb = MakeSkillUnit({.unit = {.team = TeamType::Monster},
                                               .tableID = 205,
                                               .slots = {{1, {.type = M::Main, .attackFrame = 3.f}},
                                                         {2, {.type = M::Death}}}});
    // The special treatment hangs on this one id, 205 × 16 + 1 = 3281. If the constant and the
    // table id drifted apart, the rest of the test would exercise an ordinary main skill, so it
    // stops here.
    ASSERT_EQ(Id(205, 1), DefineClass::ZEDO_BOOM_MAINSKILL_ID);
    EXPECT_GT(bomb->get_SkillCoolTime(false), 0.f);  // not charged, yet always available
    EXPECT_EQ(bomb->run_AvailableSkillID(false), 0);
    ASSERT_TRUE(bomb->run_MainSkill(false));
    Frame({bomb});
    Frame({bomb});
    // After two of the three frames nothing may have happened yet: death belongs to the cast
    // moment and not to the start.
    EXPECT_TRUE(Casts(bomb).empty());
    EXPECT_NE(bomb->get_AIState(), AIState::DIE);
    Frame({bomb});  // the cast moment: frame 3
    EXPECT_EQ(Casts(bomb), (std::vector<int32_t>{Id(205, 1)}));
    EXPECT_EQ(bomb->get_AIState(), AIState::DIE);
    // The unit was given a Death skill in slot 2. The cast clears the stored id, so both the
    // question and the attempt to run it are refused.
    EXPECT_EQ(Skills(bomb)->deathSkillID(), 0);
    EXPECT_FALSE(bomb->isAvailable_DeathSkill());
    EXPECT_FALSE(bomb->run_DeathSkill());
}

TEST_F(SkillTriggerTest, TheMainSkillGaugeStartsFullOnlyForUnit203) {
    for (int32_t table : {203, 300}) {
        ComponentController* u =
            MakeSkillUnit({.unit = {.team = TeamType::Hero}, .tableID = table, .slots = {{1, {.type = M::Main}}}});
        // get_SkillCoolTimeGaugeValue() is the share still to wait, so a full charge reads 0. The
        // full delay, asked for with true, is 30 for both tables: only the starting point differs.
        EXPECT_EQ(u->get_SkillCoolTimeGaugeValue(), table == 203 ? 0.f : 1.f) << table;
        EXPECT_EQ(u->get_SkillCoolTime(true), 30.f) << table;
    }
}

// A positive amount shortens the wait and a negative one lengthens it. The remaining time stays
// between 0 and the full delay of 30, whichever way it is pushed.
TEST_F(SkillTriggerTest, TheMainSkillChargesWithTheFightingFramesOnlyAndClampsEveryCharge) {
    ComponentController* u =
        MakeSkillUnit({.unit = {.team = TeamType::Monster}, .slots = {{1, {.type = M::Main}}}});
    Frame({u}, 1.f);
    EXPECT_FLOAT_EQ(u->get_SkillCoolTime(false), 29.f);
    BattleManager::instance().battleState = BattleState::InitBattle;
    // The same second passes in InitBattle, yet the remaining time stays at 29: frames outside the
    // fight do not charge the skill.
    Frame({u}, 1.f);
    EXPECT_FLOAT_EQ(u->get_SkillCoolTime(false), 29.f);
    BattleManager::instance().battleState = BattleState::Battle;
    // 29 + 5 would be 34, which is cut back to 30.
    u->add_SkillCoolTime(-5.f);
    EXPECT_FLOAT_EQ(u->get_SkillCoolTime(false), 30.f);  // never above the full delay
    u->add_SkillCoolTime(1000.f);
    EXPECT_FLOAT_EQ(u->get_SkillCoolTime(false), 0.f);
    u->add_SkillCoolTime(-5.f);  // an Add_CoolTime of 5 on a ready skill
    EXPECT_FLOAT_EQ(u->get_SkillCoolTime(false), 5.f);
    EXPECT_FLOAT_EQ(u->get_SkillCoolTimeGaugeValue(), 5.f / 30.f);
    u->add_SkillCoolTime(1000.f);
    ASSERT_TRUE(u->run_MainSkill(false));
    EXPECT_FLOAT_EQ(u->get_SkillCoolTime(false), 30.f);  // a start sets it back to full
    EXPECT_EQ(u->get_SkillCoolTimeGaugeValue(), 1.f);
}

}  // namespace

namespace {

// The unit is made without slots, and its one skill is put together by hand, because the test
// needs details on the record before the control is created: a ready effect at frame 2, a sound at
// 3, an added effect at 4 and the cast at 6.
TEST_F(SkillTriggerTest, TheCastPlaysItsReadyEffectsSoundAndCommandAtTheirFrames) {
    ComponentController* u = MakeSkillUnit({.unit = {.team = TeamType::Monster}});
    UnitTableData* table = Table(u);
    // The slot arrays count from 0, so index 1 belongs to skill 2. The sound has to sit at the
    // same index as the id for the skill to find it.
    table->aSkill[1] = Id(300, 2);
    table->sounds().m_SkillSnd[1] = "snd_cast";
    const int32_t id = Id(300, 2);
    SkillUnits::Row(id, {.type = SkillMainType::CoolTime});
    AttackData* atk = SkillUnits::Record(u, id, 6.f, {3.f});  // frames until the record starts
    atk->readyEffectFrame = 2.f;
    atk->readyEffectName = "Ready";
    atk->readyEffectType = ReadyEffectType::StaticObj;
    auto* extra = atk->object()->AddComponent<AddReadyEff>();
    // These four lists run in parallel: entry i of each describes the same added effect. Anyone
    // adding an effect has to extend all of them.
    extra->readyEffectName = {"Extra"};
    extra->readyEffectFrame = {4.f};
    extra->readyEffectType = {ReadyEffectType::BipadChildren};
    extra->readyEffectPos = {nullptr};
    atk->m_pAddReadyEffect = extra;
    // The record was added to the unit's attack data, so the skill component is pointed at that
    // data before it is asked for a control. The factory makes none for a skill whose record it
    // cannot find.
    Skills(u)->m_pUnitAtkData = u->m_pUnitAtkData;
    Skills(u)->addSkillTypeControl(TableDataManager::instance().get_SkillTableData(id));
    ASSERT_EQ(u->run_AvailableSkillID(false), id);

    std::vector<std::string> events;
    size_t ready = 0;
    for (int f = 1; f <= 8; ++f) {
        // Casts and sounds are counted before the frame, so an increase afterwards belongs to
        // frame f. Ready effects use a running index instead, which picks up each recorded effect
        // once.
        const size_t casts = Casts(u).size();
        const int sounds = Sounds("snd_cast");
        Frame({u});
        const auto readies = shown.of(PresenterRecorder::Kind::ReadyEffect);
        for (; ready < readies.size(); ++ready) events.push_back(std::to_string(f) + ":" + readies[ready].name);
        if (Sounds("snd_cast") > sounds) events.push_back(std::to_string(f) + ":sound");
        if (Casts(u).size() > casts) events.push_back(std::to_string(f) + ":cast");
    }
    // The loop runs two frames past the cast. The list ends at 6, so a finished control does not
    // repeat its effects, sound or command while it waits for the reset.
    EXPECT_EQ(events, (std::vector<std::string>{"2:Ready", "3:sound", "4:Extra", "6:cast"}));
    EXPECT_FLOAT_EQ(SoundManager::instance().effVol(), 0.8f);
    // The control stays cast until it is reset; a reset and start plays it all again.
    EXPECT_EQ(Control(u, id)->skillState(), SkillState::RunSkill);
    u->Reset_Skill(false);
    ASSERT_EQ(u->run_AvailableSkillID(false), id);
    for (int f = 0; f < 8; ++f) Frame({u});
    // Both counts cover the two runs: one cast each, and two ready effects each.
    EXPECT_EQ(Casts(u).size(), 2u);
    EXPECT_EQ(shown.of(PresenterRecorder::Kind::ReadyEffect).size(), 4u);
}

// Four controls with different limits on repetition, each on a unit of its own so that none can
// influence another.
TEST_F(SkillTriggerTest, RaidBossAndOncePerBattleAndPeriodAndRoundStartControls) {
    // The raid boss's N-th attack: a missed turn is not made up that round.
    ComponentController* boss = MakeSkillUnit(
        {.unit = {.team = TeamType::Monster}, .slots = {{1, {.type = M::RaidBossAtkPer, .refValue = 5}}}});
    auto* raid = static_cast<RaidBossSkillTypeCont*>(Control(boss, Id(300, 1)));
    std::vector<int> starts;
    for (int attack = 1; attack <= 8; ++attack) {
        // With refValue 5 the turn comes when four attacks have been counted. The control is only
        // asked and not started, so attacks 6 to 8 show that an unused turn does not carry over.
        EXPECT_EQ(raid->isNextRunSkill(), attack == 5) << attack;
        if (raid->isAvailableSkill()) starts.push_back(attack);
        boss->add_AttackCount(1);
    }
    EXPECT_EQ(starts, (std::vector<int>{5}));

    // HP or period, once per battle.
    ComponentController* once = MakeSkillUnit(
        {.unit = {.team = TeamType::Monster},
         .slots = {{1, {.type = M::HpPerOrCoolTime, .refValue = 50, .coolTime = 20.f}}}});
    EXPECT_EQ(once->run_AvailableSkillID(false), 0);
    once->set_Hp(400);
    EXPECT_EQ(once->run_AvailableSkillID(false), Id(300, 1));
    once->Reset_Skill(false);
    // 25 seconds exceed the 20-second period, and 300 HP is under the 50 percent limit. Either
    // would be enough for a first start, so the refusal comes from the earlier one.
    for (int s = 0; s < 25; ++s) Frame({once}, 1.f);
    once->set_Hp(300);
    EXPECT_EQ(once->run_AvailableSkillID(false), 0);

    // A period: the first cast one full period after the start.
    ComponentController* period = MakeSkillUnit(
        {.unit = {.team = TeamType::Monster}, .slots = {{1, {.type = M::CoolTime, .coolTime = 3.f}}}});
    std::vector<int> at;
    for (int s = 1; s <= 7; ++s) {
        Frame({period}, 1.f);
        if (period->run_AvailableSkillID(false)) {
            at.push_back(s);
            period->Reset_Skill(false);
        }
    }
    // The control is ended as soon as it starts, and the next period counts from that start: 3,
    // then 3 + 3 = 6. Second 7 falls inside the third period.
    EXPECT_EQ(at, (std::vector<int>{3, 6}));

    // The round-start skill: once a round.
    ComponentController* opener = MakeSkillUnit(
        {.unit = {.team = TeamType::Hero}, .slots = {{1, {.type = M::FirstSkill}}}});
    EXPECT_TRUE(opener->run_RoundFirstSkill());
    opener->Reset_Skill(false);
    // Time alone must not bring the skill back. Only the InitRound further down does that.
    for (int s = 0; s < 5; ++s) Frame({opener}, 1.f);
    EXPECT_FALSE(opener->run_RoundFirstSkill());
    // The round-start skill also stays out of the ordinary choice: it has its own entry point,
    // run_RoundFirstSkill().
    EXPECT_EQ(opener->run_AvailableSkillID(false), 0);
    Skills(opener)->InitRound();
    EXPECT_TRUE(opener->run_RoundFirstSkill());
}

TEST_F(SkillTriggerTest, ACancelReleasesTheLastDeliveryAndAnEndKeepsIt) {
    // The factory stands in for a real effect prefab. It attaches a BaseSkillControl, which is
    // what the skill control later hands back as its last delivery.
    eng::Resources::RegisterPrefab("Effect/UnitSkill/TestLong", [](eng::Object* parent) {
        eng::Object* o = eng::Object::Create("Delivery", parent);
        o->AddComponent<BaseSkillControl>();
        return o;
    });
    for (bool cancel : {false, true}) {
        ComponentController* u = MakeSkillUnit(
            {.unit = {.team = TeamType::Monster}, .slots = {{1, {.type = M::CoolTime}}}});
        // The record holds only the bare name, while the prefab is registered under
        // "Effect/UnitSkill/" plus that name. It has to be set before the cast, which creates the
        // delivery.
        Skills(u)->get_SkillAttackData(Id(300, 1))->attackEffectName = "TestLong";
        ASSERT_EQ(u->run_AvailableSkillID(false), Id(300, 1));
        Frame({u});
        BaseSkillControl* delivery = Control(u, Id(300, 1))->lastDelivery();
        ASSERT_NE(delivery, nullptr);
        // The argument tells a cancel (true) from a normal end (false). After an end, the delivery
        // lives on and the control still points to it; after a cancel, it is marked destroyed and
        // the pointer is cleared.
        u->Reset_Skill(cancel);
        EXPECT_EQ(delivery->isDestroy(), cancel) << cancel;
        EXPECT_EQ(Control(u, Id(300, 1))->lastDelivery() == nullptr, cancel) << cancel;
    }
}

}  // namespace

namespace {

// Three triggers on one unit are asked through their own controls, so slot order has no say and no
// skill starts in between. They depend on the other units in the registry, which is why all four
// are enlisted.
TEST_F(SkillTriggerTest, ControlsThatWatchTheSidesAskTheRegistry) {
    BattleManager& bm = BattleManager::instance();
    ComponentController* u = Enlist(MakeSkillUnit({.unit = {.team = TeamType::Hero, .pos = {0.f, 0.f, 0.f}},
                                                   .slots = {{1, {.type = M::TargetMe, .refValue = 2}},
                                                             {2, {.type = M::TeamHPLow, .refValue = 30}},
                                                             {3, {.type = M::TombStone}}}}));
    ComponentController* ally = Enlist(MakeUnit({.team = TeamType::Hero}));
    ComponentController* m1 = Enlist(MakeUnit({.team = TeamType::Monster, .pos = {10.f, 0.f, 0.f}}));
    ComponentController* m2 = Enlist(MakeUnit({.team = TeamType::Monster, .pos = {0.f, 0.f, 10.f}}));
    auto ask = [&](int32_t n) { return Control(u, Id(300, n))->isAvailableSkill(); };
    // Enemies aiming at the unit.
    m1->aiComponent()->m_targetUnitCon = u;
    EXPECT_FALSE(ask(1));
    m2->aiComponent()->m_targetUnitCon = u;
    EXPECT_TRUE(ask(1));
    // The own side's lowest share of HP.
    ally->set_Hp(400);
    EXPECT_FALSE(ask(2));
    ally->set_Hp(250);
    EXPECT_TRUE(ask(2));
    // A side that lost a member while a tombstone stands: the unit drops its target and faces it.
    bm.m_nMyTeamCount = 2;
    bm.m_nEnemyTeamCount = 2;
    // Asking this control changes state: it stores both counts and, on success, also clears the
    // unit's target and turns it. A repeated question can therefore get a different answer.
    EXPECT_FALSE(ask(3));  // the counts are stored
    u->aiComponent()->m_targetUnitCon = m1;
    bm.m_nMyTeamCount = 1;  // a hero fell, but no hero tombstone: on to the monsters
    EXPECT_FALSE(ask(3));
    bm.m_nEnemyTeamCount = 1;
    m2->aiComponent()->set_AIState(AIState::TombStone);
    EXPECT_TRUE(ask(3));
    EXPECT_EQ(u->get_TargetUnit(), nullptr);
    // m2, the tombstone, stands at z = 10 and the unit at the origin, so facing it means a forward
    // z of 1. The dropped target m1 stood along x, so the two directions cannot be confused.
    const eng::Vector3 facing = u->get_transform()->forward();
    EXPECT_NEAR(facing.z, 1.f, 1e-4f);
    EXPECT_FALSE(ask(3));  // no new drop
}

}  // namespace

namespace {

// The main skill's starting charge depends on the tower mode and on the team together. HeroAI
// counts as a hero here, while a monster starts uncharged even in a mode that favours heroes.
TEST_F(SkillTriggerTest, ChallengeTowerAvoidAndArriveHeroesStartWithAFullMainSkill) {
    const JsonValue json = JsonValue::parse("[1]");
    RowReader reader(json, "ChallengeTowerConceptData");
    ChallengeTowerConceptData tower(reader);
    struct Case {
        ChallengeTowerMode mode;
        TeamType team;
        bool full;
    };
    const Case cases[] = {{ChallengeTowerMode::AVOID, TeamType::Hero, true},
                          {ChallengeTowerMode::ARRIVE, TeamType::HeroAI, true},
                          {ChallengeTowerMode::BATTLE, TeamType::Hero, false},
                          {ChallengeTowerMode::AVOID, TeamType::Monster, false}};
    // The charge is decided while a unit is being made, so the battle state, the floor and its
    // mode have to be in place before MakeSkillUnit.
    BattleManager::instance().battleState = BattleState::initChallengeTowerBattle;
    ChallengeTowerConceptData& floor = UseTowerFloor(tower);
    for (const Case& c : cases) {
        // floor refers to the row in use on the tower floor, so changing its mode here is enough
        // and no new row is needed for each case.
        floor.mode = c.mode;
        ComponentController* u = MakeSkillUnit({.unit = {.team = c.team}, .slots = {{1, {.type = M::Main}}}});
        EXPECT_EQ(u->get_SkillCoolTimeGaugeValue(), c.full ? 0.f : 1.f) << int(c.mode) << " " << int(c.team);
    }
    // The manager is a singleton, so the test floor is taken out again and does not reach the
    // tests that follow.
    ChallengeTowerManager::instance().reset();
}

// A start first picks the row's target and turns the unit to it, then the next frame adds the
// special move. In the three-lane mode a Monster-side unit gets no move unless the opponent is an
// AI.
TEST_F(SkillTriggerTest, AStartTurnsToTheRowsPickAndAddsTheSpecialMoveExceptForARemoteOpponent) {
    struct Case {
        const char* name;
        BattleState state;
        bool aiEnemy;
        TeamType team;
        bool move;
    };
    const Case cases[] = {
        {"stage monster", BattleState::Battle, false, TeamType::Monster, true},
        {"three lanes, own unit", BattleState::ThreeBattle, false, TeamType::Hero, true},
        {"three lanes, remote opponent", BattleState::ThreeBattle, false, TeamType::Monster, false},
        {"three lanes, AI opponent", BattleState::ThreeBattle, true, TeamType::Monster, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleManager::instance().battleState = c.state;
        ThreeBattleManager::instance().aiEnemy = c.aiEnemy;
        const TeamType other = c.team == TeamType::Hero ? TeamType::Monster : TeamType::Hero;
        ComponentController* u = Enlist(MakeSkillUnit(
            {.unit = {.team = c.team},
             .slots = {{1, {.type = M::CoolTime, .target = SkillTarget::EnemyTeam, .condi = SkillTargetCondi::HpLow}}}}));
        // The two candidates stand on opposite sides of the caster, so the sign of forward().x
        // tells which one it turned to. Neither has lost HP, so the lower amount decides: 100
        // against 500.
        ComponentController* weak = Enlist(MakeUnit({.team = other, .hp = 100, .pos = {-10.f, 0.f, 0.f}}));
        Enlist(MakeUnit({.team = other, .hp = 500, .pos = {10.f, 0.f, 0.f}}));
        AttackData* atk = Skills(u)->get_SkillAttackData(Id(300, 1));
        // The special move comes from this data on the attack record, so it has to be attached
        // before the skill starts.
        atk->m_pSpaData = atk->object()->AddComponent<SpaData>();
        ASSERT_EQ(u->run_AvailableSkillID(false), Id(300, 1));
        EXPECT_EQ(u->get_TargetUnit(), weak);
        EXPECT_NEAR(u->get_transform()->forward().x, -1.f, 1e-4f);
        Frame({u});
        EXPECT_EQ(u->check_Component(ComponentType::SPAComponent), c.move);
        u->Reset_Skill(false);
        // The end of the skill is followed by one more frame before the check, which gives the
        // component time to be removed.
        Frame({u});
        EXPECT_FALSE(u->check_Component(ComponentType::SPAComponent));
        // Without this, the units of one case would stay in the registry, and the next case could
        // pick its target among them.
        UnitManager::instance().release_Unit();
    }
    // Both singletons outlive the test, so the values changed in the loop are put back.
    BattleManager::instance().battleState = BattleState::Battle;
    ThreeBattleManager::instance().aiEnemy = false;
}

}  // namespace
