/*
 * Builds the guild, raid, town and related reward records from server rows, scaling fixed-point
 * columns to fractions on the way. Most are filled by their constructor in one go. A raid stage is
 * instead assembled by separate calls, one for the stage's own values and one per reward row, and
 * these calls also keep a running coin total. The reward lookup and the maximum coin figure rest
 * on what those calls have gathered so far.
 */
#include "data/rows/GuildTables.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "data/CsMath.h"
#include "data/DefineClass.h"

namespace {
// Rewards read from rows are never worn stones.
constexpr int32_t kNotWorn = -1;
constexpr int32_t kWeekRewardTriples = 5;

// A column in hundredths or ten-thousandths, scaled in single precision.
float Scaled(RowReader& r, size_t column, float divisor) { return static_cast<float>(r.Int(column)) / divisor; }
}  // namespace

// ---- GuildLevelTableData ----

GuildLevelTableData::GuildLevelTableData(RowReader& r) {
    level = r.Int(0);
    needExp = r.Int(1);
    // Columns 2 to 8 are in hundredths: 250 becomes 2.5.
    pAtk = Scaled(r, 2, 100.f);
    mAtk = Scaled(r, 3, 100.f);
    userExp = Scaled(r, 4, 100.f);
    gldEncouragement = Scaled(r, 5, 100.f);
    blkCoin = Scaled(r, 6, 100.f);
    atkSpdUp = Scaled(r, 7, 100.f);
    coolTimeDown = Scaled(r, 8, 100.f);
}

// ---- RaidReward ----

RaidReward::RaidReward(RowReader& r) {
    // Reading starts at column 1; column 0 is not used here.
    DmgRk = r.Int(1);
    BlcCo = r.Int(2);
    Gold = r.Int(3);
}

// ---- GuildRaidTableData ----

void GuildRaidTableData::set_StageData(RowReader& r) {
    // The columns go into locals first and are stored after the reader reports success, so a bad
    // row leaves the stage's earlier values untouched.
    const int32_t clearCoin = r.Int(1);
    const int32_t boss = r.Int(2);
    const int32_t bossHp = r.Int(3);
    const int32_t clearPower = r.Int(4);
    if (!r.ok()) return;
    RwdBlcCo = clearCoin;
    BossMonIdx = boss;
    BossMaxHP = bossHp;
    ClrBattlePoint = clearPower;
}

void GuildRaidTableData::set_StageRewardData(RowReader& r) {
    RaidReward reward(r);
    if (!r.ok()) return;
    // Rows of rank 0 stay out of the coin total but are still added to the list below.
    if (reward.DmgRk != 0) m_nMaxRewardBlackCoin = cs::WrapAdd(m_nMaxRewardBlackCoin, reward.BlcCo);
    m_RankingReward.push_back(reward);
}

// Takes the first row whose rank is not below the one asked for, so rows must have been added in
// ascending rank. With rows 1, 3 and 10, rank 2 gets row 3 and rank 50 falls back to row 10. The
// pointer refers into the list and may dangle once another reward row is added.
const RaidReward* GuildRaidTableData::get_RewardData(int32_t damageRank) const {
    if (m_RankingReward.empty()) return nullptr;
    for (const RaidReward& reward : m_RankingReward) {
        if (reward.DmgRk >= damageRank) return &reward;
    }
    return &m_RankingReward.back();
}

int32_t GuildRaidTableData::get_MaxRewardBlackCoin() const {
    // The bonus is a percentage on top of the ranked coins: 50 would give a factor of 1.5 and turn
    // 1000 coins into 1500. Clear coins are added afterwards without the bonus.
    const float bonus = (static_cast<float>(DefineClass::GUILDRAID_15BONUS) + 100.f) / 100.f;
    const int32_t ranked = cs::TruncToInt32(bonus * static_cast<float>(m_nMaxRewardBlackCoin));
    const int32_t cleared =
        cs::WrapMul(cs::WrapMul(RwdBlcCo, DefineClass::MAX_GUILD_USERNUM), DefineClass::MAX_BossRaidNUM);
    return cs::WrapAdd(ranked, cleared);
}

// ---- GuildBuffTableData ----

GuildBuffTableData::GuildBuffTableData(int32_t worldNum, StageEventType buffType, int32_t buffValue)
    : m_nWorldNum(worldNum), m_GuildBuffType(buffType), m_nBuffValue(buffValue) {
    // Gold and experience values arrive in hundredths of a percent and lose their fraction, so
    // 1550 becomes 15; other buffs keep the raw value.
    if (buffType == StageEventType::StageGold || buffType == StageEventType::StageExp) m_nBuffValue = buffValue / 100;
}

// ---- GuildRaidWeekReward ----

GuildRaidWeekReward::GuildRaidWeekReward(RowReader& r) {
    m_nStageIndex = r.Int(0);
    m_nDamageRnk = r.Int(1);
    m_RewardItemList.reserve(kWeekRewardTriples);
    for (int32_t i = 0; i < kWeekRewardTriples; ++i) {
        // Triples start at columns 2, 5, 8, 11 and 14, so the last count is column 16. Empty
        // triples are kept, which leaves the list at five entries.
        const size_t at = 2 + static_cast<size_t>(i) * 3;
        const auto kind = static_cast<MoneyType>(r.Int(at));
        const int32_t id = r.Int(at + 1);
        const int32_t count = r.Int(at + 2);
        m_RewardItemList.emplace_back(kind, id, count, kNotWorn);
    }
}

// ---- GuildBattleRewardData ----

GuildBattleRewardData::GuildBattleRewardData(RowReader& r) {
    m_nRank = r.Int(0);
    m_nGold = r.Int(1);
    m_nBlackCoin = r.Int(2);
}

// ---- TownLimitTableData ----

TownLimitTableData::TownLimitTableData(RowReader& r) {
    m_TownType = static_cast<TownType>(r.Int(0));
    m_nOpenSlotNum = r.Int(1);
    m_nUserLevel = r.Int(2);
}

// ---- TownPointTableData ----

TownPointTableData::TownPointTableData(RowReader& r) {
    m_TownType = static_cast<TownType>(r.Int(0));
    // These four are in ten-thousandths, unlike the guild level's hundredths: 125 becomes 0.0125.
    m_fSTRValue = Scaled(r, 1, 10000.f);
    m_fDEXValue = Scaled(r, 2, 10000.f);
    m_fINTValue = Scaled(r, 3, 10000.f);
    m_fCONValue = Scaled(r, 4, 10000.f);
}

// ---- BroRewardTableData ----

BroRewardTableData::BroRewardTableData(RowReader& r) {
    level = r.Int(0);
    reward = r.Int(1);
}
