#pragma once
// The steps that bring the client up in-process, for the shell harnesses (gtest fixtures) and for
// the benchmarks that play over a booted client (plain programs): the store and world made fresh,
// the shell's popup texts written, the scene "Game" loaded and its title flow entered, the lobby
// (LobbyMapBoot.h adds the real lobby over the fixture map). Each answers whether it got there;
// the fixtures turn a false into a test failure.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Main.h"
#include "data/context/GameContext.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Scenes.h"
#include "net/NativeBinding.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "test_support/NetRecorder.h"
#include "test_support/WallWait.h"

namespace shellboot {

inline constexpr float kDt = 1.f / 30.f;

inline void ResetWorld() {
    GameContext::current().Fresh();
    // Outside the EU, so the title flow asks no consent before the sign-in.
    NativeBinding::s_country = "us";
    Main::instance().language = SupportLanguage::en;
}

// The popup texts the shell shows (quit question 5, long-absence notice 60), in the language
// folder `folder` of the resources under `root`.
inline void WriteTexts(const std::filesystem::path& root, const std::string& folder, const std::string& tag = "") {
    const auto dir = root / "LocalTxt" / folder;
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "TextData.json") << "[{\"IDX\": 1029, \"Text\": \"Quit" << tag << "?\"},"
                                         << " {\"IDX\": 1084, \"Text\": \"Away too long" << tag << "\"}]";
    std::ofstream(dir / "TextData2.json") << "[]";
    std::ofstream(dir / "TextData3.json") << "[]";
}

// A fresh client whose store and resources live in `dir`, the scene "Game" registered.
inline void SetUp(const std::filesystem::path& dir) {
    // The store first: resetting the world reads settings, and must never reach the user's store
    // or one in the previous run's removed folder.
    platform::Settings::Open(dir / "settings.db");
    ResetWorld();
    platform::LocalResources::SetRoot(dir / "res");
    WriteTexts(dir / "res", "en");
    eng::Input::instance().setScreenSize({1280.f, 800.f});
    RegisterGameScene();
}

inline void TearDown() {
    ResetWorld();
    platform::Settings::Close();
}

// Frames until `done` holds, answers of the web client delivered in between; bounded in frames.
inline bool RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        eng::Engine::instance().Step(kDt);
        AwaitAnswersBetweenFrames();
    }
    return done();
}

// Loads "Game" and runs until the title flow has been entered.
inline bool Boot() {
    if (!eng::SceneManager::instance().LoadScene("Game")) return false;
    return eng::Engine::instance().RunUntil([] { return Main::instance().mainState == MainState::Title; }, 60, kDt);
}

// Boot, then the end of the title flow: the lobby. Entering it asks for the league's top players;
// a web client answered by hand gets that answered with empty lists and forgotten, so the first
// request it holds is the test's own.
inline bool BootToLobby() {
    if (!Boot()) return false;
    Main::instance().endTitleUI();
    eng::Engine::instance().RunFrames(1, kDt);
    if (NetRecorder* net = NetRecorder::Installed())
        net->answerAndForgetFirst(NetRequest::BloodsChallengersLst,
                                  JsonValue{{"ChallengerLst", JsonValue::object()}, {"DiaLst", JsonValue::object()}});
    return true;
}

}  // namespace shellboot
