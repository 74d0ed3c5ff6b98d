/*
 * Checks three UtilMain helpers on real engine objects: a shader swap over a unit's materials, the
 * removal of blob shadows below an object, and the start of a wing decoration. Each test builds a
 * small object tree, calls the helper, then reads back the materials, the shadow registry or the
 * component. The game context is shared by the whole process, so the fixture resets it after each
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/flow/EffectManager.h"
#include "engine/Resources.h"
#include "battle/flow/WingDecoCon.h"
#include "data/context/GameContext.h"
#include "data/text/TextData.h"
#include "engine/BlobShadow.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Render.h"
#include "ui/UtilMain.h"

using eng::Object;

namespace {
class UtilPresentation : public ::testing::Test {
protected:
    void TearDown() override { GameContext::current().Fresh(); }
};

bool isRegistered(eng::BlobShadow* s) {
    const auto& r = eng::BlobShadow::Registered();
    return std::find(r.begin(), r.end(), s) != r.end();
}
}  // namespace

TEST_F(UtilPresentation, ToonShaderSwapUsesTheFocusLightAndSkipsEffectMaterials) {
    const eng::Shader* toon = eng::Shader::Register("ToonOutline");
    const eng::Shader* effect = eng::Shader::Register(TextData::Shader_Emission_UV_ani_alpha);
    // The light texture the effect manager loads from "Image/toony lighting".
    auto light = std::make_shared<eng::Texture>(eng::Texture{"focus", 8, 1});
    eng::Resources::RegisterTexture("Image/toony lighting", light);
    ASSERT_EQ(EffectManager::instance().focusShaderLightTexture(), light);

    Object* unit = Object::Create("unit");
    // The body starts with no shader at all and must still be swapped, while the glow already
    // carries the effect shader and must keep it.
    auto body = std::make_shared<eng::Material>(nullptr, "body");
    auto glow = std::make_shared<eng::Material>(effect, "glow");
    Object::Create("body", unit)->AddComponent<eng::SkinnedMeshRenderer>()->setMaterials({body, glow});

    const eng::Color outline(0.1f, 0.2f, 0.3f, 1.f);
    UtilMain::ChangeMaterialShaderToonShader(unit, "ToonOutline", outline);
    EXPECT_EQ(body->shader(), toon);
    EXPECT_EQ(body->GetColor("_Color"), eng::Color(0.5f, 0.5f, 0.5f, 1.f));
    EXPECT_EQ(body->GetColor("_OutlineColor"), outline);
    EXPECT_EQ(body->GetTexture("_ToonShade"), light);
    EXPECT_EQ(glow->shader(), effect);
    EXPECT_FALSE(glow->HasProperty("_ToonShade"));

    // An unknown shader name is ignored: the body keeps the toon shader of the first call and does
    // not end up with none.
    UtilMain::ChangeMaterialShaderToonShader(unit, "NoSuchShader", outline);
    EXPECT_EQ(body->shader(), toon);
}

TEST_F(UtilPresentation, ReleaseShadowUnregistersEveryActiveShadowBelow) {
    Object* unit = Object::Create("unit");
    auto* own = unit->AddComponent<eng::BlobShadow>();
    auto* child = Object::Create("feet", unit)->AddComponent<eng::BlobShadow>();
    auto* other = Object::Create("other")->AddComponent<eng::BlobShadow>();
    // The registry is read only after one engine step, so the shadows have had a frame to register
    // themselves.
    eng::Engine::instance().Step(1.f / 30);
    ASSERT_TRUE(isRegistered(own));
    ASSERT_TRUE(isRegistered(child));

    UtilMain::release_Shadow(unit);
    EXPECT_FALSE(isRegistered(own));
    EXPECT_FALSE(isRegistered(child));
    EXPECT_TRUE(isRegistered(other));
    // Null is accepted, and returning from the call is the whole check.
    UtilMain::release_Shadow(nullptr);
}

TEST_F(UtilPresentation, SetWingOnlyWithAWingDecoration) {
    Object* hero = Object::Create("hero");
    auto* wing = hero->AddComponent<WingDecoCon>();
    UtilMain::set_Wing(hero, true);
    EXPECT_EQ(wing->initCount(), 1);
    EXPECT_TRUE(wing->onInterfaceLayer());
    UtilMain::set_Wing(Object::Create("plain"), true);  // no decoration: nothing
    UtilMain::set_Wing(nullptr, false);
    // Still one, so neither the plain object nor the null reached the hero's wing.
    EXPECT_EQ(wing->initCount(), 1);
}
