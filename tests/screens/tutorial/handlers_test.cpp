// The numbered step handlers on real battle units and the fixture account: the table the script is
// read through, the skill handlers, the tap and swipe hints and the first boss battle's start
// request.
#include "battle/units/UnitBuildFixture.h"

#include <algorithm>
#include <functional>
#include <string>

#include "battle/units/AIState.h"
#include "battle/units/StandInLog.h"
#include "engine/Input.h"
#include "modes/tap/TapManager.h"
#include "platform/Log.h"
#include "player/records/GameData.h"
#include "screens/lobby/tutorial/TutoHandlers.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "screens/lobby/tutorial/TutoPointers.h"
#include "test_support/NetRecorder.h"
#include "toolkit/GUICamera.h"
#include "ui/UIManager.h"

namespace {

// One tutorial "T" whose single waiting step carries the handler numbers given.
std::string OneStep(const std::string& start, const std::string& update, const std::string& end, int kind = 0) {
    // Row 0 names the tutorial, row 1 is the step under test, and row 2 is an empty one where the
    // run comes to stand after leaving the step. Tests can thus expect index + 1 with the tutorial
    // still open, and end it themselves. An empty string means no handler at that moment.
    return R"([{"Kind":5,"Start":"","Update":"","End":"","Idx":"","Text":"T"},)"
           R"({"Kind":)" + std::to_string(kind) + R"(,"Start":")" + start + R"(","Update":")" + update +
           R"(","End":")" + end + R"(","Idx":"","Text":"1"},)"
           R"({"Kind":0,"Start":"","Update":"","End":"","Idx":""},)"
           R"({"Kind":4,"Start":"","Update":"","End":"","Idx":""}])";
}

// Runs single steps on units made from fixture records. A test builds its units first if the
// handler needs them, then calls Play with a one-step script, and afterwards reads the manager,
// the units or the recorded requests. Looping tests end the tutorial after each case, as the
// manager is shared.
class TutoHandlers : public UnitBuildFixture {
protected:
    void SetUp() override {
        UnitBuildFixture::SetUp();
        eng::Input::instance().setScreenSize({1280.f, 800.f});
        // The finger and arrow hints and the touches need a GUI camera, which the unit fixture is
        // not relied on to bring.
        eng::Object* cam = eng::Object::Create("GUICamera");
        cam->transform().setPosition({-2000.f, 0.f, 0.f});
        cam->AddComponent<tk::GUICamera>();
        BattleManager::instance().battleState = BattleState::Battle;
        // The handler log is static and would otherwise still hold the calls of the test before.
        TutoHandlerLog::clear();
    }
    // The fixture account's heroes (the server's hero list reply).
    static void LoadAccountHeroes() {
        // The list goes into the account the way a server reply would, from its "Data" part.
        JsonValue reply;
        ASSERT_TRUE(JsonParse(FixtureWorld::ReadText(TestDataDir() / "server" / "GetMonLst.json"), reply));
        UserMain::instance().set_UnitData(reply.at("Data"));
    }
    static TutoManager& Tuto() { return TutoManager::instance(); }
    static UnitManager& reg() { return UnitManager::instance(); }
    static void Frames(int n) { eng::Engine::instance().RunFrames(n, kStep); }

    // Heroes of the fixture records and, when asked, a monster, on models of one pool load.
    std::vector<ComponentController*> Heroes(std::initializer_list<int32_t> ids, ComponentController** monster = nullptr) {
        // All records are gathered first so that one pool load covers every model; the units are
        // made after it. The heroes come back in the order of the ids, so heroes[1] belongs to the
        // second id. An entry may be null if making it failed, which callers check before use.
        std::vector<UnitData*> records;
        for (int32_t id : ids) records.push_back(MakeRecord(id));
        UnitData* monRecord = monster ? MakeRecord(kMonsterRow) : nullptr;
        std::vector<UnitData*> all = records;
        if (monRecord) all.push_back(monRecord);
        EXPECT_TRUE(LoadPool(all));
        std::vector<ComponentController*> out;
        for (UnitData* r : records) out.push_back(reg().make_HeroUnit(r, {}, {0.f, 0.f, 50.f}, 0, false, false));
        if (monster) *monster = reg().make_MonUnit(monRecord, {0.f, 0.f, 60.f}, {}, 0, false, false);
        return out;
    }
    // Starts "T" of the script; the engine stands on its handler step.
    static int Play(const std::string& script) {
        // Parsing replaces the script of the previous case. The returned index is the place of the
        // step under test, from which the tests count one further.
        Tuto().ParseScript(script);
        Tuto().TutoStoryStartCheck("T");
        return Tuto().TutoNowIndex;
    }
    // Touches the middle of the 1280 by 800 screen and runs two frames so that the tap is fully
    // handled before the caller looks.
    static void Tap() {
        eng::Input::instance().Tap({640.f, 400.f});
        Frames(2);
    }
};

