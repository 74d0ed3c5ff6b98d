// The skin shop: the filter's rows and their places, recycling one row per index crossed, the
// buttons of worn, owned and unowned skins, buying at the sale price, wearing, and a model tap
// that a sideways drag cancels.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "HeroFixture.h"
#include "app/AssetManager.h"
#include "app/TimeManager.h"
#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "engine/Input.h"
#include "events/events/EventManager.h"
#include "screens/heroes/UI_SkinShop.h"
#include "screens/heroes/Unit3DModelPop.h"
#include "test_support/NetRecorder.h"
#include "test_support/PopupRecord.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/TextMesh.h"
#include "ui/PopupBridge.h"

namespace {

// Drives the skin shop screen through its methods and simulated touches, with network requests and
// popup calls recorded so that a test can answer them. A test that opens the screen first sets up
// heroes and replaces the skin table, then calls Open(), because the list and the rows are built
// from that data. A purchase runs from a row's button to a question answered by AnswerLast(), then
// to a request in `net`, then to the reply the test delivers; hero, balance and buttons are
// checked after that. The skin table belongs to a singleton, so SetUp copies it and TearDown puts
// it back.
class SkinShop : public HeroScreens {
protected:
    void SetUp() override {
        HeroScreens::SetUp();
        TextData::UnitUIText.set(UnitSkinListItem::kNotOwnedText, "Summon the hero first");
        TextData::PopUpText.set(UnitSkinListItem::kBuyQuestion, "Buy {0}?");
        // The starting balance covers each price used here, and a reply that must change nothing
        // is recognised by this 5000 still being there.
        UserMain::instance().updateSeverPoint(MoneyType::GoBell, 5000);
        // A full copy of the rows, taken before a test calls Skins(), which clears the table.
        m_savedSkins = TableDataManager::instance().List_SkinTableData;
    }
    void TearDown() override {
        TableDataManager::instance().List_SkinTableData = m_savedSkins;
        // Static state outlives the test object, so it is reset by hand for the next test.
        GameData::SelectedUnsummonedUnit = 0;
        HeroScreens::TearDown();
    }
    // `count` skins of hero 1 (owned), numbered from 1, 500 gems each.
    static void Skins(int count, int hero = 1) {
        auto& list = TableDataManager::instance().List_SkinTableData;
        // Clearing first means skins of a second hero must be pushed after Skins() is called;
        // pushed earlier, they would be lost.
        list.clear();
        for (int i = 1; i <= count; ++i) {
            UnitSkinTableData s(hero, "Skin " + std::to_string(i));
            // Sixteen indices per hero keep the ids of different heroes apart: hero 1 skin 1 is
            // 17, hero 2 skin 1 is 33, hero 3 skin 1 is 49. The tests that add a skin by hand or
            // expect a request payload write these numbers out.
            s.m_nIDX = hero * 16 + i;
            s.m_nUnitTableID = hero;
            s.m_nNum = i;
            s.m_buyType = MoneyType::GoBell;
            s.m_nPrice = 500;
            list.push_back(s);
        }
    }
    // Returns null when the menu is not found or has another type, so callers assert on the result
    // before using it. Just one frame is run, which leaves model loads still pending for the test
    // that refills a row early.
    UI_SkinShop* Open() {
        UIManager::instance().addUIMenu(UI_InfoType::UI_SkinShop);
        eng::Engine::instance().RunFrames(1, kDt);
        return dynamic_cast<UI_SkinShop*>(UIManager::instance().FindUIBase(UI_InfoType::UI_SkinShop));
    }
    // The list index each row shows, row by row (-1 for a hidden row).
    static std::vector<int> Shown(const UI_SkinShop& shop) {
        std::vector<int> out;
        // The order is that of the row pool, not of the places on screen. A recycled row keeps its
        // slot in this vector, so after scrolling to index 3 the result starts 8, 9, 10 and goes
        // on with 3.
        for (const auto& r : shop.m_UnitSkinObjList) out.push_back(r->object()->activeSelf() ? r->ListIndex : -1);
        return out;
    }
    static bool Seen(const eng::Ref<tk::TouchItem>& t) { return t.get() && t->object()->activeInHierarchy(); }
    static bool Seen(const eng::Ref<eng::Object>& o) { return o.get() && o->activeInHierarchy(); }
    // Counts answered requests as well as pending ones, so the result is a total since the start
    // of the test.
    int Sent(NetRequest type) const {
        int n = 0;
        for (const auto& r : net.requests()) n += r.type == type;
        return n;
    }
    // Answers the newest yes/no question, skipping later requests for other popups. When there is
    // none the test is marked failed but keeps running, so the checks after it may fail too.
    static void AnswerLast(PopResult result) {
        const auto& reqs = PopupRecord::Current().requests();
        // The index is tested before it is decremented, so the unsigned value never wraps inside
        // the body: with three requests it takes 2, 1, 0, and with none the loop does not run.
        for (size_t i = reqs.size(); i-- > 0;)
            if (reqs[i].popup == PopUpUI::NormalPop) {
                PopupRecord::Current().answer(i, result);
                return;
            }
        ADD_FAILURE() << "no question asked";
    }
    // An empty string means that no toast was requested, so comparing with the expected text also
    // proves that one appeared.
    static std::string LastToast() {
        const auto& reqs = PopupRecord::Current().requests();
        for (size_t i = reqs.size(); i-- > 0;)
            if (reqs[i].kind == PopUpManager::RequestKind::Time) return reqs[i].text;
        return {};
    }

