#pragma once
// Reads one reference-table row (a JSON array) by column position.
//
// Row types are built from a reader: each accessor converts one column the way the tables expect
// (integers from a JSON number or numeric text, text from any scalar). The first column that is
// missing or does not convert marks the reader failed, with a message naming the row type and the
// column; later reads return zero values. The loader checks ok() after building the row, so a row
// constructor simply reads its columns in order.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/wire/Json.h"

class RowReader {
public:
    // `row` must outlive the reader. A row that is not a JSON array fails at once.
    RowReader(const JsonValue& row, std::string_view rowType);

    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }
    std::string_view rowType() const { return m_rowType; }

    // Number of columns (0 when the row is not an array).
    size_t size() const;
    // Whether the row has the column: optional tail columns are read only when present.
    bool has(size_t column) const { return column < size(); }

    int32_t Int(size_t column);
    int64_t Long(size_t column);
    float Float(size_t column);
    std::string Str(size_t column);
    // An integer-array column: JSON-array text ("[1,2]"), a JSON array, or "0"; an empty list and
    // "0" both give the one-element list {0}.
    std::vector<int32_t> IntArray(size_t column);
    // The column as decoded JSON (nullptr, and the reader failed, when missing).
    const JsonValue* Raw(size_t column);

    // Marks the row failed with a message (the first failure is kept).
    void fail(std::string message);

    // The row itself, for row types that hand it on whole.
    const JsonValue& row() const { return m_row; }

private:
    const JsonValue* column(size_t index);

    const JsonValue& m_row;
    std::string m_rowType;
    std::string m_error;
};
