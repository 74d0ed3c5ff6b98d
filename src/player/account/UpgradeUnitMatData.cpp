/*
 * Builds a material record from its id, slot state and count, looking the table row up once at
 * construction; the login-row constructor decodes elements 0 and 1 through a helper and delegates
 * to the other one.
 */
#include "player/account/UpgradeUnitMatData.h"

#include <nlohmann/json.hpp>

#include "data/tables/TableDataManager.h"
#include "data/wire/JsonDecode.h"

namespace {

int32_t RowInt(const JsonValue& row, size_t index) {
    int32_t value = 0;
    if (!JsonDecode::ListDecode(value, index, row)) return 0;
    return value;
}

}  // namespace

UpgradeUnitMatData::UpgradeUnitMatData(int32_t tableID, UpgradeMatState state, int32_t count)
    : m_nTableID(tableID),
      m_nCount(count),
      m_Table(TableDataManager::instance().get_UpgradeUnitMatTableData(tableID)),
      m_State(state) {}

UpgradeUnitMatData::UpgradeUnitMatData(const JsonValue& row)
    : UpgradeUnitMatData(RowInt(row, 0), UpgradeMatState::None, RowInt(row, 1)) {}
