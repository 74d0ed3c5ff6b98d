// The hero main screen's alchemy tab driven by its buttons, icons and sockets with the web client
// answered by hand: the bag grid's filter, order and count, the socket cursor and the socket
// actions with their replies, the bag expansion and the dismantle mode.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AlchemyFixture.h"
#include "data/tables/TableDataManager.h"
#include "engine/Object.h"
#include "platform/Log.h"
#include "test_support/PopupRecord.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/CustomGrid.h"
#include "ui/UIManager.h"
#include "ui/widgets/ItemInfoObj.h"

namespace {

using Sort = AlchemySortType;

// Whether the sprite is turned about z by the angle (any whole turn apart).
bool TurnedBy(const tk::Sprite* s, float degrees) {
    // The remainder lies between -180 and 180, so equal directions written a whole turn apart
    // compare as equal. A reading of 359.9999 against 0 gives about -0.0001 and passes, where a
    // plain subtraction would miss.
    const float z = s->transform().localEulerAngles().z;
    return std::abs(std::remainder(z - degrees, 360.f)) < 1e-3f;
}

// ---------------------------------------------------------------- bag

TEST_F(AlchemyTab, AnEmptyBagCountsNoStoneSelectsNoneAndRefusesEquipAndDismantle) {
    // The default hero comes with seven stones; passing "[]" replaces that bag, while the socket
    // side stays as the grades give it.
    UI_UnitBagAlchemyInfo* tab = Tab(Hero(kMixedGrades, "[]"));
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->TxtBagCount->text(), "0/30");
    EXPECT_EQ(tab->bagSelectItemId, -1);
    EXPECT_FALSE(tab->BagListCursor->activeSelf());
    ASSERT_NE(tab->selectEquipAlchemy.get(), nullptr);  // the Legend piece's first socket
    Press(tab->BtnEquip);
    Press(tab->BtnDis);
    // The messages come in press order: equip is refused with A24 although a socket is selected,
    // because the bag has no stone to put in, and dismantle with A23.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"A24", "A23"}));
    EXPECT_TRUE(tab->isBasicMenu);
    EXPECT_EQ(net.requests().size(), 0u);
}

TEST_F(AlchemyTab, AFilterNoStonePassesHidesAllAndKeepsTheSelection) {
    // One defence stone: the attack filter lets nothing through.
    UI_UnitBagAlchemyInfo* tab = Tab(Hero(kMixedGrades, "[[2," + std::to_string(Packed(3, 5, 6)) + ",20,4]]"));
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->bagSelectItemId, 2);
    EXPECT_EQ(tab->TxtBagCount->text(), "1/30");
    // The sort value doubles as the index into BtnSorts, ImgBtnSortBgs, ImgBtnArrows and SortUp,
    // so 1 is the attack filter and 0 is All.
    Press(tab->BtnSorts[1]);
    EXPECT_TRUE(Shown(tab).empty());
    EXPECT_EQ(tab->viewItemList.size(), 1u);  // hidden, not rebuilt
    // The count covers the stones that pass the filter, not those owned, so it drops from 1/30 to
    // 0/30 while the stone stays in the account.
    EXPECT_EQ(tab->TxtBagCount->text(), "0/30");
    EXPECT_FALSE(tab->BagListCursor->activeSelf());
    // The selected id outlives its cursor. Code that reads bagSelectItemId can therefore hold a
    // stone the grid is not showing.
    EXPECT_EQ(tab->bagSelectItemId, 2);
}

