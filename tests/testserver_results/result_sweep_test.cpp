// The sweep result over the local game server: the reply applied to the account, one row per run
// revealed icon by icon, the gamble rows, the clear and total rows, and replies that do not match
// the sweep asked for.
#include "screens/lobby/tutorial/TutoTargets.h"
#include <deque>
#include <string>
#include <tuple>
#include <vector>

#include "ResultHarness.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "platform/Log.h"
#include "screens/stages/Result_Sweep.h"

namespace {

using A = Result_Sweep::AniState;
using RS = RandomChoiceState;
using Icon = std::tuple<MoneyType, int32_t, int64_t>;
constexpr int32_t kNormal1_5 = 69;  // 6 stamina a run

// Builds a reply with n identical runs of 300 gold and one material 101. The account totals are
// fixed and do not follow n, so tests that check them use five runs. No run carries a gamble.
std::string PlainRuns(int n) {
    std::string runs;
    for (int i = 0; i < n; ++i) runs += std::string(i ? ", " : "") + R"({"DrGo": 300, "PmtMtrLst": {"101": 1}})";
    return R"({"Data": {"ResultCode": 0, "UserInfo": {"UserLv": 14, "UserExp": 2650, "WtBell": 11},
               "Goods": [[3, 5000001500]], "PmtMtrLst": [[101, 17]], "ClkList": [)" +
           runs + "]}}";
}

// Lists the icons a row holds in order, whether or not they are shown yet; empty references are
// skipped.
std::vector<Icon> Icons(const SweepRowBase& row) {
    std::vector<Icon> out;
    for (const auto& ref : row.icons())
        if (Item_IconObj* i = ref.get()) out.emplace_back(i->type(), i->tableID(), i->have());
    return out;
}

std::string Text(const eng::Ref<tk::TextMesh>& t) { return t.get() ? t->text() : "<none>"; }

// The gamble row: each card's state and multiplier text, then the result icon's multiplier.
struct Gamble {
    std::vector<std::pair<RS, std::string>> cards;
    std::string shown;
    // Lets a whole gamble row be compared in one expectation.
    bool operator==(const Gamble&) const = default;
};
// The row keeps its step cards and the result icon in one list. The cast tells them apart: colour
// items are steps, and the remaining item supplies the multiplier shown at the end.
Gamble GambleRow(const SweepListItem& row) {
    Gamble g;
    for (const auto& ref : row.m_RandomChoiceItemList) {
        RandomChoiceListItem* item = ref.get();
        if (!item) continue;
        if (auto* card = dynamic_cast<SweepRandomColorListItem*>(item)) g.cards.emplace_back(card->cardState(), Text(card->m_MultipleNumText));
        else g.shown = Text(item->m_MultipleNumText);
    }
    return g;
}

}  // namespace

class Sweep : public ResultE2E {
protected:
    // As the stage's information screen opens it.
    eng::Ref<Result_Sweep> OpenSweep(int32_t runs, int32_t stage = kNormal1_5) {
        OpenStage(stage);
        // The ticket count is read from this global, so it must be set before the screen opens and
        // asks for the sweep.
        GameData::UseTicketNum = runs;
        // Cleared between opening the stage and opening the sweep, so that the recorded requests
        // start with the sweep's own.
        server->clearRequests();
        UI().addUIMenu(UI_InfoType::ResultSweep);
        Step(2);
        // Yields an empty reference if another screen is on top; callers must check it before use.
        return eng::Ref<Result_Sweep>(dynamic_cast<Result_Sweep*>(UI().NowUiBase()));
    }
    // Stops early when the screen closes, and then returns false, so a true result means the
    // screen is alive and its reveal has ended.
    bool RunToEnd(const eng::Ref<Result_Sweep>& s) {
        return RunUntil([&] { return !s.get() || s->aniState() == A::End; }, 3000) && s.get();
    }
    // A missing component gives a height no row can have, so the expectation fails instead of
    // dereferencing null.
    static float Y(const eng::Component* c) { return c ? c->transform().localPosition().y : -1e9f; }
};

