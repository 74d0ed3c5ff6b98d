// Hits through the damage pipeline: a mixed stream (physical, magic, critical, percentage,
// multi-hit normal attacks, and hits on reflecting units that come back to their attacker) over a
// field of 64 units with varied defences, avoid, critical, tribes and alchemy stones, none of
// which dies, with the battle's effects loaded: each hit shows its hit effect and its floating
// number. The stream goes in bursts of 256 hits; between bursts (untimed) ten seconds of frames
// run, so the effects and numbers end and go back to their pools, as they do between the hits of a
// battle. A first pass of the whole stream at once grows every pool past what a burst needs. With the battle trace and
// the stand-ins' recorders off, a hit that kills nothing allocates nothing: the limit is 0
// allocations per hit (counted on the main thread, bench/support, inside the timed loop only); the
// program exits 1 above it. The floor beside it is the defence
// formula alone over the same stream, to show what the pipeline's bookkeeping costs. The shielded
// case runs the same stream once every unit holds a blood shield, a damage shield of all five
// kinds and return damage (every fourth unit a shared shield too), renewed between the bursts as
// the skills of a battle renew them each second; it is held to the same limit and reported
// against the plain case.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "AllocCounter.h"
#include "CounterReporter.h"
#include "EffectCounts.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/units/AIComponent.h"
#include "battle/units/BattleTrace.h"
#include "battle/units/ComponentController.h"
#include "battle/units/DamageData.h"
#include "battle/units/DataComponent.h"
#include "battle/units/ShieldComponents.h"
#include "battle/units/UnitComponents.h"
#include "battle/units/UnitManager.h"
#include "data/CsMath.h"
#include "data/rows/HeroTables.h"
#include "data/rows/RowReader.h"
#include "data/wire/Json.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "platform/Log.h"
#include "player/heroes/UnitData.h"
#include "test_support/BareUnit.h"

