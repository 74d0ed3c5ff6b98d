// The guild raid lobby against the local server. Outside the raid window: the normal raid bosses
// with their target buttons by the guild's battle point, the officers' target choice (1031) and the
// Jin upgrade any member pays for in GoBell. Inside it: the damage ranking with shares and medals,
// the boss panel's progress, the entrant panel and the start. The faces switch while the lobby
// stays open, at the end of the reward wait and at the opening.
#include <gtest/gtest.h>

#include <regex>

#include "data/rows/StageData.h"
#include "engine/Clock.h"
#include "player/account/UserMain.h"
#include "social/guild/GuildRaidData.h"
#include "testserver_guild/GuildRaidFixture.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"

namespace {

// The class adds two short readers to its base fixture. The tests share one shape: log in at a
// clock time that picks the face, open the lobby, then either tap or change the client's records
// and call refresh_UI. HasFatalFailure is asked after each helper because a failed ASSERT inside a
// helper leaves that helper and not the test.
class GuildRaidLobby : public GuildRaidE2E {
protected:
    // Follows the manager's pointer on every call, so a polling wait reads the current record even
    // if a reply has put a new one in place. There must be a record already, as the pointer is
    // dereferenced unchecked.
    static GuildRaidData& Raid() { return *GuildManager::instance().guildRaidData; }
    // A missing row or button counts as disabled, so a false answer alone does not prove that the
    // row is there; the btnState checks beside it do.
    static bool Enabled(BossRaidSelectListItemRH* row) { return row && row->m_cmdBtn.get() && row->m_cmdBtn.get()->enabled(); }
};

TEST_F(GuildRaidLobby, OutsideTheWindowTheBossRowsFollowTheTargetAndTheGuildsBattlePoint) {
    LogInAt("15:00:00");
    ASSERT_FALSE(HasFatalFailure());
    OpenLobby();
    ASSERT_FALSE(HasFatalFailure());
    UI_GuildBossRaidRH* lobby = Lobby();
    // The two faces exclude each other: at 15:00 the wait object shows and the battle object is
    // hidden, and the tests inside the window expect the battle object instead.
    EXPECT_FALSE(lobby->bGuildRaidTime());
    EXPECT_TRUE(Visible("m_WaitTimeObj"));
    EXPECT_FALSE(Visible("m_BattleTimeObj"));
    // The six normal bosses; the Jin stages have no row of their own.
    ASSERT_EQ(lobby->bossRows().size(), 6u);
    // Six rows of 128 and a margin of 10 make 778.
    EXPECT_FLOAT_EQ(lobby->scrollArea()->contentHeight, 6 * 128.f + 10.f);
    EXPECT_EQ(LabelText("m_GuildBattlePointObj/m_GuildBattlePoint"), "Power\n2400");
    // The three rows cover the three states at 2400 points. 24642 is the current target and shows
    // Select whatever it costs, 24641 asks 2000 and can be chosen, and 24643 asks more than the
    // guild has.
    EXPECT_EQ(BossRow(24642)->btnState(), BossRaidBtnState::Select);
    EXPECT_EQ(BossRow(24641)->btnState(), BossRaidBtnState::Change);
    EXPECT_EQ(BossRow(24643)->btnState(), BossRaidBtnState::NeedBattlePoint);
    EXPECT_TRUE(Enabled(BossRow(24641)));
    // The current target's button is disabled too, since choosing it again would change nothing;
    // Change is the one state here with a live button.
    EXPECT_FALSE(Enabled(BossRow(24642)));
    EXPECT_FALSE(Enabled(BossRow(24643)));
    EXPECT_EQ(SpriteOf(BossRow(24642)->object(), "m_cmdBtn/m_BtnTextSp"), "ButtonText_155");
    EXPECT_EQ(Text(BossRow(24641)->object(), "m_NeedBattlePointNum"), "2000");
    // The countdown runs to tomorrow's opening at 02:00.
    EXPECT_TRUE(std::regex_match(LabelText("m_WaitTimeObj/m_OpenWaitTimeText"), std::regex("1[01]:[0-5][0-9]:[0-5][0-9]")))
        << LabelText("m_WaitTimeObj/m_OpenWaitTimeText");

    // At equal points the boss can be chosen; one point short, it cannot.
    const struct {
        int32_t point;
        BossRaidBtnState state;
    } cases[] = {{2000, BossRaidBtnState::Change}, {1999, BossRaidBtnState::NeedBattlePoint}};
    for (const auto& c : cases) {
        // The points are written straight into the client's guild data, with no request, and
        // refresh_UI makes the rows judge them again. The need is 2000, so 2000 passes and 1999
        // does not.
        GuildManager::instance().myGuildData->totalBattlePoint = c.point;
        lobby->refresh_UI();
        EXPECT_EQ(BossRow(24641)->btnState(), c.state) << c.point;
    }
}

TEST_F(GuildRaidLobby, AnOfficersChoiceSendsTheNewAndTheCurrentTargetAndAMemberIsToldNo) {
    LogInAt("15:00:00");
    ASSERT_FALSE(HasFatalFailure());
    OpenLobby();
    ASSERT_FALSE(HasFatalFailure());
    // A tap on a row that cannot be chosen sends nothing (the one request below is 24641's).
    (void)Tap(BossRow(24643)->m_cmdBtn.get()->object());
    ASSERT_TRUE(Tap(BossRow(24641)->m_cmdBtn.get()->object()));
    // The wait is on the raid record and not on the request, so the reply has been applied by the
    // time the payloads and rows are checked.
    ASSERT_TRUE(RunUntil([&] { return Raid().SetStgIdx == 24641; }));
    const auto sent = Payloads("BldAlcSetRaidStg");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["SetStgIdx"], 24641);
    // The request also names the target the client believed to be current, 24642, next to the new
    // one.
    EXPECT_EQ(sent[0]["NowStgIdx"], 24642);
    // A few frames let the open lobby redraw its rows from the changed record.
    Step(5);
    EXPECT_EQ(BossRow(24641)->btnState(), BossRaidBtnState::Select);
    // 24642 was Select just because it was the target. Now that 24641 has taken its place, its own
    // need counts again, and 2400 points do not meet it.
    EXPECT_EQ(BossRow(24642)->btnState(), BossRaidBtnState::NeedBattlePoint);
    // The price follows the target: the Jin version of 24641 costs 100, while that of 24642 costs
    // 600.
    EXPECT_EQ(LabelText("m_WaitTimeObj/m_BossRaidUpgradeWindow/m_JinOpenBtn/m_JinOpenPrice"), "100");

