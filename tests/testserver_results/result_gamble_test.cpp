// The card colour gamble over the local game server: outcomes fixed by the offer's ceiling, the
// colour string and count reported, the history and reward cards, auto retry's own draw, and a
// refused collect.
#include <string>
#include <vector>

#include "ResultHarness.h"
#include "engine/Random.h"
#include "platform/Log.h"

namespace {

using S = Result_Clear::UIState;
using G = Result_Gamble::UIState;
constexpr int32_t kNormal1_6 = 70;  // its reply offers a gamble on two clear tickets, ceiling 4

// Builds the battle-end reply that opens the gamble. The history is spliced in unescaped as the
// RdChoList string, so it must stay plain text such as "B_R_B"; an empty one means no earlier
// colours.
std::string Offer(int32_t maxRdCho, const std::string& history) {
    return R"({"Data": {"ResultCode": 0, "Goods": [[3, 5000000800], [26, 11]], "RdChoCheck": true, "MaxRdCho": )" +
           std::to_string(maxRdCho) + R"(, "RdChoList": ")" + history + R"(", "BossDrop": {"DrClrTk": 2}}})";
}

}  // namespace

class Gamble : public ResultE2E {
protected:
    // The reply has to be set before this call, because finishing the battle is what fetches it.
    // Without a setReply, the stage's own fixture answers. Nothing is asserted here, so callers
    // check both the screen and its panel.
    eng::Ref<Result_Clear> OpenOffer(int32_t stage = kNormal1_6) {
        FinishBattle(stage, 3);
        Open(UI_InfoType::BattleWin);
        eng::Ref<Result_Clear> screen(dynamic_cast<Result_Clear*>(UI().NowUiBase()));
        // Also ends when the screen itself goes away, so a failed opening does not use up all the
        // steps.
        RunUntil([&] { return !screen.get() || screen->m_ResultGamble.get(); }, 600);
        return screen;
    }
    static std::vector<std::string> RewardTexts(const Result_Gamble& g) {
        std::vector<std::string> out;
        for (const auto& card : g.m_RewardCard) {
            const tk::TextMesh* t = card.get() ? card->m_MultipleNumText.get() : nullptr;
            out.push_back(t ? t->text() : "<none>");
        }
        return out;
    }
    // Colours come in list order, oldest at the front. An empty slot stays in the result as None,
    // which keeps the positions comparable.
    static std::vector<CardColor> History(const Result_Gamble& g) {
        std::vector<CardColor> out;
        for (const auto& c : g.m_ColorCardList) out.push_back(c.get() ? c->cardColor() : CardColor::None);
        return out;
    }
    // Keeps picking red until the panel closes; the colours the big card turned to.
    std::vector<CardColor> PickRedUntilClosed(const eng::Ref<Result_Clear>& screen) {
        std::vector<CardColor> shown;
        // The loop ends by itself once no choice is awaited any more, whether the gamble was lost
        // or collected.
        while (Result_Gamble* g = GambleAwaitingChoice(screen)) {
            // Held as a Ref because the panel can be destroyed while the frames run below; a raw
            // pointer would then dangle.
            eng::Ref<Result_Gamble> panel(g);
            if (!Click("RedColorBtn")) break;
            // The big card's colour is only read after its opening animation has finished.
            RunUntil([&] { return !panel.get() || panel->uiState() != G::OpenCardAni; }, 200);
            if (!panel.get() || panel->uiState() == G::End) break;
            shown.push_back(panel->m_GambleCard->cardColor());
        }
        RunUntil([&] { return !screen.get() || !screen->m_ResultGamble.get(); }, 900);
        return shown;
    }
};

// A pick wins while the doubled multiplier stays within the ceiling. With 4, x2 and x4 win and the
// third pick would be x8, so it loses: two reds, then blue, with "R_R_R" and a count of 0
// reported. With 3, only x2 fits.
TEST_F(Gamble, TheCeilingFixesHowManyPicksWin) {
    LogIn();
    struct Case {
        int32_t maxRdCho;
        size_t wins;
        int32_t sentCount;  // RdChoCnt of the one report
        std::string colours;
    };
    // At 8 the third win ends the gamble at the top multiplier, so there is no losing pick and the
    // count sent is 8 instead of 0.
    for (const Case& c : {Case{0, 0, 0, "R"}, Case{1, 0, 0, "R"}, Case{3, 1, 0, "R_R"}, Case{4, 2, 0, "R_R_R"},
                          Case{8, 3, 8, "R_R_R"}}) {
        SCOPED_TRACE("MaxRdCho " + std::to_string(c.maxRdCho));
        server->setReply("StgEnd", Offer(c.maxRdCho, ""));
        eng::Ref<Result_Clear> screen = OpenOffer();
        ASSERT_TRUE(screen.get() && screen->m_ResultGamble.get());
        // Drops what opening the screen sent, so the count below covers this round's gamble alone.
        server->clearRequests();
        // Red while it wins; a losing red pick turns the card blue.
        std::vector<CardColor> expected(c.wins, CardColor::Red);
        if (c.sentCount == 0) expected.push_back(CardColor::Blue);
        EXPECT_EQ(PickRedUntilClosed(screen), expected);
        const std::vector<JsonValue> sent = Payloads("RdCho");
        // One report covers the whole gamble, not one for each pick.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]["RdChoCnt"], c.sentCount);
        EXPECT_EQ(sent[0]["BlueORRed"], c.colours);
        // Only the collect at x8 grants anything.
        EXPECT_EQ(GameData::GambleData->resultItemData().has_value(), c.sentCount > 0);
        // The clear screen must finish and be closed before the next round can start another
        // battle.
        ASSERT_TRUE(RunUntil([&] { return screen.get() && screen->uiState() == S::End; }, 900));
        ASSERT_TRUE(Click(Result_Clear::kOk));
    }
}

