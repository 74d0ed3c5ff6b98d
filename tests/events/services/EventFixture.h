#pragma once
// The event tests' world: a fresh game context, the clocks pinned, the web client answered by
// hand and the settings store a real file of its own.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/context/GameContext.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "test_support/NetRecorder.h"
#include "test_support/TempDir.h"

inline eng::DateTime When(int y, int mo, int d, int h = 12, int mi = 0) {
    eng::DateTime t;
    eng::DateTime::TryMake(y, mo, d, h, mi, 0, t);
    return t;
}

class EventTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameContext::current().Fresh();
        platform::Settings::Open(m_dir.path() / "settings.db");
        eng::Clock::instance().setFixed(When(2026, 12, 25));
        UserMain::instance().playerLv(15);
    }
    void TearDown() override {
        GameContext::current().Fresh();
        platform::Settings::Close();
        eng::Clock::instance().reset();
    }
    void SetNow(const eng::DateTime& at) { eng::Clock::instance().setFixed(at); }

    TempDir m_dir;
    NetRecorder m_net;
};
