// The guild battle party screen against the local server: opened by a lobby row's attack, it seats
// the first team by attack range, loads the saved parties, fills both parties by the auto set and
// starts the fight (1024), whose reply leaves both sides' battle slots in GuildManager, saves the
// parties and hands over to the battle's loading state.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "app/Main.h"
#include "battle/flow/BattleManager.h"
#include "data/MoneyType.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/heroes/UnitIconCompare.h"
#include "social/guild/GuildManager.h"
#include "social/guild/screens/UI_GuildBattleEnter.h"
#include "testserver_guild/GuildFixture.h"
#include "ui/ScreenParts.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

using Enter = UI_GuildBattleEnter;

// A defender of the fight-start reply from member slot `slot`.
GuildUnitData Defender(int32_t slot) {
    // Just the slot index is set here. The flags the test reads, m_bFirst and m_bUse, are checked
    // on the list that OrderEnemySlots returns.
    GuildUnitData unit;
    unit.m_nGuildListIndex = slot;
    return unit;
}

// Reduces a line-up to its slot indices, order kept, so that one comparison covers both who fights
// and in which place.
std::vector<int32_t> Slots(const std::vector<GuildUnitData>& units) {
    std::vector<int32_t> out;
    for (const GuildUnitData& u : units) out.push_back(u.m_nGuildListIndex);
    return out;
}

