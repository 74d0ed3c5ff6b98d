#pragma once
// The fixture world's folder for the benchmarks ($RPG_TESTDATA_DIR, else the source tree's
// testdata/) and its 65 reference tables loaded into the table store.
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "data/tables/TableDataManager.h"

namespace benchtables {

inline std::filesystem::path TestData() {
    if (const char* env = std::getenv("RPG_TESTDATA_DIR"); env && *env) return env;
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "testdata";
}

// The message of fixture table `id` as its file holds it (discarded when the file does not parse).
inline JsonValue ReadTable(int id) {
    char name[32];
    std::snprintf(name, sizeof name, "table_%02d.json", id);
    std::ifstream in(TestData() / "tables" / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return JsonValue::parse(text.str(), nullptr, false);
}

// The row of a table message whose first column is `key`; null when there is none.
inline const JsonValue* RowOf(const JsonValue& table, int32_t key) {
    if (!table.is_object() || !table.contains("Value") || !table["Value"].is_array()) return nullptr;
    for (const JsonValue& row : table["Value"])
        if (row.is_array() && !row.empty() && row[0] == key) return &row;
    return nullptr;
}

// The 65 fixture tables loaded, those named in `replaced` by the message given instead, then
// linked; false with `error` ("table N: …") when one does not load.
inline bool LoadTables(const std::map<int, JsonValue>& replaced, std::string& error) {
    TableDataManager& store = TableDataManager::instance();
    for (int id = 1; id <= 65; ++id) {
        const auto it = replaced.find(id);
        if (!store.loadData(id, it != replaced.end() ? it->second : ReadTable(id), &error)) {
            error = "table " + std::to_string(id) + ": " + error;
            return false;
        }
    }
    store.updateTableData();
    return true;
}

// False (with the table's message on stderr) when a table does not load.
inline bool LoadFixtureTables() {
    std::string error;
    if (LoadTables({}, error)) return true;
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
}

}  // namespace benchtables
