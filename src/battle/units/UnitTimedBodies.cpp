// The timed components a summoned or skill-struck unit carries: a summon's life time, the
// time-skill tower, the time bomb, the satellite and the enemy-kill growth.
#include "battle/units/UnitTimedBodies.h"

#include <algorithm>
#include <string>

#include "battle/flow/BattleManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/flow/fx/EffectParts.h"
#include "battle/skills/SkillManager.h"
#include "battle/skills/UnitSkillData.h"
#include "battle/units/AIComponent.h"
#include "battle/units/ComponentController.h"
#include "battle/units/CrowdControl.h"
#include "battle/units/DamageData.h"
#include "battle/units/UnitAttackData.h"
#include "battle/units/UnitComponents.h"
#include "battle/units/UnitManager.h"
#include "battle/units/UnitPresenter.h"
#include "data/CsMath.h"
#include "data/DefineClass.h"
#include "data/text/TextDataShared.h"
#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "platform/Log.h"
#include "toolkit/TextMesh.h"
#include "toolkit/ValueAnim.h"

namespace {
float FrameTime() { return eng::Engine::instance().deltaTime(); }
}  // namespace

// The clock starts with the battle: the frame that turns Init into Run spends no time. After that
// each Run frame counts down, without asking again whether the battle is still on.
void SummonTimeComponent::Update() {
    if (m_State == CompState::Init) {
        if (BattleManager::instance().isBattleState()) m_State = CompState::Run;
        return;
    }
    if (m_State != CompState::Run) return;
    m_nRunTime -= FrameTime();
    if (m_nRunTime > 0.f) return;
    // A carrier that has already fallen is not killed a second time from here; its component still
    // ends.
    if (m_Controller->check_UnitLive()) die();
    end();
}

// A round start cuts the remaining life time short: the summon falls now, however much was left.
void SummonTimeComponent::InitRound() {
    if (m_State == CompState::End) return;
    die();
    end();
}

void SummonTimeComponent::die() {
    // With no HP left the round start does not send it on to the next round's place.
    m_Controller->set_Hp(0);
    m_Controller->set_UnitDie();
}

void SummonTimeComponent::end() {
    // The state is set before the removal, so an Update or InitRound that still reaches this
    // object finds nothing to do.
    m_State = CompState::End;
    m_Controller->remove_ComponentInGame(m_ComponentType);
}

// Two phases: Run counts down and casts the main skill, then End waits for that cast to finish and
// sends the unit to TombStone. End therefore means "cast made" here, not "component finished".
void TimeSkillComponent::Update() {
    if (m_State == CompState::Run) {
        m_fEndTime -= FrameTime();
        // Outside the battle state the time still runs, below zero if need be, and the cast waits
        // for the first battle frame.
        if (m_fEndTime > 0.f || !BattleManager::instance().isBattleState()) return;
        m_Controller->set_NavEnabled(false);
        m_Controller->run_MainSkill(false);
        m_State = CompState::End;
        return;
    }
    // While the AI is still in SKILL the cast is left to play. If the cast never brought the unit
    // into SKILL, the next Update already sends it to TombStone.
    if (m_State == CompState::End && m_Controller->get_AIState() != AIState::SKILL)
        m_Controller->set_AIState(AIState::TombStone);
}

// ---- the time bomb ----

TimeBombComponent::TimeBombComponent(ComponentController* owner, float seconds, std::shared_ptr<DamageData> damage)
    : ComponentBase(owner), m_fEndTime(seconds), m_pDmgData(std::move(damage)) {
    m_State = CompState::Run;
    // Components joining in a fight are prepared as they are made.
    init();
}

// The constructor calls this, so it is this class's own version that runs there, although the
// method is virtual.
void TimeBombComponent::init() {
    m_ComponentType = ComponentType::TimeBombComponent;
    m_pTimeBomb = EffectManager::instance().get_TimeBombEffect(m_Controller);
}

