/*
 * Loads and releases the battle map and answers where cameras, heroes and enemies stand on it.
 * LoadMap() starts a load; the map's descriptor arrives in LoadCompleteMap(), which stores it and
 * moves Main from its load state into the battle, while mapLoadEnded() deals with a map that
 * failed or brought no descriptor. The camera and position methods read m_pMapInfo and m_pPosData,
 * and without a map they give null, the origin or do nothing. The grid lookups also write pivot
 * and Rot as a side result, so asking for a position can change both.
 */
#include "battle/flow/CastleManager.h"

#include <string>
#include <string_view>
#include <vector>

#include "app/AssetManager.h"
#include "app/Main.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModes.h"
#include "battle/flow/fx/CameraManager.h"
#include "battle/flow/map/MapInfo.h"
#include "data/CsMath.h"
#include "data/context/GameContext.h"
#include "data/rows/SkillTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Animation.h"
#include "engine/BlobShadow.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/RenderSettings.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "player/records/GameData.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"

namespace {
GameContext::Member<CastleManager> g_member("CastleManager");

// The constructor reads the chosen camera angle under this key and CameraAniChange() writes it.
constexpr const char* kCameraKey = "MapCameraTransNo";
// The skill command of a swamp trap, whose times stay as the map sets them.
constexpr int32_t kSwampCommand = 110;
// Half a turn about the vertical axis: the away side's view of the three-lane map.
constexpr eng::Quaternion kRotate180{0.f, 1.f, 0.f, 0.f};

// The answer to a slot no list holds: the origin, with a line naming what was asked.
eng::Vector3 Outside(const std::string& what) {
    platform::Log::Warning("CastleManager: " + what + "; the origin is used");
    return eng::Vector3::zero();
}

// The states that wait for the map they loaded to move on (LoadCompleteMap).
bool IsMapLoadState(MainState state) {
    // These are the load states that LoadCompleteMap() moves on to a battle. A new one needs an
    // entry in both places: missing here, a failed load would leave its screen waiting instead of
    // going back to the lobby.
    switch (state) {
        case MainState::LoadGame:
        case MainState::LoadUserBattle:
        case MainState::LoadElbaBattle:
        case MainState::LoadGuildBattle:
        case MainState::LoadRaidBattle:
        case MainState::LoadRealRaid:
        case MainState::LoadThreeUserBattle:
        case MainState::LoadRankBattle15:
        case MainState::ServerWorldBoss:
        case MainState::LoadCTBoss:
        case MainState::LoadColosseumOfBloodBattle:
        case MainState::LoadChallengeTower:
        case MainState::LoadRebirthBattle: return true;
        default: return false;
    }
}

const char* RoundName(BattleRound round) {
    switch (round) {
        case BattleRound::Start: return "Start";
        case BattleRound::Round1: return "Round1";
        case BattleRound::Round2: return "Round2";
        case BattleRound::Round3: return "Round3";
        case BattleRound::Finish: return "Finish";
    }
    // Reached only by a value outside the enum, which RoundText() then prints as its number.
    return "?";
}

std::string RoundText(BattleRound round) {
    const char* name = RoundName(round);
    return name[0] == '?' ? std::to_string(int(round)) : std::string(name);
}
}  // namespace

CastleManager& CastleManager::instance() { return g_member.get(); }

CastleManager::CastleManager() {
    RegisterMapTemplates();
    platform::Settings& settings = platform::Settings::instance();
    // A player who never changed the angle starts on the map's first anchor.
    GameData::MapCameraTransNo = settings.HasKey(kCameraKey) ? settings.GetInt(kCameraKey) : 0;
}

// ---- loading ----

void CastleManager::LoadMap(int32_t mapId) {
    if (eng::Object* map = get_mapObj()) {
        // Shadows drawn on the old ground go with it.
        const std::vector<eng::BlobShadow*> shadows = eng::BlobShadow::Registered();
        // The list is a copy, so unregistering does not disturb the walk. Climbing the parents
        // finds shadows at any depth below the map's root.
        for (eng::BlobShadow* s : shadows)
            for (eng::Object* o = s->object(); o; o = o->parent())
                if (o == map) {
                    s->Unregister();
                    break;
                }
    }
    releaseMap();
    // Set after releaseMap(), which puts the id back to -1.
    m_nMapID = mapId;
    // The callback carries the id it was started for, so that mapLoadEnded() can tell a current
    // answer from an outdated one.
    AssetManager::instance().LoadMap(mapId, [mapId](bool shown) { CastleManager::instance().mapLoadEnded(mapId, shown); });
}

