#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Particles.h"
#include "engine/Render.h"
#include "engine/Shake.h"
#include "engine/World.h"

using namespace eng;

namespace {

constexpr float kDt = 1.f / 30.f;

void ExpectVec(const Vector3& got, const Vector3& want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol) << ToString(got);
    EXPECT_NEAR(got.y, want.y, tol) << ToString(got);
    EXPECT_NEAR(got.z, want.z, tol) << ToString(got);
}

struct Scene : ::testing::Test {
    Engine& e = Engine::instance();
    std::vector<std::string> log;  // outlives the objects, which Reset says goodbye to
    void SetUp() override { e.Reset(); }
    void TearDown() override { e.Reset(); }
};

// Writes every lifecycle call into a shared log as "<tag>:<call>".
struct Recorder : Component {
    Recorder(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void put(const char* what) {
        if (log) log->push_back(tag + ":" + what);
    }
    void Awake() override { put("Awake"); }
    void OnEnable() override { put("OnEnable"); }
    void OnDisable() override { put("OnDisable"); }
    void Start() override { put("Start"); }
    void Update() override { put("Update"); }
    void LateUpdate() override { put("LateUpdate"); }
    void OnDestroy() override { put("OnDestroy"); }
};

}  // namespace

TEST_F(Scene, WorldTransformComposesThroughParents) {
    Object* parent = Object::Create("parent");
    parent->transform().setLocalPosition({10, 0, 0});
    parent->transform().setLocalEulerAngles({0, 90, 0});
    parent->transform().setLocalScale({2, 2, 2});
    Object* child = Object::Create("child", parent);
    child->transform().setLocalPosition({1, 0, 0});
    Object* grandchild = Object::Create("grandchild", child);
    grandchild->transform().setLocalPosition({0, 0, 1});
    grandchild->transform().setLocalScale({0.5f, 1, 1});

    // Scale 2 then a quarter turn about Y maps local +x to world -z.
    ExpectVec(child->transform().position(), {10, 0, -2});
    ExpectVec(child->transform().forward(), {1, 0, 0});
    ExpectVec(child->transform().right(), {0, 0, -1});
    ExpectVec(grandchild->transform().position(), {12, 0, -2});
    ExpectVec(grandchild->transform().lossyScale(), {1, 2, 2});
    EXPECT_NEAR(grandchild->transform().eulerAngles().y, 90.f, 1e-3f);

    // Writing world values goes back through the parents.
    grandchild->transform().setPosition({10, 4, 0});
    ExpectVec(grandchild->transform().localPosition(), {-1, 2, 0});
    ExpectVec(grandchild->transform().position(), {10, 4, 0});
    grandchild->transform().setEulerAngles({0, 0, 0});
    ExpectVec(grandchild->transform().localEulerAngles(), {0, 270, 0}, 1e-3f);

    // Re-parenting keeps the world pose by default, the local pose on request.
    child->SetParent(nullptr);
    ExpectVec(child->transform().position(), {10, 0, -2});
    ExpectVec(child->transform().localScale(), {2, 2, 2});
    Object* other = Object::Create("other");
    other->transform().setLocalPosition({0, 5, 0});
    child->SetParent(other, false);
    ExpectVec(child->transform().position(), {10, 5, -2});
}

TEST_F(Scene, EulerAnglesRoundTripAndLookAt) {
    struct Case {
        Vector3 euler;
    } cases[] = {{{30, 45, 60}}, {{0, 0, 15}}, {{350, 10, 200}}, {{80, 270, 0}}};
    for (const auto& c : cases) {
        Quaternion q = Quaternion::Euler(c.euler);
        Vector3 back = q.eulerAngles();
        EXPECT_TRUE(Quaternion::Euler(back) == q) << ToString(back);
        ExpectVec(back, c.euler, 2e-3f);
    }
    // Z is applied first, then X, then Y: up tips to +z about X, then yaws to +x.
    ExpectVec(Quaternion::Euler(90, 90, 0) * Vector3::up(), {1, 0, 0});
    ExpectVec(Quaternion::Euler(0, 0, 90) * Vector3::right(), {0, 1, 0});
    Object* o = Object::Create("looker");
    o->transform().setPosition({1, 0, 1});
    o->transform().LookAt(Vector3{1, 0, 5});
    ExpectVec(o->transform().forward(), {0, 0, 1});
    o->transform().LookAt(Vector3{4, 0, 1});
    ExpectVec(o->transform().forward(), {1, 0, 0});
    EXPECT_NEAR(o->transform().eulerAngles().y, 90.f, 1e-3f);
    ExpectVec(o->transform().up(), {0, 1, 0});
}

