/*
 * Fills and animates the pooled texts that float over a battle. A set_ method activates the object
 * and runs Init, which binds the parts on first use and restarts the clock; it then puts the
 * request's scale, colour and text over the values Init reset and records a start position.
 * LateUpdate works from that recorded state and the elapsed time until it deactivates the object.
 * It stays idle until Init has raised m_bRun, so a display has to begin with a set_ call.
 */
#include "battle/flow/fx/FloatingNumbers.h"

#include "app/Main.h"
#include "battle/flow/EffectManager.h"
#include "battle/units/ComponentType.h"
#include "data/DefineClass.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/ScreenFade.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/ValueAnim.h"

namespace {

// A match needs both the name and the component, and direct children alone are searched. Failing
// that, a new child of that name is made, so callers use the result without a null test.
template <class T>
T* Part(eng::Object* owner, const char* name) {
    for (eng::Object* c : owner->children())
        if (c->name() == name)
            if (T* p = c->GetComponent<T>()) return p;
    return eng::Object::Create(name, owner)->AddComponent<T>();
}

// Null without a main camera; the LateUpdate methods then leave the rotation as it is.
eng::Transform* MainCamera() {
    eng::Camera* cam = eng::Camera::main();
    return cam ? &cam->object()->transform() : nullptr;
}

// The option as the settings hold it, read the way the effect manager reads it: it is set before
// the game scene's application object exists.
bool LowMode() { return Main::instance().isLowModeOption(); }

// The clamp lets callers pass raw elapsed time: a t of 1.3 gives b, and a negative t gives a.
eng::Color Lerp(const eng::Color& a, const eng::Color& b, float t) {
    t = eng::Mathf::Clamp01(t);
    return a + (b - a) * t;
}

// The colour channels stay, so blending towards the result changes opacity alone.
eng::Color Transparent(eng::Color c) {
    c.a = 0.f;
    return c;
}

// Scatter(2.f) gives an offset between -2 and 2, which keeps texts raised at one spot from
// covering each other exactly.
float Scatter(float range) { return eng::Random::presentation().Range(-range, range); }

}  // namespace

// ---- damage numbers ----

void DamageNumControl::Init() {
    if (!m_bInit) {
        m_Trans = &object()->transform();
        m_DamageTextMesh = Part<tk::TextMesh>(object(), "DamageText");
        m_CriSprite = Part<tk::Sprite>(object(), "CriSprite");
        m_TribeArrowImg = Part<tk::Sprite>(object(), "TribeArrow");
        m_bInit = true;
    }
    // Looked up again for each display, so a main camera that changed while the object lay in the
    // pool is picked up.
    cameraTransform = MainCamera();
    // A provisional depth: both set_ paths end with orderinLayer(drawOrder), which replaces it.
    orderinLayer(EffectManager::instance().EffectShowCount + 5);
    m_Trans->setLocalScale(eng::Vector3::one());
    m_fRunTime = 0.f;
    m_fAlphaEffectValue = 0.f;
    m_bRun = true;
}

void DamageNumControl::orderinLayer(int32_t drawOrder) {
    order = drawOrder;
    m_CriSprite->setDepth(drawOrder);
    m_TribeArrowImg->setDepth(drawOrder);
}

// The tribe arrow is left out because it has its own fade, from white to m_cTribeArrowAlphaColor.
void DamageNumControl::SetColour(const eng::Color& c) {
    m_DamageTextMesh->setColor(c);
    m_CriSprite->setColor(c);
}

// The position has to be set before the shorter overload runs, since that one records m_pos from
// where the object then stands.
void DamageNumControl::set_DamageNum(const eng::Vector3& pos, bool critical, int32_t n, bool userDamage, bool heal,
                                     bool raidBoss, TribeDamageType tribe, int32_t drawOrder) {
    object()->SetActive(true);
    object()->transform().setPosition(pos);
    set_DamageNum(critical, n, userDamage, heal, raidBoss, tribe, drawOrder);
}

