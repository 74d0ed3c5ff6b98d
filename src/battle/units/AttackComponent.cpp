/*
 * Times a unit's normal attack and sends out its sounds, ready effects and hits. Two attack
 * records are held, the normal one and a temporary changed one, and the selected record decides
 * what an attack does. setMakeTime turns that record's frames into seconds, and Update compares
 * them with the time since the attack began, passing due hits to the controller's use_Skill.
 * set_Attack starts an attack but does not clear its counters; reset_Attack does that and returns
 * to Wait, so it has to run between attacks. Reaching the last hit does not end the attack by
 * itself.
 */
#include "battle/units/AttackComponent.h"

#include "app/SoundManager.h"
#include "battle/flow/BattleModes.h"
#include "battle/skills/UnitSkillData.h"
#include "battle/flow/BattleManager.h"
#include "battle/units/UnitPresenter.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitAttackData.h"
#include "battle/units/UnitComponents.h"
#include "data/rows/HeroTables.h"
#include "engine/Engine.h"
#include "engine/Object.h"

namespace {

// A frame of the models' attack records, in seconds.
constexpr float kFrameTime = 0.0333f;
constexpr float kAttackSoundVolume = 0.6f;
// A raid boss's changed attack lasts at most this long, at level 1.
constexpr float kRaidBossChangeTime = 5.f;
// Past any attack's sound list: the attack plays no sound.
constexpr int32_t kNoSoundCount = 99;

}  // namespace

AttackComponent::AttackComponent(ComponentController* owner) : ComponentBase(owner) {}

AttackComponent::~AttackComponent() = default;

// The sound counter doubles as a mute switch: monsters start past the end of the list, so
// check_FxFrame finds nothing to play. Raid and world bosses are put back to 0 and are heard
// although they are monsters.
void AttackComponent::resetFxPlayCount() {
    m_nFxPlayCnt = m_Controller->get_TeamType() == TeamType::Monster ? kNoSoundCount : 0;
    const UnitTableData* row = m_Controller->get_UnitTable();
    if (m_Controller->isRaidBoss() || (row && row->monGroupType == MonGroupType::WorldBoss)) m_nFxPlayCnt = 0;
}

// The record and its skill list are handed to use_Skill together, so they must be switched
// together; a mixed pair would send one attack's hit with the other's skill lines.
void AttackComponent::selectNormal() {
    m_selectAtkData = normalAtkData;
    m_aSelectSkillData = &m_aUnitSkillDataList;
}

void AttackComponent::init() {
    m_Owner = m_Controller->get_Obj();
    const UnitAttackData* records = m_Controller->get_UnitAtkData();
    normalAtkData = records ? records->getNorAtkData() : nullptr;
    m_AttackDelay = m_Controller->get_UnitData(StatType::AttackDelay);
    buffNormalAtkData = records ? records->getNorWideAtkData() : nullptr;
    // A normal attack carries a line only when it launches a delivery; the changed attack always
    // has one, whose level the change sets.
    m_aUnitSkillDataList = std::make_shared<std::vector<UnitSkillData>>();
    if (normalAtkData && !normalAtkData->attackEffectName.empty())
        m_aUnitSkillDataList->emplace_back(normalAtkData->skillID, 1);
    m_aBuffUnitSkillDataList = std::make_shared<std::vector<UnitSkillData>>();
    if (buffNormalAtkData) m_aBuffUnitSkillDataList->emplace_back(buffNormalAtkData->skillID, 1);

    AttackDelayTime = 0.f;
    AttackFrameTime = 0.f;
    nUseAttackCount = 0;
    m_nAtkChangeTime = 0.f;
    m_nRaidBossAtkNum = 0;
    state = State::Wait;
    resetFxPlayCount();
    bUseReadyEffect = false;
    m_ComponentType = ComponentType::AttackComponent;
    selectNormal();

    m_Controller->set_AttackDelay(m_AttackDelay);
    // The delay counter starts full, so the first attack does not have to wait.
    AttackDelayTime = m_AttackDelay;
}

void AttackComponent::InitRound() {
    // The reset comes before the change is removed because it looks at the selected record to
    // decide whether a movement component has to go. In the other order it would look at the
    // normal record and could leave the changed attack's movement running.
    reset_Attack();
    removeAtkChage();
    ready_AttackDelay();
}

