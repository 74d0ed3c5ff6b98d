/*
 * Queued drops are plain value records, while spawned ones are engine objects held through
 * eng::Ref, which can turn null and is tested before use. The manager must be initialised before
 * it spawns, and make_FreeCompanyDropItem sees to that itself. A drop is started by
 * set_ItemDropPos, given its look by set_Grade if it is a box, and from then on driven by its own
 * Update. Positions change meaning with the state, so read them together with it.
 */
#pragma once
// The drops of a claimed boss: the gold as a spray of coins and one box per rewarded item. The
// item manager queues them and releases one a frame; each drop's FreeCompanyItemCon throws it
// to a random spot, wobbles it, lets it lie and flies it to the battle screen's reward icon.
#include <cstdint>
#include <map>
#include <vector>

#include "data/rows/GetItemData.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Render.h"

namespace eng {
class Animation;
class Object;
class Transform;
}  // namespace eng
class Item_IconObj;

// One drop waiting to be spawned. The grade matters to boxes only; coins are queued with 0.
struct FreeCompanyWaitItemData {
    int32_t m_nGradeNum = 0;
    GetItemData m_ItemData{MoneyType::None, 0, 0, -1};
    eng::Vector3 m_vStartPos;
    eng::Vector3 m_vDropPos;
    float m_fFallTime = 0.f;
    int32_t gradeNum() const { return m_nGradeNum; }
    const GetItemData& itemData() const { return m_ItemData; }
};

class FreeCompanyBoxEffect : public eng::Component {
public:
    std::vector<eng::Ref<eng::Object>> m_EffectTr;  // one glow per box grade
    void set_Grade(int32_t grade);
};

class FreeCompanyItemCon : public eng::Component {
public:
    // The values don't follow the order of play, which is Init, Drop, EndEffect, End, MoveUI,
    // Destroy. Compare states by name, not by size.
    enum class State : int32_t { Init = 0, Drop = 1, EndEffect = 2, MoveUI = 3, End = 4, Destroy = 5 };
    // Degrees per second: a step of 0.1 seconds turns a coin by 30.
    static constexpr float goldRotateSpeed = 300.f;
    static constexpr float kLieSeconds = 3.f;
    // Distance to the target at which a flying drop counts as arrived. Coins measure it in world
    // space, boxes in GUI space.
    static constexpr float kCollectRange = 5.f;
    static constexpr float kBoxLift = 2.5f;

    void Update() override;

    void set_ItemDropPos(const eng::Vector3& start, const eng::Vector3& drop, float fallTime, eng::Transform* parent,
                         const GetItemData& item);
    void move_UIIcon(float waitTime = 0.f);
    void set_State(State s) { state = s; }
    // Halts the drop where it is, as Step returns at once in this state. The object itself is not
    // destroyed here.
    void use_UI() { state = State::Destroy; }
    void set_UIAni();
    void set_Grade(int32_t grade);
    void set_ParticleScale(float scale);
    void ItemDestory();
    // One step of the drop's motion, the frame's own or a test's.
    void Step(float dt);

    bool isGold() const { return m_GetItemData.itemIconType() == MoneyType::Gold; }
    const GetItemData& getItemData() const { return m_GetItemData; }
    float endTime() const { return m_fEndTime; }
    float runTime() const { return m_fRunTime; }
    const eng::Vector3& startPos() const { return m_StartPos; }
    const eng::Vector3& endPos() const { return m_EndPos; }
    const eng::Vector3& addPos() const { return m_AddPos; }
    State getState() const { return state; }

    eng::Ref<eng::Animation> m_Ani;
    eng::Ref<eng::Object> itemObj;
    // None until set_ItemDropPos fills it, so isGold is false before then.
    GetItemData m_GetItemData{MoneyType::None, 0, 0, -1};
    eng::Ref<eng::Object> m_Model;
    eng::Ref<Item_IconObj> m_ItemIcon;
    eng::Ref<FreeCompanyBoxEffect> m_BoxEffect;
    std::vector<eng::MaterialPtr> m_GradeMat;
    // Length and clock of the current phase. The clock returns to 0 at each change of phase.
    float m_fEndTime = 0.f, m_fRunTime = 0.f;
    // While falling, the ends of the throw relative to m_AddPos. In flight m_StartPos is a world
    // position for coins and a GUI one for boxes.
    eng::Vector3 m_StartPos, m_EndPos, m_AddPos;
    State state = State::Init;
    float rndAngle = 0.f;
    eng::Quaternion QuatRotatePos = eng::Quaternion::identity();
    eng::Vector3 movePos;
    eng::Vector3 currentScale{1.f, 1.f, 1.f};
    // Pause before the flight begins. It must stay below the flight's m_fEndTime of 1, since the
    // difference is a divisor.
    float showTime = 0.5f;
    // Divides both the wobble's time and its height, so it must not be 0.
    int32_t effectTotalCount = 5;
    int32_t effectCurrentCount = 0;
    float effectMaxScale = 1.05f;
    // The amount the peak loses with each beat, worked out on landing, not a lower bound of the
    // scale.
    float effectMinScale = 0.f;
    float effectOriScale = 1.f;
    float effectTotalTime = 0.5f;
    float effectSliceTime = 0.f;
    int32_t m_nGrade = 0;

private:
    eng::Vector3 guiPointOver(const eng::Vector3& world) const;
};

class FreeCompanyItemManager {
public:
    static constexpr const char* kGoldPath = "Effect/Etc/Gold_coin";
    static constexpr const char* kBoxPath = "Effect/Etc/FreeCompanyBox";
    static constexpr const char* kDropTag = "DropItem";

    // The coin and box templates, registered where none is.
    static void RegisterDropPrefabs();

    void init();
    void Release();
    void set_FreeCompanyResultDropItem(const std::map<int32_t, std::vector<GetItemData>>& reward, int32_t gold,
                                       const eng::Vector3& start, const eng::Vector3& drop, float fallTime, float delay = 0.f);
    // The per-frame step: one queued drop spawned.
    void Update(float dt);
    void make_FreeCompanyDropItem(const FreeCompanyWaitItemData& wait);
    void set_RemoveAndGetItem(FreeCompanyItemCon* item);
    static int32_t get_GoldItemNum(int32_t gold);

    const std::vector<eng::Ref<FreeCompanyItemCon>>& itemList() const { return m_ItemList; }
    const std::vector<FreeCompanyWaitItemData>& freeCompanyWaitItemList() const { return m_FreeCompanyWaitItemList; }
    float dropTime() const { return m_fDropTime; }
    float waitTime() const { return m_fWaitTime; }
    float delayTime() const { return m_fDelayTime; }
    int32_t collectedCount() const { return m_nCollected; }

    bool m_bInit = false;
    std::vector<eng::Ref<FreeCompanyItemCon>> m_ItemList;
    std::vector<FreeCompanyWaitItemData> m_FreeCompanyWaitItemList;
    // Index of the next record to spawn; those before it are done and stay until the whole queue
    // is cleared.
    size_t m_nWaitHead = 0;
    float m_fDropTime = 0.f;
    // Least time between two spawns. At 0 each Update releases one drop.
    float m_fWaitTime = 0.f;
    float m_fDelayTime = 0.f;
    // Counts arrivals only; drops removed by Release don't add to it.
    int32_t m_nCollected = 0;
};
