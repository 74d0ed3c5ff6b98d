// The polishing tab of the hero main screen with the web client answered by hand: which rows are
// open, locked or complete, the proposal's judgement and lines, the roll in plain and fixed mode,
// and the automatic loop's stop question, pause and last apply.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "HeroFixture.h"
#include "data/DefineClass.h"
#include "data/MoneyType.h"
#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Input.h"
#include "player/heroes/UnitPolHis.h"
#include "screens/heroes/UI_UnitPolishing.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "screens/lobby/tutorial/TutoTargets.h"
#include "test_support/NetRecorder.h"
#include "test_support/PopupRecord.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/TextMesh.h"

namespace {

// Drives the tab by clicks, taps, the back key and frames, while a NetRecorder holds the requests
// until a test delivers or fails a reply. A test gives the account hero 1 with chosen values,
// opens the main screen on this tab, acts on one row and then checks the requests, the row's
// widgets and the recorded popups. An automatic run is a chain of roll, reply, delay and then an
// apply or another roll, so requests are read by their index in sending order. The fixture's JSON
// helpers build the replies, which carry the new totals and the pending proposal.
constexpr int kHero = 1;  // grow type 1: star s has the maximums 10 s and 5 s

// m_screen is the screen opened by the latest Tab call. It is not cleared when the UI is released,
// so it is only good until then.
class Polishing : public HeroMain {
protected:
    void SetUp() override {
        HeroMain::SetUp();
        // Each text carries its own index, so a dialog or toast can be recognised by its wording.
        // Texts 4 and 101 are then overwritten with a placeholder, which makes the number put into
        // them visible, as in "rolls 3".
        for (int i = 0; i <= 7; ++i) TextData::PolishingUIText.set(i, "polishing " + std::to_string(i));
        TextData::PolishingUIText.set(4, "rolls {0}");
        for (int i = 99; i <= 102; ++i) TextData::PopUpText.set(i, "popup " + std::to_string(i));
        TextData::PopUpText.set(101, "stars {0}");
        UserMain& u = UserMain::instance();
        u.updateSeverPoint(MoneyType::GoBell, 480);
        Stones(30);
        // Hero index 0 with an empty list means that no proposal is waiting. UserMain is one
        // shared instance, so this is set before each test.
        u.setUnitPolRandResult(Data(R"({"UserPols": {"MonIdx": 0, "MonPol": []}})"));
    }
    void TearDown() override {
        // Input is one shared instance that the taps go through, so it is reset while the screens
        // of the test still exist.
        eng::Input::instance().Reset();
        HeroMain::TearDown();
    }

