// The nickname, terms and cross-promotion popups opened through the popup manager of a booted
// client, driven by taps as a player would.
#include "app/shell/ShellHarness.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/DefineClass.h"
#include "engine/Application.h"
#include "platform/Log.h"
#include "platform/NativeActivity.h"
#include "test_support/TestData.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/TextInput.h"
#include "toolkit/Toggle.h"
#include "ui/TextLabel.h"
#include "ui/popups/EntryPopups.h"

namespace {

namespace fs = std::filesystem;

// The download folder is fixed at its first use, so every suite points it here first.
void UseDataRoot() {
    // Both statics live for the whole process, so the folder outlasts each suite that reads or
    // writes below it. The flag lets only the first call reach SetRoot; a second suite calling
    // this keeps the same root.
    static TempDir root;
    static bool set = false;
    if (!set) platform::DataFolder::SetRoot(root.path());
    set = true;
}

// Shared base of the three popup suites. A test starts in a booted lobby with no popup open and a
// fixed clock; answers given by a popup end up in the answers list through Recorder. Derived
// fixtures add an Open helper for their own popup and inherit the suite set-up.
class EntryPopupTest : public ShellHarness {
protected:
    // Runs before the first test object of a suite is built, and so before SetUp boots the client
    // and could fix the download folder elsewhere.
    static void SetUpTestSuite() { UseDataRoot(); }

    void SetUp() override {
        ShellHarness::SetUp();
        // The terms popup prints today's date in its notice, so the day has to be known. The clock
        // is set before booting, which makes the title flow run under the same time.
        eng::Clock::instance().setFixed(At(2026, 12, 26, 9, 30));
        BootToLobby();
        // Whatever the title flow left open (the consent question on some machines) is not ours.
        PopUpManager::instance().reset();
        Step(1);
        RegisterEntryPopupLayouts();
        eng::Application::Reset();
        PlatformManager::instance().reset();
        // The hook is static and would otherwise carry over from test to test. Null leaves the
        // draw of the first package to the popup itself.
        MoreGamePopControl::s_pickStart = nullptr;
        std::error_code ec;
        // The cache folder sits under the root shared by the whole process, so files of an earlier
        // test could make an image count as present. The error_code overload keeps a folder that
        // does not exist yet from throwing.
        fs::remove_all(DefineClass::FileDownUrl() + "/MoreGame", ec);
        // The terms texts shipped with the fixtures.
        const fs::path to = m_dir.path() / "res" / "LocalTxt";
        // Without overwrite_existing, copy_file throws when the target is already there. It
        // creates no folders either, so LocalTxt has to exist in the test's directory by now.
        for (const char* name : {"Agree_0.txt", "Agree_01.txt", "Agree_1.txt"})
            fs::copy_file(TestDataDir() / "res" / "LocalTxt" / name, to / name, fs::copy_options::overwrite_existing);
    }
    void TearDown() override {
        // A hook may capture a local variable of the test by reference, as the one that records
        // asked counts does. That variable is gone here, so the hook is dropped before anything
        // else is torn down.
        MoreGamePopControl::s_pickStart = nullptr;
        PlatformManager::instance().reset();
        ShellHarness::TearDown();
    }

    // Pass valid dates only: the result of TryMake is ignored, so a rejected date would not be
    // reported here.
    static eng::DateTime At(int y, int mo, int d, int h, int mi) {
        eng::DateTime t;
        eng::DateTime::TryMake(y, mo, d, h, mi, 0, t);
        return t;
    }

    static PopUpManager& Pop() { return PopUpManager::instance(); }
    // Gives null both when no popup is open and when the top one is of another class, so a single
    // null check after opening covers both cases.
    template <class T>
    static T* Top() {
        PopupControl* p = Pop().getLastPopUp();
        return p ? dynamic_cast<T*>(p) : nullptr;
    }

    // Taps the object where the player sees it.
    void Tap(eng::Object* o) {
        // The assertion leaves only this helper. With a null object the test is marked as failed
        // but its body runs on after the call.
        ASSERT_NE(o, nullptr);
        tk::GUICamera* cam = tk::GUICamera::Main();
        const eng::Vector3 w = o->transform().position();
        // With a main camera the world position is projected to the screen; without one, x and y
        // are taken as screen coordinates directly.
        eng::Input::instance().Tap(cam ? cam->WorldToScreenPoint(w) : eng::Vector2{w.x, w.y});
        Step(2);
    }

