// The challenge tower's manager against the local server: the portal list and its bad entries,
// a portal reset, the end report of a won and a lost floor with its reward, the saved party and
// the shop's bought slots and period.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "battle/flow/BattleManager.h"
#include "data/DungeonType.h"
#include "data/text/UI_InfoType.h"
#include "platform/Log.h"
#include "screens/stages/PvpResult_Clear.h"
#include "testserver_challenge_tower/TowerFixture.h"
#include "ui/UIManager.h"
#include "ui/widgets/Item_IconObj.h"

namespace {

// Runs the tower manager singleton through list, reset, end report, saved party and shop replies
// from the local server and reads its state back. Each test logs in first, and those that need
// portals then apply a list, since a floor can only be selected from the list held. A request's
// callback hands the reply to the manager, so the checks wait for Answered before they read
// anything. Fights are not played: the fixture goes straight to the end report, and the result
// screen is then read from the top of the UI.
const eng::DateTime kFarAhead = TimeManager::ParseExact("2099-01-01 00:00:00");

// Stage numbers of portals 1 to 3 in order, with 0 where the manager has no such portal, so a
// missing one shows up in the comparison instead of being dereferenced.
std::vector<int32_t> Stages(const ChallengeTowerManager& tower) {
    std::vector<int32_t> out;
    for (int32_t i = 1; i <= 3; ++i) {
        const ChallengeTowerStgData* p = tower.Portal(i);
        out.push_back(p ? p->StageNo() : 0);
    }
    return out;
}

}  // namespace

class TowerManager : public TowerE2E {
protected:
    // The floor of that list index fought to its result state and reported.
    void Fight(int32_t listIndex, bool won) {
        Tower().SelectListIndex(listIndex);
        BattleManager::instance().battleState = BattleState::ChallengeTowerBattleResult;
        Tower().EndBattle(won);
        ASSERT_TRUE(Answered(NetRequest::ChlTwCombatEnd));
        Step(2);
    }
    // Null when another kind of screen is on top, so callers assert it before use.
    static PvpResult_Clear* Result() { return dynamic_cast<PvpResult_Clear*>(UI().NowUiBase()); }
};

TEST_F(TowerManager, TheListSetsPortalsTimesAndTickets) {
    LogIn40();
    GetList();
    EXPECT_EQ(Stages(Tower()), (std::vector<int32_t>{6, 2, 7}));
    EXPECT_FALSE(Tower().IsComplete(1));
    EXPECT_TRUE(Tower().IsComplete(2));
    EXPECT_FALSE(Tower().IsComplete(3));
    // An index past the three portals reads as not complete rather than failing.
    EXPECT_FALSE(Tower().IsComplete(4));
    EXPECT_EQ(Tower().NextListResetTime(), kFarAhead);
    EXPECT_EQ(Tower().NextShopListResetTime(), kFarAhead);
    EXPECT_EQ(Held(MoneyType::ChallegeStone), 5);
    EXPECT_EQ(Held(MoneyType::ChallegePortalReset), 2);
    // The portal's concept row is its stage's; none is selected yet.
    ASSERT_NE(Tower().GetConceptData(3), nullptr);
    EXPECT_EQ(Tower().GetConceptData(3)->Mode(), ChallengeTowerMode::ESCORT);
    EXPECT_EQ(Tower().GetConceptData(4), nullptr);
    EXPECT_EQ(Tower().GetSelectConceptData(), nullptr);
    EXPECT_TRUE(Tower().GetSelectWaveData().empty());
    EXPECT_EQ(Tower().StageListIndex(), 0);

    // The escort floor brings its escorted hero to the player's side.
    Tower().SelectListIndex(3);
    EXPECT_EQ(Tower().StageListIndex(), 3);
    EXPECT_EQ(Tower().GetSelectWaveData().size(), 4u);
    Tower().SetWaveDataMyTeam();
    ASSERT_EQ(Tower().MyTeamWaveDataList().size(), 1u);
    EXPECT_TRUE(Tower().MyTeamWaveDataList()[0].IsModeTarget());
    Tower().LoadingEnemyWaveDataIndex(1);
    ASSERT_NE(Tower().LoadingEnemyWaveData(), nullptr);
    // Compares addresses, not contents: the loading row must be the very element of the selected
    // floor's rows, so it is only good while those rows stay in place.
    EXPECT_EQ(Tower().LoadingEnemyWaveData(), &Tower().GetSelectWaveData()[1]);
    // The floor has four rows, so 0 to 3 are valid and 4 is the first index that must give null.
    Tower().LoadingEnemyWaveDataIndex(4);
    EXPECT_EQ(Tower().LoadingEnemyWaveData(), nullptr);
    // The battle floor has no own team; the next list drops the escort's.
    Tower().SelectListIndex(1);
    Tower().SetWaveDataMyTeam();
    EXPECT_TRUE(Tower().MyTeamWaveDataList().empty());
}

