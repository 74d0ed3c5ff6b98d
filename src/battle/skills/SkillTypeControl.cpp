/*
 * Decides when each skill a unit holds may start, and plays its cast once started. A caller asks
 * isAvailableSkill, answers a yes with run_Skill, and calls Update every frame; Update first moves
 * the running cast forward, then lets the control do its own counting. SkillDelayTime is what is
 * left of skillDelay, though the attack-counting controls keep a number of attacks in skillDelay
 * instead of seconds. Several questions record what they saw or use up the trigger, so asking is
 * not free: a yes that is not followed by run_Skill can be lost. A finished cast stays running
 * until reset_Skill clears it for the next one.
 */
#include "battle/skills/SkillTypeControl.h"

#include <algorithm>

#include "app/SoundManager.h"
#include "battle/flow/BattleManager.h"
#include "battle/skills/BaseSkillControl.h"
#include "battle/units/ComponentController.h"
#include "battle/units/DataComponent.h"
#include "battle/units/UnitManager.h"
#include "battle/units/UnitPoolManager.h"
#include "battle/units/UnitPresenter.h"
#include "data/DefineClass.h"
#include "data/rows/HeroTables.h"
#include "data/rows/SkillTables.h"
#include "data/tables/TableDataManager.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "player/heroes/UnitData.h"

namespace {

using C = SkillCommandType;

// Cuts towards zero: 2.9 gives 2 and -2.9 gives -2. The value must fit an int32_t, since the cast
// is undefined beyond that range.
int32_t Trunc(float v) { return static_cast<int32_t>(v); }

// A null unit counts as not being a hero, so the answer is then Hero.
TeamType OtherSide(const ComponentController* con) {
    return con && con->get_TeamType() == TeamType::Hero ? TeamType::Monster : TeamType::Hero;
}

bool IsSummonCommand(C cmd) {
    return cmd == C::Summon || cmd == C::Summon_Various || cmd == C::Summon_RaidMap || cmd == C::Summon_Time;
}

// Goes from the unit's id to its row's asset id. An unknown unit or an absent pool means no
// preload, not an error.
void PreloadUnit(int32_t unitID) {
    if (const UnitTableData* unit = TableDataManager::instance().get_UnitTable(unitID))
        if (UnitPoolManager::exists()) UnitPoolManager::instance().addDownloadUnitAsset(unit->assetID);
}

// Turns the unit on the ground plane towards the point.
void FaceTowards(ComponentController* con, const eng::Vector3& point) {
    eng::Transform* tr = con ? con->get_transform() : nullptr;
    if (!tr) return;
    const eng::Vector3 from = tr->position();
    // The point's height is replaced by the unit's own, so the unit turns without tilting up or
    // down.
    tr->LookAt(eng::Vector3{point.x, from.y, point.z});
}

}  // namespace

// ---- the base ----

SkillTypeControl::SkillTypeControl(int32_t skillID, ComponentController* con, AttackData* atk)
    : m_nSkillID(skillID), m_pCon(con), m_pSkillAtkData(atk), m_nUseFxSkillID(skillID) {
    // Has to exist before addSkillID runs below, which appends to the list without a null check.
    m_aUnitSkillDataList = std::make_shared<UnitSkillDataList>();
    if (atk) {
        // Frames become seconds here: an attackFrame of 10 gives 0.333. Without attack data both
        // times stay 0, so the first casting step already passes them.
        makeSkillEffectTime = atk->attackFrame * kFrameTime;
        makeReadyEffectTime = atk->readyEffectFrame * kFrameTime;
        m_bAddReadyEff = atk->m_pAddReadyEffect && !atk->m_pAddReadyEffect->readyEffectFrame.empty();
        if (m_bAddReadyEff) {
            // The times and their used flags share one index, so both vectors must keep the same
            // length; castStep loops over the flags and looks up the times.
            for (float frame : atk->m_pAddReadyEffect->readyEffectFrame) addReadyEffectTime.push_back(frame * kFrameTime);
            useAddReadyEffect.assign(addReadyEffectTime.size(), false);
        }
    }
    // Not the virtual one: a subclass adds its own lines later.
    SkillTypeControl::addSkillID(skillID, skillLevel(skillID));
    state = SkillState::Wait;
    check_UseFX();
    if (const SkillTableData* r = row()) {
        // Without a row the type stays at its default, Main.
        m_skillMainType = r->mainType;
        // A summoning skill has its unit's model loaded before the battle needs it.
        if (IsSummonCommand(r->cmdType)) PreloadUnit(Trunc(r->get_SkillValue(0, 1)));
    }
}

SkillTypeControl::~SkillTypeControl() = default;

