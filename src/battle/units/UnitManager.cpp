/*
 * Builds, files, steps and frees the units of a battle. The make methods number a new
 * ComponentController for the trace, let it initialise and pass it to file, which appends it to a
 * side's list and hands back a raw pointer. The lists own the units, and s_nListChanges is raised
 * whenever one of them changes here, so that lookups kept from an earlier state can be told to be
 * stale. On release or removal a unit is taken out of its list before destroy_Unit runs, since
 * that call may reach back into the registry.
 */
#include "battle/units/UnitManager.h"

#include <algorithm>

#include "app/Main.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModes.h"
#include "battle/units/AIComponent.h"
#include "battle/units/UnitPresenter.h"
#include "battle/units/UnitSearchGrid.h"
#include "battle/flow/GameUIControl.h"
#include "battle/units/BattleTrace.h"
#include "battle/units/ComponentController.h"
#include "data/context/GameContext.h"
#include "engine/Object.h"
#include "player/heroes/UnitData.h"

namespace {
GameContext::Member<UnitManager> g_member("UnitManager");
constexpr float kFullCharge = 1000.f;
}  // namespace

UnitManager& UnitManager::instance() { return g_member.get(); }

UnitManager::UnitManager() : m_heroGrid(std::make_unique<UnitSearchGrid>()), m_monGrid(std::make_unique<UnitSearchGrid>()) {}
// Defined here because the header only forward-declares the types held by unique_ptr, and freeing
// them needs their full definitions.
UnitManager::~UnitManager() = default;

void UnitManager::init_UnitManager(GameUIControl* hud) {
    // Besides the units, this drops the kept records and restarts the trace count; parentOf and
    // file each make up for that when the roots are made late.
    release_Unit();
    m_hud = hud;
    auto root = [&](const char* name) { return hud ? hud->addInGameObj(name) : eng::Object::Create(name); };
    heroObj = root("Hero");
    monsterObj = root("Monster");
    noTouchMonObj = root("NoTouchMonster");
}

eng::Transform* UnitManager::parentOf(eng::Ref<eng::Object>& root) {
    // An object already marked for destruction can still be reached through its handle, so it
    // counts as gone too. One lost root is enough to release all units and make all three roots
    // again.
    if (!root || root->pendingDestroy()) {
        // The unit asking stands on a record kept for it a moment ago (a floor's enemy, a copy):
        // the units that hung from the old roots go, the records still to be used stay.
        std::vector<std::unique_ptr<UnitData>> kept;
        // With the records swapped out, the release inside init_UnitManager finds an empty vector
        // and frees none of them.
        kept.swap(m_records);
        init_UnitManager(m_hud.get());
        m_records.swap(kept);
    }
    // The parameter refers to the member itself, so after the rebuild it already holds the new
    // root.
    return root ? &root->transform() : nullptr;
}

eng::Transform* UnitManager::heroParent() { return parentOf(heroObj); }
eng::Transform* UnitManager::monsterParent() { return parentOf(monsterObj); }
eng::Transform* UnitManager::noTouchMonParent() { return parentOf(noTouchMonObj); }

void UnitManager::DestroyList(UnitList& list) {
    // A destroyed unit may release others; take the list first.
    UnitList units = std::move(list);
    list.clear();
    // Counted before the first destroy_Unit, so a lookup made from inside that call does not trust
    // an index of the old list. The units themselves are freed when the local vector goes out of
    // scope.
    ++s_nListChanges;
    for (std::unique_ptr<ComponentController>& u : units) u->destroy_Unit();
}

void UnitManager::release_MonsterUnit() { DestroyList(monUnitList); }
void UnitManager::release_NoTouchUnit() { DestroyList(noTouchMonList); }

