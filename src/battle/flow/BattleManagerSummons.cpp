// Units a skill brings onto the field during a fight, and the map's traps. Every random draw of
// the placement comes from the battle's shared generator in a fixed order (offset, then the free
// spot search, x before z), so a battle's trace stays the same from run to run.
#include <cmath>
#include <memory>
#include <utility>

#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModes.h"
#include "battle/flow/CastleManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/flow/map/MapInfo.h"
#include "battle/skills/BaseSkillControl.h"
#include "battle/skills/SkillManager.h"
#include "battle/skills/UnitSkillCmdData.h"
#include "battle/units/AIComponent.h"
#include "battle/units/BattleTrace.h"
#include "battle/units/ComponentController.h"
#include "battle/units/DamageData.h"
#include "battle/units/UnitComponents.h"
#include "battle/units/UnitManager.h"
#include "data/rows/StageTables.h"
#include "data/tables/TableDataManager.h"
#include "engine/Navigation.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"

namespace {
using C = SkillCommandType;

// Any team other than Monster counts as the hero side here, so a true result does not prove the
// team is exactly TeamType::Hero.
bool HeroSide(const ComponentController* unit) { return unit->get_TeamType() != TeamType::Monster; }

// The opponent's device places and revives that side's units in the three-lane match against a
// player: its packets bring them.
bool LeftToPackets(TeamType team) { return BattleModes::current().movesByPackets(team); }

// A unit being killed already holds no place among the survivors.
bool Falling(const ComponentController* unit) {
    const AIState s = unit->get_AIState();
    return s == AIState::DIE || s == AIState::TombStone || s == AIState::DESTROY;
}
}  // namespace

// ---- summons ----

void BattleManager::makeSummonUnit(int32_t summonType, ComponentController* owner, int32_t tableID, int32_t level,
                                   int32_t transcend, const eng::Vector3& skillPos, const DamageData* damage,
                                   float lifetime) {
    if (!owner) return;
    // When the opponent's device drives the Monster side, its summons arrive through
    // makePvpSummonUnit. Making one here as well would put the same unit on the field twice, so
    // the call ends before any random number is drawn.
    if (isPvpBattle() && owner->get_TeamType() == TeamType::Monster && LeftToPackets(TeamType::Monster)) return;
    CastleManager& castle = CastleManager::instance();
    UnitManager& units = UnitManager::instance();
    eng::Random& rnd = eng::Random::instance();
    const TeamType ownerTeam = owner->get_TeamType();
    eng::Vector3 start, target = eng::Vector3::zero();
    SkillCommandType effect = C::Revival;
    bool offset = true;
    switch (SummonType(summonType)) {
        // The new unit rises where a unit lies in its tombstone. Fallen units of the Hero team are
        // looked up first whichever side the owner is on, then those of the Monster team. With
        // none on either side nothing is summoned and no counter moves. The fallen unit itself is
        // left as it is.
        case SummonType::TombStone: {
            ComponentController* fallen = units.get_TombStoneUnit(TeamType::Hero);
            if (!fallen) fallen = units.get_TombStoneUnit(TeamType::Monster);
            if (!fallen) return;
            start = fallen->get_Pos();
            effect = C::Summon;
            break;
        }
        // The owner's own slot on its own side of the current round, so the summon appears where
        // the owner began the round.
        case SummonType::StartPos:
            start = ownerTeam != TeamType::Monster ? castle.getHeroStartPos(m_BattleRound, owner->roundStartPos())
                                                   : castle.getMonsterStartPos(m_BattleRound, owner->roundStartPos());
            break;
        // A random slot on the opposite side's start positions. This draw comes before the offset
        // draw further down, so moving it would change the sequence taken from the shared
        // generator.
        case SummonType::StartPosIndex:
            start = ownerTeam == TeamType::Hero ? castle.getMonsterStartPos(m_BattleRound, rnd.Range(1, 15))
                                                : castle.getHeroStartPos(m_BattleRound, rnd.Range(1, 5));
            break;
        case SummonType::Owner: start = owner->get_Pos(); break;
        // The unit lands exactly on the skill point and gets a target beyond it on the line from
        // the owner. With the owner at (0,0,0) and the point at (6,0,8), dist is 10, dir is
        // (0.6,0,0.8) and the target is the point plus 20 along dir, (18,0,24). When both points
        // coincide dir is zero, which avoids a division by zero and leaves the target on the
        // point. No offset is drawn in this case.
        case SummonType::SkillPos: {
            start = skillPos;
            const eng::Vector3 line = skillPos - owner->get_Pos();
            const float dist = line.magnitude();
            const eng::Vector3 dir = dist > 0.f ? line / dist : eng::Vector3::zero();
            target = skillPos + dir * (dist + 10.f);
            offset = false;
            break;
        }
        // The place behind the enemy picked by the HpHigh condition. If no enemy qualifies, the
        // skill point serves instead, so the summon still happens.
        case SummonType::HighHpEnemyBack: {
            const TeamType foes = ownerTeam == TeamType::Hero ? TeamType::Monster : TeamType::Hero;
            ComponentController* high = units.get_SkillTypeCondiUnit(foes, SkillTargetCondi::HpHigh, owner->get_Pos(), owner);
            start = high ? high->get_BackPos() : skillPos;
            break;
        }
        default: return;
    }
    // Scatters the unit by up to 3 units on the ground plane. The drawn height is dropped so that
    // the unit keeps the height of its start position.
    if (offset) {
        const eng::Vector3 r = rnd.insideUnitSphere() * 3.f;
        start += eng::Vector3(r.x, 0.f, r.z);
    }
    if (!addSummonUnit(tableID, level, transcend, nullptr, owner, effect, AIState::SPAWN, start, target, lifetime,
                       damage))
        return;
    // The cap is applied after the new unit has been added, so the newcomer counts towards it and
    // an older summon makes room.
    limitSummons(owner);
    // These counters go up with a summon and are not lowered when limitSummons kills one, so they
    // do not tell how many summons are alive.
    if (HeroSide(owner))
        ++m_nMySummonUnitNum;
    else
        ++m_nEnemySummonUnitNum;
}

