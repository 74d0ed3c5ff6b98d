#pragma once
// Rows of the tables that configure the challenge and competitive modes: the challenge tower
// (stages, their units, the shop), the real-time raid and PvP windows, the Elba tower blessings
// and the ranking rewards of the 15-unit rank battle, the world boss and the colosseum league.
//
// Each row type is built from one server row by column position; the store decides where it is
// filed. Fields keep the table's names; the accessors are the names the rest of the client reads
// them by. Reward triples (kind, item id, count) become records that are not worn stones.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/MoneyType.h"
#include "data/rows/GetItemData.h"
#include "data/rows/ItemIconData.h"
#include "data/rows/ModeEnums.h"
#include "data/rows/RowReader.h"

// One challenge tower stage: its rule, difficulty, entry cost and clear reward (table 59).
class ChallengeTowerConceptData {
public:
    static constexpr MoneyType kRewardType = MoneyType::EternityStone;

    explicit ChallengeTowerConceptData(RowReader& r);

    int32_t Index() const { return index; }
    ChallengeTowerMode Mode() const { return mode; }
    ChallengeTowerDifficulty Difficulty() const { return difficulty; }
    int32_t NeedTicketCnt() const { return needTicketCnt; }
    int32_t NeedPower() const { return needPower; }
    const std::vector<int32_t>& HeroStartPos() const { return heroStartPosList; }
    int32_t RewardItemIndex() const { return rewardItemIndex; }
    int32_t RewardItemSubIndex() const { return rewardItemSubIndex; }
    int32_t RewardItemCnt() const { return rewardItemCnt; }
    const std::string& StgName() const { return stgName; }
    const std::string& StgTip() const { return stgTip; }

    int32_t index = 0;  // tower stage number; also groups the stage's wave entries
    ChallengeTowerMode mode = ChallengeTowerMode::NONE;
    ChallengeTowerDifficulty difficulty = ChallengeTowerDifficulty::NONE;
    int32_t needTicketCnt = 0;
    int32_t needPower = 0;                  // party battle power needed
    std::vector<int32_t> heroStartPosList;  // the three start slots, columns 5-7
    int32_t rewardItemIndex = 0;            // an EternityStone reward
    int32_t rewardItemSubIndex = 0;         // kept as sent; nothing reads it
    int32_t rewardItemCnt = 0;
    std::string stgName;
    std::string stgTip;
};

// One unit placed in a challenge tower stage: a monster, the boss or a fixed hero (table 60).
class ChallengeTowerWaveData {
public:
    static constexpr size_t kSkillCount = 6;

    explicit ChallengeTowerWaveData(RowReader& r);

    int32_t Index() const { return index; }
    int32_t Position() const { return position; }
    ::ChallengeTowerTeam ChallengeTowerTeam() const { return challengeTowerTeam; }
    int32_t MonIndex() const { return monIndex; }
    int32_t MonLevel() const { return monLevel; }
    int32_t MonDelayTime() const { return monDelayTime; }
    int32_t MonEvolution() const { return monEvolution; }
    int32_t MonUpgrade() const { return monUpgrade; }
    int32_t MonPolishing() const { return monPolishing; }
    int32_t MonEquipGrade() const { return monEquipGrade; }
    int64_t MonEquipUpgrade() const { return monEquipUpgrade; }
    bool IsModeTarget() const { return isModeTarget; }
    const std::array<int32_t, kSkillCount>& SkillList() const { return skillList; }
    int32_t MainSkillCoolTime() const { return mainSkillCoolTime; }

    int32_t index = 0;     // tower stage number
    int32_t position = 0;  // spawn slot on the battle map
    ::ChallengeTowerTeam challengeTowerTeam = ::ChallengeTowerTeam::MON;
    int32_t monIndex = 0;      // unit id, 0 = empty entry
    int32_t monLevel = 0;
    int32_t monDelayTime = 0;  // 0 = there from the start, otherwise joins later as a timed wave
    int32_t monEvolution = 0;
    int32_t monUpgrade = 0;
    int32_t monPolishing = 0;
    int32_t monEquipGrade = 0;     // packed, as the hero constructor from numbers takes it
    int64_t monEquipUpgrade = 0;   // packed, as the same constructor takes it
    bool isModeTarget = false;     // the unit the stage's mode rule is about (e.g. the escort)
    std::array<int32_t, kSkillCount> skillList{};  // skill levels, columns 12-17
    int32_t mainSkillCoolTime = 0;                 // 1 = the placed unit's cool-down gets +1000
};

// One slot of the challenge tower shop (table 61).
class ChallengeTowerShopItemData {
public:
    static constexpr MoneyType kCostType = MoneyType::EternityStone;

