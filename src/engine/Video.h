#pragma once
// Full-screen video playback of the engine stand-in. The desktop player "plays" a clip from the
// local resource folder (platform::LocalResources::Root()) for the clip's length in game time:
//
//   <res>/GoogleCI.mp4        the clip itself (its bytes are never decoded), and/or
//   <res>/GoogleCI.mp4.json   {"length": 2.5}: the clip's length in seconds
//
// A clip with no length file plays for kDefaultClipSeconds; a clip with neither file ends at once
// with a warning. Every playback is recorded, so tests can read what was shown and for how long.
//
//   co_await eng::Video::PlayFullScreenMovie("GoogleCI.mp4", Color::black(),
//                                            MovieControlMode::Hidden, MovieScalingMode::AspectFill);
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Routine.h"

namespace eng {

enum class MovieControlMode { Full, Minimal, CancelOnInput, Hidden };
enum class MovieScalingMode { None, AspectFit, AspectFill, Fill };

struct MoviePlayback {
    std::string clip;
    Color background;
    MovieControlMode controls = MovieControlMode::Full;
    MovieScalingMode scaling = MovieScalingMode::AspectFit;
    bool found = false;
    float length = 0.f;        // seconds of game time
    double startedAt = 0.0;    // Engine::time() when it began
    int64_t startFrame = 0;
    bool ended = false;
    int64_t endFrame = 0;
};

class Video {
public:
    static constexpr float kDefaultClipSeconds = 3.f;

    // Plays the clip full screen; the routine ends when playback returns.
    static Routine PlayFullScreenMovie(std::string clip, Color background, MovieControlMode controls,
                                       MovieScalingMode scaling);
    // The clip's length, or a negative value when the clip is not in the resource folder.
    static float ClipLength(std::string_view clip);

    static bool isPlaying();
    // Every playback since the last reset, oldest first.
    static const std::vector<MoviePlayback>& playbacks();
    static void Reset();
};

}  // namespace eng
