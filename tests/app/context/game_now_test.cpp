// The one game-now helper: the game clock (device time plus the server gap) once its scene object
// has woken, the device clock before that and after it is gone.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "data/context/GameContext.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Object.h"

namespace {

eng::DateTime At(int y, int mo, int d, int h, int mi, int s) {
    eng::DateTime t;
    EXPECT_TRUE(eng::DateTime::TryMake(y, mo, d, h, mi, s, t));
    return t;
}

class GameNowTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameContext::current().Fresh();
        eng::Clock::instance().setFixed(At(2026, 12, 26, 12, 0, 0));
    }
    void TearDown() override { GameContext::current().Fresh(); }
};

TEST_F(GameNowTest, FollowsTheGameClockWhilePresentAndTheDeviceClockOtherwise) {
    const eng::DateTime device = At(2026, 12, 26, 12, 0, 0);
    EXPECT_EQ(TimeManager::instance(), nullptr);
    EXPECT_EQ(TimeManager::GameNow(), device);

    eng::Object* o = eng::Object::Create("TimeManager");
    TimeManager* clock = o->AddComponent<TimeManager>();
    ASSERT_EQ(TimeManager::instance(), clock);
    clock->ReceiveServerTime(JsonValue{{"ServerTime", "2026-12-26 12:05:00"}});
    EXPECT_EQ(TimeManager::GameNow(), At(2026, 12, 26, 12, 5, 0));

    eng::Object::Destroy(o);
    eng::Engine::instance().Step(0.f);
    EXPECT_EQ(TimeManager::instance(), nullptr);
    EXPECT_EQ(TimeManager::GameNow(), device);
}

}  // namespace
