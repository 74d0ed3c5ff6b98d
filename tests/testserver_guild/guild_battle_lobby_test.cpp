// The guild battle tab against the local server: opened from the guild main screen's tab bar, it
// shows the wait countdown outside the battle hours and the matched guilds (1019) inside them, the
// attacks left with the reset button (a new list, 1020, or a buy-back, 1027), the opponent info
// window and the black-coin popup; it rebuilds itself at the window's edges.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include <nlohmann/json.hpp>

#include "data/DefineClass.h"
#include "player/account/UserMain.h"
#include "social/guild/GuildManager.h"
#include "social/guild/screens/UI_GuildBattle.h"
#include "testserver_guild/GuildFixture.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/ScreenParts.h"

namespace {

// Drives the guild battle lobby through its real buttons and compares what it shows with
// GuildManager, the player's points and the requests the server received. A test prepares its
// replies or table first, then logs in and opens the lobby; where the hour matters, the clock is
// set between login and opening. The match list is asked for only inside the battle window, so
// request counts show which state the lobby is in. Cases that run in a loop restart the client
// after each round.
class GuildBattleLobby : public GuildE2E {
protected:
    // The shared guild lobby with the next battle period starting on `nextDate` (its 09:00).
    std::string LobbyStartingOn(const std::string& nextDate) {
        JsonValue lobby;
        // EXPECT is used because gtest's ASSERT macros return without a value, which does not
        // compile in a function that returns a string.
        EXPECT_TRUE(JsonParse(ReadFile(data / "server" / "BldAlcLobby.json"), lobby));
        lobby["Data"]["NxtDate"] = nextDate;
        return JsonDump(lobby);
    }
    // The match reply of the guild folder, or one of its variants, with members changed.
    std::string Match(const std::string& file, const std::function<void(JsonValue&)>& edit = {}) {
        JsonValue reply;
        EXPECT_TRUE(JsonParse(GuildFile(file), reply));
        // The edit gets the inner Data object, not the whole reply. The test for an empty function
        // is needed, since calling an empty std::function throws.
        if (edit) edit(reply["Data"]);
        return JsonDump(reply);
    }
    // Row 17 of the shop table (the attack buy-back) priced apart from row 16 (the list reset),
    // so that a price read from the wrong row shows.
    void PriceBuyBackApart() {
        const auto file = data / "tables" / "table_27.json";
        // The pattern must match the text of row 17 exactly: without a match regex_replace returns
        // the table unchanged, and the buy-back would cost 20 instead of 15. The file is read
        // completely here, before the stream below truncates it.
        const std::string table = std::regex_replace(ReadFile(file), std::regex(R"(\[17, 0, 20, 5, 180, 2, 10, 20, 30)"),
                                                     "[17, 0, 20, 5, 180, 2, 5, 15, 25");
        std::ofstream(file) << table;
    }
    static std::string Text(const eng::Ref<tk::TextMesh>& mesh) { return mesh.get() ? mesh->text() : std::string(); }
    // Looks the row up again at each call, because the lobby rebuilds its rows. The battle lobby
    // must be the current screen; an index past the end gives null.
    static GuildBattleListItem* Row(size_t i) {
        const auto& rows = BattleLobby()->rows();
        return i < rows.size() ? rows[i].get() : nullptr;
    }
    static std::string Attacks(int left) {
        return "Entries : " + std::to_string(left) + "/" + std::to_string(DefineClass::gMax_GuildBattleCount);
    }
};

TEST_F(GuildBattleLobby, TheWindowListsTheMatchedGuildsInTheServersOrder) {
    LogInAtTwenty(true);
    // An ASSERT inside a helper ends only that helper. This wrapper ends the test too, so the
    // lines below do not run on a lobby that did not open.
    ASSERT_NO_FATAL_FAILURE(OpenBattleLobby());
    UI_GuildBattle* lobby = BattleLobby();
    EXPECT_EQ(Requests("BldAlcMatchPtn"), 1u);
    EXPECT_TRUE(ui::Shown(lobby->m_GuildListObj));
    EXPECT_FALSE(ui::Shown(lobby->m_NotYetTimeObj));
    ASSERT_EQ(lobby->rows().size(), 3u);
    // The object's member order ("7", "2", "5"), not the keys' order.
    EXPECT_EQ(Row(0)->guildData()->name, "Crows");
    // The escape sequence in the name has to reach the guild record unchanged.
    EXPECT_EQ(Row(1)->guildData()->name, "Rooks\x1b[31m");
    EXPECT_EQ(Row(2)->guildData()->name, "Jays");
    EXPECT_EQ(Text(Row(0)->m_GuildName), "Crows (3 defenders)");
    EXPECT_EQ(Text(Row(0)->m_GuildBattlePoint), "Power : 5200");
    // Rank 0 reads "-", rank 2 wears its medal, rank 12 its number.
    EXPECT_EQ(Text(Row(0)->m_RankingText), "-");
    EXPECT_FALSE(ui::Shown(Row(0)->m_RankingIcon));
    EXPECT_TRUE(ui::Shown(Row(1)->m_RankingIcon));
    EXPECT_FALSE(ui::Shown(Row(1)->m_RankingText));
    EXPECT_EQ(Row(1)->m_RankingIcon->spriteName(), "CommonIcon_44");
    EXPECT_EQ(Text(Row(2)->m_RankingText), "12");
    const GuildManager& guilds = GuildManager::instance();
    ASSERT_EQ(guilds.battleEnemyList.size(), 3u);
    // This mark tells a matched guild from one opened out of the guild list; the info window shows
    // its start button by it.
    EXPECT_TRUE(guilds.battleEnemyList[0].bEnemy);
    EXPECT_EQ(guilds.guildBattleCount, 3);
    EXPECT_EQ(guilds.makeBlk, 150);
    EXPECT_EQ(guilds.lootBlk, 40);
    EXPECT_EQ(guilds.lostBlk, 15);
    // Looted less lost: 40 - 15 = 25. The 150 made are not part of this label.
    EXPECT_EQ(Text(lobby->m_WaitGuildBattleBlkCoText), "Plunder :25");
    EXPECT_EQ(Text(lobby->m_LeftCountText), Attacks(3));
    // The window closes at 23:00; the fixed day is at 10:00 and some seconds.
    EXPECT_EQ(Text(lobby->m_LeftTimeText).substr(0, 3), "12:");
    // The trace covers the whole test, so three lines mean that the rows were built once; a second
    // build would give six.
    EXPECT_EQ(Count("guild battle: row "), 3u);
}

TEST_F(GuildBattleLobby, TheResetButtonPricesARenewalOrABuyBackByTheAttacksLeft) {
    const struct {
        const char* match;
        int attacks;
        const char* sprite;
        const char* price;  // row 16 at the list resets (1), or row 17 at the buy-backs (2)
    } cases[] = {{"BldAlcMatchPtn.json", 3, "ButtonText_141", "10"}, {"variants/BldAlcMatchPtn_noattacks.json", 0, "ButtonText_238", "15"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.match);
        // Changed before the login of each round, so that both cases run with the two rows priced
        // apart.
        PriceBuyBackApart();
        LogInAtTwenty(true, {{"BldAlcMatchPtn", GuildFile(c.match)}});
        ASSERT_NO_FATAL_FAILURE(OpenBattleLobby());
        EXPECT_EQ(BattleLobby()->ResetTextImg->spriteName(), c.sprite);
        // Row 17 now reads 5, 15, 25, so the second buy-back costs 15. Mixing up the rows would
        // show 5 in the first case and 20 in the second.
        EXPECT_EQ(Text(BattleLobby()->m_ResetPointText), c.price);
        EXPECT_EQ(Text(BattleLobby()->m_LeftCountText), Attacks(c.attacks));
        Restart();
    }
}

TEST_F(GuildBattleLobby, MissingTotalsKeepWhatWasHeld) {
    // No lost total, and a money type without its total.
    LogInAtTwenty(true, {{"BldAlcMatchPtn", Match("variants/BldAlcMatchPtn_nolost.json", [](JsonValue& d) { d["ItTp"] = 2; })}});
    // Read after the login but before the lobby opens, because the match reply with the money type
    // arrives on opening.
    const int64_t gems = UserMain::instance().playerPoint(MoneyType::GoBell);
    ASSERT_NO_FATAL_FAILURE(OpenBattleLobby());
    const GuildManager& guilds = GuildManager::instance();
    EXPECT_EQ(guilds.lostBlk, 10) << "the guild lobby's lost total stays";
    EXPECT_EQ(guilds.lootBlk, 40);
    // 40 looted less the 10 lost that were held from the guild lobby. Treating the missing total
    // as 0 would show 40.
    EXPECT_EQ(Text(BattleLobby()->m_WaitGuildBattleBlkCoText), "Plunder :30");
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), gems);
}

