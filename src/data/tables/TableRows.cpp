#include "data/tables/TableRows.h"

#include <simdjson.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <vector>

#include <immintrin.h>

#include "data/wire/JsonDecode.h"
#include "platform/Log.h"

namespace od = simdjson::ondemand;

namespace {

// What a walk of a message's members learnt of its "Value" members: how many there are and, for
// the last, whether it is a list, its rows and where runs of them start.
struct ValueSeen {
    size_t values = 0;
    bool lastIsList = false;
    size_t lastCount = 0;
    size_t rowsEnd = 0;
    std::vector<TableMessage::Shape::Chunk> chunks;
};

// One parser and one padded copy of the message for every table read on the main thread: they
// grow to the largest message and are dropped after a large one.
struct Buffers {
    std::unique_ptr<od::parser> parser;
    std::unique_ptr<char[]> text;
    size_t capacity = 0;
    bool inUse = false;  // a TableMessage holds the parser's document
    // The document last read from the padded copy by a quick look (the table id of a reply's
    // member), kept for the load that follows: the same bytes are not indexed twice.
    od::document held;
    const char* heldBase = nullptr;  // the text the held document was read from
    const char* heldData = nullptr;  // the bytes asked about (heldBase, or the original of a copy)
    size_t heldSize = 0;
    uint64_t heldHash = 0;
    ValueSeen heldSeen;  // what the quick look's walk saw of "Value"
    bool holding = false;
};

Buffers& Shared() {
    static Buffers buffers;
    return buffers;
}

static_assert(TableMessage::kPadding >= simdjson::SIMDJSON_PADDING);

// The rows of a message whose shape is known are parsed this many bytes (and one row) at a time.
constexpr size_t kChunkBytes = 128 * 1024;

// The bytes as the parser reads them: in place when `readable` leaves the padding after them
// (what lies there does not matter), else copied with zeroed padding.
simdjson::padded_string_view Padded(std::unique_ptr<char[]>& text, size_t& capacity, std::string_view bytes,
                                    size_t readable = 0) {
    if (readable >= bytes.size() + simdjson::SIMDJSON_PADDING)
        return simdjson::padded_string_view(bytes.data(), bytes.size(), readable);
    const size_t need = bytes.size() + simdjson::SIMDJSON_PADDING;
    if (capacity < need) {
        text.reset(new char[need]);
        capacity = need;
    }
    if (!bytes.empty()) std::memcpy(text.get(), bytes.data(), bytes.size());
    std::memset(text.get() + bytes.size(), 0, simdjson::SIMDJSON_PADDING);
    return simdjson::padded_string_view(text.get(), bytes.size(), capacity);
}

// Whether the whole document was read: nothing follows the value just walked.
bool AtEnd(od::document& doc) { return doc.current_location().error() == simdjson::OUT_OF_BOUNDS; }

// A cell from the parser's current value, by the parser's own reads. False when the value's
// bytes are not JSON.
bool ReadCellGeneral(od::value& v, RowCell& c) {
    od::json_type type;
    if (v.type().get(type)) return false;
    switch (type) {
        case od::json_type::string: {
            c.raw = v.raw_json_token();
            if (v.get_string().get(c.text)) return false;
            c.kind = RowCell::Kind::String;
            return true;
        }
        case od::json_type::number: {
            c.raw = v.raw_json_token();
            od::number n;
            if (v.get_number().get(n)) {
                // A number this parser does not hold (beyond 64 bits, beyond double range): the
                // general decoder's verdict stands, and its value is read on use.
                JsonValue parsed;
                if (!JsonParse(c.raw, parsed) || !parsed.is_number()) return false;
                c.kind = RowCell::Kind::Other;
                return true;
            }
            switch (n.get_number_type()) {
                case simdjson::ondemand::number_type::signed_integer:
                    c.kind = RowCell::Kind::Int;
                    c.i = n.get_int64();
                    break;
                case simdjson::ondemand::number_type::unsigned_integer:
                    c.kind = RowCell::Kind::Uint;
                    c.u = n.get_uint64();
                    break;
                default:
                    c.kind = RowCell::Kind::Double;
                    c.d = n.get_double();
                    break;
            }
            return true;
        }
        case od::json_type::boolean: {
            bool b = false;
            if (v.get_bool().get(b)) return false;
            c.kind = b ? RowCell::Kind::True : RowCell::Kind::False;
            return true;
        }
        case od::json_type::null: {
            bool isNull = false;
            if (v.is_null().get(isNull) || !isNull) return false;
            c.kind = RowCell::Kind::Null;
            return true;
        }
        case od::json_type::array: {
            od::array a;
            if (v.get_array().get(a) || a.raw_json().get(c.raw)) return false;
            c.kind = RowCell::Kind::Array;
            return true;
        }
        case od::json_type::object: {
            od::object o;
            if (v.get_object().get(o) || o.raw_json().get(c.raw)) return false;
            c.kind = RowCell::Kind::Object;
            return true;
        }
    }
    return false;
}

bool IsSpace(char ch) {
    return static_cast<unsigned char>(ch) <= ' ' && (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r');
}

std::string_view TrimEnd(std::string_view token) {
    while (!token.empty() && IsSpace(token.back())) token.remove_suffix(1);
    return token;
}

// An integer the parser would read as a signed 64-bit one: "0", or an optional minus and up to 18
// digits without a leading zero. Anything else ("-0", fractions, exponents, long runs, stray
// bytes) is left to the parser.
bool PlainInteger(std::string_view s, int64_t& out) {
    size_t i = 0;
    const bool negative = !s.empty() && s[0] == '-';
    if (negative) i = 1;
    const size_t digits = s.size() - i;
    if (digits == 0 || digits > 18) return false;
    if (s[i] == '0') {
        if (digits != 1 || negative) return false;
        out = 0;
        return true;
    }
    int64_t v = 0;
    for (; i < s.size(); ++i) {
        const unsigned d = static_cast<unsigned char>(s[i]) - unsigned{'0'};
        if (d > 9) return false;
        v = v * 10 + static_cast<int64_t>(d);
    }
    out = negative ? -v : v;
    return true;
}

// A cell from the parser's current value. The common shapes are read from the value's token
// (the input was checked by the parser's first pass: strings are closed, valid UTF-8 and free of
// raw control bytes); the rest, and everything odd, goes through the parser's own reads. A value
// read from its token is not consumed: the parser steps over it on the way to the next.
bool ReadCell(od::value& v, RowCell& c) {
    const std::string_view raw = v.raw_json_token();
    if (raw.empty()) return ReadCellGeneral(v, c);
    switch (raw[0]) {
        case '"': {
            // Without a backslash the text is the bytes up to the next quote.
            const char* body = raw.data() + 1;
            const size_t room = raw.size() - 1;
            const void* quote = std::memchr(body, '"', room);
            if (!quote) break;
            const size_t length = static_cast<size_t>(static_cast<const char*>(quote) - body);
            if (std::memchr(body, '\\', length)) break;
            if (!TrimEnd(raw.substr(length + 2)).empty()) break;
            // A string before a colon is a member name to the parser's step over it: the parser
            // reads that one, and fails it where it stands.
            if (raw.data()[raw.size()] == ':') break;
            c.kind = RowCell::Kind::String;
            c.raw = raw;
            c.text = std::string_view(body, length);
            return true;
        }
        case 't':
        case 'f':
        case 'n': {
            const std::string_view word = TrimEnd(raw);
            if (word == "true") c.kind = RowCell::Kind::True;
            else if (word == "false") c.kind = RowCell::Kind::False;
            else if (word == "null") c.kind = RowCell::Kind::Null;
            else break;
            return true;
        }
        case '[':
        case '{': break;
        default: {
            int64_t n = 0;
            if (!PlainInteger(TrimEnd(raw), n)) break;
            c.kind = RowCell::Kind::Int;
            c.i = n;
            c.raw = raw;
            return true;
        }
    }
    return ReadCellGeneral(v, c);
}

// A number token ends at the first byte no JSON number holds.
bool NumberByte(char ch) { return (ch >= '0' && ch <= '9') || ch == '-' || ch == '+' || ch == '.' || ch == 'e' || ch == 'E'; }

// A number with a fraction or an exponent, in JSON's own grammar (from_chars takes more).
bool JsonDecimal(const char* s, const char* end) {
    auto digits = [&] {
        const char* first = s;
        while (s < end && *s >= '0' && *s <= '9') ++s;
        return s != first;
    };
    if (s < end && *s == '-') ++s;
    if (s < end && *s == '0') ++s;
    else if (!digits()) return false;
    if (s < end && *s == '.') {
        ++s;
        if (!digits()) return false;
    }
    if (s < end && (*s == 'e' || *s == 'E')) {
        ++s;
        if (s < end && (*s == '+' || *s == '-')) ++s;
        if (!digits()) return false;
    }
    return s == end;
}

// The value of the `count` (1 to 8) digits of `v` from lane `at` on (at + count <= 16), `v` the
// text's bytes less '0': moved to the end of an eight-byte run led by zeros, then summed pairwise
// (2, 4, then 8 digits) by the multiply-adds.
int64_t EightDigitsValue(__m128i v, unsigned count, unsigned at = 0) {
    // Row k: lanes 0-7 take digit k-8+lane, or zero (0x80) before the first.
    alignas(16) static constexpr signed char kRightAlign[9][16] = {
        {-128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128},
        {-128, -128, -128, -128, -128, -128, -128, 0, -128, -128, -128, -128, -128, -128, -128, -128},
        {-128, -128, -128, -128, -128, -128, 0, 1, -128, -128, -128, -128, -128, -128, -128, -128},
        {-128, -128, -128, -128, -128, 0, 1, 2, -128, -128, -128, -128, -128, -128, -128, -128},
        {-128, -128, -128, -128, 0, 1, 2, 3, -128, -128, -128, -128, -128, -128, -128, -128},
        {-128, -128, -128, 0, 1, 2, 3, 4, -128, -128, -128, -128, -128, -128, -128, -128},
        {-128, -128, 0, 1, 2, 3, 4, 5, -128, -128, -128, -128, -128, -128, -128, -128},
        {-128, 0, 1, 2, 3, 4, 5, 6, -128, -128, -128, -128, -128, -128, -128, -128},
        {0, 1, 2, 3, 4, 5, 6, 7, -128, -128, -128, -128, -128, -128, -128, -128},
    };
    // The zero lanes (0x80) keep their high bit with `at` added.
    const __m128i order = _mm_add_epi8(_mm_load_si128(reinterpret_cast<const __m128i*>(kRightAlign[count])),
                                       _mm_set1_epi8(static_cast<char>(at)));
    const __m128i aligned = _mm_shuffle_epi8(v, order);
    const __m128i pairs = _mm_maddubs_epi16(aligned, _mm_setr_epi8(10, 1, 10, 1, 10, 1, 10, 1, 0, 0, 0, 0, 0, 0, 0, 0));
    const __m128i quads = _mm_madd_epi16(pairs, _mm_setr_epi16(100, 1, 100, 1, 0, 0, 0, 0));
    const __m128i packed = _mm_packus_epi32(quads, quads);
    return _mm_cvtsi128_si32(_mm_madd_epi16(packed, _mm_setr_epi16(10000, 1, 0, 0, 0, 0, 0, 0)));
}

int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// The rest of a string body from its first backslash at `p`, unescaped onto `out`, `p` at the
// closing quote. The escapes the parser decodes alike are read here; a code unit of a surrogate
// pair, a bad escape or a raw control byte gives false, and the parser reads (and fails) the row.
bool Unescape(const char*& p, const char* end, std::string& out) {
    for (;;) {
        const char* run = p;
        while (p < end && *p != '"' && *p != '\\' && static_cast<unsigned char>(*p) >= 0x20) ++p;
        out.append(run, static_cast<size_t>(p - run));
        if (p == end || static_cast<unsigned char>(*p) < 0x20) return false;
        if (*p == '"') return true;
        if (end - p < 2) return false;
        const char e = p[1];
        p += 2;
        switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                if (end - p < 4) return false;
                uint32_t cp = 0;
                for (int k = 0; k < 4; ++k) {
                    const int d = HexDigit(p[k]);
                    if (d < 0) return false;
                    cp = cp << 4 | static_cast<uint32_t>(d);
                }
                p += 4;
                if (cp >= 0xD800 && cp <= 0xDFFF) return false;
                if (cp < 0x80) {
                    out += static_cast<char>(cp);
                } else if (cp < 0x800) {
                    out += static_cast<char>(0xC0 | cp >> 6);
                    out += static_cast<char>(0x80 | (cp & 0x3F));
                } else {
                    out += static_cast<char>(0xE0 | cp >> 12);
                    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
                    out += static_cast<char>(0x80 | (cp & 0x3F));
                }
                break;
            }
            default: return false;
        }
    }
}

