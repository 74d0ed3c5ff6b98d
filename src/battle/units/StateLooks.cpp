/*
 * Shows a unit's state by swapping its texture or materials, and puts things back when the state
 * is over. add_Cmd chooses the look and leaves the component in Init; the next Update does the
 * first-frame work and moves on to Run, where m_fEndTime counts down until set_End takes the
 * component off the unit. destroy then undoes what is left: blocks, stone materials, growth and
 * texture. The overheating growth has a timer of its own beside the look's, so the size can return
 * while a different look is showing.
 */
#include "battle/units/StateLooks.h"

#include <string>

#include "battle/units/BattleTrace.h"
#include "battle/units/ComponentController.h"
#include "data/text/TextDataShared.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "toolkit/ValueAnim.h"
#include "ui/UtilMain.h"

namespace {
using C = SkillCommandType;


float FrameTime() { return eng::Engine::instance().deltaTime(); }

// Both flags move together, and m_bBlocks remembers whether this component raised them, so that it
// lifts only what it set.
void Blocks(ComponentController* unit, bool on) {
    unit->set_SkillCondiFail(on);
    unit->set_MoveCondiFail(on);
}

struct Look {
    const char* texture = nullptr;
    const char* property = nullptr;
};

// Kinds without a texture, Petrifying among them, get null names, which SetTexture takes as
// nothing to do. Stone swaps whole materials in Update instead.
Look LookOf(C kind) {
    using T = TextDataShared;
    switch (kind) {
        case C::Unbeatable_Gold:
        case C::Zhonya:
        case C::BossShield: return {T::UnitTexZhonyaName, T::UnitTexChangeName};
        case C::Overheating: return {T::UnitTexRageName, T::UnitTexChangeName};
        case C::MonSelect: return {T::UnitTexMonSelName, T::UnitTexChangeName};
        case C::Asura_Shild: return {T::AsuraTexName, T::UnitMainText};
        default: return {};
    }
}

void SetTexture(ComponentController* unit, const char* texture, const char* property) {
    if (!unit || !texture) return;
    // A texture that is not there changes nothing.
    if (eng::TexturePtr tex = eng::Resources::LoadTexture(texture)) UtilMain::ChangeMaterialTexture(unit->get_Obj(), property, tex);
}

eng::SkinnedMeshRenderer* ModelMesh(ComponentController* unit) {
    eng::Object* model = unit ? unit->get_Obj() : nullptr;
    return model ? model->GetComponentInChildren<eng::SkinnedMeshRenderer>(true) : nullptr;
}

// In the trace, -1 stands for no unit.
int64_t TraceKey(const ComponentController* unit) { return unit ? unit->traceKey() : -1; }

}  // namespace

TextureChangeComponent::TextureChangeComponent(ComponentController* owner, SkillCommandType kind, float time,
                                               float option)
    : ComponentBase(owner) {
    // init() sets the state that add_Cmd branches on, so it has to come first.
    init();
    add_Cmd(kind, time, option);
}

void TextureChangeComponent::init() {
    m_ComponentType = ComponentType::TextureChangeComponent;
    m_State = CompState::Init;
}

void TextureChangeComponent::add_Cmd(SkillCommandType kind, float time, float option) {
    // The new time replaces the old one even when it is shorter: with 5 s left, a repeat for 2 s
    // leaves 2 s.
    m_fEndTime = kind == C::BossShield ? kBossShieldTime : time;
    if (kind == C::Overheating) m_nOverheatingTime = time;
    if (kind == m_cmdType) {
        // Under a pause only the state to resume with is changed. Writing m_State here would start
        // the countdown while the unit is still held.
        if (m_State == CompState::Pause)
            m_pauseState = CompState::Run;
        else if (m_State != CompState::End)
            m_State = CompState::Run;
        return;
    }
    // Has to run before m_cmdType is overwritten, since it reads the outgoing kind to know what to
    // undo.
    remove_Cmd();
    ComponentController* unit = m_Controller;
    if (unit && (kind == C::Zhonya || kind == C::Petrifying) && !m_bBlocks) {
        Blocks(unit, true);
        m_bBlocks = true;
    }
    if (unit && kind == C::Petrifying) unit->set_AIState(AIState::Petrifying);
    // option is a percentage: 30 grows the unit to 1.3 times its original scale. The target is
    // taken from get_OriScale and not from the present scale, so repeated growths do not multiply.
    if (unit && kind == C::Overheating && option > 0.f) {
        if (eng::Transform* tr = unit->get_transform())
            tk::ScaleTo::Play(tr->object(), tr->localScale(), unit->get_OriScale() * (1.f + option * 0.01f), kGrowSeconds,
                              tk::ValueCurve::Spring);
    }
    const Look look = LookOf(kind);
    SetTexture(unit, look.texture, look.property);
    m_cmdType = kind;
    if (m_State == CompState::Pause)
        m_pauseState = CompState::Init;
    else
        m_State = CompState::Init;
    if (BattleTrace::on()) BattleTrace::Event("look", {TraceKey(unit), int64_t(kind)});
}

