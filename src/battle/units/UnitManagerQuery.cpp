/*
 * Answers questions about who is where and who is strongest, for targeting, skills and event
 * lookups. Each indexed search has a plain walk over the unit lists as its reference: Walk mode
 * uses the walk alone, and Checked mode runs both and aborts if they disagree. The view index and
 * the side grids are caches, rebuilt on demand when the stamps they were built under no longer
 * match the lists, so a change to the lists or models must move those counters. An index and its
 * walk must therefore settle ties alike, in favour of the earliest unit in list order. Searches
 * for a preferred job or attack type fall back to the nearest unit that may be aimed at.
 */
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "battle/units/ComponentController.h"
#include "battle/units/UnitCompare.h"
#include "battle/units/UnitManager.h"
#include "battle/units/UnitSearchGrid.h"
#include "data/rows/HeroTables.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "platform/Log.h"

namespace {

// A nearest unit must be closer than this.
constexpr float kNearLimit = 9999.f;
// A random pick stops at a draw below this (of 0..99).
constexpr int32_t kRandomPickBelow = 30;

// Both arrival states count, so a unit is out of the stat searches until it has left the two of
// them.
bool IsSpawning(const ComponentController& u) {
    const AIState ai = u.get_AIState();
    return ai == AIState::SPAWN || ai == AIState::SPAWNCheck;
}

bool IsSummonOrCopy(const ComponentController& u) { return u.unitOwnerType() != UNIT_OWNER::Player; }

// Live, not spawning and a unit of a team: who the stat and range searches consider.
bool IsStatCandidate(const ComponentController& u) {
    // Anything not owned by a Player is refused, so summons and copies never win a stat or
    // farthest-unit search.
    return !IsSpawning(u) && u.check_UnitLive() && !IsSummonOrCopy(u);
}

// The nearest unit of the list that passes the test, closer than the limit (the first of equally
// near ones). The test is pure and dearer than a distance, so only a unit nearer than the best so
// far is put to it: the same units become the best in the same order.
template <class Pred>
ComponentController* NearestWalk(const UnitManager::UnitList& list, const eng::Vector3& pos, Pred pass) {
    ComponentController* best = nullptr;
    // Starting at the limit makes it exclusive: a unit exactly 9999 away is not taken, and the
    // result is null when nobody is nearer.
    float bestDis = kNearLimit;
    for (const std::unique_ptr<ComponentController>& p : list) {
        ComponentController* u = p.get();
        if (!u) continue;
        const float dis = eng::Vector3::Distance(u->get_Pos(), pos);
        // The strict comparison keeps the first of two equally near units. With distances 7, 4, 4
        // the second unit wins, provided it passes the test, and the third is never put to it.
        if (dis < bestDis && pass(*u)) {
            bestDis = dis;
            best = u;
        }
    }
    return best;
}

// Text for the mismatch report only. A null unit reads as "none", so finding nobody on one side
// can be reported too.
std::string Named(const ComponentController* u) {
    if (!u) return "none";
    const eng::Vector3 p = u->get_Pos();
    return "unit " + std::to_string(u->traceKey()) + " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
           std::to_string(p.z) + ")";
}

// Demands the identical unit, not an equally good one. Two nulls agree. A difference is logged
// with both choices and then ends the process, so Checked mode cannot run on past a wrong index.
void CheckSame(const char* search, const ComponentController* grid, const ComponentController* walked) {
    if (grid == walked) return;
    platform::Log::Error(std::string(search) + " search: the grid chose " + Named(grid) + ", the walk " + Named(walked));
    std::abort();
}

// The unit of the job with the highest stat above 0 that lives and may be aimed at, the earliest
// of a tie. The tests are pure: the cheapest go first, and only a unit that would beat the best so
// far is asked whether it lives and may be aimed at. Over the list itself, or over the grid's
// members, whose rows and stats components are already at hand (a search over a crowd reads
// one line of each member instead of its walk through the unit).
const UnitTableData* RowOf(const std::unique_ptr<ComponentController>& p) { return p->get_UnitTable(); }
// These overloads let StrongestOfJob read a list entry and a grid member through the same three
// names. The list versions of RowOf and StatOf dereference the entry, so UnitOf has to be tested
// for null before they are called.
const UnitTableData* RowOf(const UnitSearchGrid::Member& m) { return m.row; }
ComponentController* UnitOf(const std::unique_ptr<ComponentController>& p) { return p.get(); }
ComponentController* UnitOf(const UnitSearchGrid::Member& m) { return m.unit; }
float StatOf(const std::unique_ptr<ComponentController>& p, StatType stat) { return p->get_UnitData(stat); }
// A member without a stats component counts as 0, and since only a value above 0 can win, it is
// never chosen.
float StatOf(const UnitSearchGrid::Member& m, StatType stat) { return m.data ? m.data->get_UnitData(stat) : 0.f; }

template <class Units>
ComponentController* StrongestOfJob(const Units& units, JobType jobType, StatType stat) {
    ComponentController* best = nullptr;
    // With 0 as the start, a unit whose stat is 0 never becomes the best. If the whole job has
    // nothing above 0 the result is null, and the caller turns to the nearest unit.
    float bestValue = 0.f;
    for (const auto& entry : units) {
        ComponentController* u = UnitOf(entry);
        if (!u) continue;
        const UnitTableData* row = RowOf(entry);
        if (!row || row->jobType != jobType) continue;
        const float v = StatOf(entry, stat);
        // The strict comparison keeps the earliest of a tie. For stats 90, 120 (dead), 90 the
        // result is the first unit: the dead one is refused without raising bestValue, and the
        // last does not exceed 90.
        if (v > bestValue && u->check_UnitLive() && u->tagetCheckOn()) {
            bestValue = v;
            best = u;
        }
    }
    return best;
}

// The same unit, through the side's grid when there is one.
template <class Pred>
ComponentController* Nearest(const UnitSearchGrid* grid, const UnitManager::UnitList& list, const eng::Vector3& pos,
                             Pred pass) {
    // No grid means Walk mode, or a list that has no grid of its own.
    if (!grid) return NearestWalk(list, pos, pass);
    // The same limit and the same test go to the grid as to the walk, otherwise the two could not
    // be compared.
    ComponentController* found = grid->Nearest(pos, kNearLimit, pass);
    if (UnitManager::searchMode == UnitManager::SearchMode::Checked) CheckSame("nearest unit", found, NearestWalk(list, pos, pass));
    return found;
}

}  // namespace

