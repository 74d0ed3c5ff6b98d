#pragma once
// The bobbing arrow over the current or marked stage of the world map. Its colour and size follow
// the stage: red on Elite and Capture maps, smaller over an ordinary stage than over a boss.
#include "data/DungeonType.h"
#include "data/rows/StageEnums.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace eng {
class Object;
}

class WorldMapSelectObj : public eng::Component {
public:
    static constexpr const char* kArrow = "Arrow";

    void Awake() override;
    void Update() override;

    void set_SelectImg(eng::Object* target, DungeonType dungeonType, StageType stageType);

    // What the particle and the arrow effect show; the toolkit draws no particles, so they are
    // kept for whoever reads them (the tests, a snapshot).
    eng::Color particleColor() const { return m_ParticleColor; }
    float particleSize() const { return m_fParticleSize; }
    float arrowEffectSize() const { return m_fArrowEffectSize; }

    float moveSpeed = 2.f;  // one way every 0.5 s
    float moveLen = 15.f;

private:
    eng::Ref<eng::Object> m_ArrowTr;
    eng::Vector3 m_StartPos;
    eng::Vector3 m_MovingPos;
    float m_fRunTime = 0.f;
    int m_nDir = 1;
    eng::Color m_ParticleColor{1, 1, 1, 1};
    float m_fParticleSize = 1.f;
    float m_fArrowEffectSize = 1.f;
};
