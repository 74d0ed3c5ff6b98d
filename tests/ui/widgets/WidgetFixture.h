#pragma once
// A clean engine with the fixture world of tables, an empty account, the widget layouts and an
// expansion folder holding every sprite collection and skill texture the icons load. Input is fed
// in screen points; without a GUI camera a screen point is the same world point. A screen test
// adds the game's GUI camera (AddGuiCamera, test_support/ScreenTap.h; the toolkit's own widget
// tests feed raw points into widgets at the world's origin and go without it) and taps the way
// the player does: where the camera shows a widget.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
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
#include "test_support/ScreenTap.h"
#include "test_support/TempDir.h"
#include "toolkit/GUICamera.h"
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
    // Puts a widget made on its own in front of the screens, `z` before their root (UIManager),
    // where the player can touch it as the game's openers show theirs.
    static void InFrontOfScreens(eng::Object* o, float z) {
        o->SetParent(UIManager::instance().object(), false);
        o->transform().setLocalPosition({0.f, 0.f, z});
    }

    // The object a widget handle stands for: an object, a component's object, a handle's target.
    static eng::Object* ObjectOf(eng::Object* o) { return o; }
    static eng::Object* ObjectOf(eng::Component* c) { return c ? c->object() : nullptr; }
    template <class T>
    static eng::Object* ObjectOf(const eng::Ref<T>& r) {
        return ObjectOf(r.get());
    }

    // Taps a widget where the GUI camera shows it and steps the two frames the press and the
    // release land in. A missing widget fails the test; one the player cannot reach (hidden, off
    // the screen, covered) is not tapped and answers false.
    template <class W>
    [[nodiscard]] static bool Tap(const W& widget) {
        eng::Object* o = ObjectOf(widget);
        if (!o) {
            ADD_FAILURE() << "tap on a missing widget";
            return false;
        }
        const std::optional<eng::Vector2> at = ReachableAt(o);
        if (!at) return false;
        eng::Input::instance().Tap(*at);
        Frames(2);
        return true;
    }
    // A tap the test expects the player to be able to make: the widget shows and nothing covers it.
    template <class W>
    static void Click(const W& widget) {
        eng::Object* o = ObjectOf(widget);
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(Tap(o)) << o->name() << " is out of the player's reach";
    }
    // A press held on a widget where the player touches it, landed with one frame; the test steps
    // the frames of the hold and lets go with Release. Refused like Tap.
    template <class W>
    [[nodiscard]] static bool Press(const W& widget) {
        eng::Object* o = ObjectOf(widget);
        if (!o) {
            ADD_FAILURE() << "press on a missing widget";
            return false;
        }
        const std::optional<eng::Vector2> at = ReachableAt(o);
        if (!at) return false;
        eng::Input::instance().Press(*at);
        Frames(1);
        return true;
    }
    // Lets go where the pointer is, landed with one frame.
    static void Release() {
        eng::Input& in = eng::Input::instance();
        in.Release(in.mousePosition());
        Frames(1);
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
