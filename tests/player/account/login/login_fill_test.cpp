// The login fill: the fixture replies in the title flow's order fill the account that the golden
// dump shows; a release forgets it; the user record's step rules; the per-user keys.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>

#include "app/AccountManager.h"
#include "net/URLData.h"
#include "modes/arena/RankBattleManager.h"
#include "platform/Log.h"
#include "player/heroes/UnitPolHis.h"
#include "player/records/GameData.h"
#include "social/requests/RequestData.h"
#include "player/account/login/AccountWorld.h"

using namespace account_world;

namespace {

std::filesystem::path GoldenPath() {
    return TestSourceDir() / "player" / "account" / "login" / "golden_account.txt";
}

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A user record reply with these members in "UserInfo" (and, optionally, on the reply).
JsonValue Record(const JsonValue& info, JsonValue reply = JsonValue::object()) {
    reply["UserInfo"] = info;
    return reply;
}

class LoginFill : public AccountTest {};

TEST_F(LoginFill, FixtureRepliesFillTheGoldenAccount) {
    AccountManager::instance().reset();
    FeedLogin();
    // The login update made the chosen server's account from the filled record.
    const AccountData* saved = AccountManager::instance().getAccountData(URLData::serverData.Index);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->m_sNickName, UserMain::instance().playerNickName());
    EXPECT_EQ(saved->m_nLv, UserMain::instance().playerLv());
    EXPECT_EQ(saved->m_nRepMonIdx, UserMain::instance().RepMonIdx());
    EXPECT_FALSE(saved->m_sNickName.empty());
    const std::string dump = UserMain::instance().dump();
    if (std::getenv("RPG_UPDATE_GOLDEN")) {
        std::ofstream(GoldenPath()) << dump;
        GTEST_SKIP() << "golden file written";
    }
    EXPECT_EQ(dump, ReadFile(GoldenPath()));
}

TEST_F(LoginFill, ASecondFillAfterReleaseGivesTheSameAccount) {
    FeedLogin();
    const std::string first = UserMain::instance().dump();
    UserMain& held = UserMain::instance();
    held.m_PartyCombieList = {1, 2};
    UserMain::releasePlayerData();
    // The fresh account is empty: no user, nothing held, the constructor's values.
    UserMain& fresh = UserMain::instance();
    EXPECT_EQ(&fresh, &held);  // a reference taken before the release stays usable
    EXPECT_EQ(fresh.UserID(), 0);
    EXPECT_TRUE(fresh.get_UnitDataDic().empty());
    EXPECT_TRUE(fresh.dicBagAlchemy.empty());
    EXPECT_TRUE(fresh.m_PartyCombieList.empty());
    EXPECT_EQ(fresh.m_Gold, 0);
    EXPECT_EQ(fresh.m_GoldGachaTime, Noon());
    EXPECT_EQ(fresh.m_RealPVPFreeCntTime, eng::DateTime::MinValue);
    EXPECT_EQ(fresh.teamSkillTree(), nullptr);
    FeedLogin();
    EXPECT_EQ(UserMain::instance().dump(), first);
}

TEST_F(LoginFill, GachaAndShopTimesFollowThePath) {
    UserMain& user = UserMain::instance();
    const JsonValue withTimes = Record({{"GoldFreeTime", "2026-12-25 18:00:00"}}, {{"GoblinShopTime", "2026-12-26 01:00:00"}});
    user.m_GoldGachaTime = At(2026, 1, 1, 0, 0, 0);
    user.set_UserData(withTimes, true);  // a purchase refresh keeps the times
    EXPECT_EQ(user.m_GoldGachaTime, At(2026, 1, 1, 0, 0, 0));
    user.set_UserData(withTimes);
    EXPECT_EQ(user.m_GoldGachaTime, At(2026, 12, 25, 18, 0, 0));
    EXPECT_EQ(user.m_GoblinShopCloseTime, At(2026, 12, 26, 1, 0, 0));
    // Without the keys on the login path: now, and the premium draw one day before now.
    user.m_FirstDrawItem = 3;
    user.set_UserData(Record(JsonValue::object()));
    EXPECT_EQ(user.m_GoldGachaTime, Noon());
    EXPECT_EQ(user.m_BlackMarketCloseTime, Noon());
    EXPECT_EQ(user.m_PrmDrawItemTm, At(2026, 12, 24, 12, 0, 0));
    EXPECT_EQ(user.m_FirstDrawItem, 0);
}

