// The combination book and its row: tabs built once with their scroll kept, locked heroes and the
// joined names, the one-hero view, and the party mode's add rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeroFixture.h"
#include "RecordingScreen.h"
#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "player/account/UserMain.h"
#include "screens/heroes/UnitCombieBook.h"
#include "test_support/PopupRecord.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/TextLabel.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

// Draws combination rows and the popups that list them straight from their layouts, then reads the
// result back from icons, sprites, texts and positions. Each test first sets what the account
// holds and, where needed, the heroes of a table row; only then does it draw, because a row that
// already shows the same combination for the same hero skips the redraw. Taps are made by calling
// the handlers directly, and their effects are read from a recording screen underneath and from
// the recorded popup requests. Account, tables and popup manager are singletons, so the order of
// the setup lines matters.
class CombieBook : public HeroScreens {
protected:
    void SetUp() override {
        HeroScreens::SetUp();
        TextData::NewStageUIText.set(6, "Remove");
        TextData::NewStageUIText.set(7, "Add");
        TextData::NewStageUIText.set(8, "Not enough room");
    }
    // Heroes the account holds (evolution 1), and the rest of the fixture's twelve not.
    static void OwnOnly(const std::vector<int>& ids) {
        // The loop only adds heroes and takes none away, so it counts on the account starting the
        // test without the others; two calls in one test, such as {3} and then {5}, add up.
        for (int id : ids) OwnHero(id, 1, 1);
    }
    // A combination row of the table store, replaced by the given heroes.
    static PartyCombieTableData& Row(int idx, std::array<int32_t, 3> heroes) {
        // The row is edited in the store itself, so a later get_PartyCombieData for the same id
        // hands out the new heroes. Call this before drawing the combination.
        PartyCombieTableData* row = TableDataManager::instance().Dic_PartyCombieTableData.find(idx);
        EXPECT_NE(row, nullptr);
        row->aCombieUnit = heroes;
        return *row;
    }
    static UnitCombieListItem* NewRow() {
        eng::Object* o = tk::Layouts::Instantiate(UnitCombieListItem::kLayout);
        return o ? o->GetComponent<UnitCombieListItem>() : nullptr;
    }
    static UnitCombieBookPopup* OpenBook() {
        eng::Object* o = tk::Layouts::Instantiate(PopUpManager::LayoutPath(PopUpUI::UnitCombieBookPopup));
        auto* book = o ? o->GetComponent<UnitCombieBookPopup>() : nullptr;
        if (book) book->initPopUp(PopupData(std::string()));
        return book;
    }
    static std::vector<int> Ids(const std::vector<eng::Ref<UnitCombieListItem>>& rows) {
        std::vector<int> ids;
        // An empty reference becomes -1, which matches no combination, so a lost row fails the
        // list comparison instead of being dereferenced.
        for (const auto& r : rows) ids.push_back(r.get() ? r->combieIDX() : -1);
        return ids;
    }
    struct IconView {
        int tableID;
        std::string frame;
        bool locked;
        // Comparing whole vectors of views in EXPECT_EQ needs this operator.
        bool operator==(const IconView&) const = default;
    };
    static std::vector<IconView> Icons(UnitCombieListItem* row) {
        std::vector<IconView> out;
        for (const auto& ref : row->icons()) {
            Unit_IconObj* icon = ref.get();
            // A row keeps icons it doesn't need at the moment and hides them; these are left out.
            // The check covers the parents too, so a hidden row gives an empty list.
            if (!icon || !icon->object()->activeInHierarchy()) continue;
            // An icon counts as locked when its second mask exists and is switched on.
            out.push_back({icon->tableID(), icon->m_Border.get() ? icon->m_Border->spriteName() : "",
                           icon->object()->Find(Unit_IconObj::kMask2) && icon->object()->Find(Unit_IconObj::kMask2)->activeSelf()});
        }
        return out;
    }
    static std::string Frame(int grade) { return TextData::getSpriteName(TextData::Hero_thumbnail, grade); }
    static int Toasts(const std::string& text) {
        int n = 0;
        // Matches both the request kind and the exact text, so other popups raised by the same tap
        // don't count.
        for (const auto& r : PopupRecord::Current().requests()) n += r.kind == PopUpManager::RequestKind::Time && r.text == text;
        return n;
    }
};

