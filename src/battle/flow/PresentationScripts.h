#pragma once
// The small scripts effects, unit models and decorations carry: facing the camera, spinning,
// removing themselves after a time, pausing or restarting their emitters, fitting their effects
// to the unit's size, following the feet. Each is set on an object by its layout or resource;
// those that only carry data are here so that resources naming them load.
#include <string>
#include <vector>

#include "data/text/SupportLanguage.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace eng {
class Object;
class ParticleSystem;
class Renderer;
class Material;
class Transform;
}  // namespace eng

// Turns its object toward the main camera each frame.
class LookAtCamera : public eng::Component {
public:
    void Update() override;
};

// Keeps its object parallel to the screen: the main camera's rotation each frame.
class LookCameraRot : public eng::Component {
public:
    eng::Transform* m_Trans = nullptr;
    void Start() override;
    void Update() override;
};

// Spins its object by (x, y, z) degrees a second, about its own axes when `local` is set.
class ObjRotate : public eng::Component {
public:
    float x = 0.f, y = 0.f, z = 0.f;
    bool local = false;
    eng::Vector3 rotateVector;
    void Start() override;
    void Update() override;
};

// Removes its object `time` seconds after it first becomes active.
class DestroyEffect : public eng::Component {
public:
    float time = 0.f;
    void Start() override;
};

// Pauses and resumes the emitters of its object and of those below it.
class LoopEffect : public eng::Component {
public:
    void Start() override;
    void Pause(bool bPause);

private:
    void Collect();
    std::vector<eng::ParticleSystem*> m_aParticles;
    bool m_bCollected = false;
};

// Restarts its listed emitters every `m_nLoopTime` seconds.
class ParticleLoopControl : public eng::Component {
public:
    std::vector<eng::Ref<eng::ParticleSystem>> particls;
    float m_nLoopTime = 0.f;
    float m_nRunTime = 0.f;
    void Update() override;
};

// Fits the interface effects on a unit to the unit's size against `baseScale`; in low mode it
// removes them.
class ParticleSizeFromUnit : public eng::Component {
public:
    eng::Transform* unitTrans = nullptr;
    std::vector<eng::Ref<eng::Object>> GUIParticle;
    float baseScale = 8.f;
    void Start() override;
};

// Moves the shadow under the unit's foot node.
class UnitShadowControl : public eng::Component {
public:
    eng::Transform* footStemTrans = nullptr;
    eng::Vector3 pos;
    void Start() override;
};

// One object across scene loads holding particle controls; nothing registers any yet.
class ParticleManager : public eng::Component {
public:
    static ParticleManager& instance();
    void addParticle(eng::Component* control);
    void removeParticle(eng::Component* control);
    void removeAll() { m_aParticles.clear(); }
    size_t count() const { return m_aParticles.size(); }
    void OnDestroy() override;

private:
    std::vector<eng::Component*> m_aParticles;
};

// Data only.
class XMasDecoControl : public eng::Component {
public:
    int m_nDecoNum = 0;
    eng::Transform* m_pParents = nullptr;
};
class ReAssignCustomShader : public eng::Component {
public:
    std::vector<eng::Renderer*> renderers;
    std::vector<eng::Material*> materials;
    std::vector<std::string> shaders;
};
class CheckFont : public eng::Component {
public:
    std::string m_font;
};
class InGameColosseumUI : public eng::Component {};

// The template types of these scripts, for the resources that carry them.
void RegisterPresentationTemplates();
