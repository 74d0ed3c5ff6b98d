// The camera hub's helpers on the hub's own rig: the shake (the strongest live request, the tilt
// building up, the pose back at rest, a paused clock holding it) and the touch orbit (the return
// to the battle pose, turns by the pointer and by the first touch).
#include <gtest/gtest.h>

#include <cmath>

#include "app/TimeManager.h"
#include "battle/flow/fx/CameraManager.h"
#include "battle/flow/fx/CameraParts.h"
#include "data/DefineClass.h"
#include "data/context/GameContext.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"

namespace {
constexpr float kDt = 1.f / 30.f;

struct CameraParts : ::testing::Test {
    void SetUp() override {
        GameContext::current().Fresh();
        cam = CameraManager::Make(nullptr);
        shake = cam->m_cameraShake.get();
        orbit = cam->m_pTouchObit.get();
        ASSERT_TRUE(shake && orbit);
        Camera().setLocalPosition({0.f, 1.f, -2.f});
        Frame();  // the shake starts and takes the camera's pose as its rest
    }
    void TearDown() override {
        eng::Input::instance().Reset();
        GameContext::current().Fresh();
    }
    static void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) eng::Engine::instance().Step(kDt);
    }
    eng::Transform& Camera() const { return cam->mainCamera->transform(); }
    // The node the orbit turns: the hub's own.
    eng::Transform& Rig() const { return orbit->transform(); }
    CameraManager* cam = nullptr;
    CameraShake* shake = nullptr;
    CameraTouchOrbit* orbit = nullptr;
};

TEST_F(CameraParts, TheStrongestLiveShakeSetsTheStrengthAndTheLastOneEndingRestoresThePose) {
    cam->shakeCamera(1.f, 0.5f);
    cam->shakeCamera(0.3f, 2.f);
    EXPECT_FLOAT_EQ(shake->shakeAmount, 2.f);
    // The tilt builds up frame on frame, the phase stepping 0.7 π each frame from 2.
    eng::Quaternion expected = eng::Quaternion::identity();
    float phase = 2.f;
    for (int i = 0; i < 3; ++i) {
        phase = std::fmod(phase + 2.1991148f, 6.2831855f);
        expected = expected * eng::Quaternion::Euler(std::cos(phase) * 2.f, std::sin(phase) * 2.f, 0.f);
        Frame();
    }
    EXPECT_TRUE(Camera().localRotation() == expected);
    EXPECT_FALSE(Camera().localRotation() == eng::Quaternion::identity());
    EXPECT_EQ(Camera().localPosition(), (eng::Vector3{0.f, 1.f, -2.f}));  // only turned, never moved

    struct Step {
        int frames;  // since the requests
        float strength;
        size_t live;
    };
    // 0.3 s is the ninth frame, 1 s the thirtieth (float steps: the last may take one more).
    int done = 3;
    for (const Step s : {Step{8, 2.f, 2}, Step{10, 0.5f, 1}, Step{29, 0.5f, 1}, Step{31, 0.f, 0}}) {
        Frame(s.frames - done);
        done = s.frames;
        SCOPED_TRACE(s.frames);
        EXPECT_FLOAT_EQ(shake->shakeAmount, s.strength);
        EXPECT_EQ(shake->shakeList.size(), s.live);
    }
    EXPECT_TRUE(Camera().localRotation() == eng::Quaternion::identity());
    EXPECT_EQ(Camera().localPosition(), (eng::Vector3{0.f, 1.f, -2.f}));
    // At rest nothing turns it.
    Camera().setLocalRotation(eng::Quaternion::Euler(0.f, 5.f, 0.f));
    Frame(3);
    EXPECT_TRUE(Camera().localRotation() == eng::Quaternion::Euler(0.f, 5.f, 0.f));
}

TEST_F(CameraParts, AWeakerRequestEndingFirstLeavesTheStrength) {
    cam->shakeCamera(0.5f, 3.f);
    cam->shakeCamera(0.1f, 1.f);
    EXPECT_FLOAT_EQ(shake->shakeAmount, 3.f);
    Frame(5);
    EXPECT_EQ(shake->shakeList.size(), 1u);
    EXPECT_FLOAT_EQ(shake->shakeAmount, 3.f);
}

