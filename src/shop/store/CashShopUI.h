#pragma once
// The cash shop (screen 71, "UI_RH/ShopUI/UI_CashShop"): diamonds and the monthly passes for real
// money through the store purchase path, the VIP ladder's bar, the two VIP shops and the
// soul-stone shop. The rows are built on the first visit of their tab and kept for the screen's
// life. The screen and its rows are defined in shop/store/screens/.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "data/rows/EconomyTables.h"
#include "engine/Ref.h"
#include "ui/PopUpManager.h"
#include "ui/UIBase.h"

namespace tk {
class ScrollArea;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class CashShopListItem;
class StorePurchase;

enum class CashShopType : int32_t { DiaShop = 0, VIPDailyShop = 1, VIPLimitShop = 2, SoStnShop = 3 };

class CashShopUI : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::CashShopUI;
    static constexpr float BarWidth = 304.f;
    static constexpr float BarHeight = 34.f;
    static constexpr float START_X = -360.f;
    static constexpr float TERM = 260.f;
    static constexpr int kTabCount = 4;
    static constexpr const char* kTabOn = "Shop_Titletag_01_on";
    static constexpr const char* kTabOff = "Shop_Titletag_01_off";

    // An open cash shop on top switches to its diamond tab (nothing when that tab is shown).
    static void goToGoBellShop();

    void BringIn() override;
    void backPopUp() override;
    // The back key does nothing while the store or the 710 is out.
    bool Check_BackKeyEvent() override;

    void set_Tab(CashShopType tab);
    CashShopType currentTab() const { return m_Tab; }
    void updateVipInfo();
    void listItemClickDel(const CashStoreData& product);
    void paymentPopUpResultDel(PopResult answer, const PopupParam& param);
    void buyVIPSpShopDel(int shopIndex);

    // The store product rows in their order on the diamond tab.
    const std::vector<CashShopListItem*>& diaRows() const { return m_DiaRows; }
    const std::shared_ptr<StorePurchase>& purchase() const { return m_Purchase; }
    bool offerChanged() const { return m_bOfferChanged; }

    // The run's trace ("cashshop: tab <n>, <k> rows"), when set.
    static inline std::function<void(std::string_view line)> onTrace;

    eng::Ref<tk::TextMesh> m_VipLevelText, m_VipPointText, m_NextLevelText;
    eng::Ref<tk::Sprite> m_VipBar;
    eng::Ref<eng::Object> m_GuideObj, m_ListTr, m_VipTitleBack;
    eng::Ref<tk::ScrollArea> m_ScrollArea;
    eng::Ref<tk::TouchItem> m_VipBenefitBtn;
    std::array<eng::Ref<tk::TouchItem>, kTabCount> m_TabBtn{};
    std::array<eng::Ref<tk::Sprite>, kTabCount> m_TabBack{};
    std::array<eng::Ref<eng::Object>, kTabCount> m_TabInfo{};

private:
    void MakeDiaRows();
    void PlaceRows(std::vector<eng::Object*> rows);
    void ShowTab();
    void SetTopBar();
    // The purchase's steps of this screen.
    void RememberOffer();
    void AfterApply();
    void AfterToast();

    CashShopType m_Tab = CashShopType::DiaShop;
    bool m_bFirstShown = false;
    bool m_bOfferWasOpen = false;
    bool m_bOfferChanged = false;
    std::shared_ptr<StorePurchase> m_Purchase;
    std::vector<CashShopListItem*> m_DiaRows;
};
