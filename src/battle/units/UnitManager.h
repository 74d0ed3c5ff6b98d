#pragma once
// The registry of the current battle's units. It makes them (on pooled models), files them by
// side in three lists, runs their frame heroes first, removes finished summons and copies, and
// releases everything when the battle ends. List order is the tie-break order of every search.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/units/BattleState.h"
#include "battle/units/ComponentType.h"
#include "data/rows/SkillEnums.h"
#include "data/rows/StageEnums.h"
#include "data/rows/StatType.h"
#include "data/rows/UnitEnums.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace eng {
class Object;
class Transform;
enum class SkinQuality;
}  // namespace eng
class ComponentController;
class GameUIControl;
class UnitSearchGrid;
class UnitEventHandler;
class UnitData;
class ChallengeTowerWaveData;
class AuraData;
class DamageData;
struct RaidPacketData;
struct PvpPacketData;
struct PvpEnemyInfoPacket;

class UnitManager {
public:
    using UnitList = std::vector<std::unique_ptr<ComponentController>>;
    // The trace names a unit without a net key by an ordinal of the battle counted from here; net
    // keys (raid slots, the PvP units' ids) stay far below it.
    static constexpr int32_t kTraceOrdinalBase = 1'000'000;

    static UnitManager& instance();
    UnitManager();
    ~UnitManager();

    UnitList monUnitList;
    UnitList heroUnitList;
    UnitList noTouchMonList;
    ComponentController* ChallengeTowerArriveModeTarget = nullptr;
    eng::Ref<eng::Object> heroObj, monsterObj, noTouchMonObj;

    // ---- life cycle ----
    // Releases every unit, then takes the three roots from the in-game root of `hud`, the battle's
    // HUD (none in a test world or a bare scene: the roots stand alone). The units' registry keeps
    // that handle for the HUD's other calls (the tower debuff, the hero selection).
    void init_UnitManager(GameUIControl* hud);
    // The roots' transforms; a root that is gone makes init_UnitManager run first.
    eng::Transform* heroParent();
    eng::Transform* monsterParent();
    eng::Transform* noTouchMonParent();
    void release_Unit();
    void release_MonsterUnit();
    void release_NoTouchUnit();
    // Takes one filed unit out of its list and destroys it; every other unit forgets it first.
    void remove_Unit(ComponentController* unit);

    // ---- construction (none when the pool had no model: the unit is not filed) ----
    ComponentController* make_HeroUnit(UnitData* data, const eng::Vector3& startPos, const eng::Vector3& targetPos,
                                       int32_t startPosIndex, bool noTouch, bool noMove);
    ComponentController* make_MonUnit(UnitData* data, const eng::Vector3& startPos, const eng::Vector3& targetPos,
                                      int32_t startPosIndex, int32_t guildListIndex, bool noTouch, bool noMove);
    ComponentController* make_MonUnit(UnitData* data, const eng::Vector3& startPos, const eng::Vector3& targetPos,
                                      int32_t startPosIndex, bool noTouch, bool noMove);
    ComponentController* make_RealRaidHeroUnit(UnitData* data, const eng::Vector3& startPos,
                                               const eng::Vector3& targetPos, int32_t startPosIndex,
                                               int32_t realRaidIndex, bool bAI);
    ComponentController* make_SummonUnit(ComponentController* owner, UnitData* data, const eng::Vector3& startPos,
                                         const eng::Vector3& targetPos, float summonTime);
    ComponentController* make_CopyUnit(ComponentController* owner, TeamType team, UnitData* data,
                                       const eng::Vector3& startPos, const eng::Vector3& targetPos, float runTime);
    // Keeps a record made for a unit of this battle (a copy's) until the units are released.
    UnitData* keepRecord(std::unique_ptr<UnitData> record);

    // ---- per frame ----
    // Each list from last to first: units with their update flag set run their frame; a summon or
    // copy that is then in TombStone is destroyed and removed at once. Units added during the walk
    // run from the next frame on.
    void Update_Hero();
    void Update_Monster();
    void init_BattleRound(BattleRound round);