TEST_F(LoginFill, AbsentKeysKeepTheirFieldsAndTheCapsFollowTheLevel) {
    UserMain& user = UserMain::instance();
    user.m_WtBell = 33;
    user.m_ElbaIDX = 9;
    user.set_UserData(Record({{"UserLv", 5}}));
    EXPECT_EQ(user.m_WtBell, 33);
    EXPECT_EQ(user.m_ElbaIDX, 9);
    EXPECT_EQ(user.playerLv(), 5);
    ASSERT_NE(TableDataManager::instance().get_ExpTableData(5), nullptr);
    EXPECT_EQ(user.maxWtBellPoint(), TableDataManager::instance().get_ExpTableData(5)->maxActionPoint);
}

TEST_F(LoginFill, ARecordWithoutUserInfoOrWithABadTimeChangesNothing) {
    FeedLogin();
    UserMain& user = UserMain::instance();
    const std::string before = user.dump();
    platform::LogCapture log;
    AccountManager::instance().reset();
    EXPECT_FALSE(user.set_UserData(JsonValue::object({{"Gold", 1}})));
    EXPECT_FALSE(user.set_UserData(Record({{"Gold", 1}, {"UserLv", 30}, {"SkPoTime", "2026-13-01 00:00:00"}})));
    EXPECT_FALSE(user.set_UserData(Record({{"Gold", 1}}, {{"BlackShopTime", "soon"}})));
    EXPECT_FALSE(user.SetAlchemysData(JsonValue::object({{"Alchemys", JsonValue::array()}})));
    EXPECT_TRUE(AccountManager::instance().accountList().empty());  // only a filled record makes the account
    EXPECT_EQ(user.dump(), before);
    EXPECT_TRUE(log.containsSubstr("set_UserData: no UserInfo"));
    EXPECT_TRUE(log.containsSubstr("set_UserData: bad time SkPoTime"));
    EXPECT_TRUE(log.containsSubstr("set_UserData: bad time BlackShopTime"));
}

TEST_F(LoginFill, ListsAreReplacedAndMalformedEntriesSkipped) {
    UserMain& user = UserMain::instance();
    user.set_UserData(Record(JsonValue::object(), {{"RwdUpEvtLst", JsonValue::parse("[[0,5,3],[2,5,0],[3,1,9],[7]]")},
                                                   {"RwdUITcLst", JsonValue::parse("[[3,1]]")}}));
    ASSERT_EQ(user.m_upEvtRewardList.size(), 1u);
    EXPECT_EQ(user.m_upEvtRewardList[0].ItTp, 3);
    EXPECT_EQ(user.m_upEvtRewardList[0].ItNum, 9);
    user.set_UserData(Record(JsonValue::object(), {{"RwdUpEvtLst", JsonValue::array()}}));
    EXPECT_TRUE(user.m_upEvtRewardList.empty());
    ASSERT_EQ(user.m_DicClickUIReward.size(), 1u);
    EXPECT_TRUE(*user.m_DicClickUIReward.find(ClickUIType::Dungeon));

    user.set_StageStarData(JsonValue::parse("[[4161,3],[4161,1],[\"x\",2],[65]]"));
    ASSERT_EQ(user.m_DicStageStarNumData.size(), 1u);
    EXPECT_EQ(*user.m_DicStageStarNumData.find(4161), 3);
    user.set_StageStarData(JsonValue::parse("[[66,2]]"));
    EXPECT_FALSE(user.m_DicStageStarNumData.contains(4161));
}

