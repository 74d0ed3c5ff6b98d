// Skill deliveries per frame: thirty units (fifteen a side, none of which dies) under 300
// projectiles kept in flight (aimed, bouncing chains of three and piercing shots, a hundred of
// each), 20 beat areas and 5 sweeping beams over the field, all carrying damage and heal lines
// through the real dispatch, stepped at 1/30 s. Every fourth frame is a volley: each projectile
// that has gone is launched again from its caster at a new target; the frames between make no
// delivery (projectiles fly, hit, bounce and go back to their pools, areas beat, beams sweep).
// Commands are made before the run, one per projectile slot, and reused by its launches: making a
// command is the cost of a skill use, not of its delivery. The low-effects option is on: what is
// measured is the deliveries, not the hit effects (bench_battle_hits counts those).
// Printed: frames per second, deliveries made and hits (lines reaching a unit) per second, and
// heap allocations per frame (main thread, bench/support, the engine's whole step and the volleys
// counted), mean and largest. Limits: 0 allocations in every frame once every projectile
// resource's pool has held a spare object (after the warm-up), and 0 in every frame that makes no
// delivery from the first volley on; the program exits 1 past either, or when the field is not the
// described one (a delivery class missing, a unit dead). The baseline beside it is the bare frame:
// the same field and engine step with nothing in flight; the ratio to it is printed.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "AllocCounter.h"
#include "CounterReporter.h"
#include "app/Main.h"
#include "battle/flow/BattleManager.h"
#include "battle/skills/BaseSkillControl.h"
#include "battle/skills/SkillManager.h"
#include "battle/skills/UnitSkillCmdData.h"
#include "battle/skills/UnitSkillData.h"
#include "battle/units/AIComponent.h"
#include "battle/units/BattleTrace.h"
#include "battle/units/ComponentController.h"
#include "battle/units/DataComponent.h"
#include "battle/units/UnitComponents.h"
#include "battle/units/UnitEventHandler.h"
#include "battle/units/UnitManager.h"
#include "data/rows/HeroTables.h"
#include "data/rows/RowReader.h"
#include "data/rows/SkillTables.h"
#include "data/tables/TableDataManager.h"
#include "data/wire/Json.h"
#include "engine/Bundles.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "platform/Log.h"
#include "player/heroes/UnitData.h"
#include "test_support/BareUnit.h"
#include "test_support/SkillUnits.h"

