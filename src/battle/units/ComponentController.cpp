/*
 * Stores a unit's components in slots with an index by type, and drives them once per frame.
 * Update walks the list of components that run, then ProcessChangeList applies the Adds and
 * Removes queued meanwhile, so the slots stay fixed under the walk. m_nWalkDepth marks a walk in
 * progress; a release during one parks the map in m_released until the outermost walk ends. The
 * accessors look up one component by type and forward to it, with a neutral answer when it is
 * absent. init_ComponentDic has to run first, since without a map and a change list additions are
 * dropped.
 */
#include "battle/units/ComponentController.h"

#include <algorithm>

#include "battle/units/AIComponent.h"
#include "battle/units/AnimationComponent.h"
#include "battle/units/AntiMagicComponent.h"
#include "battle/units/DataComponent.h"
#include "battle/units/MoveComponent.h"
#include "battle/units/StandInLog.h"
#include "battle/units/UnitManager.h"
#include "battle/units/UnitPresenter.h"
#include "data/text/TextDataShared.h"
#include "engine/Engine.h"
#include "engine/Navigation.h"
#include "engine/Object.h"
#include "platform/Log.h"
#include "player/heroes/UnitData.h"

// ---- the slot array ----

namespace {

// The registry's search grids keep each unit's stats component: one put in or taken out is told
// to them as a change of the unit's model, which has them read their members again.
void NoteStats(ComponentType type) {
    if (type == ComponentType::DataComponent) UnitManager::noteUnitModel();
}

}  // namespace

// The index by type holds pointers, not slot numbers, so finding a slot takes a scan. Freed slots
// have a null com and are skipped.
int ComponentMap::SlotOf(ComponentType type) const {
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i].com && m_slots[i].type == type) return int(i);
    return -1;
}

bool ComponentMap::Insert(ComponentType type, std::unique_ptr<ComponentBase> com) {
    const auto t = static_cast<std::size_t>(type);
    // The parameter owns the component, so a refusal destroys it on return. Max and any value
    // beyond it are refused, which keeps the array index and the shift below in range.
    if (!com || t >= kTypes || Contains(type)) return false;
    // The raw pointer has to be read before com is moved into a slot; afterwards com.get() would
    // be null.
    m_byType[t] = com.get();
    // Type 10 sets bit 10, the value 1024. The 64-bit operand matters for types of 32 and up,
    // where shifting a plain int would be undefined.
    m_present |= uint64_t(1) << t;
    NoteStats(type);
    if (!m_free.empty()) {
        // If slots 0 to 3 are full and 1 then 3 are taken out, m_free is {1, 3}: the next
        // component goes into slot 3, the one after into 1, and a third is appended as slot 4.
        const int slot = m_free.back();
        m_free.pop_back();
        m_slots[std::size_t(slot)] = {type, std::move(com)};
    } else {
        m_slots.push_back({type, std::move(com)});
    }
    Relist();
    return true;
}

// Made again whenever the slots change, which is never while they are walked (changes are queued).
void ComponentMap::Relist() {
    // The list is gathered in the spill vector, then up to six pointers move inline and the spill
    // is emptied; with seven it stays and updaters() reads it instead. runsEachFrame is read only
    // here, so a later change of that flag shows only after the next insert or removal. Spans from
    // updaters() point into this storage and must not be kept across a rebuild.
    m_runSpill.clear();
    for (const Slot& s : m_slots)
        if (s.com && s.com->runsEachFrame()) m_runSpill.push_back(s.com.get());
    m_runCount = uint32_t(m_runSpill.size());
    if (m_runCount <= kRunInline) {
        std::copy(m_runSpill.begin(), m_runSpill.end(), m_runInline.begin());
        m_runSpill.clear();
    }
}

std::unique_ptr<ComponentBase> ComponentMap::Take(ComponentType type) {
    const int slot = SlotOf(type);
    if (slot < 0) return nullptr;
    Slot& s = m_slots[std::size_t(slot)];
    // The moved-from pointer is null, which marks the slot as free. The slot itself stays in the
    // vector, so the other components keep their places in the walk order.
    std::unique_ptr<ComponentBase> out = std::move(s.com);
    m_byType[static_cast<std::size_t>(type)] = nullptr;
    m_present &= ~(uint64_t(1) << static_cast<std::size_t>(type));
    NoteStats(type);
    s.type = ComponentType::Max;
    m_free.push_back(slot);
    Relist();
    return out;
}

