// The relay tower's moving parts without a server: the hero model animator (walk limits, the
// lobby variant, the die clip, its draws kept off the battle's stream), the tower camera's
// limits and zoom, and the current floor's marker frames.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/context/GameContext.h"
#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "modes/relay/screens/UIUnit_ElbaControl.h"
#include "modes/relay/screens/ElbaCamera.h"
#include "modes/relay/screens/ElbaRoomObj.h"
#include "toolkit/Sprite.h"

namespace {

using S = UIUnit_ElbaControl::ElbaMonState;
// One frame at 60 frames a second; the frame counts below convert to seconds through it.
constexpr float kDt = 1.f / 60.f;

class ElbaViews : public ::testing::Test {
protected:
    void SetUp() override {
        GameContext::current().Fresh();
        eng::Engine::instance().Reset();
        eng::Input::instance().setScreenSize({1280.f, 800.f});
    }
    // The camera test changes the screen size, which outlives a test, so it is put back here too.
    void TearDown() override {
        eng::Engine::instance().Reset();
        eng::Input::instance().setScreenSize({1280.f, 800.f});
        GameContext::current().Fresh();
    }
    static void Run(int frames) { eng::Engine::instance().RunFrames(frames, kDt); }

    // A model with the clips the animator plays (the die clip 1 s, the actions 0.5 s).
    static eng::Object* Model() {
        // The player sits on a child, not on the model, so the animator has to look below its own
        // object to find it.
        eng::Object* model = eng::Object::Create("Model");
        eng::Object* body = eng::Object::Create("Body", model);
        auto* ani = body->AddComponent<eng::Animation>();
        for (const char* clip : {"Idle", "Run"}) ani->AddClip(clip, 1.f, eng::WrapMode::Loop);
        for (const char* clip : {"Victory", "Atk1", "Skill1"}) ani->AddClip(clip, 0.5f);
        ani->AddClip("Die", 1.f);
        return model;
    }
    // The walk limits are 185 units either side of 0, the edges the walk test starts close to.
    static UIUnit_ElbaControl* Animated(eng::Object* model, bool lobby = false) {
        auto* a = model->AddComponent<UIUnit_ElbaControl>();
        a->set_UIElbaUnit(model, -185.f, 185.f, lobby);
        return a;
    }
};

TEST_F(ElbaViews, AWalkTurnsAtItsLimitAndKeepsItsStateAndTime) {
    eng::Object* model = Model();
    UIUnit_ElbaControl* a = Animated(model);
    // Five units from the left limit at 70 units a second: four frames reach -184.67 and the fifth
    // -185.83, which is past it.
    model->transform().setLocalPosition({-180.f, -120.f, 0.f});
    a->set_UIState(S::MoveLeft);
    const float walk = a->runTime();
    ASSERT_GE(walk, 2.f);
    ASSERT_LE(walk, 3.f);
    EXPECT_EQ(a->dir(), -1);
    Run(4);  // 0.067 s: 4.7 units walked, not at the limit yet
    EXPECT_EQ(a->rotateState(), UIUnit_ElbaControl::RotateState::Left);
    Run(1);  // past -185
    EXPECT_EQ(a->rotateState(), UIUnit_ElbaControl::RotateState::Right);
    EXPECT_EQ(a->dir(), 1);
    // The state names the walk that was chosen, not the way the model faces, so it stays MoveLeft
    // while the direction is now 1.
    EXPECT_EQ(a->elbaMonState(), S::MoveLeft);
    // The turn does not restart the walk's time: five frames have been taken off the drawn 2 to 3
    // seconds.
    EXPECT_NEAR(a->runTime(), walk - 5 * kDt, 1e-4f);
    const float turnedAt = model->transform().localPosition().x;
    // Half a second more, 35 units to the right. With 35 frames run in all, the walk is still well
    // within its shortest length of 2 s.
    Run(30);
    EXPECT_NEAR(model->transform().localPosition().x, turnedAt + 30 * kDt * 70.f, 0.01f);
    EXPECT_EQ(a->elbaMonState(), S::MoveLeft);
}

TEST_F(ElbaViews, TheLobbyVariantOnlyEverCheersBetweenIdlesAndWalks) {
    std::vector<UIUnit_ElbaControl*> lobby, plain;
    for (int i = 0; i < 6; ++i) lobby.push_back(Animated(Model(), true));
    for (int i = 0; i < 6; ++i) plain.push_back(Animated(Model(), false));
    std::set<S> seenLobby, seenPlain;
    // One minute, looked at after each frame so that even a half-second action is seen. Six
    // animators of each kind make it likely that each random state turns up.
    for (int f = 0; f < 60 * 60; ++f) {
        Run(1);
        for (auto* a : lobby) seenLobby.insert(a->elbaMonState());
        for (auto* a : plain) seenPlain.insert(a->elbaMonState());
    }
    // Equality both requires these four states and rules out all others, while the plain variant
    // is only checked for the actions it must show.
    EXPECT_EQ(seenLobby, (std::set<S>{S::Idle, S::MoveLeft, S::MoveRight, S::Win}));
    EXPECT_TRUE(seenPlain.count(S::Attack) && seenPlain.count(S::Skill) && seenPlain.count(S::Win));
}

TEST_F(ElbaViews, DieWaitsForItsClipAndARandomStateBeforeItsEndSavesTheModel) {
    eng::Object* model = Model();
    UIUnit_ElbaControl* a = Animated(model);
    // The reference does not keep the model alive; it reads null once the model is destroyed,
    // which is how the test sees the end of the die state.
    eng::Ref<eng::Object> kept(model);
    a->set_UIState(S::Win);
    a->set_Die();
    Run(50);  // 0.83 s of the 1 s clip
    ASSERT_NE(kept.get(), nullptr);
    EXPECT_TRUE(a->ani()->IsPlaying("Die"));
    // Leaving the die state calls off the removal: the next 60 frames run past the clip's end at 1
    // s and the model is still there.
    a->set_AllRandState();
    Run(60);
    EXPECT_NE(kept.get(), nullptr);
    EXPECT_NE(a->elbaMonState(), S::Die);

    eng::Ref<UIUnit_ElbaControl> gone(a);
    a->set_Die();
    // 59 frames are 0.98 s, just short of the clip's end; four more make 1.05 s. The animator sits
    // on the model and goes with it.
    Run(59);
    EXPECT_NE(kept.get(), nullptr);
    Run(4);
    EXPECT_EQ(kept.get(), nullptr);
    EXPECT_EQ(gone.get(), nullptr);
}

TEST_F(ElbaViews, AModelWithoutAPlayerWaitsInItsActionUntilOneIsFound) {
    eng::Object* model = eng::Object::Create("Bare");
    UIUnit_ElbaControl* a = Animated(model);
    a->set_UIState(S::Win);
    // Two seconds, four times the length of the victory clip used elsewhere, so an action ends by
    // its clip and not by a timer.
    Run(120);
    EXPECT_EQ(a->elbaMonState(), S::Win);
    eng::Object* body = eng::Object::Create("Body", model);
    auto* ani = body->AddComponent<eng::Animation>();
    ani->AddClip("Victory", 0.5f);
    ani->AddClip("Idle", 1.f);
    ani->AddClip("Run", 1.f);
    // One frame is enough to find the new player and start the clip of the state that was waiting.
    Run(1);
    EXPECT_TRUE(ani->IsPlaying("Victory"));
    // 0.67 s, longer than the 0.5 s clip, so the action is over.
    Run(40);
    EXPECT_NE(a->elbaMonState(), S::Win);
}

TEST_F(ElbaViews, AnimatorsNeverDrawFromTheBattleStream) {
    eng::Random::instance().InitState(77);
    // The first draw of a separate generator with the same seed. If an animator took even one
    // number from the shared generator, its next draw would come from further along the sequence
    // and differ.
    const int32_t expected = [] {
        eng::Random copy;
        copy.InitState(77);
        return copy.Range(0, 1 << 30);
    }();
    for (int i = 0; i < 50; ++i) Animated(Model(), i % 2 == 0);
    Run(600);
    EXPECT_EQ(eng::Random::instance().Range(0, 1 << 30), expected);
}

TEST_F(ElbaViews, CameraLimitsFollowTheTowerTheTopFlagAndTheScreen) {
    struct Case {
        int floors;
        bool top;
        eng::Vector2 screen;
        float minY, maxY, zoom;
    };
    // Without the top flag the upper limit is the height less 512: 30 x 317 + 105 - 512 = 9103;
    // the flag adds 223. Two floors would give 227, below the lower limit, so both limits are 512.
    // The zoom drops to 0.97 only on the 4:3 screen.
    const Case cases[] = {
        {30, true, {1280.f, 800.f}, 512.f, 9326.f, 1.15f},
        {30, false, {1280.f, 800.f}, 512.f, 9103.f, 1.15f},
        {2, false, {1280.f, 800.f}, 512.f, 512.f, 1.15f},
        {30, false, {1920.f, 1080.f}, 512.f, 9103.f, 1.15f},
        {30, false, {1024.f, 768.f}, 512.f, 9103.f, 0.97f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.floors) + (c.top ? " top" : "") + " " + std::to_string(int(c.screen.x)));
        // Set before init, because the limits and the zoom are read straight after it with no
        // frame run.
        eng::Input::instance().setScreenSize(c.screen);
        auto* cam = eng::Object::Create("Camera")->AddComponent<ElbaCamera>();
        cam->init(float(c.floors) * 317.f + 105.f, 1.f, c.top);
        EXPECT_FLOAT_EQ(cam->minY(), c.minY);
        EXPECT_FLOAT_EQ(cam->maxY(), c.maxY);
        EXPECT_FLOAT_EQ(cam->zoom(), c.zoom);
        EXPECT_FLOAT_EQ(cam->moveScale(), c.zoom);
        // Floor 1 lies at 317 - 52.5 = 264.5 and is held at the lower limit; the last floor lies
        // above the upper limit and is held there.
        cam->set_Floor(1, false);
        EXPECT_FLOAT_EQ(cam->position().y, 512.f);
        cam->set_Floor(c.floors, false);
        EXPECT_FLOAT_EQ(cam->position().y, c.maxY);
        EXPECT_FLOAT_EQ(cam->position().x, ElbaCamera::DefaultXpos);
    }
}

