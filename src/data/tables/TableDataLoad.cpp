// Loading of the reference tables: the dispatch of one table message to its loader, and every
// loader except the constants table (TableDataManager.cpp).
#include "data/tables/TableDataManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "data/DefineClass.h"
#include "data/wire/JsonDecode.h"
#include "data/tables/TableDataLoadSupport.h"
#include "modes/rebirth/RebirthManager.h"
#include "net/PlatformManager.h"
#include "player/records/GameData.h"
#include "platform/Log.h"

using namespace tableload;

// ---- dispatch ----

bool TableDataManager::hasLoader(int32_t tableId) {
    // These two ids lie outside the run 1 to 65 and share the hero and skill loaders of tables 2
    // and 6.
    if (tableId == 900 || tableId == 901) return true;
    // Must agree with the cases of dispatch: a loader added there under a new id is not announced
    // by this test until the range here takes it in. 57 is the one gap in the run, so 56 and 58
    // give true and 57 gives false.
    return tableId >= 1 && tableId <= 65 && tableId != 57;
}

// The decoded message is turned back into text so that both overloads take one path: opening,
// dispatch, stamping and saving happen in the other one only. The local string backs the bytes
// passed on, so it has to live until that call returns.
bool TableDataManager::loadData(int32_t tableId, const JsonValue& message, std::string* error) {
    const std::string bytes = JsonDump(message);
    return loadData(tableId, Bytes{bytes}, error);
}

// Opens the message, hands its rows to the loader of the table and, only when that succeeds,
// stamps and saves the very bytes it was given. A loader files its rows as it goes and nothing is
// rolled back here, so after a false the containers may hold the rows that came before the failing
// one.
bool TableDataManager::loadData(int32_t tableId, Bytes bytes, std::string* error) {
    // Large messages leave the parser's buffers grown to their size: dropped once loaded.
    constexpr size_t kKeepBuffersBelow = 1 << 20;
    // Runs its destructor on every way out, the early returns for an unreadable message included.
    // It is declared ahead of the block that holds the message, so the buffers are dropped only
    // after the message that was parsed with them is gone.
    struct Release {
        // Taken at the start from the text length. At 1048576 bytes or more the buffers are
        // dropped; at 1048575 they are kept for the next table.
        size_t size;
        ~Release() {
            if (size >= kKeepBuffersBelow) TableMessage::ReleaseBuffers();
        }
    } release{bytes.text.size()};
    bool loaded = true;
    // Declared outside the block because it is filled while the message is open and used after the
    // message has been destroyed.
    std::optional<TableMessage::Shape> shape;
    {
        // A cached copy read by LoadRefData brings the shape it was saved with, and when these
        // are the bytes it handed out, the hash it checked them by.
        std::optional<TableMessage::Shape> known;
        // True only if the bytes are the ones LoadRefData handed out. Without it the saved shape
        // is still passed on, but with no hash to vouch for this text.
        bool hashed = false;
        // Tables that did not come from the settings store usually have no entry here, and then
        // both known and hashed keep their empty values.
        if (const auto saved = m_cachedShapes.find(tableId); saved != m_cachedShapes.end()) {
            // Compares address and length, not contents, which costs nothing for a text of
            // megabytes. A message for the same table that lies in another buffer fails the test
            // and is opened without a ready hash.
            hashed = saved->second.data == bytes.text.data() && saved->second.size == bytes.text.size();
            // Moved out before the entry is erased, since the erase destroys what saved points to.
            known = std::move(saved->second.shape);
            // An entry serves one load. Left in place, its address could later match a different
            // text that happens to be allocated at the same spot with the same length.
            m_cachedShapes.erase(saved);
        }
        TableMessage message;
        // Both pointers reach into known, which stays alive to the end of this block. The second
        // is formed only when hashed is true, and that implies known was filled, so the empty
        // optional is not dereferenced.
        switch (message.open(bytes.text, bytes.readable, bytes.withinCaps, known ? &*known : nullptr,
                             hashed ? &known->hash : nullptr)) {
            // The only outcome that goes on. The others return before the loading id is set and
            // before any container is touched, so they leave nothing to undo.
            case TableMessage::Opened::Ok: break;
            // Falls through on purpose: a message that is no object has no "Value" either and gets
            // the same error text.
            case TableMessage::Opened::NotObject:
            case TableMessage::Opened::NoValue:
                return Fail(error, "loadData: table " + std::to_string(tableId) + " has no \"Value\"");
            case TableMessage::Opened::NotList:
                return Fail(error, "loadData: the \"Value\" of table " + std::to_string(tableId) + " is not a list");
            case TableMessage::Opened::Unreadable:
                return Fail(error, "loadData: table " + std::to_string(tableId) + " is not readable JSON");
        }
        // Tells a loader that serves several tables which one is running: loadSkillTableData is
        // reached for 6, 46 and 901. It is set only around dispatch and goes back to 0 on success
        // and on failure alike.
        m_nLoadingTableId = tableId;
        const TableRows v = message.rows();
        loaded = dispatch(tableId, v, error);
        m_nLoadingTableId = 0;
        // Has to be taken here, while the message is still open, and only for a load that
        // succeeded, as nothing is saved for a failed one.
        if (loaded) shape = message.shape(bytes.text);
    }
    // A failed table is neither stamped nor cached, so the next login asks the server for it.
    if (!loaded) return false;
    // Dereferencing shape relies on the line in the block that assigns it whenever loaded is true.
    // SetRefTime leaves the table unsaved if the server published no stamp for it, and the load
    // still counts as successful.
    SetRefTime(tableId, bytes, &*shape);
    return true;
}

// Passes the rows to one loader and returns its verdict. The order in which tables arrive is up to
// the caller, yet two cases depend on it: 20 needs the missions of 13, and 42 attaches skins to
// the heroes of 2 and 900.
bool TableDataManager::dispatch(int32_t tableId, const TableRows& v, std::string* error) {
    // Starts as true so that an id without a case counts as loaded, and loadData goes on to
    // SetRefTime with it.
    bool loaded = true;
    switch (tableId) {
        case 1: loaded = load_UpgradeUnitMatRecipeTableData(v, error); break;
        // Adds to the same container as case 900; neither empties it, so the two may come in
        // either order.
        case 2: loaded = load_UnitTableData(v, error); break;
        case 3: loaded = load_GrowTableData(v, error); break;
        case 4: loaded = load_UpgradeGrowTableData(v, error); break;
        case 5: loaded = load_ExpTableData(v, error); break;
        case 6: loaded = loadSkillTableData(v, error); break;
        case 7: loaded = load_UpgradeUnitMatGradeTableData(v, error); break;
        case 8: loaded = load_SkillUpPrice(v, error); break;
        case 9: loaded = load_WorldTableData(v, error); break;
        case 10: loaded = load_UpgradeUnitMatTableData(v, error); break;
        case 11: loaded = load_CashStoreTableData(v, error); break;
        case 12: loaded = load_StageTableData(v, error); break;
        case 13: loaded = load_MissionTableData(v, error); break;
        case 14: loaded = load_EtcItemTableData(v, error); break;
        case 15: loaded = load_UnitEvolutionTableData(v, error); break;
        case 16: loaded = load_MissionCodeTableData(v, error); break;
        case 17: loaded = load_EquipmentEvolutionTable(v, error); break;
        case 18: loaded = load_EquipmentTableData(v, error); break;
        case 19: loaded = load_EquipmentMatTableData(v, error); break;
        // Changes missions already filed by case 13. If it runs first, the first row that carries
        // a limit fails because its mission type is not found.
        case 20: loaded = load_MissionCondiTableData(v, error); break;
        case 21: loaded = load_PostTableData(v, error); break;
        case 22: loaded = load_BattlePointTableData(v, error); break;
        case 23: loaded = load_EquipmentUpgradeTableData(v, error); break;
        case 24: loaded = load_UserBattleTableData(v, error); break;
        case 25: loaded = load_UserThumnailBorderTableData(v, error); break;
        case 26: loaded = load_VIPSystemTableData(v, error); break;
        case 27: loaded = load_ShopSystemTableData(v, error); break;
        case 28: loaded = load_ElbaBuffTableData(v, error); break;
        case 29: loaded = load_TownData(v, error); break;
        case 30: loaded = load_TapTableData(v, error); break;
        case 31: loaded = load_TownPointData(v, error); break;
        case 32: loaded = load_AchieveData(v, error); break;
        case 33: loaded = load_PartyCombieData(v, error); break;
        case 34: loaded = load_RaidRewardData(v, error); break;
        case 35: loaded = load_RaidBossData(v, error); break;
        case 36: loaded = load_StageExtraReward(v, error); break;
        case 37: loaded = load_TapLimitSkTableData(v, error); break;
        case 38: loaded = load_BroRewardData(v, error); break;
        case 39: loaded = load_DefineData(v, error); break;
        case 40: loaded = load_PolishingData(v, error); break;
        case 41: loaded = load_GuildBattleRewardData(v, error); break;
        // Looks up heroes while it reads, so the hero tables should be in by now. A skin whose
        // hero is missing is logged and listed, but not attached to any hero.
        case 42: loaded = load_UnitSkinTableData(v, error); break;
        case 43: loaded = load_RealRaidTable(v, error); break;
        case 44: loaded = load_AchievementTableData(v, error); break;
        case 45: loaded = load_LevelPackage(v, error); break;
        // Same loader as case 6. The tables add up to one skill container, and an idx that occurs
        // in two of them is caught through the origins kept in m_SkillRowOrigin.
        case 46: loaded = loadSkillTableData(v, error); break;
        case 47: loaded = load_15RankBattleRewardTable(v, error); break;
        case 48: loaded = load_overlap_packages(v, error); break;
        case 49: loaded = load_world_boss_reward(v, error); break;
        case 50: loaded = load_GuildBossRankReward(v, error); break;
        case 51: loaded = load_GuildLevelInfo(v, error); break;
        case 52: loaded = load_AlchemyTableData(v, error); break;
        case 53: loaded = load_AlchemyOptionTableData(v, error); break;
        case 54: loaded = load_CtAtkDropTable(v, error); break;
        case 55: loaded = load_ColosseumOfBloodMonthReward(v, error); break;
        case 56: loaded = load_ColosseumOfBloodWeekReward(v, error); break;
        case 58: loaded = load_TranscendTableData(v, error); break;
        case 59: loaded = load_ChallengeTowerConcept(v, error); break;
        case 60: loaded = load_ChallengeTowerWave(v, error); break;
        case 61: loaded = load_ChallengeTowerShop(v, error); break;
        case 62: loaded = load_AlchemyProbability(v, error); break;
        case 63: loaded = load_TeamSkillTable(v, error); break;
        // This case and the next fill RebirthManager instead of a container of this class, so
        // ReloadTableDataDicClear does not reach their data.
        case 64: loaded = load_RebirthReward(v, error); break;
        case 65: loaded = load_RebirthStage(v, error); break;
        case 900: loaded = load_UnitTableData(v, error); break;
        case 901: loaded = loadSkillTableData(v, error); break;
        default:
            // 57 and unknown ids: nothing to load, but the message is still stamped and cached.
            break;
    }
    return loaded;
}