TEST_F(Scene, DestroyIsDeferredAndHandlesExpire) {
    Object* root = Object::Create("root");
    Object* kid = Object::Create("kid", root);
    auto* rc = kid->AddComponent<Recorder>(&log, "kid");
    Ref<Object> hRoot = root, hKid = kid;
    Ref<Recorder> hComp = rc;
    e.Step(kDt);

    struct Killer : Component {
        Object* victim = nullptr;
        bool sawAliveAfterDestroy = false;
        void Update() override {
            if (!victim) return;
            Object::Destroy(victim);
            // Still there for the rest of the frame.
            sawAliveAfterDestroy = victim->pendingDestroy() && victim->name() == "root";
            victim = nullptr;
        }
    };
    auto* killer = Object::Create("killer")->AddComponent<Killer>();
    e.Step(kDt);
    killer->victim = root;
    log.clear();
    e.Step(kDt);
    EXPECT_TRUE(killer->sawAliveAfterDestroy);
    EXPECT_FALSE(hRoot);
    EXPECT_FALSE(hKid);
    EXPECT_FALSE(hComp);
    EXPECT_TRUE(hKid.get() == nullptr);
    // The kid still got this frame's calls, then its goodbye, once.
    EXPECT_EQ(log, (std::vector<std::string>{"kid:Update", "kid:LateUpdate", "kid:OnDisable", "kid:OnDestroy"}));

    // Slots are reused by new objects; old handles stay dead.
    for (int i = 0; i < 4; ++i) Object::Create("fresh");
    EXPECT_FALSE(hRoot);
    EXPECT_EQ(FindObject("root"), nullptr);
    ASSERT_NE(FindObject("fresh"), nullptr);

    // A timed destroy waits for scaled time.
    Object* later = Object::Create("later");
    Ref<Object> hLater = later;
    Object::Destroy(later, 0.5f);
    e.RunFrames(14, kDt);
    EXPECT_TRUE(hLater);
    e.Step(kDt);
    EXPECT_FALSE(hLater);
}

TEST_F(Scene, LifecycleOrderStartBeforeFirstUpdate) {
    Object* o = Object::Create("o");
    auto* a = o->AddComponent<Recorder>(&log, "a");
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    EXPECT_FALSE(a->started());

    // A component added during Update starts next frame, before its own first Update.
    struct Spawner : Component {
        std::vector<std::string>* log = nullptr;
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            object()->AddComponent<Recorder>(log, "b");
        }
    };
    o->AddComponent<Spawner>()->log = &log;
    log.clear();
    e.Step(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"a:Start", "a:Update", "b:Awake", "b:OnEnable", "a:LateUpdate"}));
    log.clear();
    e.Step(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}));

    // Inactive objects: no calls; Awake waits for the first activation.
    Object* hidden = Object::Create("hidden");
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>(&log, "h");
    log.clear();
    e.Step(kDt);
    for (const auto& s : log) EXPECT_EQ(s.rfind("h:", 0), std::string::npos) << s;
    hidden->SetActive(true);
    log.clear();
    e.Step(kDt);
    EXPECT_EQ(log[0], "h:Start");

    // Deactivating a parent disables the child's components; disabling a component stops its
    // Update only.
    Object* kid = Object::Create("kid", hidden);
    auto* k = kid->AddComponent<Recorder>(&log, "k");
    e.Step(kDt);
    log.clear();
    hidden->SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"h:OnDisable", "k:OnDisable"}));
    EXPECT_TRUE(kid->activeSelf());
    EXPECT_FALSE(kid->activeInHierarchy());
    hidden->SetActive(true);
    k->setEnabled(false);
    log.clear();
    e.Step(kDt);
    for (const auto& s : log) EXPECT_EQ(s.rfind("k:", 0), std::string::npos) << s;
}

// A pool hands a component out again as a new thing while it still waits for its first Start
// (among others waiting, beside ones on a switched-off object): its old handles die, the new one
// lives, and every waiting component starts exactly once, the renewed one included. A component
// renewed after it started, or while it starts, does not start again.
TEST_F(Scene, ARenewedComponentWaitingToStartStartsOnceUnderItsNewHandle) {
    Object* o = Object::Create("o");
    Object* off = Object::Create("off");
    off->SetActive(false);
    std::vector<Recorder*> waiting;
    for (int i = 0; i < 4; ++i) waiting.push_back(o->AddComponent<Recorder>(&log, "w" + std::to_string(i)));
    for (int i = 0; i < 2; ++i) waiting.push_back(off->AddComponent<Recorder>(&log, "h" + std::to_string(i)));
    for (Recorder* renewed : {waiting[2], waiting[5]}) {
        const Ref<Component> before = renewed->ref();
        renewed->renewHandles();
        EXPECT_EQ(before.get(), nullptr) << renewed->tag;
        EXPECT_EQ(renewed->ref().get(), renewed) << renewed->tag;
    }
    log.clear();
    e.Step(kDt);
    off->SetActive(true);
    e.Step(kDt);
    e.Step(kDt);
    for (const Recorder* w : waiting)
        EXPECT_EQ(std::count(log.begin(), log.end(), w->tag + ":Start"), 1) << w->tag;
    waiting[0]->renewHandles();
    log.clear();
    e.Step(kDt);
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string("w0:Start")), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string("w0:Update")), 1);

    // Renewed from inside its own Start, while the start pass is under way: it started once, and
    // runs on under the new handle.
    struct RenewsInStart : Component {
        int starts = 0, updates = 0;
        void Start() override {
            ++starts;
            renewHandles();
        }
        void Update() override { ++updates; }
    };
    auto* self = o->AddComponent<RenewsInStart>();
    const Ref<Component> first = self->ref();
    e.Step(kDt);
    e.Step(kDt);
    EXPECT_EQ(self->starts, 1);
    EXPECT_EQ(self->updates, 2);
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_EQ(self->ref().get(), self);
}