TEST_F(Sweep, FivePlainRunsRevealRowByRowAndIconByIconThenTheTotalAndOk) {
    LogIn();
    server->setReply("ClrTk", PlainRuns(5));
    eng::Ref<Result_Sweep> s = OpenSweep(5);
    ASSERT_TRUE(s.get());

    // Per frame, at most one more icon shows, rows show in order and OK only at the end.
    int shownBefore = 0;
    bool okEarly = false, inOrder = true;
    // The condition doubles as an observer: it records what is visible at each check and ends the
    // wait only at the end state or when the screen is gone.
    ASSERT_TRUE(RunUntil([&] {
        if (!s.get()) return true;
        int shown = 0;
        for (size_t r = 0; r < s->m_SweepItemList.size(); ++r) {
            const SweepListItem* row = s->m_SweepItemList[r].get();
            const bool on = row && row->object()->activeSelf();
            // A shown row whose predecessor is still hidden breaks the order.
            if (on && r > 0 && !s->m_SweepItemList[r - 1]->object()->activeSelf()) inOrder = false;
            if (on)
                for (const auto& icon : row->icons()) shown += icon->object()->activeSelf() ? 1 : 0;
        }
        // The count runs over all rows together, so two rows revealing an icon in the same frame
        // would fail as well.
        if (shown > shownBefore + 1) inOrder = false;
        shownBefore = shown;
        if (s->aniState() != A::End && s->m_OkBtn->object()->activeSelf()) okEarly = true;
        return s->aniState() == A::End;
    }, 3000));
    const std::vector<JsonValue> sent = Payloads("ClrTk");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["StgIdx"], kNormal1_5);
    EXPECT_EQ(sent[0]["ClkCnt"], 5);
    EXPECT_EQ(sent[0]["ClrTk"], true);
    EXPECT_TRUE(inOrder);
    EXPECT_FALSE(okEarly);
    // Five runs with one icon each. The total row's icon is not counted, because only the run rows
    // are walked.
    EXPECT_EQ(shownBefore, 5);
    EXPECT_TRUE(s->m_OkBtn->object()->activeInHierarchy());
    EXPECT_EQ(s->uiAniState(), UIBase::UIAniState::End);

    ASSERT_EQ(s->m_SweepItemList.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        const SweepListItem& row = *s->m_SweepItemList[i];
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(row.m_fListItemHei, 300.f);
        // The first row sits at 253 and each plain row takes 300, which puts the fifth at 253 -
        // 1200 = -947.
        EXPECT_FLOAT_EQ(Y(&row), 253.f - 300.f * float(i));
        EXPECT_FALSE(row.m_RandomChoiceObj->activeSelf());
        EXPECT_EQ(Icons(row), (std::vector<Icon>{{MoneyType::PmtMtr, 101, 1}}));
        // The run records carry no experience figure, yet each row shows its share: five times 100
        // is the total row's 500.
        EXPECT_EQ(Text(row.m_AddExpText), "+100");
        EXPECT_EQ(Text(row.m_AddGoldText), "+300");
    }
    // Five rows of 300 put the bonus row at -1247, and the total row follows 210 lower at -1457.
    EXPECT_FLOAT_EQ(Y(s->m_BonusListItem.get()), 253.f - 1500.f);
    EXPECT_FLOAT_EQ(Y(s->m_TotalListItem.get()), 253.f - 1710.f);
    EXPECT_TRUE(s->m_TotalListItem->object()->activeSelf());
    // The total: experience and gold as text, the granted items as icons, gold never as one.
    EXPECT_EQ(Text(s->m_TotalListItem->m_AddExpText), "+500");
    EXPECT_EQ(Text(s->m_TotalListItem->m_AddGoldText), "+1500");
    EXPECT_EQ(Icons(*s->m_TotalListItem), (std::vector<Icon>{{MoneyType::PmtMtr, 101, 5}}));
    // The account: the reply's totals, five tickets and the stamina before the level check.
    UserMain& user = UserMain::instance();
    EXPECT_EQ(user.playerPoint(MoneyType::WtBell), 11);
    EXPECT_EQ(user.playerExp(), 2650);
    EXPECT_EQ(user.playerPoint(MoneyType::ClrTk), 5);
    EXPECT_EQ(user.playerPoint(MoneyType::Gold), 5000001500);
    // 41 less five runs at 6 stamina is 11, the same figure the reply gives for the account.
    EXPECT_EQ(GameData::PreTeamWtBell, 41 - 6 * 5);

    const size_t depth = Stack().size();
    ASSERT_TRUE(Click(Result_Sweep::kOkBtn));
    // Exactly one entry leaves the stack; the screen object itself may live a few frames longer,
    // hence the wait after it.
    EXPECT_EQ(Stack().size(), depth - 1);
    EXPECT_NE(Stack().back(), UI_InfoType::ResultSweep);
    EXPECT_TRUE(RunUntil([&] { return !s.get(); }, 30));
}

