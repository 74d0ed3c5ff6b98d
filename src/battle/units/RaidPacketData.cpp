#include "battle/units/RaidPacketData.h"

#include "engine/Object.h"

namespace {

void WrapYaw(eng::Vector3& euler, const eng::Object* model) {
    if (!model) return;
    const float modelYaw = model->transform().localEulerAngles().y;
    const float yaw = euler.y;
    if (yaw - modelYaw > 180.f) {
        euler.y = yaw - 360.f;
    } else if (modelYaw - yaw > 180.f) {
        euler.y = yaw + 360.f;
    }
}

}  // namespace

void RaidPacketData::RotationCheck(const eng::Object* model) { WrapYaw(m_localEulerAngles, model); }

void RaidBossPacket::RotationCheck(const eng::Object* model) { WrapYaw(localEulerAngles, model); }