TEST_F(Scene, FrameOrder) {
    struct Ordered : Component {
        std::vector<std::string>* log = nullptr;
        bool startedRoutines = false;
        void Update() override {
            log->push_back("Update");
            if (startedRoutines) return;
            startedRoutines = true;
            StartRoutine(EndOfFrameRoutine());
            Object::Destroy(object());
        }
        void LateUpdate() override { log->push_back("LateUpdate"); }
        void OnDestroy() override { log->push_back("OnDestroy"); }
        Routine EndOfFrameRoutine() {
            co_await EndOfFrame();
            log->push_back("EndOfFrame");
        }
    };
    const int hook = e.AddToStage(eng::Stage::SceneLoads, [&] { log.push_back("hook"); });
    Object::Create("o")->AddComponent<Ordered>()->log = &log;
    e.Step(kDt);
    e.RemoveFromStage(hook);
    EXPECT_EQ(log, (std::vector<std::string>{"hook", "Update", "LateUpdate", "EndOfFrame", "OnDestroy"}));
}

namespace {
struct Waiter : Component {
    std::vector<int64_t> resumedAt;
    Routine Seconds(float s) {
        co_await WaitSeconds(s);
        resumedAt.push_back(Engine::instance().frameCount());
    }
    Routine Real(float s) {
        co_await WaitRealtime(s);
        resumedAt.push_back(Engine::instance().frameCount());
    }
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame();
            resumedAt.push_back(Engine::instance().frameCount());
        }
    }
    Routine Inner() {
        co_await NextFrame();
        co_await NextFrame();
        resumedAt.push_back(100 + Engine::instance().frameCount());
    }
    Routine Outer() {
        co_await Inner();
        resumedAt.push_back(200 + Engine::instance().frameCount());
    }
};
}  // namespace

TEST_F(Scene, RoutinesWaitByScaledSecondsAndFrames) {
    auto* w = Object::Create("w")->AddComponent<Waiter>();
    w->StartRoutine(w->Seconds(0.5f));
    e.RunFrames(20, kDt);
    EXPECT_EQ(w->resumedAt, (std::vector<int64_t>{15}));

    // At half speed the same wait takes twice the frames; real time ignores the scale.
    w->resumedAt.clear();
    e.setTimeScale(0.5f);
    int64_t base = e.frameCount();
    w->StartRoutine(w->Seconds(0.5f));
    w->StartRoutine(w->Real(0.5f));
    e.RunFrames(40, kDt);
    EXPECT_EQ(w->resumedAt, (std::vector<int64_t>{base + 15, base + 30}));

    // Scale 0 holds a scaled wait indefinitely.
    w->resumedAt.clear();
    e.setTimeScale(0.f);
    w->StartRoutine(w->Seconds(0.1f));
    e.RunFrames(50, kDt);
    EXPECT_TRUE(w->resumedAt.empty());
    e.setTimeScale(1.f);
    e.RunFrames(3, kDt);
    EXPECT_EQ(w->resumedAt.size(), 1u);

    // NextFrame never resumes in the frame it began; a nested routine hands back control in the
    // step it ends.
    w->resumedAt.clear();
    base = e.frameCount();
    w->StartRoutine(w->Frames(3));
    w->StartRoutine(w->Outer());
    e.RunFrames(4, kDt);
    EXPECT_EQ(w->resumedAt, (std::vector<int64_t>{base + 1, base + 2, 100 + base + 2, 200 + base + 2, base + 3}));

    // WaitUntil checks from the next frame on.
    bool flag = true;
    int hits = 0;
    auto until = [](bool* f, int* h) -> Routine {
        co_await WaitUntil([f] { return *f; });
        ++*h;
    };
    w->StartRoutine(until(&flag, &hits));
    EXPECT_EQ(hits, 0);
    e.Step(kDt);
    EXPECT_EQ(hits, 1);
}

