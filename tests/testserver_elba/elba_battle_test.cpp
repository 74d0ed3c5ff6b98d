// The relay tower's fight against the local server as the level-40 player: each side starts with
// what it had left, the HUD's panels name both players, the end writes every unit's state back and
// reports it before the win or lose screen opens, a fight left from the pause popup reports nothing,
// and the same seed plays the same fight.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "ElbaFixture.h"
#include "TestServer.h"
#include "app/Main.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/GameUIControl.h"
#include "battle/flow/hud/HudParts.h"
#include "battle/flow/hud/InGameUI.h"
#include "battle/skills/SkillComponent.h"
#include "battle/skills/SkillTypeControl.h"
#include "battle/units/BattleTrace.h"
#include "battle/units/ComponentController.h"
#include "battle/units/DataComponent.h"
#include "battle/units/UnitManager.h"
#include "engine/Random.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "social/guild/GuildManager.h"
#include "social/guild/GuildRecords.h"
#include "ui/TextReSize.h"
#include "ui/widgets/User_IconObj.h"

namespace {

using S = BattleState;

class ElbaBattle : public ElbaE2E {
protected:
    void TearDown() override {
        GameData::bAutoRetry = false;
        ElbaE2E::TearDown();
    }
    static BattleManager& BM() { return BattleManager::instance(); }
    static UnitManager& Units() { return UnitManager::instance(); }

    // Logs in, enters the tower (as `tower` has it, when given) and starts the fight of the
    // monster room on `floor` with `party`; true once the fight's set-up ran.
    bool StartFight(int32_t floor, const std::vector<int32_t>& party, const JsonValue* tower = nullptr) {
        if (tower) WriteElbaFile("tower.json", *tower);
        LogInLv40();
        UI().addUIMenu(UI_InfoType::ElbaUI);
        if (!Answered(NetRequest::ElbaEnter)) return false;
        Step(2);
        for (const auto& f : Elba().elbaDataList())
            if (f->floorNum() == floor) Elba().selectElbaData(f);
        if (!Elba().selectElbaData() || Elba().selectElbaData()->elbaType() != ElbaType::Monster) return false;
        GameData::battlePartyList = party;
        server->clearRequests();
        BM().ElbaBattleRun();
        return RunUntil([] { return BM().battleState == S::InitElbaBattle; }, 30 * 60);
    }
    static ComponentController* UnitOf(const UnitManager::UnitList& list, int32_t id, size_t nth = 0) {
        for (const auto& u : list)
            if (u && u->get_UnitData() && u->get_UnitData()->unitTableID() == id && nth-- == 0) return u.get();
        return nullptr;
    }
    static float HpShare(ComponentController* u) { return u->get_UnitData(StatType::Hp) / u->get_UnitData(StatType::MaxHp); }
    static SkillTypeControl* MainSkill(ComponentController* u) {
        SkillComponent* skills = u->skillComponent();
        return skills ? skills->mainControl() : nullptr;
    }
    // The unit as the fight leaves it: `hp` of `maxHp`, `left` of its main skill's delay to go.
    static void Leave(ComponentController* u, int32_t hp, int32_t maxHp, float left) {
        ASSERT_NE(u, nullptr);
        u->dataComponent()->MaxHp(maxHp);
        u->dataComponent()->set_Hp(hp);
        SkillTypeControl* skill = MainSkill(u);
        ASSERT_NE(skill, nullptr);
        ASSERT_GT(skill->skillDelay, 0.f);
        skill->SkillDelayTime = left * skill->skillDelay;
    }
    static UI_InfoType TopKind() {
        UIBase* top = UI().NowUiBase();
        return top ? top->uiInfoType() : static_cast<UI_InfoType>(-1);
    }
    static PvPPlayerInfo* Panel(int i) {
        InGameUI* hud = UI().GameUiCont() ? UI().GameUiCont()->inGameUI() : nullptr;
        return hud ? hud->pvpPlayerInfo[size_t(i)].get() : nullptr;
    }
    // A fight of floor 1 played on auto from its start to its result screen.
    uint64_t PlayFloor1(int32_t seed) {
        GameData::bBattleAuto = true;
        eng::Random::instance().InitState(seed);
        BattleTrace::instance().Start();
        EXPECT_TRUE(StartFight(1, {1, 5}));
        EXPECT_TRUE(RunUntil([] { return BM().battleState == S::ElbaBattleResult; }, 30 * 200));
        BattleTrace::instance().Stop();
        return BattleTrace::instance().hash();
    }
};

}  // namespace

