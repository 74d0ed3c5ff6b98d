// The real-time relays over loopback against the local server's peers, the client's frames paced
// at 1/60 s: a live three-tower match against the human opponent, then a raid fight, each in two
// phases:
//   nominal  30 s of the fight with 20 own and 20 enemy units (keys 1 to 20 on each side), the
//            opponent's game data stepped every 15 frames;
//   flood    2,000 full game data bodies (55 records of the opponent's towers each) sent at once,
//            the opponent stepped no more;
//   raid     30 s of a raid fight as its master with four computer heroes and the boss, the
//            peer's aggregate of five slots every 15 frames;
//   raid flood  2,000 aggregates sent at once.
// Printed per phase: the send intervals (frames between two of the client's game data), the frame
// time of the socket's update (dispatch plus send; median and largest, on the thread's own CPU
// clock), the heap allocations of the frames that send, the peak of queued packets and the frames
// the flood took to drain. The baseline is the same update on the frames that neither dispatch
// nor send; the largest frame's ratio to its median is printed.
//
//   bench_realtime_relay      (fixtures: $RPG_TESTDATA_DIR, else the source tree's)
//
// Limits: every interval 15 or 16 frames (0.25 s, at most one frame more) in every phase; the
// largest frame 1 ms; at most one allocation a send; each flood dispatched one packet a frame
// (2,000 ± 1 frames to drain) with the queue below its 4,096 cap; the raid master's game data 168
// bytes. Exits 1 past any (the time limit outside the short mode), 2 when a fight cannot be set up.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "AllocCounter.h"
#include "BenchClock.h"
#include "BenchMode.h"
#include "BenchReport.h"
#include "SocketServer.h"
#include "StageWorld.h"
#include "TestServer.h"
#include "app/Main.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModes.h"
#include "battle/units/ComponentController.h"
#include "data/tables/TableDataManager.h"
#include "modes/raid/RaidManager.h"
#include "net/NetSockets.h"
#include "net/SocketData.h"
#include "net/URLData.h"
#include "platform/Log.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.f / 60.f;
constexpr int32_t kStage = 69;
constexpr int32_t kLevel = 30;
constexpr int kUnitsASide = 20;
constexpr int32_t kHeroRows[] = {1, 2, 3, 5, 7};
constexpr int32_t kMonsterRows[] = {128, 129, 130, 131, 132, 133, 134};
constexpr int64_t kPlayer = 1001;
const int kNominalFrames = benchmode::Count(30 * 60, 120);
const int kFloodBodies = benchmode::Count(2000, 100);
constexpr int kPeerStepFrames = 15;
constexpr int kMinInterval = 15, kMaxInterval = 16;
constexpr double kMaxFrameMs = 1.0;
// The game data is built into its kept buffer and framed into one of the socket layer's kept
// frames; what is left is the hand-over to the transport's thread.
constexpr double kMaxAllocsPerSend = 1.0;

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Phase {
    explicit Phase(const char* phaseName) : name(phaseName) {}
    const char* name;
    std::vector<int> intervals;
    std::vector<double> busyMs, idleMs;  // frames that dispatch or send; frames that do neither
    unsigned long long sendAllocs = 0, dispatchAllocs = 0;
    int sends = 0, dispatched = 0, frames = 0;
    int cleanSends = 0, dispatchOnly = 0;  // frames that only send, frames that only dispatch
};

