// The alchemy draw by input: the prices and the sale, the checks before a draw (bag, currency, the
// diamond ten-draw's question), what each re-draw sends, the cards of a reply (arrival, touch,
// open all), the rate-up banner's end, a reply past its count, and the screen around a battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AlchemyHarness.h"
#include "app/SoundManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "toolkit/GUICamera.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "screens/items/UI_Inventory.h"
#include "toolkit/TextMesh.h"

namespace {

using K = UI_AlchemyGacha::BtnType;

// Starts every draw test from the same four prices and adds readers for the player's totals, the
// sounds played and the price labels. The readers ask the client's singletons or the live screen,
// so what they return is the state of that moment.
class AlchemyDraw : public AlchemyE2E {
protected:
    void SetUp() override {
        AlchemyE2E::SetUp();
        // A fatal assertion in the base set-up returns only from that function, so the failure has
        // to be asked for here before anything builds on the login state.
        if (HasFatalFailure()) return;
        // The slots are powder single, powder ten, diamond single and diamond ten. The expected
        // numbers of the tests below derive from these four.
        SetAlchemyPrices({100, 900, 320, 2880});
    }
    static UserMain& user() { return UserMain::instance(); }
    // Counts over everything played so far, so a test takes the number before an action and
    // compares the growth, not the absolute value.
    static size_t ResultSounds() {
        const auto& played = SoundManager::instance().playedSounds();
        return size_t(std::count(played.begin(), played.end(), SoundIndex::Gacha_result));
    }
    static std::vector<std::string> Prices(UI_AlchemyGacha* s) {
        std::vector<std::string> out;
        // A missing label becomes "?", which fails the comparison at its own slot instead of
        // dereferencing an empty reference.
        for (const auto& t : s->TxtPriceList) out.push_back(t ? t->text() : "?");
        return out;
    }
};

TEST_F(AlchemyDraw, TheSaleTakesTheDiamondPricesOnlyAndTheTenDrawRedrawCostsTenPercentLess) {
    LogInForDraws({{"GetAllMsnEvLst", GachaVariant("GetAllMsnEvLst_acmsale.json")}});
    ASSERT_FALSE(HasFatalFailure());
    UI_AlchemyGacha* s = Enter();
    ASSERT_NE(s, nullptr);
    // 15 % off the diamond slots: 320 → 272, 2880 → 2448; powder as the table gives it.
    EXPECT_EQ(Prices(s), (std::vector<std::string>{"100", "900", "272", "2448"}));
    EXPECT_TRUE(Visible("GachaObj/PerUpEvntObj"));
    server->clearRequests();
    ASSERT_TRUE(TapPart(Button(int(K::BtnDia10))));
    EXPECT_EQ(PopupText(), CsFormat(TextData::PopUpText.get(28), {2448}));
    ASSERT_TRUE(Answer(true));
    ASSERT_TRUE(CardsIn());
    // The ten-draw's re-draw takes 10 % off the sale price and rounds up: 2448 × 0.9 = 2203.2,
    // shown as 2204.
    EXPECT_EQ(LabelText("ResultObj/BtnReGacha/TxtReGachaPrice"), "2204");
    ASSERT_TRUE(TapPart("ResultObj/BtnReGacha"));
    // The re-draw asks again, naming the discounted price.
    EXPECT_EQ(PopupText(), CsFormat(TextData::PopUpText.get(28), {2204}));
    ASSERT_TRUE(Answer(true));
    ASSERT_TRUE(CardsIn());
    // Each entry is currency, price, number of stones and mode. Currency 2 is the diamonds and 79
    // the powder; mode 2 marks the discounted re-draw of a ten-draw.
    EXPECT_EQ(Draws(), (std::vector<std::array<int64_t, 4>>{{2, 2448, 10, 1}, {2, 2204, 10, 2}}));
    // The reply's totals, as given.
    EXPECT_EQ(user().playerPoint(MoneyType::GoBell), 3000);
    EXPECT_EQ(user().playerPoint(MoneyType::AlchemyPowder), 4981);

    // The banner goes within half a second of its constant's end; the prices keep the sale.
    ASSERT_TRUE(TapPart("ResultObj/BtnOk") || (TapPart("ResultObj/BtnAllOpen") && RunUntil([] {
                    return Screen()->BtnOk->object()->activeSelf();
                }, 100) && TapPart("ResultObj/BtnOk")));
    ASSERT_TRUE(Visible("GachaObj/PerUpEvntObj"));
    eng::Clock::instance().advanceSeconds(121);
    EXPECT_TRUE(RunUntil([] { return !Visible("GachaObj/PerUpEvntObj"); }, 16));
    EXPECT_EQ(Prices(s), (std::vector<std::string>{"100", "900", "272", "2448"}));
    // The clock is a singleton, so the shift is taken back by hand. Only EXPECT checks stand
    // between the two calls, so this line is reached even when one of them fails.
    eng::Clock::instance().advanceSeconds(-121);
}

TEST_F(AlchemyDraw, ABagWithNoRoomRefusesAndOnlyTheDiamondTenDrawAsks) {
    LogInForDraws();
    ASSERT_FALSE(HasFatalFailure());
    UI_AlchemyGacha* s = Enter();
    ASSERT_NE(s, nullptr);
    // The bag sizes in the table are written relative to this starting count; the draws of the
    // loop add stones to the bag as it goes.
    const int64_t held = int64_t(user().GetBagAlchemyDic().size());
    struct Case {
        const char* name;
        K kind;
        int64_t bagSize;
        int64_t diamonds;
        const char* popup;  // what shows instead of a send ("" none)
        bool sent;
    };
    const std::string bagFull = TextData::AlchemyUIText.get(35);
    // The bag check asks only for one free place, not for as many places as stones drawn: held + 1
    // lets a ten-draw through, held refuses even a single.
    const std::vector<Case> cases = {
        {"bag full refuses even a single", K::BtnAcmPwd1, held, 3000, "bag", false},
        {"one free place allows ten", K::BtnAcmPwd10, held + 1, 3000, "", true},
        {"a powder ten-draw sends at once", K::BtnAcmPwd10, 60, 3000, "", true},
        {"a diamond single sends at once", K::BtnDia1, 60, 3000, "", true},
        {"the diamond ten-draw asks", K::BtnDia10, 60, 3000, "ask", true},
        {"too few diamonds: the shortage offer", K::BtnDia10, 60, 100, "short", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Adds the stones gained since the start, so the free room stays the one the case names.
        // With 5 held at first and 15 now, a size of 6 becomes 6 + 15 - 5 = 16, again one free
        // place.
        user().updateSeverPoint(MoneyType::AlchemyBagSize, c.bagSize + int64_t(user().GetBagAlchemyDic().size()) - held);
        // Set anew for each case because the reply of a draw overwrites the diamond total.
        user().updateSeverPoint(MoneyType::GoBell, c.diamonds);
        server->clearRequests();
        ASSERT_TRUE(TapPart(Button(int(c.kind))));
        Step(2);
        const std::string popup = c.popup;
        if (popup == "bag") EXPECT_EQ(PopupText(), bagFull);
        if (popup == "ask") {
            EXPECT_EQ(PopupText(), CsFormat(TextData::PopUpText.get(28), {2880}));
            ASSERT_TRUE(Answer(true));
        }
        // Only the presence of the offer is checked here, not its words; that nothing was sent is
        // checked by the request count below.
        if (popup == "short") EXPECT_GT(Popups(), 0);
        if (popup.empty()) EXPECT_EQ(Popups(), 0);
        // True at once when the tap was refused; for a sent draw it waits for the reply, so the
        // count below is final in both cases.
        ASSERT_TRUE(RunUntil([] { return !NetManager::instance().IsPending(NetRequest::AlchemysDrawItem); }, 600));
        EXPECT_EQ(server->requests("AlchemysDrawItem").size(), c.sent ? 1u : 0u);
        // A sent draw is played through to OK, since the next case needs the draw buttons of the
        // first view again.
        if (c.sent) {
            ASSERT_TRUE(CardsIn());
            ASSERT_TRUE(TapPart("ResultObj/BtnAllOpen"));
            ASSERT_TRUE(RunUntil([] { return Screen()->BtnOk->object()->activeSelf(); }, 100));
            ASSERT_TRUE(TapPart("ResultObj/BtnOk"));
        }
        // Closes what the case left open. No is preferred, because Yes on the bag question would
        // leave for the inventory; a popup without No is closed by its OK.
        while (Popups() > 0) {
            eng::Object* no = PopupPart("btn_No");
            eng::Object* ok = PopupPart("btn_OK");
            ASSERT_TRUE(no || ok) << PopupKind();
            ASSERT_TRUE(Tap(no ? no : ok));
            Step(5);
        }
        Step(2);
    }
    // Yes on the bag question: the inventory on its alchemy tab.
    user().updateSeverPoint(MoneyType::AlchemyBagSize, int64_t(user().GetBagAlchemyDic().size()));
    // The bag size equals the number held, so the bag is exactly full and even a single raises the
    // question.
    ASSERT_TRUE(TapPart(Button(int(K::BtnAcmPwd1))));
    ASSERT_TRUE(Answer(true));
    ASSERT_TRUE(RunUntil([] { return dynamic_cast<UI_Inventory*>(UI().NowUiBase()) != nullptr; }, 100));
    EXPECT_EQ(dynamic_cast<UI_Inventory*>(UI().NowUiBase())->m_CurrentItemType, MoneyType::Alchemy);
}

TEST_F(AlchemyDraw, EachRedrawSendsItsModeAndPriceAndOkStartsOver) {
    LogInForDraws();
    ASSERT_FALSE(HasFatalFailure());
    UI_AlchemyGacha* s = Enter();
    ASSERT_NE(s, nullptr);
    struct Case {
        K kind;
        std::array<int64_t, 4> first, again;
    };
    // Singles repeat their price with mode 1. Ten-draws come back at 90 % with mode 2: 900 gives
    // 810 and 2880 gives 2592.
    const std::vector<Case> cases = {
        {K::BtnAcmPwd1, {79, 100, 1, 1}, {79, 100, 1, 1}},
        {K::BtnAcmPwd10, {79, 900, 10, 1}, {79, 810, 10, 2}},
        {K::BtnDia1, {2, 320, 1, 1}, {2, 320, 1, 1}},
        {K::BtnDia10, {2, 2880, 10, 1}, {2, 2592, 10, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        // Refilled per case, as the replies of the case before have overwritten the total.
        user().updateSeverPoint(MoneyType::GoBell, 10000);
        server->clearRequests();
        ASSERT_TRUE(TapPart(Button(int(c.kind))));
        if (c.kind == K::BtnDia10) ASSERT_TRUE(Answer(true));
        ASSERT_TRUE(CardsIn());
        // Re-drawn before a card is opened: the unopened ones go, their stones are in the bag.
        ASSERT_TRUE(TapPart("ResultObj/BtnReGacha"));
        // The diamond ten-draw asks before its re-draw too; without this answer the second request
        // would not go out.
        if (c.kind == K::BtnDia10) ASSERT_TRUE(Answer(true));
        ASSERT_TRUE(CardsIn());
        // The requests were cleared before the first tap, so the list must hold exactly the first
        // draw and the re-draw, in that order.
        EXPECT_EQ(Draws(), (std::vector<std::array<int64_t, 4>>{c.first, c.again}));
        ASSERT_TRUE(TapPart("ResultObj/BtnAllOpen"));
        ASSERT_TRUE(RunUntil([] { return Screen()->BtnOk->object()->activeSelf(); }, 100));
        ASSERT_TRUE(TapPart("ResultObj/BtnOk"));
        // OK sets the mode back to 1. Left at 2, the next draw from the buttons would not go out
        // as a first draw.
        EXPECT_EQ(s->reGacha, 1);
        EXPECT_TRUE(Visible("GachaObj"));
    }
}

TEST_F(AlchemyDraw, CardsTakeTouchesOnlyOnceAllArrivedAndOpenOnce) {
    LogInForDraws();
    ASSERT_FALSE(HasFatalFailure());
    UI_AlchemyGacha* s = Enter();
    ASSERT_NE(s, nullptr);
    // A ten-draw answered with three stones, the last of grade 6 and one already in the bag.
    server->setReply("AlchemysDrawItem", R"({"Data": {"ResultCode": 0, "GoBell": 3000, "AcmPwd": 4000,
        "Alchemys": [[201, 274, 5, 5], [17, 1300, 25, 40], [202, 1690, 90, 80]]}})");
    const size_t bagBefore = user().GetBagAlchemyDic().size();
    ASSERT_TRUE(TapPart(Button(int(K::BtnAcmPwd10))));
    // Waits for the reply alone and not for CardsIn, because the checks that follow need the cards
    // still on their way.
    ASSERT_TRUE(RunUntil([] { return !NetManager::instance().IsPending(NetRequest::AlchemysDrawItem); }, 600));
    Step(2);
    // The number of cards follows the stones in the reply, three here, not the ten that were asked
    // for.
    ASSERT_EQ(s->gachaItemList.size(), 3u);
    EXPECT_EQ(user().GetBagAlchemyDic().size(), bagBefore + 2) << "the held index is not added again";
    EXPECT_EQ(user().playerPoint(MoneyType::AlchemyPowder), 4000);
    // Before the last card arrives: no button, and a tapped card stays face down.
    EXPECT_FALSE(Visible("ResultObj/BtnAllOpen"));
    EXPECT_FALSE(Visible("ResultObj/BtnReGacha"));
    AlchemyGachaItem* first = s->gachaItemList[0].get();
    const eng::Vector3 slot0 = s->AcmGachaItemPos[0]->transform().localPosition();
    ASSERT_TRUE(RunUntil([&] { return first->transform().localPosition() == slot0; }, 60));
    // Fatal on purpose: if the last card had already arrived, the tap below would no longer test
    // the time before touches are taken.
    ASSERT_LT(s->openItemCnt, s->maxItemCnt) << "the last card is still on its way";
    EXPECT_FALSE(first->touchable());
    // The player taps where the card lies.
    tk::GUICamera* cam = tk::GUICamera::Main();
    ASSERT_NE(cam, nullptr);
    // Sent as raw input at the card's place on the screen, so the tap runs through the same hit
    // test as a player's finger.
    eng::Input::instance().Tap(cam->WorldToScreenPoint(first->transform().position()));
    // Gives a wrongly accepted tap time to turn the card before its face is checked.
    Step(15);
    EXPECT_TRUE(first->faceDown());
    ASSERT_TRUE(CardsIn());
    EXPECT_TRUE(Visible("ResultObj/BtnReGacha"));
    // The cards lie on the first three slots.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(s->gachaItemList[i]->transform().localPosition(), s->AcmGachaItemPos[i]->transform().localPosition());
    EXPECT_TRUE(s->gachaItemList[2]->GoldOpenCoverEffObj->activeSelf()) << "a grade 6 cover";

    const size_t sounds = ResultSounds();
    ASSERT_TRUE(Tap(first->BtnOpen->object()));
    // Both conditions are needed: the card has to show its face and also have stopped taking
    // touches.
    ASSERT_TRUE(RunUntil([first] { return !first->faceDown() && !first->touchable(); }, 30));
    EXPECT_EQ(ResultSounds(), sounds + 1);
    EXPECT_EQ(first->TxtName->text(), TextData::AlchemyUIText.get(0));
    // An opened card: nothing more.
    Tap(first->OptionRotObj.get());
    Step(15);
    // Three cards less the one opened leaves 2. Had the second tap counted as well, it would be 1.
    EXPECT_EQ(s->openItemCnt, 2);
    ASSERT_TRUE(TapPart("ResultObj/BtnAllOpen"));
    ASSERT_TRUE(RunUntil([] { return Screen()->BtnOk->object()->activeSelf(); }, 60));
    // One sound for the first card and one for the two that open together, hence 2 more than
    // before and not 3.
    EXPECT_EQ(ResultSounds(), sounds + 2) << "open all sounds once";
    EXPECT_FALSE(Visible("ResultObj/BtnAllOpen"));
    EXPECT_TRUE(s->gachaItemList[2]->GoldOpenEffObj->activeSelf());
}

TEST_F(AlchemyDraw, ARowsPastTheCountAndAGradeOutOfRangeAreLogged) {
    LogInForDraws();
    ASSERT_FALSE(HasFatalFailure());
    UI_AlchemyGacha* s = Enter();
    ASSERT_NE(s, nullptr);
    server->setReply("AlchemysDrawItem", GachaVariant("AlchemysDrawItem_twelve.json"));
    // Created before the tap, so it is already listening when the reply is handled and the cards
    // are built.
    platform::LogCapture log;
    ASSERT_TRUE(TapPart(Button(int(K::BtnAcmPwd10))));
    ASSERT_TRUE(CardsIn());
    // The two rows past the tenth get no card; the log line below names both numbers.
    EXPECT_EQ(s->gachaItemList.size(), 10u);
    EXPECT_TRUE(log.containsSubstr("12 stones for a draw of 10"));
    EXPECT_TRUE(log.containsSubstr("grade 9 takes the look of the nearest grade"));
    // The fourth card's grade is brought into the range 1 to 6, so 9 ends as 6.
    EXPECT_EQ(s->gachaItemList[3]->alchemyGrade, 6);

    // A reply without stones leaves OK at once.
    server->setReply("AlchemysDrawItem", R"({"Data": {"ResultCode": 0, "GoBell": 3000, "AcmPwd": 4000, "Alchemys": []}})");
    ASSERT_TRUE(TapPart("ResultObj/BtnReGacha"));
    // No card will come in, so the wait is on the request itself.
    ASSERT_TRUE(RunUntil([] { return !NetManager::instance().IsPending(NetRequest::AlchemysDrawItem); }, 600));
    Step(2);
    EXPECT_TRUE(Visible("ResultObj/BtnOk"));
    ASSERT_TRUE(TapPart("ResultObj/BtnOk"));
    EXPECT_TRUE(Visible("GachaObj"));
}

TEST_F(AlchemyDraw, TheScreenComesBackAfterABattle) {
    LogInForDraws();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Enter(), nullptr);
    // The order matters: the open screens are queued first, then released, and load_UI and
    // BringIn_UI rebuild them from that queue.
    UIManager::instance().save_UI();
    ASSERT_TRUE(GameData::UISaveQueue.contains(UI_InfoType::AlchemyGacha));
    UIManager::instance().release_AllUI();
    Step(1);
    UIManager::instance().load_UI();
    UIManager::instance().BringIn_UI();
    Step(2);
    // Looked up afresh, because the screen from before the release must not be used any more.
    UI_AlchemyGacha* back = Screen();
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(Visible("GachaObj"));
    // The rebuilt screen has to fill its price labels again, not merely be visible.
    EXPECT_EQ(LabelText(Button(int(K::BtnDia10)) + "/TxtPrice"), "2880");
}

}  // namespace
