// The league's party screen (112) and match screen (111) played by taps against the local server:
// heroes placed on the fifteen slots and saved as three lists of five, the seven-hero limit, the
// back key's discard; the rival's slots, league and score facing the saved party, and one start
// however often the match screen is shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Main.h"
#include "data/DungeonType.h"
#include "modes/league/screens/ColosseumOfBloodGameEnter.h"
#include "modes/league/screens/ColosseumOfBloodPartySet.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "testserver_league/LeagueFixture.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

using K = UI_InfoType;

// Copies the numbers in their order, zeros included, so a sent list can be compared whole with a
// literal vector.
std::vector<int32_t> Ids(const JsonValue& list) {
    std::vector<int32_t> ids;
    for (const JsonValue& v : list) ids.push_back(v.get<int32_t>());
    return ids;
}

// Icons made under a slot anchor.
int IconsUnder(const eng::Ref<eng::Object>& slot) { return slot.get() ? slot.get()->childCount() : 0; }

}  // namespace

// Fixture for the party and match screens. Its helpers reach a screen by taps as a player would,
// while SaveParty writes the party straight into the account where a test needs a party but not
// the screen.
class LeagueScreens : public LeagueE2E {
protected:
    void SetUp() override {
        LeagueE2E::SetUp();
        // The league's state sits in a singleton that outlives a single test, so it is reset
        // before the test logs in; otherwise a rival or a running fight could carry over.
        ColosseumOfBloodManager::instance().reset();
    }
    // Null when the screen on top is of another kind. Tests call it after OpenParty has waited for
    // the party screen.
    static ColosseumOfBloodPartySet* Party() { return dynamic_cast<ColosseumOfBloodPartySet*>(UI().NowUiBase()); }
    static ColosseumOfBloodGameEnter* Match() { return dynamic_cast<ColosseumOfBloodGameEnter*>(UI().NowUiBase()); }
    // Returns nothing because the ASSERT_ macros need a void function; a failed one ends this
    // helper, not the test that called it.
    void OpenParty() {
        OpenLeague();
        ASSERT_TRUE(Tap(TopPart("BtnPartyChange")));
        ASSERT_TRUE(RunUntil([] { return OnTop(K::ColosseumOfBloodPartySet); }));
        Step(3);
    }
    bool TapSlot(int slot) { return Tap(TopPart("PartyPos/Pos" + std::to_string(slot))); }
    bool TapHero(int32_t id) { return Tap(TopPart("UnitScroll/Content/UnitList/Hero_" + std::to_string(id))); }
    // Short lists are filled up with zeros to fifteen, so {0, 0, 3} means hero 3 on slot 2 and
    // nothing elsewhere. No SetParties request comes of it, which the back-key test relies on when
    // it expects none.
    void SaveParty(std::vector<int32_t> slots) {
        slots.resize(15, 0);
        UserMain::instance().set_PartyInfo(DungeonType::ColosseumOfBlood, 0, slots);
    }
    // From 109's start button to the match screen (1801, 1802).
    void OpenMatch() {
        // Tests save the party and serve the rival's reply before this call, since the match
        // screen has taken both in by the time it returns.
        OpenLeague();
        ASSERT_TRUE(Tap(TopPart("BtnStart")));
        ASSERT_TRUE(RunUntil([] { return OnTop(K::ColosseumOfBloodGameEnter); }));
        Step(2);
    }
};

