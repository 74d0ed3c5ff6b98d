/*
 * Runs the callbacks of touchable rectangles and turns each frame's pointer input into calls on
 * them. Dispatch picks an item on a press and remembers it in g_pressed, so later drags and the
 * release go to that item even when the pointer has left it. File-level state carries the press,
 * the drag total and the per-input updates from frame to frame. Handlers may change much of this
 * while they run, which is why handles, copies and dead marks are used.
 */
#include "toolkit/TouchItem.h"

#include <cmath>
#include <memory>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "toolkit/GUICamera.h"
#include "toolkit/ScrollArea.h"

namespace tk {

void TouchItem::Awake() {}

bool TouchItem::HitTest(const eng::Vector3& p) const {
    if (!object()) return false;
    const eng::Vector3 c = transform().position();
    const eng::Vector3 s = transform().lossyScale();
    // Works along the world axes: rotation and z are ignored. fabs keeps a mirrored item (negative
    // scale) touchable, and the edges count as inside.
    const float hw = std::fabs(width * s.x) * 0.5f;
    const float hh = std::fabs(height * s.y) * 0.5f;
    return std::fabs(p.x - c.x) <= hw && std::fabs(p.y - c.y) <= hh;
}

void TouchItem::ClearHandlers() {
    m_onPress.clear();
    m_onRelease.clear();
    m_onClick.clear();
}

namespace {
// Handlers may add or remove handlers or destroy the item: run over a copy.
void RunAll(std::vector<TouchItem::Handler> list) {
    for (auto& fn : list)
        if (fn) fn();
}
}  // namespace

void TouchItem::OnPress() {
    m_pressed = true;
    RunAll(m_onPress);
}
void TouchItem::OnRelease() {
    m_pressed = false;
    RunAll(m_onRelease);
}
void TouchItem::OnClick() { RunAll(m_onClick); }

namespace {
int g_firedClicks = 0;
}  // namespace

// Calls the item directly, without a hit test, and leaves g_pressed and g_tookFrame alone. An item
// without an object is neither run nor counted.
void TouchItem::FireClick(int eventKind) {
    if (!object()) return;
    ++g_firedClicks;
    eng::Ref<TouchItem> self(this);
    switch (eventKind) {
        case 1: OnPress(); break;
        case 2: OnRelease(); break;
        default:
            OnPress();
            if (TouchItem* t = self.get()) t->OnRelease();
            if (TouchItem* t = self.get()) t->OnClick();
            break;
    }
}

int TouchItem::firedClickCount() { return g_firedClicks; }

namespace {
eng::Ref<TouchItem> g_pressed;
// The frame whose press or release an item took; -1: none yet.
int64_t g_tookFrame = -1;
// Net vertical drag since the press, in world units: 15 up and 10 down leave 5. g_scrolled, once
// set, stays set until the next press or Reset, so dragging back does not bring the click back.
float g_dragY = 0.f;
bool g_scrolled = false;
constexpr float kScrollThreshold = 20.f;

struct InputUpdate {
    UIInput::UpdateKey key = nullptr;
    std::function<void()> fn;
    bool live = true;
};
// Kept in place while a pass runs: entries are only marked dead there and dropped after it.
std::vector<std::shared_ptr<InputUpdate>> g_updates;
bool g_updating = false;

void RunDispatchStage() {
    UIInput::Dispatch();
    UIInput::RunInputUpdates();
}
}  // namespace

const eng::FrameStage kTouchDispatchStage(eng::Stage::TouchDispatch, &RunDispatchStage);

void UIInput::AddInputUpdate(UpdateKey key, std::function<void()> fn) {
    // Only live entries match: a key removed and added again during a pass gets a new entry at the
    // end.
    for (auto& u : g_updates)
        if (u->live && u->key == key) {
            u->fn = std::move(fn);
            return;
        }
    auto u = std::make_shared<InputUpdate>();
    u->key = key;
    u->fn = std::move(fn);
    g_updates.push_back(std::move(u));
}

void UIInput::RemoveInputUpdate(UpdateKey key) {
    for (auto& u : g_updates)
        if (u->key == key) u->live = false;
    // Erasing during a pass would shift the indices that RunInputUpdates walks by.
    if (!g_updating) std::erase_if(g_updates, [](const auto& u) { return !u->live; });
}

bool UIInput::HasInputUpdate(UpdateKey key) {
    for (const auto& u : g_updates)
        if (u->live && u->key == key) return true;
    return false;
}

void UIInput::RunInputUpdates() {
    if (g_updating) return;
    g_updating = true;
    // Entries added by a callback lie past this count and wait for the next pass.
    const std::size_t n = g_updates.size();
    for (std::size_t i = 0; i < n && i < g_updates.size(); ++i) {
        // The entry is held here: a callback may remove it (or every entry) while it runs.
        std::shared_ptr<InputUpdate> u = g_updates[i];
        if (u->live && u->fn) {
            // A copy, since the callback may add its own key again and so replace u->fn while it
            // runs.
            std::function<void()> fn = u->fn;
            fn();
        }
    }
    g_updating = false;
    std::erase_if(g_updates, [](const auto& u) { return !u->live; });
}

void UIInput::Reset() {
    for (auto& u : g_updates) u->live = false;
    if (!g_updating) g_updates.clear();
    g_pressed = nullptr;
    g_tookFrame = -1;
    g_dragY = 0.f;
    g_scrolled = false;
}

bool UIInput::acceptsInput() { return eng::Input::instance().enabled(); }

TouchItem* UIInput::pressed() { return g_pressed.get(); }

bool UIInput::TookTouchThisFrame() { return g_tookFrame == eng::Engine::instance().frameCount(); }

eng::Vector3 UIInput::PointerWorld(eng::Vector2 screen) {
    if (GUICamera* cam = GUICamera::Main()) return cam->ScreenToWorldPoint(screen);
    return {screen.x, screen.y, 0.f};
}

TouchItem* UIInput::ItemAt(eng::Vector2 screen) {
    const eng::Vector3 p = PointerWorld(screen);
    TouchItem* best = nullptr;
    float bestZ = 0.f;
    for (TouchItem* t : eng::FindObjectsOfType<TouchItem>()) {
        if (!t->isActiveAndEnabled() || !t->HitTest(p)) continue;
        const float z = t->transform().position().z;
        if (!best || z <= bestZ) {
            best = t;
            bestZ = z;
        }
    }
    return best;
}

void UIInput::Dispatch() {
    eng::Input& in = eng::Input::instance();
    if (!in.enabled()) return;
    if (in.GetMouseButtonDown()) {
        g_dragY = 0.f;
        g_scrolled = false;
        TouchItem* t = ItemAt(in.mousePosition());
        g_pressed = t;
        if (t) {
            g_tookFrame = eng::Engine::instance().frameCount();
            t->OnPress();
        }
    }
    // Any handler may destroy its own item (a screen rebuilding its rows inside a tap): the item
    // is asked for again through its handle after every call into it, and what is gone gets no more.
    const eng::Ref<TouchItem> item = g_pressed;
    TouchItem* t = item.get();
    if (!t) return;
    if (in.GetMouseButtonUp()) g_tookFrame = eng::Engine::instance().frameCount();
    const eng::Vector2 d = in.pointerDelta();
    // Movement in the release frame still counts as a drag, so it can turn the tap into a scroll
    // before the click is decided.
    if ((in.GetMouseButton() || in.GetMouseButtonUp()) && (d.x != 0.f || d.y != 0.f)) {
        const GUICamera* cam = GUICamera::Main();
        // Converts screen to world units: a view 720 high on a screen 1440 high gives 0.5, so a
        // pointer move of 30 drags 15 units.
        const float k = cam ? cam->viewHeight / (in.screenSize().y > 0.f ? in.screenSize().y : 1.f) : 1.f;
        const eng::Vector2 wd{d.x * k, d.y * k};
        g_dragY += wd.y;
        // The area is found before the item's own drag runs, which may take the item away.
        ScrollArea* area = t->object()->GetComponentInParent<ScrollArea>();
        // An area that is itself the pressed item is left out: its own OnDrag already scrolls it,
        // and a second call would move it twice as far.
        const eng::Ref<ScrollArea> areaRef = area != t ? area : nullptr;
        const bool itemIsArea = dynamic_cast<ScrollArea*>(t) != nullptr;
        t->OnDrag(wd);
        if (ScrollArea* a = areaRef.get()) {
            a->OnDrag(wd);
            if (std::fabs(g_dragY) >= kScrollThreshold) g_scrolled = true;
        } else if (itemIsArea && std::fabs(g_dragY) >= kScrollThreshold) {
            g_scrolled = true;
        }
        if (!(t = item.get())) return;
    }
    if (in.GetMouseButtonUp()) {
        // Cleared before the handlers run, so pressed() is null inside OnRelease and OnClick.
        g_pressed = nullptr;
        t->OnRelease();
        t = item.get();
        // OnRelease may have moved, disabled or destroyed the item, so everything is checked
        // afresh before the click.
        if (t && !g_scrolled && t->isActiveAndEnabled() && t->HitTest(PointerWorld(in.mousePosition()))) t->OnClick();
    }
}

}  // namespace tk
