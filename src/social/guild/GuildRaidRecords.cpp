/*
 * Turns raid table rows and raid replies into values ready to show, keeping no state between
 * calls. The helpers above the reply readers convert stage indexes, work out bonus shares and
 * group reward rows into ranges. The readers take stage ids from a reply and check them against
 * TableDataManager, so the tables must be loaded before a reply is read. A malformed list row
 * costs only itself and a warning, while an unknown stage makes the yesterday and target readers
 * return false. Grouped reward lines and weekly ranges point into the vectors passed in, which
 * must outlive them and stay unchanged.
 */
#include "social/guild/GuildRaidRecords.h"

#include <set>

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "data/DefineClass.h"
#include "data/DungeonType.h"
#include "data/MoneyType.h"
#include "data/rows/GuildTables.h"
#include "data/rows/StageData.h"
#include "data/rows/StageTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/wire/JsonDecode.h"
#include "platform/Log.h"

namespace guildraid {

int32_t BonusPercent(int32_t entrants) {
    // The higher threshold is tested first, since 15 entrants also pass the test for 10. With 12
    // entrants the first test fails and the second one decides.
    if (entrants >= RewardCount[1]) return DefineClass::GUILDRAID_15BONUS;
    if (entrants >= RewardCount[0]) return DefineClass::GUILDRAID_10BONUS;
    return 0;
}

int32_t BonusOf(int32_t value, int32_t percent) {
    // Two 32-bit factors always fit a 64-bit product, so large rewards do not overflow here. For a
    // value of 250 at 15 percent the product is 3750, the division gives 37.5 and the cast cuts it
    // to 37.
    const int64_t product = int64_t(value) * int64_t(percent);
    return int32_t(float(product) / 100.f);
}

bool IsJinStage(int32_t stageIndex) { return StageData(stageIndex).dungeonType() == DungeonType::JinRaidBoss; }

int32_t NormalStageOf(int32_t stageIndex) {
    // World and stage number are taken over unchanged, so a stage that is already normal maps to
    // itself, and JinStageOf undoes the step.
    const StageData s(stageIndex);
    return StageData::MakeStageIndex(DungeonType::RaidBoss, s.worldNum(), s.stageNum());
}

int32_t JinStageOf(int32_t stageIndex) {
    const StageData s(stageIndex);
    return StageData::MakeStageIndex(DungeonType::JinRaidBoss, s.worldNum(), s.stageNum());
}

const GuildRaidTableData* RaidRow(int32_t stageIndex, std::string_view who) {
    const GuildRaidTableData* row = TableDataManager::instance().get_GuildRaidTableData(stageIndex);
    if (!row) platform::Log::Warning(std::string(who) + ": stage " + std::to_string(stageIndex) + " has no guild raid row");
    return row;
}

const StageTableData* StageRow(int32_t stageIndex, std::string_view who) {
    const StageTableData* row = TableDataManager::instance().get_StageTableData(stageIndex);
    if (!row) platform::Log::Warning(std::string(who) + ": stage " + std::to_string(stageIndex) + " has no stage row");
    return row;
}

bool IsNormalRaidWorld(int32_t stageIndex) {
    // Goes by the dungeon type in the world's table row, unlike IsJinStage, which reads it from
    // the index itself. A world without a row counts as not normal.
    const WorldTableData* world = TableDataManager::instance().get_WorldTableData(StageData(stageIndex).worldIndex());
    return world && world->dungeonType() == DungeonType::RaidBoss;
}

std::string LeftTimeText(eng::TimeSpan span) {
    if (span.ticks() < 0) span = eng::TimeSpan();
    // Hours come from the total ticks, not from an hour-of-day part, so a span of 26 hours reads
    // 26 and not 02. The narrowing cast below is reached only for values under 10.
    const int64_t hours = span.ticks() / eng::TimeSpan::TicksPerHour;
    const std::string h = hours >= 10 ? std::to_string(hours) : StringFormat("{0:D2}", int32_t(hours));
    return StringFormat("{0}:{1}:{2}", h, StringFormat("{0:D2}", span.minutes()), StringFormat("{0:D2}", span.seconds()));
}

std::vector<RankRewardLine> GroupRankRewards(const std::vector<RaidReward>& rows) {
    std::vector<RankRewardLine> lines;
    bool open = false;
    RankRewardLine line;
    for (size_t i = 1; i < rows.size(); ++i) {
        const RaidReward& row = rows[i];
        if (row.DmgRk == 0) continue;
        if (open && row.Gold == line.data->Gold && row.BlcCo == line.data->BlcCo) {
            line.end = row.DmgRk;
            line.data = &row;
            continue;
        }
        if (open) lines.push_back(line);
        open = true;
        line = {row.DmgRk, row.DmgRk, &row};
    }
    // A line shows the last tier it holds: a rank-0 row between or after the tiers is no line's.
    if (open) lines.push_back(line);
    return lines;
}

RewardAmounts RankRewardAmounts(const RaidReward& row, bool jin, int32_t bonusPercent) {
    RewardAmounts out;
    out.gold = row.Gold;
    out.blackCoin = row.BlcCo;
    out.showAdded = bonusPercent >= 1 || jin;
    if (jin) {
        // Both halves use the same truncated division, so an odd amount loses one: 1001 gold shows
        // 500 plus 500.
        out.gold = row.Gold / 2;
        out.blackCoin = row.BlcCo / 2;
        out.addGold = out.gold;
        out.addBlackCoin = out.blackCoin;
    }
    // Added on top of the Jin half and worked out from the full row amount. A Jin row of 1000 gold
    // at 10 percent shows 500, with 500 + 100 = 600 added.
    if (bonusPercent > 0) {
        out.addGold += BonusOf(row.Gold, bonusPercent);
        out.addBlackCoin += BonusOf(row.BlcCo, bonusPercent);
    }
    return out;
}

std::vector<WeekRewardRange> WeekRewardRanges(const std::vector<GuildRaidWeekReward>& rows) {
    std::vector<WeekRewardRange> out;
    for (size_t i = 0; i < rows.size(); ++i) {
        const GuildRaidWeekReward& row = rows[i];
        const int32_t start = row.damageRnk();
        int32_t end = start;
        if (i + 1 < rows.size()) {
            // First ranks 1, 2, 3 and 10 give the ranges 1-1, 2-2, 3-9 and 10 to open. When the
            // next row follows directly, end keeps the start rank.
            if (rows[i + 1].damageRnk() > start + 1) end = rows[i + 1].damageRnk() - 1;
        } else {
            end = -1;
        }
        const auto& rewards = row.rewardItemList();
        // Left out only after its neighbours were measured: a row without a reward still closes
        // the range before it, so its ranks do not pass to the better tier.
        if (rewards.empty() || rewards.front().itemIconType() == MoneyType::None) continue;
        out.push_back({start, end, &row});
    }
    return out;
}

namespace {

// Indexes without a bounds check, so callers test the array's size before the first call.
bool Int(const JsonValue& row, size_t i, int32_t& out) { return JsonDecode::TryToInt(row[i], out); }

}  // namespace

bool ReadYesterdayRank(const JsonValue& reply, int32_t& stage, std::vector<YesterdayRankRow>& rows) {
    rows.clear();
    // Written before the checks, so the caller's stage changes even when false is returned; rows
    // is empty in that case.
    stage = JsonDecode::toInt("OpenStgIdx", reply);
    const JsonValue* list = JsonDecode::toList("RaidRkLst", reply);
    if (!list) {
        platform::Log::Warning("BldAlcRaidRwdRk: \"RaidRkLst\" is not a list; no ranking is shown");
        return false;
    }
    if (!RaidRow(stage, "BldAlcRaidRwdRk") || !StageRow(stage, "BldAlcRaidRwdRk")) return false;
    for (const JsonValue& cells : *list) {
        // Counts kept rows, so skipped ones do not use up the limit. The loop ends at the first
        // surplus row, which leaves one warning for the whole rest.
        if (rows.size() == kMaxYesterdayRows) {
            platform::Log::Warning("BldAlcRaidRwdRk: rows past " + std::to_string(kMaxYesterdayRows) + " dropped");
            break;
        }
        YesterdayRankRow r;
        // The kind and size tests must stay in front: the chain stops at the first failure, before
        // a missing cell is indexed. A half-filled r is simply discarded.
        const bool ok = cells.is_array() && cells.size() >= kYesterdayCells && Int(cells, 0, r.rank) && Int(cells, 1, r.damage) &&
                        Int(cells, 2, r.level) && JsonDecode::TryToString(cells[3], r.nick) && Int(cells, 4, r.heroId) &&
                        Int(cells, 5, r.power) && Int(cells, 6, r.heroLevel) && Int(cells, 7, r.upgrade) &&
                        Int(cells, 8, r.evolution) && Int(cells, 9, r.transcend);
        if (!ok) {
            platform::Log::Warning("BldAlcRaidRwdRk: a ranking row of fewer than ten cells or of the wrong kinds is skipped");
            continue;
        }
        rows.push_back(std::move(r));
    }
    return true;
}

bool BossRaidWeekInfoData::Read(const JsonValue& row, BossRaidWeekInfoData& out) {
    if (!row.is_array() || row.size() < 5) return false;
    // A failure part way leaves the earlier cells in out, so the caller passes a fresh record for
    // each row and drops it on false.
    return Int(row, 0, out.m_nStageIndex) && Int(row, 1, out.m_nMyGuildRank) && JsonDecode::TryToLong(row[2], out.m_lTotalDamage) &&
           Int(row, 3, out.m_nComboCnt) && Int(row, 4, out.m_nTotalGuildCnt);
}

BossRaidWeekInfo ReadBossRaidWeekInfo(const JsonValue& reply) {
    BossRaidWeekInfo info;
    info.endRead = TimeManager::TryParseExact(JsonDecode::toString("RaidWeekBossEndDate", reply), info.end);
    if (!info.endRead) {
        platform::Log::Warning("BldAlcRaidJoinInfo: \"RaidWeekBossEndDate\" does not parse; the week counts as over");
        // Set again because the failed parse was given info.end to write to. Reading goes on, so
        // the rows are still returned without a valid end.
        info.end = eng::DateTime::MinValue;
    }
    const JsonValue* holder = JsonDecode::toDic("RaidInfoLst", reply);
    const JsonValue* list = holder ? JsonDecode::toList("Data", *holder) : nullptr;
    if (!list) {
        platform::Log::Warning("BldAlcRaidJoinInfo: \"RaidInfoLst\" holds no \"Data\" list; every boss shows 0");
        return info;
    }
    for (const JsonValue& cells : *list) {
        BossRaidWeekInfoData row;
        if (!BossRaidWeekInfoData::Read(cells, row)) {
            platform::Log::Warning("BldAlcRaidJoinInfo: a weekly row of fewer than five cells or of the wrong kinds is skipped");
            continue;
        }
        if (!TableDataManager::instance().get_GuildRaidTableData(row.stageIndex())) {
            platform::Log::Warning("BldAlcRaidJoinInfo: the row of stage " + std::to_string(row.stageIndex()) +
                                   ", which has no guild raid row, is dropped");
            continue;
        }
        // emplace leaves an existing key alone, so the first row of a stage wins over later ones.
        if (!info.rows.emplace(row.stageIndex(), row).second)
            platform::Log::Warning("BldAlcRaidJoinInfo: a second row of stage " + std::to_string(row.stageIndex()) + " is dropped");
    }
    return info;
}

bool ReadRaidTargetReply(const JsonValue& reply, RaidTargetReply& out) {
    const JsonValue* stage = JsonDecode::member(reply, "SetStgIdx");
    if (!stage || !JsonDecode::TryToInt(*stage, out.SetStgIdx)) {
        platform::Log::Warning("BldAlcSetRaidStg: the reply names no chosen stage; the target stays");
        return false;
    }
    // out.SetStgIdx already holds the unknown stage when this returns false, so callers must not
    // use out then.
    if (!RaidRow(out.SetStgIdx, "BldAlcSetRaidStg") || !StageRow(out.SetStgIdx, "BldAlcSetRaidStg")) return false;
    out.RaidUserID = JsonDecode::toLong("RaidUserID", reply);
    out.hasItem = JsonDecode::has(reply, "ItTp");
    if (out.hasItem) {
        out.ItTp = JsonDecode::toInt("ItTp", reply);
        out.ItNum = JsonDecode::toLong("ItNum", reply);
        if (!IsMoneyTypeDefined(out.ItTp)) {
            platform::Log::Warning("BldAlcSetRaidStg: currency " + std::to_string(out.ItTp) + " is unknown; no total is kept");
            // The reply still succeeds, because the stage choice is valid without the currency.
            // ItTp and ItNum keep what was read, so hasItem has to be tested before either is
            // used.
            out.hasItem = false;
        }
    }
    return true;
}

}  // namespace guildraid