// Looked up anew at each call and possibly null, so each user checks it before reading.
const SkillTableData* SkillTypeControl::row() const { return TableDataManager::instance().get_SkillTableData(m_nSkillID); }

int32_t SkillTypeControl::skillLevel(int32_t skillID) const {
    const UnitData* data = m_pCon ? m_pCon->get_UnitData() : nullptr;
    return data ? data->getSkillLv(skillID) : 1;
}

// Asks the row for the cool time at the skill's level, whereas several constructors below read the
// plain coolTime field, which ignores the level.
float SkillTypeControl::levelCoolTime() const {
    const SkillTableData* r = row();
    return r ? r->get_coolTime(skillLevel(m_nSkillID)) : 0.f;
}

int32_t SkillTypeControl::refValue() const {
    const SkillTableData* r = row();
    return r ? r->mainRefValue : 0;
}

float SkillTypeControl::stat(StatType type) const { return m_pCon ? m_pCon->get_UnitData(type) : 0.f; }

float SkillTypeControl::frameDt() { return eng::Engine::instance().deltaTime(); }

// The skill added last decides the cast sound. castStep makes the exception for Sub_Add rows.
void SkillTypeControl::addSkillID(int32_t skillID, int32_t level) {
    m_aUnitSkillDataList->emplace_back(skillID, level);
    m_nUseFxSkillID = skillID;
}

// Only the first line is upgraded; lines added by addSkillID keep their own skill and level.
void SkillTypeControl::upgradeSkillMainSkill(int32_t skillID, int32_t level) {
    m_nUseFxSkillID = skillID;
    if (!m_aUnitSkillDataList->empty()) m_aUnitSkillDataList->front().setMainUpData(skillID, level);
}

// A true bUseFx means there is no sound left to play in this cast. With no sound frame it starts
// true, and castStep skips the sound step.
void SkillTypeControl::check_UseFX() { bUseFx = !m_pSkillAtkData || m_pSkillAtkData->FxFrame.empty(); }

bool SkillTypeControl::check_ReadyFrame(float t) const { return t >= makeReadyEffectTime; }

bool SkillTypeControl::check_AddReadyFrame(float t, int index) const {
    return index >= 0 && index < int(addReadyEffectTime.size()) && t >= addReadyEffectTime[size_t(index)];
}

// Only the first entry of FxFrame counts; later ones trigger nothing here.
bool SkillTypeControl::check_FxFrame(float t) const {
    return m_pSkillAtkData && !m_pSkillAtkData->FxFrame.empty() && t >= m_pSkillAtkData->FxFrame.front();
}

bool SkillTypeControl::check_SkillFrame(float t) const { return t >= makeSkillEffectTime; }

// The share still to wait: 3 left of 12 gives 0.25. The early return avoids dividing by 0, and the
// clamp hides a remaining time that has run below zero.
float SkillTypeControl::coolTimeGaugeValue() const {
    if (skillDelay <= 0.f) return 0.f;
    return std::clamp(SkillDelayTime / skillDelay, 0.f, 1.f);
}

// With 0.1 left and a frame of 0.25, the floored count ends at 0 and the other at -0.15.
// Availability is tested with <= 0, so both read as ready.
void SkillTypeControl::countDown(float dt, bool floorAtZero) {
    if (!floorAtZero) {
        SkillDelayTime -= dt;
        return;
    }
    if (SkillDelayTime > 0.f) SkillDelayTime = std::max(0.f, SkillDelayTime - dt);
}

void SkillTypeControl::Update() {
    const float dt = frameDt();
    // The cast goes first, so a skill that starts itself inside updateCount gets its first casting
    // step on the next frame.
    castStep(dt);
    updateCount(dt);
}

void SkillTypeControl::makeReady(ReadyEffectType type, const std::string& name, eng::Transform* pos) {
    if (!m_pCon) return;
    m_pCon->presenter().readyEffect(*m_pCon, m_pCon->get_Obj(), type, name, pos);
}

