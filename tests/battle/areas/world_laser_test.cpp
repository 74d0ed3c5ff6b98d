// World-wide deliveries (once, on a beat, the lowest-HP units) and the sweeping beam.
#include "AreaFixture.h"

#include "battle/skills/RotateLaserSkillControl.h"
#include "battle/skills/WorldSkillControls.h"

namespace {

class WorldLaserTest : public AreaFixture {
protected:
    // The rows differ in target side and command type: 720 and 721 reach enemies, 722 adds a cool
    // time of 0.375 s, one frame, and 723 heals the caster's own side.
    void SetUp() override {
        AreaFixture::SetUp();
        Row(720, {SkillTarget::EnemyTeam, SkillTargetCondi::All});
        Row(721, {SkillTarget::EnemyTeam, SkillTargetCondi::All, SkillCommandType::Damage_Zone});
        Row(722, {SkillTarget::EnemyTeam, SkillTargetCondi::All, SkillCommandType::Totem_Clean, {}, 0.375f});
        Row(723, {SkillTarget::MyTeam, SkillTargetCondi::All, SkillCommandType::Heal});
        // A listed follow-up and a visual that counts its copies.
        Resource<BaseSkillControl>("Link", [](BaseSkillControl&, eng::Object&) {});
        eng::Resources::RegisterPrefab("Effect/UnitSkill/Flash", [this](eng::Object* parent) {
            ++flashes;
            return eng::Object::Create("Flash", parent);
        });
    }

    // The listed deliveries other than the one given.
    std::vector<BaseSkillControl*> Others(const BaseSkillControl* self) const {
        // Skips empty entries and deliveries already marked as destroyed, so what is left are live
        // deliveries started by another one, such as a follow-up.
        std::vector<BaseSkillControl*> out;
        for (const auto& r : SkillManager::instance().m_aSkillList)
            if (BaseSkillControl* c = r.get(); c && c != self && !c->isDestroy()) out.push_back(c);
        return out;
    }

