#pragma once
// RealRaidHeroChangeUI (133): the one hero a room member brings to the raid, picked from the owned
// heroes by job tab and battle power; the change saves the pick on the device and tells the room.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Ref.h"
#include "ui/UIBase.h"

class Unit_IconObj;
namespace tk {
class ScrollArea;
class Sprite;
class TouchItem;
}  // namespace tk

class RealRaidHeroChangeUI : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::RealRaidHeroChangeUI;
    static constexpr const char* kLayout = "UI_RH/RaidUI/RealRaidHeroChangeUI";
    static constexpr float START_X = -240.f, START_Y = 165.f, TERM = 119.f;
    static constexpr int32_t kTabs = 4, kAllTab = 3, kColumns = 5;

    void BringIn() override;
    void backPopUp() override;

    void click_TypeBtn(int32_t tab);
    void SelectUnit(int32_t tableId);
    void TouchChange();

    int32_t currentType() const { return m_CurrentType; }
    int32_t selectUnitTableID() const { return m_nSelectUnitTableID; }
    const std::vector<eng::Ref<Unit_IconObj>>& unitList() const { return m_aUnitList; }
    Unit_IconObj* selectUnitIcon() const { return m_SelectUnitIcon.get(); }
    float contentLength() const { return m_fContentLength; }

    eng::Ref<tk::TouchItem> m_OutBtn, m_ChangeBtn;
    std::array<eng::Ref<tk::TouchItem>, kTabs> m_aTypeBtn{};
    std::array<eng::Ref<tk::Sprite>, kTabs> m_aTypeBtnSp{}, m_aTypeTextSp{};
    eng::Ref<eng::Object> m_List, m_SelectUnitIconTr;
    eng::Ref<tk::ScrollArea> m_Scroll;

private:
    void Bind();
    void MakeList();
    void SortList();
    void SetTabs();
    void RefreshChoice();
    bool m_bBound = false;
    std::vector<eng::Ref<Unit_IconObj>> m_aUnitList;
    int32_t m_CurrentType = kAllTab;
    int32_t m_nSelectUnitTableID = 0;
    eng::Ref<Unit_IconObj> m_SelectUnitIcon;
    float m_fContentLength = 0.f;
};