    // Someone else changed the target first: the server's stage stands and the player is told.
    server->setReply("BldAlcSetRaidStg", GuildFile("variants/BldAlcSetRaidStg_other.json"));
    // At 2400 points the row of 24642 would be disabled and the tap would send nothing, so the
    // guild is given more than enough.
    GuildManager::instance().myGuildData->totalBattlePoint = 50000;
    Lobby()->refresh_UI();
    ASSERT_TRUE(Tap(BossRow(24642)->m_cmdBtn.get()->object()));
    // The tap asks for 24642 but the reply names 28738, its Jin stage. The record must take the
    // reply's stage, not the one asked for.
    ASSERT_TRUE(RunUntil([&] { return Raid().SetStgIdx == 28738; }));
    // 1002 is another member; the player's own id is 1001, as the upgrade test shows.
    EXPECT_EQ(Raid().JinUserID, 1002);
    ASSERT_TRUE(RunUntil([] { return PopupKind() == "TimePop"; }, 50));
    EXPECT_EQ(PopupText(), "The boss is now a Jin boss.");
    // The row is still looked up by the normal stage 24642. A Jin target does not add a row, it
    // changes the name and the state of the normal boss's row.
    EXPECT_TRUE(BossRow(24642)->bJin());
    EXPECT_EQ(Text(BossRow(24642)->object(), "m_BossName"), "Jin Lair 1-2");
    EXPECT_EQ(BossRow(24642)->btnState(), BossRaidBtnState::Select);
}