TEST_F(ElbaViews, AGlideRunsWhileLockedAndEndsAtItsFloor) {
    auto* cam = eng::Object::Create("Camera")->AddComponent<ElbaCamera>();
    cam->init(30 * 317.f + 105.f, 1.f, false);
    cam->set_Floor(1, false);
    cam->set_Lock(true);
    // The lock does not stop a glide to a floor. The target is 10 x 317 - 52.5 = 3117.5, and after
    // five frames the camera must be on its way, neither still nor there already.
    cam->set_Floor(10, true);
    EXPECT_TRUE(cam->bMoveTarget());
    Run(5);
    EXPECT_GT(cam->position().y, 512.f);
    EXPECT_LT(cam->position().y, 10 * 317.f - 52.5f);
    Run(300);
    EXPECT_FALSE(cam->bMoveTarget());
    EXPECT_NEAR(cam->position().y, 10 * 317.f - 52.5f, 0.5f);
}

TEST_F(ElbaViews, TheMarkerPlaysItsFramesBackAndForth) {
    eng::Object* marker = eng::Object::Create("Marker");
    // The sprite is on a child that exists before the marker component is added.
    auto* sprite = eng::Object::Create("Img", marker)->AddComponent<tk::SlicedSprite>();
    auto* img = marker->AddComponent<SelectElbaImg>();
    EXPECT_EQ(img->spNameArr(), (std::vector<std::string>{"Elba_08", "Elba_09", "Elba_10"}));
    std::vector<std::string> shown;
    for (int i = 0; i < 6; ++i) {
        // Each step of 0.1 s moves on one frame, starting from Elba_08. The end frames show once
        // per turn, so the cycle is four steps long.
        eng::Engine::instance().RunFrames(1, 0.1f);
        shown.push_back(sprite->spriteName());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Elba_09", "Elba_10", "Elba_09", "Elba_08", "Elba_09", "Elba_10"}));
}

}  // namespace
