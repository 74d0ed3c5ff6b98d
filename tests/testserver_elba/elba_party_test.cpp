// The relay tower's party screen and win screen as the level-40 player sees them, opened from the
// floor panel of the fixture tower's first monster room: the party laid out by attack range, the
// hero list sorted and filtered, dead heroes refused and dropped, the start and the automatic run
// with their questions and refusals; after a won fight, an icon per party hero with its new bars.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "ElbaFixture.h"
#include "TestServer.h"
#include "app/Main.h"
#include "modes/relay/screens/ElbaUI.h"
#include "modes/relay/screens/ElbaUnitIconObj.h"
#include "modes/relay/screens/UI_ElbaEnterSetParty2.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/ScrollArea.h"

namespace {

class ElbaParty : public ElbaE2E {
protected:
    void TearDown() override {
        GameData::bAutoRetry = false;
        ElbaE2E::TearDown();
    }
    // Unit table rows changed before the login: column → value, by hero.
    void EditUnits(const std::map<int32_t, std::map<size_t, int32_t>>& edits) {
        const auto path = data / "tables" / "table_02.json";
        JsonValue t;
        ASSERT_TRUE(JsonParse(ReadFile(path), t));
        for (JsonValue& row : t["Value"])
            if (auto it = edits.find(row[0].get<int32_t>()); it != edits.end())
                for (const auto& [column, value] : it->second) row[column] = value;
        std::ofstream(path) << JsonDump(t);
    }
    // The account's heroes changed before the login (added when missing): key → value, by hero.
    void EditHeroes(const std::map<int32_t, std::map<std::string, int32_t>>& edits, bool only = false) {
        const auto path = data / "server" / "GetMonLst.json";
        JsonValue list;
        ASSERT_TRUE(JsonParse(ReadFile(path), list));
        JsonValue& heroes = list["Data"]["MonLst"];
        const JsonValue model = heroes[0];
        for (const auto& [id, values] : edits) {
            JsonValue* hero = nullptr;
            for (JsonValue& h : heroes)
                if (h["MonIdx"] == id) hero = &h;
            if (!hero) {
                heroes.push_back(model);
                hero = &heroes.back();
                (*hero)["MonIdx"] = id;
            }
            for (const auto& [key, value] : values) (*hero)[key] = value;
        }
        if (only) {
            JsonValue kept = JsonValue::array();
            for (const JsonValue& h : heroes)
                if (edits.count(h["MonIdx"].get<int32_t>())) kept.push_back(h);
            heroes = kept;
        }
        std::ofstream(path) << JsonDump(list);
    }
    // Logs in with `party` saved for the tower, opens the tower and presses floor 1's fight.
    UI_ElbaEnterSetParty2* OpenParty(const std::vector<int32_t>& party = {}) {
        LogInLv40();
        UserMain::instance().set_PartyInfo(DungeonType::Elba, 0, party);
        UI().addUIMenu(UI_InfoType::ElbaUI);
        EXPECT_TRUE(Answered(NetRequest::ElbaEnter));
        Step(2);
        EXPECT_TRUE(Tap(TopPart("m_ElbaRoomUI/MonsterObj/StartBtn")));
        EXPECT_TRUE(RunUntil([] { return Screen() != nullptr; }, 30));
        Step(2);
        return Screen();
    }
    static UI_ElbaEnterSetParty2* Screen() { return dynamic_cast<UI_ElbaEnterSetParty2*>(UI().NowUiBase()); }
    static ElbaUnitIconObj* ListIcon(UI_ElbaEnterSetParty2* s, int32_t id) {
        for (const auto& r : s->unitList())
            if (r.get() && r.get()->tableID() == id) return r.get();
        return nullptr;
    }
    bool TapHero(UI_ElbaEnterSetParty2* s, int32_t id) {
        ElbaUnitIconObj* icon = ListIcon(s, id);
        return icon && icon->unitIconObj() && Tap(icon->unitIconObj()->touchObject());
    }
    bool Started() const {
        return std::find(mainStates.begin(), mainStates.end(), MainState::LoadElbaBattle) != mainStates.end();
    }
    // The list as shown: ids of the visible icons in list order.
    static std::vector<int32_t> Shown(UI_ElbaEnterSetParty2* s) {
        std::vector<int32_t> ids;
        for (const auto& r : s->unitList())
            if (r.get() && r.get()->object()->activeSelf()) ids.push_back(r.get()->tableID());
        return ids;
    }
};

TEST_F(ElbaParty, ThePartyStandsByAttackRangeAndIsSavedInSlotOrderOnStart) {
    struct Case {
        const char* name;
        std::map<int32_t, std::map<size_t, int32_t>> ranges;  // column 7 of the unit rows
        std::vector<int32_t> tapped, slots;
    };
    const Case cases[] = {
        {"five: 4, 7, 9, 2, 8 by range go to slots 2, 1, 3, 0, 4",
         {{7, {{7, 1}}}, {4, {{7, 1}}}, {9, {{7, 3}}}, {2, {{7, 5}}}, {8, {{7, 5}}}},
         {7, 4, 9, 2, 8},
         {2, 7, 4, 9, 8}},
        {"two: the nearer fighter in slot 1", {{1, {{7, 4}}}, {5, {{7, 5}}}}, {5, 1}, {5, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditUnits(c.ranges);
        // Heroes 7 and 9 joined, everyone alive.
        EditHeroes({{7, {{"PmtRare", 1}, {"EvIdx", 1}, {"MonLv", 3}}}, {9, {{"PmtRare", 1}, {"EvIdx", 1}, {"MonLv", 3}}}});
        UI_ElbaEnterSetParty2* s = OpenParty();
        ASSERT_NE(s, nullptr);
        mainStates.clear();
        for (auto& [id, state] : Elba().userElbaUnitDataDic()) const_cast<ElbaUnitData&>(state).refresh_ElbaUnitData(1.f, 0.f);
        for (int32_t id : c.tapped) ASSERT_TRUE(TapHero(s, id)) << id;
        Step(2);
        EXPECT_EQ(s->partyUnitTableList(), c.slots);
        ASSERT_TRUE(Tap(TopPart("m_Btn_Start")));
        if (c.slots.size() < 5) {
            // Fewer than five of more than five owned: asked first.
            ASSERT_TRUE(RunUntil([] { return PopupKind() == "NormalPop"; }, 30));
            EXPECT_EQ(PopupText(), "Start with fewer heroes?");
            ASSERT_TRUE(Tap(PopUpManager::instance().getLastPopUp()->object()->Find("btn_Yes")));
        }
        ASSERT_TRUE(RunUntil([this] { return Started(); }, 60));
        EXPECT_EQ(GameData::battlePartyList.value_or(std::vector<int32_t>{}), c.slots);
        EXPECT_EQ(UserMain::instance().get_PartyInfo(DungeonType::Elba), c.slots);
        TearDown();
        SetUp();
    }
}

TEST_F(ElbaParty, TheListSortsByLevelThenIdAndAFilterShowsItsJobAlone) {
    // Heroes 1, 2, 3 made dealers: with 5, 6, 8 and 10 seven in all. Hero 2 at level 60 comes
    // before hero 1 at 59 whatever their stars; heroes 3 and 4 alike fall back on their ids.
    EditUnits({{1, {{2, 18}}}, {2, {{2, 18}}}, {3, {{2, 18}}}});
    EditHeroes({{1, {{"MonLv", 59}, {"EvIdx", 5}}}, {2, {{"MonLv", 60}, {"EvIdx", 1}}}, {3, {{"MonLv", 50}, {"EvIdx", 1}, {"PmtRare", 1}}},
                {4, {{"MonLv", 50}, {"EvIdx", 1}, {"PmtRare", 1}}}});
    UI_ElbaEnterSetParty2* s = OpenParty();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->currentType(), 3);
    const std::vector<int32_t> all = Shown(s);
    ASSERT_EQ(all.size(), 10u);
    EXPECT_EQ(std::vector<int32_t>(all.begin(), all.begin() + 4), (std::vector<int32_t>{2, 1, 3, 4}));
    EXPECT_FLOAT_EQ(s->m_Scroll.get()->contentHeight, 115.f * 0.8f * 2.f + 15.f);
    ASSERT_TRUE(Tap(TopPart("TypeRow/m_aTypeBtn1")));
    Step(2);
    EXPECT_EQ(s->currentType(), 1);
    EXPECT_EQ(Shown(s), (std::vector<int32_t>{2, 1, 3, 6, 8, 5, 10}));
    EXPECT_FLOAT_EQ(s->m_Scroll.get()->contentHeight, 199.f);
    EXPECT_FLOAT_EQ(TopPart("TypeRow/m_aTypeBtn1")->transform().localPosition().y, 5.f);
    EXPECT_FLOAT_EQ(TopPart("TypeRow/m_aTypeBtn3")->transform().localPosition().y, 3.f);
}

// The fixture tower's states: hero 1 at 0.7345, hero 2 dead, hero 5 full.
TEST_F(ElbaParty, ADeadHeroIsDroppedFromTheSavedPartyAndRefusedAndASixthIsRefused) {
    UI_ElbaEnterSetParty2* s = OpenParty({2, 1, 5});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->partyUnitTableList(), (std::vector<int32_t>{5, 1}));
    EXPECT_TRUE(ListIcon(s, 1)->unitIconObj()->m_bIsSelect);
    EXPECT_FALSE(ListIcon(s, 2)->unitIconObj()->m_bIsSelect);
    // The bars and the dead mark of the list.
    EXPECT_FLOAT_EQ(ListIcon(s, 1)->m_HpGaugeBar.get()->value(), 0.7345f);
    EXPECT_FLOAT_EQ(ListIcon(s, 1)->m_SkillGaugeBar.get()->value(), 0.25f);
    EXPECT_TRUE(ListIcon(s, 2)->m_DeadObj.get()->activeSelf());
    EXPECT_FALSE(ListIcon(s, 5)->m_DeadObj.get()->activeSelf());
    // The enemy team with its carried HP: the second enemy at 0.6.
    ASSERT_EQ(s->rivalPartyList().size(), 5u);
    EXPECT_FLOAT_EQ(s->rivalPartyList()[1].get()->m_HpGaugeBar.get()->value(), 0.6f);
    EXPECT_EQ(s->rivalPartyList()[2].get()->tableID(), 0);
    EXPECT_EQ(LabelText("m_RivalName"), "Brann");
    EXPECT_EQ(LabelText("m_UserBpTitle"), "Power");

    ASSERT_TRUE(TapHero(s, 2));
    EXPECT_EQ(PopupText(), "A fallen hero cannot fight.");
    DismissToast();
    for (int32_t id : {3, 4, 6}) ASSERT_TRUE(TapHero(s, id));
    EXPECT_EQ(s->partyUnitTableList().size(), 5u);
    ASSERT_TRUE(TapHero(s, 8));
    EXPECT_EQ(PopupText(), "The party is full.");
    DismissToast();
    EXPECT_EQ(s->partyUnitTableList().size(), 5u);
    // A ticked hero tapped again leaves.
    ASSERT_TRUE(TapHero(s, 3));
    EXPECT_EQ(s->partyUnitTableList().size(), 4u);
    EXPECT_FALSE(ListIcon(s, 3)->unitIconObj()->m_bIsSelect);
}

TEST_F(ElbaParty, AStartGoesAtOnceWithFewHeroesOwnedAndNoLivingHeroStopsTheRun) {
    struct Case {
        const char* name;
        bool fewOwned;
        std::vector<int32_t> party;
        bool run;  // an automatic run on when the screen opens
        bool started;
        std::string toast;
    };
    const Case cases[] = {
        {"three owned, all in: at once", true, {1, 3, 5}, false, true, ""},
        {"a run on: at once", false, {1, 5}, true, true, ""},
        {"no hero alive: the run stops", false, {2}, true, false, "Pick a hero first."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fewOwned) EditHeroes({{1, {}}, {3, {}}, {5, {}}}, true);
        UI_ElbaEnterSetParty2* s = OpenParty(c.party);
        ASSERT_NE(s, nullptr);
        mainStates.clear();
        if (c.run) UI().start_AutoRetry(DungeonType::Elba, 1);
        else ASSERT_TRUE(Tap(TopPart("m_Btn_Start")));
        Step(3);
        EXPECT_EQ(Started(), c.started);
        if (!c.toast.empty()) {
            EXPECT_EQ(PopupText(), c.toast);
            EXPECT_FALSE(GameData::bAutoRetry);
        }
        EXPECT_NE(PopupKind(), "NormalPop");
        TearDown();
        SetUp();
    }
}

TEST_F(ElbaParty, TheAutomaticButtonStartsARunFromTheCurrentFloor) {
    UI_ElbaEnterSetParty2* s = OpenParty({1, 3, 4, 5, 6});
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(Tap(TopPart("m_AutoBattle_Start")));
    ASSERT_TRUE(RunUntil([this] { return Started(); }, 30));
    EXPECT_TRUE(GameData::bAutoRetry);
    EXPECT_EQ(GameData::nAutoRetryCount, 1);
}

TEST_F(ElbaParty, TheWinScreenShowsEachPartyHeroWithItsNewBarsAndOkEndsTheGame) {
    LogInLv40();
    UI().addUIMenu(UI_InfoType::ElbaUI);
    ASSERT_TRUE(Answered(NetRequest::ElbaEnter));
    GameData::battlePartyList = std::vector<int32_t>{5, 1};
    Elba().get_HeroElbaUnitData(1).refresh_ElbaUnitData(0.5f, 0.25f);
    Elba().get_HeroElbaUnitData(5).refresh_ElbaUnitData(0.125f, 1.f);
    UI().addUIMenu(UI_InfoType::ElbaWin);
    Step(2);
    auto* win = dynamic_cast<ElbaResult_Clear*>(UI().NowUiBase());
    ASSERT_NE(win, nullptr);
    ASSERT_EQ(win->unitList().size(), 2u);
    const float bars[2][2] = {{0.125f, 1.f}, {0.5f, 0.25f}};
    for (size_t i = 0; i < 2; ++i) {
        ElbaUnitIconObj* icon = win->unitList()[i].get();
        EXPECT_EQ(icon->tableID(), i == 0 ? 5 : 1);
        EXPECT_FLOAT_EQ(icon->transform().localPosition().x, -240.f + 120.f * float(i));
        EXPECT_FLOAT_EQ(icon->m_HpGaugeBar.get()->value(), bars[i][0]);
        EXPECT_FLOAT_EQ(icon->m_SkillGaugeBar.get()->value(), bars[i][1]);
    }
    ASSERT_TRUE(Tap(TopPart("m_Btn_Ok")));
    ASSERT_TRUE(RunUntil([this] { return std::find(mainStates.begin(), mainStates.end(), MainState::EndGame) != mainStates.end(); }, 30));
}

}  // namespace