    // hasParam tells an answer without a parameter from one carrying an empty name. In both cases
    // text is empty, as it also is when the parameter holds something other than a string.
    struct Answer {
        PopResult result;
        bool hasParam;
        std::string text;
    };
    std::vector<Answer> answers;
    PopupResultDelegate Recorder() {
        // The delegate captures the fixture, so it must not be called once the test object is
        // gone. The text is copied because s points into the parameter, which belongs to the
        // caller.
        return [this](PopResult r, const PopupParam& p) {
            const std::string* s = p.get<std::string>();
            answers.push_back({r, p.has_value(), s ? *s : std::string()});
        };
    }
};

// ---- nickname ----

class NicknamePopup : public EntryPopupTest {
protected:
    MemberJoinPopControl* Open(PopupTextCheckDelegate check = nullptr) {
        PopupData data(PopupType::Notice, "", "Choose a name", "2 to 12 letters", Recorder());
        data.setInputBoxDefaultText("Your name");
        // Whether a check is set decides what OK does: with none the name is answered at once,
        // with one the name goes to the check and the popup waits for its reply. Hence no empty
        // check is ever stored.
        if (check) data.setTextCheckDel(std::move(check));
        Pop().addPopDialog(PopUpUI::MemberJoinPop, data);
        return Top<MemberJoinPopControl>();
    }
};

// No frame passes between setting the text and looking at the placeholder, so the input field must
// report its change immediately. The first check includes the parents, to prove the hint can
// really be seen; the later ones look at the hint's own flag, which is what typing switches.
TEST_F(NicknamePopup, ShowsTheRecordsTextsAndThePlaceholderUntilSomethingIsTyped) {
    MemberJoinPopControl* pop = Open();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->m_MainText.get()->text(), "Choose a name");
    EXPECT_EQ(pop->m_SubText.get()->text(), "2 to 12 letters");
    tk::TextMesh* hint = pop->m_Placeholder.get();
    EXPECT_EQ(hint->text(), "Your name");
    EXPECT_TRUE(hint->object()->activeInHierarchy());
    pop->m_InputText.get()->setText("Kim");
    EXPECT_FALSE(hint->object()->activeSelf());
    pop->m_InputText.get()->setText("");
    EXPECT_TRUE(hint->object()->activeSelf());
}

TEST_F(NicknamePopup, OkWithoutACheckAnswersWithTheTypedName) {
    MemberJoinPopControl* pop = Open();
    ASSERT_NE(pop, nullptr);
    pop->m_InputText.get()->setText("Kim");
    ASSERT_TRUE(Click("m_Btn_OK"));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].result, PopResult::OK);
    EXPECT_EQ(answers[0].text, "Kim");
    EXPECT_EQ(Pop().get_PopNum(), 0);
}

