// Status effects per frame: ten units, each holding twenty mixed buff entries, a stun and a
// silence, stepped at 1/30 s (entries and controls long enough never to end inside the run).
// Printed: frames per second, entry add-and-end pairs per second and heap allocations per frame.
// A frame that adds no entry and no component allocates nothing: the limit is 0 allocations per
// frame (main thread, bench/support, the units' updates inside the timed loop only, not the
// engine's step of the scene); the program exits 1 above it.
// The baseline beside each is the floor of the same work: the bare countdown of every entry's
// timer, and a bare append-and-erase on a reserved vector; the ratios to them are printed.
//
// The over-time field: 300 units a side, each carrying two damage-over-time kinds, a heal over
// time and a time-checked special skill, with one range-0 aura for every ten units, stepped at
// 1/30 s with the registry's aura pass every 0.5 s (thread CPU time; the two sizes run in pairs of
// rounds, judged on the median of the pairs' ratios);
// the units hold their ground and show nothing, so the figures are the status effects' own.
// Printed: microseconds per unit and frame at 300 a side against the same field at 30 a side, and
// heap allocations per frame. Limits (exit 1 past either): per unit at 300 at most 1.5x that at 30
// (not judged in the short mode); 0 allocations in the frames without an aura pass (a pass adds
// buff entries; the pulses and checks add nothing).
#include <benchmark/benchmark.h>

#include <time.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "BenchClock.h"
#include "AllocCounter.h"
#include "CounterReporter.h"
#include "battle/flow/BattleManager.h"
#include "battle/units/AIComponent.h"
#include "battle/units/BattleTrace.h"
#include "battle/units/BuffComponent.h"
#include "battle/units/ComponentController.h"
#include "battle/units/CrowdControl.h"
#include "battle/units/DataComponent.h"
#include "battle/units/OverTimeComponents.h"
#include "battle/units/UnitComponents.h"
#include "battle/units/UnitManager.h"
#include "battle/units/UnitPresenter.h"
#include "BenchMode.h"
#include "data/tables/TableDataManager.h"
#include "test_support/SkillUnits.h"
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

// ---- the over-time field ----

constexpr int kSmallSide = 30;
constexpr int kLargeSide = 300;
constexpr int kAuraEvery = 10;
constexpr int kPassFrames = 15;  // 0.5 s
constexpr double kGrowthLimit = 1.5;
constexpr int32_t kAuraSkills[] = {96001, 96002, 96003};
constexpr int32_t kQuietSkill = 96010;

double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

void OverTimeRows() {
    TableDataManager& tables = TableDataManager::instance();
    const SkillCommandType kinds[] = {SkillCommandType::Buff_Atk, SkillCommandType::Buff_Def,
                                      SkillCommandType::Buff_Cri};
    for (std::size_t k = 0; k < std::size(kAuraSkills); ++k) {
        const int32_t id = kAuraSkills[k];
        SkillTableData row = SkillUnits::BlankRow(id);
        row.cmdType = kinds[k];
        row.target = SkillTarget::MyTeam;
        row.damageType = SkillDamageType::ADPer;
        tables.Dic_SkillTable.set(id, row);
    }
    // A special skill asked every 0.5 s whose quiet never lasts long enough.
    SkillUnits::Row(kQuietSkill, {.type = SkillMainType::NSecNotDmg, .refValue = 1000000, .cmd = SkillCommandType::Not,
                                  .target = SkillTarget::MyTeam});
}

// The field shows nothing: what is measured is the battle's own work, not its effects.
class QuietPresenter final : public UnitPresenter {
public:
    void hitNumber(const eng::Vector3&, const eng::Vector3&, const eng::Quaternion&, bool, int32_t, bool,
                   const std::string&, bool, TribeDamageType) override {}
    void number(const eng::Vector3&, bool, int32_t, bool, bool, bool, TribeDamageType) override {}
    void stateText(const eng::Vector3&, StateTextType, TeamType) override {}
    void oneShot(const std::string&, const eng::Vector3&, ComponentController*, UnitEffPos) override {}
    void uiOneShot(const std::string&, const eng::Vector3&) override {}
    void commandEffect(SkillCommandType, ComponentController&, UnitEffPos) override {}
    void sound(const std::string&, float) override {}
    void hpChanged(ComponentController&, int32_t) override {}
    void coolTimeOrb(const eng::Vector3&, ComponentController*) override {}
    void lootGold(const GetItemData&) override {}
    void lootCount(int32_t) override {}
    void lootBox(const eng::Vector3&, const GetItemData&) override {}
    eng::Object* readyEffect(ComponentController&, eng::Object*, ReadyEffectType, const std::string&,
                             eng::Transform*) override {
        return nullptr;
    }
    eng::Object* keptCommandEffect(SkillCommandType, ComponentController&, UnitEffPos) override { return nullptr; }
    eng::Object* dotEffect(DotType, ComponentController&, UnitEffPos) override { return nullptr; }
    eng::Object* auraEffect(SkillCommandType, ComponentController&, UnitEffPos, float) override { return nullptr; }
    eng::Object* raidBossShield(SkillCommandType, ComponentController&, bool) override { return nullptr; }
    eng::Object* bossReturnShield(ComponentController&, UnitEffPos) override { return nullptr; }
    std::vector<eng::Object*> berserkEffects(ComponentController&) override { return {}; }
    void exclamationMark(ComponentController&) override {}
    void enemySkillOn(ComponentController&) override {}
    eng::Object* heroShadow(ComponentController&, float) override { return nullptr; }
    eng::Object* runDust(ComponentController&) override { return nullptr; }
    void mainSkillEffect(ComponentController&, UnitEffPos) override {}
    TargetUnitLine* marker(ComponentController&) override { return nullptr; }
    void skillCondiFail(bool, ComponentController&) override {}
    void timeTowerDebuff() override {}
    void heroSelectionLost() override {}
};