// Seven stones are run through each filter in both directions. A stone can pass more than one
// filter: 6 is listed under Atk and Def, 4 under Def and Stat.
TEST_F(AlchemyTab, EachSortKeyOrdersBothWaysAndEqualStonesKeepBagOrder) {
    UI_UnitBagAlchemyInfo* tab = Tab(Hero());
    ASSERT_NE(tab, nullptr);
    // Shown as the tab opens: All, highest first; 2 and 4 tie and stay in bag order.
    EXPECT_EQ(Shown(tab), (std::vector<int>{1, 3, 7, 2, 4, 6, 5}));
    EXPECT_EQ(tab->bagSelectItemId, 1);  // the first shown stone
    struct Case {
        Sort key;
        std::vector<int> down, up;
    };
    // The ascending All list is not the descending one reversed, since 2 stays ahead of 4 in both.
    // Sorting once and reversing the result would fail this row.
    const Case cases[] = {
        {Sort::Atk, {3, 1, 6, 5}, {5, 6, 1, 3}},
        {Sort::Def, {2, 4, 6}, {6, 4, 2}},
        {Sort::Stat, {7, 4, 1, 5, 3}, {3, 5, 1, 4, 7}},
        {Sort::All, {1, 3, 7, 2, 4, 6, 5}, {5, 6, 2, 4, 7, 3, 1}},
    };
    for (const Case& c : cases) {
        const size_t k = size_t(c.key);
        // Pressing the active button flips its direction, so a key that is already current must
        // not be pressed here or the descending check would see the ascending list. All stands
        // last, which makes it a real change of key from Stat.
        if (tab->alchemySortCurrentType != c.key) Press(tab->BtnSorts[k]);
        EXPECT_EQ(Shown(tab), c.down) << int(c.key);
        EXPECT_EQ(tab->ImgBtnSortBgs[k]->spriteName(), "CommonButton_nOn") << int(c.key);
        EXPECT_TRUE(TurnedBy(tab->ImgBtnArrows[k].get(), 180.f)) << int(c.key);
        Press(tab->BtnSorts[k]);  // the active button flips only its direction
        EXPECT_EQ(Shown(tab), c.up) << int(c.key);
        EXPECT_EQ(tab->SortUp[k], true) << int(c.key);
        EXPECT_TRUE(TurnedBy(tab->ImgBtnArrows[k].get(), 0.f)) << int(c.key);
        // Each re-sort moves the selection to the new first stone. For Atk it goes from 3 to 5
        // when the direction flips.
        EXPECT_EQ(tab->bagSelectItemId, c.up.front()) << int(c.key);
    }
    // Another button keeps the direction it had: Atk was left ascending.
    Press(tab->BtnSorts[1]);
    EXPECT_EQ(Shown(tab), (std::vector<int>{5, 6, 1, 3}));
    // Moving from All to Atk must also take the highlight off the button that was left, not just
    // light the new one.
    EXPECT_EQ(tab->ImgBtnSortBgs[0]->spriteName(), "CommonButton_nOff");
    // A new showing keeps every direction and starts on All.
    tab->Initialize({});
    // All was left ascending by the last case of the loop, so the new showing starts with 5, its
    // lowest stone, and not with 1 as on the first opening.
    EXPECT_EQ(Shown(tab), (std::vector<int>{5, 6, 2, 4, 7, 3, 1}));
}

// The comparer holds its own flags, so a direction changed after it was built cannot alter an
// ordering in progress.
TEST(InvenAlchemyCompareTest, TheFlagsAreCopiedAtConstruction) {
    std::array<bool, 4> flags{false, false, false, false};
    const InvenAlchemyCompare compare(AlchemySortType::All, flags);
    flags[0] = true;
    EXPECT_FALSE(compare.sortFlag[0]);
    // The two stones disagree on purpose: one has grade 6 with values 10 and 5, the other grade 2
    // with 50 and 50. Grade and value orderings must therefore give opposite signs.
    const AlchemyData high(6, 1, 10, 9, 5), low(2, 1, 50, 9, 50);
    EXPECT_EQ(InvenAlchemyCompare::SortAll(high, low, false), -1);  // the higher grade first
    // A true flag means ascending and turns the sign round, so the same pair gives 1 instead of
    // -1.
    EXPECT_EQ(InvenAlchemyCompare::SortAll(high, low, true), 1);
    EXPECT_EQ(InvenAlchemyCompare::SortAtk(high, low, false), 1);  // 10 against 50
    // Equal stones must compare as 0, so that neither is put first and bag order can decide.
    EXPECT_EQ(InvenAlchemyCompare::SortStat(high, high, false), 0);
}

// ---------------------------------------------------------------- sockets

TEST_F(AlchemyTab, AllNormalPiecesSelectNoSocketAndRefuseEverySocketAction) {
    // The bag is full of usable stones here, so the refusals below come from the locked sockets.
    // That is why equip answers A22 and not the A24 of an empty bag.
    UI_UnitBagAlchemyInfo* tab = Tab(Hero(kAllNormal, SevenStones(), "[]"));
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->selectEquipAlchemy.get(), nullptr);
    for (const eng::Ref<EquipAlchemyListItem>& row : tab->equipAlchemyList) {
        EXPECT_FALSE(row->SelectCursor->activeSelf());
        EXPECT_TRUE(row->IsLocked(0) && row->IsLocked(1));
    }
    Press(tab->BtnEquip);
    Press(tab->BtnClear);
    Press(tab->BtnAllClear);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"A22", "A21", "A21"}));
    EXPECT_EQ(net.requests().size(), 0u);
}

