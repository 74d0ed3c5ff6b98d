// The town's manager against the local server: the rooms of the enter reply in its key order, the
// alarm behind the town badge, the battle points, and the plunder replies (targets, a plunder's
// gains and rooms, the log).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/MoneyType.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "testserver_town/TownFixture.h"

namespace {

// Replies are served by request name, sent for through the net manager, and handed by the
// request's callback to the TownManager singleton, whose lists are then read back together with
// the account. A reply has to be served before its request is sent, and the login has to come
// first, because it supplies the heroes, the held amounts and the clock. Manager and account keep
// their state between the steps of a test, so later checks build on earlier replies. The clock
// stands just past 10:00 and moves with frames or ClockTo, which lets the tests compare exact
// moments.
class TownManagerTest : public TownE2E {
protected:
    // The members go out in the order they were written, which the test of keys 3, 1, 2 depends
    // on. A failed wait inside Enter leaves that helper alone: the test is marked failed, but its
    // next lines still run.
    void EnterWith(JsonValue rooms) {
        Serve("AlbaEnter", Reply({{"AlbaLst", std::move(rooms)}}));
        Enter();
    }
    // The server answers by request name, so the target id 3301 has no bearing on the outcome; the
    // members passed in decide it.
    void Plunder(JsonValue members) {
        Serve("PlunderStart", Reply(std::move(members)));
        Net().Send_PlunderStart(3301, [](const JsonValue& reply) { TownManager::instance().Receive_PlunderStart(reply); });
        ASSERT_TRUE(Answered(NetRequest::PlunderStart));
    }
    // The id is the one member that varies, so a party's order and its dropped heroes can be told
    // by id.
    static JsonValue Hero(int32_t id) {
        return {{"MonIdx", id}, {"EvIdx", 1}, {"PmtRare", 1}, {"MonLv", 10}, {"TrdCnt", 0}, {"SkLv", {1, 1, 1, 1}}, {"ApySknNum", 0}};
    }
    // A hero the account lacks gives 0, just as the manager counts it, so expected sums can name
    // such heroes too.
    static int32_t Power(int32_t hero) {
        const UnitData* u = UserMain::instance().get_UnitData(hero);
        return u ? u->power() : 0;
    }
};

TEST_F(TownManagerTest, TheEnterReplyKeepsItsKeyOrderAndTheRoomsStates) {
    LogIn30();
    // The shared account's rooms: three empty ones.
    Enter();
    ASSERT_EQ(Town().townDataList().size(), 3u);
    for (const auto& room : Town().townDataList()) {
        EXPECT_EQ(room->townType(), TownType::Empty);
        EXPECT_FALSE(room->bMake());
    }

    ServeTownVariant("AlbaEnter", "AlbaEnter_town.json");
    Enter();
    // A reference to the manager's own list, so the checks after the later enters read the
    // refilled list through it.
    const auto& rooms = Town().townDataList();
    ASSERT_EQ(rooms.size(), 3u);
    EXPECT_EQ(rooms[0]->townIndex(), 2);
    EXPECT_EQ(rooms[1]->townIndex(), 1);
    EXPECT_EQ(rooms[2]->townIndex(), 3);
    // Looked up by room number, not by position: room 1 stands second in this reply.
    const TownData& gold = *Town().get_UserTownData(1);
    EXPECT_EQ(gold.townType(), TownType::GoldMine);
    EXPECT_TRUE(gold.bMake()) << "past its end, still working until collected";
    EXPECT_LT(gold.endTime(), TimeManager::GameNow());
    EXPECT_EQ(gold.heroList(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(gold.defCount(), 1);
    EXPECT_LT(gold.guardTime(), TimeManager::GameNow()) << "never plundered: no guard";
    const TownData& exp = *Town().get_UserTownData(2);
    // The 0 is an empty slot and keeps its place, so hero 5 stays in the third slot.
    EXPECT_EQ(exp.heroList(), (std::vector<int32_t>{3, 0, 5}));
    EXPECT_EQ(exp.startTime(), At("2026-12-25 09:00:00"));
    EXPECT_EQ(exp.makeHour(), 6);
    // The clock is just past 10:00, so this guard is still running, while room 1's guard time lies
    // in the past.
    EXPECT_EQ(exp.guardTime(), At("2026-12-25 10:30:00"));
    EXPECT_EQ(exp.defCount(), 0);
    // Hero 5 is in room 2's party; hero 4 is in no room's party.
    EXPECT_TRUE(Town().check_UseUnit(5));
    EXPECT_FALSE(Town().check_UseUnit(4));

    // Keys "3", "1", "2"; a room without a start is empty but keeps its heroes; keys that are no
    // room are left out.
    Town().selectTownData(Town().get_UserTownData(2));
    // Pairs that begin with a string build an object, so this is a map of five keys, of which 3, 1
    // and 2 are rooms. Sorted keys would put room 1 first and fail the order checks below.
    EnterWith({{"3", {{"MonLst", {4, 6}}}},
               {"x", {{"MonLst", {1}}}},
               {"1", {{"MonLst", {}}}},
               {"7", {{"MonLst", {1}}}},
               {"2", {{"MonLst", {8}}, {"AlbaKind", 3}, {"AlbaHour", 3}, {"StartTime", "2026-12-25 09:50:00"}}}});
    ASSERT_EQ(rooms.size(), 3u);
    EXPECT_EQ(rooms[0]->townIndex(), 3);
    EXPECT_EQ(rooms[1]->townIndex(), 1);
    EXPECT_EQ(rooms[2]->townIndex(), 2);
    EXPECT_EQ(rooms[0]->townType(), TownType::Empty);
    EXPECT_FALSE(rooms[0]->bMake());
    EXPECT_EQ(rooms[0]->heroList(), (std::vector<int32_t>{4, 6}));
    EXPECT_EQ(Town().selectTownData(), nullptr) << "a new list forgets the selected room";

    // The array form the shared fixture once held is no room list.
    Serve("AlbaEnter", Reply({{"AlbaLst", JsonValue::array()}}));
    // The three rooms of the previous reply are still held here, so an empty list afterwards shows
    // that the reply cleared them.
    Enter();
    EXPECT_TRUE(rooms.empty());
}

TEST_F(TownManagerTest, TheAlarmIsTheEarliestEndOfAWorkingRoom) {
    LogIn30();
    // MinValue stands for no alarm. It lies before every game time, so a plain comparison with the
    // clock would report a finished room; it has to be tested for first.
    Town().townCheckTime = eng::DateTime::MinValue;
    EXPECT_FALSE(Town().check_TownLevel()) << "no alarm";
    Town().townCheckTime = TimeManager::GameNow().AddMinutes(1);
    EXPECT_FALSE(Town().check_TownLevel()) << "before the end";
    // No frame runs between this line and the check, so both read the same moment, and the
    // comparison has to include equality.
    Town().townCheckTime = TimeManager::GameNow();
    EXPECT_TRUE(Town().check_TownLevel()) << "at the end";

    // Room 1 (gold, 09:00) is the earliest; room 2 (exp) ends at 15:00.
    ServeTownVariant("AlbaEnter", "AlbaEnter_town.json");
    Enter();
    EXPECT_TRUE(Town().check_TownLevel()) << "the login's alarm is untouched by the enter reply";
    // The alarm is the smallest end among the working rooms: 09:00 for room 1 against 09:00 plus 6
    // hours, 15:00, for room 2.
    Town().set_TownAlarm();
    EXPECT_EQ(Town().townCheckTime, At("2026-12-25 09:00:00"));
    EXPECT_TRUE(Town().check_TownLevel());

    // Room 1 collected, room 3 given a type and hours but not started: the alarm is room 2's end.
    Town().get_UserTownData(1)->set_EmptyTownData();
    const auto idle = Town().get_UserTownData(3);
    // A type and hours alone do not make a room work. Room 3 stays out of the alarm because it was
    // not started, which leaves room 2's 15:00 as the earliest end.
    idle->change_TownType(TownType::GoldMine);
    idle->set_MakeTime(1);
    EXPECT_TRUE(Town().check_TownLevel()) << "until recomputed, the old alarm stands";
    Town().set_TownAlarm();
    EXPECT_EQ(Town().townCheckTime, At("2026-12-25 15:00:00"));
    EXPECT_FALSE(Town().check_TownLevel());
    // ClockTo advances by the distance from the present game time, so the clock lands exactly on
    // the end and the inclusive comparison is tried again.
    ClockTo("2026-12-25 15:00:00");
    EXPECT_TRUE(Town().check_TownLevel());

    Town().get_UserTownData(2)->set_EmptyTownData();
    Town().set_TownAlarm();
    EXPECT_EQ(Town().townCheckTime, eng::DateTime::MinValue) << "no working room: no alarm";
    EXPECT_FALSE(Town().check_TownLevel());
}

TEST_F(TownManagerTest, BattlePointsCountOwnedHeroesAndTheAverageTruncates) {
    LogIn30();
    ServeTownVariant("AlbaEnter", "AlbaEnter_town.json");
    Enter();
    // Taken from the account's own units, so the expected values follow the hero data instead of
    // fixed numbers.
    const int32_t gold = Power(1) + Power(2), exp = Power(3) + Power(5);
    // Without this the comparisons below could pass as 0 against 0.
    ASSERT_GT(gold, 0);
    EXPECT_EQ(Town().get_TownBattlePointForIndex(1), gold);
    EXPECT_EQ(Town().get_TownBattlePointForIndex(2), exp) << "the empty slot counts nothing";
    EXPECT_EQ(Town().get_TownBattlePointForIndex(5), 0);
    // The divisor is the number of rooms with a type, here two of three, and the division drops
    // the fraction: sums of 301 and 200 would give 250.
    EXPECT_EQ(Town().get_TownAverageBattlePoint(), (gold + exp) / 2);
    // A type chosen on an idle room counts with its heroes; heroes the account lacks count nothing.
    Town().get_UserTownData(3)->set_MakeTownData({4, 9}, TownType::EquipEnchantMine, "", 3, false);
    // The room was filled with its working flag false, yet the divisor rises to 3: the type
    // counts, not the work. Hero 9 is missing from the expected sum because the account does not
    // own it.
    EXPECT_EQ(Town().get_TownAverageBattlePoint(), (gold + exp + Power(4)) / 3);

    EnterWith({{"1", {{"MonLst", {1}}}}});
    // The room has a hero but no type, so the divisor would be 0; the result has to be 0 without
    // dividing.
    EXPECT_EQ(Town().get_TownAverageBattlePoint(), 0) << "no room with a type";
}

TEST_F(TownManagerTest, APlunderListsGainsAboveTheHeldAmountsAndFillsTheRoomsNamed) {
    LogIn30();
    UserMain& account = UserMain::instance();
    // Read before the reply, because a reply carries new totals and each gain is the total minus
    // what was held.
    const int64_t gold = account.playerPoint(MoneyType::Gold);
    const int64_t gems = account.playerPoint(MoneyType::GoBell);
    const int64_t item65 = account.get_EtcItemCount(65);
    TownBattleUserData& rival = Town().townBattleUserData();
    rival.init();
    // Slot 0 gets a recognisable 99 beforehand. The reply names no room 0, so the value shows
    // whether the slot was left alone.
    rival.set_TownBattleRoomData(0, TownType::GoldMine, TownBattleResult::Win, std::vector<UnitData>{}, 99);

    JsonValue six = JsonValue::array();
    for (int32_t id : {1, 2, 3, 4, 5, 6}) six.push_back(Hero(id));
    // Totals, not amounts to add: gold is 100 below the held amount, gems 20 above it, item 65
    // equal. The item list becomes an array of id and total pairs, since its pairs begin with a
    // number, while the rooms become an object keyed by room number.
    const JsonValue reply = {
        {"Gold", gold - 100},
        {"GoBell", gems + 20},
        {"EtcItLst", {{65, item65}, {66, 9}}},
        {"PlunderLst",
         {{"1", {{"AlbaKind", 4}, {"WinLose", true}, {"MonLst", {Hero(1)}}}},
          {"2", {{"AlbaKind", 2}, {"RivalPower", 2100}, {"MonLst", six}, {"WinLose", false}}},
          {"3", {{"AlbaKind", 1}, {"MonLst", {Hero(3)}}}},
          {"7", {{"AlbaKind", 1}, {"MonLst", {}}}}}},
        {"PdCnt", 2},
        {"PdTime", "2026-12-25 10:00:00"},
        {"RewardPointLst", {{"2", 12}}}};
    // Has to be read before Plunder, which sets item 66 to 9 and would turn the expected gain into
    // 0.
    const int64_t item66 = account.get_EtcItemCount(66);
    Plunder(reply);

    const auto& gains = Town().getItemDataList();
    ASSERT_EQ(gains.size(), 3u) << "gold below the held amount lists nothing";
    EXPECT_EQ(gains[0].itemIconType(), MoneyType::GoBell);
    EXPECT_EQ(gains[0].itemCount(), 20);
    EXPECT_EQ(gains[1].itemIconType(), MoneyType::EtcIt);
    EXPECT_EQ(gains[1].itemID(), 65);
    EXPECT_EQ(gains[1].itemCount(), 0) << "an unchanged item still lists its line";
    EXPECT_EQ(gains[2].itemCount(), 9 - item66);
    EXPECT_EQ(account.playerPoint(MoneyType::Gold), gold) << "a lower total never lowers the gold";
    EXPECT_EQ(account.playerPoint(MoneyType::GoBell), gems + 20);
    EXPECT_EQ(account.get_EtcItemCount(66), 9);
    EXPECT_EQ(account.playerPoint(MoneyType::PdCnt), 2);

    const TownBattleData* empty = rival.townBattleData(1);
    ASSERT_NE(empty, nullptr);
    // Room 1 was sent with a win and a hero, but its AlbaKind of 4 reads as empty, and that
    // overrules both.
    EXPECT_EQ(empty->townType(), TownType::Empty);
    EXPECT_EQ(empty->townResult(), TownBattleResult::None) << "an empty room has no result, WinLose or not";
    EXPECT_FALSE(empty->monList().has_value());
    const TownBattleData* lost = rival.townBattleData(2);
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->townResult(), TownBattleResult::Lose);
    EXPECT_EQ(lost->enemyBattlePoint(), 2100);
    ASSERT_TRUE(lost->monList().has_value());
    ASSERT_EQ(lost->monList()->size(), 5u) << "a party holds five; the sixth is dropped";
    // The party keeps the reply's order, so heroes 1 to 5 stay and hero 6 is the one dropped.
    EXPECT_EQ(lost->monList()->front().unitTableID(), 1);
    // A missing WinLose differs from false: room 2 sent false and counts as lost.
    EXPECT_EQ(rival.townBattleData(3)->townResult(), TownBattleResult::None) << "no WinLose";
    ASSERT_NE(rival.townBattleData(0), nullptr) << "an absent room keeps its slot";
    EXPECT_EQ(rival.townBattleData(0)->enemyBattlePoint(), 99);
    EXPECT_EQ(Town().rewardPointLst(), (std::map<int32_t, int32_t>{{2, 12}}));

    // The same totals again grant nothing again; the reward points without a list are cleared.
    JsonValue again = reply;
    again.erase("RewardPointLst");
    // Emptied because an unchanged item still lists a line with 0, which would keep the gains from
    // being empty.
    again["EtcItLst"] = JsonValue::array();
    Plunder(again);
    // The gems' total now equals the held amount and the gold's is still below it, so neither
    // lists a line.
    EXPECT_TRUE(Town().getItemDataList().empty());
    EXPECT_EQ(account.playerPoint(MoneyType::GoBell), gems + 20);
    EXPECT_TRUE(Town().rewardPointLst().empty());
}

TEST_F(TownManagerTest, TargetsAndTheLogComeFromTheirReplies) {
    LogIn30();
    Net().Send_PlunderLst([](const JsonValue& reply) { TownManager::instance().Receive_PlunderLst(reply); });
    ASSERT_TRUE(Answered(NetRequest::PlunderLst));
    ASSERT_EQ(Town().townAttackDataList().size(), 4u);
    EXPECT_EQ(Town().townAttackDataList()[0].userNickName(), "한별");
    // The replay tests tap row 3 of this list to reach the same target.
    EXPECT_EQ(Town().townAttackDataList()[3].userID(), 3301);
    EXPECT_EQ(Town().townAttackDataList()[3].userNickName(), "Mirelle");

    // A log row is an array read by position, 13 values with the time last, so a row of two values
    // cannot be read.
    const JsonValue older = {3302, 20, "Old", 8, 0, 0, 0, 0, 0, 1, 1, 100, "2026-12-20 08:00:00"};
    const JsonValue newer = {3303, 21, "New", 8, 0, 0, 0, 8, 1, 1, 1, 100, "2026-12-25 08:00:00"};
    // The older fight is sent first, so finding the newer one in front shows that the manager
    // sorts by time.
    Serve("PlunderLog", Reply({{"Log", {older, {1, 2}, newer}}}));
    Net().Send_PlunderLog([](const JsonValue& reply) { TownManager::instance().Receive_PlunderLog(reply); });
    ASSERT_TRUE(Answered(NetRequest::PlunderLog));
    const auto& log = Town().townDefenceDataList();
    ASSERT_EQ(log.size(), 2u) << "a short row is left out";
    EXPECT_EQ(log[0].userNickName(), "New");
    EXPECT_EQ(log[1].userNickName(), "Old");
}

}  // namespace
