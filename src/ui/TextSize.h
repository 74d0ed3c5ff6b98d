#pragma once
// Measuring and wrapping for labels: a text mesh cannot wrap by itself, so the text is broken
// into lines here by measuring each character on the mesh. Colour tags are taken out while a line
// is measured and put back afterwards. Positions count code points of the UTF-8 text.
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Ref.h"

namespace eng {
class Renderer;
}
namespace tk {
class TextMesh;
}

// A colour tag taken out of a line while it is wrapped, and where it goes back.
class RichTextCommand {
public:
    RichTextCommand(int oriIndex, std::u32string text) : m_OriIndex(oriIndex), m_Index(oriIndex), m_Text(std::move(text)) {}

    int index() const { return m_Index; }
    std::string text() const;

    int m_OriIndex;        // position in the tag-free text where the tag was taken out
    int m_Index;           // position it is put back at, moved on by inserted line breaks
    std::u32string m_Text;
};

class TextSize {
public:
    static constexpr std::string_view StartColor = "<color=#";
    static constexpr char endColorChar = '>';
    static constexpr std::string_view EndColor = "</color>";
    static constexpr std::string_view NewLine2 = "\\n";  // the line-break escape of the text files
    static constexpr std::string_view NewLine = "\n";
    static constexpr std::string_view stringA = "a";
    static constexpr std::string_view stringAA = "a a";
    static constexpr char charNewLine = '\n';
    static constexpr char charEmpty = ' ';
    static constexpr char charA = 'a';
    // Written where a colour-tagged line is broken at a space, so the text keeps its length and the
    // tags land where they were taken from.
    static constexpr char32_t ASCII_ACK = U'\u0006';

    explicit TextSize(tk::TextMesh* mesh);

    // Measures "a" and the space (a space alone draws nothing, so it is "a a" minus two "a").
    void getSpace();
    // Sum of the characters' widths; restores the mesh's text.
    float GetTextWidth(std::string_view text);
    // The text to show for a width: escapes turned into line breaks, each source line wrapped.
    std::string FitToWidth(int wantedWidth, std::string_view text);

    float GetWidthSize() const;
    float GetHeightSize() const;
    int lineNum() const { return m_nLineNum; }

    std::unordered_map<char32_t, float> dict;
    eng::Ref<tk::TextMesh> textMesh;
    eng::Ref<eng::Renderer> renderer;  // the mesh draws itself, so this is the mesh
    std::vector<RichTextCommand> richCommandList;
    int startCommandLen = 15;
    const int endCommandLen = 8;
    int m_nLineNum = 0;
    float aWidth = 0.f;

private:
    std::u32string wrapLine(int width, std::u32string line);
    float CharWidth(char32_t c);
    float MeasureShown(std::string_view text);
    void add_NewLine(int cut);
};
