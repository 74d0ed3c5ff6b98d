/*
 * Gives a unit its castable skills and starts them. At set-up the unit's table rows become skill
 * controls, kept in two parallel lists, one of ids and one of controls, with the ids of special
 * kinds such as main, first and death remembered besides. The automatic, first, death, main and
 * HUD entry points pick an id and hand it to run_Skill, which starts its control, re-aims the unit
 * and starts the skills that accompany it. The round-start buff has no control and goes straight
 * to SkillManager. init has to run first, because the controls are built from the attack data it
 * caches.
 */
#include "battle/skills/SkillComponent.h"

#include <algorithm>

#include "app/SoundManager.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModes.h"
#include "battle/skills/SkillManager.h"
#include "battle/skills/UnitSkillCmdData.h"
#include "battle/units/AIComponent.h"
#include "battle/units/BattleState.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitAttackData.h"
#include "battle/units/UnitComponents.h"
#include "battle/units/UnitManager.h"
#include "data/DefineClass.h"
#include "data/rows/HeroTables.h"
#include "data/rows/ModeTables.h"
#include "data/rows/SkillTables.h"
#include "data/tables/TableDataManager.h"
#include "engine/Clock.h"
#include "engine/Transform.h"
#include "platform/Log.h"
#include "player/heroes/UnitData.h"

namespace {

// What a skill's id block holds: a unit's skill ids are its table id × 16 + n.
constexpr int32_t kSkillBlock = 16;
// A counter boss is probed for ids 1 to 8 of its block; for table id 100 that is 1601 to 1608.
constexpr int32_t kCounterBossSkills = 8;
constexpr int32_t kFullGaugeUnitID = 203;
constexpr float kFullCharge = 1000.f;

// The kinds run_AvailableSkillID still tries under bStateCheck. A new kind falls to the default
// and is passed over there until it is listed.
bool NeedsNoTargetInRange(SkillMainType type) {
    switch (type) {
        case SkillMainType::HpLow:
        case SkillMainType::DeathTeam:
        case SkillMainType::DeathEnemy:
        case SkillMainType::TeamHPLow:
        case SkillMainType::TargetNoControl:
        case SkillMainType::CoolTime:
        case SkillMainType::TotalDmg: return true;
        default: return false;
    }
}

// The conditions for which setLookSkillTaget searches for a unit; with any other the caster keeps
// its target and facing.
bool PicksByCondition(SkillTargetCondi condi) {
    switch (condi) {
        case SkillTargetCondi::HpLow:
        case SkillTargetCondi::HpHigh:
        case SkillTargetCondi::ADLow:
        case SkillTargetCondi::ADHigh:
        case SkillTargetCondi::APLow:
        case SkillTargetCondi::ApHigh:
        case SkillTargetCondi::Random:
        case SkillTargetCondi::NowHpLow:
        case SkillTargetCondi::LongRange: return true;
        default: return false;
    }
}

// The seed of a cast: the low 32 bits of the local clock's 100 ns ticks.
int32_t CastSeed() {
    // The kept bits wrap about every 429 seconds (2^32 × 100 ns), and the signed result can be
    // negative, so seeds neither rise steadily nor stay unique.
    const uint64_t ticks = static_cast<uint64_t>(eng::Clock::instance().nowTicks());
    return static_cast<int32_t>(static_cast<uint32_t>(ticks & 0xFFFFFFFFull));
}

}  // namespace

SkillComponent::SkillComponent(ComponentController* owner) : ComponentBase(owner) {}

SkillComponent::~SkillComponent() = default;

// A unit without UnitData casts at level 1.
int32_t SkillComponent::skillLevel(int32_t skillID) const {
    const UnitData* data = m_Controller ? m_Controller->get_UnitData() : nullptr;
    return data ? data->getSkillLv(skillID) : 1;
}

// Null when the unit holds no such skill. The list keeps ownership, so the pointer is good until
// destroy; if an id was added twice, the first entry answers.
SkillTypeControl* SkillComponent::get_Control(int32_t skillID) const {
    for (size_t i = 0; i < m_skillIDList.size(); ++i)
        if (m_skillIDList[i] == skillID) return m_skillContList[i].get();
    return nullptr;
}

