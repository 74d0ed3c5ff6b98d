/*
 * Runs the window of one worn piece: a main panel with its options, and beside it either the
 * upgrade panel or the forge. m_SelectedEquip is the piece asked for, m_EquipData the piece shown
 * and m_NextEquipData the row it upgrades to. The upgrade panel keeps a chain of icons from that
 * next row down through its materials, and check_Type rebuilds the lower half for the entry in
 * focus. Combine sends the request; its reply updates the totals and starts the effect, then a
 * popup compares old and new options, and its OK changes the piece's row and closes the window.
 * While the effect runs, m_bShowEffect holds back the panel, back and close buttons.
 */
#include "screens/items/Equipment_InfoWindow.h"

#include <string>

#include <nlohmann/json.hpp>

#include "app/SoundManager.h"
#include "battle/flow/EffectManager.h"
#include "data/DefineClass.h"
#include "data/rows/EquipmentTables.h"
#include "data/rows/GetItemData.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/EquipmentData.h"
#include "player/records/GameData.h"
#include "screens/heroes/UnitIconCompare.h"
#include "screens/items/Equipment_IconObj.h"
#include "screens/items/Forge_InfoWindow.h"
#include "screens/items/Navigation_Obj.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "ui/ScreenParts.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "toolkit/ValueAnim.h"
#include "ui/TopUIControl.h"
#include "ui/TransAni.h"
#include "ui/TransType.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

namespace {

// Moves and scales share this time, so a panel reaches its place and its full size together.
constexpr float kSlide = 0.2f;

using ui::SetText;
using ui::Show;

void Slide(eng::Object* o, const eng::Vector3& to) {
    if (o) TransAni::position(o)->set(to, kSlide);
}
void ScaleTo(eng::Object* o, const eng::Vector3& to) {
    if (o) TransAni::Scale(o)->set(to, kSlide);
}

// The option values of a row as plain numbers ("25", "12.5").
std::string Plain(float v) { return CsFormat("{0}", {v}); }

// A button the layout lacks is passed over, so the other handlers are still added.
void OnClick(tk::TouchItem* t, std::function<void()> fn) {
    if (t) t->AddClick(std::move(fn));
}

}  // namespace

// ---------------------------------------------------------------- binding and showing

void Equipment_InfoWindow::Bind() {
    // BringIn, FirstShow and Load_UI all call this, in whichever order they come; the lookups run
    // once.
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_Window = r->Find("Window");
    m_SubBackEffectObj = r->Find("SubBackEffect");
    m_MainWindow = r->Find("Window/MainWindow");
    m_Btn_MainSubMenu = ui::Find<tk::TouchItem>(r, "Window/MainWindow/m_Btn_MainSubMenu");
    m_Btn_ForgeBtn = ui::Find<tk::TouchItem>(r, "Window/MainWindow/m_Btn_ForgeBtn");
    m_Btn_Out = ui::Find<tk::TouchItem>(r, "Window/MainWindow/m_Btn_Out");
    m_EquipIconTr = r->Find("Window/MainWindow/EquipIconTr");
    m_EquipNameText = ui::Find<tk::TextMesh>(r, "Window/MainWindow/EquipNameText");
    // Name and value labels are paired by index, so the same number must exist under both names in
    // the layout.
    for (int i = 0; i < kOptionLabels; ++i) {
        m_aOptionName[size_t(i)] = ui::Find<tk::TextMesh>(r, "Window/MainWindow/OptionName" + std::to_string(i));
        m_aOptionValue[size_t(i)] = ui::Find<tk::TextMesh>(r, "Window/MainWindow/OptionValue" + std::to_string(i));
    }
    m_SubWindow = r->Find("Window/SubWindow");
    m_Btn_SubOut = ui::Find<tk::TouchItem>(r, "Window/SubWindow/m_Btn_SubOut");
    m_Btn_Back = ui::Find<tk::TouchItem>(r, "Window/SubWindow/m_Btn_Back");
    m_List = r->Find("Window/SubWindow/List");
    m_Focus = r->Find("Window/SubWindow/List/Focus");
    m_Sub_Combine = r->Find("Window/SubWindow/Sub_Combine");
    m_AlertText = ui::Find<tk::TextMesh>(r, "Window/SubWindow/Sub_Combine/AlertText");
    m_ComEquipIconTr = r->Find("Window/SubWindow/Sub_Combine/ComEquipIconTr");
    m_CombineList = r->Find("Window/SubWindow/Sub_Combine/CombineList");
    // Three slots, each a background and a held/needed label with the same number;
    // set_CombineWindow picks which of them a recipe uses.
    for (int i = 0; i < 3; ++i) {
        m_aComEquipBack[size_t(i)] = r->Find("Window/SubWindow/Sub_Combine/CombineList/ComBack" + std::to_string(i));
        m_aUnderItem[size_t(i)] = ui::Find<tk::TextMesh>(r, "Window/SubWindow/Sub_Combine/CombineList/Under" + std::to_string(i));
    }
    m_Btn_Combine = ui::Find<tk::TouchItem>(r, "Window/SubWindow/Sub_Combine/m_Btn_Combine");
    m_Sp_Combine = ui::Find<tk::Sprite>(r, "Window/SubWindow/Sub_Combine/m_Btn_Combine/Label");
    m_ComPrice = ui::Find<tk::TextMesh>(r, "Window/SubWindow/Sub_Combine/ComPrice");
    m_OptionBox = ui::Find<tk::SlicedSprite>(r, "Window/SubWindow/Sub_Combine/OptionBox");
    m_NextEquipName = ui::Find<tk::TextMesh>(r, "Window/SubWindow/Sub_Combine/OptionBox/NextEquipName");
    m_NextEquipOption = ui::Find<tk::TextMesh>(r, "Window/SubWindow/Sub_Combine/OptionBox/NextEquipOption");
    m_Sub_Navigation = r->Find("Window/SubWindow/Sub_Navigation");
    m_NaviScroll = ui::Find<tk::ScrollArea>(r, "Window/SubWindow/Sub_Navigation/NaviScroll");
    m_NavigationList = r->Find("Window/SubWindow/Sub_Navigation/NaviScroll/Content");
    m_forgeObj = r->Find("Window/Forge");
    // The forge panel may lack its component, so each later use tests this pointer.
    m_pForgeWindow = m_forgeObj ? m_forgeObj->GetComponent<Forge_InfoWindow>() : nullptr;
    m_Btn_ForgeOut = ui::Find<tk::TouchItem>(r, "Window/Forge/m_Btn_ForgeOut");
    m_Mask = ui::Find<tk::TouchItem>(r, "m_Mask");
}

