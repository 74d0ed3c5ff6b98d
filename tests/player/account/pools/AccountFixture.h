#pragma once
// A fresh account on the fixture world with both clocks pinned: the device clock fixed at a
// chosen moment and a live game clock (TimeManager, no server gap), a temporary settings store,
// and the recording stand-ins the account calls put back to empty.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "app/AccountManager.h"
#include "app/TimeManager.h"
#include "data/DefineClass.h"
#include "data/context/GameContext.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "modes/tap/TapManager.h"
#include "net/NativeBinding.h"
#include "net/NetSockets.h"
#include "net/ThirdPartyManager.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "test_support/FixtureWorld.h"
#include "test_support/TempDir.h"
#include "test_support/TestData.h"
#include "ui/PopUpManager.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"

inline eng::DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    eng::DateTime t;
    EXPECT_TRUE(eng::DateTime::TryMake(y, mo, d, h, mi, s, t));
    return t;
}

class AccountFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A fresh top bar and no objects left from before; the refreshes asked of it are noted.
        GameContext::current().Fresh();
        TopUIControl::onUserInfoUpdate = [this](TopUIControl::UpdateUserInfo what) { m_topBarUpdates.push_back(what); };
        platform::Settings::Open(m_dir.path() / "settings.db");
        eng::Clock::instance().setFixed(At(2026, 12, 26, 12, 0, 0));
        m_clockObject = eng::Object::Create("TimeManager");
        m_clockObject->AddComponent<TimeManager>();
        ASSERT_NE(TimeManager::instance(), nullptr);
        if (LoadsWorld()) {
            const FixtureWorld::Result r = FixtureWorld::LoadFresh(WorldOptions());
            ASSERT_TRUE(r.ok) << r.error;
        }
        UserMain::releasePlayerData();
    }

    void TearDown() override {
        GameContext::current().Fresh();
        TopUIControl::onUserInfoUpdate = nullptr;
        platform::Settings::Close();
    }

    virtual bool LoadsWorld() const { return true; }
    virtual FixtureWorld::Options WorldOptions() const { return {}; }

    static UserMain& Account() { return UserMain::instance(); }

    // Moves both clocks (the game clock follows the device clock, no server gap).
    static void SetNow(eng::DateTime t) { eng::Clock::instance().setFixed(t); }

    // What the top bar was asked to refresh, in order.
    const std::vector<TopUIControl::UpdateUserInfo>& TopBarUpdates() const { return m_topBarUpdates; }

    static JsonValue Json(const char* text) { return JsonValue::parse(text); }

    // The "Data" object of a fixture reply in testdata/server/.
    static JsonValue ServerReply(const std::string& name) {
        const std::string text = FixtureWorld::ReadText(TestDataDir() / "server" / (name + ".json"));
        const JsonValue whole = JsonValue::parse(text, nullptr, false);
        EXPECT_TRUE(whole.is_object() && whole.contains("Data")) << name;
        return whole.is_object() && whole.contains("Data") ? whole["Data"] : JsonValue();
    }

    TempDir m_dir;
    std::vector<TopUIControl::UpdateUserInfo> m_topBarUpdates;
    eng::Object* m_clockObject = nullptr;
};
