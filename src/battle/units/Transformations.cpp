/*
 * Runs two timed states of a unit: another body shown in its place, and the limited life of an
 * illusion copy. Both components wait in Init, count down in Run and finish once in End. The body
 * is built in Update, not when the change is ordered, and its capsule stands in for the unit's
 * own. m_UnitCon holds the unit's capsule during that loan; endForm, set_Destroy and destroy each
 * give it back and clear the pointer, so whichever comes first does the work and the others find
 * nothing to return.
 */
#include "battle/units/Transformations.h"

#include "battle/flow/BattleManager.h"

#include "battle/units/AIComponent.h"
#include "battle/units/AnimationComponent.h"
#include "battle/units/BattleTrace.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitPresenter.h"
#include "data/rows/SkillCommandType.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "data/text/TextDataShared.h"
#include "ui/UtilMain.h"

namespace {
using C = SkillCommandType;

float FrameTime() { return eng::Engine::instance().deltaTime(); }

bool Alive(const ComponentController* unit) { return unit && unit->check_UnitLive(); }

void Blocks(ComponentController* unit, bool on) {
    unit->set_SkillCondiFail(on);
    unit->set_MoveCondiFail(on);
}

int64_t TraceKey(const ComponentController* unit) { return unit ? unit->traceKey() : -1; }

}  // namespace

void set_UnitChange(ComponentController* unit, eng::Object* body) {
    if (!unit) return;
    if (AnimationComponent* ani = unit->aniComponent()) ani->set_UnitChange(body);
    if (body) unit->remove_ComponentInGame(ComponentType::MezComponent);
    // Set last, so that this state stands over anything the mez removal does to the AI.
    unit->set_AIState(body ? AIState::ChageMez : AIState::IDLE);
}


ChangeComponent::ChangeComponent(ComponentController* owner, ChangeType type, float time) : ComponentBase(owner) {
    init();
    // m_changeType is still None here, so the first call takes the longer-time branch and leaves
    // the state at Init for Update to build the body.
    reset_EndTime(type, time);
}

void ChangeComponent::init() {
    m_ComponentType = ComponentType::ChangeComponent;
    m_State = CompState::Init;
    // The unit is blocked from the moment the change is ordered, a frame before the body appears.
    // m_bBlocks keeps a repeated init() from raising the blocks twice.
    if (m_Controller && !m_bBlocks) {
        Blocks(m_Controller, true);
        m_bBlocks = true;
    }
}

void ChangeComponent::reset_EndTime(ChangeType type, float time) {
    // With a frog at 5 s left, another frog for 2 s leaves 5 s, but a Jangsi for 2 s drops the
    // frog and runs 2 s. Back in Init, the next Update builds the new body; under a pause that
    // waits in m_pauseState.
    if (m_changeType != ChangeType::None && m_changeType != type) {
        endForm();
        m_fEndTime = time;
        if (m_State == CompState::Pause)
            m_pauseState = CompState::Init;
        else
            m_State = CompState::Init;
    } else if (time > m_fEndTime) {
        m_fEndTime = time;
    }
    m_changeType = type;
}

// Ends the body but not the component: the blocks stay up, because another form follows at once.
void ChangeComponent::endForm() {
    if (m_pEffectObj) eng::Object::Destroy(m_pEffectObj);
    m_pEffectObj = nullptr;
    m_EffectCon = nullptr;
    if (m_UnitCon && m_Controller) m_Controller->set_UnitCapsule(m_UnitCon);
    m_UnitCon = nullptr;
    if (m_Controller) set_UnitChange(m_Controller, nullptr);
}

