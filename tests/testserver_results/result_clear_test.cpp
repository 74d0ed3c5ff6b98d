// The clear result over the local game server: what the stage end reply grants, how it is shown,
// the ways on (OK, Retry, Next) by stage kind, the help-request clear, the gamble hand-over, auto
// retry and a refused stage end.
#include "screens/lobby/tutorial/TutoTargets.h"
#include <cmath>
#include <memory>

#include "ResultHarness.h"
#include "app/TimeManager.h"
#include "battle/flow/BattleManager.h"
#include "events/missions/MissionManager.h"
#include "net/NetSockets.h"
#include "platform/Log.h"
#include "player/heroes/UnitData.h"
#include "player/records/AlchemyData.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "social/requests/RequestData.h"
#include "social/guild/GuildManager.h"
#include "screens/stages/GameGuidePopUp.h"

namespace {

using K = UI_InfoType;
using S = Result_Clear::UIState;
constexpr int32_t kBoss1_5 = 69;    // boss stage; its reply grants gold, four kinds of items and experience
constexpr int32_t kNormal1_2 = 66;  // no boss: never offers Retry
constexpr int32_t kNormal1_6 = 70;  // its reply offers a gamble on a boss drop

}  // namespace

// Adds nothing to ResultE2E; it gives these tests a suite name of their own, which is how gtest
// groups and filters them.
class ClearResult : public ResultE2E {};

// Runs one three-star clear from login to lobby and checks each side of it in turn: the request
// sent, the texts and icons, the account's new totals, the stars and the way out through OK.
TEST_F(ClearResult, ShowsTheGainsOfTheReplyAndAppliesItsTotals) {
    LogIn();
    // The starting value behind "+180": the reply's total is 2330, and 2330 - 2150 = 180.
    ASSERT_EQ(UserMain::instance().playerExp(), 2150);
    FinishBattle(kBoss1_5, 3);
    Result_Clear* screen = OpenClear();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->uiState(), S::End);

    // The stage end is reported once per battle. Without a help request the payload must not carry
    // ReqUserID at all, rather than carry it as zero.
    const std::vector<JsonValue> ends = StageEnds();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["StgIdx"], kBoss1_5);
    EXPECT_EQ(ends[0]["StgClr"], 3);
    EXPECT_FALSE(ends[0].contains("ReqUserID"));

    // Gains are the reply's totals less what was held; gold only as text.
    EXPECT_EQ(LabelText("ResultObj/getExp"), "+180");
    EXPECT_EQ(LabelText("ResultObj/getGold"), "+1200");
    using I = std::tuple<MoneyType, int32_t, int64_t>;
    // Each tuple is money type, item index and amount gained. The vectors are compared whole, so
    // the order of the icons counts as well as their contents.
    EXPECT_EQ(ItemIcons(*screen), (std::vector<I>{{MoneyType::SoStn, 1, 3},
                                                  {MoneyType::PmtMtr, 101, 2},
                                                  {MoneyType::UpMtr, 17, 1},
                                                  {MoneyType::EtcIt, 65, 1}}));
    // Four icons: the row centred, revealed with the effect and the sound.
    const float first = screen->m_aItemList.front()->transform().localPosition().x;
    // With 95 per slot this is 47.5 - 190 = -142.5. The four icons then stand at -142.5, -47.5,
    // 47.5 and 142.5, symmetric about the middle of the area.
    EXPECT_FLOAT_EQ(first, 95.f * 0.5f - 95.f * 4 * 0.5f);
    // One slot per icon plus a margin of 5, here 385; the formula holds for an empty list too,
    // which leaves the bare 5.
    EXPECT_FLOAT_EQ(screen->m_GetItemListScrollableArea->contentHeight, 5.f + 95.f * 4);
    for (const auto& icon : screen->m_aItemList) EXPECT_TRUE(icon->object()->activeSelf());
    EXPECT_TRUE(EffectAsked("Effect/UI/HorizonEffect"));
    EXPECT_TRUE(Played(SoundIndex::Skill_levup));
    EXPECT_TRUE(Played(SoundIndex::Gacha_hero));
    // The stamina shown is the stage's own cost, so the expected text is read from the stage table
    // instead of being fixed here.
    EXPECT_EQ(LabelText("ResultObj/WtBell"), std::to_string(TableDataManager::instance().get_StageTableData(kBoss1_5)->needPoint()));

    // The account takes the new totals; each party hero its new experience.
    UserMain& user = UserMain::instance();
    // The totals are taken over as the reply states them; they are not added to what was held.
    // Only the texts on the screen are differences.
    EXPECT_EQ(user.playerExp(), 2330);
    // 5000000000 held plus the 1200 shown. The sum does not fit in 32 bits, so a balance narrowed
    // on its way through the reply would fail here.
    EXPECT_EQ(user.playerPoint(MoneyType::Gold), 5000001200);
    EXPECT_EQ(user.get_ItemCount(MoneyType::PmtMtr, 101), 14);
    EXPECT_EQ(user.get_UnitData(1)->exp(), 9400);
    EXPECT_EQ(user.get_UnitData(2)->exp(), 4720);
    EXPECT_EQ(user.GoblinShopCloseTime(), TimeManager::ParseExact("2026-12-25 13:00:00"));
    EXPECT_EQ(user.BlackMarketCloseTime(), TimeManager::ParseExact("2026-12-25 14:30:00"));
    ASSERT_EQ(screen->m_aUnitList.size(), 3u);
    // Three heroes stand 125 apart around the centre: -125, 0 and 125.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(screen->m_aUnitList[i]->transform().localPosition().x, -125.f + 125.f * float(i));

    // The stars land one after another, each with its sound.
    RunUntil([] { return false; }, 40);
    // The condition of the wait just before never holds, so that wait merely lets its limit of 40
    // run out; its result is therefore not asserted.
    int shown = 0;
    for (const auto& star : screen->m_aStar) shown += star->object()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 3);
    // This counts over the whole sound history, so it also requires that nothing before the result
    // played the star sound.
    EXPECT_EQ(std::count(SoundManager::instance().playedSounds().begin(), SoundManager::instance().playedSounds().end(),
                         SoundIndex::Star_result),
              3);
    // The scale is the end point of an animation, hence a tolerance instead of an exact
    // comparison.
    EXPECT_NEAR(screen->m_aStar[2]->transform().localScale().x, 1.f, 1e-3f);

    // OK: back to the lobby on the saved stack.
    ASSERT_TRUE(Click(Result_Clear::kOk));
    // OK has to leave the battle completely: the main state goes back to the menu, the battle is
    // released, and the saved stack is just the lobby.
    EXPECT_EQ(Main::instance().mainState, MainState::Menu);
    EXPECT_EQ(BattleManager::instance().battleState, BattleState::ReleaseBattle);
    EXPECT_EQ(Stack(), std::vector<K>{K::Lobby_Menu});
}

