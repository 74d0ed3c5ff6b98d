// A stage battle whose monsters come from the stage start request to the local game server.
#include "battle/stage/StageFixture.h"

#include <chrono>
#include <memory>

#include "data/wire/JsonDecode.h"
#include "net/LocalServer.h"
#include "net/NetManager.h"
#include "net/URLData.h"
#include "platform/Http.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "test_support/TempDir.h"

namespace {
using S = BattleState;

class StageOverServer : public StageFixture {
protected:
    static void SetUpTestSuite() { s_server = std::make_unique<nettest::LocalServer>(TestDataDir()); }
    static void TearDownTestSuite() { s_server.reset(); }
    void SetUp() override {
        ASSERT_TRUE(s_server && s_server->running()) << (s_server ? s_server->startError() : "");
        ASSERT_TRUE(s_server->reset());
        platform::Settings::Open(m_dir.path() / "settings.db");
        StageFixture::SetUp();
        URLData::setBaseURL(s_server->serverListUrl());
        bool listed = false;
        NetManager::instance().InitNet(1, [&listed] { listed = true; });
        ASSERT_TRUE(Pump([&] { return listed; }));
        URLData::WebServerURL = URLData::serverData.WebUrl;
        Main::instance().mainState = MainState::Game;
    }
    void TearDown() override {
        StageFixture::TearDown();
        platform::Settings::Close();
    }
    static bool Pump(const std::function<bool()>& done, double wallSeconds = 10.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (std::chrono::steady_clock::now() < end) {
            eng::Engine::instance().Step(kStep);
            if (done()) return true;
            platform::Http::instance().WaitForCompletion(std::chrono::milliseconds(2));
        }
        return done();
    }
    static std::string ReplyText(int32_t stageIndex) {
        std::ifstream in(TestDataDir() / "server" / ("StgStart_" + std::to_string(stageIndex) + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    inline static std::unique_ptr<nettest::LocalServer> s_server;
    TempDir m_dir;
};
}  // namespace

TEST_F(StageOverServer, TheStartReplysMonstersFightTheRoundsToTheClear) {
    ASSERT_TRUE(s_server->setReply("StgStart", ReplyText(69)));
    UserMain& user = UserMain::instance();
    for (int32_t id : {1, 2, 5})
        if (!user.get_UnitData(id)) user.get_UnitDataDic().set(id, UnitData(id, 1, 10, 0, 1, nullptr, 0, 0, 0, nullptr));
    user.m_TtlFlg |= TutoManager::TUTO_CHOICE_MONLST;
    const std::vector<int32_t> party{1, 2, 5};
    bool replied = false;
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
    int rounds = 0;
    for (int i = 0; i < 30 * 120 && BM().battleState != S::Clear; ++i) {
        Frame();
        if (BM().battleState == S::Battle && BM().m_nEnemyTeamCount > 0) {
            ++rounds;
            KillAll(Units().monUnitList);
        }
    }
    EXPECT_EQ(BM().battleState, S::Clear);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(GameData::StageStarNum, 3);
}