// Empties the containers before the tables are loaded a second time. Loaders such as those of 3, 5
// and 12 add to what is there, so without this step their old rows would meet the new ones in the
// duplicate check. It also discards what updateTableData derived into these rows, so the links
// have to be built again after the reload.
void TableDataManager::ReloadTableDataDicClear() {
    // The loaders of the containers not cleared here empty them themselves; pRealPVPTableData
    // keeps its row until table 43 loads again, and the stamps stay for the reload's comparisons.
    Dic_EquipmentTable.clear();
    Dic_EquipmentEvolutionTable.clear();
    // The materials take their dropStageList, highMatList and highEquipmentList with them. Passes
    // 2, 4 and 5 of updateTableData append without looking for repeats, so rows that survived a
    // reload would list every entry twice.
    Dic_EquipmentMatTable.clear();
    Dic_EquipmentUpgradeTableData.clear();
    // Goes together with the upgrade table it is derived from. Its loader only raises the values,
    // so an old maximum of 15 would outlast a new table that ends at 10.
    EquipmentMaxGrade.clear();
    // Also drops each growth row's heroList, which pass 1 of updateTableData appends to.
    Dic_UnitGrowTableData.clear();
    Dic_UpgradeUnitGrowTableData.clear();
    Dic_UpgradeUnitMatTableData.clear();
    Dic_UpgradeUnitMatGradeTableData.clear();
    Dic_UpgradeUnitMatRecipeTableData.clear();
    // Drops the skins, sounds, voices and links held by the hero rows as well; they have to be
    // supplied again once the heroes are back.
    Dic_UnitTable.clear();
    // Kept in step with Dic_UnitTable: it records which table and row each hero came from, and
    // entries without their heroes would mislead the duplicate check of the next load.
    m_UnitRowOrigin.clear();
    Dic_ExpTableData.clear();
    List_SkinTableData.clear();
    Dic_UnitEvolutionTableData.clear();
    Dic_BattlePointTableData.clear();
    Dic_EtcItemTableData.clear();
    Dic_RealRaidTableData.clear();
    Dic_StageTableData.clear();
    Dic_SkillUpPrice.clear();
    Dic_StageExtraRewardTable.clear();
    Dic_WorldTableData.clear();
    Dic_SkillTable.clear();
    // Belongs to Dic_SkillTable as the unit origins belong to the heroes, and must be emptied at
    // the same time.
    m_SkillRowOrigin.clear();
    // The level limits of table 20 live in these missions and vanish with them, so table 20 has to
    // be applied again after table 13.
    Dic_MissionTable.clear();
    Dic_MissionCodeTable.clear();
    Dic_PostTable.clear();
    Dic_ElbaBuffTable.clear();
    Lst_UserBattleRankerTable.clear();
    Dic_ShopTable.clear();
    Dic_CashStoreTable.clear();
    Dic_VIPTable.clear();
    Dic_BaseThumnailTable.clear();
    Dic_VIPThumnailTable.clear();
    Dic_BorderTable.clear();
    Dic_TapTableData.clear();
    Dic_TapLimitSkTableData.clear();
    Dic_BroRewardTableData.clear();
    Dic_TownPointTableData.clear();
    Dic_TownLimitTableData.clear();
    Dic_AchieveTableData.clear();
    // Neither of the two loaders that fill this empties it, because the later one would throw away
    // the half written by the earlier one. The clearing therefore has to happen here.
    Dic_GuildRaidTableData.clear();
    Dic_PartyCombieTableData.clear();
    Dic_UnitPolishingTableData.clear();
    List_RankBattle15RewardTable_.clear();
    List_WorldBossRewardTable_.clear();
    Dic_GuildRaidWeekRewardTable.clear();
    Dic_GuildLevelTable.clear();
    Dic_AlchemyProbabilityTable.clear();
    List_overlap_packages.clear();
    Dic_AchievementTableData.clear();
    Dic_LevelPackageTableData.clear();
    List_ColosseumOfBloodMonthRewardData_.clear();
    List_ColosseumOfBloodWeekRewardData_.clear();
    List_TranscendTableData_.clear();
    // This removes the placeholder at index 0 too; the list is without it until
    // load_TeamSkillTable runs again.
    List_TeamSkillTableData_.clear();
}