TEST_F(CameraParts, APausedGameClockFreezesTheShake) {
    TimeManager* clock = TimeManager::instance();
    if (!clock) clock = eng::Object::Create("Clock")->AddComponent<TimeManager>();
    ASSERT_EQ(TimeManager::instance(), clock);
    cam->shakeCamera(0.2f, 1.f);
    Frame(2);
    const eng::Quaternion held = Camera().localRotation();
    const float left = shake->shakeList.at(0).nTime;
    clock->setTimeState(TimeState::GamePause);
    Frame(30);
    EXPECT_TRUE(Camera().localRotation() == held);
    EXPECT_FLOAT_EQ(shake->shakeList.at(0).nTime, left);
    clock->setTimeState(TimeState::Normal);
    Frame(10);
    EXPECT_TRUE(shake->shakeList.empty());
    EXPECT_TRUE(Camera().localRotation() == eng::Quaternion::identity());
}

TEST_F(CameraParts, TheReturnBringsTheRigFromAnyAngleToTheBattlePoseInItsTime) {
    for (const float yaw : {0.f, 37.f, 90.f, 179.f, 260.f}) {
        SCOPED_TRACE(yaw);
        Rig().setLocalRotation(eng::Quaternion::Euler(10.f, yaw, 0.f));
        Rig().setLocalPosition({3.f, 0.f, 4.f});
        const eng::Quaternion from = Rig().localRotation();
        orbit->set_MoveOriPos(2.f);
        Frame(30);  // half way
        EXPECT_LT(eng::Vector3::Distance(Rig().localPosition(), {1.5f, 0.f, 2.f}), 0.05f);
        EXPECT_LT(eng::Quaternion::Angle(Rig().localRotation(), eng::Quaternion::Slerp(from, DefineClass::Rotate180, 0.5f)), 1.f);
        Frame(31);
        EXPECT_FALSE(orbit->m_bMoveOriPos);
        EXPECT_TRUE(Rig().localRotation() == DefineClass::Rotate180);
        EXPECT_LT(Rig().localPosition().magnitude(), 1e-4f);
    }
}

TEST_F(CameraParts, DraggingTurnsTheRigRoundItsCentreOnlyWhileSwitchedOn) {
    const eng::Vector3 centre{0.f, 0.f, 50.f};
    Rig().setPosition({0.f, 10.f, 0.f});
    eng::Input& in = eng::Input::instance();
    // The degrees a frame's drag of `pixels` turns the rig by.
    const auto turned = [&](float pixels) { return pixels * orbit->xSpeed * kDt; };
    const auto yawAround = [&] {
        const eng::Vector3 d = Rig().position() - centre;
        return std::atan2(d.x, d.z) * 180.f / 3.14159265f;
    };
    // Off: a drag does nothing.
    in.Move({100.f, 100.f});
    in.Move({110.f, 100.f});
    Frame(2);
    EXPECT_EQ(Rig().position(), (eng::Vector3{0.f, 10.f, 0.f}));

    cam->updateFreeCompanyCamera();
    orbit->setTarget(true, centre);
    struct Case {
        const char* what;
        bool touch;
    };
    for (const Case c : {Case{"the pointer's horizontal axis", false}, Case{"the first touch's move", true}}) {
        SCOPED_TRACE(c.what);
        const float before = yawAround();
        const float distance = (Rig().position() - centre).magnitude();
        if (c.touch) in.Press({200.f, 300.f});
        in.Move({c.touch ? 212.f : 122.f, 300.f});
        Frame(c.touch ? 2 : 1);
        float delta = yawAround() - before;
        if (delta < -180.f) delta += 360.f;
        if (delta > 180.f) delta -= 360.f;
        EXPECT_NEAR(delta, turned(12.f), 0.05f);
        EXPECT_NEAR((Rig().position() - centre).magnitude(), distance, 1e-3f);
        EXPECT_NEAR(Rig().position().y, 10.f, 1e-3f);
        // A touch held still turns nothing.
        const eng::Vector3 held = Rig().position();
        Frame(2);
        EXPECT_EQ(Rig().position(), held);
        if (c.touch) {
            in.Release({212.f, 300.f});
            Frame(2);
        }
    }
    orbit->setTarget(false, centre);
    const eng::Vector3 off = Rig().position();
    in.Move({300.f, 300.f});
    Frame();
    EXPECT_EQ(Rig().position(), off);
}

}  // namespace
