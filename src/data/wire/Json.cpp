#include "data/wire/Json.h"
#include "data/wire/JsonSpans.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

bool JsonParse(std::string_view text, JsonValue& out, std::string* error) {
    JsonValue parsed = JsonValue::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        if (error) *error = "malformed JSON";
        return false;
    }
    out = std::move(parsed);
    return true;
}

std::string JsonDump(const JsonValue& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

namespace {

using Object = JsonValue::object_t;
// The ordered object is a vector of members; appending to it directly skips its linear search
// for an equal key, which the builder does through its own index instead.
using Members = Object::Container;

// Objects up to this many members are searched directly; larger ones get a hash index.
constexpr std::size_t kIndexFrom = 16;

// Builds the document from the parser's events, counting as it goes; any cap passed stops the
// parse at once.
class BoundedBuilder {
public:
    BoundedBuilder(JsonValue& root, const JsonLimits& limits) : m_root(root), m_limits(limits) {}

    bool null() { return put(JsonValue(nullptr)); }
    bool boolean(bool v) { return put(JsonValue(v)); }
    bool number_integer(JsonValue::number_integer_t v) { return put(JsonValue(v)); }
    bool number_unsigned(JsonValue::number_unsigned_t v) { return put(JsonValue(v)); }
    bool number_float(JsonValue::number_float_t v, const std::string&) { return put(JsonValue(v)); }
    bool string(std::string& v) { return put(JsonValue(std::move(v))); }
    bool binary(JsonValue::binary_t&) { return fail("binary value"); }

    bool start_object(std::size_t) { return open(JsonValue::object()); }
    bool start_array(std::size_t) { return open(JsonValue::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(std::string& k) {
        Frame& f = m_stack.back();
        Members& members = *f.value->get_ptr<Object*>();
        if (const std::optional<std::size_t> at = f.find(members, k)) {
            f.slot = *at;
            return true;
        }
        if (members.size() >= m_limits.maxMembers) return fail("more members in one object than allowed");
        members.emplace_back(k, JsonValue());
        f.slot = members.size() - 1;
        f.indexed(members, f.slot);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        if (m_why.empty()) m_why = "malformed JSON";
        return false;
    }

    const std::string& why() const { return m_why; }

private:
    struct Frame {
        JsonValue* value;
        std::size_t slot = 0;  // objects: the member the next value goes to
        std::unordered_map<std::string_view, std::size_t> index;  // keys point into the members

        std::optional<std::size_t> find(const Members& members, const std::string& k) const {
            if (members.size() < kIndexFrom) {
                for (std::size_t i = 0; i < members.size(); ++i)
                    if (members[i].first == k) return i;
                return std::nullopt;
            }
            auto it = index.find(k);
            if (it == index.end()) return std::nullopt;
            return it->second;
        }
        void indexed(Members& members, std::size_t added) {
            if (members.size() < kIndexFrom) return;
            // The vector may have moved its members: every key view is made anew when it grows.
            if (members.size() == kIndexFrom || members.capacity() != m_capacity) {
                index.clear();
                index.reserve(members.capacity());
                for (std::size_t i = 0; i < members.size(); ++i) index.emplace(members[i].first, i);
                m_capacity = members.capacity();
                return;
            }
            index.emplace(members[added].first, added);
        }
        std::size_t m_capacity = 0;
    };

    bool count() {
        if (++m_values > m_limits.maxValues) return fail("more values than allowed");
        return true;
    }

    JsonValue* place(JsonValue&& v) {
        if (m_stack.empty()) {
            m_root = std::move(v);
            return &m_root;
        }
        Frame& f = m_stack.back();
        if (f.value->is_array()) {
            auto& items = *f.value->get_ptr<JsonValue::array_t*>();
            items.push_back(std::move(v));
            return &items.back();
        }
        Members& members = *f.value->get_ptr<Object*>();
        members[f.slot].second = std::move(v);
        return &members[f.slot].second;
    }

    bool put(JsonValue&& v) {
        if (!count()) return false;
        place(std::move(v));
        return true;
    }

    bool open(JsonValue&& container) {
        if (!count()) return false;
        if (static_cast<int>(m_stack.size()) >= m_limits.maxDepth) return fail("nested deeper than allowed");
        m_stack.push_back(Frame{place(std::move(container)), 0, {}});
        return true;
    }

    bool close() {
        m_stack.pop_back();
        return true;
    }

    bool fail(const char* why) {
        m_why = why;
        return false;
    }

    JsonValue& m_root;
    const JsonLimits& m_limits;
    std::vector<Frame> m_stack;
    std::size_t m_values = 0;
    std::string m_why;
};

}  // namespace

bool JsonParseBounded(std::string_view text, JsonValue& out, const JsonLimits& limits, std::string* error) {
    if (text.size() > limits.maxBytes) {
        if (error) *error = "longer than allowed";
        return false;
    }
    JsonValue parsed;
    BoundedBuilder builder(parsed, limits);
    const bool ok = JsonValue::sax_parse(text.begin(), text.end(), &builder, JsonValue::input_format_t::json,
                                         /*strict=*/true);
    if (!ok) {
        if (error) *error = builder.why().empty() ? "malformed JSON" : builder.why();
        return false;
    }
    out = std::move(parsed);
    return true;
}

namespace {

// What a byte outside a string means to the caps scan: a scalar's byte goes on to the next byte
// of any other class.
enum ScanClass : uint8_t { kScalarByte, kSkipByte, kComma, kClose, kQuote, kOpen };

constexpr std::array<uint8_t, 256> kScanClass = [] {
    std::array<uint8_t, 256> t{};
    for (unsigned char c : {' ', '\t', '\n', '\r', ':'}) t[c] = kSkipByte;
    t[static_cast<unsigned char>(',')] = kComma;
    t[static_cast<unsigned char>('}')] = kClose;
    t[static_cast<unsigned char>(']')] = kClose;
    t[static_cast<unsigned char>('"')] = kQuote;
    t[static_cast<unsigned char>('{')] = kOpen;
    t[static_cast<unsigned char>('[')] = kOpen;
    return t;
}();

// The position after the quote that closes the string opened at `open`, or npos. A quote closes
// it unless an odd run of backslashes stands right before it.
std::size_t StringEnd(std::string_view text, std::size_t open) {
    const char* data = text.data();
    const std::size_t body = open + 1;
    std::size_t from = body;
    while (from < text.size()) {
        const void* found = std::memchr(data + from, '"', text.size() - from);
        if (!found) break;
        const std::size_t quote = static_cast<std::size_t>(static_cast<const char*>(found) - data);
        std::size_t run = quote;
        while (run > body && data[run - 1] == '\\') --run;
        if ((quote - run) % 2 == 0) return quote + 1;
        from = quote + 1;
    }
    return std::string_view::npos;
}

// What stops a walk through a string's body: its quote, a backslash, a control byte.
constexpr std::array<bool, 256> kStringStop = [] {
    std::array<bool, 256> t{};
    for (int c = 0; c < 0x20; ++c) t[static_cast<std::size_t>(c)] = true;
    t[static_cast<unsigned char>('"')] = true;
    t[static_cast<unsigned char>('\\')] = true;
    return t;
}();

// The position of the next quote, backslash or control byte at or after `i` (or `n`).
std::size_t NextStringStop(const char* data, std::size_t i, std::size_t n) {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i lastControl = _mm_set1_epi8(0x1F);
    while (i + 16 <= n) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        // Unsigned: a byte at or below 0x1F is its own minimum with 0x1F.
        const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(v, lastControl), v);
        const unsigned stops = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)), control)));
        if (stops != 0) return i + static_cast<std::size_t>(__builtin_ctz(stops));
        i += 16;
    }
