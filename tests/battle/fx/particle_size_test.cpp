// The particle size script: sizes relative to the last one set, on the object's emitters and
// those below it.
#include <gtest/gtest.h>

#include "battle/flow/ParticleSize.h"
#include "data/context/GameContext.h"
#include "engine/Object.h"
#include "engine/Particles.h"

namespace {

TEST(ParticleSize, EachSizeIsRelativeToTheLastSoTwoThenThreeIsThreeTimes) {
    GameContext::current().Fresh();
    eng::Object* fx = eng::Object::Create("Glow");
    auto* own = fx->AddComponent<eng::ParticleSystem>();
    auto* below = eng::Object::Create("Spark", fx)->AddComponent<eng::ParticleSystem>();
    below->startSize = 2.f;
    below->gravityModifier = 0.5f;
    auto* size = fx->AddComponent<ParticleSize>();
    size->SetSize(2.f);
    size->SetSize(3.f);
    EXPECT_FLOAT_EQ(own->startSize, 3.f);
    EXPECT_FLOAT_EQ(own->startSpeed, 15.f);
    EXPECT_FLOAT_EQ(below->startSize, 6.f);
    EXPECT_FLOAT_EQ(below->gravityModifier, 1.5f);
    // The size it has already changes nothing; back to 1 undoes it.
    size->SetSize(3.f);
    EXPECT_FLOAT_EQ(own->startSize, 3.f);
    size->SetSize(1.f);
    EXPECT_FLOAT_EQ(own->startSize, 1.f);
    EXPECT_FLOAT_EQ(below->startSize, 2.f);
    GameContext::current().Fresh();
}

}  // namespace
