// Crowd control on hand-built units: how repeats of each control combine, the airborne arc, the
// stun kinds' start work, cleanse, the mez and taunt exchanges, the fear flight, the grab point,
// anti-magic and the block counts.
#include <gtest/gtest.h>

#include "battle/damage/HitFixture.h"
#include "app/Main.h"
#include "app/MainState.h"
#include "battle/skills/UnitSkillCmdData.h"
#include "battle/skills/UnitSkillData.h"
#include "battle/units/AnimationComponent.h"
#include "battle/units/AntiMagicComponent.h"
#include "battle/units/CrowdControl.h"
#include "battle/units/StateLooks.h"
#include "engine/Animation.h"
#include "engine/Navigation.h"
#include "engine/Transform.h"
#include "modes/raid/RaidManager.h"
#include "net/NetSockets.h"
#include "test_support/SkillUnits.h"

namespace {

using C = SkillCommandType;
using CT = ComponentType;
constexpr float kStep = 1.f / 60.f;

// Keeps the walk orders the unit gives.
class MoveRecorder : public RecordingComponent {
public:
    explicit MoveRecorder(ComponentController* owner) : RecordingComponent(owner, CT::MoveComponent) { init(); }
    void set_Move(const eng::Vector3& target, float speed) override { moves.push_back({target, speed}); }
    struct Move {
        eng::Vector3 target;
        float speed;
    };
    std::vector<Move> moves;
};

// One unit in a running battle, updated by hand. Controls given through its calls join at the end
// of the next Step and start their work in the one after, so many tests step twice before they
// look at the effect.
class CrowdControlTest : public HitFixture {
protected:
    void SetUp() override {
        HitFixture::SetUp();
        unit = MakeUnit();
        BattleManager::instance().battleState = BattleState::Battle;
    }
    void TearDown() override {
        // The navigation mesh is shared by the whole process. A floor left behind would change
        // later tests, and the push test relies on there being none.
        eng::NavMesh::instance().Clear();
        HitFixture::TearDown();
    }

    // A line of the command kind without damage, lasting the seconds.
    UnitSkillData* Line(C cmd, float seconds, std::array<float, 3> values = {0.f, 0.f, 0.f}) {
        const int32_t id = 700 + int32_t(lineStore.size());
        SkillTableData row = SkillUnits::BlankRow(id);
        row.cmdType = cmd;
        row.aValues = values;
        row.maxSkillLv = 5;
        TableDataManager::instance().Dic_SkillTable.set(id, row);
        lineStore.push_back(std::make_unique<UnitSkillData>(id, 1));
        lineStore.back()->m_fTimeValue = seconds;
        return lineStore.back().get();
    }

    // Moves the clock and updates this unit alone; casters and taunters stand still unless they
    // are stepped themselves.
    void Step(ComponentController* u, int frames = 1, float dt = kStep) {
        for (int i = 0; i < frames; ++i) {
            eng::Engine::instance().Step(dt);
            u->Update();
        }
    }
    template <class T>
    T* Com(ComponentController* u, CT type) {
        // The pointer is good only while the component stays on the unit, so it is fetched again
        // after a step that may have ended or replaced it.
        return u->get_Component<T>(type);
    }

    static HitUnitOptions Hero() {
        HitUnitOptions o;
        o.team = TeamType::Hero;
        return o;
    }

