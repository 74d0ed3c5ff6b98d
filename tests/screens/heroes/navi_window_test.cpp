// The hero information window: where-to-get rows and their list length, needed soul stones, the
// grade's plus sign and plate colour, the skin pager of a hero not summoned, the model's tap and
// drag, a stage row's link and the restore after a battle.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "HeroFixture.h"
#include "data/rows/StageData.h"
#include "data/tables/TableDataManager.h"
#include "engine/Input.h"
#include "player/records/WorldUIData.h"
#include "screens/heroes/SoStone_NaviWindow.h"
#include "screens/heroes/StarDisplays.h"
#include "screens/items/Navigation_Obj.h"
#include "test_support/PopupRecord.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"

namespace {

// Opens the window by writing the selected hero into GameData, adding the menu through UIManager
// and running a frame; the tests then read the window's own members. Where-to-get sources are
// written straight into the hero's shared table row, so a test sets them before it opens the
// window. Within one test a new window needs the old one released first, since opening it again
// while it is on the stack gives back the same object.
class NaviWindow : public HeroScreens {
protected:
    void SetUp() override {
        HeroScreens::SetUp();
        AddGuiCamera();
        TextData::UnitUIText.set(1, "{0}");
    }
    // SelectedUnsummonedUnit is static and outlives the fixture object, so the id written by Open
    // is put back to 0 here.
    void TearDown() override {
        GameData::SelectedUnsummonedUnit = 0;
        HeroScreens::TearDown();
    }
    static TableDataManager& tables() { return TableDataManager::instance(); }
    // Opens the window on an owned hero, or on a table id when `hero` is null.
    static SoStone_NaviWindow* Open(UnitData* hero, int unsummoned = 0) {
        GameData::SelectedUnit = hero;
        // The two selections exclude each other: an owned hero forces the id to 0, while
        // Open(nullptr, 9) leaves a null hero and the id 9.
        GameData::SelectedUnsummonedUnit = hero ? 0 : unsummoned;
        UIManager::instance().addUIMenu(UI_InfoType::SoStone_NaviWindow);
        Frames(1);
        // The cast gives null when the window is not found or is of another type, so callers check
        // the pointer before using it.
        return dynamic_cast<SoStone_NaviWindow*>(UIManager::instance().FindUIBase(UI_InfoType::SoStone_NaviWindow));
    }
    static std::vector<StageData> Stages(std::initializer_list<int> ids) {
        std::vector<StageData> out;
        for (int id : ids) out.emplace_back(id);
        return out;
    }
    // Counts over everything recorded so far. It does not start again between the cases of one
    // test, so callers compare it with a running total.
    static int PopupsOf(PopUpUI kind) {
        int n = 0;
        for (const auto& r : PopupRecord::Current().requests()) n += r.popup == kind;
        return n;
    }
    // An empty reference counts as not seen, as does a control that is active itself but stands
    // under an inactive parent.
    static bool Seen(const eng::Ref<tk::TouchItem>& t) { return t.get() && t->object()->activeInHierarchy(); }
};

TEST_F(NaviWindow, WhereToGetRowsShopsFirstThenStagesElseOneDrawRow) {
    UnitTableData* hero = tables().Dic_UnitTable.find(2);
    ASSERT_NE(hero, nullptr);
    struct Case {
        const char* what;
        std::vector<ShopType> shops;
        std::vector<StageData> stages;
        float content;
    };
    // Both expected heights fit 80 a row plus 10: five rows give 410 and the single fallback row
    // gives 90, although the rows stand only 60 apart.
    const std::vector<Case> cases = {
        {"two shops and three stages", {ShopType::NormalShop, ShopType::GuildShop}, Stages({65, 66, 67}), 410.f},
        {"no source", {}, {}, 90.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hero->links().sellShopList = c.shops;
        hero->links().dropStageList = c.stages;
        SoStone_NaviWindow* w = Open(nullptr, 2);
        ASSERT_NE(w, nullptr);
        const size_t rows = c.shops.size() + c.stages.size();
        // With no source at all the list is still not empty: one fallback row is expected.
        ASSERT_EQ(w->m_aList.size(), rows ? rows : 1u);
        for (size_t i = 0; i < w->m_aList.size(); ++i) {
            const Navigation_Obj* row = w->m_aList[i].get();
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->m_ShopType != ShopType::None, i < c.shops.size()) << i;
            // With two shops, rows 0 and 1 are shops and rows 2 to 4 are stages. The test on rows
            // is needed for the fallback row: there 0 >= 0 holds, yet the row must carry no stage.
            EXPECT_EQ(row->m_StageData.has_value(), i >= c.shops.size() && rows > 0) << i;
            if (rows == 0) { EXPECT_EQ(row->m_CustomType, MoneyType::SoStn); }
            const eng::Vector3 p = row->object()->transform().localPosition();
            EXPECT_FLOAT_EQ(p.y, -60.f * float(i));
            EXPECT_FLOAT_EQ(p.z, -10.f);
            // The backing is shown on every second row, starting with the first.
            EXPECT_EQ(row->m_Back->activeSelf(), i % 2 == 0) << i;
        }
        EXPECT_FLOAT_EQ(w->m_NaviScroll->contentHeight, c.content);
        // Releasing the window and running a frame makes the next case build a new one instead of
        // refilling this one.
        UIManager::instance().release_AllUI();
        Frames(1);
    }
}

TEST_F(NaviWindow, NeededStonesPlusSignAndPlateFollowTheHero) {
    struct Case {
        int evolution, grade;
        std::string need, plus;  // plus "" = hidden
        eng::Color plate;
    };
    // The need is read from the row of the next evolution: a hero not summoned uses row 1, and
    // evolution 3 uses row 4. Evolution 7 has nothing further to reach and shows 0.
    const int summon = tables().get_UnitEvolutionTableData(1)->needPieceNum;
    const int fourth = tables().get_UnitEvolutionTableData(4)->needPieceNum;
    const std::vector<Case> cases = {
        {7, 8, "0", "PlusNum_2", eng::Color::FromBytes(166, 71, 255)},
        {3, 9, std::to_string(fourth), "", eng::Color::FromBytes(255, 222, 0)},
        {3, 3, std::to_string(fourth), "PlusNum_1", eng::Color::FromBytes(34, 161, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grade);
        SoStone_NaviWindow* w = Open(OwnHero(4, c.evolution, c.grade));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->m_NeedNum->text(), c.need);
        tk::Sprite* plus = w->m_PlusSprite.get();
        // A hidden sprite is read as an empty name, so one comparison covers both whether the sign
        // is shown and which one it is.
        EXPECT_EQ(plus->object()->activeSelf() ? plus->spriteName() : "", c.plus);
        EXPECT_EQ(w->m_NamePlate->color(), c.plate);
        EXPECT_EQ(w->m_NameText->text(), "Lv.10 " + tables().get_UnitTable(4)->name);
        EXPECT_TRUE(w->m_StarObj->object()->activeSelf());
        UIManager::instance().release_AllUI();
        Frames(1);
    }
    // A hero not summoned: level 0, the summoning need, no stars.
    SoStone_NaviWindow* w = Open(nullptr, 9);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_NeedNum->text(), std::to_string(summon));
    EXPECT_EQ(w->m_NameText->text(), "Lv.0 " + tables().get_UnitTable(9)->name);
    EXPECT_FALSE(w->m_StarObj->object()->activeSelf());
}

