// The forge panel of the equipment window: slot icons, the material list and its line pool, picks,
// the gauge and price with discounts, the max button, reinforcing and its reply and effect.
#include <gtest/gtest.h>

#include "screens/lobby/tutorial/TutoTargets.h"
#include "test_support/TutoFixture.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "data/rows/EconomyTables.h"
#include "platform/Log.h"
#include "player/records/TeamSkillTree.h"
#include "screens/items/EquipmentFixture.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "ui/widgets/Item_IconObj.h"

namespace {

// Shared helpers for the forge tests. Rows and holdings are set through the singletons before
// OpenForge builds the panel. A test that changes holdings afterwards calls close_Forge before it
// looks for an icon, because the list does not follow the account by itself.
class Forge : public EquipWindow {
protected:
    using G = EquipmentGrade;

    void SetUp() override {
        // The base set-up runs first, so the zeros below overwrite any stone counts it gives the
        // account.
        EquipWindow::SetUp();
        // Each test holds only the stones it names.
        for (int id = Forge_InfoWindow::kForgeFirstId; id <= Forge_InfoWindow::kForgeLastId; ++id)
            UserMain::instance().set_UpdateEtcItem(id, 0);
    }

    // An etc item row of table 14: id, grade, exp value.
    static void EtcRow(int id, int grade, int exp) {
        // The row is positional. Only id, grade and exp vary, so two stones made here can differ
        // in the list only by these and by the count held.
        Built<EtcItemTableData> b("[" + std::to_string(id) + ", " + std::to_string(grade) + ", " + std::to_string(exp) +
                                  R"(, 1000, 10, 50, "Stone", ""])");
        // A failed ASSERT leaves only this helper. The test goes on with the failure recorded and
        // the row not set.
        ASSERT_TRUE(b.ok());
        TableDataManager::instance().Dic_EtcItemTableData.set(id, b.row);
    }
    // The reinforce rows: grade 2's levels 1..n (need and gold per exp) and nothing else; the
    // grade's maximum is `max`, n without it.
    static void Levels(std::vector<std::pair<int, int>> rows, int max = -1) {
        auto& t = TableDataManager::instance();
        // Clearing drops the rows of all grades, so a need that a test did not name cannot come
        // from the fixture's own table.
        t.Dic_EquipmentUpgradeTableData.clear();
        for (size_t i = 0; i < rows.size(); ++i) {
            // Entry i becomes level i + 1: {{400, 20}, {600, 20}} gives level 1 a need of 400 and
            // level 2 a need of 600, both at 20 gold per exp.
            Built<EquipmentUpgradeTableData> b("[2, " + std::to_string(i + 1) + ", 0, 0, 0, " + std::to_string(rows[i].first) +
                                               ", " + std::to_string(rows[i].second) + ", 0]");
            ASSERT_TRUE(b.ok());
            t.Dic_EquipmentUpgradeTableData.set(b.row.equipmentUpgradeTableIndex, b.row);
        }
        // The maximum is stored apart from the rows, so a `max` above their number makes a level
        // that may be reached but has no row.
        t.EquipmentMaxGrade.set(G(2), max < 0 ? int32_t(rows.size()) : max);
    }
    // Sets both sources of the discount in percent. Each call replaces the two values, so cases in
    // a loop do not add up. The VIP table must hold a row for the player's current VIP level.
    static void Discount(int vip, int teamSkill) {
        TableDataManager::instance().Dic_VIPTable.find(UserMain::instance().VIPLv())->m_nEquipUpgradeSalePer = vip;
        auto tree = std::make_shared<TeamSkillTree>();
        tree->set_TeamSkillValue(StageEventType::EquipUpgradeSale, teamSkill);
        UserMain::instance().teamSkillTree(tree);
    }
    // The forge opened on hero 13's slot 0, reinforced to `level` with `exp` first.
    Forge_InfoWindow* OpenForge(int level = 0, int exp = 0) {
        UnitData* hero = Hero();
        // The piece is changed before the window opens, so the first drawing already shows it.
        // `exp` is the total since level 0, not the part within the level: with needs of 400 and
        // 600, level 2 with 1030 stands 30 into level 3.
        hero->equipmentArr()[0]->set_UpgradeEquipment(level, exp);
        m_window = OpenSlot(hero, 0);
        // Null goes back to the caller, whose ASSERT_NE then ends the test; an assertion here
        // could not do that.
        if (!m_window) return nullptr;
        Tap(m_window->m_Btn_ForgeBtn);
        Frames(1);
        return m_window->m_pForgeWindow;
    }
    // Finds the icon now showing a stone. Hidden icons of the pool are passed over, so the answer
    // is null for a stone without a visible icon. The pool refills its icons with other rows, so
    // look the icon up again after a rebuild or a scroll.
    static Item_IconObj* Icon(Forge_InfoWindow* f, int id) {
        for (const eng::Ref<ItemIconScrollGroup>& g : f->MatGroupList())
            if (Item_IconObj* i = g->get_Item(id, MoneyType::EtcIt); i && i->object()->activeSelf()) return i;
        return nullptr;
    }
    // Gives the units picked, not the units held. 0 means the stone is listed with nothing picked,
    // -1 that it has no row at all.
    static int Picked(Forge_InfoWindow* f, int id) {
        for (const ItemIconData& r : f->MatDataList())
            if (r.tableID() == id) return r.count();
        return -1;
    }

