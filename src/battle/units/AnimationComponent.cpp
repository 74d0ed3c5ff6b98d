/*
 * Keeps a unit's logical animation state and its playing clip in step. Requests come in through
 * set_Animation, which settles on a state the model can show, records it, zeroes the clock and
 * starts the clip. Update then polls the clip and, once it has stopped, calls set_Animation again
 * to move the unit on, so finished clips need no callback. The speed table filled by init and
 * changed by set_AniSpeed is read at each clip start. init must run first, because it finds the
 * Animation, the render object and the raid boss data that the other methods use.
 */
#include "battle/units/AnimationComponent.h"

#include "battle/units/ComponentController.h"
#include "battle/units/RaidBossData.h"
#include "data/context/GameContext.h"
#include "data/text/TextDataShared.h"
#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Render.h"
#include "engine/Resources.h"

namespace {

// Seconds per frame of the content's frame lists.
constexpr float kFrameSeconds = 0.0333f;
// Past the end of every clip.
constexpr float kEndAniTime = 300.f;

float FrameTime() { return eng::Engine::instance().deltaTime(); }

// These clips start without a blend, so a hit or a death shows on the same frame; the other states
// cross-fade from whatever is playing.
bool StartsAtOnce(AniState s) {
    return s == AniState::SPAWN || s == AniState::HIT || s == AniState::DIE || s == AniState::KnockDown ||
           s == AniState::NoTouchDie;
}

// States whose clip hands over to IDLE when it has played out.
bool ReturnsToIdle(AniState s) {
    // SPAWN is left out because Update handles it in its own branch, together with the boss's
    // appearance effects. The looping states are absent because their clips do not play out.
    switch (s) {
        case AniState::ATTACK:
        case AniState::HIT:
        case AniState::WIN:
        case AniState::KnockDown:
        case AniState::ATTACK2:
        case AniState::MainSkill:
        case AniState::AtkSkill1:
        case AniState::AtkSkill2:
        case AniState::AtkSkill3:
        case AniState::AtkSkill4:
        case AniState::AtkSkill5:
        case AniState::AtkSkill6:
        case AniState::NATK_WIDE:
        case AniState::Revival:
        case AniState::BossCasting: return true;
        default: return false;
    }
}

}  // namespace

std::string AnimationComponent::aniName;

namespace {
// The name is shared by all units and outlives any one of them, so its clearing is registered here
// and not tied to a component's destruction.
GameContext::State g_state("AnimationComponent", [] { AnimationComponent::aniName.clear(); });
}  // namespace

AnimationComponent::AnimationComponent(ComponentController* owner) : ComponentBase(owner) {}

AnimationComponent::~AnimationComponent() = default;

// The state's number is the index into the name table, so the two must stay in the same order. A
// number past the table or an empty slot gives an empty string.
std::string AnimationComponent::ClipName(AniState state) {
    const auto index = static_cast<size_t>(state);
    if (index >= TextDataShared::Unit_AniName.size()) return {};
    const char* name = TextDataShared::Unit_AniName[index];
    return name ? name : std::string();
}

void AnimationComponent::init() {
    eng::Object* model = m_Controller->get_Obj();
    ani = model ? model->GetComponentInChildren<eng::Animation>(true) : nullptr;
    // What a form hides: the unit's own mesh, not the object its clips sit on, which may be the
    // unit's root with its capsule, anchors and the form's body under it.
    auto* mesh = model ? model->GetComponentInChildren<eng::SkinnedMeshRenderer>(true) : nullptr;
    m_pUnitRender = mesh ? mesh->object() : ani ? ani->object() : nullptr;
    if (ani)
        for (const auto& clip : ani->states()) m_AniPlayTimeDic[clip->name] = clip->length;
    // Each state up to NoTouchDie starts at normal speed; End is a bound, not a playable state,
    // and gets no entry.
    for (int s = static_cast<int>(AniState::None); s <= static_cast<int>(AniState::NoTouchDie); ++s)
        m_AniPlaySpeedDic[static_cast<AniState>(s)] = 1.f;
    m_ComponentType = ComponentType::AniComponent;
    m_pRaidBossData = model ? model->GetComponentInChildren<RaidBossData>(true) : nullptr;
    if (m_pRaidBossData) {
        m_bSpwanEffOn = m_pRaidBossData->AppearanceEventOn;
        m_nSpwanEffectTime.clear();
        // Event frames become seconds on the aniPlayTime clock: frames 30 and 60 give 0.999 and
        // 1.998.
        for (int frame : m_pRaidBossData->AppearanceEventTime)
            m_nSpwanEffectTime.push_back(static_cast<float>(frame) * kFrameSeconds);
        m_nEffectRunIndex = 0;
    }
}

