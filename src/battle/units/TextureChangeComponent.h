#pragma once
// Stand-in until transformations and copies land: the texture change a unit carries (petrified,
// in stasis, highlighted as a target choice). It keeps what it is made with and whether its
// selection texture was released; tests set the two held states.
#include "battle/units/ComponentController.h"
#include "data/rows/SkillCommandType.h"

class TextureChangeComponent : public ComponentBase {
public:
    TextureChangeComponent(ComponentController* owner, SkillCommandType cmdType, float duration, float value)
        : ComponentBase(owner), m_cmdType(cmdType), m_fDuration(duration), m_fValue(value) {
        init();
    }
    void Update() override {}
    void init() override { m_ComponentType = ComponentType::TextureChangeComponent; }
    void destroy() override {}
    void InitRound() override {}

    // The target-choice highlight off.
    void releaseSelectTexture() { ++selectReleases; }

    // Whether the unit's texture change holds it as a statue or in stasis.
    static bool isPetrifyingState(const ComponentController* unit) {
        const auto* t = unit->get_Component<TextureChangeComponent>(ComponentType::TextureChangeComponent);
        return t && t->petrifying;
    }
    static bool isZhonyaState(const ComponentController* unit) {
        const auto* t = unit->get_Component<TextureChangeComponent>(ComponentType::TextureChangeComponent);
        return t && t->zhonya;
    }

    SkillCommandType m_cmdType;
    float m_fDuration;
    float m_fValue;
    bool petrifying = false;
    bool zhonya = false;
    int selectReleases = 0;
};
