#pragma once
// A stage battle on the fixture world: its start reply's monster list from testdata/server, the
// monster models in the unit pool, the map of the stage loaded.
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/units/UnitBuildFixture.h"

#include "app/Main.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/CastleManager.h"
#include "battle/flow/GameUIControl.h"
#include "battle/flow/StageManager.h"
#include "battle/flow/WaveMonData.h"
#include "battle/flow/hud/InGameUI.h"
#include "data/rows/StageData.h"
#include "data/rows/StageTables.h"
#include "player/records/GameData.h"
#include "test_support/LethalHit.h"
#include "ui/UIManager.h"

class StageFixture : public UnitBuildFixture {
protected:
    // The stage start reply kept for a stage.
    static JsonValue StartReply(int32_t stageIndex) {
        std::ifstream in(TestDataDir() / "server" / ("StgStart_" + std::to_string(stageIndex) + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        JsonValue reply;
        EXPECT_TRUE(JsonParse(text.str(), reply)) << stageIndex;
        return reply;
    }
    static JsonValue Records(int32_t stageIndex) { return StartReply(stageIndex)["Data"]["WvLst"]; }

    // Selects the stage, loads its map and its monster list the way the stage start reply does.
    static void SelectStage(int32_t stageIndex) {
        GameData::SelectStage = StageData(stageIndex);
        const StageTableData* row = TableDataManager::instance().get_StageTableData(stageIndex);
        ASSERT_NE(row, nullptr) << stageIndex;
        if (CastleManager::instance().nowMapID() != row->mapID()) {
            CastleManager::instance().LoadMap(row->mapID());
            ASSERT_TRUE(eng::Engine::instance().RunUntil([] { return CastleManager::instance().isMapInfo(); }, 30, kStep));
        }
        const JsonValue records = Records(stageIndex);
        if (GameData::SelectStage->dungeonType() == DungeonType::Daily) StageManager::instance().load_WaveStageData(records);
        else StageManager::instance().load_StageData(records);
    }

    // Every monster model of the stage in the pool.
    static bool LoadMonsterModels(int32_t stageIndex) {
        std::set<int32_t> assets;
        for (const JsonValue& r : Records(stageIndex))
            if (const UnitTableData* row = TableDataManager::instance().get_UnitTable(r["MonIdx"].get<int32_t>()))
                assets.insert(row->assetID);
        UnitPoolManager& pool = UnitPoolManager::instance();
        pool.init_UnitAsset();
        for (int32_t a : assets) pool.makePool(a);
        pool.loadUnitAsset();
        return eng::Engine::instance().RunUntil([&] { return pool.loadComplete(); }, 120, kStep);
    }

    // The stage HUD, opened and set up as the battle opens it.
    static InGameUI& OpenHud() {
        UIManager::instance().newUIMenu(UI_Type::GameUI, UI_InfoType::InGameUI);
        Hud().init_InGameUI();
        EXPECT_NE(Hud().inGameUI(), nullptr);
        return *Hud().inGameUI();
    }
    static BattleManager& BM() { return BattleManager::instance(); }
    static GameUIControl& Hud() { return *UIManager::instance().GameUiCont(); }
    static UnitManager& Units() { return UnitManager::instance(); }
    // The battle's frame after the engine's.
    static void Frame(float dt = kStep) {
        eng::Engine::instance().Step(dt);
        BM().Update_BattleManager();
    }
    // A lethal hit from the first standing unit of the other side (the unit itself when none
    // stands): the unit dies as in play, and its side's count drops when its death has played.
    static void Kill(ComponentController* unit) {
        ComponentController* attacker = unit;
        UnitManager::UnitList& others =
            unit->get_TeamType() == TeamType::Hero ? Units().monUnitList : Units().heroUnitList;
        for (const auto& u : others)
            if (u && u->check_UnitLive()) {
                attacker = u.get();
                break;
            }
        unit->set_Damage(LethalHit(attacker));
    }
    // Whether any stood to be felled.
    static bool KillAll(UnitManager::UnitList& list) {
        bool any = false;
        for (const auto& u : list)
            if (u->check_UnitLive()) {
                Kill(u.get());
                any = true;
            }
        return any;
    }
};