void Equipment_InfoWindow::BringIn() {
    UIBase::BringIn();
    Bind();
    // In front of the hero main screen, which stays shown behind the window.
    object()->transform().setLocalPosition({0.f, 0.f, -1200.f});
    UIManager::instance().BringIn_PreUI();
    // m_bInit separates the first showing, which adds the click handlers, from a return to a
    // window that has them already.
    if (!m_bInit) {
        // Restored after a battle it is brought in without arguments: Load_UI finds its piece.
        const Args* args = openArgs<Args>();
        if (args) m_SelectedEquip = args->equip;
        FirstShow(args != nullptr);
    } else {
        // set_MainWindow leaves an existing main icon as it is, so a level changed in the meantime
        // reaches the badge only through this call.
        if (Equipment_IconObj* main = m_aEquipIcon.empty() ? nullptr : m_aEquipIcon[0].get()) main->set_ReinforceIcon(true);
        set_MainWindow();
    }
    if (m_Window) {
        // The start scale is set by hand as well, so the window does not stand at its old size
        // before the spring begins.
        m_Window->transform().setLocalScale(DefineClass::g0_1Vector);
        tk::ScaleTo::Play(m_Window.get(), DefineClass::g0_1Vector, eng::Vector3::one(), 0.3f, tk::ValueCurve::Spring);
    }
}

// Must run once per window: AddClick adds a handler each time, and a doubled toggle would open and
// close a panel with one tap. With fill false the panels are prepared but no piece is read, which
// leaves that to Load_UI.
void Equipment_InfoWindow::FirstShow(bool fill) {
    Bind();
    OnClick(m_Btn_MainSubMenu.get(), [this] { set_SubWindow(); });
    OnClick(m_Btn_ForgeBtn.get(), [this] { setForgeWindow(); });
    OnClick(m_Btn_Combine.get(), [this] { Combine(); });
    OnClick(m_Btn_Back.get(), [this] { BackBtn(); });
    OnClick(m_Btn_Out.get(), [this] { OutEvent(); });
    // The close button runs the same toggle as the opening button; with the panel open, the toggle
    // closes it.
    OnClick(m_Btn_SubOut.get(), [this] { set_SubWindow(); });
    OnClick(m_Btn_ForgeOut.get(), [this] { setForgeWindow(); });
    OnClick(m_Mask.get(), [this] { OutEvent(); });
    m_bInit = true;
    Show(m_MainWindow, true);
    Show(m_SubWindow, true);
    Show(m_Sub_Combine, false);
    Show(m_Sub_Navigation, false);
    // Both side panels begin centred, shrunk and inactive, which is the state their opening slides
    // start from.
    setHideSubInfoWindow(m_forgeObj.get());
    setHideSubInfoWindow(m_SubWindow.get());
    if (fill) {
        set_EquipData();
        set_MainWindow();
    }
    // The tutorial is given these buttons by key so that its steps can point at them.
    TutoManager& tuto = TutoManager::instance();
    if (m_Btn_MainSubMenu) tuto.BtnAdd(kTutoSubMenu, m_Btn_MainSubMenu->object());
    if (m_Btn_Combine) tuto.BtnAdd(kTutoCombine, m_Btn_Combine->object());
    if (m_Btn_ForgeBtn) tuto.BtnAdd(kTutoForge, m_Btn_ForgeBtn->object());
}

void Equipment_InfoWindow::set_EquipData() {
    m_EquipData = m_SelectedEquip;
    // Cleared first, so a piece at the end of its line does not keep the next row of the piece
    // shown before. A nextTableID of 0 means there is no next row.
    m_NextEquipData = nullptr;
    const EquipmentTableData* row = m_EquipData ? m_EquipData->table() : nullptr;
    if (row && row->nextTableID != 0) m_NextEquipData = TableDataManager::instance().get_EquipmentTableData(row->nextTableID);
}

// ---------------------------------------------------------------- main panel

Equipment_IconObj* Equipment_InfoWindow::MakeIcon(eng::Object* parent, eng::Vector3 pos) {
    // Returns null when the layout cannot be made, and callers test for that. Position and scale
    // are set after parenting, so they count within the new parent.
    eng::Object* o = tk::Layouts::Instantiate(Equipment_IconObj::kLayout);
    if (!o) return nullptr;
    o->SetParent(parent, false);
    o->transform().setLocalPosition(pos);
    o->transform().setLocalScale(eng::Vector3::one());
    return o->GetComponent<Equipment_IconObj>();
}

// Release comes before Destroy because the icon still holds a reference to its picture collection.
// The caller has to take the entry out of its own list.
void Equipment_InfoWindow::Drop(Equipment_IconObj* icon) {
    if (!icon) return;
    icon->Release();
    eng::Object::Destroy(icon->object());
}

void Equipment_InfoWindow::make_MainEquipIcon() {
    // Slot 0 of m_aEquipIcon belongs to the main icon, and the combine panel's icon is pushed
    // behind it. This therefore has to run before make_SubEquipIcon, and it does nothing once the
    // list has an entry.
    if (!m_aEquipIcon.empty()) return;
    Equipment_IconObj* icon = MakeIcon(m_EquipIconTr.get(), {0.f, 0.f, -20.f});
    if (!icon) return;
    icon->set_EquipData(m_EquipData, 0, 0.95f, {}, false, true);
    // A worn piece's icon here binds no touch of its own.
    icon->setEnabled(false);
    m_aEquipIcon.push_back(icon);
}

void Equipment_InfoWindow::set_MainWindow() {
    make_MainEquipIcon();
    const EquipmentTableData* row = m_EquipData ? m_EquipData->table() : nullptr;
    // The option loop fills only as many labels as it needs, so all are emptied first; otherwise
    // lines of an earlier piece could remain.
    for (int i = 0; i < kOptionLabels; ++i) {
        SetText(m_aOptionName[size_t(i)], "");
        SetText(m_aOptionValue[size_t(i)], "");
    }
    // Without a row there is nothing to upgrade or forge, so both buttons go and the rest of the
    // panel is left alone.
    if (!m_EquipData || !row) {
        platform::Log::Warning("equipment window: no equipment row to show");
        Show(m_Btn_MainSubMenu, false);
        Show(m_Btn_ForgeBtn, false);
        return;
    }
    const int32_t level = m_EquipData->equipUpgradeNum();
    // Level 0 adds no suffix, so an unreinforced piece shows its bare name.
    const std::string suffix = level != 0 ? CsFormat(TextData::StatInfoText[1], {level}) : std::string();
    SetText(m_EquipNameText, CsFormat(TextData::StatInfoText[0], {row->name, suffix}));
    int label = 0;
    for (int32_t j = 0; j < m_EquipData->get_OptionLength() && label < kOptionLabels; ++j) {
        const StatType type = m_EquipData->get_OptionStatType(j);
        const float value = m_EquipData->get_OptionNum(j);
        if (type == StatType::None || value == 0.f) continue;
        SetText(m_aOptionName[size_t(label)], TextData::StatTypeText.get(int(type)));
        // The bonus goes in green behind the value and is left out when it is zero.
        const float bonus = m_EquipData->get_RefOptionNum(j);
        const std::string bonusText = bonus != 0.f ? TextData::Green(CsFormat(TextData::StatInfoText[38], {bonus})) : std::string();
        SetText(m_aOptionValue[size_t(label)], CsFormat(TextData::StatInfoText[37], {value, bonusText}));
        ++label;
    }
    const bool normal = row->grade == EquipmentGrade::Normal;
    // Needs both a next row and a grade below the maximum; either one alone does not show the
    // button.
    Show(m_Btn_MainSubMenu, row->nextTableID != 0 && int32_t(row->grade) < DefineClass::MAX_EQUIP_UPGRADE_NUM);
    Show(m_Btn_ForgeBtn, !normal);
    // A Normal piece has no forge button, so the upgrade button moves to the middle (x 0). Other
    // grades put it back at its place beside the forge button.
    if (m_Btn_MainSubMenu)
        m_Btn_MainSubMenu->object()->transform().setLocalPosition({normal ? 0.f : SubMenuBtnPos.x, SubMenuBtnPos.y, SubMenuBtnPos.z});
}

