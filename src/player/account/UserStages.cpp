// Stage progress and dungeon entry: how far each campaign is open, which stage may be entered,
// and the entries left in the daily, equipment and time-tower dungeons and the real-time modes.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <set>

#include "app/TimeManager.h"
#include "data/CsMath.h"
#include "data/DefineClass.h"
#include "data/rows/StageData.h"
#include "data/rows/StageEnums.h"
#include "data/rows/StageTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "ui/PopUpManager.h"


namespace {

// Free real-time entries granted each new day.
constexpr int32_t kRealFreeCntPerDay = 5;
// The daily, equipment and time-tower worlds come in groups of eight.
constexpr int32_t kDungeonWorldsPerGroup = 8;

// The elite, capture and tribe campaigns advance along the boss stages of the normal campaign.
StageData BossStep(const StageData& stage, DungeonType type) {
    // The lookup runs on the normal stage with the same world and stage numbers, and only the
    // numbers of the result are kept, under the asked type. With no further boss the input numbers
    // come back unchanged, so a caller can recognise the end by comparing stage indexes, as
    // get_NextStage does.
    const StageData normal(DungeonType::Normal, stage.worldNum(), stage.stageNum());
    const std::optional<StageData> boss = TableDataManager::instance().get_NextBossStage(&normal);
    const StageData& found = boss ? *boss : normal;
    return StageData(type, found.worldNum(), found.stageNum());
}

// Callers build stage number + 1 without knowing how long the world is; a missing row is how they
// notice that the world has ended.
bool HasStageRow(const StageData& stage) {
    return TableDataManager::instance().get_StageTableData(stage.stageIndex()) != nullptr;
}

// A missing world row admits nobody: no caller offers a world the tables do not have.
bool LevelAdmits(int32_t level, const StageData& stage) {
    const WorldTableData* world = TableDataManager::instance().get_WorldTableData(stage.worldIndex());
    return world && level >= world->enterLevel();
}

// The last stage of a world, 0 for a world without stages.
int32_t LastStageOf(DungeonType type, int32_t worldNum) {
    // Takes the final list element, so the result is the highest stage only while the table lists
    // a world's stages in order.
    const std::vector<int32_t> stages = TableDataManager::instance().get_WorldStageList(type, worldNum);
    return stages.empty() ? 0 : stages.back();
}

// The free count is granted again on a new date; the day of the month alone would keep
// yesterday's count on the same day of another month.
int32_t DailyFreeCnt(int32_t& count, eng::DateTime& stamp) {
    // Count and stamp must change together: with the stamp left old, every later call on the new
    // day would refill the count. Any difference in date refills, including a clock that moved
    // backwards.
    const eng::DateTime now = TimeManager::GameNow();
    if (now.date() == stamp.date()) return count;
    stamp = now;
    count = kRealFreeCntPerDay;
    return count;
}

}  // namespace

// Progress only ever rises, so replaying an earlier stage changes nothing. The other dungeon types
// keep no progress here and are ignored.
void UserMain::set_StageClear(DungeonType type, int32_t stageIndex) {
    int32_t* field = nullptr;
    switch (type) {
        case DungeonType::Normal: field = &m_NormalStageIndex; break;
        case DungeonType::Elite: field = &m_EliteStageIndex; break;
        case DungeonType::CaptureDungeon: field = &m_CaptureStageIndex; break;
        case DungeonType::TribeDungeon: field = &m_TribeStageIndex; break;
        default: return;
    }
    if (stageIndex > *field) *field = stageIndex;
}

// No record and a record of 0 read the same; the progress rules take 0 stars as not cleared.
int32_t UserMain::get_StageStarNum(int32_t stageIndex) const {
    const int32_t* stars = m_DicStageStarNumData.find(stageIndex);
    return stars ? *stars : 0;
}

void UserMain::set_StageStarNum(int32_t stageIndex, int32_t starNum) { m_DicStageStarNumData.set(stageIndex, starNum); }

bool UserMain::get_StageExtraReward(int32_t stageIndex) const {
    const bool* taken = m_DicStageExtraReward.find(stageIndex);
    return taken && *taken;
}

void UserMain::set_StageExtraReward(int32_t stageIndex) { m_DicStageExtraReward.set(stageIndex, true); }

