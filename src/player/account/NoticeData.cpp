// The server notices of this login and the ones the player chose not to see again today. The pass
// marks are kept in the settings store for the rest of the day (device date); the keys are the
// same for every account on the device.
#include <nlohmann/json.hpp>

#include <string>

#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "engine/Clock.h"
#include "net/NativeBinding.h"
#include "net/URLData.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"

namespace {

constexpr const char* kNoticeKey = "Notice";
constexpr const char* kNoticeDayKey = "NoticeDay";

int DeviceDayOfMonth() { return eng::Clock::instance().Now().day(); }

}  // namespace

NoticeInfo::NoticeInfo(const JsonValue& dictionary)
    : m_nIDx(JsonDecode::toString("Idx", dictionary)), m_nSubIdx(JsonDecode::toString("SubIdx", dictionary)) {}

NoticeData::NoticeData() { checkNoticeSaveData(); }

// Runs from the constructor, so the saved marks are in place before setData adds the notices.
// Marks stored under a different day number are left unread.
void NoticeData::checkNoticeSaveData() {
    const platform::Settings& store = platform::Settings::instance();
    if (!store.HasKey(kNoticeDayKey) || !store.HasKey(kNoticeKey)) return;
    if (store.GetInt(kNoticeDayKey) != DeviceDayOfMonth()) return;
    JsonValue saved;
    if (!JsonParse(store.GetString(kNoticeKey), saved) || !saved.is_object()) {
        platform::Log::Warning("NoticeData: the saved notice marks are not a dictionary; none loaded");
        return;
    }
    for (auto it = saved.begin(); it != saved.end(); ++it) {
        bool passed = false;
        // An entry that is not readable as a bool is skipped alone; the other marks still load.
        if (!JsonDecode::TryToBool(it.value(), passed)) continue;
        todayOpenPassURL.set(it.key(), passed);
    }
}

void NoticeData::setData(const JsonValue& list) {
    if (!list.is_array()) {
        platform::Log::Error("NoticeData.setData: the notices are not a list");
        return;
    }
    for (const JsonValue& entry : list) {
        if (!entry.is_object()) continue;
        noticeData.emplace_back(entry);
        const std::string& id = noticeData.back().m_nIDx;
        // Only an id without a mark starts as not passed; adding it unconditionally would undo a
        // mark loaded from the settings.
        if (!todayOpenPassURL.contains(id)) todayOpenPassURL.add(id, false);
    }
}

void NoticeData::setReply(const JsonValue& data) {
    if (!data.is_object() || JsonDecode::toInt("NoticeCnt", data) <= 0) return;
    if (const JsonValue* list = JsonDecode::toList(JsonKey::NoticeLst, data)) setData(*list);
}

// Picks at most one notice per call, and noticeViewClose calls back in, so the pages follow one
// another. The marks are saved only by the call that finds nothing left. With notices A (passed)
// and B, the first call picks B; after its close the second call finds none and saves both marks.
void NoticeData::showNotice() {
    m_nShowIdx.clear();
    for (NoticeInfo& notice : noticeData) {
        const bool* passed = todayOpenPassURL.find(notice.m_nIDx);
        if (notice.m_bshow || (passed && *passed)) continue;
        // Through the account rather than `this`: the callback may outlive this account object.
        NativeListener::instance().webCloseEventDel = [](const std::string& answer) {
            UserMain::instance().noticeData.noticeViewClose(answer);
        };
        // Set before the page closes, so a notice closed without a pass mark is not picked again
        // by the next call.
        notice.m_bshow = true;
        m_nShowIdx = notice.m_nIDx;
        platform::Log::Debug("notice page " + URLData::WebServerURL + "/Info/GetNotice2/popup/" + notice.m_nIDx + "/" +
                             notice.m_nSubIdx);
        return;
    }
    // With no notices at all the stored marks and their day stay untouched.
    if (noticeData.empty()) return;
    JsonValue marks = JsonValue::object();
    for (const auto& [id, passed] : todayOpenPassURL) marks[id] = passed;
    platform::Settings& store = platform::Settings::instance();
    store.SetInt(kNoticeDayKey, DeviceDayOfMonth());
    store.SetString(kNoticeKey, JsonDump(marks));
}

void NoticeData::noticeViewClose(const std::string& answer) {
    // Cleared before showNotice, which may install the callback for the next page; clearing
    // afterwards would drop that one.
    NativeListener::instance().webCloseEventDel = nullptr;
    // An empty answer leaves the mark as it was; any other text than "True" sets it to false.
    if (!answer.empty()) todayOpenPassURL.set(m_nShowIdx, answer == "True");
    showNotice();
}
