// The boss and guild results against the local server: a whole world boss fight from the party
// screen to its result (105) with the damage report (1705), the last blow's reward and the return
// to the boss screen; the guild raid's result (47) with its time, cleared panel and report (1030);
// the guild battle's result (48) with the enemy team in rows and the back key swallowed.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Main.h"
#include "battle/flow/BattleManager.h"
#include "battle/units/BattleState.h"
#include "battle/units/UnitManager.h"
#include "data/DefineClass.h"
#include "data/MoneyType.h"
#include "data/tables/TableDataManager.h"
#include "modes/world_boss/screens/UI_WorldBoss_GameEnter.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/stages/Result_BossScreens.h"
#include "social/guild/GuildManager.h"
#include "social/guild/GuildRaidData.h"
#include "social/guild/GuildRecords.h"
#include "test_support/BareUnit.h"
#include "testserver_worldboss/WorldBossFixture.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {
using K = UI_InfoType;
}  // namespace

class WorldBossResults : public WorldBossE2E {};

// The fight runs out its time; every hero of the party is reported, those that dealt nothing
// included; the boss's health left is floored at 0; the last blow's reward is the gain on the
// server's total; OK goes back to the boss screen, which asks for the boss afresh.
TEST_F(WorldBossResults, AWorldBossFightIsReportedAndTheBossScreenComesBack) {
    LogIn({.replies = {{"GetUserInfo", Variant("GetUserInfo_lv40.json")},
                       {"WorldBossEnter", EnterWith(R"({"WorldBossHp": 1000, "WorldBossDmg": 900, "WorldBossDmgK": 1})")},
                       {"WorldBossCombatEnd", BossFile("variants/WorldBossCombatEnd_last.json")}},
           .edits = {}});
    OpenBoss();
    ASSERT_TRUE(Tap(TopPart("PlayBtn")));
    ASSERT_TRUE(RunUntil([] { return Shows(K::ServerWorldBossEnter); }, 100));
    auto* party = dynamic_cast<UI_WorldBoss_GameEnter*>(UI().NowUiBase());
    ASSERT_NE(party, nullptr);
    for (int32_t hero : {1, 12})
        for (const auto& r : party->unitIconList)
            if (r.get() && r.get()->tableID() == hero) {
                ASSERT_TRUE(Tap(r.get()->touchObject()));
            }
    ASSERT_EQ(party->PartyUnitTableList().size(), 2u);
    ASSERT_TRUE(Tap(TopPart("PlayBtn")));
    ASSERT_TRUE(RunUntil([] { return BattleManager::instance().battleState == BattleState::ServerWorldBossBattle; }));
    const int64_t held = UserMain::instance().get_ItemCount(MoneyType::GoBell, 0);
    ASSERT_TRUE(RunUntil([] { return Shows(K::Result_ServerWorldBoss) && !NetManager::instance().IsPending(NetRequest::WorldBossCombatEnd); },
                         int((DefineClass::MAX_SERVER_WORLD_BOSS_BATTLETIME + 30) * 30)));
    auto* result = dynamic_cast<Result_ServerWorldBoss*>(UI().NowUiBase());
    ASSERT_NE(result, nullptr);
    const auto sent = Payloads("WorldBossCombatEnd");
    ASSERT_EQ(sent.size(), 1u);
    const JsonValue& list = sent[0]["DmgLst"];
    ASSERT_EQ(list.size(), 2u) << list.dump();
    std::vector<int> ids;
    for (const JsonValue& pair : list) {
        ASSERT_EQ(pair.size(), 2u);
        ids.push_back(pair[0].get<int>());
        EXPECT_GE(pair[1].get<int64_t>(), 0);
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{1, 12}));
    EXPECT_EQ(LabelText("m_bossHpObj/m_bossProcessText"), result->m_nFightDamage >= 100 ? "0" : std::to_string(100 - result->m_nFightDamage));
    EXPECT_EQ(LabelText("totalDmgText"), std::to_string(result->m_nFightDamage));
    EXPECT_EQ(LabelText("playTimeText"), "03:00");
    EXPECT_EQ(PopupKind(), "RewardPopUp");
    EXPECT_EQ(PopUpManager::instance().rewardItemList()[0].itemCount(), 580 - held);
    EXPECT_EQ(UserMain::instance().get_ItemCount(MoneyType::GoBell, 0), 580);
    PopUpManager::instance().releaseAllPopUp();
    Step(3);
    server->clearRequests();
    ASSERT_TRUE(Tap(TopPart("m_btnOk")));
    ASSERT_TRUE(RunUntil([] { return Shows(K::ServerWorldBossUITitle) && !NetManager::instance().IsPending(NetRequest::WorldBossEnter); }));
    EXPECT_EQ(Payloads("WorldBossEnter").size(), 1u);
}

