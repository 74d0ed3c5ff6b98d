#pragma once
// A battle HUD opened the way the battle opens it: the screen stack's game family with the mode's
// screen identity, then the facade's set-up. Buttons are pressed as the toolkit's click delivers
// them, only when the player can see them.
#include <gtest/gtest.h>

#include <string>

#include "app/TimeManager.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/GameUIControl.h"
#include "battle/flow/hud/InGameUI.h"
#include "data/context/GameContext.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "test_support/TempDir.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/UIManager.h"

struct HudFixture : ::testing::Test {
    static constexpr float kDt = 1.f / 30.f;

    void SetUp() override {
        platform::Settings::Open(m_dir.path() / "settings.db");
        GameContext::current().Fresh();
        eng::Object::Create("TimeManager")->AddComponent<TimeManager>();
        UIManager::instance();
    }
    void TearDown() override {
        GameContext::current().Fresh();
        platform::Settings::Close();
    }

    static GameUIControl& Facade() { return *UIManager::instance().GameUiCont(); }
    static BattleManager& BM() { return BattleManager::instance(); }

    // Opens the HUD of the kind in the battle state and sets it up.
    InGameUI* Open(UI_InfoType kind, BattleState state = BattleState::InitBattle) {
        BM().battleState = state;
        UIManager::instance().newUIMenu(UI_Type::GameUI, kind);
        Facade().init_InGameUI();
        return Facade().inGameUI();
    }
    static void Stars(int stageIndex, int stars) { UserMain::instance().set_StageStarNum(stageIndex, stars); }

    static void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) eng::Engine::instance().Step(dt);
    }

    // The widget at the path under the HUD, or null.
    eng::Object* Widget(const char* path) const {
        InGameUI* ui = Facade().inGameUI();
        return ui ? ui->object()->Find(path) : nullptr;
    }
    bool Shown(const char* path) const {
        eng::Object* o = Widget(path);
        return o && o->activeInHierarchy();
    }
    // A click on a visible button; false when the player cannot press it.
    bool Press(const char* path) {
        eng::Object* o = Widget(path);
        if (!o || !o->activeInHierarchy()) return false;
        auto* t = o->GetComponent<tk::TouchItem>();
        if (!t) return false;
        t->OnClick();
        return true;
    }
    std::string Text(const char* path) const {
        eng::Object* o = Widget(path);
        auto* m = o ? o->GetComponent<tk::TextMesh>() : nullptr;
        return m ? std::string(m->text()) : std::string("<none>");
    }
    std::string SpriteName(const char* path) const {
        eng::Object* o = Widget(path);
        auto* s = o ? o->GetComponent<tk::Sprite>() : nullptr;
        return s ? s->spriteName() : std::string("<none>");
    }

    TempDir m_dir;
};