void AttackComponent::Update() {
    const float dt = eng::Engine::instance().deltaTime();
    if (state == State::Wait) {
        // The change runs down only between attacks, so it cannot expire in the middle of one and
        // swap the record and hit times under it; time spent attacking is not counted.
        if (m_nAtkChangeTime > 0.f) {
            m_nAtkChangeTime -= dt;
            if (m_nAtkChangeTime <= 0.f) removeAtkChage();
        }
    } else if (state == State::Attacking) {
        AttackFrameTime += dt;
        if (check_FxFrame()) {
            const UnitTableData* row = m_Controller->get_UnitTable();
            if (row && row->normalAtkSnd())
                SoundManager::instance().playUnitFxSound(*row->normalAtkSnd(), kAttackSoundVolume);
            // The count rises even when the unit has no sound row, so the same entry is not tested
            // again on the next frame.
            ++m_nFxPlayCnt;
        }
        if (!bUseReadyEffect && check_ReadyEffectFrame()) {
            m_Controller->presenter().readyEffect(*m_Controller, m_Owner, m_selectAtkData->readyEffectType,
                                                  m_selectAtkData->readyEffectName, m_selectAtkData->readyEffectPos);
            bUseReadyEffect = true;
        }
        if (m_bAddReadyEff && m_selectAtkData && m_selectAtkData->m_pAddReadyEffect) {
            const AddReadyEff& extra = *m_selectAtkData->m_pAddReadyEffect;
            // Each extra effect has its own flag, so they may come due in any order and several
            // can start in one frame. The effect lists may be shorter than the frame list; missing
            // entries fall back to none.
            for (std::size_t i = 0; i < addReadyEffectTime.size(); ++i) {
                if (useAddReadyEffect[i] || !check_AddReadyFrame(i)) continue;
                useAddReadyEffect[i] = true;
                m_Controller->presenter().readyEffect(
                    *m_Controller, m_Owner,
                    i < extra.readyEffectType.size() ? extra.readyEffectType[i] : ReadyEffectType::None,
                    i < extra.readyEffectName.size() ? extra.readyEffectName[i] : std::string(),
                    i < extra.readyEffectPos.size() ? extra.readyEffectPos[i] : nullptr);
            }
        }
        // At most one hit goes out per update. With hits at 0.333 and 0.666 seconds and a long
        // frame that ends at 0.7, the first goes out now and the second on the next update.
        if (check_AttackFrame()) {
            // Counted before the hit goes out: the hit may end this attack (reset_Attack) and the
            // next one must start from its first hit.
            const int32_t hitIndex = nUseAttackCount++;
            m_Controller->CheckPassiveAtkSpeedUp();
            m_Controller->use_Skill(m_selectAtkData, m_aSelectSkillData ? *m_aSelectSkillData : nullptr, true,
                                    hitIndex, 0);
        }
    }
    // The delay counts during the attack as well as after it, so it measures from where the
    // counter was last set, not from the attack's end. It stops growing once it has reached the
    // delay.
    if (AttackDelayTime < m_AttackDelay) AttackDelayTime += dt;
}

bool AttackComponent::check_FxFrame() const {
    if (!m_selectAtkData || m_nFxPlayCnt < 0) return false;
    const std::vector<float>& fx = m_selectAtkData->FxFrame;
    return std::size_t(m_nFxPlayCnt) < fx.size() && AttackFrameTime >= fx[std::size_t(m_nFxPlayCnt)];
}

bool AttackComponent::check_ReadyEffectFrame() const {
    return m_selectAtkData && AttackFrameTime >= makeReadyEffectTime;
}

bool AttackComponent::check_AddReadyFrame(std::size_t index) const {
    return index < addReadyEffectTime.size() && AttackFrameTime >= addReadyEffectTime[index];
}

// After the last hit the count equals the list's size and this stays false until reset_Attack sets
// the count back to 0.
bool AttackComponent::check_AttackFrame() const {
    return nUseAttackCount >= 0 && std::size_t(nUseAttackCount) < makeAttackEffectTime.size() &&
           AttackFrameTime >= makeAttackEffectTime[std::size_t(nUseAttackCount)];
}

