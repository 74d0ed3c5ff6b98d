#pragma once
// One promotion material: an entry of the account's material inventory, or one of the six
// material slots of a hero (then with its slot state).
#include <cstdint>

#include "data/CsMath.h"
#include "data/wire/Json.h"

class UpgradeUnitMatTableData;

// State of a hero's material slot. Inventory entries stay None.
enum class UpgradeMatState : int32_t {
    None = 0,
    HAVE = 1,  // the account holds (or can craft) the material
    SET = 2,   // the material is set in the hero
};

class UpgradeUnitMatData {
public:
    // Looks the material's row up in the table store; the row may be absent.
    UpgradeUnitMatData(int32_t tableID, UpgradeMatState state, int32_t count);
    // A login row [table id, count]; an element that is missing or no number reads 0 (logged).
    explicit UpgradeUnitMatData(const JsonValue& row);

    int32_t tableID() const { return m_nTableID; }
    int32_t count() const { return m_nCount; }
    const UpgradeUnitMatTableData* table() const { return m_Table; }
    UpgradeMatState state() const { return m_State; }
    void state(UpgradeMatState value) { m_State = value; }

    void set_Count(int32_t n) { m_nCount = n; }
    void add_Count(int32_t n) { m_nCount = cs::WrapAdd(m_nCount, n); }
    // Never below 0.
    void remove_Count(int32_t n) { m_nCount = m_nCount < n ? 0 : m_nCount - n; }

    int32_t m_nTableID = 0;
    int32_t m_nCount = 0;
    const UpgradeUnitMatTableData* m_Table = nullptr;
    UpgradeMatState m_State = UpgradeMatState::None;
};
