// The company managed around its fights: the heroes chosen on the selection screen, the boss
// rerolled and committed for GoBell, the drop history of the defeated bosses, and the company
// reset that starts a new series once the old one is over.
#include "modes/free_company/CompanyField.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "app/Main.h"
#include "app/TimeManager.h"
#include "battle/flow/hud/HeroInfoObjUI.h"
#include "data/DefineClass.h"
#include "data/text/TextData.h"
#include "events/events/EventManager.h"
#include "modes/free_company/screens/FreeCompanyGetItemPopup.h"
#include "modes/free_company/screens/UI_FreeCompanyBossResetInfo.h"
#include "modes/free_company/screens/UI_FreeCompanyResult.h"
#include "modes/free_company/screens/UI_FreeCompanySelectHero.h"
#include "test_support/PopupRecord.h"
#include "test_support/TestData.h"
#include "test_support/TutoFixture.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/widgets/Item_IconObj.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

using companyjson::Boss;
using companyjson::EnterReply;
using K = UI_InfoType;
using Kind = PopUpManager::RequestKind;

// Drives the company's management screens by tapping them on an entered field and feeding back
// server replies built as JSON. A test first sets heroes, prices or texts, then calls Enter with a
// reply, opens a screen through its button on the field, and checks the popups recorded, the
// requests sent and the state left behind. The opening helpers go through Screen(), so Enter has
// to come before them. The counts of requests and popups run on through a test, and the two reroll
// constants are shared statics, so SetUp saves them and TearDown puts them back.
class CompanyManage : public CompanyField {
protected:
    // Both constants are read before a test can overwrite them; without these copies a test that
    // sets a price of 50 would hand it on to the tests that follow.
    void SetUp() override {
        CompanyField::SetUp();
        freeCount = DefineClass::FreeCompanyBossFreeResetCount;
        price = DefineClass::FreeCompanyBossResetDia;
    }
    void TearDown() override {
        // This runs after every test of the fixture, not just the one that starts a tutorial, and
        // while the base fixture's field is still up.
        StopFixtureTutorial();
        DefineClass::FreeCompanyBossFreeResetCount = freeCount;
        DefineClass::FreeCompanyBossResetDia = price;
        CompanyField::TearDown();
    }

    // With no screen open this gives K::Max, so a comparison with a real screen type fails instead
    // of reading through a null pointer.
    static K Top() { return UI().NowUiBase() ? UI().NowUiBase()->uiInfoType() : K::Max; }
    template <class T>
    static T* TopAs() {
        // The cast gives null both when no screen is open and when another type is on top, so a
        // caller's check for null also proves that the tap opened the right screen.
        return dynamic_cast<T*>(UI().NowUiBase());
    }
    // A missing label reads as an empty text, which turns a null reference into a failed
    // comparison instead of a crash.
    static std::string Text(const eng::Ref<tk::TextMesh>& label) { return label ? label->text() : std::string(); }
    static std::vector<int32_t> Company() { return M().freeCompanyUnitList(); }
    // Owned heroes (promoted once, so they are no mere soul stones) of the strengths given.
    static void Owned(const std::vector<std::pair<int32_t, int32_t>>& idAndStrength) {
        UserMain& user = UserMain::instance();
        for (const auto& [id, str] : idAndStrength) {
            user.set_UnitData(id, UnitData(id, 1, 0, false));
            // The strength is written on the record fetched back by id, because the temporary
            // passed to set_UnitData is gone by now.
            user.get_UnitData(id)->m_nStr = str;
        }
    }
    // The texts of the popups of that kind asked for since the test began.
    static std::vector<std::string> Asked(Kind kind) {
        std::vector<std::string> out;
        // The order of the requests is kept, so comparing the result with a list of one text also
        // proves that no second popup of that kind was asked for.
        for (const auto& r : PopupRecord::Current().requests())
            if (r.kind == kind) out.push_back(r.text);
        return out;
    }
    // A toast takes the next touch to go; the player's is put aside here.
    bool ToastGone() {
        // The release is followed by one step before the check, and the result tells whether no
        // popup is left. Callers assert it so that a leftover toast does not swallow their next
        // tap.
        PopUpManager::instance().releaseAllPopUp();
        Step(1);
        return PopUpManager::instance().getLastPopUp() == nullptr;
    }
    static size_t LastDialog() {
        const auto& all = PopupRecord::Current().requests();
        // The walk goes backwards to find the newest dialog among toasts and older dialogs. The
        // test inside i-- > 0 stops the unsigned index before it can wrap. With no dialog at all
        // the result is the size of the list, which is one past its last index.
        for (size_t i = all.size(); i-- > 0;)
            if (all[i].kind == Kind::Dialog) return i;
        return all.size();
    }

