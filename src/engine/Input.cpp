#include "engine/Input.h"

#include <algorithm>
#include <utility>

namespace eng {

Input& Input::instance() {
    static Input input;
    return input;
}

// Fed events join the queue after what is already queued for the pointer, so a Tap fed right
// after another plays after it instead of merging with it.
void Input::Tap(Vector2 p) {
    Press(p);
    Release(p);
}

void Input::Drag(Vector2 from, Vector2 to, int frames) {
    if (frames < 2) frames = 2;
    Press(from);
    for (int i = 1; i < frames - 1; ++i) {
        const float t = float(i) / float(frames - 1);
        Move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    Release(to);
}

void Input::Press(Vector2 p) { Queue({{Fed::Press, p, {}}}); }
void Input::Move(Vector2 p) { Queue({{Fed::Move, p, {}}}); }
void Input::Release(Vector2 p) { Queue({{Fed::Release, p, {}}}); }
void Input::PressBack() { Queue({{Fed::Back, {}, {}}}); }
void Input::TypeText(std::string text) { Queue({{Fed::Type, {}, std::move(text)}}); }

void Input::BeginFrame() {
    // Listeners removed since the last frame go now; the ones here now are this frame's.
    std::erase_if(m_listeners, [](const std::unique_ptr<L>& l) { return !l->live; });
    m_frameListeners = m_listeners.size();
    m_down = m_up = m_back = false;
    m_typed.clear();
    m_pointerDelta = {};
    // A touch that ended last frame is gone; a held one is stationary until it moves.
    m_touches.erase(std::remove_if(m_touches.begin(), m_touches.end(),
                                   [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
                    m_touches.end());
    for (Touch& t : m_touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    if (m_queue.empty()) return;
    std::vector<Fed> frame = std::move(m_queue.front());
    m_queue.pop_front();
    for (const Fed& f : frame) {
        switch (f.kind) {
            case Fed::Back: m_back = true; break;
            case Fed::Type: m_typed += f.text; break;
            case Fed::Press:
            case Fed::Move:
            case Fed::Release: {
                if (!m_enabled) break;
                m_pointerDelta = {f.pos.x - m_pointer.x, f.pos.y - m_pointer.y};
                if (f.kind == Fed::Press) m_pointerDelta = {};
                m_pointer = f.pos;
                if (f.kind == Fed::Press) {
                    m_down = m_held = true;
                    m_touches.clear();
                    m_touches.push_back({0, f.pos, {}, TouchPhase::Began});
                } else if (f.kind == Fed::Move) {
                    for (Touch& t : m_touches) {
                        t.deltaPosition = {f.pos.x - t.position.x, f.pos.y - t.position.y};
                        t.position = f.pos;
                        t.phase = TouchPhase::Moved;
                    }
                } else {
                    if (m_held) m_up = true;
                    m_held = false;
                    for (Touch& t : m_touches) {
                        t.deltaPosition = {f.pos.x - t.position.x, f.pos.y - t.position.y};
                        t.position = f.pos;
                        t.phase = TouchPhase::Ended;
                    }
                }
                break;
            }
        }
    }
}

int Input::AddListener(Listener fn) {
    const int id = m_nextId++;
    auto l = std::make_unique<L>();
    l->id = id;
    l->fn = std::move(fn);
    m_listeners.push_back(std::move(l));
    return id;
}

void Input::RemoveListener(int id) {
    // Kept whole until the next frame begins: it may be the one running.
    for (auto& l : m_listeners)
        if (l->id == id) l->live = false;
}

void Input::RunListeners() {
    const std::size_t n = std::min(m_frameListeners, m_listeners.size());
    for (std::size_t i = 0; i < n; ++i) {
        L* l = m_listeners[i].get();
        if (l->live) l->fn();
    }
}

void Input::Reset() {
    m_queue.clear();
    m_down = m_held = m_up = m_back = false;
    m_typed.clear();
    m_touches.clear();
    m_pointer = m_pointerDelta = {};
    m_enabled = true;
}

}  // namespace eng
