#pragma once
// The skin shop (screen 160): every hero skin of the reference data in a sideways list, filtered by
// the hero's job or by the heroes the player owns. Only eight row objects exist; they are moved
// and refilled as the first visible index changes, one move per index crossed. A row buys its
// skin (BuySkn 719), wears it (ChgSkn 720) or shows it is worn; a tap on its model opens the model
// popup on that skin.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/MoneyType.h"
#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

namespace eng {
class Object;
}
namespace tk {
class ScrollArea;
class SlicedSprite;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class TextLabel;
class UnitSkinTableData;

enum class SkinSortType : int32_t { Tanker = 0, Dealer = 1, Supporter = 2, Have = 3, Max = 4 };

class UnitSkinListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/UnitSkinListItem";
    static constexpr float kTapMoveLimit = 20.f;
    static constexpr int kLockText = 48;    // UnitUIText
    static constexpr int kNotOwnedText = 49;  // UnitUIText
    static constexpr int kBuyQuestion = 51;   // PopUpText

    void init(std::function<void()> refresh);
    void set_UnitSkin(const UnitSkinTableData* skin);
    void set_ActiveDecoLine(bool on);
    void updateBtnState();
    void Release();
    const UnitSkinTableData* skinTable() const { return m_SkinTableData; }

    void TouchBuyBtn();
    void buySkinPopUpResultDel(bool yes);
    // `heroId`: the hero of the skin asked for (the row may show another one by the reply).
    void reciveBuySkinResult(const JsonValue& data, int32_t heroId);
    void TouchUseBtn();
    void Touch_Down();
    void Touch_Move();
    void Touch_Release();
    void open_UnitInfo();
    void set_SaleObjCheck();
    void release_UnitAsset();
    void unitLoadComDel(const std::string& name);

    int32_t ListIndex = -1;
    eng::Ref<tk::TextMesh> m_SkinNameText, m_SkinEffectText, m_LockText;
    eng::Ref<tk::SlicedSprite> m_SkinNameBack, m_SkinEffectBack, m_LockBack;
    eng::Ref<tk::TouchItem> m_ActiveBtn, m_BuyBtn;
    eng::Ref<eng::Object> m_UsingBtn;
    eng::Ref<tk::TextMesh> m_BuyPrice;
    eng::Ref<tk::Sprite> m_BuyMoney;
    eng::Ref<tk::TouchItem> m_UnitInfoBtn;
    eng::Ref<eng::Object> m_UnitObjTr, m_DecoLine;
    std::function<void()> m_RefreshDel;
    eng::Ref<eng::Object> m_UnitObj;
    std::string m_UnitAssetName;
    const UnitSkinTableData* m_SkinTableData = nullptr;
    eng::Ref<eng::Object> SaleObj;
    eng::Ref<tk::TextMesh> SaleText;
    int32_t m_nPrice = 0;
    bool bTouch = false;
    eng::Vector2 touchStartPos;

private:
    bool owned() const;
};

class UI_SkinShop : public UIBase {
public:
    static constexpr float ListItemWidth = 230.f;
    static constexpr float m_StartX = -405.f;
    static constexpr int m_nMaxListNum = 8;
    static constexpr int kNoInApp = 39;  // PopUpText
    static constexpr std::array<MoneyType, 6> m_MoneyTypeArr = {MoneyType::GoBell, MoneyType::Gold,  MoneyType::RedCo,
                                                                MoneyType::BlkCo,  MoneyType::ActPw, MoneyType::HnrCo};

    void Awake() override;
    void BringIn() override;
    void Dismiss() override;
    void refreshValue() override;
    void backPopUp() override;

    void init();
    void Refresh();
    void Release();
    void set_Type(SkinSortType type);
    void UpdateListGraphics();
    void listItemMove(int nowIndex, int nextIndex);
    void update_SkinListItem(int row, int listIndex, const UnitSkinTableData* skin, int count);
    void UpdateUserPointAll();
    void OnScroll();
    void click_TypeBtn(int type);
    void BackBtnUI();
    void Touch_GoBell();
    void Touch_Gold();

    const std::vector<const UnitSkinTableData*>& skinTableList() const { return m_SkinTableList; }
    const std::vector<const UnitSkinTableData*>& sortSkinTableList() const { return m_SortSkinTableList; }

    int32_t m_nFirstVisibleItemIndex = 0;
    float m_nScrollOffset = 0.f;
    int32_t m_nNowVisibleIndex = 0;
    eng::Ref<tk::TouchItem> m_BackBtn, m_BuyGoldBtn, m_BuyDiaBtn;
    std::array<eng::Ref<tk::TextMesh>, 6> m_MoneyText{};
    std::array<eng::Ref<tk::TouchItem>, 4> m_TypeBtn{};
    std::array<eng::Ref<tk::SlicedSprite>, 4> m_TypeBtnImg{};
    std::vector<const UnitSkinTableData*> m_SkinTableList;
    std::vector<const UnitSkinTableData*> m_SortSkinTableList;
    eng::Ref<tk::ScrollArea> m_Scroll;
    eng::Ref<eng::Object> m_ListTr;
    std::vector<eng::Ref<UnitSkinListItem>> m_UnitSkinObjList;
    float m_ListItemPos_y = 0.f, m_ListItemPos_z = 0.f;
    SkinSortType m_SortType = SkinSortType::Max;
    bool m_bUpDateScroll = true;
    // Rows moved and refilled by scrolling since the screen was built (the benchmark reads it).
    int64_t recycledRows = 0;

private:
    void Bind();
    void Subscribe(bool on);
    bool m_bBound = false;
    bool m_bInit = false;
};

void RegisterSkinShopLayouts();