void Report(const Phase& p) {
    const auto [lo, hi] = p.intervals.empty() ? std::pair<int, int>{0, 0}
                                              : std::pair<int, int>{*std::min_element(p.intervals.begin(), p.intervals.end()),
                                                                    *std::max_element(p.intervals.begin(), p.intervals.end())};
    const double busyMedian = p.busyMs.empty() ? 0 : benchclock::Median(p.busyMs);
    const double largest = p.busyMs.empty() ? 0 : *std::max_element(p.busyMs.begin(), p.busyMs.end());
    const double idleMedian = p.idleMs.empty() ? 0 : benchclock::Median(p.idleMs);
    std::printf("%s: %d frames, %d sends every %d to %d frames (limit %d to %d), %d packets dispatched\n", p.name, p.frames,
                p.sends, lo, hi, kMinInterval, kMaxInterval, p.dispatched);
    std::printf("%s: dispatch + send %.4f ms median, %.4f ms largest (limit %.1f ms); idle frame %.4f ms median (ratio of the largest %.1f)\n",
                p.name, busyMedian, largest, kMaxFrameMs, idleMedian, largest / std::max(idleMedian, 1e-6));
    std::printf("%s: %.2f allocations a send over %d frames that only send (limit %.0f); %.2f a dispatched body over %d frames that only dispatch\n",
                p.name, p.cleanSends ? double(p.sendAllocs) / p.cleanSends : 0.0, p.cleanSends, kMaxAllocsPerSend,
                p.dispatchOnly ? double(p.dispatchAllocs) / p.dispatchOnly : 0.0, p.dispatchOnly);
}

bool PhaseOk(const Phase& p) {
    const bool intervals = std::all_of(p.intervals.begin(), p.intervals.end(), [](int i) { return i >= kMinInterval && i <= kMaxInterval; });
    const double largest = p.busyMs.empty() ? 0 : *std::max_element(p.busyMs.begin(), p.busyMs.end());
    return intervals && p.sends > 0 && benchmode::TimeLimitMet(largest <= kMaxFrameMs) &&
           double(p.sendAllocs) <= kMaxAllocsPerSend * p.cleanSends;
}

int Fail(const std::string& why) {
    std::fprintf(stderr, "bench_realtime_relay: %s\n", why.c_str());
    stageworld::TearDown();
    return 2;
}

}  // namespace

