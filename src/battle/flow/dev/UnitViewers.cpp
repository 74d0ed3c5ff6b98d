/*
 * Runs the components of the developer scenes: a model walked by touch under a following camera, a
 * timed replay of an attack's special movement, and a few small tests. UnitTestControlView finds
 * its parts on the first Update and turns touches into orders for the navigation agent.
 * UnitTestSpaMove is a plain class whose owner calls Update once a frame until it returns false;
 * each call advances one clock and hands over to the routine for its kind, which moves the model
 * through the states. RegisterDeveloperViewerTemplates makes the component types known to scenes.
 */
#include "battle/flow/dev/UnitViewers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "battle/flow/fx/CameraManager.h"
#include "battle/units/ComponentType.h"
#include "battle/units/UnitAttackData.h"
#include "data/text/CsFormat.h"
#include "data/text/TextDataShared.h"
#include "engine/Animation.h"
#include "engine/Bundles.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Navigation.h"
#include "engine/Object.h"
#include "engine/TemplateBuiltins.h"
#include "engine/Transform.h"
#include "platform/Log.h"

namespace {

float FrameTime() { return eng::Engine::instance().deltaTime(); }

// Upright: a model turned towards a point keeps its feet on the ground.
eng::Quaternion FacingFrom(const eng::Vector3& from, const eng::Vector3& to, const eng::Quaternion& keep) {
    eng::Vector3 d = to - from;
    d.y = 0.f;
    // Points that lie almost above each other give no direction to normalise, so the rotation
    // passed in is kept.
    if (d.magnitude() < 1e-4f) return keep;
    return eng::Quaternion::LookRotation(d.normalized());
}

void PlayLooped(eng::Animation* ani, const char* clip, bool crossFade) {
    if (!ani) return;
    // The wrap mode is set before playback starts, so the clip loops from its first run.
    if (eng::AnimationState* s = ani->state(clip)) s->wrapMode = eng::WrapMode::Loop;
    if (crossFade) ani->CrossFade(clip);
    else ani->Play(clip);
}

}  // namespace

// ---- walking a model by touch ----

eng::Transform* UnitTestControlView::m_pUnitTrans() const {
    eng::Object* unit = m_pUnitObj.get();
    return unit ? &unit->transform() : nullptr;
}

void UnitTestControlView::Init() {
    // Set before the search, which is therefore made once: the model has to be below this object
    // by the first Update.
    m_bInit = true;
    auto* attacks = object()->GetComponentInChildren<UnitAttackData>(true);
    eng::Object* unit = attacks ? attacks->object() : nullptr;
    m_pUnitObj = unit;
    if (unit) {
        m_ani = unit->GetComponentInChildren<eng::Animation>(true);
        m_pNavAgent = unit->GetComponentInChildren<eng::NavMeshAgent>(true);
        if (eng::NavMeshAgent* agent = m_pNavAgent.get()) agent->setEnabled(true);
    }
    // All three parts are needed; without one of them Update does nothing from here on.
    isTestSettingOn = unit && m_ani && m_pNavAgent;
}

bool UnitTestControlView::Arrived() const {
    const eng::NavMeshAgent* agent = m_pNavAgent.get();
    const eng::Transform* unit = m_pUnitTrans();
    if (!agent || !unit) return false;
    // The agent's own distance is used when it is enabled, active and has finished its path.
    // Otherwise the straight distance to the ordered point stands in, so an order whose path is
    // still pending is not mistaken for a finished walk.
    const bool own = agent->enabled() && agent->object()->activeInHierarchy() && !agent->pathPending();
    const float left = own ? agent->remainingDistance() : eng::Vector3::Distance(unit->position(), m_TargetPos);
    // Arrival means a distance of exactly 0, and an invalid path does not count as arrival.
    return left == 0.f && agent->pathStatus() != eng::NavMeshPathStatus::PathInvalid;
}

