// The hero book's filters, layout and taps; the combination panel's packing and redraw rule; the
// party combination book's tabs, passes and rebuild.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeroFixture.h"
#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "engine/Engine.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "screens/heroes/UI_UnitBookList.h"
#include "screens/heroes/UnitCombieBook.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/CustomGrid.h"
#include "ui/UIManager.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

// Runs the hero book, the combination panel and the party combination book against the fixture's
// tables and compares what they show with hand-worked lists, sizes and positions. The hero book is
// opened through the UI manager, while the panel and the party book are made from their layouts
// and started by hand. All three read singletons as they draw: the table rows, the heroes held,
// the selected hero and the party. These must therefore be set before the widget is opened, and a
// later change shows only after a refresh that really redraws.
class HeroBook : public HeroScreens {
protected:
    void SetUp() override {
        HeroScreens::SetUp();
        // Needed by the taps that Press makes through Click.
        AddGuiCamera();
    }
    UI_UnitBookList* OpenBook() {
        UIManager::instance().addUIMenu(UI_InfoType::UnitBookLst);
        eng::Engine::instance().RunFrames(1, kDt);
        return dynamic_cast<UI_UnitBookList*>(UIManager::instance().FindUIBase(UI_InfoType::UnitBookLst));
    }
    // The shown icons' heroes in list order.
    static std::vector<int> Shown(const UI_UnitBookList& book) {
        std::vector<int> ids;
        // Icons that are switched off may stay in the list, so it is the active flag that tells
        // whether a hero is shown.
        for (const auto& ref : book.UnitLst)
            if (const Unit_IconObj* icon = ref.get(); icon && icon->object()->activeSelf()) ids.push_back(icon->tableID());
        return ids;
    }
    static void Press(const eng::Ref<tk::TouchItem>& button) {
        // A failed ASSERT in a helper returns from the helper only; the calling test goes on and
        // its next checks fail too.
        ASSERT_NE(button.get(), nullptr);
        Click(button);
    }
};

