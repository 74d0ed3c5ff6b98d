// The relay tower's enter request against the local server's tower peer: the first enter fills
// the client's copy, a reset rebuilds the tower with one reset fewer, and a reset with none left
// is refused by the server and changes nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ElbaFixture.h"
#include "TestServer.h"

namespace {

class ElbaEnter : public ElbaE2E {
protected:
    // Sends "ElbaEnter" and counts the replies handed to the manager.
    int Enter(bool reset) {
        int replies = 0;
        NetManager::instance().Send_ElbaEnter(reset, [&replies](const JsonValue& data) {
            Elba().Receive_Elba(data);
            ++replies;
        });
        EXPECT_TRUE(Answered(NetRequest::ElbaEnter));
        Step(2);
        return replies;
    }
};

TEST_F(ElbaEnter, TheFirstEnterFillsTheTowerAndResetsCountDownUntilTheServerRefuses) {
    LogInLv40();
    ASSERT_EQ(Enter(false), 1);
    EXPECT_EQ(Elba().elbaLeftResetCount, 2);
    EXPECT_EQ(Elba().currentElbaIndex(), 1);
    EXPECT_EQ(Elba().currentFloor(), 1);
    ASSERT_EQ(Elba().elbaDataList().size(), 8u);
    EXPECT_EQ(Elba().elbaDataList()[2]->elbaType(), ElbaType::HolyPlace);
    EXPECT_EQ(Elba().elbaDataList()[4]->elbaType(), ElbaType::Reward);
    EXPECT_EQ(Elba().elbaDataList()[7]->floorNum(), 8);
    EXPECT_FLOAT_EQ(Elba().userElbaUnitDataDic().at(1).hpPer(), 0.7345f);
    EXPECT_FLOAT_EQ(Elba().userElbaUnitDataDic().at(2).hpPer(), 0.f);
    EXPECT_FLOAT_EQ(Elba().userElbaUnitDataDic().at(5).hpPer(), 1.f);
    EXPECT_EQ(Elba().monElbaUnitDataList().size(), 2u);
    // The moment is the server's now plus a day and ten seconds: well ahead of the client's clock.
    EXPECT_GT(Elba().elbaResetTime(), eng::DateTime::MinValue.AddDays(365 * 2000));
    const auto* top = dynamic_cast<const ElbaMonsterData*>(Elba().elbaDataList()[5].get());
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->monsterDataList().size(), 5u);
    EXPECT_EQ(top->repMonIdx(), 1);

    // An enter that is no reset answers the tower as it stands.
    ASSERT_EQ(Enter(false), 1);
    EXPECT_EQ(Elba().elbaLeftResetCount, 2);

    ASSERT_EQ(Enter(true), 1);
    EXPECT_EQ(Elba().elbaLeftResetCount, 1);
    ASSERT_EQ(Enter(true), 1);
    EXPECT_EQ(Elba().elbaLeftResetCount, 0);
    EXPECT_EQ(Elba().elbaDataList().size(), 8u);

    // None left: the server answers result code 1, the reply never reaches the manager.
    EXPECT_EQ(Enter(true), 0);
    EXPECT_EQ(Elba().elbaLeftResetCount, 0);
    EXPECT_EQ(Elba().elbaDataList().size(), 8u);
    const auto payloads = Payloads("ElbaEnter");
    ASSERT_EQ(payloads.size(), 5u);
    EXPECT_EQ(payloads[0]["Reset"], false);
    EXPECT_EQ(payloads[4]["Reset"], true);
    // The refusal is the web client's popup; the player closes it.
    ASSERT_GE(Popups(), 1);
    while (Popups() > 0) ASSERT_TRUE(Click("btn_OK"));

    // The server forgets its towers with its reset: the next enter copies the fixture again.
    server->reset();
    ASSERT_EQ(Enter(false), 1);
    EXPECT_EQ(Elba().elbaLeftResetCount, 2);
}

}  // namespace
