#include "net/TableReply.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "data/wire/JsonKey.h"
#include "data/wire/JsonSpans.h"

namespace {

// The ordered object is a vector of members; appending to it directly skips its linear search
// for an equal key, which the split does through its own index instead.
using MemberList = JsonValue::object_t::Container;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

constexpr std::array<bool, 256> BracketsAndQuote() {
    std::array<bool, 256> marks{};
    for (unsigned char c : {'{', '}', '[', ']', '"'}) marks[c] = true;
    return marks;
}
constexpr std::array<bool, 256> kBracketOrQuote = BracketsAndQuote();

// The position of the next bracket or quote at or after `pos` (or `n`): a table's rows are long runs
// of numbers and commas, stepped over sixteen bytes at a time.
size_t NextBracketOrQuote(const char* text, size_t pos, size_t n) {
#if defined(__SSE2__)
    // '[' and ']' differ from '{' and '}' only in the 0x20 bit.
    const __m128i open = _mm_set1_epi8('{');
    const __m128i close = _mm_set1_epi8('}');
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i bit = _mm_set1_epi8(0x20);
    while (pos + 16 <= n) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + pos));
        const __m128i folded = _mm_or_si128(v, bit);
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(folded, open), _mm_cmpeq_epi8(folded, close)),
                                          _mm_cmpeq_epi8(v, quote));
        const int mask = _mm_movemask_epi8(hits);
        if (mask != 0) return pos + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
        pos += 16;
    }
#endif
    while (pos < n && !kBracketOrQuote[static_cast<unsigned char>(text[pos])]) ++pos;
    return pos;
}

// What ends a plain run inside a string: the quote, a backslash, a control byte.
constexpr std::array<bool, 256> StringStops() {
    std::array<bool, 256> marks{};
    for (int c = 0; c < 0x20; ++c) marks[static_cast<size_t>(c)] = true;
    marks[static_cast<unsigned char>('"')] = true;
    marks[static_cast<unsigned char>('\\')] = true;
    return marks;
}
constexpr std::array<bool, 256> kStringStop = StringStops();

class Scanner {
public:
    // `spans`: what the caps walk found of the containers of the text's second and third levels,
    // `offset` where this text starts in the one it walked.
    Scanner(std::string_view text, const std::vector<JsonSpan>* spans = nullptr, size_t offset = 0)
        : m_text(text), m_spans(spans), m_offset(offset) {}

    void space() {
        while (m_pos < m_text.size() && IsSpace(m_text[m_pos])) ++m_pos;
    }
    bool eat(char c) {
        space();
        if (m_pos >= m_text.size() || m_text[m_pos] != c) return false;
        ++m_pos;
        return true;
    }
    bool peek(char c) {
        space();
        return m_pos < m_text.size() && m_text[m_pos] == c;
    }
    bool atEnd() {
        space();
        return m_pos == m_text.size();
    }

    // A string token, quotes included; its text unescaped into `out`.
    bool string(std::string& out) {
        space();
        const size_t start = m_pos;
        if (!skipString()) return false;
        const std::string_view token = m_text.substr(start, m_pos - start);
        if (token.find('\\') == std::string_view::npos) {
            out.assign(token.substr(1, token.size() - 2));
            return true;
        }
        JsonValue decoded;
        if (!JsonParse(token, decoded) || !decoded.is_string()) return false;
        out = decoded.get<std::string>();
        return true;
    }

    // The bytes of one value: containers through their matching bracket (strings skipped whole),
    // scalars up to the next separator. Containers are only checked for balance here; whoever
    // reads them checks the rest.
    bool value(std::string_view& out) {
        space();
        const size_t start = m_pos;
        if (m_pos >= m_text.size()) return false;
        const char first = m_text[m_pos];
        const Span span = first == '{' || first == '[' ? stepOver() : Span::None;
        if (span == Span::Refused) return false;
        if (span == Span::Stepped) {
            // Walked by the caps walk already.
        } else if (first == '{' || first == '[') {
            std::vector<char> open;
            while (m_pos < m_text.size()) {
                // Bytes that are no bracket and no quote are stepped over.
                m_pos = NextBracketOrQuote(m_text.data(), m_pos, m_text.size());
                if (m_pos == m_text.size()) break;
                const char c = m_text[m_pos];
                if (c == '"') {
                    if (!skipString()) return false;
                    continue;
                }
                ++m_pos;
                if (c == '{' || c == '[') {
                    open.push_back(c);
                } else if (c == '}' || c == ']') {
                    if (open.empty() || open.back() != (c == '}' ? '{' : '[')) return false;
                    open.pop_back();
                    if (open.empty()) break;
                }
            }
            if (!open.empty()) return false;
        } else if (first == '"') {
            if (!skipString()) return false;
        } else {
            while (m_pos < m_text.size()) {
                const char c = m_text[m_pos];
                if (c == ',' || c == '}' || c == ']' || IsSpace(c)) break;
                ++m_pos;
            }
            if (m_pos == start) return false;
        }
        out = m_text.substr(start, m_pos - start);
        return true;
    }

private:
    enum class Span { None, Stepped, Refused };

    // The container at the current place stepped over by its span; None (nothing moved) when the
    // caps walk did not open it there. One whose strings hold a control byte is Refused, as the
    // walk through it would refuse it.
    Span stepOver() {
        if (!m_spans) return Span::None;
        const size_t at = m_offset + m_pos;
        const auto it = std::lower_bound(m_spans->begin(), m_spans->end(), at,
                                         [](const JsonSpan& span, size_t open) { return span.open < open; });
        if (it == m_spans->end() || it->open != at) return Span::None;
        if (it->controlByte) return Span::Refused;
        m_pos = it->end - m_offset;
        return Span::Stepped;
    }

