#pragma once
// The shell booted to the real lobby screen over the fixture lobby map, its arrival done. The
// layout is taken back at the end, so the next test boots to the minimal lobby again.
#include <functional>

#include "app/shell/ShellHarness.h"
#include "screens/lobby/LobbyUI3.h"
#include "test_support/LobbyMapBoot.h"

class LobbyMapHarness : public ShellHarness {
protected:
    // `beforeBoot` runs once the world is fresh and before the lobby is made.
    void BootToLobbyMap(const std::function<void()>& beforeBoot = {}) {
        ASSERT_TRUE(shellboot::BootToLobbyMap([&] {
            if (beforeBoot) beforeBoot();
            return !HasFatalFailure();
        }));
    }
    void TearDown() override {
        shellboot::TearDownLobbyMap();
        ShellHarness::TearDown();
    }
    static LobbyUI3* Lobby() { return shellboot::Lobby(); }
};
