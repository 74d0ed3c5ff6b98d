/*
 * Turns server rows of the challenge and competitive modes into typed records, and decides whether
 * a real-time raid or PvP window is open. Constructors read fixed column positions, so a changed
 * column layout must be matched here. Reward triples go through one shared helper, except those of
 * the raid rows, which become icon records. The opening check picks the row whose masks count,
 * then asks the game clock.
 */
#include "data/rows/ModeTables.h"

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "data/tables/TableDataManager.h"
#include "data/wire/JsonDecode.h"
#include "platform/Log.h"

namespace {
// Rewards and prices read from rows are never worn stones.
constexpr int32_t kNotWorn = -1;

// Reads three neighbouring columns starting at first: kind, id, count.
GetItemData RewardAt(RowReader& r, size_t first) {
    const auto kind = static_cast<MoneyType>(r.Int(first));
    const int32_t id = r.Int(first + 1);
    const int32_t count = r.Int(first + 2);
    return GetItemData(kind, id, count, kNotWorn);
}

// Schedule masks are checked on the game clock; before the clock exists nothing scheduled is open.
bool OpenNow(int32_t weekValue, int32_t hourValue) {
    const TimeManager* clock = TimeManager::instance();
    if (!clock) {
        platform::Log::Warning("RealRaidTableData.Check_Open: no game clock");
        return false;
    }
    return clock->checkDayWeekHourBit(weekValue, hourValue);
}
}  // namespace

// ---- ChallengeTowerConceptData ----

ChallengeTowerConceptData::ChallengeTowerConceptData(RowReader& r) {
    index = r.Int(0);
    mode = static_cast<ChallengeTowerMode>(r.Int(1));
    difficulty = static_cast<ChallengeTowerDifficulty>(r.Int(2));
    needTicketCnt = r.Int(3);
    needPower = r.Int(4);
    heroStartPosList = {r.Int(5), r.Int(6), r.Int(7)};
    rewardItemIndex = r.Int(8);
    rewardItemSubIndex = r.Int(9);
    rewardItemCnt = r.Int(10);
    stgName = r.Str(11);
    stgTip = r.Str(12);
}

// ---- ChallengeTowerWaveData ----

ChallengeTowerWaveData::ChallengeTowerWaveData(RowReader& r) {
    index = r.Int(0);
    position = r.Int(1);
    // The leading :: is needed because the class has an accessor of the same name, which hides the
    // enum inside it.
    challengeTowerTeam = static_cast<::ChallengeTowerTeam>(r.Int(2));
    monIndex = r.Int(3);
    monLevel = r.Int(4);
    monDelayTime = r.Int(5);
    monEvolution = r.Int(6);
    monUpgrade = r.Int(7);
    monPolishing = r.Int(8);
    monEquipGrade = r.Int(9);
    monEquipUpgrade = r.Long(10);
    // With no raw value in column 11 the flag keeps its default, false; a value that cannot be
    // read as a boolean is reported through the reader.
    if (const JsonValue* target = r.Raw(11)) {
        if (!JsonDecode::TryToBool(*target, isModeTarget))
            r.fail(std::string(r.rowType()) + ": column 11 is not a boolean: " + JsonDump(*target));
    }
    for (size_t i = 0; i < kSkillCount; ++i) skillList[i] = r.Int(12 + i);
    mainSkillCoolTime = r.Int(18);
}

// ---- ChallengeTowerShopItemData ----

ChallengeTowerShopItemData::ChallengeTowerShopItemData(RowReader& r) {
    slotNum = r.Int(0);
    itTp = static_cast<MoneyType>(r.Int(1));
    itIdx = r.Int(2);
    itNum = r.Int(3);
    itCost = r.Int(4);
}

// ---- RealRaidTableData ----

