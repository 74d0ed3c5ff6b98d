// The links the tables only state in one direction, built once every table is in: which boss
// stages drop a material or a hero's pieces, which materials, equipment and recipes use a
// material, which shops sell a hero, which heroes share a growth row, and each skill's level cap by
// the slot it occupies. Also the mission level limits of table 20 and the heroes' sound and voice
// names from the local resources.
//
// Every pass walks its container in table order; an id of 0 or one the target does not hold is
// skipped. Passes 1 to 6 append without checking for repeats, so they run once per load.
#include "data/tables/TableDataManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "data/CsMath.h"
#include "data/DefineClass.h"
#include "data/rows/EconomyTables.h"
#include "data/rows/MissionTables.h"
#include "data/rows/MissionType.h"
#include "data/rows/ShopType.h"
#include "data/wire/JsonDecode.h"
#include "platform/Log.h"

namespace {

bool Fail(std::string* error, std::string text) {
    platform::Log::Error(text);
    if (error) *error = std::move(text);
    return false;
}

// Raid bosses and server world bosses speak with the boss layout of the sound list.
bool IsBossSoundGroup(int32_t idx) {
    const int32_t group = idx >> 7;
    return group == static_cast<int32_t>(MonGroupType::RaidBoss) ||
           group == static_cast<int32_t>(MonGroupType::ServerWorldBoss);
}

// The asset id a sound or voice index stands for (index × 10), with the game's 32-bit wrap.
int32_t AssetIdOf(int32_t idx) {
    return cs::WrapMul(idx, 10);
}

bool DropsHeroMaterial(DungeonType type) {
    return type == DungeonType::Normal || type == DungeonType::Elite || type == DungeonType::Daily ||
           type == DungeonType::Equip;
}

bool DropsEquipmentMaterial(DungeonType type) {
    return type == DungeonType::Normal || type == DungeonType::Elite || type == DungeonType::CaptureDungeon;
}

bool DropsUnitPiece(DungeonType type) { return type == DungeonType::Normal || type == DungeonType::Elite; }

}  // namespace

void TableDataManager::updateTableData() {
    // 1. Heroes of each growth row, and the level cap of each skill by its slot.
    for (auto& [unitId, unit] : Dic_UnitTable) {
        if (GrowTableData* grow = Dic_UnitGrowTableData.find(unit.growType)) grow->heroList.push_back(unit.tableID);
        if (unit.monGroupType != MonGroupType::Normal) continue;
        for (size_t slot = 0; slot < unit.aSkill.size() && slot < DefineClass::MaxSkillLevel.size(); ++slot) {
            const int32_t skillId = unit.aSkill[slot];
            if (skillId <= 0) continue;
            if (SkillTableData* skill = Dic_SkillTable.find(skillId)) skill->maxSkillLv = DefineClass::MaxSkillLevel[slot];
        }
    }

    // 2. What the boss stages drop.
    for (const auto& [stageIndex, stage] : Dic_StageTableData) {
        if (stage.m_StageType != StageType::Boss) continue;
        const DungeonType type = stage.m_StageData.dungeonType();
        for (int32_t matId : stage.m_aUpgradeUnitMatIndex) {
            if (matId == 0) continue;
            UpgradeUnitMatTableData* mat = Dic_UpgradeUnitMatTableData.find(matId);
            if (mat && DropsHeroMaterial(type)) mat->dropStageList.push_back(stage.m_StageData);
        }
        for (int32_t matId : stage.m_aEquipmentMatIndex) {
            if (matId == 0) continue;
            EquipmentMatTableData* mat = Dic_EquipmentMatTable.find(matId);
            if (mat && DropsEquipmentMaterial(type)) mat->dropStageList.push_back(stage.m_StageData);
        }
        for (int32_t unitId : stage.m_aUnitPieceIndex) {
            if (unitId == 0) continue;
            UnitTableData* unit = Dic_UnitTable.find(unitId);
            if (unit && DropsUnitPiece(type)) unit->links().dropStageList.push_back(stage.m_StageData);
        }
    }

    // 3. Hero materials made from a material.
    for (const auto& [matId, mat] : Dic_UpgradeUnitMatTableData) {
        for (int32_t sourceId : mat.aMatID) {
            if (sourceId == 0) continue;
            if (UpgradeUnitMatTableData* source = Dic_UpgradeUnitMatTableData.find(sourceId))
                source->highMatList.push_back(mat.tableID);
        }
    }

    // 4. Equipment materials made from a material.
    for (const auto& [matId, mat] : Dic_EquipmentMatTable) {
        for (int32_t sourceId : mat.matID) {
            if (sourceId == 0) continue;
            if (EquipmentMatTableData* source = Dic_EquipmentMatTable.find(sourceId))
                source->highMatList.push_back(mat.tableID);
        }
    }

    // 5. Equipment whose upgrade uses a material.
    for (const auto& [equipmentId, equipment] : Dic_EquipmentTable) {
        for (const EquipmentUpgradeMat& need : equipment.aUpgradeMat) {
            if (need.matID == 0) continue;
            if (EquipmentMatTableData* mat = Dic_EquipmentMatTable.find(need.matID))
                mat->highEquipmentList.push_back(equipment.tableID);
        }
    }

    // 6. Promotion recipes that consume a material.
    for (const auto& [recipeKey, recipe] : Dic_UpgradeUnitMatRecipeTableData) {
        for (int32_t matId : recipe.aMatID) {
            if (matId == 0) continue;
            if (UpgradeUnitMatTableData* mat = Dic_UpgradeUnitMatTableData.find(matId))
                mat->recipeList.push_back(recipe.matRecipeIndex);
        }
    }

    // 7. Shops selling a unit, each shop once per unit.
    for (const auto& [shopKey, shop] : Dic_ShopTable) {
        for (int32_t unitId : shop.monIDX()) {
            if (unitId == 0) continue;
            UnitTableData* unit = Dic_UnitTable.find(unitId);
            if (!unit) continue;
            auto& shops = unit->links().sellShopList;
            if (std::find(shops.begin(), shops.end(), shop.shopIDX()) == shops.end()) shops.push_back(shop.shopIDX());
        }
    }
}