// Two clocks run side by side: m_fEndTime leads to the strike, m_nUpdateTime only spaces the
// refreshes of the display. The second starts at 0, so the first frame already shows a number.
void TimeBombComponent::Update() {
    if (m_State != CompState::Run) return;
    const float dt = FrameTime();
    m_fEndTime -= dt;
    m_nUpdateTime -= dt;
    if (m_nUpdateTime <= 0.f) {
        if (TimeBombControl* shown = m_pTimeBomb.get()) shown->setTime(m_fEndTime);
        // The step is set anew rather than added, so refreshes are at least 0.1 s apart: with
        // frames of 0.03 s the display is refreshed on every fourth one.
        m_nUpdateTime = kDisplayStep;
    }
    if (m_fEndTime > 0.f) return;
    // A countdown that ends outside the battle state, or without a damage record, goes out with no
    // hit.
    if (BattleManager::instance().isBattleState() && m_pDmgData) {
        const DamageData& rec = *m_pDmgData;
        // The planter is looked up at the moment of the strike, since it can leave the field
        // during the countdown. A record that has no attacker at all takes the else branch.
        if (rec.attaker() && !UnitManager::instance().isListed(rec.attaker())) {
            // Its planter is gone from the field (a summon that fell): the same hit from no one.
            DamageData hit(nullptr, rec.AD, rec.AP, false, false, rec.subDamageData(), rec.effectType, 1,
                           rec.damageType, 0, true);
            m_Controller->set_Damage(hit);
        } else {
            DamageData hit(rec, rec.skillTableID());
            m_Controller->set_Damage(hit);
        }
    }
    end();
}

void TimeBombComponent::destroy() {
    // The display may be missing, so the reference is tested first; clearing it afterwards makes a
    // second call harmless.
    if (TimeBombControl* shown = m_pTimeBomb.get()) eng::Object::Destroy(shown->object());
    m_pTimeBomb.reset();
}

void TimeBombComponent::pauseUnit(bool bPause) {
    // Without this test, lifting a pause would set a finished bomb running again.
    if (m_State == CompState::End) return;
    m_State = bPause ? CompState::Pause : CompState::Run;
}

// Expiry, a new round and a clean all come here, and only the first of them counts. The display
// stays until destroy().
void TimeBombComponent::end() {
    if (m_State == CompState::End) return;
    m_State = CompState::End;
    m_Controller->remove_ComponentInGame(m_ComponentType);
}

void TimeBombControl::Start() { m_Trans = &transform(); }

void TimeBombControl::LateUpdate() {
    // Always turned to the camera, wherever its carrier looks.
    if (eng::Camera* cam = eng::Camera::main()) transform().setRotation(cam->object()->transform().rotation());
}

void TimeBombControl::setTime(float t) {
    // Shows the second that is running: 2.4 gives 3, 0.3 gives 1, and a time at or below zero also
    // gives 1. Calls within the same second stop at the next line, so the punch plays once per
    // number.
    const int32_t n = cs::TruncToInt32(std::max(t, 0.f) + 1.f);
    if (n == nCnt) return;
    nCnt = n;
    if (!m_countText) {
        eng::Object* text = eng::Object::Create("Count", object());
        m_countText = text->AddComponent<tk::TextMesh>();
        m_countText->setFontSize(kFontSize);
        m_countText->setColor(eng::Color(1.f, 0.25f, 0.2f, 1.f));
    }
    m_countText->setText(std::to_string(n));
    eng::Object* text = m_countText->object();
    // Each number starts from normal size, whatever scale an earlier punch has left.
    text->transform().setLocalScale(eng::Vector3::one());
    if (n > 0) tk::PunchScale::Play(text, DefineClass::gDoubleVector, 0.75f);
}

// ---- the satellite ----

SatelliteComponet::SatelliteComponet(ComponentController* owner, UnitSkillData* line) : ComponentBase(owner) {
    m_ComponentType = ComponentType::SatelliteComponet;
    // The damage is worked out once, from the owner's stats at this moment; later changes of AD or
    // AP do not reach it. Without a line the value is 0, and so is the damage.
    const float value = line ? line->get_SkillValue(1) : 0.f;
    switch (line ? line->damageType() : SkillDamageType(0)) {
        // Percent of the stat with the fraction dropped: AD 250 and value 45 give 112.5, so 112.
        case SkillDamageType::ADPer: m_nDmg = cs::TruncToInt32(owner->get_UnitData(StatType::AD) * value * 0.01f); break;
        case SkillDamageType::APPer: m_nDmg = cs::TruncToInt32(owner->get_UnitData(StatType::AP) * value * 0.01f); break;
        case SkillDamageType::ADFixed:
        case SkillDamageType::APFixed: m_nDmg = cs::TruncToInt32(value); break;
        default: m_nDmg = 0; break;
    }
    init();
}

