// Status effects per frame: ten units, each holding twenty mixed buff entries, a stun and a
// silence, stepped at 1/30 s (entries and controls long enough never to end inside the run).
// Printed: frames per second, entry add-and-end pairs per second and heap allocations per frame.
// A frame that adds no entry and no component allocates nothing: the limit is 0 allocations per
// frame (main thread, bench/support, the units' updates inside the timed loop only, not the
// engine's step of the scene); the program exits 1 above it.
// The baseline beside each is the floor of the same work: the bare countdown of every entry's
// timer, and a bare append-and-erase on a reserved vector; the ratios to them are printed.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "AllocCounter.h"
#include "CounterReporter.h"
#include "battle/flow/BattleManager.h"
#include "battle/units/AIComponent.h"
#include "battle/units/BattleTrace.h"
#include "battle/units/BuffComponent.h"
#include "battle/units/ComponentController.h"
#include "battle/units/CrowdControl.h"
#include "battle/units/DataComponent.h"
#include "battle/units/StandInLog.h"
#include "battle/units/UnitComponents.h"
#include "data/rows/HeroTables.h"
#include "data/rows/RowReader.h"
#include "data/wire/Json.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "platform/Log.h"
#include "player/heroes/UnitData.h"
#include "test_support/BareUnit.h"

