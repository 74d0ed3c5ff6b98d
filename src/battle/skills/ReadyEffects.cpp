/*
 * Scripts that drive the visuals of a cast. Init hands over the caster and arms the effect; the
 * sniper's version also looks up the target once, then Update redraws the line and moves the
 * marker until the lifetime ends. The tower's script needs no caster and scales its marker a
 * single time in Start.
 */
#include "battle/skills/ReadyEffects.h"

#include "battle/units/ComponentController.h"
#include "data/tables/TableDataManager.h"
#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/Transform.h"

void SpecialReadyEffect::Init(ComponentController* con) {
    m_pCon = con;
    m_bInit = true;
}

void SniperReadyEffect::Init(ComponentController* con) {
    SpecialReadyEffect::Init(con);
    ComponentController* target = con ? con->get_TargetUnit() : nullptr;
    targetTrans = target ? target->get_UnitCenterTrans() : nullptr;
    m_targetObj = targetTrans ? targetTrans->object() : nullptr;
    // Drawn here as well, so the line has its two points before the first Update, which skips a
    // line with fewer.
    if (con && targetTrans && lineRender) {
        lineRender->positionCount = 2;
        lineRender->SetPosition(0, transform().position());
        lineRender->SetPosition(1, targetTrans->position());
    }
}

void SniperReadyEffect::Update() {
    if (!m_bInit || m_bDestroy) return;
    m_nRunTime += eng::Engine::instance().deltaTime();
    // targetTrans is a plain pointer into the target's model, so the reference to its object
    // decides whether it may be read. With the target gone the line stays where it was last drawn,
    // while the time runs on.
    eng::Transform* target = m_targetObj ? targetTrans : nullptr;
    if (target) {
        if (lineRender && lineRender->positionCount >= 2) {
            lineRender->SetPosition(0, transform().position());
            lineRender->SetPosition(1, target->position());
        }
        if (m_targetEffect) m_targetEffect->setPosition(target->position());
    }
    if (m_nRunTime >= m_nEffRunTime) {
        m_bDestroy = true;
        eng::Object::Destroy(object());
    }
}

void TowerReadyEffect::Start() {
    // Layout values are read once the object is made, not while it is being built.
    const SkillTableData* row = TableDataManager::instance().get_SkillTableData(m_nSkillID);
    if (!row || !m_effTrans) return;
    // With the default 0.25 per unit of area, a skillArea of 8 gives a scale of 2 on the three
    // axes.
    const float size = m_ColliderRadiusOneSize * row->skillArea;
    m_effTrans->setLocalScale({size, size, size});
}
