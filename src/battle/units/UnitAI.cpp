// The unit's side of its AI: the state changes, targets, orders and facing other parts give
// through the unit, forwarded to its AI component.
#include "battle/units/UnitPresenter.h"
#include "battle/units/AIComponent.h"
#include "battle/units/ComponentController.h"
#include "battle/units/CrowdControl.h"
#include "battle/units/UnitEventHandler.h"
#include "battle/units/StateLooks.h"

void ComponentController::set_AIState(AIState state) {
    // Without an AI component the request is dropped without a sign to the caller.
    if (AIComponent* ai = aiComponent()) ai->set_AIState(state);
}

void ComponentController::set_AIState(AIState state, const eng::Vector3& pos) {
    if (AIComponent* ai = aiComponent()) ai->set_AIState(state, pos);
}

void ComponentController::set_Target(ComponentController* unit, bool ignoreTaunt) {
    AIComponent* ai = aiComponent();
    // A null unit is ignored and does not clear the target; resetTargetUnit does that.
    if (!ai || !unit) return;
    // A taunted unit keeps the target it was taunted onto unless the caller overrides the taunt.
    if (!ai->get_bAngry() || ignoreTaunt) ai->set_TargetUnit(unit);
}

void ComponentController::set_RaidBossTarget(ComponentController* unit) {
    AIComponent* ai = aiComponent();
    // Written straight to the field, past set_TargetUnit and past the taunt check that set_Target
    // makes.
    if (ai && unit) ai->m_targetUnitCon = unit;
}

void ComponentController::find_Target() {
    if (AIComponent* ai = aiComponent()) ai->find_Target();
}

void ComponentController::set_LookAtTarget(const eng::Vector3& point) {
    if (AIComponent* ai = aiComponent()) ai->LookAtTarget(point);
}

// Judged by the AI state alone: a unit not yet in play (None, SPAWN) counts as not live, a
// petrified one as live.
bool ComponentController::check_AILive() const {
    const AIState s = get_AIState();
    return s != AIState::None && s != AIState::SPAWN && s != AIState::TombStone && s != AIState::DESTROY;
}

bool ComponentController::isAngry() const {
    const AIComponent* ai = aiComponent();
    return ai && ai->get_bAngry();
}

void ComponentController::set_AngryTarget(ComponentController* target) {
    if (AIComponent* ai = aiComponent()) ai->set_bAngry(target);
}

void ComponentController::set_ControlAtk(ComponentController* target) {
    // A null target is passed on both to the line and to the AI; only the exclamation mark needs a
    // real one. The line and mark do not depend on an AI component.
    show_TargetLine(target, eng::Color::red());
    if (target) m_presenter->exclamationMark(*this);
    if (AIComponent* ai = aiComponent()) ai->set_ControlTargetUnit(target);
}

ComponentController* ComponentController::get_ControlTargetUnit() const {
    const AIComponent* ai = aiComponent();
    return ai ? ai->get_ControlTargetUnit() : nullptr;
}

void ComponentController::resetTargetUnit() {
    AIComponent* ai = aiComponent();
    // A taunted unit cannot be made to drop its target this way.
    if (ai && !ai->get_bAngry()) ai->set_TargetUnit(nullptr);
}

void ComponentController::set_ControllPos(bool on) {
    AIComponent* ai = aiComponent();
    if (!ai) return;
    ai->set_ControllPos(on);
    // Only a unit still in CONTROLPOS goes idle; one that has moved on, say to ATTACK, is not
    // interrupted.
    if (!on && ai->get_AIState() == AIState::CONTROLPOS) ai->set_AIState(AIState::IDLE);
}

void ComponentController::set_ControllPosVec(const eng::Vector3& pos) {
    if (AIComponent* ai = aiComponent()) ai->set_ControllPosVec(pos);
}

void ComponentController::set_AttachCon(ComponentController* attached) {
    AIComponent* ai = aiComponent();
    if (!ai) return;
    ai->set_AttachUnit(attached);
    // Detaching clears the attached unit but leaves the AI state as it is, so the caller has to
    // choose the next one.
    if (attached) ai->set_AIState(AIState::Attach);
}

void ComponentController::setMonsetSelect(bool on) {
    if (isRaidBoss() || !check_UnitLive()) return;
    // All looks share this one component slot, so a look already there keeps the highlight out.
    // Switching off goes through releaseMonSelect, which leaves other kinds alone.
    if (auto* tex = get_Component<TextureChangeComponent>(ComponentType::TextureChangeComponent)) {
        if (!on) tex->releaseMonSelect();
        return;
    }
    // The 99 s are a real limit: the look counts down like the others and ends by itself if nobody
    // releases it.
    if (on) add_ComponentInGame(std::make_unique<TextureChangeComponent>(this, SkillCommandType::MonSelect, 99.f, 0.f));
}

void ComponentController::InitTarget() {
    if (UnitEventHandler* view = get_UnitEventHandler()) view->initChallengeTowerTarget();
}
