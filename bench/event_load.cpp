// The event lists at their caps: a full event reply of 1,000 rows in each list, 1,000 titles and
// 1,000 constants is read, then the lobby's arrival checks run over what it built (running events,
// something new, the growth alarm, the story and counter-attack picture badges). The records are
// made so that every check walks every list to its end.
//
//   bench_event_load
//
// Prints the median of each on the main thread's CPU clock; exits with 1 when the read takes more
// than 50 ms or the checks more than 0.5 ms, or when a check answers what the reply does not say.
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BenchClock.h"
#include "BenchMode.h"
#include "BenchReport.h"
#include "NetRecorder.h"
#include "TempDir.h"
#include "app/TimeManager.h"
#include "data/context/GameContext.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextDataShared.h"
#include "engine/Object.h"
#include "events/events/EventManager.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"

namespace {

constexpr size_t kRows = 1000;
constexpr double kReadLimitMs = 50.0;
constexpr double kChecksLimitMs = 0.5;
const int kRounds = benchmode::Count(21, 3);
const char* kStart = "2026-01-01 00:00:00";
const char* kEnd = "2036-12-31 23:59:59";

JsonValue Wrap(JsonValue rows) { return JsonValue{{"Data", std::move(rows)}}; }

JsonValue Slots() {
    JsonValue s = JsonValue::array({3, 0, 100});
    for (int i = 0; i < 12; ++i) s.push_back(0);
    return s;
}

// Every record of the reply reads as closed or as nothing new, so no check stops early: the login
// events are for levels the account is not, the mission events short of their goal ended, the
// purchase events first-purchase bonuses but one, seen already.
JsonValue Reply() {
    JsonValue titles = JsonValue::array(), login = JsonValue::array(), mission = JsonValue::array(),
              buyCash = JsonValue::array(), shop = JsonValue::array(), trade = JsonValue::array(),
              constants = JsonValue::array();
    const JsonValue slots = Slots();
    for (size_t i = 0; i < kRows; ++i) {
        const int idx = int(i) + 1, title = int(i % 50);
        titles.push_back(JsonValue::array({idx, "Event " + std::to_string(idx), "Text", "", ""}));
        JsonValue l = JsonValue::array({idx, title, 0});
        l.insert(l.end(), slots.begin(), slots.end());
        l.insert(l.end(), {0, 99, 0, 90, 99, 0, 0, kStart, kEnd});
        login.push_back(std::move(l));
        JsonValue m = JsonValue::array({idx, title, 101, 5, 0});
        m.insert(m.end(), slots.begin(), slots.end());
        m.insert(m.end(), {0, kStart, "2026-01-02 00:00:00"});
        mission.push_back(std::move(m));
        JsonValue b = JsonValue::array({i == kRows - 1 ? 2 : 1, title, 1, idx, 0});
        b.insert(b.end(), slots.begin(), slots.end());
        b.insert(b.end(), {0, 0, 0, 0, kStart, kEnd});
        buyCash.push_back(std::move(b));
        shop.push_back(JsonValue::array({idx, title, 2, 3, 0, 100, 0, kStart, kEnd}));
        trade.push_back(JsonValue::array({idx, title, 90, 0, kStart, kEnd}));
        // Kinds of no badge, and one story and one counter-attack constant running.
        const int index = i == 0 ? 53 : i == 1 ? 54 : 100 + idx;
        constants.push_back(JsonValue::array({0, index, 2, kStart, kEnd}));
    }
    return JsonValue{{"EvTxt", Wrap(titles)},         {"LgnEvLst", Wrap(login)},  {"MsnEvList", Wrap(mission)},
                     {"FirstBuyRwdLst", Wrap(buyCash)}, {"NumItemLst", Wrap(shop)}, {"ChgItemLst", Wrap(trade)},
                     {"BuyItemLst", JsonValue::array()}, {"ItemLst", JsonValue::array()},
                     {"SysConEvList", Wrap(constants)}};
}

}  // namespace

