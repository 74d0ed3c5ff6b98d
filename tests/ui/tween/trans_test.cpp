#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "ui/TransAni.h"
#include "ui/TransManager.h"
#include "ui/TransType.h"

using eng::Engine;
using eng::Object;
using eng::Vector3;

namespace {

constexpr float kDt = 1.f / 30.f;

struct Tween : ::testing::Test {
    Engine& e = Engine::instance();
    Object* obj = nullptr;
    std::vector<std::string> calls;
    void SetUp() override {
        e.Reset();
        obj = Object::Create("target");
    }
    void TearDown() override { e.Reset(); }
    TransDel note(std::string what) {
        return [this, what](Trans*) { calls.push_back(what); };
    }
    float x() const { return obj->transform().localPosition().x; }
};

}  // namespace

// Delay 0.5 s, duration 1 s, stepped at 1/30 s: still during the delay, the start callback in
// the frame the delay runs out, then the exact end value and the end callback in the frame in
// which 1.5 s is reached.
TEST_F(Tween, DelayThenDurationHitsTheEndExactlyOnTime) {
    obj->transform().setLocalPosition({2, 3, 4});
    int starts = 0, ends = 0, steps = 0;
    int64_t startFrame = 0, endFrame = 0;
    TransAni::position(obj)->set(
        Vector3{12, 3, -6}, 1.f, 0.5f, TransType::linear, [&](Trans*) { ++starts, startFrame = e.frameCount(); },
        [&](Trans*) { ++steps; }, [&](Trans*) { ++ends, endFrame = e.frameCount(); });

    float lastX = 2.f;
    for (int frame = 1; frame <= 60; ++frame) {
        e.Step(kDt);
        float px = x();
        if (frame < 15) {
            EXPECT_EQ(px, 2.f) << "moved during the delay, frame " << frame;
            EXPECT_EQ(starts, 0);
        } else if (frame < 45) {
            EXPECT_GE(px, lastX) << frame;
            EXPECT_LT(px, 12.f) << frame;
            EXPECT_EQ(ends, 0) << frame;
        } else if (frame == 45) {
            EXPECT_GE(e.time(), 1.5);
            EXPECT_EQ(obj->transform().localPosition(), (Vector3{12, 3, -6}));
            EXPECT_EQ(px, 12.f);
            EXPECT_EQ(obj->transform().localPosition().z, -6.f);
        }
        if (frame == 44) {
            EXPECT_LT(e.time(), 1.5);
        }
        lastX = px;
    }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(startFrame, 15);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(endFrame, 45);
    EXPECT_EQ(steps, 31);  // frames 15..45: the delay frames call nothing
    EXPECT_EQ(TransManager::instance()->GetTransData(obj), nullptr);
    EXPECT_EQ(x(), 12.f);
}

