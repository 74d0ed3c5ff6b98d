// The relay tower's fight: its start from the party screen, the floor's team carried over from
// earlier attempts, the heroes' carried HP and charge, and the end that writes every unit's state
// back and reports it before the win or lose screen opens. Nothing is restored between floors, so
// what a unit has left at the end is what it starts the next fight with.
#include <algorithm>
#include <string>

#include "app/Main.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModes.h"
#include "battle/flow/CastleManager.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitManager.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "social/guild/GuildManager.h"
#include "social/guild/GuildRecords.h"
#include "ui/UIManager.h"

namespace {

// The tower's enemy slots, one per enemy made, in this order.
constexpr int32_t kElbaEnemySlots[] = {2, 6, 8, 10, 14};
constexpr size_t kStateCells = 8;

// A fraction as a state cell: × 10000, truncated toward zero.
int32_t Cell(float fraction) { return int32_t(fraction * 10000.f); }

// A unit's state row: its main skill's charge (1 − the delay left over the full delay), six
// unused cooldown cells, its HP share (0 when `noHp`).
std::vector<int32_t> StateRow(const ComponentController& unit, bool noHp) {
    std::vector<int32_t> row(kStateCells, 0);
    row[0] = Cell(1.f - std::clamp(unit.get_SkillCoolTimeGaugeValue(), 0.f, 1.f));
    const float maxHp = unit.get_UnitData(StatType::MaxHp);
    if (!noHp && maxHp > 0.f) row[7] = Cell(std::clamp(unit.get_UnitData(StatType::Hp) / maxHp, 0.f, 1.f));
    return row;
}

// A carried state as the unit takes it: the server's fractions may lie outside 0…1.
void ApplyState(ComponentController& unit, std::pair<float, float> state) {
    unit.set_ElbaHpGauge(std::clamp(state.first, 0.f, 1.f));
    unit.set_ElbaSkillGauge(std::clamp(state.second, 0.f, 1.f));
}

}  // namespace

void BattleManager::ElbaBattleRun() {
    GameData::init_SelectStage();
    UIManager& ui = UIManager::instance();
    ui.save_UI();
    ui.showLoading(true);
    ui.hide_BotBtn(true);
    ui.release_AllUI();
    Main::instance().set_State(MainState::LoadElbaBattle);
}

void BattleManager::applyElbaHeroState(ComponentController& hero) {
    if (const UnitData* data = hero.get_UnitData()) ApplyState(hero, BattleModes::current().elbaHeroState(data->unitTableID()));
}

void BattleManager::makeElbaBattleEnemy() {
    m_nEnemyTeamCount = 0;
    BattleModes& modes = BattleModes::current();
    std::optional<BattleModes::ElbaFloor> floor = modes.elbaFloor();
    m_ElbaTeam = floor ? floor->team : nullptr;
    m_nElbaStageIndex = floor ? floor->stageIndex : 0;
    if (!m_ElbaTeam) {
        platform::Log::Warning("makeElbaBattleEnemy: no relay floor is chosen; no enemy is made");
        return;
    }
    // The tower's teams fight without a guild.
    if (GuildData* guild = GuildManager::instance().enemyGuildData.get()) {
        guild->guildIndex = 0;
        guild->Level = 0;
    }
    CastleManager& castle = CastleManager::instance();
    UnitManager& units = UnitManager::instance();
    const eng::Vector3 target = castle.getHeroStartPos(BattleRound::Round1, 1);
    std::vector<const UnitData*> members;
    for (const UnitData& unit : *m_ElbaTeam) members.push_back(&unit);
    UserMain::instance().setPartyCombieData(members);
    size_t next = 0;
    for (size_t i = 0; i < m_ElbaTeam->size() && next < std::size(kElbaEnemySlots); ++i) {
        const std::pair<float, float> state = modes.elbaEnemyState(i);
        // Killed in an earlier attempt: it stays dead.
        if (state.first <= 0.f) continue;
        UnitData& unit = (*m_ElbaTeam)[i];
        unit.reset_UnitData(false, true, true, TribeType::None, nullptr, floor->teamSkillTree.get(), false);
        const int32_t slot = kElbaEnemySlots[next++];
        ComponentController* made =
            units.make_MonUnit(&unit, castle.getMonsterStartPos(BattleRound::Round1, slot), target, slot, false, false);
        if (!made) continue;
        made->set_AIState(AIState::IDLE, made->get_Pos());
        ApplyState(*made, state);
        ++m_nEnemyTeamCount;
    }
}

void BattleManager::set_ElbaBattleResult() {
    if (!m_ElbaTeam) {
        // No floor was fought: there is nothing to report, and the battle goes back to the tower.
        platform::Log::Warning("set_ElbaBattleResult: no relay floor was fought; nothing is reported");
        set_BattleState(BattleState::ReleaseBattle);
        Main::instance().set_State(MainState::EndGame);
        return;
    }
    const bool won = m_BattleResult == BattleResult::Win;
    UnitManager& units = UnitManager::instance();
    std::vector<std::vector<int32_t>> heroRows, enemyRows;
    for (const auto& hero : units.heroUnitList) {
        // Copies and summons carry nothing to the next floor.
        if (!hero || hero->unitOwnerType() != UNIT_OWNER::Player || !hero->get_UnitData()) continue;
        std::vector<int32_t> row = StateRow(*hero, m_bTimeOver);
        row.push_back(hero->get_UnitData()->unitTableID());
        heroRows.push_back(std::move(row));
    }
    // Each team position reads the first unit of its table id, alive or not; one not made this
    // time (dead since an earlier attempt) has nothing left.
    for (const UnitData& enemy : *m_ElbaTeam) {
        const int32_t id = enemy.unitTableID();
        auto it = std::find_if(units.monUnitList.begin(), units.monUnitList.end(), [id](const auto& u) {
            return u && u->get_UnitData() && u->get_UnitData()->unitTableID() == id;
        });
        enemyRows.push_back(it != units.monUnitList.end() ? StateRow(**it, false) : std::vector<int32_t>(kStateCells, 0));
    }
    BattleModes::current().elbaWriteBack(heroRows, enemyRows, won);
    NetManager::instance().Send_ElbaEnd(m_nElbaStageIndex, won, heroRows, enemyRows,
                                        [won](const JsonValue& reply) { BattleManager::instance().Receive_ElbaEnd(reply, won); });
}

void BattleManager::Receive_ElbaEnd(const JsonValue& reply, bool won) {
    BattleModes::current().elbaEndAnswered(reply);
    UIManager::instance().addUIMenu(won ? UI_InfoType::ElbaWin : UI_InfoType::ElbaLose);
}