    // ---- the selection ----
    UI_FreeCompanySelectHero* OpenSelection() {
        // The first company slot on the field serves as the way in. EXPECT is used because ASSERT
        // can't return from a function that has a result; the caller asserts on the pointer
        // instead.
        EXPECT_TRUE(Tap(ui::ObjectOf(Screen()->ingameUnitList()[0]->m_Btn)));
        return TopAs<UI_FreeCompanySelectHero>();
    }
    static FreeCompanyUnit_IconObj* Item(UI_FreeCompanySelectHero& s, int32_t id) {
        // The search goes by table id because the list is sorted, so an icon's position says
        // nothing about its id. Icons without a reference or unit data are passed over, and a hero
        // that is not listed gives null.
        for (const auto& ref : s.unitIconList())
            if (ref && ref->unitData() && ref->unitData()->unitTableID() == id) return ref.get();
        return nullptr;
    }
    bool TapHero(UI_FreeCompanySelectHero& s, int32_t id) {
        FreeCompanyUnit_IconObj* item = Item(s, id);
        // False means either that the hero has no icon in the list or that the tap itself failed.
        return item && Tap(item->GetUnitIconTouchObj());
    }
    // What the slots show: the hero's table id, 0 for the empty sign.
    static std::vector<int32_t> Slots(UI_FreeCompanySelectHero& s) {
        std::vector<int32_t> out;
        for (const auto& ref : s.selectUnitIconList()) {
            const FreeCompanyInGameUnitIconObj* slot = ref.get();
            // Locked slots are left out, so the length of the result is the number of open slots.
            // Three open slots with heroes 2 and 3 in them read as {2, 3, 0}.
            if (!slot || slot->locked()) continue;
            // A slot that holds data but hides its icon also reads as 0, since what counts here is
            // what the player sees.
            out.push_back(slot->unitData() && ui::Shown(slot->m_UnitIcon) ? slot->unitData()->unitTableID() : 0);
            // The empty sign is demanded just for slots without data, so a slot whose icon is
            // merely hidden shows up as a 0 in the result and not as a failure here.
            if (!slot->unitData()) { EXPECT_TRUE(ui::Shown(slot->m_AddImg)); }
        }
        return out;
    }
    static bool Marked(UI_FreeCompanySelectHero& s, int32_t id) {
        // A hero missing from the list counts as not marked, so a check for false does not prove
        // that the hero is listed.
        FreeCompanyUnit_IconObj* item = Item(s, id);
        return item && item->unitIcon() && item->unitIcon()->m_bIsSelect;
    }

    // ---- the reroll ----
    // Boss 1 rerolled `resets` times, its candidate (entry 0) of `grade`.
    static JsonValue RerollList(int32_t resets, int32_t grade, int32_t candidateAsset = 2580, bool candidateTaken = false) {
        // A boss row starts with index, HP, maximum HP, whether it is claimed, and grade. Entry 0
        // is the candidate, entry 1 the unclaimed boss being fought and entry 2 the one after it.
        JsonValue reply = EnterReply({{0, 4000, 4000, candidateTaken, grade, candidateAsset}, {1, 3000, 3000}, {2, 5000, 5000}}, {1});
        // The reroll counter is written on the row of boss 1, the current one, and not on the
        // candidate's row. It has no place among the values given above, so it is set afterwards.
        reply["FreCmyLst"][1]["MonRsCnt"] = resets;
        return reply;
    }
    // The reply data of the mode's paid reroll fixture.
    static JsonValue PaidReroll() {
        std::ifstream in(TestDataDir() / "server" / "free_company" / "FreCmyBossReset_paid.json");
        std::stringstream text;
        text << in.rdbuf();
        JsonValue file;
        EXPECT_TRUE(JsonParse(text.str(), file));
        // A file without "Data" yields an empty object, which the caller notices when it looks for
        // GoBell.
        return file.value("Data", JsonValue::object());
    }
    UI_FreeCompanyBossResetInfo* OpenReroll() {
        EXPECT_TRUE(Tap(ui::ObjectOf(Screen()->m_ResetBossBtn)));
        return TopAs<UI_FreeCompanyBossResetInfo>();
    }