void ComponentMap::Clear() {
    NoteStats(ComponentType::DataComponent);
    // The index and the presence word are emptied before the slots, so a lookup made from a
    // component's destructor finds nothing. Stale pointers may remain in m_runInline, but a run
    // count of 0 hides them.
    m_byType.fill(nullptr);
    m_present = 0;
    m_runCount = 0;
    m_runSpill.clear();
    m_slots.clear();
    m_free.clear();
}

std::vector<ComponentBase*> ComponentMap::InOrder() const {
    std::vector<ComponentBase*> out;
    for (const Slot& s : m_slots)
        if (s.com) out.push_back(s.com.get());
    return out;
}

std::vector<ComponentType> ComponentMap::TypesInOrder() const {
    std::vector<ComponentType> out;
    for (const Slot& s : m_slots)
        if (s.com) out.push_back(s.type);
    return out;
}

int ComponentMap::count() const {
    int n = 0;
    for (const Slot& s : m_slots) n += s.com ? 1 : 0;
    return n;
}

// ---- change records ----

ComponentChangeClass::ComponentChangeClass(ComponentChangeType type, ComponentBase* com)
    : changeType(type),
      componentType(com ? com->comType() : ComponentType::Max),
      uniqueID(com ? com->uniqueID() : -1),
      comBase(com) {}

// ---- the unit ----

ComponentController::ComponentController()
    : m_presenter(&UnitPresenter::current()), m_sCurrentShader(TextDataShared::ShaderBase) {}

// A later unit made at this one's address is not taken for it by the search grids.
ComponentController::~ComponentController() { UnitManager::noteUnitModel(); }

void ComponentController::init_ComponentDic() {
    UnitManager::noteUnitModel();
    // An earlier map would be freed here without destroy calls on its components;
    // release_Component is the path that makes them.
    componentDic = std::make_unique<ComponentMap>();
    comChangeList.emplace();
    m_nUniqueID = 0;
    bDestroy = false;
}

int32_t ComponentController::get_UniqueID() { return m_nUniqueID++; }

void ComponentController::add_Component(ComponentType type, std::unique_ptr<ComponentBase> com) {
    if (!componentDic || !com) return;
    // An insert now would rebuild the list that the walk is reading. The refused component is
    // destroyed on return; during a walk add_ComponentInGame is the way to add one.
    if (walking()) {
        platform::Log::Warning("add_Component while the component map is walked; dropped");
        return;
    }
    componentDic->Insert(type, std::move(com));
}

bool ComponentController::check_Component(ComponentType type) const {
    return componentDic && componentDic->Contains(type);
}

ComponentBase* ComponentController::get_Component(ComponentType type) const {
    return componentDic ? componentDic->Find(type) : nullptr;
}

void ComponentController::add_ComponentInGame(std::unique_ptr<ComponentBase> com) {
    if (!com || !comChangeList) return;
    // The record has to be built before the move below: its constructor copies type and id from
    // the component, and a null pointer would give Max and -1.
    ComponentChangeClass rec(ComponentChangeType::Add, com.get());
    rec.owned = std::move(com);
    comChangeList->push_back(std::move(rec));
}

void ComponentController::remove_ComponentInGame(ComponentType type) {
    if (!comChangeList) return;
    // Looks at the map, not at the queue: a component whose Add is still waiting is not found, so
    // its removal is not recorded.
    ComponentBase* present = get_Component(type);
    if (!present) return;
    comChangeList->push_back(ComponentChangeClass(ComponentChangeType::Remove, present));
}

void ComponentController::release_IngameComponent() {
    for (int t = int(ComponentType::InGameComponent); t < int(ComponentType::Max); ++t)
        remove_ComponentInGame(ComponentType(t));
}

void ComponentController::release_Component() {
    bDestroy = true;
    UnitManager::noteUnitModel();
    if (componentDic) {
        // The raised depth makes add_Component refuse newcomers while the destroy calls run. Once
        // it is lowered again, walking() is true only if an outer walk called this release.
        ++m_nWalkDepth;
        componentDic->ForEachInOrder([](ComponentBase* c) { c->destroy(); });
        --m_nWalkDepth;
    }
    // The map goes away below: what the destroy calls queued is dropped with it. Released from
    // inside its own walk, the map's components live on until the walk is over.
    if (walking())
        m_released = std::move(componentDic);
    else
        componentDic.reset();
    // Empties the optional itself, not just the list, so later queue calls return at once instead
    // of collecting records for a released unit.
    comChangeList.reset();
    m_leaving.clear();
}

