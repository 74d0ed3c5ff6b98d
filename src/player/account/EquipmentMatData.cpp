// The equipment material record of the account's inventory (declared with the account).
#include <nlohmann/json.hpp>

#include "data/CsMath.h"
#include "data/wire/JsonDecode.h"
#include "player/account/UserMain.h"

namespace {

// A cell that ListDecode refuses reads as 0, so the row constructor still yields a record.
int32_t RowInt(const JsonValue& row, size_t index) {
    int32_t value = 0;
    if (!JsonDecode::ListDecode(value, index, row)) return 0;
    return value;
}

}  // namespace

EquipmentMatData::EquipmentMatData(int32_t tableID, int32_t count) : m_nTableID(tableID), m_nCount(count) {}

EquipmentMatData::EquipmentMatData(const JsonValue& row) : EquipmentMatData(RowInt(row, 0), RowInt(row, 1)) {}

void EquipmentMatData::set_Count(int32_t n) { m_nCount = n; }

// Signed overflow of a plain + would be undefined, hence the helper.
void EquipmentMatData::add_Count(int32_t n) { m_nCount = cs::WrapAdd(m_nCount, n); }

// Stops at zero: removing 5 from 3 leaves 0, removing 3 from 5 leaves 2.
void EquipmentMatData::remove_Count(int32_t n) { m_nCount = m_nCount < n ? 0 : m_nCount - n; }
