#pragma once
// The cash shop's store product row, its purchase notice and the VIP level-up popup (23).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "data/MoneyType.h"
#include "data/rows/EconomyTables.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "shop/store/screens/CashShopUI.h"
#include "ui/PopUpManager.h"

namespace tk {
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk

namespace storelayout {
// A label centred on its position that shrinks to its width, for the store screens' layouts.
eng::Object* CentredLabel(eng::Object* parent, std::string name, eng::Vector3 pos, int maxWidth);
}  // namespace storelayout

// One store product of the diamond tab.
class CashShopListItem : public eng::Component {
public:
    using PaymentClickDel = std::function<void(const CashStoreData& product)>;
    static constexpr const char* kLayout = "UI_RH/ShopUI/CashShopListItem";
    static constexpr int32_t MONTH_PAY_TOT = 5000;
    static constexpr int32_t ANY_SOUL_STN_MONTY_PAY_TOT = 400;
    static constexpr int32_t PREMIUM_MONTH_PAY = 16500;
    // A sideways move this far between press and release drags the list instead of buying.
    static constexpr float kDragCancel = 20.f;
    static constexpr float kSubWidth = 225.f;

    static bool IsPass(MoneyType type);
    // The pass's end time lies after now.
    static bool PassActive(MoneyType type);
    static std::string PassEndTime(MoneyType type);
    static int32_t PassPerDay(MoneyType type);

    void set_Data(const CashStoreData& product, PaymentClickDel del);
    void refresh();
    void Touch_Down();
    void Touch_Release();
    void Update() override;

    const CashStoreData& product() const { return *m_Product; }
    bool locked() const { return m_bTouchLock; }
    bool doubleBonus() const { return m_bDoubleBonus; }

    eng::Ref<tk::Sprite> m_Icon, m_PassBadge, m_BtnSprite, m_MoneyIcon;
    eng::Ref<tk::TextMesh> m_NameText, m_VipPointText, m_PriceText, m_SubText1, m_SubText2, m_TotalText, m_OfferText;
    eng::Ref<eng::Object> m_RecommendIcon, m_LimitedIcon, m_OfferBadge;
    eng::Ref<tk::TouchItem> m_BuyBtn;

private:
    void SetSubTexts();
    std::optional<CashStoreData> m_Product;
    PaymentClickDel m_ClickDel;
    bool m_bTouchLock = false;
    bool m_bDoubleBonus = false;
    bool m_bPressed = false;
    eng::Vector2 m_PressPos{};
};

// The withdrawal notice of the paid-product layouts: shown in Korean only.
class CashWarningObj : public eng::Component {
public:
    static constexpr const char* kKoreanNotice =
        "구매 후 7일이 경과되었거나 우편함에서 상품 수령,\n혹은 사용 시 청약철회가 불가능한 상품입니다.";
    void Start() override;
    void OpenTerms();
    eng::Ref<tk::TextMesh> m_Text;
    eng::Ref<tk::TouchItem> m_DetailBtn;
};

// One VIP level gained (popup 23): counts only while on top, closes on a press after 0.5 s or
// alone after 10 s, and plays the level-up sound each time it comes into view.
class VipLevelUpPopup : public PopupControl {
public:
    static constexpr PopUpUI kPopUpUI = PopUpUI::VipLevelUpPopup;
    static constexpr float kCloseTime = 10.f;
    static constexpr float kClickTime = 0.5f;
    static constexpr float kBackOpen = 0.3f;

    void initPopUp(std::optional<PopupData> popupData) override;
    void BringIn() override;
    void Update() override;
    void TouchMask();

    int32_t level() const { return m_nLevel; }
    float runTime() const { return m_fRunTime; }

    eng::Ref<eng::Object> m_BackPanel;
    eng::Ref<tk::TextMesh> m_LevelText, m_InfoText;
    eng::Ref<tk::TouchItem> m_Mask;

private:
    int32_t m_nLevel = 0;
    float m_fRunTime = 0.f;
    bool m_bClosed = false;
};
