/*
 * Pairs table ids with loadable rows and a function that counts what the load filed, so that one
 * loop can check the whole dispatch. A caller takes the list from Routes(), loads an entry's rows
 * under its id and then calls its counter. Counters read the live containers at the moment of the
 * call, so the order of load and count matters. Group maps ids that feed one container to a common
 * id, which lets a caller tell expected sharing from a row that landed in the wrong place.
 */
#pragma once
// One representative row per table id and the container it must land in.
#include <nlohmann/json.hpp>

#include <functional>
#include <vector>

#include "data/tables/store/TableRows.h"
#include "modes/rebirth/RebirthManager.h"

namespace tablerows {

// One table's case: what to load and how to see that it arrived. The rows are only the "Value"
// part of a message; Load adds the id and the wrapping object. The counter gives the container's
// full size, including entries that were there before the load, so an exact count needs a known
// starting state.
struct Route {
    int32_t tableId;
    JsonValue rows;
    // How many entries the table's own container holds afterwards.
    std::function<size_t(const TableDataManager&)> filed;
};

// One representative row per table id; every id goes to its own container.
inline std::vector<Route> Routes() {
    using S = const TableDataManager&;
    // The shared row has 80 columns, all 0 except a 1 in column 0. It suits tables that need only
    // numeric cells and accept the default width.
    const JsonValue one = Rows({Row({{0, 1}})});
    // Entries that cannot use the shared row bring their own: some need a text cell or a fixed
    // width, id 62 needs an object inside its row, and id 65 takes its width from RowLength(). Ids
    // 64 and 65 are filed in RebirthManager, so their counters ignore the store argument. The ids
    // have gaps (20, 39 and 57 are not listed), so iterate over the vector instead of counting
    // upwards.
    return {
        {1, one, [](S s) { return s.Dic_UpgradeUnitMatRecipeTableData.size(); }},
        {2, one, [](S s) { return s.Dic_UnitTable.size(); }},
        {3, one, [](S s) { return s.Dic_UnitGrowTableData.size(); }},
        {4, one, [](S s) { return s.Dic_UpgradeUnitGrowTableData.size(); }},
        {5, one, [](S s) { return s.Dic_ExpTableData.size(); }},
        {6, one, [](S s) { return s.Dic_SkillTable.size(); }},
        {7, one, [](S s) { return s.Dic_UpgradeUnitMatGradeTableData.size(); }},
        {8, Rows({Row({{0, 1}, {1, 500}}, 2)}), [](S s) { return s.Dic_SkillUpPrice.size(); }},
        {9, one, [](S s) { return s.Dic_WorldTableData.size(); }},
        {10, one, [](S s) { return s.Dic_UpgradeUnitMatTableData.size(); }},
        {11, one, [](S s) { return s.Dic_CashStoreTable.size(); }},
        {12, one, [](S s) { return s.Dic_StageTableData.size(); }},
        {13, one, [](S s) { return s.Dic_MissionTable.size(); }},
        {14, one, [](S s) { return s.Dic_EtcItemTableData.size(); }},
        {15, one, [](S s) { return s.Dic_UnitEvolutionTableData.size(); }},
        {16, one, [](S s) { return s.Dic_MissionCodeTable.size(); }},
        {17, one, [](S s) { return s.Dic_EquipmentEvolutionTable.size(); }},
        {18, one, [](S s) { return s.Dic_EquipmentTable.size(); }},
        {19, one, [](S s) { return s.Dic_EquipmentMatTable.size(); }},
        {21, one, [](S s) { return s.Dic_PostTable.size(); }},
        {22, one, [](S s) { return s.Dic_BattlePointTableData.size(); }},
        {23, one, [](S s) { return s.Dic_EquipmentUpgradeTableData.size(); }},
        {24, one, [](S s) { return s.Lst_UserBattleRankerTable.size(); }},
        {25, Rows({Row({{0, 1}, {1, "face"}}, 2)}), [](S s) { return s.Dic_BaseThumnailTable.size(); }},
        {26, one, [](S s) { return s.Dic_VIPTable.size(); }},
        {27, one, [](S s) { return s.Dic_ShopTable.size(); }},
        {28, one, [](S s) { return s.Dic_ElbaBuffTable.size(); }},
        {29, one, [](S s) { return s.Dic_TownLimitTableData.size(); }},
        {30, one, [](S s) { return s.Dic_TapTableData.size(); }},
        {31, one, [](S s) { return s.Dic_TownPointTableData.size(); }},
        {32, one, [](S s) { return s.Dic_AchieveTableData.size(); }},
        {33, one, [](S s) { return s.Dic_PartyCombieTableData.size(); }},
        {34, one, [](S s) { return s.Dic_GuildRaidTableData.size(); }},
        {35, one, [](S s) { return s.Dic_GuildRaidTableData.size(); }},
        {36, one, [](S s) { return s.Dic_StageExtraRewardTable.size(); }},
        {37, one, [](S s) { return s.Dic_TapLimitSkTableData.size(); }},
        {38, one, [](S s) { return s.Dic_BroRewardTableData.size(); }},
        {40, one, [](S s) { return s.Dic_UnitPolishingTableData.size(); }},
        {41, one, [](S s) { return s.List_GuildBattleRewardData_.size(); }},
        {42, one, [](S s) { return s.List_SkinTableData.size(); }},
        {43, one, [](S s) { return s.Dic_RealRaidTableData.size(); }},
        {44, Rows({Row({{0, 1}, {1, "ach"}}, 2)}), [](S s) { return s.Dic_AchievementTableData.size(); }},
        {45, one, [](S s) { return s.Dic_LevelPackageTableData.size(); }},
        {46, one, [](S s) { return s.Dic_SkillTable.size(); }},
        {47, one, [](S s) { return s.List_RankBattle15RewardTable_.size(); }},
        {48, one, [](S s) { return s.List_overlap_packages.size(); }},
        {49, one, [](S s) { return s.List_WorldBossRewardTable_.size(); }},
        {50, one, [](S s) { return s.Dic_GuildRaidWeekRewardTable.size(); }},
        {51, one, [](S s) { return s.Dic_GuildLevelTable.size(); }},
        {52, one, [](S s) { return s.List_AlchemyTable.size(); }},
        {53, Rows({Row({{0, 2}, {1, 1}}, 4)}), [](S s) { return s.Dic_AlchemyOptionValueTable.size(); }},
        {54, one, [](S s) { return s.Dic_ctAtkDropTableData.size(); }},
        {55, one, [](S s) { return s.List_ColosseumOfBloodMonthRewardData_.size(); }},
        {56, one, [](S s) { return s.List_ColosseumOfBloodWeekRewardData_.size(); }},
        {58, one, [](S s) { return s.List_TranscendTableData_.size(); }},
        {59, one, [](S s) { return s.Dic_ChallengeTowerConceptTableData.size(); }},
        {60, one, [](S s) { return s.Dic_ChallengeTowerWaveTableData.size(); }},
        {61, one, [](S s) { return s.List_ChallengeTowerShopItemTableData.size(); }},
        {62, JsonValue::parse(R"([[{"1": {}}]])"), [](S s) { return s.Dic_AlchemyProbabilityTable.size(); }},
        // The placeholder entry comes first.
        {63, one, [](S s) { return s.List_TeamSkillTableData_.empty() ? 0 : s.List_TeamSkillTableData_.size() - 1; }},
        {64, Rows({Row({{0, 1}, {1, 3}, {2, 0}, {3, 10}}, 4)}),
         [](S) { return RebirthManager::instance().stageRewards().size(); }},
        {65, Rows({Row({{0, 1}}, size_t(RebirthStageMonData::RowLength()))}),
         [](S) { return RebirthManager::instance().stageMonLists().size(); }},
        {900, one, [](S s) { return s.Dic_UnitTable.size(); }},
        {901, one, [](S s) { return s.Dic_SkillTable.size(); }},
    };
}

// Ids that fill the same container.
inline int32_t Group(int32_t tableId) {
    // Two ids share a container exactly when this returns the same number: 2 and 900 give 2; 6, 46
    // and 901 give 6; 34 and 35 give 34. An id without a case counts as the sole owner of its
    // container, so a new route into an existing container needs a case here as well as its entry
    // in Routes().
    switch (tableId) {
        case 900: return 2;
        case 46:
        case 901: return 6;
        case 35: return 34;
        default: return tableId;
    }
}

}  // namespace tablerows