void AnimationComponent::destroy() {
    // Without this, a unit destroyed while transformed would leave its render object inactive.
    if (m_bAniLock && m_pUnitRender) m_pUnitRender->SetActive(true);
}

bool AnimationComponent::isExistAni(const std::string& clipName) const {
    return ani && ani->state(clipName) != nullptr;
}

float AnimationComponent::get_AniPlayTime(AniState state) const {
    auto it = m_AniPlayTimeDic.find(ClipName(state));
    return it == m_AniPlayTimeDic.end() ? 0.f : it->second;
}

void AnimationComponent::set_AniSpeed(AniState state, float speed) {
    m_AniPlaySpeedDic[state] = speed;
    // The table keeps the speed for later starts; writing it to the clip as well changes one that
    // is already playing.
    if (eng::AnimationState* clip = ani ? ani->state(ClipName(state)) : nullptr) clip->speed = speed;
}

float AnimationComponent::get_AniSpeed(AniState state) const {
    auto it = m_AniPlaySpeedDic.find(state);
    return it == m_AniPlaySpeedDic.end() ? 1.f : it->second;
}

void AnimationComponent::set_Animation(AniState state) {
    AniState s = state;
    // HIT skips the same-state test, so a second hit during the first restarts the flinch. Any
    // other repeated request is dropped, which lets callers ask for the same state every frame
    // without restarting its clip.
    if (s != AniState::HIT) {
        if (s == m_AniState) return;
        // DESTROY is a marker that the death has played out; it is recorded without looking for a
        // clip.
        if (s == AniState::DESTROY) {
            m_AniState = AniState::DESTROY;
            return;
        }
    }
    // A state with no clip and no substitute leaves the current state and clip untouched. With no
    // Animation at all the substitutes still apply: SPAWN is recorded as IDLE, while ATTACK is
    // ignored.
    if (!isExistAni(ClipName(s))) {
        switch (s) {
            case AniState::SPAWN:
            case AniState::HIT:
            case AniState::Revival: s = AniState::IDLE; break;
            case AniState::Move: s = AniState::RUN; break;
            case AniState::NoTouchDie: s = AniState::DIE; break;
            default: return;
        }
    }
    // From here on the substitute counts as the state: a Move played as RUN is reported as RUN and
    // takes RUN's speed.
    m_AniState = s;
    const std::string name = ClipName(s);
    aniPlayTime = 0.f;
    aniName = name;
    if (!ani) return;
    ani->wrapMode = eng::WrapMode::Once;
    if (StartsAtOnce(s))
        ani->Play(name);
    else
        ani->CrossFade(name);
    if (eng::AnimationState* clip = ani->state(name)) clip->speed = get_AniSpeed(s);
    switch (s) {
        case AniState::IDLE:
            ani->wrapMode = eng::WrapMode::Loop;
            m_nEffectRunIndex = 0;
            break;
        case AniState::RUN:
        case AniState::Move:
        case AniState::RevivalWait:
        case AniState::Attach: ani->wrapMode = eng::WrapMode::Loop; break;
        case AniState::WIN:
            // The looping clip keeps playing, so Update does not send a winning unit back to IDLE.
            // A WIN clip shown in another AI state plays once and then returns.
            ani->wrapMode = m_Controller->get_AIState() == AIState::WIN ? eng::WrapMode::Loop : eng::WrapMode::Once;
            break;
        default: ani->wrapMode = eng::WrapMode::Once; break;
    }
}