void UnitTestControlView::Update() {
    if (!m_bInit) Init();
    if (!isTestSettingOn || !m_pUnitObj || !m_ani || !m_pNavAgent) return;
    const eng::Vector3 unitPos = m_pUnitTrans()->position();
    if (eng::Input::instance().GetMouseButtonUp(0)) {
        if (CameraManager* camera = CameraManager::instance()) {
            // A release over a unit is no order to walk.
            if (!camera->check_TouchUnit(TeamType::Max)) {
                const eng::Vector3 ground = camera->getTouchGroundPos();
                // A ground position of exactly zero is taken as no hit, and a point within
                // kMinWalk of the model is ignored.
                if (!(ground == eng::Vector3::zero()) && eng::Vector3::Distance(ground, unitPos) > kMinWalk)
                    set_AIState(AIState::ControlHero, ground);
            }
        }
    }
    // m_bMove is cleared by IDLE, so this switch happens once per walk.
    if (aiState == AIState::ControlHero && m_bMove && Arrived()) set_AIState(AIState::IDLE);
    FollowCamera(FrameTime());
}

void UnitTestControlView::FollowCamera(float dt) {
    CameraManager* camera = CameraManager::instance();
    eng::Transform* rig = camera ? camera->mainCameraTrans() : nullptr;
    const eng::Transform* unit = m_pUnitTrans();
    if (!rig || !unit) return;
    const eng::Vector3 p = unit->position();
    // The camera stands off along negative x and above the agent's top. With the defaults, a model
    // at the origin whose agent is 20 high puts it at (-100, 140, 0).
    wantedPosition = {p.x - distance, p.y + m_pNavAgent->height + height, p.z};
    rig->setPosition(wantedPosition);
    const eng::Vector3 look = p - wantedPosition;
    if (look.magnitude() < 1e-4f) return;
    // The position jumps with the model while the rotation eases: at 0.02 s a frame and damping 5,
    // each frame covers a tenth of the remaining turn.
    rig->setRotation(eng::Quaternion::Slerp(rig->rotation(), eng::Quaternion::LookRotation(look.normalized()), dt * damping));
}

void UnitTestControlView::set_AIState(AIState state, const eng::Vector3& point) {
    // The state is recorded even without an agent. States other than ControlHero and IDLE change
    // nothing more.
    aiState = state;
    eng::NavMeshAgent* agent = m_pNavAgent.get();
    if (!agent) return;
    if (state == AIState::ControlHero) {
        // At this acceleration the agent needs about 0.005 s to reach its speed of 50, so it walks
        // at full pace almost at once.
        agent->acceleration = 10000.f;
        agent->speed = 50.f;
        agent->updatePosition = true;
        agent->updateRotation = true;
        // Undoes the stop that IDLE leaves on the agent, which would otherwise hold the model in
        // place.
        agent->isStopped = false;
        m_TargetPos = point;
        m_bMove = true;
        agent->SetDestination(point);
        PlayLooped(m_ani.get(), TextDataShared::Unit_AniName[6], true);
    } else if (state == AIState::IDLE) {
        m_bMove = false;
        // Clears the speed left from the walk, so the model does not slide on while the idle clip
        // plays.
        agent->setVelocity(eng::Vector3::zero());
        agent->acceleration = 0.f;
        agent->updateRotation = false;
        agent->isStopped = true;
        PlayLooped(m_ani.get(), TextDataShared::Unit_AniName[1], false);
    }
}

// ---- an attack's special movement ----

UnitTestSpaMove::UnitTestSpaMove(const SpaData& data, eng::Object* unit, float aniSpeed, eng::Object* target)
    : spaType(int32_t(data.spaType)), spaMoveLen(data.spaMoveLen), spaStartFrame(data.spaStartFrame),
      spaEndFrame(data.spaEndFrame), spaLoopFrame(data.spaLoopFrame), spaReturnFrame(data.spaReturnFrame),
      m_obj(unit), m_targetUnit(target) {
    state = SpaState::Wait;
    if (eng::Transform* tr = objTr()) startPos = loopStartPos = tr->position();
    const float both = Radius(m_obj) + Radius(m_targetUnit);
    // A teleport replaces the data's length with a negative one, because UpdateTeleport subtracts
    // it along the target's forward: radii adding up to 4 at scale 1 give -4, a spot 4 in front of
    // the target. A bounce keeps its length and aims for 0.85 of the radii, here 3.4, in front of
    // the target.
    if (spaType == int32_t(SPAType::Teleport) && m_obj && m_targetUnit)
        spaMoveLen = -both * objTr()->localScale().x;
    else if (spaType == int32_t(SPAType::Bounds))
        m_nRadius = both * 0.85f;
    // A faster animation shortens all times alike: frame 30 at speed 2 falls at 0.5 * 30 * 0.0333
    // = 0.4995 s. A speed of 0 or less counts as 1.
    const float k = aniSpeed > 0.f ? 1.f / aniSpeed : 1.f;
    startTime = k * float(spaStartFrame) * kFrameSeconds;
    // A loop or return frame of 0 or less leaves its time at 0.
    if (spaLoopFrame > 0) loopTime = k * float(spaLoopFrame) * kFrameSeconds;
    if (spaReturnFrame > 0) returnTime = k * float(spaReturnFrame) * kFrameSeconds;
    endTime = k * float(spaEndFrame) * kFrameSeconds;
    totalTime = endTime - startTime;
}

