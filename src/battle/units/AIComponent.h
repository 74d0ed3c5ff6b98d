#pragma once
// A unit's AI: the decision-maker of every battle unit. It owns the unit's AIState, its target,
// the taunt flag and the player's orders, and each frame decides whether the unit searches, walks,
// attacks, casts or plays out a state another component imposed. Every other part of the battle
// changes a unit's state through set_AIState, which keeps to the allowed transitions, plays the
// state's animation and switches the unit's capsule on or off.
//
// The per-mode variants below derive from it: the preview's units only finish their clips, the
// three-lane match's own heroes come back after a while, a connected opponent's units and the
// raid's other heroes play out the records their peers send (AIVariants.cpp).
#include <array>
#include <optional>
#include <vector>

#include "battle/units/ComponentBase.h"
#include "data/rows/SkillCommandType.h"
#include "data/rows/UnitEnums.h"
#include "engine/Math.h"
#include "engine/Ref.h"

struct RaidPacketData;
struct PvpPacketData;
class SkillTableData;
class TimeBombControl;
namespace eng {
class Object;
class Transform;
}  // namespace eng
namespace tk {
class Sprite;
}  // namespace tk

class AIComponent : public ComponentBase {
public:
    // Seconds between two periodic target searches.
    static constexpr float kSearchAiCool = 0.3f;
    // A unit holding a position stands once it is closer than this to it.
    static constexpr float kControlPosArrive = 8.f;
    // The pause after a walk the player ordered.
    static constexpr float kControIdleTime = 1.f;
    // The raid boss's turn toward its look point, per second of frame time.
    static constexpr float kRaidBossTurnRate = 10.f;

    explicit AIComponent(ComponentController* owner);

    // ---- component base, slot order ----
    void Update() override;
    void init() override;
    void destroy() override {}
    void InitRound() override;
    void pauseUnit(bool bPause) override;
    bool check_AvailableMove() const override;
    AIState get_AIState() const override { return m_aiState; }
    ComponentController* get_TargetUnit() const override { return m_targetUnitCon; }
    // ---- own virtual operations, slot order ----
    // The guarded state change with the new state's entry actions.
    virtual void set_AIState(AIState state);
    virtual RaidAIType get_RaidAIType() const { return RaidAIType::None; }
    virtual void set_TargetUnit(ComponentController* unit) { m_targetUnitCon = unit; }
    // A unit taken out of the battle is no longer aimed at, attached to or followed.
    void forgetUnit(const ComponentController* gone) {
        if (m_targetUnitCon == gone) m_targetUnitCon = nullptr;
        if (m_ControlTargetUnitCon == gone) m_ControlTargetUnitCon = nullptr;
        if (m_AttachUnitCon == gone) m_AttachUnitCon = nullptr;
    }
    // Whether a hit may interrupt the unit with a hit reaction.
    virtual bool check_HitAbleState() const;
    // One decision step: search, walk, attack or wait.
    virtual void play_AIUpdate();
    virtual void LookAtTarget(const eng::Vector3& point);
    // The network variants apply packets; the plain AI ignores them.
    virtual void ReceiveGameData(const RaidPacketData& packet) { (void)packet; }
    // A three-lane record carries its target too; a variant that does not read it takes the rest.
    virtual void ReceiveGameData(const PvpPacketData& packet);

    // ---- operations ----
    // The state change that carries a position: no guards, no previous state kept.
    void set_AIState(AIState state, const eng::Vector3& pos);
    void find_Target();
    bool check_AvailableAttack() const;
    bool check_AvailableSkill() const;
    bool check_TargetLive() const;
    // |distance| less both radii within the attack range; a no-touch unit always, outside the
    // challenge-tower battle.
    bool check_TargetAttackRange() const;
    // Taunt: a given unit sets the flag and becomes the target; none clears the flag.
    void set_bAngry(ComponentController* unit);
    bool get_bAngry() const { return m_bAngry; }
    // The player's target order; the next decision step searches again (unless idle).
    void set_ControlTargetUnit(ComponentController* unit);
    ComponentController* get_ControlTargetUnit() const { return m_ControlTargetUnitCon; }
    void set_ControllPos(bool on) { m_bControllMove = on; }
    void set_ControllPosVec(const eng::Vector3& pos) { m_vControllPos = pos; }
    void set_AttachUnit(ComponentController* unit) { m_AttachUnitCon = unit; }
    // Where the unit first walks to; replaced by the SPAWNCheck and CONTROLPOS orders.
    void set_TargetPos(const eng::Vector3& pos) { m_targetPos = pos; }
    const eng::Vector3& get_AITargetPos() const { return m_targetPos; }
    AIState get_BeforAIState() const { return m_beforAIState; }
    // The raid boss's look point.
    const eng::Vector3& get_LookPoint() const { return targetPos; }

    // ---- fields, in the game's order ----
    bool m_bControllMove = false;
    eng::Vector3 m_vControllPos;
    AIState m_aiState = AIState::None;
    AIState m_beforAIState = AIState::None;
    ComponentController* m_AttachUnitCon = nullptr;
    ComponentController* m_targetUnitCon = nullptr;
    ComponentController* m_ControlTargetUnitCon = nullptr;
    eng::Vector3 m_targetPos;
    TeamType m_myTeamType = TeamType::Monster;
    TeamType m_enemyTeamType = TeamType::Hero;
    float m_nUnitRadius = 0.f;
    float m_nUnitAttackRange = 0.f;
    bool m_bAngry = false;
    AIType m_AiType = AIType::Normal;
    float m_nSearchAiCool = 0.f;
    float SEARCH_AI_COOL = kSearchAiCool;
    float m_nControIdleTime = 0.f;
    AniState m_stateRunAni = AniState::None;
    bool m_bCharactorController = false;
    bool m_bRaidBossAI = false;
    AIState m_PauseState = AIState::None;
    eng::Vector3 m_StatePos;
    bool m_bPause = false;
    eng::Vector3 targetPos;

protected:
    // The search of a decision step: nobody found stops the unit and stands it idle.
    void play_AIFindTarget();
    // In range: attack or wait; out of range: a state-condition skill or the walk.
    void check_Attack();
    // The new state's entry actions.
    void enterState(AIState state);
    // The raid boss's turn toward its look point.
    void turnToLookPoint();
    void setCapsule(bool on);
};