    // Sets the amount rather than adding to it. Index 65 is the same item that the roll requests
    // and replies name in EtcItIdx.
    static void Stones(int n) { UserMain::instance().updateSeverPoint(MoneyType::EtcIt, 65, n); }
    // A text that does not parse is reported as a failure but does not stop the test, because
    // ASSERT cannot be used in a function that returns a value.
    static JsonValue Data(const std::string& text) {
        JsonValue v;
        EXPECT_TRUE(JsonParse(text, v)) << text;
        return v;
    }
    // The server's pending proposal for `hero` on star 2 (changes a, b).
    static std::string Pols(int hero, int a, int b) {
        // A change is sent with 1000 added, which keeps negative ones above zero: 5 becomes 1005
        // and -4 becomes 996. A plain 0 stays 0 and means no change.
        auto enc = [](int d) { return std::to_string(d == 0 ? 0 : d + 1000); };
        // The list has twelve places, two options for each of the stars 2 to 7; only the first
        // pair is filled.
        return R"({"MonIdx": )" + std::to_string(hero) + R"(, "MonPol": [)" + enc(a) + ", " + enc(b) + ", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]}";
    }
    static JsonValue RollReply(int a, int b, int stones, const std::string& more = "") {
        // The extra text is put in as it stands after the stone count, so it must begin with its
        // own comma. The count is the total left, not the number spent.
        return Data(R"({"UserPols": )" + Pols(kHero, a, b) + R"(, "EtcItIdx": 65, "EtcItCnt": )" + std::to_string(stones) + more + "}");
    }
    static JsonValue ApplyReply(int a, int b) {
        // Applied values are plain totals without the 1000. The places after the first pair repeat
        // the default values of Hero, so only star 2 changes, and the proposal is emptied in the
        // same reply.
        return Data(R"({"MonPol": [)" + std::to_string(a) + ", " + std::to_string(b) +
                    R"(, 30, 15, 40, 5, 0, 0, 0, 0, 0, 0], "UserPols": {"MonIdx": 0, "MonPol": []}})");
    }
    // Hero 1 of the account with the evolution and its polishing values (star 2 first).
    UnitData* Hero(int evolution, const std::string& values = "[4, 2, 30, 15, 40, 5, 0, 0, 0, 0, 0, 0]") {
        const std::string text = R"({"MonIdx": 1, "EvIdx": )" + std::to_string(evolution) +
                                 R"(, "PmtRare": 2, "MonLv": 14, "SkLv": [1, 1, 1, 1], "ApySknNum": 0, "EquiGrds": 0, "EquiRefs": 0, "PmtMtrGrds": 0, "MonPol": )" +
                                 values + "}";
        UserMain& u = UserMain::instance();
        // A hero already held is overwritten in place, so a pointer to it taken earlier, such as
        // the selected hero, sees the new values. The record belongs to UserMain.
        if (UnitData* held = u.get_UnitData(kHero)) *held = UnitData(Data(text));
        else u.set_UnitData(kHero, UnitData(Data(text)));
        return u.get_UnitData(kHero);
    }
    UI_UnitPolishing* Tab(UnitData* hero) {
        m_screen = Open(hero);
        if (!m_screen) return nullptr;
        // The tab is the third entry of m_aTab. A frame runs before it is returned, and the result
        // is null if the screen did not open or the entry has another type.
        m_screen->Select_Tab(UI_UnitMain::UnitPolishing);
        Frames(1);
        return dynamic_cast<UI_UnitPolishing*>(m_screen->m_aTab[2]);
    }
    static bool Seen(const eng::Object* o) { return o && o->activeInHierarchy(); }
    // The list scrolled, as the player's drag does, until the star's row stands at the top of the
    // view: the rows below the view are not shown.
    static void ScrollTo(UI_UnitPolishing* tab, int star) {
        // The list begins with star 2, so star 4 scrolls by two row heights and star 6 by four.
        tab->m_Scroll->SetScroll(UI_UnitPolishing::TERM * float(star - 2));
        Frames(1);
    }
    // A missing key and an empty value both give an empty text. To prove that a key is absent, a
    // test has to walk the payload itself.
    static std::string Member(const NetRecorder::Request& r, const std::string& key) {
        for (const auto& [k, v] : r.payload)
            if (k == key) return v;
        return "";
    }
    int Sent(NetRequest type) const {
        int n = 0;
        for (const auto& r : net.requests()) n += r.type == type;
        return n;
    }
    static std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        for (const auto& r : PopupRecord::Current().requests())
            if (r.kind == PopUpManager::RequestKind::Time) out.push_back(r.text);
        return out;
    }
    // The search runs from the end because the same question can be asked more than once in a
    // test. The index is tested before it is lowered, so entry 0 is still looked at and the
    // unsigned value never wraps inside the loop. With no match the result is the size, which is
    // no valid index.
    static size_t LastDialog(const std::string& text) {
        const auto& all = PopupRecord::Current().requests();
        for (size_t i = all.size(); i-- > 0;)
            if (all[i].kind == PopUpManager::RequestKind::Dialog && all[i].text == text) return i;
        return all.size();
    }
    // A dialog still counts after it has been answered, so a question asked once stays at 1.
    static int Dialogs(const std::string& text) {
        int n = 0;
        for (const auto& r : PopupRecord::Current().requests())
            n += r.kind == PopUpManager::RequestKind::Dialog && r.text == text;
        return n;
    }
    static void Answer(const std::string& text, PopResult result) {
        // A failed ASSERT leaves only this helper; the calling test goes on with the failure
        // recorded.
        ASSERT_TRUE(PopupRecord::Current().answer(LastDialog(text), result)) << text;
    }
    // Starts an automatic run on the row and answers its question yes.
    void StartAuto(UnitPolishingListItem* row) {
        // The click only raises the question. The Yes starts the run, which sends its first roll
        // at once unless a proposal is already waiting.
        Click(row->m_AutoBtn.get());
        Answer("polishing 2", PopResult::Yes);
    }
    // Frames past the 0.5 s decision delay.
    static void PastDelay() { Frames(20); }

