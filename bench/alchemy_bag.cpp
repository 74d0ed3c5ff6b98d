// The alchemy tab's bag at its size. Hero 1 of the fixture tables stands on the hero main screen's
// alchemy tab with a bag of 500 stones (grades Normal to Epic, every option group); the timed
// steps are the tab's showing (Initialize: 500 icons made, filtered, sorted and laid out), a press
// of the active sort button (the direction flips: 500 icons sorted and laid out again), a press of
// the attack button (filter and sort), and, in the dismantle mode with 400 stones picked,
// the grade picker's answer that unpicks every stone (500 toggles after the other 100 were picked
// by grade).
//
//   bench_alchemy_bag          (fixtures: $RPG_TESTDATA_DIR, else the source tree's)
//
// The baseline is the bag order itself: 500 bare icons sorted with the same comparer. Each step
// prints its time (median of the runs) and its ratio to the baseline. Limit per step: within 3x
// the baseline or within 33 ms (one frame at 30 per second), whichever is larger. Exits 1 past
// it (outside the short mode) or when a step leaves the tab in the wrong state, 2 when the tab
// does not open.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BenchReport.h"
#include "BenchMode.h"
#include "BenchScreens.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/heroes/UI_UnitMain.h"
#include "screens/items/AlchemyRows.h"
#include "screens/items/UI_UnitBagAlchemyInfo.h"
#include "toolkit/TouchItem.h"
#include "ui/UIManager.h"
#include "ui/widgets/Item_IconObj.h"

namespace {

constexpr int kStones = 500;
constexpr int kPicks = 400;
const int kRuns = benchmode::Count(7, 1);
constexpr double kMaxRatio = 3.0;
constexpr double kFrameMs = 33.0;
constexpr float kDt = 1.f / 30.f;

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string Bag() {
    std::string rows = "[";
    for (int i = 0; i < kStones; ++i) {
        const int grade = 1 + i % 4, option1 = 1 + i % 12, option2 = 1 + (i * 7) % 12;
        rows += (i ? "," : "") + std::string("[") + std::to_string(i + 1) + "," +
                std::to_string(grade * 256 + option1 * 16 + option2) + "," + std::to_string(1 + i % 37) + "," +
                std::to_string(1 + (i * 13) % 29) + "]";
    }
    return rows + "]";
}

std::vector<eng::Object*> Marks(bool on) {
    std::vector<eng::Object*> marks;
    for (int k = 0; k < UI_AlchemyGradeSelectWindow::kGrades; ++k) {
        eng::Object* o = eng::Object::Create("mark");
        o->SetActive(on);
        marks.push_back(o);
    }
    return marks;
}

}  // namespace

