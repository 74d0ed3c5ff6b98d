#pragma once
// Rows of the guild and town tables: guild levels, the guild boss raid stages (boss data and
// ranking rewards merged per stage from two tables), the capture buff of each capture world, the
// guild boss weekly and guild battle rank rewards, the town work-room limits and stat factors, and
// the friend level rewards.
//
// Each row type is built from one server row by column position; the store decides where it is
// filed. Fields keep the table's names and are public for the store's passes; the accessors are
// the names the rest of the client reads them by.
#include <cstdint>
#include <vector>

#include "data/MoneyType.h"
#include "data/rows/GetItemData.h"
#include "data/rows/RowReader.h"
#include "data/rows/StageEventType.h"
#include "data/rows/TownType.h"

// One guild level (table 51). The bonuses arrive in hundredths of a percent and are kept in
// percent.
class GuildLevelTableData {
public:
    explicit GuildLevelTableData(RowReader& r);

    int32_t Level() const { return level; }
    int32_t NeedExp() const { return needExp; }
    float PAtk() const { return pAtk; }        // physical attack, as the AD battle buff
    float MAtk() const { return mAtk; }        // magic attack, as the AP battle buff
    float UserExp() const { return userExp; }  // player exp
    // Encouragement action points: granted = (bonus + 100) × amount / 100.
    float GldEncourangement() const { return gldEncouragement; }
    // Black coin income: income × (bonus + 100) / 100.
    float BlkCoin() const { return blkCoin; }
    float AtkSpdUp() const { return atkSpdUp; }
    float CoolTimeDown() const { return coolTimeDown; }

    int32_t level = 1;
    int32_t needExp = 0;
    float pAtk = 0.f;
    float mAtk = 0.f;
    float userExp = 0.f;
    float gldEncouragement = 0.f;
    float blkCoin = 0.f;
    float atkSpdUp = 0.f;
    float coolTimeDown = 0.f;
};

// One tier of a guild raid stage's ranking rewards (a row of table 34; column 0, the stage key,
// is the loader's).
class RaidReward {
public:
    explicit RaidReward(RowReader& r);
    RaidReward(int32_t damageRank, int32_t blackCoin, int32_t gold) : DmgRk(damageRank), BlcCo(blackCoin), Gold(gold) {}

    int32_t DmgRk = 0;  // last damage rank of the tier; 0 is a tier outside the ranking
    int32_t BlcCo = 0;
    int32_t Gold = 0;
};

// One guild boss raid stage. The boss data (table 35) and the ranking rewards (table 34) arrive in
// separate tables, in either order, and are merged into one entry per stage key.
class GuildRaidTableData {
public:
    // An entry known only by its stage key: no boss data, no ranking rewards.
    explicit GuildRaidTableData(int32_t stageKey) : StgIDX(stageKey) {}

    // The boss data of a table 35 row (columns 1-4). Nothing changes when the row is short.
    void set_StageData(RowReader& r);
    // Appends the ranking reward of a table 34 row. Nothing changes when the row is short.
    void set_StageRewardData(RowReader& r);

    // The reward of the first tier whose last rank reaches the rank; past the last tier, the last
    // tier's reward; none without ranking rewards.
    const RaidReward* get_RewardData(int32_t damageRank) const;
    // The most black coin the stage can pay out to one guild: the ranked tiers with the 15 % top
    // bonus, plus the clear reward of every member for every raid.
    int32_t get_MaxRewardBlackCoin() const;

    const std::vector<RaidReward>& rankingReward() const { return m_RankingReward; }

    int32_t StgIDX = 0;          // packed stage index (dungeon type 6 or 7)
    int32_t RwdBlcCo = 0;        // black coin per member for the clear
    int32_t BossMonIdx = 0;      // boss unit id
    int32_t BossMaxHP = 0;
    int32_t ClrBattlePoint = 0;  // battle power for the clear
    int32_t m_nMaxRewardBlackCoin = 0;  // black coin over the tiers of non-zero rank
    std::vector<RaidReward> m_RankingReward;
};

// The capture buff a guild gets for holding a capture world; built while the world table loads.
class GuildBuffTableData {
public:
    // Gold and exp buffs arrive in hundredths of a percent and are kept in percent (integer
    // division); every other buff is kept as given.
    GuildBuffTableData(int32_t worldNum, StageEventType buffType, int32_t buffValue);
    GuildBuffTableData(int32_t worldNum, int32_t buffType, int32_t buffValue)
        : GuildBuffTableData(worldNum, static_cast<StageEventType>(buffType), buffValue) {}

    int32_t worldNum() const { return m_nWorldNum; }
    StageEventType guildBuffType() const { return m_GuildBuffType; }
    int32_t buffValue() const { return m_nBuffValue; }

    int32_t m_nWorldNum = 0;
    StageEventType m_GuildBuffType = StageEventType::None;
    int32_t m_nBuffValue = 0;
};

// One tier of the guild boss weekly damage ranking (table 50); the tier starts at its rank and
// ends before the next row's.
class GuildRaidWeekReward {
public:
    explicit GuildRaidWeekReward(RowReader& r);

    int32_t stageIndex() const { return m_nStageIndex; }
    int32_t damageRnk() const { return m_nDamageRnk; }
    // All five triples, empty ones included.
    const std::vector<GetItemData>& rewardItemList() const { return m_RewardItemList; }

    int32_t m_nStageIndex = 0;
    int32_t m_nDamageRnk = 0;
    std::vector<GetItemData> m_RewardItemList;
};

// The guild battle ranking reward of one rank (table 41).
class GuildBattleRewardData {
public:
    explicit GuildBattleRewardData(RowReader& r);

    int32_t rank() const { return m_nRank; }
    int32_t gold() const { return m_nGold; }
    int32_t blackCoin() const { return m_nBlackCoin; }

    int32_t m_nRank = 0;
    int32_t m_nGold = 0;
    int32_t m_nBlackCoin = 0;
};

// One opening step of a town work room (table 29).
class TownLimitTableData {
public:
    explicit TownLimitTableData(RowReader& r);

    TownType townType() const { return m_TownType; }
    int32_t openSlotNum() const { return m_nOpenSlotNum; }
    int32_t userLevel() const { return m_nUserLevel; }  // player level that opens the slots

    TownType m_TownType = TownType::Mercenary;
    int32_t m_nOpenSlotNum = 0;
    int32_t m_nUserLevel = 0;
};

// How much each base stat of a hero counts in a town work room (table 31); the columns arrive in
// ten-thousandths.
class TownPointTableData {
public:
    explicit TownPointTableData(RowReader& r);

    TownType townType() const { return m_TownType; }
    float strValue() const { return m_fSTRValue; }
    float dexValue() const { return m_fDEXValue; }
    float intValue() const { return m_fINTValue; }
    float conValue() const { return m_fCONValue; }

    TownType m_TownType = TownType::Mercenary;
    float m_fSTRValue = 0.f;
    float m_fDEXValue = 0.f;
    float m_fINTValue = 0.f;
    float m_fCONValue = 0.f;
};

// The reward that falls due when a friend reaches a level (table 38).
class BroRewardTableData {
public:
    explicit BroRewardTableData(RowReader& r);

    int32_t level = 0;
    int32_t reward = 0;
};
