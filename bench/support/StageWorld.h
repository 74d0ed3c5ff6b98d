/*
 * Builds the one global world a battle runs in and takes it down again, all through process-wide
 * singletons, so only one such world can stand at a time. SetUp goes from settings and resource
 * paths to the fixture data, then the account, then the stage row, whose map id decides which map
 * is loaded. Each stage that can fail returns false with a reason in the error text and leaves
 * what was already set in place. TearDown also covers state that SetUp does not touch itself, such
 * as the battle trace, the clock and the units made afterwards.
 */
#pragma once
// The world a headless battle benchmark plays in: the fixture tables of testdata/, the delivery
// resources the client ships, an account owning the given heroes past the prologue, and a stage's
// map loaded with its walkable area. TearDownStageWorld leaves nothing of it behind.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "test_support/FixtureWorld.h"
#include "test_support/TempDir.h"
#include "test_support/TestData.h"
#include "app/AssetManager.h"
#include "app/Main.h"
#include "app/TimeManager.h"
#include "battle/flow/CastleManager.h"
#include "battle/units/BattleTrace.h"
#include "battle/units/UnitAttackData.h"
#include "battle/units/UnitManager.h"
#include "battle/units/UnitPoolManager.h"
#include "data/context/GameContext.h"
#include "data/rows/StageData.h"
#include "data/rows/StageTables.h"
#include "data/tables/TableDataManager.h"
#include "engine/Bundles.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "modes/tower/ChallengeTowerManager.h"
#include "modes/raid/RaidManager.h"
#include "modes/realtime/ThreeBattleManager.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/lobby/tutorial/TutoManager.h"

namespace stageworld {

constexpr float kStep = 1.f / 30.f;

// The settings database is created inside the given folder, so that folder has to outlive the
// world up to the end of TearDown.
inline bool SetUp(const TempDir& dir, int32_t stage, std::initializer_list<int32_t> heroes, int32_t heroLevel,
                  std::string& error) {
    platform::Settings::Open(dir.path() / "settings.db");
    platform::LocalResources::SetRoot(TestDataDir() / "res");
    GameContext::current().Fresh();
    UserMain::releasePlayerData();
    eng::ExpansionFiles::SetPaths((TestDataDir() / "expansion").string());
    RegisterUnitModelTemplates();
    const FixtureWorld::Result r = FixtureWorld::LoadFresh();
    if (!r.ok) {
        error = "fixture world: " + r.error;
        return false;
    }
    eng::Object::Create("TimeManager")->AddComponent<TimeManager>();
    UserMain& user = UserMain::instance();
    for (int32_t id : heroes)
        user.get_UnitDataDic().set(id, UnitData(id, 1, heroLevel, 0, 1, nullptr, 0, 0, 0, nullptr));
    // Or-ed in, so tutorial flags the account already carries stay set.
    user.m_TtlFlg |= TutoManager::TUTO_CHOICE_MONLST;
    Main::instance().mainState = MainState::Game;

    GameData::SelectStage = StageData(stage);
    const StageTableData* row = TableDataManager::instance().get_StageTableData(stage);
    if (!row) {
        error = "no stage row " + std::to_string(stage);
        return false;
    }
    CastleManager::instance().LoadMap(row->mapID());
    // The map is not taken as ready when LoadMap returns: engine frames are run until its info is
    // there, and running out of them counts as a failure.
    if (!eng::Engine::instance().RunUntil([] { return CastleManager::instance().isMapInfo(); }, 30, kStep)) {
        error = "the stage's map did not load";
        return false;
    }
    return true;
}

inline void TearDown() {
    BattleTrace::instance().Stop();
    eng::Clock::instance().useWallClock();
    UnitManager::instance().release_Unit();
    // Skipped when no pool exists, so a run that never made one can be torn down too.
    if (UnitPoolManager::exists()) UnitPoolManager::instance().releasePool();
    RaidManager::instance().reset();
    ThreeBattleManager::instance().reset();
    ChallengeTowerManager::instance().reset();
    AssetManager::reset();
    FixtureWorld::Reset();
    platform::Settings::Close();
}

}  // namespace stageworld