TEST_F(LeagueScreens, APartyOnSlotsZeroAndSevenIsSavedAsThreeListsOfFive) {
    LogInLevel40();
    OpenParty();
    ASSERT_TRUE(TapHero(1));  // slot 0 is selected when the screen opens
    ASSERT_TRUE(TapSlot(7));
    ASSERT_TRUE(TapHero(2));
    Step(2);
    EXPECT_EQ(LabelText("TxtCount"), "2/7");
    EXPECT_TRUE(TopPart("PartyPos/Pos0/Party_1"));
    EXPECT_TRUE(TopPart("PartyPos/Pos7/Party_2"));
    const UserMain& account = UserMain::instance();
    // A hero counts with its own power plus its get_UnitCombieBattlePoint. The sum is kept for the
    // main screen's label further down, which must show the same figure.
    const int64_t power = account.get_UnitData(1)->power() + account.get_UnitData(1)->get_UnitCombieBattlePoint() +
                          account.get_UnitData(2)->power() + account.get_UnitData(2)->get_UnitCombieBattlePoint();
    EXPECT_EQ(LabelText("TxtPower"), "Power : " + std::to_string(power));

    ASSERT_TRUE(Tap(TopPart("BtnOk")));
    ASSERT_TRUE(Answered(NetRequest::SetParties));
    const auto sent = Payloads("SetParties");
    // The lists are indexed below, so the test has to stop here if nothing was sent; a count of
    // one also rules out a doubled save.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["MonPtTp"], 4);
    ASSERT_EQ(sent[0]["MonLst"].size(), 3u);
    // Slot s travels in list s / 5 at place s % 5. Slot 0 is list 0, place 0; slot 7 is list 1,
    // place 2. The zeros have to be sent too, or hero 2 would lose its place in the list.
    EXPECT_EQ(Ids(sent[0]["MonLst"][0]), (std::vector<int32_t>{1, 0, 0, 0, 0}));
    EXPECT_EQ(Ids(sent[0]["MonLst"][1]), (std::vector<int32_t>{0, 0, 2, 0, 0}));
    EXPECT_EQ(Ids(sent[0]["MonLst"][2]), (std::vector<int32_t>{0, 0, 0, 0, 0}));
    // The account keeps the party flat, fifteen slots in a row, although the request splits it
    // into three lists.
    std::vector<int32_t> saved(15, 0);
    saved[0] = 1;
    saved[7] = 2;
    EXPECT_EQ(account.get_PartyInfo(DungeonType::ColosseumOfBlood, 0), saved);

    // Back on 109, which shows the party on its slots.
    ASSERT_TRUE(RunUntil([] { return OnTop(K::ColosseumOfBlood); }));
    Step(2);
    EXPECT_TRUE(TopPart("PartyPos/Pos0/Party_1"));
    EXPECT_TRUE(TopPart("PartyPos/Pos7/Party_2"));
    // The list holds the placed heroes, not the fifteen slots.
    EXPECT_EQ(Main()->partyList.size(), 2u);
    EXPECT_EQ(LabelText("TxtPartyPower"), "Power : " + std::to_string(power));
    EXPECT_FALSE(Visible("TxtNoParty"));
}

TEST_F(LeagueScreens, SevenHeroesAtMostEvenOnAnOccupiedSlot) {
    LogInLevel40();
    OpenParty();
    // Seven heroes for slots 0 to 6: the limit is reached while eight slots are still free, so a
    // refusal cannot come from a lack of room.
    const int32_t heroes[] = {1, 2, 3, 4, 5, 6, 8};
    for (int slot = 0; slot < 7; ++slot) {
        if (slot > 0) {
            ASSERT_TRUE(TapSlot(slot));
        }
        ASSERT_TRUE(TapHero(heroes[slot]));
    }
    ASSERT_EQ(Party()->partySize(), 7);
    // The selected slot 6 holds hero 8: replacing it with an eighth hero is refused too.
    ASSERT_TRUE(TapHero(10));
    Step(2);
    EXPECT_EQ(PopupKind(), "TimePop");
    EXPECT_EQ(PopupText(), "The party is full.");
    // The refusal has to leave both the count and the occupant of the selected slot as they were.
    EXPECT_EQ(Party()->partySize(), 7);
    EXPECT_EQ(Party()->partyList.at(6).get()->tableID(), 8);
    DismissToast();
    // A placed hero's list icon takes it out again; then the other hero replaces the one on slot 0.
    ASSERT_TRUE(TapHero(4));
    EXPECT_EQ(Party()->partySize(), 6);
    // Slot 6 is still the selected one: hero 10 takes hero 8's place there, the count stays at 6,
    // and slot 3 stays empty after hero 4 left it.
    ASSERT_TRUE(TapHero(10));
    EXPECT_EQ(Party()->partySize(), 6);
    EXPECT_EQ(Party()->partyList.at(6).get()->tableID(), 10);
    EXPECT_FALSE(Party()->partyList.contains(3));
}

