#pragma once
// A battle unit: the unit's model (lent by the unit pool), its flags and identifiers, and its
// components, at most one per ComponentType. Everything a unit does is done by its components;
// the rest of the battle reads the unit through the accessors below.
//
// The component map keeps its entries in slots: a new entry takes the most recently freed slot,
// else goes after the last; iteration visits the occupied slots first to last. While a battle
// runs components are never put in or taken out directly: they queue an Add or a Remove, which
// the unit's update carries out after its components have run.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "battle/units/ComponentBase.h"
#include "battle/units/DamageData.h"
#include "battle/units/StatusEnums.h"
#include "data/rows/SkillCommandType.h"
#include "data/rows/SkillEnums.h"
#include "engine/Math.h"
#include "engine/Physics.h"
#include "engine/Ref.h"

namespace eng {
class Object;
class Transform;
class ParticleSystem;
class NavMeshAgent;
}  // namespace eng
class UnitEventHandler;
class TargetUnitLine;
class UnitAttackData;
class BreakerControl;
class ChallengeTowerWaveData;
class UnitTableData;
class BuffController;
class DataComponent;
class AnimationComponent;
class MoveComponent;
class AIComponent;
class AttackComponent;
class AttackData;
class UnitSkillData;
class SubDamageData;
class UnitSkillCmdData;
class GetItemData;
class SkillComponent;
class BaseSkillControl;
class UnitPresenter;
enum class BattleRound : int32_t;
enum class EventLimitType : int32_t;
enum class TargetLineMode : int32_t;
struct RaidPacketData;
struct RaidBossPacket;
struct PvpPacketData;
struct PvpEnemyInfoPacket;

// The slot array behind a unit's component map, with each type's component at hand: a unit's
// liveness, stats and states are asked for by every unit that looks at it, each frame, most often
// for a type it does not have, which the word of types present answers alone.
class ComponentMap {
public:
    bool Contains(ComponentType type) const {
        const auto t = static_cast<std::size_t>(type);
        return t < kTypes && (m_present >> t & 1u);
    }
    ComponentBase* Find(ComponentType type) const {
        return Contains(type) ? m_byType[static_cast<std::size_t>(type)] : nullptr;
    }
    // Into the most recently freed slot, else after the last; false when the type is present.
    bool Insert(ComponentType type, std::unique_ptr<ComponentBase> com);
    // Takes the entry out (freeing its slot) and hands the component back.
    std::unique_ptr<ComponentBase> Take(ComponentType type);
    void Clear();
    // Occupied slots, first to last.
    std::vector<ComponentBase*> InOrder() const;
    // The same walk without a list of its own (a unit's release allocates nothing); the map must
    // not change during it (the unit queues its changes while it walks).
    template <class F>
    void ForEachInOrder(F&& f) const {
        for (std::size_t i = 0; i < m_slots.size(); ++i)
            if (ComponentBase* c = m_slots[i].com.get()) f(c);
    }
    std::vector<ComponentType> TypesInOrder() const;
    int count() const;
    // The components that run each frame, in slot order: what a frame's walk reads. A unit runs
    // a handful, held in the map's first line beside the word of types present; more spill over.
    std::span<ComponentBase* const> updaters() const {
        return m_runCount <= kRunInline ? std::span<ComponentBase* const>(m_runInline.data(), m_runCount)
                                        : std::span<ComponentBase* const>(m_runSpill);
    }
    // The slot of a type, -1 when absent.
    int SlotOf(ComponentType type) const;

private:
    struct Slot {
        ComponentType type = ComponentType::Max;
        std::unique_ptr<ComponentBase> com;
    };
    static constexpr std::size_t kTypes = static_cast<std::size_t>(ComponentType::Max);
    static_assert(kTypes <= 64, "the types present are one word");
    static constexpr std::size_t kRunInline = 6;
    uint64_t m_present = 0;  // bit t: a component of type t is in a slot
    uint32_t m_runCount = 0;
    std::array<ComponentBase*, kRunInline> m_runInline{};
    std::array<ComponentBase*, kTypes> m_byType{};
    std::vector<Slot> m_slots;
    std::vector<int> m_free;  // freed slots, most recent last
    std::vector<ComponentBase*> m_runSpill;  // every updater, when there are more than the line holds
    void Relist();
};

// One queued change of a unit's component map. Type and unique id are copied from the component
// when the record is made.
class ComponentChangeClass {
public:
    ComponentChangeClass(ComponentChangeType type, ComponentBase* com);
    ComponentChangeType changeType;
    ComponentType componentType;
    int32_t uniqueID;
    // The component to add, or the one that was present when the removal was queued (compared by
    // type and id only: it may be gone by the time the record is read).
    ComponentBase* comBase;
    // An Add record owns its component until the map takes it.
    std::unique_ptr<ComponentBase> owned;
};

// What the frame reads of a unit's controller comes first, beside its table pointer: whether it
// runs, its walk depth, its owner, whether it is a tower (the AI asks each frame), the timed attack
// buff, its map and change list. A large battle's frame waits on memory for every line it
// touches, unit after unit.
class ComponentController {
    int m_nWalkDepth = 0;

public:
    ComponentController();
    virtual ~ComponentController();
    ComponentController(const ComponentController&) = delete;
    ComponentController& operator=(const ComponentController&) = delete;

