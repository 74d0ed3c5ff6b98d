// Touch control: presses, drags and releases turned into unit orders, tap-point spending, HUD
// feedback and markers; the real-time raid's one-tap order, the challenge tower's aiming slow
// motion and the special tap skill.
#include <memory>
#include <string>

#include "app/SoundManager.h"
#include "app/TimeManager.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModes.h"
#include "battle/flow/CastleManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/flow/GameUIControl.h"
#include "battle/flow/TargetUnitLine.h"
#include "battle/flow/fx/CameraManager.h"
#include "battle/skills/SkillManager.h"
#include "battle/skills/UnitSkillCmdData.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitManager.h"
#include "data/rows/SkillTables.h"
#include "data/tables/TableDataManager.h"
#include "engine/Engine.h"
#include "engine/Navigation.h"
#include "platform/Log.h"
#include "player/records/GameData.h"
#include "toolkit/TouchItem.h"
#include "ui/Tutorial.h"
#include "ui/UIManager.h"

namespace {
using S = BattleState;

// Keys of the two per-input updates a press registers.
const char kMoveUpdateKey = 0;
// The address of each constant is the key, not its value. Two separate objects have different
// addresses, so the move and hold updates can be removed independently although both hold 0.
const char kHoldUpdateKey = 0;

constexpr float kDragPixels = 5.f;
constexpr float kHoldSeconds = 1.f;
// A release closer to the hero than this gives no walking order.
constexpr float kWalkDistance = 10.f;
constexpr float kWalkableReach = 100.f;
constexpr int kWalkableArea = 1;
// Tutorial stages: world 1, stage 1 refuses holds; world 1, stage 3 refuses taps.
constexpr int32_t kNoHoldTutoStage = 65;
constexpr int32_t kNoTapTutoStage = 67;

GameUIControl* Hud() { return UIManager::instance().GameUiCont(); }

void SetTimeState(TimeState state) {
    if (TimeManager* tm = TimeManager::instance()) tm->set_TimeState(state);
}

bool TutoOnStage(int32_t stageIndex) {
    // SelectStage is tested before it is read, since the tutorial may run with no stage selected.
    return Tutorial::instance().IsPlay() && GameData::SelectStage && GameData::SelectStage->stageIndex() == stageIndex;
}

eng::Vector3 PointerScreen() {
    const eng::Vector2 p = CameraManager::touchPoint();
    return {p.x, p.y, 0.f};
}

// The ground under the pointer projected onto the walkable area; false when there is no such point.
bool WalkableGroundPoint(const CameraManager* cam, eng::Vector3& out) {
    if (!cam) return false;
    const eng::Vector3 ground = cam->getTouchGroundPos();
    // A zero vector stands for no ground under the pointer, so the exact origin cannot be chosen
    // as a walking target.
    if (ground == eng::Vector3::zero()) return false;
    eng::NavMeshHit hit;
    if (!eng::NavMesh::SamplePosition(ground, hit, kWalkableReach, kWalkableArea)) return false;
    out = hit.position;
    return true;
}

// Adding and removing must use the same key. touchMoveOn records that the update is registered, so
// the callers keep the two in step.
void AddMoveUpdate() {
    tk::UIInput::AddInputUpdate(&kMoveUpdateKey, [] { BattleManager::instance().TouchMoveUpdate(); });
}
void RemoveMoveUpdate() { tk::UIInput::RemoveInputUpdate(&kMoveUpdateKey); }
}  // namespace

bool BattleManager::isTouchState() const { return isBattleState() || m_BattleState == S::Story; }

