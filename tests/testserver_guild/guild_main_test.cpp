// The guild main screen against the local server: opened as the lobby's guild button opens it, it
// asks for the guild (1004), shows the card, the fifteen member places and the officer buttons by
// rights, marks the members the socket reports online and asks again every ten seconds, and opens
// the member windows and the tabs by taps.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "modes/ranking/screens/UI_Ranking.h"
#include "data/text/TextDataShared.h"
#include "screens/lobby/tutorial/TutoTargets.h"
#include "social/guild/GuildManager.h"
#include "ui/TextLabel.h"
#include "social/guild/screens/GuildMemberWindows.h"
#include "social/guild/screens/GuildWidgets.h"
#include "social/guild/screens/UI_Guild.h"
#include "testserver_guild/GuildFixture.h"
#include "toolkit/Sprite.h"
#include "ui/ScreenParts.h"

namespace {

using guildfx::Lobby;
using guildfx::Member;

JsonValue Seven() {
    JsonValue members = JsonValue::array();
    members.push_back(Member(1001, "Tester", 1, 900));
    members.push_back(Member(1002, "Bora", 2, 1500));
    for (int i = 0; i < 5; ++i) members.push_back(Member(1003 + i, "M" + std::to_string(i), 3 + i, 800 - 100 * i));
    return members;
}

class GuildMain : public StageScreenE2E {
protected:
    void SetUp() override {
        StageScreenE2E::SetUp();
        UI_Guild::onTrace = [this](std::string_view line) { trace.emplace_back(line); };
        NetSockets::onTrace = [this](std::string_view line) {
            if (line == "packet: > GUILD_CONNECT_CHECK") ++onlineAsks;
        };
    }
    void TearDown() override {
        UI_Guild::onTrace = nullptr;
        NetSockets::onTrace = nullptr;
        StageScreenE2E::TearDown();
    }

    // Logs in with the guild lobby reply given and opens the guild as the lobby's button does.
    void Open(const std::string& lobby = {}) {
        LogIn({.replies = {{"GetSerTm", Variant("GetSerTm_1225.json")}}, .edits = {}});
        if (HasFatalFailure()) return;
        if (!lobby.empty()) server->setReply("BldAlcLobby", lobby);
        server->clearRequests();
        UI().Dismiss_AllUI();
        UI().addBotUIMenu(UI_InfoType::GuildMain);
        ASSERT_TRUE(RunUntil([] { return Screen() && !Screen()->memberIcons().empty(); }));
    }
    // Closes the window on top: the guild screen shows again and reloads its cards.
    void Reopen() {
        const size_t loads = server->requests("BldAlcLobby").size();
        UI().release_UI();
        UI().BringIn_UI();
        ASSERT_TRUE(RunUntil([&] { return server->requests("BldAlcLobby").size() > loads; }));
        Step(30);
        ASSERT_TRUE(Screen() && Screen()->memberIcons().size() == 15);
    }
    static UI_Guild* Screen() { return dynamic_cast<UI_Guild*>(UI().NowUiBase()); }
    static std::vector<GuildUnitIconObj*> Cards() {
        std::vector<GuildUnitIconObj*> out;
        for (const auto& ref : Screen()->memberIcons()) out.push_back(ref.get());
        return out;
    }
    size_t Count(const std::string& fragment) const {
        size_t n = 0;
        for (const std::string& line : trace) n += line.find(fragment) != std::string::npos;
        return n;
    }

