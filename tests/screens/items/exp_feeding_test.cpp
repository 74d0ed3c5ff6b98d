// The hero exp feeding window: taps, holds and their timing on the game clock, scrolls, the level
// cap, running out, the max button, switching items and a refused use, tapped and held where the
// player sees the cards, with stepped frames and the web client answered by hand.
#include <gtest/gtest.h>

#include "screens/lobby/tutorial/TutoTargets.h"
#include "test_support/PopupRecord.h"
#include "test_support/TutoFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/rows/EquipmentTables.h"
#include "engine/Input.h"
#include "platform/Log.h"
#include "screens/items/InventoryFixture.h"
#include "screens/items/UseExpItem_Window.h"
#include "test_support/NetRecorder.h"
#include "ui/PopUpManager.h"
#include "toolkit/TextMesh.h"

namespace {

// Sets up two items, a player level and short texts that tell the toasts apart. Tests open the
// window with OpenOn, act on the cards with presses and frames, and answer the recorded requests
// by hand.
class ExpFeeding : public InventoryScreen {
protected:
    // The base set-up runs first, and the item rows must exist before Value or OpenOn refers to
    // items 1 and 2. Player level 60 keeps the level cap far off unless a test lowers it.
    void SetUp() override {
        InventoryScreen::SetUp();
        TextData::InventoryText.set(3, "max level");
        TextData::InventoryText.set(5, "none left");
        TextData::PopUpText.set(9, "at cap");
        EtcRow(1);
        EtcRow(2);
        user().playerLv(60);
    }
    // OpenOn creates the window itself instead of asking the UI manager, so it is destroyed here,
    // and before the base class takes down what it hangs on.
    void TearDown() override {
        if (m_window) eng::Object::DestroyImmediate(m_window->object());
        InventoryScreen::TearDown();
    }
    // Changes how much exp one item gives. The item's row must exist, as the result of find is
    // used unchecked.
    static void Value(int item, int val) { TableDataManager::instance().Dic_EtcItemTableData.find(item)->val = val; }
    // Exp counts in total and not from the start of the level: level 3, for example, begins at
    // 300.
    UnitData* Hero(int id, int level, int exp, int transcend = 0) {
        user().set_UnitData(id, UnitData(id, 3, level, transcend, 3, nullptr, 0, 0, 0, nullptr));
        UnitData* u = user().get_UnitData(id);
        u->setUpdateExp(level, exp);
        return u;
    }
    UseExpItem_Window* OpenOn(int item) {
        eng::Object* o = tk::Layouts::Instantiate(UseExpItem_Window::kLayout);
        // Attached in front of the screens, as the inventory and the hero screen attach it.
        o->transform().setPosition({-2000.f, 0.f, -1100.f});
        o->SetParent(UIManager::instance().object(), true);
        m_window = o->GetComponent<UseExpItem_Window>();
        // The callback records each item id the window reports, so a test can check both which ids
        // came and how often.
        m_window->set_Data(M::EtcIt, item, [this](int id) { m_refreshed.push_back(id); });
        Frames(1);
        return m_window;
    }
    // Cards without data are skipped. Null means that no card shows this hero.
    UseExpItemUnit_CardObj* Card(int hero) const {
        for (const eng::Ref<UseExpItemUnit_CardObj>& c : m_window->cards())
            if (c->m_Data && c->m_Data->unitTableID() == hero) return c.get();
        return nullptr;
    }
    // An empty card list gives false, so a window that built no cards can't pass as frozen.
    bool AllFrozen() const {
        for (const eng::Ref<UseExpItemUnit_CardObj>& c : m_window->cards())
            if (!c->frozen()) return false;
        return !m_window->cards().empty();
    }
    bool NoneFrozen() const {
        for (const eng::Ref<UseExpItemUnit_CardObj>& c : m_window->cards())
            if (c->frozen()) return false;
        return true;
    }
    // A missing key gives a word of its own, so a failed comparison shows that the field was not
    // sent at all.
    static std::string Payload(const NetRecorder::Request& r, const std::string& key) {
        for (const auto& [k, v] : r.payload)
            if (k == key) return v;
        return "absent";
    }
    // Returns the text of the last popup request of any kind. The fallback is static because the
    // function hands out a reference.
    static const std::string& LastToast() {
        static const std::string none = "<none>";
        const auto& r = PopupRecord::Current().requests();
        return r.empty() ? none : r.back().text;
    }

