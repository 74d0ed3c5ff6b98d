// The hero list and its cards as the player meets them: the piece count and summon marker of a
// hero not owned, the grade colour and suffix, the material marks, presses that are scrolls or
// start on a material, the summon's reply, the placement by groups under the job filter and sort,
// the separator, the kept selection state and the walk of the hero main screen over the list.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HeroFixture.h"
#include "data/MoneyType.h"
#include "data/rows/HeroTables.h"
#include "data/rows/MaterialTables.h"
#include "data/tables/TableDataManager.h"
#include "engine/Engine.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/heroes/UI_UnitList.h"
#include "screens/heroes/Unit_CardObj.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

// Each test writes hero records into the account held by UserMain, opens the list through
// UIManager or makes a lone card from its layout, and reads the result back from the card's
// widgets and from GameData. Records have to be in place before the list opens, because opening is
// what sorts and places the cards. UserMain, GameData and TutoManager are shared singletons or
// statics, so some tests set a value back when they finish. Frames are run by hand after input,
// and after a screen is added, before the outcome is checked.
class HeroList : public HeroScreens {
protected:
    // The account's record of the hero, replaced in place when it holds one.
    static UnitData* Put(int id, UnitData unit) {
        // Assigning into the held record keeps its address, so a card or a GameData::SelectedUnit
        // that already points at the hero sees the new values. Storing through the setter is left
        // for a hero without a record.
        if (UnitData* held = UserMain::instance().get_UnitData(id)) *held = std::move(unit);
        else UserMain::instance().set_UnitData(id, std::move(unit));
        // Looked up again so that the caller gets the account's own record and not the parameter,
        // which has been moved from.
        return UserMain::instance().get_UnitData(id);
    }
    static UnitData* Own(int id, int level = 10, int grade = 3, int evolution = 3) {
        // The argument order changes here: Own takes level, grade, evolution, while HeroRecord
        // takes evolution, level, grade. The three are plain ints, so a swap would compile
        // unnoticed.
        return Put(id, HeroRecord(id, evolution, level, grade));
    }
    // A record built from an id and a piece count stands for a hero that is being collected but is
    // not owned yet.
    static UnitData* Pieces(int id, int pieces) { return Put(id, UnitData(id, pieces)); }
    static Unit_CardObj* MakeCard() {
        // This card belongs to no list, so a test can fill it directly with set_UnitData. A layout
        // that fails to load gives null, which callers assert on.
        eng::Object* o = tk::Layouts::Instantiate(Unit_CardObj::kLayout);
        return o ? o->GetComponent<Unit_CardObj>() : nullptr;
    }
    static UI_UnitList* OpenList() {
        UIManager::instance().addUIMenu(UI_InfoType::UnitUI);
        // One frame runs between adding the screen and looking it up. The cast then gives null if
        // the entry is absent or of another type.
        eng::Engine::instance().RunFrames(1, kDt);
        return dynamic_cast<UI_UnitList*>(UIManager::instance().FindUIBase(UI_InfoType::UnitUI));
    }
    // Presses at the card's own position, moves by dy, releases there, then runs three frames so
    // the tap can take effect. The size of dy decides between tap and scroll: the tests below use
    // 0 and 5 as taps and 20 as a scroll.
    static void Press(Unit_CardObj* card, float dy) {
        const eng::Vector3 p = card->m_UnitCardObj->transform().position();
        eng::Input::instance().Press({p.x, p.y});
        eng::Input::instance().Move({p.x, p.y + dy});
        eng::Input::instance().Release({p.x, p.y + dy});
        eng::Engine::instance().RunFrames(3, kDt);
    }
    static int TopScreen() {
        UIBase* top = UIManager::instance().NowUiBase();
        return top ? int(top->uiInfoType()) : -1;
    }
    // Gives the ids of the visible cards in reading order, taken from both the cards with records
    // and the never met ones. Cards hidden by the job filter are inactive and are skipped.
    static std::vector<int> Placed(const UI_UnitList& list) {
        std::vector<std::pair<float, int>> at;  // by line, then x
        std::vector<int> ids;
        std::vector<const Unit_CardObj*> all;
        for (const auto& ref : GameData::m_aUnitList) all.push_back(ref.get());
        for (const auto& ref : list.unsummonedList()) all.push_back(ref.get());
        for (const Unit_CardObj* c : all)
            if (c->object()->activeSelf()) {
                const eng::Vector3 p = c->transform().localPosition();
                // y falls towards the bottom, so its negation grows with each row, and the factor
                // keeps x from outweighing a row: one row of 142 adds 1,420,000 to the key. Cards
                // on the same row are then ordered by x.
                at.push_back({-p.y * 10000.f + p.x, c->tableID()});
            }
        std::sort(at.begin(), at.end());
        for (auto& [k, id] : at) ids.push_back(id);
        return ids;
    }
};

}  // namespace