TEST_F(NaviWindow, ASkinPagerForAHeroNotSummonedAndNoneForAnOwnedOne) {
    SoStone_NaviWindow* w = Open(nullptr, 1);  // hero 1 has three skins
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->m_pageSpriteList.size(), 3u);
    std::vector<float> xs;
    for (const auto& s : w->m_pageSpriteList) xs.push_back(s->transform().localPosition().x);
    // Three dots stand 24 apart and are centred on 0.
    EXPECT_EQ(xs, (std::vector<float>{-24.f, 0.f, 24.f}));
    EXPECT_TRUE(w->m_SkinBtnObj->activeSelf());
    // This pager stops at its ends: on skin 0 there is no left arrow, and after two presses, on
    // skin 2, no right one.
    EXPECT_FALSE(Seen(w->m_BtnLeft));
    EXPECT_TRUE(Seen(w->m_BtnRight));
    const int asset = tables().get_UnitTable(1)->assetID;
    EXPECT_EQ(w->m_UnitAssetName, std::to_string(asset));
    w->TouchArrow(w->m_BtnRight.get());
    w->TouchArrow(w->m_BtnRight.get());
    EXPECT_EQ(w->m_nSelectSkinNum, 2);
    EXPECT_TRUE(Seen(w->m_BtnLeft));
    EXPECT_FALSE(Seen(w->m_BtnRight));
    EXPECT_EQ(w->m_pageSpriteList[2]->spriteName(), "skin_3");
    EXPECT_EQ(w->m_pageSpriteList[0]->spriteName(), "skin_4");
    // The model's asset is the hero's base asset plus the number of the skin shown.
    EXPECT_EQ(w->m_UnitAssetName, std::to_string(asset + 2));

    // Reopened on an owned hero while on the stack: the same window, no pager.
    SoStone_NaviWindow* again = Open(OwnHero(1, 3, 1));
    EXPECT_EQ(again, w);
    EXPECT_FALSE(w->m_SkinBtnObj->activeSelf());
    // The model is back at the base asset although skin 2 was on show before the window was
    // reopened.
    EXPECT_EQ(w->m_UnitAssetName, std::to_string(asset));
}