    explicit ChallengeTowerShopItemData(RowReader& r);

    int32_t SlotNum() const { return slotNum; }
    MoneyType ItTp() const { return itTp; }
    int32_t ItIdx() const { return itIdx; }
    int32_t ItNum() const { return itNum; }
    int32_t ItCost() const { return itCost; }

    int32_t slotNum = 0;  // purchases are recorded by slot number
    MoneyType itTp = MoneyType::None;
    int32_t itIdx = 0;
    int32_t itNum = 0;
    int32_t itCost = 0;   // paid in EternityStone
};

// A real-time raid boss (type 1) or the opening window of the real-time three-tower PvP (type 2)
// (table 43). A row whose column 0 is 3 or more has no type column: it is a raid row with the
// first five columns shifted left by one.
class RealRaidTableData {
public:
    static constexpr int32_t kRaidType = 1;
    static constexpr int32_t kPvpType = 2;
    static constexpr size_t kRewardCount = 5;

    explicit RealRaidTableData(RowReader& r);

    // Whether the raid (or the PvP window) is open by the game clock. A raid row with both masks
    // 0 is always open; a PvP row goes by the PvP row the store keeps (none: closed), not by
    // itself; any other type is closed. Without a game clock only the always-open case is open.
    bool Check_Open() const;
    // The same with the kept PvP row given.
    bool Check_Open(const RealRaidTableData* pvpRow) const;

    int32_t type() const { return m_nRealType; }
    int32_t index() const { return m_nIndex; }  // world number + enter level × 16
    int32_t worldNum() const { return m_nWorldNum; }
    int32_t enterUserLevel() const { return m_nEnterUserLevel; }
    int32_t weekValue() const { return m_nWeekValue; }  // Sunday 1 .. Saturday 64
    int32_t hourValue() const { return m_nHourValue; }  // bit h = hour h
    int32_t userExp() const { return m_nUserExp; }
    const std::vector<ItemIconData>& getItemList() const { return m_GetItemList; }

    int32_t m_nRealType = 0;
    int32_t m_nIndex = 0;
    int32_t m_nWorldNum = 0;
    int32_t m_nEnterUserLevel = 0;
    int32_t m_nWeekValue = 0;
    int32_t m_nHourValue = 0;
    int32_t m_nUserExp = 0;
    std::vector<ItemIconData> m_GetItemList;  // always five, empty triples included
};

// One blessing of the Elba tower (table 28). Column 3 is not read.
class ElbaBuffTableData {
public:
    explicit ElbaBuffTableData(RowReader& r);

    int32_t buffTypeIndex() const { return m_nBuffTypeIndex; }
    ElbaBuffType elbaBuffType() const { return m_ElbaBuffType; }
    int32_t value() const { return m_nValue; }
    const std::string& infoText() const { return m_sInfoText; }

    int32_t m_nBuffTypeIndex = 0;
    ElbaBuffType m_ElbaBuffType = ElbaBuffType::None;
    int32_t m_nValue = 0;
    std::string m_sInfoText;
};

// The reward of one rank: five fixed triples in columns 1-15, empty ones (type 0) included.
class RankRewardFiveTriples {
public:
    static constexpr size_t kRewardCount = 5;

    explicit RankRewardFiveTriples(RowReader& r);

    int32_t rank() const { return m_nRank; }
    const std::vector<GetItemData>& getItemData() const { return m_GetItemList; }

    int32_t m_nRank = 0;
    std::vector<GetItemData> m_GetItemList;
};

// 15-unit rank battle rewards (table 47).
class RankBattle15RewardTable : public RankRewardFiveTriples {
public:
    using RankRewardFiveTriples::RankRewardFiveTriples;
};

// World boss rank rewards (table 49).
class WorldBossRewardTable : public RankRewardFiveTriples {
public:
    using RankRewardFiveTriples::RankRewardFiveTriples;
};

// The reward of one colosseum league rank: as many whole triples as follow column 0; triples
// whose type is 0 or less are left out, a trailing partial triple is ignored.
class ColosseumRewardTriples {
public:
    explicit ColosseumRewardTriples(RowReader& r);

    int32_t Rank() const { return rank; }
    const std::vector<GetItemData>& RewardItemData() const { return rewardItemList; }

    int32_t rank = 0;
    std::vector<GetItemData> rewardItemList;
};

// League monthly rewards (table 55).
class ColosseumOfBloodMonthRewardData : public ColosseumRewardTriples {
public:
    using ColosseumRewardTriples::ColosseumRewardTriples;
};

// League weekly rewards (table 56).
class ColosseumOfBloodWeekRewardData : public ColosseumRewardTriples {
public:
    using ColosseumRewardTriples::ColosseumRewardTriples;
};