int main() {
    platform::Log::SetPrintLevel(platform::LogLevel::Warning);
    TempDir dir;
    platform::Settings::Open(dir.path() / "settings.db");
    platform::Settings::instance().SetString(TextDataShared::BuyCashEventKey, "2030-01-01 00:00:00");
    NetRecorder net;
    UserMain::instance().playerLv(30);
    // Six bought growth events whose rewards are all taken, over a table of growth missions.
    JsonValue missions = JsonValue::array();
    for (int c = 1; c <= 6; ++c)
        for (int s = 1; s <= 100; ++s) missions.push_back(JsonValue::array({7 << 13 | c << 7 | s, 1, 0, s, 3, 0, 100, 1, 0}));
    if (!TableDataManager::instance().load_MissionTableData(missions)) {
        std::printf("the growth missions did not load\n");
        return 1;
    }
    EventManager& events = EventManager::instance();
    for (int c = 1; c <= 6; ++c)
        events.set_LevelEventData({{"MsnIdx", 7 << 13 | c << 7}, {"UserGwFlg", 1}, {"RwdMsnIdx", 7 << 13 | c << 7 | 100}});

    const JsonValue reply = Reply();
    eng::Object* story = eng::Object::Create("m_StoryBtn");
    eng::Object* counter = eng::Object::Create("m_CounterAttackBtn");
    using C = Con_Nomal_Idx;
    const std::vector<C> storyKinds = {C::GENERAL_DGN_REWARD, C::ELITE_DGN_REWARD, C::GUILDOCPT_DGN_REWARD, C::ELITE_RDCHO,
                                       C::STORY_DGN_EVT_ICON};
    const std::vector<C> counterKinds = {C::ACM_DRAWITEM_SALE, C::ACM_DRAWITEM_PER};
    EventManager::EventBadgeMap badges;

    std::vector<double> reads, checks;
    bool wrong = false;
    for (int r = 0; r < kRounds; ++r) {
        events.initEvent();
        double start = benchclock::CpuMs();
        events.EventAllReceive(reply);
        reads.push_back(benchclock::CpuMs() - start);
        wrong = wrong || events.m_LoginEventList.size() != kRows || events.Dic_SysOpConEvData.empty();

        start = benchclock::CpuMs();
        const bool running = events.check_EventCount();
        const bool fresh = events.check_NewEvent();
        const bool growth = events.check_LevelEventAlarm();
        events.set_SysOpEventDicImgIcon(storyKinds, badges, story, {0.f, 49.f, -10.f}, tk::TextAnchor::MiddleCenter,
                                        {0.8f, 0.8f, 0.8f});
        events.set_SysOpEventDicImgIcon(counterKinds, badges, counter, {0.f, 49.f, -10.f}, tk::TextAnchor::MiddleCenter,
                                        {0.8f, 0.8f, 0.8f});
        checks.push_back(benchclock::CpuMs() - start);
        // The last purchase event runs; nothing is claimable, new or ready.
        wrong = wrong || !running || fresh || growth || badges.size() != 2;
    }
    if (wrong) std::printf("a check answered what the reply does not say\n");
    const double read = benchclock::Median(reads), check = benchclock::Median(checks);
    std::printf("event reply of %zu rows a list read: %.2f ms median (limit %.0f ms)\n", kRows, read, kReadLimitMs);
    std::printf("arrival checks over it: %.3f ms median (limit %.1f ms)\n", check, kChecksLimitMs);
    benchreport::MainFigure("event reply read", read, " ms", "<=", kReadLimitMs);
    if (benchmode::Short()) std::printf("short mode: the times are not judged\n");
    GameContext::current().Fresh();
    platform::Settings::Close();
    return wrong || !benchmode::TimeLimitMet(read <= kReadLimitMs && check <= kChecksLimitMs) ? 1 : 0;
}
