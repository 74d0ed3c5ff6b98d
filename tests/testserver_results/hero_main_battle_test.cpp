// The hero main screen around a battle: opened on hero 5 with the skills list scrolled, a stage
// started from a screen over it; the result's OK rebuilds the saved stack and the screen comes
// back on hero 5 with the list where it was, on the stats tab.
#include <gtest/gtest.h>

#include "ResultHarness.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/heroes/UI_UnitMain.h"

namespace {

class HeroMainBattle : public ResultE2E {};

constexpr int32_t kStage = 69;

}  // namespace

TEST_F(HeroMainBattle, TheScreenComesBackOnTheSavedHeroAfterTheResult) {
    LogIn();
    UnitData* five = UserMain::instance().get_UnitData(5);
    ASSERT_NE(five, nullptr);
    GameData::SelectedUnit = five;
    Open(UI_InfoType::Unit_Main);
    auto* screen = dynamic_cast<UI_UnitMain*>(UI().NowUiBase());
    ASSERT_NE(screen, nullptr);
    Tap(screen->m_aBtn_Tab[1].get());
    ASSERT_EQ(screen->m_CurrentTab, UI_UnitMain::UnitSkill);
    screen->m_aTabObj[1]->Find("m_ScrollTr")->transform().setLocalPosition({0.f, 180.f, 0.f});
    OpenStage(kStage);

    FinishBattle(kStage, 3);
    // The battle's own screens select other heroes; the saved form names hero 5.
    GameData::SelectedUnit = UserMain::instance().get_UnitData(1);
    Result_Clear* result = OpenClear();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(Click(Result_Clear::kOk));
    ASSERT_TRUE(RunUntil([] { return UI().FindUIBase(UI_InfoType::Unit_Main) != nullptr; }, 600));
    auto* again = dynamic_cast<UI_UnitMain*>(UI().FindUIBase(UI_InfoType::Unit_Main));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->unitdata(), UserMain::instance().get_UnitData(5));
    EXPECT_EQ(GameData::SelectedUnit, UserMain::instance().get_UnitData(5));
    EXPECT_EQ(again->m_CurrentTab, UI_UnitMain::UnitStat);
    EXPECT_EQ(again->m_aTabObj[1]->Find("m_ScrollTr")->transform().localPosition().y, 180.f);
}
