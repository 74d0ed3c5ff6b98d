// Received rotations are brought within half a turn of the model's, so the model turns the short
// way round.
#include <gtest/gtest.h>

#include "battle/units/RaidPacketData.h"
#include "engine/Engine.h"
#include "engine/Object.h"

namespace {

TEST(RaidPacketData, RotationCheckWrapsTheYawTowardsTheModel) {
    eng::Engine::instance().Reset();
    eng::Object* model = eng::Object::Create("Model");
    struct Case {
        float modelYaw, recordYaw, expect;
    };
    const Case cases[] = {
        {350.f, 10.f, 370.f}, {10.f, 350.f, -10.f}, {90.f, 270.f, 270.f},  // exactly half a turn: kept
        {0.f, 181.f, -179.f}, {200.f, 30.f, 30.f},  {359.f, 0.f, 360.f},
    };
    for (const Case& c : cases) {
        model->transform().setLocalEulerAngles({0.f, c.modelYaw, 0.f});
        RaidPacketData unit;
        unit.m_localEulerAngles = {12.f, c.recordYaw, 5.f};
        unit.RotationCheck(model);
        EXPECT_NEAR(unit.m_localEulerAngles.y, c.expect, 1e-3f) << c.modelYaw << " " << c.recordYaw;
        EXPECT_EQ(unit.m_localEulerAngles.x, 12.f);
        EXPECT_EQ(unit.m_localEulerAngles.z, 5.f);

        RaidBossPacket boss;
        boss.localEulerAngles = {0.f, c.recordYaw, 0.f};
        boss.RotationCheck(model);
        EXPECT_NEAR(boss.localEulerAngles.y, c.expect, 1e-3f) << c.modelYaw << " " << c.recordYaw;
    }
    // Without a model nothing changes.
    PvpPacketData pvp;
    pvp.m_localEulerAngles = {0.f, 350.f, 0.f};
    pvp.RotationCheck(nullptr);
    EXPECT_EQ(pvp.m_localEulerAngles.y, 350.f);
    eng::Engine::instance().Reset();
}

}  // namespace