// ---------------------------------------------------------------- side panels

void Equipment_InfoWindow::setHideSubInfoWindow(eng::Object* panel) {
    // Shuts a panel at once, without a slide. Closing by a tap uses Slide and ScaleTo instead.
    if (!panel) return;
    // A slide still under way is removed first, or it could go on moving the panel after the reset
    // below.
    TransAni::DeleteTrans(panel);
    panel->transform().setLocalPosition(eng::Vector3::zero());
    panel->transform().setLocalScale(m_subInfoCloseScale);
    panel->SetActive(false);
}

bool Equipment_InfoWindow::check_Lv() const {
    const UnitData* hero = GameData::SelectedUnit;
    // The needed level itself is enough: with needLevel 20, a level 20 hero passes. No hero or no
    // next row counts as too low.
    return hero && m_NextEquipData && hero->level() >= m_NextEquipData->needLevel;
}

void Equipment_InfoWindow::set_SubWindow() {
    // Opening or closing would clear the recipe icons while the combine effect is still using
    // them.
    if (m_bShowEffect) return;
    const EquipmentTableData* row = m_EquipData ? m_EquipData->table() : nullptr;
    // A piece that cannot be upgraded gets a message, and neither panel nor toggle changes.
    if (!row || row->nextTableID == 0 || !m_NextEquipData) {
        PopUpManager::instance().addTimePopDialog(
            CsFormat(TextData::UnitUIText.get(23), {TextData::UnitUIText.get(7), TextData::UnitUIText.get(5)}));
        return;
    }
    // The forge slides to the same right-hand place, so it is shut and its toggle reset before
    // this panel opens.
    setHideSubInfoWindow(m_forgeObj.get());
    m_bForgeToggle = false;
    m_bToggle = !m_bToggle;
    // On closing, the main panel returns to the centre while this one shrinks behind it. The chain
    // is dropped, because opening builds it anew from the next row.
    if (!m_bToggle) {
        Slide(m_MainWindow.get(), WindowCenPos);
        Slide(m_SubWindow.get(), eng::Vector3::zero());
        ScaleTo(m_SubWindow.get(), m_subInfoCloseScale);
        clear_AllList();
        return;
    }
    Show(m_SubWindow, true);
    Slide(m_MainWindow.get(), WindowLeftPos);
    Slide(m_SubWindow.get(), WindowRightPos);
    ScaleTo(m_SubWindow.get(), eng::Vector3::one());
    // The level warning and the combine button exclude each other: a hero below the needed level
    // sees the red text and no button.
    if (check_Lv()) {
        Show(m_AlertText, false);
        Show(m_Btn_Combine, true);
    } else {
        Show(m_AlertText, true);
        SetText(m_AlertText, TextData::UI_Red(CsFormat(TextData::StatInfoText[8],
                                                       {TextData::UnitUIText.get(18), m_NextEquipData->needLevel})));
        Show(m_Btn_Combine, false);
    }
    // The index has to be 0 before the first entry is made, since make_ListItem takes its place
    // from it. The null material stands for the next equipment row.
    m_nListIndex = 0;
    make_ListItem(nullptr);
}

void Equipment_InfoWindow::setForgeWindow() {
    if (m_bShowEffect) return;
    // The mirror of set_SubWindow: the upgrade panel is shut, its chain dropped and its toggle
    // reset, so its next tap opens it.
    setHideSubInfoWindow(m_SubWindow.get());
    clear_AllList();
    m_bToggle = false;
    m_bForgeToggle = !m_bForgeToggle;
    if (!m_bForgeToggle) {
        Slide(m_MainWindow.get(), WindowCenPos);
        Slide(m_forgeObj.get(), eng::Vector3::zero());
        ScaleTo(m_forgeObj.get(), m_subInfoCloseScale);
        // The forge is told to close only when its own toggle shuts it.
        if (m_pForgeWindow) m_pForgeWindow->close_Forge();
        return;
    }
    if (!m_forgeObj) return;
    m_forgeObj->SetActive(true);
    // InitForge runs with the panel active and at full scale. The small scale is put back right
    // after, so the opening still grows from it.
    m_forgeObj->transform().setLocalScale(eng::Vector3::one());
    if (m_pForgeWindow) m_pForgeWindow->InitForge(*this);
    m_forgeObj->transform().setLocalScale(m_subInfoCloseScale);
    Slide(m_MainWindow.get(), WindowLeftPos);
    Slide(m_forgeObj.get(), WindowRightPos);
    ScaleTo(m_forgeObj.get(), eng::Vector3::one());
}

// ---------------------------------------------------------------- chain

void Equipment_InfoWindow::make_ListItem(const EquipmentMatTableData* material) {
    // A full chain ignores further taps and keeps the focus where it is.
    if (m_nListIndex > kMaxChain - 1) return;
    const int32_t k = m_nListIndex;
    // Entry k stands k steps to the right of the first one.
    Equipment_IconObj* icon = MakeIcon(m_List.get(), {kChainStep * float(k) + kChainX0, 0.f, -20.f});
    if (!icon) return;
    icon->object()->setName("Chain" + std::to_string(k));
    // A tap on a chain entry goes back to it and cuts off what follows.
    auto del = [this](Equipment_IconObj* entry, int32_t index) { delete_ListItem(entry, index); };
    if (material) icon->set_EquipData(material, k, 0.7f, EquipIcon_DeleteDel(del));
    else icon->set_EquipData(m_NextEquipData, k, 0.7f, EquipIcon_DeleteDel(del));
    m_aListItem.push_back(icon);
    m_CurrentEquipData = icon;
    // m_nListIndex is the number of entries, not the last index. It is raised before check_Type,
    // which places the focus frame by it.
    m_nListIndex = k + 1;
    check_Type();
}

// Despite the name, the entry given stays and becomes the focus; just the ones after it go. In a
// chain of four, index 1 drops entries 3 and 2 and leaves a count of 2.
void Equipment_InfoWindow::delete_ListItem(Equipment_IconObj* entry, int32_t index) {
    if (index < 0 || size_t(index) >= m_aListItem.size()) return;
    m_CurrentEquipData = entry;
    while (m_aListItem.size() > size_t(index) + 1) {
        Drop(m_aListItem.back().get());
        m_aListItem.pop_back();
    }
    m_nListIndex = index + 1;
    check_Type();
}

void Equipment_InfoWindow::BackBtn() {
    if (m_bShowEffect) return;
    const int32_t n = m_nListIndex;
    // With only the next row in the chain there is no step to go back, so the button closes the
    // panel.
    if (n < 2) {
        set_SubWindow();
        return;
    }
    // n counts the entries, so n - 1 is the one in focus and n - 2 the one before it. With three
    // entries, index 1 is kept and becomes the focus.
    delete_ListItem(m_aListItem[size_t(n - 2)].get(), n - 2);
}

