// The settings window's language and coupon popups over the local game server, driven by taps:
// what is sent, when the language is saved, what a refusal leaves, and that a reply is only
// confirmed.
#include <optional>
#include <string>
#include <utility>

#include "app/Main.h"
#include "data/text/NetErrData.h"
#include "data/text/TextData.h"
#include "engine/Input.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "screens/lobby/LanguageCouponPops.h"
#include "testserver_stages/StageScreenHarness.h"
#include "toolkit/TextInput.h"
#include "toolkit/Toggle.h"

namespace {

// What the opener of a popup was answered.
struct Answer {
    PopResult result = PopResult::Max;
    // Empty when the popup passed no string, as with the language popup, which keeps that apart
    // from an empty code.
    std::optional<std::string> code;
};

}  // namespace

// Fixture that opens either popup with a callback adding to answers. The size of answers therefore
// tells how often a popup answered, and an empty list that it is still waiting.
class LanguageCouponE2E : public StageScreenE2E {
protected:
    void SetUp() override {
        StageScreenE2E::SetUp();
        LogIn();
    }
    // As the settings window opens them.
    void OpenLanguage() {
        // The callback captures the fixture, so the popup must not answer after the test has
        // ended.
        PopUpManager::instance().addPopDialog(
            PopUpUI::LanguagePop, PopupData(PopupType::Choise, TextData::LanguageText.get(0), TextData::LanguageText.get(1),
                                            [this](PopResult r, const PopupParam&) { answers.push_back({r, std::nullopt}); }));
        Step(2);
        ASSERT_EQ(PopupKind(), "LanguagePop");
    }
    void OpenCoupon() {
        PopupData data(PopupType::Choise, TextData::PopUpText.get(57), TextData::PopUpText.get(58),
                       TextData::PopUpText.get(59), [this](PopResult r, const PopupParam& p) {
                           // The string belongs to the callback's parameter, so it is copied into
                           // the answer; a null pointer becomes an empty optional.
                           const std::string* code = p.get<std::string>();
                           answers.push_back({r, code ? std::optional<std::string>(*code) : std::nullopt});
                       });
        PopUpManager::instance().addPopDialog(PopUpUI::CouponPop, std::move(data));
        Step(2);
        ASSERT_EQ(PopupKind(), "CouponPop");
    }
    // An empty code still selects the field but types nothing, which gives the case of a player
    // pressing OK straight away.
    void TypeCode(const std::string& code) {
        ASSERT_TRUE(Click(CouponPopControl::kInput));
        if (!code.empty()) eng::Input::instance().TypeText(code);
        Step(3);
    }
    // Both sides must be finished: every request answered by the server, and no request pending,
    // queued or connecting in the client. The server alone is not enough, as its reply may be sent
    // before the client has handled it. False means that the wait ran out.
    bool Settled() {
        return RunUntil([this] {
            for (const auto& r : server->requests())
                if (r.finishedMs == 0) return false;
            NetManager& net = NetManager::instance();
            return platform::Http::instance().PendingCount() == 0 && net.waitQueueCount() == 0 && !net.bConnecting;
        });
    }
    static std::string Variant(const char* file) { return ReadFile(TestDataDir() / "server" / "variants" / file); }
    // The fallback of -1 tells a language that was never saved from English, which is saved as 0.
    static int SavedLanguage() { return platform::Settings::instance().GetInt(Main::LanguageKey, -1); }
    std::vector<Answer> answers;
};

