// The world boss's screens played by taps against the local server: the boss screen (101) with its
// record, bars and daily reward claim (1703), the rank reward window (157), and the party set-up
// (103) with its placement pattern, the automatic pick and the start (1704).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "app/Main.h"
#include "data/MoneyType.h"
#include "modes/world_boss/screens/UI_WorldBoss.h"
#include "modes/world_boss/screens/UI_WorldBoss_GameEnter.h"
#include "modes/world_boss/screens/WorldBossRankReward.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "testserver_worldboss/WorldBossFixture.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

using K = UI_InfoType;
using Ids = std::vector<int32_t>;

}  // namespace

class WorldBossScreens : public WorldBossE2E {
protected:
    static float BarValue(const char* path) {
        eng::Object* o = TopPart(path);
        auto* bar = o ? o->GetComponent<tk::ProgressBar>() : nullptr;
        return bar ? bar->value() : -1.f;
    }
    static UI_WorldBoss_GameEnter* Party() { return dynamic_cast<UI_WorldBoss_GameEnter*>(UI().NowUiBase()); }
    static Unit_IconObj* ListIcon(int32_t id) {
        for (const auto& r : Party()->unitIconList)
            if (r.get() && r.get()->tableID() == id) return r.get();
        return nullptr;
    }
    bool TapHero(int32_t id) {
        Unit_IconObj* icon = ListIcon(id);
        return icon && Tap(icon->touchObject());
    }
    // The party's ids by place, and the place each party icon stands under.
    static Ids Places() { return Party()->PartyUnitTableList(); }
    static Ids IconPlaces() {
        Ids out(Party()->PartyList.size(), 0);
        for (const auto& r : Party()->PartyList) {
            const Unit_IconObj* icon = r.get();
            for (size_t p = 0; p < Party()->PartyTr.size(); ++p)
                if (icon && icon->object()->parent() == Party()->PartyTr[p].get() && p < out.size()) out[p] = icon->tableID();
        }
        return out;
    }
    // On the party screen from the boss screen, with the hero list and the entry given.
    void OpenParty(const std::string& heroes, const std::string& enterEdit = "{}") {
        LogIn({.replies = {{"GetUserInfo", Variant("GetUserInfo_lv40.json")}, {"GetMonLst", heroes},
                           {"WorldBossEnter", EnterWith(enterEdit)}},
               .edits = {}});
        OpenBoss();
        ASSERT_TRUE(Tap(TopPart("PlayBtn")));
        ASSERT_TRUE(RunUntil([] { return Party() != nullptr; }, 100));
        Step(3);
    }
};

// The record: the top percentage of the rank, and none without ranked players.
TEST_F(WorldBossScreens, TheRecordShowsTheTopPercentage) {
    struct Case {
        std::string edit;
        std::string rank;
    };
    const Case cases[] = {
        {"{}", "Rank 37 of 1200 (top 3.1%)"},
        {R"({"UserRk": 0, "RkLstCnt": 0})", "Rank 0 of 0 (top 0%)"},
        {R"({"UserRk": 1, "RkLstCnt": 1})", "Rank 1 of 1 (top 100%)"},
    };
    LogIn40();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        Serve("WorldBossEnter", EnterWith(c.edit));
        OpenBoss();
        EXPECT_EQ(LabelText("TxtcurrentRank"), c.rank);
        EXPECT_EQ(LabelText("TxtTotalDeal"), "Total damage 5400000");
        EXPECT_EQ(LabelText("TxtBossName"), "Colossus of the Rift");
        EXPECT_EQ(LabelText("TxtReward"), "Reward buff: Attack +5%");
        Back();
        ASSERT_TRUE(RunUntil([] { return !Shows(K::ServerWorldBossUITitle); }, 100));
    }
}