// The current normal world counts only once its last stage has a star. Standing in world 3 with
// that stage unstarred gives 2, and in world 1 it gives 0. When normal progress cannot move on,
// get_NowStage stays on the last cleared stage, so a finished final world still counts.
int32_t UserMain::get_MaxEliteWorldNum() const {
    const int32_t world = get_NowStage(DungeonType::Normal).worldNum();
    return get_StageStarNum(LastStageOf(DungeonType::Normal, world)) == 0 ? world - 1 : world;
}

// Same rule one campaign further: elite progress opens tribe worlds, up to the cap. The call runs
// through get_NowStage(Elite) to get_MaxEliteWorldNum and get_NowStage(Normal); it ends there
// because the normal branch asks neither maximum.
int32_t UserMain::get_MaxTribeWorldNum() const {
    const int32_t world = get_NowStage(DungeonType::Elite).worldNum();
    const int32_t open = get_StageStarNum(LastStageOf(DungeonType::Elite, world)) == 0 ? world - 1 : world;
    return std::min(open, DefineClass::MAX_TRIBEWORLDNUM);
}

StageData UserMain::get_NowStage(DungeonType type) const {
    if (type == DungeonType::Normal) {
        // Index 0 means that no normal stage has been cleared yet.
        if (m_NormalStageIndex == 0) return StageData(DungeonType::Normal, 1, 1);
        const StageData last(m_NormalStageIndex);
        const StageData next(DungeonType::Normal, last.worldNum(), last.stageNum() + 1);
        if (HasStageRow(next)) return next;
        if (next.worldNum() < DefineClass::MAX_WORLDNUM) {
            const StageData nextWorld(DungeonType::Normal, last.worldNum() + 1, 1);
            if (LevelAdmits(m_UserLevel, nextWorld)) return nextWorld;
        }
        // Reached at the final world or when the level is too low for the next one: the player
        // stays on the last cleared stage.
        return StageData(DungeonType::Normal, last.worldNum(), last.stageNum());
    }
    // Capture values are the starting choice, so any type other than normal, elite and tribe is
    // answered from capture progress.
    int32_t progress = m_CaptureStageIndex;
    DungeonType campaign = DungeonType::CaptureDungeon;
    bool tribe = false;
    if (type == DungeonType::Elite) {
        progress = m_EliteStageIndex;
        campaign = DungeonType::Elite;
    } else if (type == DungeonType::TribeDungeon) {
        progress = m_TribeStageIndex;
        campaign = DungeonType::TribeDungeon;
        tribe = true;
    }
    const StageData candidate = BossStep(StageData(progress), campaign);
    // The next boss is offered only if its world is open and the level reaches that world. With
    // maximum world 2 and a candidate in world 3, the result stays at the last cleared stage.
    const int32_t maxWorld = tribe ? get_MaxTribeWorldNum() : get_MaxEliteWorldNum();
    if (maxWorld >= candidate.worldNum() && LevelAdmits(m_UserLevel, candidate)) return candidate;
    return StageData(progress);
}

// Works out the furthest stage the account may enter in the row's campaign, then admits every
// stage whose index is not above it, which keeps cleared stages open for replay.
bool UserMain::check_EnterStage(const StageData& stage) {
    const StageTableData* row = TableDataManager::instance().get_StageTableData(stage.stageIndex());
    // Tested before the row is, since a special dungeon may have none.
    if (stage.dungeonType() == DungeonType::Sp) return true;
    // Only special dungeons are entered without a row; anything else is not offered.
    if (!row) return false;
    StageData furthest;
    const DungeonType type = row->dungeonType();
    switch (type) {
        case DungeonType::Normal: {
            const StageData last(m_NormalStageIndex);
            // World 0 comes from a progress index that names no stage, so only 1-1 is open.
            if (last.worldNum() == 0) {
                furthest = StageData(DungeonType::Normal, 1, 1);
                break;
            }
            const StageData next(DungeonType::Normal, last.worldNum(), last.stageNum() + 1);
            if (HasStageRow(next)) {
                furthest = next;
            } else if (last.worldNum() < DefineClass::MAX_WORLDNUM) {
                // No level test: the world map shows the next world locked until the level allows.
                furthest = StageData(DungeonType::Normal, last.worldNum() + 1, 1);
            } else {
                furthest = StageData(DungeonType::Normal, last.worldNum(), last.stageNum());
            }
            break;
        }
        case DungeonType::Elite:
        case DungeonType::CaptureDungeon:
        case DungeonType::TribeDungeon: {
            // Tribe needs the last stage of elite world 1 starred; elite and capture need the same
            // of normal world 1.
            const bool unlocked = type == DungeonType::TribeDungeon ? check_1WorldClear(DungeonType::Elite)
                                                                    : check_1WorldClear(DungeonType::Normal);
            if (!unlocked) return false;
            const int32_t progress = type == DungeonType::Elite            ? m_EliteStageIndex
                                     : type == DungeonType::CaptureDungeon ? m_CaptureStageIndex
                                                                           : m_TribeStageIndex;
            StageData base(progress);
            if (base.worldNum() == 0) {
                const StageData first(type, 1, 1);
                const StageTableData* firstRow = TableDataManager::instance().get_StageTableData(first.stageIndex());
                // With nothing cleared and 1-1 itself a boss, 1-1 is the furthest stage. Going on
                // to BossStep would start the search from 1-1 instead of offering it.
                if (firstRow && firstRow->stageType() == StageType::Boss) {
                    return first.stageIndex() >= stage.stageIndex();
                }
                base = first;
            }
            furthest = BossStep(base, type);
            // A boss in a world that is not open yet is withdrawn: the limit falls back to the
            // last cleared stage.
            if (get_MaxEliteWorldNum() < furthest.worldNum()) furthest = StageData(progress);
            break;
        }
        // The remaining types are refused here, whatever entries they have left.
        default:
            return false;
    }
    return furthest.stageIndex() >= stage.stageIndex();
}