// Caps the living summons of one owner, with a separate limit for raid bosses and towers. It
// relies on the side's unit list holding the newest units at the back. If the limit were 2 and the
// owner had three summons, the walk would keep the last two and kill the first.
void BattleManager::limitSummons(ComponentController* owner) {
    const int32_t limit = owner->isRaidBoss() || owner->isTowerUnit() ? kRaidBossSummonLimit : kSummonLimit;
    UnitManager::UnitList& list = UnitManager::instance().listOf(HeroSide(owner) ? TeamType::Hero : TeamType::Monster);
    int32_t kept = 0;
    // From the newest: the first `limit` stay, the older ones die.
    for (size_t i = list.size(); i-- > 0;) {
        ComponentController* u = list[i].get();
        // Summons of other owners do not count, and neither do ones already falling; otherwise a
        // dying unit would use up a place or be killed a second time.
        if (!u || u->unitOwnerType() != UNIT_OWNER::SummonUnit || u->summonOwner() != owner || Falling(u)) continue;
        if (++kept > limit) u->set_UnitDie();
    }
}

// The common path of the summons in this file: it builds a record, makes the unit from it, then
// sets key, state, facing and effect. The owner must not be null, since it is dereferenced without
// a check; the callers test it first. A null result means no unit was made, and callers must then
// leave their counters alone.
ComponentController* BattleManager::addSummonUnit(int32_t tableID, int32_t level, int32_t transcend,
                                                  std::shared_ptr<std::vector<int32_t>> skillLevels,
                                                  ComponentController* owner, SkillCommandType effect, AIState state,
                                                  const eng::Vector3& startPos, const eng::Vector3& targetPos,
                                                  float summonTime, const DamageData* damage) {
    UnitManager& units = UnitManager::instance();
    // Ownership of the record passes to UnitManager, and the pointer kept here is borrowed. The
    // skill level list is moved in, which empties just this function's own shared_ptr.
    UnitData* data = units.keepRecord(
        std::make_unique<UnitData>(tableID, 1, level, transcend, 1, std::move(skillLevels), 0, 0, 0, nullptr));
    // The skill's attack values replace those of the record before the unit is built from it.
    // Without damage data the record keeps its own stats.
    if (damage) {
        data->set_UnitStatDirect(StatType::AD, float(damage->AD));
        data->set_UnitStatDirect(StatType::AP, float(damage->AP));
    }
    if (isPvpBattle() && owner->isTowerUnit()) data->useSkinNo(owner->get_TeamType() == TeamType::Hero ? 0 : 1);
    ComponentController* unit = units.make_SummonUnit(owner, data, startPos, targetPos, summonTime);
    if (!unit) return nullptr;
    // The key is taken after the unit is known to exist, so a failed summon uses up no number in
    // the three-lane sequence.
    if (m_BattleState == BattleState::ThreeBattle)
        unit->set_netUnitKey(BattleModes::current().nextThreeLaneSummonKey(owner->get_TeamType()));
    unit->set_AIState(state);
    // A summon with a lifetime faces the same way as its owner: the look-at point is one forward
    // step of the owner, measured from the new unit. Units without a lifetime are not turned here.
    if (summonTime > 0.f)
        if (const eng::Transform* t = owner->get_transform()) unit->set_LookAtTarget(unit->get_Pos() + t->forward());
    EffectManager::instance().make_SkCmdEffect(effect, startPos);
    if (BattleTrace::on()) BattleTrace::Event("summon:", {owner->traceKey(), tableID, unit->traceKey()});
    return unit;
}

