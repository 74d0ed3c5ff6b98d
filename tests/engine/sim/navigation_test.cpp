#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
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

// Each step takes the area's height where the walker is: over a raised part between two points at
// the floor's height, onto a floor from above it, and along a floor that is level everywhere.
TEST_F(NavFixture, EachStepTakesTheAreasHeightUnderTheWalker) {
    const std::vector<NavPolygon> lShapeAndBlock = {
        NavPolygon{{{0, 0, 0}, {0, 0, 10}, {30, 0, 10}, {30, 0, 0}}, 0},
        NavPolygon{{{0, 0, 10}, {0, 0, 30}, {10, 0, 30}, {10, 0, 10}}, 0},
        NavPolygon{{{10, 5, 10}, {10, 5, 30}, {30, 5, 30}, {30, 5, 10}}, 0},  // raised in the corner
    };
    const std::vector<NavPolygon> levelFloor = {
        NavPolygon{{{-110, -300, -70}, {-110, -300, 230}, {150, -300, 230}, {150, -300, -70}}, 0},
    };
    struct Case {
        const char* name;
        const std::vector<NavPolygon>* area;
        Vector3 from, to;
        float heightMidway;  // where the walker is half way (in x) from start to end
    };
    const Case cases[] = {
        {"across the raised block", &lShapeAndBlock, {25, 0, 5}, {5, 0, 25}, 5.f},
        {"onto the floor from above it", &levelFloor, {0, -296, 0}, {60, -300, 40}, -300.f},
        {"along a level floor", &levelFloor, {-100, -300, 20}, {100, -300, 20}, -300.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMesh::instance().Reset();
        NavMesh::instance().Build(*c.area);
        NavMeshAgent* a = Agent(c.from, 30.f);
        ASSERT_TRUE(a->SetDestination(c.to));
        const float midX = 0.5f * (c.from.x + c.to.x);
        bool midway = false;
        for (int frame = 0; frame < 400 && a->remainingDistance() > 0.f; ++frame) {
            const float before = a->transform().position().x;
            Frame();
            const Vector3 at = a->transform().position();
            if (frame == 0 && c.from.y != c.to.y) {
                EXPECT_EQ(at.y, c.to.y);  // dropped at the first step
            }
            if ((before - midX) * (at.x - midX) <= 0.f && !midway) {
                EXPECT_EQ(at.y, c.heightMidway);
                midway = true;
            }
        }
        EXPECT_TRUE(midway);
        EXPECT_EQ(a->remainingDistance(), 0.f);
        EXPECT_EQ(a->transform().position(), Vector3(c.to.x, c.to.y, c.to.z));
        Object::Destroy(a->object());
        Frame();
    }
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
    obstacle->setRadius(2.f);
    obstacle->setCarving(true);
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({0.5f, 0, 0}, hit, 5.f, 1));
    EXPECT_NEAR(Vector3::Distance(hit.position, Vector3(0, 0, 0)), 2.f, 1e-3f);
    obstacle->setEnabled(false);
    ASSERT_TRUE(NavMesh::SamplePosition({0.5f, 0, 0}, hit, 5.f, 1));
    EXPECT_EQ(hit.position, Vector3(0.5f, 0, 0));
}

namespace {
struct Disc {
    float x, z, r;
};

bool FreeAt(const std::vector<Disc>& discs, const Vector3& p) {
    float y;
    if (!NavMesh::instance().HeightAt(p, 1, y)) return false;
    for (const Disc& d : discs)
        if (std::hypot(p.x - d.x, p.z - d.z) < d.r) return false;
    return true;
}

// The distance of the nearest free point of a square grid around `from` (step `grid`, within
// `reach`), or the float maximum when none is free.
float NearestFreeOnGrid(const std::vector<Disc>& discs, const Vector3& from, float radius, float reach, float grid) {
    float nearest = std::numeric_limits<float>::max();
    const int n = int(std::min(radius, reach) / grid);
    for (int i = -n; i <= n; ++i)
        for (int j = -n; j <= n; ++j) {
            const Vector3 p(from.x + float(i) * grid, 0, from.z + float(j) * grid);
            const float d = Vector3::Distance(p, from);
            if (d <= radius && d < nearest && FreeAt(discs, p)) nearest = d;
        }
    return nearest;
}

std::vector<Object*> Rocks(const std::vector<Disc>& discs) {
    std::vector<Object*> rocks;
    for (const Disc& d : discs) {
        Object* rock = Object::Create("rock");
        rock->transform().setPosition({d.x, 0, d.z});
        auto* obstacle = rock->AddComponent<NavMeshObstacle>();
        obstacle->setRadius(d.r);
        obstacle->setCarving(true);
        rocks.push_back(rock);
    }
    return rocks;
}
}  // namespace

