// The hero main screen's comment-board button against the local server: the first page of the
// board of the hero shown is asked for by its table id and the fixture's two posts come back.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "StageScreenHarness.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/heroes/UI_UnitMain.h"

namespace {

class HeroBoard : public StageScreenE2E {};

}  // namespace

TEST_F(HeroBoard, TheBoardButtonAsksForTheShownHerosFirstPage) {
    LogIn();
    auto& heroes = UserMain::instance().get_UnitDataDic();
    ASSERT_FALSE(heroes.empty());
    UnitData& hero = heroes.begin()->second;
    GameData::SelectedUnit = &hero;
    UnitBoardMain::receivedPosts = -1;
    UI().addUIMenu(UI_InfoType::Unit_Main);
    Step(2);
    auto* screen = dynamic_cast<UI_UnitMain*>(UI().NowUiBase());
    ASSERT_NE(screen, nullptr);
    Tap(screen->m_TouchBoard);
    ASSERT_TRUE(RunUntil([] { return UnitBoardMain::receivedPosts >= 0; }, 600));
    EXPECT_EQ(UnitBoardMain::receivedPosts, 2);
    EXPECT_EQ(UnitBoardMain::nTableID, hero.unitTableID());
    bool sent = false;
    for (const auto& r : server->requests())
        if (r.name == "BrdLst") {
            sent = true;
            const JsonValue p = JsonValue::parse(r.payload, nullptr, false);
            EXPECT_EQ(p.value("MonIdx", -1), hero.unitTableID());
            EXPECT_EQ(p.value("In_Date", -1), 0);
            EXPECT_EQ(p.value("BrdIdx", -1), 0);
        }
    EXPECT_TRUE(sent);
}
