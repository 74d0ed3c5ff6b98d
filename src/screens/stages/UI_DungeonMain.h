#pragma once
// The content map (screen 20): the 3D map 1 with one floating plate per building. A touch on a
// building checks the player's level, sends the mode's entry request where the mode has one, flies
// the camera 60 % of the way towards the building and then opens the mode's screen. The map stays
// loaded while the player is in the screens opened from here and is released when the player
// leaves the content map.
//
// SelectLevelBtn is the difficulty button the dungeon level list lays out: a press counts as a tap
// until the pointer has moved 20 pixels sideways (the list scrolls sideways).
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "data/wire/NetRequest.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "screens/common/BuildingEntry.h"
#include "ui/UIBase.h"

namespace eng {
class Object;
}
namespace tk {
class Sprite;
class TouchItem;
}  // namespace tk
class Dungeon_UIBtn;
enum class DungeonMapType : int32_t;

class UI_DungeonMain : public UIBase {
public:
    static constexpr const char* kLayout = "UI_RH/DungeonUI/UI_DungeonMain";
    static constexpr int32_t kMapId = 1;
    static constexpr int kButtonCount = 12;
    static constexpr int kTutoBuildingBase = 17;
    static constexpr float kPressScale = 0.9f;
    static constexpr float kPressSeconds = 0.2f;
    static constexpr float kFlySeconds = 0.8f;
    static constexpr float kFlyShare = 0.6f;
    static constexpr float kWorldBossRaise = 20.f;
    static constexpr float kLoadPollSeconds = 0.1f;
    static constexpr float kRestFieldOfView = 52.f;

    // The entry level, refusal text and opened screen of each building, by DungeonMapType. The
    // market's level comes from the shop tables; a level of 0 is no gate.
    using Entry = buildingentry::Gate;
    static const std::array<Entry, kButtonCount> kEntries;

    static void RegisterLayout();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void BringIn() override;
    void refreshValue() override;
    void backPopUp() override;
    void Save_UI() override;
    void Load_UI() override;

    // The entry level of a building while the player is below it, else 0.
    int32_t getEnterLv(int32_t type) const;
    bool checkMenuEnter(int32_t level, int32_t keepOutIndex);
    void set_TouchLock(bool lock);
    void releaseEntryLock();
    bool touchLocked() const { return m_bTouchLock; }

    void TouchUIObj(eng::Object* building);
    void RunUIOpenAni();
    void openUI();

    const std::vector<eng::Ref<Dungeon_UIBtn>>& buttons() const { return m_DungeBtns; }
    // Where the last flight was sent: the rig's destination point and look angles.
    eng::Vector3 flightTarget() const { return m_flightTarget; }
    eng::Vector3 flightDestination() const { return m_flightDestination; }
    eng::Object* selectedObject() const { return m_selectObj.get(); }
    // How many times this screen started the map's camera clips (Start+Battle1 or Battle1).
    int clipPlays() const { return m_clipPlays; }
    bool loadPending() const { return checkEnableLoadingEnd; }

    std::map<const eng::Object*, eng::Vector3> m_BtnScaleDic;
    DungeonMapType m_selectType{};
    bool checkEnableLoadingEnd = false;
    bool m_bAniPlay = false;
    bool m_bTouchLock = false;
    // The entry request that took the touch lock, until it is answered or given up.
    std::optional<NetRequest> m_entryAsked;
    eng::Vector3 m_selObjScale = eng::Vector3::one();

private:
    eng::Routine checkLoadingEnd();
    void StartLoadWait();
    void setButtons();
    void makeButtons();
    void TouchUpdate();
    void releaseSelected();
    void sendEntry(DungeonMapType type);
    eng::Object* Part(const char* name) const;

    std::vector<eng::Ref<Dungeon_UIBtn>> m_DungeBtns;
    std::vector<eng::Ref<eng::Object>> m_btnObjs;
    eng::Ref<eng::Object> m_selectObj;
    eng::Ref<eng::Object> m_TouchLockObj;
    eng::RoutineId m_loadWait{};
    bool m_loadWaitRunning = false;
    eng::Vector3 m_flightTarget, m_flightDestination;
    int m_clipPlays = 0;
};

class SelectLevelBtn : public eng::Component {
public:
    static constexpr float kTapDrift = 20.f;
    using Delegate_Int = std::function<void(int32_t)>;

    // The level picture "m_LevelImg" over a touch item "m_Btn".
    static eng::Object* Build(eng::Object* parent);

    void Awake() override;
    void OnDestroy() override;

    void set_Init(int32_t index, Delegate_Int del);
    void Touch_Down();
    void Touch_Move();
    void Touch_Release();

    eng::Ref<tk::TouchItem> m_Btn;
    eng::Ref<tk::Sprite> m_LevelImg;
    int32_t m_nIndex = 0;
    Delegate_Int m_Del;
    bool bTouch = false;
    eng::Vector3 touchStartPos;
};
