#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Shake.h"
#include "toolkit/Sprite.h"
#include "ui/AvoidAreaAni.h"
#include "ui/MoveAngleSin.h"
#include "ui/MovePosition.h"
#include "ui/MoveScale.h"
#include "ui/MoveYSin.h"
#include "ui/ObjMoveRotate.h"
#include "ui/ObjShake.h"

using eng::Engine;
using eng::Object;
using eng::Vector3;

namespace {

constexpr float kDt = 1.f / 30.f;

struct Motion : ::testing::Test {
    Engine& e = Engine::instance();
    Object* obj = nullptr;
    void SetUp() override {
        e.Reset();
        obj = Object::Create("moving");
    }
    void TearDown() override { e.Reset(); }
};

}  // namespace

TEST_F(Motion, MoveScalePulsesBetweenItsLimits) {
    obj->transform().setLocalScale({3, 3, 5});
    obj->AddComponent<MoveScale>()->set_Scale(1.f, 1.1f, 0.5f);  // in force when it starts
    std::vector<float> xs;
    for (int i = 0; i < 95; ++i) {
        e.Step(kDt);
        xs.push_back(obj->transform().localScale().x);
        EXPECT_EQ(obj->transform().localScale().z, 1.f);  // set once at start, then left alone
        EXPECT_EQ(obj->transform().localScale().y, xs.back());
    }
    const float step = 0.1f / 0.5f * kDt;
    // Up for about 0.5 s: the turning frame goes up one step and straight back.
    EXPECT_NEAR(xs[0], 1.f + step, 1e-5f);
    int firstTurn = -1;
    for (int i = 1; i < int(xs.size()); ++i)
        if (xs[i] <= xs[i - 1] + 1e-6f) {
            firstTurn = i;
            break;
        }
    ASSERT_GE(firstTurn, 14);  // frame 15 or 16, as float steps land on 1.1
    ASSERT_LE(firstTurn, 15);
    EXPECT_NEAR(xs[firstTurn], xs[firstTurn - 1], 1e-5f);  // up and back on the same frame
    float peak = *std::max_element(xs.begin(), xs.end());
    EXPECT_LE(peak, 1.1f + 1e-4f);
    EXPECT_GE(peak, 1.1f - step - 1e-4f);
    float low = *std::min_element(xs.begin(), xs.end());
    EXPECT_GE(low, 1.f - step - 1e-4f);
    // Back near 1 after about 1 s, and round again.
    EXPECT_NEAR(xs[29], 1.f, step + 1e-4f);
    EXPECT_GT(xs[44], 1.08f);
    EXPECT_NEAR(xs[59], 1.f, 2 * step + 1e-4f);
}

TEST_F(Motion, MovePositionPingPongs) {
    obj->transform().setLocalPosition({0, 0, 0});
    obj->AddComponent<MovePosition>()->set_Pos({0, 0, 0}, {3, 6, 0}, 1.f);
    float maxY = 0.f;
    int turnFrame = 0;
    float prevY = 0.f;
    for (int i = 1; i <= 90; ++i) {
        e.Step(kDt);
        float y = obj->transform().localPosition().y;
        maxY = std::max(maxY, y);
        if (!turnFrame && y < prevY) turnFrame = i;
        prevY = y;
        EXPECT_NEAR(obj->transform().localPosition().x * 2.f, y, 1e-4f);
    }
    EXPECT_NEAR(maxY, 6.f, 0.21f);
    EXPECT_GE(turnFrame, 30);
    EXPECT_LE(turnFrame, 32);
    EXPECT_NEAR(obj->transform().localPosition().y, 6.f, 0.5f);  // 90 frames: out, back, out

    // An end below the start on one axis: it turns back at once and never gets there.
    Object* odd = Object::Create("odd");
    odd->AddComponent<MovePosition>()->set_Pos({0, 0, 0}, {-3, 0, 0}, 1.f);
    float minX = 0.f;
    for (int i = 0; i < 60; ++i) {
        e.Step(kDt);
        minX = std::min(minX, odd->transform().localPosition().x);
    }
    EXPECT_GT(minX, -0.2f);
}

TEST_F(Motion, MoveYSinBobsAroundItsStart) {
    obj->transform().setLocalPosition({4, 20, 1});
    auto* up = obj->AddComponent<MoveYSin>();
    Object* other = Object::Create("down");
    other->transform().setLocalPosition({0, 20, 0});
    auto* down = other->AddComponent<MoveYSin>();
    up->Frequency = 5.f;
    down->Frequency = -5.f;
    e.Step(kDt);
    EXPECT_GT(obj->transform().localPosition().y, 20.f);
    EXPECT_LT(other->transform().localPosition().y, 20.f);
    e.RunFrames(9, kDt);
    float t = 10 * kDt * 5.f;
    EXPECT_NEAR(obj->transform().localPosition().y, 20.f + std::sin(t) * 10.f, 1e-3f);
    EXPECT_EQ(obj->transform().localPosition().x, 4.f);
    EXPECT_EQ(obj->transform().localPosition().z, 1.f);
    // Time scale 0 freezes it.
    float y = obj->transform().localPosition().y;
    e.setTimeScale(0.f);
    e.RunFrames(10, kDt);
    EXPECT_EQ(obj->transform().localPosition().y, y);
}