RealRaidTableData::RealRaidTableData(RowReader& r) {
    const int32_t first = r.Int(0);
    // Column 0 tells the layouts apart: 1, 20, 4 is a raid for level 20 in world 4, and 20, 4 is
    // the same raid without the type. This works only while untyped rows have an enter level of at
    // least 3.
    if (first < 3) {
        m_nRealType = first;
        m_nEnterUserLevel = r.Int(1);
        m_nWorldNum = r.Int(2);
        m_nWeekValue = r.Int(3);
        m_nHourValue = r.Int(4);
        m_nUserExp = r.Int(5);
    } else {
        // Older rows carry no type column: they are raid rows.
        m_nRealType = kRaidType;
        m_nEnterUserLevel = first;
        m_nWorldNum = r.Int(1);
        m_nWeekValue = r.Int(2);
        m_nHourValue = r.Int(3);
        m_nUserExp = r.Int(4);
    }
    // Level 20 in world 4 gives 4 + 20 × 16 = 324; world numbers of 16 or more would run into the
    // next level's keys.
    m_nIndex = m_nWorldNum + m_nEnterUserLevel * 16;
    m_GetItemList.reserve(kRewardCount);
    for (size_t i = 0; i < kRewardCount; ++i) {
        // Rewards start at column 6 in both layouts, so column 5 of an untyped row is left unread.
        // The fifth triple ends at column 20.
        const size_t c = 6 + i * 3;
        const auto kind = static_cast<MoneyType>(r.Int(c));
        const int32_t id = r.Int(c + 1);
        const int32_t count = r.Int(c + 2);
        m_GetItemList.emplace_back(kind, id, count);
    }
}

bool RealRaidTableData::Check_Open() const {
    // The kept row may be absent, so it is passed on as a pointer that is null in that case.
    const auto& kept = TableDataManager::instance().pRealPVPTableData;
    return Check_Open(kept ? &*kept : nullptr);
}

bool RealRaidTableData::Check_Open(const RealRaidTableData* pvpRow) const {
    if (m_nRealType == kPvpType) {
        platform::Log::Info(std::string("tempTable : ") + (pvpRow ? "True" : "False"));
        if (!pvpRow) return false;
        return OpenNow(pvpRow->m_nWeekValue, pvpRow->m_nHourValue);
    }
    if (m_nRealType == kRaidType) {
        // Tested before the clock is asked, so an unscheduled raid is open even when no clock
        // exists.
        if (m_nWeekValue == 0 && m_nHourValue == 0) return true;
        return OpenNow(m_nWeekValue, m_nHourValue);
    }
    return false;
}

// ---- ElbaBuffTableData ----

ElbaBuffTableData::ElbaBuffTableData(RowReader& r) {
    m_nBuffTypeIndex = r.Int(0);
    m_ElbaBuffType = static_cast<ElbaBuffType>(r.Int(1));
    m_nValue = r.Int(2);
    m_sInfoText = r.Str(4);
}

// ---- rank rewards ----

RankRewardFiveTriples::RankRewardFiveTriples(RowReader& r) {
    m_nRank = r.Int(0);
    m_GetItemList.reserve(kRewardCount);
    for (size_t i = 0; i < kRewardCount; ++i) m_GetItemList.push_back(RewardAt(r, 1 + i * 3));
}

ColosseumRewardTriples::ColosseumRewardTriples(RowReader& r) {
    rank = r.Int(0);
    const size_t columns = r.size();
    // Leaving early also keeps the unsigned subtraction below from wrapping on an empty row.
    if (columns < 4) return;
    // Nine columns give (9 - 1) / 3 = 2 triples, with the last two columns ignored.
    const size_t triples = (columns - 1) / 3;
    for (size_t i = 0; i < triples; ++i) {
        const size_t c = 1 + i * 3;
        // Skipped triples leave no gap, so a position in the list need not match the triple's
        // position in the row.
        if (r.Int(c) <= 0) continue;
        rewardItemList.push_back(RewardAt(r, c));
    }
}