    // ---- fields ----
    bool m_bUpdateOn = false;
    UNIT_OWNER m_UnitOwner = UNIT_OWNER::Player;
    bool m_bTowerUnit = false;
    float addBuffAdAtkValueInitTime = -1.f;
    std::unique_ptr<ComponentMap> componentDic;
    // In the controller itself, so a frame that queued nothing learns it from this line.
    std::optional<std::vector<ComponentChangeClass>> comChangeList;
    bool m_bRevival = false;
    bool m_bNoTouch = false;
    bool noMove = false;
    bool m_bNoHide = false;
    int32_t m_nNetUnitKey = 0;
    // The unit's name in the battle trace when it has no net key (see traceKey).
    int32_t m_nTraceOrdinal = 0;
    bool m_bNetKeyed = false;
    int32_t m_nRealRaidSkillIndex = 0;
    int32_t m_nRealSpSkillIndex = 0;
    int32_t m_nNetDamage = 0;
    int32_t PvpCopyUnitSec = 0;
    bool m_bInit = false;
    int32_t m_nSkillCondiFailCount = 0;
    int32_t m_nMoveCondiFailCount = 0;
    eng::Object* m_pObj = nullptr;
    // The same model, to tell whether it still exists (a scene change may have destroyed it).
    eng::Ref<eng::Object> m_modelRef;
    eng::Transform* m_transform = nullptr;
    eng::Vector3 m_oriScale;
    eng::Transform* m_centerTrans = nullptr;
    eng::Vector3 m_centerAddPos;
    bool bDestroy = false;
    ComponentController* m_SummonOwner = nullptr;
    UnitEventHandler* m_evtHandle = nullptr;
    UnitPresenter* m_presenter;
    int32_t m_nUniqueID = 0;
    int32_t m_nStartPosIndex = 0;
    TargetUnitLine* m_pTargetLineRender = nullptr;
    UnitAttackData* m_pUnitAtkData = nullptr;
    TeamType m_TeamType = TeamType::Monster;
    eng::Object* m_RunDust = nullptr;
    eng::ParticleSystem* m_runDustParticle = nullptr;
    eng::Object* m_HeroShadow = nullptr;
    bool m_bRaidBossUnit = false;
    bool m_bCtBossUnit = false;
    bool m_bStunState = false;
    bool m_bFirstTeam = false;
    bool m_bWait = false;
    int32_t m_nGuildUnitListIndex = -1;
    bool m_bGuildBattleDie = false;
    ComponentController* m_LastAttacker = nullptr;
    int32_t m_nGuildBattleKillCount = 0;
    int32_t m_nGuildBattleHeroTeamKillCount = 0;
    const ChallengeTowerWaveData* challengeWaveData = nullptr;
    float addBuffAtkSpeedValue = 0.f;
    float addBuffAdAtkValue = 0.f;
    eng::Vector3 m_headPos;
    std::vector<eng::RaycastHit> m_RayCastHitArr;
    BreakerControl* tempBreakerCon = nullptr;
    float m_unitAniSpeed = 0.f;
    eng::Transform* m_DamageEffectTr = nullptr;
    eng::Transform* m_DamageTextTr = nullptr;
    eng::Vector3 m_RndPos;
    float DmgNorRan = 4.f;
    float DmgBossRan = 10.f;
    eng::Vector3 CenterAddPos{0.f, 9.f, 0.f};
    std::string m_sCurrentShader;

    // ---- set-up ----
    // A new, empty component map and change list; the id counter back to 0.
    void init_ComponentDic();

    // ---- construction: a fresh controller is made by one of these ----
    // A unit of a team (hero, monster, tower, boss). bNoTouch, NoMove and netUnitKey are set
    // before the call when needed. Without a pooled model the unit stays unmade (bInit false).
    void makePlayUnit(TeamType team, UnitData* data, const eng::Vector3& startPos, const eng::Vector3& targetPos,
                      int32_t startPosIndex, const ChallengeTowerWaveData* waveData);
    void makeSummonUnit(ComponentController* owner, UnitData* data, const eng::Vector3& startPos,
                        const eng::Vector3& targetPos, float summonTime);
    void makeCopyUnit(ComponentController* owner, bool bHero, UnitData* data, const eng::Vector3& startPos,
                      const eng::Vector3& targetPos, float runTime);
    // The skill preview's unit on the caller's model: no pool, no scaling, no parenting.
    void makeUIUnit(bool isUIView, eng::Object* model, TeamType team, UnitData* data, const eng::Vector3& startPos,
                    const eng::Vector3& targetPos);
    // False when the pool had no model.
    bool makeUnit(TeamType team, UnitData* data, const eng::Vector3& startPos, const eng::Vector3& targetPos,
                  int32_t startPosIndex, const ChallengeTowerWaveData* waveData);
    void initUnit(bool bUIUnit, eng::Object* model, TeamType team, UnitData* data, const eng::Vector3& startPos,
                  const eng::Vector3& targetPos);
    void init(eng::Object* model, const eng::Vector3& pos);
    void init_Component(UNIT_OWNER owner);
    // InitRound on every component.
    void init_Component();
    void init_Round(BattleRound round);
    void init_UIBattleUnit();
    void Init_ServerWorldBossUnit();
    void init_GuildRaidUnit();
    void destroy_Unit();
    // ---- the skill effect dispatch (UnitSkillEvent.cpp) ----
    // One effect line of the command acting on the unit: the life gate, the dodge and hit checks
    // of a hostile line (a resisted line still deals its damage), then the line's operation.
    void eventDelegate(UnitSkillCmdData* cmd, int lineIndex, EventLimitType limit);
    // Whether a hostile line takes hold on the unit.
    bool getSkillHit(const UnitSkillData* line) const;