    // ---- magic charge ----
    // A magic hit on the team charges every living unit of the other side.
    void add_APChargeDmg(TeamType hitTeam, int32_t damage);
    // ---- end of magic charge ----

    // ---- lookups ----
    UnitList& listOf(TeamType team) { return team == TeamType::Hero ? heroUnitList : monUnitList; }
    // The first unit of the side in TombStone that is neither a tower nor a summon or copy.
    ComponentController* get_TombStoneUnit(TeamType team);

    // ---- team and target queries ----
    // Read-only single passes over one side list (the hero list for Hero, the monster list for any
    // other side; the no-touch list never) in list order, keeping a running best that only a
    // strictly better unit replaces, so the earliest unit wins a tie. None when nothing qualifies.
    // Only get_TargetMeUnitList allocates.

    // By a skill row's target rule; myPos is read by LongRange, owner by NowHpLow_NotMe. Rules the
    // callers resolve themselves (None, CurrentTarget, All, Totem, Die, NowHpLow_Mem_2) give none.
    ComponentController* get_SkillTypeCondiUnit(TeamType side, SkillTargetCondi condi, const eng::Vector3& myPos,
                                                ComponentController* owner);
    // Among live units of a team that are not spawning: the highest stat (above -1).
    ComponentController* get_StatHighUnit(TeamType side, StatType stat);
    // The lowest stat; the owner is skipped and returned only when it is the sole candidate.
    ComponentController* get_StatLowUnit(TeamType side, StatType stat, ComponentController* owner = nullptr);
    // Every live unit that is not spawning (summons and copies too) draws 0..99 from the shared
    // generator in turn; the first draw below 30 wins, else the last candidate.
    ComponentController* get_RandomUnit(TeamType side);
    // The first unit of a team under crowd control, alive or not.
    ComponentController* get_NoControlUnit(TeamType side);
    // The live unit of a team, not spawning, farthest from myPos.
    ComponentController* get_LongRangeUnit(TeamType side, const eng::Vector3& myPos);

    // Nearest units: only distances below 9999 count. They are answered from a grid of the side's
    // positions (UnitSearchGrid.h), read again once anything may have moved a unit (the engine
    // counts every forgetting of a filed unit's kept world position, whatever moved it or a
    // transform above it) or the list or a unit's model changed. The answer is the whole walk's,
    // unit for unit.
    // The nearest live, targetable unit other than ignoreCon.
    ComponentController* get_NearTargetUnit(TeamType side, const eng::Vector3& pos, ComponentController* ignoreCon);
    ComponentController* get_NearTargetUnit(TeamType side, const eng::Vector3& pos);
    // The nearest live unit of that attack type or job (targetable or not); else get_NearTargetUnit.
    ComponentController* get_NearTargetbyAttackType(TeamType side, AttackType attackType, const eng::Vector3& pos);
    ComponentController* get_NearTargetbyJob(TeamType side, JobType jobType, const eng::Vector3& pos);
    // The nearest live, targetable unit not attached to a monster; no fallback.
    ComponentController* get_NearTargetUnitNotAttachCom(TeamType side, const eng::Vector3& pos);
    // The live, targetable unit of the job with the highest stat above 0; else get_NearTargetUnit.
    // It walks the grid's members, whose table rows the grid keeps.
    ComponentController* get_TargetbyJobHighAttack(TeamType side, JobType jobType, StatType stat,
                                                   const eng::Vector3& pos);

    // How the nearest searches find their unit: through the grid, by walking the whole list, or
    // both, stopping the program when they differ (the tests run so, every battle they play
    // checking the grid against the walk).
    enum class SearchMode { Grid, Walk, Checked };
    static inline SearchMode searchMode = SearchMode::Grid;
    // A unit was given its model or left without one, or its stats component came or went: the
    // kept models and stats components are looked up again.
    static void noteUnitModel() { ++s_nUnitModels; }

