#pragma once
// The light units of the tap-boss field: one boss in the middle and five hero slots around it.
// A controller loads its model, keeps the few numbers the mode needs, plays its clips and takes
// damage; a hero's FreeCompanyAttack times its swing and reports the hits to the mode's manager.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/units/AniState.h"
#include "battle/units/ComponentType.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace eng {
class Animation;
class Object;
}  // namespace eng
class AttackData;
class UnitData;
class UnitEventHandler;
class UnitTableData;
class FreeCompanyUnitController;

class FreeCompanyAttack {
public:
    enum class State : int32_t { Wait = 0, Attacking = 1 };
    static constexpr float kFrameSeconds = 0.0333f;

    // Reads the model's normal attack, fits the clip into the interval and splits the damage of
    // a multi-hit attack over its hits.
    void init(FreeCompanyUnitController* con, eng::Object* owner, float delay);
    // The swing's per-frame step.
    void Update(float dt);
    void set_Attack(bool realDamage);
    void reset();
    void set_AttackDelay(float delay);
    void set_AttackSpeed(float aniSpeed, float delay);
    void set_Delay(float delay) { m_AttackDelay = delay; }
    void setMakeTime();
    bool check_AvailableAttack() const { return state == State::Wait && AttackDelayTime >= m_AttackDelay; }
    bool check_AttackDelayTime() const { return AttackDelayTime >= m_AttackDelay; }
    void ready_AttackDelay() { AttackDelayTime = m_AttackDelay; }
    void reset_AttackDelay() { AttackDelayTime = 0.f; }
    void InitRound();
    AttackData* get_NormalAttackData() const { return normalAtkData; }
    bool check_AttackFrame(float moment) const { return AttackFrameTime >= moment; }
    void destroy() {}
    int32_t attackCount() const { return m_nAttackCount; }

    FreeCompanyUnitController* m_Con = nullptr;
    int32_t m_nTableID = 0;
    eng::Ref<eng::Object> m_Owner;
    const UnitTableData* m_UnitTableData = nullptr;
    AttackData* m_selectAtkData = nullptr;
    AttackData* normalAtkData = nullptr;
    int32_t m_nSkillID = 0;  // the normal attack's skill, kept at level 1
    float m_AttackDelay = 0.f;
    State state = State::Wait;
    float attackAniSpeedRatio = 1.f;
    float aniSpeed = 1.f;
    int32_t m_nFxPlayCnt = 0;
    int32_t nUseAttackCount = 0;
    bool bUseReadyEffect = false;
    float AttackDelayTime = 0.f;
    float AttackFrameTime = 0.f;
    std::vector<float> makeAttackEffectTime;
    float makeReadyEffectTime = 0.f;
    bool m_bRealDamage = false;
    int32_t m_nAttackCount = 1;
};

class FreeCompanyUnitController {
public:
    static inline float defaultAttackSpeed = 3.0f;
    static constexpr float bossScale = 1.78f;
    static constexpr float kSlotStagger = 0.6f;

    FreeCompanyUnitController();
    ~FreeCompanyUnitController();
    FreeCompanyUnitController(const FreeCompanyUnitController&) = delete;
    FreeCompanyUnitController& operator=(const FreeCompanyUnitController&) = delete;

    // A hero in a slot; nothing for no hero or the hero already held.
    void init_Hero(UnitData* hero, int32_t slot);
    void init_Monster(int32_t listIndex, int32_t monIndex, int32_t hp, int32_t maxHp);
    void release_Hero();
    void release_Monster();

    void UpdateBattleHero(float dt);
    void UpdateBattleMon(float dt);
    void UpdateAni(float dt);
    void set_AniState(AniState s) { set_AniState(s, false); }
    void set_AniState(AniState s, bool cancel);

    int32_t set_Damage(int32_t damage) { return set_Damage(damage, false, false); }
    int32_t set_Damage(int32_t damage, bool critical, bool tap);
    // A hit moment of the swing landed.
    void set_Attack();
    eng::Vector3 get_EffectPos() const;

    static eng::Vector3 SlotPosition(int32_t slot);
    static const char* ClipName(AniState s);

    // ---- readable ----
    TeamType teamType() const { return m_TeamType; }
    int32_t monIndex() const { return m_nMonIndex; }
    int32_t freeCompanyIndex() const { return m_nFreeCompanyIndex; }
    bool bDie() const { return m_bDie; }
    FreeCompanyAttack* attack() const { return m_Attack.get(); }
    eng::Object* obj() const { return m_Obj.get(); }
    UnitData* unitData() const { return m_UnitData; }
    eng::Animation* ani() const { return m_Ani.get(); }
    AniState aniState() const { return m_AniState; }
    float aniPlayTime() const { return m_fAniPlayTime; }
    int32_t attackDamage() const { return m_nAttackDamage; }
    void attackDamage(int32_t v) { m_nAttackDamage = v; }
    int32_t tapDamage() const { return m_nTapDamage; }
    float attackSpeed() const { return m_fAttackSpeed; }
    float attackFrame() const { return m_fAttackFrame; }
    void attackFrame(float v) { m_fAttackFrame = v; }
    int32_t hp() const { return m_nHp; }
    int32_t maxHp() const { return m_nMaxHp; }
    int32_t listIndex() const { return m_nListIndex; }
    const std::string& assetName() const { return m_sAssetName; }
    bool bLoadCom() const { return m_bLoadCom; }
    float DPS() const { return m_fDPS; }

    TeamType m_TeamType = TeamType::Hero;
    int32_t m_nMonIndex = 0;
    int32_t m_nFreeCompanyIndex = 0;
    bool m_bDie = false;
    UnitEventHandler* m_EventHandler = nullptr;
    const UnitTableData* m_UnitTable = nullptr;
    std::unique_ptr<FreeCompanyAttack> m_Attack;
    eng::Ref<eng::Object> m_Obj;
    UnitData* m_UnitData = nullptr;
    eng::Ref<eng::Animation> m_Ani;
    AniState m_AniState = AniState::None;
    float m_fAniPlayTime = 0.f;
    int32_t m_nAttackDamage = 0;
    int32_t m_nTapDamage = 0;
    float m_fAttackSpeed = 0.f;
    float m_fAttackFrame = 0.f;
    int32_t m_nHp = 0;
    int32_t m_nMaxHp = 0;
    int32_t m_nListIndex = 0;
    std::string m_sAssetName;
    bool m_bLoadCom = false;
    eng::Vector3 m_UnitPos;
    float m_fDPS = 0.f;

private:
    void releaseModel();
    void heroLoaded(const std::string& name, uint32_t generation);
    void monsterLoaded(const std::string& name, uint32_t generation);
    eng::Object* makeModel(const std::string& name);
    void oneShotOnModel(const std::string& effect);
    // Bumped by every release and set-up, so a load that arrives for an older unit is dropped.
    uint32_t m_generation = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
