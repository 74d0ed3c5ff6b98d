/*
 * Polls the owner's AI state frame by frame, remembers having seen SKILL, and destroys its own
 * object once a later state replaces it.
 */
#include "battle/flow/fx/EnemySkillOnEffect.h"

#include "battle/units/AIState.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitManager.h"
#include "engine/Object.h"

void EnemySkillOnEffect::Update() {
    ComponentController* owner = m_pOwner;
    // isListed stands before check_UnitLive, so a pointer the registry has dropped is not
    // dereferenced here.
    if (!owner || !UnitManager::instance().isListed(owner) || !owner->check_UnitLive()) return;
    if (owner->get_AIState() == AIState::SKILL) {
        m_bSkillState = true;
        return;
    }
    if (m_bSkillState) eng::Object::Destroy(object());
}