    // Units of the side whose current target is the unit, alive or not.
    int32_t get_TargetMeUnitNum(const ComponentController* unit, TeamType side);
    std::vector<ComponentController*> get_TargetMeUnitList(const ComponentController* unit, TeamType side);

    // The side a skill goes to: the caster's own for MyTeam, the other side for every other value
    // (All included).
    static TeamType get_SkillSendTeamType(bool bHeroSkill, SkillTarget targetTeam);
    UnitList& get_SkillSendTeamList(bool bHeroSkill, SkillTarget targetTeam);

    // The unit whose capsule is on the touched object: heroes (towers and copies skipped), monsters.
    ComponentController* get_CompareHeroChar(const eng::Object* obj);
    ComponentController* get_CompareMonsterChar(const eng::Object* obj);

    // ---- per round, side-wide, display, lookups, packets (UnitManagerOps.cpp) ----
    bool m_bTimeTowerBuff = false;
    TimeDungeonType m_timeDgnType = TimeDungeonType::Max;
    ComponentController* m_pPauseCon = nullptr;

    // The regeneration tick: every live hero, then every live monster.
    void Set_HpPerSec();
    // Auras received are forgotten, every live unit's own aura spread, then handed on.
    void Update_Aura();
    // One aura from pos to the sides its skill row names; range 0 reaches the whole side.
    void set_AuraData(bool bHero, AuraData* aura, const eng::Vector3& pos, ComponentController* owner);
    // The round-start skills (whether any ran) and the time-tower shield of the monsters.
    bool checkFirstSkill();
    // Every unit's animation step alone.
    void updateAni();

    void set_TeamAllDie(TeamType team);
    void set_SummonAllDie();
    void set_NoTouchMonDie();
    void setEnemyTeamAllAngry(ComponentController* owner, float time);
    // Units of the other side targeting the unit search anew.
    void resetAggro(ComponentController* unit);
    // The share shield: every other live unit of the owner's side takes a reflect-type hit of ad
    // and ap from the record's attacker.
    void set_ShareDamage(ComponentController* owner, const DamageData& damage, int32_t ad, int32_t ap);

    // Focus pause of a hero's main skill: every model to "Focus", and back to "Default".
    void pause_Unit(ComponentController* unit);
    void resume_Unit(ComponentController* unit);
    void hideHeroTeam(bool hide);
    void hideMonsterTeam(bool hide);
    // The hero list for a non-zero team, else the monster list.
    void hideTeamHpGauge(int32_t team, bool hide);
    void setMonsetSelect(bool on);
    // Every live hero holds (or leaves) the position.
    void set_ControllMove(bool move, const eng::Vector3& targetPos);

    // A model for the screens, none when the asset is not loaded.
    eng::Object* make_GUIUnit(const std::string& name, const eng::Vector3& pos, const eng::Vector3& rot,
                              eng::Transform* parent, const std::string& layerName, bool onShadow,
                              eng::SkinQuality skinQuality);
    eng::Object* make_GUIUnit(const std::string& name, const eng::Vector3& pos, const eng::Vector3& rot,
                              eng::Transform* parent, const std::string& layerName, bool onShadow);
    eng::Object* make_GUIUnit(const std::string& name, eng::Transform* parent, const std::string& layerName,
                              bool onShadow);

    // The first listed unit (heroes, then monsters, then the untouchable ones) whose view it is;
    // none for a view no listed unit has. Answered from an index of the views, made again when a
    // list or a unit's model changed: a battle's deliveries ask it for every unit they reach, and
    // a walk reads each unit of a crowd. A unit is given its view with its model.
    ComponentController* unitOfView(const UnitEventHandler* view);
    // Whether one of the three lists holds the unit (a plain reference the registry may have let
    // go of, compared, never read); from the same index.
    bool isListed(const ComponentController* unit);
    // The first unit of the side with the net key, live or not.
    ComponentController* get_NetHero(TeamType team, int32_t key);
    // targetTeam in the sender's frame (0 searches my heroes); none when that unit is not live.
    ComponentController* getPvpTargetUnit(int32_t targetTeam, int32_t key);
    int32_t get_TeamLiveUnitNum(TeamType team);
    // No monster (summons aside) is spawning, live or holding a death skill.
    bool check_AllMonDie();
    // The fallen monster of the highest monster group, the earliest on a tie.
    ComponentController* get_LastMon();

