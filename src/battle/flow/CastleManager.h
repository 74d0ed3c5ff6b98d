#pragma once
// The battle map loader. For now it records the maps it is asked to load and answers the positions
// of one flat arena: three round areas in a row along +z, each with fifteen hero and fifteen
// monster start slots facing each other, its walkable floor given to the navigation.
#include <array>
#include <vector>

#include "battle/units/BattleState.h"
#include "engine/Math.h"

class CastleManager {
public:
    static CastleManager& instance();

    static constexpr int kSlotCount = 15;
    struct RoundArea {
        eng::Vector3 center;
        eng::Quaternion rotation;
        eng::Vector3 halfSize;  // the round's arena collider (a box around the centre)
        std::array<eng::Vector3, kSlotCount> heroStart{};
        std::array<eng::Vector3, kSlotCount> monsterStart{};
    };

    // Releases the map there is and asks the asset loader for "map_" + id.
    void LoadMap(int mapId);
    void releaseMap();
    int nowMapID() const { return m_nMapID; }

    // Start position of the slot in that round (Start counts as round 1, rounds past 3 as round 3;
    // a slot outside 0..14 gives the round's centre).
    eng::Vector3 getHeroStartPos(BattleRound round, int slot) const;
    eng::Vector3 getMonsterStartPos(BattleRound round, int slot) const;
    // Of the battle's current round.
    eng::Vector3 get_RoundCenterPos() const;
    eng::Quaternion get_RoundQuat() const;
    bool isInRoundCollider(BattleRound round, const eng::Vector3& pos) const;

    const RoundArea& area(BattleRound round) const;
    // The arena's floor for the navigation (one polygon per round area and the lanes between).
    void BuildNavigation() const;

    // No blocking object and no camera animation on the arena.
    void blockObjOn(bool on) { (void)on; }
    bool isPlayAni() const { return false; }


private:
    friend class GameContext;  // makes the one instance
    CastleManager();
    int m_nMapID = -1;
    std::array<RoundArea, 3> m_rounds;
};
