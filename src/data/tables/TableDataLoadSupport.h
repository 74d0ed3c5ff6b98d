#pragma once
// Shared steps of the table loaders (internal to the store's sources): row checks, filing rules
// and the failure texts the load error popup shows. Include after <nlohmann/json.hpp>.
//
// Row numbers in failure texts count from 0, like the column numbers of the row reader.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/rows/RowReader.h"
#include "data/tables/OrderedMap.h"
#include "data/tables/TableRows.h"
#include "data/wire/Json.h"
#include "platform/Log.h"

namespace tableload {

inline bool Fail(std::string* error, std::string text) {
    platform::Log::Error(text);
    if (error) *error = std::move(text);
    return false;
}

template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_enum_v<K>) {
        return std::to_string(static_cast<long long>(key));
    } else {
        return std::to_string(key);
    }
}

// Which row of the current table added each key a container received during one loader call,
// so that a repeated key can name both rows. Keys are appended in order, so the entry at
// position `base + n` is the n-th key this call added.
class KeyRows {
public:
    explicit KeyRows(size_t base) : m_base(base) {}

    void added(size_t row) { m_rows.push_back(static_cast<uint32_t>(row)); }
    // The row that filed the entry at this position; none when an earlier load filed it.
    std::optional<size_t> rowAt(long position) const {
        if (position < 0 || static_cast<size_t>(position) < m_base) return std::nullopt;
        const size_t n = static_cast<size_t>(position) - m_base;
        if (n >= m_rows.size()) return std::nullopt;
        return m_rows[n];
    }

private:
    size_t m_base = 0;
    std::vector<uint32_t> m_rows;  // row numbers fit: a message of 4 billion rows would not parse
};

// One loader call: its name and table id for the failure texts, and where the text goes.
class Loader {
public:
    Loader(const char* name, int32_t tableId, std::string* error) : m_name(name), m_tableId(tableId), m_error(error) {}

    int32_t tableId() const { return m_tableId; }

    bool fail(const std::string& text) const { return Fail(m_error, std::string(m_name) + ": " + text); }
    std::string where(const std::string& text, size_t row) const {
        return text + " (table " + std::to_string(m_tableId) + ", row " + std::to_string(row) + ")";
    }

    bool checkRows(const TableRows& rows) const;

    // After a row object was built from `r`: fails the load with the reader's text.
    bool rowOk(const RowReader& r, size_t row) const { return r.ok() || fail(where(r.error(), row)); }

    // "adds": a key already present fails the load, naming both rows.
    template <class K, class V>
    bool add(OrderedMap<K, V>& map, KeyRows& keys, const K& key, V value, size_t row) const {
        if (map.add(key, std::move(value))) {
            keys.added(row);
            return true;
        }
        // The key was there: the failure names where it came from.
        const long existing = map.indexOf(key);
        if (const std::optional<size_t> first = keys.rowAt(existing))
            return fail("duplicate key " + KeyText(key) + " (rows " + std::to_string(*first) + " and " +
                        std::to_string(row) + ")");
        return fail("duplicate key " + KeyText(key) + " (row " + std::to_string(row) + " of table " +
                    std::to_string(m_tableId) + "; already filed by an earlier load)");
    }

    // Room for one table's rows in a container that several tables fill, and in its origins.
    template <class V, class Origin>
    static void reserveShared(OrderedMap<int32_t, V>& map, std::vector<Origin>& origins, const TableRows& rows) {
        if (!rows.isList()) return;
        map.reserve(map.size() + rows.size());
        origins.reserve(map.size() + rows.size());
    }

    // "adds" into a container that several tables fill: `origins` follows the container's
    // positions and names the table and row of every entry.
    template <class V, class Origin>
    bool addShared(OrderedMap<int32_t, V>& map, std::vector<Origin>& origins, int32_t key, V value, size_t row) const {
        if (map.add(key, std::move(value))) {
            origins.resize(map.size());
            origins.back().tableId = m_tableId;
            origins.back().row = static_cast<int32_t>(row);
            return true;
        }
        const long existing = map.indexOf(key);
        if (static_cast<size_t>(existing) < origins.size()) {
            const Origin& first = origins[static_cast<size_t>(existing)];
            if (first.tableId == m_tableId)
                return fail("duplicate key " + KeyText(key) + " (rows " + std::to_string(first.row) + " and " +
                            std::to_string(row) + ")");
            return fail("duplicate key " + KeyText(key) + " (table " + std::to_string(first.tableId) + " row " +
                        std::to_string(first.row) + " and table " + std::to_string(m_tableId) + " row " +
                        std::to_string(row) + ")");
        }
        return fail("duplicate key " + KeyText(key) + " (row " + std::to_string(row) + ")");
    }

    // Every row built as Row and added under keyOf(row).
    template <class Row, class K, class KeyOf>
    bool addAll(const TableRows& rows, const char* rowType, OrderedMap<K, Row>& map, KeyOf keyOf) const {
        if (!checkRows(rows)) return false;
        // Grown once to the final size: doubling would leave the old and new buffers side by
        // side and up to half of the last one unused.
        map.reserve(map.size() + rows.size());
        KeyRows keys(map.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            RowReader r(rows.row(i), rowType);
            Row row(r);
            if (!rowOk(r, i)) return false;
            const K key = static_cast<K>(keyOf(row));
            if (!add(map, keys, key, std::move(row), i)) return false;
        }
        return true;
    }

    // "adds" into a container that several tables fill together: the container is not emptied and
    // each key's origin (table and row) is kept, so a key repeated across tables is caught too.
    template <class Row, class Origin, class KeyOf>
    bool addAllShared(const TableRows& rows, const char* rowType, OrderedMap<int32_t, Row>& map,
                      std::vector<Origin>& origins, KeyOf keyOf) const {
        if (!checkRows(rows)) return false;
        reserveShared(map, origins, rows);
        for (size_t i = 0; i < rows.size(); ++i) {
            RowReader r(rows.row(i), rowType);
            Row row(r);
            if (!rowOk(r, i)) return false;
            const int32_t key = keyOf(row);
            if (!addShared(map, origins, key, std::move(row), i)) return false;
        }
        return true;
    }

    // "appends": every row built as Row at the end of the list.
    template <class Row>
    bool appendAll(const TableRows& rows, const char* rowType, std::vector<Row>& list) const {
        if (!checkRows(rows)) return false;
        list.reserve(list.size() + rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            RowReader r(rows.row(i), rowType);
            Row row(r);
            if (!rowOk(r, i)) return false;
            list.push_back(std::move(row));
        }
        return true;
    }

    // "appends to the key's list, created on its first row".
    template <class Row, class K, class KeyOf>
    bool appendAllGrouped(const TableRows& rows, const char* rowType, OrderedMap<K, std::vector<Row>>& map,
                          KeyOf keyOf) const {
        if (!checkRows(rows)) return false;
        for (size_t i = 0; i < rows.size(); ++i) {
            RowReader r(rows.row(i), rowType);
            Row row(r);
            if (!rowOk(r, i)) return false;
            const K key = static_cast<K>(keyOf(row));
            map[key].push_back(std::move(row));
        }
        return true;
    }

private:
    const char* m_name;
    int32_t m_tableId;
    std::string* m_error;
};

inline bool Loader::checkRows(const TableRows& rows) const {
    if (rows.isList()) return true;
    return fail("the rows of table " + std::to_string(m_tableId) + " are not a list");
}

}  // namespace tableload