eng::Transform* UnitTestSpaMove::objTr() const {
    eng::Object* o = m_obj.get();
    return o ? &o->transform() : nullptr;
}

float UnitTestSpaMove::Radius(const eng::Ref<eng::Object>& o) const {
    eng::Object* obj = o.get();
    const auto* agent = obj ? obj->GetComponentInChildren<eng::NavMeshAgent>(true) : nullptr;
    // A missing object or agent counts as radius 0, so the distances built from it shrink instead
    // of failing.
    return agent ? agent->radius : 0.f;
}

void UnitTestSpaMove::Place(const eng::Vector3& from, const eng::Vector3& to, float start, float length) {
    // The share of the leg that has passed: with start 0.5 and length 1, a clock of 0.75 gives
    // 0.25. A leg without length is at its end at once. The model must exist, which Update checks
    // before it gets here.
    const float t = length > 0.f ? (checkTime - start) / length : 1.f;
    objTr()->setPosition(eng::Vector3::Lerp(from, to, t));
}

bool UnitTestSpaMove::Update() {
    eng::Transform* tr = objTr();
    // A lost model ends the replay just as the None left by set_Destroy and a finished End do.
    if (!tr || state == SpaState::None || state == SpaState::End) return false;
    // The clock moves by one frame per call, so a second call in the same frame would run the
    // movement at double speed.
    checkTime += FrameTime();
    switch (SPAType(spaType)) {
        // Both kinds run the same code; the sign of spaMoveLen decides whether the model goes
        // forward or back.
        case SPAType::Dash:
        case SPAType::BackDash: return UpdateDash(false, false);
        case SPAType::TargetDash: return UpdateDash(true, false);
        case SPAType::TargetCenterDash: return UpdateDash(false, true);
        case SPAType::Teleport: return UpdateTeleport();
        case SPAType::Bounds: return UpdateBounds();
        case SPAType::DashReturn: return UpdateReturn(false);
        case SPAType::DashWaitReturn: return UpdateReturn(true);
        default: return true;  // a kind this viewer does not replay: it never ends by itself
    }
}

bool UnitTestSpaMove::UpdateDash(bool toTarget, bool toCentre) {
    eng::Transform* tr = objTr();
    eng::Object* target = m_targetUnit.get();
    // Start and goal are taken when the start time comes, not at construction, and then stay
    // fixed: a target that moves during the dash is not followed.
    if (state == SpaState::Wait && checkTime >= startTime) {
        startPos = tr->position();
        // The goal is the spot in front of the target where the two radii meet, scaled by the
        // mover: radii 2 and 3 at scale 1 stop it 5 away. Without a target, both target kinds fall
        // through to the plain dash.
        if (toTarget && target) {
            const float both = Radius(m_obj) + Radius(m_targetUnit);
            targetPos = target->transform().position() + target->transform().forward() * (both * tr->localScale().x);
        } else if (toCentre && target) {
            targetPos = (startPos + target->transform().position()) * 0.5f;
        } else {
            targetPos = startPos + tr->forward() * spaMoveLen;
        }
        moveTime = endTime - startTime;
        state = SpaState::Action;
    }
    if (state != SpaState::Action) return true;
    playTime = checkTime - startTime;
    Place(startPos, targetPos, startTime, moveTime);
    // The model is placed before this check, so the call that ends the dash still moves it.
    if (checkTime < endTime) return true;
    state = SpaState::End;
    return false;
}

