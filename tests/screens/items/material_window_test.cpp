// The promotion material window over the hero main screen: the main panel by slot state, the
// equip and quick-equip requests with their gold, the recipe chain of the side panel, crafting,
// refresh and save/restore, driven through the window with the web client answered by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/rows/MaterialTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "platform/Log.h"
#include "screens/heroes/HeroFixture.h"
#include "screens/items/Material_IconObj.h"
#include "screens/items/Material_InfoWindow.h"
#include "screens/items/Navigation_Obj.h"
#include "test_support/NetRecorder.h"
#include "test_support/PopupRecord.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"

namespace {

// Sets up a small economy with numbers that can be followed by hand: 100000 gold, material 201
// made from 3 of 101 and 2 of 102, and one 101 short of nothing but two more. The tests change
// recipes and counts from there, and requests stay in the recorder until a test answers them.
class MaterialWindow : public HeroMain {
protected:
    // The texts are replaced by short marks such as "U20:{0}", so an expected string shows which
    // entries were used and how they were put together.
    void SetUp() override {
        HeroMain::SetUp();
        for (auto [i, text] : std::vector<std::pair<int, const char*>>{{6, "U6"}, {7, "U7"}, {13, "have"}, {15, "U15"},
                                                                        {16, "U16"}, {18, "need lv"}, {19, "U19:{0}"},
                                                                        {20, "U20:{0}"}, {32, "U32"}})
            TextData::UnitUIText.set(i, text);
        TextData::PopUpText.set(66, "pay {0}");
        for (int k = 17; k <= 20; ++k) TextData::StatTypeText.set(k, "S" + std::to_string(k));
        // The example's prices: the crafted material costs 100, its ingredients 20 each.
        tables().Dic_UpgradeUnitMatGradeTableData.find(1)->needGold = 20;
        tables().Dic_UpgradeUnitMatGradeTableData.find(2)->needGold = 100;
        UserMain::instance().updateSeverPoint(MoneyType::Gold, 100000);
        // 201 needs 3 of 101 (1 held) and 2 of 102 (2 held).
        Recipe(201, {{101, 3}, {102, 2}});
        // Every count is set to 0 first, so a test depends only on the two counts given below and
        // those it sets itself.
        for (int id : {101, 102, 103, 104, 201, 202, 203, 204}) UserMain::instance().set_UpdateUpgradeUnitMat(id, 0);
        UserMain::instance().set_UpdateUpgradeUnitMat(101, 1);
        UserMain::instance().set_UpdateUpgradeUnitMat(102, 2);
    }
    static TableDataManager& tables() { return TableDataManager::instance(); }
    static UpgradeUnitMatTableData* Mat(int id) { return tables().Dic_UpgradeUnitMatTableData.find(id); }
    // Rewrites the recipe in the shared table row. Both arrays are cleared first, or a shorter
    // recipe would keep entries of a longer one. The makeable flag follows the list, so an empty
    // list turns the material into one without a recipe. The entries must fit the row's fixed
    // arrays.
    static void Recipe(int id, std::vector<std::pair<int, int>> entries) {
        UpgradeUnitMatTableData* row = Mat(id);
        ASSERT_NE(row, nullptr);
        row->aMatID = {};
        row->aMatNum = {};
        for (size_t i = 0; i < entries.size(); ++i) {
            row->aMatID[i] = entries[i].first;
            row->aMatNum[i] = entries[i].second;
        }
        row->bMake = !entries.empty();
    }
    // Hero 1 with material `mat` in slot `slot` in the given state; the window opened on it.
    Material_InfoWindow* OpenOn(int mat, UpgradeMatState state, int slot = 0, int level = 20) {
        // The slot index counts from 0 here, while requests and replies count from 1. The hero
        // must be the selected unit before the window opens, because the equip tests read their
        // hero from there.
        UnitData* u = Own(1, 3, 1);
        u->setUpdateExp(level, 0);
        u->upgradeUnitMat()[size_t(slot)] = UpgradeUnitMatData(mat, state, 0);
        GameData::SelectedUnit = u;
        UIManager::instance().Open<Material_InfoWindow>({u->upgradeUnitMat()[size_t(slot)], slot});
        Frames(10);  // the window's opening scale (0.3 s) settles before the player taps it
        return dynamic_cast<Material_InfoWindow*>(UIManager::instance().FindUIBase(UI_InfoType::Material_InfoWindow));
    }
    // The material ids of the side panel's path, from the first entry to the one now shown.
    // Comparing the whole list catches wrong order and leftovers, not just a wrong length.
    static std::vector<int> Chain(const Material_InfoWindow* w) {
        std::vector<int> ids;
        for (const eng::Ref<Material_IconObj>& i : w->chainIcons()) ids.push_back(i->MatData()->tableID);
        return ids;
    }
    static bool On(eng::Object* o) { return o && o->activeInHierarchy(); }
    static bool On(const eng::Ref<eng::Object>& o) { return On(o.get()); }
    template <class T>
    static bool On(const eng::Ref<T>& c) {
        return c && c->object()->activeInHierarchy();
    }
    static std::string Text(const eng::Ref<tk::TextMesh>& t) { return t ? std::string(t->text()) : "<none>"; }
    static const PopUpManager::Request* LastPopup() {
        const auto& r = PopupRecord::Current().requests();
        return r.empty() ? nullptr : &r.back();
    }
    // A missing key gives "absent", which no expected value equals, so a field that was never sent
    // fails with a readable message.
    static std::string Payload(const NetRecorder::Request& r, const std::string& key) {
        for (const auto& [k, v] : r.payload)
            if (k == key) return v;
        return "absent";
    }