void CastleManager::mapLoadEnded(int32_t mapId, bool shown) {
    if (mapId != m_nMapID) return;  // a later load took its place
    // A made scene moves the state on when its descriptor starts; one without a descriptor never
    // would.
    if (shown)
        for (MapInfo* info : eng::FindObjectsOfType<MapInfo>(true))
            if (!info->object()->pendingDestroy()) return;
    // Only a failed load or a scene without a live descriptor gets this far. A descriptor already
    // marked for destruction does not count, as it may belong to the map just released.
    Main& main = Main::instance();
    const bool loading = IsMapLoadState(main.mainState);
    platform::Log::Error("CastleManager: map " + std::to_string(mapId) +
                         (shown ? " has no map descriptor" : " did not load") +
                         (loading ? "; back to the lobby" : "; the screen stays without it"));
    // The player hears of it where a map was awaited: a battle's load or the lobby. A state that
    // drives its own views (a skill preview) only logs it.
    if (!loading && main.mainState != MainState::Menu) return;
    PopUpManager::instance().addPopDialog(
        PopUpUI::NormalPop, PopupData(PopupType::Notice, "",
                                      TextData::FormatText(TextData::PopUpText.get(1), std::string_view("LoadMap"),
                                                           std::string_view("map_" + std::to_string(mapId)))));
    // Only a load that waits for this map leaves; elsewhere (the lobby's own map) the screen
    // stays as it is, and nothing asks for the map again.
    if (!loading) return;
    UIManager::instance().showLoading(false);
    main.set_State(MainState::EndGame);
}

// Takes over a map whose descriptor is ready. Traps, camera clip, blocker and position data are
// settled first and the state change comes last, because the new state may ask for positions or
// cameras straight away.
void CastleManager::LoadCompleteMap(MapInfo* info) {
    m_pMapInfo = info;
    m_pTrapInfo.reset();
    eng::Object* root = info ? info->object() : nullptr;
    // Without a descriptor the main state is left as it is.
    if (!root) return;
    if (MapTrapInfo* traps = root->GetComponent<MapTrapInfo>()) {
        m_pTrapInfo = traps;
        for (const eng::Ref<TrapData>& ref : traps->m_TrapData) {
            TrapData* trap = ref.get();
            if (!trap) continue;
            const SkillTableData* skill = TableDataManager::instance().get_SkillTableData(trap->m_SkillIndex);
            // A trap whose skill is not in the table also keeps the times set in the map.
            if (!skill || int32_t(skill->cmdType) == kSwampCommand) continue;
            // For the other traps the skill table overrides the map: its first value is the start
            // time and its second the loop time.
            trap->m_fStartTime = skill->aValues[0];
            trap->m_fLoopTime = skill->aValues[1];
        }
    }
    if (eng::Animation* ani = info->m_MapCameraAnimation.get()) ani->Stop();
    blockObjOn(false);
    // The start position lookups read this, so it has to be in place before set_State() below.
    m_pPosData = info->m_posData;

    Main& main = Main::instance();
    auto next = [&main](MainState state) { main.set_State(state); };
    switch (main.mainState) {
        case MainState::Menu:
            // In the lobby the camera moves only for the map that was asked for: with id 3 the
            // root must be named "Map_3". A descriptor under another name leaves the camera alone.
            if (root->name() == "Map_" + std::to_string(m_nMapID))
                if (CameraManager* camera = CameraManager::instance()) camera->setMainCameraTrans(MapCameraTrans(0));
            return;
        case MainState::FreeCompany: BattleModes::current().freeCompanyMapLoaded(); return;
        case MainState::LoadGame: next(MainState::Game); return;
        case MainState::LoadUserBattle: next(MainState::UserBattle); return;
        case MainState::LoadElbaBattle: next(MainState::ElbaBattle); return;
        case MainState::LoadGuildBattle: next(MainState::GuildBattle); return;
        case MainState::LoadRaidBattle: next(MainState::GuildRaid); return;
        case MainState::LoadRealRaid: next(MainState::RealRaid); return;
        case MainState::LoadThreeUserBattle:
            // The view is turned to the player's side before the battle state begins.
            setPvpAwayCamera(BattleModes::current().threeLaneHome());
            next(MainState::ThreeUserBattle);
            return;
        case MainState::LoadRankBattle15: next(MainState::RankBattle15); return;
        case MainState::ServerWorldBoss: next(MainState::ServerWorldBossBattle); return;
        case MainState::LoadCTBoss: next(MainState::CTBossBattle); return;
        case MainState::LoadColosseumOfBloodBattle: next(MainState::ColosseumOfBloodBattle); return;
        case MainState::LoadChallengeTower: next(MainState::ChallengeTowerBattle); return;
        case MainState::LoadRebirthBattle: next(MainState::RebirthBattle); return;
        default: return;  // a skill preview drives its own views
    }
}