// A run of cells in the shape most integer columns are written in, each a compact integer of up
// to eight digits without a sign directly before its comma or bracket, read from one sixteen-byte
// block at `p`: exactly what QuickCell reads of each, cell by cell, without its loads and tests
// per cell. Stops at the first cell of another shape or not wholly in the block, `p` at its start
// (the bytes after a comma); `closed` when the run ended with the row's bracket, `p` past it.
// At least 18 bytes from `p` must be readable, and `cells` must have room for 8.
size_t IntegerRun(const char*& p, const char* end, RowCell* cells, bool& closed) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i v = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
    const unsigned digitBits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(9)), v)));
    const unsigned zeroBits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())));
    const unsigned commaBits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(','))));
    const unsigned closeBits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(']'))));
    // Past the block every lane counts as no digit, so a run never reads beyond it.
    const unsigned other = ~digitBits;
    // As QuickCell reads: a cell ends at a comma or bracket before the end of the rows (`end`),
    // and one starting with a zero is that zero alone.
    const unsigned limit = static_cast<unsigned>(std::min<ptrdiff_t>(end - p, 16));
    const unsigned stops = (commaBits | closeBits) & ((1u << limit) - 1u);
    const unsigned leadingZeros = zeroBits & digitBits >> 1;
    size_t n = 0;
    unsigned at = 0;
    closed = false;
    for (;;) {
        const unsigned count = static_cast<unsigned>(__builtin_ctz(other >> at));
        const unsigned stop = at + count;
        // One to eight digits.
        const bool off = (count - 1u > 7u) | (leadingZeros >> at & 1u) | ((stops >> stop & 1u) == 0);
        if (off) break;
        RowCell& c = cells[n++];
        c.kind = RowCell::Kind::Int;
        c.i = EightDigitsValue(v, count, at);
        c.text = std::string_view();
        c.raw = std::string_view(p + at, count);
        at = stop + 1;
        if (closeBits >> stop & 1u) {
            closed = true;
            break;
        }
    }
    p += at;
    return n;
}