void Equipment_InfoWindow::check_Type() {
    const float n = float(m_nListIndex);
    // n is one more than the index of the entry in focus; the fixed 84.5 taken off pulls the frame
    // back from that extra step.
    if (m_Focus) m_Focus->transform().setLocalPosition({kChainStep * n + kChainX0 - 84.5f, -8.f, -1.f});
    clear_SubList();
    const Equipment_IconObj* focus = m_CurrentEquipData.get();
    const EquipmentMatTableData* mat = focus ? focus->EquipMatData() : nullptr;
    // An equipment row, or a material with bMake set, shows its recipe. Any other material shows
    // where it is found.
    if ((focus && focus->EquipTableData()) || !mat || mat->bMake) set_CombineWindow();
    else set_NavigationWindow();
}

void Equipment_InfoWindow::clear_SubList() {
    // Stops at one entry, because slot 0 is the main panel's icon and must outlive each change of
    // focus.
    while (m_aEquipIcon.size() > 1) {
        Drop(m_aEquipIcon.back().get());
        m_aEquipIcon.pop_back();
    }
    for (const eng::Ref<Equipment_IconObj>& icon : m_aCombineListItem) Drop(icon.get());
    m_aCombineListItem.clear();
    // Navigation rows are destroyed directly, while icons go through Drop to give back their
    // pictures.
    for (const eng::Ref<Navigation_Obj>& ref : m_aNavigationListItem)
        if (Navigation_Obj* row = ref.get()) eng::Object::Destroy(row->object());
    m_aNavigationListItem.clear();
}

void Equipment_InfoWindow::clear_AllList() {
    while (!m_aListItem.empty()) {
        Drop(m_aListItem.back().get());
        m_aListItem.pop_back();
    }
    // The focus pointed at one of the entries just dropped, so it is emptied with them. The main
    // icon stays.
    m_CurrentEquipData = nullptr;
    clear_SubList();
}

// ---------------------------------------------------------------- combine panel

void Equipment_InfoWindow::make_SubEquipIcon() {
    // Shows the entry in focus at the head of its recipe. It is a second icon, because the one in
    // the chain keeps its own place.
    Equipment_IconObj* icon = MakeIcon(m_ComEquipIconTr.get(), {0.f, 0.f, -20.f});
    if (!icon) return;
    icon->object()->setName("ComEquipIcon");
    const Equipment_IconObj* focus = m_CurrentEquipData.get();
    // For an equipment row, holding the icon opens the box with the next piece's options. A
    // material gets an empty callback, so a click on it does nothing.
    if (focus && focus->EquipTableData())
        icon->set_EquipData(focus->EquipTableData(), 0, 1.05f, [this](bool on) { touch_NextEquipIcon(on); }, true, false);
    else if (focus && focus->EquipMatData())
        icon->set_EquipData(focus->EquipMatData(), 0, 1.05f, EquipIcon_ClickDel{});
    icon->setEnabled(false);
    m_aEquipIcon.push_back(icon);
}

void Equipment_InfoWindow::set_CombineWindow() {
    Show(m_Sub_Combine, true);
    Show(m_Sub_Navigation, false);
    // All slots are cleared first, since a recipe of one or two materials leaves some of them
    // unused.
    for (auto& back : m_aComEquipBack) Show(back, false);
    for (auto& under : m_aUnderItem) SetText(under, "");
    make_SubEquipIcon();
    Com_Pos_Cnt = 0;
    // Pairs of material id and needed count. Both kinds of row mark an unused recipe place with id
    // 0, which is skipped, so the pairs follow each other without holes.
    std::vector<std::pair<int32_t, int32_t>> recipe;
    const Equipment_IconObj* focus = m_CurrentEquipData.get();
    const EquipmentTableData* row = focus ? focus->EquipTableData() : nullptr;
    const EquipmentMatTableData* mat = focus ? focus->EquipMatData() : nullptr;
    // The number picks the button's label sprite: 75 for an equipment row, 74 for a material.
    int caption = 75;
    int32_t price = 0;
    if (row) {
        price = row->get_UpgradeCost();
        for (const EquipmentUpgradeMat& m : row->aUpgradeMat)
            if (m.matID != 0) recipe.emplace_back(m.matID, m.matCount);
    } else if (mat) {
        caption = 74;
        price = mat->get_UpgradeCost();
        for (size_t i = 0; i < EquipmentMatTableData::kRecipeNum; ++i)
            if (mat->matID[i] != 0) recipe.emplace_back(mat->matID[i], mat->matCount[i]);
    }
    if (m_Sp_Combine) m_Sp_Combine->setSpriteName(CsFormat(TextData::ButtonText, {caption}));
    SetText(m_ComPrice, std::to_string(price));
    // The panel has three slots, so a longer recipe is cut to its first three materials.
    const size_t n = std::min<size_t>(recipe.size(), 3);
    for (size_t r = 0; r < n; ++r) {
        // Spreads the recipe evenly: one material goes to the middle slot 1, two go to slots 0 and
        // 2, three fill 0, 1 and 2. Set before make_CombineItem, which reads its slot from here.
        Com_Pos_Cnt = n == 1 ? 1 : n == 2 ? int32_t(2 * r) : int32_t(r);
        const EquipmentMatTableData* material = TableDataManager::instance().get_EquipmentMatTableData(recipe[r].first);
        // An unknown material leaves its slot empty, and the others keep the places worked out for
        // the full recipe.
        if (!material) {
            platform::Log::Warning("equipment window: recipe material " + std::to_string(recipe[r].first) + " has no row");
            continue;
        }
        make_CombineItem(material);
        const size_t slot = size_t(Com_Pos_Cnt);
        Show(m_aComEquipBack[slot], true);
        const int32_t held = UserMain::instance().get_EquipmentMatCount(recipe[r].first);
        // The held count turns red when it is short: 3 held of 5 needed shows a red 3, while 5 of
        // 5 stays plain.
        const std::string heldText = held < recipe[r].second ? TextData::UI_Red(std::to_string(held)) : std::to_string(held);
        SetText(m_aUnderItem[slot], CsFormat(TextData::StatInfoText[9], {heldText, recipe[r].second}));
    }
}

void Equipment_InfoWindow::make_CombineItem(const EquipmentMatTableData* material) {
    const size_t slot = size_t(Com_Pos_Cnt);
    Equipment_IconObj* icon = MakeIcon(m_CombineList.get(), Com_Position[slot]);
    if (!icon) return;
    icon->object()->setName("Recipe" + std::to_string(slot));
    // A tap on a material puts it at the end of the chain, and the panel then turns to its own
    // recipe or to the places it drops.
    icon->set_EquipData(material, int32_t(slot), 0.8f,
                        EquipIcon_ClickDel([this](const EquipmentMatTableData* m) { make_ListItem(m); }));
    m_aCombineListItem.push_back(icon);
}

// ---------------------------------------------------------------- where-to-get panel