// Standing units close together carve overlapping discs. Whatever the pile, a look-up gives the
// nearest point that is on the area and outside every disc: checked against a fine grid search.
TEST_F(NavFixture, TheNearestFreePointAmongOverlappingDiscs) {
    struct Case {
        const char* name;
        Vector3 from;
        float radius;
        std::vector<Disc> discs;
        bool found;
    };
    // A ring of six around a seventh, each touching its neighbours.
    std::vector<Disc> cluster{{0, 0, 3}};
    for (int k = 0; k < 6; ++k) {
        const float a = float(k) * 3.14159265f / 3.f;
        cluster.push_back({4.5f * std::cos(a), 4.5f * std::sin(a), 3});
    }
    const Case cases[] = {
        {"centre of one, the push lands in the next", {0, 0, 0}, 10.f, {{0, 0, 2}, {3, 0, 2}}, true},
        {"where two overlap", {1.5f, 0, 0}, 10.f, {{0, 0, 2}, {3, 0, 2}}, true},
        {"three in a row, from the middle one", {4, 0, 0}, 20.f, {{0, 0, 3}, {4, 0, 3}, {8, 0, 3}}, true},
        {"the heart of a crowd", {0, 0, 0}, 30.f, cluster, true},
        {"a crowd member's own centre", {4.5f, 0, 0}, 30.f, cluster, true},
        {"a crowd out of reach of the look-up", {0, 0, 0}, 5.f, cluster, false},
        {"at the floor's edge, the way out is along it", {0, 0, 49.5f}, 10.f, {{0, 49, 3}, {-5, 48, 3}}, true},
        {"off the floor, its edge carved", {0, 0, 53}, 15.f, {{0, 50, 2}, {3, 50, 2}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Object*> rocks = Rocks(c.discs);
        auto freeAt = [&](const Vector3& p) { return FreeAt(c.discs, p); };
        // The nearest free grid point, within 10 (every case has a free point nearer, when any).
        constexpr float kGrid = 0.025f;
        const float nearest = NearestFreeOnGrid(c.discs, c.from, c.radius, 10.f, kGrid);
        ASSERT_EQ(nearest < c.radius, c.found) << "the grid search disagrees with the case";

        NavMeshHit hit;
        ASSERT_EQ(NavMesh::SamplePosition(c.from, hit, c.radius, 1), c.found);
        if (c.found) {
            EXPECT_TRUE(freeAt(hit.position)) << hit.position.x << " " << hit.position.z;
            EXPECT_EQ(hit.position.y, 0.f);
            EXPECT_NEAR(hit.distance, Vector3::Distance(hit.position, c.from), 1e-4f);
            // Never farther than the nearest grid point, and at most a grid step nearer.
            EXPECT_LE(hit.distance, nearest + 1e-3f);
            EXPECT_GE(hit.distance, nearest - kGrid * 1.5f);
            // A destination there is taken as it stands.
            Vector3 placed;
            ASSERT_TRUE(NavMesh::instance().Place(hit.position, 0.1f, 1, placed));
            EXPECT_EQ(placed, hit.position);
        }
        for (Object* rock : rocks) Object::Destroy(rock);
        Engine::instance().Step(kStep);
    }
}

// Random crowds of standing units, packed and overlapping as a large battle piles them: every
// look-up, from inside the crowd or beside it, gives a free point no farther than the nearest free
// point of a grid search.
TEST_F(NavFixture, TheNearestFreePointInRandomCrowds) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> place(-8.f, 8.f), size(0.4f, 1.5f);
    constexpr float kGrid = 0.05f, kReach = 4.f;
    for (int crowd = 0; crowd < 4; ++crowd) {
        std::vector<Disc> discs;
        for (int k = 0; k < 40 + 30 * crowd; ++k) discs.push_back({place(rng), place(rng) + 40.f * float(crowd % 2), size(rng)});
        const std::vector<Object*> rocks = Rocks(discs);
        for (int look = 0; look < 12; ++look) {
            const Vector3 from(place(rng), 0, place(rng) + 40.f * float(crowd % 2));
            SCOPED_TRACE(testing::Message() << "crowd " << crowd << " from " << from.x << " " << from.z);
            // The crowd is 16 across: the way out is always within 12, the grid searches 4 of it.
            NavMeshHit hit;
            ASSERT_TRUE(NavMesh::SamplePosition(from, hit, 12.f, 1));
            EXPECT_TRUE(FreeAt(discs, hit.position)) << hit.position.x << " " << hit.position.z;
            const float nearest = NearestFreeOnGrid(discs, from, 12.f, kReach, kGrid);
            if (nearest <= kReach) {
                EXPECT_LE(hit.distance, nearest + 1e-3f);
            }
            EXPECT_GE(hit.distance, std::min(nearest, kReach) - kGrid * 1.5f);
        }
        for (Object* rock : rocks) Object::Destroy(rock);
        Engine::instance().Step(kStep);
    }
}

// The search's shortcuts (widening from the discs near the source, nearest rim first, rims
// buried in other discs passed over) must give exactly the answer of every try in the plain
// order, ties included: packed ranks of wide discs as a large battle carves them, piles of mixed
// sizes, crowds at the floor's edge; looked up from inside, from a member's very centre, beside
// them and off the floor, near and far.
TEST_F(NavFixture, TheShortcutSearchGivesThePlainSearchsAnswer) {
    std::mt19937 rng(46);
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    struct Crowd {
        const char* name;
        std::vector<Disc> discs;
    };
    std::vector<Crowd> crowds;
    for (const float r : {3.f, 0.5f}) {
        Crowd ranks{r > 1.f ? "ranks of wide discs" : "ranks of narrow discs", {}};
        for (int i = 0; i < 150; ++i)
            ranks.discs.push_back({-15.f + 1.2f * float(i % 25) + (i / 25 % 2 ? 0.6f : 0.f), -20.f + 1.2f * float(i / 25), r});
        crowds.push_back(ranks);
    }
    Crowd pile{"a pile of mixed sizes", {}};
    for (int i = 0; i < 120; ++i) pile.discs.push_back({-8.f + 16.f * unit(rng), -8.f + 16.f * unit(rng), 0.3f + 2.5f * unit(rng)});
    crowds.push_back(pile);
    Crowd edge{"a crowd over the floor's edge", {}};
    for (int i = 0; i < 60; ++i) edge.discs.push_back({-10.f + 20.f * unit(rng), 44.f + 8.f * unit(rng), 0.5f + 2.f * unit(rng)});
    crowds.push_back(edge);
    // Off a corner the way out may be the corner itself or an edge's point nearest the source.
    Crowd corner{"a crowd over the floor's corner", {}};
    for (int i = 0; i < 40; ++i) corner.discs.push_back({-53.f + 8.f * unit(rng), -53.f + 8.f * unit(rng), 0.3f + 1.7f * unit(rng)});
    crowds.push_back(corner);

    NavMesh& mesh = NavMesh::instance();
    int carvedAnswers = 0;
    for (const Crowd& crowd : crowds) {
        SCOPED_TRACE(crowd.name);
        const std::vector<Object*> rocks = Rocks(crowd.discs);
        float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
        for (const Disc& d : crowd.discs) {
            minX = std::min(minX, d.x - d.r);
            maxX = std::max(maxX, d.x + d.r);
            minZ = std::min(minZ, d.z - d.r);
            maxZ = std::max(maxZ, d.z + d.r);
        }
        std::vector<Vector3> from;
        for (int k = 0; k < 40; ++k) from.push_back({minX - 2.f + (maxX - minX + 4.f) * unit(rng), 0, minZ - 2.f + (maxZ - minZ + 4.f) * unit(rng)});
        for (int k = 0; k < 8; ++k) {
            const Disc& d = crowd.discs[std::size_t(k) * crowd.discs.size() / 8];
            from.push_back({d.x, 0, d.z});
        }
        from.push_back({0, 3, 60});
        for (const Vector3& f : from)
            for (const float reach : {200.f, 12.f, 4.f, 1.f}) {
                SCOPED_TRACE(testing::Message() << "from " << f.x << " " << f.y << " " << f.z << " within " << reach);
                NavMeshHit quick, plain;
                const bool quickFound = NavMesh::SamplePosition(f, quick, reach, 1);
                mesh.setPlainSearch(true);
                const bool plainFound = NavMesh::SamplePosition(f, plain, reach, 1);
                mesh.setPlainSearch(false);
                ASSERT_EQ(quickFound, plainFound);
                if (!plainFound) continue;
                EXPECT_EQ(std::memcmp(&quick.position, &plain.position, sizeof(Vector3)), 0)
                    << quick.position.x << " " << quick.position.z << " against " << plain.position.x << " " << plain.position.z;
                EXPECT_EQ(std::memcmp(&quick.distance, &plain.distance, sizeof(float)), 0);
                EXPECT_TRUE(FreeAt(crowd.discs, quick.position));
                if (quick.position.x != f.x || quick.position.z != f.z) ++carvedAnswers;
            }
        for (Object* rock : rocks) Object::Destroy(rock);
        Engine::instance().Step(kStep);
    }
    // Most look-ups start inside a crowd: the free-point search itself is what is compared.
    EXPECT_GT(carvedAnswers, 300);
}

// Units closing on one target ask for the same free point again and again; an answer kept from
// an earlier search must be the answer a fresh search gives. The questions differ only in their
// reach, their height or their area, come round again in turns, and the discs move between turns.
TEST_F(NavFixture, AFreePointAskedAgainIsTheAnswerOfAFreshSearch) {
    std::vector<Disc> discs;
    for (int i = 0; i < 30; ++i) discs.push_back({-4.f + 1.3f * float(i % 6), -4.f + 1.3f * float(i / 6), 0.9f});
    // Between the floor and the other area, each one's nearest point carved.
    discs.push_back({0, 50, 1.5f});
    discs.push_back({0, 60, 1.5f});
    // Far from every question: its moves leave every answer as it is.
    discs.push_back({40, -40, 1.f});
    const std::vector<Object*> rocks = Rocks(discs);
    struct Ask {
        Vector3 from;
        float reach;
        int mask;
    };
    std::vector<Ask> asks;
    for (const Vector3& at : {Vector3(-0.1f, 0, -0.1f), Vector3(1.2f, 0, 0.5f), Vector3(1.2f, 2, 0.5f), Vector3(0, 0, 56)})
        for (const float reach : {20.f, 2.5f, 0.5f})
            for (const int mask : {1, 8}) asks.push_back({at, reach, mask});
    NavMesh& mesh = NavMesh::instance();
    int found = 0, missed = 0;
    for (int turn = 0; turn < 5; ++turn) {
        for (int k = 0; k < 3; ++k)  // the same questions, in another order each time
            for (std::size_t i = 0; i < asks.size(); ++i) {
                const Ask& a = asks[(i * (k + 1) + std::size_t(turn)) % asks.size()];
                SCOPED_TRACE(testing::Message() << "turn " << turn << " from " << a.from.x << " " << a.from.y << " "
                                                << a.from.z << " within " << a.reach << " area " << a.mask);
                NavMeshHit kept, fresh;
                const bool keptFound = NavMesh::SamplePosition(a.from, kept, a.reach, a.mask);
                mesh.setPlainSearch(true);
                const bool freshFound = NavMesh::SamplePosition(a.from, fresh, a.reach, a.mask);
                mesh.setPlainSearch(false);
                ASSERT_EQ(keptFound, freshFound);
                if (!freshFound) {
                    ++missed;
                    continue;
                }
                ++found;
                EXPECT_EQ(std::memcmp(&kept.position, &fresh.position, sizeof(Vector3)), 0);
                EXPECT_EQ(std::memcmp(&kept.distance, &fresh.distance, sizeof(float)), 0);
            }
        // The middle of the crowd opens up, or a disc near the other area creeps on; the answers
        // near them move, those far from them stand. The far disc moves every turn.
        if (turn % 2 == 0) {
            rocks[14]->transform().setPosition({30.f + float(turn), 0, 30.f});
            rocks[15]->transform().setPosition({-30.f, 0, 30.f + float(turn)});
        } else {
            rocks[31]->transform().setPosition({0.2f * float(turn), 0, 60.f - 0.8f * float(turn)});
        }
        rocks[32]->transform().setPosition({40.f + float(turn), 0, -40.f});
    }
    // Both kinds are compared: points found (mostly from inside the crowd), and none where the
    // same place asked with another area or a short reach has one.
    EXPECT_GE(found, 50);
    EXPECT_GE(missed, 50);
    for (Object* rock : rocks) Object::Destroy(rock);
}

// An order to a place with nothing walkable near is refused; the agent does not walk on to the
// destination it had before.
TEST_F(NavFixture, ARefusedDestinationStopsTheAgent) {
    NavMeshAgent* a = Agent({0, 0, 0}, 30.f);
    ASSERT_TRUE(a->SetDestination({20, 0, 0}));
    for (int i = 0; i < 5; ++i) Frame();
    const Vector3 at = a->transform().position();
    ASSERT_GT(at.x, 0.f);

    // Within a carved disc too wide to leave within the agent's reach of it.
    Object* rock = Object::Create("rock");
    rock->transform().setPosition({-30, 0, 0});
    auto* obstacle = rock->AddComponent<NavMeshObstacle>();
    obstacle->setRadius(10.f);
    obstacle->setCarving(true);
    for (const Vector3 target : {Vector3(0, 0, 200), Vector3(-30, 0, 0)}) {
        EXPECT_FALSE(a->SetDestination(target)) << target.x;
        EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathInvalid);
        EXPECT_FALSE(a->hasPath());
        EXPECT_EQ(a->destination(), target);
        for (int i = 0; i < 5; ++i) Frame();
        EXPECT_EQ(a->transform().position(), at);
        EXPECT_EQ(a->velocity(), Vector3());
    }
    // A reachable order walks again.
    ASSERT_TRUE(a->SetDestination({20, 0, 0}));
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
    Frame();
    EXPECT_GT(a->transform().position().x, at.x);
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

// The step visits only the agents switched on; whichever way an agent is switched off and on again
// (itself, its squad, made under a squad that is off, others destroyed and made around it, more
// than one word of places), each step moves every agent active and enabled with somewhere to go
// and no other.
TEST_F(NavFixture, EachStepMovesTheAgentsActiveAndEnabledAndNoOthers) {
    std::mt19937 rng(46);
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    std::vector<Object*> squads;
    for (int s = 0; s < 4; ++s) squads.push_back(Object::Create("squad"));
    std::vector<NavMeshAgent*> agents;
    auto make = [&] {
        NavMeshAgent* a = Agent({40.f * unit(rng) - 20.f, 0, 40.f * unit(rng) - 20.f}, 6.f);
        if (unit(rng) < 0.6f) a->object()->SetParent(squads[rng() % squads.size()], true);
        agents.push_back(a);
    };
    for (int i = 0; i < 150; ++i) make();
    int moved = 0, held = 0;
    for (int frame = 0; frame < 60; ++frame) {
        for (int change = 0; change < 6; ++change) {
            const std::size_t k = rng() % agents.size();
            switch (rng() % 5) {
                case 0: agents[k]->setEnabled(!agents[k]->enabled()); break;
                case 1: {
                    Object* squad = squads[rng() % squads.size()];
                    squad->SetActive(!squad->activeSelf());
                    break;
                }
                case 2:
                    Object::DestroyImmediate(agents[k]->object());
                    agents.erase(agents.begin() + std::ptrdiff_t(k));
                    break;
                default: make(); break;
            }
        }
        std::vector<Vector3> before;
        std::vector<bool> goes;
        for (NavMeshAgent* a : agents) {
            if (a->isActiveAndEnabled() && !a->hasPath())
                a->SetDestination({40.f * unit(rng) - 20.f, 0, 40.f * unit(rng) - 20.f});
            before.push_back(a->transform().position());
            goes.push_back(a->isActiveAndEnabled() && (a->hasPath() || a->pathPending()) && a->remainingDistance() > 0.f);
        }
        Frame();
        for (std::size_t i = 0; i < agents.size(); ++i) {
            const bool changed = !(agents[i]->transform().position() == before[i]);
            EXPECT_EQ(changed, bool(goes[i])) << "frame " << frame << ", agent " << i;
            (goes[i] ? moved : held) += 1;
        }
    }
    // Both kinds met often.
    EXPECT_GT(moved, 2000);
    EXPECT_GT(held, 2000);
}

// Look-ups keep the carved discs between calls. After any change that moves, widens, switches or
// removes a disc, a look-up must give what a fresh world holding just the discs now carved gives,
// and the carving version (which callers key their kept answers on) must have moved.
TEST_F(NavFixture, ALookUpAfterAnObstacleChangesEqualsAFreshOne) {
    struct Scene {
        Object* parent;
        Object* other;  // a second parent, empty
        Object* a;      // a rock under parent, carving where the look-up starts
        NavMeshObstacle* obstacle;
        NavMeshObstacle* spare;  // a disabled rock beside the look-up
    };
    struct Case {
        const char* name;
        void (*change)(Scene&);
    };
    const Case cases[] = {
        {"the rock moves", [](Scene& s) { s.a->transform().setLocalPosition({4, 0, 0}); }},
        {"its parent moves", [](Scene& s) { s.parent->transform().setPosition({1, 0, 1}); }},
        {"its parent turns", [](Scene& s) { s.parent->transform().setRotation(Quaternion::Euler({0, 90, 0})); }},
        {"its parent grows", [](Scene& s) { s.parent->transform().setLocalScale({2, 2, 2}); }},
        {"it changes parent", [](Scene& s) { s.a->SetParent(s.other, false); }},
        {"it is disabled", [](Scene& s) { s.obstacle->setEnabled(false); }},
        {"its object is switched off", [](Scene& s) { s.a->SetActive(false); }},
        {"its parent is switched off", [](Scene& s) { s.parent->SetActive(false); }},
        {"it stops carving", [](Scene& s) { s.obstacle->setCarving(false); }},
        {"its radius grows", [](Scene& s) { s.obstacle->setRadius(3.f); }},
        {"its centre shifts", [](Scene& s) { s.obstacle->setCenter({1, 0, 0.5f}); }},
        {"it is destroyed", [](Scene& s) { Object::DestroyImmediate(s.a); }},
        {"only its obstacle is destroyed", [](Scene& s) {
             Object::Destroy(s.obstacle);
             Engine::instance().Step(kStep);
         }},
        {"another rock is enabled", [](Scene& s) { s.spare->setEnabled(true); }},
        {"a second disc on it stops, then it moves", [](Scene& s) {
             auto* twin = s.a->AddComponent<NavMeshObstacle>();
             twin->setRadius(0.5f);
             twin->setCarving(true);
             NavMesh::instance().carvingVersion();  // each step seen by a refresh of its own
             twin->setEnabled(false);
             NavMesh::instance().carvingVersion();
             s.a->transform().setLocalPosition({4, 0, 0});
         }},
        {"another rock is added", [](Scene&) {
             Object* r = Object::Create("late rock");
             r->transform().setPosition({3, 0, 1});
             auto* o = r->AddComponent<NavMeshObstacle>();
             o->setRadius(1.5f);
             o->setCarving(true);
         }},
    };
    const Vector3 from(3, 0, 0.25f);
    constexpr float kReach = 20.f;
    auto sample = [&] {
        NavMeshHit hit;
        NavMesh::SamplePosition(from, hit, kReach, 1);
        return hit;
    };
    auto same = [](const NavMeshHit& x, const NavMeshHit& y) {
        return x.hit == y.hit && std::memcmp(&x.position, &y.position, sizeof(Vector3)) == 0 && x.distance == y.distance;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s{};
        s.parent = Object::Create("parent");
        s.other = Object::Create("other");
        s.other->transform().setPosition({10, 0, 0});
        s.a = Object::Create("rock");
        s.a->SetParent(s.parent, false);
        s.a->transform().setLocalPosition({3, 0, 0});
        s.obstacle = s.a->AddComponent<NavMeshObstacle>();
        s.obstacle->setRadius(2.f);
        s.obstacle->setCarving(true);
        Object* spare = Object::Create("spare");
        spare->transform().setPosition({3, 0, 2.5f});
        s.spare = spare->AddComponent<NavMeshObstacle>();
        s.spare->setRadius(1.f);
        s.spare->setCarving(true);
        s.spare->setEnabled(false);

        const NavMeshHit before = sample();
        ASSERT_TRUE(before.hit);
        EXPECT_TRUE(same(sample(), before)) << "a repeated look-up answers alike";
        const uint64_t version = NavMesh::instance().carvingVersion();
        c.change(s);
        const NavMeshHit after = sample();
        const bool moved = NavMesh::instance().carvingVersion() != version;

        // The discs now carved, read from the objects themselves, in a world of their own.
        struct Now {
            Vector3 at;
            float r;
        };
        std::vector<Now> carved;
        for (NavMeshObstacle* o : FindObjectsOfType<NavMeshObstacle>(true))
            if (o->carves()) carved.push_back({o->transform().TransformPoint(o->center()), o->worldRadius()});
        Engine::instance().Reset();
        for (const Now& d : carved) {
            Object* rock = Object::Create("fresh rock");
            rock->transform().setPosition(d.at);
            auto* o = rock->AddComponent<NavMeshObstacle>();
            o->setRadius(d.r);
            o->setCarving(true);
        }
        const NavMeshHit fresh = sample();
        EXPECT_FALSE(same(fresh, before)) << "the change does not move the answer: the case shows nothing";
        EXPECT_TRUE(same(after, fresh)) << "kept " << after.position.x << " " << after.position.z << ", fresh "
                                        << fresh.position.x << " " << fresh.position.z;
        EXPECT_TRUE(moved) << "the version stayed while the discs changed";
        Engine::instance().Reset();
    }
}

// What leaves every carved disc as it was keeps the version, so kept answers stay in use: a
// walking unit's switched-off obstacle moving, a standing one turning on its spot, a setting
// written again with its own value.
TEST_F(NavFixture, TheCarvingVersionStaysWhileNoDiscChanges) {
    Object* standing = Object::Create("standing");
    standing->transform().setPosition({3, 0, 0});
    auto* carving = standing->AddComponent<NavMeshObstacle>();
    carving->setRadius(2.f);
    carving->setCarving(true);
    Object* walking = Object::Create("walking");
    auto* off = walking->AddComponent<NavMeshObstacle>();
    off->setCarving(true);
    off->setEnabled(false);
    const uint64_t version = NavMesh::instance().carvingVersion();
    walking->transform().setPosition({1, 0, 1});
    EXPECT_EQ(NavMesh::instance().carvingVersion(), version) << "a switched-off obstacle moved";
    standing->transform().setRotation(Quaternion::Euler({0, 45, 0}));
    EXPECT_EQ(NavMesh::instance().carvingVersion(), version) << "a disc turned on its centre";
    carving->setRadius(2.f);
    EXPECT_EQ(NavMesh::instance().carvingVersion(), version) << "a radius written again";
    standing->transform().setPosition({3, 0, 0.5f});
    EXPECT_NE(NavMesh::instance().carvingVersion(), version) << "the disc moved";
}

// The carved discs are kept between look-ups, and after a change only the discs that changed are
// refiled and only their neighbours' buried rims judged again. Whatever the run of changes (moves
// near and far, radii, enabling, switching off, carving on and off, a parent moving or growing,
// rocks destroyed and added, discs leaving the grid or outgrowing its cells, a rock carving two
// discs and one of them switched off), every point test,
// every look-up and every rim's buried answer must be those of the same world whose discs are
// read and judged whole at each refresh.
TEST_F(NavFixture, TheKeptCarvedDiscsAnswerAsDiscsReadWhole) {
    struct Answers {
        std::vector<uint8_t> carved, buried;
        std::vector<NavMeshHit> hits;
    };
    // Rocks scattered as a small fight leaves them, and discs wider than the ranks they stand in
    // as a large battle packs them, nearly every rim buried many times over (the discs that bury
    // a rim being many, or covering it only between them).
    struct Crowd {
        const char* name;
        int rocks;
        float half, radius, spread;
        int keptAbove, buriedAbove;
    };
    const Crowd crowds[] = {{"scattered rocks", 60, 5.f, 0.4f, 1.2f, 100, 200}, {"packed wide discs", 120, 4.f, 1.2f, 1.8f, 300, 5000}};
    int keptAcrossChanges = 0;
    auto play = [&](bool whole, const Crowd& crowd) {
        NavMesh& mesh = NavMesh::instance();
        mesh.setWholeRefresh(whole);
        std::mt19937 rng(4646);
        std::uniform_real_distribution<float> unit(0.f, 1.f);
        auto any = [&](std::size_t n) { return std::size_t(unit(rng) * float(n)) % n; };
        Object* squad = Object::Create("squad");
        std::vector<Object*> rocks;
        auto addRock = [&](Object* parent) {
            Object* r = Object::Create("rock", parent);
            r->transform().setLocalPosition({crowd.half * (2.f * unit(rng) - 1.f), 0, crowd.half * (2.f * unit(rng) - 1.f)});
            auto* o = r->AddComponent<NavMeshObstacle>();
            o->setRadius(crowd.radius + crowd.spread * unit(rng));
            o->setCarving(true);
            // Some rocks carve twice, off their centre too: the transform stays watched while
            // either carves.
            if (rocks.size() % 4 == 3) {
                auto* twin = r->AddComponent<NavMeshObstacle>();
                twin->setCenter({0.8f, 0, 0});
                twin->setRadius(0.6f);
                twin->setCarving(true);
            }
            rocks.push_back(r);
        };
        for (int k = 0; k < crowd.rocks; ++k) addRock(k % 5 == 0 ? squad : nullptr);
        std::vector<Answers> steps;
        // Each look-up's last answer, kept while the changes since stay away from it.
        struct Kept {
            uint64_t version = 0;
            NavMeshHit hit;
            float answered = 0.f;
        };
        std::vector<Kept> kept(24);
        for (int step = 0; step < 80; ++step) {
            for (int change = 1 + int(any(3)); change > 0; --change) {
                Object* r = rocks[any(rocks.size())];
                const std::vector<NavMeshObstacle*> own = r->GetComponents<NavMeshObstacle>();
                NavMeshObstacle* o = own[any(own.size())];
                switch (any(14)) {
                    case 0:
                    case 1:
                    case 2: r->transform().Translate({0.6f * unit(rng) - 0.3f, 0, 0.6f * unit(rng) - 0.3f}); break;
                    case 3: r->transform().setLocalPosition({-6.f + 12.f * unit(rng), 0, -6.f + 12.f * unit(rng)}); break;
                    case 4: o->setRadius(0.3f + 1.5f * unit(rng)); break;
                    case 5:
                    case 6: o->setEnabled(!o->enabled()); break;
                    case 7: r->SetActive(!r->activeSelf()); break;
                    case 8: o->setCarving(!o->carving()); break;
                    case 9:
                        squad->transform().setPosition({unit(rng) - 0.5f, 0, unit(rng) - 0.5f});
                        squad->transform().setLocalScale(Vector3::one() * (0.8f + 0.5f * unit(rng)));
                        break;
                    case 10: r->transform().setLocalPosition({30.f * unit(rng) - 15.f, 0, 30.f * unit(rng) - 15.f}); break;
                    case 11: o->setRadius(2.f + 2.f * unit(rng)); break;
                    case 12:
                        Object::Destroy(r);
                        rocks.erase(std::find(rocks.begin(), rocks.end(), r));
                        break;
                    default: addRock(unit(rng) < 0.3f ? squad : nullptr); break;
                }
            }
            Engine::instance().Step(kStep);
            Answers a;
            for (int i = -24; i <= 24; ++i)
                for (int j = -24; j <= 24; ++j) a.carved.push_back(mesh.Carved({0.4f * float(i), 0, 0.4f * float(j)}));
            for (Object* r : rocks)
                for (const NavMeshObstacle* o : r->GetComponents<NavMeshObstacle>()) a.buried.push_back(mesh.RimBuried(*o));
            const uint64_t version = mesh.carvingVersion();
            for (int k = 0; k < 8; ++k) {
                const Vector3 from(-6.f + 1.6f * float(k), 0, 4.f - 1.1f * float(k));
                for (const float reach : {12.f, 3.f, 0.8f}) {
                    NavMeshHit hit;
                    NavMesh::SamplePosition(from, hit, reach, 1);
                    Kept& was = kept[a.hits.size()];
                    if (version != was.version && mesh.CarvingSameNear(was.version, from, was.answered)) {
                        ++keptAcrossChanges;
                        EXPECT_TRUE(was.hit.hit == hit.hit && std::memcmp(&was.hit.position, &hit.position, sizeof(Vector3)) == 0 &&
                                    was.hit.distance == hit.distance)
                            << "step " << step << ", look-up " << a.hits.size() << " kept across a change it should not";
                    }
                    was = {version, hit, hit.hit ? hit.distance : reach};
                    a.hits.push_back(hit);
                }
            }
            steps.push_back(std::move(a));
        }
        mesh.setWholeRefresh(false);
        Engine::instance().Reset();
        return steps;
    };
    for (const Crowd& crowd : crowds) {
        SCOPED_TRACE(crowd.name);
        keptAcrossChanges = 0;
        const std::vector<Answers> kept = play(false, crowd);
        // Look-ups far enough from every change since their answer keep it, as a caller may.
        EXPECT_GT(keptAcrossChanges, crowd.keptAbove);
        const std::vector<Answers> read = play(true, crowd);
        ASSERT_EQ(kept.size(), read.size());
        int buried = 0, carvedSeen = 0;
        for (std::size_t s = 0; s < kept.size(); ++s) {
            SCOPED_TRACE(testing::Message() << "after step " << s);
            ASSERT_EQ(kept[s].carved, read[s].carved) << "a point test";
            ASSERT_EQ(kept[s].buried, read[s].buried) << "a rim's buried answer";
            ASSERT_EQ(kept[s].hits.size(), read[s].hits.size());
            for (std::size_t h = 0; h < kept[s].hits.size(); ++h) {
                const NavMeshHit &x = kept[s].hits[h], &y = read[s].hits[h];
                ASSERT_EQ(x.hit, y.hit) << "look-up " << h;
                ASSERT_EQ(std::memcmp(&x.position, &y.position, sizeof(Vector3)), 0)
                    << "look-up " << h << ": " << x.position.x << " " << x.position.z << " against " << y.position.x << " " << y.position.z;
                ASSERT_EQ(std::memcmp(&x.distance, &y.distance, sizeof(float)), 0) << "look-up " << h;
            }
            buried += int(std::count(kept[s].buried.begin(), kept[s].buried.end(), 1));
            carvedSeen += int(std::count(kept[s].carved.begin(), kept[s].carved.end(), 1));
        }
        // The crowd is packed: many rims are buried and much of the floor is carved, so the answers
        // compared are the kept upkeep's own.
        EXPECT_GT(buried, crowd.buriedAbove);
        EXPECT_GT(carvedSeen, 20000);
    }
}