TEST_F(GuildBattleLobby, ADoubleTapOnResetSendsOneRenewalAndShowsTheNewList) {
    LogInAtTwenty(true);
    ASSERT_NO_FATAL_FAILURE(OpenBattleLobby());
    // Holding the reply keeps the first request pending while the second tap lands. With a quick
    // answer the second tap could count as a new renewal, and the test would prove nothing.
    server->setFault({"BldAlcMatchReset", testserver::FaultKind::Hold, 0, 1, ""});
    eng::Object* reset = BattleLobby()->m_ListResetBtn->object();
    ASSERT_TRUE(ShellHarness::Tap(reset));
    ASSERT_TRUE(NetManager::instance().IsPending(NetRequest::BldAlcMatchReset));
    ASSERT_TRUE(ShellHarness::Tap(reset));
    // The held reply has to be released before the wait, which ends only when the request is no
    // longer pending.
    server->clearFaults("BldAlcMatchReset");
    ASSERT_TRUE(RunUntil([] { return !NetManager::instance().IsPending(NetRequest::BldAlcMatchReset); }));
    Step(10);
    EXPECT_EQ(Requests("BldAlcMatchReset"), 1u);
    EXPECT_EQ(Payloads("BldAlcMatchReset").at(0)["Ofs"], 0);
    ASSERT_EQ(BattleLobby()->rows().size(), 1u);
    EXPECT_EQ(Row(0)->guildData()->name, "Larks");
    EXPECT_EQ(GuildManager::instance().battleEnemyList.size(), 1u);
    // The server's total, nothing taken off locally; the next price is at two resets.
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), 460);
    EXPECT_EQ(Text(BattleLobby()->m_ResetPointText), "20");
}