void Equipment_InfoWindow::set_NavigationWindow() {
    Show(m_Sub_Combine, false);
    Show(m_Sub_Navigation, true);
    // The focus may be empty, and then no stage rows are made.
    const EquipmentMatTableData* mat = m_CurrentEquipData ? m_CurrentEquipData->EquipMatData() : nullptr;
    if (mat)
        for (size_t i = 0; i < mat->dropStageList.size(); ++i) make_Navigation(int32_t(i));
    // A material without a single stage row gets one row for the equipment dungeon, so the panel
    // is not left blank.
    if (m_aNavigationListItem.empty()) make_NavigationEquipDungeon();
    // The content height follows from the rows really made, so the scroll area reaches the last of
    // them.
    if (m_NaviScroll) m_NaviScroll->contentHeight = kNaviStep * float(m_aNavigationListItem.size());
}

void Equipment_InfoWindow::make_Navigation(int32_t index) {
    const EquipmentMatTableData* mat = m_CurrentEquipData ? m_CurrentEquipData->EquipMatData() : nullptr;
    // The index comes from a loop over the same list, but it is tested here again before it is
    // used.
    if (!mat || index < 0 || size_t(index) >= mat->dropStageList.size()) return;
    eng::Object* o = tk::Layouts::Instantiate(Navigation_Obj::kLayout);
    if (!o) return;
    o->setName("Navi" + std::to_string(index));
    o->SetParent(m_NavigationList.get(), false);
    o->transform().setLocalScale(eng::Vector3::one());
    // Rows go down from y 46, one kNaviStep each, so row 0 stands exactly at 46.
    o->transform().setLocalPosition({0.f, 46.f - kNaviStep * float(index), -10.f});
    auto* row = o->GetComponent<Navigation_Obj>();
    if (!row) return;
    row->set_StageData(mat->dropStageList[size_t(index)]);
    row->set_Back(index);
    m_aNavigationListItem.push_back(row);
}

void Equipment_InfoWindow::make_NavigationEquipDungeon() {
    eng::Object* o = tk::Layouts::Instantiate(Navigation_Obj::kLayout);
    if (!o) return;
    // Takes the name and place of a first stage row, as it is the only row in the list.
    o->setName("Navi0");
    o->SetParent(m_NavigationList.get(), false);
    o->transform().setLocalScale(eng::Vector3::one());
    o->transform().setLocalPosition({0.f, 46.f, -10.f});
    auto* row = o->GetComponent<Navigation_Obj>();
    if (!row) return;
    row->set_DungeonData(DungeonType::Equip);
    row->set_Back(0);
    m_aNavigationListItem.push_back(row);
}

void Equipment_InfoWindow::touch_NextEquipIcon(bool isOn) {
    Show(m_OptionBox, isOn);
    // Letting go hides the box at once; its text is filled anew on each press.
    if (!isOn || !m_NextEquipData) return;
    SetText(m_NextEquipName, TextData::UI_Orange(m_NextEquipData->name));
    std::string lines;
    for (const EquipmentOption& o : m_NextEquipData->aOption)
        if (o.statType != StatType::None && o.statNum != 0.f)
            lines += CsFormat(TextData::StatInfoText[0], {TextData::StatTypeText.get(int(o.statType)), o.statNum}) + "\n";
    SetText(m_NextEquipOption, lines);
    if (m_OptionBox && m_NextEquipOption)
        m_OptionBox->SetDimensions(200, int(m_NextEquipOption->localSize().y + 45.f));
}

// ---------------------------------------------------------------- combining

void Equipment_InfoWindow::Combine() {
    // A second tap while a request is on its way is ignored, so one upgrade is not sent twice.
    if (NetManager::instance().IsPending(NetRequest::EquiUp)) return;
    // Just the head of the chain is an equipment row, so the upgrade starts only with the focus
    // there.
    if (m_bShowEffect || !m_CurrentEquipData || !m_CurrentEquipData->EquipTableData()) return;
    if (!m_NextEquipData || !m_EquipData || !GameData::SelectedUnit) return;
    UserMain& user = UserMain::instance();
    if (m_NextEquipData->check_MakeNoCombine()) {
        // The button is already hidden for a hero below the level, and the level is tested here
        // once more before anything is sent. The message reuses the warning's text.
        if (!check_Lv()) {
            PopUpManager::instance().addTimePopDialog(m_AlertText ? m_AlertText->text() : std::string());
            return;
        }
        // The gold check is left out while the tutorial plays.
        if (!TutoManager::instance().IsPlay() &&
            !user.checkPlayerPoint(MoneyType::Gold, m_CurrentEquipData->EquipTableData()->get_UpgradeCost()))
            return;
        // The request counts equipment types from one, so type 0 goes out as 1.
        NetManager::instance().Send_EquipMentUpgrade(
            GameData::SelectedUnit->unitTableID(), int32_t(m_EquipData->table()->equipmentType) + 1,
            ui::Reply(this, &Equipment_InfoWindow::receive_EquipmentUpgrade));
        return;
    }
    // Materials that could be made from held lower ones: the combine button says nothing.
    if (!user.check_MakeEvolutionEquipment(m_NextEquipData->tableID))
        PopUpManager::instance().addTimePopDialog(CsFormat(TextData::UnitUIText.get(20), {TextData::UnitUIText.get(16)}));
}

void Equipment_InfoWindow::receive_EquipmentUpgrade(const JsonValue& reply) {
    // Without a piece there is nothing to upgrade, so the reply is dropped whole and no total
    // changes.
    if (!m_EquipData) return;
    UserMain& user = UserMain::instance();
    // Totals the reply leaves out stay as they were.
    if (reply.contains(JsonKey::UpMtrLst) && reply[JsonKey::UpMtrLst].is_array()) {
        for (const JsonValue& entry : reply[JsonKey::UpMtrLst]) {
            if (!entry.is_object()) continue;
            const int32_t id = JsonDecode::toInt(JsonKey::UpMtrIdx, entry);
            // The reply carries new totals, not differences. Entries whose id is not above 0 are
            // skipped.
            if (id > 0) user.updateSeverPoint(MoneyType::UpMtr, id, JsonDecode::toLong(JsonKey::UpMtrCnt, entry));
        }
    } else {
        platform::Log::Warning("equipment window: the combine reply has no \"UpMtrLst\"; materials kept");
    }
    if (reply.contains(JsonKey::Gold)) user.updateSeverPoint(MoneyType::Gold, JsonDecode::toLong(JsonKey::Gold, reply));
    else platform::Log::Warning("equipment window: the combine reply has no \"Gold\"; gold kept");
    m_EquipData->set_UpgradeEquipment(0, 0);
    std::vector<GetItemData> rewards;
    if (reply.contains(JsonKey::EtcItLst) && reply[JsonKey::EtcItLst].is_object()) {
        const JsonValue& list = reply[JsonKey::EtcItLst];
        // This list is an object with the item id as key and the new total as value, so the id has
        // to be read from text.
        for (auto it = list.begin(); it != list.end(); ++it) {
            int32_t id = 0;
            if (!JsonDecode::TryToInt(JsonValue(it.key()), id)) {
                platform::Log::Warning("equipment window: an etc item key \"" + it.key() + "\" is no id; skipped");
                continue;
            }
            // Read before the update below, as the reward is the difference: 5 held and a new
            // total of 7 make a reward of 2. An unchanged or smaller total gives none.
            const int64_t held = user.get_EtcItemCount(id);
            int64_t total = 0;
            if (!JsonDecode::TryToLong(it.value(), total)) continue;
            user.updateSeverPoint(MoneyType::EtcIt, id, total);
            if (total > held) rewards.emplace_back(MoneyType::EtcIt, id, total - held, -1);
        }
    }
    // Reset each time, so a reward from an earlier upgrade is not announced again.
    m_bRewardPop = false;
    if (!rewards.empty() && !TutoManager::instance().IsPlay()) {
        m_bRewardPop = true;
        // The list is handed over now, but its popup waits for the OK on the success popup.
        PopUpManager::instance().rewardItemList() = std::move(rewards);
    }
    CombineEffect();
    if (LobbyBotUIControl* bot = UIManager::instance().BotUiCont()) bot->check_UnitAlarm();
}

