// The equipment window, its upgrade-success popup and the inventory register their controls under
// the touch-target table's ids.
#include "screens/items/EquipmentFixture.h"
#include "screens/items/InventoryFixture.h"

#include <string>
#include <vector>

#include "screens/lobby/tutorial/TutoTargets.h"

namespace {

using Faults = std::vector<std::string>;

TEST_F(EquipWindow, TheEquipmentWindowAndItsSuccessPopupRegisterTheTableIds) {
    Equipment_InfoWindow* w = OpenSlot(Hero(), 0);
    ASSERT_NE(w, nullptr);
    TutoManager& tuto = TutoManager::instance();
    EXPECT_EQ(CheckTutoTargets(tuto, "Equipment_InfoWindow", w->object()), Faults{});

    // The popup is built from its layout without the popup manager, so the test itself has to call
    // Release and Destroy when it is done.
    eng::Object* o = tk::Layouts::Instantiate(PopUpManager::LayoutPath(PopUpUI::UpgradeSuccessPop));
    auto* pop = o ? o->GetComponent<UpgradeSuccessPopControl>() : nullptr;
    ASSERT_NE(pop, nullptr);
    pop->initPopUp(PopupData(PopupType::Notice, "", "UpgradeSuccess"));
    EXPECT_EQ(CheckTutoTargets(tuto, "UpgradeSuccessPopControl", o), Faults{});
    EXPECT_FALSE(tuto.FindBtn(69)->m_PosChangeFlag) << "the OK button is not followed";
    pop->Release();
    eng::Object::Destroy(o);
}

TEST_F(InventoryScreen, TheInventoryRegistersItsTabDetailAndTheTutorialsItem) {
    TutoManager& tuto = TutoManager::instance();
    // The item needs both a row and a count before the screen opens: the second check expects a
    // target for the icon of item 3, which only exists if the item is held. An empty fault list
    // means that every expected id was found as the table describes it.
    EtcRow(3);
    user().set_UpdateEtcItem(3, 5);
    UI_Inventory* inv = Open();
    ASSERT_NE(inv, nullptr);
    EXPECT_EQ(CheckTutoTargets(tuto, "UI_Inventory", inv->object()), Faults{});
    inv->Set_TutoOri(3);
    EXPECT_EQ(CheckTutoTargets(tuto, "UI_Inventory::Set_TutoOri", inv->object()), Faults{});
}

}  // namespace
