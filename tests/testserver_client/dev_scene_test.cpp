// The developer unit viewer's scene run by the driver in this process, as --dev-scene runs it, and
// a normal run beside it that never builds a developer viewer. (A driver runs once per process;
// each test of this file is its own process under CTest.)
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ClientDriver.h"
#include "app/Main.h"
#include "battle/flow/dev/UnitViewers.h"
#include "battle/flow/fx/CameraManager.h"
#include "engine/Bundles.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "test_support/LobbyRun.h"
#include "test_support/TempDir.h"
#include "test_support/TestData.h"

TEST(DevScene, ANormalRunBuildsNoDeveloperViewer) {
    TempDir scratch;
    clientdriver::Options options = LobbyRunOptions(TestDataDir(), scratch.path() / "data");
    bool viewerSeen = false;
    options.aroundStep = [&](bool before) {
        if (!before && eng::FindObjectOfType<UnitTestControlView>(true)) viewerSeen = true;
    };
    // The registry is the process's: a developer scene an earlier test of this program ran left
    // its types registered, so only the ones not there before are checked.
    const std::vector<std::string> devTypes = {"UnitTestControlView", "ChallengeTowerTestUnit", "StringToNumTest", "UnitTestSaveData"};
    std::vector<std::string> unregistered;
    for (const std::string& type : devTypes)
        if (!eng::HasTemplateComponent(type)) unregistered.push_back(type);
    clientdriver::ClientDriver driver(std::move(options));
    const clientdriver::Result result = driver.Run();
    ASSERT_EQ(result.exitCode, 0) << result.message;
    EXPECT_FALSE(viewerSeen);
    for (const std::string& type : unregistered) EXPECT_FALSE(eng::HasTemplateComponent(type)) << type;
}

TEST(DevScene, TheUnitViewerWalksItsModelToAFarGroundTapOnly) {
    TempDir scratch;
    const std::filesystem::path script = scratch.path() / "walk.txt";
    // A tap 9 beside the model, then one 60 ahead of it.
    std::ofstream(script) << "wait 3\nground 0 9\nwait 2\nground 60 0\nwait 3\n";
    clientdriver::Options options = LobbyRunOptions(TestDataDir(), scratch.path() / "data");
    options.until.reset();
    options.devScene = "unit_viewer";
    options.play = script;
    float afterNear = -1.f, last = -1.f, rigBehind = -1.f;
    int64_t frame = 0;
    options.aroundStep = [&](bool before) {
        if (before) return;
        ++frame;
        const auto* viewer = eng::FindObjectOfType<UnitTestControlView>();
        if (!viewer || !viewer->m_pUnitTrans()) return;
        const eng::Vector3 at = viewer->m_pUnitTrans()->position();
        last = at.x;
        // Wait 3 s (90 frames), the near tap's two frames and wait 2 s.
        if (frame == 90 + 2 + 59) afterNear = eng::Vector3::Distance(at, eng::Vector3::zero());
        if (CameraManager* camera = CameraManager::instance())
            rigBehind = last - camera->mainCameraTrans()->position().x;
    };
    clientdriver::ClientDriver driver(std::move(options));
    const clientdriver::Result result = driver.Run();
    ASSERT_EQ(result.exitCode, 0) << result.message;
    EXPECT_NEAR(afterNear, 0.f, 1e-3f);
    EXPECT_NEAR(last, 60.f, 1.f);
    EXPECT_NEAR(rigBehind, 100.f, 1e-2f);
}

TEST(DevScene, AnUnknownOrEscapingSceneStopsTheRunWithExitTwo) {
    for (const char* name : {"no_such_scene", "../play/downloads"}) {
        SCOPED_TRACE(name);
        TempDir scratch;
        clientdriver::Options options = LobbyRunOptions(TestDataDir(), scratch.path() / "data");
        options.until.reset();
        options.devScene = name;
        clientdriver::ClientDriver driver(std::move(options));
        const clientdriver::Result result = driver.Run();
        EXPECT_EQ(result.exitCode, 2) << result.message;
    }
}
