/*
 * Runs a delayed camera shake, a charge glow set by percentage, and a soul orb. The orb is idle
 * until set_Soul or set_TownSoul fixes its curve and starts the flight; Update then moves it by
 * elapsed seconds and ends with Release, going through sendEvent when a unit is to be charged.
 */
#include "battle/flow/fx/EffectParts.h"

#include <algorithm>

#include "app/Main.h"
#include "app/MainState.h"
#include "battle/flow/GameUIControl.h"
#include "battle/flow/fx/CameraManager.h"
#include "battle/units/BattleTrace.h"
#include "battle/units/ComponentController.h"
#include "data/DefineClass.h"
#include "ui/UIManager.h"
#include "ui/UtilMain.h"
#include "battle/units/ComponentType.h"
#include "engine/Engine.h"
#include "engine/Object.h"

void EffectShake::Update() {
    if (isSend) return;
    delay -= eng::Engine::instance().deltaTime();
    if (delay > 0.f) return;
    // Marked as sent before the manager is looked up, so without a CameraManager the shake is
    // dropped, not retried.
    isSend = true;
    if (CameraManager* camera = CameraManager::instance()) camera->shakeCamera(shake, shakeAmount);
}

void ChargeDmgEffect::set_Per(float value) {
    nowValue = value / 100.f;
    object()->SetActive(nowValue > 0.f);
    if (!m_ParticleSystem) m_ParticleSystem = object()->GetComponent<eng::ParticleSystem>();
    if (!m_ParticleSystem) return;
    const float t = std::clamp(nowValue, 0.f, 1.f);
    // Above zero the count starts from 1, so a faint charge still shows a particle. With the
    // default limits, 50 percent gives 1 + 4 × 0.5 = 3 particles and a gravity of -0.25.
    const float from = nowValue > 0.f ? 1.f : minParticles;
    m_ParticleSystem->maxParticles = static_cast<int>(from + (maxParticles - from) * t);
    m_ParticleSystem->gravityModifier = minGravity + (maxGravity - minGravity) * t;
}

// ---- soul orb ----

namespace {
// The end sits this far below the icon; the curve's control point and the start stand this far
// in front of the end.
constexpr float kIconDrop = 20.f;
constexpr float kMidDepth = 50.f;
constexpr float kStartDepth = 100.f;

GameUIControl* Hud() { return UIManager::exists() ? UIManager::instance().GameUiCont() : nullptr; }
}  // namespace

void SkillCoollTimeSoulControl::Awake() {
    if (!m_TrailRender) m_TrailRender = object()->GetComponentInChildren<eng::ParticleSystem>(true);
    if (m_TrailRender) m_TrailRender->Stop();
}

void SkillCoollTimeSoulControl::set_Soul(const eng::Vector3& start, ComponentController* unit) {
    m_pCon = unit;
    eng::Vector3 from = start;
    if (CameraManager* camera = CameraManager::instance()) {
        // The world point goes through the main camera's screen into the GUI camera's space, where
        // the flight takes place. Its depth is dropped because z is set below from the icon's: an
        // icon at z 0 puts the start at -100 and the control point at -50. The control point's y
        // is left at its preset height.
        const eng::Vector3 screen = camera->mainCameraWorldToScreenPoint(start);
        from = camera->GUICameraScreenToWorldPoint(eng::Vector2(screen.x, screen.y));
    }
    const GameUIControl* hud = Hud();
    const eng::Vector3 icon = hud ? hud->get_UnitIconPos(unit) : eng::Vector3::zero();
    m_startPos = from;
    m_endPos = eng::Vector3(icon.x, icon.y - kIconDrop, icon.z);
    m_midPos.z = icon.z - kMidDepth;
    m_midPos.x = from.x + (icon.x - from.x) * 0.5f;
    m_startPos.z = m_endPos.z - kStartDepth;
    startFlight();
}

// Both points are used without conversion, and the null unit makes Update end the flight without a
// charge.
void SkillCoollTimeSoulControl::set_TownSoul(const eng::Vector3& start, const eng::Vector3& end) {
    m_pCon = nullptr;
    m_startPos = start;
    m_endPos = end;
    m_midPos.z = end.z - kMidDepth;
    m_midPos.x = start.x + (end.x - start.x) * 0.5f;
    m_startPos.z = m_endPos.z - kStartDepth;
    startFlight();
}

void SkillCoollTimeSoulControl::startFlight() {
    m_Trans = &transform();
    m_Trans->setPosition(m_startPos);
    if (m_TrailRender) m_TrailRender->Play();
}

void SkillCoollTimeSoulControl::Update() {
    if (!m_Trans) return;
    const float t = m_nRunTime + eng::Engine::instance().deltaTime();
    m_nRunTime = t;
    // Not clamped: the last frame overshoots the end a little.
    m_Trans->setPosition(UtilMain::getBezier(m_startPos, m_midPos, m_endPos, t));
    if (m_pCon) {
        if (t >= 1.f)
            sendEvent();
        else if (Main::instance().mainState <= MainState::Menu)
            Release();  // the battle was left: nothing is charged
    } else if (t >= 1.f) {
        Release();
    }
}

void SkillCoollTimeSoulControl::sendEvent() {
    // The killer may have fallen meanwhile: its main skill is charged all the same.
    if (m_pCon) {
        BattleTrace::Orb(m_pCon->traceKey(), static_cast<int64_t>(DefineClass::UnitKillCoolTime));
        m_pCon->add_SkillCoolTime(DefineClass::UnitKillCoolTime);
        if (GameUIControl* hud = Hud()) hud->skillCoolTimeEvent(m_pCon);
    }
    Release();
}

void SkillCoollTimeSoulControl::Release() {
    // Clearing m_Trans makes any later Update on this orb return at once.
    m_Trans = nullptr;
    m_pCon = nullptr;
    eng::Object::Destroy(object());
}
