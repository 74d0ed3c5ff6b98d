#pragma once
// RealRaidEnterUI (132): the raid room. Up to five members side by side (RealRaidEnterListItem)
// with their hero, ready mark and the master's mark; ready, ready-cancel, start, leave, invite,
// open-room and kick; it redraws on every room announcement, starts loading the raid when the
// server puts the room in LOAD_WAIT, and sends a master who keeps four ready members waiting out.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

class RaidUserData;
class RealRaidChatting_Window;
namespace tk {
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk

class RealRaidEnterListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/RealRaidEnterListItem";
    using SlotDel = std::function<void(int32_t slot)>;

    void Awake() override;
    void OnDestroy() override { ReleaseModel(); }
    void set_ListItem(const std::shared_ptr<RaidUserData>& user, int32_t slot, SlotDel heroChange, SlotDel kick);

    const std::shared_ptr<RaidUserData>& raidUserData() const { return m_RaidUserData; }
    int32_t raidIndex() const { return m_nRaidIndex; }
    bool bRoomMaster() const { return m_bRoomMaster; }
    bool bMy() const { return m_bMy; }
    // The member's hero standing at the model anchor; none until its asset is in.
    eng::Object* unitModel() const { return m_UnitObj.get(); }
    int32_t unitAssetID() const { return m_nUnitAssetID; }
    // Lets the model and its asset go (the room empties the slot or closes).
    void ReleaseModel();

    eng::Ref<eng::Object> m_MasterMark, m_HeroInfoObj, m_ReadyMark, m_Effect, m_UnitObjTr;
    eng::Ref<tk::TextMesh> m_NickText, m_LevelText, m_StateText, m_HeroLevelText;
    eng::Ref<tk::Sprite> m_JobIcon;
    eng::Ref<tk::TouchItem> m_HeroChangeBtn, m_KickBtn;

private:
    void Bind();
    void RefreshModel(int32_t assetId);
    void unitLoadComDel(const std::string& name);
    bool m_bBound = false;
    eng::Ref<eng::Object> m_UnitObj;
    std::string m_sUnitAssetName;
    int32_t m_nUnitAssetID = 0;
    std::shared_ptr<RaidUserData> m_RaidUserData;
    int32_t m_nRaidIndex = 0;
    bool m_bRoomMaster = false;
    bool m_bMy = false;
    bool m_bReady = false;
    SlotDel m_HeroChangeDel, m_KickDel;
};

class RealRaidEnterUI : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::RealRaidEnterUI;
    static constexpr const char* kLayout = "UI_RH/RaidUI/RealRaidEnterUI";
    static constexpr float START_X = -400.f, GAP_X = 200.f, START_DELAYTIME = 1.f;
    static constexpr float kRetryDelay = 0.1f, kMasterTimeOut = 10.f;

    void BringIn() override;
    void Update() override;
    void backPopUp() override;
    void DeviceBackBtn() override { OutBtnUI(); }

    // Redraws from RaidManager's room (after every room packet and room-out).
    void DataSetting();
    void KickOutEvent();
    void TouchReady();
    void TouchReadyCancel();
    void TouchStart();
    void TouchRoomChange();
    void TouchInvite();
    void OutBtnUI();
    void HeroChange(int32_t slot);
    void KickUser(int32_t slot);

    bool roomMaster() const { return m_bRoomMaster; }
    bool sendStart() const { return m_bSendStart; }
    bool receiveStart() const { return m_bReceiveStart; }
    float timeOutCount() const { return m_fTimeOutCount; }
    float startDelayTime() const { return m_fStartDelayTime; }
    RealRaidEnterListItem* member(int32_t slot) const { return m_RaidUserListItem[size_t(slot)].get(); }

    eng::Ref<tk::TouchItem> m_ReadyBtn, m_ReadyCancelBtn, m_OutBtn, m_StartBtn, m_RoomChangeBtn, m_InviteBtn;
    eng::Ref<eng::Object> m_LockObj, m_RightBtnTr, m_LeftBtnTr, m_UnitObjTr;
    eng::Ref<tk::TextMesh> m_WarningText, m_ReadyBtnText;
    eng::Ref<tk::Sprite> m_ReadyBtnBack;
    eng::Ref<RealRaidChatting_Window> m_Chatting;

private:
    void Bind();
    void ReceiveCbrStart(const JsonValue& data);
    void RefusedCbrStart(const JsonValue& data);
    void StartLoading();
    bool m_bBound = false;
    int32_t m_nStageIndex = 0;
    bool m_bRoomMaster = false;
    bool m_bReady = false;
    bool m_bSendStart = false;
    bool m_bReceiveStart = false;
    bool m_bLeft = false;
    float m_fStartDelayTime = 0.f;
    float m_fTimeOutCount = 0.f;
    int32_t m_nKickUserIndex = -1;
    std::array<eng::Ref<RealRaidEnterListItem>, 5> m_RaidUserListItem{};
};
