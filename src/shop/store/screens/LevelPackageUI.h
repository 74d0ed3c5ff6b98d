#pragma once
// The paid package offer screens: one class for the level packages (145 to 147) and the seasonal
// packages (163 to 175), each kind's differences in one table row; the month package (181) adds a
// downloaded background; the repeatable package (152) is its own screen (OverlapPackageUI.h). Each
// shows what the package grants as item lines, its VIP points, the store price beside a higher
// crossed-out one, a buy button (the store purchase path, no question) and a don't-show-today
// button, and closes back to the lobby after a purchase. Defined in shop/store/screens/.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/rows/EconomyTables.h"
#include "data/rows/GetItemData.h"
#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "platform/Http.h"
#include "ui/PopUpManager.h"
#include "ui/UIBase.h"

namespace tk {
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class CustomGrid;
class Item_IconObj;
class StorePurchase;

// The crossed-out and the sale price of a package product.
namespace packageprice {
struct Texts {
    std::string crossed;
    std::string sale;
};
// A store price above 0: "<currency code> <price × multiplier>" (thousands separators, at most two
// decimals) and the store's own price text. Without one: ShopUIText 7 with the cash number ×
// `fallbackMultiplier` and with the cash number.
Texts For(const CashStoreData& product, int32_t multiplier, int32_t fallbackMultiplier);
// "<code> <value>" with the value written "#,0.##".
std::string Crossed(const std::string& currencyCode, double value);
}  // namespace packageprice

namespace packagelayout {
// The screens' depth: in front of the lobby they come over, behind the top and bottom bars.
inline constexpr float kFrontZ = -30.f;
// The parts every package screen has: the panel (unless the screen brings its own picture), the
// back button, the VIP points, the prices, the buy button with the bought mark and the
// don't-show-today button.
eng::Object* Frame(const std::string& name, bool panel);
// A package picture loaded for `expected` shown on `back` at its own size; another name (an
// earlier load) is left alone.
void ShowLoadedTexture(tk::Sprite* back, const std::string& name, const std::string& expected);
}  // namespace packagelayout

// One granted item of a package screen: its icon and its count.
class LevelPackageListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/LevelPackageListItem";
    void set_ItemData(const GetItemData& item, bool hideDecoCount);
    void Release();

    const GetItemData& itemData() const { return m_ItemData; }
    Item_IconObj* icon() const { return m_ItemIcon.get(); }

    eng::Ref<eng::Object> m_ItemIconTr, LineDecoObj;
    eng::Ref<tk::TextMesh> m_ItemCountText;

private:
    eng::Ref<Item_IconObj> m_ItemIcon;
    GetItemData m_ItemData{MoneyType::None, 0, 0, -1};
};

// Which purchase flag of the level package manager a kind sets after its purchase.
enum class PackageFlag : int32_t { None, Halloween, OneTime };

class LevelPackageUI : public UIBase {
public:
    static constexpr float kListGap = 112.f;
    // A reply list longer than this is cut there, with a log line.
    static constexpr size_t kMaxReplyEntries = 100;

    // A screen kind's differences from the model (the level packages 145 to 147).
    struct Kind {
        UI_InfoType screen;
        int32_t package;     // 0: from the kind (the level packages) or the open argument (181)
        int32_t titleText;   // EventUIText of TxtTitle, -1 none
        int32_t periodText;  // EventUIText of TxtPackagePeriod, -1 none
        bool infoText;       // PopUpText 55 with the highest level
        PackageFlag flag;
        enum class Texture : int32_t { Background, Callback, NoCallback, None } texture;
        bool model;          // title sprite, background picture, lines at −112 × k
    };
    static const Kind* KindOf(UI_InfoType screen);

    void BringIn() override;
    void backPopUp() override;
    // The back key waits while the store or the 710 is out.
    bool Check_BackKeyEvent() override;

    void TouchBuyBtn();
    void paymentPopUpResultDel(PopResult answer, const PopupParam& param);
    void TouchTodayNotShoBtn();
    void set_BuyBtnState();
    // The reply's item lists as new totals: "SoStn", "PmtMtrLst", "UpMtrLst", "EtcItLst", "Goods".
    static void update_LevelPackage(const JsonValue& reply);

    int32_t packageNum() const { return m_nPackageNum; }
    const Kind& kind() const { return m_Kind; }
    const std::vector<eng::Ref<LevelPackageListItem>>& itemLines() const { return m_LevelPackageItemList; }
    const std::shared_ptr<StorePurchase>& purchase() const { return m_Purchase; }
    const std::string& imageName() const { return m_sImgName; }

    // The run's trace ("package: <screen> <index>, <k> lines"), when set.
    static inline std::function<void(std::string_view line)> onTrace;

    eng::Ref<tk::TouchItem> m_BuyBtn, m_BackBtn, m_NotTodayBtn;
    eng::Ref<tk::TextMesh> m_todayNotShowText, m_GLvPointText, m_OriPriceText, m_SalePriceText, m_InfoText;
    eng::Ref<tk::TextMesh> TxtTitle, TxtChance, TxtPackagePeriod;
    eng::Ref<eng::Object> m_GetItemTr, m_CheckIcon;
    eng::Ref<CustomGrid> GetItemGrid;
    eng::Ref<tk::Sprite> m_TitleTextImg, m_UnitBackImg;

protected:
    // The package this screen shows, from its kind or its open argument; 0 when none.
    virtual int32_t PackageIndex() const;
    virtual void init();
    virtual void Release();
    void loadLevelPackageEndDel(const std::string& name);

    Kind m_Kind{};
    int32_t m_nPackageNum = 0;
    const LevelPackageTableData* m_LevelPackageTable = nullptr;
    std::optional<CashStoreData> m_CashStoreData;
    std::vector<eng::Ref<LevelPackageListItem>> m_LevelPackageItemList;
    std::string m_sImgName;
    std::shared_ptr<StorePurchase> m_Purchase;

private:
    void MakeLines();
    void SetPrices();
};

// The month packages (index above 13) with their downloaded background, kept in a file cache
// under the resource folder: "<FileDownUrl>/MonthPackage/<Base64 of the address>".
class UIMonthLevelPackage : public LevelPackageUI {
public:
    static constexpr double kTimeoutSeconds = 30.0;
    static constexpr size_t kMaxBytes = size_t{4} * 1024 * 1024;
    // The cache file of a picture address; none when the name would leave the cache folder.
    static std::optional<std::filesystem::path> CachePath(const std::string& address);

    bool fetching() const { return m_request != 0; }
    bool hasPicture() const { return m_bPicture; }

    eng::Ref<eng::Object> m_AllObj;
    eng::Ref<tk::Sprite> m_BackImgTexture;

protected:
    int32_t PackageIndex() const override;
    void init() override;
    void Release() override;

private:
    void LoadImg(const std::filesystem::path& file);
    void DownLoadImage(const std::string& address);
    void FetchEnded();
    bool ShowPicture(const std::string& name, const std::string& bytes);

    platform::HttpRequestId m_request = 0;
    bool m_bPicture = false;
};
