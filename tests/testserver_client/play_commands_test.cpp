// The input commands of play scripts run by the script player on a small scene of their own: a GUI
// camera of one world unit a pixel centred on the 1280 x 800 screen, a main camera looking along
// +z. What each command feeds is read back where the game reads it (touch items, a text input, the
// back key, the pointer on the press frame).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PixelGui.h"
#include "PlayScript.h"
#include "ScriptPlayer.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "toolkit/Layouts.h"
#include "toolkit/TextInput.h"
#include "toolkit/TouchItem.h"

namespace {

struct DragPad : tk::TouchItem {
    eng::Vector2 moved;
    void OnDrag(eng::Vector2 worldDelta) override { moved = moved + worldDelta; }
};

class PlayCommands : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Object* root = PixelGuiScene();
        eng::Object* cam = eng::Object::Create("Main Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition({0.f, 0.f, -10.f});
        camera = cam->AddComponent<eng::Camera>();

        hold = tk::Layouts::Button(root, "Hold", {-300.f, 0.f, 0.f}, 80.f, 40.f)->GetComponent<tk::TouchItem>();
        hold->AddPress([this] { pressedAt = eng::Engine::instance().frameCount(); });
        hold->AddRelease([this] { releasedAt = eng::Engine::instance().frameCount(); });
        eng::Object* padObject = tk::Layouts::Node(root, "Pad", {300.f, 0.f, 0.f});
        pad = padObject->AddComponent<DragPad>();
        pad->width = pad->height = 100.f;
        eng::Object* field = tk::Layouts::Node(root, "Name", {0.f, -200.f, 0.f});
        input = field->AddComponent<tk::TextInput>();
        input->width = 200.f;
        input->onSubmit = [this](const std::string& text) { submitted = text; };
        eng::Object* crate = eng::Object::Create("Crate");
        crate->transform().setPosition({2.f, 1.f, 5.f});
        crate->AddComponent<eng::BoxCollider>();

        listener = eng::Input::instance().AddListener([this] {
            const eng::Input& in = eng::Input::instance();
            if (in.GetMouseButtonDown()) presses.push_back(in.mousePosition());
            if (in.backKeyDown()) ++backs;
        });
    }
    void TearDown() override {
        eng::Input::instance().RemoveListener(listener);
        eng::Engine::instance().Reset();
    }
    // Runs the script to its end (or its failure), a frame at a time.
    std::string Play(const std::string& text, clientdriver::ScriptPlayer::Peer peer = {}) {
        clientdriver::Script script;
        std::string error;
        if (!clientdriver::ParseScript(text, "test", {}, script, error)) return error;
        clientdriver::ScriptPlayer player(script, {}, {});
        player.setPeer(std::move(peer));
        for (int i = 0; i < 600 && !player.done() && !player.failure(); ++i) {
            eng::Engine::instance().Step(1.f / 30.f);
            player.Frame(eng::Engine::instance().frameCount());
        }
        if (player.failure()) return *player.failure();
        return player.done() ? "" : "not done";
    }

    eng::Camera* camera = nullptr;
    tk::TouchItem* hold = nullptr;
    DragPad* pad = nullptr;
    tk::TextInput* input = nullptr;
    int listener = 0;
    int64_t pressedAt = -1, releasedAt = -1;
    std::string submitted;
    std::vector<eng::Vector2> presses;
    int backs = 0;
};

}  // namespace

TEST_F(PlayCommands, HoldPressesForItsSecondsAndTheNextLineWaitsForTheRelease) {
    ASSERT_EQ(Play("hold Hold 0.5\nwait 0\n"), "");
    ASSERT_GE(pressedAt, 0);
    EXPECT_EQ(releasedAt - pressedAt, 14);  // 15 frames of 1/30 s, the release on the last
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_FLOAT_EQ(presses[0].x, 340.f);
    EXPECT_FLOAT_EQ(presses[0].y, 400.f);
}

TEST_F(PlayCommands, DragMovesTheControlByItsPixels) {
    ASSERT_EQ(Play("drag Pad 0 -60 0.3\n"), "");
    EXPECT_FLOAT_EQ(pad->moved.x, 0.f);
    EXPECT_FLOAT_EQ(pad->moved.y, -60.f);
}

TEST_F(PlayCommands, TypeTapsTheInputAndANewLineSubmits) {
    ASSERT_EQ(Play("type Name Hello world\\n\n"), "");
    EXPECT_EQ(submitted, "Hello world");
}

