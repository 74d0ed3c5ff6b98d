/*
 * Opens the item detail window on different kinds of items and checks which sections it builds,
 * where their icons and rows sit and how tall each frame is. Where a test needs certain contents,
 * it edits rows of the shared tables before OpenOn, because the window reads them when it is
 * opened. Tests that open the window more than once release the UI and step a frame in between, so
 * that the next opening starts afresh. The last test takes the other way in, through the saved
 * form that the UI manager stores and loads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "data/rows/EquipmentTables.h"
#include "data/rows/HeroTables.h"
#include "data/rows/MaterialTables.h"
#include "player/records/WorldUIData.h"
#include "screens/items/Detail_InfoWindow.h"
#include "screens/items/InventoryFixture.h"
#include "screens/items/Navigation_Obj.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

class DetailWindow : public InventoryScreen {
protected:
    static TableDataManager& tables() { return TableDataManager::instance(); }
    UpgradeUnitMatTableData* Pmt(int id) { return tables().Dic_UpgradeUnitMatTableData.find(id); }
    EquipmentMatTableData* Up(int id) { return tables().Dic_EquipmentMatTable.find(id); }

    // Steps one frame so the window can finish building, then looks it up by its UI type. The cast
    // gives null if the window is not registered, so callers assert on the result before using it.
    Detail_InfoWindow* OpenOn(M type, int id) {
        UIManager::instance().Open<Detail_InfoWindow>({type, id});
        Frames(1);
        return dynamic_cast<Detail_InfoWindow*>(UIManager::instance().FindUIBase(UI_InfoType::Detail_InfoWindow));
    }
    // Folds three states into one number: a missing or inactive frame gives -1, which no visible
    // frame has as its height, so an expected -1 means the section is not shown.
    static float FrameHeight(const eng::Ref<tk::SlicedSprite>& frame) {
        return frame && frame->object()->activeSelf() ? float(frame->height()) : -1.f;
    }
    static std::vector<StageData> Stages(std::initializer_list<int> ids) {
        std::vector<StageData> out;
        for (int id : ids) out.emplace_back(id);
        return out;
    }
};

// The made-from section sorts by falling grade and fills two columns from left to right.
TEST_F(DetailWindow, FiveMadeFromEntriesInThreeRowsByGrade) {
    UpgradeUnitMatTableData* mat = Pmt(101);
    ASSERT_NE(mat, nullptr);
    // Listed in rising grade on purpose: an icon order that merely followed the list would fail
    // against byGrade below.
    mat->highMatList = {102, 201, 301, 401, 501};  // grades 1 to 5
    mat->recipeList.clear();
    mat->dropStageList.clear();
    Detail_InfoWindow* w = OpenOn(M::PmtMtr, 101);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->combineIcons().size(), 5u);
    // Columns stand at x -220 and 50 and rows are 80 apart. The fifth icon is left alone in the
    // third row, at y -160.
    const std::vector<std::pair<float, float>> cells = {{-220, 0}, {50, 0}, {-220, -80}, {50, -80}, {-220, -160}};
    const std::vector<int> byGrade = {501, 401, 301, 201, 102};
    for (size_t i = 0; i < 5; ++i) {
        const Item_IconObj* icon = w->combineIcons()[i].get();
        EXPECT_EQ(icon->tableID(), byGrade[i]);
        EXPECT_FLOAT_EQ(icon->object()->transform().localPosition().x, cells[i].first);
        EXPECT_FLOAT_EQ(icon->object()->transform().localPosition().y, cells[i].second);
    }
    // Five icons take (5 + 1) / 2 = 3 rows, and 3 * 80 + 110 gives 350, the same sum the hero
    // section uses for its frame.
    EXPECT_FLOAT_EQ(FrameHeight(w->m_CombineWindow), 350.f);
    EXPECT_FLOAT_EQ(w->m_CombineWindow->object()->transform().localPosition().y, 250.f);
    // No heroes, and a promotion material without stages has no where-to-get section.
    EXPECT_FLOAT_EQ(FrameHeight(w->m_EquipUnitWindow), -1.f);
    EXPECT_FLOAT_EQ(FrameHeight(w->m_NavigationWindow), -1.f);
    EXPECT_FLOAT_EQ(w->contentLength(), 390.f);
    // A later showing keeps the contents.
    w->BringIn();
    EXPECT_EQ(w->combineIcons().size(), 5u);
}

// Naming one recipe twice must not repeat its heroes, while two upgrade numbers of the same heroes
// each get their own icons.
TEST_F(DetailWindow, HeroesOncePerHeroAndUpgradeNumber) {
    const UpgradeUnitMatRecipeTableData* r1 = tables().get_UpgradeUnitMatRecipeTableData(1, 1);
    const UpgradeUnitMatRecipeTableData* r2 = tables().get_UpgradeUnitMatRecipeTableData(1, 2);
    GrowTableData* grow = tables().Dic_UnitGrowTableData.find(1);
    ASSERT_TRUE(r1 && r2 && grow);
    int monster = 0;
    // Any row outside the Normal group will do; the last one met is kept. The assertion after the
    // loop matters, because without such a row the filter would go untested.
    for (const auto& [id, row] : tables().Dic_UnitTable)
        if (row.monGroupType != MonGroupType::Normal) monster = id;
    ASSERT_NE(monster, 0);
    // The monster stands between two heroes, so the section has to skip it and still go on to hero
    // 1.
    grow->heroList = {2, monster, 1};
    struct Case {
        std::vector<int32_t> recipes;
        size_t icons;
    };
    // The same recipe twice leaves heroes 2 and 1, so 2 icons in one row and a height of 190.
    // Recipes r1 and r2 give 2 * 2 = 4 icons in two rows and a height of 270.
    for (const Case& c : std::vector<Case>{{{r1->matRecipeIndex, r1->matRecipeIndex}, 2}, {{r1->matRecipeIndex, r2->matRecipeIndex}, 4}}) {
        Pmt(101)->highMatList.clear();
        Pmt(101)->recipeList = c.recipes;
        Detail_InfoWindow* w = OpenOn(M::PmtMtr, 101);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->unitIcons().size(), c.icons);
        for (const eng::Ref<Unit_IconObj>& icon : w->unitIcons()) EXPECT_NE(icon->tableID(), monster);
        EXPECT_FLOAT_EQ(FrameHeight(w->m_EquipUnitWindow), float((c.icons + 1) / 2) * 80.f + 110.f);
        w->OutEvent();
        UIManager::instance().release_AllUI();
        Frames(1);
    }
}

// The where-to-get section picks its rows from what the item has: an equipment dungeon row, shop
// and stage rows, or a single customise row.
TEST_F(DetailWindow, WhereToGetRowsByKind) {
    // An equipment material without stages: one equipment-dungeon row, locked below level 15.
    EquipmentMatTableData* up = Up(1);
    ASSERT_NE(up, nullptr);
    up->highEquipmentList.clear();
    up->dropStageList.clear();
    // The two levels sit on either side of the limit. The row is there in both cases, and only its
    // active state changes.
    for (auto [level, active] : std::vector<std::pair<int, bool>>{{14, false}, {15, true}}) {
        user().playerLv(level);
        Detail_InfoWindow* w = OpenOn(M::UpMtr, 1);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->naviRows().size(), 1u);
        EXPECT_EQ(w->naviRows()[0]->dungeonType(), DungeonType::Equip);
        EXPECT_EQ(w->naviRows()[0]->active(), active) << level;
        EXPECT_FLOAT_EQ(FrameHeight(w->m_NavigationWindow), 190.f);
        UIManager::instance().release_AllUI();
        Frames(1);
    }

    // Soul stones with two shops and three stages: shops first, backgrounds on even lines.
    Pieces(2, 5);
    UnitTableData* hero = tables().Dic_UnitTable.find(2);
    ASSERT_NE(hero, nullptr);
    hero->links().sellShopList = {ShopType::NormalShop, ShopType::GuildShop};
    hero->links().dropStageList = Stages({65, 66, 67});
    Detail_InfoWindow* w = OpenOn(M::SoStn, 2);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->naviRows().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const Navigation_Obj* row = w->naviRows()[i].get();
        // Rows 0 and 1 carry a shop and no stage, rows 2 to 4 a stage and no shop, so each row is
        // of exactly one kind.
        EXPECT_EQ(row->m_ShopType != ShopType::None, i < 2) << i;
        EXPECT_EQ(row->m_StageData.has_value(), i >= 2) << i;
        EXPECT_EQ(row->m_Back->activeSelf(), i % 2 == 0) << i;
        EXPECT_FLOAT_EQ(row->object()->transform().localPosition().y, -80.f * i);
    }
    // Five rows of 80 plus 190 make 590. The single customise row further down follows the same
    // sum: 80 + 190 = 270.
    EXPECT_FLOAT_EQ(FrameHeight(w->m_NavigationWindow), 590.f);
    EXPECT_FLOAT_EQ(w->contentLength(), 600.f);
    UIManager::instance().release_AllUI();
    Frames(1);

    // Without any: one customise row, which opens the draw.
    hero->links().sellShopList.clear();
    hero->links().dropStageList.clear();
    w = OpenOn(M::SoStn, 2);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->naviRows().size(), 1u);
    EXPECT_EQ(w->naviRows()[0]->m_CustomType, M::SoStn);
    EXPECT_FLOAT_EQ(FrameHeight(w->m_NavigationWindow), 270.f);
    Click(w->naviRows()[0]->m_Btn_StageEnter->object());
    EXPECT_EQ(UIManager::instance().NowUiBase()->uiInfoType(), UI_InfoType::GachaUI);
}

// A locked row still reacts to a click: instead of entering the stage it leads to the world map.
TEST_F(DetailWindow, ALockedStageRowOpensTheMapOnItsStage) {
    EquipmentMatTableData* up = Up(1);
    ASSERT_NE(up, nullptr);
    up->highEquipmentList.clear();
    up->dropStageList = Stages({74});
    Detail_InfoWindow* w = OpenOn(M::UpMtr, 1);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->naviRows().size(), 1u);
    Navigation_Obj* row = w->naviRows()[0].get();
    ASSERT_FALSE(row->active());
    Click(row->m_Btn_StageEnter->object());
    ASSERT_TRUE(GameData::SelectStage.has_value());
    EXPECT_EQ(GameData::SelectStage->stageIndex(), 74);
    ASSERT_NE(GameData::WorldUIData, nullptr);
    // The map reads its target from shared state, so both the selected stage and the DropPos open
    // type have to be set by the click.
    EXPECT_EQ(GameData::WorldUIData->worldOpenType(), WorldOpenType::DropPos);
    EXPECT_EQ(UIManager::instance().NowUiBase()->uiInfoType(), UI_InfoType::NormalWorld);
    // The window is still registered but inactive: going to the map hides it and does not close
    // it.
    EXPECT_EQ(UIManager::instance().FindUIBase(UI_InfoType::Detail_InfoWindow)->object()->activeSelf(), false);
}

// With no layout for the item, the window must still open with its icon, no rows and a content
// length of 0.
TEST_F(DetailWindow, KindsWithoutALayoutShowTheIconAlone) {
    // A soul stone of a hero the account holds no record of, and an etc item.
    for (auto [type, id] : std::vector<std::pair<M, int>>{{M::SoStn, 9}, {M::EtcIt, 1}}) {
        Detail_InfoWindow* w = OpenOn(type, id);
        ASSERT_NE(w, nullptr);
        ASSERT_NE(w->m_ItemIcon, nullptr);
        EXPECT_EQ(w->m_ItemIcon->tableID(), id);
        EXPECT_TRUE(w->naviRows().empty());
        EXPECT_FLOAT_EQ(w->contentLength(), 0.f);
        UIManager::instance().release_AllUI();
        Frames(1);
    }
}

// A window restored after a battle is brought in without arguments: it shows the item its saved
// form names, where the player had scrolled, and saves it again for the next battle.
TEST_F(DetailWindow, ARestoredWindowShowsTheItemItShowed) {
    Pieces(2, 5);
    UnitTableData* hero = tables().Dic_UnitTable.find(2);
    ASSERT_NE(hero, nullptr);
    hero->links().sellShopList = {ShopType::NormalShop, ShopType::GuildShop};
    hero->links().dropStageList = Stages({65, 66, 67});
    Detail_InfoWindow* w = OpenOn(M::SoStn, 2);
    ASSERT_NE(w, nullptr);
    // Moves the content by hand so there is a scroll offset other than zero to find again after
    // the restore.
    w->m_Scroll->content()->transform().setLocalPosition({0.f, 100.f, 0.f});

    UIManager& ui = UIManager::instance();
    ui.save_UI();
    ASSERT_TRUE(GameData::UISaveQueue.contains(UI_InfoType::Detail_InfoWindow));
    // The saved form keeps the item's kind in TabIndex and its id as the single entry of
    // IndexList.
    EXPECT_EQ(w->saveFormData().TabIndex, int(M::SoStn));
    EXPECT_EQ(w->saveFormData().IndexList, std::vector<int32_t>{2});
    // From here on w is not used again. The window is looked up anew after loading, as the
    // restored one is built from the saved form.
    ui.release_AllUI();
    Frames(1);
    ui.load_UI();
    ui.BringIn_UI();
    Frames(1);

    auto* back = dynamic_cast<Detail_InfoWindow*>(ui.FindUIBase(UI_InfoType::Detail_InfoWindow));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->item().type, M::SoStn);
    EXPECT_EQ(back->item().idx, 2);
    ASSERT_NE(back->m_ItemIcon, nullptr);
    EXPECT_EQ(back->m_ItemIcon->type(), M::SoStn);
    EXPECT_EQ(back->m_ItemIcon->tableID(), 2);
    EXPECT_EQ(back->naviRows().size(), 5u);
    EXPECT_FLOAT_EQ(back->m_Scroll->content()->transform().localPosition().y, 100.f);
    back->Save_UI();
    EXPECT_EQ(back->saveFormData().TabIndex, int(M::SoStn));
    EXPECT_EQ(back->saveFormData().IndexList, std::vector<int32_t>{2});
}

}  // namespace