// Stage 3's five enemies, the second dead since an earlier attempt; hero 1 at 0.7345 with a
// quarter of its charge, hero 5 unhurt and charged.
TEST_F(ElbaBattle, EachSideStartsWithWhatItHadLeftAndThePanelsNameBothPlayers) {
    JsonValue tower = Tower();
    tower["ElbaIdx"] = 3;
    tower["ElbaMonStatus"] = JsonValue::parse(R"([[0, 0, 0, 0, 0, 0, 0, 10000], [0, 0, 0, 0, 0, 0, 0, 0],
        [5000, 0, 0, 0, 0, 0, 0, 8000], [0, 0, 0, 0, 0, 0, 0, 5000], [2500, 0, 0, 0, 0, 0, 0, 2500]])");
    GuildManager::instance().enemyGuildData->guildIndex = 7;
    GuildManager::instance().enemyGuildData->Level = 3;
    ASSERT_TRUE(StartFight(6, {1, 5}, &tower));

    // Four enemies on the first four slots, in team order, with their carried HP and charge.
    struct Enemy {
        int32_t id, slot;
        float hp, delayLeft;
    };
    const Enemy enemies[] = {{1, 2, 1.f, 1.f}, {5, 6, 0.8f, 0.5f}, {11, 8, 0.5f, 1.f}, {12, 10, 0.25f, 0.75f}};
    ASSERT_EQ(Units().monUnitList.size(), 4u);
    EXPECT_EQ(BM().m_nEnemyTeamCount, 4);
    EXPECT_EQ(UnitOf(Units().monUnitList, 2), nullptr);
    for (const Enemy& e : enemies) {
        SCOPED_TRACE(e.id);
        ComponentController* u = UnitOf(Units().monUnitList, e.id);
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(u->roundStartPos(), e.slot);
        EXPECT_NEAR(HpShare(u), e.hp, 1e-3);
        EXPECT_NEAR(u->get_SkillCoolTimeGaugeValue(), e.delayLeft, 1e-3);
    }
    // The tower's teams fight without a guild.
    EXPECT_EQ(GuildManager::instance().enemyGuildData->guildIndex, 0);
    EXPECT_EQ(GuildManager::instance().enemyGuildData->Level, 0);

    ComponentController* hero1 = UnitOf(Units().heroUnitList, 1);
    ComponentController* hero5 = UnitOf(Units().heroUnitList, 5);
    ASSERT_NE(hero1, nullptr);
    ASSERT_NE(hero5, nullptr);
    EXPECT_NEAR(HpShare(hero1), 0.7345f, 1e-3);
    EXPECT_NEAR(hero1->get_SkillCoolTimeGaugeValue(), 0.75f, 1e-3);
    EXPECT_FLOAT_EQ(HpShare(hero5), 1.f);
    EXPECT_FLOAT_EQ(hero5->get_SkillCoolTimeGaugeValue(), 0.f);

    // The floor's player against the player, each bar at its side's HP share.
    PvPPlayerInfo* enemy = Panel(0);
    PvPPlayerInfo* own = Panel(1);
    ASSERT_NE(enemy, nullptr);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(enemy->m_userName.get()->text(), "Thorne");
    EXPECT_EQ(own->m_userName.get()->text(), UserMain::instance().playerNickName());
    EXPECT_FALSE(own->m_userName.get()->text().empty());
    ASSERT_NE(enemy->m_pUserIcon.get(), nullptr);
    EXPECT_EQ(enemy->m_pUserIcon.get()->m_TableID, 1);  // "RepMonIdx" 0 reads as 1
    float hp = 0.f, maxHp = 0.f;
    for (const auto& u : Units().monUnitList) {
        hp += u->get_UnitData(StatType::Hp);
        maxHp += u->get_UnitData(StatType::MaxHp);
    }
    EXPECT_NEAR(enemy->gaugeValue(), hp / maxHp, 1e-3);
    EXPECT_LT(enemy->gaugeValue(), 0.99f);
}