// The units hold their ground: their decisions are not what the field measures.
class HoldingAI final : public AIComponent {
public:
    using AIComponent::AIComponent;
    void Update() override {}
};

struct OverTimeField {
    std::vector<std::unique_ptr<UnitTableData>> tables;
    std::vector<std::unique_ptr<UnitData>> records;
    std::vector<std::shared_ptr<DamageData>> hits;
};

void MakeOverTimeUnit(OverTimeField& f, TeamType team, int i) {
    const JsonValue row = JsonValue::parse("[]");
    RowReader reader(row, "UnitTableData");
    f.tables.push_back(std::make_unique<UnitTableData>(reader));
    f.records.push_back(std::make_unique<UnitData>(0, 0));
    UnitData* record = f.records.back().get();
    record->m_nAD = 500;
    record->m_nAP = 400;
    record->m_nLevel = 200;
    record->m_aSpSkillIdx[0] = kQuietSkill;
    // Ranks far apart by side: the sides never meet.
    const float z = team == TeamType::Hero ? 0.f : 5000.f;
    const eng::Vector3 pos(float(i % 30) * 4.f, 0.f, z + float(i / 30) * 4.f);
    std::unique_ptr<ComponentController> owned = UnitShell({.pos = pos, .team = team});
    ComponentController* u = owned.get();
    AddCoreComponents(u, record, f.tables.back().get(), {.hp = 2000000000, .ai = std::make_unique<HoldingAI>(u)});
    u->add_Component(ComponentType::SpSkillComponent, std::make_unique<SpSkillComponent>(u));
    u->add_Component(ComponentType::AuraComponent, std::make_unique<AuraComponent>(u));
    u->get_Component(ComponentType::SpSkillComponent)->init();
    u->get_Component(ComponentType::AuraComponent)->init();
    u->m_bInit = u->m_bUpdateOn = true;
    if (i % kAuraEvery == 0)
        u->get_Component<AuraComponent>(ComponentType::AuraComponent)
            ->set_MyAura(kAuraSkills[(i / kAuraEvery) % 3],
                         TableDataManager::instance().get_SkillTableData(kAuraSkills[(i / kAuraEvery) % 3])->cmdType,
                         5.f, 0);
    // Two kinds of damage over time and a heal over time that outlast the run.
    auto hit = std::make_shared<DamageData>(nullptr, 3, 0, false, false, SubDamageData(), std::string(), 1,
                                            DamageData::DamageType::True, 0, true);
    f.hits.push_back(hit);
    auto dot = std::make_unique<DotComponent>(u, DotType::PoisonDamage, hit, kLong);
    dot->add_Dot(DotType::Fire, hit, kLong);
    u->add_ComponentInGame(std::move(dot));
    u->add_ComponentInGame(std::make_unique<DotHealComponent>(u, hit, kLong));
    UnitManager::instance().listOf(team).push_back(std::move(owned));
}

struct OverTimeRun {
    double usPerUnitFrame = 0.0;
    double allocsPerFrame = 0.0;  // frames without an aura pass
    double passAllocsPerFrame = 0.0;
    bool intact = false;
};

