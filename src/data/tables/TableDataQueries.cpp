// Lookups over the loaded reference tables. An absent key answers none (0 for counts), except the
// unit table, which answers unit 1's row for an id it lacks.
#include "data/tables/TableDataManager.h"
#include "data/text/SupportLanguage.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "app/ResourceManager.h"
#include "data/CsMath.h"
#include "data/DefineClass.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"

namespace {

// Builds the integer keys of the loaded tables from enum values and numbers, and answers with
// pointers to the stored rows, so a pointer is good only while its row stays in the table.
// Overloads that take several parts compute one key and look it up, often through the single-key
// overload. The searches walk a table or list in its stored order, and several depend on that
// order. Skill previews are the exception: they are read from a text resource and returned by
// value. Only add_WorldTableData, at the end, changes a table.
constexpr int32_t kNoSkill = -1;
// The starting value of the minimum in getDungeonShopOpenLv, and so its ceiling: a result of 99
// can mean that no shop row was found, and a shop opening above 99 also reports 99.
constexpr int32_t kDungeonShopNoLevel = 99;

// a × m + b in 32 bits, wrapping as the game's ints do.
int32_t Pack(int32_t a, int32_t m, int32_t b) { return cs::WrapAdd(cs::WrapMul(a, m), b); }

// A world is filed under the index of its own stage 0. get_SpStageTableData counts on this when it
// adds 1 to a world's index to reach a stage row.
int32_t WorldIndex(DungeonType dungeonType, int32_t worldNum) {
    return StageData::MakeStageIndex(dungeonType, worldNum, 0);
}

}  // namespace

// ---- plain lookups ----

const UnitTableData* TableDataManager::get_UnitTable(int32_t unitId) const {
    // Since an unknown id is answered with another unit's row, a non-null result does not prove
    // that the id exists. Null is still possible when the table has no row 1, as when it is empty.
    if (const UnitTableData* unit = Dic_UnitTable.find(unitId)) return unit;
    // Callers always get a drawable hero: an unknown id shows as the first hero.
    return Dic_UnitTable.find(1);
}

const SkillTableData* TableDataManager::get_SkillTableData(int32_t skillId) const {
    // The "no skill" mark is answered before the lookup, so a row filed under -1 could never be
    // returned from here.
    if (skillId == kNoSkill) return nullptr;
    return Dic_SkillTable.find(skillId);
}

const UnitEvolutionTableData* TableDataManager::get_UnitEvolutionTableData(int32_t evolutionNum) const {
    return Dic_UnitEvolutionTableData.find(evolutionNum);
}

const ExpTableData* TableDataManager::get_ExpTableData(int32_t level) const { return Dic_ExpTableData.find(level); }

const GrowTableData* TableDataManager::get_GrowTableData(int32_t growId) const { return Dic_UnitGrowTableData.find(growId); }

const GrowTableData* TableDataManager::get_GrowTableData(JobType job, HeroType hero, AttackType attack) const {
    // The key is job × 16 + hero × 8 + attack: job 2, hero 1, attack 3 gives 32 + 8 + 3 = 43. Two
    // combinations keep different keys only while attack stays within 0 to 7 and hero within 0 to
    // 1.
    return get_GrowTableData(Pack(static_cast<int32_t>(job), 16,
                                  Pack(static_cast<int32_t>(hero), 8, static_cast<int32_t>(attack))));
}

const UpgradeGrowTableData* TableDataManager::get_UpgradeUnitGrowTableData(JobType job, HeroType hero,
                                                                           AttackType attack, int32_t upgradeNum) const {
    // The key is job × 256 + hero × 128 + attack × 16 + upgradeNum: job 2, hero 1, attack 3,
    // upgrade 5 gives 512 + 128 + 48 + 5 = 693. The upgrade number has 16 places before it runs
    // into the next attack type. These factors differ from those of get_GrowTableData, so the keys
    // of the two tables are not interchangeable.
    const int32_t key = Pack(static_cast<int32_t>(job), 256,
                             Pack(static_cast<int32_t>(hero), 128, Pack(static_cast<int32_t>(attack), 16, upgradeNum)));
    return Dic_UpgradeUnitGrowTableData.find(key);
}