    int32_t freeCount = 0, price = 0;
};

// ================================================================ selection

TEST_F(CompanyManage, TheSelectionFillsTheOpenSlotsTakesHeroesOutClosesTheGapsAndSendsTheListOnClosing) {
    UserMain::instance().playerLv(30);  // three slots open
    // The strengths fall as the ids rise, so the sorted list shows the heroes in the order of
    // their ids. Hero 4 is owned but stays out of the company, ready to be the one too many.
    Owned({{1, 100}, {2, 90}, {3, 80}, {4, 70}});
    Enter(EnterReply({{0, 10, 10}, {1, 5000, 5000}}, {1, 2, 3}));
    UI_FreeCompanySelectHero* s = OpenSelection();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Slots(*s), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_TRUE(Marked(*s, 1) && Marked(*s, 3));
    EXPECT_EQ(s->unitIconList()[0]->unitData()->unitTableID(), 1) << "the strongest first";

    // Full: a fourth hero is refused with the toast.
    TextData::StageUIText.set(4, "The company is full");
    ASSERT_TRUE(TapHero(*s, 4));
    EXPECT_EQ(Asked(Kind::Time), std::vector<std::string>{"The company is full"});
    EXPECT_EQ(Company(), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_FALSE(Marked(*s, 4));
    ASSERT_TRUE(ToastGone());

    // The first taken out: the others move up, the third slot shows the empty sign.
    ASSERT_TRUE(TapHero(*s, 1));
    EXPECT_EQ(Company(), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(Slots(*s), (std::vector<int32_t>{2, 3, 0}));
    EXPECT_FALSE(Marked(*s, 1));

    // A slot's touch takes out that slot's hero, not the one touched last in the list.
    GameData::PartySelectUnit = UserMain::instance().get_UnitData(2);
    ASSERT_TRUE(Tap(ui::ObjectOf(s->selectUnitIconList()[1]->m_Btn)));
    EXPECT_EQ(Company(), (std::vector<int32_t>{2}));
    EXPECT_FALSE(Marked(*s, 3));
    // The hero refused earlier is accepted now that two have left, and goes into the first gap,
    // next to hero 2.
    ASSERT_TRUE(TapHero(*s, 4));
    EXPECT_EQ(Slots(*s), (std::vector<int32_t>{2, 4, 0}));

    // Closing: the field takes the new company and the server hears of it once.
    ASSERT_TRUE(Tap(ui::ObjectOf(s->m_BackBtn)));
    EXPECT_EQ(Top(), K::InGameFreeCompanyUI_2);
    // The count covers the whole test, so a single request also proves that the taps which changed
    // the company sent nothing before the screen closed.
    ASSERT_EQ(Requests(NetRequest::FreCmyStart), 1u);
    EXPECT_EQ(Payload(*net.nextPending(), "MonLst"), "[2,4]");
    // The field's heroes follow the company list by position: hero 4 is second in [2,4], so it
    // stands at index 1, and index 2 is emptied.
    EXPECT_EQ(M().heroConList()[1]->unitData(), UserMain::instance().get_UnitData(4));
    EXPECT_EQ(M().heroConList()[2]->unitData(), nullptr);
    EXPECT_EQ(Screen()->ingameUnitList()[1]->unitData(), UserMain::instance().get_UnitData(4));
}

TEST_F(CompanyManage, DuringATutorialHeroesAreAddedButNeverTakenOut) {
    UserMain::instance().playerLv(30);
    Owned({{1, 100}, {2, 90}});
    Enter(EnterReply({{0, 10, 10}, {1, 5000, 5000}}, {1}));
    StartFixtureTutorial();
    ASSERT_TRUE(TutoManager::instance().IsPlay());
    UI_FreeCompanySelectHero* s = OpenSelection();
    ASSERT_NE(s, nullptr);
    // Both ways of taking a hero out are tried, the icon in the list and the slot. The taps
    // succeed, yet the company stays as it was.
    ASSERT_TRUE(TapHero(*s, 1));
    ASSERT_TRUE(Tap(ui::ObjectOf(s->selectUnitIconList()[0]->m_Btn)));
    EXPECT_EQ(Company(), (std::vector<int32_t>{1}));
    EXPECT_TRUE(Marked(*s, 1));
    // Adding works in the same tutorial, so it is the removal alone that is blocked and not the
    // touch as a whole.
    ASSERT_TRUE(TapHero(*s, 2));
    EXPECT_EQ(Company(), (std::vector<int32_t>{1, 2}));
}

TEST_F(CompanyManage, ElevenHeroesFillThreeLinesAndALevelBelowEveryStepOpensNoSlot) {
    std::vector<std::pair<int32_t, int32_t>> heroes;
    // The strengths run from 199 down to 189, so hero 1 comes first and the positions checked
    // below belong to the heroes in the order of their ids.
    for (int32_t id = 1; id <= 11; ++id) heroes.push_back({id, 200 - id});
    Owned(heroes);
    // This twelfth record must not get an icon, which is why eleven are expected and not twelve.
    UserMain::instance().set_UnitData(12, UnitData(12, 5));  // soul stones only
    Enter(EnterReply({{0, 10, 10}, {1, 5000, 5000}}, {}));
    UI_FreeCompanySelectHero* s = OpenSelection();
    ASSERT_NE(s, nullptr);
    // The level drops with the screen already open, so the slot count checked further down is the
    // one for the new level.
    UserMain::instance().playerLv(5);
    ASSERT_EQ(s->unitIconList().size(), 11u);
    const auto at = [&](size_t i) { return s->unitIconList()[i]->transform().localPosition(); };
    // Five icons stand side by side, 115 apart from -230 to 230, and the lines are 150 apart.
    // Index 5 therefore starts the second line at -10, and index 10 starts the third at -160.
    EXPECT_EQ(at(0), (eng::Vector3{-230.f, 140.f, -10.f}));
    EXPECT_EQ(at(4), (eng::Vector3{230.f, 140.f, -10.f}));
    EXPECT_EQ(at(5), (eng::Vector3{-230.f, -10.f, -10.f}));
    EXPECT_EQ(at(10), (eng::Vector3{-230.f, -160.f, -10.f}));
    EXPECT_FLOAT_EQ(s->m_UnitListScrollArea->contentHeight, 415.f);
    // No opening step reached: every touch is refused.
    EXPECT_EQ(UI_FreeCompanySelectHero::get_MapPartyCount(), 0);
    // The company is empty, so this refusal can't come from a full one. It comes from having no
    // open slot, and it still shows one toast.
    ASSERT_TRUE(TapHero(*s, 1));
    EXPECT_TRUE(Company().empty());
    EXPECT_EQ(Asked(Kind::Time).size(), 1u);
}

// ================================================================ reroll

TEST_F(CompanyManage, TheRerollTextsCountTheFreeRerollsThenThePriceAndTheRerollsLeft) {
    DefineClass::FreeCompanyBossFreeResetCount = 2;
    DefineClass::FreeCompanyBossResetDia = 50;
    UserMain::instance().m_VIPLv = 2;  // an allowance of 3
    TextData::FreeCompanyText.set(9, "free {0}");
    TextData::StageUIText.set(32, "({0} left)");
    struct Case {
        int32_t resets;
        std::string text;
    };
    // Two rerolls are free, so the counter at 0 leaves 2 and at 1 leaves 1. From 2 on, the price
    // appears and the allowance of 3 is used up: at 2 all 3 are left, and at 4 it is 3 - (4 - 2) =
    // 1.
    for (const Case& c : {Case{0, "free 2"}, Case{1, "free 1"}, Case{2, "50 (3 left)"}, Case{4, "50 (1 left)"}}) {
        SCOPED_TRACE(c.resets);
        Enter(RerollList(c.resets, 2));
        UI_FreeCompanyBossResetInfo* s = OpenReroll();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(Text(s->m_FirstDiaResetInfoText), c.text);
        // The label of the first view and the one of the candidate view carry the same text,
        // whichever of the two views is shown.
        EXPECT_EQ(Text(s->m_DiaResetInfoText), c.text);
        EXPECT_EQ(ui::Shown(s->m_ResetObj), c.resets >= 1) << "a candidate is pending after a reroll";
        EXPECT_EQ(ui::Shown(s->m_FirstObj), c.resets == 0);
        s->CloseBtnUI();
        Step(1);
        // The company is let go between the cases, so the next Enter starts from its own reply and
        // not on top of a running fight.
        M().set_CompanyRelease();
    }
}

TEST_F(CompanyManage, RerollsPastTheAllowanceOrTheGoBellAreRefusedBeforeAnyRequest) {
    DefineClass::FreeCompanyBossFreeResetCount = 2;
    DefineClass::FreeCompanyBossResetDia = 50;
    UserMain::instance().m_VIPLv = 2;
    TextData::FreeCompanyText.set(14, "No more rerolls");
    UserMain::instance().updateSeverPoint(MoneyType::GoBell, int64_t(480));
    // Five rerolls are the 2 free ones plus the allowance of 3. The 480 GoBell would cover the
    // price of 50, so it is the allowance that refuses here.
    Enter(RerollList(5, 1));
    UI_FreeCompanyBossResetInfo* s = OpenReroll();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(Tap(ui::ObjectOf(s->m_ResetBtn)));
    EXPECT_EQ(Asked(Kind::Dialog), std::vector<std::string>{"No more rerolls"});
    EXPECT_EQ(Requests(NetRequest::FreCmyBossReset), 0u);
    // The dialog is answered before the screen below it is closed, so that it is gone when the
    // second half begins.
    ASSERT_TRUE(PopupRecord::Current().answer(LastDialog(), PopResult::OK));
    s->CloseBtnUI();
    Step(1);
    M().set_CompanyRelease();

    // An event gives four free rerolls: the texts count them, the price still starts after two.
    TextData::FreeCompanyText.set(9, "free {0}");
    SysOpConEvtData evt;
    evt.conTp = ConType::NORMAL;
    evt.conIdx = int32_t(Con_Nomal_Idx::FRECMY_FREERST);
    evt.conVal = 4;
    // The window reaches from an hour ago to an hour ahead, which makes the event active now.
    evt.Event_STime = TimeManager::GameNow() - eng::TimeSpan::FromSeconds(3600);
    evt.Event_ETime = TimeManager::GameNow() + eng::TimeSpan::FromSeconds(3600);
    EventManager::instance().set_SysOpConEvtData(evt);
    // This sets the total and does not add to it: the 480 from above become 10, as the last check
    // of the test confirms.
    UserMain::instance().updateSeverPoint(MoneyType::GoBell, int64_t(10));
    Enter(RerollList(2, 1));
    s = OpenReroll();
    ASSERT_NE(s, nullptr);
    // The event's 4 free rerolls less the 2 already made.
    EXPECT_EQ(Text(s->m_DiaResetInfoText), "free 2");
    // The refusal from the first half is still in the record, so the new popup is found by the
    // growth of the list and not by its size.
    const size_t before = PopupRecord::Current().requests().size();
    ASSERT_TRUE(Tap(ui::ObjectOf(s->m_ResetBtn)));
    EXPECT_EQ(Requests(NetRequest::FreCmyBossReset), 0u) << "10 GoBell buy no paid reroll";
    EXPECT_GT(PopupRecord::Current().requests().size(), before) << "the purchase is offered";
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), 10);
}