TEST_F(LoginFill, OwnHelpRequestAndNeighbourValues) {
    UserMain& user = UserMain::instance();
    EXPECT_FALSE(user.isMyRequestData());
    user.set_UserData(Record({{"UserReqInfos", {{"ReqIdx", 0}}}, {"DayRkCnt", 4}, {"ChShopBlc", false}}));
    ASSERT_NE(user.myRequestData(), nullptr);
    EXPECT_FALSE(user.isMyRequestData());
    EXPECT_EQ(RankBattleManager::instance().todayBattleCnt, 4);
    EXPECT_FALSE(GameData::InAppOn);
    user.set_MyRequestData(nullptr);
    EXPECT_EQ(user.myRequestData(), nullptr);
    GameData::InAppOn = true;
    RankBattleManager::instance().todayBattleCnt = 0;
}

TEST_F(LoginFill, PerUserKeys) {
    UserMain& user = UserMain::instance();
    user.UserID(12345);
    EXPECT_EQ(user.SaveTapSlotName(), "1_12345");
    EXPECT_EQ(user.SaveRealRaidName(), "1:12345");
    EXPECT_EQ(user.get_UserSaveName(), "1_7_12345");
    EXPECT_EQ(user.get_SaveLevelPackageName(2), "LevelPackage_1_7_12345_2");
    EXPECT_EQ(user.get_GrowPackageSaveName(), "GrowPackage:1_7_12345");
    EXPECT_EQ(user.get_OverlapPackageSaveName(), "OverlapPackage:1_7_12345");

    platform::Settings& s = platform::Settings::instance();
    EXPECT_FALSE(user.check_SameTodayValue("K"));
    s.SetInt("K", 12 * 64 + 25);
    EXPECT_TRUE(user.check_SameTodayValue("K"));
    s.SetInt("K", 12 * 64 + 24);
    EXPECT_FALSE(user.check_SameTodayValue("K"));
}

TEST_F(LoginFill, SavedNotificationSwitches) {
    const struct {
        const char* saved;  // nullptr: no key
        std::vector<bool> flags;
    } cases[] = {
        {nullptr, {true, true, true, true, true, true}},
        {"False", {false, false, false, false, false, false}},
        {"true", {true, true, true, true, true, true}},
        {"True_False", {true, false, true, true, true, true}},
        {"False_False_False_False_False_False_True", {false, false, false, false, false, false}},
        {"FALSE_maybe_False", {false, true, false, true, true, true}},  // an unknown part stays on
    };
    for (const auto& c : cases) {
        if (c.saved)
            platform::Settings::instance().SetString("KWNoti", c.saved);
        else
            platform::Settings::instance().DeleteKey("KWNoti");
        UserMain::releasePlayerData();
        EXPECT_EQ(UserMain::instance().NotificationOptionValue(), c.flags) << (c.saved ? c.saved : "none");
    }
}