// Floor 1's team made [3, 4, 3, 6]: the second 3 reads the first's values, 6 (dead since an
// earlier attempt) eight zeros. At the end hero 1 has 1 of 3 HP and a quarter of its delay to go.
TEST_F(ElbaBattle, TheEndWritesEveryStateBackAndReportsItBeforeTheResultScreen) {
    struct Case {
        const char* name;
        bool won, timeOver;
        UI_InfoType screen;
    };
    const Case cases[] = {
        {"won", true, false, UI_InfoType::ElbaWin},
        {"lost", false, false, UI_InfoType::ElbaLose},
        {"lost on time", false, true, UI_InfoType::ElbaLose},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JsonValue tower = Tower();
        JsonValue& team = tower["ElbaLst"][0]["PartMonLst"];
        team.push_back(team[0]);
        team.push_back(team[0]);
        team[3]["MonIdx"] = 6;
        tower["ElbaMonStatus"] = JsonValue::parse(R"([[0, 0, 0, 0, 0, 0, 0, 10000], [5000, 0, 0, 0, 0, 0, 0, 6000],
            [0, 0, 0, 0, 0, 0, 0, 9000], [0, 0, 0, 0, 0, 0, 0, 0]])");
        ASSERT_TRUE(StartFight(1, {1, 5}, &tower));
        ASSERT_EQ(Units().monUnitList.size(), 3u);
        Leave(UnitOf(Units().heroUnitList, 1), 1000, 3000, 0.25f);
        Leave(UnitOf(Units().heroUnitList, 5), 2000, 2000, 0.f);
        Leave(UnitOf(Units().monUnitList, 3), 1000, 4000, 0.5f);
        Leave(UnitOf(Units().monUnitList, 3, 1), 3000, 4000, 1.f);
        Leave(UnitOf(Units().monUnitList, 4), 0, 4000, 1.f);
        if (HasFatalFailure()) return;
        BM().battleState = S::ElbaBattle;
        BM().m_bTimeOver = c.timeOver;
        if (c.won) BM().set_Win();
        else BM().set_Lose();

        // Written back before the answer: the carried states are the rows sent.
        ASSERT_TRUE(NetManager::instance().IsPending(NetRequest::ElbaEnd));
        const float hero1Hp = c.timeOver ? 0.f : 0.3333f;
        EXPECT_FLOAT_EQ(Elba().get_HeroElbaUnitData(1).hpPer(), hero1Hp);
        EXPECT_FLOAT_EQ(Elba().get_HeroElbaUnitData(1).skillCoolPerArr()[0], 0.75f);
        const std::vector<std::vector<float>> enemyStates =
            c.won ? std::vector<std::vector<float>>{{1.f, 0.f}, {1.f, 0.f}, {1.f, 0.f}, {1.f, 0.f}}
                  : std::vector<std::vector<float>>{{0.25f, 0.5f}, {0.f, 0.f}, {0.25f, 0.5f}, {0.f, 0.f}};
        ASSERT_EQ(Elba().monElbaUnitDataList().size(), 4u);
        for (size_t p = 0; p < 4; ++p) {
            EXPECT_FLOAT_EQ(Elba().monElbaUnitDataList()[p].hpPer(), enemyStates[p][0]) << p;
            EXPECT_FLOAT_EQ(Elba().monElbaUnitDataList()[p].skillCoolPerArr()[0], enemyStates[p][1]) << p;
        }

        ASSERT_TRUE(Answered(NetRequest::ElbaEnd));
        const std::vector<JsonValue> sent = Payloads("ElbaEnd");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]["ElbaIdx"], 1);
        EXPECT_EQ(sent[0]["ElbaClr"], c.won);
        const int32_t hp1 = c.timeOver ? 0 : 3333, hp5 = c.timeOver ? 0 : 10000;
        EXPECT_EQ(sent[0]["MonStatus"], JsonValue::parse("[[7500, 0, 0, 0, 0, 0, 0, " + std::to_string(hp1) +
                                                         ", 1], [10000, 0, 0, 0, 0, 0, 0, " + std::to_string(hp5) + ", 5]]"));
        // No time-out rule for the enemies: their HP is what they have.
        EXPECT_EQ(sent[0]["ElbaMonStatus"], JsonValue::parse(R"([[5000, 0, 0, 0, 0, 0, 0, 2500], [0, 0, 0, 0, 0, 0, 0, 0],
            [5000, 0, 0, 0, 0, 0, 0, 2500], [0, 0, 0, 0, 0, 0, 0, 0]])"));
        // The floors as answered, then the result screen.
        EXPECT_EQ(Elba().elbaDataList()[0]->bCom(), c.won);
        ASSERT_TRUE(RunUntil([&] { return TopKind() == c.screen; }, 60));
        TearDown();
        SetUp();
    }
}

