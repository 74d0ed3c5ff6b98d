// Transcendence and rebirth on the hero main screen against the local server, as the ascend
// account (testdata/server/variants/GetMonLst_ascend.json): the screen is driven by taps and
// stepped frames, and read through what it shows, the popups it asks for and the requests the
// server received.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "StageScreenHarness.h"
#include "battle/flow/WingDecoCon.h"
#include "data/MoneyType.h"
#include "data/text/TextData.h"
#include "modes/rebirth/RebirthManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/heroes/PowerUpTimePop.h"
#include "screens/heroes/RebirthPopups.h"
#include "screens/heroes/StarDisplays.h"
#include "screens/heroes/UI_UnitMain.h"
#include "screens/items/UI_Inventory.h"
#include "test_support/FixtureWorld.h"
#include "test_support/PopupRecord.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/PopUpManager.h"

namespace {

// Logs in as the ascend account, opens the hero main screen for one hero and reads results back
// from three places: the objects on screen, the popup record and the server's request log. Screen
// pointers from OpenHero and popup pointers from TopPopup are null when something else is on top,
// so tests check them before use.
class HeroAscend : public StageScreenE2E {
protected:
    // The ascend account, with `stones` transcend stones.
    static LogInOptions Ascend(long long stones = 60) {
        // The stone count overrides one field of the user reply, while the heroes come from the
        // variant list. The default 60 pays for one transcend at 50 and leaves 10; a test that
        // passes 3 starts too poor to transcend.
        return {.replies = {{"GetMonLst", Variant("GetMonLst_ascend.json")}}, .edits = {{"GetUserInfo", {{"TrdStn", stones}}}}};
    }
    UI_UnitMain* OpenHero(int32_t id) {
        // addUIMenu takes no hero id, so the selection has to be set before the screen opens. An
        // id the account lacks gives null here, and the helper returns before any menu is opened.
        GameData::SelectedUnit = UserMain::instance().get_UnitData(id);
        if (!GameData::SelectedUnit) return nullptr;
        UI().addUIMenu(UI_InfoType::Unit_Main);
        Step(2);
        return dynamic_cast<UI_UnitMain*>(UI().NowUiBase());
    }
    static bool Shows(eng::Object* o) { return o && o->activeInHierarchy(); }
    size_t Count(const std::string& name) const { return server->requests(name).size(); }
    // The texts of the toasts or notices asked for from request `from` on (0: since the last clear).
    static std::vector<std::string> Asked(PopUpManager::RequestKind kind, size_t from = 0) {
        std::vector<std::string> out;
        const auto& all = PopupRecord::Current().requests();
        // Starting at an index lets a test ignore what was asked earlier: it notes the record's
        // size before a tap and passes it as `from`. Texts come back in the order they were asked.
        for (size_t i = from; i < all.size(); ++i)
            if (all[i].kind == kind) out.push_back(all[i].text);
        return out;
    }
    // Looks only at dialog requests, over the whole record, and says that a popup was asked for,
    // not that it is still open.
    static bool Asked(PopUpUI kind) {
        for (const auto& r : PopupRecord::Current().requests())
            if (r.kind == PopUpManager::RequestKind::Dialog && r.popup == kind) return true;
        return false;
    }
    static bool PowerPopupShown(const UI_UnitMain& screen) {
        return screen.powerUpTimePop && screen.powerUpTimePop->showFlg;
    }
    template <class P>
    static P* TopPopup() {
        // Only the topmost popup is considered, so a popup covered by an alert gives null. Tests
        // that cover a popup keep the pointer they took beforehand.
        PopupControl* top = PopUpManager::instance().getLastPopUp();
        return top ? dynamic_cast<P*>(top) : nullptr;
    }
    // Taps the rebirth button where it shows; the checks stand for a hero whose button is hidden
    // too, so those are asked through the screen.
    void TouchRebirth(UI_UnitMain& screen) {
        // A failed ASSERT in a void helper returns from the helper alone. The calling test is
        // marked failed but runs on, without the two frames below.
        if (Shows(screen.m_RebirthBtn.get())) ASSERT_TRUE(Tap(screen.m_RebirthBtn.get()));
        else screen.TouchRebirthBtn();
        Step(2);
    }
};

constexpr int kCass = 3;  // last evolution, 4 transcendences, at its cap
constexpr int kDorn = 4;  // evolution 6
constexpr int kElin = 5;  // 5 transcendences, rebirth stages 3 of 7
constexpr int kFenn = 6;  // stages cleared, level 114
constexpr int kHilde = 8;  // ready for rebirth
constexpr int kBorin = 2;  // ready, but carries an alchemy stone

}  // namespace