    // ---- component map ----
    // Puts the component under the type unless the type is present (then the component is
    // dropped). Only while the unit is being built, never while the map is walked.
    void add_Component(ComponentType type, std::unique_ptr<ComponentBase> com);
    bool check_Component(ComponentType type) const;
    ComponentBase* get_Component(ComponentType type) const;
    template <class T>
    T* get_Component(ComponentType type) const {
        return eng::CastTo<T>(get_Component(type));
    }
    // Queues an Add; the component must be built and initialised, its type set.
    void add_ComponentInGame(std::unique_ptr<ComponentBase> com);
    // Queues the removal of the component of that type present now; nothing when absent.
    void remove_ComponentInGame(ComponentType type);
    // Queues the removal of every run-time component (types 10 to 42, in that order).
    void release_IngameComponent();
    // bDestroy, destroy on every component in map order, then map and change list emptied.
    void release_Component();

    // ---- per frame ----
    // The unit's frame: components in map order, then the change list, then the attack-damage
    // bonus timer.
    virtual void Update();
    void Update_Ani();
    void pauseUnit(bool bPause);
    void hideUnit(bool bHide);
    bool check_UnitLive() const;
    bool check_BattleImpossible() const;
    ComponentController* get_unitOwner();

    // ---- properties ----
    int32_t netDamage() const { return m_nNetDamage; }
    void set_netDamage(int32_t v) { m_nNetDamage = v; }
    int32_t netUnitKey() const { return m_nNetUnitKey; }
    void set_netUnitKey(int32_t v) {
        m_nNetUnitKey = v;
        m_bNetKeyed = true;
    }
    // How the battle trace names the unit: its net key when it has one (raid slot 0 included), else
    // the ordinal the registry gave it when it made it (UnitManager::kTraceOrdinalBase and up).
    int32_t traceKey() const { return m_bNetKeyed || m_nNetUnitKey != 0 ? m_nNetUnitKey : m_nTraceOrdinal; }
    int32_t traceOrdinal() const { return m_nTraceOrdinal; }
    void set_traceOrdinal(int32_t v) { m_nTraceOrdinal = v; }
    int32_t realRaidSkillIndex() const { return m_nRealRaidSkillIndex; }
    void set_realRaidSkillIndex(int32_t v) { m_nRealRaidSkillIndex = v; }
    int32_t realSpSkillIndex() const { return m_nRealSpSkillIndex; }
    void set_realSpSkillIndex(int32_t v) { m_nRealSpSkillIndex = v; }
    bool bNoTouch() const { return m_bNoTouch; }
    void set_bNoTouch(bool v) { m_bNoTouch = v; }
    bool NoMove() const { return noMove; }
    void set_NoMove(bool v) { noMove = v; }
    bool bNoHide() const { return m_bNoHide; }
    void set_bNoHide(bool v) { m_bNoHide = v; }
    bool bFirstTeam() const { return m_bFirstTeam; }
    void set_bFirstTeam(bool v) { m_bFirstTeam = v; }
    bool bWait() const { return m_bWait; }
    void set_bWait(bool v) { m_bWait = v; }
    int32_t guildUnitListIndex() const { return m_nGuildUnitListIndex; }
    void set_guildUnitListIndex(int32_t v) { m_nGuildUnitListIndex = v; }
    int32_t guildBattleKillCnt() const { return m_nGuildBattleKillCount; }
    void set_guildBattleKillCnt(int32_t v) { m_nGuildBattleKillCount = v; }
    int32_t guildBattleHeroTeamKillCount() const { return m_nGuildBattleHeroTeamKillCount; }
    void set_guildBattleHeroTeamKillCount(int32_t v) { m_nGuildBattleHeroTeamKillCount = v; }
    const ChallengeTowerWaveData* ChallengeWaveData() const { return challengeWaveData; }
    void set_ChallengeWaveData(const ChallengeTowerWaveData* v) { challengeWaveData = v; }
    float AddBuffAtkSpeedValue() const { return addBuffAtkSpeedValue; }
    void set_AddBuffAtkSpeedValue(float v) { addBuffAtkSpeedValue = v; }
    float AddBuffAdAtkValue() const { return addBuffAdAtkValue; }
    void set_AddBuffAdAtkValue(float v) { addBuffAdAtkValue = v; }
    bool bInit() const { return m_bInit; }
    UNIT_OWNER unitOwnerType() const { return m_UnitOwner; }
    ComponentController* summonOwner() const { return m_SummonOwner; }
    const eng::Vector3& headPos() const { return m_headPos; }
    int32_t roundStartPos() const { return m_nStartPosIndex; }
    bool isRaidBoss() const { return m_bRaidBossUnit; }
    bool isCtBoss() const { return m_bCtBossUnit; }
    bool isTowerUnit() const { return m_bTowerUnit; }
    ComponentController* lastAttacker() const { return m_LastAttacker; }
    float UnitAniSpeed() const { return m_unitAniSpeed; }
    eng::Transform* get_transform() const { return m_transform; }
    const eng::Vector3& get_OriScale() const { return m_oriScale; }

