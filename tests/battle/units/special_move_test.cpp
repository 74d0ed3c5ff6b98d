// Special attack moves on units with a body and an agent: the move's times from the clip's frames
// and speed, and each kind's path: dashes, the target dash's draws, the teleport, the four-leg dash,
// the returning dashes and the bounding run.
#include "MovesFixture.h"

#include "battle/units/BattleTrace.h"
#include "battle/units/SpecialMoves.h"
#include "battle/units/UnitAttackData.h"
#include "engine/Random.h"

namespace {

using C = SkillCommandType;
using CT = ComponentType;

// Start puts a move on a unit, Frames drives it, and Spa tells whether it still runs: the
// component removes itself at the end, so a null result is how the tests see that a move is over.
class SpecialMoveTest : public MovesFixture {
protected:
    // Times are given as clip frames. The defaults make a straight dash of 10 over frames 0 to 30,
    // so a case names only what differs.
    struct SpaSpec {
        SPAType type = SPAType::Dash;
        int32_t start = 0, end = 30, loop = 0, ret = 0;
        float len = 10.f;
    };
    // The unit's special move of the data, started as an attack starts it; the frame after joins it.
    SPAComponent* Start(ComponentController* u, const SpaSpec& s, float aniSpeed = 1.f) {
        // The data sits on a child object of the unit.
        auto* d = eng::Object::Create("Spa", u->get_Obj())->AddComponent<SpaData>();
        d->spaType = s.type;
        d->spaStartFrame = s.start;
        d->spaEndFrame = s.end;
        d->spaLoopFrame = s.loop;
        d->spaReturnFrame = s.ret;
        d->spaMoveLen = s.len;
        u->add_ComponentInGame(std::make_unique<SPAComponent>(u, d, aniSpeed, 0));
        // The new component is only queued by the call above. A step of zero length and one Update
        // make it part of the unit without using up any of the move's time.
        eng::Engine::instance().Step(0.f);
        u->Update();
        return Spa(u);
    }
    // The attack range the record gives the unit.
    void SetRange(ComponentController* u, float range) {
        // The record is found by its address in the fixture's list and changed in place. Call this
        // before Start, so that the move sees the new range.
        for (auto& r : records)
            if (r.get() == u->get_UnitData()) r->m_fAttackRange = range;
    }
    static SPAComponent* Spa(ComponentController* u) { return u->get_Component<SPAComponent>(CT::SPAComponent); }
    // Frames until the move is gone (at most n), the positions it passed through.
    std::vector<eng::Vector3> Run(ComponentController* u, int n = 120) {
        std::vector<eng::Vector3> path;
        // The limit n keeps a move that never ends from hanging the test, so callers check Spa
        // afterwards. The last position noted is from the frame in which the move went away.
        for (int i = 0; i < n && Spa(u); ++i) {
            Frames({u});
            path.push_back(u->get_Pos());
        }
        return path;
    }
    // Hands back the same unit, so it can wrap the call that makes one.
    ComponentController* Facing(ComponentController* u, eng::Vector3 dir) {
        u->get_transform()->setRotation(eng::Quaternion::LookRotation(dir));
        return u;
    }
};

// A frame counts as 0.0333 s and is divided by the clip speed: 6 x 0.0333 / 2 = 0.0999. The total
// is the end less the start.
TEST_F(SpecialMoveTest, FramesTurnIntoSecondsByTheClipSpeed) {
    ComponentController* u = Unit({0.f, 0.f, 0.f}, TeamType::Hero);
    SPAComponent* spa = Start(u, {.start = 6, .end = 12}, 2.f);
    ASSERT_NE(spa, nullptr);
    EXPECT_FLOAT_EQ(spa->startTime, 0.0999f);
    EXPECT_FLOAT_EQ(spa->endTime, 0.1998f);
    EXPECT_FLOAT_EQ(spa->totalTime, 0.0999f);
    // A new speed works the times out again: 12 x 0.0333 / 1 = 0.3996.
    spa->set_SPASpeed(1.f);
    EXPECT_FLOAT_EQ(spa->endTime, 0.3996f);
    EXPECT_FLOAT_EQ(spa->loopTime, 0.f);  // no loop frame: stays 0
}

TEST_F(SpecialMoveTest, ADashGoesAlongTheFacingBetweenItsFramesAndAnEmptyOneDoesNotMove) {
    struct Case {
        const char* name;
        SpaSpec spa;
        eng::Vector3 facing;
        eng::Vector3 end;
    };
    // The first dash covers 12 in 12 frames, one unit a frame. The back dash gets its direction
    // from the negative length and not from a turn, so the unit still faces forward.
    const Case cases[] = {
        {"dash", {.type = SPAType::Dash, .start = 3, .end = 15, .len = 12.f}, {1.f, 0.f, 0.f}, {12.f, 0.f, 0.f}},
        {"back dash", {.type = SPAType::BackDash, .start = 0, .end = 9, .len = -9.f}, {0.f, 0.f, 1.f}, {0.f, 0.f, -9.f}},
        {"equal frames", {.type = SPAType::Dash, .start = 6, .end = 6, .len = 12.f}, {1.f, 0.f, 0.f}, {0.f, 0.f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComponentController* u = Facing(Unit({0.f, 0.f, 0.f}, TeamType::Hero), c.facing);
        Start(u, c.spa);
        const std::vector<eng::Vector3> path = Run(u);
        EXPECT_FALSE(Spa(u));
        // It stops short by at most the last frame's share.
        EXPECT_LT(Flat(u->get_Pos(), c.end), std::fabs(c.spa.len) / float(std::max(1, c.spa.end - c.spa.start)) + 1e-3f);
        // With equal frames the tolerance above is the full length of 12, so the standstill needs
        // this exact check; the max(1, ...) there only avoids dividing by zero.
        if (c.spa.start == c.spa.end) {
            EXPECT_EQ(u->get_Pos(), eng::Vector3::zero());
        }
    }
}

// The landing point lies around the target at the sum of both radii plus a drawn distance of up to
// 10: with radii 2 and 3, from 5 to 15 away.
TEST_F(SpecialMoveTest, ATargetDashLandsWithinTenAndBothRadiiOfTheTargetAtADrawnAngle) {
    ComponentController* target = Unit({30.f, 0.f, 0.f});
    Radius(target, 2.f);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ComponentController* u = Unit({0.f, 0.f, 0.f}, TeamType::Hero);
        Radius(u, 3.f);
        SetRange(u, 15.f);
        u->set_Target(target, true);
        // Counted before Start, so draws made on starting and in the first frame both fall within
        // the two allowed. An extra draw would shift every later result of a seeded battle.
        const int64_t draws = eng::Random::instance().drawCount();
        SPAComponent* spa = Start(u, {.type = SPAType::TargetDash, .start = 0, .end = 9});
        Frames({u});
        EXPECT_EQ(eng::Random::instance().drawCount() - draws, 2);
        const float d = Flat(spa->targetPos, target->get_Pos());
        EXPECT_GE(d, 5.f - 1e-3f);
        EXPECT_LE(d, 15.f + 1e-3f);
        // Copied now, because the component is gone once Run returns.
        const eng::Vector3 aim = spa->targetPos;
        Run(u);
        // Towards the drawn point, short of it by the last frame's share at most.
        EXPECT_LE(Flat(u->get_Pos(), aim), Flat(aim, eng::Vector3::zero()) / 8.f + 1e-3f);
    }
    // The draws: the distance, then the angle.
    ComponentController* u = Unit({0.f, 0.f, 0.f}, TeamType::Hero);
    Radius(u, 3.f);
    SetRange(u, 15.f);
    u->set_Target(target, true);
    // The next two results are fixed, which shows their order: 10 as the distance gives 10 + 5 =
    // 15, and 90 is the angle.
    eng::Random::instance().ScriptNext({10.0, 90.0});
    Start(u, {.type = SPAType::TargetDash, .start = 0, .end = 9});
    SPAComponent* spa = Spa(u);
    Frames({u});
    EXPECT_NEAR(Flat(spa->targetPos, target->get_Pos()), 15.f, 1e-3f);
    EXPECT_NEAR(spa->targetPos.z, target->get_Pos().z - 15.f, 1e-3f);  // x turned by 90 degrees
}

TEST_F(SpecialMoveTest, ATeleportPlacesTheUnitAtRangeOnItsSideAndFacesTheTargetAFrameLater) {
    ComponentController* target = Unit({30.f, 0.f, 0.f});
    Radius(target, 2.f);
    // It faces along z with the target along x, so the late turn can be told from the jump.
    ComponentController* u = Facing(Unit({0.f, 0.f, 0.f}, TeamType::Hero), {0.f, 0.f, 1.f});
    Radius(u, 3.f);
    SetRange(u, 4.f);
    u->set_Target(target, true);
    Start(u, {.type = SPAType::Teleport, .start = 3, .end = 9});
    Frames({u}, 3);
    EXPECT_NEAR(Flat(u->get_Pos(), {21.f, 0.f, 0.f}), 0.f, 1e-3f);  // 30 - (2 + 3 + 4)
    EXPECT_NEAR(u->get_transform()->forward().z, 1.f, 1e-3f);      // not turned yet
    // One more frame brings the turn: the forward moves from z to x.
    Frames({u});
    EXPECT_NEAR(u->get_transform()->forward().x, 1.f, 1e-3f);
    Frames({u}, 2);
    EXPECT_FALSE(Spa(u));
    // Without a target the move ends unmade.
    ComponentController* lone = Unit({0.f, 0.f, 40.f}, TeamType::Hero);
    Start(lone, {.type = SPAType::Teleport});
    Frames({lone}, 2);
    EXPECT_FALSE(Spa(lone));
    EXPECT_EQ(lone->get_Pos(), (eng::Vector3{0.f, 0.f, 40.f}));
}

// The stops are laid out around the target as seen from the unit: with the target at z = 30 and a
// length of 5, the right is x = 5, beyond is z = 35, the left is x = -5, and home is the starting
// point.
TEST_F(SpecialMoveTest, TheFourLegDashVisitsRightBeyondLeftThenHome) {
    ComponentController* target = Unit({0.f, 0.f, 30.f});
    ComponentController* u = Facing(Unit({0.f, 0.f, 0.f}, TeamType::Hero), {0.f, 0.f, 1.f});
    Radius(u, 1.f);
    u->set_Target(target, true);
    // The end frame lies far off, so the legs and not the clock bring the move to its end.
    Start(u, {.type = SPAType::AngelaDash, .start = 0, .end = 300, .loop = 6, .len = 5.f});
    const eng::Vector3 legs[] = {{5.f, 0.f, 30.f}, {0.f, 0.f, 35.f}, {-5.f, 0.f, 30.f}, {0.f, 0.f, 0.f}};
    for (const eng::Vector3& leg : legs) {
        SPAComponent* spa = Spa(u);
        ASSERT_NE(spa, nullptr);
        int frames = 0;
        // AtkWait marks the arrival at a stop. The inner loop ends there, or when the last leg
        // removes the move, and the limit of 30 frames stops a leg that never arrives.
        while (Spa(u) && spa->m_spaState != SPAComponent::SpaState::AtkWait && frames < 30) {
            Frames({u});
            ++frames;
        }
        EXPECT_LE(Flat(u->get_Pos(), leg), 1.f + 1e-3f) << leg.x << " " << leg.z;
        while (Spa(u) && spa->m_spaState == SPAComponent::SpaState::AtkWait) Frames({u});
    }
    Run(u);
    EXPECT_FALSE(Spa(u));
}

// Both kinds run the same line out and back. The plain return turns the unit round to run home;
// the one that waits keeps its facing and goes backwards.
TEST_F(SpecialMoveTest, AReturningDashComesBackAlongItsLineTurnedOnlyWithoutAWait) {
    for (SPAType kind : {SPAType::DashReturn, SPAType::DashWaitReturn}) {
        SCOPED_TRACE(int(kind));
        ComponentController* u = Facing(Unit({0.f, 0.f, 0.f}, TeamType::Hero), {1.f, 0.f, 0.f});
        Start(u, {.type = kind, .start = 0, .end = 30, .loop = 18, .ret = 9, .len = 15.f});
        const std::vector<eng::Vector3> path = Run(u);
        EXPECT_FALSE(Spa(u));
        float farthest = 0.f;
        for (const eng::Vector3& p : path) {
            farthest = std::max(farthest, p.x);
            EXPECT_NEAR(p.z, 0.f, 1e-3f);  // on the line both ways
        }
        EXPECT_GT(farthest, 12.f);
        EXPECT_LT(Flat(u->get_Pos(), eng::Vector3::zero()), 2.f);
        // The unit started facing +x, so -1 means turned round and 1 means never turned.
        EXPECT_NEAR(u->get_transform()->forward().x, kind == SPAType::DashReturn ? -1.f : 1.f, 1e-3f);
    }
}

// The run ends at 0.7 times the sum of both radii, measured from centre to centre. The first unit
// starts inside that distance and must not move; the second has to run up to it.
TEST_F(SpecialMoveTest, ABoundingRunStopsStepsInsideSevenTenthsOfTheRadii) {
    ComponentController* target = Unit({0.f, 0.f, 8.f});
    Radius(target, 5.f);
    ComponentController* near = Facing(Unit({0.f, 0.f, 0.f}, TeamType::Hero), {0.f, 0.f, 1.f});
    Radius(near, 7.f);  // 0.7 x 12 = 8.4: already inside
    near->set_Target(target, true);
    Start(near, {.type = SPAType::Bounds, .start = 0, .end = 30, .loop = 6, .len = 20.f});
    // The target is 8 away, which is less than 8.4.
    EXPECT_NEAR(Spa(near)->m_nRadius, 8.4f, 1e-4f);
    EXPECT_TRUE(near->get_NavAgent()->enabled());
    Run(near);
    EXPECT_EQ(near->get_Pos(), eng::Vector3::zero());

    ComponentController* far = Facing(Unit({0.f, 0.f, -30.f}, TeamType::Hero), {0.f, 0.f, 1.f});
    Radius(far, 1.f);
    far->set_Target(target, true);
    // The gap is 38 and a leg covers at most 10, so the unit needs several legs to arrive.
    Start(far, {.type = SPAType::Bounds, .start = 0, .end = 60, .loop = 6, .len = 10.f});
    Run(far);
    // It runs up in legs of at most 10 and stops inside 0.7 x (1 + 5) of the target's front.
    EXPECT_GT(far->get_Pos().z, -30.f + 10.f);
    // 0.7 x 6 = 4.2 is the stopping distance; 10 / 6 is the way covered in one of a leg's six
    // frames, allowed for where the stop falls between two frames.
    EXPECT_LT(Flat(far->get_Pos(), target->get_Pos()), 4.2f + 10.f / 6.f);
}

}  // namespace

namespace {

// A small melee of forced and special moves, traced: the same seed gives the same lines, and the
// trace follows where the moves leave the units.
class MovesTraceTest : public SpecialMoveTest {
protected:
    struct Played {
        uint64_t hash = 0;
        int64_t lines = 0;
    };
    Played Play(int32_t seed) {
        // Each play starts on a fresh fixture. Taking down first and then setting up keeps the
        // pair balanced with the calls gtest makes around the test; units of an earlier play must
        // not be used after this.
        TearDown();
        SetUp();
        // Seeded after the setup, so draws made while building the fixture do not shift the play.
        eng::Random::instance().InitState(seed);
        BattleTrace::instance().Start();
        ComponentController* hero = Facing(Unit({0.f, 0.f, -20.f}, TeamType::Hero), {0.f, 0.f, 1.f});
        ComponentController* dancer = Facing(Unit({10.f, 0.f, -20.f}, TeamType::Hero), {0.f, 0.f, 1.f});
        ComponentController* mon = Unit({0.f, 0.f, 20.f});
        ComponentController* other = Unit({-15.f, 0.f, 25.f});
        int32_t key = 0;
        // Fixed numbers from 1 to 4 give the units the same ordinals in every play.
        for (ComponentController* u : {hero, dancer, mon, other}) u->set_traceOrdinal(++key);
        SetRange(hero, 12.f);
        hero->set_Target(mon, true);
        dancer->set_Target(other, true);
        // The two draws of this dash are where the seed enters the melee.
        Start(hero, {.type = SPAType::TargetDash, .start = 3, .end = 12});
        Start(dancer, {.type = SPAType::AngelaDash, .start = 0, .end = 90, .loop = 5, .len = 6.f});
        Interrupt(other, dancer, C::PushEndStun, Line(C::PushEndStun, 1.f, {0.f, 60.f, 0.f}), {});
        Interrupt(mon, hero, C::GrabKnockBack, Line(C::GrabKnockBack, 1.f), {});
        Frames({hero, dancer, mon, other}, 60);
        // Pushes the monster straight away from where the hero has ended up, so the earlier moves
        // carry on into the rest of the trace.
        mon->set_KnockBack(nullptr, (mon->get_Pos() - hero->get_Pos()).normalized());
        Frames({hero, dancer, mon, other}, 40);
        // Hash and line count are read before the reset clears the trace; Played holds plain
        // numbers and outlives the units.
        Played p{BattleTrace::instance().hash(), BattleTrace::instance().lines()};
        BattleTrace::instance().reset();
        return p;
    }
};

TEST_F(MovesTraceTest, TheSameSeedTracesTheSameMovesAndAnotherDrawsOtherPaths) {
    const Played first = Play(7);
    // A floor on the number of lines, so equal hashes cannot come from plays that traced next to
    // nothing.
    EXPECT_GT(first.lines, 8);
    // Two repeats in a row also catch state that one play leaves behind for the next.
    for (int run = 0; run < 2; ++run) {
        const Played again = Play(7);
        EXPECT_EQ(again.hash, first.hash) << run;
        EXPECT_EQ(again.lines, first.lines) << run;
    }
    EXPECT_NE(Play(8).hash, first.hash);
}

}  // namespace
