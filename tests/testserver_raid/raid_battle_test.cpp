// The raid's fight against the local server's raid peer over real TCP: the start that counts only
// while the battle waits for it, the relay every 0.25 s, the peer's aggregates (ranks, a member
// leaving, the master flag moving) and its results, results refused or taken once, and the taunt.
#include "testserver_raid/RaidSocketFixture.h"

#include <algorithm>
#include <cstring>

#include "RaidPeer.h"
#include "battle/flow/BattleManager.h"
#include "modes/raid/RaidManager.h"
#include "net/ThirdPartyManager.h"
#include "platform/Log.h"
#include "player/records/RaidUserData.h"

namespace sockettest {
namespace {

using S = BattleState;
RaidManager& Raid() { return RaidManager::instance(); }
BattleManager& BM() { return BattleManager::instance(); }

class RaidBattleTest : public RaidSocketTest {
protected:
    // My private room with the four scripted members, everyone ready, the start taken: LOAD_WAIT.
    void ToLoadWait() {
        Raid().RaidUnitTableID = 1;
        Send([&] { Socket().Send_RaidJoin(NETKIND::RAID_SCERET_ROOMCREATE, 741); });
        Send([&] { Socket().ReceiveRaidRoomRecruit(); });
        Peer(testserver::SocketServer::RaidControl::Step, 12);
        Send([&] { Socket().SendReadyFlag(true); });
        ASSERT_EQ(Raid().roomState, RoomState::LOAD_WAIT);
        BM().set_RealRaidUnit(Raid().RoomUser);
    }
    // The battle loaded and waiting: the load end sent and answered with the start.
    void ToFight() {
        ToLoadWait();
        BM().battleState = S::LoadRealRaidUnit;
        Send([&] { BM().set_BattleState(S::WaitRealRaidLoadCom); });
        ASSERT_EQ(Raid().roomState, RoomState::GAME_PLAY);
        BM().battleState = S::RealRaidBattle;  // the opening camera is the battle's own
    }
    std::vector<std::string> Lines(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : trace)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    static std::vector<uint8_t> Result(uint8_t outcome, const std::vector<std::optional<int32_t>>& slots) {
        Body b;
        b << outcome << uint8_t(slots.size());
        for (const auto& s : slots) {
            b << bool(s);
            if (s) b << *s;
        }
        return b.bytes();
    }
};

TEST_F(RaidBattleTest, TheStartCountsOnlyWhileTheBattleWaitsForIt) {
    Socket().RaidJoinFlag = true;
    for (S state : {S::LoadRealRaidUnit, S::InitRealRaidBattle, S::RealRaidBattle, S::RealRaidResult}) {
        SCOPED_TRACE(BattleStateName(state));
        BM().battleState = state;
        Raid().roomState = RoomState::LOAD_WAIT;
        Socket().m_bGameUpdate = false;
        Deliver(NETKIND::GAME_START, {});
        EXPECT_EQ(BM().battleState, state);
        EXPECT_EQ(Raid().roomState, RoomState::LOAD_WAIT);
        EXPECT_FALSE(Socket().m_bGameUpdate);
    }
    // The peer answers the load end with the start: the room plays, the fight initialises and
    // the relay runs.
    const size_t starts = Logged(NETKIND::GAME_START, false).size();
    std::vector<int32_t>& firstTime = ThirdPartyManager::instance().firstTimeAsked;
    firstTime.clear();
    ToFight();
    // The fight's set-up reports the real-time fights' first-time step, once.
    EXPECT_EQ(std::count(firstTime.begin(), firstTime.end(), 31), 1);
    EXPECT_TRUE(Socket().m_bGameUpdate);
    EXPECT_EQ(Logged(NETKIND::GAME_START, false).size(), starts + 1);
    const auto& states = BM().states();
    EXPECT_NE(std::find(states.begin(), states.end(), S::InitRealRaidBattle), states.end());
}

TEST_F(RaidBattleTest, TheRelayGoesEveryQuarterSecondAndThePeersAggregatesRankTheRoom) {
    ToFight();
    Raid().myDamage = 777;
    const size_t before = Logged(NETKIND::GAME_DATA).size();
    Step(80);  // a relay every eight frames of 1/30 s: ten
    Settle();
    // The server logs what it reads on its own thread, which a loaded machine can hold back.
    WaitFor([&] { return Logged(NETKIND::GAME_DATA).size() - before >= 10; });
    const auto relays = Logged(NETKIND::GAME_DATA);
    EXPECT_EQ(relays.size() - before, 10u);
    // Master without computer heroes and without a boss unit: record, damage, flag, count 0,
    // float, boss length 0.
    ASSERT_FALSE(relays.empty());
    EXPECT_EQ(relays.back().body.size(), 4u + 16 + 4 + 1 + 1 + 4 + 4);
    int32_t damage = 0;
    std::memcpy(&damage, relays.back().body.data() + 20, 4);
    EXPECT_EQ(damage, 777);

    Peer(testserver::SocketServer::RaidControl::FightStep);
    // The members' quarter second of 15000, 12000, 10000 and 13000 a second beside my 777.
    EXPECT_EQ(Raid().damageDic(), (std::map<int32_t, int32_t>{{0, 777}, {1, 3750}, {2, 3000}, {3, 2500}, {4, 3250}}));
    EXPECT_EQ(Lines("raid: ranks"), std::vector<std::string>{"raid: ranks 0:5:5 1:1:28 2:3:22 3:4:18 4:2:24"});

    // A member leaves: its slot is reported absent and counts no more; the master flag moves
    // from me to the lowest other slot holding a player, then back.
    Peer(testserver::SocketServer::RaidControl::Leave);
    Peer(testserver::SocketServer::RaidControl::Master);
    Peer(testserver::SocketServer::RaidControl::FightStep);
    EXPECT_EQ(Raid().damageDic().count(1), 0u);
    EXPECT_EQ(Raid().RoomMasterIdx, 1);
    Peer(testserver::SocketServer::RaidControl::Master);
    Peer(testserver::SocketServer::RaidControl::FightStep);
    EXPECT_EQ(Raid().RoomMasterIdx, 0);

    // The fight lost: the relay stops, the room ends, each slot's damage is the result's.
    Peer(testserver::SocketServer::RaidControl::Lose);
    EXPECT_FALSE(Socket().m_bGameUpdate);
    EXPECT_EQ(Raid().roomState, RoomState::GAME_END);
    EXPECT_EQ(Raid().result, 2);
    EXPECT_EQ(BM().battleState, S::RealRaidLose);
    EXPECT_EQ(Raid().RoomUser[0]->ResultDmg, 777);
    EXPECT_EQ(Raid().RoomUser[2]->ResultDmg, 9000);
    EXPECT_EQ(Raid().RoomUser[1]->ResultDmg, 0);  // gone before the end
    EXPECT_EQ(Lines("raid: result"), std::vector<std::string>{"raid: result lose"});
}

TEST_F(RaidBattleTest, ThePeersCastRaisesTheBossesFirstSkillSlotOnceInTheAggregatesThatFollow) {
    ToFight();
    Peer(testserver::SocketServer::RaidControl::FightStep);
    EXPECT_EQ(BM().m_nBossSkillCntArr, (std::array<int32_t, 5>{}));
    // The fixture's first slot holds the meteor; each cast is one more use of it, kept from then on.
    Peer(testserver::SocketServer::RaidControl::Cast);
    for (int step = 0; step < 2; ++step) {
        Peer(testserver::SocketServer::RaidControl::FightStep);
        EXPECT_EQ(BM().m_nBossSkillCntArr, (std::array<int32_t, 5>{1, 0, 0, 0, 0})) << step;
    }
    Peer(testserver::SocketServer::RaidControl::Cast);
    Peer(testserver::SocketServer::RaidControl::FightStep);
    EXPECT_EQ(BM().m_nBossSkillCntArr, (std::array<int32_t, 5>{2, 0, 0, 0, 0}));
    EXPECT_EQ(BM().m_nBossSkillIdxArr[0], 14337);
}

TEST_F(RaidBattleTest, TheBossFallingWinsWithEveryDamage) {
    ToFight();
    int steps = 0;
    while (Raid().result == 0 && steps < 40) {
        Peer(testserver::SocketServer::RaidControl::FightStep);
        ++steps;
    }
    // 250000 HP at 12500 a step.
    EXPECT_EQ(steps, 20);
    EXPECT_EQ(Raid().result, 1);
    EXPECT_EQ(BM().battleState, S::RealRaidWin);
    EXPECT_EQ(Raid().RoomUser[1]->ResultDmg, 20 * 3750);
    EXPECT_EQ(Raid().RoomUser[4]->ResultDmg, 20 * 3250);
    EXPECT_EQ(Lines("raid: result"), std::vector<std::string>{"raid: result win"});
}

TEST_F(RaidBattleTest, AResultIsTakenOnceAndOneThatIsNotWinOrLossOrIsMalformedChangesNothing) {
    ToFight();
    Raid().RoomUser[3].reset();  // present in the result, empty here: skipped
    struct Case {
        const char* name;
        std::vector<uint8_t> body;
        S state;
        const char* logged;
    };
    Body six;
    six << uint8_t{1} << uint8_t{6};
    for (int i = 0; i < 6; ++i) six << true << int32_t{5};
    const std::vector<uint8_t> cut = Result(1, {100, 200});
    const Case refused[] = {
        {"six slots", six.bytes(), S::RealRaidBattle, "raid: a result for 6 slots is refused"},
        {"cut inside a slot", std::vector<uint8_t>(cut.begin(), cut.end() - 2), S::RealRaidBattle, nullptr},
    };
    for (const Case& c : refused) {
        platform::LogCapture log;
        Deliver(NETKIND::RAID_RESULT, c.body);
        EXPECT_EQ(BM().battleState, c.state) << c.name;
        EXPECT_TRUE(Socket().m_bGameUpdate) << c.name;
        EXPECT_EQ(Raid().roomState, RoomState::GAME_PLAY) << c.name;
        EXPECT_GE(log.count(platform::LogLevel::Warning), 1u) << c.name;
        if (c.logged) { EXPECT_TRUE(log.contains(platform::LogLevel::Warning, c.logged)) << c.name; }
    }
    // An outcome that is neither: logged, and the fight goes on in its state.
    {
        platform::LogCapture log;
        Deliver(NETKIND::RAID_RESULT, Result(3, {1}));
        EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "set_RaidBattleEnd result is None"));
        EXPECT_EQ(BM().battleState, S::RealRaidBattle);
    }
    // The first result of this fight is taken; a second one is not.
    BM().battleState = S::RealRaidBattle;
    Socket().ResultUIOpen = false;
    Deliver(NETKIND::RAID_RESULT, Result(1, {100, 200, std::nullopt, 400, 500}));
    EXPECT_EQ(Raid().result, 1);
    EXPECT_EQ(BM().battleState, S::RealRaidWin);
    EXPECT_EQ(Raid().RoomUser[0]->ResultDmg, 100);
    EXPECT_EQ(Raid().RoomUser[4]->ResultDmg, 500);
    Deliver(NETKIND::RAID_RESULT, Result(2, {9, 9, 9, 9, 9}));
    EXPECT_EQ(Raid().result, 1);
    EXPECT_EQ(Raid().RoomUser[0]->ResultDmg, 100);
    EXPECT_EQ(BM().battleState, S::RealRaidWin);
}

