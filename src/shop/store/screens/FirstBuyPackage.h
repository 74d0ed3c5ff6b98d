#pragma once
// The first-purchase bonus (screen 187, "UI_RH/EventUI/FirstBuyPackage"): what the first store
// purchase of the offer's window grants on top, its first hero featured with its name, stars and
// posing model, and a buy button that leads to the cash shop. The offer record is the event
// manager's. Defined in shop/store/screens/.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "ui/UIBase.h"

namespace eng {
class Animation;
class Object;
}  // namespace eng
namespace tk {
class TextMesh;
class TouchItem;
}  // namespace tk
class Item_IconObj;
class Unit_IconObj;
class UnitStarEffUI;
class UnitTableData;

class FirstBuyPackage : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::FirstBuyPackage;
    static constexpr float kVictoryWait = 0.5f;
    static constexpr float kIdleWait = 0.35f;
    static constexpr float kHeroIconScale = 0.8f;
    static constexpr float kModelScale = 80.f;

    void BringIn() override;
    void backPopUp() override;

    void TouchBuyBtn();
    void UnitLoadComDel(const std::string& assetName);

    float m_fListGap = 120.f;
    int32_t featuredHero() const { return m_nUnitID; }
    int32_t featuredStars() const { return m_nStar; }
    const std::string& unitAssetName() const { return m_UnitAssetName; }
    eng::Object* unitObject() const { return m_UnitObj.get(); }
    eng::Animation* unitAnimation() const { return m_UnitAni.get(); }
    UnitStarEffUI* starEffect() const { return m_pUnitStarEff.get(); }
    // The reward icons' objects in reward order (heroes and items).
    const std::vector<eng::Ref<eng::Object>>& rewardIcons() const { return m_RewardIcons; }

    eng::Ref<tk::TextMesh> m_TitleText, m_InfoText, m_UnitName, m_UnitNameShadow;
    eng::Ref<eng::Object> m_JobIcon, m_UnitTr, m_ItemTr, m_StarEffTr;
    eng::Ref<tk::TouchItem> m_BackBtn, m_BuyBtn;

private:
    void init();
    void Pose();
    void Release();

    const UnitTableData* m_UnitTable = nullptr;
    int32_t m_nUnitID = 0;
    int32_t m_nStar = 0;
    eng::Ref<UnitStarEffUI> m_pUnitStarEff;
    std::vector<eng::Ref<Item_IconObj>> m_ItemIconList;
    std::vector<eng::Ref<Unit_IconObj>> m_UnitIconList;
    std::vector<eng::Ref<eng::Object>> m_RewardIcons;
    std::string m_UnitAssetName;
    eng::Ref<eng::Object> m_UnitObj;
    eng::Ref<eng::Animation> m_UnitAni;
    bool m_bLeft = false;
};