bool UnitTestSpaMove::UpdateTeleport() {
    eng::Transform* tr = objTr();
    eng::Object* target = m_targetUnit.get();
    // A teleport has nowhere to go without its target, so it ends even before its start time.
    if (!target) {
        state = SpaState::End;
        return false;
    }
    const eng::Transform& t = target->transform();
    // The teleport takes two calls: the first one past the start time jumps, the next one turns
    // the model to the target and ends. endTime plays no part.
    if (state == SpaState::Wait) {
        if (checkTime < startTime) return true;
        tr->setPosition(t.position() - t.forward() * spaMoveLen);
        state = SpaState::Action;
        return true;
    }
    tr->setRotation(FacingFrom(tr->position(), t.position(), tr->rotation()));
    state = SpaState::End;
    return false;
}

// Starts a new leg from where the model stands, turned to the target. The step is cut at the spot
// m_nRadius in front of the target: a length of 10 with 6 left gives 6. Without a target the model
// goes the full length along its own forward.
void UnitTestSpaMove::NextBounce() {
    eng::Transform* tr = objTr();
    eng::Object* target = m_targetUnit.get();
    startPos = tr->position();
    loopStartPos = startPos;
    float step = spaMoveLen;
    if (target) {
        const eng::Transform& t = target->transform();
        tr->setRotation(FacingFrom(startPos, t.position(), tr->rotation()));
        const eng::Vector3 before = t.position() + t.forward() * m_nRadius;
        step = std::min(eng::Vector3::Distance(startPos, before), spaMoveLen);
    }
    targetPos = startPos + tr->forward() * step;
    playTime = 0.f;
    state = SpaState::Action;
}

bool UnitTestSpaMove::UpdateBounds() {
    // The first leg starts in this same call, as the state is now Action for the test below.
    if (state == SpaState::Wait && checkTime >= startTime) NextBounce();
    if (state == SpaState::Action) {
        playTime += FrameTime();
        // loopTime is the length of one leg; when it is 0, each call completes a leg.
        const float t = loopTime > 0.f ? playTime / loopTime : 1.f;
        objTr()->setPosition(eng::Vector3::Lerp(startPos, targetPos, t));
        // Legs follow one another until endTime: a loop of 0.2 s between 0.3 s and 0.9 s gives
        // about three.
        if (t >= 1.f) NextBounce();
    }
    if (checkTime < endTime) return true;
    state = SpaState::End;
    return false;
}

bool UnitTestSpaMove::UpdateReturn(bool waits) {
    eng::Transform* tr = objTr();
    if (state == SpaState::Wait && checkTime >= startTime) {
        startPos = tr->position();
        targetPos = startPos + tr->forward() * spaMoveLen;
        state = SpaState::Action;
    }
    // Before the start time nothing moves. AtkWait is a different state and passes on to the code
    // below.
    if (state == SpaState::Wait) return true;
    // The way back starts at the return frame, or for a waiting dash at the loop frame.
    const float back = waits ? loopTime : returnTime;
    // The way out runs from startTime to returnTime. A waiting dash with start 0.2, return 0.5,
    // loop 0.8 and end 1.1 goes out for 0.3 s, holds for 0.3 s and comes back in 0.3 s; without
    // the wait, the way back would begin at 0.5.
    if (!m_bReturn) {
        Place(startPos, targetPos, startTime, returnTime - startTime);
        if (checkTime < returnTime) return true;
        if (waits && checkTime < back) {
            state = SpaState::AtkWait;
            return true;
        }
        // The flag keeps later calls on the way back, and lets the turn towards the start happen
        // once.
        m_bReturn = true;
        state = SpaState::Action;
        tr->setRotation(FacingFrom(tr->position(), startPos, tr->rotation()));
    }
    Place(targetPos, startPos, back, endTime - back);
    if (checkTime < endTime) return true;
    state = SpaState::End;
    return false;
}

void UnitTestSpaMove::set_Destroy() {
    // With None set, further Updates return false. The model goes back to startPos, which is taken
    // at construction and again when a dash, bounce or return leaves Wait.
    state = SpaState::None;
    if (eng::Transform* tr = objTr()) tr->setPosition(startPos);
}

// ---- the small ones ----

void ChallengeTowerTestUnit::Update() {
    // The height is local, so it is measured from the parent, wherever that stands.
    if (transform().localPosition().y <= -20.f) object()->SetActive(false);
}

void StringToNumTest::Update() {
    const eng::Input& input = eng::Input::instance();
    if (input.GetMouseButtonDown(1)) SplitPrice();
    if (input.GetMouseButtonDown(2)) (void)FormatTest();
}

