#pragma once
// One piece of equipment a hero wears: which equipment row it is, its reinforcement level and
// exp, and whether it can be evolved now. The hero record owns six of these, one per slot.
#include <cstdint>

#include "data/rows/StatType.h"

class EquipmentTableData;

class EquipmentData {
public:
    // Not reinforced (level 0, exp 0).
    EquipmentData(int32_t idx, int32_t tableID);
    EquipmentData(int32_t idx, int32_t tableID, int32_t nRefNum, int32_t nRefExp);

    int32_t idx() const { return m_nIdx; }
    int32_t tableID() const { return m_nTableID; }
    // The row of tableID; none when the table lacks it.
    const EquipmentTableData* table() const { return m_pEquipmentTable; }
    bool bPossibleEvolution() const { return m_bPossibleEvolution; }
    void bPossibleEvolution(bool value) { m_bPossibleEvolution = value; }
    int32_t equipUpgradeNum() const { return m_nEquipUpgradeNum; }
    int32_t equipExp() const { return m_nEquipExp; }

    // The piece becomes another row (after an evolution); reinforcement level and exp stay.
    void setUpgrade(int32_t tableID);
    // A reinforcement reply's new level and exp.
    void set_UpgradeEquipment(int32_t upgradeNum, int32_t exp);

    // Number of options of the row; 0 without a row.
    int32_t get_OptionLength() const;
    // The stat of option `index`; None outside the options.
    StatType get_OptionStatType(int32_t index) const;
    // The option's value with the reinforcement bonus; 0 outside the options.
    float get_OptionNum(int32_t index) const;
    // The reinforcement bonus part of the option's value alone; 0 outside the options.
    float get_RefOptionNum(int32_t index) const;
    // Highest reinforcement level of the piece's grade; -1 when the grade has none (or no row).
    int32_t get_MaxUpgradeNum() const;

private:
    // The base value of option `index`, or none outside the options.
    const float* baseOptionNum(int32_t index) const;

    int32_t m_nIdx = 0;
    int32_t m_nTableID = 0;
    const EquipmentTableData* m_pEquipmentTable = nullptr;
    bool m_bPossibleEvolution = false;
    int32_t m_nEquipUpgradeNum = 0;
    int32_t m_nEquipExp = 0;
};