TEST_F(HeroList, APieceCardCountsToTenAndOffersTheSummonFromRowOnesNeed) {
    const auto* row1 = TableDataManager::instance().get_UnitEvolutionTableData(1);
    ASSERT_NE(row1, nullptr);
    // Keeps the last case honest: its 12 pieces must reach the need of row 1 whatever the table
    // holds.
    ASSERT_LE(row1->needPieceNum, 12);
    struct Case {
        int pieces;
        const char* text;
        bool fill, summon;
    };
    // The middle case sits one piece under the table's need, so its text depends on the table and
    // is left unchecked with a null. It expects a visible fill, which takes a need of at least 2.
    // The last case shows that the count may pass the 10 in the text.
    const Case cases[] = {{0, "0 / 10", false, false}, {row1->needPieceNum - 1, nullptr, true, false}, {12, "12 / 10", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pieces);
        Unit_CardObj* card = MakeCard();
        ASSERT_NE(card, nullptr);
        // Hero 7's record is rewritten for each case while the card is new, so no widget state
        // carries over. The false marks the hero as not owned.
        card->set_UnitData(Pieces(7, c.pieces), false);
        if (c.text) { EXPECT_EQ(card->m_HaveSoStone->text(), c.text); }
        EXPECT_EQ(card->m_SoStoneBar->foreground()->object()->activeSelf(), c.fill);
        EXPECT_EQ(card->m_SummonText->object()->activeSelf(), c.summon);
        EXPECT_EQ(card->m_SummonBtn->activeSelf(), c.summon);
        // The frame effect is created for a hero that can be summoned and stays null otherwise, so
        // the pointer itself is the check.
        EXPECT_EQ(card->m_UnitFrameEffect != nullptr, c.summon);
        for (const eng::Ref<eng::Object>& slot : card->m_aMat) EXPECT_FALSE(slot->activeSelf());
        EXPECT_EQ(card->m_UnitBack->spriteName(), "Hero_List_2");
    }
}

TEST_F(HeroList, AnOwnedCardShowsItsGradeColourAndSuffix) {
    struct Case {
        int grade;
        int r, g, b;
        const char* suffix;
    };
    // Grades 7 and 8 share one plate colour and differ just in the suffix, while 1 and 12 have
    // colours of their own and no suffix.
    const Case cases[] = {{1, 191, 192, 215, ""}, {7, 185, 94, 255, " +1"}, {8, 185, 94, 255, " +2"}, {12, 224, 52, 52, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grade);
        Unit_CardObj* card = MakeCard();
        UnitData* hero = Own(3, 10, c.grade);
        card->set_UnitData(hero, true);
        const eng::Color plate = card->m_UnitNameBack->color();
        // Colour channels are stored from 0 to 1, so they are scaled back to 255 and compared with
        // a small tolerance for float rounding.
        EXPECT_NEAR(plate.r * 255.f, float(c.r), 0.01f);
        EXPECT_NEAR(plate.g * 255.f, float(c.g), 0.01f);
        EXPECT_NEAR(plate.b * 255.f, float(c.b), 0.01f);
        EXPECT_EQ(card->m_UnitName->text(), hero->unitTableData()->name + c.suffix);
        EXPECT_FALSE(card->m_SoStoneBar->object()->activeSelf());
        EXPECT_EQ(card->m_UnitBack->spriteName(), "Hero_List_1");
    }
}

