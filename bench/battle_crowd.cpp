// A battle's frame as its crowd grows: 10, 30, 100 and 300 units a side (fixture heroes against
// fixture monsters, auto on) on the walkable area of stage 69's map, the heroes in ranks at one
// end and the monsters at the other, stepped at 1/30 s of game time through
//   walk-in  from the first frame until a unit first stands in its attack,
//   fight    the next 300 frames (or until a side has fallen).
// Printed per size and phase: frames, microseconds a frame and a unit (thread CPU time, one core),
// of the phase's cheapest of five rounds; a round plays every size once, one after another, so
// the sizes share the machine's swings. Limit (the program exits 1 past it): in both phases the
// per-unit cost at 300 a side is at most 1.5x that at 30 a side, measured in this run. Every round
// replays each size on the same seeds and must give the first round's trace hash and frame counts
// (the battle stays deterministic however the search is cut).
//
// The short mode (BenchMode.h) plays 10 and 30 a side with a shorter fight; the limit is printed,
// not judged.
//
//   bench_battle_crowd            (fixtures: $RPG_TESTDATA_DIR, else the source tree's testdata/)
//   bench_battle_crowd N          N a side only (for a profile: one run and its replay), no limit judged
#include <time.h>

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "BenchReport.h"
#include "BenchMode.h"
#include "StageRanks.h"
#include "StageWorld.h"
#include "battle/flow/BattleManager.h"
#include "battle/units/ComponentController.h"
#include "engine/Random.h"
#include "platform/HugePageHeap.h"
#include "platform/Log.h"

