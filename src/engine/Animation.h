#pragma once
// The animation player of a model: named clips with lengths, one playing clip at a time (blends
// are not modelled: a cross-fade starts its clip and only the start matters), a queued next clip,
// per-clip speed (0 pauses the clip) and time. Time advances in the component's Update by the
// engine's frame time × the clip's speed, whether or not the model is on screen. There are no
// animation events: hit timings are frame lists in the game's data.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace eng {

enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

struct AnimationState {
    std::string name;
    float length = 0.f;
    float speed = 1.f;
    // Seconds into the clip; a looping clip's time keeps growing past its length.
    float time = 0.f;
    WrapMode wrapMode = WrapMode::Default;
    // Playing; the player alone switches it (it keeps the one clip that plays).
    bool enabled() const { return m_enabled; }
    float normalizedTime() const { return length > 0.f ? time / length : 0.f; }

private:
    friend class Animation;
    bool m_enabled = false;
};

class Animation : public Component {
    // The clip that plays (at most one does), so the per-frame calls read that one state and not
    // every clip of the model, each in its own allocation. With wrapMode, what a frame reads of the
    // player, next to the fields the frame checks.
    AnimationState* m_playing = nullptr;

public:
    // Adds (or replaces the length of) a clip; wrap Default follows the player's wrapMode.
    AnimationState* AddClip(std::string name, float length, WrapMode wrap = WrapMode::Default);
    AnimationState* state(std::string_view name);
    const AnimationState* state(std::string_view name) const;
    AnimationState* operator[](std::string_view name) { return state(name); }
    int clipCount() const { return int(m_states.size()); }
    const std::vector<std::unique_ptr<AnimationState>>& states() const { return m_states; }

    // Wrap of clips that say Default. Once unless set.
    WrapMode wrapMode = WrapMode::Once;
    // Clip played on Play() and on Awake when playAutomatically is set.
    std::string clip;
    bool playAutomatically = false;

    // Plays the clip from its start at once (a playing clip restarts); drops the queue. False when
    // the clip is unknown.
    bool Play(std::string_view name);
    bool Play() { return Play(clip); }
    // Starts the clip (from its start, unless it is the clip playing now, which continues).
    bool CrossFade(std::string_view name, float fadeLength = 0.3f);
    // Plays the clip when the current one has stopped (at once when nothing plays).
    bool PlayQueued(std::string_view name);
    void Stop();

    bool isPlaying() const { return current() != nullptr; }
    bool IsPlaying(std::string_view name) const;
    bool hasStopped() const { return !isPlaying(); }
    const AnimationState* current() const { return m_playing; }
    const std::string& queued() const { return m_queued; }

    // Evaluates the pose of the playing clip at its current time now (after a time change), not
    // at the next frame. Counted for tests.
    void Sample();
    int sampleCount() const { return m_samples; }
    float sampledTime() const { return m_sampledTime; }

    // Advances the playing clip by dt × its speed; a once clip that reaches its end stops and the
    // queued clip starts.
    void Advance(float dt);

    void Awake() override;
    void Update() override;

private:
    WrapMode wrapOf(const AnimationState& s) const;
    void StopPlaying();
    std::vector<std::unique_ptr<AnimationState>> m_states;
    std::string m_queued;
    int m_samples = 0;
    float m_sampledTime = 0.f;
};

}  // namespace eng
