/*
 * Start spawns the effect and plays the sound once; Update adds up frame time and, from one second
 * on, destroys the effect if its reference still resolves, then the component's own object.
 */
#include "battle/flow/hud/CountUI.h"

#include "app/SoundManager.h"
#include "battle/flow/EffectManager.h"
#include "data/text/TextData.h"
#include "engine/Engine.h"
#include "engine/Object.h"

void CountUI::Start() {
    m_StartEffect = eng::Ref<eng::Object>(
        EffectManager::instance().addOneShotEffect(TextData::UIEffectPath(kEffectName), object(), eng::Vector3::zero(), true));
    SoundManager::instance().playFxSound(SoundIndex::Start_Logo);
}

void CountUI::Update() {
    m_fRunTime += eng::Engine::instance().deltaTime();
    if (m_fRunTime < kLifeTime) return;
    if (eng::Object* fx = m_StartEffect.get()) eng::Object::Destroy(fx);
    eng::Object::Destroy(object());
}
