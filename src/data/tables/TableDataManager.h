#pragma once
// The store of the reference tables the server sends at login. One store per process, reached
// through instance(); releaseTableData forgets it (a restart builds a new, empty one).
//
// Every map enumerates in the order its keys were first added (the table's row order); replacing
// a value keeps its place. Several lookups and link passes depend on that order.
//
// Loaders take the table's "Value" list (an array of rows, each row an array of columns). They
// report a failure by returning false, with a text for the load error popup in `error` when given;
// rows or columns applied before the failure keep their new values.
//
// The operations are defined in several sources: loading (TableDataLoad.cpp; the constants table
// in TableDataManager.cpp), lookups (TableDataQueries.cpp), the version stamps and the message
// cache (TableDataCache.cpp) and the links built once every table is in (TableDataLinks.cpp).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/DungeonType.h"
#include "data/MoneyType.h"
#include "data/rows/AlchemyOption.h"
#include "data/rows/AlchemyTables.h"
#include "data/rows/EconomyTables.h"
#include "data/rows/EquipmentTables.h"
#include "data/rows/EquipmentType.h"
#include "data/rows/EtcItemType.h"
#include "data/rows/GuildTables.h"
#include "data/rows/HeroTables.h"
#include "data/rows/MaterialTables.h"
#include "data/rows/MissionTables.h"
#include "data/rows/MissionType.h"
#include "data/rows/ModeTables.h"
#include "data/rows/ShopType.h"
#include "data/rows/SkillTables.h"
#include "data/rows/StageData.h"
#include "data/rows/StageEnums.h"
#include "data/rows/StageTables.h"
#include "data/rows/StatType.h"
#include "data/rows/TownType.h"
#include "data/rows/UnitEnums.h"
#include "data/tables/OrderedMap.h"
#include "data/tables/TableRows.h"
#include "data/wire/Json.h"

class TableDataManager {
public:
    static TableDataManager& instance();
    static void releaseTableData();

    TableDataManager();
    ~TableDataManager();
    TableDataManager(const TableDataManager&) = delete;
    TableDataManager& operator=(const TableDataManager&) = delete;