// Brings count units at once. Unlike makeSummonUnit it applies no summon limit and leaves the
// summon counters untouched. A count of zero or less makes nothing.
void BattleManager::makeVariousSummonUnit(SkillCommandType type, ComponentController* owner, int32_t tableID,
                                          int32_t level, int32_t transcend, int32_t count,
                                          std::shared_ptr<std::vector<int32_t>> skillLevels) {
    if (!owner) return;
    if (isPvpBattle() && owner->get_TeamType() == TeamType::Monster && LeftToPackets(TeamType::Monster)) return;
    // The random search is centred on slot 3 of the Monster side whichever side the owner is on.
    // The raid map placement ignores this centre.
    const eng::Vector3 centre = CastleManager::instance().getMonsterStartPos(m_BattleRound, 3);
    for (int32_t i = 0; i < count; ++i) {
        const eng::Vector3 pos = getSummonPos(type, count, i, centre);
        // On the raid map the first two units enter through SPAWN and later ones start in IDLE.
        // With a count of 4, units 0 and 1 spawn while 2 and 3 stand idle at once.
        const AIState state = type == C::Summon_RaidMap && i > 1 ? AIState::IDLE : AIState::SPAWN;
        // skillLevels is passed as a copy of the shared_ptr on every turn, so the move inside
        // addSummonUnit does not leave the next unit without its levels.
        ComponentController* unit = addSummonUnit(tableID, level, transcend, skillLevels, owner, type, state, pos,
                                                  eng::Vector3::zero(), 0.f, nullptr);
        // A tower of several fires its main skill after 5 s of battle and then retires.
        if (unit && type == C::Summon_Various && unit->isTowerUnit())
            unit->add_ComponentInGame(std::make_unique<TimeSkillComponent>(unit, kTimeSkillTowerSeconds));
    }
}

eng::Vector3 BattleManager::getSummonPos(SkillCommandType type, int32_t count, int32_t number,
                                         const eng::Vector3& centre) {
    if (type == C::Summon_RaidMap) {
        // The first half goes to the Round2 positions and the rest to Round3, on even slots that
        // repeat after seven units. With a count of 14, units 0 to 6 take slots 0, 2, up to 12 of
        // Round2, and units 7 to 13 take the same slots of Round3. An odd count such as 5 splits 2
        // and 3, because the division rounds down.
        const BattleRound round = number >= count / 2 ? BattleRound::Round3 : BattleRound::Round2;
        return CastleManager::instance().getMonsterStartPos(round, (number % 7) * 2);
    }
    return getRandSummonPos(centre);
}

// Draws points in a square of 90 by 90 around the centre until one is free. The first 101 tries
// ask for 30 units of clearance; after that each failure cuts it by a quarter, so try 102 asks for
// 22.5 and the next for about 16.9. The shrinking is what lets the search end on a crowded field.
eng::Vector3 BattleManager::getRandSummonPos(const eng::Vector3& centre) {
    eng::Random& rnd = eng::Random::instance();
    float radius = 30.f;
    for (int32_t tries = 1;; ++tries) {
        // x and z are drawn in separate statements because C++ leaves the evaluation order of
        // function arguments open. Drawing both inside the Vector3 call could swap them between
        // builds and change the trace.
        const float x = rnd.Range(-45.f, 45.f);
        const float z = rnd.Range(-45.f, 45.f);
        const eng::Vector3 at = centre + eng::Vector3(x, 0.1f, z);
        if (checkSummonPos(at, radius)) return at;
        if (tries > 100) radius *= 0.75f;
    }
}