    // ---- accessors and forwarders ----
    // The component-id counter, then counts it up.
    int32_t get_UniqueID();
    eng::Object* get_Obj() const { return m_pObj; }
    UnitEventHandler* get_UnitEventHandler() const { return m_evtHandle; }
    // Where the unit shows its hits, heals, states and death: the port in place when it was made.
    UnitPresenter& presenter() const { return *m_presenter; }
    void set_Presenter(UnitPresenter& port) { m_presenter = &port; }
    eng::Vector3 get_Pos() const;
    void set_Pos(const eng::Vector3& pos);
    eng::Vector3 get_BackPos() const;
    eng::Vector3 get_UnitCenterPos() const;
    eng::Transform* get_UnitCenterTrans() const { return m_centerTrans; }
    eng::Vector3 get_ViewPortPos() const;
    float get_UnitData(StatType type) const;
    float get_OriData(StatType type) const;
    int32_t get_UnitHpInt() const;
    UnitData* get_UnitData() const;
    const UnitTableData* get_UnitTable() const;
    void set_Hp(int32_t hp);
    void reset_InGameUnitData(StatType type, float value);
    eng::CharacterController* get_UnitCapsule() const;
    void set_UnitCapsule(eng::CharacterController* capsule);
    eng::NavMeshAgent* get_NavAgent() const;
    TeamType get_TeamType() const { return m_TeamType; }
    AIState get_AIState() const;
    // The agent's radius at the model's scale; the UnitRadius stat for a unit without an agent
    // (no movement component, or one that never moves).
    float get_Radius() const;

    // ---- movement (forwarded to the movement component) ----
    void set_Move(const eng::Vector3& targetPos, float speed);
    // At the unit's MoveSpeed stat.
    void set_Move(const eng::Vector3& targetPos);
    void set_MoveStop();
    void reset_MoveSpeed(float speed);
    void set_NavEnabled(bool use);
    // True for a unit without a movement component.
    bool checkMoveArrived(bool isRoundMove);
    eng::Vector3 get_TargetPos() const;
    // The agent's height; the capsule's without a movement component.
    float get_NavHeight() const;
    // Counts the effects that forbid walking (units of a team only; summons and copies ignore it).
    void set_MoveCondiFail(bool fail);
    bool check_MoveCondi() const { return m_nMoveCondiFailCount < 1; }
    // No effect forbids walking and the AI allows it.
    bool check_AvailableMove() const;

    // ---- hits: the damage pipeline and what it asks of the unit ----
    // The line's record, copied for this use, through the pipeline; nothing without a record.
    void set_Damage(UnitSkillData* line);
    // The same with the record weakened by the bounces so far.
    void set_ChainDamage(UnitSkillData* line, int32_t boundCnt);
    // The pipeline on the record, which it may rewrite (the amounts) or replace (a shield's).
    void set_Damage(DamageData& data);
    void set_Damage(DamageData& data, bool isPoisonDamage);
    // A record made for this one hit.
    void set_Damage(DamageData&& data) { set_Damage(data, false); }
    void set_Damage(DamageData&& data, bool isPoisonDamage) { set_Damage(data, isPoisonDamage); }
    // The second half of the pipeline: modifiers, reflection, life steal, meters, HP and death.
    void applyDamage(int32_t damage, bool bCritical, bool isPoisonDamage, DamageData& data);
    // The unit that takes this unit's hits in its place (an aura's), none when not redirected.
    ComponentController* get_ReplaceDmgCon() const;
    // True (refused) unless the hit is a normal attack of a melee unit (range 29 or less).
    bool check_BreakerDamageReturn(const DamageData& data) const;
    // Whether a living breaker of another team stands on the line to the target.
    bool Check_Breaker(ComponentController* target);
    // The stacking attack-speed passive, once per normal-attack hit.
    void CheckPassiveAtkSpeedUp();
    // The alchemy bonus against / the defence from a tribe; 0 outside HumanFemale..Devil.
    int32_t GetUnitAlchemyAddDmg(TribeType tribe) const;
    int32_t GetUnitAlchemyAddDef(TribeType tribe) const;
    // The unit's attacker stats as they stand now.
    SubDamageData get_SubDamageData() const;
    // Damage dealt and credited to the unit: its damage meter and its blood shield.
    void setAtkDamgae(int32_t damage);
    // The floating number and hit effect, scattered around the hit anchor.
    void showDamage(int32_t damage, bool bCritical, const std::string& effectType, TribeDamageType tribe);
    eng::Vector3 get_DamageTextPos() const;
    void set_StateImgEffect(StateTextType type);
    bool check_AllDodge() const;
    // Any unbeatable state; with checkAll false a dispellable one does not count.
    bool check_Unbeatable(bool checkAll) const;
    bool isExistDotType(DotType type) const;
    // Ends the unit's burns.
    void remove_Dot();
    // Magic charge (units with a charge component only).
    void add_ApChargeDmg(int32_t damage);
    int32_t get_ApChargeDmg() const;
    void reset_ApChargeDmg();
    RaidAIType get_RaidAIType() const;
    // The special skills tried after a normal attack's physical part hit the target.
    void run_NorSpSkill(ComponentController* target);
    // ---- end of hits ----

