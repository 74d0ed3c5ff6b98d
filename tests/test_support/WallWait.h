#pragma once
// Waits on the wall clock for what another thread does (a socket's I/O thread, a server's),
// frames standing still; bounded, so a test that would wait for ever fails instead.
#include <chrono>
#include <functional>
#include <thread>

#include "platform/Http.h"

// How many times longer a wall-clock bound may be: a sanitizer build runs several times slower,
// and on a loaded machine its replies and threads can outlast the plain build's bounds. Only wall
// time scales: bounds in frames are game time, which some tests count on.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr int kWaitScale = 3;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr int kWaitScale = 3;
#else
inline constexpr int kWaitScale = 1;
#endif
#else
inline constexpr int kWaitScale = 1;
#endif

// The bound only catches a thread that hangs: it is far above any answer on loopback, so a loaded
// machine makes the wait longer, never a failure.
inline constexpr std::chrono::seconds kHungThreadLimit{120};

inline bool WaitFor(const std::function<bool()>& done, std::chrono::seconds limit = kHungThreadLimit) {
    const auto deadline = std::chrono::steady_clock::now() + limit * kWaitScale;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Between two unpaced frames. While a transfer is out, the next frame waits for its answer up to
// `frameWall` of wall time: the web client gives a request up after 20 s of game time, which
// unpaced frames would otherwise run through in about a second, so a reply slowed by a loaded
// machine (or a sanitizer) would end in the retry popup. With nothing out it only looks briefly
// for answers, so frames waiting on game time stay fast.
inline void AwaitAnswersBetweenFrames(std::chrono::milliseconds frameWall = std::chrono::milliseconds(33)) {
    platform::Http& http = platform::Http::instance();
    http.WaitForCompletion(http.PendingCount() > 0 ? frameWall : std::chrono::milliseconds(2));
}
