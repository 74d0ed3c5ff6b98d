// The quick sweep screen over the local game server: its world columns and stage rows, the sweep's
// checks in their order, the elite entry reset, a tap against a drag, and coming back after a
// sweep.
#include <algorithm>
#include <string>
#include <vector>

#include "StageScreenHarness.h"
#include "engine/Input.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "screens/stages/QuickSweepUI.h"
#include "screens/stages/Result_Sweep.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"

namespace {

using K = UI_InfoType;
using B = QuickSweepStageListItem::BtnState;
// Within a kind, ids run on by stage number: normal 1-1 is 65, 1-10 is 74 and 2-1 is 129, so a
// world spans 64. Elite and tribe ids add a fixed offset to that.
constexpr int32_t kElite1_2 = 4162;  // two stars
constexpr int32_t kElite1_3 = 4163;  // three stars, its three entries used today
constexpr int32_t kTrial1_1 = 53313; // three stars (with the sweep variant), all entries left; 8 stamina a run
constexpr int32_t kTrial1_2 = 53314; // three stars, no entries left
constexpr int32_t kTrial1_5 = 53317; // two stars

}  // namespace

// The helpers log in, open the screen, find a row and tap it with real pointer input. Row hands
// out raw pointers into the screen's lists, so a pointer must be fetched again after a tab change
// or a Restart.
class QuickSweep : public StageScreenE2E {
protected:
    // The account of the sweep script: world 1 cleared, the tribe stars, VIP 3 (the login reply
    // of the fixture copy edited in place, so that stamina counts from now).
    static LogInOptions Sweeper(bool vip3 = true, bool world1 = true) {
        std::string adv = Variant("Adv_sweep.json");
        // Takes the pair for stage 74 (world 1, stage 10) out of the reply together with its comma
        // and space, so that the JSON list stays valid. The pattern has to match the spacing in
        // the variant file exactly, otherwise the text stays as it was.
        if (!world1) adv = std::regex_replace(adv, std::regex("\\[74, 3\\], "), "");
        LogInOptions options;
        options.replies = {{"Adv", adv}};
        if (vip3) options.edits.push_back({"GetUserInfo", {{"VIPLv", 3}}});
        return options;
    }
    QuickSweepUI* Open() {
        UI().addUIMenu(K::QuickSweepUI);
        Step(2);
        // Null when another screen is on top; Row passes that null on, and TapRow and Caption
        // accept it.
        return dynamic_cast<QuickSweepUI*>(UI().NowUiBase());
    }
    static QuickSweepStageListItem* Row(QuickSweepUI* screen, int32_t stage) {
        if (!screen) return nullptr;
        // Searches the columns of the tab now showing, so a tribe stage gives null while the elite
        // tab is open.
        for (const auto& column : screen->m_SweepWorldList)
            for (const auto& row : column->m_SweepStageList)
                if (row.get() && row->m_StageData.stageIndex() == stage) return row.get();
        return nullptr;
    }
    static std::string Caption(const QuickSweepStageListItem* row) {
        if (!row) return "<no row>";
        // A row shows its caption either as a text label or as a sprite. The label wins when
        // active; otherwise the sprite's name is returned, so one string comparison covers both
        // forms.
        if (row->m_SweepText.get() && row->m_SweepText->object()->activeSelf()) return row->m_SweepText->text();
        if (row->m_SweepTextSp.get() && row->m_SweepTextSp->object()->activeSelf()) return row->m_SweepTextSp->spriteName();
        return "<none>";
    }
    bool TapRow(QuickSweepStageListItem* row, float dragX = 0.f) {
        if (!row) return false;
        Step(10);
        tk::GUICamera* cam = tk::GUICamera::Main();
        auto screenAt = [cam](eng::Vector3 w) { return cam ? cam->WorldToScreenPoint(w) : eng::Vector2{w.x, w.y}; };
        // The position is read once, before the press. The release point is this spot plus dragX
        // in world units, turned into screen units afterwards, so the drag length does not depend
        // on the camera's scale.
        const eng::Vector3 w = row->m_SweepBtn->transform().position();
        eng::Input& in = eng::Input::instance();
        in.Press(screenAt(w));
        // Press and release fall in different frames, so the input is seen going down before it
        // goes up.
        Step(1);
        in.Release(screenAt({w.x + dragX, w.y, w.z}));
        Step(2);
        // True says that the row existed and was tapped, not that the tap had any effect.
        return true;
    }
};