void TextureChangeComponent::Update() {
    // Counted ahead of the state checks and whatever the kind, so the growth still ends on time
    // after another look has replaced overheating.
    if (m_nOverheatingTime > 0.f) {
        m_nOverheatingTime -= FrameTime();
        if (m_nOverheatingTime <= 0.f) RestoreScale();
    }
    ComponentController* unit = m_Controller;
    if (m_State == CompState::Init) {
        if (m_cmdType == C::Petrifying) {
            eng::Object* model = unit ? unit->get_Obj() : nullptr;
            eng::SkinnedMeshRenderer* mesh = ModelMesh(unit);
            // The originals are saved only while the list is empty; otherwise a second pass would
            // save the rock as the model's own materials.
            if (model && model->activeInHierarchy() && mesh && m_baseMatterials.empty()) {
                m_baseMatterials = mesh->materials();
                if (!m_baseMatterials.empty()) {
                    eng::MaterialPtr rock = eng::Resources::LoadMaterial(TextDataShared::UnitMatRockName);
                    // One rock entry for each original material keeps the slot count the same. If
                    // the rock does not load, the model keeps its look.
                    if (rock) mesh->setMaterials(std::vector<eng::MaterialPtr>(m_baseMatterials.size(), rock));
                }
            }
            if (unit) unit->set_AIState(AIState::Petrifying);
        } else if (m_cmdType == C::Zhonya && unit) {
            unit->set_AIState(AIState::Zhonya);
        }
        // The Init frame takes nothing off the time; the countdown starts with the next Update.
        m_State = CompState::Run;
        return;
    }
    if (m_State != CompState::Run) return;
    m_fEndTime -= FrameTime();
    // The death of the unit ends the look early, whatever time is left.
    if (m_fEndTime <= 0.f || !unit || !unit->check_UnitLive()) set_End();
}

void TextureChangeComponent::set_End() {
    if (m_State == CompState::End) return;
    // The slot may already hold another component of this type, and that one must not be removed
    // in place of this one.
    if (m_Controller && m_Controller->get_Component(m_ComponentType) == this)
        m_Controller->remove_ComponentInGame(m_ComponentType);
    m_State = CompState::End;
}

void TextureChangeComponent::remove_Cmd() {
    if (m_cmdType != C::Zhonya && m_cmdType != C::Petrifying) return;
    if (m_bBlocks && m_Controller) {
        Blocks(m_Controller, false);
        m_bBlocks = false;
    }
    if (m_cmdType == C::Petrifying && !m_baseMatterials.empty()) {
        if (eng::SkinnedMeshRenderer* mesh = ModelMesh(m_Controller)) mesh->setMaterials(m_baseMatterials);
    }
    // Emptied so that the next petrification saves the materials afresh.
    m_baseMatterials.clear();
}

void TextureChangeComponent::RestoreScale() {
    // Zeroing the timer first also keeps Update and checkRemoveOverheating from restoring the
    // scale a second time.
    m_nOverheatingTime = 0.f;
    eng::Transform* tr = m_Controller ? m_Controller->get_transform() : nullptr;
    if (!tr) return;
    // At once, and a growth still under way stops there.
    const eng::Vector3 base = m_Controller->get_OriScale();
    tk::ScaleTo::Play(tr->object(), base, base, 0.f);
}

void TextureChangeComponent::checkRemoveOverheating(bool byDispel) {
    // The growth is undone whichever look is showing, while the dispel below touches the look only
    // if it is still overheating.
    if (m_nOverheatingTime > 0.f) RestoreScale();
    if (byDispel && m_cmdType == C::Overheating && m_State == CompState::Run && m_fEndTime > 0.f) m_fEndTime = 0.f;
}

void TextureChangeComponent::removeBossShield() {
    if (m_cmdType == C::BossShield && m_State == CompState::Run && m_fEndTime > 0.f) m_fEndTime = 0.f;
}

void TextureChangeComponent::releaseMonSelect() {
    // The kind is checked because the slot may hold another look by now: leaving the selection
    // mode must not end a stone or gold one.
    if (m_cmdType == C::MonSelect) set_End();
}

void TextureChangeComponent::destroy() {
    checkRemoveOverheating(false);
    const bool stone = m_cmdType == C::Petrifying;
    remove_Cmd();
    ComponentController* unit = m_Controller;
    if (!unit) return;
    if (stone) {
        // Only a unit still in the Petrifying state goes idle; a state set in the meantime, such
        // as TombStone, is kept.
        if (unit->get_AIState() == AIState::Petrifying) unit->set_AIState(AIState::IDLE);
    } else if (m_cmdType != C::Asura_Shild) {
        // Units of the Hero team get the base texture back, those of other teams the monster one.
        SetTexture(unit, unit->get_TeamType() == TeamType::Hero ? TextDataShared::UnitTexBaseName : TextDataShared::UnitTexMonsterName,
                   TextDataShared::UnitTexChangeName);
    }
    if (BattleTrace::on()) BattleTrace::Event("look-", {TraceKey(unit), int64_t(m_cmdType)});
}
