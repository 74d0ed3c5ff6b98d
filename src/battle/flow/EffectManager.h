#pragma once
#include <string>
#include <vector>

#include "battle/units/ComponentType.h"
#include "battle/units/DamageData.h"
#include "battle/units/StatusEnums.h"
#include "battle/units/UnitAttackData.h"
#include "engine/Math.h"
#include "engine/Render.h"

namespace eng {
class Object;
class Transform;
}
class ComponentController;
class TargetUnitLine;

// The battle effect service. So far it holds the focus light texture of the toon look; effects,
// floating numbers and texts come with the battle presentation.
class EffectManager {
public:
    static EffectManager& instance();

    eng::TexturePtr focusShaderLightTexture;
    // Damage numbers taken since the last round start.
    int32_t EffectShowCount = 0;
    // A new object of the resource under the parent (none: the scene root) at that local
    // position, with local scale 1 when asked; none for an unknown path.
    eng::Object* addOneShotEffect(const std::string& path, eng::Object* parent, const eng::Vector3& pos, bool setScale);

    void reset() {
        focusShaderLightTexture.reset();
        uiOneShotEffects.clear();
        heroUnitEffects.clear();
        runDusts.clear();
        targetLines = 0;
        enemySkillOns.clear();
        resetHitEffects();
    }

    // ---- hits, state texts, casting effects and soul orbs (stand-in until the effects land:
    // recorded while StandInLog is on) ----
    struct UnitHitEffect {
        eng::Vector3 effectPos, textPos;
        bool hero;
        int32_t damage;
        bool critical;
        std::string effectName;
        bool raidBoss;
        TribeDamageType tribe;
    };
    // The hit effect at the effect position and the floating number at the text position.
    void set_UnitHitEffect(const eng::Vector3& effectPos, const eng::Vector3& textPos, const eng::Quaternion& rot,
                           bool hero, int32_t damage, bool critical, const std::string& effectName, bool raidBoss,
                           TribeDamageType tribe);
    std::vector<UnitHitEffect> unitHitEffects;
    struct StateImg {
        eng::Vector3 pos;
        StateTextType type;
        TeamType team;
    };
    // A state word over a unit; nothing at the zero position.
    void set_StateImgEffect(const eng::Vector3& pos, StateTextType type, TeamType team);
    std::vector<StateImg> stateImgs;
    // The layout resource of the path as a new object (none for an unknown path); paths asked kept.
    eng::Object* getEffect(const std::string& path);
    std::vector<std::string> effectPaths;
    struct Attached {
        eng::Object* obj;
        ComponentController* unit;
        UnitEffPos pos;
    };
    void attachUnitEffect(eng::Object* obj, ComponentController* unit, UnitEffPos pos);
    std::vector<Attached> attachedEffects;
    struct ReadyEffect {
        ComponentController* unit;
        ReadyEffectType type;
        std::string name;
        eng::Transform* anchor;
    };
    // A casting effect; nothing for an empty name.
    void makeUnitReadyEffect(ComponentController* unit, eng::Object* unitObj, ReadyEffectType type,
                             const std::string& name, eng::Transform* anchor);
    std::vector<ReadyEffect> readyEffects;
    struct SoulOrb {
        eng::Vector3 pos;
        ComponentController* unit;
    };
    // The soul orb from the position to the unit.
    void make_SkillCoolTimeOrb(const eng::Vector3& pos, ComponentController* unit);
    std::vector<SoulOrb> soulOrbs;
    void resetHitEffects() {
        unitHitEffects.clear();
        stateImgs.clear();
        effectPaths.clear();
        attachedEffects.clear();
        readyEffects.clear();
        soulOrbs.clear();
    }
    // ---- end of hits ----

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
