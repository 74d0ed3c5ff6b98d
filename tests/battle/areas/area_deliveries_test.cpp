// Contact zones, one-shot areas, beat areas and mesh loops: who they reach, on which frame, and
// when they go.
#include "AreaFixture.h"

#include "battle/skills/AreaSkillControls.h"

namespace {

class AreaDeliveryTest : public AreaFixture {
protected:
    void SetUp() override {
        AreaFixture::SetUp();
        // Three skill rows shared by the tests: a plain damage line, a zone line, whose command's
        // time value can set the delivery's times, and a cleansing totem whose cool time is
        // exactly one frame step.
        Row(700, {SkillTarget::EnemyTeam, SkillTargetCondi::All});
        Row(701, {SkillTarget::EnemyTeam, SkillTargetCondi::All, SkillCommandType::Damage_Zone});
        Row(702, {SkillTarget::EnemyTeam, SkillTargetCondi::All, SkillCommandType::Totem_Clean, {}, 0.375f});
    }

    // Frames (from 1) in which the unit was reached, over `frames` frames.
    std::vector<int> FramesReaching(ComponentController* u, int frames, const std::function<void(int)>& before = {}) {
        std::vector<int> out;
        for (int f = 1; f <= frames; ++f) {
            if (before) before(f);
            // The count is taken after `before` has run, so only reaches from the step itself are
            // noted. A unit reached twice in one frame puts that frame in the list twice.
            const std::size_t n = Count(u);
            Step();
            for (std::size_t i = n; i < Count(u); ++i) out.push_back(f);
        }
        return out;
    }
};

// Checks that an entry counts once however long the unit stays, and that leaving makes the next
// entry count again.
TEST_F(AreaDeliveryTest, AZoneReachesEachEntryAndAgainAfterLeaving) {
    Resource<WideEnterSkillControl>("Zone", [](WideEnterSkillControl& c, eng::Object& o) {
        c.m_pCollider = Sphere(o, 3.f);
        // Window and lifetime lie far beyond the frames stepped here, so only contact decides.
        c.m_nCheckEndTime = c.m_nEffRunTime = 100.f;
    });
    ComponentController* stayer = Unit(TeamType::Monster, {0.f, 0.f, 0.f});
    ComponentController* walker = Unit(TeamType::Monster, {10.f, 0.f, 0.f});
    ComponentController* ally = Unit(TeamType::Hero, {1.f, 0.f, 0.f});
    ASSERT_TRUE(Make<WideEnterSkillControl>("Zone", Cmd({700})));
    Step(3);
    // Zone radius 3 and unit radius 1 touch below a distance of 4. The walker goes in, out, in,
    // stays, goes out and comes in, which makes three entries; the repeated 2 adds none.
    for (float x : {2.f, 10.f, 2.f, 2.f, 10.f, 1.f}) {
        walker->set_Pos({x, 0.f, 0.f});
        Step();
    }
    EXPECT_EQ(Count(stayer), 1u);
    EXPECT_EQ(Count(walker), 3u);
    EXPECT_EQ(Count(ally), 0u);
}

// Moves a unit into the zone at a chosen running time. With a step of 0.375, three frames give
// 1.125, exactly the edge used in the cases: a start or an end at that time still counts, while
// entering one frame before the start or after the end does not.
TEST_F(AreaDeliveryTest, AZoneWindowIncludesBothEnds) {
    struct Case {
        float start, end;
        int framesBefore;  // the entry's contact comes at running time framesBefore × step
        bool reached;
    };
    const Case cases[] = {
        {3 * kStep, 10.f, 3, true},  {3 * kStep, 10.f, 2, false}, {0.f, 3 * kStep, 3, true},
        {0.f, 3 * kStep, 4, false},  {0.f, 0.f, 0, true},
    };
    for (const Case& c : cases) {
        // The case is captured by value because the registered builder outlives this pass of the
        // loop. The returned name must be used, since "Zone" may be taken from the pass before.
        const std::string res = Resource<WideEnterSkillControl>("Zone", [c](WideEnterSkillControl& z, eng::Object& o) {
            z.m_pCollider = Sphere(o, 3.f);
            z.m_nCheckStartTime = c.start;
            z.m_nCheckEndTime = c.end;
            z.m_nEffRunTime = 100.f;
        });
        // The unit begins 20 away from the zone, well out of contact, so its entry happens in the
        // frame after it is moved.
        ComponentController* u = Unit(TeamType::Monster, {50.f, 0.f, 0.f});
        auto zone = Make<WideEnterSkillControl>(res, Cmd({700}), {50.f, 0.f, 20.f});
        ASSERT_TRUE(zone);
        Step(c.framesBefore);
        u->set_Pos({50.f, 0.f, 20.f});
        Step();
        EXPECT_EQ(Count(u), c.reached ? 1u : 0u) << c.start << " " << c.end << " " << c.framesBefore;
        // Units stay registered until the test ends, so both the zone and its unit are put out of
        // the way of the next case.
        zone->Release();
        u->set_Pos({-500.f, 0.f, 0.f});
    }
}

// Shows that the opening of the window does not count as an entry. The unit has been inside since
// the first frame, the window opens at 1 s, and after three frames (1.125 s) it is still not
// reached.
TEST_F(AreaDeliveryTest, AUnitInsideBeforeTheWindowOpensIsNotReachedAndTheZoneGoesAtItsLifetime) {
    Resource<WideEnterSkillControl>("Zone", [](WideEnterSkillControl& c, eng::Object& o) {
        c.m_pCollider = Sphere(o, 3.f);
        c.m_nCheckStartTime = 1.f;
        c.m_nCheckEndTime = 100.f;
        c.m_nEffRunTime = 1.5f;
    });
    ComponentController* early = Unit(TeamType::Monster);
    auto zone = Make<WideEnterSkillControl>("Zone", Cmd({700}));
    Step(3);
    EXPECT_FALSE(Gone(zone));
    // Four frames of 0.375 make exactly 1.5, the lifetime, and that frame releases the zone.
    Step();  // running time 1.5
    EXPECT_TRUE(Gone(zone));
    // Placed within the old zone's shape, so a release that left the contact working would reach
    // it.
    ComponentController* late = Unit(TeamType::Monster, {1.f, 0.f, 0.f});
    Step();
    EXPECT_EQ(Count(early), 0u);
    EXPECT_EQ(Count(late), 0u);
}

// Two child spheres of radius 2 sit at -10 and 10, with a gap between them. The unit in the gap
// shows that the parts reach separately and not as one wide area.
TEST_F(AreaDeliveryTest, EveryChildShapeOfAMultiZoneReaches) {
    Resource<MultiWideEnterControl>("Multi", [](MultiWideEnterControl& c, eng::Object& o) {
        for (float x : {-10.f, 10.f}) {
            eng::Object* child = eng::Object::Create("Part", &o);
            child->transform().setLocalPosition({x, 0.f, 0.f});
            Sphere(*child, 2.f);
            // Each child's control has to be listed with the parent, which is how the zone knows
            // its parts.
            c.m_MultiWideEnterCol.push_back(child->AddComponent<MultiWideEnterCol>());
        }
        c.m_nCheckEndTime = c.m_nEffRunTime = 10.f;
    });
    ComponentController* left = Unit(TeamType::Monster, {-10.f, 0.f, 0.f});
    ComponentController* right = Unit(TeamType::Monster, {10.f, 0.f, 0.f});
    ComponentController* middle = Unit(TeamType::Monster, {0.f, 0.f, 0.f});
    ASSERT_TRUE(Make<MultiWideEnterControl>("Multi", Cmd({700})));
    Step(3);
    // Comparing the whole list checks the order and the number at once: one reach for each side
    // and nothing else.
    EXPECT_EQ(ReachedUnits(), (std::vector<ComponentController*>{left, right}));
    EXPECT_EQ(Count(middle), 0u);
}

// Finds the frame of delivery and the frame of release. A start of 0.5 is first passed at 0.75, in
// frame 2, and a lifetime of 3 s ends in frame 8, as 8 × 0.375 is 3.
TEST_F(AreaDeliveryTest, AOneShotAreaDeliversOnceAtOrAfterItsWindowStartAndGoesLater) {
    struct Case {
        float start, life;
        int deliverFrame, releaseFrame;
    };
    // The window end (0) lies before every overlap: the area delivers all the same.
    const Case cases[] = {
        {0.f, 1.5f, 1, 4},
        {0.5f, 3.f, 2, 8},
        {2 * kStep, 2 * kStep, 2, 3},  // at its lifetime in its overlap frame: goes in the next
    };
    for (const Case& c : cases) {
        const std::string res = Resource<WideOnceSkillControl>("Once", [c](WideOnceSkillControl& a, eng::Object& o) {
            a.m_pCollider = Sphere(o, 3.f);
            a.m_nCheckStartTime = c.start;
            a.m_nCheckEndTime = 0.f;
            a.m_nEffRunTime = c.life;
        });
        reached.clear();
        ComponentController* u = Unit(TeamType::Monster, {200.f, 0.f, 0.f});
        auto area = Make<WideOnceSkillControl>(res, Cmd({700}), {200.f, 0.f, 0.f});
        int delivered = 0, released = 0;
        // Runs until the area has gone, with ten frames as the bound, so a reach later in its life
        // would still raise the count above one.
        for (int f = 1; f <= 10 && !released; ++f) {
            Step();
            if (!delivered && Count(u)) delivered = f;
            if (Gone(area)) released = f;
        }
        EXPECT_EQ(Count(u), 1u) << c.start;
        EXPECT_EQ(delivered, c.deliverFrame) << c.start;
        EXPECT_EQ(released, c.releaseFrame) << c.start;
        u->set_Pos({-500.f, 0.f, 0.f});
    }
}

// The area begins far from its target and has to follow to reach it at all. In the second frame
// the running time is 0.75: a follow time of 1 still follows the side step, whereas 0.75 is no
// longer above it and leaves the area at the target's first place, 50 away.
TEST_F(AreaDeliveryTest, AOneShotAreaFollowsItsTargetOnlyBelowItsFollowTime) {
    // The target steps aside after the first frame; the overlap comes in the second.
    for (const auto& [follow, reachesTarget] : {std::pair{1.f, true}, {0.f, false}, {2 * kStep, false}}) {
        // The binding is copied into a capture of its own because a structured binding cannot be
        // captured directly in C++17.
        const std::string res = Resource<WideOnceSkillControl>("Once", [follow = follow](WideOnceSkillControl& a, eng::Object& o) {
            a.m_pCollider = Sphere(o, 3.f);
            a.m_nCheckStartTime = 2 * kStep;
            a.m_nEffRunTime = 5.f;
            a.targetFollowTime = follow;
        });
        reached.clear();
        ComponentController* foe = Unit(TeamType::Monster, {300.f, 0.f, 0.f});
        auto cmd = Cmd({700});
        // Replaces the target that Cmd took from the caster, and must come before Make hands the
        // command to the delivery.
        cmd->m_target = foe;
        auto area = Make<WideOnceSkillControl>(res, cmd, {0.f, 0.f, 300.f});
        Step();
        foe->set_Pos({300.f, 0.f, 50.f});
        Step();
        EXPECT_EQ(Count(foe), reachesTarget ? 1u : 0u) << follow;
        area->Release();
        foe->set_Pos({-500.f, 0.f, 0.f});
    }
}

// An enemy breaker within the area stops it for everyone, but only while its tower lives. A dead
// tower's breaker and one on the caster's own side let the area deliver as usual.
TEST_F(AreaDeliveryTest, AnAreaHoldingALivingEnemyBreakerReachesNobodyAndGoes) {
    Resource<WideOnceSkillControl>("Once", [](WideOnceSkillControl& a, eng::Object& o) {
        a.m_pCollider = Sphere(o, 5.f);
        a.m_nEffRunTime = 5.f;
    });
    struct Case {
        TeamType towerSide;
        bool towerLive;
        bool stopped;
    };
    const Case cases[] = {
        {TeamType::Monster, true, true},
        {TeamType::Monster, false, false},
        {TeamType::Hero, true, false},
    };
    float z = 0.f;
    for (const Case& c : cases) {
        // Earlier units and breakers remain in the world, so each case gets its own strip 100
        // further on.
        z += 100.f;
        reached.clear();
        // The tower stands 500 away, so that only its breaker can lie inside the area.
        ComponentController* tower = Unit(c.towerSide, {500.f, 0.f, z});
        if (!c.towerLive) Kill(tower);
        Breaker(tower, {2.f, 0.f, z});
        ComponentController* foe = Unit(TeamType::Monster, {0.f, 0.f, z});
        auto area = Make<WideOnceSkillControl>("Once", Cmd({700}), {0.f, 0.f, z});
        Step();
        EXPECT_EQ(Count(foe), c.stopped ? 0u : 1u) << int(c.towerSide) << c.towerLive;
        // The lifetime is 5 s, so an area gone after a single frame went because of the breaker.
        EXPECT_EQ(Gone(area), c.stopped) << int(c.towerSide) << c.towerLive;
    }
}

TEST_F(AreaDeliveryTest, ATowerAreaWithoutAColliderTakesTheFirstLinesArea) {
    struct Case {
        float area;
        float distance;
        bool reached;
    };
    // An area of zero or below falls back to a radius of 30, and a positive one replaces it in
    // both directions: 5 misses a unit at 20 that the fallback would reach, and 40 reaches one at
    // 35 that the fallback would miss.
    const Case cases[] = {{0.f, 29.f, true}, {-1.f, 29.f, true}, {5.f, 20.f, false}, {5.f, 4.f, true}, {40.f, 35.f, true}};
    Resource<TowerWideOnceSkillControl>("Tower", [](TowerWideOnceSkillControl& a, eng::Object&) {
        a.m_nEffRunTime = 5.f;
    });
    float z = 0.f;
    for (const Case& c : cases) {
        z += 200.f;
        // The same row is written again for each case, before Cmd builds its line from it.
        Row(710, {SkillTarget::EnemyTeam, SkillTargetCondi::All, SkillCommandType::Damage, {}, 0.f, c.area});
        reached.clear();
        ComponentController* foe = Unit(TeamType::Monster, {c.distance, 0.f, z});
        auto tower = Make<TowerWideOnceSkillControl>("Tower", Cmd({710}), {0.f, 0.f, z});
        ASSERT_TRUE(tower);
        EXPECT_FLOAT_EQ(tower->m_nRadius, c.area > 0.f ? c.area : 30.f);
        Step();
        EXPECT_EQ(Count(foe), c.reached ? 1u : 0u) << c.area << " " << c.distance;
    }
}

// In the second case the window opens at 0.75 and the time value is 1.5, so both end and lifetime
// become 2.25, which is frame 6. The 100 s of the resource must not survive.
TEST_F(AreaDeliveryTest, BeatsOfABeatAreaAndTheTimesAZoneLineSets) {
    struct Case {
        float timeValue, start, end, life;
        std::vector<int> beats;
        int releaseFrame;
    };
    const Case cases[] = {
        // A zero time value keeps the resource's window and lifetime; the first beat comes in the
        // window's second frame, the next ones a second apart rounded up to whole frames.
        {0.f, 0.f, 3.f, 3.f, {2, 5, 8}, 8},
        // A time value sets window end and lifetime to it past the window start.
        {1.5f, 2 * kStep, 100.f, 100.f, {3, 6}, 6},
    };
    for (const Case& c : cases) {
        const std::string res = Resource<WideLoopSkillControl>("Beat", [c](WideLoopSkillControl& a, eng::Object&) {
            a.m_nCheckStartTime = c.start;
            a.m_nCheckEndTime = c.end;
            a.m_nEffRunTime = c.life;
        });
        reached.clear();
        // No collider: a sphere of radius 10 around the area.
        ComponentController* near = Unit(TeamType::Monster, {9.f, 0.f, 0.f});
        // The sphere of 10 and the unit's own radius of 1 touch up to 11, so 9 is inside and 12 is
        // outside.
        ComponentController* far = Unit(TeamType::Monster, {12.f, 0.f, 0.f});
        auto beat = Make<WideLoopSkillControl>(res, Cmd({701}, c.timeValue));
        ASSERT_TRUE(beat);
        std::vector<int> released;
        const std::vector<int> beats = FramesReaching(near, 10, [&](int f) {
            // This runs ahead of frame f, so a delivery found gone here went in frame f - 1. Only
            // the first sighting is kept.
            if (Gone(beat) && released.empty()) released.push_back(f - 1);
        });
        EXPECT_EQ(beats, c.beats) << c.timeValue;
        EXPECT_EQ(released, std::vector<int>{c.releaseFrame}) << c.timeValue;
        EXPECT_EQ(Count(far), 0u);
        near->set_Pos({-500.f, 0.f, 0.f});
        far->set_Pos({-500.f, 0.f, 0.f});
    }
}

// The caster is killed between frames 2 and 3. Where the owner check applies, the next beat still
// reaches the foe and the delivery goes after it; otherwise the beats carry on.
TEST_F(AreaDeliveryTest, ABeatAreaWithTheOwnerCheckStopsAtTheFirstBeatAfterItsCasterDies) {
    struct Case {
        const char* name;
        bool raidBoss;
        int32_t row;
        std::vector<int> beats;  // the caster dies after frame 2
    };
    const Case cases[] = {
        {"a plain caster's zone beats on", false, 701, {2, 5, 8}},
        {"a raid boss's zone stops", true, 701, {2, 5}},
        // A cleansing totem beats at its row's cool time and ends with any caster.
        {"a cleansing totem stops", false, 702, {2, 4}},
    };
    // The long window and lifetime leave the owner check as the only thing that can end a delivery
    // within nine frames.
    Resource<WideLoopSkillControl>("Beat", [](WideLoopSkillControl& a, eng::Object&) {
        a.m_nCheckEndTime = a.m_nEffRunTime = 100.f;
    });
    for (const Case& c : cases) {
        reached.clear();
        ComponentController* boss = Unit(TeamType::Hero, {0.f, 0.f, -50.f});
        boss->m_bRaidBossUnit = c.raidBoss;
        ComponentController* foe = Unit(TeamType::Monster, {0.f, 0.f, 0.f});
        auto beat = Make<WideLoopSkillControl>("Beat", Cmd({c.row}, 0.f, boss));
        const std::vector<int> beats = FramesReaching(foe, 9, [&](int f) {
            // Runs before frame 3 is stepped, so the beat in frame 2 still had a living caster.
            if (f == 3) Kill(boss);
        });
        EXPECT_EQ(beats, c.beats) << c.name;
        // In this table two beats mark the cases that stop, so the length of the list doubles as
        // the expected release.
        EXPECT_EQ(Gone(beat), c.beats.size() == 2) << c.name;
        // A surviving zone would go on beating and reach the foe of the next case.
        if (!Gone(beat)) beat->Release();
        foe->set_Pos({-500.f, 0.f, 0.f});
    }
}

// Unlike a killed caster, which stays in its list, this one is freed while the totem is running.
// The totem has to notice this at its next beat without needing the unit.
TEST_F(AreaDeliveryTest, ACleansingTotemWhoseCasterHasLeftTheBattleStopsAtItsNextBeat) {
    Resource<WideLoopSkillControl>("Totem", [](WideLoopSkillControl& a, eng::Object&) {
        a.m_nCheckEndTime = a.m_nEffRunTime = 100.f;
    });
    // A summoned caster: the registry takes a fallen one out and frees it.
    ComponentController* summon = Unit(TeamType::Hero, {0.f, 0.f, -50.f});
    ComponentController* foe = Unit(TeamType::Monster);
    auto totem = Make<WideLoopSkillControl>("Totem", Cmd({702}, 0.f, summon));
    ASSERT_TRUE(totem);
    Step(2);
    EXPECT_EQ(Count(foe), 1u);
    UnitManager::UnitList& heroes = UnitManager::instance().heroUnitList;
    for (auto it = heroes.begin(); it != heroes.end(); ++it)
        if (it->get() == summon) {
            // The list owns its units, so erasing the entry frees the caster. The iterator is
            // invalid afterwards, which is why the loop ends here.
            heroes.erase(it);
            break;
        }
    // The wait equals one frame's time, yet the next beat is due only in the second frame, so two
    // frames are stepped.
    Step(2);
    EXPECT_EQ(Count(foe), 2u);  // the beat runs, then the totem goes
    EXPECT_TRUE(Gone(totem));
}

// All three units touch the loop when it starts. The first beat comes in frame 1, the next four
// frames later and the following ones three frames apart.
TEST_F(AreaDeliveryTest, AMeshLoopReachesEachTouchingObjectOncePerBeat) {
    Resource<MeshLoopSkillControl>("Mesh", [](MeshLoopSkillControl& a, eng::Object& o) {
        a.m_pCollider = Sphere(o, 3.f);
        a.m_nCheckEndTime = a.m_nEffRunTime = 100.f;
    });
    ComponentController* a = Unit(TeamType::Monster, {1.f, 0.f, 0.f});
    ComponentController* b = Unit(TeamType::Monster, {-1.f, 0.f, 0.f});
    ComponentController* leaver = Unit(TeamType::Monster, {0.f, 0.f, 1.f});
    auto mesh = Make<MeshLoopSkillControl>("Mesh", Cmd({700}));
    ASSERT_TRUE(mesh);
    // The leaver walks off after the first beat.
    const std::vector<int> beats = FramesReaching(a, 11, [&](int f) {
        // Moves the unit out of contact before frame 2, so only the first beat can reach it.
        if (f == 2) leaver->set_Pos({50.f, 0.f, 0.f});
    });
    EXPECT_EQ(beats, (std::vector<int>{1, 5, 8, 11}));
    EXPECT_EQ(Count(b), 4u);
    EXPECT_EQ(Count(leaver), 1u);

    // A zone line's time value sets window and lifetime.
    auto timed = Make<MeshLoopSkillControl>("Mesh", Cmd({701}, 1.f));
    // The resource itself says 100 for both values; the time value of 1 has to replace them when
    // the delivery is made.
    EXPECT_FLOAT_EQ(timed->m_nEffRunTime, 1.f);
    EXPECT_FLOAT_EQ(timed->m_nCheckEndTime, 1.f);
    // Two frames make 0.75, short of the 1 s lifetime. The third makes 1.125 and releases it.
    Step(2);
    EXPECT_FALSE(Gone(timed));
    Step();
    EXPECT_TRUE(Gone(timed));
}

}  // namespace
