// The counter-attack stage list (162) and a stage's enemy popup (58) as the level-40 player uses
// them: the first selection, the rows' places around the open one, the descriptions, the drops,
// the start and sweep rules and the bag question.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/MoneyType.h"
#include "data/rows/StageTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "screens/stages/StgEnemyLstPopup.h"
#include "screens/stages/UI_CtAtkStgEnterList.h"
#include "testserver_counter_attack/CounterAttackFixture.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/TextMesh.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/TextLabel.h"
#include "ui/UIManager.h"
#include "ui/widgets/Item_IconObj.h"

namespace {

using K = UI_InfoType;
constexpr int32_t kStage1 = 41025;  // counter-attack world 1 holds 41025 to 41028

// The lookup is dereferenced unchecked, so the stage must be in the table. The reference is to the
// live table row: what a test writes through it is what the screens read.
StageTableData& Row(int32_t stage) { return *TableDataManager::instance().Dic_StageTableData.find(stage); }
// Null unless the stage list is the top screen, which makes it usable as a wait condition. RowOf
// and Selected dereference it unchecked, so they are for use once the list has come up.
UI_CtAtkStgEnterList* List() { return dynamic_cast<UI_CtAtkStgEnterList*>(UIManager::instance().NowUiBase()); }
eng::Vector3 At(eng::Object* o) { return o->transform().localPosition(); }

}  // namespace

// SetUp logs in but opens nothing, so a test can first change stars, progress or table rows and
// then call Open.
class CounterAttackList : public CounterAttackE2E {
protected:
    void SetUp() override {
        CounterAttackE2E::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone; without this check
        // the login would go on with a half-built fixture.
        if (HasFatalFailure()) return;
        LogIn40();
    }
    // The nth value goes to the nth stage: {3, 2, 0, 0} gives 41025 three stars, 41026 two and the
    // last two none.
    static void SetStars(const std::vector<int32_t>& stars) {
        for (size_t i = 0; i < stars.size(); ++i) UserMain::instance().set_StageStarNum(kStage1 + int32_t(i), stars[i]);
    }
    // The list opened from the menu's first entry.
    void Open() {
        OpenMenu();
        if (HasFatalFailure()) return;
        // This entry clears GameData::SelectStage, so a list opened here picks its first row from
        // the progress or the table, not from an earlier choice.
        ASSERT_TRUE(Tap(TopPart("MenuBtn0")));
        ASSERT_TRUE(RunUntil([] { return List() != nullptr; }, 100));
        Step(10);  // the rows' tweens end
    }
    // Goes by the stage index in the row's data rather than by position, passing over empty
    // references and rows without data. Gives null when no row matches; Choose checks for that,
    // while direct callers count on the stage being listed.
    Item_CtAtkStg* RowOf(int32_t stage) {
        for (const auto& r : List()->StgBtnLst)
            if (r.get() && r.get()->StgData && r.get()->StgData->stageIndex() == stage) return r.get();
        return nullptr;
    }
    int32_t Selected() {
        // Without a selection, or with a row that has no data, the result is 0, so a comparison
        // with a stage index fails instead of dereferencing null.
        Item_CtAtkStg* s = List()->selectStgBtn.get();
        return s && s->StgData ? s->StgData->stageIndex() : 0;
    }
    // The player taps a row.
    void Choose(int32_t stage) {
        Item_CtAtkStg* row = RowOf(stage);
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(Tap(row->BtnStg.get()->object()));
        // The rows move when the selection changes; the steps let them come to rest before a test
        // compares positions. Tapping the row that is already selected has to leave it selected,
        // as the enemy popup test chooses the same stage for each case.
        Step(10);
        ASSERT_EQ(Selected(), stage);
    }
};