TEST_F(CompanyManage, AGradeThreeCandidateIsOnlyThrownAwayAfterTheQuestion) {
    TextData::FreeCompanyText.set(15, "Give up this boss?");
    for (const int32_t grade : {3, 2}) {
        SCOPED_TRACE(grade);
        // Requests and popups are counted from here for each grade; without the clearing, the
        // second pass would see the first one's dialog and request.
        net.clear();
        PopupRecord::Current().Cleared();
        Enter(RerollList(1, grade));
        UI_FreeCompanyBossResetInfo* s = OpenReroll();
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(Tap(ui::ObjectOf(s->m_ResetBtn)));
        if (grade == 3) {
            EXPECT_EQ(Asked(Kind::Dialog), std::vector<std::string>{"Give up this boss?"});
            EXPECT_EQ(Requests(NetRequest::FreCmyBossReset), 0u);
            // Up to this answer nothing has been sent, so the single request counted below comes
            // from the Yes.
            ASSERT_TRUE(PopupRecord::Current().answer(LastDialog(), PopResult::Yes));
        } else {
            EXPECT_TRUE(Asked(Kind::Dialog).empty());
        }
        ASSERT_EQ(Requests(NetRequest::FreCmyBossReset), 1u);
        // The reroll and the change share one request type, and Commit tells them apart: false
        // asks for a new candidate, true takes the one on offer.
        EXPECT_EQ(Payload(*net.nextPending(), "Commit"), "false");
        s->CloseBtnUI();
        Step(1);
        M().set_CompanyRelease();
    }
}

