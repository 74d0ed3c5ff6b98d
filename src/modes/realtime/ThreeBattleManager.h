#pragma once
// The three-lane real-time PvP mode. For now what the battle units read of it: the kind of
// opponent, the sides' zones, the summon net keys and the towers; set by the mode later and by
// tests now.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/units/ComponentType.h"
#include "engine/DateTime.h"

class ComponentController;
class RankUserData;

class ThreeBattleManager {
public:
    static ThreeBattleManager& instance();

    // The opponent is played by the AI instead of a connected player.
    bool aiEnemy = false;
    // The player has joined a real-time match (set by the mode later, by tests now); a lost socket
    // connection resets the game when it is set.
    bool JoinPvp = false;
    // The own player's home flag from the room set-up.
    bool myHome = false;
    bool isHome() const { return myHome; }
    // When the battle's round clock started (the server clock).
    eng::DateTime BattleStartTime;
    // ---- stand-in until the mode lands: the loading-ended report (counted) ----
    void checkPvpLoadEnd() { ++checkPvpLoadEndCount; }
    // The three-lane battle's end (counted until the three-lane flow lands).
    void endBattle() { ++endBattleCount; }
    int endBattleCount = 0;
    int checkPvpLoadEndCount = 0;
    ComponentController* myMainTower = nullptr;
    ComponentController* enemyMainTower = nullptr;
    // The opponent of the match (the match result fills it); none before one.
    RankUserData* battleEnemyUser() const { return m_pBattleUser.get(); }
    void battleEnemyUser(std::shared_ptr<RankUserData> value) { m_pBattleUser = std::move(value); }
    // Tower units per side (index: Monster 0, the hero side 1); slot 0 is the main tower.
    std::array<std::vector<ComponentController*>, 2> towerList;

    // Whether a fallen hero of the team goes back on the monster start positions.
    bool teamZone(TeamType team) const {
        if (aiEnemy) return team != TeamType::Hero;
        return (team == TeamType::Hero) != myHome;
    }
    // The side's next summon net key (32 first), advancing it.
    int32_t getNetSummonUnitKey(TeamType side) { return ++m_summonKey[Side(side)]; }
    // The side's current summon net key, not advancing it.
    int32_t NowTeamSummonUnitKey(TeamType side) const { return m_summonKey[Side(side)]; }
    // While every side tower of the team (slots 1 and up) is alive its main tower is unbeatable.
    bool check_Unbeatable(TeamType team) const;

    void reset() { *this = ThreeBattleManager(); }

private:
    static int Side(TeamType team) { return team == TeamType::Monster ? 0 : 1; }
    std::array<int32_t, 2> m_summonKey{31, 31};
    std::shared_ptr<RankUserData> m_pBattleUser;
};