// Clears one stage per row within a single login and compares the row's buttons, guide and sound.
// Each pass must end in the menu through OK, because the next FinishBattle starts from there.
TEST_F(ClearResult, TheWaysOnDependOnTheStageKind) {
    LogIn();
    UserMain& user = UserMain::instance();
    struct Case {
        const char* what;
        int32_t stage;
        int32_t stars;
        int32_t entriesLeft;  // daily dungeon entries left today
        // The visible buttons with their x positions. The places depend on how many are shown: OK
        // stands at 174 beside two others, at 114 beside one and at 0 alone.
        std::vector<std::pair<std::string, float>> buttons;
        // In these rows the guide goes with the stars: shown at two, hidden at three.
        bool guide;
        SoundIndex sound;
    };
    const std::vector<Case> cases = {
        {"boss stage", kBoss1_5, 3, 0, {{"Btn_Retry", -192.f}, {"Btn_Next", -5.f}, {"Btn_Ok", 174.f}}, false, SoundIndex::Gacha_hero},
        {"story stage without a boss", kNormal1_2, 2, 0, {{"Btn_Next", -114.f}, {"Btn_Ok", 114.f}}, true, SoundIndex::Gacha_hero},
        // A dungeon has no next stage to offer.
        {"daily dungeon, one entry left", 8257, 3, 1, {{"Btn_Ok", 0.f}}, false, SoundIndex::in_success},
        {"daily dungeon, two entries left", 8257, 3, 2, {{"Btn_Retry", -104.f}, {"Btn_Ok", 114.f}}, false, SoundIndex::in_success},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Zero marks the rows that are not dungeons; they leave the account's dungeon list as it
        // is.
        if (c.entriesLeft > 0) {
            JsonValue list;
            ASSERT_TRUE(JsonParse(R"({"ComStgLst": [[8256, 0, 16777215, 5, 0, 0, "", "", "Gold Mine", "Gold every day.", "world/d1.png", )" +
                                      std::to_string(c.entriesLeft) + "]]}",
                                  list));
            // The number at the end of the list's row is the entries left. At 1 the result offers
            // OK alone, at 2 it also offers Retry, so the entry being used by this clear must not
            // count as one for another try.
            user.set_DungeonData(list);
        }
        FinishBattle(c.stage, c.stars);
        // The buttons, guide and sound are checked without waiting for S::End, the state a plain
        // OpenClear() leaves the screen in. Settle() then lets the presentation finish before OK
        // is clicked.
        ASSERT_NE(OpenClear(S::None), nullptr);
        EXPECT_EQ(ClearButtons(), c.buttons);
        EXPECT_EQ(Visible(Result_Clear::kGameGuide), c.guide);
        EXPECT_TRUE(Played(c.sound));
        // The dungeon rows expect no Gacha_hero although the rows before them played it, so
        // Played() has to look at the current battle's sounds and not at the whole history.
        EXPECT_FALSE(Played(c.sound == SoundIndex::in_success ? SoundIndex::Gacha_hero : SoundIndex::in_success));
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(Click(Result_Clear::kOk));
        ASSERT_EQ(Main::instance().mainState, MainState::Menu);
    }
}

// Clears the same boss stage with two and then three stars while a help request is selected. A
// boss stage would otherwise offer Retry and Next, so a lone centred OK shows that the request
// decides the layout.
TEST_F(ClearResult, AHelpRequestClearSendsItsRequestAndOffersOnlyOk) {
    LogIn();
    for (int32_t stars : {2, 3}) {
        SCOPED_TRACE(stars);
        FinishBattle(kBoss1_5, stars);
        // The request must be in place before the result opens, as the stage end sent from there
        // takes its fields from it: 33 goes out as ReqIdx and 2002 as ReqUserID. It is made anew
        // on each pass because the release drops it.
        GameData::SelRequestData = std::make_shared<RequestData>(33, kBoss1_5, 2002);
        ASSERT_NE(OpenClear(), nullptr);
        const std::vector<JsonValue> ends = StageEnds();
        // One entry on the second pass as well, so StageEnds() has to cover the current battle
        // only.
        ASSERT_EQ(ends.size(), 1u);
        // A request counts as fulfilled with three stars only: two stars are sent as 0, not as 2.
        EXPECT_EQ(ends[0]["StgClr"], stars == 3 ? 3 : 0);
        EXPECT_EQ(ends[0]["ReqUserID"], 2002);
        EXPECT_EQ(ends[0]["ReqIdx"], 33);
        EXPECT_EQ(PopupText(), stars == 3 ? "Request cleared with three stars." : "Request cleared, but not with three stars.");
        EXPECT_EQ(ClearButtons(), (std::vector<std::pair<std::string, float>>{{"Btn_Ok", 0.f}}));
        // The announcement has been read by now and is removed, so that the click on OK goes to
        // the result screen and not to a popup over it.
        PopUpManager::instance().releaseAllPopUp();
        ASSERT_TRUE(Click(Result_Clear::kOk));
        ASSERT_EQ(Main::instance().mainState, MainState::Menu);
        EXPECT_FALSE(GameData::SelRequestData);  // the release forgets the request
    }
}

// Opens two results in one login. The first reply has gold at the total already held and no drops;
// the second has six drops, too many to be centred.
TEST_F(ClearResult, DropsLaidOutByCountAndAReplyWithoutTheAccountRecordChangesNothing) {
    LogIn();
    UserMain& user = UserMain::instance();
    // No drops, no account record: no icons, no reveal, nothing of the account changed.
    server->setReply("StgEnd", R"({"Data": {"ResultCode": 0, "Goods": [[3, 5000000000]]}})");
    FinishBattle(kBoss1_5, 3);
    Result_Clear* screen = OpenClear();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->m_aItemList.empty());
    // The formula for zero icons: 5 + 95 * 0.
    EXPECT_FLOAT_EQ(screen->m_GetItemListScrollableArea->contentHeight, 5.f);
    EXPECT_FALSE(EffectAsked("Effect/UI/HorizonEffect"));
    EXPECT_FALSE(Played(SoundIndex::Skill_levup));
    EXPECT_EQ(LabelText("ResultObj/getExp"), "+0");
    // The reply's gold total equals the 5000000000 already held, so the difference is 0. It is
    // still written out as "+0" and not left blank.
    EXPECT_EQ(LabelText("ResultObj/getGold"), "+0");
    // Level, experience and stamina come from the missing record. They must keep the login's
    // values and not fall to zero.
    EXPECT_EQ(user.playerLv(), 14);
    EXPECT_EQ(user.playerExp(), 2150);
    EXPECT_EQ(user.playerPoint(MoneyType::WtBell), 41);
    // No hero list in the reply: the icons stay, the heroes keep their experience.
    EXPECT_EQ(screen->m_aUnitList.size(), 3u);
    EXPECT_EQ(user.get_UnitData(1)->exp(), 9220);
    ASSERT_TRUE(Click(Result_Clear::kOk));

    // Six drops: the row starts at the area's left edge.
    server->setReply("StgEnd", R"({"Data": {"ResultCode": 0, "UserInfo": {"UserLv": 14, "UserExp": 2150, "WtBell": 41},
        "PmtMtrLst": [[101, 13], [102, 6], [201, 4]], "UpMtrLst": [[1, 5], [2, 3]], "EtcItLst": [[1, 4]]}})");
    FinishBattle(kBoss1_5, 3);
    screen = OpenClear();
    ASSERT_NE(screen, nullptr);
    // Three PmtMtr, two UpMtr and one EtcIt entry. The account values in this reply repeat what is
    // held, so the drops are the part that differs.
    ASSERT_EQ(screen->m_aItemList.size(), 6u);
    // Six slots take 570 and the area is 480 wide, so centring would push the first icon out of
    // view. The first centre is 5 - 240 + 45 = -190 instead, which puts its left edge 5 inside the
    // area; the last lands at -190 + 475 = 285.
    EXPECT_FLOAT_EQ(screen->m_aItemList.front()->transform().localPosition().x, 5.f - 480.f * 0.5f + 90.f * 0.5f);
    EXPECT_FLOAT_EQ(screen->m_aItemList.back()->transform().localPosition().x, 5.f - 480.f * 0.5f + 90.f * 0.5f + 95.f * 5);
    // 5 + 570 = 575, more than the area's 480, so the rest of the row is reached by scrolling.
    EXPECT_FLOAT_EQ(screen->m_GetItemListScrollableArea->contentHeight, 5.f + 95.f * 6);
}

// Sends three gold totals in one reply to drive the summed gain past the end of int64_t, then
// checks the text and the balance separately.
TEST_F(ClearResult, CorruptTotalsPinTheShownGainAtTheEndOfTheRangeInsteadOfWrapping) {
    LogIn();
    // Up to the top, down past the bottom and up again: two grants whose sum leaves the range.
    server->setReply("StgEnd", R"({"Data": {"ResultCode": 0, "UserInfo": {"UserLv": 14, "UserExp": 2150, "WtBell": 41},
        "Goods": [[3, 9223372036854775807], [3, -9223372036854775807], [3, 9223372036854775807]]}})");
    FinishBattle(kBoss1_5, 3);
    Result_Clear* screen = OpenClear();
    ASSERT_NE(screen, nullptr);
    // The step from the lowest total back up to the highest is alone about twice what int64_t
    // holds. A plain subtraction would overflow, which is undefined for signed integers; the gain
    // has to stop at the maximum.
    EXPECT_EQ(LabelText("ResultObj/getGold"), "+9223372036854775807");
    // The balance does not come from the gains: the entries are applied in order and the last
    // total, itself a valid int64_t, stays.
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::Gold), 9223372036854775807);
}

