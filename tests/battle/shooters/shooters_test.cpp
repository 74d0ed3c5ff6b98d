// The shooters: when, where and at whom their follow-ups are made, and when they go.
#include "ShooterFixture.h"

#include "battle/skills/MultiShotSkillControls.h"
#include "battle/skills/ShotSkillControl.h"
#include "battle/units/AIState.h"
#include "platform/Log.h"

namespace {

class ShootersTest : public ShooterFixture {};

// Shared anchor points. Their x values differ, so comparing MadeAt with this list checks the order
// of the shots as well as their places.
const std::vector<eng::Vector3> kFour = {{1.f, 0.f, 0.f}, {2.f, 0.f, 0.f}, {3.f, 0.f, 0.f}, {4.f, 0.f, 0.f}};

TEST_F(ShootersTest, AMultiShotAtIntervalZeroShootsEveryAnchorAtOnceAndGoesNextFrame) {
    MultiShotSkillControl* shooter = Shoot<MultiShotSkillControl>(
        "TestMulti", [](MultiShotSkillControl& c, eng::Object* o) { c.multiShotArr = Anchors(o, kFour); }, Cmd({700}));
    ASSERT_NE(shooter, nullptr);
    // No step has run yet, so all four shots came from the making itself.
    EXPECT_EQ(MadeAt(), kFour);
    for (std::size_t i = 0; i < MadeList().size(); ++i) {
        // Anchors turns the i-th child by 10 * i degrees, so the third shot must face 20 degrees:
        // the rotation comes from the anchor, not from the shooter.
        const eng::Quaternion want = eng::Quaternion::Euler(0.f, 10.f * static_cast<float>(i), 0.f);
        EXPECT_NEAR(eng::Quaternion::Angle(MadeList()[i].rot, want), 0.f, 1e-2f) << i;
        EXPECT_EQ(MadeList()[i].cmd, shooter->command()) << "the follow-ups carry the shooter's command";
    }
    EXPECT_TRUE(Live(shooter));
    Step();
    EXPECT_FALSE(Live(shooter));
    // The frame that removes the shooter must not fire the anchors a second time.
    EXPECT_EQ(MadeList().size(), 4u);
}

TEST_F(ShootersTest, AMultiShotWithAnIntervalShootsTheFirstAtOnceThenOneAnchorPerInterval) {
    MultiShotSkillControl* shooter = Shoot<MultiShotSkillControl>(
        "TestMulti",
        [](MultiShotSkillControl& c, eng::Object* o) {
            c.multiShotArr = Anchors(o, kFour);
            c.m_nDelayTime = 0.2f;
        },
        Cmd({700}));
    ASSERT_NE(shooter, nullptr);
    // Unlike at interval zero, the making shoots nothing; the first shot waits for the first
    // frame.
    EXPECT_TRUE(MadeList().empty());
    const double start = Now();
    // The cap of 60 frames (2 s) only stops a shooter that never ends. Four shots need one frame
    // and three gaps of less than 0.234 s, about 0.74 s at most.
    for (int frame = 0; frame < 60 && Live(shooter); ++frame) Step();
    EXPECT_FALSE(Live(shooter));
    ASSERT_EQ(MadeAt(), kFour);
    EXPECT_NEAR(MadeList()[0].time - start, kStep, 1e-6);
    for (std::size_t i = 1; i < MadeList().size(); ++i) {
        // Time moves in frames of 1/30 s, so a gap may overshoot 0.2 s by less than one frame but
        // never fall short of it.
        const double gap = MadeList()[i].time - MadeList()[i - 1].time;
        EXPECT_GE(gap, 0.2 - 1e-6) << i;
        EXPECT_LT(gap, 0.2 + kStep) << i;
    }
    // Gone in the frame of its last shot.
    EXPECT_NEAR(Now(), MadeList().back().time, 1e-9);
}

TEST_F(ShootersTest, DivisionSharesTheDamageOverTheShots) {
    Row(701, SkillTarget::EnemyTeam, SkillTargetCondi::CurrentTarget, SkillCommandType::Damage, 400);
    Stat(caster, StatType::AD, 100.f);
    struct Case {
        std::size_t anchors;
        bool division;
        int32_t hits;  // the line's number of hits after set-up
        int32_t lost;  // one hit on a defenceless foe
    };
    // The row's fixed damage is 400. Four anchors with division make it four hits of 400 / 4 =
    // 100, and without division one hit of 400. Having no anchors must leave the count at 1, not
    // 0.
    const Case cases[] = {{4, true, 4, 100}, {4, false, 1, 400}, {0, true, 1, 400}};
    for (const Case& c : cases) {
        auto cmd = Cmd({701});
        const std::vector<eng::Vector3> at(kFour.begin(), kFour.begin() + static_cast<long>(c.anchors));
        Shoot<MultiShotSkillControl>(
            "TestMulti",
            [=](MultiShotSkillControl& s, eng::Object* o) {
                s.multiShotArr = Anchors(o, at);
                s.isDivisionDmg = c.division;
            },
            cmd);
        // The shooter changes the command's own line, so the hit count is read from there after
        // the making.
        UnitSkillData& line = (*cmd->unitSkillDataList())[0];
        ASSERT_NE(line.damageData(), nullptr);
        EXPECT_EQ(line.damageData()->maxAtkCnt, c.hits) << c.anchors << c.division;
        // This unit is hit directly through set_Damage, so it needs neither the registry nor a
        // recording view.
        ComponentController* foe = MakeUnit({TeamType::Monster});
        line.damageData()->damageType = DamageData::DamageType::True;
        // Fixed rolls keep chance out of the damage, so the loss can be compared exactly.
        Roll({50, 50, 50});
        foe->set_Damage(&line);
        EXPECT_EQ(Lost(foe), c.lost) << c.anchors << c.division;
        // Rolls the hit did not use must not be left for the next case.
        eng::Random::instance().ClearScript();
    }
}

TEST_F(ShootersTest, AMultiShotWhoseFollowUpIsMissingStillRunsToItsEnd) {
    MultiShotSkillControl* shooter = Shoot<MultiShotSkillControl>(
        "TestMulti",
        [](MultiShotSkillControl& c, eng::Object* o) {
            c.multiShotArr = Anchors(o, kFour);
            c.m_nDelayTime = 0.1f;
            c.linkEffectName = "NoSuchShot";
        },
        Cmd({700}));
    // Thirty frames are 1 s, enough for four turns 0.1 s apart: a missing follow-up costs its shot
    // but must not hold up the count that ends the shooter.
    for (int frame = 0; frame < 30 && Live(shooter); ++frame) Step();
    EXPECT_FALSE(Live(shooter));
    EXPECT_TRUE(MadeList().empty());
}

TEST_F(ShootersTest, ACurvedMultiShotFliesOnlyWholeTriples) {
    Resource("TestCurve", R"({"name": "TestCurve", "components": [{"type": "CurceShotSkillControl"}]})");
    // Seven anchors make two triples and one left over, which must not start a curve. The heights
    // within a triple differ, so the levelling to the start's height can be seen.
    const std::vector<eng::Vector3> seven = {{0.f, 2.f, 0.f},  {5.f, 0.f, 9.f},  {9.f, 7.f, 0.f}, {0.f, 1.f, 1.f},
                                             {-5.f, 0.f, 9.f}, {-9.f, 0.f, 1.f}, {7.f, 0.f, 7.f}};
    auto* shooter = Shoot<MultiCurveShotSkillControl>(
        "TestCurves",
        [=](MultiCurveShotSkillControl& c, eng::Object* o) {
            c.multiShotArr = Anchors(o, seven);
            c.linkEffectName = "TestCurve";
        },
        Cmd({700}));
    ASSERT_NE(shooter, nullptr);
    // One curve per whole triple, from its start anchor towards its control and end anchors,
    // both held at the start's height.
    const std::vector<CurceShotSkillControl*> curves = LiveOf<CurceShotSkillControl>();
    ASSERT_EQ(curves.size(), 2u);
    for (std::size_t i = 0; i < curves.size(); ++i) {
        // Triple i begins at anchor 3 * i. For i = 1 these are anchors 3, 4 and 5: the start is
        // (0, 1, 1), and the control and end points (-5, 0, 9) and (-9, 0, 1) are expected at
        // height 1.
        const eng::Vector3 start = seven[3 * i], mid = seven[3 * i + 1], end = seven[3 * i + 2];
        EXPECT_EQ(curves[i]->m_startPos, start) << i;
        EXPECT_EQ(curves[i]->m_midPos, eng::Vector3(mid.x, start.y, mid.z)) << i;
        EXPECT_EQ(curves[i]->m_endPos, eng::Vector3(end.x, start.y, end.z)) << i;
    }
    Step();
    EXPECT_FALSE(Live(shooter));

    // Any other follow-up is made all the same, without a curve to set.
    auto* probes = Shoot<MultiCurveShotSkillControl>(
        "TestCurves", [=](MultiCurveShotSkillControl& c, eng::Object* o) { c.multiShotArr = Anchors(o, seven); },
        Cmd({700}));
    ASSERT_NE(probes, nullptr);
    // The probes come from the first anchor of each triple, 0 and 3, and the seventh again makes
    // nothing.
    EXPECT_EQ(MadeAt(), (std::vector<eng::Vector3>{seven[0], seven[3]}));
}

TEST_F(ShootersTest, TheRoundRobinShooterWalksTheEnemiesFromWhereItLeftOff) {
    struct Case {
        const char* name;
        std::vector<int> states;  // per enemy: 0 alive, 1 dead, 2 still spawning
        int32_t shots;
        std::vector<int> hit;  // enemies shot at, in order
    };
    const Case cases[] = {
        {"three alive", {0, 0, 0}, 5, {0, 1, 2, 0, 1}},
        {"dead and spawning passed over", {1, 0, 2, 0}, 3, {1, 3, 1}},
        {"nobody to shoot", {1, 2}, 3, {}},
        {"no enemies", {}, 2, {}},
    };
    for (const Case& c : cases) {
        // Each case must see just its own enemies, so those of the case before leave the registry
        // first.
        UnitManager::instance().monUnitList.clear();
        MadeList().clear();
        std::vector<ComponentController*> foes;
        for (std::size_t i = 0; i < c.states.size(); ++i) {
            // The enemies stand 10 apart, so the place of a shot tells which of them it was made
            // for.
            ComponentController* foe = Unit(TeamType::Monster, {10.f * static_cast<float>(i + 1), 0.f, 5.f});
            if (c.states[i] == 1) Stat(foe, StatType::Hp, 0.f);
            if (c.states[i] == 2) foe->aiComponent()->m_aiState = AIState::SPAWNCheck;
            foes.push_back(foe);
        }
        auto* shooter = Shoot<MultiTargetShotSkillControl>(
            "TestRobin", [=](MultiTargetShotSkillControl& s, eng::Object*) { s.MaxShotCount = c.shots; }, Cmd({700}));
        ASSERT_NE(shooter, nullptr);
        int frames = 0;
        for (; frames < 100 && Live(shooter); ++frames) Step();
        EXPECT_FALSE(Live(shooter)) << c.name;
        std::vector<eng::Vector3> want;
        for (int i : c.hit) want.push_back(foes[static_cast<std::size_t>(i)]->get_Pos());
        EXPECT_EQ(MadeAt(), want) << c.name;
        // A turn for every shot, found or not: the first in the first frame, then one every 0.1 s
        // (three or four frames).
        EXPECT_GE(frames, 1 + 3 * (c.shots - 1)) << c.name;
        EXPECT_LE(frames, 1 + 4 * (c.shots - 1)) << c.name;
        for (const Made& m : MadeList())
            EXPECT_NEAR(eng::Quaternion::Angle(m.rot, eng::Quaternion::identity()), 0.f, 1e-3f) << c.name;
    }
}

TEST_F(ShootersTest, TheTargetMultiShotStopsShootingAtADeadTargetButRunsItsCount) {
    ComponentController* foe = Unit(TeamType::Monster, {20.f, 0.f, 0.f});
    // Set before Cmd runs in the Shoot call, since the command takes over the caster's target as
    // it is built.
    caster->aiComponent()->m_targetUnitCon = foe;
    auto* shooter = Shoot<TargetMultiShotSkillControl>(
        "TestAimed", [](TargetMultiShotSkillControl& s, eng::Object*) { s.MaxShotCount = 5; }, Cmd({700}));
    ASSERT_NE(shooter, nullptr);
    Step();
    ASSERT_EQ(MadeList().size(), 1u);
    EXPECT_EQ(MadeList()[0].pos, foe->get_Pos());
    // Steps just until the second shot is counted, so the target dies with three of the five turns
    // still to come.
    for (int frame = 0; frame < 100 && shooter->nShotCount < 2; ++frame) Step();
    EXPECT_EQ(MadeList().size(), 2u);
    Stat(foe, StatType::Hp, 0.f);
    int frames = 0;
    for (; frames < 100 && Live(shooter); ++frames) Step();
    EXPECT_FALSE(Live(shooter));
    // Three more turns of 0.1 s without a shot.
    EXPECT_GE(frames, 3 * 3);
    EXPECT_LE(frames, 3 * 4);
    EXPECT_EQ(MadeList().size(), 2u);
}

TEST_F(ShootersTest, TheTargetMultiShotWithoutATargetLogsAndEnds) {
    // The capture has to exist before Shoot, because the error is logged while the shooter is
    // being made.
    platform::LogCapture log;
    auto* shooter = Shoot<TargetMultiShotSkillControl>("TestAimed", nullptr, Cmd({700}));
    ASSERT_NE(shooter, nullptr);
    // With no target it is finished at once, and the step below shows that no shot follows.
    EXPECT_TRUE(shooter->isDestroy());
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "TargetUnit is Null"));
    Step();
    EXPECT_TRUE(MadeList().empty());
}