TEST_F(AlchemyTab, AFullBagRefusesClearsButStillSockets) {
    // Seven places for the seven default stones leave no room. The size is set before the tab
    // opens so that the tab starts out full.
    UserMain::instance().updateSeverPoint(MoneyType::AlchemyBagSize, 7);
    UI_UnitBagAlchemyInfo* tab = Tab(Hero());
    ASSERT_NE(tab, nullptr);
    Press(tab->BtnClear);
    Press(tab->BtnAllClear);
    // A clear brings stones back into the bag, so it needs free places. Equipping into an empty
    // socket takes a stone out and needs none, which is why it still goes through below.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"A45", "A45"}));
    TouchSocket(tab->equipAlchemyList[0], 1);  // the Legend piece's empty second socket
    Press(tab->BtnEquip);
    // One request in total also shows that the two refused clears sent nothing.
    ASSERT_EQ(net.requests().size(), 1u);
    EXPECT_EQ(net.requests()[0].type, NetRequest::AlchemysWr);
}

TEST_F(AlchemyTab, EquipSendsThePlacePlusOneAndAppliesTheReply) {
    UnitData* hero = Hero();
    UI_UnitBagAlchemyInfo* tab = Tab(hero);
    ASSERT_NE(tab, nullptr);
    EquipAlchemyListItem* legend = tab->equipAlchemyList[0].get();
    EXPECT_EQ(tab->selectEquipAlchemy.get(), legend);
    EXPECT_EQ(legend->CurrentCursor(), 0);
    EXPECT_TRUE(Visible(tab->BtnChange));  // a stone in the socket and one in the bag
    TouchSocket(legend, 1);
    EXPECT_EQ(legend->CurrentCursor(), 1);
    EXPECT_TRUE(Visible(tab->BtnEquip));
    EXPECT_FALSE(Visible(tab->BtnChange));
    Press(tab->BtnEquip);
    ASSERT_EQ(net.requests().size(), 1u);
    const auto& r = net.requests()[0];
    EXPECT_EQ(r.type, NetRequest::AlchemysWr);
    EXPECT_EQ(Member(r, "MonIdx"), "1");
    EXPECT_EQ(Member(r, "AcmIdx"), "1");
    // Both places are sent counted from one: piece 0 goes out as 1 and socket 1 as 2. This keeps 0
    // free, which the clear of all sockets sends in both fields.
    EXPECT_EQ(Member(r, "TarIdx"), "1");
    EXPECT_EQ(Member(r, "WrSlIdx"), "2");
    ASSERT_TRUE(net.deliverNext(Reply(R"({"WearAlchemys": [[1, )" + std::to_string(Wear(0, 1)) + ", " +
                                      std::to_string(Packed(6, 1, 9)) + ", 10, 5]]}")));
    UserMain& u = UserMain::instance();
    // With -1 as the second argument the first is a bag index; otherwise the first is the hero and
    // the second the worn place. So (1, -1) asks for bag stone 1, and (1, 1) for hero 1's second
    // socket.
    EXPECT_FALSE(u.GetAlchemyData(1, -1));
    EXPECT_TRUE(u.GetAlchemyData(1, 1));
    EXPECT_EQ(Shown(tab), (std::vector<int>{3, 7, 2, 4, 6, 5}));
    // The equipped stone was the selected one, so the selection must move on; it lands on the new
    // first stone, 3.
    EXPECT_EQ(tab->bagSelectItemId, 3);
    EXPECT_NE(legend->ShownIcon(1), nullptr);
    EXPECT_EQ(legend->CurrentCursor(), 1);  // replies keep the socket cursor
    ASSERT_TRUE(hero->AlchemyOptionList());
    // Each worn stone brings two option lines, and three stones make six. Lines of the same kind
    // stay separate in this list and are merged in the summary.
    EXPECT_EQ(hero->AlchemyOptionList()->size(), 6u);
    // The summary (refreshed: the hero main screen is on top) sums the two attack lines.
    auto* summary = m_screen->uiUnitAlchemyOptionInfo;
    ASSERT_TRUE(summary->dicOptionListItem.find(AlchemyOption::MAN_ADD_DAMAGE));
    // The stone already worn and the new one each give attack 10, so the merged line reads 20.
    EXPECT_FLOAT_EQ((*summary->dicOptionListItem.find(AlchemyOption::MAN_ADD_DAMAGE))->value(), 20.f);
}