TEST_F(NicknamePopup, ARefusedNameKeepsThePopupAndALaterAcceptanceAnswers) {
    std::vector<std::string> checked;
    PopupTextCheckReturn reply;
    // The check does not reply by itself. It stores the reply function, so the test plays the
    // server and decides when the verdict arrives and what it is.
    MemberJoinPopControl* pop = Open([&](const std::string& text, PopupTextCheckReturn r) {
        checked.push_back(text);
        reply = std::move(r);
    });
    ASSERT_NE(pop, nullptr);
    pop->m_InputText.get()->setText("Bad");
    ASSERT_TRUE(Click("m_Btn_OK"));
    ASSERT_EQ(checked, std::vector<std::string>{"Bad"});
    // A refusal must leave no trace for the opener: nothing is answered, and the same popup object
    // stays on top ready for another name.
    reply(false);
    Step(2);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(Pop().getLastPopUp(), pop);

    // The second tap has to read the field anew. The list of checked names then holds Bad and
    // Good, which also shows that one tap causes exactly one check.
    pop->m_InputText.get()->setText("Good");
    ASSERT_TRUE(Click("m_Btn_OK"));
    ASSERT_EQ(checked.size(), 2u);
    EXPECT_EQ(checked[1], "Good");
    Step(5);  // the check answers later, as a server round trip would
    EXPECT_TRUE(answers.empty());
    reply(true);
    // There is no Step after the acceptance, so both the answer and the closing must happen inside
    // the reply call.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].text, "Good");
    EXPECT_EQ(Pop().get_PopNum(), 0);
    reply(true);  // a repeated acceptance reaches nobody
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(NicknamePopup, OutAnswersWithoutANameAndRestarts) {
    // Any value other than 0 will do; it makes the later 0 a proof that the restart cleared the
    // account.
    UserMain::instance().UserID(42);
    ASSERT_NE(Open(), nullptr);
    Top<MemberJoinPopControl>()->m_InputText.get()->setText("Kim");
    ASSERT_TRUE(Click("m_Btn_Out"));
    ASSERT_EQ(answers.size(), 1u);
    // The result is OK here just as for an accepted name. An opener can tell the two apart only by
    // the missing parameter, and the typed Kim must not leak into it.
    EXPECT_EQ(answers[0].result, PopResult::OK);
    EXPECT_FALSE(answers[0].hasParam);
    // The restart released the account and left the lobby.
    EXPECT_EQ(UserMain::instance().UserID(), 0);
    EXPECT_NE(Main::instance().mainState, MainState::Menu);
}

// The key must take the same path as the Out button: a single answer without a name, the popup
// closed, the account released and the lobby left.
TEST_F(NicknamePopup, TheBackKeyDoesTheSameAsOut) {
    UserMain::instance().UserID(42);
    ASSERT_NE(Open(), nullptr);
    Top<MemberJoinPopControl>()->m_InputText.get()->setText("Kim");
    Step(10);
    Back();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].hasParam);
    EXPECT_EQ(Pop().get_PopNum(), 0);
    EXPECT_EQ(UserMain::instance().UserID(), 0);
    EXPECT_NE(Main::instance().mainState, MainState::Menu);
}

// ---- terms ----

class TermsPopup : public EntryPopupTest {
protected:
    AgreePopControl* Open() {
        Pop().addPopDialog(PopUpUI::AgreePop, PopupData("", Recorder()));
        return Top<AgreePopControl>();
    }
    // True only if the object still exists and it and its parents are active, so an object under a
    // hidden parent counts as not shown.
    static bool Shown(const eng::Ref<eng::Object>& o) { return o.get() && o.get()->activeInHierarchy(); }
    // Ink means the bounds of the text mesh, not the size of the label. Y grows upwards, so the
    // top is the maximum and the bottom the minimum.
    static float InkTop(TextLabel* l) { return l->textMesh.get()->bounds().max().y; }
    static float InkBottom(TextLabel* l) { return l->textMesh.get()->bounds().min().y; }
};

TEST_F(TermsPopup, TheTextsStackAndTheScrollLengthsFollowTheirMeasuredHeights) {
    AgreePopControl* pop = Open();
    ASSERT_NE(pop, nullptr);
    Step(15);  // past the opening animation
    TextLabel* t0 = pop->m_AgreeText0.get();
    TextLabel* t01 = pop->m_AgreeText01.get();
    TextLabel* t1 = pop->m_AgreeText1.get();
    // rfind with start position 0 can match only at the very beginning, so a result of 0 means the
    // text starts with these words.
    EXPECT_EQ(t0->text().rfind("Terms of Service", 0), 0u);
    EXPECT_EQ(t01->text().rfind("Article 5", 0), 0u);
    EXPECT_EQ(t1->text().rfind("Privacy Policy", 0), 0u);
    // Long lines wrap, so the measured height is of several lines.
    EXPECT_GT(t0->lineNum(), 4);
    // The second text starts where the first one's last line ends.
    EXPECT_NEAR(InkTop(t01), InkBottom(t0), 0.01f);
    // For example, if the first text runs from y 5 down to -3, its height is 8. A second text 6
    // high then starts at -3 and ends at -9, and the first scroll area needs a content height of
    // 14. The third text has a scroll area to itself.
    const float h0 = InkTop(t0) - InkBottom(t0);
    const float h01 = InkTop(t01) - InkBottom(t01);
    const float h1 = InkTop(t1) - InkBottom(t1);
    EXPECT_NEAR(pop->m_Scroll0.get()->contentHeight, h0 + h01, 0.01f);
    EXPECT_NEAR(pop->m_Scroll1.get()->contentHeight, h1, 0.01f);
    EXPECT_GT(pop->m_Scroll0.get()->maxScroll(), 0.f);  // longer than its view: it scrolls
}

