#pragma once
// Effects made per use that look after themselves: a text that drifts and fades on a screen and
// destroys itself after its time, and an area whose particles grow with its collision sphere.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace tk {
class GradientTextMesh;
}
namespace eng {
class ParticleSystem;
class SphereCollider;
}  // namespace eng

class AutoScrollText : public eng::Component {
public:
    tk::GradientTextMesh* maintext = nullptr;
    float xSpeed = 0.f, ySpeed = 0.f;
    float xPos = 0.f, yPos = 0.f;
    bool HideText = false;
    float HideTime = 0.f;
    // The style the text is drawn with (the bitmap font's size, anchor and outline).
    int32_t size = 0, fontSize = 0;
    int32_t anchor = 0;
    bool outline = false;
    float outlineWidth = 0.f;
    eng::Color outlineColor;

    void setAutoScrollText(const std::string& text, int32_t size, const eng::Color& top, const eng::Color& bottom,
                           int32_t anchor, bool outline, float outlineWidth, const eng::Color& outlineColor,
                           float xSpeed, float ySpeed, float time, bool hide);
    void Update() override;
};

class IncreaseEffect : public eng::Component {
public:
    std::vector<eng::ParticleSystem*> particles;
    std::vector<float> particleStartSize;
    float scale = 0.f;
    int32_t maxScale = 30;
    int32_t m_nSpeed = 4;
    eng::SphereCollider* col = nullptr;

    void Start() override;
    void Update() override;
};
