// The event hub over a crowded event list: 40 tabs (login events of 40 title codes), the first of
// them a login group of 100 events of five rewards each (its own event list reply, taken by the
// event manager as the login's reply would be).
//   display  the hub's first display: its tabs built and the first tab's 100 rows of five icons
//            made, and the frame after;
//   tab      a change from a one-row tab to the 100-row tab, and its frame.
// Times are the main thread's own CPU clock (medians), so they count one core's work.
//
//   bench_event_hub          (fixtures: $RPG_TESTDATA_DIR, else the source tree's)
//
// Limits: display 150 ms, tab change 60 ms. Exits 1 past either (outside the short mode), 2 when
// the hub does not show the events.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "BenchMode.h"
#include "BenchReport.h"
#include "BenchScreens.h"
#include "data/wire/Json.h"
#include "engine/Engine.h"
#include "events/events/EventManager.h"
#include "events/events/screens/UI_Event.h"
#include "player/account/UserMain.h"
#include "ui/UIManager.h"

namespace {

constexpr float kDt = 1.f / 30.f;
constexpr int kTabs = 40;
constexpr int kBigRows = 100;
constexpr double kMaxDisplayMs = 150.0;
constexpr double kMaxTabMs = 60.0;
const int kDisplays = benchmode::Count(7, 1);
const int kTabChanges = benchmode::Count(15, 2);

using benchclock::CpuMs;
using benchclock::Median;

std::string LoginRow(int index, int titleCode, int rewards) {
    std::string row = "[" + std::to_string(index) + ", " + std::to_string(titleCode) + ", 0";
    for (int slot = 0; slot < 5; ++slot) {
        // Gold, diamonds, stamina, and etc items 33 and 34.
        const int kinds[5][2] = {{3, 0}, {2, 0}, {8, 0}, {35, 33}, {35, 34}};
        if (slot < rewards) row += ", " + std::to_string(kinds[slot][0]) + ", " + std::to_string(kinds[slot][1]) + ", " + std::to_string(100 + index);
        else row += ", 0, 0, 0";
    }
    row += R"(, 0, 99, 0, 1, 99, 0, 0, "2026-01-01 00:00:00", "2036-12-31 23:59:59"])";
    return row;
}

// The big group's title code is the lowest: its tab is the first.
std::string EventListReply() {
    std::string titles, logins;
    for (int t = 0; t < kTabs; ++t) {
        if (t) titles += ", ";
        titles += "[" + std::to_string(100 + t) + R"(, "Event )" + std::to_string(t) + R"(", "", "", ""])";
    }
    int index = 1;
    for (int i = 0; i < kBigRows; ++i) logins += (logins.empty() ? "" : ", ") + LoginRow(index++, 100, 5);
    for (int t = 1; t < kTabs; ++t) logins += ", " + LoginRow(index++, 100 + t, 1);
    return R"({"ResultCode": 0, "EvTxt": {"Data": [)" + titles + R"(]}, "LgnEvLst": {"Data": [)" + logins + "]}}";
}

}  // namespace

int main() {
    if (!benchscreens::OpenScreenWorld()) return 2;
    JsonValue reply;
    if (!JsonParse(EventListReply(), reply)) return 2;
    // The login events are open from level 1.
    UserMain::instance().playerLv(14);
    EventManager& events = EventManager::instance();
    events.EventAllReceive(reply);
    UIManager& ui = UIManager::instance();

    std::vector<double> displays;
    size_t tabs = 0, rows = 0;
    for (int i = 0; i < kDisplays; ++i) {
        const double t0 = CpuMs();
        ui.addUIMenu(UI_InfoType::EventUI);
        eng::Engine::instance().RunFrames(1, kDt);
        displays.push_back(CpuMs() - t0);
        auto* hub = dynamic_cast<UI_Event*>(ui.FindUIBase(UI_InfoType::EventUI));
        tabs = hub ? hub->m_EventBtnList.size() : 0;
        rows = hub ? hub->m_EventItemList.size() : 0;
        if (i + 1 < kDisplays) {
            ui.release_AllUI();
            eng::Engine::instance().RunFrames(2, kDt);
        }
    }
    auto* hub = dynamic_cast<UI_Event*>(ui.FindUIBase(UI_InfoType::EventUI));
    if (!hub || tabs != size_t(kTabs) || rows != size_t(kBigRows)) {
        std::fprintf(stderr, "event hub: %zu tabs and %zu rows shown, not %d and %d\n", tabs, rows, kTabs, kBigRows);
        return 2;
    }
    std::vector<double> changes;
    for (int i = 0; i < kTabChanges; ++i) {
        hub->set_EventUI(hub->m_EventBtnList[size_t(1 + i % (kTabs - 1))].get(), true);
        eng::Engine::instance().RunFrames(1, kDt);
        const double t0 = CpuMs();
        hub->set_EventUI(hub->m_EventBtnList[0].get(), true);
        eng::Engine::instance().RunFrames(1, kDt);
        changes.push_back(CpuMs() - t0);
        if (hub->m_EventItemList.size() != size_t(kBigRows)) {
            std::fprintf(stderr, "event hub: the big tab showed %zu rows\n", hub->m_EventItemList.size());
            return 2;
        }
    }
    const double display = Median(displays), change = Median(changes);
    std::printf("event hub: %d tabs, the first of %d rows of five icons; first display over %d runs, median %.2f ms, "
                "largest %.2f ms (limit %.0f ms)\n",
                kTabs, kBigRows, kDisplays, display, *std::max_element(displays.begin(), displays.end()), kMaxDisplayMs);
    std::printf("event hub: change to the %d-row tab over %d runs, median %.2f ms, largest %.2f ms (limit %.0f ms)\n", kBigRows,
                kTabChanges, change, *std::max_element(changes.begin(), changes.end()), kMaxTabMs);
    benchreport::MainFigure("first display, median", display, " ms", "<=", kMaxDisplayMs);
    bool ok = true;
    if (!benchmode::TimeLimitMet(display <= kMaxDisplayMs)) {
        std::printf("event hub: the first display is over the limit\n");
        ok = false;
    }
    if (!benchmode::TimeLimitMet(change <= kMaxTabMs)) {
        std::printf("event hub: the tab change is over the limit\n");
        ok = false;
    }
    ui.release_AllUI();
    eng::Engine::instance().RunFrames(1, kDt);
    return ok ? 0 : 1;
}