OverTimeRun PlayOverTime(int side, int frames) {
    UnitManager& reg = UnitManager::instance();
    reg.heroUnitList.clear();
    reg.monUnitList.clear();
    OverTimeField f;
    for (int i = 0; i < side; ++i) {
        MakeOverTimeUnit(f, TeamType::Hero, i);
        MakeOverTimeUnit(f, TeamType::Monster, i);
    }
    int frame = 0;
    auto step = [&] {
        eng::Engine::instance().Step(kStep);
        const bool pass = frame++ % kPassFrames == 0;
        if (pass) reg.Update_Aura();
        reg.Update_Hero();
        reg.Update_Monster();
        return pass;
    };
    // The components join, every list and entry reaches its working size.
    for (int i = 0; i < 4 * kPassFrames; ++i) step();
    OverTimeRun out;
    unsigned long long quiet = 0, quietFrames = 0, passes = 0, passFrames = 0;
    double seconds = 0.0;
    for (int i = 0; i < frames; ++i) {
        benchalloc::ResetAllocations();
        const double t0 = ThreadCpuSeconds();
        eng::Engine::instance().Step(kStep);
        benchalloc::StartCounting();
        const bool pass = frame++ % kPassFrames == 0;
        if (pass) reg.Update_Aura();
        reg.Update_Hero();
        reg.Update_Monster();
        benchalloc::StopCounting();
        seconds += ThreadCpuSeconds() - t0;
        (pass ? passes : quiet) += benchalloc::Allocations();
        ++(pass ? passFrames : quietFrames);
    }
    out.usPerUnitFrame = seconds * 1e6 / double(frames) / double(2 * side);
    out.allocsPerFrame = quietFrames ? double(quiet) / double(quietFrames) : 0.0;
    out.passAllocsPerFrame = passFrames ? double(passes) / double(passFrames) : 0.0;
    int held = 0;
    for (auto* list : {&reg.heroUnitList, &reg.monUnitList})
        for (auto& u : *list) {
            const auto* dot = u->get_Component<DotComponent>(ComponentType::DotComponent);
            held += dot && dot->isExistDotType(DotType::Fire) && u->check_Component(ComponentType::DotHealComponent);
        }
    out.intact = held == 2 * side;
    reg.heroUnitList.clear();
    reg.monUnitList.clear();
    return out;
}

// The over-time field at both sizes, in pairs of rounds after one warm-up pair that is not judged;
// false past a limit. The two sizes of a pair run back to back (which goes first alternates), so a
// load that comes and goes falls on both, and the median of the pairs' own ratios is judged: the
// cheapest round of each size came from different moments and flipped the verdict at a load of 13.
bool OverTimeCase() {
    OverTimeRows();
    static QuietPresenter quiet;
    UnitPresenter::Install(&quiet);
    const int frames = benchmode::Count(150, 30);
    const int rounds = benchmode::Count(9, 1);
    PlayOverTime(kSmallSide, frames);
    PlayOverTime(kLargeSide, frames);
    OverTimeRun small, large;
    small.intact = large.intact = true;
    std::vector<double> ratios, smallTimes, largeTimes;
    for (int r = 0; r < rounds; ++r) {
        OverTimeRun s, l;
        if (r % 2 == 0) {
            s = PlayOverTime(kSmallSide, frames);
            l = PlayOverTime(kLargeSide, frames);
        } else {
            l = PlayOverTime(kLargeSide, frames);
            s = PlayOverTime(kSmallSide, frames);
        }
        ratios.push_back(s.usPerUnitFrame > 0.0 ? l.usPerUnitFrame / s.usPerUnitFrame : 0.0);
        smallTimes.push_back(s.usPerUnitFrame);
        largeTimes.push_back(l.usPerUnitFrame);
        small.allocsPerFrame = std::max(small.allocsPerFrame, s.allocsPerFrame);
        large.allocsPerFrame = std::max(large.allocsPerFrame, l.allocsPerFrame);
        small.passAllocsPerFrame = std::max(small.passAllocsPerFrame, s.passAllocsPerFrame);
        large.passAllocsPerFrame = std::max(large.passAllocsPerFrame, l.passAllocsPerFrame);
        small.intact = small.intact && s.intact;
        large.intact = large.intact && l.intact;
    }
    small.usPerUnitFrame = benchclock::Median(smallTimes);
    large.usPerUnitFrame = benchclock::Median(largeTimes);
    const double ratio = benchclock::Median(ratios);
    const auto [lo, hi] = std::minmax_element(ratios.begin(), ratios.end());
    std::printf("over time: %d a side %.3f us per unit and frame, %d a side %.3f (medians of %d rounds)\n", kLargeSide,
                large.usPerUnitFrame, kSmallSide, small.usPerUnitFrame, rounds);
    std::printf("over time: %d / %d a side per unit %.2fx, the median of the pairs' %.2f to %.2f (limit %.1fx%s)\n",
                kLargeSide, kSmallSide, ratio, *lo, *hi, kGrowthLimit,
                benchmode::Short() ? ", not judged in the short mode" : "");
    std::printf("over time: %.3f allocations per frame without an aura pass (limit 0), %.1f in a pass's frame\n",
                std::max(large.allocsPerFrame, small.allocsPerFrame),
                std::max(large.passAllocsPerFrame, small.passAllocsPerFrame));
    bool ok = true;
    if (!small.intact || !large.intact) {
        std::printf("over time: an entry ended: the frames no longer measure the held load\n");
        ok = false;
    }
    if (large.allocsPerFrame > 0.0 || small.allocsPerFrame > 0.0) ok = false;
    if (!benchmode::TimeLimitMet(ratio <= kGrowthLimit)) ok = false;
    UnitPresenter::Install(nullptr);
    return ok;
}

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
    const bool overTimeOk = OverTimeCase();
    const auto frames = r.find("BM_StatusFrames");
    if (frames == r.end()) return overTimeOk ? 0 : 1;  // filtered out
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
    return failed || over || !overTimeOk ? 1 : 0;
}
