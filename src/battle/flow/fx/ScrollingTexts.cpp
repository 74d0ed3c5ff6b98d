/*
 * Moves a text by its speeds until the destruction booked at setup, and enlarges a collision
 * sphere together with the particles around it. AutoScrollText idles until setAutoScrollText has
 * given it a mesh. IncreaseEffect depends on Start, which records the radius and particle sizes
 * that Update scales from.
 */
#include "battle/flow/fx/ScrollingTexts.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Particles.h"
#include "engine/Physics.h"
#include "toolkit/GradientTextMesh.h"

void AutoScrollText::setAutoScrollText(const std::string& text, int32_t sz, const eng::Color& top,
                                       const eng::Color& bottom, int32_t anc, bool withOutline, float width,
                                       const eng::Color& outlineCol, float xs, float ys, float time, bool hide) {
    if (!maintext) {
        maintext = object()->GetComponent<tk::GradientTextMesh>();
        if (!maintext) maintext = object()->AddComponent<tk::GradientTextMesh>();
    }
    maintext->setText(text);
    size = fontSize = sz;
    maintext->setTopColor(top);
    maintext->setBottomColor(bottom);
    anchor = anc;
    outline = withOutline;
    if (outline) {
        outlineWidth = width;
        outlineColor = outlineCol;
    }
    xSpeed = xs;
    ySpeed = ys;
    HideText = hide;
    HideTime = time;
    maintext->RebuildMesh();
    // The same time serves as HideTime, so a fading text reaches the end of its fade as the object
    // goes.
    eng::Object::Destroy(object(), time);
}

void AutoScrollText::Update() {
    if (!maintext) return;
    const float dt = eng::Engine::instance().deltaTime();
    xPos += xSpeed * dt;
    yPos += ySpeed * dt;
    maintext->object()->transform().setLocalPosition({xPos, yPos, 0.f});
    // The test for HideTime also guards the division. With a time of 2 s, a frame of 0.1 s takes
    // 0.05 off each alpha.
    if (HideText && HideTime > 0.f) {
        const float fall = dt / HideTime;
        eng::Color top = maintext->topColor(), bottom = maintext->bottomColor();
        top.a -= fall;
        bottom.a -= fall;
        outlineColor.a -= fall;
        maintext->setTopColor(top);
        maintext->setBottomColor(bottom);
    }
    maintext->RebuildMesh();
}

void IncreaseEffect::Start() {
    particles = object()->GetComponentsInChildren<eng::ParticleSystem>(true);
    particleStartSize.clear();
    for (eng::ParticleSystem* p : particles) particleStartSize.push_back(p->startSize);
    if (!col) col = object()->GetComponent<eng::SphereCollider>();
    // Without a collider the scale is 0, which makes Update return before it divides by it.
    scale = col ? col->radius : 0.f;
}

void IncreaseEffect::Update() {
    if (!col || scale <= 0.f || col->radius >= static_cast<float>(maxScale)) return;
    col->radius += eng::Engine::instance().deltaTime() * static_cast<float>(m_nSpeed);
    // Worked out from the recorded sizes, so nothing compounds: a start radius of 2 grown to 6
    // turns a size of 0.5 into 1.5.
    for (size_t i = 0; i < particles.size(); ++i) particles[i]->startSize = particleStartSize[i] * col->radius / scale;
}
