// The star rewards of a world against the local game server: rows centred by their count, the
// three states from the account's stars and taken bits, a take with its reply (the bit, the
// totals, one hero announcement after the other) and the row of the achievement that was taken.
#include "StageScreenHarness.h"
#include "screens/lobby/tutorial/TutoTargets.h"
#include "data/rows/MissionTables.h"
#include "data/tables/TableDataManager.h"
#include "player/account/UserMain.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "screens/stages/ClearStarAchievePopControl.h"
#include "ui/PopupBridge.h"

namespace {
using S = ClearStarAchieveObj::State;
}  // namespace

class StarRewards : public StageScreenE2E {
protected:
    ClearStarAchievePopControl* Open(DungeonType type, int32_t world) {
        GameData::AchieveDungeonType = int32_t(type);
        GameData::AchieveWorldNum = world;
        PopUpManager::instance().addPopDialog(PopUpUI::ClearStarAchievePopUp, PopupData(PopupType::Notice, std::string()));
        Step(2);
        return dynamic_cast<ClearStarAchievePopControl*>(PopUpManager::instance().getLastPopUp());
    }
    static std::vector<S> States(const ClearStarAchievePopControl* pop) {
        std::vector<S> out;
        for (const eng::Ref<ClearStarAchieveObj>& row : pop->clearStarAchieveList()) out.push_back(row->state());
        return out;
    }
    static AchieveData& World1() { return *UserMain::instance().get_AchieveData(AchieveType::NormalWorldClear, 1); }
};

TEST_F(StarRewards, RowsStandCentredAndAnEmptyWorldHasNoTarget) {
    LogIn();
    for (auto [count, first] : {std::pair{3, -155.f}, std::pair{2, -77.5f}, std::pair{1, 0.f}})
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(ClearStarAchievePopControl::get_ItemPos(i, count).x, first + 155.f * float(i)) << count << " " << i;
    ClearStarAchievePopControl* empty = Open(DungeonType::Normal, 5);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->clearStarAchieveList().empty());
    EXPECT_EQ(TutoManager::instance().FindBtn(ClearStarAchievePopControl::kTutoTake), nullptr);
    PopUpManager::instance().releaseAllPopUp();
    Step(2);
    ClearStarAchievePopControl* pop = Open(DungeonType::Normal, 1);
    ASSERT_NE(pop, nullptr);
    ASSERT_EQ(pop->clearStarAchieveList().size(), 3u);
    EXPECT_EQ(pop->clearStarAchieveList()[0]->transform().localPosition().x, -155.f);
    const TutoBtnClass* target = TutoManager::instance().FindBtn(ClearStarAchievePopControl::kTutoTake);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Obj.get(), pop->clearStarAchieveList()[0]->m_GetBtn->object());
}

TEST_F(StarRewards, AGoalMetExactlyIsReadyOneShortIsNotYetATakenBitIsTaken) {
    struct Case {
        int32_t stars;
        int32_t taken;
        std::vector<S> states;
    };
    LogIn();
    // World 1's goals are 10, 20 and 30 stars (achievements 129, 130, 131: bits 1, 2, 3).
    for (const Case& c : {Case{10, 0, {S::Ready, S::NotYet, S::NotYet}}, Case{9, 0, {S::NotYet, S::NotYet, S::NotYet}},
                          Case{20, 1 << 1, {S::Taken, S::Ready, S::NotYet}}, Case{30, 1 << 3, {S::Ready, S::Ready, S::Taken}}}) {
        SCOPED_TRACE(c.stars);
        World1().achieveCnt(c.stars);
        World1().rwdIndex(c.taken);
        ClearStarAchievePopControl* pop = Open(DungeonType::Normal, 1);
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(States(pop), c.states);
        PopUpManager::instance().releaseAllPopUp();
        Step(2);
    }
}

TEST_F(StarRewards, ATakeSetsTheBitTurnsTheRowTakenAndAnnouncesEachHeroInTurn) {
    LogIn();
    ClearStarAchievePopControl* pop = Open(DungeonType::Normal, 1);
    ASSERT_NE(pop, nullptr);
    ClearStarAchieveObj* row = pop->clearStarAchieveList()[0].get();
    ASSERT_EQ(row->state(), S::Ready);
    pop->clearStarAchieveList()[1]->GetBtnUI();  // not reached: nothing is sent
    row->GetBtnUI();
    ASSERT_TRUE(RunUntil([&] { return row->state() == S::Taken; }));
    ASSERT_EQ(Payloads("GetAchiReward").size(), 1u);
    EXPECT_EQ(Payloads("GetAchiReward")[0]["AchiIdx"], 129);
    EXPECT_EQ(World1().rwdIndex() & (1 << 1), 1 << 1);
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), 530);
    EXPECT_NE(UserMain::instance().get_UnitDataDic().find(11), nullptr);
    // The two heroes: the second announcement opens only when the first is answered.
    ASSERT_EQ(popupbridge::TopPopupKind(), PopUpUI::GetUnitPopUp);
    const int open = popupbridge::PopupCount();
    PopUpManager::instance().getLastPopUp()->TouchOkButton();
    Step(2);
    EXPECT_EQ(popupbridge::TopPopupKind(), PopUpUI::GetUnitPopUp) << "the second hero";
    EXPECT_EQ(popupbridge::PopupCount(), open);
    PopUpManager::instance().getLastPopUp()->TouchOkButton();
    Step(2);
    EXPECT_NE(popupbridge::TopPopupKind(), PopUpUI::GetUnitPopUp);
    EXPECT_EQ(pop->getUnitList().size(), 2u);
}

