/*
 * Hands work from any thread to the main thread through a poster installed at run time. Until one
 * is there Post queues the work, and SetPoster then forwards that queue through Post.
 */
#include "platform/MainThread.h"

#include <mutex>
#include <utility>
#include <vector>

namespace platform {

namespace {

struct State {
    std::mutex mutex;
    MainThread::Poster poster;
    std::vector<MainThread::Work> early;  // posted before the poster came
    MainThread::FrameCounter frames;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void MainThread::SetPoster(Poster poster) {
    State& s = state();
    std::vector<Work> early;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.poster = std::move(poster);
        early.swap(s.early);
    }
    // Done after the lock is released: Post takes the same mutex, which is not recursive.
    for (Work& w : early) Post(std::move(w));
}

void MainThread::Post(Work work) {
    State& s = state();
    Poster poster;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (!s.poster) {
            s.early.push_back(std::move(work));
            return;
        }
        // Copied so that the poster runs without the lock and may itself call Post.
        poster = s.poster;
    }
    poster(std::move(work));
}

void MainThread::SetFrameCounter(FrameCounter counter) { state().frames = std::move(counter); }

std::int64_t MainThread::FrameCount() {
    const FrameCounter& f = state().frames;
    return f ? f() : 0;
}

}  // namespace platform
