/*
 * Runs the small per-object scripts of effects and unit models, and registers the template types
 * that let resources carry them. A registered builder adds the component and copies its
 * properties; Start then fixes what depends on the finished object, and Update does the per-frame
 * work from the engine's frame time or the main camera. The particle control list and the wing
 * decoration stand apart: the first lives on an object made on demand, the second is built when
 * init_Wing is called.
 */
#include "battle/flow/PresentationScripts.h"

#include <algorithm>

#include "app/Main.h"
#include "battle/flow/WingDecoCon.h"
#include "battle/flow/fx/CameraManager.h"
#include "engine/Bundles.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Particles.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/TemplateBuiltins.h"
#include "engine/Transform.h"
#include "data/text/TextDataShared.h"
#include "ui/UtilMain.h"

namespace {

float FrameTime() { return eng::Engine::instance().deltaTime(); }

// A layer belongs to a single object, so the whole tree is walked, parent first.
void SetLayerAll(eng::Object* o, int layer) {
    o->setLayer(layer);
    for (eng::Object* c : o->children()) SetLayerAll(c, layer);
}

}  // namespace

// ---- facing the camera ----

void LookAtCamera::Update() {
    CameraManager* camera = CameraManager::instance();
    // Without a camera, or with one whose transform is not set, the object keeps its last
    // rotation.
    if (!camera || !camera->mainCameraTrans()) return;
    transform().LookAt(camera->mainCameraPos());
}

void LookCameraRot::Start() { m_Trans = &transform(); }

void LookCameraRot::Update() {
    CameraManager* camera = CameraManager::instance();
    // m_Trans is filled in by Start; until then there is nothing to turn.
    if (!camera || !m_Trans) return;
    m_Trans->setRotation(camera->mainCameraRot());
}

// ---- spinning ----

void ObjRotate::Start() { rotateVector = eng::Vector3(x, y, z); }

// Uses the vector Start built, so changing x, y or z afterwards has no effect. Scaling by frame
// time keeps the speed even: 90 degrees a second over a 0.02 second frame turns 1.8 degrees.
void ObjRotate::Update() {
    transform().Rotate(rotateVector * FrameTime(), local ? eng::Space::Self : eng::Space::World);
}

// ---- removal after a time ----

void DestroyEffect::Start() { eng::Object::Destroy(object(), time); }

// ---- emitters ----

void LoopEffect::Start() { Collect(); }

// Gathers the emitters once, from Start or from an earlier Pause, whichever comes first. Emitters
// added below the object later are not picked up.
void LoopEffect::Collect() {
    if (m_bCollected) return;
    m_bCollected = true;
    m_aParticles = object()->GetComponentsInChildren<eng::ParticleSystem>(true);
}

void LoopEffect::Pause(bool bPause) {
    Collect();
    for (eng::ParticleSystem* p : m_aParticles) {
        if (bPause)
            p->Stop(false);
        else
            p->Play(false);
    }
}

void ParticleLoopControl::Update() {
    m_nRunTime += FrameTime();
    if (m_nRunTime < m_nLoopTime) return;
    // Back to zero rather than down by the loop time, so the overshoot is lost: with a loop of 1
    // second and frames of 0.3, the restart comes at 1.2 and counting begins afresh. A loop time
    // of 0 restarts on every frame.
    m_nRunTime = 0.f;
    for (const eng::Ref<eng::ParticleSystem>& ref : particls)
        if (eng::ParticleSystem* p = ref.get()) {
            // Stopped first, so that Play begins a new run even for an emitter still playing.
            p->Stop(true);
            p->Play(true);
        }
}

// Runs once, so the unit's scale at that moment decides the size and later changes are not
// followed. Each listed effect scales its whole subtree, so entries must not contain one another.
void ParticleSizeFromUnit::Start() {
    if (Main::instance().isLowModeOption()) {
        for (const eng::Ref<eng::Object>& fx : GUIParticle)
            if (eng::Object* o = fx.get()) eng::Object::Destroy(o);
        GUIParticle.clear();
        return;
    }
    eng::Transform* unit = unitTrans ? unitTrans : &transform();
    const float scale = unit->lossyScale().x;
    // An equal scale needs no work and spares the emitters a restart; a zero base would divide by
    // zero.
    if (scale == baseScale || baseScale == 0.f) return;
    // A unit of scale 12 against a base of 8 gives 1.5, so a start size of 2 becomes 3.
    const float c = scale / baseScale;
    for (const eng::Ref<eng::Object>& fx : GUIParticle) {
        eng::Object* o = fx.get();
        if (!o) continue;
        for (eng::ParticleSystem* p : o->GetComponentsInChildren<eng::ParticleSystem>(true)) {
            // Its time back to the start: a playing emitter starts over.
            if (p->isPlaying()) p->Play(false);
            p->startSize *= c;
            p->gravityModifier *= c;
            // Speeds at or below 0.01, negative ones included, are left as they are.
            if (p->startSpeed > 0.01f) p->startSpeed *= c;
            // Emitters below the effect's root move out with the size to keep the layout's
            // proportions; the root itself stays where it was placed.
            if (p->object() != o) p->transform().setLocalPosition(p->transform().localPosition() * c);
        }
    }
}

// ---- the shadow under the feet ----

void UnitShadowControl::Start() {
    // Without a foot node the shadow stays under its present parent.
    if (!footStemTrans) return;
    transform().SetParent(footStemTrans, false);
    transform().setLocalPosition(eng::Vector3::zero());
}