void SatelliteComponet::init() {
    m_ComponentType = ComponentType::SatelliteComponet;
    m_State = CompState::Init;
    const eng::PrefabRef res = SkillManager::instance().makeSkillEffectPath(kModelName);
    eng::Object* model = res ? res.Instantiate() : nullptr;
    // Without a model m_unitTrans stays null and Update does nothing; the component then waits in
    // Init until it is released.
    if (!model) {
        platform::Log::Warning(std::string("SatelliteComponet: no model ") + kModelName);
        return;
    }
    m_pUnitObj = model;
    m_unitTrans = &model->transform();
    m_unitTrans->setPosition(m_Controller->get_Pos() + eng::Vector3(-kFollowDistance, 0.f, 0.f));
    m_ani = model->GetComponent<eng::Animation>();
    if (const UnitAttackData* attacks = model->GetComponent<UnitAttackData>()) normalAtkData = attacks->getNorAtkData();
    // Built once and shared by the commands of all strikes.
    m_aUnitSkillDataList = std::make_shared<UnitSkillDataList>();
    m_aUnitSkillDataList->emplace_back(kAttackSkillID, 1);
    m_AttackDelay = 2.f;
    // The times are appended below, so a second init without this would double the strikes.
    makeAttackEffectTime.clear();
    // Strike times in seconds, from the list of attack frames or else from the single one: frame
    // 15 becomes 0.4995. stepRun walks them by index. Without attack data the list stays empty and
    // no strike is ever made.
    if (normalAtkData) {
        if (normalAtkData->m_pNNumAtk && !normalAtkData->m_pNNumAtk->attackFrame.empty())
            for (float f : normalAtkData->m_pNNumAtk->attackFrame) makeAttackEffectTime.push_back(f * kFrameSeconds);
        else
            makeAttackEffectTime.push_back(normalAtkData->attackFrame * kFrameSeconds);
        makeReadyEffectTime = normalAtkData->readyEffectFrame * kFrameSeconds;
    }
    state = Ready;
    nUseAttackCount = 0;
    bUseReadyEffect = false;
    m_Controller->set_AttackDelay(m_AttackDelay);
    // The first strike needs no wait.
    AttackDelayTime = m_AttackDelay;
    // Update stays in its Init phase until this clip is over and stepAnimation has moved on to
    // IDLE.
    play(AniState::SPAWN);
}

void SatelliteComponet::play(AniState ani) {
    // Recorded even when no clip can be played, because Update and stepAnimation go by m_AniState.
    m_AniState = ani;
    eng::Animation* player = m_ani.get();
    const int index = int(ani);
    if (!player || index < 0 || index >= int(TextDataShared::Unit_AniName.size())) return;
    const char* name = TextDataShared::Unit_AniName[size_t(index)];
    if (!name) return;
    // Only RUN and IDLE loop. The others must play once, or hasStopped() would not report their
    // end and the satellite would never return to IDLE.
    if (eng::AnimationState* clip = player->state(name))
        clip->wrapMode = ani == AniState::RUN || ani == AniState::IDLE ? eng::WrapMode::Loop : eng::WrapMode::Once;
    player->Play(name);
}

void SatelliteComponet::stepAnimation() {
    eng::Animation* player = m_ani.get();
    // The end of a one-shot clip closes a spawn or an attack; strikes whose time had not come by
    // then are dropped. A model with no animation player counts as stopped at once.
    if (m_AniState != AniState::IDLE && (!player || player->hasStopped())) {
        state = Ready;
        play(AniState::IDLE);
    }
}

void SatelliteComponet::Update() {
    // m_unitTrans is a plain pointer into the model, so the model reference is tested as well
    // before it is used.
    if (!m_unitTrans || !m_pUnitObj) return;
    if (m_State == CompState::Init) {
        stepAnimation();
        if (m_AniState == AniState::IDLE) m_State = CompState::Run;
        return;
    }
    if (m_State != CompState::Run) return;
    // Animation goes first: an attack whose clip has just ended becomes Ready, and the same frame
    // can already start a run or the next attack.
    stepAnimation();
    stepRun(FrameTime());
}

