#pragma once
// Developer viewers: components that live in developer scenes (testdata/dev/, opened only by the
// client program's --dev-scene) to look at a unit model, walk it around by touch with a following
// camera, or replay an attack's special movement against a target. No game screen, layout or
// gesture creates one; their template types exist only once a developer scene registers them.
#include <cstdint>
#include <string>

#include "battle/units/AIState.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace eng {
class Animation;
class NavMeshAgent;
class Object;
class Transform;
}  // namespace eng
class SpaData;

// Walks the unit model below it to where the ground is touched, the main camera rig following.
class UnitTestControlView : public eng::Component {
public:
    // A touch nearer the model than this is no order to walk.
    static constexpr float kMinWalk = 10.f;

    eng::Ref<eng::Object> m_pUnitObj;
    eng::Ref<eng::Animation> m_ani;
    eng::Ref<eng::NavMeshAgent> m_pNavAgent;
    bool isTestSettingOn = false;
    eng::Vector3 m_TargetPos;
    bool m_bMove = false;
    AIState aiState = AIState::None;
    bool m_bInit = false;
    float distance = 100.f;
    float height = 120.f;
    float damping = 5.f;
    eng::Vector3 wantedPosition;

    void Update() override;
    void set_AIState(AIState state, const eng::Vector3& point = {});
    eng::Transform* m_pUnitTrans() const;

private:
    void Init();
    bool Arrived() const;
    void FollowCamera(float dt);
};

// An attack's special movement replayed on a model against a target, as the battle moves a unit
// (without the walkable-area checks of a battle).
class UnitTestSpaMove {
public:
    enum class SpaState : int32_t { None = 0, Wait = 1, Action = 2, AtkWait = 3, End = 4 };
    static constexpr float kFrameSeconds = 0.0333f;

    // The data is copied: a teleport or bounce rewrites its move length for the two models.
    UnitTestSpaMove(const SpaData& data, eng::Object* unit, float aniSpeed, eng::Object* target);
    // False once the movement is over; a kind it does not know never ends by itself.
    bool Update();
    void set_Destroy();

    SpaState state = SpaState::None;
    eng::Vector3 targetPos, startPos, loopStartPos;
    float startTime = 0.f, loopTime = 0.f, endTime = 0.f, returnTime = 0.f;
    float checkTime = 0.f, totalTime = 0.f, playTime = 0.f;
    float m_nRadius = 0.f;
    bool m_bReturn = false;
    float moveTime = 0.f;
    int32_t spaType = 0;
    float spaMoveLen = 0.f;
    int32_t spaStartFrame = 0, spaEndFrame = 0, spaLoopFrame = 0, spaReturnFrame = 0;

private:
    eng::Transform* objTr() const;
    float Radius(const eng::Ref<eng::Object>& o) const;
    void Place(const eng::Vector3& from, const eng::Vector3& to, float start, float length);
    void NextBounce();
    bool UpdateDash(bool toTarget, bool toCentre);
    bool UpdateTeleport();
    bool UpdateBounds();
    bool UpdateReturn(bool waits);

    eng::Ref<eng::Object> m_obj;
    eng::Ref<eng::Object> m_targetUnit;
};

// Hides itself once it has fallen to the tower floor's bottom.
class ChallengeTowerTestUnit : public eng::Component {
public:
    eng::Vector3 oriPos;
    void SetOriPos(const eng::Vector3& pos) { oriPos = pos; }
    void Update() override;
};

// Reads a price text apart into its number and its currency, on the right button; formats a value
// on the middle one.
class StringToNumTest : public eng::Component {
public:
    std::string testString = "10000.5W";
    double getNum = 0.0;
    std::string Won;
    std::string priceStr;
    double testFormat = 123456.789;
    void Update() override;
    void SplitPrice();
    std::string FormatTest() const;
};

// Attack and skill ids of a viewed model with their effect objects; nothing reads it.
class UnitTestSaveData : public eng::Component {
public:
    int32_t normalAtkID = 0;
    eng::Ref<eng::Object> nAtkreadyEffect, nAtkskillEffect;
    int32_t normalWideAtkID = 0;
    eng::Ref<eng::Object> nWideAtkreadyEffect, nWideAtkskillEffect;
    int32_t skillID = 0;
    eng::Ref<eng::Object> readyEffect, skillEffect;
    int32_t atkSkillID = 0;
    eng::Ref<eng::Object> atkSkillReadyEffect, atkSkillSkillEffect;
    int32_t atkSkillID2 = 0;
    eng::Ref<eng::Object> atkSkillReadyEffect2, atkSkillSkillEffect2;
    int32_t atkSkillID3 = 0;
    eng::Ref<eng::Object> atkSkillReadyEffect3, atkSkillSkillEffect3;
    int32_t atkSkillID4 = 0;
    eng::Ref<eng::Object> atkSkillReadyEffect4, atkSkillSkillEffect4;
    int32_t atkSkillID5 = 0;
    eng::Ref<eng::Object> atkSkillReadyEffect5, atkSkillSkillEffect5;
    int32_t atkSkillID6 = 0;
    eng::Ref<eng::Object> atkSkillReadyEffect6, atkSkillSkillEffect6;
};

// Markers a developer scene may carry; they hold nothing and do nothing.
class UnitViewTest : public eng::Component {};
class RaidBossViewTest : public eng::Component {};
class TestData : public eng::Component {};

// The developer viewers' template types ("UnitTestControlView", "ChallengeTowerTestUnit",
// "StringToNumTest", "UnitTestSaveData" and the three markers); a developer scene registers them before it is built.
void RegisterDeveloperViewerTemplates();
