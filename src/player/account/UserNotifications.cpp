// The six local-notification switches: their saved form, the report to the server and the
// scheduling of the device's local notifications (ids 1 to 6 = switch + 1).
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "app/TimeManager.h"
#include "data/text/SupportLanguage.h"
#include "data/text/TextData.h"
#include "engine/Clock.h"
#include "net/NativeBinding.h"
#include "net/NetManager.h"
#include "net/ThirdPartyManager.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"

using eng::DateTime;
using eng::TimeSpan;

namespace {

constexpr int32_t kOptionNum = static_cast<int32_t>(NotificationOption::Max);
// One day in seconds, passed as the repeat interval of each notification.
constexpr int32_t kRepeatSeconds = 86400;
// The title of every local notification.
constexpr int kTitleText = 10;

struct FixedHour {
    NotificationOption option;
    int32_t hour;
};
constexpr FixedHour kFixedHours[] = {
    {NotificationOption::WtBell_12, 12},
    {NotificationOption::WtBell_18, 18},
    {NotificationOption::WtBell_21, 21},
};

int32_t NotificationId(NotificationOption option) { return static_cast<int32_t>(option) + 1; }

// Whole seconds, cut toward zero; a span beyond the bridge's 32-bit seconds is held at its end.
int32_t WholeSeconds(TimeSpan span) {
    // The range checks come before the cast because converting an out-of-range double to an
    // integer is undefined. A span already over gives 0, and 90.7 seconds gives 90.
    const double seconds = std::trunc(span.totalSeconds());
    if (seconds >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (seconds <= 0.0) return 0;
    return static_cast<int32_t>(seconds);
}

// The option's value is also the index of its text, so the enum and the text table must keep the
// same order.
void Schedule(NotificationOption option, int32_t delaySec) {
    const std::string& text = TextData::NotificationText.get(static_cast<int>(option));
    NativeBinding::SetLocalNotification(NotificationId(option), delaySec, TextData::GlovalText.get(kTitleText), text,
                                        text, kRepeatSeconds);
}

}  // namespace

// The loop looks only for the first difference: one changed or added switch sends one request and
// ends it. Saving and rescheduling run even when nothing differs.
void UserMain::set_NotificationOption(const std::vector<bool>& options) {
    for (size_t i = 0; i < options.size(); ++i) {
        const bool differs = i >= m_aNotificationOptionArr.size() || m_aNotificationOptionArr[i] != options[i];
        if (!differs) continue;
        // The request reads the switches from the account, so they are stored before it is built.
        m_aNotificationOptionArr = options;
        NetManager::instance().SendSetUserInfo(static_cast<SupportLanguage>(NetSenders::kCurrentLanguage), nullptr);
        break;
    }
    m_aNotificationOptionArr = options;
    platform::Settings::instance().SetString(NotiKey, get_OptionArrayToStr(options));
    // The fixed hours are counted from this device time; completion times use the game clock
    // instead.
    addLocalTimeNoti(eng::Clock::instance().Now());
}

// Joins in switch order: {true, false, true} becomes True_False_True.
std::string UserMain::get_OptionArrayToStr(const std::vector<bool>& options) {
    std::string text;
    for (size_t i = 0; i < options.size(); ++i) {
        if (i) text += '_';
        text += options[i] ? "True" : "False";
    }
    return text;
}

// A switch beyond the end of the list counts as off, so a short or empty list is never read out of
// range.
bool UserMain::get_NotificationOptionValue(NotificationOption option) const {
    const auto i = static_cast<size_t>(option);
    return i < m_aNotificationOptionArr.size() && m_aNotificationOptionArr[i];
}

DateTime UserMain::getDateFixedHour(const DateTime& date, int32_t hour) {
    return date.date() + TimeSpan(0, hour, 0, 0);
}

// Works from the switches stored in the account, so they must be set before the call.
void UserMain::addLocalTimeNoti(const DateTime& localTime) {
    bool on = false;
    for (bool flag : m_aNotificationOptionArr) on = on || flag;
    ThirdPartyManager::instance().setPushEnable(on);
    if (!on) {
        for (int32_t option = 0; option < kOptionNum; ++option)
            NativeBinding::CancelNotification(NotificationId(static_cast<NotificationOption>(option)));
        return;
    }
    // A switch turned off must not keep ringing from an earlier schedule.
    for (int32_t option = 0; option < kOptionNum; ++option) {
        const auto o = static_cast<NotificationOption>(option);
        if (!get_NotificationOptionValue(o)) NativeBinding::CancelNotification(NotificationId(o));
    }

    const int32_t hourNow = localTime.hour();
    for (const FixedHour& fixed : kFixedHours) {
        if (!get_NotificationOptionValue(fixed.option)) continue;
        // The hour alone decides between today and tomorrow. At 12:30 the 12 o'clock switch aims
        // at 12:00 tomorrow, 84600 seconds away, while the 18 o'clock one aims at 18:00 today,
        // 19800 seconds away. At exactly 12:00 the target is tomorrow too, so it always lies after
        // the given time.
        const DateTime target = hourNow >= fixed.hour ? getDateFixedHour(localTime.AddDays(1), fixed.hour)
                                                      : getDateFixedHour(localTime, fixed.hour);
        Schedule(fixed.option, WholeSeconds(target - localTime));
    }

    const DateTime now = TimeManager::GameNow();
    const DateTime soonest = now + TimeSpan(0, 0, 1, 0);
    auto scheduleCompletion = [&](NotificationOption option, DateTime completion) {
        // A completion one minute away or less is not scheduled. That also covers
        // DateTime::MinValue, which stands for a pool already full or a time never stored.
        if (completion > soonest) Schedule(option, WholeSeconds(completion - now));
    };
    // WtBellComTime first credits the periods already served, so asking for the time can change
    // the account's points.
    if (get_NotificationOptionValue(NotificationOption::WtBellMax))
        scheduleCompletion(NotificationOption::WtBellMax, WtBellComTime());
    if (get_NotificationOptionValue(NotificationOption::TownComplete))
        scheduleCompletion(NotificationOption::TownComplete, AlbaComTime());
    if (get_NotificationOptionValue(NotificationOption::CompanyComplete))
        scheduleCompletion(NotificationOption::CompanyComplete, freeCompanyComTime());
}