void UnitManager::release_Unit() {
    release_MonsterUnit();
    release_NoTouchUnit();
    // Heroes do not go through DestroyList because their data has to be reset while the unit can
    // still hand it out. As there, the list is emptied before any unit is destroyed.
    UnitList heroes = std::move(heroUnitList);
    heroUnitList.clear();
    ++s_nListChanges;
    for (std::unique_ptr<ComponentController>& u : heroes) {
        if (UnitData* data = u->get_UnitData()) data->reset_UnitData(true, false, nullptr, nullptr);
        u->destroy_Unit();
    }
    // A plain pointer that owns nothing; it must not outlive the units released above.
    ChallengeTowerArriveModeTarget = nullptr;
    // Cleared only after the loop, as a hero's data may be one of these records and is still used
    // there.
    m_records.clear();
    // A battle played again in the same process names its units the same way.
    m_nUnitsNumbered = 0;
}

void UnitManager::numberUnit(ComponentController& unit) {
    // The count is raised first, so the first unit of a battle gets 1,000,001.
    unit.set_traceOrdinal(kTraceOrdinalBase + ++m_nUnitsNumbered);
}

// Takes ownership and returns a pointer that stays good when the list grows, since the vector
// moves only its unique_ptrs. For the count: a first unit holding 1,000,001 whose build reset the
// count to 0 brings it back to 1, and the next unit gets 1,000,002.
ComponentController* UnitManager::file(UnitList& list, std::unique_ptr<ComponentController> unit) {
    // Building the first unit may have made the roots, which releases everything and restarts
    // the count: the ordinal this unit holds stays taken.
    m_nUnitsNumbered = std::max(m_nUnitsNumbered, unit->traceOrdinal() - kTraceOrdinalBase);
    if (BattleTrace::on()) {
        const UnitData* data = unit->get_UnitData();
        BattleTrace::Spawn(unit->traceKey(), data ? data->unitTableID() : 0, int32_t(unit->get_TeamType()));
    }
    ++s_nListChanges;
    ComponentController* filed = list.emplace_back(std::move(unit)).get();
    // The no-touch list has no grid, so gridOf gives null for it.
    if (UnitSearchGrid* grid = gridOf(list)) grid->Reserve(list.size());
    // Room in the index of the views and units for every listed unit, doubling as the grids' room does.
    const std::size_t listed = heroUnitList.size() + monUnitList.size() + noTouchMonList.size();
    // The first filed unit reserves 16 entries; when the 17th arrives at a capacity of 16, the
    // largest of 17, 32 and 16 is taken, so 32.
    if (std::vector<ViewIndex::Entry>& byView = m_viewIndex.byView; listed > byView.capacity())
        byView.reserve(std::max({listed, 2 * byView.capacity(), std::size_t(16)}));
    if (std::vector<const ComponentController*>& units = m_viewIndex.units; listed > units.capacity())
        units.reserve(std::max({listed, 2 * units.capacity(), std::size_t(16)}));
    return filed;
}

ComponentController* UnitManager::makePlay(TeamType side, UnitList& list, std::unique_ptr<ComponentController> unit,
                                           UnitData* data, const eng::Vector3& startPos,
                                           const eng::Vector3& targetPos, int32_t startPosIndex) {
    // Numbered before the build, so trace lines written during it can already name the unit.
    numberUnit(*unit);
    unit->makePlayUnit(side, data, startPos, targetPos, startPosIndex, nullptr);
    // A unit that failed to initialise is freed here with its unique_ptr and never reaches a list.
    // Its number is not given back, so ordinals can have gaps.
    if (!unit->bInit()) return nullptr;
    return file(list, std::move(unit));
}

ComponentController* UnitManager::make_HeroUnit(UnitData* data, const eng::Vector3& startPos,
                                                const eng::Vector3& targetPos, int32_t startPosIndex, bool noTouch,
                                                bool noMove) {
    auto unit = std::make_unique<ComponentController>();
    // Both flags are set before makePlay, so they already hold while the unit is built. A no-touch
    // hero still goes into the hero list, unlike a no-touch monster.
    unit->set_bNoTouch(noTouch);
    unit->set_NoMove(noMove);
    return makePlay(TeamType::Hero, heroUnitList, std::move(unit), data, startPos, targetPos, startPosIndex);
}