    NetRecorder net;
    UI_UnitMain* m_screen = nullptr;
};

}  // namespace

TEST_F(Polishing, AHeroOfEvolutionFourHasRowsTwoToFourOpenAndTheRestLockedWithTheirMarks) {
    UI_UnitPolishing* tab = Tab(Hero(4));
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->m_PolishingList.size(), 6u);
    for (int star = 2; star <= 7; ++star) {
        SCOPED_TRACE(star);
        // row() takes the star number, not a list index: the six rows stand for the stars 2 to 7.
        UnitPolishingListItem* row = tab->row(star);
        ASSERT_NE(row, nullptr);
        const bool locked = star > 4;
        EXPECT_EQ(row->m_openObj->activeSelf(), !locked);
        EXPECT_EQ(row->m_lockSpriteTrans->activeSelf(), locked);
        // A locked row shows as many marks as its star number, so star 5 lights the first five of
        // seven; an open row shows none.
        for (int i = 0; i < 7; ++i) EXPECT_EQ(row->m_starObjArr[size_t(i)]->activeSelf(), locked && i < star) << i;
        if (locked) {
            // The lock moves right as the marks grow in number: 70 for star 5, 105 for star 6 and
            // 140 for star 7.
            EXPECT_FLOAT_EQ(row->m_lockSpriteTrans->transform().localPosition().x, 35.f * float(star) - 105.f);
            EXPECT_TRUE(row->m_lockMaskObj->activeSelf());
        }
        EXPECT_FLOAT_EQ(row->object()->transform().localPosition().y, UI_UnitPolishing::START_Y - UI_UnitPolishing::TERM * float(star - 2));
    }
    // The first row's roll button is the tutorial's target 43.
    TutoBtnClass* target = TutoManager::instance().FindBtn(43);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Obj.get(), tab->row(2)->m_polishingBtn.get());
    EXPECT_EQ(CheckTutoTargets(TutoManager::instance(), "UI_UnitPolishing", tab->object()), std::vector<std::string>{});
    EXPECT_EQ(tab->m_PlsStnCnt->text(), "30");

    // Row 2's values (4, 2) of (20, 10): gauges at a fifth, the value line in orange.
    UnitPolishingListItem* two = tab->row(2);
    EXPECT_FLOAT_EQ(two->m_GaugeBar[0]->value(), 0.2f);
    EXPECT_FLOAT_EQ(two->m_GaugeBar[1]->value(), 0.2f);
    EXPECT_NE(two->m_optionData[0]->text().find("+4"), std::string::npos);
    EXPECT_NE(two->m_optionMax[1]->text().find("10"), std::string::npos);
    EXPECT_FALSE(two->m_lockMaskObj->activeSelf());
    EXPECT_TRUE(two->m_AutoBtn->activeSelf());
    // A locked row answers a press with the star it needs.
    ScrollTo(tab, 6);
    Click(tab->row(6)->m_lockMaskObj.get());
    ASSERT_FALSE(Toasts().empty());
    EXPECT_EQ(Toasts().back(), "stars 6");
}