TEST_F(Tween, EveryEasingCurveMatchesTheReferenceTable) {
    // Worked out from the standard equations with start 0 and end 1 (back: overshoot 1.70158,
    // x1.525 in-out; elastic: period 0.3, shift 0.075; bounce: 7.5625 with breaks at 1/2.75,
    // 2/2.75, 2.5/2.75; the exponential curves pinned to their ends).
    struct Row {
        const char* name;
        EasingFunction f;
        float v[5];  // at 0, 0.25, 0.5, 0.75, 1
    } rows[] = {
        {"linear", TransType::linear, {0.f, 0.25f, 0.5f, 0.75f, 1.f}},
        {"spring", TransType::spring, {0.f, 0.6633367f, 1.051016f, 0.9863451f, 1.f}},
        {"easeInQuad", TransType::easeInQuad, {0.f, 0.0625f, 0.25f, 0.5625f, 1.f}},
        {"easeOutQuad", TransType::easeOutQuad, {0.f, 0.4375f, 0.75f, 0.9375f, 1.f}},
        {"easeInOutQuad", TransType::easeInOutQuad, {0.f, 0.125f, 0.5f, 0.875f, 1.f}},
        {"easeInCubic", TransType::easeInCubic, {0.f, 0.015625f, 0.125f, 0.421875f, 1.f}},
        {"easeOutCubic", TransType::easeOutCubic, {0.f, 0.578125f, 0.875f, 0.984375f, 1.f}},
        {"easeInOutCubic", TransType::easeInOutCubic, {0.f, 0.0625f, 0.5f, 0.9375f, 1.f}},
        {"easeInQuart", TransType::easeInQuart, {0.f, 0.00390625f, 0.0625f, 0.3164062f, 1.f}},
        {"easeOutQuart", TransType::easeOutQuart, {0.f, 0.6835938f, 0.9375f, 0.9960938f, 1.f}},
        {"easeInOutQuart", TransType::easeInOutQuart, {0.f, 0.03125f, 0.5f, 0.96875f, 1.f}},
        {"easeInQuint", TransType::easeInQuint, {0.f, 0.0009765625f, 0.03125f, 0.2373047f, 1.f}},
        {"easeOutQuint", TransType::easeOutQuint, {0.f, 0.7626953f, 0.96875f, 0.9990234f, 1.f}},
        {"easeInOutQuint", TransType::easeInOutQuint, {0.f, 0.015625f, 0.5f, 0.984375f, 1.f}},
        {"easeInSine", TransType::easeInSine, {0.f, 0.07612047f, 0.2928932f, 0.6173166f, 1.f}},
        {"easeOutSine", TransType::easeOutSine, {0.f, 0.3826834f, 0.7071068f, 0.9238795f, 1.f}},
        {"easeInOutSine", TransType::easeInOutSine, {0.f, 0.1464466f, 0.5f, 0.8535534f, 1.f}},
        {"easeInExpo", TransType::easeInExpo, {0.f, 0.005524272f, 0.03125f, 0.1767767f, 1.f}},
        {"easeOutExpo", TransType::easeOutExpo, {0.f, 0.8232233f, 0.96875f, 0.9944757f, 1.f}},
        {"easeInOutExpo", TransType::easeInOutExpo, {0.f, 0.015625f, 0.5f, 0.984375f, 1.f}},
        {"easeInCirc", TransType::easeInCirc, {0.f, 0.03175416f, 0.1339746f, 0.3385622f, 1.f}},
        {"easeOutCirc", TransType::easeOutCirc, {0.f, 0.6614378f, 0.8660254f, 0.9682458f, 1.f}},
        {"easeInOutCirc", TransType::easeInOutCirc, {0.f, 0.0669873f, 0.5f, 0.9330127f, 1.f}},
        {"easeInBounce", TransType::easeInBounce, {0.f, 0.02734375f, 0.234375f, 0.5273438f, 1.f}},
        {"easeOutBounce", TransType::easeOutBounce, {0.f, 0.4726562f, 0.765625f, 0.9726562f, 1.f}},
        {"easeInOutBounce", TransType::easeInOutBounce, {0.f, 0.1171875f, 0.5f, 0.8828125f, 1.f}},
        {"easeInBack", TransType::easeInBack, {0.f, -0.06413656f, -0.0876975f, 0.1825903f, 1.f}},
        {"easeOutBack", TransType::easeOutBack, {0.f, 0.8174097f, 1.087697f, 1.064137f, 1.f}},
        {"easeInOutBack", TransType::easeInOutBack, {0.f, -0.09968184f, 0.5f, 1.099682f, 1.f}},
        {"easeInElastic", TransType::easeInElastic, {0.f, -0.005524272f, -0.015625f, 0.08838835f, 1.f}},
        {"easeOutElastic", TransType::easeOutElastic, {0.f, 0.9116117f, 1.015625f, 1.005524f, 1.f}},
        {"easeInOutElastic", TransType::easeInOutElastic, {0.f, -0.0078125f, 0.5f, 1.007812f, 1.f}},
    };
    const float at[5] = {0.f, 0.25f, 0.5f, 0.75f, 1.f};
    for (const Row& r : rows)
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(r.f(0.f, 1.f, at[i]), r.v[i], 2e-6f) << r.name << " at " << at[i];
            // The same curve over another range is start + share of the change.
            EXPECT_NEAR(r.f(10.f, 30.f, at[i]), 10.f + 20.f * r.v[i], 4e-5f) << r.name << " 10..30 at " << at[i];
        }

    // punch (amplitude 1): 2^(-10 v) sin(v 2π / 0.3), zero at the ends.
    const float punchRef[5] = {0.f, -0.1530931f, -0.02706329f, 0.f, 0.f};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(TransType::punch(7.f, 1.f, at[i]), punchRef[i], 2e-6f) << at[i];
    EXPECT_NEAR(TransType::punch(0.f, 2.f, 0.25f), 2.f * punchRef[1], 4e-6f);

    // clerp takes the shorter arc.
    EXPECT_NEAR(TransType::clerp(350.f, 10.f, 0.5f), 360.f, 1e-4f);
    EXPECT_NEAR(TransType::clerp(10.f, 350.f, 0.25f), 5.f, 1e-4f);
    EXPECT_NEAR(TransType::clerp(0.f, 90.f, 0.5f), 45.f, 1e-4f);
    // start + t + 0.2 t sin(((t / tMax) - 0.3) / 0.7 turns): at t = tMax the angle is one turn.
    EXPECT_NEAR(TransType::MoveTransCheck(1.f, 2.f, 2.f), 3.f, 1e-4f);
    EXPECT_NEAR(TransType::MoveTransCheck(0.f, 1.f, 0.3f), 0.3f, 1e-5f);
}