void AnimationComponent::Update() {
    const float dt = FrameTime();
    aniPlayTime += dt;
    // While a loop hold runs, the stop checks below are skipped and the countdown alone ends it,
    // by asking for IDLE.
    if (m_nLoopTime > 0.f) {
        m_nLoopTime -= dt;
        if (m_nLoopTime <= 0.f) set_Animation(AniState::IDLE);
        return;
    }
    // A missing Animation counts as stopped, so such a unit does not hang: NoTouchDie is recorded
    // as DIE and the next Update takes it to DESTROY.
    const bool stopped = !ani || !ani->isPlaying();
    if (m_AniState == AniState::SPAWN) {
        if (stopped) set_Animation(AniState::IDLE);
        if (m_Controller->isRaidBoss()) updateSpwanEffect();
    } else if (ReturnsToIdle(m_AniState)) {
        if (stopped) set_Animation(AniState::IDLE);
    } else if (m_AniState == AniState::DIE || m_AniState == AniState::NoTouchDie) {
        if (stopped) set_Animation(AniState::DESTROY);
    }
}

void AnimationComponent::setAniLoopTime(float seconds) {
    if (ani) ani->wrapMode = eng::WrapMode::Loop;
    m_nLoopTime = seconds;
}

void AnimationComponent::set_EndAni() {
    // A state whose clip the model lacks has no end pose to show, so the call does nothing.
    eng::AnimationState* clip = ani ? ani->state(ClipName(m_AniState)) : nullptr;
    if (!clip) return;
    clip->time = kEndAniTime;
    ani->Sample();
}

void AnimationComponent::set_UnitChange(eng::Object* model) {
    // The flag tells destroy that the render object is hidden and has to be shown again.
    m_bAniLock = model != nullptr;
    if (m_pUnitRender) m_pUnitRender->SetActive(model == nullptr);
}

void AnimationComponent::updateSpwanEffect() {
    if (!m_bSpwanEffOn || !m_pRaidBossData) return;
    const auto index = static_cast<size_t>(m_nEffectRunIndex);
    if (index >= m_nSpwanEffectTime.size()) {
        m_bSpwanEffOn = false;
        return;
    }
    // Entries are taken strictly in list order, at most one per call, so a later entry waits for
    // the ones before it even when its own time has come.
    if (m_nSpwanEffectTime[index] > aniPlayTime) return;
    const RaidBossData& data = *m_pRaidBossData;
    if (index < data.AppearanceEventName.size()) {
        if (eng::Object* effect = eng::Resources::Instantiate("Effect/" + data.AppearanceEventName[index])) {
            effect->transform().setPosition(index < data.AppearancePos.size() ? data.AppearancePos[index]
                                                                               : eng::Vector3::zero());
            effect->transform().setRotation(eng::Quaternion::identity());
        }
    }
    // The index advances even if the entry has no name or its effect could not be created, so one
    // such entry does not block the rest.
    ++m_nEffectRunIndex;
    if (static_cast<size_t>(m_nEffectRunIndex) >= m_nSpwanEffectTime.size()) m_bSpwanEffOn = false;
}

void AnimationComponent::pauseUnit(bool bPause) {
    if (!ani) return;
    if (bPause) {
        // Forgetting the earlier name first means that a pause which finds no clip to freeze
        // leaves nothing for the next resume to change.
        m_PauseAniName.reset();
        if (m_AniState == AniState::None || m_AniState == AniState::End) return;
        const std::string name = ClipName(m_AniState);
        eng::AnimationState* clip = ani->state(name);
        if (!clip) return;
        m_nPauseAniSpeed = clip->speed;
        // The clip is remembered by name because the state may change during the pause; resuming
        // must restore the clip that was frozen.
        m_PauseAniName = name;
        clip->speed = 0.f;
        return;
    }
    if (!m_PauseAniName) return;
    const AIState ai = m_Controller->get_AIState();
    // The saved name and speed are kept here, so a later resume, once the unit is out of the
    // statue state, can still restore the clip.
    if (ai == AIState::Zhonya || ai == AIState::Petrifying) return;
    if (eng::AnimationState* clip = ani->state(*m_PauseAniName)) clip->speed = m_nPauseAniSpeed;
}