TEST_F(GuildBattleLobby, WithoutAttacksTheResetAsksThenBuysBackAndKeepsTheList) {
    LogInAtTwenty(true, {{"BldAlcMatchPtn", GuildFile("variants/BldAlcMatchPtn_noattacks.json")}});
    ASSERT_NO_FATAL_FAILURE(OpenBattleLobby());
    ASSERT_TRUE(Tap(BattleLobby()->m_ListResetBtn->object()));
    ASSERT_EQ(Popups(), 1);
    // The table is unchanged here: row 17 reads 10, 20, 30, and the second buy-back costs 20.
    EXPECT_EQ(PopupText(), "Buy back attacks for 20 GoBell?");
    EXPECT_EQ(Requests("RsGudRkCnt"), 0u) << "asked first";
    PopUpManager::instance().getLastPopUp()->TouchYesButton();
    // The server counts a request when it arrives, while the client may still wait for the reply.
    // Both conditions are needed before the new totals can be read.
    ASSERT_TRUE(RunUntil([&] { return Requests("RsGudRkCnt") == 1 && !NetManager::instance().IsPending(NetRequest::RsGudRkCnt); }));
    Step(10);
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), 450);
    EXPECT_EQ(GuildManager::instance().guildBattleCount, 3);
    EXPECT_EQ(Text(BattleLobby()->m_LeftCountText), Attacks(3));
    // With attacks left again, the button turns from buy-back to list renewal without the lobby
    // being reopened.
    EXPECT_EQ(BattleLobby()->ResetTextImg->spriteName(), "ButtonText_141");
    EXPECT_EQ(BattleLobby()->rows().size(), 3u);
    EXPECT_EQ(Requests("BldAlcMatchReset"), 0u);
}

