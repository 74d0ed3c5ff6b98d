#pragma once
// Touchable widgets and the touch dispatch of the UI toolkit.
//
// A TouchItem is a rectangle of `width` x `height` world units centred on its object (scaled by
// the object's lossy scale). The dispatcher (UIInput) turns the frame's pointer into a world point
// through the GUI camera and hands the press to the nearest item under it (lowest world z; on a
// tie the one created last). The pressed item gets OnPress, drags while the pointer moves, OnRelease
// when it is released and OnClick when the release is still over it and the press did not turn
// into a scroll (20 units or more of vertical drag inside a ScrollArea).
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace tk {

class TouchItem : public eng::Component {
public:
    using Handler = std::function<void()>;

    float width = 100.f;
    float height = 40.f;

    void Awake() override;

    bool HitTest(const eng::Vector3& worldPoint) const;
    bool isPressed() const { return m_pressed; }

    void AddPress(Handler fn) { m_onPress.push_back(std::move(fn)); }
    void AddRelease(Handler fn) { m_onRelease.push_back(std::move(fn)); }
    void AddClick(Handler fn) { m_onClick.push_back(std::move(fn)); }
    // Replaces every click handler (a screen re-binding its button).
    void SetClick(Handler fn) {
        m_onClick.clear();
        if (fn) m_onClick.push_back(std::move(fn));
    }
    void ClearHandlers();
    int clickHandlerCount() const { return int(m_onClick.size()); }

    // A tap fired by code (a tutorial performing the control it points at): event 0 delivers
    // press, release and click as a tap does, 1 the press alone, 2 the release alone. Each one is
    // counted (firedClickCount), so a run can tell a performed control from a tapped one.
    void FireClick(int eventKind = 0);
    static int firedClickCount();

    // Called by the dispatcher; subclasses extend them and call the base.
    virtual void OnPress();
    virtual void OnRelease();
    virtual void OnClick();
    virtual void OnDrag(eng::Vector2 worldDelta) { (void)worldDelta; }

private:
    bool m_pressed = false;
    std::vector<Handler> m_onPress, m_onRelease, m_onClick;
};

// The touch dispatch: the engine's TouchDispatch stage, taken when the library starts.
class UIInput {
public:
    // The frame's pointer as a world point of the GUI camera (identity without a camera).
    static eng::Vector3 PointerWorld(eng::Vector2 screen);
    // The item that a press at that screen point would reach, or null.
    static TouchItem* ItemAt(eng::Vector2 screen);
    // The toolkit takes touches (the global input switch is on).
    static bool acceptsInput();
    static TouchItem* pressed();
    // Whether this frame's press or release went to an item: a tap the interface took, also when
    // the item is gone by now (a mask that closed its popup). The scene behind the interface leaves
    // that tap alone. False before the frame's dispatch.
    static bool TookTouchThisFrame();
    // The stage's work: presses, drags, releases and clicks of the frame's input, then the
    // per-input updates.
    static void Dispatch();

    // The per-input update: callbacks the game adds and removes under a key of its own. Each runs
    // once a frame in the touch dispatch stage, after the dispatch, in the order added. Adding a
    // key already present keeps the one entry (with the newer callback); a key added during the
    // pass first runs in the next frame; one removed during the pass does not run again.
    using UpdateKey = const void*;
    static void AddInputUpdate(UpdateKey key, std::function<void()> fn);
    static void RemoveInputUpdate(UpdateKey key);
    static bool HasInputUpdate(UpdateKey key);
    static void RunInputUpdates();
    // Forgets every per-input update and the pressed item.
    static void Reset();
};

}  // namespace tk
