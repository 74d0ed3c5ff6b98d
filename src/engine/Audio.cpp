/*
 * Tracks when a source would be sounding on the unscaled clock and, while keeping is switched on,
 * writes each start, stop and volume change to one process-wide log. A source stores only a state
 * and a start time; isPlaying works out the end from the clip's length when asked. Each event
 * passes through log, which copies the source's values at that moment, so members must be updated
 * before it is called.
 */
#include "engine/Audio.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Object.h"

namespace eng {

namespace {
std::vector<AudioLogEntry>& Log() {
    static std::vector<AudioLogEntry> log;
    return log;
}
bool g_kept = false;
double Now() { return Engine::instance().realtimeSinceStartup(); }
}  // namespace

std::string_view AudioEventName(AudioEvent e) {
    switch (e) {
        case AudioEvent::Play: return "Play";
        case AudioEvent::Schedule: return "Schedule";
        case AudioEvent::Stop: return "Stop";
        case AudioEvent::Volume: return "Volume";
    }
    return "";
}

void AudioLog::Keep(bool on) { g_kept = on; }
const std::vector<AudioLogEntry>& AudioLog::entries() { return Log(); }
void AudioLog::Clear() { Log().clear(); }
void AudioLog::Record(AudioLogEntry entry) {
    if (g_kept) Log().push_back(std::move(entry));
}

std::vector<AudioLogEntry> AudioLog::Find(AudioEvent event, std::string_view clip) {
    std::vector<AudioLogEntry> out;
    for (const auto& e : Log())
        if (e.event == event && (clip.empty() || e.clip == clip)) out.push_back(e);
    return out;
}

std::size_t AudioLog::Count(AudioEvent event, std::string_view clip) { return Find(event, clip).size(); }

void AudioSource::log(AudioEvent e, double delay) const {
    if (!g_kept) return;
    AudioLogEntry entry;
    entry.event = e;
    entry.object = object() ? object()->name() : std::string();
    entry.clip = m_clip ? m_clip->name : std::string();
    entry.volume = m_volume;
    entry.loop = m_loop;
    entry.delay = delay;
    entry.frame = Engine::instance().frameCount();
    entry.time = Now();
    AudioLog::Record(std::move(entry));
}

void AudioSource::setVolume(float v) {
    v = std::clamp(v, 0.f, 1.f);
    // Compared after clamping, so setting 1.5 on a source already at 1 logs nothing.
    if (v == m_volume) return;
    m_volume = v;
    log(AudioEvent::Volume);
}

void AudioSource::Play() {
    if (!playable()) return;
    m_state = State::Playing;
    m_start = Now();
    log(AudioEvent::Play);
}

void AudioSource::PlayDelayed(float seconds) {
    if (!playable()) return;
    if (seconds < 0.f) seconds = 0.f;
    m_state = State::Playing;
    // With a 0.8 s clip, a delay of 0.5 at time 10 gives a start of 10.5, and isPlaying holds
    // until 11.3.
    m_start = Now() + seconds;
    log(AudioEvent::Schedule, seconds);
}

void AudioSource::stopLogged() {
    // Read before the state changes. A one-shot that has run out logs no Stop, nor does a second
    // call, as when OnDestroy follows OnDisable.
    const bool was = m_state == State::Playing && isPlaying();
    m_state = State::Stopped;
    if (was) log(AudioEvent::Stop);
}

void AudioSource::Stop() { stopLogged(); }

bool AudioSource::isPlaying() const {
    switch (m_state) {
        case State::Stopped:
            // Waiting for its first frame to start by itself.
            return !m_ranStart && m_playOnAwake && playable() && isActiveAndEnabled();
        case State::Playing:
            if (!playable()) return false;
            if (m_loop) return true;
            return Now() < m_start + double(m_clip->length);
    }
    return false;
}

void AudioSource::OnEnable() {
    if (!m_playOnAwake) return;
    // The first start waits for Start, so the clip, volume and switches its creator sets right
    // after creation are the ones heard.
    if (m_ranStart) Play();
}

void AudioSource::Start() {
    m_ranStart = true;
    // A source already started by a Play or PlayDelayed call before Start is not restarted.
    if (m_playOnAwake && m_state == State::Stopped) Play();
}

void AudioSource::OnDisable() { stopLogged(); }

void AudioSource::OnDestroy() { stopLogged(); }

}  // namespace eng