void ComponentController::ProcessChangeList() {
    // The length is read again after each record: a destroy may queue a further change, which
    // this same pass carries out.
    for (std::size_t i = 0; comChangeList && componentDic && i < comChangeList->size(); ++i) {
        // This reference dangles if a destroy call queues another record and the vector grows.
        // Type, owned component and id are therefore copied or moved out before any destroy runs,
        // and rec is not used after it.
        ComponentChangeClass& rec = (*comChangeList)[i];
        const ComponentType type = rec.componentType;
        if (rec.changeType == ComponentChangeType::Add) {
            std::unique_ptr<ComponentBase> incoming = std::move(rec.owned);
            if (!incoming) continue;
            if (ComponentBase* present = componentDic->Find(type)) {
                // A present AngryComponent stays, and so does an infinite anti-magic shield; for
                // any other type the newcomer replaces the present component.
                bool keep = type == ComponentType::AngryComponent;
                if (type == ComponentType::AntiMagicComponent) {
                    auto* shield = dynamic_cast<AntiMagicComponent*>(present);
                    keep = shield && shield->IsInfinite();
                }
                if (keep) {
                    // The newcomer never joins: no further calls, not even destroy.
                    m_leaving.push_back(std::move(incoming));
                    continue;
                }
                // Runs while the component is still in the map, so lookups made from inside
                // destroy can find it.
                present->destroy();
                // That destroy may have released the whole unit; incoming is then freed by this
                // return.
                if (!componentDic) return;
                // Has to come before Insert, which refuses a type that is present. The slot freed
                // here is the last in m_free, so the newcomer takes the same place in the walk
                // order.
                m_leaving.push_back(componentDic->Take(type));
            }
            componentDic->Insert(type, std::move(incoming));
        } else if (rec.changeType == ComponentChangeType::Remove) {
            const int32_t id = rec.uniqueID;
            ComponentBase* present = componentDic->Find(type);
            // The id tells the component meant from a later one of the same type. If a Remove
            // names id 5 but an earlier record replaced that component with id 8, the Remove is
            // skipped. A second Remove for the same component finds nothing and is skipped too.
            if (!present || present->uniqueID() != id) continue;
            present->destroy();
            if (!componentDic) return;
            m_leaving.push_back(componentDic->Take(type));
        }
    }
    if (comChangeList) comChangeList->clear();
    m_leaving.clear();
}

void ComponentController::Update() {
    if (!componentDic) return;
    // Over the map's own list of those that run: nothing joins or leaves the map while it is walked
    // (changes are queued), so the walk needs no copy of it and a frame allocates nothing.
    ++m_nWalkDepth;
    // Kept as a raw pointer because a release inside the loop empties componentDic. The map then
    // lives on in m_released, so the span and the component now running stay valid.
    ComponentMap* walked = componentDic.get();
    const std::span<ComponentBase* const> run = walked->updaters();
    for (std::size_t i = 0; i < run.size(); ++i) {
        run[i]->Update();
        if (!componentDic) break;  // released by one of its own components
    }
    --m_nWalkDepth;
    if (!componentDic) {
        // Only the outermost walk frees the parked map; an inner one would pull it from under the
        // walk around it.
        if (!walking()) m_released.reset();
        return;
    }
    // Applied after the walk, so a component queued during this frame gets its first Update in the
    // next one, while one that ended itself leaves in this frame.
    if (comChangeList && !comChangeList->empty()) ProcessChangeList();
    // A negative time means no bonus is running. From 0, with a limit of 3 and frames of 0.5, the
    // sixth frame reaches 3.0 and clears the bonus. Without a DataComponent the limit reads 0, so
    // the bonus ends at the first check.
    if (addBuffAdAtkValueInitTime >= 0.f) {
        addBuffAdAtkValueInitTime += eng::Engine::instance().deltaTime();
        if (addBuffAdAtkValueInitTime >= get_UnitData(StatType::BuffAdAtkMaxTime)) {
            addBuffAdAtkValueInitTime = -1.f;
            addBuffAdAtkValue = 0.f;
        }
    }
}

void ComponentController::Update_Ani() {
    // Found by type, not through the updater list, so the animation is updated even if its
    // runsEachFrame is false.
    if (ComponentBase* ani = get_Component(ComponentType::AniComponent)) ani->Update();
}

void ComponentController::pauseUnit(bool bPause) {
    // The two flags have opposite senses: on a running unit m_bUpdateOn is true, so
    // pauseUnit(true) goes on and pauseUnit(false) returns. A new controller starts with it false
    // and counts as paused.
    if (bPause != m_bUpdateOn) return;  // already in that state
    m_bUpdateOn = !bPause;
    if (!componentDic) return;
    ++m_nWalkDepth;
    // Visits every component, including those that do not run each frame. The list is a copy, but
    // its pointers do not own, hence the raised depth and the check after each call.
    for (ComponentBase* c : componentDic->InOrder()) {
        c->pauseUnit(bPause);
        if (!componentDic) break;
    }
    --m_nWalkDepth;
    if (!walking()) m_released.reset();
}