// Times scale with the animation speed so that hits stay on the clip's frames. An attack frame of
// 15 falls at 0.4995 seconds at speed 1, and at about 0.25 at speed 2, where the ratio is 0.5. A
// null record clears the hit times, so no hit comes due.
void AttackComponent::setMakeTime(const AttackData* atk) {
    if (!atk) {
        makeAttackEffectTime.clear();
        m_bAddReadyEff = false;
        return;
    }
    const float k = kFrameTime * attackAniSpeedRatio;
    const std::vector<float>* multi = atk->m_pNNumAtk ? &atk->m_pNNumAtk->attackFrame : nullptr;
    const std::size_t n = multi ? multi->size() : 1;
    // A list of two or more frames gives one hit per entry: frames 10 and 20 at speed 2 come to
    // 0.1665 and 0.333 seconds.
    if (n > 1) {
        makeAttackEffectTime.resize(n);
        for (std::size_t i = 0; i < n; ++i) makeAttackEffectTime[i] = (*multi)[i] * k;
    } else {
        // An empty multi-hit list still makes one hit, at the attack frame.
        makeAttackEffectTime.assign(1, atk->attackFrame * k);
    }
    makeReadyEffectTime = atk->readyEffectFrame * k;
    const AddReadyEff* extra = atk->m_pAddReadyEffect;
    m_bAddReadyEff = extra && !extra->readyEffectFrame.empty();
    if (m_bAddReadyEff) {
        addReadyEffectTime.resize(extra->readyEffectFrame.size());
        for (std::size_t i = 0; i < addReadyEffectTime.size(); ++i)
            addReadyEffectTime[i] = extra->readyEffectFrame[i] * k;
        useAddReadyEffect.assign(addReadyEffectTime.size(), false);
    } else {
        addReadyEffectTime.clear();
        useAddReadyEffect.clear();
    }
}

void AttackComponent::set_AttackSpeed(float speed, float delay) {
    // The speed must not be 0. The ratio is set before setMakeTime, which multiplies it into each
    // time; speed 1.25 gives 0.8, so events come a fifth sooner.
    attackAniSpeedRatio = 1.f / speed;
    m_AttackDelay = delay;
    setMakeTime(m_selectAtkData);
}

void AttackComponent::set_Attack() {
    // A raid boss alternates: its first attack uses the changed record, the second the normal one,
    // and so on. This comes before the movement check below, which must read the record this
    // attack will use. Without a changed record both calls do nothing and the boss keeps its
    // normal attack.
    if (m_Controller->isRaidBoss()) {
        if (m_nRaidBossAtkNum == 1)
            removeAtkChage();
        else if (m_nRaidBossAtkNum == 0)
            change_AttackData(kRaidBossChangeTime, 1);
        m_nRaidBossAtkNum = m_nRaidBossAtkNum == 0 ? 1 : 0;
    }
    if (m_selectAtkData && m_selectAtkData->m_pSpaData) {
        // The opponent's units in three-lane PvP move by its packets.
        const bool moves = !BattleModes::current().movesByPackets(m_Controller->get_TeamType());
        // The movement component gets the animation speed of this attack's state, and reset_Attack
        // takes it off again.
        if (moves)
            m_Controller->add_ComponentInGame(std::make_unique<SPAComponent>(
                m_Controller, m_selectAtkData->m_pSpaData, m_Controller->get_AniSpeed(m_selectAtkData->m_aniState),
                m_selectAtkData->skillID));
    }
    state = State::Attacking;
}

void AttackComponent::reset_Attack() {
    state = State::Wait;
    AttackFrameTime = 0.f;
    nUseAttackCount = 0;
    resetFxPlayCount();
    bUseReadyEffect = false;
    // This relies on the selected record still being the one the attack started with, so change
    // the selection after a reset, not before.
    if (m_selectAtkData && m_selectAtkData->m_pSpaData)
        m_Controller->remove_ComponentInGame(ComponentType::SPAComponent);
    // The flags are cleared but the list keeps its length, which must match addReadyEffectTime for
    // the next attack with the same record.
    useAddReadyEffect.assign(useAddReadyEffect.size(), false);
}

// Calling this again while a change is active replaces the remaining time and the level; times do
// not add up. A unit without a changed record ignores the call.
void AttackComponent::change_AttackData(float time, int32_t skillLv) {
    if (!buffNormalAtkData) return;
    m_selectAtkData = buffNormalAtkData;
    m_aSelectSkillData = &m_aBuffUnitSkillDataList;
    if (m_aBuffUnitSkillDataList && !m_aBuffUnitSkillDataList->empty())
        m_aBuffUnitSkillDataList->front().set_skillLv(skillLv);
    m_nAtkChangeTime = time;
    setMakeTime(buffNormalAtkData);
}

void AttackComponent::removeAtkChage() {
    // Does nothing unless the changed record is selected, so Update, InitRound and set_Attack can
    // call it without checking first, even when the change has already run out.
    if (!buffNormalAtkData || m_selectAtkData != buffNormalAtkData) return;
    m_nAtkChangeTime = 0.f;
    setMakeTime(normalAtkData);
    selectNormal();
}
