// The arena's match screen (56) by taps against the local server: reached from a rival's
// challenge, the party's slots, the job filter, the saved party and the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/DungeonType.h"
#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "modes/arena/screens/RankBattleGameEnter.h"
#include "modes/arena/screens/RankBattleScreens.h"
#include "modes/arena/screens/UI_RankAlchemyInfo.h"
#include "screens/items/AlchemyRows.h"
#include "ui/CustomGrid.h"
#include "ui/ScreenParts.h"
#include "ui/widgets/Item_IconObj.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "test_support/AlchemyRowsProbe.h"
#include "testserver_arena/ArenaFixture.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/ValueAnim.h"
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
        // The main screen is added inside the reply's callback, so the rivals from the entry reply
        // are already stored when that screen opens and lays out its rows.
        Net().Send_PvpEnter([](const JsonValue& reply) {
            RankBattleManager::instance().setRankUserBattleData(reply);
            UIManager::instance().addUIMenu(UI_InfoType::RankBattle_Main);
        });
        // ASSERT_ macros return from the function they stand in, so this helper has to return
        // void; the tests reach the opened screen through Match() instead.
        ASSERT_TRUE(RunUntil([] { return dynamic_cast<RankBattle_Main*>(UI().NowUiBase()) != nullptr; }));
        Step(5);
        auto* main = dynamic_cast<RankBattle_Main*>(UI().NowUiBase());
        RankBattle_RivalListItem* tobin = nullptr;
        // Tobin is found by name, so the tests do not depend on which row he is drawn in. A row
        // may be empty or hold no user data, hence the checks before the name is read.
        for (const auto& r : main->m_aRivalList)
            if (r.get() && r.get()->userData() && r.get()->userData()->NkNm == "Tobin") tobin = r.get();
        ASSERT_NE(tobin, nullptr);
        ASSERT_TRUE(Tap(tobin->m_Btn_Challenge.get()->object()));
        // The tap does not open the match screen at once: his party is fetched from the server
        // first, so the screen has to be waited for.
        ASSERT_TRUE(RunUntil([] { return Match() != nullptr; }));
        Step(5);
    }
    // Null while another screen is on top, which is what OpenMatch waits on. ListIcon and Pick use
    // the result without a check, so they may be called only once the match screen is open.
    static RankBattle_GameEnter* Match() { return dynamic_cast<RankBattle_GameEnter*>(UI().NowUiBase()); }
    // Looks through the whole list by hero id, icons hidden by the job filter included, and gives
    // null when the hero is not listed.
    Unit_IconObj* ListIcon(int32_t hero) {
        for (const auto& r : Match()->m_aUnitList)
            if (r.get() && r.get()->tableID() == hero) return r.get();
        return nullptr;
    }
    // The account's hero list holding these heroes, each grown as the fixture's first hero.
    std::string HeroList(const std::vector<int32_t>& ids) const {
        // Starts from the fixture's full reply and replaces just the hero array, so the rest of
        // the reply stays as the fixture has it.
        JsonValue reply = JsonValue::parse(ReadFile(data / "server" / "GetMonLst.json"));
        JsonValue& list = reply["Data"]["MonLst"];
        // This has to be a copy, not a reference: the next line throws away the array the hero
        // lives in.
        const JsonValue grown = list.at(0);
        // The name refers into the reply, so the heroes pushed below are part of the text dumped
        // at the end.
        list = JsonValue::array();
        for (int32_t id : ids) {
            JsonValue hero = grown;
            hero["MonIdx"] = id;
            list.push_back(hero);
        }
        return reply.dump();
    }
    // Logged in owning these heroes.
    void LogInOwning(const std::vector<int32_t>& ids) {
        LogInOptions options;
        // The hero list goes in with the login options, so the account owns these heroes before a
        // test opens any screen.
        options.replies = {{"GetMonLst", HeroList(ids)}};
        LogIn(options);
    }
    // Works as a toggle, as a player's tap does: a hero outside the party joins it, one already in
    // it leaves. False means that the hero is not listed or the tap did not land.
    bool Pick(int32_t hero) {
        Unit_IconObj* icon = ListIcon(hero);
        if (!icon) return false;
        // The list scrolls: the icon is brought into view as the player would drag it there.
        if (tk::ScrollArea* area = Match()->m_Scroll.get())
            area->SetScroll(std::max(0.f, -icon->transform().localPosition().y + RankBattle_GameEnter::START_Y));
        // The scroll offset is the icon's distance below the first line, START_Y less its y, and
        // not less than 0. An icon 115 below START_Y scrolls the list by 115; one on the first
        // line leaves it at 0.
        return Tap(icon->touchObject());
    }
};