// The bars: the boss's taken share held at full, today's share of the threshold; a zero divisor
// leaves the bar empty with a log line. The claim look follows today's damage and the flag.
TEST_F(WorldBossScreens, BarsAndTheClaimLook) {
    struct Case {
        std::string edit;
        float boss, today;
        bool claimable, hint, claimed;
        const char* line;
    };
    const Case cases[] = {
        {"{}", 0.4f, 0.9f, false, true, false, nullptr},
        {R"({"UserTodayDmg": 999})", 0.4f, 0.999f, false, true, false, nullptr},
        {R"({"UserTodayDmg": 1000})", 0.4f, 1.f, true, false, false, nullptr},
        {R"({"UserTodayDmg": 5000, "RewardWorldBossDMG": true})", 0.4f, 1.f, false, false, true, nullptr},
        {R"({"WorldBossHp": 1000, "WorldBossDmg": 1500, "WorldBossDmgK": 2})", 1.f, 0.9f, false, true, false, nullptr},
        {R"({"WorldBossHp": 0, "WorldBossDmg": 0, "WorldBossDmgK": 0})", 0.f, 0.9f, false, true, false, "WorldBossHp is 0"},
        {R"({"WorldbBossTodayRewardDmg": 0})", 0.4f, 0.f, true, false, false, "WorldbBossTodayRewardDmg is 0"},
    };
    LogIn40();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        Serve("WorldBossEnter", EnterWith(c.edit));
        platform::LogCapture log;
        OpenBoss();
        EXPECT_FLOAT_EQ(BarValue("BossHpProgress"), c.boss);
        EXPECT_FLOAT_EQ(BarValue("TodayRewardProgress"), c.today);
        EXPECT_EQ(Visible("TodayRewardBtn/TodayRewardBtnOn"), c.claimable);
        EXPECT_EQ(Visible("TxtContent"), c.hint);
        EXPECT_EQ(Visible("TodayRewardBtn/TodayRewardBtnReward"), c.claimed);
        if (c.line) {
            EXPECT_TRUE(log.containsSubstr(c.line));
        }
        Back();
        ASSERT_TRUE(RunUntil([] { return !Shows(K::ServerWorldBossUITitle); }, 100));
    }
}

// Claimable: one request however often the button is tapped; the reply shows the gain, keeps the
// server's total and the claimed look. Below the threshold the button asks nothing.
TEST_F(WorldBossScreens, TheDailyRewardIsClaimedOnce) {
    LogIn40();
    OpenBoss();
    ASSERT_TRUE(Tap(TopPart("TodayRewardBtn")));
    Step(5);
    EXPECT_TRUE(Payloads("WorldBossTodayReward").empty()) << "900 of 1000 claims nothing";

    Back();
    Serve("WorldBossEnter", EnterWith(R"({"UserTodayDmg": 1000})"));
    OpenBoss();
    const int64_t held = UserMain::instance().get_ItemCount(MoneyType::GoBell, 0);
    // The claim's answer is held until both taps are in, so the second surely lands while it is out.
    server->setFault({"WorldBossTodayReward", testserver::FaultKind::Hold, 0, 1, ""});
    ASSERT_TRUE(Tap(TopPart("TodayRewardBtn")));
    ASSERT_TRUE(Tap(TopPart("TodayRewardBtn"))) << "a second tap while the claim is out";
    server->clearFaults("WorldBossTodayReward");
    ASSERT_TRUE(Answered(NetRequest::WorldBossTodayReward));
    Step(5);
    EXPECT_EQ(Payloads("WorldBossTodayReward").size(), 1u);
    EXPECT_EQ(PopupKind(), "RewardPopUp");
    ASSERT_EQ(PopUpManager::instance().rewardItemList().size(), 1u);
    EXPECT_EQ(PopUpManager::instance().rewardItemList()[0].itemCount(), 530 - held);
    EXPECT_EQ(UserMain::instance().get_ItemCount(MoneyType::GoBell, 0), 530);
    EXPECT_TRUE(Boss().RewardWorldBossDamage);
    EXPECT_TRUE(Visible("TodayRewardBtn/TodayRewardBtnReward"));
    EXPECT_FALSE(Visible("TodayRewardBtn/TodayRewardBtnOn"));
    PopUpManager::instance().releaseAllPopUp();
    Step(5);
    ASSERT_TRUE(Tap(TopPart("TodayRewardBtn")));
    Step(5);
    EXPECT_EQ(Payloads("WorldBossTodayReward").size(), 1u) << "taken: a second claim sends nothing";
}