    // ---- containers, in declared order ----
    OrderedMap<int32_t, EquipmentTableData> Dic_EquipmentTable;                     // 18
    OrderedMap<int32_t, EquipmentEvolutionTableData> Dic_EquipmentEvolutionTable;   // 17, by grade
    OrderedMap<int32_t, EquipmentMatTableData> Dic_EquipmentMatTable;               // 19
    OrderedMap<int32_t, EquipmentUpgradeTableData> Dic_EquipmentUpgradeTableData;   // 23
    OrderedMap<EquipmentGrade, int32_t> EquipmentMaxGrade;                           // 23
    OrderedMap<int32_t, GrowTableData> Dic_UnitGrowTableData;                       // 3
    OrderedMap<int32_t, UpgradeGrowTableData> Dic_UpgradeUnitGrowTableData;         // 4
    OrderedMap<int32_t, UpgradeUnitMatTableData> Dic_UpgradeUnitMatTableData;       // 10
    OrderedMap<int32_t, UpgradeUnitMatGradeTableData> Dic_UpgradeUnitMatGradeTableData;    // 7
    OrderedMap<int32_t, UpgradeUnitMatRecipeTableData> Dic_UpgradeUnitMatRecipeTableData;  // 1
    OrderedMap<int32_t, UnitTableData> Dic_UnitTable;                               // 2, 900
    OrderedMap<int32_t, ExpTableData> Dic_ExpTableData;                             // 5
    std::vector<UnitSkinTableData> List_SkinTableData;                              // 42
    OrderedMap<int32_t, UnitEvolutionTableData> Dic_UnitEvolutionTableData;         // 15
    OrderedMap<StatType, BattlePointData> Dic_BattlePointTableData;                 // 22
    OrderedMap<int32_t, EtcItemTableData> Dic_EtcItemTableData;                     // 14
    OrderedMap<int32_t, RealRaidTableData> Dic_RealRaidTableData;                   // 43, type 1
    std::optional<RealRaidTableData> pRealPVPTableData;                             // 43, type 2
    OrderedMap<int32_t, GuildBuffTableData> Dic_GuildBuffTableData;                 // 9, by world number
    OrderedMap<int32_t, StageTableData> Dic_StageTableData;                         // 12
    OrderedMap<int32_t, int32_t> Dic_SkillUpPrice;                                  // 8
    OrderedMap<int32_t, StageExtraRewardTable> Dic_StageExtraRewardTable;           // 36
    OrderedMap<int32_t, WorldTableData> Dic_WorldTableData;                         // 9
    OrderedMap<int32_t, SkillTableData> Dic_SkillTable;                             // 6, 46, 901
    OrderedMap<MissionType, OrderedMap<int32_t, MissionTableData>> Dic_MissionTable;  // 13, 20
    OrderedMap<int32_t, MissionCodeTable> Dic_MissionCodeTable;                     // 16
    OrderedMap<int32_t, PostTableData> Dic_PostTable;                               // 21
    OrderedMap<int32_t, ElbaBuffTableData> Dic_ElbaBuffTable;                       // 28
    std::vector<UserBattleTableData> Lst_UserBattleRankerTable;                     // 24
    OrderedMap<int32_t, ShopTableData> Dic_ShopTable;                               // 27, by ShopType
    OrderedMap<int32_t, CashStoreData> Dic_CashStoreTable;                          // 11
    OrderedMap<int32_t, VIPTableData> Dic_VIPTable;                                 // 26
    int32_t MaxVIPLv = 0;                                                           // 26
    OrderedMap<int32_t, std::string> Dic_BaseThumnailTable;                         // 25, ids 0-127
    OrderedMap<int32_t, std::string> Dic_VIPThumnailTable;                          // 25, ids 128-255
    OrderedMap<int32_t, std::string> Dic_BorderTable;                               // 25, ids 256-383 less 256
    OrderedMap<int32_t, TapTableData> Dic_TapTableData;                             // 30
    OrderedMap<int32_t, TapSpSkillTableData> Dic_TapLimitSkTableData;               // 37
    OrderedMap<int32_t, BroRewardTableData> Dic_BroRewardTableData;                 // 38
    OrderedMap<TownType, TownPointTableData> Dic_TownPointTableData;                // 31
    OrderedMap<TownType, std::vector<TownLimitTableData>> Dic_TownLimitTableData;   // 29
    OrderedMap<int32_t, AchieveTableData> Dic_AchieveTableData;                     // 32
    OrderedMap<int32_t, GuildRaidTableData> Dic_GuildRaidTableData;                 // 34, 35
    OrderedMap<int32_t, PartyCombieTableData> Dic_PartyCombieTableData;             // 33
    OrderedMap<int32_t, std::vector<UnitPolishingTableData>> Dic_UnitPolishingTableData;  // 40
    std::vector<GuildBattleRewardData> List_GuildBattleRewardData_;                 // 41
    std::vector<RankBattle15RewardTable> List_RankBattle15RewardTable_;             // 47
    std::vector<WorldBossRewardTable> List_WorldBossRewardTable_;                   // 49
    OrderedMap<int32_t, std::vector<GuildRaidWeekReward>> Dic_GuildRaidWeekRewardTable;  // 50
    OrderedMap<int32_t, GuildLevelTableData> Dic_GuildLevelTable;                   // 51
    std::vector<AlchemyTableData> List_AlchemyTable;                                // 52
    OrderedMap<AlchemyOption, std::vector<AlchemyOptionValueTableData>> Dic_AlchemyOptionValueTable;  // 53
    OrderedMap<int32_t, AlchemyProbabilityData> Dic_AlchemyProbabilityTable;        // 62, by grade
    std::vector<OverlapPackageTableData> List_overlap_packages;                     // 48
    OrderedMap<int32_t, std::string> Dic_AchievementTableData;                      // 44
    OrderedMap<int32_t, LevelPackageTableData> Dic_LevelPackageTableData;           // 45
    OrderedMap<int32_t, std::vector<CtAtkDropData>> Dic_ctAtkDropTableData;         // 54
    std::vector<ColosseumOfBloodMonthRewardData> List_ColosseumOfBloodMonthRewardData_;  // 55
    std::vector<ColosseumOfBloodWeekRewardData> List_ColosseumOfBloodWeekRewardData_;    // 56
    std::vector<TranscendTableData> List_TranscendTableData_;                       // 58
    OrderedMap<int32_t, ChallengeTowerConceptData> Dic_ChallengeTowerConceptTableData;         // 59
    OrderedMap<int32_t, std::vector<ChallengeTowerWaveData>> Dic_ChallengeTowerWaveTableData;  // 60
    std::vector<ChallengeTowerShopItemData> List_ChallengeTowerShopItemTableData;   // 61
    // Entry 0 is an empty placeholder; table row k is entry k + 1.
    std::vector<TeamSkillTableData> List_TeamSkillTableData_;                       // 63
    std::vector<std::vector<AlchemyOption>> AcmMinMaxGroup;                         // 53, grade-1 rows
    // Version stamps by table id in decimal: the saved ones (updated as tables load) and the
    // server's of this login. Stamps are opaque JSON values, compared only for equality.
    OrderedMap<std::string, JsonValue> m_FilRefTimeLst;
    OrderedMap<std::string, JsonValue> m_ServerRefTimeLst;