TEST_F(ArenaMatch, ChallengeFetchesTheRivalsPartyOnce) {
    LogIn();
    Enter();
    OpenMatch();
    // Read after the match screen is open, so a second fetch made by the screen itself while
    // opening would be counted here too.
    const auto asked = Payloads("GetMonParties");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["PtnID"], 2104);
    EXPECT_EQ(asked[0]["MonPtTp"], 0);
    // The answer is kept on the arena's manager as the enemy user. His heroes, their stones and
    // his team's skill tree must all be there, because the match screen and the alchemy viewer
    // draw his side from them.
    const RankUserData* rival = Arena().battleEnemyUser();
    ASSERT_NE(rival, nullptr);
    ASSERT_EQ(rival->unitList().size(), 3u);
    EXPECT_NE(rival->UnitAlchemyList(3), nullptr) << "the rival's stones";
    EXPECT_NE(rival->teamSkillTree(), nullptr);
    EXPECT_EQ(Match()->m_aRivalPartyList.size(), 3u);
    EXPECT_EQ(LabelText("m_RivalName"), "Tobin");
}

// The heroes are tapped in the order 5, 3, 1, which is not their range order 3, 1, 5, so the slots
// below cannot come from the order of the taps.
TEST_F(ArenaMatch, SortedMembersTakeTheirSlots) {
    LogIn();
    Enter();
    OpenMatch();
    ASSERT_TRUE(Pick(5));
    ASSERT_TRUE(Pick(3));
    ASSERT_TRUE(Pick(1));
    // Sorted 3, 1, 5 by range: slots B, A, C.
    EXPECT_EQ(Match()->partyUnitTableList(), (std::vector<int32_t>{1, 3, 5}));
    // Hero 8 has the longest range, 7, so it sorts fourth, and the fourth member stands ahead of
    // the others in slot order. Heroes 1, 3 and 5 keep their order among themselves, and they
    // still do once hero 8 is gone again.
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
    // Five icons fit a line, so ten heroes need two: 115 for each line and 20 over, 250 in all.
    EXPECT_EQ(Match()->listContentHeight(), 115.f * 2 + 20.f) << "ten heroes, two lines";
    ASSERT_TRUE(Tap(TopPart("m_aTypeBtn1")));
    // The dealers 5, 6, 8 and 10: one line.
    EXPECT_EQ(Match()->listContentHeight(), 115.f + 20.f);
    // Filtering does not take icons out of the list, it switches their objects off, so the active
    // ones have to be counted.
    int shown = 0;
    for (const auto& r : Match()->m_aUnitList)
        if (r.get() && r.get()->object()->activeSelf()) ++shown;
    EXPECT_EQ(shown, 4);
}

TEST_F(ArenaMatch, SavedPartyLosesHeroesNoLongerOwned) {
    LogIn();
    Enter();
    // The party is stored before the match screen opens, because the screen fills its slots from
    // it on opening. Heroes 7 and 9 are not among the fixture's ten and drop out; 3 and 1 remain,
    // and by range they stand as 1, 3.
    UserMain::instance().set_PartyInfo(DungeonType::Rank, 0, {3, 1, 7, 9});
    OpenMatch();
    EXPECT_EQ(Match()->partyUnitTableList(), (std::vector<int32_t>{1, 3}));
}

TEST_F(ArenaMatch, SameMembersStartWithoutSavingTheParty) {
    LogIn();
    Enter();
    // Five members make a full party, so the start goes straight to the fight with no question
    // about empty places. Nothing is picked afterwards, so the party on screen still matches the
    // stored one and needs no save.
    UserMain::instance().set_PartyInfo(DungeonType::Rank, 0, {3, 1, 5, 8, 2});
    OpenMatch();
    ASSERT_EQ(Match()->partyUnitTableList().size(), 5u);
    ASSERT_TRUE(Tap(TopPart("m_Btn_Start")));
    ASSERT_TRUE(Answered(NetRequest::RkFight));
    EXPECT_TRUE(server->requests("SetParties").empty());
    EXPECT_EQ(server->requests("RkFight").size(), 1u);
    // The fight takes its heroes from here, so the party must have been handed over by the time
    // the server has answered the start.
    ASSERT_TRUE(GameData::battlePartyList.has_value());
    EXPECT_EQ(GameData::battlePartyList->size(), 5u);
}

