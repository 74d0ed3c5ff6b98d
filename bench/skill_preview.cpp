// The skill preview battle, headless, on the fixture map 501 and models: fifty openings of the
// preview of skill 1441 (two heroes, three enemies) from the hero information window to its Init
// state and closed again, then its cast played, stepped at 1/30 s.
// Printed: the time per opening (median, largest; wall clock, the frames of the map and model loads
// included); the preview's frame while the cast runs (µs, median) against the frame of the same five
// units stepped by the unit registry alone, the screen's own step switched off; the heap
// allocations of the quiet frames (nothing made or released, no skill command built).
// Limits (exit 1 past any): the median opening ≤ 100 ms; the preview frame ≤ 1.5x the bare units'
// frame; 0 allocations in a quiet frame.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "BenchReport.h"
#include "BenchMode.h"
#include "BenchScreens.h"
#include "BenchTables.h"
#include "CommandCount.h"
#include "battle/flow/CastleManager.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitAttackData.h"
#include "battle/units/UnitManager.h"
#include "battle/units/UnitPoolManager.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "platform/Files.h"
#include "player/records/GameData.h"
#include "screens/heroes/UI_UnitSkillView.h"
#include "ui/UIManager.h"

namespace {

constexpr float kDt = 1.f / 30.f;
constexpr int kSkill = 90 * 16 + 1;
const int kOpenings = benchmode::Count(50, 3);
const int kCastFrames = benchmode::Count(300, 60);
constexpr double kMaxOpeningMs = 100.0;
constexpr double kMaxFrameRatio = 1.5;

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

UI_UnitSkillView* View() {
    return dynamic_cast<UI_UnitSkillView*>(UIManager::instance().FindUIBase(UI_InfoType::Skill_InfoWindow));
}

// Opens the preview over the window and steps until it reaches Init; null when it does not.
UI_UnitSkillView* Open() {
    UIManager::instance().Open<UI_UnitSkillView>({kSkill});
    eng::Engine::instance().RunFrames(1, kDt);
    eng::Ref<UI_UnitSkillView> v(View());
    eng::Engine::instance().RunUntil([v] { return !v.get() || v->m_sta != SkillViewSta::LoadRes; }, 300, kDt);
    return v.get() && v->m_sta == SkillViewSta::Init ? v.get() : nullptr;
}

}  // namespace

int main() {
    if (!benchscreens::OpenScreenWorld()) return 2;
    platform::LocalResources::SetRoot(benchtables::TestData() / "res");
    RegisterUnitModelTemplates();
    eng::Object* ui = UIManager::instance().object();
    while (ui->parent()) ui = ui->parent();
    ui->DontDestroyOnLoad();  // the map arrives as a scene; the screens live on, as under the game's root
    GameData::SelectedUnsummonedUnit = 90;
    UIManager::instance().addUIMenu(UI_InfoType::SoStone_NaviWindow);
    eng::Engine& engine = eng::Engine::instance();
    engine.RunFrames(2, kDt);

    std::vector<double> openings;
    for (int i = 0; i < kOpenings; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        UI_UnitSkillView* v = Open();
        const auto t1 = std::chrono::steady_clock::now();
        if (!v) {
            std::fprintf(stderr, "skill preview: opening %d did not reach Init\n", i);
            return 1;
        }
        openings.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        if (i + 1 < kOpenings) {
            v->TouchBackBtn();
            engine.RunFrames(2, kDt);
        }
    }
    UI_UnitSkillView* v = View();
    UnitManager& units = UnitManager::instance();
    if (!v || units.heroUnitList.size() != 2 || units.monUnitList.size() != 3) {
        std::fprintf(stderr, "skill preview: expected two heroes and three enemies\n");
        return 1;
    }

    // The cast: the preview's own frames, then the same units without the screen's step.
    const benchskill::CommandCount built;
    v->TouchPlayBtn();
    std::vector<double> preview, bare;
    unsigned long long quietAllocations = 0;
    int quietFrames = 0;
    for (int f = 0; f < kCastFrames; ++f) {
        const uint64_t made = eng::detail::TrackedMade(), freed = eng::detail::TrackedFreed();
        const uint64_t commands = built.built;
        const SkillViewSta sta = v->m_sta;
        unsigned long long n = 0;
        const auto t0 = std::chrono::steady_clock::now();
        {
            benchalloc::Scope count;
            engine.Step(kDt);
            n = count.count();
        }
        preview.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        // A frame in which the screen moved to its next step (its button shown again) is not quiet.
        if (eng::detail::TrackedMade() == made && eng::detail::TrackedFreed() == freed &&
            built.built == commands && v->m_sta == sta) {
            ++quietFrames;
            quietAllocations += n;
        }
    }
    v->m_sta = SkillViewSta::Init;  // the screen's step does nothing now
    for (int f = 0; f < kCastFrames; ++f) {
        const auto t0 = std::chrono::steady_clock::now();
        engine.Step(kDt);
        units.Update_Hero();
        units.Update_Monster();
        bare.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    v->TouchBackBtn();
    engine.RunFrames(2, kDt);

    const double openMedian = Median(openings);
    const double openMax = *std::max_element(openings.begin(), openings.end());
    const double frame = Median(preview), bareFrame = Median(bare);
    const double ratio = bareFrame > 0.0 ? frame / bareFrame : 0.0;
    std::printf("skill preview: %d openings to Init: median %.2f ms, largest %.2f ms (limit %.0f ms)\n", kOpenings,
                openMedian, openMax, kMaxOpeningMs);
    std::printf("  casting frame (2 heroes, 3 enemies): %.1f us; bare units' frame %.1f us; ratio %.2fx (limit %.1fx)\n",
                frame, bareFrame, ratio, kMaxFrameRatio);
    std::printf("  quiet frames: %d, allocations %llu (limit 0)\n", quietFrames, quietAllocations);
    benchreport::MainFigure("casting frame / bare units' frame", ratio, "x", "<=", kMaxFrameRatio);
    bool ok = true;
    if (!benchmode::TimeLimitMet(openMedian <= kMaxOpeningMs)) ok = false;
    if (!benchmode::TimeLimitMet(ratio <= kMaxFrameRatio)) ok = false;
    if (quietAllocations != 0) ok = false;
    std::printf("%s\n", ok ? "ok" : "LIMIT MISSED");
    return ok ? 0 : 1;
}