TEST_F(HeroAscend, ShortStonesToastAndShortGoldOffersGoldWithoutARequest) {
    LogIn(Ascend());
    UI_UnitMain* screen = OpenHero(kCass);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Shows(screen->BtnTranscend.get()));
    UserMain& user = UserMain::instance();
    // The lists compared below hold exactly one text, so nothing asked while the screen was
    // opening may remain.
    PopUpManager::instance().reset();

    // Stones spent elsewhere since the button was drawn: row 5 asks 50.
    user.updateSeverPoint(MoneyType::TranscendStone, int64_t(49));
    // The balance was changed in the account alone and the button is still there to tap, so this
    // tap meets a check against the current 49 stones, not the 60 it was drawn with.
    ASSERT_TRUE(Tap(screen->BtnTranscend.get()));
    EXPECT_EQ(Asked(PopUpManager::RequestKind::Time), (std::vector<std::string>{TextData::TranscendenceUIText.get(7)}));
    // The stone check comes first: no question follows the toast.
    EXPECT_FALSE(Asked(PopUpUI::NormalPop));
    DismissToast();

    // Enough stones, one gold short of 500,000: the gold purchase is offered in place of the
    // transcend question, and its Yes opens the gold charge.
    user.updateSeverPoint(MoneyType::TranscendStone, int64_t(50));
    // 50 stones are exactly enough, so the stone check passes and the gold check decides: 499,999
    // against 500,000.
    user.updateSeverPoint(MoneyType::Gold, int64_t(499999));
    ASSERT_TRUE(Tap(screen->BtnTranscend.get()));
    EXPECT_EQ(PopUpManager::instance().buyMoneyType(), MoneyType::Gold);
    EXPECT_EQ(Popups(), 1);
    // A count of one popup can't tell which question is up, so the text is checked as well.
    EXPECT_EQ(PopupText().find("Transcend"), std::string::npos) << PopupText();
    ASSERT_TRUE(Click("btn_Yes"));
    EXPECT_TRUE(Asked(PopUpUI::ChargeGoldPopUp));
    // Thirty frames give a request sent by mistake time to reach the server before the count is
    // read.
    Step(30);
    EXPECT_EQ(Count("SetMonTrans"), 0u);
}

TEST_F(HeroAscend, YesSendsTheTranscendAndOnlyTheStatsTabShowsTheNewPower) {
    // One flag serves two checks: whether the power popup shows and whether the power text differs
    // from the one read before the transcend.
    struct Case {
        int tab;
        bool powerShown;
    };
    for (const Case c : {Case{UI_UnitMain::UnitStat, true}, Case{UI_UnitMain::UnitSkill, false}}) {
        SCOPED_TRACE(c.tab);
        LogIn(Ascend());
        UI_UnitMain* screen = OpenHero(kCass);
        ASSERT_NE(screen, nullptr);
        // The stats case runs without a tap, so it relies on the screen opening on that tab.
        if (c.tab != UI_UnitMain::UnitStat) { ASSERT_TRUE(Tap(screen->m_aBtn_Tab[size_t(c.tab)].get())); }
        // The pointer is taken before the request and polled after it, which works because the
        // reply refills the same record instead of creating a new one.
        UnitData* hero = UserMain::instance().get_UnitData(kCass);
        const std::string powerBefore = screen->m_bpText->text();
        // At its cap (34) the stats tab offers no exp item.
        eng::Object* expButton = screen->object()->Find("Tabs/Tab0Panel/m_goInvenBtn");
        if (c.tab == UI_UnitMain::UnitStat) { EXPECT_FALSE(Shows(expButton)); }
        // At 4 of 5 transcendences the rebirth button is hidden; the fifth brings it up, as
        // checked further down.
        EXPECT_FALSE(Shows(screen->m_RebirthBtn.get()));

        ASSERT_TRUE(Tap(screen->BtnTranscend.get()));
        EXPECT_EQ(PopupText(), "Transcend for 500000 gold?\n\nThe level cap rises by 5.");
        ASSERT_TRUE(Click("btn_Yes"));
        ASSERT_TRUE(RunUntil([&] { return hero->TranscendCount() == 5; }, 600));
        Step(2);
        const std::vector<JsonValue> sent = Payloads("SetMonTrans");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].value("MonIdx", 0), kCass);

        UserMain& user = UserMain::instance();
        // 5,000,000,000 gold less 500,000. The amount doesn't fit in 32 bits, so a narrowed
        // balance would fail here.
        EXPECT_EQ(user.playerPoint(MoneyType::Gold), 4999500000);
        EXPECT_EQ(user.playerPoint(MoneyType::TranscendStone), 10);
        // The level cap is the account's base of 14 plus 5 for each transcendence: 14 + 20 = 34
        // before, 14 + 25 = 39 now.
        EXPECT_EQ(user.unitMaxLv() + 5 * hero->TranscendCount(), 14 + 25);
        EXPECT_FALSE(Shows(screen->TranscendObj.get()));  // nothing left to transcend
        EXPECT_TRUE(Shows(screen->m_RebirthBtn.get()));
        EXPECT_EQ(screen->m_RebirthBtnImg->spriteName(), screen->RebirthBtnOffText);  // stages not cleared
        const std::vector<std::string> toasts = Asked(PopUpManager::RequestKind::Time);
        ASSERT_FALSE(toasts.empty());
        // Only the last toast is compared, so others asked earlier in the pass don't matter.
        EXPECT_EQ(toasts.back(), "Cass transcended: +5.");
        EXPECT_EQ(PowerPopupShown(*screen), c.powerShown);
        EXPECT_EQ(screen->m_bpText->text() != powerBefore, c.powerShown);
        if (c.tab == UI_UnitMain::UnitStat) { EXPECT_TRUE(Shows(expButton)); }  // the cap is 39 now
        // The next case needs the hero back at 4 transcendences with 60 stones. The screen and
        // hero pointers of this pass are not used beyond this point.
        Restart();
    }
}