const UpgradeUnitMatRecipeTableData* TableDataManager::get_UpgradeUnitMatRecipeTableData(int32_t growType,
                                                                                         int32_t upgradeNum) const {
    // Each grow type owns 32 consecutive keys: type 3, upgrade 4 is recipe 100. An upgrade number
    // of 32 or more would land on a recipe of a higher type.
    return get_UpgradeUnitMatRecipeTableData(Pack(growType, 32, upgradeNum));
}

const UpgradeUnitMatRecipeTableData* TableDataManager::get_UpgradeUnitMatRecipeTableData(int32_t recipeIndex) const {
    return Dic_UpgradeUnitMatRecipeTableData.find(recipeIndex);
}

const UpgradeUnitMatTableData* TableDataManager::get_UpgradeUnitMatTableData(int32_t matId) const {
    return Dic_UpgradeUnitMatTableData.find(matId);
}

const UpgradeUnitMatGradeTableData* TableDataManager::get_UpgradeUnitMatGradeTableData(int32_t grade) const {
    return Dic_UpgradeUnitMatGradeTableData.find(grade);
}

const EquipmentTableData* TableDataManager::get_EquipmentTableData(int32_t equipmentId) const {
    return Dic_EquipmentTable.find(equipmentId);
}

const EquipmentMatTableData* TableDataManager::get_EquipmentMatTableData(int32_t matId) const {
    return Dic_EquipmentMatTable.find(matId);
}

const EquipmentEvolutionTableData* TableDataManager::get_EquipmentEvolutionTableData(EquipmentGrade grade) const {
    return Dic_EquipmentEvolutionTable.find(static_cast<int32_t>(grade));
}

const EquipmentUpgradeTableData* TableDataManager::get_EquipmentUpgradeTableData(EquipmentGrade grade,
                                                                                 int32_t upgradeNum) const {
    // The same layout as the unit recipes, 32 keys to a grade: grade 4, upgrade 7 is key 135.
    return Dic_EquipmentUpgradeTableData.find(Pack(static_cast<int32_t>(grade), 32, upgradeNum));
}

const EtcItemTableData* TableDataManager::get_EtcItemTableData(int32_t itemIndex) const {
    return Dic_EtcItemTableData.find(itemIndex);
}

const EtcItemTableData* TableDataManager::get_EtcItemTableData(EtcItemType type, int32_t number) const {
    // Each item type owns 16 consecutive indexes: type 2, number 5 is item 37, while number 16 of
    // type 2 would be 48, the index of type 3, number 0.
    return get_EtcItemTableData(Pack(static_cast<int32_t>(type), 16, number));
}

const PostTableData* TableDataManager::get_PostTableData(int32_t postIndex) const { return Dic_PostTable.find(postIndex); }

const VIPTableData* TableDataManager::get_VIPTableData(int32_t vipLevel) const { return Dic_VIPTable.find(vipLevel); }

const ShopTableData* TableDataManager::get_ShopTableData(ShopType shopType) const {
    return Dic_ShopTable.find(static_cast<int32_t>(shopType));
}

const ElbaBuffTableData* TableDataManager::get_ElbaBuffTableData(int32_t buffTypeIndex) const {
    return Dic_ElbaBuffTable.find(buffTypeIndex);
}

const TapTableData* TableDataManager::get_TapSkillTableData(int32_t tapIndex) const {
    return Dic_TapTableData.find(tapIndex);
}

const TapSpSkillTableData* TableDataManager::get_TapSpSkillTableData(int32_t tapIndex) const {
    return Dic_TapLimitSkTableData.find(tapIndex);
}

const PartyCombieTableData* TableDataManager::get_PartyCombieData(int32_t index) const {
    return Dic_PartyCombieTableData.find(index);
}