AttackData* SkillComponent::get_SkillAttackData(int32_t skillID) const {
    const SkillTypeControl* control = skillID > 0 ? get_Control(skillID) : nullptr;
    return control ? control->get_SkillAttackData() : nullptr;
}

// ---- which skills become active ----

void SkillComponent::init() {
    m_ComponentType = ComponentType::SkillComponent;
    ComponentController* con = m_Controller;
    // Has to be set before any row is added, since makeControl looks the skill's attack record up
    // in it.
    m_pUnitAtkData = con ? con->get_UnitAtkData() : nullptr;
    m_TeamType = con ? con->get_TeamType() : TeamType::Monster;
    const UnitTableData* unit = con ? con->get_UnitTable() : nullptr;
    m_nUnitTableID = unit ? unit->tableID : 0;
    m_nMainTogetherIdx.clear();
    m_nSubTogetherIdx.clear();
    if (!unit) return;
    const TableDataManager& tables = TableDataManager::instance();
    // A counter boss takes its skills from its id block and ignores both aSkill and the open
    // count. Ids without a row are passed over, so the block may have gaps.
    if (unit->monGroupType == MonGroupType::CTBoss) {
        for (int32_t k = 1; k <= kCounterBossSkills; ++k)
            if (const SkillTableData* row = tables.get_SkillTableData(m_nUnitTableID * kSkillBlock + k))
                addSkillTypeControl(row);
    } else {
        const UnitData* data = con->get_UnitData();
        // Counts slots from the front, empty ones included. With 2 open and four ids, slots 0 and
        // 1 are added, while 2 and 3 get in only as Sub_Add. Without UnitData the count is 0,
        // which leaves just the Sub_Add rows.
        const int32_t open = data ? data->haveSkillNum : 0;
        for (size_t i = 0; i < unit->aSkill.size(); ++i) {
            const int32_t id = unit->aSkill[i];
            if (id <= 0) continue;
            const SkillTableData* row = tables.get_SkillTableData(id);
            if (!row) continue;
            if (int32_t(i) < open || row->mainType == SkillMainType::Sub_Add) addSkillTypeControl(row);
        }
    }
    bool full = m_nUnitTableID == kFullGaugeUnitID;
    const ChallengeTowerConceptData* tower = BattleModes::current().towerFloor();
    // Both the floor's row and the battle state have to say tower, and monsters are left out.
    if (tower && BattleManager::instance().battleState == BattleState::initChallengeTowerBattle &&
        (tower->Mode() == ChallengeTowerMode::AVOID || tower->Mode() == ChallengeTowerMode::ARRIVE) &&
        m_TeamType != TeamType::Monster)
        full = true;
    if (full) con->add_SkillCoolTime(kFullCharge);
}

// Creates the control of type T and returns it, or null when the unit has no attack record for the
// skill. Callers remember a special id only on a non-null result, so such an id has a control
// behind it.
template <class T>
SkillTypeControl* SkillComponent::makeControl(int32_t skillID) {
    AttackData* atk = m_pUnitAtkData ? m_pUnitAtkData->getSkillData(skillID) : nullptr;
    if (!atk) {
        // A control plays the skill's record; without one the skill cannot be cast.
        platform::Log::Warning("SkillComponent: unit " + std::to_string(m_nUnitTableID) + " holds skill " +
                            std::to_string(skillID) + " without an attack record; it gets no control");
        return nullptr;
    }
    // The two pushes belong together: get_Control and run_AvailableSkillID pair id and control by
    // index alone.
    m_skillIDList.push_back(skillID);
    m_skillContList.push_back(std::make_unique<T>(skillID, m_Controller, atk));
    return m_skillContList.back().get();
}