namespace {

constexpr int32_t kStage = 69;
constexpr int32_t kLevel = 30;
constexpr int32_t kHeroRows[] = {1, 2, 3, 5, 7};
constexpr int32_t kMonsterRows[] = {128, 129, 130, 131, 132, 133, 134};
constexpr int kMaxWalkFrames = 30 * 60;
const int kFightFrames = benchmode::Count(300, 60);
constexpr double kGrowthLimit = 1.5;
// Rounds over all sizes; the first also stands as the replay the others must repeat.
constexpr int kRounds = 5;
constexpr int64_t kStartTicks = 639'000'000'000'000'000;
// Ranks a unit's width apart: a crowd packed at its walkable size, as the larger modes field it.
constexpr float kSpacing = 1.2f;

double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

struct Phase {
    int frames = 0;
    double seconds = 0.0;
    double usPerFrame() const { return frames ? seconds * 1e6 / frames : 0.0; }
};

struct Outcome {
    bool ok = false;
    std::string error;
    Phase walk, fight;
    uint64_t hash = 0;
    int heroesLeft = 0, monstersLeft = 0;
};

int Alive(const UnitManager::UnitList& list) {
    int n = 0;
    for (const auto& u : list)
        if (u && u->check_UnitLive()) ++n;
    return n;
}

// Whether a trace line is a unit's AI entering its attack or a skill ("ai <unit> <state>", "ai@ ...").
bool EntersAttack(std::string_view line) {
    if (!line.starts_with("ai ") && !line.starts_with("ai@ ")) return false;
    const std::string_view word = line.substr(line.rfind(' ') + 1);
    int state = -1;
    std::from_chars(word.data(), word.data() + word.size(), state);
    return state == int(AIState::ATTACK) || state == int(AIState::SKILL);
}

Outcome Play(int perSide) {
    Outcome out;
    TempDir dir;
    if (!stageworld::SetUp(dir, kStage, {1, 2, 3, 5, 7}, kLevel, out.error)) {
        stageworld::TearDown();
        return out;
    }
    Main::instance().setLowModeOption(true);
    GameData::bBattleAuto = true;
    GameData::nSpeedUp = 1;
    eng::Clock::instance().setStepped(eng::DateTime(kStartTicks));
    eng::Random::instance().InitState(7);
    eng::Random::presentation().InitState(1);

    stageworld::Ranks ranks;
    ranks.spacing = kSpacing;
    if (!stageworld::FieldRanks(ranks, perSide, kHeroRows, kMonsterRows, {}, kLevel, out.error)) {
        stageworld::TearDown();
        return out;
    }
    eng::Engine& engine = eng::Engine::instance();
    UnitManager& units = UnitManager::instance();
    BattleManager& battle = BattleManager::instance();
    battle.battleState = BattleState::Battle;
    // The phases end on what the battle itself keeps (its trace, its team counts, as the battle's
    // setup counts the teams): a walk over every unit between frames would be timed with them, and
    // at 300 a side its memory is a frame's own.
    battle.m_nMyTeamCount = perSide;
    battle.m_nEnemyTeamCount = perSide;
    bool attacking = false;
    BattleTrace::instance().Start([&attacking](std::string_view line) { attacking = attacking || EntersAttack(line); });

    auto frame = [&] {
        engine.Step(stageworld::kStep);
        units.Update_Hero();
        units.Update_Monster();
    };
    double t0 = ThreadCpuSeconds();
    while (out.walk.frames < kMaxWalkFrames && !attacking) {
        frame();
        ++out.walk.frames;
    }
    out.walk.seconds = ThreadCpuSeconds() - t0;
    if (out.walk.frames >= kMaxWalkFrames) out.error = "no unit reached its attack";
    t0 = ThreadCpuSeconds();
    while (out.fight.frames < kFightFrames && battle.get_TeamUnitNum(TeamType::Hero) > 0 &&
           battle.get_TeamUnitNum(TeamType::Monster) > 0) {
        frame();
        ++out.fight.frames;
    }
    out.fight.seconds = ThreadCpuSeconds() - t0;
    out.heroesLeft = Alive(units.heroUnitList);
    out.monstersLeft = Alive(units.monUnitList);
    BattleTrace::instance().Stop();
    out.hash = BattleTrace::instance().hash();
    out.ok = out.error.empty();
    BattleManager::instance().battleState = BattleState::Init;
    stageworld::TearDown();
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    // As the client program starts: a battle's objects on huge pages.
    platform::HugePageHeap::Start();
    platform::Log::SetPrintLevel(platform::LogLevel::Error);
    std::vector<int> sizes = benchmode::Short() ? std::vector<int>{10, 30} : std::vector<int>{10, 30, 100, 300};
    if (argc == 2) sizes = {std::max(1, std::atoi(argv[1]))};
    // Every round plays each size once, in turn, so a swing of the shared machine's speed falls on
    // all sizes alike instead of on whichever size happened to run through it.
    const int rounds = argc == 2 ? 2 : benchmode::Count(kRounds, 2);
    std::vector<Outcome> first(sizes.size()), best(sizes.size());
    std::vector<bool> same(sizes.size(), true);
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t k = 0; k < sizes.size(); ++k) {
            const Outcome o = Play(sizes[k]);
            if (!o.ok) {
                std::printf("%d a side: %s\n", sizes[k], o.error.c_str());
                return 1;
            }
            if (round == 0) {
                first[k] = best[k] = o;
                continue;
            }
            same[k] = same[k] && o.hash == first[k].hash && o.walk.frames == first[k].walk.frames &&
                      o.fight.frames == first[k].fight.frames;
            // Each phase's cheapest round: the machine is shared, and a slower round only shows its
            // load, which need not fall on both phases of one round alike (the frames of every
            // round are the same, as checked above).
            if (o.walk.seconds < best[k].walk.seconds) best[k].walk = o.walk;
            if (o.fight.seconds < best[k].fight.seconds) best[k].fight = o.fight;
        }
    }
    bool failed = false;
    double walk30 = 0.0, fight30 = 0.0, walkBig = 0.0, fightBig = 0.0;
    int big = 0;
    for (std::size_t k = 0; k < sizes.size(); ++k) {
        const int n = sizes[k];
        const Outcome& b = best[k];
        const double units = 2.0 * n;
        const double walkUnit = b.walk.usPerFrame() / units, fightUnit = b.fight.usPerFrame() / units;
        std::printf("%3d a side: walk-in %4d frames %8.1f us/frame %6.3f us/unit; fight %4d frames %8.1f us/frame %6.3f "
                    "us/unit; left %d heroes %d monsters; hash %016" PRIx64 " %s\n",
                    n, b.walk.frames, b.walk.usPerFrame(), walkUnit, b.fight.frames, b.fight.usPerFrame(), fightUnit,
                    b.heroesLeft, b.monstersLeft, first[k].hash, same[k] ? "(same on replay)" : "(REPLAY DIFFERS)");
        failed |= !same[k];
        if (n == 30) {
            walk30 = walkUnit;
            fight30 = fightUnit;
        }
        big = n;
        walkBig = walkUnit;
        fightBig = fightUnit;
    }
    if (walk30 > 0.0 && fight30 > 0.0 && big > 30) {
        const double walkRatio = walkBig / walk30, fightRatio = fightBig / fight30;
        const bool ok = walkRatio <= kGrowthLimit && fightRatio <= kGrowthLimit;
        std::printf("per-unit cost %d against 30 a side: walk-in %.2fx, fight %.2fx (limit %.1fx, cheapest of %d rounds) %s\n",
                    big, walkRatio, fightRatio, kGrowthLimit, rounds, ok ? "ok" : "OVER");
        failed |= !benchmode::TimeLimitMet(ok);
        const std::string what = "per-unit cost, " + std::to_string(big) + " / 30 a side (the larger phase)";
        benchreport::MainFigure(what.c_str(), std::max(walkRatio, fightRatio), "x", "<=", kGrowthLimit);
    } else {
        std::printf("per-unit growth limit %.1fx: not measured in the short mode\n", kGrowthLimit);
    }
    return failed ? 1 : 0;
}
