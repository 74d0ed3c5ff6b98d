#pragma once
// The collider on a tower unit's model that stops enemy deliveries touching it. It keeps the owner
// it is given and answers for the owner's liveness; the contact rules come with the skill deliveries.
#include "battle/units/ComponentType.h"
#include "engine/Component.h"

class ComponentController;

class BreakerControl : public eng::Component {
public:
    // Stores the owning unit and its side.
    void init(ComponentController* owner);

    bool bHeroTeam() const { return m_bHeroTeam; }
    TeamType teamType() const { return m_TeamType; }
    ComponentController* owner() const { return m_pCon; }
    // The owner exists and is alive.
    bool isLive() const;
    int initCount() const { return m_nInitCount; }

private:
    ComponentController* m_pCon = nullptr;
    bool m_bHeroTeam = false;
    TeamType m_TeamType = TeamType::Monster;
    int m_nInitCount = 0;
};