    // ---- buffs and debuffs (UnitBuffs.cpp) ----
    BuffController* buffController() const;
    // Fixed when the damage type has a fixed flag (ADFixed or APFixed), else Per.
    static BuffStatType get_BuffStatType(SkillDamageType damageType);
    bool IsExistBuffCutoff() const;
    // One entry through the cut-off check: false when a Buff-type entry is refused. A tower unit
    // keeps nothing but answers true.
    bool add_Buff(int32_t skillID, BuffSkillType kind, BuffType type, BuffStatType statType, float value,
                  float seconds);
    // The buff table: the command kind's state effect, then its Buff-type entries.
    void add_Buff(int32_t skillID, SkillCommandType cmdType, SkillDamageType damageType, BuffStatType statType,
                  float seconds, float value1, float value2);
    // The debuff table, straight into the controller (no cut-off check, towers not skipped).
    void add_deBuff(int32_t skillID, SkillCommandType cmdType, SkillDamageType damageType, BuffType buffType,
                    BuffStatType statType, float seconds, float value1, float value2);
    // The bind a grab leaves behind.
    void set_Binding(float seconds, int32_t skillID);
    // The attack bonus under control, at most once per BuffAdAtkMaxTime seconds.
    void SetAddBuffAdAtk();
    void InitBuffAdAtkMaxTime();
    // Ends every entry (the unit died).
    void init_BuffCon();

    // ---- crowd control (UnitCrowdControl.cpp) ----
    // Stun, airborne and frozen for the seconds (the guards first); also the end of a grab or push
    // that stuns.
    void set_StunOrAirBone(SkillCommandType type, float seconds);
    // The stun's start: the stun flag, attack and skills cancelled, the AI idle.
    void set_Stun(SkillCommandType kind);
    // Fear or charm without the guards (the burn explosion's fear comes here).
    void addMez(MezType type, float seconds, ComponentController* owner);
    // A new fear or charm component; none for other kinds.
    std::unique_ptr<ComponentBase> make_MadgeCom(ComponentController* owner, MezType type, float seconds);
    // Taunt by the owner for the seconds (the registry's taunt of a whole side comes here).
    void add_Angry(ComponentController* owner, float time);
    void setZhonya(UnitSkillData* line);
    bool isPetrifyingState() const;
    bool isZhonyaState() const;
    // Fear, taunt and charm lines do not take hold while the unit charges a mez or is attached.
    bool check_SkillImmune(SkillCommandType type) const;
    // A held anti-magic shield that has not ended.
    bool check_AntiMagic() const;

    // ---- healing, death and drops (UnitHeal.cpp) ----
    // The one heal: nothing for 0 or a unit that is not alive; the heal effect and the number when
    // asked; in three-lane PvP against a player the opponent's units keep their HP (only their net
    // damage moves).
    void set_Heal(int32_t heal, bool bEffect, bool bNumber);
    // HP up to the maximum; a player-owned unit counts what it really gained. Returns the HP.
    int32_t set_AddHp(int32_t add);
    // One regeneration tick: the RegenHp stat, when it is at least 1 and the unit misses more
    // than 1 HP.
    void set_AddHpPerSec();
    // The tap-skill heal with its "Tap_Heal" effect.
    void set_TapHeal(float heal);
    // A tap on the tap-mode boss with its "Tap_fx" effect; kills when it takes the last HP.
    void set_TouchDamage(float damage);
    // The death: a player-owned unit's die sound and a monster's drops; every unit's AI to DIE.
    void set_UnitDie();
    // The unit's drops go out at once: gold is collected, every other piece flies as its own box.
    void releaseDrops();
    // The record's drops, handed out once.
    std::vector<GetItemData> get_DropItemList();
    int32_t damageMeter() const;
    int32_t TotalHeal() const;

    // ---- the skill entry points (UnitSkills.cpp) ----
    // Everything outside the skill component starts, stops and charges skills through these; a
    // start puts the AI into SKILL.
    SkillComponent* skillComponent() const;
    // A skill when one is available, else the normal attack; the attack counter rises either way.
    void run_UnitAttack();
    // False once the result is decided or when nothing starts; else the AI goes to SKILL.
    bool run_UnitSkill();
    // run_UnitStateSkill, counting an attack when it started.
    bool check_UnitStateSkill();
    // As run_UnitSkill, asking only the kinds that need no target in range.
    bool run_UnitStateSkill();
    // 0 while an effect forbids skills; else the skill component's choice.
    int32_t run_AvailableSkillID(bool bStateCheck);
    bool run_MainSkill(bool bGuildBattleChange);
    // The passive shields, the special round-start skills, then the skill component's.
    bool run_RoundFirstSkill();
    void run_PassiveBuffSkill();
    // Only in the skill preview battle.
    void run_UIBattleSkill(int32_t skillID);
    bool run_DeathSkill();
    bool isAvailable_DeathSkill();
    void remove_DeathSkill();
    // Ends (or with the flag cancels) the running cast; the AI then searches a target.
    void Reset_Skill(bool bCancel);
    // Charges the main skill by the seconds (negative: discharges).
    void add_SkillCoolTime(float value);
    // A cool-time line: its damage, then the main skill charged (Reduce_CoolTime) or discharged
    // (Add_CoolTime) by the line's time value.
    void add_SkillCoolTime(UnitSkillData* line);
    // The main skill's remaining ÷ full delay (0 ready); 0 for a released unit.
    float get_SkillCoolTimeGaugeValue() const;
    // Counts the effects that forbid skills (player-owned units only) and keeps the HUD's mark
    // on while any holds; the count is not clamped.
    void set_SkillCondiFail(bool fail);
    bool check_SkillCondi() const { return m_nSkillCondiFailCount < 1; }
    // What the charges and main-skill starts were asked, in order, while StandInLog is on.
    struct StandInCalls {
        std::vector<float> skillCoolTime; // add_SkillCoolTime
        std::vector<bool> mainSkills;     // run_MainSkill
    };
    const StandInCalls& standInCalls() const { return m_standIns; }
    // ---- end of the skill entry points ----