TEST_F(QuickSweep, ColumnsPerWorldAndRowsByStarsAndEntries) {
    LogIn(Sweeper());
    QuickSweepUI* screen = Open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->dungeonType(), DungeonType::Elite);
    ASSERT_EQ(screen->m_SweepWorldList.size(), 1u);
    const QuickSweepWorldListItem& elite = *screen->m_SweepWorldList[0];
    EXPECT_EQ(elite.m_WorldText->text(), "Green Fields (Elite)");
    EXPECT_FLOAT_EQ(elite.transform().localPosition().x, screen->START_X);
    // The area's left edge lies half the visible length left of its centre; the first column's
    // centre stands SE_GAP plus half a column step inside that edge.
    EXPECT_FLOAT_EQ(screen->START_X, QuickSweepUI::SE_GAP - screen->m_ScrollArea->visibleLength() / 2.f + QuickSweepUI::GAP_X / 2.f);
    // Rows hang downwards from the column's origin at a step of 72: row 0 at 0, row 1 at -72, row
    // 2 at -144.
    for (size_t i = 0; i < elite.m_SweepStageList.size(); ++i)
        EXPECT_FLOAT_EQ(elite.m_SweepStageList[i]->transform().localPosition().y, -72.f * float(i));
    EXPECT_EQ(Row(screen, kElite1_2)->btnState(), B::NotClear);
    EXPECT_EQ(Caption(Row(screen, kElite1_2)), "ButtonText_25");
    EXPECT_EQ(Row(screen, kElite1_3)->btnState(), B::NoCount);
    EXPECT_EQ(Caption(Row(screen, kElite1_3)), "ButtonText_27");
    EXPECT_EQ(Row(screen, kElite1_3)->m_BtnSliceSp->color(), eng::Color::gray());
    EXPECT_EQ(screen->m_SweepTicketNumText->text(), "X10");

    ASSERT_TRUE(Click(QuickSweepUI::kTribeBtn));
    EXPECT_EQ(screen->dungeonType(), DungeonType::TribeDungeon);
    EXPECT_EQ(screen->m_TribeBtnImg->spriteName(), "CommonButton_nOn");
    EXPECT_EQ(screen->m_EliteBtnImg->spriteName(), "CommonButton_nOff");
    // Still one column, so the tribe list has replaced the elite one instead of joining it. The
    // elite reference taken above must not be used from here on.
    ASSERT_EQ(screen->m_SweepWorldList.size(), 1u);
    EXPECT_EQ(screen->m_SweepWorldList[0]->m_WorldText->text(), "Hall of Men");
    // 3 stars, none used: the sweep label with the daily 3; a tribe stage out of entries keeps its
    // count on a grey button; 2 stars lock the row.
    EXPECT_EQ(Row(screen, kTrial1_1)->btnState(), B::Sweep);
    EXPECT_EQ(Row(screen, kTrial1_1)->enterCount(), 3);
    EXPECT_EQ(Caption(Row(screen, kTrial1_1)), "Sweep x3");
    EXPECT_NE(Row(screen, kTrial1_1)->m_SweepText->fontSize(), QuickSweepStageListItem::kLongCaptionFont);
    EXPECT_EQ(Row(screen, kTrial1_1)->m_BtnSliceSp->color(), eng::Color::white());
    EXPECT_EQ(Row(screen, kTrial1_2)->btnState(), B::NoCount);
    EXPECT_EQ(Row(screen, kTrial1_2)->m_SweepText->object()->activeSelf(), true);
    EXPECT_EQ(Row(screen, kTrial1_2)->m_BtnSliceSp->color(), eng::Color::gray());
    EXPECT_EQ(Row(screen, kTrial1_5)->btnState(), B::NotClear);
    // A tap on a tribe row without entries and on a locked row does nothing.
    ASSERT_TRUE(TapRow(Row(screen, kTrial1_2)));
    ASSERT_TRUE(TapRow(Row(screen, kTrial1_5)));
    EXPECT_EQ(Popups(), 0);
    EXPECT_EQ(Stack().back(), K::QuickSweepUI);
    // One build on opening and one for the tab change; the two dead taps added none.
    EXPECT_EQ(screen->listBuilds(), 2);
}

