/*
 * Turns server rows into typed records for stages, worlds, extra rewards, rank tiers and
 * counter-attack drops. Each constructor reads its columns by fixed position through a RowReader,
 * so the column numbers must match the table layout. Worlds have a second source, the account's
 * dungeon records, and both paths end their index handling in deriveKinds, which keeps the dungeon
 * type, world number and sub-kinds in step with the index.
 */
#include "data/rows/StageTables.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "data/rows/GetItemData.h"
#include "data/wire/JsonDecode.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"

namespace {
constexpr int32_t kCaptureDungeon = static_cast<int32_t>(DungeonType::CaptureDungeon);
// Capture worlds are neither special-dungeon nor time-tower worlds.
constexpr int32_t kNoSubKind = 6;
constexpr int32_t kMaxClearTicketsPerUse = 10;
}  // namespace

// ---- StageTableData ----

namespace {

// A list column kept as a short list: read without a vector where the cell allows.
IntList ListColumn(RowReader& r, size_t column) {
    int32_t values[RowReader::kShortList];
    size_t count = 0;
    // When the short read declines the cell, its buffer is ignored and the same column is read
    // again through the general list reader.
    if (r.ShortIntArray(column, values, count)) return IntList(values, count);
    return IntList(r.IntArray(column));
}

}  // namespace

StageTableData::StageTableData(RowReader& r) {
    m_nStageIndex = r.Int(0);
    m_StageData = StageData(m_nStageIndex);
    // One column packs two facts: the low two bits are the stage type, the rest the trap mark. A 5
    // gives a boss stage with traps; an 8 gives a normal stage without, because 8 >> 2 is 2 and
    // only exactly 1 counts.
    const int32_t kind = r.Int(1);
    m_StageType = static_cast<StageType>(kind & 3);
    m_bUseTrap = (kind >> 2) == 1;
    m_nNeedPoint = r.Int(2);
    m_nMapID = r.Int(3);
    m_nRecommendBattlePoint = r.Int(4);
    m_sStageName = r.Str(5);
    m_sStageInfo = r.Str(6);
    m_nBossMonIndex = r.Int(7);
    m_aMonIndex = ListColumn(r, 8);
    m_aDropItemType = ListColumn(r, 9);
    m_aUpgradeUnitMatIndex = ListColumn(r, 10);
    m_aEquipmentMatIndex = ListColumn(r, 11);
    m_aUnitPieceIndex = ListColumn(r, 12);
    m_aEtcItemIndex = ListColumn(r, 13);
}

bool StageTableData::ToIntArray(const JsonValue& value, std::vector<int32_t>& out) {
    // Wrapping the value as a one-column row lets it pass through the same list conversion as a
    // table cell.
    const JsonValue row = JsonValue::array({value});
    RowReader r(row, "StageTableData");
    out = r.IntArray(0);
    if (!r.ok()) out.clear();
    return r.ok();
}

int32_t StageTableData::get_clrtkCnt() const {
    const UserMain& user = UserMain::instance();
    const int32_t held = static_cast<int32_t>(user.playerPoint(MoneyType::ClrTk));
    int32_t byPoints = 0;
    // The check also prevents a division by zero. With 35 points, a cost of 6 and 8 tickets held,
    // the points pay for 5 entries, so the result is 5.
    if (m_nNeedPoint >= 1) byPoints = static_cast<int32_t>(user.playerPoint(MoneyType::WtBell) / m_nNeedPoint);
    return std::min(byPoints, std::min(held, kMaxClearTicketsPerUse));
}

// ---- WorldTableData ----

WorldTableData::WorldTableData(RowReader& r) {
    m_nWorldIndex = r.Int(0);
    m_Tribe = static_cast<TribeType>(r.Int(1));
    m_nOpenTime = r.Int(2);
    m_nEnterLevel = r.Int(3);
    m_nWeekValue = r.Int(4);
    m_nHourValue = r.Int(5);
    m_sApplyStartTime = r.Str(6);
    m_sApplyEndTime = r.Str(7);
    m_sWorldName = r.Str(8);
    m_sWorldInfo = r.Str(9);
    m_sWorldImgUrl = r.Str(10);
    // Must run before the guild columns are read, since the dungeon type derived here decides
    // whether the row has them.
    deriveKinds();
    if (static_cast<int32_t>(m_DungeonType) == kCaptureDungeon) {
        m_nGuildBuffType = r.Int(11);
        m_nGuildBuffValue = r.Int(12);
        m_bHasGuildBuff = r.ok();
    }
    if (r.size() > 13) {
        m_RequestMoneyType = static_cast<MoneyType>(r.Int(13));
        m_RequestMoneyNum = r.Int(14);
    }
}

