#pragma once
// The relay tower's floor records and the carried state of one unit. The server builds the tower
// in stages (a monster room, a reward room and, for some stages, a holy place); the client only
// numbers the floors. Nothing is restored between floors, so every hero and every enemy of the
// current monster room carries its HP and main-skill charge as fractions.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/rows/ModeEnums.h"
#include "data/wire/Json.h"
#include "player/heroes/UnitData.h"

class TeamSkillTree;

enum class ElbaType : int32_t { Monster = 0, Reward = 1, HolyPlace = 2, Max = 3 };

class ElbaData {
public:
    ElbaData(ElbaType type, int32_t stageIndex, int32_t floorNum, bool cleared)
        : m_ElbaType(type), m_nElbaStageIndex(stageIndex), m_nFloorNum(floorNum), m_bCom(cleared) {}
    virtual ~ElbaData() = default;
    ElbaData(const ElbaData&) = delete;
    ElbaData& operator=(const ElbaData&) = delete;

    ElbaType elbaType() const { return m_ElbaType; }
    int32_t elbaStageIndex() const { return m_nElbaStageIndex; }
    int32_t floorNum() const { return m_nFloorNum; }
    bool bCom() const { return m_bCom; }
    void bCom(bool cleared) { m_bCom = cleared; }

protected:
    ElbaType m_ElbaType;
    int32_t m_nElbaStageIndex;
    int32_t m_nFloorNum;
    bool m_bCom;
};

// A stored team of another player, to be beaten in an automatic battle.
class ElbaMonsterData : public ElbaData {
public:
    // The battle has five enemy slots: heroes past the fifth are dropped with a log line.
    static constexpr size_t kMaxTeam = 5;

    ElbaMonsterData(int32_t stageIndex, int32_t floorNum, const JsonValue& stage, bool cleared);
    ~ElbaMonsterData() override;

    const std::string& userNick() const { return m_sUserNick; }
    int32_t userLevel() const { return m_nUserLevel; }
    int32_t repMonIdx() const { return m_nRepMonIdx; }
    const std::vector<UnitData>& monsterDataList() const { return m_MonsterDataList; }
    // The battle builds the enemies from these records (their stats are recomputed for the fight).
    std::vector<UnitData>& monsterDataList() { return m_MonsterDataList; }
    const std::shared_ptr<TeamSkillTree>& teamSkillTree() const { return m_teamSkillTree; }
    void teamSkillTree(std::shared_ptr<TeamSkillTree> tree) { m_teamSkillTree = std::move(tree); }
    int32_t battlePoint() const { return m_nBattlePoint; }

    int32_t BdIdx = 0;

private:
    std::string m_sUserNick;
    int32_t m_nUserLevel = 0;
    int32_t m_nRepMonIdx = 1;
    std::vector<UnitData> m_MonsterDataList;
    std::shared_ptr<TeamSkillTree> m_teamSkillTree;
    int32_t m_nBattlePoint = 0;
};

class ElbaRewardData : public ElbaData {
public:
    ElbaRewardData(int32_t stageIndex, int32_t floorNum, int32_t gold, bool cleared)
        : ElbaData(ElbaType::Reward, stageIndex, floorNum, cleared), m_nDropGold(gold) {}
    int32_t dropGold() const { return m_nDropGold; }

private:
    int32_t m_nDropGold;
};

class ElbaHolyPlace : public ElbaData {
public:
    ElbaHolyPlace(int32_t stageIndex, int32_t floorNum, int32_t buffIndex, bool cleared)
        : ElbaData(ElbaType::HolyPlace, stageIndex, floorNum, cleared), m_nElbaBuffIndex(buffIndex) {}
    // The key of the table 28 row describing the buff.
    int32_t elbaBuffIndex() const { return m_nElbaBuffIndex; }

private:
    int32_t m_nElbaBuffIndex;
};

// The carried state of one unit. The server sends states as rows of integers, each fraction ×
// 10000: [charge, five further cooldown slots, HP, (hero table id)]. Fractions are kept as sent;
// the battle clamps them where it applies them.
class ElbaUnitData {
public:
    static constexpr float kScale = 10000.f;
    // A hero row also carries its table id; an enemy row does not.
    static constexpr size_t kHeroRowSize = 9, kEnemyRowSize = 8;
    static constexpr size_t kHpCell = 7, kHeroIdCell = 8;

    ElbaUnitData(float hpPer, float chargePer);
    explicit ElbaUnitData(const JsonValue& row);

    void refresh_ElbaUnitData(float hpPer, float chargePer);
    void refresh_ElbaUnitData(const ElbaUnitData& other);
    void refresh_ElbaUnitData(const JsonValue& row);

    float hpPer() const { return m_fHpPer; }
    const std::array<float, 7>& skillCoolPerArr() const { return m_fSkillCoolPerArr; }

    // Cell `index` of a state row as a fraction; 0 when the cell is missing or no integer.
    static float RowFraction(const JsonValue& row, size_t index);

private:
    float m_fHpPer = 0.f;
    std::array<float, 7> m_fSkillCoolPerArr{};
};
