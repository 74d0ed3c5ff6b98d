/*
 * Converts the columns of one table row to C++ values from either of two sources: a decoded JSON
 * array (m_row set) or cells read from bytes (m_cells and m_count). For cells, the accessors try
 * shortcuts such as CellInteger and ScanIntList first, then turn the cell into a JsonValue through
 * RowCellValue, so JsonDecode settles odd input. Errors gather in m_error: the first one sticks,
 * and from then on column() and cell() return nullptr, so the accessors give zero or empty
 * results.
 */
#include "data/rows/RowReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "data/wire/JsonDecode.h"

// Builds the value that JsonDecode and JsonDump take, so a cell can go through the same
// conversions as a column of a decoded row.
JsonValue RowCellValue(const RowCell& cell) {
    switch (cell.kind) {
        case RowCell::Kind::Null: return JsonValue();
        case RowCell::Kind::False: return JsonValue(false);
        case RowCell::Kind::True: return JsonValue(true);
        // The general decoder keeps non-negative integers unsigned.
        case RowCell::Kind::Int:
            return cell.i >= 0 ? JsonValue(static_cast<uint64_t>(cell.i)) : JsonValue(cell.i);
        case RowCell::Kind::Uint: return JsonValue(cell.u);
        case RowCell::Kind::Double: return JsonValue(cell.d);
        case RowCell::Kind::String: return JsonValue(std::string(cell.text));
        // Containers and Other numbers are parsed again from raw. Text that does not parse gives a
        // discarded value, which in nlohmann::json is neither an array, a string nor a number.
        default: {
            JsonValue value;
            if (!JsonParse(cell.raw, value)) return JsonValue(JsonValue::value_t::discarded);
            return value;
        }
    }
}