// Builds its replies from the balances held at login, since a reply carries totals while the rows
// expect gains.
TEST_F(ClearResult, BalancesAndStonesShowAsItemsGoldOnlyAsText) {
    LogIn();
    UserMain& user = UserMain::instance();
    const int64_t gold = user.playerPoint(MoneyType::Gold);
    const int64_t gems = user.playerPoint(MoneyType::GoBell);
    using I = std::tuple<MoneyType, int32_t, int64_t>;
    struct Case {
        const char* what;
        std::string rewards;
        std::vector<I> icons;
        std::string goldShown;
    };
    // The rows build on each other. The first leaves the account at gold + 250, so the second
    // sends gold + 350 and must show "+100"; reordering them would break the expected texts.
    const std::vector<Case> cases = {
        {"gems, a new stone and gold",
         R"("Goods": [[3, )" + std::to_string(gold + 250) + "], [2, " + std::to_string(gems + 5) + R"(]], "Alchemys": [[40, 1300, 25, 40]])",
         {{MoneyType::GoBell, 0, 5}, {MoneyType::Alchemy, 40, 1}},
         "+250"},
        {"gold alone", R"("Goods": [[3, )" + std::to_string(gold + 250 + 100) + "]]", {}, "+100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server->setReply("StgEnd", R"({"Data": {"ResultCode": 0, )" + c.rewards + "}}");
        FinishBattle(kBoss1_5, 3);
        Result_Clear* screen = OpenClear();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(ItemIcons(*screen), c.icons);
        EXPECT_EQ(LabelText("ResultObj/getGold"), c.goldShown);
        // The reveal effect belongs to the icons. Gold alone has no icon, so nothing is revealed
        // although something was gained.
        EXPECT_EQ(EffectAsked("Effect/UI/HorizonEffect"), !c.icons.empty());
        ASSERT_TRUE(Click(Result_Clear::kOk));
        ASSERT_EQ(Stack(), std::vector<K>{K::Lobby_Menu});
    }
    // 250 and then 100: both rows' gains have reached the account, and the gems of the first row
    // are still there after the second.
    EXPECT_EQ(user.playerPoint(MoneyType::Gold), gold + 350);
    EXPECT_EQ(user.playerPoint(MoneyType::GoBell), gems + 5);
}

// Sends a partial account record per row and checks that each value present is taken by itself,
// while the others keep what the login gave.
TEST_F(ClearResult, EachAccountValueOfTheReplyIsTakenOnlyWhenItIsThere) {
    LogIn();
    // Read once from the first login. Each row restarts and logs in again, so these stay the right
    // starting values for every row.
    const int32_t level = UserMain::instance().playerLv(), exp = UserMain::instance().playerExp();
    const int64_t stamina = UserMain::instance().playerPoint(MoneyType::WtBell);
    struct Case {
        const char* info;
        int32_t level, exp;
        int64_t stamina;
        std::string expShown;
        // A member that is left out is normal and stays silent; one that is there but not a number
        // is logged. Neither changes the account.
        bool complains;
    };
    // The reply's record with members left out or unreadable; a missing record is the drop
    // layout test's.
    const std::vector<Case> cases = {
        {R"({"WtBell": 30})", level, exp, 30, "+0", false},
        {R"({"UserExp": 2200})", level, 2200, stamina, "+50", false},
        {R"({"UserLv": 15})", 15, exp, stamina, "+0", false},
        {R"({"UserLv": 15, "UserExp": "much", "WtBell": null})", 15, exp, stamina, "+0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info);
        // Without the restart, a level or experience taken over in one row would be the starting
        // point of the next.
        Restart();
        LogIn();
        server->setReply("StgEnd", std::string(R"({"Data": {"ResultCode": 0, "UserInfo": )") + c.info + "}}");
        FinishBattle(kBoss1_5, 3);
        // The capture starts after login and battle, so the messages looked for can only come from
        // opening the result, where the reply is read.
        platform::LogCapture log;
        ASSERT_NE(OpenClear(), nullptr);
        // The last row has a text for UserExp and a null for WtBell. Both are named in the log,
        // yet the readable UserLv of the same record is still applied.
        EXPECT_EQ(log.containsSubstr("StgEnd: UserInfo UserExp is not a number"), c.complains);
        EXPECT_EQ(log.containsSubstr("StgEnd: UserInfo WtBell is not a number"), c.complains);
        const UserMain& user = UserMain::instance();
        EXPECT_EQ(user.playerLv(), c.level);
        EXPECT_EQ(user.playerExp(), c.exp);
        EXPECT_EQ(user.playerPoint(MoneyType::WtBell), c.stamina);
        // 2200 - 2150 gives "+50". A row that raises the level but sends no experience shows "+0",
        // so the level does not feed into this text.
        EXPECT_EQ(LabelText("ResultObj/getExp"), c.expShown);
        // The level-up popup shows the stamina held before, less the stage's point.
        EXPECT_EQ(GameData::PreTeamWtBell, stamina - 1);
    }
}

// Sends hero entries that differ from the party in number and order, so matching them by position
// would give a hero someone else's experience.
TEST_F(ClearResult, EachHeroIconTakesTheEntryOfItsOwnHero) {
    LogIn();
    UserMain& user = UserMain::instance();
    // The next line reads both heroes through these pointers, so they have to exist first.
    ASSERT_TRUE(user.get_UnitData(2) && user.get_UnitData(3));
    const int32_t exp2 = user.get_UnitData(2)->exp(), exp3 = user.get_UnitData(3)->exp();
    // Hero 2 has no entry, the others come out of order, hero 3 is not in the party.
    server->setReply("StgEnd", R"({"Data": {"ResultCode": 0, "MonLst": [
        {"MonIdx": 5, "MonExp": 1250, "MonLv": 5}, {"MonIdx": 3, "MonExp": 3799, "MonLv": 8}, {"MonIdx": 1, "MonExp": 9400, "MonLv": 14}]}})");
    FinishBattle(kBoss1_5, 3, {1, 2, 5});
    Result_Clear* screen = OpenClear();
    ASSERT_NE(screen, nullptr);
    // The gain each icon shows: hero 1 held 9220, hero 5 1000; hero 2 got no entry to show.
    std::vector<std::pair<int32_t, std::string>> icons;
    // Collected in icon order, which is the order of the party and not that of the reply.
    for (const auto& icon : screen->m_aUnitList) icons.emplace_back(icon->tableID(), icon->m_getExp->text());
    // 9400 - 9220 = 180 and 1250 - 1000 = 250. For hero 2 the text is empty, not "+0": no entry is
    // told apart from an entry without gain.
    EXPECT_EQ(icons, (std::vector<std::pair<int32_t, std::string>>{{1, "+180E"}, {2, ""}, {5, "+250E"}}));
    EXPECT_EQ(user.get_UnitData(1)->exp(), 9400);
    EXPECT_EQ(user.get_UnitData(2)->exp(), exp2);
    EXPECT_EQ(user.get_UnitData(5)->exp(), 1250);
    // Hero 3 must come out as it went in, whatever its entry in the reply says.
    EXPECT_EQ(user.get_UnitData(3)->exp(), exp3);
}