void ComponentController::hideUnit(bool bHide) {
    // Only hiding touches navigation; showing the unit again does not switch it back on here. This
    // happens even in the states below, which leave the model's visibility alone.
    if (bHide)
        if (MoveComponent* move = moveComponent()) move->set_NavEnabled(false);
    const AIState ai = get_AIState();
    if (ai == AIState::TombStone || ai == AIState::DESTROY) return;
    if (m_pObj) m_pObj->SetActive(!bHide);
}

bool ComponentController::check_UnitLive() const {
    // A unit without a DataComponent reads 0 HP, and one without an AIComponent reads None, so
    // neither counts as alive.
    if (!componentDic) return false;
    if (get_UnitData(StatType::Hp) <= 0.f) return false;
    const AIState ai = get_AIState();
    return ai != AIState::None && ai != AIState::SPAWN && ai != AIState::TombStone && ai != AIState::DESTROY;
}

bool ComponentController::check_BattleImpossible() const {
    const AIState ai = get_AIState();
    return ai == AIState::Zhonya || ai == AIState::SPAWNCheck;
}

// Goes up one level only: for a summon of a summon this is the direct owner, not the topmost one.
ComponentController* ComponentController::get_unitOwner() { return m_SummonOwner ? m_SummonOwner : this; }

// ---- accessors ----

eng::Vector3 ComponentController::get_Pos() const { return m_pObj ? m_pObj->transform().position() : eng::Vector3(); }

// Writes the transform directly, without telling the movement component; nothing happens without a
// model.
void ComponentController::set_Pos(const eng::Vector3& pos) {
    if (m_pObj) m_pObj->transform().setPosition(pos);
}

eng::Vector3 ComponentController::get_BackPos() const {
    const eng::Vector3 forward = m_pObj ? m_pObj->transform().forward() : eng::Vector3::forward();
    // Five units beyond the unit's own edge: with a radius of 2 the point lies 7 units behind its
    // position.
    return get_Pos() + forward * -(get_Radius() + 5.f);
}

// Uses CenterAddPos, (0, 9, 0) by default, so (3, 0, 4) gives (3, 9, 4). It is a different field
// from m_centerAddPos, which get_ViewPortPos adds for monsters.
eng::Vector3 ComponentController::get_UnitCenterPos() const { return get_Pos() + CenterAddPos; }

eng::Vector3 ComponentController::get_ViewPortPos() const {
    if (m_TeamType == TeamType::Monster) return get_Pos() + m_centerAddPos;
    return get_Pos();
}

float ComponentController::get_UnitData(StatType type) const {
    const ComponentBase* data = get_Component(ComponentType::DataComponent);
    return data ? data->get_UnitData(type) : 0.f;
}

float ComponentController::get_OriData(StatType type) const {
    const ComponentBase* data = get_Component(ComponentType::DataComponent);
    return data ? data->get_OriData(type) : 0.f;
}

int32_t ComponentController::get_UnitHpInt() const {
    const ComponentBase* data = get_Component(ComponentType::DataComponent);
    return data ? data->get_UnitHpInt() : 0;
}

UnitData* ComponentController::get_UnitData() const {
    const ComponentBase* data = get_Component(ComponentType::DataComponent);
    return data ? data->get_UnitData() : nullptr;
}

const UnitTableData* ComponentController::get_UnitTable() const {
    const DataComponent* data = dataComponent();
    return data ? data->unitTable() : nullptr;
}

void ComponentController::set_Hp(int32_t hp) {
    // Needs the concrete class, since set_Hp is not among the virtuals of ComponentBase; the plain
    // stat getters above get by with the base pointer.
    if (DataComponent* data = dataComponent()) data->set_Hp(hp);
}

void ComponentController::reset_InGameUnitData(StatType type, float value) {
    if (DataComponent* data = dataComponent()) data->reset_InGameUnitData(type, value);
}

eng::CharacterController* ComponentController::get_UnitCapsule() const {
    const DataComponent* data = dataComponent();
    return data ? data->get_Capsule() : nullptr;
}

void ComponentController::set_UnitCapsule(eng::CharacterController* capsule) {
    if (DataComponent* data = dataComponent()) data->set_Capsule(capsule);
}

eng::NavMeshAgent* ComponentController::get_NavAgent() const {
    const MoveComponent* move = moveComponent();
    return move ? move->get_NavAgent() : nullptr;
}

