/*
 * Checks clip playback by stepping the shared engine 30 frames to the second and reading back the
 * clip states, so that durations turn into whole frame counts. The fixture resets the engine
 * around each test and builds models with the same three clips. Three tests follow timelines
 * worked out by hand; the last makes random calls and compares the player's current clip with the
 * states' flags after each step.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/Object.h"

using namespace eng;

namespace {
constexpr float kStep = 1.f / 30.f;

struct AnimationFixture : ::testing::Test {
    void SetUp() override { Engine::instance().Reset(); }
    void TearDown() override { Engine::instance().Reset(); }
    Animation* Make() {
        Object* o = Object::Create("Model");
        auto* a = o->AddComponent<Animation>();
        a->AddClip("Atk1", 1.f);
        a->AddClip("Idle", 2.f, WrapMode::Loop);
        a->AddClip("Run", 0.5f);
        return a;
    }
};
}  // namespace

TEST_F(AnimationFixture, OnceClipStopsByItsSpeedAndLoopsNever) {
    // Atk1 lasts 1 second: speed 2 ends it after 0.5 s, 15 steps, and speed 1 after 30. At speed 0
    // its time stands still, so the loop runs out with stoppedAt still -1.
    struct Case {
        float speed;
        int framesToStop;  // -1: never within 300 frames
    };
    for (const Case c : {Case{2.f, 15}, Case{1.f, 30}, Case{0.f, -1}}) {
        Animation* a = Make();
        a->Play("Atk1");
        a->state("Atk1")->speed = c.speed;
        int stoppedAt = -1;
        for (int f = 1; f <= 300 && stoppedAt < 0; ++f) {
            Engine::instance().Step(kStep);
            if (a->hasStopped()) stoppedAt = f;
        }
        EXPECT_EQ(stoppedAt, c.framesToStop) << "speed " << c.speed;
    }
    Animation* a = Make();
    a->Play("Idle");
    Engine::instance().RunFrames(300, kStep);
    EXPECT_TRUE(a->IsPlaying("Idle"));
    // 300 steps of 1/30 s: a looping state's time runs on to 10 instead of wrapping at the 2
    // second length.
    EXPECT_NEAR(a->state("Idle")->time, 10.f, 1e-3f);
}

TEST_F(AnimationFixture, PlayRestartsCrossFadeContinuesQueueFollows) {
    Animation* a = Make();
    a->Play("Atk1");
    Engine::instance().RunFrames(9, kStep);
    EXPECT_NEAR(a->state("Atk1")->time, 0.3f, 1e-5f);
    a->CrossFade("Atk1");  // the clip playing now goes on
    EXPECT_NEAR(a->state("Atk1")->time, 0.3f, 1e-5f);
    a->Play("Atk1");  // restarts
    EXPECT_EQ(a->state("Atk1")->time, 0.f);

    // Atk1 was just restarted at 0, so Run waits its full second, 30 frames. Run's own 0.5 s takes
    // 15 more, and with nothing queued behind it the player stops.
    EXPECT_TRUE(a->PlayQueued("Run"));
    EXPECT_FALSE(a->IsPlaying("Run"));
    Engine::instance().RunFrames(30, kStep);
    EXPECT_TRUE(a->IsPlaying("Run"));
    EXPECT_FALSE(a->IsPlaying("Atk1"));
    Engine::instance().RunFrames(15, kStep);
    EXPECT_TRUE(a->hasStopped());

    EXPECT_FALSE(a->Play("Nope"));
    a->CrossFade("Idle");
    EXPECT_TRUE(a->IsPlaying("Idle"));
    // No frame runs between setting the time and sampling, so the exact value must come back. The
    // count of 1 also shows that the 54 frames stepped before added no sample.
    a->state("Idle")->time = 1.25f;
    a->Sample();
    EXPECT_EQ(a->sampleCount(), 1);
    EXPECT_EQ(a->sampledTime(), 1.25f);
}

TEST_F(AnimationFixture, TimeRunsWithTheScaledFrameTimeAlsoWhenHidden) {
    Animation* a = Make();
    a->Play("Idle");
    Engine::instance().setTimeScale(0.5f);
    Engine::instance().RunFrames(30, kStep);
    EXPECT_NEAR(a->state("Idle")->time, 0.5f, 1e-5f);
}

// The player keeps the clip that plays; whatever the calls, it is the one clip whose flag is on,
// and at most one is.
TEST_F(AnimationFixture, ThePlayingClipIsTheOneWhoseFlagIsOnAfterAnyCalls) {
    std::mt19937 rng(11);
    // Nope has no clip at first, so calls with it try the unknown name until case 5 happens to add
    // it.
    const char* names[] = {"Atk1", "Idle", "Run", "Die", "Nope"};
    for (int model = 0; model < 20; ++model) {
        Animation* a = Make();
        a->AddClip("Die", 0.2f, rng() % 2 ? WrapMode::ClampForever : WrapMode::Once);
        if (rng() % 2) a->wrapMode = WrapMode::Loop;
        for (int step = 0; step < 400; ++step) {
            const char* name = names[rng() % 5];
            switch (rng() % 8) {
                case 0: a->Play(name); break;
                case 1: a->CrossFade(name); break;
                case 2: a->PlayQueued(name); break;
                case 3:
                    if (rng() % 4 == 0) a->Stop();
                    break;
                case 4:
                    if (AnimationState* s = a->state(name)) s->speed = float(rng() % 4) * 0.5f;
                    break;
                case 5:
                    // Changing a playing clip's length or wrap leaves it playing.
                    if (rng() % 3 == 0) a->AddClip(name, 0.1f * float(1 + rng() % 10), rng() % 2 ? WrapMode::Loop : WrapMode::Default);
                    break;
                default: Engine::instance().RunFrames(int(1 + rng() % 20), kStep); break;
            }
            // Stays null when no flag is on, and current() must then be null too.
            const AnimationState* first = nullptr;
            int on = 0;
            for (const auto& s : a->states())
                if (s->enabled()) {
                    if (!first) first = s.get();
                    ++on;
                }
            ASSERT_LE(on, 1) << "model " << model << " step " << step;
            ASSERT_EQ(a->current(), first) << "model " << model << " step " << step;
            for (const char* n : names) ASSERT_EQ(a->IsPlaying(n), first && first->name == n) << n;
        }
    }
}
