/*
 * Checks how a label turns input text into wrapped lines on a text mesh. setText expands a written
 * backslash-n into a line feed, measures characters through a TextSize helper that borrows the
 * mesh, breaks lines that reach the limit, and stores the result in both outText and the mesh.
 * Preset text takes the same path when the label wakes. Widths depend on the font size and object
 * scale at the time of the call, so these are set before the text.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "platform/Log.h"
#include "toolkit/TextMesh.h"
#include "ui/TextLabel.h"
#include "ui/TextSize.h"

namespace {

using eng::Object;
using tk::TextMesh;

// At font size 20 the metrics give 'a'..'z' and '<', '#', '=' 10 units, a space 5, Hangul 20,
// and the placeholder U+0006 nothing.
constexpr int kFont = 20;

class TextLabelTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Engine::instance().Reset(); }
    void TearDown() override { eng::Engine::instance().Reset(); }

    TextLabel* MakeLabel(int maxWidth, Object* parent = nullptr) {
        Object* o = Object::Create("Label", parent);
        mesh = o->AddComponent<TextMesh>();
        mesh->setFontSize(kFont);
        TextLabel* label = o->AddComponent<TextLabel>();
        // The limit can be set after the label is added because wrapping happens in setText.
        label->maxWidth = maxWidth;
        return label;
    }

    // Follows the latest MakeLabel call, so it must be read together with the label that call
    // returned.
    TextMesh* mesh = nullptr;
};

// The expected string is compared exactly, including the U+0006 placeholders that wrapping can add
// to tagged text.
struct WrapCase {
    const char* name;
    int maxWidth;
    const char* input;
    const char* expected;
    int lineNum;  // 0: the pass did not wrap, so the count kept its start value
};

// Reaching the limit is enough to break a line. The break replaces a space on that line or, if
// there is none, follows the character that reached the limit. In "abc defg" at 60, 'f' brings the
// width to 65, so the break goes back to the space. In "abc def" the same 'f' is the last
// character, so the line stays whole.
TEST_F(TextLabelTest, WrapCases) {
    // Above 100 the limit shrinks by two widths of 'a': 101 - 20 = 81, which the ninth letter
    // reaches at 90, while at exactly 100 it takes the tenth. Complete colour tags add no width:
    // the visible "abc de" is 55, under 60, so that row does not wrap.
    const WrapCase cases[] = {
        {"escape without width", 0, "ab\\ncd", "ab\ncd", 0},
        {"narrower than the width", 50, "abc", "abc", 0},
        {"limit inside the second word", 60, "abc defg", "abc\ndefg", 1},
        {"limit at the last character", 60, "abc def", "abc def", 1},
        {"hard cut of one long word", 45, "abcdefghij", "abcde\nfghij", 1},
        {"reaching the limit exactly cuts", 40, "abcdefghij", "abcd\nefgh\nij", 1},
        {"no margin at 100", 100, "abcdefghijk", "abcdefghij\nk", 1},
        {"two-'a' margin above 100", 101, "abcdefghijk", "abcdefghi\njk", 1},
        {"space after a hard cut stays", 50, "abcde fg", "abcde\n fg", 1},
        {"wide characters", 50, "\xea\xb0\x80\xeb\x82\x98\xeb\x8b\xa4\xeb\x9d\xbc",
         "\xea\xb0\x80\xeb\x82\x98\xeb\x8b\xa4\n\xeb\x9d\xbc", 1},
        {"escape and wrap: source lines counted", 60, "abc defg\\nxy", "abc\ndefg\nxy", 2},
        {"empty source line kept", 60, "abc defg\\n\\nxy", "abc\ndefg\n\nxy", 3},
        {"coloured first word cut at a later space", 60, "<color=#ff0000>abc</color> defg",
         "<color=#ff0000>abc</color>\n\x06" "defg", 1},
        {"tags after the break move with it", 70, "abcdef <color=#00ff00>gh</color>",
         "abcdef\n\x06<color=#00ff00>gh</color>", 1},
        {"tags are not measured", 60, "<color=#ff0000>abc</color> de", "<color=#ff0000>abc</color> de", 0},
        {"two tagged words, placeholder after the last piece", 50,
         "<color=#ff0000>ab</color> cd <color=#00ff00>ef</color> gh",
         "<color=#ff0000>ab</color> cd\n\x06<color=#00ff00>ef</color> gh\x06", 1},
        {"opening tag without its closing tag", 30, "<color=#ff0000>ab <color=#0000ff>c",
         "<color=#ff0000>ab\n\x06<co\nlor\n=#0\n000\nff>\nc", 1},
        {"opening tag without '>' is measured", 50, "<color=#1 ab", "<colo\nr=#1\nab", 1},
    };
    for (const WrapCase& k : cases) {
        SCOPED_TRACE(k.name);
        eng::Engine::instance().Reset();
        TextLabel* label = MakeLabel(k.maxWidth);
        label->setText(k.input);
        EXPECT_EQ(label->text(), k.expected);
        EXPECT_EQ(mesh->text(), k.expected);
        EXPECT_EQ(label->outText, k.expected);
        // This counts source lines, not wrapped ones: "abc defg" followed by "xy" is shown on
        // three lines but gives 2. An empty source line counts as well.
        EXPECT_EQ(label->lineNum(), k.lineNum);
    }
}

TEST_F(TextLabelTest, WrappedLinesStayWithinTheLimit) {
    // Every line of a wrapped text fits the limit, except a line cut hard inside a word, which
    // ends with the character that reached it.
    TextLabel* label = MakeLabel(150);  // limit 130 with the margin
    label->setText("the quick brown fox jumps over the lazy dog and keeps running far away");
    const std::string out = label->text();
    size_t start = 0;
    int lines = 0;
    for (;;) {
        // The last line has no line feed, so npos means "take the rest" here and ends the loop
        // below.
        const size_t lf = out.find('\n', start);
        const std::string line = out.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
        float width = 0.f;
        for (char ch : line) width += ch == ' ' ? 5.f : 10.f;
        // Strictly less, because reaching 130 breaks the line. The longest word, "running", is
        // only 70 wide, so no hard cut occurs in this text.
        EXPECT_LT(width, 130.f) << line;
        EXPECT_NE(line.front(), ' ') << line;
        ++lines;
        if (lf == std::string::npos) break;
        start = lf + 1;
    }
    EXPECT_GT(lines, 4);
    EXPECT_FLOAT_EQ(label->GetHeightSize(), float(lines) * kFont);
}

TEST_F(TextLabelTest, LineCountIsKeptWhenTheTextFits) {
    TextLabel* label = MakeLabel(60);
    label->setText("abc defg\\nxy");
    ASSERT_EQ(label->lineNum(), 2);
    label->setText("ab");
    EXPECT_EQ(label->text(), "ab");
    // "ab" is 20 wide, so no wrapping pass runs and nothing resets the count. It still describes
    // the earlier text.
    EXPECT_EQ(label->lineNum(), 2);
}

TEST_F(TextLabelTest, SettingTextRules) {
    TextLabel* label = MakeLabel(60);
    label->setText("abc defg");
    ASSERT_EQ(label->text(), "abc\ndefg");

    // The wrapped text itself is the current text: setting it again changes nothing.
    const int rebuilds = mesh->rebuildCount();
    // The comparison is made with the stored, wrapped form, and an equal text returns without
    // touching the mesh.
    label->setText("abc\ndefg");
    EXPECT_EQ(mesh->rebuildCount(), rebuilds);

    label->setText("");
    EXPECT_EQ(label->text(), "");
    EXPECT_EQ(mesh->text(), "");
    EXPECT_EQ(label->outText, "");
    const int cleared = mesh->rebuildCount();
    label->setText("");
    EXPECT_EQ(mesh->rebuildCount(), cleared);
}

TEST_F(TextLabelTest, PresetTextIsShownWhenTheLabelWakes) {
    Object* o = Object::Create("Preset");
    o->SetActive(false);
    auto* m = o->AddComponent<TextMesh>();
    m->setFontSize(kFont);
    auto* label = o->AddComponent<TextLabel>();
    label->maxWidth = 60;
    // Until the label wakes, outText acts as its input.
    label->outText = "abc defg";
    EXPECT_FLOAT_EQ(label->GetWidthSize(), 0.f);  // not awake yet: no measuring
    EXPECT_EQ(label->lineNum(), 0);
    o->SetActive(true);
    EXPECT_EQ(label->text(), "abc\ndefg");
    EXPECT_EQ(m->text(), "abc\ndefg");
    // The widest line counts: "defg" is 40 against 30 for "abc". The height is two lines of 20.
    EXPECT_FLOAT_EQ(label->GetWidthSize(), 40.f);
    EXPECT_FLOAT_EQ(label->GetHeightSize(), 40.f);
}

TEST_F(TextLabelTest, WidthsFollowTheFontSizeOfTheMoment) {
    TextLabel* label = MakeLabel(60);
    label->setText("abc defg");
    ASSERT_EQ(label->text(), "abc\ndefg");
    // At half the size everything fits: the cache of the first text must not be reused.
    mesh->setFontSize(10);
    // At size 10 this is 8 * 5 + 2.5 = 42.5 wide and fits in 60. With the widths of size 20 it
    // would be 85 and wrap.
    label->setText("abc defgh");
    EXPECT_EQ(label->text(), "abc defgh");
    mesh->setFontSize(40);
    label->setText("ab cde");
    // At size 40 a letter is 20 and a space 10, so 'c' reaches 70 and the break goes to the space.
    // "cde" then reaches 60 only on its last character and stays whole.
    EXPECT_EQ(label->text(), "ab\ncde");
}

TEST_F(TextLabelTest, ObjectScaleCountsInTheWidth) {
    Object* root = Object::Create("Root");
    root->transform().setLocalScale({2.f, 2.f, 1.f});
    TextLabel* label = MakeLabel(60, root);
    label->setText("abcd");  // each character 20 world units
    // The parent's scale widens the text but not maxWidth, so the third letter reaches 60 and is
    // followed by a hard cut.
    EXPECT_EQ(label->text(), "abc\nd");
}

// Measuring goes through the mesh and costs rebuilds. Measuring every occurrence in these 360
// characters would cost hundreds, hence the small upper bound.
TEST_F(TextLabelTest, EachCharacterIsMeasuredOncePerText) {
    TextLabel* label = MakeLabel(100);
    std::string text;
    for (int i = 0; i < 60; ++i) text += "ab cd ";
    const int before = mesh->rebuildCount();
    label->setText(text);
    // "a", "a a", restore, the whole text, one rebuild each for 'b', 'c', 'd', the final text.
    EXPECT_LE(mesh->rebuildCount() - before, 8);
    // Confirms that the text really was wrapped, so the low count does not come from skipped work.
    EXPECT_NE(label->text().find('\n'), std::string::npos);
}

// Measuring writes trial strings into the mesh that shows the label, so the shown text must be put
// back afterwards.
TEST_F(TextLabelTest, TextSizeMeasuresAndRestoresTheMesh) {
    TextLabel* label = MakeLabel(0);
    label->setText("shown");
    TextSize& ts = *label->textSize;
    EXPECT_FLOAT_EQ(ts.aWidth, 10.f);
    EXPECT_FLOAT_EQ(ts.dict.at(U' '), 5.f);
    // 10 + 10 + 5 + 10 for "ab c", plus 20 for the Hangul character.
    EXPECT_FLOAT_EQ(ts.GetTextWidth("ab c\xea\xb0\x80"), 55.f);
    EXPECT_EQ(mesh->text(), "shown");
    ts.getSpace();
    EXPECT_EQ(mesh->text(), "shown");
}

TEST_F(TextLabelTest, MissingMeshIsLoggedNotFatal) {
    // Created before the label so that a message logged at any point from then on is caught.
    platform::LogCapture capture;
    Object* o = Object::Create("NoMesh");
    auto* label = o->AddComponent<TextLabel>();
    label->maxWidth = 50;
    label->setText("abc def");
    // Without a mesh nothing can be measured, so the text is kept in one piece whatever the limit.
    EXPECT_EQ(label->text(), "abc def");
    EXPECT_FLOAT_EQ(label->GetWidthSize(), 0.f);
    EXPECT_TRUE(capture.containsSubstr("no text mesh"));

    // A mesh added later is used from the next text on.
    auto* m = o->AddComponent<TextMesh>();
    m->setFontSize(kFont);
    label->setText("abcdefg");
    // The mesh is looked for again after the first failure. The fifth letter reaches 50 and the
    // cut follows it.
    EXPECT_EQ(label->text(), "abcde\nfg");
}

}  // namespace
