/*
 * Keeps the shared manager in GameContext and rebuilds its tap levels from a record.
 */
#include "modes/challenge/TapManager.h"

#include <nlohmann/json.hpp>

#include "data/context/GameContext.h"
#include "data/wire/JsonDecode.h"
#include "platform/Log.h"

namespace {
GameContext::Member<TapManager> g_member("TapManager");
}  // namespace

TapManager& TapManager::instance() { return g_member.get(); }

namespace {
// The release count is static, not part of the member above, so it gets its own reset.
GameContext::State g_released("TapManager", [] { TapManager::releaseCount = 0; });
}  // namespace

void TapManager::set_TapData(const JsonValue& record) {
    tapSkillLevels.clear();
    if (record.is_object() && record.contains("TapInfo")) {
        const JsonValue* pairs = JsonDecode::toList("TapInfo", record);
        if (pairs) {
            for (const JsonValue& pair : *pairs) {
                int32_t tap = 0;
                int32_t level = 0;
                // The order matters: the array and size checks guard the reads of pair[0] and
                // pair[1].
                if (!pair.is_array() || pair.size() < 2 || !JsonDecode::TryToInt(pair[0], tap) ||
                    !JsonDecode::TryToInt(pair[1], level)) {
                    platform::Log::Error("set_TapData: bad TapInfo pair " + JsonDump(pair));
                    continue;
                }
                tapSkillLevels.set(tap, level);
            }
        }
    }
    // Runs even when the record held no list.
    updateTapData();
}
