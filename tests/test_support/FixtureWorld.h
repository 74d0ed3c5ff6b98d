#pragma once
// The fixture world of reference tables (testdata/tables/table_NN.json): reading its table
// messages and loading them into the store the way the title flow does, in ascending id order.
//
//   FixtureWorld::Result r = FixtureWorld::Load();   // tables 1-65, then the cross-links
//   ASSERT_TRUE(r.ok) << r.error;
//
// Loading changes process-wide state besides the store (DefineClass constants from tables 1, 9
// and 39, GameData values from tables 13 and 39, the rebirth tables, the product list); Reset()
// puts all of it back, so a test that loads the world calls it in SetUp and TearDown.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "data/DefineClass.h"
#include "data/context/GameContext.h"
#include "data/tables/TableDataManager.h"
#include "modes/rebirth/RebirthManager.h"
#include "net/PlatformManager.h"
#include "player/records/GameData.h"
#include "test_support/TestData.h"

namespace FixtureWorld {

inline constexpr int32_t kFirstTable = 1;
inline constexpr int32_t kLastTable = 65;

inline std::filesystem::path TablesDir() { return TestDataDir() / "tables"; }

inline std::filesystem::path TablePath(int32_t tableId) {
    char name[32];
    std::snprintf(name, sizeof name, "table_%02d.json", static_cast<int>(tableId));
    return TablesDir() / name;
}

// The file's text; empty when it cannot be read.
inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The table message of one id as the server sends it; a discarded (null) value when the file is
// missing or malformed, so that loadData rejects it with its own message.
inline JsonValue Message(int32_t tableId) {
    return JsonValue::parse(ReadText(TablePath(tableId)), nullptr, false);
}

// A failure variant from testdata/tables/bad/.
inline JsonValue BadMessage(const std::string& fileName) {
    return JsonValue::parse(ReadText(TablesDir() / "bad" / fileName), nullptr, false);
}

struct Options {
    // Ids left out, as if the server had not sent them.
    std::set<int32_t> skip;
    // Messages sent instead of the fixture's own, by id.
    std::map<int32_t, JsonValue> replace;
    // Run the cross-links once every table is in (the title flow does, after a complete load).
    bool links = true;
};

struct Result {
    bool ok = false;
    int32_t failedTable = 0;  // the table whose load failed; 0 when none did
    std::string error;        // the store's failure text
    int32_t loaded = 0;       // tables handed to loadData without failure
};

// Loads the world into TableDataManager::instance() in ascending id order and stops at the first
// failure, as the title flow does. The store is not released first: callers decide.
inline Result Load(const Options& options = {}) {
    Result result;
    TableDataManager& store = TableDataManager::instance();
    for (int32_t id = kFirstTable; id <= kLastTable; ++id) {
        if (options.skip.count(id)) continue;
        const auto replaced = options.replace.find(id);
        const JsonValue message = replaced != options.replace.end() ? replaced->second : Message(id);
        std::string error;
        if (!store.loadData(id, message, &error)) {
            result.failedTable = id;
            result.error = error.empty() ? "table " + std::to_string(id) + " failed without a message" : error;
            return result;
        }
        ++result.loaded;
    }
    if (options.links) store.updateTableData();
    result.ok = true;
    return result;
}

// A fresh store holding the whole world with its cross-links.
inline Result LoadFresh(const Options& options = {}) {
    TableDataManager::releaseTableData();
    RebirthManager::instance().reset();
    return Load(options);
}

// Forgets what loading the world left behind (the store, the rebirth tables, the product list, the
// constants and game values) with everything else: a fresh start.
inline void Reset() { GameContext::current().Fresh(); }

}  // namespace FixtureWorld