    // One level of need 100; stone 18 of exp 60 held 3 times (listed first: higher grade), stone
    // 19 of exp 10 held 20 times.
    Forge_InfoWindow* OpenWithNeed100() {
        // One stone 18 and four of stone 19 land exactly on the need: 60 + 4 * 10 = 100. A second
        // stone 18 would pass it at 120.
        Levels({{100, 1}});
        EtcRow(18, 3, 60);
        EtcRow(19, 1, 10);
        UserMain::instance().set_UpdateEtcItem(18, 3);
        UserMain::instance().set_UpdateEtcItem(19, 20);
        return OpenForge();
    }

    // Set by OpenForge and null before it. Tests use it to close the window or read what it shows
    // outside the forge.
    Equipment_InfoWindow* m_window = nullptr;
};

TEST_F(Forge, SlotIconsShowTheUnlockedTypesAndAReleaseSwitchesThePiece) {
    Forge_InfoWindow* f = OpenForge();
    ASSERT_NE(f, nullptr);
    // Grade 6 unlocks types 0 to 3.
    ASSERT_EQ(f->m_EquipList.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(f->m_EquipList[i]->m_nListIdx, int(i));
    EXPECT_EQ(f->m_SelectEquip.get(), f->m_EquipList[0].get());
    UserMain::instance().set_UpdateEtcItem(18, 4);
    // The stones were added after the panel opened. close_Forge rebuilds the list from the
    // account, and without it stone 18 would have no icon to pick.
    f->close_Forge();
    Item_IconObj* stone = Icon(f, 18);
    ASSERT_NE(stone, nullptr);
    f->PlusForgeMat(stone);
    ASSERT_EQ(Picked(f, 18), 1);
    // Press on slot 2, release on it: picks reset, the window shows the ring and saves it for a
    // battle's return.
    f->EquipmentSelect(f->m_EquipList[2].get());
    f->EquipmentSelectRelease(f->m_EquipList[2].get());
    EXPECT_EQ(Picked(f, 18), 0);
    const EquipmentData* ring = &*GameData::SelectedUnit->equipmentArr()[2];
    EXPECT_EQ(m_window->m_SelectedEquip, ring);
    EXPECT_EQ(m_window->m_EquipData, ring);
    // rfind with position 0 can match only at the start, so a result of 0 means the name begins
    // with "Ring +6".
    EXPECT_EQ(Text(m_window->m_EquipNameText).rfind("Ring +6", 0), 0u);
    EXPECT_EQ(f->m_EquipSelectBorder->transform().localPosition().x, f->EQUIP_START_X + 2 * f->EQUIP_TERM);
    m_window->Save_UI();
    ASSERT_FALSE(m_window->saveFormData().IndexList.empty());
    EXPECT_EQ(m_window->saveFormData().IndexList[0], ring->tableID());
    // Shut and opened again, the forge opens on the ring.
    Tap(m_window->m_Btn_ForgeOut);
    // The second opening must take the window's current piece rather than fall back to slot 0,
    // where the first one began.
    Tap(m_window->m_Btn_ForgeBtn);
    EXPECT_EQ(f->m_SelectEquipData, ring);
    EXPECT_EQ(f->m_SelectEquip.get(), f->m_EquipList[2].get());
}

TEST_F(Forge, TheListPoolsLinesOfFiveAndSortsByGradeKindHeldAndId) {
    for (int id = 16; id < 28; ++id) {
        // Stone 20 alone has grade 3 and stone 25 alone is held 9 times, so each proves one sort
        // key. The other ten tie on both and fall back to the id.
        EtcRow(id, id == 20 ? 3 : 1, 10);
        UserMain::instance().set_UpdateEtcItem(id, id == 25 ? 9 : 2);
    }
    UserMain::instance().set_UpdateEtcItem(40, 5);  // not a forge item
    Forge_InfoWindow* f = OpenForge();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->MatDataList().size(), 12u);
    // Grade first, then the held count, then the id.
    EXPECT_EQ(f->MatDataList()[0].tableID(), 20);
    EXPECT_EQ(f->MatDataList()[1].tableID(), 25);
    EXPECT_EQ(f->MatDataList()[2].tableID(), 16);
    EXPECT_EQ(f->MatDataList()[3].tableID(), 17);
    // ceil(200 / 90) + 2 groups; 12 rows fill three lines, the last with two icons.
    ASSERT_EQ(f->maxVisibleListItem, 5);
    ASSERT_EQ(f->MatGroupList().size(), 5u);
    // The pool is sized by the view, not by the rows, so groups 3 and 4 exist but stay hidden.
    for (int g = 0; g < 5; ++g) EXPECT_EQ(f->MatGroupList()[size_t(g)]->object()->activeSelf(), g < 3) << g;
    int last = 0;
    for (const eng::Ref<Item_IconObj>& i : f->MatGroupList()[2]->m_ItemList) last += i->object()->activeSelf();
    EXPECT_EQ(last, 2);
    // The height follows the filled lines and not the five groups: 12 rows in lines of five make 3
    // lines, so 3 * 90 + 10 = 280.
    EXPECT_EQ(f->m_Scroll->contentHeight, 90.f * 3 + 10.f);
}

TEST_F(Forge, ScrollingMovesAndRefillsLinesWithoutMakingIcons) {
    for (int id = 16; id < 32; ++id) {
        EtcRow(id, 1, 10);
        UserMain::instance().set_UpdateEtcItem(id, 1);
    }
    Forge_InfoWindow* f = OpenForge();
    ASSERT_NE(f, nullptr);
    f->MAT_TERM = 20.f;  // short lines, so that four lines scroll past a pool of five
    f->close_Forge();
    // Counted after the rebuild, so the comparison at the end covers only what scrolling does.
    const int made = tk::Layouts::instantiateCount(ItemIconScrollGroup::kLayout);
    // Four lines of 20 are shorter than the view of 200. The taller content leaves room for an
    // offset of 40.
    f->m_Scroll->contentHeight = 2000.f;
    f->m_Scroll->SetScroll(20.f * 2);
    f->UpdateListGraphics();
    EXPECT_EQ(f->m_nFirstVisibleItemIndex, 2);
    std::vector<int> lines;
    for (const eng::Ref<ItemIconScrollGroup>& g : f->MatGroupList()) lines.push_back(g->m_nListIndex);
    EXPECT_EQ(lines, (std::vector<int>{5, 6, 2, 3, 4}));
    EXPECT_EQ(f->MatGroupList()[0]->object()->transform().localPosition().y, -20.f - 20.f * 5);
    // Line 5 holds no rows: the moved group shows no icon.
    for (const eng::Ref<Item_IconObj>& i : f->MatGroupList()[0]->m_ItemList) EXPECT_FALSE(i->object()->activeSelf());
    f->m_Scroll->SetScroll(0.f);
    f->UpdateListGraphics();
    lines.clear();
    for (const eng::Ref<ItemIconScrollGroup>& g : f->MatGroupList()) lines.push_back(g->m_nListIndex);
    EXPECT_EQ(lines, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(f->MatGroupList()[1]->m_ItemList[0]->tableID(), f->MatDataList()[5].tableID());
    EXPECT_EQ(tk::Layouts::instantiateCount(ItemIconScrollGroup::kLayout), made);
}

TEST_F(Forge, ThePriceChargesEachLevelsGoldUpToTheMaximum) {
    // L = 2, E = need(1) + need(2) + 30; need(3) = 100 at 5 gold, need(4) = 200 at 6; M = 4.
    Levels({{400, 20}, {600, 20}, {100, 5}, {200, 6}});
    // With no discount the two forms of calc_NeedGold must agree, so each price below is checked
    // with both.
    Discount(0, 0);
    Forge_InfoWindow* f = OpenForge(2, 400 + 600 + 30);
    ASSERT_NE(f, nullptr);
    // Level 3 still lacks 100 - 30 = 70 exp. So 70 cost 70 * 5 = 350, 170 cost 350 + 100 * 6 =
    // 950, and 270 cost 350 + 200 * 6 = 1550. That reaches the maximum, so 5000 cost no more.
    for (auto [x, price] : std::vector<std::pair<int, int>>{{0, 0}, {50, 250}, {70, 350}, {170, 950}, {270, 1550}, {5000, 1550}}) {
        EXPECT_EQ(f->calc_NeedGold(x, true), price) << x;
        EXPECT_EQ(f->calc_NeedGold(x, false), price) << x;
    }
    // At the maximum nothing costs.
    f->m_SelectEquipData->set_UpgradeEquipment(4, 1300);
    // 400 + 600 + 100 + 200 = 1300 is the whole need up to level 4, so nothing is left to charge.
    EXPECT_EQ(f->calc_NeedGold(500, true), 0);
}

TEST_F(Forge, DiscountsAboveAHundredStopAtNinetyNine) {
    Levels({{1000, 20}});  // 20 exp cost 400
    Forge_InfoWindow* f = OpenForge();
    ASSERT_NE(f, nullptr);
    struct Case {
        int vip, team, price;
    };
    // The two discounts are added: 10 + 5 takes 15% off 400 and leaves 340. A sum of exactly 100
    // is not cut and costs 0, while 120 counts as 99 and leaves 4.
    for (const Case& c : {Case{0, 0, 400}, Case{10, 5, 340}, Case{50, 50, 0}, Case{100, 20, 4}}) {
        SCOPED_TRACE(c.vip + c.team);
        Discount(c.vip, c.team);
        EXPECT_EQ(f->calc_NeedGold(20, true), c.price);
        // With false the price ignores the discount; this is the figure shown beside the reduced
        // one.
        EXPECT_EQ(f->calc_NeedGold(20, false), 400);
    }
    // The undiscounted price shows only with a discount and a price above 0.
    EtcRow(18, 1, 20);
    UserMain::instance().set_UpdateEtcItem(18, 3);
    f->close_Forge();
    struct Shown {
        int discount, picks;
        bool ori;
    };
    for (const Shown& s : {Shown{15, 1, true}, Shown{15, 0, false}, Shown{0, 1, false}}) {
        SCOPED_TRACE(s.discount * 10 + s.picks);
        Discount(s.discount, 0);
        // The picks of the case before would otherwise stay and add to this one's price.
        f->ResetForgeMat();
        for (int i = 0; i < s.picks; ++i) f->PlusForgeMat(Icon(f, 18));
        // Discount does not touch the panel, and the case without picks has no pick to redraw it,
        // so the gauge and price are refreshed by hand.
        f->set_EquipmentEXPGauge();
        EXPECT_EQ(On(f->m_OriPriceObj), s.ori);
        EXPECT_EQ(f->m_PriceObj->transform().localPosition().x, s.ori ? 115.f : 5.f);
        if (s.ori) { EXPECT_EQ(Text(f->m_OriNeedGold), "400"); }
    }
}

TEST_F(Forge, TheBarHidesBelowOneHundredthAndAMissingNeedShowsItFull) {
    Levels({{1000, 1}, {1000, 1}});
    // The limit is a hundredth of the need: 9 / 1000 is below it and hides the bar, 10 / 1000
    // meets it exactly and shows it.
    for (auto [exp, shown] : std::vector<std::pair<int, bool>>{{9, false}, {10, true}}) {
        SCOPED_TRACE(exp);
        Forge_InfoWindow* f = OpenForge(0, exp);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(On(f->m_ExpBarSprite), shown);
        EXPECT_EQ(Text(f->m_ExpText), std::to_string(exp) + "/1000");
        // The window is closed and the UI released, so that the next round opens the forge anew
        // with its own exp.
        m_window->OutEvent();
        Frames(1);
        UIManager::instance().release_UI();
    }
    // Level 2's row missing: its need reads 0, so level 1's rest already reaches the maximum,
    // and the bar is full and finite instead of 0 / 0.
    Levels({{1000, 1}}, 2);
    // Level 1 uses up 1000 of the 1010 exp. The remaining 10 cover a need of 0, so the level
    // counted is 2, the maximum.
    Forge_InfoWindow* f = OpenForge(1, 1000 + 10);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->currentUpgradeNum, 2);
    EXPECT_EQ(Text(f->m_ExpText), "0/0");
    EXPECT_TRUE(On(f->m_ExpBarSprite));
    EXPECT_TRUE(std::isfinite(f->m_ExpBar->value()));
    EXPECT_EQ(f->m_ExpBar->value(), 1.f);
}

TEST_F(Forge, PicksStopAtTheMaximumAndNeverGoBelowZero) {
    Forge_InfoWindow* f = OpenWithNeed100();
    ASSERT_NE(f, nullptr);
    Item_IconObj* big = Icon(f, 18);
    Item_IconObj* small = Icon(f, 19);
    ASSERT_TRUE(big && small);
    // Taking back from a stone with nothing picked must leave 0, not -1.
    f->MinusForgeMat(small);
    EXPECT_EQ(Picked(f, 19), 0);
    f->PlusForgeMat(big);
    for (int i = 0; i < 4; ++i) f->PlusForgeMat(small);
    EXPECT_EQ(f->currentUpgradeNum, 1);
    EXPECT_EQ(Text(f->m_ExpText), "100/100");
    EXPECT_EQ(Text(f->m_ContentText), TextData::UI_Orange("Lv1"));
    // The need is met, so a further pick of either stone is refused, whatever its exp.
    f->PlusForgeMat(small);
    f->PlusForgeMat(big);
    EXPECT_EQ(Picked(f, 19), 4);
    EXPECT_EQ(Picked(f, 18), 1);
    EXPECT_EQ(small->m_SelectCount->text(), "4/20");
    // Six steps back for four picks: the last two change nothing, and only the 60 of stone 18
    // remain.
    for (int i = 0; i < 6; ++i) f->MinusForgeMat(small);
    EXPECT_EQ(Picked(f, 19), 0);
    EXPECT_EQ(f->selectedExp(), 60);
}

TEST_F(Forge, HoldingAStoneRepeatsItsPickUntilTheMaximum) {
    Forge_InfoWindow* f = OpenWithNeed100();
    ASSERT_NE(f, nullptr);
    Item_IconObj* small = Icon(f, 19);
    ASSERT_NE(small, nullptr);
    // Held 0.3 s, then a pick every 0.1 s: ten picks of 10 reach the need of 100, the rest add nothing.
    small->Touch_Down();
    Frames(12);  // 0.4 s
    const int early = Picked(f, 19);
    // The first pick falls at 0.3 s and the second at about 0.4 s, right on the edge of these
    // frames, so one or two are both accepted.
    EXPECT_GE(early, 1);
    EXPECT_LE(early, 2);
    // One more second gives time for about twelve picks in all, so it is the maximum that stops
    // the count at ten, not the release.
    Frames(30);
    small->Touch_Release();
    EXPECT_EQ(Picked(f, 19), 10);
    EXPECT_EQ(f->currentUpgradeNum, 1);
    EXPECT_EQ(Text(f->m_ExpText), "100/100");
}

TEST_F(Forge, MaxPicksWhatReachesTheMaximumPassingUnitsTheSpareStillCovers) {
    Forge_InfoWindow* f = OpenWithNeed100();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->MatDataList()[0].tableID(), 18);
    Tap(f->m_MaxBtn);
    // A second stone 18 would overshoot at 120, so the 40 still needed come from four of stone 19
    // and no exp is lost.
    EXPECT_EQ(Picked(f, 18), 1);
    EXPECT_EQ(Picked(f, 19), 4);
    EXPECT_EQ(f->selectedExp(), 100);
    EXPECT_EQ(Icon(f, 19)->m_SelectCount->text(), "4/20");
    EXPECT_EQ(f->currentUpgradeNum, 1);
    // At the maximum the button picks nothing more.
    Tap(f->m_MaxBtn);
    EXPECT_EQ(Picked(f, 19), 4);
}

