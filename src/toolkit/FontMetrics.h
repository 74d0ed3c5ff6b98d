#pragma once
// Deterministic glyph metrics for text meshes. There is no font rasteriser headless, so every code
// point gets a fixed advance by its class: narrow (Latin and most alphabets), blank (spaces: advance
// but nothing drawn), wide (Hangul, CJK, kana, full-width forms, emoji) and zero (control
// characters, joiners, combining marks). Rich-text markup (<color=..>, </color>, <size=..>, <b> ...)
// takes no room. Sizes come out in mesh units: em advance times the font size.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tk {

enum class GlyphClass { Zero, Blank, Narrow, Wide };

// One laid-out line of a text: the pen advance of the whole line and the extent of what is drawn
// (blanks move the pen but draw nothing, so a line of spaces has no ink).
struct LineMetrics {
    float advance = 0.f;
    float inkStart = 0.f;
    float inkEnd = 0.f;
    bool hasInk = false;
};

class FontMetrics {
public:
    float narrowEm = 0.5f;
    float blankEm = 0.25f;
    float wideEm = 1.0f;
    int defaultSize = 20;   // used when a mesh asks for font size 0
    float lineHeightEm = 1.0f;

    static const FontMetrics& Default();

    static GlyphClass Classify(char32_t c);
    // Advance of one code point at a font size (0 picks defaultSize).
    float Advance(char32_t c, int fontSize) const;

    // Length in code points of the rich-text tag starting at s[i], 0 when none starts there.
    static size_t MarkupTagLength(std::u32string_view s, size_t i);

    // Splits at line feeds and measures each line; invalid UTF-8 is measured as U+FFFD.
    std::vector<LineMetrics> Layout(std::string_view utf8, int fontSize, bool richText) const;
    std::vector<LineMetrics> Layout(std::u32string_view text, int fontSize, bool richText) const;

    // Width of the widest line's pen advance (markup excluded when richText).
    float MeasureAdvance(std::string_view utf8, int fontSize, bool richText = true) const;

    int EffectiveSize(int fontSize) const { return fontSize > 0 ? fontSize : defaultSize; }
};

// UTF-8 <-> code points without throwing: invalid sequences become U+FFFD.
std::u32string ToU32(std::string_view utf8);
std::string ToUtf8(std::u32string_view text);

}  // namespace tk
