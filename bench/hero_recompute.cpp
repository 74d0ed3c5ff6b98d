// Recomputing the stats and battle power of 10,000 heroes over the fixture tables, against a bare
// baseline (the ten derived-stat formulas alone), with the heap allocations each recompute makes.
// Allocations are counted (bench/support) on the main thread, inside the timed loop only: a
// recompute allocates nothing (limit 0 per recompute; the program exits 1 above it).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "BenchMode.h"
#include "BenchTables.h"
#include "AllocCounter.h"
#include "data/tables/TableDataManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/AlchemyData.h"
#include "player/records/GuildBuffData.h"
#include "player/records/TeamSkillTree.h"

namespace {

// Times three ways of refreshing hero stats over one shared fixture and turns the results into a
// pass or fail exit code. TheWorld builds the heroes once, and RunOverHeroes feeds them to each
// benchmark body, publishing the speed and allocation counters. RatioReporter keeps those figures
// as the library reports them, and main reads them back by benchmark name to print ratios and
// check the limit. The heroes are shared and changed in place, so each benchmark starts from the
// state the previous one left.
constexpr int kHeroes = 10000;
constexpr double kMaxAllocationsPerRecompute = 0.0;


// The account's heroes: every hero unit of the fixture across levels, stars, grades, skill
// levels, equipment grades and reinforcement, polishing and special skills; some wear stones.
struct World {
    std::vector<UnitData> heroes;
    unsigned long long firstHeroAllocations = 0;  // building one hero, for scale
    GuildBuffData guild;
    TeamSkillTree team;
    // Stays false when the tables fail to load; the benchmarks then skip themselves and main exits
    // 1.
    bool ok = false;
};

// The static local is built on the first call and kept for the whole process, so a failed load is
// not retried. Bodies can hold pointers to guild and team because the object never moves after
// that.
World& TheWorld() {
    static World world = [] {
        World w;
        platform::Log::SetPrintLevel(platform::LogLevel::Error);
        if (!benchtables::LoadFixtureTables()) return w;
        UserMain& account = UserMain::instance();
        // The party list and the stones live in the UserMain singleton, not in World, and are in
        // place before the first hero is built.
        account.m_PartyCombieList = {1, 2, 3, 4};
        for (int unit = 1; unit <= 12; ++unit) {
            auto stone = std::make_shared<AlchemyData>(unit);
            stone->unitEquipType = EquipmentType::Ring;
            stone->slotNo = unit % 2;
            stone->optionList = {{AlchemyOption::MON_ADD_DAMAGE, 10.5f}, {AlchemyOption::INT_UP, 7.f}};
            account.dicEquipAlchemy.set(unit, {stone});
        }
        w.guild.add_TotalBuff(StageEventType::AD, 5.f);
        w.guild.add_TotalBuff(StageEventType::AddMaxHp, 3.f);
        w.team.set_TeamSkillValue(StageEventType::AD, 3);
        w.team.set_TeamSkillValue(StageEventType::Cri, 2);

        // Reserving up front keeps the vector's own buffer out of the count taken around hero 0,
        // and avoids moving heroes as the list grows.
        w.heroes.reserve(kHeroes);
        for (int i = 0; i < kHeroes; ++i) {
            // Unit, evolution and grade step like the digits of a counter, so their 12 * 7 * 8 =
            // 672 combinations all occur in the first 672 heroes. Hero 100 gets unit 5, level 71,
            // evolution 2 and grade 2.
            const int unit = 1 + i % 12;
            // 7 shares no factor with 90, so any 90 consecutive heroes cover levels 1 to 90 once
            // each.
            const int level = 1 + (i * 7) % 90;
            const int evolution = 1 + (i / 12) % 7;
            const int grade = 1 + (i / 84) % 8;
            // Repeats one hex digit six times: i % 6 == 2 gives 0x333333. As 12 is a multiple of
            // 6, a given unit gets the same digit every time.
            const int equipGrades = (i % 6 + 1) * 0x111111;
            // One byte per position, all equal: i % 6 == 5 gives 0x050505050505, which needs more
            // than 32 bits, hence the long long.
            const long long equipRefs = static_cast<long long>(i % 6) * 0x010101010101LL;
            const int skill = 1 + i % 20;
            nlohmann::ordered_json d = {
                {"MonIdx", unit},       {"MonLv", level},         {"EvIdx", evolution},
                {"PmtRare", grade},     {"TrdCnt", i % 3},        {"SkLv", {skill, skill, skill, skill, 1, 1, 0}},
                {"EquiGrds", equipGrades}, {"EquiRefs", equipRefs}, {"PmtMtrGrds", (i % 2) ? 0x111111 : 0x000101},
                {"ApySknNum", 0},       {"SknNumLst", i % 4},    {"MonExp", 0},
                {"MonPol", {5, 3, 7, 2, 0, 0, 9, 9, 1, 1, 4, 4}},   {"SpcLst", {50001, 50003, 0, 0, 0}},
            };
            if (i == 0) {
                // The dictionary already exists when counting starts, so only the hero's
                // construction is measured.
                benchalloc::Scope count;
                w.heroes.emplace_back(d);
                w.firstHeroAllocations = count.count();
            } else {
                w.heroes.emplace_back(d);
            }
        }
        w.ok = true;
        return w;
    }();
    return world;
}

// The library may call a benchmark function several times while it settles the iteration count;
// the untimed warm-up pass runs again on each call.
template <class Body>
void RunOverHeroes(benchmark::State& state, Body body) {
    World& w = TheWorld();
    if (!w.ok) {
        state.SkipWithError("fixture tables did not load");
        return;
    }
    // Every hero once before timing: the record's buffers reach their working size.
    for (UnitData& hero : w.heroes) body(hero, w);
    unsigned long long allocations = 0;
    unsigned long long recomputes = 0;
    for (auto _ : state) {
        benchalloc::Scope count;
        for (UnitData& hero : w.heroes) body(hero, w);
        allocations += count.count();
        recomputes += w.heroes.size();
    }
    // The library divides this total by the run's elapsed time before reporting, so RatioReporter
    // reads a finished rate.
    state.counters["heroes/s"] = benchmark::Counter(static_cast<double>(recomputes), benchmark::Counter::kIsRate);
    // An average over all timed passes: 30 allocations in 3 passes of 10,000 heroes give 0.001.
    state.counters["allocs/recompute"] = recomputes ? static_cast<double>(allocations) / recomputes : 0.0;
}

// The floor: the ten derived stats from the current attributes, written back.
void BM_BareDerivedStats(benchmark::State& state) {
    static constexpr StatType kDerived[] = {StatType::MaxHp,   StatType::AD,         StatType::AP,
                                            StatType::AdDefence, StatType::ApDefence, StatType::ReduceAdDefence,
                                            StatType::ReduceApDefence, StatType::AdAvoid, StatType::ApAvoid,
                                            StatType::Cri};
    RunOverHeroes(state, [](UnitData& hero, World&) {
        for (StatType t : kDerived)
            hero.set_UnitStatData(t, static_cast<float>(UnitData::get_UnitDataForStat(t, hero.CON(), hero.STR(),
                                                                                        hero.DEX(), hero.INT())));
        // Makes the result count as used, so the compiler cannot drop the work that produced it.
        benchmark::DoNotOptimize(hero.m_nMaxHp);
    });
}
BENCHMARK(BM_BareDerivedStats)->Unit(benchmark::kMillisecond);

// What screens and growth steps do: stats and battle power, no battle layer.
void BM_Recompute(benchmark::State& state) {
    RunOverHeroes(state, [](UnitData& hero, World&) {
        hero.reset_UnitData();
        benchmark::DoNotOptimize(hero.m_nPower);
    });
}
BENCHMARK(BM_Recompute)->Unit(benchmark::kMillisecond);

// Every layer on: passives, combinations, tribe penalty, guild and team-skill buffs, power-up,
// and the battle power.
void BM_RecomputeBattleLayers(benchmark::State& state) {
    RunOverHeroes(state, [](UnitData& hero, World& w) {
        hero.reset_UnitData(true, true, true, TribeType::Monster, &w.guild, &w.team, true);
        benchmark::DoNotOptimize(hero.m_nPower);
    });
}
BENCHMARK(BM_RecomputeBattleLayers)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Leaves out runs skipped before their loop, which have no iterations, and aggregate
            // rows such as means.
            if (run.iterations <= 0 || run.run_type != Run::RT_Iteration) continue;
            // Holds time per pass over all heroes in the run's own unit, milliseconds here. The
            // ratio in main relies on all benchmarks being registered with the same unit.
            seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
            const auto rate = run.counters.find("heroes/s");
            const auto allocs = run.counters.find("allocs/recompute");
            if (rate != run.counters.end()) heroesPerSecond[run.benchmark_name()] = rate->second;
            if (allocs != run.counters.end()) allocations[run.benchmark_name()] = allocs->second;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
    std::map<std::string, double> heroesPerSecond;
    std::map<std::string, double> allocations;
};

}  // namespace

