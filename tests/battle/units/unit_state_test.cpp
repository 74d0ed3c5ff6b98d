/*
 * Drives one unit from the fixture through pausing, liveness checks, the attack bonus timer, timed
 * components and hiding, then reads its fields back directly. Components are queued rather than
 * attached: one frame joins them to the unit and the next starts them, so the tests step frames
 * before they look at a state. The last test uses a controller built without the fixture and pins
 * its starting values and some enum numbers.
 */
#include "UnitFixture.h"

#include "battle/units/UnitEventHandler.h"
#include "engine/Navigation.h"

using CT = ComponentType;

// The log counts pauses and resumes together, so one real pause and one real resume give 2, and
// the repeated calls add nothing.
TEST_F(UnitFixture, PauseActsOnlyOnAChange) {
    TestTimed* stun = Queue(CT::StunComponent, 1.f);
    Frame();  // joins
    Frame();  // runs
    unit->pauseUnit(true);
    unit->pauseUnit(true);
    EXPECT_FALSE(unit->m_bUpdateOn);
    EXPECT_EQ(Log().pauses[stun->uniqueID()], 1);
    EXPECT_EQ(aniCom->m_PauseAniName, std::nullopt);  // paused in None: nothing saved
    EXPECT_EQ(stun->state(), CompState::Pause);
    const float left = stun->remainTime();
    // A frame must pass between the two readings, or equal times would prove nothing.
    Frame();
    EXPECT_EQ(stun->remainTime(), left);  // durations do not run while paused
    unit->pauseUnit(false);
    unit->pauseUnit(false);
    EXPECT_TRUE(unit->m_bUpdateOn);
    EXPECT_EQ(Log().pauses[stun->uniqueID()], 2);
    EXPECT_EQ(stun->state(), CompState::Run);
}

// A unit is live with HP above 0 and a state other than None, SPAWN, TombStone or DESTROY. DIE
// with 100 HP still counts as live, so the state alone does not end a unit. Zhonya and SPAWNCheck
// are live too, yet battle is impossible in them.
TEST_F(UnitFixture, LivenessAndBattleImpossibleStates) {
    struct Case {
        int hp;
        AIState ai;
        bool live;
        bool impossible;
    };
    const Case cases[] = {
        {100, AIState::IDLE, true, false},     {0, AIState::IDLE, false, false},
        {-5, AIState::ATTACK, false, false},   {100, AIState::None, false, false},
        {100, AIState::SPAWN, false, false},   {100, AIState::TombStone, false, false},
        {100, AIState::DESTROY, false, false}, {100, AIState::DIE, true, false},
        {100, AIState::Zhonya, true, true},    {100, AIState::SPAWNCheck, true, true},
    };
    for (const Case& c : cases) {
        dataCom->m_nCurrentHp = c.hp;
        aiCom->m_aiState = c.ai;
        EXPECT_EQ(unit->check_UnitLive(), c.live) << int(c.ai) << " hp " << c.hp;
        EXPECT_EQ(unit->check_BattleImpossible(), c.impossible) << int(c.ai);
    }
}

TEST_F(UnitFixture, AttackBonusTimerClearsAtItsMaximum) {
    struct Case {
        float maxTime;
        int framesToClear;
    };
    // Reaching the maximum is enough to clear: with 1.0 the timer goes 0.25, 0.5, 0.75, 1.0 and
    // ends on the fourth step. The step of 0.25 is exact in binary, so no rounding shifts that
    // count.
    for (const Case c : {Case{0.f, 1}, Case{1.f, 4}}) {
        record->m_buffAdAtkMaxTime = c.maxTime;
        unit->addBuffAdAtkValueInitTime = 0.f;
        unit->addBuffAdAtkValue = 12.f;
        int frames = 0;
        // A timer below 0 means it is not running. The limit of 100 keeps a timer that fails to
        // clear from hanging the test.
        while (unit->addBuffAdAtkValueInitTime >= 0.f && frames < 100) {
            eng::Engine::instance().Step(0.25f);
            unit->Update();
            ++frames;
        }
        EXPECT_EQ(frames, c.framesToClear) << c.maxTime;
        EXPECT_EQ(unit->addBuffAdAtkValue, 0.f);
        EXPECT_EQ(unit->addBuffAdAtkValueInitTime, -1.f);
    }
    // Not running: left alone.
    unit->addBuffAdAtkValue = 3.f;
    // The loop left the timer at -1, so this update must not touch the new bonus.
    Frame();
    EXPECT_EQ(unit->addBuffAdAtkValue, 3.f);
}

