// The guild battle log and the reward screens against the local server: the log of request 1023
// newest first with its filters, badges and times; the rank reward table of table 41; the members'
// shares of the guild's black coins inside and outside the battle window.
#include <gtest/gtest.h>

#include "data/text/TextData.h"
#include "engine/Object.h"
#include "platform/Log.h"
#include "social/guild/screens/GuildBattleLogScreens.h"
#include "testserver_guild/GuildFixture.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"

namespace {

using guildfx::Member;

// Checks three screens reached from the guild battles: the battle log, the rank reward table and
// the members' shares. The log tests go through OpenLog, which logs in, opens the battle lobby and
// taps its way to a filled log; the share tests prepare the guild's totals before the login and
// open their screen from the same lobby. Expected texts come mostly from the text tables, so they
// follow the wording there, while positions and shares are fixed numbers.
class GuildBattleLog : public GuildE2E {
protected:
    // Null while another screen is on top, which lets the waits below poll it during the change of
    // screens.
    static GuildBattleHistory* Log() { return dynamic_cast<GuildBattleHistory*>(UI().NowUiBase()); }
    void OpenLog() {
        LogInAtTwenty(true);
        // A failed ASSERT in the login ends only the login helper, so the failure has to be asked
        // for here.
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(OpenBattleLobby());
        ASSERT_TRUE(Tap(BattleLobby()->m_BtnArr[2]->object()));
        // The screen can be up before its reply is in, so the wait also asks for rows. It
        // therefore needs a log with at least one entry.
        ASSERT_TRUE(RunUntil([] { return Log() && !Log()->rows().empty(); }));
        Step(5);
    }
    // Joins the number directly to the unit's text, then adds a space and entry 12. The unit is an
    // index into TimeText, not a length of time.
    static std::string Ago(int n, int unit) {
        return StringFormat("{0} {1}", StringFormat("{0}{1}", n, TextData::TimeText.get(unit)), TextData::TimeText.get(12));
    }
    static std::string Label(const eng::Ref<eng::Object>& o) {
        auto* mesh = o.get() ? o->GetComponent<tk::TextMesh>() : nullptr;
        return mesh ? mesh->text() : std::string("<none>");
    }
};

TEST_F(GuildBattleLog, TheLogShowsTheNewestFirstAndTheDefenceFilterAlone) {
    OpenLog();
    const auto& rows = Log()->rows();
    ASSERT_EQ(rows.size(), 4u);
    // Attacks and defences are merged into one order by time. The rows stand 120 apart from 190
    // downwards: 190, 70, -50, -170.
    const struct { const char* guild; GuildBattleHistoryType type; float y; std::string time; } expect[] = {
        {"Rooks", GuildBattleHistoryType::Offence, 190.f, Ago(59, 10)},
        {"Jays", GuildBattleHistoryType::Defence, 70.f, Ago(1, 9)},
        {"Larks\x1b[2J", GuildBattleHistoryType::Defence, -50.f, Ago(1, 9)},
        {"Crows", GuildBattleHistoryType::Offence, -170.f, Ago(1, 8)},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->m_sEnemyGuildName, expect[i].guild) << i;
        EXPECT_EQ(rows[i]->type(), expect[i].type) << i;
        EXPECT_EQ(rows[i]->transform().localPosition().y, expect[i].y) << i;
        EXPECT_EQ(rows[i]->m_HistoryTimeText->text(), expect[i].time) << i;
    }
    EXPECT_EQ(Log()->m_HistoryBtnSprite[2]->spriteName(), "CommonButton_nOn");
    // Four rows of 120 each.
    EXPECT_FLOAT_EQ(Log()->m_Scroll->contentHeight, 480.f);

    // The all-kill attack: its icon and the count's place; the 0-kill defence: no count.
    GuildBattleCountObj* allKill = rows[0]->m_GuildBattleCountObj.get();
    EXPECT_EQ(allKill->m_IconSp->spriteName(), "ImageText_110");
    EXPECT_EQ(allKill->m_CountText->transform().localPosition().y, -23.f);
    EXPECT_EQ(allKill->m_CountText->transform().localPosition().x, -4.f);
    EXPECT_EQ(allKill->m_CountText->text(), "15");
    EXPECT_FLOAT_EQ(allKill->m_CountText->color().g, 0.7f);
    EXPECT_EQ(rows[0]->m_TypeIconSp->spriteName(), "ImageText_108");
    EXPECT_EQ(Label(rows[0]->m_HistoryText), StringFormat(TextData::GuildUIText.get(59), "Rooks", 40));
    GuildBattleCountObj* none = rows[2]->m_GuildBattleCountObj.get();
    EXPECT_EQ(none->m_IconSp->spriteName(), "ImageText_113");
    EXPECT_FALSE(ui::Shown(none->m_CountText));
    // Text 61 takes the guild's name alone, as a defence without kills has no coins to tell.
    EXPECT_EQ(Label(rows[2]->m_HistoryText), StringFormat(TextData::GuildUIText.get(61), "Larks\x1b[2J"));
    EXPECT_EQ(rows[1]->m_GuildBattleCountObj->m_IconSp->spriteName(), "ImageText_112");
    // The loss goes into the text with its minus sign, while the gain of 40 above is plain.
    EXPECT_EQ(Label(rows[1]->m_HistoryText), StringFormat(TextData::GuildUIText.get(60), "Jays", -15));
    EXPECT_EQ(rows[3]->m_GuildBattleCountObj->m_IconSp->spriteName(), "ImageText_111");
    // The usual height of the count; the all-kill icon needs it lower, at -23.
    EXPECT_EQ(rows[3]->m_GuildBattleCountObj->m_CountText->transform().localPosition().y, -14.f);