#endif
    while (i < n && !kStringStop[static_cast<unsigned char>(data[i])]) ++i;
    return i;
}

// StringEnd, walking the body byte class by byte class as a strict reader does (a backslash takes
// the byte after it along), and telling in `control` whether a raw control byte stands in it.
std::size_t StringEndChecked(std::string_view text, std::size_t open, bool& control) {
    const char* data = text.data();
    const std::size_t n = text.size();
    std::size_t i = open + 1;
    for (;;) {
        i = NextStringStop(data, i, n);
        if (i >= n) return std::string_view::npos;
        const char c = data[i];
        if (c == '"') return i + 1;
        if (c == '\\') {
            i += 2;
            continue;
        }
        control = true;
        ++i;
    }
}

// Inside a list, sixteen bytes at a time up to the next bracket or quote: there a byte's meaning
// is only whether it starts a scalar (a run of scalar bytes), which counts one value. Adds the
// scalars started to `values` and returns the position reached, where a bracket or quote stands
// or fewer than sixteen bytes are left; `inScalar` tells whether that position is inside a run.
// Inlined: a table's rows call it for every short run between their strings and brackets.
[[gnu::always_inline]] inline std::size_t ListRun(const char* data, std::size_t i, std::size_t n, std::size_t& values,
                                               bool& inScalar) {
    inScalar = false;
#if defined(__SSE2__)
    const __m128i bit = _mm_set1_epi8(0x20);
    const __m128i open = _mm_set1_epi8('{');
    const __m128i close = _mm_set1_epi8('}');
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i colon = _mm_set1_epi8(':');
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    unsigned carry = 0;  // the byte before the block was a scalar's
    while (i + 16 <= n) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        // '[' and ']' differ from '{' and '}' only in the 0x20 bit.
        const __m128i folded = _mm_or_si128(v, bit);
        const unsigned special = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(folded, open), _mm_cmpeq_epi8(folded, close)), _mm_cmpeq_epi8(v, quote))));
        const unsigned other = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, comma), _mm_cmpeq_epi8(v, colon)),
                         _mm_or_si128(_mm_cmpeq_epi8(v, space), _mm_cmpeq_epi8(v, tab))),
            _mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)))));
        const unsigned length = special ? static_cast<unsigned>(__builtin_ctz(special)) : 16u;
        const unsigned inBlock = length == 16 ? 0xFFFFu : (1u << length) - 1u;
        const unsigned scalar = ~(special | other) & inBlock;
        const unsigned starts = scalar & ~((scalar << 1) | carry);
        values += static_cast<std::size_t>(__builtin_popcount(starts));
        i += length;
        if (length < 16) return i;  // at the bracket or quote, no run open there
        carry = (scalar >> 15) & 1u;
    }
    inScalar = carry != 0;