// The loaders handed decoded rows.
bool TableDataManager::load_UpgradeUnitMatRecipeTableData(const JsonValue& rows, std::string* error) { return load_UpgradeUnitMatRecipeTableData(TableRows(rows), error); }
// In this group the explicit TableRows picks the overload that does the work; passing rows on as
// they are would call the same function again without end. A direct call skips loadData, so the
// table is neither stamped nor saved to the settings store.
bool TableDataManager::load_UnitTableData(const JsonValue& rows, std::string* error) { return load_UnitTableData(TableRows(rows), error); }
bool TableDataManager::load_GrowTableData(const JsonValue& rows, std::string* error) { return load_GrowTableData(TableRows(rows), error); }
bool TableDataManager::load_UpgradeGrowTableData(const JsonValue& rows, std::string* error) { return load_UpgradeGrowTableData(TableRows(rows), error); }
bool TableDataManager::load_ExpTableData(const JsonValue& rows, std::string* error) { return load_ExpTableData(TableRows(rows), error); }
// Reached directly, outside loadData, the loading id is 0, so this call does not say which of the
// three skill tables the rows belong to.
bool TableDataManager::loadSkillTableData(const JsonValue& rows, std::string* error) { return loadSkillTableData(TableRows(rows), error); }
bool TableDataManager::load_UpgradeUnitMatGradeTableData(const JsonValue& rows, std::string* error) { return load_UpgradeUnitMatGradeTableData(TableRows(rows), error); }
bool TableDataManager::load_SkillUpPrice(const JsonValue& rows, std::string* error) { return load_SkillUpPrice(TableRows(rows), error); }
bool TableDataManager::load_WorldTableData(const JsonValue& rows, std::string* error) { return load_WorldTableData(TableRows(rows), error); }
bool TableDataManager::load_UpgradeUnitMatTableData(const JsonValue& rows, std::string* error) { return load_UpgradeUnitMatTableData(TableRows(rows), error); }
bool TableDataManager::load_CashStoreTableData(const JsonValue& rows, std::string* error) { return load_CashStoreTableData(TableRows(rows), error); }
bool TableDataManager::load_StageTableData(const JsonValue& rows, std::string* error) { return load_StageTableData(TableRows(rows), error); }
bool TableDataManager::load_MissionTableData(const JsonValue& rows, std::string* error) { return load_MissionTableData(TableRows(rows), error); }
bool TableDataManager::load_EtcItemTableData(const JsonValue& rows, std::string* error) { return load_EtcItemTableData(TableRows(rows), error); }
bool TableDataManager::load_UnitEvolutionTableData(const JsonValue& rows, std::string* error) { return load_UnitEvolutionTableData(TableRows(rows), error); }
bool TableDataManager::load_MissionCodeTableData(const JsonValue& rows, std::string* error) { return load_MissionCodeTableData(TableRows(rows), error); }
bool TableDataManager::load_EquipmentEvolutionTable(const JsonValue& rows, std::string* error) { return load_EquipmentEvolutionTable(TableRows(rows), error); }
bool TableDataManager::load_EquipmentTableData(const JsonValue& rows, std::string* error) { return load_EquipmentTableData(TableRows(rows), error); }
bool TableDataManager::load_EquipmentMatTableData(const JsonValue& rows, std::string* error) { return load_EquipmentMatTableData(TableRows(rows), error); }
bool TableDataManager::load_MissionCondiTableData(const JsonValue& rows, std::string* error) { return load_MissionCondiTableData(TableRows(rows), error); }
bool TableDataManager::load_PostTableData(const JsonValue& rows, std::string* error) { return load_PostTableData(TableRows(rows), error); }
bool TableDataManager::load_BattlePointTableData(const JsonValue& rows, std::string* error) { return load_BattlePointTableData(TableRows(rows), error); }
bool TableDataManager::load_EquipmentUpgradeTableData(const JsonValue& rows, std::string* error) { return load_EquipmentUpgradeTableData(TableRows(rows), error); }
bool TableDataManager::load_UserBattleTableData(const JsonValue& rows, std::string* error) { return load_UserBattleTableData(TableRows(rows), error); }
bool TableDataManager::load_UserThumnailBorderTableData(const JsonValue& rows, std::string* error) { return load_UserThumnailBorderTableData(TableRows(rows), error); }
bool TableDataManager::load_VIPSystemTableData(const JsonValue& rows, std::string* error) { return load_VIPSystemTableData(TableRows(rows), error); }
bool TableDataManager::load_ShopSystemTableData(const JsonValue& rows, std::string* error) { return load_ShopSystemTableData(TableRows(rows), error); }
bool TableDataManager::load_ElbaBuffTableData(const JsonValue& rows, std::string* error) { return load_ElbaBuffTableData(TableRows(rows), error); }
bool TableDataManager::load_TownData(const JsonValue& rows, std::string* error) { return load_TownData(TableRows(rows), error); }
bool TableDataManager::load_TapTableData(const JsonValue& rows, std::string* error) { return load_TapTableData(TableRows(rows), error); }
bool TableDataManager::load_TownPointData(const JsonValue& rows, std::string* error) { return load_TownPointData(TableRows(rows), error); }
bool TableDataManager::load_AchieveData(const JsonValue& rows, std::string* error) { return load_AchieveData(TableRows(rows), error); }
bool TableDataManager::load_PartyCombieData(const JsonValue& rows, std::string* error) { return load_PartyCombieData(TableRows(rows), error); }
bool TableDataManager::load_RaidRewardData(const JsonValue& rows, std::string* error) { return load_RaidRewardData(TableRows(rows), error); }
bool TableDataManager::load_RaidBossData(const JsonValue& rows, std::string* error) { return load_RaidBossData(TableRows(rows), error); }
bool TableDataManager::load_StageExtraReward(const JsonValue& rows, std::string* error) { return load_StageExtraReward(TableRows(rows), error); }
bool TableDataManager::load_TapLimitSkTableData(const JsonValue& rows, std::string* error) { return load_TapLimitSkTableData(TableRows(rows), error); }
bool TableDataManager::load_BroRewardData(const JsonValue& rows, std::string* error) { return load_BroRewardData(TableRows(rows), error); }
bool TableDataManager::load_DefineData(const JsonValue& rows, std::string* error) { return load_DefineData(TableRows(rows), error); }
bool TableDataManager::load_PolishingData(const JsonValue& rows, std::string* error) { return load_PolishingData(TableRows(rows), error); }
bool TableDataManager::load_GuildBattleRewardData(const JsonValue& rows, std::string* error) { return load_GuildBattleRewardData(TableRows(rows), error); }
bool TableDataManager::load_UnitSkinTableData(const JsonValue& rows, std::string* error) { return load_UnitSkinTableData(TableRows(rows), error); }
bool TableDataManager::load_RealRaidTable(const JsonValue& rows, std::string* error) { return load_RealRaidTable(TableRows(rows), error); }
bool TableDataManager::load_AchievementTableData(const JsonValue& rows, std::string* error) { return load_AchievementTableData(TableRows(rows), error); }
bool TableDataManager::load_LevelPackage(const JsonValue& rows, std::string* error) { return load_LevelPackage(TableRows(rows), error); }
bool TableDataManager::load_15RankBattleRewardTable(const JsonValue& rows, std::string* error) { return load_15RankBattleRewardTable(TableRows(rows), error); }
bool TableDataManager::load_overlap_packages(const JsonValue& rows, std::string* error) { return load_overlap_packages(TableRows(rows), error); }
bool TableDataManager::load_world_boss_reward(const JsonValue& rows, std::string* error) { return load_world_boss_reward(TableRows(rows), error); }
bool TableDataManager::load_GuildBossRankReward(const JsonValue& rows, std::string* error) { return load_GuildBossRankReward(TableRows(rows), error); }
bool TableDataManager::load_GuildLevelInfo(const JsonValue& rows, std::string* error) { return load_GuildLevelInfo(TableRows(rows), error); }
bool TableDataManager::load_AlchemyTableData(const JsonValue& rows, std::string* error) { return load_AlchemyTableData(TableRows(rows), error); }
bool TableDataManager::load_AlchemyOptionTableData(const JsonValue& rows, std::string* error) { return load_AlchemyOptionTableData(TableRows(rows), error); }
bool TableDataManager::load_CtAtkDropTable(const JsonValue& rows, std::string* error) { return load_CtAtkDropTable(TableRows(rows), error); }
bool TableDataManager::load_ColosseumOfBloodMonthReward(const JsonValue& rows, std::string* error) { return load_ColosseumOfBloodMonthReward(TableRows(rows), error); }
bool TableDataManager::load_ColosseumOfBloodWeekReward(const JsonValue& rows, std::string* error) { return load_ColosseumOfBloodWeekReward(TableRows(rows), error); }
bool TableDataManager::load_TranscendTableData(const JsonValue& rows, std::string* error) { return load_TranscendTableData(TableRows(rows), error); }
bool TableDataManager::load_ChallengeTowerConcept(const JsonValue& rows, std::string* error) { return load_ChallengeTowerConcept(TableRows(rows), error); }
bool TableDataManager::load_ChallengeTowerWave(const JsonValue& rows, std::string* error) { return load_ChallengeTowerWave(TableRows(rows), error); }
bool TableDataManager::load_ChallengeTowerShop(const JsonValue& rows, std::string* error) { return load_ChallengeTowerShop(TableRows(rows), error); }
bool TableDataManager::load_AlchemyProbability(const JsonValue& rows, std::string* error) { return load_AlchemyProbability(TableRows(rows), error); }
bool TableDataManager::load_TeamSkillTable(const JsonValue& rows, std::string* error) { return load_TeamSkillTable(TableRows(rows), error); }
// Unlike the loaders above, the one called here keeps nothing in this class and hands the rows on
// to RebirthManager.
bool TableDataManager::load_RebirthReward(const JsonValue& rows, std::string* error) { return load_RebirthReward(TableRows(rows), error); }
bool TableDataManager::load_RebirthStage(const JsonValue& rows, std::string* error) { return load_RebirthStage(TableRows(rows), error); }

// ---- heroes, growth, skills ----

bool TableDataManager::load_UpgradeUnitMatRecipeTableData(const TableRows& rows, std::string* error) {
    // Most loaders follow this pattern: L holds the loader's name, the table id and the error
    // target, checkRows tests the row list before it is read, rowOk turns a reader's error into a
    // failure that names the row, and add files a row under its key with the duplicate check.
    Loader L("load_UpgradeUnitMatRecipeTableData", loadingTableId(1), error);
    // Comes before the maximum is reset, so a message rejected here leaves both the container and
    // the old maximum as they were.
    if (!L.checkRows(rows)) return false;
    // Rebuilt from this table alone: rows with upgradeNum 3, 5 and 4 leave it at 5. Without the
    // reset a shorter table could not lower it.
    DefineClass::MAX_UNIT_UPGRADE_NUM = 0;
    // Given the number of entries from before this load, because the container is not emptied here
    // and this load's rows come after those.
    KeyRows keys(Dic_UpgradeUnitMatRecipeTableData.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        RowReader r(rows.row(i), "UpgradeUnitMatRecipeTableData");
        UpgradeUnitMatRecipeTableData row(r);
        if (!L.rowOk(r, i)) return false;
        // Copied out first, since the row is moved into the container before the maximum is
        // updated.
        const int32_t upgradeNum = row.upgradeNum;
        if (!L.add(Dic_UpgradeUnitMatRecipeTableData, keys, row.matRecipeIndex, std::move(row), i)) return false;
        // Runs only after add has accepted the row, so a rejected one does not count towards the
        // maximum.
        DefineClass::MAX_UNIT_UPGRADE_NUM = std::max(DefineClass::MAX_UNIT_UPGRADE_NUM, upgradeNum);
    }
    return true;
}

bool TableDataManager::load_UnitTableData(const TableRows& rows, std::string* error) {
    // Tables 2 and 900 fill the same container, so nothing is emptied and the origin of every
    // unit is kept for the duplicate check across both.
    Loader L("load_UnitTableData", loadingTableId(2), error);
    // The origins live in a member and not in a local KeyRows, because the check has to see the
    // rows of an earlier call: a tableID present in both 2 and 900 is found while the second table
    // loads.
    return L.addAllShared<UnitTableData>(rows, "UnitTableData", Dic_UnitTable, m_UnitRowOrigin,
                                         [](const UnitTableData& row) { return row.tableID; });
}