bool UserMain::check_1WorldClear(DungeonType type) {
    // The last stage is looked up once and kept. 0 doubles as "not looked up yet", so an empty
    // stage list is asked for again on the next call. Every type but elite shares the second
    // field, so pass only Elite or Normal.
    int32_t& cache = type == DungeonType::Elite ? m_n1EliteWorldLastStageIndex : m_n1WorldLastStageIndex;
    if (cache == 0) cache = LastStageOf(type, 1);
    if (cache == 0) return false;
    return get_StageStarNum(cache) > 0;
}

int32_t UserMain::get_DungeonEnterCount(int32_t worldIndex) const {
    const int32_t* count = m_DicDungeonEnterCount.find(worldIndex);
    return count ? *count : 0;
}

// The type is taken from the world index, and the type argument is ignored. Only worlds that
// already have a recorded count are changed; none is added.
void UserMain::set_DungeonEnterCount(DungeonType /*type*/, int32_t worldIndex, int32_t cnt) {
    const StageData target(worldIndex);
    const DungeonType targetType = target.dungeonType();
    // Daily and equipment worlds share one count across the whole type, the others one per group
    // of eight. For a stage in world 9 the sweep passes 8: 8 / 8 is group 1, and keys 9 to 16 give
    // (9 - 1) / 8 to (16 - 1) / 8, also 1.
    const bool wholeType = targetType == DungeonType::Daily || targetType == DungeonType::Equip;
    // Keys are collected first so that the map is not written while it is being walked.
    std::vector<int32_t> keys;
    for (const auto& entry : m_DicDungeonEnterCount) {
        const StageData key(entry.first);
        if (key.dungeonType() != targetType) continue;
        // The key's world is lowered by one and the target's is not: the time-tower sweep passes
        // the world before its stage's, which lands on the stage's own group.
        if (wholeType || (key.worldNum() - 1) / kDungeonWorldsPerGroup == target.worldNum() / kDungeonWorldsPerGroup) {
            keys.push_back(entry.first);
        }
    }
    for (const int32_t key : keys) m_DicDungeonEnterCount.set(key, cnt);
}

