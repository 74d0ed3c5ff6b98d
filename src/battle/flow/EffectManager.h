#pragma once
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Render.h"

namespace eng {
class Object;
}
class ComponentController;
class TargetUnitLine;

// The battle effect service. So far it holds the focus light texture of the toon look; effects,
// floating numbers and texts come with the battle presentation.
class EffectManager {
public:
    static EffectManager& instance();

    eng::TexturePtr focusShaderLightTexture;

    void reset() {
        focusShaderLightTexture.reset();
        uiOneShotEffects.clear();
        heroUnitEffects.clear();
        runDusts.clear();
        targetLines = 0;
        enemySkillOns.clear();
    }

    // ---- battle units (stand-in until the effects land) ----
    // The hero ground mark under the unit's model, sized by size; recorded.
    eng::Object* make_HeroUnitEffect(ComponentController* unit, float size);
    struct HeroUnitEffect {
        ComponentController* unit;
        float size;
    };
    std::vector<HeroUnitEffect> heroUnitEffects;
    // The run dust behind the unit: an object with a particle system under the unit's model,
    // sized by the unit's capsule radius; recorded.
    eng::Object* make_RunDust(ComponentController* unit);
    std::vector<ComponentController*> runDusts;
    // A new line marker under the unit's model; counted.
    TargetUnitLine* make_TargetLine(ComponentController* unit);
    int targetLines = 0;
    // The enemy-skill-ready mark over the unit; recorded.
    void make_EnemySkillOn(ComponentController* unit) { enemySkillOns.push_back(unit); }
    std::vector<ComponentController*> enemySkillOns;

    // ---- application shell (stand-in until the effects land) ----
    // The lobby touch effect "UI_Touch" at a world point; recorded.
    void showTocuchEffect(float x, float y, float z) { touchEffects.push_back({x, y, z}); }
    std::vector<eng::Vector3> touchEffects;

    // ---- shared icon widgets (stand-in until the effects land) ----
    // The UI effect object named `name` made under `parent` at that local position with scale 1,
    // carrying a ParticleSize; every name counts as an existing effect for now. Recorded.
    eng::Object* addUIOneShotEffect(const std::string& name, eng::Object* parent, const eng::Vector3& localPos);
    std::vector<std::string> uiOneShotEffects;

    // ---- battle flow (stand-in until the effects land; recorded in flowCalls) ----
    // Loads the battle's effect templates and pools.
    void load_InGameEffect() { flowCalls.emplace_back("load_InGameEffect"); }
    // The target arrow over the unit; none hides it.
    void set_TargetArrow(ComponentController* unit) { flowCalls.emplace_back(unit ? "set_TargetArrow" : "set_TargetArrow(none)"); }
    std::vector<std::string> flowCalls;
};