// growID is the value a hero names in its growType; updateTableData uses it to find the row and
// add the hero to its heroList.
bool TableDataManager::load_GrowTableData(const TableRows& rows, std::string* error) {
    Loader L("load_GrowTableData", loadingTableId(3), error);
    return L.addAll<GrowTableData>(rows, "GrowTableData", Dic_UnitGrowTableData,
                                   [](const GrowTableData& row) { return row.growID; });
}

bool TableDataManager::load_UpgradeGrowTableData(const TableRows& rows, std::string* error) {
    // The result depends on the order of the rows: each row builds on the totals left by the rows
    // of its group before it, so sorting or filtering the rows first would change the stored
    // values.
    Loader L("load_UpgradeGrowTableData", loadingTableId(4), error);
    if (!L.checkRows(rows)) return false;
    // The steps of one job/hero/attack group are made cumulative; the remembered kinds start at
    // values no row has, so the first row starts a group.
    std::array<int32_t, 4> totals{};
    JobType job = static_cast<JobType>(3);
    HeroType hero = static_cast<HeroType>(2);
    AttackType attack = static_cast<AttackType>(7);
    KeyRows keys(Dic_UpgradeUnitGrowTableData.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        RowReader r(rows.row(i), "UpgradeGrowTableData");
        UpgradeGrowTableData row(r);
        if (!L.rowOk(r, i)) return false;
        // A change in any one of the three kinds begins a new group. The rows of a group therefore
        // have to stand together: one that returns after another group starts again from zero.
        if (row.jobType != job || row.heroType != hero || row.attackType != attack) {
            job = row.jobType;
            hero = row.heroType;
            attack = row.attackType;
            // Without this the four totals of the finished group would run on into the next.
            totals = {};
        }
        // Must happen before the row is moved into the container. The same totals array is handed
        // to each row of the group in turn and so carries the sums along.
        row.add_PreData(totals);
        if (!L.add(Dic_UpgradeUnitGrowTableData, keys, row.upgradeGrowID, std::move(row), i)) return false;
    }
    return true;
}

bool TableDataManager::load_ExpTableData(const TableRows& rows, std::string* error) {
    Loader L("load_ExpTableData", loadingTableId(5), error);
    if (!L.checkRows(rows)) return false;
    // The first row has no predecessor and gets 0 for both. Rows whose teamExp reads 100 and then
    // 250 receive 0 and 100 as their previous team values.
    int32_t previousTeam = 0;
    int32_t previousUnit = 0;
    KeyRows keys(Dic_ExpTableData.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        RowReader r(rows.row(i), "ExpTableData");
        ExpTableData row(r);
        if (!L.rowOk(r, i)) return false;
        // The predecessor is the row before it in the table, not the row of level minus one, so
        // the table has to list the levels in rising order.
        row.set_BeforeTeamExp(previousTeam);
        row.set_BeforeUnitExp(previousUnit);
        // Both values are saved before the row is moved away, because the next row needs them.
        const int32_t team = row.teamExp;
        const int32_t unit = row.unitExp;
        if (!L.add(Dic_ExpTableData, keys, row.level, std::move(row), i)) return false;
        // Moved forward only once the row is filed, so these two describe the last accepted row.
        previousTeam = team;
        previousUnit = unit;
    }
    return true;
}

bool TableDataManager::loadSkillTableData(const TableRows& rows, std::string* error) {
    // Tables 6, 46 and 901 fill the same container.
    Loader L("loadSkillTableData", loadingTableId(6), error);
    // Rows are filed under idx, the id that a hero's aSkill slots refer to. The maximum level is
    // set later, by updateTableData, from the slot in which a hero carries the skill.
    return L.addAllShared<SkillTableData>(rows, "SkillTableData", Dic_SkillTable, m_SkillRowOrigin,
                                          [](const SkillTableData& row) { return row.idx; });
}

bool TableDataManager::load_UpgradeUnitMatGradeTableData(const TableRows& rows, std::string* error) {
    Loader L("load_UpgradeUnitMatGradeTableData", loadingTableId(7), error);
    return L.addAll<UpgradeUnitMatGradeTableData>(rows, "UpgradeUnitMatGradeTableData", Dic_UpgradeUnitMatGradeTableData,
                                                  [](const UpgradeUnitMatGradeTableData& row) { return row.gradeNum; });
}

bool TableDataManager::load_SkillUpPrice(const TableRows& rows, std::string* error) {
    Loader L("load_SkillUpPrice", loadingTableId(8), error);
    if (!L.checkRows(rows)) return false;
    KeyRows keys(Dic_SkillUpPrice.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        RowReader r(rows.row(i), "SkillUpPrice");
        // Both columns are read before the single check below, since the reader keeps its error
        // until it is asked; a bad key or a bad price stops the load before anything is filed.
        const int32_t key = r.Int(0);
        const int32_t price = r.Int(1);
        if (!L.rowOk(r, i)) return false;
        if (!L.add(Dic_SkillUpPrice, keys, key, price, i)) return false;
    }
    return true;
}

bool TableDataManager::load_UpgradeUnitMatTableData(const TableRows& rows, std::string* error) {
    Loader L("load_UpgradeUnitMatTableData", loadingTableId(10), error);
    // Keyed by tableID, which is what the stages, the recipes and other materials refer to.
    // updateTableData finds the rows by it to fill dropStageList, highMatList and recipeList.
    return L.addAll<UpgradeUnitMatTableData>(rows, "UpgradeUnitMatTableData", Dic_UpgradeUnitMatTableData,
                                             [](const UpgradeUnitMatTableData& row) { return row.tableID; });
}

bool TableDataManager::load_UnitEvolutionTableData(const TableRows& rows, std::string* error) {
    Loader L("load_UnitEvolutionTableData", loadingTableId(15), error);
    return L.addAll<UnitEvolutionTableData>(rows, "UnitEvolutionTableData", Dic_UnitEvolutionTableData,
                                            [](const UnitEvolutionTableData& row) { return row.evolutionNum; });
}

bool TableDataManager::load_BattlePointTableData(const TableRows& rows, std::string* error) {
    Loader L("load_BattlePointTableData", loadingTableId(22), error);
    return L.addAll<BattlePointData>(rows, "BattlePointData", Dic_BattlePointTableData,
                                     [](const BattlePointData& row) { return row.statType; });
}

bool TableDataManager::load_PartyCombieData(const TableRows& rows, std::string* error) {
    Loader L("load_PartyCombieData", loadingTableId(33), error);
    // Emptied here as well as in ReloadTableDataDicClear, so loading this one table again replaces
    // its rows instead of clashing with them.
    Dic_PartyCombieTableData.clear();
    return L.addAll<PartyCombieTableData>(rows, "PartyCombieTableData", Dic_PartyCombieTableData,
                                          [](const PartyCombieTableData& row) { return row.idx; });
}

bool TableDataManager::load_PolishingData(const TableRows& rows, std::string* error) {
    Loader L("load_PolishingData", loadingTableId(40), error);
    Dic_UnitPolishingTableData.clear();
    // One growth index may have several rows, so they are collected per growIDX instead of being
    // checked for duplicates.
    return L.appendAllGrouped<UnitPolishingTableData>(rows, "UnitPolishingTableData", Dic_UnitPolishingTableData,
                                                      [](const UnitPolishingTableData& row) { return row.growIDX; });
}

bool TableDataManager::load_UnitSkinTableData(const TableRows& rows, std::string* error) {
    Loader L("load_UnitSkinTableData", loadingTableId(42), error);
    // Stands before checkRows, so a message rejected there leaves the list empty and not with the
    // previous skins. The copies attached to heroes are not touched; those go when Dic_UnitTable
    // is cleared.
    List_SkinTableData.clear();
    if (!L.checkRows(rows)) return false;
    List_SkinTableData.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        RowReader r(rows.row(i), "UnitSkinTableData");
        UnitSkinTableData row(r);
        if (!L.rowOk(r, i)) return false;
        // A missing hero does not fail the load: one skin for an unknown hero would otherwise cost
        // the whole table.
        if (UnitTableData* unit = Dic_UnitTable.find(row.m_nUnitTableID)) {
            // The hero is given the skin before the row is moved into the list below, after which
            // the row may no longer be read.
            unit->addSkinData(row);
        } else {
            // Kept in the skin list only; the shop still lists it.
            platform::Log::Error(std::to_string(row.m_nIDX) + " Not Found UnitTableID : " +
                                 std::to_string(row.m_nUnitTableID));
        }
        List_SkinTableData.push_back(std::move(row));
    }
    return true;
}

bool TableDataManager::load_TranscendTableData(const TableRows& rows, std::string* error) {
    Loader L("load_TranscendTableData", loadingTableId(58), error);
    List_TranscendTableData_.clear();
    // The rows go into a plain list in which no key is named, so repeated rows are accepted.
    return L.appendAll<TranscendTableData>(rows, "TranscendTableData", List_TranscendTableData_);
}