TEST_F(GuildRaidLobby, APlainMemberIsToldOnlyOfficersChooseAndNothingIsSent) {
    // The lobby reply is swapped at login, so the player holds no office from the start.
    LogInAt("15:00:00", {{"BldAlcLobby", GuildFile("variants/BldAlcLobby_member.json")}});
    ASSERT_FALSE(HasFatalFailure());
    // The member's rank must have arrived before the tap, or the choice could still be judged by
    // an officer's rank.
    ASSERT_TRUE(RunUntil([] { return !GuildManager::instance().myGuildData->isLeader(); }));
    OpenLobby();
    ASSERT_FALSE(HasFatalFailure());
    // 2400 points cover the 2000 that 24641 asks, so the refusal below can come from the rank
    // alone and not from the points.
    GuildManager::instance().myGuildData->totalBattlePoint = 2400;
    Lobby()->refresh_UI();
    // A plain member's row still offers Change; the refusal comes when the button is tapped.
    ASSERT_EQ(BossRow(24641)->btnState(), BossRaidBtnState::Change);
    ASSERT_TRUE(Tap(BossRow(24641)->m_cmdBtn.get()->object()));
    ASSERT_TRUE(RunUntil([] { return PopupKind() == "TimePop"; }, 50));
    EXPECT_EQ(PopupText(), "Only the leader and sub-leaders choose the boss.");
    // Gives a wrongly sent request time to reach the server before the list is checked for being
    // empty.
    Step(30);
    EXPECT_TRUE(Payloads("BldAlcSetRaidStg").empty());
}

TEST_F(GuildRaidLobby, TheJinUpgradeIsPaidByTheServersTotalAndAShortPlayerIsOfferedCurrency) {
    // No damage, and 24641 as both the open stage and the target, so the upgrade on offer is the
    // one for 100 GoBell.
    LogInAt("15:00:00", {{"BldAlcRaid", RaidReply({}, 24641, 24641)}});
    ASSERT_FALSE(HasFatalFailure());
    OpenLobby();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Click("m_JinOpenBtn"));
    ASSERT_TRUE(RunUntil([] { return PopupKind() == "NormalPop"; }, 50));
    EXPECT_EQ(PopupText(), "Open the Jin boss Ancient Golem for 100 GoBell?");
    // Two answers while the first is out send one request.
    server->setFault({"BldAlcSetRaidStg", testserver::FaultKind::Hold, 0, 1, ""});
    ASSERT_TRUE(Click("btn_Yes"));
    // The second answer is given by calling the handler directly while the hold keeps the first
    // request unanswered. If the hold were cleared before this call, the first upgrade might
    // already be finished and the guard would not be tested.
    Lobby()->BossUpgradeEventDel();
    server->clearFaults("BldAlcSetRaidStg");
    ASSERT_TRUE(RunUntil([&] { return Raid().SetStgIdx == 28737; }));
    Step(5);
    const auto sent = Payloads("BldAlcSetRaidStg");
    // One request for two answers proves that the second was dropped and not queued until the
    // first returned.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["SetStgIdx"], 28737);
    EXPECT_EQ(sent[0]["NowStgIdx"], 24641);
    // 380 is the total the reply carries, the same number the reply test reads from ItNum. The
    // client takes it over as it stands instead of subtracting the price.
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), 380);
    EXPECT_EQ(Raid().JinUserID, 1001);
    EXPECT_EQ(LabelText("m_WaitTimeObj/m_BossRaidUpgradeWindow/m_UpgradeTitle"), "Jin boss opened by Tester");
    // A target that is already a Jin boss has nothing left to open, so the button goes and the
    // title names the member who paid.
    EXPECT_FALSE(Visible("m_WaitTimeObj/m_BossRaidUpgradeWindow/m_JinOpenBtn"));
    EXPECT_TRUE(Lobby()->bossPanel()->bJin());
    EXPECT_EQ(LabelText("m_SelectBossInfoWindow/m_BossName"), "Jin Lair 1-1");
    // The pointer is kept over the next refresh, so the same row object has to turn to Jin and
    // back.
    BossRaidSelectListItemRH* row = BossRow(24641);
    EXPECT_TRUE(row->bJin());
    EXPECT_EQ(row->btnState(), BossRaidBtnState::Select);
    EXPECT_EQ(Text(row->object(), "m_NeedBattlePointNum"), "2000") << "a Jin row asks the normal row's point";
    // A target in another world turns the row back to its normal boss.
    Raid().SetStgIdx = StageData::MakeStageIndex(DungeonType::RaidBoss, 2, 1);
    // The world 2 stage was written into the record without a request; the refresh alone makes the
    // row compare itself with the new target.
    Lobby()->refresh_UI();
    EXPECT_FALSE(row->bJin());
    EXPECT_EQ(Text(row->object(), "m_BossName"), "Lair 1-1");

    // The Jin version of 24642 costs 600 GoBell: more than the player holds.
    Raid().SetStgIdx = 24642;
    Lobby()->refresh_UI();
    // Drops the paid upgrade from the server's list, so the empty check at the end speaks for this
    // click alone.
    server->clearRequests();
    ASSERT_TRUE(Click("m_JinOpenBtn"));
    Step(10);
    // The two checks belong together: some popup is open, and it is not the question to pay. With
    // 380 held against a price of 600 the player must not reach that question.
    EXPECT_GT(Popups(), 0) << "the currency offer";
    EXPECT_EQ(PopupText().find("Open the Jin boss"), std::string::npos) << PopupText();
    EXPECT_TRUE(Payloads("BldAlcSetRaidStg").empty());
}

