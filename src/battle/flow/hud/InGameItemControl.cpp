/*
 * Carries a dropped box from the unit that dropped it to the point where it is collected.
 * set_ItemDropPos picks a random landing point and starts the drop; Update then runs the slide and
 * a squash that fades out, after which the box rests. It stays there until move_UIIcon sends it to
 * a given position, and on arrival the item manager is told to take it. The stages share
 * m_fRunTime, and the slide and the flight also share m_StartPos, so each change of stage has to
 * set them afresh.
 */
#include "battle/flow/hud/InGameItemControl.h"

#include <algorithm>
#include <memory>
#include <string>

#include "battle/flow/hud/InGameItemManager.h"
#include "data/text/TextDataShared.h"
#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Render.h"
#include "engine/Resources.h"

namespace {
float FrameTime() { return eng::Engine::instance().deltaTime(); }
}  // namespace

void InGameItemControl::RegisterBuiltInBox() {
    const char* path = InGameItemManager::kBoxPath;
    // A prefab already registered under this path is kept, which also makes repeated calls
    // harmless.
    if (eng::Resources::HasPrefab(path)) return;
    eng::Resources::RegisterPrefab(path, [](eng::Object* parent) {
        eng::Object* o = eng::Object::Create("Tresure_Box_01", parent);
        o->AddComponent<InGameItemControl>();
        eng::Object* model = eng::Object::Create("Box", o);
        eng::Animation* ani = model->AddComponent<eng::Animation>();
        ani->AddClip(TextDataShared::DropAni, kDropClipLength);
        // The relay tower's reward rooms show the same chest shut or opened.
        ani->AddClip("Close", 1.f);
        ani->AddClip("Open", 5.f, eng::WrapMode::ClampForever);
        auto material = std::make_shared<eng::Material>(nullptr, "Tresure_Box");
        // The material is created inside the factory, one per box, so a texture set later by
        // set_BoxTextureType does not spread to other boxes built here.
        model->AddComponent<eng::MeshRenderer>()->setMaterials({material});
        return o;
    });
}

void InGameItemControl::set_ItemDropPos(eng::Object* obj, const eng::Vector3& currentPos, const eng::Vector3& /*dropPos*/,
                                        const eng::Vector3& unitPos, float dropTime, eng::Transform* tr,
                                        const GetItemData& data) {
    // Placement draws only place the box, so they come from the presentation stream: loot never
    // changes a battle decision.
    eng::Random& rnd = eng::Random::presentation();
    m_UnitPos = unitPos;
    // The height varies by a quarter either way: a y of 4 gives 3 to 5.
    const float height = rnd.Range(currentPos.y * 0.75f, currentPos.y * 1.25f);
    m_AddPos = {currentPos.x, 0.f, currentPos.z};
    itemObj = obj;
    m_GetItemData = data;
    m_fEndTime = dropTime;
    // Without an object the state is left as it was, so no drop begins.
    if (!obj) return;
    if (tr && obj->parent() != tr->object()) obj->SetParent(tr->object(), true);
    eng::Transform& t = obj->transform();
    t.setPosition(eng::Vector3{0.f, height, 0.f} + m_AddPos + unitPos);
    t.setLocalScale({effectOriScale, effectOriScale, effectOriScale});
    state = State::Drop;
    rndAngle = rnd.Range(0.f, 360.f);
    if (eng::Animation* ani = obj->GetComponentInChildren<eng::Animation>(true)) {
        m_Ani = ani;
        // A box with its own drop clip takes that clip's time for the slide.
        if (ani->Play(TextDataShared::DropAni)) m_fEndTime = kDropAniTime;
    }
    // The + 1 is there because the upper bound of the integer range is exclusive; it lets
    // kSlideMax itself be drawn.
    const int32_t distance = rnd.Range(kSlideMin, kSlideMax + 1);
    m_StartPos = unitPos;
    QuatRotatePos = eng::Quaternion::AngleAxis(rndAngle, eng::Vector3::up());
    t.setRotation(QuatRotatePos);
    // An offset along x turned about the up axis, so the landing point lies `distance` away from
    // the unit at the unit's own height. The box is turned by the same angle.
    m_EndPos = QuatRotatePos * eng::Vector3{float(distance), 0.f, 0.f} + unitPos;
}

void InGameItemControl::Update() {
    switch (state) {
        case State::Drop: update_Drop(); break;
        case State::EndEffect: update_EndEffect(); break;
        case State::MoveUI: update_MoveUI(); break;
        case State::Init:
        case State::End:
        case State::Destroy: break;
    }
}