    NetRecorder net;
};

// The price is that of the material itself plus that of each missing ingredient, followed down
// through the recipes. Counts already held reduce only what is missing.
TEST_F(MaterialWindow, QuickEquipGoldWalksEachShortEntryOnce) {
    Material_InfoWindow* w = OpenOn(201, UpgradeMatState::HAVE);
    ASSERT_NE(w, nullptr);
    platform::LogCapture log;
    // 100 + (3 - 1) x 20; B is held in full.
    EXPECT_EQ(w->calc_QuickEquipNeedGold(*Mat(201)), 140);
    // With A made from 2 of 103 the walk goes on inside A once, not once per missing A.
    Recipe(101, {{103, 2}});
    // The two missing 103 add 2 x 20, giving 100 + 40 + 40 = 180. If the walk entered 101's recipe
    // once for each of the two missing 101, it would add 80 and reach 220.
    EXPECT_EQ(w->calc_QuickEquipNeedGold(*Mat(201)), 140 + 2 * 20);
    EXPECT_FALSE(log.containsSubstr("own ingredient"));
    // A recipe that comes back to 201 stops that path, logged, with a finite price.
    Recipe(101, {{201, 1}});
    // 101 now needs 201, which is already on the path. The walk has to stop there, or it would
    // never end; the two missing 101 are still charged, so the price is 140 again.
    EXPECT_EQ(w->calc_QuickEquipNeedGold(*Mat(201)), 140);
    EXPECT_TRUE(log.containsSubstr("own ingredient"));
}

// The quoted 140 is the sum from the gold walk: 100 for 201 and 2 x 20 for the missing 101. The
// same dialog is answered with No, with Yes, and with Yes while short of gold.
TEST_F(MaterialWindow, QuickEquipAsksForTheGoldAndSendsOnYesOnly) {
    Material_InfoWindow* w = OpenOn(201, UpgradeMatState::HAVE, 2);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(On(w->m_Btn_QuickEquip));
    EXPECT_FLOAT_EQ(w->m_Btn_MainEquip->object()->transform().localPosition().x, -100.f);
    Click(w->m_Btn_QuickEquip);
    ASSERT_TRUE(LastPopup() && LastPopup()->data);
    EXPECT_EQ(LastPopup()->data->subtext(), "pay 140");
    LastPopup()->data->del()(PopResult::No, PopupParam());
    EXPECT_TRUE(net.requests().empty());
    Click(w->m_Btn_QuickEquip);
    LastPopup()->data->del()(PopResult::Yes, PopupParam());
    ASSERT_EQ(net.requests().size(), 1u);
    EXPECT_EQ(net.requests()[0].type, NetRequest::PmtMtrWr);
    EXPECT_EQ(Payload(net.requests()[0], "MonIdx"), "1");
    // The window was opened on slot index 2, and the request names slot 3.
    EXPECT_EQ(Payload(net.requests()[0], "PmtMtrSlotIdx"), "3");
    // Short of gold: the purchase offer, nothing sent.
    UserMain::instance().updateSeverPoint(MoneyType::Gold, 10);
    // With 10 gold against a price of 140, the Yes must not add a request, so the recorder still
    // holds the one from before.
    Click(w->m_Btn_QuickEquip);
    LastPopup()->data->del()(PopResult::Yes, PopupParam());
    EXPECT_EQ(net.requests().size(), 1u);
}

// One ingredient uses the middle slot, two use the outer ones, and three use all. A slot's index
// is therefore not the ingredient's index.
TEST_F(MaterialWindow, RecipeSlotsByEntryCountWithShortCountsInRed) {
    struct Case {
        std::vector<std::pair<int, int>> recipe;
        std::vector<float> xs;
    };
    for (const Case& c : {Case{{{101, 3}}, {0.f}}, Case{{{101, 3}, {102, 2}}, {-91.5f, 91.f}},
                          Case{{{101, 3}, {102, 2}, {103, 1}}, {-91.5f, 0.f, 91.f}}}) {
        SCOPED_TRACE(c.recipe.size());
        Recipe(201, c.recipe);
        Material_InfoWindow* w = OpenOn(201, UpgradeMatState::HAVE);
        ASSERT_NE(w, nullptr);
        w->set_SubWindow();
        ASSERT_TRUE(On(w->m_Sub_Combine));
        ASSERT_EQ(w->recipeIcons().size(), c.xs.size());
        for (size_t i = 0; i < c.xs.size(); ++i)
            EXPECT_FLOAT_EQ(w->recipeIcons()[i]->object()->transform().localPosition().x, c.xs[i]);
        int backs = 0;
        // Backgrounds are counted, not just icons, because an unused slot must hide its background
        // too.
        for (const auto& b : w->m_aComMatBack) backs += On(b.get());
        EXPECT_EQ(backs, int(c.xs.size()));
        // 101: 1 held of 3 → red; 102: 2 of 2 → plain.
        const size_t first = c.xs.size() == 1 ? 1 : 0;
        EXPECT_EQ(Text(w->m_aUnderItem[first]), TextData::UI_Red("1") + " / 3");
        // With two ingredients the second count stands in slot 2, and with three in slot 1.
        // Reading slot 1 in the first case would find the unused middle slot.
        if (c.xs.size() > 1) { EXPECT_EQ(Text(w->m_aUnderItem[c.xs.size() == 2 ? 2 : 1]), "2 / 2"); }
        // This is the price of one crafting step, 201's own 100. The missing ingredients are not
        // added here, unlike in the 140 of quick-equip.
        EXPECT_EQ(Text(w->m_ComPrice), "100");
        // The window is closed and given a frame to go, so the next round opens a new one instead
        // of finding this one.
        w->OutEvent();
        Frames(1);
    }
}

// With STR and CON at 0, INT and DEX move up into rows 0 and 1, and row 2 stays hidden. The second
// half checks which buttons a slot state allows.
TEST_F(MaterialWindow, StatRowsPackFromTheTopAndButtonsFollowTheSlot) {
    UpgradeUnitMatTableData* row = Mat(203);
    row->STR = row->CON = 0;
    row->INT = 4;
    row->DEX = 7;
    Material_InfoWindow* w = OpenOn(203, UpgradeMatState::None);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Text(w->m_aOptionName[0]), "S19");
    EXPECT_EQ(Text(w->m_aOptionValue[0]), "+4");
    EXPECT_EQ(Text(w->m_aOptionName[1]), "S20");
    EXPECT_EQ(Text(w->m_aOptionValue[1]), "+7");
    EXPECT_FALSE(On(w->m_aOptionName[2]));
    // None: only the sub-menu button, captioned for a makeable material.
    EXPECT_TRUE(On(w->m_Btn_MainSubMenu));
    EXPECT_FALSE(On(w->m_Btn_MainEquip));
    EXPECT_EQ(w->m_Sp_SubMenuText->spriteName(), "ButtonText_43");
    w->OutEvent();
    Frames(1);