TEST_F(LanguageCouponE2E, TheLanguagePopupShowsTheElevenLanguagesWithTheCurrentOneSelected) {
    OpenLanguage();
    auto* pop = dynamic_cast<LanguagePopControl*>(PopUpManager::instance().getLastPopUp());
    ASSERT_NE(pop, nullptr);
    ASSERT_EQ(pop->m_toggleGroub.size(), size_t(SupportLanguageCount));
    for (int i = 0; i < SupportLanguageCount; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(pop->m_langaugeText[size_t(i)].get());
        // Entries 0 and 1 of the table are the popup's own texts, so the names start at 2: Korean,
        // index 1, is entry 3.
        EXPECT_EQ(pop->m_langaugeText[size_t(i)]->text(), TextData::LanguageText.get(i + 2));
        EXPECT_EQ(pop->m_toggleGroub[size_t(i)]->isOn(), i == int(SupportLanguage::en));
    }
    // Fixed texts besides the table lookups, since a wrongly loaded table would agree with itself.
    EXPECT_EQ(pop->m_langaugeText[1]->text(), "한국어");
    EXPECT_EQ(pop->m_TitleText->text(), "Language");
    // A touch moves the selection: one toggle of the group stays on.
    ASSERT_TRUE(Click("ja"));
    EXPECT_EQ(pop->selected(), SupportLanguage::ja);
    EXPECT_FALSE(pop->m_toggleGroub[0]->isOn());
}

// The popup closes with No when the selection equals the current language. Settled comes before
// the check for requests, so that a late one would be seen.
TEST_F(LanguageCouponE2E, OkOnTheCurrentLanguageAnswersNoAndSendsNothing) {
    OpenLanguage();
    ASSERT_TRUE(Click(LanguagePopControl::kOk));
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(server->requests("SetUserInfo").empty());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].result, PopResult::No);
    EXPECT_EQ(Popups(), 0);
    EXPECT_EQ(Main::instance().language, SupportLanguage::en);
}

// The order under test is request, reply, then language, saved setting and answer together.
// Holding the reply opens a window in which none of the three may have changed yet.
TEST_F(LanguageCouponE2E, ANewLanguageIsSavedOnlyAfterItsReplyAndADoubleOkSendsOnce) {
    // The reply held back, so that the second OK lands while the first request is out.
    server->setFault({"SetUserInfo", testserver::FaultKind::Hold, 0, 1, ""});
    OpenLanguage();
    ASSERT_TRUE(Click("ko"));
    eng::Object* ok = Button(LanguagePopControl::kOk);
    ASSERT_NE(ok, nullptr);
    Tap(ok);
    ASSERT_TRUE(RunUntil([this] { return !server->requests("SetUserInfo").empty(); }));
    EXPECT_EQ(Main::instance().language, SupportLanguage::en);
    EXPECT_EQ(SavedLanguage(), 0);  // as the title flow saved it
    EXPECT_TRUE(answers.empty());
    // The web client's input lock keeps taps off meanwhile; a click fired past it (as the
    // tutorial fires one) must still not send again.
    Tap(ok);
    ok->GetComponent<tk::TouchItem>()->FireClick();
    server->clearFaults("SetUserInfo");
    ASSERT_TRUE(Settled());

    const std::vector<JsonValue> sent = Payloads("SetUserInfo");
    ASSERT_EQ(sent.size(), 1u);
    // The payload carries the language's number, 1 for Korean, the same value that is saved below.
    EXPECT_EQ(sent[0]["LggCd"], 1);
    EXPECT_EQ(Main::instance().language, SupportLanguage::ko);
    EXPECT_EQ(SavedLanguage(), 1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].result, PopResult::Yes);
    EXPECT_EQ(Popups(), 0);
}

