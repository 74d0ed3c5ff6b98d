// The prologue screen and the image popup against the local game server: the prologue opened on
// the lobby rolls its text once the background is in, faster while held, and stops at 300; the
// popup fetches its picture from the server's files and shows OK, or closes as OK on any failure.
#include <fstream>

#include "StageScreenHarness.h"
#include "app/AssetManager.h"
#include "engine/Input.h"
#include "platform/Log.h"
#include "screens/lobby/HistoryUI.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "data/text/SupportLanguage.h"
#include "platform/Settings.h"
#include "toolkit/Sprite.h"

class Prologue : public StageScreenE2E {
protected:
    static HistoryUI* Screen() {
        UIBase* top = UI().NowUiBase();
        return top && top->uiInfoType() == UI_InfoType::HistoryUI ? static_cast<HistoryUI*>(top) : nullptr;
    }
    static ImagePopup* Popup() {
        PopupControl* top = PopUpManager::instance().getLastPopUp();
        return top && top->popupID() == PopUpUI::ImagePopup ? static_cast<ImagePopup*>(top) : nullptr;
    }
};

// Held, the text climbs 70 units a second, else 20; it stops at the first y at or above 300;
// closing gives the background back once.
TEST_F(Prologue, TheTextRollsFasterWhileHeldStopsAt300AndTheBackgroundIsReleasedOnce) {
    LogIn();
    UI().addUIMenu(UI_InfoType::HistoryUI);
    ASSERT_TRUE(RunUntil([] { return Screen() && Screen()->running(); }, 300));
    HistoryUI* screen = Screen();
    const std::string image = screen->imageName;
    ASSERT_FALSE(image.empty());
    EXPECT_NE(LabelText("m_Text").find("seven kingdoms"), std::string::npos);  // the "History" text
    const int32_t held = AssetManager::instance().refCount(image);

    float before = screen->anchoredPosition.y;
    Step(30);
    EXPECT_NEAR(screen->anchoredPosition.y - before, 30 * kDt * 20.f, 0.5f);
    eng::Input::instance().Press({5.f, 5.f});
    Step(1);
    EXPECT_EQ(screen->speed(), 70);
    before = screen->anchoredPosition.y;
    Step(30);
    EXPECT_NEAR(screen->anchoredPosition.y - before, 30 * kDt * 70.f, 1.5f);
    eng::Input::instance().Release({5.f, 5.f});
    Step(1);
    EXPECT_EQ(screen->speed(), 20);

    ASSERT_TRUE(RunUntil([&] { return Screen()->anchoredPosition.y >= HistoryUI::kStopY; }, 20000));
    const float stopped = screen->anchoredPosition.y;
    EXPECT_LT(stopped, HistoryUI::kStopY + 70.f * kDt + 0.01f);
    Step(20);
    EXPECT_EQ(screen->anchoredPosition.y, stopped);

    ASSERT_TRUE(Tap(TopPart("m_btn")));
    ASSERT_TRUE(RunUntil([] { return Screen() == nullptr; }, 100));
    EXPECT_EQ(AssetManager::instance().refCount(image), held - 1);
}

