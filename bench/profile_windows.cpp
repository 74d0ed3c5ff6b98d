// The player's icon and frame windows at their largest: the icon window on an account owning 256
// hero icons, the frame window over 200 owned frames, each brought in (built and laid out for one
// frame) and torn down, timed on the main thread's own CPU clock against as many bare player icon
// widgets made, filled and destroyed the same way.
//
//   bench_profile_windows    (fixtures: $RPG_TESTDATA_DIR, else the source tree's)
//
// Limits: each window's median bring-in at most 3x its bare widgets and at most 16 ms. Exits 1
// past either (outside the short mode), 2 when a window does not open on its rows.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BenchClock.h"
#include "BenchReport.h"
#include "BenchMode.h"
#include "BenchScreens.h"
#include "data/tables/TableDataManager.h"
#include "data/wire/Json.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "player/account/UserMain.h"
#include "screens/lobby/UserInfoWindows.h"
#include "ui/UIManager.h"
#include "ui/widgets/User_IconObj.h"

namespace {

constexpr double kMaxRatio = 3.0;
constexpr double kMaxMs = 16.0;
constexpr float kDt = 1.f / 30.f;
constexpr int kHeroIcons = 256;
constexpr int kFrames = 200;
const int kRuns = benchmode::Count(15, 1);

using benchclock::CpuMs;
using benchclock::Median;

void FillAccount() {
    // Every hero icon of four mask words and every frame of the table below.
    const uint64_t all = ~uint64_t(0);
    JsonValue words = JsonValue::array({all, all, all, all});
    UserMain::instance().setHaveThumbnailList(JsonValue{{"thumbnails", JsonValue::array({words, JsonValue::array({0}), words})}});
    auto& frames = TableDataManager::instance().Dic_BorderTable;
    frames.clear();
    for (int id = 0; id < kFrames; ++id) frames.set(id, "frame " + std::to_string(id));
}

// The bring-in of one window kind and its tear-down; the rows it made, through `rows`.
double Window(UI_InfoType kind, size_t& rows) {
    UIManager& ui = UIManager::instance();
    const double t0 = CpuMs();
    ui.addUIMenu(kind);
    eng::Engine::instance().RunFrames(1, kDt);
    const double took = CpuMs() - t0;
    if (auto* icons = dynamic_cast<ChangeCharacter_Window*>(ui.NowUiBase())) rows = icons->m_UnitList.size();
    if (auto* frames = dynamic_cast<ChangeFrame_Window*>(ui.NowUiBase())) rows = frames->m_FrameList.size();
    ui.release_UI();
    eng::Engine::instance().RunFrames(1, kDt);
    return took;
}

// As many bare icon widgets, made, filled and shown for one frame.
double BareIcons(int count) {
    eng::Object* parent = eng::Object::Create("BareIcons");
    const double t0 = CpuMs();
    for (int i = 0; i < count; ++i)
        if (User_IconObj* icon = UIManager::instance().MakeUserIconObj(parent, {float(i % 5) * 110.f, float(i / 5) * -110.f, 0.f}))
            icon->set_UserIcon(1 + i % 127, 0, 0.9f, false, nullptr);
    eng::Engine::instance().RunFrames(1, kDt);
    const double took = CpuMs() - t0;
    eng::Object::DestroyImmediate(parent);
    return took;
}

double g_worstRatio = 0.0;

bool Report(const char* what, int count, const std::vector<double>& window, const std::vector<double>& bare) {
    const double w = Median(window), b = std::max(Median(bare), 1e-3);
    g_worstRatio = std::max(g_worstRatio, w / b);
    std::printf("profile_windows: %s, %d rows: bring-in median %.2f ms over %zu runs; %d bare icons %.2f ms; %.2fx "
                "(limits %.0fx and %.0f ms)\n",
                what, count, w, window.size(), count, b, w / b, kMaxRatio, kMaxMs);
    if (benchmode::TimeLimitMet(w / b <= kMaxRatio && w <= kMaxMs)) return true;
    std::printf("profile_windows: %s over its limit\n", what);
    return false;
}

}  // namespace

int main() {
    if (!benchscreens::OpenScreenWorld()) return 2;
    FillAccount();
    std::vector<double> icons, frames, bareIcons, bareFrames;
    for (int i = 0; i < kRuns; ++i) {
        size_t rows = 0;
        icons.push_back(Window(UI_InfoType::ChangeCharacter_Window, rows));
        if (rows != size_t(kHeroIcons)) {
            std::fprintf(stderr, "profile_windows: the icon window made %zu icons, not %d\n", rows, kHeroIcons);
            return 2;
        }
        frames.push_back(Window(UI_InfoType::ChangeFrame_Window, rows));
        if (rows != size_t(kFrames)) {
            std::fprintf(stderr, "profile_windows: the frame window made %zu rows, not %d\n", rows, kFrames);
            return 2;
        }
        bareIcons.push_back(BareIcons(kHeroIcons));
        bareFrames.push_back(BareIcons(kFrames));
    }
    const bool ok = Report("icon window", kHeroIcons, icons, bareIcons) & Report("frame window", kFrames, frames, bareFrames);
    benchreport::MainFigure("window / bare icons (the larger)", g_worstRatio, "x", "<=", kMaxRatio);
    return ok ? 0 : 1;
}