    int flashes = 0;
};

TEST_F(WorldLaserTest, AWorldOnceDeliveryTestsItsLifetimeFirstThenDeliversOnceWithItsFollowUp) {
    struct Case {
        float start, life;
        int deliverFrame;  // 0: never
        int releaseFrame;
    };
    // With frames of 0.375 s, the first case reaches its start of 0.75 s in frame 2 and its life
    // of 3 s in frame 8. In the second both fall on 0.75 s, and as the lifetime is tested first
    // nothing is delivered. The third delivers in frame 1 and passes 1 s in frame 3, at 1.125 s.
    const Case cases[] = {{2 * kStep, 3.f, 2, 8}, {2 * kStep, 2 * kStep, 0, 2}, {0.f, 1.f, 1, 3}};
    for (const Case& c : cases) {
        const std::string res = Resource<WorldOnceSkillControl>("WorldOnce", [c](WorldOnceSkillControl& w, eng::Object&) {
            w.m_nCheckStartTime = c.start;
            w.m_nEffRunTime = c.life;
            w.linkEffectName = "Link";
        });
        reached.clear();
        ComponentController* far = Unit(TeamType::Monster, {900.f, 0.f, 900.f});
        auto cmd = Cmd({720});
        auto world = Make<WorldOnceSkillControl>(res, cmd, {5.f, 0.f, 7.f});
        int delivered = 0, released = 0;
        // Stops at the release, and ten frames leave room for the longest case, which needs eight.
        // A value still 0 afterwards means that it did not happen.
        for (int f = 1; f <= 10 && !released; ++f) {
            Step();
            if (!delivered && Count(far)) delivered = f;
            if (Gone(world)) released = f;
        }
        EXPECT_EQ(delivered, c.deliverFrame) << c.start << " " << c.life;
        EXPECT_EQ(released, c.releaseFrame) << c.start << " " << c.life;
        EXPECT_EQ(Count(far), c.deliverFrame ? 1u : 0u);
        // The follow-up is found as the one live delivery besides the tested one; a case that
        // delivers nothing must start none.
        const std::vector<BaseSkillControl*> links = Others(world.get());
        ASSERT_EQ(links.size(), c.deliverFrame ? 1u : 0u);
        if (c.deliverFrame) {
            // The follow-up carries the very same command object and stands where the world
            // delivery was made, not at the unit that was reached.
            EXPECT_EQ(links[0]->m_pUnitSkillData, cmd);
            EXPECT_EQ(links[0]->object()->transform().position(), (eng::Vector3{5.f, 0.f, 7.f}));
            // A follow-up left alive would be counted again by the next case.
            links[0]->Release();
        }
        far->set_Pos({-900.f, 0.f, 0.f});
        Kill(far);
    }
}

TEST_F(WorldLaserTest, WorldBeatsComeInTheWindowsFirstFrameAndAZeroTimeValueEndsThemAtTheWindowStart) {
    struct Case {
        float timeValue, start;
        std::vector<int> beats;
        int releaseFrame;
    };
    // The window runs from the start for the command's time value. In the first case it ends at
    // 1.5 s, frame 4, which still beats before the release. In the third, frame 1 is at 0.375 s
    // and frame 2 at 0.75 s, so the instant 0.5 s is passed over and the delivery ends without a
    // beat.
    const Case cases[] = {
        {1.5f, 0.f, {1, 4}, 4},
        {0.f, 2 * kStep, {2}, 2},   // the window is one instant, met by frame 2 exactly
        {0.f, 0.5f, {}, 2},         // an instant no frame meets
    };
    for (const Case& c : cases) {
        const std::string res = Resource<WorldLoopSkillControl>("WorldBeat", [c](WorldLoopSkillControl& w, eng::Object&) {
            w.m_nCheckStartTime = c.start;
            // Far beyond the ten frames watched, so a release within them shows that the command's
            // time value replaced the resource's own times.
            w.m_nCheckEndTime = w.m_nEffRunTime = 100.f;
            w.linkEffectName = "Flash";
        });
        reached.clear();
        flashes = 0;
        ComponentController* far = Unit(TeamType::Monster, {900.f, 0.f, 900.f});
        auto world = Make<WorldLoopSkillControl>(res, Cmd({721}, c.timeValue));
        std::vector<int> beats;
        int released = 0;
        for (int f = 1; f <= 10 && !released; ++f) {
            // The count before the frame is compared with the one after it, so each frame with a
            // new hit is listed once.
            const std::size_t n = Count(far);
            Step();
            if (Count(far) > n) beats.push_back(f);
            if (Gone(world)) released = f;
        }
        EXPECT_EQ(beats, c.beats) << c.timeValue << " " << c.start;
        EXPECT_EQ(released, c.releaseFrame) << c.timeValue << " " << c.start;
        // The linked visual is made once a beat, and not at all when no beat came.
        EXPECT_EQ(flashes, static_cast<int>(c.beats.size()));
        Kill(far);
    }
}

TEST_F(WorldLaserTest, ACleansingWorldBeatBeatsAtItsCoolTimeAndEndsWithItsCaster) {
    Resource<WorldLoopSkillControl>("WorldBeat", [](WorldLoopSkillControl&, eng::Object&) {});
    ComponentController* foe = Unit(TeamType::Monster, {900.f, 0.f, 0.f});
    // Ten seconds would outlast the eight frames, which cover 3 s, so the end seen below can only
    // come from the caster's death.
    auto world = Make<WorldLoopSkillControl>("WorldBeat", Cmd({722}, 10.f));
    ASSERT_TRUE(world);
    EXPECT_TRUE(world->m_bCheckOwner);
    std::vector<int> beats;
    for (int f = 1; f <= 8; ++f) {
        // Killed before the frame is stepped: frame 4 still beats and frames 5 to 8 stay empty.
        if (f == 4) Kill(caster);
        const std::size_t n = Count(foe);
        Step();
        if (Count(foe) > n) beats.push_back(f);
    }
    // One beat a frame at 0.375 s; the first beat after the caster's death is the last.
    EXPECT_EQ(beats, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(Gone(world));
}

TEST_F(WorldLaserTest, TheLowestHpUnitsOfTheCastersSide) {
    ComponentController* h1 = Unit(TeamType::Hero);
    ComponentController* h2 = Unit(TeamType::Hero);
    ComponentController* h3 = Unit(TeamType::Hero);
    ComponentController* fallen = Unit(TeamType::Hero);
    ComponentController* foe = Unit(TeamType::Monster);
    // Two units share 300 HP to test the order among equals. The fallen unit and the foe get the
    // lowest values of all, so either would head the list if it were not left out.
    h1->dataComponent()->m_nCurrentHp = 300;
    h2->dataComponent()->m_nCurrentHp = 300;
    h3->dataComponent()->m_nCurrentHp = 100;
    fallen->dataComponent()->m_nCurrentHp = 50;
    Kill(fallen);
    foe->dataComponent()->m_nCurrentHp = 1;
    struct Case {
        int members;
        int32_t row;
        std::vector<ComponentController*> reached;
    };
    const Case cases[] = {
        // Equal HP keeps the list order; the fallen unit is no candidate.
        {3, 723, {h3, h1, h2}},
        {10, 723, {h3, h1, h2, caster}},
        {0, 723, {}},
        // A line aimed at the other side finds no such tag among the candidates.
        {10, 720, {}},
    };
    for (const Case& c : cases) {
        const std::string res =
            Resource<WorldOnceHpLowNNum>("HpLow", [c](WorldOnceHpLowNNum& w, eng::Object&) { w.MemberCount = c.members; });
        reached.clear();
        // No frame is stepped: the delivery picks its units, reaches them and is gone by the time
        // it has been made. The caster comes last in the long list, having more HP than the other
        // three.
        auto low = Make<WorldOnceHpLowNNum>(res, Cmd({c.row}));
        ASSERT_TRUE(low);
        EXPECT_EQ(ReachedUnits(), c.reached) << c.members << " " << c.row;
        EXPECT_TRUE(Gone(low));
    }
}

// The beam: a root with an arm along +z carrying a thin box; the arm is the rotating part. In
// "BeamRoot" the box sits on the root itself, which then turns.
class BeamTest : public WorldLaserTest {
protected:
    void SetUp() override {
        WorldLaserTest::SetUp();
        for (const bool onArm : {true, false})
            Resource<RotateLaserSkillControl>(onArm ? "Beam" : "BeamRoot", [onArm](RotateLaserSkillControl& l,
                                                                               eng::Object& o) {
                eng::Object* arm = onArm ? eng::Object::Create("Arm", &o) : &o;
                auto* box = arm->AddComponent<eng::BoxCollider>();
                // Centre 5 and length 10 put the box from z = 0 to z = 10 before the root, half a
                // unit to each side, so a unit at z = 5 is well inside it.
                box->center = {0.f, 0.f, 5.f};
                box->size = {1.f, 1.f, 10.f};
                box->isTrigger = true;
                // Left unset for "BeamRoot", which is the case of a resource that names no
                // rotating part.
                if (onArm) l.m_RotateTr = &arm->transform();
                l.m_pCollider = box;
            });
    }
    // Line values: sweep and end time in tenths of a second, sweep angle in degrees.
    void BeamRow(float sweep, float end, float angle) {
        Row(730, {SkillTarget::EnemyTeam, SkillTargetCondi::All, SkillCommandType::Damage, {sweep, end, angle}});
    }
};

TEST_F(BeamTest, AUnitInTheBeamIsHitAtOnceThenEachSecondAndBreakersDoNotStopIt) {
    // A sweep of 0 keeps the beam still, so the unit stays inside it for the whole 3 s.
    BeamRow(0.f, 30.f, 90.f);
    ComponentController* tower = Unit(TeamType::Monster, {50.f, 0.f, 50.f});
    float x = 0.f;
    for (const char* resource : {"Beam", "BeamRoot"}) {
        // Each resource gets a place of its own 100 units along x, so the units and the breaker of
        // the first round are out of the second beam.
        x += 100.f;
        reached.clear();
        ComponentController* foe = Unit(TeamType::Monster, {x, 0.f, 5.f});
        ComponentController* ally = Unit(TeamType::Hero, {x, 0.f, 3.f});
        // A living enemy tower's breaker inside the beam.
        Breaker(tower, {x, 0.f, 8.f});
        auto beam = Make<RotateLaserSkillControl>(resource, Cmd({730}), {x, 0.f, 0.f});
        ASSERT_TRUE(beam);
        std::vector<int> hits;
        int released = 0;
        for (int f = 1; f <= 10 && !released; ++f) {
            // A contact in frame f sees the time of the frames before it: frame 4 sees 1.125 s,
            // the first at or past 1 s, and frame 7 sees 2.25 s. Frame 8 reaches the end time and
            // hits nobody.
            const std::size_t n = Count(foe);
            Step();
            if (Count(foe) > n) hits.push_back(f);
            if (Gone(beam)) released = f;
        }
        // Hit at running time 0, then at the first contact at or past each re-hit time.
        EXPECT_EQ(hits, (std::vector<int>{1, 4, 7})) << resource;
        EXPECT_EQ(released, 8) << resource;  // end time 3 s
        EXPECT_EQ(Count(ally), 0u) << resource;
    }
}

TEST_F(BeamTest, TheArmTurnsByFrameTimeOverSweepTimeTimesTheAngle) {
    struct Case {
        float sweep;     // tenths
        float expected;  // yaw after four frames of 0.375 s
    };
    // A sweep of 15 tenths turns 0.375 / 1.5 × 90 = 22.5° a frame, 90° after four; 30 tenths turn
    // half as much. Zero or a negative sweep leaves the arm still instead of dividing by it.
    const Case cases[] = {{15.f, 90.f}, {30.f, 45.f}, {0.f, 0.f}, {-5.f, 0.f}};
    for (const Case& c : cases) {
        BeamRow(c.sweep, 100.f, 90.f);
        auto beam = Make<RotateLaserSkillControl>("Beam", Cmd({730}), {}, eng::Quaternion::Euler(0.f, 30.f, 0.f));
        ASSERT_TRUE(beam);
        // The end rotation is the starting yaw plus the whole angle, 30 + 90 = 120, and is the
        // same for each sweep time, even those that turn nothing.
        EXPECT_EQ(beam->endQuat(), eng::Quaternion::Euler(0.f, 120.f, 0.f));
        Step(4);
        // The arm's rotation is read relative to the root, so the delivery's own yaw of 30 does
        // not show in it.
        const eng::Quaternion turned = beam->m_RotateTr->localRotation();
        EXPECT_EQ(turned, eng::Quaternion::Euler(0.f, c.expected, 0.f)) << c.sweep << " " << turned.eulerAngles().y;
        beam->Release();
    }
}

TEST_F(BeamTest, TheSweepReachesAUnitWhenTheArmComesRound) {
    BeamRow(15.f, 100.f, 90.f);
    // The beam starts along +z, and the unit stands along +x, a quarter turn away. It is therefore
    // outside the thin box until the arm has turned close to 90°.
    ComponentController* foe = Unit(TeamType::Monster, {5.f, 0.f, 0.f});
    ASSERT_TRUE(Make<RotateLaserSkillControl>("Beam", Cmd({730})));
    std::vector<int> hits;
    for (int f = 1; f <= 6; ++f) {
        const std::size_t n = Count(foe);
        Step();
        if (Count(foe) > n) hits.push_back(f);
    }
    // 22.5° a frame: the arm points at the unit after frame 4 and touches it in frame 5.
    EXPECT_EQ(hits, std::vector<int>{5});
}

}  // namespace
