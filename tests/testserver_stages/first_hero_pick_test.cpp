// The first-hero pick against the local game server: a fixture player without the starting-hero
// bit opens the world map, which opens the pick; the player taps candidates, OK, back and start,
// and the test reads the steps, the chosen icons, the request the server got and the account after
// the reply.
#include <regex>

#include "StageScreenHarness.h"
#include "engine/Input.h"
#include "net/ThirdPartyManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "screens/title/SetMemberMonUI.h"
#include "social/chat/screens/Chatting_LobbyText.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

// The reply of a granted pick: the account's heroes are the three chosen.
const char* kGranted = R"({"Data": {"ResultCode": 0, "MonLst": [
  {"MonIdx": 12, "EvIdx": 1, "PmtRare": 1, "MonLv": 1, "MonExp": 0, "TrdCnt": 0, "SkLv": [1, 1, 1, 1], "SoStn": 0, "ApySknNum": 0, "EquiGrds": 0, "EquiRefs": 0, "PmtMtrGrds": 0},
  {"MonIdx": 26, "EvIdx": 1, "PmtRare": 1, "MonLv": 1, "MonExp": 0, "TrdCnt": 0, "SkLv": [1, 1, 1, 1], "SoStn": 0, "ApySknNum": 0, "EquiGrds": 0, "EquiRefs": 0, "PmtMtrGrds": 0},
  {"MonIdx": 56, "EvIdx": 1, "PmtRare": 1, "MonLv": 1, "MonExp": 0, "TrdCnt": 0, "SkLv": [1, 1, 1, 1], "SoStn": 0, "ApySknNum": 0, "EquiGrds": 0, "EquiRefs": 0, "PmtMtrGrds": 0}]}})";

}  // namespace

class FirstHeroPick : public StageScreenE2E {
protected:
    static SetMemberMonUI* Pick() {
        UIBase* top = UI().NowUiBase();
        return top && top->uiInfoType() == UI_InfoType::SetMemberMonUI ? static_cast<SetMemberMonUI*>(top) : nullptr;
    }
    // The shared unit table lacks three of the candidates: this copy gets them (hero 12's row
    // under their ids and names).
    void AddCandidateRows() {
        const auto path = data / "tables" / "table_02.json";
        JsonValue table;
        ASSERT_TRUE(JsonParse(ReadFile(path), table));
        JsonValue model;
        for (const JsonValue& row : table["Value"])
            if (row[0] == 12) model = row;
        ASSERT_TRUE(model.is_array());
        for (const auto& [id, name] : std::vector<std::pair<int, std::string>>{{26, "Brann"}, {60, "Sela"}, {56, "Kiro"}}) {
            JsonValue row = model;
            row[0] = id;
            row[row.size() - 1] = name;
            table["Value"].push_back(row);
        }
        std::ofstream(path) << JsonDump(table);
    }
    void OpenPick() {
        AddCandidateRows();
        EditReply("GetUserInfo", {{"TtlFlg", 3}});  // the starting-hero bit (0x20000) not set
        LogIn();
        // The login's first lobby check sends a player past the first stages to the pick.
        ASSERT_TRUE(RunUntil([] { return Pick() != nullptr; }, 200));
        Step(4);
    }
    // Taps candidate 0 or 1 of the shown step.
    bool TapCandidate(size_t i) {
        SetMemberMonUI* pick = Pick();
        if (!pick || pick->UnitIconLst().size() != 2) return false;
        Unit_IconObj* icon = pick->UnitIconLst()[i].get();
        return icon && Tap(icon->object());
    }
    bool TapOk() { return Tap(TopPart("BtnParent/Ok/SelectOkBtn")); }
    bool TapBack() { return Tap(TopPart("BtnParent/Back/SelectBackBtn")); }
    static int32_t Considered() {
        const SetMemberMonUI* pick = Pick();
        return pick && pick->SelectUnit() ? pick->SelectUnit()->tableID : -1;
    }
    static int Count(const std::vector<std::string>& list, const std::string& item) {
        return int(std::count(list.begin(), list.end(), item));
    }
};

