// The arena's match screen (56) by taps against the local server: reached from a rival's
// challenge, the party's slots, the job filter, the saved party and the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "data/DungeonType.h"
#include "modes/arena/RankBattleGameEnter.h"
#include "modes/arena/RankBattleScreens.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "testserver_arena/ArenaFixture.h"
#include "toolkit/ScrollArea.h"
#include "ui/UIManager.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

using K = UI_InfoType;

}  // namespace

// The fixture heroes' attack ranges: 3 is 3, 1 is 4, 5 is 5, 8 is 7.
class ArenaMatch : public ArenaE2E {
protected:
    // From the main screen: Tobin's challenge, his party fetched, the match screen.
    void OpenMatch() {
        Net().Send_PvpEnter([](const JsonValue& reply) {
            RankBattleManager::instance().setRankUserBattleData(reply);
            UIManager::instance().addUIMenu(UI_InfoType::RankBattle_Main);
        });
        ASSERT_TRUE(RunUntil([] { return dynamic_cast<RankBattle_Main*>(UI().NowUiBase()) != nullptr; }));
        Step(5);
        auto* main = dynamic_cast<RankBattle_Main*>(UI().NowUiBase());
        RankBattle_RivalListItem* tobin = nullptr;
        for (const auto& r : main->m_aRivalList)
            if (r.get() && r.get()->userData() && r.get()->userData()->NkNm == "Tobin") tobin = r.get();
        ASSERT_NE(tobin, nullptr);
        ASSERT_TRUE(Tap(tobin->m_Btn_Challenge.get()->object()));
        ASSERT_TRUE(RunUntil([] { return Match() != nullptr; }));
        Step(5);
    }
    static RankBattle_GameEnter* Match() { return dynamic_cast<RankBattle_GameEnter*>(UI().NowUiBase()); }
    Unit_IconObj* ListIcon(int32_t hero) {
        for (const auto& r : Match()->m_aUnitList)
            if (r.get() && r.get()->tableID() == hero) return r.get();
        return nullptr;
    }
    bool Pick(int32_t hero) {
        Unit_IconObj* icon = ListIcon(hero);
        if (!icon) return false;
        // The list scrolls: the icon is brought into view as the player would drag it there.
        if (tk::ScrollArea* area = Match()->m_Scroll.get())
            area->SetScroll(std::max(0.f, -icon->transform().localPosition().y + RankBattle_GameEnter::START_Y));
        return Tap(icon->touchObject());
    }
};

TEST_F(ArenaMatch, ChallengeFetchesTheRivalsPartyOnce) {
    LogIn();
    Enter();
    OpenMatch();
    const auto asked = Payloads("GetMonParties");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["PtnID"], 2104);
    EXPECT_EQ(asked[0]["MonPtTp"], 0);
    const RankUserData* rival = Arena().battleEnemyUser();
    ASSERT_NE(rival, nullptr);
    ASSERT_EQ(rival->unitList().size(), 3u);
    EXPECT_NE(rival->UnitAlchemyList(3), nullptr) << "the rival's stones";
    EXPECT_NE(rival->teamSkillTree(), nullptr);
    EXPECT_EQ(Match()->m_aRivalPartyList.size(), 3u);
    EXPECT_EQ(LabelText("m_RivalName"), "Tobin");
}

TEST_F(ArenaMatch, SortedMembersTakeTheirSlots) {
    LogIn();
    Enter();
    OpenMatch();
    ASSERT_TRUE(Pick(5));
    ASSERT_TRUE(Pick(3));
    ASSERT_TRUE(Pick(1));
    // Sorted 3, 1, 5 by range: slots B, A, C.
    EXPECT_EQ(Match()->partyUnitTableList(), (std::vector<int32_t>{1, 3, 5}));
    ASSERT_TRUE(Pick(8));
    EXPECT_EQ(Match()->partyUnitTableList(), (std::vector<int32_t>{8, 1, 3, 5}));
    // A picked hero tapped again leaves the party.
    ASSERT_TRUE(Pick(8));
    EXPECT_EQ(Match()->partyUnitTableList(), (std::vector<int32_t>{1, 3, 5}));
}

TEST_F(ArenaMatch, JobFilterLaysOutItsHeroes) {
    LogIn();
    Enter();
    OpenMatch();
    EXPECT_EQ(Match()->listContentHeight(), 115.f * 2 + 20.f) << "ten heroes, two lines";
    ASSERT_TRUE(Tap(TopPart("m_aTypeBtn1")));
    // The dealers 5, 6, 8 and 10: one line.
    EXPECT_EQ(Match()->listContentHeight(), 115.f + 20.f);
    int shown = 0;
    for (const auto& r : Match()->m_aUnitList)
        if (r.get() && r.get()->object()->activeSelf()) ++shown;
    EXPECT_EQ(shown, 4);
}

TEST_F(ArenaMatch, SavedPartyLosesHeroesNoLongerOwned) {
    LogIn();
    Enter();
    UserMain::instance().set_PartyInfo(DungeonType::Rank, 0, {3, 1, 7, 9});
    OpenMatch();
    EXPECT_EQ(Match()->partyUnitTableList(), (std::vector<int32_t>{1, 3}));
}

TEST_F(ArenaMatch, SameMembersStartWithoutSavingTheParty) {
    LogIn();
    Enter();
    UserMain::instance().set_PartyInfo(DungeonType::Rank, 0, {3, 1, 5, 8, 2});
    OpenMatch();
    ASSERT_EQ(Match()->partyUnitTableList().size(), 5u);
    ASSERT_TRUE(Tap(TopPart("m_Btn_Start")));
    ASSERT_TRUE(Answered(NetRequest::RkFight));
    EXPECT_TRUE(server->requests("SetParties").empty());
    EXPECT_EQ(server->requests("RkFight").size(), 1u);
    ASSERT_TRUE(GameData::battlePartyList.has_value());
    EXPECT_EQ(GameData::battlePartyList->size(), 5u);
}

TEST_F(ArenaMatch, RefusedPartySaveStartsNoFight) {
    LogIn();
    Enter();
    UserMain::instance().set_PartyInfo(DungeonType::Rank, 0, {3, 1});
    OpenMatch();
    ServeVariant("SetParties", "SetParties_refused.json");
    ASSERT_TRUE(Pick(5));
    ASSERT_TRUE(Tap(TopPart("m_Btn_Start")));
    // Three of ten heroes: the question first.
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_TRUE(Answered(NetRequest::SetParties));
    Step(5);
    EXPECT_EQ(server->requests("SetParties").size(), 1u);
    EXPECT_TRUE(server->requests("RkFight").empty());
    EXPECT_EQ(UserMain::instance().get_PartyInfo(DungeonType::Rank, 0), (std::vector<int32_t>{3, 1}));
}

TEST_F(ArenaMatch, StartingWithNoHeroOnlyToasts) {
    LogIn();
    Enter();
    OpenMatch();
    ASSERT_TRUE(Tap(TopPart("m_Btn_Start")));
    EXPECT_EQ(PopupText(), "Pick a hero first.");
    EXPECT_TRUE(server->requests("SetParties").empty());
    EXPECT_TRUE(server->requests("RkFight").empty());
}
