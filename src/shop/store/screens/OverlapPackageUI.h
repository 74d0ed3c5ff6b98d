#pragma once
// The repeatable package (screen 152, "UI_RH/EventUI/OverlapPackageUI"): the first row of the
// overlap package table sold as the cash store product (75, 2) any number of times. No bought
// state: the buy button stays enabled, and the screen closes after each granted purchase. Defined
// in shop/store/screens/.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/rows/EconomyTables.h"
#include "engine/Ref.h"
#include "ui/PopUpManager.h"
#include "ui/UIBase.h"

namespace tk {
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class LevelPackageListItem;
class StorePurchase;

class OverlapPackageUI : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::OverlapPackageUI;
    static constexpr float kListGap = 112.f;
    static constexpr int32_t kTitleImage = 337;

    void BringIn() override;
    void backPopUp() override;
    bool Check_BackKeyEvent() override;

    void TouchBuyBtn();
    void paymentPopUpResultDel(PopResult answer, const PopupParam& param);
    void TouchTodayNotShoBtn();
    void set_BuyBtnState();

    int32_t packageNum() const { return m_nPackageNum; }
    const std::vector<eng::Ref<LevelPackageListItem>>& itemLines() const { return m_LevelPackageItemList; }
    const std::shared_ptr<StorePurchase>& purchase() const { return m_Purchase; }
    bool hasProduct() const { return m_CashStoreData.has_value(); }

    eng::Ref<tk::TouchItem> m_BuyBtn, m_BackBtn, m_NotTodayBtn;
    eng::Ref<tk::TextMesh> m_todayNotShowText, m_GLvPointText, m_OriPriceText, m_SalePriceText, m_InfoText;
    eng::Ref<eng::Object> m_GetItemTr, m_CheckIcon;
    eng::Ref<tk::Sprite> m_TitleTextImg, m_UnitBackImg;

private:
    void init();
    void Release();
    void loadLevelPackageEndDel(const std::string& name);

    int32_t m_nPackageNum = 0;
    std::optional<OverlapPackageTableData> m_LevelPackageTable;
    std::optional<CashStoreData> m_CashStoreData;
    std::vector<eng::Ref<LevelPackageListItem>> m_LevelPackageItemList;
    std::string m_sImgName;
    std::shared_ptr<StorePurchase> m_Purchase;
};
