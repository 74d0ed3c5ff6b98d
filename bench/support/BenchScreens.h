#pragma once
#include <map>

// A fresh game with the widget and screen layouts, the fixture tables and the fixture expansion,
// for the benchmarks that open screens. Log lines below errors are not printed.
#include "BenchTables.h"
#include "data/context/GameContext.h"
#include "data/text/TextData.h"
#include "engine/Bundles.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/WidgetLayouts.h"

namespace benchscreens {

// False when a fixture table does not load (its message is on stderr). The tables named in
// `replaced` are loaded from the messages given instead of their files.
inline bool OpenScreenWorld(const std::map<int, JsonValue>& replaced = {}) {
    platform::Log::SetPrintLevel(platform::LogLevel::Error);
    GameContext::current().Fresh();
    TextData::InitTextData();
    WidgetLayouts::Register();
    RegisterScreenLayouts();
    std::string error;
    if (!benchtables::LoadTables(replaced, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    eng::ExpansionFiles::SetPaths((benchtables::TestData() / "expansion").string());
    return true;
}

// A fresh world whose hero table is grown to `rows` rows by copies of its heroes (ids from 2001),
// `held` of them owned by the account, levels and grades varied; the owned heroes by job (0 when
// the world does not open).
inline std::map<int, int> OpenGrownHeroWorld(int rows, int held) {
    JsonValue heroes = benchtables::ReadTable(2);
    if (!heroes.is_object() || !heroes.contains("Value")) return {};
    JsonValue list = heroes["Value"];
    const size_t original = list.size();
    for (int32_t id = 2001; list.size() < size_t(rows); ++id) {
        JsonValue copy = list[size_t(id - 2001) % original];
        copy[0] = id;
        list.push_back(copy);
    }
    if (!OpenScreenWorld({{2, JsonValue{{"TableId", 2}, {"Value", list}}}})) return {};
    UserMain& account = UserMain::instance();
    std::map<int, int> byJob;
    int n = 0;
    for (const auto& [tableId, row] : TableDataManager::instance().Dic_UnitTable) {
        if (n == held) break;
        account.set_UnitData(tableId, UnitData(tableId, 1 + n % 7, 10 + n % 50, 0, 1 + n % 12, nullptr, 0, 0, 0, nullptr));
        ++byJob[int(row.jobType)];
        ++n;
    }
    return byJob;
}

}  // namespace benchscreens
