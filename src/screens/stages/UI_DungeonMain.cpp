/*
 * Runs the dungeon map: it loads the map if another one stands, places a plate for each building
 * and turns a tap on a building into entry to its screen. BringIn starts the load, and a polling
 * routine places the plates once the map is ready, unless the map already stood. A tap finds the
 * building's plate, whose index is also the DungeonMapType, and sends an entry request; a granted
 * reply flies the camera to the building and opens the screen. m_selectType carries the choice
 * through these asynchronous steps, and the touch lock keeps a second one out. A small level
 * button with its own tap handling is defined at the end.
 */
#include "screens/stages/UI_DungeonMain.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/flow/CastleManager.h"
#include "battle/flow/fx/CameraManager.h"
#include "battle/flow/map/MapInfo.h"
#include "data/text/TextDataShared.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "modes/free_company/FreeCompanyManager_2.h"
#include "player/records/GameData.h"
#include "screens/common/BuildingEntry.h"
#include "screens/lobby/Dungeon_UIBtn.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "social/guild/GuildManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/TopUIControl.h"
#include "ui/ScreenParts.h"
#include "ui/TransAni.h"
#include "ui/UIManager.h"
#include "ui/UtilMain.h"
#include "ui/screens/ScreenLayouts.h"

namespace {

using M = DungeonMapType;
using K = UI_InfoType;

// The plates aren't part of the layout; makeButtons adds them under BtnParent on the first
// BringIn.
eng::Object* Build() {
    eng::Object* root = eng::Object::Create("UI_DungeonMain");
    tk::Layouts::Node(root, "BtnParent");
    // The blocker covers the screen in front of the plates while touches are locked.
    tk::Layouts::Button(root, "m_TouchLockObj", {0.f, 0.f, -50.f}, 1280.f, 800.f)->SetActive(false);
    root->AddComponent<UI_DungeonMain>();
    return root;
}

bool OnGuiLayer(const eng::Object* o) { return o->layer() == UtilMain::NameToLayer(TextDataShared::GUILayer); }

}  // namespace

// Indexed by DungeonMapType, in the same order as the plates in m_DungeBtns, so an entry may not
// move on its own. K::Max means openUI has no screen to open for that place.
const std::array<UI_DungeonMain::Entry, UI_DungeonMain::kButtonCount> UI_DungeonMain::kEntries{{
    {17, 10, K::TimeTowerUI},
    {0, 6, K::LobbyShopUI},  // level from the shop tables
    {15, 2, K::EquipDungeon},
    {25, 3, K::ElbaUI},
    {13, 1, K::DailyDungeon},
    {12, 0, K::RankBattle_Main},
    {30, 7, K::TownUI},
    {9, 9, K::Max},  // the free company starts without a screen
    {28, 11, K::NetDungeonMainUI},
    {35, 12, K::ServerWorldBossUITitle},
    {0, -1, K::Max},
    {0, -1, K::Max},
}};

void UI_DungeonMain::RegisterLayout() { tk::Layouts::RegisterDefault(kLayout, &Build); }

eng::Object* UI_DungeonMain::Part(const char* name) const { return object() ? object()->Find(name) : nullptr; }

// ---------------------------------------------------------------- lifecycle

void UI_DungeonMain::Awake() {
    if (eng::Object* lock = Part("m_TouchLockObj")) m_TouchLockObj = lock;
}

void UI_DungeonMain::OnEnable() {
    // A hidden screen stops its routines: a load still pending waits again.
    if (checkEnableLoadingEnd) StartLoadWait();
}

void UI_DungeonMain::StartLoadWait() {
    // Only one wait may run, as two would place the plates and play the camera clip twice.
    if (m_loadWaitRunning) StopRoutine(m_loadWait);
    m_loadWaitRunning = true;
    m_loadWait = StartRoutine(checkLoadingEnd());
}

