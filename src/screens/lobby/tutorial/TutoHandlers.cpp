/*
 * Carries out the numbered actions that tutorial steps ask for, in battle, in the lobby and on the
 * hero, item and mission screens. The actions are free functions of one signature, paired with
 * their numbers in kHandlers; RegisterTutoHandlers puts them into the manager's TutoEvent map
 * behind a wrapper that looks up the live manager at call time. What must last between calls
 * (finger, line, chosen hero, counters, flags) is kept on TutoManager, not in the functions. Some
 * actions finish in one call, while waiting ones expect to be called again and again and move on
 * with TutoNext when their condition holds. The first boss battle also needs a server reply, which
 * comes back through receive_StageStart.
 */
#include "screens/lobby/tutorial/TutoHandlers.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/Main.h"
#include "app/TimeManager.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/CastleManager.h"
#include "battle/flow/GameUIControl.h"
#include "battle/flow/StageManager.h"
#include "battle/flow/fx/CameraManager.h"
#include "battle/flow/hud/InGameUI.h"
#include "battle/units/AIState.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitManager.h"
#include "data/rows/EquipmentTables.h"
#include "data/rows/StageData.h"
#include "player/records/EquipmentData.h"
#include "data/tables/TableDataManager.h"
#include "data/text/SupportLanguage.h"
#include "data/wire/JsonDecode.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "modes/tap/TapManager.h"
#include "net/NetManager.h"
#include "events/missions/MissionManager.h"
#include "net/ThirdPartyManager.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "player/account/UpgradeUnitMatData.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/heroes/UI_UnitList.h"
#include "screens/heroes/UI_UnitMain.h"
#include "screens/heroes/Unit_CardObj.h"
#include "ui/widgets/Unit_IconObj.h"
#include "screens/items/UI_Inventory.h"
#include "screens/lobby/LobbyUI3.h"
#include "screens/lobby/UILobbyToDoList.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "screens/lobby/tutorial/TutoPointers.h"
#include "screens/stages/UI_NormalStgEnterSetParty.h"
#include "screens/stages/WorldMapUI.h"
#include "toolkit/Toggle.h"
#include "ui/PopUpManager.h"
#include "ui/TopUIControl.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"