ComponentController* UnitManager::unitOfViewWalk(const UnitEventHandler* view) const {
    // The order heroes, monsters, no-touch monsters decides which unit wins when several share a
    // view. viewIndex goes through the lists in the same order.
    for (const UnitList* list : {&heroUnitList, &monUnitList, &noTouchMonList})
        for (const std::unique_ptr<ComponentController>& u : *list)
            if (u && u->get_UnitEventHandler() == view) return u.get();
    return nullptr;
}

bool UnitManager::isListedWalk(const ComponentController* unit) const {
    for (const UnitList* list : {&heroUnitList, &monUnitList, &noTouchMonList})
        for (const std::unique_ptr<ComponentController>& u : *list)
            if (u.get() == unit) return true;
    return false;
}

// Returns the shared index, rebuilding it first if the lists or the unit models have changed. The
// reference points to a member that a later call may rebuild, so entries should be used at once
// and not kept.
UnitManager::ViewIndex& UnitManager::viewIndex() {
    ViewIndex& ix = m_viewIndex;
    const UnitList* lists[3] = {&heroUnitList, &monUnitList, &noTouchMonList};
    // The change counters are compared first, then each list's storage address and length, which
    // also reveals a reallocated or resized list.
    bool current = ix.built && ix.listChanges == s_nListChanges && ix.unitModels == s_nUnitModels;
    for (int k = 0; k < 3 && current; ++k) current = ix.data[k] == lists[k]->data() && ix.size[k] == lists[k]->size();
    if (current) return ix;
    ix.byView.clear();
    ix.units.clear();
    uint32_t order = 0;
    for (int k = 0; k < 3; ++k) {
        for (const std::unique_ptr<ComponentController>& u : *lists[k]) {
            // Counted for empty slots as well, across all three lists, so the number is the
            // position the walk would reach.
            ++order;
            if (!u) continue;
            ix.units.push_back(u.get());
            // A unit without a view goes into the list of units but not into the view table, so
            // isListed still finds it.
            if (u->get_UnitEventHandler()) ix.byView.push_back({u->get_UnitEventHandler(), order, u.get()});
        }
        ix.data[k] = lists[k]->data();
        ix.size[k] = lists[k]->size();
    }
    // Sorted in place (a rebuild allocates nothing once the index has had room for the crowd);
    // of the units sharing a view the first in the walk's order is kept.
    std::sort(ix.byView.begin(), ix.byView.end(), [](const ViewIndex::Entry& a, const ViewIndex::Entry& b) {
        // std::less is used because a plain < between pointers to unrelated objects has no
        // guaranteed order. Equal views are ordered by walk position, which puts the one to keep
        // in front.
        return std::less<>()(a.view, b.view) || (a.view == b.view && a.order < b.order);
    });
    // std::unique drops only neighbouring equals, so it depends on the sort just done. It keeps
    // the first of each run: a view held at positions 2 and 5 stays with the unit at 2.
    ix.byView.erase(std::unique(ix.byView.begin(), ix.byView.end(),
                                [](const ViewIndex::Entry& a, const ViewIndex::Entry& b) { return a.view == b.view; }),
                    ix.byView.end());
    // Sorted with the same std::less that isListed passes to its binary search. The two must
    // match, or the search may miss units that are present.
    std::sort(ix.units.begin(), ix.units.end(), std::less<>());
    ix.listChanges = s_nListChanges;
    ix.unitModels = s_nUnitModels;
    ix.built = true;
    return ix;
}

