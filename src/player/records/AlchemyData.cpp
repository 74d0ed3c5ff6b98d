/*
 * Builds an alchemy stone from a JSON row, an item id with a count, explicit numbers or a packet
 * body, and answers queries over its options. Rows go through readPacked, which replaces the
 * option list; the other constructors here append to a list that starts empty. Each of these paths
 * leaves exactly two entries, option 1 at position 0 and option 2 at position 1. Filters and group
 * sums share one numbering: 1 to 4 attack, 5 to 8 defence, 9 to 12 stat.
 */
#include "player/records/AlchemyData.h"

#include <nlohmann/json.hpp>

#include "data/wire/JsonDecode.h"
#include "platform/Log.h"

namespace {

// Element i of a row as a 32-bit integer; 0 (and a log line) when it is missing or not a number.
int32_t RowInt(const JsonValue& row, size_t i) {
    int32_t v = 0;
    // The array and range tests must come first, since they guard the access to row[i].
    if (!row.is_array() || i >= row.size() || !JsonDecode::TryToInt(row[i], v)) {
        platform::Log::Error("AlchemyData: bad row element " + std::to_string(i));
        return 0;
    }
    return v;
}

bool InGroup(int32_t option, int32_t lo, int32_t hi) { return option >= lo && option <= hi; }

float GroupSum(const std::vector<AlchemyOptionData>& options, int32_t lo, int32_t hi) {
    float sum = 0.f;
    for (const AlchemyOptionData& o : options)
        if (InGroup(static_cast<int32_t>(o.option), lo, hi)) sum += o.value;
    return sum;
}

// A value below 256 has no grade bits and is taken as the grade itself; 1298 (5 × 256 + 1 × 16 +
// 2) gives grade 5.
EquipmentGrade GradeOf(int32_t packed) { return static_cast<EquipmentGrade>(packed < 256 ? packed : packed >> 8); }

}  // namespace

AlchemyData::AlchemyData(const JsonValue& row, bool isBag) : isBag(isBag) {
    if (isBag) {
        bagIndex = RowInt(row, 0);
        readPacked(RowInt(row, 1), static_cast<float>(RowInt(row, 2)), static_cast<float>(RowInt(row, 3)));
    } else {
        unitIndex = RowInt(row, 0);
        const int32_t wear = RowInt(row, 1);
        // Both parts are stored plus one: code 19 gives type (19 >> 3) - 1 = 1 and slot (19 & 7) -
        // 1 = 2. A code of 0 gives -1 for both.
        unitEquipType = static_cast<EquipmentType>((wear >> protocolWearDataBit) - 1);
        slotNo = (wear & 7) - 1;
        readPacked(RowInt(row, 2), static_cast<float>(RowInt(row, 3)), static_cast<float>(RowInt(row, 4)));
    }
}

AlchemyData::AlchemyData(int32_t itemIdx, int64_t haveCnt) {
    grade = GradeOf(itemIdx);
    const int32_t option1 = itemIdx < 256 ? 0 : (itemIdx >> protocolDataBit) & 15;
    const int32_t option2 = itemIdx < 16 ? 0 : itemIdx & 15;
    float value1 = 0.f;
    float value2 = 0.f;
    // 655380 is 10 × 65536 + 20, so the values are 10 and 20; a smaller count than 65536 leaves
    // both at 0.
    if (haveCnt >= 65536) {
        value1 = static_cast<float>((haveCnt >> ProtocolHavCntBit) & 65535);
        value2 = static_cast<float>(haveCnt & 65535);
    }
    optionList.emplace_back(static_cast<AlchemyOption>(option1), value1);
    optionList.emplace_back(static_cast<AlchemyOption>(option2), value2);
}

AlchemyData::AlchemyData(int32_t grade, int32_t optionType1, int32_t optionNum1, int32_t optionType2,
                         int32_t optionNum2)
    : grade(static_cast<EquipmentGrade>(grade)) {
    optionList.emplace_back(static_cast<AlchemyOption>(optionType1), static_cast<float>(optionNum1));
    optionList.emplace_back(static_cast<AlchemyOption>(optionType2), static_cast<float>(optionNum2));
}

void AlchemyData::readPacked(int32_t packed, float value1, float value2) {
    grade = GradeOf(packed);
    optionList.clear();
    optionList.emplace_back(static_cast<AlchemyOption>((packed >> protocolDataBit) & 15), value1);
    optionList.emplace_back(static_cast<AlchemyOption>(packed & 15), value2);
}

bool AlchemyData::IsSameSortType(AlchemySortType sortType) const {
    if (sortType == AlchemySortType::All) return true;
    int32_t lo = 0;
    int32_t hi = -1;
    switch (sortType) {
        case AlchemySortType::Atk: lo = 1, hi = 4; break;
        case AlchemySortType::Def: lo = 5, hi = 8; break;
        case AlchemySortType::Stat: lo = 9, hi = 12; break;
        default: return false;
    }
    for (const AlchemyOptionData& o : optionList)
        if (InGroup(static_cast<int32_t>(o.option), lo, hi)) return true;
    return false;
}

float AlchemyData::AtkValue() const { return GroupSum(optionList, 1, 4); }
float AlchemyData::DefValue() const { return GroupSum(optionList, 5, 8); }
float AlchemyData::StatValue() const { return GroupSum(optionList, 9, 12); }

// Counts options outside the three groups too, so it can exceed the sum of AtkValue, DefValue and
// StatValue.
float AlchemyData::TotValue() const {
    float sum = 0.f;
    for (const AlchemyOptionData& o : optionList) sum += o.value;
    return sum;
}

int32_t AlchemyData::GetSameOptionIndex(AlchemyOption option, int32_t sameOptionIndex) const {
    int32_t found = -1;
    // Runs on after a match, so the last one wins. With options 3 and 3, excluding position 1
    // gives 0; passing -1 excludes nothing.
    for (int32_t i = 0; i < static_cast<int32_t>(optionList.size()); ++i)
        if (optionList[static_cast<size_t>(i)].option == option && i != sameOptionIndex) found = i;
    return found;
}

AlchemyData::AlchemyData(std::span<const uint8_t> body, size_t& offset) {
    // The first test keeps the unsigned subtraction from wrapping when offset is already past the
    // end.
    if (offset > body.size() || body.size() - offset < 6) {
        platform::Log::Error("AlchemyData: packet too short for a stone");
        // Moving to the end makes a further stone read from this body fail here as well.
        offset = body.size();
        optionList.emplace_back(AlchemyOption::NONE, 0.f);
        optionList.emplace_back(AlchemyOption::NONE, 0.f);
        return;
    }
    for (int i = 0; i < 2; ++i) {
        const uint8_t option = body[offset];
        // Low byte first: bytes 44 and 1 give 44 + 256 = 300.
        const uint16_t value = static_cast<uint16_t>(body[offset + 1] | (body[offset + 2] << 8));
        offset += 3;
        optionList.emplace_back(static_cast<AlchemyOption>(option), static_cast<float>(value));
    }
}

void AlchemyData::GetOptionValueSum(OrderedMap<AlchemyOption, std::array<float, 2>>& sums, bool isOld) const {
    // Two options of the same kind add up in one entry. Nothing is cleared here, so the caller
    // passes the same map for the old and the new stone.
    for (const AlchemyOptionData& o : optionList) sums[o.option][isOld ? 0 : 1] += o.value;
}
