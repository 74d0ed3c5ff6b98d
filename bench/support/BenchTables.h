#pragma once
// The fixture world's folder for the benchmarks ($RPG_TESTDATA_DIR, else the source tree's
// testdata/) and its 65 reference tables loaded into the table store.
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/tables/TableDataManager.h"

namespace benchtables {

inline std::filesystem::path TestData() {
    if (const char* env = std::getenv("RPG_TESTDATA_DIR"); env && *env) return env;
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "testdata";
}

// False (with the table's message on stderr) when a table does not load.
inline bool LoadFixtureTables() {
    TableDataManager& store = TableDataManager::instance();
    for (int id = 1; id <= 65; ++id) {
        char name[32];
        std::snprintf(name, sizeof name, "table_%02d.json", id);
        std::ifstream in(TestData() / "tables" / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const JsonValue message = JsonValue::parse(text.str(), nullptr, false);
        std::string error;
        if (!store.loadData(id, message, &error)) {
            std::fprintf(stderr, "table %d: %s\n", id, error.c_str());
            return false;
        }
    }
    store.updateTableData();
    return true;
}

}  // namespace benchtables