TEST_F(PlayCommands, BackPressesTheDeviceKeyOnce) {
    ASSERT_EQ(Play("back\nwait 0.2\n"), "");
    EXPECT_EQ(backs, 1);
}

TEST_F(PlayCommands, BackUntilPressesAgainUntilThePopupIsOnTop) {
    ASSERT_EQ(Play("back until popup none\nwait 0.2\n"), "");
    EXPECT_EQ(backs, 0);  // looked at before the first press
    // No popup ever opens here: a press each time the last was played, for the half second.
    const std::string failure = Play("back until popup NormalPop within 0.5\n");
    EXPECT_NE(failure.find("limit passed"), std::string::npos) << failure;
    EXPECT_GE(backs, 5);
    EXPECT_LE(backs, 15);
    EXPECT_NE(Play("back until NormalPop\n").find("expected \"popup <name>\""), std::string::npos);
}

TEST_F(PlayCommands, Tap3dAndGroundTapThroughTheMainCamera) {
    ASSERT_EQ(Play("tap3d Crate\nground -1 4\n"), "");
    ASSERT_EQ(presses.size(), 2u);
    const eng::Vector3 crate = camera->WorldToScreenPoint({2.f, 1.f, 5.f});
    const eng::Vector3 ground = camera->WorldToScreenPoint({-1.f, 0.f, 4.f});
    EXPECT_FLOAT_EQ(presses[0].x, crate.x);
    EXPECT_FLOAT_EQ(presses[0].y, crate.y);
    EXPECT_FLOAT_EQ(presses[1].x, ground.x);
    EXPECT_FLOAT_EQ(presses[1].y, ground.y);
    // Behind the camera is outside its view.
    EXPECT_NE(Play("ground 0 -20 within 0.2\n").find("outside the view"), std::string::npos);
}

TEST_F(PlayCommands, IfShownPassesOnlyWhenTheControlNeverShowed) {
    ASSERT_EQ(Play("tap Missing if shown within 0.2\n"), "");
    EXPECT_TRUE(presses.empty());
    ASSERT_EQ(Play("tap Hold if shown within 0.2\n"), "");
    EXPECT_EQ(presses.size(), 1u);
    // Shown but covered for the whole limit: a failure all the same.
    tk::Layouts::Button(eng::FindObject("Root"), "Cover", {-300.f, 0.f, -1.f}, 200.f, 200.f);
    EXPECT_NE(Play("tap Hold if shown within 0.2\n").find("covered by Root/Cover"), std::string::npos);
}

TEST_F(PlayCommands, WaitCastWaitsForACastingRaidBossAndASnapshotTakesNowOrNothing) {
    EXPECT_NE(Play("wait cast within 0.2\n").find("limit passed (0.2 s): no raid boss is casting"), std::string::npos);
    EXPECT_EQ(Play("snapshot markers now\nsnapshot later\n"), "");
    EXPECT_NE(Play("snapshot markers soon\n").find("at most \"now\""), std::string::npos);
    EXPECT_NE(Play("snapshot markers now please\n").find("too many arguments"), std::string::npos);
}

TEST_F(PlayCommands, PeerRunsItsActionOnTheServersPeerAndFailsWithoutOne) {
    using clientdriver::PeerAction;
    std::vector<PeerAction> asked;
    auto peer = [&](PeerAction a) {
        asked.push_back(a);
        return true;
    };
    ASSERT_EQ(Play("peer invite pvp\nwait 0.1\npeer leave\npeer kick\npeer invite raid\npeer raid lose\npeer raid leave\npeer master\n"
                   "peer raid cast\n",
                   peer),
              "");
    EXPECT_EQ(asked, (std::vector<PeerAction>{PeerAction::InvitePvp, PeerAction::Leave, PeerAction::Kick, PeerAction::InviteRaid,
                                              PeerAction::RaidLose, PeerAction::RaidLeave, PeerAction::Master,
                                              PeerAction::RaidCast}));
    // Another server is not driven: the line fails and says why.
    EXPECT_NE(Play("peer leave\n").find("no socket peer"), std::string::npos);
    for (const char* bad :
         {"peer\n", "peer dance\n", "peer invite\n", "peer leave now\n", "peer kick me\n", "peer raid\n", "peer raid cast 2\n"})
        EXPECT_NE(Play(bad).find("\"invite pvp\", \"leave\", \"kick\", \"invite raid\", \"raid lose\", \"raid leave\", \"master\" "
                                 "and \"raid cast\""),
                  std::string::npos)
            << bad;
    EXPECT_EQ(asked.size(), 8u);
}
