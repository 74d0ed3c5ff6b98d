#pragma once
// The promotion material window (Material_InfoWindow 27), opened over the hero main screen on one
// of the hero's material slots: the slot and its record come in its Args (a window restored after a
// battle is given none and takes the slot from its saved form), the hero from GameData::SelectedUnit.
// The main panel shows the material and equips it, or pays gold to craft and equip it at once; the
// side panel walks the recipe tree as a chain of at most five materials, crafting the current one
// or listing the stages that drop it.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/wire/Json.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "player/account/UpgradeUnitMatData.h"
#include "ui/UIBase.h"

namespace tk {
class ScrollArea;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
namespace eng {
class Object;
}
class Material_IconObj;
class Navigation_Obj;
class UpgradeUnitMatTableData;
enum class PopResult : int32_t;

class Material_InfoWindow : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::Material_InfoWindow;
    struct Args {
        std::optional<UpgradeUnitMatData> mat;  // the slot's record, none for an empty slot
        int32_t slot = 0;
    };
    static constexpr int kMaxChain = 5;
    static constexpr float kChainStep = 85.f;
    static constexpr float kChainX0 = -146.f;

    void BringIn() override;
    void refreshValue() override;
    void backPopUp() override;
    void Save_UI() override;
    void Load_UI() override;

    void set_MatData(const UpgradeUnitMatData* mat);
    void set_MainWindow();
    void set_EquipButton(bool bEquip);
    void Equip();
    void pop_EquipAlert();
    void QuickEquip();
    void QuickEquipPopResult(PopResult result);
    int32_t calc_QuickEquipNeedGold(const UpgradeUnitMatTableData& row) const;
    void ReciveEquipMaterial(const JsonValue& reply);
    void set_SubWindow();
    void make_ListItem(const UpgradeUnitMatTableData* row);
    void delete_ListItem(const UpgradeUnitMatTableData* row, int32_t idx);
    void BackBtn();
    void check_Type();
    void set_CombineWindow();
    void set_NavigationWindow();
    void Combine();
    void recive_CombineResult(const JsonValue& reply);
    void OutEvent();

    // What the equip button's click runs now: 1 Equip, 2 pop_EquipAlert, 0 nothing.
    int equipClickKind() const { return m_nEquipClick; }
    int equipClickHandlers() const;
    const std::vector<eng::Ref<Material_IconObj>>& chainIcons() const { return m_aListItem; }
    const std::vector<eng::Ref<Material_IconObj>>& recipeIcons() const { return m_aCombineListItem; }
    const std::vector<eng::Ref<Navigation_Obj>>& naviRows() const { return m_aNavigationListItem; }
    const std::vector<eng::Ref<Material_IconObj>>& matIcons() const { return m_aMatIcon; }
    // The hero's material slot the window is about.
    int32_t slot() const { return m_nSlot; }

    // ---- fields, in the game's order ----
    eng::Ref<eng::Object> m_Window;
    std::optional<UpgradeUnitMatData> m_MatData;
    const UpgradeUnitMatTableData* m_CurrentMatData = nullptr;
    bool m_bCheckLv = false;
    bool m_bToggle = false;
    eng::Ref<eng::Object> m_MainWindow;
    eng::Ref<tk::TouchItem> m_Btn_MainSubMenu;
    eng::Ref<tk::Sprite> m_Sp_SubMenuText;
    eng::Ref<tk::TouchItem> m_Btn_MainEquip;
    eng::Ref<eng::Object> m_Btn_Tween;
    eng::Ref<tk::Sprite> m_Sp_EquipBtn, m_Sp_EquipText;
    eng::Ref<tk::TouchItem> m_Btn_QuickEquip;
    std::vector<eng::Ref<Material_IconObj>> m_aMatIcon;
    eng::Ref<eng::Object> m_MatIconTr;
    eng::Ref<tk::TextMesh> m_MatNameText;
    std::array<eng::Ref<tk::TextMesh>, 4> m_aOptionName, m_aOptionValue;
    eng::Ref<tk::TextMesh> m_AlertText;
    eng::Ref<eng::Object> m_SubWindow, m_Sub_Combine, m_Sub_Navigation;
    eng::Ref<eng::Object> m_List, m_CombineList, m_NavigationList;
    std::vector<eng::Ref<Material_IconObj>> m_aListItem;
    eng::Ref<eng::Object> m_Focus;
    eng::Ref<eng::Object> m_ComMatIconTr;
    std::array<eng::Ref<eng::Object>, 3> m_aComMatBack;
    std::vector<eng::Ref<Material_IconObj>> m_aCombineListItem;
    std::array<eng::Ref<tk::TextMesh>, 3> m_aUnderItem;
    eng::Ref<tk::TouchItem> m_Btn_Combine;
    eng::Ref<tk::TextMesh> m_ComPrice;
    std::vector<eng::Ref<Navigation_Obj>> m_aNavigationListItem;
    eng::Ref<tk::ScrollArea> m_NaviScroll;
    eng::Ref<tk::TouchItem> m_Btn_Back;
    int32_t m_nListIndex = 0;
    std::array<eng::Vector3, 3> Com_Position{{{-91.5f, -35.f, -10.f}, {0.f, -58.f, -10.f}, {91.f, -35.f, -10.f}}};
    int32_t Com_Pos_Cnt = 0;
    eng::Ref<tk::TouchItem> m_Btn_Out, m_Btn_SubOut, m_Mask;
    eng::Vector3 m_cmdBtnCenPos{0.f, -251.f, -1.f};
    eng::Vector3 m_cmdBtnLeftPos{-100.f, -251.f, -1.f};
    int32_t m_nQuickEquipGold = 0;

private:
    void Bind();
    void BindHandlers();
    Material_IconObj* MakeIcon(eng::Object* parent, const eng::Vector3& pos, float scale);
    void clear_SubList();
    void clear_AllList();
    void SendEquip();
    bool SelectedSlotHolds() const;
    int32_t Owned() const;
    bool m_bBound = false;
    bool m_bHandlers = false;
    int m_nEquipClick = 0;
    int32_t m_nSlot = 0;
};

void RegisterMaterialInfoWindowLayout();
