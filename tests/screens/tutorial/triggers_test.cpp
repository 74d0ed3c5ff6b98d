// The game's side of the tutorial: the gate that holds start keys back by the account's state, and
// the lobby check that leads a new player into the first tutorials or the first hero pick.
#include "app/shell/ShellHarness.h"

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/MoneyType.h"
#include "data/rows/StageData.h"
#include "player/heroes/UnitData.h"
#include "test_support/NetRecorder.h"

namespace {

// One tutorial per key, in order: its start point, a long delay that holds it (row 3k + 1), its end.
std::string WaitingScript(std::initializer_list<const char*> keys) {
    std::string rows;
    for (const char* key : keys) {
        // Each key adds three rows, so three keys have their start points at rows 0, 3 and 6 and
        // wait on rows 1, 4 and 7. The key goes into the JSON unescaped and must hold no quote or
        // backslash.
        rows += std::string(rows.empty() ? "" : ",") + R"({"Kind": 5, "Start": "", "Update": "", "End": "", "Idx": "", "Text": ")" +
                key + R"("}, {"Kind": 6, "Start": "", "Update": "", "End": "", "Idx": "", "Text": "99"},)" +
                R"( {"Kind": 4, "Start": "", "Update": "", "End": "", "Idx": "", "Text": ""})";
    }
    return "[" + rows + "]";
}
// The row each start point's tutorial waits on.
constexpr int kIntroRow = 1, kStageStartRow = 4, kSelectEndRow = 7;

// Gives heroes 1 to count, all of grade 1 (the fifth argument). It only adds or overwrites: heroes
// with higher ids stay, so a caller that wants fewer must clear the dictionary first.
void OwnHeroes(int count) {
    for (int id = 1; id <= count; ++id) UserMain::instance().set_UnitData(id, UnitData(id, 10, 0, 100, 1, 1));
}