TEST_F(HeroList, AHeldMaterialShowsItsMarkByTheLimitLevel) {
    const UpgradeUnitMatTableData* mat = nullptr;
    // Takes the first row with a limit above 1, so that limitLevel - 1 is still a level of at
    // least 1.
    for (const auto& [id, row] : TableDataManager::instance().Dic_UpgradeUnitMatTableData)
        if (!mat && row.limitLevel > 1) mat = &row;
    ASSERT_NE(mat, nullptr);
    UserMain::instance().set_UpdateUpgradeUnitMat(mat->tableID, 1);
    UnitData* hero = Own(3, mat->limitLevel - 1);
    // The hero stays one level under the limit while slot 0 says the material is held. That
    // pairing gives the first of the two marks.
    hero->upgradeUnitMat()[0] = UpgradeUnitMatData(mat->tableID, UpgradeMatState::HAVE, 1);
    Unit_CardObj* card = MakeCard();
    GameData::SelectedUnit = hero;
    card->set_UnitData(hero, true);
    EXPECT_EQ(card->m_aSp_MatPlus[0]->spriteName(), "CommonIcon_17");
    // Works because Put assigns in place: the card and SelectedUnit keep pointing at a valid
    // record whose level now equals the limit.
    ASSERT_EQ(Own(3, mat->limitLevel), hero);  // the same record, levelled up
    // Own replaced the whole record, slots included, so slot 0 has to be filled again before the
    // card is refreshed.
    hero->upgradeUnitMat()[0] = UpgradeUnitMatData(mat->tableID, UpgradeMatState::HAVE, 1);
    card->Refresh();
    EXPECT_EQ(card->m_aSp_MatPlus[0]->spriteName(), "CommonIcon_10");
}

TEST_F(HeroList, PressesThatDriftOrStartOnAMaterialOpenNothing) {
    UnitData* hero = Own(3);
    UI_UnitList* list = OpenList();
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(GameData::m_aUnitList.empty());
    Unit_CardObj* card = GameData::m_aUnitList.front().get();
    // Hero 3 is the one hero given a record here, so its card must be at the front. The presses
    // below rely on that.
    ASSERT_EQ(card->m_Data, hero);
    // A drift of 20 counts as a scroll, so the list stays on top.
    Press(card, 20.f);
    EXPECT_EQ(TopScreen(), int(UI_InfoType::UnitUI));
    // Stands in for a touch that went down on a material slot. It cancels the press that follows
    // and no more: the later press with a drift of 5 opens the hero again.
    card->EquipMatTouchDownDel();
    Press(card, 0.f);
    EXPECT_EQ(TopScreen(), int(UI_InfoType::UnitUI));
    Press(card, 5.f);
    EXPECT_EQ(TopScreen(), int(UI_InfoType::Unit_Main));
    EXPECT_EQ(GameData::SelectedUnit, hero);
}