// A count of exactly one also rules out a number entered twice in the table.
TEST_F(TutoHandlers, TheScriptReachesOnlyTheTableAndBigNumbersTheirThousand) {
    const std::vector<int>& numbers = TutoHandlerNumbers();
    for (int missing : {5, 7, 23, 25, 37, 38, 39, 59, 999, 1000, 8000})
        EXPECT_EQ(std::count(numbers.begin(), numbers.end(), missing), 0) << missing;
    for (int present : {1, 2, 21, 36, 51, 52, 58, 9000})
        EXPECT_EQ(std::count(numbers.begin(), numbers.end(), present), 1) << present;

    platform::LogCapture log;
    // Three kinds of number: 7 is not in the table, 2005 would need a handler 2000 that is not
    // there, and 9017 is served by 9000. An unknown number leaves its slot empty and is logged,
    // and the step itself stays usable.
    Tuto().ParseScript(OneStep("7", "2005", "9017"));
    const TutoData& step = Tuto().TutoDataList.at(1);
    EXPECT_FALSE(step.start) << "no handler 7";
    EXPECT_FALSE(step.update) << "2005 has no thousand of its own";
    ASSERT_TRUE(step.end);
    // The full number is kept next to the shared handler, which needs the part after the thousand
    // to know whom it is meant for.
    EXPECT_EQ(step.DelEndIndex, 9017);
    EXPECT_TRUE(log.containsSubstr("no step handler 7;"));
    EXPECT_TRUE(log.containsSubstr("no step handler 2005;"));
    EXPECT_FALSE(log.containsSubstr("no step handler 9017"));
}

// The last digits pick the hero: 9005 is for table id 5, so the second hero alone gets 1000
// seconds and the first gets none. 9000 leaves id 0, which matches nobody, and so changes nothing.
TEST_F(TutoHandlers, ASkillNumberReadiesItsHeroAndNineThousandNobody) {
    std::vector<ComponentController*> heroes = Heroes({1, 5});
    ASSERT_EQ(heroes.size(), 2u);
    ASSERT_TRUE(heroes[0] && heroes[1]);
    // Switched on before the step starts, since the start handler acts at once.
    StandInLog::on = true;
    Play(OneStep("9005", "", "9000"));
    EXPECT_TRUE(heroes[0]->standInCalls().skillCoolTime.empty());
    EXPECT_EQ(heroes[1]->standInCalls().skillCoolTime, std::vector<float>{1000.f});
    Tuto().TutoNext();  // leaves the step: 9000 looks for table id 0
    EXPECT_TRUE(heroes[0]->standInCalls().skillCoolTime.empty());
    EXPECT_EQ(heroes[1]->standInCalls().skillCoolTime.size(), 1u);
    EXPECT_EQ(TutoHandlerLog::calls(), (std::vector<std::string>{"start 9005", "end 9000"}));
    // 8 and 9: every hero, 30 and 1000 seconds off.
    Play(OneStep("8", "", "9"));
    Tuto().TutoNext();
    // Looks at the last two entries because the second hero already has one from 9005. 8 ran at
    // the start and 9 at the end, so 30 comes before 1000.
    for (ComponentController* h : heroes)
        EXPECT_EQ(std::vector<float>(h->standInCalls().skillCoolTime.end() - 2, h->standInCalls().skillCoolTime.end()),
                  (std::vector<float>{30.f, 1000.f}));
}