void DamageNumControl::set_DamageNum(bool critical, int32_t n, bool userDamage, bool heal, bool raidBoss,
                                     TribeDamageType tribe, int32_t drawOrder) {
    object()->SetActive(true);
    // Comes before the parts are used, as they are null until the first Init, and before the scale
    // is chosen, as Init resets it to one.
    Init();
    freeCompany = false;
    amount = n;
    m_bCri = critical;
    m_CriSprite->object()->SetActive(critical);

    // Critical wins over the size steps: a critical 5 takes gCri_Scale. Otherwise 10 and below
    // take gUnder10_Scale, 11 to 100 take gUnder100_Scale, and 101 upwards keeps one.
    eng::Vector3 scale = critical         ? DefineClass::gCri_Scale
                         : n <= 10        ? DefineClass::gUnder10_Scale
                         : n <= 100       ? DefineClass::gUnder100_Scale
                                          : eng::Vector3::one();
    // A plain 500 on a raid boss ends at 1 * 1.1 * 1.5 * 1.2 = 1.98. With userDamage set, raidBoss
    // has no effect and the same number ends at 1.2.
    if (!userDamage) {
        scale = scale * monsterTextSacle;
        if (raidBoss) scale = scale * 1.5f;
    }
    baseScale = scale * m_fFontScale;
    m_Trans->setLocalScale(baseScale);

    // The order is the priority: a critical heal keeps the heal colour, and a critical with
    // userDamage set stays yellow.
    m_OriColor = heal ? DefineClass::gHealColor
                 : userDamage ? eng::Color::yellow()
                 : critical   ? eng::Color::red()
                              : DefineClass::gNormalDamageColor;
    m_AlphaColor = Transparent(m_OriColor);
    SetColour(m_OriColor);
    m_DamageTextMesh->setText(std::to_string(n));

    m_TribeDamageType = tribe;
    m_TribeArrowImg->object()->SetActive(tribe != TribeDamageType::None);
    if (tribe != TribeDamageType::None) {
        const bool min = tribe == TribeDamageType::Min;
        // Named once: a number shows on every hit.
        static const std::string kMinArrow = TextDataShared::getSpriteName(TextDataShared::CommonIcon, 21);
        static const std::string kAddArrow = TextDataShared::getSpriteName(TextDataShared::CommonIcon, 22);
        m_TribeArrowImg->setSpriteName(min ? kMinArrow : kAddArrow);
        m_TribeArrowImg->setColor(eng::Color::white());
        eng::Transform& arrow = m_TribeArrowImg->object()->transform();
        arrow.setLocalScale(min ? m_vTribeArrowMinScale : m_vTribeArrowAddScale);
        // The measurement needs the text set above. The arrow goes half the width plus 2.5 to the
        // left of the origin, so digits 10 wide put it at -7.5.
        const float width = m_DamageTextMesh->font().MeasureAdvance(m_DamageTextMesh->text(),
                                                                    m_DamageTextMesh->fontSize(), false);
        arrow.setLocalPosition({-width * 0.5f - 2.5f, 0.f, 0.f});
    }
    // LateUpdate computes the rise from this fixed point rather than adding to the current
    // position, so frame length does not change the path.
    m_pos = m_Trans->localPosition();
    orderinLayer(drawOrder);
}

