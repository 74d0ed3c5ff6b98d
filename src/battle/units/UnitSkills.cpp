// The unit's skill entry points: what the AI, the battle flow, the HUD, death and the status
// effects call to start, stop and charge skills, and use_Skill, where an attack's hit frame or a
// skill's cast moment becomes a direct hit or a command for the skill manager.
#include <memory>

#include "battle/flow/BattleManager.h"
#include "battle/skills/SkillComponent.h"
#include "battle/skills/SkillManager.h"
#include "battle/skills/UnitSkillCmdData.h"
#include "battle/skills/UnitSkillData.h"
#include "battle/units/AIComponent.h"
#include "battle/units/AntiMagicComponent.h"
#include "battle/units/BattleState.h"
#include "battle/units/ComponentController.h"
#include "battle/units/CrowdControl.h"
#include "battle/units/StandInLog.h"
#include "battle/units/UnitAttackData.h"
#include "battle/units/UnitComponents.h"
#include "battle/units/UnitPresenter.h"
#include "data/rows/HeroTables.h"
#include "data/rows/SkillTables.h"
#include "data/tables/TableDataManager.h"
#include "player/heroes/UnitData.h"

namespace {

using C = SkillCommandType;

// Whether the unit is charmed: its mez component is a charm.
bool IsCharmed(const ComponentController* u) {
    const auto* mez = u->get_Component<MezComponent>(ComponentType::MezComponent);
    return mez && mez->mezType() == MezType::Charm;
}

// Called only after a skill has really started, so a refused skill leaves the AI state as it was.
void EnterSkillState(ComponentController* u) {
    if (AIComponent* ai = u->aiComponent()) ai->set_AIState(AIState::SKILL);
}

}  // namespace

// Null for a unit without skills; the callers in this file check for that before use.
SkillComponent* ComponentController::skillComponent() const {
    return get_Component<SkillComponent>(ComponentType::SkillComponent);
}

// A skill takes precedence and the normal attack is the fallback. The attack count rises by one
// either way.
void ComponentController::run_UnitAttack() {
    if (!run_UnitSkill()) set_NormalAttack();
    add_AttackCount(1);
}

bool ComponentController::run_UnitSkill() {
    if (BattleManager::instance().battleResult != BattleResult::None) return false;
    // An id of 0 means that no skill was started, because none was available or skills are
    // blocked.
    if (run_AvailableSkillID(false) == 0) return false;
    EnterSkillState(this);
    return true;
}

// Unlike run_UnitAttack there is no fallback attack, so the count rises only when a skill started.
bool ComponentController::check_UnitStateSkill() {
    if (!run_UnitStateSkill()) return false;
    add_AttackCount(1);
    return true;
}

bool ComponentController::run_UnitStateSkill() {
    if (BattleManager::instance().battleResult != BattleResult::None) return false;
    if (run_AvailableSkillID(true) == 0) return false;
    EnterSkillState(this);
    return true;
}

int32_t ComponentController::run_AvailableSkillID(bool bStateCheck) {
    // One open block set through set_SkillCondiFail is enough to stop skill selection. The
    // round-first, UI battle and death skills do not consult this count here.
    if (m_nSkillCondiFailCount >= 1) return 0;
    SkillComponent* skills = skillComponent();
    return skills ? skills->run_AvailableSkillID(bStateCheck) : 0;
}

bool ComponentController::run_MainSkill(bool bGuildBattleChange) {
    // Logged before the checks, so refused calls appear in the log as well.
    if (StandInLog::on) m_standIns.mainSkills.push_back(bGuildBattleChange);
    if (m_nSkillCondiFailCount > 0) return false;
    SkillComponent* skills = skillComponent();
    if (!skills || !skills->run_MainSkill(bGuildBattleChange)) return false;
    EnterSkillState(this);
    return true;
}

bool ComponentController::run_RoundFirstSkill() {
    // The passive shield and the first skill of the SpSkillComponent are started before the unit's
    // own first skill. The return value speaks only for the latter: false does not mean that
    // nothing ran.
    run_PassiveBuffSkill();
    if (auto* sp = get_Component<SpSkillComponent>(ComponentType::SpSkillComponent)) sp->run_FirstSkill();
    SkillComponent* skills = skillComponent();
    if (!skills || !skills->run_FirstSkill()) return false;
    EnterSkillState(this);
    return true;
}

void ComponentController::run_NorSpSkill(ComponentController* target) {
    if (auto* sp = get_Component<SpSkillComponent>(ComponentType::SpSkillComponent)) sp->run_NorAtkAddSkill(target);
}

void ComponentController::run_PassiveBuffSkill() {
    const UnitData* data = get_UnitData();
    if (!data) return;
    const TableDataManager& tables = TableDataManager::instance();
    for (int32_t id : data->PassiveBuffSkillList()) {
        const SkillTableData* row = tables.get_SkillTableData(id);
        if (!row) continue;
        // Only the two anti-magic kinds are set up here; other passives in the list are passed
        // over, as are ids without a table row.
        if (row->cmdType != C::Buff_AntiMagicShield_MaxHpUp && row->cmdType != C::Buff_AntiMagicShield_buff_ReduceDmg)
            continue;
        // The passive shield never runs out. An ended one (round start ends it) is on its way
        // out of the map, so a new one is queued in its place.
        if (auto* shield = get_Component<AntiMagicComponent>(ComponentType::AntiMagicComponent);
            shield && !shield->isEndAntiMagic())
            shield->update_Shild(0.f, true);
        else
            add_ComponentInGame(std::make_unique<AntiMagicComponent>(this, 0.f, true));
    }
}

