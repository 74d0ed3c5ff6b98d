#pragma once
// The one factory of visual effects: particle effects on battle units, touch and target markers,
// the pooled floating numbers and state texts, the boss warning banner and the small one-shot
// effects screens play. It holds no game rules and draws no random numbers. Every effect resource
// it loads is cached by path (a missing resource yields nothing and is not cached); three pools of
// floating objects are filled when a battle loads and emptied when it is released. A component on
// its own object "EffectManager", made on first use and kept across scene loads.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "battle/units/ComponentType.h"
#include "battle/units/DamageData.h"
#include "battle/units/StatusEnums.h"
#include "battle/units/UnitAttackData.h"
#include "data/rows/SkillCommandType.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Render.h"
#include "engine/Resources.h"

namespace eng {
class Object;
class Transform;
}  // namespace eng
class ComponentController;
class TargetUnitLine;
class DamageNumControl;
class GetNumControl;
class StateTextControl;
class TimeBombControl;
class AutoScrollText;

// Told of what the effect manager is asked, for those who watch it from outside (the result
// screens' tests, the benchmarks that tell a quiet frame); the manager keeps no record of its own.
class EffectRecorder {
public:
    virtual ~EffectRecorder() = default;
    // A one-shot effect by its path, shown or not.
    virtual void OneShotAsked(const std::string& path) { (void)path; }
    // A ready effect (a cast's start), found or not.
    virtual void ReadyEffectAsked() {}
    // A state effect play_SkCmdEffect showed, made or taken again from its pool (one taken again
    // makes no object, yet it shows an effect).
    virtual void StateEffectShown() {}
};

class EffectManager : public eng::Component {
public:
    static EffectManager& instance();
    void Awake() override;
    void OnDestroy() override;

    // ---- class constants ----
    static constexpr const char* Tap_fx = "Tap_fx";
    static constexpr const char* Tap_Heal = "Tap_Heal";
    static constexpr eng::Vector3 arrowAniPos{0.f, -0.5f, 0.f};
    static constexpr const char* kFocusLightTexture = "Image/toony lighting";
    static constexpr const char* kTouchEffect = "UI_Touch";
    static constexpr int32_t kOrderInLayerStart = 11;

    // ---- fields ----
    std::map<std::string, eng::PrefabRef, std::less<>> particleData;
    std::vector<eng::Ref<GetNumControl>> m_GetNumConList;
    int32_t m_nGetNumConCount = 15;
    std::vector<eng::Ref<DamageNumControl>> m_DamageNumList;
    int32_t m_nDamagePoolCount = 15;
    std::vector<eng::Ref<StateTextControl>> m_StateTextList;
    int32_t m_nStateTextPoolCount = 10;
    eng::PrefabRef m_pGetNumCon, m_pDamageNumCon, m_pStateTextCon;
    eng::PrefabRef m_pTargetArrowCon, m_pTargetMark, m_pTargetLine, m_pCtrTargetTouch, m_pRunSmoke,
        m_pSkillCoolTimeOrb, m_pGroundTouchEff;
    eng::PrefabRef m_TouchEffectObj;
    eng::Ref<eng::Object> m_TargetArrowObj;
    eng::Ref<eng::Object> touchMonEff;
    eng::TexturePtr m_FocusShaderLightTexture;
    int32_t m_nOrderInLayer = kOrderInLayerStart;
    int32_t EffectShowCount = 0;
    eng::Vector3 m_runSmokePos{0.f, 0.3f, 0.f};
    std::string mainSkEffName = "Ch_Ready_0";
    float oriValue = 1.f;
    eng::Transform* m_trans = nullptr;
    bool m_bAwake = false;

    // ---- life cycle and cache ----
    // The cached resource of the path; loaded and cached on a miss when it exists (an empty one
    // when it does not). Valid until the path is deleted from the cache.
    const eng::PrefabRef& getEffect(const std::string& path);
    void deleteEffect(const std::string& path);
    void deleteAllEffect();
    void load_InGameEffect();
    void release_InGameEffect();
    void make_GetNumPool();
    void make_DamageNumPool();
    void make_StateTextPool();
    void release_GetNumPool();
    void release_DamageNumPool();
    void release_StateTextPool();
    // 12, 13 … 120, then 11, 12 …
    int32_t orderInLayer();
    // The focus light texture of the toon look, loaded the first time it is asked for.
    eng::TexturePtr focusShaderLightTexture();

    // ---- floating numbers and texts ----
    void showHitDamageEffect(const eng::Vector3& pos, bool critical, int32_t amount, bool userDamage, bool heal,
                             bool raidBoss, TribeDamageType tribe);
    void set_UnitHitEffect(const eng::Vector3& hitPos, const eng::Vector3& textPos, const eng::Quaternion& rot, bool hero,
                           int32_t amount, bool critical, const std::string& effectName, bool raidBoss,
                           TribeDamageType tribe);
    void set_FreeCompnayMonHItEffect(const eng::Vector3& hitPos, const eng::Vector3& numPos, const eng::Quaternion& rot,
                                     int32_t amount, bool critical);
    void showFreeCompnayDamageEffect(const eng::Vector3& pos, bool critical, int32_t amount);
    void set_TownUnitHitEffect(const eng::Vector3& pos, const eng::Quaternion& rot);
    void showGetNumCount(const eng::Vector3& pos, int32_t count);
    // Nothing at the zero position.
    void set_StateImgEffect(const eng::Vector3& pos, StateTextType type, TeamType team);
    DamageNumControl* get_DamageNumObj();
    GetNumControl* get_GetNumObj();
    StateTextControl* get_StateImgObj();
    void make_DamageNum();
    void make_GetNum();
    void make_StateImgText();
    ::AutoScrollText* AutoScrollText(eng::Object* parent, const eng::Vector3& localPos, const std::string& text,
                                    int32_t size, const eng::Color& top, const eng::Color& bottom, int32_t anchor,
                                    bool outline, float outlineWidth, const eng::Color& outlineColor, float xSpeed,
                                    float ySpeed, float time, bool hide);

