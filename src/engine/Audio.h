#pragma once
// Audio of the engine stand-in: clips, sources and the audio log. Nothing is heard; instead, while
// the log is kept (every test program keeps it from its start; the client program does not, so a
// long session keeps nothing nobody reads), every play, scheduled play, stop and volume change is
// written to the audio log, which tests read as a listener would have heard it. Playback runs on
// the unscaled clock (pausing the game's time scale does not pause sound): a one-shot source stops
// playing once its clip's length has passed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace eng {

// A sound clip. `unloaded` is set when the asset bundle it came from is unloaded with its objects;
// an unloaded clip plays nothing.
struct AudioClip {
    std::string name;
    float length = 0.f;   // seconds
    bool unloaded = false;
};
using AudioClipPtr = std::shared_ptr<AudioClip>;

enum class AudioEvent { Play, Schedule, Stop, Volume };
std::string_view AudioEventName(AudioEvent e);

struct AudioLogEntry {
    AudioEvent event = AudioEvent::Play;
    std::string object;   // name of the source's object
    std::string clip;     // name of the source's clip ("" without one)
    float volume = 1.f;   // the source's volume after the event
    bool loop = false;
    double delay = 0.0;   // Schedule: seconds from the call to the start
    int64_t frame = 0;
    double time = 0.0;    // unscaled seconds since start
};

class AudioLog {
public:
    // Whether sources write what they do from now on; off until someone asks.
    static void Keep(bool on);
    static const std::vector<AudioLogEntry>& entries();
    static void Clear();
    static void Record(AudioLogEntry entry);
    // Entries of one kind, for one clip when `clip` is given.
    static std::vector<AudioLogEntry> Find(AudioEvent event, std::string_view clip = {});
    static std::size_t Count(AudioEvent event, std::string_view clip = {});
};

class AudioSource : public Component {
public:
    const AudioClipPtr& clip() const { return m_clip; }
    void setClip(AudioClipPtr clip) { m_clip = std::move(clip); }
    float volume() const { return m_volume; }
    // Clamped to 0..1; a change is logged.
    void setVolume(float v);
    bool loop() const { return m_loop; }
    void setLoop(bool on) { m_loop = on; }
    // Plays by itself when it first runs (its values set right after creation are in force) and
    // whenever it is enabled again.
    bool playOnAwake() const { return m_playOnAwake; }
    void setPlayOnAwake(bool on) { m_playOnAwake = on; }

    // Starts the clip from its beginning (nothing without a playable clip).
    void Play();
    // Starts the clip after `seconds` of unscaled time; it counts as playing from the call on.
    void PlayDelayed(float seconds);
    void Stop();
    // Playing, scheduled, or waiting for its play-on-awake start.
    bool isPlaying() const;
    // Unscaled time of the (scheduled) start; negative when never started.
    double startTime() const { return m_start; }

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class State { Stopped, Playing };
    bool playable() const { return m_clip && !m_clip->unloaded; }
    void log(AudioEvent e, double delay = 0.0) const;
    void stopLogged();

    AudioClipPtr m_clip;
    float m_volume = 1.f;
    bool m_loop = false;
    bool m_playOnAwake = false;
    bool m_ranStart = false;
    State m_state = State::Stopped;
    double m_start = -1.0;
};

}  // namespace eng