// Not each kind yields a control: AddType and Main_SkillUp change the main control instead, and
// RoundStartBuff just has its id noted.
void SkillComponent::addSkillTypeControl(const SkillTableData* row) {
    if (!row || !m_Controller) return;
    // Copied units get no skills here unless they are tower units.
    if (m_Controller->unitOwnerType() == UNIT_OWNER::UnitCopy && !m_Controller->isTowerUnit()) return;
    const int32_t id = row->idx;
    const bool player = m_Controller->unitOwnerType() == UNIT_OWNER::Player;
    // Read before the switch, so it is a main skill added by an earlier row. AddType,
    // Main_Together and Main_SkillUp rows do nothing without one, which makes the order of aSkill
    // matter.
    SkillTypeControl* main = mainControl();
    switch (row->mainType) {
        case SkillMainType::Main:
            if (makeControl<MainSkillTypeControl>(id)) m_nMainSkillIdx = id;
            break;
        case SkillMainType::AddType:
            if (main) main->addSkillID(id, skillLevel(id));
            break;
        case SkillMainType::NAtkPer: makeControl<NAtkPerSkillTypeCont>(id); break;
        case SkillMainType::FirstSkill:
            if (player && makeControl<FirstSkillTypeCont>(id)) m_nFirstSkillIdx = id;
            break;
        case SkillMainType::HpLow: makeControl<HPLowSkillTypeCont>(id); break;
        case SkillMainType::TargetHpLow: makeControl<TargetHPLowSkillTypeCont>(id); break;
        case SkillMainType::Death:
            if (makeControl<DeathSkillTypeCont>(id)) m_nDeathSkillIdx = id;
            break;
        case SkillMainType::DeathTeam: makeControl<DeathTeamSkillTypeCont>(id); break;
        case SkillMainType::DeathEnemy: makeControl<DeathEnemySkillTypeCont>(id); break;
        case SkillMainType::TargetMe: makeControl<TargetMeSkillTypeCont>(id); break;
        case SkillMainType::TeamHPLow: makeControl<TeamHPLowSkillTypeCont>(id); break;
        case SkillMainType::RoundStartBuff:
            // Only the id is kept; run_FirstSkill builds the command for it.
            if (player) m_nFirstBuffSkillIdx = id;
            break;
        case SkillMainType::TombStone: makeControl<TombStoneSkillTypeCont>(id); break;
        case SkillMainType::Main_Together:
            if (main && makeControl<MainTogetherTypeCont>(id)) m_nMainTogetherIdx.push_back(id);
            break;
        case SkillMainType::TargetNoControl: makeControl<TargetNoControlSkillTypeCont>(id); break;
        case SkillMainType::CoolTime: makeControl<CoolTimeSkillTypeCont>(id); break;
        case SkillMainType::TotalDmg: makeControl<TotalDmgSkillTypeCont>(id); break;
        case SkillMainType::Main_SkillUp:
            if (main) main->upgradeSkillMainSkill(id, skillLevel(id));
            break;
        case SkillMainType::HpPerOrCoolTime: makeControl<HpLowOrCoolTimeSkillTypeCont>(id); break;
        case SkillMainType::RaidBossAtkPer:
        case SkillMainType::RaidBossSkillPer: makeControl<RaidBossSkillTypeCont>(id); break;
        case SkillMainType::RaidBossReadySkill: makeControl<RaidBossAddSkTypeCont>(id); break;
        case SkillMainType::Sub_Add:
            // Stores which skill this one accompanies, as a position within the unit's id block
            // rather than a full id.
            if (makeControl<MainTogetherTypeCont>(id)) m_nSubTogetherIdx[id] = row->mainRefValue;
            break;
        default: break;  // the special-skill kinds are held by the special-skill component
    }
}

// ---- component operations ----

void SkillComponent::Update() {
    // Outside the battle state the controls get no updates, so whatever they advance there stands
    // still.
    if (!BattleManager::instance().isBattleState()) return;
    for (size_t i = 0; i < m_skillContList.size(); ++i) m_skillContList[i]->Update();
}

// Frees the controls, so pointers from get_Control end here. The remembered special ids stay, but
// lookups for them now find nothing.
void SkillComponent::destroy() {
    m_firstBuffCmd.reset();
    m_skillIDList.clear();
    m_skillContList.clear();
}

void SkillComponent::InitRound() {
    for (size_t i = 0; i < m_skillContList.size(); ++i) m_skillContList[i]->initRound_Skill();
}

// A unit without a main skill reads as an empty gauge.
float SkillComponent::get_SkillCoolGaugeValue() const {
    const SkillTypeControl* main = mainControl();
    return main ? main->coolTimeGaugeValue() : 0.f;
}