TEST_F(Polishing, ACompleteRowIsMaskedAndARowWithOneOptionAtItsMaximumRefusesOnlyTheAutomaticRun) {
    UI_UnitPolishing* tab = Tab(Hero(4));
    ASSERT_NE(tab, nullptr);
    UnitPolishingListItem* complete = tab->row(3);  // (30, 15) of (30, 15)
    EXPECT_TRUE(complete->bMaxNum);
    // Locked and complete rows share the same mask object. The lock sign tells them apart, and so
    // does the toast that a press on the mask brings.
    EXPECT_TRUE(complete->m_lockMaskObj->activeSelf());
    EXPECT_FALSE(complete->m_lockSpriteTrans->activeSelf());
    Click(complete->m_lockMaskObj.get());
    EXPECT_EQ(Toasts().back(), "popup 100");

    UnitPolishingListItem* one = tab->row(4);  // (40, 5) of (40, 20)
    ScrollTo(tab, 4);
    // bMaxNum needs both options at their maximum; here the first is at 40 of 40 but the second
    // only at 5 of 20.
    EXPECT_FALSE(one->bMaxNum);
    EXPECT_FALSE(one->m_lockMaskObj->activeSelf());
    Click(one->m_AutoBtn.get());
    EXPECT_EQ(Toasts().back(), "polishing 5");
    // The run is refused before its question is raised, while the plain roll on the same row still
    // goes out.
    EXPECT_EQ(Dialogs("polishing 2"), 0);
    Click(one->m_polishingBtn.get());
    ASSERT_EQ(net.requests().size(), 1u);
    EXPECT_EQ(net.requests()[0].type, NetRequest::MonPolsSetRand);
    EXPECT_EQ(Member(net.requests()[0], "EvIdx"), "4");
}

TEST_F(Polishing, TheJudgementWeighsEachChangeByItsMaximumAndSkipsAMaximumOfZero) {
    UI_UnitPolishing* tab = Tab(Hero(4, "[0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]"));
    ASSERT_NE(tab, nullptr);
    UnitPolishingListItem* row = tab->row(2);
    // The table row the rows read: its maximums are set per case.
    auto* rows = TableDataManager::instance().Dic_UnitPolishingTableData.find(1);
    ASSERT_NE(rows, nullptr);
    UnitPolishingTableData* star2 = nullptr;
    for (auto& r : *rows)
        if (r.starNum == 2) star2 = &r;
    ASSERT_NE(star2, nullptr);
    // The table is shared, so the maximums are kept here and put back below. The checks in between
    // use EXPECT, because an ASSERT that failed would leave the test before the restore.
    const std::vector<int32_t> kept = star2->optionMaxList;
    struct Case {
        int a, b, maxA, maxB, owner;
        bool good;
    };
    // Each change is divided by its maximum and the results are added: 3/10 - 2/10 is 0.1 and
    // good, while 2/20 - 1/10 is 0 and not. Where the first maximum is 0, only -5/10 is left, so
    // the proposal is bad.
    const Case cases[] = {
        {3, -5, 10, 10, kHero, false},  // -0.2
        {3, -2, 10, 10, kHero, true},   // 0.1
        {3, -5, 10, 0, kHero, true},    // the second weighs nothing
        {0, -5, 0, 10, kHero, false},
        {2, -1, 20, 10, kHero, false},  // exactly 0 is not good
        {3, -2, 10, 10, 2, true},       // judged whoever the proposal belongs to
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + "/" + std::to_string(c.maxA) + ", " + std::to_string(c.b) + "/" + std::to_string(c.maxB));
        star2->optionMaxList = {c.maxA, c.maxB};
        // The proposal is stored directly, without a roll, because check_Good reads the stored
        // one.
        UserMain::instance().setUnitPolRandResult(Data(R"({"UserPols": )" + Pols(c.owner, c.a, c.b) + "}"));
        EXPECT_EQ(row->check_Good(), c.good);
    }
    // A maximum of 0 leaves its gauge empty, never a division by zero.
    star2->optionMaxList = {20, 0};
    Hero(4, "[4, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]");
    // The hero's values were changed behind the row's back, so the row is told to redraw before
    // its gauge is read.
    row->set_UnitPolishingNumText();
    EXPECT_FLOAT_EQ(row->m_GaugeBar[1]->value(), 0.f);
    EXPECT_TRUE(std::isfinite(row->m_GaugeBar[1]->value()));
    star2->optionMaxList = kept;

    // The proposal lines: green above 0, red below, plain at 0.
    EXPECT_EQ(UnitPolishingListItem::ProposalLine(3), TextData::UI_Green("(+3)"));
    EXPECT_EQ(UnitPolishingListItem::ProposalLine(-4), TextData::UI_Red("(-4)"));
    EXPECT_EQ(UnitPolishingListItem::ProposalLine(0), "(+0)");
}

