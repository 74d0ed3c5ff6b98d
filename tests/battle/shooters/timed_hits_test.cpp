// Frame-timed shots and hits, and the random chain: their moments, their targets and the draws
// they take from the shared generator.
#include "ShooterFixture.h"

#include <map>

#include "battle/skills/TimedHitSkillControls.h"
#include "battle/units/AnimationComponent.h"
#include "battle/units/AniState.h"

namespace {

// These tests run frame-timed skill controls step by step and check when each shot or hit comes,
// where it goes and whom it reaches. A test starts a control through Shoot with a tuning lambda,
// advances time with Step, then reads shots from MadeList or hits from reached. The random chain
// tests build on the same setup: one link starts the next, the links share one command, and RunOut
// steps until none is left. Scripted draws make a chain's targets and yaws predictable.
class TimedHitsTest : public ShooterFixture {
protected:
    // The caster's attack clip plays at the speed (no animation component for 0).
    void AttackSpeed(float speed) {
        if (speed == 0.f) return;
        auto ani = std::make_unique<AnimationComponent>(caster);
        ani->m_AniPlaySpeedDic[AniState::ATTACK] = speed;
        caster->add_Component(ComponentType::AniComponent, std::move(ani));
    }
};

TEST_F(TimedHitsTest, ANormalAttacksShotFramesFollowTheAttackSpeedASkillsDoNot) {
    struct Case {
        const char* name;
        bool normalAttack;
        float speed;
        double at;  // seconds of frame 30
    };
    // The times follow from 0.0333 s a frame: frame 30 falls at 0.999 s, and a normal attack at
    // speed 2 halves that to 0.4995 s.
    const Case cases[] = {
        {"normal attack at speed 2", true, 2.f, 0.4995},
        {"skill at speed 2", false, 2.f, 0.999},
        {"normal attack without a speed", true, 0.f, 0.999},
        {"normal attack at speed 1", true, 1.f, 0.999},
    };
    for (const Case& c : cases) {
        // A fresh caster for each case, so the animation component of an earlier case cannot lend
        // its speed to the case that has none.
        caster = Unit(TeamType::Hero);
        AttackSpeed(c.speed);
        MadeList().clear();
        auto* shooter = Shoot<NNumShotSkillControll>(
            "TestFrames", [](NNumShotSkillControll& s, eng::Object*) { s.m_damageTime = {30.f}; },
            Cmd({700}, c.normalAttack), {2.f, 0.f, 3.f});
        ASSERT_NE(shooter, nullptr) << c.name;
        // The two steps bracket the expected moment by 0.0004 s on each side: for 0.4995 the
        // checks fall at 0.4991, with no shot yet, and at 0.4999, with exactly one.
        Step(static_cast<float>(c.at) - 0.0004f);
        EXPECT_TRUE(MadeList().empty()) << c.name;
        Step(0.0008f);
        ASSERT_EQ(MadeList().size(), 1u) << c.name;
        EXPECT_EQ(MadeList()[0].pos, eng::Vector3(2.f, 0.f, 3.f)) << c.name;
        EXPECT_FALSE(Live(shooter)) << c.name << ": gone with its last shot";
    }
}

TEST_F(TimedHitsTest, ShotsALongFrameSkipsOverStillComeOnePerFrameFacingAsTheCaster) {
    caster->get_transform()->setRotation(eng::Quaternion::Euler(0.f, 45.f, 0.f));
    auto* shooter = Shoot<NNumShotSkillControll>(
        "TestFrames", [](NNumShotSkillControll& s, eng::Object*) { s.m_damageTime = {3.f, 6.f, 9.f}; }, Cmd({700}));
    // One second is past all three moments (frame 9 is at about 0.3 s), yet an update makes a
    // single shot. The two overdue ones need an update each, however short, and the shooter must
    // live until the last is out.
    Step(1.f);
    EXPECT_EQ(MadeList().size(), 1u);
    Step(0.001f);
    EXPECT_EQ(MadeList().size(), 2u);
    EXPECT_TRUE(Live(shooter));
    Step(0.001f);
    EXPECT_EQ(MadeList().size(), 3u);
    EXPECT_FALSE(Live(shooter));
    for (const Made& m : MadeList())
        EXPECT_NEAR(eng::Quaternion::Angle(m.rot, eng::Quaternion::Euler(0.f, 45.f, 0.f)), 0.f, 1e-2f);
}

TEST_F(TimedHitsTest, NamedShotsTakeTheirOwnFollowUpOrTheDefaultAndStayTheirLifetime) {
    struct Case {
        const char* name;
        std::vector<std::string> names;
        std::vector<std::string> made;
    };
    // Names count only when there are as many as shot times. With two times, an empty entry falls
    // back to TestShot for that shot alone, while a list of one name is ignored as a whole, so
    // even its TestShotB is not made.
    const Case cases[] = {
        {"paired names", {"", "TestShotB"}, {"TestShot", "TestShotB"}},
        {"names that do not pair up", {"TestShotB"}, {"TestShot", "TestShot"}},
        {"no names", {}, {"TestShot", "TestShot"}},
    };
    for (const Case& c : cases) {
        MadeList().clear();
        auto* shooter = Shoot<NNumShotSkillMakeControl>(
            "TestNamed",
            [=](NNumShotSkillMakeControl& s, eng::Object*) {
                s.m_damageTime = {3.f, 6.f};
                s.m_linkEffectNames = c.names;
                s.m_nEffRunTime = 1.f;
            },
            Cmd({700}));
        const double start = Now();
        for (int frame = 0; frame < 10; ++frame) Step();
        std::vector<std::string> made;
        for (const Made& m : MadeList()) made.push_back(m.name);
        EXPECT_EQ(made, c.made) << c.name;
        EXPECT_TRUE(Live(shooter)) << c.name << ": stays after its last shot";
        // The last shot is due at frame 6, about 0.2 s, so from here on only the run time of 1 s
        // keeps the shooter alive. The bound on the loop stops a shooter that never ends from
        // hanging the test.
        for (int frame = 0; frame < 30 && Live(shooter); ++frame) Step();
        EXPECT_FALSE(Live(shooter)) << c.name;
        EXPECT_NEAR(Now() - start, 1.0, kStep + 1e-4) << c.name;
    }
}

TEST_F(TimedHitsTest, FrameTimedHitsStrikeTheSetUpTargetAndShareTheDamage) {
    Row(710, SkillTarget::EnemyTeam, SkillTargetCondi::CurrentTarget, SkillCommandType::Damage, 90);
    Row(711, SkillTarget::EnemyTeam, SkillTargetCondi::CurrentTarget, SkillCommandType::Heal, 90);
    ComponentController* foe = Unit(TeamType::Monster);
    ComponentController* other = Unit(TeamType::Monster);
    // The target must be set before Shoot, because the control takes it while being set up.
    caster->aiComponent()->m_targetUnitCon = foe;
    AttackSpeed(2.f);  // hits ignore the speed, even for a normal attack
    auto cmd = Cmd({710, 711}, true);
    auto* hits = Shoot<NNumDmgSkillControl>(
        "TestHits",
        [](NNumDmgSkillControl& s, eng::Object*) {
            s.m_damageTime = {3.f, 9.f, 15.f};
            s.m_nEffRunTime = 1.f;
        },
        cmd);
    ASSERT_NE(hits, nullptr);
    // Read before any step: the set-up itself writes the number of hit times, 3, into the
    // command's damage line, so the damage is split over the hits.
    EXPECT_EQ((*cmd->unitSkillDataList())[0].damageData()->maxAtkCnt, 3);
    EXPECT_EQ((*cmd->unitSkillDataList())[1].damageData()->maxAtkCnt, 1) << "a heal line keeps its count";
    caster->aiComponent()->m_targetUnitCon = other;  // the hits stay on the first target
    const double start = Now();
    for (int frame = 0; frame < 60 && Live(hits); ++frame) Step();
    EXPECT_FALSE(Live(hits));
    // Both lines per hit, at frames 3, 9 and 15.
    ASSERT_EQ(reached.size(), 6u);
    const double at[] = {0.0999, 0.2997, 0.4995};
    // Each hit leaves two records, one per line, so i / 2 picks the moment: records 2 and 3 both
    // belong to 0.2997.
    for (std::size_t i = 0; i < reached.size(); ++i) {
        EXPECT_EQ(reached[i].unit, foe) << i;
        EXPECT_GE(reached[i].time - start, at[i / 2] - 1e-4) << i;
        // A hit lands on the first step that reaches its moment, so it may be late by less than
        // one step but not early.
        EXPECT_LT(reached[i].time - start, at[i / 2] + kStep) << i;
    }
    EXPECT_NEAR(Now() - start, 1.0, kStep + 1e-4);
}

class RandomChainTest : public TimedHitsTest {
protected:
    // Returns the first link only; the later ones have to be followed through the skill manager's
    // list.
    NNumDmgRandomSkillControl* Chain(std::shared_ptr<UnitSkillCmdData> cmd, int32_t length) {
        // Every link is the same resource, naming itself as the next.
        const auto tune = [length](NNumDmgRandomSkillControl& s, eng::Object*) {
            s.linkEffectName = kSelf;
            s.RandomTargetSelectCnt = length;
            s.m_nCheckStartTime = 0.1f;
            s.m_nEffRunTime = 0.5f;
        };
        return Shoot<NNumDmgRandomSkillControl>("TestChain", tune, std::move(cmd));
    }
    // Runs until no link is left.
    static void RunOut() {
        for (int frame = 0; frame < 200; ++frame) {
            bool any = false;
            // Entries already marked destroyed count as gone even while still listed. The next
            // link must therefore be listed before the previous one is marked, or the loop would
            // return in mid-chain.
            for (const auto& r : SkillManager::instance().m_aSkillList)
                any = any || (r.get() && !r.get()->isDestroy());
            if (!any) return;
            Step();
        }
        FAIL() << "the chain never ended";
    }
};

TEST_F(RandomChainTest, AChainOfThreeHitsTheTargetThenTwoDrawnLivingEnemies) {
    ComponentController* e0 = Unit(TeamType::Monster, {10.f, 0.f, 0.f});
    // Made with no health but still placed among the enemies. Draws index the living only: e0 is
    // 0, e2 is 1 and e3 is 2. If the fallen unit were counted, index 2 would give e2 instead.
    ComponentController* gone = Unit(TeamType::Monster, {20.f, 0.f, 0.f}, 0);
    ComponentController* e2 = Unit(TeamType::Monster, {30.f, 0.f, 0.f});
    ComponentController* e3 = Unit(TeamType::Monster, {40.f, 0.f, 0.f});
    (void)gone;
    caster->aiComponent()->m_targetUnitCon = e0;
    auto cmd = Cmd({700});
    // Link 1: yaw 1. Link 2: living index 2 (e3), yaw 3. Link 3: living index 2 again, yaw 0.
    Roll({1, 2, 3, 2, 0});
    NNumDmgRandomSkillControl* first = Chain(cmd, 3);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->object()->transform().position(), e0->get_Pos());
    EXPECT_NEAR(first->object()->transform().rotation().eulerAngles().y, 90.f, 1e-2f);
    RunOut();
    // A drawn target stays in the pool, so the same enemy can be struck twice in a row.
    EXPECT_EQ(ReachedUnits(), (std::vector<ComponentController*>{e0, e3, e3}));
    EXPECT_EQ(cmd->m_nAtkCnt, 3);
    // All five values are used: one yaw for the first link, then a target and a yaw for each of
    // the other two. A draw more or less, or in another order, would shift every value after it.
    EXPECT_EQ(eng::Random::instance().scriptedLeft(), 0u);
    (void)e2;
}