    std::vector<std::string> trace;
    int onlineAsks = 0;
};

TEST_F(GuildMain, SevenMembersGiveSevenCardsAndEightEmptyPlaces) {
    Open(Lobby(Seven()));
    EXPECT_EQ(server->requests("BldAlcLobby").size(), 1u);
    const std::vector<GuildUnitIconObj*> cards = Cards();
    ASSERT_EQ(cards.size(), 15u);
    int bound = 0;
    for (GuildUnitIconObj* card : cards) bound += card->userData() != nullptr;
    EXPECT_EQ(bound, 7);
    // Strongest hero first: Bora, then the player.
    EXPECT_EQ(cards[0]->userData()->userNick(), "Bora");
    EXPECT_EQ(cards[1]->userData()->userNick(), "Tester");
    const eng::Vector3 seventh = cards[7]->transform().localPosition();
    EXPECT_FLOAT_EQ(seventh.x, -10.f);
    EXPECT_FLOAT_EQ(seventh.y, -32.f);
    EXPECT_FLOAT_EQ(seventh.z, 0.f);
    // An empty place shows no name, no marks and no power.
    EXPECT_FALSE(ui::Shown(cards[7]->m_Power));
    EXPECT_FALSE(ui::Shown(cards[7]->m_LeaderIcon));
    EXPECT_FALSE(ui::Shown(cards[7]->m_NoneTextObj));
    EXPECT_FALSE(ui::Shown(cards[7]->m_MemberNoneText));
    // The top member wears the rank title; the leader and the sub-leader their marks.
    EXPECT_TRUE(ui::Shown(cards[0]->m_RankIconTitle));
    EXPECT_EQ(cards[0]->m_RankIconTitle->spriteName(), "BloodAlliance_Rank_1");
    EXPECT_FALSE(ui::Shown(cards[0]->m_NormalIconTitle));
    EXPECT_TRUE(ui::Shown(cards[3]->m_NormalIconTitle));
    EXPECT_EQ(cards[0]->m_LeaderIcon->spriteName(), "CommonIcon_118");
    EXPECT_EQ(cards[1]->m_LeaderIcon->spriteName(), "CommonIcon_114");
    EXPECT_TRUE(ui::Shown(cards[1]->m_Power));
    EXPECT_EQ(cards[1]->m_Power->text(), "900");
    EXPECT_EQ(Screen()->m_GuildRankingText->text(), "12");
    EXPECT_EQ(Screen()->m_GuildBattlePointText->text(), std::to_string(900 + 1500 + 800 + 700 + 600 + 500 + 400));
}

TEST_F(GuildMain, OfficerButtonsFollowTheRights) {
    const struct { int64_t leader, sub; bool shown; } cases[] = {{1001, 1002, true}, {2000, 1001, true}, {2000, 1002, false}};
    for (const auto& c : cases) {
        Open(Lobby(Seven(), c.leader, c.sub));
        if (HasFatalFailure()) return;
        EXPECT_EQ(ui::Shown(Screen()->m_GuildOptionBtn), c.shown) << c.leader << "/" << c.sub;
        EXPECT_EQ(ui::Shown(Screen()->m_GuildRecruitBtn), c.shown) << c.leader << "/" << c.sub;
        Restart();
    }
}

TEST_F(GuildMain, TheMembersOnlineAreMarkedAndAskedForAgainAfterTenSeconds) {
    Open(Lobby(Seven()));
    // The socket's scripted member 1002 and the player are in the guild's channel. The ask made on
    // opening can be lost behind the guild join (the socket keeps the newest frame of its pacing
    // gap); the next one goes out ten seconds later.
    const auto online = [] {
        int n = 0;
        for (GuildUnitIconObj* card : Cards()) n += ui::Shown(card->m_OnlineIcon);
        return n;
    };
    ASSERT_TRUE(RunUntil([&] { return online() == 2; }, 400)) << onlineAsks << " asks";
    std::vector<GuildUnitIconObj*> cards = Cards();
    for (GuildUnitIconObj* card : cards) {
        if (!card->userData()) continue;
        const int64_t id = card->userData()->userID();
        EXPECT_EQ(ui::Shown(card->m_OnlineIcon), id == 1001 || id == 1002) << id;
    }
    EXPECT_GE(onlineAsks, 1);
    // Nothing new arrives: after ten seconds (strictly more) the next ask goes out.
    const int asks = onlineAsks;
    Step(290);
    EXPECT_EQ(onlineAsks, asks);
    ASSERT_TRUE(RunUntil([&] { return onlineAsks > asks; }, 20));
    EXPECT_GE(Count("guild: online Bora Tester") + Count("guild: online Tester Bora"), 1u);
    // An answer naming nobody keeps the poll going. The last ask's answer comes first (the socket
    // answers on its own thread; the bound only catches a hung one).
    GuildManager& guilds = GuildManager::instance();
    for (int i = 0; i < 20000 && guilds.GuildContLst.empty(); ++i) {
        Step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(guilds.GuildContLst.empty());
    Step(2);
    guilds.GuildContLst.clear();
    guilds.bRefreshGuildMem = true;
    const float before = Screen()->memberCheckTime();
    Step(30);
    EXPECT_GT(Screen()->memberCheckTime(), before + 0.9f);
}

TEST_F(GuildMain, TheFirstVisitStartsTheGuildTutorialOnce) {
    Open();
    ASSERT_TRUE(RunUntil([this] { return Count("first visit") == 1; }));
    EXPECT_FALSE(TutoManager::instance().Get_TutoFlagCheck(8192));
    // A second showing reloads the guild but starts nothing.
    UI().BringIn_UI();
    ASSERT_TRUE(RunUntil([this] { return server->requests("BldAlcLobby").size() == 2; }));
    Step(5);
    EXPECT_EQ(Count("first visit"), 1u);
}

TEST_F(GuildMain, ACardOpensTheMembersWindowAndTheOwnCardTheOwnWindow) {
    Open();
    std::vector<GuildUnitIconObj*> cards = Cards();
    ASSERT_TRUE(cards[0]->userData() && !cards[0]->userData()->m_bMyUnit);
    ASSERT_TRUE(Tap(cards[0]->m_Collider->object()));
    ASSERT_TRUE(RunUntil([] { return UI().stack().back() == UI_InfoType::GuildMemberInfoWindow; }));
    auto* window = dynamic_cast<GuildMemberInfoWindow*>(UI().NowUiBase());
    ASSERT_TRUE(window && window->m_UserData);
    EXPECT_EQ(window->m_UserData->userNick(), "Bora");
    ASSERT_TRUE(window->m_GuildUnitIcon.get());
    EXPECT_EQ(window->m_GuildUnitIcon.get()->m_nGuildMemberRanking, 0);
    EXPECT_EQ(window->m_GuildUnitIcon.get()->userData(), window->m_UserData);
    Reopen();
    ASSERT_TRUE(Tap(Cards()[1]->m_Collider->object()));
    ASSERT_TRUE(RunUntil([] { return UI().stack().back() == UI_InfoType::GuildMyInfoWindow; }));
    auto* own = dynamic_cast<GuildMyInfoWindow*>(UI().NowUiBase());
    ASSERT_TRUE(own && own->m_UserData);
    EXPECT_EQ(own->m_UserData->userID(), 1001);
    // An empty place opens nothing.
    Reopen();
    Cards()[14]->Open_UserInfo();
    Step(2);
    EXPECT_EQ(UI().stack().back(), UI_InfoType::GuildMain);
}

TEST_F(GuildMain, TheCurrentTabDoesNothingAndAnotherTabLeavesTheScreenOnTheStack) {
    Open();
    GuildTopMenu* bar = Screen()->m_GuildTopMenu.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->m_aBtnObj[0]->transform().localScale().x, 1.f);
    EXPECT_FLOAT_EQ(bar->m_aBtnObj[1]->transform().localScale().x, 0.8f);
    const size_t loads = server->requests("BldAlcLobby").size();
    ASSERT_TRUE(Tap(bar->m_aBtn[0]->object()));
    Step(5);
    EXPECT_EQ(UI().stack().back(), UI_InfoType::GuildMain);
    EXPECT_EQ(server->requests("BldAlcLobby").size(), loads);
    ASSERT_TRUE(Tap(bar->m_aBtn[4]->object()));
    ASSERT_TRUE(RunUntil([] { return UI().stack().back() == UI_InfoType::Ranking_Main; }));
    // The ranking screen opens on the guild boards the tab named.
    auto* ranking = dynamic_cast<UI_Ranking*>(UI().NowUiBase());
    ASSERT_NE(ranking, nullptr);
    EXPECT_EQ(ranking->currentTab(), RankingTabType::Guild);
    const std::vector<UI_InfoType>& stack = UI().stack();
    ASSERT_GE(stack.size(), 2u);
    EXPECT_EQ(stack[stack.size() - 2], UI_InfoType::GuildMain);  // dismissed, kept
}

TEST_F(GuildMain, TheCardShowsTheRankBadgeTheNoticeAndTheLastLevel) {
    Open(Lobby(Seven(), 1001, 1002, ""));
    GuildInfo* card = Screen()->m_GuildInfo.get();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->m_GuildNotice->GetComponent<TextLabel>()->text(), TextData::GuildUIText.get(14));
    // Filled twice, each button keeps one handler.
    card->set_Data(GuildManager::instance().myGuildData);
    EXPECT_EQ(card->ContributionRatioBtn->clickHandlerCount(), 1);
    EXPECT_EQ(card->ViewExpGetMethodBtn->clickHandlerCount(), 1);
    const size_t asks = server->requests("BldAclLvContributionLst").size();
    ASSERT_TRUE(Tap(card->ContributionRatioBtn->object()));
    ASSERT_TRUE(RunUntil([&] { return server->requests("BldAclLvContributionLst").size() == asks + 1; }));

