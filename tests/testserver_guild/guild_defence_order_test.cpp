// The guild's defence order against the local server, opened from the battle tab's first-team
// button: taps give the lowest free number and take a number back, numbers keep their gaps, the
// first five held numbers make the first team, auto set numbers the members by power, and the set
// button sends the order (1026) once enough members are numbered. A plain member only looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "data/text/TextData.h"
#include "engine/Object.h"
#include "social/guild/screens/GuildBattleFirstTeamSetUI.h"
#include "testserver_guild/GuildFixture.h"
#include "toolkit/TouchItem.h"

namespace {

using guildfx::Member;

class GuildDefenceOrder : public GuildE2E {
protected:
    // A lobby of these members (user, nick, hero, power) whose vanguard word orders these member
    // slots from number 1 (0 = a number nobody holds), led by `leader`.
    static std::string OrderedLobby(const JsonValue& members, const std::vector<int>& order, int64_t leader = 1001, int64_t sub = 1002) {
        JsonValue lobby;
        JsonParse(guildfx::Lobby(members, leader, sub), lobby);
        int64_t word = 0;
        for (size_t k = 0; k < order.size(); ++k) word |= static_cast<int64_t>(order[k]) << (4 * k);
        lobby["Data"]["AllVgdLst"] = word;
        return JsonDump(lobby);
    }
    // Members 1001 … 1000 + n, slot = the user's last two digits; `heroless` have no hero; power
    // grows with the slot so that the last is the strongest.
    static JsonValue Members(int n, const std::vector<int>& heroless = {}) {
        JsonValue list = JsonValue::array();
        for (int i = 1; i <= n; ++i) {
            const bool none = std::find(heroless.begin(), heroless.end(), i) != heroless.end();
            list.push_back(Member(1000 + i, "M" + std::to_string(i), none ? 0 : (i % 5) + 1, none ? 0 : 100 * i));
        }
        return list;
    }
    void Open(const std::string& lobby) {
        LogInAtTwenty(true, {{"BldAlcLobby", lobby}});
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(OpenBattleLobby());
        ASSERT_TRUE(Tap(BattleLobby()->m_FirstTeamBtn->object()));
        ASSERT_TRUE(RunUntil([] { return Screen() != nullptr; }));
        Step(5);
    }
    static GuildBattleFirstTeamSetUI* Screen() { return dynamic_cast<GuildBattleFirstTeamSetUI*>(UI().NowUiBase()); }
    static GuildUnitIconObj* Card(int slot) {
        for (const auto& ref : Screen()->icons())
            if (ref->userData()->guildListIndex() == slot) return ref.get();
        return nullptr;
    }
    void TapCard(int slot) { ASSERT_TRUE(Tap(Card(slot)->m_Collider->object())) << slot; }
    // Order number by slot, and the slots of the first team.
    static std::map<int, int> Numbers() {
        std::map<int, int> out;
        for (const auto& ref : Screen()->icons())
            if (ref->orderNum() != 0) out[ref->userData()->guildListIndex()] = ref->orderNum();
        return out;
    }
    static std::vector<int> FirstTeam() {
        std::vector<int> out;
        for (const auto& ref : Screen()->icons())
            if (ui::Shown(ref->m_FirstIcon)) out.push_back(ref->userData()->guildListIndex());
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(GuildDefenceOrder, ATapTakesTheLowestFreeNumberAndAHeroHolderlessKeepsItsNumber) {
    // Slot 2 holds 1, slot 8 (no hero any more) 2, slot 3 holds 4; seven members have heroes.
    Open(OrderedLobby(Members(8, {8}), {2, 8, 0, 3}));
    EXPECT_TRUE(Screen()->bLeader());
    EXPECT_EQ(Numbers(), (std::map<int, int>{{2, 1}, {8, 2}, {3, 4}}));
    EXPECT_EQ(Screen()->m_nSetTeamCount, 3);
    EXPECT_EQ(Screen()->m_nMaxTeamUnitCount, 7);
    // The heroless holder shows no badge and no number, and its tap does nothing.
    EXPECT_FALSE(ui::Shown(Card(8)->m_FirstIcon));
    EXPECT_FALSE(ui::Shown(Card(8)->m_OrderNumText));
    TapCard(8);
    EXPECT_EQ(Card(8)->orderNum(), 2);

    TapCard(4);  // 1, 2 and 4 held: 3
    EXPECT_EQ(Card(4)->orderNum(), 3);
    EXPECT_EQ(Screen()->m_nSetTeamCount, 4);
    // Four numbered of seven with heroes: the set button alerts and sends nothing.
    ASSERT_TRUE(Tap(Screen()->m_SetBtn->object()));
    EXPECT_EQ(PopupLine(), TextData::GuildUIText.get(62));
    ASSERT_TRUE(Click("btn_OK"));
    EXPECT_EQ(Requests("BldAlcVanguard"), 0u);

    TapCard(5);
    EXPECT_EQ(Card(5)->orderNum(), 5);
    EXPECT_EQ(FirstTeam(), (std::vector<int>{2, 3, 4, 5}));  // the heroless holder of 2 counts, badgeless
    ASSERT_TRUE(Tap(Screen()->m_SetBtn->object()));
    ASSERT_TRUE(RunUntil([this] { return Requests("BldAlcVanguard") == 1 && Popups() > 0; }));
    EXPECT_EQ(Payloads("BldAlcVanguard")[0]["GudMemLst"], JsonValue::array({2, 8, 4, 3, 5}));
    EXPECT_EQ(PopupLine(), TextData::GuildUIText.get(64));
    const GuildData& guild = *GuildManager::instance().myGuildData;
    EXPECT_EQ(guild.guildBattleOrderNum, (std::vector<int32_t>{2, 8, 4, 3, 5}));
    EXPECT_EQ(guild.get_GuildUserData(1004)->guildUnitData().m_nOrderNum, 3);
}

TEST_F(GuildDefenceOrder, AutoSetNumbersTheHeroesByPowerAndARemovalLeavesItsGap) {
    // Twelve members, three without a hero: nine numbered, the strongest (slot 12) first.
    Open(OrderedLobby(Members(12, {3, 6, 9}), {}));
    ASSERT_TRUE(Tap(Screen()->m_AutoSetBtn->object()));
    EXPECT_EQ(Numbers(), (std::map<int, int>{{12, 1}, {11, 2}, {10, 3}, {8, 4}, {7, 5}, {5, 6}, {4, 7}, {2, 8}, {1, 9}}));
    EXPECT_EQ(Screen()->m_nSetTeamCount, 9);
    EXPECT_EQ(FirstTeam(), (std::vector<int>{7, 8, 10, 11, 12}));
    // 9, 8 and 7 taken back, then 2: the numbers keep their gap, the first five held numbers are
    // 1, 3, 4, 5 and 6.
    for (int slot : {1, 2, 4, 11}) TapCard(slot);
    EXPECT_EQ(Numbers(), (std::map<int, int>{{12, 1}, {10, 3}, {8, 4}, {7, 5}, {5, 6}}));
    EXPECT_EQ(Screen()->m_nSetTeamCount, 5);
    EXPECT_EQ(FirstTeam(), (std::vector<int>{5, 7, 8, 10, 12}));
    // Reset clears every number and sends nothing.
    ASSERT_TRUE(Tap(Screen()->m_ResetBtn->object()));
    EXPECT_TRUE(Numbers().empty());
    EXPECT_EQ(Requests("BldAlcVanguard"), 0u);
}

TEST_F(GuildDefenceOrder, FewerThanFiveHeroesSetWhatIsNumbered) {
    Open(OrderedLobby(Members(5, {2, 4}), {}));
    ASSERT_TRUE(Tap(Screen()->m_AutoSetBtn->object()));
    ASSERT_TRUE(Tap(Screen()->m_SetBtn->object()));
    ASSERT_TRUE(RunUntil([this] { return Requests("BldAlcVanguard") == 1; }));
    EXPECT_EQ(Payloads("BldAlcVanguard")[0]["GudMemLst"], JsonValue::array({5, 3, 1}));
}

TEST_F(GuildDefenceOrder, APlainMemberSeesTheOrderWithoutButtonsAndTapsChangeNothing) {
    Open(OrderedLobby(Members(6), {3, 1}, 1002, 1003));
    EXPECT_FALSE(Screen()->bLeader());
    for (const auto& b : {Screen()->m_SetBtn, Screen()->m_AutoSetBtn, Screen()->m_ResetBtn}) EXPECT_FALSE(ui::Shown(b));
    EXPECT_EQ(Numbers(), (std::map<int, int>{{3, 1}, {1, 2}}));
    TapCard(4);
    TapCard(3);
    EXPECT_EQ(Numbers(), (std::map<int, int>{{3, 1}, {1, 2}}));
    ASSERT_TRUE(Tap(Screen()->m_OutBtn->object()));
    ASSERT_TRUE(RunUntil([] { return Screen() == nullptr; }));
}

}  // namespace