const GuildRaidTableData* TableDataManager::get_GuildRaidTableData(int32_t stageKey) const {
    return Dic_GuildRaidTableData.find(stageKey);
}

const StageTableData* TableDataManager::get_StageTableData(int32_t stageIndex) const {
    return Dic_StageTableData.find(stageIndex);
}

const StageExtraRewardTable* TableDataManager::get_StageExtraReward(int32_t stageIndex) const {
    return Dic_StageExtraRewardTable.find(stageIndex);
}

const BroRewardTableData* TableDataManager::get_BroRewardTableData(int32_t level) const {
    return Dic_BroRewardTableData.find(level);
}

const RealRaidTableData* TableDataManager::get_RealRaidTableData(int32_t index) const {
    return Dic_RealRaidTableData.find(index);
}

const std::string* TableDataManager::getAchievementID(int32_t missionIndex) const {
    return Dic_AchievementTableData.find(missionIndex);
}

const LevelPackageTableData* TableDataManager::get_LevelPackage(int32_t buyItemIndex) const {
    return Dic_LevelPackageTableData.find(buyItemIndex);
}

// An absent stage gives a null pointer, not an empty list, so the pointer has to be tested before
// the rows are walked.
const std::vector<GuildRaidWeekReward>* TableDataManager::get_GuildRaidWeekRewardList(int32_t stageIndex) const {
    return Dic_GuildRaidWeekRewardTable.find(stageIndex);
}

const GuildLevelTableData* TableDataManager::GetGuildLevelData(int32_t guildLevel) const {
    return Dic_GuildLevelTable.find(guildLevel);
}

const ChallengeTowerConceptData* TableDataManager::GetChallengeTowerConceptData(int32_t towerStage) const {
    return Dic_ChallengeTowerConceptTableData.find(towerStage);
}

const std::vector<ChallengeTowerWaveData>* TableDataManager::GetChallengeTowerWaveData(int32_t towerStage) const {
    return Dic_ChallengeTowerWaveTableData.find(towerStage);
}

const WorldTableData* TableDataManager::get_WorldTableData(int32_t worldIndex) const {
    return Dic_WorldTableData.find(worldIndex);
}

const WorldTableData* TableDataManager::get_WorldTableData(DungeonType dungeonType, int32_t worldNum) const {
    return get_WorldTableData(WorldIndex(dungeonType, worldNum));
}

const GuildBuffTableData* TableDataManager::get_GuildBuffTable(int32_t worldNum) const {
    // The key is the bare world number, not the combined index that get_WorldTableData looks up.
    return Dic_GuildBuffTableData.find(worldNum);
}

const OrderedMap<int32_t, MissionTableData>* TableDataManager::get_MissionTableDic(MissionType type) const {
    return Dic_MissionTable.find(type);
}

// The integer here is a mission index, from which the type is derived. A mission type passed as a
// plain number would be taken for an index.
const OrderedMap<int32_t, MissionTableData>* TableDataManager::get_MissionTableDic(int32_t missionIndex) const {
    return get_MissionTableDic(MissionIndex::typeOf(missionIndex));
}

const MissionTableData* TableDataManager::get_MissionTableData(MissionType type, int32_t missionIndex) const {
    // Missions are stored by type first and by index within it. An index paired with the wrong
    // type is therefore not found, even if another type holds it.
    const OrderedMap<int32_t, MissionTableData>* missions = get_MissionTableDic(type);
    return missions ? missions->find(missionIndex) : nullptr;
}

const MissionTableData* TableDataManager::get_MissionTableData(int32_t missionIndex) const {
    return get_MissionTableData(MissionIndex::typeOf(missionIndex), missionIndex);
}

const MissionCodeTable* TableDataManager::get_MissionCodeTable(int32_t index) const {
    return Dic_MissionCodeTable.find(index);
}

const TownPointTableData* TableDataManager::get_TownPointTableData(TownType townType) const {
    return Dic_TownPointTableData.find(townType);
}