void SatelliteComponet::stepRun(float dt) {
    const eng::Vector3 ownerPos = m_Controller->get_Pos();
    switch (state) {
        case Ready: {
            ComponentController* target = m_Controller->get_TargetUnit();
            // Keeping up with the owner comes before attacking: at 8 or more from it, a ready
            // strike has to wait.
            if ((m_unitTrans->position() - ownerPos).magnitude() >= kFollowDistance) {
                state = Following;
                play(AniState::RUN);
            } else if (AttackDelayTime >= m_AttackDelay && target) {
                state = Attacking;
                const eng::Vector3 at = target->get_Pos();
                // The target's height is replaced by the satellite's own, so it turns without
                // tilting up or down.
                m_unitTrans->LookAt(eng::Vector3(at.x, m_unitTrans->position().y, at.z));
                // The wait is counted from the start of an attack, not from its end.
                AttackDelayTime = AttackFrameTime = 0.f;
                nUseAttackCount = 0;
                bUseReadyEffect = false;
                play(AniState::ATTACK);
            }
            break;
        }
        case Following: {
            // It moves along its present heading and only then turns, so the path bends towards
            // the aim. The turn covers dt * 50 of the remaining angle: half of it in a 0.01 s
            // frame.
            m_unitTrans->setPosition(m_unitTrans->position() + m_unitTrans->forward() * (kSpeed * dt));
            const eng::Vector3 aim = ownerPos + eng::Vector3(-2.f, 0.f, 0.f);
            const eng::Vector3 dir = aim - m_unitTrans->position();
            // A direction of almost no length gives no heading to look along.
            if (dir.magnitude() > 1e-4f)
                m_unitTrans->setRotation(eng::Quaternion::Slerp(m_unitTrans->rotation(),
                                                                eng::Quaternion::LookRotation(dir, eng::Vector3::up()),
                                                                dt * kSpeed));
            // The aim lies 2 beside the owner, but the run already ends below 8.2 from the owner.
            if ((m_unitTrans->position() - ownerPos).magnitude() < kArriveDistance) {
                state = Ready;
                play(AniState::IDLE);
            }
            break;
        }
        case Attacking:
            AttackFrameTime += dt;
            if (!bUseReadyEffect && AttackFrameTime >= makeReadyEffectTime) {
                // Set even when there is no effect to show, so the question is settled once per
                // attack.
                bUseReadyEffect = true;
                if (normalAtkData && !normalAtkData->readyEffectName.empty())
                    EffectManager::instance().makeUnitReadyEffect(m_Controller, m_Controller->get_Obj(),
                                                                  normalAtkData->readyEffectType,
                                                                  normalAtkData->readyEffectName,
                                                                  normalAtkData->readyEffectPos);
            }
            // At most one strike a frame. With strikes at 0.4995 and 0.666, a frame that jumps
            // from 0.4 to 0.7 makes the first and the next frame makes the second.
            if (nUseAttackCount < int32_t(makeAttackEffectTime.size()) &&
                AttackFrameTime >= makeAttackEffectTime[size_t(nUseAttackCount)]) {
                hit();
                ++nUseAttackCount;
            }
            break;
        default: break;
    }
    // Counted in every state, so running after the owner also uses up the wait.
    if (AttackDelayTime < m_AttackDelay) AttackDelayTime += dt;
}

// Sends the strike through the skill system as a command carrying its own damage record. The
// target is read now, so it can differ from the one faced when the attack began.
void SatelliteComponet::hit() {
    ComponentController* owner = m_Controller;
    const std::string effect = normalAtkData ? normalAtkData->damageEffect : std::string();
    // Every strike is physical, whatever the line's damage kind.
    auto record = std::make_shared<DamageData>(owner, m_nDmg, 0, false, true, owner->get_SubDamageData(), effect, 1,
                                               DamageData::DamageType::Normal, 0, false);
    auto cmd = std::make_shared<UnitSkillCmdData>(owner, m_aUnitSkillDataList, normalAtkData, std::move(record));
    cmd->m_bHeroSkill = owner->get_TeamType() == TeamType::Hero;
    // Charm turns the side around: a charmed hero's strike is not marked as a hero skill, a
    // charmed monster's is.
    if (const auto* mez = owner->get_Component<MezComponent>(ComponentType::MezComponent);
        mez && mez->mezType() == MezType::Charm)
        cmd->m_bHeroSkill = !cmd->m_bHeroSkill;
    cmd->m_target = owner->get_TargetUnit();
    SkillManager::instance().runUnitSkill(normalAtkData, std::move(cmd));
}

void SatelliteComponet::pauseUnit(bool bPause) {
    // Speed 0 holds the clip at its present frame, and speed 1 lets it go on from there.
    if (eng::Animation* player = m_ani.get())
        if (eng::AnimationState* clip = player->state(TextDataShared::Unit_AniName[size_t(m_AniState)]))
            clip->speed = bPause ? 0.f : 1.f;
    holdStateWhilePaused(bPause);
}

