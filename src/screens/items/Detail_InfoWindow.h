#pragma once
// The item detail window (Detail_InfoWindow 51): the item's icon and up to three stacked sections
// in one scroll area — what can be made from the item, which heroes need it for promotion, and
// where to get it. The item comes in its Args (a window restored after a battle is given none and
// takes it from its saved form); the window fills itself on its first showing only.
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "data/MoneyType.h"
#include "data/rows/StageData.h"
#include "ui/UIBase.h"

namespace tk {
class ScrollArea;
class SlicedSprite;
class TextMesh;
class TouchItem;
}  // namespace tk
namespace eng {
class Object;
}
class Item_IconObj;
class Unit_IconObj;
class Navigation_Obj;
class UnitTableData;

class Detail_InfoWindow : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::Detail_InfoWindow;
    struct Args {
        MoneyType type = MoneyType::None;
        int32_t idx = 0;
    };
    static constexpr float kColumnX0 = -220.f;
    static constexpr float kColumnStep = 270.f;
    static constexpr float kRowStep = 80.f;
    static constexpr float kSectionPad = 110.f;
    static constexpr float kSoulStoneGap = 10.f;

    void BringIn() override;
    void backPopUp() override;
    void Save_UI() override;
    void Load_UI() override;
    void OutEvent();

    void set_InfoData();
    void set_Window(MoneyType iconType, const std::vector<int32_t>& combine, const std::vector<int32_t>* recipes,
                    const std::vector<StageData>& sources);
    void set_Window(const UnitTableData& hero);
    Navigation_Obj* make_NaviObj(int32_t line);
    // The item shown.
    const Args& item() const { return m_Item; }

    const std::vector<eng::Ref<Item_IconObj>>& combineIcons() const { return m_aItemList; }
    const std::vector<eng::Ref<Unit_IconObj>>& unitIcons() const { return m_aUnitList; }
    const std::vector<eng::Ref<Navigation_Obj>>& naviRows() const { return m_aNaviList; }
    float contentLength() const;

    // ---- fields, in the game's order ----
    eng::Ref<Item_IconObj> m_ItemIcon;
    eng::Ref<eng::Object> m_ItemIconTr;
    std::vector<eng::Ref<Item_IconObj>> m_aItemList;
    std::vector<eng::Ref<Unit_IconObj>> m_aUnitList;
    eng::Ref<tk::ScrollArea> m_Scroll;
    eng::Ref<tk::SlicedSprite> m_CombineWindow, m_EquipUnitWindow, m_NavigationWindow;
    eng::Ref<eng::Object> m_CombineTr, m_EquipUnitTr, m_NavigationTr;
    float WINDOW_Y = 250.f;
    float WINDOW_AddY = 40.f;
    eng::Ref<tk::TouchItem> m_Btn_Out;
    eng::Ref<tk::TextMesh> combineTitle, equipUnitTitle, navigationTitle;
    eng::Vector3 m_naviPos{0.f, 0.f, -1.f};
    eng::Vector3 listPos{0.f, 0.f, -1.f};

private:
    void Bind();
    void Stack(tk::SlicedSprite* frame, float height, float gap);
    template <class Icon>
    void Grid(const std::vector<eng::Ref<Icon>>& icons);
    void Fill(const Args& item);
    std::vector<eng::Ref<Navigation_Obj>> m_aNaviList;
    Args m_Item;
    bool m_bFilled = false;
    bool m_bBound = false;
};

void RegisterDetailInfoWindowLayout();
