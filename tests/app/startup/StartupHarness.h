#pragma once
// A clean start-up world: a temporary settings store, data folder and resource folder (with the
// intro clip's length file), a stand-in "Game" scene that leaves a marker object, and the desktop
// expansion-file service back at its defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/DisableSystemUI.h"
#include "app/InitScene.h"
#include "data/context/GameContext.h"
#include "engine/Application.h"
#include "engine/Bundles.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Gui.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Scenes.h"
#include "engine/Video.h"
#include "platform/Expansion.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Settings.h"
#include "test_support/TempDir.h"

inline constexpr float kStartupDt = 1.f / 30.f;

class StartupWorld : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        // Nothing here may depend on the machine's clock: game time comes from the fixed steps.
        eng::DateTime noon;
        ASSERT_TRUE(eng::DateTime::TryMake(2026, 12, 25, 12, 0, 0, noon));
        eng::Clock::instance().setFixed(noon);
        platform::Settings::Open(m_dir.path() / "settings.db");
        platform::DataFolder::SetRoot(m_dir.path() / "data");
        std::filesystem::create_directories(resRoot());
        platform::LocalResources::SetRoot(resRoot());
        setIntroLength("2.0");
        eng::SceneManager::instance().RegisterScene("Game", [] { eng::Object::Create("GameMarker"); });
        RegisterInitScene();
    }

    void TearDown() override {
        ResetAll();
        platform::Settings::Close();
    }

    static void ResetAll() { GameContext::current().Fresh(); }

    std::filesystem::path resRoot() const { return m_dir.path() / "res"; }
    const std::filesystem::path& dir() const { return m_dir.path(); }

    // Writes the intro clip's length file ("GoogleCI.mp4.json"); an empty text removes it.
    void setIntroLength(const std::string& seconds) {
        const auto meta = resRoot() / "GoogleCI.mp4.json";
        if (seconds.empty()) std::filesystem::remove(meta);
        else ASSERT_TRUE(platform::WriteWholeFileAtomic(meta, "{\"length\": " + seconds + "}"));
    }

    void StartInit() { ASSERT_TRUE(eng::SceneManager::instance().LoadScene("Init")); }

    static InitScene* scene() { return eng::FindObjectOfType<InitScene>(true); }
    static bool gameShown() {
        return eng::SceneManager::instance().activeScene() == "Game" && eng::FindObject("GameMarker") != nullptr;
    }
    static void Step(int frames = 1) { eng::Engine::instance().RunFrames(frames, kStartupDt); }

    // Steps until the scene reaches the mode (or is gone); the game time at which it did.
    static double RunUntilMode(InitMode mode, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            Step();
            InitScene* s = scene();
            if (!s || s->m_mode == mode) break;
        }
        EXPECT_TRUE(scene() && scene()->m_mode == mode) << "mode " << int(mode) << " not reached";
        return eng::Engine::instance().time();
    }

private:
    TempDir m_dir;
};
