/*
 * Skill deliveries that act at set times after they start: two send follow-up effects at listed
 * frames, one strikes a fixed target at listed frames, and one strikes once and hands on to a
 * newly drawn target. applyLayout() reads the settings, InitSkill() prepares times and counters,
 * and OnUpdate() adds up frame time until an entry is due. Follow-ups receive the same command
 * object, so what one delivery writes into it the next one sees.
 */
#include "battle/skills/TimedHitSkillControls.h"

#include "battle/skills/ShooterLayout.h"
#include "battle/skills/SkillManager.h"
#include "battle/skills/UnitSkillCmdData.h"
#include "battle/units/AniState.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitManager.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Transform.h"

namespace {

using eng::detail::PropFloat;

const DeliveryTemplate<NNumShotSkillControll> kFrameShots("NNumShotSkillControll");
const DeliveryTemplate<NNumShotSkillMakeControl> kNamedShots("NNumShotSkillMakeControl");
const DeliveryTemplate<NNumDmgSkillControl> kFrameHits("NNumDmgSkillControl");
const DeliveryTemplate<NNumDmgRandomSkillControl> kRandomChain("NNumDmgRandomSkillControl");

float FrameTime() { return eng::Engine::instance().deltaTime(); }

// The hit-time factor of a use: a normal attack keeps pace with its caster's attack animation
// (a speed of 0 or less counts as 1); anything else plays at its listed frames.
float HitTimeFactor(const UnitSkillCmdData* cmd) {
    // With an attack speed of 2 the factor is 0.5, so a hit listed at frame 30 comes when frame 15
    // would.
    const ComponentController* caster = cmd ? cmd->con() : nullptr;
    if (!cmd || !cmd->m_bNormalAttack || !caster) return 1.f;
    float speed = caster->get_AniSpeed(AniState::ATTACK);
    if (speed <= 0.f) speed = 1.f;
    return 1.f / speed;
}

// Frames become seconds in place: a pooled delivery gets its resource's frames back on return.
void FrameSeconds(std::vector<float>& frames, float factor) {
    // The list must hold frames on entry; a second pass over the same list would scale it again.
    for (float& f : frames) f = f * kSkillFrameTime * factor;
}

// Shots leave facing as the caster faces; without a caster they keep no turn.
eng::Quaternion CasterRotation(const UnitSkillCmdData* cmd) {
    const ComponentController* caster = cmd ? cmd->con() : nullptr;
    const eng::Transform* tr = caster ? caster->get_transform() : nullptr;
    return tr ? tr->rotation() : eng::Quaternion::identity();
}

}  // namespace

// ---- NNumShotSkillControll ----

void NNumShotSkillControll::applyLayout(const eng::TemplateComponent& c) {
    BaseSkillControl::applyLayout(c);
    m_damageTime = shooter_layout::Floats(c, "m_damageTime", m_damageTime);
}

void NNumShotSkillControll::InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) {
    // cmd is empty after the move, so the lines below read m_pUnitSkillData.
    BaseSkillControl::InitSkill(std::move(cmd));
    m_nRunTime = 0.f;
    m_nAniSpeed = HitTimeFactor(m_pUnitSkillData.get());
    FrameSeconds(m_damageTime, m_nAniSpeed);
    nShotCount = 0;
}

void NNumShotSkillControll::OnUpdate() {
    if (m_bDestroy) return;
    m_nRunTime += FrameTime();
    const auto shots = static_cast<int32_t>(m_damageTime.size());
    // Entries go in list order, at most one per update. If two fall due in one long frame, the
    // second leaves in the next.
    if (nShotCount < shots && m_nRunTime >= m_damageTime[static_cast<std::size_t>(nShotCount)]) {
        SkillManager::instance().makeLinkSkill(linkEffectName, m_Trans->position(), m_pUnitSkillData,
                                               CasterRotation(m_pUnitSkillData.get()));
        ++nShotCount;
    }
    // The last shot ends the delivery, with no run time to wait for; an empty list releases at the
    // first update.
    if (nShotCount >= shots) Release();
}