namespace {

constexpr int kSide = 15;
constexpr int kShotsPerKind = 100;
constexpr int kAreas = 20;
constexpr int kBeams = 5;
constexpr float kStep = 1.f / 30.f;
constexpr int kVolleyEvery = 4;
constexpr int kWarmUpFrames = 300;
constexpr int kFramesPerIteration = 60;
constexpr int32_t kHp = 2000000000;
constexpr double kMaxAllocationsPerFrame = 0.0;

// Skill rows of the field's lines.
enum Row : int32_t {
    kStrike = 9100,   // damage to the command's target
    kChain = 9101,    // a chain of three hits
    kPierce = 9102,   // damage to every enemy touched
    kMend = 9103,     // heal to every ally touched
    kBeamLine = 9104  // the beam's damage: sweep 3 s over 360 degrees, ends far beyond the run
};

enum Kind { kAimed, kBounce, kPiercing, kKinds };
const std::array<const char*, kKinds> kResource = {"BenchAimed", "BenchBounce", "BenchPierce"};

struct Slot {
    Kind kind;
    ComponentController* caster;
    std::shared_ptr<UnitSkillCmdData> cmd;
    eng::Ref<BaseSkillControl> live;
    int turn = 0;
};

struct Field {
    std::vector<std::unique_ptr<UnitTableData>> tables;
    std::vector<std::unique_ptr<UnitData>> records;
    std::array<std::vector<ComponentController*>, 2> side;  // heroes, monsters
    std::array<std::shared_ptr<UnitSkillDataList>, kKinds> lines;
    std::shared_ptr<UnitSkillDataList> areaLines, beamLines;
    std::vector<Slot> slots;
    std::vector<eng::Ref<BaseSkillControl>> standing;  // beat areas and beams
    int areas = 0, beams = 0;
    unsigned long long hits = 0, made = 0;
    int64_t frame = 0;
};

void SkillRow(int32_t id, SkillCommandType cmd, SkillTarget target, SkillTargetCondi condi, int32_t damage,
              std::array<float, 3> values = {0.f, 0.f, 0.f}) {
    SkillTableData row = SkillUnits::BlankRow(id);
    row.cmdType = cmd;
    row.target = target;
    row.targetCondi = condi;
    row.skillDamage = damage;
    row.damageType = SkillDamageType::ADFixed;
    row.aValues = values;
    row.maxSkillLv = 1;
    TableDataManager::instance().Dic_SkillTable.set(id, row);
}

void Resource(const std::string& name, const char* json) {
    eng::Resources::RegisterPrefab("Effect/UnitSkill/" + name, eng::ParseObjectTemplate(json));
}

ComponentController* MakeUnit(Field& f, TeamType team, int i) {
    const JsonValue row = JsonValue::parse("[]");
    RowReader reader(row, "UnitTableData");
    f.tables.push_back(std::make_unique<UnitTableData>(reader));
    f.records.push_back(std::make_unique<UnitData>(0, 0));
    const bool hero = team == TeamType::Hero;
    // Two rows facing each other 40 apart, three between neighbours.
    auto owned = UnitShell(
        {.name = hero ? "Hero" : "Monster", .pos = eng::Vector3{3.f * static_cast<float>(i), 0.f, hero ? 0.f : 40.f}, .team = team});
    ComponentController* u = owned.get();
    u->m_pObj->setTag(hero ? "Hero" : "Monster");
    u->CenterAddPos = {0.f, 5.f, 0.f};
    auto* capsule = u->m_pObj->AddComponent<eng::CharacterController>();
    capsule->radius = 1.f;
    capsule->height = 10.f;
    capsule->center = {0.f, 5.f, 0.f};
    DataComponent* data = AddCoreComponents(u, f.records.back().get(), f.tables.back().get(), {.hp = kHp});
    data->reset_InGameUnitData(StatType::AD, 100.f);
    u->add_Component(ComponentType::SpSkillComponent, std::make_unique<SpSkillComponent>(u));
    auto* view = u->m_pObj->AddComponent<UnitEventHandler>();
    Field* field = &f;
    view->setEventDel([field, u](UnitSkillCmdData* cmd, int line, EventLimitType limit) {
        ++field->hits;
        u->eventDelegate(cmd, line, limit);
    });
    u->m_evtHandle = view;
    u->m_bInit = u->m_bUpdateOn = true;
    UnitManager::instance().listOf(team).push_back(std::move(owned));
    return u;
}

std::shared_ptr<UnitSkillDataList> Lines(std::initializer_list<int32_t> rows) {
    auto lines = std::make_shared<UnitSkillDataList>();
    for (int32_t id : rows) lines->emplace_back(id, 1);
    return lines;
}

std::shared_ptr<UnitSkillCmdData> Command(ComponentController* caster, const std::shared_ptr<UnitSkillDataList>& lines) {
    auto cmd = std::make_shared<UnitSkillCmdData>(caster, lines, nullptr, false, false, 0);
    cmd->m_bHeroSkill = caster->get_TeamType() == TeamType::Hero;
    return cmd;
}

Field& TheField() {
    static Field field = [] {
        Field f;
        platform::Log::SetPrintLevel(platform::LogLevel::Error);
        // The deliveries, not their look: hit effects and fades off (bench_battle_hits shows them).
        Main::instance().setLowModeOption(true);
        BattleManager::instance().battleState = BattleState::Battle;
        SkillRow(kStrike, SkillCommandType::Damage, SkillTarget::EnemyTeam, SkillTargetCondi::CurrentTarget, 3);
        SkillRow(kChain, SkillCommandType::Chain_Damage, SkillTarget::EnemyTeam, SkillTargetCondi::CurrentTarget, 3,
                 {3.f, 0.f, 0.f});
        SkillRow(kPierce, SkillCommandType::Damage, SkillTarget::EnemyTeam, SkillTargetCondi::All, 2);
        SkillRow(kMend, SkillCommandType::Heal, SkillTarget::MyTeam, SkillTargetCondi::All, 2);
        SkillRow(kBeamLine, SkillCommandType::Damage, SkillTarget::EnemyTeam, SkillTargetCondi::All, 2,
                 {30.f, 1.0e6f, 360.f});
        Resource(kResource[kAimed], R"({"name": "BenchAimed", "components": [
            {"type": "ShotSkillControl", "m_nShotSpd": 90, "m_nHitLength": 4}]})");
        Resource(kResource[kBounce], R"({"name": "BenchBounce", "components": [
            {"type": "ShotBoundsSkillControl", "m_nShotSpd": 90, "m_nBoundsSpd": 70, "m_nHitLength": 4}]})");
        Resource(kResource[kPiercing], R"({"name": "BenchPierce", "components": [
            {"type": "SphereCollider", "radius": 1, "center": "0,5,0", "isTrigger": true},
            {"type": "ShotWideEnterSkillControl", "m_pCollider": ".", "m_nShotSpd": 90, "m_nEffRunTime": 0.7,
             "targetCheck": false}]})");
        Resource("BenchBeat", R"({"name": "BenchBeat", "components": [
            {"type": "WideLoopSkillControl", "m_nCheckStartTime": 0, "m_nCheckEndTime": 1000000,
             "m_nEffRunTime": 1000000, "m_nCheckLoopTime": 0.5, "m_nRadius": 10}]})");
        Resource("BenchBeam", R"({"name": "BenchBeam", "components": [
            {"type": "RotateLaserSkillControl", "m_RotateTr": "Arm", "m_nCheckLoopTime": 1}],
            "children": [{"name": "Arm", "components": [
                {"type": "BoxCollider", "size": "1,4,30", "center": "0,5,15", "isTrigger": true}]}]})");

        for (int i = 0; i < kSide; ++i) f.side[0].push_back(MakeUnit(f, TeamType::Hero, i));
        for (int i = 0; i < kSide; ++i) f.side[1].push_back(MakeUnit(f, TeamType::Monster, i));
        f.lines[kAimed] = Lines({kStrike});
        f.lines[kBounce] = Lines({kChain});
        f.lines[kPiercing] = Lines({kPierce, kMend});
        f.areaLines = Lines({kPierce, kMend});
        f.beamLines = Lines({kBeamLine});
        for (int k = 0; k < kKinds; ++k)
            for (int n = 0; n < kShotsPerKind; ++n) {
                ComponentController* caster = f.side[n % 2][(n / 2 + 5 * k) % kSide];
                f.slots.push_back({static_cast<Kind>(k), caster, Command(caster, f.lines[k]), {}, n});
            }

        // The standing deliveries: beat areas along both rows, beams between them.
        SkillManager& manager = SkillManager::instance();
        for (int a = 0; a < kAreas; ++a) {
            ComponentController* caster = f.side[a % 2][(a * 7) % kSide];
            const eng::Vector3 at{2.5f * static_cast<float>(a), 0.f, a % 2 ? 0.f : 40.f};
            if (BaseSkillControl* c = manager.makeLinkSkill("BenchBeat", at, Command(caster, f.areaLines),
                                                            eng::Quaternion::identity())) {
                f.standing.emplace_back(c);
                ++f.areas;
            }
        }
        for (int b = 0; b < kBeams; ++b) {
            ComponentController* caster = f.side[b % 2][(b * 4) % kSide];
            const eng::Vector3 at{10.f * static_cast<float>(b), 0.f, 20.f};
            if (BaseSkillControl* c = manager.makeLinkSkill("BenchBeam", at, Command(caster, f.beamLines),
                                                            eng::Quaternion::Euler(0.f, 72.f * b, 0.f))) {
                f.standing.emplace_back(c);
                ++f.beams;
            }
        }
        return f;
    }();
    return field;
}