TEST_F(Tween, ChannelAppliesItsCurve) {
    TransAni::position(obj)->set(Vector3{10, 0, 0}, 1.f, TransType::easeInQuad);
    e.RunFrames(15, kDt);  // half way
    EXPECT_NEAR(x(), 2.5f, 1e-3f);
    obj->transform().setLocalPosition({0, 0, 0});
    // An empty easing keeps the channel's curve.
    TransAni::Scale(obj)->set(Vector3{3, 3, 3}, 1.f, TransType::easeOutQuad);
    TransManager::instance()->GetTransData(obj)->Scale()->set(Vector3{3, 3, 3}, 1.f, EasingFunction(nullptr));
    e.RunFrames(15, kDt);
    EXPECT_NEAR(obj->transform().localScale().x, 1.f + 2.f * 0.75f, 1e-3f);
}

TEST_F(Tween, LoopAndDelayedLoopRepeat) {
    int ends = 0;
    PositionTrans* ch = TransAni::position(obj);
    ch->set(Vector3{10, 0, 0}, 1.f, [&](Trans*) { ++ends; });
    ch->playmode(PlayMode::Loop);
    std::vector<int> restarts;
    for (int frame = 1; frame <= 95; ++frame) {
        e.Step(kDt);
        if (x() == 0.f) restarts.push_back(frame);
    }
    // Back to the start each time the second is up; the overshoot is dropped, so the period
    // stays 30 frames and the record never finishes.
    EXPECT_EQ(restarts, (std::vector<int>{30, 60, 90}));
    EXPECT_EQ(ends, 0);
    EXPECT_NE(TransManager::instance()->GetTransData(obj), nullptr);

    // With a step that does not divide the duration the dropped overshoot shows: 0.3 s steps
    // over 1 s restart every fourth step, not at step 7.
    restarts.clear();
    obj->transform().setLocalPosition({0, 0, 0});
    ch->set(Vector3{10, 0, 0}, 1.f);  // still looping: set keeps the play mode
    for (int step = 1; step <= 8; ++step) {
        e.Step(0.3f);
        if (x() == 0.f) restarts.push_back(step);
    }
    EXPECT_EQ(restarts, (std::vector<int>{4, 8}));

    // Delayed loop: the delay runs again before every round, with its start callback.
    e.Reset();
    obj = Object::Create("target2");
    std::vector<int> startFrames, still;
    PositionTrans* d = TransAni::position(obj);
    d->set(Vector3{10, 0, 0}, 1.f, 0.5f, nullptr, [&](Trans*) { startFrames.push_back(int(e.frameCount())); }, nullptr,
           nullptr);
    d->playmode(PlayMode::DelayWithLoop);
    for (int frame = 1; frame <= 110; ++frame) {
        e.Step(kDt);
        if (x() == 0.f) still.push_back(frame);
    }
    EXPECT_EQ(startFrames, (std::vector<int>{15, 60, 105}));
    // Still through each delay (and on the start frames, which sit at fraction 0).
    for (int f : {1, 14, 15, 45, 46, 59, 60, 90, 104, 105})
        EXPECT_NE(std::find(still.begin(), still.end(), f), still.end()) << f;
    EXPECT_EQ(std::find(still.begin(), still.end(), 30), still.end());
    EXPECT_EQ(std::find(still.begin(), still.end(), 75), still.end());
}

