#pragma once
// The one loop a stage battle is played by, for the tests and the benchmarks: from its load state
// in the world as it is, one battle frame (the engine's step, then the battle manager's) after
// another until the result state has opened its screen, the budget runs out or the play stops it.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "battle/flow/BattleManager.h"
#include "battle/flow/StageManager.h"
#include "battle/units/BattleTrace.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitManager.h"
#include "data/wire/Json.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "player/records/GameData.h"

// How one stage is played from its load state: the stepped clock and the seeds it starts from (the
// clock and streams as they are where none is given), the stage and party, the trace's sink, hooks
// around each battle frame and the frame budget. Monster records, when given, stand for the
// stage's own list.
struct StagePlay {
    int32_t stage = 69;
    std::vector<int32_t> party;
    std::optional<eng::DateTime> clock = {};
    std::optional<uint32_t> seed = {};
    std::optional<uint32_t> presentationSeed = {};
    const JsonValue* records = nullptr;
    bool trace = true;
    BattleTrace::Sink sink = {};
    std::function<void(int frame)> beforeFrame = {};
    std::function<void(int frame)> afterFrame = {};
    int maxFrames = 30 * 120;
    // Once the trace has started, before the monster records: the stage selected and its map in
    // place (none: the world has them already).
    std::function<void()> select = {};
    // Once the load state is set, before the first frame.
    std::function<void()> loaded = {};
    // Asked after each frame's hook: true ends the play there.
    std::function<bool(int frame)> stop = {};
};

// What a play came to: the state it ended in, the trace's hash and line count, the frames played
// until the result's screen opened (the budget when it never did), the heroes still standing and
// the states it passed through.
struct StageOutcome {
    BattleState end = BattleState::Init;
    uint64_t hash = 0;
    int64_t lines = 0;
    int frames = 0;
    int heroesStanding = 0;
    std::vector<BattleState> route;
    bool sameRun(const StageOutcome& o) const {
        return end == o.end && hash == o.hash && lines == o.lines && frames == o.frames &&
               heroesStanding == o.heroesStanding && route == o.route;
    }
};

constexpr float kStageFrameStep = 1.f / 30.f;

inline StageOutcome PlayStage(const StagePlay& p) {
    if (p.clock) eng::Clock::instance().setStepped(*p.clock);
    if (p.seed) eng::Random::instance().InitState(*p.seed);
    if (p.presentationSeed) eng::Random::presentation().InitState(*p.presentationSeed);
    if (p.trace) BattleTrace::instance().Start(p.sink);
    if (p.select) p.select();
    if (p.records) StageManager::instance().load_StageData(*p.records);
    GameData::battlePartyList = p.party;
    BattleManager& bm = BattleManager::instance();
    StageOutcome out;
    bm.set_BattleState(BattleState::LoadUnit);
    if (p.loaded) p.loaded();
    for (out.frames = 0; out.frames < p.maxFrames; ++out.frames) {
        if (p.beforeFrame) p.beforeFrame(out.frames);
        eng::Engine::instance().Step(kStageFrameStep);
        bm.Update_BattleManager();
        if (p.afterFrame) p.afterFrame(out.frames);
        if (p.stop && p.stop(out.frames)) break;
        const BattleState s = bm.battleState;
        if ((s == BattleState::Clear || s == BattleState::Lose) && bm.m_EffectState == BattleManager::EffectState::End)
            break;
    }
    if (p.trace) BattleTrace::instance().Stop();
    out.end = bm.battleState;
    out.hash = BattleTrace::instance().hash();
    out.lines = BattleTrace::instance().lines();
    for (const auto& u : UnitManager::instance().heroUnitList) out.heroesStanding += u->check_UnitLive() ? 1 : 0;
    for (BattleState s : bm.states())
        if (s != BattleState::Init) out.route.push_back(s);
    return out;
}