TEST_F(HeroAscend, ACountPastFiveIsRefusedAndTheRecordKept) {
    LogIn(Ascend());
    server->setReply("SetMonTrans", ReadFile(TestDataDir() / "server" / "variants" / "SetMonTrans_trdcnt9.json"));
    UI_UnitMain* screen = OpenHero(kCass);
    ASSERT_NE(screen, nullptr);
    // Capturing starts before the tap, so the line logged when the reply is handled can't be
    // missed.
    platform::LogCapture log;
    ASSERT_TRUE(Tap(screen->BtnTranscend.get()));
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_TRUE(RunUntil([&] { return Count("SetMonTrans") == 1; }, 600));
    // The server having the request doesn't mean the client has handled the answer. The log line
    // does, and without this wait the unchanged values below would prove nothing.
    ASSERT_TRUE(RunUntil([&] { return log.containsSubstr("\"TrdCnt\" 9"); }, 600));
    Step(5);
    EXPECT_EQ(UserMain::instance().get_UnitData(kCass)->TranscendCount(), 4);
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::TranscendStone), 60);
    EXPECT_TRUE(Shows(screen->TranscendObj.get()));
}

TEST_F(HeroAscend, TheStoneButtonOpensTheInventoryOnItsSoulStoneTab) {
    LogIn(Ascend(3));
    UI_UnitMain* screen = OpenHero(kCass);
    ASSERT_NE(screen, nullptr);
    // With 3 stones against the 50 needed, the transcend button is hidden and the stone button is
    // the one to tap.
    EXPECT_FALSE(Shows(screen->BtnTranscend.get()));
    ASSERT_TRUE(Tap(screen->BtnTranscendStoneChange.get()));
    Step(2);
    auto* inventory = dynamic_cast<UI_Inventory*>(UI().NowUiBase());
    ASSERT_NE(inventory, nullptr);
    EXPECT_EQ(inventory->uiInfoType(), UI_InfoType::Inventory_Main);
    EXPECT_EQ(inventory->currentTab(), UI_Inventory::TapType::SoStn);
}

