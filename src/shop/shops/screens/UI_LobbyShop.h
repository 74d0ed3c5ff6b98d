#pragma once
// The lobby shop (screen 70): five tabs, one per game-currency shop, each a scrolling grid of the
// server's rows, kept per tab until the shop rotates (at its own hours) or is refreshed for a
// price. Touching a row buys it at once; a row bought out stays, shown sold out.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "data/MoneyType.h"
#include "data/rows/ShopType.h"
#include "data/wire/Json.h"
#include "engine/DateTime.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "shop/shops/ShopList.h"
#include "ui/UIBase.h"

namespace tk {
class ScrollArea;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class Item_IconObj;
class ShopTableData;

// One row of a shop grid.
class ShopListItem : public eng::Component {
public:
    using DeleteDel = std::function<void(ShopListItem*)>;
    static constexpr const char* kLayout = "UI_RH/ShopUI/ShopListItem";
    // A horizontal move this far between press and release is a drag of the grid, not a purchase.
    static constexpr float kDragCancel = 20.f;
    // Seconds of the sold-out mark's spin and spring as a purchase lands.
    static constexpr float kSoldOutPop = 0.5f;

    // Fills and draws the row; false (with a log line) when its price does not fit 32 bits.
    bool set_Data(ShopType shopType, const ShopEntry& entry, DeleteDel del);
    void Release();
    void BuyItem();
    void pop_UnitDetailInfo();
    void Touch_Down();
    void Touch_Release();
    void Update() override;
    void BuyItemReceiveDel(const JsonValue& reply);
    void EventItemDeleteReceiveDel(const JsonValue& reply);

    // The unit price of an entry before multiple, discount and quantity.
    static int64_t UnitPrice(MoneyType itemType, int32_t itemId, MoneyType currency);

    int32_t shopIDX() const { return m_nShopIdx; }
    int32_t isEventItem() const { return m_nItemKind; }
    bool isSale() const { return m_fDiscountRate > 0.f; }
    MoneyType itemType() const { return m_ItemType; }

    ShopType m_ShopType = ShopType::None;
    int32_t m_nShopIdx = 0;
    MoneyType m_ItemType = MoneyType::None;
    int32_t m_nItemId = 0;
    int32_t m_nQuantity = 0;  // shown, with an active bonus
    MoneyType m_Currency = MoneyType::None;
    int32_t m_nPrice = 0;
    int32_t m_nItemKind = 0;
    float m_fDiscountRate = 0.f;
    float m_fMultiple = 0.f;
    bool m_bBuyFlg = false;
    bool m_bTouchLock = false;
    eng::Ref<Item_IconObj> m_Icon;
    DeleteDel EventItemDeleteDel;

    eng::Ref<tk::TouchItem> m_BuyBtn, m_DetailBtn;
    eng::Ref<eng::Object> m_IconTr, m_HeroFrame, m_TitleBack, m_EventMark, m_SoldOut;
    eng::Ref<tk::TextMesh> m_NameText, m_PriceText;
    eng::Ref<tk::Sprite> m_PriceIcon;

private:
    bool m_bPressed = false;
    eng::Vector2 m_PressPos{};
};

// The order of a grid: event rows, then sales, then soul stones, then the higher slot first.
struct ShopListItemCompare {
    // Below 0 when a goes first, 0 when they are alike.
    static int Compare(const ShopListItem& a, const ShopListItem& b);
    bool operator()(const ShopListItem* a, const ShopListItem* b) const { return Compare(*a, *b) < 0; }
};

class UI_LobbyShop : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::LobbyShopUI;
    // The shop a screen sends the player to (the soul-stone, guild, relay or arena shop; any other
    // opens the first open tab). It is followed on the first showing only.
    struct Args {
        ShopType shop = ShopType::None;
    };
    static constexpr int m_nShopNum = 5;
    static constexpr float START_X = -366.f;
    static constexpr float START_Y = 97.f;
    static constexpr float WID_TERM = 256.f;
    static constexpr float HEI_TERM = 194.f;
    static constexpr int MAX_HEI = 2;
    // The shop of each tab, in tab order.
    static constexpr std::array<ShopType, 5> kTabShops = {ShopType::NormalShop, ShopType::SoStnShop, ShopType::RankShop,
                                                         ShopType::ElbaShop, ShopType::GuildShop};

    void BringIn() override;
    void backPopUp() override;
    void Update() override;

    void set_ShopType(int tab);
    void set_ShopTab();
    void load_ItemList();
    void refresh_ItemList();
    void ItemListReceiveDel(const JsonValue& reply);
    void make_ShopList(const JsonValue& reply);
    void set_ShopList();
    void delete_EventItemList(ShopListItem* row);
    void set_TopUI();
    void set_Badges();

    static int get_TabIndex(ShopType type);
    // The bonus-quantity and sale constants of a shop (none for a shop without a tab).
    static std::optional<int32_t> BonusConstant(ShopType type);
    static std::optional<int32_t> SaleConstant(ShopType type);

    // The run's trace ("shop: <type> <n> rows"), when set.
    static inline std::function<void(std::string_view line)> onTrace;

    ShopType m_ShopType = ShopType::None;
    int m_nTabIdx = 0;
    const ShopTableData* m_ShopData = nullptr;
    std::array<std::vector<eng::Ref<ShopListItem>>, 5> m_ItemList{};
    std::array<int32_t, 5> m_nRefreshCount{};
    // The tab was answered with an empty list: it is not asked again until the caches go.
    std::array<bool, 5> m_bLoaded{};
    eng::DateTime m_RefreshCheckTime{};
    bool m_bUpdateFlag = false;
    float fRunTime = 0.f;
    bool bRefreshSound = false;
    std::array<eng::Ref<eng::Object>, 10> dic_evtIconObj{};

    std::array<eng::Ref<tk::TouchItem>, 5> m_TabBtn{};
    std::array<eng::Ref<tk::Sprite>, 5> m_TabTitle{};
    eng::Ref<tk::ScrollArea> m_ScrollArea;
    eng::Ref<eng::Object> m_ListTr, m_RefreshTimeObj;
    eng::Ref<tk::TouchItem> m_RefreshBtn;
    eng::Ref<tk::TextMesh> m_RefreshTimeText, m_RefreshPriceText;
    eng::Ref<tk::Sprite> m_RefreshPriceIcon;

private:
    void ClearTab(int tab);
    void ClearAll();
    void SetContentLength();
    bool m_bFirstShown = false;
};

void RegisterLobbyShopLayouts();