const std::vector<TownLimitTableData>* TableDataManager::get_LimitTableList(TownType townType) const {
    return Dic_TownLimitTableData.find(townType);
}

// ---- searches ----

std::vector<int32_t> TableDataManager::get_WorldStageList(DungeonType dungeonType, int32_t worldNum) const {
    std::vector<int32_t> stages;
    // Walks the whole stage table on every call and compares the data held in each row, so the
    // result follows the table's order. No match gives an empty list.
    for (const auto& [stageIndex, stage] : Dic_StageTableData) {
        if (stage.m_StageData.dungeonType() == dungeonType && stage.m_StageData.worldNum() == worldNum)
            stages.push_back(stageIndex);
    }
    return stages;
}

const StageTableData* TableDataManager::get_SpStageTableData(DungeonType dungeonType, SpDungeonType spType,
                                                             int32_t checkLevel) const {
    // Special group s owns the worlds 8s + 1 to 8s + 8; the highest one the level admits wins,
    // and the group's lowest world stands in when the level admits none.
    const int32_t firstWorld = static_cast<int32_t>(spType) * 8 + 1;
    const WorldTableData* chosen = nullptr;
    const WorldTableData* lowest = nullptr;
    // Special type 2 covers worlds 17 to 24, tried from 24 down. If world 24 needs level 60 and
    // world 23 needs level 50, a check level of 55 stops at 23. Absent worlds are passed over.
    for (int32_t world = firstWorld + 7; world >= firstWorld; --world) {
        const WorldTableData* row = get_WorldTableData(dungeonType, world);
        // Reached only on the last pass. If the loop stops earlier, a world has been chosen and
        // this fallback is not needed.
        if (world == firstWorld) lowest = row;
        if (row && row->enterLevel() <= checkLevel) {
            chosen = row;
            break;
        }
    }
    // The fallback world's enter level is above the check level, so getting a stage back does not
    // mean that the level admits it.
    if (!chosen) chosen = lowest;
    if (!chosen) return nullptr;
    return get_StageTableData(chosen->worldIndex() + 1);
}

std::optional<StageData> TableDataManager::get_NextBossStage(const StageData* stage) const {
    if (!stage) return std::nullopt;
    const DungeonType dungeonType = stage->dungeonType();
    const int32_t lastWorld = dungeonType == DungeonType::CtAtk ? DefineClass::MAX_CTWORLDNUM : DefineClass::MAX_WORLDNUM;
    int32_t world = stage->worldNum();
    // The search starts after the given stage, so a boss stage leads to the next boss and not to
    // itself.
    int32_t number = stage->stageNum() + 1;
    // Stage numbers run from 1 without gaps, so the first absent number ends a world. Every step
    // moves to a higher stage index, so the walk ends within the table.
    while (true) {
        const StageTableData* row = get_StageTableData(StageData::MakeStageIndex(dungeonType, world, number));
        if (row) {
            if (row->m_StageType == StageType::Boss) return StageData(dungeonType, world, number);
            ++number;
            continue;
        }
        // From stage 10 of a ten-stage world 2, number 11 is absent and the walk goes on at world
        // 3, stage 1. The limit is tested after the step, so the last world is searched too.
        ++world;
        number = 1;
        if (world > lastWorld) break;
    }
    // With no boss ahead the input stage itself comes back. An empty result is kept for a null
    // input.
    return *stage;
}

const UserBattleTableData* TableDataManager::getUserBattleTable(int32_t rank) const {
    if (rank < 1 || Lst_UserBattleRankerTable.empty()) return nullptr;
    // Takes the first bracket whose final rank reaches the given one, which needs the list in
    // rising FinRk order. With final ranks 1, 10 and 100, rank 5 gets the second bracket and rank
    // 500 falls through to the last.
    for (const UserBattleTableData& bracket : Lst_UserBattleRankerTable) {
        if (bracket.FinRk >= rank) return &bracket;
    }
    return &Lst_UserBattleRankerTable.back();
}