void SkillTypeControl::castStep(float dt) {
    if (state != SkillState::RunSkill) return;
    // One long frame can pass several moments at once; they then fire in the order below, the
    // command last. With the command due at 0.333 and frames of 0.1, it goes out on the fourth
    // step, at 0.4.
    const float t = SkillFrameTime + dt;
    SkillFrameTime = t;
    AttackData* atk = m_pSkillAtkData;
    if (!bUseReadyEffect && check_ReadyFrame(t)) {
        bUseReadyEffect = true;
        if (atk) makeReady(atk->readyEffectType, atk->readyEffectName, atk->readyEffectPos);
    }
    if (m_bAddReadyEff && atk && atk->m_pAddReadyEffect) {
        const AddReadyEff* extra = atk->m_pAddReadyEffect;
        // The lists of the extra effects may be shorter than the list of frames. A missing entry
        // falls back to no type, an empty name or no position, so the index never runs past a
        // list.
        for (size_t i = 0; i < useAddReadyEffect.size(); ++i) {
            if (useAddReadyEffect[i] || !check_AddReadyFrame(t, int(i))) continue;
            useAddReadyEffect[i] = true;
            makeReady(i < extra->readyEffectType.size() ? extra->readyEffectType[i] : ReadyEffectType::None,
                      i < extra->readyEffectName.size() ? extra->readyEffectName[i] : std::string(),
                      i < extra->readyEffectPos.size() ? extra->readyEffectPos[i] : nullptr);
        }
    }
    if (!bUseFx && check_FxFrame(t)) {
        bUseFx = true;
        // A sub-add skill plays its own slot's sound, never the one of the skill it goes with.
        int32_t soundID = m_nUseFxSkillID;
        if (soundID != m_nSkillID) {
            const SkillTableData* sound = TableDataManager::instance().get_SkillTableData(soundID);
            if (sound && sound->mainType == SkillMainType::Sub_Add) soundID = m_nSkillID;
        }
        // The sound is found through the unit's slot for soundID. A slot without a sound stays
        // silent, and because bUseFx is already set it is not tried again in this cast.
        if (const UnitTableData* unit = m_pCon ? m_pCon->get_UnitTable() : nullptr)
            if (auto name = unit->SkillSnd(unit->getSkSlotIdx(soundID)))
                SoundManager::instance().playUnitFxSound(*name, kCastSoundVolume);
    }
    if (!bUseSkill && check_SkillFrame(t)) {
        // Set before the call, so one cast sends its command at most once, even when there is no
        // unit to send it.
        bUseSkill = true;
        if (!m_pCon) return;
        // The returned control is kept so that reset_Skill(true) can release the delivery later.
        m_pSkillCont = m_pCon->use_Skill(atk, m_aUnitSkillDataList, false, 0, m_nRndSeed);
        const UnitSkillData* first = m_aUnitSkillDataList->empty() ? nullptr : &m_aUnitSkillDataList->front();
        // The cost is a percentage of the current HP, not of the maximum, and is cut to a whole
        // number twice. HP 1234.7 with a value of 25 becomes 1234, then 308.5, then 308. Only the
        // first line's command is looked at, and the cost is taken after the command has gone out.
        if (first && first->cmdType() == C::UseNowHp) {
            const int32_t hp = Trunc(m_pCon->get_UnitData(StatType::Hp));
            const int32_t cost = Trunc(float(hp) * float(Trunc(first->get_SkillValue(0))) / 100.f);
            m_pCon->showDamage(cost, false, std::string(), TribeDamageType::None);
            if (DataComponent* data = m_pCon->dataComponent()) data->set_MinHp(cost);
            m_pCon->Update_HpGauge();
        }
        const UnitTableData* unit = m_pCon->get_UnitTable();
        // The main type is required too, so another skill held by the same unit does not kill it.
        if (m_skillMainType == SkillMainType::Main && unit && unit->tableID == DefineClass::ZEDO_BOOM_ID) {
            // The bomb's main skill is its self-destruction: no death skill follows it.
            m_pCon->remove_DeathSkill();
            m_pCon->set_UnitDie();
        }
    }
}

// Goes through the virtual reset_Skill, so a subclass's own ending runs as well. The remaining
// delay is not touched; a control that must be ready at once clears it afterwards.
void SkillTypeControl::initRound_Skill() { reset_Skill(true); }

// Makes the control ready for another cast by clearing the cast clock and the once-per-cast flags.
// Without a cancel, a delivery already under way goes on and stays reachable through m_pSkillCont.
// The remaining delay is left alone in both cases.
void SkillTypeControl::reset_Skill(bool bCancel) {
    state = SkillState::Wait;
    SkillFrameTime = 0.f;
    bUseSkill = false;
    bUseReadyEffect = false;
    check_UseFX();
    std::fill(useAddReadyEffect.begin(), useAddReadyEffect.end(), false);
    if (!bCancel) return;
    // The isDestroy check keeps a delivery that has already ended from being released a second
    // time.
    if (BaseSkillControl* delivery = m_pSkillCont.get(); delivery && !delivery->isDestroy()) delivery->Release();
    m_pSkillCont = nullptr;
}

// Only arms the cast; the command goes out later from castStep. The cast clock and flags are not
// cleared here, so a reset_Skill must come between two casts, or the second would find its steps
// already marked as done.
void SkillTypeControl::run_Skill(bool bGuildBattleChange, int32_t seed) {
    (void)bGuildBattleChange;
    m_nRndSeed = seed;
    SkillDelayTime = skillDelay;
    state = SkillState::RunSkill;
}