TEST_F(HeroAscend, TheRebirthButtonAnswersByTheFirstCaseThatHolds) {
    struct Case {
        int hero;
        const char* answer;  // the notice or question asked; empty: the rebirth popup opens
        bool question;
    };
    // The rows follow the order of the checks: evolution, transcendences, rebirth stages, level.
    // Each hero passes the checks of the rows above and stops at his own; hero 6, for instance,
    // has his stages cleared and fails only on level 114 against 115.
    const Case cases[] = {
        {kDorn, "Evolve the hero to seven stars first.", false},
        {kCass, "Transcend", false},
        {kElin, "Clear every rebirth stage first. Go to the rebirth stages?", true},
        {kFenn, "The hero needs level 115.", false},
        {kHilde, "", false},
    };
    LogIn(Ascend());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero);
        UI_UnitMain* screen = OpenHero(c.hero);
        ASSERT_NE(screen, nullptr);
        // Each pass expects a list with just its own notice, so the notices of earlier heroes have
        // to be gone.
        PopUpManager::instance().reset();
        TouchRebirth(*screen);
        if (*c.answer == '\0') {
            auto* pop = TopPopup<RebirthPop>();
            ASSERT_NE(pop, nullptr);
            EXPECT_EQ(RebirthManager::instance().UnitIdx, c.hero);
            EXPECT_EQ(pop->m_UpText->text(), "All stats +100%");
            EXPECT_EQ(pop->m_UnitLevelText->text(), "Lv.115");
            EXPECT_EQ(pop->m_RebirthUnitLevelText->text(), "Lv.1");
            ASSERT_TRUE(Tap(pop->m_OutBtn->object()));
            EXPECT_EQ(Popups(), 0);
        } else if (c.question) {
            EXPECT_EQ(PopupText(), c.answer);
            // Cleared so that the check after Yes proves the answer itself set the hero, not
            // something left from before.
            RebirthManager::instance().UnitIdx = 0;
            ASSERT_TRUE(Click("btn_Yes"));
            Step(2);
            EXPECT_EQ(UI().NowUiBase()->uiInfoType(), UI_InfoType::ReinStg_Enter_UI);
            EXPECT_EQ(RebirthManager::instance().UnitIdx, c.hero);
        } else {
            EXPECT_EQ(Asked(PopUpManager::RequestKind::Alert), (std::vector<std::string>{c.answer}));
            EXPECT_FALSE(Asked(PopUpUI::RebirthPop));
            ASSERT_TRUE(Click("btn_OK"));
        }
        UI().Dismiss_UI();
        Step(2);
    }
    EXPECT_EQ(Count("ReinMon"), 0u);
}

TEST_F(HeroAscend, AHeroWithAlchemyOptionsCannotConfirmAndThePopupStays) {
    LogIn(Ascend());
    // Confirms the fixture first: without an equipped stone the refusal below would have no cause.
    ASSERT_TRUE(UserMain::instance().get_UnitData(kBorin)->isEquipAlchemy());
    UI_UnitMain* screen = OpenHero(kBorin);
    ASSERT_NE(screen, nullptr);
    TouchRebirth(*screen);
    auto* pop = TopPopup<RebirthPop>();
    ASSERT_NE(pop, nullptr);
    // Taken once the popup is open, so only what the confirm tap asks for is compared.
    const size_t mark = PopupRecord::Current().requests().size();
    ASSERT_TRUE(Tap(pop->m_RebirthBtn->object()));
    EXPECT_EQ(Asked(PopUpManager::RequestKind::Alert, mark),
              (std::vector<std::string>{"Take the hero's alchemy stones off first."}));
    ASSERT_TRUE(Click("btn_OK"));
    // The same pointer shows that the popup stayed open under the alert and was not closed and
    // opened again.
    EXPECT_EQ(TopPopup<RebirthPop>(), pop);
    Step(30);
    EXPECT_EQ(Count("ReinMon"), 0u);
}

TEST_F(HeroAscend, ARebirthPopupForAHeroTheAccountLacksClosesAsNo) {
    LogIn(Ascend());
    UI_UnitMain* screen = OpenHero(kHilde);
    ASSERT_NE(screen, nullptr);
    platform::LogCapture log;
    std::vector<PopResult> answers;
    // The popup is asked for directly, because OpenHero can't open the screen for a hero the
    // account lacks. The id must be set first, as the popup takes its hero from the manager.
    RebirthManager::instance().UnitIdx = 9;
    PopUpManager::instance().addPopDialog(
        PopUpUI::RebirthPop, PopupData(PopupType::Choise, std::string(), std::string(),
                                       [&](PopResult r, const PopupParam&) { answers.push_back(r); }));
    Step(2);
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "Unit Data is NULL"));
    // Exactly one answer: the popup reports No by itself, and only once.
    EXPECT_EQ(answers, (std::vector<PopResult>{PopResult::No}));
    EXPECT_EQ(TopPopup<RebirthPop>(), nullptr);
}