    NetRecorder net;
    UseExpItem_Window* m_window = nullptr;
    std::vector<int> m_refreshed;
};

// One item is used on release, not on press. Cards stay frozen from the press until the server's
// reply, so no second use can start in between.
TEST_F(ExpFeeding, AShortTapFeedsOneOnReleaseAndTheReplySetsTheHero) {
    user().set_UpdateEtcItem(1, 5);
    Hero(3, 1, 0);
    Hero(4, 1, 0);
    OpenOn(1);
    UseExpItemUnit_CardObj* card = Card(3);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(Press(card->m_UnitCardObj));
    EXPECT_TRUE(AllFrozen());
    // 14 frames of 33 ms are about 460 ms, well below the second after which a hold starts
    // feeding.
    Frames(14);  // half a second
    EXPECT_EQ(card->m_UseItemCnt, 0);
    Release();
    EXPECT_EQ(card->m_UseItemCnt, 1);
    EXPECT_EQ(card->m_nCurrentExp, 30);
    EXPECT_EQ(user().get_EtcItemCount(1), 4);  // counted down locally
    ASSERT_EQ(net.requests().size(), 1u);
    const auto& r = net.requests()[0];
    EXPECT_EQ(r.type, NetRequest::UseEtcIt);
    EXPECT_EQ(Payload(r, "EtcItClssfctn"), "0");
    EXPECT_EQ(Payload(r, "EtcItIdx"), "1");
    EXPECT_EQ(Payload(r, "EtcItCnt"), "1");
    EXPECT_EQ(Payload(r, "MonIdx"), "3");
    EXPECT_TRUE(AllFrozen());
    // A press on another card while frozen does nothing.
    ASSERT_TRUE(Press(Card(4)->m_UnitCardObj));
    EXPECT_EQ(Card(4)->nContinueUseCnt, 0);
    EXPECT_FALSE(Card(4)->bTouch);
    Release();
    ASSERT_TRUE(net.deliverNext({{"TarGrd", 1}, {"TarExp", 30}, {"EtcItIdx", 1}, {"EtcItCnt", 4}}));
    EXPECT_TRUE(NoneFrozen());
    EXPECT_EQ(user().get_UnitData(3)->exp(), 30);
    // The reply sets the count to its total of 4. Subtracting once more would give 3, as the item
    // was already counted down on release.
    EXPECT_EQ(user().get_EtcItemCount(1), 4);
}

// Moving the pointer turns the press into a scroll. With nothing used there is no reply to wait
// for, so the release itself must unfreeze the cards.
TEST_F(ExpFeeding, APressThatScrollsFeedsNothingAndUnfreezesAtRelease) {
    user().set_UpdateEtcItem(1, 5);
    Hero(3, 1, 0);
    OpenOn(1);
    UseExpItemUnit_CardObj* card = Card(3);
    ASSERT_TRUE(Press(card->m_UnitCardObj));
    const eng::Vector2 at = eng::Input::instance().mousePosition();
    eng::Input::instance().Move({at.x, at.y + 21.f});
    Frames(60);  // two seconds: past the first feeds of a hold
    EXPECT_FALSE(card->bTouch);
    Release();
    EXPECT_EQ(card->m_UseItemCnt, 0);
    EXPECT_TRUE(net.requests().empty());
    EXPECT_TRUE(NoneFrozen());
    EXPECT_EQ(user().get_EtcItemCount(1), 5);
}

TEST_F(ExpFeeding, AThreeSecondHoldWaitsASecondThenSpeedsUpAndSendsTheTotalOnce) {
    // 40 items are more than the 22 the limits below allow at most, so the hold can't end by
    // running out.
    user().set_UpdateEtcItem(1, 40);
    Value(1, 1);  // small steps: the cap is never near
    Hero(3, 1, 0);
    OpenOn(1);
    UseExpItemUnit_CardObj* card = Card(3);
    ASSERT_TRUE(Press(card->m_UnitCardObj));
    std::vector<int> perSecond(3, 0);
    for (int f = 1; f <= 90; ++f) {
        const int before = card->m_UseItemCnt;
        Frames(1);
        // Frames 1 to 29 count as the first second, 30 to 59 as the second, and the rest as the
        // third. The min keeps frame 90, where 90 / 30 is 3, inside the vector.
        perSecond[size_t(std::min(f / 30, 2))] += card->m_UseItemCnt - before;  // whole seconds held
    }
    Release();
    EXPECT_EQ(perSecond[0], 0);
    // More than 200 ms between items in the second second (frames of 33 ms: every 233 ms).
    EXPECT_GE(perSecond[1], 4);
    EXPECT_LE(perSecond[1], 5);
    // Then more than 50 ms: every second frame.
    EXPECT_GE(perSecond[2], 12);
    EXPECT_LE(perSecond[2], 17);
    const int total = perSecond[0] + perSecond[1] + perSecond[2];
    EXPECT_EQ(card->m_UseItemCnt, total);
    // However many items the hold used, the server gets one request with their sum.
    ASSERT_EQ(net.requests().size(), 1u);
    EXPECT_EQ(Payload(net.requests()[0], "EtcItCnt"), std::to_string(total));
    EXPECT_EQ(user().get_EtcItemCount(1), 40 - total);
}

TEST_F(ExpFeeding, AHoldThatReachesTheCapSendsAtOnceAndCoversTheCard) {
    user().playerLv(3);  // cap 3; level 3 runs from 300 to 600
    user().set_UpdateEtcItem(1, 40);
    Value(1, 150);
    Hero(3, 3, 300);
    OpenOn(1);
    UseExpItemUnit_CardObj* card = Card(3);
    EXPECT_EQ(card->GetUnitMaxLevel(), 3);
    ASSERT_TRUE(Press(card->m_UnitCardObj));
    // About 1.45 s: the first item goes at one second and the second some 233 ms later, which is
    // enough to reach the cap.
    Frames(44);
    // 300 + 2 × 150 reaches the level's end: cut to one below it, and the request goes at once.
    EXPECT_TRUE(card->MaxLv);
    EXPECT_EQ(card->m_nCurrentExp, 599);
    EXPECT_EQ(card->m_UseItemCnt, 2);
    EXPECT_TRUE(card->m_Mask->activeSelf());
    EXPECT_EQ(card->m_ExpMaxText->text(), "max level");
    ASSERT_EQ(net.requests().size(), 1u);
    EXPECT_EQ(Payload(net.requests()[0], "EtcItCnt"), "2");
    Release();
    // The hold already sent its request at the cap, so letting go must not send the same items
    // again.
    EXPECT_EQ(net.requests().size(), 1u);
    Click(card->m_UnitCardObj);
    EXPECT_EQ(LastToast(), "max level");
}

// Hero 4 was never fed, but the stock is shared, so its card has to report the empty count as
// well.
TEST_F(ExpFeeding, TheLastItemUsedLeavesEveryCardAnsweringNoneLeftAndTheIconAtZero) {
    user().set_UpdateEtcItem(1, 1);
    Hero(3, 1, 0);
    Hero(4, 1, 0);
    OpenOn(1);
    Click(Card(3)->m_UnitCardObj);
    ASSERT_EQ(net.requests().size(), 1u);
    ASSERT_TRUE(net.deliverNext({{"TarGrd", 1}, {"TarExp", 30}, {"EtcItIdx", 1}, {"EtcItCnt", 0}}));
    for (int hero : {3, 4}) {
        SCOPED_TRACE(hero);
        EXPECT_TRUE(Card(hero)->notHave);
        Click(Card(hero)->m_UnitCardObj);
        EXPECT_EQ(LastToast(), "none left");
    }
    ASSERT_EQ(m_window->ItemLst.count(1), 1u);
    EXPECT_EQ(m_window->ItemLst[1]->m_Have->text(), "0");
    EXPECT_TRUE(m_window->ItemLst[1]->m_Have->object()->activeSelf());
}

// The max button feeds until the hero reaches level 5 and stops there, even though exp room is
// left within that level. Unlike a tap or hold, it leaves the cards unfrozen while the request is
// under way.
TEST_F(ExpFeeding, MaxStopsAtTheCapsLevelInOneRequestUnfrozen) {
    user().playerLv(5);
    user().set_UpdateEtcItem(1, 40);
    Value(1, 150);
    Hero(3, 3, 300);
    OpenOn(1);
    UseExpItemUnit_CardObj* card = Card(3);
    Click(card->m_ExpMaxUpBtn);
    EXPECT_EQ(card->m_nCurrentLv, 5);
    EXPECT_FALSE(card->MaxLv);  // the level of the cap, not its exp limit
    ASSERT_EQ(net.requests().size(), 1u);
    EXPECT_EQ(Payload(net.requests()[0], "EtcItCnt"), std::to_string(card->m_UseItemCnt));
    EXPECT_TRUE(NoneFrozen());
    Click(card->m_ExpMaxUpBtn);
    EXPECT_EQ(LastToast(), "at cap");
    EXPECT_EQ(net.requests().size(), 1u);
}

// The cap is the player's level plus five per transcendence: 60 + 2 * 5 = 70. At player level 95
// it stops at the highest unit level plus the same ten, and the open card follows without being
// rebuilt.
TEST_F(ExpFeeding, TheCapCountsFiveLevelsPerTranscendence) {
    user().set_UpdateEtcItem(1, 1);
    Hero(3, 50, 0, 2);
    OpenOn(1);
    EXPECT_EQ(Card(3)->GetUnitMaxLevel(), 70);
    user().playerLv(95);
    EXPECT_EQ(Card(3)->GetUnitMaxLevel(), DefineClass::MAX_UNITLEVEL + 10);
}

TEST_F(ExpFeeding, AnotherItemResetsEveryCard) {
    user().playerLv(3);
    user().set_UpdateEtcItem(1, 5);
    user().set_UpdateEtcItem(2, 5);
    Value(1, 150);
    Hero(3, 3, 300);
    OpenOn(1);
    UseExpItemUnit_CardObj* card = Card(3);
    ASSERT_TRUE(Press(card->m_UnitCardObj));
    Frames(44);
    Release();
    ASSERT_TRUE(card->MaxLv);
    // Two of the five items were used, so the reply names 3 left and the exp one below the level's
    // end.
    ASSERT_TRUE(net.deliverNext({{"TarGrd", 3}, {"TarExp", 599}, {"EtcItIdx", 1}, {"EtcItCnt", 3}}));
    ASSERT_EQ(m_window->ItemLst.count(2), 1u);
    Click(m_window->ItemLst[2]);
    EXPECT_EQ(m_refreshed, std::vector<int>{1});
    EXPECT_EQ(m_window->SelectTableID, 2);
    // The hero stands at its cap's exp limit: the cap check covers it again for the new item.
    EXPECT_EQ(card->m_UseItemCnt, 0);
    // Lowers the hero's exp to the start of level 3, so there is room below the cap and choosing
    // item 1 can lift the cover.
    user().get_UnitData(3)->setUpdateExp(3, 300);
    card->set_UnitCard();
    Click(m_window->ItemLst[1]);
    EXPECT_FALSE(card->MaxLv);
    EXPECT_FALSE(card->m_Mask->activeSelf());
    EXPECT_FALSE(card->notHave);
}

// The count and the card change before the server agrees, so a refusal has to put back every one
// of them: stock, exp, level, used count and the empty mark.
TEST_F(ExpFeeding, ARefusedUseRestoresTheCountAndTheCardAndUnfreezes) {
    user().set_UpdateEtcItem(1, 1);
    Hero(3, 1, 0);
    OpenOn(1);
    UseExpItemUnit_CardObj* card = Card(3);
    Click(card->m_UnitCardObj);
    ASSERT_EQ(user().get_EtcItemCount(1), 0);
    ASSERT_TRUE(card->notHave);
    // The capture must exist before the refusal is delivered, or the message would already be
    // logged and missed.
    platform::LogCapture log;
    ASSERT_TRUE(net.failNext({{"ResultCode", 7}}));
    EXPECT_TRUE(log.containsSubstr("was refused"));
    EXPECT_EQ(user().get_EtcItemCount(1), 1);
    EXPECT_EQ(card->m_nCurrentExp, 0);
    EXPECT_EQ(card->m_nCurrentLv, 1);
    EXPECT_EQ(card->m_UseItemCnt, 0);
    EXPECT_FALSE(card->notHave);
    EXPECT_TRUE(NoneFrozen());
    EXPECT_EQ(m_window->ItemLst[1]->have(), 1);
    // And it can be fed again.
    Click(card->m_UnitCardObj);
    EXPECT_EQ(net.requests().size(), 2u);
}

}  // namespace

// Hero 1 is at the player's level of 60 and is passed over, so the target has to be hero 2 at
// level 20.
TEST_F(ExpFeeding, InATutorialTheFirstCardBelowThePlayersLevelIsTheTablesTarget) {
    Hero(1, 60, 0);
    Hero(2, 20, 0);
    StartFixtureTutorial();
    UseExpItem_Window* w = OpenOn(1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(CheckTutoTargets(TutoManager::instance(), "UseExpItem_Window", w->object()), std::vector<std::string>{});
    ASSERT_NE(Card(2), nullptr);
    EXPECT_EQ(TutoManager::instance().FindBtn(63)->Obj.get(), Card(2)->m_UnitCardObj->object());
    // The tutorial manager is shared between tests, so the tutorial is ended here and not left
    // running for the next one.
    StopFixtureTutorial();
}
