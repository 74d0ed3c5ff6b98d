// The premium select draw from the hero gacha's premium button: the first tribe and job chosen,
// a choice kept across the hero book, the cooldown passed with a select draw in hand and refused
// with its time left without one, the diamonds checked either way, the question and 702, and the
// reply's card on the gacha (the whole total for a hero without a record, none for an unknown id).
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "DrawsHarness.h"
#include "app/TimeManager.h"
#include "data/DefineClass.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "shop/gacha/screens/PreamiumDrawItemUI.h"
#include "shop/gacha/screens/UI_Gacha.h"
#include "ui/widgets/Item_IconObj.h"

namespace {

// Drives the select draw from the gacha screen to the reply's card. Both screen readers look at
// the topmost UI and give null when another kind lies there, so they also serve as the test for
// which screen is open.
class SelectDraw : public DrawsE2E {
protected:
    static PreamiumDrawItemUI* Screen() { return dynamic_cast<PreamiumDrawItemUI*>(UI().NowUiBase()); }
    static UI_Gacha* Gacha() { return dynamic_cast<UI_Gacha*>(UI().NowUiBase()); }
    static UserMain& user() { return UserMain::instance(); }
    // The gacha as the lobby's draw building opens it, then its premium button.
    PreamiumDrawItemUI* Enter() {
        UI().Dismiss_UI();
        UI().addUIMenu(UI_InfoType::GachaUI);
        // All three conditions are needed: a request that has not gone out yet is not pending
        // either, so the server must have seen it before its end means anything.
        EXPECT_TRUE(RunUntil([this] {
            return Gacha() && !server->requests("DrawItemEventLst").empty() && !NetManager::instance().IsPending(NetRequest::DrawItemEventLst);
        }));
        Step(12);
        // ASSERT macros cannot stand in a function that returns a value, so failures are noted
        // with EXPECT and the caller checks the returned pointer for null.
        EXPECT_TRUE(TapPart("m_HideObj/m_PremiumBtn"));
        EXPECT_TRUE(RunUntil([] { return Screen() != nullptr; }, 100));
        Step(2);
        return Screen();
    }
    // One flat list: the four tribe buttons at 0 to 3, then the three job buttons at 4 to 6. An
    // empty reference counts as not selected.
    static std::vector<bool> Selected(const PreamiumDrawItemUI* s) {
        std::vector<bool> out;
        for (const eng::Ref<PrmDrawItemJobBtn>& b : s->SpeciesLst) out.push_back(b && b->selected());
        for (const eng::Ref<PrmDrawItemJobBtn>& b : s->JobLst) out.push_back(b && b->selected());
        return out;
    }
    // Both numbers are button positions from 0. If the tribe's tap fails, the job is not touched.
    bool Choose(PreamiumDrawItemUI* s, int tribe, int job) {
        return Tap(s->SpeciesLst[size_t(tribe)]->SelectBtn->object()) && Tap(s->JobLst[size_t(job)]->SelectBtn->object());
    }
};

TEST_F(SelectDraw, TheChoiceStartsAtTheFirstButtonsAndIsKeptAcrossTheHeroBook) {
    LogInForDraws();
    ASSERT_FALSE(HasFatalFailure());
    PreamiumDrawItemUI* s = Enter();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(LabelText("Title_Text"), TextData::GachaUIText.get(11));
    EXPECT_EQ(LabelText("BuyDrawItem_Btn/Price_Text"), std::to_string(DefineClass::PRM_DRAWITEM_PRICE));
    EXPECT_EQ(Selected(s), (std::vector<bool>{true, false, false, false, true, false, false}));
    // The buttons stand 176 apart from -200 on: -200, -24, 152 and 328.
    for (size_t i = 0; i < s->SpeciesLst.size(); ++i)
        EXPECT_FLOAT_EQ(s->SpeciesLst[i]->transform().localPosition().x, 176.f * float(i) - 200.f);
    ASSERT_TRUE(Choose(s, 2, 2));
    // The buttons choose and do not toggle, so touching the chosen pair again must not clear it.
    ASSERT_TRUE(Choose(s, 2, 2)) << "a second touch keeps it";
    EXPECT_EQ(Selected(s), (std::vector<bool>{false, false, true, false, false, false, true}));
    EXPECT_EQ(s->SpeciesLst[2]->BackImg->spriteName(), "CommonButton_18");
    EXPECT_EQ(s->SpeciesLst[0]->BackImg->spriteName(), "CommonButton_nOn");
    ASSERT_TRUE(TapPart("UnitLst_Btn"));
    ASSERT_TRUE(RunUntil([] { return UI().NowUiBase() && UI().NowUiBase()->uiInfoType() == UI_InfoType::UnitBookLst; }, 100));
    EXPECT_EQ(Shown(), std::vector<UI_InfoType>{UI_InfoType::UnitBookLst});
    UI().TouchBackUIBtn();
    ASSERT_TRUE(RunUntil([] { return Screen() != nullptr; }, 100));
    // The same object returns, not a new one: the hero book only covered the screen, and the
    // choice lives on in its buttons.
    EXPECT_EQ(Screen(), s);
    EXPECT_EQ(Selected(s), (std::vector<bool>{false, false, true, false, false, false, true}));
}

TEST_F(SelectDraw, ASelectDrawInHandPassesTheCooldownAndTheGachaShowsTheStones) {
    LogInForDraws();
    ASSERT_FALSE(HasFatalFailure());
    PreamiumDrawItemUI* s = Enter();
    ASSERT_NE(s, nullptr);
    // Without a running cooldown the draw would go through anyway and prove nothing about the
    // select draw in hand.
    ASSERT_GT(user().PrmDrawItemTm(), TimeManager::GameNow()) << "the cooldown runs";
    ASSERT_EQ(user().playerPoint(MoneyType::PrmSelCnt), 1);
    ASSERT_TRUE(Choose(s, 1, 1));
    server->clearRequests();
    ASSERT_TRUE(TapPart("BuyDrawItem_Btn"));
    // Tribe texts and the sent tribe count from 1, jobs from 0: button 1 of each row gives tribe 2
    // and job 1, here and in the request below.
    EXPECT_EQ(PopupText(), StringFormat(TextData::GachaUIText.get(15), DefineClass::PRM_DRAWITEM_PRICE, TextData::TribeTypeText.get(2),
                                        TextData::JobTypeText.get(1)));
    ASSERT_TRUE(Answer(true));
    ASSERT_TRUE(RunUntil([] { return Gacha() != nullptr; }, 300));
    const std::vector<JsonValue> sent = Payloads("SelDrawItem");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(JsonDump(sent[0]["MonCft"]), "2");
    EXPECT_EQ(JsonDump(sent[0]["JobTp"]), "1");
    // Hero 3 held no stones: the card shows the whole 25; the totals as the server gives them.
    UI_Gacha* g = Gacha();
    // The gacha can be on top before its card list is filled, so the list gets a wait of its own.
    ASSERT_TRUE(RunUntil([g] { return !g->m_GachaList.empty(); }, 300));
    EXPECT_EQ(g->m_GachaList[0].kind, MoneyType::SoStn);
    EXPECT_EQ(g->m_GachaList[0].icon->have(), 25);
    EXPECT_EQ(user().get_UnitData(3)->piece(), 25);
    EXPECT_EQ(user().playerPoint(MoneyType::GoBell), 2420);
    EXPECT_EQ(user().playerPoint(MoneyType::PrmSelCnt), 0);
    // The draw starts the cooldown anew. A lower bound is checked, not an exact end, because game
    // time runs on during the steps.
    EXPECT_GT(user().PrmDrawItemTm(), TimeManager::GameNow().AddHours(23));
}

TEST_F(SelectDraw, WithoutASelectDrawTheCooldownRefusesAndTooFewDiamondsRefuseEvenWithOne) {
    LogInForDraws({}, "GetUserInfo_nodraw.json");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Enter(), nullptr);
    server->clearRequests();
    ASSERT_TRUE(TapPart("BuyDrawItem_Btn"));
    Step(2);
    // The cooldown ends 90 minutes after the login: 1 hour and 29 (or 30) minutes are left.
    const std::string text = PopupText();
    EXPECT_TRUE(std::regex_search(text, std::regex("1h (29|30)m"))) << text;
    // rfind with position 0 looks only at the start, so this is a prefix test. Ten characters are
    // compared, as the time left is formatted into the text further on.
    EXPECT_EQ(text.rfind(TextData::GachaUIText.get(16).substr(0, 10), 0), 0u) << text;
    // Closed so that the popup read after the next tap is the new one.
    CloseAlerts();

