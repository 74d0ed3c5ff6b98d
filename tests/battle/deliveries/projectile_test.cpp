// The projectiles in flight: when the aimed one hits and where, how far it flies without a
// target, what an enemy breaker does to it, how the bouncing one chooses and counts its hits,
// what the piercing ones reach on their way, where the exploding one and the arcing bomb make
// their follow-ups. Frames run at binary-exact steps where a count of frames is asserted.
#include "DeliveryFixture.h"
#include "battle/skills/BreakerControl.h"
#include "battle/skills/ShotSkillControl.h"
#include "battle/units/AIComponent.h"

namespace {

// Flies one shot at a time past units placed along the z axis and compares the frame of the hit,
// the units recorded in reached and the moment the shot is released. Tests register their resource
// through ShotResource, make the shot, step frames and read the result, often through
// StepUntilGone. Those that loop over cases let the shot return to its pool before the next case
// starts. With steps of 1/32 s a speed of 160 moves exactly 5 a frame, so the expected frame
// numbers do not depend on rounding.
constexpr float kDt = 1.f / 32.f;

// ClearUnits lets the caster go along with the other listed units, so a test that calls it between
// cases must make the caster again before the next command.
class ProjectileTest : public DeliveryFixture {
protected:
    void SetUp() override {
        DeliveryFixture::SetUp();
        Row(800, SkillTarget::EnemyTeam, SkillTargetCondi::CurrentTarget);
        // For the chain rows the first value is the number of hits allowed: 3 here and 5 in row
        // 802, as the orders in the bouncing test show.
        Row(801, SkillTarget::EnemyTeam, SkillTargetCondi::CurrentTarget, SkillCommandType::Chain_Damage, {3.f, 0.f, 0.f});
        Row(802, SkillTarget::EnemyTeam, SkillTargetCondi::CurrentTarget, SkillCommandType::Chain_Damage, {5.f, 0.f, 0.f});
        Row(803, SkillTarget::MyTeam, SkillTargetCondi::CurrentTarget, SkillCommandType::ChainHeal, {3.f, 0.f, 0.f});
        Resource("Boom", R"({"name": "Boom", "components": [{"type": "BaseSkillControl"}]})");
        caster = Unit(TeamType::Hero);
    }

    // A shot resource of the class with the props (JSON members), with a trigger sphere of radius 3
    // when it delivers by contact (wider than a frame's flight, so no unit is flown past unseen).
    static void ShotResource(const std::string& name, const std::string& type, const std::string& props,
                             bool sphere = false) {
        const std::string collider = sphere ? R"({"type": "SphereCollider", "radius": 3, "isTrigger": true}, )" : "";
        // The props are pasted in as raw JSON members after the type, so they need commas between
        // them but no braces and no comma at either end. The collider, when asked for, comes
        // before the shot component in the list.
        Resource(name, R"({"name": ")" + name + R"(", "components": [)" + collider + R"({"type": ")" + type + "\"" +
                           (props.empty() ? "" : ", " + props) + "}]}");
    }

    // Steps until the handle is gone or the frames run out; the frames stepped.
    static int StepUntilGone(const eng::Ref<BaseSkillControl>& handle, int most, float dt = kDt) {
        int n = 0;
        // The handle is asked first because it reads as null once the object is back in its pool;
        // isDestroy covers the time between the release and that return. A result equal to the
        // limit can also mean that the shot was still flying.
        while (handle.get() && !handle->isDestroy() && n < most) {
            Step(1, dt);
            ++n;
        }
        return n;
    }

    static BreakerControl* Breaker(bool alive, eng::Vector3 at, ComponentController* tower) {
        // The tower counts as fallen through its AI state here; its Hp is left alone.
        if (!alive) tower->aiComponent()->m_aiState = AIState::DESTROY;
        // Created without a parent, so clearing the units does not remove it and the caller has to
        // destroy it.
        eng::Object* o = eng::Object::Create("Breaker");
        o->setTag("Breaker");
        o->transform().setPosition(at);
        o->AddComponent<eng::SphereCollider>()->radius = 1.f;
        auto* b = o->AddComponent<BreakerControl>();
        b->init(tower);
        return b;
    }

