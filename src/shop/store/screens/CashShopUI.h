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
#include "data/wire/Json.h"
#include "engine/DateTime.h"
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
class VIPShopListItem;
class ShopListItem;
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
    // The soul-stone grid: two rows a column.
    static constexpr int MAX_HEI = 2;
    static constexpr float WID_TERM = 256.f;
    static constexpr float HEI_TERM = 194.f;
    static constexpr float SOUL_START_X = -366.f;
    static constexpr float SOUL_START_Y = 97.f;

    // An open cash shop on top switches to its diamond tab (nothing when that tab is shown).
    static void goToGoBellShop();

    void BringIn() override;
    void backPopUp() override;
    // The soul-stone tab's reset clock, only while that tab is shown.
    void Update() override;
    // The back key does nothing while the store or the 710 is out.
    bool Check_BackKeyEvent() override;

    void set_Tab(CashShopType tab);
    CashShopType currentTab() const { return m_Tab; }
    void updateVipInfo();
    void listItemClickDel(const CashStoreData& product);
    void paymentPopUpResultDel(PopResult answer, const PopupParam& param);
    void buyVIPSpShopDel(int shopIndex);
    // The soul-stone shop's list (703) or paid refresh (704) answered.
    void SoulListReceive(const JsonValue& reply);
    void refresh_SoulList();
    void delete_EventItemList(ShopListItem* row);

    // The store product rows in their order on the diamond tab.
    const std::vector<eng::Ref<CashShopListItem>>& diaRows() const { return m_DiaRows; }
    // The VIP shop rows of the daily and the limited tab, in the server's list order.
    const std::vector<eng::Ref<VIPShopListItem>>& vipRows(CashShopType tab) const {
        return tab == CashShopType::VIPLimitShop ? m_LimitRows : m_DailyRows;
    }
    const std::vector<eng::Ref<ShopListItem>>& soulRows() const { return m_SoulRows; }
    eng::DateTime soulResetTime() const { return m_SoulResetTime; }
    const std::shared_ptr<StorePurchase>& purchase() const { return m_Purchase; }
    bool offerChanged() const { return m_bOfferChanged; }

    // The run's trace ("cashshop: tab <n>, <k> rows"), when set.
    static inline std::function<void(std::string_view line)> onTrace;

    eng::Ref<tk::TextMesh> m_VipLevelText, m_VipPointText, m_NextLevelText;
    eng::Ref<tk::Sprite> m_VipBar;
    eng::Ref<eng::Object> m_GuideObj, m_ListTr, m_VipTitleBack;
    eng::Ref<tk::ScrollArea> m_ScrollArea;
    eng::Ref<tk::TouchItem> m_VipBenefitBtn, m_RefreshBtn;
    eng::Ref<tk::Sprite> m_RefreshPriceIcon;
    eng::Ref<tk::TextMesh> m_RefreshPriceText, m_ResetTimeText;
    std::array<eng::Ref<tk::TouchItem>, kTabCount> m_TabBtn{};
    std::array<eng::Ref<tk::Sprite>, kTabCount> m_TabBack{};
    std::array<eng::Ref<eng::Object>, kTabCount> m_TabInfo{};

private:
    void MakeDiaRows();
    void MakeVIPRows(CashShopType tab);
    void ShowSoulTab();
    void PlaceSoulRows();
    void ClearSoulRows();
    void SetSoulClock();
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
    std::vector<eng::Ref<CashShopListItem>> m_DiaRows;
    std::vector<eng::Ref<VIPShopListItem>> m_DailyRows, m_LimitRows;
    std::vector<eng::Ref<ShopListItem>> m_SoulRows;
    const ShopTableData* m_SoulShopData = nullptr;
    int32_t m_nSoulRefreshCount = 0;
    eng::DateTime m_SoulResetTime{};
    bool m_bSoulUpdate = false;
    // An answered empty list is not asked for again until the reset clock asks.
    bool m_bSoulLoaded = false;
    bool m_bSoulRefreshSound = false;
    float m_fSoulTick = 0.f;
};