const RankBattle15RewardTable* TableDataManager::get_RankBattle15RewardNowRank(int32_t rank) const {
    const std::vector<RankBattle15RewardTable>& rows = List_RankBattle15RewardTable_;
    if (rows.empty()) return nullptr;
    const RankBattle15RewardTable* last = &rows.back();
    // The last row has no successor to bound it, so the loop leaves it out and it serves as the
    // answer for whatever no earlier row holds. With starts 1, 2, 3 and 11, rank 7 falls in the
    // third row (3 to 10) and rank 40 gets the last.
    for (size_t k = 0; k + 1 < rows.size(); ++k) {
        const int32_t start = rows[k].rank();
        const int32_t next = rows[k + 1].rank();
        // A bracket reaches up to the next row's start; rows one rank apart are single ranks.
        const int32_t end = next - start >= 2 ? next - 1 : start;
        // An end of -1 arises, for instance, when this row and the next both start at -1. The walk
        // stops there with the last row.
        if (end == -1) return last;
        if (rank >= start && rank <= end) return &rows[k];
    }
    return last;
}

const CashStoreData* TableDataManager::get_CashStoreData(MoneyType type, int32_t itemId) const {
    // The table is keyed by something other than this pair, so the rows are scanned and the first
    // match in table order wins.
    for (const auto& [index, row] : Dic_CashStoreTable) {
        if (row.itemType() == type && row.itemID() == itemId) return &row;
    }
    return nullptr;
}

const TownLimitTableData* TableDataManager::get_TownLimitTableData(TownType townType, int32_t userLevel) const {
    const std::vector<TownLimitTableData>* limits = get_LimitTableList(townType);
    if (!limits || limits->empty()) return nullptr;
    switch (townType) {
        case TownType::Mercenary: {
            const TownLimitTableData* reached = nullptr;
            // There is no early exit: the last row in list order that the level reaches is kept.
            // With rows for levels 1, 10 and 20, level 15 gets the row for 10, and a level below
            // all of them gets null.
            for (const TownLimitTableData& row : *limits) {
                if (row.userLevel() <= userLevel) reached = &row;
            }
            return reached;
        }
        // The mines ignore the user level and use their first row.
        case TownType::GoldMine:
        case TownType::ExpMine:
        case TownType::EquipEnchantMine:
            return &limits->front();
        default:
            return nullptr;
    }
}

std::vector<const AchieveTableData*> TableDataManager::get_AchieveTableData(DungeonType dungeonType,
                                                                            int32_t worldNum) const {
    // Achievement rows carry their own type, so the dungeon type is translated through UserMain
    // before the rows are compared.
    const AchieveType type = UserMain::instance().get_DungeonTypeToAchieveType(dungeonType);
    std::vector<const AchieveTableData*> found;
    for (const auto& [index, row] : Dic_AchieveTableData) {
        if (row.achieveType() == type && row.worldNum() == worldNum) found.push_back(&row);
    }
    return found;
}

int32_t TableDataManager::get_MaxClearWorldStar(DungeonType dungeonType, int32_t worldNum) const {
    int32_t most = 0;
    // The highest count among the world's rows, so counts of 5, 10 and 15 give 15. Starting from 0
    // makes a world without rows answer 0.
    for (const AchieveTableData* row : get_AchieveTableData(dungeonType, worldNum)) most = std::max(most, row->achieveCnt());
    return most;
}

const UnitPolishingTableData* TableDataManager::get_unitPolishingData(int32_t growIndex, int32_t starNum) const {
    const std::vector<UnitPolishingTableData>* rows = Dic_UnitPolishingTableData.find(growIndex);
    // An unknown grow index and a star number missing from its rows both answer null, so a caller
    // cannot tell them apart.
    if (!rows) return nullptr;
    for (const UnitPolishingTableData& row : *rows) {
        if (row.starNum == starNum) return &row;
    }
    return nullptr;
}

