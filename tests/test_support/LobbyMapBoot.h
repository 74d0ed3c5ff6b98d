#pragma once
// The shell booted to the real lobby screen over the fixture lobby map, its arrival done: the step
// LobbyMapHarness takes, and the benchmarks that play from that lobby.
#include <functional>

#include "app/TimeManager.h"
#include "engine/Bundles.h"
#include "events/events/EventManager.h"
#include "events/missions/MissionManager.h"
#include "screens/lobby/LobbyUI3.h"
#include "social/guild/GuildManager.h"
#include "test_support/ShellBoot.h"
#include "test_support/TestData.h"
#include "toolkit/Layouts.h"
#include "ui/UIManager.h"

namespace shellboot {

inline LobbyUI3* Lobby() {
    return dynamic_cast<LobbyUI3*>(UIManager::instance().FindUIBase(UI_InfoType::Lobby_Menu));
}

// The real lobby screen over the fixture lobby map, its arrival done. `beforeBoot` runs once the
// world is fresh and before the lobby is made; false when it fails or the lobby never settles.
inline bool BootToLobbyMap(const std::function<bool()>& beforeBoot = {}) {
    eng::ExpansionFiles::SetPaths((TestDataDir() / "expansion").string());
    // The login is skipped: the missions count as loaded today and the events this hour, as after
    // one, so the arrival asks for neither.
    MissionManager::instance().AllMissionReciveDay = TimeManager::GameNow().day();
    EventManager::instance().m_RefreshTime = TimeManager::GameNow();
    // So do the capture holders, whose weekly reset lies ahead: the arrival asks for none.
    GuildManager::instance().captureResetTime = TimeManager::GameNow().AddDays(7);
    LobbyUI3::RegisterLayout();
    if (beforeBoot && !beforeBoot()) return false;
    if (!BootToLobby()) return false;
    return RunUntil([] { return Lobby() && Lobby()->m_bLoadCom; }, 600);
}

// Takes the real lobby's layout back, so the next boot reaches the minimal lobby again.
inline void TearDownLobbyMap() { tk::Layouts::Unregister(LobbyUI3::kLayout); }

}  // namespace shellboot