    bool skipString() {
        if (m_pos >= m_text.size() || m_text[m_pos] != '"') return false;
        ++m_pos;
        while (m_pos < m_text.size()) {
            while (m_pos < m_text.size() && !kStringStop[static_cast<unsigned char>(m_text[m_pos])]) ++m_pos;
            if (m_pos == m_text.size()) break;
            const char c = m_text[m_pos++];
            if (c == '\\') {
                ++m_pos;
            } else if (c == '"') {
                return m_pos <= m_text.size();
            } else if (static_cast<unsigned char>(c) < 0x20) {
                return false;
            }
        }
        return false;
    }

    std::string_view m_text;
    const std::vector<JsonSpan>* m_spans;
    size_t m_offset;
    size_t m_pos = 0;
};

// Members of an object one by one: `each(name, bytes)`.
template <class Each>
bool Members(Scanner& s, Each each) {
    if (!s.eat('{')) return false;
    if (s.eat('}')) return true;
    std::string name;
    for (;;) {
        std::string_view bytes;
        if (!s.string(name) || !s.eat(':') || !s.value(bytes)) return false;
        if (!each(name, bytes)) return false;
        if (s.eat(',')) continue;
        return s.eat('}');
    }
}

}  // namespace

bool SplitTableReply(std::string_view text, JsonValue& envelope, std::vector<TableMember>& members,
                     const JsonLimits& limits, std::string* error) {
    envelope = JsonValue::object();
    members.clear();
    // The whole reply is held to the caps first, tables included: what follows reads each part
    // at most once more, and finds members through an index, however many an object has.
    // That walk also notes where the containers of the envelope and of "Data" end.
    std::vector<JsonSpan> spans;
    if (!JsonWithinLimits(text, limits, error, spans)) return false;
    // What is decoded as general values keeps the general caps.
    const JsonLimits general{std::min(limits.maxBytes, kReplyJsonLimits.maxBytes),
                             std::min(limits.maxDepth, kReplyJsonLimits.maxDepth),
                             std::min(limits.maxValues, kReplyJsonLimits.maxValues),
                             std::min(limits.maxMembers, kReplyJsonLimits.maxMembers)};
    // Every part of a reply held to caps no wider than the table caps is within them too.
    const bool withinTableCaps = limits.maxBytes <= kTableJsonLimits.maxBytes &&
                                 limits.maxDepth <= kTableJsonLimits.maxDepth &&
                                 limits.maxValues <= kTableJsonLimits.maxValues &&
                                 limits.maxMembers <= kTableJsonLimits.maxMembers;
    auto unreadable = [error] {
        if (error) *error = "malformed JSON";
        return false;
    };

    // "Data": every member in its first place with its last bytes; the non-tables also decoded.
    struct DataMember {
        bool table = false;
        JsonValue value;
    };
    std::vector<DataMember> data;
    std::unordered_map<std::string, size_t> dataIndex;
    bool dataIsObject = false;
    MemberList& outer = *envelope.get_ptr<JsonValue::object_t*>();
    std::unordered_map<std::string, size_t> outerIndex;

    Scanner s(text, &spans);
    const bool read = Members(s, [&](const std::string& name, std::string_view bytes) {
        JsonValue decoded;
        const bool dataObject = name == JsonKey::Data && bytes.front() == '{';
        if (dataObject) {
            data.clear();
            dataIndex.clear();
            members.clear();
            Scanner inner(bytes, &spans, static_cast<size_t>(bytes.data() - text.data()));
            if (!Members(inner, [&](const std::string& member, std::string_view value) {
                    const bool table = value.front() == '{';
                    JsonValue item;
                    if (!table && !JsonParseBounded(value, item, general)) return false;
                    const auto [at, fresh] = dataIndex.emplace(member, members.size());
                    const size_t readable = text.size() - static_cast<size_t>(value.data() - text.data());
                    if (fresh) {
                        members.push_back({member, value, withinTableCaps, readable});
                        data.push_back({table, std::move(item)});
                    } else {
                        members[at->second].bytes = value;
                        members[at->second].readable = readable;
                        data[at->second] = {table, std::move(item)};
                    }
                    return true;
                }))
                return false;
        } else {
            if (!JsonParseBounded(bytes, decoded, general)) return false;
            if (name == JsonKey::Data) {
                data.clear();
                dataIndex.clear();
                members.clear();
            }
        }
        if (name == JsonKey::Data) dataIsObject = dataObject;
        const auto [at, fresh] = outerIndex.emplace(name, outer.size());
        if (fresh) outer.emplace_back(name, std::move(decoded));
        else outer[at->second].second = std::move(decoded);
        return true;
    });
    if (!read || !s.atEnd()) return unreadable();
    if (dataIsObject) {
        JsonValue& slot = outer[outerIndex.at(std::string(JsonKey::Data))].second;
        slot = JsonValue::object();
        MemberList& kept = *slot.get_ptr<JsonValue::object_t*>();
        kept.reserve(data.size());
        for (size_t i = 0; i < data.size(); ++i)
            if (!data[i].table) kept.emplace_back(members[i].name, std::move(data[i].value));
    }
    return true;
}