TEST_F(AlchemyTab, ChangeGoesThroughTheCompareWindowAndSwapsTheStones) {
    UI_UnitBagAlchemyInfo* tab = Tab(Hero());
    ASSERT_NE(tab, nullptr);
    TapIcon(BagIcon(tab, 2));
    Press(tab->BtnChange);
    UIManager& ui = UIManager::instance();
    ASSERT_EQ(ui.NowUiBase()->uiInfoType(), UI_InfoType::AlchemyChangeWindow);
    auto* window = dynamic_cast<UI_AlchemyChangeWindow*>(ui.NowUiBase());
    ASSERT_NE(window, nullptr);
    Press(window->BtnChange);
    // Confirming closes the compare window at once, before any reply, so the answer below arrives
    // with the hero main screen on top.
    EXPECT_EQ(ui.NowUiBase()->uiInfoType(), UI_InfoType::Unit_Main);
    ASSERT_EQ(net.requests().size(), 1u);
    const auto& r = net.requests()[0];
    EXPECT_EQ(r.type, NetRequest::AlchemysWr);
    // AcmIdx names the bag stone going in. TarIdx and WrSlIdx name the socket being replaced, the
    // Legend piece's first, as 1 and 1.
    EXPECT_EQ(Member(r, "AcmIdx"), "2");
    EXPECT_EQ(Member(r, "TarIdx"), "1");
    EXPECT_EQ(Member(r, "WrSlIdx"), "1");
    // The bag stone goes on, the worn one comes back under a new bag index.
    ASSERT_TRUE(net.deliverNext(Reply(R"({"WearAlchemys": [[1, 9, )" + std::to_string(Packed(3, 5, 6)) +
                                      R"(, 20, 4]], "Alchemys": [[8, )" + std::to_string(Packed(5, 1, 9)) + ", 10, 5]]}")));
    UserMain& u = UserMain::instance();
    ASSERT_TRUE(u.GetAlchemyData(1, 0));
    EXPECT_EQ(u.GetAlchemyData(1, 0)->Grade(), EquipmentGrade::Rare);
    EXPECT_FALSE(u.GetAlchemyData(2, -1));
    EXPECT_TRUE(u.GetAlchemyData(8, -1));
    // Stone 2 has left the bag and 8 takes its place by sort order, not at the end: it is grade 5
    // and follows 3, which has the same grade.
    EXPECT_EQ(Shown(tab), (std::vector<int>{1, 3, 8, 7, 4, 6, 5}));
}

TEST_F(AlchemyTab, ClearAndAllClearSendTheirPlacesAndFillTheBag) {
    UnitData* hero = Hero();
    UI_UnitBagAlchemyInfo* tab = Tab(hero);
    ASSERT_NE(tab, nullptr);
    Press(tab->BtnClear);  // the cursor is on the Legend piece's socket 0
    ASSERT_EQ(net.requests().size(), 1u);
    EXPECT_EQ(net.requests()[0].type, NetRequest::AlchemysStrip);
    EXPECT_EQ(Member(net.requests()[0], "TarIdx"), "1");
    EXPECT_EQ(Member(net.requests()[0], "WrSlIdx"), "1");
    ASSERT_TRUE(net.deliverNext(Reply(R"({"Alchemys": [[8, )" + std::to_string(Packed(5, 1, 9)) + ", 10, 5]]}")));
    UserMain& u = UserMain::instance();
    EXPECT_FALSE(u.GetAlchemyData(1, 0));
    EXPECT_TRUE(u.GetAlchemyData(8, -1));
    EXPECT_EQ(tab->equipAlchemyList[0]->ShownIcon(0), nullptr);
    // The returned stone joins the seven already in the bag.
    EXPECT_EQ(tab->TxtBagCount->text(), "8/30");

    Press(tab->BtnAllClear);  // the Rare piece's stone is left
    ASSERT_EQ(net.requests().size(), 2u);
    // Zero in both fields stands for every socket, while a single clear sends places from one
    // upwards.
    EXPECT_EQ(Member(net.requests()[1], "TarIdx"), "0");
    EXPECT_EQ(Member(net.requests()[1], "WrSlIdx"), "0");
    ASSERT_TRUE(net.deliverNext(Reply(R"({"Alchemys": [[9, )" + std::to_string(Packed(3, 5, 10)) + ", 8, 4]]}")));
    // When the last worn stone goes, the hero's worn list and option list are gone as a whole
    // rather than left empty, so callers must test for them before reading.
    EXPECT_FALSE(u.GetEquipAlchemyDataList(1));
    EXPECT_FALSE(hero->AlchemyOptionList());
    EXPECT_EQ(tab->equipAlchemyList[1]->ShownIcon(0), nullptr);
    EXPECT_EQ(tab->TxtBagCount->text(), "9/30");
    // Nothing is worn now: the summary shows its empty text (the Legend piece could hold stones).
    auto* summary = m_screen->uiUnitAlchemyOptionInfo;
    EXPECT_TRUE(summary->dicOptionListItem.empty());
    EXPECT_TRUE(summary->TxtAlchemyEmpty->object()->activeSelf());
    EXPECT_EQ(summary->TxtAlchemyEmpty->text(), "A21");
}

