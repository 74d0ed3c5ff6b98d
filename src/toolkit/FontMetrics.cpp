/*
 * Measures text without a font: each code point is put in a class, the class and the font size
 * give its advance, and a line's width is the sum of its advances. Layout turns UTF-8 into code
 * points, skips markup when asked and records pen and ink extents for each line, while
 * MeasureAdvance keeps just the widest pen advance. The two conversion functions at the end
 * replace broken input with U+FFFD, so measuring goes on past it.
 */
#include "toolkit/FontMetrics.h"

#include <algorithm>
#include <iterator>

#include <utf8cpp/utf8.h>

namespace tk {

namespace {

struct Range {
    char32_t lo, hi;
};

// East Asian wide and full-width blocks, plus the emoji planes that render double width.
constexpr Range kWide[] = {
    {0x1100, 0x115F},   {0x2E80, 0x2FFF},   {0x3000, 0x303F},   {0x3040, 0x30FF},
    {0x3100, 0x312F},   {0x3130, 0x318F},   {0x3190, 0x31FF},   {0x3200, 0x33FF},
    {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xA960, 0xA97F},
    {0xAC00, 0xD7A3},   {0xD7B0, 0xD7FF},   {0xF900, 0xFAFF},   {0xFE10, 0xFE1F},
    {0xFE30, 0xFE4F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x1F300, 0x1F64F},
    {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

// Characters that take no room: controls, joiners and direction marks, combining marks,
// variation selectors, the byte-order mark.
constexpr Range kZero[] = {
    {0x0000, 0x001F}, {0x007F, 0x009F}, {0x00AD, 0x00AD}, {0x0300, 0x036F}, {0x200B, 0x200F},
    {0x2028, 0x202E}, {0x2060, 0x206F}, {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF},
};

constexpr Range kBlank[] = {
    {0x0020, 0x0020}, {0x00A0, 0x00A0}, {0x2000, 0x200A}, {0x3000, 0x3000},
};

// Both ends of a range count as inside. The scan is linear, so the tables need not be sorted.
template <size_t N>
bool InRanges(const Range (&ranges)[N], char32_t c) {
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [c](const Range& r) { return c >= r.lo && c <= r.hi; });
}

bool StartsWith(std::u32string_view s, size_t i, std::u32string_view prefix) {
    // The subtraction is unsigned, so i must not exceed s.size(); MarkupTagLength has already
    // returned for such an i.
    return s.size() - i >= prefix.size() && s.compare(i, prefix.size(), prefix) == 0;
}

}  // namespace

const FontMetrics& FontMetrics::Default() {
    static const FontMetrics metrics;
    return metrics;
}

GlyphClass FontMetrics::Classify(char32_t c) {
    // The ideographic space draws nothing, like a space, but takes the room of an ideograph.
    if (c == 0x3000) return GlyphClass::Wide;
    if (InRanges(kZero, c)) return GlyphClass::Zero;
    // U+3000 is in this table too; without the early return above it would take blankEm instead of
    // wideEm.
    if (InRanges(kBlank, c)) return GlyphClass::Blank;
    if (InRanges(kWide, c)) return GlyphClass::Wide;
    return GlyphClass::Narrow;
}

// With the default ems at size 20, a narrow character takes 10 units, a blank 5 and a wide one 20.
// A size of 0 or less is measured at defaultSize.
float FontMetrics::Advance(char32_t c, int fontSize) const {
    const float size = static_cast<float>(EffectiveSize(fontSize));
    switch (Classify(c)) {
        case GlyphClass::Zero: return 0.f;
        case GlyphClass::Blank: return blankEm * size;
        case GlyphClass::Narrow: return narrowEm * size;
        case GlyphClass::Wide: return wideEm * size;
    }
    return 0.f;
}

size_t FontMetrics::MarkupTagLength(std::u32string_view s, size_t i) {
    if (i >= s.size() || s[i] != U'<') return 0;
    // Tags with a value need a non-empty one; the value may not hold another tag or a line break.
    static constexpr std::u32string_view kValued[] = {U"<color=", U"<size=", U"<material="};
    // Matching is exact and case-sensitive, so "<B>" is measured as three ordinary characters.
    static constexpr std::u32string_view kPlain[] = {U"</color>", U"</size>", U"</material>",
                                                     U"<b>", U"</b>", U"<i>", U"</i>"};
    for (auto tag : kPlain) {
        if (StartsWith(s, i, tag)) return tag.size();
    }
    for (auto tag : kValued) {
        if (!StartsWith(s, i, tag)) continue;
        size_t j = i + tag.size();
        const size_t valueStart = j;
        while (j < s.size() && s[j] != U'>' && s[j] != U'<' && s[j] != U'\n') ++j;
        // For "<color=red>" the value starts at 7 and j stops on '>' at 10, giving a length of 11.
        // "<color=>" and an unclosed tag give 0, so their characters are measured as text.
        if (j >= s.size() || s[j] != U'>' || j == valueStart) return 0;
        return j + 1 - i;
    }
    return 0;
}

std::vector<LineMetrics> FontMetrics::Layout(std::u32string_view text, int fontSize, bool richText) const {
    // Starting with one line means empty text still yields a line of zero advance, and a trailing
    // line feed adds an empty last line.
    std::vector<LineMetrics> lines(1);
    for (size_t i = 0; i < text.size();) {
        const char32_t c = text[i];
        if (c == U'\n') {
            lines.emplace_back();
            ++i;
            continue;
        }
        if (richText) {
            if (size_t tag = MarkupTagLength(text, i)) {
                // The tag is skipped, not applied: text after "<size=40>" is still measured at
                // fontSize.
                i += tag;
                continue;
            }
        }
        LineMetrics& line = lines.back();
        const float adv = Advance(c, fontSize);
        const GlyphClass cls = Classify(c);
        const bool ink = cls == GlyphClass::Narrow || (cls == GlyphClass::Wide && c != 0x3000);
        if (ink) {
            // Ink starts at the pen position of the first drawn character and ends after the last
            // one. At size 20, " ab " advances 30 with ink from 5 to 25.
            if (!line.hasInk) line.inkStart = line.advance;
            line.hasInk = true;
            line.inkEnd = line.advance + adv;
        }
        line.advance += adv;
        ++i;
    }
    return lines;
}

std::vector<LineMetrics> FontMetrics::Layout(std::string_view utf8, int fontSize, bool richText) const {
    const std::u32string text = ToU32(utf8);
    return Layout(std::u32string_view(text), fontSize, richText);
}

float FontMetrics::MeasureAdvance(std::string_view utf8, int fontSize, bool richText) const {
    // Plain ASCII without markup (a damage number, say) is measured where it stands.
    if (std::none_of(utf8.begin(), utf8.end(), [richText](char ch) {
            // The cast matters where char is signed: bytes from 0x80 up would be negative there
            // and pass as ASCII.
            return static_cast<unsigned char>(ch) >= 0x80 || (richText && ch == '<');
        })) {
        float widest = 0.f, line = 0.f;
        for (char ch : utf8) {
            if (ch == '\n') {
                widest = std::max(widest, line);
                line = 0.f;
            } else {
                line += Advance(static_cast<char32_t>(ch), fontSize);
            }
        }
        // The last line has no line feed after it, so it is compared here.
        return std::max(widest, line);
    }
    float widest = 0.f;
    for (const LineMetrics& line : Layout(utf8, fontSize, richText)) widest = std::max(widest, line.advance);
    return widest;
}

std::u32string ToU32(std::string_view utf8) {
    std::string valid;
    valid.reserve(utf8.size());
    // Repair has to come first, because the unchecked decoder below does not validate its input.
    utf8::replace_invalid(utf8.begin(), utf8.end(), std::back_inserter(valid), 0xFFFD);
    std::u32string out;
    out.reserve(valid.size());
    utf8::unchecked::utf8to32(valid.begin(), valid.end(), std::back_inserter(out));
    return out;
}

std::string ToUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        // Surrogates and values past U+10FFFF cannot be encoded; they stand for a broken character.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        utf8::unchecked::append(static_cast<uint32_t>(c), std::back_inserter(out));
    }
    return out;
}

}  // namespace tk
