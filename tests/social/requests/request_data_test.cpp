// The help-request record: the own request from a reply's dictionary, a board row read by
// position, and the board's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/TimeManager.h"
#include "data/context/GameContext.h"
#include "player/account/UserMain.h"
#include "social/requests/RequestData.h"
#include "test_support/FixtureWorld.h"

namespace {

class RequestRecord : public ::testing::Test {
protected:
    void SetUp() override {
        GameContext::current().Fresh();
        FixtureWorld::Reset();
        // The stage rows must be loaded before a record is built, because the constructor looks up
        // the dungeon type there.
        ASSERT_TRUE(FixtureWorld::Load().ok);
    }
    void TearDown() override {
        FixtureWorld::Reset();
        GameContext::current().Fresh();
    }
};

TEST_F(RequestRecord, TheOwnRequestTakesItsStageDungeonTypeFromTheStageTable) {
    // The dictionary holds no dungeon type, so Elite can only come from the table row of stage
    // 4163. Name, hero and frame are passed in beside it, with the hero before the frame, the
    // reverse of a board row.
    const JsonValue dic = {{"ReqIdx", 33}, {"ReqFlg", 1}, {"ReqDate", "2024-05-02 10:00:00"}, {"StgIdx", 4163}};
    const RequestData r(dic, 2002, "Tester", 1011, 4);
    EXPECT_EQ(r.requestIdx(), 33);
    EXPECT_EQ(r.requestState(), RequestState::Clear);
    EXPECT_EQ(r.requestEndTime(), TimeManager::ParseExact("2024-05-02 10:00:00"));
    EXPECT_EQ(r.stgIdx(), 4163);
    EXPECT_EQ(r.requestDungeonType(), DungeonType::Elite);
    EXPECT_EQ(r.requestUserID(), 2002);
    EXPECT_EQ(r.requestUserNick(), "Tester");
    EXPECT_EQ(r.requestRepMonIdx(), 1011);
    EXPECT_EQ(r.requestUserFrmIdx(), 4);
}

TEST_F(RequestRecord, ADictionaryWithoutAnIndexIsNoRequestThoughTheRecordExists) {
    UserMain& user = UserMain::instance();
    // A stage alone does not make a request. Without ReqIdx the stage is not taken over either, so
    // stgIdx stays 0 although the dictionary says 66.
    const JsonValue dic = {{"StgIdx", 66}};
    user.set_MyRequestData(&dic);
    // The record exists even for an empty request. Code that wants to know whether there is one
    // has to ask isMyRequestData and not test the pointer.
    ASSERT_NE(user.myRequestData(), nullptr);
    EXPECT_EQ(user.myRequestData()->requestIdx(), 0);
    EXPECT_EQ(user.myRequestData()->stgIdx(), 0);
    EXPECT_EQ(user.myRequestData()->requestEndTime(), eng::DateTime::MinValue);
    EXPECT_FALSE(user.isMyRequestData());
}

TEST_F(RequestRecord, AStageWithoutARowGivesTheNormalDungeonType) {
    // The fixture has no row for stage 4190. The request stays valid with its index, and only the
    // type falls back to Normal.
    const JsonValue dic = {{"ReqIdx", 5}, {"ReqFlg", 0}, {"ReqDate", "2024-05-02 10:00:00"}, {"StgIdx", 4190}};
    const RequestData r(dic, 2002, "Tester", 0, 0);
    EXPECT_EQ(r.requestIdx(), 5);
    EXPECT_EQ(r.requestDungeonType(), DungeonType::Normal);
}

TEST_F(RequestRecord, ABoardRowIsReadByPositionFrameBeforeHero) {
    // The order is index, dungeon type, stage, user id, name, frame, hero, end time and state.
    // Frame and hero are both plain numbers, so a swap would show up only as wrong values: 3 is
    // the frame and 2061 the hero.
    const JsonValue row = JsonValue::array({17, 1, 4163, 123456, "Kim", 3, 2061, "2024-05-01 12:00:00", 0});
    const RequestData r = RequestData::FromRow(row);
    EXPECT_EQ(r.requestIdx(), 17);
    // Here the type comes from the row's second cell, where 1 means Elite.
    EXPECT_EQ(r.requestDungeonType(), DungeonType::Elite);
    EXPECT_EQ(r.stgIdx(), 4163);
    EXPECT_EQ(StageData(r.stgIdx()).worldNum(), 1);
    EXPECT_EQ(StageData(r.stgIdx()).stageNum(), 3);
    EXPECT_EQ(r.requestUserID(), 123456);
    EXPECT_EQ(r.requestUserNick(), "Kim");
    EXPECT_EQ(r.requestUserFrmIdx(), 3);
    EXPECT_EQ(r.requestRepMonIdx(), 2061);
    EXPECT_EQ(r.requestEndTime(), TimeManager::ParseExact("2024-05-01 12:00:00"));
    EXPECT_EQ(r.requestState(), RequestState::Wait);
}

TEST_F(RequestRecord, NumericTextCellsConvertAndAShortRowReadsZero) {
    // Four text cells are converted, with 13 becoming TribeDungeon. The five absent cells read as
    // zero and the end time as the minimum date, so a short row still gives a record.
    const RequestData r = RequestData::FromRow(JsonValue::array({"17", "13", "53313", "-5"}));
    EXPECT_EQ(r.requestIdx(), 17);
    EXPECT_EQ(r.requestDungeonType(), DungeonType::TribeDungeon);
    EXPECT_EQ(r.stgIdx(), 53313);
    EXPECT_EQ(r.requestUserID(), -5);  // a 32-bit id widened with its sign
    EXPECT_EQ(r.requestUserFrmIdx(), 0);
    EXPECT_EQ(r.requestEndTime(), eng::DateTime::MinValue);
}

TEST_F(RequestRecord, TheBoardShowsOpenRequestsFirstTheLaterEndFirst) {
    auto make = [](RequestState state, const char* end, int32_t idx) {
        RequestData r(idx);
        r.requestState(state);
        r.requestEndTime(TimeManager::ParseExact(end));
        return r;
    };
    // The cleared request has the latest end and still goes last, so the state is compared before
    // the time. Between the two waiting ones 11:00 goes before 09:00, giving 3, 2, 1.
    std::vector<RequestData> list = {make(RequestState::Clear, "2024-05-01 12:00:00", 1),
                                     make(RequestState::Wait, "2024-05-01 09:00:00", 2),
                                     make(RequestState::Wait, "2024-05-01 11:00:00", 3)};
    std::stable_sort(list.begin(), list.end(), RequestSort());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].requestIdx(), 3);
    EXPECT_EQ(list[1].requestIdx(), 2);
    EXPECT_EQ(list[2].requestIdx(), 1);
    // An entry must compare equal to itself, or the sort has no valid order to work with.
    EXPECT_EQ(RequestSort::Compare(list[0], list[0]), 0);
}

}  // namespace