TEST_F(CombieBook, TabsAreBuiltOnceInStoreOrderAndKeepTheirScroll) {
    UnitCombieBookPopup* book = OpenBook();
    ASSERT_NE(book, nullptr);
    tk::ScrollArea* scroll = book->m_scrollList.get();
    ASSERT_NE(scroll, nullptr);
    // The fixture's rows 1 and 3 have two heroes, 2 and 4 three.
    EXPECT_FALSE(book->m_b3PartyMode);
    // Only the tab shown first has been built: combinations 1 and 3 are listed while the
    // three-hero list is still empty, and it is filled on the first switch to it.
    EXPECT_EQ(Ids(book->m_2PartyList), (std::vector<int>{1, 3}));
    EXPECT_TRUE(book->m_3PartyList.empty());
    EXPECT_EQ(scroll->contentHeight, 2.f * UnitCombieBookPopup::ListHei);
    EXPECT_EQ(book->m_PartyBack[0]->spriteName(), "CommonButton_nOn");
    EXPECT_EQ(book->m_PartyBack[1]->spriteName(), "CommonButton_nOff");
    ASSERT_NE(book->m_2PartyList[1].get(), nullptr);
    EXPECT_FLOAT_EQ(book->m_2PartyList[1]->transform().localPosition().y,
                    UnitCombieBookPopup::START_Y - UnitCombieBookPopup::ListHei);

    scroll->height = 100.f;  // room to scroll over the fixture's two rows a tab
    // The two tabs get different positions, 120 and 40, so a position carried over to the wrong
    // tab or reset to 0 would show.
    scroll->SetScroll(120.f);
    book->TouchPartyBtn(book->m_3PartyBtn.get());
    EXPECT_TRUE(book->m_b3PartyMode);
    EXPECT_EQ(Ids(book->m_3PartyList), (std::vector<int>{2, 4}));
    EXPECT_EQ(scroll->content(), book->m_3PartyTr.get());
    EXPECT_FALSE(book->m_2PartyTr->activeSelf());
    EXPECT_EQ(book->m_PartyBack[0]->spriteName(), "CommonButton_nOff");
    EXPECT_EQ(scroll->scrollPos(), 0.f);
    scroll->SetScroll(40.f);

    // Taken once both tabs have been built, so any later rise means that a switch made rows again.
    const int made = tk::Layouts::instantiateCount(UnitCombieListItem::kLayout);
    book->TouchPartyBtn(book->m_3PartyBtn.get());  // the shown tab: nothing
    book->TouchPartyBtn(book->m_2PartyBtn.get());
    EXPECT_EQ(scroll->content(), book->m_2PartyTr.get());
    EXPECT_EQ(scroll->scrollPos(), 120.f);
    book->TouchPartyBtn(book->m_3PartyBtn.get());
    EXPECT_EQ(scroll->scrollPos(), 40.f);
    EXPECT_EQ(tk::Layouts::instantiateCount(UnitCombieListItem::kLayout), made);  // no tab built twice

    book->Release();
    EXPECT_TRUE(book->m_2PartyList.empty());
    EXPECT_TRUE(book->m_3PartyList.empty());
}