    NetRecorder net;
    std::vector<UnitSkinTableData> m_savedSkins;
};

// The pool has a fixed eight rows; with five skins the three spare rows must be hidden rather than
// show stale or repeated entries.
TEST_F(SkinShop, FiveSkinsShowFiveRowsInPlaceAndScrollingRecyclesNothing) {
    OwnHero(1, 2, 1);
    Skins(5);
    UI_SkinShop* shop = Open();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->m_UnitSkinObjList.size(), 8u);
    EXPECT_EQ(Shown(*shop), (std::vector<int>{0, 1, 2, 3, 4, -1, -1, -1}));
    // Rows stand 230 apart from -405, so index 4 lies at -405 + 4 * 230 = 515.
    const std::vector<float> xs = {-405.f, -175.f, 55.f, 285.f, 515.f};
    for (size_t k = 0; k < xs.size(); ++k) {
        UnitSkinListItem& row = *shop->m_UnitSkinObjList[k];
        EXPECT_FLOAT_EQ(row.transform().localPosition().x, xs[k]) << k;
        EXPECT_EQ(Seen(row.m_DecoLine), k + 1 < xs.size()) << k;  // none after the last
    }
    shop->m_Scroll->SetScroll(200.f);
    // The counter covers rows moved by scrolling; the first fill at opening leaves it at 0.
    EXPECT_EQ(shop->recycledRows, 0);
    EXPECT_EQ(Shown(*shop), (std::vector<int>{0, 1, 2, 3, 4, -1, -1, -1}));
}