void InGameItemControl::update_Drop() {
    m_fRunTime += FrameTime();
    // A drop time of zero counts as finished, which avoids dividing by zero.
    const float t = m_fEndTime > 0.f ? m_fRunTime / m_fEndTime : 1.f;
    transform().setPosition(eng::Vector3::Lerp(m_StartPos, m_EndPos, t));
    if (m_fRunTime > m_fEndTime) {
        effectMinScale = (effectMaxScale - effectOriScale) / float(effectTotalCount);
        effectSliceTime = effectTotalTime / float(effectTotalCount);
        m_fRunTime = 0.f;
        currentScale = {effectOriScale, effectOriScale, effectOriScale};
        state = State::EndEffect;
    }
}

void InGameItemControl::update_EndEffect() {
    if (effectCurrentCount < effectTotalCount) {
        m_fRunTime += FrameTime();
        const float t = eng::Mathf::Clamp01(effectSliceTime > 0.f ? m_fRunTime / effectSliceTime : 1.f);
        // The peak drops by one equal step per squash. For example, a maximum of 1.4, a base of 1
        // and four squashes give a step of 0.1 and peaks of 1.4, 1.3, 1.2 and 1.1. Even squashes
        // widen x while y returns to the base; odd ones do the reverse.
        const float peak = effectMaxScale - effectMinScale * float(effectCurrentCount);
        const bool even = effectCurrentCount % 2 == 0;
        // Each frame starts from the scale reached so far, so the squash eases out.
        currentScale.x = eng::Mathf::Lerp(currentScale.x, even ? peak : effectOriScale, t);
        currentScale.y = eng::Mathf::Lerp(currentScale.y, even ? effectOriScale : peak, t);
        currentScale.z = effectOriScale;
        transform().setLocalScale(currentScale);
        if (m_fRunTime >= effectSliceTime) {
            m_fRunTime = 0.f;
            ++effectCurrentCount;
        }
        return;
    }
    // The last squash can end with one axis still at its peak, so the base scale is put back
    // before the box comes to rest.
    state = State::End;
    m_fRunTime = 0.f;
    currentScale = {effectOriScale, effectOriScale, effectOriScale};
    transform().setLocalScale(currentScale);
}

// The flight starts from wherever the box is at the time of the call, and it replaces whatever
// stage was running.
void InGameItemControl::move_UIIcon(float wait, const eng::Vector3& iconPos) {
    state = State::MoveUI;
    waitTime = wait;
    m_StartPos = transform().position();
    movePos = iconPos;
    m_fEndTime = kMoveUITime;
    m_fRunTime = 0.f;
}

void InGameItemControl::update_MoveUI() {
    // The frame that uses up the wait also returns, so the flight begins on the next frame with
    // its clock at zero.
    if (waitTime > 0.f) {
        waitTime = std::max(0.f, waitTime - FrameTime());
        return;
    }
    m_fRunTime += FrameTime();
    const eng::Vector3 pos = eng::Vector3::Lerp(m_StartPos, movePos, m_fRunTime / kMoveUITime);
    transform().setPosition(pos);
    // Arrival is judged by distance, so the box may be collected slightly before kMoveUITime is
    // over. The call comes last, and no member is touched after it.
    if (eng::Vector3::Distance(pos, movePos) <= kArriveDistance) InGameItemManager::instance().set_RemoveAndGetItem(this);
}

void InGameItemControl::ItemDestory() {
    state = State::Destroy;
    eng::Object* own = object();
    // itemObj may be this component's own object, and the check keeps it from being destroyed
    // twice.
    if (eng::Object* obj = itemObj.get(); obj && obj != own) eng::Object::Destroy(obj);
    eng::Object::Destroy(own);
}

void InGameItemControl::set_BoxTextureType(BoxType type) {
    eng::Object* obj = itemObj.get();
    if (!obj) return;
    const std::string path = std::string(TextDataShared::BoxTexName) + std::to_string(int32_t(type));
    const eng::TexturePtr tex = eng::Resources::LoadTexture(path);
    // If the texture cannot be loaded, the box keeps the one it has.
    if (!tex) return;
    for (eng::Renderer* r : obj->GetComponentsInChildren<eng::Renderer>(true))
        for (const eng::MaterialPtr& m : r->materials())
            if (m) m->SetTexture("_MainTex", tex);
}
