#pragma once
// How the phone's services reach the main thread and the frame count without knowing what runs the
// frame: the frame's owner (eng::Engine) hands in a poster and a frame counter once, at start-up.
// Work posted from any thread runs later on the main thread, between two parts of a frame, in the
// order it was posted. Work posted before a poster is handed in waits and is handed over with it.
#include <cstdint>
#include <functional>

namespace platform {

class MainThread {
public:
    using Work = std::function<void()>;
    using Poster = std::function<void(Work)>;
    using FrameCounter = std::function<std::int64_t()>;

    // Thread-safe.
    static void SetPoster(Poster poster);
    static void Post(Work work);

    // Main thread only. 0 while no counter is handed in.
    static void SetFrameCounter(FrameCounter counter);
    static std::int64_t FrameCount();
};

}  // namespace platform
