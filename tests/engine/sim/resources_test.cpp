/*
 * Drives the shared engine and resource registry and reads back what they built. One test
 * registers assets under path strings and looks them up or instantiates them. The particle tests
 * move time only through RunFrames, so the expected counts follow from rate, lifetime and step.
 * The template test turns string properties into a tree of typed components. Since Engine and
 * Resources are process-wide, the fixture empties both before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/Animation.h"
#include "engine/Bundles.h"
#include "engine/Engine.h"
#include "engine/Navigation.h"
#include "engine/Object.h"
#include "engine/Particles.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "engine/Resources.h"

using namespace eng;

namespace {
struct EngineReset : ::testing::Test {
    void SetUp() override {
        Engine::instance().Reset();
        Resources::Clear();
    }
    void TearDown() override {
        Engine::instance().Reset();
        Resources::Clear();
    }
};
}  // namespace

TEST_F(EngineReset, ResourcesByPathOneLookup) {
    auto tex = std::make_shared<Texture>(Texture{"Shader_Map", 64, 64});
    Resources::RegisterTexture("Shaders/Shader_Map", tex);
    auto mat = std::make_shared<Material>(nullptr, "Rock");
    Resources::RegisterMaterial("Shaders/RockMaterial", mat);
    ObjectTemplate hit;
    hit.name = "Hit_N";
    hit.children.push_back(ObjectTemplate{"Spark", true, {}, {}, {}});
    Resources::RegisterPrefab("Effect/Damage/Hit_N", std::make_shared<const ObjectTemplate>(hit));
    // The other way to register a prefab: a factory that is handed the parent and makes the object
    // itself, with no template.
    Resources::RegisterPrefab("Effect/UnitSkill/Arrow", [](Object* parent) { return Object::Create("Arrow", parent); });

    EXPECT_EQ(Resources::LoadTexture("Shaders/Shader_Map"), tex);
    EXPECT_EQ(Resources::LoadMaterial("Shaders/RockMaterial"), mat);
    EXPECT_EQ(Resources::LoadTexture("shaders/shader_map"), nullptr);  // exact paths
    Object* root = Object::Create("root");
    Object* fx = Resources::Instantiate("Effect/Damage/Hit_N", root);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->parent(), root);
    EXPECT_NE(fx->Find("Spark"), nullptr);
    EXPECT_EQ(Resources::Instantiate("Effect/UnitSkill/Arrow")->name(), "Arrow");
    EXPECT_EQ(Resources::Instantiate("Effect/Missing"), nullptr);
    EXPECT_TRUE(Resources::HasPrefab("Effect/Damage/Hit_N"));
    EXPECT_FALSE(Resources::HasPrefab("Shaders/Shader_Map"));
    // A failed Instantiate counts as a load of its path. HasPrefab does not count, or the texture
    // path, also asked about above, would be past 1.
    EXPECT_EQ(Resources::loadCount("Effect/Missing"), 1);
    EXPECT_EQ(Resources::loadCount("Shaders/Shader_Map"), 1);
}

TEST_F(EngineReset, ParticleEmissionAndCount) {
    Object* o = Object::Create("dust");
    auto* p = o->AddComponent<ParticleSystem>();
    p->emission.rateOverTime = 30.f;
    p->startLifetime = 1.f;
    p->maxParticles = 20;
    Engine::instance().RunFrames(10, 0.1f);  // 30 a second for a second, capped at 20
    EXPECT_EQ(p->particleCount(), 20);
    p->maxParticles = 1000;
    p->emission.enabled = false;  // no new ones; the living ones run out
    // 11 frames of 0.1 s make 1.1 s, longer than the 1 s lifetime, so even the youngest particle
    // is gone.
    Engine::instance().RunFrames(11, 0.1f);
    EXPECT_EQ(p->particleCount(), 0);
    p->emission.enabled = true;
    // 0.5 s at 30 a second gives 15, none yet old enough to die.
    Engine::instance().RunFrames(5, 0.1f);
    EXPECT_EQ(p->particleCount(), 15);
    p->Stop();
    // Emit works on a stopped system and takes effect without a frame: 15 + 4 = 19.
    p->Emit(4);
    EXPECT_EQ(p->particleCount(), 19);
    p->Clear();
    EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(EngineReset, ModelTemplatesBuildTheirParts) {
    ObjectTemplate model;
    model.name = "Hero_10";
    // Clips are split by semicolons and their parts by colons: name, length, then an optional loop
    // mark.
    model.components = {
        {"Animation", {{"clips", "Idle:1.5:loop;Atk1:0.8"}, {"clip", "Idle"}, {"playAutomatically", "true"}}},
        {"CharacterController", {{"radius", "3"}, {"height", "12"}, {"center", "0,6,0"}}},
        {"NavMeshAgent", {{"radius", "2.5"}, {"speed", "20"}}},
    };
    ObjectTemplate mesh;
    mesh.name = "Mesh";
    // The Transform entry sets the position of the object's own transform.
    mesh.components = {{"SkinnedMeshRenderer", {{"quality", "2"}}}, {"Transform", {{"position", "0,1,0"}}}};
    ObjectTemplate trigger;
    trigger.name = "Hitbox";
    trigger.components = {{"SphereCollider", {{"radius", "4"}, {"isTrigger", "true"}}}};
    model.children = {mesh, trigger};
    Object* o = InstantiateTemplate(model, nullptr);
    auto* a = o->GetComponent<Animation>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->clipCount(), 2);
    // No frame has run yet: automatic play starts while the template is built.
    EXPECT_TRUE(a->IsPlaying("Idle"));
    EXPECT_EQ(a->state("Atk1")->length, 0.8f);
    auto* cc = o->GetComponent<CharacterController>();
    ASSERT_NE(cc, nullptr);
    EXPECT_EQ(cc->center, Vector3(0, 6, 0));
    EXPECT_EQ(o->GetComponent<NavMeshAgent>()->speed, 20.f);
    EXPECT_EQ(o->Find("Mesh")->GetComponent<SkinnedMeshRenderer>()->quality, SkinQuality::Bone2);
    EXPECT_EQ(o->Find("Mesh")->transform().localPosition(), Vector3(0, 1, 0));
    EXPECT_TRUE(o->Find("Hitbox")->GetComponent<SphereCollider>()->isTrigger);
}

// A stopped system with nothing alive has nothing to age: the frame stops calling it, and Play or
// Emit bring it back, its particles then living and dying as before.
TEST_F(EngineReset, AStoppedSystemWithNothingAliveRestsUntilPlayOrEmit) {
    // Counts the frame's calls and passes each on, so emission and ageing go on as usual.
    struct Counted : ParticleSystem {
        int updates = 0;
        void Update() override {
            ++updates;
            ParticleSystem::Update();
        }
    };
    Object* o = Object::Create("dust");
    auto* p = o->AddComponent<Counted>();
    p->emission.rateOverTime = 10.f;
    p->startLifetime = 0.5f;
    Engine& engine = Engine::instance();
    engine.RunFrames(5, 0.1f);
    EXPECT_EQ(p->updates, 5);
    EXPECT_GT(p->particleCount(), 0);

    p->Stop();
    engine.RunFrames(8, 0.1f);  // the living ones run out, then it rests
    EXPECT_EQ(p->particleCount(), 0);
    // Read after the rest began, so the test does not fix how many frames coming to rest takes.
    const int rested = p->updates;
    engine.RunFrames(10, 0.1f);
    EXPECT_EQ(p->updates, rested) << "a stopped, empty system is still updated";

    p->Emit(3);
    engine.RunFrames(3, 0.1f);
    EXPECT_EQ(p->particleCount(), 3);
    EXPECT_EQ(p->updates, rested + 3);
    // With the three frames before, 0.6 s have passed since Emit, beyond the 0.5 s lifetime.
    engine.RunFrames(3, 0.1f);
    EXPECT_EQ(p->particleCount(), 0) << "particles emitted while it rested never age";

    engine.RunFrames(3, 0.1f);
    p->Play();
    engine.RunFrames(2, 0.1f);
    // Time counts from Play alone: two frames of 0.1 s, without the earlier run or the rest.
    EXPECT_NEAR(p->time(), 0.2f, 1e-5f);
    EXPECT_GT(p->particleCount(), 0);
}
