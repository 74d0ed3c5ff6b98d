// The bombardment's seeded draw and window, and the deliveries that act once: the single
// application, the caster's own buff and the summons.
#include "ShooterFixture.h"

#include <set>

#include "battle/skills/OnceSkillControls.h"
#include "battle/skills/ShotSkillControl.h"

namespace {

// The tests here shoot once-acting deliveries through the fixture, step the engine past their
// window or lifetime, and compare what the probes, the recording views or the caster's logged
// calls hold afterwards.
class OnceDeliveriesTest : public ShooterFixture {
protected:
    // Points 5 apart along x at z = 50, so Spots(3) gives x = 0, 5 and 10. Each index has a
    // position of its own, which lets a bomb's target be matched to one anchor.
    static std::vector<eng::Vector3> Spots(int n) {
        std::vector<eng::Vector3> out;
        for (int i = 0; i < n; ++i) out.push_back({5.f * static_cast<float>(i), 0.f, 50.f});
        return out;
    }
    // Makes a bombardment that picks `select` of `anchors` spots. The seed must be on the command
    // before Shoot, because the selection is already drawn when Shoot returns. The command's
    // origin (-4, 0, -6) differs on purpose from the place of making (0, 0, 20), so a test can
    // tell which of the two the bombs leave from.
    FixRandomAreaShotBombControl* Bombard(int32_t seed, int anchors, int32_t select, float start = 0.1f,
                                          float end = 0.3f, std::string bomb = "TestShot") {
        auto cmd = Cmd({700});
        cmd->set_rndSeed(seed);
        cmd->m_OriPos = {-4.f, 0.f, -6.f};
        return Shoot<FixRandomAreaShotBombControl>(
            "TestBombard",
            [=](FixRandomAreaShotBombControl& s, eng::Object* o) {
                s.m_RandTr = Anchors(o, Spots(anchors));
                s.m_nSelectNum = select;
                s.m_nCheckStartTime = start;
                s.m_nCheckEndTime = end;
                s.m_nEffRunTime = 1.f;
                // Replaces the "TestShot" that Shoot sets before it runs this function.
                s.linkEffectName = bomb;
            },
            cmd, {0.f, 0.f, 20.f}, eng::Quaternion::Euler(0.f, 30.f, 0.f));
    }
};

TEST_F(OnceDeliveriesTest, BombardmentsWithOneSeedChooseTheSameAnchorsInOrder) {
    std::vector<std::vector<int32_t>> chosen;
    for (int32_t seed : {4242, 4242, 77}) {
        eng::Random::instance().InitState(seed + 1);  // whatever the generator held before
        eng::Random::instance().NextUInt();
        FixRandomAreaShotBombControl* b = Bombard(seed, 6, 3);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(eng::Random::instance().seed(), seed) << "left seeded by the command";
        chosen.push_back(b->m_SelectList);
        ASSERT_EQ(b->m_SelectList.size(), 3u);
        EXPECT_EQ(std::set<int32_t>(b->m_SelectList.begin(), b->m_SelectList.end()).size(), 3u) << "no repeats";
        EXPECT_EQ(b->m_RandList.size(), 3u);
        for (int32_t i : b->m_SelectList) EXPECT_TRUE(i >= 0 && i < 6);
    }
    // Only the two runs seeded 4242 are compared; the run with 77 has to meet the general rules
    // above, as another seed may by chance draw the same list.
    EXPECT_EQ(chosen[0], chosen[1]);

    // The draw itself: each takes an index among the anchors still left.
    FixRandomAreaShotBombControl* scripted = nullptr;
    // With anchors 0 to 5, roll 4 takes 4 and leaves 0, 1, 2, 3, 5; roll 0 takes 0 and leaves 1,
    // 2, 3, 5; roll 2 then takes 3. The rest has to keep its order, or the last index would come
    // out differently.
    Roll({4, 0, 2});
    scripted = Bombard(0, 6, 3);
    EXPECT_EQ(scripted->m_SelectList, (std::vector<int32_t>{4, 0, 3}));
}

TEST_F(OnceDeliveriesTest, BombsLeaveTheOriginInsideTheWindowThenTheBombardmentGoes) {
    FixRandomAreaShotBombControl* b = Bombard(9, 5, 2);
    ASSERT_NE(b, nullptr);
    // At 0.05 s the window, 0.1 to 0.3 s, has not opened; the next step brings the time to 0.15 s,
    // inside it.
    Step(0.05f);
    EXPECT_TRUE(MadeList().empty());
    Step(0.1f);
    ASSERT_EQ(MadeList().size(), 2u);
    for (const Made& m : MadeList()) {
        EXPECT_EQ(m.pos, eng::Vector3(-4.f, 0.f, -6.f));
        EXPECT_NEAR(eng::Quaternion::Angle(m.rot, eng::Quaternion::Euler(0.f, 30.f, 0.f)), 0.f, 1e-2f);
    }
    // It goes with its bombs, long before its run time of 1 s is over.
    EXPECT_FALSE(Live(b));
}

TEST_F(OnceDeliveriesTest, EachBombArcsTowardsItsChosenAnchorInDrawOrder) {
    Resource("TestBomb", R"({"name": "TestBomb", "components": [
        {"type": "FixTimeShotBombSkillControl", "m_fMoveTime": 2, "m_fAddY": 6}]})");
    FixRandomAreaShotBombControl* b = Bombard(31, 6, 3, 0.1f, 0.3f, "TestBomb");
    ASSERT_NE(b, nullptr);
    // The spots as drawn (the bombardment's values are its resource's again once it has gone).
    std::vector<eng::Vector3> spots;
    for (int32_t i : b->m_SelectList) spots.push_back(b->m_RandTr[static_cast<std::size_t>(i)]->position());
    ASSERT_EQ(spots.size(), 3u);
    // One step into the window makes the bombs, and their move time of 2 s keeps them live for the
    // checks below.
    Step(0.15f);
    const std::vector<FixTimeShotBombSkillControl*> bombs = LiveOf<FixTimeShotBombSkillControl>();
    ASSERT_EQ(bombs.size(), spots.size());
    for (std::size_t i = 0; i < bombs.size(); ++i) {
        EXPECT_EQ(bombs[i]->m_StartPos, eng::Vector3(-4.f, 0.f, -6.f)) << i;
        EXPECT_EQ(bombs[i]->m_TargetPos, spots[i]) << i;
    }
}