TEST_F(HeroBook, FiltersLayFiveIconsALineAndTheContentTruncatesTowardZero) {
    UI_UnitBookList* book = OpenBook();
    ASSERT_NE(book, nullptr);
    // The book starts unfiltered: job 3 and tribe 0 are the settings that let every hero through,
    // as the full list below confirms.
    EXPECT_EQ(book->SelectJob, 3);
    EXPECT_EQ(book->SelectSpc, 0);
    const auto back = [](const eng::Ref<tk::TouchItem>& b) {
        return b->object()->Find("Back")->GetComponent<tk::SlicedSprite>()->spriteName();
    };
    EXPECT_EQ(back(book->JobBtnLst[3]), "CommonButton_nOn");
    EXPECT_EQ(back(book->JobBtnLst[0]), "CommonButton_nOff");
    EXPECT_EQ(back(book->SpcBtnLst[0]), "CommonButton_nOn");

    // Every hero of the table (ids below 128), no monster.
    const std::vector<int> all = Shown(*book);
    ASSERT_GE(all.size(), 13u);
    for (int id = 1; id <= 13; ++id) EXPECT_NE(std::find(all.begin(), all.end(), id), all.end()) << id;
    for (int id : all) EXPECT_LT(id, 128);
    // With no filter set, the list holds no hidden icon.
    EXPECT_EQ(book->UnitLst.size(), all.size());

    struct Case {
        const char* what;
        int job, spc;
        std::vector<int> shown;
        float content;
    };
    // Tribe buttons: 1 HumanFemale, 2 HumanMale, 4 Devil; the fixture has no devil hero.
    const std::vector<Case> cases = {
        {"supporters, devils: none", 2, 4, {}, 140.f},
        {"dealers, men", 1, 2, {6, 8, 10}, 140.f},
        {"tankers: eight", 0, 0, {1, 2, 3, 4, 48, 90, 110, 120}, 270.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case presses both filters, so its result doesn't depend on the case before it.
        Press(book->JobBtnLst[size_t(c.job)]);
        Press(book->SpcBtnLst[size_t(c.spc)]);
        EXPECT_EQ(book->SelectJob, c.job);
        EXPECT_EQ(book->SelectSpc, c.spc);
        EXPECT_EQ(Shown(*book), c.shown);
        // The heights fit 140 plus 130 for each further line, with (count - 1) / 5 further lines.
        // Eight icons give 7 / 5 = 1 and so 270; three give 0 and so 140. None gives -1 / 5, which
        // C++ truncates to 0, so the height stays 140; rounding down would give -1 and a height of
        // 10.
        EXPECT_FLOAT_EQ(book->scroll->contentHeight, c.content);
    }
    // The sixth tanker opens the second line.
    for (const auto& ref : book->UnitLst) {
        // These positions rely on the tanker filter of the last case. Hero 90 has index 5, so it
        // stands in column 0 of the second line: x -260, y 178 - 130 = 48. Hero 4 has index 3 and
        // stands in the first line at x -260 + 3 * 130 = 130.
        if (ref->tableID() == 90) { EXPECT_EQ(ref->transform().localPosition(), (eng::Vector3{-260.f, 48.f, -1.f})); }
        if (ref->tableID() == 4) { EXPECT_EQ(ref->transform().localPosition(), (eng::Vector3{130.f, 178.f, -1.f})); }
    }
}

TEST_F(HeroBook, ATapOpensTheSoulStoneWindowAsNeverMetUnlessTheHeroIsOwned) {
    OwnHero(1, 2, 1);
    OwnHero(7, 0, 0);  // pieces only
    UI_UnitBookList* book = OpenBook();
    ASSERT_NE(book, nullptr);
    struct Case {
        int hero;
        bool selected;
    };
    // Hero 7 has a record with pieces only and hero 9 was given none; both must be treated alike,
    // as not owned.
    for (const Case& c : std::vector<Case>{{7, false}, {9, false}, {1, true}}) {
        SCOPED_TRACE(c.hero);
        Unit_IconObj* icon = nullptr;
        for (const auto& ref : book->UnitLst)
            if (ref->tableID() == c.hero) icon = ref.get();
        ASSERT_NE(icon, nullptr);
        ASSERT_TRUE(icon->m_UnitDel);
        // A value that no case expects, so the check below proves that the tap wrote the field:
        // the hero's id when it isn't owned, 0 when it is.
        GameData::SelectedUnsummonedUnit = 55;
        // Calls the icon's tap callback directly, so the hero needn't be scrolled into view.
        icon->m_UnitDel(icon);
        eng::Engine::instance().RunFrames(1, kDt);
        EXPECT_EQ(GameData::SelectedUnit, c.selected ? UserMain::instance().get_UnitData(c.hero) : nullptr);
        EXPECT_EQ(GameData::SelectedUnsummonedUnit, c.selected ? 0 : c.hero);
        EXPECT_EQ(UIManager::instance().NowUiBase(), UIManager::instance().FindUIBase(UI_InfoType::SoStone_NaviWindow));
        UIManager::instance().TouchBackUIBtn();
        eng::Engine::instance().RunFrames(1, kDt);
        // Going back must return to the same book object, since the next case goes on using its
        // icons.
        EXPECT_EQ(UIManager::instance().NowUiBase(), book);
    }
}

// ---------------------------------------------------------------- combination panel

class CombiePanel : public HeroScreens {
protected:
    static UnitTableData& Table(int id) {
        // Returns the row of the store itself; what a test writes to it is seen by the panel the
        // next time it draws.
        UnitTableData* row = TableDataManager::instance().Dic_UnitTable.find(id);
        EXPECT_NE(row, nullptr);
        return *row;
    }
    static UI_UnitCombieData* NewPanel() {
        eng::Object* o = tk::Layouts::Instantiate(UI_UnitCombieData::kLayout);
        return o ? o->GetComponent<UI_UnitCombieData>() : nullptr;
    }
    // The combinations of the shown rows, top first.
    static std::vector<int> Rows(const std::vector<eng::Ref<UnitCombieListItem>>& rows) {
        // The panel keeps its unused rows and hides them, so only active ones count as shown.
        std::vector<int> ids;
        for (const auto& ref : rows)
            if (const UnitCombieListItem* row = ref.get(); row && row->object()->activeSelf()) ids.push_back(row->combieIDX());
        return ids;
    }
};

// Slots without a valid combination leave no gap. For {0, 3, 1} the first slot is skipped, so
// combination 3 takes the top row and 1 the second, with the third row hidden.
TEST_F(CombiePanel, ValidCombinationsArePackedAtTheTopInSlotOrder) {
    UnitData* hero = OwnHero(4, 1, 1);
    struct Case {
        std::array<int32_t, 3> slots;
        std::vector<int> rows;
    };
    const std::vector<Case> cases = {
        {{0, 3, 1}, {3, 1}},    // an empty first slot
        {{2, 99, 4}, {2, 4}},   // no table row for 99
        {{-1, 0, 0}, {}},
        {{1, 2, 3}, {1, 2, 3}},
    };
    UI_UnitCombieData* panel = NewPanel();
    ASSERT_NE(panel, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.slots));
        Table(4).aPartyCombie = c.slots;
        GameData::SelectedUnit = hero;
        // The hero's record is the same in every case, and the panel skips a record it has already
        // drawn; Release makes it forget that. In the first case it runs on a panel that was never
        // initialized, so it has to cope with that as well.
        panel->Release();
        panel->Initialize(nullptr);
        // Three rows exist whatever the slots hold, even when none is shown.
        ASSERT_EQ(panel->m_aCombieList.size(), 3u);
        EXPECT_EQ(Rows(panel->m_aCombieList), c.rows);
        // The selected hero leads the icons even in a combination that doesn't list it: in the
        // last case the top row is combination 1, made of heroes 1 and 2, and still starts with 4.
        if (!c.rows.empty()) { EXPECT_EQ(panel->m_aCombieList[0]->icons()[0]->tableID(), 4); }  // the hero first
    }
    // The rows stand listHei apart from listPos.
    EXPECT_FLOAT_EQ(panel->m_aCombieList[1]->transform().localPosition().y, panel->listPos.y - panel->listHei);
}