TEST_F(HeroList, ANeverMetCardChangesAtTheFirstRecordAndASummonMakesTheCardOwned) {
    const UnitTableData* row = TableDataManager::instance().get_UnitTable(9);
    ASSERT_NE(row, nullptr);
    Unit_CardObj* never = MakeCard();
    // This overload takes a table row instead of a record, which is how a card shows a hero the
    // account has no record of.
    never->set_UnitData(row);
    EXPECT_FALSE(never->check_Chanage());
    // A record with zero pieces is enough: the change check looks for the record to exist, not for
    // pieces in it.
    Pieces(9, 0);
    EXPECT_TRUE(never->check_Chanage());

    Unit_CardObj* card = MakeCard();
    card->set_UnitData(Pieces(7, 15), false);
    // The reply's numbers are taken as new totals: the 15 pieces become 5 and the gold becomes
    // 4000. The same card turns into an owned one without another set_UnitData call.
    card->ReceiveUnitSummon(JsonValue::parse(R"({"Gold": 4000, "EvIdx": 1, "SoStn": 5})"));
    UnitData* now = UserMain::instance().get_UnitData(7);
    ASSERT_NE(now, nullptr);
    EXPECT_TRUE(card->m_bIsHave);
    EXPECT_EQ(now->evolutionNum(), 1);
    EXPECT_EQ(now->piece(), 5);
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::Gold), 4000);
    EXPECT_FALSE(card->m_SoStoneBar->object()->activeSelf());
    EXPECT_FALSE(card->m_SummonText->object()->activeSelf());
    EXPECT_EQ(card->m_UnitBack->spriteName(), "Hero_List_1");
}

