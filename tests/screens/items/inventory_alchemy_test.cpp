// The inventory's alchemy tab: its filter and sort bar, the bag count, and the dismantle mode
// opened from a stone's detail button, with the web client answered by hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "InventoryFixture.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "screens/items/AlchemyRows.h"
#include "test_support/NetRecorder.h"
#include "test_support/PopupRecord.h"
#include "toolkit/TextMesh.h"
#include "ui/PopUpManager.h"
#include "ui/widgets/ItemInfoObj.h"

namespace {

class InventoryAlchemy : public InventoryScreen {
protected:
    void SetUp() override {
        InventoryScreen::SetUp();
        for (int i = 0; i <= 50; ++i) TextData::AlchemyUIText.set(i, "A" + std::to_string(i));
        TextData::AlchemyUIText.set(31, "A31:{0}|{1}");
        TextData::UnitUIText.set(1, "x{0}");
        user().updateSeverPoint(MoneyType::AlchemyBagSize, 30);
        user().updateSeverPoint(MoneyType::AlchemyPowder, 10);
        // Bag index: grade, option 1 and value, option 2 and value.
        Put(1, 6, 1, 10, 9, 5);   // attack 10, stat 5
        Put(2, 3, 5, 20, 6, 4);   // defence 24
        Put(3, 5, 2, 30, 10, 1);  // attack 30, stat 1
        Put(4, 2, 9, 4, 8, 2);    // stat 4, defence 2
        user().set_UpdateUpgradeUnitMat(101, 2);  // another kind in the All tab
    }
    static void Put(int bagIdx, int grade, int o1, int v1, int o2, int v2) {
        user().GetBagAlchemyDic().set(bagIdx, std::make_shared<AlchemyData>(grade, o1, v1, o2, v2));
    }
    static std::vector<int> Stones(const UI_Inventory* inv) {
        std::vector<int> out;
        for (const eng::Ref<Item_IconObj>& i : inv->viewItems())
            if (i->type() == M::Alchemy && i->object()->activeSelf()) out.push_back(i->tableID());
        return out;
    }
    static std::vector<int> Picks(const UI_Inventory* inv) {
        std::vector<int> out;
        for (const eng::Ref<Item_IconObj>& i : inv->alchemyDisList) out.push_back(i->tableID());
        return out;
    }
    static void TapIcon(Item_IconObj* icon) { Click(icon); }
    // The detail button on the stone's panel: the dismantle mode.
    static void EnterDismantle(UI_Inventory* inv, int bagIdx) {
        inv->set_ItemInfo(M::Alchemy, bagIdx);
        Click(inv->m_Btn_Detail);
    }
    NetRecorder net;
};

TEST_F(InventoryAlchemy, TheFilterKeepsOnlyPassingStonesCountedAndSortedBothWays) {
    UI_Inventory* inv = Open();
    ASSERT_NE(inv, nullptr);
    inv->TxtBagCount->setText("untouched");
    TapTab(inv, Tab::PmtMtr);
    EXPECT_EQ(Text(inv->TxtBagCount), "untouched");  // outside tab 5 the count is left alone
    TapTab(inv, Tab::Alchemy);
    EXPECT_TRUE(On(inv->AlchemyBackObj.get()));
    EXPECT_FALSE(On(inv->InvenBackObj.get()));
    EXPECT_EQ(Stones(inv), (std::vector<int>{1, 3, 2, 4}));  // grade, highest first
    EXPECT_EQ(Text(inv->TxtBagCount), "4/30");
    Click(inv->BtnSorts[1]);  // attack stones, highest first
    EXPECT_EQ(inv->viewItems().size(), 2u);
    EXPECT_EQ(Stones(inv), (std::vector<int>{3, 1}));
    EXPECT_EQ(Text(inv->TxtBagCount), "2/30");
    EXPECT_EQ(inv->m_nCurrentItemIndex, 3);  // the first shown stone is selected
    Click(inv->BtnSorts[1]);
    EXPECT_EQ(Stones(inv), (std::vector<int>{1, 3}));
    Click(inv->BtnSorts[3]);  // stat stones keep their own (descending) direction
    EXPECT_EQ(Stones(inv), (std::vector<int>{1, 4, 3}));
    EXPECT_FLOAT_EQ(inv->TxtBagCount->transform().localPosition().x, -11.2f);
}

TEST_F(InventoryAlchemy, PicksSurviveAFilterChangeAndATabChangeDropsThem) {
    UI_Inventory* inv = Open();
    ASSERT_NE(inv, nullptr);
    TapTab(inv, Tab::Alchemy);
    EnterDismantle(inv, 1);
    ASSERT_TRUE(inv->isDisMenu);
    EXPECT_TRUE(On(inv->TxtDisInfo));
    EXPECT_FALSE(On(inv->m_Cursor.get()));
    TapIcon(Icon(inv, M::Alchemy, 2));  // defence: hidden by the attack filter below
    TapIcon(Icon(inv, M::Alchemy, 3));
    EXPECT_FALSE(On(inv->TxtDisInfo));
    EXPECT_EQ(Text(inv->TxtGetAlchemyPowder), "A26:80");
    Click(inv->BtnSorts[1]);
    EXPECT_EQ(Picks(inv), (std::vector<int>{2, 3}));
    Click(inv->BtnDisProcess);
    EXPECT_EQ(PopupRecord::Current().requests().back().data->subtext(), "A31:A2 : x1\nA4 : x1\n|80");
    TapTab(inv, Tab::All);
    EXPECT_FALSE(inv->isDisMenu);
    EXPECT_TRUE(Picks(inv).empty());
    EXPECT_FALSE(Icon(inv, M::Alchemy, 2)->IconSelectObj->activeSelf());
    EXPECT_TRUE(On(inv->m_Cursor.get()));
}

TEST_F(InventoryAlchemy, TheAllTabPicksOnlyStonesAndThePickerSeesOnlyShownOnes) {
    UI_Inventory* inv = Open();
    ASSERT_NE(inv, nullptr);
    EnterDismantle(inv, 4);  // from the All tab
    ASSERT_TRUE(inv->isDisMenu);
    TapIcon(Icon(inv, M::PmtMtr, 101));
    EXPECT_TRUE(Picks(inv).empty());
    EXPECT_EQ(inv->m_CurrentItemType, M::Alchemy);  // the click fills no panel either
    // In tab 5 with the attack filter: the Rare mark reaches no shown stone, the Magic one none.
    TapTab(inv, Tab::Alchemy);
    EnterDismantle(inv, 1);
    Click(inv->BtnSorts[1]);
    Click(inv->BtnSelectDis);
    auto pickers = eng::FindObjectsOfType<UI_AlchemyGradeSelectWindow>();
    ASSERT_FALSE(pickers.empty());
    UI_AlchemyGradeSelectWindow* p = pickers.back();
    Click(p->BtnGradeSelect[1]);  // Magic: stone 4, hidden
    Click(p->BtnGradeSelect[2]);  // Rare: stone 2, hidden
    Click(p->BtnOk);
    EXPECT_TRUE(Picks(inv).empty());
}

TEST_F(InventoryAlchemy, TheDismantleReplyRemovesTheStonesAndKeepsTheModeOpen) {
    UI_Inventory* inv = Open();
    ASSERT_NE(inv, nullptr);
    TapTab(inv, Tab::Alchemy);
    EnterDismantle(inv, 1);
    TapIcon(Icon(inv, M::Alchemy, 4));
    TapIcon(Icon(inv, M::Alchemy, 2));
    Click(inv->BtnDisProcess);
    PopupRecord::Current().requests().back().data->del()(PopResult::Yes, PopupParam());
    ASSERT_EQ(net.requests().size(), 1u);
    EXPECT_EQ(net.requests()[0].type, NetRequest::AlchemysDis);
    ASSERT_TRUE(net.deliverNext(JsonValue::parse(R"({"AcmPwd": 60})")));
    EXPECT_TRUE(inv->isDisMenu);
    EXPECT_EQ(Icon(inv, M::Alchemy, 4), nullptr);
    EXPECT_EQ(Icon(inv, M::Alchemy, 2), nullptr);
    EXPECT_EQ(user().GetBagAlchemyDic().find(2), nullptr);
    EXPECT_EQ(Stones(inv), (std::vector<int>{1, 3}));
    EXPECT_EQ(Text(inv->TxtBagCount), "2/30");
    EXPECT_TRUE(Picks(inv).empty());
    EXPECT_TRUE(On(inv->TxtDisInfo));
    EXPECT_EQ(Text(inv->TxtGetAlchemyPowder), "A26:0");
    auto notices = eng::FindObjectsOfType<GetItemInfoObj>();
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back()->icons()[0]->have(), 50);
}

}  // namespace