TEST_F(CombieBook, UnownedHeroesAreLockedAtGrade13AndTheNamesHaveNoTrailingComma) {
    OwnOnly({3});
    Row(2, {3, 5, 7});
    UnitCombieListItem* row = NewRow();
    ASSERT_NE(row, nullptr);
    row->setCombieBookData(TableDataManager::instance().get_PartyCombieData(2));
    // The frame tells the same story as the mask: held hero 3 has the frame of grade 1, while 5
    // and 7 take the grade 13 frame and the mask.
    EXPECT_EQ(Icons(row), (std::vector<IconView>{{3, Frame(1), false}, {5, Frame(13), true}, {7, Frame(13), true}}));
    const TableDataManager& t = TableDataManager::instance();
    const std::string names = t.get_UnitTable(3)->name + "," + t.get_UnitTable(5)->name + "," + t.get_UnitTable(7)->name;
    EXPECT_EQ(row->unitNames(), names);
    EXPECT_EQ(row->m_unitText->text(), names);
    EXPECT_EQ(row->m_title->text(), t.get_PartyCombieData(2)->CombieName);
    EXPECT_EQ(row->m_title->color(), eng::Color::white());
    EXPECT_EQ(row->m_combieIcon->spriteName(), "PC_" + std::to_string(int(t.get_PartyCombieData(2)->statType)));

    // The same id again changes nothing, even after the account changed; another id reuses the icons.
    OwnOnly({5});
    row->setCombieBookData(t.get_PartyCombieData(2));
    // Hero 5 is held by now but still drawn as locked, which shows that the row compares the
    // combination id alone and doesn't notice a change in the account.
    EXPECT_EQ(Icons(row)[1], (IconView{5, Frame(13), true}));
    const Unit_IconObj* first = row->icons()[0].get();
    row->setCombieBookData(t.get_PartyCombieData(1));  // heroes 1 and 2
    EXPECT_EQ(Icons(row), (std::vector<IconView>{{1, Frame(13), true}, {2, Frame(13), true}}));
    // The same object now shows hero 1 instead of 3. The third icon stays in the list, hidden,
    // which is why the size is 3 while only two views are found.
    EXPECT_EQ(row->icons()[0].get(), first);
    EXPECT_EQ(row->icons().size(), 3u);
}

TEST_F(CombieBook, OneHerosViewPutsTheOwnerFirstAsOwned) {
    OwnOnly({2});
    UnitCombieListItem* row = NewRow();
    ASSERT_NE(row, nullptr);
    Row(2, {3, 5, 7});
    row->setUnitMainData(TableDataManager::instance().get_PartyCombieData(2), 7);  // 7 is not held
    // Hero 7 moves from the last slot to the front and the others keep their slot order. It is
    // drawn as owned although the account lacks it; 3 is not held either and stays locked.
    EXPECT_EQ(Icons(row), (std::vector<IconView>{{7, Frame(1), false}, {3, Frame(13), true}, {5, Frame(13), true}}));
    const TableDataManager& t = TableDataManager::instance();
    EXPECT_EQ(row->unitNames(), t.get_UnitTable(7)->name + "," + t.get_UnitTable(3)->name + "," + t.get_UnitTable(5)->name);

    // The same combination for another of its heroes is drawn again, that hero first; for the same
    // hero it is left as it is.
    row->setUnitMainData(t.get_PartyCombieData(2), 3);
    EXPECT_EQ(Icons(row), (std::vector<IconView>{{3, Frame(1), false}, {5, Frame(13), true}, {7, Frame(13), true}}));
    OwnOnly({5});
    row->setUnitMainData(t.get_PartyCombieData(2), 3);
    // Combination and hero are both unchanged, so the row isn't redrawn and hero 5 keeps its lock
    // despite being held now.
    EXPECT_EQ(Icons(row)[1], (IconView{5, Frame(13), true}));
}