TEST_F(Polishing, ARollThenApplyStoreTheTotalsAndTheProposalStaysWithItsHero) {
    UI_UnitPolishing* tab = Tab(Hero(4));
    ASSERT_NE(tab, nullptr);
    UnitPolishingListItem* row = tab->row(2);
    Click(row->m_polishingBtn.get());
    ASSERT_EQ(net.requests().size(), 1u);
    const auto& roll = net.requests()[0];
    EXPECT_EQ(Member(roll, "MonIdx"), "1");
    EXPECT_EQ(Member(roll, "EvIdx"), "2");
    EXPECT_EQ(Member(roll, "EtcItIdx"), "65");
    // The request names the one stone to spend; the reply gives the 29 that are left.
    EXPECT_EQ(Member(roll, "EtcItCnt"), "1");
    for (const auto& [k, v] : roll.payload) EXPECT_NE(k, "PlusFlg") << "plain mode leaves the key out";
    net.deliverNext(RollReply(5, -4, 29));
    EXPECT_EQ(UserMain::instance().get_PolishingTk(1), 29);
    EXPECT_EQ(tab->m_PlsStnCnt->text(), "29");
    EXPECT_TRUE(row->m_applyBtn->activeSelf());
    EXPECT_EQ(row->m_resultPolishingNum[0]->text(), TextData::UI_Green("(+5)"));
    EXPECT_EQ(row->m_resultPolishingNum[1]->text(), TextData::UI_Red("(-4)"));
    // A plain roll costs stones only, so the other currency stays at its starting amount.
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), 480);

    // Shown again after the tab is left and reopened; not on another hero's tab.
    m_screen->Select_Tab(UI_UnitMain::UnitStat);
    m_screen->Select_Tab(UI_UnitMain::UnitPolishing);
    Frames(1);
    EXPECT_TRUE(row->m_applyBtn->activeSelf());
    EXPECT_TRUE(row->m_resultPolishingNum[0]->object()->activeSelf());
    EXPECT_FALSE(tab->row(4)->m_applyBtn->activeSelf());  // no change proposed for star 4

    Click(row->m_applyBtn.get());
    ASSERT_EQ(net.requests().size(), 2u);
    EXPECT_EQ(net.requests()[1].type, NetRequest::MonPolsComit);
    EXPECT_EQ(Member(net.requests()[1], "EvIdx"), "2");
    // The reply carries totals, not changes: 4 + 5 is 9, while 2 - 4 would fall below zero and
    // comes as 0.
    net.deliverNext(ApplyReply(9, 0));
    EXPECT_EQ(GameData::SelectedUnit->getUnitPolishingData(2, 0), 9);
    // The row keeps its own copy of the values, which must follow the hero's record.
    EXPECT_EQ(row->m_OptionNumList, (std::vector<int32_t>{9, 0}));
    EXPECT_FALSE(row->m_applyBtn->activeSelf());
    EXPECT_FALSE(row->m_resultPolishingNum[0]->object()->activeSelf());
    EXPECT_FALSE(row->m_GaugeBar[1]->object()->activeSelf());  // a value of 0 shows no gauge
    EXPECT_EQ(Toasts().back(), "popup 102");

    // Another hero's proposal shows on no row of this hero.
    UserMain::instance().setUnitPolRandResult(Data(R"({"UserPols": )" + Pols(2, 5, 5) + "}"));
    tab->Refresh();
    EXPECT_FALSE(row->m_applyBtn->activeSelf());
}