ComponentController* UnitManager::unitOfView(const UnitEventHandler* view) {
    // Units without a view hold a null handler, so the walk would answer a null question with the
    // first of them. Leaving here keeps walk and index alike.
    if (!view) return nullptr;
    if (searchMode == SearchMode::Walk) return unitOfViewWalk(view);
    const ViewIndex& ix = viewIndex();
    const auto at = std::lower_bound(ix.byView.begin(), ix.byView.end(), view, [](const ViewIndex::Entry& e, const UnitEventHandler* v) {
        return std::less<>()(e.view, v);
    });
    // lower_bound gives the first entry not below the view, which may be the end or a different
    // view, so both are checked.
    ComponentController* found = at != ix.byView.end() && at->view == view ? at->unit : nullptr;
    if (searchMode == SearchMode::Checked) CheckSame("unit of a view", found, unitOfViewWalk(view));
    return found;
}

bool UnitManager::isListed(const ComponentController* unit) {
    if (!unit) return false;
    if (searchMode == SearchMode::Walk) return isListedWalk(unit);
    const ViewIndex& ix = viewIndex();
    const bool listed = std::binary_search(ix.units.begin(), ix.units.end(), unit, std::less<>());
    if (searchMode == SearchMode::Checked && listed != isListedWalk(unit)) {
        platform::Log::Error("listed unit search: the index and the walk differ");
        std::abort();
    }
    return listed;
}

// Returns the list's grid, brought up to date, or null when the caller should walk. The grid is
// stamped as a whole, so many searches between two changes share one build.
const UnitSearchGrid* UnitManager::searchGrid(const UnitList& list) {
    if (searchMode == SearchMode::Walk) return nullptr;
    UnitSearchGrid* grid = gridOf(list);
    if (!grid) return nullptr;
    // Besides the list and model counters, this stamp carries the count of watched moves, because
    // the grid depends on positions. The view index does not and can live through movement.
    const UnitSearchGrid::Stamp stamp{list.data(),
                                      list.size(),
                                      s_nListChanges,
                                      s_nUnitModels,
                                      eng::Transform::watchedMoves()};
    if (!grid->builtUnder(stamp)) grid->Build(list, stamp);
    return grid;
}

