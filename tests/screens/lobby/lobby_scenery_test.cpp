// The lobby's tappable scenery on the fixture lobby map: the talk lines at their tap counts, the
// one reward request per place and account, the counting after the series, and the presses that
// do not count.
#include "LobbyMapHarness.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "battle/flow/CastleManager.h"
#include "battle/flow/fx/CameraManager.h"
#include "data/text/TextData.h"
#include "data/wire/Json.h"
#include "engine/Bundles.h"
#include "engine/Camera.h"
#include "engine/Physics.h"
#include "toolkit/GUICamera.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "screens/lobby/LobbyUI3.h"
#include "screens/lobby/UIClickObj.h"
#include "test_support/NetRecorder.h"
#include "test_support/TestData.h"
#include "toolkit/Layouts.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"

namespace {

using K = UI_InfoType;

class LobbyScenery : public LobbyMapHarness {
protected:
    void SetUp() override {
        ShellHarness::SetUp();
        BootToLobbyMap();
        for (int i = 0; i < 7; ++i) TextData::ClickLobbyText.set(i, "line " + std::to_string(i));
        UIClickObj::onTrace = [this](std::string_view line) { lines.emplace_back(line); };
        scenery = CastleManager::instance().get_mapObj()->Find("ClickObj_Lobby");
        ASSERT_NE(scenery, nullptr);
        ASSERT_NE(scenery->GetComponent<UIClickObj>(), nullptr);
    }
    void TearDown() override {
        UIClickObj::onTrace = nullptr;
        LobbyMapHarness::TearDown();
    }
    // Taps where the player sees the object's middle, n times.
    void TapOn(eng::Object* o, int n = 1) {
        const eng::Vector3 p = CameraManager::instance()->mainCameraWorldToScreenPoint(o->transform().position() + eng::Vector3{0.f, 10.f, 0.f});
        for (int i = 0; i < n; ++i) {
            eng::Input::instance().Tap({p.x, p.y});
            Step(2);
        }
    }
    // A second object of the lobby place beside the map's own.
    eng::Object* SecondObject() {
        eng::Object* o = eng::Object::Create("ClickObj_Lobby2", CastleManager::instance().get_mapObj());
        o->transform().setPosition(scenery->transform().position() + eng::Vector3{40.f, 0.f, 0.f});
        auto* box = o->AddComponent<eng::BoxCollider>();
        box->size = {16.f, 20.f, 16.f};
        box->center = {0.f, 10.f, 0.f};
        o->AddComponent<UIClickObj>()->m_ClickUIType = ClickUIType::Lobby;
        Step(1);
        return o;
    }
    int32_t Count() const {
        const int32_t* c = GameData::UIClickCountDic.find(int32_t(ClickUIType::Lobby));
        return c ? *c : 0;
    }
    size_t Rewards() const {
        size_t n = 0;
        for (const auto& r : net.requests()) n += r.type == NetRequest::GetUIRwd;
        return n;
    }
    NetRecorder net;
    eng::Object* scenery = nullptr;
    std::vector<std::string> lines;
};

TEST_F(LobbyScenery, TalkLinesAtTheirCountsOneRewardThenTheQuietSeries) {
    struct Mark {
        int taps;  // taps up to this count
        const char* line;
        size_t rewards;
    };
    const Mark steps[] = {
        {1, "click: 1 1 text 0", 0},   {10, "click: 1 10 text 1", 0},   {30, "click: 1 30 text 2", 0},
        {50, "click: 1 50 text 3", 0}, {70, "click: 1 70 text 4", 0},   {100, "click: 1 100 text 5", 1},
        {110, "click: 1 110 text 6", 1},
    };
    int done = 0;
    for (const Mark& s : steps) {
        SCOPED_TRACE(s.taps);
        lines.clear();
        TapOn(scenery, s.taps - done);
        done = s.taps;
        EXPECT_NE(std::find(lines.begin(), lines.end(), s.line), lines.end());
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("text") != std::string::npos; }), 1);
        EXPECT_EQ(Rewards(), s.rewards);
    }
    const UIClickTalkBox* box = scenery->GetComponent<UIClickObj>()->m_TalkBoxObj.get();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "line 6");
    EXPECT_EQ(box->object()->parent()->name(), "TalkBoxTr");
    ASSERT_EQ(net.requests().front().payload, (std::vector<std::pair<std::string, std::string>>{{"MemIdx", "1"}}));
    EXPECT_TRUE(UserMain::instance().get_UIClickReward(ClickUIType::Lobby));
    EXPECT_EQ(Count(), 1);

    // After the series: 99 quiet taps (the last puts the counter back to 0), then line 0 again.
    lines.clear();
    TapOn(scenery, 99);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(Count(), 0);
    TapOn(scenery, 1);
    EXPECT_EQ(lines, std::vector<std::string>{"click: 1 1 text 0"});
    EXPECT_EQ(Rewards(), 1u);
}

