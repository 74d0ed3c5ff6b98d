#pragma once
// A start without intro: the scene "Game" is loaded as soon as this component starts.
#include "engine/Component.h"

// Registers the scene "Splash": one object holding a SplashScene.
void RegisterSplashScene();

class SplashScene : public eng::Component {
public:
    void Start() override;
};
