// The league's main screen (109) played by taps against the local server, opened from the
// counter-attack menu (107): the rank line, the ticket refill, the battle buttons and the series,
// the entry checks and the rival search, the paid ticket reset, the challengers' tab and a
// challenger's details with his stones.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/DungeonType.h"
#include "data/MoneyType.h"
#include "data/text/CsFormat.h"
#include "app/TimeManager.h"
#include "data/text/TextData.h"
#include "modes/league/ChallengerData.h"
#include "modes/league/screens/ChallengerEnemyInfo.h"
#include "screens/items/AlchemyRows.h"
#include "test_support/AlchemyRowsProbe.h"
#include "ui/ScreenParts.h"
#include "ui/widgets/Item_IconObj.h"
#include "ui/widgets/Unit_IconObj.h"
#include "player/account/UserMain.h"
#include "testserver_league/LeagueFixture.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "ui/UIManager.h"

namespace {

using K = UI_InfoType;

// The requests of that name the server got.
int Count(const testserver::TestServer& server, const std::string& name) { return int(server.requests(name).size()); }

}  // namespace

class LeagueMain : public LeagueE2E {
protected:
    void SetUp() override {
        LeagueE2E::SetUp();
        ColosseumOfBloodManager::instance().reset();
    }
    void OpenWith(const JsonValue& members) {
        Serve("BloodsEnter", EnterReply(members));
        OpenLeague();
    }
    // The saved league party: slot -> hero table id.
    void SaveParty(std::vector<int32_t> slots) {
        slots.resize(15, 0);
        UserMain::instance().set_PartyInfo(DungeonType::ColosseumOfBlood, 0, slots);
    }
    bool Yes() {
        Step(5);
        return Click("btn_Yes");
    }
};