TEST_F(Tween, DestroyedTargetEndsItsTweenQuietly) {
    int ends = 0;
    TransAni::position(obj)->set(Vector3{10, 0, 0}, 1.f, [&](Trans*) { ++ends; });
    TransAni::Scale(obj)->set(Vector3{2, 2, 2}, 1.f);
    e.RunFrames(10, kDt);
    EXPECT_GT(x(), 0.f);
    Object::Destroy(obj);
    e.Step(kDt);  // gone at the end of this frame
    EXPECT_EQ(TransManager::instance()->Count(), 1u);
    e.Step(kDt);  // the record notices and is dropped
    EXPECT_EQ(TransManager::instance()->Count(), 0u);
    e.RunFrames(60, kDt);
    EXPECT_EQ(ends, 0);

    // Destroyed from its own step callback, immediately.
    Object* other = Object::Create("other");
    eng::Ref<Object> h = other;
    PositionTrans* p = TransAni::position(other);
    p->set(Vector3{5, 0, 0}, 1.f, 0.f, nullptr, nullptr, [other](Trans*) { Object::DestroyImmediate(other); },
           [&](Trans*) { ++ends; });
    e.RunFrames(3, kDt);
    EXPECT_FALSE(h);
    EXPECT_EQ(TransManager::instance()->Count(), 0u);
    EXPECT_EQ(ends, 0);

    // Destroy on finish.
    Object* done = Object::Create("done");
    eng::Ref<Object> hd = done;
    TransAni::Scale(done)->set(Vector3{0, 0, 0}, 0.2f);
    TransManager::instance()->GetTransData(done)->DeleteObject = true;
    int frames = 0;
    while (hd && frames < 20) {
        EXPECT_GT(hd->transform().localScale().x, 0.f);
        e.Step(kDt);
        ++frames;
    }
    EXPECT_FALSE(hd);
    EXPECT_EQ(frames, 6);
}

TEST_F(Tween, CallbackOrderAndChaining) {
    // Last step of a once tween: final value, end callback, step callback.
    PositionTrans* p = TransAni::position(obj);
    p->set(Vector3{1, 0, 0}, 0.1f, 0.f, nullptr, note("start"), [this](Trans*) {
        calls.push_back("step x=" + std::to_string(int(std::lround(x() * 100))));
    }, [this](Trans*) { calls.push_back("end x=" + std::to_string(int(std::lround(x() * 100)))); });
    e.RunFrames(3, kDt);
    ASSERT_EQ(calls.size(), 4u);  // no start callback without a delay
    EXPECT_EQ(calls[2], "end x=100");
    EXPECT_EQ(calls[3], "step x=100");

    // An end callback that sets the next leg keeps the record busy: no gap frame.
    calls.clear();
    obj->transform().setLocalPosition({0, 0, 0});
    std::vector<float> xs;
    TransAni::position(obj)->set(Vector3{1, 0, 0}, 0.1f, [this](Trans*) {
        TransAni::position(obj)->set(Vector3{0, 0, 0}, 0.1f, note("back"));
    });
    for (int i = 0; i < 7; ++i) {
        e.Step(kDt);
        xs.push_back(x());
    }
    EXPECT_FLOAT_EQ(xs[2], 1.f);
    EXPECT_LT(xs[3], 1.f);  // moving back on the very next frame
    EXPECT_EQ(xs[5], 0.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"back"}));
}

