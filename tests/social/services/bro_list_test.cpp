// The friend list load, the friend record's row layouts, its last-seen text, reward rules and party
// heroes, and the friends badge with the piggy-backed new-reward flag.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "net/NetManager.h"
#include "data/context/GameContext.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Clock.h"
#include "player/heroes/UnitData.h"
#include "social/friends/BroManager.h"
#include "test_support/NetRecorder.h"

namespace {

// Also called for the static kNow below, before a test is running, so it makes no expectation of
// its own.
eng::DateTime At(int y, int mo, int d, int h, int mi, int s) {
    eng::DateTime t;
    eng::DateTime::TryMake(y, mo, d, h, mi, s, t);
    return t;
}

JsonValue MyBroRow(int con, int64_t user, int present, const char* name, const char* login) {
    // The order is connection, bell total, user id, start level, claimed level, user level, VIP
    // level, border, hero, present flag, name, last login and guild. The fixed numbers all differ,
    // so a column read from the wrong place shows up in the checks.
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
    // Held by reference as a screen would do. If the load replaced the list object instead of
    // refilling it, the checks through this name would fail.
    const std::vector<std::shared_ptr<BroData>>& held = bros.myBroDataList();
    bros.m_MyBroDataList.push_back(std::make_shared<BroData>());  // an old friend that the reply no longer lists
    bros.m_bIsNewReward = true;

    bros.load_BroDataList();
    // Loading only sends the request. The list and the flag change when the reply is delivered
    // below.
    ASSERT_EQ(NetRecorder::Current().requests().size(), 1u);
    EXPECT_EQ(NetRecorder::Current().requests()[0].type, NetRequest::MyBroLst);
    ASSERT_TRUE(NetRecorder::Current().deliverNext(JsonValue{
        {"ApprntInfo", {{"Data", JsonValue::array({MyBroRow(501, 9000000001LL, 1, "Ann", "2026-12-24 10:30:00"),
                                                   MyBroRow(502, 7, 2, "Bob", "0000-00-00 00:00:00")})}}}}));

    ASSERT_EQ(held.size(), 2u);  // the same list object the screens hold
    const BroData& ann = *held[0];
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
    EXPECT_FALSE(held[1]->TodayPresent);  // only the value 1 means sent
    // The all-zero date is no real date and becomes the minimum value, which stands for an unknown
    // login.
    EXPECT_EQ(held[1]->LastLoginTime, eng::DateTime::MinValue);
    EXPECT_FALSE(bros.isNewReward());
}

TEST_F(BroList, AFriendshipListedAgainKeepsItsRecordUpdated) {
    BroManager& bros = BroManager::instance();
    // The first reply lists connections 501 and 502; the second drops 501, repeats 502 with the
    // present flag set and adds 503. The kept record moves from position 1 to 0, so records are
    // matched by what they identify and not by position.
    bros.ReceiveMyBroList(JsonValue{{"ApprntInfo", {{"Data", JsonValue::array({MyBroRow(501, 1002, 0, "Bora", ""),
                                                                               MyBroRow(502, 1003, 0, "Kell", "")})}}}});
    ASSERT_EQ(bros.myBroDataList().size(), 2u);
    const std::shared_ptr<BroData> kell = bros.myBroDataList()[1];
    bros.ReceiveMyBroList(JsonValue{{"ApprntInfo", {{"Data", JsonValue::array({MyBroRow(502, 1003, 1, "Kell", ""),
                                                                               MyBroRow(503, 1004, 0, "Rin", "")})}}}});
    ASSERT_EQ(bros.myBroDataList().size(), 2u);
    // Compares the pointers: the same object must be reused and updated, because a screen row may
    // still hold it. An equal copy would not pass.
    EXPECT_EQ(bros.myBroDataList()[0], kell) << "a row made for Kell still shows Kell";
    EXPECT_TRUE(kell->TodayPresent) << "and what the new row says of him";
    EXPECT_EQ(bros.myBroDataList()[1]->UserName, "Rin");
}

TEST_F(BroList, AReplyWithoutTheListLeavesItEmpty) {
    BroManager& bros = BroManager::instance();
    bros.m_MyBroDataList.push_back(std::make_shared<BroData>());
    bros.load_BroDataList();
    // A text stands where an object with the rows is expected. It counts as a list of none, so the
    // friend added above has to go as well.
    ASSERT_TRUE(NetRecorder::Current().deliverNext(JsonValue{{"ApprntInfo", "none"}}));
    EXPECT_TRUE(bros.myBroDataList().empty());
}

TEST_F(BroList, RecommendedRowsCarryGuildAndLoginTimeOnlyWhenLongEnough) {
    // This layout differs from a friend row: the user id is first and the name sixth. The guild is
    // the seventh cell and the login time the eighth, and both are optional, so the three rows of
    // six, seven and eight cells each add one of them.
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

    // The shortest layout has only user id, level, border and hero, so the name stays empty. The
    // type passed to the constructor decides how the cells are read, since the row does not say
    // which layout it has.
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

// ---- records ----

class BroRecords : public ::testing::Test {
protected:
    void SetUp() override {
        GameContext::current().Fresh();
        // The last-seen text is measured against this clock, so it has to stand still for the
        // expected texts to hold.
        eng::Clock::instance().setFixed(kNow);
        // Reward levels 10, 20 and 30 of the test's own.
        ASSERT_TRUE(TableDataManager::instance().load_BroRewardData(
            JsonValue::array({JsonValue::array({10, 100}), JsonValue::array({20, 200}), JsonValue::array({30, 300})})));
        // The unit words have no space, while the closing text starts with its own. The code adds
        // the one between number and word, as in "1 days ago", and the words do not change for a
        // single unit.
        TextData::TimeText.set(8, "days");
        TextData::TimeText.set(9, "hours");
        TextData::TimeText.set(10, "minutes");
        TextData::TimeText.set(12, " ago");
    }
    void TearDown() override {
        // The clock is shared by the whole process, so a fixed time left behind would reach later
        // tests.
        eng::Clock::instance().useWallClock();
        GameContext::current().Fresh();
    }
    static std::shared_ptr<BroData> Friend(int start, int claimed, int level) {
        auto bro = std::make_shared<BroData>();
        bro->StartBroLv = start;
        bro->RewardBroLv = claimed;
        bro->UserLv = level;
        return bro;
    }
    static inline const eng::DateTime kNow = At(2026, 12, 25, 12, 0, 0);
    NetRecorder m_net;
};

TEST_F(BroRecords, LastSeenCountsWholeDaysThenHoursThenMinutes) {
    struct Case {
        eng::TimeSpan ago;
        const char* text;
    };
    // The largest unit that is not zero is shown and the rest is dropped, never rounded: 90
    // minutes are 1 hour, and 3 days 23:59 are still 3 days. Below one minute the text says 0
    // minutes.
    for (const Case& c : {Case{eng::TimeSpan(0, 25, 0, 0), "1 days ago"}, Case{eng::TimeSpan(0, 0, 90, 0), "1 hours ago"},
                          Case{eng::TimeSpan(0, 0, 59, 0), "59 minutes ago"}, Case{eng::TimeSpan(0, 0, 0, 20), "0 minutes ago"},
                          Case{eng::TimeSpan(3, 23, 59, 0), "3 days ago"}}) {
        BroData bro;
        bro.LastLoginTime = kNow - c.ago;
        EXPECT_EQ(bro.LastLoginTimeText(), c.text) << c.ago.totalMinutes() << " minutes";
    }
    // An empty or "no time" login reads as the minimum date: a huge day count.
    const BroData never(JsonValue::array({501, 0, 7, 1, 0, 5, 0, 1, 1, 0, "Nia", "", ""}), BroDataType::MyBro);
    const std::string text = never.LastLoginTimeText();
    EXPECT_EQ(text, std::to_string((kNow - eng::DateTime::MinValue).days()) + " days ago");
    // Guards the comparison above, which takes its expected number from the same minimum date and
    // would also pass if that date were a recent one.
    EXPECT_GT((kNow - eng::DateTime::MinValue).days(), 700000);
}

TEST_F(BroRecords, ARewardCountsOnlyAboveTheStartAndTheClaimedLevelUpToTheFriendsLevel) {
    struct Case {
        int start, claimed, level;
        bool claimable, grows;
    };
    // The reward levels are 10, 20 and 30. One is claimable if it lies above both the start and
    // the claimed level and not above the friend's level: with 15, 0, 25 that is 20. GrowReward
    // asks whether a level is still ahead of the friend, here 30. With 5, 0, 35 all are reached,
    // so nothing is left to grow for. With 30, 0, 40 the start level already rules out every
    // reward.
    for (const Case& c : {Case{15, 0, 25, true, true},    // 20 is open
                          Case{15, 20, 25, false, true},  // 20 claimed, 30 not reached
                          Case{20, 0, 20, false, true},   // 20 is the start level itself
                          Case{5, 0, 35, true, false},    // every level reached
                          Case{0, 0, 9, false, true}, Case{30, 0, 40, false, false}}) {
        const auto bro = Friend(c.start, c.claimed, c.level);
        EXPECT_EQ(bro->CheckReward(), c.claimable) << c.start << "/" << c.claimed << "/" << c.level;
        EXPECT_EQ(bro->GrowReward(), c.grows) << c.start << "/" << c.claimed << "/" << c.level;
    }
    // Without reward levels there is nothing to grow towards, even for a friend at level 1. SetUp
    // loads the table again for the next test.
    TableDataManager::instance().Dic_BroRewardTableData.clear();
    EXPECT_FALSE(Friend(0, 0, 1)->GrowReward());
}

TEST_F(BroRecords, TheBadgeNeedsAFriendAndTheTimeListOnlyEverSetsTheFlag) {
    BroManager& bros = BroManager::instance();
    // The second cell is the newest time and the third the time last seen. The flag is set only if
    // the newest is strictly later, so one second is enough and equal times are not.
    auto entry = [](const char* newer, const char* seen) { return JsonValue::array({2, newer, seen}); };
    bros.check_UpdateBroData(entry("2026-12-25 10:00:00", "2026-12-25 10:00:00"));
    EXPECT_FALSE(bros.isNewReward()) << "equal times are nothing new";
    bros.check_UpdateBroData(entry("2026-12-25 10:00:01", "2026-12-25 10:00:00"));
    EXPECT_TRUE(bros.isNewReward());
    // The flag is already set at this point, so the empty friend list alone holds the badge back.
    EXPECT_FALSE(bros.check_BroReward()) << "no friend, no badge";
    bros.check_UpdateBroData(entry("2026-12-24 10:00:00", "2026-12-25 10:00:00"));
    bros.check_UpdateBroData(JsonValue::array({2, "soon", ""}));
    EXPECT_TRUE(bros.isNewReward()) << "an older or unreadable entry never clears it";

    // This friend has claimed 20 and has not reached 30, so nothing is claimable and the badge can
    // come only from the flag. Clearing the flag below takes the badge away again.
    bros.m_MyBroDataList.push_back(Friend(15, 20, 25));
    EXPECT_TRUE(bros.check_BroReward()) << "the flag with one friend";
    bros.m_bIsNewReward = false;
    EXPECT_FALSE(bros.check_BroReward());
    // Level 20 is open for this one, so the badge returns without the flag.
    bros.m_MyBroDataList.push_back(Friend(15, 0, 25));
    EXPECT_TRUE(bros.check_BroReward()) << "a claimable friend";

    // The manager's own friend list reply clears the flag; the tab's refill leaves it.
    bros.m_bIsNewReward = true;
    const JsonValue reply{{"ApprntInfo", {{"Data", JsonValue::array({MyBroRow(501, 1002, 0, "Bora", "")})}}}};
    // Both calls read the same reply and rebuild the list. They differ in the flag, so a caller
    // that must not lose a pending reward mark needs the refill.
    bros.refill_MyBroList(reply);
    EXPECT_TRUE(bros.isNewReward());
    ASSERT_EQ(bros.myBroDataList().size(), 1u);
    bros.ReceiveMyBroList(reply);
    EXPECT_FALSE(bros.isNewReward());
}

TEST_F(BroRecords, APartyReadsSlotsOneToFiveInOrder) {
    auto hero = [](int id, int level) { return JsonValue{{"MonIdx", id}, {"EvIdx", 1}, {"PmtRare", 1}, {"MonLv", level}}; };
    BroData bro;
    // The slots are text keys. Slot 6 is outside the party and is ignored, and the empty slots 2,
    // 4 and 5 leave no gaps, so the hero of slot 3 becomes the second entry. The list follows the
    // slot numbers and not the order in which the keys are written here.
    bro.setUnitData(JsonValue{{"MonPartLst", {{"6", hero(6, 60)}, {"3", hero(3, 30)}, {"1", hero(1, 10)}}}});
    ASSERT_EQ(bro.unitList.size(), 2u);
    EXPECT_EQ(bro.unitList[0].unitTableID(), 1);
    EXPECT_EQ(bro.unitList[1].unitTableID(), 3);
    EXPECT_EQ(bro.unitList[1].level(), 30);
    // A reply without the party empties the list.
    bro.setUnitData(JsonValue{{"ResultCode", 0}});
    EXPECT_TRUE(bro.unitList.empty());
}

}  // namespace
