/*
 * Passes the battle's three-lane questions and hooks on to the one ThreeBattleManager and keeps no
 * state of its own. The const methods read the manager; the others change it or make it act, from
 * the start time and the towers to the end of the battle.
 */
#include "modes/realtime/ThreeLaneBattleAnswers.h"

#include "battle/units/ComponentController.h"
#include "modes/realtime/ThreeBattleManager.h"

namespace {
ThreeBattleManager& Lanes() { return ThreeBattleManager::instance(); }
}  // namespace

// The whole `||` is the condition of the `?:`. With an AI enemy both teams' units get
// ApplyAndReport; without one, a TeamType::Hero target gets Unchanged and a target of another team
// still gets ApplyAndReport.
BattleModes::HitHp ThreeLaneBattleAnswers::threeLaneHitHp(const ComponentController& target) const {
    // A connected opponent keeps its own units.
    return Lanes().aiEnemy || target.get_TeamType() != TeamType::Hero ? HitHp::ApplyAndReport : HitHp::Unchanged;
}

bool ThreeLaneBattleAnswers::threeLaneAiEnemy() const { return Lanes().aiEnemy; }
bool ThreeLaneBattleAnswers::threeLaneHome() const { return Lanes().isHome(); }
ComponentController* ThreeLaneBattleAnswers::threeLaneMainTower(bool mine) const {
    return mine ? Lanes().myMainTower() : Lanes().enemyMainTower();
}
// A main tower takes no damage while a side tower of its side stands.
bool ThreeLaneBattleAnswers::mainTowerUnbeatable(TeamType team) const { return !Lanes().check_Unbeatable(team); }
int32_t ThreeLaneBattleAnswers::threeLaneSummonKey(TeamType side) const { return Lanes().NowTeamSummonUnitKey(side); }
eng::DateTime ThreeLaneBattleAnswers::threeLaneStartTime() const { return Lanes().BattleStartTime; }
int32_t ThreeLaneBattleAnswers::threeLaneZone(TeamType team) const { return Lanes().teamZone(team); }
// Builds a new vector at each call, so a tower added later is not in a list taken earlier.
std::vector<UnitData*> ThreeLaneBattleAnswers::threeLaneTowers(bool mine) const {
    std::vector<UnitData*> out;
    for (const auto& tower : mine ? Lanes().myTowerList : Lanes().enemyTowerList) out.push_back(tower.get());
    return out;
}
RankUserData* ThreeLaneBattleAnswers::threeLaneEnemyUser() const { return Lanes().battleEnemyUser(); }

void ThreeLaneBattleAnswers::threeLaneStarted(const eng::DateTime& at) { Lanes().BattleStartTime = at; }
void ThreeLaneBattleAnswers::threeLaneLoadCheck() { Lanes().checkPvpLoadEnd(); }
// Asks getNetSummonUnitKey, not the NowTeamSummonUnitKey behind threeLaneSummonKey, so the two are
// not interchangeable.
int32_t ThreeLaneBattleAnswers::nextThreeLaneSummonKey(TeamType side) { return Lanes().getNetSummonUnitKey(side); }
int32_t ThreeLaneBattleAnswers::nextThreeLaneUnitKey(TeamType side) { return Lanes().getNetUnitKey(side); }
void ThreeLaneBattleAnswers::threeLaneAddTower(TeamType side, int32_t index, ComponentController* unit) {
    Lanes().addTower(side, index, unit);
}
void ThreeLaneBattleAnswers::threeLaneEnded() { Lanes().endBattle(); }