ComponentController* UnitManager::make_MonUnit(UnitData* data, const eng::Vector3& startPos,
                                               const eng::Vector3& targetPos, int32_t startPosIndex,
                                               int32_t guildListIndex, bool noTouch, bool noMove) {
    auto unit = std::make_unique<ComponentController>();
    unit->set_bNoTouch(noTouch);
    unit->set_NoMove(noMove);
    // A no-touch monster is filed apart, which keeps it out of the monster grid and has it updated
    // after the ordinary monsters.
    ComponentController* made = makePlay(TeamType::Monster, noTouch ? noTouchMonList : monUnitList, std::move(unit),
                                         data, startPos, targetPos, startPosIndex);
    // Everything below works on a filed unit, so a failed build leaves here.
    if (!made) return nullptr;
    made->set_guildUnitListIndex(guildListIndex);
    // A monster whose seventh skill level is set comes with its main skill charged.
    const MainState state = Main::instance().mainState;
    const UnitData::SkillLevelArray& levels = data->skillLevelArr();
    // The length is tested before index 6 is read, so a missing array or one of another size
    // simply means no starting charge. In other main states the level is not looked at.
    if ((state == MainState::Game || state == MainState::CTBossBattle) && levels && levels->size() == 7 &&
        (*levels)[6] > 0) {
        made->add_SkillCoolTime(kFullCharge);
        made->presenter().enemySkillOn(*made);
    }
    return made;
}

ComponentController* UnitManager::make_MonUnit(UnitData* data, const eng::Vector3& startPos,
                                               const eng::Vector3& targetPos, int32_t startPosIndex, bool noTouch,
                                               bool noMove) {
    // -1 stands in for the guild list index of a monster made without one.
    return make_MonUnit(data, startPos, targetPos, startPosIndex, -1, noTouch, noMove);
}

ComponentController* UnitManager::make_RealRaidHeroUnit(UnitData* data, const eng::Vector3& startPos,
                                                        const eng::Vector3& targetPos, int32_t startPosIndex,
                                                        int32_t realRaidIndex, bool bAI) {
    auto unit = std::make_unique<ComponentController>();
    // The net key is set before the build, so it is in place for whatever the build does with it.
    // Both Hero and HeroAI units are filed with the heroes.
    unit->set_netUnitKey(realRaidIndex);
    return makePlay(bAI ? TeamType::HeroAI : TeamType::Hero, heroUnitList, std::move(unit), data, startPos,
                    targetPos, startPosIndex);
}

ComponentController* UnitManager::make_SummonUnit(ComponentController* owner, UnitData* data,
                                                  const eng::Vector3& startPos, const eng::Vector3& targetPos,
                                                  float summonTime) {
    auto unit = std::make_unique<ComponentController>();
    numberUnit(*unit);
    unit->makeSummonUnit(owner, data, startPos, targetPos, summonTime);
    if (!unit->bInit()) return nullptr;
    // A raid's computer-run heroes (HeroAI) are filed with the heroes, and so are their summons.
    const bool heroSide = owner && owner->get_TeamType() != TeamType::Monster;
    return file(heroSide ? heroUnitList : monUnitList, std::move(unit));
}

UnitData* UnitManager::keepRecord(std::unique_ptr<UnitData> record) {
    m_records.push_back(std::move(record));
    // The record lives on the heap, so the returned pointer survives growth of the vector and the
    // swaps in parentOf.
    return m_records.back().get();
}

ComponentController* UnitManager::make_CopyUnit(ComponentController* owner, TeamType team, UnitData* data,
                                                const eng::Vector3& startPos, const eng::Vector3& targetPos,
                                                float runTime) {
    const BattleManager& battle = BattleManager::instance();
    // The opponent's copies arrive as packets.
    if (owner && owner->get_TeamType() == TeamType::Monster && BattleModes::current().movesByPackets(TeamType::Monster))
        return nullptr;
    auto unit = std::make_unique<ComponentController>();
    numberUnit(*unit);
    unit->makeCopyUnit(owner, team == TeamType::Hero, data, startPos, targetPos, runTime);
    if (!unit->bInit()) return nullptr;
    // Set before file, whose spawn line reads the unit's trace key. The key is drawn for the
    // owner's team, not for the team argument.
    if (battle.battleState == BattleState::ThreeBattle && owner)
        unit->set_netUnitKey(BattleModes::current().nextThreeLaneSummonKey(owner->get_TeamType()));
    return file(listOf(team), std::move(unit));
}

