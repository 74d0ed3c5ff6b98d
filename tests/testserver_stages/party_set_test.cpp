// The party set screen against the local game server, as the fixture player plays it: joining and
// leaving, slot order, the battle point against the recommended one, the start checks and what
// the stage start request carries, the party kept for the next visit.
#include <algorithm>
#include <regex>

#include "test_support/TutoFixture.h"
#include "StageScreenHarness.h"
#include "social/requests/RequestData.h"
#include "toolkit/Sprite.h"
#include "ui/widgets/Unit_IconObj.h"
#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include <cmath>

namespace {

using K = UI_InfoType;

constexpr int32_t kNormal1_1 = 65;  // 3 stars; the saved normal party is heroes 1, 2 and 5
constexpr int32_t kNormal1_2 = 66;  // 3 stars
constexpr int32_t kElite1_2 = 4162;  // 2 entries left, no saved party

}  // namespace

class PartySet : public StageScreenE2E {
protected:
    // From the stage information screen's start, as the player comes here.
    void OpenParty(int32_t stage) {
        OpenStage(stage);
        ASSERT_TRUE(Click(UI_NormalStgEnterInfo::kStageStart));
        ASSERT_TRUE(Screen()) << "no party screen";
    }
    static UI_NormalStgEnterSetParty* Screen() { return dynamic_cast<UI_NormalStgEnterSetParty*>(UI().NowUiBase()); }

    bool TapHero(int32_t id) { return Tap(TopPart("ListScroll/List/Hero_" + std::to_string(id))); }
    bool TapPartyHero(int32_t id) {
        for (int slot = 0; slot < 5; ++slot)
            if (eng::Object* o = TopPart("PartyTr/Slot" + std::to_string(slot) + "/Party_" + std::to_string(id)); o && o->activeSelf())
                return Tap(o);
        return false;
    }
    // The hero table id shown in each party slot (0 = empty), as the player sees the slots.
    static std::vector<int32_t> Slots() {
        std::vector<int32_t> out;
        for (int slot = 0; slot < 5; ++slot) {
            int32_t id = 0;
            if (eng::Object* tr = TopPart("PartyTr/Slot" + std::to_string(slot)))
                for (eng::Object* child : tr->children())
                    if (auto* icon = child->GetComponent<Unit_IconObj>(); icon && child->activeSelf()) id = icon->tableID();
            out.push_back(id);
        }
        return out;
    }
    static std::string Mark() {
        auto* sp = TopPart("RecommendPointSp") ? TopPart("RecommendPointSp")->GetComponent<tk::Sprite>() : nullptr;
        return sp ? sp->spriteName() : std::string();
    }
    // The stage start requests the server saw.
    std::vector<JsonValue> Starts() const { return Payloads("StgStart"); }
};