// The first two accounts each miss one condition while meeting the others, so the popup text shows
// which check refused. The table then moves tickets and stamina around their exact limits.
TEST_F(QuickSweep, TheSweepChecksWorldOneVipTicketsAndStaminaInThatOrder) {
    LogIn(Sweeper(false));  // VIP 2: its row opens no multi-sweep
    QuickSweepUI* screen = Open();
    ASSERT_TRUE(Click(QuickSweepUI::kTribeBtn));
    ASSERT_TRUE(TapRow(Row(screen, kTrial1_1)));
    EXPECT_EQ(PopupKind(), "VIPGuidePop");
    EXPECT_EQ(PopupText(), "Multi-sweep needs a higher VIP level.");
    EXPECT_EQ(Stack().back(), K::QuickSweepUI);
    Restart();

    LogIn(Sweeper(true, false));  // 1-10 without its star
    // Restart ends the earlier screen, so the pointer is taken anew after each login.
    screen = Open();
    ASSERT_TRUE(Click(QuickSweepUI::kTribeBtn));
    ASSERT_TRUE(TapRow(Row(screen, kTrial1_1)));
    EXPECT_EQ(PopupText(), "Clear world 1 first.");
    EXPECT_EQ(Stack().back(), K::QuickSweepUI);

    struct Case {
        const char* name;
        long long stamina, tickets;
        bool opens;
    };
    // The row sweeps all three entries at once: 3 runs at 8 stamina cost 24, and 3 tickets. So 24
    // with 2 tickets fails, 23 with 3 fails, and 24 with 3 passes, both limits being inclusive.
    for (const Case& c : {Case{"one ticket short", 24, 2, false}, Case{"one stamina short", 23, 3, false}, Case{"exactly enough", 24, 3, true}}) {
        SCOPED_TRACE(c.name);
        Restart();
        // Must come before LogIn, which reads this reply. Sweeper's VIP edit goes into the same
        // reply and touches another field.
        EditReply("GetUserInfo", {{"WtBell", c.stamina}, {"ClrTk", c.tickets}});
        LogIn(Sweeper());
        screen = Open();
        ASSERT_TRUE(Click(QuickSweepUI::kTribeBtn));
        ASSERT_TRUE(TapRow(Row(screen, kTrial1_1)));
        EXPECT_EQ(Stack().back() == K::ResultSweep, c.opens);
        EXPECT_EQ(Popups() > 0, !c.opens);
        if (c.opens) {
            EXPECT_EQ(GameData::UseTicketNum, 3);
            EXPECT_EQ(GameData::SelectStage->stageIndex(), kTrial1_1);
        }
    }
}

// VIP 3 allows two resets a day, so the offers run from 2 left to 1 left to the VIP guide. The
// same row object is followed throughout, since a reset updates it in place.
TEST_F(QuickSweep, AnEliteRowOutOfEntriesBuysAResetAtTodaysPrice) {
    LogIn(Sweeper());
    QuickSweepUI* screen = Open();
    QuickSweepStageListItem* row = Row(screen, kElite1_3);
    ASSERT_TRUE(TapRow(row));
    EXPECT_EQ(PopupKind(), "NormalPop");
    EXPECT_EQ(PopupText(), "Reset Elite entries for 10 gems? 2 left.");  // VIP 3: two a day, none bought yet
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_TRUE(RunUntil([&] { return row->btnState() == B::Sweep; }, 300));
    EXPECT_EQ(Payloads("RsDgnCnt").at(0).at("StgIdx"), kElite1_3);
    EXPECT_EQ(row->enterCount(), 3);
    EXPECT_EQ(Caption(row), "Sweep x3");
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), 470);

    // Used up again: the second reset of the day, then none left below the top VIP level.
    UserMain::instance().add_EliteStageEnterCount(kElite1_3, 3);
    // The entries were used up in the account alone, without a sweep, so the row has to be told to
    // read its count again before the tap.
    row->refresh_Count();
    ASSERT_TRUE(TapRow(row));
    // The question mark anchors the number, so 11 left would not match; the price is left open
    // here.
    ASSERT_NE(PopupText().find("? 1 left."), std::string::npos) << PopupText();
    // RsElCnt is the number of resets bought today. At 2 it reaches the VIP 3 allowance, which is
    // why the third tap finds none left.
    server->setReply("RsDgnCnt", R"({"Data": {"ResultCode": 0, "ItTp": 2, "ItNum": 450, "RsElCnt": 2}})");
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_TRUE(RunUntil([&] { return row->btnState() == B::Sweep; }, 300));
    UserMain::instance().add_EliteStageEnterCount(kElite1_3, 3);
    row->refresh_Count();
    // Drops the two resets already sent, so that the empty check below speaks for the last tap
    // alone.
    server->clearRequests();
    ASSERT_TRUE(TapRow(row));
    EXPECT_EQ(PopupKind(), "VIPGuidePop");
    EXPECT_TRUE(server->requests("RsDgnCnt").empty());
}

TEST_F(QuickSweep, ADragOfTwentyCancelsTheTapAndNineteenDoesNot) {
    LogIn(Sweeper());
    QuickSweepUI* screen = Open();
    // Both directions are tried, as the distance counts without its sign. This row's plain tap
    // opens a popup, so no popup proves the cancel. The drags come before the 19 case because its
    // popup stays open.
    for (float drag : {20.f, -20.f}) {
        ASSERT_TRUE(TapRow(Row(screen, kElite1_3), drag));
        EXPECT_EQ(Popups(), 0) << drag;
    }
    ASSERT_TRUE(TapRow(Row(screen, kElite1_3), 19.f));
    EXPECT_EQ(PopupKind(), "NormalPop");
}

