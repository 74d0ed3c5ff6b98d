// The game's side of the tutorial: the gate of the start keys, the lobby check that leads a new
// player into the first tutorials and the hero pick, and the first-upgrade, first-refine,
// first-evolution and gold checks. Main thread only.
#include <string>

#include "app/Main.h"
#include "data/wire/JsonDecode.h"
#include "engine/Object.h"
#include "data/rows/EquipmentTables.h"
#include "data/rows/StageData.h"
#include "data/tables/TableDataManager.h"
#include "data/text/UI_InfoType.h"
#include "net/NetManager.h"
#include "net/ThirdPartyManager.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/heroes/UI_UnitMain.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "ui/UIManager.h"

namespace {
// True while the account has not yet set this flag. With m_TtlFlg at 6, bit 1 gives true and bit 4
// gives false.
bool BitUnset(int bit) { return (UserMain::instance().m_TtlFlg & bit) == 0; }

// The packed indices the "Bonus_stage" rule names: normal world 1 stage 16, elite world 1 stage 1.
const int kBonusHoldProgress = StageData::MakeStageIndex(DungeonType::Normal, 1, 16);
const int kBonusHoldStage = StageData::MakeStageIndex(DungeonType::Elite, 1, 1);
constexpr int kNewPlayerStep = 52;
// Normal stages up to 64 are none: a progress past it means the first stage was reached.
constexpr int kLastNoStage = 64;
}  // namespace

// Answers whether the tutorial under this key may start now. A key with no rule of its own may
// start.
bool TutoManager::Check_TutoStart(const std::string& key) {
    UserMain& account = UserMain::instance();
    if (key == "Bonus_stage") {
        if (!account.SpDungeonFlag) return false;
        // With no stage selected this is false, so the hold below cannot apply.
        const bool firstEliteSelected = GameData::SelectStage && GameData::SelectStage->stageIndex() == kBonusHoldStage;
        // The hold needs all three at once: normal progress exactly at 1-16, no elite progress,
        // and elite 1-1 selected. One stage further on either track lifts it.
        if (account.normalStageIndex() == kBonusHoldProgress && account.eliteStageIndex() == 0 && firstEliteSelected)
            return false;
        return true;
    }
    if (key == "LV_5") return account.check_UnitUIOpen(false);
    if (key == "LV_16") return BitUnset(int(TutoBitFlag::TUTO_FIRST_NICK_CHANGE));
    if (key == "69_0") {
        // A single hero with an evolution above 0 and an upgrade above 1 closes the gate. Upgrade
        // 1 does not, and neither does an empty hero list.
        for (const auto& [id, unit] : account.get_UnitDataDic())
            if (unit.evolutionNum() > 0 && unit.upgradeNum() > 1) return false;
        return true;
    }
    if (key == "74_0") return BitUnset(int(TutoBitFlag::TUTO_DRAWITEM_FREE));
    return true;
}

void TutoManager::Check_TutoStart() {
    m_startChecks.push_back("Check_TutoStart");
    LobbyCheck(UserMain::instance().normalStageIndex());
}

void TutoManager::Check_TutoStart(int normalStgIdx) {
    m_startChecks.push_back("Check_TutoStart:" + std::to_string(normalStgIdx));
    LobbyCheck(normalStgIdx);
}

// Only the first call does the new player check; later calls go to the level-up check. The flag is
// set before the state test, so a first call outside the menu or during a tutorial counts as well.
void TutoManager::LobbyCheck(int normalStgIdx) {
    if (LodingChkFlag) {
        LevelLvUpTutoPlayCheck();
        return;
    }
    LodingChkFlag = true;
    if (Main::instance().mainState != MainState::Menu || IsPlay()) return;
    UserMain& account = UserMain::instance();
    // Reads the account's own progress, not the argument. The hero count tells where to resume: 4
    // goes on to the stage start, 3 to the end of the hero pick, and other counts begin tutorial
    // 0.
    if (account.normalStageIndex() == 0) {
        const int heroes = account.get_UnitCount();
        if (heroes == 4) {
            TutoStoryStartCheck("stage_start");
        } else if (heroes == 3) {
            TutoStoryStartCheck("select_unit_end");
        } else {
            TutoStart(0);
            ThirdPartyManager::instance().sendFirstTimeExperience(kNewPlayerStep);
        }
    }
    // IsPlay is asked again because the branch above may have just started a tutorial, and the
    // hero pick must not open over it.
    if (normalStgIdx > kLastNoStage && !IsPlay() && Get_TutoFlagCheck(TUTO_CHOICE_MONLST)) {
        UIManager& ui = UIManager::instance();
        ui.Dismiss_UI();
        ui.addUIMenu(UI_InfoType::SetMemberMonUI);
    }
}

// Reacts to one bit only, and tests it in the flags passed in, not in those held by the account.
void TutoManager::TutoFlagCheck(int flags, int bit) {
    if (bit == int(TutoBitFlag::TUTO_GOGS_FREE) && (flags & bit) == 0) TutoStoryStartCheck("GOLD_BUY");
}

