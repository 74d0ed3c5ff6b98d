#pragma once
// The rows of the event hub's centre panel: one live event each, with its reward icons, a line of
// progress or stock, and a command button that claims the reward (login and mission events),
// makes the trade (trade events) or leads to the event's shop (shop events). Each row keeps its
// own copy of the event's record and reads the manager's current one again on a refresh.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "events/events/EventRecords.h"

namespace tk {
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class Item_IconObj;
class MissionTableData;
using voidDel = std::function<void()>;

class EventListItem : public eng::Component {
public:
    static constexpr float kIconStep = 75.f;
    // Seconds between two refreshes of the period text.
    static constexpr float kTimeRefresh = 1.f;

    void Start() override;
    void Update() override;

    virtual void set_MissionData(KWEventData* data, voidDel del);
    virtual void set_GetRewardBtn();
    virtual void TouchCmdBtn() {}
    virtual void Refresh();
    virtual void Release();
    virtual void RewardReceive(const JsonValue& reply);

    KWEventData* eventData() const { return m_pEventData; }
    KEventComSta comSta() const { return m_ComSta; }
    const std::vector<eng::Ref<Item_IconObj>>& items() const { return m_ItemList; }

    KWEventData* m_pEventData = nullptr;
    KEventComSta m_ComSta = KEventComSta::Run;
    std::vector<eng::Ref<Item_IconObj>> m_ItemList;
    float m_nUpdateTime = 0.f;
    voidDel m_EventBtnAlarmDel;
    eng::Ref<eng::Object> m_GetRewardBtnEffect;
    eng::Ref<eng::Object> m_ItemIconTr;
    eng::Ref<tk::TextMesh> m_EventTimeText, m_EventText;
    eng::Ref<tk::TouchItem> m_CmdBtn;
    eng::Ref<tk::Sprite> m_CmdBtnText, m_GetRewardBtnSprite;

protected:
    void BindParts();
    // A reward icon of index i under the icon parent.
    Item_IconObj* make_ItemIconObj(const EventRewardData& reward, int index);
    void ReleaseIcons();
    void CallAlarm();
    bool m_bBound = false;
};

class LoginEventListItem : public EventListItem {
public:
    static constexpr const char* kLayout = "UI_RH/EventUI/LoginEventListItem";
    void set_MissionData(KWEventData* data, voidDel del) override;
    void TouchCmdBtn() override;
    void Refresh() override;
    void Release() override;
    void RewardReceive(const JsonValue& reply) override;
    LoginEventData m_LoginEventData;
};

class MissionEventListItem : public EventListItem {
public:
    static constexpr const char* kLayout = "UI_RH/EventUI/MissionEventListItem";
    void set_MissionData(KWEventData* data, voidDel del) override;
    void TouchCmdBtn() override;
    void Refresh() override;
    void Release() override;
    void RewardReceive(const JsonValue& reply) override;
    MissionEventData m_MissionEventData;
};

class TradeEventListItem : public EventListItem {
public:
    static constexpr const char* kLayout = "UI_RH/EventUI/TradeEventListItem";
    static constexpr std::array<float, 3> m_needXPos = {102.f, 27.f, -48.f};
    static constexpr std::array<float, 3> m_rewardXPos = {232.f, 307.f, 382.f};
    static constexpr int kNameFontSize = 20;

    void set_MissionData(KWEventData* data, voidDel del) override;
    void TouchCmdBtn() override;
    void Refresh() override;
    void Release() override;
    void RewardReceive(const JsonValue& reply) override;
    void updateListItem();
    // The label of a trade's reset period.
    static std::string InitKindText(int32_t initKind);

    TradeEventData m_TradeEventData;
    eng::Vector3 tradeItemPos{0.f, 0.f, 0.f};
    eng::Ref<tk::TextMesh> TxtInitKind;
    std::vector<eng::Ref<Item_IconObj>> m_NeedIcons, m_RewardIcons;
};

class ShopEventListItem : public EventListItem {
public:
    static constexpr const char* kLayout = "UI_RH/EventUI/ShopEventListItem";
    void set_MissionData(KWEventData* data, voidDel del) override;
    void TouchCmdBtn() override;
    void Refresh() override;
    void Release() override;
    void receiveShopEventDataList(const JsonValue& reply);
    bool shopOpen() const { return m_bShopOpen; }
    ShopEventData m_ShopEventData;

private:
    bool m_bShopOpen = false;
};

// A growth package's level reward row. No screen makes it; it is complete on its own.
enum class LevelEventState : int32_t { Clear = 0, Get = 1, NotComplete = 2 };

class LevelEventListItem : public eng::Component {
public:
    using EventListUpdateDel = std::function<void()>;
    static constexpr const char* kLineEffect = "UI_Line_1";

    void Start() override;
    void set_Data(const MissionTableData* row, EventListUpdateDel del);
    void set_State();
    void TouchBtn();
    void RewardReceive(const JsonValue& reply);
    void Refresh() { set_State(); }
    void Release();

    const MissionTableData* m_MissionData = nullptr;
    LevelEventState m_CurrentState = LevelEventState::NotComplete;
    int32_t RwdMsnIdx = 0;
    int32_t UserGwFlg = 0;
    EventListUpdateDel m_UpdateDel;
    eng::Ref<Item_IconObj> m_Icon;
    eng::Ref<eng::Object> m_IconTr, m_CheckImg, m_LineEffect;
    eng::Ref<tk::TextMesh> m_MainText, m_SubText;
    eng::Ref<tk::TouchItem> m_BtnCmd;
    eng::Ref<tk::Sprite> m_BtnImg, m_BtnText;

private:
    bool NextOne() const;
    bool m_bBound = false;
    void BindParts();
};

void RegisterEventListItemLayouts();