// A picture address that is no web address, a missing file, a text body and an oversize body each
// close the popup as OK with a log line and never show OK; the fixture picture shows OK.
TEST_F(Prologue, TheImagePopupShowsOnlyADownloadedPicture) {
    LogIn();
    {
        std::ofstream big(data / "server" / "files" / "Notice" / "big.png", std::ios::binary);
        const std::string png = ReadFile(data / "server" / "files" / "Notice" / "NewUserLevelReward" / "2019" / "NewplayerEvent_en.png");
        big << png << std::string(ImagePopup::kMaxBytes, 'x');
    }
    const std::string files = server->baseUrl() + "/files/Notice/";
    const struct {
        std::string url;
        bool shows;
    } cases[] = {
        {"ftp://127.0.0.1/Notice/a.png", false},
        {"file:///etc/hostname", false},
        {files + "NewUserLevelReward/2019/NewplayerEvent_xx.png?1", false},
        {files + "not_a_picture.txt", false},
        {files + "big.png", false},
        {files + "NewUserLevelReward/2019/NewplayerEvent_en.png?638000000000000000", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        platform::LogCapture log;
        std::vector<PopResult> answers;
        PopUpManager::instance().addPopDialog(PopUpUI::ImagePopup,
                                              PopupData(c.url, [&answers](PopResult r, const PopupParam&) { answers.push_back(r); }));
        if (c.shows) {
            ASSERT_TRUE(RunUntil([] { return Popup() && !Popup()->downloading(); }, 2000));
            eng::Object* ok = Popup()->object()->Find("btn_OK");
            ASSERT_NE(ok, nullptr);
            EXPECT_TRUE(ok->activeInHierarchy());
            EXPECT_EQ(Popup()->texture->spriteName(), c.url);
            EXPECT_TRUE(answers.empty());
            ASSERT_TRUE(Tap(ok));
            ASSERT_TRUE(RunUntil([] { return Popup() == nullptr; }, 100));
        } else {
            ASSERT_TRUE(RunUntil([&] { return Popup() == nullptr && !answers.empty(); }, 2000));
            EXPECT_TRUE(log.containsSubstr("could not be shown")) << c.url;
        }
        EXPECT_EQ(answers, std::vector<PopResult>{PopResult::OK});
        eng::Object* overlay = UI().object()->Find("NetConnecting");
        EXPECT_FALSE(overlay && overlay->activeSelf());
    }
}

// The tutorial's event picture (handler 51): the content server's address from its setting, the
// picture of the language ("cn" for both Chinese), the clock's ticks against caches; whatever the
// popup answers, the tutorial goes on.
TEST_F(Prologue, TheEventPictureStepOpensTheLanguagesPictureAndGoesOnWithAnyAnswer) {
    LogIn();
    platform::Settings::instance().SetString(TutoManager::ContentURLKey, server->baseUrl() + "/files/");
    const std::string script =
        R"([{"Kind":5,"Start":"","Update":"","End":"","Idx":"","Text":"T51"},)"
        // With the block overlay off (a waiting step that lets touches through), as the popup's OK
        // must be reachable.
        R"({"Kind":7,"Start":"51","Update":"","End":"","Idx":"","Text":"1000"},)"
        R"({"Kind":0,"Start":"","Update":"","End":"","Idx":""},{"Kind":4,"Start":"","Update":"","End":"","Idx":""}])";
    const struct {
        SupportLanguage lang;
        const char* code;
        bool shows;  // only the English picture is on the server
    } cases[] = {{SupportLanguage::en, "en", true}, {SupportLanguage::ko, "ko", false}, {SupportLanguage::zh_tw, "cn", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        CurrentLanguage::Set(c.lang);
        TutoManager& tuto = TutoManager::instance();
        tuto.ParseScript(script);
        tuto.TutoStoryStartCheck("T51");
        const int index = tuto.TutoNowIndex;
        ASSERT_NE(Popup(), nullptr);
        const std::string url = Popup()->PopupData_()->subtext();
        const std::string head = server->baseUrl() + "/files/Notice/NewUserLevelReward/2019/NewplayerEvent_" + c.code + ".png?";
        ASSERT_EQ(url.rfind(head, 0), 0u) << url;
        EXPECT_GT(std::stoll(url.substr(head.size())), 0) << "the clock's ticks";
        if (c.shows) {
            ASSERT_TRUE(RunUntil([] { return Popup() && !Popup()->downloading(); }, 2000));
            eng::Object* ok = Popup()->object()->Find("btn_OK");
            ASSERT_TRUE(ok && ok->activeInHierarchy());
            EXPECT_EQ(tuto.TutoNowIndex, index) << "the picture waits for its answer";
            ASSERT_TRUE(Tap(ok));
        }
        ASSERT_TRUE(RunUntil([&] { return Popup() == nullptr; }, 2000));
        EXPECT_EQ(tuto.TutoNowIndex, index + 1);
        tuto.TutoEnd();
        tuto.TutoDataList.clear();
    }
    CurrentLanguage::Set(SupportLanguage::en);
}

// The popup wait (handler 48): a popup must be seen open, then the first frame without one goes
// on; one open before the step counts as seen on its first frame.
TEST_F(Prologue, ThePopupWaitGoesOnOnceASeenPopupHasClosed) {
    LogIn();
    const std::string script =
        R"([{"Kind":5,"Start":"","Update":"","End":"","Idx":"","Text":"T48"},)"
        R"({"Kind":0,"Start":"","Update":"48","End":"","Idx":""},)"
        R"({"Kind":0,"Start":"","Update":"","End":"","Idx":""},{"Kind":4,"Start":"","Update":"","End":"","Idx":""}])";
    PopUpManager& pops = PopUpManager::instance();
    for (bool openBefore : {false, true}) {
        SCOPED_TRACE(openBefore ? "a popup open before the step" : "none open at first");
        TutoManager& tuto = TutoManager::instance();
        if (openBefore) pops.addPopDialog(PopUpUI::NormalPop, PopupData(PopupType::Notice, "", "before"));
        tuto.ParseScript(script);
        tuto.TutoStoryStartCheck("T48");
        const int index = tuto.TutoNowIndex;
        Step(3);
        EXPECT_EQ(tuto.TutoNowIndex, index);
        if (!openBefore) {
            pops.addPopDialog(PopUpUI::NormalPop, PopupData(PopupType::Notice, "", "later"));
            Step(3);
            EXPECT_EQ(tuto.TutoNowIndex, index) << "an open popup holds the step";
        }
        ASSERT_GT(Popups(), 0);
        pops.releaseAllPopUp();
        Step(2);
        EXPECT_EQ(tuto.TutoNowIndex, index + 1);
        tuto.TutoEnd();
        tuto.TutoDataList.clear();
    }
}