bool BattleManager::checkSummonPos(const eng::Vector3& point, float radius) {
    eng::NavMeshHit hit;
    // A point with no walkable ground within 100 units counts as free, so the search stops there
    // instead of drawing again.
    if (!eng::NavMesh::SamplePosition(point, hit, 100.f, 1)) return true;
    UnitManager& units = UnitManager::instance();
    for (TeamType side : {TeamType::Hero, TeamType::Monster})
        for (const auto& u : units.listOf(side))
            if (u && u->check_UnitLive() && (u->get_Pos() - hit.position).magnitude() < radius) return false;
    return true;
}

// Places an opponent's summon at the position given by the caller. The owner is found by its
// network key, and if it is not on the field the summon is dropped. No random offset and no summon
// limit apply, so the result follows the arguments alone.
void BattleManager::makePvpSummonUnit(int32_t ownerKey, int32_t unitKey, const eng::Vector3& pos, int32_t tableID,
                                      int32_t level, int32_t transcend) {
    ComponentController* owner = UnitManager::instance().get_NetHero(TeamType::Monster, ownerKey);
    if (!owner) return;
    ComponentController* unit = addSummonUnit(tableID, level, transcend, nullptr, owner, C::Revival, AIState::SPAWN,
                                              pos, eng::Vector3::zero(), 0.f, nullptr);
    if (!unit) return;
    // This must come after addSummonUnit, which gives the unit a locally counted key during a
    // three-lane battle. The key passed in replaces it, so that later lookups by that key find
    // this unit.
    unit->set_netUnitKey(unitKey);
    ++m_nEnemySummonUnitNum;
}

// ---- revival ----

void BattleManager::revival_Unit(ComponentController* owner, TeamType team, float hpPer) {
    if (isPvpBattle() && team == TeamType::Monster && LeftToPackets(TeamType::Monster)) return;
    ComponentController* fallen = UnitManager::instance().get_TombStoneUnit(team);
    if (!fallen) return;
    // The reviving unit, if there is one, is turned towards the fallen unit before the revival. A
    // null owner is allowed and just skips this.
    if (owner) {
        owner->set_Target(fallen, false);
        owner->set_LookAtTarget(fallen->get_Pos());
    }
    revival_Unit(fallen, hpPer);
}

void BattleManager::revival_Unit(ComponentController* unit, float hpPer) {
    // Only a unit still in its tombstone can be revived. This keeps a repeated call from raising
    // the team count twice for one unit.
    if (!unit || unit->get_AIState() != AIState::TombStone) return;
    unit->revival_Unit(hpPer);
    if (HeroSide(unit))
        ++m_nMyTeamCount;
    else
        ++m_nEnemyTeamCount;
}

// ---- traps ----

void BattleManager::start_TrapData() {
    // The old traps go first, before any of the early returns, so a round or stage without traps
    // does not keep those of the round before.
    release_Trap();
    const MapTrapInfo* info = CastleManager::instance().trapInfo();
    if (!info || !GameData::SelectStage) return;
    const StageTableData* row = TableDataManager::instance().get_StageTableData(GameData::SelectStage->stageIndex());
    if (!row || !row->bUseTrap()) return;
    // Picks the map's traps that belong to the current round. The trap, timer, area and flag lists
    // share one index, so an entry added to one needs its partner in the others; the last two are
    // sized once the number of traps is known.
    for (const eng::Ref<TrapData>& ref : info->m_TrapData) {
        TrapData* trap = ref.get();
        if (!trap || trap->m_nRound != int32_t(m_BattleRound)) continue;
        m_TrapData.emplace_back(trap);
        m_fTrapTime.push_back(trap->m_fStartTime);
    }
    m_TrapSkillAreaObject.assign(m_TrapData.size(), eng::Ref<eng::Object>());
    m_bMakeSkillArea.assign(m_TrapData.size(), false);
}

