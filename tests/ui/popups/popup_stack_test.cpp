// The popup stack as the player sees it: depths, the dim image, only the top popup active, answers
// delivered before the popup closes, the self-closing message, and popups without a layout.
#include "app/shell/ShellHarness.h"
#include "screens/lobby/tutorial/TutoTargets.h"

#include <any>

#include "platform/Log.h"
#include "test_support/PopupRecord.h"
#include "toolkit/Sprite.h"
#include "test_support/TutoFixture.h"

namespace {

// Fixture for the stack itself. Time stands still at m_t0 unless a test moves it with At, so
// frames alone never end a popup that waits for the clock.
class PopupStack : public ShellHarness {
protected:
    void SetUp() override {
        ShellHarness::SetUp();
        eng::Clock::instance().setFixed(m_t0);
        BootToLobby();
    }
    static PopUpManager& Pop() { return PopUpManager::instance(); }
    // The more negative the local z, the nearer the popup is to the player.
    static float Z(PopupControl* p) { return p->transform().localPosition().z; }
    static float DimZ() { return Pop().backImg()->transform().localPosition().z; }
    // One flag per open popup in list order, the bottom popup first and the top one last.
    static std::vector<bool> Active() {
        std::vector<bool> out;
        for (PopupControl* p : Pop().get_PopupList()) out.push_back(p->object()->activeSelf());
        return out;
    }
    // The name must exist in the layout, as the found object is used without a null check. Only
    // its own flag is read, not that of its parents.
    static bool ButtonShown(PopupControl* p, const char* name) { return p->object()->Find(name)->activeSelf(); }
    // The offset counts from m_t0, not from the previous call: At(1.9) followed by At(2.0) moves
    // the clock by a tenth of a second. The frame after it lets the popups notice the new time.
    void At(double seconds) {
        eng::Clock::instance().setFixed(m_t0.AddSeconds(seconds));
        Step(1);
    }
    // Initialised with the fixture object, and therefore ready when SetUp fixes the clock to it
    // before booting.
    eng::DateTime m_t0 = [] {
        eng::DateTime t;
        eng::DateTime::TryMake(2026, 12, 26, 10, 0, 0, t);
        return t;
    }();