// Rebuilds the lobby's entry number for one type from the recorded counts of the worlds open at
// this moment.
void UserMain::reset_LobbyDungeonEnterCount(DungeonType type) {
    if (type != DungeonType::Daily && type != DungeonType::Equip && type != DungeonType::TimeTower) return;
    const TimeManager* clock = TimeManager::instance();
    if (!clock) return;
    // Worlds of a group share one count, so a group is added once: three open worlds of one group
    // with 2 entries each add 2, not 6.
    std::set<int32_t> counted;
    // Stays empty when no open world has a recorded count, which differs from a sum of 0: daily
    // and equipment numbers are then left as they were.
    std::optional<int32_t> sum;
    for (const auto& entry : TableDataManager::instance().get_WorldTableDic()) {
        const WorldTableData& world = entry.second;
        if (world.dungeonType() != type) continue;
        if (!clock->checkDayWeekHourBit(world.weekValue(), world.openTime())) continue;
        const int32_t group = world.worldNum() / kDungeonWorldsPerGroup;
        if (counted.count(group)) continue;
        if (const int32_t* count = m_DicDungeonEnterCount.find(world.worldIndex())) {
            sum = sum.value_or(0) + *count;
        } else if (type == DungeonType::TimeTower) {
            // Without a recorded count the time-tower number drops to 0; a sum found in another
            // group still replaces it at the end.
            m_nTmTwrCnt = 0;
        }
        // Marked even when no count was found, so the first open world met in a group decides for
        // that group.
        counted.insert(group);
    }
    if (!sum) return;
    if (type == DungeonType::Daily) m_nDailyDungeonCnt = *sum;
    else if (type == DungeonType::Equip) m_nEquipmentDungeonCnt = *sum;
    else m_nTmTwrCnt = *sum;
}

void UserMain::add_EliteStageEnterCount(int32_t stageIndex, int32_t enterCount) {
    if (int32_t* count = m_DicClearCountData.find(stageIndex)) {
        *count += enterCount;
    } else {
        m_DicClearCountData.set(stageIndex, enterCount);
    }
}

// Elite and tribe stages share this map, keyed by stage index; a stage never counted reads 0.
int32_t UserMain::get_EliteTribeStageEnterCount(int32_t stageIndex) const {
    const int32_t* count = m_DicClearCountData.find(stageIndex);
    return count ? *count : 0;
}

int32_t UserMain::EliteStgResetCnt(int32_t stageIndex) const {
    const int32_t* count = m_DicStageResetCountData.find(stageIndex);
    return count ? *count : 0;
}

// Reading can write: the first call on a new date refills the count, so go through this getter
// instead of the field.
int32_t UserMain::get_RealRaidFreeCnt() { return DailyFreeCnt(m_nRealRaidFreeCnt, m_RealRaidFreeCntTime); }

int32_t UserMain::get_RealPVPFreeCnt() { return DailyFreeCnt(m_nRealPVPFreeCnt, m_RealPVPFreeCntTime); }

// Empty means there is nothing to go on to: no further stage, a closed world, a level too low or a
// type without a sequence.
std::optional<StageData> UserMain::get_NextStage(const StageData& given) const {
    const StageData stage = given;
    std::optional<StageData> next;
    switch (stage.dungeonType()) {
        case DungeonType::Normal:
        case DungeonType::CtAtk:
            next = get_NextNoramlStage(stage);
            break;
        case DungeonType::Elite:
        case DungeonType::CaptureDungeon:
        case DungeonType::TribeDungeon: {
            const StageData boss = BossStep(stage, stage.dungeonType());
            // BossStep hands back the same stage when no boss follows, which marks the end of the
            // campaign.
            if (boss.stageIndex() == stage.stageIndex()) return std::nullopt;
            const int32_t maxWorld =
                stage.dungeonType() == DungeonType::TribeDungeon ? get_MaxTribeWorldNum() : get_MaxEliteWorldNum();
            // The world limit matters only when the step crosses into a later world; moving on
            // within the same world is not held back by it.
            if (boss.worldNum() > stage.worldNum() && maxWorld < boss.worldNum()) return std::nullopt;
            next = boss;
            break;
        }
        default:
            return std::nullopt;
    }
    // The level test covers both branches, so a stage found by the normal walk can still be
    // refused.
    if (!next || !LevelAdmits(m_UserLevel, *next)) return std::nullopt;
    return next;
}

std::optional<StageData> UserMain::get_NextNoramlStage(const StageData& stage) const {
    const int32_t limit =
        stage.dungeonType() == DungeonType::CtAtk ? DefineClass::MAX_CTWORLDNUM : DefineClass::MAX_WORLDNUM;
    return _get_NextNoramlStage(stage, limit);
}

std::optional<StageData> UserMain::_get_NextNoramlStage(const StageData& stage, int32_t maxWorldNum) const {
    const TableDataManager& tables = TableDataManager::instance();
    int32_t world = stage.worldNum();
    int32_t number = stage.stageNum() + 1;
    // Skips starred normal stages; stops at the first boss or unstarred stage.
    while (true) {
        const StageData candidate(stage.dungeonType(), world, number);
        // From 1-3, with 1-4 a starred normal stage and 1-5 a boss, the walk passes 1-4 and
        // returns 1-5, even if 1-5 is starred.
        if (const StageTableData* row = tables.get_StageTableData(candidate.stageIndex())) {
            if (row->stageType() != StageType::Normal || get_StageStarNum(candidate.stageIndex()) == 0) return candidate;
            ++number;
            continue;
        }
        // A missing row means the world has ended, so the walk goes on at stage 1 of the next.
        // This limit is what ends the loop once rows run out.
        if (world + 1 > maxWorldNum) return std::nullopt;
        ++world;
        number = 1;
    }
}

