// The stage information and party screens register their controls under the touch-target table's
// ids, the party screen's hero icons only while a tutorial plays.
#include "StageScreenHarness.h"

#include <string>
#include <vector>

#include "screens/lobby/tutorial/TutoTargets.h"
#include "screens/stages/UI_NormalStgEnterInfo.h"
#include "screens/stages/UI_NormalStgEnterSetParty.h"
#include "ui/widgets/Unit_IconObj.h"
#include "test_support/TutoFixture.h"

namespace {

using Faults = std::vector<std::string>;

class StageTargets : public StageScreenE2E {
protected:
    void TearDown() override {
        StopFixtureTutorial();
        StageScreenE2E::TearDown();
    }
    static TutoManager& Tuto() { return TutoManager::instance(); }
};

TEST_F(StageTargets, TheStageInfoAndPartyScreensRegisterTheTableIds) {
    LogIn();
    OpenStage(65);
    UIBase* info = UI().NowUiBase();
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->uiInfoType(), UI_InfoType::NormalStageInfoEnter);
    EXPECT_EQ(CheckTutoTargets(Tuto(), "UI_NormalStgEnterInfo", info->object()), Faults{});

    StartFixtureTutorial();
    ASSERT_TRUE(Click(UI_NormalStgEnterInfo::kStageStart));
    UIBase* party = UI().NowUiBase();
    ASSERT_NE(party, nullptr);
    ASSERT_EQ(party->uiInfoType(), UI_InfoType::NormalStageSetPartyEnter);
    EXPECT_EQ(CheckTutoTargets(Tuto(), "UI_NormalStgEnterSetParty", party->object()), Faults{});
    std::vector<int> owned;
    for (const auto& [id, unit] : UserMain::instance().get_UnitDataDic())
        if (unit.evolutionNum() > 0) owned.push_back(id);
    ASSERT_FALSE(owned.empty());
    EXPECT_EQ(CheckTutoTargetFamily(Tuto(), "UI_NormalStgEnterSetParty", 8000, party->object(), owned), Faults{});
    EXPECT_EQ(CheckTutoTargetFamily(Tuto(), "UI_NormalStgEnterSetParty", 8500, party->object(), {0, 1}), Faults{});
    // 8500 + i follows the list's order.
    eng::Object* list = party->object()->Find("ListScroll/List");
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Tuto().FindBtn(8500 + i)->Obj.get(), list->GetChild(i)->Find("Collider")) << i;
    // The tutorial's touch of a hero's icon takes the hero into the party, as the player's tap does.
    auto* screen = dynamic_cast<UI_NormalStgEnterSetParty*>(party);
    ASSERT_NE(screen, nullptr);
    auto inParty = [screen](int32_t id) {
        for (const auto& icon : screen->partyIcons())
            if (icon.get() && icon.get()->tableID() == id) return true;
        return false;
    };
    int32_t outside = 0;
    for (int32_t id : owned)
        if (!inParty(id)) outside = id;
    ASSERT_NE(outside, 0) << "every owned hero is in the party already";
    Tuto().FindBtn(8000 + outside)->TouchEvent();
    EXPECT_TRUE(inParty(outside));
    // The start button under a list position is not any hero's icon.
    Tuto().BtnAdd(8501, party->object()->Find("StageStart"));
    EXPECT_EQ(CheckTutoTargetFamily(Tuto(), "UI_NormalStgEnterSetParty", 8500, party->object(), {0, 1}),
              Faults{"8501 (ListScroll/List/*/Collider): registered on StageStart"});
}

}  // namespace