// Second, first, second candidate: the icons sit on the step marks, start shows, and the request
// carries the ids in step order; the granted reply makes them the heroes and the party of 1-1,
// sets the bit, closes the screen and lets the tutorial go on.
TEST_F(FirstHeroPick, ThreeChoicesAreSentInStepOrderAndBecomeTheFirstParty) {
    Chatting_LobbyText::bRopRightChat = true;
    OpenPick();
    EXPECT_FALSE(Chatting_LobbyText::bRopRightChat);
    EXPECT_EQ(Considered(), 1);  // each step opens on its first candidate
    EXPECT_FALSE(Visible("StartBtn"));
    EXPECT_FALSE(Visible("BtnParent/Back"));
    for (const size_t choice : {size_t(1), size_t(0), size_t(1)}) {
        ASSERT_TRUE(TapCandidate(choice));
        ASSERT_TRUE(TapOk());
    }
    SetMemberMonUI* pick = Pick();
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->StepIdx(), 3);
    for (int step = 0; step < 3; ++step) {
        ASSERT_NE(pick->selected(step), nullptr) << step;
        EXPECT_EQ(pick->selected(step)->tableID(), (std::array<int, 3>{12, 26, 56}[size_t(step)]));
        EXPECT_TRUE(Visible("Steps/Step" + std::to_string(step) + "/Check"));
    }
    EXPECT_TRUE(Visible("StartBtn"));
    EXPECT_FALSE(Visible("BtnParent/Ok"));

    server->setReply("SetMemberMon", kGranted);
    TutoManager::instance().clearStartChecks();
    ASSERT_TRUE(Tap(TopPart("StartBtn")));
    ASSERT_TRUE(RunUntil([] { return Pick() == nullptr; }, 200));
    const auto sent = Payloads("SetMemberMon");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value("ChoMonLst", std::string()), "12,26,56");
    UserMain& user = UserMain::instance();
    EXPECT_TRUE(user.haveUnit(26));
    EXPECT_FALSE(user.haveUnit(1));  // the reply's list replaces the old one
    EXPECT_EQ(user.get_PartyInfo(DungeonType::Normal, 65), (std::vector<int32_t>{12, 26, 56}));
    EXPECT_FALSE(TutoManager::instance().Get_TutoFlagCheck(TutoManager::TUTO_CHOICE_MONLST));
    EXPECT_EQ(Count(TutoManager::instance().startChecks(), "TutoStoryStartCheck:select_unit_end"), 1);
    EXPECT_TRUE(Chatting_LobbyText::bRopRightChat);
}

// Going back and forth: back from start removes the third icon and shows step 2's first candidate;
// the analytics step and the tutorial key of a step are reported once however often it is seen,
// start (step 3) sends no key; the device back key steps back and never closes the screen.
TEST_F(FirstHeroPick, BackStepsBackAndReportsEachStepOnce) {
    OpenPick();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(TapCandidate(1));
        ASSERT_TRUE(TapOk());
    }
    Unit_IconObj* third = Pick()->selected(2);
    ASSERT_NE(third, nullptr);
    eng::Ref<eng::Object> thirdObj(third->object());
    ASSERT_TRUE(TapBack());
    Step(2);
    EXPECT_EQ(Pick()->StepIdx(), 2);
    EXPECT_EQ(Pick()->selected(2), nullptr);
    EXPECT_EQ(thirdObj.get(), nullptr);
    EXPECT_EQ(Considered(), 52);
    EXPECT_FALSE(Visible("StartBtn"));
    EXPECT_FALSE(Visible("Steps/Step2/Check"));
    EXPECT_TRUE(Visible("Steps/Step1/Check"));

    // Step 2 again, then back twice with the device key: to step 0, the screen still open.
    ASSERT_TRUE(TapOk());
    for (int expected : {2, 1, 0, 0}) {
        eng::Input::instance().PressBack();
        Step(3);
        ASSERT_NE(Pick(), nullptr) << "the back key closed the pick";
        EXPECT_EQ(Pick()->StepIdx(), expected);
    }
    EXPECT_EQ(Pick()->selected(0), nullptr);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(TapOk());
    }
    EXPECT_EQ(Pick()->StepIdx(), 3);

    const std::vector<int32_t>& asked = ThirdPartyManager::instance().firstTimeAsked;
    for (int step : {60, 61, 62}) EXPECT_EQ(std::count(asked.begin(), asked.end(), step), 1) << step;
    const auto& checks = TutoManager::instance().startChecks();
    for (int n : {1, 2, 3}) EXPECT_EQ(Count(checks, "TutoStoryStartCheck:select_unit_" + std::to_string(n)), 1) << n;
    EXPECT_EQ(Count(checks, "TutoStoryStartCheck:select_unit_4"), 0);
}

// A refused pick (no hero list in the reply) applies nothing: the screen stays at start with a log
// line, the heroes and the bit as they were; start may be pressed again.
TEST_F(FirstHeroPick, AReplyWithoutTheHeroListLeavesTheStartStep) {
    OpenPick();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(TapCandidate(0));
        ASSERT_TRUE(TapOk());
    }
    server->setReply("SetMemberMon", R"({"Data": {"ResultCode": 1}})");
    platform::LogCapture log;
    ASSERT_TRUE(Tap(TopPart("StartBtn")));
    ASSERT_TRUE(RunUntil([&] { return server->requests("SetMemberMon").size() == 1 && log.containsSubstr("no MonLst"); }, 300));
    Step(10);
    ASSERT_NE(Pick(), nullptr);
    EXPECT_EQ(Pick()->StepIdx(), 3);
    EXPECT_TRUE(Visible("StartBtn"));
    EXPECT_TRUE(UserMain::instance().haveUnit(1));
    EXPECT_TRUE(TutoManager::instance().Get_TutoFlagCheck(TutoManager::TUTO_CHOICE_MONLST));
    EXPECT_EQ(Payloads("SetMemberMon")[0].value("ChoMonLst", std::string()), "1,26,52");
}
