// The notification switches: what is saved and reported to the server, and what the phone gets
// scheduled or cancelled.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "player/account/checks/ChecksFixture.h"
#include "test_support/NetRecorder.h"

namespace {

// Drives the account's notification switches and reminder schedule, then reads back the four
// places the result lands: the settings store, the recorded user-info requests, the native calls
// and the desktop's table of pending notifications. Ids 1 to 3 are the fixed-hour reminders, 4 to
// 6 the completion times of action points, town work and free company. Tests set account times
// relative to the game clock, call addLocalTimeNoti or set_NotificationOption, and compare delays
// in seconds, where -1 means nothing is pending under that id.
class Notifications : public ChecksFixture {
protected:
    // The user-info requests recorded, each as its PFlg payload text.
    static std::vector<std::string> UserInfoFlags() {
        std::vector<std::string> flags;
        for (const auto& r : NetRecorder::Current().requests()) {
            if (r.type != NetRequest::SetUserInfo) continue;
            // A request without PFlg stays in the list under this marker, so a missing flag shows
            // up as a mismatch instead of a shorter list.
            std::string value = "<none>";
            for (const auto& [key, text] : r.payload)
                if (key == "PFlg") value = text;
            flags.push_back(value);
        }
        return flags;
    }
    // The action points lack one point; the pool is full `secondsLeft` from the game clock's now.
    void ActionPointsFullIn(int secondsLeft) {
        UserMain& user = Account();
        const int period = DefineClass::gWTTIME_MINITE;
        // A fatal assertion leaves just this helper, not the calling test. It must hold because
        // one missing point cannot take longer than one period.
        ASSERT_GT(period * 60, secondsLeft) << "the point must still be in its period";
        user.m_MaxWtBellPoint = 60;
        user.m_WtBell = 59;
        // With 59 of 60 points one period remains, so its start is set back by the part already
        // elapsed. If a period were 5 minutes, 120 seconds left would put the start 180 seconds
        // ago.
        user.WtBellatime = TimeManager::instance()->Now().AddSeconds(secondsLeft - period * 60);
    }
    NetRecorder m_net;  // the web client, answered by hand
};

TEST_F(Notifications, FixedHourRemindersRingAtTheNextOccurrenceOfTheirHour) {
    // An hour that is reached exactly counts as past: at 12:00:00 the noon reminder is 86400
    // seconds away, not 0. At 21:30 all three hours fall on the next day, so noon is 14.5 hours
    // off.
    const struct {
        int hour, minute;
        long long noon, evening, night;  // seconds until 12:00, 18:00 and 21:00
    } cases[] = {
        {11, 59, 60, 6 * 3600 + 60, 9 * 3600 + 60},
        {12, 0, 86400, 6 * 3600, 9 * 3600},
        {21, 30, 14 * 3600 + 1800, 20 * 3600 + 1800, 23 * 3600 + 1800},
        {0, 0, 12 * 3600, 18 * 3600, 21 * 3600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        // Forgets the previous row's native calls, so the delays below come from this row's
        // schedule alone.
        NativeBinding::reset();
        Account().addLocalTimeNoti(At(2026, 12, 31, c.hour, c.minute, 0));  // the year's end too
        EXPECT_EQ(DelaySeconds(1), c.noon);
        EXPECT_EQ(DelaySeconds(2), c.evening);
        EXPECT_EQ(DelaySeconds(3), c.night);
        // No completion is pending: the pools are full and no work was started.
        EXPECT_EQ(DelaySeconds(4), -1);
        EXPECT_EQ(DelaySeconds(5), -1);
        EXPECT_EQ(DelaySeconds(6), -1);
    }
    // The text number is one below the id, so id 1 carries "notice 0". The repeat is in
    // milliseconds: 86400000 is 24 hours.
    const platform::LocalNotification& noon = Desktop().notifications.at(1);
    EXPECT_EQ(noon.title, "Hero Wars");
    EXPECT_EQ(noon.message, "notice 0");
    EXPECT_EQ(noon.ticker, "notice 0");
    EXPECT_EQ(noon.repeatMs, 86400000);
    EXPECT_EQ(Desktop().notifications.at(3).message, "notice 2");
}

TEST_F(Notifications, CompletionTimesAreScheduledOnlyWhenMoreThanAMinuteAway) {
    const eng::DateTime now = TimeManager::instance()->Now();
    // The limit is strict: 60 seconds schedules nothing while 61 does. A time already past, such
    // as -10, is skipped the same way.
    const struct {
        int apSeconds, townSeconds, companySeconds;
        long long ap, town, company;
    } cases[] = {
        {30, 60, 3600, -1, -1, 3600},
        {120, 61, -10, 120, 61, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.apSeconds);
        NativeBinding::reset();
        ActionPointsFullIn(c.apSeconds);
        Account().AlbaComTime(now.AddSeconds(c.townSeconds));
        Account().freeCompanyComTime(now.AddSeconds(c.companySeconds));
        // Scheduling takes the same now the three times were built from; another moment would
        // shift the expected delays.
        Account().addLocalTimeNoti(now);
        EXPECT_EQ(DelaySeconds(4), c.ap);
        EXPECT_EQ(DelaySeconds(5), c.town);
        EXPECT_EQ(DelaySeconds(6), c.company);
    }
    EXPECT_EQ(Desktop().notifications.at(4).message, "notice 3");
    EXPECT_EQ(Desktop().notifications.at(5).message, "notice 4");
    EXPECT_EQ(Desktop().notifications.at(4).repeatMs, 86400000);
}

TEST_F(Notifications, TurningOneSwitchOffSavesReportsAndSilencesIt) {
    // Gives id 4 something to schedule; with a full pool it would stay at -1 whatever its switch
    // says.
    ActionPointsFullIn(120);
    Account().set_NotificationOption({true, false, true, true, true, true});

    EXPECT_EQ(platform::Settings::instance().GetString("KWNoti"), "True_False_True_True_True_True");
    EXPECT_EQ(Account().NotificationOptionValue(), (std::vector<bool>{true, false, true, true, true, true}));
    EXPECT_FALSE(Account().get_NotificationOptionValue(NotificationOption::WtBell_18));
    EXPECT_TRUE(Account().get_NotificationOptionValue(NotificationOption::WtBellMax));
    // One request, with the mask bit of the switch that is off.
    EXPECT_EQ(UserInfoFlags(), std::vector<std::string>{"2"});
    // The evening reminder of an earlier schedule is cancelled; the others are (re)scheduled.
    EXPECT_NE(DelaySeconds(1), -1);
    EXPECT_EQ(DelaySeconds(2), -1);
    EXPECT_NE(DelaySeconds(3), -1);
    EXPECT_EQ(DelaySeconds(4), 120);
    const std::vector<int> cancelled = CalledIds("CancelNotification");
    EXPECT_NE(std::find(cancelled.begin(), cancelled.end(), 2), cancelled.end());

    // The same switches again: saved and rescheduled, but the server already knows them.
    NativeBinding::reset();
    Account().set_NotificationOption({true, false, true, true, true, true});
    // The recorder still holds the first request, so a count of one means the second call sent
    // none.
    EXPECT_EQ(UserInfoFlags().size(), 1u);
    EXPECT_NE(DelaySeconds(1), -1);
}

TEST_F(Notifications, ASwitchOffBetweenReschedulesDoesNotRingFromTheOldSchedule) {
    Account().addLocalTimeNoti(At(2026, 12, 26, 9, 0, 0));
    // From 9:00 to 21:00 is 12 hours, which proves the night reminder was pending before its
    // switch goes off.
    ASSERT_EQ(DelaySeconds(3), 12 * 3600);
    Account().set_NotificationOption({true, true, false, true, true, true});
    EXPECT_EQ(DelaySeconds(3), -1);
    EXPECT_NE(DelaySeconds(2), -1);
}

TEST_F(Notifications, AllSwitchesOffCancelsEveryIdAndSchedulesNothing) {
    Account().addLocalTimeNoti(At(2026, 12, 26, 9, 0, 0));
    ASSERT_FALSE(Desktop().notifications.empty());
    // Drops the calls made by the first schedule, so the cancellations and the empty schedule list
    // below belong to the switch change.
    NativeBinding::reset();
    Account().set_NotificationOption(std::vector<bool>(6, false));

    EXPECT_EQ(platform::Settings::instance().GetString("KWNoti"), "False_False_False_False_False_False");
    // Switch i sets bit i when it is off, so six switches off give 1+2+4+8+16+32 = 63.
    EXPECT_EQ(UserInfoFlags(), std::vector<std::string>{"63"});
    EXPECT_EQ(CalledIds("CancelNotification"), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(CalledIds("SetLocalNotification").empty());
}

TEST_F(Notifications, TheSavedSwitchesComeBackWithTheNextAccount) {
    Account().set_NotificationOption({false, true, true, false, true, false});
    // Ends the current account, so the values below have to come from the saved text and not from
    // memory.
    UserMain::releasePlayerData();
    EXPECT_EQ(Account().NotificationOptionValue(), (std::vector<bool>{false, true, true, false, true, false}));
    // No switches give an empty text, without a stray separator.
    EXPECT_EQ(UserMain::get_OptionArrayToStr({}), "");
}

TEST_F(Notifications, TheFixedHourKeepsTheDateAndDropsTheTime) {
    // One second before midnight is the case where rounding would move the date; the result stays
    // on the 28th even though 12:00 is already past.
    EXPECT_EQ(UserMain::getDateFixedHour(At(2026, 2, 28, 23, 59, 59), 12), At(2026, 2, 28, 12, 0, 0));
    EXPECT_EQ(UserMain::getDateFixedHour(At(2026, 12, 31, 0, 0, 1), 21), At(2026, 12, 31, 21, 0, 0));
}

}  // namespace