float SkillComponent::get_SkillCoolTime(bool bMax) const {
    const SkillTypeControl* main = mainControl();
    return main ? main->get_SkillCoolTime(bMax) : 0.f;
}

void SkillComponent::add_skillCoolTime(float seconds) {
    if (SkillTypeControl* main = mainControl()) main->addSkillCoolTime(seconds);
}

// ---- starting a cast ----

void SkillComponent::run_Skill(int32_t skillID, bool bGuildBattleChange) {
    ComponentController* con = m_Controller;
    SkillTypeControl* control = get_Control(skillID);
    if (!con || !control) return;
    // Just the latest lead skill is recorded. Accompanying skills are started on their controls
    // directly, so they don't replace this id and reset_Skill doesn't reach them.
    m_nRunSkillID = skillID;
    con->m_nRealRaidSkillIndex = skillID;
    // Drawn once and passed to the accompanying skills too, so the whole group shares one seed.
    const int32_t seed = CastSeed();
    control->run_Skill(bGuildBattleChange, seed);

    AttackData* atk = control->get_SkillAttackData();
    if (atk && atk->m_pSpaData) {
        // In three-lane PvP against a player the opponent's units move by their packets.
        const bool remote = BattleModes::current().movesByPackets(con->get_TeamType());
        // The controller takes ownership of the component; reset_Skill removes it again by type.
        if (!remote)
            con->add_ComponentInGame(std::make_unique<SPAComponent>(con, atk->m_pSpaData,
                                                                    con->get_AniSpeed(atk->m_aniState), skillID));
    }
    const TableDataManager& tables = TableDataManager::instance();
    // Done ahead of the accompanying skills, so they start with the target picked here already
    // set.
    setLookSkillTaget(tables.get_SkillTableData(skillID));

    if (!m_nMainTogetherIdx.empty() && skillID == m_nMainSkillIdx) {
        for (int32_t together : m_nMainTogetherIdx) {
            control->set_useFxSkillID(together);
            if (SkillTypeControl* t = get_Control(together)) t->run_Skill(false, seed);
        }
    }
    for (const auto& [sub, ref] : m_nSubTogetherIdx) {
        // Turns the cast id back into its block position: for unit 100, skill 1603 gives 1603 -
        // 1600 = 3, so the subs stored with 3 run.
        if (ref != skillID - m_nUnitTableID * kSkillBlock) continue;
        control->set_useFxSkillID(sub);
        if (SkillTypeControl* s = get_Control(sub)) s->run_Skill(false, seed);
    }
    if (const UnitTableData* unit = con->get_UnitTable(); unit && atk)
        if (auto name = unit->mainSkillAddSnd(atk->skillID)) SoundManager::instance().playUnitFxSound(*name);
}

// Re-aims the caster at the unit its skill's condition selects. An angry unit keeps its target, as
// does one with a control target when the skill is meant for the enemy team.
void SkillComponent::setLookSkillTaget(const SkillTableData* row) {
    ComponentController* con = m_Controller;
    if (!row || !con) return;
    if (con->isAngry()) return;
    if (con->get_ControlTargetUnit() && row->target == SkillTarget::EnemyTeam) return;
    if (!PicksByCondition(row->targetCondi)) return;
    UnitManager& reg = UnitManager::instance();
    const TeamType side = UnitManager::get_SkillSendTeamType(con->get_TeamType() == TeamType::Hero, row->target);
    ComponentController* pick = reg.get_SkillTypeCondiUnit(side, row->targetCondi, con->get_Pos(), nullptr);
    if (!pick) return;
    con->set_Target(pick, false);
    if (eng::Transform* tr = con->get_transform()) {
        const eng::Vector3 at = pick->get_Pos();
        // The look point takes the caster's own height, so it turns without tilting: a target at
        // (10, 3, 5) seen from height 0 is looked at as (10, 0, 5).
        tr->LookAt(eng::Vector3{at.x, tr->position().y, at.z});
    }
}