    // A slot that is already set offers nothing. With the material at hand but the hero at level
    // 5, below the required 10, the equip buttons give way to the red level text and only the
    // sub-menu button stays.
    struct Case {
        UpgradeMatState state;
        int level;
        bool submenu, equip, quick, alert;
    };
    for (const Case& c : {Case{UpgradeMatState::SET, 20, false, false, false, false},
                          Case{UpgradeMatState::HAVE, 5, true, false, false, true}}) {
        SCOPED_TRACE(int(c.state));
        w = OpenOn(201, c.state, 0, c.level);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(On(w->m_Btn_MainSubMenu), c.submenu);
        EXPECT_EQ(On(w->m_Btn_MainEquip), c.equip);
        EXPECT_EQ(On(w->m_Btn_QuickEquip), c.quick);
        EXPECT_EQ(On(w->m_AlertText), c.alert);
        if (c.alert) { EXPECT_EQ(Text(w->m_AlertText), TextData::UI_Red("need lv : 10")); }
        w->OutEvent();
        Frames(1);
    }
}

// The button's click changes its meaning with the held count: a toast at 0, the equip request from
// 1 on. Each call of set_EquipButton must replace the former handler.
TEST_F(MaterialWindow, EquipButtonRebindsWithoutStackingAndLooksDisabledWithNoneHeld) {
    Material_InfoWindow* w = OpenOn(201, UpgradeMatState::HAVE);
    ASSERT_NE(w, nullptr);
    // None held: the disabled look and the alert toast.
    w->set_EquipButton(true);
    EXPECT_EQ(w->m_Sp_EquipBtn->spriteName(), "CommonButton_Disable");
    EXPECT_EQ(w->equipClickKind(), 2);
    Click(w->m_Btn_MainEquip);
    EXPECT_EQ(LastPopup()->text, "U20:U7U6");
    UserMain::instance().set_UpdateUpgradeUnitMat(201, 1);
    // Called three times on purpose. If the handlers piled up, the single tap below would send
    // more than one request, or show the old toast as well.
    for (int i = 0; i < 3; ++i) w->set_EquipButton(true);
    EXPECT_EQ(w->equipClickHandlers(), 1);
    EXPECT_EQ(w->m_Sp_EquipBtn->spriteName(), "CommonButton_02_off");
    Click(w->m_Btn_MainEquip);
    ASSERT_EQ(net.requests().size(), 1u);
    EXPECT_EQ(net.requests()[0].type, NetRequest::PmtMtrWr);
}

