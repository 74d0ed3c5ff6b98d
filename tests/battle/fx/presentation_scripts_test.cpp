// The small presentation scripts: a spin at any frame rate, effects fitted to the unit's size or
// removed in low mode, the timed removal, the emitter pause and restart, the shadow under the
// feet, and the template types resources name.
#include <gtest/gtest.h>

#include "app/Main.h"
#include "battle/flow/PresentationScripts.h"
#include "battle/flow/WingDecoCon.h"
#include "data/context/GameContext.h"
#include "engine/Bundles.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Particles.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "platform/Settings.h"
#include "test_support/TempDir.h"
#include "data/text/TextDataShared.h"
#include "ui/UtilMain.h"

namespace {

// Checks the small scripts by building a short object tree, adding the script, stepping the engine
// and reading back transforms, emitters and layers. Each test starts from a fresh game context
// with a settings store of its own in a temporary directory, so options set in one test have their
// own place to go. Scripts are given their fields before the first step that should act on them.
// Times are frame counts multiplied by the step, mostly 1/30 s.
class PresentationScripts : public ::testing::Test {
protected:
    void SetUp() override {
        GameContext::current().Fresh();
        platform::Settings::Open(m_dir.path() / "settings.db");
    }
    void TearDown() override {
        // The context is renewed while the settings are still open; only then is the store closed.
        GameContext::current().Fresh();
        platform::Settings::Close();
    }
    // The framework makes a new fixture for each test, so each gets its own directory, which
    // outlives TearDown and the closing of the store.
    TempDir m_dir;
};

}  // namespace

TEST_F(PresentationScripts, ASpinOfNinetyDegreesASecondTurnsAFullCircleInFourSecondsAtAnyFrameRate) {
    for (int fps : {30, 60}) {
        SCOPED_TRACE(fps);
        eng::Object* o = eng::Object::Create("Spinner");
        auto* spin = o->AddComponent<ObjRotate>();
        spin->y = 90.f;
        const float dt = 1.f / float(fps);
        eng::Engine::instance().RunFrames(fps, dt);  // 1 s: a quarter turn
        // Needed beside the full circle below, which an object that never turned would pass as
        // well.
        EXPECT_NEAR(eng::Quaternion::Angle(o->transform().rotation(), eng::Quaternion::Euler(0.f, 90.f, 0.f)), 0.f, 0.5f);
        // Three more seconds bring the turn to 360 degrees, the same rotation as none. The half
        // degree allows for rounding summed over the frames.
        eng::Engine::instance().RunFrames(3 * fps, dt);
        EXPECT_NEAR(eng::Quaternion::Angle(o->transform().rotation(), eng::Quaternion::identity()), 0.f, 0.5f);
        eng::Object::DestroyImmediate(o);
    }
}

TEST_F(PresentationScripts, UnitEffectsFollowTheUnitsScaleAgainstTheBaseAndGoInLowMode) {
    // Makes a unit of the given scale with an effect and a spark below it, and hands back the
    // script and both emitters through the reference parameters, which each call overwrites.
    auto build = [](float unitScale, ParticleSizeFromUnit*& fit, eng::ParticleSystem*& own, eng::ParticleSystem*& below) {
        eng::Object* unit = eng::Object::Create("Unit");
        unit->transform().setLocalScale(eng::Vector3(unitScale, unitScale, unitScale));
        eng::Object* fx = eng::Object::Create("Aura", unit);
        // Undoes the unit's scale, 12 x 1/12 = 1, so a change seen on the emitters comes from the
        // script and not from the transforms above.
        fx->transform().setLocalScale(eng::Vector3(1.f / unitScale, 1.f / unitScale, 1.f / unitScale));
        own = fx->AddComponent<eng::ParticleSystem>();
        own->startSize = 2.f;
        own->startSpeed = 0.005f;  // too slow to scale
        eng::Object* spark = eng::Object::Create("Spark", fx);
        spark->transform().setLocalPosition({0.f, 4.f, 0.f});
        below = spark->AddComponent<eng::ParticleSystem>();
        below->gravityModifier = 1.f;
        fit = unit->AddComponent<ParticleSizeFromUnit>();
        fit->GUIParticle.emplace_back(fx);
        return fx;
    };
    ParticleSizeFromUnit* fit = nullptr;
    eng::ParticleSystem *own = nullptr, *below = nullptr;
    // A scale of 12 against the base of 8 is a factor of 1.5: size 2 becomes 3, gravity 1 becomes
    // 1.5, the spark's default speed 5 becomes 7.5 and its height 4 becomes 6.
    build(12.f, fit, own, below);
    eng::Engine::instance().Step(1.f / 30.f);
    EXPECT_FLOAT_EQ(own->startSize, 3.f);
    EXPECT_FLOAT_EQ(own->startSpeed, 0.005f);
    EXPECT_FLOAT_EQ(below->gravityModifier, 1.5f);
    EXPECT_FLOAT_EQ(below->startSpeed, 7.5f);
    EXPECT_EQ(below->transform().localPosition(), eng::Vector3(0.f, 6.f, 0.f));  // not on the effect's own node
    EXPECT_EQ(own->transform().localPosition(), eng::Vector3::zero());

    // The base size changes nothing.
    build(8.f, fit, own, below);
    eng::Engine::instance().Step(1.f / 30.f);
    EXPECT_FLOAT_EQ(own->startSize, 2.f);

    // Set before the unit is built, so the script finds low mode on from its first frame.
    Main::instance().setLowModeOption(true);
    build(12.f, fit, own, below);
    eng::Engine::instance().Step(1.f / 30.f);
    eng::Engine::instance().Step(1.f / 30.f);
    // Both the list entry and the effect object under the unit must be gone, not merely hidden.
    EXPECT_TRUE(fit->GUIParticle.empty());
    EXPECT_EQ(fit->object()->transform().childCount(), 0);
}

