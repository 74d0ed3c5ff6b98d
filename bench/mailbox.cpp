// The mailbox on 1,000 mails: the mailbox reply handled (records read, rows made, sorted newest
// first and placed), then a receive-all reply of 500 gains applied with the received-items popup
// drawn, timed on the main thread's own CPU clock; then the heap allocations of idle frames with
// the mailbox open.
//
//   bench_mailbox          (fixtures: $RPG_TESTDATA_DIR, else the source tree's)
//
// Limits: 150 ms per list, 100 ms per receive-all (medians), 0 allocations per idle frame. Exits 1
// past any (time limits outside the short mode), 2 when the mailbox does not open.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AllocCounter.h"
#include "BenchClock.h"
#include "BenchMode.h"
#include "BenchReport.h"
#include "BenchScreens.h"
#include "NetRecorder.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "social/mail/screens/UI_Post.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"

namespace {

constexpr double kMaxListMs = 150.0;
constexpr double kMaxReceiveMs = 100.0;
constexpr int kMails = 1000;
constexpr int kGains = 500;
constexpr int kIdleFrames = 60;
constexpr float kDt = 1.f / 30.f;
const int kRounds = benchmode::Count(9, 1);

using benchclock::CpuMs;
using benchclock::Median;

// A thousand mails of every shape: templates and none, items and none, read and unread, dates over
// three years in no order.
JsonValue MailList() {
    JsonValue rows = JsonValue::array();
    const int kinds[] = {1, 2, 11, 12, 23, 28, 30, 33, 35};
    for (int i = 0; i < kMails; ++i) {
        const int kind = kinds[i % 9];
        const int day = 1 + (i * 37) % 28, month = 1 + (i * 11) % 12, year = 2024 + i % 3;
        char date[32];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d %02d:%02d:00", year, month, day, i % 24, i % 60);
        JsonValue row = JsonValue::array({std::to_string(100000 + i), "Sender" + std::to_string(i % 50),
                                          kind == 11 ? "3,Ironwood" : (kind == 33 ? "69" : ""), kind, i % 4 == 0 ? 1 : 0});
        for (int slot = 0; slot < 5; ++slot) {
            const bool item = i % 3 != 0 && slot < 1 + i % 5;
            row.push_back(item ? (slot == 1 ? 27 : 3) : 0);
            row.push_back(item ? 1 + slot : 0);
            row.push_back(item ? 100 * (slot + 1) : 0);
        }
        row.push_back(date);
        rows.push_back(std::move(row));
    }
    return JsonValue{{"ResultCode", 0}, {"PostLst", std::move(rows)}};
}

// 500 gains over an empty account: materials, items and stones in lists of their kinds. Each round
// raises the totals, so every round gains again.
JsonValue ReceiveAll(int round) {
    JsonValue promotion = JsonValue::array(), equipment = JsonValue::array(), items = JsonValue::array(),
              stones = JsonValue::array();
    for (int i = 0; i < kGains; ++i) {
        JsonValue entry = JsonValue::array({1 + i / 4, 10 * (round + 1) + i % 7});
        JsonValue& list = i % 4 == 0 ? promotion : i % 4 == 1 ? equipment : i % 4 == 2 ? items : stones;
        list.push_back(std::move(entry));
    }
    return JsonValue{{"ResultCode", 0}, {"PmtMtrLst", promotion}, {"UpMtrLst", equipment}, {"EtcItLst", items}, {"SoStn", stones}};
}

}  // namespace

int main() {
    if (!benchscreens::OpenScreenWorld()) return 2;
    NetRecorder net;
    eng::Object::Create("PopUpManager")->AddComponent<PopUpManager>();
    UIManager& ui = UIManager::instance();
    ui.addUIMenu(UI_InfoType::Post_Main);
    auto* box = dynamic_cast<UI_Post*>(ui.FindUIBase(UI_InfoType::Post_Main));
    if (!box) {
        std::fprintf(stderr, "mailbox: the screen did not open\n");
        return 2;
    }
    const JsonValue list = MailList();

    std::vector<double> lists, receives;
    size_t rows = 0, icons = 0;
    bool placed = true;
    for (int r = 0; r < kRounds; ++r) {
        if (r > 0) box->GetPostData();
        const double t0 = CpuMs();
        net.deliverNext(list);
        eng::Engine::instance().RunFrames(1, kDt);
        lists.push_back(CpuMs() - t0);
        rows = box->m_PostList.size();
        placed = placed && rows == size_t(kMails) &&
                 box->m_PostList.back()->transform().localPosition().y == UI_Post::get_Position(kMails - 1).y;
    }
    for (int r = 0; r < kRounds; ++r) {
        box->BringIn();  // re-arms receive-all
        box->AllPostGetItem();
        const JsonValue reply = ReceiveAll(r);
        const double t0 = CpuMs();
        net.deliverNext(reply);
        eng::Engine::instance().RunFrames(1, kDt);
        receives.push_back(CpuMs() - t0);
        auto* grid = dynamic_cast<PostGetItemPopControl*>(PopUpManager::instance().getLastPopUp());
        icons = grid ? grid->m_GetItemList.size() : 0;
        PopUpManager::instance().releaseAllPopUp();
        eng::Engine::instance().RunFrames(1, kDt);
        net.deliverNext(list);  // the reload that follows
    }
    eng::Engine::instance().RunFrames(30, kDt);
    unsigned long long allocations = 0;
    {
        benchalloc::Scope scope;
        eng::Engine::instance().RunFrames(kIdleFrames, kDt);
        allocations = scope.count();
    }
    const double listMedian = Median(lists), receiveMedian = Median(receives);
    const double perFrame = double(allocations) / double(kIdleFrames);
    std::printf("mailbox: %zu rows; list over %d runs, median %.2f ms, largest %.2f ms (%.2f of the %.0f ms limit)\n", rows,
                kRounds, listMedian, *std::max_element(lists.begin(), lists.end()), listMedian / kMaxListMs, kMaxListMs);
    std::printf("mailbox: receive-all of %zu gains over %d runs, median %.2f ms, largest %.2f ms (%.2f of the %.0f ms limit)\n",
                icons, kRounds, receiveMedian, *std::max_element(receives.begin(), receives.end()),
                receiveMedian / kMaxReceiveMs, kMaxReceiveMs);
    std::printf("mailbox: %.2f allocations per idle frame over %d frames (limit 0)\n", perFrame, kIdleFrames);
    benchreport::MainFigure("list of 1,000 mails, median", listMedian, " ms", "<=", kMaxListMs);
    bool ok = true;
    if (!placed || icons != size_t(kGains)) {
        std::printf("mailbox: %zu rows placed, %zu icons drawn; %d and %d expected\n", rows, icons, kMails, kGains);
        ok = false;
    }
    if (!benchmode::TimeLimitMet(listMedian <= kMaxListMs)) {
        std::printf("mailbox: the list over the limit\n");
        ok = false;
    }
    if (!benchmode::TimeLimitMet(receiveMedian <= kMaxReceiveMs)) {
        std::printf("mailbox: receive-all over the limit\n");
        ok = false;
    }
    if (allocations != 0) {
        std::printf("mailbox: idle frames allocate\n");
        ok = false;
    }
    ui.release_UI();
    return ok ? 0 : 1;
}