eng::Routine Equipment_InfoWindow::DestroyLater(eng::Object* copy, float seconds) {
    // The reference is taken before the wait, because the copy may be gone with its parent by the
    // time the wait ends; the plain pointer could not tell.
    eng::Ref<eng::Object> ref(copy);
    co_await eng::WaitSeconds(seconds);
    if (!ref) co_return;
    if (auto* icon = copy->GetComponent<Equipment_IconObj>()) icon->Release();
    eng::Object::Destroy(copy);
}

void Equipment_InfoWindow::CombineEffect() {
    // Held until EndOneShotEffectDed, which is why each way through this method has to reach that
    // call.
    m_bShowEffect = true;
    SoundManager::instance().playFxSound(SoundIndex::Hero_upgrade);
    // Copies fly instead of the recipe icons themselves, so m_aCombineListItem and its icons stay
    // as they are.
    for (const eng::Ref<Equipment_IconObj>& ref : m_aCombineListItem) {
        Equipment_IconObj* icon = ref.get();
        if (!icon) continue;
        eng::Object* copy = tk::Layouts::Instantiate(Equipment_IconObj::kLayout);
        if (!copy) continue;
        copy->setName("RecipeFly");
        copy->SetParent(m_CombineList.get(), false);
        copy->transform().setLocalScale({0.8f, 0.8f, 1.f});
        eng::Vector3 at = icon->object()->transform().localPosition();
        // Ten units nearer than the icon it copies, so the flying copy is drawn over it.
        at.z -= 10.f;
        copy->transform().setLocalPosition(at);
        if (auto* c = copy->GetComponent<Equipment_IconObj>()) {
            c->set_EquipData(icon->EquipMatData(), icon->m_nListIdx, 0.8f, EquipIcon_ClickDel{});
            c->setEnabled(false);
        }
        tk::SpringMove::Play(copy, {0.f, 53.f, -9.f}, 1.2f);
        // Each copy has its own timer and is released and destroyed after 1.5 seconds.
        StartRoutine(DestroyLater(copy, 1.5f));
    }
    // The punch on the target icon reports its start, which adds the effect, and its end, which
    // opens the popup. Without a target the end is called directly, or the window would stay
    // locked.
    if (m_ComEquipIconTr)
        tk::PunchScale::Play(
            m_ComEquipIconTr.get(), {0.2f, 0.2f, 0.f}, 0.5f, 0.5f,
            ui::Reply(this, &Equipment_InfoWindow::StartOneShotEffectDed),
            ui::Reply(this, &Equipment_InfoWindow::EndOneShotEffectDed));
    else EndOneShotEffectDed();
}

void Equipment_InfoWindow::StartOneShotEffectDed() {
    EffectManager::instance().addUIOneShotEffect("mix_00", m_ComEquipIconTr.get(), {0.f, 0.f, -50.f});
}

void Equipment_InfoWindow::EndOneShotEffectDed() {
    // Unlocked before the popup opens, since the popup's answer closes the window through
    // OutEvent, which refuses while the lock is on.
    m_bShowEffect = false;
    // The piece keeps its old row until the answer: the popup shows it beside the next one.
    PopUpManager::instance().Open<UpgradeSuccessPopControl>(
        {m_EquipData ? m_EquipData->table() : nullptr},
        PopupData(PopupType::Notice, "", "UpgradeSuccess", ui::Reply(this, &Equipment_InfoWindow::UpgradeSuccessPopResult)));
    TutoManager& tuto = TutoManager::instance();
    // A tutorial that waits on a delay step has its timer set here, so it goes on 0.7 seconds from
    // the end of the effect.
    if (tuto.IsPlay())
        if (const TutoData* step = tuto.TutoNowData(); step && step->kind == TutoKind::TUTO_DELAY) tuto.DelayTimer = 0.7f;
}

void Equipment_InfoWindow::UpgradeSuccessPopResult(PopResult answer, const PopupParam&) {
    // Any answer but OK leaves the piece on its old row and the window open.
    if (answer != PopResult::OK) return;
    if (m_bRewardPop)
        PopUpManager::instance().addPopDialog(PopUpUI::RewardPopUp, PopupData(PopupType::Notice, "", TextData::PopUpText.get(97)));
    m_bRewardPop = false;
    const EquipmentTableData* row = m_EquipData ? m_EquipData->table() : nullptr;
    // The next row's id is read from the old row, and the change is made through the hero, who
    // owns the piece's slot.
    if (GameData::SelectedUnit && row) GameData::SelectedUnit->setUpgradeEquipment(m_EquipData->idx(), row->nextTableID);
    OutEvent();
    TutoManager::instance().Set_EquiRefTutoStartCheck(m_EquipData);
}

void Equipment_InfoWindow::OutEvent() {
    // Closing now would take away the icons the effect is playing on.
    if (m_bShowEffect) return;
    Show(m_SubBackEffectObj, false);
    UIManager& ui = UIManager::instance();
    ui.release_UI();
    ui.BringIn_UI();
}

// ---------------------------------------------------------------- refresh, release, save

void Equipment_InfoWindow::releaseEuipCombieAsset() {
    // Unlike clear_AllList this drops the main icon too, so the window needs set_MainWindow
    // afterwards to show one again.
    for (const eng::Ref<Equipment_IconObj>& icon : m_aEquipIcon) Drop(icon.get());
    for (const eng::Ref<Equipment_IconObj>& icon : m_aListItem) Drop(icon.get());
    for (const eng::Ref<Equipment_IconObj>& icon : m_aCombineListItem) Drop(icon.get());
    m_aEquipIcon.clear();
    m_aListItem.clear();
    m_aCombineListItem.clear();
    m_CurrentEquipData = nullptr;
}

void Equipment_InfoWindow::refreshValue() {
    UIBase::refreshValue();
    // The same piece needs only its badge brought up to date. Another piece drops the old icons
    // first, because make_MainEquipIcon keeps any icon it finds.
    if (m_EquipData == m_SelectedEquip) {
        if (Equipment_IconObj* main = m_aEquipIcon.empty() ? nullptr : m_aEquipIcon[0].get()) main->set_ReinforceIcon(true);
    } else {
        releaseEuipCombieAsset();
        set_EquipData();
    }
    set_MainWindow();
}

// Icons and the forge give back what they hold when the window is left.
void Equipment_InfoWindow::backPopUp() {
    UIBase::backPopUp();
    releaseEuipCombieAsset();
    if (m_pForgeWindow) m_pForgeWindow->Release();
}