// Valid slot numbers in a reply run from 1 to 6. The first half hands the window a reply with slot
// 7, the second half equips for real into index 4.
TEST_F(MaterialWindow, EquipReplySetsTheSlotAndCountsAndAnOutOfRangeSlotIsRefused) {
    UserMain::instance().set_UpdateUpgradeUnitMat(201, 1);
    Material_InfoWindow* w = OpenOn(201, UpgradeMatState::HAVE, 4);
    ASSERT_NE(w, nullptr);
    UnitData* u = GameData::SelectedUnit;
    platform::LogCapture log;
    w->ReciveEquipMaterial({{"PmtMtrSlotIdx", 7}, {"Gold", 5}});
    EXPECT_TRUE(log.containsSubstr("names slot 7"));
    // The refused reply also carried 5 gold. The balance still reads 100000, so the slot is
    // checked before anything of the reply is applied.
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::Gold), 100000);
    for (int i = 0; i < 6; ++i)
        if (u->upgradeUnitMat()[size_t(i)]) { EXPECT_NE(u->upgradeUnitMat()[size_t(i)]->state(), UpgradeMatState::SET) << i; }
    EXPECT_EQ(UIManager::instance().NowUiBase(), w);
    Click(w->m_Btn_MainEquip);
    ASSERT_EQ(net.requests().size(), 1u);
    EXPECT_EQ(Payload(net.requests()[0], "PmtMtrSlotIdx"), "5");
    ASSERT_TRUE(net.deliverNext(
        {{"PmtMtrSlotIdx", 5}, {"Gold", 77}, {"PmtMtrLst", JsonValue::array({{{"PmtMtrIdx", 201}, {"PmtMtrCnt", 0}}})}}));
    // Slot 5 of the reply is index 4 of the hero's list. Gold and counts are taken as the new
    // totals: 77 gold, and no 201 left after the one was used. The window then closes by itself.
    EXPECT_EQ(u->upgradeUnitMat()[4]->state(), UpgradeMatState::SET);
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::Gold), 77);
    EXPECT_EQ(UserMain::instance().get_UpgradeUnitMatCount(201), 0);
    EXPECT_EQ(UIManager::instance().FindUIBase(UI_InfoType::Material_InfoWindow), nullptr);
}

