/*
 * Moves an opacity counter up and down each frame, colours the sprite with it and turns the
 * object.
 */
#include "ui/AvoidAreaAni.h"

#include "engine/Engine.h"
#include "toolkit/Sprite.h"

void AvoidAreaAni::Start() { m_AvoidAreaSp = GetComponent<tk::Sprite>(); }

void AvoidAreaAni::Update() {
    m_fAlpha += eng::Engine::instance().deltaTime() * float(m_AlphaDir);
    if (m_fAlpha >= 0.5f) {
        m_fAlpha = 0.5f;
        m_AlphaDir = -m_AlphaDir;
    } else if (m_fAlpha < 0.f) {
        m_fAlpha = 0.f;
        m_AlphaDir = -m_AlphaDir;
    }
    transform().Rotate(m_vRotateVec, eng::Space::Self);
    // The counter stays within 0 to 0.5, so 0.2 is drawn as 0.7.
    AvoidAreaSpColor.a = m_fAlpha + 0.5f;
    if (m_AvoidAreaSp) m_AvoidAreaSp->setColor(AvoidAreaSpColor);
}