TEST_F(CompanyManage, RerollAndCommitSendOneRequestATapAndApplyOnlyTheServersTotals) {
    DefineClass::FreeCompanyBossFreeResetCount = 2;
    DefineClass::FreeCompanyBossResetDia = 50;
    UserMain::instance().m_VIPLv = 2;
    UserMain::instance().updateSeverPoint(MoneyType::GoBell, int64_t(480));
    Owned({{1, 100}});
    Enter(RerollList(2, 1));
    UI_FreeCompanyBossResetInfo* s = OpenReroll();
    ASSERT_NE(s, nullptr);
    // Two quick taps: one paid request, nothing taken off locally.
    ASSERT_TRUE(Tap(ui::ObjectOf(s->m_ResetBtn)));
    // The second press calls the handler directly while the first request is still unanswered, and
    // it must be ignored.
    s->ResetBtnUI();
    ASSERT_EQ(Requests(NetRequest::FreCmyBossReset), 1u);
    // The price of 50 is not taken off in advance; the total stays at 480 until a reply brings the
    // new one.
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), 480);

    // The test server's paid reroll of this account; first without its total, which is refused whole.
    JsonValue reply = PaidReroll();
    ASSERT_TRUE(reply.contains("GoBell"));
    JsonValue bad = reply;
    bad.erase("GoBell");
    ASSERT_TRUE(net.deliverNext(bad));
    EXPECT_EQ(M().freeCompanyList()[1].monResetCount(), 2) << "no GoBell: nothing applied";
    EXPECT_EQ(Top(), K::FreeCompanyBossResetUI);
    // The button works again after the refused reply, so a bad answer does not leave the screen
    // waiting for good. This sends the second request.
    ASSERT_TRUE(Tap(ui::ObjectOf(s->m_ResetBtn)));
    ASSERT_TRUE(net.deliverNext(reply));
    // The balance is the total from the reply, 480 less the price of 50, and the reroll counter
    // moves from 2 to 3 together with it.
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), 430);
    EXPECT_EQ(M().freeCompanyList()[1].monResetCount(), 3);
    EXPECT_EQ(s->m_BossInfoWindow->m_nBossTableID, 261) << "the new candidate";
    EXPECT_EQ(s->m_BossInfoWindow->gradeNum(), 4);

    // The commit: one request, then the candidate fights on the field and the screen closes.
    ASSERT_TRUE(Tap(ui::ObjectOf(s->m_ChangeBtn)));
    s->ChangeBtnUI();
    // The count runs on: two rerolls, the one refused and the one accepted, plus one commit for
    // the two presses.
    ASSERT_EQ(Requests(NetRequest::FreCmyBossReset), 3u);
    EXPECT_EQ(Payload(*net.nextPending(), "Commit"), "true");
    // In this reply the candidate has moved to entry 1, with grade 4 and asset 2590, and entry 0
    // is marked as taken. The GoBell total below stays at 430.
    JsonValue commit = EnterReply({{0, 4000, 4000, true, 4, 2590}, {1, 7000, 7000, false, 4, 2590}, {2, 5000, 5000}}, {1});
    commit["GoBell"] = 430;
    ASSERT_TRUE(net.deliverNext(commit));
    Step(1);
    EXPECT_EQ(Top(), K::InGameFreeCompanyUI_2);
    // The new boss needs time to load, so its HP is read only after bLoadCom is set.
    ASSERT_TRUE(RunUntil([] { return M().monsterCon().bLoadCom(); }, 60));
    EXPECT_EQ(M().monsterCon().hp(), 7000);
    EXPECT_EQ(Text(Screen()->m_BossHpText), "7000");
    EXPECT_NE(UserMain::instance().freeCompanyComTime(), eng::DateTime::MinValue);
}