TEST_F(GuildRaidLobby, InsideTheWindowTheRankingShowsSharesMedalsAndTheDepartedMemberNameless) {
    LogInAt("10:00:00");
    ASSERT_FALSE(HasFatalFailure());
    OpenLobby();
    ASSERT_FALSE(HasFatalFailure());
    UI_GuildBossRaidRH* lobby = Lobby();
    EXPECT_TRUE(lobby->bGuildRaidTime());
    EXPECT_TRUE(Visible("m_BattleTimeObj"));
    ASSERT_EQ(lobby->dmgRows().size(), 3u);
    // Three rows of 119 and a margin of 10 make 367; damage rows are lower than the boss rows'
    // 128.
    EXPECT_FLOAT_EQ(lobby->scrollArea()->contentHeight, 3 * 119.f + 10.f);
    // Shares are parts of the damage dealt, not of the boss's health: 900000 of 1500000 is 60.0%,
    // where against 5000000 it would be 18.0%.
    const struct {
        const char *nick, *damage, *share, *medal;
    } rows[] = {{"Tester", "Damage 900000", "60.0%", "CommonIcon_43"},
                {"Bora", "Damage 450000", "30.0%", "CommonIcon_44"},
                {"", "Damage 150000", "10.0%", "CommonIcon_45"}};
    for (size_t i = 0; i < 3; ++i) {
        eng::Object* row = lobby->dmgRows()[i].get()->object();
        SCOPED_TRACE(i);
        EXPECT_EQ(Text(row, "m_NickName"), rows[i].nick);
        EXPECT_EQ(Text(row, "m_DmgInfo"), rows[i].damage);
        EXPECT_EQ(Text(row, "m_PerInfo"), rows[i].share);
        EXPECT_EQ(SpriteOf(row, "m_RankIcon"), rows[i].medal);
        // The medal and the rank number stand in for each other, so the first three ranks show no
        // number.
        EXPECT_FALSE(Shows(row, "m_RankNumText"));
    }
    // The departed member's damage still takes a rank and counts in the total; just the name and
    // the hero are left out.
    EXPECT_EQ(lobby->dmgRows()[2].get()->m_UnitIcon.get(), nullptr) << "the departed member shows no hero";
    EXPECT_NE(lobby->dmgRows()[0].get()->m_UnitIcon.get(), nullptr);
    EXPECT_EQ(LabelText("m_SelectBossInfoWindow/m_PlayObj/m_progressText"), "1500000/5000000");
    EXPECT_EQ(LabelText("m_BattleTimeObj/m_BossRaidEnterInfoWindow/m_EnterCountText"), "3 / 15");
    EXPECT_TRUE(lobby->m_StartBtn.get()->enabled());
    EXPECT_TRUE(Visible("m_BattleTimeObj/m_EnterTextObj"));
    EXPECT_FALSE(Visible("m_BattleTimeObj/m_RaidRewardWaitText"));
    // Login at 10:00 leaves about four hours, so both 04:00:00 and 03:59:58 match, depending on
    // how long the login took.
    EXPECT_TRUE(std::regex_match(LabelText("m_BattleTimeObj/m_BattleLeftTimeText"), std::regex("0[34]:[0-5][0-9]:[0-5][0-9]")));
}