TEST_F(Polishing, FixedModeSendsTheFlagNeedsThePremiumCurrencyAndEndsWithAHeroSwitch) {
    // A second hero is set up before the tab opens, so that the switch further down has somewhere
    // to go.
    Own(2, 4, 2);
    UnitData* hero = Hero(4);
    Cards({{kHero, true}, {2, true}});
    UI_UnitPolishing* tab = Tab(hero);
    ASSERT_NE(tab, nullptr);
    Click(tab->m_FixPolishingBtn->object());
    EXPECT_TRUE(tab->m_bFixPolishing);
    EXPECT_EQ(Toasts().back(), "polishing 1");
    UnitPolishingListItem* row = tab->row(2);
    EXPECT_TRUE(row->m_FixPolishingObj->activeSelf());
    EXPECT_FALSE(row->m_PolishingTextImg->activeSelf());
    // Fixed mode takes the automatic button away, so a run can only be started in plain mode.
    EXPECT_FALSE(row->m_AutoBtn->activeSelf());
    EXPECT_EQ(tab->m_FixPolishingBtnBack->spriteName(), "CommonButton_18");

    Click(row->m_polishingBtn.get());
    ASSERT_EQ(net.requests().size(), 1u);
    EXPECT_EQ(Member(net.requests()[0], "PlusFlg"), "true");
    net.deliverNext(RollReply(5, -1, 29, R"(, "GoBell": 380)"));
    // The 380 in the reply is the new balance, not the price of the roll.
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), 380);

    // Short of the price: the purchase offer, no request.
    UserMain::instance().updateSeverPoint(MoneyType::GoBell, DefineClass::FIX_POLISHING_PRICE - 1);
    const size_t popupsBefore = PopupRecord::Current().requests().size();
    Click(row->m_polishingBtn.get());
    EXPECT_EQ(net.requests().size(), 1u);
    EXPECT_GT(PopupRecord::Current().requests().size(), popupsBefore);

    m_screen->setNextUnit(false);
    Frames(1);
    EXPECT_EQ(GameData::SelectedUnit->unitTableID(), 2);
    // The tab and each row hold their own mode flag, so both are checked after the switch.
    EXPECT_FALSE(tab->m_bFixPolishing);
    EXPECT_FALSE(row->m_bFixPolishing);
    EXPECT_EQ(tab->m_FixPolishingBtnBack->spriteName(), "CommonButton_nOn");
    // The list is also back at its top for the new hero.
    EXPECT_FLOAT_EQ(tab->m_ListTr->transform().localPosition().y, 0.f);
}

TEST_F(Polishing, APressOnTheOverlayAsksNoResumesAndYesAppliesTheLastGoodProposalWithoutAToast) {
    UI_UnitPolishing* tab = Tab(Hero(4));
    ASSERT_NE(tab, nullptr);
    UnitPolishingListItem* row = tab->row(2);
    StartAuto(row);
    ASSERT_NE(row->m_AutoPolishingUI.get(), nullptr);
    ASSERT_EQ(net.requests().size(), 1u);
    // With the maximums 20 and 10 this is -3/20 + 1/10 = -0.05, just below zero.
    net.deliverNext(RollReply(-3, 1, 29));  // bad: rolled again
    EXPECT_EQ(row->m_AutoPolishingUI->m_AutoRetryCountText->text(), "(1/30)");
    PastDelay();
    ASSERT_EQ(net.requests().size(), 2u);
    EXPECT_EQ(net.requests()[1].type, NetRequest::MonPolsSetRand);
    // 6/20 - 1/10 is 0.2, so this one would be applied once its delay is over; the tap comes
    // before that.
    net.deliverNext(RollReply(6, -1, 28));  // good, in its delay

    eng::Input::instance().Tap({400.f, 300.f});
    Frames(2);
    ASSERT_EQ(Dialogs("polishing 3"), 1);
    eng::Input::instance().Tap({400.f, 300.f});  // a second press while asked asks nothing more
    Frames(2);
    EXPECT_EQ(Dialogs("polishing 3"), 1);
    PastDelay();
    EXPECT_EQ(net.requests().size(), 2u) << "frozen while asked";
    Answer("polishing 3", PopResult::No);
    // Time spent under the question did not count towards the decision, so a full delay is run
    // after the No before the apply is expected.
    PastDelay();
    ASSERT_EQ(net.requests().size(), 3u);
    EXPECT_EQ(net.requests()[2].type, NetRequest::MonPolsComit);
    net.deliverNext(ApplyReply(10, 1));
    // The next roll goes out as soon as the apply is answered; only the decision on a proposal has
    // a delay.
    ASSERT_EQ(net.requests().size(), 4u);
    EXPECT_EQ(net.requests()[3].type, NetRequest::MonPolsSetRand);
    net.deliverNext(RollReply(2, 1, 27));  // good

    // The cancel button asks the same question as a press elsewhere on the overlay.
    Click(row->m_AutoPolishingUI->m_AutoCancelBtn);
    Answer("polishing 3", PopResult::Yes);
    EXPECT_FALSE(row->m_bAutoOn);
    // The run's flag drops with the answer itself, but the overlay is only gone a frame later.
    Frames(1);
    EXPECT_EQ(row->m_AutoPolishingUI.get(), nullptr);
    ASSERT_EQ(net.requests().size(), 5u);
    EXPECT_EQ(net.requests()[4].type, NetRequest::MonPolsComit) << "the last good proposal is applied";
    // Three rolls were answered, the bad one and two good ones, and the summary counts them all.
    EXPECT_EQ(Dialogs("rolls 3"), 1);
    net.deliverNext(ApplyReply(12, 2));
    // A manual apply brings this toast; an apply made by a run must not.
    for (const std::string& t : Toasts()) EXPECT_NE(t, "popup 102");
    EXPECT_EQ(row->m_OptionNumList, (std::vector<int32_t>{12, 2}));
    PastDelay();
    EXPECT_EQ(net.requests().size(), 5u);
}