bool TableDataManager::load_TapTableData(const TableRows& rows, std::string* error) {
    Loader L("load_TapTableData", loadingTableId(30), error);
    Dic_TapTableData.clear();
    return L.addAll<TapTableData>(rows, "TapTableData", Dic_TapTableData,
                                  [](const TapTableData& row) { return row.TapIdx; });
}

bool TableDataManager::load_TapLimitSkTableData(const TableRows& rows, std::string* error) {
    Loader L("load_TapLimitSkTableData", loadingTableId(37), error);
    Dic_TapLimitSkTableData.clear();
    // Uses TapIdx as its key, as the container of table 30 does, but holds its rows in a map of
    // its own.
    return L.addAll<TapSpSkillTableData>(rows, "TapSpSkillTableData", Dic_TapLimitSkTableData,
                                         [](const TapSpSkillTableData& row) { return row.TapIdx; });
}

bool TableDataManager::load_TeamSkillTable(const TableRows& rows, std::string* error) {
    Loader L("load_TeamSkillTable", loadingTableId(63), error);
    List_TeamSkillTableData_.clear();
    // Team skills are numbered from 1: entry 0 stands for "none".
    List_TeamSkillTableData_.emplace_back();
    // The rows go in behind the placeholder, so the first lands at index 1. Three rows give a list
    // of four, with valid numbers 1 to 3, and the number of team skills is the size minus one.
    return L.appendAll<TeamSkillTableData>(rows, "TeamSkillTableData", List_TeamSkillTableData_);
}

// ---- worlds and stages ----

bool TableDataManager::load_WorldTableData(const TableRows& rows, std::string* error) {
    Loader L("load_WorldTableData", loadingTableId(9), error);
    // Only the buffs are emptied here; the worlds themselves are left to ReloadTableDataDicClear.
    // That is why buffKeys below starts at 0 while worldKeys starts at the present size of its
    // container.
    Dic_GuildBuffTableData.clear();
    if (!L.checkRows(rows)) return false;
    // Collected in locals and published after the last row, so a load that fails part way keeps
    // the three old limits.
    int32_t maxWorld = 0;
    int32_t maxCtWorld = 0;
    int32_t maxTribeWorld = 0;
    KeyRows worldKeys(Dic_WorldTableData.size());
    KeyRows buffKeys(0);
    for (size_t i = 0; i < rows.size(); ++i) {
        RowReader r(rows.row(i), "WorldTableData");
        WorldTableData row(r);
        if (!L.rowOk(r, i)) return false;
        // A capture world also names the buff a guild holding it gets.
        if (row.hasGuildBuff() &&
            !L.add(Dic_GuildBuffTableData, buffKeys, row.worldNum(),
                   GuildBuffTableData(row.worldNum(), row.guildBuffType(), row.guildBuffValue()), i))
            return false;
        // Normal worlds 1, 2 and 3 with capture worlds 1 and 2 give the limits 3 and 2; other
        // dungeon types have none. This must stay ahead of the add below, which moves the row
        // away.
        switch (row.dungeonType()) {
            case DungeonType::Normal: maxWorld = std::max(maxWorld, row.worldNum()); break;
            case DungeonType::CtAtk: maxCtWorld = std::max(maxCtWorld, row.worldNum()); break;
            case DungeonType::TribeDungeon: maxTribeWorld = std::max(maxTribeWorld, row.worldNum()); break;
            default: break;
        }
        if (!L.add(Dic_WorldTableData, worldKeys, row.worldIndex(), std::move(row), i)) return false;
    }
    // A type without any row in the table gets 0, not its earlier limit.
    DefineClass::MAX_WORLDNUM = maxWorld;
    DefineClass::MAX_CTWORLDNUM = maxCtWorld;
    DefineClass::MAX_TRIBEWORLDNUM = maxTribeWorld;
    return true;
}

bool TableDataManager::load_StageTableData(const TableRows& rows, std::string* error) {
    Loader L("load_StageTableData", loadingTableId(12), error);
    // Filed under m_nStageIndex. Pass 2 of updateTableData later copies m_StageData of the boss
    // stages into the materials and heroes they drop, so the stages have to be loaded before the
    // links are built.
    return L.addAll<StageTableData>(rows, "StageTableData", Dic_StageTableData,
                                    [](const StageTableData& row) { return row.m_nStageIndex; });
}

bool TableDataManager::load_UserBattleTableData(const TableRows& rows, std::string* error) {
    Loader L("load_UserBattleTableData", loadingTableId(24), error);
    // Needed for more than a clean list: the loop below writes to back(), and a bracket left from
    // an earlier load would get its end overwritten by the first new row.
    Lst_UserBattleRankerTable.clear();
    if (!L.checkRows(rows)) return false;
    // Relies on the rows coming in rising order of StarkRk. Starts of 1, 11 and 101 give the first
    // two brackets a FinRk of 10 and 100.
    for (size_t i = 0; i < rows.size(); ++i) {
        RowReader r(rows.row(i), "UserBattleTableData");
        UserBattleTableData row(r);
        if (!L.rowOk(r, i)) return false;
        // Each bracket ends where the next begins; the last stays open-ended.
        if (!Lst_UserBattleRankerTable.empty()) Lst_UserBattleRankerTable.back().FinRk = row.StarkRk - 1;
        // Appended after the previous bracket has been closed, so back() above is still the row
        // before this one. The FinRk of the last row is left as its constructor set it.
        Lst_UserBattleRankerTable.push_back(std::move(row));
    }
    return true;
}

bool TableDataManager::load_StageExtraReward(const TableRows& rows, std::string* error) {
    Loader L("load_StageExtraReward", loadingTableId(36), error);
    Dic_StageExtraRewardTable.clear();
    return L.addAll<StageExtraRewardTable>(rows, "StageExtraRewardTable", Dic_StageExtraRewardTable,
                                           [](const StageExtraRewardTable& row) { return row.stageIndex(); });
}

bool TableDataManager::load_CtAtkDropTable(const TableRows& rows, std::string* error) {
    Loader L("load_CtAtkDropTable", loadingTableId(54), error);
    // ReloadTableDataDicClear does not include this container, so this clear is what keeps a
    // reload from adding the same drops to each stage twice.
    Dic_ctAtkDropTableData.clear();
    // A stage can drop several things, so all rows with one StgIdx are gathered under it and a
    // repeated index is no error.
    return L.appendAllGrouped<CtAtkDropData>(rows, "CtAtkDropData", Dic_ctAtkDropTableData,
                                             [](const CtAtkDropData& row) { return row.StgIdx; });
}

// ---- equipment and items ----

bool TableDataManager::load_EtcItemTableData(const TableRows& rows, std::string* error) {
    Loader L("load_EtcItemTableData", loadingTableId(14), error);
    return L.addAll<EtcItemTableData>(rows, "EtcItemTableData", Dic_EtcItemTableData,
                                      [](const EtcItemTableData& row) { return row.idx; });
}

bool TableDataManager::load_EquipmentEvolutionTable(const TableRows& rows, std::string* error) {
    Loader L("load_EquipmentEvolutionTable", loadingTableId(17), error);
    return L.addAll<EquipmentEvolutionTableData>(
        rows, "EquipmentEvolutionTableData", Dic_EquipmentEvolutionTable,
        [](const EquipmentEvolutionTableData& row) { return static_cast<int32_t>(row.equipmentGrade); });
}

bool TableDataManager::load_EquipmentTableData(const TableRows& rows, std::string* error) {
    Loader L("load_EquipmentTableData", loadingTableId(18), error);
    if (!L.checkRows(rows)) return false;
    // Makes room for all rows in one step, counting those already present because this loader does
    // not empty the container.
    Dic_EquipmentTable.reserve(Dic_EquipmentTable.size() + rows.size());
    KeyRows keys(Dic_EquipmentTable.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        RowReader r(rows.row(i), "EquipmentTableData");
        EquipmentTableData row(r);
        if (!L.rowOk(r, i)) return false;
        // Kept for use after the row has been moved. With ids 101, 102 and 103, filing 102 sets
        // the nextTableID of 101 to 102, and filing 103 does the same for 102. A link is made only
        // when the lower id is already in, so the ids of one piece must come in rising order;
        // after a gap, as from 203 to 205, no link is set.
        const int32_t id = row.tableID;
        if (!L.add(Dic_EquipmentTable, keys, id, std::move(row), i)) return false;
        // The grades of one piece follow each other in the table: link the previous grade here.
        if (EquipmentTableData* previous = Dic_EquipmentTable.find(id - 1)) previous->nextTableID = id;
    }
    return true;
}

bool TableDataManager::load_EquipmentMatTableData(const TableRows& rows, std::string* error) {
    Loader L("load_EquipmentMatTableData", loadingTableId(19), error);
    return L.addAll<EquipmentMatTableData>(rows, "EquipmentMatTableData", Dic_EquipmentMatTable,
                                           [](const EquipmentMatTableData& row) { return row.tableID; });
}

