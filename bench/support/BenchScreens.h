#pragma once
// A fresh game with the widget and screen layouts, the fixture tables and the fixture expansion,
// for the benchmarks that open screens. Log lines below errors are not printed.
#include "BenchTables.h"
#include "data/context/GameContext.h"
#include "data/text/TextData.h"
#include "engine/Bundles.h"
#include "platform/Log.h"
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

}  // namespace benchscreens
