#pragma once
// Reads one reference-table row (a JSON array) by column position.
//
// Row types are built from a reader: each accessor converts one column the way the tables expect
// (integers from a JSON number or numeric text, text from any scalar). The first column that is
// missing or does not convert marks the reader failed, with a message naming the row type and the
// column; later reads return zero values. The loader checks ok() after building the row, so a row
// constructor simply reads its columns in order.
//
// A row comes either as decoded JSON or as the cells the table decoder read from the message's
// bytes (data/tables/TableRows.h); both read and fail alike.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/wire/Json.h"

// One column of a row read from its bytes: the scalar already decoded, containers as their text.
struct RowCell {
    enum class Kind : uint8_t { Null, False, True, Int, Uint, Double, String, Array, Object, Other };
    Kind kind = Kind::Null;
    union {
        int64_t i;
        uint64_t u;
        double d;
    };
    std::string_view raw;   // the column's JSON text (a string with its quotes; "Other": a number
                            // only the general decoder reads, such as one beyond 64 bits)
    std::string_view text;  // strings: the unescaped text
    RowCell() : i(0) {}
};

// A row handed to a reader: decoded JSON, or cells read from bytes.
struct RowSource {
    const JsonValue* json = nullptr;
    const RowCell* cells = nullptr;
    size_t count = 0;
    bool isArray = false;
    bool unreadable = false;  // the row's bytes are not JSON
};

class RowReader {
public:
    // `row` must outlive the reader. A row that is not a JSON array fails at once.
    RowReader(const JsonValue& row, std::string_view rowType);
    RowReader(const RowSource& row, std::string_view rowType);
    ~RowReader();

    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }
    std::string_view rowType() const { return m_rowType; }

    // Number of columns (0 when the row is not an array).
    size_t size() const;
    // Whether the row has the column: optional tail columns are read only when present.
    bool has(size_t column) const { return column < size(); }

    // The usual cells (an integer, a text) are read here; the rest by the general rules.
    int32_t Int(size_t column) {
        if (const RowCell* c = plainCell(column); c && c->kind == RowCell::Kind::Int && c->i >= INT32_MIN &&
                                                  c->i <= INT32_MAX)
            return static_cast<int32_t>(c->i);
        return IntSlow(column);
    }
    int64_t Long(size_t column);
    float Float(size_t column);
    std::string Str(size_t column) {
        if (const RowCell* c = plainCell(column); c && c->kind == RowCell::Kind::String) return std::string(c->text);
        return StrSlow(column);
    }
    // An integer-array column: JSON-array text ("[1,2]"), a JSON array, or "0"; an empty list and
    // "0" both give the one-element list {0}.
    std::vector<int32_t> IntArray(size_t column);
    // The same list when it is a short one in the usual cell of a row read from bytes (a text
    // "0" or "[…]" of at most kShortList values): true with its values in `out`. False, the
    // column not read, for every other cell: IntArray reads it.
    static constexpr size_t kShortList = 16;
    bool ShortIntArray(size_t column, int32_t (&out)[kShortList], size_t& count) const;
    // The column as decoded JSON (nullptr, and the reader failed, when missing).
    const JsonValue* Raw(size_t column);
    // A column that must be there but is not read: fails like Raw when missing, decodes nothing.
    void Require(size_t column);

    // Column 0 as a 32-bit integer without failing the reader (false when it is missing or does
    // not convert), for loaders that look ahead at the keys.
    bool PeekInt(size_t column, int32_t& out) const;

    // Marks the row failed with a message (the first failure is kept).
    void fail(std::string message);

private:
    // The cell at `index` of a row read from bytes, while the reader has not failed.
    const RowCell* plainCell(size_t index) const {
        return m_cells && index < m_count && m_error.empty() ? &m_cells[index] : nullptr;
    }
    int32_t IntSlow(size_t column);
    std::string StrSlow(size_t column);
    const JsonValue* column(size_t index);
    const RowCell* cell(size_t index);
    void failColumn(size_t index, const char* what, const JsonValue& value);

    const JsonValue* m_row = nullptr;
    const RowCell* m_cells = nullptr;
    size_t m_count = 0;
    std::string_view m_rowType;
    std::string m_error;
    std::vector<std::unique_ptr<JsonValue>> m_held;  // columns handed out by Raw
};

// A cell as a 32-bit integer with the general rules (false when it does not convert).
bool RowCellToInt(const RowCell& cell, int32_t& out);

// The general decoder's value of a cell (the slow path for odd columns and failure texts).
JsonValue RowCellValue(const RowCell& cell);