// The ceiling of 4 allows two wins whatever colour is picked, so red, then blue win and the third
// pick loses.
TEST_F(Gamble, WinsOfEitherColourRaiseTheRewardCardsAndTheLossShowsTheOtherColour) {
    LogIn();
    server->setReply("StgEnd", Offer(4, "B_R_B_R_B_R_B_B_R"));
    eng::Ref<Result_Clear> screen = OpenOffer();
    Result_Gamble* g = GambleAwaitingChoice(screen);
    ASSERT_NE(g, nullptr);
    eng::Ref<Result_Gamble> panel(g);
    // Nine earlier colours: the last six show, the newest at x 0, older ones 28 further right.
    using C = CardColor;
    // From B R B R B R B B R the first three drop out, leaving R B R B B R.
    EXPECT_EQ(History(*panel), (std::vector<C>{C::Red, C::Blue, C::Red, C::Blue, C::Blue, C::Red}));
    // Index 0 is the oldest, at 28 * 5 = 140, and index 5 the newest, at 0.
    for (size_t i = 0; i < panel->m_ColorCardList.size(); ++i)
        EXPECT_FLOAT_EQ(panel->m_ColorCardList[i]->transform().localPosition().x, 28.f * float(5 - i));
    // The left card is the multiplier held now, the right one what the next win would give.
    EXPECT_EQ(RewardTexts(*panel), (std::vector<std::string>{"x1", "x2"}));
    // There is nothing to collect before the first win, so the collect button stays hidden until
    // then.
    EXPECT_FALSE(panel->m_ComBtn->object()->activeInHierarchy());

    // Kept to compare identity later: it shows the card object is reused, not replaced by a new
    // one.
    ColorCard* oldest = panel->m_ColorCardList.front().get();
    ASSERT_TRUE(GambleTap(screen, "RedColorBtn"));
    ASSERT_TRUE(GambleAwaitingChoice(screen));
    EXPECT_EQ(RewardTexts(*panel), (std::vector<std::string>{"x2", "x4"}));
    // The seventh card is the oldest one taken off the front and recoloured.
    EXPECT_EQ(History(*panel), (std::vector<C>{C::Blue, C::Red, C::Blue, C::Blue, C::Red, C::Red}));
    EXPECT_EQ(panel->m_ColorCardList.back().get(), oldest);
    EXPECT_TRUE(panel->m_ComBtn->object()->activeInHierarchy());

    ASSERT_TRUE(GambleTap(screen, "BlueColorBtn"));
    ASSERT_TRUE(GambleAwaitingChoice(screen));
    EXPECT_EQ(RewardTexts(*panel), (std::vector<std::string>{"x4", "x8"}));
    EXPECT_EQ(History(*panel).back(), C::Blue);

    // x8 would pass the ceiling of 4, so this pick loses, and the reward cards keep their last
    // values.
    ASSERT_TRUE(GambleTap(screen, "RedColorBtn"));
    ASSERT_TRUE(RunUntil([&] { return !panel.get() || panel->uiState() == G::FailAni; }, 200));
    ASSERT_TRUE(panel.get());
    EXPECT_EQ(panel->m_GambleCard->cardColor(), C::Blue);
    EXPECT_EQ(RewardTexts(*panel), (std::vector<std::string>{"x4", "x8"}));
    ASSERT_TRUE(RunUntil([&] { return !panel.get(); }, 600));
    const std::vector<JsonValue> sent = Payloads("RdCho");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["RdChoCnt"], 0);
    // Holds just this gamble's three picks; the nine earlier colours are not sent back.
    EXPECT_EQ(sent[0]["BlueORRed"], "R_B_R");
}

