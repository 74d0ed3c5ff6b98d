// The count-picker windows of the inventory: the picker's steps, clamps, field entries and hold
// timing, the sell and trade requests and replies, and the etc-item and team-exp list windows,
// driven through their buttons with the web client answered by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SoundManager.h"
#include "platform/Log.h"
#include "screens/items/InventoryFixture.h"
#include "screens/items/InventoryWindows.h"
#include "screens/items/ItemUseWindows.h"
#include "test_support/NetRecorder.h"
#include "toolkit/TextInput.h"
#include "toolkit/TextMesh.h"

namespace {

// Each test fills the account, opens a window over the inventory, and clicks through to a request
// that NetRecorder holds. Nothing is answered until the test calls deliverNext, so the request can
// be checked before the reply changes the account, the icons and the open windows. The sell window
// is reached through the inventory's button or built by hand when the test needs its own callback.
class CountPickers : public InventoryScreen {
protected:
    void SetUp() override {
        InventoryScreen::SetUp();
        TextData::UnitUIText.set(13, "have");
        // The sell price of 7 is what the gold text is checked against, for example 21 for a count
        // of 3.
        for (int id : {1, 2, 86, 87, 97, 98, 99, 100}) EtcRow(id, 7);
    }
    // The sell window opened by the inventory on an etc item held `owned` times.
    ItemSellWindow* SellOn(UI_Inventory*& inv, int id, int owned) {
        // The count is stored before the inventory opens, so that the grid has an icon to select.
        // The inventory comes back through inv, and a null result means that it or the sell window
        // didn't open.
        user().set_UpdateEtcItem(id, owned);
        inv = Open();
        if (!inv) return nullptr;
        TapTab(inv, Tab::EtcIt);
        // The icon is selected by a direct call instead of a tap, and the sell button then acts on
        // that selection.
        inv->set_ItemInfo(Icon(inv, M::EtcIt, id));
        Click(inv->m_Btn_Sell->object());
        Frames(1);
        return inv->m_ItemSellWindow.get();
    }
    static std::string Payload(const NetRecorder::Request& r, const std::string& key) {
        for (const auto& [k, v] : r.payload)
            if (k == key) return v;
        // A word instead of an empty string keeps a missing key apart from a key sent with no
        // value.
        return "absent";
    }
    // Counts over the whole play history, so a caller compares with a number taken beforehand.
    static int Played(SoundIndex s) {
        int n = 0;
        for (SoundIndex p : SoundManager::instance().playedSounds()) n += p == s;
        return n;
    }