TEST_F(PartySet, APartyOfThreeTakesTheMiddleSlotsAndTheRequestListsItInSlotOrder) {
    LogIn();
    OpenParty(kElite1_2);
    EXPECT_EQ(Stack().back(), K::EliteStageSetPartyEnter);
    EXPECT_EQ(Slots(), (std::vector<int32_t>{0, 0, 0, 0, 0}));  // no elite party saved
    // Attack ranges: hero 3 is the shortest (3), hero 1 next (4), hero 5 the longest (5).
    ASSERT_TRUE(TapHero(5));
    ASSERT_TRUE(TapHero(1));
    ASSERT_TRUE(TapHero(3));
    EXPECT_EQ(Slots(), (std::vector<int32_t>{1, 3, 5, 0, 0}));
    EXPECT_EQ(Screen()->partyUnitTableList(), (std::vector<int32_t>{1, 3, 5}));
    // A selected hero taps out again; tapping it in once more brings the same order back.
    ASSERT_TRUE(TapHero(1));
    EXPECT_EQ(Slots(), (std::vector<int32_t>{5, 3, 0, 0, 0}));
    ASSERT_TRUE(TapHero(1));

    // Three heroes while ten are owned: asked first; Yes sends the start.
    ASSERT_TRUE(Click(UI_NormalStgEnterSetParty::kStageStart));
    EXPECT_EQ(PopupText(), "Start with fewer heroes?");
    EXPECT_TRUE(server->requests("StgStart").empty());
    server->setFault({"StgStart", testserver::FaultKind::ResultCode, 301, 1});
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_TRUE(RunUntil([&] { return !server->requests("StgStart").empty() && Popups() > 0; }));
    const JsonValue start = Starts().at(0);
    EXPECT_EQ(start.at("StgIdx"), kElite1_2);
    EXPECT_EQ(start.at("MonLst"), JsonValue::array({1, 3, 5}));
    EXPECT_FALSE(start.contains("SetPtFlg"));  // an elite party is kept on the device only
    EXPECT_EQ(UserMain::instance().get_PartyInfo(DungeonType::Elite, kElite1_2), (std::vector<int32_t>{1, 3, 5}));
    // The refused start leaves the screen as it was.
    EXPECT_EQ(Stack().back(), K::EliteStageSetPartyEnter);
    EXPECT_EQ(Slots(), (std::vector<int32_t>{1, 3, 5, 0, 0}));
    EXPECT_EQ(Main::instance().mainState, MainState::Menu);

    // The next visit loads the kept party, dropping a hero no longer owned.
    std::string mons = ReadFile(data / "server" / "GetMonLst.json");
    mons = std::regex_replace(mons, std::regex("  \\{\"MonIdx\": 3,[^\\n]*\\n"), "");
    std::ofstream(data / "server" / "GetMonLst.json") << mons;
    Restart(/*keepSettings=*/true);
    LogIn();
    ASSERT_FALSE(UserMain::instance().haveUnit(3));
    OpenParty(kElite1_2);
    EXPECT_EQ(Slots(), (std::vector<int32_t>{5, 1, 0, 0, 0}));
}

TEST_F(PartySet, ASixthHeroLeavesThePartyAsItWasWithTheFullNotice) {
    LogIn();
    OpenParty(kNormal1_1);
    EXPECT_EQ(Slots(), (std::vector<int32_t>{2, 1, 5, 0, 0}));  // heroes 1 and 2 share range 4: id decides
    ASSERT_TRUE(TapHero(3));
    ASSERT_TRUE(TapHero(4));
    const std::vector<int32_t> five = Slots();
    EXPECT_EQ(std::count(five.begin(), five.end(), 0), 0);
    ASSERT_TRUE(TapHero(6));
    EXPECT_EQ(PopupText(), "The party is full.");
    EXPECT_EQ(Slots(), five);
    EXPECT_EQ(Screen()->partyIcons().size(), 5u);
    // A tap closes the notice; then a party icon's tap takes its hero out.
    ASSERT_TRUE(Click("m_Mask"));
    ASSERT_EQ(Popups(), 0);
    ASSERT_TRUE(TapPartyHero(4));
    EXPECT_EQ(Screen()->partyIcons().size(), 4u);
}