TEST_F(ArenaMatch, RefusedPartySaveStartsNoFight) {
    LogIn();
    Enter();
    UserMain::instance().set_PartyInfo(DungeonType::Rank, 0, {3, 1});
    OpenMatch();
    // The refusal is set up before the start is tapped, as the party is saved on the way to the
    // fight.
    ServeVariant("SetParties", "SetParties_refused.json");
    // Hero 5 makes the party differ from the stored 3 and 1. Without this pick there would be
    // nothing to save and the refusal would not be met.
    ASSERT_TRUE(Pick(5));
    ASSERT_TRUE(Tap(TopPart("m_Btn_Start")));
    // Three of ten heroes: the question first.
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_TRUE(Answered(NetRequest::SetParties));
    // Some frames pass after the refusal, so a fight request sent late would still be caught by
    // the check below.
    Step(5);
    EXPECT_EQ(server->requests("SetParties").size(), 1u);
    EXPECT_TRUE(server->requests("RkFight").empty());
    // The stored party is not overwritten by a save that the server refused: hero 5 must not show
    // up in it.
    EXPECT_EQ(UserMain::instance().get_PartyInfo(DungeonType::Rank, 0), (std::vector<int32_t>{3, 1}));
}

TEST_F(ArenaMatch, StartingWithNoHeroOnlyToasts) {
    LogIn();
    Enter();
    // No party is stored in this test, so the screen opens with its slots empty.
    OpenMatch();
    ASSERT_TRUE(Tap(TopPart("m_Btn_Start")));
    EXPECT_EQ(PopupText(), "Pick a hero first.");
    EXPECT_TRUE(server->requests("SetParties").empty());
    EXPECT_TRUE(server->requests("RkFight").empty());
}

TEST_F(ArenaMatch, TwelveDealersFillThreeLines) {
    // Twenty heroes, twelve of them dealers (grow types 18, 20 and 27).
    const std::vector<int32_t> dealers{5, 6, 7, 8, 9, 10, 49, 52, 53, 69, 91, 92};
    // Eight heroes that are not dealers go in first, so the filter has something to hide and the
    // dealers have to move up into the places left free.
    std::vector<int32_t> heroes{1, 2, 3, 4, 11, 12, 13, 48};
    heroes.insert(heroes.end(), dealers.begin(), dealers.end());
    LogInOwning(heroes);
    Enter();
    OpenMatch();
    ASSERT_EQ(Match()->m_aUnitList.size(), 20u);
    ASSERT_TRUE(Tap(TopPart("m_aTypeBtn1")));
    // Twelve icons at five to a line take three lines: 115 * 3 + 20 = 365.
    EXPECT_EQ(Match()->listContentHeight(), 365.f);
    // Lines of 5, 5 and 2 from the list's top.
    std::vector<int> perLine(3, 0);
    for (const auto& r : Match()->m_aUnitList) {
        Unit_IconObj* icon = r.get();
        ASSERT_NE(icon, nullptr);
        const bool dealer = std::find(dealers.begin(), dealers.end(), icon->tableID()) != dealers.end();
        // Checked for each of the twenty icons, in both directions: a dealer left hidden fails as
        // much as another hero left showing. The hero's id is printed on failure.
        EXPECT_EQ(icon->object()->activeSelf(), dealer) << icon->tableID();
        if (!dealer) continue;
        const int line = int((RankBattle_GameEnter::START_Y - icon->transform().localPosition().y) / RankBattle_GameEnter::TERM + 0.5f);
        // The line is used as an index into three counters below, so the test has to stop here if
        // it is out of range.
        ASSERT_GE(line, 0);
        ASSERT_LT(line, 3);
        ++perLine[size_t(line)];
    }
    EXPECT_EQ(perLine, (std::vector<int>{5, 5, 2}));
}

