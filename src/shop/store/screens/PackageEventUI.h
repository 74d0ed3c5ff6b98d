#pragma once
// The package sale events: the screen of them all (161, "UI_RH/EventUI/UIEventPackage"), one row
// per event of the event manager's list, which stays open after a purchase and redraws only the
// bought row; and the single-event screen (76 for the list's first event, 77 for its second),
// which closes after a purchase. A purchase counts on the event's record only through the 710
// reply that grants it, and the event's index goes with it as "EvIdx". Defined in
// shop/store/screens/.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/rows/EconomyTables.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Ref.h"
#include "ui/PopUpManager.h"
#include "ui/UIBase.h"

namespace tk {
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class CustomGrid;
class Item_IconObj;
class PackageEventData;
class StorePurchase;
class UIEventPackage;

namespace packagesale {
// "HH:MM:SS" below a day, else "<days><TimeText 8>  HH:MM:SS", in GuildUIText 72.
std::string Countdown(const eng::TimeSpan& left);
// The event at `index` of the manager's list, none past its end.
PackageEventData* EventAt(size_t index);
}  // namespace packagesale

// One event of the list screen.
class UIEventPackageItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/EventUI/UIEventPackageItem";
    static constexpr float kIconScale = 0.9f;
    static constexpr float kGreyTint = 122.f / 255.f;

    void Start() override;
    // The row of event `eventIndex` on `screen`, which takes its purchase.
    void SetData(size_t eventIndex, UIEventPackage* screen);
    void MakeItemInfo();
    void RefreshBuyBtnState();
    void OnClick_Buy();

    PackageEventData* packageEventData() const { return packagesale::EventAt(m_EventIndex); }
    const std::optional<CashStoreData>& cashStoreData() const { return m_CashStoreData; }
    const std::vector<eng::Ref<Item_IconObj>>& icons() const { return m_Icons; }

    eng::Ref<tk::TextMesh> TxtOriPrice, TxtOriPriceTitle, TxtBuyPrice, TxtBuyCnt;
    eng::Ref<tk::TouchItem> BtnBuyObj;
    eng::Ref<tk::Sprite> ImgBtnBuy;
    eng::Ref<eng::Object> CheckIconObj, IconArrow;
    eng::Ref<CustomGrid> ItemGrid;

private:
    void BindParts();

    // The event by its place in the manager's list: the records live there and are rebuilt with it.
    size_t m_EventIndex = 0;
    eng::Ref<UIEventPackage> m_Screen;
    std::optional<CashStoreData> m_CashStoreData;
    std::vector<eng::Ref<Item_IconObj>> m_Icons;
};

class UIEventPackage : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::UI_EventPackage;

    void BringIn() override;
    void Update() override;
    void backPopUp() override;
    bool Check_BackKeyEvent() override;

    void init();
    void MakePackage(size_t eventIndex);
    // The row's purchase: ignored while another purchase is out, so a reply counts on its own event.
    void TouchBuy(size_t eventIndex, const CashStoreData& product, std::function<void()> refresh);
    void paymentPopUpResultDel(PopResult answer, const PopupParam& param);
    void TouchTodayNotShoBtn();

    const std::vector<eng::Ref<UIEventPackageItem>>& rows() const { return m_Rows; }
    const std::shared_ptr<StorePurchase>& purchase() const { return m_Purchase; }

    eng::Ref<tk::TouchItem> BackBtn, TodayNotShowBtn;
    eng::Ref<tk::TextMesh> TxtTitle, TxtPackageInfo, TxtBuyInfo, TxtTodayNotShow, TxtEndTime;
    eng::Ref<CustomGrid> PackageListGrid;

private:
    void UpdateCountdown();

    eng::DateTime m_EndTime;
    eng::TimeSpan checkSpanTime;
    std::string tempStr;
    std::optional<size_t> buyPackageEventData;
    std::optional<CashStoreData> buyCashStoreData;
    std::function<void()> buyRefreshDel;
    std::vector<eng::Ref<UIEventPackageItem>> m_Rows;
    std::shared_ptr<StorePurchase> m_Purchase;
};

// One event on its own: 76 the list's first, 77 its second.
class PackageEventUI : public UIBase {
public:
    static constexpr float ITEM_WID = 95.f;

    void BringIn() override;
    void Update() override;
    void backPopUp() override;
    bool Check_BackKeyEvent() override;

    void init();
    void set_BuyBtnState();
    void make_ItemIconObj(MoneyType type, int32_t id, int64_t count, int32_t index, int32_t icons);
    eng::Vector3 get_Position(int32_t index, int32_t icons) const;
    void TouchBuyBtn();
    void paymentPopUpResultDel(PopResult answer, const PopupParam& param);
    void TouchTodayNotShoBtn();

    PackageEventData* eventData() const { return m_EventIndex ? packagesale::EventAt(*m_EventIndex) : nullptr; }
    const std::vector<eng::Ref<Item_IconObj>>& icons() const { return m_ItemList; }
    const std::shared_ptr<StorePurchase>& purchase() const { return m_Purchase; }

    eng::Ref<tk::TouchItem> m_BuyBtn, m_BackBtn, m_todayNotShowBtn;
    eng::Ref<tk::TextMesh> m_todayNotShowText, m_titleText, m_PackageInfo, m_BuyInfo, m_oriPriceText, m_buyPriceText,
        m_EndTimeText;
    eng::Ref<eng::Object> m_Tr, m_CheckIcon;

private:
    void UpdateCountdown();
    void Release();

    std::optional<size_t> m_EventIndex;
    std::optional<CashStoreData> m_pCashStoreData;
    std::vector<eng::Ref<Item_IconObj>> m_ItemList;
    eng::Vector3 m_ListItemPos{0.f, 0.f, 0.f};
    eng::DateTime m_EndTime;
    eng::TimeSpan checkSpanTime;
    std::string tempStr;
    std::shared_ptr<StorePurchase> m_Purchase;
};
