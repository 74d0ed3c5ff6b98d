/*
 * Turns the text properties of map templates into live map components. RegisterMapTemplates hands
 * the template system one builder per component name; when a map object is made, its builder adds
 * the component, binds children by path and parses the position lists. Bad text and missing
 * children in lists are logged, not fatal, so a map still loads with gaps. Once the map starts,
 * MapInfo reports itself to CastleManager, and a MapWalkArea has already given its floor to the
 * navigation while being built.
 */
#include "battle/flow/map/MapInfo.h"

#include <cstdlib>
#include <string_view>

#include "app/Main.h"
#include "battle/flow/CastleManager.h"
#include "engine/Animation.h"
#include "engine/Bundles.h"
#include "engine/Navigation.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/RenderSettings.h"
#include "engine/TemplateBuiltins.h"
#include "platform/Log.h"

namespace {

// Empty parts are dropped, so "a;;b;" gives a and b, and an empty text gives an empty list. A
// separator at the very end leaves start equal to the size, which find and substr still accept.
std::vector<std::string> Split(std::string_view text, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find(sep, start);
        const std::string_view part = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!part.empty()) out.emplace_back(part);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

// "x,y,z" or "x,y,z,w" into n floats; false when the text is not that.
bool Floats(const std::string& text, float* out, std::size_t n) {
    const std::vector<std::string> parts = Split(text, ',');
    // The count is checked before anything is written to out, which has room for just n values.
    if (parts.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        char* end = nullptr;
        out[i] = std::strtof(parts[i].c_str(), &end);
        // The number must use up the whole part: "1.5" passes and "1.5m" fails. Values parsed
        // before a failure stay in out, so callers must not read it after false.
        if (!end || *end != '\0') return false;
    }
    return true;
}

std::vector<eng::Vector3> Points(std::string_view text, const std::string& what) {
    std::vector<eng::Vector3> out;
    for (const std::string& p : Split(text, ';')) {
        float v[3];
        // A bad point is left out rather than replaced, so the points after it move down one
        // index.
        if (!Floats(p, v, 3)) {
            platform::Log::Warning("map template: " + what + " has a point that is not x,y,z: " + p);
            continue;
        }
        out.emplace_back(v[0], v[1], v[2]);
    }
    return out;
}

std::vector<eng::Quaternion> Rotations(std::string_view text, const std::string& what) {
    std::vector<eng::Quaternion> out;
    for (const std::string& p : Split(text, ';')) {
        float v[4];
        if (!Floats(p, v, 4)) {
            platform::Log::Warning("map template: " + what + " has a rotation that is not x,y,z,w: " + p);
            continue;
        }
        // Components typed as decimals are rarely of exact unit length, and a rotation quaternion
        // needs it.
        out.push_back(eng::Quaternion{v[0], v[1], v[2], v[3]}.normalized());
    }
    return out;
}

// An empty path means the template names no child, and the field stays null.
eng::Object* Child(eng::Object* root, const std::string& path) { return path.empty() ? nullptr : root->Find(path); }

std::vector<eng::Ref<eng::Object>> Children(eng::Object* root, const eng::TemplateComponent& c, std::string_view key) {
    std::vector<eng::Ref<eng::Object>> out;
    for (const std::string& path : eng::detail::PropList(c, key)) {
        eng::Object* o = root->Find(path);
        if (!o) platform::Log::Warning("map template: no child " + path + " for " + std::string(key));
        // A missing child still takes its place as a null handle, so the entries after it keep
        // their index. Users of the list must test each handle.
        out.emplace_back(o);
    }
    return out;
}

void BuildMapInfo(eng::Object* obj, const eng::TemplateComponent& c) {
    auto* info = obj->AddComponent<MapInfo>();
    if (eng::Object* a = Child(obj, c.prop("cameraAnimation"))) info->m_MapCameraAnimation = a->GetComponent<eng::Animation>();
    info->m_CameraTr = Children(obj, c, "cameras");
    info->m_BlockObj = Child(obj, c.prop("blockObj"));
    info->m_MapEffectObj = Child(obj, c.prop("effectObj"));
    info->m_raidBossTrans = Child(obj, c.prop("raidBoss"));
    // An area that is missing or has no collider becomes a null entry, which keeps the later areas
    // at their own index.
    for (const eng::Ref<eng::Object>& area : Children(obj, c, "roundColliders"))
        info->m_roundCollider.emplace_back(area ? area->GetComponent<eng::Collider>() : nullptr);
    auto pos = std::make_shared<MapPosData>();
    pos->mapName = c.prop("mapName", obj->name());
    // Pairs each property key with the field it fills. A new point list needs its field in
    // MapPosData and a row here; rotations have another element type and are read separately
    // below.
    const std::pair<const char*, std::vector<eng::Vector3> MapPosData::*> lists[] = {
        {"StartPos", &MapPosData::StartPos},
        {"Battle1Pos", &MapPosData::Battle1Pos},
        {"Battle2Pos", &MapPosData::Battle2Pos},
        {"Battle3Pos", &MapPosData::Battle3Pos},
        {"EnemyBattle1Pos", &MapPosData::EnemyBattle1Pos},
        {"EnemyBattle2Pos", &MapPosData::EnemyBattle2Pos},
        {"EnemyBattle3Pos", &MapPosData::EnemyBattle3Pos},
        {"EnemyBattlePivot", &MapPosData::EnemyBattlePivot},
        {"EnemyBattle1TimePos", &MapPosData::EnemyBattle1TimePos},
        {"EnemyBattle2TimePos", &MapPosData::EnemyBattle2TimePos},
        {"EnemyBattle3TimePos", &MapPosData::EnemyBattle3TimePos},
    };
    // The key also serves as the list's name in the warnings.
    for (const auto& [key, field] : lists) (*pos).*field = Points(c.prop(key), key);
    pos->EnemyBattleRot = Rotations(c.prop("EnemyBattleRot"), "EnemyBattleRot");
    info->m_posData = std::move(pos);
}

void BuildTrap(eng::Object* obj, const eng::TemplateComponent& c) {
    using eng::detail::PropFloat;
    auto* trap = obj->AddComponent<TrapData>();
    // Whole numbers arrive as floats and are cut towards zero: "2.9" would give round 2.
    trap->m_nRound = int32_t(PropFloat(c, "round", 0.f));
    trap->m_TrapPosTr = Child(obj, c.prop("pos"));
    // A trap without a position child, or with a path that finds none, uses its own object as the
    // position.
    if (!trap->m_TrapPosTr) trap->m_TrapPosTr = obj;
    if (eng::Object* col = Child(obj, c.prop("collider"))) trap->m_ColliderSize = col->GetComponent<eng::Collider>();
    trap->m_EffectName = c.prop("effect");
    trap->m_ReadyEffectName = c.prop("readyEffect");
    trap->m_SkillIndex = int32_t(PropFloat(c, "skill", 0.f));
    trap->m_fStartTime = PropFloat(c, "startTime", 0.f);
    trap->m_fLoopTime = PropFloat(c, "loopTime", 0.f);
    // The number is cast straight to the enum, so it has to be one of its values: 2 gives Rect,
    // and a missing property gives None.
    trap->m_SkillShape = TrapData::SkillShape(int32_t(PropFloat(c, "shape", 0.f)));
}

}  // namespace