// Covers the three gamble outcomes between two plain runs: a material kept at x4, a loss on the
// first step, and gold kept at x2.
TEST_F(Sweep, GambleRowsShowTheirStepsAndTheRunsTheirItemsWithoutTheStake) {
    LogIn();
    eng::Ref<Result_Sweep> s = OpenSweep(5);  // answered by the five-run fixture
    ASSERT_TRUE(RunToEnd(s));
    ASSERT_EQ(s->m_SweepItemList.size(), 5u);
    auto row = [&](size_t i) -> const SweepListItem& { return *s->m_SweepItemList[i]; };

    // Heights follow the gamble rows; each row sits under the ones before it.
    float top = 253.f;
    // A gamble adds 220 to a row's 300. The tops therefore run 253, -47, -567, -1087 and -1607, so
    // one wrong height would shift every row below it.
    const float heights[] = {300.f, 520.f, 520.f, 520.f, 300.f};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(row(i).m_fListItemHei, heights[i]) << i;
        EXPECT_FLOAT_EQ(Y(&row(i)), top) << i;
        top -= heights[i];
    }
    // Won at x4 and kept: the stake comes off the run's own material.
    EXPECT_EQ(GambleRow(row(1)), (Gamble{{{RS::Success, "x2"}, {RS::Success, "x4"}, {RS::Stop, "x8"}}, "x4"}));
    EXPECT_EQ(Icons(row(1)), (std::vector<Icon>{{MoneyType::PmtMtr, 101, 1}}));
    // Lost at x2.
    EXPECT_EQ(GambleRow(row(2)), (Gamble{{{RS::Fail, "x2"}}, "x1"}));
    EXPECT_EQ(Icons(row(2)), (std::vector<Icon>{{MoneyType::UpMtr, 17, 1}}));
    // A gold gamble: the run's gold text leaves out the stake; the run has no item.
    EXPECT_EQ(GambleRow(row(3)), (Gamble{{{RS::Success, "x2"}, {RS::Stop, "x4"}}, "x2"}));
    EXPECT_EQ(Text(row(3).m_AddGoldText), "+300");
    EXPECT_TRUE(Icons(row(3)).empty());
    // With gold as the run's only gain there is no icon, so the row shows its no-item text
    // instead.
    EXPECT_TRUE(row(3).m_NoItemText->object()->activeSelf());
    EXPECT_EQ(Icons(row(4)), (std::vector<Icon>{{MoneyType::SoStn, 1, 2}, {MoneyType::AlchemyPowder, 0, 5}}));
    // The cards and the result icon are at c0 + 70 i and after the arrow.
    const SweepListItem& won = row(1);
    // Three cards and the result make four cells of 70, plus 150 for the arrow. The start is -430
    // / 2 + 32.5 = -182.5, so the cards sit at -182.5, -112.5 and -42.5, the arrow at 65 and the
    // result at 172.5.
    const float c0 = -(4.f * 70.f + 150.f) / 2.f + 32.5f;
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(won.m_RandomChoiceItemList[i]->transform().localPosition().x, c0 + 70.f * float(i));
    EXPECT_FLOAT_EQ(won.m_RandomArrowImg->transform().localPosition().x, c0 + 140.f + 107.5f);
    EXPECT_FLOAT_EQ(won.m_RandomChoiceItemList[3]->transform().localPosition().x, c0 + 140.f + 215.f);
    // Every card and result icon has been revealed.
    for (size_t i = 1; i < 4; ++i)
        for (const auto& c : row(i).m_RandomChoiceItemList) EXPECT_TRUE(c->object()->activeSelf());
    EXPECT_EQ(Text(s->m_TotalListItem->m_AddGoldText), "+2500");
    // Gold is already given as text in the total row, so an icon would show it twice.
    for (const Icon& i : Icons(*s->m_TotalListItem)) EXPECT_NE(std::get<0>(i), MoneyType::Gold);
}