TEST_F(Scene, RoutinesAndInvokesStopWithTheirOwner) {
    int ticks = 0;
    auto ticker = [](int* t) -> Routine {
        for (;;) {
            co_await NextFrame();
            ++*t;
        }
    };
    Object* o = Object::Create("o");
    auto* c = o->AddComponent<Waiter>();
    RoutineId id = c->StartRoutine(ticker(&ticks));
    e.RunFrames(3, kDt);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(IsRoutineRunning(id));

    // Deactivation stops it for good; reactivation does not bring it back.
    o->SetActive(false);
    EXPECT_FALSE(IsRoutineRunning(id));
    o->SetActive(true);
    e.RunFrames(3, kDt);
    EXPECT_EQ(ticks, 3);
    // Starting on an inactive object is refused.
    o->SetActive(false);
    EXPECT_EQ(c->StartRoutine(ticker(&ticks)), 0u);
    o->SetActive(true);

    // Destroy: the routine and pending invokes go with the component.
    ticks = 0;
    int invoked = 0;
    id = c->StartRoutine(ticker(&ticks));
    c->Invoke([&] { ++invoked; }, 0.2f);
    c->Invoke([&] { invoked += 100; }, 1.0f);
    e.RunFrames(6, kDt);
    EXPECT_EQ(invoked, 1);
    EXPECT_TRUE(c->IsInvoking());
    Object::Destroy(o);
    e.Step(kDt);
    int frozen = ticks;
    e.RunFrames(40, kDt);
    EXPECT_EQ(ticks, frozen);
    EXPECT_EQ(invoked, 1);
    EXPECT_FALSE(IsRoutineRunning(id));

    // A routine that destroys its own object immediately ends cleanly.
    Object* self = Object::Create("self");
    auto* sc = self->AddComponent<Waiter>();
    bool after = false;
    auto suicide = [](Object* s, bool* a) -> Routine {
        co_await NextFrame();
        Object::DestroyImmediate(s);
        co_await NextFrame();
        *a = true;
    };
    sc->StartRoutine(suicide(self, &after));
    e.RunFrames(3, kDt);
    EXPECT_FALSE(after);
}

TEST_F(Scene, ComponentsByTypeAndHierarchySearch) {
    Object* root = Object::Create("root");
    Object* a = Object::Create("a", root);
    Object* b = Object::Create("b", a);
    Object* c = Object::Create("c", root);
    auto* skinned = b->AddComponent<SkinnedMeshRenderer>();
    auto* mesh = c->AddComponent<MeshRenderer>();
    EXPECT_EQ(root->Find("a/b"), b);
    EXPECT_EQ(root->Find("b"), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Renderer>(), skinned);
    EXPECT_EQ(root->GetComponentsInChildren<Renderer>(), (std::vector<Renderer*>{skinned, mesh}));
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Renderer>(), mesh);
    EXPECT_EQ(root->GetComponentsInChildren<Renderer>(true).size(), 2u);
    EXPECT_EQ(b->GetComponentInParent<Renderer>(), skinned);
    EXPECT_EQ(FindObjectOfType<SkinnedMeshRenderer>(), nullptr);  // inactive
    EXPECT_EQ(FindObjectOfType<SkinnedMeshRenderer>(true), skinned);

    c->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), c);
    EXPECT_EQ(a->transform().GetSiblingIndex(), 1);

    // A destroyed component disappears from lookups at the end of the frame.
    Object::Destroy(mesh);
    e.Step(kDt);
    EXPECT_EQ(c->GetComponent<Renderer>(), nullptr);
}

// The children left behind keep their order, whichever child leaves (first, middle, last) and
// however (moved to another parent, to the top, destroyed, or put at another place).
TEST_F(Scene, ChildrenKeepTheirOrderWhenOneLeaves) {
    Object* root = Object::Create("root");
    Object* other = Object::Create("other");
    std::vector<Object*> kids;
    for (int i = 0; i < 7; ++i) kids.push_back(Object::Create("k" + std::to_string(i), root));
    std::vector<Object*> expect = kids;
    auto leave = [&](Object* o) { expect.erase(std::find(expect.begin(), expect.end(), o)); };
    leave(kids[0]);
    kids[0]->SetParent(other);
    leave(kids[6]);
    kids[6]->SetParent(nullptr);
    leave(kids[3]);
    Object::DestroyImmediate(kids[3]);
    kids[5]->SetSiblingIndex(0);
    leave(kids[5]);
    expect.insert(expect.begin(), kids[5]);
    kids[2]->SetSiblingIndex(99);
    leave(kids[2]);
    expect.push_back(kids[2]);
    kids[0]->SetParent(root);
    expect.push_back(kids[0]);
    EXPECT_EQ(root->children(), expect);
    EXPECT_TRUE(other->children().empty());
    for (std::size_t i = 0; i < expect.size(); ++i) EXPECT_EQ(expect[i]->transform().GetSiblingIndex(), int(i));
}