TEST_F(GuildRaidLobby, SharedRanksKeepTheirMedalsAndARowWithoutDamageShowsADash) {
    // Two equal damages, a smaller one and a zero: the ranks come out as 1, 1, 3 and none.
    LogInAt("10:00:00", {{"BldAlcRaid", RaidReply({{1001, 700}, {1002, 700}, {2001, 50}, {2002, 0}})}});
    ASSERT_FALSE(HasFatalFailure());
    OpenLobby();
    ASSERT_FALSE(HasFatalFailure());
    const auto& rows = Lobby()->dmgRows();
    ASSERT_EQ(rows.size(), 4u);
    const char* medals[] = {"CommonIcon_43", "CommonIcon_43"};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(SpriteOf(rows[i].get()->object(), "m_RankIcon"), medals[i]) << i;
        EXPECT_TRUE(Shows(rows[i].get()->object(), "m_RankIcon")) << i;
    }
    // The row after two shared firsts is third and not second, so CommonIcon_44 is not used at
    // all.
    EXPECT_EQ(SpriteOf(rows[2].get()->object(), "m_RankIcon"), "CommonIcon_45");
    EXPECT_FALSE(Shows(rows[3].get()->object(), "m_RankIcon"));
    // Without damage there is neither medal nor number: the dash takes the number's place and the
    // share stays 0.0%.
    EXPECT_EQ(Text(rows[3].get()->object(), "m_RankNumText"), "-");
    EXPECT_EQ(Text(rows[3].get()->object(), "m_PerInfo"), "0.0%");
    // Four rows but three entrants: the one with no damage is not counted as having entered.
    EXPECT_EQ(LabelText("m_BattleTimeObj/m_BossRaidEnterInfoWindow/m_EnterCountText"), "3 / 15");
}

TEST_F(GuildRaidLobby, TheEntrantPanelMarksTheThresholdsAndTheBossPanelTheProgress) {
    LogInAt("10:00:00");
    ASSERT_FALSE(HasFatalFailure());
    const struct {
        int entrants;
        bool ten, fifteen;
    } entrants[] = {{9, false, false}, {10, true, false}, {15, true, true}};
    // Each round puts the reply in place first and then opens the lobby again, which brings it in.
    // The panel is looked up after the opening so that it belongs to that round.
    for (const auto& c : entrants) {
        SCOPED_TRACE(c.entrants);
        server->setReply("BldAlcRaid", RaidReply(Entrants(c.entrants)));
        OpenLobby();
        ASSERT_FALSE(HasFatalFailure());
        BossRaidEnterInfoWindow* panel = Lobby()->enterPanel();
        // The first icon stands for ten entrants and the second for fifteen. Nine light neither,
        // ten light the first and fifteen both.
        EXPECT_EQ(ui::Shown(panel->m_CheckIcon[0]), c.ten);
        EXPECT_EQ(ui::Shown(panel->m_CheckIcon[1]), c.fifteen);
        // The bar is filled against fifteen, so nine entrants give 0.6.
        EXPECT_FLOAT_EQ(panel->m_Progress.get()->value(), float(c.entrants) / 15.f);
        EXPECT_EQ(panel->m_EnterCountText.get()->text(), std::to_string(c.entrants) + " / 15");
    }
    const struct {
        int32_t dealt;
        bool key, open;
        float keyX;
    } progress[] = {{2500000, true, false, 7.f}, {5000000, false, true, 0.f}, {7500000, false, true, 0.f}};
    // The boss has 5000000 health. At half of it the key marks the progress and the box is closed;
    // at the full amount or beyond, the key is gone, the box is open and the clear mark shows.
    for (const auto& c : progress) {
        SCOPED_TRACE(c.dealt);
        server->setReply("BldAlcRaid", RaidReply({{1001, c.dealt}}));
        OpenLobby();
        ASSERT_FALSE(HasFatalFailure());
        SelectBossInfoWindow* panel = Lobby()->bossPanel();
        EXPECT_EQ(ui::Shown(panel->m_bossProgressKeyTrans), c.key);
        EXPECT_EQ(ui::Shown(panel->m_OpenBoxObj), c.open);
        EXPECT_EQ(ui::Shown(panel->m_CloseBoxObj), !c.open);
        EXPECT_EQ(ui::Shown(panel->m_ClearObj), c.open);
        // keyX has a meaning only while the key is shown; the zeros in the other cases are not
        // compared.
        if (c.key) {
            EXPECT_NEAR(panel->m_bossProgressKeyTrans.get()->transform().localPosition().x, c.keyX, 0.01f);
        }
        // The text stops at the full health: 7500000 dealt still reads 5000000/5000000.
        EXPECT_EQ(LabelText("m_SelectBossInfoWindow/m_PlayObj/m_progressText"),
                  std::to_string(std::min(c.dealt, 5000000)) + "/5000000");
    }
}

