#pragma once
// The registry of the current battle's units. It makes them (on pooled models), files them by
// side in three lists, runs their frame heroes first, removes finished summons and copies, and
// releases everything when the battle ends. List order is the tie-break order of every search.
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/units/BattleState.h"
#include "battle/units/ComponentType.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace eng {
class Object;
class Transform;
}  // namespace eng
class ComponentController;
class UnitData;
class ChallengeTowerWaveData;

class UnitManager {
public:
    using UnitList = std::vector<std::unique_ptr<ComponentController>>;

    static UnitManager& instance();

    UnitList monUnitList;
    UnitList heroUnitList;
    UnitList noTouchMonList;
    ComponentController* ChallengeTowerArriveModeTarget = nullptr;
    eng::Ref<eng::Object> heroObj, monsterObj, noTouchMonObj;

    // ---- life cycle ----
    // Releases every unit, then takes the three roots from the HUD's in-game root.
    void init_UnitManager();
    // The roots' transforms; a root that is gone makes init_UnitManager run first.
    eng::Transform* heroParent();
    eng::Transform* monsterParent();
    eng::Transform* noTouchMonParent();
    void release_Unit();
    void release_MonsterUnit();
    void release_NoTouchUnit();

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

    // ---- per frame ----
    // Each list from last to first: units with their update flag set run their frame; a summon or
    // copy that is then in TombStone is destroyed and removed at once. Units added during the walk
    // run from the next frame on.
    void Update_Hero();
    void Update_Monster();
    void init_BattleRound(BattleRound round);

    // ---- lookups ----
    UnitList& listOf(TeamType team) { return team == TeamType::Hero ? heroUnitList : monUnitList; }
    // The first unit of the side in TombStone that is neither a tower nor a summon or copy.
    ComponentController* get_TombStoneUnit(TeamType team);

private:
    ComponentController* makePlay(TeamType side, UnitList& list, std::unique_ptr<ComponentController> unit,
                                  UnitData* data, const eng::Vector3& startPos, const eng::Vector3& targetPos,
                                  int32_t startPosIndex);
    static void UpdateList(UnitList& list);
    static void DestroyList(UnitList& list);
    eng::Transform* parentOf(eng::Ref<eng::Object>& root);
};
