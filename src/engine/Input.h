#pragma once
// Player input of the engine stand-in (namespace eng): the pointer (mouse button 0), touches with
// phases and deltas, the device back key, typed text, the screen size and the global switch that
// turns all touch input off (used while a web request is in flight).
//
// Engine::Step starts every frame with BeginFrame, which takes the next queued frame of fed input,
// then runs the input-update listeners (the UI toolkit's touch dispatch) before any component.
// Tests feed input with Tap, Drag, PressBack and TypeText; each fed event lands on a later frame:
//   Input::instance().Tap({640, 400});    // press on the next frame, release on the one after
//   Engine::instance().RunFrames(2, dt);
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <memory>
#include <vector>

#include "engine/Math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    using Listener = std::function<void()>;

    static Input& instance();

    // ---- this frame's state ----
    bool GetMouseButtonDown(int button = 0) const { return button == 0 && m_down; }
    bool GetMouseButton(int button = 0) const { return button == 0 && m_held; }
    bool GetMouseButtonUp(int button = 0) const { return button == 0 && m_up; }
    Vector2 mousePosition() const { return m_pointer; }
    Vector2 pointerDelta() const { return m_pointerDelta; }
    int touchCount() const { return int(m_touches.size()); }
    const Touch& GetTouch(int index) const { return m_touches.at(std::size_t(index)); }
    const std::vector<Touch>& touches() const { return m_touches; }
    // The device back key went down this frame.
    bool backKeyDown() const { return m_back; }
    // Characters typed this frame ("\n" submits a text input).
    const std::string& inputString() const { return m_typed; }
    // Takes this frame's typed text / back key away from everyone who reads them later in the frame
    // (the screen keyboard while it is open).
    std::string takeInputString() { return std::exchange(m_typed, {}); }
    bool takeBackKey() { return std::exchange(m_back, false); }

    // The global touch switch: while off, no press, release, move or touch reaches anyone (the
    // back key still does).
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }

    Vector2 screenSize() const { return m_screen; }
    void setScreenSize(Vector2 size) { m_screen = size; }

    // ---- feeders (tests and the client's console) ----
    void Tap(Vector2 screenPos);
    // Press at `from`, `frames` - 1 moves in equal steps, release at `to` (frames >= 2).
    void Drag(Vector2 from, Vector2 to, int frames);
    void PressBack();
    void TypeText(std::string text);
    // Raw forms: each queues one frame.
    void Press(Vector2 screenPos);
    void Move(Vector2 screenPos);
    void Release(Vector2 screenPos);
    // Frames of fed input not yet played.
    std::size_t queuedFrames() const { return m_queue.size(); }

    // ---- frame loop ----
    // Takes the next queued frame (or a frame without events).
    void BeginFrame();
    // Listeners run, in registration order, right after the touch dispatch (the engine's
    // TouchDispatch stage); those added during a frame first run in the next. They survive
    // Engine::Reset.
    int AddListener(Listener fn);
    void RemoveListener(int id);
    void RunListeners();

    // Forgets queued and current input; the switch goes on; the screen size and listeners stay.
    void Reset();

private:
    struct Fed {
        enum Kind { Press, Move, Release, Back, Type } kind;
        Vector2 pos;
        std::string text;
    };
    void Queue(std::vector<Fed> frame) { m_queue.push_back(std::move(frame)); }

    std::deque<std::vector<Fed>> m_queue;
    Vector2 m_pointer;
    Vector2 m_pointerDelta;
    bool m_down = false, m_held = false, m_up = false, m_back = false;
    std::string m_typed;
    std::vector<Touch> m_touches;
    bool m_enabled = true;
    Vector2 m_screen{1280.f, 800.f};
    struct L {
        int id = 0;
        bool live = true;
        Listener fn;
    };
    std::vector<std::unique_ptr<L>> m_listeners;
    std::size_t m_frameListeners = 0;  // listeners registered before this frame's input
    int m_nextId = 1;
};

}  // namespace eng