int main() {
    platform::Log::SetPrintLevel(platform::LogLevel::Error);
    TempDir dir;
    std::string error;
    if (!stageworld::SetUp(dir, kStage, {1, 2, 3, 5, 7}, kLevel, error)) return Fail(error);
    eng::Engine& engine = eng::Engine::instance();
    eng::Clock::instance().setStepped(eng::Clock::instance().Now());

    testserver::TestServer server(TestDataDir());
    // The human peer, its hits on the player's key 2 (here a hero) kept light: a unit that falls is
    // the battle's work, not the relay's.
    auto fixture = nlohmann::ordered_json::parse(
        platform::ReadWholeFile(TestDataDir() / "server" / "socket" / "pvp_human.json").value_or(""), nullptr, false);
    if (!fixture.is_object()) return Fail("no human peer fixture");
    fixture["live"]["sideTowerHit"] = 1;
    if (!server.socket().setPvpFixture(fixture.dump())) return Fail("the human peer fixture was refused");
    server.socket().setStepSeconds(0);
    server.socket().setPvpLiveOnTimer(false);
    server.socket().setRaidStepSeconds(0);
    server.socket().setRaidFightOnTimer(false);
    if (!server.start(0)) return Fail("the local server did not start");
    // The raid's members deal next to nothing and the fight lasts: the boss stands through both
    // raid phases.
    auto raidFixture = nlohmann::ordered_json::parse(
        platform::ReadWholeFile(TestDataDir() / "server" / "socket" / "raid.json").value_or(""), nullptr, false);
    if (!raidFixture.is_object()) return Fail("no raid fixture");
    for (auto& m : raidFixture["members"]) m["dps"] = 4;
    raidFixture["fight"]["fightSeconds"] = 100000;
    if (!server.socket().setRaidFixture(raidFixture.dump())) return Fail("the raid fixture was refused");

    UserMain& user = UserMain::instance();
    user.UserID(kPlayer);
    user.playerNickName("Bench");
    GameData::battlePartyList = std::vector<int32_t>{1, 2, 3};
    URLData::SessionID = "bench-session";
    SocketData::ServerIp = "127.0.0.1";
    SocketData::ServerPort = server.socket().port();
    NetSockets& socket = NetSockets::instance();
    ThreeBattleManager& lanes = ThreeBattleManager::instance();
    BattleManager& battle = BattleManager::instance();
    auto stepUntil = [&](auto done, double seconds) {
        const auto start = Clock::now();
        while (!done()) {
            engine.Step(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (std::chrono::duration<double>(Clock::now() - start).count() > seconds) return false;
        }
        return true;
    };
    socket.ConnectServer(static_cast<int32_t>(kPlayer), "Bench");
    if (!stepUntil([&] { return socket.state == NETSTATE::CONNECT && socket.ChanelPosSave != 0; }, 10)) return Fail("no connection");
    // The match against the human peer, up to the game's start.
    if (!socket.SendPvpMatchJoin()) return Fail("no join body");
    if (!stepUntil([&] { return lanes.battleEnemyUser() != nullptr; }, 10)) return Fail("no match");
    if (lanes.aiEnemy) return Fail("the peer is the computer");
    battle.battleState = BattleState::WaitThreeBattleLoadCom;
    lanes.checkPvpLoadEnd();
    if (!stepUntil([&] { return socket.m_bGameUpdate; }, 10)) return Fail("no game start");
    // The match loads its own map, and a map's load destroys what the scene held: units made
    // before it would keep the transforms of models already gone.
    if (!stepUntil([] { return Main::instance().mainState == MainState::ThreeUserBattle; }, 60))
        return Fail("the match's map did not load");
    battle.battleState = BattleState::ThreeBattle;

    // Twenty units a side, numbered as the relay numbers them.
    std::vector<std::unique_ptr<UnitData>> records;
    UnitPoolManager& pool = UnitPoolManager::instance();
    pool.init_UnitAsset();
    for (int i = 0; i < kUnitsASide; ++i) {
        records.push_back(std::make_unique<UnitData>(kHeroRows[i % 5], 1, kLevel, 0, 1, nullptr, 0, 0, 0, nullptr));
        records.push_back(std::make_unique<UnitData>(kMonsterRows[i % 7], 1, kLevel, 0, 1, nullptr, 0, 0, 0, nullptr));
    }
    for (const auto& r : records) pool.makePool(r->assetID());
    pool.loadUnitAsset();
    if (!engine.RunUntil([&] { return pool.loadComplete(); }, 120, kFrame)) return Fail("the unit models did not load");
    UnitManager& units = UnitManager::instance();
    for (int i = 0; i < kUnitsASide; ++i) {
        const eng::Vector3 mine{float(i % 5) * 2.f, 0.f, float(i / 5) * 2.f}, theirs{float(i % 5) * 2.f, 0.f, 20.f + float(i / 5) * 2.f};
        ComponentController* h = units.make_HeroUnit(records[size_t(2 * i)].get(), mine, theirs, i, false, false);
        ComponentController* m = units.make_MonUnit(records[size_t(2 * i + 1)].get(), theirs, mine, i, false, false);
        if (!h || !m) return Fail("unit " + std::to_string(i) + " was not made");
        h->set_netUnitKey(i + 1);
        m->set_netUnitKey(i + 1);
        h->set_AIState(AIState::IDLE);
        m->set_AIState(AIState::IDLE);
    }

    // The socket's update is run by hand after each frame, so that it is timed alone.
    socket.setEnabled(false);
    int sendsThisFrame = 0;
    NETKIND relayKind = NETKIND::PVP_MATCH_GAMEDATA;
    BattleState fightState = BattleState::ThreeBattle;
    NetSockets::onPacketSent = [&](NETKIND kind) { sendsThisFrame += kind == relayKind; };
    int64_t frame = 0, lastSend = -1, firstSend = -1;
    auto next = Clock::now();
    auto runFrame = [&](Phase& p) {
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
        engine.Step(kFrame);
        // The field holds units but no towers and no round: the battle's own flow, which would end
        // such a fight, is not what is measured, so the fight state is held.
        battle.battleState = fightState;
        const size_t queued = socket.ReceivedCount();
        sendsThisFrame = 0;
        benchalloc::ResetAllocations();
        benchalloc::StartCounting(true);
        const double t = ThreadCpuMs();
        socket.Update();
        const double ms = ThreadCpuMs() - t;
        benchalloc::StopCounting();
        const bool dispatched = queued > 0;
        p.dispatched += dispatched;
        ++p.frames;
        if (sendsThisFrame > 0) {
            if (lastSend >= 0) p.intervals.push_back(int(frame - lastSend));
            lastSend = frame;
            p.sends += sendsThisFrame;
            // The first send makes the records of every unit: its allocations are the list's growth.
            if (!dispatched && firstSend >= 0) {
                p.sendAllocs += benchalloc::Allocations();
                ++p.cleanSends;
            }
            if (firstSend < 0) firstSend = frame;
        }
        if (dispatched && sendsThisFrame == 0) {
            p.dispatchAllocs += benchalloc::Allocations();
            ++p.dispatchOnly;
        }
        (dispatched || sendsThisFrame > 0 ? p.busyMs : p.idleMs).push_back(ms);
        ++frame;
    };

    Phase nominal{"nominal"};
    for (int i = 0; i < kNominalFrames; ++i) {
        if (i % kPeerStepFrames == 0) server.socket().pvpControl(testserver::SocketServer::PvpControl::Step);
        runFrame(nominal);
    }
    Phase flood{"flood"};
    // Whatever the peer sent last is taken first; the flood's bodies are counted from an empty queue.
    for (int i = 0; i < 30 && socket.ReceivedCount() > 0; ++i) runFrame(nominal);
    const int floodStart = int(frame);
    server.socket().pvpFloodGameData(kPlayer, kFloodBodies);
    int drainFrames = 0;
    while (flood.dispatched < kFloodBodies && flood.frames < 3 * kFloodBodies) runFrame(flood);
    drainFrames = int(frame) - floodStart;
    const size_t peak = socket.ReceivedPeak();

    // ---- the raid: a private room of the four scripted members, readied and started ----
    for (int i = 0; i < 30 && socket.ReceivedCount() > 0; ++i) runFrame(flood);
    socket.PvpRoomOut();
    // Leaving the match does not stop the client's relay (only the server's 47 would), and a relay
    // send within the pacing gap after the room's create drops the create from the send queue:
    // the battle leaves its fight state, as the game's does when it goes back to the lobby.
    fightState = BattleState::Init;
    battle.battleState = fightState;
    units.release_Unit();
    socket.setEnabled(true);
    RaidManager& raid = RaidManager::instance();
    raid.RaidUnitTableID = 1;
    auto settle = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    socket.Send_RaidJoin(NETKIND::RAID_SCERET_ROOMCREATE, 741);
    if (!stepUntil([&] { return raid.roomState == RoomState::SECRET_ROOM; }, 10)) return Fail("no raid room");
    socket.ReceiveRaidRoomRecruit();
    settle(10);
    for (int i = 0; i < 12; ++i) {
        server.socket().raidControl(testserver::SocketServer::RaidControl::Step);
        settle(10);
    }
    socket.SendReadyFlag(true);
    if (!stepUntil([&] { return raid.roomState == RoomState::LOAD_WAIT; }, 10)) return Fail("the raid room did not start");
    // The start makes the fight's boss from the room's boss row, whose model the game's load
    // pools before it reports the load end.
    const UnitTableData* raidBoss = TableDataManager::instance().get_UnitTable(BattleModes::current().raidBossTableID());
    if (!raidBoss) return Fail("the raid room names no boss row");
    pool.makePool(raidBoss->assetID);
    pool.loadUnitAsset();
    if (!engine.RunUntil([&] { return pool.loadComplete(); }, 120, kFrame)) return Fail("the raid boss's model did not load");
    battle.battleState = BattleState::WaitRealRaidLoadCom;
    socket.SendLoadingEnd(int32_t(NETKIND::RAID_LOADEND));
    if (!stepUntil([&] { return raid.roomState == RoomState::GAME_PLAY && socket.m_bGameUpdate; }, 10))
        return Fail("no raid start");
    // The fight's units on the match's map: my hero (slot 0, the master's), four computer heroes
    // and the boss, made as the fight's set-up makes them.
    units.release_Unit();
    std::vector<std::unique_ptr<UnitData>> raidRecords;
    for (int i = 0; i < 5; ++i)
        raidRecords.push_back(std::make_unique<UnitData>(kHeroRows[i], 1, kLevel, 0, 1, nullptr, 0, 0, 0, nullptr));
    raidRecords.push_back(std::make_unique<UnitData>(kMonsterRows[0], 1, kLevel, 0, 1, nullptr, 0, 0, 0, nullptr));
    pool.init_UnitAsset();
    for (const auto& r : raidRecords) pool.makePool(r->assetID());
    pool.loadUnitAsset();
    if (!engine.RunUntil([&] { return pool.loadComplete(); }, 120, kFrame)) return Fail("the raid's models did not load");
    raid.MyUnitIndex = 0;
    raid.RoomMasterIdx = 0;
    battle.battleState = BattleState::InitRealRaidBattle;
    for (int i = 0; i < 5; ++i) {
        ComponentController* h = units.make_RealRaidHeroUnit(raidRecords[size_t(i)].get(), {float(i) * 3.f, 0.f, -20.f},
                                                             {}, i, i, i != 0);
        if (!h) return Fail("raid hero " + std::to_string(i) + " was not made");
        h->set_AIState(AIState::IDLE);
    }
    ComponentController* boss = units.make_MonUnit(raidRecords[5].get(), {}, {}, 1, false, false);
    if (!boss) return Fail("the raid boss was not made");
    boss->set_AIState(AIState::IDLE);
    socket.setEnabled(false);
    relayKind = NETKIND::GAME_DATA;
    // Held from the first frame: the set-up state's own step would make the fight's team and boss
    // again, from models this bench does not load.
    fightState = BattleState::RealRaidBattle;
    battle.battleState = fightState;
    lastSend = firstSend = -1;
    Phase raidNominal{"raid"};
    for (int i = 0; i < kNominalFrames; ++i) {
        if (i % kPeerStepFrames == 0) server.socket().raidControl(testserver::SocketServer::RaidControl::FightStep);
        runFrame(raidNominal);
    }
    const size_t relayBody = raid.sendData().size();
    for (int i = 0; i < 30 && socket.ReceivedCount() > 0; ++i) runFrame(raidNominal);
    Phase raidFlood{"raid flood"};
    const int raidFloodStart = int(frame);
    server.socket().raidFloodAggregates(kPlayer, kFloodBodies);
    while (raidFlood.dispatched < kFloodBodies && raidFlood.frames < 3 * kFloodBodies) runFrame(raidFlood);
    const int raidDrainFrames = int(frame) - raidFloodStart;
    const size_t raidPeak = socket.ReceivedPeak();

    Report(nominal);
    Report(flood);
    std::printf("flood: %d bodies drained in %d frames (limit %d ± 1); peak queued packets %zu (cap %zu)\n", kFloodBodies,
                drainFrames, kFloodBodies, peak, SocketBase::kMaxReceivedPackets);
    Report(raidNominal);
    Report(raidFlood);
    std::printf("raid: the master's game data of %zu bytes (four computer heroes: 168)\n", relayBody);
    std::printf("raid flood: %d aggregates drained in %d frames (limit %d ± 1); peak queued packets %zu (cap %zu)\n",
                kFloodBodies, raidDrainFrames, kFloodBodies, raidPeak, SocketBase::kMaxReceivedPackets);
    double largest = 0;
    for (const Phase* p : {&nominal, &flood, &raidNominal, &raidFlood})
        if (!p->busyMs.empty()) largest = std::max(largest, *std::max_element(p->busyMs.begin(), p->busyMs.end()));
    const bool ok = PhaseOk(nominal) && PhaseOk(flood) && std::abs(drainFrames - kFloodBodies) <= 1 &&
                    peak < SocketBase::kMaxReceivedPackets && PhaseOk(raidNominal) && PhaseOk(raidFlood) &&
                    relayBody == 168 && std::abs(raidDrainFrames - kFloodBodies) <= 1 &&
                    raidPeak < SocketBase::kMaxReceivedPackets && socket.ConnectCheck();
    NetSockets::onPacketSent = nullptr;
    socket.setEnabled(true);
    socket.CloseSocket();
    battle.battleState = BattleState::Init;
    server.stop();
    stageworld::TearDown();
    benchreport::MainFigure("largest frame of dispatch + send", largest, " ms", "<=", kMaxFrameMs);
    return ok ? 0 : 1;
}