    // As a fixture member it exists before SetUp and until after TearDown, so it covers the whole
    // life of the windows.
    NetRecorder net;
};

TEST_F(CountPickers, StepsClampsAndFieldEntries) {
    struct Case {
        int owned;
        std::vector<std::string> inputs;  // "+", "-", "max" or a field text
        int start;
        int count;
    };
    // The count stays between 1 and the smaller of the held number and 9999, so 20000 held gives
    // 9999. Text that isn't wholly a number, such as "abc" or "1x", keeps the current 2. A number
    // too large for 32 bits still clamps to the 3 held instead of being refused.
    for (const Case& c : std::vector<Case>{
             {3, {"+", "+", "+", "+"}, 1, 3},
             {3, {"max"}, 1, 3},
             {3, {"0"}, 1, 1},
             {3, {"50"}, 1, 3},
             {20000, {"max"}, 1, 9999},
             {20000, {"12000"}, 1, 9999},
             {3, {"+", "abc"}, 1, 2},
             {3, {"+", "1x"}, 1, 2},
             {3, {"99999999999"}, 1, 3},
             {3, {"-5"}, 2, 1},
             {5, {"-"}, 1, 1},
         }) {
        std::string trace = std::to_string(c.owned);
        for (const auto& i : c.inputs) trace += " " + i;
        SCOPED_TRACE(trace);
        UI_Inventory* inv = nullptr;
        ItemSellWindow* w = SellOn(inv, 2, c.owned);
        ASSERT_NE(w, nullptr);
        // Set directly so that the "-5" case begins at 2 and its clamp to 1 is a visible change.
        w->m_nCurrentCount = c.start;
        for (const std::string& in : c.inputs) {
            if (in == "+") Click(w->m_PlusBtn);
            else if (in == "-") Click(w->m_MinusBtn);
            else if (in == "max") Click(w->m_MaxBtn);
            else w->TK2DTextInput->onSubmit(in);
        }
        EXPECT_EQ(w->m_nCurrentCount, c.count);
        EXPECT_EQ(w->m_SellCountNum->text(), std::to_string(c.count) + " / " + std::to_string(c.owned));
        EXPECT_EQ(w->m_GetGold->text(), std::to_string(7 * c.count));
        EXPECT_EQ(w->TK2DTextInput->text(), std::to_string(c.count));  // the field back on the count
        // The sell window is closed first and then the inventory under it, so the next case opens
        // both again with its own held count.
        w->OutEvent();
        UIManager::instance().release_UI();
        Frames(1);
    }
}

TEST_F(CountPickers, AHoldStepsAtThreeTenthsThenEveryTenthAndATapStepsOnRelease) {
    UI_Inventory* inv = nullptr;
    ItemSellWindow* w = SellOn(inv, 2, 50);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Press(w->m_PlusBtn));
    std::vector<float> steps;
    int last = w->m_nCurrentCount;
    // The button stays pressed for the whole loop. The time of each frame that changed the count
    // is kept, measured from the press.
    for (int f = 1; f <= 31; ++f) {  // just over a second
        Frames(1);
        if (w->m_nCurrentCount != last) steps.push_back(float(f) * kDt);
        last = w->m_nCurrentCount;
    }
    ASSERT_EQ(steps.size(), 8u);  // 0.3, 0.4 ... 1.0
    for (size_t i = 0; i < steps.size(); ++i) {
        // A step may land on the first frame at or after its nominal time, so it can be late by up
        // to one frame but not early. The 1e-4 absorbs float error in the sums.
        const float nominal = 0.3f + 0.1f * float(i);
        EXPECT_GE(steps[i], nominal - 1e-4f) << i;
        EXPECT_LT(steps[i], nominal + kDt + 1e-4f) << i;
    }
    Release();
    // The start of 1 plus eight held steps makes 9. A release after a hold adds nothing, unlike
    // the short press below.
    EXPECT_EQ(w->m_nCurrentCount, 9);  // no step on release
    // Ten frames last longer than the 0.3 s first delay, so a hold that survived the release would
    // show up as another step.
    Frames(10);
    EXPECT_EQ(w->m_nCurrentCount, 9);
    // A 0.2 s press: one step, on release.
    ASSERT_TRUE(Press(w->m_MinusBtn));
    // Five frames end before the first hold step is due, so the count must not move until the
    // release.
    Frames(5);
    EXPECT_EQ(w->m_nCurrentCount, 9);
    Release();
    EXPECT_EQ(w->m_nCurrentCount, 8);
}

TEST_F(CountPickers, SellingAllReportsZeroAndTheIconGoes) {
    UI_Inventory* inv = nullptr;
    ItemSellWindow* w = SellOn(inv, 2, 3);
    ASSERT_NE(w, nullptr);
    Click(w->m_MaxBtn);
    Click(w->m_Btn_Sell);
    ASSERT_EQ(net.requests().size(), 1u);
    const auto& r = net.requests()[0];
    EXPECT_EQ(r.type, NetRequest::SaleItem);
    EXPECT_EQ(Payload(r, "ItTp"), std::to_string(int(M::EtcIt)));
    EXPECT_EQ(Payload(r, "ItIdx"), "2");
    EXPECT_EQ(Payload(r, "ItNum"), "3");
    // Taken after the sell click and before the reply, so the one extra sound comes from the
    // reply.
    const int sold = Played(SoundIndex::Menu_sell);
    // Both numbers are what stands after the sale: the new gold total and the count left, not the
    // amounts gained or sold.
    ASSERT_TRUE(net.deliverNext({{"Gold", 4321}, {"ItNum", 0}}));
    EXPECT_EQ(user().playerPoint(M::Gold), 4321);
    EXPECT_EQ(user().get_EtcItemCount(2), 0);
    EXPECT_EQ(Icon(inv, M::EtcIt, 2), nullptr);
    EXPECT_EQ(Played(SoundIndex::Menu_sell), sold + 1);
    // The frame lets the closed window leave the inventory's tree before it is searched for.
    Frames(1);
    EXPECT_EQ(inv->object()->GetComponentInChildren<ItemSellWindow>(), nullptr);
}