// A control that does not override this never starts by being asked; something else has to call
// run_Skill.
bool SkillTypeControl::isAvailableSkill() { return false; }

// Charging has no effect on a control unless it overrides this, as the main skill does.
void SkillTypeControl::addSkillCoolTime(float seconds) { (void)seconds; }

// ---- the main skill ----

MainSkillTypeControl::MainSkillTypeControl(int32_t skillID, ComponentController* con, AttackData* atk)
    : SkillTypeControl(skillID, con, atk) {
    // The delay comes from the unit's stat, not from the skill row, and starts full, so the first
    // use has to be waited or charged for.
    skillDelay = stat(StatType::MainSkillDelay);
    SkillDelayTime = skillDelay;
}

void MainSkillTypeControl::updateCount(float dt) {
    if (!m_bFocusStop) {
        m_nFocusTime -= dt;
        if (m_nFocusTime <= 0.f) {
            // The flag is raised before the report, so the end of a close-up is told once, here or
            // in reset_Skill, whichever comes first.
            m_bFocusStop = true;
            BattleManager::instance().EndHeroUnitMainSkillRun(m_pCon);
        }
    }
    // Passing time uses the same path as outside charging and so keeps the same limits. It also
    // runs while the cast is playing.
    addSkillCoolTime(dt);
}

void MainSkillTypeControl::addSkillCoolTime(float seconds) {
    // The inner max keeps the upper bound from falling below the lower one, for which std::clamp
    // is undefined. With 4 left of 10, a charge of 6 gives 0 and a charge of -8 gives 10, not 12.
    SkillDelayTime = std::clamp(SkillDelayTime - seconds, 0.f, std::max(0.f, skillDelay));
}

bool MainSkillTypeControl::isAvailableSkill() {
    const UnitTableData* unit = m_pCon ? m_pCon->get_UnitTable() : nullptr;
    // This unit skips the cool-down: its main skill can start whenever it is asked.
    if (unit && unit->tableID == DefineClass::ZEDO_BOOM_ID) return true;
    return SkillDelayTime <= 0.f;
}

void MainSkillTypeControl::run_Skill(bool bGuildBattleChange, int32_t seed) {
    SkillTypeControl::run_Skill(bGuildBattleChange, seed);
    if (m_pCon && !m_pCon->isTowerUnit()) {
        const UnitTableData* unit = m_pCon->get_UnitTable();
        // Compares enum values, so the order of JobType matters: a job placed before Supporter
        // gets the ground effect too.
        if (unit && static_cast<int32_t>(unit->jobType) <= static_cast<int32_t>(JobType::Supporter))
            m_pCon->presenter().mainSkillEffect(*m_pCon, UnitEffPos::Ground);
    }
    // Summoned units and the other side cast without reporting a main skill run to the battle.
    if (m_pCon && m_pCon->get_TeamType() == TeamType::Hero && m_pCon->unitOwnerType() != UNIT_OWNER::SummonUnit) {
        BattleManager::instance().HeroUnitMainSkillRun(m_pCon, bGuildBattleChange);
        m_nFocusTime = m_fMinFocusTime;
    }
    m_bFocusStop = false;
}

void MainSkillTypeControl::reset_Skill(bool bCancel) {
    SkillTypeControl::reset_Skill(bCancel);
    // When the timer has already ended the close-up, a second end must not be reported.
    if (m_bFocusStop) return;
    // The close-up ends with the cast.
    m_bFocusStop = true;
    BattleManager::instance().EndHeroUnitMainSkillRun(m_pCon);
}

// ---- every N-th attack ----

NAtkPerSkillTypeCont::NAtkPerSkillTypeCont(int32_t skillID, ComponentController* con, AttackData* atk)
    : SkillTypeControl(skillID, con, atk) {
    // Here skillDelay is the number of attacks between two starts. The row's cool time is a
    // separate lock in seconds, counted down by updateCount.
    skillDelay = float(refValue());
    SkillDelayTime = skillDelay;
    const SkillTableData* r = row();
    m_fNAtkCoolTime = r ? r->coolTime : 0.f;
}

void NAtkPerSkillTypeCont::updateCount(float dt) { m_fNatkRunCoolTime = std::max(0.f, m_fNatkRunCoolTime - dt); }

// With a step of 3, attacks 1 and 2 answer no and 3 answers yes, moving m_nUseCnt to 3. If the
// lock then hides attacks up to 8, the next question finds 5 unused, answers yes once and moves
// m_nUseCnt to 6, so 9 is next. A count is judged once, but not while the lock runs, so attacks
// made meanwhile are not lost.
bool NAtkPerSkillTypeCont::isAvailableSkill() {
    if (m_fNatkRunCoolTime > 0.f) return false;
    const int32_t a = Trunc(stat(StatType::AtkCount));
    if (a == m_nAtkCnt) return false;
    m_nAtkCnt = a;
    if (skillDelay > float(a - m_nUseCnt)) return false;
    m_nUseCnt += Trunc(skillDelay);
    return true;
}

