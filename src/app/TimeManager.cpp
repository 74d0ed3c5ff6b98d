/*
 * Game time here is the device clock plus a gap in seconds taken from the server's reply:
 * ReceiveServerTime sets the gap, Now adds it, and the schedule, countdown and nickname checks
 * compare against Now. Until a usable reply arrives the gap is 0 and Now equals device time. The
 * daily event check and get_TodayValue read the device clock directly, without the gap. Game speed
 * is the other shared state: set_TimeState turns a state into an engine time scale and records it,
 * and the next change may depend on the recorded one. Awake has to run before instance() can
 * return this object.
 */
#include "app/TimeManager.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "app/Main.h"
#include "data/context/GameContext.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "events/missions/MissionManager.h"
#include "net/NetManager.h"
#include "net/URLData.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "ui/PopUpManager.h"

using eng::DateTime;
using eng::TimeSpan;

namespace {
// The game clock of the first game scene once it has woken.
GameContext::Scene<TimeManager> g_clock("TimeManager");
}  // namespace

TimeManager* TimeManager::instance() { return g_clock.get(); }

// Falls back to the ungapped device clock while no TimeManager is registered, so callers need no
// null check.
eng::DateTime TimeManager::GameNow() {
    if (const TimeManager* clock = g_clock.get()) return clock->Now();
    return eng::Clock::instance().Now();
}

