/*
 * Hangs an HP gauge under the model's bar anchor, keeps it turned to the camera and passes HP,
 * shield and buff changes on to it. The gauge is created by initHp through make_HpGauge; until
 * then the forwarding calls do nothing. Each frame compares the camera's and the bar's turns with
 * those remembered from the last turning, and writes a rotation only when one differs. The hide
 * flag stops that work and guards against repeated switching.
 */
#include "battle/units/UnitEventHandler.h"

#include <cstring>
#include <functional>

#include "battle/flow/fx/CameraManager.h"
#include "battle/flow/hud/HpGaugeCon.h"
#include "engine/Object.h"
#include "toolkit/Layouts.h"

namespace {

constexpr const char* kHpGaugePath = "UI_RH/InGameUI/UnitHpGauge";
constexpr const char* kTargetInfoPath = "UI_RH/InGameUI/UnitTargetInfo";

// Under the anchor with scale 1, no offset and no turn.
void Hang(eng::Object* o, eng::Transform* anchor) {
    eng::Transform& t = o->transform();
    t.SetParent(anchor, false);
    t.setLocalScale(eng::Vector3::one());
    t.setLocalPosition(eng::Vector3::zero());
    t.setLocalRotation(eng::Quaternion::identity());
}

}  // namespace

void UnitEventHandler::Awake() {
    // A std::function, so that the lambda can call itself. The search goes depth first: a match
    // deep inside the first child wins over a direct second child.
    std::function<eng::Object*(eng::Object*)> find = [&](eng::Object* o) -> eng::Object* {
        if (o->name() == "Damage_Eff") return o;
        for (eng::Object* ch : o->children())
            if (eng::Object* hit = find(ch)) return hit;
        return nullptr;
    };
    if (eng::Object* anchor = find(object())) damageEffTrans = &anchor->transform();
    // Without an anchor there is nothing to turn, so Update leaves at its first test.
    if (!hpBarTransform) m_bHpHide = true;
}

void UnitEventHandler::Update() {
    if (m_bHpHide || !hpBarTransform) return;
    const CameraManager* camera = CameraManager::instance();
    if (!camera) return;
    // A walker that only moves leaves its bar facing the camera; turning it again would work its
    // whole chain's world turn out anew after every move, for every walker in a crowd.
    const eng::Quaternion facing = camera->mainCameraRot();
    if (StillFaces(facing)) return;
    hpBarTransform->setRotation(facing);
    RememberFacing(facing);
}

namespace {

// Compares bits, not angles: 0.0 and -0.0 count as different, which merely costs one extra turn.
bool SameTurn(const eng::Quaternion& a, const eng::Quaternion& b) {
    return std::memcmp(&a, &b, sizeof(eng::Quaternion)) == 0;
}

}  // namespace

bool UnitEventHandler::StillFaces(const eng::Quaternion& camera) const {
    // The flag comes first because the stored turns mean nothing before the first turning. If the
    // model turns while the camera stands still, the second comparison holds but the third fails,
    // and the bar is turned again.
    return m_facingKnown && SameTurn(camera, m_facingCamera) && SameTurn(hpBarTransform->rotation(), m_facingWorld);
}

void UnitEventHandler::RememberFacing(const eng::Quaternion& camera) {
    m_facingCamera = camera;
    // Read back after setRotation, not copied from the camera, since working out the world turn
    // through the parents can round differently.
    m_facingWorld = hpBarTransform->rotation();
    m_facingKnown = true;
}

void UnitEventHandler::initHp(bool bHero, AttackType attackType, TribeType tribeType, int32_t maxHp) {
    make_HpGauge();
    // Still null when the model has no anchor or the layout could not be made.
    if (m_HpGaugeCon) m_HpGaugeCon->set_HpGauge(bHero ? 1 : 0, attackType, tribeType, maxHp);
}

void UnitEventHandler::make_HpGauge() {
    if (m_HpGaugeCon) {
        hpHide(false);
        return;
    }
    // A model without a bar anchor has no place for a gauge.
    if (!hpBarTransform) return;
    RegisterUnitGaugeLayouts();
    eng::Object* gauge = tk::Layouts::Instantiate(kHpGaugePath);
    if (!gauge) return;
    Hang(gauge, hpBarTransform);
    m_HpGaugeCon = gauge->GetComponent<HpGaugeCon>();
}

void UnitEventHandler::init_BuffIconCon(ComponentController* unit) {
    if (m_HpGaugeCon) m_HpGaugeCon->set_BuffIconUICon(unit);
}

void UnitEventHandler::upDateHp(int32_t now) {
    if (m_HpGaugeCon) m_HpGaugeCon->set_GaugeValue(now);
}

void UnitEventHandler::setShildHpBar(bool on, int32_t maxShield) {
    if (m_HpGaugeCon) m_HpGaugeCon->setShildHpBar(on, maxShield);
}

void UnitEventHandler::upDateShieldHp(int32_t now) {
    if (m_HpGaugeCon) m_HpGaugeCon->set_ShieldGaugeValue(now);
}

void UnitEventHandler::hpHide(bool hide) {
    if (hide == m_bHpHide) return;
    if (m_HpGaugeCon) {
        m_HpGaugeCon->object()->SetActive(!hide);
        ++(hide ? hideCount : showCount);
    }
    // Kept even without a gauge, but the counters move only when a gauge was really switched.
    m_bHpHide = hide;
}

// Independent of the gauge: it needs the anchor, not an earlier initHp.
void UnitEventHandler::initChallengeTowerTarget() {
    if (!hpBarTransform) return;
    RegisterUnitGaugeLayouts();
    if (eng::Object* mark = tk::Layouts::Instantiate(kTargetInfoPath)) Hang(mark, hpBarTransform);
}
