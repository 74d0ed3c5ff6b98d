#include "screens/stages/StageLaunch.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/wire/JsonDecode.h"
#include "platform/Log.h"

namespace {

// Stand-in until the stage waves land: the wave records of the last start, kept as they came.
std::vector<JsonValue> g_lastWaves;

}  // namespace

bool StageLaunch::LoadWaves(DungeonType type, const JsonValue& reply) {
    (void)type;
    g_lastWaves.clear();
    const JsonValue* waves = JsonDecode::toList("WvLst", reply);
    if (!waves) {
        platform::Log::Warning("StgStart: the reply carries no wave list");
        return false;
    }
    for (const JsonValue& w : *waves) g_lastWaves.push_back(w);
    return false;
}