    ASSERT_TRUE(Tap(Log()->m_HistoryBtn[1]->object()));
    EXPECT_EQ(Log()->m_HistoryBtnSprite[1]->spriteName(), "CommonButton_nOn");
    EXPECT_EQ(Log()->m_HistoryBtnSprite[2]->spriteName(), "CommonButton_nOff");
    // The filter hides rows and keeps them in the list, so the indexes still mean the same entries
    // after each tap.
    EXPECT_FALSE(rows[0]->object()->activeSelf());
    EXPECT_TRUE(rows[1]->object()->activeSelf());
    // The two rows left close up from the top, and the content shrinks to 2 x 120 = 240. Otherwise
    // the filter would leave gaps and empty scrolling space.
    EXPECT_EQ(rows[1]->transform().localPosition().y, 190.f);
    EXPECT_EQ(rows[2]->transform().localPosition().y, 70.f);
    EXPECT_FLOAT_EQ(Log()->m_Scroll->contentHeight, 240.f);
    ASSERT_TRUE(Tap(Log()->m_HistoryBtn[0]->object()));
    // Among the attacks alone, the oldest entry moves from the fourth place to the second.
    EXPECT_EQ(rows[3]->transform().localPosition().y, 70.f);
    EXPECT_FALSE(rows[1]->object()->activeSelf());
}

TEST_F(GuildBattleLog, EveryShowingAsksAgainAndShortRowsAreSkipped) {
    OpenLog();
    const size_t asks = Requests("BldAlcFightHis");
    // One attack row has four cells and the other none. The defence row has exactly twelve, the
    // fewest that are accepted.
    server->setReply("BldAlcFightHis", R"({"Data": {"ResultCode": 0, "AttData": [[0, 1, 0, "Bora"], []],
        "DefData": [[0, 0, 0, "Tester", 1, 0, 900, 2, -15, 0, "Jays", "2026-12-25 09:00:00"]]}})");
    // The capture has to exist before the log asks again, or the messages about skipped rows would
    // be missed.
    platform::LogCapture log;
    Log()->BringIn();
    // The old log had four rows, so a single row shows that the new reply has replaced it and was
    // not added to it.
    ASSERT_TRUE(RunUntil([&] { return Requests("BldAlcFightHis") == asks + 1 && Log()->rows().size() == 1u; }));
    EXPECT_TRUE(log.containsSubstr("AttData row 1 has under 12 cells, skipped"));
    EXPECT_EQ(Log()->rows()[0]->m_sEnemyGuildName, "Jays");
    EXPECT_EQ(Log()->m_CurrentType, GuildBattleHistoryType::All);
}

TEST_F(GuildBattleLog, TheRankRewardTableShowsIconsForTheFirstThreeAndNumbersAfter) {
    LogInAtTwenty(true);
    ASSERT_FALSE(HasFatalFailure());
    UI().addUIMenu(UI_InfoType::GuildBattleRankReward);
    ASSERT_TRUE(RunUntil([] { return dynamic_cast<UI_GuildBattleRankReward*>(UI().NowUiBase()) != nullptr; }));
    Step(5);
    auto* table = dynamic_cast<UI_GuildBattleRankReward*>(UI().NowUiBase());
    const auto& rows = table->rows();
    ASSERT_EQ(rows.size(), 6u);
    const char* icons[3] = {"CommonIcon_43", "CommonIcon_44", "CommonIcon_45"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(ui::Shown(rows[k]->m_RankIcon)) << k;
        EXPECT_EQ(rows[k]->m_RankIcon->spriteName(), icons[k]);
        EXPECT_FALSE(ui::Shown(rows[k]->m_RankText)) << k;
    }
    // Row 3 is the fourth rank: the number is the index plus one.
    EXPECT_EQ(rows[3]->m_RankText->text(), "4");
    EXPECT_EQ(rows[4]->m_RankText->text(), "5");
    EXPECT_FALSE(ui::Shown(rows[4]->m_RankIcon));
    EXPECT_EQ(rows[0]->m_GoldNumText->text(), "50000");
    EXPECT_EQ(rows[0]->m_BlackCoinNumText->text(), "500");
    EXPECT_TRUE(ui::Shown(rows[0]->m_BackDecoObj));
    EXPECT_FALSE(ui::Shown(rows[1]->m_BackDecoObj));
    EXPECT_EQ(rows[1]->transform().localPosition().y, 40.f);
    EXPECT_FLOAT_EQ(table->m_ScrollArea->contentHeight, 698.f);
    EXPECT_EQ(table->m_TitleText[1]->text(), TextData::UserPointText.get(3));
}

