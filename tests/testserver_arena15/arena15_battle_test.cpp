// The fifteen-unit arena's battle against rival B's stored parties, from the fight's start to its
// result screen: each round's two teams, the round stamps, the three rounds fought whatever the
// first two gave, the end report and the result screen's points and rewards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Main.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/GameUIControl.h"
#include "battle/flow/hud/HeroInfoObjUI.h"
#include "battle/flow/hud/InGameUI.h"
#include "battle/units/BattleTrace.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitManager.h"
#include "data/DungeonType.h"
#include "data/MoneyType.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "modes/arena15/screens/RankBattle15ResultEffect.h"
#include "modes/arena15/screens/Result_RankBattle15.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "testserver_arena15/Arena15Fixture.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/UIManager.h"
#include "ui/widgets/Item_IconObj.h"

namespace {

using S = BattleState;

BattleManager& BM() { return BattleManager::instance(); }

// Every unit the HUD's hero bars hold is one of the battle's listed units.
bool HudHoldsOnlyListedUnits() {
    GameUIControl* hud = UIManager::instance().GameUiCont();
    InGameUI* screen = hud ? hud->inGameUI() : nullptr;
    if (!screen) return true;
    UnitManager& units = UnitManager::instance();
    auto listed = [&](const ComponentController* u) {
        for (const auto* list : {&units.heroUnitList, &units.monUnitList})
            for (const auto& x : *list)
                if (x.get() == u) return true;
        return false;
    };
    std::vector<HeroInfoObjUI*> bars = {screen->m_HeroInfoObjUI.get()};
    if (auto* rank15 = dynamic_cast<InGameRankBattle15UI*>(screen)) bars.push_back(rank15->m_EnemyInfoObjUI.get());
    for (HeroInfoObjUI* bar : bars)
        if (bar)
            for (const ComponentController* u : bar->heroConList())
                if (!listed(u)) return false;
    return true;
}

}  // namespace

class Arena15Battle : public Arena15E2E {
protected:
    // Saved round parties: the five strongest, then 3 and 5 (levels 8 and 5) alone.
    void StartAgainstB(uint32_t seed) {
        UserMain& account = UserMain::instance();
        account.set_PartyInfo(DungeonType::Rank15, 0, {1, 2, 6, 4, 8});
        account.set_PartyInfo(DungeonType::Rank15, 1, {3});
        account.set_PartyInfo(DungeonType::Rank15, 2, {5});
        Enter();
        RankBattle15_UserData* me = Arena15().myRankData();
        me->clearParties();
        for (int r = 0; r < 3; ++r) me->set_MyPartySet(r, account.get_PartyInfo(DungeonType::Rank15, r));
        me->reset_BattlePoint();
        RankBattle15Manager::Record b = Rival(kRivalB);
        ASSERT_TRUE(b);
        FetchParties(*b);
        Arena15().battleEnemyUser(b);
        eng::Random::instance().InitState(seed);
        Arena15().RankBattle15Start();
        ASSERT_TRUE(RunUntil([] { return BM().battleState == S::RankBattle15; }, 30 * 60));
    }
};

TEST_F(Arena15Battle, ThreeRoundsAgainstTheRivalsRoundPartiesEndInTheReport) {
    LogIn40();
    StartAgainstB(7);
    UnitManager& units = UnitManager::instance();
    // Round 1: the five against B's level-1 hero at the enemy area's first middle slot.
    EXPECT_EQ(units.heroUnitList.size(), 5u);
    ASSERT_EQ(units.monUnitList.size(), 1u);
    EXPECT_EQ(units.monUnitList[0]->roundStartPos(), 6);
    EXPECT_TRUE(HudHoldsOnlyListedUnits());

    ASSERT_TRUE(RunUntil([] { return BM().battleState == S::RankBattle15RoundEnd; }, 30 * 300));
    EXPECT_TRUE(Arena15().bRoundResult[0]);
    // The stamp under the HUD, in front of it.
    eng::Ref<eng::Object> stamp = BM().m_ResultObj;
    ASSERT_TRUE(stamp.get());
    auto* effect = stamp.get()->GetComponent<RankBattle15ResultEffect>();
    ASSERT_TRUE(effect);
    EXPECT_TRUE(effect->won);
    EXPECT_EQ(effect->m_ResultImg.get()->spriteName(), "WinTextImg");
    EXPECT_EQ(stamp.get()->transform().localPosition().z, -20.f);
    EXPECT_EQ(stamp.get()->parent(), UIManager::instance().GameUiCont()->inGameUI()->object());
    // Two seconds on, the stamp goes and round 2 starts with both teams new.
    int roundEndFrames = 0;
    while (BM().battleState == S::RankBattle15RoundEnd && roundEndFrames < 30 * 5) {
        Step(1);
        ++roundEndFrames;
    }
    EXPECT_NEAR(roundEndFrames / 30.0, 2.0, 0.1);
    EXPECT_FALSE(stamp.get());
    ASSERT_TRUE(RunUntil([] { return BM().battleState == S::RankBattle15; }, 30 * 5));
    EXPECT_EQ(units.heroUnitList.size(), 1u);
    ASSERT_EQ(units.monUnitList.size(), 5u);
    std::vector<int32_t> slots;
    for (const auto& u : units.monUnitList) slots.push_back(u->roundStartPos());
    std::sort(slots.begin(), slots.end());
    EXPECT_EQ(slots, (std::vector<int32_t>{6, 7, 8, 9, 10}));
    // Hero 1 of B wears a stone: its options are on the unit; the party was given B's tree.
    for (const auto& u : units.monUnitList) {
        const UnitData* data = u->get_UnitData();
        EXPECT_EQ(data->AlchemyOptionList() != nullptr, data->unitTableID() == 1) << data->unitTableID();
    }
    EXPECT_TRUE(Arena15().battleEnemyUser()->teamSkillTree());
    EXPECT_TRUE(HudHoldsOnlyListedUnits());

    // Five level-99 heroes take round 2; round 3 is won again.
    ASSERT_TRUE(RunUntil([] { return BM().battleState == S::RankBattle15Result; }, 30 * 900));
    EXPECT_EQ(Arena15().bRoundResult, (std::array<bool, 3>{true, false, true}));
    ASSERT_TRUE(Answered(NetRequest::Rk15End));
    const auto sent = Payloads("Rk15End");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["WinLst"], "1,0,1");
    EXPECT_EQ(sent[0]["PtnID"], kRivalB);
    ASSERT_TRUE(RunUntil([] { return UI().NowUiBase() && UI().NowUiBase()->uiInfoType() == UI_InfoType::RankBattle15Win; }));
    EXPECT_EQ(LabelText("PointObj/m_getPoint"), "1230(+30)");
}

