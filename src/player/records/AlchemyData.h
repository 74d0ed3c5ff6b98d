#pragma once
// An alchemy stone: two stat options, either in the account's bag or worn by a hero in one slot
// of one equipment piece. Other players' stones use the same record.
//
// The packed value p (grade × 256 + option 1 × 16 + option 2) travels in server rows and as the
// item id of a stone reward; the wear code w ((equipment type + 1) × 8 + slot + 1) names the slot
// of a worn stone.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "data/rows/AlchemyOption.h"
#include "data/rows/EquipmentType.h"
#include "data/tables/OrderedMap.h"
#include "data/wire/Json.h"

// Which option group a list is filtered by.
enum class AlchemySortType : int32_t {
    None = -1,
    All = 0,
    Atk = 1,
    Def = 2,
    Stat = 3,
};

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
    static constexpr int32_t protocolDataBit = 4;
    static constexpr int32_t protocolWearDataBit = 3;
    static constexpr int32_t ProtocolHavCntBit = 16;

    AlchemyData() = default;
    // A server row: [bag index, packed, value 1, value 2] in the bag, [unit id, wear code, packed,
    // value 1, value 2] worn. A short or malformed row leaves the missing parts 0 and logs.
    AlchemyData(const JsonValue& row, bool isBag);
    // A stone named by an item id (the packed value) and a count (option values 16 bits each,
    // value 1 high); neither in the bag nor worn.
    AlchemyData(int32_t itemIdx, int64_t haveCnt);
    // Explicit grade and options (monster stones of the rebirth stages).
    AlchemyData(int32_t grade, int32_t optionType1, int32_t optionNum1, int32_t optionType2, int32_t optionNum2);
    // A socket packet body at `offset`: twice [byte option][uint16 little-endian value]. The offset
    // moves past what was read; a body shorter than the six bytes gives two empty options and logs.
    AlchemyData(std::span<const uint8_t> body, size_t& offset);
    // A stone worn by that hero with no options yet; callers fill the wear place and options.
    explicit AlchemyData(int32_t unitIndex) : unitIndex(unitIndex) {}

    // The bag index of a bag stone, the wearing hero's unit id otherwise.
    int32_t Index() const { return isBag ? bagIndex : unitIndex; }
    EquipmentType UnitEquipType() const { return unitEquipType; }
    int32_t SlotNo() const { return slotNo; }
    EquipmentGrade Grade() const { return grade; }
    const std::vector<AlchemyOptionData>& OptionList() const { return optionList; }

    bool IsSameSortType(AlchemySortType sortType) const;
    float AtkValue() const;
    float DefValue() const;
    float StatValue() const;
    float TotValue() const;
    // The last position whose option is `option` and which is not `sameOptionIndex`; −1 when none.
    int32_t GetSameOptionIndex(AlchemyOption option, int32_t sameOptionIndex) const;
    // Adds each option's value to [old sum, new sum] of its entry (element 0 when isOld), so the
    // change window can compare a stone before and after a change.
    void GetOptionValueSum(OrderedMap<AlchemyOption, std::array<float, 2>>& sums, bool isOld) const;

    bool isBag = false;
    int32_t bagIndex = 0;
    int32_t unitIndex = 0;
    EquipmentType unitEquipType = EquipmentType::Weapon;
    int32_t slotNo = 0;
    EquipmentGrade grade = static_cast<EquipmentGrade>(0);  // 0 for a stone read from a packet
    std::vector<AlchemyOptionData> optionList;

private:
    void readPacked(int32_t packed, float value1, float value2);
};
