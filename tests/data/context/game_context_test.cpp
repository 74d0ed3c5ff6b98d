// The game context's own rules, with probe members of this test: made on first use and kept,
// dropped on purpose, released by Fresh in reverse order of making (also what their destructors
// make while going), scene components present only while their object lives, and the static
// classes' values put back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DefineClass.h"
#include "data/context/GameContext.h"
#include "engine/Engine.h"
#include "engine/Object.h"

namespace {

std::vector<std::string>& Destroyed() {
    static std::vector<std::string> names;
    return names;
}

struct ProbeA {
    int value = 0;
    ~ProbeA() { Destroyed().push_back("A"); }
};
struct ProbeB {
    ~ProbeB() { Destroyed().push_back("B"); }
};
struct ProbeC;

GameContext::Member<ProbeA>& A() {
    static GameContext::Member<ProbeA> member("test.ProbeA");
    return member;
}
GameContext::Member<ProbeB>& B() {
    static GameContext::Member<ProbeB> member("test.ProbeB");
    return member;
}
GameContext::Member<ProbeC>& C();

// Asks for another member while it is released.
struct ProbeC {
    ~ProbeC() {
        Destroyed().push_back("C");
        A().get().value = 7;
    }
};
GameContext::Member<ProbeC>& C() {
    static GameContext::Member<ProbeC> member("test.ProbeC");
    return member;
}

class ProbeComponent : public eng::Component {};
GameContext::Scene<ProbeComponent>& Present() {
    static GameContext::Scene<ProbeComponent> scene("test.ProbeComponent");
    return scene;
}

int g_stateResets = 0;
int32_t g_stateValue = 5;

class GameContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameContext::current().Fresh();
        Destroyed().clear();
    }
    void TearDown() override { GameContext::current().Fresh(); }
};

TEST_F(GameContextTest, AMemberIsMadeOnFirstUseAndKeptUntilDropped) {
    EXPECT_EQ(A().find(), nullptr);
    ProbeA& first = A().get();
    first.value = 3;
    EXPECT_EQ(&A().get(), &first);
    EXPECT_EQ(A().find(), &first);
    A().drop();
    EXPECT_EQ(A().find(), nullptr);
    EXPECT_EQ(Destroyed(), std::vector<std::string>{"A"});
    EXPECT_EQ(A().get().value, 0);  // a new one
}

TEST_F(GameContextTest, FreshReleasesInReverseOrderOfMakingAndWhatDestructorsMakeToo) {
    B().get();
    C().get();
    A().get();  // made last, released first
    GameContext::current().Fresh();
    // C's destructor asks for A again: that one goes in the same call.
    EXPECT_EQ(Destroyed(), (std::vector<std::string>{"A", "C", "B", "A"}));
    EXPECT_EQ(A().find(), nullptr);
    EXPECT_EQ(B().find(), nullptr);
    EXPECT_EQ(C().find(), nullptr);
    for (const std::string& name : GameContext::current().madeMembers()) EXPECT_NE(name.rfind("test.", 0), 0u) << name;
}

TEST_F(GameContextTest, ASceneComponentIsPresentOnlyWhileItsObjectLives) {
    EXPECT_EQ(Present().get(), nullptr);
    eng::Object* o = eng::Object::Create("Probe");
    ProbeComponent* c = o->AddComponent<ProbeComponent>();
    Present().set(c);
    EXPECT_EQ(Present().get(), c);
    eng::Object::Destroy(o);
    eng::Engine::instance().Step(0.f);
    EXPECT_EQ(Present().get(), nullptr);

    Present().set(eng::Object::Create("Probe")->AddComponent<ProbeComponent>());
    ASSERT_NE(Present().get(), nullptr);
    GameContext::current().Fresh();
    EXPECT_EQ(Present().get(), nullptr);
}

TEST_F(GameContextTest, ASearchForAComponentIsDueOncePerFrame) {
    EXPECT_TRUE(Present().searchDue(10));
    EXPECT_FALSE(Present().searchDue(10));
    EXPECT_TRUE(Present().searchDue(11));
    GameContext::current().Fresh();
    EXPECT_TRUE(Present().searchDue(11));  // Fresh forgets the last search
}

TEST_F(GameContextTest, FreshPutsTheStaticClassesValuesBack) {
    static GameContext::State state("test.ProbeState", [] {
        ++g_stateResets;
        g_stateValue = 5;
    });
    g_stateValue = 9;
    const int before = g_stateResets;
    const int32_t battleTime = DefineClass::MAX_BATTLETIME;
    DefineClass::MAX_BATTLETIME = battleTime + 11;
    GameContext::current().Fresh();
    EXPECT_EQ(g_stateResets, before + 1);
    EXPECT_EQ(g_stateValue, 5);
    EXPECT_EQ(DefineClass::MAX_BATTLETIME, battleTime);
}

}  // namespace