// A cell in the shape a server writes most cells in, a compact integer of up to eight digits or a
// string without escapes, each directly before the comma or bracket after it: read with
// sixteen-byte compares, `p` at that comma or bracket. False for every other shape, which
// ScanCell reads (or leaves to the parser) as it reads all cells. At least 18 bytes from `p` must
// be readable.
bool QuickCell(const char*& p, const char* end, RowCell& c) {
    if (*p == '"') {
        const char* body = p + 1;
        const char* q = body;
        for (;;) {
            if (end - q < 16) return false;
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
            // A quote, a backslash, or a control byte (at most 0x1F: equal to its minimum with it).
            const __m128i stop = _mm_or_si128(
                _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\\'))),
                _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(0x1F)), v));
            const unsigned bits = static_cast<unsigned>(_mm_movemask_epi8(stop));
            if (bits) {
                q += __builtin_ctz(bits);
                break;
            }
            q += 16;
        }
        if (*q != '"' || end - q < 2 || (q[1] != ',' && q[1] != ']')) return false;
        c.kind = RowCell::Kind::String;
        c.i = 0;
        c.text = std::string_view(body, static_cast<size_t>(q - body));
        c.raw = std::string_view(p, static_cast<size_t>(q + 1 - p));
        p = q + 1;
        return true;
    }
    const bool negative = *p == '-';
    const char* digits = p + negative;
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(digits));
    const __m128i v = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
    const unsigned digitBits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(9)), v)));
    const unsigned count = static_cast<unsigned>(__builtin_ctz(~digitBits));
    const unsigned stopBits = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(',')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8(']')))));
    // As PlainInteger reads: no leading zero, no "-0"; longer runs take the general scan. Tested
    // without branches: zeros and numbers of every length are common.
    const char* after = digits + count;
    const bool off = (count - 1u > 7u) | ((*digits == '0') & ((count != 1) | negative)) | (after >= end) |
                     ((stopBits >> count & 1u) == 0);
    if (off) return false;
    const int64_t value = EightDigitsValue(v, count);
    c.kind = RowCell::Kind::Int;
    c.i = negative ? -value : value;
    c.text = std::string_view();
    c.raw = std::string_view(p, static_cast<size_t>(after - p));
    p = after;
    return true;
}

