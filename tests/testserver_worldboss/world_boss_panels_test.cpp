// The boss panels of the world boss and guild raid HUDs, fed the damage of a battle: the world
// boss's progress capped at the server's hit points and frozen once full, an empty bar for no hit
// points; the guild raid's walk up the damage ranking with its notice and the damage still needed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/flow/hud/BossInfoPanels.h"
#include "engine/Object.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "social/guild/GuildManager.h"
#include "social/guild/GuildRaidData.h"
#include "testserver_worldboss/WorldBossFixture.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/TextMesh.h"
#include "ui/ScreenParts.h"

class WorldBossPanels : public WorldBossE2E {
protected:
    template <class Panel>
    Panel* Make(void (*add)(eng::Object*)) {
        eng::Object* hud = eng::Object::Create("Hud");
        add(hud);
        Step(1);
        return hud->GetComponentInChildren<Panel>(true);
    }
    static std::string Text(const eng::Ref<tk::TextMesh>& t) { return t.get() ? t->text() : "<none>"; }
    static float Bar(const eng::Ref<tk::ProgressBar>& b) { return b.get() ? b->value() : -1.f; }
};

TEST_F(WorldBossPanels, TheWorldBossProgressIsCappedAndFreezesWhenFull) {
    LogIn40();
    Serve("WorldBossEnter", EnterWith(R"({"WorldBossHp": 1000, "WorldBossDmg": 900, "WorldBossDmgK": 1})"));
    Enter();
    auto* panel = Make<InGameServerWorldBossInfoUI>(&AddServerWorldBossInfoUI);
    ASSERT_NE(panel, nullptr);
    panel->initUI(nullptr);
    panel->m_nMaxHp = 1000000;
    EXPECT_EQ(Text(panel->m_progressText), "900/1000");
    struct Step {
        int32_t dealt;
        const char* progress;
        float bar;
    };
    for (const Step s : {Step{50, "950/1000", 0.95f}, Step{200, "1000/1000", 1.f}, Step{300, "1000/1000", 1.f}}) {
        SCOPED_TRACE(s.dealt);
        panel->set_GaugeValue(1000000 - s.dealt);
        EXPECT_EQ(Text(panel->m_bossTotalDmg), std::to_string(s.dealt));
        EXPECT_EQ(Text(panel->m_progressText), s.progress);
        EXPECT_FLOAT_EQ(Bar(panel->m_progressbar), s.bar);
    }

    Serve("WorldBossEnter", EnterWith(R"({"WorldBossHp": 0, "WorldBossDmg": 0, "WorldBossDmgK": 0})"));
    Enter();
    platform::LogCapture log;
    auto* empty = Make<InGameServerWorldBossInfoUI>(&AddServerWorldBossInfoUI);
    empty->initUI(nullptr);
    empty->m_nMaxHp = 1000;
    empty->set_GaugeValue(900);
    EXPECT_FLOAT_EQ(Bar(empty->m_progressbar), 0.f);
    EXPECT_TRUE(log.containsSubstr("WorldBossHp is 0"));
}

// Stored damage 100 at rank 4 under 150, 300 and 900: 50 to go; 51 dealt passes rank 3 with the
// notice, and the next target asks for 300 − 100 − 51.
TEST_F(WorldBossPanels, TheGuildRaidPanelWalksUpTheRanking) {
    LogIn40();
    const int64_t me = UserMain::instance().UserID();
    auto raid = std::make_shared<GuildRaidData>();
    raid->set_OpenStageIndex(6 * 4096 + 64 + 1);
    ASSERT_NE(raid->raidTable(), nullptr);
    raid->TotalDmg = 1000;
    const int64_t others[] = {me + 1, me + 2, me + 3};
    const int32_t damages[] = {900, 300, 150};
    for (int k = 0; k < 3; ++k) {
        raid->RaidDmgRankList.emplace_back(others[k], damages[k]);
        raid->RaidDmgRankList.back().Rank = k + 1;
    }
    raid->RaidDmgRankList.emplace_back(me, 100);
    raid->RaidDmgRankList.back().Rank = 4;
    GuildManager::instance().guildRaidData = raid;

    auto* panel = Make<InGameRaidBossInfoUI>(&AddRaidBossInfoUI);
    ASSERT_NE(panel, nullptr);
    panel->m_nMaxHp = 0.f;
    panel->initUI(nullptr);
    panel->m_nMaxHp = 100000.f;
    panel->m_nTotalDmg = 0;
    EXPECT_EQ(Text(panel->m_CurrentRankText), "No. 4");
    EXPECT_EQ(Text(panel->m_NextRankDmgText), "50 more damage to rank up");
    EXPECT_EQ(panel->rankUps, 0);
    panel->set_GaugeValue(100000.f - 50.f);
    EXPECT_EQ(Text(panel->m_CurrentRankText), "No. 4") << "50 only reaches 150";
    panel->set_GaugeValue(100000.f - 51.f);
    EXPECT_EQ(Text(panel->m_CurrentRankText), "No. 3");
    EXPECT_EQ(panel->rankUps, 1);
    EXPECT_EQ(Text(panel->m_RankUpText), "Rank 3!");
    EXPECT_EQ(Text(panel->m_NextRankDmgText), "149 more damage to rank up");
    const int64_t max = raid->raidTable()->BossMaxHP;
    EXPECT_EQ(Text(panel->m_progressText), std::to_string(1051) + "/" + std::to_string(max));

    // Without an entry for the player: no rank line and a log line.
    raid->RaidDmgRankList.pop_back();
    platform::LogCapture log;
    auto* none = Make<InGameRaidBossInfoUI>(&AddRaidBossInfoUI);
    none->initUI(nullptr);
    EXPECT_FALSE(ui::Shown(none->m_CurrentRankText));
    EXPECT_TRUE(log.containsSubstr("no entry"));
}