void NAtkPerSkillTypeCont::run_Skill(bool bGuildBattleChange, int32_t seed) {
    SkillTypeControl::run_Skill(bGuildBattleChange, seed);
    m_fNatkRunCoolTime = m_fNAtkCoolTime;
}

void NAtkPerSkillTypeCont::initRound_Skill() {
    SkillTypeControl::initRound_Skill();
    m_nAtkCnt = 0;
    // A used count left at 6 would hold back attacks counted again from 1 until they reached 9.
    m_nUseCnt = 0;
    m_fNatkRunCoolTime = 0.f;
}

// ---- round start ----

FirstSkillTypeCont::FirstSkillTypeCont(int32_t skillID, ComponentController* con, AttackData* atk)
    : SkillTypeControl(skillID, con, atk) {
    // Nothing counts this delay down. Once run_Skill copies the 1 into SkillDelayTime, the answer
    // stays no until initRound_Skill clears it, which gives one start a round.
    skillDelay = 1.f;
    SkillDelayTime = 0.f;
}

bool FirstSkillTypeCont::isAvailableSkill() {
    if (SkillDelayTime > 0.f) return false;
    // Looks for a target before the cast begins; finding none does not change the answer.
    if (m_pCon) m_pCon->find_Target();
    return true;
}

void FirstSkillTypeCont::initRound_Skill() {
    reset_Skill(true);
    // Needed as well as the reset, which leaves the delay as it is.
    SkillDelayTime = 0.f;
}

// ---- own HP ----

HPLowSkillTypeCont::HPLowSkillTypeCont(int32_t skillID, ComponentController* con, AttackData* atk)
    : SkillTypeControl(skillID, con, atk) {
    const SkillTableData* r = row();
    skillDelay = r ? r->coolTime : 0.f;
    m_nHpPer = refValue();
    // The maximum is read once, here, and later changes to it are not followed. Starting the
    // remembered HP at the maximum keeps an unhurt unit from being judged.
    m_nHP = m_nMaxHp = stat(StatType::MaxHp);
    reset_Skill(false);
}

bool HPLowSkillTypeCont::isAvailableSkill() {
    if (SkillDelayTime > 0.f) return false;
    const float hp = stat(StatType::Hp);
    // HP is stored at each judged change, so the same value is not judged twice. During the
    // cool-down nothing is stored, so a drop in that time still counts afterwards. With a share of
    // 30 and a maximum of 1000, 300 HP already answers yes.
    if (hp == m_nHP) return false;
    m_nHP = hp;
    return m_nMaxHp > 0.f && hp / m_nMaxHp * 100.f <= float(m_nHpPer);
}

void HPLowSkillTypeCont::initRound_Skill() {
    SkillDelayTime = 0.f;
    // Back to the maximum, so a unit entering the round wounded is judged at its first question
    // without being hit again.
    m_nHP = m_nMaxHp;
}

// ---- the target's HP ----

TargetHPLowSkillTypeCont::TargetHPLowSkillTypeCont(int32_t skillID, ComponentController* con, AttackData* atk)
    : TimedSkillTypeCont(skillID, con, atk) {
    const SkillTableData* r = row();
    skillDelay = r ? r->coolTime : 0.f;
    m_nHpPer = refValue();
    m_nHP = m_nMaxHp = stat(StatType::MaxHp);
}

// Remembers nothing between questions: while the target stays low, the answer is yes each time the
// cool-down is out. A target with no maximum HP answers no, which also avoids the division by 0.
bool TargetHPLowSkillTypeCont::isAvailableSkill() {
    if (SkillDelayTime > 0.f || !m_pCon) return false;
    const ComponentController* target = m_pCon->get_TargetUnit();
    if (!target) return false;
    const float max = target->get_UnitData(StatType::MaxHp);
    return max > 0.f && target->get_UnitData(StatType::Hp) / max * 100.f <= float(m_nHpPer);
}

// ---- death ----

DeathSkillTypeCont::DeathSkillTypeCont(int32_t skillID, ComponentController* con, AttackData* atk)
    : SkillTypeControl(skillID, con, atk) {
    const SkillTableData* r = row();
    skillDelay = r ? r->coolTime : 0.f;
    // A missing row is treated like a skill that does not revive, so the unit still dies at its
    // end.
    m_bSkillEndDieCheck = !r || r->cmdType != C::Revival;
}

bool DeathSkillTypeCont::canStart() const {
    if (m_bUse || !m_pCon) return false;
    const AIState ai = m_pCon->get_AIState();
    return ai == AIState::DIE || ai == AIState::TombStone;
}

