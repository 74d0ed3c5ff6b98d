/*
 * Turns the positional rows of the plunder replies into typed records and keeps the battle slots
 * of one opponent. The row constructors read cells by index and then unpack the room types from
 * the packed number; this works because that number's member is declared, and so initialised,
 * before the array made from it. Battle slots are created on first write and dropped by init, so a
 * slot is null until its room is set.
 */
#include "social/town/TownRecords.h"

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "data/wire/JsonDecode.h"

// Example: 136 is 8 + 128, so shifting by 3 and masking gives 1 for room 1, shifting by 6 gives 2
// for room 2 and shifting by 9 gives 0 for room 3. A three-bit value without an enumerator passes
// through the cast unchecked, so a switch over these types needs a default case.
std::array<TownType, 3> UnpackTownTypes(int32_t packed) {
    std::array<TownType, 3> types{};
    for (int p = 0; p < 3; ++p) types[size_t(p)] = TownType((packed >> (3 + 3 * p)) & 7);
    return types;
}

// ================================================================ plunder target

TownAttackData::TownAttackData(const JsonValue& row)
    : m_UserID(JsonDecode::cellLong(row, 0)),
      m_nBattlePoint(JsonDecode::cellInt(row, 1)),
      m_nTownTypeValue(JsonDecode::cellInt(row, 2)),
      m_nItemCountArr{JsonDecode::cellInt(row, 3), JsonDecode::cellInt(row, 4), JsonDecode::cellInt(row, 5)},
      m_sUserNickName(JsonDecode::cellText(row, 6)),
      m_nUserLevel(JsonDecode::cellInt(row, 7)),
      m_nUserOutLineNum(JsonDecode::cellInt(row, 8)),
      m_nUserRepMonIndex(JsonDecode::cellInt(row, 9)),
      m_TownTypeArr(UnpackTownTypes(m_nTownTypeValue)) {}

// ================================================================ battle slots

void TownBattleData::set_TownBattleData(int32_t townIndex, TownType type, TownBattleResult result,
                                        std::optional<std::vector<UnitData>> units, int32_t enemyBattlePoint) {
    m_nTownIndex = townIndex;
    m_TownType = type;
    m_TownResult = result;
    m_MonList = std::move(units);
    m_nEnemyBattlePoint = enemyBattlePoint;
}

void TownBattleData::init() {
    m_nTownIndex = 0;
    m_TownType = TownType::Empty;
    m_TownResult = TownBattleResult::None;
    if (m_MonList) m_MonList->clear();
}

void TownBattleUserData::set_TownBattleUser(int32_t teamLevel, std::string nickName, int32_t outLineNum, int32_t repMonIndex) {
    m_nUserTeamLevel = teamLevel;
    m_sUserNickName = std::move(nickName);
    m_nUserOutLineNum = outLineNum;
    m_nUserRepMonIndex = repMonIndex;
}

bool TownBattleUserData::set_TownBattleRoomData(int32_t townIndex, TownType type, TownBattleResult result,
                                                std::optional<std::vector<UnitData>> units, int32_t enemyBattlePoint) {
    if (townIndex < 0 || townIndex >= kSlots) return false;
    std::unique_ptr<TownBattleData>& slot = m_TownBattleDataArr[size_t(townIndex)];
    // A later call for the same room overwrites this slot in place.
    if (!slot) slot = std::make_unique<TownBattleData>();
    slot->set_TownBattleData(townIndex, type, result, std::move(units), enemyBattlePoint);
    return true;
}

void TownBattleUserData::init() {
    m_sUserNickName.clear();
    m_nUserOutLineNum = 0;
    m_nUserRepMonIndex = 0;
    for (std::unique_ptr<TownBattleData>& slot : m_TownBattleDataArr) {
        if (slot) slot->init();
        // townBattleData returns null for the room from here on; a pointer it gave out before is
        // no longer valid.
        slot.reset();
    }
}

const TownBattleData* TownBattleUserData::townBattleData(int32_t townIndex) const {
    if (townIndex < 0 || townIndex >= kSlots) return nullptr;
    return m_TownBattleDataArr[size_t(townIndex)].get();
}

// ================================================================ log entry

TownDefenceData::TownDefenceData(const JsonValue& row)
    : m_UserID(JsonDecode::cellLong(row, 0)),
      m_nTeamLevel(JsonDecode::cellInt(row, 1)),
      m_sUserNickName(JsonDecode::cellText(row, 2)),
      m_nTownTypeValue(JsonDecode::cellInt(row, 3)),
      m_nLostValueArr{JsonDecode::cellInt(row, 4), JsonDecode::cellInt(row, 5), JsonDecode::cellInt(row, 6)},
      m_nResultValue(JsonDecode::cellInt(row, 7)),
      m_AtkFlag(KindAtkDef(JsonDecode::cellInt(row, 8))),
      // The icon's hero comes before its frame in these rows.
      m_nUserRepMonIndex(JsonDecode::cellInt(row, 9)),
      m_nUserOutLineNum(JsonDecode::cellInt(row, 10)),
      m_PdMonFP(JsonDecode::cellInt(row, 11)),
      m_AttackTime(TimeManager::ParseExact(JsonDecode::cellText(row, 12))),
      m_TownTypeArr(UnpackTownTypes(m_nTownTypeValue)) {
    // Two bits a room, room 1 in bits 2 and 3. Example: 36 gives 1 (Lose) for room 1, 2 (Win) for
    // room 2 and 0 (None) for room 3, and that one Win turns m_bAllWin false.
    for (int i = 0; i < 3; ++i) {
        m_TownBattleResultArr[size_t(i)] = TownBattleResult((m_nResultValue >> (2 + 2 * i)) & 3);
        if (m_TownBattleResultArr[size_t(i)] == TownBattleResult::Win) m_bAllWin = false;
    }
}

// Equal moments give 0, so operator() is false both ways round, as the strict ordering of a sort
// requires.
int TownDefenceDataCompare::Compare(const TownDefenceData& x, const TownDefenceData& y) {
    if (x.attackTime() < y.attackTime()) return 1;
    if (x.attackTime() > y.attackTime()) return -1;
    return 0;
}