// Runs each trap's countdown: warning area, then the skill, then a new loop. With a start time of
// 10, a ready time of 3 and a loop time of 8, the area appears after 7 seconds, the skill fires at
// 10, the next warning comes at 15 and the next shot at 18.
void BattleManager::update_Trap(float dt) {
    for (size_t i = 0; i < m_TrapData.size() && i < m_fTrapTime.size(); ++i) {
        TrapData* trap = m_TrapData[i].get();
        if (!trap) continue;
        m_fTrapTime[i] -= dt;
        // The flag keeps the area from being made again on every update of the warning period. A
        // trap without a ready effect gets no warning but still fires.
        if (!m_bMakeSkillArea[i] && m_fTrapTime[i] - m_fTrapReadyTime <= 0.f && !trap->m_ReadyEffectName.empty())
            make_TrapSkillArea(*trap, i);
        if (m_fTrapTime[i] <= 0.f) {
            // Removing the area also resets its flag, which allows the warning of the next loop.
            destroy_TrapArea(i);
            make_TrapSkill(*trap, i);
            m_fTrapTime[i] = trap->m_fLoopTime;
        }
    }
}

void BattleManager::make_TrapSkillArea(TrapData& trap, size_t index) {
    // Set before the effect is loaded, so an effect that cannot be made is tried once per loop and
    // not on every update.
    m_bMakeSkillArea[index] = true;
    if (BattleTrace::on()) BattleTrace::Event("trap: warn", {int64_t(index)});
    eng::Object* anchor = trap.m_TrapPosTr.get();
    const eng::PrefabRef res = SkillManager::instance().makeSkillEffectPath(trap.m_ReadyEffectName);
    eng::Object* area = res ? res.Instantiate(anchor) : nullptr;
    if (!area) return;
    // The area is a child of the trap's anchor, so zero local position and rotation lay it exactly
    // on the trap.
    area->transform().setLocalPosition(eng::Vector3::zero());
    area->transform().setLocalRotation(eng::Quaternion::identity());
    m_TrapSkillAreaObject[index] = area;
}

void BattleManager::make_TrapSkill(TrapData& trap, size_t index) {
    if (BattleTrace::on()) BattleTrace::Event("trap: fire", {int64_t(index)});
    auto lines = std::make_shared<UnitSkillDataList>();
    lines->emplace_back(trap.m_SkillIndex, 100);
    // No caster: the skill belongs to the enemy side and carries no one's stats.
    auto cmd = std::make_shared<UnitSkillCmdData>(nullptr, std::move(lines), nullptr, false, false, 0);
    cmd->m_bHeroSkill = false;
    eng::Object* anchor = trap.m_TrapPosTr.get();
    // A trap without an anchor fires at the world origin and its skill is not turned afterwards.
    const eng::Vector3 at = anchor ? anchor->transform().position() : eng::Vector3::zero();
    BaseSkillControl* made = SkillManager::instance().makeLinkSkill(trap.m_EffectName, at, std::move(cmd),
                                                                    eng::Quaternion::identity());
    // The skill's shape is laid out as the trap is turned.
    if (made && anchor) made->object()->transform().setLocalRotation(anchor->transform().rotation());
}

void BattleManager::destroy_TrapArea(size_t index) {
    if (index >= m_TrapSkillAreaObject.size()) return;
    // The reference may already be empty, for example when the warning effect could not be made.
    // Resetting it and the flag is still needed for the next loop.
    if (eng::Object* area = m_TrapSkillAreaObject[index].get()) eng::Object::Destroy(area);
    m_TrapSkillAreaObject[index].reset();
    m_bMakeSkillArea[index] = false;
}

// Removes the areas of all traps at once. It does not touch the flags, so release_Trap clears
// those itself.
void BattleManager::destroy_TrapArea() {
    for (eng::Ref<eng::Object>& ref : m_TrapSkillAreaObject)
        if (eng::Object* area = ref.get()) eng::Object::Destroy(area);
    m_TrapSkillAreaObject.clear();
}

void BattleManager::release_Trap() {
    m_TrapData.clear();
    m_fTrapTime.clear();
    m_bMakeSkillArea.clear();
    destroy_TrapArea();
}