TEST_F(PartySet, StartSendsThePartyFlagOnlyForAChangedStoryParty) {
    struct Case {
        const char* what;
        bool change;
        bool flag;
    };
    const Case cases[] = {{"unchanged story party", false, false}, {"changed story party", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogIn();
        OpenParty(kNormal1_1);
        if (c.change) { ASSERT_TRUE(TapHero(3)); }
        server->setFault({"StgStart", testserver::FaultKind::ResultCode, 301, 1});
        ASSERT_TRUE(Click(UI_NormalStgEnterSetParty::kStageStart));
        ASSERT_EQ(PopupText(), "Start with fewer heroes?");
        ASSERT_TRUE(Click("btn_Yes"));
        ASSERT_TRUE(RunUntil([&] { return !server->requests("StgStart").empty(); }));
        const JsonValue start = Starts().at(0);
        EXPECT_EQ(start.contains("SetPtFlg"), c.flag);
        if (c.flag) { EXPECT_EQ(start.at("SetPtFlg"), 0); }
        EXPECT_EQ(start.at("MonLst").size(), c.change ? 4u : 3u);
        Restart();
    }
}

TEST_F(PartySet, TheFewHeroesQuestionIsSkippedInATutorialAndUnderAutoRetry) {
    LogIn();
    OpenParty(kNormal1_1);
    SetFixtureTutorial(true);
    server->setFault({"StgStart", testserver::FaultKind::ResultCode, 301, 1});
    ASSERT_TRUE(Click(UI_NormalStgEnterSetParty::kStageStart));
    ASSERT_TRUE(RunUntil([&] { return !server->requests("StgStart").empty(); }));
    SetFixtureTutorial(false);
    Restart();

    LogIn();
    OpenParty(kNormal1_1);
    server->setFault({"StgStart", testserver::FaultKind::ResultCode, 301, 1});
    ASSERT_TRUE(Click(UI_NormalStgEnterSetParty::kAutoRetry));
    EXPECT_TRUE(GameData::bAutoRetry);
    ASSERT_TRUE(RunUntil([&] { return !server->requests("StgStart").empty(); }));
    EXPECT_NE(PopupText(), "Start with fewer heroes?");
}

TEST_F(PartySet, AHelpRequestStageEntersFreeAndNamesTheRequest) {
    LogIn();
    GameData::SelRequestData = std::make_shared<RequestData>(71, kNormal1_1, 2002);
    OpenParty(kNormal1_1);
    EXPECT_EQ(LabelText("StageStart/NeedWtBell"), "0");
    EXPECT_FALSE(Visible(UI_NormalStgEnterSetParty::kAutoRetry));
    server->setFault({"StgStart", testserver::FaultKind::ResultCode, 301, 1});
    ASSERT_TRUE(Click(UI_NormalStgEnterSetParty::kStageStart));
    ASSERT_TRUE(RunUntil([&] { return !server->requests("StgStart").empty(); }));
    const JsonValue start = Starts().at(0);
    EXPECT_EQ(start.at("ReqUserID"), 2002);
    EXPECT_EQ(start.at("ReqIdx"), 71);
    EXPECT_EQ(start.at("MonLst"), JsonValue::array({2, 1, 5}));
    // Keys in the request's order.
    std::vector<std::string> keys;
    for (const auto& [key, value] : start.items()) keys.push_back(key);
    const auto at = [&](const char* k) { return std::find(keys.begin(), keys.end(), k) - keys.begin(); };
    EXPECT_LT(at("StgIdx"), at("MonLst"));
    EXPECT_LT(at("MonLst"), at("ReqUserID"));
    EXPECT_LT(at("ReqUserID"), at("ReqIdx"));
}

TEST_F(PartySet, TheBattlePointMarkComparesWithTheBandAroundTheRecommendedPoint) {
    LogIn();
    OpenParty(kNormal1_2);
    const int32_t power = std::stoi(LabelText("PartyPower"));
    ASSERT_GT(power, 0);
    // Recommended points whose band edge lands at, just above or just below the party's point.
    auto bandMin = [](int32_t r) { return int32_t(float(r) - float(r) * 0.05f); };
    auto bandMax = [](int32_t r) { return int32_t(float(r) * 0.05f + float(r)); };
    auto find = [&](auto edge, int32_t target) {
        for (int32_t r = 1; r < 4 * power + 100; ++r)
            if (edge(r) == target) return r;
        return 0;
    };
    struct Case {
        const char* what;
        int32_t recommend;
        const char* mark;
    };
    const Case cases[] = {
        {"exactly at the lower edge", find(bandMin, power), "Storymode_20"},
        {"one below the lower edge", find(bandMin, power + 1), "Storymode_19"},
        {"exactly at the upper edge", find(bandMax, power), "Storymode_20"},
        {"one above the upper edge", find(bandMax, power - 1), "Storymode_21"},
    };
    const std::string tablePath = (data / "tables" / "table_12.json").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_GT(c.recommend, 0) << "no recommended point puts the edge there";
        std::string table = ReadFile(tablePath);
        table = std::regex_replace(table, std::regex("\\[66, (\\d+), (\\d+), (\\d+), \\d+,"),
                                   "[66, $1, $2, $3, " + std::to_string(c.recommend) + ",");
        std::ofstream(tablePath) << table;
        Restart();
        LogIn();
        OpenParty(kNormal1_2);
        EXPECT_EQ(LabelText("RecommendBattlePointText"), std::to_string(c.recommend));
        EXPECT_EQ(LabelText("PartyPower"), std::to_string(power));
        EXPECT_EQ(Mark(), c.mark);
    }
}