// Translates a skill's target condition into one of the searches below. myPos matters only for
// LongRange and owner only for NowHpLow_NotMe. Null means either that nobody fits or that the
// condition is not handled here.
ComponentController* UnitManager::get_SkillTypeCondiUnit(TeamType side, SkillTargetCondi condi,
                                                         const eng::Vector3& myPos, ComponentController* owner) {
    switch (condi) {
        // HpLow and HpHigh compare maximum health. The NowHp conditions use HpPer instead, so a
        // unit with a small maximum can be the HpLow choice without being hurt at all.
        case SkillTargetCondi::HpLow: return get_StatLowUnit(side, StatType::MaxHp);
        case SkillTargetCondi::HpHigh: return get_StatHighUnit(side, StatType::MaxHp);
        case SkillTargetCondi::ADLow: return get_StatLowUnit(side, StatType::AD);
        case SkillTargetCondi::ADHigh: return get_StatHighUnit(side, StatType::AD);
        case SkillTargetCondi::APLow: return get_StatLowUnit(side, StatType::AP);
        case SkillTargetCondi::ApHigh: return get_StatHighUnit(side, StatType::AP);
        case SkillTargetCondi::Random: return get_RandomUnit(side);
        case SkillTargetCondi::NowHpLow: return get_StatLowUnit(side, StatType::HpPer);
        case SkillTargetCondi::NoControl: return get_NoControlUnit(side);
        case SkillTargetCondi::LongRange: return get_LongRangeUnit(side, myPos);
        case SkillTargetCondi::NowHpLow_NotMe: return get_StatLowUnit(side, StatType::HpPer, owner);
        default: return nullptr;
    }
}

ComponentController* UnitManager::get_StatHighUnit(TeamType side, StatType stat) {
    ComponentController* best = nullptr;
    // Below zero on purpose, so a unit whose stat is 0 can still be chosen. The first of equal
    // values is kept.
    float bestValue = -1.f;
    for (const std::unique_ptr<ComponentController>& p : listOf(side)) {
        if (!p || !IsStatCandidate(*p)) continue;
        const float v = p->get_UnitData(stat);
        if (v > bestValue) {
            bestValue = v;
            best = p.get();
        }
    }
    return best;
}

// Finds the lowest value of the stat, the earliest of a tie. A given owner is left out of the
// comparison and returned only when no other candidate was found.
ComponentController* UnitManager::get_StatLowUnit(TeamType side, StatType stat, ComponentController* owner) {
    ComponentController* best = nullptr;
    bool ownerCandidate = false;
    // This is 2 to the power 31. A value has to be strictly below it to be taken.
    float bestValue = 2147483648.f;
    for (const std::unique_ptr<ComponentController>& p : listOf(side)) {
        if (!p || !IsStatCandidate(*p)) continue;
        if (owner && p.get() == owner) {
            // Set only after the owner has passed the candidate test, so the fallback never
            // returns an owner that is dead or still arriving.
            ownerCandidate = true;
            continue;
        }
        const float v = p->get_UnitData(stat);
        if (v < bestValue) {
            bestValue = v;
            best = p.get();
        }
    }
    if (!best && ownerCandidate) return owner;
    return best;
}

// Walks the living units and stops at each with a chance of 30 in 100, so earlier units are
// favoured. With three candidates the first is picked 30% of the time, the second 0.7 x 0.3 = 21%,
// and the last the remaining 49%, because it is kept even if its own draw fails. Unlike the stat
// searches, it admits summons and copies.
ComponentController* UnitManager::get_RandomUnit(TeamType side) {
    eng::Random& rnd = eng::Random::instance();
    ComponentController* pick = nullptr;
    for (const std::unique_ptr<ComponentController>& p : listOf(side)) {
        if (!p || IsSpawning(*p) || !p->check_UnitLive()) continue;
        // Remembered before the draw, so a side with at least one candidate always yields a unit.
        pick = p.get();
        if (rnd.Range(0, 100) < kRandomPickBelow) return pick;
    }
    return pick;
}

// Takes the first match in list order, with no regard to distance or stats.
ComponentController* UnitManager::get_NoControlUnit(TeamType side) {
    for (const std::unique_ptr<ComponentController>& p : listOf(side))
        if (p && p->check_NoControl() && !IsSummonOrCopy(*p)) return p.get();
    return nullptr;
}

