/*
 * Breaks text into lines by putting pieces of it on a text mesh and reading back the drawn bounds.
 * FitToWidth turns the escapes into line breaks and passes every source line to wrapLine, which
 * sums the widths CharWidth caches in dict. Measuring overwrites the mesh's text, so whoever calls
 * FitToWidth has to show the returned string.
 */
#include "ui/TextSize.h"

#include <algorithm>

#include "platform/Log.h"
#include "toolkit/FontMetrics.h"
#include "toolkit/TextMesh.h"

namespace {

std::string ReplaceEscapes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // compare stops at the end of the text, so a lone backslash in last place simply does not
        // match and is copied.
        if (text.compare(i, TextSize::NewLine2.size(), TextSize::NewLine2) == 0) {
            out += TextSize::charNewLine;
            // The loop's own step skips the second character of the escape.
            i += TextSize::NewLine2.size() - 1;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

std::string RichTextCommand::text() const { return tk::ToUtf8(m_Text); }

TextSize::TextSize(tk::TextMesh* mesh) : textMesh(mesh), renderer(mesh) { getSpace(); }

float TextSize::MeasureShown(std::string_view text) {
    tk::TextMesh* mesh = textMesh.get();
    if (!mesh) return 0.f;
    mesh->setText(text);
    return GetWidthSize();
}

void TextSize::getSpace() {
    tk::TextMesh* mesh = textMesh.get();
    if (!mesh) return;
    // A copy, since the measuring below replaces the mesh's text. If "a" is 10 wide and "a a" is
    // 26, the space gets 6.
    const std::string shown = mesh->text();
    aWidth = MeasureShown(stringA);
    const float aa = MeasureShown(stringAA);
    dict[U' '] = aa - 2.f * aWidth;
    dict[U'a'] = aWidth;
    mesh->setText(shown);
}

// A character not met before is measured on the mesh, which is left showing it; GetTextWidth
// restores the text afterwards.
float TextSize::CharWidth(char32_t c) {
    if (auto it = dict.find(c); it != dict.end()) return it->second;
    // Without a mesh nothing can be measured; the character counts as nothing and is not cached.
    if (!textMesh.get()) return 0.f;
    const char32_t one[1] = {c};
    const float w = MeasureShown(tk::ToUtf8(std::u32string_view(one, 1)));
    dict[c] = w;
    return w;
}

float TextSize::GetTextWidth(std::string_view text) {
    tk::TextMesh* mesh = textMesh.get();
    if (!mesh) return 0.f;
    const std::string shown = mesh->text();
    float sum = 0.f;
    for (char32_t c : tk::ToU32(text)) sum += CharWidth(c);
    mesh->setText(shown);
    return sum;
}

float TextSize::GetWidthSize() const {
    const eng::Renderer* r = renderer.get();
    return r ? r->bounds().size.x : 0.f;
}

float TextSize::GetHeightSize() const {
    const eng::Renderer* r = renderer.get();
    return r ? r->bounds().size.y : 0.f;
}

std::string TextSize::FitToWidth(int wantedWidth, std::string_view text) {
    std::string shown = ReplaceEscapes(text);
    tk::TextMesh* mesh = textMesh.get();
    if (!mesh) {
        platform::Log::Error("TextSize: the label has no text mesh");
        return shown;
    }
    // The whole text goes on the mesh first, because GetWidthSize reads the bounds of what is
    // drawn.
    mesh->setText(shown);
    if (wantedWidth == 0 || GetWidthSize() < float(wantedWidth)) return shown;

    std::vector<std::u32string> lines;
    {
        const std::u32string all = tk::ToU32(shown);
        size_t start = 0;
        for (;;) {
            const size_t lf = all.find(U'\n', start);
            lines.push_back(all.substr(start, lf == std::u32string::npos ? std::u32string::npos : lf - start));
            if (lf == std::u32string::npos) break;
            start = lf + 1;
        }
    }
    std::u32string result;
    m_nLineNum = 0;
    for (std::u32string& line : lines) {
        result += wrapLine(wantedWidth, std::move(line));
        ++m_nLineNum;
        // Counted before the test, so the last source line gets no break: with two lines, 1 < 2
        // adds one and 2 < 2 does not.
        if (m_nLineNum < int(lines.size())) result += U'\n';
    }
    return tk::ToUtf8(result);
}

void TextSize::add_NewLine(int cut) {
    for (RichTextCommand& cmd : richCommandList)
        if (cmd.m_OriIndex > cut) ++cmd.m_Index;
}

std::u32string TextSize::wrapLine(int width, std::u32string line) {
    if (width == 0 || line.empty()) return line;

    static const std::u32string kStart = U"<color=#";
    static const std::u32string kEnd = U"</color>";
    richCommandList.clear();
    for (;;) {
        const size_t s = line.find(kStart);
        if (s == std::u32string::npos) break;
        const size_t e = line.find(U'>', s);
        // A tag without its '>' stays in the text and is measured like any other characters.
        if (e == std::u32string::npos) break;
        std::u32string tag = line.substr(s, e - s + 1);
        startCommandLen = int(tag.size());
        line.erase(s, tag.size());
        richCommandList.emplace_back(int(s), std::move(tag));
        // The opening tag is already erased, so this position, like the first, counts tag-free
        // text.
        const size_t ce = line.find(kEnd);
        if (ce == std::u32string::npos) break;
        richCommandList.emplace_back(int(ce), kEnd);
        line.erase(ce, size_t(endCommandLen));
    }

    // Wide labels keep a margin of two "a" so the last glyph never touches the edge.
    const float limit = width <= 100 ? float(width) : float(width) - 2.f * aWidth;
    const int n = int(line.size());
    std::u32string result;
    result.reserve(line.size() + 8);
    int c = 0, b = 0;
    float sum = 0.f;
    // c is where the current output line starts and b the last space seen; b at or below c means
    // no space yet. With characters 10 wide and a limit of 50, "aaa bbb" reaches 50 at index 4, is
    // cut at the space at 3 and goes on from 4, giving "aaa" and "bbb".
    for (int i = 0; i < n; ++i) {
        const bool last = i == n - 1;
        const int candidate = line[size_t(i)] == U' ' ? i : b;
        sum += CharWidth(line[size_t(i)]);
        if (sum < limit && !last) {
            b = candidate;
            continue;
        }
        const bool atSpace = c < candidate && !last;
        // Without a space to break at, the word is split after the current character.
        const int cut = atSpace ? candidate : i + 1;
        result.append(line, size_t(c), size_t(cut - c));
        if (!last) {
            result += U'\n';
            add_NewLine(cut);
        }
        if (!richCommandList.empty() && c < candidate) result += ASCII_ACK;
        c = atSpace ? cut + 1 : cut;
        b = cut;
        sum = 0.f;
        i = c - 1;
    }

    // Going from the back keeps the earlier indices valid, and tags with the same index keep their
    // order.
    for (auto it = richCommandList.rbegin(); it != richCommandList.rend(); ++it) {
        const size_t at = std::min(size_t(std::max(it->m_Index, 0)), result.size());
        result.insert(at, it->m_Text);
    }
    return result;
}