// A grant that is not [kind, id, total] shows no popup and stores no total.
TEST_F(WorldBossScreens, AMalformedGrantStoresNothing) {
    LogIn40();
    Serve("WorldBossEnter", EnterWith(R"({"UserTodayDmg": 1000})"));
    Serve("WorldBossTodayReward", R"({"Data": {"ResultCode": 0, "GetUserData": [2, 0]}})");
    OpenBoss();
    platform::LogCapture log;
    ASSERT_TRUE(Tap(TopPart("TodayRewardBtn")));
    ASSERT_TRUE(Answered(NetRequest::WorldBossTodayReward));
    Step(5);
    EXPECT_EQ(Popups(), 0);
    EXPECT_EQ(UserMain::instance().get_ItemCount(MoneyType::GoBell, 0), 480);
    EXPECT_TRUE(log.containsSubstr("GetUserData"));
}

// The rank rewards: single ranks with medals, bands to the next rank, percentage tiers, an open
// last row; a row with no first reward is left out; one row is open from its rank.
TEST_F(WorldBossScreens, TheRankRewardRows) {
    struct Case {
        std::string table;  // the rows of table 49; the fixture's when empty
        std::vector<std::string> rows;  // medal sprite or text per row
    };
    const auto row = [](int rank, int type) {
        return "[" + std::to_string(rank) + ", " + std::to_string(type) + ", 0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]";
    };
    const Case cases[] = {
        {"", {"CommonIcon_43", "CommonIcon_44", "CommonIcon_45", "4  ~  10", "11  ~  1%", "1%  ~  5%", "5%~"}},
        {"[" + row(7, 2) + "]", {"7~"}},
        // The band still ends before the left-out row.
        {"[" + row(1, 2) + ", " + row(5, 0) + ", " + row(20, 2) + "]", {"1  ~  4", "20~"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        Restart();
        if (!c.table.empty())
            std::ofstream(data / "tables" / "table_49.json") << R"({"TableId": 49, "Value": )" + c.table + "}";
        LogIn40();
        OpenBoss();
        ASSERT_TRUE(Tap(TopPart("RewardInfoBtn")));
        ASSERT_TRUE(RunUntil([] { return Shows(K::WorldBossRankReward); }, 100));
        Step(3);
        auto* window = dynamic_cast<WorldBossRankReward*>(UI().NowUiBase());
        ASSERT_NE(window, nullptr);
        std::vector<std::string> seen;
        for (const auto& r : window->rewardRows()) {
            const WorldBossRankReward_Obj* obj = r.get();
            ASSERT_NE(obj, nullptr);
            seen.push_back(ui::Shown(obj->m_RankingIcon) ? obj->m_RankingIcon->spriteName() : obj->m_RankingText->text());
        }
        EXPECT_EQ(seen, c.rows);
        EXPECT_EQ(LabelText("m_titleText1"), "gems");
        ASSERT_TRUE(Tap(TopPart("m_closeBtn")));
        ASSERT_TRUE(RunUntil([] { return Shows(K::ServerWorldBossUITitle); }, 100));
    }
}

// Placement by the party's size, after the attack range sort: three stand at 1, 0, 2; a fifth
// taken out re-places four by the row for four. A used hero is masked and its tap does nothing.
TEST_F(WorldBossScreens, ThePartyStandsByThePatternOfItsSize) {
    OpenParty(ThirteenHeroes());
    // Attack ranges: hero 1 4, hero 5 5, hero 10 6, hero 8 7, hero 11 8.
    for (int32_t id : {5, 1, 10}) ASSERT_TRUE(TapHero(id));
    EXPECT_EQ(Places(), (Ids{5, 1, 10}));
    EXPECT_EQ(IconPlaces(), (Ids{5, 1, 10}));
    for (int32_t id : {8, 11}) ASSERT_TRUE(TapHero(id));
    EXPECT_EQ(Places(), (Ids{8, 5, 1, 10, 11}));
    ASSERT_TRUE(TapHero(5));  // out again
    Step(3);
    EXPECT_EQ(Places(), (Ids{11, 10, 1, 8}));
    EXPECT_EQ(IconPlaces(), (Ids{11, 10, 1, 8}));
    EXPECT_FALSE(ListIcon(5)->m_bIsSelect);

    ASSERT_TRUE(ListIcon(3)->m_Mask2.get());
    EXPECT_TRUE(ListIcon(3)->m_Mask2->activeSelf()) << "used today";
    EXPECT_FALSE(ListIcon(2)->m_Mask2->activeSelf());
    ASSERT_TRUE(TapHero(3));
    EXPECT_EQ(Places().size(), 4u);
}

// The automatic pick adds the strongest free heroes up to ten, skips the used one however strong,
// and a tap past ten toasts.
TEST_F(WorldBossScreens, TheAutomaticPickTakesTheStrongestFreeHeroes) {
    // The strongest of the thirteen made the used one.
    std::string heroes = ThirteenHeroes();
    LogIn({.replies = {{"GetUserInfo", Variant("GetUserInfo_lv40.json")}, {"GetMonLst", heroes}}, .edits = {}});
    int32_t strongest = 0;
    for (const auto& [id, hero] : UserMain::instance().get_UnitDataDic())
        if (hero.upgradeNum() > 0 && (!strongest || hero.power() > UserMain::instance().get_UnitData(strongest)->power())) strongest = id;
    ASSERT_NE(strongest, 0);
    Restart();
    OpenParty(heroes, R"({"UserTodayAttackedMonIdxs": [)" + std::to_string(strongest) + "]}");
    Ids placed;
    for (int32_t id : {1, 2, 4, 5, 6})
        if (id != strongest && placed.size() < 4) placed.push_back(id);
    for (int32_t id : placed) ASSERT_TRUE(TapHero(id));
    server->clearRequests();
    ASSERT_TRUE(Tap(TopPart("AutoSetBtn")));
    const Ids party = Places();
    ASSERT_EQ(party.size(), 10u);
    for (int32_t id : placed) EXPECT_NE(std::find(party.begin(), party.end(), id), party.end()) << id;
    EXPECT_EQ(std::find(party.begin(), party.end(), strongest), party.end());
    // Every free hero left out is no stronger than any the pick added.
    const UserMain& account = UserMain::instance();
    int32_t weakestAdded = INT32_MAX;
    for (int32_t id : party)
        if (std::find(placed.begin(), placed.end(), id) == placed.end()) weakestAdded = std::min(weakestAdded, account.get_UnitData(id)->power());
    for (const auto& r : Party()->unitIconList) {
        const int32_t id = r.get()->tableID();
        if (id == strongest || std::find(party.begin(), party.end(), id) != party.end()) continue;
        EXPECT_LE(account.get_UnitData(id)->power(), weakestAdded) << id;
    }
    EXPECT_TRUE(Payloads("WorldBossCombatStart").empty()) << "nothing is asked before the start";
    const int32_t left = Party()->unitIconList.back().get()->tableID() == strongest ? Party()->unitIconList.front().get()->tableID()
                                                                                     : Party()->unitIconList.back().get()->tableID();
    ASSERT_TRUE(TapHero(left));
    EXPECT_EQ(PopupKind(), "TimePop");
    EXPECT_EQ(Places().size(), 10u);
}

// The start sends the sorted ids and hands the battle the party by place; a second tap while the
// start is out sends nothing more. An empty party toasts.
TEST_F(WorldBossScreens, PlaySendsTheSortedIdsAndKeepsThePlaceOrder) {
    OpenParty(ThirteenHeroes());
    server->clearRequests();
    ASSERT_TRUE(Tap(TopPart("PlayBtn")));
    EXPECT_EQ(PopupKind(), "TimePop");
    EXPECT_TRUE(Payloads("WorldBossCombatStart").empty());
    DismissToast();
    for (int32_t id : {5, 1, 10}) ASSERT_TRUE(TapHero(id));
    // The reply is held back, so the start is still out when the second tap comes.
    server->setFault({"WorldBossCombatStart", testserver::FaultKind::Hold, 0, 1, ""});
    ASSERT_TRUE(Tap(TopPart("PlayBtn")));
    ASSERT_TRUE(Tap(TopPart("PlayBtn")));
    server->clearFaults("WorldBossCombatStart");
    ASSERT_TRUE(RunUntil([this] { return std::find(mainStates.begin(), mainStates.end(), MainState::ServerWorldBoss) != mainStates.end(); }));
    const auto sent = Payloads("WorldBossCombatStart");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["MonLst"], JsonValue::parse("[1, 5, 10]"));
    ASSERT_TRUE(GameData::battlePartyList.has_value());
    EXPECT_EQ(*GameData::battlePartyList, (Ids{5, 1, 10}));
}