// Checks the event icons and the percentage texts as separate things: the icons follow the two
// flags, the texts follow the two percentages.
TEST_F(ClearResult, TheRunningBonusEventsAreMarkedBesideTheGains) {
    LogIn();
    struct Case {
        const char* what;
        int32_t expPer, goldPer;
        bool expEvent, goldEvent;
    };
    // The gold row without a mark is the one that tells the two apart: its "+10%" is shown while
    // the icon beside it stays hidden.
    const std::vector<Case> cases = {
        {"no event", 0, 0, false, false},
        {"an experience event", 20, 0, true, false},
        {"a gold bonus without its event mark", 0, 10, false, false},
        {"both events", 20, 10, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FinishBattle(kBoss1_5, 3);
        // Each row sets all four values, zeros included, because GameData is shared and would
        // otherwise keep those of the row before.
        GameData::StageEventData.AddExpPer = c.expPer;
        GameData::StageEventData.AddGoldPer = c.goldPer;
        GameData::StageEventData.bAddExpEvent = c.expEvent;
        GameData::StageEventData.bAddGoldEvent = c.goldEvent;
        Result_Clear* screen = OpenClear();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(Visible("ResultObj/EventExpIcon"), c.expEvent);
        EXPECT_EQ(Visible("ResultObj/EventGoldIcon"), c.goldEvent);
        EXPECT_EQ(Visible("ResultObj/getExp/EventExpPer"), c.expPer > 0);
        EXPECT_EQ(Visible("ResultObj/getGold/EventGoldPer"), c.goldPer > 0);
        // A percentage stands on its gain's line, right after the gain's text.
        auto follows = [&](const tk::TextMesh& gain, const tk::TextMesh& label) {
            // World positions are compared, as the percentage is a child of its gain's text and
            // their local positions have different origins.
            const eng::Vector3 g = gain.transform().position(), l = label.transform().position();
            EXPECT_FLOAT_EQ(l.y, g.y);
            // The place depends on the width of the gain as drawn: a longer number pushes the
            // percentage further right, with EventTextGap between them.
            EXPECT_FLOAT_EQ(l.x, g.x + gain.bounds().size.x + screen->EventTextGap);
        };
        // A text that is not shown has no place worth checking, so the position is compared only
        // for a percentage above zero.
        if (c.expPer > 0) {
            EXPECT_EQ(LabelText("ResultObj/getExp/EventExpPer"), "+" + std::to_string(c.expPer) + "%");
            follows(*screen->m_getExp, *screen->m_EventExpPer);
        }
        if (c.goldPer > 0) {
            EXPECT_EQ(LabelText("ResultObj/getGold/EventGoldPer"), "+" + std::to_string(c.goldPer) + "%");
            follows(*screen->m_getGold, *screen->m_EventGoldPer);
        }
        ASSERT_TRUE(Click(Result_Clear::kOk));
        ASSERT_EQ(Stack(), std::vector<K>{K::Lobby_Menu});
    }
}

// Follows the offer to its end: the panel opens, three picks are made, one request reports the
// loss, and only then are the rewards revealed. OpenClear() is not used here because the screen
// waits for the player before it gets to S::End.
TEST_F(ClearResult, ABossDropIsStakedInTheGambleAndTheRewardsFollowALostGamble) {
    LogIn();
    FinishBattle(kNormal1_6, 3);
    Open(UI_InfoType::BattleWin);
    auto* opened = dynamic_cast<Result_Clear*>(UI().NowUiBase());
    ASSERT_NE(opened, nullptr);
    // The waits below run the game on, and the screen could be destroyed meanwhile. The Ref lets
    // them test for that with get(), which the raw pointer could not.
    eng::Ref<Result_Clear> screen(opened);

    // The reply offers the gamble: the panel pops in over the rewards, which wait for it.
    ASSERT_TRUE(RunUntil([&] { return !screen.get() || screen->m_ResultGamble.get(); }, 600));
    ASSERT_TRUE(screen.get());
    // The panel is caught while still growing to full size, so it is animated in and does not
    // appear at once.
    EXPECT_LT(screen->m_ResultGamble->transform().localScale().x, 1.f);
    // Both an equipment material and clear tickets: the later source, the tickets, is staked.
    ASSERT_TRUE(GameData::GambleData);
    EXPECT_EQ(GameData::GambleData->getItemData().itemIconType(), MoneyType::ClrTk);
    EXPECT_EQ(GameData::GambleData->getItemData().itemCount(), 2);
    EXPECT_EQ(GameData::GambleData->maxGambleNum(), 4);
    EXPECT_EQ(GameData::GambleData->colorHistoryList(), (std::vector<CardColor>{CardColor::Blue, CardColor::Red, CardColor::Blue}));
    EXPECT_FALSE(GameData::GambleData->bSuccess());

    // Two right guesses reach the ceiling of 4; the third pick loses and is only reported.
    for (const char* pick : {"RedColorBtn", "BlueColorBtn", "RedColorBtn"}) {
        ASSERT_TRUE(GambleTap(screen, pick)) << pick;
        // After each pick the rewards are still hidden, the state has not moved and no icon has
        // been made, so nothing behind the panel gives the rewards away early.
        EXPECT_FALSE(screen->m_ResultObj->activeSelf());
        EXPECT_EQ(screen->uiState(), S::None);
        EXPECT_TRUE(screen->m_aItemList.empty());
    }
    ASSERT_TRUE(RunUntil([&] { return screen.get() && !screen->m_ResultGamble.get(); }, 600));
    const std::vector<JsonValue> sent = Payloads("RdCho");
    // Three picks but one request: the guesses are judged on the client with the colours from the
    // stage end, and the server hears of the outcome once.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["StgIdx"], kNormal1_6);
    // Zero stands for a lost gamble, while the picks are still listed in order, the losing one
    // included.
    EXPECT_EQ(sent[0]["RdChoCnt"], 0);
    EXPECT_EQ(sent[0]["BlueORRed"], "R_B_R");
    EXPECT_FALSE(GameData::GambleData->resultItemData());

    // Then the rewards are presented as after a clear without an offer.
    EXPECT_TRUE(screen->m_ResultObj->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return screen.get() && screen->uiState() == S::End; }, 600));
    using I = std::tuple<MoneyType, int32_t, int64_t>;
    // The stage's own rewards stay as they were. The single ticket is part of them; the two that
    // were staked are neither added nor taken off.
    EXPECT_EQ(ItemIcons(*screen), (std::vector<I>{{MoneyType::UpMtr, 17, 1}, {MoneyType::ClrTk, 0, 1}}));
    for (const auto& icon : screen->m_aItemList) EXPECT_TRUE(icon->object()->activeSelf());
    EXPECT_TRUE(EffectAsked("Effect/UI/HorizonEffect"));
    EXPECT_EQ(LabelText("ResultObj/getGold"), "+800");
    EXPECT_FALSE(Visible("ResultObj/getGold/getBonusGold"));
}

// Each offer fails in its own way: no drop record, an empty one, one with unreadable entries, and
// a check value that is text and not a boolean. Each has to lead straight to the rewards.
TEST_F(ClearResult, AnOfferWithNothingToStakeShowsTheRewardsAtOnce) {
    LogIn();
    const std::vector<std::string> offers = {
        R"("RdChoCheck": true, "MaxRdCho": 4, "RdChoList": "R")",
        R"("RdChoCheck": true, "MaxRdCho": 4, "BossDrop": {"DrEquiLst": [], "DrGoBell": 0, "DrClrTk": 0})",
        R"("RdChoCheck": true, "MaxRdCho": 4, "BossDrop": {"DrEquiLst": [[17]], "DrPmtMtrLst": [7], "DrClrTk": "two"})",
        R"("RdChoCheck": "yes", "BossDrop": {"DrClrTk": 2})",
    };
    int64_t held = UserMain::instance().get_ItemCount(MoneyType::EtcIt, 65);
    for (const std::string& offer : offers) {
        SCOPED_TRACE(offer);
        // The total rises by one with each offer, so each pass gains exactly one item and shows
        // the same single icon. A fixed total would give a gain of zero from the second pass on.
        server->setReply("StgEnd", R"({"Data": {"ResultCode": 0, "EtcItLst": [[65, )" + std::to_string(++held) + "]], " + offer + "}}");
        FinishBattle(kBoss1_5, 3);
        Open(UI_InfoType::BattleWin);
        auto* opened = dynamic_cast<Result_Clear*>(UI().NowUiBase());
        ASSERT_NE(opened, nullptr);
        eng::Ref<Result_Clear> screen(opened);
        // Either outcome ends the wait, so a panel opened by mistake fails on the next line at
        // once and not after the full limit.
        ASSERT_TRUE(RunUntil([&] { return screen.get() && (screen->m_ResultGamble.get() || screen->uiState() == S::End); }, 600));
        EXPECT_FALSE(screen->m_ResultGamble.get());
        EXPECT_FALSE(GameData::GambleData);
        EXPECT_TRUE(screen->m_ResultObj->activeSelf());
        using I = std::tuple<MoneyType, int32_t, int64_t>;
        EXPECT_EQ(ItemIcons(*screen), (std::vector<I>{{MoneyType::EtcIt, 65, 1}}));
        ASSERT_TRUE(Click(Result_Clear::kOk));
        ASSERT_EQ(Stack(), std::vector<K>{K::Lobby_Menu});
    }
}

