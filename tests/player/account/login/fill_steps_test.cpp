// The user record's members that the fill hands to other services: the guild's capture counts and
// raid record, the tap skills and the saved tap slot, the level events, the town's and the free
// company's check times, the relay tower's resets, the world boss flag and the invited friends.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

#include "events/events/EventManager.h"
#include "modes/relay/ElbaManager.h"
#include "modes/free_company/FreeCompanyManager_2.h"
#include "modes/world_boss/ServerWorldBossManager.h"
#include "modes/tap/TapManager.h"
#include "platform/Log.h"
#include "player/account/login/AccountWorld.h"
#include "player/records/GameData.h"
#include "social/guild/GuildManager.h"
#include "social/town/TownManager.h"

using namespace account_world;

namespace {

JsonValue Record(const JsonValue& info, JsonValue reply = JsonValue::object()) {
    reply["UserInfo"] = info;
    return reply;
}

int64_t RaidEntries() {
    const auto& raid = GuildManager::instance().guildRaidData;
    return raid ? raid->RaidEnterCnt : -1;
}

int64_t TapLevel(int32_t tap) {
    const int32_t* level = TapManager::instance().Dic_TapData.find(tap);
    return level ? *level : -1;
}

// The growth event kept under a main category; none when there is none.
const LevelEventData* LevelEvent(int32_t mainCategory) { return EventManager::instance().levelEventList().find(mainCategory); }

// The services start from the fixture's Fresh.
class FillSteps : public AccountTest {};

TEST_F(FillSteps, EachMemberReachesItsService) {
    UserMain& user = UserMain::instance();
    user.UserID(12345);
    platform::Settings::instance().SetInt(user.SaveTapSlotName(), 3);
    GameData::InviteBroList = {77, 78};
    const JsonValue reply = Record(
        {{"OcptCnt", 4},
         {"RsOcptCnt", 2},
         {"UserLv", 30},
         {"TapInfo", JsonValue::parse("[[3, 2], [1, 4], [2, 0]]")},
         {"FreFstComTime", "2026-12-25 08:30:00"},
         {"FreCmyTime", "2026-12-24 23:00:05"},
         {"RelayDgnRst", 6},
         {"RewardWorldBossDMG", true},
         {"RaidEnterCnt", "3"}},
        {{"GwEvt", {{"MsnIdx", 7 * 8192 + 1 * 128}, {"UserGwFlg", 0}}},
         {"GwEvt4", {{"MsnIdx", 7 * 8192 + 5 * 128 + 2}, {"UserGwFlg", 1}}}});
    ASSERT_TRUE(user.set_UserData(reply));

    const struct {
        const char* target;
        std::function<int64_t()> read;
        int64_t want;
    } cases[] = {
        {"dayCaptureCtn", [] { return GuildManager::instance().dayCaptureCtn; }, 4},
        {"rsCaptureCtn", [] { return GuildManager::instance().rsCaptureCtn; }, 2},
        {"tap level 1", [] { return TapLevel(1); }, 4},
        {"tap level 2", [] { return TapLevel(2); }, 0},
        {"tap level 3", [] { return TapLevel(3); }, 2},
        {"tap levels", [] { return TapManager::instance().Dic_TapData.size(); }, 4},  // every row of table 30
        {"first tap key", [] { return TapManager::instance().Dic_TapData.at(0).first; }, 1},  // table order
        {"tap points", [] { return TapManager::instance().haveTapPoint(); }, 30 - 6},
        {"tap gauge maximum", [] { return TapManager::instance().maxTapGauge(); }, 30 * 2 + 100},
        {"battleTapSkillIDX", [] { return GameData::battleTapSkillIDX; }, 3},
        {"townCheckTime", [] { return TownManager::instance().townCheckTime.ticks(); }, At(2026, 12, 25, 8, 30, 0).ticks()},
        {"checkTimeData", [] { return FreeCompanyManager_2::instance().checkTimeData.ticks(); },
         At(2026, 12, 24, 23, 0, 5).ticks()},
        {"elbaLeftResetCount", [] { return ElbaManager::instance().elbaLeftResetCount; }, 6},
        {"RewardWorldBossDamage", [] { return ServerWorldBossManager::instance().RewardWorldBossDamage; }, 1},
        {"RaidEnterCnt", [] { return RaidEntries(); }, 3},
        {"level events", [] { return EventManager::instance().levelEventList().size(); }, 2},
        {"InviteBroList", [] { return GameData::InviteBroList.size(); }, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.read(), c.want) << c.target;
    ASSERT_NE(LevelEvent(1), nullptr);
    EXPECT_EQ(LevelEvent(1)->GwFlg, 0);
    ASSERT_NE(LevelEvent(5), nullptr);
    EXPECT_EQ(LevelEvent(5)->GwFlg, 1);
}

TEST_F(FillSteps, ARecordWithoutTheMembers) {
    UserMain& user = UserMain::instance();
    GuildManager& guild = GuildManager::instance();
    guild.dayCaptureCtn = 4;
    guild.rsCaptureCtn = 2;
    guild.guildRaidData = std::make_shared<GuildRaidData>();
    guild.guildRaidData->RaidEnterCnt = 3;
    const GuildRaidData* raid = guild.guildRaidData.get();
    TapManager::instance().Dic_TapData.set(1, 4);
    EventManager::instance().set_LevelEventData({{"MsnIdx", 128}});
    ElbaManager::instance().elbaLeftResetCount = 6;
    TownManager::instance().townCheckTime = Noon();
    FreeCompanyManager_2::instance().checkTimeData = Noon();
    ServerWorldBossManager::instance().RewardWorldBossDamage = true;
    GameData::battleTapSkillIDX = 2;
    GameData::InviteBroList = {77};

    ASSERT_TRUE(user.set_UserData(Record(JsonValue::object())));
    // What the record only sets when it carries the member stays.
    EXPECT_EQ(guild.dayCaptureCtn, 4);
    EXPECT_EQ(guild.rsCaptureCtn, 2);
    EXPECT_EQ(guild.guildRaidData.get(), raid);
    EXPECT_EQ(RaidEntries(), 3);
    // A record without tap levels starts every tap skill at 0 with every point unspent.
    EXPECT_EQ(TapLevel(1), 0);
    EXPECT_EQ(TapManager::instance().Dic_TapData.size(), 4u);
    EXPECT_EQ(TapManager::instance().haveTapPoint(), user.playerLv());
    EXPECT_EQ(EventManager::instance().levelEventList().size(), 1u);
    EXPECT_EQ(ElbaManager::instance().elbaLeftResetCount, 6);
    EXPECT_EQ(GameData::battleTapSkillIDX, 2);  // no saved slot: the held one, already above 0
    // The check times, the world boss flag and the invited friends fall back.
    EXPECT_EQ(TownManager::instance().townCheckTime, eng::DateTime::MinValue);
    EXPECT_EQ(FreeCompanyManager_2::instance().checkTimeData, eng::DateTime::MinValue);
    EXPECT_FALSE(ServerWorldBossManager::instance().RewardWorldBossDamage);
    EXPECT_TRUE(GameData::InviteBroList.empty());
}

TEST_F(FillSteps, ZeroCountsAndTheLeastTapSlot) {
    UserMain& user = UserMain::instance();
    user.UserID(12345);
    ElbaManager::instance().elbaLeftResetCount = 6;
    // A zero relay count and zero raid entries neither change nor create anything.
    ASSERT_TRUE(user.set_UserData(Record({{"RelayDgnRst", 0}, {"RaidEnterCnt", 0}})));
    EXPECT_EQ(ElbaManager::instance().elbaLeftResetCount, 6);
    EXPECT_EQ(GuildManager::instance().guildRaidData, nullptr);
    // An existing raid record is kept and updated.
    ASSERT_TRUE(user.set_UserData(Record({{"RaidEnterCnt", 2}})));
    const GuildRaidData* raid = GuildManager::instance().guildRaidData.get();
    ASSERT_TRUE(user.set_UserData(Record({{"RaidEnterCnt", 5}})));
    EXPECT_EQ(GuildManager::instance().guildRaidData.get(), raid);
    EXPECT_EQ(RaidEntries(), 5);
    ASSERT_TRUE(user.set_UserData(Record({{"RaidEnterCnt", -1}})));
    EXPECT_EQ(RaidEntries(), 5);

    // The tap slot: a saved 0 or a held 0 gives slot 1; a saved slot wins over the held one.
    const struct {
        int saved;  // -99: no saved slot
        int held;
        int want;
    } slots[] = {{-99, 0, 1}, {-99, 4, 4}, {0, 4, 1}, {-2, 4, 1}, {3, 1, 3}};
    for (const auto& c : slots) {
        platform::Settings& settings = platform::Settings::instance();
        if (c.saved == -99)
            settings.DeleteKey(user.SaveTapSlotName());
        else
            settings.SetInt(user.SaveTapSlotName(), c.saved);
        GameData::battleTapSkillIDX = c.held;
        ASSERT_TRUE(user.set_UserData(Record(JsonValue::object())));
        EXPECT_EQ(GameData::battleTapSkillIDX, c.want) << "saved " << c.saved << ", held " << c.held;
    }
}

TEST_F(FillSteps, TapLevelsAndLevelEventsAreRebuilt) {
    UserMain& user = UserMain::instance();
    TapManager::instance().Dic_TapData.set(2, 9);
    platform::LogCapture log;
    ASSERT_TRUE(user.set_UserData(
        Record({{"TapInfo", JsonValue::parse(R"([[1, 2], [2], ["x", 1], [3, 5], [9, 9]])")}})));
    EXPECT_EQ(TapLevel(2), 0);  // the earlier state is gone
    EXPECT_EQ(TapLevel(1), 2);
    EXPECT_EQ(TapLevel(3), 5);
    EXPECT_EQ(TapLevel(9), -1);  // no such tap skill: not kept, so no request lists it
    EXPECT_EQ(TapManager::instance().Dic_TapData.size(), 4u);
    EXPECT_TRUE(log.containsSubstr("set_TapData: bad TapInfo pair"));
    EXPECT_TRUE(log.containsSubstr("set_TapData: no tap skill 9"));

    // A later record of the same main category replaces the earlier; GwEvt comes before GwEvt3
    // whatever order the reply lists them in; a member that is not a dictionary is skipped.
    const JsonValue reply = Record(JsonValue::object(), {{"GwEvt3", {{"MsnIdx", 2 * 128}, {"ItIdx", 33}}},
                                                         {"GwEvt2", "none"},
                                                         {"GwEvt", {{"MsnIdx", 2 * 128 + 1}, {"ItIdx", 11}}}});
    ASSERT_TRUE(user.set_UserData(reply));
    EXPECT_EQ(EventManager::instance().levelEventList().size(), 1u);
    ASSERT_NE(LevelEvent(2), nullptr);
    EXPECT_EQ(LevelEvent(2)->ItIdx, 33);
    EXPECT_TRUE(log.containsSubstr("set_LevelEventData: not a dictionary"));
}

TEST_F(FillSteps, TheFixtureLoginReachesTheServices) {
    FeedLogin();
    EXPECT_EQ(GuildManager::instance().dayCaptureCtn, 1);
    EXPECT_EQ(GuildManager::instance().rsCaptureCtn, 0);
    EXPECT_EQ(ElbaManager::instance().elbaLeftResetCount, 2);
    EXPECT_TRUE(ServerWorldBossManager::instance().RewardWorldBossDamage);
    EXPECT_EQ(RaidEntries(), 1);
    EXPECT_EQ(TownManager::instance().townCheckTime, eng::DateTime::MinValue);  // "0000-00-00 00:00:00"
    EXPECT_EQ(FreeCompanyManager_2::instance().checkTimeData, eng::DateTime::MinValue);  // ""
    EXPECT_EQ(EventManager::instance().levelEventList().size(), 0u);  // its "GwEvt" names no mission index
    EXPECT_EQ(GameData::battleTapSkillIDX, 1);  // no saved slot, none held
}

}  // namespace