bool TableDataManager::load_EquipmentUpgradeTableData(const TableRows& rows, std::string* error) {
    Loader L("load_EquipmentUpgradeTableData", loadingTableId(23), error);
    if (!L.checkRows(rows)) return false;
    KeyRows keys(Dic_EquipmentUpgradeTableData.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        RowReader r(rows.row(i), "EquipmentUpgradeTableData");
        EquipmentUpgradeTableData row(r);
        if (!L.rowOk(r, i)) return false;
        // Grade and upgrade number are copied because the add below moves the row away, while the
        // maximum is updated only after the row has been accepted.
        const EquipmentGrade grade = row.equipmentGrade;
        const int32_t upgradeNum = row.upgradeNum;
        if (!L.add(Dic_EquipmentUpgradeTableData, keys, row.equipmentUpgradeTableIndex, std::move(row), i)) return false;
        // Holds the highest upgradeNum per grade: rows 1, 2 and 3 of one grade leave 3. It
        // continues from what is already stored, which is why ReloadTableDataDicClear empties it
        // together with the table.
        if (int32_t* highest = EquipmentMaxGrade.find(grade)) {
            *highest = std::max(*highest, upgradeNum);
        } else {
            // The first row of a grade supplies the starting value, so later rows have something
            // to compare with.
            EquipmentMaxGrade.add(grade, upgradeNum);
        }
    }
    return true;
}

// ---- missions ----

bool TableDataManager::load_MissionTableData(const TableRows& rows, std::string* error) {
    Loader L("load_MissionTableData", loadingTableId(13), error);
    // Dic_MissionTable is not emptied here; rows join whatever missions each type already holds.
    if (!L.checkRows(rows)) return false;
    // Each type's inner map gets its own row bookkeeping for the duplicate check.
    OrderedMap<MissionType, KeyRows> keysByType;
    // The rows are read once, up to the first that fails, and filed after: each type's inner map
    // is grown once, to its row count, instead of by doubling. A failing row fails the load where
    // it stands, after the rows before it were filed (a repeated key among them is named first).
    std::vector<MissionTableData> read;
    read.reserve(rows.size());
    OrderedMap<MissionType, size_t> rowsByType;
    // Keeps the text of the failure, as the reader that produced it ends with its pass of the
    // loop.
    std::string rowError;
    for (size_t i = 0; i < rows.size(); ++i) {
        RowReader r(rows.row(i), "MissionTableData");
        MissionTableData row(r);
        // Asks the reader directly instead of using L.rowOk, because the failure must not be
        // reported yet: a repeated key among the earlier rows takes precedence over it.
        if (!r.ok()) {
            rowError = r.error();
            break;
        }
        // Counted before the row is moved into the list. A type seen for the first time starts
        // from 0.
        ++rowsByType[row.type()];
        read.push_back(std::move(row));
    }
    for (size_t i = 0; i < read.size(); ++i) {
        MissionTableData& row = read[i];
        const int32_t idx = row.idx();
        // Looked up again for each row, as adding another type may move the inner maps; a
        // reference kept from an earlier pass could point to the wrong place. The lookup creates
        // the map of a type that is new.
        OrderedMap<int32_t, MissionTableData>& missions = Dic_MissionTable[row.type()];
        KeyRows* keys = keysByType.find(row.type());
        // No entry means this is the first row of its type in this load, the one moment to reserve
        // room and to note how many missions the type held before. With 200 rows of a type and 5
        // present, room for 205 is made once.
        if (!keys) {
            if (const size_t* count = rowsByType.find(row.type())) missions.reserve(missions.size() + *count);
            keys = &keysByType.set(row.type(), KeyRows(missions.size()));
        }
        // Read before the move, like idx, because both are needed after the mission has been
        // filed.
        const int32_t rewardNum = row.rewardNum();
        if (!L.add(missions, *keys, idx, std::move(row), i)) return false;
        // The monthly passes' daily rewards are the rewards of their own missions.
        if (idx == 57985) GameData::MonthPayRewardNum = rewardNum;
        // Set only when the row occurs: a table without mission 58497 leaves MonthPayAnySoulNum at
        // its earlier value, and the load still succeeds.
        if (idx == 58497) GameData::MonthPayAnySoulNum = rewardNum;
    }
    // Reading stopped at the first bad row and every row before it was kept, so the size of read
    // is the index of the bad one: if row 40 fails, read holds rows 0 to 39 and its size is 40.
    // When all rows were good the two sizes are equal.
    if (read.size() < rows.size()) return L.fail(L.where(rowError, read.size()));
    return true;
}

bool TableDataManager::load_MissionCodeTableData(const TableRows& rows, std::string* error) {
    Loader L("load_MissionCodeTableData", loadingTableId(16), error);
    return L.addAll<MissionCodeTable>(rows, "MissionCodeTable", Dic_MissionCodeTable,
                                      [](const MissionCodeTable& row) { return row.idx(); });
}

bool TableDataManager::load_MissionCondiTableData(const TableRows& rows, std::string* error) {
    Loader L("load_MissionCondiTableData", loadingTableId(20), error);
    if (!L.checkRows(rows)) return false;
    // Fills no container of its own but writes into the missions of table 13, so a second run
    // simply sets the same values again.
    for (size_t i = 0; i < rows.size(); ++i) {
        RowReader r(rows.row(i), "MissionCondiTableData");
        // Checks the row itself before its size is asked for; the second check further down covers
        // the columns read in between.
        if (!L.rowOk(r, i)) return false;
        // Rows without the level columns carry nothing to apply.
        if (r.size() <= 2) continue;
        const int32_t missionIndex = r.Int(0);
        const int32_t exp = r.Int(1);
        const int32_t openLevel = r.Int(2);
        const int32_t closeLevel = r.Int(3);
        if (!L.rowOk(r, i)) return false;
        // Collected apart from the caller's error so that the table and row can be added to it,
        // which addMissionLevelLimit does not know.
        std::string failure;
        // The index is taken apart: the bits from 13 up are the mission type, the six bits from 7
        // the main category, and the low seven are ignored. 17025 gives type 2 and category 5. The
        // limit then applies to all missions of that category, and a later row for the same pair
        // overwrites an earlier one. A row with openLevel and exp both below 1 changes nothing.
        if (!addMissionLevelLimit(missionIndex >> 13, (missionIndex >> 7) & 63, openLevel, exp, closeLevel, &failure))
            return L.fail(failure + " (table " + std::to_string(L.tableId()) + ", row " + std::to_string(i) + ")");
    }
    return true;
}

bool TableDataManager::load_AchieveData(const TableRows& rows, std::string* error) {
    Loader L("load_AchieveData", loadingTableId(32), error);
    Dic_AchieveTableData.clear();
    return L.addAll<AchieveTableData>(rows, "AchieveTableData", Dic_AchieveTableData,
                                      [](const AchieveTableData& row) { return row.achieveIndex(); });
}

bool TableDataManager::load_AchievementTableData(const TableRows& rows, std::string* error) {
    Loader L("load_AchievementTableData", loadingTableId(44), error);
    Dic_AchievementTableData.clear();
    if (!L.checkRows(rows)) return false;
    // Works without a KeyRows because a mission that occurs twice is accepted here and must not
    // fail the load.
    for (size_t i = 0; i < rows.size(); ++i) {
        RowReader r(rows.row(i), "AchievementTableData");
        const int32_t missionIndex = r.Int(0);
        std::string achievementId = r.Str(1);
        if (!L.rowOk(r, i)) return false;
        Dic_AchievementTableData.add(missionIndex, std::move(achievementId));  // the first row wins
    }
    return true;
}

// ---- economy ----

bool TableDataManager::load_CashStoreTableData(const TableRows& rows, std::string* error) {
    Loader L("load_CashStoreTableData", loadingTableId(11), error);
    if (!L.checkRows(rows)) return false;
    // Gathers the product ids of this message in table order, for the platform side, which wants
    // them as one list.
    std::vector<std::string> productIds;
    productIds.reserve(rows.size());
    KeyRows keys(Dic_CashStoreTable.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        RowReader r(rows.row(i), "CashStoreData");
        CashStoreData row(r);
        if (!L.rowOk(r, i)) return false;
        // Must come before the add, which moves the row away.
        productIds.push_back(row.productID());
        if (!L.add(Dic_CashStoreTable, keys, row.cashStoreIndex(), std::move(row), i)) return false;
    }
    // Written on each successful load, even though it is logged as a warning; it marks progress
    // and not a problem.
    platform::Log::Warning("load_CashStoreTableData");
    // Reached only when every row was filed, so a table that fails part way does not send an
    // incomplete product list to PlatformManager.
    PlatformManager::instance().set_ProductId(productIds);
    return true;
}

bool TableDataManager::load_PostTableData(const TableRows& rows, std::string* error) {
    Loader L("load_PostTableData", loadingTableId(21), error);
    Dic_PostTable.clear();
    return L.addAll<PostTableData>(rows, "PostTableData", Dic_PostTable,
                                   [](const PostTableData& row) { return row.postIDX(); });
}