// A report without the last blow brings no popup.
TEST_F(WorldBossResults, NoLastBlowNoPopup) {
    LogIn40();
    Enter();
    BattleManager::instance().m_pRaidBossCon = nullptr;
    BattleManager::instance().roundPlayTime = 0.f;
    UI().addUIMenu(K::Result_ServerWorldBoss);
    ASSERT_TRUE(Answered(NetRequest::WorldBossCombatEnd));
    Step(5);
    EXPECT_EQ(Popups(), 0);
    auto* result = dynamic_cast<Result_ServerWorldBoss*>(UI().NowUiBase());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->m_nFightDamage, DefineClass::RaidBossHp) << "the boss fell";
    EXPECT_EQ(LabelText("m_bossHpObj/m_bossProcessText"), "0");
    EXPECT_EQ(Payloads("WorldBossCombatEnd").size(), 1u);
}

// The report names the party's own heroes, one that dealt nothing included; what fought beside
// them on their side (a summon, a timed copy, a tower, a raid boss) is left out, whatever it dealt.
TEST_F(WorldBossResults, TheDamageReportNamesOnlyThePartysOwnHeroes) {
    LogIn40();
    struct Case {
        const char* name;
        int32_t hero;
        int32_t damage;
        UNIT_OWNER owner;
        bool tower, raidBoss, reported;
    };
    const Case cases[] = {
        {"hero", 3, 120, UNIT_OWNER::Player, false, false, true},
        {"hero that dealt nothing", 5, 0, UNIT_OWNER::Player, false, false, true},
        {"summon", 6, 500, UNIT_OWNER::SummonUnit, false, false, false},
        {"copy", 4, 300, UNIT_OWNER::UnitCopy, false, false, false},
        {"tower", 2, 40, UNIT_OWNER::Player, true, false, false},
        {"raid boss", 1, 60, UNIT_OWNER::Player, false, true, false},
    };
    std::vector<std::unique_ptr<UnitData>> records;
    std::vector<std::vector<int32_t>> expected;
    UnitManager& units = UnitManager::instance();
    for (const Case& c : cases) {
        const UnitTableData* row = TableDataManager::instance().get_UnitTable(c.hero);
        ASSERT_NE(row, nullptr) << c.name;
        records.push_back(std::make_unique<UnitData>(c.hero, 0));
        auto unit = UnitShell({.name = c.name, .team = TeamType::Hero});
        unit->m_UnitOwner = c.owner;
        unit->m_bTowerUnit = c.tower;
        unit->m_bRaidBossUnit = c.raidBoss;
        AddCoreComponents(unit.get(), records.back().get(), row, {.hp = 1000})->set_AddDamageMeter(c.damage);
        units.heroUnitList.push_back(std::move(unit));
        if (c.reported) expected.push_back({c.hero, c.damage});
    }
    EXPECT_EQ(Result_ServerWorldBoss::DamageList(), expected);
    units.release_Unit();
}