TEST_F(PartySet, UnderAutoRetryTheScreenPressesStartAfterASecondAndWaitsWhileAPopupIsOpen) {
    LogIn();
    // Auto retry runs (the battle-win screen's retry brings the player back here).
    UI().start_AutoRetry(DungeonType::Normal, 2);
    server->setFault({"StgStart", testserver::FaultKind::Hold, 0, 1});
    GameData::SelectStage = StageData(kNormal1_1);
    UI().addUIMenu(K::NormalStageInfoEnter);
    Step(1);  // the information screen presses start itself
    ASSERT_TRUE(Screen());
    // A popup open on the way: the press waits for it.
    PopUpManager::instance().addAlertPopDialog("Mission complete");
    Step(45);
    EXPECT_TRUE(server->requests("StgStart").empty());
    ASSERT_TRUE(Click("btn_OK"));
    ASSERT_TRUE(RunUntil([&] { return !server->requests("StgStart").empty(); }, 40));
    EXPECT_EQ(Popups(), 0);  // no few-heroes question under auto retry
    EXPECT_EQ(server->requests("StgStart").size(), 1u);
    Step(30);
    EXPECT_EQ(server->requests("StgStart").size(), 1u);  // pressed once while the request is out
    server->clearFaults("StgStart");
}

namespace {

// An owned hero added to the logged-in account, of the server's form.
void Grant(int32_t id, int32_t level) {
    UserMain::instance().set_UnitData(id, UnitData(JsonValue::parse(
        R"({"MonIdx": )" + std::to_string(id) + R"(, "EvIdx": 1, "PmtRare": 1, "MonLv": )" + std::to_string(level) +
        R"(, "SkLv": [1, 1, 1, 1], "SoStn": 0, "ApySknNum": 0, "EquiGrds": 0, "EquiRefs": 0, "PmtMtrGrds": 0})")));
}

// The shown hero icons of the list by line and column, and their table ids in that order.
std::vector<std::pair<int, int>> Cells(const UI_NormalStgEnterSetParty& s, std::vector<int32_t>* ids = nullptr) {
    std::vector<std::pair<int, int>> cells;
    for (const auto& ref : s.heroIcons())
        if (const Unit_IconObj* icon = ref.get(); icon && icon->object()->activeSelf()) {
            const eng::Vector3 p = icon->transform().localPosition();
            cells.push_back({int(std::lround((UI_NormalStgEnterSetParty::START_Y - p.y) / UI_NormalStgEnterSetParty::TERM)),
                             int(std::lround((p.x - UI_NormalStgEnterSetParty::START_X) / UI_NormalStgEnterSetParty::TERM))});
            if (ids) ids->push_back(icon->tableID());
        }
    return cells;
}

}  // namespace