TEST_F(GuildBattleLobby, ASecondBeforeTheWindowCountsDownThenTurnsToTheList) {
    LogInAtTwenty(true);
    // Set after the login, since the clock is worked out from the game time then known. It also
    // stands still, so the countdown reads exactly one second however long the screen takes to
    // open.
    SetGameClock("2026-12-25 08:59:59");
    ASSERT_NO_FATAL_FAILURE(OpenBattleLobby());
    UI_GuildBattle* lobby = BattleLobby();
    EXPECT_FALSE(lobby->battleTime());
    EXPECT_TRUE(ui::Shown(lobby->m_NotYetTimeObj));
    EXPECT_EQ(Text(lobby->m_WaitTimeText), "Next battle in 00:00:01");
    EXPECT_FLOAT_EQ(lobby->m_MoveObject->transform().localPosition().x, 117.f);
    EXPECT_EQ(Requests("BldAlcMatchPtn"), 0u);
    // The pinned clock moves only by this call, which brings it to 09:00:00, the first moment of
    // the window.
    eng::Clock::instance().advanceSeconds(1.0);
    // The pointer from before the change is still used: the lobby turns to the list in place and
    // is not replaced by a new screen.
    ASSERT_TRUE(RunUntil([&] { return Requests("BldAlcMatchPtn") == 1 && lobby->rows().size() == 3; }));
    EXPECT_TRUE(lobby->battleTime());
    EXPECT_TRUE(ui::Shown(lobby->m_GuildListObj));
    EXPECT_FALSE(ui::Shown(lobby->m_NotYetTimeObj));
    EXPECT_FLOAT_EQ(lobby->m_MoveObject->transform().localPosition().x, 0.f);
}

TEST_F(GuildBattleLobby, AWaitOfMoreThanADayShowsTheDays) {
    LogInAtTwenty(true, {{"BldAlcLobby", LobbyStartingOn("2026-12-26 00:00:00")}});
    SetGameClock("2026-12-25 06:56:56");
    ASSERT_NO_FATAL_FAILURE(OpenBattleLobby());
    // From 06:56:56 on the 25th to 09:00:00 on the 26th are 26 hours, 3 minutes and 4 seconds. The
    // time in NxtDate does not matter, only its day; counting to midnight would give 17:03:04.
    EXPECT_EQ(Text(BattleLobby()->m_WaitTimeText), "Next battle in 1d  02:03:04");
    EXPECT_EQ(Text(BattleLobby()->m_WaitGuildBattleTitleText), "Guild battles have not begun");
    // Outside the window the popup counts what the members made: nothing looted or lost.
    ASSERT_TRUE(Tap(BattleLobby()->m_BlkMakeInfoBtn[1]->object()));
    ASSERT_EQ(PopupKind(), "GuildBattleCoinInfoPopup");
    auto* popup = dynamic_cast<GuildBattleCoinInfoPopup*>(PopUpManager::instance().getLastPopUp());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Text(popup->m_BlkNumText[1]), "0");
    EXPECT_EQ(Text(popup->m_BlkNumText[2]), "0");
    // Entry 0 is the coins made and entry 3 the total, so they must agree when nothing is looted
    // or lost.
    EXPECT_EQ(Text(popup->m_BlkNumText[0]), Text(popup->m_BlkNumText[3]));
    EXPECT_EQ(Text(popup->m_BlkNumText[0]), Text(BattleLobby()->m_WaitGuildBattleBlkCoCnt));
}

TEST_F(GuildBattleLobby, AWindowEndStillPastAfterTheReloadClosesTheLobby) {
    LogInAtTwenty(true);
    ASSERT_NO_FATAL_FAILURE(OpenBattleLobby());
    // The window ends while the lobby shows; the guild's reload still names today's window.
    SetGameClock("2026-12-25 23:00:05");
    ASSERT_TRUE(RunUntil([&] { return Count("the lobby closes") == 1; }));
    Step(10);
    // One reload is allowed. As the reloaded guild still names a window that has ended, the lobby
    // must close and not ask again and again.
    EXPECT_EQ(Count("the window end is past, the guild reloads"), 1u);
    EXPECT_EQ(PopupText(), "Next fight in ");
    EXPECT_NE(UI().stack().back(), UI_InfoType::GuildBattle);
}

