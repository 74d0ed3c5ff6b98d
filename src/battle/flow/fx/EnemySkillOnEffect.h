#pragma once
// The marker over a monster that has a main skill: it goes the frame after the monster has been
// seen casting and has left its skill. A dead monster keeps it until its model goes.
#include "engine/Component.h"

class ComponentController;

class EnemySkillOnEffect : public eng::Component {
public:
    void setOwner(ComponentController* owner) { m_pOwner = owner; }
    ComponentController* owner() const { return m_pOwner; }
    bool skillState() const { return m_bSkillState; }
    void Update() override;

private:
    // A plain reference the unit registry owns: read only while it still lists it.
    ComponentController* m_pOwner = nullptr;
    bool m_bSkillState = false;
};
