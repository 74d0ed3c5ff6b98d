#pragma once
// The equipment window (Equipment_InfoWindow 28): one worn piece of the selected hero, lying over
// the hero main screen. The piece comes in its Args (a window restored after a battle is given none
// and finds it on the hero by its saved form), the hero from GameData::SelectedUnit. The main panel
// shows the piece's name and options with the reinforce bonus; one of two panels slides out beside it: the side panel (the chain from the next grade's
// piece down to a material, with its recipe and combine button or its where-to-get rows) or the
// forge panel. Combining sends EquiUp (508); the piece keeps its old row until the success popup
// is answered, so the popup can show both rows.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "data/wire/Json.h"
#include "ui/PopUpManager.h"
#include "ui/UIBase.h"

namespace tk {
class Sprite;
class SlicedSprite;
class TextMesh;
class TouchItem;
class ScrollArea;
}  // namespace tk
namespace eng {
class Object;
}
class EquipmentData;
class EquipmentMatTableData;
class EquipmentTableData;
class Equipment_IconObj;
class Forge_InfoWindow;
class Navigation_Obj;

class Equipment_InfoWindow : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::Equipment_InfoWindow;
    struct Args {
        EquipmentData* equip = nullptr;  // the hero's worn piece
    };
    static constexpr int kOptionLabels = 5;
    static constexpr int kMaxChain = 5;
    static constexpr float kChainStep = 85.f;
    static constexpr float kChainX0 = -146.f;
    static constexpr float kNaviStep = 60.f;
    // Tutorial targets: the side-panel toggle, the combine button, the forge toggle.
    static constexpr int kTutoSubMenu = 66, kTutoCombine = 67, kTutoForge = 68;

    void BringIn() override;
    void refreshValue() override;
    void backPopUp() override;
    void Save_UI() override;
    void Load_UI() override;
    bool Check_BackKeyEvent() override { return !m_bShowEffect; }

    void set_EquipData();
    void set_MainWindow();
    void make_MainEquipIcon();
    void set_SubWindow();
    void setForgeWindow();
    void setHideSubInfoWindow(eng::Object* panel);
    bool check_Lv() const;

    void make_ListItem(const EquipmentMatTableData* material);
    void set_ListItem() { make_ListItem(nullptr); }
    void delete_ListItem(Equipment_IconObj* entry, int32_t index);
    void BackBtn();
    void check_Type();
    void clear_AllList();
    void clear_SubList();

    void set_CombineWindow();
    void make_SubEquipIcon();
    void make_CombineItem(const EquipmentMatTableData* material);
    void set_NavigationWindow();
    void make_Navigation(int32_t index);
    void make_NavigationEquipDungeon();
    void touch_NextEquipIcon(bool isOn);

    void Combine();
    void receive_EquipmentUpgrade(const JsonValue& reply);
    void CombineEffect();
    void StartOneShotEffectDed();
    void EndOneShotEffectDed();
    void UpgradeSuccessPopResult(PopResult answer, const PopupParam& param);
    void OutEvent();
    void releaseEuipCombieAsset();

    // ---- read-only views for the panel's owner and tests ----
    const std::vector<eng::Ref<Equipment_IconObj>>& chain() const { return m_aListItem; }
    const std::vector<eng::Ref<Equipment_IconObj>>& recipeIcons() const { return m_aCombineListItem; }
    const std::vector<eng::Ref<Navigation_Obj>>& naviRows() const { return m_aNavigationListItem; }
    bool showEffect() const { return m_bShowEffect; }

    // ---- fields, in the game's order ----
    eng::Ref<eng::Object> m_Window, m_SubBackEffectObj;
    // The piece the window is about: its opener's, the forge panel's last pick or the one a restored
    // window's form names. m_EquipData is the one shown, taken from it by set_EquipData.
    EquipmentData* m_SelectedEquip = nullptr;
    EquipmentData* m_EquipData = nullptr;
    const EquipmentTableData* m_NextEquipData = nullptr;
    eng::Ref<Equipment_IconObj> m_CurrentEquipData;
    bool m_bToggle = false;
    bool m_bForgeToggle = false;
    eng::Ref<eng::Object> m_MainWindow;
    eng::Ref<tk::TouchItem> m_Btn_MainSubMenu, m_Btn_ForgeBtn;
    std::vector<eng::Ref<Equipment_IconObj>> m_aEquipIcon;
    eng::Ref<eng::Object> m_EquipIconTr;
    eng::Ref<tk::TextMesh> m_EquipNameText;
    std::array<eng::Ref<tk::TextMesh>, kOptionLabels> m_aOptionName, m_aOptionValue;
    eng::Ref<tk::TextMesh> m_AlertText;
    eng::Ref<eng::Object> m_SubWindow, m_Sub_Combine, m_Sub_Navigation, m_List, m_CombineList, m_NavigationList;
    eng::Ref<tk::SlicedSprite> m_OptionBox;
    eng::Ref<tk::TextMesh> m_NextEquipName, m_NextEquipOption;
    std::vector<eng::Ref<Equipment_IconObj>> m_aListItem;
    eng::Ref<eng::Object> m_Focus;
    eng::Ref<eng::Object> m_ComEquipIconTr;
    std::array<eng::Ref<eng::Object>, 3> m_aComEquipBack;
    std::vector<eng::Ref<Equipment_IconObj>> m_aCombineListItem;
    std::array<eng::Ref<tk::TextMesh>, 3> m_aUnderItem;
    eng::Ref<tk::TouchItem> m_Btn_Combine;
    eng::Ref<tk::Sprite> m_Sp_Combine;
    eng::Ref<tk::TextMesh> m_ComPrice;
    bool m_bRewardPop = false;
    std::vector<eng::Ref<Navigation_Obj>> m_aNavigationListItem;
    eng::Ref<tk::ScrollArea> m_NaviScroll;
    eng::Ref<tk::TouchItem> m_Btn_Back;
    int32_t m_nListIndex = 0;
    std::array<eng::Vector3, 3> Com_Position{eng::Vector3{-91.5f, -35.f, -10.f}, eng::Vector3{0.f, -58.f, -10.f},
                                             eng::Vector3{91.f, -35.f, -10.f}};
    int32_t Com_Pos_Cnt = 0;
    eng::Ref<tk::TouchItem> m_Btn_Out, m_Mask, m_Btn_SubOut, m_Btn_ForgeOut;
    eng::Ref<eng::Object> m_forgeObj;
    Forge_InfoWindow* m_pForgeWindow = nullptr;
    bool m_bShowEffect = false;
    eng::Vector3 m_subInfoCloseScale{0.8f, 0.7f, 1.f};
    eng::Vector3 WindowCenPos{0.f, 0.f, -100.f};
    eng::Vector3 WindowLeftPos{-244.f, 0.f, -100.f};
    eng::Vector3 WindowRightPos{244.f, 0.f, 0.f};
    eng::Vector3 SubMenuBtnPos{-80.f, -250.f, -20.f};