// Guesses right once, collects, and checks how the reply to the collect is merged into rewards
// that have not been shown yet.
TEST_F(ClearResult, AWonGambleAddsItsWinningsToTheShownRewards) {
    LogIn();
    FinishBattle(kNormal1_6, 3);
    // Makes the percentage text visible, so that its place behind the bonus gold can be measured
    // below.
    GameData::StageEventData.AddGoldPer = 10;
    Open(UI_InfoType::BattleWin);
    auto* opened = dynamic_cast<Result_Clear*>(UI().NowUiBase());
    ASSERT_NE(opened, nullptr);
    eng::Ref<Result_Clear> screen(opened);
    ASSERT_TRUE(RunUntil([&] { return !screen.get() || screen->m_ResultGamble.get(); }, 600));
    ASSERT_TRUE(screen.get());

    // The collect's reply: totals of extra gold (a text of its own), tickets (onto the tickets'
    // icon), an item of which nothing is shown (logged) and a stone (an icon of its own).
    server->setReply("RdCho", R"({"Data": {"ResultCode": 0, "Goods": [[3, 5000002400], [26, 15]],
        "EtcItLst": [[65, 3]], "Alchemys": [[17, 1300, 25, 40]]}})");
    // One right guess, after which ComBtn collects instead of risking another. The reply above had
    // to be set before that tap, as the tap is what leads to the request.
    ASSERT_TRUE(GambleTap(screen, "RedColorBtn"));
    ASSERT_TRUE(GambleTap(screen, "ComBtn"));
    platform::LogCapture log;
    ASSERT_TRUE(RunUntil([&] { return screen.get() && screen->uiState() == S::End; }, 900));
    ASSERT_TRUE(screen.get());
    const std::vector<JsonValue> sent = Payloads("RdCho");
    ASSERT_EQ(sent.size(), 1u);
    // One right guess doubles the stake, hence 2; the lost gamble above reports 0 in the same
    // field.
    EXPECT_EQ(sent[0]["RdChoCnt"], 2);
    EXPECT_EQ(sent[0]["BlueORRed"], "R");
    ASSERT_TRUE(GameData::GambleData->resultItemData());
    // The gold, the tickets, the item and the stone. The list keeps the entry that gets no icon;
    // it is dropped only when the icons are updated.
    EXPECT_EQ(GameData::GambleData->resultItemData()->size(), 4u);

    using I = std::tuple<MoneyType, int32_t, int64_t>;
    // The two staked tickets doubled make 4, added onto the one ticket from the stage. The stone
    // has no icon to join and gets a new one at the end of the row.
    EXPECT_EQ(ItemIcons(*screen),
              (std::vector<I>{{MoneyType::UpMtr, 17, 1}, {MoneyType::ClrTk, 0, 1 + 4}, {MoneyType::Alchemy, 17, 1}}));
    EXPECT_EQ(LabelText("ResultObj/getGold"), "+800");
    EXPECT_TRUE(Visible("ResultObj/getGold/getBonusGold"));
    // The reply's 5000002400 less the 5000000800 held after the clear. The winnings are measured
    // from the balance after the stage's own 800, so that gold is not counted twice.
    EXPECT_EQ(LabelText("ResultObj/getGold/getBonusGold"), "+1600");
    // The bonus stands right after the gold gained on its line, the event percentage after both.
    const float goldWidth = screen->m_getGold->bounds().size.x;
    const float bonusWidth = screen->m_getBonusGold->bounds().size.x;
    const eng::Vector3 gold = screen->m_getGold->transform().position();
    EXPECT_GT(goldWidth, 0.f);
    EXPECT_FLOAT_EQ(screen->m_getBonusGold->transform().position().x, gold.x + goldWidth);
    EXPECT_FLOAT_EQ(screen->m_getBonusGold->transform().position().y, gold.y);
    // The bonus touches the gold text without a gap; EventTextGap comes in once, before the
    // percentage, whatever stands between.
    EXPECT_FLOAT_EQ(screen->m_EventGoldPer->transform().position().x, gold.x + screen->EventTextGap + goldWidth + bonusWidth);
    EXPECT_FLOAT_EQ(screen->m_EventGoldPer->transform().position().y, gold.y);
    EXPECT_NEAR(screen->m_getBonusGold->transform().localScale().x, 1.f, 1e-3f);

    // Item 65 with its gain of 2. It is no reward of the stage, so there is no icon to add it to,
    // and the miss is logged instead of being passed over.
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "Not Found GetItemList :35 : 65 : 2"));
    // The gold has no icon either, but it has been shown in its own text and must not be reported
    // as missing.
    EXPECT_FALSE(log.containsSubstr("Not Found GetItemList :3 :"));
}

// Tests both sides of the limit: at 19 the result retries without a click, at 20 it ends auto
// retry and stays open.
TEST_F(ClearResult, AutoRetryPressesRetryUntilTheTwentiethStart) {
    LogIn();
    // Retry after the reveal: the stage's information and party screens on the restored stack.
    UI().start_AutoRetry(DungeonType::Normal, 4);
    GameData::nAutoRetryCount = 19;
    FinishBattle(kBoss1_5, 3);
    Open(UI_InfoType::BattleWin);
    // Nothing is clicked here; reaching the party screen shows that the result pressed Retry by
    // itself.
    ASSERT_TRUE(RunUntil([] { return Stack().back() == K::NormalStageSetPartyEnter; }, 600));
    EXPECT_EQ(Stack().front(), K::Lobby_Menu);
    EXPECT_TRUE(GameData::bAutoRetry);
    // The party screen starts the stage by itself; the start is the twentieth.
    ASSERT_TRUE(RunUntil([&] { return !server->requests("StgStart").empty() && GameData::nAutoRetryCount != 19; }, 600));
    // 19 + 1: the count goes up with the start of the stage, not when the result presses Retry.
    EXPECT_EQ(GameData::nAutoRetryCount, 20);
    EXPECT_EQ(Payloads("StgStart").at(0)["StgIdx"], kBoss1_5);
    // Ends the run before the restart below, so the second half begins with auto retry switched on
    // anew.
    UI().stop_AutoRetry();

    // At the twentieth start auto retry stops and the screen waits; the back key does nothing
    // during auto retry and acts as OK after it.
    Restart();
    LogIn();
    UI().start_AutoRetry(DungeonType::Normal, 4);
    GameData::nAutoRetryCount = 20;
    FinishBattle(kBoss1_5, 3);
    Open(UI_InfoType::BattleWin);
    // Pressed while auto retry is still on, right after opening. The result must still be on top
    // afterwards.
    Back();
    EXPECT_TRUE(dynamic_cast<Result_Clear*>(UI().NowUiBase()));
    auto* screen = dynamic_cast<Result_Clear*>(UI().NowUiBase());
    ASSERT_NE(screen, nullptr);
    eng::Ref<Result_Clear> ref(screen);
    ASSERT_TRUE(RunUntil([&] { return ref.get() && ref->uiState() == S::End; }, 600));
    // The screen ends auto retry itself and sets the count back to 0, so a later run starts
    // counting from the beginning.
    EXPECT_FALSE(GameData::bAutoRetry);
    EXPECT_EQ(GameData::nAutoRetryCount, 0);
    EXPECT_TRUE(dynamic_cast<Result_Clear*>(UI().NowUiBase()));
    // The same key as before now leaves for the lobby, since auto retry is over.
    Back();
    EXPECT_EQ(Main::instance().mainState, MainState::Menu);
    EXPECT_EQ(Stack(), std::vector<K>{K::Lobby_Menu});
}