void UI_DungeonMain::BringIn() {
    UIBase::BringIn();
    UIManager& ui = UIManager::instance();
    ui.hide_BotBtn(false);
    if (LobbyBotUIControl* bot = ui.BotUiCont()) bot->update_ListButton();
    ui.SetTopUserKind(TopUIType::GoBell_Gold_WtBell);
    CameraManager* cam = CameraManager::instance();
    if (cam && cam->mainCamera) {
        // The view widens on narrower screens, 33 degrees for 3:2 and 36 for 4:3 against 30
        // otherwise. The main camera is shared, so backPopUp sets the resting value again.
        float fov = 30.f;
        if (ui.resolutionType == ResolutionType::Resolution3_2) fov = 33.f;
        else if (ui.resolutionType == ResolutionType::Resolution4_3) fov = 36.f;
        cam->mainCamera->fieldOfView = fov;
    }
    CastleManager& castle = CastleManager::instance();
    bool placeNow = false;
    if (castle.nowMapID() != kMapId) {
        ui.showLoading(true);
        if (cam) cam->endBattle();
        // The standing map is released before the next one loads. checkEnableLoadingEnd stays true
        // until the wait has finished, which lets OnEnable resume a wait that was cut off by
        // hiding the screen.
        castle.releaseMap();
        castle.LoadMap(kMapId);
        checkEnableLoadingEnd = true;
        StartLoadWait();
    } else if (castle.isMapInfo()) {
        if (cam) cam->setMainCameraTrans(castle.MapCameraTrans(GameData::MapCameraTransNo));
        // Opened over the lobby, which stands on the same map: no load, so the plates are placed here.
        placeNow = !m_bInit;
    }
    // On the first call the plates are only made here; their places come from the map, so
    // setButtons follows at once if the map stands and otherwise from checkLoadingEnd. On later
    // calls a lock left from the last entry is lifted and the levels are refreshed.
    if (m_bInit) {
        set_TouchLock(false);
        refreshValue();
    } else {
        m_bInit = true;
        makeButtons();
        if (placeNow) setButtons();
    }
    GuildManager::instance().check_CaptureRankReset();
}

void UI_DungeonMain::makeButtons() {
    eng::Object* parent = Part("BtnParent");
    for (int i = 0; i < kButtonCount; ++i) {
        // Plates are added in index order, and TouchUIObj later turns a plate's position in the
        // list back into its DungeonMapType.
        eng::Object* b = Dungeon_UIBtn::Build(parent ? parent : object());
        m_btnObjs.emplace_back(b);
        m_DungeBtns.push_back(b->GetComponent<Dungeon_UIBtn>());
    }
}

eng::Routine UI_DungeonMain::checkLoadingEnd() {
    CastleManager& castle = CastleManager::instance();
    // Waits one interval before the first test, so even a map that is ready at once passes through
    // the loading display.
    do {
        co_await eng::WaitSeconds(kLoadPollSeconds);
    } while (!castle.isMapInfo());
    // Cleared as soon as the waiting is over, so a following StartLoadWait doesn't try to stop
    // this routine.
    m_loadWaitRunning = false;
    UIManager& ui = UIManager::instance();
    ui.loadingCancle();
    ui.showLoading(false);
    if (CameraManager* cam = CameraManager::instance()) cam->setMainCameraTrans(castle.MapCameraTrans(GameData::MapCameraTransNo));
    setButtons();
    checkEnableLoadingEnd = false;
    // The first load plays the full opening, later ones just the Battle1 clip; m_bAniPlay
    // remembers which is due.
    if (!m_bAniPlay) castle.playGameCameraAni(BattleRound::Round1);  // Start, then Battle1
    else castle.playGameCameraAni(CastleManager::CameraAni::Battle1);
    m_bAniPlay = true;
    ++m_clipPlays;
}

void UI_DungeonMain::setButtons() {
    eng::Object* map = CastleManager::instance().get_mapObj();
    // The building positions are a component of the loaded map, so this works only after the map
    // stands; without it PlaceButtons receives null. The refresh afterwards fills in the entry
    // levels.
    DungeonMapPosData* pos = map ? map->GetComponent<DungeonMapPosData>() : nullptr;
    buildingentry::PlaceButtons(m_DungeBtns, pos, kButtonCount, kTutoBuildingBase);
    refreshValue();
}

void UI_DungeonMain::refreshValue() {
    UIBase::refreshValue();
    for (size_t i = 0; i < m_DungeBtns.size(); ++i)
        if (Dungeon_UIBtn* b = m_DungeBtns[i].get()) b->updateBtn(getEnterLv(int32_t(i)));
}

