// The daily login calendar against the local game server, the date set through the server's
// clock: which cells are marked and current, the claim at opening and its notice with tomorrow's
// reward, the refresh that moves the current cell, and the cases that claim nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventHubHarness.h"
#include "data/rows/MissionTables.h"
#include "events/missions/screens/LoginMissionGetItemInfo.h"
#include "events/missions/MissionManager.h"
#include "events/missions/screens/DailyEvent.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/ScreenParts.h"

namespace {

// Login day d of the even months' set (main category 2).
constexpr int32_t LoginDay(int day) { return 6 * 8192 + 2 * 128 + day; }

class DailyCalendar : public EventHubE2E {
protected:
    // The lobby screen opens the calendar by itself on arrival while a day is Clear, and the
    // opening claims it; these tests open it as the lobby's button does and watch that claim, so
    // they stand in the minimal lobby.
    DailyCalendar() { minimalLobby = true; }
    // April 2027: 30 days, an even month, so the 31 rows of category 2 and 30 cells.
    static constexpr const char* kApril20 = R"({"Data": {"ResultCode": 0, "ServerTime": "2027-04-20 10:00:00"}})";

    // Logs in on that date with the shared missions and these login missions [index, count, state].
    void LogInWithLoginMissions(const std::string& rows, std::vector<std::pair<std::string, std::string>> more = {}) {
        std::string all = ReadFile(TestDataDir() / "server" / "GetAllMsnLst.json");
        const std::string tail = "[82049, 0, 0]";
        all.replace(all.find(tail), tail.size(), tail + (rows.empty() ? "" : ", " + rows));
        more.emplace_back("GetSerTm", kApril20);
        more.emplace_back("GetAllMsnLst", all);
        LogIn({more, {}});
    }
    // The lobby's calendar button.
    DailyEvent* OpenCalendar() {
        PopUpManager::instance().addPopDialog(PopUpUI::DailyEvent, std::nullopt);
        Step(2);
        return dynamic_cast<DailyEvent*>(PopUpManager::instance().getLastPopUp());
    }
    bool Settle() {
        return RunUntil([] {
            const NetManager& net = NetManager::instance();
            return !net.bConnecting && net.waitQueueCount() == 0;
        });
    }
    static LoginMissionGetItemInfo* Notice() {
        eng::Object* o = UI().object()->Find("LoginMissionGetItemInfo");
        return o ? o->GetComponent<LoginMissionGetItemInfo>() : nullptr;
    }
    static std::vector<int> MarkedDays(const DailyEvent* pop) {
        std::vector<int> out;
        for (const eng::Ref<DailyEventListItem>& cell : pop->m_MissionObjectList)
            if (cell->checkMarkShown()) out.push_back(cell->day());
        return out;
    }
    static std::vector<int> DaysUpTo(int last) {
        std::vector<int> out;
        for (int d = 1; d <= last; ++d) out.push_back(d);
        return out;
    }
    static std::string Back(const DailyEvent* pop, int day) {
        return pop->m_MissionObjectList[size_t(day - 1)]->m_ItemBack->spriteName();
    }
    static std::string Reward(const std::optional<GetItemData>& item) {
        if (!item) return "none";
        return std::to_string(int(item->itemIconType())) + ":" + std::to_string(item->itemID()) + "x" +
               std::to_string(item->itemCount());
    }
};

TEST_F(DailyCalendar, DayTwelveIsClaimedAtOpeningAndTheRefreshMovesOn) {
    LogInWithLoginMissions("[49420, 1, 1]");  // day 12 Clear
    ASSERT_FALSE(HasFatalFailure());
    // The claim's answer waits, so the opening is seen with the claim still out however fast the
    // loopback is.
    server->setFault({"GetMissionReward", testserver::FaultKind::Hold, 0, 1});
    DailyEvent* pop = OpenCalendar();
    ASSERT_NE(pop, nullptr);
    // A 30-day month shows 30 of the set's 31 rows; the last column is the big cell, 52 further right.
    ASSERT_EQ(pop->m_MissionObjectList.size(), 30u);
    const DailyEventListItem* seventh = pop->m_MissionObjectList[6].get();
    EXPECT_EQ(seventh->object()->name(), "Day7");
    EXPECT_EQ(seventh->transform().localPosition().x, 6 * 102.f + 52.f);
    EXPECT_NE(seventh->object()->Find("ItemBack")->GetComponent<tk::Sprite>()->width(),
              pop->m_MissionObjectList[5]->object()->Find("ItemBack")->GetComponent<tk::Sprite>()->width());
    EXPECT_EQ(pop->m_MissionObjectList[7]->transform().localPosition().y, -102.f);
    // The VIP bonus mark on day 7 only.
    EXPECT_TRUE(ui::Shown(seventh->m_vipBonusObj));
    EXPECT_EQ(seventh->m_vipText->text(), "V2");
    EXPECT_FALSE(ui::Shown(pop->m_MissionObjectList[5]->m_vipBonusObj));
    EXPECT_EQ(pop->m_MissionObjectList[19]->m_Num->text(), "x150000");
    // Cells 1-11 taken, 12 current and open, its claim already on its way.
    EXPECT_EQ(MarkedDays(pop), DaysUpTo(11));
    EXPECT_EQ(Back(pop, 12), "Event_02");
    EXPECT_EQ(Back(pop, 11), "Event_01");
    server->clearFaults("GetMissionReward");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Members("GetMissionReward", "MsnIdx"), (std::vector<std::string>{std::to_string(LoginDay(12))}));
    EXPECT_EQ(Members("GetMsnLst", "MsnTp"), (std::vector<std::string>{"6"}));