TEST_F(LobbyScenery, TwoObjectsOfOnePlaceShareTheCountAndTheReward) {
    eng::Object* second = SecondObject();
    TapOn(scenery, 5);
    TapOn(second, 5);
    EXPECT_EQ(Count(), 10);
    EXPECT_EQ(lines.back(), "click: 1 10 text 1");
    TapOn(second, 100);  // the second object ends the series
    EXPECT_TRUE(UserMain::instance().get_UIClickReward(ClickUIType::Lobby));
    // The map's object took its copy of the flag before the series ended; its taps still run the
    // quiet series and ask nothing more.
    lines.clear();
    TapOn(scenery, 100);
    EXPECT_EQ(lines, std::vector<std::string>{"click: 1 1 text 0"});
    EXPECT_EQ(Rewards(), 1u);
}

TEST_F(LobbyScenery, PressesThroughTheInterfaceOrUnderAnotherScreenCountNothing) {
    // The lobby's touch blocker lies over the whole screen.
    Lobby()->set_TouchLock(true);
    TapOn(scenery, 3);
    EXPECT_EQ(Count(), 0);
    Lobby()->set_TouchLock(false);
    TapOn(scenery, 1);
    EXPECT_EQ(Count(), 1);
    // Another screen on top, the interface under the finger left clear.
    UI().addUIMenu(K::UnitUI);
    Step(5);
    ASSERT_NE(UI().NowUiBase()->uiInfoType(), K::Lobby_Menu);
    // Clear the other screen's controls from under the finger, so only the screen rule is left.
    const eng::Vector3 at = CameraManager::instance()->mainCameraWorldToScreenPoint(scenery->transform().position() + eng::Vector3{0.f, 10.f, 0.f});
    for (int i = 0; i < 8; ++i)
        if (tk::TouchItem* item = tk::UIInput::ItemAt({at.x, at.y})) item->object()->SetActive(false);
    ASSERT_FALSE(CameraManager::instance()->checkUIEvent({at.x, at.y}));
    TapOn(scenery, 3);
    EXPECT_EQ(Count(), 1);
}

TEST_F(LobbyScenery, TheRewardPopupShowsTheGain) {
    TextData::ShopUIText.set(20, "{0} +{1}");
    TextData::UserPointText.set(2, "Gems");
    UserMain::instance().updateSeverPoint(MoneyType::GoBell, 50);
    TapOn(scenery, 100);
    ASSERT_EQ(Rewards(), 1u);
    ASSERT_TRUE(net.deliverNext(JsonValue::parse(R"({"GoBell": 150})")));
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), 150);
    PopupControl* popup = PopUpManager::instance().getLastPopUp();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->object()->Find("infoText")->GetComponent<tk::TextMesh>()->text(), "Gems +100");
}

TEST_F(LobbyScenery, ANewTextRestartsTheBubbleFromGrowing) {
    TapOn(scenery, 1);
    UIClickTalkBox* box = scenery->GetComponent<UIClickObj>()->m_TalkBoxObj.get();
    ASSERT_NE(box, nullptr);
    Step(int(2.1f / 0.0333f));  // the shrink has begun
    ASSERT_LT(box->transform().localScale().x, 1.f);
    box->set_Text("again", false);
    Step(int(0.3f / 0.0333f));  // past the old shrink's end
    EXPECT_TRUE(box->shown());
    EXPECT_FLOAT_EQ(box->transform().localScale().x, 1.f);
    Step(int(2.5f / 0.0333f));
    EXPECT_FALSE(box->shown());
}

TEST_F(LobbyScenery, OnlyADungeonBubbleFollowsItsObjectAcrossTheScreen) {
    eng::Object* dungeon = SecondObject();
    dungeon->GetComponent<UIClickObj>()->m_ClickUIType = ClickUIType::Dungeon;
    TextData::ClickDungeonText.set(0, "dungeon line");
    dungeon->GetComponent<UIClickObj>()->make_TalkBox(0);
    scenery->GetComponent<UIClickObj>()->make_TalkBox(0);
    UIClickTalkBox* follows = dungeon->GetComponent<UIClickObj>()->m_TalkBoxObj.get();
    UIClickTalkBox* stays = scenery->GetComponent<UIClickObj>()->m_TalkBoxObj.get();
    ASSERT_NE(follows, nullptr);
    ASSERT_NE(stays, nullptr);
    EXPECT_EQ(follows->text(), "dungeon line");
    CameraManager* cam = CameraManager::instance();
    cam->mainCameraTrans()->setPosition(cam->mainCameraTrans()->position() + eng::Vector3{30.f, 0.f, 0.f});
    Step(2);
    const eng::Vector3 viewport = cam->mainCamera->WorldToViewportPoint(dungeon->transform().position());
    eng::Vector3 expected = cam->GUICamera->ViewportToWorldPoint(viewport);
    expected.z = 0.f;
    EXPECT_NEAR(follows->transform().position().x, expected.x, 0.01f);
    EXPECT_NEAR(follows->transform().position().y, expected.y, 0.01f);
    EXPECT_EQ(follows->transform().position().z, 0.f);
    EXPECT_EQ(stays->transform().localPosition(), eng::Vector3::zero());
}

}  // namespace