void DamageNumControl::set_FreeCompanyDamageNum(const eng::Vector3& pos, bool critical, int32_t n, int32_t drawOrder) {
    object()->SetActive(true);
    object()->transform().setLocalPosition(eng::Vector3::zero());
    object()->transform().setPosition(pos);
    Init();
    m_TribeArrowImg->object()->SetActive(false);
    m_TribeDamageType = TribeDamageType::None;
    // Switches off the pulse in LateUpdate, which would otherwise write the scale each frame over
    // the PunchScale started below.
    freeCompany = true;
    amount = n;
    m_bCri = critical;
    m_CriSprite->object()->SetActive(critical);
    baseScale = (critical ? DefineClass::gFreeCompanyCri : DefineClass::gFreeCompnayNormal) * m_fFontScale;
    m_Trans->setLocalScale(baseScale);
    m_OriColor = critical ? eng::Color::red() : DefineClass::gNormalDamageColor;
    m_AlphaColor = Transparent(m_OriColor);
    SetColour(m_OriColor);
    m_DamageTextMesh->setText(std::to_string(n));
    // The scattered, lifted point becomes m_pos itself; an offset put on the transform alone would
    // be lost at the first LateUpdate.
    m_pos = m_Trans->localPosition() + eng::Vector3{Scatter(2.f), 21.f, -1.f};
    m_Trans->setLocalPosition(m_pos);
    tk::PunchScale::Play(object(), baseScale * 2.f, 0.5f);
    orderinLayer(drawOrder);
}

void DamageNumControl::LateUpdate() {
    if (!m_bRun) return;
    if (cameraTransform) m_Trans->setRotation(cameraTransform->rotation());
    m_fRunTime += eng::Engine::instance().deltaTime();
    const float t = m_fRunTime;
    // At 0.05 s the factor is 1 + 1.2 * 0.5 = 1.6. It reaches 2.2 at 0.1 s, holds until 0.12 s and
    // then drops straight to 1.
    if (!freeCompany) {
        // The pulse's second step starts from the base scale, so the number is back at its base from
        // then on.
        const float k = t < kPulseTime ? 1.f + (kPulseScale - 1.f) * (t / kPulseTime)
                        : t < kPulseBackAt ? kPulseScale
                                           : 1.f;
        m_Trans->setLocalScale(baseScale * k);
    }
    m_Trans->setLocalPosition(eng::Vector3::Lerp(m_pos, m_pos + DefineClass::gDamageUpPos, t / m_fEndTime));
    // The fade runs from 0.2 s to 0.5 s, so 0.35 s is the halfway point. In low mode the colours
    // stay untouched and the number is simply switched off at its end.
    if (!LowMode() && t >= m_fAlphaStartTime) {
        m_fAlphaEffectValue = eng::Mathf::Clamp01((t - m_fAlphaStartTime) / (m_fEndTime - m_fAlphaStartTime));
        m_DamageTextMesh->setColor(Lerp(m_OriColor, m_AlphaColor, m_fAlphaEffectValue));
        if (m_bCri) m_CriSprite->setColor(Lerp(m_OriColor, m_AlphaColor, m_fAlphaEffectValue));
        m_TribeArrowImg->setColor(Lerp(eng::Color::white(), m_cTribeArrowAlphaColor, m_fAlphaEffectValue));
    }
    if (t >= m_fEndTime) {
        m_bRun = false;
        object()->SetActive(false);
    }
}

// ---- plus-counts ----

void GetNumControl::Init() {
    if (!m_bInit) {
        m_Trans = &object()->transform();
        m_GetNumText = Part<tk::TextMesh>(object(), "GetNumText");
        m_bInit = true;
    }
    m_Trans->setLocalScale(eng::Vector3::one());
    m_fRunTime = 0.f;
    m_bRun = true;
}

void GetNumControl::set_GetNum(const eng::Vector3& pos, int32_t n) {
    object()->SetActive(true);
    object()->transform().setPosition(pos);
    Init();
    count = n;
    m_OriColor = eng::Color::yellow();
    m_AlphaColor = Transparent(m_OriColor);
    m_GetNumText->setColor(m_OriColor);
    m_GetNumText->setText(TextDataShared::FormatText(TextDataShared::StatInfoText[4], n));
    // Taken after setPosition and Init, so the lift and the scatter are added to this request's
    // place and do not pile up over pool reuses.
    m_pos = m_Trans->localPosition() + eng::Vector3{0.f, 21.f, -1.f};
    m_pos = m_pos + eng::Vector3{Scatter(2.f), Scatter(1.f), 0.f};
    m_Trans->setLocalPosition(m_pos);
    // Init has just set the scale to one, so Play receives 1.5 whatever scale the last use left
    // behind.
    tk::PunchScale::Play(object(), m_Trans->localScale() * 1.5f, 0.5f);
}