    ComponentController* caster = nullptr;
};

TEST_F(ProjectileTest, AnAimedShotHitsWithinItsHitDistanceRaisedForFastShots) {
    struct Case {
        float speed, hitLength, targetZ;
        int hitFrame;
    };
    // 8 a frame: 88 after 11 frames is 6 short of 94 (within the raised 8); 5 a frame: 90 after 18 is
    // 7 short of 97, beyond the kept 4, so the hit waits for 95.
    for (const Case& c : {Case{256.f, 4.f, 94.f, 11}, Case{160.f, 4.f, 97.f, 19}}) {
        SCOPED_TRACE(c.speed);
        reached.clear();
        const std::string name = "Aimed" + std::to_string(int(c.speed));
        ShotResource(name, "ShotSkillControl",
                     "\"m_nShotSpd\": " + std::to_string(c.speed) + ", \"m_nHitLength\": " + std::to_string(c.hitLength));
        // The unit's centre is 5 above its feet and the shot starts at height 5, so the distance
        // between them is along z alone.
        ComponentController* foe = Unit(TeamType::Monster, {0.f, 0.f, c.targetZ});
        auto* shot = Make<ShotSkillControl>(name, {0.f, 5.f, 0.f}, Cmd({800}, caster, foe));
        ASSERT_TRUE(shot);
        int frame = 0;
        while (reached.empty() && frame < 40) {
            Step(1, kDt);
            ++frame;
        }
        EXPECT_EQ(frame, c.hitFrame);
        EXPECT_EQ(ReachedUnits(), std::vector<ComponentController*>{foe});
        // The hit and the release are separate frames: the shot delivers first and is still alive
        // when that frame ends.
        EXPECT_FALSE(shot->isDestroy());
        Step(1, kDt);
        EXPECT_TRUE(shot->isDestroy()) << "released the frame after the hit";
        // Lets the released shot go back to its pool before the units it was aimed at are let go.
        Step(2, kDt);
        ClearUnits();
        caster = Unit(TeamType::Hero);
    }
}

TEST_F(ProjectileTest, AnUnguidedShotHitsWhereTheCentreWasAtLaunchAGuidedOneFollows) {
    for (const bool guided : {false, true}) {
        SCOPED_TRACE(guided);
        reached.clear();
        ShotResource(guided ? "Guided" : "Unguided", "ShotSkillControl",
                     std::string("\"m_nShotSpd\": 160, \"isGuided\": ") + (guided ? "true" : "false"));
        ComponentController* foe = Unit(TeamType::Monster, {0.f, 0.f, 60.f});
        auto* shot = Make<ShotSkillControl>(guided ? "Guided" : "Unguided", {0.f, 5.f, 0.f}, Cmd({800}, caster, foe));
        ASSERT_TRUE(shot);
        Step(1, kDt);
        // The 30 sideways is far more than the tolerance of 4 below, so the two aim points cannot
        // be mistaken for each other.
        foe->set_Pos({30.f, 0.f, 60.f});  // it steps aside after the launch
        int frame = 1;
        while (reached.empty() && frame < 60) {
            Step(1, kDt);
            ++frame;
        }
        ASSERT_EQ(ReachedUnits(), std::vector<ComponentController*>{foe}) << "the unit gets it either way";
        // Read in the frame of the hit, before the shot is released and its object can be used
        // again.
        const eng::Vector3 at = shot->object()->transform().position();
        if (guided) {
            EXPECT_LE(eng::Vector3::Distance(at, {30.f, 5.f, 60.f}), 4.f);
        } else {
            EXPECT_LE(eng::Vector3::Distance(at, {0.f, 5.f, 60.f}), 4.f);
            EXPECT_EQ(frame, 12);  // 5 a frame: 55 is 5 short of the old centre, 60 on it
        }
        Step(3, kDt);
    }
}

