// A stage battle whose monsters come from the stage start request to the local game server.
#include "battle/stage/StageFixture.h"

#include <chrono>
#include <memory>

#include "data/wire/JsonDecode.h"
#include "net/LocalServer.h"
#include "net/NetManager.h"
#include "net/URLData.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "test_support/TempDir.h"
#include "test_support/WallWait.h"

namespace {
using S = BattleState;

// Every test shares one server process-wide, reset before each, while settings and game state are
// built afresh. Anything that depends on a reply has to go through Pump, which gives the server
// wall time between frames.
class StageOverServer : public StageFixture {
protected:
    static void SetUpTestSuite() { s_server = std::make_unique<nettest::LocalServer>(TestDataDir()); }
    static void TearDownTestSuite() { s_server.reset(); }
    void SetUp() override {
        ASSERT_TRUE(s_server && s_server->running()) << (s_server ? s_server->startError() : "");
        ASSERT_TRUE(s_server->reset());
        platform::Settings::Open(m_dir.path() / "settings.db");
        StageFixture::SetUp();
        // The order matters: the list address must be set before InitNet asks for it, and WebUrl
        // is read from serverData only after the callback has reported the list.
        URLData::setBaseURL(s_server->serverListUrl());
        bool listed = false;
        NetManager::instance().InitNet(1, [&listed] { listed = true; });
        ASSERT_TRUE(Pump([&] { return listed; }));
        URLData::WebServerURL = URLData::serverData.WebUrl;
        Main::instance().mainState = MainState::Game;
    }
    // Reverse of SetUp: the fixture goes down first, then the settings close, while m_dir, a
    // member, still exists.
    void TearDown() override {
        StageFixture::TearDown();
        platform::Settings::Close();
    }
    // Steps one frame, tests `done`, then waits for answers. The limit is wall time because
    // replies do not follow the game clock. `done` is tested once more at the deadline, so a
    // condition met during the last wait still counts.
    static bool Pump(const std::function<bool()>& done, double wallSeconds = 10.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (std::chrono::steady_clock::now() < end) {
            eng::Engine::instance().Step(kStep);
            if (done()) return true;
            AwaitAnswersBetweenFrames();
        }
        return done();
    }
    // A file that cannot be opened gives an empty string, not an error here.
    static std::string ReplyText(int32_t stageIndex) {
        std::ifstream in(TestDataDir() / "server" / ("StgStart_" + std::to_string(stageIndex) + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Stage 69 started over the server with `reply` as the start reply, then played: each round's
    // monsters felled as they stand, until the clear or 120 s of battle time. Gives the rounds
    // fought.
    int PlayStage69(const std::string& reply) {
        // ASSERT macros return void, so the steps sit in a lambda inside this int function. A
        // failed step before the battle loads leaves -1, which no expected round count matches.
        int rounds = -1;
        [&] {
            ASSERT_TRUE(s_server->setReply("StgStart", reply));
            UserMain& user = UserMain::instance();
            // Heroes the account already owns keep their data; only absent ones are added.
            for (int32_t id : {1, 2, 5})
                if (!user.get_UnitData(id)) user.get_UnitDataDic().set(id, UnitData(id, 1, 10, 0, 1, nullptr, 0, 0, 0, nullptr));
            // With no story stage cleared and this choice unmade, beating every enemy counts as a
            // loss, so the flag must be set before the fight.
            user.m_TtlFlg |= TutoManager::TUTO_CHOICE_MONLST;
            const std::vector<int32_t> party{1, 2, 5};
            bool replied = false;
            // The wave list may sit at the top of the reply or under "Data". A failed ASSERT in
            // here leaves only the callback; `replied` then stays false and the Pump below fails
            // at its time limit.
            NetManager::instance().Send_StageStart(69, party, false, [&replied](const JsonValue& data) {
                const JsonValue* list = JsonDecode::member(data, "WvLst");
                if (!list) list = JsonDecode::member(data["Data"], "WvLst");
                ASSERT_NE(list, nullptr);
                StageManager::instance().load_StageData(*list);
                replied = true;
            });
            ASSERT_TRUE(Pump([&] { return replied; }));
            const nlohmann::json log = s_server->requests("StgStart");
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(StageManager::instance().WaveList(BattleRound::Round3).size(), 5u);

            GameData::SelectStage = StageData(69);
            GameData::battlePartyList = party;
            CastleManager::instance().LoadMap(115);
            ASSERT_TRUE(eng::Engine::instance().RunUntil([] { return CastleManager::instance().isMapInfo(); }, 30, kStep));
            BM().set_BattleState(S::LoadUnit);
            rounds = 0;
            for (int i = 0; i < 30 * 120 && BM().battleState != S::Clear; ++i) {
                Frame();
                // A frame adds a round only when KillAll reports a kill, so further Battle frames
                // with nobody left to fell do not count twice.
                if (BM().battleState == S::Battle && KillAll(Units().monUnitList)) ++rounds;
            }
        }();
        return rounds;
    }
    inline static std::unique_ptr<nettest::LocalServer> s_server;
    TempDir m_dir;
};
}  // namespace

TEST_F(StageOverServer, TheStartReplysMonstersFightTheRoundsToTheClear) {
    EXPECT_EQ(PlayStage69(ReplyText(69)), 3);
    EXPECT_EQ(BM().battleState, S::Clear);
    EXPECT_EQ(GameData::StageStarNum, 3);
}

namespace {
struct ExtremeCount {
    const char* member;
    int64_t value;
    size_t lines;  // one per clamped value: every record carries it
};
// GoogleTest finds this by argument lookup and prints the case readably instead of as raw bytes.
void PrintTo(const ExtremeCount& c, std::ostream* os) { *os << c.member << " " << c.value; }
class ExtremeCounts : public StageOverServer, public ::testing::WithParamInterface<ExtremeCount> {};
}  // namespace

TEST_P(ExtremeCounts, AreHeldAtTheirCeilingsAndTheStagePlaysToItsClear) {
    const ExtremeCount& c = GetParam();
    const std::string member = c.member;
    JsonValue reply;
    ASSERT_TRUE(JsonParse(ReplyText(69), reply));
    JsonValue& records = reply["Data"]["WvLst"];
    ASSERT_EQ(records.size(), 15u);
    for (JsonValue& r : records) {
        r[member] = c.value;
        // The count needs an item to apply to, so each record also names item 55.
        if (member == "EtcIt1Cnt") r["EtcIt1Idx"] = 55;
        // The first positive drop member gives the drop: the tickets go first.
        if (member == "ClrTk")
            for (const char* k : {"DrGo", "PmtMtrIdx", "UpMtrIdx", "SoStn"}) r[k] = 0;
        // Leaving after one pass keeps the other 14 records' slots as they were.
        if (member == "MonLoc") break;  // the first record only
    }
    // Capture must begin before the stage is played, since the clamp lines are written while the
    // reply is used.
    platform::LogCapture log;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(PlayStage69(JsonDump(reply)), 3);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(BM().battleState, S::Clear);
    // Unbounded, one polishing walk alone took many seconds, and the loot grew to gigabytes.
    EXPECT_LT(seconds, 1.0) << "the stage took " << seconds << " s of wall time";
    // Only lines with both the quoted member and the clamp wording count: 15 altered records give
    // 15 for PolsCnt, and MonLoc expects 0.
    size_t clamped = 0;
    for (const platform::LogEntry& e : log.entries())
        if (e.text.find("\"" + member + "\" ") != std::string::npos && e.text.find("is taken as") != std::string::npos)
            ++clamped;
    EXPECT_EQ(clamped, c.lines);
}

// The member becomes the test name's suffix, so it must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(StageOverServer, ExtremeCounts,
                         ::testing::Values(ExtremeCount{"PolsCnt", 2147483647, 15}, ExtremeCount{"EtcIt1Cnt", 2147483647, 15},
                                           ExtremeCount{"ClrTk", 2147483647, 15},
                                           // no count: a slot with nothing before it
                                           ExtremeCount{"MonLoc", -2147483648LL, 0}),
                         [](const auto& info) { return std::string(info.param.member); });