bool TableDataManager::load_VIPSystemTableData(const TableRows& rows, std::string* error) {
    Loader L("load_VIPSystemTableData", loadingTableId(26), error);
    Dic_VIPTable.clear();
    // Reset together with the table and before checkRows, so a rejected message leaves an empty
    // table and a maximum of 0 that agree with each other.
    MaxVIPLv = 0;
    if (!L.checkRows(rows)) return false;
    // Starts at 0 because the container was emptied above.
    KeyRows keys(0);
    for (size_t i = 0; i < rows.size(); ++i) {
        RowReader r(rows.row(i), "VIPTableData");
        VIPTableData row(r);
        if (!L.rowOk(r, i)) return false;
        // Copied for the maximum, which is updated once the row has been moved into the table.
        const int32_t level = row.vipLv();
        if (!L.add(Dic_VIPTable, keys, level, std::move(row), i)) return false;
        MaxVIPLv = std::max(MaxVIPLv, level);
    }
    return true;
}

bool TableDataManager::load_ShopSystemTableData(const TableRows& rows, std::string* error) {
    Loader L("load_ShopSystemTableData", loadingTableId(27), error);
    Dic_ShopTable.clear();
    // shopIDX is cast to a plain integer for the key. updateTableData later walks these shops and
    // notes on each hero which of them sell it.
    return L.addAll<ShopTableData>(rows, "ShopTableData", Dic_ShopTable,
                                   [](const ShopTableData& row) { return static_cast<int32_t>(row.shopIDX()); });
}

bool TableDataManager::load_LevelPackage(const TableRows& rows, std::string* error) {
    Loader L("load_LevelPackage", loadingTableId(45), error);
    Dic_LevelPackageTableData.clear();
    return L.addAll<LevelPackageTableData>(rows, "LevelPackageTableData", Dic_LevelPackageTableData,
                                           [](const LevelPackageTableData& row) { return row.buyItIdx(); });
}

bool TableDataManager::load_overlap_packages(const TableRows& rows, std::string* error) {
    Loader L("load_overlap_packages", loadingTableId(48), error);
    List_overlap_packages.clear();
    // Repeated rows are kept, as the list has no key to check them by.
    return L.appendAll<OverlapPackageTableData>(rows, "OverlapPackageTableData", List_overlap_packages);
}

bool TableDataManager::load_UserThumnailBorderTableData(const TableRows& rows, std::string* error) {
    Loader L("load_UserThumnailBorderTableData", loadingTableId(25), error);
    // One table feeds three containers, so all three are emptied together before the first row is
    // sorted into one of them.
    Dic_BaseThumnailTable.clear();
    Dic_VIPThumnailTable.clear();
    Dic_BorderTable.clear();
    if (!L.checkRows(rows)) return false;
    // Each container has its own bookkeeping, since their keys can coincide: portrait 0 and frame
    // id 256 are both filed under 0.
    KeyRows baseKeys(0);
    KeyRows vipKeys(0);
    KeyRows borderKeys(0);
    for (size_t i = 0; i < rows.size(); ++i) {
        RowReader r(rows.row(i), "UserThumnailBorderTableData");
        const int32_t id = r.Int(0);
        std::string name = r.Str(1);
        if (!L.rowOk(r, i)) return false;
        // 128 ids per band: basic portraits, VIP portraits, frames.
        switch (id >> 7) {
            // Ids 0 to 127, filed under the id itself.
            case 0:
                if (!L.add(Dic_BaseThumnailTable, baseKeys, id, std::move(name), i)) return false;
                break;
            // Ids 128 to 255. These keep their full id as the key, unlike the frames below.
            case 1:
                if (!L.add(Dic_VIPThumnailTable, vipKeys, id, std::move(name), i)) return false;
                break;
            case 2:
                // Frames are numbered from 0 in their own container: id 300 is filed under 44, and
                // whoever looks one up has to subtract 256 as well.
                if (!L.add(Dic_BorderTable, borderKeys, id - 256, std::move(name), i)) return false;
                break;
            // An id of 384 or more belongs to none of the bands; the row is passed over and the
            // load goes on.
            default:
                break;
        }
    }
    return true;
}

// ---- modes ----

bool TableDataManager::load_ElbaBuffTableData(const TableRows& rows, std::string* error) {
    Loader L("load_ElbaBuffTableData", loadingTableId(28), error);
    Dic_ElbaBuffTable.clear();
    return L.addAll<ElbaBuffTableData>(rows, "ElbaBuffTableData", Dic_ElbaBuffTable,
                                       [](const ElbaBuffTableData& row) { return row.buffTypeIndex(); });
}

bool TableDataManager::load_RealRaidTable(const TableRows& rows, std::string* error) {
    Loader L("load_RealRaidTable", loadingTableId(43), error);
    if (!L.checkRows(rows)) return false;
    // Only rows of type 1 are filed in this container. It is not emptied here, so the count from
    // before the load is taken into account.
    KeyRows keys(Dic_RealRaidTableData.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        RowReader r(rows.row(i), "RealRaidTableData");
        RealRaidTableData row(r);
        if (!L.rowOk(r, i)) return false;
        if (row.type() == 1) {
            // Moves the row away, which is harmless for the test of type 2 below: that test runs
            // only when this branch was not taken.
            if (!L.add(Dic_RealRaidTableData, keys, row.index(), std::move(row), i)) return false;
        } else if (row.type() == 2) {
            // There is a single row of this kind, so with several the last one wins. If the table
            // has none, the row of the previous load remains.
            pRealPVPTableData = std::move(row);
        }
    }
    return true;
}

bool TableDataManager::load_15RankBattleRewardTable(const TableRows& rows, std::string* error) {
    Loader L("load_15RankBattleRewardTable", loadingTableId(47), error);
    List_RankBattle15RewardTable_.clear();
    return L.appendAll<RankBattle15RewardTable>(rows, "RankBattle15RewardTable", List_RankBattle15RewardTable_);
}

bool TableDataManager::load_world_boss_reward(const TableRows& rows, std::string* error) {
    Loader L("load_world_boss_reward", loadingTableId(49), error);
    List_WorldBossRewardTable_.clear();
    return L.appendAll<WorldBossRewardTable>(rows, "WorldBossRewardTable", List_WorldBossRewardTable_);
}

bool TableDataManager::load_ColosseumOfBloodMonthReward(const TableRows& rows, std::string* error) {
    Loader L("load_ColosseumOfBloodMonthReward", loadingTableId(55), error);
    List_ColosseumOfBloodMonthRewardData_.clear();
    // Months and weeks are kept in two separate lists, each replaced as a whole by its own table.
    return L.appendAll<ColosseumOfBloodMonthRewardData>(rows, "ColosseumOfBloodMonthRewardData",
                                                        List_ColosseumOfBloodMonthRewardData_);
}

bool TableDataManager::load_ColosseumOfBloodWeekReward(const TableRows& rows, std::string* error) {
    Loader L("load_ColosseumOfBloodWeekReward", loadingTableId(56), error);
    List_ColosseumOfBloodWeekRewardData_.clear();
    return L.appendAll<ColosseumOfBloodWeekRewardData>(rows, "ColosseumOfBloodWeekRewardData",
                                                       List_ColosseumOfBloodWeekRewardData_);
}

bool TableDataManager::load_ChallengeTowerConcept(const TableRows& rows, std::string* error) {
    Loader L("load_ChallengeTowerConcept", loadingTableId(59), error);
    // Not part of ReloadTableDataDicClear, so without this clear a second load would meet its own
    // rows from the first as duplicates.
    Dic_ChallengeTowerConceptTableData.clear();
    return L.addAll<ChallengeTowerConceptData>(rows, "ChallengeTowerConceptData", Dic_ChallengeTowerConceptTableData,
                                               [](const ChallengeTowerConceptData& row) { return row.Index(); });
}

bool TableDataManager::load_ChallengeTowerWave(const TableRows& rows, std::string* error) {
    Loader L("load_ChallengeTowerWave", loadingTableId(60), error);
    Dic_ChallengeTowerWaveTableData.clear();
    // A tower index has several waves, so the rows are grouped by Index instead of being required
    // to be unique.
    return L.appendAllGrouped<ChallengeTowerWaveData>(rows, "ChallengeTowerWaveData", Dic_ChallengeTowerWaveTableData,
                                                      [](const ChallengeTowerWaveData& row) { return row.Index(); });
}

bool TableDataManager::load_ChallengeTowerShop(const TableRows& rows, std::string* error) {
    Loader L("load_ChallengeTowerShop", loadingTableId(61), error);
    // The reload does not empty this list either; without the clear each load would append the
    // whole shop again.
    List_ChallengeTowerShopItemTableData.clear();
    return L.appendAll<ChallengeTowerShopItemData>(rows, "ChallengeTowerShopItemData",
                                                   List_ChallengeTowerShopItemTableData);
}

bool TableDataManager::load_RebirthReward(const TableRows& rows, std::string* error) {
    // RebirthManager owns these rows and fills in the error itself. Its false comes back through
    // dispatch to loadData, so a failed table stays unstamped like the others.
    return RebirthManager::instance().set_RebirthStageReward(rows, error);
}

bool TableDataManager::load_RebirthStage(const TableRows& rows, std::string* error) {
    return RebirthManager::instance().set_RebirthStage(rows, error);
}

// ---- alchemy ----

bool TableDataManager::load_AlchemyTableData(const TableRows& rows, std::string* error) {
    Loader L("load_AlchemyTableData", loadingTableId(52), error);
    // The only place in the table loading that empties this list, so it keeps a repeated load from
    // doubling it.
    List_AlchemyTable.clear();
    return L.appendAll<AlchemyTableData>(rows, "AlchemyTableData", List_AlchemyTable);
}