TEST_F(ShootersTest, TheConditionalShotStrikesTheTargetThenDoublesForTheLowestOthers) {
    Row(702, SkillTarget::EnemyTeam, SkillTargetCondi::CurrentTarget, SkillCommandType::Damage, 50);
    ComponentController* target = Unit(TeamType::Monster, {}, 50);  // lowest of all, yet the target
    ComponentController* high = Unit(TeamType::Monster, {}, 900);
    ComponentController* low = Unit(TeamType::Monster, {}, 100);
    ComponentController* mid = Unit(TeamType::Monster, {}, 400);
    // With 0 hit points this one would come first among the lowest if the dead were not left out.
    ComponentController* dead = Unit(TeamType::Monster, {}, 0);
    (void)high, (void)dead;
    caster->aiComponent()->m_targetUnitCon = target;
    Resource("TestAimedShot", R"({"name": "TestAimedShot", "components": [{"type": "ShotSkillControl"}]})");
    auto cmd = Cmd({702});
    // Read before the shooter is made, because the making doubles this value in place.
    const int32_t single = (*cmd->unitSkillDataList())[0].damageData()->AD;
    ASSERT_EQ(single, 50);
    auto* shooter = Shoot<MultiShotSpCondiTargetControl>(
        "TestCondi",
        [](MultiShotSpCondiTargetControl& s, eng::Object*) {
            s.ShotCount = 2;
            s.linkEffectName = "TestAimedShot";
        },
        cmd, {3.f, 0.f, 4.f});
    ASSERT_NE(shooter, nullptr);
    // The target alone was struck, with the single value; the line now carries double.
    ASSERT_EQ(ReachedUnits(), (std::vector<ComponentController*>{target}));
    // The recording view copied the AD at the moment of the strike, so the later doubling does not
    // alter this record. Here that is 50 for the strike and 100 on the line afterwards.
    EXPECT_EQ(reached[0].ad, single);
    EXPECT_EQ((*cmd->unitSkillDataList())[0].damageData()->AD, 2 * single);
    // Two projectiles leave from the shooter, aimed at the lowest others; it is gone at once.
    const std::vector<ShotSkillControl*> shots = LiveOf<ShotSkillControl>();
    ASSERT_EQ(shots.size(), 2u);
    // LiveOf keeps the order of making, so the first shot belongs to the lowest. Of the others, at
    // 900, 100, 400 and 0 hit points, the two lowest living ones are those at 100 and 400.
    EXPECT_EQ(shots[0]->m_Target, low);
    EXPECT_EQ(shots[1]->m_Target, mid);
    EXPECT_EQ(shots[0]->startPos, eng::Vector3(3.f, 0.f, 4.f));
    EXPECT_TRUE(shooter->isDestroy());
    // They strike with the doubled line.
    for (int frame = 0; frame < 120 && reached.size() < 3; ++frame) Step();
    ASSERT_EQ(ReachedUnits(), (std::vector<ComponentController*>{target, low, mid}));
    EXPECT_EQ(reached[1].ad, 2 * single);
}

