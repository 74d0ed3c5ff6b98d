// The hero exp feeding window over an account of 300 heroes: opened and then sorted by each of its
// three orders, against 300 bare hero icons made and filled; then a 5 s hold on one card stepped
// at 1/30 s, each frame against an idle frame of the inventory, with the heap allocations of the
// hold's frames that feed nothing. Timed on the main thread's own CPU clock.
//
//   bench_exp_feeding        (fixtures: $RPG_TESTDATA_DIR, else the source tree's)
//
// The opening's one-shot icon effects play out before the idle and hold frames are timed.
//
// Limits: the opening at most 3x the bare icons or 30 ms; a hold frame at most 1.5x an idle
// inventory frame (medians); 0 allocations in a hold frame that feeds nothing. Exits 1 past any
// (time limits outside the short mode), 2 when the window does not open.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "AllocCounter.h"
#include "BenchClock.h"
#include "BenchReport.h"
#include "BenchMode.h"
#include "BenchScreens.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "screens/items/UI_Inventory.h"
#include "screens/items/UseExpItem_Window.h"
#include "toolkit/Layouts.h"
#include "toolkit/TouchItem.h"
#include "ui/UIManager.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

constexpr int kHeroes = 300;
constexpr double kMaxOpenRatio = 3.0;
constexpr double kMaxOpenMs = 30.0;
constexpr double kMaxHoldRatio = 1.5;
constexpr float kDt = 1.f / 30.f;
constexpr float kOpeningEffectsSeconds = 6.5f;
const int kRounds = benchmode::Count(5, 1);
const int kHoldFrames = benchmode::Count(150, 45);
const int kIdleFrames = benchmode::Count(150, 30);

using benchclock::CpuMs;
using benchclock::Median;

void FillAccount() {
    UserMain& user = UserMain::instance();
    user.playerLv(90);
    for (int hero = 1; hero <= kHeroes; ++hero)
        user.set_UnitData(hero, UnitData(hero, 1 + hero % 6, 1 + hero % 60, hero % 3, 1 + hero % 12, nullptr, 0, 0, 0, nullptr));
    user.set_UpdateEtcItem(1, 100000);
}

}  // namespace

int main() {
    if (!benchscreens::OpenScreenWorld()) return 2;
    FillAccount();
    UIManager& ui = UIManager::instance();
    eng::Engine& engine = eng::Engine::instance();
    ui.addUIMenu(UI_InfoType::Inventory_Main);
    auto* inv = dynamic_cast<UI_Inventory*>(ui.FindUIBase(UI_InfoType::Inventory_Main));
    engine.RunFrames(30, kDt);
    if (!inv) return 2;

    // The baseline: 300 bare hero icons made and filled.
    std::vector<double> bare, opening;
    for (int round = 0; round < kRounds; ++round) {
        eng::Object* holder = eng::Object::Create("BareIcons");
        const double t0 = CpuMs();
        for (auto& [id, unit] : UserMain::instance().get_UnitDataDic())
            if (Unit_IconObj* icon = ui.MakeUnitIconObj(holder, {0.f, 0.f, -1.f})) icon->set_UnitData(unit);
        bare.push_back(CpuMs() - t0);
        eng::Object::DestroyImmediate(holder);
        engine.RunFrames(1, kDt);
    }
    UseExpItem_Window* window = nullptr;
    for (int round = 0; round < kRounds; ++round) {
        if (window) eng::Object::DestroyImmediate(window->object());
        const double t0 = CpuMs();
        eng::Object* o = tk::Layouts::Instantiate(UseExpItem_Window::kLayout);
        o->SetParent(inv->object(), false);
        window = o->GetComponent<UseExpItem_Window>();
        window->set_Data(MoneyType::EtcIt, 1, {});
        for (int sort : {1, 2, 0}) window->set_UnitGrade(sort);
        opening.push_back(CpuMs() - t0);
        engine.RunFrames(1, kDt);
    }
    if (!window || window->cards().size() != size_t(kHeroes)) {
        std::fprintf(stderr, "exp_feeding: the window did not open on %d heroes\n", kHeroes);
        return 2;
    }
    // The opening starts a one-shot star effect on every card's icon (5 s of emission, particles
    // living 1 s): it plays out before either side is timed. Parked, the window would freeze it,
    // and the hold's frames would then pay for the opening's effects.
    engine.RunFrames(int(kOpeningEffectsSeconds / kDt) + 1, kDt);

    // An idle inventory frame with the window gone, then the hold with it open again.
    eng::Object* parked = window->object();
    parked->SetActive(false);
    std::vector<double> idle;
    for (int f = 0; f < kIdleFrames; ++f) {
        const double t0 = CpuMs();
        engine.RunFrames(1, kDt);
        idle.push_back(CpuMs() - t0);
    }
    parked->SetActive(true);
    engine.RunFrames(2, kDt);
    UseExpItemUnit_CardObj* card = window->shownCards().front();
    card->m_UnitCardObj->OnPress();
    std::vector<double> hold;
    unsigned long long quietAllocations = 0;
    int quietFrames = 0, fed = 0;
    for (int f = 0; f < kHoldFrames; ++f) {
        const int before = card->m_UseItemCnt;
        unsigned long long allocations = 0;
        const double t0 = CpuMs();
        {
            benchalloc::Scope scope;
            engine.RunFrames(1, kDt);
            allocations = scope.count();
        }
        hold.push_back(CpuMs() - t0);
        if (card->m_UseItemCnt == before) {
            quietAllocations += allocations;
            ++quietFrames;
        } else {
            fed += card->m_UseItemCnt - before;
        }
    }
    card->m_UnitCardObj->OnRelease();

    const double bareMs = Median(bare), openMs = Median(opening);
    const double idleMs = Median(idle), holdMs = Median(hold);
    const double openRatio = openMs / std::max(bareMs, 1e-6), holdRatio = holdMs / std::max(idleMs, 1e-6);
    std::printf("exp_feeding: %d cards opened and sorted three ways, median %.2f ms; 300 bare hero icons %.2f ms: "
                "%.2fx (limit %.1fx or %.0f ms)\n",
                kHeroes, openMs, bareMs, openRatio, kMaxOpenRatio, kMaxOpenMs);
    std::printf("exp_feeding: hold frame median %.3f ms over %d frames (%d items fed); idle inventory frame %.3f ms: "
                "%.2fx (limit %.1fx)\n",
                holdMs, kHoldFrames, fed, idleMs, holdRatio, kMaxHoldRatio);
    std::printf("exp_feeding: %llu allocations over %d hold frames that fed nothing (limit 0)\n", quietAllocations,
                quietFrames);
    benchreport::MainFigure("hold frame / idle inventory frame", holdRatio, "x", "<=", kMaxHoldRatio);
    bool ok = true;
    if (!benchmode::TimeLimitMet(openRatio <= kMaxOpenRatio || openMs <= kMaxOpenMs)) {
        std::printf("exp_feeding: the opening is over the limit\n");
        ok = false;
    }
    if (!benchmode::TimeLimitMet(holdRatio <= kMaxHoldRatio)) {
        std::printf("exp_feeding: a hold frame is over the limit\n");
        ok = false;
    }
    if (quietAllocations != 0) {
        std::printf("exp_feeding: a frame that feeds nothing allocates\n");
        ok = false;
    }
    if (fed == 0) {
        std::printf("exp_feeding: the hold fed nothing\n");
        ok = false;
    }
    ui.release_UI();
    return ok ? 0 : 1;
}