TEST_F(MaterialWindow, ChainHoldsFiveAndGoingBackDropsEveryLaterEntry) {
    // 201 → 101 → 103 → 104 → 102 → 202 (each makeable).
    Recipe(101, {{103, 1}});
    Recipe(103, {{104, 1}});
    Recipe(104, {{102, 1}});
    Recipe(102, {{202, 1}});
    Material_InfoWindow* w = OpenOn(201, UpgradeMatState::HAVE);
    ASSERT_NE(w, nullptr);
    Click(w->m_Btn_MainSubMenu);
    // Five materials are offered on top of 201, which is already in the chain, so the last one,
    // 202, finds it full. The call must leave the chain, the index and the current material as
    // they were.
    for (int id : {101, 103, 104, 102, 202}) w->make_ListItem(Mat(id));
    Frames(7);  // the icons bind their taps when they start; the side panel's scale (0.2 s) settles
    EXPECT_EQ(Chain(w), (std::vector<int>{201, 101, 103, 104, 102}));
    EXPECT_EQ(w->m_nListIndex, 5);
    EXPECT_EQ(w->m_CurrentMatData->tableID, 102);
    // Entries are 85 apart, starting at -146, so the fifth stands at 4 x 85 - 146 = 194.
    EXPECT_FLOAT_EQ(w->chainIcons()[4]->object()->transform().localPosition().x, 4 * 85.f - 146.f);
    // A tap on the second entry keeps the first two.
    Click(w->chainIcons()[1]->m_Collider);
    // The tapped entry stays and becomes the current one, and all three behind it are dropped. The
    // recipe icons have to be those of 101 again, not of the entry last shown.
    EXPECT_EQ(Chain(w), (std::vector<int>{201, 101}));
    EXPECT_EQ(w->m_CurrentMatData->tableID, 101);
    ASSERT_EQ(w->recipeIcons().size(), 1u);
    EXPECT_EQ(w->recipeIcons()[0]->MatData()->tableID, 103);
    // A recipe icon's tap steps down; back steps up; back at the first entry closes the panel.
    Frames(1);
    Click(w->recipeIcons()[0]->m_Collider);
    EXPECT_EQ(Chain(w), (std::vector<int>{201, 101, 103}));
    Click(w->m_Btn_Back);
    Click(w->m_Btn_Back);
    EXPECT_EQ(Chain(w), (std::vector<int>{201}));
    Click(w->m_Btn_Back);
    // Closing the panel must also empty both lists, or the next opening would begin with old
    // entries.
    EXPECT_FALSE(w->m_bToggle);
    EXPECT_TRUE(w->chainIcons().empty());
    EXPECT_TRUE(w->recipeIcons().empty());
}

TEST_F(MaterialWindow, AMaterialWithoutRecipeListsItsDropStages) {
    // The stages are written into 104's row, which the fixture gave no recipe. Such a material
    // switches the side panel from the crafting view to the list of stages where it drops.
    Mat(104)->dropStageList = {StageData(69), StageData(71)};
    Recipe(201, {{104, 1}});
    Material_InfoWindow* w = OpenOn(201, UpgradeMatState::HAVE);
    ASSERT_NE(w, nullptr);
    w->set_SubWindow();
    w->make_ListItem(Mat(104));
    EXPECT_TRUE(On(w->m_Sub_Navigation));
    EXPECT_FALSE(On(w->m_Sub_Combine));
    ASSERT_EQ(w->naviRows().size(), 2u);
    // Rows are 60 apart from y = 46, so the second stands at -14. Two rows make a scroll height of
    // 2 x 60 = 120.
    EXPECT_FLOAT_EQ(w->naviRows()[1]->object()->transform().localPosition().y, 46.f - 60.f);
    EXPECT_FLOAT_EQ(w->m_NaviScroll->contentHeight, 120.f);
}