bool DeathSkillTypeCont::isAvailableSkill() {
    if (!canStart()) return false;
    // Used up by the question itself, and neither reset_Skill nor initRound_Skill gives it back.
    // Code that only wants to know should call canStart.
    m_bUse = true;
    return true;
}

void DeathSkillTypeCont::reset_Skill(bool bCancel) {
    // The cast is cleared first, so the control is back in Wait when the unit dies. Death needs
    // the unit to be still in its skill state with no HP left; one that regained HP during the
    // cast lives on.
    SkillTypeControl::reset_Skill(bCancel);
    // The unit dies for good when its death skill ends; a revival is exempt.
    if (m_bSkillEndDieCheck && m_pCon && m_pCon->get_AIState() == AIState::SKILL &&
        m_pCon->get_UnitData(StatType::Hp) <= 0.f)
        m_pCon->set_UnitDie();
}

// ---- deaths on a side ----

DeathTeamSkillTypeCont::DeathTeamSkillTypeCont(int32_t skillID, ComponentController* con, AttackData* atk)
    : TimedSkillTypeCont(skillID, con, atk) {
    const SkillTableData* r = row();
    skillDelay = r ? r->coolTime : 0.f;
    m_teamType = con ? con->get_TeamType() : TeamType::Monster;
}

bool DeathTeamSkillTypeCont::isAvailableSkill() {
    if (SkillDelayTime > 0.f) return false;
    const int32_t n = BattleManager::instance().get_TeamAllUnitNum(m_teamType);
    // With 5 stored, 4 answers yes, and a second question at 4 answers no. The count starts at 0,
    // so a first question without initRound_Skill only records the number. A death during the
    // cool-down shows afterwards unless a new unit has filled the gap.
    const bool fewer = n < m_nTeamCnt;
    m_nTeamCnt = n;
    return fewer;
}

void DeathTeamSkillTypeCont::initRound_Skill() {
    SkillTypeControl::initRound_Skill();
    SkillDelayTime = 0.f;
    // Takes the new round's line-up as the starting point, so a smaller team than last round's is
    // not read as a death.
    m_nTeamCnt = BattleManager::instance().get_TeamAllUnitNum(m_teamType);
}

DeathEnemySkillTypeCont::DeathEnemySkillTypeCont(int32_t skillID, ComponentController* con, AttackData* atk)
    : TimedSkillTypeCont(skillID, con, atk) {
    const SkillTableData* r = row();
    skillDelay = r ? r->coolTime : 0.f;
    // Watches the side opposite the unit, with a different count from the own-side control:
    // get_TeamUnitNum, not get_TeamAllUnitNum.
    m_teamType = OtherSide(con);
}

bool DeathEnemySkillTypeCont::isAvailableSkill() {
    if (SkillDelayTime > 0.f) return false;
    const int32_t n = BattleManager::instance().get_TeamUnitNum(m_teamType);
    const bool fewer = n < m_nTeamCnt;
    m_nTeamCnt = n;
    return fewer;
}

void DeathEnemySkillTypeCont::initRound_Skill() {
    SkillTypeControl::initRound_Skill();
    m_nTeamCnt = BattleManager::instance().get_TeamUnitNum(m_teamType);
}

// ---- enemies aiming at the unit ----

TargetMeSkillTypeCont::TargetMeSkillTypeCont(int32_t skillID, ComponentController* con, AttackData* atk)
    : TimedSkillTypeCont(skillID, con, atk) {
    const SkillTableData* r = row();
    skillDelay = r ? r->coolTime : 0.f;
    m_nTagetMeCnt = refValue();
    m_targetTeam = OtherSide(con);
}

bool TargetMeSkillTypeCont::isAvailableSkill() {
    if (SkillDelayTime > 0.f) return false;
    // Looks only at the present moment, so the answer stays yes while enough enemies aim at the
    // unit; the cool-down alone spaces the starts.
    return UnitManager::instance().get_TargetMeUnitNum(m_pCon, m_targetTeam) >= m_nTagetMeCnt;
}

void TargetMeSkillTypeCont::initRound_Skill() {
    SkillTypeControl::initRound_Skill();
    SkillDelayTime = 0.f;
}

// ---- the own side's HP ----

TeamHPLowSkillTypeCont::TeamHPLowSkillTypeCont(int32_t skillID, ComponentController* con, AttackData* atk)
    : TimedSkillTypeCont(skillID, con, atk) {
    const SkillTableData* r = row();
    skillDelay = r ? r->coolTime : 0.f;
    m_nHpPer = refValue();
}

