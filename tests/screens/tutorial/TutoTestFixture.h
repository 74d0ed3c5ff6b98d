#pragma once
// A bare scene with the GUI camera and the fixture tutorial script; taps go through eng::Input and
// frames are stepped at 30 a second.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/context/GameContext.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "platform/Log.h"
#include "screens/lobby/tutorial/TutoHandlers.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "screens/lobby/tutorial/UITalkManager.h"
#include "toolkit/GUICamera.h"
#include "toolkit/Layouts.h"
#include "toolkit/TouchItem.h"
#include "test_support/TutoFixture.h"

class TutoTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 30.f;

    void SetUp() override {
        GameContext::current().Fresh();
        eng::Engine::instance().Reset();
        eng::Input::instance().setScreenSize({1280.f, 800.f});
        // The game clock moves with the stepped frames (the talk shield is a moment of it).
        eng::Clock::instance().setStepped(eng::Clock::instance().Now());
        eng::Object* cam = eng::Object::Create("GUICamera");
        cam->transform().setPosition({-2000.f, 0.f, 0.f});
        m_cam = cam->AddComponent<tk::GUICamera>();
        TutoHandlerLog::clear();
        UITalkManager::Trace() = [this](const std::string& l) { trace.push_back(l); };
        TutoManager::Trace() = [this](const std::string& l) { trace.push_back(l); };
    }
    void TearDown() override {
        UITalkManager::Trace() = nullptr;
        TutoManager::Trace() = nullptr;
        GameContext::current().Fresh();
        eng::Engine::instance().Reset();
        tk::UIInput::Reset();
        eng::Clock::instance().useWallClock();
    }
    static void Step(int n = 1) { eng::Engine::instance().RunFrames(n, kDt); }
    static void Seconds(float s) { Step(int(s * 30.f + 0.5f)); }
    eng::Vector2 Screen(const eng::Object* o) const { return m_cam->WorldToScreenPoint(o->transform().position()); }
    void TapAt(eng::Vector2 screen) {
        eng::Input::instance().Tap(screen);
        Step(2);
    }
    void Tap(const eng::Object* o) { TapAt(Screen(o)); }
    static UITalkManager& Talk() { return UITalkManager::instance(); }
    static TutoManager& Tuto() { return TutoManager::instance(); }
    static UITalkbox* Box() { return UITalkManager::live() ? UITalkManager::live()->talkBox.get() : nullptr; }
    // A tap on the talk box's touch area.
    void TapBox() {
        ASSERT_NE(Box(), nullptr);
        Tap(Box()->TouchItem.get()->object());
    }
    // Types the shown line out.
    static void TypeOut() { Step(120); }
    // A button at a world point, counting its clicks.
    tk::TouchItem* Button(const char* name, eng::Vector3 pos, int* clicks) {
        eng::Object* o = eng::Object::Create(name);
        o->transform().setPosition(pos);
        auto* t = o->AddComponent<tk::TouchItem>();
        t->width = 80.f;
        t->height = 40.f;
        t->AddClick([clicks] { ++*clicks; });
        return t;
    }

    tk::GUICamera* m_cam = nullptr;
    std::vector<std::string> trace;
};