TEST_F(TowerManager, BadPortalEntriesAreSkippedAndThreeKept) {
    LogIn40();
    Serve("ChlTwGetLst", TowerVariant("ChlTwGetLst_odd.json"));
    // The capture has to exist before the list is applied, or the two messages checked below would
    // be missed.
    platform::LogCapture log;
    GetList();
    // [1, 6] and "portal" are no portals; of the rest the first three count.
    EXPECT_EQ(Tower().Portal(1), nullptr);
    // Portals are looked up by their own number, not by their position in the reply: 1 is absent
    // while 4 is present, although no more than three are kept.
    ASSERT_NE(Tower().Portal(2), nullptr);
    EXPECT_EQ(Tower().Portal(2)->StageResult(), 2);
    EXPECT_NE(Tower().Portal(4), nullptr);
    EXPECT_EQ(Tower().Portal(5), nullptr);
    EXPECT_TRUE(log.containsSubstr("not three integers"));
    EXPECT_TRUE(log.containsSubstr("more than three portals"));
    // A selection the list lacks has no rows.
    Tower().SelectListIndex(1);
    EXPECT_EQ(Tower().GetSelectConceptData(), nullptr);
    EXPECT_TRUE(Tower().GetSelectWaveData().empty());
    Tower().LoadingEnemyWaveDataIndex(0);
    EXPECT_EQ(Tower().LoadingEnemyWaveData(), nullptr);
}

TEST_F(TowerManager, AResetReplacesPortalsAndKeepsTimesAndEntryTickets) {
    LogIn40();
    Serve("ChlTwGetLst", TowerVariant("ChlTwGetLst_expired.json"));
    GetList();
    const eng::DateTime listTime = Tower().NextListResetTime();
    // The shop's time is moved two days from the list's, so the checks after the reset can tell
    // the two apart and would notice either one being overwritten by the other.
    Tower().NextShopListResetTime(listTime.AddDays(2));
    Tower().SelectListIndex(3);
    // Built before the reset, for the last check that no own team is left over from the replaced
    // portals.
    Tower().SetWaveDataMyTeam();
    Net().SendChlTwReset([](const JsonValue& reply) { ChallengeTowerManager::instance().ChallengeTowerResetData(reply); });
    ASSERT_TRUE(Answered(NetRequest::ChlTwReset));
    EXPECT_EQ(Stages(Tower()), (std::vector<int32_t>{6, 3, 4}));
    EXPECT_FALSE(Tower().IsComplete(2));
    EXPECT_EQ(Tower().NextListResetTime(), listTime);
    EXPECT_EQ(Tower().NextShopListResetTime(), listTime.AddDays(2));
    EXPECT_EQ(Held(MoneyType::ChallegePortalReset), 1);
    EXPECT_EQ(Held(MoneyType::ChallegeStone), 5);
    EXPECT_TRUE(Tower().MyTeamWaveDataList().empty());
}

TEST_F(TowerManager, AWinClearsItsPortalWithoutANewListAndGrantsTheGain) {
    LogIn40();
    GetList();
    // Drops the list request just made, so the later check for no ChlTwGetLst covers only what the
    // fight itself sends.
    server->clearRequests();
    Fight(1, true);
    EXPECT_TRUE(Tower().BattleWin());
    EXPECT_TRUE(Tower().IsComplete(1));
    EXPECT_FALSE(Tower().IsComplete(3));
    EXPECT_TRUE(server->requests("ChlTwGetLst").empty());
    const std::vector<JsonValue> sent = Payloads("ChlTwCombatEnd");
    ASSERT_EQ(sent.size(), 1u);
    // StgNum is the portal's list index and StgIdx the stage behind it: portal 1 holds stage 6.
    EXPECT_EQ(sent[0]["StgNum"], 1);
    EXPECT_EQ(sent[0]["StgIdx"], 6);
    EXPECT_EQ(sent[0]["StgClr"], true);
    EXPECT_EQ(Held(MoneyType::ChallegeStone), 4);
    // The player logs in with 8 stones, and 8 + 10 = 18. The reward number below is that
    // difference.
    EXPECT_EQ(Held(MoneyType::EternityStone), 18);
    EXPECT_EQ(Tower().RewardItemNum(), 10);
    EXPECT_EQ(Tower().RewardItemType(), 86);
    // The result screen shows the gain.
    ASSERT_NE(Result(), nullptr);
    EXPECT_EQ(Result()->uiInfoType(), UI_InfoType::PvPWin);
    ASSERT_EQ(Result()->m_GetItemList.size(), 1u);
    ASSERT_NE(Result()->m_GetItemList[0].get(), nullptr);
    EXPECT_EQ(Result()->m_GetItemList[0].get()->type(), MoneyType::EternityStone);
    EXPECT_EQ(Result()->m_GetItemList[0].get()->have(), 10);
}