TEST_F(OnceDeliveriesTest, ASkippedWindowOrTooFewAnchorsMakeNoBombs) {
    // In the first case one 0.5 s frame jumps from before 0.1 s to beyond 0.3 s, so the window is
    // never seen open. In the second, two anchors cannot give three different picks.
    struct Case {
        const char* name;
        int anchors;
        int32_t select;
        float first;       // one frame of this length...
        bool liveAfter;    // ...leaves it waiting for its lifetime, or gone at its window
    };
    const Case cases[] = {
        {"one long frame past the window", 5, 2, 0.5f, true},
        {"too few anchors", 2, 3, 0.15f, false},
    };
    for (const Case& c : cases) {
        MadeList().clear();
        FixRandomAreaShotBombControl* b = Bombard(3, c.anchors, c.select);
        ASSERT_NE(b, nullptr);
        // The skipped window still has its two picks, since drawing happens at the making; only
        // the case short of anchors has an empty list.
        EXPECT_EQ(b->m_SelectList.empty(), c.anchors < c.select) << c.name;
        Step(c.first);
        EXPECT_EQ(Live(b), c.liveAfter) << c.name;
        // Brings the first case to 1.1 s, past its run time of 1 s, which is what ends it when no
        // window did.
        Step(0.6f);
        EXPECT_FALSE(Live(b)) << c.name;
        EXPECT_TRUE(MadeList().empty()) << c.name;
    }
}