void ChangeComponent::Update() {
    if (m_State == CompState::Init) {
        // A unit that died between the order and this frame gets no body.
        if (!Alive(m_Controller)) {
            set_Destroy();
            return;
        }
        ComponentController& u = *m_Controller;
        // Every type but Frog takes the Jangsi effect here, so a new ChangeType needs its own
        // case.
        m_pEffectObj =
            u.presenter().keptCommandEffect(m_changeType == ChangeType::Frog ? C::Hax : C::Jangsi, u, UnitEffPos::None);
        // Without an effect object this shows the unit itself with an idle AI, while the blocks
        // and the countdown still run.
        set_UnitChange(&u, m_pEffectObj);
        if (m_pEffectObj) {
            if (eng::Transform* tr = u.get_transform()) m_pEffectObj->transform().SetParent(tr, true);
            eng::CharacterController* body = m_pEffectObj->GetComponentInChildren<eng::CharacterController>(true);
            eng::CharacterController* own = u.get_UnitCapsule();
            // The capsules are exchanged only when both exist; otherwise m_UnitCon stays null and
            // the unit keeps its own throughout.
            if (body && own) {
                m_UnitCon = own;
                m_EffectCon = body;
                u.set_UnitCapsule(body);
            }
        }
        if (BattleTrace::on()) BattleTrace::Event("form", {TraceKey(m_Controller), int64_t(m_changeType)});
        m_State = CompState::Run;
        return;
    }
    if (m_State != CompState::Run) return;
    m_fEndTime -= FrameTime();
    // The time has to fall below zero: 0.5 s at 0.25 s a frame goes 0.25, 0, -0.25 and ends on the
    // third frame.
    if (m_fEndTime < 0.f) set_Destroy();
}

void ChangeComponent::set_Destroy() {
    // The countdown, a round start and cleanUnit can each lead here; only the first call acts.
    if (m_State == CompState::End) return;
    if (m_UnitCon && m_Controller) m_Controller->set_UnitCapsule(m_UnitCon);
    m_UnitCon = nullptr;
    m_fEndTime = 0.f;
    if (m_Controller && m_Controller->get_Component(m_ComponentType) == this)
        m_Controller->remove_ComponentInGame(m_ComponentType);
    m_State = CompState::End;
    if (m_Controller) set_UnitChange(m_Controller, nullptr);
    if (BattleTrace::on()) BattleTrace::Event("form-", {TraceKey(m_Controller)});
}

void ChangeComponent::destroy() {
    if (m_pEffectObj) eng::Object::Destroy(m_pEffectObj);
    m_pEffectObj = nullptr;
    if (!m_Controller) return;
    // Removed with the body still shown (a death, a round's end): the clips unlock and the unit's
    // own mesh shows again; the AI is the remover's to set. A unit being taken apart may have lost
    // its model already.
    if (!m_Controller->bDestroy)
        if (AnimationComponent* ani = m_Controller->aniComponent()) ani->set_UnitChange(nullptr);
    // Only blocks this component raised are lifted.
    if (m_bBlocks) {
        Blocks(m_Controller, false);
        m_bBlocks = false;
    }
    // Still set when the component is removed without passing through set_Destroy.
    if (m_UnitCon) m_Controller->set_UnitCapsule(m_UnitCon);
    m_UnitCon = nullptr;
}

// ---- the illusion copy ----

CopyComponent::CopyComponent(ComponentController* owner, ComponentController* original, float runTime)
    : ComponentBase(owner), m_nRunTime(runTime), m_pOwner(original) {
    m_ComponentType = ComponentType::CopyComponent;
}

void CopyComponent::init() {
    m_ComponentType = ComponentType::CopyComponent;
    m_State = CompState::Init;
    // Without the illusion texture the copy keeps its normal look.
    if (eng::TexturePtr tex = eng::Resources::LoadTexture(kIllusionTexture); tex && m_Controller)
        UtilMain::ChangeMaterialTexture(m_Controller->get_Obj(), TextDataShared::UnitTexChangeName, tex);
}

void CopyComponent::Update() {
    if (m_State == CompState::Init) {
        // Time before the fight costs the copy nothing, and the frame that switches to Run is not
        // counted either.
        if (BattleManager::instance().isBattleState()) m_State = CompState::Run;
        return;
    }
    if (m_State != CompState::Run) return;
    m_nRunTime -= FrameTime();
    // A copy without an original lives by its time alone.
    if (m_nRunTime <= 0.f || (m_pOwner && m_pOwner->get_AIState() == AIState::TombStone)) set_Die();
}

void CopyComponent::set_Die() {
    if (m_State == CompState::End) return;
    // Marked as ended before the unit dies, so that a call coming back here during the death
    // returns at once.
    m_State = CompState::End;
    if (m_Controller) m_Controller->set_UnitDie();
    if (BattleTrace::on()) BattleTrace::Event("copy-", {TraceKey(m_Controller)});
}