    // ---- the status entry points the effect dispatch reaches ----
    // Each records its name and arguments while StandInLog is on (the dispatch's tests read the
    // list). Those of buffs, crowd control and shields act (UnitBuffs.cpp, UnitCrowdControl.cpp,
    // UnitShields.cpp); those of the effects still to come (UnitStatusCalls.cpp) do nothing else.
    struct StatusCall {
        const char* op;
        const UnitSkillData* line;
        ComponentController* other;  // the caster, where the call names one
        float value;
        eng::Vector3 dir;
        int32_t kind;  // a command or transformation kind, where the call names one
    };
    const std::vector<StatusCall>& statusCalls() const { return m_statusCalls; }
    void clearStatusCalls() { m_statusCalls.clear(); }
    // Buffs and debuffs (UnitBuffs.cpp). A buff line is ignored on a tower and when the unit is
    // immune to it; a debuff line deals its damage first, then skips immune, tower, raid-boss and
    // debuff-proof units. The text flag of add_Buff is not used.
    void add_Buff(UnitSkillData* line, bool bText);
    void add_Buff(UnitSkillData* line) { add_Buff(line, false); }
    void add_deBuff(ComponentController* caster, UnitSkillData* line, bool bEffect);
    void add_deBuff(ComponentController* caster, UnitSkillData* line) { add_deBuff(caster, line, true); }
    // The binding debuff and its effect (the effect also where the debuff was skipped).
    void set_Binding(UnitSkillData* line);
    void set_Berserk(UnitSkillData* line);
    // The dispatch's forms (recorded) of dispel and shield removal.
    void set_Dispell(UnitSkillData* line);
    void set_RemoveShield(UnitSkillData* line);
    // Ends Buff entries, the berserk look and whatever else a skill granted; debuffs stay.
    void set_Dispell();
    void set_RemoveShield();
    // The line's heal, then the cleanse.
    void set_CleanUnit(UnitSkillData* line);
    // Only under control: every component's cleanse.
    void set_CleanUnit();
    // Crowd control.
    void set_StunOrAirBone(UnitSkillData* line);
    void add_Silence(UnitSkillData* line);
    void set_Blind(UnitSkillData* line);
    void add_Mez(ComponentController* caster, UnitSkillData* line);
    void add_Angry(ComponentController* caster, UnitSkillData* line);
    void setPetrifying(UnitSkillData* line);
    void add_Interrupt(SkillCommandType type, UnitSkillCmdData* cmd, UnitSkillData* line, bool bDamage);
    // Damage and healing over time.
    void add_Dot(UnitSkillData* line);
    void add_DotHeal(UnitSkillData* line);
    void add_Immolation(UnitSkillData* line);
    void add_DamageAndDot(UnitSkillData* line);
    // Shields and immunities (UnitShields.cpp). A damage shield of the kind (a new component, or
    // the held one refreshed); the time is not used.
    void add_Shield(SkillCommandType kind, int32_t amount, float time);
    void add_Shild(UnitSkillData* line);
    void add_Unbeatable(UnitSkillData* line);
    void add_antiMagicShild(UnitSkillData* line);
    void add_returnDamage(UnitSkillData* line);
    void add_InvisibleBuff(UnitSkillData* line);
    void add_ShareShield(UnitSkillData* line);
    void add_AllDodge(UnitSkillData* line);
    // The guild battle's newcomer: a dispellable unbeatable state for the seconds.
    void add_guildChangeUnbeatable(float time);
    // Ends the boss-shield look, when the unit has one.
    void remove_BossShield();
    // Transformations and copies (kind: None 0, Frog 1, Jangsi 2).
    void add_ChangeUnit(UnitSkillData* line, int32_t changeType);
    void set_CopyUnit(const eng::Vector3& pos, UnitSkillData* line);
    void set_TextureChange(UnitSkillData* line);
    // Summons and timed bodies.
    void makeSummonUnit(UnitSkillData* line, const eng::Vector3& pos);
    void add_Satellite(UnitSkillData* line);
    void add_TimeBombController(UnitSkillData* line);
    void set_SelfRevial(UnitSkillData* line);
    // Back from the tomb stone with that share of the maximum HP (in percent): the model, the
    // agent, the gauge, the revival effect and text, the revival special skills, the passive
    // buffs and, unless casting, the AI's revival state. As often as it is asked.
    void revival_Unit(float hpPer);
    // A player-owned unit hands out its drops, then dies and becomes a tomb stone at once.
    void set_Suicide(UnitSkillData* line);
    // Displacement.
    void set_KnockBack(UnitSkillData* line, const eng::Vector3& dir);
    void set_changePosition(bool bHeroSkill, UnitSkillData* line);
    void set_AttacheMon(UnitSkillData* line, ComponentController* caster, float value);
    // Placed at once: its skill, attack and walk cancelled, the swap's effect on it.
    void setTeleportMove(const eng::Vector3& pos);
    // The between-round walk cut short: at the start slot of the round in the challenge boss's
    // walk, else at the walk's target; the clip ended, the AI idle.
    void SetTargetPosJump(BattleRound round);
    // Auras.
    void set_InGameMyAuraData(int32_t tableID, SkillCommandType type, float value, int32_t range, float time);