TEST_F(Tween, RetargetingAndResets) {
    // Two Scale calls in one frame: the second wins and starts from the scale at that moment.
    obj->transform().setLocalScale({1, 1, 1});
    TransAni::Scale(obj)->set(Vector3{5, 5, 5}, 2.f);
    obj->transform().setLocalScale({2, 2, 2});
    TransAni::Scale(obj)->set(Vector3{4, 4, 4}, 1.f);
    e.RunFrames(15, kDt);
    EXPECT_NEAR(obj->transform().localScale().x, 3.f, 1e-3f);
    e.RunFrames(15, kDt);
    EXPECT_EQ(obj->transform().localScale(), (Vector3{4, 4, 4}));

    // A new target mid-way starts from where the tween got to; the old end callback stays when
    // the overload does not replace it.
    PositionTrans* p = TransAni::position(obj);
    p->set(Vector3{10, 0, 0}, 1.f, note("first end"));
    e.RunFrames(15, kDt);
    float reached = x();
    EXPECT_NEAR(reached, 5.f, 1e-3f);
    p->set(Vector3{0, 0, 0}, 0.5f);
    EXPECT_EQ(p->Start, (Vector3{reached, 0, 0}));
    e.RunFrames(15, kDt);
    EXPECT_EQ(x(), 0.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first end"}));

    // A channel reset and given no target snaps to its previous end at the next update.
    obj->transform().setLocalPosition({7, 7, 7});
    TransAni::position(obj);
    e.Step(kDt);
    EXPECT_EQ(obj->transform().localPosition(), (Vector3{0, 0, 0}));

    // World space asked for an object with a local record: the local record is returned.
    Object* parent = Object::Create("parent");
    parent->transform().setLocalPosition({100, 0, 0});
    Object* kid = Object::Create("kid", parent);
    Trans* local = TransManager::instance()->Get(kid, true);
    EXPECT_EQ(TransManager::instance()->Get(kid, false), local);
    local->position()->set(Vector3{1, 0, 0}, 0.f);
    e.Step(kDt);
    EXPECT_EQ(kid->transform().localPosition(), (Vector3{1, 0, 0}));
    // A world-space record reads and writes world values.
    Object* kid2 = Object::Create("kid2", parent);
    Trans* world = TransManager::instance()->Get(kid2, false);
    world->position()->set(Vector3{1, 0, 0}, 0.f);
    EXPECT_EQ(world->position()->Start, (Vector3{100, 0, 0}));
    e.Step(kDt);
    EXPECT_EQ(kid2->transform().position(), (Vector3{1, 0, 0}));
    EXPECT_EQ(kid2->transform().localPosition(), (Vector3{-99, 0, 0}));
}

TEST_F(Tween, SkipPauseAndTimeScale) {
    // Skipping a once channel puts it at the end at once; the end callback comes at the next pass.
    TransAni::Scale(obj)->set(Vector3{3, 3, 3}, 1.f, note("end"));
    e.RunFrames(3, kDt);
    TransManager::instance()->AllSkip();
    EXPECT_EQ(obj->transform().localScale(), (Vector3{3, 3, 3}));
    EXPECT_TRUE(calls.empty());
    e.Step(kDt);
    EXPECT_EQ(calls, (std::vector<std::string>{"end"}));
    EXPECT_EQ(TransManager::instance()->GetTransData(obj), nullptr);

    // Pause holds everything; resume continues from where it stood.
    TransAni::position(obj)->set(Vector3{10, 0, 0}, 1.f);
    e.RunFrames(15, kDt);
    float mid = x();
    TransManager::instance()->AllPause();
    e.RunFrames(30, kDt);
    EXPECT_EQ(x(), mid);
    TransManager::instance()->AllResume();
    e.Step(kDt);
    EXPECT_GT(x(), mid);

    // Time scale 0 freezes tweens too.
    float before = x();
    e.setTimeScale(0.f);
    e.RunFrames(30, kDt);
    EXPECT_EQ(x(), before);
    e.setTimeScale(1.f);
    e.RunFrames(20, kDt);
    EXPECT_EQ(x(), 10.f);

    // Delete drops a record without touching the object.
    TransAni::Rotate(obj)->set(Vector3{0, 0, 90}, 1.f);
    e.RunFrames(5, kDt);
    float z = obj->transform().localEulerAngles().z;
    TransAni::DeleteTrans(obj);
    TransAni::DeleteTrans(obj);  // nothing left: no-op
    e.RunFrames(5, kDt);
    EXPECT_EQ(obj->transform().localEulerAngles().z, z);
    EXPECT_EQ(TransManager::instance()->GetTransData(obj), nullptr);
}

TEST_F(Tween, RotationActiveAndFloatChannels) {
    // Euler components interpolate straight, no wrap-around: 0 → 270 passes 135.
    TransAni::Rotate(obj)->set(Vector3{0, 270, 0}, 1.f);
    e.RunFrames(15, kDt);
    EXPECT_NEAR(obj->transform().localEulerAngles().y, 135.f, 0.05f);
    e.RunFrames(15, kDt);
    EXPECT_NEAR(obj->transform().localEulerAngles().y, 270.f, 1e-3f);

    // The active-flag channel switches when its delay ends.
    Trans* t = TransManager::instance()->Get(obj, true);
    t->Active()->set(false, 0.5f, note("off"));
    e.RunFrames(14, kDt);
    EXPECT_TRUE(obj->activeSelf());
    e.Step(kDt);
    EXPECT_FALSE(obj->activeSelf());
    EXPECT_EQ(calls, (std::vector<std::string>{"off"}));

    // TotlaTimer restarts every vector channel with the new duration, not the flag channel.
    Object* o2 = Object::Create("o2");
    Trans* r = TransManager::instance()->Get(o2, true);
    r->position()->set(Vector3{4, 0, 0}, 10.f);
    r->Scale()->set(Vector3{3, 1, 1}, 10.f);
    r->TotlaTimer(0.5f);
    EXPECT_EQ(r->position()->m_EndTimer, 0.5f);
    EXPECT_EQ(r->Scale()->m_EndTimer, 0.5f);
    EXPECT_FALSE(r->hasActive());
    e.RunFrames(15, kDt);
    EXPECT_EQ(o2->transform().localPosition().x, 4.f);
    EXPECT_EQ(o2->transform().localScale().x, 3.f);

    // A float channel is a plain value stepped by hand.
    Transfloat f(nullptr);
    f.Start = 2.f;
    f.End = 6.f;
    f.Timer(1.f);
    f.type = TransType::easeInQuad;
    f.Update(0.5f);
    EXPECT_FLOAT_EQ(f.ObjData(), 3.f);
    f.Update(0.5f);
    EXPECT_FLOAT_EQ(f.ObjData(), 6.f);
    EXPECT_TRUE(f.TimerEndCheck());
    f.set(1.f, 0.25f, EasingFunction(nullptr));
    EXPECT_EQ(f.type, &TransType::easeInQuad);
    EXPECT_EQ(f.delayTimer(), 0.25f);
}