// The vanguard word holds one member slot per four bits, the first position in the lowest nibble.
// 5 | (2 << 4) is 37: slot 5 leads, slot 2 follows, and the rows left over come after them in
// their incoming order. In the last case slot 9 is not among the rows, so its position yields
// nothing and slot 1 moves up to the front.
TEST(GuildBattleOrder, TheVanguardWordPlacesEachDefenderOnceThenTheUnorderedRows) {
    const struct {
        const char* name;
        int64_t word;
        std::vector<int32_t> rows;
        std::vector<int32_t> expected;
    } cases[] = {
        {"low nibble 3 leads", 3, {1, 2, 3}, {3, 1, 2}},
        {"two ordered, then the rows as they came", 5 | (2 << 4), {1, 2, 3, 4, 5, 6}, {5, 2, 1, 3, 4, 6}},
        // Empty positions hold 0: a member of slot 0 fights once, not once per empty position.
        {"slot 0 placed once", 2, {0, 1, 2}, {2, 0, 1}},
        {"a position naming nobody places nothing", 9 | (1 << 4), {1, 2}, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GuildUnitData> rows;
        for (int32_t slot : c.rows) rows.push_back(Defender(slot));
        // Decoding and ordering run as one chain here, so a wrong nibble order and a wrong
        // placement both show up in this result.
        const std::vector<GuildUnitData> out = Enter::OrderEnemySlots(DecodeVanguard(c.word), rows);
        EXPECT_EQ(Slots(out), c.expected);
        for (size_t i = 0; i < out.size(); ++i) {
            // The flags follow the final index, not whether the word named the defender. With six
            // rows, the sixth alone is neither first nor in use; with three rows, all three are
            // both.
            EXPECT_EQ(out[i].m_bFirst, i < 5) << i;
            EXPECT_EQ(out[i].m_bUse, i < 5) << i;
        }
    }
}

// Each pool entry is id, power, type. In the first case pass 1 takes hero 2 (400, type 4) although
// hero 1 has 500, because type 3 is skipped. Pass 2 then adds 1, 3, 4 and 5 by falling power,
// which fills the five places, and hero 6 goes to the backup.
TEST(GuildBattleAutoSet, StrongestOfEachTypeFirstThenByPower) {
    using H = Enter::AutoSetHero;
    const struct {
        const char* name;
        std::vector<H> pool;
        std::vector<int32_t> first, backup;
    } cases[] = {
        // Pass 1 skips the middle dealers (type 3): only the type-4 hero; pass 2 fills by power.
        {"types 3 and 4 only", {{1, 500, 3}, {2, 400, 4}, {3, 450, 3}, {4, 300, 4}, {5, 200, 3}, {6, 100, 3}}, {2, 1, 3, 4, 5}, {6}},
        // Equal top power: the earlier hero is kept, the later one waits for pass 2.
        {"equal top power", {{1, 300, 0}, {2, 300, 0}, {3, 100, 1}}, {1, 3, 2}, {}},
        // Power 0 is never kept for its type, but still fills by power.
        {"power 0", {{1, 0, 2}, {2, 50, 0}}, {2, 1}, {}},
        {"equal powers keep the pool order", {{1, 90, 0}, {2, 50, 3}, {3, 50, 3}, {4, 50, 3}, {5, 50, 3}, {6, 50, 3}, {7, 50, 3}},
         {1, 2, 3, 4, 5}, {6, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Enter::AutoSetPick pick = Enter::AutoSet(c.pool);
        // The lists are compared in order, not as sets: in the equal-power case a sort that
        // shuffled ties would fail even with the same five heroes chosen.
        EXPECT_EQ(pick.first, c.first);
        EXPECT_EQ(pick.backup, c.backup);
    }
}

// Shared path into the party screen for the tests below. The static lookups ask the UI again on
// each call, so a test holds no screen pointer across a Restart or a change of screen.
class GuildBattleParty : public GuildE2E {
protected:
    // From the battle lobby, a row's attack opens the party screen against that opponent.
    void OpenParty(size_t row = 1) {
        // A fatal assertion leaves just the function it stands in, so the wrapper is needed to
        // stop here, too, when the lobby did not open.
        ASSERT_NO_FATAL_FAILURE(OpenBattleLobby());
        // The row decides the opponent: the default row 1 is sent as PtnNum 12 in the start
        // request, row 2 as 13.
        ASSERT_TRUE(Tap(BattleLobby()->rows().at(row)->m_AttackBtn->object()));
        ASSERT_TRUE(RunUntil([] { return Party() != nullptr; }));
        Step(10);
    }
    // Null while another screen is current, which is why OpenParty can wait on it. Tests may
    // dereference it once OpenParty has succeeded.
    static Enter* Party() { return dynamic_cast<Enter*>(UI().NowUiBase()); }
    // Finds a hero's icon by table id among the pool icons, passing over empty references; null
    // when no icon has that id.
    static Unit_IconObj* PoolIcon(int32_t id) {
        for (const auto& r : Party()->pool())
            if (r.get() && r->tableID() == id) return r.get();
        return nullptr;
    }
    // Drops order and duplicates, for checks where the seat does not matter or where a repeated id
    // should shrink the count.
    std::set<int32_t> AsSet(const std::vector<int32_t>& v) { return {v.begin(), v.end()}; }
};

TEST_F(GuildBattleParty, TheFirstTeamIsSeatedByAttackRange) {
    // For each team size, entry i is the screen slot of the hero in place i of the attack-range
    // sort. With two heroes, place 0 sits in slot 1 and place 1 in slot 0; with five, place 0
    // takes slot 2. Each list uses exactly the slots 0 to n - 1, so indexing firstIds by slot
    // stays in range.
    const std::map<int, std::vector<int>> slotsByPlace = {{1, {0}}, {2, {1, 0}}, {5, {2, 1, 3, 0, 4}}};
    for (const auto& [n, slots] : slotsByPlace) {
        SCOPED_TRACE(n);
        LogInAtTwenty(true);
        ASSERT_NO_FATAL_FAILURE(OpenParty());
        for (int i = 0; i < n; ++i) ASSERT_TRUE(Tap(Party()->pool()[size_t(i)]->object()));
        ASSERT_EQ(Party()->firstIcons().size(), size_t(n));
        std::vector<Unit_IconObj*> sorted;
        // Sorting works on a copy of raw pointers, which leaves the screen's own icon list
        // untouched.
        for (const auto& r : Party()->firstIcons()) sorted.push_back(r.get());
        // The stable sort keeps heroes of equal range in firstIcons order. The expected seats
        // depend on that tie-break, so a plain sort could name other slots.
        std::stable_sort(sorted.begin(), sorted.end(), UnitIconCompare(SortType::AtkRange));
        ASSERT_EQ(Party()->firstIds().size(), size_t(n));
        for (int i = 0; i < n; ++i) {
            const int s = slots[size_t(i)];
            // Both sides of a seat are checked: the icon hangs under the slot's transform, and
            // firstIds lists the hero at that slot's index, so the id list runs in slot order
            // rather than in the order of the taps.
            EXPECT_EQ(sorted[size_t(i)]->object()->parent(), Party()->m_aFristPartyTr[size_t(s)].get()) << "place " << i;
            EXPECT_EQ(Party()->firstIds()[size_t(s)], sorted[size_t(i)]->tableID()) << "place " << i;
        }
        Restart();
    }
}

TEST_F(GuildBattleParty, SavedPartiesLoseTheHeroesNoLongerHeld) {
    // Hero 7 leaves the account.
    JsonValue heroes;
    // The reply file is edited before the login, so that the account is loaded without hero 7.
    ASSERT_TRUE(JsonParse(ReadFile(data / "server" / "GetMonLst.json"), heroes));
    JsonValue& list = heroes["Data"]["MonLst"];
    list.erase(std::remove_if(list.begin(), list.end(), [](const JsonValue& h) { return h["MonIdx"] == 7; }), list.end());
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the login below.
    std::ofstream(data / "server" / "GetMonLst.json") << JsonDump(heroes);
    LogInAtTwenty(true);
    // The saved parties are set after the login and before the screen opens, since the screen
    // picks them up as it opens. The backup is set to empty explicitly, so the check on backupIds
    // has a known start.
    UserMain::instance().set_GuildBattleParty(true, {12, 7, 10});
    UserMain::instance().set_GuildBattleParty(false, {});
    ASSERT_NO_FATAL_FAILURE(OpenParty());
    // Compared as a set, because seating by attack range may change the saved order of 12 and 10.
    EXPECT_EQ(AsSet(Party()->firstIds()), (std::set<int32_t>{12, 10}));
    EXPECT_TRUE(Party()->backupIds().empty());
    EXPECT_TRUE(PoolIcon(12)->m_bIsSelect);
    EXPECT_TRUE(PoolIcon(10)->m_bIsSelect);
    EXPECT_FALSE(PoolIcon(1)->m_bIsSelect);
}

TEST_F(GuildBattleParty, TheAutoSetDrawsFromTheWholePoolWhateverTheFilter) {
    LogInAtTwenty(true);
    ASSERT_NO_FATAL_FAILURE(OpenParty());
    ASSERT_TRUE(Tap(Party()->m_aTypeBtn[1]->object()));
    ASSERT_EQ(Party()->m_CurrentType, 1);
    size_t shown = 0;
    // Counts the icons left visible by the filter. If it hid none, the auto set would have nothing
    // hidden to draw from and the test would prove nothing.
    for (const auto& r : Party()->pool()) shown += ui::Shown(r) ? 1 : 0;
    ASSERT_LT(shown, Party()->pool().size()) << "the filter hides some heroes";
    ASSERT_TRUE(Tap(Party()->m_AutoSetBtn->object()));
    // Ten heroes in the pool: five in the first team, five in the backup, none twice.
    EXPECT_EQ(Party()->firstIds().size(), 5u);
    EXPECT_EQ(Party()->backupIds().size(), 5u);
    // Five and five ids make a set of ten only if no hero is in both parties or twice in one.
    std::set<int32_t> all = AsSet(Party()->firstIds());
    for (int32_t id : Party()->backupIds()) all.insert(id);
    EXPECT_EQ(all.size(), 10u);
    for (const auto& r : Party()->pool()) EXPECT_TRUE(r->m_bIsSelect) << r->tableID();
}

TEST_F(GuildBattleParty, TheStartFillsBothSidesSavesThePartiesAndLoadsTheBattle) {
    LogInAtTwenty(true);
    ASSERT_NO_FATAL_FAILURE(OpenParty());
    ASSERT_TRUE(Tap(Party()->m_AutoSetBtn->object()));
    // Copied before the start is pressed: the battle's loading state takes over from this screen,
    // and the lists are needed afterwards for comparison.
    const std::vector<int32_t> first = Party()->firstIds(), backup = Party()->backupIds();
    ASSERT_TRUE(Tap(Party()->m_StartBtn->object()));
    // Waits for the recorded state change instead of a fixed number of steps; the count of exactly
    // one also rejects a second hand-over seen at that moment.
    ASSERT_TRUE(RunUntil([&] { return std::count(mainStates.begin(), mainStates.end(), MainState::LoadGuildBattle) == 1; }));
    EXPECT_EQ(Payloads("BldAlcFightStart").at(0)["PtnNum"], 12);
    const GuildManager& guilds = GuildManager::instance();
    // The enemy in vanguard order 3, 1, 2, 4 … 15, the first five in use.
    ASSERT_EQ(guilds.enemyGuildUnitList.size(), 15u);
    const std::vector<int32_t> order = Slots(guilds.enemyGuildUnitList);
    EXPECT_EQ(std::vector<int32_t>(order.begin(), order.begin() + 4), (std::vector<int32_t>{3, 1, 2, 4}));
    EXPECT_EQ(guilds.enemyGuildUnitList[0].userNick(), "Fir");
    EXPECT_TRUE(guilds.enemyGuildUnitList[4].m_bFirst);
    EXPECT_FALSE(guilds.enemyGuildUnitList[5].m_bUse);
    ASSERT_EQ(guilds.enemyAlchemyDic.count(3), 1u);
    EXPECT_EQ(guilds.enemyAlchemyDic.at(3).size(), 2u);
    EXPECT_EQ(guilds.enemyAlchemyDic.at(1).size(), 1u);
    // The own side: the first team in slot order, then the backup.
    ASSERT_EQ(guilds.myGuildUnitList.size(), 10u);
    // Indices 0 to 4 are the first team and 5 to 9 the backup, so index 7 must be backup[2], with
    // both flags off.
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(guilds.myGuildUnitList[i].tableId(), i < 5 ? first[i] : backup[i - 5]) << i;
        EXPECT_EQ(guilds.myGuildUnitList[i].m_bFirst, i < 5) << i;
        EXPECT_EQ(guilds.myGuildUnitList[i].m_bUse, i < 5) << i;
    }
    // Must be a fatal check, as the next line dereferences the optional, which is undefined when
    // it is empty.
    ASSERT_TRUE(GameData::battlePartyList.has_value());
    EXPECT_EQ(GameData::battlePartyList->size(), 10u);
    EXPECT_EQ(UserMain::instance().get_GuildBattleParty(true), first);
    EXPECT_EQ(UserMain::instance().get_GuildBattleParty(false), backup);
    EXPECT_TRUE(GameData::UISaveQueue.contains(UI_InfoType::GuildBattle)) << "the lobby comes back after the battle";
}

TEST_F(GuildBattleParty, AShortFirstTeamOrARefusedStartChangesNothing) {
    LogInAtTwenty(true);
    ASSERT_NO_FATAL_FAILURE(OpenParty());
    // One hero is seated, four short of a team, so the start must stop at the popup and no request
    // may leave.
    ASSERT_TRUE(Tap(Party()->pool()[0]->object()));
    ASSERT_TRUE(Tap(Party()->m_StartBtn->object()));
    EXPECT_EQ(PopupText(), "Set five heroes in the first team.");
    EXPECT_EQ(Requests("BldAlcFightStart"), 0u);
    // The popup is closed first, so that the next taps reach the party screen.
    PopUpManager::instance().getLastPopUp()->TouchOkButton();
    Step(10);
    ASSERT_TRUE(Tap(Party()->m_AutoSetBtn->object()));
    server->setFault({"BldAlcFightStart", testserver::FaultKind::ResultCode, 20, 1, ""});
    ASSERT_TRUE(Tap(Party()->m_StartBtn->object()));
    // Both conditions are needed: the request is counted before its answer has been handled, and
    // the checks below are about the state after the refusal.
    ASSERT_TRUE(RunUntil([&] { return Requests("BldAlcFightStart") == 1 && !NetManager::instance().IsPending(NetRequest::BldAlcFightStart); }));
    Step(10);
    EXPECT_NE(Party(), nullptr) << "the screen stays";
    // The parties are saved on an accepted start, not on the press, so the refused one leaves the
    // saved first team empty.
    EXPECT_TRUE(UserMain::instance().get_GuildBattleParty(true).empty());
    EXPECT_TRUE(GuildManager::instance().enemyGuildUnitList.empty());
    EXPECT_EQ(std::count(mainStates.begin(), mainStates.end(), MainState::LoadGuildBattle), 0);
}

TEST_F(GuildBattleParty, AWordOrderingTwoDefendersFillsTheFrontFromTheUnorderedRows) {
    LogInAtTwenty(true);
    ASSERT_NO_FATAL_FAILURE(OpenParty(2));
    ASSERT_TRUE(Tap(Party()->m_AutoSetBtn->object()));
    ASSERT_TRUE(Tap(Party()->m_StartBtn->object()));
    ASSERT_TRUE(RunUntil([&] { return std::count(mainStates.begin(), mainStates.end(), MainState::LoadGuildBattle) == 1; }));
    EXPECT_EQ(Payloads("BldAlcFightStart").at(0)["PtnNum"], 13);
    // The same line-up as the second table case above, here from the server's reply: 5 and 2 are
    // ordered, then 1, 3, 4 and 6 follow as they came.
    EXPECT_EQ(Slots(GuildManager::instance().enemyGuildUnitList), (std::vector<int32_t>{5, 2, 1, 3, 4, 6}));
    EXPECT_TRUE(GuildManager::instance().enemyAlchemyDic.empty());
}

}  // namespace

namespace {

TEST_F(GuildBattleParty, TheEndReportNamesTheMatchAndItsAnswerOpensTheResultOrEndsTheGame) {
    const struct {
        const char* reply;
        bool refused;
    } cases[] = {{"BldAlcFightEnd.json", false}, {"variants/BldAlcFightEnd_refused.json", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        // The second argument swaps in this case's answer to the end report; the route up to the
        // battle is the same for both cases.
        LogInAtTwenty(true, {{"BldAlcFightEnd", GuildFile(c.reply)}});
        ASSERT_NO_FATAL_FAILURE(OpenParty());
        ASSERT_TRUE(Tap(Party()->m_AutoSetBtn->object()));
        ASSERT_TRUE(Tap(Party()->m_StartBtn->object()));
        ASSERT_TRUE(RunUntil([&] { return std::count(mainStates.begin(), mainStates.end(), MainState::LoadGuildBattle) == 1; }));
        // Read before the report goes out, because the accepted answer replaces the balance and
        // the gain is checked as new total minus this value.
        const int64_t held = UserMain::instance().playerPoint(MoneyType::BlkCo);
        BattleManager& battle = BattleManager::instance();
        // The kill count is written directly, with no fight played, and the report must carry the
        // same 7.
        battle.m_nGuildBattleKillCount = 7;
        battle.set_GuildBattleResult();
        ASSERT_TRUE(RunUntil([&] { return Requests("BldAlcFightEnd") == 1 && !NetManager::instance().IsPending(NetRequest::BldAlcFightEnd); }));
        const JsonValue sent = Payloads("BldAlcFightEnd").at(0);
        EXPECT_EQ(sent["PtnNum"], 12);
        EXPECT_EQ(sent["WinGudIdx"], 302) << "the enemy guild's index";
        EXPECT_EQ(sent["KillMonCnt"], 7);
        if (c.refused) {
            ASSERT_TRUE(RunUntil([&] { return std::count(mainStates.begin(), mainStates.end(), MainState::EndGame) == 1; }));
            // A refusal ends the game without paying anything: the balance is still the one held
            // before the report.
            EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::BlkCo), held);
        } else {
            ASSERT_TRUE(RunUntil([] { return UI().stack().back() == UI_InfoType::Result_GuildBattle; }));
            // The balance becomes the total of 53, while getBlackCoin holds just the difference.
            // Had the player held 50, it would be 3.
            EXPECT_EQ(GuildManager::instance().getBlackCoin, 53 - held);
            EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::BlkCo), 53);
            EXPECT_EQ(GuildManager::instance().getGuildPoint, 40);
            EXPECT_EQ(GuildManager::instance().myGuildData->guildRankPoint, 3440);
        }
        Restart();
    }
}

}  // namespace
