#pragma once
// What a battle or lobby map carries, as its scene's components: the descriptor MapInfo on the
// map's root (camera clips and anchors, blocking and effect objects, position data, raid boss
// anchor, round areas), the trap list, the three-lane tower anchors, the guild battle's split
// cameras and the lobby's content-button anchors. The maps are bundle scenes; the components are
// built from their templates (RegisterMapTemplates), with children bound by path.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace eng {
class Animation;
class Collider;
class Object;
class Transform;
}  // namespace eng

// The map's positions (an editor data asset). Hero slots count from 0; enemy areas are two
// opposite corners with a pivot and rotation per round.
struct MapPosData {
    std::string mapName;
    std::vector<eng::Vector3> StartPos;
    std::vector<eng::Vector3> Battle1Pos;
    std::vector<eng::Vector3> Battle2Pos;
    std::vector<eng::Vector3> Battle3Pos;
    std::vector<eng::Vector3> EnemyBattle1Pos;
    std::vector<eng::Vector3> EnemyBattle2Pos;
    std::vector<eng::Vector3> EnemyBattle3Pos;
    std::vector<eng::Vector3> EnemyBattlePivot;
    std::vector<eng::Quaternion> EnemyBattleRot;
    std::vector<eng::Vector3> EnemyBattle1TimePos;
    std::vector<eng::Vector3> EnemyBattle2TimePos;
    std::vector<eng::Vector3> EnemyBattle3TimePos;
};

class MapInfo : public eng::Component {
public:
    eng::Ref<eng::Animation> m_MapCameraAnimation;
    std::vector<eng::Ref<eng::Object>> m_CameraTr;
    eng::Ref<eng::Object> m_BlockObj;
    eng::Ref<eng::Object> m_MapEffectObj;
    std::shared_ptr<MapPosData> m_posData;
    eng::Ref<eng::Object> m_raidBossTrans;
    std::vector<eng::Ref<eng::Collider>> m_roundCollider;

    // The map has come alive: it hands itself to the map loader, then in low mode drops its
    // effect object and turns the fog off.
    void Start() override;
};

// One trap of the map.
class TrapData : public eng::Component {
public:
    enum class SkillShape : int32_t { None = 0, Circle = 1, Rect = 2, FrontRectAll = 3, DirectLIne = 4, Capsule = 5 };
    int32_t m_nRound = 0;
    eng::Ref<eng::Object> m_TrapPosTr;
    eng::Ref<eng::Collider> m_ColliderSize;
    std::string m_EffectName;
    std::string m_ReadyEffectName;
    int32_t m_SkillIndex = 0;
    float m_fStartTime = 0.f;
    float m_fLoopTime = 0.f;
    SkillShape m_SkillShape = SkillShape::None;
};

class MapTrapInfo : public eng::Component {
public:
    std::vector<eng::Ref<TrapData>> m_TrapData;
};

// The tower and lane anchors of the two sides of the three-lane map.
class ThreeOnThreePosData : public eng::Component {
public:
    std::vector<eng::Ref<eng::Object>> myTeamPos;
    std::vector<eng::Ref<eng::Object>> enemyTeamPos;
};

// The split-screen cameras of the guild battle map's opening.
class GuildBattleMapInfo : public eng::Component {
public:
    eng::Ref<eng::Object> m_EnemyCameraTr;
    eng::Ref<eng::Object> m_MyCameraTr;
};

// The content-button anchors of a lobby map, by button index, with their effects.
class DungeonMapPosData : public eng::Component {
public:
    std::vector<eng::Ref<eng::Object>> DungeonObjPos;
    std::vector<eng::Ref<eng::Object>> DungeonEffectObjs;
};

// A walkable floor given to the navigation when the map is made (polygons of the map's ground).
class MapWalkArea : public eng::Component {
public:
    void Build();
    std::vector<std::vector<eng::Vector3>> polygons;
};

// Adds the map components to the template builders (once).
//   "MapInfo"  cameraAnimation (child path), cameras (paths), blockObj, effectObj, raidBoss,
//              roundColliders (paths), and the position lists of MapPosData by their field names
//              ("x,y,z" points and "x,y,z,w" rotations, ';'-separated), mapName
//   "MapTrapInfo" traps (paths); "TrapData" round, pos, collider, effect, readyEffect, skill,
//              startTime, loopTime, shape
//   "ThreeOnThreePosData" myTeam, enemyTeam (paths); "GuildBattleMapInfo" enemyCamera, myCamera;
//   "DungeonMapPosData" anchors, effects (paths); "MapWalkArea" polygons ('|'-separated lists of
//              points)
void RegisterMapTemplates();