TEST_F(AlchemyTab, AReplyUnderAnotherScreenUpdatesTheAccountAndTheTabOnly) {
    UI_UnitBagAlchemyInfo* tab = Tab(Hero());
    ASSERT_NE(tab, nullptr);
    auto* summary = m_screen->uiUnitAlchemyOptionInfo;
    // The two worn stones have two options each and no kind in common, so the summary has four
    // lines. The last check below expects the same four, now out of date.
    ASSERT_EQ(summary->dicOptionListItem.size(), 4u);
    Press(tab->BtnClear);
    // The other screen must open between the press and the reply, so that the answer finds the
    // hero main screen covered.
    UIManager::instance().addUIMenu(UI_InfoType::Inventory_Main);
    ASSERT_TRUE(net.deliverNext(Reply(R"({"Alchemys": [[8, )" + std::to_string(Packed(5, 1, 9)) + ", 10, 5]]}")));
    EXPECT_FALSE(UserMain::instance().GetAlchemyData(1, 0));
    EXPECT_EQ(tab->TxtBagCount->text(), "8/30");
    EXPECT_EQ(summary->dicOptionListItem.size(), 4u);  // not refreshed under the inventory
}

TEST_F(AlchemyTab, TheCompareArrowShowsUpDownOrNothing) {
    // The Legend piece's stone: attack 10, strength 5 (15 in all).
    const std::string bag = "[[1," + std::to_string(Packed(4, 1, 9)) + ",20,5],"  // same kinds, 25: up
                            "[2," + std::to_string(Packed(4, 9, 1)) + ",3,3],"     // kinds swapped, 6: down
                            "[3," + std::to_string(Packed(4, 1, 10)) + ",50,50],"  // another kind: no match
                            "[4," + std::to_string(Packed(4, 9, 1)) + ",10,5]]";   // 15: equal
    UI_UnitBagAlchemyInfo* tab = Tab(Hero(kMixedGrades, bag));
    ASSERT_NE(tab, nullptr);
    // A missing sprite and an inactive one both count as hidden. An active sprite with any name
    // other than the up icon is read as down.
    auto arrow = [&](int bagIndex) -> std::string {
        tk::Sprite* s = BagIcon(tab, bagIndex)->IconAlchemyOptionUpDn.get();
        if (!s || !s->object()->activeSelf()) return "hidden";
        return s->spriteName() == "CommonIcon_42" ? "up" : "down";
    };
    // Stones 3 and 4 are hidden for different reasons. Stone 3 totals 100 but has a kind the worn
    // stone lacks, so no comparison is made; stone 4 matches in kinds and equals the worn total of
    // 15.
    const std::pair<int, const char*> cases[] = {{1, "up"}, {2, "down"}, {3, "hidden"}, {4, "hidden"}};
    for (auto [bagIndex, expected] : cases) {
        TapIcon(BagIcon(tab, bagIndex));
        EXPECT_EQ(arrow(bagIndex), expected) << bagIndex;
    }
    TapIcon(BagIcon(tab, 1));
    EXPECT_EQ(arrow(4), "hidden");  // the previous stone loses its arrow
    EXPECT_EQ(arrow(1), "up");
}