// 12.5 s left of 90: 77 s fought. The guild's damage so far plus this fight's equal to the boss's
// full health clears the raid; the report sends the fight's damage and the reply's black coins
// are kept.
TEST_F(WorldBossResults, TheGuildRaidResult) {
    LogIn40();
    auto raid = std::make_shared<GuildRaidData>();
    raid->set_OpenStageIndex(6 * 4096 + 64 + 1);
    ASSERT_NE(raid->raidTable(), nullptr);
    const int32_t full = raid->BossHp();
    struct Case {
        int32_t before;
        bool cleared;
    };
    for (const Case c : {Case{full - DefineClass::RaidBossHp, true}, Case{full - DefineClass::RaidBossHp - 1, false}}) {
        SCOPED_TRACE(c.before);
        raid->TotalDmg = c.before;
        GuildManager::instance().guildRaidData = raid;
        BattleManager::instance().m_pRaidBossCon = nullptr;  // fallen: the whole fixed health dealt
        BattleManager::instance().roundPlayTime = 12.5f;
        GameData::SelectStage = StageData(6 * 4096 + 64 + 1);
        server->clearRequests();
        UI().addUIMenu(K::Result_BossRaid);
        ASSERT_TRUE(Answered(NetRequest::BldAlcRaidResult));
        Step(5);
        EXPECT_EQ(LabelText("playTimeText"), "01:17");
        EXPECT_EQ(Visible("m_clearInfoObj"), c.cleared);
        EXPECT_EQ(Visible("m_failInfoObj"), !c.cleared);
        if (!c.cleared) {
            EXPECT_EQ(LabelText("m_failInfoObj/m_bossProcessText"), "1");
        }
        const auto sent = Payloads("BldAlcRaidResult");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]["RaidDmg"], DefineClass::RaidBossHp);
        EXPECT_EQ(sent[0]["StgIdx"], 6 * 4096 + 64 + 1);
        EXPECT_EQ(UserMain::instance().get_ItemCount(MoneyType::BlkCo, 0), 23);
        UI().release_UI();
        Step(2);
    }
}

// Seven enemies: five in the first row, two in the second; the fallen ones dimmed; the back key
// does nothing on this screen.
TEST_F(WorldBossResults, TheGuildBattleResult) {
    LogIn40();
    GuildManager& guild = GuildManager::instance();
    guild.enemyGuildUnitList.clear();
    for (int i = 0; i < 7; ++i) {
        GuildUnitData unit(true, std::make_shared<UnitData>(1 + i % 6, 1, 10, 0, 1, nullptr, 0, 0, 0, nullptr));
        unit.m_bDie = i == 1 || i == 6;
        guild.enemyGuildUnitList.push_back(std::move(unit));
    }
    guild.getBlackCoin = 12;
    guild.getGuildPoint = 30;
    BattleManager::instance().m_nGuildBattleKillCount = 5;
    UI().addUIMenu(K::Result_GuildBattle);
    Step(5);
    auto* result = dynamic_cast<Result_GuildBattle*>(UI().NowUiBase());
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->m_EnemyUnitIconList.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        const Unit_IconObj* icon = result->m_EnemyUnitIconList[i].get();
        ASSERT_NE(icon, nullptr);
        const eng::Vector3 p = icon->object()->transform().localPosition();
        EXPECT_FLOAT_EQ(p.x, 122.f * float(i % 5)) << i;
        EXPECT_FLOAT_EQ(p.y, i < 5 ? 0.f : -122.f) << i;
        EXPECT_EQ(ui::Shown(icon->m_Mask2), i == 1 || i == 6) << i;
    }
    EXPECT_EQ(LabelText("m_KillCountTextImg"), "5");
    EXPECT_EQ(LabelText("m_GetDefaultBlackCoinText"), "12");
    EXPECT_EQ(LabelText("m_GetLootBlackCoinText"), "30");
    const MainState before = Main::instance().mainState;
    Back();
    Step(3);
    EXPECT_TRUE(Shows(K::Result_GuildBattle)) << "the back key is swallowed";
    EXPECT_EQ(Main::instance().mainState, before);
}