void GetNumControl::LateUpdate() {
    if (!m_bRun) return;
    m_fRunTime += eng::Engine::instance().deltaTime();
    const float t = m_fRunTime;
    // The text stands still for 0.5 s and then follows the spring curve; 0.75 s feeds it 0.5. The
    // unclamped blend lets a curve value above 1 carry the text past its end point.
    if (t > kRiseDelay) {
        const float f = tk::EvaluateCurve(tk::ValueCurve::Spring, eng::Mathf::Clamp01((t - kRiseDelay) / kRiseTime));
        m_Trans->setLocalPosition(eng::Vector3::LerpUnclamped(m_pos, m_pos + DefineClass::gDamageUpPos, f));
    }
    // The fade starts 0.1 s before the rise. Its blend is the seconds since 0.4, so 0.3 at 0.7 s.
    if (t >= kAlphaStartTime) m_GetNumText->setColor(Lerp(m_OriColor, m_AlphaColor, t - kAlphaStartTime));
    if (t >= kEndTime) {
        m_bRun = false;
        object()->SetActive(false);
    }
}

// ---- state words ----

eng::Color StateTextControl::get_TextColor(StateTextType t, TeamType team) {
    // Revival is tested first, so it has the heal colour for both teams.
    if (t == StateTextType::Revival) return DefineClass::gHealColor;
    return team == TeamType::Hero ? DefineClass::gHeroStateColor : eng::Color::red();
}

void StateTextControl::Init(TeamType team) {
    if (!m_bInit) {
        m_Trans = &object()->transform();
        m_TextImgSprite = Part<tk::Sprite>(object(), "TextImg");
        m_bInit = true;
    }
    cameraTransform = MainCamera();
    // Heroes get 0.7, other teams 1.1 * 0.7 = 0.77. The punch in set_StateTextImg starts from this
    // scale, so Init has to run before it.
    m_Trans->setLocalScale((team == TeamType::Hero ? eng::Vector3::one() : monScale) * 0.7f);
    m_fRunTime = 0.f;
    m_bRun = true;
}

void StateTextControl::set_StateTextImg(StateTextType t, const eng::Vector3& pos, TeamType team, int32_t drawOrder) {
    // Avoid and Miss go after half a second, the other words after a full one.
    m_fEndRunTime = t == StateTextType::Avoid || t == StateTextType::Miss ? 0.5f : 1.f;
    object()->SetActive(true);
    object()->transform().setPosition(pos);
    Init(team);
    type = t;
    order = drawOrder;
    m_TextImgSprite->setDepth(drawOrder);
    // The enum's number becomes part of the sprite name, so renumbering StateTextType changes
    // which sprite is asked for.
    m_TextImgSprite->setSpriteName(TextDataShared::FormatText(TextDataShared::StatInfoText[7],
                                                              TextData::InGameText.get(2), static_cast<int>(t)));
    m_TextImgSprite->setColor(get_TextColor(t, team));
    m_pos = m_Trans->localPosition() + eng::Vector3{0.f, 3.f, -1.f};
    m_pos = m_pos + eng::Vector3{Scatter(2.f), Scatter(1.f), 0.f};
    m_Trans->setLocalPosition(m_pos);
    tk::PunchScale::Play(object(), m_Trans->localScale() * 2.f, 0.5f);
    // The spring moves the object from here on. LateUpdate therefore writes no position and just
    // turns the word to the camera and counts the time.
    tk::SpringMove::Play(object(), m_pos + eng::Vector3{0.f, 5.f, -1.f}, kSpringTime);
}

void StateTextControl::LateUpdate() {
    if (!m_bRun) return;
    if (cameraTransform) m_Trans->setRotation(cameraTransform->rotation());
    m_fRunTime += eng::Engine::instance().deltaTime();
    if (m_fRunTime >= m_fEndRunTime) {
        m_bRun = false;
        object()->SetActive(false);
    }
}