TEST_F(UnitFixture, TimedComponentEndsWithItsUnitOrItsTime) {
    // Time is used from the first running frame on. Two steps leave 0.001, which keeps the
    // component present after the third frame, and the fourth uses it up.
    TestTimed* a = Queue(CT::StunComponent, 2.f * kStep + 0.001f);
    Frame();
    EXPECT_EQ(a->state(), CompState::Init);  // joined, not yet run
    Frame();
    EXPECT_EQ(a->state(), CompState::Run);
    Frame();
    EXPECT_TRUE(unit->check_Component(CT::StunComponent));
    Frame();  // ran out: ends and leaves in the same update
    EXPECT_FALSE(unit->check_Component(CT::StunComponent));

    Queue(CT::BlindComponent, 10.f);
    Frame();
    // With 10 seconds to run, the component can leave this early only because of the unit's state.
    aiCom->m_aiState = AIState::TombStone;
    Frame();
    EXPECT_FALSE(unit->check_Component(CT::BlindComponent));
}

TEST_F(UnitFixture, AccessorsAndHide) {
    unit->m_pObj->transform().setPosition({10, 0, 5});
    dataCom->m_nUnitRadius = 3.f;
    // The z value is 5 - (3 + 5) = -3.
    EXPECT_EQ(unit->get_BackPos(), eng::Vector3(10, 0, -3));  // behind by radius + 5
    EXPECT_EQ(unit->get_UnitCenterPos(), eng::Vector3(10, 9, 5));
    // This offset counts for the viewport position while the unit is not on the Hero team, which
    // is why y drops from 4 to 0 once the team changes.
    unit->m_centerAddPos = {0, 4, 0};
    EXPECT_EQ(unit->get_ViewPortPos(), eng::Vector3(10, 4, 5));
    unit->m_TeamType = TeamType::Hero;
    EXPECT_EQ(unit->get_ViewPortPos(), eng::Vector3(10, 0, 5));
    EXPECT_EQ(unit->get_unitOwner(), unit.get());
    ComponentController owner;
    unit->m_SummonOwner = &owner;
    EXPECT_EQ(unit->get_unitOwner(), &owner);

    unit->play_Ani(AniState::RUN);
    EXPECT_EQ(unit->get_AniState(), AniState::RUN);

    unit->hideUnit(true);
    EXPECT_FALSE(unit->m_pObj->activeSelf());
    EXPECT_FALSE(moveCom->nav->enabled());
    unit->hideUnit(false);
    EXPECT_TRUE(unit->m_pObj->activeSelf());
    aiCom->m_aiState = AIState::TombStone;
    unit->hideUnit(true);
    EXPECT_TRUE(unit->m_pObj->activeSelf());  // a tombstone keeps its look

    // A controller without a model reads as the zero position and takes a new position without
    // failing.
    ComponentController bare;
    EXPECT_EQ(bare.get_Pos(), eng::Vector3());
    bare.set_Pos({1, 2, 3});
    EXPECT_FALSE(bare.check_Component(CT::DataComponent));
}

TEST(ComponentControllerFields, InitialValuesAreTheGamesOwn) {
    ComponentController u;
    EXPECT_EQ(u.m_nGuildUnitListIndex, -1);
    // This is the "not running" value, so a new unit starts with no attack bonus to expire.
    EXPECT_EQ(u.addBuffAdAtkValueInitTime, -1.f);
    EXPECT_EQ(u.DmgNorRan, 4.f);
    EXPECT_EQ(u.DmgBossRan, 10.f);
    EXPECT_EQ(u.CenterAddPos, eng::Vector3(0, 9, 0));
    EXPECT_EQ(u.m_sCurrentShader, "MatCap Textured Add");
    EXPECT_EQ(u.m_TeamType, TeamType::Monster);
    EXPECT_EQ(u.m_UnitOwner, UNIT_OWNER::Player);
    EXPECT_FALSE(u.m_bUpdateOn);
    EXPECT_EQ(u.componentDic, nullptr);  // no map until the unit is set up
    EXPECT_FALSE(u.check_Component(ComponentType::DataComponent));
    EXPECT_FALSE(u.check_UnitLive());
    // These numbers are fixed by the test, so inserting an enumerator ahead of one of them fails
    // here.
    EXPECT_EQ(int(ComponentType::APChargeComponent), 42);
    EXPECT_EQ(int(ComponentType::Max), 43);
    EXPECT_EQ(int(AIState::ControIdle), 23);
    EXPECT_EQ(int(RaidAIType::HeroAI), 4);
}
