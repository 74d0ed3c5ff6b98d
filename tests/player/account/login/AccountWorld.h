#pragma once
// An account test world: the fixture tables loaded, a settings store of its own, the device clock
// fixed at 2026-12-25 12:00:00 with the game clock on it (no server gap), market 1 and server 7.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

#include "app/TimeManager.h"
#include "data/context/GameContext.h"
#include "data/wire/JsonDecode.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "modes/arena/RankBattleManager.h"
#include "net/PlatformManager.h"
#include "net/URLData.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "test_support/FixtureWorld.h"
#include "test_support/TempDir.h"
#include "test_support/TestData.h"

namespace account_world {

inline eng::DateTime At(int y, int mo, int d, int h, int mi, int s) {
    eng::DateTime t;
    eng::DateTime::TryMake(y, mo, d, h, mi, s, t);
    return t;
}

inline eng::DateTime Noon() { return At(2026, 12, 25, 12, 0, 0); }

// The "Data" object of a fixture reply, as the reply callback receives it.
inline JsonValue Reply(const std::string& requestName) {
    std::ifstream in(TestDataDir() / "server" / (requestName + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    JsonValue envelope;
    EXPECT_TRUE(JsonParse(text.str(), envelope)) << requestName;
    return envelope.is_object() && envelope.contains("Data") ? envelope["Data"] : JsonValue::object();
}

// The login replies in the title flow's order, applied as its reply handlers apply them.
inline void FeedLogin() {
    UserMain& user = UserMain::instance();
    user.set_UpgradeUnitMatData(Reply("GetPmtMtrList"));
    user.set_EtcItemData(Reply("GetEtcItLst"));
    user.set_EquipmentMatData(Reply("GetUpMtrList"));
    user.set_UnitData(Reply("GetMonLst"));
    user.SetAlchemysData(Reply("GetAlchemys"));
    user.UserID(JsonDecode::toLong("UserID", Reply("SetMemberLogin")));
    user.set_UserData(Reply("GetUserInfo"));
    const JsonValue adv = Reply("Adv");
    user.set_StageStarData(adv["ComStgLst"]);
    user.set_ClearCount(adv["EnterStgLst"]);
    user.set_StageResetCount(adv["RstStgLst"]);
    user.set_StageBonusRewardData(adv["GetBnsLst"]);
    user.set_AchiList(Reply("GetAchiLst"));
    (void)Reply("GetOcptGud");  // the guild's capture data; nothing of it reaches the account
    user.set_PostData(Reply("GetPostLst"));
    const JsonValue notices = Reply("GetNotice2");
    if (JsonDecode::toInt("NoticeCnt", notices) > 0) user.noticeData.setData(notices["NoticeLst"]);
}

class AccountTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameContext::current().Fresh();
        platform::Settings::Open(m_dir.path() / "settings.db");
        eng::Clock::instance().setFixed(Noon());
        const FixtureWorld::Result r = FixtureWorld::Load();
        ASSERT_TRUE(r.ok) << r.error;
        m_clockObject = eng::Object::Create("TimeManager");
        m_clockObject->AddComponent<TimeManager>();
        PlatformManager::instance().MarketID = 1;
        URLData::serverData.Index = 7;
        UserMain::releasePlayerData();
    }

    void TearDown() override {
        GameContext::current().Fresh();
        platform::Settings::Close();
    }

    TempDir m_dir;
    eng::Object* m_clockObject = nullptr;
};

}  // namespace account_world