// One cell of a row scanned from its text, `p` past it and the blanks after it, with the same
// value and token the parser's read gives. False for every other shape (containers, numbers the
// parser reads differently or not at all, escapes it alone decodes): the parser then reads the
// row. A string with escapes is unescaped onto `unescaped`, its text left for the caller to point
// there (`escaped` set, c.text of the right length): the buffer may move while the row is read.
bool ScanCell(const char*& p, const char* end, RowCell& c, std::string& unescaped, bool& escaped) {
    const char* start = p;
    c.i = 0;
    c.text = std::string_view();
    escaped = false;
    switch (*p) {
        case '"': {
            const char* body = ++p;
            for (;; ++p) {
                if (p == end) return false;
                const unsigned char ch = static_cast<unsigned char>(*p);
                if (ch == '"') break;
                if (ch < 0x20) return false;
                if (ch == '\\') {
                    const size_t from = unescaped.size();
                    unescaped.append(body, static_cast<size_t>(p - body));
                    if (!Unescape(p, end, unescaped)) return false;
                    escaped = true;
                    c.text = std::string_view(nullptr, unescaped.size() - from);
                    break;
                }
            }
            c.kind = RowCell::Kind::String;
            if (!escaped) c.text = std::string_view(body, static_cast<size_t>(p - body));
            ++p;
            break;
        }
        case 't':
        case 'f':
        case 'n': {
            const std::string_view rest(p, static_cast<size_t>(end - p));
            if (rest.substr(0, 4) == "true") c.kind = RowCell::Kind::True, p += 4;
            else if (rest.substr(0, 5) == "false") c.kind = RowCell::Kind::False, p += 5;
            else if (rest.substr(0, 4) == "null") c.kind = RowCell::Kind::Null, p += 4;
            else return false;
            break;
        }
        default: {
            // Digits are summed on the way; a fraction or an exponent takes the decimal reading.
            const bool negative = *p == '-';
            const char* digits = negative ? p + 1 : p;
            const char* q = digits;
            uint64_t v = 0;
            while (q < end && static_cast<unsigned char>(*q) - unsigned{'0'} <= 9) v = v * 10 + static_cast<uint64_t>(*q++ - '0');
            if (q < end && (*q == '.' || *q == 'e' || *q == 'E')) {
                p = q;
                while (p < end && NumberByte(*p)) ++p;
                double d = 0;
                if (!JsonDecimal(start, p)) return false;
                const auto [stop, ec] = std::from_chars(start, p, d);
                if (ec != std::errc() || stop != p) return false;
                c.kind = RowCell::Kind::Double;
                c.d = d;
                break;
            }
            // As PlainInteger reads: up to 18 digits, no leading zero, no "-0".
            const size_t count = static_cast<size_t>(q - digits);
            if (count == 0 || count > 18 || (*digits == '0' && (count != 1 || negative))) return false;
            p = q;
            c.kind = RowCell::Kind::Int;
            c.i = negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
            break;
        }
    }
    while (p < end && IsSpace(*p)) ++p;
    // The parser's read keeps no token for the three words.
    const bool word = c.kind == RowCell::Kind::True || c.kind == RowCell::Kind::False || c.kind == RowCell::Kind::Null;
    c.raw = word ? std::string_view() : std::string_view(start, static_cast<size_t>(p - start));
    return true;
}

// A "Value" member met on a walk of the message's members: a list is counted on the way past,
// and where the runs of a later read by chunks start is noted. False when the parser fails.
bool SeeValue(od::value& value, const char* base, const od::document& doc, ValueSeen& seen) {
    od::json_type type;
    if (value.type().get(type)) return false;
    ++seen.values;
    seen.lastIsList = type == od::json_type::array;
    if (!seen.lastIsList) return true;
    od::array list;
    if (value.get_array().get(list)) return false;
    seen.lastCount = 0;
    seen.chunks.clear();
    seen.rowsEnd = 0;
    for (auto element : list) {
        if (element.error()) return false;
        const size_t offset = static_cast<size_t>(element.value_unsafe().raw_json_token().data() - base);
        if (seen.chunks.empty() || offset - seen.chunks.back().offset >= kChunkBytes)
            seen.chunks.push_back({offset, seen.lastCount});
        ++seen.lastCount;
    }
    // The bracket that closes the rows: the last byte before what follows them.
    const char* after = nullptr;
    if (!const_cast<od::document&>(doc).current_location().get(after)) {
        size_t close = static_cast<size_t>(after - base);
        while (close > 0 && IsSpace(base[close - 1])) --close;
        if (close > 0 && base[close - 1] == ']') seen.rowsEnd = close - 1;
    }
    return true;
}

}  // namespace