TEST_F(Sweep, AStakeEqualToTheRunsItemLeavesNoIconAndMissingTotalsStayAsHeld) {
    LogIn();
    // The one-run fixture: one clear ticket won, and the same ticket staked.
    eng::Ref<Result_Sweep> s = OpenSweep(1);
    ASSERT_TRUE(RunToEnd(s));
    ASSERT_EQ(s->m_SweepItemList.size(), 1u);
    // One ticket won less one staked leaves 0, and an item with nothing left gets no icon.
    EXPECT_EQ(Icons(*s->m_SweepItemList[0]),
              (std::vector<Icon>{{MoneyType::UpMtr, 17, 1}, {MoneyType::PmtMtr, 101, 2}, {MoneyType::SoStn, 1, 3}}));
    ASSERT_TRUE(Click(Result_Sweep::kOkBtn));
    ASSERT_TRUE(RunUntil([&] { return !s.get(); }, 30));

    // A record without stamina, level or experience: those stay as held, not 0.
    UserMain& user = UserMain::instance();
    // Taken after the first sweep has been applied and before the second reply is set, so the
    // later comparison sees the second reply alone.
    const int64_t stamina = user.playerPoint(MoneyType::WtBell);
    const int32_t level = user.playerLv(), exp = user.playerExp();
    // UserInfo is present but empty, which tests absent fields and not a missing record.
    server->setReply("ClrTk", R"({"Data": {"ResultCode": 0, "UserInfo": {}, "ClkList": [{"DrGo": 10}]}})");
    s = OpenSweep(1);
    ASSERT_TRUE(RunToEnd(s));
    EXPECT_EQ(user.playerPoint(MoneyType::WtBell), stamina);
    EXPECT_EQ(user.playerLv(), level);
    EXPECT_EQ(user.playerExp(), exp);
    // With no new level or experience in the reply, the run's gain is 0, not a negative
    // difference.
    EXPECT_EQ(Text(s->m_SweepItemList[0]->m_AddExpText), "+0");
}

// Two replies that do not fit the request: a refusal must close the screen without spending
// tickets, and a surplus of runs must be cut to the tickets used.
TEST_F(Sweep, ARefusedSweepClosesTheScreenAndALongerRunListIsCut) {
    LogIn();
    const int64_t tickets = UserMain::instance().playerPoint(MoneyType::ClrTk);
    server->setReply("ClrTk", R"({"Data": {"ResultCode": 12}})");
    eng::Ref<Result_Sweep> s = OpenSweep(1);
    ASSERT_TRUE(RunUntil([&] { return !s.get(); }, 300));
    EXPECT_NE(Stack().back(), UI_InfoType::ResultSweep);
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::ClrTk), tickets);
    // Takes down whatever pop-up the refusal left before the second sweep opens.
    PopUpManager::instance().releaseAllPopUp();

    platform::LogCapture log;
    server->setReply("ClrTk", PlainRuns(4));
    s = OpenSweep(2);
    ASSERT_TRUE(RunToEnd(s));
    // Four runs came for two tickets: the first two get rows and the mismatch is logged.
    EXPECT_EQ(s->m_SweepItemList.size(), 2u);
    EXPECT_TRUE(log.containsSubstr("ClkList holds 4 runs for 2 tickets"));
}

// The speed-up works through the engine's global time scale, so it must return to 1 on release;
// left at 3, it would speed up everything that runs afterwards.
TEST_F(Sweep, AHeldTouchRunsTheRevealThreeTimesFaster) {
    LogIn();
    server->setReply("ClrTk", PlainRuns(5));
    eng::Ref<Result_Sweep> s = OpenSweep(5);
    // The touch has to come during the reveal, so the test waits until the animation has left its
    // idle state.
    ASSERT_TRUE(RunUntil([&] { return s.get() && s->aniState() != A::None; }, 300));
    eng::Engine& engine = eng::Engine::instance();
    // On the list, where no button is.
    tk::GUICamera* cam = tk::GUICamera::Main();
    // Input takes screen coordinates, so the list's world position is converted first.
    const eng::Vector2 at = cam ? cam->WorldToScreenPoint(s->m_SweepItemScrollableAreaList->transform().position()) : eng::Vector2{};
    eng::Input::instance().Press(at);
    Step(1);
    EXPECT_FLOAT_EQ(engine.timeScale(), 3.f);
    Step(3);
    // Still 3 after more frames: the factor is set, not multiplied again while the touch is held.
    EXPECT_FLOAT_EQ(engine.timeScale(), 3.f);
    eng::Input::instance().Release(at);
    Step(1);
    EXPECT_FLOAT_EQ(engine.timeScale(), 1.f);
    ASSERT_TRUE(RunToEnd(s));
    EXPECT_FLOAT_EQ(engine.timeScale(), 1.f);
}

// ---- the run records alone ----