TEST_F(LanguageCouponE2E, ARefusedLanguageChangeLeavesThePopupOpenAndTheLanguageAsItWas) {
    server->setReply("SetUserInfo", Variant("SetUserInfo_langrefused.json"));
    OpenLanguage();
    ASSERT_TRUE(Click("fr"));
    ASSERT_TRUE(Click(LanguagePopControl::kOk));
    ASSERT_TRUE(Settled());
    Step(5);
    // One request shows that the refusal is not retried without the player.
    EXPECT_EQ(Payloads("SetUserInfo").size(), 1u);
    EXPECT_EQ(Main::instance().language, SupportLanguage::en);
    EXPECT_EQ(SavedLanguage(), 0);  // as the title flow saved it
    EXPECT_TRUE(answers.empty());
    // The result-code popup over the language popup, which stays for another try.
    ASSERT_EQ(Popups(), 2);
    EXPECT_EQ(PopupText(), NetManager::instance().ErrText().getResultCodeMsg(7));
    ASSERT_TRUE(Click("btn_OK"));
    EXPECT_EQ(PopupKind(), "LanguagePop");
    // Back to the default success. The language is not picked again, so the second OK also shows
    // that the popup kept French selected.
    server->clearReplies();
    ASSERT_TRUE(Click(LanguagePopControl::kOk));
    ASSERT_TRUE(Settled());
    // The requests were not cleared in between, so this is the refused one and the second try.
    EXPECT_EQ(Payloads("SetUserInfo").size(), 2u);
    EXPECT_EQ(Main::instance().language, SupportLanguage::fr);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].result, PopResult::Yes);
}

// Each case types a code, presses OK and checks what was sent, whether the popup closed and that
// the gold stayed the same.
TEST_F(LanguageCouponE2E, ACouponCodeIsSentAsTypedAndItsReplyOnlyConfirmed) {
    UserMain& user = UserMain::instance();
    const int64_t gold = user.playerPoint(MoneyType::Gold);
    const std::string longCode(70, 'x');
    struct Case {
        const char* what;
        std::string typed;
        const char* reply;  // variant file, or null for the shared default success
        // No value means that no request may go out, which differs from sending an empty string.
        std::optional<std::string> sent;
        bool closed;
    };
    const std::vector<Case> cases = {
        {"empty: nothing", "", nullptr, std::nullopt, false},
        {"spaces only: sent", "  ", nullptr, "  ", true},
        {"a code", "ABC", nullptr, "ABC", true},
        {"a code past 32 characters is cut", longCode, nullptr, std::string(32, 'x'), true},
        {"used", "USED1", "GetCooponReward_used.json", "USED1", false},
        {"a reply carrying gold", "GOLD1", "GetCooponReward_gold.json", "GOLD1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server->clearRequests();
        // Comes before setReply, so a case without its own variant gets the default and not the
        // reply of the case before.
        server->clearReplies();
        if (c.reply) server->setReply("GetCooponReward", Variant(c.reply));
        answers.clear();
        OpenCoupon();
        TypeCode(c.typed);
        ASSERT_TRUE(Click(CouponPopControl::kOk));
        ASSERT_TRUE(Settled());
        Step(5);
        const std::vector<JsonValue> sent = Payloads("GetCooponReward");
        if (!c.sent) {
            EXPECT_TRUE(sent.empty());
        } else {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0]["CpNum"], *c.sent);
        }
        if (c.closed) {
            ASSERT_EQ(answers.size(), 1u);
            EXPECT_EQ(answers[0].result, PopResult::OK);
            // The answer carries the code as it was sent: 70 characters typed give 32 both in the
            // payload and here.
            EXPECT_EQ(answers[0].code, c.sent);
            EXPECT_EQ(PopupKind(), "TimePop");
            EXPECT_EQ(PopupText(), TextData::PopUpText.get(43));
        } else {
            EXPECT_TRUE(answers.empty());
            // A refused code shows its message over the coupon popup and has to be confirmed
            // first. The empty code has no reply, so there the coupon popup itself must be on top.
            if (c.reply) {
                EXPECT_EQ(PopupText(), NetManager::instance().ErrText().getResultCodeMsg(143));
                ASSERT_TRUE(Click("btn_OK"));
            }
            EXPECT_EQ(PopupKind(), "CouponPop");
        }
        // Holds for the reply carrying gold too: the client confirms the coupon without adding the
        // amount to the balance.
        EXPECT_EQ(user.playerPoint(MoneyType::Gold), gold);
        PopUpManager::instance().releaseAllPopUp();
        Step(2);
    }
}