void ComponentController::run_UIBattleSkill(int32_t skillID) {
    if (BattleManager::instance().battleState != BattleState::UIBattle) return;
    SkillComponent* skills = skillComponent();
    if (skills && skills->run_UIBattleSkill(skillID)) EnterSkillState(this);
}

bool ComponentController::run_DeathSkill() {
    SkillComponent* skills = skillComponent();
    if (!skills || !skills->run_DeathSkill()) return false;
    EnterSkillState(this);
    return true;
}

bool ComponentController::isAvailable_DeathSkill() {
    SkillComponent* skills = skillComponent();
    return skills && skills->isAvailable_DeathSkill();
}

void ComponentController::remove_DeathSkill() {
    if (SkillComponent* skills = skillComponent()) skills->remove_DeathSkill();
}

void ComponentController::Reset_Skill(bool bCancel) {
    m_nRealRaidSkillIndex = 0;
    if (SkillComponent* skills = skillComponent()) skills->reset_Skill(bCancel);
    // A target is searched for again after the reset, even for a unit that has no skill component.
    find_Target();
}

void ComponentController::add_SkillCoolTime(float value) {
    if (StandInLog::on) m_standIns.skillCoolTime.push_back(value);
    if (SkillComponent* skills = skillComponent()) skills->add_skillCoolTime(value);
}

void ComponentController::add_SkillCoolTime(UnitSkillData* line) {
    if (!line) return;
    set_Damage(line);
    // A positive value charges the skill, so Add_CoolTime has to pass a negative one: a time of 3
    // becomes -3 and sets the charge back, while Reduce_CoolTime passes +3. The line's damage has
    // been dealt by then in both cases.
    add_SkillCoolTime(line->cmdType() == C::Add_CoolTime ? -line->timeValue() : line->timeValue());
}

float ComponentController::get_SkillCoolTimeGaugeValue() const {
    const SkillComponent* skills = skillComponent();
    return skills ? skills->get_SkillCoolGaugeValue() : 0.f;
}

// Counts overlapping blocks, so that the end of one does not free skills while another still
// holds. Two blocks take the count to 1 and 2, their ends to 1 and 0, and the presenter hears only
// of the first start and the last end. Units not owned by the player are left out.
void ComponentController::set_SkillCondiFail(bool fail) {
    if (m_UnitOwner != UNIT_OWNER::Player) return;
    if (fail) {
        if (m_nSkillCondiFailCount == 0) {
            m_presenter->skillCondiFail(true, *this);
            m_nSkillCondiFailCount = 1;
        } else {
            ++m_nSkillCondiFailCount;
        }
        return;
    }
    // Callers must pair each false with an earlier true, for the count to come back to exactly
    // zero.
    --m_nSkillCondiFailCount;
    if (m_nSkillCondiFailCount == 0)
        m_presenter->skillCondiFail(false, *this);
}

namespace {
ComponentController::SkillUseListener& SkillUseListenerSlot() {
    // One listener serves all units. It is created empty on first use, and setting another
    // replaces it.
    static ComponentController::SkillUseListener listener;
    return listener;
}
}  // namespace

void ComponentController::SetSkillUseListener(SkillUseListener listener) { SkillUseListenerSlot() = std::move(listener); }

// Returns the control from the skill manager, or null when there is no attack data or the attack
// was a direct hit. Charging and the listener call come first and happen in those cases too.
BaseSkillControl* ComponentController::use_Skill(AttackData* atk, const SkillLineList& lines, bool bNormalAttack,
                                                  int32_t atkIndex, int32_t seed) {
    // Blindness is noted for normal attacks only; a skill's cast moment passes false even on a
    // blinded unit.
    const bool blind = bNormalAttack && check_Component(ComponentType::BlindComponent);
    // Every normal attack and every cast moment charges the main skill.
    if (const UnitTableData* row = get_UnitTable()) add_SkillCoolTime(row->DefAtkCool);
    const bool direct = atk && atk->skillID < 1;
    if (SkillUseListenerSlot()) SkillUseListenerSlot()(*this, {atk, bNormalAttack, atkIndex, seed, blind, direct});
    if (!atk) return nullptr;
    if (direct) {
        // The hit count is the number of attack frames, or 1 when the attack carries no frame
        // data.
        const int32_t hits = atk->m_pNNumAtk ? static_cast<int32_t>(atk->m_pNNumAtk->attackFrame.size()) : 1;
        setNormalAttack(get_NormalDamage(StatType::AD), blind, bNormalAttack, get_SubDamageData(), atk->damageEffect,
                        hits, atkIndex);
        return nullptr;
    }
    auto cmd = std::make_shared<UnitSkillCmdData>(this, lines, atk, bNormalAttack, blind, atkIndex);
    cmd->m_bHeroSkill = m_TeamType == TeamType::Hero;
    cmd->set_rndSeed(seed);
    // A charmed caster's skills act for the other side.
    if (IsCharmed(this)) cmd->m_bHeroSkill = m_TeamType != TeamType::Hero;
    // The target is fixed in the command at this moment. The flag was settled just before: a
    // charmed hero's command carries false, so eventDelegate treats heroes as hostile to it.
    cmd->m_target = get_TargetUnit();
    // The command is handed over by the move, so everything it needs must be set above this line.
    return SkillManager::instance().runUnitSkill(atk, std::move(cmd));
}