TEST_F(PresentationScripts, TimedRemovalEmitterPauseAndRestartAndTheShadowUnderTheFeet) {
    eng::Object* gone = eng::Object::Create("Flash");
    gone->AddComponent<DestroyEffect>()->time = 1.f;
    // 25 frames are 0.83 s, before the time of 1 s; the 10 more make 1.17 s, after it.
    eng::Engine::instance().RunFrames(25, 1.f / 30.f);
    EXPECT_NE(eng::FindObject("Flash"), nullptr);
    eng::Engine::instance().RunFrames(10, 1.f / 30.f);
    // Looked up by name, since the pointer is no longer valid once the object has been removed.
    EXPECT_EQ(eng::FindObject("Flash"), nullptr);

    eng::Object* fx = eng::Object::Create("Loop");
    auto* a = fx->AddComponent<eng::ParticleSystem>();
    auto* b = eng::Object::Create("Sub", fx)->AddComponent<eng::ParticleSystem>();
    a->Play();
    auto* pause = fx->AddComponent<LoopEffect>();
    eng::Engine::instance().Step(1.f / 30.f);
    // Called on the parent object's script, yet the emitter on the child must stop and resume too.
    pause->Pause(true);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    pause->Pause(false);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());

    auto* loop = fx->AddComponent<ParticleLoopControl>();
    // Only the parent emitter is listed, so a new play counted on the child shows that the restart
    // reaches down the tree.
    loop->particls.emplace_back(a);
    loop->m_nLoopTime = 1.f;
    const int plays = b->playCount();
    // One frame more than the loop time of 1 s: enough for one restart and far from a second.
    eng::Engine::instance().RunFrames(31, 1.f / 30.f);
    EXPECT_EQ(b->playCount(), plays + 1);  // restarted with its children
    // Without a restart the emitter's clock would stand above 1 s by now.
    EXPECT_LT(a->time(), 0.1f);

    eng::Object* unit = eng::Object::Create("Unit");
    eng::Object* foot = eng::Object::Create("Foot", unit);
    foot->transform().setLocalPosition({1.f, 0.f, 2.f});
    eng::Object* shadow = eng::Object::Create("Shadow", unit);
    // Placed away from the foot on every axis, so equal positions below can only come from the
    // script moving the shadow.
    shadow->transform().setLocalPosition({5.f, 5.f, 5.f});
    shadow->AddComponent<UnitShadowControl>()->footStemTrans = &foot->transform();
    eng::Engine::instance().Step(1.f / 30.f);
    EXPECT_EQ(shadow->transform().parent(), &foot->transform());
    EXPECT_EQ(shadow->transform().position(), foot->transform().position());
}

TEST_F(PresentationScripts, ResourcesNamingTheScriptsLoadThem) {
    // The types can be found by name only after they are registered, so this comes before the
    // lookups.
    RegisterPresentationTemplates();
    for (const char* type : {"LookAtCamera", "LookCameraRot", "ObjRotate", "DestroyEffect", "LoopEffect",
                             "ParticleLoopControl", "ParticleSizeFromUnit", "UnitShadowControl", "XMasDecoControl",
                             "ReAssignCustomShader", "CheckFont", "InGameColosseumUI"})
        EXPECT_TRUE(eng::HasTemplateComponent(type)) << type;
    ParticleManager& list = ParticleManager::instance();
    EXPECT_EQ(list.object()->name(), "ParticleManager");
    eng::Object* holder = eng::Object::Create("Holder");
    auto* control = holder->AddComponent<LoopEffect>();
    list.addParticle(control);
    // Adding the same control twice keeps one entry, so the single removal below leaves the list
    // empty.
    list.addParticle(control);
    EXPECT_EQ(list.count(), 1u);
    list.removeParticle(control);
    EXPECT_EQ(list.count(), 0u);
}

TEST_F(PresentationScripts, TheWingIsMadeUnderItsNodeAndOnTheInterfaceLayerForAScreen) {
    // Stands in for the resource at the path the script loads. The scale of 3 and the extra child
    // are there to show that the scale is reset and that the layer reaches below the top object.
    eng::Resources::RegisterPrefab(WingDecoCon::kWingEffectPath, [](eng::Object* parent) {
        eng::Object* wing = eng::Object::Create("Wing_Effect", parent);
        eng::Object::Create("Feather", wing);
        wing->transform().setLocalScale({3.f, 3.f, 3.f});
        return wing;
    });
    eng::Object* hero = eng::Object::Create("Hero");
    eng::Object* back = eng::Object::Create("Back", hero);
    auto* deco = hero->AddComponent<WingDecoCon>();
    deco->m_WingTr = &back->transform();
    // True is the case for a screen, where the wing goes on the interface layer.
    deco->init_Wing(true);
    ASSERT_EQ(back->childCount(), 1);
    eng::Object* wing = back->children().front();
    EXPECT_EQ(wing->transform().localScale(), eng::Vector3::one());
    EXPECT_EQ(wing->transform().localPosition(), eng::Vector3::zero());
    const int gui = UtilMain::NameToLayer(TextDataShared::GUILayer);
    // A negative index names no layer, and comparing against it would prove nothing.
    ASSERT_GE(gui, 0);
    EXPECT_EQ(wing->layer(), gui);
    EXPECT_EQ(wing->children().front()->layer(), gui);
    deco->init_Wing(false);
    // The newest child is the wing just made; without the screen flag it stays on layer 0.
    EXPECT_EQ(back->children().back()->layer(), 0);
}
