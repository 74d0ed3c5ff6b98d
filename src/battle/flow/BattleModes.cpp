#include "battle/flow/BattleModes.h"

#include "battle/flow/BattleManager.h"
#include "battle/units/ComponentType.h"
#include "data/rows/ModeTables.h"

namespace {
// The silent modes until the game's take their place (and in programs without them). Kept in a
// function, so installing from another file's start-up finds it made.
BattleModes*& Slot() {
    static BattleModes silent;
    static BattleModes* modes = &silent;
    return modes;
}
}  // namespace

BattleModes& BattleModes::current() { return *Slot(); }

void BattleModes::Install(BattleModes* modes) {
    static BattleModes silent;
    Slot() = modes ? modes : &silent;
}

BattleModes::HitHp BattleModes::hitHp(const ComponentController&) const { return HitHp::Apply; }

int32_t BattleModes::threeLaneSummonKey(TeamType) const { return 32; }

int32_t BattleModes::threeLaneZone(TeamType team) const { return team == TeamType::Hero ? 0 : 1; }

int32_t BattleModes::nextThreeLaneSummonKey(TeamType side) { return threeLaneSummonKey(side); }

const std::vector<ChallengeTowerWaveData>& BattleModes::towerWaves() const {
    static const std::vector<ChallengeTowerWaveData> none;
    return none;
}

bool BattleModes::movesByPackets(TeamType team) const {
    return BattleManager::instance().isPvpBattle() && !threeLaneAiEnemy() && team != TeamType::Hero;
}