TEST_F(CompanyManage, TheRerollClosesWhenTheBossDiesAndItsButtonsThenSendNothing) {
    Enter(RerollList(0, 1));
    UI_FreeCompanyBossResetInfo* s = OpenReroll();
    ASSERT_NE(s, nullptr);
    eng::Ref<UI_FreeCompanyBossResetInfo> screen(s);
    // The state is forced past the battle without a fight, so the screen is still open when its
    // button is pressed.
    M().forceState(S::SendFreeCompanyReward);
    s->ResetBtnUI();
    EXPECT_EQ(Requests(NetRequest::FreCmyBossReset), 0u);
    EXPECT_EQ(Top(), K::InGameFreeCompanyUI_2) << "the button only closes it";

    M().set_CompanyRelease();
    Enter(RerollList(1, 1));
    s = OpenReroll();
    ASSERT_NE(s, nullptr);
    // The damage is far beyond the boss's 3000 HP, so it falls during the battle. This time no
    // button is pressed: the screen has to close by itself.
    M().set_HeroDamage(100000);  // the heroes fell the boss
    ASSERT_TRUE(RunUntil([] { return M().freeCompanyState() != S::FreeCompanyBattle; }, 300));
    Step(1);
    EXPECT_EQ(Top(), K::InGameFreeCompanyUI_2);
    EXPECT_EQ(Requests(NetRequest::FreCmyBossReset), 0u);
}