TEST_F(HeroList, DefaultsAndTheSortButtonFlipsOnlyItsOwnDirection) {
    // These are read before any screen opens, because opening and pressing the buttons write to
    // the same statics.
    EXPECT_EQ(GameData::UnitListJobType, 3);
    EXPECT_EQ(GameData::UnitListSortType, 0);
    EXPECT_EQ(GameData::UnitListSortFlag, (std::array<bool, 3>{false, false, false}));
    EXPECT_FALSE(GameData::UnitUITribeIconOn);
    Own(1, 10);
    Own(2, 20);
    UI_UnitList* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(GameData::m_aUnitList.front()->tableID(), 2);  // level descending
    // Sort 0 is already the current one, so pressing it flips its flag to true, which means
    // ascending: level 10 now comes before level 20.
    list->set_UnitGrade(0);
    EXPECT_EQ(GameData::UnitListSortFlag, (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(GameData::m_aUnitList.front()->tableID(), 1);
    EXPECT_EQ(list->m_aSp_SortArrow[0]->transform().localRotation().z, 0.f);
    // Moving to another sort and back flips nothing. From {true, false, false}, choosing 1 and
    // then 0 just changes the current sort, so the direction chosen earlier is remembered.
    list->set_UnitGrade(1);
    list->set_UnitGrade(0);
    EXPECT_EQ(GameData::UnitListSortFlag, (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(list->m_aSp_Sort[0]->spriteName(), "CommonButton_nOn");
    EXPECT_EQ(list->m_aSp_Sort[1]->spriteName(), "CommonButton_nOff");
}

// The known cards outlive the screen in GameData: one whose object is gone is dropped by the next
// sort instead of being read.
TEST_F(HeroList, ACardWhoseObjectIsGoneDropsOutOfTheSortedList) {
    Own(1, 10);
    Own(2, 20);
    UI_UnitList* list = OpenList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(GameData::m_aUnitList.front()->tableID(), 2);
    const size_t known = GameData::m_aUnitList.size();
    // Destroys the object under the card at the front, hero 2 by its higher level, while the list
    // in GameData still holds its reference. The frame that follows lets the destruction go
    // through.
    eng::Object::Destroy(GameData::m_aUnitList.front()->object());
    eng::Engine::instance().RunFrames(1, kDt);
    // Any sort would do. This one also turns to ascending, so the loop looks for hero 2 at every
    // place and not just at the front.
    list->set_UnitGrade(0);
    ASSERT_EQ(GameData::m_aUnitList.size(), known - 1);
    for (const auto& card : GameData::m_aUnitList) {
        ASSERT_TRUE(card);
        EXPECT_NE(card->tableID(), 2);
    }
}

TEST_F(HeroList, CardsArePlacedNewOwnedSummonableThenBelowTheSeparator) {
    for (int id = 1; id <= 9; ++id) Own(id, 10 + id);
    Pieces(10, 2);  // collecting
    // Hero 5 has level 15 and would stand fifth by level. Being marked as new puts it ahead of
    // level 19.
    GameData::GetGatchaNewUnit = {5};
    UI_UnitList* list = OpenList();
    ASSERT_NE(list, nullptr);
    const std::vector<int> placed = Placed(*list);
    ASSERT_GE(placed.size(), 10u);
    // The new hero first, then the owned by level descending, then the collecting one.
    EXPECT_EQ(std::vector<int>(placed.begin(), placed.begin() + 10), (std::vector<int>{5, 9, 8, 7, 6, 4, 3, 2, 1, 10}));
    EXPECT_TRUE(list->m_Border->activeSelf());
    // Nine owned heroes fill three rows of three, so the separator lies three row heights down:
    // 191 - 426 = -235.
    EXPECT_EQ(list->m_Border->transform().localPosition().y, 191.f - 142.f * 3.f);
    // Never met heroes follow: every table id up to 127 without a record.
    for (const auto& c : list->unsummonedList()) {
        EXPECT_LE(c->tableID(), UI_UnitList::kNeverMetMaxId);
        EXPECT_EQ(UserMain::instance().get_UnitData(c->tableID()), nullptr);
    }
    // The set of new heroes is static, so it is emptied to keep hero 5 from leading in later
    // tests.
    GameData::GetGatchaNewUnit.clear();
}

TEST_F(HeroList, TheDealerFilterShowsTheSeparatorWithNothingAfterItWithoutCollectingDealers) {
    std::vector<int> dealers, others;
    for (const auto& [id, row] : TableDataManager::instance().Dic_UnitTable)
        if (row.tableID <= 12) (row.jobType == JobType::Dealer ? dealers : others).push_back(row.tableID);
    ASSERT_FALSE(dealers.empty());
    ASSERT_FALSE(others.empty());
    for (int id : dealers) Own(id);
    Pieces(others.front(), 2);  // a collecting hero of another job
    UI_UnitList* list = OpenList();
    ASSERT_NE(list, nullptr);
    list->set_UnitType(1);
    EXPECT_EQ(GameData::UnitListJobType, 1);
    const std::vector<int> placed = Placed(*list);
    for (int id : placed) EXPECT_EQ(TableDataManager::instance().get_UnitTable(id)->jobType, JobType::Dealer);
    EXPECT_TRUE(list->m_Border->activeSelf());
    // Rounds up to full rows of three: 4 dealers give (4 + 2) / 3 = 2 rows.
    const int rows = int(dealers.size() + 2) / 3;
    // The never-met dealers sit below the separator; with none, the band alone.
    int neverMetDealers = 0;
    for (const auto& c : list->unsummonedList()) neverMetDealers += c->object()->activeSelf();
    const int below = (neverMetDealers + 2) / 3;
    // At least one row height is kept under the separator even when nothing stands there. With 4
    // owned dealers and no never met ones the length is 60 + 3 * 142 + 8 = 494.
    EXPECT_FLOAT_EQ(list->contentLength(), 60.f + float(rows + std::max(below, 1)) * 142.f + 8.f);
    list->set_UnitType(1);  // the current filter again changes nothing
    EXPECT_EQ(Placed(*list), placed);
}

TEST_F(HeroList, ARestoredFormNamingANeverMetHeroSelectsNoneAndATutorialShowsAllJobs) {
    Own(1);
    GameData::UnitListJobType = 2;
    UI_UnitList* list = OpenList();
    ASSERT_NE(list, nullptr);
    GameData::SelectedUnit = nullptr;
    // With no owned hero selected, the saved index is the id of the never met one.
    GameData::SelectedUnsummonedUnit = 9;
    list->Save_UI();
    EXPECT_EQ(list->saveFormData().TabIndex, 2);
    EXPECT_EQ(list->saveFormData().IndexList, std::vector<int32_t>{9});
    // Filter and selection are moved away from what was saved, so the values checked after Load_UI
    // can come just from the form.
    GameData::UnitListJobType = 3;
    GameData::SelectedUnit = UserMain::instance().get_UnitData(1);
    list->Load_UI();
    EXPECT_EQ(GameData::UnitListJobType, 2);
    // Hero 9 has no record to point at, so loading clears the earlier selection of hero 1 instead
    // of keeping it.
    EXPECT_EQ(GameData::SelectedUnit, nullptr);

    // An index of 0 means a tutorial is playing and -1 that none is. Releasing and starting the
    // screen again runs its opening, which then drops the filter 2 for all jobs.
    TutoManager::instance().TutoNowIndex = 0;
    list->release();
    list->init();
    EXPECT_EQ(GameData::UnitListJobType, 3);
    TutoManager::instance().TutoNowIndex = -1;
}

TEST_F(HeroList, ACardTapOpensTheHeroWhoseNextAndPreviousFollowTheSort) {
    Own(1, 10);
    Own(2, 30);
    Own(3, 20);
    UI_UnitList* list = OpenList();
    ASSERT_NE(list, nullptr);
    Unit_CardObj* card = nullptr;
    for (const auto& c : GameData::m_aUnitList)
        if (c->tableID() == 2) card = c.get();
    ASSERT_NE(card, nullptr);
    Press(card, 0.f);
    ASSERT_EQ(TopScreen(), int(UI_InfoType::Unit_Main));
    auto* screen = dynamic_cast<UI_UnitMain*>(UIManager::instance().NowUiBase());
    ASSERT_NE(screen, nullptr);
    // False steps forward and true steps back. Levels 30, 20 and 10 put the heroes in the order 2,
    // 3, 1, so the walk from hero 2 goes to 3, to 1, and back to 3.
    screen->setNextUnit(false);
    EXPECT_EQ(GameData::SelectedUnit->unitTableID(), 3);
    screen->setNextUnit(false);
    EXPECT_EQ(GameData::SelectedUnit->unitTableID(), 1);
    screen->setNextUnit(true);
    EXPECT_EQ(GameData::SelectedUnit->unitTableID(), 3);
}

TEST_F(HeroList, SetUnitScrollGoesToTheTopForTheFirstTwoRowsAndIgnoresUnknownHeroes) {
    for (int id = 1; id <= 12; ++id) Own(id, 10 + id);
    UI_UnitList* list = OpenList();
    ASSERT_NE(list, nullptr);
    // Twelve heroes make four rows, and by descending level hero 1 is the last card of the fourth.
    list->SetUnitScroll(1);  // level 11: the last row
    const float down = list->scrollValue();
    EXPECT_GT(down, 0.f);
    // No card carries id 99, so the scroll has to stay exactly where it was and not jump to the
    // top.
    list->SetUnitScroll(99);
    EXPECT_EQ(list->scrollValue(), down);
    list->SetUnitScroll(12);  // the first row
    EXPECT_EQ(list->scrollValue(), 0.f);
}

TEST_F(HeroList, AShowAfterANeverMetHeroGainedARecordRebuildsOnceButNotInATutorial) {
    Own(1);
    UI_UnitList* list = OpenList();
    ASSERT_NE(list, nullptr);
    const size_t known = GameData::m_aUnitList.size();
    const size_t neverMet = list->unsummonedList().size();
    ASSERT_GT(neverMet, 0u);
    // Kept as a number because the rebuild further down takes this hero out of the never met list.
    const int32_t id = list->unsummonedList().front()->tableID();

    TutoManager::instance().TutoNowIndex = 0;
    Pieces(id, 0);
    list->BringIn();
    EXPECT_EQ(GameData::m_aUnitList.size(), known);  // no rebuild while a tutorial plays
    TutoManager::instance().TutoNowIndex = -1;

    // The record was added while the tutorial ran, and this later show still notices it: one hero
    // moves from the never met cards to the known ones, hence one count up and the other down.
    list->BringIn();
    EXPECT_EQ(GameData::m_aUnitList.size(), known + 1);
    EXPECT_EQ(list->unsummonedList().size(), neverMet - 1);
    bool listed = false;
    for (const auto& c : GameData::m_aUnitList) listed |= c->tableID() == id;
    EXPECT_TRUE(listed);
}