namespace {

constexpr int kUnits = 10;
constexpr int kEntries = 20;
constexpr float kStep = 1.f / 30.f;
constexpr float kLong = 1.0e7f;
constexpr int kFramesPerIteration = 30;
constexpr double kMaxAllocationsPerFrame = 0.0;

struct Field {
    std::vector<std::unique_ptr<UnitTableData>> tables;
    std::vector<std::unique_ptr<UnitData>> records;
    std::vector<std::unique_ptr<ComponentController>> units;
};

ComponentController* MakeUnit(Field& f, int i) {
    const JsonValue row = JsonValue::parse("[]");
    RowReader reader(row, "UnitTableData");
    f.tables.push_back(std::make_unique<UnitTableData>(reader));
    f.records.push_back(std::make_unique<UnitData>(0, 0));
    UnitData* record = f.records.back().get();
    record->m_nAD = 500 + i;
    record->m_nAP = 400 + i;
    record->m_nAdDefence = 300;
    record->m_fMoveSpeed = 30.f;
    record->m_fAttackSpeed = 1000.f;
    f.units.push_back(UnitShell({.team = i % 2 ? TeamType::Hero : TeamType::Monster}));
    ComponentController* u = f.units.back().get();
    AddCoreComponents(u, record, f.tables.back().get(), {.hp = 100000});
    u->m_bInit = u->m_bUpdateOn = true;
    // Twenty entries over ten kinds, per and flat, buffs and debuffs.
    BuffController* b = u->buffController();
    for (int e = 0; e < kEntries; ++e) {
        const auto kind = static_cast<BuffSkillType>(1 + (e * 7 + i) % 22);
        b->add_BuffData(100 + e, kind, e % 3 ? BuffType::Buff : BuffType::Debuff,
                        e % 2 ? BuffStatType::Per : BuffStatType::Fixed, 5.f + float(e), kLong);
    }
    u->set_StunOrAirBone(SkillCommandType::Stun, kLong);
    u->add_ComponentInGame(std::make_unique<SilenceComponent>(u, kLong));
    return u;
}

Field& TheField() {
    static Field field = [] {
        Field f;
        platform::Log::SetPrintLevel(platform::LogLevel::Error);
        StandInLog::on = false;
        BattleManager::instance().battleState = BattleState::Battle;
        for (int i = 0; i < kUnits; ++i) MakeUnit(f, i);
        return f;
    }();
    return field;
}

void Frame(Field& f) {
    eng::Engine::instance().Step(kStep);
    for (auto& u : f.units) u->Update();
}

void BM_StatusFrames(benchmark::State& state) {
    Field& f = TheField();
    // The controls join and start; every list reaches its working size.
    for (int i = 0; i < 3; ++i) Frame(f);
    unsigned long long allocations = 0, frames = 0;
    for (auto _ : state) {
        benchalloc::ResetAllocations();
        for (int i = 0; i < kFramesPerIteration; ++i) {
            eng::Engine::instance().Step(kStep);
            // The units' frames are counted; the engine's own step of the scene is not theirs.
            benchalloc::StartCounting();
            for (auto& u : f.units) u->Update();
            benchalloc::StopCounting();
        }
        allocations += benchalloc::Allocations();
        frames += kFramesPerIteration;
    }
    int held = 0;
    for (auto& u : f.units)
        held += u->check_Component(ComponentType::StunComponent) && u->check_Component(ComponentType::SilenceComponent) &&
                        u->buffController()->m_BuffList.size() == kEntries
                    ? 1
                    : 0;
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["allocs/frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["intact"] = held;
}
BENCHMARK(BM_StatusFrames)->Unit(benchmark::kMicrosecond);

// The floor of a frame: every entry's timer counted up, nothing recomputed.
void BM_BareTimers(benchmark::State& state) {
    Field& f = TheField();
    for (auto _ : state) {
        for (int i = 0; i < kFramesPerIteration; ++i)
            for (auto& u : f.units)
                for (BuffData& e : u->buffController()->m_BuffList) {
                    e.m_fRunTime += kStep;
                    benchmark::DoNotOptimize(e.m_fRunTime >= e.m_fEndTime);
                }
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFramesPerIteration,
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareTimers)->Unit(benchmark::kMicrosecond);

// One entry added to and ended on each unit: the stat recomputed twice over its held entries.
void BM_EntryAddEnd(benchmark::State& state) {
    Field& f = TheField();
    unsigned long long pairs = 0;
    for (auto _ : state) {
        for (auto& u : f.units) {
            BuffController* b = u->buffController();
            b->add_BuffData(900, BuffSkillType::Buff_AdUp, BuffType::Buff, BuffStatType::Per, 10.f, 5.f);
            b->destroy_Buff(&b->m_BuffList.back());
        }
        pairs += kUnits;
    }
    state.counters["pairs/s"] = benchmark::Counter(static_cast<double>(pairs), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EntryAddEnd)->Unit(benchmark::kMicrosecond);

// The floor of an add and end: the entry appended to and erased from a reserved list.
void BM_BareAppendErase(benchmark::State& state) {
    Field& f = TheField();
    std::vector<std::vector<BuffData>> lists;
    for (auto& u : f.units) lists.push_back(u->buffController()->m_BuffList);
    for (auto& l : lists) l.reserve(l.size() + 1);
    unsigned long long pairs = 0;
    for (auto _ : state) {
        for (auto& l : lists) {
            l.push_back(BuffData());
            l.erase(l.end() - 1);
            benchmark::DoNotOptimize(l.data());
        }
        pairs += kUnits;
    }
    state.counters["pairs/s"] = benchmark::Counter(static_cast<double>(pairs), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareAppendErase)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    CounterReporter reporter;
    if (!RunBenchmarks(argc, argv, reporter)) return 1;
    std::printf("%d units, each with %d entries, a stun and a silence, stepped at 1/30 s\n", kUnits, kEntries);
    auto& r = reporter.values;
    if (r.count("BM_EntryAddEnd")) {
        const double pairs = r["BM_EntryAddEnd"]["pairs/s"], bare = r["BM_BareAppendErase"]["pairs/s"];
        std::printf("BM_EntryAddEnd: %.0f add-and-end pairs/s", pairs);
        if (pairs > 0 && bare > 0) std::printf(", %.1fx the bare append and erase's time", bare / pairs);
        std::printf("\n");
    }
    const auto frames = r.find("BM_StatusFrames");
    if (frames == r.end()) return 0;  // filtered out
    auto& v = frames->second;
    const double bare = r["BM_BareTimers"]["frames/s"];
    std::printf("BM_StatusFrames: %.0f frames/s, %.3f allocations per frame", v["frames/s"], v["allocs/frame"]);
    if (v["frames/s"] > 0 && bare > 0) std::printf(", %.1fx the bare timers' time", bare / v["frames/s"]);
    std::printf("\n");
    bool failed = false;
    if (v["intact"] < kUnits) {
        std::printf("an entry or control ended: the frames no longer measure the held load\n");
        failed = true;
    }
    const bool over = v["allocs/frame"] > kMaxAllocationsPerFrame;
    std::printf("allocation limit %.0f per frame that adds no entry or component: %s\n", kMaxAllocationsPerFrame,
                over ? "OVER" : "ok");
    benchreport::MainFigure("allocations per frame", v["allocs/frame"], "", "<=", kMaxAllocationsPerFrame);
    return failed || over ? 1 : 0;
}
