#pragma once
// The growth package (screen 129, "UI_RH/EventUI/GrowPackageUI"): a store product bought once that
// grants its diamonds and VIP points at once and then one reward at each player level its reward
// missions name, claimed strictly in order with the mission reward request. The package's state is
// the event manager's growth event record, changed in place so the lobby and the manager see a
// purchase or a claim at once. Defined in shop/store/screens/.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/rows/EconomyTables.h"
#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui/PopUpManager.h"
#include "ui/UIBase.h"

namespace tk {
class ScrollArea;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class MissionTableData;
class StorePurchase;
struct LevelEventData;

// What the purchase grants at once.
class GrowEventTopObj : public eng::Component {
public:
    void set_Data(MoneyType type, int64_t diamonds, int32_t vipPoints);

    eng::Ref<tk::TextMesh> m_InfoText, m_GetDiaNum, m_GetVipPointNum;
};

// One level reward of the package.
class GrowEventListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/GrowEventListItem";
    enum State : int32_t { Claimable = 0, Claimed = 1, Locked = 2 };

    void Start() override;
    // The row reads its growth event through the manager by the event's main category, so a
    // record replaced by a later user record is the one it shows.
    void set_Data(int32_t eventCategory, const MissionTableData* mission, std::function<void()> del);
    void set_State();
    void Refresh() { set_State(); }
    void GetGrowEventReward();
    void Release() {}

    int32_t currentState() const { return m_CurrentState; }
    const MissionTableData* missionData() const { return m_MissionData; }

    // What a 406 reply grants: the item's new total and the new stamina total, when sent.
    struct Reward {
        MoneyType type = MoneyType::None;
        int32_t id = 0;
        int64_t total = 0;
        std::optional<int64_t> stamina;
    };
    // None (with a log line) when "ItTp" or "ItNum" is missing or not a whole number.
    static std::optional<Reward> ReadReward(const JsonValue& reply);
    // The reply of 406 for `missionIndex`: applied to the account whether or not the row still
    // shows; a reply ReadReward refuses applies nothing.
    static void MissionRewardReceive(int32_t eventCategory, int32_t missionIndex, const JsonValue& reply);

    eng::Ref<tk::TouchItem> m_CmdBtn;
    eng::Ref<tk::Sprite> m_BtnImg, m_BtnText, m_MoneyTypeSp, m_CheckImg;
    eng::Ref<tk::TextMesh> m_CondiText, m_GetDiaNum;

private:
    void BindParts();
    LevelEventData* eventData() const;

    int32_t m_EventCategory = -1;
    const MissionTableData* m_MissionData = nullptr;
    std::function<void()> m_Del;
    int32_t m_CurrentState = Locked;
    int32_t UserGwFlg = 0;
};

class GrowEventUI : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::GrowEventUI;
    static constexpr float START_Y = 6.f;
    static constexpr float GAP_Y = 100.f;

    void BringIn() override;
    void backPopUp() override;
    // The back key waits while the store or the 710 is out.
    bool Check_BackKeyEvent() override;

    void init();
    void set_BuyBtnState();
    void update_List();
    void TouchBuyBtn();
    void paymentPopUpResultDel(PopResult answer, const PopupParam& param);
    void TouchTodayNotShowBtn();

    // The shown growth event, none without one.
    LevelEventData* eventData() const;
    const std::vector<eng::Ref<GrowEventListItem>>& rows() const { return m_GrowEventList; }
    const std::shared_ptr<StorePurchase>& purchase() const { return m_Purchase; }

    eng::Ref<tk::TouchItem> m_BuyBtn, m_BackBtn, m_TodayNotShowBtn;
    eng::Ref<tk::TextMesh> m_GrowItemInfo, m_BuyInfo, m_TodayNotShowText;
    eng::Ref<eng::Object> m_CheckIcon, m_Tr;
    eng::Ref<tk::Sprite> m_DecoImg;
    eng::Ref<GrowEventTopObj> m_TopObj;
    eng::Ref<tk::ScrollArea> m_ScrollArea;

private:
    void Release();

    std::optional<int32_t> m_EventCategory;
    std::optional<CashStoreData> m_pCashStoreData;
    std::vector<eng::Ref<GrowEventListItem>> m_GrowEventList;
    std::shared_ptr<StorePurchase> m_Purchase;
};
