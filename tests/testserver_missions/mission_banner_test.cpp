// The completion banner: raised when a reply clears a mission, held back over the arena entry and
// the draw screens, never shown over the permanent-mission screen, and closed by a late touch or by
// itself.
#include "testserver_missions/MissionHarness.h"

#include <algorithm>
#include <fstream>

#include "data/rows/MissionTables.h"
#include "data/tables/TableDataManager.h"
#include "engine/Input.h"
#include "events/missions/screens/MissionComPopup.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "toolkit/TextMesh.h"

namespace {

using K = UI_InfoType;

class MissionBanner : public MissionE2E {
protected:
    static MissionComPopup* Banner(size_t i = 0) {
        const std::vector<PopupControl*> open = Banners();
        return i < open.size() ? dynamic_cast<MissionComPopup*>(open[i]) : nullptr;
    }
    static MissionSta State(int32_t idx) {
        const MissionData* m = missions().getDialyMissionData(MissionType::Daily, idx);
        return m ? m->sta() : MissionSta::Close;
    }
    // A reply's progress, as the request client hands it over.
    static void Progress(int32_t idx, int32_t count) {
        missions().updateMissionData(JsonValue::array({JsonValue::array({idx, count})}));
    }
    void Over(K kind) {
        UI().addUIMenu(kind);
        Step(2);
        ASSERT_EQ(UI().NowUiBase()->uiInfoType(), kind);
    }
};

TEST_F(MissionBanner, ProgressByScreenOnTop) {
    LogIn();
    // Over the lobby: 129 reaches its goal, one banner with its text, the daily tab's flag, and
    // the dailies stay ordered Clear before Open.
    ASSERT_EQ(State(129), MissionSta::Open);
    Progress(129, 5);
    Step(2);
    EXPECT_EQ(State(129), MissionSta::Clear);
    ASSERT_EQ(Banners().size(), 1u);
    const MissionTableData* table = TableDataManager::instance().get_MissionTableData(129);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(Banner()->m_MissionText->text(), *table->missionText());
    EXPECT_NE(Banner()->itemIcon(), nullptr);
    EXPECT_TRUE(missions().isComMissionTypes[0]);
    const std::vector<MissionData>& daily = missions().get_MissionList(MissionType::Daily);
    EXPECT_TRUE(std::is_sorted(daily.begin(), daily.end(), [](const MissionData& a, const MissionData& b) {
        return int(a.sta()) > int(b.sta());
    }));
    // The same entry again clears nothing new.
    Progress(129, 5);
    Step(2);
    EXPECT_EQ(Banners().size(), 1u);
    PopUpManager::instance().releaseAllPopUp();
    Step(2);

    // Over the draw screen: held back, then shown in clearing order when released.
    Over(K::GachaUI);
    Progress(257, 5);
    Progress(258, 10);
    Step(2);
    EXPECT_TRUE(Banners().empty());
    ASSERT_EQ(missions().UICompletePopList.size(), 2u);
    missions().showUIEndAlertPop();
    Step(2);
    EXPECT_TRUE(missions().UICompletePopList.empty());
    ASSERT_EQ(Banners().size(), 2u);
    EXPECT_EQ(Banner(0)->missionIndex(), 257);
    EXPECT_EQ(Banner(1)->missionIndex(), 258);
    PopUpManager::instance().releaseAllPopUp();
    UI().Dismiss_UI();
    Step(2);

    // Over the arena entry screen: held too, and a full load keeps it.
    Over(K::RankBattle_GameEnter);
    Progress(385, 10);  // already Clear: nothing
    Progress(386, 10);
    Step(2);
    EXPECT_TRUE(Banners().empty());
    ASSERT_EQ(missions().UICompletePopList.size(), 1u);
    missions().get_AllEventData(nullptr);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(missions().UICompletePopList.size(), 1u);
    missions().showUIEndAlertPop();
    Step(2);
    ASSERT_EQ(Banners().size(), 1u);
    EXPECT_EQ(Banner()->missionIndex(), 386);
    PopUpManager::instance().releaseAllPopUp();
    UI().Dismiss_UI();
    Step(2);

    // Over the permanent-mission screen: no banner, none held, the tutorial still asked.
    Over(K::MissionList_TotalMission);
    TutoManager::instance().clearStartChecks();
    Progress(130, 10);  // already Clear
    Progress(4, 5);
    Step(2);
    EXPECT_EQ(State(4), MissionSta::Clear);
    EXPECT_TRUE(Banners().empty());
    EXPECT_TRUE(missions().UICompletePopList.empty());
    const auto& asked = TutoManager::instance().startChecks();
    EXPECT_NE(std::find(asked.begin(), asked.end(), "TutoStoryStartCheck:MSNIDX_4"), asked.end());
}

TEST_F(MissionBanner, ALateTouchClosesItAndAloneItClosesAfterThreeSeconds) {
    LogIn();
    Progress(129, 5);
    Step(1);
    ASSERT_NE(Banner(), nullptr);
    eng::Input& input = eng::Input::instance();
    ASSERT_TRUE(RunUntil([] { return Banner() && Banner()->runTime() >= 0.28f; }, 30));
    input.Tap({10.f, 10.f});
    Step(3);
    ASSERT_NE(Banner(), nullptr) << "a touch before half a second is ignored";
    ASSERT_TRUE(RunUntil([] { return Banner() && Banner()->runTime() >= 0.6f; }, 30));
    input.Tap({10.f, 10.f});
    EXPECT_TRUE(RunUntil([] { return Banners().empty(); }, 5));

    // Untouched, it goes on the first frame past three seconds.
    Progress(130, 10);  // already Clear: nothing
    Progress(257, 5);
    Step(1);
    ASSERT_NE(Banner(), nullptr);
    ASSERT_TRUE(RunUntil([] { return Banner() && Banner()->runTime() >= 2.9f; }, 120));
    EXPECT_NE(Banner(), nullptr);
    EXPECT_TRUE(RunUntil([] { return Banners().empty(); }, 8));
}

TEST_F(MissionBanner, AMissionWithoutARewardShowsItsTextAlone) {
    const auto table = data / "tables" / "table_13.json";
    std::string text = ReadFile(table);
    const std::string row = "[258, 2, 0, 10, 3,";
    ASSERT_NE(text.find(row), std::string::npos);
    text.replace(text.find(row), row.size(), "[258, 2, 0, 10, 0,");
    std::ofstream(table) << text;
    LogIn();
    Progress(258, 10);
    Step(2);
    ASSERT_NE(Banner(), nullptr);
    EXPECT_EQ(Banner()->m_MissionText->text(), *TableDataManager::instance().get_MissionTableData(258)->missionText());
    EXPECT_EQ(Banner()->itemIcon(), nullptr);
    EXPECT_EQ(Banner()->m_GetItemTr->children().size(), 0u);
}

}  // namespace
