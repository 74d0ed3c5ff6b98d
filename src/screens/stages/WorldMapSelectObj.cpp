/*
 * Bobs an arrow child between its starting height and moveLen above it, and lets the map screen
 * place, tint and scale the whole pointer over a stage icon. Awake records the rest position, and
 * Update offsets from it on each frame.
 */
#include "screens/stages/WorldMapSelectObj.h"

#include "engine/Engine.h"
#include "engine/Object.h"

void WorldMapSelectObj::Awake() {
    if (eng::Object* arrow = object()->Find(kArrow)) {
        m_ArrowTr = eng::Ref<eng::Object>(arrow);
        m_StartPos = arrow->transform().localPosition();
        m_MovingPos = m_StartPos;
    }
}

void WorldMapSelectObj::Update() {
    eng::Object* arrow = m_ArrowTr.get();
    if (!arrow) return;
    m_fRunTime += eng::Engine::instance().deltaTime() * moveSpeed;
    if (m_fRunTime >= 1.f) {
        m_fRunTime = 0.f;
        m_nDir = -m_nDir;
    }
    // The offset climbs from 0 to moveLen while m_nDir is 1 and falls back while it is -1. With
    // m_fRunTime 0.25 and moveLen 15 that gives 3.75 going up and 11.25 coming down.
    m_MovingPos.y = m_StartPos.y + (m_nDir == 1 ? m_fRunTime * moveLen : moveLen - m_fRunTime * moveLen);
    arrow->transform().setLocalPosition({m_StartPos.x, m_MovingPos.y, m_StartPos.z});
}

void WorldMapSelectObj::set_SelectImg(eng::Object* target, DungeonType dungeonType, StageType stageType) {
    const bool white = dungeonType == DungeonType::Normal || dungeonType == DungeonType::TribeDungeon;
    m_ParticleColor = white ? eng::Color(1, 1, 1, 1) : eng::Color(1, 0, 0, 1);
    const bool boss = stageType != StageType::Normal;
    m_fParticleSize = boss ? 2.f : 1.f;
    m_fArrowEffectSize = boss ? 1.f : 0.7f;
    const float scale = boss ? 1.f : 0.7f;
    transform().setLocalScale({scale, scale, 1});
    if (!target) return;
    // Just in front of the icon it points at.
    eng::Vector3 at = target->transform().position();
    at.z -= 5.f;
    transform().setPosition(at);
}
