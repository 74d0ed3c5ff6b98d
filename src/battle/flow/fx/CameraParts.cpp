#include "battle/flow/fx/CameraParts.h"

#include "engine/Camera.h"
#include "engine/Object.h"

void AutoCameraWalkControl::Init(eng::Camera* camera, eng::Transform* rig) {
    m_camera = camera;
    m_cameraTrans = rig ? rig->object() : nullptr;
    m_nCameraWalkCheckTime = AutoCameraWalkTime;
}

void AutoCameraWalkControl::init_RealRaidCamera() {
    ++realRaidInitCount;
    m_RealRaidTargetCon.reset();
    if (eng::Object* rig = m_cameraTrans.get()) rig->transform().setPosition(m_RealRaidCameraPos);
}
