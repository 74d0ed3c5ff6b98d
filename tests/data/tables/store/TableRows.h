#pragma once
// Small inline table rows for the store's tests: a row is `width` zero columns with a few set, so
// each test shows only the columns it is about.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>

#include "data/tables/TableDataManager.h"

namespace tablerows {

// Wide enough for every row type's unconditional columns.
inline constexpr size_t kWidth = 80;

inline JsonValue Row(std::initializer_list<std::pair<size_t, JsonValue>> columns, size_t width = kWidth) {
    JsonValue row = JsonValue::array();
    for (size_t i = 0; i < width; ++i) row.push_back(0);
    for (const auto& [column, value] : columns) row[column] = value;
    return row;
}

inline JsonValue Rows(std::initializer_list<JsonValue> rows) {
    JsonValue list = JsonValue::array();
    for (const JsonValue& row : rows) list.push_back(row);
    return list;
}

inline JsonValue Message(int32_t tableId, JsonValue rows) {
    JsonValue message = JsonValue::object();
    message["TableId"] = tableId;
    message["Value"] = std::move(rows);
    return message;
}

// Loads through the dispatch, as the title flow does.
inline bool Load(int32_t tableId, JsonValue rows, std::string* error = nullptr) {
    return TableDataManager::instance().loadData(tableId, Message(tableId, std::move(rows)), error);
}

inline TableDataManager& Store() { return TableDataManager::instance(); }

}  // namespace tablerows