TEST_F(Scene, LayersShadersMaterialsParticlesShake) {
    LayerMask::ResetNames();
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("GUI"), -1);
    LayerMask::SetLayerName(8, "GUI");
    EXPECT_EQ(LayerMask::NameToLayer("GUI"), 8);
    EXPECT_EQ(LayerMask::GetMask({"Default", "GUI", "nope"}), 1 | 256);
    LayerMask::ResetNames();

    Shader::ClearRegistry();
    EXPECT_EQ(Shader::Find("Toon"), nullptr);
    const Shader* toon = Shader::Register("Toon");
    EXPECT_EQ(Shader::Find("Toon"), toon);
    Material m(toon, "skin");
    m.SetColor("_OutlineColor", Color::red());
    EXPECT_TRUE(m.HasProperty("_OutlineColor"));
    EXPECT_FALSE(m.HasProperty("_Color"));
    EXPECT_EQ(m.GetColor("_OutlineColor"), Color::red());
    Shader::ClearRegistry();

    Object* fx = Object::Create("fx");
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->loop = false;
    ps->duration = 0.5f;
    Object* sub = Object::Create("sub", fx);
    auto* ps2 = sub->AddComponent<ParticleSystem>();
    ps2->Stop();
    EXPECT_TRUE(ps->isPlaying());
    ps->Play();
    EXPECT_TRUE(ps2->isPlaying());
    e.RunFrames(16, kDt);
    EXPECT_FALSE(ps->isPlaying());  // a one-shot ends by itself
    EXPECT_TRUE(ps2->isPlaying());  // looping
    ps->Stop();
    EXPECT_FALSE(ps2->isPlaying());

    Object* btn = Object::Create("btn");
    btn->transform().setLocalEulerAngles({0, 0, 10});
    auto* shake = RotationShake::Shake(btn, {0, 0, 15}, 3, 0.5f);
    bool moved = false;
    for (int i = 0; i < 14; ++i) {
        e.Step(kDt);
        moved = moved || std::fabs(btn->transform().localEulerAngles().z - 10.f) > 1.f;
        EXPECT_TRUE(shake->isShaking());
    }
    EXPECT_TRUE(moved);
    e.RunFrames(2, kDt);
    EXPECT_FALSE(shake->isShaking());
    EXPECT_NEAR(btn->transform().localEulerAngles().z, 10.f, 1e-3f);
}

namespace {
// The answer the flag stands for: every object up the chain switched on.
bool WalkedActive(const Object* o) {
    for (; o; o = o->parent())
        if (!o->activeSelf()) return false;
    return true;
}

// Every component's answer follows its object's, by the walk (a component keeps its own copy).
void ExpectComponentsFollow(const Object* o, const std::string& where) {
    for (const auto& c : o->components())
        EXPECT_EQ(c->isActiveAndEnabled(), c->enabled() && WalkedActive(o)) << where << " " << o->name();
}

struct Probe : Component {};

// Switches another object when it is switched itself: the flag stays true to the walk across the
// nested changes a callback makes.
struct Switcher : Component {
    Ref<Object> other, newParent;
    void OnDisable() override {
        Object* o = other.get();
        if (!o || o->pendingDestroy()) return;  // the world is being cleared
        o->SetActive(!o->activeSelf());
        if (Object* p = newParent.get(); p && !p->pendingDestroy()) o->SetParent(p);
    }
};

// Has only a LateUpdate: its Update is the base's.
struct LateOnly : Component {
    int late = 0;
    void LateUpdate() override { ++late; }
};
}  // namespace

TEST_F(Scene, ActiveInHierarchyFollowsEverySwitchAndMove) {
    // Ops: {object, parent (-1 root, -2 none: a switch), on}.
    struct Op {
        int object, parent;
        bool on;
    };
    const std::vector<std::vector<Op>> orders = {
        {{1, -2, false}, {2, 1, true}, {1, -2, true}},                     // off, child moved under, on
        {{2, 1, true}, {1, -2, false}, {2, -1, true}, {1, -2, true}},      // child moved out of an off parent
        {{3, 2, true}, {2, 1, true}, {1, -2, false}, {3, 0, true}},        // grandchild moved from an off chain
        {{0, -2, false}, {1, 0, true}, {0, -2, true}, {2, 1, true}, {1, -1, true}, {0, -2, false}},
        {{2, -2, false}, {2, 1, true}, {2, -2, true}, {1, -2, false}, {3, 2, true}, {1, -2, true}},
    };
    for (std::size_t k = 0; k < orders.size(); ++k) {
        e.Reset();
        std::vector<Object*> objs;
        for (int i = 0; i < 4; ++i) {
            objs.push_back(Object::Create("o" + std::to_string(i)));
            objs.back()->AddComponent<Probe>();
        }
        for (std::size_t step = 0; step < orders[k].size(); ++step) {
            const Op& op = orders[k][step];
            if (op.parent == -2)
                objs[size_t(op.object)]->SetActive(op.on);
            else
                objs[size_t(op.object)]->SetParent(op.parent < 0 ? nullptr : objs[size_t(op.parent)]);
            // One made now takes its object's state as it stands.
            objs[size_t(op.object)]->AddComponent<Probe>();
            const std::string where = "order " + std::to_string(k) + " step " + std::to_string(step);
            for (Object* o : objs) {
                EXPECT_EQ(o->activeInHierarchy(), WalkedActive(o)) << where << " " << o->name();
                ExpectComponentsFollow(o, where);
            }
        }
    }

    // Random switches and moves, among them callbacks that switch and move others while a change is
    // being reported.
    e.Reset();
    std::mt19937 rng(46);
    std::vector<Object*> objs;
    for (int i = 0; i < 24; ++i) {
        objs.push_back(Object::Create("r" + std::to_string(i)));
        objs.back()->AddComponent<Probe>();
    }
    for (int i = 0; i < 24; i += 3) {
        Switcher* s = objs[size_t(i)]->AddComponent<Switcher>();
        s->other = Ref<Object>(objs[size_t((i + 7) % 24)]);
        if (i % 2) s->newParent = Ref<Object>(objs[size_t((i + 11) % 24)]);
    }
    for (int step = 0; step < 2000; ++step) {
        Object* o = objs[rng() % objs.size()];
        if (rng() % 2)
            o->SetActive(rng() % 2);
        else
            o->SetParent(rng() % 4 ? objs[rng() % objs.size()] : nullptr);  // a cycle is refused
        if (step % 7 == 0) o->components().front()->setEnabled(rng() % 2);
        for (Object* x : objs) {
            ASSERT_EQ(x->activeInHierarchy(), WalkedActive(x)) << "step " << step << " " << x->name();
            ExpectComponentsFollow(x, "step " + std::to_string(step));
        }
    }
}