void StringToNumTest::SplitPrice() {
    priceStr.clear();
    Won.clear();
    // Splits by character, not by position: "10000.5W" gives "10000.5" and "W", and "1,234W" gives
    // "1234" and ",W". A currency sign of several bytes stays whole, since none of its bytes is a
    // digit or a dot.
    for (char c : testString) {
        if ((c >= '0' && c <= '9') || c == '.') priceStr += c;
        else Won += c;
    }
    platform::Log::Error("priceStr:" + priceStr);
    platform::Log::Error("Won:" + Won);
    double value = 0.0;
    const char* end = priceStr.data() + priceStr.size();
    const auto parsed = std::from_chars(priceStr.data(), end, value);
    // from_chars stops at the first character it cannot use, so the end must be reached as well:
    // "1.2.3" reads 1.2 and is refused. getNum then keeps its earlier value.
    const bool whole = parsed.ec == std::errc() && parsed.ptr == end && !priceStr.empty();
    if (whole) getNum = value;
    platform::Log::Error(whole ? "getNum:" + CsFormatValue(FmtArg(value), "") : std::string("11111"));
    float f = 0.f;
    // Parsed again from the text, since the float range is smaller: a 1 with 39 zeros fits a
    // double but is refused here.
    const auto asFloat = std::from_chars(priceStr.data(), end, f);
    const bool floatWhole = asFloat.ec == std::errc() && asFloat.ptr == end && !priceStr.empty();
    platform::Log::Error(floatWhole ? "testFloat:" + CsFormatValue(FmtArg(f), "") : std::string("2222222"));
}

std::string StringToNumTest::FormatTest() const {
    // The format lacks its closing brace: the formatter logs it and hands the text back.
    return StringFormat("{0:#,0.##", testFormat);
}

// ---- template types ----

void RegisterDeveloperViewerTemplates() {
    // The first type stands for the whole set, as all are registered together, so a second call
    // does nothing.
    if (eng::HasTemplateComponent("UnitTestControlView")) return;
    using eng::detail::PropFloat;
    using Bundle = eng::AssetBundlePtr;
    using C = eng::TemplateComponent;
    eng::RegisterTemplateComponent("UnitTestControlView", [](eng::Object* o, const C& c, const Bundle&) {
        auto* v = o->AddComponent<UnitTestControlView>();
        // Each member's initial value serves as the default, so a scene need name just the
        // settings it changes.
        v->distance = PropFloat(c, "distance", v->distance);
        v->height = PropFloat(c, "height", v->height);
        v->damping = PropFloat(c, "damping", v->damping);
    });
    eng::RegisterTemplateComponent("ChallengeTowerTestUnit", [](eng::Object* o, const C&, const Bundle&) {
        auto* t = o->AddComponent<ChallengeTowerTestUnit>();
        // Records where the object stands when the component is added.
        t->SetOriPos(o->transform().position());
    });
    eng::RegisterTemplateComponent("StringToNumTest", [](eng::Object* o, const C& c, const Bundle&) {
        auto* t = o->AddComponent<StringToNumTest>();
        // An empty property keeps the sample text of the class.
        if (!c.prop("testString").empty()) t->testString = c.prop("testString");
    });
    eng::RegisterTemplateComponent("UnitTestSaveData", [](eng::Object* o, const C& c, const Bundle&) {
        auto* d = o->AddComponent<UnitTestSaveData>();
        // Ids are read as floats and cut to whole numbers; an absent one becomes 0. The numbered
        // skill ids and the effect references keep their initial values.
        d->normalAtkID = int32_t(PropFloat(c, "normalAtkID", 0.f));
        d->normalWideAtkID = int32_t(PropFloat(c, "normalWideAtkID", 0.f));
        d->skillID = int32_t(PropFloat(c, "skillID", 0.f));
        d->atkSkillID = int32_t(PropFloat(c, "atkSkillID", 0.f));
    });
    eng::RegisterTemplateComponent("UnitViewTest", [](eng::Object* o, const C&, const Bundle&) { o->AddComponent<UnitViewTest>(); });
    eng::RegisterTemplateComponent("RaidBossViewTest", [](eng::Object* o, const C&, const Bundle&) { o->AddComponent<RaidBossViewTest>(); });
    eng::RegisterTemplateComponent("TestData", [](eng::Object* o, const C&, const Bundle&) { o->AddComponent<TestData>(); });
}
