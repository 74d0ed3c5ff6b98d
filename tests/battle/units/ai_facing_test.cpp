// A unit's AI facing its target leaves its model exactly as the engine's LookAt would, turn or
// no turn: the rotation stored, the world rotation and what the model's children read after it.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

#include "UnitFixture.h"
#include "engine/Object.h"

namespace {

bool SameBits(const eng::Quaternion& a, const eng::Quaternion& b) {
    return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
           std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
           std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z) &&
           std::bit_cast<uint32_t>(a.w) == std::bit_cast<uint32_t>(b.w);
}
bool SameBits(const eng::Vector3& a, const eng::Vector3& b) {
    return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
           std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
           std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z);
}

using AIFacingTest = UnitFixture;

// The unit and a twin model stand under twin parents; each step the parents may turn, the unit
// and its twin may be moved, and the AI faces a point (new, the same again, nudged by a hair, the
// unit's own place or a hair from it, or the last direction again) while the twin is turned by
// Transform::LookAt. Each step both have the same
// stored and world rotation, and a child of each reads the same world rotation and position.
TEST_F(AIFacingTest, FacingAPointLeavesTheModelAsLookAtDoesWhetherItTurnsOrNot) {
    std::mt19937 rng(51);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    eng::Object* parent = eng::Object::Create("Parent");
    eng::Object* twinParent = eng::Object::Create("TwinParent");
    eng::Object* twin = eng::Object::Create("Twin", twinParent);
    unit->m_pObj->SetParent(parent, false);
    eng::Object* child = eng::Object::Create("Child", unit->m_pObj);
    eng::Object* twinChild = eng::Object::Create("TwinChild", twin);
    child->transform().setLocalPosition({0.3f, 1.f, 0.7f});
    twinChild->transform().setLocalPosition({0.3f, 1.f, 0.7f});
    eng::Transform& t = *unit->m_transform;
    eng::Transform& w = twin->transform();
    eng::Vector3 point{5.f, 0.f, 5.f}, lastDir{1.f, 0.f, 0.f};
    int unturned = 0;
    for (int step = 0; step < 400; ++step) {
        if (rng() % 4 == 0) {
            // Half the turns put the parents back as they began.
            const eng::Vector3 euler =
                rng() % 2 ? eng::Vector3{} : eng::Vector3{0.f, uniform(-180.f, 180.f), rng() % 2 ? uniform(-5.f, 5.f) : 0.f};
            parent->transform().setEulerAngles(euler);
            twinParent->transform().setEulerAngles(euler);
        }
        if (rng() % 3 == 0) {
            const eng::Vector3 at{uniform(-10.f, 10.f), 0.f, uniform(-10.f, 10.f)};
            t.setLocalPosition(at);
            w.setLocalPosition(at);
        }
        switch (rng() % 7) {
            case 0: point = {uniform(-20.f, 20.f), uniform(-1.f, 1.f), uniform(-20.f, 20.f)}; break;
            case 1: point = t.position(); break;
            case 2: point = t.position() + eng::Vector3{1e-7f, 0.f, 0.f}; break;
            case 3: point = point + eng::Vector3{uniform(-1e-3f, 1e-3f), 0.f, uniform(-1e-3f, 1e-3f)}; break;
            // The direction faced last, in the world: after a turn of the parents the stored
            // rotation must change although the world one asked for is the same.
            case 4: point = t.position() + lastDir; break;
            default: break;  // the same point again
        }
        lastDir = point - t.position();
        const eng::Quaternion before = t.localRotation();
        aiCom->LookAtTarget(point);
        w.LookAt(point);
        if (SameBits(before, t.localRotation())) ++unturned;
        ASSERT_TRUE(SameBits(t.localRotation(), w.localRotation())) << "step " << step;
        ASSERT_TRUE(SameBits(t.rotation(), w.rotation())) << "step " << step;
        ASSERT_TRUE(SameBits(child->transform().rotation(), twinChild->transform().rotation())) << "step " << step;
        ASSERT_TRUE(SameBits(child->transform().position(), twinChild->transform().position())) << "step " << step;
    }
    // Many steps leave the rotation as it was: the turn not made is what is compared.
    EXPECT_GT(unturned, 100);
}

}  // namespace
