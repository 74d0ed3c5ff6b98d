#pragma once
// A sweeping beam: its rotating part turns through the sweep angle over the sweep time and hits
// each unit it touches at once, then again every re-hit interval while the contact lasts. Breakers
// never stop it; it ends at its own end time.
#include <utility>
#include <vector>

#include "battle/skills/BaseSkillControl.h"
#include "engine/Physics.h"
#include "engine/Ref.h"

struct RotateLaserValues {
    float m_nCheckLoopTime = 1.f;
    // The part carrying the beam's collider; the delivery's own transform when unset.
    eng::Transform* m_RotateTr = nullptr;
    float m_rotateTime = 0.f;
    float m_fEndTime = 0.f;
    float m_fTotalRotateAngle = 0.f;
    eng::Quaternion m_qStartQuat, m_qEndQuat;
    eng::Vector3 m_vRotateAngle;
    // Object → running time from which it may be hit again. A short list: a beam touches few.
    std::vector<std::pair<eng::Ref<eng::Object>, float>> hitObjDic;
};

class RotateLaserSkillControl : public DeliveryValues<RotateLaserSkillControl, BaseSkillControl, RotateLaserValues>,
                                public eng::ContactListener {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void OnUpdate() override;
    // Empties the re-hit map, then the base's release.
    void Release() override;
    bool breakable() const override { return false; }
    // The rotating part by its path ("m_RotateTr"), the re-hit interval.
    void applyLayout(const eng::TemplateComponent& c) override;

    // A contact that begins is the first frame of its stay, so a unit is hit as the beam meets it.
    void OnTriggerEnter(eng::Collider* other) override { OnTriggerStay(other); }
    void OnTriggerStay(eng::Collider* other) override;

    float endTime() const { return m_fEndTime; }
    float totalRotateAngle() const { return m_fTotalRotateAngle; }
    const eng::Quaternion& startQuat() const { return m_qStartQuat; }
    const eng::Quaternion& endQuat() const { return m_qEndQuat; }
    const eng::Vector3& rotateAngle() const { return m_vRotateAngle; }

private:
    // The rotating part's local rotation as the resource made it: a pooled beam turns back to it
    // for each use (a child's pose is no value the pool restores).
    eng::Quaternion m_qPartRest;
    bool m_bPartRestKnown = false;
};

// On the rotating part's object: its contacts go to the beam.
class RotateLaserContact : public eng::Component, public eng::ContactListener {
public:
    void OnTriggerEnter(eng::Collider* other) override {
        if (laser) laser->OnTriggerEnter(other);
    }
    void OnTriggerStay(eng::Collider* other) override {
        if (laser) laser->OnTriggerStay(other);
    }
    RotateLaserSkillControl* laser = nullptr;
};
