// The VIP ladder's screens against the local game server, played by taps: the cash shop's two VIP
// tabs and their buy checks, the rewards of a VIP purchase (a hero with its popup, a full alchemy
// bag), the benefit guide paged with its special item, and the VIP-needed popup.
#include <gtest/gtest.h>

#include "CashShopHarness.h"
#include "events/events/EventManager.h"
#include "platform/Log.h"
#include "shop/store/screens/VIPShopScreens.h"
#include "ui/UIManager.h"
#include "ui/widgets/ItemInfoObj.h"

namespace {

// Taps through the VIP tabs, the benefit guide and the VIP-needed popup, and compares what the
// player sees with the BuyVIPItem requests and the user's totals. A buy first meets the row's own
// checks, which may end in a toast or a full-bag question; then the price popup's Yes sends the
// request, and the answer marks the row bought. BuyRow makes the first tap, while Bought and
// Notice read back what was sent and what was received. Tests set m_VIPLv after login, so the
// level changes in the client's user record alone.
class VIPShop : public CashShop {
protected:
    // Null when the tab has no such row; BuyRow and the reading helpers accept that, so a missing
    // row shows up as a failed check rather than a crash.
    static VIPShopListItem* Row(CashShopUI* s, CashShopType tab, int32_t shopIndex) {
        for (const eng::Ref<VIPShopListItem>& r : s->vipRows(tab))
            if (r->shopIndex() == shopIndex) return r.get();
        return nullptr;
    }
    // Brings the row to the middle of the list and taps its buy button.
    bool BuyRow(CashShopUI* s, VIPShopItemBase* row) {
        if (!row) return false;
        // The guide's special panel shares the base class but is no list row, so the cast fails
        // for it and the scrolling is skipped.
        if (auto* v = dynamic_cast<VIPShopListItem*>(row); v && s && s->m_ScrollArea) {
            // The furthest scroll is the content beyond the view. Zero is the floor for a list
            // shorter than the view, which also keeps clamp's bounds in order.
            const float most = std::max(0.f, s->m_ScrollArea->contentHeight - s->m_ScrollArea->width);
            // The first row lies at x -360 and is clamped to 0; the seventh, at 1200, is held to
            // the furthest scroll if that is less.
            s->m_ScrollArea->SetScroll(std::clamp(v->transform().localPosition().x, 0.f, most));
        }
        return Tap(row->object()->Find("BuyBtn"));
    }
    // The items of the newest got-items notice, as (type, id, count).
    static std::vector<std::tuple<int, int, int64_t>> Notice() {
        std::vector<std::tuple<int, int, int64_t>> out;
        std::vector<GetItemInfoObj*> all = eng::FindObjectsOfType<GetItemInfoObj>();
        // No notice on screen gives an empty list, which matches none of the expected rewards.
        if (all.empty()) return out;
        for (const eng::Ref<Item_IconObj>& i : all.back()->icons())
            if (Item_IconObj* icon = i.get()) out.emplace_back(int(icon->type()), icon->tableID(), icon->have());
        return out;
    }
    // Shop type and row index of each request still in the server's log: "14/1" is row 1 of the
    // daily tab, "13/2" row 2 of the limited one.
    std::vector<std::string> Bought() const {
        std::vector<std::string> out;
        for (const JsonValue& p : Payloads("BuyVIPItem")) out.push_back(JsonDump(p["ShopTp"]) + "/" + JsonDump(p["ShopIdx"]));
        return out;
    }
    static std::vector<Item_IconObj*> Icons(VIPShopItemBase* row) {
        std::vector<Item_IconObj*> out;
        if (row)
            for (const eng::Ref<Item_IconObj>& i : row->icons()) out.push_back(i.get());
        return out;
    }
    static std::vector<float> IconYs(const std::vector<Item_IconObj*>& icons) {
        std::vector<float> out;
        // A missing icon becomes -999, a height no row uses, so it fails the comparison in its own
        // place.
        for (const Item_IconObj* i : icons) out.push_back(i ? i->transform().localPosition().y : -999.f);
        return out;
    }
    static std::string RowLabelOf(eng::Component* row, const std::string& path) {
        eng::Object* o = row ? row->object()->Find(path) : nullptr;
        auto* mesh = o ? o->GetComponent<tk::TextMesh>() : nullptr;
        // The marker keeps a missing label apart from one that is there but empty.
        return mesh ? mesh->text() : "<none>";
    }
    static bool Shows(eng::Component* c, const std::string& path) {
        eng::Object* o = c ? c->object()->Find(path) : nullptr;
        // The part's parents count too: a part switched on under a hidden group is not shown. A
        // missing part reads as hidden.
        return o && o->activeInHierarchy();
    }
};

TEST_F(VIPShop, TheDailyTabChecksABuyInOrderAndTheAnswerMarksTheRowBought) {
    LogIn();
    CashShopUI* s = Enter();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(ShowTab(s, CashShopType::VIPDailyShop));
    const std::vector<eng::Ref<VIPShopListItem>>& rows = s->vipRows(CashShopType::VIPDailyShop);
    ASSERT_EQ(rows.size(), 7u);
    for (size_t i = 0; i < rows.size(); ++i) {
        // Rows stand 260 apart from -360: -360, -100 and so on up to 1200 for the seventh.
        EXPECT_FLOAT_EQ(rows[i]->transform().localPosition().x, 260.f * float(i) - 360.f) << i;
        EXPECT_TRUE(rows[i]->object()->activeSelf());
    }
    EXPECT_EQ(RowLabelOf(Row(s, CashShopType::VIPDailyShop, 3), "NeedLevelText"), StringFormat(TextData::GlovalText.get(31), 3));
    // Five rewards lie on two lines, one on the first line's left.
    EXPECT_EQ(IconXs(Icons(Row(s, CashShopType::VIPDailyShop, 5))), (std::vector<float>{-76.f, 0.f, 76.f, -38.f, 38.f}));
    // Three icons fill the upper line at 38 and the other two the lower at -38, where they are
    // centred at x -38 and 38.
    EXPECT_EQ(IconYs(Icons(Row(s, CashShopType::VIPDailyShop, 5))), (std::vector<float>{38.f, 38.f, 38.f, -38.f, -38.f}));
    // A single reward needs one line, which sits at height 0 instead of being split around it.
    EXPECT_EQ(IconYs(Icons(Row(s, CashShopType::VIPDailyShop, 1))), (std::vector<float>{0.f}));

    // At VIP 2: a bought row and a buyable row above the level only toast; at VIP 8 the bought one still does.
    struct Case {
        int32_t level, shopIndex, text;
    };
    // Row 4 answers with text 30 at both levels, so being bought counts whatever the level; row 3,
    // labelled for VIP 3, gives the level text 29 at VIP 2.
    for (const Case& c : {Case{2, 4, 30}, Case{2, 3, 29}, Case{8, 4, 30}}) {
        user().m_VIPLv = c.level;
        ASSERT_TRUE(BuyRow(s, Row(s, CashShopType::VIPDailyShop, c.shopIndex)));
        EXPECT_EQ(PopupKind(), "TimePop") << c.shopIndex;
        EXPECT_EQ(PopupText(), TextData::PopUpText.get(c.text)) << c.level << " " << c.shopIndex;
        DismissToast();
    }
    user().m_VIPLv = 2;
    EXPECT_TRUE(Bought().empty());

    // A buyable row at its level: the price asked, then 717; a second tap while it is out sends nothing.
    VIPShopListItem* first = Row(s, CashShopType::VIPDailyShop, 1);
    ASSERT_TRUE(BuyRow(s, first));
    ASSERT_EQ(PopupKind(), "NormalPop");
    EXPECT_EQ(PopupText(), StringFormat(TextData::PopUpText.get(28), 20));
    // Holding the reply keeps the request pending long enough for the second tap to fall inside
    // it.
    server->setFault({"BuyVIPItem", testserver::FaultKind::Hold, 0, 1, ""});
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_TRUE(RunUntil([] { return NetManager::instance().IsPending(NetRequest::BuyVIPItem); }));
    // The qualified name picks ShellHarness's own Tap, past any Tap declared in a class between it
    // and this fixture.
    ASSERT_TRUE(ShellHarness::Tap(first->object()->Find("BuyBtn")));
    EXPECT_EQ(Popups(), 0);
    server->clearFaults("BuyVIPItem");
    ASSERT_TRUE(RunUntil([] { return !NetManager::instance().IsPending(NetRequest::BuyVIPItem); }));
    Step(2);
    EXPECT_EQ(Bought(), (std::vector<std::string>{"14/1"}));
    EXPECT_FALSE(first->buyable());
    EXPECT_TRUE(Shows(first, "CheckMark"));
    // Once bought, the button swaps its price group for a plain text.
    EXPECT_FALSE(Shows(first, "BuyBtn/PriceGroup"));
    EXPECT_TRUE(Shows(first, "BuyBtn/BtnText"));
    // 480 - 20, the price the popup asked for; a second charge would have left 440.
    EXPECT_EQ(user().playerPoint(MoneyType::GoBell), 460);
    EXPECT_EQ(Notice(), (std::vector<std::tuple<int, int, int64_t>>{{3, 0, 20000}}));
    ASSERT_TRUE(BuyRow(s, first));
    EXPECT_EQ(PopupText(), TextData::PopUpText.get(30));
}

TEST_F(VIPShop, AHeroRewardIsNoticedWithCountZeroThenShownAndAFullBagLeadsToTheInventory) {
    LogIn({{{"GetUserInfo", StoreVariant("GetUserInfo_fullbag.json")}}, {}});
    CashShopUI* s = Enter();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(ShowTab(s, CashShopType::VIPDailyShop));
    user().m_VIPLv = 8;
    // Hero 9 is not owned yet, so finding it afterwards proves that the purchase brought it.
    ASSERT_EQ(user().get_UnitData(9), nullptr);
    ASSERT_TRUE(BuyRow(s, Row(s, CashShopType::VIPDailyShop, 7)));
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_TRUE(RunUntil([] { return PopupKind() == "GetUnitPopUp"; }));
    EXPECT_EQ(Notice(), (std::vector<std::tuple<int, int, int64_t>>{{27, 9, 0}}));
    ASSERT_NE(user().get_UnitData(9), nullptr);

    PopUpManager::instance().releaseAllPopUp();
    VIPShopListItem* stone = Row(s, CashShopType::VIPDailyShop, 6);
    // The alchemy reward is what makes the full bag matter: row 7 was just bought with the same
    // bag, without this question.
    ASSERT_TRUE(stone && stone->hasAlchemy());
    ASSERT_TRUE(BuyRow(s, stone));
    ASSERT_EQ(PopupKind(), "NormalPop");
    // The bag question takes the place of the price popup, and its Yes leads to the inventory
    // instead of sending a buy.
    EXPECT_EQ(PopupText(), TextData::AlchemyUIText.get(35));
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_TRUE(RunUntil([this] { return UI().NowUiBase() && UI().NowUiBase()->uiInfoType() == UI_InfoType::Inventory_Main; }));
    // Row 7 is the one request; row 6 did not reach the server.
    EXPECT_EQ(Bought(), (std::vector<std::string>{"14/7"}));
}

TEST_F(VIPShop, TheGuidePagesTheLevelsAndItsSpecialBuyTurnsTheLimitedRowBought) {
    LogIn();
    CashShopUI* s = Enter();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(ShowTab(s, CashShopType::VIPLimitShop));
    // Kept because this row lies behind the guide and has to change along with the guide's panel.
    VIPShopListItem* limited = Row(s, CashShopType::VIPLimitShop, 2);
    ASSERT_TRUE(limited && limited->buyable());
    ASSERT_TRUE(Tap(ui::ObjectOf(s->m_VipBenefitBtn)));
    auto* guide = TopPopup<VIPBenefitGuide2>();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->shownLevel(), 2);
    EXPECT_EQ(PopupLabel("Back/TitleText"), StringFormat(TextData::ShopUIText.get(13), 2));
    EXPECT_EQ(PopupLabel("Back/PointText"), "450");
    ASSERT_TRUE(PopupShows("Back/SpHolder"));
    EXPECT_EQ(guide->specialPanel()->shopIndex(), 2);
    EXPECT_EQ(IconXs({guide->specialPanel()->icons()[0].get(), guide->specialPanel()->icons()[1].get()}),
              (std::vector<float>{-50.f, 50.f}));
    // Opening the tab needed the list too. With the log emptied here, a VIPItemLst seen later
    // could come just from the purchase.
    server->clearRequests();
    ASSERT_TRUE(BuyRow(s, guide->specialPanel()));
    EXPECT_EQ(PopupText(), StringFormat(TextData::PopUpText.get(28), 200));
    ASSERT_TRUE(Click("btn_Yes"));
    // Waits on the row in the tab, not on the panel tapped, to show that the purchase reaches
    // both.
    ASSERT_TRUE(RunUntil([&] { return !limited->buyable(); }));
    EXPECT_EQ(Bought(), (std::vector<std::string>{"13/2"}));
    EXPECT_TRUE(server->requests("VIPItemLst").empty()) << "the row turns bought without a reload";
    // Index 1 is the second entry, shop index 2. A BuyFlg of 0 marks it as bought.
    EXPECT_EQ(EventManager::instance().VIPSpecialShopList()[1].BuyFlg, 0);
    EXPECT_FALSE(guide->specialPanel()->buyable());