    // Another player's raid hero.
    void ReceiveRaidData(int32_t index, const RaidPacketData& data);
    // The PvP opponent's unit: applied, or made when new (next hero, summon or copy).
    void ReceivePVPData(const PvpPacketData& data);
    void ReceivePvpHpData(const PvpEnemyInfoPacket& data);
    // The opponent's copy from a packet; none when no monster has the owner's net key.
    ComponentController* make_pvpCopyUnit(int32_t ownerNetID, int32_t unitNetID, const eng::Vector3& pos,
                                          int32_t tableID, int32_t level, int32_t transcendLevel, uint8_t attPer,
                                          float seconds);

private:
    eng::Ref<GameUIControl> m_hud;
    // Counted process-wide: a model or a list changed in one registry is seen by any.
    static inline uint64_t s_nUnitModels = 0;
    static inline uint64_t s_nListChanges = 0;
    std::unique_ptr<UnitSearchGrid> m_heroGrid, m_monGrid;
    struct ViewIndex {
        struct Entry {
            const UnitEventHandler* view;
            uint32_t order;  // the unit's place in the walk over the lists
            ComponentController* unit;
        };
        std::vector<Entry> byView;  // by view, each view's first unit only
        std::vector<const ComponentController*> units;  // every listed unit, by address
        const void* data[3] = {};
        std::size_t size[3] = {};
        uint64_t listChanges = 0, unitModels = 0;
        bool built = false;
    } m_viewIndex;
    ComponentController* unitOfViewWalk(const UnitEventHandler* view) const;
    bool isListedWalk(const ComponentController* unit) const;
    ViewIndex& viewIndex();
    // The side list's grid, read again when it may be out of date; none for another list or while
    // the searches walk.
    const UnitSearchGrid* searchGrid(const UnitList& list);
    UnitSearchGrid* gridOf(const UnitList& list) {
        return &list == &heroUnitList ? m_heroGrid.get() : &list == &monUnitList ? m_monGrid.get() : nullptr;
    }
    ComponentController* makePlay(TeamType side, UnitList& list, std::unique_ptr<ComponentController> unit,
                                  UnitData* data, const eng::Vector3& startPos, const eng::Vector3& targetPos,
                                  int32_t startPosIndex);
    static void UpdateList(UnitList& list);
    static void DestroyList(UnitList& list);
    // Every unit made gets the next trace ordinal before it is built (its first lines name it) and
    // a spawn line once filed.
    void numberUnit(ComponentController& unit);
    ComponentController* file(UnitList& list, std::unique_ptr<ComponentController> unit);
    eng::Transform* parentOf(eng::Ref<eng::Object>& root);
    // Records the registry made itself (the opponent's copies), kept until the battle's release.
    std::vector<std::unique_ptr<UnitData>> m_records;
    // Units numbered since the battle's units were last released.
    int32_t m_nUnitsNumbered = 0;
    // The skills the current aura pass has spread side-wide (range 0), by the sides reached, with
    // how many units each reached: a later spread of one to the same sides would find every receiver
    // holding it already (nothing in the pass kills or revives). A fixed few, so that a pass
    // allocates nothing; past them a spread is simply made.
    struct AuraPass {
        struct Spread {
            int32_t skill;
            bool heroes, monsters;
            int64_t receivers;
        };
        std::array<Spread, 16> sideWide{};
        std::size_t spreads = 0;
        bool on = false;
    } m_auraPass;

};