// Lets the current map go; it also works when none is loaded. The map object is found through
// m_pMapInfo, so the references are cleared only after it has been destroyed.
void CastleManager::releaseMap() {
    // With the id at -1, the answer of a load still under way no longer matches and mapLoadEnded()
    // ignores it.
    m_nMapID = -1;
    if (CameraManager* camera = CameraManager::instance()) camera->endBattle();
    // The scene object goes before the assets it was made from.
    if (eng::Object* map = get_mapObj()) eng::Object::Destroy(map);
    AssetManager::instance().ReleaseMap();
    eng::RenderSettings::lightmapCount = 0;
    m_pMapInfo.reset();
    m_pTrapInfo.reset();
    m_pPosData.reset();
}

void CastleManager::hideMap(bool hide) {
    if (eng::Object* map = get_mapObj()) map->SetActive(!hide);
}

// The map's root is the object that carries the descriptor, so there is no map object until
// LoadCompleteMap() has run.
eng::Object* CastleManager::get_mapObj() const {
    MapInfo* info = m_pMapInfo.get();
    return info ? info->object() : nullptr;
}

eng::Animation* CastleManager::get_MapAni() const {
    MapInfo* info = m_pMapInfo.get();
    return info ? info->m_MapCameraAnimation.get() : nullptr;
}

// ---- cameras ----

eng::Transform* CastleManager::MapCameraTrans(int32_t index) const {
    MapInfo* info = m_pMapInfo.get();
    if (!info || info->m_CameraTr.empty()) return nullptr;
    const int32_t last = int32_t(info->m_CameraTr.size()) - 1;
    // An index outside the list takes the nearest end: with three anchors, -1 gives the first and
    // 7 the last.
    const int32_t i = index < 0 ? 0 : (index > last ? last : index);
    eng::Object* anchor = info->m_CameraTr[std::size_t(i)].get();
    return anchor ? &anchor->transform() : nullptr;
}

// Steps to the map's next camera anchor, moves the battle camera there and saves the choice.
void CastleManager::CameraAniChange() {
    MapInfo* info = m_pMapInfo.get();
    if (!info) return;
    int32_t n = GameData::MapCameraTransNo + 1;
    // With three anchors the choice runs 0, 1, 2, 0. A number saved on a map with more anchors
    // also comes back to 0 here.
    if (n >= int32_t(info->m_CameraTr.size())) n = 0;
    // On a map with a single anchor the step ends where it began, so nothing is moved or saved.
    if (n == GameData::MapCameraTransNo) return;
    GameData::MapCameraTransNo = n;
    if (CameraManager* camera = CameraManager::instance()) {
        camera->initBattle(MapCameraTrans(n));
        camera->SetFocusBasePosChange();
    }
    platform::Settings::instance().SetInt(kCameraKey, n);
}

bool CastleManager::isPlayAni() const {
    eng::Animation* ani = get_MapAni();
    return ani && ani->isPlaying();
}

// Plays the clip that leads into a round and queues the one that follows: Round2 plays
// MoveBattle2, then Battle2. Start and unknown rounds use the Start clip for both.
void CastleManager::playGameCameraAni(BattleRound round) {
    eng::Animation* ani = get_MapAni();
    if (!ani) return;
    CameraAni play = CameraAni::Start, queued = CameraAni::Start;
    switch (round) {
        case BattleRound::Round1: play = CameraAni::Start, queued = CameraAni::Battle1; break;
        case BattleRound::Round2: play = CameraAni::MoveBattle2, queued = CameraAni::Battle2; break;
        case BattleRound::Round3: play = CameraAni::MoveBattle3, queued = CameraAni::Battle3; break;
        case BattleRound::Finish: play = CameraAni::Battle3, queued = CameraAni::Battle3; break;
        default: break;
    }
    // The enum value is the index into the clip names, so the order of m_aCameraAniName must match
    // CameraAni.
    ani->Play(m_aCameraAniName[std::size_t(play)]);
    ani->PlayQueued(m_aCameraAniName[std::size_t(queued)]);
}