// Starts at most one skill per call and returns its id, or 0 if none was ready. The lists are
// walked in the order the skills were added, so an earlier skill wins over a later one.
int32_t SkillComponent::run_AvailableSkillID(bool bStateCheck) {
    const BattleManager& battle = BattleManager::instance();
    for (size_t i = 0; i < m_skillContList.size(); ++i) {
        SkillTypeControl* control = m_skillContList[i].get();
        const int32_t id = m_skillIDList[i];
        // This skill is left out of automatic picking, whatever its state.
        if (id == DefineClass::ZEDO_BOOM_MAINSKILL_ID) continue;
        if (id == m_nMainSkillIdx && m_TeamType == TeamType::Hero && !battle.bAuto) {
            // With auto off the player fires a hero's main skill from the HUD.
            const bool raidAI = battle.battleState == BattleState::RealRaidBattle && m_Controller &&
                                m_Controller->get_RaidAIType() == RaidAIType::HeroAI;
            // Only the main skill is held back; a hero's other skills still go off by themselves
            // with auto off.
            if (!raidAI) continue;
        }
        if (bStateCheck && !NeedsNoTargetInRange(control->skillMainType())) continue;
        if (!control->isAvailableSkill()) continue;
        run_Skill(id, false);
        return id;
    }
    return 0;
}

// Two independent steps: the round-start buff is cast whenever the unit has one, and the result
// tells only whether the first skill started. False therefore doesn't mean that nothing was cast.
bool SkillComponent::run_FirstSkill() {
    ComponentController* con = m_Controller;
    if (m_nFirstBuffSkillIdx > 0 && con) {
        auto lines = std::make_shared<UnitSkillDataList>();
        lines->emplace_back(m_nFirstBuffSkillIdx, skillLevel(m_nFirstBuffSkillIdx));
        AttackData* normal = m_pUnitAtkData ? m_pUnitAtkData->getNorAtkData() : nullptr;
        // Held in a member because SkillManager is handed a bare pointer; a local would free the
        // command on return. It lasts until the next buff cast or destroy.
        m_firstBuffCmd = std::make_shared<UnitSkillCmdData>(con, lines, normal, false, false, 0);
        m_firstBuffCmd->m_bHeroSkill = con->get_TeamType() == TeamType::Hero;
        SkillManager::instance().runRoundStartBuffSkill(m_firstBuffCmd.get());
    }
    if (m_nFirstSkillIdx <= 0) return false;
    SkillTypeControl* control = get_Control(m_nFirstSkillIdx);
    if (!control || !control->isAvailableSkill()) return false;
    run_Skill(m_nFirstSkillIdx, false);
    return true;
}

// False tells the caller that no death skill was started, either for want of one or because it is
// not available now.
bool SkillComponent::run_DeathSkill() {
    SkillTypeControl* control = m_nDeathSkillIdx > 0 ? get_Control(m_nDeathSkillIdx) : nullptr;
    if (!control || !control->isAvailableSkill()) return false;
    run_Skill(m_nDeathSkillIdx, false);
    return true;
}

bool SkillComponent::isAvailable_DeathSkill() {
    // The cast yields null both for a missing control and for one of another type, so either case
    // answers false. This only asks; run_DeathSkill does the starting.
    const auto* control =
        dynamic_cast<const DeathSkillTypeCont*>(m_nDeathSkillIdx > 0 ? get_Control(m_nDeathSkillIdx) : nullptr);
    return control && control->canStart();
}

bool SkillComponent::run_MainSkill(bool bGuildBattleChange) {
    SkillTypeControl* main = mainControl();
    if (!main || !main->isAvailableSkill()) return false;
    run_Skill(m_nMainSkillIdx, bGuildBattleChange);
    return true;
}

// Unlike run_MainSkill it doesn't ask isAvailableSkill: true means the unit holds the skill and
// the cast was passed on.
bool SkillComponent::run_UIBattleSkill(int32_t skillID) {
    if (!get_Control(skillID)) return false;
    run_Skill(skillID, false);
    return true;
}

// Ends the cast last recorded by run_Skill. The id is cleared at the end, so a second call before
// another cast does nothing.
void SkillComponent::reset_Skill(bool bCancel) {
    if (m_nRunSkillID <= 0) return;
    if (m_Controller) m_Controller->remove_ComponentInGame(ComponentType::SPAComponent);
    if (SkillTypeControl* control = get_Control(m_nRunSkillID)) control->reset_Skill(bCancel);
    m_nRunSkillID = 0;
}