// The skill preview battle's units: they decide nothing; they only finish their hit, attack and
// skill clips and then stand until the preview orders them again.
class UI_AIComponent : public AIComponent {
public:
    using AIComponent::AIComponent;
    void Update() override;
};

// A hero of the real-time raid: the own one (My) decides here; another player's (View) follows
// its records; one the AI plays (HeroAI) decides on the room master's client and follows the
// master's records elsewhere.
class RaidHeroAIComponent : public AIComponent {
public:
    RaidHeroAIComponent(ComponentController* owner, RaidAIType kind) : AIComponent(owner), m_RaidAIType(kind) {}
    void Update() override;
    void set_AIState(AIState state) override;
    using AIComponent::set_AIState;
    RaidAIType get_RaidAIType() const override { return m_RaidAIType; }
    void play_AIUpdate() override;
    void ReceiveGameData(const RaidPacketData& packet) override;
    using AIComponent::ReceiveGameData;

    RaidAIType m_RaidAIType;
};

// One area of a raid boss's cast: its centre, and the hero a time bomb sits on.
struct RaidBossSkillAreaData {
    RaidBossSkillAreaData(int32_t raidIndex, const eng::Vector3& pos, ComponentController* unit)
        : m_TargetRaidIndex(raidIndex), m_TargetPos(pos), m_TargetCon(unit) {}
    int32_t m_TargetRaidIndex = 0;
    eng::Vector3 m_TargetPos;
    ComponentController* m_TargetCon = nullptr;
};

// The boss of the real-time raid (and the avoid-mode boss of the challenge tower). Besides its
// plain AI it casts area skills on a skill-count cycle: warning markers first, fading from white
// to red over the casting time, then the skill's next row strikes every area.
class RaidMonAIComponent : public AIComponent {
public:
    static constexpr int32_t kBossSkillSlots = 5;
    static constexpr int32_t kMultiLaserLanes = 10;
    static constexpr float kLaneWidth = 24.f, kLaneLength = 240.f;

    using AIComponent::AIComponent;
    void Update() override;
    void destroy() override;
    void set_AIState(AIState state) override;
    using AIComponent::set_AIState;
    RaidAIType get_RaidAIType() const override { return RaidAIType::Mon; }
    // The room's boss records name the boss's target (set_RaidBossTarget); only the challenge
    // tower's own battle lets the boss choose one itself.
    void set_TargetUnit(ComponentController* unit) override;

    static eng::Vector3 get_CenterPos() { return eng::Vector3::zero(); }
    static eng::Vector3 get_MultiLaserPos(int32_t lane) { return {float(lane) * kLaneWidth - 108.f, 2.f, 0.f}; }
    static bool check_CastingSkill(SkillCommandType kind);
    static bool check_SetRaidSkillTarget(const ComponentController* unit);
    // Starts the skill's warning phase (a row of another kind casts nothing).
    void set_RaidBossSkill(int32_t skillID, int32_t level);
    // The casting time is over: the next row strikes each area.
    void run_RealRaidBossSkill();
    // Markers and countdown displays go.
    void remove_SkillArea();
    // Every countdown display takes the whole seconds last counted.
    void showTimeBombCount();

    std::vector<std::optional<RaidBossSkillAreaData>> m_SkillAreaData;
    std::vector<eng::Ref<eng::Object>> m_SkillAreaArr;
    std::vector<eng::Ref<tk::Sprite>> m_BossSkillAreaSp;
    std::vector<eng::Ref<TimeBombControl>> m_TimeBombConList;
    const SkillTableData* m_UseSkillTable = nullptr;
    std::array<int32_t, kBossSkillSlots> m_nSkillCntArr{};
    int32_t m_nSkillCntIndex = 0;
    float m_fSkillCastingTime = 0.f;
    float m_fCastingRunTime = -1.f;
    int32_t m_nUseSkillIndex = 0;
    int32_t m_nUseSkillLevel = 0;
    float timeBoomCountTime = 0.f;

private:
    void makeSkillArea(bool circle, const eng::Vector3& pos, eng::Transform* parent, const eng::Vector3& scale);
};

// Three-lane PvP: the own units, and the opponent's when the AI plays them. A fallen hero of a
// player waits as a tomb stone at its start slot and comes back with full HP.
class ThreeBattleAIComponent : public AIComponent {
public:
    using AIComponent::AIComponent;
    void Update() override;
    void set_AIState(AIState state) override;
    using AIComponent::set_AIState;

    float m_nRevivalCool = 0.f;
    // A revival is pending (apart from the unit's own update switch).
    bool m_bUpdateOn = false;
};

// Three-lane PvP: the units of a connected opponent. They decide nothing; they play out the
// states, turns, moves, attacks and skills of the opponent's records.
class PvpUnitAIComponent : public AIComponent {
public:
    // How long a received position takes to reach.
    static constexpr float kPacketMoveTime = 0.35f;

    using AIComponent::AIComponent;
    void Update() override;
    void set_AIState(AIState state) override;
    using AIComponent::set_AIState;
    void play_AIUpdate() override {}
    void ReceiveGameData(const PvpPacketData& packet) override;
    using AIComponent::ReceiveGameData;
};
