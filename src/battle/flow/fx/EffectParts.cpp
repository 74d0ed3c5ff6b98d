#include "battle/flow/fx/EffectParts.h"

#include "battle/flow/CameraManager.h"
#include "battle/units/ComponentType.h"
#include "engine/Engine.h"
#include "engine/Object.h"

void EffectShake::Update() {
    if (isSend) return;
    delay -= eng::Engine::instance().deltaTime();
    if (delay > 0.f) return;
    isSend = true;
    CameraManager::instance().shakeCamera(shake, shakeAmount);
}

void PooledFloat::Show(const eng::Vector3& pos) {
    shownAt = pos;
    ++shows;
    m_fRunTime = 0.f;
    object()->transform().setPosition(pos);
    object()->SetActive(true);
}

void PooledFloat::Update() {
    m_fRunTime += eng::Engine::instance().deltaTime();
    if (m_fRunTime >= m_fShowTime) object()->SetActive(false);
}

void DamageNumControl::set_Damage(const eng::Vector3& pos, bool cri, int32_t n, bool user, bool isHeal, bool boss,
                                  TribeDamageType t, int32_t o) {
    amount = n;
    critical = cri;
    userDamage = user;
    heal = isHeal;
    raidBoss = boss;
    tribe = t;
    order = o;
    freeCompany = false;
    Show(pos);
}

void DamageNumControl::set_FreeCompanyDamage(const eng::Vector3& pos, bool cri, int32_t n, int32_t o) {
    amount = n;
    critical = cri;
    order = o;
    freeCompany = true;
    Show(pos);
}

void GetNumControl::set_GetNum(const eng::Vector3& pos, int32_t n) {
    count = n;
    Show(pos);
}

void StateTextControl::set_StateText(const eng::Vector3& pos, StateTextType t, TeamType side, int32_t o) {
    type = t;
    team = static_cast<int32_t>(side);
    order = o;
    Show(pos);
}