TEST_F(RaidBattleTest, TheTauntIsSentOnlyWhileTheRoomPlays) {
    for (RoomState state : {RoomState::LOAD_WAIT, RoomState::GAME_PLAY, RoomState::GAME_END}) {
        Raid().roomState = state;
        Send([&] { Socket().RaidBossTargetChange(state == RoomState::GAME_PLAY ? 4.5f : 9.f); });
    }
    const auto sent = Logged(NETKIND::RAID_BOSS_TARGET);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].body.size(), 8u);
    float seconds = 0;
    std::memcpy(&seconds, sent[0].body.data(), 4);
    EXPECT_EQ(seconds, 4.5f);
}

// The peer on its own: a fight whose time passes is lost with every damage.
TEST(RaidPeerFight, TheFightsTimePassingLosesIt) {
    using Room = testserver::RaidRoom;
    testserver::RaidPeerConfig config;
    config.fightSeconds = 1;
    testserver::RaidPeerConfig::Member member;
    member.nickName = "Mira";
    member.dps = 40;
    config.members = {member};
    Room room(config, 1001, "Tester");
    const std::vector<uint8_t> join{20, 0, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_FALSE(room.Handle(Room::RAID_SCERET_ROOMCREATE, join).empty());
    EXPECT_TRUE(room.Handle(Room::RAID_LOADEND, {}).empty());  // no start before the room loads
    room.Handle(Room::ROOM_STATE_RECRUIT, {});
    room.Step();  // Mira joins
    room.Step();  // and readies
    room.Handle(Room::RAID_READY, {1});
    ASSERT_EQ(room.state(), Room::LOAD_WAIT);
    const auto start = room.Handle(Room::RAID_LOADEND, {});
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].first, Room::GAME_START);
    std::vector<Room::Frame> last;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(room.fighting()) << i;
        last = room.FightStep();
    }
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(last[0].first, Room::GAME_DATA);
    ASSERT_EQ(last[1].first, Room::RAID_RESULT);
    // Lost, five slots: mine with 0, Mira's with four quarter seconds of 40.
    const std::vector<uint8_t> expected{2, 5, 1, 0, 0, 0, 0, 1, 40, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(last[1].second, expected);
    EXPECT_FALSE(room.fighting());
    EXPECT_TRUE(room.FightStep().empty());
}

}  // namespace
}  // namespace sockettest