// The rows of the open message: the parser's document, walked once per pass.
class TableRowStream {
public:
    od::document doc;
    size_t valueOrdinal = 0;  // the "Value" member (counting repeats) that holds the rows
    size_t count = 0;
    od::array rows;
    od::array_iterator it;
    od::array_iterator end;  // of a chunk's rows
    size_t next = 0;
    bool broken = false;
    std::vector<RowCell> cells;
    JsonValue held;
    uint64_t hash = 0;
    bool hashed = false;
    // Where the rows lie in the message (offsets from `base`, the start of the text the parser
    // read): found on the first walk, or brought by a known shape.
    const char* base = nullptr;
    size_t rowsEnd = 0;
    std::vector<TableMessage::Shape::Chunk> chunks;
    // Read by chunks: `text` is the message, and only the chunk `chunk` (rows `next` up to
    // `chunkEnd`) is in the parser.
    bool chunked = false;
    std::string_view text;
    size_t chunk = 0;
    size_t chunkEnd = 0;
    // Read by scanning (known bytes only): rows in the plain shape are read straight from `text`,
    // row `next` at `scanPos`, each run's first row met where the shape puts it; the first row off
    // that shape hands the rest to the parser, which reads it as it always did.
    bool scanning = false;
    size_t scanPos = 0;
    size_t scanChunk = 0;  // the next run whose start the scan must meet
    // The scanned row's strings that held escapes: their texts, unescaped, and which cells they are.
    std::string unescaped;
    struct Escape {
        size_t cell;
        size_t offset;
    };
    std::vector<Escape> escapes;

    // Known bytes are valid UTF-8 where the parser's first pass would find them so: checked once
    // for all the rows, as the parser checks each run. Bytes the parser took in whole were checked
    // by its first pass (`validated`).
    void startScan(bool validated) {
        scanning = count > 0 && !chunks.empty() && rowsEnd <= text.size() && chunks[0].offset < rowsEnd &&
                   (validated || simdjson::validate_utf8(text.data() + chunks[0].offset, rowsEnd - chunks[0].offset));
        scanPos = scanning ? chunks[0].offset : 0;
        scanChunk = 0;
    }

    void stopScan() {
        scanning = false;
        if (chunked) {
            chunkEnd = 0;  // the parser opens the run holding the next row asked for
            return;
        }
        // The parser's place is still the first row: it is brought to the row the scan stopped at.
        const size_t at = next;
        broken = !seek();
        while (!broken && next < at) {
            ++it;
            ++next;
        }
    }

    // Row `next` scanned into `cells` (its `columns` of them); false, with nothing moved, off the shape.
    bool scanRow(size_t& columns) {
        if (scanChunk < chunks.size() && chunks[scanChunk].row == next) {
            if (chunks[scanChunk].offset != scanPos) return false;
        }
        const char* p = text.data() + scanPos;
        const char* end = text.data() + rowsEnd;
        const char* quickEnd = text.data() + text.size();
        auto skipSpace = [&] {
            while (p < end && IsSpace(*p)) ++p;
        };
        if (p == end || *p != '[') return false;
        ++p;
        skipSpace();
        // Counted in a local: the count held by reference would be stored and read again around
        // every cell's writes.
        size_t n = 0;
        unescaped.clear();
        escapes.clear();
        if (p < end && *p == ']') {
            ++p;
        } else {
            // Cells are written where they stay: the vector only grows, to the widest row.
            RowCell* cell = cells.data();
            size_t room = cells.size();
            for (;;) {
                if (p == end) return false;
                if (n == room) {
                    cells.resize(2 * room + 16);
                    cell = cells.data();
                    room = cells.size();
                }
                if (quickEnd - p >= 18 && static_cast<unsigned char>(*p) - unsigned{'0'} <= 9) {
                    if (room - n < 8) {
                        cells.resize(2 * room + 16);
                        cell = cells.data();
                        room = cells.size();
                    }
                    bool closed = false;
                    const size_t read = IntegerRun(p, end, cell + n, closed);
                    n += read;
                    if (closed) break;
                    if (read > 0) {
                        if (IsSpace(*p)) skipSpace();
                        continue;
                    }
                }
                RowCell& c = cell[n];
                if (quickEnd - p >= 18 && QuickCell(p, end, c)) {
                    // The quick read stops at the comma or bracket it saw after the cell, before
                    // `end`: the byte after that is readable too.
                    ++n;
                    if (*p++ == ']') break;
                    if (IsSpace(*p)) skipSpace();
                    continue;
                }
                const size_t from = unescaped.size();
                bool escaped = false;
                if (!ScanCell(p, end, c, unescaped, escaped)) return false;
                if (escaped) escapes.push_back({n, from});
                ++n;
                const char after = p < end ? *p : '\0';
                if (after == ',') {
                    ++p;
                    skipSpace();
                    continue;
                }
                if (after == ']') {
                    ++p;
                    break;
                }
                return false;
            }
        }
        skipSpace();
        if (next + 1 < count) {
            if (p == end || *p != ',') return false;
            ++p;
            skipSpace();
        } else if (p != end) {
            return false;
        }
        for (const Escape& e : escapes)
            cells[e.cell].text = std::string_view(unescaped.data() + e.offset, cells[e.cell].text.size());
        if (scanChunk < chunks.size() && chunks[scanChunk].row == next) ++scanChunk;
        scanPos = static_cast<size_t>(p - text.data());
        columns = n;
        return true;
    }