TEST_F(LeagueMain, TheRankLineCountsThePercentageInSinglePrecision) {
    LogInLevel40();
    struct Case {
        int32_t rank;
        std::vector<int32_t> counts;  // leagues 1 to 6
        const char* shown;
    };
    const Case cases[] = {
        {127, {400, 300, 150, 100, 40, 10}, "Rank : 127/1000(12.8%)"},  // a double would give 12.7
        {27, {400, 300, 150, 100, 40, 10}, "Rank : 27/1000(2.7%)"},
        {1, {1, 1, 1, 0, 0, 0}, "Rank : 1/3(33.4%)"},
        {5, {0, 0, 0, 0, 0, 0}, "Rank : 5/0(0.0%)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        JsonValue counts = JsonValue::object();
        for (size_t l = 0; l < 6; ++l) counts[std::to_string(l + 1)] = c.counts[l];
        OpenWith({{"BldRk", c.rank}, {"BldClassNumLst", counts}});
        EXPECT_EQ(LabelText("TxtRank"), c.shown);
        // The table shows the top league first.
        EXPECT_EQ(LabelText("LeagueTable/TxtLeagueUserCount0"), std::to_string(c.counts[5]));
        EXPECT_EQ(LabelText("LeagueTable/TxtLeagueUserCount5"), std::to_string(c.counts[0]));
        UI().release_UI();
        Step(2);
    }
}

TEST_F(LeagueMain, TicketsRefillOnScreenByWholePeriods) {
    LogInLevel40();
    struct Case {
        int32_t tickets;
        int minutesAgo;
        const char* counter;
        bool countdown;
        int movedMinutes;
    };
    const Case cases[] = {
        {7, 75, "Entries : 9 / 10", true, 60},
        {9, 95, "Entries : 10 / 10", false, 90},
        {3, 10, "Entries : 3 / 10", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        OpenWith({{"BldRkCnt", c.tickets}, {"BldRkCntaTime", "${NOW-" + std::to_string(c.minutesAgo * 60) + "}"}});
        EXPECT_EQ(LabelText("TicketObj/TxtTicket"), c.counter);
        EXPECT_EQ(Visible("TicketObj/TxtTicketTime"), c.countdown);
        // The period start moved by the periods counted: the next ticket is due 30 minutes on.
        const double ago = (TimeManager::GameNow() - League().TicketRemainTime()).totalMinutes();
        EXPECT_NEAR(ago, c.minutesAgo - c.movedMinutes, 0.2);
        if (c.countdown) {
            const int left = 30 - (c.minutesAgo - c.movedMinutes);
            const std::string text = LabelText("TicketObj/TxtTicketTime");
            EXPECT_TRUE(text == StringFormat("{0:D2}:00", left) || text == StringFormat("{0:D2}:59", left - 1)) << text;
        }
        UI().release_UI();
        Step(2);
    }
}

TEST_F(LeagueMain, TheButtonsFollowTheTicketsTheSeriesAndTheStreak) {
    LogInLevel40();
    // Tickets, no series, a streak of 2.
    OpenLeague();
    EXPECT_TRUE(Visible("BtnStart"));
    EXPECT_FALSE(Visible("BtnPromotion"));
    EXPECT_FALSE(Visible("BtnReset"));
    EXPECT_EQ(LabelText("BtnStart/TxtStreak"), "2 wins in a row");
    EXPECT_EQ(TopPart("BtnStart/Text")->transform().localPosition().y, 17.f);
    UI().release_UI();

    // A series after a win and a loss: the promotion button with its line, no streak.
    OpenWith({{"BldClsUpFlg", true}, {"BldClsWin", {1, 2, 0}}, {"CtnWins", 0}});
    EXPECT_FALSE(Visible("BtnStart"));
    EXPECT_TRUE(Visible("BtnPromotion"));
    EXPECT_EQ(LabelText("BtnPromotion/TxtSeries"), "O / X / \u2500");
    UI().release_UI();

    // No ticket: only the reset, with its price for the one reset bought.
    ServeLeagueVariant("BloodsEnter", "BloodsEnter_notickets.json");
    OpenLeague();
    EXPECT_FALSE(Visible("BtnStart"));
    EXPECT_FALSE(Visible("BtnPromotion"));
    EXPECT_TRUE(Visible("BtnReset"));
    EXPECT_EQ(LabelText("BtnReset/Text"), "Refill 5 tickets");
    EXPECT_EQ(LabelText("BtnReset/PriceObj/TxtPrice"), "10");
}

TEST_F(LeagueMain, TheEntryCheckStopsABadPartyBeforeAnyRequest) {
    LogInLevel40();
    struct Case {
        const char* name;
        std::vector<int32_t> slots;
        std::string alert;
    };
    const Case cases[] = {
        {"no hero", {}, "Every round needs a hero."},
        {"eight heroes", {1, 2, 3, 4, 5, 6, 7, 8}, "Place one to seven different heroes."},
        {"a hero twice", {1, 0, 0, 0, 0, 1}, "Place one to seven different heroes."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveParty(c.slots);
        OpenLeague();
        ASSERT_TRUE(Tap(TopPart("BtnStart")));
        Step(3);
        EXPECT_EQ(PopupText(), c.alert);
        EXPECT_EQ(Count(*server, "BloodsGetPartner"), 0);
        ASSERT_TRUE(Click("btn_OK"));
        UI().release_UI();
        Step(2);
    }
}

TEST_F(LeagueMain, ARefusedRivalSearchTellsNoRivalWasFound) {
    LogInLevel40();
    SaveParty({1, 0, 2});
    ServeLeagueVariant("BloodsGetPartner", "BloodsGetPartner_refused.json");
    OpenLeague();
    ASSERT_TRUE(Tap(TopPart("BtnStart")));
    ASSERT_TRUE(Answered(NetRequest::BloodsGetPartner));
    Step(3);
    EXPECT_EQ(PopupText(), "No rival could be found. Try again later.");
    EXPECT_EQ(Count(*server, "BloodsCombatStart"), 0);
    EXPECT_TRUE(OnTop(K::ColosseumOfBlood));
    EXPECT_FALSE(League().RivalData());
}

TEST_F(LeagueMain, TheResetIsPaidOnlyWhenTheServerSoldIt) {
    LogInLevel40();
    UserMain& account = UserMain::instance();
    const int64_t gems = account.playerPoint(MoneyType::GoBell);
    ASSERT_GE(gems, 10);
    ServeLeagueVariant("BloodsEnter", "BloodsEnter_notickets.json");
    OpenLeague();

    // Refused: the diamonds stay, the button stays.
    ServeLeagueVariant("BloodsCombatTicketReset", "BloodsCombatTicketReset_refused.json");
    ASSERT_TRUE(Tap(TopPart("BtnReset")));
    EXPECT_EQ(PopupText(), "Refill the League tickets for 10 gems?");
    ASSERT_TRUE(Yes());
    ASSERT_TRUE(Answered(NetRequest::BloodsCombatTicketReset));
    EXPECT_EQ(account.playerPoint(MoneyType::GoBell), gems);
    EXPECT_TRUE(Visible("BtnReset"));
    DismissToast();
    while (Popups() > 0 && Click("btn_OK")) Step(2);

    // Sold: the price taken once, the tickets back and the start button shown.
    Serve("BloodsCombatTicketReset", LeagueFile("BloodsCombatTicketReset.json"));
    server->clearRequests();
    ASSERT_TRUE(Tap(TopPart("BtnReset")));
    ASSERT_TRUE(Yes());
    ASSERT_TRUE(Answered(NetRequest::BloodsCombatTicketReset));
    EXPECT_EQ(Count(*server, "BloodsCombatTicketReset"), 1);
    EXPECT_EQ(account.playerPoint(MoneyType::GoBell), gems - 10);
    EXPECT_EQ(League().TicketCnt(), 10);
    Step(2);
    EXPECT_TRUE(Visible("BtnStart"));
    EXPECT_FALSE(Visible("BtnReset"));

    // Too few diamonds: the purchase popup and no request.
    account.updateSeverPoint(MoneyType::GoBell, 3);
    League().TicketCnt(0);
    UI().release_UI();
    ServeLeagueVariant("BloodsEnter", "BloodsEnter_notickets.json");
    OpenLeague();
    server->clearRequests();
    ASSERT_TRUE(Tap(TopPart("BtnReset")));
    ASSERT_TRUE(Yes());
    Step(5);
    EXPECT_EQ(Count(*server, "BloodsCombatTicketReset"), 0);
    EXPECT_NE(PopupKind(), "");
    EXPECT_EQ(account.playerPoint(MoneyType::GoBell), 3);
}

TEST_F(LeagueMain, ASecondAnswerWhileTheResetIsOutSendsNothing) {
    LogInLevel40();
    ServeLeagueVariant("BloodsEnter", "BloodsEnter_notickets.json");
    OpenLeague();
    const int64_t gems = UserMain::instance().playerPoint(MoneyType::GoBell);
    // The reply is held back, so the reset is still out when the second answer comes.
    server->setFault({"BloodsCombatTicketReset", testserver::FaultKind::Hold, 0, 1, ""});
    ASSERT_TRUE(Tap(TopPart("BtnReset")));
    ASSERT_TRUE(Yes());
    // While the reset is queued or out, the button opens no question and a late answer sends nothing.
    ASSERT_TRUE(NetManager::instance().IsPending(NetRequest::BloodsCombatTicketReset));
    Main()->OnClickReset();
    EXPECT_EQ(Popups(), 0);
    Main()->ResetPopResult(true);
    server->clearFaults("BloodsCombatTicketReset");
    ASSERT_TRUE(Answered(NetRequest::BloodsCombatTicketReset));
    Step(5);
    EXPECT_EQ(Count(*server, "BloodsCombatTicketReset"), 1);
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), gems - 10);
}

TEST_F(LeagueMain, TheChallengerTabListsTheTopPlayersAndOpensTheirTeams) {
    LogInLevel40({.replies = {{"BloodsChallengersLst", LeagueFile("variants/BloodsChallengersLst_top.json")}}, .edits = {}});
    OpenLeague();
    // The player is a challenger: the top league's name.
    EXPECT_EQ(LabelText("TxtLeagueName"), ColosseumOfBloodManager::LeagueName(6));
    EXPECT_TRUE(Visible("LeagueTable"));
    ASSERT_TRUE(Tap(TopPart("BtnChallengerTab")));
    Step(2);
    EXPECT_FALSE(Visible("LeagueTable"));
    EXPECT_FALSE(Visible("TxtEmpty"));
    ASSERT_EQ(Main()->challengerItemList.size(), 3u);
    EXPECT_EQ(Main()->ChallengerScroll.get()->contentHeight, UIColosseumOfBlood::kRowHeight * 3);
    struct Row {
        const char* path;
        const char* name;
        const char* medal;
        int32_t server;
    };
    const Row rows[] = {{"1", "Ardent", "CommonIcon_43", 1}, {"2", "Mira\\x1b[2J", "CommonIcon_44", 2}, {"3", "Tester", "CommonIcon_45", 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path);
        const std::string row = std::string("ChallengerScroll/Content/ChallengerList/") + r.path;
        EXPECT_EQ(LabelText(row + "/TxtNickName"), r.name);
        EXPECT_TRUE(Visible(row + "/SprRank"));
        EXPECT_FALSE(Visible(row + "/TxtRank"));
        EXPECT_EQ(TopPart(row + "/SprRank")->GetComponent<tk::Sprite>()->spriteName(), r.medal);
        EXPECT_EQ(LabelText(row + "/TxtServerName"), NetManager::instance().ServerName(r.server));
    }
    EXPECT_EQ(LabelText("ChallengerScroll/Content/ChallengerList/1/TxtGuildName"), "(Red Hand)");
    EXPECT_FALSE(Visible("ChallengerScroll/Content/ChallengerList/2/TxtGuildName"));
    EXPECT_EQ(LabelText("ChallengerScroll/Content/ChallengerList/1/TxtScore"), "Score : 2890");

    // Ardent's details: his stored team asked with his server, the info screen open on a copy.
    ASSERT_TRUE(Tap(TopPart("ChallengerScroll/Content/ChallengerList/1/BtnInfo")));
    ASSERT_TRUE(RunUntil([] { return OnTop(K::ChallengerEnemyInfo); }));
    const auto sent = Payloads("GetMonParties");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["PtnID"], 4101);
    EXPECT_EQ(sent[0]["PtnSerIdx"], 1);
    EXPECT_EQ(sent[0]["MonPtTp"], 4);
    const auto& shown = League().RankUiUserData();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->userNickname, "Ardent");
    EXPECT_EQ(shown->unitList().size(), 9u);
    EXPECT_TRUE(League().ChallengerDataList().find(4101)->unitList().empty()) << "the list's record stays as it was";

    // Back on 109 the league table shows again.
    UI().TouchBackUIBtn();
    Step(3);
    ASSERT_TRUE(OnTop(K::ColosseumOfBlood));
    EXPECT_TRUE(Visible("LeagueTable"));
    EXPECT_TRUE(Main()->challengerItemList.empty());
}