void Equipment_InfoWindow::Save_UI() {
    std::vector<int32_t> ids;
    // Place 0 holds the piece's own row, or 0 without a piece.
    ids.push_back(m_SelectedEquip ? m_SelectedEquip->tableID() : 0);
    // Starts at 1 because chain entry 0 is the next row, which follows from the piece. A chain of
    // next row, material 301 and material 205 is saved as the piece's id, 301, 205.
    for (size_t i = 1; i < m_aListItem.size(); ++i) {
        const Equipment_IconObj* icon = m_aListItem[i].get();
        ids.push_back(icon && icon->EquipMatData() ? icon->EquipMatData()->tableID : 0);
    }
    // Keeps how far the where-to-get list was scrolled.
    const eng::Vector3 pos = m_NavigationList ? m_NavigationList->transform().localPosition() : eng::Vector3{};
    m_SaveFormData = UISaveForm(uiInfoType(), -1, int32_t(SortType::Max), {}, std::move(ids), pos, {});
    GameData::UISaveQueue.set(uiInfoType(), m_SaveFormData);
}

void Equipment_InfoWindow::Load_UI() {
    Bind();
    // Brought in without arguments: the form names the piece's row, the hero wears it.
    const std::vector<int32_t>& ids = m_SaveFormData.IndexList;
    // Takes the first slot whose row matches the saved one. Without a hero or a match, the piece
    // selected before stays.
    if (!ids.empty() && GameData::SelectedUnit)
        for (auto& slot : GameData::SelectedUnit->equipmentArr())
            if (slot && slot->tableID() == ids[0]) {
                // Points at the hero's own record, not at a copy, so level changes are seen here.
                m_SelectedEquip = &*slot;
                break;
            }
    // Nothing is filled yet; this just adds the handlers if BringIn has not come first.
    if (!m_bInit) FirstShow(false);
    set_EquipData();
    releaseEuipCombieAsset();
    set_MainWindow();
    // set_SubWindow is a toggle, so both flags go to false first to make the call below open the
    // panel.
    m_bToggle = false;
    m_bForgeToggle = false;
    setHideSubInfoWindow(m_forgeObj.get());
    set_SubWindow();
    // Replays the saved materials in order behind the next row that set_SubWindow has just put in.
    // An id without a row is skipped.
    for (size_t i = 1; i < ids.size(); ++i)
        if (const EquipmentMatTableData* mat = TableDataManager::instance().get_EquipmentMatTableData(ids[i])) make_ListItem(mat);
    // Last, after the rows are built again.
    if (m_NavigationList) m_NavigationList->transform().setLocalPosition(m_SaveFormData.ScrollPos);
}

// ---------------------------------------------------------------- the success popup

void UpgradeSuccessPopControl::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    eng::Object* r = object();
    m_EquipTr = r->Find("m_EquipTr");
    m_EquipName = ui::Find<tk::TextMesh>(r, "m_EquipName");
    m_Btn_OK = ui::Find<tk::TouchItem>(r, "btn_OK");
    // Each row's parts are looked up under its own name, so Option0/Name belongs to Option0.
    for (int i = 0; i < kOptionRows; ++i) {
        const std::string row = "Option" + std::to_string(i);
        m_aOption[size_t(i)] = r->Find(row);
        m_aOptionName[size_t(i)] = ui::Find<tk::TextMesh>(r, row + "/Name");
        m_aBeforeValue[size_t(i)] = ui::Find<tk::TextMesh>(r, row + "/Before");
        m_aAfterValue[size_t(i)] = ui::Find<tk::TextMesh>(r, row + "/After");
    }
    if (m_Btn_OK) {
        ui::Bind(m_Btn_OK, this, [](UpgradeSuccessPopControl& p) { p.TouchOkButton(); });
        TutoManager::instance().BtnAdd(kTutoOk, m_Btn_OK->object()).SetPosChangeFlag(false);
    }
    const Args* args = openArgs<Args>();
    const EquipmentTableData* oldRow = args ? args->oldRow : nullptr;
    // The popup is given the old row only and finds the new one through nextTableID; a missing row
    // or an id of 0 leaves null.
    const EquipmentTableData* newRow =
        oldRow && oldRow->nextTableID ? TableDataManager::instance().get_EquipmentTableData(oldRow->nextTableID) : nullptr;
    if (newRow) {
        SetText(m_EquipName, newRow->name);
        eng::Object* o = tk::Layouts::Instantiate(Equipment_IconObj::kLayout);
        if (o) {
            o->SetParent(m_EquipTr.get(), false);
            o->transform().setLocalPosition({0.f, 0.f, -10.f});
            o->transform().setLocalScale(eng::Vector3::one());
            m_EquipIcon = o->GetComponent<Equipment_IconObj>();
            // The empty callback makes this icon a plain picture that does nothing on a click.
            if (m_EquipIcon) m_EquipIcon->set_EquipData(newRow, 0, 1.f, EquipIcon_DeleteDel{});
        }
        int i = 0;
        for (size_t j = 0; j < newRow->aOption.size(); ++j) {
            // Hiding row j here cannot undo an earlier step, because i never runs ahead of j: rows
            // already filled lie below j, and row j itself is shown again further down if it is
            // used.
            if (j < m_aOption.size()) Show(m_aOption[j], false);
            const EquipmentOption& opt = newRow->aOption[j];
            if (opt.statType == StatType::None || !(opt.statNum > 0.f) || i >= kOptionRows) continue;
            Show(m_aOption[size_t(i)], true);
            SetText(m_aOptionName[size_t(i)], TextData::StatTypeText.get(int(opt.statType)));
            SetText(m_aBeforeValue[size_t(i)], "");
            // The old value appears only when the old row has the same stat in the same place. A
            // stat that is new to the piece leaves the column empty.
            if (oldRow && oldRow->aOption[j].statType == opt.statType) SetText(m_aBeforeValue[size_t(i)], Plain(oldRow->aOption[j].statNum));
            SetText(m_aAfterValue[size_t(i)], Plain(opt.statNum));
            ++i;
        }
    } else {
        platform::Log::Warning("upgrade success popup: the piece has no next row to show");
        // Without a next row the popup still opens with its OK button, but with no option lines.
        for (auto& o : m_aOption) Show(o, false);
    }
    // Called after the filling on both paths, so the popup comes in with its content in place.
    BringIn();
}

void UpgradeSuccessPopControl::Release() {
    PopupControl::Release();
    // Gives back the picture collection; clearing the pointer keeps a second Release from doing it
    // again.
    if (m_EquipIcon) m_EquipIcon->Release();
    m_EquipIcon = nullptr;
}

// ---------------------------------------------------------------- layouts