    // Parses chunk `k` of the rows alone, as a list of its own.
    bool openChunk(size_t k) {
        Buffers& shared = Shared();
        const size_t from = chunks[k].offset;
        size_t to = k + 1 < chunks.size() ? chunks[k + 1].offset : rowsEnd;
        // Between two chunks: the separator before the next chunk's first row.
        if (k + 1 < chunks.size()) {
            while (to > from && IsSpace(text[to - 1])) --to;
            if (to > from && text[to - 1] == ',') --to;
        }
        const size_t length = to - from + 2;
        const size_t need = length + simdjson::SIMDJSON_PADDING;
        if (shared.capacity < need) {
            shared.text.reset(new char[need]);
            shared.capacity = need;
        }
        char* out = shared.text.get();
        out[0] = '[';
        std::memcpy(out + 1, text.data() + from, to - from);
        out[length - 1] = ']';
        std::memset(out + length, 0, simdjson::SIMDJSON_PADDING);
        if (shared.parser->iterate(simdjson::padded_string_view(out, length, shared.capacity)).get(doc)) return false;
        if (doc.get_array().get(rows) || rows.begin().get(it) || rows.end().get(end)) return false;
        chunk = k;
        next = chunks[k].row;
        chunkEnd = k + 1 < chunks.size() ? chunks[k + 1].row : count;
        return true;
    }

    // `it` at row `index` (below count); false when the rows cannot be read there.
    bool reach(size_t index) {
        if (broken) return false;
        if (chunked) {
            if (index < next || index >= chunkEnd) {
                // The chunk holding the row: the last one that starts at or before it.
                const auto after = std::upper_bound(chunks.begin(), chunks.end(), index,
                                                    [](size_t i, const TableMessage::Shape::Chunk& c) { return i < c.row; });
                broken = !openChunk(static_cast<size_t>(after - chunks.begin()) - 1);
            }
            // A chunk holds the rows its shape gives it, but checked: past its end is nothing to read.
            while (!broken && next < index) {
                if (!(it != end)) broken = true;
                else {
                    ++it;
                    ++next;
                }
            }
            if (!broken && !(it != end)) broken = true;
            return !broken;
        }
        if (index < next) broken = !seek();
        while (!broken && next < index) {
            ++it;
            ++next;
        }
        return !broken;
    }

    // Back to the first row of the chosen "Value" member.
    bool seek() {
        if (chunked) return openChunk(0);
        doc.rewind();
        od::object object;
        if (doc.get_object().get(object)) return false;
        size_t ordinal = 0;
        for (auto field : object) {
            std::string_view key;
            if (field.unescaped_key().get(key)) return false;
            if (key != "Value" || ordinal++ != valueOrdinal) continue;
            od::value value;
            if (field.value().get(value) || value.get_array().get(rows)) return false;
            if (rows.begin().get(it)) return false;
            next = 0;
            return true;
        }
        return false;
    }

    RowSource row(size_t index) {
        RowSource source;
        if (scanning) {
            if (index == 0 && next != 0) {
                next = 0;
                scanPos = chunks[0].offset;
                scanChunk = 0;
            }
            size_t n = 0;
            if (index == next && index < count && scanRow(n)) {
                ++next;
                source.cells = cells.data();
                source.count = n;
                source.isArray = true;
                return source;
            }
            stopScan();
        }
        if (index >= count || !reach(index)) {
            source.unreadable = true;
            return source;
        }
        od::value value;
        od::json_type type;
        if ((*it).get(value) || value.type().get(type)) {
            broken = true;
            source.unreadable = true;
            return source;
        }
        if (type != od::json_type::array) {
            ++it;
            ++next;
            return source;
        }
        od::array columns;
        if (value.get_array().get(columns)) {
            broken = true;
            source.unreadable = true;
            return source;
        }
        // Cells are written where they stay: the vector only grows, to the widest row.
        size_t n = 0;
        for (auto element : columns) {
            od::value column;
            if (n == cells.size()) cells.emplace_back();
            RowCell& c = cells[n];
            c = RowCell();
            if (element.get(column) || !ReadCell(column, c)) {
                broken = true;
                source.unreadable = true;
                return source;
            }
            ++n;
        }
        ++it;
        ++next;
        source.cells = cells.data();
        source.count = n;
        source.isArray = true;
        return source;
    }

    const JsonValue& value(size_t index) {
        if (scanning) stopScan();
        held = JsonValue();
        if (index >= count || !reach(index)) return held;
        od::value value;
        std::string_view raw;
        od::json_type type;
        bool ok = !(*it).get(value) && !value.type().get(type);
        if (ok) {
            if (type == od::json_type::array) {
                od::array a;
                ok = !value.get_array().get(a) && !a.raw_json().get(raw);
            } else if (type == od::json_type::object) {
                od::object o;
                ok = !value.get_object().get(o) && !o.raw_json().get(raw);
            } else {
                raw = value.raw_json_token();
            }
        }
        if (!ok || !JsonParse(raw, held)) {
            broken = true;
            held = JsonValue();
            return held;
        }
        ++it;
        ++next;
        return held;
    }
};