TEST_F(CounterAttackList, TheFirstSelectionIsTheChosenStageElseTheProgressElseTheFirstStage) {
    struct Case {
        const char* name;
        std::optional<int32_t> chosen;
        int32_t progress;
        int32_t expect;
    };
    const Case cases[] = {
        {"no progress: the first stage", std::nullopt, 0, kStage1},
        {"the progress", std::nullopt, kStage1 + 2, kStage1 + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before Open, because the list makes its first selection as it comes up.
        UserMain::instance().m_CtAtkStageIndex = c.progress;
        Open();
        EXPECT_EQ(Selected(), c.expect);
        EXPECT_EQ(List()->StgBtnLst.size(), 4u) << "every counter-attack stage, in table order";
        EXPECT_TRUE(ui::Shown(RowOf(c.expect)->InfoParentObj)) << "open at once the first time";
        // Takes the list down so that the next case builds a new one; a list still standing would
        // keep its selection and its open row.
        UI().release_UI();
        Step(2);
    }
    // A counter-attack stage chosen before (a result's Retry) wins over the progress; the menu's
    // entry clears the choice, so the list is opened as a result opens it.
    UserMain::instance().m_CtAtkStageIndex = kStage1 + 2;
    // The choice (41026) and the progress (41027) differ on purpose, so the selected row tells
    // which of the two was used.
    GameData::SelectStage = StageData(kStage1 + 1);
    UI().addUIMenu(K::UI_CtAtkStgLst);
    ASSERT_TRUE(RunUntil([] { return List() != nullptr; }, 100));
    EXPECT_EQ(Selected(), kStage1 + 1);
}

TEST_F(CounterAttackList, TheRowsStand120ApartAndThoseAfterTheOpenRowLeaveRoomForIt) {
    Open();
    Choose(kStage1 + 2);  // row 2, its description of two lines taking the room of three
    EXPECT_EQ(At(List()->TrStgList.get()), (eng::Vector3{131.f, 240.f, 0.f}));
    // Closed rows step down by 120: 149, 29, -91. The next would stand at -211, but the open row
    // above it takes 382 instead of 120, which is the 342 down to its bottom edge plus 40, so it
    // stands at -91 - 382 = -473.
    const float expect[] = {149.f, 29.f, -91.f, -473.f};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(At(RowOf(kStage1 + i)->object()), (eng::Vector3{-131.f, expect[i], -1.f})) << i;
    EXPECT_FALSE(ui::Shown(RowOf(kStage1)->InfoParentObj)) << "the old row closes";
    EXPECT_TRUE(ui::Shown(RowOf(kStage1 + 2)->InfoParentObj)) << "the new one opens after its move";
    EXPECT_EQ(RowOf(kStage1 + 2)->ImgBtnStg.get()->spriteName(), Item_CtAtkStg::OnImgName);
    EXPECT_EQ(RowOf(kStage1)->ImgBtnStg.get()->spriteName(), Item_CtAtkStg::OffImgName);
    // From the first row's place to the last one's, plus 120 for the last row itself: 742.
    EXPECT_FLOAT_EQ(List()->m_ScrollArea.get()->contentHeight, 149.f + 473.f + 120.f);
}

TEST_F(CounterAttackList, ADescriptionIndentsItsContinuationLinesAndSizesTheOpenPart) {
    struct Case {
        int32_t stage;
        int lines;
        float bottom;
    };
    // 41025 is given five lines here; 41026 has seven in the fixture, 41027 two.
    Row(kStage1).m_sStageInfo = "One.\nTwo.\nThree.\nFour.\nFive.";
    // The bottom edge follows -270 - 24 * lines, with at least three lines counted: five give
    // -390, seven give -438, and two are counted as three and give -342.
    const Case cases[] = {{kStage1, 5, -390.f}, {kStage1 + 1, 7, -438.f}, {kStage1 + 2, 2, -342.f}};
    Open();
    // No row is chosen in this loop, so the sizes must already be right for rows that are still
    // closed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        Item_CtAtkStg* row = RowOf(c.stage);
        EXPECT_EQ(row->infoLines(), c.lines);
        EXPECT_FLOAT_EQ(row->BottomYPos, c.bottom);
        EXPECT_FLOAT_EQ(At(row->BottomDecoTrans.get()).y, c.bottom);
        // The side pieces are centred between the row's lower edge at -120 and the bottom edge:
        // for -390 that is -255.
        EXPECT_FLOAT_EQ(At(row->LeftRightImg[0].get()).y, (c.bottom + 120.f) * 0.5f - 120.f);
    }
    EXPECT_EQ(RowOf(kStage1)->TxtTltInfoText.get()->textMesh.get()->text(), "One.\n    Two.\n    Three.\n    Four.\n    Five.");
}

