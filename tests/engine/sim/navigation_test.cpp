#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/Navigation.h"
#include "engine/Object.h"

using namespace eng;

namespace {
constexpr float kStep = 1.f / 30.f;

struct NavFixture : ::testing::Test {
    void SetUp() override {
        Engine::instance().Reset();
        NavMesh::instance().Reset();
        // A 100 × 100 floor at height 0 and a ramp east of it rising to 10.
        NavMesh::instance().Build({
            NavPolygon{{{-50, 0, -50}, {-50, 0, 50}, {50, 0, 50}, {50, 0, -50}}, 0},
            NavPolygon{{{50, 0, -50}, {50, 0, 50}, {100, 10, 50}, {100, 10, -50}}, 0},
            NavPolygon{{{-50, 0, 60}, {-50, 0, 80}, {50, 0, 80}, {50, 0, 60}}, 3},  // another area
        });
    }
    void TearDown() override {
        Engine::instance().Reset();
        NavMesh::instance().Reset();
    }
    NavMeshAgent* Agent(Vector3 at, float speed) {
        Object* o = Object::Create("unit");
        o->transform().setPosition(at);
        auto* a = o->AddComponent<NavMeshAgent>();
        a->speed = speed;
        a->acceleration = 10000.f;
        return a;
    }
    static void Frame() { Engine::instance().Step(kStep); }  // agents move in the frame's navigation stage
};
}  // namespace

TEST_F(NavFixture, ArrivesWithRemainingExactlyZeroAndWarpsAtOnce) {
    NavMeshAgent* a = Agent({0, 0, 0}, 30.f);  // 1 unit a frame
    ASSERT_TRUE(a->SetDestination({10.5f, 0, 0}));
    EXPECT_FALSE(a->pathPending());
    int frames = 0;
    while (a->remainingDistance() != 0.f && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 11);
    EXPECT_EQ(a->remainingDistance(), 0.f);
    EXPECT_EQ(a->transform().position(), Vector3(10.5f, 0, 0));
    EXPECT_EQ(a->velocity(), Vector3());

    EXPECT_TRUE(a->Warp({-20, 3, 3}));
    EXPECT_EQ(a->transform().position(), Vector3(-20, 0, 3));  // put on the floor at once
    EXPECT_FALSE(a->hasPath());

    // Over the area it drops straight onto it: the ramp's height.
    EXPECT_TRUE(a->Warp({60, 0, 0}));
    EXPECT_EQ(a->transform().position(), Vector3(60, 2, 0));
    EXPECT_FALSE(a->Warp({0, 0, 200}));  // nothing walkable near
}

TEST_F(NavFixture, HeldPathsStayPendingUntilReleased) {
    NavMeshAgent* a = Agent({0, 0, 0}, 30.f);
    NavMesh::instance().HoldPaths(true);
    ASSERT_TRUE(a->SetDestination({5, 0, 0}));
    for (int i = 0; i < 4; ++i) {
        Frame();
        EXPECT_TRUE(a->pathPending());
        EXPECT_EQ(a->transform().position(), Vector3(0, 0, 0));
    }
    NavMesh::instance().HoldPaths(false);
    Frame();
    EXPECT_FALSE(a->pathPending());
    EXPECT_EQ(a->transform().position(), Vector3(1, 0, 0));
}

TEST_F(NavFixture, NearestWalkablePointWithinRadiusOrNone) {
    struct Case {
        Vector3 from;
        float radius;
        int mask;
        bool found;
        Vector3 at;
    };
    const Case cases[] = {
        {{0, 3, 0}, 5.f, 1, true, {0, 0, 0}},
        {{0, 3, 0}, 2.f, 1, false, {}},              // beyond the radius
        {{0, 0, 55}, 6.f, 1, true, {0, 0, 50}},      // off the floor's edge
        {{0, 0, 70}, 5.f, 1, false, {}},             // only the other area is near
        {{0, 0, 70}, 5.f, 1 << 3, true, {0, 0, 70}},
    };
    for (const Case& c : cases) {
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.from, hit, c.radius, c.mask), c.found) << c.from.z;
        EXPECT_EQ(hit.hit, c.found);
        if (c.found) {
            EXPECT_EQ(hit.position, c.at);
        }
    }

    // A carving obstacle cuts its disc out; a walker is not rerouted around it.
    Object* rock = Object::Create("rock");
    auto* obstacle = rock->AddComponent<NavMeshObstacle>();
    obstacle->radius = 2.f;
    obstacle->carving = true;
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({0.5f, 0, 0}, hit, 5.f, 1));
    EXPECT_NEAR(Vector3::Distance(hit.position, Vector3(0, 0, 0)), 2.f, 1e-3f);
    obstacle->setEnabled(false);
    ASSERT_TRUE(NavMesh::SamplePosition({0.5f, 0, 0}, hit, 5.f, 1));
    EXPECT_EQ(hit.position, Vector3(0.5f, 0, 0));
}

TEST_F(NavFixture, AgentsMoveInRegistrationOrderSameEveryRun) {
    auto run = [&] {
        Engine::instance().Reset();
        std::vector<NavMeshAgent*> agents;
        for (int i = 0; i < 4; ++i) {
            NavMeshAgent* a = Agent({float(i) * 3.f, 0, 0}, 5.f + float(i));
            a->acceleration = 8.f;
            a->SetDestination({-float(i) * 7.f, 0, 20.f});
            agents.push_back(a);
        }
        std::vector<Vector3> trail;
        for (int f = 0; f < 120; ++f) {
            Frame();
            for (NavMeshAgent* a : agents) trail.push_back(a->transform().position());
        }
        EXPECT_EQ(NavMesh::instance().agents().front(), agents.front());
        return trail;
    };
    const auto first = run();
    const auto second = run();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(first[i].x, second[i].x);
        ASSERT_EQ(first[i].z, second[i].z);
    }
}