// Starts a press: it clears what the last press left, then sorts the target into nothing, an enemy
// or a hero. An enemy arms the hold check, a hero arms the drag, and TouchUp later acts on the
// flags set here.
void BattleManager::TouchDownSelectUnit(eng::Object* target) {
    // Has to run before touchMoveOn is cleared below, because that flag is the only sign here that
    // an update is still registered.
    if (touchMoveOn) RemoveMoveUpdate();
    CameraManager* cam = CameraManager::instance();
    if (!target && cam) target = cam->check_TouchUnit(TeamType::Max);
    touchUpdateOn = false;
    touchDownSelectUnit = touchDownSelectMon = nullptr;
    touchDownTime = 0.f;
    touchMoveOn = m_bMoveLineShow = false;
    EffectManager& effects = EffectManager::instance();
    if (!target) {
        // A press on empty ground clears the target mark and turns the camera, except in the two
        // boss battles named here, where both are left alone.
        if (m_BattleState != S::GuildRaid && m_BattleState != S::ServerWorldBossBattle) {
            effects.make_ctrTargetMark(nullptr);
            if (cam) cam->updateRotateCamera();
        }
        return;
    }
    UnitManager& units = UnitManager::instance();
    if (ComponentController* enemy = units.get_CompareMonsterChar(target)) {
        // The pressed enemy is remembered even when it refuses touches. touchDownSelectMon is set
        // only after that test, and it is the one that tap and hold orders read.
        touchDownSelectUnit = enemy;
        if (enemy->bNoTouch()) return;
        touchDownSelectMon = enemy;
        touchUpdateOn = true;
        tk::UIInput::AddInputUpdate(&kHoldUpdateKey, [] { BattleManager::instance().TouchUpdateCheckAllAtk(); });
        return;
    }
    effects.make_ctrTargetMark(nullptr);
    ComponentController* hero = units.get_CompareHeroChar(target);
    touchDownSelectUnit = hero;
    if (hero && hero->bNoTouch()) return;
    Tutorial& tuto = Tutorial::instance();
    // During the tutorial a press must land on the unit the current step names; an index of 0
    // accepts any hero. A wrong hero is logged and ignored, and a press on something that is no
    // hero drops the selection.
    if (tuto.IsPlay()) {
        if (!hero) {
            if (touchSelectHero) setTouchSelectHero(nullptr);
            return;
        }
        const UnitTableData* row = hero->get_UnitTable();
        const int32_t id = row ? row->tableID : 0;
        if (tuto.BattlMonIdx() != 0 && id != tuto.BattlMonIdx()) {
            platform::Log::Info("Target Error : " + std::to_string(tuto.BattlMonIdx()) + " != " + std::to_string(id));
            return;
        }
    }
    // The drag starts armed but not visible: the pointer position is stored, and TouchMoveUpdate
    // shows the line once the pointer has moved far enough.
    if (hero) {
        touchStartPos = PointerScreen();
        touchMoveOn = true;
        AddMoveUpdate();
    }
    if (hero != touchSelectHero) setTouchSelectHero(hero);
    BattleModes::current().set_TapHeal(touchSelectHero);
}

// The old hero's marker goes off before the new one's goes on. Null is a valid argument and means
// that nothing is selected; the HUD is told in either case.
void BattleManager::setTouchSelectHero(ComponentController* hero) {
    if (hero == touchSelectHero) return;
    if (touchSelectHero) touchSelectHero->show_SelectHero(TargetLineMode::None);
    if (hero) hero->show_SelectHero(TargetLineMode::Select);
    touchSelectHero = hero;
    if (GameUIControl* hud = Hud()) hud->set_selectHero(true, touchSelectHero);
}

// Runs while a hero is held. It first decides whether the press has become a drag, then updates
// the line, and it cleans up if the selected hero goes away in the middle.
void BattleManager::TouchMoveUpdate() {
    UnitManager& units = UnitManager::instance();
    if (touchSelectHero && !m_bMoveLineShow) {
        const eng::Vector3 p = PointerScreen();
        const eng::Vector2 moved{p.x - touchStartPos.x, p.y - touchStartPos.y};
        // The pointer has to travel 5 pixels before a drag begins, so a move of (3, 4) just starts
        // one and a small tremble of the finger does not.
        if (moved.magnitude() >= kDragPixels) {
            m_bMoveLineShow = true;
            // The line starts at the hero's own feet, so a release before any ground point is
            // found gives a distance near zero and no walk.
            m_bMoveLinePos = touchSelectHero->get_Pos();
            // Aiming slows time, but not in the three-lane battle, nor in the challenge tower when
            // the selected hero is dead. A time scale of 0 is left alone so that dragging does not
            // end a pause.
            const bool slows = m_BattleState != S::ThreeBattle &&
                               !(m_BattleState == S::ChallengeTowerBattle && !touchSelectHero->check_UnitLive());
            if (eng::Engine::instance().timeScale() != 0.f && slows) SetTimeState(TimeState::UserControl);
            units.setMonsetSelect(true);
        }
    }
    if (!m_bMoveLineShow) return;
    CameraManager* cam = CameraManager::instance();
    if (touchSelectHero) {
        ComponentController* enemy = cam ? units.get_CompareMonsterChar(cam->check_TouchUnit(TeamType::Max)) : nullptr;
        // Over an enemy the last ground point is kept, and the enemy is passed to the line
        // separately.
        if (!enemy) {
            eng::Vector3 ground;
            if (WalkableGroundPoint(cam, ground)) m_bMoveLinePos = ground;
        }
        if (GameUIControl* hud = Hud()) hud->set_selectMonster(true, enemy);
        touchSelectHero->show_TouchMoveLine(m_bMoveLinePos, enemy);
        return;
    }
    // The selection went while dragging (the hero fell, the round ended).
    m_bMoveLineShow = false;
    units.setMonsetSelect(false);
    if (GameUIControl* hud = Hud()) hud->set_selectMonster(false, nullptr);
    SetTimeState(get_TimeState(GameData::nSpeedUp));
}