TEST_F(LeagueScreens, TheBackKeyDiscardsAndOkWithoutHeroesAlerts) {
    LogInLevel40();
    // Hero 3 on slot 2 is the saved party that has to survive the reset, the refused OK and the
    // back key.
    SaveParty({0, 0, 3});
    OpenParty();
    EXPECT_EQ(Party()->partySize(), 1);
    // Empties the screen's own copy of the party; the saved one is checked at the end and still
    // holds hero 3.
    ASSERT_TRUE(Tap(TopPart("BtnReset")));
    EXPECT_EQ(Party()->partySize(), 0);
    ASSERT_TRUE(Tap(TopPart("BtnOk")));
    Step(2);
    EXPECT_EQ(PopupText(), "Every round needs a hero.");
    EXPECT_TRUE(server->requests("SetParties").empty());
    ASSERT_TRUE(Click("btn_OK"));
    // Gives the back key an unsaved change to discard: hero 5 is on the screen but not in the
    // account.
    ASSERT_TRUE(TapHero(5));
    UI().TouchDeviceBackBtn();
    ASSERT_TRUE(RunUntil([] { return OnTop(K::ColosseumOfBlood); }));
    Step(2);
    EXPECT_TRUE(server->requests("SetParties").empty());
    EXPECT_EQ(League().PartyList().at(2), 3) << "the saved party stays";
    EXPECT_TRUE(TopPart("PartyPos/Pos2/Party_3"));
}

TEST_F(LeagueScreens, TheMatchFacesTheRivalsSlotsWithTheSavedParty) {
    // A rival of the challenger list, with heroes on slots 3 and 12 only.
    LogInLevel40({.replies = {{"BloodsChallengersLst", LeagueFile("variants/BloodsChallengersLst_top.json")}}, .edits = {}});
    // The stock reply is edited rather than replaced: the rival becomes 4102, looked up in the
    // challenger list served above, and losing entry "8" leaves it two heroes, with slot 7
    // expected empty below.
    JsonValue partner = JsonValue::parse(LeagueFile("BloodsGetPartner.json"));
    partner["Data"]["PtnID"] = 4102;
    partner["Data"]["PtnSerIdx"] = 2;
    partner["Data"]["PartMonLst"].erase("8");
    Serve("BloodsGetPartner", partner.dump());
    // Hero 99 is not the player's: no icon, no power.
    SaveParty({1, 0, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2});
    OpenMatch();
    // The start request must name the rival by the same id and server index that the partner reply
    // gave.
    const auto start = Payloads("BloodsCombatStart");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0]["PtnID"], 4102);
    EXPECT_EQ(start[0]["PtnSerIdx"], 2);
    ColosseumOfBloodGameEnter* match = Match();
    ASSERT_TRUE(match);
    EXPECT_EQ(match->m_aRivalPartyList.size(), 2u);
    EXPECT_TRUE(TopPart("RivalParty/Slot3/Rival_3"));
    EXPECT_TRUE(TopPart("RivalParty/Slot12/Rival_6"));
    EXPECT_EQ(IconsUnder(match->m_aRivalPartyTr[7]), 0);
    EXPECT_EQ(match->m_aPartyList.size(), 2u);
    EXPECT_TRUE(TopPart("MyParty/Slot0/Party_1"));
    EXPECT_TRUE(TopPart("MyParty/Slot12/Party_2"));
    // Slot 2 holds the unknown hero 99 in the saved party; it is skipped without shifting hero 2
    // from slot 12.
    EXPECT_EQ(IconsUnder(match->m_aPartyTr[2]), 0);
    const UserMain& account = UserMain::instance();
    const int64_t power = account.get_UnitData(1)->power() + account.get_UnitData(1)->get_UnitCombieBattlePoint() +
                          account.get_UnitData(2)->power() + account.get_UnitData(2)->get_UnitCombieBattlePoint();
    EXPECT_EQ(LabelText("TxtMyPower"), "Power:" + std::to_string(power));
    // The rival is a challenger: the top league whatever "PtnBldCls" says; its score is "PtnBldP".
    EXPECT_EQ(LabelText("TxtRivalLeague"), ColosseumOfBloodManager::LeagueName(6));
    // Guards the label check above: if both leagues had the same name, it would pass whichever of
    // them was shown.
    EXPECT_NE(ColosseumOfBloodManager::LeagueName(6), ColosseumOfBloodManager::LeagueName(3));
    EXPECT_EQ(LabelText("TxtRivalScore"), "Score : 1185");
    EXPECT_EQ(LabelText("TxtRivalName"), "Vesna");
    EXPECT_EQ(LabelText("TxtMyScore"), "Score : 1200");
    EXPECT_EQ(match->RivalLeagueMarkTr.get()->childCount(), 1);
}