TEST(TutoGate, HoldsKeysBackByTheAccountState) {
    struct Case {
        const char* what;
        const char* key;
        std::function<void(UserMain&)> state;
        bool allowed;
    };
    const int stage16 = StageData::MakeStageIndex(DungeonType::Normal, 1, 16);
    const int elite1 = StageData::MakeStageIndex(DungeonType::Elite, 1, 1);
    // The table below writes these indexes as plain numbers. If the numbering changed, its cases
    // would test other stages without notice, so the test stops here first.
    ASSERT_EQ(stage16, 80);
    ASSERT_EQ(elite1, 4161);
    // Builds the state for one bonus case. The inner lambda copies the three numbers because it
    // runs after bonus has returned. The flag is set on, so a refusal can only come from the stage
    // rule.
    auto bonus = [](int progress, int elite, int selected) {
        return [=](UserMain& u) {
            u.SpDungeonFlag = true;
            u.m_NormalStageIndex = progress;
            u.m_EliteStageIndex = elite;
            GameData::SelectStage = StageData(selected);
        };
    };
    // The stage rule refuses the bonus key only when all three values meet: progress 80, elite 0
    // and selected 4161. The next three cases change one value each, and each is allowed.
    const std::vector<Case> cases = {
        {"bonus, flag off", "Bonus_stage", [](UserMain& u) { u.SpDungeonFlag = false; }, false},
        {"bonus, flag on", "Bonus_stage", [](UserMain& u) { u.SpDungeonFlag = true; }, true},
        {"bonus, at 1-16 with no elite, first elite selected", "Bonus_stage", bonus(80, 0, 4161), false},
        {"bonus, at 1-16 with no elite, another stage selected", "Bonus_stage", bonus(80, 0, 4162), true},
        {"bonus, at 1-16 with elite progress", "Bonus_stage", bonus(80, 4161, 4161), true},
        {"bonus, past 1-16", "Bonus_stage", bonus(81, 0, 4161), true},
        {"level 5, hero screens locked", "LV_5", [](UserMain&) {}, false},
        {"level 5, stage 69 starred", "LV_5", [](UserMain& u) { u.set_StageStarNum(69, 1); }, true},
        {"level 16 before the nickname change", "LV_16", [](UserMain&) {}, true},
        {"level 16 after it", "LV_16", [](UserMain& u) { u.m_TtlFlg |= int(TutoBitFlag::TUTO_FIRST_NICK_CHANGE); }, false},
        {"69_0, heroes of grade 1", "69_0", [](UserMain&) { OwnHeroes(3); }, true},
        {"69_0, one hero of grade 2", "69_0",
         [](UserMain& u) {
             // Id 9 leaves the three heroes of grade 1 in place, which shows that a single hero of
             // grade 2 is enough to refuse the key.
             OwnHeroes(3);
             u.set_UnitData(9, UnitData(9, 10, 0, 100, 2, 1));
         },
         false},
        {"74_0 before the free draw", "74_0", [](UserMain&) {}, true},
        {"74_0 after it", "74_0", [](UserMain& u) { u.m_TtlFlg |= int(TutoBitFlag::TUTO_DRAWITEM_FREE); }, false},
        {"a key without a rule", "LV_6", [](UserMain& u) { u.m_TtlFlg = -1; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Bits, stars and heroes of the previous case would otherwise carry over and decide this
        // one.
        GameContext::current().Fresh();
        c.state(UserMain::instance());
        // The explicit string picks the overload that takes a key and answers whether it may
        // start. The overloads with no argument or a stage number run the lobby check instead.
        EXPECT_EQ(TutoManager::instance().Check_TutoStart(std::string(c.key)), c.allowed);
    }
    // The last case leaves all bits set, which must not reach the tests that follow.
    GameContext::current().Fresh();
}

// Puts the account in the lobby as a new player whose first check is still to come, with a script
// in which a started tutorial stays on its waiting row, so tests can tell by the row which one
// began.
class LobbyCheck : public ShellHarness {
protected:
    void SetUp() override {
        ShellHarness::SetUp();
        BootToLobby();
        Step(120);  // the loading view's own close and check are behind us
        // Ends anything the boot started before the script is replaced. A tutorial still running
        // would keep the check from starting another.
        Tuto().TutoEnd();
        // The first check sets this flag, and later checks then only play the queue. The boot has
        // already used it up, so it is cleared to allow a first check again.
        Tuto().LodingChkFlag = false;
        Tuto().ParseScript(WaitingScript({"intro", "stage_start", "select_unit_end"}));
        ThirdPartyManager::instance().firstTimeAsked.clear();
        UserMain::instance().m_TtlFlg = 0;
        UserMain::instance().m_NormalStageIndex = 0;
    }
    static TutoManager& Tuto() { return TutoManager::instance(); }
};

TEST_F(LobbyCheck, TheFirstCheckOfALoginStartsByTheHeroCountOrOpensThePick) {
    struct Case {
        const char* what;
        int heroes;
        int progress;
        int stageArg;  // -1: the progress form
        bool pickBit;
        int row;  // the row the started tutorial waits on; -1 none
        bool pick;
        bool analytics;
    };
    // With no progress the hero count decides: 4 starts stage_start on row 4, 3 starts
    // select_unit_end on row 7, and 5 starts intro on row 1 and also asks for the analytics entry.
    // With progress no tutorial starts, and the pick opens past 64 unless its bit is set.
    const std::vector<Case> cases = {
        {"four heroes, no progress", 4, 0, -1, false, kStageStartRow, false, false},
        {"three heroes, no progress", 3, 0, -1, false, kSelectEndRow, false, false},
        {"five heroes, no progress", 5, 0, -1, false, kIntroRow, false, true},
        {"progress 66 without the pick", 4, 66, -1, false, -1, true, false},
        {"progress 66 with the pick", 4, 66, -1, true, -1, false, false},
        {"progress 64 without the pick", 4, 64, -1, false, -1, false, false},
        {"a world-map stage past 64 without the pick", 4, 70, 68, false, -1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tuto().TutoEnd();
        Tuto().LodingChkFlag = false;
        ThirdPartyManager::instance().firstTimeAsked.clear();
        // OwnHeroes never removes any, so without this the case with three heroes would still
        // count the four of the case before.
        UserMain::instance().get_UnitDataDic().clear();
        OwnHeroes(c.heroes);
        UserMain::instance().m_NormalStageIndex = c.progress;
        UserMain::instance().m_TtlFlg = c.pickBit ? TutoManager::TUTO_CHOICE_MONLST : 0;
        // Gives the pick a screen to cover. It must be hidden while the pick is open and stay
        // visible otherwise.
        UI().addUIMenu(UI_InfoType::UnitUI);
        Step(1);
        // The form without an argument goes by the account's progress, the other by the stage
        // passed in, here 68 with progress at 70.
        if (c.stageArg < 0) Tuto().Check_TutoStart();
        else Tuto().Check_TutoStart(c.stageArg);
        Step(1);
        // Holds for every case, also where nothing starts: the check is used up by running, not by
        // finding something to do.
        EXPECT_TRUE(Tuto().LodingChkFlag);
        // The row counts only while a tutorial plays, so one left over from an earlier case cannot
        // pass for a start.
        EXPECT_EQ(Tuto().IsPlay() ? Tuto().TutoNowIndex : -1, c.row);
        // The stack may be empty, and back() is not allowed then.
        const bool pickOpen = !Stack().empty() && Stack().back() == UI_InfoType::SetMemberMonUI;
        EXPECT_EQ(pickOpen, c.pick);
        UIBase* below = UI().FindUIBase(UI_InfoType::UnitUI);
        ASSERT_NE(below, nullptr);
        EXPECT_EQ(below->object()->activeInHierarchy(), !c.pick) << "the screen below is hidden for the pick";
        EXPECT_EQ(ThirdPartyManager::instance().firstTimeAsked, c.analytics ? std::vector<int32_t>{52} : std::vector<int32_t>{});
        // The pick and the hero list both go: the list's cards point into the hero records the
        // next case clears.
        while (!Stack().empty() && (Stack().back() == UI_InfoType::SetMemberMonUI || Stack().back() == UI_InfoType::UnitUI)) {
            // Closes one screen per turn, with a frame after each. The loop ends at the first
            // screen that is neither of the two, so the lobby's own screens stay.
            UI().release_UI();
            Step(1);
        }
    }
}

TEST_F(LobbyCheck, LaterChecksOfALoginOnlyPlayTheQueue) {
    OwnHeroes(4);
    Tuto().Check_TutoStart();
    ASSERT_EQ(Tuto().TutoNowIndex, kStageStartRow);
    // Ends the tutorial but leaves LodingChkFlag set, which is what makes the next check a later
    // one.
    Tuto().TutoEnd();
    // The same new player again: nothing new starts.
    Tuto().Check_TutoStart();
    EXPECT_FALSE(Tuto().IsPlay());
    // A queued key is played by the next check.
    Tuto().TutoLvUpCheck("select_unit_end");
    ASSERT_TRUE(Tuto().CheckReadyTuto());
    // The form with a stage number plays the queue as well, and playing the key takes it off the
    // queue.
    Tuto().Check_TutoStart(0);
    EXPECT_EQ(Tuto().TutoNowIndex, kSelectEndRow);
    EXPECT_EQ(Tuto().TutoKey, "select_unit_end");
    EXPECT_FALSE(Tuto().CheckReadyTuto());
}

TEST_F(LobbyCheck, OutsideTheLobbyOrInATutorialTheFirstCheckIsSpent) {
    OwnHeroes(4);
    // Heroes and progress here would start stage_start in the menu, so the game state alone holds
    // it back. The check still sets its flag, and the second call, back in the menu, finds it
    // spent.
    Main::instance().mainState = MainState::Game;
    Tuto().Check_TutoStart();
    EXPECT_FALSE(Tuto().IsPlay());
    Main::instance().mainState = MainState::Menu;
    Tuto().Check_TutoStart();
    EXPECT_FALSE(Tuto().IsPlay()) << "a login's first check runs once";

    // Allows a first check again, this time to be met by a running tutorial.
    Tuto().LodingChkFlag = false;
    Tuto().TutoStoryStartCheck("select_unit_end");
    ASSERT_TRUE(Tuto().IsPlay());
    // Progress 66 without the pick bit would open the pick, as in the table above. The running
    // tutorial has to prevent that and keep its own key.
    UserMain::instance().m_NormalStageIndex = 66;
    Tuto().Check_TutoStart();
    EXPECT_EQ(Tuto().TutoKey, "select_unit_end");
    EXPECT_TRUE(Stack().empty() || Stack().back() != UI_InfoType::SetMemberMonUI);
}

TEST_F(LobbyCheck, AccountTriggerPointsSendTheirKeyTheirWayAndOnlyOnce) {
    struct Case {
        const char* what;
        // Run as setUp, drive, between, drive. The lists hold what both drives send together, so a
        // key sent again by the second one shows up as an extra entry.
        std::function<void()> setUp, drive, between;
        std::vector<std::string> queued, started;
    };
    UserMain& account = UserMain::instance();
    // From level 4 to 6 each level passed queues its key, LV_5 and LV_6, and the second update to
    // 6 gains nothing. For gold, the bit set in between is what keeps the second drive silent.
    const std::vector<Case> cases = {
        {"two levels gained, then the same level again", [&] { account.updatePlayerLvExp(4, 0); },
         [&] { account.updatePlayerLvExp(6, 0); }, [] {}, {"LV_5", "LV_6"}, {}},
        {"the bonus gauge full with its flag", [] {},
         [&] { account.update_SpDoyeonData(JsonValue::parse(R"({"SpcDgnGage": 100, "SpcDgnFlg": true})")); }, [] {},
         {"Bonus_stage"}, {}},
        {"short of gold before and after the free purchase", [] {},
         [] { PopUpManager::instance().addPointBuyPopDialog(MoneyType::Gold, 100); },
         [&] { account.m_TtlFlg |= int(TutoBitFlag::TUTO_GOGS_FREE); }, {}, {"GOLD_BUY"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Also drops the free purchase bit, leaving only the pick bit set.
        account.m_TtlFlg = TutoManager::TUTO_CHOICE_MONLST;
        c.setUp();
        // Taken after setUp, which may queue keys of its own on the way to level 4. Only entries
        // past this point belong to the drives.
        const std::size_t queuedBefore = Tuto().lvUpChecks().size();
        Tuto().clearStartChecks();
        c.drive();
        c.between();
        c.drive();
        const std::vector<std::string> queued(Tuto().lvUpChecks().begin() + std::ptrdiff_t(queuedBefore), Tuto().lvUpChecks().end());
        EXPECT_EQ(queued, c.queued);
        std::vector<std::string> started;
        // rfind from position 0 matches only at the start of the entry. The prefix is 20
        // characters long with its colon, so "TutoStoryStartCheck:GOLD_BUY" leaves "GOLD_BUY".
        for (const std::string& asked : Tuto().startChecks())
            if (asked.rfind("TutoStoryStartCheck:", 0) == 0) started.push_back(asked.substr(20));
        EXPECT_EQ(started, c.started);
        // The gold case leaves its purchase dialogs open, and they must not stay for what follows.
        PopUpManager::instance().releaseAllPopUp();
        Step(1);
    }
}

TEST_F(LobbyCheck, QueuedKeysMeetTheirGateWhenPlayedAndAreSpentEitherWay) {
    // Start points for two levels and a first clear.
    Tuto().ParseScript(WaitingScript({"LV_5", "LV_6", "69_0"}));
    Tuto().LodingChkFlag = true;  // past the login's first check: checks play the queue
    UserMain& account = UserMain::instance();
    account.updatePlayerLvExp(4, 0);
    // Removes whatever reaching level 4 queued, so the queue compared below holds only the two new
    // levels.
    Tuto().LvUpTutoKey.clear();
    // Two levels at once queue both keys; the hero screens are still locked.
    account.updatePlayerLvExp(6, 0);
    ASSERT_EQ(Tuto().LvUpTutoKey, (std::deque<std::string>{"LV_5", "LV_6"}));
    // One check takes one key. LV_5 is refused and removed, and LV_6 is not tried in its place but
    // waits for the next check.
    Tuto().Check_TutoStart();
    EXPECT_FALSE(Tuto().IsPlay()) << "LV_5 is held back by its gate";
    EXPECT_EQ(Tuto().LvUpTutoKey, (std::deque<std::string>{"LV_6"})) << "and spent";
    Tuto().Check_TutoStart();
    EXPECT_EQ(Tuto().TutoKey, "LV_6");
    // A running tutorial would hold back the checks below, and the refusal would then prove
    // nothing about the gate.
    Tuto().TutoEnd();

    // The first clear of 69 with a hero of grade 2: queued, then refused when played.
    account.set_UnitData(3, UnitData(3, 10, 0, 100, 2, 1));
    // Queueing does not ask the gate. The key is accepted here despite the hero of grade 2 and
    // refused only when a check plays it.
    Tuto().TutoLvUpCheck("69_0");
    Tuto().Check_TutoStart();
    EXPECT_FALSE(Tuto().IsPlay());
    EXPECT_FALSE(Tuto().CheckReadyTuto());
    *account.get_UnitData(3) = UnitData(3, 10, 0, 100, 1, 1);
    // The refused key is gone from the queue, so it has to be queued again once the hero is back
    // at grade 1.
    Tuto().TutoLvUpCheck("69_0");
    Tuto().Check_TutoStart();
    EXPECT_EQ(Tuto().TutoKey, "69_0");
}

}  // namespace

// A first-entry screen asks the server to set its once-only bit and starts its key in the reply,
// taking the account's bits from it; with the bit already set it asks nothing.
TEST_F(LobbyCheck, AFirstEntryAsksTheServerForItsBitAndStartsItsKeyInTheReply) {
    struct Case {
        const char* what;
        int bitsBefore;
        const char* reply;  // nullptr: no request expected
        int bitsAfter;
    };
    const int tab = int(TutoBitFlag::TUTO_FIRST_TAB_UI);
    const int raid = int(TutoBitFlag::TUTO_FIRST_RAID_ENTER);
    // 4718592 is 4194304 + 524288, the raid and tab bits together, so the first reply gives the
    // account both. A reply without the field leaves the bits as they were: tab stays unset, yet
    // the key still starts.
    const Case cases[] = {
        {"the bit unset, the reply carrying the bits", raid, R"({"ResultCode":0,"TtlFlg":4718592})", raid | tab},
        {"the bit unset, a reply without bits", raid, R"({"ResultCode":0})", raid},
        {"the bit already set", tab, nullptr, tab},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new recorder for each case, so the request counts start from zero.
        NetRecorder net;
        UserMain::instance().m_TtlFlg = c.bitsBefore;
        Tuto().clearStartChecks();
        Tuto().FirstEntryTutoStart(tab, "select_unit_end");
        if (!c.reply) {
            EXPECT_TRUE(net.requests().empty());
            EXPECT_TRUE(Tuto().startChecks().empty());
            continue;
        }
        // Must be an assert, since the lines below index the first request.
        ASSERT_EQ(net.requests().size(), 1u);
        EXPECT_EQ(net.requests()[0].type, NetRequest::SetTabUI);
        ASSERT_EQ(net.requests()[0].payload.size(), 1u);
        EXPECT_EQ(net.requests()[0].payload[0], (std::pair<std::string, std::string>("TutoBit", std::to_string(tab))));
        EXPECT_TRUE(Tuto().startChecks().empty()) << "nothing starts before the reply";
        ASSERT_TRUE(net.deliverNext(JsonValue::parse(c.reply)));
        EXPECT_EQ(UserMain::instance().m_TtlFlg, c.bitsAfter);
        // The key starts directly instead of going through the level-up queue, and it is the same
        // for both replies.
        EXPECT_EQ(Tuto().startChecks(), std::vector<std::string>{"TutoStoryStartCheck:select_unit_end"});
        EXPECT_EQ(Tuto().TutoKey, "select_unit_end");
        // Ends the started tutorial so that the next case begins with none running.
        Tuto().TutoEnd();
    }
}
