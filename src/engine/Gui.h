#pragma once
// Immediate-mode drawing of the engine stand-in: a component draws texts and buttons each frame
// (from its LateUpdate) in screen pixels with y measured downwards from the top edge. Nothing is
// rendered; the draws of the current frame are recorded, so tests read what the screen shows.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace eng {

struct GuiRect {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };

struct GuiStyle {
    int fontSize = 0;   // 0: the default size
    Color textColor = Color::black();
    TextAnchor alignment = TextAnchor::UpperLeft;
};

struct GuiDraw {
    enum class Kind { Label, Button };
    Kind kind = Kind::Label;
    GuiRect rect;
    std::string text;
    GuiStyle style;
};

class Gui {
public:
    static void Label(const GuiRect& rect, std::string text, const GuiStyle& style);
    // Draws a button; true in the frame in which a press is released inside it (while input is on).
    static bool Button(const GuiRect& rect, std::string text, const GuiStyle& style);

    // What was drawn in the current frame, in drawing order (empty when nothing was).
    static std::vector<GuiDraw> Drawn();
    // The first draw of the current frame with exactly this text, or null.
    static const GuiDraw* Find(std::string_view text);
    // The pointer in GUI coordinates (the input's y counts up from the bottom edge).
    static Vector2 PointerPosition();

    static void Reset();
};

}  // namespace eng
