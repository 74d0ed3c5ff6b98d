// The tutorial's steps on the hero list: which hero's card becomes the step's target, by promotion
// grade, by evolution (the first met on ties) and by the first-evolution check's hero.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeroFixture.h"
#include "player/account/UserMain.h"
#include "screens/heroes/UI_UnitList.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "ui/UIManager.h"

namespace {

class TutoHeroList : public HeroScreens {
protected:
    // Plays one waiting step whose start runs `handler` and answers the step's target id.
    static int TargetOf(int handler) {
        TutoManager& tuto = TutoManager::instance();
        tuto.ParseScript(R"([{"Kind":5,"Start":"","Update":"","End":"","Idx":"","Text":"T"},)"
                         R"({"Kind":0,"Start":")" + std::to_string(handler) + R"(","Update":"","End":"","Idx":""},)"
                         R"({"Kind":4,"Start":"","Update":"","End":"","Idx":""}])");
        tuto.TutoStoryStartCheck("T");
        const TutoData* step = tuto.TutoNowData();
        const int target = step ? step->TouchIndex : -1;
        tuto.TutoEnd();
        tuto.TutoDataList.clear();
        return target;
    }
    static void OpenList() {
        UIManager::instance().addUIMenu(UI_InfoType::UnitUI);
        eng::Engine::instance().RunFrames(1, kDt);
        ASSERT_NE(dynamic_cast<UI_UnitList*>(UIManager::instance().NowUiBase()), nullptr);
    }
};

TEST_F(TutoHeroList, TheStepsPointAtTheCardTheirRuleFinds) {
    // Account order 4, 2, 6, 3: 4 is unpromoted; 2 and 6 share the highest evolution.
    OwnHero(4, 5, 0);
    OwnHero(2, 3, 1);
    OwnHero(6, 3, 2);
    OwnHero(3, 1, 1);
    EXPECT_EQ(TargetOf(36), 0) << "no hero list open: nothing changes";
    OpenList();
    EXPECT_EQ(TargetOf(26), 7002) << "the first promoted hero";
    EXPECT_EQ(TargetOf(36), 7002) << "the highest evolution among promoted heroes, the first on ties";
    TutoManager::instance().UnitEvTableID = 3;
    EXPECT_EQ(TargetOf(46), 7003) << "the first-evolution check's hero";
    TutoManager::instance().UnitEvTableID = 99;
    EXPECT_EQ(TargetOf(46), 0) << "a hero not owned changes nothing";
}

}  // namespace
