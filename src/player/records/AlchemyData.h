#pragma once
// An alchemy stone the player holds: in the bag, or worn by a hero in an equipment slot. For now
// only what reward records read of it; the stone's grade, options and wear place come with the
// alchemy records.
#include <cstdint>
#include <vector>

#include "data/rows/AlchemyOption.h"
#include "data/rows/EquipmentType.h"

// ---- option record (hero stats; the rest of the alchemy records come later) ----
// One option of a stone: its kind and value.
class AlchemyOptionData {
public:
    AlchemyOptionData(AlchemyOption option, float value) : option(option), value(value) {}

    AlchemyOption Option() const { return option; }
    float Value() const { return value; }

    AlchemyOption option = AlchemyOption::NONE;
    float value = 0.f;
};

class AlchemyData {
public:
    AlchemyData() = default;
    explicit AlchemyData(int32_t index) : m_nIndex(index) {}

    // The bag index of a bag stone, the wearing hero's unit id of a worn one.
    int32_t Index() const { return m_nIndex; }

    // ---- options (hero stats; filled by the builders of the alchemy records later) ----
    const std::vector<AlchemyOptionData>& OptionList() const { return optionList; }
    std::vector<AlchemyOptionData> optionList;

    // ---- wear place (battle power; filled by the builders of the alchemy records later) ----
    // The equipment piece and slot a worn stone sits in.
    EquipmentType UnitEquipType() const { return unitEquipType; }
    int32_t SlotNo() const { return slotNo; }
    EquipmentType unitEquipType = EquipmentType::Weapon;
    int32_t slotNo = 0;

private:
    int32_t m_nIndex = 0;
};
