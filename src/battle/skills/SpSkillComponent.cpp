/*
 * Builds a trigger object for each skill that needs one and turns a trigger that comes true into a
 * skill command. init() fills the id lists and controls. Update() then cools every control down
 * each fight frame and polls the time-checked ones, while other battle events enter through their
 * own run_ methods. m_skillIDList and m_skillContList are parallel and must be filled and cleared
 * together. Some controls remember values between asks (last HP, team count, quiet time), so
 * asking isAvailableSkill() can change the next answer.
 */
#include "battle/skills/SpSkillComponent.h"

#include <string>

#include "battle/flow/BattleManager.h"
#include "battle/skills/SkillManager.h"
#include "battle/skills/UnitSkillCmdData.h"
#include "battle/units/BattleTrace.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitAttackData.h"
#include "battle/units/UnitManager.h"
#include "battle/units/UnitPoolManager.h"
#include "data/CsMath.h"
#include "data/DefineClass.h"
#include "data/rows/HeroTables.h"
#include "data/rows/SkillTables.h"
#include "data/tables/TableDataManager.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "platform/Log.h"
#include "player/heroes/UnitData.h"

namespace {

using C = SkillCommandType;
using M = SkillMainType;

// Ids above this are special skills.
constexpr int32_t kSpSkillIdFloor = 49999;
// A special skill always acts at this level.
constexpr int32_t kSpSkillLevel = 1;

float Dt() { return eng::Engine::instance().deltaTime(); }

// The other side, as a team the battle counts.
TeamType OtherTeam(const ComponentController* unit) {
    // Anything but a Hero unit, a null pointer included, gives Hero.
    return unit && unit->get_TeamType() == TeamType::Hero ? TeamType::Monster : TeamType::Hero;
}

// ---- the seven controls ----

class NAtkChanceSpCont final : public SpSkillTypeControl {
public:
    // m_bTimeCheck stays false, so Update() does not poll this kind; run_NorAtkAddSkill() asks it.
    NAtkChanceSpCont(int32_t id, ComponentController* con, const SkillTableData& row)
        : SpSkillTypeControl(id, con, row), m_nAtkPer(row.mainRefValue) {
        platform::Log::Info("NAtkChanceSpCont Make m_nAtkPer=" + std::to_string(m_nAtkPer));
    }
    // A draw of the battle's generator; the cool time is not consulted.
    bool isAvailableSkill() override { return eng::Random::instance().Range(0, 100) <= m_nAtkPer; }

private:
    int32_t m_nAtkPer;
};

// An on-hit kind that looks at the HP of the owner's target. With m_nHpPer 30, a target at 300 of
// 1200 stands at 25 and passes; one at 480 stands at 40 and does not.
class NAtkTargetHPLowSpCont final : public SpSkillTypeControl {
public:
    NAtkTargetHPLowSpCont(int32_t id, ComponentController* con, const SkillTableData& row)
        : SpSkillTypeControl(id, con, row), m_nHpPer(row.mainRefValue) {}
    bool isAvailableSkill() override {
        if (SkillDelayTime > 0.f || !m_pCon) return false;
        // The owner's current target is measured, not the unit handed to run_NorAtkAddSkill().
        const ComponentController* target = m_pCon->get_TargetUnit();
        if (!target) return false;
        m_nHP = target->get_UnitData(StatType::Hp);
        m_nMaxHp = target->get_UnitData(StatType::MaxHp);
        return m_nHP / m_nMaxHp * 100.f <= static_cast<float>(m_nHpPer);
    }
    void initRound_Skill() override { SkillDelayTime = 0.f; }

private:
    int32_t m_nHpPer;
    // Floats keep the fraction of the division; with integers 300 / 1200 would be 0.
    float m_nHP = 0.f, m_nMaxHp = 0.f;
};

// Fires on a change of the owner's HP, not on a low value alone. With a maximum of 1000 and
// m_nHpPer 30, a fall to 280 passes at 28; asked again at 280 it refuses, even with the cool time
// over.
class HPLowSpCont final : public SpSkillTypeControl {
public:
    HPLowSpCont(int32_t id, ComponentController* con, const SkillTableData& row)
        : SpSkillTypeControl(id, con, row), m_nHpPer(row.mainRefValue) {
        m_bTimeCheck = true;
        m_nMaxHp = con ? con->get_UnitData(StatType::MaxHp) : 0.f;
        m_nHP = m_nMaxHp;
    }
    bool isAvailableSkill() override {
        // This return comes before the HP is stored, so a change during the cool time is still
        // noticed at the first ask after it.
        if (SkillDelayTime > 0.f || !m_pCon) return false;
        const float hp = m_pCon->get_UnitData(StatType::Hp);
        if (hp == m_nHP) return false;
        // Stored before the percentage is tested, so a change that stays above the threshold is
        // used up too. Healing counts as a change as well.
        m_nHP = hp;
        return hp / m_nMaxHp * 100.f <= static_cast<float>(m_nHpPer);
    }
    void initRound_Skill() override {
        SkillDelayTime = 0.f;
        // A unit that enters the round already wounded thus shows a difference at the first ask.
        m_nHP = m_nMaxHp;
    }

private:
    int32_t m_nHpPer;
    float m_nHP, m_nMaxHp;
};

// Fires when the other team has shrunk since the last full check. If m_nTeamCnt is 5 and 3 are
// left, m_nRunCount becomes 2 and the new mark is 3.
class DeathEnemySpCont final : public SpSkillTypeControl {
public:
    DeathEnemySpCont(int32_t id, ComponentController* con, const SkillTableData& row)
        : SpSkillTypeControl(id, con, row), m_teamType(OtherTeam(con)) {
        m_bTimeCheck = true;
        platform::Log::Info("DeathEnemySpCont Make " + std::to_string(id) + " , " + FloatText(skillDelay));
    }
    bool isAvailableSkill() override {
        // The mark is left alone while cooling, so enemies that fall meanwhile are counted
        // together afterwards.
        if (SkillDelayTime > 0.f) return false;
        const int32_t n = BattleManager::instance().get_TeamUnitNum(m_teamType);
        if (n < m_nTeamCnt) {
            m_nRunCount = m_nTeamCnt - n;
            m_nTeamCnt = n;
            return true;
        }
        // A team that grew raises the mark. Left at 3 while the team went to 5, it would hide the
        // next death, since 4 is not below 3.
        m_nTeamCnt = n;
        return false;
    }
    // The mark is 0 at first and no count falls below that; taking the size here lets a death
    // before the first check count.
    void initRound_Skill() override { m_nTeamCnt = BattleManager::instance().get_TeamUnitNum(m_teamType); }

private:
    static std::string FloatText(float v) {
        // std::to_string gives six decimals: 2.5 comes as 2.500000 and leaves as 2.5. For 10 the
        // point stops the erase, so the zero before it stays.
        std::string s = std::to_string(v);
        // As a float prints: no trailing zeros, no bare point.
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    int32_t m_nTeamCnt = 0;
    TeamType m_teamType;
};

class TargetMeSpCont final : public SpSkillTypeControl {
public:
    TargetMeSpCont(int32_t id, ComponentController* con, const SkillTableData& row)
        : SpSkillTypeControl(id, con, row), m_targetTeam(OtherTeam(con)), m_nTagetMeCnt(row.mainRefValue) {
        m_bTimeCheck = true;
    }
    // Keeps no memory: the skill comes again after each cool time while the count is still
    // reached.
    bool isAvailableSkill() override {
        return SkillDelayTime <= 0.f &&
               UnitManager::instance().get_TargetMeUnitNum(m_pCon, m_targetTeam) >= m_nTagetMeCnt;
    }
    void initRound_Skill() override { SkillDelayTime = 0.f; }

private:
    TeamType m_targetTeam;
    int32_t m_nTagetMeCnt;
};

class NSecNotDmgSpCont final : public SpSkillTypeControl {
public:
    NSecNotDmgSpCont(int32_t id, ComponentController* con, const SkillTableData& row)
        : SpSkillTypeControl(id, con, row), m_nRunDmgTime(static_cast<float>(row.mainRefValue)) {
        m_bTimeCheck = true;
    }
    void Update() override {
        SpSkillTypeControl::Update();
        // The quiet time grows during the cool time too; damage sets it back only when
        // isAvailableSkill() compares the totals.
        m_nNoDmgTime += Dt();
    }
    bool isAvailableSkill() override {
        if (SkillDelayTime > 0.f || !m_pCon) return false;
        // Damage shows as growth over the stored total. With 120 stored and 150 read, 150 is kept
        // and the wait starts over from this ask, not from the hit itself.
        const int32_t taken = cs::TruncToInt32(m_pCon->get_UnitData(StatType::TotalDmg));
        if (taken > m_nUnitDamage) {
            m_nUnitDamage = taken;
            m_nNoDmgTime = 0.f;
            return false;
        }
        return m_nNoDmgTime >= m_nRunDmgTime;
    }
    void run_Skill() override {
        SpSkillTypeControl::run_Skill();
        // Without this the time already waited would pass the check again as soon as the cool time
        // ended.
        m_nNoDmgTime = 0.f;
    }
    void initRound_Skill() override {
        SkillDelayTime = 0.f;
        m_nNoDmgTime = 0.f;
        // With 0 stored, a total still above 0 at the next ask counts as new damage and restarts
        // the wait.
        m_nUnitDamage = 0;
    }

private:
    float m_nRunDmgTime;
    float m_nNoDmgTime = 0.f;
    int32_t m_nUnitDamage = 0;
};

class NSecNoTagetMeSpCont final : public SpSkillTypeControl {
public:
    NSecNoTagetMeSpCont(int32_t id, ComponentController* con, const SkillTableData& row)
        : SpSkillTypeControl(id, con, row), m_nRunTargetTime(static_cast<float>(row.mainRefValue)),
          m_targetTeam(OtherTeam(con)) {
        m_bTimeCheck = true;
        platform::Log::Info("NSecNoTagetMeSpCont Make " + std::to_string(id) + " , " +
                            std::to_string(row.mainRefValue));
    }
    void Update() override {
        SpSkillTypeControl::Update();
        m_nNoTargetTime += Dt();
    }
    bool isAvailableSkill() override {
        if (SkillDelayTime > 0.f) return false;
        // One unit aiming at the owner restarts the wait. An aim that comes and goes between two
        // asks is not seen.
        if (UnitManager::instance().get_TargetMeUnitNum(m_pCon, m_targetTeam) >= 1) {
            m_nNoTargetTime = 0.f;
            return false;
        }
        return m_nNoTargetTime >= m_nRunTargetTime;
    }
    void run_Skill() override {
        SpSkillTypeControl::run_Skill();
        m_nNoTargetTime = 0.f;
    }
    void initRound_Skill() override {
        SkillDelayTime = 0.f;
        m_nNoTargetTime = 0.f;
    }

private:
    float m_nRunTargetTime;
    float m_nNoTargetTime = 0.f;
    TeamType m_targetTeam;
};

}  // namespace

// ---- the control base ----

SpSkillTypeControl::SpSkillTypeControl(int32_t skillID, ComponentController* con, const SkillTableData& row)
    : m_nSkillID(skillID), m_pCon(con), m_pUnitSkillData(std::make_unique<UnitSkillData>(skillID, kSpSkillLevel)),
      m_skillMainType(row.mainType), skillDelay(row.get_coolTime(kSpSkillLevel)) {
    // For these commands value 0 of the row is read as a unit id; an id without a unit row queues
    // nothing.
    const C cmd = row.cmdType;
    if (cmd == C::Summon || cmd == C::Summon_Various || cmd == C::Summon_RaidMap || cmd == C::Summon_Time) {
        // The summoned unit's model loads with the battle's.
        const int32_t unitID = static_cast<int32_t>(row.get_SkillValue(0, kSpSkillLevel));
        if (const UnitTableData* unit = TableDataManager::instance().get_UnitTable(unitID))
            UnitPoolManager::instance().addDownloadUnitAsset(unit->assetID);
    }
}

// The component calls this after its battle-state check, so cool times stand still outside a
// fight.
void SpSkillTypeControl::Update() {
    SkillDelayTime -= Dt();
    if (SkillDelayTime < 0.f) SkillDelayTime = 0.f;
}

// ---- the component ----

SpSkillComponent::SpSkillComponent(ComponentController* owner) : ComponentBase(owner) {
    m_ComponentType = ComponentType::SpSkillComponent;
}

SpSkillComponent::~SpSkillComponent() = default;

// The clearing comes before the early returns, so a unit that is not the player's ends with empty
// lists and its Update() returns at once.
void SpSkillComponent::init() {
    m_ComponentType = ComponentType::SpSkillComponent;
    m_TeamType = m_Controller ? m_Controller->get_TeamType() : TeamType::Monster;
    m_nFirstBuffSkillIdx.clear();
    m_nDeathSkillIdx.clear();
    m_nNorAtkSkillIdx.clear();
    // Set up again, a unit must not hold its controls twice.
    m_skillIDList.clear();
    m_skillContList.clear();
    chargeDmgAttackData = nullptr;
    if (!m_Controller || m_Controller->unitOwnerType() != UNIT_OWNER::Player) return;
    const UnitData* hero = m_Controller->get_UnitData();
    if (!hero) return;
    const TableDataManager& tables = TableDataManager::instance();
    // Slot i pairs with the level in SPSKILL_OPEN_LV[i], and the shorter list bounds the loop.
    for (std::size_t i = 0; i < hero->spSkillIdx().size() && i < DefineClass::SPSKILL_OPEN_LV.size(); ++i) {
        const int32_t id = hero->spSkillIdx()[i];
        if (id > kSpSkillIdFloor && hero->level() >= DefineClass::SPSKILL_OPEN_LV[i])
            addSpSkillTypeControl(id, tables.get_SkillTableData(id));
    }
    const UnitTableData* row = m_Controller->get_UnitTable();
    if (!row) return;
    for (std::size_t i = 0; i < row->aSkill.size(); ++i) {
        const int32_t id = row->aSkill[i];
        // With haveSkillNum 2, indexes 0, 1 and 2 are considered.
        if (id < 1 || static_cast<int32_t>(i) > hero->haveSkillNum) continue;
        const SkillTableData* skill = tables.get_SkillTableData(id);
        if (!skill || skill->cmdType != C::ChargeMagicDmg) continue;
        m_nDeathSkillIdx.push_back(id);
        // One pointer serves all charge skills, so the last one found supplies the attack data.
        // Nothing here deletes it.
        chargeDmgAttackData = m_Controller->get_SkillAttackData(id);
    }
}

// Death and RoundStartBuff skills get only a place in their id list: without a control they have
// no cool time. The on-hit kinds get both, because run_NorAtkAddSkill() walks the ids and then
// asks the control. A null row or another kind adds nothing.
void SpSkillComponent::addSpSkillTypeControl(int32_t skillID, const SkillTableData* row) {
    if (!row) return;
    std::unique_ptr<SpSkillTypeControl> control;
    switch (row->mainType) {
        case M::NAtkChance:
            m_nNorAtkSkillIdx.push_back(skillID);
            control = std::make_unique<NAtkChanceSpCont>(skillID, m_Controller, *row);
            break;
        case M::HpLow: control = std::make_unique<HPLowSpCont>(skillID, m_Controller, *row); break;
        case M::Death: m_nDeathSkillIdx.push_back(skillID); return;
        case M::DeathEnemy: control = std::make_unique<DeathEnemySpCont>(skillID, m_Controller, *row); break;
        case M::TargetMe: control = std::make_unique<TargetMeSpCont>(skillID, m_Controller, *row); break;
        case M::RoundStartBuff: m_nFirstBuffSkillIdx.push_back(skillID); return;
        case M::NSecNotDmg: control = std::make_unique<NSecNotDmgSpCont>(skillID, m_Controller, *row); break;
        case M::NSecNoTagetMe: control = std::make_unique<NSecNoTagetMeSpCont>(skillID, m_Controller, *row); break;
        case M::NAtkTargetHpLow:
            m_nNorAtkSkillIdx.push_back(skillID);
            control = std::make_unique<NAtkTargetHPLowSpCont>(skillID, m_Controller, *row);
            break;
        default: return;
    }
    m_skillIDList.push_back(skillID);
    m_skillContList.push_back(std::move(control));
}

// For a repeated id the first control is returned. Null is the normal answer for skills that run
// without a control.
SpSkillTypeControl* SpSkillComponent::control(int32_t skillID) const {
    for (std::size_t i = 0; i < m_skillIDList.size(); ++i)
        if (m_skillIDList[i] == skillID) return m_skillContList[i].get();
    return nullptr;
}

// Does not ask whether the skill is available; the callers decide that before they come here.
void SpSkillComponent::run_Skill(int32_t skillID, ComponentController* target) {
    if (!m_Controller) return;
    m_nRunSkillID = skillID;
    m_Controller->set_realSpSkillIndex(skillID);
    auto lines = std::make_shared<UnitSkillDataList>();
    lines->emplace_back(skillID, kSpSkillLevel);
    // If init() found no attack data, atk is null and a charge skill goes through runSpSkill()
    // like the rest.
    AttackData* atk = lines->front().cmdType() == C::ChargeMagicDmg ? chargeDmgAttackData : nullptr;
    auto cmd = std::make_shared<UnitSkillCmdData>(m_Controller, lines, atk, false, false, 0);
    cmd->m_target = target ? target : m_Controller->get_TargetUnit();
    cmd->m_bHeroSkill = m_Controller->get_TeamType() == TeamType::Hero;
    BattleTrace::Event("spskill:", {m_Controller->traceKey(), skillID});
    if (atk) {
        const eng::Vector3 at = atk->atk_spwanPos ? atk->atk_spwanPos->position() : m_Controller->get_Pos();
        SkillManager::instance().makeLinkSkill(atk->attackEffectName, at, cmd, eng::Quaternion::identity());
    } else {
        // Only a raw pointer is handed over; the local cmd keeps the command alive during the
        // call.
        SkillManager::instance().runSpSkill(cmd.get());
    }
    // Looked up after the send: the skill's effects may have cleared the controls, and a pointer
    // fetched earlier would dangle.
    if (SpSkillTypeControl* c = control(skillID)) c->run_Skill();
}

void SpSkillComponent::Update() {
    if (m_skillContList.empty() || !BattleManager::instance().isBattleState()) return;
    // One countdown serves all time-checked controls; in frames before it runs out only their
    // clocks advance.
    m_nCheckTime -= Dt();
    // By index: a sent skill may reach this unit (a summon, a death) while the list is walked.
    for (std::size_t i = 0; i < m_skillContList.size(); ++i) {
        SpSkillTypeControl* c = m_skillContList[i].get();
        c->Update();
        if (m_nCheckTime > 0.f || !c->timeCheckSkill() || !c->isAvailableSkill()) continue;
        // Copied, since a sent skill may lead to destroy() and free c before the sends below are
        // done.
        const int32_t id = c->skillID();
        int32_t times = 1;
        // Without a cool time the skill is sent once per fallen enemy, so a drop from 5 to 3 sends
        // it twice. With one, it is sent once however many fell.
        if (c->skillMainType() == M::DeathEnemy) {
            const SkillTableData* row = TableDataManager::instance().get_SkillTableData(id);
            if (row && row->coolTime == 0.f) times = c->runCount();
        }
        for (int32_t k = 0; k < times; ++k) run_Skill(id, nullptr);
        if (m_skillContList.empty()) return;
    }
    // Restarted after the loop, so that all controls are asked in the same frame; restarted
    // inside, it would shut out those further down.
    if (m_nCheckTime <= 0.f) m_nCheckTime = MaxCheckTime;
}

// The start, death and on-hit id lists stay until init(). On-hit ids then find no control and do
// nothing, while start and death skills need none.
void SpSkillComponent::destroy() {
    m_skillIDList.clear();
    m_skillContList.clear();
}

void SpSkillComponent::InitRound() {
    for (auto& c : m_skillContList) c->initRound_Skill();
}

void SpSkillComponent::run_FirstSkill() {
    for (std::size_t i = 0; i < m_nFirstBuffSkillIdx.size(); ++i) run_Skill(m_nFirstBuffSkillIdx[i], nullptr);
}

void SpSkillComponent::run_RevivalSpSkill() {
    const TableDataManager& tables = TableDataManager::instance();
    for (std::size_t i = 0; i < m_nFirstBuffSkillIdx.size(); ++i) {
        const SkillTableData* row = tables.get_SkillTableData(m_nFirstBuffSkillIdx[i]);
        if (row && row->cmdType == C::Blood_Shild) run_Skill(m_nFirstBuffSkillIdx[i], nullptr);
    }
}

void SpSkillComponent::run_DeathSkill(ComponentController* killer) {
    const TableDataManager& tables = TableDataManager::instance();
    for (std::size_t i = 0; i < m_nDeathSkillIdx.size(); ++i) {
        const int32_t id = m_nDeathSkillIdx[i];
        const SkillTableData* row = tables.get_SkillTableData(id);
        // A mainRefValue of 1 aims the skill at the killer; otherwise, or without a row, it goes
        // to the unit's own target.
        if (!row || row->mainRefValue != 1) {
            run_Skill(id, nullptr);
            continue;
        }
        // Aimed back at the killer, who must still stand.
        if (!killer || !killer->check_UnitLive()) continue;
        // Switched before the send, so code that reads the unit's own target during the skill, as
        // NNumDmgSkillControl does, finds the killer.
        m_Controller->set_Target(killer, true);
        run_Skill(id, killer);
    }
}

// Each skill is asked separately, so one hit can send several.
void SpSkillComponent::run_NorAtkAddSkill(ComponentController* target) {
    for (std::size_t i = 0; i < m_nNorAtkSkillIdx.size(); ++i) {
        SpSkillTypeControl* c = control(m_nNorAtkSkillIdx[i]);
        if (c && c->isAvailableSkill()) run_Skill(m_nNorAtkSkillIdx[i], target);
    }
}

bool SpSkillComponent::check_LastChance() const {
    SpSkillTypeControl* c = control(DefineClass::LAST_CHANCESKILL);
    // Though this method is const, the ask may update what the control remembers, as in
    // HPLowSpCont.
    return c && c->isAvailableSkill();
}

// Starts the cool time but sends no command and does not test availability; true means only that
// the unit holds this control.
bool SpSkillComponent::run_LastSkill() {
    SpSkillTypeControl* c = control(DefineClass::LAST_CHANCESKILL);
    if (!c) return false;
    c->run_Skill();
    return true;
}