TEST_F(PartySet, TheJobFilterPlacesItsHeroesFromTheFirstCellAndTheGridGrowsByLines) {
    LogIn();
    Grant(13, 30);  // the fixture's ten owned heroes and one more: three lines of five
    ASSERT_NE(TableDataManager::instance().get_UnitTable(13), nullptr);
    OpenParty(kElite1_2);
    UI_NormalStgEnterSetParty* s = Screen();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_CurrentSortType, EnterUISortType::All);
    const auto all = Cells(*s);
    ASSERT_EQ(all.size(), 11u);
    EXPECT_EQ(all.back(), (std::pair<int, int>{2, 0}));
    EXPECT_FLOAT_EQ(s->listContentLength(), 119.f * 0.8f * 3.f + 15.f);

    ASSERT_TRUE(Tap(TopPart("TypeBtn1")));
    std::vector<int32_t> ids;
    const auto dealers = Cells(*s, &ids);
    ASSERT_FALSE(dealers.empty());
    EXPECT_EQ(dealers.front(), (std::pair<int, int>{0, 0}));
    for (int32_t id : ids) EXPECT_EQ(UserMain::instance().get_UnitData(id)->unitTableData()->jobType, JobType::Dealer);
    EXPECT_FLOAT_EQ(s->listContentLength(), 119.f * 0.8f * float(dealers.back().first + 1) + 15.f);
    ASSERT_TRUE(Tap(TopPart("TypeBtn1")));  // the current filter again: nothing changes
    std::vector<int32_t> again;
    EXPECT_EQ(Cells(*s, &again), dealers);
    EXPECT_EQ(again, ids);
    // The battle point filter lists every hero, strongest first.
    ASSERT_TRUE(Tap(TopPart("TypeBtn4")));
    ids.clear();
    Cells(*s, &ids);
    ASSERT_EQ(ids.size(), 11u);
    for (size_t i = 1; i < ids.size(); ++i)
        EXPECT_GE(UserMain::instance().get_UnitData(ids[i - 1])->power(), UserMain::instance().get_UnitData(ids[i])->power());
}

TEST_F(PartySet, TheFirstStoryStagesLeadWithTheTutorialHeroes) {
    LogIn();
    for (int32_t id : {46, 23, 34}) {
        ASSERT_NE(TableDataManager::instance().get_UnitTable(id), nullptr) << id;
        Grant(id, 1);
    }
    OpenParty(kNormal1_1);
    UI_NormalStgEnterSetParty* s = Screen();
    ASSERT_NE(s, nullptr);
    for (int32_t stage : {kNormal1_1, kNormal1_2}) {
        SCOPED_TRACE(stage);
        s->stageIndex(stage);
        for (int button : {4, 1}) {
            ASSERT_TRUE(Tap(TopPart("TypeBtn" + std::to_string(button))));
            std::vector<int32_t> ids;
            for (const auto& ref : s->heroIcons()) ids.push_back(ref.get()->tableID());
            ASSERT_GE(ids.size(), 3u);
            EXPECT_EQ(std::vector<int32_t>(ids.begin(), ids.begin() + 3), (std::vector<int32_t>{23, 34, 46}));
        }
    }
    // Any other stage sorts by the heroes' growth: the level 1 tutorial heroes come last.
    s->stageIndex(kElite1_2);
    ASSERT_TRUE(Tap(TopPart("TypeBtn3")));
    EXPECT_NE(s->heroIcons().front().get()->tableID(), 23);
}