TEST_F(CombiePanel, RowsAreMadeOnceAndOnlyTheSameRecordSkipsTheRedraw) {
    UnitData* a = OwnHero(1, 1, 1);
    UnitData* b = OwnHero(3, 1, 1);
    GameData::SelectedUnit = a;
    UI_UnitCombieData* panel = NewPanel();
    ASSERT_NE(panel, nullptr);
    const int before = tk::Layouts::instantiateCount(UnitCombieListItem::kLayout);
    panel->Initialize(nullptr);
    EXPECT_EQ(Rows(panel->m_aCombieList), (std::vector<int>{1}));
    const int made = tk::Layouts::instantiateCount(UnitCombieListItem::kLayout);
    // One row is made for each of the three slots, although this hero fills only one of them.
    EXPECT_EQ(made - before, 3);

    Table(1).aPartyCombie = {3, 0, 0};
    // The table now says combination 3, but the panel compares only the selected record and so
    // keeps showing 1.
    panel->Refresh();  // the same record: nothing drawn again
    EXPECT_EQ(Rows(panel->m_aCombieList), (std::vector<int>{1}));
    GameData::SelectedUnit = b;
    panel->Refresh();
    EXPECT_EQ(Rows(panel->m_aCombieList), (std::vector<int>{2}));
    GameData::SelectedUnit = a;
    // Only the last drawn record is remembered. After the visit to the other hero, the first one
    // counts as new and its changed combination 3 appears at last.
    panel->Refresh();
    EXPECT_EQ(Rows(panel->m_aCombieList), (std::vector<int>{3}));

    panel->Release();
    // Release empties the list but the row objects live on; the next Initialize picks them up,
    // which is why the count of rows made stays the same to the end.
    EXPECT_TRUE(panel->m_aCombieList.empty());
    panel->Initialize(nullptr);  // the same hero after a release is drawn again, on the same rows
    EXPECT_EQ(Rows(panel->m_aCombieList), (std::vector<int>{3}));
    EXPECT_EQ(tk::Layouts::instantiateCount(UnitCombieListItem::kLayout), made);
}