int main() {
    if (!benchscreens::OpenScreenWorld()) return 2;
    UserMain& account = UserMain::instance();
    const JsonValue hero = JsonValue::parse(R"({"MonIdx": 1, "EvIdx": 3, "PmtRare": 12, "MonLv": 20, "SkLv": [1, 1, 1, 1],
        "ReinCnt": 0, "ApySknNum": 0, "EquiRefs": 0, "PmtMtrGrds": 0, "EquiGrds": 1118518})");
    account.set_UnitData(1, UnitData(hero));
    if (!account.SetAlchemysData(JsonValue::parse(R"({"Alchemys": )" + Bag() + R"(, "WearAlchemys": []})"))) return 2;
    account.updateSeverPoint(MoneyType::AlchemyBagSize, kStones + 10);
    GameData::SelectedUnit = account.get_UnitData(1);
    UIManager::instance().addUIMenu(UI_InfoType::Unit_Main);
    eng::Engine::instance().RunFrames(2, kDt);
    auto* screen = dynamic_cast<UI_UnitMain*>(UIManager::instance().FindUIBase(UI_InfoType::Unit_Main));
    if (!screen) return 2;
    screen->Select_Tab(UI_UnitMain::UnitAlchemy);
    auto* tab = dynamic_cast<UI_UnitBagAlchemyInfo*>(screen->m_aTab[3]);
    if (!tab || tab->viewItemList.size() != size_t(kStones)) {
        std::fprintf(stderr, "alchemy bag: the tab did not open with %d stones\n", kStones);
        return 2;
    }
    eng::Engine::instance().RunFrames(2, kDt);

    // The baseline: the bare icons sorted by the bag order.
    std::vector<Item_IconObj*> bare;
    for (int i = 0; i < kStones; ++i) {
        Item_IconObj* icon = UIManager::instance().MakeItemIconObj(nullptr, {});
        icon->m_IconType = MoneyType::Alchemy;
        icon->m_nTableID = i + 1;
        bare.push_back(icon);
    }
    std::vector<double> baseline, initialize, sortPress, filterPress, toggle;
    bool ok = true;
    for (int run = 0; run < kRuns; ++run) {
        std::vector<Item_IconObj*> icons = bare;
        auto t0 = Clock::now();
        std::stable_sort(icons.begin(), icons.end(), InvenAlchemyCompare(AlchemySortType::All, {false, false, false, false}));
        baseline.push_back(Ms(t0));

        t0 = Clock::now();
        tab->Initialize({});
        initialize.push_back(Ms(t0));
        eng::Engine::instance().RunFrames(1, kDt);  // the dropped icons go

        t0 = Clock::now();
        tab->BtnSorts[0]->FireClick();  // the active button: the direction flips
        sortPress.push_back(Ms(t0));
        eng::Engine::instance().RunFrames(1, kDt);
        t0 = Clock::now();
        tab->BtnSorts[1]->FireClick();  // another button: the attack filter
        filterPress.push_back(Ms(t0));
        eng::Engine::instance().RunFrames(1, kDt);
        tab->BtnSorts[0]->FireClick();

        tab->OnClick_Dis();
        if (tab->isBasicMenu) ok = false;
        for (int i = 0; i < kPicks; ++i) tab->SelectItemCursor(tab->viewItemList[size_t(i)].get());
        if (tab->alchemyDisList.size() != size_t(kPicks)) ok = false;
        const std::vector<eng::Object*> all = Marks(true), none = Marks(false);
        tab->SelectDisResult(all);
        if (tab->alchemyDisList.size() != size_t(kStones)) ok = false;
        t0 = Clock::now();
        tab->SelectDisResult(none);
        toggle.push_back(Ms(t0));
        if (!tab->alchemyDisList.empty()) ok = false;
        for (eng::Object* o : all) eng::Object::DestroyImmediate(o);
        for (eng::Object* o : none) eng::Object::DestroyImmediate(o);
        tab->OnClick_DisClose();
        eng::Engine::instance().RunFrames(1, kDt);
    }
    if (!ok) std::printf("alchemy bag: the dismantle picks did not follow the toggles\n");

    const double base = Median(baseline);
    const double limit = std::max(kMaxRatio * base, kFrameMs);
    std::printf("alchemy bag: %d stones, baseline sort of the bare icons %.3f ms; limit per step %.3f ms "
                "(%.0fx the baseline or %.0f ms, whichever is larger)\n",
                kStones, base, limit, kMaxRatio, kFrameMs);
    const std::pair<const char*, double> steps[] = {
        {"Initialize", Median(initialize)},
        {"sort press (direction)", Median(sortPress)},
        {"sort press (filter)", Median(filterPress)},
        {"grade toggle of every stone", Median(toggle)}};
    for (auto [name, ms] : steps) {
        std::printf("alchemy bag: %-28s %8.3f ms, ratio %.1f\n", name, ms, base > 0 ? ms / base : 0.0);
        if (!benchmode::TimeLimitMet(ms <= limit)) {
            std::printf("alchemy bag: %s over the limit\n", name);
            ok = false;
        }
    }
    double slowest = 0.0;
    for (auto [name, ms] : steps) slowest = std::max(slowest, ms);
    benchreport::MainFigure("slowest step", slowest, " ms", "<=", limit);
    for (Item_IconObj* icon : bare) eng::Object::DestroyImmediate(icon->object());
    GameData::SelectedUnit = nullptr;
    return ok ? 0 : 1;
}