ComponentController* UnitManager::get_LongRangeUnit(TeamType side, const eng::Vector3& myPos) {
    ComponentController* best = nullptr;
    // A distance is never negative, so even a unit standing exactly at myPos beats this start
    // value.
    float bestDis = -1.f;
    for (const std::unique_ptr<ComponentController>& p : listOf(side)) {
        if (!p || !IsStatCandidate(*p)) continue;
        const float dis = eng::Vector3::Distance(p->get_Pos(), myPos);
        if (dis > bestDis) {
            bestDis = dis;
            best = p.get();
        }
    }
    return best;
}

// The nearest living unit that may be aimed at, leaving out ignoreCon. A null ignoreCon excludes
// nobody, which is how the shorter overload uses it.
ComponentController* UnitManager::get_NearTargetUnit(TeamType side, const eng::Vector3& pos,
                                                     ComponentController* ignoreCon) {
    const UnitList& list = listOf(side);
    return Nearest(searchGrid(list), list, pos, [ignoreCon](const ComponentController& u) {
        return &u != ignoreCon && u.check_UnitLive() && u.tagetCheckOn();
    });
}

ComponentController* UnitManager::get_NearTargetUnit(TeamType side, const eng::Vector3& pos) {
    return get_NearTargetUnit(side, pos, nullptr);
}

ComponentController* UnitManager::get_NearTargetbyAttackType(TeamType side, AttackType attackType,
                                                             const eng::Vector3& pos) {
    const UnitList& list = listOf(side);
    ComponentController* found = Nearest(searchGrid(list), list, pos, [attackType](const ComponentController& u) {
        const UnitTableData* row = u.get_UnitTable();
        return row && row->attackType == attackType && u.check_UnitLive();
    });
    // The attack type is a preference, not a condition: if nobody has it, the nearest unit of
    // whatever type is returned. The result is null only when that search finds nobody either.
    return found ? found : get_NearTargetUnit(side, pos);
}

ComponentController* UnitManager::get_NearTargetbyJob(TeamType side, JobType jobType, const eng::Vector3& pos) {
    const UnitList& list = listOf(side);
    ComponentController* found = Nearest(searchGrid(list), list, pos, [jobType](const ComponentController& u) {
        const UnitTableData* row = u.get_UnitTable();
        return row && row->jobType == jobType && u.check_UnitLive();
    });
    // Falls back in the same way as the attack-type search, here from the wanted job to the whole
    // side.
    return found ? found : get_NearTargetUnit(side, pos);
}

ComponentController* UnitManager::get_NearTargetUnitNotAttachCom(TeamType side, const eng::Vector3& pos) {
    const UnitList& list = listOf(side);
    return Nearest(searchGrid(list), list, pos, [](const ComponentController& u) {
        // The component lookup comes last, after the life and aim tests have ruled out what they
        // can. There is no fallback, so a side whose units all carry the component gives null.
        return u.check_UnitLive() && u.tagetCheckOn() && !u.check_Component(ComponentType::AttachMonComponent);
    });
}

// Picks the strongest unit of a job by one of three routes: a walk without a grid, the grid's
// ready-made ranking when it has one for this job and stat, or a scan of the grid's members of the
// job. All three must name the same unit. Position matters only for the fallback to the nearest.
ComponentController* UnitManager::get_TargetbyJobHighAttack(TeamType side, JobType jobType, StatType stat,
                                                            const eng::Vector3& pos) {
    const UnitList& list = listOf(side);
    const UnitSearchGrid* grid = searchGrid(list);
    ComponentController* best = nullptr;
    if (!grid) {
        best = StrongestOfJob(list, jobType, stat);
    } else if (const std::vector<uint32_t>* order = grid->StrongestFirst(jobType, stat)) {
        // The strongest first: the first that lives and may be aimed at is the one the walk keeps.
        for (const uint32_t k : *order) {
            ComponentController* u = grid->member(k).unit;
            // Life and aim are asked now rather than taken from the ranking. If the order is 120,
            // 90, 60 and the first is dead, the unit with 90 is chosen and the third is not asked.
            if (u->check_UnitLive() && u->tagetCheckOn()) {
                best = u;
                break;
            }
        }
    } else {
        best = StrongestOfJob(grid->membersOfJob(jobType), jobType, stat);
    }
    // Compared before the fallback, so a wrong null from the grid cannot hide behind the nearest
    // unit.
    if (grid && searchMode == SearchMode::Checked) CheckSame("strongest of a job", best, StrongestOfJob(list, jobType, stat));
    return best ? best : get_NearTargetUnit(side, pos);
}

