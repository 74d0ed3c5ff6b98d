#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

// Routines: C++20 coroutines that the frame loop resumes.
//
//   eng::Routine Blink(Object* o) {
//       co_await eng::WaitSeconds(0.5f);    // scaled game time
//       o->SetActive(false);
//       co_await eng::NextFrame();
//       co_await OtherRoutine();            // runs the nested routine to its end
//   }
//   component->StartRoutine(Blink(o));      // runs at once up to the first wait
//
// A started routine is resumed in the routine pass after Update (NextFrame, WaitSeconds,
// WaitRealtime, WaitUntil: never in the frame in which it began waiting) or in the end-of-frame
// pass (EndOfFrame). It stops when its owner component is destroyed or its object leaves the
// active hierarchy, when StopRoutine/StopAllRoutines is called, and at Engine::Reset.
namespace eng {

enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, Realtime, Until };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double until = 0.0;            // Seconds: scaled time; Realtime: unscaled time
    std::function<bool()> pred;    // Until
    int64_t frame = 0;             // frame in which the wait began
    bool setDuringEndOfFrame = false;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> child;   // nested routine being awaited
        std::coroutine_handle<> continuation;        // parent to resume when this one ends

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto c = h.promise().continuation;
                return c ? c : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_h(h) {}
    Routine(Routine&& o) noexcept : m_h(std::exchange(o.m_h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            destroy();
            m_h = std::exchange(o.m_h, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    bool valid() const { return bool(m_h); }
    Handle release() { return std::exchange(m_h, {}); }

    // co_await of a nested routine: it starts at once; the awaiting routine continues in the
    // same step in which the nested one ends.
    struct Awaiter {
        Handle child;
        Handle parent{};
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle p) noexcept {
            parent = p;
            child.promise().continuation = p;
            p.promise().child = child;
            return child;
        }
        void await_resume() noexcept {
            if (parent) parent.promise().child = {};
        }
    };
    Awaiter operator co_await() && noexcept { return Awaiter{m_h}; }

private:
    void destroy() {
        if (m_h) m_h.destroy();
        m_h = {};
    }
    Handle m_h;
};

namespace detail {
void BeginWait(Routine::promise_type& p, WaitKind kind, double until, std::function<bool()> pred);
double ScaledNow();
double RealNow();
}  // namespace detail

namespace detail {
struct WaitAwaiterBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() noexcept {}
};
}  // namespace detail

// Resume in the next frame's routine pass.
struct NextFrame : detail::WaitAwaiterBase {
    void await_suspend(Routine::Handle h) { detail::BeginWait(h.promise(), WaitKind::NextFrame, 0.0, {}); }
};
// Resume in this frame's end-of-frame pass (next frame's when already in it).
struct EndOfFrame : detail::WaitAwaiterBase {
    void await_suspend(Routine::Handle h) { detail::BeginWait(h.promise(), WaitKind::EndOfFrame, 0.0, {}); }
};
// Resume once this many seconds of scaled game time have passed (time scale 0 holds it).
struct WaitSeconds : detail::WaitAwaiterBase {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Routine::Handle h) {
        detail::BeginWait(h.promise(), WaitKind::Seconds, detail::ScaledNow() + seconds, {});
    }
};
// Resume once this many unscaled seconds have passed.
struct WaitRealtime : detail::WaitAwaiterBase {
    explicit WaitRealtime(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Routine::Handle h) {
        detail::BeginWait(h.promise(), WaitKind::Realtime, detail::RealNow() + seconds, {});
    }
};
// Resume in the first routine pass (from the next frame on) in which the predicate holds.
// Build it as a named local when the predicate captures anything with a destructor
// (`WaitUntil done([req] {...}); co_await done;`): GCC 12 can destroy the temporaries of a
// co_await operand twice, which frees a captured shared_ptr early.
struct WaitUntil : detail::WaitAwaiterBase {
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    std::function<bool()> pred;
    void await_suspend(Routine::Handle h) { detail::BeginWait(h.promise(), WaitKind::Until, 0.0, std::move(pred)); }
};

// Identifies a started routine for StopRoutine; 0 is "none".
using RoutineId = uint64_t;

// A routine with no owner: it runs until it ends or Engine::Reset.
RoutineId StartRoutine(Routine r);
void StopRoutine(RoutineId id);
bool IsRoutineRunning(RoutineId id);

}  // namespace eng
