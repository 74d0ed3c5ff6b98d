#pragma once
// The VIP ladder's screens: a VIP shop row of the cash shop's two VIP tabs, the special item panel
// of the benefit guide, the benefit guides (popup 27 and the plain one) and the VIP-needed popup
// (17). VIP items are bought for game currency with request 717, once while the server's list
// marks them buyable.
#include <cstdint>
#include <optional>
#include <vector>

#include "data/rows/GetItemData.h"
#include "data/rows/ShopType.h"
#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/PopUpManager.h"

namespace tk {
class ScrollArea;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class Item_IconObj;
class VIPShopData;

namespace vipshop {

// Each reward list of a 717 reply takes at most this many entries.
constexpr size_t kMaxEntries = 100;

// Applies the reward lists of a 717 reply to the account: one grant per entry, measured as the
// new total less what was held; heroes are marked new with a grant of count 0 and their entries
// go to `heroes` (for their popups) with their third value 0, as do the "SoStnLog" entries.
// Lists past kMaxEntries and short entries are logged and left out.
void ApplyRewards(const JsonValue& reply, std::vector<GetItemData>& grants, std::vector<JsonValue>& heroes);

}  // namespace vipshop

// What a VIP row and the guide's special panel share: the item, its button, the buy attempt and
// the reply of 717.
class VIPShopItemBase : public eng::Component {
public:
    static constexpr float kDragCancel = 20.f;

    int32_t shopType() const { return m_nShopType; }
    int32_t shopIndex() const { return m_nShopIdx; }
    bool buyable() const { return m_nBuyFlg == 1; }
    const std::vector<eng::Ref<Item_IconObj>>& icons() const { return m_Icons; }

    // Marks the item bought, as a 717 reply does, without a request.
    void set_Bought();
    void BuyAttempt();
    void Touch_Down();
    void Touch_Release();
    void Update() override;
    void OnDestroy() override;

    eng::Ref<eng::Object> m_IconTr, m_PriceGroup, m_CheckMark, m_Arrow;
    eng::Ref<tk::Sprite> m_PriceIcon, m_BtnSprite;
    eng::Ref<tk::TextMesh> m_PriceText, m_BtnText;
    eng::Ref<tk::TouchItem> m_BuyBtn;

protected:
    // Finds the parts shared by both layouts and hooks the buy button.
    void BindParts();
    void SetItem(const VIPShopData& item);
    void ReleaseIcons();
    void SetButtonState();
    // The row's steps before the price check (the alchemy bag); false stops the attempt.
    virtual bool CheckBeforePrice() { return true; }
    // Whether a bought item is marked in the event manager's limited list, and who hears of it.
    virtual bool MarksLimitedList() const { return m_nShopType == int32_t(ShopType::VIPSpecialShop); }
    virtual Delegate_Int BoughtCallback() const { return {}; }

    bool m_bHasItem = false;
    int32_t m_nShopType = 0, m_nShopIdx = 0, m_nPriceType = 0, m_nPrice = 0, m_nBuyFlg = 0;
    std::vector<eng::Ref<Item_IconObj>> m_Icons;

private:
    void SendBuy();
    bool m_bPressed = false;
    eng::Vector2 m_PressPos{};
};

// One VIP shop row (layout "UI_RH/ShopUI/VIPShopListItem").
class VIPShopListItem : public VIPShopItemBase {
public:
    static constexpr const char* kLayout = "UI_RH/ShopUI/VIPShopListItem";
    static constexpr float kIconScale = 0.75f;
    static constexpr float kIconStep = 76.f;

    void set_Data(const VIPShopData& item);
    bool hasAlchemy() const { return m_bAlchemy; }

    eng::Ref<tk::TextMesh> m_NeedLevelText, m_RegularLabel, m_RegularValue;

protected:
    bool CheckBeforePrice() override;

private:
    bool m_bAlchemy = false;
};

// The special item of a level inside the benefit guide.
class VIPSpShopObjUI : public VIPShopItemBase {
public:
    static constexpr float kIconStep = 100.f;

    void Init();
    void set_Data(const VIPShopData& item);
    // Called with the shop index once a purchase of the panel's item is answered.
    Delegate_Int m_BoughtDel;

protected:
    bool MarksLimitedList() const override { return true; }
    Delegate_Int BoughtCallback() const override { return m_BoughtDel; }
};

// The benefit guide (popup 27): the levels' benefit texts paged, each level's special item, the
// VIP points and the way to the cash shop.
class VIPBenefitGuide2 : public PopupControl {
public:
    static constexpr PopUpUI kPopUpUI = PopUpUI::VIPBenefitGuide2;

    void initPopUp(std::optional<PopupData> popupData) override;
    // Stays hidden until the special list is in.
    void BringIn() override;
    int32_t shownLevel() const { return m_nLevel; }
    VIPSpShopObjUI* specialPanel() const { return m_SpPanel.get(); }

    eng::Ref<tk::TextMesh> m_TitleText, m_BenefitText, m_PointText;
    eng::Ref<tk::TouchItem> m_PrevBtn, m_NextBtn, m_CloseBtn, m_CashShopBtn;
    eng::Ref<eng::Object> m_SpHolder;
    eng::Ref<VIPSpShopObjUI> m_SpPanel;
    eng::Ref<tk::ScrollArea> m_Scroll;

private:
    void ShowGuide();
    void Draw();
    void Page(int32_t step);
    void OpenCashShop();
    int32_t m_nLevel = 1;
    bool m_bReady = false;
};

// The same guide without points, special item and cash-shop button; no popup kind opens it.
class VIPBenefitGuide : public PopupControl {
public:
    void initPopUp(std::optional<PopupData> popupData) override;
    int32_t shownLevel() const { return m_nLevel; }
    eng::Ref<tk::TextMesh> m_TitleText, m_BenefitText;
    eng::Ref<tk::TouchItem> m_PrevBtn, m_NextBtn, m_CloseBtn;

private:
    void Draw();
    int32_t m_nLevel = 1;
};

// Tells that a higher VIP level is needed (popup 17), with the way to the benefit guide.
class VIPGuidePopControl : public PopupControl {
public:
    static constexpr PopUpUI kPopUpUI = PopUpUI::VIPGuidePop;
    void initPopUp(std::optional<PopupData> popupData) override;
    eng::Ref<tk::TextMesh> m_MainText;
    eng::Ref<tk::TouchItem> m_GuideBtn, m_ExitBtn;
};