// ================================================================ history

TEST_F(CompanyManage, TheHistoryLaysOutEachDefeatedBossesDropsAndStopsAtTheFirstStanding) {
    Owned({{1, 100}});
    JsonValue reply = EnterReply({{0, 10, 10}, {1, 0, 3000, true}, {2, 0, 3000, true}, {3, 0, 3000, true}, {4, 3000, 3000},
                                  {5, 0, 3000, true}},
                                 {1});
    const auto drops = [](int32_t n) {
        JsonValue rows = JsonValue::array();
        // A row holds type, id and count. The ids differ, so no two rows merge and n rows give n
        // icons.
        for (int32_t i = 0; i < n; ++i) rows.push_back(JsonValue::array({35, 100 + i, 1 + i}));
        return rows;
    };
    reply["FreCmyLst"][1]["DrItLst"] = drops(3);
    reply["FreCmyLst"][2]["DrItLst"] = drops(6);
    reply["FreCmyLst"][3]["DrItLst"] = drops(10);
    reply["FreCmyLst"][5]["DrItLst"] = drops(2);
    Enter(reply);
    ASSERT_TRUE(Tap(ui::ObjectOf(Screen()->m_GetItemBtn)));
    auto* h = TopAs<FreeCompanyGetItemPopup>();
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(h->columns().size(), 3u) << "boss 5 lies past the first boss standing";
    // Each defeated boss takes 350 and the list adds 10, which gives 1060 for three.
    EXPECT_FLOAT_EQ(h->m_ScrollArea->contentHeight, 3 * 350.f + 10.f);
    struct Case {
        size_t icons;
        eng::Vector3 first, fifth;
        float length;
    };
    const Case cases[] = {
        {3, {-96.f, 0.f, 0.f}, {}, 76.8f},
        {6, {-144.f, 48.f, 0.f}, {-144.f, -48.f, 0.f}, 153.6f},
        {10, {-144.f, 51.f, 0.f}, {-144.f, -45.f, 0.f}, 230.4f},
    };
    for (size_t c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        FreeCompanyGetItemHis* col = h->columns()[c].get();
        EXPECT_EQ(col->transform().localPosition(), (eng::Vector3{-300.f + 350.f * float(c), 0.f, 0.f}));
        ASSERT_EQ(col->itemIcons().size(), cases[c].icons);
        EXPECT_EQ(col->itemIcons()[0]->transform().localPosition(), cases[c].first);
        // The column of three has no fifth icon, so indexing it would run past the end.
        if (cases[c].icons > 4) { EXPECT_EQ(col->itemIcons()[4]->transform().localPosition(), cases[c].fifth); }
        EXPECT_NEAR(col->contentLength(), cases[c].length, 1e-3);
        EXPECT_EQ(Text(col->m_GetGoldText), "12999");
    }
    EXPECT_EQ(h->columns()[0]->itemIcons()[2]->transform().localPosition(), (eng::Vector3{96.f, 0.f, 0.f}));
    Back();
    EXPECT_EQ(Top(), K::InGameFreeCompanyUI_2);

    // None defeated yet: an empty history.
    M().set_CompanyRelease();
    Enter(EnterReply({{0, 10, 10}, {1, 3000, 3000}}, {1}));
    ASSERT_TRUE(Tap(ui::ObjectOf(Screen()->m_GetItemBtn)));
    h = TopAs<FreeCompanyGetItemPopup>();
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->columns().empty());
    // With no columns, just the fixed 10 is left of the height.
    EXPECT_FLOAT_EQ(h->m_ScrollArea->contentHeight, 10.f);
}

