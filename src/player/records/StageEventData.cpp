/*
 * Turns the two event dictionaries of a stage reply into whole percentages and on/off flags. One
 * shared visitor parses the text keys and passes integer pairs to a lambda, which keeps key 1 for
 * gold and key 2 for exp. The fields are cleared before anything is read, so a reply without the
 * dictionaries leaves no bonus from an earlier stage.
 */
#include "player/records/StageEventData.h"

#include <charconv>
#include <string>

#include <nlohmann/json.hpp>

#include "data/wire/JsonDecode.h"
#include "platform/Log.h"

namespace {

// Visits the entries of a dictionary whose keys are decimal texts; malformed entries are skipped.
template <typename F>
void ForEachIntEntry(const JsonValue& reply, const char* key, F&& f) {
    auto it = reply.find(key);
    if (it == reply.end() || !it->is_object()) return;
    for (auto e = it->begin(); e != it->end(); ++e) {
        const std::string& text = e.key();
        int32_t k = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), k);
        int32_t v = 0;
        // from_chars stops at the first non-digit, so the end check is what rejects a key such as
        // "1x".
        if (ec != std::errc() || end != text.data() + text.size() || !JsonDecode::TryToInt(e.value(), v)) {
            platform::Log::Warning(std::string("StageEventData: skipped malformed ") + key + " entry");
            continue;
        }
        f(k, v);
    }
}

}  // namespace

void StageEventData::init() {
    AddGoldPer = 0;
    AddExpPer = 0;
    bAddGoldEvent = false;
    bAddExpEvent = false;
}

void StageEventData::set_StageEventData(const JsonValue& reply) {
    init();
    if (!reply.is_object()) return;
    ForEachIntEntry(reply, "BufLst", [this](int32_t k, int32_t v) {
        // The server sends hundredths; the game divides in float and truncates.
        const int32_t percent = static_cast<int32_t>(static_cast<float>(v) / 100.0f);
        // A sent 1550 becomes 15.5 and is stored as 15.
        if (k == 1) AddGoldPer = percent;
        if (k == 2) AddExpPer = percent;
    });
    ForEachIntEntry(reply, "BufEvtLst", [this](int32_t k, int32_t v) {
        if (k == 1) bAddGoldEvent = v == 1;
        if (k == 2) bAddExpEvent = v == 1;
    });
}