TEST_F(ProjectileTest, AShotWithoutTargetFliesPastThreeHundredThenGoes) {
    ShotResource("Blind", "ShotSkillControl", "\"m_nShotSpd\": 80");
    Unit(TeamType::Monster, {0.f, 0.f, 100.f});  // on its line, but not its target
    auto* shot = Make<ShotSkillControl>("Blind", {0.f, 5.f, 0.f}, Cmd({800}, caster, nullptr));
    const eng::Ref<BaseSkillControl> handle(shot);
    // 20 a frame at 0.25 s: 300 after 15 frames is not beyond, 320 after 16 is.
    EXPECT_EQ(StepUntilGone(handle, 40, 0.25f), 16);
    // The monster at 100 lies right on the path and is still not reached: without a target this
    // class delivers to nobody it passes.
    EXPECT_TRUE(reached.empty());
}

TEST_F(ProjectileTest, AnEnemyBreakerOfALivingTowerBreaksAShotThatStillDeliversWithinReachThatFrame) {
    struct Case {
        TeamType towerSide;
        bool alive;
        float breakerZ;
        int brokenAt;  // 0: never
        int hitAt;     // 0: never
    };
    // 5 a frame towards the centre at 97 (hit from 95, frame 19); a frame's ray covers its next 5.
    for (const Case& c : {Case{TeamType::Monster, true, 93.f, 19, 19}, Case{TeamType::Monster, true, 50.f, 10, 0},
                          Case{TeamType::Hero, true, 50.f, 0, 19}, Case{TeamType::Monster, false, 50.f, 0, 19}}) {
        SCOPED_TRACE(testing::Message() << int(c.towerSide) << c.alive << c.breakerZ);
        reached.clear();
        ShotResource("Breakable", "ShotSkillControl", "\"m_nShotSpd\": 160", false);
        ComponentController* foe = Unit(TeamType::Monster, {0.f, 0.f, 97.f});
        ComponentController* tower = MakeUnit({c.towerSide});
        // The sphere's radius is 1. At 93 it starts at 92, which frame 18 (85 to 90) misses and
        // frame 19 (90 to 95) meets, just as the shot comes within reach of 97. At 50 it starts at
        // 49, inside frame 10's stretch from 45 to 50, far short of the target.
        BreakerControl* breaker = Breaker(c.alive, {0.f, 5.f, c.breakerZ}, tower);
        auto* shot = Make<ShotSkillControl>("Breakable", {0.f, 5.f, 0.f}, Cmd({800}, caster, foe));
        int brokenAt = 0, hitAt = 0, releasedAt = 0;
        // The last event expected is a release in frame 20, so 24 frames leave room to notice one
        // that comes late.
        for (int f = 1; f <= 24; ++f) {
            Step(1, kDt);
            // Read before the frame after its release takes the object back.
            if (!brokenAt && shot->m_Breaker) brokenAt = f;
            if (!hitAt && !reached.empty()) hitAt = f;
            if (!releasedAt && shot->isDestroy()) releasedAt = f;
        }
        EXPECT_EQ(brokenAt, c.brokenAt);
        EXPECT_EQ(hitAt, c.hitAt);
        // A broken shot is released in the very frame it breaks, even when it still delivers then;
        // an unbroken one goes the frame after its hit, here 19 + 1 = 20.
        EXPECT_EQ(releasedAt, c.brokenAt ? c.brokenAt : c.hitAt + 1);
        EXPECT_EQ(breaker->object()->GetComponent<BreakerControl>()->m_Skill.empty(), true)
            << "the ray test breaks it, not the breaker's contact";
        // Has to go by hand, or it would still stand in the path of the next case's shot.
        eng::Object::DestroyImmediate(breaker->object());
        ClearUnits();
        caster = Unit(TeamType::Hero);
    }
}