bool TeamHPLowSkillTypeCont::isAvailableSkill() {
    if (SkillDelayTime > 0.f || !m_pCon) return false;
    ComponentController* low = UnitManager::instance().get_SkillTypeCondiUnit(
        m_pCon->get_TeamType(), SkillTargetCondi::NowHpLow, eng::Vector3::zero(), nullptr);
    // If the lowest unit is above the share, so are the others, and one test answers for the whole
    // side.
    return low && low->get_UnitData(StatType::HpPer) <= float(m_nHpPer);
}

// ---- tombstones ----

TombStoneSkillTypeCont::TombStoneSkillTypeCont(int32_t skillID, ComponentController* con, AttackData* atk)
    : TimedSkillTypeCont(skillID, con, atk) {
    const SkillTableData* r = row();
    skillDelay = r ? r->coolTime : 0.f;
}

bool TombStoneSkillTypeCont::isAvailableSkill() {
    if (SkillDelayTime > 0.f || !m_pCon) return false;
    for (TeamType team : {TeamType::Hero, TeamType::Monster}) {
        // A reference, so the new count is written back to the field of the side being checked.
        int32_t& stored = team == TeamType::Hero ? m_nHeroTeamCnt : m_nMonsterTeamCnt;
        const int32_t n = BattleManager::instance().get_TeamUnitNum(team);
        const bool dropped = n < stored;
        // Stored before the tombstone is looked for, so a loss that leaves none is used up too.
        // The hero side comes first and a yes leaves the loop: when both sides lose a member
        // together, the monsters' loss is kept for a later question.
        stored = n;
        if (!dropped) continue;
        ComponentController* tomb = UnitManager::instance().get_TombStoneUnit(team);
        if (!tomb) continue;
        // The old target is dropped and the unit turned before the yes, so the cast begins facing
        // the tombstone.
        m_pCon->resetTargetUnit();
        FaceTowards(m_pCon, tomb->get_Pos());
        return true;
    }
    return false;
}

void TombStoneSkillTypeCont::initRound_Skill() {
    SkillTypeControl::initRound_Skill();
    SkillDelayTime = 0.f;
}

// ---- crowd control on the own side ----

TargetNoControlSkillTypeCont::TargetNoControlSkillTypeCont(int32_t skillID, ComponentController* con,
                                                           AttackData* atk)
    : TimedSkillTypeCont(skillID, con, atk) {
    // SkillDelayTime stays 0, so the first start does not wait for a full cool-down.
    skillDelay = levelCoolTime();
    m_teamType = con ? con->get_TeamType() : TeamType::Monster;
}

bool TargetNoControlSkillTypeCont::isAvailableSkill() {
    if (SkillDelayTime > 0.f) return false;
    // Only the existence of such a unit matters; the one found is not kept.
    return UnitManager::instance().get_SkillTypeCondiUnit(m_teamType, SkillTargetCondi::NoControl,
                                                          eng::Vector3::zero(), nullptr) != nullptr;
}

void TargetNoControlSkillTypeCont::initRound_Skill() {
    SkillTypeControl::initRound_Skill();
    SkillDelayTime = 0.f;
}

// ---- a period ----

CoolTimeSkillTypeCont::CoolTimeSkillTypeCont(int32_t skillID, ComponentController* con, AttackData* atk)
    : TimedSkillTypeCont(skillID, con, atk) {
    skillDelay = levelCoolTime();
    // Starts full, unlike the controls that are ready at once. run_Skill sets the full period
    // again instead of adding to it, so a late start pushes the following ones back.
    SkillDelayTime = skillDelay;
}

// ---- damage taken ----

TotalDmgSkillTypeCont::TotalDmgSkillTypeCont(int32_t skillID, ComponentController* con, AttackData* atk)
    : TimedSkillTypeCont(skillID, con, atk) {
    const SkillTableData* r = row();
    skillDelay = r ? r->coolTime : 0.f;
    // The step is a percentage of the maximum HP read here: 5000 HP with a reference value of 10
    // gives 500 damage a step.
    m_nRunDamage = Trunc(stat(StatType::MaxHp) * 0.01f * float(refValue()));
}

bool TotalDmgSkillTypeCont::isAvailableSkill() {
    // A step of 0 would fire at every question: such a row never fires.
    if (SkillDelayTime > 0.f || m_nRunDamage < 1) return false;
    const int32_t d = Trunc(stat(StatType::TotalDmg));
    if (int64_t(d) < int64_t(m_nUseDamage) + m_nRunDamage) return false;
    // One large hit can cover several steps but gives a single start. With a step of 500 and
    // nothing used, 1300 damage makes 2 steps and marks 1000 as used, so the next start needs
    // 1500. The sums are made in 64 bits because a used amount plus a step could pass the 32-bit
    // limit.
    const int64_t steps = (int64_t(d) - m_nUseDamage) / m_nRunDamage;
    m_nUseDamage = int32_t(int64_t(m_nUseDamage) + steps * m_nRunDamage);
    return true;
}

