/*
 * Simulates movie playback by waiting out a clip's length in game time and keeping a record of
 * each request in one static log. PlayFullScreenMovie gets the duration from ClipLength, appends a
 * record and waits; a guard in its coroutine frame closes the record when that frame goes away.
 */
#include "engine/Video.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <system_error>

#include "engine/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace eng {

namespace {

std::vector<MoviePlayback>& Log() {
    static std::vector<MoviePlayback> log;
    return log;
}

// Bumped by Reset, so a playback routine that outlives a reset never writes into the new log.
uint64_t& Generation() {
    static uint64_t generation = 0;
    return generation;
}

// Marks the playback ended when the routine finishes or is stopped with its owner.
struct EndMark {
    // An index, not a pointer: an overlapping playback's push_back may move the records.
    std::size_t index;
    uint64_t generation;
    ~EndMark() {
        if (generation != Generation() || index >= Log().size() || Log()[index].ended) return;
        Log()[index].ended = true;
        Log()[index].endFrame = Engine::instance().frameCount();
    }
};

bool IsFile(const std::optional<std::filesystem::path>& p) {
    // With the error code, a failed lookup counts as no file instead of throwing.
    std::error_code ec;
    return p && std::filesystem::is_regular_file(*p, ec);
}

}  // namespace

float Video::ClipLength(std::string_view clip) {
    const auto& root = platform::LocalResources::Root();
    const auto clipPath = platform::SafeJoin(root, clip);
    const auto metaPath = platform::SafeJoin(root, std::string(clip) + ".json");
    const bool hasClip = IsFile(clipPath);
    const bool hasMeta = IsFile(metaPath);
    if (!hasClip && !hasMeta) return -1.f;
    if (hasMeta) {
        if (auto text = platform::ReadWholeFile(*metaPath)) {
            // Exceptions are off, so malformed text yields a discarded value, which fails
            // is_object and ends in the warning and the default length.
            auto meta = nlohmann::json::parse(*text, nullptr, false);
            if (meta.is_object() && meta.contains("length") && meta["length"].is_number()) {
                const float length = meta["length"].get<float>();
                if (length >= 0.f) return length;
            }
        }
        platform::Log::Warning("Video: unreadable length in " + std::string(clip) + ".json");
    }
    return kDefaultClipSeconds;
}

Routine Video::PlayFullScreenMovie(std::string clip, Color background, MovieControlMode controls,
                                   MovieScalingMode scaling) {
    MoviePlayback p;
    p.clip = clip;
    p.background = background;
    p.controls = controls;
    p.scaling = scaling;
    p.startedAt = Engine::instance().time();
    p.startFrame = Engine::instance().frameCount();
    const float length = ClipLength(clip);
    p.found = length >= 0.f;
    p.length = p.found ? length : 0.f;
    if (!p.found) {
        platform::Log::Warning("Video: no clip " + clip);
        p.ended = true;
        p.endFrame = p.startFrame;
        Log().push_back(std::move(p));
        co_return;
    }
    // Built before the push, so size() is the slot about to be filled: with two records logged,
    // index 2.
    EndMark mark{Log().size(), Generation()};
    Log().push_back(p);
    // A zero length skips the wait, and the record ends in the frame it began.
    if (length > 0.f) co_await WaitSeconds(length);
}

bool Video::isPlaying() {
    for (const MoviePlayback& p : Log())
        if (!p.ended) return true;
    return false;
}

const std::vector<MoviePlayback>& Video::playbacks() { return Log(); }

void Video::Reset() {
    Log().clear();
    // A new playback may reuse index 0; the old guard, holding generation 0 against 1, leaves it
    // alone.
    ++Generation();
}

}  // namespace eng
