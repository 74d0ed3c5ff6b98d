// The friend list load and the friend record's row layouts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "net/NetManager.h"
#include "data/context/GameContext.h"
#include "social/friends/BroManager.h"
#include "test_support/NetRecorder.h"

namespace {

eng::DateTime At(int y, int mo, int d, int h, int mi, int s) {
    eng::DateTime t;
    eng::DateTime::TryMake(y, mo, d, h, mi, s, t);
    return t;
}

JsonValue MyBroRow(int con, int64_t user, int present, const char* name, const char* login) {
    return JsonValue::array({con, 77, user, 12, 20, 35, 4, 9, 1618, present, name, login, "Wolves"});
}

class BroList : public ::testing::Test {
protected:
    void SetUp() override { GameContext::current().Fresh(); }
    void TearDown() override { GameContext::current().Fresh(); }
    NetRecorder m_net;  // the web client, answered by hand
};

TEST_F(BroList, TheReplyRefillsTheListInPlaceAndClearsTheNewRewardFlag) {
    BroManager& bros = BroManager::instance();
    const std::vector<BroData>& held = bros.myBroDataList();
    bros.m_MyBroDataList.emplace_back();  // an old friend that the reply no longer lists
    bros.m_bIsNewReward = true;

    bros.load_BroDataList();
    ASSERT_EQ(NetRecorder::Current().requests().size(), 1u);
    EXPECT_EQ(NetRecorder::Current().requests()[0].type, NetRequest::MyBroLst);
    ASSERT_TRUE(NetRecorder::Current().deliverNext(JsonValue{
        {"ApprntInfo", {{"Data", JsonValue::array({MyBroRow(501, 9000000001LL, 1, "Ann", "2026-12-24 10:30:00"),
                                                   MyBroRow(502, 7, 2, "Bob", "0000-00-00 00:00:00")})}}}}));

    ASSERT_EQ(held.size(), 2u);  // the same list object the screens hold
    const BroData& ann = held[0];
    EXPECT_EQ(ann.ConnectionIdx, 501);
    EXPECT_EQ(ann.TotalBuyGoBell, 77);
    EXPECT_EQ(ann.UserID, 9000000001LL);
    EXPECT_EQ(ann.StartBroLv, 12);
    EXPECT_EQ(ann.RewardBroLv, 20);
    EXPECT_EQ(ann.UserLv, 35);
    EXPECT_EQ(ann.UserVIPLv, 4);
    EXPECT_EQ(ann.BorderIdx, 9);
    EXPECT_EQ(ann.RepMonIdx, 1618);
    EXPECT_TRUE(ann.TodayPresent);
    EXPECT_EQ(ann.UserName, "Ann");
    EXPECT_EQ(ann.LastLoginTime, At(2026, 12, 24, 10, 30, 0));
    EXPECT_EQ(ann.GuildNm, "Wolves");
    EXPECT_FALSE(held[1].TodayPresent);  // only the value 1 means sent
    EXPECT_EQ(held[1].LastLoginTime, eng::DateTime::MinValue);
    EXPECT_FALSE(bros.isNewReward());
}

TEST_F(BroList, AReplyWithoutTheListLeavesItEmpty) {
    BroManager& bros = BroManager::instance();
    bros.m_MyBroDataList.emplace_back();
    bros.load_BroDataList();
    ASSERT_TRUE(NetRecorder::Current().deliverNext(JsonValue{{"ApprntInfo", "none"}}));
    EXPECT_TRUE(bros.myBroDataList().empty());
}

TEST_F(BroList, RecommendedRowsCarryGuildAndLoginTimeOnlyWhenLongEnough) {
    const JsonValue six = JsonValue::array({42, 30, 2, 5, 1700, "Cid"});
    JsonValue seven = six;
    seven.push_back("Owls");
    JsonValue eight = seven;
    eight.push_back("2026-12-01 08:00:00");
    const BroData a(six, BroDataType::RecommendBro), b(seven, BroDataType::RecommendBro),
        c(eight, BroDataType::RecommendBro);
    EXPECT_EQ(a.UserID, 42);
    EXPECT_EQ(a.RepMonIdx, 1700);
    EXPECT_EQ(a.UserName, "Cid");
    EXPECT_EQ(a.GuildNm, "");
    EXPECT_EQ(b.GuildNm, "Owls");
    EXPECT_EQ(b.LastLoginTime, eng::DateTime::MinValue);
    EXPECT_EQ(c.LastLoginTime, At(2026, 12, 1, 8, 0, 0));

    const BroData history(JsonValue::array({43, 31, 6, 1701}), BroDataType::BroHistory);
    EXPECT_EQ(history.UserID, 43);
    EXPECT_EQ(history.UserLv, 31);
    EXPECT_EQ(history.BorderIdx, 6);
    EXPECT_EQ(history.RepMonIdx, 1701);
    EXPECT_EQ(history.UserName, "");

    // A short or broken row reads its missing cells as zero values instead of failing.
    const BroData shortRow(JsonValue::array({501, "x"}), BroDataType::MyBro);
    EXPECT_EQ(shortRow.ConnectionIdx, 501);
    EXPECT_EQ(shortRow.UserID, 0);
}

}  // namespace
