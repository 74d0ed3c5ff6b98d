// Forced moves on units with a body and an agent on the flat fixture arena: the knock-back's slide
// and its end with the knock-down clip, the push's power and its stun, the grab's pull by kind, the
// swamp monster's hold and release, the position swap and the jump that ends the between-round walk.
#include "MovesFixture.h"

namespace {

using C = SkillCommandType;
using CT = ComponentType;
using ForcedMoveTest = MovesFixture;

TEST_F(ForcedMoveTest, AKnockBackSlidesTwentyWhileTheKnockDownClipPlays) {
    struct Case {
        const char* name;
        eng::Vector3 dir;
        float clip;
        eng::Vector3 expectDir;  // where the unit went
        bool fullSlide;          // the 0.5 s slide ran out before the clip
    };
    const Case cases[] = {
        {"along x, long clip", {1.f, 0.f, 0.f}, 1.f, {1.f, 0.f, 0.f}, true},
        {"zero direction: along +z", {0.f, 0.f, 0.f}, 1.f, {0.f, 0.f, 1.f}, true},
        {"clip shorter than the slide", {0.f, 0.f, -1.f}, 0.2f, {0.f, 0.f, -1.f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComponentController* u = Unit({0.f, 0.f, 0.f}, TeamType::Monster, c.clip);
        const eng::Vector3 start = u->get_Pos();
        u->set_KnockBack(nullptr, c.dir);
        EXPECT_EQ(u->get_AIState(), AIState::KnockBack);
        EXPECT_EQ(u->get_AniState(), AniState::KnockDown);
        int frames = 0;
        while (KB(u)->state() != KnockBackComponent::State::End && frames < 90) {
            Frames({u});
            ++frames;
        }
        const float moved = Flat(u->get_Pos(), start);
        const eng::Vector3 way = (u->get_Pos() - start).normalized();
        EXPECT_NEAR(eng::Vector3::Distance({way.x, 0.f, way.z}, c.expectDir), 0.f, 1e-3f);
        if (c.fullSlide) {
            EXPECT_NEAR(moved, 20.f, 1e-3f);
            // It rests at the slide's end until the clip is over, a second in.
            EXPECT_NEAR(frames * kStep, c.clip, 3 * kStep);
        } else {
            EXPECT_LT(moved, 12.f);
            EXPECT_GT(moved, 4.f);
            EXPECT_LT(frames * kStep, 0.5f);
        }
        EXPECT_EQ(u->get_AIState(), AIState::IDLE);
    }
    // A tower has no agent: nothing moves and the AI is left alone.
    ModelShape tower;
    tower.agent = false;
    UnitOptions o;
    o.tower = true;
    ComponentController* t = MakeUnit(MakeRecord(), tower, o);
    auto kb = std::make_unique<KnockBackComponent>(t);
    kb->init();
    t->add_Component(CT::KnockBackComponent, std::move(kb));
    t->set_KnockBack(nullptr, {1.f, 0.f, 0.f});
    EXPECT_EQ(KB(t)->state(), KnockBackComponent::State::End);
    EXPECT_EQ(t->get_AIState(), AIState::IDLE);
}

TEST_F(ForcedMoveTest, AKnockBackEndsWhenTheAILeavesItsStateAndStopsAtTheMeshEdge) {
    ComponentController* u = Unit({0.f, 0.f, 0.f});
    u->set_KnockBack(nullptr, {1.f, 0.f, 0.f});
    Frames({u}, 3);
    u->set_AIState(AIState::IDLE);
    const eng::Vector3 at = u->get_Pos();
    Frames({u}, 5);
    EXPECT_EQ(KB(u)->state(), KnockBackComponent::State::End);
    EXPECT_EQ(u->get_Pos(), at);
    // Knocked towards the arena's edge (x 100): it never leaves the walkable floor.
    ComponentController* edge = Unit({95.f, 0.f, 0.f});
    edge->set_KnockBack(nullptr, {1.f, 0.f, 0.f});
    Frames({edge}, 30);
    EXPECT_LE(edge->get_Pos().x, 100.f + edge->get_NavAgent()->radius);
    EXPECT_GT(edge->get_Pos().x, 95.f);
}

TEST_F(ForcedMoveTest, APushIsClampedInPowerSlowsDownAndItsStunSurvivesARoundStart) {
    ComponentController* caster = Unit({0.f, 0.f, -10.f}, TeamType::Hero);
    struct Case {
        float percent;
        float power;
    };
    for (const Case& c : {Case{10.f, 70.f}, Case{150.f, 350.f}, Case{50.f, 175.f}}) {
        SCOPED_TRACE(c.percent);
        ComponentController* u = Unit({0.f, 0.f, 0.f});
        Interrupt(u, caster, C::Push, Line(C::Push, 1.f, {0.f, c.percent, 0.f}), {0.f, 0.f, -10.f});
        Frames({u});
        auto* push = u->get_Component<PushComponent>(CT::InterruptComponent);
        ASSERT_NE(push, nullptr);
        EXPECT_FLOAT_EQ(push->m_fPushPower, c.power);
        const float before = u->get_Pos().z;
        Frames({u}, 30);
        EXPECT_FALSE(u->check_Component(CT::InterruptComponent));
        const float moved = u->get_Pos().z - before;
        EXPECT_GT(moved, 0.f);  // away from the caster
        // Eased by five times the frame time, it covers less than its start speed for half a second.
        EXPECT_LT(moved, c.power * 0.5f * 0.5f);
    }
    // A round start ends a push that ends in a stun: the stun still comes.
    ComponentController* u = Unit({0.f, 0.f, 0.f});
    Interrupt(u, caster, C::PushEndStun, Line(C::PushEndStun, 2.f, {0.f, 50.f, 0.f}), {0.f, 0.f, -10.f});
    Frames({u}, 2);
    ASSERT_TRUE(u->check_Component(CT::InterruptComponent));
    u->init_Round(BattleRound(2));
    Frames({u}, 2);
    EXPECT_FALSE(u->check_Component(CT::InterruptComponent));
    auto* stun = u->get_Component<StunComponent>(CT::StunComponent);
    ASSERT_NE(stun, nullptr);
    EXPECT_GT(stun->m_fStunEndTime, 1.8f);
}

TEST_F(ForcedMoveTest, AGrabPullsCloseToThePointThenActsByItsKind) {
    ComponentController* caster = Unit({0.f, 0.f, 0.f}, TeamType::Hero);
    caster->get_transform()->setRotation(eng::Quaternion::LookRotation({0.f, 0.f, 1.f}));
    for (C kind : {C::Grab, C::GrabStun, C::GrabBinding}) {
        SCOPED_TRACE(int(kind));
        ComponentController* u = Unit({0.f, 0.f, 60.f});
        Interrupt(u, caster, kind, Line(kind, 2.f), {0.f, 0.f, 20.f});
        Frames({u}, 8);
        EXPECT_FALSE(u->check_Component(CT::InterruptComponent));
        // Each frame covers a growing share of what is left: close to the point, not on it.
        EXPECT_LT(Flat(u->get_Pos(), {0.f, 0.f, 20.f}), 10.f);
        EXPECT_GT(Flat(u->get_Pos(), {0.f, 0.f, 20.f}), 0.01f);
        Frames({u});
        EXPECT_EQ(u->check_Component(CT::StunComponent), kind == C::GrabStun);
        EXPECT_EQ(u->buffController()->isBindingState(), kind == C::GrabBinding);
        EXPECT_EQ(u->get_AIState() == AIState::KnockBack, false);
    }
}

TEST_F(ForcedMoveTest, AKnockBackGrabCrossesAGapLandsOnTheMeshAndIsKnockedBack) {
    // Two floors with a gap between z 10 and z 30.
    eng::NavMesh::instance().Build({
        eng::NavPolygon{{{-100, 0, -100}, {-100, 0, 10}, {100, 0, 10}, {100, 0, -100}}, 0},
        eng::NavPolygon{{{-100, 0, 30}, {-100, 0, 100}, {100, 0, 100}, {100, 0, 30}}, 0},
    });
    ComponentController* caster = Unit({0.f, 0.f, 0.f}, TeamType::Hero);
    caster->dataComponent()->m_nUnitRadius = 2.f;
    caster->get_transform()->setRotation(eng::Quaternion::LookRotation({0.f, 0.f, -1.f}));
    ComponentController* plain = Unit({0.f, 0.f, 60.f});
    Interrupt(plain, caster, C::Grab, Line(C::Grab, 1.f), {0.f, 0.f, 0.f});
    ComponentController* u = Unit({0.f, 0.f, 60.f});
    Interrupt(u, caster, C::GrabKnockBack, Line(C::GrabKnockBack, 1.f), {0.f, 0.f, 0.f});
    Frames({u, plain}, 8);
    // The plain grab stopped at the gap's edge.
    EXPECT_GE(plain->get_Pos().z, 30.f - 1.f);
    // The knock-back grab went behind the caster (radius + 10), landed on the floor and is knocked
    // back along the pull: towards -z.
    EXPECT_FALSE(u->check_Component(CT::InterruptComponent));
    EXPECT_LE(u->get_Pos().z, 10.f + 1e-3f);
    EXPECT_EQ(u->get_AIState(), AIState::KnockBack);
    const float landed = u->get_Pos().z;
    Frames({u}, 20);
    EXPECT_LT(u->get_Pos().z, landed - 5.f);
    eng::NavMesh::instance().Clear();
}

TEST_F(ForcedMoveTest, TheSwampMonsterClingsRenewsItsDebuffsAndItsDeathFreesTheVictimNextFrame) {
    ComponentController* victim = Unit({0.f, 0.f, 0.f}, TeamType::Hero);
    ComponentController* swamp = Unit({30.f, 0.f, 0.f});
    const int32_t skillBlocks = victim->m_nSkillCondiFailCount;
    victim->set_AttacheMon(Line(C::SwampMon_Attache, 0.f, {0.f, 20.f, 0.f}, 10), swamp, 20.f);
    Frames({victim, swamp});  // the hold joins
    Frames({victim, swamp});  // and takes
    auto* hold = victim->get_Component<AttachMonComponent>(CT::AttachMonComponent);
    ASSERT_NE(hold, nullptr);
    EXPECT_LT(victim->get_UnitHpInt(), 1000);
    EXPECT_EQ(victim->m_nSkillCondiFailCount, skillBlocks + 1);
    EXPECT_EQ(swamp->get_AIState(), AIState::Attach);
    // Not placed before 0.3 s, no debuff before 0.5 s.
    Frames({victim, swamp}, 7);
    EXPECT_NEAR(swamp->get_Pos().x, 30.f, 1e-3f);
    Frames({victim, swamp}, 3);
    EXPECT_NEAR(Flat(swamp->get_Pos(), victim->get_Pos()), 14.f, 1e-3f);
    EXPECT_FALSE(victim->buffController()->count(BuffSkillType::Debuff_AdDefenseDown) > 0);
    Frames({victim, swamp}, 6);
    EXPECT_TRUE(victim->buffController()->count(BuffSkillType::Debuff_AdDefenseDown) > 0);
    EXPECT_TRUE(victim->buffController()->count(BuffSkillType::Debuff_ApDefenseDown) > 0);
    // A second hold on a held victim adds nothing.
    victim->set_AttacheMon(Line(C::SwampMon_Attache, 0.f, {0.f, 20.f, 0.f}), swamp, 20.f);
    Frames({victim});
    EXPECT_EQ(victim->get_Component<AttachMonComponent>(CT::AttachMonComponent), hold);

    swamp->set_Hp(0);
    swamp->set_UnitDie();
    Frames({victim});
    EXPECT_FALSE(victim->check_Component(CT::AttachMonComponent));
    EXPECT_EQ(victim->m_nSkillCondiFailCount, skillBlocks);
    EXPECT_EQ(victim->m_nMoveCondiFailCount, 0);
}

TEST_F(ForcedMoveTest, APositionSwapTradesPlacesByItsRuleAndAlwaysDamages) {
    ComponentController* u = Enlist(Unit({0.f, 0.f, 0.f}));
    ComponentController* far = Enlist(Unit({40.f, 0.f, 20.f}));
    // Value 0 the side (my team), value 1 the rule.
    const float myTeam = float(SkillTarget::MyTeam);
    u->set_changePosition(false, Line(C::Change_Pos, 0.f, {myTeam, float(SkillTargetCondi::LongRange), 0.f}, 10));
    EXPECT_EQ(u->get_Pos(), (eng::Vector3{40.f, 0.f, 20.f}));
    EXPECT_EQ(far->get_Pos(), eng::Vector3::zero());
    EXPECT_LT(u->get_UnitHpInt(), 1000);

    // The farthest of the enemies of a hero skill when only the unit stands: nobody moves.
    ComponentController* alone = Enlist(Unit({5.f, 0.f, 5.f}, TeamType::Hero));
    alone->set_changePosition(true, Line(C::Change_Pos, 0.f, {float(SkillTarget::EnemyTeam), 0.f, 0.f}, 10));
    EXPECT_EQ(alone->get_Pos(), (eng::Vector3{5.f, 0.f, 5.f}));
    const int32_t once = alone->get_UnitHpInt();
    EXPECT_LT(once, 1000);
    alone->set_changePosition(true, Line(C::Change_Pos, 0.f, {myTeam, float(SkillTargetCondi::LongRange), 0.f}, 10));
    EXPECT_EQ(alone->get_Pos(), (eng::Vector3{5.f, 0.f, 5.f}));  // the rule picked itself
    EXPECT_LT(alone->get_UnitHpInt(), once);

    // Rule All: a player's unit goes to its start slot, a summon stays.
    const float all = float(SkillTargetCondi::All);
    ComponentController* summon = Enlist(Unit({7.f, 0.f, 7.f}, TeamType::Hero, 1.f, UNIT_OWNER::SummonUnit));
    summon->set_changePosition(true, Line(C::Change_Pos, 0.f, {myTeam, all, 0.f}, 10));
    EXPECT_EQ(summon->get_Pos(), (eng::Vector3{7.f, 0.f, 7.f}));
    EXPECT_LT(summon->get_UnitHpInt(), 1000);
    alone->m_nStartPosIndex = 1;
    alone->set_changePosition(true, Line(C::Change_Pos, 0.f, {myTeam, all, 0.f}, 10));
    EXPECT_EQ(alone->get_Pos(), CastleManager::instance().getHeroStartPos(BattleManager::instance().battleRound, 1));
}

TEST_F(ForcedMoveTest, TheWalkEndsAtTheStartSlotInTheBossWalkElseAtTheMoveTarget) {
    ComponentController* u = Unit({0.f, 0.f, 0.f}, TeamType::Hero);
    u->m_nStartPosIndex = 2;
    u->set_Move({30.f, 0.f, 10.f}, 10.f);
    u->set_AIState(AIState::MovePoint);
    Frames({u}, 2);
    BattleManager::instance().battleState = BattleState::MoveBattle;
    u->SetTargetPosJump(BattleRound(1));
    EXPECT_LT(Flat(u->get_Pos(), {30.f, 0.f, 10.f}), 1e-3f);
    EXPECT_EQ(u->get_AIState(), AIState::IDLE);

    u->set_AIState(AIState::MovePoint);
    BattleManager::instance().battleState = BattleState::Move_CTBoss;
    u->SetTargetPosJump(BattleRound(1));
    EXPECT_EQ(u->get_Pos(), CastleManager::instance().getHeroStartPos(BattleRound(1), 2));
    EXPECT_EQ(u->get_AIState(), AIState::IDLE);
}

}  // namespace