// A party of four asks first only when the player owns five heroes or more.
TEST_F(ArenaMatch, FourHeroesAskFirstOnlyWithMoreOwned) {
    struct Case {
        std::vector<int32_t> owned;
        bool asks;
    };
    // Both cases start with the same four heroes; just the number owned differs, twenty against
    // four. With four owned there is nobody left to fill the fifth place, so there is nothing to
    // ask.
    const Case cases[] = {
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 48, 49, 52, 53, 69, 91, 92}, true},
        {{1, 2, 3, 5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owned.size());
        Restart();
        LogInOwning(c.owned);
        Enter();
        // The party is stored after the login, on the account that was just loaded, and before the
        // match screen reads it.
        UserMain::instance().set_PartyInfo(DungeonType::Rank, 0, {1, 2, 3, 5});
        OpenMatch();
        ASSERT_EQ(Match()->partyUnitTableList().size(), 4u);
        ASSERT_TRUE(Tap(TopPart("m_Btn_Start")));
        // Gives the question time to appear, or the fight request time to go out, before either is
        // checked.
        Step(5);
        if (c.asks) {
            EXPECT_EQ(PopupText(), TextData::StageUIText.get(44));
            EXPECT_TRUE(server->requests("RkFight").empty());
        } else {
            ASSERT_TRUE(Answered(NetRequest::RkFight));
            EXPECT_EQ(server->requests("RkFight").size(), 1u);
        }
    }
}

// Each side shows its team's active combinations; the player's follow the party as it changes,
// and an icon newly shown pops.
TEST_F(ArenaMatch, CombinationIconsFollowEachSidesTeam) {
    LogIn();
    Enter();
    OpenMatch();
    // Collects the sprite names of the switched-on icons in slot order, so one comparison covers
    // which icons show and how many there are.
    auto shown = [](const std::array<eng::Ref<tk::Sprite>, RankBattle_GameEnter::kCombieIcons>& icons) {
        std::vector<std::string> names;
        for (const auto& r : icons)
            if (r.get() && r.get()->object()->activeSelf()) names.push_back(r.get()->spriteName());
        return names;
    };
    // The rival's icons are noted before the player's party changes and compared with themselves
    // at the end; what they are does not matter to this test.
    const std::vector<std::string> rival = shown(Match()->m_aRivalCombieIcon);
    EXPECT_TRUE(shown(Match()->m_aUserCombieIcon).empty()) << "an empty party";
    // Heroes 1 and 2 make a pair.
    UserMain& account = UserMain::instance();
    // The account works out the pair's combination here, so the expected sprite can be taken from
    // the table row instead of being written into the test.
    account.setPartyCombieData(std::vector<int32_t>{1, 2});
    ASSERT_EQ(account.partyCombieList().size(), 1u);
    const PartyCombieTableData* pair = TableDataManager::instance().get_PartyCombieData(account.partyCombieList()[0]);
    ASSERT_NE(pair, nullptr);
    ASSERT_TRUE(Pick(1));
    // One hero of the pair is not enough. The account was set to the full pair just above, so an
    // empty row here also shows that the icons follow the party on screen.
    EXPECT_TRUE(shown(Match()->m_aUserCombieIcon).empty());
    ASSERT_TRUE(Pick(2));
    // The sprite name is PC_ followed by the number of the combination's stat type.
    EXPECT_EQ(shown(Match()->m_aUserCombieIcon), (std::vector<std::string>{"PC_" + std::to_string(int(pair->statType))}));
    EXPECT_NE(Match()->m_aUserCombieIcon[0].get()->object()->GetComponent<tk::PunchScale>(), nullptr);
    // The second tap on hero 2 takes it out again, which breaks the pair, and its icon has to go.
    ASSERT_TRUE(Pick(2));
    EXPECT_TRUE(shown(Match()->m_aUserCombieIcon).empty());
    EXPECT_EQ(shown(Match()->m_aRivalCombieIcon), rival) << "the rival's side stays";
}

// The alchemy viewers of the match screen: the rival's stored team and the player's party.
class ArenaAlchemyViewer : public ArenaMatch {
protected:
    // EXPECT_ is used because ASSERT_ cannot stand in a function that returns a value. The panel
    // is looked for among the match screen's children, since it hangs under that screen and gets
    // no entry of its own on the UI stack.
    UI_RankAlchemyInfo* OpenViewer(const char* button) {
        EXPECT_TRUE(Tap(TopPart(button)));
        Step(2);
        return Match() ? Match()->object()->GetComponentInChildren<UI_RankAlchemyInfo>() : nullptr;
    }
    // Buttons 0 to 4 are the party's heroes in slot order and 5 is the whole party.
    bool Choose(UI_RankAlchemyInfo* v, int button) { return Tap(v->BtnUnit[size_t(button)].get()->object()); }
    static std::vector<std::pair<int, float>> Rows(const CustomGrid* grid) { return alchemyprobe::Rows(grid); }
};