void TotalDmgSkillTypeCont::initRound_Skill() {
    SkillTypeControl::initRound_Skill();
    m_nUseDamage = 0;
}

// ---- HP or a period, once ----

HpLowOrCoolTimeSkillTypeCont::HpLowOrCoolTimeSkillTypeCont(int32_t skillID, ComponentController* con,
                                                           AttackData* atk)
    : TimedSkillTypeCont(skillID, con, atk) {
    skillDelay = levelCoolTime();
    SkillDelayTime = skillDelay;
    m_nHpPer = refValue();
    m_nHP = m_nMaxHp = stat(StatType::MaxHp);
}

bool HpLowOrCoolTimeSkillTypeCont::isAvailableSkill() {
    if (m_bRun) return false;
    // The period is checked first and needs no HP change; the HP share matters only while the
    // period is still running.
    bool answer = SkillDelayTime <= 0.f;
    if (!answer) {
        const float hp = stat(StatType::Hp);
        if (hp == m_nHP) return false;
        m_nHP = hp;
        answer = m_nMaxHp > 0.f && hp / m_nMaxHp * 100.f <= float(m_nHpPer);
    }
    // Set by the answer, not by the start, and not cleared by a new round: a yes the caller
    // ignores is gone.
    if (answer) m_bRun = true;
    return answer;
}

// ---- raid boss ----

RaidBossSkillTypeCont::RaidBossSkillTypeCont(int32_t skillID, ComponentController* con, AttackData* atk)
    : SkillTypeControl(skillID, con, atk) {
    // Holds the number of the attack that fires the skill; nothing counts it down as time.
    skillDelay = float(refValue());
    SkillDelayTime = skillDelay;
}

bool RaidBossSkillTypeCont::isAvailableSkill() {
    const int32_t a = Trunc(stat(StatType::AtkCount));
    if (a == m_nAtkCnt) return false;
    m_nAtkCnt = a;
    // An exact match, so the skill does not repeat: with 3 set, attacks 1 and 2 answer no, 3 yes
    // and 4 no.
    return float(a) == skillDelay;
}

// Works from the last count judged by isAvailableSkill, not from the live stat. With 3 set it is
// true once attack 2 has been judged.
bool RaidBossSkillTypeCont::isNextRunSkill() const { return skillDelay == float(m_nAtkCnt + 1); }

void RaidBossSkillTypeCont::initRound_Skill() {
    SkillTypeControl::initRound_Skill();
    m_nAtkCnt = 0;
}

void RaidBossAddSkTypeCont::run_Skill(bool bGuildBattleChange, int32_t seed) {
    // The base start does not clear the previous cast, so this must come first. It does not
    // cancel, so an earlier delivery runs on.
    reset_Skill(false);
    SkillTypeControl::run_Skill(bGuildBattleChange, seed);
}

void MainTogetherTypeCont::run_Skill(bool bGuildBattleChange, int32_t seed) {
    (void)bGuildBattleChange;
    // Clears the last cast without cancelling its delivery, so the skill can follow its partner
    // again and again.
    reset_Skill(false);
    SkillTypeControl::run_Skill(false, seed);
}

// ---- world boss ----

WorldBossSkillTypeCont::WorldBossSkillTypeCont(int32_t skillID, ComponentController* con, AttackData* atk)
    : SkillTypeControl(skillID, con, atk) {
    const SkillTableData* r = row();
    skillDelay = r ? r->coolTime : 0.f;
    SkillDelayTime = skillDelay;
    // Kept so that initRound_Skill can start each round with a full period.
    m_fBossSkillDelay = skillDelay;
    // The world boss's summons are numbered by asset: ten models to a unit.
    if (r && r->cmdType == C::Summon && UnitPoolManager::exists())
        UnitPoolManager::instance().addDownloadUnitAsset(Trunc(r->get_SkillValue(0, 1)) * 10);
}

void WorldBossSkillTypeCont::updateCount(float dt) {
    // A period that ran out while the boss was not alive stays at or below 0, and this return then
    // keeps the skill from starting until a new round refills the count.
    if (SkillDelayTime <= 0.f) return;
    SkillDelayTime -= dt;
    // Landing on 0 exactly is the moment too: the count stops at 0 and would never start it.
    if (SkillDelayTime <= 0.f && m_pCon && m_pCon->check_UnitLive()) {
        SkillDelayTime = 0.f;
        // The old cast is cleared before the new one is armed, and run_Skill refills the delay, so
        // the next period is counted from this start.
        reset_Skill(false);
        run_Skill(false, 0);
    }
}