// Two won rounds still play the third.
TEST_F(Arena15Battle, TheThirdRoundIsFoughtAfterTwoWins) {
    LogIn40();
    // B with one level-1 hero in each round.
    const std::string hero = R"({"MonIdx": 2, "EvIdx": 1, "PmtRare": 1, "MonLv": 1, "TrdCnt": 0, "SkLv": [1, 1, 1, 1],
        "ApySknNum": 0, "EquiGrds": 0, "EquiRefs": 0, "PmtMtrGrds": 0})";
    Serve("GetMonParties",
          R"({"Data": {"ResultCode": 0, "MonPartLst": {"1": )" + hero + R"(, "6": )" + hero + R"(, "11": )" + hero + "}}}");
    int starts = 0;
    BattleManager::onStateEntered = [&starts](S s) { starts += s == S::RankBattle15RoundStart; };
    StartAgainstB(3);
    ASSERT_TRUE(RunUntil([] { return BM().battleState == S::RankBattle15Result; }, 30 * 900));
    BattleManager::onStateEntered = nullptr;
    EXPECT_EQ(starts, 2);
    ASSERT_TRUE(Answered(NetRequest::Rk15End));
    EXPECT_EQ(Payloads("Rk15End")[0]["WinLst"], "1,1,1");
}

TEST_F(Arena15Battle, TheSameSeedPlaysTheSameBattle) {
    LogIn40();
    auto play = [this](uint32_t seed) {
        BattleTrace::instance().Start();
        StartAgainstB(seed);
        EXPECT_TRUE(RunUntil([] { return BM().battleState == S::RankBattle15Result; }, 30 * 900));
        BattleTrace::instance().Stop();
        return BattleTrace::instance().hash();
    };
    const uint64_t first = play(21);
    // A fresh start of the game plays it again.
    Restart();
    Arena15().reset();
    LogIn40();
    EXPECT_EQ(play(21), first);
}

// The result screen's three points forms and the rewards' places.
TEST_F(Arena15Battle, ResultShowsThePointsChangeAndTheRewards) {
    struct Case {
        const char* reply;  // the Rk15End reply: a variant file when it ends in .json; the fixture when empty
        const char* points;
        bool mirrored;
        size_t rewards;
    };
    const Case cases[] = {
        {"", "1230(+30)", false, 2},
        {R"({"Data": {"ResultCode": 0, "Rk15P": 1200, "UserInfo": {}}})", "1200(0)", false, 0},
        {"Rk15End_loss.json", "1188(-12)", true, 0},
    };
    LogIn40();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        UserMain::instance().updateSeverPoint(MoneyType::Gold, 5000000000);
        UserMain::instance().updateSeverPoint(MoneyType::GoBell, 480);
        Enter();
        Arena15().battleEnemyUser(Rival(kRivalB));
        const std::string reply = c.reply;
        if (reply.ends_with(".json")) Serve("Rk15End", ArenaVariant(reply));
        else if (!reply.empty()) Serve("Rk15End", reply);
        Arena15().endRankBattle15({true, false, true});
        ASSERT_TRUE(Answered(NetRequest::Rk15End));
        ASSERT_TRUE(RunUntil([] { return dynamic_cast<Result_RankBattle15*>(UI().NowUiBase()) != nullptr; }));
        Step(2);
        auto* result = dynamic_cast<Result_RankBattle15*>(UI().NowUiBase());
        EXPECT_EQ(LabelText("PointObj/m_getPoint"), c.points);
        EXPECT_EQ(result->m_winShowObjs[0].get()->transform().localScale().y < 0.f, c.mirrored);
        EXPECT_EQ(result->m_winShowObjs[1].get()->activeSelf(), !c.mirrored);
        EXPECT_EQ(result->m_RoundResult[1].get()->spriteName(), "LoseTextImg");
        ASSERT_EQ(result->m_GetItemList.size(), c.rewards);
        if (c.rewards == 2) {
            EXPECT_FLOAT_EQ(result->m_GetItemList[0].get()->transform().localPosition().x, -47.5f);
            EXPECT_FLOAT_EQ(result->m_GetItemList[1].get()->transform().localPosition().x, 47.5f);
        }
        UI().release_UI();
        Step(2);
    }
}
