#pragma once
// A transformed body (a frog or a Jangsi) in a unit's place for a while: its skills and walk
// are blocked and its own mesh hidden until the time runs out. And the illusion copy's life.
#include <cstdint>

#include "battle/units/ComponentBase.h"

namespace eng {
class Object;
class CharacterController;
}  // namespace eng

enum class ChangeType : int32_t { None = 0, Frog = 1, Jangsi = 2 };

// The body shown in the unit's place (its clips locked, its own mesh hidden, its mez gone, the AI
// changed), or none: the unit itself again, the AI idle.
void set_UnitChange(ComponentController* unit, eng::Object* body);

class ChangeComponent : public ComponentBase {
public:
    ChangeComponent(ComponentController* owner, ChangeType type, float time);
    void Update() override;
    void init() override;
    void destroy() override;
    void InitRound() override { set_Destroy(); }
    void cleanUnit() override { set_Destroy(); }
    void pauseUnit(bool bPause) override { holdStateWhilePaused(bPause); }

    // A different form ends the present one first and is built on the next frame for the new
    // time; the same form keeps the longer time.
    void reset_EndTime(ChangeType type, float time);
    void set_Destroy();

    ChangeType m_changeType = ChangeType::None;
    float m_fEndTime = 0.f;
    eng::Object* m_pEffectObj = nullptr;
    eng::CharacterController* m_EffectCon = nullptr;
    eng::CharacterController* m_UnitCon = nullptr;

private:
    // The body gone, the unit's own capsule back, the unit shown.
    void endForm();
    bool m_bBlocks = false;
};

// An illusion copy's life: counted down from the first fighting frame; the copy dies when it runs
// out, at round start, or once the unit it copies lies as a tomb stone.
class CopyComponent : public ComponentBase {
public:
    static constexpr const char* kIllusionTexture = "Shaders/Shader_Illusion";

    CopyComponent(ComponentController* owner, ComponentController* original, float runTime);
    void Update() override;
    void init() override;
    void destroy() override {}
    void InitRound() override { set_Die(); }
    void pauseUnit(bool bPause) override { holdStateWhilePaused(bPause); }

    ComponentController* original() const { return m_pOwner; }
    float runTime() const { return m_nRunTime; }

    float m_nRunTime = 0.f;
    ComponentController* m_pOwner = nullptr;

private:
    void set_Die();
};