TEST_F(GuildBattleLobby, TheInfoWindowShowsTheDefendersAndStartsOnlyAMatchedGuild) {
    LogInAtTwenty(true);
    ASSERT_NO_FATAL_FAILURE(OpenBattleLobby());
    ASSERT_TRUE(Tap(Row(0)->m_GuildInfoBtn->object()));
    ASSERT_TRUE(RunUntil([] { return UI().stack().back() == UI_InfoType::GuildBattleEnemyInfo; }));
    Step(10);
    auto* info = dynamic_cast<GuildBattleEnemyInfo*>(UI().NowUiBase());
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->m_GuildUnitIconList.size(), 3u);
    // Three icons stand 115 apart around the middle, the first one on the right.
    const float xs[] = {115.f, 0.f, -115.f};
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(info->m_GuildUnitIconList[i]->transform().localPosition().x, xs[i]);
    EXPECT_TRUE(ui::Shown(info->m_StartBattleBtn));
    EXPECT_EQ(Text(info->m_DefenseMemberCountText), "3 members");
    // Closed, the lobby comes back as it was: no new match list.
    ASSERT_TRUE(Tap(info->m_CloseBtn->object()));
    ASSERT_TRUE(RunUntil([] { return BattleLobby() != nullptr; }));
    Step(10);
    EXPECT_EQ(Requests("BldAlcMatchPtn"), 1u);
    EXPECT_EQ(BattleLobby()->rows().size(), 3u);
    // The same guild as the guild list opens it: no start button.
    auto listed = std::make_shared<GuildData>(*GuildManager::instance().enemyGuildData);
    // A copy is changed and put in place of the held record, so the matched guild's own data keeps
    // its mark.
    listed->bEnemy = false;
    GuildManager::instance().enemyGuildData = listed;
    UI().addUIMenu(UI_InfoType::GuildBattleEnemyInfo);
    Step(10);
    info = dynamic_cast<GuildBattleEnemyInfo*>(UI().NowUiBase());
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(ui::Shown(info->m_StartBattleBtn));
}

TEST_F(GuildBattleLobby, AnAttackOpensThePartyScreenOnlyWithAttacksLeft) {
    const struct {
        const char* match;
        bool opens;
    } cases[] = {{"BldAlcMatchPtn.json", true}, {"variants/BldAlcMatchPtn_noattacks.json", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.match);
        LogInAtTwenty(true, {{"BldAlcMatchPtn", GuildFile(c.match)}});
        ASSERT_NO_FATAL_FAILURE(OpenBattleLobby());
        ASSERT_TRUE(Tap(Row(1)->m_AttackBtn->object()));
        Step(10);
        if (c.opens) {
            EXPECT_EQ(UI().stack().back(), UI_InfoType::GuildBattleEnter);
            // The attack must pick the guild of the tapped row, here the second one, before the
            // party screen opens.
            EXPECT_EQ(GuildManager::instance().enemyGuildData->ptnNum, 12);
        } else {
            EXPECT_EQ(UI().stack().back(), UI_InfoType::GuildBattle);
            EXPECT_EQ(PopupText(), "No entries left today.");
        }
        Restart();
    }
}

TEST_F(GuildBattleLobby, TheCoinPopupInsideTheWindowAddsLootAndTakesLosses) {
    LogInAtTwenty(true);
    ASSERT_NO_FATAL_FAILURE(OpenBattleLobby());
    ASSERT_TRUE(Tap(BattleLobby()->m_BlkMakeInfoBtn[0]->object()));
    auto* popup = dynamic_cast<GuildBattleCoinInfoPopup*>(PopUpManager::instance().getLastPopUp());
    ASSERT_NE(popup, nullptr);
    // Made plus looted less lost: 150 + 40 - 15 = 175.
    const char* expected[] = {"150", "40", "15", "175"};
    const char* titles[] = {"Made", "Looted", "Lost", "Total"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Text(popup->m_BlkNumText[i]), expected[i]);
        EXPECT_EQ(Text(popup->m_TitleText[i]), titles[i]);
    }
    ASSERT_TRUE(Tap(popup->m_BackBtn->object()));
    EXPECT_EQ(Popups(), 0);
}

}  // namespace