// ---- TableRows ----

bool TableRows::isList() const { return m_stream ? true : m_json->is_array(); }

size_t TableRows::size() const {
    if (m_stream) return m_stream->count;
    return m_json->is_array() ? m_json->size() : 0;
}

RowSource TableRows::row(size_t index) const {
    if (m_stream) return m_stream->row(index);
    RowSource source;
    source.json = &(*m_json)[index];
    return source;
}

const JsonValue& TableRows::value(size_t index) const {
    if (m_stream) return m_stream->value(index);
    return (*m_json)[index];
}

// ---- TableMessage ----

TableMessage::TableMessage() = default;

TableMessage::~TableMessage() {
    if (m_stream) Shared().inUse = false;
}

std::string TableMessage::Shape::text() const {
    std::string out = "xxh3 ";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%016llx %zu %zu %zu", static_cast<unsigned long long>(hash), valueOrdinal,
                  count, rowsEnd);
    out += buffer;
    for (const Chunk& c : chunks) {
        std::snprintf(buffer, sizeof buffer, " %zu:%zu", c.offset, c.row);
        out += buffer;
    }
    return out;
}

std::optional<TableMessage::Shape> TableMessage::Shape::Parse(std::string_view text) {
    constexpr std::string_view kTag = "xxh3 ";
    if (text.substr(0, kTag.size()) != kTag) return std::nullopt;
    const char* p = text.data() + kTag.size();
    const char* end = text.data() + text.size();
    Shape shape;
    auto field = [&](auto& out, int base) {
        const auto [next, ec] = std::from_chars(p, end, out, base);
        if (ec != std::errc() || next == p) return false;
        p = next;
        return true;
    };
    auto mark = [&](char c) { return p != end && *p++ == c; };
    if (!field(shape.hash, 16) || !mark(' ') || !field(shape.valueOrdinal, 10) || !mark(' ') ||
        !field(shape.count, 10) || !mark(' ') || !field(shape.rowsEnd, 10))
        return std::nullopt;
    while (p != end) {
        Chunk c;
        if (!mark(' ') || !field(c.offset, 10) || !mark(':') || !field(c.row, 10)) return std::nullopt;
        // Runs in order, each of at least one row, all before the closing bracket.
        const bool first = shape.chunks.empty();
        if (first ? c.row != 0 : c.row <= shape.chunks.back().row || c.offset <= shape.chunks.back().offset)
            return std::nullopt;
        if (c.row >= shape.count || c.offset >= shape.rowsEnd) return std::nullopt;
        shape.chunks.push_back(c);
    }
    if (shape.chunks.empty() != (shape.count == 0)) return std::nullopt;
    return shape;
}

TableMessage::Shape TableMessage::shape(std::string_view bytes) const {
    const TableRowStream& s = *m_stream;
    return Shape{s.hashed ? s.hash : Hash(bytes), s.valueOrdinal, s.count, s.rowsEnd, s.chunks};
}

TableMessage::Opened TableMessage::open(std::string_view bytes, size_t readable, bool withinCaps, const Shape* known,
                                        const uint64_t* bytesHash) {
    Buffers& shared = Shared();
    if (!shared.parser) shared.parser = std::make_unique<od::parser>();
    m_stream = std::make_unique<TableRowStream>();
    shared.inUse = true;
    TableRowStream& s = *m_stream;
    if (bytesHash) {
        s.hash = *bytesHash;
        s.hashed = true;
    }
    if (known) {
        if (!s.hashed) s.hash = Hash(bytes);
        s.hashed = true;
        if (s.hash == known->hash && known->rowsEnd < bytes.size()) {
            // These bytes loaded before: they are within the caps, one object, and their rows are
            // where the shape says. Only the rows are parsed, a chunk at a time.
            shared.holding = false;
            s.chunked = true;
            s.text = bytes;
            s.valueOrdinal = known->valueOrdinal;
            s.count = known->count;
            s.rowsEnd = known->rowsEnd;
            s.chunks = known->chunks;
            if (s.count == 0) return Opened::Ok;
            // The parser only opens a run when a row is off the plain shape (the scan's first
            // failure, or bytes it cannot take at all): rows that scan are never parsed twice.
            s.startScan(false);
            if (!s.scanning && !s.openChunk(0)) return Opened::Unreadable;
            return Opened::Ok;
        }
    }
    // A message from outside (a reply, or its cached copy) is held to the table caps before the
    // parser walks it: depth, values and members are bounded whatever the bytes say. A member of a
    // table reply was held to them with the whole reply.
    std::string why;
    if (!withinCaps && !JsonWithinLimits(bytes, kTableJsonLimits, &why)) {
        shared.holding = false;
        platform::Log::Error("TableMessage: " + why);
        return Opened::Unreadable;
    }
    // The document a quick look (ReadTableId) left is taken when it was read from these very
    // bytes: the same place and length, the same hash, and, for a padded copy, the same bytes.
    bool same = false;
    if (shared.holding && shared.heldSize == bytes.size() && shared.heldData == bytes.data()) {
        const uint64_t hash = s.hashed ? s.hash : Hash(bytes);
        same = hash == shared.heldHash &&
               (shared.heldBase == bytes.data() ||
                (bytes.empty() || std::memcmp(bytes.data(), shared.heldBase, bytes.size()) == 0));
        s.hash = hash;
        s.hashed = true;
    }
    shared.holding = false;
    ValueSeen seen;
    if (same) {
        // Its walk went over every member, the rows counted: the document is only rewound.
        s.doc = std::move(shared.held);
        s.doc.rewind();
        s.base = shared.heldBase;
        seen = std::move(shared.heldSeen);
        od::json_type type;
        if (s.doc.type().get(type)) return Opened::Unreadable;
        if (type != od::json_type::object) return Opened::NotObject;
    } else {
        const simdjson::padded_string_view padded = Padded(shared.text, shared.capacity, bytes, readable);
        if (shared.parser->iterate(padded).get(s.doc)) return Opened::Unreadable;
        s.base = padded.data();
        od::json_type type;
        if (s.doc.type().get(type)) return Opened::Unreadable;
        if (type != od::json_type::object) return Opened::NotObject;
        od::object object;
        if (s.doc.get_object().get(object)) return Opened::Unreadable;
        for (auto field : object) {
            std::string_view key;
            if (field.unescaped_key().get(key)) return Opened::Unreadable;
            if (key != "Value") continue;
            // Counted on the way past: the rows are walked once here and once when they are read.
            od::value value;
            if (field.value().get(value) || !SeeValue(value, s.base, s.doc, seen)) return Opened::Unreadable;
        }
        if (!AtEnd(s.doc)) return Opened::Unreadable;
    }
    const size_t values = seen.values;
    const bool lastIsList = seen.lastIsList;
    const size_t lastCount = seen.lastCount;
    s.chunks = std::move(seen.chunks);
    s.rowsEnd = seen.rowsEnd;
    if (values == 0) return Opened::NoValue;
    if (!lastIsList) return Opened::NotList;
    s.valueOrdinal = values - 1;
    if (!s.seek()) return Opened::Unreadable;
    s.count = lastCount;
    // The rows in the plain shape are read straight from the text the parser indexed.
    s.text = std::string_view(s.base, bytes.size());
    s.startScan(true);
    return Opened::Ok;
}