TEST_F(RandomChainTest, TheChainLengthCountsLinks) {
    struct Case {
        int32_t length;
        std::size_t hits;
    };
    // The first link strikes whatever the length, so 0 gives one hit just as 1 does.
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{4, 4}}) {
        reached.clear();
        // Enemies of earlier cases leave the list, so each chain has a single enemy to draw.
        UnitManager::instance().monUnitList.clear();
        ComponentController* foe = Unit(TeamType::Monster, {10.f, 0.f, 0.f});
        caster->aiComponent()->m_targetUnitCon = foe;
        Chain(Cmd({700}), c.length);
        RunOut();
        EXPECT_EQ(reached.size(), c.hits) << c.length;
    }
}

TEST_F(RandomChainTest, ALinkWithNoLivingEnemyEndsWithoutAHit) {
    // The first link strikes the caster's target as it is (fallen already); the next one finds
    // nobody living to draw.
    ComponentController* foe = Unit(TeamType::Monster, {10.f, 0.f, 0.f}, 0);
    caster->aiComponent()->m_targetUnitCon = foe;
    auto cmd = Cmd({700});
    Chain(cmd, 3);
    RunOut();
    EXPECT_EQ(ReachedUnits(), (std::vector<ComponentController*>{foe}));
    // The failed draw leaves its null target in the shared command.
    EXPECT_EQ(cmd->m_target, nullptr);
    // The second link is counted although it hits nobody, and the third never starts: 2 rather
    // than 3, with one unit reached.
    EXPECT_EQ(cmd->m_nAtkCnt, 2);
}

}  // namespace