TEST(SweepRecord, ItemsComeInTheirOrderAndStonesNeverOutrunTheSweepsQueue) {
    JsonValue run;
    ASSERT_TRUE(JsonParse(R"({"DrGo": 50, "DrGoBell": 2, "EtcItLst": {"65": 1}, "SoStn": {"3": 4}, "UpMtrLst": {"17": 1},
                              "PmtMtrLst": {"101": 2, "x": 3}, "Alchemys": [[9], [9], [9]], "ClrTk": 1, "DrAcmPwd": 4})",
                          run));
    // One queued stone faces three Alchemys entries. The item takes its id 7 from the queue, not
    // the 9 in the run, and the two entries left over produce a log line instead of items.
    std::deque<GetItemData> queue{GetItemData(MoneyType::Alchemy, 7, 1, -1)};
    platform::LogCapture log;
    const SweepData data(run, 0, 10, queue);
    std::vector<Icon> items;
    for (const GetItemData& i : data.getItemDataList()) items.emplace_back(i.itemIconType(), i.itemID(), i.itemCount());
    EXPECT_EQ(items, (std::vector<Icon>{{MoneyType::GoBell, 0, 2},
                                        {MoneyType::UpMtr, 17, 1},
                                        {MoneyType::PmtMtr, 101, 2},
                                        {MoneyType::SoStn, 3, 4},
                                        {MoneyType::EtcIt, 65, 1},
                                        {MoneyType::Alchemy, 7, 1},
                                        {MoneyType::ClrTk, 0, 1},
                                        {MoneyType::AlchemyPowder, 0, 4}}));
    EXPECT_TRUE(queue.empty());
    EXPECT_TRUE(log.containsSubstr("more alchemy stones than the reply granted"));
    EXPECT_TRUE(log.containsSubstr("PmtMtrLst entry x"));
    // Without an RdCho record in the run there are no gamble steps.
    EXPECT_TRUE(data.randomChoiceData().empty());
}

// The number of steps follows from the count: 2 gives the x2 win and an unplayed x4, 4 gives two
// wins and an unplayed x8, and 8 gives three wins with nothing after them. A count of 3 is no
// doubling, so it gives none.
TEST(SweepRecord, TheStakeIsTheFirstKeyOfRdChoAndAnOddCountPlaysNoGamble) {
    struct Case {
        const char* rdCho;
        int32_t count;
        MoneyType kind;
        int32_t id;
        int64_t amount;
        size_t steps;
    };
    // DrGo is chosen although SoStn is written before it, and of the two materials it is 18 that
    // counts. An empty material list means no stake, and so no steps even with a count of 2.
    for (const Case& c : {Case{R"({"SoStn": {"1": 2}, "DrGo": 500})", 2, MoneyType::Gold, 0, 500, 2},
                          Case{R"({"UpMtrLst": {"17": 1, "18": 3}})", 4, MoneyType::UpMtr, 18, 3, 3},
                          Case{R"({"DrAcmPwd": 6, "PmtMtrLst": {"101": 1}})", 8, MoneyType::AlchemyPowder, 0, 6, 3},
                          Case{R"({"Alchemys": [41, 1]})", 2, MoneyType::Alchemy, 41, 1, 2},
                          Case{R"({"DrGo": 500})", 3, MoneyType::Gold, 0, 500, 0},
                          Case{R"({"UpMtrLst": {}})", 2, MoneyType::None, 0, 0, 0}}) {
        SCOPED_TRACE(c.rdCho);
        JsonValue run;
        ASSERT_TRUE(JsonParse(std::string(R"({"RdChoSuccess": true, "RdChoCnt": )") + std::to_string(c.count) +
                                  R"(, "RdCho": )" + c.rdCho + "}",
                              run));
        // Three equal stones, so the check at the end can tell how many were taken from the queue.
        std::deque<GetItemData> queue(3, GetItemData(MoneyType::Alchemy, 41, 1, -1));
        const SweepData data(run, 0, 0, queue);
        ASSERT_EQ(data.randomChoiceData().size(), c.steps);
        // front() on an empty list would be undefined, so the cases without steps stop here and
        // their item columns are never compared.
        if (c.steps == 0) continue;
        const GetItemData& item = data.randomChoiceData().front().itemData();
        EXPECT_EQ(std::make_tuple(item.itemIconType(), item.itemID(), item.itemCount()), std::make_tuple(c.kind, c.id, c.amount));
        // A kept alchemy stake drops the copies the gamble added from the queue.
        EXPECT_EQ(queue.size(), c.kind == MoneyType::Alchemy ? 2u : 3u);
    }
}

// One run is enough, and the check does not wait for the reveal to end. An empty list of
// complaints is the passing result.
TEST_F(Sweep, TheOkButtonIsTheTablesTarget) {
    LogIn();
    server->setReply("ClrTk", PlainRuns(1));
    eng::Ref<Result_Sweep> s = OpenSweep(1);
    ASSERT_TRUE(s.get());
    EXPECT_EQ(CheckTutoTargets(TutoManager::instance(), "Result_Sweep", s->object()), std::vector<std::string>{});
}
