// Lobby presence against the local server: the scripted players come, walk, leave and return;
// the avatar lists, the pick of the player's hero and the avatar's walks.
#include "SocketFixture.h"

#include <cmath>
#include <limits>

#include "engine/Random.h"
#include "platform/Log.h"

namespace sockettest {
namespace {

struct Avatar {
    int32_t user;
    eng::Vector3 start, end;
    std::string nick = "N";
};

std::vector<uint8_t> AvatarList(const std::vector<Avatar>& avatars, int count = -1) {
    Body body;
    body << static_cast<uint8_t>(count < 0 ? avatars.size() : static_cast<size_t>(count));
    for (const Avatar& a : avatars) {
        body << a.user << uint8_t{2} << uint8_t{1} << uint8_t{0} << uint8_t{0} << uint8_t{9} << a.nick;
        for (const eng::Vector3* v : {&a.start, &a.end}) body << v->x << v->y << v->z;
    }
    return body.bytes();
}

bool Same(const eng::Vector3& a, const eng::Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

class LobbyTest : public SocketTest {
protected:
    LobbyManager& Lobby() { return LobbyManager::instance(); }
    const LobbyUnitData* Present(int64_t user) {
        auto it = Lobby().lobbyUnitLst.find(user);
        return it == Lobby().lobbyUnitLst.end() ? nullptr : &it->second;
    }
    // Connects and waits for the server's answer to the player's spawn, the avatar list it sends
    // every player: a list delivered before it lands would be replaced by it.
    void ConnectAndSpawn() {
        Connect();
        ASSERT_TRUE(StepUntil([&] { return Present(kPlayer) != nullptr; }));
        Settle();
    }
    // Steps the scripted players once and waits for what they sent.
    void ScriptStep() {
        Endpoint().stepPlayers();
        Settle();
    }
};

TEST_F(LobbyTest, ScriptedPlayersComeWalkLeaveAndReturn) {
    ConnectAndSpawn();
    const LobbyUnitData* korean = Present(kScriptedKorean);
    ASSERT_NE(korean, nullptr);
    EXPECT_EQ(korean->NickName, "김철수");
    EXPECT_EQ(korean->MonIdx, 3);
    EXPECT_EQ(korean->SkinIdx, 1);
    EXPECT_EQ(korean->AssetIdx(), 31);
    EXPECT_EQ(korean->playerLv(), 27);
    ASSERT_NE(Present(kScriptedControl), nullptr);
    EXPECT_EQ(Present(kScriptedControl)->NickName, "Evil\x1b[2JName");
    // The player's own avatar: hero 1 where it was spawned, and its own level.
    EXPECT_EQ(Present(kPlayer)->MonIdx, 1);
    EXPECT_TRUE(Same(Present(kPlayer)->endPos, Socket().RandPosition));
    EXPECT_EQ(Present(kPlayer)->playerLv(), 14);

    ScriptStep();  // 5001 walks (0,-300,76) -> (34,-300,120)
    EXPECT_TRUE(Same(Present(kScriptedKorean)->startPos, {0, -300, 76}));
    EXPECT_TRUE(Same(Present(kScriptedKorean)->endPos, {34, -300, 120}));
    ScriptStep();  // 5001 speaks in the lobby
    ASSERT_TRUE(StepUntil([&] { return !Socket().LobbyData.empty(); }));
    EXPECT_EQ(Socket().LobbyData.back().Message, "안녕하세요! 로비에 왔어요");
    ScriptStep();  // (34,-300,120) -> (37,-300,35)
    ScriptStep();  // the same end again: the walk is kept
    EXPECT_TRUE(Same(Present(kScriptedKorean)->startPos, {34, -300, 120}));

    Lobby().ChangeFlag = false;
    ScriptStep();  // 5001 leaves
    EXPECT_EQ(Present(kScriptedKorean), nullptr);
    EXPECT_EQ(Lobby().RemoveLst.count(kScriptedKorean), 1u);
    EXPECT_TRUE(Lobby().ChangeFlag);
    ScriptStep();  // and returns before the lobby screen emptied RemoveLst
    ASSERT_NE(Present(kScriptedKorean), nullptr);
    EXPECT_EQ(Lobby().RemoveLst.count(kScriptedKorean), 0u);
}

TEST_F(LobbyTest, ARepeatedEndKeepsTheStartAndAnEmptyListRemovesAll) {
    ConnectAndSpawn();
    // A new avatar stands at zero: one whose end is zero too keeps neither received position.
    Deliver(NETKIND::GUILD_MEMBER_MOVE,
            AvatarList({{42, {1, 0, 1}, {5, 0, 5}}, {43, {0, 0, 0}, {2, 0, 2}}, {44, {7, 0, 7}, {0, 0, 0}}}));
    ASSERT_NE(Present(44), nullptr);
    EXPECT_TRUE(Same(Present(44)->startPos, {0, 0, 0}));
    EXPECT_TRUE(Same(Present(44)->endPos, {0, 0, 0}));
    Deliver(NETKIND::GUILD_MEMBER_MOVE, AvatarList({{42, {3, 0, 3}, {5, 0, 5}, "Renamed"}, {43, {2, 0, 2}, {9, 0, 9}}}));
    EXPECT_TRUE(Same(Present(42)->startPos, {1, 0, 1}));
    EXPECT_EQ(Present(42)->NickName, "Renamed");
    EXPECT_TRUE(Same(Present(43)->startPos, {2, 0, 2}));
    EXPECT_TRUE(Same(Present(43)->endPos, {9, 0, 9}));
    Lobby().RemoveLst.clear();
    Deliver(NETKIND::GUILD_MEMBER_MOVE, AvatarList({}));
    EXPECT_TRUE(Lobby().lobbyUnitLst.empty());
    EXPECT_EQ(Lobby().RemoveLst.size(), 2u);
}

TEST_F(LobbyTest, AMalformedListChangesNothing) {
    ConnectAndSpawn();
    Deliver(NETKIND::GUILD_MEMBER_MOVE, AvatarList({{42, {1, 0, 1}, {5, 0, 5}}}));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<std::vector<uint8_t>> bad = {
        AvatarList({{44, {0, 0, 0}, {1, 0, 1}}}, 2),            // two promised, one there
        AvatarList({{44, {0, 0, 0}, {nan, 0, 1}}}),             // not a number
        AvatarList({{44, {0, std::numeric_limits<float>::infinity(), 0}, {1, 0, 1}}}),
    };
    for (const auto& body : bad) {
        platform::LogCapture log;
        Lobby().ChangeFlag = false;
        Deliver(NETKIND::GUILD_MEMBER_MOVE, body);
        EXPECT_FALSE(Lobby().ChangeFlag);
        ASSERT_EQ(Lobby().lobbyUnitLst.size(), 1u);
        EXPECT_NE(Present(42), nullptr);
        EXPECT_TRUE(log.containsSubstr("malformed"));
    }
}

TEST_F(LobbyTest, NoWalkLeavesBeforeTheFirstHeroPickOrForAHeroNotOwned) {
    UserMain::instance().m_TtlFlg &= ~TutoManager::TUTO_CHOICE_MONLST;
    Connect();
    Socket().Send_LOBBY_MOVE(1, {0, 0, 0}, {1, 0, 1});
    UserMain::instance().m_TtlFlg |= TutoManager::TUTO_CHOICE_MONLST;
    Step(4);
    Socket().Send_LOBBY_MOVE(9, {0, 0, 0}, {1, 0, 1});  // not owned
    Step(4);
    Socket().Send_LOBBY_MOVE(1, {0, 0, 0}, {2, 0, 2});
    ASSERT_TRUE(WaitFor([&] { return Logged(NETKIND::LOBBY_MOVE).size() == 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const auto moves = Logged(NETKIND::LOBBY_MOVE);
    ASSERT_EQ(moves.size(), 1u);  // neither the login's nor the two refused walks
    ASSERT_EQ(moves[0].body.size(), 28u);
    NETPACKET move(NETKIND::LOBBY_MOVE, moves[0].body);
    EXPECT_EQ(move.Getbyte(), 1);
    EXPECT_EQ(move.Getbyte(), 2);  // evolution
    move.DataIndex = 4 + 12;
    EXPECT_EQ(move.Getfloat(), 2.f);
}

}  // namespace

TEST(LobbyHeroPick, TheRepresentativeHeroOrTheFirstStrongest) {
    struct Case {
        int32_t rep;
        std::vector<std::pair<int32_t, int32_t>> heroes;  // id, power, in the account's order
        bool picked;
        int32_t expected;
    } cases[] = {
        {5, {{3, 100}, {5, 10}}, true, 5},           // owned and evolved
        {130, {{3, 100}, {130, 10}}, true, 3},       // above 127: ignored
        {0, {{4, 200}, {2, 200}, {7, 100}}, true, 4},  // equal powers: the earlier one
        {0, {{4, 200}}, false, 0},                   // before the first hero pick
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        GameContext::current().Fresh();
        UserMain& user = UserMain::instance();
        user.RepMonIdx(c.rep);
        for (const auto& [id, power] : c.heroes) user.set_UnitData(id, UnitData(id, 10, 0, power, 0, 1));
        if (c.picked) user.m_TtlFlg |= TutoManager::TUTO_CHOICE_MONLST;
        EXPECT_EQ(LobbyManager::instance().UnitIdx(), c.expected);
    }
    GameContext::current().Fresh();
}

TEST(LobbySpawn, TheSpawnPointIsOneOfSevenAndDrawsNothingFromTheBattleStream) {
    GameContext::current().Fresh();
    const int64_t before = eng::Random::instance().drawCount();
    const eng::Vector3 p = NetSockets::instance().RandPosition;
    EXPECT_EQ(p.y, -300.f);
    EXPECT_EQ(eng::Random::instance().drawCount(), before);
    GameContext::current().Fresh();
}

}  // namespace sockettest