namespace {

std::string TimeText(int id) { return std::string(TextData::TimeText.get(id)); }

DateTime DeviceNow() { return eng::Clock::instance().Now(); }

// The day number counts from Sunday as 0, so a Wednesday (3) gives 1 << 3 = 8, the value of
// DayWeek::Wednesday.
int DayBit(DateTime t) { return static_cast<int>(TimeManager::get_DayWeek(static_cast<int>(t.dayOfWeek()))); }

// A day at a whole hour; false (and a log line naming the caller) when the hour is not 0..23.
bool AtHour(DateTime day, int hour, const char* caller, DateTime& out) {
    // TryMake does the range check on the hour. Callers that ignore the result hand back whatever
    // `out` holds, so a bad hour shows up as a date-time and a log line, not as an exception.
    if (DateTime::TryMake(day.year(), day.month(), day.day(), hour, 0, 0, out)) return true;
    platform::Log::Error(std::string(caller) + ": no valid hour " + std::to_string(hour));
    return false;
}

// Lowest and highest set bit among the hours 0..23; -1 when none is set.
int FirstOpenHour(int hourValue) {
    for (int h = 0; h < 24; ++h)
        if (hourValue & (1 << h)) return h;
    return -1;
}

// Scans downwards, so a mask with bits 9, 10 and 20 gives 20 where FirstOpenHour gives 9. Bits 24
// and above are ignored by both.
int LastOpenHour(int hourValue) {
    for (int h = 23; h >= 0; --h)
        if (hourValue & (1 << h)) return h;
    return -1;
}

// Two digits, the sign kept in front of the zero of a one-digit value.
std::string TwoDigits(int value) {
    // The sign is taken off first so that the padding looks at the digits alone: -5 becomes "-05"
    // and 12 stays "12".
    const int magnitude = std::abs(value);
    std::string digits = (magnitude < 10 ? "0" : "") + std::to_string(magnitude);
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

void TimeManager::Awake() {
    // A second call returns here, so the registration and the keep-alive request are made once per
    // component.
    if (m_bAwake) return;
    m_bAwake = true;
    g_clock.set(this);
    if (eng::Object* o = gameObject()) o->DontDestroyOnLoad();
}

void TimeManager::Update() {
    // MaxValue means that no check is pending. A pending check that falls due outside the menu is
    // not lost: it stays set and runs on the first update back in the menu.
    if (NextWtBellTime != DateTime::MaxValue && Main::instance().mainState == MainState::Menu) checkDayEventTime();
}

void TimeManager::OnDestroy() {
    g_clock.forget(this);
}

DateTime TimeManager::Now() const { return DeviceNow().AddSeconds(m_timeGapSec); }

// ---- server time ----

void TimeManager::GetServerTime() {
    eng::Ref<eng::Component> self = ref();
    // The callback holds a reference to the component instead of `this`, and a reply that finds
    // the reference empty is dropped, since the component may be destroyed while the request is
    // under way.
    NetManager::instance().getServerTime([self](const JsonValue& data) {
        if (auto* c = static_cast<TimeManager*>(self.get())) c->ReceiveServerTime(data);
    });
}

void TimeManager::ReceiveServerTime(const JsonValue& data) {
    const std::string text = JsonDecode::toString(JsonKey::ServerTime, data);
    DateTime server;
    // TimeNullCheck has to come first: TryParseExact accepts an empty or all-zero text as the
    // minimum date-time, which would turn the gap into a huge negative number.
    if (!TimeNullCheck(text) || !TryParseExact(text, server)) {
        // Without a real server time the last gap is the best estimate there is.
        platform::Log::Error("ReceiveServerTime: no usable ServerTime in the reply (\"" + text +
                             "\"); the time gap stays " + std::to_string(m_timeGapSec));
        return;
    }
    // Positive when the server is ahead: server 10:00:30 against device 10:00:00 gives 30, and Now
    // then adds those 30 seconds.
    m_timeGapSec = (server - DeviceNow()).totalSeconds();
}

// ---- parsing ----

bool TimeManager::TryParseExact(std::string_view text, DateTime& out) {
    // An unset date counts as a successful parse. The text "null" has no such exception: it goes
    // to the strict parser and fails, and only TimeNullCheck knows it by name.
    if (text.empty() || text == m_sServerInitTime) {
        out = DateTime::MinValue;
        return true;
    }
    return DateTime::TryParseExact(text, m_sTimeParser, out);
}

DateTime TimeManager::ParseExact(std::string_view text) {
    DateTime out;
    if (!TryParseExact(text, out)) platform::Log::Error("ParseExact: not a date-time: \"" + std::string(text) + "\"");
    return out;
}

bool TimeManager::TimeNullCheck(std::string_view text) {
    return !text.empty() && text != m_sServerInitTime && text != "null";
}

// ---- account dates ----

void TimeManager::setJoinTime(std::string_view text) { JoinTime = ParseExact(text).date(); }

// JoinTime is cut to midnight, so this counts calendar days and not 24-hour periods: someone who
// joined on the 3rd at 23:00 gets 1 from 00:00 on the 4th.
int TimeManager::getJoinAfterDay() const { return (Now() - JoinTime).days(); }

// ---- comparisons ----

bool TimeManager::isCoolTimeSec(DateTime start, double seconds) const { return start.AddSeconds(seconds) <= Now(); }

bool TimeManager::isToday(DateTime time) const {
    const DateTime now = Now();
    return time.year() == now.year() && time.month() == now.month() && time.day() == now.day();
}

// ---- texts ----

std::string TimeManager::getCountDownText(TimeSpan span) {
    // Shows the two largest units, each as the part left over from the one above: 1 day 5 h 20 min
    // uses text 1 with 1 and 5, and the minutes are dropped. Under a minute only the seconds
    // remain.
    if (span.days() >= 1) return StringFormat(TimeText(1), span.days(), span.hours());
    if (span.hours() >= 1) return StringFormat(TimeText(2), span.hours(), span.minutes());
    if (span.minutes() >= 1) return StringFormat(TimeText(3), span.minutes(), span.seconds());
    return StringFormat(TimeText(13), span.seconds());
}

std::string TimeManager::getCountDownText(DateTime time) const {
    const DateTime now = Now();
    if (time <= now) return TimeText(0);
    return getCountDownText(time - now);
}

std::string TimeManager::TimeLeftString(TimeSpan span) {
    // Shows one unit, rounded down: 49 hours gives 2 with the text for days, and 90 minutes gives
    // 1 with the text for hours.
    if (span.totalDays() >= 1) return std::to_string(static_cast<int>(span.totalDays())) + TimeText(8);
    if (span.totalHours() >= 1) return std::to_string(static_cast<int>(span.totalHours())) + TimeText(9);
    if (span.totalMinutes() >= 1) return std::to_string(static_cast<int>(span.totalMinutes())) + TimeText(10);
    return std::to_string(static_cast<int>(span.totalSeconds())) + TimeText(11);
}

std::string TimeManager::TimeLeftString(DateTime end) const { return TimeLeftString(end - Now()); }

std::string TimeManager::getPassTimeText(DateTime time) const {
    const TimeSpan span = Now() - time;
    std::string text;
    if (span.days() >= 1)
        text = std::to_string(std::min(span.days(), 99)) + TimeText(8);
    else if (span.hours() >= 1)
        text = std::to_string(span.hours()) + TimeText(9);
    else if (span.minutes() >= 1)
        text = std::to_string(span.minutes()) + TimeText(10);
    else
        text = std::to_string(span.seconds()) + TimeText(11);
    return text + TimeText(12);
}

std::string TimeManager::GetEventTimeString(DateTime start, DateTime end) const {
    const DateTime now = Now();
    // The end is tested before the start, so an event whose end has come reads as over whatever
    // its start says. The start itself already counts as running, because only now < start gives
    // the waiting text.
    if (now >= end) return TimeText(0);
    if (now < start) return StringFormat(TimeText(15), getCountDownText(start - now));
    return StringFormat(TimeText(16), getCountDownText(end - now));
}

std::string TimeManager::getRequestCountDownText(TimeSpan span) {
    // Hours are totals, so 2 days 3 hours shows 51. Below one hour the minutes are shown, and the
    // last minute reads 0.
    if (span.totalHours() >= 1)
        return StringFormat(TextData::StatInfoText[0], static_cast<int>(span.totalHours()), TimeText(9));
    return StringFormat(TextData::StatInfoText[0], static_cast<int>(span.totalMinutes()), TimeText(10));
}

std::string TimeManager::get_RequestLeftTimeText(DateTime time) const {
    const DateTime now = Now();
    if (time < now) return std::string(TextData::RequestText.get(11));
    const TimeSpan left = time - now;
    const std::string text = StringFormat(TextData::GuildUIText.get(72), getRequestCountDownText(left));
    return left.totalHours() >= 1 ? TextData::Yellow(text) : TextData::Red(text);
}

eng::Color TimeManager::get_RequestLeftTimeColor(DateTime time) const {
    if ((time - Now()).totalHours() > 1) return eng::Color(0.f, 1.f, 0.f, 1.f);
    return oneHourTimeColor;
}

std::string TimeManager::get_BattleTimeText(int seconds) {
    // Whole minutes and the remaining seconds: 125 passes 2 and 5.
    return StringFormat(TextData::StatInfoText[13], seconds / 60, seconds % 60);
}

std::string TimeManager::get_TimeSpanText(TimeSpan span) {
    return TwoDigits(span.hours()) + ":" + TwoDigits(span.minutes());
}

// ---- schedule windows ----

DayWeek TimeManager::get_DayWeek(int day) {
    // The range check also keeps the shift defined, as shifting by a negative count is not.
    if (day < 0 || day > 6) return DayWeek::Monday;
    return static_cast<DayWeek>(1 << day);
}

int TimeManager::get_HourBit(int hour) {
    // The hour is reduced to 0..31 and the shift is done unsigned, so any argument gives a defined
    // result. Clock hours 0..23 pass through unchanged: 13 gives 1 << 13 = 8192.
    return static_cast<int>(uint32_t{1} << (static_cast<uint32_t>(hour) & 31u));
}

bool TimeManager::checkDayWeekHourBit(int weekValue, int hourValue) const {
    const DateTime now = Now();
    // Day and hour are tested separately and both must be open; a mask of 0 opens its own half
    // only.
    const bool dayOpen = weekValue == 0 || (weekValue & DayBit(now)) != 0;
    const bool hourOpen = hourValue == 0 || (hourValue & get_HourBit(now.hour())) != 0;
    return dayOpen && hourOpen;
}

DateTime TimeManager::checkDayWeekHourOpenTime(int weekValue, int hourValue) const {
    const DateTime now = Now();
    const int first = hourValue == 0 ? 0 : FirstOpenHour(hourValue);
    // With no hour mask, -1 makes every hour count as past the last one, so a check with both
    // masks 0 gives tomorrow at 0:00.
    const int last = hourValue == 0 ? -1 : LastOpenHour(hourValue);
    DateTime day = now.date();
    if (weekValue != 0) {
        if ((weekValue & DayBit(now)) == 0) {
            // The loop looks at the six other weekdays, since today's bit is known to be missing.
            // A mask for Monday only, asked on a Wednesday, stops at i = 5; 7 is left only when
            // the mask holds no weekday bit at all.
            int ahead = 7;
            for (int i = 1; i <= 6; ++i) {
                if (weekValue & DayBit(now.AddDays(i))) {
                    ahead = i;
                    break;
                }
            }
            day = day.AddDays(ahead);
        }
    } else if (now.hour() > last) {
        // No weekday mask here: with hours 9 to 11 open, 12:30 gives tomorrow 9:00, while 7:00
        // stays on today and gives 9:00.
        day = day.AddDays(1);
    }
    DateTime out;
    AtHour(day, first, "checkDayWeekHourOpenTime", out);
    return out;
}

DateTime TimeManager::checkDayWeekHourCloseTime(int weekValue, int hourValue) const {
    const DateTime now = Now();
    DateTime out;
    if (hourValue != 0) {
        AtHour(now.date(), LastOpenHour(hourValue), "checkDayWeekHourCloseTime", out);
        return out;
    }
    int ahead = 7;
    for (int i = 1; i <= 6; ++i) {
        // Looks for the first closed day and closes at its midnight: with Monday to Wednesday
        // open, a Tuesday finds Thursday at i = 2. A mask with all seven days finds none and gives
        // a week from today.
        if ((weekValue & DayBit(now.AddDays(i))) == 0) {
            ahead = i;
            break;
        }
    }
    return now.date().AddDays(ahead);
}

DateTime TimeManager::get_NextDayTime() const { return Now().date().AddDays(1); }

DateTime TimeManager::get_ResetTime(int baseTime, int resetTerm) const {
    const DateTime now = Now();
    DateTime moment;
    if (!AtHour(now.date(), baseTime, "get_ResetTime", moment)) return moment;
    if (resetTerm <= 0) {
        // A term that never moves the moment on would never end; read it as a daily reset.
        platform::Log::Error("get_ResetTime: reset term " + std::to_string(resetTerm) + " is not positive");
        resetTerm = 24;
    }
    // Steps from today's base hour until the moment is no longer past. With base 5 and term 6,
    // 12:30 goes 5, 11, 17 and returns 17:00, while 03:00 returns 5:00 at once.
    while (now > moment) {
        moment = moment.AddHours(resetTerm);
        // The series starts again from the base hour each day and does not run over midnight: with
        // base 5 and term 10, 16:00 would step to 1:00 tomorrow but gets tomorrow 5:00.
        if (moment.day() != now.day()) {
            DateTime tomorrow;
            AtHour(now.AddDays(1).date(), baseTime, "get_ResetTime", tomorrow);
            return tomorrow;
        }
    }
    return moment;
}

int TimeManager::get_TodayValue() {
    const DateTime today = DeviceNow();
    // A month factor above 31 keeps the days of a year apart: 31 March is 223 and 1 April is 257.
    // The year is not part of the value.
    return today.month() * 64 + today.day();
}

// ---- game speed ----

void TimeManager::set_TimeState(TimeState state) {
    // Asking for the current state does nothing, so a time scale changed elsewhere is not put back
    // by repeating the request.
    if (state == m_TimeState) return;
    eng::Engine& engine = eng::Engine::instance();
    switch (state) {
        case TimeState::Normal: engine.setTimeScale(1.f); break;
        case TimeState::GamePause:
            m_nPauseScale = engine.timeScale();
            engine.setTimeScale(0.f);
            break;
        case TimeState::GameResume:
            // A saved scale of 0, which is also the initial value, is not applied, as it would
            // leave time standing still. The recorded state becomes GameResume, not the state
            // before the pause.
            if (m_nPauseScale != 0.f) engine.setTimeScale(m_nPauseScale);
            break;
        case TimeState::Slow: engine.setTimeScale(m_TimeState == TimeState::Normal ? 0.9f : 1.1f); break;
        case TimeState::SpeedUp2: engine.setTimeScale(1.2f); break;
        case TimeState::SpeedUp3: engine.setTimeScale(2.f); break;
        case TimeState::UIFast: engine.setTimeScale(3.f); break;
        case TimeState::UserControl:
            // The real-time raid keeps its pace while the player steers.
            if (Main::instance().mainState != MainState::RealRaid) engine.setTimeScale(0.1f);
            break;
        case TimeState::SkillSlow: engine.setTimeScale(get_SkillSlowSpeed(m_TimeState)); break;
        case TimeState::TutoSlow: engine.setTimeScale(0.6f); break;
    }
    // Recorded last because Slow and SkillSlow above still need the state being left.
    m_TimeState = state;
}

// Each listed speed is 80% of the one it replaces: 1.0 to 0.8, 1.2 to 0.96, 2.0 to 1.6. From any
// other state the current scale is returned, so the speed does not change.
float TimeManager::get_SkillSlowSpeed(TimeState state) {
    switch (state) {
        case TimeState::Normal: return 0.8f;
        case TimeState::SpeedUp2: return 0.96f;
        case TimeState::SpeedUp3: return 1.6f;
        default: return eng::Engine::instance().timeScale();
    }
}

// ---- nickname cool-down ----

void TimeManager::saveNickTime(int days) {
    // What is stored is the end of the cool-down in game time, not its start, so isNickChange
    // needs no length to compare with.
    platform::Settings::instance().SetString(ChgNickTime, Now().AddDays(days).ToString(m_sTimeParser));
}

void TimeManager::removeNickTime() { platform::Settings::instance().DeleteKey(ChgNickTime); }

bool TimeManager::isNickChange() {
    platform::Settings& settings = platform::Settings::instance();
    if (!settings.HasKey(ChgNickTime)) return true;
    // A saved text that cannot be parsed becomes the minimum date-time, which is in the past, so
    // the change is allowed.
    const DateTime until = ParseExact(settings.GetString(ChgNickTime));
    const DateTime now = Now();
    if (until <= now) return true;
    // Asking has a visible effect: a refusal also opens the dialog with the time left.
    PopUpManager::instance().addTimePopDialog(StringFormat(TextData::PopUpText.get(6), TimeLeftString(until - now)));
    return false;
}

// ---- daily event check ----

void TimeManager::reciveDayMissionEventData() {
    NextWtBellTime = DateTime::MaxValue;
    const DateTime device = DeviceNow();
    for (int hour : WtBellCheckHour) {
        // Takes the first later hour, which relies on WtBellCheckHour being in ascending order. At
        // 12:30 the next check is 18:00:10; from 21:00 on none is left and MaxValue stays until
        // this method is called again.
        if (hour > device.hour()) {
            NextWtBellTime = device.date().AddHours(hour).AddSeconds(10);
            return;
        }
    }
}

void TimeManager::checkDayEventTime() {
    if (DeviceNow() < NextWtBellTime) return;
    // Cleared before the request goes out; otherwise Update would ask again on every frame.
    NextWtBellTime = DateTime::MaxValue;
    if (!URLData::SessionID.empty()) MissionManager::instance().updateDailyEventMission();
}
