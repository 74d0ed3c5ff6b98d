#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Particles.h"

// Scales the particles of an effect object: each size is relative to the last one set, so setting
// 2 and then 3 leaves the emitters at 3 times the size they had before the first call.
class ParticleSize : public eng::Component {
public:
    void SetSize(float newSize) {
        ++setCount;
        changeSize = newSize / size;
        size = newSize;
        if (changeSize == 1.f) return;
        if (!m_bCollected) {
            m_emitters = object()->GetComponentsInChildren<eng::ParticleSystem>(true);
            m_bCollected = true;
        }
        for (eng::ParticleSystem* p : m_emitters) {
            p->startSize *= changeSize;
            p->startSpeed *= changeSize;
            p->gravityModifier *= changeSize;
        }
    }
    float size = 1.f;
    float changeSize = 1.f;
    // The sizes set so far.
    int setCount = 0;

private:
    std::vector<eng::ParticleSystem*> m_emitters;
    bool m_bCollected = false;
};