namespace {
// Counts its starts and logs its updates; some switch, enable or move others from their Update,
// while the pass is under way.
struct StartCounter : Component {
    int starts = 0;
    int id = 0;
    std::vector<std::string>* log = nullptr;
    std::function<void()> meddle;
    void Start() override { ++starts; }
    void Update() override {
        log->push_back("U" + std::to_string(id));
        if (meddle) meddle();
    }
    void LateUpdate() override { log->push_back("L" + std::to_string(id)); }
};
}  // namespace

// A component starts in the first frame that finds it active and enabled, however it got there
// (its object or a parent switched on, moved under an active parent, the component enabled, made)
// and after however many frames in which nothing changed; never twice, never while it waits. The
// updates of each frame, with changes made before it and during its passes, are those of a walk
// of every component asking each whether it runs.
TEST_F(Scene, ComponentsStartInTheFirstFrameThatFindsThemActiveAndEnabled) {
    int meddled = 0;
    auto play = [this, &meddled](bool plainWalk, std::vector<std::string>& log) {
        e.Reset();
        e.world().setPlainWalk(plainWalk);
        std::mt19937 rng(63);
        std::vector<Ref<Object>> objs;
        std::vector<Ref<StartCounter>> comps;
        std::vector<bool> due;  // by index into comps: active and enabled before some frame
        auto anyObject = [&]() -> Object* {
            Object* o = objs[rng() % objs.size()].get();
            return o && !o->pendingDestroy() ? o : nullptr;
        };
        auto change = [&](unsigned kind) {
            switch (kind) {
                case 0:
                    if (Object* o = anyObject()) o->SetActive(rng() % 2);
                    break;
                case 1:
                    if (Object* o = anyObject()) o->SetParent(rng() % 3 ? anyObject() : nullptr);
                    break;
                default:
                    if (StartCounter* c = comps[rng() % comps.size()].get()) c->setEnabled(rng() % 2);
                    break;
            }
        };
        auto make = [&] {
            Object* parent = objs.empty() || rng() % 3 == 0 ? nullptr : anyObject();
            Object* o = Object::Create("s" + std::to_string(objs.size()), parent);
            if (rng() % 2) o->SetActive(false);
            objs.emplace_back(o);
            StartCounter* c = o->AddComponent<StartCounter>();
            c->id = int(comps.size());
            c->log = &log;
            if (rng() % 4 == 0)
                c->meddle = [&] {
                    if (rng() % 3) return;
                    ++meddled;
                    change(rng() % 3);
                };
            if (rng() % 2) c->setEnabled(false);
            comps.emplace_back(c);
            due.push_back(false);
        };
        for (int i = 0; i < 8; ++i) make();
        for (int step = 0; step < 3000; ++step) {
            // Often several frames in a row without a change.
            if (rng() % 3 == 0) {
                switch (rng() % 7) {
                    case 0: make(); break;
                    case 5:
                        if (Object* o = anyObject(); o && rng() % 4 == 0) Object::Destroy(o);
                        break;
                    case 6:
                        if (StartCounter* c = comps[rng() % comps.size()].get(); c && rng() % 2) Object::Destroy(c);
                        break;
                    default: change(rng() % 3); break;
                }
            }
            for (std::size_t i = 0; i < comps.size(); ++i)
                if (const StartCounter* c = comps[i].get(); c && c->isActiveAndEnabled()) due[i] = true;
            log.push_back("frame " + std::to_string(step));
            e.Step(kDt);
            for (std::size_t i = 0; i < comps.size(); ++i) {
                const StartCounter* c = comps[i].get();
                if (!c) continue;  // destroyed
                ASSERT_EQ(c->starts, due[i] ? 1 : 0) << "step " << step << " component " << i;
                ASSERT_EQ(c->started(), due[i]) << "step " << step << " component " << i;
            }
            // A destroyed object takes its subtree along.
            std::erase_if(objs, [](const Ref<Object>& r) { return !r.get(); });
            if (objs.empty()) make();
        }
    };
    std::vector<std::string> walked, listed;
    play(true, walked);
    const int walkMeddled = meddled;
    play(false, listed);
    EXPECT_EQ(meddled, 2 * walkMeddled);
    ASSERT_EQ(listed.size(), walked.size());
    for (std::size_t i = 0; i < walked.size(); ++i) ASSERT_EQ(listed[i], walked[i]) << "entry " << i;
    EXPECT_GT(walked.size(), 10000u);  // the passes ran plenty of updates
    EXPECT_GT(walkMeddled, 300);       // and plenty of changes within them
}