TEST_F(Polishing, AnApplyReplyWhileTheStopQuestionIsOpenSendsNoRollUntilAnsweredNo) {
    for (PopResult answer : {PopResult::No, PopResult::Yes}) {
        SCOPED_TRACE(answer == PopResult::No ? "no" : "yes");
        // Both answers are tried in one test, so requests, popups and stones are reset at the
        // start of each pass. Hero(4) also puts back the values changed by the first pass.
        net.clear();
        PopUpManager::instance().reset();
        Stones(30);
        UI_UnitPolishing* tab = Tab(Hero(4));
        ASSERT_NE(tab, nullptr);
        UnitPolishingListItem* row = tab->row(2);
        StartAuto(row);
        // 4/20 + 1/10 is 0.3, so the run applies it after the delay.
        net.deliverNext(RollReply(4, 1, 29));
        PastDelay();
        ASSERT_EQ(net.requests().size(), 2u);
        ASSERT_EQ(net.requests()[1].type, NetRequest::MonPolsComit);
        Click(row->m_AutoPolishingUI->m_AutoCancelBtn);  // asked while the apply is out
        // This reply would normally send the next roll at once; with the question open the roll is
        // held back.
        net.deliverNext(ApplyReply(8, 3));
        PastDelay();
        EXPECT_EQ(net.requests().size(), 2u) << "no stone spent while asked";
        Answer("polishing 3", answer);
        Frames(1);
        if (answer == PopResult::No) {
            ASSERT_EQ(net.requests().size(), 3u);
            // The No sends the roll that was held back, without waiting for a further delay.
            EXPECT_EQ(net.requests()[2].type, NetRequest::MonPolsSetRand);
            EXPECT_TRUE(row->m_bAutoOn);
        } else {
            // The apply reply has already emptied the proposal, so the Yes finds nothing left to
            // apply.
            EXPECT_EQ(net.requests().size(), 2u);
            EXPECT_FALSE(row->m_bAutoOn);
            EXPECT_EQ(Dialogs("rolls 1"), 1);
        }
        // The screen is released so that the next pass opens a new one with no run on it.
        UIManager::instance().release_AllUI();
        Frames(1);
    }
}

