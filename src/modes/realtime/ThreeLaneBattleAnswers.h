#pragma once
// Three-lane PvP's part of the battle's questions and hooks (battle/flow/BattleModes.h), answered
// from ThreeBattleManager. The installed modes (modes/GameBattleModes.cpp) take it in.
#include "battle/flow/BattleModes.h"

class ThreeLaneBattleAnswers : virtual public BattleModes {
public:
    bool threeLaneAiEnemy() const override;
    bool threeLaneHome() const override;
    ComponentController* threeLaneMainTower(bool mine) const override;
    bool mainTowerUnbeatable(TeamType team) const override;
    int32_t threeLaneSummonKey(TeamType side) const override;
    eng::DateTime threeLaneStartTime() const override;
    int32_t threeLaneZone(TeamType team) const override;
    std::vector<UnitData*> threeLaneTowers(bool mine) const override;
    RankUserData* threeLaneEnemyUser() const override;

    void threeLaneStarted(const eng::DateTime& at) override;
    void threeLaneLoadCheck() override;
    int32_t nextThreeLaneSummonKey(TeamType side) override;
    int32_t nextThreeLaneUnitKey(TeamType side) override;
    void threeLaneAddTower(TeamType side, int32_t index, ComponentController* unit) override;
    void threeLaneEnded() override;

protected:
    // Who keeps a hit unit's HP in the three-lane battle.
    HitHp threeLaneHitHp(const ComponentController& target) const;
};