TEST_F(TermsPopup, BothTogglesShowTheButtonAndTheDatedNoticeForThreeSeconds) {
    AgreePopControl* pop = Open();
    ASSERT_NE(pop, nullptr);
    EXPECT_FALSE(Shown(pop->m_agreeBtnObj));
    EXPECT_FALSE(Shown(pop->m_timePopObj));
    ASSERT_TRUE(Click("m_agree0"));
    // One toggle alone changes only itself; the button and the notice need both.
    EXPECT_TRUE(pop->m_agree[0].get()->isOn());
    EXPECT_FALSE(Shown(pop->m_agreeBtnObj));
    EXPECT_FALSE(Shown(pop->m_timePopObj));

    ASSERT_TRUE(Click("m_agree1"));
    EXPECT_TRUE(Shown(pop->m_agreeBtnObj));
    EXPECT_TRUE(Shown(pop->m_timePopObj));
    // The first line is the day of the fixed clock. Month and day both have two digits here, so
    // this check does not settle how a single-digit one is written.
    EXPECT_EQ(pop->m_agreeOkText.get()->text(), "2026년 12월 26일\n[Embervale]푸시 알림 수신 동의 처리되었습니다.");
    Step(80);  // 82 frames since the tap: under 3 s
    EXPECT_TRUE(Shown(pop->m_timePopObj));
    // This makes 92 frames since the tap, past the three seconds. Only the notice is timed; the
    // button stays for as long as both toggles are on.
    Step(10);
    EXPECT_FALSE(Shown(pop->m_timePopObj));
    EXPECT_TRUE(Shown(pop->m_agreeBtnObj));

    // One off hides both at once; both on again restarts the notice.
    ASSERT_TRUE(Click("m_agree0"));
    EXPECT_FALSE(Shown(pop->m_agreeBtnObj));
    EXPECT_FALSE(Shown(pop->m_timePopObj));
    ASSERT_TRUE(Click("m_agree0"));
    EXPECT_TRUE(Shown(pop->m_timePopObj));
    // The first notice appeared some 156 frames ago, the second only 62. A timer left over from
    // the first would have hidden it by now, so the count must begin again each time.
    Step(60);
    EXPECT_TRUE(Shown(pop->m_timePopObj));
    // Toggling never answers the opener; that is left to the button tapped next.
    EXPECT_TRUE(answers.empty());

    ASSERT_TRUE(Click("m_AgreeBtn"));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].result, PopResult::OK);
    EXPECT_EQ(Pop().get_PopNum(), 0);
}

// ---- cross-promotion ----

class MoreGamePopup : public EntryPopupTest {
protected:
    static constexpr const char* kOwn = "com.us.thisgame";
    static constexpr const char* kImageKeys[] = {"BG_IMG_URL_ROW", "GOTIT_IMG_URL", "ICONBACK_IMG_URL",
                                                 "MORE_IMG_URL",   "START_IMG_URL", "X_IMG_URL"};

    void SetUp() override {
        EntryPopupTest::SetUp();
        // The popup recognises its own game by this setting, so it has to be stored before a popup
        // opens.
        platform::Settings::instance().SetString(PlatformManager::AppPackageKey, kOwn);
        // Replaces what an earlier test left behind, so its installed apps and recorded calls do
        // not count in this one.
        platform::NativeActivity::SetCurrent(nullptr);
    }

    static platform::DesktopActivity& Activity() {
        // The cast is to a reference: an activity of another class throws bad_cast and ends the
        // test instead of yielding null.
        return dynamic_cast<platform::DesktopActivity&>(platform::NativeActivity::Current());
    }