namespace {

// Plain decimal text ("12", "-7"): the common shape of numeric text columns. Anything else
// (signs, spaces, long digit runs) is left to the general rules.
bool PlainIntegerText(std::string_view s, int64_t& out) {
    size_t i = 0;
    const bool negative = !s.empty() && s[0] == '-';
    if (negative) i = 1;
    // Counted without the sign, so "" and "-" both have 0 digits and are refused.
    const size_t digits = s.size() - i;
    // 18 digits stay below 10^18, so v cannot overflow int64_t in the loop.
    if (digits == 0 || digits > 18) return false;
    int64_t v = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    // Written last, so a refused text leaves out untouched. Leading zeros and "-0" pass here:
    // "007" gives 7 and "-0" gives 0.
    out = negative ? -v : v;
    return true;
}

// Compares as int64_t: for int32_t the value 2147483648 is refused, while for int64_t every value
// passes.
template <class T>
bool InRange(int64_t v) {
    return v >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
           v <= static_cast<int64_t>(std::numeric_limits<T>::max());
}

// The integer rules on the usual cells; false in `handled` leaves the cell to the general rules.
template <class T>
bool CellInteger(const RowCell& c, T& out, bool& handled) {
    // The two results make three outcomes: handled and true is a finished value, handled and false
    // is a number outside T, and not handled means nothing was decided here.
    handled = true;
    out = 0;
    int64_t v = 0;
    switch (c.kind) {
        case RowCell::Kind::Null: return true;
        case RowCell::Kind::False: return true;
        case RowCell::Kind::True: out = 1; return true;
        case RowCell::Kind::Int: v = c.i; break;
        case RowCell::Kind::String:
            if (!PlainIntegerText(c.text, v)) {
                handled = false;
                return false;
            }
            break;
        default: handled = false; return false;
    }
    if (!InRange<T>(v)) return false;
    out = static_cast<T>(v);
    return true;
}

// The four whitespace characters of JSON. std::isspace would also accept form feed and vertical
// tab, which a JSON parser rejects.
bool IsJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The lists are short: a list is read into a small buffer, the longer ones grown past it.
constexpr size_t kSmallList = RowReader::kShortList;

// The common shape of an integer-list column, "[1,-2, 3]", read without building a JSON value:
// its `count` values, in `small` when they fit, else in `more`. Anything else (other tokens,
// leading zeros, "-0", values outside 32 bits, a stray comma) is left to the full parse, so odd
// input reads and fails exactly as it always did.
bool ScanIntList(std::string_view text, int32_t (&small)[kSmallList], std::vector<int32_t>& more, size_t& count) {
    // On a false return small, more and count may be partly written, so they mean something only
    // on true.
    size_t i = 0;
    const size_t n = text.size();
    auto skipSpace = [&] {
        while (i < n && IsJsonSpace(text[i])) ++i;
    };
    skipSpace();
    if (i == n || text[i] != '[') return false;
    ++i;
    skipSpace();
    count = 0;
    if (i < n && text[i] == ']') {
        ++i;
    } else {
        for (;;) {
            const bool negative = i < n && text[i] == '-';
            if (negative) ++i;
            // Marks where the digits begin, so the sign does not count towards the limits. The
            // loop below stops after 11 digits, enough to recognise a run that is too long while
            // value still fits int64_t.
            const size_t first = i;
            int64_t value = 0;
            while (i < n && text[i] >= '0' && text[i] <= '9' && i - first < 11) value = value * 10 + (text[i++] - '0');
            const size_t digits = i - first;
            // An int32_t has at most 10 digits. Zero may stand alone but not lead, as JSON forbids
            // it, so "[01]" is refused.
            if (digits == 0 || digits > 10 || (digits > 1 && text[first] == '0')) return false;
            if (i < n && text[i] >= '0' && text[i] <= '9') return false;
            if (negative) {
                if (value == 0) return false;
                value = -value;
            }
            // Ten digits can still be too large: 3000000000 gets this far and is refused here.
            if (value < INT32_MIN || value > INT32_MAX) return false;
            if (count < kSmallList) {
                small[count] = static_cast<int32_t>(value);
            } else {
                // The 17th value moves the list to more: the 16 values in small are copied first,
                // so more holds the whole list in order.
                if (count == kSmallList) more.assign(small, small + kSmallList);
                more.push_back(static_cast<int32_t>(value));
            }
            ++count;
            skipSpace();
            if (i < n && text[i] == ',') {
                ++i;
                // The next round must find a number, so "[1,]" stops at digits == 0.
                skipSpace();
                continue;
            }
            if (i < n && text[i] == ']') {
                ++i;
                break;
            }
            return false;
        }
    }
    skipSpace();
    // Anything but whitespace after the bracket, as in "[1] x", refuses the whole text.
    return i == n;
}

// The same into one vector, sized once.
bool ScanIntList(std::string_view text, std::vector<int32_t>& out) {
    int32_t small[kSmallList];
    size_t count = 0;
    out.clear();
    if (!ScanIntList(text, small, out, count)) return false;
    // A longer list is already complete in out; one of up to 16 values is still in small and has
    // to be copied.
    if (count <= kSmallList) out.assign(small, small + count);
    return true;
}

}  // namespace

// A handled cell is final either way: a number outside 32 bits is refused without building JSON,
// because no failure text is needed here, unlike in IntSlow.
bool RowCellToInt(const RowCell& cell, int32_t& out) {
    bool handled = false;
    const bool converted = CellInteger(cell, out, handled);
    if (handled) return converted;
    return JsonDecode::TryToInt(RowCellValue(cell), out);
}

// Keeps a view of rowType, not a copy, so the characters behind it must outlive the reader too.
RowReader::RowReader(const JsonValue& row, std::string_view rowType) : m_row(&row), m_rowType(rowType) {
    if (!m_row->is_array()) fail(std::string(m_rowType) + ": row is not an array");
}

RowReader::RowReader(const RowSource& row, std::string_view rowType)
    : m_row(row.json), m_cells(row.cells), m_count(row.count), m_rowType(rowType) {
    if (row.unreadable) {
        // With both sources dropped size() is 0, so has() and PeekInt() find no columns in an
        // unreadable row.
        m_row = nullptr;
        m_count = 0;
        fail(std::string(m_rowType) + ": row is not readable JSON");
        return;
    }
    // Decoded JSON wins over cells when the source carries both.
    if (m_row) {
        if (!m_row->is_array()) fail(std::string(m_rowType) + ": row is not an array");
        return;
    }
    if (!row.isArray) {
        m_count = 0;
        fail(std::string(m_rowType) + ": row is not an array");
    }
}