    struct Answer {
        PopResult result;
        std::string param;  // the attached text, "" for none
        // The number of open popups at the moment the answer arrives. A popup that answers before
        // it closes still counts itself, so a lone one gives 1.
        int openDuringAnswer;
    };
    std::vector<Answer> answers;
    PopupResultDelegate Recorder() {
        return [this](PopResult r, const PopupParam& p) {
            const std::string* s = p.get<std::string>();
            answers.push_back({r, s ? *s : std::string(), Pop().get_PopNum()});
        };
    }
};

TEST_F(PopupStack, ThreePopupsStackWithTheDimBehindTheTop) {
    for (int i = 0; i < 3; ++i) Pop().addAlertPopDialog("notice " + std::to_string(i));
    // A copy of the list. Once the top popup is closed its entry here must no longer be touched,
    // while the first two stay valid as long as they are open.
    const std::vector<PopupControl*> list = Pop().get_PopupList();
    ASSERT_EQ(list.size(), 3u);
    // Each popup lies 10 in front of the one below, and the dim image 1 behind the top one: -2530
    // + 1 = -2529. After one is closed it moves back to -2520 + 1 = -2519.
    EXPECT_FLOAT_EQ(Z(list[0]), -2510.f);
    EXPECT_FLOAT_EQ(Z(list[1]), -2520.f);
    EXPECT_FLOAT_EQ(Z(list[2]), -2530.f);
    EXPECT_EQ(Active(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(Pop().backImgActive());
    EXPECT_FLOAT_EQ(DimZ(), -2529.f);

    ASSERT_TRUE(Click("btn_OK"));
    EXPECT_EQ(Active(), (std::vector<bool>{false, true}));
    EXPECT_FLOAT_EQ(DimZ(), -2519.f);
    // The uncovered popup comes back with its opening animation.
    EXPECT_TRUE(list[1]->animating());
    Step(12);
    EXPECT_FALSE(list[1]->animating());
    EXPECT_FLOAT_EQ(list[1]->transform().localScale().x, 1.f);

    ASSERT_TRUE(Click("btn_OK"));
    ASSERT_TRUE(Click("btn_OK"));
    EXPECT_EQ(Pop().get_PopNum(), 0);
    EXPECT_FALSE(Pop().backImgActive());
    EXPECT_EQ(Pop().getLastPopUp(), nullptr);
}

TEST_F(PopupStack, ButtonsFollowTheTypeFlags) {
    struct Case {
        PopupType type;
        bool ok, yes, no;
    };
    // With both flags set, Notice wins and only OK is shown. With neither, no button is shown at
    // all.
    const Case cases[] = {{PopupType::Notice | PopupType::Choise, true, false, false},
                          {PopupType::Choise, false, true, true},
                          {PopupType::None, false, false, false}};
    for (const Case& c : cases) {
        Pop().addPopDialog(PopUpUI::NormalPop, PopupData(c.type, "", "question"));
        PopupControl* p = Pop().getLastPopUp();
        EXPECT_EQ(ButtonShown(p, "btn_OK"), c.ok);
        EXPECT_EQ(ButtonShown(p, "btn_Yes"), c.yes);
        EXPECT_EQ(ButtonShown(p, "btn_No"), c.no);
        EXPECT_EQ(p->object()->Find("mainText")->GetComponent<tk::TextMesh>()->text(), "question");
        // Clears the stack so that the next case looks at a popup of its own.
        Pop().releaseAllPopUp();
    }
}

TEST_F(PopupStack, YesDeliversTheAttachedObjectBeforeThePopupCloses) {
    PopupData data(PopupType::Choise, "", "Spend 50?", Recorder());
    // Attached as a std::string because Recorder reads the parameter as that type; anything else
    // would be recorded as empty text.
    data.set_Object(std::string("reward-7"));
    data.setYesImgName("ButtonText_26");
    Pop().addPopDialog(PopUpUI::NormalPop, data);
    PopupControl* p = Pop().getLastPopUp();
    EXPECT_EQ(p->object()->Find("btn_Yes")->Find("Label")->GetComponent<tk::Sprite>()->spriteName(), "ButtonText_26");
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].result, PopResult::Yes);
    EXPECT_EQ(answers[0].param, "reward-7");
    EXPECT_EQ(answers[0].openDuringAnswer, 1);  // still open while answering
    EXPECT_EQ(Pop().get_PopNum(), 0);
    EXPECT_EQ(SoundManager::instance().playedSounds().back(), SoundIndex::menu_button_1);

    // No and the back key answer without the object; the back key answers OK even on a question.
    Pop().addPopDialog(PopUpUI::NormalPop, data);
    // The same data is used again with the object still attached. The empty text recorded below
    // therefore means that No and the back key withhold it, not that there was none.
    ASSERT_TRUE(Click("btn_No"));
    Pop().addPopDialog(PopUpUI::NormalPop, data);
    Back();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[1].result, PopResult::No);
    EXPECT_EQ(answers[1].param, "");
    EXPECT_EQ(answers[2].result, PopResult::OK);
    EXPECT_EQ(answers[2].param, "");
    EXPECT_EQ(Stack(), std::vector<UI_InfoType>{UI_InfoType::Lobby_Menu});  // the screens never saw the key
    EXPECT_TRUE(NativeBinding::s_quitDialogs.empty());
}

TEST_F(PopupStack, AnAnswerThatOpensAPopupLeavesItOnTop) {
    // The delegate opens a popup while the first is still on the stack. Closing must then remove
    // the one that answered and not whatever is on top, or the new popup would vanish at once.
    Pop().addPopDialog(PopUpUI::NormalPop, PopupData(PopupType::Notice, "", "first", [](PopResult, const PopupParam&) {
                           PopUpManager::instance().addAlertPopDialog("second");
                       }));
    ASSERT_TRUE(Click("btn_OK"));
    ASSERT_EQ(Pop().get_PopNum(), 1);
    PopupControl* top = Pop().getLastPopUp();
    EXPECT_TRUE(top->object()->activeSelf());
    EXPECT_EQ(top->object()->Find("mainText")->GetComponent<tk::TextMesh>()->text(), "second");
    // Compared with the depth the new popup really got, so the dim must have been placed again
    // after the first one left.
    EXPECT_FLOAT_EQ(DimZ(), Z(top) + 1.f);
    EXPECT_TRUE(Pop().backImgActive());
}

