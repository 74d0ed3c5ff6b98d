/*
 * Breaks and releases deliveries of the other side that touch a living owner's breaker. Until init
 * has bound an owner, isLive is false and touches are ignored.
 */
#include "battle/skills/BreakerControl.h"

#include "battle/skills/BaseSkillControl.h"
#include "battle/units/ComponentController.h"
#include "engine/Bundles.h"
#include "engine/Object.h"

namespace {
// The template component of a tower model's breaker; the tower's movement set-up binds it.
const bool kBreakerTemplate = [] {
    eng::RegisterTemplateComponent("BreakerControl", [](eng::Object* obj, const eng::TemplateComponent&,
                                                        const std::shared_ptr<eng::AssetBundle>&) {
        obj->AddComponent<BreakerControl>();
    });
    return true;
}();
}  // namespace

// A null owner falls back to the monster side, but isLive still fails, so nothing is broken.
void BreakerControl::init(ComponentController* owner) {
    m_pCon = owner;
    m_TeamType = owner ? owner->get_TeamType() : TeamType::Monster;
    m_bHeroTeam = m_TeamType == TeamType::Hero;
    ++m_nInitCount;
}

bool BreakerControl::isLive() const { return m_pCon && m_pCon->check_UnitLive(); }

void BreakerControl::OnTriggerEnter(eng::Collider* other) {
    if (!isLive() || !other) return;
    auto* skill = other->object()->GetComponent<BaseSkillControl>();
    // Own-side and unbreakable deliveries pass. BreakSkill comes before Release so it runs while
    // the delivery is still in use.
    if (!skill || skill->bHeroSkill() == m_bHeroTeam || !skill->breakable()) return;
    m_Skill = skill;
    skill->BreakSkill();
    skill->Release();
}