void UI_DungeonMain::backPopUp() {
    UIBase::backPopUp();
    CameraManager* cam = CameraManager::instance();
    // The camera's battle state ends before the map is released, the same order BringIn keeps when
    // it changes maps.
    if (cam) cam->endBattle();
    CastleManager::instance().releaseMap();
    if (cam && cam->mainCamera) cam->mainCamera->fieldOfView = kRestFieldOfView;
}

void UI_DungeonMain::Save_UI() {
    // Files the form under this screen's key in the shared save queue. Unlike backPopUp, saving
    // leaves the map loaded.
    m_SaveFormData = UISaveForm(K::DungeonMainUI, 0, 6, {}, {}, {}, {});
    GameData::UISaveQueue.set(K::DungeonMainUI, m_SaveFormData);
    if (CameraManager* cam = CameraManager::instance()) cam->endBattle();
}

void UI_DungeonMain::Load_UI() {
    UIBase::Load_UI();
    // Back from the free company its own loading stays up until it is done.
    if (GameData::FreeCompanyOut) GameData::FreeCompanyOut = false;
    else UIManager::instance().showLoading(false);
}

// ---------------------------------------------------------------- entries

int32_t UI_DungeonMain::getEnterLv(int32_t type) const { return buildingentry::EnterLv(kEntries, type); }

bool UI_DungeonMain::checkMenuEnter(int32_t level, int32_t keepOutIndex) {
    return PopUpManager::instance().checkMenuEnter(level, keepOutIndex);
}

void UI_DungeonMain::set_TouchLock(bool lock) {
    // Three things change together: the flag that TouchUIObj tests, the blocker in front of the
    // plates and the animation state. Setting just one of them would leave the screen half locked.
    m_bTouchLock = lock;
    if (m_TouchLockObj) m_TouchLockObj->SetActive(lock);
    m_UIAniState = lock ? UIAniState::Run : UIAniState::Init;
}

// The lock an entry request took ends with the request however it ends: a reply flies in (and
// keeps it), a refused result releases it at once, and a refusal with an error code, which calls
// back nobody, releases it here once the request is no longer pending.
void UI_DungeonMain::releaseEntryLock() {
    if (buildingentry::EntryEnded(m_entryAsked)) set_TouchLock(false);
}

// ---------------------------------------------------------------- touches

void UI_DungeonMain::Update() {
    // Comes first so that a tap in the same frame in which a request ended already finds the map
    // unlocked.
    releaseEntryLock();
    TouchUpdate();
}

// Press and release may fall in one frame, so the press is handled first and the release then
// finds its building. During a tutorial the test for UI under the finger is ignored, as TouchUIObj
// does its own filtering there.
void UI_DungeonMain::TouchUpdate() {
    const eng::Input& input = eng::Input::instance();
    const bool down = input.GetMouseButtonDown(), up = input.GetMouseButtonUp();
    if (!down && !up) return;
    CameraManager* cam = CameraManager::instance();
    if (!cam) return;
    const bool tutorial = TutoManager::instance().IsPlay();
    const bool onUI = cam->checkUIEvent(CameraManager::touchPoint()) && !tutorial;
    if (down && !onUI) {
        releaseSelected();
        eng::Object* picked = cam->check_TouchObj();
        if (picked && !OnGuiLayer(picked)) {
            // The building's scale is recorded at its first press and reused from then on, so a
            // size changed by the press tween is never taken for the normal one.
            auto known = m_BtnScaleDic.find(picked);
            if (known == m_BtnScaleDic.end()) known = m_BtnScaleDic.emplace(picked, picked->transform().localScale()).first;
            picked->transform().setLocalScale(known->second);
            m_selObjScale = known->second;
            m_selectObj = picked;
            TransAni::Scale(picked)->set(known->second * kPressScale, kPressSeconds);
        }
    }
    if (!up) return;
    eng::Object* chosen = m_selectObj.get();
    if (!chosen) return;
    // Clears m_selectObj, which is why the building was copied to chosen beforehand. The tap
    // counts only if the finger is still on the same building and not over UI.
    releaseSelected();
    if (!onUI && cam->check_TouchObj() == chosen) TouchUIObj(chosen);
}