void WorldTableData::deriveKinds() {
    const int32_t low = m_nWorldIndex & 4095;
    m_DungeonType = static_cast<DungeonType>(m_nWorldIndex >> 12);
    m_nWorldNum = low >> 6;
    if (static_cast<int32_t>(m_DungeonType) == kCaptureDungeon) {
        m_nSubDgnType = kNoSubKind;
        m_TimeDungeonType = static_cast<TimeDungeonType>(kNoSubKind);
    } else {
        // Dropping nine bits removes the stage and the low three world bits. The two groupings
        // differ at multiples of eight: world 8 gives sub-kind 1 but time-tower group 0, while
        // world 9 gives 1 for both.
        m_nSubDgnType = low >> 9;
        m_TimeDungeonType = static_cast<TimeDungeonType>((m_nWorldNum - 1) >> 3);
    }
}

bool WorldTableData::reset_WorldData(const JsonValue& record) {
    if (!record.is_array() || record.size() < 6) {
        platform::Log::Error("WorldTableData.reset_WorldData: not a dungeon record: " + JsonDump(record));
        return false;
    }
    auto intAt = [&](size_t i) {
        int32_t v = 0;
        if (!JsonDecode::TryToInt(record[i], v))
            platform::Log::Error("WorldTableData.reset_WorldData Index == " + std::to_string(i));
        return v;
    };
    auto textAt = [&](size_t i) {
        std::string v;
        if (!JsonDecode::TryToString(record[i], v))
            platform::Log::Error("WorldTableData.reset_WorldData Index == " + std::to_string(i));
        return v;
    };
    // A record carries no tribe or open time, so its entries 1 to 5 correspond to table columns 3
    // to 7.
    m_nWorldIndex = intAt(0);
    m_nEnterLevel = intAt(1);
    m_nWeekValue = intAt(2);
    m_nHourValue = intAt(3);
    m_sApplyStartTime = textAt(4);
    m_sApplyEndTime = textAt(5);
    // The index may have changed, so the kinds taken from the old one would no longer fit.
    deriveKinds();
    return true;
}

GetItemData WorldTableData::requestPrice() const { return GetItemData(m_RequestMoneyType, 0, m_RequestMoneyNum, -1); }

// ---- StageExtraRewardTable ----

StageExtraRewardTable::StageExtraRewardTable(RowReader& r) {
    m_nStageIndex = r.Int(0);
    m_UIDir = static_cast<ExtraRewardDir>(r.Int(1));
    m_MoneyType = static_cast<MoneyType>(r.Int(2));
    m_nItemIndex = r.Int(3);
    m_nItemCount = r.Int(4);
    // Splitting through StageData keeps the place fields consistent with the packed index.
    const StageData stage(m_nStageIndex);
    m_DungeonType = stage.dungeonType();
    m_nWorldNum = stage.worldNum();
    m_nStageNum = stage.stageNum();
}

// ---- UserBattleTableData ----

UserBattleTableData::UserBattleTableData(RowReader& r) {
    StarkRk = r.Int(1);
    Gold = r.Int(2);
    GoBell = r.Int(3);
    ActPw = r.Int(4);
    // Integer division drops the last digit: 125 becomes 12, and 9 becomes 0.
    UpGoBell = r.Int(5) / 10;
    ClsID = r.Int(6);
    RkNm = r.Str(7);
}

// ---- CtAtkDropData ----

CtAtkDropData::CtAtkDropData(RowReader& r) {
    StgIdx = r.Int(0);
    DropTp = r.Int(1);
    // The cast checks no range, so readers can meet a number that MoneyType does not name.
    ItTp = static_cast<MoneyType>(r.Int(2));
    ItIdx = r.Int(3);
    ItNum = r.Int(4);
}