TEST_F(Forge, ReinforceGuardsThenSendsThePicks) {
    Levels({{1000, 2}, {1000, 2}});
    EtcRow(18, 1, 100);
    UserMain::instance().set_UpdateEtcItem(18, 5);
    Forge_InfoWindow* f = OpenForge();
    ASSERT_NE(f, nullptr);
    Tap(f->m_ReinforceGold);
    EXPECT_EQ(LastToast(), "pick");
    EXPECT_EQ(Requests(NetRequest::EquiRef), 0);
    f->PlusForgeMat(Icon(f, 18));
    f->PlusForgeMat(Icon(f, 18));
    // Two stones of 100 exp at 2 gold each make 400, the figure that the gold amounts below are
    // set around.
    ASSERT_EQ(f->m_nNeedGold, 400);
    // One gold short opens the offer to buy gold and sends nothing; exactly 400 is enough further
    // down.
    UserMain::instance().updateSeverPoint(MoneyType::Gold, 399);
    Tap(f->m_ReinforceGold);
    EXPECT_EQ(PopUpManager::instance().buyMoneyType(), MoneyType::Gold);
    EXPECT_EQ(Requests(NetRequest::EquiRef), 0);
    UserMain::instance().updateSeverPoint(MoneyType::Gold, 400);
    Tap(f->m_ReinforceGold);
    ASSERT_EQ(Requests(NetRequest::EquiRef), 1);
    const auto& r = net.requests().back();
    EXPECT_EQ(Payload(r, "MonIdx"), "13");
    EXPECT_EQ(Payload(r, "TarIdx"), "1");
    EXPECT_EQ(Payload(r, "EtcItLst"), "[[18,2]]");
    EXPECT_EQ(Payload(r, "UpMtrLst"), "[]");
    EXPECT_EQ(Payload(r, "GoBell"), "0");
    // The button stays inert until its request is answered.
    Tap(f->m_ReinforceGold);
    EXPECT_EQ(Requests(NetRequest::EquiRef), 1);
    // Refusing the request answers it and frees the button. Otherwise the tap below would be
    // ignored for that reason and would not show "MAX".
    ASSERT_TRUE(net.refuseNext());
    // At the maximum: "MAX", nothing sent.
    f->m_SelectEquipData->set_UpgradeEquipment(2, 2000);
    // The piece was changed directly, without the panel, so its level has to be worked out again
    // before the tap.
    f->set_EquipmentEXPGauge();
    Tap(f->m_ReinforceGold);
    EXPECT_EQ(LastToast(), "MAX");
    EXPECT_EQ(Requests(NetRequest::EquiRef), 1);
}