TEST_F(Scene, UpdatesRunForExactlyTheActiveComponents) {
    Object* parent = Object::Create("parent");
    Object* child = Object::Create("child", parent);
    auto* rec = child->AddComponent<Recorder>(&log, "c");
    auto* late = child->AddComponent<LateOnly>();
    child->AddComponent<Component>();  // neither: must not disturb the others
    e.Step(kDt);
    e.Step(kDt);
    EXPECT_EQ(late->late, 2);
    parent->SetActive(false);
    e.Step(kDt);
    EXPECT_EQ(late->late, 2);
    parent->SetActive(true);
    child->SetParent(nullptr);
    e.Step(kDt);
    EXPECT_EQ(late->late, 3);
    rec->setEnabled(false);
    e.Step(kDt);
    rec->setEnabled(true);
    e.Step(kDt);
    int updates = 0;
    for (const std::string& l : log) updates += l == "c:Update";
    EXPECT_EQ(updates, 4);  // frames 1, 2, 4 and 6
    EXPECT_EQ(late->late, 5);
}

// A component switched off, itself or through its object's parent, leaves the update and late
// passes at their next run, and comes back when switched on in its making place among the others.
TEST_F(Scene, ASwitchedOffComponentLeavesThePassesAndComesBackInItsPlace) {
    std::vector<std::string> log;
    Object* holder = Object::Create("holder");
    std::vector<StartCounter*> comps;
    for (int i = 0; i < 5; ++i) {
        auto* c = Object::Create("c" + std::to_string(i), i == 3 ? holder : nullptr)->AddComponent<StartCounter>();
        c->id = i;
        c->log = &log;
        comps.push_back(c);
    }
    auto frame = [&] {
        log.clear();
        e.Step(kDt);
        return log;
    };
    const std::vector<std::string> all = {"U0", "U1", "U2", "U3", "U4", "L0", "L1", "L2", "L3", "L4"};
    frame();  // the starts
    EXPECT_EQ(frame(), all);
    const std::size_t walked = e.world().UpdatePassCount();
    comps[1]->setEnabled(false);
    holder->SetActive(false);
    comps[4]->setEnabled(false);
    comps[4]->setEnabled(true);  // back before the frame: never missed
    EXPECT_EQ(frame(), (std::vector<std::string>{"U0", "U2", "U4", "L0", "L2", "L4"}));
    EXPECT_EQ(e.world().UpdatePassCount(), walked - 2);
    EXPECT_EQ(frame(), (std::vector<std::string>{"U0", "U2", "U4", "L0", "L2", "L4"}));
    holder->SetActive(true);
    comps[1]->setEnabled(true);
    EXPECT_EQ(e.world().UpdatePassCount(), walked);
    EXPECT_EQ(frame(), all);
    for (const StartCounter* c : comps) EXPECT_EQ(c->starts, 1);
}

namespace {
// World values computed afresh up the chain, as the transform defines them.
Vector3 FreshPoint(const Transform& t, Vector3 p) {
    p = t.localRotation() * Vector3::Scale(t.localScale(), p) + t.localPosition();
    return t.parent() ? FreshPoint(*t.parent(), p) : p;
}
Vector3 FreshPosition(const Transform& t) { return t.parent() ? FreshPoint(*t.parent(), t.localPosition()) : t.localPosition(); }
Quaternion FreshRotation(const Transform& t) {
    return t.parent() ? (FreshRotation(*t.parent()) * t.localRotation()).normalized() : t.localRotation();
}
Vector3 FreshScale(const Transform& t) {
    return t.parent() ? Vector3::Scale(FreshScale(*t.parent()), t.localScale()) : t.localScale();
}
// Bit for bit: a battle's trace depends on every float of a position.
void ExpectSameBits(const Vector3& got, const Vector3& want, const std::string& what) {
    EXPECT_TRUE(got.x == want.x && got.y == want.y && got.z == want.z) << what << ": " << ToString(got) << " vs " << ToString(want);
}
}  // namespace