    // The list as the facade holds it once loaded: the six popup images and one icon per
    // package, each with a loaded image and, unless listed as missing, a cache file written where
    // the facade writes it.
    static void Loaded(const std::vector<std::string>& packages, const std::vector<std::string>& missing = {}) {
        // Call reset on the facade before loading a second list. Packages are appended here, so
        // without it the new ones would follow the old.
        PlatformManager& pm = PlatformManager::instance();
        std::vector<std::string> keys(std::begin(kImageKeys), std::end(kImageKeys));
        for (const std::string& p : packages) {
            // This list keeps order and duplicates, while the maps filled below hold one entry per
            // key. A package given twice is thus two places to show but one image and one file.
            pm.moreGameKeyList.push_back(p);
            keys.push_back(p);
        }
        for (const std::string& key : keys) {
            pm.moreGameList[key] = "http://content.test/" + key;
            auto image = std::make_shared<eng::Texture>();
            image->name = key;
            // The width depends on the length of the key, so the tests can tell that a sprite took
            // its size from the image: BG_IMG_URL_ROW has 14 characters and gives 114.
            image->width = 100 + int(key.size());
            image->height = 50;
            pm.textureData[key] = image;
            // A missing key still has its address and its loaded texture. Only the file is absent,
            // so it is the look at the cache that closes the popup.
            if (std::find(missing.begin(), missing.end(), key) != missing.end()) continue;
            const fs::path file = PlatformManager::MoreGameCachePath(key);
            fs::create_directories(file.parent_path());
            // The content is not an image. The file merely has to exist, as the textures shown
            // come from textureData.
            std::ofstream(file) << "cached " << key;
        }
    }

    MoreGamePopControl* Open() {
        Pop().addPopDialog(PopUpUI::MoreGamePopControl, PopupData("", Recorder()));
        // Null also results when the popup has closed itself while opening, so a test that expects
        // this adds the dialog directly.
        return Top<MoreGamePopControl>();
    }

    static std::vector<std::string> Icons(MoreGamePopControl* pop) {
        std::vector<std::string> out;
        // A dead reference becomes a readable entry in the comparison rather than a crash.
        for (const auto& r : pop->moreGameIconList) out.push_back(r.get() ? r.get()->appKey() : "<gone>");
        return out;
    }
};

TEST_F(MoreGamePopup, CacheNamesMatchTheFacadesFiles) {
    for (const char* key : {"com.example.game", "a", "?\?>", "?\?\?", "BG_IMG_URL_ROW"})
        EXPECT_EQ(MoreGamePopControl::CachePath(key), PlatformManager::MoreGameCachePath(key)) << key;
}

TEST_F(MoreGamePopup, ShowsTheImagesAndWrapsAShortPackageList) {
    Loaded({"com.a", "com.b"});
    std::vector<int> asked;
    // The hook notes how many starts it may choose from and picks the first, which fixes the order
    // of the icons. With two packages the count is 1.
    MoreGamePopControl::s_pickStart = [&asked](int count) {
        asked.push_back(count);
        return 0;
    };
    MoreGamePopControl* pop = Open();
    ASSERT_NE(pop, nullptr);
    Step(2);
    EXPECT_TRUE(answers.empty());
    ASSERT_EQ(Pop().get_PopNum(), 1);
    EXPECT_EQ(asked, std::vector<int>{1});  // the start is drawn from [0, n - 2]
    // There are four places for two packages, so the index runs 0, 1 and then wraps to 0, 1 again.
    EXPECT_EQ(Icons(pop), (std::vector<std::string>{"com.a", "com.b", "com.a", "com.b"}));
    EXPECT_FALSE(Pop().backImgActive());
    EXPECT_FLOAT_EQ(pop->transform().localScale().x, 1.f);  // no opening animation

    LoadedImageSprite* back = pop->m_iBackImg.get();
    ASSERT_TRUE(back->hasTexture());
    EXPECT_EQ(back->texture()->name, "BG_IMG_URL_ROW");
    EXPECT_EQ(back->pivot(), LoadedImageSprite::Pivot::MiddleCenter);
    EXPECT_EQ(back->width(), 100 + 14);
    EXPECT_EQ(back->height(), 50);
    EXPECT_EQ(pop->m_iCloseImg.get()->texture()->name, "X_IMG_URL");
    EXPECT_EQ(pop->m_iStartImg.get()->texture()->name, "START_IMG_URL");
    EXPECT_EQ(pop->m_iMoreImg.get()->texture()->name, "MORE_IMG_URL");
    MoreGameIcon* first = pop->moreGameIconList[0].get();
    EXPECT_EQ(first->m_iIconImg.get()->texture()->name, "com.a");
    EXPECT_EQ(first->m_iIconImg.get()->pivot(), LoadedImageSprite::Pivot::UpperCenter);
    EXPECT_EQ(first->m_iShadow.get()->texture()->name, "ICONBACK_IMG_URL");
    EXPECT_EQ(first->m_iGotIt.get()->pivot(), LoadedImageSprite::Pivot::LowerCenter);
    EXPECT_FALSE(first->m_iGotIt.get()->object()->activeSelf());  // nothing installed

    // The store buttons: an icon opens its game's page, "more" the maker's page.
    Tap(pop->moreGameIconList[1].get()->m_btnIcon.get()->object());
    EXPECT_EQ(eng::Application::openedURLs, std::vector<std::string>{"market://details?id=com.b"});
    EXPECT_EQ(pop->moreGameIconList[1].get()->m_sAppMarketURL, "market://details?id=com.b");
    // Counting from here ignores calls the activity received while the popup opened.
    const size_t calls = Activity().calls.size();
    ASSERT_TRUE(Click("m_btnMore"));
    bool developerPage = false;
    for (size_t i = calls; i < Activity().calls.size(); ++i)
        developerPage = developerPage || Activity().calls[i].method == "shopDeveloperSiteGoogle";
    EXPECT_TRUE(developerPage);
    EXPECT_TRUE(answers.empty());
    ASSERT_TRUE(Click("m_btnClose"));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].result, PopResult::OK);
    EXPECT_EQ(Pop().get_PopNum(), 0);
}