// ---- NNumShotSkillMakeControl ----

void NNumShotSkillMakeControl::applyLayout(const eng::TemplateComponent& c) {
    BaseSkillControl::applyLayout(c);
    m_damageTime = shooter_layout::Floats(c, "m_damageTime", m_damageTime);
    // Names keep their places: an empty entry (";;") is the default follow-up.
    if (!c.prop("m_linkEffectNames").empty()) {
        m_linkEffectNames.clear();
        const std::string names = c.prop("m_linkEffectNames");
        std::size_t from = 0;
        for (;;) {
            const std::size_t cut = names.find(';', from);
            // "a;;b" gives a, an empty name and b; a closing ";" adds an empty name at the end.
            m_linkEffectNames.push_back(names.substr(from, cut == std::string::npos ? std::string::npos : cut - from));
            if (cut == std::string::npos) break;
            from = cut + 1;
        }
    }
}

void NNumShotSkillMakeControl::InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) {
    BaseSkillControl::InitSkill(std::move(cmd));
    m_nRunTime = 0.f;
    // A name list that does not pair up with the frames is dropped: every shot takes the default.
    if (m_linkEffectNames.size() != m_damageTime.size()) m_linkEffectNames.assign(m_damageTime.size(), std::string());
    // Filled in here so that OnUpdate() can pass each entry on without a test.
    for (std::string& name : m_linkEffectNames)
        if (name.empty()) name = linkEffectName;
    m_nAniSpeed = HitTimeFactor(m_pUnitSkillData.get());
    FrameSeconds(m_damageTime, m_nAniSpeed);
    nShotCount = 0;
}

void NNumShotSkillMakeControl::OnUpdate() {
    if (m_bDestroy) return;
    m_nRunTime += FrameTime();
    const std::size_t next = static_cast<std::size_t>(nShotCount);
    if (next < m_damageTime.size() && m_nRunTime >= m_damageTime[next]) {
        SkillManager::instance().makeLinkSkill(m_linkEffectNames[next], m_Trans->position(), m_pUnitSkillData,
                                               CasterRotation(m_pUnitSkillData.get()));
        ++nShotCount;
    }
    // Unlike NNumShotSkillControll, this one lives until m_nEffRunTime, whether or not its shots
    // are out.
    if (m_nRunTime >= m_nEffRunTime) Release();
}

// ---- NNumDmgSkillControl ----

void NNumDmgSkillControl::applyLayout(const eng::TemplateComponent& c) {
    BaseSkillControl::applyLayout(c);
    m_damageTime = shooter_layout::Floats(c, "m_damageTime", m_damageTime);
}

void NNumDmgSkillControl::InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) {
    BaseSkillControl::InitSkill(std::move(cmd));
    m_nRunTime = 0.f;
    // The factor is 1, so these hits keep their listed frames even in a normal attack.
    FrameSeconds(m_damageTime, 1.f);
    nShotCount = 0;
    const UnitSkillCmdData* command = m_pUnitSkillData.get();
    const ComponentController* caster = command ? command->con() : nullptr;
    // The caster's target at this moment is kept for all hits, even if the caster turns to another
    // unit later.
    m_targetUnit = caster ? caster->get_TargetUnit() : nullptr;
    // Each damage line is told how many hits this use has: four listed frames give a maxAtkCnt of
    // 4.
    if (command && command->unitSkillDataList())
        for (UnitSkillData& line : *command->unitSkillDataList())
            if (line.cmdType() == SkillCommandType::Damage && line.damageData())
                line.damageData()->maxAtkCnt = static_cast<int32_t>(m_damageTime.size());
}