// Ardent's details (116): nine heroes in his stored team show as seven; his stones summed over the
// team, one hero's beside its slots (his stones, not the player's), and a hero without any.
TEST_F(LeagueMain, AChallengersDetailsShowSevenHeroesAndTheOptionsOfHisStones) {
    LogInLevel40({.replies = {{"BloodsChallengersLst", LeagueFile("variants/BloodsChallengersLst_top.json")}}, .edits = {}});
    OpenLeague();
    ASSERT_TRUE(Tap(TopPart("BtnChallengerTab")));
    Step(2);
    ASSERT_TRUE(Tap(TopPart("ChallengerScroll/Content/ChallengerList/1/BtnInfo")));
    ASSERT_TRUE(RunUntil([] { return OnTop(K::ChallengerEnemyInfo); }));
    Step(2);
    auto* info = dynamic_cast<ChallengerEnemyInfo*>(UI().NowUiBase());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(LabelText("Info/m_userName"), "Ardent");
    EXPECT_EQ(LabelText("Info/m_userRank"), "1");
    ASSERT_EQ(info->m_UnitIconList.size(), 7u);
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(info->m_UnitIconList[i].get()->transform().localPosition().x, 41.f + 115.f * float(i)) << i;
    EXPECT_EQ(info->m_UnitScroll.get()->contentHeight, 115.f * 7.f + 14.f);

    ASSERT_TRUE(Tap(TopPart("BtnAlchemyInfo")));
    Step(2);
    auto* panel = info->object()->GetComponentInChildren<ChallengerAlchemyInfo>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->transform().localPosition(), eng::Vector3(0.f, 0.f, -1100.f));
    std::vector<bool> buttons;
    for (const auto& b : panel->BtnUnit) buttons.push_back(b.get()->object()->activeSelf());
    EXPECT_EQ(buttons, std::vector<bool>(8, true));
    // Heroes 1, 2 and 5 each wear option 9 (10, 5 and 12): one row of 27; kinds ascending, in the
    // league's style.
    const std::vector<std::pair<int, float>> all{{1, 3.f}, {2, 2.f}, {9, 27.f}, {12, 30.f}};
    EXPECT_EQ(alchemyprobe::Rows(panel->OptionAllGrid.get()), all);
    for (const auto& [kind, row] : panel->dicOptionAllListItem) {
        (void)kind;
        EXPECT_EQ(row->ImgBackground->spriteName(), "CommonBG_61");
    }
    EXPECT_EQ(panel->OptionAllScroll.get()->contentHeight, 40.f * 4.f + 10.f);
    auto cursorOn = [&](int button) {
        const eng::Transform& c = panel->SelectCursor.get()->transform();
        const eng::Vector3 bg = panel->BtnUnitBg[size_t(button)].get()->transform().position();
        return c.position().x == bg.x && c.position().y == bg.y && c.localPosition().z == -20.f &&
               c.localScale() == eng::Vector3(1.15f, 0.91f, 1.f);
    };
    EXPECT_TRUE(cursorOn(7));

    // Hero 1 (button 0): his own two options, and the slot row of his stone shows Ardent's stone.
    auto choose = [&](int button) { return Tap(panel->BtnUnit[size_t(button)].get()->object()); };
    ASSERT_TRUE(choose(0));
    EXPECT_TRUE(cursorOn(0));
    EXPECT_TRUE(ui::Shown(panel->UnitOptionObj));
    EXPECT_EQ(alchemyprobe::Rows(panel->UnitOptionGrid.get()), (std::vector<std::pair<int, float>>{{9, 10.f}, {12, 30.f}}));
    const auto& ardent = *League().RankUiUserData();
    int shownStones = 0;
    for (const auto& row : panel->EquipAlchemyList)
        for (int s = 0; s < EquipAlchemyListItem::kSockets; ++s)
            if (Item_IconObj* icon = row.get()->ShownIcon(s); icon && icon->object()->activeSelf()) {
                ++shownStones;
                EXPECT_FALSE(icon->m_bMyFlag);
                // The player's hero 1 wears another stone there: the icon's options are Ardent's.
                const auto his = ardent.GetAlchemyData(1, icon->alchemyTypeNSlot);
                const auto mine = UserMain::instance().GetAlchemyData(1, icon->alchemyTypeNSlot);
                ASSERT_NE(his, nullptr);
                ASSERT_TRUE(!mine || mine->OptionList()[0].Option() != his->OptionList()[0].Option());
                EXPECT_EQ(icon->ImgOptionIcons[0].get()->spriteName(),
                          TextData::getSpriteName(TextData::AlchemyOptionIcon, int32_t(his->OptionList()[0].Option())));
            }
    EXPECT_EQ(shownStones, 1);

    // Hero 3 wears nothing: the empty text and no hero panel; the team's rows come back as they were.
    ASSERT_TRUE(choose(2));
    EXPECT_TRUE(ui::Shown(panel->TxtEmptyAlchemy));
    EXPECT_EQ(panel->TxtEmptyAlchemy.get()->text(), TextData::AlchemyUIText.get(21));
    EXPECT_FALSE(ui::Shown(panel->UnitOptionObj));
    ASSERT_TRUE(choose(7));
    EXPECT_FALSE(ui::Shown(panel->TxtEmptyAlchemy));
    EXPECT_EQ(alchemyprobe::Rows(panel->OptionAllGrid.get()), all);

    // Exit closes the panel only; close goes back to the league.
    eng::Ref<ChallengerAlchemyInfo> kept(panel);
    ASSERT_TRUE(Tap(panel->BtnExit.get()->object()));
    Step(2);
    EXPECT_EQ(kept.get(), nullptr);
    EXPECT_TRUE(OnTop(K::ChallengerEnemyInfo));
    ASSERT_TRUE(Tap(TopPart("m_CloseBtn")));
    Step(3);
    EXPECT_TRUE(OnTop(K::ColosseumOfBlood));
}

TEST_F(LeagueMain, AnEmptyChallengerListShowsItsText) {
    LogInLevel40();
    OpenLeague();
    ASSERT_TRUE(Tap(TopPart("BtnChallengerTab")));
    Step(2);
    EXPECT_TRUE(Visible("TxtEmpty"));
    EXPECT_EQ(LabelText("TxtEmpty"), "No challengers yet.");
    ASSERT_TRUE(Tap(TopPart("BtnLeagueTab")));
    Step(2);
    EXPECT_FALSE(Visible("TxtEmpty"));
    EXPECT_TRUE(Visible("LeagueTable"));
}
