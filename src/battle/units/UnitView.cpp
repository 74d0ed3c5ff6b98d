// The unit's own view operations: its HP gauge and the HUD's HP display, gauge hiding, the Elba
// tower carry-over, shader switching for status looks, the line marker and the run dust.
#include "app/Main.h"
#include "battle/units/UnitPresenter.h"
#include "battle/flow/TargetUnitLine.h"
#include "battle/units/ComponentController.h"
#include "battle/units/DataComponent.h"
#include "battle/units/UnitEventHandler.h"
#include "data/text/TextDataShared.h"
#include "engine/Object.h"
#include "engine/Particles.h"
#include "player/heroes/UnitData.h"
#include "ui/UtilMain.h"

namespace {

bool LowMode() {
    // With no live Main the answer is false, so full effects are shown.
    const Main* main = Main::live();
    return main && main->isLowModeOption();
}

}  // namespace

void ComponentController::Update_HpGauge(int32_t hp) {
    m_presenter->hpChanged(*this, hp);
}

void ComponentController::Update_HpGauge() { Update_HpGauge(UnitData::ToInt(get_UnitData(StatType::Hp))); }

void ComponentController::set_HideHpGage(bool hide) {
    if (m_evtHandle) m_evtHandle->hpHide(hide);
}

void ComponentController::set_ElbaHpGauge(float hpPer) {
    DataComponent* data = dataComponent();
    if (!data) return;
    // Takes the share of HP that is left and hands over the part that is lost: 0.75 with a MaxHp
    // of 1000 passes 250. The gauge is redrawn afterwards so that it reads the HP after this
    // change.
    data->set_MinHp(int32_t((1.f - hpPer) * get_UnitData(StatType::MaxHp)));
    Update_HpGauge();
}

// Adds a share of the full cool time: 0.5 with a maximum of 12 adds 6. A unit without a skill
// component has a maximum of 0, so nothing is added.
void ComponentController::set_ElbaSkillGauge(float skillPer) { add_SkillCoolTime(skillPer * get_SkillCoolTime(true)); }

float ComponentController::get_SkillCoolTime(bool bMax) const {
    const ComponentBase* skill = get_Component(ComponentType::SkillComponent);
    return skill ? skill->get_SkillCoolTime(bMax) : 0.f;
}

void ComponentController::set_ChangeShader(const std::string& shaderName, const eng::Color& tint) {
    // A shader already in place is left alone, even when the call brings another tint.
    if (shaderName == m_sCurrentShader) return;
    m_sCurrentShader = shaderName;
    UtilMain::ChangeMaterialShader(m_pObj, shaderName, tint);
}

void ComponentController::set_BaseShader() {
    if (m_sCurrentShader != TextDataShared::ShaderBase && m_pObj)
        UtilMain::ChangeMaterialShader(m_pObj, TextDataShared::ShaderBase, eng::Color::clear());
    // Recorded even when there is no model, so the next set_ChangeShader compares with the base
    // shader.
    m_sCurrentShader = TextDataShared::ShaderBase;
}

namespace {

// The unit's marker: its own, else one an earlier unit left on the model (rebound by the next
// set), else a new one.
TargetUnitLine* LineOf(ComponentController* unit) {
    // The marker is looked for once and then kept on the unit. With no model nothing is kept, and
    // the next call tries again.
    if (unit->m_pTargetLineRender) return unit->m_pTargetLineRender;
    eng::Object* model = unit->get_Obj();
    if (!model) return nullptr;
    unit->m_pTargetLineRender = model->GetComponentInChildren<TargetUnitLine>(true);
    if (!unit->m_pTargetLineRender) unit->m_pTargetLineRender = unit->presenter().marker(*unit);
    return unit->m_pTargetLineRender;
}

}  // namespace

void ComponentController::show_SelectHero(TargetLineMode mode) {
    if (TargetUnitLine* line = LineOf(this)) line->set_LineRender(mode, this);
}

void ComponentController::show_TargetLine(ComponentController* target, const eng::Color& color) {
    if (TargetUnitLine* line = LineOf(this)) line->set_LineRender(TargetLineMode::Target, this, target, color);
}

void ComponentController::show_MoveLine(const eng::Vector3& point) {
    if (TargetUnitLine* line = LineOf(this)) line->set_LineRender(TargetLineMode::Move, this, point);
}

void ComponentController::show_TouchMoveLine(const eng::Vector3& point, ComponentController* target) {
    if (TargetUnitLine* line = LineOf(this)) line->set_LineRender(TargetLineMode::MoveLine, this, point, target);
}

void ComponentController::showRunParticle(bool show) {
    if (LowMode()) return;
    // Once made, the dust object stays and only its emission is switched, so a stop ends new
    // particles without removing those already out.
    if (m_RunDust) {
        if (m_runDustParticle) m_runDustParticle->emission.enabled = show;
        return;
    }
    // Nothing is built just to be hidden; the dust is made at the first show.
    if (!show) return;
    m_RunDust = m_presenter->runDust(*this);
    m_runDustParticle = m_RunDust ? m_RunDust->GetComponentInChildren<eng::ParticleSystem>(true) : nullptr;
}