TEST_F(Polishing, TheBackKeyDuringARunAsksAndNeverLeavesAndAWaitingProposalIsJudgedFirst) {
    // The proposal is stored before the tab opens, so its apply button is there from the start.
    // 3/20 is above zero, so the run will take it.
    UserMain::instance().setUnitPolRandResult(Data(R"({"UserPols": )" + Pols(kHero, 3, 0) + "}"));
    UI_UnitPolishing* tab = Tab(Hero(4));
    ASSERT_NE(tab, nullptr);
    UnitPolishingListItem* row = tab->row(2);
    EXPECT_TRUE(row->m_applyBtn->activeSelf());
    StartAuto(row);
    EXPECT_EQ(net.requests().size(), 0u) << "the waiting proposal first";
    // False means that the key was used up by the run. A second press leaves the open question as
    // it is and adds no other.
    EXPECT_FALSE(m_screen->Check_BackKeyEvent());
    EXPECT_EQ(Dialogs("polishing 3"), 1);
    EXPECT_FALSE(m_screen->Check_BackKeyEvent());
    EXPECT_EQ(Dialogs("polishing 3"), 1);
    Answer("polishing 3", PopResult::No);
    PastDelay();
    // The first request of this run is an apply, not a roll, so no stone has been spent.
    ASSERT_EQ(net.requests().size(), 1u);
    EXPECT_EQ(net.requests()[0].type, NetRequest::MonPolsComit);
    // The apply takes option 1 to its maximum of 20: the run ends with its summary.
    net.deliverNext(ApplyReply(20, 2));
    // The row goes by the total in the reply, here 20 of 20, and not by its own sum of 4 + 3. One
    // option at its maximum is enough to end the run.
    EXPECT_FALSE(row->m_bAutoOn);
    // The proposal was there before the run, so it is not counted as one of its rolls.
    EXPECT_EQ(Dialogs("rolls 0"), 1);
    EXPECT_TRUE(m_screen->Check_BackKeyEvent());
    EXPECT_EQ(UIManager::instance().FindUIBase(UI_InfoType::Unit_Main), m_screen);
}

TEST_F(Polishing, OutOfStonesAManualRollIsRefusedAndARunEnds) {
    Stones(0);
    UI_UnitPolishing* tab = Tab(Hero(4));
    ASSERT_NE(tab, nullptr);
    UnitPolishingListItem* row = tab->row(2);
    Click(row->m_polishingBtn.get());
    EXPECT_EQ(Toasts().back(), "popup 99");
    Click(row->m_AutoBtn.get());
    // The button is refused before its question, with the same toast as the manual roll.
    EXPECT_EQ(Toasts().back(), "popup 99");
    EXPECT_EQ(net.requests().size(), 0u);

    Stones(1);
    StartAuto(row);
    // -1/20 - 1/10 is below zero, so the run wants another roll, but the reply has left no stone
    // for it.
    net.deliverNext(RollReply(-1, -1, 0));
    PastDelay();
    EXPECT_FALSE(row->m_bAutoOn);
    EXPECT_EQ(net.requests().size(), 1u);
    EXPECT_EQ(Dialogs("rolls 1"), 1);
}

TEST_F(Polishing, ARefusedRollLeavesTheRowAsItWasAndTheRunWaitsUntilStopped) {
    UI_UnitPolishing* tab = Tab(Hero(4));
    ASSERT_NE(tab, nullptr);
    UnitPolishingListItem* row = tab->row(2);
    StartAuto(row);
    ASSERT_EQ(net.requests().size(), 1u);
    net.failNext(Data(R"({"ResultCode": 7})"));
    // Two delays pass, so a retry set off by the refusal would have been seen by now.
    PastDelay();
    PastDelay();
    EXPECT_EQ(net.requests().size(), 1u);
    EXPECT_TRUE(row->m_bAutoOn);
    EXPECT_FALSE(row->m_applyBtn->activeSelf());
    EXPECT_EQ(row->m_OptionNumList, (std::vector<int32_t>{4, 2}));
    // The stones are still 30: sending a roll takes none away, only an answered one changes the
    // count.
    EXPECT_EQ(UserMain::instance().get_PolishingTk(1), 30);
    // The run is still on after the refusal, so the back key asks its question as usual.
    EXPECT_FALSE(m_screen->Check_BackKeyEvent());
    Answer("polishing 3", PopResult::Yes);
    EXPECT_FALSE(row->m_bAutoOn);
    // A refused roll is not counted in the summary.
    EXPECT_EQ(Dialogs("rolls 0"), 1);
    // No good proposal is held, so stopping sends no apply.
    EXPECT_EQ(net.requests().size(), 1u);
}