    ComponentController* unit = nullptr;
    std::vector<std::unique_ptr<UnitSkillData>> lineStore;
};

// A second stun overwrites the time even when it is shorter, here 3 s over 5 s. Silence, blind and
// fear keep whichever is longer, so 1 s changes nothing and 8 s takes over.
TEST_F(CrowdControlTest, RepeatsReplaceTheStunTimeAndKeepTheLongerOfTheOthers) {
    unit->set_StunOrAirBone(C::Stun, 5.f);
    Step(unit);
    auto* stun = Com<StunComponent>(unit, CT::StunComponent);
    ASSERT_NE(stun, nullptr);
    unit->set_StunOrAirBone(C::Stun, 3.f);
    EXPECT_FLOAT_EQ(stun->m_fStunEndTime, 3.f);

    unit->add_Silence(Line(C::Silence, 5.f));
    unit->set_Blind(Line(C::Blind, 5.f));
    unit->add_Mez(nullptr, Line(C::Fear, 5.f));
    Step(unit);
    unit->add_Silence(Line(C::Silence, 1.f));
    unit->set_Blind(Line(C::Blind, 1.f));
    unit->add_Mez(nullptr, Line(C::Fear, 1.f));
    unit->add_Silence(Line(C::Silence, 8.f));
    EXPECT_FLOAT_EQ(Com<SilenceComponent>(unit, CT::SilenceComponent)->m_fEndTime, 8.f);
    // The one step has used at most a sixtieth of a second, so the 5 s still stands above 4.9; a
    // time replaced by the later 1 s would fall far below.
    EXPECT_GT(Com<BlindComponent>(unit, CT::BlindComponent)->m_fEndTime, 4.9f);
    EXPECT_GT(Com<MezComponent>(unit, CT::MezComponent)->m_fEndTime, 4.9f);
}

// Blocks are counted and not held as a flag: the stun and the silence add one each, and skills are
// free again only at the starting count. With a flag, the end of the stun would lift the silence's
// block too.
TEST_F(CrowdControlTest, AStunThenASilenceBlockSkillsUntilBothHaveEnded) {
    const int32_t before = unit->m_nSkillCondiFailCount;
    unit->set_StunOrAirBone(C::Stun, 0.2f);
    Step(unit);
    unit->add_Silence(Line(C::Silence, 0.5f));
    Step(unit);
    EXPECT_EQ(unit->m_nSkillCondiFailCount, before + 2);
    EXPECT_FALSE(unit->check_SkillCondi());
    int frames = 0;
    // The cap of 120 frames, 2 s of battle, keeps a control that does not end from hanging the
    // test. The count runs on through the second loop, so it covers both.
    while (unit->check_Component(CT::StunComponent) && frames < 120) {
        Step(unit);
        ++frames;
    }
    ASSERT_TRUE(unit->check_Component(CT::SilenceComponent));
    EXPECT_EQ(unit->m_nSkillCondiFailCount, before + 1);
    EXPECT_FALSE(unit->check_SkillCondi());  // the silence still holds
    while (unit->check_Component(CT::SilenceComponent) && frames < 120) {
        Step(unit);
        ++frames;
    }
    EXPECT_LT(frames, 120);
    EXPECT_EQ(unit->m_nSkillCondiFailCount, before);
    EXPECT_TRUE(unit->check_SkillCondi());
}

TEST_F(CrowdControlTest, AirborneLastsTheArcAndAnAirborneStunBoth) {
    // A model whose animated child is lifted.
    eng::Object* body = eng::Object::Create("Body", unit->get_Obj());
    body->AddComponent<eng::Animation>();
    // The component has to find the Animation on the child during init(), because the arc lifts
    // that object and not the unit. It is added after that, in place of the unit's present one.
    auto ani = std::make_unique<AnimationComponent>(unit);
    ani->init();
    ASSERT_NE(ani->ani, nullptr);
    unit->add_Component(CT::AniComponent, std::move(ani));

    // An airborne takes its length from the arc and not from the time given, so 0 s still lasts
    // about 52 frames.
    unit->set_StunOrAirBone(C::Airborn, 0.f);
    Step(unit);  // joins
    int rising = 0;
    float peak = 0.f;
    int frames = 0;
    while (unit->check_Component(CT::StunComponent) && frames < 200) {
        Step(unit);
        ++frames;
        // The step may just have removed the component, so it is looked up again before it is
        // read.
        if (auto* s = Com<StunComponent>(unit, CT::StunComponent)) {
            if (s->m_nAirDirection == 1) ++rising;
            peak = std::max(peak, body->transform().localPosition().y);
        }
    }
    EXPECT_EQ(rising, 24);  // the 25th rising frame turns the arc round
    EXPECT_NEAR(peak, 3.25f, 0.02f);
    EXPECT_NEAR(frames, 52, 2);
    EXPECT_FLOAT_EQ(body->transform().localPosition().y, 0.f);

    unit->set_StunOrAirBone(C::AirbornStun, 2.f);
    Step(unit);
    frames = 0;
    while (unit->check_Component(CT::StunComponent) && frames < 400) {
        Step(unit);
        ++frames;
    }
    // 2 s are 120 frames, well past the 52 of the arc: the unit lands and stays stunned for the
    // rest.
    EXPECT_NEAR(frames, 120, 2);
    EXPECT_EQ(unit->m_nMoveCondiFailCount, 0);
}

// Start work cancels a running cast, shows the effect and sets the unit's state. A repeat of the
// same kind must not do it again, while another kind puts the component back to Init so that its
// next update does.
TEST_F(CrowdControlTest, AnotherStunKindRedoesTheStartWorkTheSameKindOnlyTheTime) {
    unit->set_StunOrAirBone(C::Stun, 5.f);
    Step(unit, 2);
    auto* stun = Com<StunComponent>(unit, CT::StunComponent);
    ASSERT_NE(stun, nullptr);
    EXPECT_TRUE(unit->m_bStunState);
    // Kept for comparison: the same effect object after the repeat means that the effect was not
    // started anew.
    eng::Object* shown = stun->m_EffectObj;
    // A cast begun after the stun: the redone start work cancels it (its raid index cleared).
    unit->m_nRealRaidSkillIndex = 7;
    unit->set_StunOrAirBone(C::Stun, 4.f);
    Step(unit);
    EXPECT_EQ(unit->m_nRealRaidSkillIndex, 7);
    EXPECT_EQ(stun->m_EffectObj, shown);
    unit->set_StunOrAirBone(C::Frozen, 4.f);
    EXPECT_EQ(stun->state(), CompState::Init);
    Step(unit);
    EXPECT_EQ(unit->m_nRealRaidSkillIndex, 0);
    EXPECT_FALSE(unit->m_bStunState);  // only a plain stun sets the flag
    EXPECT_EQ(unit->get_AIState(), AIState::IDLE);
}

// The same cleanUnit call is ignored by a unit in the air and ends one that is simply stunned.
TEST_F(CrowdControlTest, CleanseLeavesAnAirborneAndEndsAPlainStun) {
    unit->set_StunOrAirBone(C::Airborn, 0.f);
    Step(unit, 2);
    unit->get_Component(CT::StunComponent)->cleanUnit();
    Step(unit);
    EXPECT_TRUE(unit->check_Component(CT::StunComponent));
    // 60 frames outlast the arc, so the plain stun that follows meets no airborne component.
    Step(unit, 60);
    unit->set_StunOrAirBone(C::Stun, 5.f);
    Step(unit, 2);
    unit->get_Component(CT::StunComponent)->cleanUnit();
    Step(unit);
    EXPECT_FALSE(unit->check_Component(CT::StunComponent));
}

TEST_F(CrowdControlTest, CharmReplacesFearATauntRemovesEitherPetrifiedUnitsAreNotMezzed) {
    unit->add_Mez(nullptr, Line(C::Fear, 5.f));
    Step(unit, 2);
    EXPECT_EQ(unit->get_AIState(), AIState::Fear);
    // A charm does not take over the fear component but replaces it, and the change waits for the
    // end of the frame. In the step below the fear's destroy puts the unit back to IDLE and the
    // charm joins.
    unit->add_Mez(nullptr, Line(C::Traite, 5.f));
    EXPECT_EQ(unit->get_AIState(), AIState::Fear);  // until the fear's destroy runs
    Step(unit);
    auto* mez = Com<MezComponent>(unit, CT::MezComponent);
    ASSERT_NE(mez, nullptr);
    EXPECT_EQ(mez->mezType(), MezType::Charm);
    EXPECT_EQ(unit->get_AIState(), AIState::IDLE);
    EXPECT_EQ(StateTexts(StateTextType::Charm), 1);

    ComponentController* tank = MakeUnit(Hero());
    // The taunt goes the other way and removes the charm without leaving a mez behind.
    unit->add_Angry(tank, 3.f);
    Step(unit, 2);
    EXPECT_FALSE(unit->check_Component(CT::MezComponent));
    EXPECT_TRUE(unit->isAngry());

    ComponentController* stone = MakeUnit();
    // The petrified look is what add_Mez checks. It is added directly and not queued, so the unit
    // counts as petrified at once, without a step.
    stone->add_Component(CT::TextureChangeComponent, std::make_unique<TextureChangeComponent>(stone, C::Petrifying, 5.f));
    EXPECT_TRUE(stone->isPetrifyingState());
    stone->add_Mez(nullptr, Line(C::Fear, 5.f));
    stone->add_Mez(nullptr, Line(C::Traite, 5.f));
    Step(stone);
    EXPECT_FALSE(stone->check_Component(CT::MezComponent));
}

TEST_F(CrowdControlTest, ATauntFollowsItsLatestTaunterAndEndsAfterItFalls) {
    ComponentController* a = MakeUnit(Hero());
    ComponentController* b = MakeUnit(Hero());
    unit->add_Angry(a, 2.f);
    Step(unit, 2);
    // A second taunt updates the component already there, with a new time and a new target, and
    // takes effect without a step. A queued second component would be refused by the map, and the
    // unit would go on following the first taunter.
    unit->add_Angry(b, 5.f);
    auto* taunt = Com<AngryComponent>(unit, CT::AngryComponent);
    ASSERT_NE(taunt, nullptr);
    EXPECT_EQ(taunt->targetUnit(), b);
    EXPECT_FLOAT_EQ(taunt->m_fEndTime, 5.f);
    EXPECT_EQ(unit->get_TargetUnit(), b);
    Step(unit);
    // The taunt had nearly 5 s left, so its end in the next step is due to the taunter's fall.
    Stat(b, StatType::Hp, 0.f);
    Step(unit);
    EXPECT_FALSE(unit->check_Component(CT::AngryComponent));
    EXPECT_FALSE(unit->isAngry());
}

TEST_F(CrowdControlTest, AFearedUnitWalksToItsDrawnPoint) {
    // A flat floor 100 units square round the origin, so the drawn point lies on walkable ground.
    eng::NavMesh::instance().Build({{{{-50.f, 0.f, -50.f}, {50.f, 0.f, -50.f}, {50.f, 0.f, 50.f}, {-50.f, 0.f, 50.f}}, 0}});
    // The unit owns the recorder from the next line on; this raw pointer stays good because
    // nothing replaces the component during the test.
    auto* move = new MoveRecorder(unit);
    unit->add_Component(CT::MoveComponent, std::unique_ptr<ComponentBase>(move));
    unit->set_Pos({1.f, 0.f, 2.f});
    unit->add_Mez(nullptr, Line(C::Fear, 3.f));
    Step(unit, 2);  // joins, starts
    // The two draws are offsets in x and z from the unit's place: (1 + 4, 2 - 3) gives (5, -1).
    // They are supplied after the fear has started, just before the step that uses them.
    Roll({4.0, -3.0});
    Step(unit);
    ASSERT_EQ(move->moves.size(), 1u);
    EXPECT_NEAR(move->moves[0].target.x, 5.f, 1e-3f);
    EXPECT_NEAR(move->moves[0].target.z, -1.f, 1e-3f);
    EXPECT_FLOAT_EQ(move->moves[0].speed, 20.f);
    Step(unit, 28);
    // Half a second is 30 frames. 28 after the first order is still too early, and the three
    // frames that follow pass the mark with a little room for rounding.
    EXPECT_EQ(move->moves.size(), 1u);  // the next point 0.5 s later
    Step(unit, 3);
    EXPECT_EQ(move->moves.size(), 2u);
}

TEST_F(CrowdControlTest, AGrabPointTooNearTheCasterIsMovedOutToBothRadii) {
    ComponentController* caster = MakeUnit(Hero());
    // The radii add up to the least distance from the caster, 3 + 2 = 5. Different sizes show that
    // both are counted.
    caster->dataComponent()->m_nUnitRadius = 3.f;
    unit->dataComponent()->m_nUnitRadius = 2.f;
    unit->set_Pos({10.f, 0.f, 0.f});
    UnitSkillData* line = Line(C::Grab, 1.f);
    auto lines = std::make_shared<UnitSkillDataList>(std::initializer_list<UnitSkillData>{*line});
    UnitSkillCmdData cmd(caster, lines, nullptr, false, false, 0);
    cmd.m_Pos = {1.f, 0.f, 0.f};  // one unit from the caster: inside both radii (5)
    unit->add_Interrupt(C::Grab, &cmd, line, false);
    Step(unit);
    auto* grab = Com<GrabComponent>(unit, CT::InterruptComponent);
    ASSERT_NE(grab, nullptr);
    EXPECT_NEAR(grab->m_MoveTargetPos.x, 6.f, 1e-4f);  // 1 + 5 towards the unit
    EXPECT_NEAR(grab->m_MoveTargetPos.z, 0.f, 1e-4f);
    // The line lasts 1 s, 60 frames; one more step covers the end of it.
    Step(unit, 61);
    EXPECT_FALSE(unit->check_Component(CT::InterruptComponent));
}

// A knock-back grab ignores the point struck and pulls to the far side of the caster. Facing +z
// with radius 3, the distance behind is 3 + 10 = 13, so a caster at z = 0 gives -13 and one at z =
// 5 gives 5 - 13 = -8. The unit keeps its own height, 2 in the first case.
TEST_F(CrowdControlTest, AKnockBackGrabPullsBehindTheCasterWhereverTheSkillStruck) {
    ComponentController* caster = MakeUnit(Hero());
    caster->dataComponent()->m_nUnitRadius = 3.f;
    unit->dataComponent()->m_nUnitRadius = 2.f;
    caster->get_transform()->setRotation(eng::Quaternion::LookRotation({0.f, 0.f, 1.f}));
    struct Case {
        const char* name;
        C type;
        eng::Vector3 casterPos, unitPos;
        eng::Vector3 pull;
    };
    const Case cases[] = {
        // caster radius + 10 behind its back, at the unit's own height
        {"knock-back grab", C::GrabKnockBack, {0.f, 0.f, 0.f}, {0.f, 2.f, 40.f}, {0.f, 2.f, -13.f}},
        {"knock-back grab, moved caster", C::GrabKnockBack, {5.f, 0.f, 5.f}, {5.f, 0.f, 40.f}, {5.f, 0.f, -8.f}},
        // a plain grab pulls to where the skill struck
        {"plain grab", C::Grab, {0.f, 0.f, 0.f}, {0.f, 2.f, 40.f}, {50.f, 2.f, 30.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComponentController* u = MakeUnit();
        u->dataComponent()->m_nUnitRadius = 2.f;
        caster->set_Pos(c.casterPos);
        u->set_Pos(c.unitPos);
        UnitSkillData* line = Line(c.type, 1.f);
        auto lines = std::make_shared<UnitSkillDataList>(std::initializer_list<UnitSkillData>{*line});
        UnitSkillCmdData cmd(caster, lines, nullptr, false, false, 0);
        // Well away from both units, so a target taken from the wrong place stands out. It is also
        // farther from the caster than both radii, so the plain grab's point is not moved
        // outwards.
        cmd.m_Pos = {50.f, 0.f, 30.f};
        u->add_Interrupt(c.type, &cmd, line, false);
        Step(u);
        auto* grab = Com<GrabComponent>(u, CT::InterruptComponent);
        ASSERT_NE(grab, nullptr);
        EXPECT_NEAR(eng::Vector3::Distance(grab->m_MoveTargetPos, c.pull), 0.f, 1e-4f)
            << grab->m_MoveTargetPos.x << ", " << grab->m_MoveTargetPos.y << ", " << grab->m_MoveTargetPos.z;
    }
}

// Value 2 of exactly 1 makes the push sideways: at right angles to the caster's facing, towards
// the side the unit is on. Facing +z, a unit at x = 3 goes to +x and one at x = -3 to -x. Facing
// +x, it is the unit's z that decides.
TEST_F(CrowdControlTest, ASidewaysPushSendsTheUnitOffTheCastersLineToItsOwnSide) {
    ComponentController* caster = MakeUnit(Hero());
    caster->set_Pos({0.f, 0.f, 0.f});
    struct Case {
        const char* name;
        eng::Vector3 facing;
        eng::Vector3 unitPos;
        float sideways;  // value 2
        // A zero vector marks a straight push, whose direction is worked out in the loop. For a
        // unit at (3, 0, 5) and a caster at the origin that is about (0.51, 0, 0.86).
        eng::Vector3 dir;
    };
    const Case cases[] = {
        {"right of the line", {0.f, 0.f, 1.f}, {3.f, 0.f, 5.f}, 1.f, {1.f, 0.f, 0.f}},
        {"left of the line", {0.f, 0.f, 1.f}, {-3.f, 0.f, 5.f}, 1.f, {-1.f, 0.f, 0.f}},
        {"on the line: to the left", {0.f, 0.f, 1.f}, {0.f, 0.f, 9.f}, 1.f, {-1.f, 0.f, 0.f}},
        {"caster facing +x", {1.f, 0.f, 0.f}, {5.f, 0.f, 3.f}, 1.f, {0.f, 0.f, 1.f}},
        {"caster facing +x, other side", {1.f, 0.f, 0.f}, {5.f, 0.f, -3.f}, 1.f, {0.f, 0.f, -1.f}},
        {"straight push", {0.f, 0.f, 1.f}, {3.f, 0.f, 5.f}, 0.f, {0.f, 0.f, 0.f}},
        {"value 2 of 2 is straight", {0.f, 0.f, 1.f}, {3.f, 0.f, 5.f}, 2.f, {0.f, 0.f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        caster->get_transform()->setRotation(eng::Quaternion::LookRotation(c.facing));
        ComponentController* u = MakeUnit();
        u->set_Pos(c.unitPos);
        UnitSkillData* line = Line(C::Push, 0.5f, {0.f, 50.f, c.sideways});
        auto lines = std::make_shared<UnitSkillDataList>(std::initializer_list<UnitSkillData>{*line});
        UnitSkillCmdData cmd(caster, lines, nullptr, false, false, 0);
        cmd.m_Pos = c.facing * 5.f;  // struck on the caster's line
        u->add_Interrupt(C::Push, &cmd, line, false);
        Step(u);
        auto* push = Com<PushComponent>(u, CT::InterruptComponent);
        ASSERT_NE(push, nullptr);
        // A straight push goes from the caster through the unit.
        const eng::Vector3 dir = c.dir == eng::Vector3::zero() ? (c.unitPos - caster->get_Pos()).normalized() : c.dir;
        EXPECT_NEAR(eng::Vector3::Distance(push->m_vDir, dir), 0.f, 1e-4f)
            << push->m_vDir.x << ", " << push->m_vDir.y << ", " << push->m_vDir.z;
        // The origin of the push is the caster's place, although the skill struck 5 units ahead of
        // it.
        EXPECT_EQ(push->m_PushPos, caster->get_Pos());  // pushed away from the caster
    }
    // A raid boss pushes from where its skill struck, at the unit's height.
    caster->m_bRaidBossUnit = true;
    ComponentController* u = MakeUnit();
    u->set_Pos({3.f, 1.f, 5.f});
    UnitSkillData* line = Line(C::Push, 0.5f, {0.f, 50.f, 0.f});
    auto lines = std::make_shared<UnitSkillDataList>(std::initializer_list<UnitSkillData>{*line});
    UnitSkillCmdData cmd(caster, lines, nullptr, false, false, 0);
    // The strike is at height 4 and the unit at 1: x and z are taken from the strike and y from
    // the unit, so the push stays level.
    cmd.m_Pos = {7.f, 4.f, 8.f};
    u->add_Interrupt(C::Push, &cmd, line, false);
    Step(u);
    auto* push = Com<PushComponent>(u, CT::InterruptComponent);
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(push->m_PushPos, (eng::Vector3{7.f, 1.f, 8.f}));
}

// The stun is made when the push ends and not when it begins, so a push cut short still hands over
// the full time.
TEST_F(CrowdControlTest, APushThatEndsInAStunStunsTowersAndRaidBossesAreNotMoved) {
    ComponentController* caster = MakeUnit(Hero());
    UnitSkillData* line = Line(C::PushEndStun, 0.5f, {0.f, 50.f, 0.f});
    auto lines = std::make_shared<UnitSkillDataList>(std::initializer_list<UnitSkillData>{*line});
    UnitSkillCmdData cmd(caster, lines, nullptr, false, false, 0);
    unit->add_Interrupt(C::PushEndStun, &cmd, line, false);
    Step(unit);
    auto* push = Com<PushComponent>(unit, CT::InterruptComponent);
    ASSERT_NE(push, nullptr);
    EXPECT_FLOAT_EQ(push->m_fPushPower, 0.5f * 350.f);
    Step(unit, 2);  // no walkable floor here: the push ends at its first step
    EXPECT_FALSE(unit->check_Component(CT::InterruptComponent));
    auto* stun = Com<StunComponent>(unit, CT::StunComponent);
    ASSERT_NE(stun, nullptr);  // for the line's time, from when the push ended
    // A line of 0.5 s, less a frame or two already counted down, is still above 0.45.
    EXPECT_GT(stun->m_fStunEndTime, 0.45f);
    for (bool tower : {true, false}) {
        ComponentController* big = MakeUnit();
        // One flag at a time, so each is shown to be enough by itself to refuse the grab.
        big->m_bTowerUnit = tower;
        big->m_bRaidBossUnit = !tower;
        big->add_Interrupt(C::Grab, &cmd, line, false);
        Step(big);
        EXPECT_FALSE(big->check_Component(CT::InterruptComponent));
    }
}

// Three conditions must meet: the raid state, a room that is playing, and a taunter whose net key
// is the player's own index. The three taunts have different times, so the single 4 s in the list
// tells which of them was sent.
TEST_F(CrowdControlTest, TauntingTheRaidBossTellsTheRoomOnlyForTheOwnUnitWhilePlaying) {
    Main::instance().mainState = MainState::RealRaid;
    RaidManager::instance().MyUnitIndex = 3;
    ComponentController* mine = MakeUnit(Hero());
    mine->m_nNetUnitKey = 3;
    ComponentController* other = MakeUnit(Hero());
    other->m_nNetUnitKey = 4;
    unit->add_Angry(mine, 2.f);  // the room not playing yet
    RaidManager::instance().roomState = RoomState::GAME_PLAY;
    unit->add_Angry(other, 3.f);
    unit->add_Angry(mine, 4.f);
    EXPECT_EQ(NetSockets::instance().raidBossTargetChanges, std::vector<float>{4.f});
}

TEST_F(CrowdControlTest, AntiMagicTurnsEveryControlButTauntIntoResist) {
    // Added directly, so the protection already holds when the controls arrive in the same frame.
    unit->add_Component(CT::AntiMagicComponent, std::make_unique<AntiMagicComponent>(unit, 10.f, false));
    unit->set_StunOrAirBone(Line(C::Stun, 2.f));
    unit->add_Silence(Line(C::Silence, 2.f));
    unit->set_Blind(Line(C::Blind, 2.f));
    unit->add_Mez(nullptr, Line(C::Fear, 2.f));
    unit->setPetrifying(Line(C::Petrifying, 2.f));
    // Five controls, five resist texts. Each is turned away as it is given, before anything is
    // queued.
    EXPECT_EQ(StateTexts(StateTextType::Resist), 5);
    unit->add_Angry(MakeUnit(Hero()), 2.f);
    // The count stays at 5 because the taunt is let through without a text.
    EXPECT_EQ(StateTexts(StateTextType::Resist), 5);
    Step(unit);
    for (CT t : {CT::StunComponent, CT::SilenceComponent, CT::BlindComponent, CT::MezComponent})
        EXPECT_FALSE(unit->check_Component(t)) << int(t);
    EXPECT_TRUE(unit->check_Component(CT::AngryComponent));
}

TEST_F(CrowdControlTest, BlocksAreZeroAgainOnceEveryControlHasEnded) {
    unit->set_StunOrAirBone(C::Stun, 0.5f);
    unit->add_Silence(Line(C::Silence, 1.f));
    unit->add_Mez(nullptr, Line(C::Fear, 0.3f));
    Step(unit);
    // The stun, the silence and the fear each block skills, but only the stun and the fear block
    // moving, which makes 3 and 2.
    EXPECT_EQ(unit->m_nSkillCondiFailCount, 3);
    EXPECT_EQ(unit->m_nMoveCondiFailCount, 2);
    // Charm replacing the fear keeps the counts.
    unit->add_Mez(nullptr, Line(C::Traite, 0.5f));
    Step(unit);
    // The fear's end takes one away and the charm's start adds one, so the total is again 3.
    EXPECT_EQ(unit->m_nSkillCondiFailCount, 3);
    // 90 frames are 1.5 s, past the longest control, the 1 s silence. A start without a matching
    // end would leave a count above zero and keep the unit blocked for good.
    Step(unit, 90);
    EXPECT_EQ(unit->m_nSkillCondiFailCount, 0);
    EXPECT_EQ(unit->m_nMoveCondiFailCount, 0);
    EXPECT_EQ(unit->get_AIState(), AIState::IDLE);
}

// An ended component stays on the unit until its queued removal runs. A new control that only set
// the time of such a component would vanish with it, so it has to come as a component of its own.
TEST_F(CrowdControlTest, AControlOnAnEndedComponentOfItsTypeIsKept) {
    unit->set_StunOrAirBone(C::Stun, 5.f);
    unit->add_Silence(Line(C::Silence, 5.f));
    Step(unit, 2);
    // Cleansed from elsewhere: both ended, their removal queued.
    unit->get_Component(CT::StunComponent)->cleanUnit();
    unit->get_Component(CT::SilenceComponent)->cleanUnit();
    unit->set_StunOrAirBone(C::Stun, 2.f);
    unit->add_Silence(Line(C::Silence, 2.f));
    // One step exchanges the old components for the new, and the second runs their start work.
    Step(unit, 2);
    ASSERT_TRUE(unit->check_Component(CT::StunComponent));
    EXPECT_EQ(unit->get_Component(CT::StunComponent)->state(), CompState::Run);
    ASSERT_TRUE(unit->check_Component(CT::SilenceComponent));
    // Two skill blocks and one move block are those of the new pair alone: the old pair gave back
    // its own, and none was counted twice.
    EXPECT_EQ(unit->m_nSkillCondiFailCount, 2);
    EXPECT_EQ(unit->m_nMoveCondiFailCount, 1);
}

}  // namespace
