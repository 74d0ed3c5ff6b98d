// A league fight from the main screen's start to the menu again, against the local server: the
// rival's search and the fight's start (1801, 1802), the match screen's countdown, the battle on
// the league's map with the saved fifteen-slot party, the end report (1803), the result screen
// (41) with the score, the streak and the rewards, and the counter-attack menu reopening the league.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Main.h"
#include "battle/flow/BattleManager.h"
#include "battle/units/BattleTrace.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitManager.h"
#include "data/DungeonType.h"
#include "data/MoneyType.h"
#include "engine/Random.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "screens/stages/PvpResult_Clear.h"
#include "testserver_league/LeagueFixture.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/widgets/Item_IconObj.h"

namespace {

using S = BattleState;
using K = UI_InfoType;

BattleManager& BM() { return BattleManager::instance(); }

}  // namespace

class LeagueBattle : public LeagueE2E {
protected:
    void SetUp() override {
        LeagueE2E::SetUp();
        ColosseumOfBloodManager::instance().reset();
    }
    // Heroes 1 and 3 on slots 0 and 12, then the start pressed on 109 and the countdown run out.
    void StartFight(uint32_t seed) {
        std::vector<int32_t> slots(15, 0);
        slots[0] = 1;
        slots[12] = 3;
        UserMain::instance().set_PartyInfo(DungeonType::ColosseumOfBlood, 0, slots);
        OpenLeague();
        eng::Random::instance().InitState(seed);
        ASSERT_TRUE(Tap(TopPart("BtnStart")));
        ASSERT_TRUE(RunUntil([] { return BM().battleState == S::ColosseumOfBloodBattle; }, 30 * 60));
    }
};

TEST_F(LeagueBattle, TheSavedPartyFightsTheRivalAndTheResultShowsTheStreakAndRewards) {
    LogInLevel40();
    StartFight(5);
    EXPECT_EQ(Main::instance().mainState, MainState::ColosseumOfBloodBattle);
    // Both heroes fight, the one on slot 12 too; the rival's three.
    UnitManager& units = UnitManager::instance();
    std::set<int32_t> heroes, rivals;
    for (const auto& u : units.heroUnitList) heroes.insert(u->get_UnitData()->unitTableID());
    for (const auto& u : units.monUnitList) rivals.insert(u->get_UnitData()->unitTableID());
    EXPECT_EQ(heroes, (std::set<int32_t>{1, 3}));
    EXPECT_EQ(rivals, (std::set<int32_t>{3, 4, 6}));

    ASSERT_TRUE(RunUntil([] { return BM().battleState == S::ColosseumOfBloodBattleResult; }, 30 * 600));
    ASSERT_TRUE(Answered(NetRequest::BloodsCombatEnd));
    const auto sent = Payloads("BloodsCombatEnd");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["PtnID"], 3107);
    EXPECT_EQ(sent[0]["PtnSerIdx"], 1);
    EXPECT_EQ(sent[0]["WinFlg"], true);
    ASSERT_TRUE(RunUntil([] { return OnTop(K::PvPWin); }));
    Step(5);
    auto* result = dynamic_cast<PvpResult_Clear*>(UI().NowUiBase());
    ASSERT_TRUE(result);
    EXPECT_EQ(LabelText("RankInfoTr/m_getExp"), "1230(+30)");
    EXPECT_TRUE(ui::Shown(result->TxtConsecutive));
    EXPECT_EQ(LabelText("TxtConsecutive"), "3 wins in a row (+15)");
    std::vector<std::pair<MoneyType, int64_t>> rewards;
    for (const auto& r : result->m_GetItemList)
        if (const Item_IconObj* icon = r.get()) rewards.emplace_back(icon->type(), icon->have());
    EXPECT_NE(std::find(rewards.begin(), rewards.end(), std::pair<MoneyType, int64_t>{MoneyType::WtBell, 5}), rewards.end());
    EXPECT_EQ(std::count_if(rewards.begin(), rewards.end(), [](const auto& r) { return r.second == 3; }), 1);

    // OK: the battle left, the menu back, and from it the league again.
    server->clearRequests();
    ASSERT_TRUE(Tap(TopPart("m_Btn_Ok")));
    ASSERT_TRUE(RunUntil([] { return Main::instance().mainState == MainState::Menu && OnTop(K::ColosseumOfBlood); }, 30 * 60));
    EXPECT_EQ(server->requests("BloodsEnter").size(), 1u);
    EXPECT_FALSE(League().IsBattling());
    const std::vector<UI_InfoType> stack = UI().stack();
    EXPECT_NE(std::find(stack.begin(), stack.end(), K::CounterAttack), stack.end());
}

TEST_F(LeagueBattle, TheSameSeedFightsTheSameBattle) {
    LogInLevel40();
    auto play = [this](uint32_t seed) {
        BattleTrace::instance().Start();
        StartFight(seed);
        EXPECT_TRUE(RunUntil([] { return BM().battleState == S::ColosseumOfBloodBattleResult; }, 30 * 600));
        BattleTrace::instance().Stop();
        return BattleTrace::instance().hash();
    };
    const uint64_t first = play(11);
    Restart();
    ColosseumOfBloodManager::instance().reset();
    LogInLevel40();
    EXPECT_EQ(play(11), first);
}