void CastleManager::playGameCameraAni(CameraAni clip) {
    if (eng::Animation* ani = get_MapAni()) ani->Play(m_aCameraAniName[std::size_t(clip)]);
}

void CastleManager::blockObjOn(bool on) {
    MapInfo* info = m_pMapInfo.get();
    if (eng::Object* block = info ? info->m_BlockObj.get() : nullptr) block->SetActive(on);
}

// True puts the camera in its unturned home view; false gives the away side's half turn. The turn
// is applied to the object that carries the map's camera animation.
void CastleManager::setPvpAwayCamera(bool isHome) {
    if (eng::Animation* ani = get_MapAni())
        ani->object()->transform().setLocalRotation(isHome ? eng::Quaternion::identity() : kRotate180);
}

eng::Object* CastleManager::set_GuildBattleCamera() const {
    eng::Object* map = get_mapObj();
    GuildBattleMapInfo* guild = map ? map->GetComponent<GuildBattleMapInfo>() : nullptr;
    eng::Object* anchor = guild ? guild->m_EnemyCameraTr.get() : nullptr;
    // What is handed out is the anchor's first child, not the anchor, so an anchor without
    // children counts as none.
    if (!anchor || anchor->transform().childCount() == 0) return nullptr;
    return anchor->transform().GetChild(0)->object();
}

// ---- positions ----

eng::Vector3 CastleManager::challengeTowerGridPos(int32_t index) {
    // Tower positions are not turned, so whatever an earlier enemy lookup left in these two is
    // cleared, even when the corners turn out to be missing.
    pivot = eng::Vector3::zero();
    Rot = eng::Quaternion::identity();
    if (!m_pPosData || m_pPosData->EnemyBattle1Pos.size() < 2) return Outside("no challenge tower grid corners");
    const eng::Vector3 a = m_pPosData->EnemyBattle1Pos[0];
    const eng::Vector3 b = m_pPosData->EnemyBattle1Pos[1];
    // Splits the span between the two corners into thirteenths; every 13 indices move one step
    // along x, and the rest counts along z. Index 30 is 2 steps in x and 4 in z: with corners at 0
    // and 26 on both axes, that is x 4, z 8. The height is the first corner's.
    return {a.x + (b.x - a.x) / 13.f * float(index / 13), a.y, a.z + (b.z - a.z) / 13.f * float(index % 13)};
}

// Hero slots count from 0, while enemy slots in getMonsterStartPos() count from 1.
eng::Vector3 CastleManager::getHeroStartPos(BattleRound round, int32_t slot) {
    if (!m_pPosData) return Outside("hero slot " + std::to_string(slot) + " asked without a map");
    const BattleState state = BattleManager::instance().battleState;
    const std::vector<eng::Vector3>* list = nullptr;
    const char* name = "StartPos";
    // In the colosseum the heroes stand on the timed points of round 1 and the enemies on those of
    // round 2, whatever round is asked.
    if (state == BattleState::InitColosseumOfBloodBattle) {
        list = &m_pPosData->EnemyBattle1TimePos;
        name = "EnemyBattle1TimePos";
    } else if (state == BattleState::initChallengeTowerBattle) {
        return challengeTowerGridPos(slot);
    } else {
        switch (round) {
            case BattleRound::Round1: list = &m_pPosData->Battle1Pos, name = "Battle1Pos"; break;
            case BattleRound::Round2: list = &m_pPosData->Battle2Pos, name = "Battle2Pos"; break;
            case BattleRound::Round3: list = &m_pPosData->Battle3Pos, name = "Battle3Pos"; break;
            // Start and Finish have no list of their own and use the general start positions.
            default: list = &m_pPosData->StartPos; break;
        }
    }
    if (slot < 0 || slot >= int32_t(list->size()))
        return Outside("hero slot " + std::to_string(slot) + " is beyond " + name + " of " + m_pPosData->mapName);
    return (*list)[std::size_t(slot)];
}

