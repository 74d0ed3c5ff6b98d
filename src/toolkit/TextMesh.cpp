/*
 * Lays a string out into placed lines and measures what they draw, first in the mesh's own space
 * and then in the world. PlacedLines is the base: LocalInkRect merges its inked lines into one
 * rectangle and applies characterSize, and localSize and bounds both read that rectangle. Nothing
 * is cached, so each measurement runs the font's layout again.
 */
#include "toolkit/TextMesh.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/Transform.h"

namespace tk {

void TextMesh::setText(std::string_view text) {
    // An unchanged value returns early, here and in the setters for size, spacing and rich text,
    // so setting the same text every frame adds no rebuild.
    if (text == m_text) return;
    m_text.assign(text);
    Rebuilt();
}

void TextMesh::setFontSize(int size) {
    if (size == m_fontSize) return;
    m_fontSize = size;
    Rebuilt();
}

void TextMesh::setCharacterSize(float size) {
    if (size == m_characterSize) return;
    m_characterSize = size;
    Rebuilt();
}

void TextMesh::setLineSpacing(float spacing) {
    if (spacing == m_lineSpacing) return;
    m_lineSpacing = spacing;
    Rebuilt();
}

void TextMesh::setRichText(bool on) {
    if (on == m_richText) return;
    m_richText = on;
    Rebuilt();
}

void TextMesh::setFont(const FontMetrics& font) {
    m_font = font;
    Rebuilt();
}

// The anchor places the whole text box around the origin, then the alignment shifts each line
// inside it. With advances 10 and 6, UpperCenter and Right, the box is 10 wide and starts at -5;
// the second line is offset by 4 and starts at -1.
std::vector<TextMesh::PlacedLine> TextMesh::PlacedLines(float* lineHeightOut) const {
    const std::vector<LineMetrics> lines = m_font.Layout(std::string_view(m_text), m_fontSize, m_richText);
    float boxWidth = 0.f;
    for (const LineMetrics& l : lines) boxWidth = std::max(boxWidth, l.advance);
    const float lineHeight = m_font.lineHeightEm * float(m_font.EffectiveSize(m_fontSize)) * m_lineSpacing;
    const float boxHeight = lineHeight * float(lines.size());
    if (lineHeightOut) *lineHeightOut = lineHeight;

    float boxLeft = 0.f;
    switch (m_anchor) {
        case TextAnchor::UpperCenter: case TextAnchor::MiddleCenter: case TextAnchor::LowerCenter:
            boxLeft = -boxWidth * 0.5f; break;
        case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight:
            boxLeft = -boxWidth; break;
        default: break;
    }
    // y points up, so a box anchored in the middle starts above the origin: two lines of height 3
    // get the tops 3 and 0.
    float boxTop = 0.f;
    switch (m_anchor) {
        case TextAnchor::MiddleLeft: case TextAnchor::MiddleCenter: case TextAnchor::MiddleRight:
            boxTop = boxHeight * 0.5f; break;
        case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight:
            boxTop = boxHeight; break;
        default: break;
    }

    std::vector<PlacedLine> out;
    out.reserve(lines.size());
    for (size_t k = 0; k < lines.size(); ++k) {
        const LineMetrics& l = lines[k];
        float offset = 0.f;
        if (m_alignment == TextAlignment::Center) offset = (boxWidth - l.advance) * 0.5f;
        if (m_alignment == TextAlignment::Right) offset = boxWidth - l.advance;
        out.push_back({l, boxLeft + offset, boxTop - lineHeight * float(k)});
    }
    return out;
}

TextMesh::Rect TextMesh::LocalInkRect() const {
    float lineHeight = 0.f;
    Rect r;
    for (const PlacedLine& p : PlacedLines(&lineHeight)) {
        const LineMetrics& l = p.metrics;
        if (!l.hasInk) continue;
        const float x0 = p.left + l.inkStart, x1 = p.left + l.inkEnd;
        const float yTop = p.top, yBottom = yTop - lineHeight;
        if (r.empty) {
            // The first inked line replaces the zero rectangle; merging with it would pull the
            // origin into the extent.
            r = {x0, x1, yBottom, yTop, false};
        } else {
            r.xMin = std::min(r.xMin, x0);
            r.xMax = std::max(r.xMax, x1);
            r.yMin = std::min(r.yMin, yBottom);
            r.yMax = std::max(r.yMax, yTop);
        }
    }
    if (!r.empty) {
        r.xMin *= m_characterSize;
        r.xMax *= m_characterSize;
        r.yMin *= m_characterSize;
        r.yMax *= m_characterSize;
    }
    return r;
}

eng::Vector2 TextMesh::localSize() const {
    const Rect r = LocalInkRect();
    if (r.empty) return eng::Vector2::zero();
    return {std::abs(r.xMax - r.xMin), std::abs(r.yMax - r.yMin)};
}

eng::Bounds TextMesh::bounds() const {
    const Rect r = LocalInkRect();
    if (!object()) {
        if (r.empty) return {};
        return eng::Bounds({(r.xMin + r.xMax) * 0.5f, (r.yMin + r.yMax) * 0.5f, 0.f},
                           {std::abs(r.xMax - r.xMin), std::abs(r.yMax - r.yMin), 0.f});
    }
    const eng::Transform& t = transform();
    if (r.empty) return eng::Bounds(t.position(), eng::Vector3::zero());
    // A rotation can make any corner the outermost one, so all four are transformed and the box
    // grows around them.
    eng::Bounds b(t.TransformPoint({r.xMin, r.yMin, 0.f}), eng::Vector3::zero());
    b.Encapsulate(t.TransformPoint({r.xMax, r.yMin, 0.f}));
    b.Encapsulate(t.TransformPoint({r.xMin, r.yMax, 0.f}));
    b.Encapsulate(t.TransformPoint({r.xMax, r.yMax, 0.f}));
    return b;
}

// Counts line breaks, not drawn lines: an empty text has 1 line, and a trailing break adds one.
int TextMesh::lineCount() const {
    return int(std::count(m_text.begin(), m_text.end(), '\n')) + 1;
}

}  // namespace tk