    // ---- unit effects ----
    eng::Object* make_SkCmdEffect(SkillCommandType type, const eng::Vector3& pos);
    eng::Object* make_SkCmdEffect(SkillCommandType type, ComponentController* unit);
    eng::Object* make_SkCmdEffect(SkillCommandType type, ComponentController* unit, UnitEffPos pos);
    // The same effect for a caller that keeps nothing of it (a heal, a buff's start): taken from
    // the pool of its command's effect and back there once its particles have all ended, so a
    // unit healed again and again makes nothing new. Nothing for the types make_SkCmdEffect skips.
    eng::Object* play_SkCmdEffect(SkillCommandType type, ComponentController* unit, UnitEffPos pos);
    void attachUnitEffect(eng::Object* obj, ComponentController* unit, UnitEffPos pos);
    eng::Object* make_AuraCmdEffect(SkillCommandType type, ComponentController* unit, UnitEffPos pos);
    eng::Object* make_RaidBossDiabloShield(SkillCommandType type, ComponentController* unit);
    eng::Object* make_RaidBossAllShield(ComponentController* unit);
    eng::Object* make_BossReturnShield(ComponentController* unit, UnitEffPos pos);
    TimeBombControl* get_TimeBombEffect(ComponentController* unit);
    eng::Object* make_DotDamage(DotType type, ComponentController* unit, UnitEffPos pos);
    std::vector<eng::Object*> addBerserkEffect(ComponentController* unit);
    void make_MainSkEffect(ComponentController* unit, UnitEffPos pos);
    eng::Object* makeUnitReadyEffect(ComponentController* unit, eng::Object* unitNode, ReadyEffectType type,
                                     const std::string& name, eng::Transform* effectNode);
    void reset_ReadyEffectTime(eng::Object* obj, float speed);
    eng::Object* make_HeroUnitEffect(ComponentController* unit, float size);
    eng::Object* make_RunDust(ComponentController* unit);
    void make_ExclamationMark(ComponentController* unit);
    void make_EnemySkillOn(ComponentController* unit);
    TargetUnitLine* make_TargetLine(ComponentController* unit);
    void make_SkillCoolTimeOrb(const eng::Vector3& pos, ComponentController* unit);
    void make_TownGetOrb(const eng::Vector3& start, const eng::Vector3& end);
    eng::Object* make_BossWarningEffect(int32_t assetID);

    // ---- markers and touch feedback ----
    void set_TargetArrow(ComponentController* unit);
    void set_TargetArrowPos(ComponentController* unit);
    void hide_TargetArrow(bool hide);
    void make_TargetArrow();
    void set_TouchTargetArrowAni();
    void make_ctrTargetMark(ComponentController* unit);
    void addMoveTouchEffect(const eng::Vector3& pos);
    // The lobby's touch feedback at a point of the GUI camera's world.
    void showTocuchEffect(const eng::Vector3& pos);
    eng::Object* addUIOneShotEffect(const std::string& path, const eng::Vector3& pos);
    eng::Object* addUIOneShotEffect(const std::string& name, eng::Object* parent, const eng::Vector3& localPos);
    eng::Object* addOneShotEffect(const std::string& path, eng::Object* parent, const eng::Vector3& pos, bool setScale);
    eng::Object* addXmasEffect(int32_t number, eng::Object* parent);

    // ---- effects that end by themselves, reused ----
    // The effects of one resource: each is made once and, when its particles have all ended, goes
    // back to the idle list under the manager, to be shown again by the next use of that resource
    // (nothing new is made once a battle has seen as many of them at once). One taken again is as
    // its resource made it: active, under the manager, at its first scale, its particles restarted.
    struct EffectPool {
        eng::PrefabRef res;
        std::vector<eng::Ref<eng::Object>> made, idle;
    };
    // Hit effects by effect name as the hit gives it; [1] critical.
    std::map<std::string, EffectPool, std::less<>> m_hitEffectPools[2];
    // The state effects that play_SkCmdEffect shows, by command type.
    std::map<SkillCommandType, EffectPool> m_stateEffectPools;
    // The touch effects: shown on every press of the interface, so one that has ended is shown
    // again instead of another being made.
    EffectPool m_touchEffectPool;
    // Of both kinds: the effects still showing are left to end by themselves, the idle ones go.
    void release_HitEffectPools();

    // The effect resources the client ships, registered where none is (tests may install their own).
    static void RegisterBuiltInEffects();

    // Tells `recorder` (null: none) of what every manager is asked from now on; the caller keeps it
    // alive while installed.
    static void SetRecorder(EffectRecorder* recorder) { s_recorder = recorder; }

private:
    static inline EffectRecorder* s_recorder = nullptr;
    eng::Object* Make(const eng::PrefabRef& res, eng::Object* parent);
    eng::Object* MakeAt(const std::string& path, const eng::Vector3& pos, const eng::Quaternion& rot);
    eng::Object* HitEffectAt(bool critical, std::string_view name, const eng::Vector3& pos, const eng::Quaternion& rot);
    // An idle effect of the pool made ready again, else a new one that will come back to it.
    eng::Object* TakePooled(EffectPool& pool);
    eng::Object* StatusEffectAt(const std::string& path, ComponentController* unit);
    static bool LowMode();
};