TEST_F(CounterAttackList, DropsOfTheOncePerTypeKindsShowOnceAndOthersEveryTime) {
    auto& drops = *TableDataManager::instance().Dic_ctAtkDropTableData.find(kStage1);
    ASSERT_GE(drops.size(), 2u);
    // These have to be copies: the list they come from is replaced below, and references into it
    // would not survive that.
    const CtAtkDropData gold = drops[0], etc = drops[1];
    ASSERT_EQ(gold.ItTp, MoneyType::Gold);
    CtAtkDropData other = etc;
    // The type is set here, so the test does not depend on which kind the fixture has as its
    // second drop.
    other.ItTp = MoneyType::EtcIt;
    drops = {gold, gold, other, other};
    Open();
    std::vector<MoneyType> shown;
    for (const auto& icon : RowOf(kStage1)->RewardObjLst) shown.push_back(icon.get()->type());
    EXPECT_EQ(shown, (std::vector<MoneyType>{MoneyType::Gold, MoneyType::EtcIt, MoneyType::EtcIt}));
    // The skipped second gold leaves no gap: the last icon stands at index 2, x = 170 - 177 = -7,
    // and not at index 3, which would be 78.
    EXPECT_FLOAT_EQ(At(RowOf(kStage1)->RewardObjLst[2].get()->object()).x, 85.f * 2 - 177.f);
}

TEST_F(CounterAttackList, StartShowsAfterAStarOnThePreviousStageAndGoesToThePartyScreen) {
    SetStars({3, 0, 0, 0});
    Open();
    struct Case {
        int32_t stage;
        bool start;
    };
    // Stage 1 always; stage 2 after stage 1's stars; stage 3 not after a starless stage 2.
    for (const Case c : {Case{kStage1 + 2, false}, Case{kStage1 + 1, true}, Case{kStage1, true}}) {
        SCOPED_TRACE(c.stage);
        Choose(c.stage);
        EXPECT_EQ(Visible("SidePanel/BattleStartBtn"), c.start);
    }
    // The loop ends on stage 1, so stage 2 is chosen again; 41026 in SelectStage then shows that
    // the start took the tapped row and not the first one.
    Choose(kStage1 + 1);
    ASSERT_TRUE(Tap(TopPart("SidePanel/BattleStartBtn")));
    ASSERT_TRUE(RunUntil([] { return OnTop(K::NormalStageSetPartyEnter); }, 100));
    EXPECT_EQ(GameData::SelectStage->stageIndex(), kStage1 + 1);
}

TEST_F(CounterAttackList, AFullAlchemyBagAsksBeforeAStartAndYesOpensTheBagsAlchemyTab) {
    // The capacity is set to the number of items held, so the bag is exactly full whatever the
    // fixture puts in it.
    UserMain::instance().updateSeverPoint(MoneyType::AlchemyBagSize, int64_t(UserMain::instance().GetBagAlchemyDic().size()));
    Open();
    ASSERT_TRUE(Tap(TopPart("SidePanel/BattleStartBtn")));
    EXPECT_EQ(PopupText(), TextData::AlchemyUIText.get(35));
    EXPECT_TRUE(OnTop(K::UI_CtAtkStgLst)) << "no start";
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_TRUE(RunUntil([] { return OnTop(K::Inventory_Main); }, 100));
}

TEST_F(CounterAttackList, ASweepNeedsThreeStarsAndTheLargerOneUsesOneTicketWhenTheCountIsZero) {
    SetStars({3, 2, 0, 0});
    Open();
    Choose(kStage1 + 1);
    EXPECT_FALSE(Visible("SidePanel/BtnClTk10/TxtClrTkCount")) << "2 stars: no count";
    EXPECT_EQ(List()->ClrTkImgLst[0].get()->color().r, 0.6f);
    // With two stars the button can still be tapped, but the tap must open neither a screen nor a
    // popup.
    ASSERT_TRUE(Tap(TopPart("SidePanel/BtnClTk1")));
    EXPECT_TRUE(OnTop(K::UI_CtAtkStgLst));
    EXPECT_EQ(Popups(), 0) << "nothing happens";

    // A stage that costs nothing sweeps by no count: the larger sweep takes one ticket.
    Row(kStage1).m_nNeedPoint = 0;
    Choose(kStage1);
    EXPECT_EQ(List()->m_EnterSweepCount, 0);
    EXPECT_TRUE(Visible("SidePanel/BtnClTk10/TxtClrTkCount"));
    EXPECT_EQ(LabelText("SidePanel/BtnClTk10/TxtClrTkCount"), StringFormat(TextData::StageUIText.get(60), 0));
    ASSERT_TRUE(Tap(TopPart("SidePanel/BtnClTk10")));
    ASSERT_TRUE(RunUntil([] { return OnTop(K::ResultSweep); }, 100));
    // The label and m_EnterSweepCount say 0, yet one ticket is used; the request below must carry
    // the same 1.
    EXPECT_EQ(GameData::UseTicketNum, 1);
    EXPECT_EQ(GameData::SelectStage->stageIndex(), kStage1);
    ASSERT_TRUE(RunUntil([this] { return !server->requests("ClrTk").empty(); }, 200)) << "the sweep screen asks the server";
    const JsonValue sent = Payloads("ClrTk").front();
    // A field missing from the request reads as 0, which matches neither expected value, so it
    // fails here too.
    EXPECT_EQ(sent.value("StgIdx", 0), kStage1);
    EXPECT_EQ(sent.value("ClkCnt", 0), 1);
}

