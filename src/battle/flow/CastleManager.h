#pragma once
// The map loader: owns the one 3D map loaded at a time (the lobby's, a skill preview's or a
// battle's). It asks the asset loader for the map, receives the map's descriptor when the map's
// scene comes alive, and then moves the application from a battle's loading state on to its
// battle state. For the rest of the battle it answers where heroes and enemies of a round and slot
// stand, where the towers and the raid boss stand and where a round's area is, and plays the map's
// camera clips. Hero slots count from 0; enemy slots from 1 (1 to 15 a five-column grid, 101 and
// up and 201 and up the round's timed points).
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "battle/units/BattleState.h"
#include "battle/units/ComponentType.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace eng {
class Animation;
class Object;
class Transform;
}  // namespace eng
class MapInfo;
class MapTrapInfo;
struct MapPosData;

class CastleManager {
public:
    static CastleManager& instance();

    // Indexes into the camera clip names.
    enum class CameraAni : int32_t { Start = 0, Battle1 = 1, MoveBattle2 = 2, Battle2 = 3, MoveBattle3 = 4, Battle3 = 5 };

    // ---- fields ----
    int32_t m_nMapID = -1;
    eng::Ref<MapInfo> m_pMapInfo;
    std::shared_ptr<MapPosData> m_pPosData;
    eng::Ref<MapTrapInfo> m_pTrapInfo;
    std::array<std::string, 6> m_aCameraAniName{"Move1", "Stage1", "Move2", "Stage2", "Move3", "Stage3"};
    // Scratch values of the last enemy-area position computed.
    eng::Vector3 pivot;
    eng::Quaternion Rot = eng::Quaternion::identity();

    // ---- loading ----
    // Clears the old map's blob shadows, releases it, stores the id and asks the asset loader for
    // "map_" + id; the rest happens when the map comes alive.
    void LoadMap(int32_t mapId);
    // How the asset loader's map load ended: a map that did not load, or whose scene holds no
    // descriptor, is logged; in the lobby and in a battle's load state it is shown in a popup,
    // and the load state goes back to the lobby.
    void mapLoadEnded(int32_t mapId, bool shown);
    // The map's descriptor, from the map itself once its scene is made.
    void LoadCompleteMap(MapInfo* info);
    void releaseMap();
    // Makes the map inactive (true) or active again (false); nothing without a map.
    void hideMap(bool hide);
    bool isMapInfo() const { return bool(m_pMapInfo); }
    int32_t nowMapID() const { return m_nMapID; }
    eng::Object* get_mapObj() const;
    eng::Animation* get_MapAni() const;
    MapTrapInfo* trapInfo() const { return m_pTrapInfo.get(); }
    const std::array<std::string, 6>& cameraAniNameArr() const { return m_aCameraAniName; }

    // ---- cameras ----
    // Camera anchor `index` clamped to the anchors there are; none without anchors.
    eng::Transform* MapCameraTrans(int32_t index) const;
    // The next camera angle, saved under "MapCameraTransNo"; a map with one anchor keeps it.
    void CameraAniChange();
    bool isPlayAni() const;
    // The round's clip at once and the next one queued behind it.
    void playGameCameraAni(BattleRound round);
    void playGameCameraAni(CameraAni clip);
    void blockObjOn(bool on);
    // Turns the camera animation's node for the side the player plays.
    void setPvpAwayCamera(bool isHome);
    // The camera under the guild battle map's upper-half anchor; none without one.
    eng::Object* set_GuildBattleCamera() const;

    // ---- positions ----
    eng::Vector3 getHeroStartPos(BattleRound round, int32_t slot);
    eng::Vector3 getMonsterStartPos(BattleRound round, int32_t slot);
    // A timed spawn point of round 1 to 3; an index beyond its list is replaced by a random one.
    eng::Vector3 getMonsterTimePos(BattleRound round, int32_t index);
    static eng::Vector3 RotatePointAroundPivot(const eng::Vector3& point, const eng::Vector3& pivot,
                                               const eng::Quaternion& rotation);
    eng::Vector3 get_nextWorldPos(BattleRound round) { return getMonsterStartPos(round, 3); }
    // The facing and area centre of the battle's current round.
    eng::Quaternion get_RoundQuat();
    eng::Vector3 get_RoundCenterPos() const;
    bool isInRoundCollider(BattleRound round, const eng::Vector3& point) const;
    eng::Vector3 get_RaidBossSpwanPos() const;
    eng::Vector3 getHeroTowerPos(TeamType team, int32_t index) const;

private:
    friend class GameContext;  // makes the one instance
    CastleManager();
    eng::Vector3 challengeTowerGridPos(int32_t index);
};