void UI_DungeonMain::releaseSelected() {
    eng::Object* o = m_selectObj.get();
    m_selectObj = nullptr;
    if (!o) return;
    // The press tween may still be running: it goes first, or it would shrink the building again.
    TransAni::DeleteTrans(o);
    o->transform().setLocalScale(m_selObjScale);
}

void UI_DungeonMain::TouchUIObj(eng::Object* building) {
    if (m_bTouchLock || !building) return;
    TutoManager& tuto = TutoManager::instance();
    if (tuto.IsPlay()) {
        const TutoData* step = tuto.TutoNowData();
        const TutoBtnClass* target = step ? step->touchObj() : nullptr;
        // In a tutorial only the building the current step points at reacts, and only if that step
        // waits for a button touch; then the tutorial moves on before the entry is requested.
        if (!step || step->kind != TutoKind::TOUCH_BTN || !target || target->Obj.get() != building) return;
        tuto.TutoNext();
    }
    auto it = std::find_if(m_DungeBtns.begin(), m_DungeBtns.end(),
                           [building](const eng::Ref<Dungeon_UIBtn>& ref) {
                               const Dungeon_UIBtn* b = ref.get();
                               return b && b->UIObj.get() == building;
                           });
    if (it == m_DungeBtns.end()) return;
    const int32_t index = int32_t(it - m_DungeBtns.begin());
    // Kept in a member because RunUIOpenAni and openUI run later, after the reply and the flight,
    // and need to know the place.
    m_selectType = M(index);
    if (m_selectType == M::DrawItem || m_selectType == M::Guild) return;
    if (!buildingentry::MayEnter(kEntries, m_selectType)) return;
    sendEntry(m_selectType);
}

void UI_DungeonMain::sendEntry(DungeonMapType type) {
    // A refused entry unlocks the map again, or it would stay locked with the back key ignored.
    buildingentry::Enter(type, m_entryAsked, ui::Reply(this, &UI_DungeonMain::set_TouchLock),
                         ui::Reply(this, &UI_DungeonMain::RunUIOpenAni));
}

void UI_DungeonMain::RunUIOpenAni() {
    // The request is forgotten before the lock is taken again, so releaseEntryLock has no ended
    // request to act on and the lock holds through the flight.
    m_entryAsked.reset();
    set_TouchLock(true);
    const size_t index = size_t(m_selectType);
    CameraManager* cam = CameraManager::instance();
    eng::Transform* rig = cam ? cam->mainCameraTrans() : nullptr;
    const Dungeon_UIBtn* chosen = index < m_DungeBtns.size() ? m_DungeBtns[index].get() : nullptr;
    eng::Object* building = chosen ? chosen->UIObj.get() : nullptr;
    // Without a camera rig or a building there is nothing to fly to, and the screen opens
    // directly.
    if (!rig || !building) {
        openUI();
        return;
    }
    m_flightTarget = building->transform().position();
    if (m_selectType == M::ServerWorldBoss) m_flightTarget.y += kWorldBossRaise;
    const eng::Quaternion rest = rig->rotation();
    const eng::Vector3 from = rig->position();
    // The rig is turned to the target just to read the angles and then put back, so the tween
    // starts from the real rotation and not from its goal.
    rig->setRotation(eng::Quaternion::LookRotation(m_flightTarget - from, eng::Vector3::up()));
    const eng::Vector3 look = rig->rotation().eulerAngles();
    rig->setRotation(rest);
    // The flight covers only the share kFlyShare of the way, so the camera stops short of the
    // building.
    m_flightDestination = eng::Vector3::Lerp(from, m_flightTarget, kFlyShare);
    TransManager* tweens = TransManager::instance();
    // Tweens still running on the rig are dropped first, or they would pull against the flight.
    tweens->Delete(rig->object());
    Trans* record = tweens->Get(rig->object(), false);
    RotationTrans* turn = record->Rotation();
    turn->Init();
    // Turn and move take the same time, and only the turn carries the callback, so openUI runs
    // once per flight.
    turn->set(look, kFlySeconds, ui::Reply(this, [](UI_DungeonMain& s, Trans*) { s.openUI(); }));
    PositionTrans* move = record->position();
    move->Init();
    move->set(m_flightDestination, kFlySeconds);
}