// Finds an enemy's place from its slot number: high slots are timed points, the tower and the
// colosseum have their own layouts, and the others fall on a grid of five columns in the round's
// enemy area.
eng::Vector3 CastleManager::getMonsterStartPos(BattleRound round, int32_t slot) {
    if (!m_pMapInfo || !m_pPosData) return eng::Vector3::zero();
    const BattleState state = BattleManager::instance().battleState;
    const bool tower = state == BattleState::initChallengeTowerBattle || state == BattleState::ChallengeTowerBattle;
    // Slots from 201 and from 101 both count timed points from 0, so 105 and 205 each give index
    // 4. The higher range has to be tested first, as the second test would take it too. The tower
    // is left out because its slots number grid cells.
    if (!tower && slot >= 201) return getMonsterTimePos(round, slot - 201);
    if (!tower && slot >= 101) return getMonsterTimePos(round, slot - 101);
    // The slot is the server's number: the lowest int has no slot before it.
    const int32_t k = cs::ClampToInt32(int64_t(slot) - 1);
    if (state == BattleState::InitColosseumOfBloodBattle) {
        const std::vector<eng::Vector3>& list = m_pPosData->EnemyBattle2TimePos;
        if (k < 0 || k >= int32_t(list.size()))
            return Outside("enemy slot " + std::to_string(slot) + " is beyond EnemyBattle2TimePos of " + m_pPosData->mapName);
        return list[std::size_t(k)];
    }
    // Slot 1 is grid cell 0.
    if (tower) return challengeTowerGridPos(k);

    const std::vector<eng::Vector3>* corners = nullptr;
    std::size_t area = 0;
    switch (round) {
        // Before the first round and after the last one the enemies use the first area.
        case BattleRound::Start:
        case BattleRound::Round1:
        case BattleRound::Finish: corners = &m_pPosData->EnemyBattle1Pos, area = 0; break;
        case BattleRound::Round2: corners = &m_pPosData->EnemyBattle2Pos, area = 1; break;
        case BattleRound::Round3: corners = &m_pPosData->EnemyBattle3Pos, area = 2; break;
        default: return Outside("no enemy area for round " + RoundText(round));
    }
    // All three lists are checked before pivot and Rot are written, so an incomplete area leaves
    // both as they were.
    if (corners->size() < 2 || m_pPosData->EnemyBattlePivot.size() <= area || m_pPosData->EnemyBattleRot.size() <= area)
        return Outside("the enemy area of round " + RoundText(round) + " is incomplete in " + m_pPosData->mapName);
    pivot = m_pPosData->EnemyBattlePivot[area];
    Rot = m_pPosData->EnemyBattleRot[area];
    const eng::Vector3 e = Rot.eulerAngles();
    // The area may stand at an angle on the map. Its corners are turned back about the pivot so
    // that the grid can be laid along x and z; for an area turned 30 degrees about the vertical,
    // this is the turn of -30.
    const eng::Quaternion back = eng::Quaternion::Euler(-e.x, -e.y, -e.z);
    const eng::Vector3 a = RotatePointAroundPivot((*corners)[0], pivot, back);
    // With a taken off, b is the span from the first corner to the second, not a position.
    const eng::Vector3 b = RotatePointAroundPivot((*corners)[1], pivot, back) - a;
    // Columns are a quarter of the span apart and rows 0.33 of it. Slot 8 gives k 7, so column 2
    // and row 1: half the span along x and 0.33 of it along z.
    const eng::Vector3 p{a.x + b.x * 0.25f * float(k % 5), a.y, a.z + b.z * 0.33f * float(k / 5)};
    // Turns the finished point by the area's rotation, back to where the area really stands.
    return RotatePointAroundPivot(p, pivot, Rot);
}

eng::Vector3 CastleManager::getMonsterTimePos(BattleRound round, int32_t index) {
    if (!m_pPosData) return Outside("a timed point asked without a map");
    const std::vector<eng::Vector3>* list = nullptr;
    switch (round) {
        case BattleRound::Round1: list = &m_pPosData->EnemyBattle1TimePos; break;
        case BattleRound::Round2: list = &m_pPosData->EnemyBattle2TimePos; break;
        case BattleRound::Round3: list = &m_pPosData->EnemyBattle3TimePos; break;
        default: return Outside("no timed points for round " + RoundText(round));
    }
    // Checked before the index, since the random choice below needs at least one point.
    if (list->empty()) return Outside("no timed points of round " + RoundText(round) + " in " + m_pPosData->mapName);
    if (index < 0 || index >= int32_t(list->size())) {
        // An index beyond the list takes a random point of the same round, so the enemy still
        // appears among the round's timed points rather than at the origin.
        index = eng::Random::instance().Range(0, int32_t(list->size()));
        platform::Log::Error(m_pPosData->mapName + " getMonsterTimePos index OutOfBounds index = " + std::to_string(index) +
                             " Round = " + RoundText(round));
    }
    return (*list)[std::size_t(index)];
}