TableRows TableMessage::rows() { return TableRows(TableRows::FromStream{}, *m_stream); }

namespace {

// Runs `read(doc, base, seen, clean)` over the bytes' document with the shared parser, or a parser
// of its own while a message is open; `base` is the text the parser reads. `read` sets `clean` when
// it walked every member without a parser error, noting what it saw of "Value" in `seen`; such a
// document of the shared parser is held for a load of the same bytes.
template <class Read>
bool WithDocument(std::string_view bytes, size_t readable, Read read) {
    Buffers& shared = Shared();
    bool clean = false;
    if (!shared.inUse) {
        if (!shared.parser) shared.parser = std::make_unique<od::parser>();
        shared.holding = false;
        const simdjson::padded_string_view padded = Padded(shared.text, shared.capacity, bytes, readable);
        od::document doc;
        if (shared.parser->iterate(padded).get(doc)) return false;
        ValueSeen seen;
        const bool result = read(doc, padded.data(), seen, clean);
        if (clean) {
            shared.held = std::move(doc);
            shared.heldBase = padded.data();
            shared.heldData = bytes.data();
            shared.heldSize = bytes.size();
            shared.heldHash = TableMessage::Hash(bytes);
            shared.heldSeen = std::move(seen);
            shared.holding = true;
        }
        return result;
    }
    od::parser parser;
    std::unique_ptr<char[]> text;
    size_t capacity = 0;
    od::document doc;
    const simdjson::padded_string_view padded = Padded(text, capacity, bytes, readable);
    if (parser.iterate(padded).get(doc)) return false;
    ValueSeen seen;
    return read(doc, padded.data(), seen, clean);
}

}  // namespace

bool TableMessage::ReadTableId(std::string_view bytes, int32_t& out, size_t readable) {
    out = 0;
    return WithDocument(bytes, readable, [&out](od::document& doc, const char* base, ValueSeen& seen, bool& clean) {
        od::object object;
        if (doc.get_object().get(object)) return false;
        RowCell id;
        bool found = false;
        for (auto field : object) {
            std::string_view key;
            if (field.unescaped_key().get(key)) return false;
            if (key == "Value") {
                // Counted on the way past, for the load that follows.
                od::value value;
                if (field.value().get(value) || !SeeValue(value, base, doc, seen)) return false;
                continue;
            }
            if (key != "TableId") continue;
            od::value value;
            RowCell c;
            if (field.value().get(value) || !ReadCell(value, c)) return false;
            id = c;
            found = true;
        }
        if (!AtEnd(doc)) return false;
        clean = true;
        return found && RowCellToInt(id, out);
    });
}

bool TableMessage::IsObject(std::string_view bytes, size_t readable) {
    return WithDocument(bytes, readable, [](od::document& doc, const char*, ValueSeen&, bool&) {
        od::object object;
        if (doc.get_object().get(object)) return false;
        for (auto field : object) {
            std::string_view key;
            if (field.unescaped_key().get(key)) return false;
        }
        return AtEnd(doc);
    });
}

void TableMessage::ReleaseBuffers() {
    Buffers& shared = Shared();
    if (shared.inUse) return;
    // Buffers no larger than a chunk's are kept for the next message.
    constexpr size_t kKeep = 2 * kChunkBytes;
    if ((!shared.parser || shared.parser->capacity() <= kKeep) && shared.capacity <= kKeep) return;
    shared.holding = false;
    shared.held = od::document();
    shared.parser.reset();
    shared.text.reset();
    shared.capacity = 0;
}