TEST_F(MaterialWindow, CombineStepsBackToTheParentAtDepthAndRedrawsAtTheTop) {
    // 201 ← 3 of 101 ← 2 of 103 ← 1 of 104 (held).
    Recipe(101, {{103, 2}});
    Recipe(103, {{104, 1}});
    UserMain::instance().set_UpdateUpgradeUnitMat(104, 1);
    Material_InfoWindow* w = OpenOn(201, UpgradeMatState::HAVE);
    ASSERT_NE(w, nullptr);
    w->set_SubWindow();
    w->make_ListItem(Mat(101));
    w->make_ListItem(Mat(103));
    // Crafting 103 at depth 3: the chain ends at depth 2, showing 101's recipe with the new count.
    Click(w->m_Btn_Combine);
    ASSERT_EQ(net.requests().size(), 1u);
    EXPECT_EQ(net.requests()[0].type, NetRequest::PmtMtrSnts);
    EXPECT_EQ(Payload(net.requests()[0], "PmtMtrIdx"), "103");
    // The reply gives totals, not differences. One craft of 103 would cost 20, yet the account
    // must show the 99000 sent here, so the window may not subtract the price itself.
    ASSERT_TRUE(net.deliverNext({{"PmtMtrIdx", 103},
                                 {"PmtMtrCnt", 1},
                                 {"Gold", 99000},
                                 {"PmtMtrLst", JsonValue::array({{{"PmtMtrIdx", 104}, {"PmtMtrCnt", 0}}})}}));
    EXPECT_EQ(UserMain::instance().get_UpgradeUnitMatCount(103), 1);
    EXPECT_EQ(UserMain::instance().get_UpgradeUnitMatCount(104), 0);
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::Gold), 99000);
    EXPECT_EQ(Chain(w), (std::vector<int>{201, 101}));
    EXPECT_EQ(w->m_CurrentMatData->tableID, 101);
    EXPECT_EQ(Text(w->m_aUnderItem[1]), TextData::UI_Red("1") + " / 2");  // one entry: the middle slot
    // Crafting 101 at depth 2: back to depth 1, 201's recipe with 101's new count.
    UserMain::instance().set_UpdateUpgradeUnitMat(103, 2);
    // 101 needs two of 103, and the craft before left only one, so the count is raised first.
    // Otherwise this call would end in a toast and there would be no request to answer.
    w->Combine();
    ASSERT_TRUE(net.deliverNext({{"PmtMtrIdx", 101},
                                 {"PmtMtrCnt", 2},
                                 {"Gold", 98000},
                                 {"PmtMtrLst", JsonValue::array({{{"PmtMtrIdx", 103}, {"PmtMtrCnt", 0}}})}}));
    EXPECT_EQ(Chain(w), (std::vector<int>{201}));
    // 201 needs three of 101, and the reply raised the count from 1 to 2, so the number stays red.
    // With two ingredients, 101 is back in slot 0.
    EXPECT_EQ(Text(w->m_aUnderItem[0]), TextData::UI_Red("2") + " / 3");
    // At depth 1 the panel is redrawn in place.
    UserMain::instance().set_UpdateUpgradeUnitMat(101, 3);
    // Three of 101 and two of 102 are held now, so the request for 201 itself goes out. There is
    // no parent to step back to.
    w->Combine();
    ASSERT_TRUE(net.deliverNext({{"PmtMtrIdx", 201}, {"PmtMtrCnt", 1}, {"Gold", 98900}, {"PmtMtrLst", JsonValue::array()}}));
    EXPECT_EQ(Chain(w), (std::vector<int>{201}));
    // Two icons, not four: the redraw clears the old recipe icons before it makes new ones.
    EXPECT_EQ(w->recipeIcons().size(), 2u);
    EXPECT_EQ(Text(w->m_MatNameText), "Rune 2-1\n(have 1)");
}

// Two different toasts for the same shortage. 101 is held once and three are needed. While 101 has
// no recipe the materials are simply missing; once it can be made from 103, with five held, the
// player is told so instead.
TEST_F(MaterialWindow, CombineShortOfMaterialsToastsAndSendsNothing) {
    Material_InfoWindow* w = OpenOn(201, UpgradeMatState::HAVE);
    ASSERT_NE(w, nullptr);
    w->set_SubWindow();
    w->Combine();  // 101 short, and not makeable from deeper materials
    EXPECT_EQ(LastPopup()->text, "U20:U16");
    Recipe(101, {{103, 1}});
    UserMain::instance().set_UpdateUpgradeUnitMat(103, 5);
    w->Combine();
    EXPECT_EQ(LastPopup()->text, "U32");
    EXPECT_TRUE(net.requests().empty());
}