// ---------------------------------------------------------------- expansion

TEST(AlchemyBagRules, TheExpansionNumberTruncatesTowardZero) {
    struct Case {
        int64_t size;
        int32_t vip;
        int32_t n;
    };
    // The rows fit (size - vip - 20) / 5 + 1. Size 17 is the telling case: -3 / 5 truncates to 0
    // and gives 1, where rounding down would give 0. VIP places are taken off first, so 45 with 10
    // counts as 35 and gives 4.
    for (const Case& c : {Case{20, 0, 1}, Case{25, 0, 2}, Case{17, 0, 1}, Case{30, 5, 2}, Case{45, 10, 4}})
        EXPECT_EQ(alchemybag::ExpansionNumber(c.size, c.vip), c.n) << c.size << " " << c.vip;
}

TEST_F(AlchemyTab, TheFirstExpansionAsksTheServerPriceAndAppliesTheTotals) {
    UserMain::instance().updateSeverPoint(MoneyType::AlchemyBagSize, 20);
    UI_UnitBagAlchemyInfo* tab = Tab(Hero());
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->BagPlusImgObj->activeSelf());
    // The count text sits further left while the plus is shown; at the size limit, where the plus
    // is hidden, it returns to 0.
    EXPECT_FLOAT_EQ(tab->TxtBagCount->transform().localPosition().x, -17.4f);
    Press(tab->BagPlusBtn);
    // The text holds the price, the present size and the size after the purchase. A bag of 20 has
    // expansion number 1, so the price is (1 + 1) * 100 = 200.
    EXPECT_EQ(Choice(PopResult::Yes), "A19:200:20:25");  // "(UpCnt+1)*100" with UpCnt 1
    ASSERT_EQ(net.requests().size(), 1u);
    EXPECT_EQ(net.requests()[0].type, NetRequest::AlchemysBagUp);
    EXPECT_EQ(Member(net.requests()[0], "Price"), "200");
    ASSERT_TRUE(net.deliverNext(Reply(R"({"GoBell": 4800, "AcmBagSize": 25})")));
    // The reply carries new totals, not changes: 4800 replaces the balance and 25 replaces the bag
    // size.
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), 4800);
    EXPECT_EQ(tab->TxtBagCount->text(), "7/25");
}

TEST_F(AlchemyTab, APriceExpressionWithoutAUsablePriceSendsNothingAndLogsOnce) {
    UI_UnitBagAlchemyInfo* tab = Tab(Hero());
    ASSERT_NE(tab, nullptr);
    // These fail in different ways: no expression, a division by zero, an exponent form, a result
    // below zero, and a number beyond the 32-bit range.
    for (const char* expression : {"", "UpCnt/0", "1e5", "UpCnt-99", "99999999999"}) {
        DefineClass::ACM_BAG_UP_PRICE = expression;
        // The capture is made anew for each expression, so the count of one error applies to that
        // press alone and not to the whole loop.
        platform::LogCapture log;
        const size_t popups = PopupRecord::Current().requests().size();
        Press(tab->BagPlusBtn);
        EXPECT_EQ(log.count(platform::LogLevel::Error), 1u) << expression;
        EXPECT_EQ(PopupRecord::Current().requests().size(), popups) << expression;
    }
    EXPECT_EQ(net.requests().size(), 0u);
}

TEST_F(AlchemyTab, AtTheLimitThePlusHidesAndTheButtonDoesNothing) {
    UserMain::instance().updateSeverPoint(MoneyType::AlchemyBagSize, DefineClass::MAX_ACM_BAG_SIZE_UP);
    UI_UnitBagAlchemyInfo* tab = Tab(Hero());
    ASSERT_NE(tab, nullptr);
    EXPECT_FALSE(tab->BagPlusImgObj->activeSelf());
    EXPECT_FLOAT_EQ(tab->TxtBagCount->transform().localPosition().x, 0.f);
    // The popup count is taken just before the press, so popups recorded earlier cannot affect the
    // check.
    const size_t popups = PopupRecord::Current().requests().size();
    Press(tab->BagPlusBtn);
    EXPECT_EQ(PopupRecord::Current().requests().size(), popups);
    EXPECT_EQ(net.requests().size(), 0u);
}

