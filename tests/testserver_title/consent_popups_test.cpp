// The consent popups over HTTP against the local game server, driven by taps and typing: the
// agreement by country, the options from the settings, the leave question and the account removal
// behind its typed phrase.
#include "TitleFlowHarness.h"
#include "engine/Input.h"
#include "ui/popups/ConsentPopups.h"

namespace {

// Boots the title flow to the server choice, opens the consent popups and answers them with clicks
// and typed text, then checks the saved consent value, the quit flag and the RemoveMember
// requests. OpenRemoval builds on OpenOptions, which builds on the guest sign-in of
// BootToServerChoice. Tests that loop over cases call TearDown and SetUp themselves, which wipes
// the settings, so each pass has to store its starting consent again.
class ConsentE2E : public TitleFlowE2E {
protected:
    // The title as the settings window would be reached, then the options popup as it opens it.
    void OpenOptions() {
        BootToServerChoice();
        // Set on each opening because SetUp starts the server anew, and its address may differ
        // from the previous pass.
        URLData::WebServerURL = server.baseUrl();
        PopUpManager::instance().addPopDialog(PopUpUI::GDPR_OptionPop, PopupData(""));
        ASSERT_EQ(popupbridge::TopPopupKind(), PopUpUI::GDPR_OptionPop);
    }
    // From the options to the removal popup, as the player goes.
    GDPR_RemoveAccountPop* OpenRemoval() {
        // The checks here are EXPECT, since ASSERT cannot be used in a function that returns a
        // value. The cast gives null when another popup is on top, so callers test the result
        // first.
        OpenOptions();
        EXPECT_TRUE(Click("btn_Disagree"));
        EXPECT_EQ(popupbridge::TopPopupKind(), PopUpUI::GDPR_AppQuit_Server);
        EXPECT_TRUE(Click("btn_Yes"));
        EXPECT_EQ(PopUpManager::instance().get_PopNum(), 1);
        return dynamic_cast<GDPR_RemoveAccountPop*>(PopUpManager::instance().getLastPopUp());
    }
    // A newline stands for the keyboard's Done and '\b' deletes one character.
    void Type(const std::string& text) {
        eng::Input::instance().TypeText(text);
        Step(2);
    }
    // -1 means nothing was ever saved, which keeps it apart from a withdrawn consent, 0, and a
    // given one, 1.
    static int Consent() { return platform::Settings::instance().GetInt("GDPR_AgreeKey", -1); }
};

}  // namespace

TEST_F(ConsentE2E, TheAgreementIsAskedForListedOrUnknownCountries) {
    struct Case {
        const char* country;
        bool asked;
    };
    // The empty string is the unknown country, and "DE" beside "de" shows that letter case does
    // not matter.
    for (const Case& c : {Case{"", true}, Case{"DE", true}, Case{"de", true}, Case{"us", false}}) {
        SCOPED_TRACE(c.country);
        NativeBinding::s_country = c.country;
        ASSERT_TRUE(eng::SceneManager::instance().LoadScene("Game"));
        // Waits for either outcome, because the agreement popup may come before the flow reaches
        // the platform login.
        ASSERT_TRUE(RunUntil([] { return Title() == TITLESTATE::PlatformLogin || PopUpManager::instance().get_PopNum() > 0; }));
        EXPECT_EQ(popupbridge::TopPopupKind() == PopUpUI::GDPR_AgreePop, c.asked);
        EXPECT_EQ(GameData::bEU_Country, c.asked);
        // Returns to a fresh install for the next country. The SetUp after the last case is needed
        // too, as the framework runs its own TearDown at the end.
        TearDown();
        SetUp();
    }
}

TEST_F(ConsentE2E, TheBackKeyOnTheAgreementQuitsWithoutSaving) {
    NativeBinding::s_country = "fr";
    ASSERT_TRUE(eng::SceneManager::instance().LoadScene("Game"));
    ASSERT_TRUE(RunUntil([] { return PopUpManager::instance().get_PopNum() > 0; }));
    Step(10);
    Back();
    EXPECT_TRUE(Main::instance().applicationQuitRequested);
    EXPECT_EQ(Consent(), -1);
}