    const struct { int rank, badge, plate; bool plateShown; } cases[] = {
        {1, 46, -1, false}, {4, 40, 43, true},  {5, 34, 35, true},  {20, 34, 38, true},  {21, 28, 29, true},
        {50, 28, 31, true}, {51, 22, 23, true}, {80, 22, 25, true}, {81, 16, 17, true},  {150, 16, 17, true},
        {151, 16, 18, true}, {250, 16, 19, true}, {251, 16, 20, true},
    };
    for (const auto& c : cases) {
        card->m_RankIconNum->setSpriteName("unset");
        card->set_RankIcon(c.rank);
        EXPECT_EQ(card->m_RankIcon->spriteName(), "RankBattle_" + std::to_string(c.badge)) << c.rank;
        EXPECT_EQ(ui::Shown(card->m_RankIconNum), c.plateShown) << c.rank;
        if (c.plateShown) { EXPECT_EQ(card->m_RankIconNum->spriteName(), "RankBattle_" + std::to_string(c.plate)) << c.rank; }
    }
    card->set_RankIcon(0);  // nothing changes
    EXPECT_EQ(card->m_RankIcon->spriteName(), "RankBattle_16");
    EXPECT_TRUE(ui::Shown(card->m_RankIconNum));

    const int32_t last = static_cast<int32_t>(TableDataManager::instance().Dic_GuildLevelTable.size());
    card->SetExp(last, 70);
    EXPECT_EQ(card->TxtExp->text(), "70/MAX");
    card->SetExp(2, 0);
    EXPECT_EQ(card->TxtExp->text(), "0/4000");
    EXPECT_FALSE(ui::Shown(card->ExpBarObj));
}