TEST_F(LoginFill, StonesAndPolishingOfTheLogin) {
    FeedLogin();
    UserMain& user = UserMain::instance();
    // The second stone under bag index 17 is not stored.
    ASSERT_EQ(user.dicBagAlchemy.size(), 2u);
    const auto stone = user.GetAlchemyData(17, -1);
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(static_cast<int32_t>(stone->Grade()), 5);
    EXPECT_EQ(stone->OptionList()[0].Option(), AlchemyOption::MAN_ADD_DAMAGE);
    EXPECT_EQ(stone->OptionList()[1].Option(), AlchemyOption::DEVIL_ADD_DAMAGE);
    // Hero 1 wears a weapon and an armour stone; the owned heroes got their option lists, the
    // stones of hero 9 (not owned) stay recorded only.
    EXPECT_NE(user.GetAlchemyData(1, 10), nullptr);
    EXPECT_EQ(user.GetAlchemyData(1, 11), nullptr);
    const UnitData* aria = user.get_UnitData(1);
    ASSERT_NE(aria, nullptr);
    ASSERT_NE(aria->AlchemyOptionList(), nullptr);
    std::vector<AlchemyOption> options;
    for (const auto& o : *aria->AlchemyOptionList()) options.push_back(o.Option());
    EXPECT_EQ(options, (std::vector<AlchemyOption>{AlchemyOption::WOMAN_ADD_DAMAGE, AlchemyOption::MON_ADD_DAMAGE,
                                                   AlchemyOption::CON_UP, AlchemyOption::CON_UP}));
    EXPECT_TRUE(user.dicEquipAlchemy.contains(9));
    // The polishing roll of hero 2.
    ASSERT_NE(user.getUnitPolHis(), nullptr);
    EXPECT_EQ(user.getUnitPolHis()->MonIdx, 2);
    EXPECT_EQ(*user.getUnitPolHis()->UnitPolHisDic.find(2), (std::vector<int32_t>{12, -3}));
    // Team skills: buff 0 of row 1 and buff 1 of row 2.
    ASSERT_NE(user.teamSkillTree(), nullptr);
    EXPECT_EQ(user.teamSkillTree()->teamSkillDataList().size(), TableDataManager::instance().List_TeamSkillTableData_.size());
}

}  // namespace

namespace {

TEST_F(LoginFill, StoneFormsAndTeamSkillSums) {
    // An item id and a count carry the whole stone: grade and options in the id, values in the count.
    const AlchemyData reward(1300, 25 * 65536 + 40);
    EXPECT_EQ(static_cast<int32_t>(reward.Grade()), 5);
    EXPECT_EQ(reward.OptionList()[0].Option(), AlchemyOption::MAN_ADD_DAMAGE);
    EXPECT_EQ(reward.OptionList()[0].Value(), 25.f);
    EXPECT_EQ(reward.OptionList()[1].Value(), 40.f);
    EXPECT_EQ(AlchemyData(1300, 40).OptionList()[0].Value(), 0.f);
    // A packed value below 256 is the grade alone: the row form still reads its low nibbles.
    const AlchemyData low(JsonValue::parse("[3, 5, 7, 8]"), true);
    EXPECT_EQ(static_cast<int32_t>(low.Grade()), 5);
    EXPECT_EQ(low.OptionList()[1].Option(), AlchemyOption::MAN_ADD_DEF);
    EXPECT_EQ(AlchemyData(5, 0).OptionList()[1].Option(), AlchemyOption::NONE);
    const AlchemyData worn(JsonValue::parse("[1025, 17, 1300, 25, 40]"), false);
    EXPECT_EQ(worn.Index(), 1025);
    EXPECT_EQ(worn.UnitEquipType(), EquipmentType::Armor);
    EXPECT_EQ(worn.SlotNo(), 0);

    // Rows 1-3 of the fixture: (Gold 5 | Exp 5), (AD 3 | AP 3), (Defence 5 | none).
    const auto& rows = TableDataManager::instance().List_TeamSkillTableData_;
    ASSERT_EQ(rows.size(), 4u);
    const TeamSkillTree tree(JsonValue::parse(R"({"TeamSkTreeLst": [[0,0],[0,1],[1,1]]})"));
    ASSERT_EQ(tree.teamSkillDataList().size(), 4u);
    EXPECT_EQ(tree.get_TeamSkillValue(rows[1].buffType[1]), rows[1].buffValue[1]);
    EXPECT_EQ(tree.get_TeamSkillValue(rows[2].buffType[0]), rows[2].buffValue[0]);  // both set: the upper only
    EXPECT_EQ(tree.get_TeamSkillValue(rows[2].buffType[1]), 0);
    EXPECT_FALSE(tree.teamSkillDataList()[3].bTopOn());  // beyond the received list: nothing chosen
    EXPECT_TRUE(TeamSkillTree(JsonValue::object()).teamSkillDataList().empty());
}

}  // namespace