TEST_F(NaviWindow, ASlowDragStillOpensTheModelPopupAFastOneDoesNot) {
    SoStone_NaviWindow* w = Open(OwnHero(1, 3, 1));
    ASSERT_NE(w, nullptr);
    const std::optional<eng::Vector2> at = ReachableAt(ObjectOf(w->m_TouchArea));
    ASSERT_TRUE(at);
    const eng::Vector2 p = *at;
    eng::Input& in = eng::Input::instance();
    struct Case {
        float perFrame;
        int popups;
    };
    int expected = 0;
    // Each drag has four moves of one frame, so only the speed differs: 12 units in all for the
    // slow one, 80 for the fast one.
    for (const Case& c : std::vector<Case>{{3.f, 1}, {20.f, 0}}) {
        SCOPED_TRACE(c.perFrame);
        const eng::Quaternion before = w->m_UnitTr->transform().localRotation();
        in.Press({p.x, p.y});
        Frames(1);
        for (int i = 1; i <= 4; ++i) {
            in.Move({p.x + c.perFrame * float(i), p.y});
            Frames(1);
        }
        // The release is at the last moved position, so it adds no movement of its own.
        in.Release({p.x + c.perFrame * 4.f, p.y});
        Frames(2);
        // The expected total is 1 after the slow drag and must still be 1 after the fast one.
        expected += c.popups;
        EXPECT_EQ(PopupsOf(PopUpUI::Unit3DModelPop), expected);
        EXPECT_NE(w->m_UnitTr->transform().localRotation().y, before.y);  // it turned either way
    }
}

TEST_F(NaviWindow, AStageRowOpensTheWorldMapAtItsStage) {
    UnitTableData* hero = tables().Dic_UnitTable.find(2);
    // The links belong to the shared table row, so the shops are emptied explicitly; otherwise a
    // shop could take row 0 in place of the stage.
    hero->links().sellShopList.clear();
    hero->links().dropStageList = Stages({74});
    SoStone_NaviWindow* w = Open(nullptr, 2);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->m_aList.size(), 1u);
    Navigation_Obj* row = w->m_aList[0].get();
    Click(row->m_Btn_StageEnter);
    Frames(1);
    ASSERT_TRUE(GameData::SelectStage.has_value());
    EXPECT_EQ(GameData::SelectStage->stageIndex(), 74);
    EXPECT_EQ(UIManager::instance().NowUiBase()->uiInfoType(), UI_InfoType::NormalWorld);
}

TEST_F(NaviWindow, AfterABattleTheSameHeroAndListPositionComeBack) {
    UnitTableData* hero = tables().Dic_UnitTable.find(2);
    hero->links().sellShopList = {ShopType::NormalShop, ShopType::GuildShop};
    hero->links().dropStageList = Stages({65, 66, 67});
    SoStone_NaviWindow* w = Open(nullptr, 2);
    ASSERT_NE(w, nullptr);
    w->m_NaviTr->transform().setLocalPosition({0.f, 150.f, 0.f});  // scrolled down
    // Saving has to come before the release, while the window and its scrolled list still exist.
    UIManager::instance().save_UI();
    UIManager::instance().release_AllUI();
    // With both selections wiped, hero 2 can only come back from what was saved.
    GameData::SelectedUnit = nullptr;
    GameData::SelectedUnsummonedUnit = 0;
    Frames(1);
    UIManager::instance().load_UI();
    UIManager::instance().BringIn_UI();
    Frames(1);
    // The window is looked up anew, because the pointer from before the release must not be used
    // again.
    auto* back = dynamic_cast<SoStone_NaviWindow*>(UIManager::instance().FindUIBase(UI_InfoType::SoStone_NaviWindow));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(GameData::SelectedUnsummonedUnit, 2);
    EXPECT_EQ(back->m_UnitTableData->tableID, 2);
    // Two shops and three stages make five rows again.
    EXPECT_EQ(back->m_aList.size(), 5u);
    EXPECT_FLOAT_EQ(back->m_NaviTr->transform().localPosition().y, 150.f);

    // A texture arriving after the window closed is ignored.
    back->backPopUp();
    // The load callback is called by hand with the path of this hero's own first skill, so the
    // path itself gives no reason to ignore it.
    back->skillLoadComDel(TextData::TextureAssetPath(MoneyType::SkTex, back->m_UnitTableData->aSkill[0]));
    EXPECT_TRUE(back->m_SkillAssetName.empty());
}

}  // namespace
