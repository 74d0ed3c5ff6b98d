#pragma once
// The store of the reference tables the server sends at login. One store per process, reached
// through instance(); releaseTableData forgets it (a restart builds a new, empty one).
//
// Loaders take the table's "Value" list (an array of rows, each row an array of columns). They
// report a failure by returning false, with a text for the load error popup in `error` when given;
// rows or columns applied before the failure keep their new values.
#include <memory>
#include <string>

#include "data/wire/Json.h"

class TableDataManager {
public:
    static TableDataManager& instance();
    static void releaseTableData();

    TableDataManager() = default;
    TableDataManager(const TableDataManager&) = delete;
    TableDataManager& operator=(const TableDataManager&) = delete;

    // Table 39, the server's one-row constants table: overwrites the tunables of DefineClass (and
    // GameData::PremiumMonthPayRewardNum) column by column. Never served from the table cache.
    [[nodiscard]] bool load_DefineData(const JsonValue& rows, std::string* error = nullptr);

private:
    static std::unique_ptr<TableDataManager>& holder();
};