// The third win reaches x8, where both cards read the same because no higher step follows. The
// panel then sends the collect without a tap on its button.
TEST_F(Gamble, ThreeWinsReadEightOnBothRewardCardsAndCollectUnasked) {
    LogIn();
    server->setReply("StgEnd", Offer(8, "B_R_X_B"));
    eng::Ref<Result_Clear> screen = OpenOffer();
    Result_Gamble* g = GambleAwaitingChoice(screen);
    ASSERT_NE(g, nullptr);
    eng::Ref<Result_Gamble> panel(g);
    // Four entries give three cards: the X is no colour and is left out.
    EXPECT_EQ(panel->m_ColorCardList.size(), 3u);
    for (const char* pick : {"BlueColorBtn", "RedColorBtn", "BlueColorBtn"}) ASSERT_TRUE(GambleTap(screen, pick));
    // The texts have to be read while the panel still exists, so the wait stops at the sending
    // state and not at its closing.
    ASSERT_TRUE(RunUntil([&] { return !panel.get() || panel->uiState() == G::SendGamble || panel->uiState() == G::End; }, 600));
    ASSERT_TRUE(panel.get());
    EXPECT_EQ(RewardTexts(*panel), (std::vector<std::string>{"x8", "x8"}));
    ASSERT_TRUE(RunUntil([&] { return screen.get() && screen->uiState() == S::End; }, 900));
    const std::vector<JsonValue> sent = Payloads("RdCho");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["RdChoCnt"], 8);
    EXPECT_EQ(sent[0]["BlueORRed"], "B_R_B");
    // RdCho_8: 25 tickets from 11, shown on the tickets' icon with the clear's one.
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::ClrTk), 25);
    using I = std::tuple<MoneyType, int32_t, int64_t>;
    // The gamble's 25 - 11 = 14 tickets join the clear's one on a single icon of 15.
    EXPECT_EQ(ItemIcons(*screen), (std::vector<I>{{MoneyType::ClrTk, 0, 1 + 14}}));
}

// A draw of 50 or more picks blue and one below 50 picks red; 49 and 50 pin the boundary. The
// ceiling would allow x4, yet the report says 2, since auto retry collects after one win.
TEST_F(Gamble, AutoRetryPicksFromThePresentationDrawAndCollectsTheFirstWin) {
    LogIn();
    struct Case {
        double draw;
        const char* colour;
    };
    for (const Case& c : {Case{50, "B"}, Case{49, "R"}, Case{99, "B"}, Case{1, "R"}}) {
        SCOPED_TRACE(c.draw);
        server->setReply("StgEnd", Offer(4, ""));
        UI().start_AutoRetry(DungeonType::Normal, 4);
        // Scripted before the offer opens, because the pick is made without any input once the
        // panel is up.
        eng::Random::presentation().ScriptNext({c.draw});
        const int64_t sharedDraws = eng::Random::instance().drawCount();
        eng::Ref<Result_Clear> screen = OpenOffer();
        ASSERT_TRUE(screen.get() && screen->m_ResultGamble.get());
        ASSERT_TRUE(RunUntil([&] { return !screen.get() || !screen->m_ResultGamble.get(); }, 900));
        EXPECT_EQ(eng::Random::presentation().scriptedLeft(), 0u);
        // The pick must leave the shared generator alone, or a cosmetic choice would shift every
        // later draw taken from it.
        EXPECT_EQ(eng::Random::instance().drawCount(), sharedDraws);
        const std::vector<JsonValue> sent = Payloads("RdCho");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]["RdChoCnt"], 2);
        EXPECT_EQ(sent[0]["BlueORRed"], c.colour);
        // Auto retry is switched off and the game restarted, so the next case begins from a new
        // login.
        UI().stop_AutoRetry();
        Restart();
        LogIn();
    }
}

// The fixture's ceiling of 4 lets the first red win, so the collect goes out with a count of 2;
// the server's non-zero result code then turns it into a loss.
TEST_F(Gamble, ARefusedCollectEndsAsLostAndTheClearShowsItsOwnRewards) {
    LogIn();
    server->setReply("RdCho", R"({"Data": {"ResultCode": 31}})");
    eng::Ref<Result_Clear> screen = OpenOffer();
    ASSERT_TRUE(GambleTap(screen, "RedColorBtn"));
    // Starts before the collect is tapped, so the line logged on the refusal is caught.
    platform::LogCapture log;
    ASSERT_TRUE(GambleTap(screen, "ComBtn"));
    ASSERT_TRUE(RunUntil([&] { return screen.get() && screen->uiState() == S::End; }, 900));
    EXPECT_EQ(Payloads("RdCho").at(0)["RdChoCnt"], 2);
    // No gamble reward may be kept from a refused collect, otherwise the clear screen would add it
    // to its icons.
    EXPECT_FALSE(GameData::GambleData->resultItemData());
    EXPECT_TRUE(log.containsSubstr("the gamble ends lost"));
    using I = std::tuple<MoneyType, int32_t, int64_t>;
    EXPECT_EQ(ItemIcons(*screen), (std::vector<I>{{MoneyType::UpMtr, 17, 1}, {MoneyType::ClrTk, 0, 1}}));
    EXPECT_FALSE(Visible("ResultObj/getGold/getBonusGold"));
}
