#pragma once
// Casting (ready) effect scripts carried by effect resources. The effect manager starts the special
// ones with their caster; the sniper's aims a line at the caster's target until its time is up; the
// tower's sizes its marker to the area of its skill.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"

class ComponentController;
namespace eng {
class LineRenderer;
class Transform;
}  // namespace eng

class SpecialReadyEffect : public eng::Component {
public:
    virtual void Init(ComponentController* con);

    float m_nEffRunTime = 0.f;  // layout value, seconds
    float m_nRunTime = 0.f;
    bool m_bInit = false;
    bool m_bDestroy = false;
    ComponentController* m_pCon = nullptr;
};

class SniperReadyEffect : public SpecialReadyEffect {
public:
    void Init(ComponentController* con) override;
    void Update() override;

    eng::LineRenderer* lineRender = nullptr;
    eng::Transform* m_targetEffect = nullptr;
    eng::Transform* targetTrans = nullptr;

private:
    // The target's model may go before the effect does; the transform is read only while it lives.
    eng::Ref<eng::Object> m_targetObj;
};

class TowerReadyEffect : public eng::Component {
public:
    void Start() override;

    int32_t m_nSkillID = 0;
    eng::Transform* m_effTrans = nullptr;
    float m_ColliderRadiusOneSize = 0.25f;
};
