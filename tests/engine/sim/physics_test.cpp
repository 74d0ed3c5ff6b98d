/*
 * Checks the overlap queries, the ray casts and the contact pass in worlds that range from a few
 * colliders to a moving crowd. The fixture resets the engine and physics singletons around each
 * test, so a test starts from an empty world. Tests place colliders, then query Physics or run a
 * contact pass, and compare object names or the lines that listeners wrote to a log. Creation
 * order matters throughout: it orders overlap results and contact events and settles ties between
 * ray hits. Two tests build random worlds from fixed seeds and work out the expected answer by a
 * plainer route.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Physics.h"

using namespace eng;

namespace {

// Turns contact callbacks into text such as "begin bolt<unit", with the object carrying the
// listener first and the other collider's object second. The handlers write through log without a
// check, so it must be set before a contact pass can reach the listener, and the vector must
// outlive those passes.
struct Listener : Component, ContactListener {
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter(Collider* o) override { log->push_back("begin " + object()->name() + "<" + o->object()->name()); }
    void OnTriggerStay(Collider* o) override { log->push_back("stay " + object()->name() + "<" + o->object()->name()); }
    void OnTriggerExit(Collider* o) override { log->push_back("exit " + object()->name() + "<" + o->object()->name()); }
};

struct PhysicsFixture : ::testing::Test {
    // Resetting before as well as after means a test does not depend on what ran earlier in the
    // same process.
    void SetUp() override {
        Engine::instance().Reset();
        Physics::instance().Reset();
    }
    void TearDown() override {
        Engine::instance().Reset();
        Physics::instance().Reset();
    }
    template <class T>
    T* Put(const std::string& name, Vector3 pos) {
        // The object is already in place when the collider joins it. The caller gets the component
        // back and reaches the object through object().
        Object* o = Object::Create(name);
        o->transform().setPosition(pos);
        return o->AddComponent<T>();
    }
    // Keeps the order of the query result, so comparing names checks order as well as membership.
    static std::vector<std::string> Names(const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->object()->name());
        return out;
    }
};

}  // namespace

TEST_F(PhysicsFixture, OverlapsListEveryTakingPartColliderInCreationOrder) {
    // The query sphere has radius 1 about the origin. The box's near face is at 1.2 - 0.5 = 0.7,
    // so it overlaps although its centre lies outside. The last two sit right at the origin and
    // would be found if they took part.
    auto* far = Put<SphereCollider>("far", {10, 0, 0});
    auto* box = Put<BoxCollider>("box", {1.2f, 0, 0});
    auto* cap = Put<CharacterController>("capsule", {0, 0, 1.2f});
    auto* off = Put<SphereCollider>("disabled", {0, 0, 0});
    auto* hidden = Put<SphereCollider>("inactive", {0, 0, 0});
    (void)far;
    (void)box;
    (void)cap;
    off->setEnabled(false);
    hidden->object()->SetActive(false);
    const auto first = Names(Physics::instance().OverlapSphere({0, 0, 0}, 1.f));
    EXPECT_EQ(first, (std::vector<std::string>{"box", "capsule"}));
    // Repeating the query must neither reorder nor lose results.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Names(Physics::instance().OverlapSphere({0, 0, 0}, 1.f)), first);

    // Whether a collider takes part follows its object's whole line: a parent switched off or
    // switched on again, and a parent marked for destruction (at the end of the frame) with its
    // line, a collider added to a marked object afterwards too.
    {
        // The parent has no collider of its own, so a change in the result can come only from the
        // child following its parent's state.
        Object* squad = Object::Create("squad");
        Object* member = Object::Create("member", squad);
        member->AddComponent<SphereCollider>();
        EXPECT_EQ(Names(Physics::instance().OverlapSphere({0, 0, 0}, 1.f)), (std::vector<std::string>{"box", "capsule", "member"}));
        squad->SetActive(false);
        EXPECT_EQ(Names(Physics::instance().OverlapSphere({0, 0, 0}, 1.f)), first);
        squad->SetActive(true);
        EXPECT_EQ(Names(Physics::instance().OverlapSphere({0, 0, 0}, 1.f)), (std::vector<std::string>{"box", "capsule", "member"}));
        // Destroy only marks the line: member still exists, which is why a component can be added
        // to it below, yet it has already left the queries. The Step that closes this block
        // finishes the removal before the box checks.
        Object::Destroy(squad);
        EXPECT_EQ(Names(Physics::instance().OverlapSphere({0, 0, 0}, 1.f)), first);
        member->AddComponent<BoxCollider>();
        EXPECT_EQ(Names(Physics::instance().OverlapSphere({0, 0, 0}, 1.f)), first);
        Engine::instance().Step(1.f / 30.f);
    }

    // A box turned 45° about y reaches the corner a straight one misses.
    const Vector3 half(0.5f, 0.5f, 0.5f);
    // The sphere's nearest point is at x = 0.75 - 0.05 = 0.70. A straight half extent of 0.5 stops
    // short of it, while the corner of the turned box reaches 0.5 * sqrt(2), about 0.707. The box
    // collider's near face is also at 0.70, so it too shows up only in the turned query.
    auto* corner = Put<SphereCollider>("corner", {0.75f, 0, 0.0f});
    corner->radius = 0.05f;
    EXPECT_TRUE(Physics::instance().OverlapBox({0, 0, 0}, half).empty());
    EXPECT_EQ(Names(Physics::instance().OverlapBox({0, 0, 0}, half, Quaternion::Euler(0, 45, 0))),
              (std::vector<std::string>{"box", "capsule", "corner"}));
}

TEST_F(PhysicsFixture, RayHitsEverythingAlongItNearestFirstTiesByCreation) {
    // Created first but farthest of the three hits, so it shows that distance outranks creation
    // order. The side sphere is 3 units off the ray, and the last collider lies past the ray's
    // length of 20.
    auto* b = Put<SphereCollider>("b", {0, 0, 8});
    auto* a1 = Put<BoxCollider>("a1", {0, 0, 4});
    auto* a2 = Put<SphereCollider>("a2", {0, 0, 4});
    auto* side = Put<SphereCollider>("side", {3, 0, 4});
    auto* beyond = Put<CharacterController>("beyond", {0, 0, 30});
    (void)b;
    (void)side;
    (void)beyond;
    a2->radius = 0.5f;  // entry at 3.5, same as the unit box
    const auto hits = Physics::instance().RaycastAll({0, 0, 0}, {0, 0, 1}, 20.f);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, a1);
    EXPECT_EQ(hits[1].collider, a2);
    EXPECT_EQ(hits[2].collider->object()->name(), "b");
    EXPECT_FLOAT_EQ(hits[0].distance, 3.5f);
    EXPECT_FLOAT_EQ(hits[2].distance, 7.5f);
    EXPECT_EQ(hits[2].point, Vector3(0, 0, 7.5f));
    // From inside a collider: distance 0.
    const auto inside = Physics::instance().RaycastAll({0, 0, 4}, {0, 0, 1}, 1.f);
    // This ray ends at z = 5, short of b's surface at 7.5, so just the two colliders around its
    // start are hit.
    ASSERT_EQ(inside.size(), 2u);
    EXPECT_EQ(inside[0].distance, 0.f);
    // Tagged: the same hits of the tagged colliders alone, in the same order; the others unseen.
    for (Collider* c : {static_cast<Collider*>(a2), static_cast<Collider*>(b), static_cast<Collider*>(side)})
        c->object()->setTag("Wall");
    // The side sphere has the tag but is off the ray, and a1 is on the ray without the tag, so
    // neither may appear.
    std::vector<RaycastHit> walls;
    Physics::instance().RaycastAll({0, 0, 0}, {0, 0, 1}, 20.f, "Wall", walls);
    ASSERT_EQ(walls.size(), 2u);
    EXPECT_EQ(walls[0].collider, a2);
    EXPECT_EQ(walls[1].collider, b);
    EXPECT_FLOAT_EQ(walls[0].distance, 3.5f);
    // The list still holds two hits here, so finding it empty afterwards shows that the query
    // replaces its contents instead of adding to them.
    Physics::instance().RaycastAll({0, 0, 0}, {0, 0, 1}, 20.f, "Nothing", walls);
    EXPECT_TRUE(walls.empty());
}

// A cast for a tag gives the hits of a cast for everything with the others left out, in the same
// order, however tags, colliders and their objects changed since the last cast for it.
TEST_F(PhysicsFixture, ATaggedCastIsTheFullCastFilteredAfterEveryChange) {
    // With a fixed seed and plain remainders the draws repeat exactly, so a failing step can be
    // reproduced.
    std::mt19937 rng(12);
    // Gives -span to span in steps of a thousandth of the span: a remainder of 1500 becomes 500,
    // then 0.5, then 3 for a span of 6. The cast to int comes before the subtraction because an
    // unsigned remainder below 1000 would wrap round.
    auto coord = [&rng](float span) { return float(int(rng() % 2001) - 1000) / 1000.f * span; };
    const char* tags[] = {"Untagged", "Wall", "Breaker"};
    std::vector<Ref<Object>> objs;
    auto make = [&] {
        Collider* c = nullptr;
        // Braces fix the order of the two draws from left to right; as plain call arguments their
        // order would be unspecified and the world could differ between compilers.
        const Vector3 at{coord(6), 0, coord(6)};
        if (rng() % 2)
            c = Put<SphereCollider>("s", at);
        else
            c = Put<CharacterController>("c", at);
        c->object()->setTag(tags[rng() % 3]);
        // The clean-up in the loop relies on get() giving null once the object has been destroyed,
        // which a raw pointer could not tell.
        objs.emplace_back(c->object());
    };
    for (int i = 0; i < 40; ++i) make();
    int tagged = 0;
    std::vector<RaycastHit> got;
    for (int step = 0; step < 400; ++step) {
        // Each entry is live at this point, because the previous step dropped dead refs and
        // refilled an empty list. That also keeps the remainder from dividing by zero.
        Object* o = objs[rng() % objs.size()].get();
        switch (rng() % 5) {
            case 0: o->setTag(tags[rng() % 3]); break;
            case 1: make(); break;
            case 2:
                if (o) Object::DestroyImmediate(o);
                break;
            case 3:
                if (o) o->SetActive(rng() % 2);
                break;
            default:
                if (o) o->transform().setPosition({coord(6), 0, coord(6)});
                break;
        }
        std::erase_if(objs, [](const Ref<Object>& r) { return !r.get(); });
        if (objs.empty()) make();
        const Vector3 from{coord(8), 0, coord(8)};
        const Vector3 dir{coord(1), 0, coord(1)};
        // This is the reference answer, filtered by CompareTag below. Both casts get the same
        // start and direction, so their distances can be compared for exact equality.
        const auto all = Physics::instance().RaycastAll(from, dir, 20.f);
        // Mostly one tag, so casts for it follow each other across the changes.
        for (const char* tag : {rng() % 4 ? tags[2] : tags[rng() % 3]}) {
            // The output list is reused for the whole run, so leftovers from an earlier cast would
            // show up as a wrong size.
            Physics::instance().RaycastAll(from, dir, 20.f, tag, got);
            std::vector<RaycastHit> want;
            for (const RaycastHit& h : all)
                if (h.collider->object()->CompareTag(tag)) want.push_back(h);
            ASSERT_EQ(got.size(), want.size()) << "step " << step << " " << tag;
            for (std::size_t i = 0; i < want.size(); ++i) {
                EXPECT_EQ(got[i].collider, want[i].collider) << "step " << step << " " << tag;
                EXPECT_EQ(got[i].distance, want[i].distance) << "step " << step << " " << tag;
            }
            tagged += int(want.size());
        }
    }
    // Without this floor the test could pass by comparing empty lists with each other.
    EXPECT_GT(tagged, 150);
}

TEST_F(PhysicsFixture, ContactBeginsOnceStaysWhileOverlappingAndIgnoresDisabled) {
    std::vector<std::string> log;
    auto* trig = Put<SphereCollider>("bolt", {-5, 0, 0});
    trig->isTrigger = true;
    trig->object()->AddComponent<Listener>()->log = &log;
    auto* unit = Put<CharacterController>("unit", {0, 0, 0});
    unit->object()->AddComponent<Listener>()->log = &log;

    // The centres are 5 apart, so nothing touches yet. After the move, the first pass gives the
    // begin and the second the stay.
    Physics::instance().RunContactPass();
    EXPECT_TRUE(log.empty());
    trig->transform().setPosition({0, 0, 0});
    Physics::instance().RunContactPass();
    Physics::instance().RunContactPass();
    // One trigger is enough for a pair, yet listeners on both objects hear of it, the earlier
    // created one first.
    EXPECT_EQ(log, (std::vector<std::string>{"begin bolt<unit", "begin unit<bolt", "stay bolt<unit", "stay unit<bolt"}));
    log.clear();
    // Disabling a collider ends its contact on the next pass, as moving away would. The exit is
    // sent once, and enabling the collider again gives a new begin, not a stay.
    unit->setEnabled(false);  // takes no part
    Physics::instance().RunContactPass();
    EXPECT_EQ(log, (std::vector<std::string>{"exit bolt<unit", "exit unit<bolt"}));
    log.clear();
    Physics::instance().RunContactPass();
    EXPECT_TRUE(log.empty());
    unit->setEnabled(true);
    Physics::instance().RunContactPass();
    EXPECT_EQ(log.front(), "begin bolt<unit");

    // Two solid colliders never make contacts.
    log.clear();
    // The contact from the last pass is still open, so clearing the trigger flag must show up as
    // an exit and not as silence.
    trig->isTrigger = false;
    Physics::instance().RunContactPass();
    EXPECT_EQ(log, (std::vector<std::string>{"exit bolt<unit", "exit unit<bolt"}));
}

TEST_F(PhysicsFixture, EachFrameRunsOneContactPassBeforeTheUpdates) {
    std::vector<std::string> log;
    struct Updater : eng::Component {
        // This member hides the test's local of the same name. Updater and Listener write to one
        // vector, which makes the order of contact pass and update visible.
        std::vector<std::string>* log = nullptr;
        void Update() override { log->push_back("update"); }
    };
    auto* trig = Put<SphereCollider>("bolt", {0, 0, 0});
    trig->isTrigger = true;
    trig->object()->AddComponent<Listener>()->log = &log;
    // No listener goes on this object, so each pass adds one line, not two.
    Put<CharacterController>("unit", {0, 0, 0});
    trig->object()->AddComponent<Updater>()->log = &log;
    Engine::instance().Step(1.f / 30);
    Engine::instance().Step(1.f / 30);
    EXPECT_EQ(log, (std::vector<std::string>{"begin bolt<unit", "update", "stay bolt<unit", "update"}));
}

TEST_F(PhysicsFixture, LentResultListsNestAndHoldRoomForEveryCollider) {
    for (float x : {0.f, 0.5f, -0.5f}) Put<SphereCollider>("s", {x, 0, 0});
    Physics& physics = Physics::instance();
    const std::vector<Collider*>* firstLevel = nullptr;
    {
        Physics::LentResults outer;
        // Kept only for its address, to recognise the same list once this scope has ended.
        firstLevel = &outer.colliders();
        physics.OverlapSphere({0, 0, 0}, 1.f, outer.colliders());
        ASSERT_EQ(outer.colliders().size(), 3u);
        EXPECT_GE(outer.colliders().capacity(), 3u);
        {
            // A query made while acting on the outer results gets lists of its own.
            Physics::LentResults inner;
            EXPECT_NE(&inner.colliders(), &outer.colliders());
            EXPECT_NE(&inner.hits(), &outer.hits());
            physics.OverlapSphere({10, 0, 0}, 1.f, inner.colliders());
            // The ray runs from x = -5 to 5 and crosses the spheres at -0.5, 0 and 0.5, while the
            // overlap at x = 10 reaches none of them.
            physics.RaycastAll({-5, 0, 0}, {1, 0, 0}, 10.f, inner.hits());
            EXPECT_TRUE(inner.colliders().empty());
            EXPECT_EQ(inner.hits().size(), 3u);
            // Colliders made meanwhile widen every lent list at once.
            for (int i = 0; i < 40; ++i) Put<SphereCollider>("more", {0, 20, 0});
            // 3 + 40 = 43 colliders. The new ones sit 20 units up, and no query runs after they
            // are made, so capacity is what changes here.
            EXPECT_GE(inner.colliders().capacity(), 43u);
            EXPECT_GE(inner.hits().capacity(), 43u);
        }
        // Making room must keep the three results the list already held.
        EXPECT_EQ(outer.colliders().size(), 3u);
        EXPECT_GE(outer.colliders().capacity(), 43u);
    }
    // Scopes that ended give their level to the next one.
    Physics::LentResults again;
    EXPECT_EQ(&again.colliders(), firstLevel);
}

// A crowd that moves: the contact pass's events, frame by frame, are the ones a test of every pair
// in creation order gives (begin and stay in pair order, then the exits). The crowd is scattered,
// then spread wide along x and along z, so the pass sweeps along either axis.
TEST_F(PhysicsFixture, ContactsOfAMovingCrowdAreTheAllPairsAnswerInItsOrder) {
    struct Layout {
        const char* name;
        float spanX, spanZ;
    };
    for (const Layout& layout : {Layout{"scattered", 12, 12}, Layout{"wide along x", 40, 3}, Layout{"wide along z", 3, 40}}) {
        SCOPED_TRACE(layout.name);
        // The fixture resets only around the whole test, so without this the previous layout's
        // crowd would still be in the world.
        Engine::instance().Reset();
        Physics::instance().Reset();
        // Each layout restarts the same draws and takes the same number of them, so the crowds
        // differ by their spans and not by chance.
        std::mt19937 rng(46);
        auto coord = [&rng](float span) { return float(int(rng() % 2001) - 1000) / 1000.f * span; };
        // The listeners hold this vector's address and it lives for one layout only; the resets
        // above clear the old crowd before another pass can run.
        std::vector<std::string> log;
        std::vector<Collider*> all;
        for (int i = 0; i < 90; ++i) {
            const std::string name = "c" + std::to_string(i);
            const Vector3 at{coord(layout.spanX), coord(1), coord(layout.spanZ)};
            Collider* c = nullptr;
            // Equal shares of spheres, turned boxes and character controllers bring mixed shape
            // pairs into contact. Radii run from 0.3 to 1.2 and box widths along x from 0.5 to
            // 2.4.
            switch (i % 3) {
                case 0: {
                    auto* s = Put<SphereCollider>(name, at);
                    s->radius = 0.3f + float(rng() % 10) / 10.f;
                    c = s;
                    break;
                }
                case 1: {
                    auto* b = Put<BoxCollider>(name, at);
                    b->size = {0.5f + float(rng() % 20) / 10.f, 1, 0.5f + float(rng() % 10) / 10.f};
                    b->object()->transform().setEulerAngles({0, float(rng() % 360), 0});
                    c = b;
                    break;
                }
                default: c = Put<CharacterController>(name, at); break;
            }
            // Colliders 0, 4, 8 and so on are solid: 0 and 4 make no contact however deeply they
            // overlap, while 0 and 1 can.
            c->isTrigger = i % 4 != 0;
            c->object()->AddComponent<Listener>()->log = &log;
            all.push_back(c);
        }
        // Holds pairs of indices into all, lower index first. The loops below append pairs in
        // ascending order, which the binary searches depend on.
        std::vector<std::pair<std::size_t, std::size_t>> before;
        // Both counters add up over the 40 frames, so a pair that touches for ten frames counts
        // ten times in touching.
        int touching = 0, exits = 0;
        for (int frame = 0; frame < 40; ++frame) {
            for (Collider* c : all)
                if (rng() % 3 == 0) c->object()->transform().Translate({coord(0.6f), 0, coord(0.6f)}, Space::World);
            log.clear();
            Physics::instance().RunContactPass();
            std::vector<std::string> want;
            std::vector<std::pair<std::size_t, std::size_t>> now;
            // One pair gives two lines, one for each listener: indices 1 and 2 give "begin c1<c2"
            // and then "begin c2<c1".
            auto events = [&want, &all](const char* kind, std::size_t i, std::size_t j) {
                for (auto [a, b] : {std::pair{i, j}, std::pair{j, i}})
                    want.push_back(std::string(kind) + " " + all[a]->object()->name() + "<" + all[b]->object()->name());
            };
            // The vector was filled in creation order and no collider is disabled or destroyed, so
            // index order is creation order and no check for taking part is needed.
            for (std::size_t i = 0; i < all.size(); ++i)
                for (std::size_t j = i + 1; j < all.size(); ++j) {
                    if (!all[i]->isTrigger && !all[j]->isTrigger) continue;
                    if (!Physics::Intersects(all[i]->worldShape(), all[j]->worldShape())) continue;
                    now.emplace_back(i, j);
                    const bool was = std::binary_search(before.begin(), before.end(), std::pair{i, j});
                    events(was ? "stay" : "begin", i, j);
                }
            // A pair in the old list but not in the new one ended this frame. Walking the old list
            // keeps the exits in pair order too.
            for (const auto& p : before)
                if (!std::binary_search(now.begin(), now.end(), p)) {
                    events("exit", p.first, p.second);
                    ++exits;
                }
            ASSERT_EQ(log, want) << "frame " << frame;
            touching += int(now.size());
            before = now;
        }
        // The crowd is dense enough to touch, and its contacts end as it moves.
        EXPECT_GT(touching, 40);
        EXPECT_GT(exits, 10);
    }
}