TEST_F(CountPickers, SoulStonesGoForSvBellSilentlyAndAnAlchemyStoneAloneThrough523) {
    Pieces(3, 20);
    Stone(7, 1, 0);
    UI_Inventory* inv = Open();
    ASSERT_NE(inv, nullptr);
    std::vector<std::tuple<int, M, int64_t>> reports;
    // The window is built by hand under the inventory, so that its callback can be a recorder in
    // place of the inventory's own handler.
    auto* o = tk::Layouts::Instantiate(ItemSellWindow::kLayout);
    o->SetParent(inv->object(), false);
    ItemSellWindow* w = o->GetComponent<ItemSellWindow>();
    // The callback receives the id, the kind and the count left. With 20 pieces and 2 sold, the
    // reply's 18 is what gets reported.
    w->set_Data(3, M::SoStn, [&](int id, M t, int64_t n) { reports.emplace_back(id, t, n); });
    EXPECT_TRUE(w->m_bIsSoStnChange);
    EXPECT_EQ(w->m_Price, DefineClass::UNIT_PIECE_SELL_PRICE_SVBELL);
    EXPECT_EQ(w->m_SellPriceMoneyType->spriteName(), TextData::UserPointSpriteName[size_t(M::SvBell)]);
    Click(w->m_PlusBtn);
    Click(w->m_Btn_Sell);
    ASSERT_EQ(net.requests().size(), 1u);
    EXPECT_EQ(net.requests()[0].type, NetRequest::ChgSvBell);
    EXPECT_EQ(Payload(net.requests()[0], "MonIdx"), "3");
    EXPECT_EQ(Payload(net.requests()[0], "SoStn"), "2");
    // Counted after the click, whose own sounds are thus left out. An equal number after the reply
    // means that this exchange is silent.
    const size_t sounds = SoundManager::instance().playedSounds().size();
    ASSERT_TRUE(net.deliverNext({{"SvBell", 60}, {"SoStn", 18}}));
    EXPECT_EQ(SoundManager::instance().playedSounds().size(), sounds);
    EXPECT_EQ(user().playerPoint(M::SvBell), 60);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], std::make_tuple(3, M::SoStn, int64_t(18)));

    o = tk::Layouts::Instantiate(ItemSellWindow::kLayout);
    o->SetParent(inv->object(), false);
    w = o->GetComponent<ItemSellWindow>();
    // For an alchemy stone the id is its bag index, 7 here, and not a table id. It is sent inside
    // a list.
    w->set_Data(7, M::Alchemy, [&](int id, M t, int64_t n) { reports.emplace_back(id, t, n); });
    Click(w->m_MaxBtn);
    // A bag entry is a single stone, so even the max button leaves the count at 1.
    EXPECT_EQ(w->m_nCurrentCount, 1);
    Click(w->m_Btn_Sell);
    ASSERT_EQ(net.requests().size(), 2u);
    EXPECT_EQ(net.requests()[1].type, NetRequest::AlchemysDis);
    EXPECT_EQ(Payload(net.requests()[1], "AcmIdxLst"), "[7]");
    EXPECT_EQ(Payload(net.requests()[1], "ItTp"), std::to_string(int(M::Gold)));
    // This reply carries no count, yet the report is 0 left, because the stone is gone as a whole.
    ASSERT_TRUE(net.deliverNext({{"Gold", 99}}));
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1], std::make_tuple(7, M::Alchemy, int64_t(0)));
}