    // ---- loading ----
    // Loads one table message {"TableId", "Value"} into the store, then stamps and caches it
    // (SetRefTime), also for ids without a loader. False, with the failure text, when the message
    // has no "Value" list or the table's rows don't load.
    [[nodiscard]] bool loadData(int32_t tableId, const JsonValue& message, std::string* error = nullptr);
    // The same for the message's bytes as the server sent them or the cache kept them: the rows
    // are read from the bytes (never through a general JSON value) and the bytes are cached as
    // they are. Bytes that are not JSON fail the load.
    struct Bytes {
        std::string_view text;
        // Bytes readable from text.data() (0: just the text); with TableMessage::kPadding to
        // spare the message is read in place instead of copied for the parser.
        size_t readable = 0;
        // Held to the table caps already: a member of a table reply, which was held to them whole.
        bool withinCaps = false;
        // Keeps the bytes alive (the reply they lie in) until the cache has written them; without
        // it the cache writes a copy.
        std::shared_ptr<const void> keep = {};
    };
    [[nodiscard]] bool loadData(int32_t tableId, Bytes message, std::string* error = nullptr);
    // Whether loadData files anything for the id (1-65 but 57, and the aliases 900 and 901).
    static bool hasLoader(int32_t tableId);
    // Hands the rows to the table's loader.
    [[nodiscard]] bool dispatch(int32_t tableId, const TableRows& rows, std::string* error);
    // Empties the containers that a second complete load into this store would otherwise double.
    void ReloadTableDataDicClear();

