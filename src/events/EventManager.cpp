/*
 * Keeps the constants received for each kind and index, and hands one out only while its time
 * window is open. Storing and looking up are separate: set_SysOpConEvtData files any constant
 * whatever its window, and the time is checked on lookup.
 */
#include "events/EventManager.h"

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "data/wire/JsonDecode.h"
#include "engine/Clock.h"
#include "platform/Log.h"

namespace {

// The game clock once it is running; before that (start-up, tools) the device clock.
eng::DateTime GameNow() {
    if (const TimeManager* clock = TimeManager::instance()) return clock->Now();
    return eng::Clock::instance().Now();
}

}  // namespace

bool SysOpConEvtData::Chk_EventTime() const {
    const eng::DateTime now = GameNow();
    return Event_STime < now && now < Event_ETime;
}

EventManager& EventManager::instance() {
    static EventManager events;
    return events;
}

void EventManager::reset() {
    Dic_SysOpConEvData.clear();
    levelEventRecords.clear();
}

void EventManager::set_LevelEventData(const JsonValue& dictionary) {
    if (!dictionary.is_object()) {
        platform::Log::Error("set_LevelEventData: not a dictionary " + JsonDump(dictionary));
        return;
    }
    int32_t missionIndex = 0;
    JsonDecode::CheckDecode(missionIndex, "MsnIdx", dictionary);
    // Bits 7 to 12 of the index hold the category: 645 is 5 * 128 + 5, so it gives 5.
    const int32_t mainCategory = (missionIndex >> 7) & 63;
    levelEventRecords.set(mainCategory, JsonDump(dictionary));
}

const SysOpConEvtData* EventManager::get_SysOpConEvtData(ConType kind, int32_t index) const {
    const auto* group = Dic_SysOpConEvData.find(kind);
    if (!group) return nullptr;
    const SysOpConEvtData* data = group->find(index);
    // A constant stored ahead of its window starts to be returned once the window opens, with no
    // further call.
    if (!data || !data->Chk_EventTime()) return nullptr;
    return data;
}

void EventManager::set_SysOpConEvtData(const SysOpConEvtData& data) {
    Dic_SysOpConEvData[data.conTp].set(data.conIdx, data);
}