TEST_F(ShootersTest, TheRetaliationShotAnswersEveryoneAimingAtTheCaster) {
    ComponentController* a = Unit(TeamType::Monster, {5.f, 0.f, 0.f});
    ComponentController* b = Unit(TeamType::Monster, {0.f, 0.f, 7.f});
    ComponentController* elsewhere = Unit(TeamType::Monster, {9.f, 0.f, 9.f});
    ComponentController* ally = Unit(TeamType::Hero, {1.f, 0.f, 1.f});
    a->aiComponent()->m_targetUnitCon = caster;
    b->aiComponent()->m_targetUnitCon = caster;
    elsewhere->aiComponent()->m_targetUnitCon = ally;
    ally->aiComponent()->m_targetUnitCon = caster;  // the own side never counts
    // Only b is turned, so that a shot made with its unit's rotation differs from one made with
    // the shooter's.
    b->get_transform()->setRotation(eng::Quaternion::Euler(0.f, 90.f, 0.f));
    auto* shooter = Shoot<TargetMeTargetSkillControl>("TestAnswer", nullptr, Cmd({700}));
    ASSERT_NE(shooter, nullptr);
    // The side to answer is the one opposite the caster's: the caster is a hero, so monsters are
    // looked through.
    EXPECT_EQ(shooter->m_targetTeam, TeamType::Monster);
    EXPECT_TRUE(MadeList().empty());
    Step();
    // The shots are made at the units themselves, in the order they were registered. The monster
    // aiming at the ally gets none.
    EXPECT_EQ(MadeAt(), (std::vector<eng::Vector3>{a->get_Pos(), b->get_Pos()}));
    ASSERT_EQ(MadeList().size(), 2u);
    // The second shot is the one for b, hence the 90 degrees.
    EXPECT_NEAR(eng::Quaternion::Angle(MadeList()[1].rot, eng::Quaternion::Euler(0.f, 90.f, 0.f)), 0.f, 1e-2f);
    EXPECT_FALSE(Live(shooter));
}

}  // namespace