TEST_F(ProjectileTest, ABouncingShotCountsItsHitsAndPrefersUnitsItHasNotFlownAt) {
    struct Case {
        const char* what;
        int32_t row;
        std::vector<float> foes;   // monsters along the line (z)
        std::vector<bool> alive;
        std::vector<int> order;    // reached: index of the foe, -1 the caster
    };
    // In the chain of 5 over two foes both have been flown at after two hits, so the shot goes
    // back to the one it did not just hit: 0, 1, 0, 1, 0. The heal names a monster as its target
    // but lands on the caster, and ends there because no other hero is listed.
    const std::vector<Case> cases = {
        {"chain of 3", 801, {50.f, 60.f, 80.f}, {true, true, true}, {0, 1, 2}},
        {"nobody else targetable", 801, {50.f, 60.f, 80.f}, {true, false, false}, {0}},
        {"chain of 5 over two", 802, {50.f, 60.f}, {true, true}, {0, 1, 0, 1, 0}},
        {"a heal starts on its caster", 803, {50.f}, {true}, {-1}},
    };
    ShotResource("Bounce", "ShotBoundsSkillControl", "\"m_nShotSpd\": 90, \"m_nBoundsSpd\": 70");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reached.clear();
        std::vector<ComponentController*> foes;
        for (std::size_t i = 0; i < c.foes.size(); ++i) {
            foes.push_back(Unit(TeamType::Monster, {0.f, 0.f, c.foes[i]}));
            // With Hp at 0 the unit stays listed and in place but can no longer be chosen, so the
            // chain of 3 ends after its first hit.
            if (!c.alive[i]) Stat(foes.back(), StatType::Hp, 0.f);
        }
        auto* shot = Make<ShotBoundsSkillControl>("Bounce", caster->get_UnitCenterPos(), Cmd({c.row}, caster, foes[0]));
        ASSERT_TRUE(shot);
        const eng::Ref<BaseSkillControl> handle(shot);
        StepUntilGone(handle, 600, 1.f / 30.f);
        std::vector<ComponentController*> want;
        std::vector<int32_t> counts;
        for (std::size_t k = 0; k < c.order.size(); ++k) {
            want.push_back(c.order[k] < 0 ? caster : foes[std::size_t(c.order[k])]);
            // The first hit carries a bound count of 0 and each later one is higher by 1, so a
            // chain of 3 records 0, 1, 2.
            counts.push_back(int32_t(k));
        }
        EXPECT_EQ(ReachedUnits(), want);
        std::vector<int32_t> got;
        for (const Reached& r : reached) {
            got.push_back(r.boundCount);
            EXPECT_EQ(r.line, 0);
        }
        EXPECT_EQ(got, counts) << "the bound count written before each next hit";
        // Can still be read because StepUntilGone stops at the release, while this class goes back
        // to its pool only 0.1 s later; the 4 frames below cover that delay.
        EXPECT_TRUE(shot->isDestroy());
        Step(4);
        ClearUnits();
        caster = Unit(TeamType::Hero);
    }
}