    void play_Ani(AniState state);
    float get_AniTime(AniState state) const;
    AniState get_AniState() const;
    float get_AniSpeed(AniState state) const;
    void pause_Ani(bool bPause);
    void set_EndAni();
    float get_AniPlayCnt() const;

    // ---- targeting, crowd control and the normal attack ----
    // Whether searches may pick the unit: not invisible, not in stasis, not waiting to spawn.
    bool tagetCheckOn() const;
    // Under crowd control: a stun, attach, silence, blind, mez, taunt, transformation, time-bomb
    // or push/grab component, or bound by its buffs.
    bool check_NoControl() const;
    // The AI's current attack target; none without an AI.
    ComponentController* get_TargetUnit() const;

    // ---- the unit's view (UnitView.cpp) ----
    // The model's gauge and the HUD's HP display of the unit.
    void Update_HpGauge(int32_t hp);
    // With the Hp stat.
    void Update_HpGauge();
    void set_HideHpGage(bool hide);
    // An Elba tower battle carrying the HP over: the missing share counted as damage taken.
    void set_ElbaHpGauge(float hpPer);
    // The same battles carrying the skill gauge over.
    void set_ElbaSkillGauge(float skillPer);
    // Every material of the model to the shader with the tint, unless it is the current one.
    void set_ChangeShader(const std::string& shaderName, const eng::Color& tint);
    void set_BaseShader();
    // The line marker (made on first use) in the mode for the unit.
    void show_SelectHero(TargetLineMode mode);
    void show_MoveLine(const eng::Vector3& point);
    void show_TouchMoveLine(const eng::Vector3& point, ComponentController* target);
    // Run dust on or off; never in low mode.
    void showRunParticle(bool show);
    // The skill component's full (true) or remaining cool-time.
    float get_SkillCoolTime(bool bMax) const;

    // ---- what the registry reaches of the unit (UnitRegistryCalls.cpp) ----
    // Forwarded to the aura component.
    AuraData* get_MyAura() const;
    void reset_AuraDataDic();
    void set_AuraData(AuraData* aura, ComponentController* owner);
    // The aura component's kind-to-value map to the buff controller.
    void set_AuraDataInBuffCon();
    // The AI's hold-position order; lifting it while holding turns the AI idle.
    void set_ControllPos(bool on);
    void set_ControllPosVec(const eng::Vector3& pos);
    // The AI's state change that carries a position.
    void set_AIState(AIState state, const eng::Vector3& pos);
    // The AI's forced target (a taunt), and the player's target order.
    void set_AngryTarget(ComponentController* target);
    void set_ControlAtk(ComponentController* target);
    ComponentController* get_ControlTargetUnit() const;
    // Drops the AI's target unless taunted.
    void resetTargetUnit();
    void ReceivePvpHpData(const PvpEnemyInfoPacket& packet);

    // How many raid hero records reached the unit (the raid's relay tests count them).
    struct RegistryStandIns {
        int raidPackets = 0;  // ReceiveRaidData
    };
    void setMonsetSelect(bool on);
    // Hangs the challenge tower's target marker under the unit's HP bar.
    void InitTarget();
    void find_Target();
    // A raid hero's record: the AI applies it, then the unit takes its HP.
    void ReceiveRaidData(const RaidPacketData& packet);
    // The raid boss as the aggregate reports it, with the master flag and the slot it targets:
    // the HP; the target unless mid-attack; on the other clients the turn, the place, the skill
    // and the state (RaidBossAI.cpp).
    void ReceiveRaidBossData(bool master, int32_t targetSlot, const RaidBossPacket& packet);
    // A three-lane record of the opponent's unit. A fallen hero the peer reports standing again
    // comes back with full HP and nothing else of the record; otherwise the AI applies it.
    void ReceivePvpData(const PvpPacketData& packet);
    // Starts the skill a peer's record names.
    void run_SkillRaidView(int32_t skillID);
    RegistryStandIns& registryStandIns() { return m_registryStandIns; }