// ---------------------------------------------------------------- dismantle

TEST_F(AlchemyTab, StonesArePickedAndUnpickedByBothTouches) {
    UI_UnitBagAlchemyInfo* tab = Tab(Hero());
    ASSERT_NE(tab, nullptr);
    Press(tab->BtnDis);
    ASSERT_FALSE(tab->isBasicMenu);
    EXPECT_FALSE(tab->EquipAlchemyInfoObj->activeSelf());
    EXPECT_TRUE(tab->SelectDisInfoObj->activeSelf());
    TapIcon(BagIcon(tab, 3));  // grade 5: 50 powder
    TapIcon(BagIcon(tab, 2));  // grade 3: 30
    TapIcon(BagIcon(tab, 5));  // grade 1: 10
    EXPECT_EQ(Picks(tab), (std::vector<int>{3, 2, 5}));
    EXPECT_EQ(tab->TxtGetAlchemyPowder->text(), "A26:90");
    TapIcon(BagIcon(tab, 2));  // the bag icon again
    EXPECT_FALSE(Picked(BagIcon(tab, 2)));
    // With stone 2 already dropped the picks are 3 and 5, so entry 0 is stone 3. Touching a pick's
    // own icon must clear the mark on its bag icon too.
    TapIcon(tab->alchemyDisList[0].get());  // the pick icon of stone 3
    EXPECT_FALSE(Picked(BagIcon(tab, 3)));
    EXPECT_EQ(Picks(tab), (std::vector<int>{5}));
    // The total follows each unpick: 90 - 30 - 50 leaves 10 for stone 5.
    EXPECT_EQ(tab->TxtGetAlchemyPowder->text(), "A26:10");
    Frames(1);  // the dropped picks go at the frame's end
    EXPECT_EQ(tab->DisListGrid->object()->childCount(), 1);
}

TEST_F(AlchemyTab, TheGradePickerTogglesWholeGradesAndNoMarkUnpicksAll) {
    UI_UnitBagAlchemyInfo* tab = Tab(Hero());
    ASSERT_NE(tab, nullptr);
    Press(tab->BtnDis);
    TapIcon(BagIcon(tab, 1));  // grade 6, outside the picker's rows
    // Each call opens the picker afresh and takes the last one found. A null result lets the
    // caller stop before using it.
    auto picker = [&] {
        Press(tab->BtnSelectDis);
        auto pickers = eng::FindObjectsOfType<UI_AlchemyGradeSelectWindow>();
        return pickers.empty() ? nullptr : pickers.back();
    };
    UI_AlchemyGradeSelectWindow* p = picker();
    ASSERT_NE(p, nullptr);
    // The picker opens with no grade marked, even though a stone is already picked.
    for (const eng::Ref<eng::Object>& c : p->ImgCheck) EXPECT_FALSE(c->activeSelf());
    EXPECT_EQ(p->TxtGradeSelect[1]->text(), "A28");
    // The button index is the grade less one, so 2 is grade 3 and 1 is grade 2.
    Press(p->BtnGradeSelect[2]);  // Rare: stones 2 and 4
    Press(p->BtnGradeSelect[1]);
    Press(p->BtnGradeSelect[1]);  // Magic marked and unmarked again
    Press(p->BtnOk);
    Frames(1);
    // Stone 1 was picked by hand and keeps its place at the front. Stone 6, of grade 2, is absent
    // because the second press took that mark off again.
    EXPECT_EQ(Picks(tab), (std::vector<int>{1, 2, 4}));
    // Confirmed with nothing marked: every grade the picker offers is unpicked.
    p = picker();
    ASSERT_NE(p, nullptr);
    Press(p->BtnOk);
    // Stone 1 survives because the picker offers no row for grade 6, so the unpicking does not
    // reach it.
    EXPECT_EQ(Picks(tab), (std::vector<int>{1}));
    EXPECT_TRUE(Picked(BagIcon(tab, 1)));
    EXPECT_FALSE(Picked(BagIcon(tab, 2)));
}

