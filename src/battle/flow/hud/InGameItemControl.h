#pragma once
// One loot box on the battlefield: it pops out above the fallen monster, slides away over the
// ground, wobbles to rest, and when the round is won flies to the HUD's box icon, where the loot
// manager counts it and it goes.
#include <cstdint>

#include "data/rows/GetItemData.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace eng {
class Animation;
class Object;
class Transform;
}  // namespace eng

class InGameItemControl : public eng::Component {
public:
    enum class State : int32_t { Init = 0, Drop = 1, EndEffect = 2, MoveUI = 3, End = 4, Destroy = 5 };
    enum class BoxType : int32_t { None = 0, Normal = 1, Gold = 2 };

    // The slide when the box plays its own drop clip; the flight to the HUD.
    static constexpr float kDropAniTime = 0.5f;
    static constexpr float kMoveUITime = 0.5f;
    // The flight counts once the box is this close to the icon.
    static constexpr float kArriveDistance = 5.f;
    static constexpr int32_t kSlideMin = 15, kSlideMax = 21;

    eng::Ref<eng::Animation> m_Ani;
    eng::Ref<eng::Object> itemObj;
    GetItemData m_GetItemData{MoneyType::None, 0, 1, -1};
    float m_fEndTime = 0.f;
    float m_fRunTime = 0.f;
    eng::Vector3 m_StartPos, m_EndPos, m_AddPos, m_UnitPos;
    State state = State::Init;
    float rndAngle = 0.f;
    eng::Quaternion QuatRotatePos = eng::Quaternion::identity();
    eng::Vector3 movePos;
    float waitTime = 0.f;
    eng::Vector3 currentScale;
    int32_t effectTotalCount = 5;
    int32_t effectCurrentCount = 0;
    float effectMaxScale = 3.05f;
    float effectMinScale = 0.f;
    float effectOriScale = 3.f;
    float effectTotalTime = 0.5f;
    float effectSliceTime = 0.f;

    // Places the new box above the fallen monster and starts its slide from where the monster
    // stood. `dropPos` is not used: the slide's end is a random turn and distance.
    void set_ItemDropPos(eng::Object* obj, const eng::Vector3& currentPos, const eng::Vector3& dropPos,
                         const eng::Vector3& unitPos, float dropTime, eng::Transform* tr, const GetItemData& itemData);
    void Update() override;
    // The flight to the HUD after the wait.
    void move_UIIcon(float waitTime, const eng::Vector3& iconPos);
    void update_MoveUI();
    void ItemDestory();
    // The box's texture of that kind on every material under it; nothing without the object or
    // the texture. The battle keeps the template's.
    void set_BoxTextureType(BoxType type);

    // The box the client ships at the manager's template path, unless something is there already:
    // a box model with the drop clip.
    static void RegisterBuiltInBox();
    static constexpr float kDropClipLength = 0.5f;

    void set_State(State s) { state = s; }
    State get_State() const { return state; }
    void Release() {}
    const GetItemData& itemData() const { return m_GetItemData; }
    void itemData(const GetItemData& d) { m_GetItemData = d; }
    float endTime() const { return m_fEndTime; }
    void endTime(float v) { m_fEndTime = v; }
    float runTime() const { return m_fRunTime; }
    void runTime(float v) { m_fRunTime = v; }
    const eng::Vector3& startPos() const { return m_StartPos; }
    void startPos(const eng::Vector3& v) { m_StartPos = v; }
    const eng::Vector3& endPos() const { return m_EndPos; }
    void endPos(const eng::Vector3& v) { m_EndPos = v; }
    const eng::Vector3& addPos() const { return m_AddPos; }
    void addPos(const eng::Vector3& v) { m_AddPos = v; }

private:
    void update_Drop();
    void update_EndEffect();
};