bool TableDataManager::addMissionLevelLimit(int32_t missionType, int32_t mainCategory, int32_t openLevel, int32_t exp,
                                            int32_t closeLevel, std::string* error) {
    if (openLevel < 1 && exp < 1) return true;
    auto* missions = Dic_MissionTable.find(static_cast<MissionType>(missionType));
    if (!missions)
        return Fail(error, "load_MissionCondiTableData: no missions of type " + std::to_string(missionType));
    for (auto& [missionIndex, mission] : *missions) {
        if (mission.m_nMainCategory != mainCategory) continue;
        mission.openLv = openLevel;
        mission.getExp = exp;
        mission.closeLv = closeLevel;
    }
    return true;
}

bool TableDataManager::loadUnitSound(const JsonValue& entry, std::string* error) {
    if (!entry.is_object()) return Fail(error, "loadUnitSound: an entry is not an object: " + JsonDump(entry).substr(0, 64));
    const int32_t idx = JsonDecode::toInt("IDX", entry);
    const int32_t assetId = AssetIdOf(idx);
    const bool boss = IsBossSoundGroup(idx);
    for (auto& [unitId, unit] : Dic_UnitTable) {
        if (unit.tableID != idx && unit.assetID != assetId) continue;
        if (boss)
            unit.addBossSoundData(entry);
        else
            unit.addSoundData(entry);
    }
    return true;
}

bool TableDataManager::loadUnitVoice(const JsonValue& entry, std::string* error) {
    if (!entry.is_object()) return Fail(error, "loadUnitVoice: an entry is not an object: " + JsonDump(entry).substr(0, 64));
    const int32_t idx = JsonDecode::toInt("IDX", entry);
    const std::string name = JsonDecode::toString("Name", entry);
    if (name.empty() || name == "0") return true;
    const int32_t unitOf = idx >> 4;
    const int32_t assetId = AssetIdOf(unitOf);
    for (auto& [unitId, unit] : Dic_UnitTable) {
        if (unit.tableID == unitOf || unit.assetID == assetId) unit.addVoiceData(idx, name);
    }
    return true;
}
