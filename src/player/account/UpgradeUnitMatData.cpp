#include "player/account/UpgradeUnitMatData.h"

#include "data/tables/TableDataManager.h"

UpgradeUnitMatData::UpgradeUnitMatData(int32_t tableID, UpgradeMatState state, int32_t count)
    : m_nTableID(tableID),
      m_nCount(count),
      m_Table(TableDataManager::instance().get_UpgradeUnitMatTableData(tableID)),
      m_State(state) {}
