#include "data/rows/RowReader.h"

#include <nlohmann/json.hpp>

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

std::vector<int32_t> RowReader::IntArray(size_t index) {
    const JsonValue* v = column(index);
    if (!v) return {};
    JsonValue parsed;
    const JsonValue* list = v;
    if (v->is_string()) {
        const std::string& text = v->get_ref<const std::string&>();
        if (text == "0") return {0};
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
