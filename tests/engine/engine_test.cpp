#include <gtest/gtest.h>

#include "engine/Engine.h"

using eng::Engine;

TEST(Engine, ScaledAndUnscaledTime) {
    Engine e;
    e.setTimeScale(0.5f);
    e.Step(0.1f);
    EXPECT_FLOAT_EQ(e.deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(e.unscaledDeltaTime(), 0.1f);
    e.setTimeScale(0.f);
    e.Step(0.1f);
    EXPECT_FLOAT_EQ(e.deltaTime(), 0.f);
    EXPECT_NEAR(e.time(), 0.05, 1e-6);
    EXPECT_NEAR(e.realtimeSinceStartup(), 0.2, 1e-6);
    EXPECT_EQ(e.frameCount(), 2);
}

TEST(Engine, HooksRunInOrderAndMayRemoveThemselves) {
    Engine e;
    std::vector<int> order;
    int second = 0;
    e.AddFrameHook([&] { order.push_back(1); });
    second = e.AddFrameHook([&] {
        order.push_back(2);
        e.RemoveFrameHook(second);
    });
    e.AddFrameHook([&] { order.push_back(3); });
    e.RunFrames(2, 1.f / 30);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1, 3}));
    int frames = 0;
    EXPECT_TRUE(e.RunUntil([&] { return ++frames > 3; }, 10, 1.f / 30));
}