AIState ComponentController::get_AIState() const {
    const ComponentBase* ai = get_Component(ComponentType::AIComponent);
    return ai ? ai->get_AIState() : AIState::None;
}

float ComponentController::get_Radius() const {
    const MoveComponent* move = moveComponent();
    if (!move || move->bNotMoveUnit || !move->nav) return get_UnitData(StatType::UnitRadius);
    // An agent radius of 4 on a model scaled by 1.5 gives 6. Only the x scale is read, so an
    // unevenly scaled model follows that axis.
    return move->nav->radius * (m_transform ? m_transform->localScale().x : 1.f);
}

// ---- movement ----

void ComponentController::set_Move(const eng::Vector3& targetPos, float speed) {
    if (ComponentBase* move = get_Component(ComponentType::MoveComponent)) move->set_Move(targetPos, speed);
}

void ComponentController::set_Move(const eng::Vector3& targetPos) { set_Move(targetPos, get_UnitData(StatType::MoveSpeed)); }

void ComponentController::set_MoveStop() {
    if (ComponentBase* move = get_Component(ComponentType::MoveComponent)) move->stop_Move();
}

void ComponentController::reset_MoveSpeed(float speed) {
    if (ComponentBase* move = get_Component(ComponentType::MoveComponent)) move->reset_MoveSpeed(speed);
}

void ComponentController::set_NavEnabled(bool use) {
    if (MoveComponent* move = moveComponent()) move->set_NavEnabled(use);
}

bool ComponentController::checkMoveArrived(bool isRoundMove) {
    MoveComponent* move = moveComponent();
    return move ? move->checkMoveArrived(isRoundMove) : true;
}

eng::Vector3 ComponentController::get_TargetPos() const {
    const MoveComponent* move = moveComponent();
    return move ? move->targetPos : eng::Vector3();
}

float ComponentController::get_NavHeight() const {
    if (const MoveComponent* move = moveComponent()) return move->navHeight;
    const eng::CharacterController* capsule = get_UnitCapsule();
    return capsule ? capsule->height : 0.f;
}

void ComponentController::set_MoveCondiFail(bool fail) {
    if (m_UnitOwner != UNIT_OWNER::Player) return;
    // A count, not a flag, so effects can overlap: two make 2, and when one ends the remaining 1
    // still forbids walking. Each true needs exactly one matching false, as the count is not
    // clamped at 0.
    m_nMoveCondiFailCount += fail ? 1 : -1;
}

bool ComponentController::check_AvailableMove() const {
    if (m_nMoveCondiFailCount >= 1) return false;
    const ComponentBase* ai = get_Component(ComponentType::AIComponent);
    // A unit without an AI cannot move by this test, even when no effect forbids it.
    return ai && ai->check_AvailableMove();
}

// ---- stand-ins ----

void ComponentController::play_Ani(AniState state) {
    if (ComponentBase* ani = get_Component(ComponentType::AniComponent)) ani->set_Animation(state);
}

float ComponentController::get_AniTime(AniState state) const {
    const AnimationComponent* ani = aniComponent();
    return ani ? ani->get_AniPlayTime(state) : 0.f;
}

AniState ComponentController::get_AniState() const {
    const ComponentBase* ani = get_Component(ComponentType::AniComponent);
    return ani ? ani->get_AniState() : AniState::None;
}

float ComponentController::get_AniSpeed(AniState state) const {
    const AnimationComponent* ani = aniComponent();
    return ani ? ani->get_AniSpeed(state) : 0.f;
}

void ComponentController::pause_Ani(bool bPause) {
    // Pauses the animation alone; m_bUpdateOn and the other components are unchanged.
    if (ComponentBase* ani = get_Component(ComponentType::AniComponent)) ani->pauseUnit(bPause);
}

void ComponentController::set_EndAni() {
    if (AnimationComponent* ani = aniComponent()) ani->set_EndAni();
}

float ComponentController::get_AniPlayCnt() const {
    const AnimationComponent* ani = aniComponent();
    return ani ? ani->get_AniPlayCnt() : 0.f;
}

DataComponent* ComponentController::dataComponent() const {
    // Looked up again on each call and not cached, so the answer stays right after a component is
    // replaced or the map is released.
    return get_Component<DataComponent>(ComponentType::DataComponent);
}
AnimationComponent* ComponentController::aniComponent() const {
    return get_Component<AnimationComponent>(ComponentType::AniComponent);
}
MoveComponent* ComponentController::moveComponent() const {
    return get_Component<MoveComponent>(ComponentType::MoveComponent);
}
AIComponent* ComponentController::aiComponent() const { return get_Component<AIComponent>(ComponentType::AIComponent); }
