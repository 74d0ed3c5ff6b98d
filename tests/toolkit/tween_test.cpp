// The from-to tweens the draw cards fly on: each start is its own, so a scale delayed past
// another's end takes over from it, tweens of the scale, position and rotation run at once, a
// tween touches nothing before its delay, and its start and end callbacks come once each.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "toolkit/ValueAnim.h"

namespace {

using eng::Vector3;
using tk::Tween;

constexpr float kDt = 1.f / 30.f;

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Engine::instance().Reset(); }
    void TearDown() override { eng::Engine::instance().Reset(); }
    static void Run(float seconds) { eng::Engine::instance().RunFrames(int(std::ceil(seconds / kDt)), kDt); }
};

TEST_F(TweenTest, TweensOfOneObjectRunTogetherAndADelayedScaleTakesOverAfterTheFirst) {
    eng::Object* card = eng::Object::Create("Card");
    card->transform().setLocalScale(Vector3::zero());
    int started = 0, ended = 0;
    Tween::Play(card, {Tween::Target::Scale, {0.f, 0.f, 1.f}, {1.2f, 1.2f, 1.f}, 0.15f, 0.2f});
    Tween::Play(card, {Tween::Target::Scale, {1.2f, 1.2f, 1.f}, {1.f, 1.f, 1.f}, 0.35f, 0.35f});
    Tween::Play(card, {Tween::Target::Rotation, {0.f, 180.f, 0.f}, {0.f, 180.f, 360.f}, 0.45f, 0.f});
    Tween::Play(card, {Tween::Target::Position, {20.f, -260.f, -1000.f}, {120.f, -150.f, -1000.f}, 0.7f, 0.f,
                       tk::ValueCurve::EaseInOutExpo, [&started] { ++started; }, [&ended] { ++ended; }});
    Run(0.1f);
    // Nothing grows before its delay; the move has begun, slowly at first.
    EXPECT_EQ(card->transform().localScale(), Vector3::zero());
    EXPECT_EQ(started, 1);
    const float x = card->transform().localPosition().x;
    EXPECT_GT(x, 20.f);
    EXPECT_LT(x, 25.f);
    Run(0.2f);
    EXPECT_GT(card->transform().localScale().x, 0.5f);  // on the way to 1.2
    EXPECT_LT(card->transform().localScale().x, 1.2f);
    Run(0.1f);
    // The second scale has taken over: down from 1.2 towards 1.
    const float s = card->transform().localScale().x;
    EXPECT_LT(s, 1.2f);
    EXPECT_GT(s, 1.f);
    Run(0.5f);
    EXPECT_EQ(card->transform().localScale(), (Vector3{1.f, 1.f, 1.f}));
    EXPECT_EQ(card->transform().localPosition(), (Vector3{120.f, -150.f, -1000.f}));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ended, 1);
    // The spin ends where it began: a whole turn about the z axis, facing away.
    const Vector3 facing = card->transform().localRotation() * Vector3{0.f, 0.f, 1.f};
    EXPECT_NEAR(facing.z, -1.f, 1e-4f);
}

TEST_F(TweenTest, ExponentialInOutStartsAndEndsFlatAndCrossesTheMiddleAtHalfTime) {
    EXPECT_EQ(tk::EvaluateCurve(tk::ValueCurve::EaseInOutExpo, 0.f), 0.f);
    EXPECT_EQ(tk::EvaluateCurve(tk::ValueCurve::EaseInOutExpo, 1.f), 1.f);
    EXPECT_NEAR(tk::EvaluateCurve(tk::ValueCurve::EaseInOutExpo, 0.5f), 0.5f, 1e-6f);
    EXPECT_LT(tk::EvaluateCurve(tk::ValueCurve::EaseInOutExpo, 0.1f), 0.01f);
    EXPECT_GT(tk::EvaluateCurve(tk::ValueCurve::EaseInOutExpo, 0.9f), 0.99f);
}

}  // namespace