private:
    void Bind();
    // The first showing: buttons, panels and tutorial targets; `fill` shows the piece too (a
    // restored window leaves that to Load_UI).
    void FirstShow(bool fill);
    Equipment_IconObj* MakeIcon(eng::Object* parent, eng::Vector3 pos);
    static void Drop(Equipment_IconObj* icon);
    eng::Routine DestroyLater(eng::Object* copy, float seconds);
    bool m_bBound = false;
};

// The upgrade success popup (UpgradeSuccessPop 8): the next row's icon and name, and each option
// from the old row's table value to the new one's. The old row comes in its Args.
class UpgradeSuccessPopControl : public PopupControl {
public:
    static constexpr PopUpUI kPopUpUI = PopUpUI::UpgradeSuccessPop;
    struct Args {
        const EquipmentTableData* oldRow = nullptr;
    };
    static constexpr int kOptionRows = 5;
    static constexpr int kTutoOk = 69;

    void initPopUp(std::optional<PopupData> popupData) override;
    void Release() override;

    eng::Ref<eng::Object> m_EquipTr;
    eng::Ref<Equipment_IconObj> m_EquipIcon;
    eng::Ref<tk::TextMesh> m_EquipName;
    std::array<eng::Ref<eng::Object>, kOptionRows> m_aOption;
    std::array<eng::Ref<tk::TextMesh>, kOptionRows> m_aOptionName, m_aBeforeValue, m_aAfterValue;
    eng::Ref<tk::TouchItem> m_Btn_OK;
};

void RegisterEquipmentInfoWindowLayout();
