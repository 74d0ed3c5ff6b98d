/*
 * Records the labels and buttons of a frame and answers queries over that record. One shared Frame
 * holds the draws and their engine frame count: the first draw of a new frame empties it, and
 * readers treat an older record as blank.
 */
#include "engine/Gui.h"

#include "engine/Engine.h"
#include "engine/Input.h"

namespace eng {

namespace {

struct Frame {
    // Frame counts start at 0, so -1 marks a record that matches no frame.
    int64_t frame = -1;
    std::vector<GuiDraw> draws;
};

Frame& Current() {
    static Frame f;
    return f;
}

void Record(GuiDraw::Kind kind, const GuiRect& rect, std::string text, const GuiStyle& style) {
    Frame& f = Current();
    const int64_t now = Engine::instance().frameCount();
    if (f.frame != now) {
        f.frame = now;
        f.draws.clear();
    }
    f.draws.push_back(GuiDraw{kind, rect, std::move(text), style});
}

}  // namespace

void Gui::Label(const GuiRect& rect, std::string text, const GuiStyle& style) {
    Record(GuiDraw::Kind::Label, rect, std::move(text), style);
}

bool Gui::Button(const GuiRect& rect, std::string text, const GuiStyle& style) {
    Record(GuiDraw::Kind::Button, rect, std::move(text), style);
    const Input& in = Input::instance();
    return in.enabled() && in.GetMouseButtonUp() && rect.Contains(PointerPosition());
}

std::vector<GuiDraw> Gui::Drawn() {
    const Frame& f = Current();
    if (f.frame != Engine::instance().frameCount()) return {};
    return f.draws;
}

// The result points into the shared record; a later draw or Reset can invalidate it.
const GuiDraw* Gui::Find(std::string_view text) {
    const Frame& f = Current();
    if (f.frame != Engine::instance().frameCount()) return nullptr;
    for (const GuiDraw& d : f.draws)
        if (d.text == text) return &d;
    return nullptr;
}

Vector2 Gui::PointerPosition() {
    const Input& in = Input::instance();
    const Vector2 p = in.mousePosition();
    // On a screen 800 high, input y 790 becomes 10.
    return {p.x, in.screenSize().y - p.y};
}

void Gui::Reset() { Current() = Frame{}; }

}  // namespace eng
