#pragma once
// A scene of its own for tests of the driver's look-ups: the engine reset, a GUI camera of one world
// unit a pixel centred on the 1280 x 800 screen (world 0,0 is pixel 640,400), and a root to build on.
#include "engine/Engine.h"
#include "engine/Object.h"
#include "toolkit/GUICamera.h"

inline eng::Object* PixelGuiScene(const char* rootName = "Root") {
    eng::Engine::instance().Reset();
    eng::Object::Create("GUICamera")->AddComponent<tk::GUICamera>()->viewHeight = 800.f;
    return eng::Object::Create(rootName);
}