// Taps are counted across frames by the manager. Seven keep the step and the eighth leaves it,
// which also removes the finger and sets the count back to 0 for the next use.
TEST_F(TutoHandlers, TheMonsterTapHintAdvancesOnTheEighthTouch) {
    ComponentController* mon = nullptr;
    Heroes({1}, &mon);
    ASSERT_NE(mon, nullptr);
    const int index = Play(OneStep("", "16", ""));
    // The update handler makes the finger the first time it runs, so a frame must pass before it
    // can be looked for.
    Frames(1);
    ASSERT_NE(Tuto().FingerObj.get(), nullptr) << "the finger is made on the first frame";
    EXPECT_EQ(Tuto().m_BattlMonIdx, -1) << "no unit may be picked by touch";
    for (int i = 0; i < 7; ++i) Tap();
    EXPECT_EQ(Tuto().TutoNowIndex, index) << "seven touches keep the step";
    EXPECT_EQ(Tuto().TouchCnt, 7);
    Tap();
    EXPECT_EQ(Tuto().TutoNowIndex, index + 1);
    EXPECT_EQ(Tuto().FingerObj.get(), nullptr);
    EXPECT_EQ(Tuto().TouchCnt, 0);
}

// The distance is signed: 250 to the right hides the finger, 250 to the left and 150 to the right
// do not.
TEST_F(TutoHandlers, TheSwipeHintHidesOnlyOnARightwardSwipeOverTwoHundred) {
    struct Case {
        float dx;
        bool shown;
    };
    for (const Case c : {Case{150.f, true}, Case{250.f, false}, Case{-250.f, true}}) {
        SCOPED_TRACE(c.dx);
        const int index = Play(OneStep("", "15", ""));
        Frames(1);
        ASSERT_NE(Tuto().FingerObj.get(), nullptr);
        eng::Input::instance().Drag({500.f, 400.f}, {500.f + c.dx, 400.f}, 4);
        // One frame more than the four steps of the drag, so that its end is seen too.
        Frames(5);
        ASSERT_NE(Tuto().FingerObj.get(), nullptr);
        EXPECT_EQ(Tuto().FingerObj.get()->object()->activeSelf(), c.shown);
        EXPECT_EQ(Tuto().TutoNowIndex, index) << "the swipe hint never advances";
        if (!c.shown) {
            // Even a swipe of 20, far too short to hide the finger, makes it show again.
            eng::Input::instance().Drag({500.f, 400.f}, {520.f, 400.f}, 3);
            Frames(4);
            EXPECT_TRUE(Tuto().FingerObj.get()->object()->activeSelf()) << "the next swipe brings it back";
        }
        Tuto().TutoEnd();
    }
}