namespace {

using Handler = void (*)(TutoManager&, int, TutoData&);

// ---- where the handlers act ----

UIBase* Top() { return UIManager::exists() ? UIManager::instance().NowUiBase() : nullptr; }

// The top screen when it is of that kind (a handler on a screen that is not open does nothing).
template <class T>
T* TopScreen(UI_InfoType kind) {
    // The kind is compared before the cast, so a screen of the right class opened under another
    // kind is refused. With T = UIBase the cast adds nothing and this is purely a test of the
    // kind.
    UIBase* top = Top();
    return top && top->uiInfoType() == kind ? dynamic_cast<T*>(top) : nullptr;
}

UnitManager::UnitList& Heroes() { return UnitManager::instance().heroUnitList; }
UnitManager::UnitList& Monsters() { return UnitManager::instance().monUnitList; }

bool Alive(const ComponentController* u) { return u && u->get_UnitHpInt() > 0; }

int TableId(const ComponentController* u) {
    // 0 stands for a null unit or a unit without data.
    const UnitData* d = u ? u->get_UnitData() : nullptr;
    return d ? d->unitTableID() : 0;
}

// The unit a handler held is still one of the battle's heroes (units go with their battle).
bool StillHero(const ComponentController* u) {
    // Compares addresses and does not dereference u, so a pointer whose unit is already gone may
    // be passed in.
    if (!u) return false;
    for (const auto& h : Heroes())
        if (h.get() == u) return true;
    return false;
}

// May return null, for instance with no fitting hero in the battle; callers test the result before
// using it.
ComponentController* HeroBy(SkillTargetCondi condi) {
    return UnitManager::instance().get_SkillTypeCondiUnit(TeamType::Hero, condi, eng::Vector3::zero(), nullptr);
}

eng::Object* ObjOf(const ComponentController* u) { return u ? u->get_Obj() : nullptr; }

// Null when there is no UI manager or no battle UI; the handlers then skip their HUD part.
InGameUI* Hud() {
    if (!UIManager::exists()) return nullptr;
    GameUIControl* hud = UIManager::instance().GameUiCont();
    return hud ? hud->inGameUI() : nullptr;
}

// The finger made on the first call of a step (it is destroyed at the step change).
TutoTouchAni* Finger(TutoManager& t, bool& first) {
    // Set before the finger is made, so it tells the caller whether this call has to do the
    // one-time setup. If making the finger yields null, the next call counts as the first again.
    first = !t.FingerObj.get();
    return first ? t.CreateFingerObj() : t.FingerObj.get();
}

void Place(TutoTouchAni* finger, const eng::Vector3& at) {
    if (finger) finger->transform().setPosition(at);
}

// Clears the finger and the chosen hero before TutoNext, so the following step does not start out
// with this step's unit.
void DoneWithUnit(TutoManager& t) {
    t.DeleteFingerObj();
    t.SelectUnit = nullptr;
    t.TutoNext();
}

// ---- battle ----

void BattleStart(TutoManager& t, int, TutoData&) {
    BattleManager& b = BattleManager::instance();
    // A battle already waiting for its result is not put back to Start; the end callback below is
    // dropped in either case.
    if (b.battleState != BattleState::WaitResult) b.set_BattleState(BattleState::Start);
    t.TutoEndDel = nullptr;
}

void BattlePause(TutoManager& t, int, TutoData&) {
    t.PauseFlag = true;
    BattleManager::instance().TutoPause_Battle();
}

void BattleResume(TutoManager& t, int, TutoData&) {
    t.PauseFlag = false;
    BattleManager::instance().TutoResume_Battle();
}

void BattleEnd(TutoManager&, int, TutoData&) {
    BattleManager& b = BattleManager::instance();
    // Rounds up to and including Round3 go on to the next move; a later round counts as the last
    // one and clears the battle.
    b.set_BattleState(b.battleRound > BattleRound::Round3 ? BattleState::Clear : BattleState::NextMoveWait);
}

// Shared by number 8, which passes 30, and number 9, which passes 1000. Null entries in the hero
// list are skipped.
void SkillTimeOff(float seconds) {
    for (const auto& h : Heroes())
        if (h) h->add_SkillCoolTime(seconds);
}
void AllUnitSkillGage10Sec(TutoManager&, int, TutoData&) { SkillTimeOff(30.f); }
void AllUnitSkillGageFull(TutoManager&, int, TutoData&) { SkillTimeOff(1000.f); }

// The last three digits of the number are the hero's table id: 9025 % 1000 gives 25.
void UnitSkillFull(TutoManager& t, int n, TutoData&) { t.SelectUnitSkillGageFull(n % 1000); }

void LoadingEndCheck(TutoManager& t, int, TutoData& step) {
    // A step of another kind may name this handler too, but it is not moved on from here.
    if (step.kind != TutoKind::TUTO_DELAY) return;
    // With no UI manager there is no loading screen to wait for, so the step advances.
    if (UIManager::exists() && UIManager::instance().GetLoadingUIActive()) return;
    t.TutoNext();
}

void SetTapFullGage(TutoManager&, int, TutoData&) { TapManager::instance().initStageTapData(); }
void SetTapSkillLevel(TutoManager&, int, TutoData&) { TapManager::instance().setTutoTapSkill(20); }
void SetTapSkillLevelZero(TutoManager&, int, TutoData&) { TapManager::instance().setTutoTapSkill(0); }

void TutoAutoActive(TutoManager&, int, TutoData&) {
    // Switches on the object that carries the toggle, which makes the button appear; the toggle's
    // own value is not touched.
    if (InGameUI* hud = Hud())
        if (tk::Toggle* a = hud->m_AutoBtn.get()) a->object()->SetActive(true);
}
void TutoSpeedBtnActive(TutoManager&, int, TutoData&) {
    if (InGameUI* hud = Hud()) hud->set_SpeedBtnActive(true);
}
// The flag is static, so it outlasts the step until number 54 or other code writes it again.
void set_GameAutoOn(TutoManager&, int, TutoData&) { GameData::bBattleAuto = true; }
void set_GameAutoOff(TutoManager&, int, TutoData&) { GameData::bBattleAuto = false; }

// ---- hint handlers in battle ----

// 16 and 35: count touch-downs; the eighth advances.
bool CountTouches(TutoManager& t) {
    // The count lives on the manager and is not reset here, so it has to be 0 when the step
    // begins. Seven touches leave it at 7 and return false; the eighth makes it 8. After true the
    // caller must return at once, because the finger it holds has been deleted and the step has
    // changed.
    if (eng::Input::instance().GetMouseButtonDown()) ++t.TouchCnt;
    if (t.TouchCnt <= 7) return false;
    t.DeleteFingerObj();
    t.TutoNext();
    return true;
}

void GameContinue2TouchFlow(TutoManager& t, int, TutoData&) {
    // Waits until the battle has units; before that there is nothing to point at and touches are
    // not counted.
    if (Heroes().empty() && Monsters().empty()) return;
    bool first = false;
    TutoTouchAni* finger = Finger(t, first);
    if (first) {
        if (finger) finger->TouchFlow();
        // -1 here means no particular hero, where numbers 18 and 43 store the table id of the hero
        // they point at.
        t.m_BattlMonIdx = -1;
    }
    if (CountTouches(t)) return;
    // Looked up again on each call, so the finger follows the first living monster and moves to
    // the next one when it dies. With none alive it stays where it was.
    for (const auto& m : Monsters()) {
        if (!Alive(m.get())) continue;
        Place(finger, TutoTouchAni::GameCameraPos(ObjOf(m.get())) + eng::Vector3{-30.f, -10.f, 0.f});
        break;
    }
    Main::instance().checkBattleTouchTarget(true);
}

void GameContinue2TouchHeroFlow(TutoManager& t, int, TutoData&) {
    if (Heroes().empty() && Monsters().empty()) return;
    bool first = false;
    TutoTouchAni* finger = Finger(t, first);
    if (first && finger) {
        // A negative x scale mirrors the finger, since it stands to the right of the hero's icon
        // here (offset +30) and to the left of the monster in number 16 (offset -30).
        finger->ScaleSize = {-1.f, 1.f, 1.f};
        finger->TouchFlow();
        t.m_BattlMonIdx = -1;
        // The hero with the lowest health is chosen once, on the first call, so the finger does
        // not jump between icons as health changes.
        t.SelectUnit = HeroBy(SkillTargetCondi::NowHpLow);
    }
    if (CountTouches(t)) return;
    // If the hero leaves the battle the pointer is dropped and no other is chosen; the finger then
    // keeps its last place while touches go on counting.
    if (!StillHero(t.SelectUnit)) t.SelectUnit = nullptr;
    if (!Heroes().empty() && t.SelectUnit)
        if (InGameUI* hud = Hud()) Place(finger, hud->get_UnitIconPos(t.SelectUnit) + eng::Vector3{30.f, -20.f, 0.f});
    Main::instance().checkBattleTouchTarget(true);
}

// Shows a swipe to the right and hides the finger once the player has made one. It does not
// advance the step itself.
void GameDragWaitFlow(TutoManager& t, int, TutoData&) {
    bool first = false;
    TutoTouchAni* finger = Finger(t, first);
    if (!finger) return;
    if (first) finger->DragFlow();
    eng::Input& in = eng::Input::instance();
    if (in.GetMouseButtonDown()) {
        // DragCnt holds the x where the press began, not a count.
        t.DragCnt = in.mousePosition().x;
        // A new swipe brings a hidden finger back.
        if (!finger->object()->activeSelf()) {
            finger->object()->SetActive(true);
            finger->DragFlow();
        }
    }
    // The difference is signed, so a swipe to the left does not count. Pressing at 300 and letting
    // go at 520 gives 220 and hides the finger; letting go at 500 gives exactly 200 and leaves it
    // shown.
    if (in.GetMouseButtonUp() && in.mousePosition().x - t.DragCnt > 200.f) finger->object()->SetActive(false);
}

void UnitTargetTuto(TutoManager& t, int, TutoData&) {
    if (!StillHero(t.SelectUnit)) t.SelectUnit = nullptr;
    // The setup runs while there is no finger and at least one hero is present: the hero with the
    // most health is to be dragged onto the monster picked by ADHigh.
    if (!t.FingerObj.get() && !Heroes().empty()) {
        t.SelectUnit = HeroBy(SkillTargetCondi::HpHigh);
        ComponentController* target = UnitManager::instance().get_SkillTypeCondiUnit(
            TeamType::Monster, SkillTargetCondi::ADHigh, eng::Vector3::zero(), nullptr);
        if (TutoTouchAni* finger = t.CreateFingerObj()) finger->Set_DragSceneObject(ObjOf(t.SelectUnit), ObjOf(target));
        if (TutoLine* line = t.CreateLineObj()) {
            line->SetStart(ObjOf(t.SelectUnit), true);
            line->SetEnd(ObjOf(target), true);
        }
        t.m_BattlMonIdx = TableId(t.SelectUnit);
    }
    Main::instance().checkBattleTouchTarget(true);
    // Reached when the pointed hero has left the battle or none was found; another one is then
    // watched in its place.
    if (!t.SelectUnit) t.SelectUnit = HeroBy(SkillTargetCondi::ADHigh);
    // Whichever target the player gave the hero is enough; it need not be the monster the line
    // points at.
    if (t.SelectUnit && t.SelectUnit->get_ControlTargetUnit()) DoneWithUnit(t);
}

// 42 and 43 wait alike once their finger stands.
void WaitForPlayerMove(TutoManager& t) {
    // Dropped before use, since the calls below would otherwise go to a unit that has left the
    // battle.
    if (!StillHero(t.SelectUnit)) t.SelectUnit = nullptr;
    if (!t.SelectUnit) {
        t.SelectUnit = HeroBy(SkillTargetCondi::NowHpLow);
        if (ComponentController* u = t.SelectUnit) {
            // A newly chosen hero has its skill and current action reset first, and its state is
            // looked at from the next call on.
            u->Reset_Skill(true);
            u->set_CleanUnit();
        }
        return;
    }
    // ControlHero is the state waited for as the sign that the player has moved the hero.
    if (t.SelectUnit->get_AIState() == AIState::ControlHero) DoneWithUnit(t);
}

// The hero's starting place for the current round, which the two send-back steps use as the drag's
// goal. u must not be null; both callers test it first.
eng::Vector3 RoundStart(const ComponentController* u) {
    return CastleManager::instance().getHeroStartPos(BattleManager::instance().battleRound, u->roundStartPos());
}

void SetUnitGoBackArrow(TutoManager& t, int, TutoData&) {
    // The finger doubles as the mark that setup is done. Leaving without making it, as when no
    // hero is found, makes the next call try again.
    if (!t.FingerObj.get()) {
        t.SelectUnit = HeroBy(SkillTargetCondi::NowHpLow);
        if (!t.SelectUnit) return;  // no hero yet: keep waiting
        const eng::Vector3 home = RoundStart(t.SelectUnit);
        if (TutoTouchAni* finger = t.CreateFingerObj()) finger->Set_DragSceneObjectToVector(ObjOf(t.SelectUnit), home);
        if (TutoLine* line = t.CreateLineObj()) {
            line->SetStart(ObjOf(t.SelectUnit), true);
            line->SetEnd(home.x, home.y, home.z, true);
        }
        return;
    }
    WaitForPlayerMove(t);
}

void SetThumTouchUnitBack(TutoManager& t, int, TutoData&) {
    if (!t.FingerObj.get()) {
        t.SelectUnit = HeroBy(SkillTargetCondi::HpHigh);
        InGameUI* hud = Hud();
        // No finger exists yet at this point, so a missing hero or HUD means another try on the
        // next call.
        if (!t.SelectUnit || !hud) return;
        // The drag starts at the hero's HUD icon, not at its body in the scene.
        const eng::Vector3 from = hud->get_UnitIconPos(t.SelectUnit) + eng::Vector3{-40.f, 0.f, -30.f};
        const eng::Vector3 home = RoundStart(t.SelectUnit);
        if (TutoTouchAni* finger = t.CreateFingerObj()) finger->Set_DragSceneObjectToVector2(from, home);
        if (TutoLine* line = t.CreateLineObj()) {
            // The last argument is false for this HUD position and true for scene objects and
            // ground points, so the two ends of this line differ.
            line->SetStart(from.x, from.y, from.z, false);
            line->SetEnd(home.x, home.y, home.z, true);
        }
        t.m_BattlMonIdx = TableId(t.SelectUnit);
        return;
    }
    WaitForPlayerMove(t);
}

void set_UnitTrumpKingMove(TutoManager& t, int, TutoData&) {
    if (!StillHero(t.SelectUnit)) t.SelectUnit = nullptr;
    if (!t.FingerObj.get()) {
        // Looks for the hero with table id 58; if several match, the last one wins. Without one, a
        // hero still held from before is used, and with neither the handler waits.
        for (const auto& h : Heroes())
            if (TableId(h.get()) == 58) t.SelectUnit = h.get();
        if (!t.SelectUnit) return;
        const eng::Vector3 ground{124.f, 0.f, 70.f};
        if (TutoTouchAni* finger = t.CreateFingerObj()) finger->Set_DragSceneObjectToVector(ObjOf(t.SelectUnit), ground);
        if (TutoLine* line = t.CreateLineObj()) {
            line->SetStart(ObjOf(t.SelectUnit), true);
            line->SetEnd(ground.x, ground.y, ground.z, true);
        }
    }
    if (!t.SelectUnit) return;
    // Repeated on each call until the player takes over, so the hero's own actions do not get in
    // the way of the drag.
    t.SelectUnit->set_CleanUnit();
    if (t.SelectUnit->get_AIState() == AIState::ControlHero) DoneWithUnit(t);
}

void TowerFingerTuto(TutoManager& t, int, TutoData&) {
    if (Heroes().empty() && Monsters().empty()) return;
    if (!t.FingerObj.get()) {
        // Points at the first tower in the list. With no tower there is no finger, and the search
        // runs again on the next call.
        for (const auto& m : Monsters()) {
            if (!m || !m->isTowerUnit()) continue;
            if (TutoTouchAni* finger = t.CreateFingerObj()) {
                Place(finger, TutoTouchAni::GameCameraPos(ObjOf(m.get())) + eng::Vector3{-30.f, 20.f, 0.f});
                finger->Timer_ = 0.5f;
                finger->TouchFlow();
            }
            break;
        }
    }
    // The step waits while some living, movable, non-tower hero of the player's has no target yet.
    // Towers, units of other owners, fallen heroes and those that cannot move do not hold it up,
    // and with nobody left to wait for it ends at once.
    for (const auto& h : Heroes()) {
        const ComponentController* u = h.get();
        if (u && !u->isTowerUnit() && u->unitOwnerType() == UNIT_OWNER::Player && Alive(u) && u->check_AvailableMove() &&
            !u->get_ControlTargetUnit())
            return;
    }
    t.DeleteFingerObj();
    t.TutoNext();
}

// 56: the first boss's defeat seen from a lowered camera, blended in over a second of slow time.
void Tuto_FistBossEndProcess(TutoManager& t, int, TutoData&) {
    CameraManager* cams = CameraManager::instance();
    eng::Transform* cam = cams ? cams->mainCameraTrans() : nullptr;
    if (!cam) return;
    // The first part runs once and records where the camera blend starts and ends; later calls go
    // straight to the blend.
    if (!t.bFirstBattleCameraEffect) {
        // An empty list would pass the loop below as if everyone had fallen, so it is treated as
        // not started yet.
        if (Heroes().empty()) return;
        // The trigger is that no hero has health left; the monsters' health is not looked at.
        for (const auto& h : Heroes())
            if (h && h->get_UnitHpInt() > 0) return;
        t.bFirstBattleCameraEffect = true;
        t.FirstBattleCameraRunTime = 0.f;
        if (TimeManager* time = TimeManager::instance()) time->set_TimeState(TimeState::TutoSlow);
        t.FirstBattleCameraStartPos = cam->position();
        t.FirstBattleCameraStartRot = cam->rotation();
        t.FirstBattleCameraTargetPos = cam->position() - eng::Vector3{0.f, 70.f, 0.f};
        // The camera is moved to the end point and turned to the first monster just to read the
        // rotation wanted there, then put back, all within this call. With no monster the end
        // rotation equals the start rotation.
        cam->setPosition(t.FirstBattleCameraTargetPos);
        if (!Monsters().empty() && Monsters().front()) cam->LookAt(Monsters().front()->get_UnitCenterPos());
        t.FirstBattleCameraTargetRot = cam->rotation();
        cam->setPosition(t.FirstBattleCameraStartPos);
        cam->setRotation(t.FirstBattleCameraStartRot);
    }
    t.FirstBattleCameraRunTime += eng::Engine::instance().deltaTime();
    // Once the time is up the camera is no longer moved from here, and it stays where the last
    // blend put it.
    if (t.FirstBattleCameraRunTime >= t.FirstBattleCameraTime) return;
    // k runs from 0 towards 1 and drives position and rotation together. A quarter of the way
    // through, k = 0.25 and the camera is 17.5 of its 70 units down.
    const float k = t.FirstBattleCameraRunTime / t.FirstBattleCameraTime;
    cam->setPosition(eng::Vector3::Lerp(t.FirstBattleCameraStartPos, t.FirstBattleCameraTargetPos, k));
    cam->setRotation(eng::Quaternion::Slerp(t.FirstBattleCameraStartRot, t.FirstBattleCameraTargetRot, k));
}

// Re-arms number 56: without clearing the flag, a second run would skip its setup and reuse the
// old camera positions.
void Tuto_FistBossStart(TutoManager& t, int, TutoData&) {
    t.bFirstBattleCameraEffect = false;
    t.FirstBattleCameraRunTime = 0.f;
}

// ---- the first boss battle ----

void setBossEnter(TutoManager& t, int, TutoData&) {
    GameData::SelectStage = StageData(TutoManager::FirstBossStgIdx);
    // Clears any request left from an earlier stage choice, so this battle is described by
    // SelectStage alone.
    GameData::SelRequestData.reset();
    // The party has five places and 0 marks an empty one. The first five heroes in dictionary
    // order are taken; an account with three gives three ids followed by 0, 0.
    std::vector<int32_t> party(5, 0);
    std::size_t i = 0;
    for (const auto& [id, hero] : UserMain::instance().get_UnitDataDic()) {
        if (i == party.size()) break;
        party[i++] = id;
    }
    GameData::battlePartyList = party;
    // The reply arrives later, when the manager may be gone; the Ref then gives null and the reply
    // is dropped.
    eng::Ref<TutoManager> self(&t);
    // The server keeps this first party as the account's story party.
    NetManager::instance().Send_StageStart(TutoManager::FirstBossStgIdx, party, true, [self](const JsonValue& reply) {
        if (TutoManager* m = self.get()) m->receive_StageStart(reply);
    });
}

// ---- lobby and screens ----

void PartyListAllNull(TutoManager&, int, TutoData&) { UserMain::instance().set_PartyInfo(DungeonType::Normal, 65, {}); }
// The empty list leaves the party of elite stage 3 without heroes.
void PartyListAllNullElite(TutoManager&, int, TutoData&) { UserMain::instance().set_PartyInfo(DungeonType::Elite, 3, {}); }

void Set_PartyUIConnectUnit(TutoManager&, int, TutoData&) {
    // The party is stored per stage, so without a chosen stage there is nothing to write it to.
    if (!GameData::SelectStage) return;
    const StageData& s = *GameData::SelectStage;
    UserMain::instance().set_PartyInfo(s.dungeonType(), s.stageIndex(), {25, 26});
}

void set_TodoLstOpen(TutoManager&, int, TutoData&) { UIManager::instance().setIsToDoListOpen(true); }

void check_NmlStgClearCheck(TutoManager& t, int, TutoData&) {
    // Ends the tutorial when the player is already past the part it teaches: a stage index of 67
    // ends it, 66 does not.
    if (UserMain::instance().normalStageIndex() > 66) t.TutoEnd();
}

void OpenSetMemberMonUI(TutoManager&, int, TutoData&) {
    UIManager& ui = UIManager::instance();
    ui.Dismiss_UI();
    ui.addUIMenu(UI_InfoType::SetMemberMonUI);
}

void MoveToLobbyUI(TutoManager&, int, TutoData&) {
    Main& main = Main::instance();
    // Leaving a battle needs it released first and the game state changed after; from the menu
    // neither is wanted.
    if (main.mainState != MainState::Menu) {
        BattleManager::instance().set_BattleState(BattleState::ReleaseBattle);
        main.set_State(MainState::EndGame);
    }
    UIManager& ui = UIManager::instance();
    // Has to come before the lobby is added, or the lobby would be released with the other
    // screens.
    ui.release_AllUI();
    ui.addUIMenu(UI_InfoType::Lobby_Menu);
    if (LobbyBotUIControl* bot = ui.BotUiCont()) bot->update_ListButton();
    PopUpManager::instance().releaseAllPopUp();
}

// 21: hero table id h (the handler's number) into a party of the party screen.
void Ui_StgEnter_UnitChange(TutoManager&, int h, TutoData&) {
    auto* screen = TopScreen<UI_NormalStgEnterSetParty>(UI_InfoType::NormalStageSetPartyEnter);
    if (!screen) return;
    // The hero is already in the party, and a second call of set_InOutPartyUnit would act on a
    // hero who needs no change.
    for (const auto& icon : screen->partyIcons())
        if (icon.get() && icon.get()->tableID() == h) return;
    // Finds a hero's icon in the screen's hero list, because the swaps below are made with that
    // icon and not with the one in the party row.
    auto listIcon = [&](int32_t id) -> Unit_IconObj* {
        for (const auto& ref : screen->heroIcons())
            if (Unit_IconObj* i = ref.get(); i && i->tableID() == id) return i;
        return nullptr;
    };
    // With five in the party one has to leave first. The comparison is strict, so the first of
    // equals goes: powers 900, 400, 700, 400, 800 take out the second hero. Icons without data are
    // passed over.
    if (screen->partyIcons().size() > 4) {
        const UnitData* weakest = nullptr;
        for (const auto& ref : screen->partyIcons()) {
            const Unit_IconObj* icon = ref.get();
            const UnitData* d = icon ? icon->m_Data : nullptr;
            if (d && (!weakest || d->power() < weakest->power())) weakest = d;
        }
        if (weakest) {
            if (Unit_IconObj* out = listIcon(weakest->unitTableID())) {
                out->set_CheckSelect(true);
                // The hero and the icon handed over next must belong together, so PartySelectUnit
                // is set just before set_InOutPartyUnit, here and below.
                GameData::PartySelectUnit = weakest;
                screen->set_InOutPartyUnit(out);
            }
        }
    }
    // A hero missing from the list, or listed without data, is not added; a member taken out above
    // stays out.
    if (Unit_IconObj* in = listIcon(h); in && in->m_Data) {
        GameData::PartySelectUnit = in->m_Data;
        screen->set_InOutPartyUnit(in);
    }
}

void UiUnitPmtFreeSet(TutoManager&, int, TutoData&) {
    auto* screen = TopScreen<UI_UnitMain>(UI_InfoType::Unit_Main);
    UnitData* hero = screen ? screen->unitdata() : nullptr;
    if (!hero) return;
    // Marks the materials as set on the hero's data held here, without taking items from the bag
    // or sending a request, and then redraws the screen.
    for (auto& mat : hero->upgradeUnitMat())
        if (mat) mat->state(UpgradeMatState::SET);
    screen->refreshValue();
}

// The hero list scrolled to the hero, which becomes the step's target.
void PointAtCard(TutoData& step, UI_UnitList& list, const UnitData* hero, int targetId) {
    if (!hero) return;
    // Written into the step itself, so the step's touch target is settled at run time by the
    // player's heroes. Callers pass 7000 plus the table id: hero 25 becomes 7025.
    step.TouchIndex = targetId;
    list.SetUnitScroll(hero->unitTableID());
}

bool Owned(const UnitData& d) { return d.evolutionNum() > 0; }

void SetUnitListScroll(TutoManager&, int, TutoData& step) {
    auto* list = TopScreen<UI_UnitList>(UI_InfoType::UnitUI);
    if (!list) return;
    // Takes the first owned hero in dictionary order whose upgradeNum is not 0. If there is none,
    // the step keeps the target it came with.
    for (const auto& [id, hero] : UserMain::instance().get_UnitDataDic())
        if (Owned(hero) && hero.upgradeNum() != 0) return PointAtCard(step, *list, &hero, 7000 + id);
}

void SetTopEvolUnitListScroll(TutoManager&, int, TutoData& step) {
    auto* list = TopScreen<UI_UnitList>(UI_InfoType::UnitUI);
    if (!list) return;
    const UnitData* best = nullptr;
    // Same test as number 26, but the highest evolutionNum wins. With 2, 4 and 4 the first 4 is
    // kept, because a later one must be greater to replace it.
    for (const auto& [id, hero] : UserMain::instance().get_UnitDataDic())
        if (Owned(hero) && hero.upgradeNum() != 0 && (!best || hero.evolutionNum() > best->evolutionNum())) best = &hero;
    if (best) PointAtCard(step, *list, best, 7000 + best->unitTableID());
}

void SetEvUnitListScroll(TutoManager& t, int, TutoData& step) {
    auto* list = TopScreen<UI_UnitList>(UI_InfoType::UnitUI);
    if (!list) return;
    // The hero was named beforehand in UnitEvTableID; neither ownership nor upgrades are tested
    // here.
    if (const UnitData* hero = UserMain::instance().get_UnitData(t.UnitEvTableID))
        PointAtCard(step, *list, hero, 7000 + hero->unitTableID());
}

void BtnAddEquiUnitIcon(TutoManager& t, int, TutoData&) {
    auto* list = TopScreen<UI_UnitList>(UI_InfoType::UnitUI);
    const UnitData* hero = list ? t.Get_EquiUpUnit() : nullptr;
    if (!hero) return;
    for (const auto& ref : list->Get_UnitList()) {
        Unit_CardObj* card = ref.get();
        if (!card || !card->m_Data || card->m_Data->unitTableID() != hero->unitTableID()) continue;
        // Registers the card under the fixed id 7000 instead of changing the step's target. The
        // inner card object is preferred, and the whole card is used when it is missing.
        t.BtnAdd(7000, card->m_UnitCardObj ? card->m_UnitCardObj.get() : card->object());
        list->SetUnitScroll(hero->unitTableID());
        return;
    }
}

void BtnAddEquiUpBtn(TutoManager& t, int, TutoData&) {
    auto* screen = TopScreen<UI_UnitMain>(UI_InfoType::Unit_Main);
    const UnitData* hero = screen ? screen->unitdata() : nullptr;
    if (!hero) return;
    const TableDataManager& tables = TableDataManager::instance();
    const auto& slots = hero->equipmentArr();
    // One index walks both the hero's equipment and the screen's slots, so the shorter of the two
    // sets the limit.
    for (std::size_t s = 0; s < slots.size() && s < screen->m_aEquipment.size(); ++s) {
        const EquipmentTableData* row = slots[s] ? slots[s]->table() : nullptr;
        // A slot qualifies if its item has a next item, that item really is in the tables, and
        // check_MakeNoCombine agrees. An empty slot has no row and is skipped.
        if (!row || row->nextTableID == 0 || !tables.get_EquipmentTableData(row->nextTableID) || !row->check_MakeNoCombine())
            continue;
        if (eng::Object* slot = screen->m_aEquipment[s].get()) t.BtnAdd(65, slot);
        // The search ends at the first qualifying slot, even if that slot has no object to
        // register.
        return;
    }
}

void CreateEquiRefItem(TutoManager&, int, TutoData&) { UserMain::instance().add_EtcItem(18, 3); }
// Takes away one of the item that number 32 hands out three of.
void SetDeleteStarItem(TutoManager&, int, TutoData&) { UserMain::instance().add_EtcItem(18, -1); }

void CreateCharRefItem(TutoManager&, int, TutoData&) {
    UserMain::instance().add_EtcItem(3, 5);
    // The item is added whether or not the inventory is open; the view is set up for it just when
    // that screen is on top.
    if (auto* inventory = TopScreen<UI_Inventory>(UI_InfoType::Inventory_Main)) inventory->Set_TutoOri(3);
}

void SetLobbyuiScrollTop(TutoManager&, int, TutoData&) {}

void SetMissionPopupOpen(TutoManager& t, int, TutoData&) { t.MissionCloseFlag = true; }

void Check_ArrowView(TutoManager&, int, TutoData&) {
    if (TopScreen<UIBase>(UI_InfoType::NormalWorld)) WorldMapUI::Chueck_ArrowView();
}

void CheckDailyMissionBtn(TutoManager& t, int, TutoData&) {
    if (!TopScreen<UIBase>(UI_InfoType::MissionList_Mission)) return;
    // Called until the mission screen shows its tab 0, which may already be so on the first call.
    if (MissionScreen* screen = MissionManager::instance().MsnMainUI.get(); screen && screen->SelectMenuIndex() == 0) t.TutoNext();
}

void SetMissionScroll(TutoManager&, int, TutoData&) {
    if (!TopScreen<UIBase>(UI_InfoType::MissionList_Mission)) return;
    if (MissionScreen* screen = MissionManager::instance().MsnMainUI.get()) screen->TutoScroll(897);
}

void Check_GachaAniEnd(TutoManager& t, int, TutoData&) {
    // Waits for popups to open and then close again. With counts 0, 1, 2, 0 the first 0 is
    // ignored, 1 raises the flag and the last 0 advances; without the flag the step would end
    // before the first popup appeared.
    const int open = PopUpManager::live() ? PopUpManager::live()->get_PopNum() : 0;
    if (open > 0) {
        t.PopupOpenFlag = true;
        return;
    }
    if (!t.PopupOpenFlag) return;
    // Lowered before moving on, so that a later step with this handler waits for a popup of its
    // own.
    t.PopupOpenFlag = false;
    t.TutoNext();
}

void NetRecvWait(TutoManager& t, int, TutoData&) { t.NetRecvWaitFlag = true; }

void Tuto_TodoHideAndSubOpen(TutoManager&, int, TutoData&) {
    // Does nothing unless the to-do list is marked open and the lobby is the top screen.
    if (!UIManager::instance().IsToDoListOpen()) return;
    if (auto* lobby = TopScreen<LobbyUI3>(UI_InfoType::Lobby_Menu))
        if (UILobbyToDoList* list = lobby->toDoList()) list->OnClick_Open();
}

// 51: the new-player event picture; any answer goes on.
void TutoImagePopupOpen(TutoManager& t, int, TutoData&) {
    const SupportLanguage lang = CurrentLanguage::Get();
    // Simplified and traditional Chinese share one picture, "cn"; other languages use their own
    // name in the file name.
    const std::string code = lang == SupportLanguage::zh_cn || lang == SupportLanguage::zh_tw
                                 ? std::string("cn")
                                 : std::string(SupportLanguageName(lang));
    // The clock's ticks after the question mark make the address differ from one opening to the
    // next, so a cached older picture is not shown.
    const std::string url = TutoManager::ContentURL() + "/Notice/NewUserLevelReward/2019/NewplayerEvent_" + code +
                            ".png?" + std::to_string(eng::Clock::instance().Now().ticks());
    // The popup can outlive the manager, so the answer goes through a Ref and is ignored if the
    // manager is gone.
    eng::Ref<TutoManager> self(&t);
    PopUpManager::instance().addPopDialog(PopUpUI::ImagePopup, PopupData(url, [self](PopResult, const PopupParam&) {
                                                                   if (TutoManager* m = self.get()) m->TutoNext();
                                                               }));
    ThirdPartyManager::instance().sendFirstTimeExperience(51);
}

struct Entry {
    int number;
    Handler fn;
};
// Numbers may have gaps but must not repeat: registration writes into a map by number, and a later
// entry would replace an earlier one.
constexpr Entry kHandlers[] = {
    {1, PartyListAllNull},          {2, BattleStart},
    {3, BattlePause},               {4, BattleResume},
    {6, BattleEnd},                 {8, AllUnitSkillGage10Sec},
    {9, AllUnitSkillGageFull},      {10, LoadingEndCheck},
    {11, set_TodoLstOpen},          {12, check_NmlStgClearCheck},
    {13, SetTapFullGage},           {14, OpenSetMemberMonUI},
    {15, GameDragWaitFlow},         {16, GameContinue2TouchFlow},
    {17, UiUnitPmtFreeSet},         {18, UnitTargetTuto},
    {19, SetTapSkillLevel},         {20, MoveToLobbyUI},
    {21, Ui_StgEnter_UnitChange},   {22, SetTapSkillLevelZero},
    {24, CheckDailyMissionBtn},     {26, SetUnitListScroll},
    {27, SetLobbyuiScrollTop},      {28, SetMissionPopupOpen},
    {29, Check_ArrowView},          {30, BtnAddEquiUnitIcon},
    {31, BtnAddEquiUpBtn},                {32, CreateEquiRefItem},
    {33, TowerFingerTuto},          {34, SetDeleteStarItem},
    {35, GameContinue2TouchHeroFlow}, {36, SetTopEvolUnitListScroll},
    {40, CreateCharRefItem},        {41, Set_PartyUIConnectUnit},
    {42, SetUnitGoBackArrow},       {43, SetThumTouchUnitBack},
    {44, TutoAutoActive},           {45, TutoSpeedBtnActive},
    {46, SetEvUnitListScroll},      {47, PartyListAllNullElite},
    {48, Check_GachaAniEnd},        {49, SetMissionScroll},
    {50, NetRecvWait},              {51, TutoImagePopupOpen},
    {52, setBossEnter},             {53, set_GameAutoOn},
    {54, set_GameAutoOff},          {55, set_UnitTrumpKingMove},
    {56, Tuto_FistBossEndProcess},  {57, Tuto_FistBossStart},
    {58, Tuto_TodoHideAndSubOpen},  {9000, UnitSkillFull},
};

}  // namespace