TEST_F(MaterialWindow, RefreshWithTheSidePanelOpenKeepsTheChainAndBackStillWorks) {
    Recipe(101, {{103, 1}});
    Material_InfoWindow* w = OpenOn(201, UpgradeMatState::HAVE);
    ASSERT_NE(w, nullptr);
    w->set_SubWindow();
    w->make_ListItem(Mat(101));
    w->make_ListItem(Mat(103));
    // A refresh rebuilds the main panel and the side panel while the player is three entries deep.
    // The chain has to come out the same, without a second copy of its entries or of the main
    // icon.
    w->refreshValue();
    Frames(7);  // the side panel's scale (0.2 s) settles before the player taps it
    EXPECT_TRUE(w->m_bToggle);
    EXPECT_EQ(Chain(w), (std::vector<int>{201, 101, 103}));
    EXPECT_EQ(w->matIcons().size(), 1u);  // the main icon again; 103 has no recipe, no large icon
    Click(w->m_Btn_Back);
    // Back still works on the rebuilt chain: 103 is dropped and 101 shows its one ingredient
    // again.
    EXPECT_EQ(Chain(w), (std::vector<int>{201, 101}));
    EXPECT_EQ(w->recipeIcons().size(), 1u);
}

TEST_F(MaterialWindow, SaveAndLoadRebuildAChainOfThreeAndTheScroll) {
    Recipe(101, {{103, 1}});
    // Three stages give the last entry of the chain a list that can be scrolled, so both the path
    // and the scroll offset have something to restore.
    Mat(103)->dropStageList = {StageData(69), StageData(71), StageData(74)};
    Material_InfoWindow* w = OpenOn(201, UpgradeMatState::HAVE, 3);
    ASSERT_NE(w, nullptr);
    w->set_SubWindow();
    w->make_ListItem(Mat(101));
    w->make_ListItem(Mat(103));
    w->m_NavigationList->transform().setLocalPosition({0.f, 42.f, 0.f});
    const std::string name = Text(w->m_MatNameText);
    // Restored after a battle, the window is brought in without arguments and reads its form.
    UIManager& ui = UIManager::instance();
    ui.save_UI();
    const UISaveForm form = w->saveFormData();
    // The list starts with the slot index, followed by the chain from its second entry on. 201 is
    // not in it, because it is the material of slot 3 and is found again through the slot.
    EXPECT_EQ(form.IndexList, (std::vector<int32_t>{3, 101, 103}));
    EXPECT_EQ(form.TabIndex, -1);
    // The first window is gone after this, so its name text and its form were copied before; from
    // here on only the new window is used.
    ui.release_AllUI();
    Frames(1);
    ui.load_UI();
    ui.BringIn_UI();
    Frames(10);
    auto* again = dynamic_cast<Material_InfoWindow*>(ui.FindUIBase(UI_InfoType::Material_InfoWindow));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->slot(), 3);
    ASSERT_TRUE(again->m_MatData);
    EXPECT_EQ(again->m_MatData->tableID(), 201);
    EXPECT_EQ(Text(again->m_MatNameText), name);
    EXPECT_EQ(Chain(again), (std::vector<int>{201, 101, 103}));
    EXPECT_EQ(again->naviRows().size(), 3u);
    // The stage list returns to the saved offset, which can only be applied once its rows have
    // been rebuilt.
    EXPECT_FLOAT_EQ(again->m_NavigationList->transform().localPosition().y, 42.f);
    // It equips into the slot it was restored on, and saves it again.
    Click(again->m_Btn_QuickEquip);
    ASSERT_TRUE(LastPopup() && LastPopup()->data);
    LastPopup()->data->del()(PopResult::Yes, PopupParam());
    ASSERT_EQ(net.requests().size(), 1u);
    // Index 3 becomes slot 4 in the request. A restored window that had lost its slot would name
    // another one here.
    EXPECT_EQ(Payload(net.requests()[0], "PmtMtrSlotIdx"), "4");
    again->Save_UI();
    EXPECT_EQ(again->saveFormData().IndexList, (std::vector<int32_t>{3, 101, 103}));
}

}  // namespace
