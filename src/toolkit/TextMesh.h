#pragma once
// A text mesh: one string drawn with a font at a font size on its object. It neither wraps nor
// shrinks; it is its own renderer and reports what it draws as rendered bounds in world units
// (object scale and rotation included), measured with the deterministic FontMetrics.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Render.h"
#include "toolkit/FontMetrics.h"

namespace tk {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class TextAlignment { Left, Center, Right };

class TextMesh : public eng::Renderer {
public:
    const std::string& text() const { return m_text; }
    void setText(std::string_view text);

    // 0 draws at the font's default size.
    int fontSize() const { return m_fontSize; }
    void setFontSize(int size);
    float characterSize() const { return m_characterSize; }
    void setCharacterSize(float size);
    float lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(float spacing);

    const eng::Color& color() const { return m_color; }
    void setColor(const eng::Color& c) { m_color = c; }

    TextAnchor anchor() const { return m_anchor; }
    void setAnchor(TextAnchor a) { m_anchor = a; }
    TextAlignment alignment() const { return m_alignment; }
    void setAlignment(TextAlignment a) { m_alignment = a; }
    bool richText() const { return m_richText; }
    void setRichText(bool on);

    // The text id the layout names for this label (the game's category x 1024 + index), -1 when
    // the text comes from code; a layout check reads it to name an empty or missing text.
    int textId() const { return m_textId; }
    void setTextId(int id) { m_textId = id; }

    const FontMetrics& font() const { return m_font; }
    void setFont(const FontMetrics& font);

    // Drawn extent in the mesh's own space (before the object's transform); blanks and markup
    // take room but draw nothing, so a text of spaces has zero size.
    eng::Vector2 localSize() const;
    // Axis-aligned world box of what is drawn; zero size at the object's position when nothing is.
    eng::Bounds bounds() const override;
    int lineCount() const;

    // The lines as the mesh places them, in its own space before characterSize: each line's pen
    // start (left) and the top of its line box (top, y upwards), all lines `lineHeight` tall. What
    // the drawn extent is measured from, and what a picture of the text places its glyphs by.
    struct PlacedLine {
        LineMetrics metrics;
        float left = 0.f;
        float top = 0.f;
    };
    std::vector<PlacedLine> PlacedLines(float* lineHeight = nullptr) const;

    // Times the mesh was rebuilt (text, size or font changed); measuring by showing a string
    // costs one rebuild, so tests can see how often a layout helper measured.
    int rebuildCount() const { return m_rebuilds; }

private:
    struct Rect {
        float xMin = 0.f, xMax = 0.f, yMin = 0.f, yMax = 0.f;
        bool empty = true;
    };
    Rect LocalInkRect() const;
    void Rebuilt() { ++m_rebuilds; }

    std::string m_text;
    int m_fontSize = 0;
    float m_characterSize = 1.f;
    float m_lineSpacing = 1.f;
    eng::Color m_color = eng::Color::white();
    TextAnchor m_anchor = TextAnchor::UpperLeft;
    TextAlignment m_alignment = TextAlignment::Left;
    bool m_richText = true;
    int m_textId = -1;
    FontMetrics m_font = FontMetrics::Default();
    int m_rebuilds = 0;
};

}  // namespace tk