TEST_F(ClearResult, RetryAndNextReopenTheStageScreens) {
    LogIn();
    FinishBattle(kBoss1_5, 3);
    ASSERT_NE(OpenClear(), nullptr);
    ASSERT_TRUE(Click(Result_Clear::kRetry));
    EXPECT_EQ(Main::instance().mainState, MainState::Menu);
    EXPECT_EQ(Stack().front(), K::Lobby_Menu);
    // Retry goes through to the party screen, whereas Next stops at the information screen of the
    // new stage.
    EXPECT_EQ(Stack().back(), K::NormalStageSetPartyEnter);
    EXPECT_TRUE(dynamic_cast<UI_NormalStgEnterSetParty*>(UI().NowUiBase()));
    EXPECT_EQ(GameData::SelectStage->stageIndex(), kBoss1_5);
    // ...from which the same stage starts again.
    mainStates.clear();
    // The recorded states were emptied just before, so the Game state waited for below must come
    // from this start and not from the battle already fought.
    ASSERT_TRUE(Click(UI_NormalStgEnterSetParty::kStageStart));
    ASSERT_EQ(PopupText(), "Start with fewer heroes?");
    // The start waits for this answer; only after Yes is StgStart expected.
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_TRUE(RunUntil([&] { return std::find(mainStates.begin(), mainStates.end(), MainState::Game) != mainStates.end(); }));
    const std::vector<JsonValue> starts = Payloads("StgStart");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["StgIdx"], kBoss1_5);

    Restart(true);
    LogIn();
    FinishBattle(kBoss1_5, 3);
    ASSERT_NE(OpenClear(), nullptr);
    ASSERT_TRUE(Click(Result_Clear::kNext));
    EXPECT_EQ(Stack(), (std::vector<K>{K::Lobby_Menu, K::NormalStageInfoEnter}));
    // The account's next stage: the first one without stars.
    EXPECT_EQ(GameData::SelectStage->stageIndex(), 72);
    auto* info = dynamic_cast<UI_NormalStgEnterInfo*>(UI().NowUiBase());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->stageIndex(), 72);
}

// Clears a tower stage with two skins owned and checks that the gem skin's share gets an icon of
// its own behind a marker, while the gold skin adds nothing.
TEST_F(ClearResult, ATimeTowerClearShowsTheSkinBonusBesideTheGems) {
    // Hero 2 owns its skin 1, a gem skin; hero 1 owns its skin 2, whose option is gold.
    ReplaceIn(data / "tables" / "table_42.json", "[33, 7, 300, 4, 20, ", "[33, 7, 300, 3, 20, ");
    // The value is a bit mask in which bit n stands for skin n: 2 is 1 << 1 for skin 1, and 4 on
    // the next line is 1 << 2 for skin 2. The files are changed before LogIn(), so that the login
    // already reads the new contents.
    ReplaceIn(data / "server" / "GetMonLst.json", R"("MonIdx": 2, "EvIdx")", R"("MonIdx": 2, "SknNumLst": 2, "EvIdx")");
    ReplaceIn(data / "server" / "GetMonLst.json", R"("MonIdx": 1, "EvIdx")", R"("MonIdx": 1, "SknNumLst": 4, "EvIdx")");
    LogIn();
    const int64_t gems = UserMain::instance().playerPoint(MoneyType::GoBell);
    // The gems granted hold the skin bonus.
    server->setReply("StgEnd", R"({"Data": {"ResultCode": 0, "EtcItLst": [[65, 2]], "Goods": [[2, )" + std::to_string(gems + 30) +
                                   "]]}}");
    FinishBattle(StageData(DungeonType::TimeTower, 1, 1).stageIndex(), 3);
    // Stops at the state where the icons are placed but not yet revealed; at S::End the marker
    // would already be visible.
    Result_Clear* screen = OpenClear(S::WaitGetItem);
    ASSERT_NE(screen, nullptr);
    eng::Ref<Result_Clear> ref(screen);
    using I = std::tuple<MoneyType, int32_t, int64_t>;
    // The 30 gems gained are split into 10 and the skin's 20. Together they match the total, so
    // the bonus is not granted on top of it.
    EXPECT_EQ(ItemIcons(*screen), (std::vector<I>{{MoneyType::EtcIt, 65, 1}, {MoneyType::GoBell, 0, 10}, {MoneyType::GoBell, 0, 20}}));
    // Two drops, then the marker and the bonus: four slots, centred.
    const float slot = 95.f;
    std::vector<float> xs;
    for (const auto& icon : screen->m_aItemList) xs.push_back(icon->transform().localPosition().x);
    // The third slot, at 0.5 * 95 = 47.5, is missing from this list because the marker stands
    // there, and the marker is not one of the item icons.
    EXPECT_EQ(xs, (std::vector<float>{-1.5f * slot, -0.5f * slot, 1.5f * slot}));
    EXPECT_FLOAT_EQ(screen->m_AddSkinIcon->transform().localPosition().x, 0.5f * slot);
    // 190 + 5 + 190 = 385, the same height as four plain icons give: the marker takes up a full
    // slot.
    EXPECT_FLOAT_EQ(screen->m_GetItemListScrollableArea->contentHeight, 2.f * slot + 5.f + slot * 2);
    EXPECT_FALSE(screen->m_AddSkinIcon->activeSelf());
    // The marker is revealed with the icons.
    ASSERT_TRUE(RunUntil([&] { return ref.get() && ref->uiState() == S::End; }, 600));
    EXPECT_TRUE(screen->m_AddSkinIcon->activeSelf());
    for (const auto& icon : screen->m_aItemList) EXPECT_TRUE(icon->object()->activeSelf());
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), gems + 30);
}

// Clears the same stage with the same stars in each row, so the differences come from the
// first-clear flag and the story point alone.
TEST_F(ClearResult, AFirstClearIsAnnouncedAndItsStoryPointHoldsBackTheWaysOn) {
    LogIn();
    using B = std::vector<std::pair<std::string, float>>;
    struct Case {
        const char* what;
        bool firstClear, storyPoint;
        B buttons;
        bool guide;
    };
    const std::vector<Case> cases = {
        {"a stage cleared before", false, false, {{"Btn_Retry", -192.f}, {"Btn_Next", -5.f}, {"Btn_Ok", 174.f}}, true},
        {"a first clear", true, false, {{"Btn_Retry", -192.f}, {"Btn_Next", -5.f}, {"Btn_Ok", 174.f}}, true},
        {"a first clear at a story point", true, true, {{"Btn_Ok", 0.f}}, false},
    };
    // Stage index and a zero joined by an underscore, "69_0". The same key marks the story point
    // and is looked for among the queued tutorials.
    const std::string key = std::to_string(kBoss1_5) + "_0";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TutoManager& tuto = TutoManager::instance();
        // The manager outlives the single battle, so points left by a row before are cleared
        // first.
        tuto.StoryTutoPoint.clear();
        if (c.storyPoint) tuto.StoryTutoPoint[key] = 1;
        FinishBattle(kBoss1_5, 2);
        GameData::bFirstClear = c.firstClear;
        // A copy, not a reference: opening the result may add to the list, and the size from
        // before is needed for the comparison.
        const std::vector<NetSockets::ChatNotice> before = NetSockets::instance().chatNotices();
        ASSERT_NE(OpenClear(), nullptr);
        EXPECT_EQ(ClearButtons(), c.buttons);
        EXPECT_EQ(Visible(Result_Clear::kGameGuide), c.guide);
        const auto& notices = NetSockets::instance().chatNotices();
        ASSERT_EQ(notices.size(), before.size() + (c.firstClear ? 1 : 0));
        if (c.firstClear) {
            EXPECT_EQ(notices.back().kind, ChtNtcKind::STG_CLEAR);
            EXPECT_EQ(notices.back().value, kBoss1_5);
        }
        // OK after a first clear queues the stage's level tutorial.
        const auto asked = [&] { return std::count(tuto.lvUpChecks().begin(), tuto.lvUpChecks().end(), key); };
        // The queue is not emptied between the rows, and two of them queue the same key. Hence the
        // difference is checked and not the count.
        const auto askedBefore = asked();
        ASSERT_TRUE(Click(Result_Clear::kOk));
        ASSERT_EQ(Stack(), std::vector<K>{K::Lobby_Menu});
        EXPECT_EQ(asked(), askedBefore + (c.firstClear ? 1 : 0));
    }
}

