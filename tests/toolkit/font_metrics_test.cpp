/*
 * Checks how text becomes widths: a character is sorted into a class, class and font size give its
 * advance, and a line's advances add up to its measured width. The tests go from single characters
 * to strings with markup, then to lines with ink edges, and last to the UTF-8 conversion. The
 * tables use size 20, where a narrow character takes 10, a blank 5 and a wide one 20.
 */
#include "toolkit/FontMetrics.h"

#include <gtest/gtest.h>

namespace {

using tk::FontMetrics;
using tk::GlyphClass;

struct ClassCase {
    char32_t c;
    GlyphClass cls;
    float advanceAt20;
};

// The class alone sets the share of the font size: half for narrow, a quarter for blank, all for
// wide, none for zero. The no-break space is blank, yet the ideographic space is wide.
TEST(FontMetrics, AdvanceByCharacterClass) {
    const ClassCase cases[] = {
        {U'a', GlyphClass::Narrow, 10.f},    {U'Z', GlyphClass::Narrow, 10.f},
        {U'7', GlyphClass::Narrow, 10.f},    {U'<', GlyphClass::Narrow, 10.f},
        {U'\u00e9', GlyphClass::Narrow, 10.f},  // é
        {U'\u0416', GlyphClass::Narrow, 10.f},  // Cyrillic
        {U'\uff71', GlyphClass::Narrow, 10.f},  // half-width katakana
        {U' ', GlyphClass::Blank, 5.f},      {U'\u00a0', GlyphClass::Blank, 5.f},
        {U'\uac00', GlyphClass::Wide, 20.f},  // Hangul syllable
        {U'\u3131', GlyphClass::Wide, 20.f},  // Hangul compatibility jamo
        {U'\u4e2d', GlyphClass::Wide, 20.f},  // CJK ideograph
        {U'\u3042', GlyphClass::Wide, 20.f},  // hiragana
        {U'\uff21', GlyphClass::Wide, 20.f},  // full-width A
        {U'\u3000', GlyphClass::Wide, 20.f},  // ideographic space
        {U'\U0001F600', GlyphClass::Wide, 20.f},
        {U'\n', GlyphClass::Zero, 0.f},      {U'\t', GlyphClass::Zero, 0.f},
        {U'\u0006', GlyphClass::Zero, 0.f},  {U'\u007f', GlyphClass::Zero, 0.f},
        {U'\u200b', GlyphClass::Zero, 0.f},  {U'\u0301', GlyphClass::Zero, 0.f},
        {U'\ufeff', GlyphClass::Zero, 0.f},
    };
    const FontMetrics& m = FontMetrics::Default();
    for (const ClassCase& k : cases) {
        // The cast makes a failure print the code point as a number.
        SCOPED_TRACE(static_cast<uint32_t>(k.c));
        EXPECT_EQ(FontMetrics::Classify(k.c), k.cls);
        EXPECT_FLOAT_EQ(m.Advance(k.c, 20), k.advanceAt20);
    }
}

TEST(FontMetrics, AdvanceScalesWithFontSizeAndZeroPicksDefault) {
    const FontMetrics& m = FontMetrics::Default();
    EXPECT_FLOAT_EQ(m.Advance(U'a', 30), 15.f);
    EXPECT_FLOAT_EQ(m.Advance(U'\uac00', 30), 30.f);
    // Size 0 stands for defaultSize, not for a zero width.
    EXPECT_FLOAT_EQ(m.Advance(U'a', 0), m.Advance(U'a', m.defaultSize));
}

struct MeasureCase {
    const char* text;
    float advance;  // font size 20, rich text on
};

TEST(FontMetrics, MeasuresUtf8ByCodePointsAndSkipsMarkup) {
    // A broken or unknown tag counts character by character: the unclosed color tag is fifteen
    // narrow characters and one blank, 150 + 5. A size tag is skipped without scaling its text.
    // The literal with the control character is split because the b after it would be read as a
    // hex digit.
    const MeasureCase cases[] = {
        {"", 0.f},
        {"abc", 30.f},
        {"a b", 25.f},
        {"\xea\xb0\x80\xeb\x82\x98", 40.f},                  // two Hangul syllables (3 bytes each)
        {"a\xe4\xb8\xad", 30.f},                             // 'a' + one ideograph
        {"<color=#ff0000>ab</color>", 20.f},
        {"<color=#ff0000ff>a</color>b", 20.f},
        {"<size=30>a</size>", 10.f},
        {"<b>a</b><i>b</i>", 20.f},
        {"<material=1>a</material>", 10.f},
        {"ab\ncdef", 40.f},                                  // widest line
        {"<color=>a", 90.f},                                 // empty value: not a tag, measured
        {"<color=#ff0000 a", 155.f},                         // unclosed: every character measured
        {"<colour=#f>a", 120.f},                             // unknown tag: measured
        {"a\x06" "b", 20.f},                                 // the placeholder control takes no room
        {"\xff" "a", 20.f},                                  // invalid byte counts as one narrow mark
    };
    const FontMetrics& m = FontMetrics::Default();
    for (const MeasureCase& k : cases) {
        SCOPED_TRACE(k.text);
        EXPECT_FLOAT_EQ(m.MeasureAdvance(k.text, 20), k.advance);
    }
}

// With the last argument false the seven tag characters count too: 8 x 10 = 80.
TEST(FontMetrics, MarkupIsMeasuredWhenRichTextIsOff) {
    const FontMetrics& m = FontMetrics::Default();
    EXPECT_FLOAT_EQ(m.MeasureAdvance("<b>a</b>", 20, false), 80.f);
}

// Blanks at both ends count in the advance but not in the ink: line one is 5 + 20 + 10 = 35 wide,
// its ink from 5 to 25. A line of blanks or bare tags still gets its entry.
TEST(FontMetrics, LayoutSeparatesPenAdvanceFromInk) {
    const FontMetrics& m = FontMetrics::Default();
    const auto lines = m.Layout(std::string_view(" ab  \n   \n<b></b>"), 20, true);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_FLOAT_EQ(lines[0].advance, 35.f);
    EXPECT_TRUE(lines[0].hasInk);
    EXPECT_FLOAT_EQ(lines[0].inkStart, 5.f);
    EXPECT_FLOAT_EQ(lines[0].inkEnd, 25.f);
    EXPECT_FLOAT_EQ(lines[1].advance, 15.f);
    EXPECT_FALSE(lines[1].hasInk);
    EXPECT_FLOAT_EQ(lines[2].advance, 0.f);
    EXPECT_FALSE(lines[2].hasInk);
}

TEST(FontMetrics, Utf8RoundTripAndBrokenInput) {
    const std::string text = "a\xea\xb0\x80\xf0\x9f\x98\x80";
    EXPECT_EQ(tk::ToU32(text), U"a\uac00\U0001F600");
    EXPECT_EQ(tk::ToUtf8(tk::ToU32(text)), text);
    EXPECT_EQ(tk::ToU32("\xc3"), U"\ufffd");            // truncated sequence
    // A lone surrogate cannot be named in a literal, hence the numeric cast; it encodes as the
    // bytes of U+FFFD.
    EXPECT_EQ(tk::ToUtf8(std::u32string(1, char32_t(0xD800))), "\xef\xbf\xbd");
}

}  // namespace