// Every slot whose projectile has gone is launched again from its caster's centre, aimed at the
// next unit of the other side (the piercing shots at the facing one, flying straight through).
int Volley(Field& f) {
    SkillManager& manager = SkillManager::instance();
    int launched = 0;
    for (Slot& s : f.slots) {
        if (BaseSkillControl* c = s.live.get(); c && !c->isDestroy()) continue;
        const bool hero = s.caster->get_TeamType() == TeamType::Hero;
        const auto& foes = f.side[hero ? 1 : 0];
        ComponentController* target = foes[static_cast<std::size_t>((s.turn * 7 + 3) % kSide)];
        ++s.turn;
        s.cmd->m_target = target;
        s.cmd->set_boundCount(0);
        const eng::Vector3 from = s.caster->get_UnitCenterPos() - eng::Vector3(0.f, 5.f, 0.f);
        const eng::Quaternion facing = eng::Quaternion::Euler(0.f, hero ? 0.f : 180.f, 0.f);
        s.live = manager.makeLinkSkill(kResource[s.kind], from, s.cmd, facing);
        launched += s.live.get() ? 1 : 0;
    }
    f.made += static_cast<unsigned long long>(launched);
    return launched;
}

struct FrameCount {
    unsigned long long allocations = 0;
    bool delivered = false;
};