TEST_F(StarRewards, TheTakenRowIsTheRememberedAchievementsWhateverItsSmallNumber) {
    // World 2's achievements renumbered 2, 3, 5: the reply of the first must turn the first row.
    const auto file = data / "tables" / "table_32.json";
    std::string text = ReadFile(file);
    for (auto [from, to] : {std::pair<std::string, std::string>{"[259, 30", "[261, 30"}, {"[258, 20", "[259, 20"}, {"[257, 10", "[258, 10"}}) {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    std::ofstream(file) << text;
    server->setReply("GetAchiReward", R"({"Data": {"ResultCode": 0}})");
    LogIn();
    UserMain::instance().m_AchieveDataDic.set(257, AchieveData(257, 0, 25));
    ClearStarAchievePopControl* pop = Open(DungeonType::Normal, 2);
    ASSERT_NE(pop, nullptr);
    ASSERT_EQ(States(pop), (std::vector<S>{S::Ready, S::Ready, S::NotYet}));
    pop->clearStarAchieveList()[1]->GetBtnUI();
    ASSERT_TRUE(RunUntil([&] { return pop->clearStarAchieveList()[1]->state() == S::Taken; }));
    EXPECT_EQ(States(pop), (std::vector<S>{S::Ready, S::Taken, S::NotYet}));
}

TEST_F(StarRewards, TheFirstRowsTakeButtonIsTheTablesTarget) {
    LogIn();
    ClearStarAchievePopControl* pop = Open(DungeonType::Normal, 1);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(CheckTutoTargets(TutoManager::instance(), "ClearStarAchievePopControl", pop->object()),
              std::vector<std::string>{});
}

// A take spends the server's claim: after the player's tap, clicks while its request is queued or
// in flight send nothing (fired past the input lock, as the tutorial fires them), however they fall.
TEST_F(StarRewards, TapsWhileATakeIsPendingSendOneRequest) {
    LogIn();
    struct Case {
        const char* what;
        int framesBetween;
    };
    for (const Case c : {Case{"two taps in one frame", 0}, Case{"two taps a frame apart", 1}}) {
        SCOPED_TRACE(c.what);
        server->clearRequests();
        World1().rwdIndex(0);
        ClearStarAchievePopControl* pop = Open(DungeonType::Normal, 1);
        ASSERT_NE(pop, nullptr);
        ClearStarAchieveObj* row = pop->clearStarAchieveList()[0].get();
        ASSERT_EQ(row->state(), S::Ready);
        // The reply held back, so that a frame later the take is still in flight.
        server->setFault({"GetAchiReward", testserver::FaultKind::Delay, 300, 1, ""});
        ASSERT_TRUE(Tap(row->m_GetBtn->object()));
        Step(c.framesBetween);
        row->m_GetBtn->FireClick();
        ASSERT_TRUE(RunUntil([&] { return row->state() == S::Taken; }));
        Step(5);
        EXPECT_EQ(Payloads("GetAchiReward").size(), 1u);
        PopUpManager::instance().releaseAllPopUp();
        Step(2);
    }
}

// A refused take leaves the button free for the next tap, and an accepted one sets the totals the
// reply brings: what the server holds, never the client's count plus the reward.
TEST_F(StarRewards, ARefusedTakeFreesTheButtonAndTheReplysTotalsReplaceTheClients) {
    LogIn();
    const testserver::FaultKind refusals[] = {testserver::FaultKind::ResultCode, testserver::FaultKind::ErrCode};
    for (const testserver::FaultKind refusal : refusals) {
        SCOPED_TRACE(std::string(testserver::FaultKindName(refusal)));
        server->clearRequests();
        World1().rwdIndex(0);
        UserMain::instance().updateSeverPoint(MoneyType::GoBell, 7);
        ClearStarAchievePopControl* pop = Open(DungeonType::Normal, 1);
        ASSERT_NE(pop, nullptr);
        ClearStarAchieveObj* row = pop->clearStarAchieveList()[0].get();
        server->setFault({"GetAchiReward", refusal, 5, 1, "Refused."});
        ASSERT_TRUE(Tap(row->m_GetBtn->object()));
        ASSERT_TRUE(RunUntil([this] { return Payloads("GetAchiReward").size() == 1 && !NetManager::instance().IsPending(NetRequest::GetAchiReward); }));
        Step(5);
        EXPECT_EQ(row->state(), S::Ready);
        EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), 7);
        // The refusal's message stands over the window. A result code's closes back to it and the
        // player taps again; an error code's OK closes the window too, so the row under the
        // message is fired directly, as the tutorial fires a button.
        if (refusal == testserver::FaultKind::ResultCode) {
            ASSERT_TRUE(Click("btn_OK"));
            ASSERT_TRUE(Tap(row->m_GetBtn->object()));
        } else {
            row->m_GetBtn->FireClick();
        }
        ASSERT_TRUE(RunUntil([&] { return row->state() == S::Taken; }));
        EXPECT_EQ(Payloads("GetAchiReward").size(), 2u);
        EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), 530);
        PopUpManager::instance().releaseAllPopUp();
        Step(2);
    }
}