    // Paged to the top: no next there; back down to 1: no previous.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(Tap(PopupPart("Back/NextBtn")));
    // Opened on 2, six steps up reach 8; seven steps back down then reach 1.
    EXPECT_EQ(guide->shownLevel(), 8);
    EXPECT_FALSE(PopupShows("Back/NextBtn"));
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(Tap(PopupPart("Back/PrevBtn")));
    EXPECT_EQ(guide->shownLevel(), 1);
    EXPECT_FALSE(PopupShows("Back/PrevBtn"));
    EXPECT_TRUE(PopupShows("Back/NextBtn"));
    ASSERT_TRUE(Tap(PopupPart("Back/CloseBtn")));
    EXPECT_EQ(TopPopup<VIPBenefitGuide2>(), nullptr);
}

TEST_F(VIPShop, AGuideWithoutTheListAsksForItAndALevelWithoutItemHidesThePanel) {
    // Two items only; at VIP 0 the guide opens on level 1.
    std::ofstream(data / "server" / "events" / "VIPItemLst_13.json") << (R"({"Data": {"ResultCode": 0, "ShopTp": 13, "ItemLst": {
        "1": {"ShopIdx": 1, "ItTp": 2, "ItNum": 100, "Buyflg": 1, "VwCh": 300, "1": {"ItTp": 3, "ItIdx": 0, "ItNum": 1000}},
        "2": {"ShopIdx": 2, "ItTp": 2, "ItNum": 200, "Buyflg": 1, "VwCh": 600, "1": {"ItTp": 3, "ItIdx": 0, "ItNum": 2000}}}}})");
    LogIn();
    // Login does not fetch this list, so the guide has to ask for it itself.
    ASSERT_TRUE(EventManager::instance().VIPSpecialShopList().empty());
    user().m_VIPLv = 0;
    server->clearRequests();
    PopUpManager::instance().addPopDialog(PopUpUI::VIPGuidePop, PopupData(std::string("Needs VIP 3.")));
    EXPECT_EQ(PopupText(), "Needs VIP 3.");
    ASSERT_TRUE(Tap(PopupPart("GuideBtn")));
    // The guide may exist before it is active, so the wait needs both: the popup on top and its
    // object switched on.
    ASSERT_TRUE(RunUntil([] { return TopPopup<VIPBenefitGuide2>() && TopPopup<VIPBenefitGuide2>()->object()->activeSelf(); }));
    EXPECT_FALSE(NetManager::instance().IsPending(NetRequest::VIPItemLst)) << "shown once the list is in";
    EXPECT_EQ(Popups(), 1) << "the VIP-needed popup closed";
    EXPECT_EQ(Members("VIPItemLst", "ShopTp"), (std::vector<std::string>{"13"}));
    auto* guide = TopPopup<VIPBenefitGuide2>();
    EXPECT_EQ(guide->shownLevel(), 1);
    EXPECT_TRUE(PopupShows("Back/SpHolder"));
    ASSERT_TRUE(Tap(PopupPart("Back/NextBtn")));
    // Two steps lead from level 1 to 3, and the reply written above holds items for levels 1 and
    // 2.
    ASSERT_TRUE(Tap(PopupPart("Back/NextBtn")));
    EXPECT_EQ(guide->shownLevel(), 3);
    EXPECT_FALSE(PopupShows("Back/SpHolder"));
    // The exit button of the VIP-needed popup only closes it.
    PopUpManager::instance().releaseAllPopUp();
    PopUpManager::instance().addPopDialog(PopUpUI::VIPGuidePop, PopupData(std::string("Needs VIP 3.")));
    ASSERT_TRUE(Click("btn_OK"));
    EXPECT_EQ(Popups(), 0);
}

