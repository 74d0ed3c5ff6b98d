#include "app/SplashScene.h"

#include "engine/Object.h"
#include "engine/Scenes.h"
#include "platform/Log.h"

void RegisterSplashScene() {
    eng::SceneManager::instance().RegisterScene("Splash", [] {
        eng::Object::Create("Splash")->AddComponent<SplashScene>();
    });
}

void SplashScene::Start() {
    // Loading replaces this scene, this object included: nothing of it is touched afterwards.
    if (!eng::SceneManager::instance().LoadScene("Game")) platform::Log::Error("SplashScene: no scene Game");
}