// Counts the units of the side that aim at this one, without a life test. A null unit gives 0;
// otherwise units that have no target would be counted.
int32_t UnitManager::get_TargetMeUnitNum(const ComponentController* unit, TeamType side) {
    if (!unit) return 0;
    int32_t n = 0;
    for (const std::unique_ptr<ComponentController>& p : listOf(side))
        if (p && p->get_TargetUnit() == unit) ++n;
    return n;
}

// The same selection as the count above. The pointers are borrowed from the list, which goes on
// owning the units.
std::vector<ComponentController*> UnitManager::get_TargetMeUnitList(const ComponentController* unit, TeamType side) {
    std::vector<ComponentController*> out;
    if (!unit) return out;
    for (const std::unique_ptr<ComponentController>& p : listOf(side))
        if (p && p->get_TargetUnit() == unit) out.push_back(p.get());
    return out;
}

// MyTeam keeps the caster's side and any other target means the opposite one, so a monster's skill
// aimed at EnemyTeam gives Hero. There is no answer for both sides, unlike in set_AuraData.
TeamType UnitManager::get_SkillSendTeamType(bool bHeroSkill, SkillTarget targetTeam) {
    const bool heroSide = targetTeam == SkillTarget::MyTeam ? bHeroSkill : !bHeroSkill;
    return heroSide ? TeamType::Hero : TeamType::Monster;
}

UnitManager::UnitList& UnitManager::get_SkillSendTeamList(bool bHeroSkill, SkillTarget targetTeam) {
    return listOf(get_SkillSendTeamType(bHeroSkill, targetTeam));
}

// Finds the hero whose character capsule sits on this very object; a child or parent of it does
// not match. Tower units and copies are skipped, while summoned units are not.
ComponentController* UnitManager::get_CompareHeroChar(const eng::Object* obj) {
    if (!obj) return nullptr;
    for (const std::unique_ptr<ComponentController>& p : heroUnitList) {
        if (!p || p->isTowerUnit() || p->unitOwnerType() == UNIT_OWNER::UnitCopy) continue;
        const eng::CharacterController* capsule = p->get_UnitCapsule();
        if (capsule && capsule->object() == obj) return p.get();
    }
    return nullptr;
}

// Compares as the hero search does, but tower units and copies among the monsters can be found as
// well.
ComponentController* UnitManager::get_CompareMonsterChar(const eng::Object* obj) {
    if (!obj) return nullptr;
    for (const std::unique_ptr<ComponentController>& p : monUnitList) {
        if (!p) continue;
        const eng::CharacterController* capsule = p->get_UnitCapsule();
        if (capsule && capsule->object() == obj) return p.get();
    }
    return nullptr;
}

// ---- comparers ----

int ComponentControllHPSort::Compare(const ComponentController* a, const ComponentController* b) {
    const bool liveA = a && a->check_UnitLive();
    const bool liveB = b && b->check_UnitLive();
    // Living units come before those that are dead or null, and two of the latter count as equal.
    // Past this line both pointers are valid, so the stats can be read.
    if (!liveA || !liveB) return liveA == liveB ? 0 : (liveA ? -1 : 1);
    const float hpA = a->get_UnitData(StatType::Hp);
    const float hpB = b->get_UnitData(StatType::Hp);
    // Ascending by current health: with 300 and 120 the result is 1, and the unit with 120 goes
    // first.
    return hpA < hpB ? -1 : (hpA > hpB ? 1 : 0);
}

const CompareClass::RayHitDisComparer CompareClass::m_RayHitDisCompare{};

int CompareClass::RayHitDisComparer::Compare(const eng::RaycastHit& a, const eng::RaycastHit& b) const {
    // Nearest hit first. The sign comes from comparisons and not from a subtraction, which would
    // lose small gaps when turned into an int: 0.7 - 0.2 would become 0 and look like a tie.
    return a.distance < b.distance ? -1 : (a.distance > b.distance ? 1 : 0);
}