eng::Vector3 CastleManager::RotatePointAroundPivot(const eng::Vector3& point, const eng::Vector3& pivot,
                                                   const eng::Quaternion& rotation) {
    // The pivot is moved to the origin for the turn and added again afterwards, so a point on the
    // pivot stays where it is.
    return rotation * (point - pivot) + pivot;
}

// The direction from the heroes' first slot to enemy slot 2 in the current round. Through
// getMonsterStartPos() it can also change pivot and Rot.
eng::Quaternion CastleManager::get_RoundQuat() {
    const BattleRound round = BattleManager::instance().battleRound;
    if (round != BattleRound::Round1 && round != BattleRound::Round2 && round != BattleRound::Round3)
        return eng::Quaternion::identity();
    const eng::Vector3 h = getHeroStartPos(round, 0);
    const eng::Vector3 m = getMonsterStartPos(round, 2);
    // The enemy's height is replaced by the hero's, so the direction is level and the result never
    // tilts up or down.
    const eng::Vector3 dir = eng::Vector3(m.x, h.y, m.z) - h;
    // Both lookups can fall back to the origin, and a zero direction has nothing to look along.
    if (dir == eng::Vector3::zero()) return eng::Quaternion::identity();
    return eng::Quaternion::LookRotation(dir, eng::Vector3::up());
}

eng::Vector3 CastleManager::get_RoundCenterPos() const {
    const int32_t r = int32_t(BattleManager::instance().battleRound);
    MapInfo* info = m_pMapInfo.get();
    // The round's enum number is used directly: 1 to 3 are accepted and read entries 0 to 2. A map
    // with fewer areas than the round number gives the origin.
    if (!info || r < 1 || r > 3 || int32_t(info->m_roundCollider.size()) < r) return eng::Vector3::zero();
    eng::Collider* area = info->m_roundCollider[std::size_t(r - 1)].get();
    eng::BoxCollider* box = area ? area->object()->GetComponent<eng::BoxCollider>() : nullptr;
    if (!box) return eng::Vector3::zero();
    // The box's centre is local to its object, so it is converted to a world position.
    return box->object()->transform().TransformPoint(box->center);
}

bool CastleManager::isInRoundCollider(BattleRound round, const eng::Vector3& point) const {
    MapInfo* info = m_pMapInfo.get();
    // Any round but the second and third is tested against the first area, unlike
    // get_RoundCenterPos(), which turns down rounds outside 1 to 3.
    const std::size_t entry = round == BattleRound::Round2 ? 1 : (round == BattleRound::Round3 ? 2 : 0);
    if (!info || info->m_roundCollider.size() <= entry) return false;
    eng::Collider* area = info->m_roundCollider[entry].get();
    if (!area) return false;
    const eng::Bounds bounds = area->bounds();
    // The point is given the height of the bounds' centre, so only x and z decide. The test is
    // against the collider's bounds, not its exact shape.
    return bounds.Contains({point.x, bounds.center.y, point.z});
}

eng::Vector3 CastleManager::get_RaidBossSpwanPos() const {
    MapInfo* info = m_pMapInfo.get();
    eng::Object* anchor = info ? info->m_raidBossTrans.get() : nullptr;
    // A map without a raid boss anchor gives the origin, with no line in the log.
    return anchor ? anchor->transform().position() : eng::Vector3::zero();
}

eng::Vector3 CastleManager::getHeroTowerPos(TeamType team, int32_t index) const {
    eng::Object* map = get_mapObj();
    ThreeOnThreePosData* towers = map ? map->GetComponent<ThreeOnThreePosData>() : nullptr;
    if (!towers) return Outside("tower anchor asked on a map without them");
    // Any team other than Hero reads the enemy list.
    const auto& list = team == TeamType::Hero ? towers->myTeamPos : towers->enemyTeamPos;
    // An entry whose anchor is empty is treated like an index beyond the list.
    eng::Object* anchor = index >= 0 && index < int32_t(list.size()) ? list[std::size_t(index)].get() : nullptr;
    if (!anchor) return Outside("tower anchor " + std::to_string(index) + " is beyond its list");
    return anchor->transform().position();
}
