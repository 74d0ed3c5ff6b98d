#pragma once
// The plain records that carry plunder data from the town manager, which decodes every town
// reply, to the plunder screens: a plunder target (a row of "PlunderLst"), the opponent of the
// last plunder with one battle slot per room, and a plunder log entry (a row of "Log"). They hold
// what the server sent; the outcome of every plundered room is the server's.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/rows/TownType.h"
#include "data/wire/Json.h"
#include "engine/DateTime.h"
#include "player/heroes/UnitData.h"

enum class TownBattleResult : int32_t { None = 0, Lose = 1, Win = 2 };

// Whether a log entry is the player's attack or a defence; Total is the log's "all" filter.
enum class KindAtkDef : int32_t { Def = 0, Atk = 1, Total = 2 };

// Room types travel packed three bits a room, room 1 in bits 3 to 5; bits 0 to 2 carry nothing.
std::array<TownType, 3> UnpackTownTypes(int32_t packed);

// One plunder target: a row of ten values read by position.
class TownAttackData {
public:
    static constexpr size_t kRowSize = 10;
    // A row shorter than ten values reads its missing cells as 0 or empty text.
    explicit TownAttackData(const JsonValue& row);

    int64_t userID() const { return m_UserID; }
    int32_t battlePoint() const { return m_nBattlePoint; }
    const std::array<int32_t, 3>& itemCountArr() const { return m_nItemCountArr; }
    const std::string& userNickName() const { return m_sUserNickName; }
    int32_t userLevel() const { return m_nUserLevel; }
    int32_t userOutLineNum() const { return m_nUserOutLineNum; }
    int32_t userRepMonIndex() const { return m_nUserRepMonIndex; }
    const std::array<TownType, 3>& townTypeArr() const { return m_TownTypeArr; }

private:
    int64_t m_UserID = 0;
    int32_t m_nBattlePoint = 0;
    int32_t m_nTownTypeValue = 0;
    std::array<int32_t, 3> m_nItemCountArr{};
    std::string m_sUserNickName;
    int32_t m_nUserLevel = 0;
    int32_t m_nUserOutLineNum = 0;
    int32_t m_nUserRepMonIndex = 0;
    std::array<TownType, 3> m_TownTypeArr{};
};

// One room of the opponent's town as the plunder fought it.
class TownBattleData {
public:
    // `units` is none for the rooms whose heroes the reply does not carry (Mercenary, Empty).
    void set_TownBattleData(int32_t townIndex, TownType type, TownBattleResult result,
                            std::optional<std::vector<UnitData>> units, int32_t enemyBattlePoint);
    void init();

    int32_t townIndex() const { return m_nTownIndex; }
    TownType townType() const { return m_TownType; }
    TownBattleResult townResult() const { return m_TownResult; }
    const std::optional<std::vector<UnitData>>& monList() const { return m_MonList; }
    int32_t enemyBattlePoint() const { return m_nEnemyBattlePoint; }

private:
    int32_t m_nTownIndex = 0;
    TownType m_TownType = TownType::Empty;
    TownBattleResult m_TownResult = TownBattleResult::None;
    std::optional<std::vector<UnitData>> m_MonList = std::vector<UnitData>{};
    int32_t m_nEnemyBattlePoint = 0;
};

// The opponent of the last plunder and its battle slots by room index 0 to 3.
class TownBattleUserData {
public:
    static constexpr int32_t kSlots = 4;

    void set_TownBattleUser(int32_t teamLevel, std::string nickName, int32_t outLineNum, int32_t repMonIndex);
    // False (and nothing stored) for an index without a slot.
    bool set_TownBattleRoomData(int32_t townIndex, TownType type, TownBattleResult result,
                                std::optional<std::vector<UnitData>> units, int32_t enemyBattlePoint);
    // Forgets the opponent but its team level, and every slot.
    void init();

    int32_t userTeamLevel() const { return m_nUserTeamLevel; }
    const std::string& userNickName() const { return m_sUserNickName; }
    int32_t userOutLineNum() const { return m_nUserOutLineNum; }
    int32_t userRepMonIndex() const { return m_nUserRepMonIndex; }
    // The slot of that room; null when the reply never named it (or the index has no slot).
    const TownBattleData* townBattleData(int32_t townIndex) const;

private:
    int32_t m_nUserTeamLevel = 0;
    std::string m_sUserNickName;
    int32_t m_nUserOutLineNum = 0;
    int32_t m_nUserRepMonIndex = 0;
    std::array<std::unique_ptr<TownBattleData>, kSlots> m_TownBattleDataArr;
};

// One plunder log entry: a row of thirteen values read by position.
class TownDefenceData {
public:
    static constexpr size_t kRowSize = 13;
    explicit TownDefenceData(const JsonValue& row);

    int64_t userID() const { return m_UserID; }
    int32_t teamLevel() const { return m_nTeamLevel; }
    const std::string& userNickName() const { return m_sUserNickName; }
    const std::array<int32_t, 3>& lostValueArr() const { return m_nLostValueArr; }
    KindAtkDef AtkFlag() const { return m_AtkFlag; }
    int32_t userRepMonIndex() const { return m_nUserRepMonIndex; }
    int32_t userOutLineNum() const { return m_nUserOutLineNum; }
    int32_t PdMonFP() const { return m_PdMonFP; }
    eng::DateTime attackTime() const { return m_AttackTime; }
    const std::array<TownType, 3>& townTypeArr() const { return m_TownTypeArr; }
    const std::array<TownBattleResult, 3>& townBattleResultArr() const { return m_TownBattleResultArr; }
    // True when no room was won. The log colours an entry by it.
    bool bAllWin() const { return m_bAllWin; }

private:
    int64_t m_UserID = 0;
    int32_t m_nTeamLevel = 0;
    std::string m_sUserNickName;
    int32_t m_nTownTypeValue = 0;
    std::array<int32_t, 3> m_nLostValueArr{};
    int32_t m_nResultValue = 0;
    KindAtkDef m_AtkFlag = KindAtkDef::Def;
    int32_t m_nUserRepMonIndex = 0;
    int32_t m_nUserOutLineNum = 0;
    int32_t m_PdMonFP = 0;
    eng::DateTime m_AttackTime;
    std::array<TownType, 3> m_TownTypeArr{};
    std::array<TownBattleResult, 3> m_TownBattleResultArr{};
    bool m_bAllWin = true;
};

// Newest first: 1 when x is older than y, -1 when newer, 0 for the same moment.
struct TownDefenceDataCompare {
    static int Compare(const TownDefenceData& x, const TownDefenceData& y);
    bool operator()(const TownDefenceData& x, const TownDefenceData& y) const { return Compare(x, y) < 0; }
};