// 18 waits for a player target on its hero, 42 for the player's move of the weakest hero, 33 for
// every movable own hero to have a player target.
TEST_F(TutoHandlers, TheDragHintsWaitForThePlayersOrder) {
    ComponentController* mon = nullptr;
    std::vector<ComponentController*> heroes = Heroes({1, 5}, &mon);
    ASSERT_TRUE(heroes.size() == 2 && heroes[0] && heroes[1] && mon);
    mon->m_bTowerUnit = true;
    struct Case {
        const char* handler;
        bool pointsAtAUnit;
        std::function<void(ComponentController* picked)> order;
    };
    // Each entry gives the order that its handler waits for. The last one ignores the picked unit,
    // as it needs both heroes to have a target, and checks halfway that one is not enough.
    const Case cases[] = {
        {"18", true, [&](ComponentController* picked) { picked->set_ControlAtk(mon); }},
        {"42", true, [](ComponentController* picked) { picked->set_AIState(AIState::ControlHero); }},
        {"33", false, [&](ComponentController*) {
             heroes[0]->set_ControlAtk(mon);
             Frames(2);
             EXPECT_TRUE(Tuto().IsPlay() && Tuto().TutoNowData()->DelUpdateIndex == 33) << "one hero still free";
             heroes[1]->set_ControlAtk(mon);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        // Clears what the previous case ordered. A hero that still had a target could fulfil the
        // next hint before the player does anything.
        for (ComponentController* h : heroes) {
            h->set_ControlAtk(nullptr);
            h->set_AIState(AIState::IDLE);
        }
        const int index = Play(OneStep("", c.handler, ""));
        Frames(3);
        EXPECT_EQ(Tuto().TutoNowIndex, index);
        ASSERT_NE(Tuto().FingerObj.get(), nullptr);
        ComponentController* picked = Tuto().SelectUnit;
        // Which of the two is picked is left to the handler; the order then goes to that same
        // hero.
        if (c.pointsAtAUnit) { ASSERT_TRUE(picked == heroes[0] || picked == heroes[1]); }
        c.order(picked);
        // The handler looks at the units each frame, so a single frame after the order must be
        // enough to advance.
        Frames(1);
        EXPECT_EQ(Tuto().TutoNowIndex, index + 1);
        // Leaving the step has to let go of the unit as well as the finger, or the next hint would
        // begin with an old choice.
        EXPECT_EQ(Tuto().SelectUnit, nullptr);
        EXPECT_EQ(Tuto().FingerObj.get(), nullptr);
        Tuto().TutoEnd();
    }
}

// The step asks the server to start the battle with the first five heroes in the order of the
// account's list. With fewer heroes the places left over are sent as 0, so the list has five
// entries either way.
TEST_F(TutoHandlers, TheFirstBossBattleSendsTheAccountsFirstFiveHeroes) {
    // Set up before the step begins, because the request goes out from its start handler.
    NetRecorder net;
    struct Case {
        std::vector<int32_t> owned;
        const char* monLst;
    };
    LoadAccountHeroes();
    UserMain& user = UserMain::instance();
    std::vector<int32_t> all;
    // The ids are copied out, so they stay usable below after the account has been emptied and
    // refilled.
    for (const auto& [id, hero] : user.get_UnitDataDic()) all.push_back(id);
    ASSERT_GE(all.size(), 6u) << "the fixture account has more than five heroes";
    // The first five in account order; fewer are padded with zeros.
    std::string five = "[";
    for (std::size_t i = 0; i < 5; ++i) five += (i ? "," : "") + std::to_string(all[i]);
    five += "]";
    Play(OneStep("52", "", ""));
    ASSERT_EQ(net.requests().size(), 1u);
    const NetRecorder::Request& r = net.requests()[0];
    EXPECT_EQ(r.type, NetRequest::StgStart);
    // The payload is a list of pairs and is searched in order; "(none)" makes an absent key show
    // up plainly in a failed check.
    auto value = [&](const std::string& key) {
        for (const auto& [k, v] : r.payload)
            if (k == key) return v;
        return std::string("(none)");
    };
    EXPECT_EQ(value("StgIdx"), std::to_string(TutoManager::FirstBossStgIdx));
    EXPECT_EQ(value("MonLst"), five);
    EXPECT_EQ(value("SetPtFlg"), "0") << "the server is asked to keep the party";
    // The stage and the party are already chosen while the request is waiting, before a reply has
    // come.
    ASSERT_TRUE(GameData::SelectStage.has_value());
    EXPECT_EQ(GameData::SelectStage->stageIndex(), TutoManager::FirstBossStgIdx);
    ASSERT_TRUE(GameData::battlePartyList.has_value());
    EXPECT_EQ(GameData::battlePartyList->size(), 5u);

    // A reply without waves starts no battle: the tutorial ends with a log line.
    platform::LogCapture log;
    // An empty object is a reply without waves. It ends the tutorial, which also leaves the
    // manager idle for the second start below.
    ASSERT_TRUE(net.deliverNext(JsonValue::object()));
    EXPECT_FALSE(Tuto().IsPlay());
    EXPECT_TRUE(log.containsSubstr("first boss battle's wave list is missing"));

    // Three heroes: zeros in the empty places.
    auto& dic = user.get_UnitDataDic();
    // The first three heroes are moved out, the account is cleared and they are put back in the
    // same order, so the expected list can still use the first three ids.
    std::vector<std::pair<int32_t, UnitData>> three;
    for (auto& [id, hero] : dic)
        if (three.size() < 3) three.emplace_back(id, std::move(hero));
    dic.clear();
    for (auto& [id, hero] : three) dic.add(id, std::move(hero));
    Play(OneStep("52", "", ""));
    ASSERT_EQ(net.requests().size(), 2u);
    const std::string monLst = [&] {
        for (const auto& [k, v] : net.requests()[1].payload)
            if (k == "MonLst") return v;
        return std::string();
    }();
    // Four commas mean five places, even with three heroes.
    EXPECT_EQ(std::count(monLst.begin(), monLst.end(), ','), 4) << monLst;
    EXPECT_EQ(monLst, "[" + std::to_string(all[0]) + "," + std::to_string(all[1]) + "," + std::to_string(all[2]) + ",0,0]");
}

// Each row names a handler and a condition that must be false before the step and true after it,
// so a handler that does nothing cannot pass.
TEST_F(TutoHandlers, TheOneShotHandlersChangeWhatTheyName) {
    UserMain& user = UserMain::instance();
    // Gives the rows for 1 and 47 a party to clear; with none stored their conditions would hold
    // from the start.
    user.set_PartyInfo(DungeonType::Normal, 65, {1, 2});
    user.set_PartyInfo(DungeonType::Elite, 3, {1});
    // Counts are taken once, before the loop, so every row measures from the same beginning.
    const int32_t item18 = user.get_EtcItemCount(18);
    const int32_t item3 = user.get_EtcItemCount(3);
    // Closed here so that handler 11 has something to open.
    UIManager::instance().setIsToDoListOpen(false);
    struct Case {
        const char* handler;
        std::function<bool()> done;
    };
    // Every tap skill of the table at the level.
    auto TapLevels = [](int32_t level) {
        // The check for an empty table matters, as all_of is true when there is nothing to look
        // at.
        const auto& levels = TapManager::instance().Dic_TapData;
        return !levels.empty() &&
               std::all_of(levels.begin(), levels.end(), [level](const auto& e) { return e.second == level; });
    };
    // The order counts. 34 follows 32 and must bring item 18 from three above its starting count
    // to two above. 54 needs the automatic battle that 53 switched on, or its condition would hold
    // beforehand.
    const Case cases[] = {
        {"1", [&] { return user.get_PartyInfo(DungeonType::Normal, 65).empty(); }},
        {"47", [&] { return user.get_PartyInfo(DungeonType::Elite, 3).empty(); }},
        {"32", [&] { return user.get_EtcItemCount(18) == item18 + 3; }},
        {"34", [&] { return user.get_EtcItemCount(18) == item18 + 2; }},
        {"40", [&] { return user.get_EtcItemCount(3) == item3 + 5; }},
        {"11", [] { return UIManager::instance().IsToDoListOpen(); }},
        {"53", [] { return GameData::bBattleAuto; }},
        {"54", [] { return !GameData::bBattleAuto; }},
        {"19", [=] { return TapLevels(20); }},
        {"22", [=] { return TapLevels(0); }},
        {"13", [] {
             // A maximum of 0 would equal an empty gauge, so it is ruled out before the two are
             // compared.
             const TapManager& tap = TapManager::instance();
             return tap.maxTapGauge() > 0 && tap.nowTapGauge() == tap.maxTapGauge();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        EXPECT_FALSE(c.done()) << "already so before the step";
        Play(OneStep(c.handler, "", ""));
        EXPECT_TRUE(c.done());
        Tuto().TutoEnd();
    }
}

// Frames alone do not move these steps; the matching call does. The start handler sets a flag that
// the call uses up, so a second call finds nothing to do and the index stays where it is.
TEST_F(TutoHandlers, TheWaitingFlagsHoldTheStepUntilTheirCall) {
    struct Case {
        const char* handler;
        void (TutoManager::*call)();
    };
    // Each handler is paired with the call that answers it, kept as a member pointer so that both
    // run through the same checks.
    for (const Case c : {Case{"50", &TutoManager::NetRecvNext}, Case{"28", &TutoManager::SetMissionPopupCloseNext}}) {
        SCOPED_TRACE(c.handler);
        const int index = Play(OneStep(c.handler, "", ""));
        Frames(3);
        EXPECT_EQ(Tuto().TutoNowIndex, index);
        (Tuto().*c.call)();
        EXPECT_EQ(Tuto().TutoNowIndex, index + 1);
        (Tuto().*c.call)();
        EXPECT_EQ(Tuto().TutoNowIndex, index + 1) << "once";
        Tuto().TutoEnd();
    }
}

}  // namespace