    // Starts the normal attack and the AI's ATTACK state; nothing when the attack is disabled
    // (skill id below 0) or the model has none.
    void set_NormalAttack();
    // The row exists and its attack range is below 30.
    static bool isShortRange(const UnitTableData* row);
    // The attack animation plays faster when the delay is shorter than the clip; the attack and a
    // special move are retimed for the new speed and delay.
    void set_AttackDelay(float delay);
    void reset_Attack();
    void reset_AttackDelay();
    void set_ChangeNormalAttackData(float time, int32_t level);
    bool check_AvailableAttack() const;
    AttackData* get_NormalAttackData() const;
    // The attack counter of the unit's battle values.
    void add_AttackCount(int32_t n);
    UnitAttackData* get_UnitAtkData() const { return m_pUnitAtkData; }
    // The stat truncated.
    int32_t get_NormalDamage(StatType stat) const;
    AttackComponent* attackComponent() const;

    // The point where an attack's hit frame or a skill's cast moment acts (UnitSkills.cpp):
    // charges the main skill by the unit's attack cool time; an attack without a skill strikes
    // the target directly (setNormalAttack); any other becomes a command for the skill manager,
    // whose delivery is the answer (none for a direct hit).
    using SkillLineList = std::shared_ptr<std::vector<UnitSkillData>>;
    BaseSkillControl* use_Skill(AttackData* atk, const SkillLineList& lines, bool bNormalAttack, int32_t atkIndex,
                                int32_t seed);
    // The direct hit of a plain attack on the current target: none without a target; a ranged unit
    // (attack range 30 or more) whose line to the target a living enemy breaker blocks deals none.
    void setNormalAttack(int32_t AD, bool bBlind, bool bNormalAttack, const SubDamageData& subDamage,
                         const std::string& effectName, int32_t maxAtkCnt, int32_t atkIndex);
    // A changed-normal-attack line: its word over the unit, then the change for the line's time at
    // its level.
    void set_norAtkChange(UnitSkillData* line);
    // The skill component's attack record of the running skill / of a held skill; none without.
    AttackData* get_RunSkillAttackData() const;
    AttackData* get_SkillAttackData(int32_t skillID) const;
    struct SkillUseCall {
        AttackData* atk;
        bool bNormalAttack;
        int32_t atkIndex;
        int32_t seed;
        bool blind;   // a normal attack of a blinded unit
        bool direct;  // an attack without a skill: a direct hit
    };
    // Hears what every unit asks of `use_Skill` (tests listen; the game sets none); an empty one
    // stops listening.
    using SkillUseListener = std::function<void(const ComponentController& unit, const SkillUseCall& call)>;
    static void SetSkillUseListener(SkillUseListener listener);

    // ---- the unit's AI (UnitAI.cpp) and its tombstone step (UnitTombStone.cpp) ----
    // The AI's guarded state change (a variant's override runs).
    void set_AIState(AIState state);
    // The target, unless the unit is taunted and the taunt is not to be ignored; none changes nothing.
    void set_Target(ComponentController* unit, bool ignoreTaunt);
    // The raid boss's own target write; none changes nothing.
    void set_RaidBossTarget(ComponentController* unit);
    void set_LookAtTarget(const eng::Vector3& point);
    // The AI state is none of None, SPAWN, TombStone and DESTROY.
    bool check_AILive() const;
    // The unit's marker (made on first use) from the unit to the target, in the colour.
    void show_TargetLine(ComponentController* target, const eng::Color& color);
    // The AI has a taunt target.
    bool isAngry() const;
    // The host of an attached unit; a given host puts the AI into Attach.
    void set_AttachCon(ComponentController* attached);
    // Run when the AI enters TombStone: the death skill, else the death reported to the battle.
    void set_UnitTombStone();
    // ---- end of the unit's AI ----

    // The core components by class (none when missing).
    DataComponent* dataComponent() const;
    AnimationComponent* aniComponent() const;
    MoveComponent* moveComponent() const;
    AIComponent* aiComponent() const;

    // Whether the map is walked now (changes must be queued then).
    bool walking() const { return m_nWalkDepth > 0; }

private:
    void ProcessChangeList();
    // Components that left the map during this update; freed once the change list is done, so
    // a record naming one never points at freed memory while the list is processed.
    std::vector<std::unique_ptr<ComponentBase>> m_leaving;
    std::unique_ptr<ComponentMap> m_released;
    StandInCalls m_standIns;
    std::vector<StatusCall> m_statusCalls;
    void recordStatus(const char* op, const UnitSkillData* line, ComponentController* other = nullptr,
                      float value = 0.f, const eng::Vector3& dir = eng::Vector3::zero(), int32_t kind = 0);
    // The buff and debuff line forms without the record of the call.
    void applyBuffLine(UnitSkillData* line);
    void applyDebuffLine(ComponentController* caster, UnitSkillData* line, bool bEffect);
    // The dispatch's helpers.
    int32_t get_ShieldAmount(UnitSkillCmdData* cmd, UnitSkillData* line) const;
    int32_t get_HealAmount(UnitSkillCmdData* cmd, UnitSkillData* line) const;
    ComponentController* get_AmountRefUnit(UnitSkillCmdData* cmd, UnitSkillData* line) const;
    eng::Vector3 get_KnockBackDir(UnitSkillCmdData* cmd, UnitSkillData* line) const;
    eng::Vector3 get_SideDir(UnitSkillCmdData* cmd) const;
    void set_VampDamage(UnitSkillCmdData* cmd, UnitSkillData* line, int32_t valueIndex);
    void set_DashDamage(UnitSkillCmdData* cmd, UnitSkillData* line);
    RegistryStandIns m_registryStandIns;
};