void UI_DungeonMain::openUI() {
    UIManager& ui = UIManager::instance();
    switch (m_selectType) {
        case M::Warden:
            // Load_UI reads and clears this flag on the way back. The free company starts its own
            // flow, so this case returns without dismissing the screen or opening a menu.
            GameData::FreeCompanyOut = true;
            FreeCompanyManager_2::instance().startFreeCompany();
            return;
        case M::ServerWorldBoss:
            if (TopUIControl* top = ui.TopUiCont()) top->TouchLock(false);
            break;
        default: break;
    }
    const size_t index = size_t(m_selectType);
    // The table is checked for a screen before Dismiss_UI, so a place without one doesn't leave
    // the player with the map dismissed and nothing opened.
    if (index >= kEntries.size() || kEntries[index].opens == K::Max) return;
    ui.Dismiss_UI();
    ui.addUIMenu(kEntries[index].opens);
}

// ---------------------------------------------------------------- level button

eng::Object* SelectLevelBtn::Build(eng::Object* parent) {
    // The image name and position set here are placeholders until set_Init chooses them by level;
    // the child names are those Awake searches for.
    eng::Object* root = tk::Layouts::Node(parent, "SelectLevelBtn");
    tk::Layouts::Button(root, "m_Btn", {}, 180.f, 260.f);
    tk::Layouts::SpriteNode(root, "m_LevelImg", "Dungeon_8", {0.f, 112.f, -1.f}, 160, 60);
    root->AddComponent<SelectLevelBtn>();
    return root;
}

void SelectLevelBtn::Awake() {
    if (eng::Object* b = object()->Find("m_Btn")) {
        if (auto* touch = b->GetComponent<tk::TouchItem>()) {
            m_Btn = touch;
            touch->AddPress(ui::Reply(this, &SelectLevelBtn::Touch_Down));
            touch->AddRelease(ui::Reply(this, &SelectLevelBtn::Touch_Release));
        }
    }
    if (eng::Object* img = object()->Find("m_LevelImg")) m_LevelImg = img->GetComponent<tk::Sprite>();
}

// Removes the input update of a press that was still held when the button is destroyed.
void SelectLevelBtn::OnDestroy() { tk::UIInput::RemoveInputUpdate(this); }

void SelectLevelBtn::set_Init(int32_t index, Delegate_Int del) {
    m_nIndex = index;
    m_Del = std::move(del);
    // The height depends on the level's image: 112 for 0 and 1, 120 for 2, 125 for 3 and 4, and
    // 124 for any other index. Image numbers start at 8, so index 3 shows Dungeon_11.
    float y = 124.f;
    if (index == 0 || index == 1) y = 112.f;
    else if (index == 2) y = 120.f;
    else if (index == 3 || index == 4) y = 125.f;
    if (tk::Sprite* img = m_LevelImg.get()) {
        img->setSpriteName("Dungeon_" + std::to_string(index + 8));
        img->transform().setLocalPosition({0.f, y, 0.f});
    }
}

void SelectLevelBtn::Touch_Down() {
    bTouch = true;
    const eng::Vector2 p = eng::Input::instance().mousePosition();
    touchStartPos = {p.x, p.y, 0.f};
    tk::UIInput::AddInputUpdate(this, ui::Reply(this, &SelectLevelBtn::Touch_Move));
}

void SelectLevelBtn::Touch_Move() {
    if (!bTouch) return;
    const eng::Vector2 p = eng::Input::instance().mousePosition();
    // Only sideways movement cancels the tap, and once cancelled it stays so until the next press.
    if (std::abs(p.x - touchStartPos.x) >= kTapDrift) bTouch = false;
}

void SelectLevelBtn::Touch_Release() {
    tk::UIInput::RemoveInputUpdate(this);
    if (bTouch && m_Del) m_Del(m_nIndex);
    bTouch = false;
}

namespace {
const bool kLayoutsAdded = AddScreenLayouts("stages/UI_DungeonMain", &UI_DungeonMain::RegisterLayout);
}  // namespace
