// The hero list, the hero main screen and its skills tab register their controls under the
// touch-target table's ids.
#include "screens/heroes/HeroFixture.h"

#include <string>
#include <vector>

#include "screens/heroes/UI_UnitList.h"
#include "screens/heroes/UI_UnitMain.h"
#include "screens/lobby/tutorial/TutoTargets.h"
#include "test_support/TutoFixture.h"

namespace {

using Faults = std::vector<std::string>;

// Opens hero screens through the HeroMain fixture and compares the fault list returned for a
// layout name and its root object with an empty one, so a failure prints the faults themselves.
// The tutorial is stopped before the base teardown runs.
class HeroTargets : public HeroMain {
protected:
    void TearDown() override {
        StopFixtureTutorial();
        HeroMain::TearDown();
    }
    static TutoManager& Tuto() { return TutoManager::instance(); }
};

TEST_F(HeroTargets, TheHeroMainScreenRegistersItsButtonsAndTabs) {
    UI_UnitMain* main = Open(Own(13));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(CheckTutoTargets(Tuto(), "UI_UnitMain", main->object()), Faults{});
}

TEST_F(HeroTargets, InATutorialTheHeroListRegistersItsCardsAndTheCombinationButton) {
    Own(12);
    Own(13);
    // The tutorial starts before the list is added, and a frame runs before the lookup, so the
    // list is built with the tutorial already on.
    StartFixtureTutorial();
    UIManager::instance().addUIMenu(UI_InfoType::UnitUI);
    eng::Engine::instance().RunFrames(1, kDt);
    UIBase* list = UIManager::instance().FindUIBase(UI_InfoType::UnitUI);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(CheckTutoTargets(Tuto(), "UI_UnitList", list->object()), Faults{});
    // The ids 12 and 13 are the heroes owned at the top of the test.
    EXPECT_EQ(CheckTutoTargetFamily(Tuto(), "UI_UnitList", 7000, list->object(), {12, 13}), Faults{});
}

}  // namespace