TEST_F(ArenaAlchemyViewer, TheRivalsPartySumsEachOptionAndEachHeroShowsItsOwn) {
    LogIn();
    Enter();
    OpenMatch();
    UI_RankAlchemyInfo* v = OpenViewer("RivalBtnAlchemyInfo");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->object()->parent(), Match()->object());
    // The panel's place under the match screen is fixed: centred, and moved along z alone.
    EXPECT_EQ(v->transform().localPosition(), eng::Vector3(0.f, 0.f, -1100.f));
    // Tobin's three heroes: STR_UP 10 and 5 on two of them make one row of 15, kinds ascending.
    using O = AlchemyOption;
    EXPECT_EQ(Rows(v->OptionAllGrid.get()),
              (std::vector<std::pair<int, float>>{{int(O::WOMAN_ADD_DAMAGE), 2.f}, {int(O::STR_UP), 15.f}, {int(O::CON_UP), 30.f}}));
    EXPECT_TRUE(ui::Shown(v->OptionAllObj));
    EXPECT_FALSE(ui::Shown(v->UnitOptionObj));
    // The party's list is 40 a row and 10 over, so three rows make 130.
    EXPECT_EQ(v->OptionAllScroll.get()->contentHeight, 40.f * 3.f + 10.f);
    std::vector<bool> buttons;
    for (const auto& b : v->BtnUnit) buttons.push_back(b.get()->object()->activeSelf());
    // Three heroes light the first three buttons, the two empty places stay hidden, and the party
    // button shows as well. The party is the choice the viewer opens with.
    EXPECT_EQ(buttons, (std::vector<bool>{true, true, true, false, false, true}));
    EXPECT_EQ(v->BtnUnitBg[5].get()->spriteName(), "CommonButton_nOn");

    // Hero 3, then hero 4, then hero 3 again: the rows are kept, their order first-met.
    ASSERT_TRUE(Choose(v, 0));
    EXPECT_EQ(v->BtnUnitBg[0].get()->spriteName(), "CommonButton_nOn");
    EXPECT_EQ(v->BtnUnitBg[5].get()->spriteName(), "CommonButton_nOff");
    EXPECT_TRUE(ui::Shown(v->UnitOptionObj));
    EXPECT_EQ(Rows(v->UnitOptionGrid.get()), (std::vector<std::pair<int, float>>{{int(O::STR_UP), 10.f}, {int(O::CON_UP), 30.f}}));
    // The weapon's slot row shows the rival's stone (the player's hero 3 wears none there).
    ASSERT_EQ(UserMain::instance().GetAlchemyData(3, 0), nullptr);
    ASSERT_NE(Arena().battleEnemyUser()->GetAlchemyData(3, 0), nullptr);
    EquipAlchemyListItem* weapon = v->EquipAlchemyList[0].get();
    Item_IconObj* shown = weapon->ShownIcon(0);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->object()->activeSelf());
    // The flag tells the icon whose stone it shows; for the rival's it must be off.
    EXPECT_FALSE(shown->m_bMyFlag);
    EXPECT_EQ(shown->alchemyTypeNSlot, 0);
    EXPECT_EQ(weapon->ShownIcon(1), nullptr);  // the second socket holds nothing
    // The row objects are noted by address, so that the later comparison can tell rows used again
    // from rows made anew.
    std::vector<eng::Object*> first;
    for (eng::Object* o : v->UnitOptionGrid.get()->object()->children()) first.push_back(o);
    ASSERT_TRUE(Choose(v, 1));
    // STR_UP comes first although the party's list puts WOMAN_ADD_DAMAGE ahead of it: its row
    // exists since hero 3, while the other is added now, behind the hidden CON_UP row.
    EXPECT_EQ(Rows(v->UnitOptionGrid.get()),
              (std::vector<std::pair<int, float>>{{int(O::STR_UP), 5.f}, {int(O::WOMAN_ADD_DAMAGE), 2.f}}));
    // Two rows of 40, without the extra 10 of the party's list. The hidden CON_UP row does not
    // count.
    EXPECT_EQ(v->UnitOptionScroll.get()->contentHeight, 80.f);
    ASSERT_TRUE(Choose(v, 0));
    std::vector<eng::Object*> again;
    for (eng::Object* o : v->UnitOptionGrid.get()->object()->children()) again.push_back(o);
    // Three kinds have been met over both heroes, so there are three row objects, two of them
    // showing. The first two must be the very objects noted before.
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(std::vector<eng::Object*>(again.begin(), again.begin() + 2), first);
    EXPECT_EQ(Rows(v->UnitOptionGrid.get()), (std::vector<std::pair<int, float>>{{int(O::STR_UP), 10.f}, {int(O::CON_UP), 30.f}}));

    // Hero 6 wears nothing: the empty text, no hero panel. The party again shows its first rows.
    ASSERT_TRUE(Choose(v, 2));
    EXPECT_TRUE(ui::Shown(v->TxtEmptyAlchemy));
    EXPECT_EQ(v->TxtEmptyAlchemy.get()->text(), TextData::AlchemyUIText.get(21));
    EXPECT_FALSE(ui::Shown(v->UnitOptionObj));
    ASSERT_TRUE(Choose(v, 5));
    EXPECT_FALSE(ui::Shown(v->TxtEmptyAlchemy));
    EXPECT_EQ(Rows(v->OptionAllGrid.get()).size(), 3u);

    // The back key closes the match screen under the panel, and the panel with it.
    eng::Ref<UI_RankAlchemyInfo> panel(v);
    Back();
    Step(5);
    EXPECT_NE(UI().stack().back(), K::RankBattle_GameEnter);
    EXPECT_EQ(panel.get(), nullptr);
}