#else
    (void)data;
    (void)n;
    (void)values;
#endif
    return i;
}

// The spans one walk notes at most: every member of the envelope and of one object in it, whatever
// else a reply holds, so that a text of many small containers costs no memory of their number.
// A container past them is walked by its reader.
constexpr std::size_t kMaxSpans = 2 * kReplyJsonLimits.maxMembers;
constexpr std::size_t kNoSpan = ~std::size_t{0};

// The caps walk; with `spans`, also the spans of the second and third levels.
template <bool kSpans>
bool WithinLimits(std::string_view text, const JsonLimits& limits, std::string* error, std::vector<JsonSpan>* spans) {
    auto fail = [error](const char* why) {
        if (error) *error = why;
        return false;
    };
    if (text.size() > limits.maxBytes) return fail("longer than allowed");
    struct Open {
        bool object;
        std::size_t members;
        std::size_t span;  // kSpans: its entry in `spans`, or kNoSpan
    };
    std::vector<Open> stack;
    std::size_t values = 0;
    bool keyNext = false;  // inside an object, the next string is a member name
    const std::size_t n = text.size();
    const char* data = text.data();
    std::size_t i = 0;
    while (i < n) {
        if (!stack.empty() && !stack.back().object && i + 16 <= n) {
            // In a list only brackets, quotes and the starts of scalars matter.
            bool inScalar = false;
            i = ListRun(data, i, n, values, inScalar);
            if (values > limits.maxValues) return fail("more values than allowed");
            // A run left open at the last whole block is ended here, counted already.
            if (inScalar)
                while (i < n && kScanClass[static_cast<unsigned char>(data[i])] == kScalarByte) ++i;
            if (i >= n) break;
        }
        const char c = data[i];
        switch (kScanClass[static_cast<unsigned char>(c)]) {
            case kSkipByte:
                ++i;
                continue;
            case kComma:
                keyNext = !stack.empty() && stack.back().object;
                ++i;
                continue;
            case kClose:
                if (stack.empty() || stack.back().object != (c == '}')) return fail("unbalanced brackets");
                if constexpr (kSpans)
                    if (stack.back().span != kNoSpan) (*spans)[stack.back().span].end = i + 1;
                stack.pop_back();
                keyNext = false;
                ++i;
                continue;
            case kQuote:
                if constexpr (kSpans) {
                    bool control = false;
                    i = StringEndChecked(text, i, control);
                    if (control)
                        for (std::size_t level = 1; level < stack.size() && level <= 2; ++level)
                            if (stack[level].span != kNoSpan) (*spans)[stack[level].span].controlByte = true;
                } else {
                    i = StringEnd(text, i);
                }
                if (i == std::string_view::npos) return fail("unterminated string");
                if (keyNext) {
                    if (++stack.back().members > limits.maxMembers) return fail("more members in one object than allowed");
                    keyNext = false;
                    continue;
                }
                if (++values > limits.maxValues) return fail("more values than allowed");
                continue;
            case kOpen: {
                if (++values > limits.maxValues) return fail("more values than allowed");
                if (stack.size() >= static_cast<std::size_t>(limits.maxDepth)) return fail("nested deeper than allowed");
                std::size_t span = kNoSpan;
                if constexpr (kSpans) {
                    if ((stack.size() == 1 || stack.size() == 2) && spans->size() < kMaxSpans) {
                        span = spans->size();
                        spans->push_back(JsonSpan{i, 0, false});
                    }
                }
                stack.push_back(Open{c == '{', 0, span});
                keyNext = c == '{';
                ++i;
                continue;
            }
            default:
                // A scalar: up to the next separator.
                if (++values > limits.maxValues) return fail("more values than allowed");
                ++i;
                while (i < n && kScanClass[static_cast<unsigned char>(data[i])] == kScalarByte) ++i;
                continue;
        }
    }
    if (!stack.empty()) return fail("unbalanced brackets");
    return true;
}

}  // namespace

bool JsonWithinLimits(std::string_view text, const JsonLimits& limits, std::string* error) {
    return WithinLimits<false>(text, limits, error, nullptr);
}

bool JsonWithinLimits(std::string_view text, const JsonLimits& limits, std::string* error,
                      std::vector<JsonSpan>& spans) {
    spans.clear();
    return WithinLimits<true>(text, limits, error, &spans);
}
