#pragma once
// The account fixture with the pieces the account checks reach: a fresh desktop activity (its
// notification schedule is what the player's phone would hold), an empty web queue, the
// notification texts and the mission and tap stand-ins back at rest.
#include <string>
#include <vector>

#include "data/context/GameContext.h"
#include "data/text/TextData.h"
#include "events/missions/MissionManager.h"
#include "net/NetManager.h"
#include "platform/NativeActivity.h"
#include "player/account/pools/AccountFixture.h"

class ChecksFixture : public AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        TextData::GlovalText.set(10, "Hero Wars");
        for (int i = 0; i < 6; ++i) TextData::NotificationText.set(i, "notice " + std::to_string(i));
    }
    void TearDown() override {
        AccountFixture::TearDown();
    }

    static platform::DesktopActivity& Desktop() {
        auto* desktop = dynamic_cast<platform::DesktopActivity*>(&platform::NativeActivity::Current());
        EXPECT_NE(desktop, nullptr);
        return *desktop;
    }
    // The ids asked of the activity by that method, in call order.
    static std::vector<int> CalledIds(const std::string& method) {
        std::vector<int> ids;
        for (const auto& call : Desktop().calls)
            if (call.method == method) ids.push_back(std::stoi(call.args.at(0)));
        return ids;
    }
    // The scheduled delay of a notification id in seconds; -1 when none is scheduled.
    static long long DelaySeconds(int id) {
        const auto& schedule = Desktop().notifications;
        auto it = schedule.find(id);
        return it == schedule.end() ? -1 : it->second.delayMs / 1000;
    }
};