TEST_F(GuildBattleLog, TheMemberSharesAreCutAndTheExpectedCoinsComeFromTheGuildPoints) {
    // Inside the battle window: the guild made 800 and looted 200, holds 1000 points.
    auto member = [](int64_t user, const std::string& nick, int hero, int made, int looted) {
        JsonValue row = Member(user, nick, hero, hero ? 500 : 0);
        // Cells 15 and 16 of a member row are the coins made and looted.
        row[15] = made;
        row[16] = looted;
        return row;
    };
    JsonValue lobby;
    ASSERT_TRUE(JsonParse(guildfx::Lobby(JsonValue::array({member(1001, "Tester", 1, 100, 25), member(1002, "Bora", 2, 0, 0),
                                                           member(1003, "Cato", 3, 600, 200)})),
                          lobby));
    lobby["Data"]["GudP"] = 1000;
    JsonValue match;
    ASSERT_TRUE(JsonParse(GuildFile("BldAlcMatchPtn.json"), match));
    // The shares are measured against these totals, 800 + 200 = 1000, and not against the members'
    // sum, which is only 925 here. Cato's 600 + 200 thus give 80%; by the members' sum it would be
    // 86%.
    match["Data"]["TotDayGudP"] = 800;
    match["Data"]["TotGetGudP"] = 200;
    LogInAtTwenty(true, {{"BldAlcLobby", JsonDump(lobby)}, {"BldAlcMatchPtn", JsonDump(match)}});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(OpenBattleLobby());
    ASSERT_TRUE(Tap(BattleLobby()->m_RewardRuleBtn->object()));
    ASSERT_TRUE(RunUntil([] { return dynamic_cast<GuildBattleUserRewardUI*>(UI().NowUiBase()) != nullptr; }));
    Step(5);
    auto* screen = dynamic_cast<GuildBattleUserRewardUI*>(UI().NowUiBase());
    const auto& rows = screen->rows();
    ASSERT_EQ(rows.size(), 3u);
    // Sorted by share, highest first: the lobby lists Tester, Bora, Cato, and the screen shows
    // Cato, Tester, Bora.
    EXPECT_EQ(rows[0]->guildUserData()->userNick(), "Cato");
    EXPECT_EQ(rows[0]->m_ContributePerText->text(), "80%");
    EXPECT_EQ(rows[0]->m_ExpectNumText->text(), "800");
    EXPECT_EQ(rows[0]->m_RankIcon->spriteName(), "CommonIcon_43");
    // 12.5 shows 12, expecting 125 of the guild's 1000.
    EXPECT_EQ(rows[1]->guildUserData()->userNick(), "Tester");
    EXPECT_EQ(rows[1]->m_ContributePerText->text(), "12%");
    // Worked out from the uncut share, 12.5% of 1000. The 12% on the label would give only 120.
    EXPECT_EQ(rows[1]->m_ExpectNumText->text(), "125");
    EXPECT_EQ(rows[1]->m_MakeNumText->text(), "100");
    EXPECT_EQ(rows[1]->m_LootNumText->text(), "25");
    // No share: "-" although among the first three.
    EXPECT_EQ(rows[2]->m_RankNumText->text(), "-");
    EXPECT_FALSE(ui::Shown(rows[2]->m_RankIcon));
    EXPECT_EQ(rows[1]->transform().localPosition().y, 50.f);
    // The shares went into the guild's own records.
    EXPECT_FLOAT_EQ(GuildManager::instance().myGuildData->get_GuildUserData(1001)->m_fContriPer, 12.5f);
    EXPECT_EQ(screen->m_TitleText[0]->text(), TextData::GuildUIText.get(108));
}

TEST_F(GuildBattleLog, OutsideTheBattleWindowNothingIsLooted) {
    // The login helper appends this after its own GetSerTm reply, so the later entry has to count.
    // It puts the login before the battle window, and OpenBattleLobby then does not wait for a
    // match list.
    LogInAtTwenty(true, {{"GetSerTm", Variant("GetSerTm_1225_0800.json")}});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(OpenBattleLobby());
    ASSERT_TRUE(Tap(BattleLobby()->m_RewardRuleBtn->object()));
    ASSERT_TRUE(RunUntil([] { return dynamic_cast<GuildBattleUserRewardUI*>(UI().NowUiBase()) != nullptr; }));
    Step(5);
    auto* screen = dynamic_cast<GuildBattleUserRewardUI*>(UI().NowUiBase());
    ASSERT_EQ(screen->rows().size(), 2u);
    // The nick is added to the message, as a failure in the loop would not tell which member it
    // was.
    for (const auto& row : screen->rows()) EXPECT_EQ(row->m_LootNumText->text(), "0") << row->guildUserData()->userNick();
}

}  // namespace
