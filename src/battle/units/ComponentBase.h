#pragma once
// The base of every battle-unit component. A component belongs to one unit (ComponentController),
// takes the unit's next unique id when it is made, and is reached by the unit's ComponentType.
// The virtual operations come in the game's slot order; the first four every component writes,
// the others answer nothing, 0 or none unless a component overrides them.
#include <cstdint>
#include <map>
#include <memory>

#include "battle/units/AIState.h"
#include "battle/units/AniState.h"
#include "battle/units/ComponentType.h"
#include "engine/Math.h"
#include "data/rows/StatType.h"

class ComponentController;
class UnitData;
class SubDamageData;
class AuraData;
// The buff kinds (declared with the buffs); only its name is needed here.
enum class BuffSkillType : int32_t;

// A component's own fields start with the few its frame reads first, so that they share the
// memory its table pointer and these are on: a large battle's frame waits on memory for every
// line it touches, unit after unit.
class ComponentBase {
public:
    explicit ComponentBase(ComponentController* owner);
    virtual ~ComponentBase();
    ComponentBase(const ComponentBase&) = delete;
    ComponentBase& operator=(const ComponentBase&) = delete;

    // ---- slot order ----
    virtual void Update() = 0;
    // Sets the component's type and prepares it.
    virtual void init() = 0;
    // Undoes the component's effects when it leaves the map.
    virtual void destroy() = 0;
    // Start of a battle round.
    virtual void InitRound() = 0;
    virtual void cleanUnit() {}
    virtual void pauseUnit(bool bPause) { (void)bPause; }
    virtual float get_UnitData(StatType type) const {
        (void)type;
        return 0.f;
    }
    virtual int32_t get_UnitHpInt() const { return 0; }
    virtual float get_OriData(StatType type) const {
        (void)type;
        return 0.f;
    }
    virtual float get_SkillCoolGaugeValue() const { return 0.f; }
    // A fresh snapshot of the unit's attacker stats; none from the base.
    virtual std::shared_ptr<SubDamageData> get_SubDamageData() { return nullptr; }
    virtual bool check_AvailableMove() const { return false; }
    virtual AIState get_AIState() const { return AIState::None; }
    virtual AniState get_AniState() const { return AniState::None; }
    virtual void set_Animation(AniState state) { (void)state; }
    virtual ComponentController* get_TargetUnit() const { return nullptr; }
    virtual float get_SkillCoolTime(bool bMax) const {
        (void)bMax;
        return 0.f;
    }
    virtual float get_SkillCoolTimeGaugeValue() const { return 0.f; }
    virtual UnitData* get_UnitData() const { return nullptr; }
    virtual void set_Move(const eng::Vector3& target, float speed) {
        (void)target;
        (void)speed;
    }
    virtual void reset_MoveSpeed(float speed) { (void)speed; }
    virtual void stop_Move() {}
    virtual void set_AuraData(AuraData* data, ComponentController* owner) {
        (void)data;
        (void)owner;
    }
    virtual void reset_AuraDataDic() {}
    virtual AuraData* get_MyAuraData() const { return nullptr; }
    virtual ComponentController* get_ReplaceDmgCon() const { return nullptr; }
    virtual const std::map<BuffSkillType, float>* get_AuraBuffDataDic() const { return nullptr; }
    virtual void update_BuffConAuraDic(const std::map<BuffSkillType, float>& dic) { (void)dic; }
    virtual void add_ApChargeDmg(int32_t damage) { (void)damage; }

    // ---- properties ----
    int32_t uniqueID() const { return m_nUniqueID; }
    ComponentController* controller() const { return m_Controller; }
    ComponentType comType() const { return m_ComponentType; }
    void set_comType(ComponentType type) { m_ComponentType = type; }
    CompState state() const { return m_State; }
    // False for a component whose Update does nothing: the unit's frame walk passes it by without
    // touching it (a large battle's frame waits on memory, a line for each component it visits).
    bool runsEachFrame() const { return m_bRunsEachFrame; }

protected:
    // Pause sets the state aside (a second pause keeps the first one's) and the resume brings it back.
    void holdStateWhilePaused(bool bPause) {
        if (bPause) {
            if (m_State == CompState::Pause) return;
            m_pauseState = m_State;
            m_State = CompState::Pause;
        } else if (m_State == CompState::Pause) {
            m_State = m_pauseState;
        }
    }

    ComponentController* m_Controller;
    ComponentType m_ComponentType = ComponentType::MoveComponent;
    int32_t m_nUniqueID;
    CompState m_State = CompState::Init;
    CompState m_pauseState = CompState::Init;
    // Read once, as the unit's map takes the component.
    bool m_bRunsEachFrame = true;
};

// The life cycle the timed status components share: the effect starts on the first frame (Init →
// Run), the duration counts down by the frame time while running, the component ends itself by
// queuing its own removal (End), and `destroy` undoes the effect when the removal is carried out.
// Pause keeps the state aside; round start ends it. Cleansing ends only the components whose
// cleanUnit says so (the crowd controls), not every timed state. The constructor runs this
// class's init (type set, state Init); a component with more to prepare does it in its own
// constructor.
class TimedStatusComponent : public ComponentBase {
public:
    TimedStatusComponent(ComponentController* owner, ComponentType type, float duration);

    void Update() override;
    void init() override;
    void InitRound() override { set_Destroy(); }
    void pauseUnit(bool bPause) override { holdStateWhilePaused(bPause); }

    // Queues the component's own removal, ends its effect object and sets End; nothing in End.
    virtual void set_Destroy();

    float remainTime() const { return m_fRemainTime; }
    void set_RemainTime(float seconds) { m_fRemainTime = seconds; }

protected:
    // The effect's start (first frame) and the end of its effect object.
    virtual void startEffect() {}
    virtual void endEffect() {}
    // Whether the component ends as soon as its unit is no longer alive.
    virtual bool endsWithUnit() const { return true; }
    // First countdown in the starting frame (true) or from the next one.
    virtual bool countsFirstFrame() const { return true; }
    // Whether the time left has run out (most components: at 0 or less).
    virtual bool expired() const { return m_fRemainTime <= 0.f; }
    // Whether the duration runs only while the battle is in a fighting state.
    virtual bool countsOnlyInBattle() const { return false; }

    ComponentType m_type;
    float m_fRemainTime;
};