TEST_F(CountPickers, ATradeReportsTheHerosStonesFirstThenTheTranscendStones) {
    Pieces(3, 20);
    UI_Inventory* inv = Open();
    ASSERT_NE(inv, nullptr);
    TapTab(inv, Tab::SoStn);
    Click(inv->BtnTradeTranscendStn->object());
    TradeTranscendStoneWindow* w = inv->tradeTranscendStoneWindow.get();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_HaveCount, 20);
    w->TK2DTextInput->onSubmit("5");
    EXPECT_EQ(w->m_GetGold->text(), "x5");
    std::vector<std::tuple<int, M, int64_t>> reports;
    // The window's own callback is copied before it is replaced, and the wrapper calls it after
    // recording. The order of reports can be checked this way while the inventory's normal
    // handling still runs.
    auto inner = w->m_Del;
    w->m_Del = [&](int id, M t, int64_t n) {
        reports.emplace_back(id, t, n);
        inner(id, t, n);
    };
    Click(w->BtnTrade);
    ASSERT_EQ(net.requests().size(), 1u);
    EXPECT_EQ(net.requests()[0].type, NetRequest::GetTrdStnBreakSoStn);
    EXPECT_EQ(Payload(net.requests()[0], "SoStn"), "5");
    // The account takes the reply's totals, not the window's forecast: "x5" was shown for the
    // trade, but 4 transcend stones are stored. The hero's stones go from 20 to 15.
    ASSERT_TRUE(net.deliverNext({{"TrdStn", 4}, {"SoStn", 15}}));
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], std::make_tuple(3, M::SoStn, int64_t(15)));
    // Transcend stones belong to no hero, so they are reported with id 0.
    EXPECT_EQ(reports[1], std::make_tuple(0, M::TranscendStone, int64_t(4)));
    EXPECT_EQ(user().playerPoint(M::TranscendStone), 4);
    EXPECT_EQ(user().get_UnitData(3)->piece(), 15);
}

TEST_F(CountPickers, UsingAllOfTheFirstItemRebuildsTheRowWithTheNextAtZero) {
    user().set_UpdateEtcItem(97, 2);
    user().set_UpdateEtcItem(99, 5);
    UI_Inventory* inv = Open();
    ASSERT_NE(inv, nullptr);
    UIManager::instance().addUIMenu(UI_InfoType::UseEtcItemWindow);
    Frames(1);
    auto* w = dynamic_cast<UseEtcItemWindow*>(UIManager::instance().NowUiBase());
    ASSERT_NE(w, nullptr);
    // Rows exist for 98 and 100 as well, but just the two held items, 97 and 99, get icons.
    ASSERT_EQ(w->icons().size(), 2u);
    EXPECT_FLOAT_EQ(w->icons()[1]->object()->transform().localPosition().x, 100.f);
    EXPECT_EQ(w->selectedId(), 97);
    Click(w->m_MaxBtn);
    Click(w->m_Btn_Sell);
    ASSERT_EQ(net.requests().size(), 1u);
    const auto& r = net.requests()[0];
    EXPECT_EQ(r.type, NetRequest::UseEtcIt);
    EXPECT_EQ(Payload(r, "EtcItClssfctn"), "6");  // 97 >> 4
    EXPECT_EQ(Payload(r, "EtcItIdx"), "97");
    EXPECT_EQ(Payload(r, "EtcItCnt"), "2");
    EXPECT_EQ(Payload(r, "MonIdx"), "0");
    ASSERT_TRUE(net.deliverNext({{"EtcItCnt", 0}}));
    // The used-up 97 drops out and the row is laid out anew: 99 moves from x 100 to x 0, becomes
    // the selection, and the count starts again at 1 of its 5.
    ASSERT_EQ(w->icons().size(), 1u);
    EXPECT_EQ(w->selectedId(), 99);
    EXPECT_FLOAT_EQ(w->icons()[0]->object()->transform().localPosition().x, 0.f);
    EXPECT_EQ(w->m_SellCountNum->text(), "1 / 5");
    // The last one used: the window closes and the inventory is shown again.
    Click(w->m_MaxBtn);
    Click(w->m_Btn_Sell);
    ASSERT_TRUE(net.deliverNext({{"EtcItCnt", 0}}));
    Frames(1);
    EXPECT_EQ(UIManager::instance().NowUiBase(), inv);
}

