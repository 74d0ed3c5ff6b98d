#pragma once
// A clean engine with the fixture world of tables, an empty account, the widget layouts and an
// expansion folder holding every sprite collection and skill texture the icons load. Input is fed
// in screen points; without a GUI camera a screen point is the same world point.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/AssetManager.h"
#include "battle/flow/EffectManager.h"
#include "data/context/GameContext.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Bundles.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "test_support/FixtureWorld.h"
#include "test_support/TempDir.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/UIManager.h"
#include "ui/widgets/WidgetLayouts.h"

class WidgetFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 30.f;

    void SetUp() override {
        ResetAll();
        platform::Settings::Open(m_dir.path() / "settings.db");
        WriteExpansion();
        eng::ExpansionFiles::SetPaths((m_dir.path() / "obb").string());
        TextData::InitTextData();
        WidgetLayouts::Register();
        FixtureWorld::Result r = FixtureWorld::LoadFresh();
        ASSERT_TRUE(r.ok) << r.error;
    }
    void TearDown() override {
        ResetAll();
        platform::Settings::Close();
    }

    static void ResetAll() { GameContext::current().Fresh(); }

    void WriteManifest(const std::string& rel, const std::string& json) {
        const std::filesystem::path p = m_dir.path() / "obb" / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << json;
    }
    void WriteExpansion() {
        for (const char* c : {"unit_1", "unit_2", "unitmat", "unitnonemat", "equipmat", "equip", "etcitem"}) {
            const std::string n = c;
            WriteManifest("spritecollectionasset/" + n + ".json",
                          R"({"assets": [{"name": ")" + n + R"(", "kind": "spritecollection", "materials": [")" + n +
                              R"(_mat"], "textures": [")" + n + R"(_tex"], "sprites": [{"name": "1"}]}]})");
        }
        for (int hero = 1; hero <= 12; ++hero)
            for (int s = 1; s <= 4; ++s) {
                const std::string n = "sk_" + std::to_string(hero * 10 + s);
                WriteManifest("texture/skill/" + n + ".json",
                              R"({"assets": [{"name": ")" + n + R"(", "kind": "texture", "width": 64, "height": 64}]})");
            }
    }

    static void Frames(int n, float dt = kDt) { eng::Engine::instance().RunFrames(n, dt); }
    static bool Settle() {
        return eng::Engine::instance().RunUntil([] { return !AssetManager::instance().assetLoading(); }, 200, kDt);
    }
    static AssetManager& assets() { return AssetManager::instance(); }
    static int32_t Refs(const std::string& name) { return AssetManager::instance().refCount(name); }

    // What the player sees of a part: null when the part is missing or hidden.
    template <class T>
    static T* Seen(eng::Object* root, const char* path) {
        eng::Object* o = root ? root->Find(path) : nullptr;
        if (!o || !o->activeInHierarchy()) return nullptr;
        return o->GetComponent<T>();
    }
    static eng::Object* SeenNode(eng::Object* root, const char* path) {
        eng::Object* o = root ? root->Find(path) : nullptr;
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    static std::string SpriteOf(eng::Object* root, const char* path) {
        auto* s = Seen<tk::Sprite>(root, path);
        return s ? s->spriteName() : std::string("<hidden>");
    }
    static std::string TextOf(eng::Object* root, const char* path) {
        auto* t = Seen<tk::TextMesh>(root, path);
        return t ? t->text() : std::string("<hidden>");
    }

    TempDir m_dir;
};