void NNumDmgSkillControl::OnUpdate() {
    if (m_bDestroy) return;
    m_nRunTime += FrameTime();
    const std::size_t next = static_cast<std::size_t>(nShotCount);
    if (next < m_damageTime.size() && m_nRunTime >= m_damageTime[next]) {
        // Without a target the hit is counted but not sent, so the sequence still advances.
        if (m_targetUnit) sendSkillEventUnit(m_targetUnit->get_Obj());
        ++nShotCount;
    }
    if (m_nRunTime >= m_nEffRunTime) Release();
}

// ---- NNumDmgRandomSkillControl ----

void NNumDmgRandomSkillControl::applyLayout(const eng::TemplateComponent& c) {
    BaseSkillControl::applyLayout(c);
    RandomTargetSelectCnt = static_cast<int32_t>(
        PropFloat(c, "RandomTargetSelectCnt", static_cast<float>(RandomTargetSelectCnt)));
}

void NNumDmgRandomSkillControl::InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) {
    BaseSkillControl::InitSkill(std::move(cmd));
    m_nRunTime = 0.f;
    isSendDamage = false;
    UnitSkillCmdData* command = m_pUnitSkillData.get();
    if (!command) {
        Release();
        return;
    }
    // The count lives in the shared command because each link of the chain is a separate delivery.
    // With RandomTargetSelectCnt 3 and a count starting at 0, the links raise it to 1, 2 and 3,
    // and the third makes no further one.
    ++command->m_nAtkCnt;
    eng::Random& random = eng::Random::instance();
    // A target already in the command is kept; later links arrive with it cleared by OnUpdate()
    // and draw their own.
    if (!command->m_target) {
        UnitManager& reg = UnitManager::instance();
        const UnitManager::UnitList& enemies = command->m_bHeroSkill ? reg.monUnitList : reg.heroUnitList;
        // The draw is over the living ones only: count them, draw, then find the drawn one.
        int32_t living = 0;
        for (const auto& u : enemies) living += u && u->check_UnitLive() ? 1 : 0;
        // With nobody left to strike the chain ends here, before a draw from an empty span.
        if (living == 0) {
            command->m_target = nullptr;
            Release();
            return;
        }
        // pick must be below living for the walk to find a unit. With A living, B fallen and C
        // living, a pick of 1 passes A, skips B and lands on C. Earlier targets are not excluded.
        int32_t pick = random.Range(0, living);
        for (const auto& u : enemies) {
            if (!u || !u->check_UnitLive()) continue;
            if (pick-- == 0) {
                command->m_target = u.get();
                break;
            }
        }
    }
    m_Trans->setPosition(command->m_target->get_Pos());
    m_Trans->setRotation(eng::Quaternion::Euler(0.f, rotationArr[random.Range(0, 4)], 0.f));
}

void NNumDmgRandomSkillControl::OnUpdate() {
    if (m_bDestroy) return;
    m_nRunTime += FrameTime();
    // The end is tested first, so a frame that jumps past it before the strike releases without a
    // hit or a next link.
    if (m_nRunTime > m_nEffRunTime) {
        Release();
        return;
    }
    if (isSendDamage || m_nRunTime < m_nCheckStartTime) return;
    isSendDamage = true;
    UnitSkillCmdData* command = m_pUnitSkillData.get();
    if (command->m_target) sendSkillEventUnit(command->m_target->get_Obj());
    if (command->m_nAtkCnt >= RandomTargetSelectCnt) return;
    // Cleared before the next link is made, since InitSkill() draws only when the command has no
    // target.
    command->m_target = nullptr;
    BaseSkillControl* next = SkillManager::instance().makeLinkSkill(linkEffectName, m_Trans->position(),
                                                                    m_pUnitSkillData, eng::Quaternion::identity());
    // The new link has its own count, so this one's is handed on. The cast gives null, and nothing
    // is copied, when no link was made or it is of another class.
    if (auto* link = dynamic_cast<NNumDmgRandomSkillControl*>(next))
        link->RandomTargetSelectCnt = RandomTargetSelectCnt;
}