// ---------------------------------------------------------------- party combination book

class PartyBook : public HeroScreens {
protected:
    void SetUp() override {
        HeroScreens::SetUp();
        AddGuiCamera();
        TextData::NewStageUIText.set(4, "In party");
        TextData::NewStageUIText.set(5, "All");
        TextData::NewStageUIText.set(9, "No combination");
    }
    static UnitPartyCombieBookPopup* Open() {
        eng::Object* o = tk::Layouts::Instantiate(PopUpManager::LayoutPath(PopUpUI::UnitPartyCombieBookPopup));
        auto* book = o ? o->GetComponent<UnitPartyCombieBookPopup>() : nullptr;
        if (!book) return nullptr;
        InFrontOfScreens(o, -2510.f);  // where the manager shows its popups
        // The lists are built here from the heroes held and the party, so both must be set before
        // opening; later changes need RefreshPartyList.
        book->initPopUp(std::nullopt);
        Frames(10);  // the opening scale settles before the player taps it
        return book;
    }
    // The account works out the active combinations from these ids itself: {3, 1, 2, 4} gives {1}.
    static void Party(const std::vector<int32_t>& ids) { UserMain::instance().setPartyCombieData(ids); }
    static std::vector<int> Ids(const std::vector<eng::Ref<UnitCombieListItem>>& rows) {
        std::vector<int> ids;
        for (const auto& r : rows) ids.push_back(r.get() ? r->combieIDX() : -1);
        return ids;
    }
};

TEST_F(PartyBook, APartyWithoutCombinationShowsTheLabel) {
    OwnHero(13, 1, 1);  // in no combination
    Party({13});
    UnitPartyCombieBookPopup* book = Open();
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(book->UsingPartyList.empty());
    EXPECT_TRUE(book->TxtEmptyUsing->object()->activeSelf());
    EXPECT_EQ(book->TxtEmptyUsing->text(), "No combination");
    EXPECT_EQ(book->TxtBtnTabUsing->text(), "In party");
    // An empty list keeps a fixed 45 of height; each row adds one cell to it.
    EXPECT_FLOAT_EQ(book->UsingScrollList->contentHeight, 45.f);
    EXPECT_TRUE(book->isTabUsing);
}