// The cases fit a party of five: four members plus both missing heroes make 6 and are refused,
// four plus one or three plus two make 5 and pass. A full party is refused even when it already
// holds the pair and nothing is missing.
TEST_F(CombieBook, PartyModeAddsOnlyWhereThePartyHasRoomForTheMissingHeroes) {
    RecordingScreen* screen = RecordingScreen::Open(UI_InfoType::UnitUI);
    ASSERT_NE(screen, nullptr);
    OwnOnly({1, 2, 4, 6, 8, 10, 11, 12});
    const PartyCombieTableData* pair = TableDataManager::instance().get_PartyCombieData(1);  // heroes 1 and 2
    ASSERT_NE(pair, nullptr);
    // The book isn't opened through initPopUp. It is handed to the rows so that a successful add
    // has a book to rebuild.
    eng::Object* bookObj = tk::Layouts::Instantiate(PopUpManager::LayoutPath(PopUpUI::UnitPartyCombieBookPopup));
    auto* book = bookObj ? bookObj->GetComponent<UnitPartyCombieBookPopup>() : nullptr;
    ASSERT_NE(book, nullptr);

    struct Case {
        const char* what;
        std::vector<int32_t> party;
        bool added;
    };
    const std::vector<Case> cases = {
        {"four, neither of the pair", {4, 6, 8, 10}, false},
        {"four, one of the pair", {1, 6, 8, 10}, true},
        {"three, neither", {4, 6, 8}, true},
        {"full party holding both", {1, 2, 6, 8, 10}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        screen->added.clear();
        PopUpManager::instance().reset();
        // The account and the row are given the same party, so the two sources can't disagree
        // about the room left.
        UserMain::instance().UINowPartyUnitList = c.party;
        UnitCombieListItem* row = NewRow();
        ASSERT_NE(row, nullptr);
        row->setParyInfoData(pair, false, c.party, book);
        // Counted after the row under test was made, so only rows made by the tap raise it.
        const int made = tk::Layouts::instantiateCount(UnitCombieListItem::kLayout);
        // Heroes 1 and 2 are both held, so the row is enabled in every case; the lack of room
        // shows only when the button is tapped.
        EXPECT_TRUE(row->isEnableState);
        ASSERT_NE(row->BtnPartyAdd.get(), nullptr);
        EXPECT_TRUE(row->BtnPartyAdd->object()->activeSelf());
        EXPECT_FALSE(row->BtnPartyRemove->object()->activeSelf());
        row->OnClick_PartyAdd();
        EXPECT_EQ(screen->added, c.added ? std::vector<int32_t>{1} : std::vector<int32_t>{});
        EXPECT_EQ(Toasts("Not enough room"), c.added ? 0 : 1);
        // An added combination rebuilds the book's lists (the owned heroes give the all tab rows).
        EXPECT_EQ(tk::Layouts::instantiateCount(UnitCombieListItem::kLayout) > made, c.added);
    }

    // A combination with a hero the account lacks (9) cannot be added at all.
    const PartyCombieTableData* missing = TableDataManager::instance().get_PartyCombieData(4);  // heroes 9, 11, 12
    UserMain::instance().UINowPartyUnitList = {};
    UnitCombieListItem* row = NewRow();
    row->setParyInfoData(missing, false, {}, book);
    EXPECT_FALSE(row->isEnableState);
    EXPECT_EQ(row->m_title->color(), eng::Color::gray());
    EXPECT_FALSE(row->BtnPartyAdd->object()->activeSelf());
    screen->added.clear();
    // Called although the button is hidden: the handler has to refuse by itself and not rely on
    // the button being out of reach.
    row->OnClick_PartyAdd();
    EXPECT_TRUE(screen->added.empty());
    // An active one offers removal, which goes to the screen.
    UnitCombieListItem* on = NewRow();
    on->setParyInfoData(pair, true, {1, 2}, book);
    EXPECT_TRUE(on->BtnPartyRemove->object()->activeSelf());
    EXPECT_TRUE(on->m_pCombieOnObjs->activeSelf());
    on->OnClick_PartyRemove();
    EXPECT_EQ(screen->removed, std::vector<int32_t>{1});
}

}  // namespace
