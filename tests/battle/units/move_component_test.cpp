// Movement: set-up by kind of unit, walking, stopping, pausing, the arrival test and the unit's
// movement forwarders, on the flat fixture square.
#include "UnitModelFixture.h"

#include "battle/flow/CastleManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/skills/BreakerControl.h"
#include "engine/Particles.h"
#include "test_support/PresenterRecorder.h"

namespace {

class MoveComponentTest : public UnitModelFixture {
protected:
    // Frames until the unit says it has arrived (or the limit); -1 when it never did.
    int FramesToArrive(ComponentController* u, int limit) {
        for (int i = 1; i <= limit; ++i) {
            Frame(u);
            if (u->checkMoveArrived(false)) return i;
        }
        return -1;
    }
};

TEST_F(MoveComponentTest, SetUpByKindOfUnit) {
    ComponentController* walker = MakeUnit(MakeRecord());
    MoveComponent* m = Move(walker);
    ASSERT_NE(m->nav, nullptr);
    ASSERT_NE(m->navObstacle, nullptr);  // added: the model had none
    EXPECT_TRUE(m->navObstacle->carving());
    EXPECT_EQ(m->navObstacle->shape, eng::NavMeshObstacleShape::Capsule);
    EXPECT_TRUE(m->nav->enabled());
    EXPECT_FALSE(m->navObstacle->enabled());
    EXPECT_TRUE(m->nav->autoBraking);
    EXPECT_EQ(m->nav->acceleration, 1000.f);
    EXPECT_EQ(walker->get_NavHeight(), 8.f);
    EXPECT_TRUE(m->bStopMove);
    EXPECT_FALSE(m->bNotMoveUnit);
    EXPECT_EQ(m->comType(), ComponentType::MoveComponent);

    // Raid bosses and units made not to move keep no agent and no obstacle handling.
    for (const UnitOptions o : {UnitOptions{.team = TeamType::Monster, .raidBoss = true}, UnitOptions{.noMove = true}}) {
        ComponentController* fixed = MakeUnit(MakeRecord(640), {}, o);
        MoveComponent* fm = Move(fixed);
        EXPECT_TRUE(fm->bNotMoveUnit);
        EXPECT_EQ(fm->nav, nullptr);
        EXPECT_EQ(fm->navObstacle, nullptr);
        EXPECT_EQ(fixed->get_Obj()->GetComponent<eng::NavMeshObstacle>(), nullptr);
        EXPECT_EQ(fixed->get_NavAgent(), nullptr);
        EXPECT_EQ(fixed->get_NavHeight(), 0.f);
        fixed->set_Move({10.f, 0.f, 10.f}, 30.f);
        EXPECT_EQ(fixed->get_TargetPos(), eng::Vector3());
        EXPECT_FALSE(fixed->checkMoveArrived(false));
        EXPECT_FLOAT_EQ(fixed->get_Radius(), fixed->get_UnitData(StatType::UnitRadius));
        EXPECT_EQ(fixed->m_RunDust, nullptr);
    }
}

TEST_F(MoveComponentTest, ObstacleRadiusNeverCutsMoreThanFiveOutOfTheWorld) {
    struct Case {
        float agentRadius, scale, expect;
    };
    for (const Case c : {Case{3.f, 2.f, 2.5f}, Case{2.f, 2.f, 2.f}, Case{2.f, 1.f, 2.f}, Case{10.f, 1.f, 5.f}}) {
        ModelShape shape;
        shape.agentRadius = c.agentRadius;
        shape.scale = c.scale;
        ComponentController* unit = MakeUnit(MakeRecord(), shape);
        EXPECT_FLOAT_EQ(Move(unit)->navObstacle->radius(), c.expect) << c.agentRadius << " x" << c.scale;
        EXPECT_FLOAT_EQ(unit->get_Radius(), c.agentRadius * c.scale);
    }
}

TEST_F(MoveComponentTest, TowersStandOnTheMeshWithTheirBreaker) {
    struct Case {
        eng::Vector3 pos, expect;
    };
    const Case cases[] = {
        // Apart along z, so that one tower's carving does not take the next one's place.
        {{108.f, 0.f, 0.f}, {100.f, 0.f, 0.f}},      // 8 from the edge: moved onto it
        {{109.99f, 0.f, 20.f}, {100.f, 0.f, 20.f}},  // just within 10
        {{110.5f, 0.f, 40.f}, {110.5f, 0.f, 40.f}},  // farther: stays
    };
    for (const Case& c : cases) {
        ComponentController* tower = MakeUnit(MakeRecord(128), {}, {.team = TeamType::Monster, .tower = true, .pos = c.pos});
        EXPECT_EQ(tower->get_Pos(), c.expect) << c.pos.x;
        MoveComponent* m = Move(tower);
        EXPECT_TRUE(m->bNotMoveUnit);
        EXPECT_FALSE(m->nav->enabled());
        EXPECT_TRUE(m->navObstacle->enabled());
        EXPECT_EQ(m->m_BreakerCon, nullptr);
        tower->set_Move({0.f, 0.f, 0.f}, 30.f);
        EXPECT_FALSE(m->nav->enabled());
        // A tower never moves, so its radius is its stat's.
        EXPECT_FLOAT_EQ(tower->get_Radius(), tower->get_UnitData(StatType::UnitRadius));
    }

    // With a breaker among the model's children, the breaker learns its owner.
    ComponentController* tower = MakeUnit(MakeRecord(128), {}, {.team = TeamType::Hero, .tower = true});
    auto* breaker = eng::Object::Create("Breaker", tower->get_Obj())->AddComponent<BreakerControl>();
    tower->componentDic->Find(ComponentType::MoveComponent)->init();
    EXPECT_EQ(Move(tower)->m_BreakerCon, breaker);
    EXPECT_EQ(breaker->owner(), tower);
    EXPECT_TRUE(breaker->bHeroTeam());
    EXPECT_EQ(breaker->initCount(), 1);
}

TEST_F(MoveComponentTest, AWalkAcrossTheArenaArrivesOnTheFrameItsAgentGetsThere) {
    PresenterRecorder shown(PresenterRecorder::Forward::ToGame);  // what the units show, shown as ever
    CastleManager& arena = CastleManager::instance();
    const eng::Vector3 from = arena.getHeroStartPos(BattleRound::Round1, 0);
    const eng::Vector3 to = arena.getMonsterStartPos(BattleRound::Round1, 1);  // enemy slots count from 1
    ComponentController* unit = MakeUnit(MakeRecord(), {}, {.fixtureModel = true, .pos = from});
    MoveComponent* m = Move(unit);
    ASSERT_NE(m->nav, nullptr);
    unit->set_Move(to, 30.f);
    EXPECT_EQ(unit->get_TargetPos(), to);
    EXPECT_FALSE(m->bStopMove);
    EXPECT_EQ(m->nav->acceleration, 10000.f);
    // Walking raises the run dust.
    ASSERT_NE(unit->m_runDustParticle, nullptr);
    EXPECT_TRUE(unit->m_runDustParticle->emission.enabled);
    EXPECT_FALSE(unit->checkMoveArrived(false));

    int arrived = 0;
    for (int i = 1; i <= 400 && !arrived; ++i) {
        Frame(unit);
        const bool says = unit->checkMoveArrived(false);
        EXPECT_EQ(says, m->nav->remainingDistance() == 0.f) << i;
        if (says) {
            EXPECT_EQ(unit->get_Pos(), to) << i;
            arrived = i;
        }
    }
    // 80 at 30 a second, the first frame at full speed already: 2.67 s.
    EXPECT_EQ(arrived, 80);
    // Arrival alone stops nothing.
    EXPECT_FALSE(m->bStopMove);
    EXPECT_TRUE(m->nav->enabled());
    EXPECT_FALSE(m->navObstacle->enabled());

    unit->set_MoveStop();
    EXPECT_TRUE(m->bStopMove);
    EXPECT_FALSE(m->nav->enabled());
    EXPECT_TRUE(m->navObstacle->enabled());
    EXPECT_EQ(m->nav->acceleration, 0.f);
    EXPECT_FALSE(unit->m_runDustParticle->emission.enabled);
    unit->set_MoveStop();  // already standing: nothing
    EXPECT_FALSE(unit->m_runDustParticle->emission.enabled);
    EXPECT_EQ(shown.of(PresenterRecorder::Kind::RunDust).size(), 1u);

    // Walking again switches the obstacle off and the agent on.
    unit->set_Move({0.f, 0.f, 0.f});  // at the MoveSpeed stat
    EXPECT_FALSE(m->navObstacle->enabled());
    EXPECT_TRUE(m->nav->enabled());
    EXPECT_EQ(m->nav->speed, unit->get_UnitData(StatType::MoveSpeed));
    EXPECT_TRUE(unit->m_runDustParticle->emission.enabled);
    EXPECT_EQ(shown.of(PresenterRecorder::Kind::RunDust).size(), 1u);  // the same dust again
}

TEST_F(MoveComponentTest, AMoveSpeedStatChangeReachesTheWalk) {
    ComponentController* unit = MakeUnit(MakeRecord());
    unit->set_Move({50.f, 0.f, 0.f}, 30.f);
    eng::NavMeshAgent* agent = unit->get_NavAgent();
    ASSERT_NE(agent, nullptr);
    unit->reset_InGameUnitData(StatType::MoveSpeed, 60.f);
    EXPECT_EQ(agent->speed, 60.f);
    EXPECT_EQ(unit->get_UnitData(StatType::MoveSpeed), 60.f);
    // The same value again is not passed on.
    agent->speed = 5.f;
    unit->reset_InGameUnitData(StatType::MoveSpeed, 60.f);
    EXPECT_EQ(agent->speed, 5.f);
}

TEST_F(MoveComponentTest, TargetsAreSnappedOntoTheWalkableArea) {
    ComponentController* unit = MakeUnit(MakeRecord());
    unit->set_Move({150.f, 0.f, 0.f}, 30.f);  // 50 beside the arena
    EXPECT_EQ(unit->get_TargetPos(), eng::Vector3(100.f, 0.f, 0.f));
    unit->set_MoveStop();
    unit->set_Move({400.f, 0.f, 0.f}, 30.f);  // beyond 200: taken as given
    EXPECT_EQ(unit->get_TargetPos(), eng::Vector3(400.f, 0.f, 0.f));
}

TEST_F(MoveComponentTest, AnOrderWhileThePathIsPendingIsDropped) {
    ComponentController* unit = MakeUnit(MakeRecord());
    eng::NavMesh::instance().HoldPaths(true);
    unit->set_Move({20.f, 0.f, 0.f}, 30.f);
    ASSERT_TRUE(Move(unit)->nav->pathPending());
    unit->set_Move({-20.f, 0.f, 0.f}, 60.f);
    EXPECT_EQ(unit->get_TargetPos(), eng::Vector3(20.f, 0.f, 0.f));
    EXPECT_EQ(Move(unit)->nav->speed, 30.f);
    EXPECT_FALSE(unit->checkMoveArrived(false));  // pending: measured from the position
    eng::NavMesh::instance().HoldPaths(false);
    EXPECT_GT(FramesToArrive(unit, 100), 0);
    EXPECT_EQ(unit->get_Pos(), eng::Vector3(20.f, 0.f, 0.f));
}

TEST_F(MoveComponentTest, SpeedZeroTakesTheTargetAndStandsStill) {
    ComponentController* unit = MakeUnit(MakeRecord());
    MoveComponent* m = Move(unit);
    unit->set_Move({30.f, 0.f, 0.f}, 0.f);
    EXPECT_EQ(unit->get_TargetPos(), eng::Vector3(30.f, 0.f, 0.f));
    EXPECT_TRUE(m->bStopMove);  // kept
    EXPECT_FALSE(m->nav->updatePosition);
    EXPECT_EQ(unit->m_RunDust, nullptr);
    for (int i = 0; i < 10; ++i) Frame(unit);
    EXPECT_EQ(unit->get_Pos(), eng::Vector3());

    // While walking, a speed-0 order leaves it walking as far as bStopMove goes.
    unit->set_Move({30.f, 0.f, 0.f}, 30.f);
    unit->set_Move({40.f, 0.f, 0.f}, 0.f);
    EXPECT_FALSE(m->bStopMove);
    // A speed change of 0 stops the agent driving the model.
    unit->set_Move({40.f, 0.f, 0.f}, 30.f);
    unit->reset_MoveSpeed(0.f);
    EXPECT_FALSE(m->nav->updatePosition);
    EXPECT_EQ(m->nav->speed, 0.f);
}

TEST_F(MoveComponentTest, WithTheAgentOffArrivalIsAnExactMatch) {
    ComponentController* unit = MakeUnit(MakeRecord());
    MoveComponent* m = Move(unit);
    unit->set_Move({30.f, 0.f, 0.f}, 30.f);
    unit->set_NavEnabled(false);
    EXPECT_FALSE(m->nav->enabled());
    EXPECT_FALSE(m->navObstacle->enabled());  // navigation off leaves both off
    for (const eng::Vector3 p : {eng::Vector3(29.9999f, 0.f, 0.f), eng::Vector3(30.f, 0.f, 0.0001f)}) {
        unit->set_Pos(p);
        EXPECT_FALSE(unit->checkMoveArrived(false)) << p.x << " " << p.z;
    }
    unit->set_Pos(unit->get_TargetPos());
    EXPECT_TRUE(unit->checkMoveArrived(false));
}

TEST_F(MoveComponentTest, RoundMoveRules) {
    ComponentController* unit = MakeUnit(MakeRecord());
    MoveComponent* m = Move(unit);
    unit->set_Move({20.f, 0.f, 0.f}, 30.f);
    // A destination that drifted more than 10 from the target is set again.
    m->nav->SetDestination({5.f, 0.f, 0.f});
    EXPECT_FALSE(unit->checkMoveArrived(true));
    EXPECT_EQ(m->nav->destination(), eng::Vector3(20.f, 0.f, 0.f));
    m->nav->SetDestination({12.f, 0.f, 0.f});  // 8 away: left
    unit->checkMoveArrived(true);
    EXPECT_EQ(m->nav->destination(), eng::Vector3(12.f, 0.f, 0.f));

    // An agent with nothing left to walk but more than 100 from the target has not arrived on
    // the round walk; it is sent again.
    ASSERT_GT(FramesToArrive(unit, 100), 0);
    m->targetPos = {-95.f, 0.f, 0.f};
    EXPECT_TRUE(unit->checkMoveArrived(false));
    EXPECT_FALSE(unit->checkMoveArrived(true));
    EXPECT_EQ(m->nav->destination(), eng::Vector3(-95.f, 0.f, 0.f));

    // A broken path: the agent is put at the target and counts as 999 away; then it is there.
    m->targetPos = {40.f, 0.f, 40.f};
    m->nav->SetDestination({500.f, 0.f, 500.f});
    ASSERT_EQ(m->nav->pathStatus(), eng::NavMeshPathStatus::PathInvalid);
    EXPECT_FALSE(unit->checkMoveArrived(false));
    EXPECT_EQ(unit->get_Pos(), eng::Vector3(40.f, 0.f, 40.f));
    EXPECT_TRUE(unit->checkMoveArrived(false));
}

TEST_F(MoveComponentTest, PauseHoldsAWalkAndResumeGoesOn) {
    ComponentController* unit = MakeUnit(MakeRecord());
    MoveComponent* m = Move(unit);
    unit->set_Move({60.f, 0.f, 0.f}, 30.f);
    for (int i = 0; i < 10; ++i) Frame(unit);
    const eng::Vector3 held = unit->get_Pos();
    ASSERT_GT(held.x, 0.f);
    unit->pauseUnit(true);
    EXPECT_TRUE(m->nav->isStopped);
    EXPECT_EQ(m->nav->acceleration, 0.f);
    EXPECT_EQ(m->nav->velocity(), eng::Vector3());
    for (int i = 0; i < 10; ++i) Frame(unit);
    EXPECT_EQ(unit->get_Pos(), held);
    unit->pauseUnit(false);
    EXPECT_EQ(m->nav->acceleration, 10000.f);
    EXPECT_GT(FramesToArrive(unit, 100), 0);
    EXPECT_EQ(unit->get_Pos(), eng::Vector3(60.f, 0.f, 0.f));

    // A standing unit ignores pause and resume.
    unit->set_MoveStop();
    unit->pauseUnit(true);
    unit->pauseUnit(false);
    EXPECT_EQ(m->nav->acceleration, 0.f);
}

TEST_F(MoveComponentTest, OrdersAreRefusedToTheDeadAndTheInactive) {
    ComponentController* unit = MakeUnit(MakeRecord());
    for (AIState ai : {AIState::DIE, AIState::TombStone}) {
        AI(unit)->m_aiState = ai;
        unit->set_Move({30.f, 0.f, 0.f}, 30.f);
        EXPECT_EQ(unit->get_TargetPos(), eng::Vector3()) << int(ai);
    }
    AI(unit)->m_aiState = AIState::MOVE;
    unit->get_Obj()->SetActive(false);
    unit->set_Move({30.f, 0.f, 0.f}, 30.f);
    EXPECT_EQ(unit->get_TargetPos(), eng::Vector3());
    unit->get_Obj()->SetActive(true);
    unit->set_Move({30.f, 0.f, 0.f}, 30.f);
    EXPECT_EQ(unit->get_TargetPos(), eng::Vector3(30.f, 0.f, 0.f));
}

TEST_F(MoveComponentTest, MoveBlocksAreCountedForUnitsOfATeamOnly) {
    ComponentController* hero = MakeUnit(MakeRecord());
    ComponentController* summon = MakeUnit(MakeRecord(), {}, {.owner = UNIT_OWNER::SummonUnit});
    for (ComponentController* u : {hero, summon}) {
        u->set_MoveCondiFail(true);
        u->set_MoveCondiFail(true);
        u->set_MoveCondiFail(false);
    }
    EXPECT_EQ(hero->m_nMoveCondiFailCount, 1);
    EXPECT_FALSE(hero->check_MoveCondi());
    EXPECT_FALSE(hero->check_AvailableMove());
    EXPECT_EQ(summon->m_nMoveCondiFailCount, 0);
    EXPECT_TRUE(summon->check_MoveCondi());
    EXPECT_TRUE(summon->check_AvailableMove());
    // Unblocked, the AI decides.
    hero->set_MoveCondiFail(false);
    EXPECT_TRUE(hero->check_AvailableMove());
    AI(hero)->m_aiState = AIState::DIE;
    EXPECT_TRUE(hero->check_MoveCondi());
    EXPECT_FALSE(hero->check_AvailableMove());
}

TEST_F(MoveComponentTest, TheOtherPlayersUnitsAreMovedByPacketsOnly) {
    ComponentController* viewer = MakeUnit(MakeRecord(), {}, {.team = TeamType::Monster, .viewer = true});
    MoveComponent* m = Move(viewer);
    ASSERT_NE(m->nav, nullptr);
    EXPECT_FALSE(m->nav->enabled());  // set-up asked for navigation on: refused
    viewer->set_Move({30.f, 0.f, 0.f}, 30.f);
    EXPECT_EQ(viewer->get_TargetPos(), eng::Vector3());
    EXPECT_TRUE(viewer->checkMoveArrived(false));
    EXPECT_TRUE(viewer->checkMoveArrived(true));
    viewer->set_NavEnabled(true);
    EXPECT_FALSE(m->nav->enabled());
    // Without a movement component a unit has always arrived and measures by its capsule.
    ComponentController* bare = MakeUnit(MakeRecord());
    bare->componentDic->Take(ComponentType::MoveComponent);
    EXPECT_TRUE(bare->checkMoveArrived(false));
    EXPECT_FLOAT_EQ(bare->get_NavHeight(), bare->get_UnitCapsule()->height);
    EXPECT_FLOAT_EQ(bare->get_Radius(), bare->get_UnitData(StatType::UnitRadius));
}

}  // namespace