TEST_F(CounterAttackList, ASweepWithoutTicketsOffersThemAndAFailedAutoStartStopsTheAutoRetry) {
    // Three stars meet the sweep's star rule, which leaves the missing tickets as the one thing
    // that can stop it.
    SetStars({3, 3, 0, 0});
    Open();
    UserMain::instance().updateSeverPoint(MoneyType::ClrTk, 0);
    ASSERT_TRUE(Tap(TopPart("SidePanel/BtnClTk1")));
    Step(5);
    EXPECT_EQ(Popups(), 1) << "the ticket purchase offer";
    EXPECT_TRUE(OnTop(K::UI_CtAtkStgLst)) << "no sweep";
    EXPECT_TRUE(server->requests("ClrTk").empty());
    // The ticket offer must be gone before the second half, where the popup count has to stand for
    // the stamina offer alone.
    PopUpManager::instance().releaseAllPopUp();
    Step(2);

    // Auto retry presses Start every frame; without the stamina the start fails once and the
    // retry stops instead of offering stamina for ever.
    UserMain::instance().updateSeverPoint(MoneyType::WtBell, 0);
    GameData::bAutoRetry = true;
    // Several frames are run on purpose: a retry that went on after the failed start would have
    // had time to ask again.
    Step(5);
    EXPECT_FALSE(GameData::bAutoRetry);
    EXPECT_EQ(Popups(), 1) << "one stamina offer";
    EXPECT_TRUE(OnTop(K::UI_CtAtkStgLst));
}

TEST_F(CounterAttackList, TheEnemyPopupShowsTheBossAndTheOthersTwoByTwoWithoutGaps) {
    struct Case {
        const char* name;
        std::vector<int32_t> mons;  // the boss is the stage's 258
        std::vector<eng::Vector3> at;
    };
    // The others fill two columns at x -42 and 42, in rows 90 apart centred on 0. Two need one row
    // at 0; five need three rows at 90, 0 and -90, the last one alone on the left.
    const Case cases[] = {
        {"three entries with the boss", {258, 128, 129}, {{-42.f, 0.f, 0.f}, {42.f, 0.f, 0.f}}},
        {"a zero leaves no gap", {128, 0, 129}, {{-42.f, 0.f, 0.f}, {42.f, 0.f, 0.f}}},
        {"five others", {128, 129, 130, 131, 132, 258}, {{-42.f, 90.f, 0.f}, {42.f, 90.f, 0.f}, {-42.f, 0.f, 0.f}, {42.f, 0.f, 0.f}, {-42.f, -90.f, 0.f}}},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The popup is built from the row at each opening, so the list need not be reopened. The
        // second case leaves 258 out and still expects a boss icon, so the boss does not come from
        // this list.
        Row(kStage1 + 2).m_aMonIndex = IntList(c.mons);
        Choose(kStage1 + 2);
        ASSERT_TRUE(Tap(RowOf(kStage1 + 2)->BtnEnemyLstPop.get()->object()));
        ASSERT_EQ(PopupKind(), "StgEnemyLstPopup");
        auto* popup = dynamic_cast<StgEnemyLstPopup*>(PopUpManager::instance().getLastPopUp());
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->m_BossIconObj.get() != nullptr);
        std::vector<eng::Vector3> at;
        for (const auto& icon : popup->m_aEnemyList) at.push_back(At(icon.get()->object()));
        EXPECT_EQ(at, c.at);
        // Closing it keeps the cases apart: getLastPopUp must find this case's popup and not an
        // earlier one.
        ASSERT_TRUE(Tap(popup->CloseBtn.get()->object()));
        EXPECT_EQ(Popups(), 0);
    }
}

TEST_F(CounterAttackList, ExitBringsTheMenuBack) {
    Open();
    ASSERT_TRUE(Tap(TopPart("ExtBtn")));
    ASSERT_TRUE(RunUntil([] { return OnTop(K::CounterAttack); }, 100));
}
