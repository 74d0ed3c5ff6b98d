#pragma once
#include <array>
#include <string>
#include <string_view>

#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Math.h"

// Game speed states; each applies its own time scale (see TimeManager::set_TimeState).
enum class TimeState {
    Normal = 0,
    GamePause = 1,
    GameResume = 2,
    Slow = 3,
    SpeedUp2 = 4,
    SpeedUp3 = 5,
    UIFast = 6,
    UserControl = 7,
    SkillSlow = 8,
    TutoSlow = 9,
};

// Weekday bits of the schedule masks. A weekday mask is an OR of these, 0 meaning every day; an
// hour mask has bit h set when open from h:00 to h:59, 0 meaning all day.
enum class DayWeek {
    Sunday = 1,
    Monday = 2,
    Tuesday = 4,
    Wednesday = 8,
    Thursday = 16,
    Friday = 32,
    Saturday = 64,
};

// The game clock. It keeps the gap between the server's wall clock and the device's, so every
// schedule check runs on server time whatever the device's clock or time zone says; it parses the
// server's date-time texts, builds the countdown texts, owns the game speed, the nickname
// cool-down and the periodic re-query of the daily event missions.
//
// A component of the first game scene: it registers itself as the instance when it wakes and
// survives scene changes.
class TimeManager : public eng::Component {
public:
    // The registered clock; null until one has woken (or after it is destroyed).
    static TimeManager* instance();
    // The game's "now": this clock's time once one is present, the device clock before that
    // (start-up, tools, tests without the scene).
    static eng::DateTime GameNow();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    // The game clock ticks before Main and every screen read "now" in a frame.
    int executionOrder() const override { return kExecutionOrder; }
    static constexpr int kExecutionOrder = -100;

    // ---- current time ----
    // Device local time plus the measured gap: the game's "now".
    eng::DateTime Now() const;
    double timeGapSec() const { return m_timeGapSec; }
    // Reads or writes the recorded state without touching the time scale.
    TimeState timeState() const { return m_TimeState; }
    void setTimeState(TimeState state) { m_TimeState = state; }
    eng::DateTime outTime() const { return m_OutTime; }
    void setOutTime(eng::DateTime t) { m_OutTime = t; }

    // ---- server time ----
    // Asks the server for its time (request 205); the reply sets the gap.
    void GetServerTime();
    // The reply: the gap becomes (server time - device time), fraction kept. A reply without a
    // usable "ServerTime" keeps the gap it had (0 before the first reply) and logs.
    void ReceiveServerTime(const JsonValue& data);

    // ---- parsing ----
    // Empty or "0000-00-00 00:00:00" is the minimum date-time; anything else must be exactly
    // "yyyy-MM-dd HH:mm:ss". A malformed text gives the minimum date-time and an error line.
    static eng::DateTime ParseExact(std::string_view text);
    // The same without the log: false for a malformed text (`out` is then the minimum).
    static bool TryParseExact(std::string_view text, eng::DateTime& out);
    // Neither empty, nor "0000-00-00 00:00:00", nor "null".
    static bool TimeNullCheck(std::string_view text);

    // ---- account dates ----
    void setJoinTime(std::string_view text);
    int getJoinAfterDay() const;

    // ---- comparisons against Now ----
    bool isCoolTimeSec(eng::DateTime start, double seconds) const;
    bool isCoolTimeMin(eng::DateTime start, double minutes) const { return isCoolTimeSec(start, minutes * 60); }
    bool isCoolTimeHour(eng::DateTime start, double hours) const { return isCoolTimeSec(start, hours * 3600); }
    bool isToday(eng::DateTime time) const;

    // ---- texts ----
    static std::string getCountDownText(eng::TimeSpan span);
    std::string getCountDownText(eng::DateTime time) const;
    static std::string TimeLeftString(eng::TimeSpan span);
    std::string TimeLeftString(eng::DateTime end) const;
    std::string getPassTimeText(eng::DateTime time) const;
    std::string GetEventTimeString(eng::DateTime start, eng::DateTime end) const;
    static std::string getRequestCountDownText(eng::TimeSpan span);
    std::string get_RequestLeftTimeText(eng::DateTime time) const;
    eng::Color get_RequestLeftTimeColor(eng::DateTime time) const;
    static std::string get_BattleTimeText(int seconds);
    // "HH:mm" of the span's hour and minute parts; days are not shown.
    static std::string get_TimeSpanText(eng::TimeSpan span);

    // ---- schedule windows ----
    // The bit of a weekday given as Sunday 0 .. Saturday 6; Monday for any other value.
    static DayWeek get_DayWeek(int day);
    static int get_HourBit(int hour);
    bool checkDayWeekHourBit(int weekValue, int hourValue) const;
    // The next opening time (asked when the check above says closed) and the closing time (asked
    // when it says open). A mask that names no hour 0..23 gives the minimum date-time and a log.
    eng::DateTime checkDayWeekHourOpenTime(int weekValue, int hourValue) const;
    eng::DateTime checkDayWeekHourCloseTime(int weekValue, int hourValue) const;
    eng::DateTime get_NextDayTime() const;
    // The next reset of a counter that resets every `resetTerm` hours from `baseTime` o'clock.
    eng::DateTime get_ResetTime(int baseTime, int resetTerm) const;
    // Month * 64 + day on the device's own date.
    static int get_TodayValue();

    // ---- game speed ----
    void set_TimeState(TimeState state);
    static float get_SkillSlowSpeed(TimeState state);
    float pauseScale() const { return m_nPauseScale; }

    // ---- nickname cool-down ----
    void saveNickTime(int days);
    void removeNickTime();
    bool isNickChange();

    // ---- daily event check ----
    void reciveDayMissionEventData();
    void checkDayEventTime();
    eng::DateTime nextWtBellTime() const { return NextWtBellTime; }

    static constexpr std::string_view m_sServerInitTime = "0000-00-00 00:00:00";
    static constexpr std::string_view m_sTimeParser = "yyyy-MM-dd HH:mm:ss";
    static constexpr std::string_view m_sPackageTimeParser = "yyyyMMdd";
    static constexpr std::string_view ChgNickTime = "ChgNickTime";
    static constexpr std::array<int, 3> WtBellCheckHour{12, 18, 21};
    static constexpr int WtBellHours = 2;
    static constexpr eng::Color oneHourTimeColor{1.f, 0.11764706f, 0.11764706f, 1.f};

    eng::DateTime JoinTime;

private:

    bool m_bAwake = false;
    TimeState m_TimeState = TimeState::Normal;
    float m_nPauseScale = 0.f;
    eng::DateTime m_OutTime;
    double m_timeGapSec = 0.0;
    eng::DateTime NextWtBellTime = eng::DateTime::MaxValue;
};