FrameCount Frame(Field& f) {
    FrameCount out;
    benchalloc::ResetAllocations();
    benchalloc::StartCounting();
    if (f.frame++ % kVolleyEvery == 0) out.delivered = Volley(f) > 0;
    eng::Engine::instance().Step(kStep);
    benchalloc::StopCounting();
    out.allocations = benchalloc::Allocations();
    return out;
}

int InFlight(const Field& f) {
    int n = 0;
    for (const Slot& s : f.slots)
        if (BaseSkillControl* c = s.live.get(); c && !c->isDestroy()) ++n;
    return n;
}

// What the warm-up saw: every frame from the first volley counted, the quiet ones kept apart.
struct WarmUp {
    bool done = false;
    unsigned long long quietLargest = 0, quietFrames = 0, largest = 0;
    bool spares = false;  // every projectile resource's pool held a spare at its end
};
WarmUp g_warmUp;

void RunWarmUp(Field& f) {
    if (g_warmUp.done) return;
    g_warmUp.done = true;
    eng::Random::instance().InitState(2024);
    std::array<bool, kKinds> spare{};
    for (int i = 0; i < kWarmUpFrames; ++i) {
        const FrameCount c = Frame(f);
        g_warmUp.largest = std::max(g_warmUp.largest, c.allocations);
        if (!c.delivered) {
            ++g_warmUp.quietFrames;
            g_warmUp.quietLargest = std::max(g_warmUp.quietLargest, c.allocations);
        }
        for (int k = 0; k < kKinds; ++k) spare[k] = spare[k] || SkillManager::instance().spareCount(kResource[k]) > 0;
    }
    g_warmUp.spares = std::all_of(spare.begin(), spare.end(), [](bool b) { return b; });
}