namespace {
// Drops every filed unit's hold on a unit about to be freed.
void ForgetUnit(UnitManager& units, const ComponentController* gone) {
    // All three lists are visited, because a unit of either side or a no-touch one may hold the
    // pointer. The unit that is going has already been taken out of its list.
    for (UnitManager::UnitList* list : {&units.heroUnitList, &units.monUnitList, &units.noTouchMonList})
        for (const auto& u : *list) {
            if (!u) continue;
            if (AIComponent* ai = u->aiComponent()) ai->forgetUnit(gone);
            if (u->m_LastAttacker == gone) u->m_LastAttacker = nullptr;
            if (u->m_SummonOwner == gone) u->m_SummonOwner = nullptr;
        }
}
}  // namespace

void UnitManager::remove_Unit(ComponentController* unit) {
    if (!unit) return;
    for (UnitList* list : {&heroUnitList, &monUnitList, &noTouchMonList})
        for (size_t i = 0; i < list->size(); ++i) {
            // Matched by address alone, so a pointer that no list holds changes nothing.
            if ((*list)[i].get() != unit) continue;
            // Moved into a local first: erasing the entry would otherwise free the unit before it
            // is forgotten and destroyed. It is freed on return.
            std::unique_ptr<ComponentController> done = std::move((*list)[i]);
            // Erase shifts the later units down instead of swapping in the last one, which keeps
            // the list order that decides ties.
            list->erase(list->begin() + std::ptrdiff_t(i));
            ++s_nListChanges;
            ForgetUnit(*this, done.get());
            done->destroy_Unit();
            return;
        }
}

void UnitManager::UpdateList(UnitList& list) {
    // Going backwards, a removal at i moves only units already visited, and units appended during
    // an update lie behind the walk.
    for (size_t i = list.size(); i-- > 0;) {
        // An update may have shortened the list. If five units become two while i is 4, then 3 and
        // 2 are skipped and the walk goes on at 1.
        if (i >= list.size()) continue;
        ComponentController* u = list[i].get();
        if (!u->m_bUpdateOn) continue;
        u->Update();
        // Update may have removed or freed this unit, so its address is compared with the list
        // before the pointer is used again.
        if (i >= list.size() || list[i].get() != u) continue;
        // A player's own unit stays listed in TombStone, where get_TombStoneUnit can find it; only
        // units with another owner type are removed.
        if (u->unitOwnerType() != UNIT_OWNER::Player && u->get_AIState() == AIState::TombStone) {
            std::unique_ptr<ComponentController> done = std::move(list[i]);
            list.erase(list.begin() + std::ptrdiff_t(i));
            ++s_nListChanges;
            // A copy or summon can go while a unit held in a state that does not look at its target
            // (a form, stone, a cast) still aims at it.
            ForgetUnit(instance(), done.get());
            // Comes after the erase and the forgetting, so nothing that runs inside it finds the
            // unit in a list or as a target. The unit is freed at the end of this block.
            done->destroy_Unit();
        }
    }
}

void UnitManager::Update_Hero() { UpdateList(heroUnitList); }

void UnitManager::Update_Monster() {
    // Ordinary monsters finish their whole walk before the no-touch ones start.
    UpdateList(monUnitList);
    UpdateList(noTouchMonList);
}

void UnitManager::init_BattleRound(BattleRound round) {
    // Only the hero list is told of the new round.
    for (const std::unique_ptr<ComponentController>& u : heroUnitList) u->init_Round(round);
}

ComponentController* UnitManager::get_TombStoneUnit(TeamType team) {
    // The earliest unit in list order wins, and null means that no unit of the side qualifies.
    for (const std::unique_ptr<ComponentController>& u : listOf(team))
        if (u->get_AIState() == AIState::TombStone && !u->isTowerUnit() && u->unitOwnerType() == UNIT_OWNER::Player)
            return u.get();
    return nullptr;
}
