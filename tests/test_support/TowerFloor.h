#pragma once
// A challenge tower floor of a test's own: its concept row and wave rows filed in the reference
// tables under a stage number no fixture uses, and a one-portal list (list index 1) applied and
// selected, as the tower screen leaves it before a battle. The returned rows are the tables' own,
// so a test may change them between cases.
//
//   ChallengeTowerConceptData& floor = UseTowerFloor(row);
//   floor.mode = ChallengeTowerMode::ESCORT;
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/tables/TableDataManager.h"
#include "modes/tower/ChallengeTowerManager.h"

inline constexpr int32_t kTestTowerStage = 9001;

inline ChallengeTowerConceptData& UseTowerFloor(const ChallengeTowerConceptData& floor,
                                                std::vector<ChallengeTowerWaveData> waves = {}) {
    TableDataManager& tables = TableDataManager::instance();
    tables.Dic_ChallengeTowerWaveTableData.set(kTestTowerStage, std::move(waves));
    ChallengeTowerConceptData& row = tables.Dic_ChallengeTowerConceptTableData.set(kTestTowerStage, floor);
    row.index = kTestTowerStage;
    ChallengeTowerManager& tower = ChallengeTowerManager::instance();
    JsonValue reply;
    reply["ChallengeTowerStgLst"] = JsonValue::array({JsonValue::array({1, kTestTowerStage, 0})});
    tower.ChallengeTowerData(reply);
    tower.SelectListIndex(1);
    return row;
}

// The test floor's wave rows, in the tables (for adding rows after UseTowerFloor).
inline std::vector<ChallengeTowerWaveData>& TestTowerWaves() {
    return *TableDataManager::instance().Dic_ChallengeTowerWaveTableData.find(kTestTowerStage);
}