// ---- first-time checks ----

UnitData* TutoManager::Get_EquiUpUnit() const {
    const TableDataManager& tables = TableDataManager::instance();
    for (auto& [id, unit] : UserMain::instance().get_UnitDataDic()) {
        // Looks for the first hero with at least one equipment slot ready to go up a grade; a hero
        // that fails here is passed over whole, while the tests below drop single slots.
        if (unit.evolutionNum() <= 0 || unit.upgradeNum() < 1) continue;
        for (const auto& slot : unit.equipmentArr()) {
            if (!slot || slot->tableID() == 0 || !slot->table()) continue;
            const EquipmentTableData& row = *slot->table();
            if (!unit.check_UnLockEquipment(int32_t(row.equipmentType), unit.upgradeNum())) continue;
            // A next id of 0 means there is no higher grade.
            if (row.nextTableID == 0) continue;
            const EquipmentTableData* next = tables.get_EquipmentTableData(row.nextTableID);
            // The hero's level must reach the next grade's: with needLevel 20, level 19 is passed
            // over and level 20 goes on to the last test.
            if (!next || next->needLevel > unit.level() || !next->check_MakeNoCombine()) continue;
            return const_cast<UnitData*>(&unit);
        }
    }
    return nullptr;
}

void TutoManager::Set_EquiUpTutoStartCheck() {
    m_startChecks.push_back("Set_EquiUpTutoStartCheck");
    constexpr int bit = int(TutoBitFlag::TUTO_FIRSTEQUIUP);
    // The flag is tested first, so the walk over heroes and slots is skipped once the flag check
    // fails.
    if (!Get_TutoFlagCheck(bit) || !Get_EquiUpUnit()) return;
    // Set before the start and only when a hero qualifies, so an early call with nothing to
    // upgrade does not use up the tutorial.
    Set_TutoFlag(bit);
    if (IsPlay()) TutoLvUpCheck("Equip_grade_first");
    else TutoStoryStartCheck("Equip_grade_first");
}

void TutoManager::Set_EquiRefTutoStartCheck(const EquipmentData* refined) {
    m_startChecks.push_back("Set_EquiRefTutoStartCheck");
    constexpr int bit = int(TutoBitFlag::TUTO_FIRSTEQUIREF);
    if (!Get_TutoFlagCheck(bit) || !UIManager::exists()) return;
    auto* heroScreen = dynamic_cast<UI_UnitMain*>(UIManager::instance().FindUIBase(UI_InfoType::Unit_Main));
    // Leaving before the flag is set keeps this tutorial available for a later refine made with
    // the hero screen open.
    if (!heroScreen) return;
    Set_TutoFlag(bit);
    // Registered ahead of the start, so a first step that points at it finds it at once.
    const EquipmentTableData* row = refined ? refined->table() : nullptr;
    // The equipment type doubles as the index into the screen's slots. Without a table row it is
    // -1, which skips the registration but not the tutorial.
    const int type = row ? int(row->equipmentType) : -1;
    if (type >= 0 && type < int(heroScreen->m_aEquipment.size()))
        if (eng::Object* slot = heroScreen->m_aEquipment[std::size_t(type)].get()) BtnAdd(kTutoEquipRefSlot, slot);
    TutoStoryStartCheck("Equip_plus_2");
}

void TutoManager::Check_UnitFirstEvolution() {
    m_startChecks.push_back("Check_UnitFirstEvolution");
    constexpr int bit = int(TutoBitFlag::TUTO_FIRST_UNIT_EVOLUTION);
    UserMain& account = UserMain::instance();
    if (!Get_TutoFlagCheck(bit) || IsPlay() || !account.check_UnitUIOpen(false)) return;
    for (const auto& [id, unit] : account.get_UnitDataDic()) {
        if (unit.evolutionNum() <= 0 || !unit.Check_EvolutionHaveSoStn()) continue;
        // Stored ahead of the start, so the hero's table id is already in place when the first
        // step runs. The first match in map order is taken.
        UnitEvTableID = unit.unitTableID();
        Set_TutoFlag(bit);
        TutoStoryStartCheck("Evolution_first");
        return;
    }
}

// Starts the tutorial from the server's reply, not from the call. The reply's TtlFlg goes into the
// account first, so the start already sees the new flags.
void TutoManager::FirstEntryTutoStart(int bit, const std::string& key) {
    if (!BitUnset(bit)) return;
    // The reply comes later, so it holds a Ref and its own copy of the key. If the manager is gone
    // by then, the flags are still updated and nothing is started.
    eng::Ref<TutoManager> self(this);
    NetManager::instance().Send_SetTabUI(bit, [self, key](const JsonValue& reply) {
        JsonDecode::CheckDecode(UserMain::instance().m_TtlFlg, "TtlFlg", reply);
        if (TutoManager* m = self.get()) m->TutoStoryStartCheck(key);
    });
}
