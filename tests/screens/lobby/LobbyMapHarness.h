#pragma once
// The shell booted to the real lobby screen over the fixture lobby map, its arrival done. The
// layout is taken back at the end, so the next test boots to the minimal lobby again.
#include <functional>

#include "app/TimeManager.h"
#include "app/shell/ShellHarness.h"
#include "engine/Bundles.h"
#include "events/events/EventManager.h"
#include "events/missions/MissionManager.h"
#include "screens/lobby/LobbyUI3.h"
#include "social/guild/GuildManager.h"
#include "test_support/TestData.h"
#include "toolkit/Layouts.h"

class LobbyMapHarness : public ShellHarness {
protected:
    // `beforeBoot` runs once the world is fresh and before the lobby is made.
    void BootToLobbyMap(const std::function<void()>& beforeBoot = {}) {
        eng::ExpansionFiles::SetPaths((TestDataDir() / "expansion").string());
        // The harness skips the login: the missions count as loaded today and the events this
        // hour, as after one, so the arrival asks for neither.
        MissionManager::instance().AllMissionReciveDay = TimeManager::GameNow().day();
        EventManager::instance().m_RefreshTime = TimeManager::GameNow();
        // So do the capture holders, whose weekly reset lies ahead: the arrival asks for none.
        GuildManager::instance().captureResetTime = TimeManager::GameNow().AddDays(7);
        LobbyUI3::RegisterLayout();
        if (beforeBoot) beforeBoot();
        BootToLobby();
        ASSERT_TRUE(RunUntil([] { return Lobby() && Lobby()->m_bLoadCom; }, 600));
    }
    void TearDown() override {
        tk::Layouts::Unregister(LobbyUI3::kLayout);
        ShellHarness::TearDown();
    }
    static LobbyUI3* Lobby() { return dynamic_cast<LobbyUI3*>(UI().FindUIBase(UI_InfoType::Lobby_Menu)); }
};