    // The notice: what the claim added to the held gold, and tomorrow the row at position 12.
    LoginMissionGetItemInfo* notice = Notice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(Reward(notice->m_TodayData), "3:0x2162000");
    EXPECT_EQ(Reward(notice->m_TomorrowData), "3:0x13000");
    EXPECT_EQ(user().playerPoint(MoneyType::Gold), 5002162000);  // the 64-bit total stays exact
    // Day 13 Open came back: cell 12 stays current, now taken.
    EXPECT_EQ(pop->m_nCurrentMissionIDX, LoginDay(13));
    EXPECT_EQ(pop->m_nCurrentSubCategory, 12);
    EXPECT_EQ(MarkedDays(pop), DaysUpTo(12));
    Step(12);  // the mark's spring is over
    EXPECT_EQ(pop->m_MissionObjectList[11]->m_CheckMark->transform().localScale().x, 1.f);

    // Closing the notice tries the next claim: nothing is due.
    ASSERT_TRUE(Tap(notice->CloseBtnObj.get()));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Notice(), nullptr);
    EXPECT_EQ(server->requests("GetMissionReward").size(), 1u);
    ASSERT_TRUE(Tap(pop->m_OutBtn->object()));
    Step(4);
    EXPECT_EQ(Popups(), 0);
}

TEST_F(DailyCalendar, TomorrowIsTheNextRowThenTheOtherSetsFirst) {
    // Day 30 Clear in a 30-day month; the reload brings day 31 Clear, claimed when the notice closes.
    LogInWithLoginMissions("[49438, 1, 1]", {{"GetMissionReward", R"({"Data": {"ResultCode": 0, "ItTp": 3, "ItIdx": 0, "ItNum": 5000030000}})"},
                                            {"GetMsnLst", R"({"Data": {"ResultCode": 0, "InitMsnLst": {"Data": [[49439, 1, 1]]}}})"}});
    ASSERT_FALSE(HasFatalFailure());
    DailyEvent* pop = OpenCalendar();
    ASSERT_NE(pop, nullptr);
    ASSERT_TRUE(Settle());
    LoginMissionGetItemInfo* notice = Notice();
    ASSERT_NE(notice, nullptr);
    // The 31st row of the set, although the month has 30 days.
    EXPECT_EQ(Reward(notice->m_TomorrowData), "3:0x31000");
    // Day 31 has no cell this month: nothing is current, so closing the notice claims nothing.
    EXPECT_EQ(pop->m_nCurrentSubCategory, 31);
    EXPECT_FALSE(pop->m_CurrentMissionItem);
    ASSERT_TRUE(Tap(notice->CloseBtnObj.get()));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server->requests("GetMissionReward").size(), 1u);
    // Past the set's rows, tomorrow is the first row of the odd months' set (category 3).
    EXPECT_EQ(Reward(pop->TomorrowItemInfo(31)), "3:0x2000");
}

TEST_F(DailyCalendar, WithoutAClaimableDayNothingIsSent) {
    // The shared account holds no login mission: the month's last cell is current and taken.
    LogInWithLoginMissions("");
    ASSERT_FALSE(HasFatalFailure());
    DailyEvent* pop = OpenCalendar();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->m_nCurrentMissionIDX, 0);
    EXPECT_EQ(MarkedDays(pop), DaysUpTo(30));
    EXPECT_EQ(Back(pop, 30), "Event_02");
    ASSERT_TRUE(Tap(pop->m_OutBtn->object()));
    Step(4);

    // Today taken: the login mission is day 13, Open; day 12 is current and marked.
    MissionManager::instance().ReceiveLoginMissionData(
        JsonValue::parse(R"({"InitMsnLst": {"Data": [[49421, 0, 0]]}})"));
    pop = OpenCalendar();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(MarkedDays(pop), DaysUpTo(12));
    EXPECT_EQ(Back(pop, 12), "Event_02");
    // A tap on the current cell or on another day's asks for nothing.
    ASSERT_TRUE(Tap(pop->m_MissionObjectList[11]->m_Collider->object()));
    ASSERT_TRUE(Tap(pop->m_MissionObjectList[4]->m_Collider->object()));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(server->requests("GetMissionReward").empty());
    EXPECT_EQ(Notice(), nullptr);
}

}  // namespace