TEST_F(GuildRaidLobby, TheRewardWaitDisablesTheStartAndItsEndTurnsTheLobbyToTomorrowsBossList) {
    LogInAt("14:03:00");
    ASSERT_FALSE(HasFatalFailure());
    OpenLobby();
    ASSERT_FALSE(HasFatalFailure());
    UI_GuildBossRaidRH* lobby = Lobby();
    // At 14:03 the fight is over, yet the lobby still counts as inside the raid time; the disabled
    // start and the swapped texts tell the reward wait from the fight.
    ASSERT_TRUE(lobby->bGuildRaidTime());
    EXPECT_FALSE(lobby->m_StartBtn.get()->enabled());
    EXPECT_TRUE(Visible("m_BattleTimeObj/m_RaidRewardWaitText"));
    EXPECT_FALSE(Visible("m_BattleTimeObj/m_EnterTextObj"));
    EXPECT_EQ(LabelText("m_BattleTimeObj/m_RaidRewardWaitText"), "Rewards are being counted.");
    // A copy, because the record's own start moves on when the wait ends.
    const eng::DateTime start = Raid().raidStartTime;
    // Two minutes and five seconds after 14:03:00 is past 14:05, the end of the reward wait.
    // Moving the clock spares the test the real wait.
    eng::Clock::instance().advance(eng::TimeSpan(0, 0, 2, 5));
    // The lobby is not opened again: it has to notice the time by itself while frames run.
    ASSERT_TRUE(RunUntil([&] { return !lobby->bGuildRaidTime(); }, 200));
    EXPECT_EQ(Raid().raidStartTime, start.AddHours(24));
    EXPECT_TRUE(Visible("m_WaitTimeObj"));
    EXPECT_EQ(lobby->bossRows().size(), 6u);
    for (const auto& row : lobby->dmgRows()) EXPECT_FALSE(ui::Shown(row)) << "the damage rows are hidden, not dropped";
}

TEST_F(GuildRaidLobby, TheOpeningOpensTheChosenBossWithTheDamagesCleared) {
    LogInAt("01:59:57");
    ASSERT_FALSE(HasFatalFailure());
    OpenLobby();
    ASSERT_FALSE(HasFatalFailure());
    UI_GuildBossRaidRH* lobby = Lobby();
    ASSERT_FALSE(lobby->bGuildRaidTime());
    // Before the opening the record still holds the last opened boss, 24641, beside the chosen
    // target 24642.
    EXPECT_EQ(Raid().OpenStgIdx, 24641);
    // Five seconds carry the clock from 01:59:57 over the opening at 02:00.
    eng::Clock::instance().advance(eng::TimeSpan(0, 0, 0, 5));
    ASSERT_TRUE(RunUntil([&] { return lobby->bGuildRaidTime(); }, 200));
    // The opening turns the target into the open stage. The damage and the entrant count belong to
    // the raid before, so they have to fall to zero with it.
    EXPECT_EQ(Raid().OpenStgIdx, 24642);
    EXPECT_EQ(Raid().TotalDmg, 0);
    EXPECT_EQ(Raid().RaidEnterMemCnt, 0);
    EXPECT_EQ(LabelText("m_SelectBossInfoWindow/m_BossName"), "Lair 1-2");
    ASSERT_EQ(lobby->dmgRows().size(), 3u) << "one row per member, made once";
    // With the damages cleared no row has a rank, so each shows the dash instead of a medal.
    for (const auto& row : lobby->dmgRows()) EXPECT_EQ(Text(row.get()->object(), "m_RankNumText"), "-");
}

}  // namespace