TEST_F(Forge, TheReplySetsEverySlotFromThePackedLevels) {
    Levels({{1000, 1}, {1000, 1}, {1000, 1}, {1000, 1}, {1000, 1}, {1000, 1}});
    EtcRow(18, 1, 100);
    UserMain::instance().set_UpdateEtcItem(18, 5);
    Forge_InfoWindow* f = OpenForge();
    ASSERT_NE(f, nullptr);
    f->PlusForgeMat(Icon(f, 18));
    Tap(f->m_ReinforceGold);
    // The capture must exist before the reply is delivered, as the message is logged while the
    // reply is handled.
    platform::LogCapture log;
    // Each slot's level takes 8 bits, slot 0 lowest: here slot 1 has level 5 and slot 2 level 3.
    // Six slots need 48 bits, hence the 64-bit type.
    const long long refs = (5LL << 8) | (3LL << 16);
    ASSERT_TRUE(net.deliverNext(JsonValue::parse(R"({"ResultCode": 0, "Gold": 12345, "UpMtrLst": [], "PmtMtrLst": [],
        "EtcItLst": [[18, 4]], "EquiRefs": )" + std::to_string(refs) + R"(, "EquiRefExp": [1, 2, 3, 4, 5, 6, 7, 8, 9]})")));
    const auto& slots = GameData::SelectedUnit->equipmentArr();
    const std::vector<int> levels{0, 5, 3, 0, 0, 0};
    for (size_t i = 0; i < 6; ++i) {
        // The list holds nine values for six slots. The first six are applied in order, and the
        // surplus is only logged.
        ASSERT_TRUE(slots[i]) << i;
        EXPECT_EQ(slots[i]->equipUpgradeNum(), levels[i]) << i;
        EXPECT_EQ(slots[i]->equipExp(), int(i) + 1) << i;
    }
    EXPECT_TRUE(log.containsSubstr("\"EquiRefExp\" holds 9"));
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::Gold), 12345);
    EXPECT_EQ(UserMain::instance().get_EtcItemCount(18), 4);
    EXPECT_EQ(Picked(f, 18), 0);
    // The login's unpacking and the reply's are one.
    for (int s = 0; s < 6; ++s) EXPECT_EQ(UnitData::EquipUpgradeLevel(refs, s), levels[size_t(s)]) << s;
    // A shorter list changes only the slots it names; a reply without the levels keeps them.
    Tap(f->m_ReinforceGold);  // nothing picked: no request
    f->PlusForgeMat(Icon(f, 18));
    Tap(f->m_ReinforceGold);
    // Packed 2 means level 2 for slot 0 and 0 for the rest, but the single exp names only slot 0,
    // so slot 1 keeps its 5. Without "Gold" in the reply the gold stays as well.
    ASSERT_TRUE(net.deliverNext(JsonValue::parse(R"({"ResultCode": 0, "EquiRefs": 2, "EquiRefExp": [70]})")));
    EXPECT_EQ(slots[0]->equipUpgradeNum(), 2);
    EXPECT_EQ(slots[1]->equipUpgradeNum(), 5);
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::Gold), 12345);
    f->PlusForgeMat(Icon(f, 18));
    Tap(f->m_ReinforceGold);
    // Here the exp list names all six slots but the levels are absent, so slot 1 must not drop to
    // 0.
    ASSERT_TRUE(net.deliverNext(JsonValue::parse(R"({"ResultCode": 0, "EquiRefExp": [0, 0, 0, 0, 0, 0]})")));
    EXPECT_EQ(slots[1]->equipUpgradeNum(), 5);
}

