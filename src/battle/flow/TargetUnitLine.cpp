/*
 * Draws the line and markers that show where a commanded unit is heading. The shorter
 * set_LineRender forms choose a colour, store a touched point if they are given one, and end in
 * the four-argument form, which records mode, owner and target and prepares the renderer. Update
 * then moves the markers and the two line points each frame, and hides everything once the unit,
 * or a target that the mode requires, is gone. The unit pointers are plain, so both go through
 * Live before they are read.
 */
#include "battle/flow/TargetUnitLine.h"

#include "battle/units/AIState.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitManager.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "ui/UtilMain.h"

namespace {

// The unit while the registry lists it and it lives; none otherwise.
ComponentController* Live(ComponentController* unit) {
    // The order of the tests matters: the registry is asked before check_UnitLive reads the unit,
    // because the pointer may outlast it.
    return unit && UnitManager::instance().isListed(unit) && unit->check_UnitLive() ? unit : nullptr;
}

bool Drawn(TargetLineMode mode) {
    return mode == TargetLineMode::Target || mode == TargetLineMode::Move || mode == TargetLineMode::MoveLine;
}

eng::Transform* Node(eng::Object* o) { return o ? &o->transform() : nullptr; }

}  // namespace

void TargetUnitLine::Awake() { Bind(); }

void TargetUnitLine::Start() { Bind(); }

void TargetUnitLine::Bind() {
    // set_LineRender and set_Show bind as well, so they can be called before Awake. The flag is
    // set ahead of the search, so a part that is missing from the layout is not looked for again.
    if (m_bBound) return;
    m_bBound = true;
    eng::Transform* root = &transform();
    auto part = [root](const char* name) -> eng::Object* {
        eng::Transform* t = UtilMain::FindChildObjecByName(root, name);
        return t ? t->object() : nullptr;
    };
    eng::Object* line = part(kLine);
    // The fallback to this object's own renderer applies when there is no "Line" child, not when
    // that child lacks a renderer.
    lineRender = line ? line->GetComponent<eng::LineRenderer>() : object()->GetComponent<eng::LineRenderer>();
    m_pStartObj = part(kStart);
    m_pEndObj = part(kEnd);
    m_pEndEnemyObj = part(kEndEnemy);
    m_pStartTrans = Node(m_pStartObj.get());
    m_pEndTrans = Node(m_pEndObj.get());
    m_pEndEnemyTrans = Node(m_pEndEnemyObj.get());
}

void TargetUnitLine::set_LineRender(TargetLineMode mode, ComponentController* owner, ComponentController* target,
                                    const eng::Color& color) {
    Bind();
    // Mode and target must be stored before set_Show runs, as it reads both to choose the end
    // marker.
    m_mode = mode;
    myCon = owner;
    targetCon = target;
    bShow = mode != TargetLineMode::None;
    set_Show(bShow, color);
    eng::LineRenderer* line = lineRender.get();
    if (!line) return;
    // Select ends here with its start marker shown but no line; None ends here with everything
    // off.
    if (!Drawn(mode)) {
        line->setEnabled(false);
        return;
    }
    line->setEnabled(true);
    line->positionCount = 2;
    line->startWidth = line->endWidth = kLineWidth;
    line->startColor = line->endColor = color;
}

void TargetUnitLine::set_LineRender(TargetLineMode mode, ComponentController* owner) {
    set_LineRender(mode, owner, nullptr, eng::Color::white());
}

void TargetUnitLine::set_LineRender(TargetLineMode mode, ComponentController* owner, const eng::Vector3& point) {
    m_targetPos = point;
    set_LineRender(mode, owner, nullptr, eng::Color::yellow());
}

void TargetUnitLine::set_LineRender(TargetLineMode mode, ComponentController* owner, const eng::Vector3& point,
                                    ComponentController* target) {
    m_targetPos = point;
    set_LineRender(mode, owner, target, Live(target) ? eng::Color::red() : eng::Color::yellow());
}

void TargetUnitLine::set_Show(bool show, const eng::Color&) {
    Bind();
    // A fallen target counts as none, as for the line's colour: the ground marker, not the enemy's.
    const bool withTarget = Live(targetCon) != nullptr;
    if (eng::Object* o = m_pStartObj.get()) o->SetActive(show);
    if (eng::Object* o = m_pEndObj.get())
        o->SetActive(m_mode == TargetLineMode::Move || (m_mode == TargetLineMode::MoveLine && !withTarget));
    if (eng::Object* o = m_pEndEnemyObj.get())
        o->SetActive(m_mode == TargetLineMode::Target || (m_mode == TargetLineMode::MoveLine && withTarget));
}

// Passing None switches off the markers and the line and clears bShow, so later Updates return at
// once. The target pointer is dropped too.
void TargetUnitLine::Hide() { set_LineRender(TargetLineMode::None, myCon); }

void TargetUnitLine::Update() {
    if (!bShow) return;
    ComponentController* owner = Live(myCon);
    if (!owner) return Hide();
    const eng::Vector3 from = owner->get_Pos();
    if (m_pStartTrans) m_pStartTrans->setPosition(from);
    switch (m_mode) {
        case TargetLineMode::Target: {
            ComponentController* target = Live(targetCon);
            if (!target) return Hide();
            m_targetPos = target->get_Pos();
            break;
        }
        // Without a live target m_targetPos stays as it was: the touched point, or the place where
        // the target was last seen.
        case TargetLineMode::MoveLine:
            // Toward the target's collider node, read afresh: the target may have gone since.
            if (ComponentController* target = Live(targetCon)) {
                const eng::CharacterController* capsule = target->get_UnitCapsule();
                m_targetPos = capsule ? capsule->transform().position() : target->get_Pos();
            }
            break;
        case TargetLineMode::Move:
            // The line lasts as long as the owner obeys the order, so the owner must already be in
            // ControlHero when the next Update comes.
            if (owner->get_AIState() != AIState::ControlHero) return Hide();
            break;
        // Select needs no more than the start marker moved above.
        default: return;
    }
    if (eng::LineRenderer* line = lineRender.get()) {
        line->SetPosition(0, from);
        line->SetPosition(1, m_targetPos);
    }
    // Both end markers follow the point; set_Show has already decided which of them is active.
    if (m_pEndTrans) m_pEndTrans->setPosition(m_targetPos);
    if (m_pEndEnemyTrans) m_pEndEnemyTrans->setPosition(m_targetPos);
}