// ---- the particle control list ----

namespace {
ParticleManager* g_particleManager = nullptr;
}

// Makes the object on first use, and again on the next call after OnDestroy has cleared the
// pointer.
ParticleManager& ParticleManager::instance() {
    if (!g_particleManager) {
        eng::Object* o = eng::Object::Create("ParticleManager");
        o->DontDestroyOnLoad();
        g_particleManager = o->AddComponent<ParticleManager>();
    }
    return *g_particleManager;
}

// Null and repeated controls are ignored. The list does not own its entries, so a control must be
// removed before it is destroyed.
void ParticleManager::addParticle(eng::Component* control) {
    if (control && std::find(m_aParticles.begin(), m_aParticles.end(), control) == m_aParticles.end())
        m_aParticles.push_back(control);
}

void ParticleManager::removeParticle(eng::Component* control) {
    m_aParticles.erase(std::remove(m_aParticles.begin(), m_aParticles.end(), control), m_aParticles.end());
}

void ParticleManager::OnDestroy() {
    m_aParticles.clear();
    // Only the registered manager clears the pointer; destroying another instance leaves it alone.
    if (g_particleManager == this) g_particleManager = nullptr;
}

// ---- template types ----

void RegisterPresentationTemplates() {
    // One type stands for the whole set, which is registered together, so a second call does
    // nothing.
    if (eng::HasTemplateComponent("ObjRotate")) return;
    using eng::detail::PropBool;
    using eng::detail::PropFloat;
    using Bundle = eng::AssetBundlePtr;
    using C = eng::TemplateComponent;
    eng::RegisterTemplateComponent("LookAtCamera", [](eng::Object* o, const C&, const Bundle&) { o->AddComponent<LookAtCamera>(); });
    eng::RegisterTemplateComponent("LookCameraRot", [](eng::Object* o, const C&, const Bundle&) { o->AddComponent<LookCameraRot>(); });
    eng::RegisterTemplateComponent("ObjRotate", [](eng::Object* o, const C& c, const Bundle&) {
        auto* r = o->AddComponent<ObjRotate>();
        r->x = PropFloat(c, "x", 0.f);
        r->y = PropFloat(c, "y", 0.f);
        r->z = PropFloat(c, "z", 0.f);
        r->local = PropBool(c, "local", false);
    });
    eng::RegisterTemplateComponent("DestroyEffect", [](eng::Object* o, const C& c, const Bundle&) {
        o->AddComponent<DestroyEffect>()->time = PropFloat(c, "time", 0.f);
    });
    eng::RegisterTemplateComponent("LoopEffect", [](eng::Object* o, const C&, const Bundle&) { o->AddComponent<LoopEffect>(); });
    eng::RegisterTemplateComponent("ParticleLoopControl", [](eng::Object* o, const C& c, const Bundle&) {
        auto* loop = o->AddComponent<ParticleLoopControl>();
        loop->m_nLoopTime = PropFloat(c, "m_nLoopTime", 0.f);
        // Lists the emitters found below the object at this moment; later ones are not restarted
        // by the loop.
        for (eng::ParticleSystem* p : o->GetComponentsInChildren<eng::ParticleSystem>(true)) loop->particls.emplace_back(p);
    });
    eng::RegisterTemplateComponent("ParticleSizeFromUnit", [](eng::Object* o, const C& c, const Bundle&) {
        o->AddComponent<ParticleSizeFromUnit>()->baseScale = PropFloat(c, "baseScale", 8.f);
    });
    eng::RegisterTemplateComponent("UnitShadowControl", [](eng::Object* o, const C&, const Bundle&) { o->AddComponent<UnitShadowControl>(); });
    eng::RegisterTemplateComponent("XMasDecoControl", [](eng::Object* o, const C& c, const Bundle&) {
        o->AddComponent<XMasDecoControl>()->m_nDecoNum = int(PropFloat(c, "m_nDecoNum", 0.f));
    });
    eng::RegisterTemplateComponent("ReAssignCustomShader", [](eng::Object* o, const C&, const Bundle&) { o->AddComponent<ReAssignCustomShader>(); });
    eng::RegisterTemplateComponent("CheckFont", [](eng::Object* o, const C&, const Bundle&) { o->AddComponent<CheckFont>(); });
    eng::RegisterTemplateComponent("InGameColosseumUI", [](eng::Object* o, const C&, const Bundle&) { o->AddComponent<InGameColosseumUI>(); });
}

// ---- the wing decoration ----

void WingDecoCon::init_Wing(bool bGUI) {
    ++m_initCount;
    m_bGUI = bGUI;
    if (!m_WingTr) return;
    eng::Object* wing = eng::Resources::Instantiate(kWingEffectPath);
    if (!wing) return;
    eng::Transform& t = wing->transform();
    t.SetParent(m_WingTr, false);
    // Position, scale and rotation are all set, so the wing sits exactly on its node whatever
    // values the resource's root came with.
    t.setLocalPosition(eng::Vector3::zero());
    t.setLocalScale(eng::Vector3::one());
    t.setLocalRotation(eng::Quaternion::identity());
    if (!bGUI) return;
    const int gui = UtilMain::NameToLayer(TextDataShared::GUILayer);
    // A negative number means the layer name was not found; the wing then keeps its own layers.
    if (gui < 0) return;
    SetLayerAll(wing, gui);
}