TEST_F(HeroAscend, TheRebornHeroReplacesItsRecordInPlaceAndItsEffectPopupReplays) {
    LogIn(Ascend());
    UnitData* hero = UserMain::instance().get_UnitData(kHilde);
    UI_UnitMain* screen = OpenHero(kHilde);
    ASSERT_NE(screen, nullptr);
    // The model appears some frames after the screen, and the wing holder needs it to attach to.
    ASSERT_TRUE(RunUntil([&] { return screen->m_UnitObj != nullptr; }, 300));
    // The model resource's wing holder.
    auto* wing = screen->m_UnitObj->AddComponent<WingDecoCon>();
    TouchRebirth(*screen);
    auto* pop = TopPopup<RebirthPop>();
    ASSERT_NE(pop, nullptr);
    ASSERT_TRUE(Tap(pop->m_RebirthBtn->object()));
    EXPECT_EQ(PopupText(), "Rebirth this hero?");
    platform::LogCapture log;
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_TRUE(RunUntil([&] { return hero->rebirthCnt() == 1; }, 600));
    const std::vector<JsonValue> sent = Payloads("ReinMon");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value("MonIdx", 0), kHilde);
    // Refilled where it lies: the screen and the selection hold the same record.
    EXPECT_EQ(UserMain::instance().get_UnitData(kHilde), hero);
    EXPECT_EQ(screen->m_UnitData, hero);
    EXPECT_EQ(hero->level(), 1);
    // The reply also names hero 9. That entry is skipped with a log line below error level, and no
    // record is made for it.
    EXPECT_EQ(UserMain::instance().get_UnitData(9), nullptr);
    EXPECT_TRUE(log.containsSubstr("hero 9, which the account does not hold"));
    EXPECT_EQ(log.count(platform::LogLevel::Error), 0u);

    // The effect: the effect popup after 0.5 s, then the rebirth star row over the seven stars
    // kept, the wings and no power popup for the new power.
    ASSERT_TRUE(RunUntil([] { return TopPopup<RebirthEffectPop>() != nullptr; }, 60));
    Step(1);
    ASSERT_NE(screen->m_pUnitStarEff, nullptr);
    EXPECT_EQ(screen->m_pUnitStarEff->object()->name(), "UI_RebirthStarTrans");
    EXPECT_TRUE(screen->m_unitStarGround->Star[6]->activeSelf());  // the ground of seven stars
    EXPECT_EQ(wing->initCount(), 1);
    EXPECT_TRUE(wing->onInterfaceLayer());
    EXPECT_FALSE(PowerPopupShown(*screen));
    EXPECT_FALSE(Shows(screen->m_RebirthBtn.get()));  // reborn once, for good

    // The effect popup plays its bursts, and again after a popup above it closes.
    auto* effect = TopPopup<RebirthEffectPop>();
    ASSERT_TRUE(RunUntil([&] { return effect->effectRuns == 1; }, 60));
    PopUpManager::instance().addAlertPopDialog("above");
    // Forty frames under the alert must not replay the effect; only closing the alert starts the
    // second run.
    Step(40);
    EXPECT_EQ(effect->effectRuns, 1);
    ASSERT_TRUE(Click("btn_OK"));
    ASSERT_TRUE(RunUntil([&] { return effect->effectRuns == 2; }, 60));
    ASSERT_TRUE(Tap(effect->m_Btn_Out->object()));
    EXPECT_EQ(TopPopup<RebirthEffectPop>(), nullptr);
}

TEST_F(HeroAscend, TheRiseComesFromEvolutionRowTwoAndABonusOfZeroReadsZero) {
    struct Case {
        const char* row;
        const char* shown;
        bool logged;
    };
    for (const Case c : {Case{"[2, 20, 1, 10000, 30, 100]", "All stats +233%", false},  // 233.3, truncated
                         Case{"[2, 20, 1, 10000, 0, 100]", "All stats +0%", true}}) {
        SCOPED_TRACE(c.row);
        const auto table = data / "tables" / "table_15.json";
        const std::string text = ReadFile(table);
        const size_t at = text.find("[2, 20, 1, 10000]");
        // Without a match, the substr calls below would work from npos and write a broken table.
        ASSERT_NE(at, std::string::npos);
        // The temporary stream closes at the end of this statement, so the edited row is on disk
        // before LogIn.
        std::ofstream(table) << text.substr(0, at) + c.row + text.substr(at + std::string("[2, 20, 1, 10000]").size());
        LogIn(Ascend());
        UI_UnitMain* screen = OpenHero(kHilde);
        ASSERT_NE(screen, nullptr);
        platform::LogCapture log;
        TouchRebirth(*screen);
        auto* pop = TopPopup<RebirthPop>();
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(pop->m_UpText->text(), c.shown);
        // A bonus of zero is logged, yet the popup still opens and reads +0%.
        EXPECT_EQ(log.containsSubstr("evolution row 2 has no stat bonus"), c.logged);
        // The next pass searches for the four-number row again, so the original text has to be
        // back by then.
        std::ofstream(table) << text;
        Restart();
    }
}