void MapInfo::Start() {
    // The loader gets the map first, while the effect object is still bound; the low mode changes
    // come after.
    CastleManager::instance().LoadCompleteMap(this);
    if (Main::instance().isLowModeOption()) {
        if (eng::Object* fx = m_MapEffectObj.get()) eng::Object::Destroy(fx);
        // Clears the handle as well, so later readers find no effect object instead of one marked
        // for destruction.
        m_MapEffectObj.reset();
        eng::RenderSettings::fog = false;
    }
}

void MapWalkArea::Build() {
    std::vector<eng::NavPolygon> floor;
    for (const auto& points : polygons) floor.push_back(eng::NavPolygon{points, 0});
    eng::NavMesh::instance().Build(std::move(floor));
}

void RegisterMapTemplates() {
    // "MapInfo" is registered first and stands for the whole set: if it is there, none of the
    // others is registered again.
    if (eng::HasTemplateComponent("MapInfo")) return;
    using Bundle = eng::AssetBundlePtr;
    eng::RegisterTemplateComponent("MapInfo", [](eng::Object* o, const eng::TemplateComponent& c, const Bundle&) { BuildMapInfo(o, c); });
    eng::RegisterTemplateComponent("TrapData", [](eng::Object* o, const eng::TemplateComponent& c, const Bundle&) { BuildTrap(o, c); });
    eng::RegisterTemplateComponent("MapTrapInfo", [](eng::Object* o, const eng::TemplateComponent& c, const Bundle&) {
        auto* info = o->AddComponent<MapTrapInfo>();
        // Unlike the anchor lists, this one keeps no gaps: a child that is missing or has no
        // TrapData yet is left out, so an index here need not match the template's.
        for (const eng::Ref<eng::Object>& t : Children(o, c, "traps"))
            if (TrapData* trap = t ? t->GetComponent<TrapData>() : nullptr) info->m_TrapData.emplace_back(trap);
    });
    eng::RegisterTemplateComponent("ThreeOnThreePosData", [](eng::Object* o, const eng::TemplateComponent& c, const Bundle&) {
        auto* pos = o->AddComponent<ThreeOnThreePosData>();
        pos->myTeamPos = Children(o, c, "myTeam");
        pos->enemyTeamPos = Children(o, c, "enemyTeam");
    });
    eng::RegisterTemplateComponent("GuildBattleMapInfo", [](eng::Object* o, const eng::TemplateComponent& c, const Bundle&) {
        auto* info = o->AddComponent<GuildBattleMapInfo>();
        info->m_EnemyCameraTr = Child(o, c.prop("enemyCamera"));
        info->m_MyCameraTr = Child(o, c.prop("myCamera"));
    });
    eng::RegisterTemplateComponent("DungeonMapPosData", [](eng::Object* o, const eng::TemplateComponent& c, const Bundle&) {
        auto* pos = o->AddComponent<DungeonMapPosData>();
        pos->DungeonObjPos = Children(o, c, "anchors");
        pos->DungeonEffectObjs = Children(o, c, "effects");
    });
    eng::RegisterTemplateComponent("MapWalkArea", [](eng::Object* o, const eng::TemplateComponent& c, const Bundle&) {
        auto* area = o->AddComponent<MapWalkArea>();
        // Three separators nest here: '|' between polygons, ';' between points, ',' between
        // coordinates. "0,0,0;4,0,0;4,0,4" is one polygon of three points.
        for (const std::string& poly : Split(c.prop("polygons"), '|')) area->polygons.push_back(Points(poly, "polygons"));
        // Must follow the loop, since Build copies the polygons as they stand at the call.
        area->Build();
    });
}