TEST_F(ElbaBattle, ALostFightStopsTheRunAndOneLeftFromThePauseReportsNothing) {
    // A run loses floor 1: the lose screen, the run over.
    ASSERT_TRUE(StartFight(1, {1, 5}));
    UI().start_AutoRetry(DungeonType::Elba, 1);
    ASSERT_TRUE(GameData::bAutoRetry);
    ASSERT_TRUE(RunUntil([] { return BM().battleState == S::ElbaBattle; }, 30 * 60));
    BM().set_Lose();
    ASSERT_TRUE(RunUntil([] { return TopKind() == UI_InfoType::ElbaLose; }, 2000));
    Step(3);
    EXPECT_FALSE(GameData::bAutoRetry);
    TearDown();
    SetUp();

    // A run left from the pause popup: no report, no state changed, the run over, the game ended.
    ASSERT_TRUE(StartFight(1, {1, 5}));
    UI().start_AutoRetry(DungeonType::Elba, 1);
    ASSERT_TRUE(RunUntil([] { return BM().battleState == S::ElbaBattle; }, 30 * 60));
    Step(10);
    mainStates.clear();
    InGameUI* hud = UI().GameUiCont() ? UI().GameUiCont()->inGameUI() : nullptr;
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(Tap(hud->object()->Find("PauseBtn")));
    ASSERT_TRUE(RunUntil([] { return PopupKind() == "GamePausePopup"; }, 30));
    ASSERT_TRUE(Tap(PopUpManager::instance().getLastPopUp()->object()->Find("EndBtn")));
    ASSERT_TRUE(RunUntil([this] { return std::find(mainStates.begin(), mainStates.end(), MainState::EndGame) != mainStates.end(); }, 60));
    Step(30);
    EXPECT_TRUE(server->requests("ElbaEnd").empty());
    EXPECT_FALSE(GameData::bAutoRetry);
    EXPECT_FLOAT_EQ(Elba().get_HeroElbaUnitData(1).hpPer(), 0.7345f);
    EXPECT_FLOAT_EQ(Elba().monElbaUnitDataList()[1].hpPer(), 0.6f);
}

// Level-40 heroes against floor 1's level-1 team: the fight is won on its own and reported once.
TEST_F(ElbaBattle, TheSameSeedPlaysTheSameFight) {
    const uint64_t first = PlayFloor1(5);
    EXPECT_EQ(BM().battleResult, BattleResult::Win);
    ASSERT_TRUE(RunUntil([] { return TopKind() == UI_InfoType::ElbaWin; }, 2000));
    ASSERT_EQ(Payloads("ElbaEnd").size(), 1u);
    EXPECT_EQ(Payloads("ElbaEnd")[0]["ElbaClr"], true);
    Restart();
    EXPECT_EQ(PlayFloor1(5), first);
}