TEST_F(ProjectileTest, PiercingShotsReachEachUnitOnTheirWayOnceAContactAndAOneShotOnlyItsFirst) {
    struct Case {
        const char* type;
        bool oneShot;
        std::vector<int> order;  // indexes of the monsters at 20 and 40
    };
    // The curve's parameter runs on past 1 s: it turns near 59 and comes back through both.
    const std::vector<Case> cases = {
        {"ShotWideEnterSkillControl", false, {0, 1}},
        {"ShotWideEnterSkillControl", true, {0}},
        {"CurceShotSkillControl", false, {0, 1, 1, 0}},
        {"CurceShotSkillControl", true, {0}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << c.oneShot);
        reached.clear();
        const std::string name = "Pierce" + std::to_string(n++);
        ShotResource(name, c.type,
                     std::string("\"m_nShotSpd\": 90, \"m_nEffRunTime\": 6, \"isOneShot\": ") + (c.oneShot ? "true" : "false"),
                     true);
        Unit(TeamType::Hero, {0.f, 0.f, 10.f});  // the wrong tag for an enemy line: passed, nothing ends
        std::vector<ComponentController*> foes = {Unit(TeamType::Monster, {0.f, 0.f, 20.f}),
                                                  Unit(TeamType::Monster, {0.f, 0.f, 40.f})};
        // No target is given: these classes deliver through their trigger sphere to what they
        // touch, not to a unit they aim at.
        auto* shot = Make(name, {0.f, 5.f, 0.f}, Cmd({800}, caster, nullptr));
        ASSERT_TRUE(shot);
        const eng::Ref<BaseSkillControl> handle(shot);
        // 400 frames are over 13 s, well beyond the run time of 6 s, so the shot ends by itself
        // and not at the frame limit.
        StepUntilGone(handle, 400, 1.f / 30.f);
        std::vector<ComponentController*> want;
        for (int i : c.order) want.push_back(foes[std::size_t(i)]);
        // The wide shot moves 3 a frame and its sphere overlaps a capsule over about 8 (3 + 1 on
        // either side), so one contact lasts several frames and must still give a single entry.
        EXPECT_EQ(ReachedUnits(), want);
        Step(2);
        ClearUnits();
        caster = Unit(TeamType::Hero);
    }
}

TEST_F(ProjectileTest, AReturningShotKeepsItsTargetsHeightAtTheTurnAndComesBackToTheCastersCentre) {
    ShotResource("Boomerang", "BoomerangSkillControl", "\"m_nTime\": 1, \"m_nMoveLen\": 125", true);
    // Its centre is at 20 + 5 = 25, well above the caster's 5, so the height at the turn shows
    // whose height the shot took.
    ComponentController* high = Unit(TeamType::Monster, {0.f, 20.f, 50.f});
    caster->aiComponent()->set_TargetUnit(high);
    auto* shot = Make<BoomerangSkillControl>("Boomerang", caster->get_UnitCenterPos(), Cmd({800}, caster, high));
    ASSERT_TRUE(shot);
    // Rate 2 a second: the turn after 0.5 s (16 frames), back after 1 s.
    Step(16, kDt);
    EXPECT_TRUE(shot->returning);
    EXPECT_FLOAT_EQ(shot->object()->transform().position().y, high->get_UnitCenterPos().y);
    const eng::Ref<BaseSkillControl> handle(shot);
    // 16 + 15 = 31 frames are just short of 1 s, so the shot must still be out; the next frame
    // completes the second and takes it back.
    Step(15, kDt);
    EXPECT_TRUE(handle.get());
    Step(1, kDt);
    EXPECT_TRUE(handle.expired());
    // The handle is gone but the pooled object remains, and its transform still holds the place
    // where the flight ended.
    const eng::Vector3 end = shot->object()->transform().position();
    EXPECT_NEAR(eng::Vector3::Distance(end, caster->get_UnitCenterPos()), 0.f, 1e-3f);
}

TEST_F(ProjectileTest, AReturningShotReachesAUnitOnItsWayOutAndAgainOnItsWayBack) {
    ShotResource("BoomerangFlat", "BoomerangSkillControl", "\"m_nTime\": 2, \"m_nMoveLen\": 80", true);
    ComponentController* nearFoe = Unit(TeamType::Monster, {0.f, 0.f, 30.f});
    ComponentController* farFoe = Unit(TeamType::Monster, {0.f, 0.f, 60.f});
    caster->aiComponent()->set_TargetUnit(farFoe);
    auto* shot = Make("BoomerangFlat", caster->get_UnitCenterPos(), Cmd({800}, caster, farFoe));
    const eng::Ref<BaseSkillControl> handle(shot);
    StepUntilGone(handle, 200);
    // The way back meets the foes in reverse order. The second entry for the far one needs its
    // first contact to have ended before the shot returned through it.
    EXPECT_EQ(ReachedUnits(), (std::vector<ComponentController*>{nearFoe, farFoe, farFoe, nearFoe}));
}