const AlchemyTableData* TableDataManager::GetAlchemyTableData(EquipmentGrade grade, MoneyType type) const {
    for (const AlchemyTableData& row : List_AlchemyTable) {
        if (row.Grade == grade && row.Type == type) return &row;
    }
    return nullptr;
}

const AlchemyOptionValueTableData* TableDataManager::GetAlchemyOptionValueTableData(AlchemyOption option,
                                                                                   EquipmentGrade grade) const {
    const std::vector<AlchemyOptionValueTableData>* values = Dic_AlchemyOptionValueTable.find(option);
    if (!values) return nullptr;
    for (const AlchemyOptionValueTableData& value : *values) {
        if (value.Grade == grade) return &value;
    }
    return nullptr;
}

const TranscendTableData* TableDataManager::GetTranscendTableData(int32_t transcendCount) const {
    for (const TranscendTableData& row : List_TranscendTableData_) {
        // Only an exact count matches. A count past the table's end gives null, not the highest
        // row.
        if (row.TranscendCount == transcendCount) return &row;
    }
    return nullptr;
}

int32_t TableDataManager::getDungeonShopOpenLv() const {
    int32_t lowest = kDungeonShopNoLevel;
    // Absent shop types are skipped and do not lower the result: with only two rows, opening at
    // levels 12 and 8, the answer is 8.
    for (int32_t shopType = 1; shopType <= 6; ++shopType) {
        if (const ShopTableData* shop = Dic_ShopTable.find(shopType)) lowest = std::min(lowest, shop->openTeamLv());
    }
    return lowest;
}

std::optional<SkillViewData> TableDataManager::getUnitSkillViewData(int32_t skillId) const {
    // The current language's resource; a build that ships one for all languages keeps it unnamed.
    std::optional<std::string> text = ResourceManager::LoadLocalText(CurrentLanguage::Get(), "UnitSkillViewData");
    // Tried only when the language's own resource is missing. One that loads but fails to parse
    // ends the call below without this second try.
    if (!text) text = ResourceManager::LoadLocalText("UnitSkillViewData");
    if (!text) return std::nullopt;
    JsonValue entries;
    std::string parseError;
    if (!JsonParse(*text, entries, &parseError)) {
        platform::Log::Error("getUnitSkillViewData: " + parseError);
        return std::nullopt;
    }
    // The emptiness test also protects the final fallback, since an empty array has no last entry
    // to take.
    if (!entries.is_array() || entries.empty()) return std::nullopt;
    for (const JsonValue& entry : entries) {
        // The view is built before its idx can be compared, and is returned by value because the
        // parsed document ends with this call. Every call loads and parses the text again.
        SkillViewData view(entry);
        if (view.idx == skillId) return view;
    }
    // A skill without its own entry previews as the last one.
    return SkillViewData(entries.back());
}

// ---- adding ----

WorldTableData* TableDataManager::add_WorldTableData(const JsonValue& record, std::string* error) {
    // Logs first and moves the text into the caller's string afterwards, as the moved-from text
    // could no longer be relied on for the log. On success the caller's string is left untouched.
    auto fail = [error](std::string text) -> WorldTableData* {
        platform::Log::Error(text);
        if (error) *error = std::move(text);
        return nullptr;
    };
    WorldTableData world;
    // A record that is not a dungeon entry would file a blank world under index 0.
    if (!world.reset_WorldData(record)) return fail("add_WorldTableData: not a dungeon record");
    // The key is copied out before the row is moved into the table, because it is needed again for
    // the final lookup.
    const int32_t key = world.worldIndex();
    // A duplicate is refused and the row already stored stays as it was.
    if (Dic_WorldTableData.contains(key)) return fail("add_WorldTableData: duplicate key " + std::to_string(key));
    // The local row is given up here, so the pointer to return is looked up afresh and refers to
    // the stored row.
    Dic_WorldTableData.add(key, std::move(world));
    return Dic_WorldTableData.find(key);
}