TEST_F(OnceDeliveriesTest, TheSingleApplicationDeliversEveryLineOnceAtItsWindowStart) {
    Row(720, SkillTarget::MyTeam, SkillTargetCondi::CurrentTarget, SkillCommandType::Heal);
    ComponentController* foe = Unit(TeamType::Monster);
    const auto tune = [](SingleOnceSkillControl& s, eng::Object*) {
        s.m_nCheckStartTime = 0.2f;
        s.m_nEffRunTime = 0.5f;
    };
    // Without a target nothing at all, not even the line for the own side.
    auto* idle = Shoot<SingleOnceSkillControl>("TestSingle", tune, Cmd({700, 720}));
    ASSERT_NE(idle, nullptr);
    EXPECT_TRUE(idle->isDestroy());
    // Twenty frames are about 0.67 s, beyond both the window start at 0.2 s and the run time of
    // 0.5 s, so a late delivery would show.
    for (int frame = 0; frame < 20; ++frame) Step();
    EXPECT_TRUE(reached.empty());

    // Must come before Cmd, which copies the caster's target into the command when it is built.
    caster->aiComponent()->m_targetUnitCon = foe;
    auto* once = Shoot<SingleOnceSkillControl>("TestSingle", tune, Cmd({700, 720}));
    const double start = Now();
    for (int frame = 0; frame < 30 && Live(once); ++frame) Step();
    EXPECT_FALSE(Live(once));
    // The order follows the command's lines: 700 goes to the enemy target, then 720, meant for the
    // own team, to the caster.
    EXPECT_EQ(ReachedUnits(), (std::vector<ComponentController*>{foe, caster}));
    // The window is looked at once a frame, so the delivery may come up to one frame after 0.2 s
    // but not before it.
    EXPECT_GE(reached[0].time - start, 0.2 - 1e-6);
    EXPECT_LT(reached[0].time - start, 0.2 + kStep);
    EXPECT_NEAR(Now() - start, 0.5, kStep + 1e-4);
}

TEST_F(OnceDeliveriesTest, TheSelfBuffReachesTheCasterOnce) {
    Row(721, SkillTarget::MyTeam, SkillTargetCondi::CurrentTarget, SkillCommandType::Buff_Atk);
    Row(722, SkillTarget::EnemyTeam, SkillTargetCondi::CurrentTarget, SkillCommandType::Damage);
    // An enemy is present, so the damage line stays undelivered for a better reason than having
    // nobody to hit.
    Unit(TeamType::Monster);
    auto* buff = Shoot<SelfBuffSkillControl>(
        "TestSelf",
        [](SelfBuffSkillControl& s, eng::Object*) {
            s.m_nCheckStartTime = 0.1f;
            s.m_nEffRunTime = 0.4f;
        },
        Cmd({721, 722}));
    ASSERT_NE(buff, nullptr);
    for (int frame = 0; frame < 30 && Live(buff); ++frame) Step();
    EXPECT_FALSE(Live(buff));
    // The caster's own object takes only the line meant for it.
    ASSERT_EQ(ReachedUnits(), (std::vector<ComponentController*>{caster}));
    EXPECT_EQ(reached[0].line, 0);
}

TEST_F(OnceDeliveriesTest, TheSummonAsksTheCasterForEachLineWhereItStands) {
    Row(723, SkillTarget::MyTeam, SkillTargetCondi::Die, SkillCommandType::Summon);
    Row(724, SkillTarget::MyTeam, SkillTargetCondi::Die, SkillCommandType::Summon_Time);
    auto cmd = Cmd({723, 724});
    auto* summon = Shoot<SummonSkillControl>("TestSummon", nullptr, cmd, {6.f, 0.f, 8.f});
    ASSERT_NE(summon, nullptr);
    // The summon is done within its making: no frame is stepped before the calls are read.
    EXPECT_TRUE(summon->isDestroy());
    std::vector<const UnitSkillData*> lines;
    for (const auto& call : caster->statusCalls()) {
        if (std::string(call.op) != "makeSummonUnit") continue;
        lines.push_back(call.line);
        EXPECT_EQ(call.dir, eng::Vector3(6.f, 0.f, 8.f));
    }
    // Addresses are compared, so the caster must have been handed the command's own lines, in
    // order, and not copies of them.
    const UnitSkillDataList& all = *cmd->unitSkillDataList();
    EXPECT_EQ(lines, (std::vector<const UnitSkillData*>{&all[0], &all[1]}));

    // Without a caster nobody summons.
    caster->clearStatusCalls();
    auto orphan = std::make_shared<UnitSkillCmdData>(nullptr, cmd->unitSkillDataList(), nullptr, false, false, 0);
    Shoot<SummonSkillControl>("TestSummon", nullptr, orphan);
    EXPECT_TRUE(caster->statusCalls().empty());
}

}  // namespace