bool UserMain::check_UnitUIOpen() { return check_UnitUIOpen(true); }

// Open once normal stage 1-5 has a star. Pass false to ask without showing the locked message.
bool UserMain::check_UnitUIOpen(bool openPopup) {
    constexpr int32_t kOpenStageNum = 5;
    if (get_StageStarNum(StageData::MakeStageIndex(DungeonType::Normal, 1, kOpenStageNum)) > 0) return true;
    if (openPopup) {
        constexpr int kLockedText = 92;
        PopUpManager::instance().addTimePopDialog(StringFormat(TextData::PopUpText.get(kLockedText), kOpenStageNum));
    }
    return false;
}

int32_t UserMain::get_ClearWorldStarAchieveCount(DungeonType type, int32_t worldNum) {
    const AchieveData* record = get_AchieveData(get_DungeonTypeToAchieveType(type), worldNum);
    return record ? record->achieveCnt() : 0;
}

namespace {

// A record element as a 32-bit integer: numbers and decimal texts; anything else reads 0, logged.
int32_t RecordInt(const JsonValue& value) {
    if (value.is_number_integer()) return cs::ClampToInt32(value.get<int64_t>());
    if (value.is_number()) {
        // The range is tested before the cast because converting an out-of-range double is
        // undefined. 3.7 reads 3 and 1e12 reads the 32-bit maximum; NaN fails all three tests and
        // ends at the warning.
        const double number = value.get<double>();
        if (number >= 2147483647.0) return std::numeric_limits<int32_t>::max();
        if (number <= -2147483648.0) return std::numeric_limits<int32_t>::min();
        if (number == number) return static_cast<int32_t>(number);
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        int32_t parsed = 0;
        const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        // The whole text must be a number that fits: "12" reads 12, while "12a" and " 12" read 0
        // with a warning.
        if (ec == std::errc() && ptr == text.data() + text.size()) return parsed;
    }
    platform::Log::Warning("ComStgLst: unreadable entry " + JsonDump(value));
    return 0;
}

}  // namespace

// World index, enter level, week mask, hour mask, apply start, apply end, then the entries left last.
constexpr size_t kDungeonRecordColumns = 7;

// Each record updates two places: the world row in the shared tables and this account's entries
// left for that world.
void UserMain::set_DungeonData(const JsonValue& reply) {
    const JsonValue* list = JsonDecode::toList("ComStgLst", reply);
    if (!list) return;
    TableDataManager& tables = TableDataManager::instance();
    for (const JsonValue& record : *list) {
        // A row too short for the world's columns would leave its last element (the world index
        // itself, or a mask) as the entries left: the whole row is skipped.
        if (!record.is_array() || record.size() < kDungeonRecordColumns) {
            platform::Log::Warning("ComStgLst: skipped a row shorter than a dungeon record: " + JsonDump(record));
            continue;
        }
        const int32_t key = RecordInt(record[0]);
        if (WorldTableData* world = tables.Dic_WorldTableData.find(key)) {
            world->reset_WorldData(record);
        } else {
            tables.add_WorldTableData(record);
        }
        // Taken from the end and not from a fixed column, so a record with extra columns still
        // gives its last element.
        m_DicDungeonEnterCount.set(key, RecordInt(record.back()));
    }
}

void UserMain::reset_ElitStageEnterCount(int32_t stageIndex, const JsonValue& reply) {
    // Nothing is added when no count exists, since a missing one already reads 0.
    if (int32_t* count = m_DicClearCountData.find(stageIndex)) *count = 0;
    const MoneyType paid = static_cast<MoneyType>(JsonDecode::toInt("ItTp", reply));
    // The reply carries the new total of what was paid with, not the price.
    updateSeverPoint(paid, 0, JsonDecode::toLong("ItNum", reply));
    m_DicStageResetCountData.set(stageIndex, JsonDecode::toInt("RsElCnt", reply));
}