// A place that falls on the game's own package takes the following entry, and that one is not
// compared again. With the own package twice in front, index 0 moves on to 1, which is shown
// although it is the own package too.
TEST_F(MoreGamePopup, TheOwnPackageIsSkippedToTheNextWithoutASecondCheck) {
    struct Case {
        const char* what;
        std::vector<std::string> packages;
        int start;
        std::vector<std::string> icons;
    };
    // In the last case the start is 1, showing com.b. Index 2 is the own package and moves on,
    // wrapping to com.a at 0; then come com.b and, by the same wrap, com.a.
    const Case cases[] = {
        {"own in the middle", {"com.a", kOwn, "com.b"}, 0, {"com.a", "com.b", "com.a", "com.b"}},
        {"own at the start", {kOwn, "com.a", "com.b"}, 0, {"com.a", "com.b", "com.a", "com.b"}},
        {"own twice in a row", {kOwn, kOwn, "com.b"}, 0, {kOwn, "com.b", kOwn, "com.b"}},
        {"own last, wrapping", {"com.a", "com.b", kOwn}, 1, {"com.b", "com.a", "com.b", "com.a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlatformManager::instance().reset();
        Loaded(c.packages);
        MoreGamePopControl::s_pickStart = [start = c.start](int) { return start; };
        MoreGamePopControl* pop = Open();
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(Icons(pop), c.icons);
        EXPECT_TRUE(answers.empty());
        // The answers are not cleared between cases, so the check above also shows, from the
        // second case on, that releasing popups answers nobody.
        Pop().releaseAllPopUp();
        Step(1);
    }
}

TEST_F(MoreGamePopup, TheDrawnStartNeverFallsOnTheLastPackage) {
    Loaded({"com.a", "com.b", "com.c"});
    std::set<std::string> firsts;
    // No hook is set, so the popup draws for itself. With three packages the start is 0 or 1; if
    // both are equally likely, the chance that 40 draws miss one of them is about 2 in a million
    // million.
    for (int i = 0; i < 40; ++i) {
        MoreGamePopControl* pop = Open();
        ASSERT_NE(pop, nullptr);
        firsts.insert(Icons(pop)[0]);
        Pop().releaseAllPopUp();
        Step(1);
    }
    EXPECT_EQ(firsts, (std::set<std::string>{"com.a", "com.b"}));
}

TEST_F(MoreGamePopup, AnInstalledGameShowsGotItOverAGreyIcon) {
    Loaded({"com.a", "com.b"});
    // Only the second package is installed, so the first icon serves as the contrast: white and
    // without the mark.
    Activity().installedApps = {"com.b"};
    MoreGamePopControl::s_pickStart = [](int) { return 0; };
    MoreGamePopControl* pop = Open();
    ASSERT_NE(pop, nullptr);
    MoreGameIcon* a = pop->moreGameIconList[0].get();
    MoreGameIcon* b = pop->moreGameIconList[1].get();
    EXPECT_TRUE(b->m_iGotIt.get()->object()->activeInHierarchy());
    EXPECT_TRUE(b->m_iGotIt.get()->hasTexture());
    EXPECT_EQ(b->m_iIconImg.get()->color(), eng::Color::gray());
    EXPECT_FALSE(a->m_iGotIt.get()->object()->activeSelf());
    EXPECT_EQ(a->m_iIconImg.get()->color(), eng::Color::white());
}

TEST_F(MoreGamePopup, ImagesThatArriveLaterStillAppear) {
    Loaded({"com.a", "com.b"});
    PlatformManager& pm = PlatformManager::instance();
    // These copies keep the textures alive while they are out of the map, and let the test compare
    // for the very same objects later. The files stay in place, so the popup has no reason to
    // close.
    eng::TexturePtr backImage = pm.textureData["BG_IMG_URL_ROW"];
    eng::TexturePtr iconImage = pm.textureData["com.a"];
    pm.textureData.erase("BG_IMG_URL_ROW");
    pm.textureData.erase("com.a");
    MoreGamePopControl::s_pickStart = [](int) { return 0; };
    MoreGamePopControl* pop = Open();
    ASSERT_NE(pop, nullptr);
    EXPECT_FALSE(pop->m_iBackImg.get()->hasTexture());
    EXPECT_FALSE(pop->moreGameIconList[0].get()->m_iIconImg.get()->hasTexture());
    Step(3);
    pm.textureData["BG_IMG_URL_ROW"] = backImage;
    pm.textureData["com.a"] = iconImage;
    // One frame after the textures arrive they must be on screen, without the popup being reopened
    // or told.
    Step(1);
    EXPECT_EQ(pop->m_iBackImg.get()->texture(), backImage);
    EXPECT_EQ(pop->moreGameIconList[0].get()->m_iIconImg.get()->texture(), iconImage);
    EXPECT_TRUE(answers.empty());
}

TEST_F(MoreGamePopup, AMissingImageClosesItAndOnlyTheFirstAnswerReachesTheOpener) {
    struct Case {
        const char* what;
        std::vector<std::string> packages;
        std::vector<std::string> missing;
        const char* logged;
    };
    // The first case lacks two files yet may produce one answer only, and the icon's file is the
    // one whose message is looked for.
    const Case cases[] = {
        {"an icon and a popup image", {"com.a", "com.b"}, {"com.b", "X_IMG_URL"}, "FileNotFound: http://content.test/com.b"},
        {"a popup image", {"com.a", "com.b"}, {"START_IMG_URL"}, "FileNotFound: http://content.test/START_IMG_URL"},
        {"no packages at all", {}, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        // Files of the previous case must go: START_IMG_URL is written in the first case and would
        // be found in the second, where it is meant to be absent.
        fs::remove_all(DefineClass::FileDownUrl() + "/MoreGame", ec);
        PlatformManager::instance().reset();
        answers.clear();
        Loaded(c.packages, c.missing);
        MoreGamePopControl::s_pickStart = [](int) { return 0; };
        // Capturing starts before the popup opens, since the error may be logged during the
        // opening itself.
        platform::LogCapture log;
        Pop().addPopDialog(PopUpUI::MoreGamePopControl, PopupData("", Recorder()));
        Step(3);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].result, PopResult::OK);
        EXPECT_EQ(Pop().get_PopNum(), 0);
        // With no packages there is no file to name, so that case checks the answer and the
        // closing but not the log.
        if (c.logged) {
            EXPECT_TRUE(log.contains(platform::LogLevel::Error, c.logged));
        }
    }
}

TEST_F(MoreGamePopup, ACacheFileThatCannotBeLoadedClosesItAFrameLater) {
    Loaded({"com.a", "com.b"});
    MoreGamePopControl::s_pickStart = [](int) { return 0; };
    platform::LogCapture log;
    ASSERT_NE(Open(), nullptr);
    // Present when the popup looked, gone by the time the load runs.
    fs::remove(PlatformManager::MoreGameCachePath("com.a"));
    // The popup passed its look at the files when it opened, so the removal shows only once the
    // load runs.
    EXPECT_TRUE(answers.empty());
    Step(2);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(Pop().get_PopNum(), 0);
    // This wording differs from the FileNotFound message of a file absent at opening, which proves
    // that the load failed and not the earlier look.
    EXPECT_TRUE(log.contains(platform::LogLevel::Error,
                             "MoreGame: cannot load file://" + PlatformManager::MoreGameCachePath("com.a")));
}

}  // namespace