TEST_F(ArenaAlchemyViewer, TheOwnViewerShowsThePlayersStonesAndAPartyWithoutAnyShowsTheEmptyText) {
    // The weapons and second pieces of heroes 1 and 2 are Legend, so their sockets show the
    // stones the heroes wear.
    JsonValue heroes = JsonValue::parse(ReadFile(data / "server" / "GetMonLst.json"));
    // The grades are changed in the reply before the login, so the heroes are loaded with them.
    // The loop variable is a reference, so the edit lands in the parsed reply itself.
    for (JsonValue& hero : heroes["Data"]["MonLst"])
        if (hero["MonIdx"] == 1 || hero["MonIdx"] == 2) hero["EquiGrds"] = 0x111166;
    LogInOptions options;
    options.replies = {{"GetMonLst", heroes.dump()}};
    LogIn(options);
    Enter();
    OpenMatch();
    ASSERT_TRUE(Pick(1));
    ASSERT_TRUE(Pick(2));
    UI_RankAlchemyInfo* v = OpenViewer("MyBtnAlchemyInfo");
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(Rows(v->OptionAllGrid.get()).empty());
    ASSERT_TRUE(Choose(v, 0));
    // Which of the two heroes stands first depends on their ranges, so the test asks the viewer
    // instead of assuming one.
    UnitData* hero = v->unitList[0];
    ASSERT_NE(hero, nullptr);
    // The same object, not an equal one: the viewer shows the account's own hero data.
    EXPECT_EQ(hero, UserMain::instance().get_UnitData(hero->unitTableID()));
    // Each socket holding one of the player's stones shows it as the player's own.
    int stones = 0;
    for (const auto& row : v->EquipAlchemyList)
        for (int s = 0; s < EquipAlchemyListItem::kSockets; ++s)
            if (Item_IconObj* icon = row.get()->ShownIcon(s); icon && icon->object()->activeSelf()) {
                ++stones;
                EXPECT_TRUE(icon->m_bMyFlag);
                // A stone's place is keyed by the piece's type times ten plus the socket, so the
                // second socket of a piece of type 1 is 11.
                EXPECT_NE(UserMain::instance().GetAlchemyData(hero->unitTableID(), s + row.get()->EquipType() * 10), nullptr);
            }
    // Without this the loop would pass just as well with no stone showing at all.
    EXPECT_GT(stones, 0);
    ASSERT_TRUE(Tap(v->BtnExit.get()->object()));
    Step(2);
    EXPECT_EQ(Match()->object()->GetComponentInChildren<UI_RankAlchemyInfo>(), nullptr);
    EXPECT_EQ(UI().stack().back(), K::RankBattle_GameEnter) << "the match screen stays";

    // A party of heroes wearing nothing.
    UI_RankAlchemyInfo* empty = UI_RankAlchemyInfo::Open(Match()->object(), {UserMain::instance().get_UnitData(5)}, {});
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(ui::Shown(empty->TxtEmptyAlchemy));
    EXPECT_FALSE(ui::Shown(empty->OptionAllObj));
}