TEST_F(PartyBook, ActiveThenAllHeldThenMissingEachIdOnceATab) {
    for (int id : {1, 2, 3, 4, 5, 6, 9}) OwnHero(id, 1, 1);  // 7, 11 and 12 missing
    // Hero 3 (combination 2, hero 7 missing) comes before hero 4 (combination 3, all held) in the
    // party: the held one is listed first all the same.
    Party({3, 1, 2, 4});
    ASSERT_EQ(UserMain::instance().partyCombieList(), (std::vector<int32_t>{1}));
    UnitPartyCombieBookPopup* book = Open();
    ASSERT_NE(book, nullptr);
    // Three passes give this order: 1 is active with both its heroes in the party, 3 has all its
    // heroes held, 2 lacks hero 7. Heroes 1 and 2 both lead to combination 1, which is still
    // listed once.
    EXPECT_EQ(Ids(book->UsingPartyList), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(book->usingCombieIDList, (std::vector<int32_t>{1, 3, 2}));
    // Combination 4 has no hero in the party, so only the all tab lists it; there, holding hero 9
    // alone is enough although 11 and 12 are missing.
    EXPECT_EQ(Ids(book->AllPartyList), (std::vector<int>{1, 3, 2, 4}));
    EXPECT_FALSE(book->TxtEmptyUsing->object()->activeSelf());
    EXPECT_TRUE(book->UsingPartyList[0]->m_pCombieOnObjs->activeSelf());
    EXPECT_FALSE(book->UsingPartyList[1]->m_pCombieOnObjs->activeSelf());
    // Enabled doesn't mean active: combination 3 is off but all its heroes are held, so it could
    // be added, while 2 could not.
    EXPECT_TRUE(book->UsingPartyList[1]->isEnableState);
    EXPECT_FALSE(book->UsingPartyList[2]->isEnableState);
    const float cell = book->UsingListGridObj->CellHeight;
    EXPECT_FLOAT_EQ(book->UsingScrollList->contentHeight, cell * 3.f + 45.f);
    EXPECT_FLOAT_EQ(book->AllScrollList->contentHeight, cell * 4.f + 45.f);
}

TEST_F(PartyBook, TheSelectedTabAgainDoesNothing) {
    UnitPartyCombieBookPopup* book = Open();
    ASSERT_NE(book, nullptr);
    const auto selectorX = [book] { return book->ImgTabSelectTr->transform().localPosition().x; };
    struct Step {
        tk::TouchItem* button;
        bool using_;
        float x;
    };
    // The steps run on one open book. Each tab is also tapped while it is already selected, so a
    // button that merely toggled would end up on the wrong tab.
    for (const Step& s : std::vector<Step>{{book->BtnTabUsing.get(), true, 34.f},
                                           {book->BtnTabAll.get(), false, 224.f},
                                           {book->BtnTabAll.get(), false, 224.f},
                                           {book->BtnTabUsing.get(), true, 34.f}}) {
        ASSERT_NE(s.button, nullptr);
        Click(s.button);
        EXPECT_EQ(book->isTabUsing, s.using_);
        EXPECT_FLOAT_EQ(selectorX(), s.x);
        EXPECT_EQ(book->UsingScrollList->object()->activeSelf(), s.using_);
        EXPECT_EQ(book->AllScrollList->object()->activeSelf(), !s.using_);
    }
}

TEST_F(PartyBook, ARebuildStartsBothGridsFromTheFirstCell) {
    for (int id : {1, 2, 4, 6}) OwnHero(id, 1, 1);
    Party({4});
    UnitPartyCombieBookPopup* book = Open();
    ASSERT_NE(book, nullptr);
    // Hero 4 brings in combination 3 only; combination 1 is on the all tab because its heroes are
    // held.
    EXPECT_EQ(Ids(book->UsingPartyList), (std::vector<int>{3}));
    EXPECT_EQ(Ids(book->AllPartyList), (std::vector<int>{1, 3}));
    // The party took combination 1's heroes: now both combinations are active.
    Party({1, 2, 4, 6});
    // Setting the party doesn't redraw an open book, so the rebuild has to be asked for.
    book->RefreshPartyList();
    EXPECT_EQ(Ids(book->UsingPartyList), (std::vector<int>{1, 3}));
    EXPECT_EQ(book->usingCombieIDList, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(Ids(book->AllPartyList), (std::vector<int>{1, 3}));
    const float cell = book->UsingListGridObj->CellHeight;
    for (auto* list : {&book->UsingPartyList, &book->AllPartyList}) {
        ASSERT_EQ(list->size(), 2u);
        // A cell's centre lies half a cell below its top, so the rows stand at -0.5 and -1.5
        // cells. If the party tab went on counting from the one row of the first build, its new
        // first row would stand at -1.5.
        EXPECT_FLOAT_EQ((*list)[0]->transform().localPosition().y, -cell / 2.f);
        EXPECT_FLOAT_EQ((*list)[1]->transform().localPosition().y, -cell * 1.5f);
        EXPECT_TRUE((*list)[0]->m_pCombieOnObjs->activeSelf());
        EXPECT_TRUE((*list)[1]->m_pCombieOnObjs->activeSelf());
    }
    // The replaced row must have left the grid at once, not merely be due for removal. The second
    // count, a frame later, shows that no delayed removal takes one of the new rows.
    EXPECT_EQ(book->UsingListGridObj->object()->children().size(), 2u);
    eng::Engine::instance().RunFrames(1, kDt);
    EXPECT_EQ(book->UsingListGridObj->object()->children().size(), 2u);

    book->Release();
    EXPECT_TRUE(book->UsingPartyList.empty());
    EXPECT_TRUE(book->AllPartyList.empty());
}

}  // namespace
