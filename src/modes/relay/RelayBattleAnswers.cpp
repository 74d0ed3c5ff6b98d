/*
 * Hands the selected monster room and the carried unit states to the battle, then stores the
 * battle's outcome in the manager. The states written back stay in place when the end reply
 * rebuilds the floor list.
 */
#include "modes/relay/RelayBattleAnswers.h"

#include <nlohmann/json.hpp>

#include "modes/relay/ElbaManager.h"

std::optional<BattleModes::ElbaFloor> RelayBattleAnswers::elbaFloor() const {
    const std::shared_ptr<ElbaData>& chosen = ElbaManager::instance().selectElbaData();
    // The cast gives null when no floor is selected as well as for a reward room or holy place, so
    // all of these answer with no fight.
    auto* room = dynamic_cast<ElbaMonsterData*>(chosen.get());
    if (!room) return std::nullopt;
    ElbaFloor floor;
    // Shares ownership of the whole room while pointing at its team: the list stays alive as long
    // as the battle holds it, and changes to it land in the room's own records.
    floor.team = std::shared_ptr<std::vector<UnitData>>(chosen, &room->monsterDataList());
    floor.teamSkillTree = room->teamSkillTree();
    floor.stageIndex = room->elbaStageIndex();
    floor.nick = room->userNick();
    floor.repMonIdx = room->repMonIdx();
    floor.frame = room->BdIdx;
    return floor;
}

std::pair<float, float> RelayBattleAnswers::elbaHeroState(int32_t heroTableId) const {
    // Asking is enough to store a state for a hero who had none.
    const ElbaUnitData& state = ElbaManager::instance().get_HeroElbaUnitData(heroTableId);
    return {state.hpPer(), state.skillCoolPerArr()[0]};
}

std::pair<float, float> RelayBattleAnswers::elbaEnemyState(size_t position) const {
    const ElbaUnitData& state = ElbaManager::instance().get_MonElbaUnitData(position);
    return {state.hpPer(), state.skillCoolPerArr()[0]};
}

void RelayBattleAnswers::elbaWriteBack(const std::vector<std::vector<int32_t>>& heroRows,
                                       const std::vector<std::vector<int32_t>>& enemyRows, bool won) {
    ElbaManager& elba = ElbaManager::instance();
    // A hero row names its hero in cell 8, so rows too short to have that cell are left out.
    for (const auto& row : heroRows)
        if (row.size() > ElbaUnitData::kHeroIdCell)
            elba.get_HeroElbaUnitData(row[ElbaUnitData::kHeroIdCell]).refresh_ElbaUnitData(JsonValue(row));
    for (size_t p = 0; p < enemyRows.size(); ++p) {
        ElbaUnitData& state = elba.get_MonElbaUnitData(p);
        // After a win the positions go back to full HP and no charge, ready for the next room's
        // enemies; after a loss the survivors keep their wounds.
        if (won) state.refresh_ElbaUnitData(1.f, 0.f);
        else state.refresh_ElbaUnitData(JsonValue(enemyRows[p]));
    }
}

void RelayBattleAnswers::elbaEndAnswered(const JsonValue& reply) { ElbaManager::instance().Receive_ElbaList(reply); }