// ================================================================ company reset

TEST_F(CompanyManage, TheCountdownNamesDaysHoursOrMinutes) {
    TextData::TimeText.set(8, " days");
    TextData::TimeText.set(9, " hours");
    TextData::TimeText.set(10, " min");
    struct Case {
        eng::TimeSpan span;
        std::string text;
    };
    // The largest unit that fits is named and the rest dropped: 30 hours read as 1 day, and 5
    // hours 10 minutes as 5 hours.
    for (const Case& c : {Case{eng::TimeSpan(0, 30, 0, 0), "1 days"}, Case{eng::TimeSpan(0, 0, 59, 0), "59 min"},
                          Case{eng::TimeSpan(0, 5, 10, 0), "5 hours"}})
        EXPECT_EQ(FreeCompanyManager_2::CountdownText(c.span), c.text);
}

TEST_F(CompanyManage, TheCompanyResetWaitsForTheAllClearAndItsTimeThenStartsANewSeriesOnTheSameMap) {
    Owned({{1, 100}});
    TextData::FreeCompanyText.set(13, "Finish the series first");
    TextData::FreeCompanyText.set(7, "{0} until {1} new bosses");
    TextData::TimeText.set(8, "d");
    // The six hours on top keep the countdown at one whole day while the test runs; exactly one
    // day could slip below it.
    const std::string later = (TimeManager::GameNow() + eng::TimeSpan(1, 6, 0, 0)).ToString();
    Enter(EnterReply({{0, 10, 10}, {1, 3000, 3000}, {2, 5000, 5000}}, {1}, later));
    ASSERT_TRUE(Tap(ui::ObjectOf(Screen()->m_ResetBtn)));
    EXPECT_EQ(Asked(Kind::Time), std::vector<std::string>{"Finish the series first"});
    ASSERT_TRUE(ToastGone());

    // The series over, its reset time a day and six hours away.
    M().freeCompanyList()[1].bGetItem(true);
    M().freeCompanyList()[2].bGetItem(true);
    M().set_FreeCompanyState(S::AllClear);
    ASSERT_TRUE(Tap(ui::ObjectOf(Screen()->m_ResetBtn)));
    // The day and six hours shorten to 1d. The 2 matches the bosses that follow the candidate in
    // the list of three.
    EXPECT_EQ(Asked(Kind::Dialog), std::vector<std::string>{"1d until 2 new bosses"});
    EXPECT_EQ(Requests(NetRequest::FreCmyEnter), 0u);
    ASSERT_TRUE(PopupRecord::Current().answer(LastDialog(), PopResult::OK));
    ASSERT_TRUE(ToastGone());

    // Past it: asked, and Yes starts the new series without loading the map again.
    M().m_ResetTimeData = TimeManager::GameNow() - eng::TimeSpan::FromSeconds(60);
    // The log lines of the first series go, so that the state lines compared below belong to the
    // new one.
    lines.clear();
    ASSERT_TRUE(Tap(ui::ObjectOf(Screen()->m_ResetBtn)));
    ASSERT_TRUE(PopupRecord::Current().answer(LastDialog(), PopResult::Yes));
    ASSERT_EQ(Requests(NetRequest::FreCmyEnter), 1u);
    EXPECT_EQ(Payload(*net.nextPending(), "Reset"), "true");
    ASSERT_TRUE(net.deliverNext(EnterReply({{0, 10, 10}, {1, 6000, 6000, false, 2, 2570}, {2, 8000, 8000}}, {1})));
    ASSERT_TRUE(RunUntil([] { return Standing() && M().monsterCon().bLoadCom(); }, 300));
    EXPECT_EQ(M().freeCompanyState(), S::FreeCompanyBattle);
    EXPECT_EQ(M().selectFreeCompanyData()->freeCompayIndex(), 1);
    EXPECT_EQ(M().monsterCon().hp(), 6000);
    // The list must match exactly: the company goes from loading the units straight to the battle,
    // with no other state in between, which shows that the map was kept.
    EXPECT_EQ(Lines("company: state"), (std::vector<std::string>{"company: state LoadUnit", "company: state FreeCompanyBattle"}));
    EXPECT_TRUE(ui::Shown(Screen()->m_LeftCountObj));
    EXPECT_EQ(Main::instance().mainState, MainState::FreeCompany);
}

}  // namespace