// With eight rows, list index i is shown by row i % 8, which is why the expected vectors look
// rotated. Twenty skins let the last step reach index 12, whose window 12 to 19 ends exactly on
// the last skin.
TEST_F(SkinShop, ScrollingMovesOneRowPerIndexCrossedAndARefilterStartsAgain) {
    OwnHero(1, 2, 1);
    Skins(20);
    UI_SkinShop* shop = Open();
    ASSERT_NE(shop, nullptr);
    tk::ScrollArea& scroll = *shop->m_Scroll;
    struct Step {
        float pos;
        std::vector<int> shown;
        int64_t moves;  // since the opening
    };
    // The steps build on each other: each starts from the scroll position the previous one left,
    // and the move counts are running totals. Going from 0 to 12 adds 12 to the 6 before it,
    // giving 18, although there are just eight rows, so some rows move twice (row 0 goes 0, 8,
    // 16).
    const std::vector<Step> steps = {
        {100.f, {0, 1, 2, 3, 4, 5, 6, 7}, 0},          // inside one row width: nothing refilled
        {3 * 230.f, {8, 9, 10, 3, 4, 5, 6, 7}, 3},     // 0 -> 3
        {3 * 230.f + 200.f, {8, 9, 10, 3, 4, 5, 6, 7}, 3},
        {1 * 230.f, {8, 1, 2, 3, 4, 5, 6, 7}, 5},      // back to 1: 10 and 9 back to 2 and 1
        {0.f, {0, 1, 2, 3, 4, 5, 6, 7}, 6},
        {12 * 230.f, {16, 17, 18, 19, 12, 13, 14, 15}, 18},  // a jump: every crossed index moves once
    };
    for (const Step& s : steps) {
        scroll.SetScroll(s.pos);
        EXPECT_EQ(Shown(*shop), s.shown) << s.pos;
        EXPECT_EQ(shop->recycledRows, s.moves) << s.pos;
        EXPECT_EQ(shop->m_nFirstVisibleItemIndex, int(s.pos / 230.f)) << s.pos;
    }
    // A row's place depends on its list index alone, so no drift may build up after all the moves
    // back and forth.
    for (const auto& r : shop->m_UnitSkinObjList)
        EXPECT_FLOAT_EQ(r->transform().localPosition().x, -405.f + 230.f * float(r->ListIndex));

    // A refilter from index 5 puts the rows back at 0-7 and the first visible index at 0, so a
    // scroll to 1 then moves a single row.
    scroll.SetScroll(5 * 230.f);
    shop->set_Type(SkinSortType::Max);
    EXPECT_EQ(Shown(*shop), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(shop->m_nFirstVisibleItemIndex, 0);
    // Read after the refilter, so that the check below measures the scroll alone, whatever the
    // refilter did to the counter.
    const int64_t before = shop->recycledRows;
    scroll.SetScroll(230.f);
    // Had the first visible index stayed at 5, scrolling to 1 would have counted four crossings
    // instead of one.
    EXPECT_EQ(shop->recycledRows, before + 1);
    EXPECT_EQ(Shown(*shop), (std::vector<int>{8, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(SkinShop, TheSelectedTypeAgainChangesNothingAndHaveListsOnlyOwnedHeroes) {
    OwnHero(1, 2, 1);
    auto& list = TableDataManager::instance().List_SkinTableData;
    Skins(12);
    UnitSkinTableData unowned(3, "Other");
    unowned.m_nIDX = 49;
    unowned.m_nUnitTableID = 3;
    unowned.m_nNum = 1;
    list.push_back(unowned);
    // Hero 3 has an entry in the player's data, so a filter that just looked for an entry would
    // wrongly list its skin and give 13.
    UserMain::instance().set_UnitData(3, UnitData(3, 0));  // pieces only: not owned
    UI_SkinShop* shop = Open();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->sortSkinTableList().size(), 12u);
    shop->click_TypeBtn(int(SkinSortType::Have));
    EXPECT_EQ(shop->m_nFirstVisibleItemIndex, 0);
    // The list is moved away from the start first, because a refilter would put the position and
    // the first visible index back to 0 and so become visible to the checks below.
    shop->m_Scroll->SetScroll(2 * 230.f);
    const int64_t moves = shop->recycledRows;
    shop->click_TypeBtn(int(SkinSortType::Have));  // again: no refilter, no scroll reset
    EXPECT_FLOAT_EQ(shop->m_Scroll->scrollPos(), 2 * 230.f);
    EXPECT_EQ(shop->m_nFirstVisibleItemIndex, 2);
    EXPECT_EQ(shop->recycledRows, moves);
    EXPECT_EQ(shop->m_TypeBtnImg[3]->spriteName(), "CommonButton_nOn");
    EXPECT_EQ(shop->m_TypeBtnImg[1]->spriteName(), "CommonButton_nOff");
}

// Each row shows one of the three buttons, and the cover is added for a hero the player does not
// own.
TEST_F(SkinShop, WornOwnedAndUnownedSkinsShowTheirButtons) {
    UnitData* hero = OwnHero(1, 2, 1);
    // Bit n stands for skin number n, and numbering starts at 1, so bit 0 is not used: 0b110 is
    // skins 1 and 2.
    hero->updateSkin(0b110);  // skins 1 and 2 owned
    hero->useSkinNo(2);
    Skins(3);
    auto& list = TableDataManager::instance().List_SkinTableData;
    UnitSkinTableData other(3, "Other");
    other.m_nIDX = 49;
    other.m_nUnitTableID = 3;
    other.m_nNum = 1;
    list.push_back(other);
    UI_SkinShop* shop = Open();
    ASSERT_NE(shop, nullptr);
    // The filter must be widened before row 3 is read, since the skin of unowned hero 3 is listed
    // under this type.
    shop->set_Type(SkinSortType::Max);
    ASSERT_EQ(shop->sortSkinTableList().size(), 4u);
    struct Want {
        bool worn, wear, buy, cover;
    };
    // In list order: owned but not worn, worn, not owned, and a skin of an unowned hero, which has
    // the buy button under its cover.
    const std::vector<Want> want = {{false, true, false, false}, {true, false, false, false}, {false, false, true, false},
                                    {false, false, true, true}};
    for (size_t k = 0; k < want.size(); ++k) {
        UnitSkinListItem& row = *shop->m_UnitSkinObjList[k];
        EXPECT_EQ(Seen(row.m_UsingBtn), want[k].worn) << k;
        EXPECT_EQ(Seen(row.m_ActiveBtn), want[k].wear) << k;
        EXPECT_EQ(Seen(row.m_BuyBtn), want[k].buy) << k;
        EXPECT_EQ(row.m_LockBack.get() && row.m_LockBack->object()->activeSelf(), want[k].cover) << k;
    }
    // The unowned hero's skin: a toast, nothing sent.
    shop->m_UnitSkinObjList[3]->TouchBuyBtn();
    EXPECT_EQ(LastToast(), "Summon the hero first");
    EXPECT_EQ(Sent(NetRequest::BuySkn), 0);
}

TEST_F(SkinShop, BuyingAtTheSalePriceThenWearingAndARefusedOrIncompleteReply) {
    UnitData* hero = OwnHero(1, 2, 1);
    Skins(1);
    TableDataManager::instance().List_SkinTableData[0].m_nPrice = 1000;
    SysOpConEvtData sale;
    sale.conTp = ConType::SKIN_SALE;
    // The sale is matched by the skin's table index, 1 * 16 + 1 = 17, not by its number 1. The
    // start and end a day either side of now keep it active while the test runs.
    sale.conIdx = 17;
    sale.conVal = 30;
    sale.Event_STime = TimeManager::GameNow().AddDays(-1);
    sale.Event_ETime = TimeManager::GameNow().AddDays(1);
    EventManager::instance().set_SysOpConEvtData(sale);
    UI_SkinShop* shop = Open();
    ASSERT_NE(shop, nullptr);
    UnitSkinListItem& row = *shop->m_UnitSkinObjList[0];
    EXPECT_TRUE(Seen(row.SaleObj));
    EXPECT_EQ(row.SaleText->text(), "SALE 30%");
    // 1000 less 30 percent is 700.
    EXPECT_EQ(row.m_BuyPrice->text(), "700");

    row.TouchBuyBtn();
    AnswerLast(PopResult::Yes);
    ASSERT_EQ(Sent(NetRequest::BuySkn), 1);
    // The request carries the reduced price the player saw, not the table's 1000.
    EXPECT_EQ(net.nextPending()->payload, (std::vector<std::pair<std::string, std::string>>{{"SknIdx", "17"}, {"Price", "700"}}));
    // A refusal must leave the hero and the row as they were, with the buy button ready for
    // another try.
    net.failNext(JsonValue::parse(R"({"ResultCode": 7})"));
    EXPECT_FALSE(hero->haveSkinNum(1));
    EXPECT_TRUE(Seen(row.m_BuyBtn));

    // A reply without the skin list applies none of it.
    row.TouchBuyBtn();
    AnswerLast(PopResult::Yes);
    // The reply reports success and a balance of 10, so a screen that applied the fields one by
    // one would show up here as 10 instead of 5000.
    net.deliverNext(JsonValue::parse(R"({"ResultCode": 0, "ItTp": 2, "ItNum": 10})"));
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), 5000);
    EXPECT_TRUE(Seen(row.m_BuyBtn));

    row.TouchBuyBtn();
    AnswerLast(PopResult::Yes);
    // ItNum is the new balance, not the amount spent: 5000 - 700 = 4300. SknNumLst is the same bit
    // set as in updateSkin(), so 2 has bit 1 set and means skin 1.
    net.deliverNext(JsonValue::parse(R"({"ResultCode": 0, "ItTp": 2, "ItNum": 4300, "SknNumLst": 2})"));
    EXPECT_TRUE(hero->haveSkinNum(1));
    EXPECT_EQ(shop->m_MoneyText[0]->text(), "4300");
    EXPECT_TRUE(Seen(row.m_ActiveBtn));

    // Wearing asks at once; the reply moves the worn mark.
    row.TouchUseBtn();
    ASSERT_EQ(Sent(NetRequest::ChgSkn), 1);
    // The hero is not changed ahead of the server's answer, so a refused request would have
    // nothing to undo.
    EXPECT_EQ(hero->useSkinNo(), 0);
    net.deliverNext(JsonValue::parse(R"({"ResultCode": 0})"));
    EXPECT_EQ(hero->useSkinNo(), 1);
    EXPECT_TRUE(Seen(row.m_UsingBtn));
    EXPECT_FALSE(Seen(row.m_ActiveBtn));
}

TEST_F(SkinShop, ASaleOutsideZeroToHundredIsNoSale) {
    Skins(1);
    UnitSkinTableData& skin = TableDataManager::instance().List_SkinTableData[0];
    skin.m_nPrice = 1000;
    // Both ends count as valid: 0 leaves 1000 and 100 makes the skin free. With 101 or -20 the
    // full price stands, so a price can neither go below zero nor rise above the table's.
    for (const auto& [value, price] : std::vector<std::pair<int, int>>{{0, 1000}, {100, 0}, {30, 700}, {101, 1000}, {-20, 1000}}) {
        SysOpConEvtData sale;
        sale.conVal = value;
        EXPECT_EQ(skin.get_SalePrice(&sale), price) << value;
    }
}

TEST_F(SkinShop, ATapOpensTheModelOnThatSkinAndASidewaysDragDoesNot) {
    OwnHero(1, 2, 1);
    Skins(2);
    UI_SkinShop* shop = Open();
    ASSERT_NE(shop, nullptr);
    UnitSkinListItem& row = *shop->m_UnitSkinObjList[1];
    // Counts all model popups requested so far, so it is compared with a running total rather than
    // with 0 or 1.
    auto popups = [] {
        int n = 0;
        for (const auto& r : PopupRecord::Current().requests()) n += r.popup == PopUpUI::Unit3DModelPop;
        return n;
    };
    const eng::Vector3 p = row.m_UnitInfoBtn->transform().position();
    // Sideways moves of 20 or more became a scroll; shorter ones (up and down too) stay a tap.
    const std::vector<std::pair<eng::Vector2, bool>> moves = {
        {{20.f, 0.f}, false}, {{-25.f, 5.f}, false}, {{15.f, 0.f}, true}, {{0.f, 30.f}, true}};
    int opened = 0;
    for (const auto& [d, opens] : moves) {
        eng::Input::instance().Drag({p.x, p.y}, {p.x + d.x, p.y + d.y}, 5);
        // Runs a few frames beyond the 5 given to the drag, so the release is handled before the
        // popups are counted.
        eng::Engine::instance().RunFrames(7, kDt);
        opened += opens;
        EXPECT_EQ(popups(), opened) << d.x << "," << d.y;
    }
    // The popup reads the hero from this shared field, so the tap has to set it as well as request
    // the popup.
    EXPECT_EQ(GameData::SelectedUnit, UserMain::instance().get_UnitData(1));
}

// Through the popup stack, each row's model popup opens on the page of the skin the row shows, not
// on the one the hero wears.
TEST_F(SkinShop, EachRowOpensTheModelPopupOnItsSkin) {
    // With a manager attached the popups are really created, so the test can inspect the one on
    // top.
    popupbridge::AttachManager(eng::Object::Create("PopUpManager"));
    OwnHero(1, 2, 1);
    Skins(2);
    UI_SkinShop* shop = Open();
    ASSERT_NE(shop, nullptr);
    // Row 1 goes first and row 0 second, so a popup that kept the previous page, or took a fixed
    // one, would fail in one of the two rounds.
    for (size_t k : {size_t(1), size_t(0)}) {
        SCOPED_TRACE(k);
        UnitSkinListItem& row = *shop->m_UnitSkinObjList[k];
        ASSERT_NE(row.skinTable(), nullptr);
        const eng::Vector3 p = row.m_UnitInfoBtn->transform().position();
        // A drag that ends where it began is a plain tap.
        eng::Input::instance().Drag({p.x, p.y}, {p.x, p.y}, 5);
        eng::Engine::instance().RunFrames(7, kDt);
        auto* pop = dynamic_cast<Unit3DModelPopControl*>(PopUpManager::instance().getLastPopUp());
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(pop->m_UnitData, UserMain::instance().get_UnitData(1));
        EXPECT_EQ(pop->m_nSelectSkinNum, row.skinTable()->m_nNum);
        EXPECT_EQ(pop->m_nSelectSkinNum, int(k) + 1);
        pop->TouchOkButton();
        // The popup must be gone before the next round, where the top popup is taken to be the new
        // one.
        Settle();
        EXPECT_EQ(PopUpManager::instance().get_PopNum(), 0);
    }
}

TEST_F(SkinShop, ARowRefilledBeforeItsModelCameShowsTheLastSkinAndBackGivesEveryModelBack) {
    OwnHero(1, 2, 1);
    // Hero 2 is owned too, so its skin is in the opening list and can be reached as entry 2.
    OwnHero(2, 2, 1);
    Skins(2);  // models 11 and 12
    auto& list = TableDataManager::instance().List_SkinTableData;
    UnitSkinTableData other(2, "Other");
    other.m_nIDX = 33;
    other.m_nUnitTableID = 2;
    other.m_nNum = 1;  // model 21
    list.push_back(other);
    AssetManager& assets = AssetManager::instance();
    const std::vector<std::string> models = {"11", "12", "21"};
    std::vector<int32_t> before;
    // Counts are compared with their values before opening instead of with zero, as another holder
    // may already have a reference.
    for (const auto& m : models) before.push_back(assets.refCount(m));
    UI_SkinShop* shop = Open();
    ASSERT_NE(shop, nullptr);
    UnitSkinListItem& row = *shop->m_UnitSkinObjList[0];
    // Both refills happen without a frame between them, so the loads for skins 1 and 2 are
    // overtaken before their models can be made. Only the last request, model 21, may create an
    // object.
    row.set_UnitSkin(shop->sortSkinTableList()[1]);
    row.set_UnitSkin(shop->sortSkinTableList()[2]);
    eng::Engine::instance().RunFrames(5, kDt);
    ASSERT_NE(row.m_UnitObj.get(), nullptr);
    EXPECT_EQ(row.m_UnitAssetName, "21");
    EXPECT_EQ(row.m_UnitObjTr->children().size(), 1u);  // the earlier skins' models never made
    shop->backPopUp();
    eng::Engine::instance().RunFrames(2, kDt);
    // Covers the overtaken loads as well as the models shown: a load whose result is dropped must
    // still give its reference back.
    for (size_t i = 0; i < models.size(); ++i) EXPECT_EQ(assets.refCount(models[i]), before[i]) << models[i];
}

}  // namespace