// Checked two ways: every value of every transform after each move (all kept all the time), and
// single values of a few transforms (some kept, some not, a parent keeping its position while a
// child keeps only its rotation), so a forgetting that stops too early shows. A world position set
// reads back as it was set until it or one above it moves (the model below pins it); every other
// value is the chain's, bit for bit.
TEST_F(Scene, KeptWorldTransformsMatchFreshOnesAfterEveryMove) {
    for (const bool checkAll : {true, false}) {
        e.Reset();
        std::mt19937 rng(checkAll ? 7 : 8);
        auto unit = [&rng] { return float(int(rng() % 2001) - 1000) / 100.f; };
        std::vector<Object*> objs;
        for (int i = 0; i < 16; ++i) objs.push_back(Object::Create("t" + std::to_string(i), i ? objs[rng() % objs.size()] : nullptr));
        std::map<const Transform*, Vector3> pinned;
        auto unpinBelow = [&](const Transform& t) {
            for (auto it = pinned.begin(); it != pinned.end();)
                it = it->first != &t && it->first->IsChildOf(&t) ? pinned.erase(it) : std::next(it);
        };
        auto check = [&](const Transform& x, unsigned which, const std::string& what) {
            if (which & 1) {
                const auto pin = pinned.find(&x);
                ExpectSameBits(x.position(), pin != pinned.end() ? pin->second : FreshPosition(x), what + " position");
            }
            if (which & 2) ExpectSameBits(x.lossyScale(), FreshScale(x), what + " scale");
            if (which & 4) {
                const Quaternion r = x.rotation(), f = FreshRotation(x);
                EXPECT_TRUE(r.x == f.x && r.y == f.y && r.z == f.z && r.w == f.w) << what << " rotation";
            }
        };
        for (int step = 0; step < 3000; ++step) {
            Transform& t = objs[rng() % objs.size()]->transform();
            const Quaternion turnBefore = t.localRotation();
            const Transform* parentBefore = t.parent();
            const Vector3 before = t.position();
            const unsigned op = rng() % 10;
            switch (op) {
                case 0:
                    t.setLocalPosition({unit(), unit(), unit()});
                    pinned.erase(&t);
                    break;
                case 1: t.setLocalEulerAngles({unit() * 18, unit() * 18, unit() * 18}); break;
                case 2: t.setLocalScale({1 + std::abs(unit()) / 10, 1, 0.5f + std::abs(unit()) / 20}); break;
                case 3: {
                    const Vector3 p{unit(), unit(), unit()};
                    t.setPosition(p);
                    pinned[&t] = p;
                    break;
                }
                case 4: t.setRotation(Quaternion::Euler({unit() * 9, unit() * 9, 0})); break;
                case 5: t.Rotate({0, unit(), 0}, rng() % 2 ? Space::Self : Space::World); break;
                case 6: {
                    const Vector3 d{unit(), 0, unit()};
                    const bool self = rng() % 2;
                    const Vector3 to = before + (self ? t.TransformDirection(d) : d);
                    t.Translate(d, self ? Space::Self : Space::World);
                    pinned[&t] = to;
                    break;
                }
                case 7: t.LookAt({unit(), unit(), unit()}); break;
                case 8: t.setLocalRotation(t.localRotation() * Quaternion::Euler({0, rng() % 2 ? 0.f : unit(), 0})); break;
                default: {
                    const bool stays = rng() % 2;
                    t.object()->SetParent(rng() % 4 ? objs[rng() % objs.size()] : nullptr, stays);
                    if (t.parent() != parentBefore) {
                        if (stays) pinned[&t] = before;
                        else pinned.erase(&t);
                    }
                    break;
                }
            }
            // A turn to the turn it had moves nothing; a turn or a scale keeps the transform's own
            // position.
            const Quaternion turnAfter = t.localRotation();
            const bool shifted = op == 0 || op == 2 || op == 3 || op == 6;
            if (shifted || t.parent() != parentBefore || std::memcmp(&turnBefore, &turnAfter, sizeof(Quaternion)) != 0)
                unpinBelow(t);
            // Ask some first (kept), then check: a kept value must follow every later move.
            for (int k = 0; k < 4; ++k) {
                const Transform& a = objs[rng() % objs.size()]->transform();
                switch (checkAll ? 3 : rng() % 4) {
                    case 0: (void)a.position(); break;
                    case 1: (void)a.rotation(); break;
                    case 2: (void)a.lossyScale(); break;
                    default:
                        (void)a.position();
                        (void)a.rotation();
                        break;
                }
            }
            const std::string at = "step " + std::to_string(step) + " ";
            if (checkAll) {
                for (Object* o : objs) check(o->transform(), 7, at + o->name());
            } else {
                for (int k = 0; k < 3; ++k) {
                    const Object* o = objs[rng() % objs.size()];
                    check(o->transform(), 1u << (rng() % 3), at + o->name());
                }
            }
            if (HasFailure()) return;
        }
    }
}
