#pragma once
// The relay tower's main screen (12, "UI_RH/ElbaUI/ElbaUI"): the whole tower as a column of
// rooms seen through its own scrolling camera, the current floor marked, the floor gauge, the
// resets left or the time to their refill, and the rules, shop and reset buttons. It asks the
// server for the tower when it first opens and after a reset, and it drives an automatic run
// through the floors once the party screen has started one. Also here: the floor gauge, the
// tower's text popup (14).
#include <cstdint>
#include <memory>
#include <vector>

#include "data/wire/Json.h"
#include "engine/DateTime.h"
#include "engine/Ref.h"
#include "modes/relay/ElbaData.h"
#include "modes/relay/screens/ElbaRoomInfo.h"
#include "ui/PopUpManager.h"
#include "ui/UIBase.h"

class ElbaCamera;
class ElbaRoomObj;
class SelectElbaImg;
class ElbaUI;
namespace eng {
class Object;
}
namespace tk {
class SlicedSprite;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk

class ElbaUIFloorGage : public eng::Component {
public:
    static constexpr float kLength = 450.f;

    void Awake() override;
    void SetFloorGage();

    eng::Ref<tk::SlicedSprite> Gage;
    std::vector<eng::Ref<eng::Object>> FloorRedPointLst;
    eng::Ref<eng::Object> FlagObj;
};

class ElbaTextPopControl : public PopupControl {
public:
    static constexpr PopUpUI kPopUpUI = PopUpUI::ElbaTextPopUp;
    void initPopUp(std::optional<PopupData> popupData) override;

    eng::Ref<tk::TouchItem> btn_OK, btn_Yes, btn_No;
    eng::Ref<tk::TextMesh> mainText, titleText;
    eng::Ref<eng::Object> titleObj;
    eng::Ref<tk::Sprite> BtnTextSprite;
};

class ElbaUI : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::ElbaUI;
    static constexpr const char* kLayout = "UI_RH/ElbaUI/ElbaUI";
    static constexpr float m_fScale = 1.f, m_fRoomHei = 317.f, m_fBottomHei = 105.f;

    ElbaUI();
    ~ElbaUI() override;

    void Awake() override;
    void BringIn() override;
    void backPopUp() override;
    void Save_UI() override;
    void Update() override;
    // Rooms whose middle the camera does not see are not drawn.
    void LateUpdate() override;

    void Receive_ElbaUI(const JsonValue& reply);
    void make_Elba();
    void remove_Elba();
    void reset_Elba();
    void set_Wall(int32_t floors);
    void set_Floor(int32_t floor, bool glide);
    void Set_ElbaInfoWindow();
    void set_Block(bool on);
    ElbaRoomObj* GetElbaRoomObj(const ElbaData* floor) const;
    void ResetBtnUI();
    void Release();
    // The free pass after a FreePass buff was confirmed: the next monster room's enemies die and
    // the room is taken.
    void ElbaFreePassEffect();

    const std::vector<eng::Ref<ElbaRoomObj>>& elbaRoomList() const { return m_ElbaRoomList; }
    bool updatingTime() const { return m_bUpdateTime; }
    eng::DateTime resetCountTime() const { return m_ResetCountTime; }

    eng::Ref<SelectElbaImg> m_SelectElbaImg;
    eng::Ref<ElbaCamera> m_ElbaCamera;
    eng::Ref<tk::TouchItem> m_InfoBtn, m_StoreBtn, m_ResetBtn;
    eng::Ref<tk::TextMesh> m_LeftResetText;
    eng::Ref<eng::Object> m_RoomTr, m_Tower;
    eng::Ref<tk::SlicedSprite> m_LeftWall, m_RightWall;
    eng::Ref<tk::Sprite> m_RoofImg;
    eng::Ref<eng::Object> m_BlockUI, m_BlockCamera;
    eng::Ref<ElbaRoomInfo> m_ElbaRoomUI;
    eng::Ref<ElbaUIFloorGage> FloorGage;
    eng::Ref<tk::TextMesh> floortext[2];

private:
    void ShowResetsLeft();
    struct Badges;
    std::vector<eng::Ref<ElbaRoomObj>> m_ElbaRoomList;
    bool m_bUpdateTime = false;
    eng::DateTime m_ResetCountTime;
    std::unique_ptr<Badges> dic_evtIconObj;
    eng::TimeSpan timeSpan;
};

void RegisterElbaLayouts();