void RegisterEquipmentInfoWindowLayout() {
    using tk::Layouts;
    // The window makes navigation rows and contains the forge panel, so their layouts are
    // registered along with its own.
    RegisterNavigationLayout();
    RegisterForgeLayouts();
    // The node names here are the ones initPopUp looks up; a renamed node would leave its part
    // null and unfilled.
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::UpgradeSuccessPop), [] {
        eng::Object* root = eng::Object::Create("UpgradeSuccessPop");
        Layouts::SpriteNode(root, "Back", "Popup_Back", {0.f, 0.f, 0.5f}, 520, 460);
        Layouts::Caption(root, "Title", {0.f, 190.f, -1.f}, TextData::ForgeUIText.get(8));
        Layouts::Node(root, "m_EquipTr", {0.f, 110.f, -1.f});
        Layouts::Label(root, "m_EquipName", {0.f, 50.f, -1.f});
        for (int i = 0; i < UpgradeSuccessPopControl::kOptionRows; ++i) {
            // Rows lie 34 apart, at y 10, -24, -58 and so on.
            eng::Object* row = Layouts::Node(root, "Option" + std::to_string(i), {0.f, 10.f - 34.f * float(i), -1.f});
            Layouts::Label(row, "Name", {-150.f, 0.f, 0.f});
            Layouts::Label(row, "Before", {20.f, 0.f, 0.f});
            Layouts::SpriteNode(row, "Arrow", "Common_Arrow", {80.f, 0.f, 0.f}, 24, 20);
            Layouts::Label(row, "After", {150.f, 0.f, 0.f});
            // Hidden until initPopUp finds an option for the row.
            row->SetActive(false);
        }
        Layouts::Button(root, "btn_OK", {0.f, -190.f, -1.f}, 160.f, 60.f, "ButtonText_0");
        root->AddComponent<UpgradeSuccessPopControl>();
        return root;
    });
    // Bind looks these nodes up by full path, so both name and parent matter.
    Layouts::Register(UIManager::LayoutPath(UI_InfoType::Equipment_InfoWindow), [] {
        eng::Object* root = eng::Object::Create("Equipment_InfoWindow");
        // The mask takes taps around the window; the hero main screen shows through it.
        Layouts::Button(root, "m_Mask", {0.f, 0.f, 5.f}, 1280.f, 800.f);
        Layouts::Node(root, "SubBackEffect", {0.f, 0.f, -1.f});
        eng::Object* window = Layouts::Node(root, "Window", {0.f, 0.f, -1.f});
        // Main panel.
        eng::Object* main = Layouts::Node(window, "MainWindow", {0.f, 0.f, -100.f});
        Layouts::Button(main, "Back", {0.f, 0.f, 1.f}, 460.f, 580.f, "Popup_Back");  // takes the taps the mask would
        Layouts::Button(main, "m_Btn_Out", {200.f, 260.f, -2.f}, 60.f, 60.f, "Common_Close");
        Layouts::Node(main, "EquipIconTr", {-140.f, 170.f, -1.f});
        Layouts::Label(main, "EquipNameText", {40.f, 190.f, -1.f});
        for (int i = 0; i < Equipment_InfoWindow::kOptionLabels; ++i) {
            // Names on the left and values on the right share a height: y 80, 40, 0 and on down in
            // steps of 40.
            Layouts::Label(main, "OptionName" + std::to_string(i), {-120.f, 80.f - 40.f * float(i), -1.f});
            Layouts::Label(main, "OptionValue" + std::to_string(i), {90.f, 80.f - 40.f * float(i), -1.f});
        }
        // set_MainWindow moves this button, so the place given here holds just until the first
        // fill.
        Layouts::Button(main, "m_Btn_MainSubMenu", {-80.f, -250.f, -20.f}, 150.f, 60.f, "ButtonText_75");
        Layouts::Button(main, "m_Btn_ForgeBtn", {80.f, -250.f, -20.f}, 150.f, 60.f, "ButtonText_76");
        // Side panel.
        eng::Object* sub = Layouts::Node(window, "SubWindow");
        Layouts::Button(sub, "Back", {0.f, 0.f, 1.f}, 460.f, 580.f, "Popup_Back");  // takes the taps the mask would
        Layouts::Button(sub, "m_Btn_SubOut", {200.f, 260.f, -2.f}, 60.f, 60.f, "Common_Close");
        Layouts::Button(sub, "m_Btn_Back", {-200.f, 260.f, -2.f}, 60.f, 60.f, "Common_Back");
        eng::Object* list = Layouts::Node(sub, "List", {0.f, 190.f, -1.f});
        Layouts::SpriteNode(list, "Focus", "Common_Focus", {0.f, -8.f, -1.f}, 84, 84);
        // Shares its place with Sub_Navigation; check_Type sees to it that one of the two is
        // shown.
        eng::Object* combine = Layouts::Node(sub, "Sub_Combine", {0.f, -40.f, -1.f});
        Layouts::Label(combine, "AlertText", {0.f, -200.f, -1.f});
        Layouts::Node(combine, "ComEquipIconTr", {0.f, 90.f, -1.f});
        eng::Object* recipe = Layouts::Node(combine, "CombineList", {0.f, -20.f, -1.f});
        for (int i = 0; i < 3; ++i) {
            // The middle slot hangs lower (y -58) than the outer two (y -35), which makes a
            // shallow arc.
            const eng::Vector3 at{i == 0 ? -91.5f : i == 1 ? 0.f : 91.f, i == 1 ? -58.f : -35.f, 0.f};
            Layouts::SpriteNode(recipe, "ComBack" + std::to_string(i), "Common_SlotBack", at, 80, 80)->SetActive(false);
            // Each count stands 50 below its slot, so at y -85, -108 and -85.
            Layouts::Label(recipe, "Under" + std::to_string(i), {at.x, at.y - 50.f, -1.f});
        }
        Layouts::Label(combine, "ComPrice", {60.f, -150.f, -1.f});
        Layouts::SpriteNode(combine, "GoldIcon", "CommonIcon_3", {0.f, -150.f, -1.f}, 30, 30);
        Layouts::Button(combine, "m_Btn_Combine", {0.f, -210.f, -1.f}, 160.f, 60.f, "ButtonText_75");
        // z -30 puts the option box in front of the icon that opens it.
        eng::Object* box = Layouts::Node(combine, "OptionBox", {0.f, 150.f, -30.f});
        auto* boxSprite = box->AddComponent<tk::SlicedSprite>();
        boxSprite->setSpriteName("Common_Tooltip");
        boxSprite->SetDimensions(200, 100);
        Layouts::Label(box, "NextEquipName", {0.f, 30.f, -1.f});
        Layouts::Label(box, "NextEquipOption", {0.f, 0.f, -1.f});
        box->SetActive(false);
        eng::Object* navi = Layouts::Node(sub, "Sub_Navigation", {0.f, -40.f, -1.f});
        eng::Object* scroll = Layouts::Node(navi, "NaviScroll", {0.f, 0.f, 0.f});
        auto* area = scroll->AddComponent<tk::ScrollArea>();
        area->width = 420.f;
        area->height = 360.f;
        // Content is the node that navigation rows are parented to and whose position Save_UI
        // keeps.
        area->setContent(Layouts::Node(scroll, "Content"));
        // Forge panel.
        BuildForgePanel(window);
        // Added after all panels, so the nodes Bind searches for are there.
        root->AddComponent<Equipment_InfoWindow>();
        return root;
    });
}

namespace {
// The constant exists for its initializer, which hands the register function over while the
// program's statics are set up.
const bool kLayoutsAdded = AddScreenLayouts("items/Equipment_InfoWindow", &RegisterEquipmentInfoWindowLayout);
}  // namespace