// ---- operations of the engine that belong to the handlers ----

std::string TutoManager::ContentURL() {
    // A stored setting wins over the built-in address. Slashes at the end are cut, because callers
    // append a path that starts with one.
    std::string url = platform::Settings::instance().GetString(ContentURLKey, kBuiltInContentURL);
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

// Stops at the first hero with that table id; if none is in the battle, nothing happens.
void TutoManager::SelectUnitSkillGageFull(int tableID) {
    for (const auto& h : Heroes()) {
        if (TableId(h.get()) != tableID) continue;
        h->add_SkillCoolTime(1000.f);
        return;
    }
}

// Handles the reply to the request made in setBossEnter. The wave list is checked before the
// screens are touched, so a bad reply ends the tutorial and leaves the player where they were.
void TutoManager::receive_StageStart(const JsonValue& reply) {
    UIManager& ui = UIManager::instance();
    // The balance is updated just when the reply names a money type, and before the waves are
    // judged, so it counts even if the battle does not start.
    if (JsonDecode::has(reply, "CnsmGds"))
        UserMain::instance().updateSeverPoint(static_cast<MoneyType>(JsonDecode::toInt("CnsmGds", reply)),
                                              int64_t(JsonDecode::toInt("CnsmGdsptn", reply)));
    StageManager& stage = StageManager::instance();
    // Null both for a missing list and for a value that is not a list; the log message below
    // covers the two together.
    const JsonValue* waves = JsonDecode::toList("WvLst", reply);
    if (waves) stage.load_StageData(*waves);
    else stage.InitData();
    // Catches a list that was read but holds nothing to fight as well as a missing one.
    if (!stage.hasPlayableRecord()) {
        // No battle to fight: the tutorial cannot go on from here; the lobby check starts it again.
        platform::Log::Error(std::string("StgStart: the first boss battle's wave list ") +
                             (!waves ? "is missing or not a list" : "has no monster to fight") +
                             "; the battle is not started");
        TutoEnd();
        return;
    }
    // The open screens are saved before release_AllUI closes them, and the loading screen goes up
    // in between. The change to LoadGame comes last, when stage and event data are in place.
    ui.save_UI();
    GameData::StageEventData.set_StageEventData(reply);
    ui.showLoading(true);
    ui.hide_BotBtn(true);
    ui.release_AllUI();
    Main::instance().set_State(MainState::LoadGame);
}

const std::vector<int>& TutoHandlerNumbers() {
    // Built on the first call and kept, in the order of the table, so the returned reference stays
    // valid for later callers.
    static const std::vector<int> numbers = [] {
        std::vector<int> out;
        for (const Entry& e : kHandlers) out.push_back(e.number);
        return out;
    }();
    return numbers;
}

void RegisterTutoHandlers(TutoManager& manager) {
    for (const Entry& e : kHandlers) {
        Handler fn = e.fn;
        // The given manager just receives the wrapper. At call time the live one is used, so an
        // entry called after its manager has gone does nothing. The number passed in goes on
        // unchanged, which number 9000 relies on for its hero id.
        manager.TutoEvent[e.number] = [fn](int n, TutoData& step) {
            if (TutoManager* m = TutoManager::live(); m && fn) fn(*m, n, step);
        };
    }
}

// A static inside the function is made on first use, so the log can be used even while other
// statics are still being set up; callers share the one list and may change it.
std::vector<std::string>& TutoHandlerLog::calls() {
    static std::vector<std::string> list;
    return list;
}

std::map<int, int>& TutoHandlerLog::updates() {
    static std::map<int, int> counts;
    return counts;
}

// Empties the call list and the counts together, so that one does not describe a run the other has
// forgotten.
void TutoHandlerLog::clear() {
    calls().clear();
    updates().clear();
}
