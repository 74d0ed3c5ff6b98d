#include "battle/flow/fx/EffectParts.h"

#include "battle/flow/fx/CameraManager.h"
#include "battle/units/ComponentType.h"
#include "engine/Engine.h"
#include "engine/Object.h"

void EffectShake::Update() {
    if (isSend) return;
    delay -= eng::Engine::instance().deltaTime();
    if (delay > 0.f) return;
    isSend = true;
    if (CameraManager* camera = CameraManager::instance()) camera->shakeCamera(shake, shakeAmount);
}
