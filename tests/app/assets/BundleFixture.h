#pragma once
// A clean engine, bundle store, settings file and asset/sound managers over the fixture expansion
// folder (testdata/expansion), for the asset and sound tests.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/AssetManager.h"
#include "app/SoundManager.h"
#include "data/context/GameContext.h"
#include "engine/Audio.h"
#include "engine/Bundles.h"
#include "engine/Engine.h"
#include "engine/Scenes.h"
#include "platform/Settings.h"
#include "test_support/TempDir.h"
#include "test_support/TestData.h"
#include "toolkit/Layouts.h"

class BundleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GameContext::current().Fresh();
        eng::ExpansionFiles::SetPaths((TestDataDir() / "expansion").string());
        platform::Settings::Open(m_dir.path() / "settings.db");
    }
    void TearDown() override {
        GameContext::current().Fresh();
        platform::Settings::Close();
    }

    static void Frames(int n) { eng::Engine::instance().RunFrames(n, 1.f / 30.f); }
    // Steps until the asset manager has nothing queued or in flight.
    static bool Settle(int maxFrames = 120) {
        return eng::Engine::instance().RunUntil([] { return !AssetManager::instance().assetLoading(); }, maxFrames,
                                                1.f / 30.f);
    }
    static AssetManager& assets() { return AssetManager::instance(); }
    static eng::BundleStore& store() { return eng::BundleStore::instance(); }

    TempDir m_dir;
};