TEST_F(PartySet, AutoFillAddsTheStrongestHeroesHiddenOnesToo) {
    LogIn();
    OpenParty(kNormal1_1);
    UI_NormalStgEnterSetParty* s = Screen();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(TapPartyHero(5));  // the saved three less one
    ASSERT_EQ(s->partyIcons().size(), 2u);
    ASSERT_TRUE(Tap(TopPart("TypeBtn2")));  // supporters only on show
    std::vector<int32_t> byPower;
    for (const auto& [id, unit] : UserMain::instance().get_UnitDataDic())
        if (unit.upgradeNum() != 0) byPower.push_back(id);
    std::stable_sort(byPower.begin(), byPower.end(), [](int32_t a, int32_t b) {
        return UserMain::instance().get_UnitData(a)->power() > UserMain::instance().get_UnitData(b)->power();
    });
    EXPECT_EQ(s->m_BattlePointSortUnitList, byPower);
    std::vector<int32_t> expected = s->partyUnitTableList();
    for (int32_t id : byPower)
        if (expected.size() < 5 && std::find(expected.begin(), expected.end(), id) == expected.end()) expected.push_back(id);
    ASSERT_TRUE(Tap(TopPart("AutoSet")));
    std::vector<int32_t> party = s->partyUnitTableList();
    std::sort(party.begin(), party.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(party, expected);
    const std::vector<int32_t> full = Slots();
    ASSERT_TRUE(Tap(TopPart("AutoSet")));  // a full party: nothing
    EXPECT_EQ(Slots(), full);
}

// The tutorial's party change (handler 21) on this screen: hero 21 joins a full party in place of
// its weakest member; a party that shows 21 already stays as it is.
TEST_F(PartySet, TheTutorialsPartyChangeSwapsTheWeakestForHero21) {
    // Hero 21: a copy of hero 5's table row and record under id 21.
    JsonValue table;
    ASSERT_TRUE(JsonParse(ReadFile(data / "tables" / "table_02.json"), table));
    for (const JsonValue& row : JsonValue(table.at("Value")))
        if (row.at(0) == 5) {
            JsonValue copy = row;
            copy[0] = 21;
            table.at("Value").push_back(copy);
        }
    std::ofstream(data / "tables" / "table_02.json") << JsonDump(table);
    std::string mons = ReadFile(data / "server" / "GetMonLst.json");
    const std::smatch five = [&] {
        std::smatch m;
        std::regex_search(mons, m, std::regex("  \\{\"MonIdx\": 5,[^\\n]*\\n"));
        return m;
    }();
    ASSERT_FALSE(five.empty());
    mons.insert(std::size_t(five.position(0)), std::regex_replace(five.str(0), std::regex("\"MonIdx\": 5"), "\"MonIdx\": 21"));
    std::ofstream(data / "server" / "GetMonLst.json") << mons;
    LogIn();
    ASSERT_TRUE(UserMain::instance().haveUnit(21));
    const std::string script =
        R"([{"Kind":5,"Start":"","Update":"","End":"","Idx":"","Text":"T21"},)"
        R"({"Kind":0,"Start":"21","Update":"","End":"","Idx":""},{"Kind":4,"Start":"","Update":"","End":"","Idx":""}])";
    auto party = [] {
        std::vector<int32_t> ids;
        for (const auto& ref : Screen()->partyIcons())
            if (const Unit_IconObj* icon = ref.get()) ids.push_back(icon->tableID());
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    auto runHandler = [&] {
        TutoManager& tuto = TutoManager::instance();
        tuto.ParseScript(script);
        tuto.TutoStoryStartCheck("T21");
        Step(2);
        tuto.TutoEnd();
        tuto.TutoDataList.clear();
        Step(2);
    };

    OpenParty(kNormal1_1);  // 1, 2, 5 saved
    ASSERT_TRUE(TapHero(3));
    ASSERT_TRUE(TapHero(4));
    ASSERT_EQ(Screen()->partyIcons().size(), 5u);
    // The weakest by battle power, the first in the party's order on ties.
    const UnitData* weakest = nullptr;
    for (const auto& ref : Screen()->partyIcons())
        if (const UnitData* d = ref.get() ? ref.get()->m_Data : nullptr; d && (!weakest || d->power() < weakest->power()))
            weakest = d;
    ASSERT_NE(weakest, nullptr);
    const int32_t out = weakest->unitTableID();
    std::vector<int32_t> expected = party();
    std::replace(expected.begin(), expected.end(), out, 21);
    std::sort(expected.begin(), expected.end());
    runHandler();
    EXPECT_EQ(party(), expected) << "hero " << out << " leaves";

    // 21 shown already: nothing changes.
    runHandler();
    EXPECT_EQ(party(), expected);
}