// Compares leaving from the middle of world 1 with leaving from its tenth and last stage, by OK
// and by Next.
TEST_F(ClearResult, LeavingForAnUnplayedWorldIsMarkedForTheWorldMap) {
    LogIn();
    struct Case {
        const char* what;
        int32_t stage;
        const char* button;
        bool nextWorld;
    };
    const int32_t last1 = StageData(DungeonType::Normal, 1, 10).stageIndex();
    const std::vector<Case> cases = {
        {"OK within the world", kBoss1_5, Result_Clear::kOk, false},
        {"OK on the world's last stage", last1, Result_Clear::kOk, true},
        {"Next on the world's last stage", last1, Result_Clear::kNext, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flag is shared and stays set once raised, so it is lowered before each battle;
        // otherwise one row could pass on the mark of another.
        GameData::bNextWorld = false;
        FinishBattle(c.stage, 3);
        ASSERT_NE(OpenClear(), nullptr);
        ASSERT_TRUE(Click(c.button));
        EXPECT_EQ(GameData::bNextWorld, c.nextWorld);
        // One side is made a std::string so that the texts are compared; two char pointers would
        // compare addresses.
        if (c.button == std::string(Result_Clear::kNext)) {
            // From the last stage of world 1, Next crosses over to the first stage of world 2.
            EXPECT_EQ(GameData::SelectStage->stageIndex(), StageData(DungeonType::Normal, 2, 1).stageIndex());
            EXPECT_EQ(Stack(), (std::vector<K>{K::Lobby_Menu, K::NormalStageInfoEnter}));
        } else {
            EXPECT_EQ(Stack(), std::vector<K>{K::Lobby_Menu});
        }
    }
}

// Runs once without and once with damage information, to show that its button follows the flag
// while the guide works in both cases.
TEST_F(ClearResult, TheGuideAndDamageInfoButtonsOpenTheirPopups) {
    LogIn();
    for (bool damageInfo : {false, true}) {
        SCOPED_TRACE(damageInfo);
        FinishBattle(kNormal1_2, 2);
        GameData::bDamageInfo = damageInfo;
        Result_Clear* screen = OpenClear();
        ASSERT_NE(screen, nullptr);
        eng::Ref<Result_Clear> ref(screen);
        EXPECT_EQ(Visible(Result_Clear::kDamageInfo), damageInfo);
        if (damageInfo) {
            ASSERT_TRUE(Click(Result_Clear::kDamageInfo));
            EXPECT_EQ(PopupKind(), "DamageRankingPopUp");
            // Closed before the guide is opened, so that PopupKind() and the count of zero below
            // speak of the guide alone.
            ASSERT_TRUE(Click("m_CloseBtn"));
        }
        // The guide, closed without following a link, leaves the result as it was.
        ASSERT_TRUE(Click(Result_Clear::kGameGuide));
        EXPECT_EQ(PopupKind(), "GameGuidePopUp");
        ASSERT_TRUE(Click(GameGuidePopUp::kClose));
        EXPECT_EQ(Popups(), 0);
        EXPECT_TRUE(ref.get());
        EXPECT_EQ(Stack().back(), K::BattleWin);
        ASSERT_TRUE(Click(Result_Clear::kOk));
        ASSERT_EQ(Stack(), std::vector<K>{K::Lobby_Menu});
    }
}

// OK and Retry have the same outcome here: both return to the list of stages, and Retry does not
// open a party screen as it does for a story stage.
TEST_F(ClearResult, ACounterAttackStageLeadsBackToItsStageList) {
    LogIn();
    const int32_t stage = StageData(DungeonType::CtAtk, 1, 1).stageIndex();
    // (The world's entry level is above the player's: no next stage is offered.)
    for (const char* button : {Result_Clear::kOk, Result_Clear::kRetry}) {
        SCOPED_TRACE(button);
        FinishBattle(stage, 3);
        ASSERT_NE(OpenClear(), nullptr);
        ASSERT_TRUE(Click(button));
        EXPECT_EQ(Main::instance().mainState, MainState::Menu);
        EXPECT_EQ(Stack(), (std::vector<K>{K::Lobby_Menu, K::UI_CtAtkStgLst}));
        EXPECT_EQ(GameData::SelectStage->stageIndex(), stage);
    }
}

// Checks two separate counters: the entries per stage, which go up, and the guild's captures for
// the day, which go down.
TEST_F(ClearResult, AClearCountsTheEntriesOfEliteTribeAndCaptureStages) {
    LogIn();
    UserMain& user = UserMain::instance();
    // Set once for the whole run, not per row. The capture row takes it from 3 to 2, and the story
    // row after it expects 2 because it must leave it alone.
    GuildManager::instance().dayCaptureCtn = 3;
    struct Case {
        const char* what;
        int32_t stage;
        int32_t entriesAdded;
        int32_t captureLeft;
    };
    const std::vector<Case> cases = {
        {"elite", StageData(DungeonType::Elite, 1, 1).stageIndex(), 1, 3},
        {"tribe", StageData(DungeonType::TribeDungeon, 1, 1).stageIndex(), 1, 3},
        {"capture", StageData(DungeonType::CaptureDungeon, 1, 1).stageIndex(), 0, 2},
        {"story", kBoss1_5, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Entries are kept per stage, so the starting value is read for the stage of this row.
        const int32_t before = user.get_EliteTribeStageEnterCount(c.stage);
        FinishBattle(c.stage, 3);
        ASSERT_NE(OpenClear(), nullptr);
        EXPECT_EQ(user.get_EliteTribeStageEnterCount(c.stage), before + c.entriesAdded);
        EXPECT_EQ(GuildManager::instance().dayCaptureCtn, c.captureLeft);
        ASSERT_TRUE(Click(Result_Clear::kOk));
        ASSERT_EQ(Stack(), std::vector<K>{K::Lobby_Menu});
    }
}

// The rows depend on their order: the first raises the account from 17 to 19 stars without
// queueing anything, the second goes on from 19.
TEST_F(ClearResult, NewStarCountsOfTheFirstWorldQueueTheirTutorials) {
    LogIn();
    TutoManager& tuto = TutoManager::instance();
    // The account holds 17 stars of normal world 1 (its star achievement 129).
    struct Case {
        const char* what;
        int32_t mapWorld;
        int32_t stars;
        std::vector<std::string> queued;
    };
    const std::vector<Case> cases = {
        {"played from another world's map", 2, 19, {}},
        {"played from the first world's map", 1, 21, {"STAR_20", "STAR_21"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server->setReply("StgEnd", R"({"Data": {"ResultCode": 0, "AchiLst": [{"AchiIdx": 129, "RwdAchiIdx": 0, "ExeCnt": )" +
                                       std::to_string(c.stars) + "}]}}");
        FinishBattle(kBoss1_5, 3);
        GameData::AchieveWorldNum = c.mapWorld;
        GameData::AchieveDungeonType = int32_t(DungeonType::Normal);
        // The queue keeps growing, so the entries of this result are those from this position on.
        const size_t before = tuto.lvUpChecks().size();
        ASSERT_NE(OpenClear(), nullptr);
        EXPECT_EQ(UserMain::instance().get_ClearWorldStarAchieveCount(DungeonType::Normal, 1), c.stars);
        std::vector<std::string> queued;
        for (size_t i = before; i < tuto.lvUpChecks().size(); ++i)
            if (tuto.lvUpChecks()[i].rfind("STAR_", 0) == 0) queued.push_back(tuto.lvUpChecks()[i]);
        // Entries of other kinds were filtered out by their prefix, so tutorials queued for other
        // reasons do not disturb the comparison.
        EXPECT_EQ(queued, c.queued);
        ASSERT_TRUE(Click(Result_Clear::kOk));
    }
}

TEST_F(ClearResult, ASpecialDungeonClearTellsTheMissionsAndOffersOnlyOk) {
    // A special dungeon world of sub-kind 1 (world 9) in this test's tables.
    const int32_t world = StageData(DungeonType::Sp, 9, 0).stageIndex();
    // The new row is put in front of the one starting with 128, before LogIn(), so that it is
    // there when the tables are used.
    ReplaceIn(data / "tables" / "table_09.json", "\n[128, ",
              "\n[" + std::to_string(world) + R"(, 0, 0, 1, 0, 0, "", "", "Bonus Cave", "Now and then.", "world/s1.png"],)" + "\n[128, ");
    LogIn();
    // Shows that the row was really inserted. If the text to be replaced were not found, the test
    // would stop here and not fail later for an unclear reason.
    ASSERT_NE(TableDataManager::instance().get_WorldTableData(world), nullptr);
    // The world's index is that of its stage 0, so adding 1 gives its first stage, as with 8256
    // and 8257 for the daily dungeon.
    FinishBattle(world + 1, 3);
    ASSERT_NE(OpenClear(), nullptr);
    // The daily gauge's reward is taken for today.
    const MissionSpDungeonData* gauge = MissionManager::instance().get_MissionSpDungeonData(SpDungeonType::SpDaily);
    ASSERT_NE(gauge, nullptr);
    EXPECT_FALSE(gauge->m_bEnterOn);
    // The mission keeps the day of the month on which it was done; compared with today's, it shows
    // that this clear was the one recorded.
    EXPECT_EQ(gauge->m_nComDay, TimeManager::GameNow().day());
    EXPECT_EQ(ClearButtons(), (std::vector<std::pair<std::string, float>>{{"Btn_Ok", 0.f}}));
    EXPECT_TRUE(Played(SoundIndex::in_success));
    ASSERT_TRUE(Click(Result_Clear::kOk));
    EXPECT_EQ(Stack(), std::vector<K>{K::Lobby_Menu});
}

TEST_F(ClearResult, RetryReopensTheScreensOfTheStageKind) {
    LogIn();
    JsonValue list;
    ASSERT_TRUE(JsonParse(R"({"ComStgLst": [[8256, 0, 16777215, 5, 0, 0, "", "", "Gold Mine", "Gold every day.", "world/d1.png", 2]]})", list));
    // Two entries, because with a single one the daily dungeon would not offer the Retry button
    // clicked below.
    UserMain::instance().set_DungeonData(list);
    struct Case {
        const char* what;
        int32_t stage;
        std::vector<K> top;  // the screens on top of the lobby
    };
    const std::vector<Case> cases = {
        {"boss stage", kBoss1_5, {K::NormalStageInfoEnter, K::NormalStageSetPartyEnter}},
        {"elite stage", StageData(DungeonType::Elite, 1, 1).stageIndex(), {K::EliteStageInfoEnter, K::EliteStageSetPartyEnter}},
        {"daily dungeon", 8257, {K::EliteStageInfoEnter, K::EliteStageSetPartyEnter}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FinishBattle(c.stage, 3);
        ASSERT_NE(OpenClear(), nullptr);
        ASSERT_TRUE(Click(Result_Clear::kRetry));
        std::vector<K> expected{K::Lobby_Menu};
        expected.insert(expected.end(), c.top.begin(), c.top.end());
        EXPECT_EQ(Stack(), expected);
        // One cast serves all rows, so the party screen of elite stages and dungeons must be this
        // class or derived from it.
        auto* party = dynamic_cast<UI_NormalStgEnterSetParty*>(UI().NowUiBase());
        ASSERT_NE(party, nullptr);
        EXPECT_EQ(GameData::SelectStage->stageIndex(), c.stage);
        // Back to the lobby for the next case.
        Restart(true);
        LogIn();
        // The restart gave a new account state, so the dungeon list has to be set again for the
        // daily dungeon row.
        UserMain::instance().set_DungeonData(list);
    }
}

// Lets the server refuse the stage end while auto retry is on, and expects the way back to the
// lobby without any click.
TEST_F(ClearResult, ARefusedStageEndEndsTheBattleAtOnce) {
    LogIn();
    server->setFault({"StgEnd", testserver::FaultKind::ResultCode, 301, 1});
    UI().start_AutoRetry(DungeonType::Normal, 4);
    FinishBattle(kBoss1_5, 3);
    Open(UI_InfoType::BattleWin);
    ASSERT_TRUE(RunUntil([] { return Stack() == std::vector<K>{K::Lobby_Menu}; }));
    EXPECT_EQ(BattleManager::instance().battleState, BattleState::ReleaseBattle);
    // Still the login's value: a refused stage end grants nothing.
    EXPECT_EQ(UserMain::instance().playerExp(), 2150);
    // Auto retry has to end with the refusal as well, flag and count together, or it would go on
    // from the lobby.
    EXPECT_FALSE(GameData::bAutoRetry);
    EXPECT_EQ(GameData::nAutoRetryCount, 0);
}

// Watches the stars while they arrive, unlike the first test, which looks at them when they are
// done. Each landing is recognised by its sound.
TEST_F(ClearResult, TheStarsEarnedLandOneAfterAnother) {
    LogIn();
    for (int32_t stars : {1, 2, 3}) {
        SCOPED_TRACE(stars);
        FinishBattle(kBoss1_5, stars);
        Result_Clear* screen = OpenClear(S::WaitGetItem);
        ASSERT_NE(screen, nullptr);
        eng::Ref<Result_Clear> ref(screen);
        const auto landed = [&] {
            const auto& all = SoundManager::instance().playedSounds();
            // Counts from the position remembered for this battle, since earlier passes left their
            // star sounds in the list. The min keeps the start within the list if it has become
            // shorter than that position.
            return std::count(all.begin() + long(std::min(soundsBefore, all.size())), all.end(), SoundIndex::Star_result);
        };
        const auto shown = [&] {
            int n = 0;
            for (const auto& star : ref->m_aStar) n += star->object()->activeSelf() ? 1 : 0;
            return n;
        };
        // Each takes 0.3 s and starts 0.3 s after the one before.
        for (int32_t k = 1; k <= stars; ++k) {
            ASSERT_TRUE(RunUntil([&] { return landed() >= k; }, 60));
            // Waiting for at least k and then finding exactly k shows that two stars do not land
            // together.
            EXPECT_EQ(landed(), k);
            // The next one comes in as this one lands.
            EXPECT_GE(shown(), k);
            // With three stars, one or two may be visible when the first lands. On the last star,
            // min() removes the extra one, as there is no next star to come in.
            EXPECT_LE(shown(), std::min(k + 1, stars));
            EXPECT_NEAR(ref->m_aStar[size_t(k - 1)]->transform().localScale().x, 1.f, 1e-3f);
        }
        // Runs on past the last landing to show that no star beyond those earned follows.
        Step(30);
        EXPECT_EQ(landed(), stars);
        EXPECT_EQ(shown(), stars);
        EXPECT_TRUE(EffectAsked("Effect/UI/star_ui_StgClear"));
        EXPECT_TRUE(EffectAsked("Effect/UI/star_ui_00"));
        ASSERT_TRUE(Click(Result_Clear::kOk));
        ASSERT_EQ(Stack(), std::vector<K>{K::Lobby_Menu});
    }
}

TEST_F(ClearResult, TheOkButtonIsTheTablesTarget) {
    LogIn();
    FinishBattle(kBoss1_5, 3);
    Result_Clear* screen = OpenClear();
    ASSERT_NE(screen, nullptr);
    // The check needs the open screen, as it looks at the screen's own object. Comparing with an
    // empty list, and not with a flag, makes a failure print the entries concerned.
    EXPECT_EQ(CheckTutoTargets(TutoManager::instance(), "Result_Clear", screen->object()), std::vector<std::string>{});
}