// The gain is what the reply adds to the stones already held, so a win whose reply leaves them at
// 8 has reward 0 and, like a loss, an empty item list.
TEST_F(TowerManager, ALossOrANoGainWinLeavesNoRewardIcon) {
    struct Case {
        const char* what;
        int32_t listIndex;
        bool won;
        const char* reply;  // a variant, or none for the fixture file
        UI_InfoType screen;
        int64_t tickets;
    };
    const Case cases[] = {
        {"lost", 3, false, nullptr, UI_InfoType::PvPLose, 3},
        {"won, stones as held", 1, true, "ChlTwCombatEnd_nothing.json", UI_InfoType::PvPWin, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        // SetUp resets the manager once per test, so the loop has to do it again or the second
        // case would start with the first one's portals and reward.
        Tower().reset();
        LogIn40();
        GetList();
        if (c.reply) Serve("ChlTwCombatEnd", TowerVariant(c.reply));
        Fight(c.listIndex, c.won);
        EXPECT_EQ(Tower().IsComplete(c.listIndex), c.won);
        // Tickets go from 5 to 3 in both cases but to 4 in the win test above, so the count is not
        // simply one less per fight.
        EXPECT_EQ(Held(MoneyType::ChallegeStone), c.tickets);
        EXPECT_EQ(Held(MoneyType::EternityStone), 8);
        EXPECT_EQ(Tower().RewardItemNum(), 0);
        ASSERT_NE(Result(), nullptr);
        EXPECT_EQ(Result()->uiInfoType(), c.screen);
        EXPECT_TRUE(Result()->m_GetItemList.empty());
    }
}

TEST_F(TowerManager, TheSavedPartyFillsTheSlots) {
    LogIn40();
    // The position in the saved vector is the place and 0 means nobody. Loading keeps the empty
    // place as a key with value 0 instead of leaving it out.
    UserMain::instance().set_PartyInfo(DungeonType::ChallengeTower, 0, {3, 0, 5});
    Tower().LoadPartList();
    EXPECT_EQ(Tower().PartyList(), (std::map<int32_t, int32_t>{{0, 3}, {1, 0}, {2, 5}}));
}

TEST_F(TowerManager, TheShopKeepsItsSlotsAndMovesItsPeriodByWholeDays) {
    LogIn40();
    Net().SendChlTwShopBuyLst([](const JsonValue& reply) { ChallengeTowerManager::instance().SetShopBuyList(reply); });
    ASSERT_TRUE(Answered(NetRequest::ChlTwShopBuyLst));
    EXPECT_EQ(Tower().ShopBuyList(), std::vector<int32_t>{2});
    EXPECT_TRUE(Tower().IsAlreadyBuy(2));
    EXPECT_FALSE(Tower().IsAlreadyBuy(1));
    // Bought twice on purpose: the slot is added once, behind the one the server listed.
    Tower().PurchaseItem(1);
    Tower().PurchaseItem(1);
    EXPECT_EQ(Tower().ShopBuyList(), (std::vector<int32_t>{2, 1}));

    // More slots than a period can hold: the first 64 are kept.
    JsonValue many;
    // Seventy different slots, 0 to 69, so the limit is what cuts the list and not the dropping of
    // duplicates.
    for (int32_t i = 0; i < 70; ++i) many["ChallengeTowerShopBuySlotLst"].push_back(i);
    Tower().SetShopBuyList(many);
    EXPECT_EQ(Tower().ShopBuyList().size(), ChallengeTowerManager::kMaxBoughtSlots);

    const eng::DateTime now = TimeManager::ParseExact("2026-12-25 10:00:00");
    struct Case {
        const char* end;
        const char* moved;
    };
    // The end moves by whole days until it is later than now, keeping its time of day. From the
    // 22nd at 09:00, three days give the 25th at 09:00, still an hour behind 10:00, so a fourth is
    // needed. An end equal to now counts as passed and moves one day.
    const Case cases[] = {
        {"2026-12-22 09:00:00", "2026-12-26 09:00:00"},  // three days and an hour behind
        {"2026-12-25 10:00:00", "2026-12-26 10:00:00"},  // just reached
        {"2026-12-25 11:00:00", "2026-12-25 11:00:00"},  // still ahead: unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        Tower().NextShopListResetTime(TimeManager::ParseExact(c.end));
        Tower().MoveShopPeriodPast(now);
        EXPECT_EQ(Tower().NextShopListResetTime(), TimeManager::ParseExact(c.moved));
    }
}