// Ends a long press by itself after one second, without waiting for the finger to lift. TouchUp
// then finds touchDownTime at or above the limit and takes the hold branch. A dead or untargetable
// enemy does not set it off.
void BattleManager::TouchUpdateCheckAllAtk() {
    ComponentController* enemy = touchDownSelectMon;
    if (!enemy || touchDownTime < kHoldSeconds || !enemy->check_UnitLive() || !enemy->tagetCheckOn()) return;
    if (TutoOnStage(kNoHoldTutoStage)) return;
    TouchUp();
}

// Finishes a press, whether the finger was lifted or the hold ran out. The updates are removed in
// any battle state, because they would otherwise keep running, while orders are given only when
// touchState is true.
void BattleManager::TouchUp() {
    const bool touchState = isTouchState();
    UnitManager& units = UnitManager::instance();
    if (touchMoveOn) {
        RemoveMoveUpdate();
        if (GameUIControl* hud = Hud()) hud->set_selectMonster(false, nullptr);
        units.setMonsetSelect(false);
        if (touchState) {
            if (touchSelectHero) touchSelectHero->show_SelectHero(TargetLineMode::Select);
            SetTimeState(get_TimeState(m_nSpeedUp));
        }
    }
    if (touchUpdateOn) {
        touchUpdateOn = false;
        tk::UIInput::RemoveInputUpdate(&kHoldUpdateKey);
        const bool holdsRefused = TutoOnStage(kNoHoldTutoStage);
        const bool tapsRefused = TutoOnStage(kNoTapTutoStage);
        if (ComponentController* enemy = touchDownSelectMon; enemy && touchState) {
            // A press under one second is a tap and spends on this enemy alone; a longer one sends
            // the whole team against it.
            if (touchDownTime < kHoldSeconds) {
                if (!tapsRefused) {
                    EffectManager::instance().set_TargetArrow(enemy);
                    BattleModes::current().setTapDamage(enemy);
                }
            } else if (!holdsRefused) {
                for (const auto& u : units.heroUnitList) {
                    // The hold order goes to the player's own units; towers and summoned units are
                    // passed over.
                    if (!u || u->isTowerUnit() || u->unitOwnerType() != UNIT_OWNER::Player) continue;
                    if (u->check_UnitLive() && u->check_AvailableMove()) u->set_ControlAtk(enemy);
                }
            }
        }
    }
    // After a drag the hero stays selected and receives the order. Any other release drops the
    // selection.
    if (m_bMoveLineShow && touchState) {
        CameraManager* cam = CameraManager::instance();
        TouchReleaseTapUnit(cam ? cam->check_TouchUnit(TeamType::Monster) : nullptr);
    } else {
        setTouchSelectHero(nullptr);
    }
    EffectManager::instance().make_ctrTargetMark(nullptr);
    touchMoveOn = m_bMoveLineShow = m_bCTSlowStart = false;
}

// Turns the end of a drag into an attack or a walk for the selected hero. A live, targetable enemy
// takes precedence over the ground point; any other target falls through to walking.
void BattleManager::TouchReleaseTapUnit(eng::Object* target) {
    ComponentController* hero = touchSelectHero;
    if (!hero || !hero->check_UnitLive() || !hero->check_AvailableMove()) return;
    ComponentController* enemy = UnitManager::instance().get_CompareMonsterChar(target);
    if (enemy && enemy->check_UnitLive() && enemy->tagetCheckOn()) {
        // An order on the enemy already being fought is skipped, except in the tutorial, where it
        // is still passed on.
        if (enemy != hero->get_TargetUnit() || Tutorial::instance().IsPlay()) hero->set_ControlAtk(enemy);
        return;
    }
    if (m_bMoveLinePos == eng::Vector3::zero()) return;
    // A target 10 units away or nearer gives no walk, but the touch effect below still appears
    // there.
    if (eng::Vector3::Distance(hero->get_Pos(), m_bMoveLinePos) > kWalkDistance) {
        hero->set_AIState(AIState::ControlHero, m_bMoveLinePos);
        hero->set_ControlAtk(nullptr);
        hero->show_MoveLine(m_bMoveLinePos);
    }
    EffectManager::instance().addMoveTouchEffect(m_bMoveLinePos);
}