TEST_F(AlchemyTab, TheConfirmationListsGradesInGradeOrderUntilAClose) {
    UI_UnitBagAlchemyInfo* tab = Tab(Hero());
    ASSERT_NE(tab, nullptr);
    Press(tab->BtnDis);
    Press(tab->BtnDisProcess);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"A25"}));
    TapIcon(BagIcon(tab, 3));  // grade 5 first
    TapIcon(BagIcon(tab, 2));  // then grade 3
    Press(tab->BtnDisProcess);
    // Stone 3 of grade 5 was picked first, yet the grade 3 line stands first. The number after the
    // bar is the powder, 50 + 30 = 80.
    EXPECT_EQ(Choice(PopResult::No), "A31:A2 : x1\nA4 : x1\n|80");
    EXPECT_EQ(net.requests().size(), 0u);
    // Closing the mode drops the picks and their marks, so the same two stones must be picked
    // again for the second confirmation.
    Press(tab->BtnDisClose);
    EXPECT_TRUE(tab->isBasicMenu);
    EXPECT_TRUE(Picks(tab).empty());
    EXPECT_FALSE(Picked(BagIcon(tab, 3)));
    Press(tab->BtnDis);
    TapIcon(BagIcon(tab, 3));
    TapIcon(BagIcon(tab, 2));
    Press(tab->BtnDisProcess);
    EXPECT_EQ(Choice(), "A31:A4 : x1\nA2 : x1\n|80");  // first-pick order after the close
}

TEST_F(AlchemyTab, TheDismantleReplyKeepsTheModeEmptiesThePicksAndShowsTheGain) {
    UI_UnitBagAlchemyInfo* tab = Tab(Hero());
    ASSERT_NE(tab, nullptr);
    Press(tab->BtnDis);
    TapIcon(BagIcon(tab, 6));
    TapIcon(BagIcon(tab, 2));
    Press(tab->BtnDisProcess);
    Choice(PopResult::Yes);
    ASSERT_EQ(net.requests().size(), 1u);
    EXPECT_EQ(net.requests()[0].type, NetRequest::AlchemysDis);
    EXPECT_EQ(Member(net.requests()[0], "ItTp"), "79");
    // The stones go out in pick order, 6 before 2, and not in bag or grade order.
    EXPECT_EQ(Member(net.requests()[0], "AcmIdxLst"), "[6,2]");
    ASSERT_TRUE(net.deliverNext(Reply(R"({"AcmPwd": 150})")));
    // The reply gives the new powder balance and names no stones, so the account has to remove the
    // stones that were sent by itself.
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::AlchemyPowder), 150);
    EXPECT_FALSE(UserMain::instance().GetAlchemyData(6, -1));
    EXPECT_FALSE(tab->isBasicMenu);
    EXPECT_TRUE(Picks(tab).empty());
    EXPECT_EQ(tab->TxtGetAlchemyPowder->text(), "A26:0");
    EXPECT_EQ(Shown(tab), (std::vector<int>{1, 3, 7, 4, 5}));
    auto notices = eng::FindObjectsOfType<GetItemInfoObj>();
    ASSERT_FALSE(notices.empty());
    ASSERT_EQ(notices.back()->icons().size(), 1u);
    EXPECT_EQ(notices.back()->icons()[0]->type(), MoneyType::AlchemyPowder);
    // The notice shows the gain and not the balance: 20 for the grade 2 stone and 30 for the grade
    // 3 one make 50, while the account holds 150.
    EXPECT_EQ(notices.back()->icons()[0]->have(), 50);
}

TEST_F(AlchemyTab, APowderRowMissingCountsNothing) {
    // Table 52 without the grade 3 powder row.
    JsonValue table = JsonValue::parse(R"({"TableId": 52, "Value": [[1, 79, 10], [2, 79, 20], [3, 3, 30000],
        [4, 79, 40], [5, 79, 50], [6, 79, 60]]})");
    // The table is replaced before the tab opens and the stones are picked, so the powder sums are
    // worked out from these rows.
    ASSERT_TRUE(TableDataManager::instance().loadData(52, table));
    UI_UnitBagAlchemyInfo* tab = Tab(Hero());
    ASSERT_NE(tab, nullptr);
    Press(tab->BtnDis);
    TapIcon(BagIcon(tab, 2));
    TapIcon(BagIcon(tab, 6));
    // Stone 2 is still accepted as a pick but adds 0, and the 30000 of the other item in its
    // grade's row is not taken for powder. The 20 comes from stone 6 alone.
    EXPECT_EQ(tab->TxtGetAlchemyPowder->text(), "A26:20");
}

}  // namespace