TEST_F(LeagueScreens, TheCountdownStartsOneBattleHoweverOftenTheScreenIsShown) {
    LogInLevel40();
    SaveParty({1, 2});
    OpenMatch();
    ColosseumOfBloodGameEnter* match = Match();
    ASSERT_TRUE(match);
    // A second showing of the same screen, which must not set off a second battle.
    match->BringIn();
    // Drops the states recorded so far, so the counts below cover what follows the second showing.
    mainStates.clear();
    // The countdown's objects in turn: 3, 2, 1.
    std::vector<int> shown;
    // Index of the first countdown object on show, or -1 while none is.
    auto current = [match] {
        for (int i = 0; i < ColosseumOfBloodGameEnter::kCountdownObjects; ++i)
            if (ui::Shown(match->StartTimeList[size_t(i)])) return i;
        return -1;
    };
    // The screen goes away during the loop, and the lambda holds a plain pointer to it. This
    // reference turns null then, so it is tested after each step and before current() touches the
    // screen.
    eng::Ref<ColosseumOfBloodGameEnter> alive(match);
    while (alive.get() && shown.size() < 10) {
        Step(1);
        if (!alive.get()) break;
        const int now = current();
        // Notes changes, not frames: 0, 0, 1, 1, 2 is recorded as {0, 1, 2}, and moments with no
        // object on show are left out.
        if (now >= 0 && (shown.empty() || shown.back() != now)) shown.push_back(now);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2}));
    ASSERT_TRUE(RunUntil([this] { return std::count(mainStates.begin(), mainStates.end(), MainState::ColosseumOfBloodBattle) >= 1; },
                         30 * 30));
    // Runs on for 120 more steps after the battle has begun, so that a late second start would
    // still be counted.
    Step(30 * 4);
    EXPECT_EQ(std::count(mainStates.begin(), mainStates.end(), MainState::LoadColosseumOfBloodBattle), 1);
    EXPECT_EQ(GameData::SelectedDungeonType, int32_t(DungeonType::ColosseumOfBlood));
    // The list is dereferenced below, so a null pointer has to end the test here.
    ASSERT_TRUE(GameData::battlePartyList);
    std::vector<int32_t> party(15, 0);
    party[0] = 1;
    party[1] = 2;
    EXPECT_EQ(*GameData::battlePartyList, party);
    EXPECT_TRUE(League().IsBattling());
}