// Starts a drag from the HUD with the same state as a press on the hero in the field, so
// TouchMoveUpdate and TouchUp carry on as usual.
void BattleManager::setUITouchSelectHero(ComponentController* hero) {
    if (!isTouchState()) return;
    if (touchMoveOn) RemoveMoveUpdate();
    setTouchSelectHero(hero);
    touchStartPos = PointerScreen();
    touchDownTime = 0.f;
    touchMoveOn = true;
    m_bMoveLineShow = false;
    AddMoveUpdate();
}

// Does a press, drag and release in one call for the player's own raid hero. No move update is
// registered, so the flags are set by hand and cleared at the end.
void BattleManager::RealRaidTouchUpEvent() {
    UnitManager& units = UnitManager::instance();
    ComponentController* hero = units.get_NetHero(TeamType::Hero, BattleModes::current().raidOwnUnitIndex());
    if (!hero) return;
    setTouchSelectHero(hero);
    touchStartPos = hero->get_Pos();
    touchMoveOn = true;
    touchDownTime = 0.f;
    hero->show_SelectHero(TargetLineMode::Select);
    m_bMoveLineShow = true;
    // The hero's own position is the fallback: without a walkable point the distance is zero and
    // TouchReleaseTapUnit gives no walk.
    m_bMoveLinePos = hero->get_Pos();
    units.setMonsetSelect(true);
    CameraManager* cam = CameraManager::instance();
    eng::Object* target = cam ? cam->check_TouchUnit(TeamType::Monster) : nullptr;
    ComponentController* enemy = units.get_CompareMonsterChar(target);
    if (enemy) {
        hero->set_AIState(AIState::IDLE, hero->get_Pos());
    } else {
        eng::Vector3 ground;
        if (WalkableGroundPoint(cam, ground)) m_bMoveLinePos = ground;
    }
    if (GameUIControl* hud = Hud()) hud->set_selectMonster(true, enemy);
    hero->show_TouchMoveLine(m_bMoveLinePos, enemy);
    // Reads touchSelectHero and m_bMoveLinePos, so both have to be in place before this call.
    TouchReleaseTapUnit(target);
    EffectManager::instance().make_ctrTargetMark(nullptr);
    touchMoveOn = m_bMoveLineShow = false;
}

void BattleManager::set_ChallengeTowerBattleSlow(bool start) {
    // The start time is refreshed only when the slow motion begins; ending it leaves the old time
    // in place, so the flag has to be checked before the time is used.
    m_bCTSlowStart = start;
    if (start) m_CTSlowStartTime = TimeManager::GameNow();
}

// Drops the chosen tap skill between the two sides. Without a table row for the chosen index
// nothing happens.
void BattleManager::runTapSpSkill() {
    const TapSpSkillTableData* row = TableDataManager::instance().get_TapSpSkillTableData(GameData::battleTapSkillIDX);
    if (!row) return;
    const std::string name = "TapSkill/Tap_" + std::to_string(row->TapIdx);
    CastleManager& castle = CastleManager::instance();
    const eng::Vector3 enemy = m_bRaidBossStg && m_pRaidBossCon ? m_pRaidBossCon->get_Pos()
                                                                : castle.getMonsterStartPos(m_BattleRound, 13);
    const eng::Vector3 hero = castle.getHeroStartPos(m_BattleRound, 0);
    // Lerp runs from the enemy to the hero. With the enemy at x 100 and the hero at x 0, tap skill
    // 1 lands at 60, nearer the enemy, and the others land halfway at 50. The height is then taken
    // from the hero's side.
    eng::Vector3 landing = eng::Vector3::Lerp(enemy, hero, row->TapIdx == 1 ? 0.4f : 0.5f);
    landing.y = hero.y;
    // The challenge tower overrides the computed point, height included, so this has to stay after
    // the lines above.
    if (m_BattleState == S::ChallengeTowerBattle) landing = eng::Vector3::zero();
    auto lines = std::make_shared<UnitSkillDataList>();
    lines->emplace_back(row->TapIdx, BattleModes::current().getSkillLv(3));
    // There is no casting unit, as with the traps, but the flag below puts the skill on the
    // heroes' side.
    auto cmd = std::make_shared<UnitSkillCmdData>(nullptr, lines, nullptr, false, false, 0);
    cmd->m_bHeroSkill = true;
    SkillManager::instance().makeLinkSkill(name, landing, cmd, eng::Quaternion::identity());
    SoundManager::instance().playFxSound(static_cast<SoundIndex>(row->TapIdx + 35));
}