TEST_F(VIPShop, AnOversizedRewardListIsCutAndShortEntriesAreSkippedWithALogLine) {
    std::string heroes = "[[9]";
    // With the short [9] in front, the list comes to 121 entries, 21 beyond what is read.
    for (int i = 0; i < 120; ++i) heroes += ", [9, 1]";
    heroes += "]";
    // The Goods and SoStnLog entries are too short as well, so each of the three lists has one
    // entry to skip.
    WriteStoreReply("BuyVIPItem_14_1.json", R"({"Data": {"ResultCode": 0, "ItTp": 2, "ItNum": 460, "MonLst": )" + heroes +
                                                R"(, "Goods": [[3]], "SoStnLog": [[1, 3]]}})");
    LogIn();
    CashShopUI* s = Enter();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(ShowTab(s, CashShopType::VIPDailyShop));
    // Started after login and the tab's loading, so the lines searched below come from the
    // purchase.
    platform::LogCapture log;
    ASSERT_TRUE(BuyRow(s, Row(s, CashShopType::VIPDailyShop, 1)));
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_TRUE(RunUntil([] { return PopupKind() == "GetUnitPopUp"; }));
    EXPECT_TRUE(log.containsSubstr("BuyVIPItem: MonLst holds 121 entries, only the first 100 read"));
    EXPECT_TRUE(log.containsSubstr("BuyVIPItem: bad MonLst entry [9]"));
    EXPECT_TRUE(log.containsSubstr("bad Goods entry [3]"));
    EXPECT_TRUE(log.containsSubstr("BuyVIPItem: bad SoStnLog entry [1,3]"));
    // 100 entries are read and the short one among them is skipped, which leaves 99 heroes; the
    // skipped entry is not made up from the 21 beyond the cut.
    EXPECT_EQ(Notice().size(), 99u) << "the short first entry is one of the hundred read";
    // The balance in the same reply is still applied: bad reward entries do not void the rest.
    EXPECT_EQ(user().playerPoint(MoneyType::GoBell), 460);
}

}  // namespace