TEST_F(PopupStack, TimedMessageClosesItselfAfterAboutTwoSeconds) {
    Pop().addPopDialog(PopUpUI::NormalPop, PopupData(PopupType::Choise, "", "question", Recorder()));
    PopupControl* question = Pop().getLastPopUp();
    Pop().addTimePopDialog("Saved", nullptr, false, true);
    PopupControl* message = Pop().getLastPopUp();
    // The message has a fixed depth far in front of the stacked popups, which begin at -2510 and
    // move on by 10.
    EXPECT_FLOAT_EQ(Z(message), -3950.f);
    EXPECT_EQ(message->object()->Find("infoText")->GetComponent<tk::TextMesh>()->text(), "Saved");
    EXPECT_FALSE(Pop().backImgActive());  // no dim for this message
    EXPECT_FALSE(question->object()->activeSelf());

    ASSERT_TRUE(Click("m_Mask"));  // taps do nothing for this one
    // Just under the limit both popups are open; at exactly 2.0 seconds the message is gone, so
    // the limit itself already counts as expired.
    At(1.9);
    EXPECT_EQ(Pop().get_PopNum(), 2);
    At(2.0);
    EXPECT_EQ(Pop().get_PopNum(), 1);
    EXPECT_TRUE(question->object()->activeSelf());
    // The question was only covered, not replaced: its buttons and its delegate work as before.
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].result, PopResult::Yes);

    Pop().addTimePopDialog("tap me", true);
    EXPECT_TRUE(Pop().backImgActive());
    // The clock has not moved since this message opened, so it is the tap that closes it and not
    // the timer.
    ASSERT_TRUE(Click("m_Mask"));
    EXPECT_EQ(Pop().get_PopNum(), 0);
}

TEST_F(PopupStack, MissingLayoutAnswersAtOnceWithTheBackAnswer) {
    // Taking the layout away makes the popup impossible to build, while the opener still waits for
    // an answer and must get one.
    tk::Layouts::Unregister(PopUpManager::LayoutPath(PopUpUI::RewardPopUp));
    platform::LogCapture log;
    Pop().addPopDialog(PopUpUI::RewardPopUp, PopupData(PopupType::Notice, "", "rewards", Recorder()));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].result, PopResult::OK);
    // No popup was on the stack when the answer came, unlike the 1 seen when a button is tapped.
    EXPECT_EQ(answers[0].openDuringAnswer, 0);
    EXPECT_EQ(Pop().get_PopNum(), 0);
    EXPECT_TRUE(log.containsSubstr("no layout for popup RewardPopUp"));
}

// The consent popups are the exception to answering at once. The back answer is OK, which here
// would count as the player's agreement, so nothing is answered and an error notice appears
// instead.
TEST_F(PopupStack, MissingConsentLayoutEndsTheTitleFlowInsteadOfAgreeing) {
    for (PopUpUI kind : {PopUpUI::AgreePop, PopUpUI::GDPR_AgreePop}) {
        SCOPED_TRACE(std::string(PopUpManager::KindName(kind)));
        // Removes the notice left by the previous kind, so that the count of one below refers to
        // this kind alone.
        Pop().reset();
        answers.clear();
        tk::Layouts::Unregister(PopUpManager::LayoutPath(kind));
        if (kind == PopUpUI::GDPR_AgreePop) Main::instance().make_AgreePopup();
        else Pop().addPopDialog(kind, PopupData(PopupType::Choise, "", "terms", Recorder()));
        EXPECT_TRUE(answers.empty());
        // The title flow's error notice is what shows.
        ASSERT_EQ(Pop().get_PopNum(), 1);
        PopupControl* top = Pop().getLastPopUp();
        EXPECT_EQ(top->popupID(), PopUpUI::NormalPop);
        // The record is optional and is dereferenced next, so the test stops here if it is empty.
        ASSERT_TRUE(top->m_pPopupData.has_value());
        EXPECT_EQ(top->m_pPopupData->title(), "ERROR");
        EXPECT_NE(top->m_pPopupData->subtext().find("no layout for popup"), std::string::npos);
    }
    EXPECT_TRUE(GameData::bEU_Country);
}