TEST_F(CountPickers, TeamExpSendsTheMemberClassificationAndShowsBeforeAndAfter) {
    // Marked strings make the expected labels show which text entries are joined and in what
    // order.
    for (int i : {6, 14, 15}) TextData::GlovalText.set(i, "G" + std::to_string(i));
    user().set_UpdateEtcItem(86, 3);
    // The level stays as it is and 40 experience is stored, which becomes the before value in the
    // result window.
    user().updatePlayerLvExp(user().playerLv(), 40);
    const int level = user().playerLv();
    UI_Inventory* inv = Open();
    ASSERT_NE(inv, nullptr);
    UIManager::instance().addUIMenu(UI_InfoType::ChargeTeamExpWindow);
    Frames(1);
    auto* w = dynamic_cast<ChargeTeamExpWindow*>(UIManager::instance().NowUiBase());
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->icons().size(), 1u);
    Click(w->m_Btn_Sell);
    ASSERT_EQ(net.requests().size(), 1u);
    // The classification isn't the id shifted by four, as it is in the other list window: 86 >> 4
    // would give 5.
    EXPECT_EQ(Payload(net.requests()[0], "EtcItClssfctn"), "3");
    EXPECT_EQ(Payload(net.requests()[0], "EtcItIdx"), "86");
    ASSERT_TRUE(net.deliverNext({{"TarGrd", level}, {"TarExp", 90}, {"EtcItCnt", 2}}));
    EXPECT_EQ(user().get_EtcItemCount(86), 2);
    // The inventory lies below two windows at this point, and its icon still has to follow the new
    // count.
    EXPECT_EQ(Icon(inv, M::EtcIt, 86)->have(), 2);
    auto* result = dynamic_cast<ChargeTeamExpResult*>(UIManager::instance().NowUiBase());
    ASSERT_NE(result, nullptr);
    const std::string lv = std::to_string(level);
    EXPECT_EQ(result->TxtBeforeLevel->text(), "G14 G15 : " + lv);
    // The reply repeats the current level, so both level lines agree and just the experience
    // moves, from 40 to 90.
    EXPECT_EQ(result->TxtAfterLevel->text(), "G14 G15 : " + lv);
    EXPECT_EQ(result->TxtBeforeExp->text(), "G14 G6 : 40");
    EXPECT_EQ(result->TxtAfterExp->text(), "G14 G6 : 90");
    // A level over the ceiling is refused with its log line; the result shows what stands.
    result->OnClick_Close();
    Frames(1);
    ASSERT_EQ(UIManager::instance().NowUiBase(), w);
    EXPECT_TRUE(w->object()->activeInHierarchy());  // the window below is shown again
    Click(w->m_Btn_Sell);
    // The capture starts after the click and before the reply, so the line it finds was logged
    // while the reply was handled.
    platform::LogCapture log;
    // One above the ceiling is the smallest level that must be refused. The account keeps its
    // level, and the result window still opens with that level in its after line.
    ASSERT_TRUE(net.deliverNext({{"TarGrd", DefineClass::PLAYER_LEVEL_CEILING + 1}, {"TarExp", 5}, {"EtcItCnt", 1}}));
    EXPECT_TRUE(log.containsSubstr("over the ceiling"));
    EXPECT_EQ(user().playerLv(), level);
    result = dynamic_cast<ChargeTeamExpResult*>(UIManager::instance().NowUiBase());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->TxtAfterLevel->text(), "G14 G15 : " + lv);
    result->OnClick_Close();
    Frames(1);
    Click(w->m_Btn_Out);
    Frames(1);
    EXPECT_EQ(UIManager::instance().NowUiBase(), inv);
    EXPECT_TRUE(inv->object()->activeInHierarchy());
}

TEST_F(CountPickers, AListWindowWithNothingHeldClosesAtOnce) {
    UI_Inventory* inv = Open();
    ASSERT_NE(inv, nullptr);
    // No etc item is held, so the window removes itself within this frame. It must do so without
    // sending a request.
    UIManager::instance().addUIMenu(UI_InfoType::UseEtcItemWindow);
    Frames(1);
    EXPECT_EQ(UIManager::instance().FindUIBase(UI_InfoType::UseEtcItemWindow), nullptr);
    EXPECT_TRUE(net.requests().empty());
}

}  // namespace