int main(int argc, char** argv) {
    platform::Log::SetPrintLevel(platform::LogLevel::Error);
    // Must precede Initialize, which consumes the library's flags from argv; whatever it leaves is
    // reported as unrecognized.
    argv = benchmode::WithShortRound(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto bare = reporter.seconds.find("BM_BareDerivedStats");
    if (TheWorld().ok) {
        std::printf("%d heroes; building one from its dictionary takes %llu allocations\n", kHeroes,
                    TheWorld().firstHeroAllocations);
    }
    bool failed = !TheWorld().ok;
    double worst = 0.0;
    for (const char* name : {"BM_Recompute", "BM_RecomputeBattleLayers"}) {
        // Matches the exact reported name. Registering with arguments or repetitions adds a
        // suffix, and the benchmark would then drop out of this summary and its limit check.
        const auto run = reporter.seconds.find(name);
        // A benchmark filtered out on the command line is passed over without failing the program.
        if (run == reporter.seconds.end()) continue;
        std::printf("%s: %.0f heroes/s, %.3f allocations per recompute", name, reporter.heroesPerSecond[name],
                    reporter.allocations[name]);
        if (bare != reporter.seconds.end() && bare->second > 0) std::printf(", %.1fx the bare formulas", run->second / bare->second);
        // Compares the unrounded average, so a single allocation in 30,000 recomputes prints as
        // 0.000 and still counts as over.
        const bool over = reporter.allocations[name] > kMaxAllocationsPerRecompute;
        std::printf(" (allocation limit %.0f) %s\n", kMaxAllocationsPerRecompute, over ? "OVER" : "ok");
        if (over) failed = true;
        worst = std::max(worst, reporter.allocations[name]);
    }
    benchreport::MainFigure("allocations per recompute", worst, "", "<=", kMaxAllocationsPerRecompute);
    return failed ? 1 : 0;
}