    // With a select draw in hand the cooldown no longer refuses, which leaves the diamonds, one
    // short of the price, as the only obstacle.
    user().PrmDrawItemCnt(1);
    user().updateSeverPoint(MoneyType::GoBell, DefineClass::PRM_DRAWITEM_PRICE - 1);
    ASSERT_TRUE(TapPart("BuyDrawItem_Btn"));
    Step(2);
    EXPECT_GT(Popups(), 0) << "the offer of the missing diamonds";
    // The question would raise a popup too, so the count above does not tell them apart. Its text
    // is built for the first tribe and job, the choice the screen starts with.
    EXPECT_NE(PopupText(), StringFormat(TextData::GachaUIText.get(15), DefineClass::PRM_DRAWITEM_PRICE, TextData::TribeTypeText.get(1),
                                        TextData::JobTypeText.get(0)));
    // The requests were last cleared before the first tap, so this covers both refusals.
    EXPECT_TRUE(server->requests("SelDrawItem").empty());
    EXPECT_NE(Screen(), nullptr) << "the screen stays";
}

TEST_F(SelectDraw, AHeroWithoutARecordShowsTheWholeTotalAndAnUnknownOneNoCard) {
    struct Case {
        int hero;
        bool card;
    };
    // Hero 9 is in the tables but not yet owned; 999 is in no table.
    for (const Case c : {Case{9, true}, Case{999, false}}) {
        SCOPED_TRACE(c.hero);
        // A new start per case, so that the totals, the hero record and the cooldown set by the
        // first reply do not reach the second.
        Restart();
        LogInForDraws();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(TableDataManager::instance().Dic_UnitTable.find(9), nullptr);
        ASSERT_EQ(user().get_UnitData(9), nullptr);
        ASSERT_NE(Enter(), nullptr);
        // The reply carries a total of 30 stones and an all-zero time, and leaves out the count of
        // select draws.
        server->setReply("SelDrawItem", R"({"Data": {"ResultCode": 0, "MonIdx": )" + std::to_string(c.hero) +
                                            R"(, "SoStn": 30, "GoBell": 1000, "SelTime": "0000-00-00 00:00:00"}})");
        platform::LogCapture log;
        ASSERT_TRUE(TapPart("BuyDrawItem_Btn"));
        ASSERT_TRUE(Answer(true));
        ASSERT_TRUE(RunUntil([] { return Gacha() != nullptr; }, 300));
        // The absence of a card cannot be waited for, so both cases get the same fixed time for
        // one to show.
        Step(30);
        UI_Gacha* g = Gacha();
        EXPECT_EQ(user().playerPoint(MoneyType::GoBell), 1000);
        EXPECT_EQ(user().PrmDrawItemTm(), eng::DateTime::MinValue) << "a zero time: no cooldown";
        EXPECT_EQ(user().playerPoint(MoneyType::PrmSelCnt), 1) << "no count in the reply: kept";
        if (c.card) {
            ASSERT_EQ(g->m_GachaList.size(), 1u);
            // With no record there is nothing to subtract: 30 - 0 = 30.
            EXPECT_EQ(g->m_GachaList[0].icon->have(), 30);
        } else {
            EXPECT_TRUE(g->m_GachaList.empty());
            EXPECT_TRUE(log.containsSubstr("hero 999 is no hero of the tables"));
        }
    }
}

}  // namespace