TEST_F(PopupStack, BackKeyWithTheTermsPopupOnTopGoesToTheQuitRule) {
    // SetUp has already gone on to the lobby. The world is rebuilt to get back to the title flow.
    ResetWorld();
    RegisterGameScene();
    Boot();  // the title flow, before the lobby
    Pop().addPopDialog(PopUpUI::AgreePop, PopupData(PopupType::Choise, "", "terms", Recorder()));
    ASSERT_EQ(Pop().getLastPopUp()->popupID(), PopUpUI::AgreePop);
    Back();
    EXPECT_EQ(NativeBinding::s_quitDialogs.size(), 1u);
    EXPECT_EQ(Pop().get_PopNum(), 1);
    // The back key must not pass for consent: the popup stays open, the quit dialog is requested
    // and the opener hears nothing.
    EXPECT_TRUE(answers.empty());
}

// Outside a tutorial the top popup takes the back key. Here the key goes past it, so the popup
// stays open and the quit dialog is requested.
TEST_F(PopupStack, DuringATutorialTheBackKeyOnTheLobbyQuitsEvenOverAPopup) {
    Pop().addAlertPopDialog("hello");
    SetFixtureTutorial(true);
    Back();
    EXPECT_EQ(NativeBinding::s_quitDialogs.size(), 1u);
    EXPECT_EQ(Pop().get_PopNum(), 1);
    // The popup's buttons were registered for tutorial pointing.
    TutoBtnClass* ok = TutoManager::instance().FindBtn(15);
    ASSERT_NE(ok, nullptr);
    EXPECT_NE(ok->Obj.get(), nullptr);
}

TEST_F(PopupStack, RecordedDialogsCanStillBeAnsweredByIndex) {
    Pop().addPopDialog(PopUpUI::NormalPop, PopupData(PopupType::Choise, "", "question", Recorder()));
    ASSERT_EQ(PopupRecord::Current().requests().size(), 1u);
    EXPECT_EQ(PopupRecord::Current().requests()[0].kind, PopUpManager::RequestKind::Dialog);
    // Answering through the record has the effect of the button itself: the delegate runs and the
    // popup closes.
    EXPECT_TRUE(PopupRecord::Current().answer(0, PopResult::No));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].result, PopResult::No);
    EXPECT_EQ(Pop().get_PopNum(), 0);
    // An index beyond the recorded requests returns false and does nothing else.
    EXPECT_FALSE(PopupRecord::Current().answer(5, PopResult::OK));
}

TEST_F(PopupStack, EveryKindHasALayout) {
    // None must stay the last value, with the others counting up from 0 without gaps. A kind added
    // before it is then covered here without a change, and needs a layout.
    for (int k = 0; k < int(PopUpUI::None); ++k) {
        const auto kind = static_cast<PopUpUI>(k);
        SCOPED_TRACE(std::string(PopUpManager::KindName(kind)));
        platform::LogCapture log;
        Pop().addPopDialog(kind, PopupData("x"));
        EXPECT_FALSE(log.containsSubstr("no layout for popup"));
        // A further kind that closes itself when opened with this bare data belongs in this
        // condition, or the count of one below fails.
        if (kind == PopUpUI::MoreGamePopControl || kind == PopUpUI::TeamSkillSetPop || kind == PopUpUI::ImagePopup ||
            kind == PopUpUI::RebirthPop) {
            // Without a promoted-game list, without a team skill icon to confirm, with a picture
            // address that is no web address, or for the rebirth of a hero the account does not
            // hold, it answers at once and closes.
            EXPECT_EQ(Pop().get_PopNum(), 0);
            continue;
        }
        ASSERT_EQ(Pop().get_PopNum(), 1);
        EXPECT_EQ(Pop().getLastPopUp()->popupID(), kind);
        Pop().releaseAllPopUp();
    }
    EXPECT_EQ(PopUpManager::LayoutPath(PopUpUI::TimePop), "UI_RH/Popup/TimePop");
    // None is no popup, so it has no path.
    EXPECT_EQ(PopUpManager::LayoutPath(PopUpUI::None), "");
}

}  // namespace

TEST_F(PopupStack, TheNormalPopupsYesAndOkAreTheTablesTargets) {
    Pop().addPopDialog(PopUpUI::NormalPop, PopupData(PopupType::Choise, "", "question", Recorder()));
    Step(2);
    PopupControl* pop = Pop().getLastPopUp();
    ASSERT_NE(pop, nullptr);
    // CheckTutoTargets returns its findings as strings, and an empty list means that the table and
    // the popup agree. Comparing with an empty vector makes a failure print the entries
    // themselves.
    EXPECT_EQ(CheckTutoTargets(TutoManager::instance(), "NormalPop", pop->object()), std::vector<std::string>{});
}
