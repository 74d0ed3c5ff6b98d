#pragma once
// The collider on a tower unit's model that stops enemy deliveries: one touching its trigger
// breaks and goes while the tower lives. It also answers for its owner's side and liveness to the
// deliveries that test breakers themselves.
#include <vector>

#include "battle/units/ComponentType.h"
#include "engine/Component.h"
#include "engine/Physics.h"
#include "engine/Ref.h"

class ComponentController;
class BaseSkillControl;

class BreakerControl : public eng::Component, public eng::ContactListener {
public:
    // Stores the owning unit and its side.
    void init(ComponentController* owner);
    void OnTriggerEnter(eng::Collider* other) override;

    bool bHeroTeam() const { return m_bHeroTeam; }
    TeamType teamType() const { return m_TeamType; }
    ComponentController* owner() const { return m_pCon; }
    // The owner exists and is alive.
    bool isLive() const;
    int initCount() const { return m_nInitCount; }

    std::vector<eng::RaycastHit> m_Hit;
    // The last delivery broken here; it reads as gone once that delivery is back in its pool.
    eng::Ref<BaseSkillControl> m_Skill;

private:
    ComponentController* m_pCon = nullptr;
    bool m_bHeroTeam = false;
    TeamType m_TeamType = TeamType::Monster;
    int m_nInitCount = 0;
};