bool TableDataManager::load_AlchemyOptionTableData(const TableRows& rows, std::string* error) {
    Loader L("load_AlchemyOptionTableData", loadingTableId(53), error);
    Dic_AlchemyOptionValueTable.clear();
    // Built from the same rows as the option values, so both are emptied at once; otherwise old
    // groups would remain beside the new values.
    AcmMinMaxGroup.clear();
    if (!L.checkRows(rows)) return false;
    constexpr int32_t kFirstOption = 1;
    // Options 1 to 13 correspond to bits 0 to 12 of the mask. A new option has to be added here,
    // or its bit is passed over without an error.
    constexpr int32_t kLastOption = 13;
    for (size_t i = 0; i < rows.size(); ++i) {
        RowReader r(rows.row(i), "AlchemyOptionValueTableData");
        const int32_t grade = r.Int(0);
        const int32_t mask = r.Int(1);
        // The range applies to every option named in the row's mask; a row cannot give different
        // ranges to its options.
        const int32_t minValue = r.Int(2);
        const int32_t maxValue = r.Int(3);
        if (!L.rowOk(r, i)) return false;
        std::vector<AlchemyOption> group;
        for (int32_t option = kFirstOption; option <= kLastOption; ++option) {
            // Mask 5 has bits 0 and 2 set and so names options 1 and 3. A mask of 0 names none,
            // and the row then leaves no trace.
            if ((mask & (1 << (option - 1))) == 0) continue;
            const auto kind = static_cast<AlchemyOption>(option);
            // The grade-1 rows also say which options may be drawn together.
            if (grade == 1) group.push_back(kind);
            // The lookup creates the list on the option's first row; each further row adds an
            // entry, so an option ends up with one entry per row that names it.
            Dic_AlchemyOptionValueTable[kind].emplace_back(static_cast<EquipmentGrade>(grade), kind, minValue, maxValue);
        }
        // Grades other than 1 leave the group empty and add nothing. A grade-1 row with mask 6
        // adds the group of options 2 and 3.
        if (!group.empty()) AcmMinMaxGroup.push_back(std::move(group));
    }
    return true;
}

bool TableDataManager::load_AlchemyProbability(const TableRows& rows, std::string* error) {
    Loader L("load_AlchemyProbability", loadingTableId(62), error);
    Dic_AlchemyProbabilityTable.clear();
    if (!L.checkRows(rows)) return false;
    KeyRows keys(0);
    for (size_t i = 0; i < rows.size(); ++i) {
        // Taken as decoded JSON and not through a RowReader, because these rows are not flat
        // columns but lists of objects whose member names are the grades.
        const JsonValue& row = rows.value(i);
        if (!row.is_array()) return L.fail(L.where("AlchemyProbabilityData: row is not an array", i));
        for (const JsonValue& element : row) {
            if (!element.is_object())
                return L.fail(L.where("AlchemyProbabilityData: an element is not an object", i));
            // One object may hold several grades. A row such as [{"1": ...}, {"2": ..., "3": ...}]
            // files grades 1, 2 and 3.
            for (const auto& [name, probabilities] : element.items()) {
                int32_t grade = 0;
                // The member name is text, so it is wrapped as a JSON string and converted with
                // the strict form, which reports a failure instead of supplying a number.
                if (!JsonDecode::TryToInt(JsonValue(name), grade))
                    return L.fail(L.where("AlchemyProbabilityData: grade \"" + name + "\" is not a decimal integer", i));
                // One KeyRows serves the whole table, so a grade is checked against the grades of
                // other rows as well as those of its own.
                if (!L.add(Dic_AlchemyProbabilityTable, keys, grade, AlchemyProbabilityData(grade, probabilities), i))
                    return false;
            }
        }
    }
    return true;
}

// ---- guild, town and friends ----

bool TableDataManager::load_TownData(const TableRows& rows, std::string* error) {
    Loader L("load_TownData", loadingTableId(29), error);
    Dic_TownLimitTableData.clear();
    // Several limits may belong to one townType and are collected under it, in contrast to table
    // 31 below, which has one row per type.
    return L.appendAllGrouped<TownLimitTableData>(rows, "TownLimitTableData", Dic_TownLimitTableData,
                                                  [](const TownLimitTableData& row) { return row.townType(); });
}

bool TableDataManager::load_TownPointData(const TableRows& rows, std::string* error) {
    Loader L("load_TownPointData", loadingTableId(31), error);
    Dic_TownPointTableData.clear();
    return L.addAll<TownPointTableData>(rows, "TownPointTableData", Dic_TownPointTableData,
                                        [](const TownPointTableData& row) { return row.townType(); });
}

bool TableDataManager::load_RaidRewardData(const TableRows& rows, std::string* error) {
    // Tables 34 and 35 describe the same stages and may come in either order: each row goes to
    // its stage's record, created on the stage's first row of either table.
    Loader L("load_RaidRewardData", loadingTableId(34), error);
    // The container is deliberately not emptied at this point, as it may already hold the stages
    // of table 35.
    if (!L.checkRows(rows)) return false;
    for (size_t i = 0; i < rows.size(); ++i) {
        RowReader r(rows.row(i), "GuildRaidTableData");
        const int32_t stageKey = r.Int(0);
        // The key has to be known good before it is used; otherwise a broken row would create a
        // stage record under a meaningless key.
        if (!L.rowOk(r, i)) return false;
        GuildRaidTableData* stage = Dic_GuildRaidTableData.find(stageKey);
        // The new record carries only its key; this table adds the rewards, and table 35 adds the
        // rest whenever it arrives.
        if (!stage) stage = &Dic_GuildRaidTableData.set(stageKey, GuildRaidTableData(stageKey));
        // Reads on from the same reader, so an error in the remaining columns shows up in the
        // check that follows. By then the record already exists and stays in the container.
        stage->set_StageRewardData(r);
        if (!L.rowOk(r, i)) return false;
    }
    return true;
}

bool TableDataManager::load_RaidBossData(const TableRows& rows, std::string* error) {
    Loader L("load_RaidBossData", loadingTableId(35), error);
    if (!L.checkRows(rows)) return false;
    for (size_t i = 0; i < rows.size(); ++i) {
        RowReader r(rows.row(i), "GuildRaidTableData");
        const int32_t stageKey = r.Int(0);
        if (!L.rowOk(r, i)) return false;
        GuildRaidTableData* stage = Dic_GuildRaidTableData.find(stageKey);
        if (!stage) stage = &Dic_GuildRaidTableData.set(stageKey, GuildRaidTableData(stageKey));
        // The counterpart of set_StageRewardData: stage 7 in both tables leads to one record with
        // both halves. No KeyRows is used, so a second row for the same stage is applied to the
        // same record.
        stage->set_StageData(r);
        if (!L.rowOk(r, i)) return false;
    }
    return true;
}

bool TableDataManager::load_BroRewardData(const TableRows& rows, std::string* error) {
    Loader L("load_BroRewardData", loadingTableId(38), error);
    Dic_BroRewardTableData.clear();
    return L.addAll<BroRewardTableData>(rows, "BroRewardTableData", Dic_BroRewardTableData,
                                        [](const BroRewardTableData& row) { return row.level; });
}

bool TableDataManager::load_GuildBattleRewardData(const TableRows& rows, std::string* error) {
    Loader L("load_GuildBattleRewardData", loadingTableId(41), error);
    // ReloadTableDataDicClear leaves this list out, so it depends on being emptied here.
    List_GuildBattleRewardData_.clear();
    return L.appendAll<GuildBattleRewardData>(rows, "GuildBattleRewardData", List_GuildBattleRewardData_);
}

bool TableDataManager::load_GuildBossRankReward(const TableRows& rows, std::string* error) {
    Loader L("load_GuildBossRankReward", loadingTableId(50), error);
    Dic_GuildRaidWeekRewardTable.clear();
    // A stage has several reward rows, which are collected under its stageIndex.
    return L.appendAllGrouped<GuildRaidWeekReward>(rows, "GuildRaidWeekReward", Dic_GuildRaidWeekRewardTable,
                                                   [](const GuildRaidWeekReward& row) { return row.stageIndex(); });
}

bool TableDataManager::load_GuildLevelInfo(const TableRows& rows, std::string* error) {
    Loader L("load_GuildLevelInfo", loadingTableId(51), error);
    Dic_GuildLevelTable.clear();
    if (!L.checkRows(rows)) return false;
    // Uses no KeyRows, since a repeated level is allowed in this table and must not stop the load.
    for (size_t i = 0; i < rows.size(); ++i) {
        RowReader r(rows.row(i), "GuildLevelTableData");
        GuildLevelTableData row(r);
        if (!L.rowOk(r, i)) return false;
        // A repeated level replaces the earlier row in the earlier row's place.
        const int32_t level = row.Level();
        // Levels 1, 2, 3 and then 2 again leave three entries in the order 1, 2, 3, with the
        // values of the last row under 2. The level was copied out beforehand because the row is
        // moved in the same call.
        Dic_GuildLevelTable.set(level, std::move(row));
    }
    return true;
}