RowReader::~RowReader() = default;

size_t RowReader::size() const {
    if (m_row) return m_row->is_array() ? m_row->size() : 0;
    return m_count;
}

// ok() tests whether m_error is empty, so a failure counts only if its message is not empty.
void RowReader::fail(std::string message) {
    if (m_error.empty()) m_error = std::move(message);
}

const JsonValue* RowReader::column(size_t index) {
    if (!ok()) return nullptr;
    if (index >= size()) {
        fail(std::string(m_rowType) + ": column " + std::to_string(index) + " missing (row has " +
             std::to_string(size()) + ")");
        return nullptr;
    }
    if (m_row) return &(*m_row)[index];
    // The unique_ptr keeps the value at its address while m_held grows, so a pointer handed out
    // earlier stays valid for the reader's life. Reading the same cell again decodes and stores
    // another value.
    m_held.push_back(std::make_unique<JsonValue>(RowCellValue(m_cells[index])));
    return m_held.back().get();
}

const RowCell* RowReader::cell(size_t index) {
    if (!ok()) return nullptr;
    // Used for rows read from bytes, where size() equals m_count. An index refused here is
    // therefore also refused by column(), before it touches m_cells.
    if (index >= m_count) {
        column(index);  // fails with the missing-column text
        return nullptr;
    }
    return &m_cells[index];
}

// The dumped value follows what directly, so what must end with its own separator, such as ": ".
void RowReader::failColumn(size_t index, const char* what, const JsonValue& value) {
    fail(std::string(m_rowType) + ": column " + std::to_string(index) + " " + what + JsonDump(value));
}

const JsonValue* RowReader::Raw(size_t index) { return column(index); }

// A byte row is checked through cell(), since column() would build and hold a JsonValue that
// nobody reads.
void RowReader::Require(size_t index) {
    if (m_row) column(index);
    else cell(index);
}

// Does not look at m_error, so it still answers after the reader has failed, and it never marks a
// failure itself.
bool RowReader::PeekInt(size_t index, int32_t& out) const {
    out = 0;
    if (index >= size()) return false;
    if (m_row) return JsonDecode::TryToInt((*m_row)[index], out);
    return RowCellToInt(m_cells[index], out);
}

// Takes what the inline test in Int lets through. A cell with the text "12" ends in CellInteger;
// one holding 3000000000 is handled but not converted, so it goes on to column(), where a failure
// can quote the value.
int32_t RowReader::IntSlow(size_t index) {
    int32_t out = 0;
    if (!m_row) {
        const RowCell* c = cell(index);
        if (!c) return 0;
        bool handled = false;
        const bool converted = CellInteger(*c, out, handled);
        if (handled && converted) return out;
        // The general rules decide, and word the failure.
    }
    const JsonValue* v = column(index);
    if (v && !JsonDecode::TryToInt(*v, out)) failColumn(index, "is not a 32-bit integer: ", *v);
    // Tests the reader, not the conversion: whatever out holds after a failure, the caller gets 0.
    return ok() ? out : 0;
}

// Same steps as IntSlow, but with int64_t the range test refuses nothing. Uint and Double cells,
// containers and text such as a 19-digit number go on to TryToLong.
int64_t RowReader::Long(size_t index) {
    int64_t out = 0;
    if (!m_row) {
        const RowCell* c = cell(index);
        if (!c) return 0;
        bool handled = false;
        const bool converted = CellInteger(*c, out, handled);
        if (handled && converted) return out;
    }
    const JsonValue* v = column(index);
    if (v && !JsonDecode::TryToLong(*v, out)) failColumn(index, "is not a 64-bit integer: ", *v);
    return ok() ? out : 0;
}