TEST_F(GuildMain, TheOwnCardWithoutAHeroAsksForOneAndIsTheTutorialsTarget) {
    JsonValue members = JsonValue::array({Member(1001, "Tester", 0, 0), Member(1002, "Bora", 0, 0), Member(1003, "Cato", 5, 700)});
    Open(Lobby(members));
    const std::vector<GuildUnitIconObj*> cards = Cards();
    // Cato's hero first, then the two without heroes, the player's own card before Bora's.
    ASSERT_EQ(cards[1]->userData()->userID(), 1001);
    ASSERT_EQ(cards[2]->userData()->userID(), 1002);
    GuildUnitIconObj* own = cards[1];
    EXPECT_TRUE(ui::Shown(own->m_NoneTextObj));
    EXPECT_EQ(own->m_NoneText->text(), TextDataShared::UI_Yellow(TextData::GuildUIText.get(15)));
    EXPECT_TRUE(ui::Shown(own->m_Power));
    EXPECT_FALSE(ui::Shown(own->m_MemberNoneText));
    EXPECT_EQ(CheckTutoTargets(TutoManager::instance(), "GuildUnitIconObj", own->object()), std::vector<std::string>{});
    GuildUnitIconObj* other = cards[2];
    EXPECT_TRUE(ui::Shown(other->m_MemberNoneText));
    EXPECT_FALSE(ui::Shown(other->m_NoneTextObj));
    EXPECT_FALSE(ui::Shown(other->m_Power));
    EXPECT_EQ(CheckTutoTargets(TutoManager::instance(), "GuildTopMenu", Screen()->m_GuildTopMenu->object()),
              std::vector<std::string>{});
}

TEST_F(GuildMain, NoLongerAMemberClosesTheScreen) {
    Open();
    server->setReply("BldAlcLobby", ReadFile(TestDataDir() / "server" / "guild" / "variants" / "BldAlcLobby_809.json"));
    UI().BringIn_UI();
    ASSERT_TRUE(RunUntil([] { return UserMain::instance().GuildIdx() == 0; }));
    Step(2);
    EXPECT_NE(UI().stack().back(), UI_InfoType::GuildMain);
    EXPECT_EQ(GuildManager::instance().myGuildData->guildIndex, 0);
    EXPECT_EQ(GuildManager::instance().myGuildData->Level, 0);
}

}  // namespace