namespace {

constexpr int kSide = 32;
constexpr int kStream = 4096;
constexpr int32_t kHp = 2000000000;
constexpr double kMaxAllocationsPerHit = 0.0;
constexpr int kBurst = 256;

struct Field {
    std::vector<std::unique_ptr<UnitTableData>> tables;
    std::vector<std::unique_ptr<UnitData>> records;
    std::vector<ComponentController*> heroes, monsters;
    struct Shot {
        ComponentController* target;
        DamageData hit;
    };
    std::vector<Shot> stream;
    int reflecting = 0;
};

ComponentController* MakeUnit(Field& f, TeamType team, int i) {
    const JsonValue row = JsonValue::parse("[]");
    RowReader reader(row, "UnitTableData");
    f.tables.push_back(std::make_unique<UnitTableData>(reader));
    UnitTableData* table = f.tables.back().get();
    table->tribeType = static_cast<TribeType>(i % 5);
    table->attackRange = i % 2 ? 20 : 60;
    f.records.push_back(std::make_unique<UnitData>(0, 0));
    UnitData* record = f.records.back().get();
    record->monAddDmg = i % 7;
    record->womanAddDef = i % 3;

    auto owned = UnitShell({.name = team == TeamType::Hero ? "Hero" : "Monster",
                            .pos = eng::Vector3{static_cast<float>(i), 0.f, team == TeamType::Hero ? 0.f : 40.f},
                            .team = team});
    ComponentController* u = owned.get();
    DataComponent* d = AddCoreComponents(u, record, table, {.hp = kHp});
    u->add_Component(ComponentType::SpSkillComponent, std::make_unique<SpSkillComponent>(u));
    if (i % 4 == 0) u->add_Component(ComponentType::APChargeComponent, std::make_unique<APChargeComponent>(u, 10));
    d->reset_InGameUnitData(StatType::AD, 300.f + static_cast<float>(i * 13 % 200));
    d->reset_InGameUnitData(StatType::AP, 250.f + static_cast<float>(i * 29 % 300));
    d->reset_InGameUnitData(StatType::AdDefence, static_cast<float>(i * 97 % 1500));
    d->reset_InGameUnitData(StatType::ApDefence, static_cast<float>(i * 61 % 1200));
    d->reset_InGameUnitData(StatType::ReduceAdDefence, static_cast<float>(i * 17 % 300));
    d->reset_InGameUnitData(StatType::AdAvoidPer, static_cast<float>(i % 20));
    d->reset_InGameUnitData(StatType::ApAvoidPer, static_cast<float>(i % 15));
    d->reset_InGameUnitData(StatType::CriPer, static_cast<float>(i % 6 == 0 ? 60 : i % 25));
    d->reset_InGameUnitData(StatType::LifeSteal, i % 5 == 0 ? 8.f : 0.f);
    if (i % 6 == 1) {
        d->reset_InGameUnitData(StatType::Reflect, 20.f);
        ++f.reflecting;
    }
    u->m_bInit = true;
    u->m_bUpdateOn = true;
    UnitManager::instance().listOf(team).push_back(std::move(owned));
    return u;
}

Field& TheField() {
    static Field field = [] {
        Field f;
        platform::Log::SetPrintLevel(platform::LogLevel::Error);
        BattleManager::instance().battleState = BattleState::Battle;
        EffectManager::instance().load_InGameEffect();
        for (int i = 0; i < kSide; ++i) f.heroes.push_back(MakeUnit(f, TeamType::Hero, i));
        for (int i = 0; i < kSide; ++i) f.monsters.push_back(MakeUnit(f, TeamType::Monster, i + kSide));
        using Type = DamageData::DamageType;
        f.stream.reserve(kStream);
        for (int n = 0; n < kStream; ++n) {
            const bool heroAttacks = n % 2 == 0;
            ComponentController* attacker = (heroAttacks ? f.heroes : f.monsters)[(n * 7) % kSide];
            ComponentController* target = (heroAttacks ? f.monsters : f.heroes)[(n * 11) % kSide];
            const int32_t ad = cs::TruncToInt32(attacker->get_UnitData(StatType::AD));
            const int32_t ap = cs::TruncToInt32(attacker->get_UnitData(StatType::AP));
            const SubDamageData snap = attacker->get_SubDamageData();
            switch (n % 5) {
                case 0:  // physical skill hit
                    f.stream.push_back({target, DamageData(attacker, ad, 0, false, false, snap, "Hit", 1, Type::Normal, 0, false)});
                    break;
                case 1:  // magic skill hit
                    f.stream.push_back({target, DamageData(attacker, 0, ap, false, false, snap, "Magic", 1, Type::Normal, 0, false)});
                    break;
                case 2:  // one of three normal-attack hits, with the alchemy bonuses
                    f.stream.push_back({target, DamageData(attacker, ad, 0, false, true, snap, "", 3, Type::Normal, n % 3, false)});
                    break;
                case 3:  // 1 % of the target's HP (a hundredth of 2e9: within reach of the refill)
                    f.stream.push_back({target, DamageData(attacker, 1, 0, false, false, snap, "", 1, Type::TargetHpPer, 0, false)});
                    break;
                default:  // true damage
                    f.stream.push_back({target, DamageData(attacker, ad / 2, ap / 2, false, false, snap, "Bow", 1, Type::True, 0, false)});
                    break;
            }
        }
        return f;
    }();
    return field;
}

// Every unit back to full HP, outside the stream's own work.
void Refill(Field& f) {
    for (auto* list : {&f.heroes, &f.monsters})
        for (ComponentController* u : *list) u->dataComponent()->m_nCurrentHp = kHp;
}

// Long enough for every hit effect and floating number shown to end.
void Settle() { eng::Engine::instance().RunFrames(5, 2.f); }

// The stream, timed, in bursts of kBurst hits with the frames that let their effects end between
// them (untimed); `afterSettle` runs untimed after each burst's settle. Counts hits/s, allocations
// per hit and the units that fell.
template <class AfterSettle>
void TimeStream(benchmark::State& state, Field& f, AfterSettle afterSettle) {
    unsigned long long allocations = 0;
    unsigned long long hits = 0;
    int deaths = 0;
    for (auto _ : state) {
        for (size_t from = 0; from < f.stream.size(); from += kBurst) {
            const size_t to = std::min(f.stream.size(), from + kBurst);
            {
                benchalloc::Scope count;
                for (size_t n = from; n < to; ++n) f.stream[n].target->set_Damage(DamageData(f.stream[n].hit, 1));
                allocations += count.count();
            }
            hits += to - from;
            state.PauseTiming();
            Settle();
            afterSettle();
            state.ResumeTiming();
        }
        state.PauseTiming();
        for (auto* list : {&f.heroes, &f.monsters})
            for (ComponentController* u : *list) deaths += u->check_UnitLive() ? 0 : 1;
        Refill(f);
        state.ResumeTiming();
    }
    state.counters["hits/s"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kIsRate);
    state.counters["allocs/hit"] = hits ? static_cast<double>(allocations) / static_cast<double>(hits) : 0.0;
    state.counters["deaths"] = deaths;
}

// One pass first, all at once: every buffer and pool the pipeline touches grows past a burst.
void WarmUp(Field& f) {
    eng::Random::instance().InitState(12345);
    for (Field::Shot& s : f.stream) s.target->set_Damage(DamageData(s.hit, 1));
    Settle();
    Refill(f);
}

void BM_Hits(benchmark::State& state) {
    Field& f = TheField();
    WarmUp(f);
    TimeStream(state, f, [] {});
}
BENCHMARK(BM_Hits)->Unit(benchmark::kMicrosecond)->Iterations(benchmode::Count(16));

// Amounts that let the recovery, all-damage, boss and physical kinds break within a burst, while
// the magic kind outlasts it (so the component is never emptied and never leaves).
constexpr int32_t kRecovery = 600, kAllDamage = 1500, kBoss = 1500, kPhysical = 3000;
constexpr int32_t kMagic = 1000000000;
constexpr float kShieldTime = 1.f;

// Each kind back to its amount, the timed states back to their time: what renewing them every
// second does, through the refreshes the skills use.
void RenewShields(Field& f) {
    using C = SkillCommandType;
    for (auto* list : {&f.heroes, &f.monsters})
        for (ComponentController* u : *list) {
            for (const auto& [kind, amount] : {std::pair{C::Recovery_Shild, kRecovery}, {C::AllDmg_Shild, kAllDamage},
                                               {C::BossShield, kBoss}, {C::AD_Shild, kPhysical}, {C::AP_Shild, kMagic}})
                u->add_Shield(kind, amount, 0.f);
            if (auto* share = u->get_Component<ShareShieldComponent>(ComponentType::ShareShieldComponent))
                share->update_Shild(kShieldTime, share->m_fSharePer);
            if (auto* ret = u->get_Component<ReturnDamageComponent>(ComponentType::ReturnDmgComponent))
                ret->m_fEndTime = kShieldTime;
        }
}

// The shields join the units once, as before the battle's first frame, each timed state past its
// first frame. The plain case runs first, on the same units without them.
void ShieldTheField(Field& f) {
    static bool shielded = false;
    if (shielded) return;
    shielded = true;
    int i = 0;
    for (auto* list : {&f.heroes, &f.monsters})
        for (ComponentController* u : *list) {
            u->add_Component(ComponentType::DamageShildComponent,
                             std::make_unique<DamageShildComponent>(u, SkillCommandType::AP_Shild, kMagic));
            u->add_Component(ComponentType::BloodShieldComponent, std::make_unique<BloodShieldComponent>(u, 10.f, 5000.f));
            auto ret = std::make_unique<ReturnDamageComponent>(u, kShieldTime, 10.f);
            ret->Update();
            u->add_Component(ComponentType::ReturnDmgComponent, std::move(ret));
            if (i++ % 4 == 0) {
                auto share = std::make_unique<ShareShieldComponent>(u, kShieldTime, 30.f);
                share->Update();
                u->add_Component(ComponentType::ShareShieldComponent, std::move(share));
            }
        }
    RenewShields(f);
}

// The kinds the field's damage shields hold.
size_t KindsHeld(const Field& f) {
    size_t n = 0;
    for (auto* list : {&f.heroes, &f.monsters})
        for (ComponentController* u : *list)
            if (auto* shield = u->get_Component<DamageShildComponent>(ComponentType::DamageShildComponent))
                n += shield->m_dicShildDmg.size();
    return n;
}

// One untimed pass, hit by hit: the allocations of the hits that make or end nothing, and of the
// hits that show an effect (the recovery kind's heal) or end one (a kind that breaks).
struct QuietCount {
    unsigned long long quietHits = 0, quietAllocations = 0, otherHits = 0, otherAllocations = 0;
};
QuietCount QuietPass(Field& f) {
    QuietCount c;
    const benchfx::EffectCounts effects;
    for (size_t from = 0; from < f.stream.size(); from += kBurst) {
        const size_t to = std::min(f.stream.size(), from + kBurst);
        for (size_t n = from; n < to; ++n) {
            const size_t objects = eng::ObjectSlotCount();
            const size_t kinds = KindsHeld(f);
            const uint64_t shows = effects.stateShows;
            unsigned long long made = 0;
            {
                benchalloc::Scope count;
                f.stream[n].target->set_Damage(DamageData(f.stream[n].hit, 1));
                made = count.count();
            }
            // A state effect shown again from its pool makes no object, yet it shows an effect.
            const bool quiet = eng::ObjectSlotCount() == objects && KindsHeld(f) == kinds &&
                               effects.stateShows == shows;
            (quiet ? c.quietHits : c.otherHits) += 1;
            (quiet ? c.quietAllocations : c.otherAllocations) += made;
        }
        Settle();
        RenewShields(f);
    }
    Refill(f);
    return c;
}

void BM_ShieldedHits(benchmark::State& state) {
    Field& f = TheField();
    ShieldTheField(f);
    WarmUp(f);
    RenewShields(f);
    const QuietCount quiet = QuietPass(f);
    TimeStream(state, f, [&f] { RenewShields(f); });
    state.counters["quiet hits"] = static_cast<double>(quiet.quietHits);
    state.counters["allocs/quiet hit"] =
        quiet.quietHits ? static_cast<double>(quiet.quietAllocations) / static_cast<double>(quiet.quietHits) : 0.0;
    state.counters["allocs/effect hit"] =
        quiet.otherHits ? static_cast<double>(quiet.otherAllocations) / static_cast<double>(quiet.otherHits) : 0.0;
}
BENCHMARK(BM_ShieldedHits)->Unit(benchmark::kMicrosecond)->Iterations(benchmode::Count(16));

// The floor: the defence curve alone over the same stream.
void BM_BareDefenceFormula(benchmark::State& state) {
    Field& f = TheField();
    for (auto _ : state) {
        int64_t sum = 0;
        for (const Field::Shot& s : f.stream) {
            const float def = s.target->dataComponent()->AdDefence();
            const float left = def - def * s.hit.subDamageData().reduceAdDefencePer;
            const float raw = static_cast<float>(s.hit.AD + s.hit.AP);
            sum += static_cast<int32_t>(raw - (1.f - 3000.f / (2.5f * left + 3000.f)) * raw);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["hits/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kStream, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareDefenceFormula)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    CounterReporter reporter;
    if (!RunBenchmarks(argc, argv, reporter)) return 1;
    const Field& f = TheField();
    std::printf("%d units (%d reflecting), a stream of %d hits\n", 2 * kSide, f.reflecting, kStream);
    // Named with their fixed iteration count ("BM_Hits/iterations:16").
    auto find = [&](std::string_view name) {
        return std::find_if(reporter.values.begin(), reporter.values.end(), [&](const auto& run) {
            return run.first.starts_with(name) && (run.first.size() == name.size() || run.first[name.size()] == '/');
        });
    };
    const double bare = reporter.values["BM_BareDefenceFormula"]["hits/s"];
    const auto plainRun = find("BM_Hits");
    const double plain = plainRun == reporter.values.end() ? 0.0 : plainRun->second["hits/s"];
    bool failed = false;
    double worst = 0.0;
    for (std::string_view name : {std::string_view("BM_Hits"), std::string_view("BM_ShieldedHits")}) {
        const auto run = find(name);
        if (run == reporter.values.end()) continue;  // filtered out
        auto& v = run->second;
        std::printf("%s: %.0f hits/s, %.3f allocations per hit", std::string(name).c_str(), v["hits/s"], v["allocs/hit"]);
        if (v["hits/s"] > 0 && bare > 0) std::printf(", %.1fx the bare defence formula's time", bare / v["hits/s"]);
        if (name != "BM_Hits" && v["hits/s"] > 0 && plain > 0)
            std::printf(", %.2fx the plain case's rate", v["hits/s"] / plain);
        std::printf("; %.0f deaths\n", v["deaths"]);
        if (v["deaths"] > 0) {
            std::printf("a unit died: the stream no longer measures hits that kill nothing\n");
            failed = true;
        }
        // The shielded stream also shows and ends effects (a recovery heal, a breaking kind's look):
        // the limit holds for the hits that make and end nothing.
        const bool shielded = name != "BM_Hits";
        const double measured = shielded ? v["allocs/quiet hit"] : v["allocs/hit"];
        if (shielded)
            std::printf("%s: %.0f of the hits make or end nothing; they allocate %.3f each, the others %.3f\n",
                        std::string(name).c_str(), v["quiet hits"], v["allocs/quiet hit"], v["allocs/effect hit"]);
        const bool over = measured > kMaxAllocationsPerHit;
        std::printf("allocation limit %.0f per hit that kills nothing%s: %s\n", kMaxAllocationsPerHit,
                    shielded ? " and makes or ends nothing" : "", over ? "OVER" : "ok");
        failed = failed || over;
        worst = std::max(worst, measured);
    }
    benchreport::MainFigure("allocations per hit", worst, "", "<=", kMaxAllocationsPerHit);
    return failed ? 1 : 0;
}