    [[nodiscard]] bool load_UpgradeUnitMatRecipeTableData(const TableRows& rows, std::string* error = nullptr);  // 1
    [[nodiscard]] bool load_UpgradeUnitMatRecipeTableData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_UnitTableData(const TableRows& rows, std::string* error = nullptr);          // 2, 900
    [[nodiscard]] bool load_UnitTableData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_GrowTableData(const TableRows& rows, std::string* error = nullptr);          // 3
    [[nodiscard]] bool load_GrowTableData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_UpgradeGrowTableData(const TableRows& rows, std::string* error = nullptr);   // 4
    [[nodiscard]] bool load_UpgradeGrowTableData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_ExpTableData(const TableRows& rows, std::string* error = nullptr);           // 5
    [[nodiscard]] bool load_ExpTableData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool loadSkillTableData(const TableRows& rows, std::string* error = nullptr);          // 6, 46, 901
    [[nodiscard]] bool loadSkillTableData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_UpgradeUnitMatGradeTableData(const TableRows& rows, std::string* error = nullptr);  // 7
    [[nodiscard]] bool load_UpgradeUnitMatGradeTableData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_SkillUpPrice(const TableRows& rows, std::string* error = nullptr);           // 8
    [[nodiscard]] bool load_SkillUpPrice(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_WorldTableData(const TableRows& rows, std::string* error = nullptr);         // 9
    [[nodiscard]] bool load_WorldTableData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_UpgradeUnitMatTableData(const TableRows& rows, std::string* error = nullptr);  // 10
    [[nodiscard]] bool load_UpgradeUnitMatTableData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_CashStoreTableData(const TableRows& rows, std::string* error = nullptr);     // 11
    [[nodiscard]] bool load_CashStoreTableData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_StageTableData(const TableRows& rows, std::string* error = nullptr);         // 12
    [[nodiscard]] bool load_StageTableData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_MissionTableData(const TableRows& rows, std::string* error = nullptr);       // 13
    [[nodiscard]] bool load_MissionTableData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_EtcItemTableData(const TableRows& rows, std::string* error = nullptr);       // 14
    [[nodiscard]] bool load_EtcItemTableData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_UnitEvolutionTableData(const TableRows& rows, std::string* error = nullptr);  // 15
    [[nodiscard]] bool load_UnitEvolutionTableData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_MissionCodeTableData(const TableRows& rows, std::string* error = nullptr);   // 16
    [[nodiscard]] bool load_MissionCodeTableData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_EquipmentEvolutionTable(const TableRows& rows, std::string* error = nullptr);  // 17
    [[nodiscard]] bool load_EquipmentEvolutionTable(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_EquipmentTableData(const TableRows& rows, std::string* error = nullptr);     // 18
    [[nodiscard]] bool load_EquipmentTableData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_EquipmentMatTableData(const TableRows& rows, std::string* error = nullptr);  // 19
    [[nodiscard]] bool load_EquipmentMatTableData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_MissionCondiTableData(const TableRows& rows, std::string* error = nullptr);  // 20
    [[nodiscard]] bool load_MissionCondiTableData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_PostTableData(const TableRows& rows, std::string* error = nullptr);          // 21
    [[nodiscard]] bool load_PostTableData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_BattlePointTableData(const TableRows& rows, std::string* error = nullptr);   // 22
    [[nodiscard]] bool load_BattlePointTableData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_EquipmentUpgradeTableData(const TableRows& rows, std::string* error = nullptr);  // 23
    [[nodiscard]] bool load_EquipmentUpgradeTableData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_UserBattleTableData(const TableRows& rows, std::string* error = nullptr);    // 24
    [[nodiscard]] bool load_UserBattleTableData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_UserThumnailBorderTableData(const TableRows& rows, std::string* error = nullptr);  // 25
    [[nodiscard]] bool load_UserThumnailBorderTableData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_VIPSystemTableData(const TableRows& rows, std::string* error = nullptr);     // 26
    [[nodiscard]] bool load_VIPSystemTableData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_ShopSystemTableData(const TableRows& rows, std::string* error = nullptr);    // 27
    [[nodiscard]] bool load_ShopSystemTableData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_ElbaBuffTableData(const TableRows& rows, std::string* error = nullptr);      // 28
    [[nodiscard]] bool load_ElbaBuffTableData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_TownData(const TableRows& rows, std::string* error = nullptr);               // 29
    [[nodiscard]] bool load_TownData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_TapTableData(const TableRows& rows, std::string* error = nullptr);           // 30
    [[nodiscard]] bool load_TapTableData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_TownPointData(const TableRows& rows, std::string* error = nullptr);          // 31
    [[nodiscard]] bool load_TownPointData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_AchieveData(const TableRows& rows, std::string* error = nullptr);            // 32
    [[nodiscard]] bool load_AchieveData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_PartyCombieData(const TableRows& rows, std::string* error = nullptr);        // 33
    [[nodiscard]] bool load_PartyCombieData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_RaidRewardData(const TableRows& rows, std::string* error = nullptr);         // 34
    [[nodiscard]] bool load_RaidRewardData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_RaidBossData(const TableRows& rows, std::string* error = nullptr);           // 35
    [[nodiscard]] bool load_RaidBossData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_StageExtraReward(const TableRows& rows, std::string* error = nullptr);       // 36
    [[nodiscard]] bool load_StageExtraReward(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_TapLimitSkTableData(const TableRows& rows, std::string* error = nullptr);    // 37
    [[nodiscard]] bool load_TapLimitSkTableData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_BroRewardData(const TableRows& rows, std::string* error = nullptr);          // 38
    [[nodiscard]] bool load_BroRewardData(const JsonValue& rows, std::string* error = nullptr);
    // Table 39, the server's one-row constants table: overwrites the tunables of DefineClass (and
    // GameData::PremiumMonthPayRewardNum) column by column. Never served from the table cache.
    [[nodiscard]] bool load_DefineData(const TableRows& rows, std::string* error = nullptr);             // 39
    [[nodiscard]] bool load_DefineData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_PolishingData(const TableRows& rows, std::string* error = nullptr);          // 40
    [[nodiscard]] bool load_PolishingData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_GuildBattleRewardData(const TableRows& rows, std::string* error = nullptr);  // 41
    [[nodiscard]] bool load_GuildBattleRewardData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_UnitSkinTableData(const TableRows& rows, std::string* error = nullptr);      // 42
    [[nodiscard]] bool load_UnitSkinTableData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_RealRaidTable(const TableRows& rows, std::string* error = nullptr);          // 43
    [[nodiscard]] bool load_RealRaidTable(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_AchievementTableData(const TableRows& rows, std::string* error = nullptr);   // 44
    [[nodiscard]] bool load_AchievementTableData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_LevelPackage(const TableRows& rows, std::string* error = nullptr);           // 45
    [[nodiscard]] bool load_LevelPackage(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_15RankBattleRewardTable(const TableRows& rows, std::string* error = nullptr);  // 47
    [[nodiscard]] bool load_15RankBattleRewardTable(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_overlap_packages(const TableRows& rows, std::string* error = nullptr);       // 48
    [[nodiscard]] bool load_overlap_packages(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_world_boss_reward(const TableRows& rows, std::string* error = nullptr);      // 49
    [[nodiscard]] bool load_world_boss_reward(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_GuildBossRankReward(const TableRows& rows, std::string* error = nullptr);    // 50
    [[nodiscard]] bool load_GuildBossRankReward(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_GuildLevelInfo(const TableRows& rows, std::string* error = nullptr);         // 51
    [[nodiscard]] bool load_GuildLevelInfo(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_AlchemyTableData(const TableRows& rows, std::string* error = nullptr);       // 52
    [[nodiscard]] bool load_AlchemyTableData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_AlchemyOptionTableData(const TableRows& rows, std::string* error = nullptr);  // 53
    [[nodiscard]] bool load_AlchemyOptionTableData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_CtAtkDropTable(const TableRows& rows, std::string* error = nullptr);         // 54
    [[nodiscard]] bool load_CtAtkDropTable(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_ColosseumOfBloodMonthReward(const TableRows& rows, std::string* error = nullptr);  // 55
    [[nodiscard]] bool load_ColosseumOfBloodMonthReward(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_ColosseumOfBloodWeekReward(const TableRows& rows, std::string* error = nullptr);   // 56
    [[nodiscard]] bool load_ColosseumOfBloodWeekReward(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_TranscendTableData(const TableRows& rows, std::string* error = nullptr);     // 58
    [[nodiscard]] bool load_TranscendTableData(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_ChallengeTowerConcept(const TableRows& rows, std::string* error = nullptr);  // 59
    [[nodiscard]] bool load_ChallengeTowerConcept(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_ChallengeTowerWave(const TableRows& rows, std::string* error = nullptr);     // 60
    [[nodiscard]] bool load_ChallengeTowerWave(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_ChallengeTowerShop(const TableRows& rows, std::string* error = nullptr);     // 61
    [[nodiscard]] bool load_ChallengeTowerShop(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_AlchemyProbability(const TableRows& rows, std::string* error = nullptr);     // 62
    [[nodiscard]] bool load_AlchemyProbability(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_TeamSkillTable(const TableRows& rows, std::string* error = nullptr);         // 63
    [[nodiscard]] bool load_TeamSkillTable(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_RebirthReward(const TableRows& rows, std::string* error = nullptr);          // 64
    [[nodiscard]] bool load_RebirthReward(const JsonValue& rows, std::string* error = nullptr);
    [[nodiscard]] bool load_RebirthStage(const TableRows& rows, std::string* error = nullptr);           // 65
    [[nodiscard]] bool load_RebirthStage(const JsonValue& rows, std::string* error = nullptr);

    // ---- version stamps and the message cache (TableDataCache.cpp) ----
    // Settings key of the saved stamp list, "RefTimeSaveKey_{language}".
    std::string LoadRefTimeSaveKey() const;
    // Settings key of one table's cached message, "RefData_{tableId}_{language}".
    std::string LoadRefSaveKey(int32_t tableId) const;
    // Reads the saved stamp list into m_FilRefTimeLst, behind the version gate.
    void LoadRefTimeLst();
    // Takes the stamps of the stamp reply's data object (member "Data"); false without an object.
    [[nodiscard]] bool Check_RefDataTime(const JsonValue& replyData, std::string* error = nullptr);
    // Whether the table can be taken from the cache: saved and server stamps are equal texts and
    // the cached message exists.
    bool Check_RefTime(int32_t tableId) const;
    // The cached message of the table; false when it is missing, empty, not JSON or not an object.
    bool LoadRefData(int32_t tableId, JsonValue& message) const;
    // The cached message's bytes as saved; false when missing, empty or not one JSON object (its
    // rows are only read by loadData). The bytes go to loadData unchanged: a load of the very
    // bytes handed out (the same place and length) takes the hash they were checked by here.
    bool LoadRefData(int32_t tableId, std::string& bytes) const;
    // A load round that drops the bytes LoadRefData handed out unloaded: their place may hold other
    // bytes next, which no hash of theirs may vouch for.
    void ForgetCachedShapes() { m_cachedShapes.clear(); }
    // After a table loaded: takes over the server's stamp and saves the message; nothing without
    // a server stamp.
    void SetRefTime(int32_t tableId, const JsonValue& message);
    // `shape`: what opening the message learnt of it, saved beside the copy so that the next start
    // opens the same bytes without walking them first.
    void SetRefTime(int32_t tableId, Bytes message, const TableMessage::Shape* shape = nullptr);
    // Writes m_FilRefTimeLst to the saved stamp list.
    void SaveRefTimeLst();
    const OrderedMap<std::string, JsonValue>& FilRefTimeLst() const { return m_FilRefTimeLst; }
    const OrderedMap<std::string, JsonValue>& ServerRefTimeLst() const { return m_ServerRefTimeLst; }

    // ---- links once every table is in (TableDataLinks.cpp) ----
    // The seven link passes; run once per complete load.
    void updateTableData();
    // Table 20: the level limits and experience of the missions of one type and main category.
    // False when the type has no missions.
    [[nodiscard]] bool addMissionLevelLimit(int32_t missionType, int32_t mainCategory, int32_t openLevel,
                                            int32_t exp, int32_t closeLevel, std::string* error = nullptr);
    // One entry of the local "UnitSound"/"BossSound" and "UnitVoice" lists.
    [[nodiscard]] bool loadUnitSound(const JsonValue& entry, std::string* error = nullptr);
    [[nodiscard]] bool loadUnitVoice(const JsonValue& entry, std::string* error = nullptr);

    // ---- lookups (an absent key answers none) ----
    // The unit row; an absent id answers unit 1's row (none when unit 1 is absent too).
    const UnitTableData* get_UnitTable(int32_t unitId) const;
    // None for -1 and absent ids.
    const SkillTableData* get_SkillTableData(int32_t skillId) const;
    const UnitEvolutionTableData* get_UnitEvolutionTableData(int32_t evolutionNum) const;
    const ExpTableData* get_ExpTableData(int32_t level) const;
    const GrowTableData* get_GrowTableData(int32_t growId) const;
    const GrowTableData* get_GrowTableData(JobType job, HeroType hero, AttackType attack) const;
    const UpgradeGrowTableData* get_UpgradeUnitGrowTableData(JobType job, HeroType hero, AttackType attack,
                                                             int32_t upgradeNum) const;
    const UpgradeUnitMatRecipeTableData* get_UpgradeUnitMatRecipeTableData(int32_t growType, int32_t upgradeNum) const;
    const UpgradeUnitMatRecipeTableData* get_UpgradeUnitMatRecipeTableData(int32_t recipeIndex) const;
    const UpgradeUnitMatTableData* get_UpgradeUnitMatTableData(int32_t matId) const;
    const UpgradeUnitMatGradeTableData* get_UpgradeUnitMatGradeTableData(int32_t grade) const;
    const EquipmentTableData* get_EquipmentTableData(int32_t equipmentId) const;
    const EquipmentMatTableData* get_EquipmentMatTableData(int32_t matId) const;
    const EquipmentEvolutionTableData* get_EquipmentEvolutionTableData(EquipmentGrade grade) const;
    const EquipmentUpgradeTableData* get_EquipmentUpgradeTableData(EquipmentGrade grade, int32_t upgradeNum) const;
    const EtcItemTableData* get_EtcItemTableData(int32_t itemIndex) const;
    const EtcItemTableData* get_EtcItemTableData(EtcItemType type, int32_t number) const;
    const PostTableData* get_PostTableData(int32_t postIndex) const;
    const VIPTableData* get_VIPTableData(int32_t vipLevel) const;
    const ShopTableData* get_ShopTableData(ShopType shopType) const;
    const ElbaBuffTableData* get_ElbaBuffTableData(int32_t buffTypeIndex) const;
    const TapTableData* get_TapSkillTableData(int32_t tapIndex) const;
    const TapSpSkillTableData* get_TapSpSkillTableData(int32_t tapIndex) const;
    const PartyCombieTableData* get_PartyCombieData(int32_t index) const;
    const GuildRaidTableData* get_GuildRaidTableData(int32_t stageKey) const;
    const StageTableData* get_StageTableData(int32_t stageIndex) const;
    const StageExtraRewardTable* get_StageExtraReward(int32_t stageIndex) const;
    const BroRewardTableData* get_BroRewardTableData(int32_t level) const;
    const RealRaidTableData* get_RealRaidTableData(int32_t index) const;
    const std::string* getAchievementID(int32_t missionIndex) const;
    const LevelPackageTableData* get_LevelPackage(int32_t buyItemIndex) const;
    const std::vector<GuildRaidWeekReward>* get_GuildRaidWeekRewardList(int32_t stageIndex) const;
    const GuildLevelTableData* GetGuildLevelData(int32_t guildLevel) const;
    const ChallengeTowerConceptData* GetChallengeTowerConceptData(int32_t towerStage) const;
    const std::vector<ChallengeTowerWaveData>* GetChallengeTowerWaveData(int32_t towerStage) const;
    const WorldTableData* get_WorldTableData(int32_t worldIndex) const;
    const WorldTableData* get_WorldTableData(DungeonType dungeonType, int32_t worldNum) const;
    const GuildBuffTableData* get_GuildBuffTable(int32_t worldNum) const;
    const OrderedMap<int32_t, MissionTableData>* get_MissionTableDic(MissionType type) const;
    const OrderedMap<int32_t, MissionTableData>* get_MissionTableDic(int32_t missionIndex) const;
    const MissionTableData* get_MissionTableData(MissionType type, int32_t missionIndex) const;
    const MissionTableData* get_MissionTableData(int32_t missionIndex) const;
    const MissionCodeTable* get_MissionCodeTable(int32_t index) const;
    const TownPointTableData* get_TownPointTableData(TownType townType) const;
    const std::vector<TownLimitTableData>* get_LimitTableList(TownType townType) const;

    // ---- whole containers (read only) ----
    const OrderedMap<StatType, BattlePointData>& get_BattlePointDataDic() const { return Dic_BattlePointTableData; }
    const OrderedMap<int32_t, RealRaidTableData>& get_RealRaidTableDic() const { return Dic_RealRaidTableData; }
    const OrderedMap<int32_t, WorldTableData>& get_WorldTableDic() const { return Dic_WorldTableData; }
    const OrderedMap<int32_t, GuildBuffTableData>& get_GuildBuffTableDic() const { return Dic_GuildBuffTableData; }
    const OrderedMap<int32_t, CashStoreData>& get_CashStoreDic() const { return Dic_CashStoreTable; }
    const OrderedMap<int32_t, BroRewardTableData>& get_BroRewardTableDataList() const { return Dic_BroRewardTableData; }
    const std::vector<UnitSkinTableData>& get_SkinTableData() const { return List_SkinTableData; }
    const std::vector<WorldBossRewardTable>& get_ServerWorldBossRankReward() const { return List_WorldBossRewardTable_; }
    const std::vector<GuildBattleRewardData>& get_GuildBattleRewardList() const { return List_GuildBattleRewardData_; }
    const std::vector<RankBattle15RewardTable>& get_RankBattle15RewardList() const {
        return List_RankBattle15RewardTable_;
    }
    const std::vector<ColosseumOfBloodMonthRewardData>& get_ColosseumOfBloodMonthReward() const {
        return List_ColosseumOfBloodMonthRewardData_;
    }
    const std::vector<ColosseumOfBloodWeekRewardData>& get_ColosseumOfBloodWeekReward() const {
        return List_ColosseumOfBloodWeekRewardData_;
    }
    const std::vector<ChallengeTowerShopItemData>& GetChallengeTowerShopList() const {
        return List_ChallengeTowerShopItemTableData;
    }
    const OrderedMap<int32_t, AlchemyProbabilityData>& GetAlchemyProbabilityData() const {
        return Dic_AlchemyProbabilityTable;
    }
    const std::vector<std::vector<AlchemyOption>>& GetAcmMinMaxGroup() const { return AcmMinMaxGroup; }

    // ---- searches ----
    // Stage indexes of one world, in table order.
    std::vector<int32_t> get_WorldStageList(DungeonType dungeonType, int32_t worldNum) const;
    // Stage 1 of the highest world of special group `spType` that the level admits (the group's
    // lowest world when it admits none).
    const StageTableData* get_SpStageTableData(DungeonType dungeonType, SpDungeonType spType, int32_t checkLevel) const;
    // The next boss stage after the given one, across worlds; the given stage itself when there
    // is none; none for no stage.
    std::optional<StageData> get_NextBossStage(const StageData* stage) const;
    // The 5-unit arena bracket of a rank; none below rank 1 or without brackets.
    const UserBattleTableData* getUserBattleTable(int32_t rank) const;
    const RankBattle15RewardTable* get_RankBattle15RewardNowRank(int32_t rank) const;
    // The first cash store row selling the item.
    const CashStoreData* get_CashStoreData(MoneyType type, int32_t itemId) const;
    const TownLimitTableData* get_TownLimitTableData(TownType townType, int32_t userLevel) const;
    // The star achievements of one world, in table order.
    std::vector<const AchieveTableData*> get_AchieveTableData(DungeonType dungeonType, int32_t worldNum) const;
    int32_t get_MaxClearWorldStar(DungeonType dungeonType, int32_t worldNum) const;
    const UnitPolishingTableData* get_unitPolishingData(int32_t growIndex, int32_t starNum) const;
    const AlchemyTableData* GetAlchemyTableData(EquipmentGrade grade, MoneyType type) const;
    const AlchemyOptionValueTableData* GetAlchemyOptionValueTableData(AlchemyOption option, EquipmentGrade grade) const;
    const TranscendTableData* GetTranscendTableData(int32_t transcendCount) const;
    // The lowest opening level among the shops of types 1 to 6; 99 without any.
    int32_t getDungeonShopOpenLv() const;
    // Reads the local "UnitSkillViewData" on every call; callers keep the result.
    std::optional<SkillViewData> getUnitSkillViewData(int32_t skillId) const;

    // A world that only the account's dungeon list names; none (and a failure text) when the
    // world index is already filed or the record is not a dungeon entry.
    WorldTableData* add_WorldTableData(const JsonValue& record, std::string* error = nullptr);

private:
    // Where a row filed in a container shared by several tables came from, so that a repeated
    // key can name both rows.
    struct RowOrigin {
        int32_t tableId = 0;
        int32_t row = 0;
    };


    // The id a loader reports in its failures: the dispatched id (an alias included), or the
    // loader's own table when it is called directly.
    int32_t loadingTableId(int32_t ownTableId) const { return m_nLoadingTableId != 0 ? m_nLoadingTableId : ownTableId; }

    // Settings key of the shape saved beside a table's cached message.
    std::string LoadRefShapeKey(int32_t tableId) const;

    int32_t m_nLoadingTableId = 0;
    // The saved shape of a cached message read by LoadRefData, for the load that follows, and the
    // bytes LoadRefData handed out, which it found to have the shape's hash: a load of those very
    // bytes does not hash them again.
    struct CachedShape {
        TableMessage::Shape shape;
        const char* data = nullptr;
        size_t size = 0;
    };
    mutable std::unordered_map<int32_t, CachedShape> m_cachedShapes;
    // Since the last complete stamp list was queued, the saved list has already been cut down to
    // the copies this load keeps (SetRefTime).
    bool m_RefTimeLstCut = false;
    // The saved copy of the table is the server's current one: it is neither downloaded into the
    // cache again nor vouched for by an older stamp.
    bool RefCopyKept(const std::string& id, const JsonValue& serverStamp) const;
    std::vector<RowOrigin> m_UnitRowOrigin;   // by position in Dic_UnitTable
    std::vector<RowOrigin> m_SkillRowOrigin;  // by position in Dic_SkillTable
};