void BM_DeliveryFrames(benchmark::State& state) {
    Field& f = TheField();
    RunWarmUp(f);
    unsigned long long allocations = 0, largest = 0, quietLargest = 0, frames = 0, quiet = 0;
    const unsigned long long made0 = f.made, hits0 = f.hits;
    long long inFlight = 0;
    for (auto _ : state) {
        for (int i = 0; i < kFramesPerIteration; ++i) {
            const FrameCount c = Frame(f);
            allocations += c.allocations;
            largest = std::max(largest, c.allocations);
            if (!c.delivered) {
                ++quiet;
                quietLargest = std::max(quietLargest, c.allocations);
            }
        }
        frames += kFramesPerIteration;
        state.PauseTiming();
        inFlight += InFlight(f);
        state.ResumeTiming();
    }
    int dead = 0;
    for (const auto& side : f.side)
        for (ComponentController* u : side) dead += u->check_UnitLive() ? 0 : 1;
    int standing = 0;
    for (const auto& r : f.standing)
        if (BaseSkillControl* c = r.get(); c && !c->isDestroy()) ++standing;
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["made/s"] = benchmark::Counter(static_cast<double>(f.made - made0), benchmark::Counter::kIsRate);
    state.counters["hits/s"] = benchmark::Counter(static_cast<double>(f.hits - hits0), benchmark::Counter::kIsRate);
    state.counters["allocs/frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["allocs max"] = static_cast<double>(largest);
    state.counters["quiet max"] = static_cast<double>(quietLargest);
    state.counters["quiet frames"] = static_cast<double>(quiet);
    state.counters["in flight"] = state.iterations() ? static_cast<double>(inFlight) / state.iterations() : 0.0;
    state.counters["standing"] = standing;
    state.counters["dead"] = dead;
}
BENCHMARK(BM_DeliveryFrames)->Unit(benchmark::kMicrosecond);

// The floor: the same field's frame with nothing in flight (its own scene: the deliveries above
// are gone from it by then, so this runs last).
void BM_BareFrame(benchmark::State& state) {
    TheField();
    SkillManager::instance().remove_SkillList();
    eng::Engine::instance().Step(kStep);
    for (auto _ : state)
        for (int i = 0; i < kFramesPerIteration; ++i) eng::Engine::instance().Step(kStep);
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFramesPerIteration,
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    CounterReporter reporter;
    if (!RunBenchmarks(argc, argv, reporter)) return 1;
    const Field& f = TheField();
    std::printf("%d units, %d projectile slots (%d aimed, %d bouncing, %d piercing), %d of %d beat areas, %d of %d beams\n",
                2 * kSide, static_cast<int>(f.slots.size()), kShotsPerKind, kShotsPerKind, kShotsPerKind, f.areas,
                kAreas, f.beams, kBeams);
    const auto run = reporter.values.find("BM_DeliveryFrames");
    if (run == reporter.values.end()) return 0;  // filtered out
    auto& v = run->second;
    const double bare = reporter.values["BM_BareFrame"]["frames/s"];
    std::printf("BM_DeliveryFrames: %.0f frames/s, %.0f deliveries made/s, %.0f hits/s, %.1f projectiles in flight\n",
                v["frames/s"], v["made/s"], v["hits/s"], v["in flight"]);
    if (v["frames/s"] > 0 && bare > 0) std::printf("a frame takes %.1fx the bare frame's time\n", bare / v["frames/s"]);
    std::printf("allocations per frame: mean %.3f, largest %.0f; largest in a frame making no delivery %.0f (%.0f such frames)\n",
                v["allocs/frame"], v["allocs max"], v["quiet max"], v["quiet frames"]);
    std::printf("warm-up (%d frames): largest %llu, largest in a frame making no delivery %llu (%llu such frames); "
                "every projectile pool held a spare: %s\n",
                kWarmUpFrames, g_warmUp.largest, g_warmUp.quietLargest, g_warmUp.quietFrames,
                g_warmUp.spares ? "yes" : "no");
    bool failed = false;
    if (f.areas != kAreas || f.beams != kBeams || v["standing"] != kAreas + kBeams) {
        std::printf("the beat areas and beams are not all there: the field is not the described one\n");
        failed = true;
    }
    if (!g_warmUp.spares) {
        std::printf("a projectile pool never held a spare during the warm-up\n");
        failed = true;
    }
    if (v["dead"] > 0) {
        std::printf("a unit died: the field no longer measures the described load\n");
        failed = true;
    }
    const bool overSteady = v["allocs max"] > kMaxAllocationsPerFrame;
    const bool overQuiet = v["quiet max"] > kMaxAllocationsPerFrame ||
                           static_cast<double>(g_warmUp.quietLargest) > kMaxAllocationsPerFrame;
    std::printf("allocation limit %.0f per frame once every pool holds a spare: %s\n", kMaxAllocationsPerFrame,
                overSteady ? "OVER" : "ok");
    std::printf("allocation limit %.0f per frame that makes no delivery: %s\n", kMaxAllocationsPerFrame,
                overQuiet ? "OVER" : "ok");
    benchreport::MainFigure("allocations per frame, largest", std::max(v["allocs max"], v["quiet max"]), "", "<=",
                            kMaxAllocationsPerFrame);
    return failed || overSteady || overQuiet ? 1 : 0;
}
