#include "data/rows/RowReader.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string_view>

#include "data/wire/JsonDecode.h"

RowReader::RowReader(const JsonValue& row, std::string_view rowType) : m_row(row), m_rowType(rowType) {
    if (!m_row.is_array()) fail(m_rowType + ": row is not an array");
}

size_t RowReader::size() const { return m_row.is_array() ? m_row.size() : 0; }

void RowReader::fail(std::string message) {
    if (m_error.empty()) m_error = std::move(message);
}

const JsonValue* RowReader::column(size_t index) {
    if (!ok()) return nullptr;
    if (index >= size()) {
        fail(m_rowType + ": column " + std::to_string(index) + " missing (row has " + std::to_string(size()) +
             ")");
        return nullptr;
    }
    return &m_row[index];
}

const JsonValue* RowReader::Raw(size_t index) { return column(index); }

int32_t RowReader::Int(size_t index) {
    const JsonValue* v = column(index);
    int32_t out = 0;
    if (v && !JsonDecode::TryToInt(*v, out))
        fail(m_rowType + ": column " + std::to_string(index) + " is not a 32-bit integer: " + JsonDump(*v));
    return ok() ? out : 0;
}

int64_t RowReader::Long(size_t index) {
    const JsonValue* v = column(index);
    int64_t out = 0;
    if (v && !JsonDecode::TryToLong(*v, out))
        fail(m_rowType + ": column " + std::to_string(index) + " is not a 64-bit integer: " + JsonDump(*v));
    return ok() ? out : 0;
}

float RowReader::Float(size_t index) {
    const JsonValue* v = column(index);
    float out = 0.f;
    if (v && !JsonDecode::TryToFloat(*v, out))
        fail(m_rowType + ": column " + std::to_string(index) + " is not a number: " + JsonDump(*v));
    return ok() ? out : 0.f;
}

std::string RowReader::Str(size_t index) {
    const JsonValue* v = column(index);
    std::string out;
    if (v && !JsonDecode::TryToString(*v, out))
        fail(m_rowType + ": column " + std::to_string(index) + " is not text: " + JsonDump(*v));
    return ok() ? out : std::string();
}

namespace {

bool IsJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The common shape of an integer-list column, "[1,-2, 3]", read without building a JSON value.
// Anything else (other tokens, leading zeros, "-0", values outside 32 bits, a stray comma) is
// left to the full parse, so odd input reads and fails exactly as it always did.
bool ScanIntList(std::string_view text, std::vector<int32_t>& out) {
    size_t i = 0;
    const size_t n = text.size();
    auto skipSpace = [&] {
        while (i < n && IsJsonSpace(text[i])) ++i;
    };
    skipSpace();
    if (i == n || text[i] != '[') return false;
    ++i;
    skipSpace();
    out.clear();
    if (i < n && text[i] == ']') {
        ++i;
    } else {
        for (;;) {
            const bool negative = i < n && text[i] == '-';
            if (negative) ++i;
            const size_t first = i;
            int64_t value = 0;
            while (i < n && text[i] >= '0' && text[i] <= '9' && i - first < 11) value = value * 10 + (text[i++] - '0');
            const size_t digits = i - first;
            if (digits == 0 || digits > 10 || (digits > 1 && text[first] == '0')) return false;
            if (i < n && text[i] >= '0' && text[i] <= '9') return false;
            if (negative) {
                if (value == 0) return false;
                value = -value;
            }
            if (value < INT32_MIN || value > INT32_MAX) return false;
            out.push_back(static_cast<int32_t>(value));
            skipSpace();
            if (i < n && text[i] == ',') {
                ++i;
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
    return i == n;
}

}  // namespace

std::vector<int32_t> RowReader::IntArray(size_t index) {
    const JsonValue* v = column(index);
    if (!v) return {};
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
            fail(m_rowType + ": column " + std::to_string(index) + " is not an integer list: " + text);
            return {};
        }
        list = &parsed;
    }
    if (list->is_number()) {
        int32_t single = 0;
        if (JsonDecode::TryToInt(*list, single) && single == 0) return {0};
    }
    if (!list->is_array()) {
        fail(m_rowType + ": column " + std::to_string(index) + " is not an integer list: " + JsonDump(*v));
        return {};
    }
    std::vector<int32_t> out;
    out.reserve(list->size());
    for (const auto& element : *list) {
        int32_t n = 0;
        if (!JsonDecode::TryToInt(element, n)) {
            fail(m_rowType + ": column " + std::to_string(index) + " holds a non-integer: " + JsonDump(element));
            return {};
        }
        out.push_back(n);
    }
    if (out.empty()) out.push_back(0);
    return out;
}