void SatelliteComponet::release() {
    // Both destroy and InitRound lead here; the second call must not remove the component again.
    if (m_State == CompState::End) return;
    if (eng::Object* model = m_pUnitObj.get()) eng::Object::Destroy(model);
    m_pUnitObj.reset();
    m_unitTrans = nullptr;
    m_State = CompState::End;
    m_Controller->remove_ComponentInGame(m_ComponentType);
}

// ---- enemy-kill growth ----

EnemyKillGiantComponet::EnemyKillGiantComponet(ComponentController* owner, int32_t skillID,
                                               SkillDamageType damageType, float step, int32_t maxCount)
    : ComponentBase(owner), m_dmgType(damageType), m_nAddBuff(step), m_nMaxCnt(maxCount), m_nSkillID(skillID) {
    m_enemyTeam = owner->get_TeamType() == TeamType::Hero ? TeamType::Monster : TeamType::Hero;
    // The baseline from which Update reads kills as a drop in the enemy count.
    m_nEnemyNum = BattleManager::instance().get_TeamUnitNum(m_enemyTeam);
    switch (damageType) {
        case SkillDamageType::ADPer: m_buffType = BuffSkillType::Buff_AdUp, m_buffStatType = BuffStatType::Per; break;
        case SkillDamageType::APPer: m_buffType = BuffSkillType::Buff_ApUp, m_buffStatType = BuffStatType::Per; break;
        case SkillDamageType::APFixed: m_buffType = BuffSkillType::Buff_ApUp, m_buffStatType = BuffStatType::Fixed; break;
        // Takes ADFixed, and any kind not named above, as a fixed AD buff.
        default: m_buffType = BuffSkillType::Buff_AdUp, m_buffStatType = BuffStatType::Fixed; break;
    }
    m_resultScale = owner->get_OriScale();
    init();
}

void EnemyKillGiantComponet::Update() {
    if (m_State != CompState::Run || m_nUseCnt >= m_nMaxCnt) return;
    BattleManager& battle = BattleManager::instance();
    if (!battle.isBattleState()) return;
    const int32_t live = battle.get_TeamUnitNum(m_enemyTeam);
    // Enemies that join raise the baseline, so their deaths count too.
    if (live > m_nEnemyNum) m_nEnemyNum = live;
    // Growth waits until the unit is in WAITATTACK. The baseline is not lowered meanwhile, so the
    // kills are kept for later.
    if (m_Controller->get_AIState() != AIState::WAITATTACK || live >= m_nEnemyNum) return;
    // One buff per kill, up to the limit: baseline 5, 3 alive, 4 of 5 buffs used gives min(2, 1) =
    // 1. The baseline still drops to 3.
    const int32_t count = std::min(m_nEnemyNum - live, m_nMaxCnt - m_nUseCnt);
    m_nUseCnt += count;
    m_nEnemyNum = live;
    m_Controller->set_StateImgEffect(StateTextType::Buff);
    for (int32_t i = 0; i < count; ++i)
        m_Controller->add_Buff(m_nSkillID, m_buffType, BuffType::Stage, m_buffStatType, m_nAddBuff, kBuffSeconds);
    // Reckoned from the original scale, so steps add up instead of multiplying: three kills give
    // 1.6 times.
    m_resultScale = m_Controller->get_OriScale() * (1.f + 0.2f * float(m_nUseCnt));
    if (eng::Object* model = m_Controller->get_Obj())
        tk::ScaleTo::Play(model, model->transform().localScale(), m_resultScale, 1.f, tk::ValueCurve::Spring);
    m_Controller->presenter().commandEffect(SkillCommandType::Buff_EnemyKillApUp, *m_Controller, UnitEffPos::Ground);
}

void EnemyKillGiantComponet::InitRound() {
    // Only the baseline is renewed; m_nUseCnt stays, so the limit holds across rounds.
    m_nEnemyNum = BattleManager::instance().get_TeamUnitNum(m_enemyTeam);
}

void EnemyKillGiantComponet::pauseUnit(bool bPause) {
    if (m_State == CompState::End) return;
    m_State = bPause ? CompState::Pause : CompState::Run;
}

void EnemyKillGiantComponet::setRelease() {
    if (m_State == CompState::End) return;
    m_State = CompState::End;
    m_Controller->remove_ComponentInGame(m_ComponentType);
}

void EnemyKillGiantComponet::destroy() {
    // The scale is put back only if this component has changed it, and clearing the count makes a
    // second call do nothing.
    if (m_nUseCnt > 0)
        if (eng::Object* model = m_Controller->get_Obj()) model->transform().setLocalScale(m_Controller->get_OriScale());
    m_nUseCnt = 0;
}