TEST_F(QuickSweep, ComingBackAfterASweepRefreshesTheRowsWithoutRebuildingThem) {
    LogIn(Sweeper());
    QuickSweepUI* screen = Open();
    ASSERT_TRUE(Click(QuickSweepUI::kTribeBtn));
    // Kept to compare identity later: the same column address and an unchanged build count show
    // that the rows were refreshed in place.
    QuickSweepWorldListItem* column = screen->m_SweepWorldList.at(0).get();
    QuickSweepStageListItem* row = Row(screen, kTrial1_1);
    ASSERT_TRUE(TapRow(row));
    ASSERT_EQ(Stack().back(), K::ResultSweep);
    ASSERT_TRUE(RunUntil([] {
        auto* s = dynamic_cast<Result_Sweep*>(UI().NowUiBase());
        return s && s->aniState() == Result_Sweep::AniState::End;
    }, 3000));
    EXPECT_EQ(Payloads("ClrTk").at(0).at("ClkCnt"), 3);
    ASSERT_TRUE(Click(Result_Sweep::kOkBtn));
    EXPECT_EQ(Stack().back(), K::QuickSweepUI);
    EXPECT_EQ(screen->listBuilds(), 2);
    EXPECT_EQ(screen->m_SweepWorldList.at(0).get(), column);
    EXPECT_EQ(row->btnState(), B::NoCount);
    // Ten tickets less the three runs just swept.
    EXPECT_EQ(screen->m_SweepTicketNumText->text(), "X7");
}

TEST_F(QuickSweep, ACaptionOfMoreThanTwoLinesShrinksToTheSmallFont) {
    // The fixture copy's sweep caption on three lines.
    const auto texts = data / "res" / "LocalTxt" / "en" / "TextData3.json";
    std::string t = ReadFile(texts);
    const std::string caption = R"("Sweep x{0}")";
    // Guards the replace below, which would throw on a position that was not found.
    ASSERT_NE(t.find(caption), std::string::npos);
    // In a raw string the backslash and n stay two characters, which the JSON parser turns into a
    // line break; a real line break inside a JSON string would be invalid.
    t.replace(t.find(caption), caption.size(), R"("Sweep\nx{0}\ntoday")");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // LogIn starts.
    std::ofstream(texts) << t;

    LogIn(Sweeper());
    QuickSweepUI* screen = Open();
    ASSERT_TRUE(Click(QuickSweepUI::kTribeBtn));
    const QuickSweepStageListItem* sweep = Row(screen, kTrial1_1);
    ASSERT_TRUE(sweep);
    EXPECT_EQ(Caption(sweep), "Sweep\nx3\ntoday");
    EXPECT_EQ(sweep->m_SweepText->fontSize(), QuickSweepStageListItem::kLongCaptionFont);
    EXPECT_EQ(sweep->m_FontShadow->text(), "Sweep\nx3\ntoday");
    // The caption is split after the count is filled in: x{0} has become x3, and three lines
    // exceed the two that keep the normal font.
    EXPECT_EQ(sweep->resizeText, (std::vector<std::string>{"Sweep", "x3", "today"}));
}

// The sweep spends tickets: taps while its request is queued or in flight open nothing more and
// send nothing more, however they fall (fired by code, past the input lock).
TEST_F(QuickSweep, TapsWhileASweepIsPendingSendOneRequest) {
    struct Case {
        const char* what;
        int framesBetween;
    };
    for (const Case c : {Case{"two taps in one frame", 0}, Case{"two taps a frame apart", 1}}) {
        SCOPED_TRACE(c.what);
        Restart();
        LogIn(Sweeper());
        QuickSweepUI* screen = Open();
        ASSERT_TRUE(Click(QuickSweepUI::kTribeBtn));
        QuickSweepStageListItem* row = Row(screen, kTrial1_1);
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->btnState(), B::Sweep);
        // Holds the sweep's reply back until clearFaults, so that both taps fall while the request
        // is unanswered.
        server->setFault({"ClrTk", testserver::FaultKind::Hold, 0, 1, ""});
        row->SweepBtnUI();
        // With 0 no frame passes and the second tap meets a request still queued; with 1 it meets
        // one in flight.
        Step(c.framesBetween);
        row->SweepBtnUI();
        server->clearFaults("ClrTk");
        const std::vector<K> stack = Stack();
        EXPECT_EQ(std::count(stack.begin(), stack.end(), K::ResultSweep), 1);
        ASSERT_TRUE(RunUntil([] {
            auto* s = dynamic_cast<Result_Sweep*>(UI().NowUiBase());
            return s && s->aniState() == Result_Sweep::AniState::End;
        }, 3000));
        // Counted after the result screen has run to its end, so a second request sent late would
        // show up too.
        EXPECT_EQ(Payloads("ClrTk").size(), 1u);
    }
}