TEST_F(ProjectileTest, AnExplodingShotMakesItsFollowUpAtItsAimPointAndDeliversNothingItself) {
    struct Case {
        bool ground;
        bool target;
        float followUpY;  // -1: no follow-up
    };
    int n = 0;
    for (const Case& c : {Case{false, true, 5.f}, Case{true, true, 0.02f}, Case{false, false, -1.f}}) {
        SCOPED_TRACE(testing::Message() << c.ground << c.target);
        reached.clear();
        const std::string name = "Bomb" + std::to_string(n++);
        ShotResource(name, "ShotBombSkillControl",
                     std::string("\"m_nShotSpd\": 90, \"m_nEffRunTime\": 3, \"linkEffectName\": \"Boom\", \"isGround\": ") +
                         (c.ground ? "true" : "false"));
        ComponentController* foe = Unit(TeamType::Monster, {0.f, 0.f, 30.f});
        auto* shot = Make(name, {0.f, 5.f, 0.f}, Cmd({800}, caster, c.target ? foe : nullptr));
        const eng::Ref<BaseSkillControl> handle(shot);
        // Kept before the flight, since the shot may be back in its pool when the follow-up is
        // compared; equal addresses prove that the command is passed on and not copied.
        const UnitSkillCmdData* sent = shot->command();
        BaseSkillControl* boom = nullptr;
        for (int f = 0; f < 120 && handle.get() && !handle->isDestroy(); ++f) {
            Step(1, 1.f / 30.f);
            // The list is searched after each step and before the loop tests the handle again, so
            // a follow-up made in the shot's last frame is still found.
            for (const auto& r : Manager().m_aSkillList)
                if (r.get() && r->object()->name() == "Boom") boom = r.get();
        }
        EXPECT_TRUE(reached.empty());
        if (c.followUpY < 0.f) {
            EXPECT_EQ(boom, nullptr);
        } else {
            ASSERT_TRUE(boom);
            const eng::Vector3 at = boom->object()->transform().position();
            // The height is the foe's centre at 5, or 0.02 for the ground variant, which drops the
            // aim point to just above the floor and keeps its z of 30.
            EXPECT_FLOAT_EQ(at.y, c.followUpY);
            EXPECT_FLOAT_EQ(at.z, 30.f);
            EXPECT_EQ(boom->command(), sent) << "the same command";
        }
        // Sends a remaining Boom back, or the next case's search would find it and the case
        // without a target would seem to have made one.
        Manager().remove_SkillList();
        Step(2);
    }
}

TEST_F(ProjectileTest, AnArcingBombLandsOnceAtItsFlightTimeWithItsMiddleRaised) {
    ShotResource("Arc", "FixTimeShotBombSkillControl", "\"m_fMoveTime\": 2, \"m_fAddY\": 10, \"linkEffectName\": \"Boom\"");
    auto* bomb = Make<FixTimeShotBombSkillControl>("Arc", {0.f, 0.f, 0.f}, Cmd({800}, caster, nullptr));
    ASSERT_TRUE(bomb);
    const eng::Ref<BaseSkillControl> handle(bomb);
    // The command has no target, so the landing point is given by hand before the first frame is
    // stepped.
    bomb->set_TargetPos({0.f, 0.f, 40.f});
    Step(4, 0.25f);
    EXPECT_FLOAT_EQ(bomb->object()->transform().position().y, 5.f) << "half way: a quarter of the start, half "
                                                                       "the raised middle, a quarter of the end";
    // Seven frames of 0.25 s are 1.75 s of the 2 s flight, so nothing may have landed yet; the
    // eighth reaches 2 s exactly.
    Step(3, 0.25f);
    EXPECT_EQ(Manager().madeCount("Boom"), 0);
    Step(1, 0.25f);
    EXPECT_EQ(Manager().madeCount("Boom"), 1);
    EXPECT_TRUE(handle.expired()) << "released and back in its pool";
    // Runs a whole further flight time, so a second landing by the same bomb would raise the
    // count.
    Step(8, 0.25f);
    EXPECT_EQ(Manager().madeCount("Boom"), 1);
}

}  // namespace
