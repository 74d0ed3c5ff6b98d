#pragma once
// The one owner of a battle's live skill deliveries: it makes a delivery object for a skill use at
// the place its attack names, keeps the live ones and the casting particles, clears them when a
// battle ends, and hands round-start skills to their units at once. A component on its own object
// "SkillManager", made on first use and kept across scene loads.
//
// Delivery objects are pooled per resource: a released delivery (after its class's delay) and
// every listed one at a battle's end go back, inactive, under the manager; the next use of the
// resource takes a spare before making a new object. Resources are found by name: a path already
// registered as a built-in resource, else the object template the client ships in its local
// resource folder as "Effect/UnitSkill/<name>.json" (read once, then registered under its path).
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Resources.h"

class AttackData;
class UnitSkillCmdData;
class BaseSkillControl;
class ParticleControl;
enum class SkillTarget : int32_t;

class SkillManager : public eng::Component {
public:
    static constexpr const char* SkillPathFormat = "Effect/UnitSkill/{0}";
    // With no target, a delivery aimed at one stands this far in front of its caster.
    static constexpr float kNoTargetDistance = 20.f;

    SkillManager();
    ~SkillManager() override;
    // The registered manager; else the first one in the scene; else a new one on its own object.
    static SkillManager& instance();
    // The manager when one exists; never makes one.
    static SkillManager* live();
    void Awake() override;
    void OnDestroy() override;
    // Returns the released deliveries whose delay has run out.
    void LateUpdate() override;

    // The delivery of a skill use, placed by its attack's spawn kind; the control to hold for a
    // cancel, none when there is nothing to start or the delivery ignores cancels.
    BaseSkillControl* runUnitSkill(const AttackData* atk, std::shared_ptr<UnitSkillCmdData> cmd);
    // A follow-up or trap delivery under the manager; none when the resource is missing.
    BaseSkillControl* makeLinkSkill(const std::string& name, const eng::Vector3& pos,
                                    std::shared_ptr<UnitSkillCmdData> cmd, const eng::Quaternion& rot);
    // A visual effect only: no command, not listed.
    eng::Object* makeLinkViewSkill(const std::string& name, const eng::Vector3& pos, const eng::Quaternion& rot);
    // A round-start skill reaches its units at once, without a delivery object.
    void runRoundStartBuffSkill(UnitSkillCmdData* cmd);
    void runSpSkill(UnitSkillCmdData* cmd) { runRoundStartBuffSkill(cmd); }
    // Drops one control from the live list.
    void remove_SkillList(BaseSkillControl* control);
    // The end of a battle: every listed delivery not yet released and every casting particle goes.
    void remove_SkillList();
    void addReadyParticle(ParticleControl* particle);
    void removeReadyParticle(ParticleControl* particle);
    void remove_ReadyList();
    // Deliveries keep running through a main skill's presentation: nothing to do.
    void pauseSkillControl(bool pause);
    // The delivery resource of the name through the effect cache; none for an empty name.
    eng::PrefabRef makeSkillEffectPath(const std::string& name);
    // The tag of the units a line aims at: the caster side's for MyTeam, the other side's else.
    static const char* get_TargetTagName(SkillTarget target, bool bHeroSkill);

    // ---- pools ----
    struct DeliveryPool {
        eng::PrefabRef resource;
        std::vector<eng::Ref<eng::Object>> spare;
        int made = 0;  // objects this resource has made
    };
    // The pool of the named resource (its resource fetched on first use); none when missing.
    DeliveryPool* poolOf(std::string_view name);
    // Called by Release: the delivery goes back to its pool after `delay` seconds (0: at this
    // frame's end), its values back to the resource's and every handle to it stale.
    void returnToPool(BaseSkillControl* control, float delay);
    // Spare objects of the named resource now (tests and benchmarks).
    std::size_t spareCount(std::string_view name) const;
    int madeCount(std::string_view name) const;

    std::vector<eng::Ref<BaseSkillControl>> m_aSkillList;
    std::vector<eng::Ref<ParticleControl>> m_aReadyList;
    bool m_bAwake = false;
    eng::Transform* m_Trans = nullptr;

    // The skill pause's calls, kept while StandInLog is on: a stand-in until deliveries can pause.
    std::vector<std::string> calls;

private:
    // The object of one use of the pooled resource under `parent`, active, its control found;
    // none when the resource carries no delivery control.
    BaseSkillControl* takeDelivery(DeliveryPool& pool, eng::Object* parent);
    void putBack(BaseSkillControl* control);
    const std::string& resourcePath(std::string_view name);

    struct Returning {
        eng::Ref<BaseSkillControl> control;
        double due = 0.0;  // engine time at which it goes back
    };
    std::map<std::string, DeliveryPool, std::less<>> m_pools;
    std::set<std::string, std::less<>> m_triedFiles;  // names whose local file was looked for
    std::vector<Returning> m_returning;
    std::string SkillPathBuilder;
    int64_t m_nDeliveryCount = 0;
    int64_t m_nMadeCount = 0;  // objects every pool has made
};