float RowReader::Float(size_t index) {
    float out = 0.f;
    if (!m_row) {
        const RowCell* c = cell(index);
        if (!c) return 0.f;
        switch (c->kind) {
            case RowCell::Kind::Null:
            case RowCell::Kind::False: return 0.f;
            case RowCell::Kind::True: return 1.f;
            case RowCell::Kind::Int: return static_cast<float>(c->i);
            case RowCell::Kind::Uint: return static_cast<float>(c->u);
            case RowCell::Kind::Double: {
                const float v = static_cast<float>(c->d);
                // 1e39 is finite as a double but infinite as a float, so it leaves the switch; a
                // cell that is already infinite or NaN is returned as it is.
                if (std::isfinite(c->d) && !std::isfinite(v)) break;  // beyond float range: the general rules fail it
                return v;
            }
            default: break;
        }
    }
    const JsonValue* v = column(index);
    if (v && !JsonDecode::TryToFloat(*v, out)) failColumn(index, "is not a number: ", *v);
    return ok() ? out : 0.f;
}

std::string RowReader::StrSlow(size_t index) {
    std::string out;
    if (!m_row) {
        const RowCell* c = cell(index);
        if (!c) return out;
        if (c->kind == RowCell::Kind::String) return std::string(c->text);
        // Null reads as empty text without failing the reader.
        if (c->kind == RowCell::Kind::Null) return out;
    }
    const JsonValue* v = column(index);
    if (v && !JsonDecode::TryToString(*v, out)) failColumn(index, "is not text: ", *v);
    return ok() ? out : std::string();
}

bool RowReader::ShortIntArray(size_t index, int32_t (&out)[kShortList], size_t& count) const {
    const RowCell* c = plainCell(index);
    if (!c || c->kind != RowCell::Kind::String) return false;
    if (c->text == "0") {
        out[0] = 0;
        count = 1;
        return true;
    }
    // Allocates nothing for a list of up to 16 values; a 17th fills it, and the count test then
    // refuses the list.
    std::vector<int32_t> more;
    if (!ScanIntList(c->text, out, more, count) || count > kShortList) return false;
    // An empty list reads as {0}, as IntArray gives it.
    if (count == 0) {
        out[0] = 0;
        count = 1;
    }
    return true;
}

std::vector<int32_t> RowReader::IntArray(size_t index) {
    if (!m_row) {
        const RowCell* c = cell(index);
        if (!c) return {};
        std::vector<int32_t> scanned;
        if (c->kind == RowCell::Kind::String) {
            if (c->text == "0") return {0};
            if (ScanIntList(c->text, scanned)) {
                if (scanned.empty()) scanned.push_back(0);
                return scanned;
            }
        } else if (c->kind == RowCell::Kind::Array && ScanIntList(c->raw, scanned)) {
            if (scanned.empty()) scanned.push_back(0);
            return scanned;
        }
    }
    const JsonValue* v = column(index);
    if (!v) return {};
    // Declared outside the string branch because list may point to it until the method returns.
    JsonValue parsed;
    const JsonValue* list = v;
    if (v->is_string()) {
        const std::string& text = v->get_ref<const std::string&>();
        if (text == "0") return {0};
        std::vector<int32_t> scanned;
        if (ScanIntList(text, scanned)) {
            if (scanned.empty()) scanned.push_back(0);
            return scanned;
        }
        if (!JsonParse(text, parsed)) {
            fail(std::string(m_rowType) + ": column " + std::to_string(index) + " is not an integer list: " + text);
            return {};
        }
        list = &parsed;
    }
    // A bare number passes as a list only when it is 0: the text " 0 " parses to 0 and gives {0},
    // while "5" fails below.
    if (list->is_number()) {
        int32_t single = 0;
        if (JsonDecode::TryToInt(*list, single) && single == 0) return {0};
    }
    if (!list->is_array()) {
        failColumn(index, "is not an integer list: ", *v);
        return {};
    }
    std::vector<int32_t> out;
    out.reserve(list->size());
    for (const auto& element : *list) {
        int32_t n = 0;
        // One bad element discards the values gathered so far, and the message quotes that element
        // instead of the column.
        if (!JsonDecode::TryToInt(element, n)) {
            failColumn(index, "holds a non-integer: ", element);
            return {};
        }
        out.push_back(n);
    }
    if (out.empty()) out.push_back(0);
    return out;
}