TEST_F(ConsentE2E, OptionsAgreeAndCloseSaveNothingAndDisagreeLeadsToTheRemoval) {
    // Starting from 1 makes a stray write visible, whether it withdraws the consent or deletes the
    // key.
    platform::Settings::instance().SetInt("GDPR_AgreeKey", 1);
    for (const char* button : {"btn_Agree", "btn_Close"}) {
        SCOPED_TRACE(button);
        OpenOptions();
        ASSERT_TRUE(Click(button));
        EXPECT_EQ(PopUpManager::instance().get_PopNum(), 0);
        EXPECT_EQ(Consent(), 1);
        TearDown();
        SetUp();
        // SetUp has just deleted all settings, so the value is stored again for the next button
        // and for the part after the loop.
        platform::Settings::instance().SetInt("GDPR_AgreeKey", 1);
    }
    // No in the leave question ends the path, saving nothing.
    OpenOptions();
    ASSERT_TRUE(Click("btn_Disagree"));
    ASSERT_TRUE(Click("btn_No"));
    EXPECT_EQ(PopUpManager::instance().get_PopNum(), 0);
    EXPECT_EQ(Consent(), 1);
    EXPECT_FALSE(Main::instance().applicationQuitRequested);
}

TEST_F(ConsentE2E, TheRemoveButtonShowsOnlyForThePhraseConfirmedWithDone) {
    GDPR_RemoveAccountPop* pop = OpenRemoval();
    ASSERT_NE(pop, nullptr);
    EXPECT_FALSE(pop->removeShown());
    ASSERT_TRUE(Click("InputText"));
    Type("Remove my account");  // typed, keyboard still open
    EXPECT_FALSE(pop->removeShown());
    Type("\n");
    EXPECT_TRUE(pop->removeShown());
    // Changed to another case and confirmed again: hidden again.
    ASSERT_TRUE(Click("InputText"));
    // "Remove my account" has 17 characters, so 17 backspaces empty the field before the new text.
    // The words differ in case alone, which shows that the comparison is case sensitive.
    Type(std::string(17, '\b') + "remove my Account\n");
    EXPECT_FALSE(pop->removeShown());
    EXPECT_TRUE(server.requests("RemoveMember").empty());
}

TEST_F(ConsentE2E, RemovalWithdrawsTheConsentAndQuitsOnAnyReplyButNotOnAFailure) {
    struct Case {
        const char* what;
        std::function<void(testserver::TestServer&)> reply;
        bool quits;
    };
    // The first case leaves the server's own reply in place; the second answers with a nonzero
    // result code, which still counts as a reply.
    const std::vector<Case> cases = {
        {"code 0", [](testserver::TestServer&) {}, true},
        {"code 5", [](testserver::TestServer& s) { s.setReply("RemoveMember", R"({"Data":{"ResultCode":5}})"); }, true},
        {"the request fails", [](testserver::TestServer& s) { s.setFault({"RemoveMember", testserver::FaultKind::Http500}); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::Settings::instance().SetInt("GDPR_AgreeKey", 1);
        c.reply(server);
        ASSERT_NE(OpenRemoval(), nullptr);
        ASSERT_TRUE(Click("InputText"));
        Type("Remove my account\n");
        ASSERT_TRUE(Click("btn_Remove"));
        // Checked before the wait for the outcome and in the failing case too: the withdrawal does
        // not depend on the server's success.
        EXPECT_EQ(Consent(), 0);
        // The result is ignored on purpose: a quit or the retry popup ends the wait, and the quit
        // check below decides the case.
        RunUntil([] { return Main::instance().applicationQuitRequested || NetManager::instance().showRetryPop(); }, 600);
        // At least one, so a repeated request after a failure does not break the case.
        EXPECT_GE(server.requests("RemoveMember").size(), 1u);
        EXPECT_EQ(Main::instance().applicationQuitRequested, c.quits);
        TearDown();
        SetUp();
    }
}
