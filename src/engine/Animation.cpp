/*
 * Runs the clips of one player by the clock. Play makes a clip the current one, Update feeds the
 * frame time to Advance, and Advance stops a clip at its end and starts the queued one. The
 * playing pointer and the clip's enabled flag must agree, so both change only in Play and
 * StopPlaying.
 */
#include "engine/Animation.h"

#include "engine/Engine.h"

namespace eng {

namespace {
// Frame times are floats summed step by step; a clip counts as ended this close to its length so
// that 15 steps of 1/30 s at speed 2 end a 1 s clip.
constexpr float kEndSlack = 1e-5f;
}  // namespace

AnimationState* Animation::AddClip(std::string name, float length, WrapMode wrap) {
    // A known name is updated in place, so pointers to the state stay valid and its time and speed
    // are kept.
    if (AnimationState* s = state(name)) {
        s->length = length;
        s->wrapMode = wrap;
        return s;
    }
    auto s = std::make_unique<AnimationState>();
    s->name = std::move(name);
    s->length = length;
    s->wrapMode = wrap;
    m_states.push_back(std::move(s));
    return m_states.back().get();
}

AnimationState* Animation::state(std::string_view name) {
    for (auto& s : m_states)
        if (s->name == name) return s.get();
    return nullptr;
}

const AnimationState* Animation::state(std::string_view name) const {
    for (const auto& s : m_states)
        if (s->name == name) return s.get();
    return nullptr;
}

WrapMode Animation::wrapOf(const AnimationState& s) const {
    return s.wrapMode == WrapMode::Default ? wrapMode : s.wrapMode;
}

bool Animation::Play(std::string_view name) {
    AnimationState* target = state(name);
    // Tested before anything is stopped, so an unknown name leaves the playing clip and the queue
    // as they were.
    if (!target) return false;
    StopPlaying();
    target->m_enabled = true;
    m_playing = target;
    target->time = 0.f;
    m_queued.clear();
    return true;
}

bool Animation::CrossFade(std::string_view name, float /*fadeLength*/) {
    AnimationState* target = state(name);
    if (!target) return false;
    if (target->m_enabled) {
        m_queued.clear();
        return true;
    }
    return Play(name);
}

bool Animation::PlayQueued(std::string_view name) {
    if (!state(name)) return false;
    if (!isPlaying()) return Play(name);
    // Holds one name: a second call replaces the first.
    m_queued = std::string(name);
    return true;
}

void Animation::StopPlaying() {
    if (m_playing) m_playing->m_enabled = false;
    m_playing = nullptr;
}

void Animation::Stop() {
    StopPlaying();
    m_queued.clear();
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* s = state(name);
    return s && s->m_enabled;
}

void Animation::Sample() {
    ++m_samples;
    const AnimationState* s = current();
    m_sampledTime = s ? s->time : 0.f;
}

void Animation::Advance(float dt) {
    AnimationState* s = m_playing;
    if (!s) return;
    s->time += dt * s->speed;
    const WrapMode w = wrapOf(*s);
    if (w == WrapMode::Loop || w == WrapMode::PingPong || w == WrapMode::ClampForever) return;
    // A paused clip never ends, even at its full length. With length 1 the end is reached at about
    // 0.99999.
    if (s->speed == 0.f || s->time < s->length - kEndSlack) return;
    s->time = s->length;
    StopPlaying();
    if (!m_queued.empty()) {
        // Moved to a local first, because the queue is emptied before Play needs the name.
        const std::string next = std::move(m_queued);
        m_queued.clear();
        Play(next);
    }
}

void Animation::Awake() {
    if (playAutomatically && !clip.empty()) Play(clip);
}

void Animation::Update() { Advance(Engine::instance().deltaTime()); }

}  // namespace eng