TEST_F(Motion, MoveAngleSinSwingsAlongItsOwnUp) {
    obj->transform().setPosition({1, 2, 3});
    obj->transform().setLocalEulerAngles({0, 0, 90});  // up points along -x
    auto* m = obj->AddComponent<MoveAngleSin>();
    m->speed = 2.f;
    e.RunFrames(15, kDt);
    float s = std::sin(15 * kDt) * 2.f;
    Vector3 p = obj->transform().position();
    EXPECT_NEAR(p.x, 1.f - s, 1e-3f);
    EXPECT_NEAR(p.y, 2.f, 1e-3f);
    EXPECT_NEAR(p.z, 3.f, 1e-3f);
}

TEST_F(Motion, ObjMoveRotateSpinsOnScaledTimeAndDriftsPerFrame) {
    auto* r = obj->AddComponent<ObjMoveRotate>();
    r->moveForwardSpeed = 0.5f;
    e.RunFrames(30, kDt);
    // 20 degrees per second about y; forward drift 0.5 per frame along the turning forward.
    EXPECT_NEAR(obj->transform().localEulerAngles().y, 20.f, 1e-2f);
    float dist = obj->transform().localPosition().magnitude();
    EXPECT_GT(dist, 14.5f);
    EXPECT_LT(dist, 15.f);
    EXPECT_GT(obj->transform().localPosition().x, 0.f);
    // At scale 0 it stops turning but the per-frame drift goes on.
    e.setTimeScale(0.f);
    Vector3 before = obj->transform().localPosition();
    float yaw = obj->transform().localEulerAngles().y;
    e.RunFrames(2, kDt);
    EXPECT_NEAR(obj->transform().localEulerAngles().y, yaw, 1e-3f);
    EXPECT_NEAR((obj->transform().localPosition() - before).magnitude(), 1.f, 1e-4f);
}

TEST_F(Motion, ObjShakeRepeatsEverySecond) {
    obj->transform().setLocalEulerAngles({0, 0, 40});
    obj->AddComponent<ObjShake>()->set_Shake(15.f, 3, 1.f, 0.5f);
    std::vector<int> shakingFrames;
    float maxAngle = 0.f;
    for (int i = 1; i <= 95; ++i) {
        e.Step(kDt);
        auto* s = obj->GetComponent<eng::RotationShake>();
        ASSERT_NE(s, nullptr);
        if (s->isShaking()) shakingFrames.push_back(i);
        float z = obj->transform().localEulerAngles().z;
        if (z > 180.f) z -= 360.f;
        maxAngle = std::max(maxAngle, std::fabs(z));
    }
    auto* s = obj->GetComponent<eng::RotationShake>();
    EXPECT_EQ(s->shakesStarted(), 4);  // at 0 s, 1 s, 2 s and 3 s
    EXPECT_EQ(s->magnitude(), (Vector3{0, 0, 15}));
    EXPECT_EQ(s->count(), 3);
    // Shaking for 0.5 s, at rest for 0.5 s (the old 40 degree tilt was reset first).
    for (int f : {1, 10, 14, 31, 44, 61}) EXPECT_NE(std::find(shakingFrames.begin(), shakingFrames.end(), f), shakingFrames.end()) << f;
    for (int f : {16, 20, 29, 46, 59}) EXPECT_EQ(std::find(shakingFrames.begin(), shakingFrames.end(), f), shakingFrames.end()) << f;
    EXPECT_LE(maxAngle, 15.f + 1e-3f);
    EXPECT_GT(maxAngle, 5.f);
}

TEST_F(Motion, AvoidAreaAniPulsesAndTurns) {
    auto* sprite = obj->AddComponent<tk::Sprite>();
    sprite->setColor({0.2f, 0.4f, 0.6f, 1.f});
    auto* a = obj->AddComponent<AvoidAreaAni>();
    a->AvoidAreaSpColor = {1.f, 0.f, 0.f, 1.f};
    std::vector<float> alphas;
    for (int i = 0; i < 60; ++i) {
        e.Step(kDt);
        alphas.push_back(sprite->color().a);
        EXPECT_EQ(sprite->color().r, 1.f);
        EXPECT_EQ(sprite->color().g, 0.f);
    }
    EXPECT_NEAR(alphas[0], 0.5f + kDt, 1e-5f);
    float top = *std::max_element(alphas.begin(), alphas.end());
    float bottom = *std::min_element(alphas.begin(), alphas.end());
    EXPECT_FLOAT_EQ(top, 1.f);
    EXPECT_FLOAT_EQ(bottom, 0.5f);
    EXPECT_NEAR(alphas[14], 1.f, 1e-5f);  // full at 0.5 s, back to half at 1 s
    EXPECT_NEAR(alphas[29], 0.5f, kDt + 1e-5f);
    EXPECT_NEAR(obj->transform().localEulerAngles().z, 60.f, 1e-2f);  // one degree a frame

    // At time scale 0 it keeps turning but stops pulsing.
    e.setTimeScale(0.f);
    float alpha = sprite->color().a;
    e.RunFrames(10, kDt);
    EXPECT_EQ(sprite->color().a, alpha);
    EXPECT_NEAR(obj->transform().localEulerAngles().z, 70.f, 1e-2f);
}
