// The three-tower PvP packets against the local server's PvP peer over real TCP: the join body,
// the match result's reader, the game start, the computer game's report and its resending, and
// every kind of game result.
#include "testserver_socket/SocketFixture.h"

#include <nlohmann/json.hpp>

#include "battle/flow/BattleManager.h"
#include "engine/Engine.h"
#include "modes/realtime/ThreeBattleManager.h"
#include "net/URLData.h"
#include "player/records/AlchemyData.h"
#include "player/records/GameData.h"
#include "platform/Log.h"
#include "player/records/RankUserData.h"
#include "test_support/PopupRecord.h"
#include "ui/PopUpManager.h"

namespace sockettest {
namespace {

using S = BattleState;

ThreeBattleManager& Lanes() { return ThreeBattleManager::instance(); }
BattleManager& BM() { return BattleManager::instance(); }

// The base byte record of hero `id` (no option tail).
std::vector<uint8_t> HeroBytes(int32_t id, int32_t level) {
    // GetByteInfo writes into a buffer sized beforehand to the base length, starting at offset 0.
    // The EXPECT sits inside the helper, so a failed encode shows up in whichever test asked for
    // the bytes.
    const UnitData unit(id, level, 0, 100, 1, 1);
    std::vector<uint8_t> out(size_t(UnitData::get_ByteInfoLength()));
    int32_t at = 0;
    EXPECT_TRUE(unit.GetByteInfo(out, at, false));
    return out;
}

// A match-result user record written with the codec's writers.
struct Record {
    int32_t userId;
    std::string nick;
    uint8_t level;
    bool ai;
    std::vector<int32_t> heroes;  // 0: an empty slot (L = 0)
    uint8_t optionLines = 0;      // announced for every hero
};

// Writes the body in the order the reader consumes it: a record count, the records, then the
// friendly flag and the room byte. The type of the argument decides how many bytes InPutByte
// writes, so the casts and braced types here are part of the format; changing one shifts all
// fields after it.
std::vector<uint8_t> MatchBody(const std::vector<Record>& records, bool friendly = false, uint8_t room = 3) {
    NETPACKET p(2048);
    p.InPutByte(uint8_t(records.size()));
    for (const Record& r : records) {
        p.InPutByte(r.userId);
        p.InPutByte(r.nick);
        p.InPutByte(int32_t{1234});
        p.InPutByte(r.level);
        p.InPutByte(r.ai);
        p.InPutByte(uint8_t{2});
        p.InPutByte(uint8_t{1});
        p.InPutByte(int32_t{0});
        p.InPutByte(uint8_t{0});
        p.InPutByte(uint8_t(r.heroes.size()));
        for (int32_t id : r.heroes) {
            // An empty slot is a two-byte zero and nothing else: no hero bytes and no option count
            // follow, so the next hero's length comes straight after it.
            if (id == 0) {
                p.InPutByte(int16_t{0});
                continue;
            }
            const std::vector<uint8_t> hero = HeroBytes(id, 10 + id);
            // Option lines travel in pairs, rounded up: 3 lines give (3 + 1) / 2 = 2 items, while
            // 0 lines give 0. An item is 1 + 2 + 1 + 2 = 6 bytes, so with 3 lines the length
            // written below is the hero bytes plus 1 plus 12.
            const int32_t items = (r.optionLines + 1) / 2;
            p.InPutByte(int16_t(hero.size() + 1 + size_t(items) * 6));
            for (uint8_t b : hero) p.InPutByte(b);
            // The count written is the number of lines, not of items; the reader has to do the
            // same rounding to find where the hero ends.
            p.InPutByte(r.optionLines);
            for (int32_t i = 0; i < items; ++i) {
                p.InPutByte(uint8_t{1});
                // The values depend on the item's index so that a test can tell which one was
                // read: item 1 carries 101 and 201.
                p.InPutByte(uint16_t(100 + i));
                p.InPutByte(uint8_t{2});
                p.InPutByte(uint16_t(200 + i));
            }
        }
    }
    p.InPutByte(friendly);
    p.InPutByte(room);
    // The packet buffer is larger than what was written; DataIndex marks the end of the written
    // part, and the rest must not reach the reader.
    return std::vector<uint8_t>(p.buffer.begin(), p.buffer.begin() + p.DataIndex);
}

std::vector<uint8_t> ResultBody(const std::string& text) { return (Body() << text).bytes(); }

class PvpSocketTest : public SocketTest {
protected:
    // The base fixture goes first because the heroes are added to the user it prepares. Heroes 2
    // and 3 are added here, and with hero 1 they make up the party that the join packet sends.
    void SetUp() override {
        SocketTest::SetUp();
        UserMain& user = UserMain::instance();
        user.set_UnitData(2, UnitData(2, 8, 0, 400, 1, 1));
        user.set_UnitData(3, UnitData(3, 6, 0, 300, 1, 1));
        GameData::battlePartyList = std::vector<int32_t>{1, 2, 3};
        // Ten characters long, which the expected size of the join body counts on.
        URLData::SessionID = "session-42";
        // The callback is static and holds this fixture's pointer, so TearDown has to clear it
        // before the fixture is destroyed.
        ThreeBattleManager::onTrace = [this](std::string_view line) { trace.emplace_back(line); };
    }
    void TearDown() override {
        ThreeBattleManager::onTrace = nullptr;
        // The party list is static too and would otherwise carry over into tests that expect none.
        GameData::battlePartyList.reset();
        SocketTest::TearDown();
    }
    // The match up to the fight: join, the match result, the load end and the game start.
    void MatchAndFight() {
        // A failed ASSERT in here returns from this helper alone: the test is marked as failed,
        // but its own body goes on.
        Connect();
        ASSERT_TRUE(Socket().SendPvpMatchJoin());
        ASSERT_TRUE(StepUntil([&] { return Lanes().battleEnemyUser() != nullptr; }));
        // The loading state is set by hand, since the test loads no battle. checkPvpLoadEnd then
        // reports the end of loading, and the state turns to ThreeBattle while the loop steps.
        BM().battleState = S::WaitThreeBattleLoadCom;
        Lanes().checkPvpLoadEnd();
        ASSERT_TRUE(StepUntil([&] { return BM().battleState == S::ThreeBattle; }));
        Settle();
    }
};

TEST_F(PvpSocketTest, TheJoinBodyCarriesTheSessionProfileAndEachHeroWithItsPatchedLength) {
    Connect();
    ASSERT_TRUE(Socket().SendPvpMatchJoin());
    // Sending returns before the server has read the packet, so the test steps until the log holds
    // it.
    ASSERT_TRUE(StepUntil([&] { return !Logged(NETKIND::PVP_MATCH_JOIN).empty(); }));
    const std::vector<uint8_t> body = Logged(NETKIND::PVP_MATCH_JOIN)[0].body;
    const int32_t form = UnitData::get_ByteInfoLength(true, 0);
    // The session takes 4 bytes of length and 10 characters, then come 5 single bytes (two profile
    // values, guild, level, hero count), then three heroes with a 2-byte length and the hero form.
    // An exact size rules out trailing bytes that the field reads below would not notice.
    ASSERT_EQ(body.size(), size_t(4 + 10 + 5 + 3 * (2 + form)));
    NETPACKET p(NETKIND::PVP_MATCH_JOIN, body);
    EXPECT_EQ(p.Getstring(), "session-42");
    EXPECT_EQ(p.Getbyte(), uint8_t(UserMain::instance().RepMonIdx()));
    EXPECT_EQ(p.Getbyte(), uint8_t(UserMain::instance().FrmIdx()));
    EXPECT_EQ(p.Getbyte(), 0);   // no guild
    EXPECT_EQ(p.Getbyte(), 14);  // level
    EXPECT_EQ(p.Getbyte(), 3);
    for (int32_t id : {1, 2, 3}) {
        const int32_t lenth = int32_t(p.Getushort());
        EXPECT_EQ(lenth, form);
        // The hero is decoded from a copy of the position, and the packet then moves on by the
        // announced length. A wrong length therefore breaks the next hero even if this one decodes
        // well.
        int32_t at = p.DataIndex;
        bool ok = false;
        const UnitData hero(std::span<const uint8_t>(p.buffer), at, &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(hero.unitTableID(), id);
        p.DataIndex += lenth;
    }
    EXPECT_FALSE(p.readFailed());
    // A hero the account does not hold sends nothing.
    Socket().ReTryPacket.clear();
    // Hero 1 is held and 99 is not: one missing hero refuses the whole join, rather than sending a
    // shorter party.
    GameData::battlePartyList = std::vector<int32_t>{1, 99};
    EXPECT_FALSE(Socket().SendPvpMatchJoin());
}

TEST_F(PvpSocketTest, TheMatchResultSetsBothRecordsTheFlagsAndTheTowers) {
    // The reader finds the player's own record by user id, so the id must match kPlayer before a
    // body is read.
    UserMain::instance().UserID(kPlayer);
    struct Case {
        const char* what;
        std::vector<Record> records;
        bool home;
        bool ai;
        int32_t towers;
        size_t enemyHeroes;
    };
    // Towers take the lower of the two levels, capped at 100: 80 and 35 give 35, while 120 and 130
    // give 120 and then 100. In the second case the player's own record carries the AI flag and
    // the rival's does not, which shows whose flag is used.
    const Case cases[] = {
        {"own record first: home; towers at the lower level",
         {{int32_t(kPlayer), "Tester", 80, false, {1, 2, 3}}, {77, "Rival", 35, true, {1, 2, 3}}}, true, true, 35, 3},
        {"own record second: away; the AI flag is the opponent's only",
         {{77, "Rival", 80, false, {1, 2}}, {int32_t(kPlayer), "Tester", 35, true, {1}}}, false, false, 35, 2},
        {"levels above the cap: towers at 100",
         {{int32_t(kPlayer), "Tester", 120, false, {1}}, {77, "Rival", 130, true, {1}}}, true, true, 100, 1},
        {"an empty slot adds no hero and reads nothing more",
         {{int32_t(kPlayer), "Tester", 30, false, {1}}, {77, "Rival", 30, true, {1, 0, 3}}}, true, true, 30, 2},
        {"more than three heroes: the first three kept",
         {{int32_t(kPlayer), "Tester", 30, false, {1}}, {77, "Rival", 30, true, {1, 2, 3, 5}}}, true, true, 30, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The manager is a singleton, so without the reset a case could pass on what the case
        // before it left behind.
        Lanes().reset();
        ASSERT_TRUE(Lanes().ReadMatchResult(MatchBody(c.records)));
        ASSERT_NE(Lanes().battleEnemyUser(), nullptr);
        EXPECT_EQ(Lanes().battleEnemyUser()->NkNm, "Rival");
        EXPECT_EQ(Lanes().battleEnemyUser()->UserID, 77);
        EXPECT_EQ(Lanes().myRankData().UserID, kPlayer);
        EXPECT_EQ(Lanes().isHome(), c.home);
        EXPECT_EQ(Lanes().aiEnemy, c.ai);
        EXPECT_EQ(Lanes().battleEnemyUser()->unitList().size(), c.enemyHeroes);
        ASSERT_EQ(Lanes().myTowerList.size(), 3u);
        ASSERT_EQ(Lanes().enemyTowerList.size(), 3u);
        // Index 0 holds the main tower and the later indexes the side towers, with separate ids
        // for the two sides.
        EXPECT_EQ(Lanes().myTowerList[0]->unitTableID(), ThreeBattleManager::kMyMainTowerId);
        EXPECT_EQ(Lanes().myTowerList[2]->unitTableID(), ThreeBattleManager::kMySideTowerId);
        EXPECT_EQ(Lanes().enemyTowerList[0]->unitTableID(), ThreeBattleManager::kEnemyMainTowerId);
        EXPECT_EQ(Lanes().enemyTowerList[1]->unitTableID(), ThreeBattleManager::kEnemySideTowerId);
        for (const auto& t : Lanes().enemyTowerList) EXPECT_EQ(t->level(), c.towers);
    }
    // The empty slot's neighbour was read from the right place.
    Lanes().reset();
    ASSERT_TRUE(Lanes().ReadMatchResult(MatchBody(cases[3].records)));
    // Heroes {1, 0, 3} leave a list of two, so index 1 must be hero 3. Had the reader taken any
    // bytes for the empty slot, this id would come out wrong.
    EXPECT_EQ(Lanes().battleEnemyUser()->unitList()[1]->unitTableID(), 3);
}

TEST_F(PvpSocketTest, ThreeOptionLinesAreReadAsTwoStonesAndTheNextHeroFollowsThem) {
    // An odd count is the interesting one: 3 lines occupy two whole items on the wire, and hero 2
    // starts only after both.
    Record rival{77, "Rival", 30, true, {1, 2}, 3};
    ASSERT_TRUE(Lanes().ReadMatchResult(MatchBody({{int32_t(kPlayer), "Tester", 30, false, {1}}, rival})));
    const RankUserData& enemy = *Lanes().battleEnemyUser();
    ASSERT_EQ(enemy.unitList().size(), 2u);
    EXPECT_EQ(enemy.unitList()[1]->unitTableID(), 2);
    const RankUserData::AlchemyList* stones = enemy.UnitAlchemyList(1);
    ASSERT_NE(stones, nullptr);
    ASSERT_EQ(stones->size(), 2u);
    // The second stone keeps both of its options although just three lines were announced. Its
    // second value is 200 + 1 = 201.
    ASSERT_EQ((*stones)[1]->OptionList().size(), 2u);
    EXPECT_EQ(int32_t((*stones)[1]->OptionList()[1].value), 201);
}

TEST_F(PvpSocketTest, ACutMatchResultChangesNothing) {
    // The earlier match differs from the cut one in name, AI flag and tower level (40 against 30),
    // so a partly applied body would show in at least one of the checks.
    const std::vector<uint8_t> before =
        MatchBody({{int32_t(kPlayer), "Tester", 40, false, {1}}, {55, "Before", 40, false, {1, 2}}});
    ASSERT_TRUE(Lanes().ReadMatchResult(before));
    const std::vector<uint8_t> full =
        MatchBody({{int32_t(kPlayer), "Tester", 30, false, {1, 2}}, {77, "Rival", 35, true, {1, 0, 3}, 3}}, false, 3);
    // Tries all proper prefixes, from the empty body to one byte short. The reader must therefore
    // parse everything, including the two closing bytes, before it changes any state.
    for (size_t cut = 0; cut < full.size(); ++cut) {
        SCOPED_TRACE(cut);
        EXPECT_FALSE(Lanes().ReadMatchResult(std::span<const uint8_t>(full.data(), cut)));
        ASSERT_NE(Lanes().battleEnemyUser(), nullptr);
        EXPECT_EQ(Lanes().battleEnemyUser()->NkNm, "Before");
        EXPECT_FALSE(Lanes().aiEnemy);
        EXPECT_EQ(Lanes().myTowerList[0]->level(), 40);
        EXPECT_EQ(Lanes().roomstate, RoomState::LOAD_WAIT);
    }
    // Over the socket the refused body is logged and dropped.
    Connect();
    // Thirty bytes end inside the first record, well before the rival's.
    Deliver(NETKIND::PVP_MATCH_RESULT, std::vector<uint8_t>(full.begin(), full.begin() + 30));
    EXPECT_EQ(Lanes().battleEnemyUser()->NkNm, "Before");
}

TEST_F(PvpSocketTest, TheComputerMatchRunsOverTheSocketToItsResult) {
    MatchAndFight();
    // The peer echoed the player's record first and sent its computer opponent.
    const RankUserData& enemy = *Lanes().battleEnemyUser();
    EXPECT_EQ(enemy.UserLv, 35);
    EXPECT_EQ(enemy.unitList().size(), 3u);
    EXPECT_TRUE(Lanes().aiEnemy);
    EXPECT_TRUE(Lanes().isHome());
    EXPECT_EQ(Lanes().myRankData().unitList().size(), 3u);
    // The player is level 14 and the opponent 35, so the towers stand at the lower level, 14.
    EXPECT_EQ(Lanes().myTowerList[0]->level(), 14);
    EXPECT_EQ(Logged(NETKIND::PVP_MATCH_LOADEND).size(), 1u);
    EXPECT_TRUE(Socket().m_bGameUpdate);
    // The opponent's name comes from the server and goes through TerminalSafe in the trace, so the
    // expected line has to convert it the same way.
    const std::string matched = "pvp: matched " + platform::TerminalSafe(enemy.NkNm) + " ai=1 home=1 towers=14";
    EXPECT_EQ(TraceCount(matched), 1u);

    // Reported once; the result brings the account keys and the result state.
    Socket().Send_AiGameResult(1);
    // The second call must add nothing; the log count after Settle proves it, since a duplicate
    // would have arrived by then.
    Socket().Send_AiGameResult(1);
    // The state changes on sending, before any answer has been handled.
    EXPECT_EQ(BM().battleState, S::ThreeBattleResultWait);
    ASSERT_TRUE(StepUntil([&] { return Lanes().pvpResult != BattleResult::None; }));
    Settle();
    EXPECT_EQ(Logged(NETKIND::PVP_AIGAME_RESULT).size(), 1u);
    EXPECT_EQ(Logged(NETKIND::PVP_AIGAME_RESULT)[0].body, std::vector<uint8_t>{1});
    EXPECT_EQ(Lanes().pvpResult, BattleResult::Win);
    ASSERT_NE(Lanes().pvpResultDic, nullptr);
    EXPECT_TRUE(Lanes().pvpResultDic->contains("PvpTk"));
    EXPECT_EQ(BM().battleState, S::ThreeBattleResult);
    EXPECT_EQ(BM().battleResult, BattleResult::Win);
    EXPECT_FALSE(Lanes().JoinPvp);
    EXPECT_TRUE(Socket().ReTryPacket.empty());
    EXPECT_EQ(TraceCount("pvp: result win"), 1u);
}

TEST_F(PvpSocketTest, AnUnansweredReportIsResentEveryThreeSecondsUntilTheResult) {
    MatchAndFight();
    // Must be set before the report goes out, as it makes the peer leave the next one unanswered.
    Endpoint().pvpControl(testserver::SocketServer::PvpControl::IgnoreNextAiResult);
    Socket().Send_AiGameResult(2);
    // The server logs the report once its own thread has read it off the socket.
    ASSERT_TRUE(StepUntil([&] { return !Logged(NETKIND::PVP_AIGAME_RESULT).empty(); }));
    ASSERT_EQ(Logged(NETKIND::PVP_AIGAME_RESULT).size(), 1u);
    // Stays below the three-second interval, so one logged report is still right; the wait after
    // it runs past the interval and lets the second copy go out.
    StepSeconds(2.5);
    Settle();
    EXPECT_EQ(Logged(NETKIND::PVP_AIGAME_RESULT).size(), 1u);
    ASSERT_TRUE(StepUntil([&] { return Lanes().pvpResult != BattleResult::None; }));
    const auto sent = Logged(NETKIND::PVP_AIGAME_RESULT);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].body, std::vector<uint8_t>{2});
    EXPECT_EQ(Lanes().pvpResult, BattleResult::Draw);
    // The result clears the held report, which is what ends the resending.
    EXPECT_TRUE(Socket().ReTryPacket.empty());
    // Giving up is held the same way; the later report replaces the earlier.
    Socket().SendGiveUp();
    Socket().SendGiveUp();
    // Held packets are keyed by the reply they wait for, not by their own kind: the give-up sits
    // under PVP_GAME_RESULT, so a second one takes the same entry.
    ASSERT_EQ(Socket().ReTryPacket.size(), 1u);
    EXPECT_EQ(Socket().ReTryPacket.at(NETKIND::PVP_GAME_RESULT).SendKind, NETKIND::PVP_MATCH_GIVEUP);
}

// A win or loss the fight decides itself (set_Win, set_Lose) is reported as the computer game's
// result, once however often it is decided.
struct Decided {
    const char* what;
    // A pointer to the member function lets one test body run both decisions; it calls the
    // function twice in a row to check that the second call reports nothing.
    void (BattleManager::*decide)();
    uint8_t reported;
    BattleResult result;
};
class PvpDecidedTest : public PvpSocketTest, public ::testing::WithParamInterface<Decided> {};

TEST_P(PvpDecidedTest, IsReportedToTheServerOnce) {
    const Decided& c = GetParam();
    MatchAndFight();
    (BM().*c.decide)();
    (BM().*c.decide)();
    EXPECT_EQ(BM().battleState, S::ThreeBattleResultWait);
    ASSERT_TRUE(StepUntil([&] { return Lanes().pvpResult != BattleResult::None; }));
    // Gives a second report time to reach the log before the count is taken.
    Settle();
    const auto sent = Logged(NETKIND::PVP_AIGAME_RESULT);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, std::vector<uint8_t>{c.reported});
    EXPECT_EQ(Lanes().pvpResult, c.result);
}

INSTANTIATE_TEST_SUITE_P(WinAndLoss, PvpDecidedTest,
                         ::testing::Values(Decided{"won", &BattleManager::set_Win, 1, BattleResult::Win},
                                           Decided{"lost", &BattleManager::set_Lose, 0, BattleResult::Lose}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(PvpSocketTest, TheRelaySendsGameDataEveryQuarterSecondOnlyInTheFightAgainstAPlayer) {
    Connect();
    std::vector<int64_t> sentAt;
    // The hook notes the frame number of game data sends. It refers to a local vector, so it is
    // cleared before the test ends.
    NetSockets::onPacketSent = [&](NETKIND kind) {
        if (kind == NETKIND::PVP_MATCH_GAMEDATA) sentAt.push_back(eng::Engine::instance().frameCount());
    };
    struct Case {
        const char* what;
        bool ai;
        S state;
        bool closed;
        bool sends;
    };
    // The first case meets all the conditions and the others break one each. The closed socket
    // comes last because nothing reconnects it for a later case.
    const Case cases[] = {
        {"in the fight against a player", false, S::ThreeBattle, false, true},
        {"against the computer", true, S::ThreeBattle, false, false},
        {"while loading", false, S::WaitThreeBattleLoadCom, false, false},
        {"after the fight", false, S::ThreeBattleResultWait, false, false},
        {"with the socket closed", false, S::ThreeBattle, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.closed) {
            Socket().NotReConnect = true;
            Socket().NetClose();
        }
        Lanes().aiEnemy = c.ai;
        BM().battleState = c.state;
        Socket().m_bGameUpdate = true;
        // Starting the timer from zero gives the cases the same phase, which the exact count below
        // relies on.
        Socket().RaidSendTimer = 0.f;
        sentAt.clear();
        // Five sends 15 frames apart span 60 frames, so 61 steps fit them only if the first step
        // already sends: steps 1, 16, 31, 46 and 61.
        for (int i = 0; i < 61; ++i) eng::Engine::instance().Step(1.f / 60.f);
        // If stepping moved the state, the case would no longer be testing the state it names.
        EXPECT_EQ(BM().battleState, c.state);
        if (!c.sends) {
            EXPECT_TRUE(sentAt.empty());
            continue;
        }
        ASSERT_EQ(sentAt.size(), 5u);
        // At 60 steps a second, 15 frames are a quarter of a second.
        for (size_t i = 1; i < sentAt.size(); ++i) EXPECT_EQ(sentAt[i] - sentAt[i - 1], 15) << i;
    }
    NetSockets::onPacketSent = nullptr;
    BM().battleState = S::Init;
}

TEST_F(PvpSocketTest, GameResultsOfEveryKind) {
    // This text is how the checks below tell the notice that the rival left from the network
    // alert.
    TextData::RaidText.set(18, "The rival left");
    Connect();
    using Json = nlohmann::json;
    struct Case {
        const char* what;
        std::string text;
        S state;
        BattleResult result;      // None: setPvpResult was not called
        bool roomOutPopup;
        bool networkAlert;
    };
    // Wraps the fields in the "Data" object that a regular result carries; the ErrCode and
    // "neither key" cases build their text without it.
    auto data = [](Json d) { return Json{{"Data", d}}.dump(); };
    const Case cases[] = {
        {"WinFlg 1: a win", data({{"ResultCode", 0}, {"WinFlg", 1}, {"Con", true}}), S::ThreeBattleResultWait, BattleResult::Win, false, false},
        {"WinFlg 0: a loss", data({{"ResultCode", 0}, {"WinFlg", 0}, {"Con", true}}), S::ThreeBattleResultWait, BattleResult::Lose, false, false},
        {"WinFlg 2: a draw", data({{"ResultCode", 0}, {"WinFlg", 2}, {"Con", true}}), S::ThreeBattleResultWait, BattleResult::Draw, false, false},
        {"no WinFlg: a loss", data({{"ResultCode", 0}, {"Con", true}}), S::ThreeBattleResultWait, BattleResult::Lose, false, false},
        {"Con false in the fight: the notice first", data({{"ResultCode", 0}, {"WinFlg", 1}, {"Con", false}}), S::ThreeBattle, BattleResult::Win, true, false},
        {"Con false while loading: nothing yet", data({{"ResultCode", 0}, {"WinFlg", 1}, {"Con", false}}), S::InitThreeBattle, BattleResult::Win, false, false},
        {"ErrCode", Json{{"ErrCode", 7}}.dump(), S::ThreeBattle, BattleResult::None, false, true},
        {"not JSON", "busy", S::ThreeBattle, BattleResult::None, false, true},
        {"ResultCode 3", data({{"ResultCode", 3}, {"WinFlg", 1}}), S::ThreeBattle, BattleResult::None, false, true},
        {"neither key", Json{{"Other", 1}}.dump(), S::ThreeBattle, BattleResult::None, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous case's result; a result already set would make the next one be
        // ignored, as the end of this test shows.
        Lanes().endBattle();
        PopUpManager::instance().reset();
        BM().battleState = c.state;
        // Switched on beforehand so that the check after delivery means something: the relay must
        // stop for refused and unreadable results as well.
        Socket().m_bGameUpdate = true;
        Deliver(NETKIND::PVP_GAME_RESULT, ResultBody(c.text));
        EXPECT_FALSE(Socket().m_bGameUpdate);  // the relay stops
        EXPECT_EQ(Lanes().pvpResult, c.result);
        const auto& requests = PopupRecord::Current().requests();
        const bool notice = !requests.empty() && requests[0].data && requests[0].data->subtext() == "The rival left";
        EXPECT_EQ(notice, c.roomOutPopup);
        // A popup that is not the notice counts as the network alert, so a case expecting neither
        // also fails on any unexpected popup.
        EXPECT_EQ(!requests.empty() && !notice, c.networkAlert);
        if (c.result == BattleResult::None) {
            EXPECT_EQ(BM().battleState, c.state);  // the battle stays where it is
        } else if (c.roomOutPopup) {
            EXPECT_EQ(BM().battleState, c.state);
            // The result is stored at once, but the state waits for the player: it moves to
            // ThreeBattleResult when the notice is answered with OK.
            ASSERT_TRUE(PopupRecord::Current().answer(0, PopResult::OK));
            EXPECT_EQ(BM().battleState, S::ThreeBattleResult);
        } else if (c.state == S::InitThreeBattle) {
            // The load's end shows the notice in place of the load-end packet.
            EXPECT_EQ(BM().battleState, c.state);
            EXPECT_TRUE(requests.empty());
            // The count is taken before the call so that the comparison after it shows that no
            // load end was added.
            const size_t loadEnds = Socket().loadingEnds.size();
            Lanes().checkPvpLoadEnd();
            EXPECT_EQ(Socket().loadingEnds.size(), loadEnds);
            ASSERT_EQ(PopupRecord::Current().requests().size(), 1u);
            EXPECT_EQ(PopupRecord::Current().requests()[0].data->subtext(), "The rival left");
        } else {
            EXPECT_EQ(BM().battleState, S::ThreeBattleResult);
        }
    }
    // A second result in one match is ignored.
    Lanes().endBattle();
    // After endBattle the first result, a win, is accepted; the loss that follows must not
    // overwrite it.
    BM().battleState = S::ThreeBattleResultWait;
    Deliver(NETKIND::PVP_GAME_RESULT, ResultBody(data({{"ResultCode", 0}, {"WinFlg", 1}, {"Con", true}})));
    Deliver(NETKIND::PVP_GAME_RESULT, ResultBody(data({{"ResultCode", 0}, {"WinFlg", 0}, {"Con", true}})));
    EXPECT_EQ(Lanes().pvpResult, BattleResult::Win);
}

}  // namespace
}  // namespace sockettest