TEST_F(Forge, ARunOutMaterialRebuildsTheRowsAfterTheEffect) {
    Levels({{1000, 1}, {1000, 1}});
    EtcRow(18, 1, 100);
    EtcRow(19, 1, 100);
    UserMain::instance().set_UpdateEtcItem(18, 1);
    UserMain::instance().set_UpdateEtcItem(19, 2);
    Forge_InfoWindow* f = OpenForge();
    ASSERT_NE(f, nullptr);
    f->PlusForgeMat(Icon(f, 18));
    Tap(f->m_ReinforceGold);
    ASSERT_TRUE(net.deliverNext(JsonValue::parse(R"({"ResultCode": 0, "Gold": 100, "UpMtrLst": [], "PmtMtrLst": [],
        "EtcItLst": [[18, 0]], "EquiRefs": 1, "EquiRefExp": [100, 0, 0, 0, 0, 0]})")));
    EXPECT_TRUE(f->effectRunning());
    Frames(18);  // 0.6 s
    // The account already holds no stone 18, yet its row stays until the effect ends, so the list
    // does not change under the running effect.
    EXPECT_EQ(f->MatDataList().size(), 2u);
    Frames(6);  // past 0.7 s
    EXPECT_FALSE(f->effectRunning());
    ASSERT_EQ(f->MatDataList().size(), 1u);
    EXPECT_EQ(f->MatDataList()[0].tableID(), 19);
    EXPECT_EQ(f->m_SelectEquip->m_ReinforceCountText->text().find('1') != std::string::npos, true);
}

TEST_F(Forge, ATutorialReplyWithoutTheFirstStoneEmptiesIt) {
    Levels({{1000, 1}});
    EtcRow(18, 1, 100);
    UserMain::instance().set_UpdateEtcItem(17, 3);
    UserMain::instance().set_UpdateEtcItem(18, 2);
    // The tutorial already runs when the forge opens, so that its icon and button are registered
    // as targets.
    StartFixtureTutorial();
    Forge_InfoWindow* f = OpenForge();
    ASSERT_NE(f, nullptr);
    // The second stone's icon is the tutorial's target 70, the reinforce button 71.
    TutoBtnClass* target = TutoManager::instance().FindBtn(ItemIconScrollGroup::kTutoMat);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(Icon(f, 18), nullptr);
    EXPECT_EQ(target->Obj.get(), Icon(f, 18)->m_Collider->object());
    ASSERT_NE(TutoManager::instance().FindBtn(Forge_InfoWindow::kTutoReinforce), nullptr);
    f->PlusForgeMat(Icon(f, 18));
    Tap(f->m_ReinforceGold);
    EXPECT_EQ(Payload(net.requests().back(), "Tuto"), "true");
    // The reply names only stone 18. In a tutorial the first stone, 17, is then emptied from 3 to
    // 0 though it was neither picked nor listed, while 18 takes the count given.
    ASSERT_TRUE(net.deliverNext(JsonValue::parse(R"({"ResultCode": 0, "EtcItLst": [[18, 1]], "EquiRefs": 0, "EquiRefExp": [100]})")));
    EXPECT_EQ(UserMain::instance().get_EtcItemCount(17), 0);
    EXPECT_EQ(UserMain::instance().get_EtcItemCount(18), 1);
}

}  // namespace

// The unnamed namespace is closed above, but its names stay visible in the same source file, so
// the fixture can still be used here.
TEST_F(Forge, InATutorialTheStoneIconAndTheReinforceButtonAreTheTablesTargets) {
    Levels({{1000, 1}});
    EtcRow(18, 1, 100);
    UserMain::instance().set_UpdateEtcItem(18, 2);
    StartFixtureTutorial();
    Forge_InfoWindow* f = OpenForge();
    ASSERT_NE(f, nullptr);
    // The check returns its findings as strings, so an empty list is a pass and a failure prints
    // what did not match.
    EXPECT_EQ(CheckTutoTargets(TutoManager::instance(), "Forge_InfoWindow", f->object()), std::vector<std::string>{});
    EXPECT_EQ(CheckTutoTargets(TutoManager::instance(), "ItemIconScrollGroup", f->object()), std::vector<std::string>{});
}
