/*
 * Shows the material of one hero slot and lets the player equip it, or combine it from other
 * materials. BringIn and Load_UI both set the slot and a copy of the material record, then
 * set_MainWindow draws the main panel from them. The side panel walks down a recipe: make_ListItem
 * and delete_ListItem change the chain, the current material and its length together, and
 * check_Type then rebuilds the area below as a recipe or a list of drop stages. Equip and combine
 * go out as network requests, and their replies update the player's totals before the window
 * closes or is redrawn.
 */
#include "screens/items/Material_InfoWindow.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "app/SoundManager.h"
#include "battle/flow/EffectManager.h"
#include "data/DefineClass.h"
#include "data/MoneyType.h"
#include "data/rows/MaterialTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/items/MatCombineGold.h"
#include "screens/items/Material_IconObj.h"
#include "screens/items/Navigation_Obj.h"
#include "ui/ScreenParts.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "toolkit/ValueAnim.h"
#include "ui/PopUpManager.h"
#include "ui/TopUIControl.h"
#include "ui/TransAni.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

namespace {

using ui::Show;

// Slots count from 0 to 5 in this window and from 1 to 6 in the equip request and its reply.
constexpr int kSlotNum = 6;

// Removes icons from the back until `from` are left, so from = 1 keeps the first icon and the
// default empties the list. The entry is popped before the null test; otherwise a reference whose
// icon is already gone would keep the loop running forever.
void Destroy(std::vector<eng::Ref<Material_IconObj>>& icons, size_t from = 0) {
    while (icons.size() > from) {
        Material_IconObj* icon = icons.back().get();
        icons.pop_back();
        if (!icon) continue;
        icon->Release();
        eng::Object::Destroy(icon->object());
    }
}

using ui::SetText;

std::string ButtonTextSprite(int n) { return "ButtonText_" + std::to_string(n); }

}  // namespace

// ---------------------------------------------------------------- binding

void Material_InfoWindow::Bind() {
    // Both BringIn and Load_UI call this, whichever comes first does the lookup.
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_Window = r->Find("Window");
    m_MainWindow = r->Find("Window/Main");
    m_Btn_MainSubMenu = ui::Find<tk::TouchItem>(r, "Window/Main/m_Btn_MainSubMenu");
    m_Sp_SubMenuText = ui::Find<tk::Sprite>(r, "Window/Main/m_Btn_MainSubMenu/Text");
    m_Btn_MainEquip = ui::Find<tk::TouchItem>(r, "Window/Main/m_Btn_MainEquip");
    m_Btn_Tween = r->Find("Window/Main/m_Btn_MainEquip");
    m_Sp_EquipBtn = ui::Find<tk::Sprite>(r, "Window/Main/m_Btn_MainEquip/Back");
    m_Sp_EquipText = ui::Find<tk::Sprite>(r, "Window/Main/m_Btn_MainEquip/Text");
    m_Btn_QuickEquip = ui::Find<tk::TouchItem>(r, "Window/Main/m_Btn_QuickEquip");
    m_MatIconTr = r->Find("Window/Main/MatIconTr");
    m_MatNameText = ui::Find<tk::TextMesh>(r, "Window/Main/Name");
    // Four lines, one for each stat a material can raise; set_MainWindow fills them from the top.
    for (size_t i = 0; i < 4; ++i) {
        m_aOptionName[i] = ui::Find<tk::TextMesh>(r, "Window/Main/Option" + std::to_string(i) + "/Name");
        m_aOptionValue[i] = ui::Find<tk::TextMesh>(r, "Window/Main/Option" + std::to_string(i) + "/Value");
    }
    m_AlertText = ui::Find<tk::TextMesh>(r, "Window/Main/Alert");
    m_SubWindow = r->Find("Window/Sub");
    m_List = r->Find("Window/Sub/List");
    m_Focus = r->Find("Window/Sub/List/Focus");
    m_Sub_Combine = r->Find("Window/Sub/Combine");
    m_ComMatIconTr = r->Find("Window/Sub/Combine/ComMatIconTr");
    m_CombineList = r->Find("Window/Sub/Combine/CombineList");
    for (size_t i = 0; i < 3; ++i) {
        m_aComMatBack[i] = r->Find("Window/Sub/Combine/CombineList/Back" + std::to_string(i));
        m_aUnderItem[i] = ui::Find<tk::TextMesh>(r, "Window/Sub/Combine/CombineList/Under" + std::to_string(i));
    }
    m_Btn_Combine = ui::Find<tk::TouchItem>(r, "Window/Sub/Combine/m_Btn_Combine");
    m_ComPrice = ui::Find<tk::TextMesh>(r, "Window/Sub/Combine/m_Btn_Combine/Price");
    m_Sub_Navigation = r->Find("Window/Sub/Navigation");
    m_NaviScroll = ui::Find<tk::ScrollArea>(r, "Window/Sub/Navigation/Scroll");
    // Stage rows are parented to the scroll area's content, not to the area itself. Without a
    // scroll area the reference stays empty, and Save_UI and Load_UI test for that.
    m_NavigationList = m_NaviScroll ? eng::Ref<eng::Object>(m_NaviScroll->content()) : eng::Ref<eng::Object>();
    m_Btn_Back = ui::Find<tk::TouchItem>(r, "Window/Sub/m_Btn_Back");
    m_Btn_SubOut = ui::Find<tk::TouchItem>(r, "Window/Sub/m_Btn_SubOut");
    m_Btn_Out = ui::Find<tk::TouchItem>(r, "Window/Main/m_Btn_Out");
    m_Mask = ui::Find<tk::TouchItem>(r, "m_Mask");
}

// m_Btn_MainEquip is left out here because its handler depends on the owned count; set_EquipButton
// binds it. The open button and the side panel's close button share set_SubWindow, which toggles.
void Material_InfoWindow::BindHandlers() {
    if (m_bHandlers) return;
    m_bHandlers = true;
    ui::Bind(m_Btn_MainSubMenu, this, &Material_InfoWindow::set_SubWindow);
    ui::Bind(m_Btn_SubOut, this, &Material_InfoWindow::set_SubWindow);
    ui::Bind(m_Btn_QuickEquip, this, &Material_InfoWindow::QuickEquip);
    ui::Bind(m_Btn_Combine, this, &Material_InfoWindow::Combine);
    ui::Bind(m_Btn_Back, this, &Material_InfoWindow::BackBtn);
    ui::Bind(m_Btn_Out, this, &Material_InfoWindow::OutEvent);
    ui::Bind(m_Mask, this, &Material_InfoWindow::OutEvent);
}

// ---------------------------------------------------------------- opening

void Material_InfoWindow::BringIn() {
    UIBase::BringIn();
    UIManager::instance().BringIn_PreUI();
    Bind();
    // Load_UI sets the same flag, so a window it has filled is not reset by a later BringIn, which
    // then just plays the scale animation.
    if (!m_bInit) {
        m_bInit = true;
        BindHandlers();
        m_bToggle = false;
        object()->transform().setLocalPosition({0.f, 0.f, -1100.f});
        Show(m_MainWindow.get(), true);
        Show(m_SubWindow.get(), true);
        Show(m_Sub_Combine.get(), false);
        Show(m_Sub_Navigation.get(), false);
        // Restored after a battle it is brought in without arguments: Load_UI fills it from its form.
        if (const Args* args = openArgs<Args>()) {
            m_nSlot = args->slot;
            set_MatData(args->mat ? &*args->mat : nullptr);
            set_MainWindow();
        }
    }
    if (m_Window)
        tk::ScaleTo::Play(m_Window.get(), DefineClass::g0_1Vector, eng::Vector3::one(), 0.3f, tk::ValueCurve::Spring);
}

// Keeps a copy, so a later change to the hero's own record does not show in m_MatData until this
// is called again. Null clears it, and set_MainWindow then has nothing to draw.
void Material_InfoWindow::set_MatData(const UpgradeUnitMatData* mat) {
    if (mat) m_MatData = *mat;
    else m_MatData.reset();
}

int32_t Material_InfoWindow::Owned() const {
    return m_MatData ? UserMain::instance().get_UpgradeUnitMatCount(m_MatData->tableID()) : 0;
}

// Compares table ids, since m_MatData is a copy and not the hero's record itself. The range test
// comes before the array access. A false result makes set_MainWindow hide both command buttons.
bool Material_InfoWindow::SelectedSlotHolds() const {
    const UnitData* u = GameData::SelectedUnit;
    const int slot = m_nSlot;
    if (!u || !m_MatData || slot < 0 || slot >= kSlotNum) return false;
    const auto& rec = u->upgradeUnitMat()[size_t(slot)];
    return rec && rec->tableID() == m_MatData->tableID();
}

// Returns null when the layout or its component can't be had, so callers test the result before
// they fill the icon and store it.
Material_IconObj* Material_InfoWindow::MakeIcon(eng::Object* parent, const eng::Vector3& pos, float scale) {
    eng::Object* o = tk::Layouts::Instantiate(Material_IconObj::kLayout);
    if (!o) return nullptr;
    o->SetParent(parent, false);
    o->transform().setLocalPosition(pos);
    o->transform().setLocalScale({scale, scale, 1.f});
    return o->GetComponent<Material_IconObj>();
}

// ---------------------------------------------------------------- main panel

void Material_InfoWindow::set_MainWindow() {
    const UpgradeUnitMatTableData* row = m_MatData ? m_MatData->table() : nullptr;
    // Returning here leaves whatever the panel showed before.
    if (!row) {
        platform::Log::Warning("material window: the slot has no material row");
        return;
    }
    // The main icon is made once and stays at index 0 of m_aMatIcon. set_CombineWindow appends its
    // large icon behind it, and clear_SubList relies on this order when it destroys from index 1.
    // backPopUp empties the list, so the next call makes the icon anew.
    if (m_aMatIcon.empty())
        if (Material_IconObj* icon = MakeIcon(m_MatIconTr.get(), {0.f, 0.f, -20.f}, 1.f)) {
            icon->set_MaterialData(row, 0, 0.95f, true);
            m_aMatIcon.push_back(icon);
        }
    const int32_t owned = Owned();
    SetText(m_MatNameText, row->name + "\n" +
                               CsFormat(TextData::StatInfoText[36], {TextData::UnitUIText.get(13), owned}));
    // The label sits inside its option node, so the parent is hidden to take name and value away
    // together.
    for (size_t i = 0; i < 4; ++i) {
        if (m_aOptionName[i]) Show(m_aOptionName[i]->object()->parent(), false);
    }
    const std::array<int32_t, 4> bonus{row->STR, row->CON, row->INT, row->DEX};
    size_t line = 0;
    for (size_t k = 0; k < bonus.size(); ++k) {
        if (bonus[k] <= 0) continue;
        if (m_aOptionName[line]) Show(m_aOptionName[line]->object()->parent(), true);
        SetText(m_aOptionName[line], TextData::StatTypeText.get(int(17 + k)));
        SetText(m_aOptionValue[line], CsFormat(TextData::StatInfoText[4], {bonus[k]}));
        ++line;
    }
    const UnitData* u = GameData::SelectedUnit;
    // Equip reads this result instead of testing the level again, so it is as fresh as the last
    // redraw. Without a selected hero it is false.
    m_bCheckLv = u && u->level() >= row->limitLevel;
    bool quick = false;
    auto hideButtons = [this] {
        if (m_Btn_MainSubMenu) Show(m_Btn_MainSubMenu->object(), false);
        if (m_Btn_MainEquip) Show(m_Btn_MainEquip->object(), false);
    };
    // For None the side-menu button is shown, with a text picture that depends on whether the
    // material has a recipe. For HAVE the equip button appears if a copy is owned, otherwise the
    // side-menu button. Another state, or a slot that no longer holds this material, hides both.
    if (SelectedSlotHolds()) {
        switch (m_MatData->state()) {
            case UpgradeMatState::None:
                set_EquipButton(false);
                if (m_Sp_SubMenuText) m_Sp_SubMenuText->setSpriteName(ButtonTextSprite(row->bMake ? 43 : 42));
                break;
            case UpgradeMatState::HAVE:
                set_EquipButton(owned > 0);
                // The quick button needs a recipe and a sufficient level; the owned count plays no
                // part, as QuickEquip sorts that out on the click.
                quick = m_bCheckLv && row->bMake;
                break;
            default: hideButtons(); break;
        }
    } else {
        hideButtons();
    }
    if (m_Btn_QuickEquip) Show(m_Btn_QuickEquip->object(), quick);
    // Both buttons move together because at most one of them is visible. They make room on the
    // left when the quick button is shown, and return to the centre otherwise.
    const eng::Vector3 pos = quick ? m_cmdBtnLeftPos : m_cmdBtnCenPos;
    if (m_Btn_MainSubMenu) m_Btn_MainSubMenu->object()->transform().setLocalPosition(pos);
    if (m_Btn_MainEquip) m_Btn_MainEquip->object()->transform().setLocalPosition(pos);
    if (m_AlertText) {
        Show(m_AlertText->object(), !m_bCheckLv);
        if (!m_bCheckLv)
            m_AlertText->setText(
                TextData::UI_Red(CsFormat(TextData::StatInfoText[8], {TextData::UnitUIText.get(18), row->limitLevel})));
    }
}

// Swaps the side-menu button for the equip button or back. Passing true does not mean a copy is
// owned: set_SubWindow passes it whenever the panel opens, and with a count of 0 the button turns
// grey and its click leads to pop_EquipAlert.
void Material_InfoWindow::set_EquipButton(bool bEquip) {
    if (m_Btn_MainSubMenu) Show(m_Btn_MainSubMenu->object(), !bEquip);
    if (m_Btn_MainEquip) Show(m_Btn_MainEquip->object(), bEquip);
    if (!bEquip || !m_Btn_MainEquip) return;
    // SetClick drops the handler of the last call: a redraw never stacks a second request.
    if (Owned() > 0) {
        if (m_Sp_EquipBtn) m_Sp_EquipBtn->setSpriteName("CommonButton_02_off");
        if (m_Sp_EquipText) m_Sp_EquipText->setColor(eng::Color::white());
        // Records which handler is bound: 1 sends the equip request, 2 shows the alert.
        m_nEquipClick = 1;
        ui::Bind(m_Btn_MainEquip, this, &Material_InfoWindow::Equip);
    } else {
        if (m_Sp_EquipBtn) m_Sp_EquipBtn->setSpriteName("CommonButton_Disable");
        if (m_Sp_EquipText) m_Sp_EquipText->setColor(eng::Color::gray());
        m_nEquipClick = 2;
        ui::Bind(m_Btn_MainEquip, this, &Material_InfoWindow::pop_EquipAlert);
    }
}

int Material_InfoWindow::equipClickHandlers() const { return m_Btn_MainEquip ? m_Btn_MainEquip->clickHandlerCount() : 0; }

// ---------------------------------------------------------------- equip

void Material_InfoWindow::SendEquip() {
    // A second tap while the first request is still pending is dropped, so one equip is not sent
    // twice.
    if (NetManager::instance().IsPending(NetRequest::PmtMtrWr)) return;
    const UnitData* u = GameData::SelectedUnit;
    if (!u) return;
    // The request counts slots from 1: m_nSlot 0 is sent as 1. ReciveEquipMaterial takes the 1 off
    // again.
    NetManager::instance().Send_EquipMaterial(u->unitTableID(), m_nSlot + 1,
                                              ui::Reply(this, &Material_InfoWindow::ReciveEquipMaterial));
}

void Material_InfoWindow::Equip() {
    if (m_bCheckLv) {
        SendEquip();
        return;
    }
    PopUpManager::instance().addTimePopDialog(
        CsFormat(TextData::UnitUIText.get(19), {TextData::UnitUIText.get(15)}));
}

void Material_InfoWindow::pop_EquipAlert() {
    PopUpManager::instance().addTimePopDialog(
        CsFormat(TextData::UnitUIText.get(20), {TextData::UnitUIText.get(7) + TextData::UnitUIText.get(6)}));
}

int32_t Material_InfoWindow::calc_QuickEquipNeedGold(const UpgradeUnitMatTableData& row) const {
    return MatCombineGold(row, row.get_UpgradeCost());
}

// Tests the hero, state and level afresh on the click instead of using m_bCheckLv. If a copy is
// owned it is equipped at once with no question; otherwise the player is first asked about the
// gold.
void Material_InfoWindow::QuickEquip() {
    const UpgradeUnitMatTableData* row = m_MatData ? m_MatData->table() : nullptr;
    const UnitData* u = GameData::SelectedUnit;
    if (!row || !u || m_MatData->state() != UpgradeMatState::HAVE || u->level() < row->limitLevel) return;
    if (Owned() > 0) {
        SendEquip();
        return;
    }
    // The price is kept in a field because the answer comes later: QuickEquipPopResult then checks
    // the same amount that the question showed.
    m_nQuickEquipGold = calc_QuickEquipNeedGold(*row);
    PopUpManager::instance().addPopDialog(
        PopUpUI::NormalPop,
        PopupData(PopupType::Choise, "", CsFormat(TextData::PopUpText.get(66), {m_nQuickEquipGold}),
                  ui::Reply(this, [](Material_InfoWindow& w, PopResult r, const PopupParam&) { w.QuickEquipPopResult(r); })));
}

// Anything but Yes ends it without a request. After the gold check the ordinary equip request goes
// out, so quick and normal equip share one reply handler.
void Material_InfoWindow::QuickEquipPopResult(PopResult result) {
    if (result != PopResult::Yes) return;
    if (!UserMain::instance().checkPlayerPoint(MoneyType::Gold, m_nQuickEquipGold)) return;
    SendEquip();
}

void Material_InfoWindow::ReciveEquipMaterial(const JsonValue& reply) {
    int32_t slot = 0;
    // The object test comes first, so a reply of another kind, or one without a readable slot
    // number, ends in the refusal below with no totals touched.
    const bool hasSlot = reply.is_object() && reply.contains(JsonKey::PmtMtrSlotIdx) &&
                         JsonDecode::TryToInt(reply[JsonKey::PmtMtrSlotIdx], slot);
    // The slot number indexes the hero's six slots: anything else is refused before it is applied.
    if (!hasSlot || slot < 1 || slot > kSlotNum) {
        platform::Log::Error("material window: the material reply names slot " +
                             (hasSlot ? std::to_string(slot) : std::string("none")) + "; nothing applied");
        return;
    }
    // Totals are taken over even if no hero is selected or the slot has no record; just the SET
    // mark is skipped then. Slot 3 in the reply marks index 2. The mark goes on the hero's record,
    // not on m_MatData, and comes before check_UnitAlarm runs.
    ApplyEquipMaterialTotals(reply);
    if (UnitData* u = GameData::SelectedUnit)
        if (auto& rec = u->upgradeUnitMat()[size_t(slot - 1)]) rec->state(UpgradeMatState::SET);
    if (LobbyBotUIControl* bot = UIManager::instance().BotUiCont()) bot->check_UnitAlarm();
    SoundManager::instance().PlaySound(SoundIndex::equip);
    OutEvent();
}

// ---------------------------------------------------------------- side panel

void Material_InfoWindow::set_SubWindow() {
    // The flag is flipped before it is tested, so a caller that wants the panel open must have it
    // false beforehand, as Load_UI does.
    m_bToggle = !m_bToggle;
    if (m_bToggle) {
        set_EquipButton(true);
        // The panels move 244 to either side. Both backgrounds are 480 wide, so their centres end
        // up 488 apart with a gap of 8 between them.
        if (m_MainWindow) TransAni::position(m_MainWindow.get())->set({-244.f, 0.f, -100.f}, 0.2f);
        if (m_SubWindow) {
            TransAni::position(m_SubWindow.get())->set({244.f, 0.f, 0.f}, 0.2f);
            TransAni::Scale(m_SubWindow.get())->set(eng::Vector3::one(), 0.2f);
        }
        // Must be 0 before make_ListItem, which uses it as the new entry's index and position. The
        // window's own material thus becomes entry 0 of the chain.
        m_nListIndex = 0;
        const UpgradeUnitMatTableData* row = m_MatData ? m_MatData->table() : nullptr;
        if (row) make_ListItem(row);
        return;
    }
    set_EquipButton(Owned() > 0);
    if (m_MainWindow) TransAni::position(m_MainWindow.get())->set({0.f, 0.f, -100.f}, 0.2f);
    if (m_SubWindow) {
        TransAni::position(m_SubWindow.get())->set({0.f, 0.f, 0.f}, 0.2f);
        // Shrinks the side panel back to the scale the layout gives it, so it disappears behind
        // the main panel.
        TransAni::Scale(m_SubWindow.get())->set({0.8f, 0.7f, 1.f}, 0.2f);
    }
    clear_AllList();
    m_nListIndex = 0;
}

// Appends a material to the chain and makes it the current one. It starts the chain, answers a
// click on a recipe icon, and rebuilds the chain in refreshValue and Load_UI. A null row or a
// chain of kMaxChain entries changes nothing.
void Material_InfoWindow::make_ListItem(const UpgradeUnitMatTableData* row) {
    if (!row || m_nListIndex >= kMaxChain) return;
    m_CurrentMatData = row;
    const int32_t index = m_nListIndex;
    if (Material_IconObj* icon = MakeIcon(m_List.get(), {float(index) * kChainStep + kChainX0, 0.f, -20.f}, 1.f)) {
        // The icon carries its own index, so a click on it cuts the chain back to that entry
        // through delete_ListItem.
        icon->set_MaterialData(row, index, 0.7f, ui::Reply(this, &Material_InfoWindow::delete_ListItem));
        m_aListItem.push_back(icon);
    }
    ++m_nListIndex;
    check_Type();
}

// Makes entry idx the last one and drops those behind it. In a chain of four, idx 1 destroys
// entries 2 and 3 and leaves m_nListIndex at 2. The clicked entry itself stays, in spite of the
// method's name.
void Material_InfoWindow::delete_ListItem(const UpgradeUnitMatTableData* row, int32_t idx) {
    if (!row || idx < 0) return;
    m_CurrentMatData = row;
    Destroy(m_aListItem, size_t(idx) + 1);
    m_nListIndex = idx + 1;
    check_Type();
}

void Material_InfoWindow::BackBtn() {
    // With a single entry there is no parent to return to, so the step back closes the side panel.
    if (m_nListIndex < 2) {
        set_SubWindow();
        return;
    }
    // m_nListIndex is one past the shown entry, so the parent lies two below it: with three
    // entries, 2 is shown and 1 is the parent.
    const size_t parent = size_t(m_nListIndex - 2);
    // After a refresh emptied the icons the parent entry may be gone: the step then changes nothing.
    const Material_IconObj* entry = parent < m_aListItem.size() ? m_aListItem[parent].get() : nullptr;
    if (!entry) return;
    delete_ListItem(entry->MatData(), int32_t(parent));
}

// Runs after each change of the chain. m_nListIndex already counts the newest entry, so the focus
// starts from the next free place and goes 84.5 back to the left. The old sub list is cleared
// first, since both windows below only append.
void Material_InfoWindow::check_Type() {
    if (m_Focus)
        m_Focus->transform().setLocalPosition({float(m_nListIndex) * kChainStep + kChainX0 - 84.5f, -8.f, -1.f});
    clear_SubList();
    if (!m_CurrentMatData) return;
    if (m_CurrentMatData->bMake) set_CombineWindow();
    else set_NavigationWindow();
}

// Index 0 of m_aMatIcon is the main panel's icon and has to survive here; just the large recipe
// icon behind it goes.
void Material_InfoWindow::clear_SubList() {
    Destroy(m_aMatIcon, 1);
    Destroy(m_aCombineListItem);
    for (const eng::Ref<Navigation_Obj>& ref : m_aNavigationListItem)
        if (Navigation_Obj* row = ref.get()) eng::Object::Destroy(row->object());
    m_aNavigationListItem.clear();
}

void Material_InfoWindow::clear_AllList() {
    Destroy(m_aListItem);
    clear_SubList();
}

// Needs a current material, which check_Type has tested. Frames and counts are all hidden first
// because the previous recipe may have used other places.
void Material_InfoWindow::set_CombineWindow() {
    Show(m_Sub_Combine.get(), true);
    Show(m_Sub_Navigation.get(), false);
    for (auto& back : m_aComMatBack) Show(back.get(), false);
    for (auto& under : m_aUnderItem)
        if (under) Show(under->object(), false);
    const UpgradeUnitMatTableData& cur = *m_CurrentMatData;
    if (Material_IconObj* icon = MakeIcon(m_ComMatIconTr.get(), {0.f, 0.f, -20.f}, 1.f)) {
        icon->set_MaterialData(&cur, 0, 1.05f, true);
        m_aMatIcon.push_back(icon);
    }
    SetText(m_ComPrice, std::to_string(cur.get_UpgradeCost()));
    // Holds positions rather than ids, because aMatNum is read with the same index as aMatID. An
    // id of 0 marks an unused place in the recipe.
    std::vector<size_t> entries;
    for (size_t j = 0; j < cur.aMatID.size(); ++j)
        if (cur.aMatID[j] != 0) entries.push_back(j);
    // The row is picked by the number of materials, the column by their order: one goes to the
    // middle slot 1, two to the outer slots 0 and 2, three to 0, 1 and 2. For ids {0, 500, 700}
    // the entries are 1 and 2, which land in slots 0 and 2. The table covers at most three
    // materials.
    static constexpr std::array<std::array<size_t, 3>, 4> kSlots{{{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {0, 1, 2}}};
    const TableDataManager& tables = TableDataManager::instance();
    const UserMain& user = UserMain::instance();
    for (size_t e = 0; e < entries.size(); ++e) {
        const size_t j = entries[e];
        const size_t slot = kSlots[entries.size()][e];
        Com_Pos_Cnt = int32_t(slot);
        const UpgradeUnitMatTableData* sub = tables.get_UpgradeUnitMatTableData(cur.aMatID[j]);
        // A material without a row leaves its place hidden, and the others keep the places worked
        // out for the full number.
        if (!sub) {
            platform::Log::Warning("material window: recipe material " + std::to_string(cur.aMatID[j]) + " has no row");
            continue;
        }
        if (Material_IconObj* icon = MakeIcon(m_CombineList.get(), Com_Position[slot], 1.f)) {
            // A click on this icon goes one step deeper: make_ListItem appends its material to the
            // chain and draws that one's recipe or stages.
            icon->set_MaterialData(sub, m_nListIndex, 0.8f, ui::Reply(this, &Material_InfoWindow::make_ListItem));
            m_aCombineListItem.push_back(icon);
        }
        Show(m_aComMatBack[slot].get(), true);
        const int32_t have = user.get_UpgradeUnitMatCount(sub->tableID);
        // The held count turns red while it is too low: 2 held of 5 needed reads "2 / 5" with the
        // 2 in red.
        const std::string held = have < cur.aMatNum[j] ? TextData::UI_Red(std::to_string(have)) : std::to_string(have);
        if (m_aUnderItem[slot]) {
            Show(m_aUnderItem[slot]->object(), true);
            m_aUnderItem[slot]->setText(CsFormat("{0} / {1}", {held, cur.aMatNum[j]}));
        }
    }
}

void Material_InfoWindow::set_NavigationWindow() {
    Show(m_Sub_Navigation.get(), true);
    Show(m_Sub_Combine.get(), false);
    const std::vector<StageData>& stages = m_CurrentMatData->dropStageList;
    for (size_t i = 0; i < stages.size(); ++i) {
        eng::Object* o = tk::Layouts::Instantiate(Navigation_Obj::kLayout);
        if (!o) continue;
        o->setName("Navi" + std::to_string(i));
        o->SetParent(m_NavigationList.get(), false);
        o->transform().setLocalScale(eng::Vector3::one());
        // Rows run down from 46 in steps of 60, so the third one sits at -74. The content height
        // below uses the same 60 and must change with it: eight stages give 480, more than the
        // area's height of 360.
        o->transform().setLocalPosition({0.f, 46.f - 60.f * float(i), -10.f});
        if (auto* row = o->GetComponent<Navigation_Obj>()) {
            row->set_StageData(stages[i]);
            row->set_Back(int32_t(i));
            m_aNavigationListItem.push_back(row);
        }
    }
    if (m_NaviScroll) m_NaviScroll->contentHeight = float(stages.size()) * 60.f;
}

// ---------------------------------------------------------------- combine

void Material_InfoWindow::Combine() {
    // A tap during a pending combine is ignored, so the same materials are not requested twice.
    if (NetManager::instance().IsPending(NetRequest::PmtMtrSnts)) return;
    if (!m_CurrentMatData) return;
    const UpgradeUnitMatTableData& cur = *m_CurrentMatData;
    UserMain& user = UserMain::instance();
    // When this check fails nothing is sent; the second check merely chooses between the two
    // messages.
    if (!cur.check_MakeNoCombine()) {
        if (user.check_MakeUpgradeUnitMat(cur.tableID)) PopUpManager::instance().addTimePopDialog(TextData::UnitUIText.get(32));
        else
            PopUpManager::instance().addTimePopDialog(
                CsFormat(TextData::UnitUIText.get(20), {TextData::UnitUIText.get(16)}));
        return;
    }
    if (!user.checkPlayerPoint(MoneyType::Gold, cur.get_UpgradeCost())) return;
    NetManager::instance().Send_combinePmtMtr(cur.tableID, ui::Reply(this, &Material_InfoWindow::recive_CombineResult));
}

// The order matters: the flying copies read the recipe icons' positions, the totals are taken over
// next, and the redraw comes last because it destroys those icons and reads the new counts.
void Material_InfoWindow::recive_CombineResult(const JsonValue& reply) {
    const int32_t made = JsonDecode::toInt(JsonKey::PmtMtrIdx, reply);
    SoundManager::instance().PlaySound(SoundIndex::Hero_upgrade);
    // The flying copies of the recipe icons and the punch on the large icon.
    for (const eng::Ref<Material_IconObj>& ref : m_aCombineListItem) {
        Material_IconObj* icon = ref.get();
        if (!icon) continue;
        eng::Object* copy = eng::Object::Create("CombineFly");
        copy->SetParent(m_CombineList.get(), false);
        eng::Vector3 p = icon->object()->transform().localPosition();
        p.z -= 10.f;
        copy->transform().setLocalPosition(p);
        copy->transform().setLocalScale({0.8f, 0.8f, 1.f});
        tk::SpringMove::Play(copy, {0.f, 53.f, -9.f}, 1.2f);
        // The copies are not listed in m_aCombineListItem, so the redraw at the end does not
        // remove them; this delayed destroy does.
        eng::Object::Destroy(copy, 1.5f);
    }
    if (m_ComMatIconTr) {
        // The callback holds a reference to the node instead of the window and tests it when it
        // runs, since the node may be gone by the time the punch ends.
        eng::Ref<eng::Object> tr = m_ComMatIconTr;
        tk::PunchScale::Play(m_ComMatIconTr.get(), {0.2f, 0.2f, 0.f}, 0.5f, 0.5f, [tr] {
            if (eng::Object* o = tr.get()) {
                EffectManager::instance().addUIOneShotEffect("mix_00", o, {0.f, 0.f, -50.f});
                SoundManager::instance().PlaySound(SoundIndex::Skill_levup);
            }
        });
    }
    UserMain& user = UserMain::instance();
    // The reply's count is passed on as it stands, with nothing added up here. The list that
    // follows carries further materials in the same form; entries that are not objects or have no
    // positive id are skipped.
    user.updateSeverPoint(MoneyType::PmtMtr, made, JsonDecode::toLong(JsonKey::PmtMtrCnt, reply));
    if (const JsonValue* list = JsonDecode::toList(JsonKey::PmtMtrLst, reply))
        for (const JsonValue& e : *list) {
            if (!e.is_object()) continue;
            const int32_t id = JsonDecode::toInt(JsonKey::PmtMtrIdx, e);
            if (id > 0) user.updateSeverPoint(MoneyType::PmtMtr, id, JsonDecode::toLong(JsonKey::PmtMtrCnt, e));
        }
    // A reply without gold leaves the shown balance as it is.
    if (reply.contains(JsonKey::Gold)) user.updateSeverPoint(MoneyType::Gold, JsonDecode::toLong(JsonKey::Gold, reply));
    if (UnitData* u = GameData::SelectedUnit) u->check_ActiveAction();
    if (LobbyBotUIControl* bot = UIManager::instance().BotUiCont()) bot->check_UnitAlarm();
    // After making a material deeper in the chain, the window steps back to its parent, whose
    // recipe now shows the new count. At the first entry the same recipe is redrawn in place.
    if (m_nListIndex > 1) BackBtn();
    else check_Type();
    set_MainWindow();
}

// ---------------------------------------------------------------- closing, refresh, save

void Material_InfoWindow::OutEvent() {
    UIManager& ui = UIManager::instance();
    ui.release_UI();
    ui.BringIn_UI();
}

// Empties the main icon's list too, which is why refreshValue calls set_MainWindow right
// afterwards. Stage rows are left to clear_SubList.
void Material_InfoWindow::backPopUp() {
    UIBase::backPopUp();
    Destroy(m_aMatIcon);
    Destroy(m_aListItem);
    Destroy(m_aCombineListItem);
}

void Material_InfoWindow::refreshValue() {
    // The ids are copied out first because backPopUp destroys the icons that hold them. A closed
    // side panel leaves the list empty, and then just the main panel is rebuilt.
    std::vector<int32_t> chain;
    if (m_bToggle)
        for (const eng::Ref<Material_IconObj>& ref : m_aListItem)
            if (const Material_IconObj* icon = ref.get(); icon && icon->MatData()) chain.push_back(icon->MatData()->tableID);
    backPopUp();
    set_MainWindow();
    // An open side panel is rebuilt from its chain, as a restored window is, so a back step always
    // finds its entry.
    if (m_bToggle && !chain.empty()) {
        clear_SubList();
        // Restarts the chain at entry 0. An id that no longer has a row gives null, which
        // make_ListItem ignores, so the chain just gets shorter.
        m_nListIndex = 0;
        const TableDataManager& tables = TableDataManager::instance();
        for (int32_t id : chain) make_ListItem(tables.get_UpgradeUnitMatTableData(id));
    }
    UIManager::instance().BringIn_PreUI();
}

void Material_InfoWindow::Save_UI() {
    // The first number is the slot, the rest are the chain's ids from entry 1 on. Entry 0 is left
    // out because Load_UI gets it back from the slot's material: slot 2 with a chain 101, 205, 310
    // is stored as {2, 205, 310}.
    std::vector<int32_t> index{m_nSlot};
    for (size_t i = 1; i < m_aListItem.size(); ++i)
        if (const Material_IconObj* icon = m_aListItem[i].get(); icon && icon->MatData()) index.push_back(icon->MatData()->tableID);
    const eng::Vector3 pos = m_NavigationList ? m_NavigationList->transform().localPosition() : eng::Vector3{};
    m_SaveFormData = UISaveForm(uiInfoType(), -1, 6, {}, std::move(index), pos, {});
    GameData::UISaveQueue.set(uiInfoType(), m_SaveFormData);
}

void Material_InfoWindow::Load_UI() {
    Bind();
    BindHandlers();
    const std::vector<int32_t>& index = m_SaveFormData.IndexList;
    UnitData* u = GameData::SelectedUnit;
    // The empty test has to stand before index[0] is read, and the range test before the slot is
    // used on the hero's array.
    if (index.empty() || !u || index[0] < 0 || index[0] >= kSlotNum) {
        platform::Log::Warning("material window: nothing to restore");
        return;
    }
    // Brought in without arguments: the form names the slot, the hero holds its record now.
    m_nSlot = index[0];
    const auto& rec = u->upgradeUnitMat()[size_t(m_nSlot)];
    m_bInit = true;
    // An empty slot gives null: the main panel then just logs its warning, and the side panel
    // opens without a first entry.
    set_MatData(rec ? &*rec : nullptr);
    set_MainWindow();
    // set_SubWindow toggles, so the flag is cleared to make the call open the panel and place
    // entry 0. The saved ids are appended after it.
    m_bToggle = false;
    set_SubWindow();
    const TableDataManager& tables = TableDataManager::instance();
    for (size_t i = 1; i < index.size(); ++i)
        if (const UpgradeUnitMatTableData* row = tables.get_UpgradeUnitMatTableData(index[i])) make_ListItem(row);
    // Comes last, when the chain is complete and its final stage list has been built.
    if (m_NavigationList) m_NavigationList->transform().setLocalPosition(m_SaveFormData.ScrollPos);
}

// ---------------------------------------------------------------- layout

void RegisterMaterialInfoWindowLayout() {
    RegisterNavigationLayout();
    RegisterMaterialIconLayout();
    tk::Layouts::RegisterDefault(UIManager::LayoutPath(UI_InfoType::Material_InfoWindow), [] {
        using tk::Layouts;
        eng::Object* root = eng::Object::Create("Material_InfoWindow");
        // Lies behind both panels, and a click on it closes the window through OutEvent.
        Layouts::Button(root, "m_Mask", {0.f, 0.f, 5.f}, 1280.f, 800.f);
        eng::Object* window = Layouts::Node(root, "Window");
        // The side panel sits behind the main panel and slides out to its right.
        eng::Object* sub = Layouts::Node(window, "Sub", {0.f, 0.f, 0.f});
        sub->transform().setLocalScale({0.8f, 0.7f, 1.f});
        Layouts::SpriteNode(sub, "Back", "Common_PopupBack", {0.f, 0.f, 1.f}, 480, 560);
        Layouts::Button(sub, "m_Btn_SubOut", {200.f, 245.f, -1.f}, 60.f, 50.f, "Common_Close");
        Layouts::Button(sub, "m_Btn_Back", {-200.f, 245.f, -1.f}, 60.f, 50.f, "Common_Back");
        eng::Object* list = Layouts::Node(sub, "List", {0.f, 180.f, -1.f});
        Layouts::SpriteNode(list, "Focus", "Common_Focus", {0.f, -8.f, -1.f}, 84, 84);
        eng::Object* combine = Layouts::Node(sub, "Combine", {0.f, -20.f, -1.f});
        Layouts::Node(combine, "ComMatIconTr", {0.f, 80.f, -1.f});
        eng::Object* clist = Layouts::Node(combine, "CombineList", {0.f, -40.f, -1.f});
        for (int i = 0; i < 3; ++i) {
            // The index is the slot number used in set_CombineWindow: 0 left, 1 middle and lower,
            // 2 right. The recipe icons get their places from Com_Position, so moving a frame here
            // does not move its icon.
            static constexpr std::array<float, 3> kX{-91.5f, 0.f, 91.f};
            static constexpr std::array<float, 3> kY{-35.f, -58.f, -35.f};
            Layouts::SpriteNode(clist, "Back" + std::to_string(i), "Common_SlotBack", {kX[size_t(i)], kY[size_t(i)], 0.f},
                                80, 80);
            Layouts::Label(clist, "Under" + std::to_string(i), {kX[size_t(i)], kY[size_t(i)] - 55.f, -1.f});
        }
        eng::Object* cb = Layouts::Button(combine, "m_Btn_Combine", {0.f, -200.f, -1.f}, 160.f, 56.f, "CommonButton_02_off");
        Layouts::Caption(cb, "Price", {0.f, 0.f, -1.f});
        eng::Object* navi = Layouts::Node(sub, "Navigation", {0.f, -20.f, -1.f});
        eng::Object* scroll = Layouts::Node(navi, "Scroll", {0.f, 0.f, -1.f});
        auto* area = scroll->AddComponent<tk::ScrollArea>();
        area->width = 440.f;
        area->height = 360.f;
        // This node becomes m_NavigationList, whose position Save_UI stores as the scroll
        // position.
        area->setContent(Layouts::Node(scroll, "Content"));
        eng::Object* main = Layouts::Node(window, "Main", {0.f, 0.f, -100.f});
        Layouts::SpriteNode(main, "Back", "Common_PopupBack", {0.f, 0.f, 1.f}, 480, 600);
        Layouts::Caption(main, "Title", {0.f, 270.f, -1.f}, TextData::UIInfoText.get(int(UI_InfoType::Material_InfoWindow)));
        Layouts::Button(main, "m_Btn_Out", {200.f, 265.f, -1.f}, 60.f, 50.f, "Common_Close");
        Layouts::Node(main, "MatIconTr", {0.f, 170.f, -1.f});
        Layouts::Caption(main, "Name", {0.f, 90.f, -1.f});
        for (int i = 0; i < 4; ++i) {
            eng::Object* row = Layouts::Node(main, "Option" + std::to_string(i), {0.f, 30.f - 40.f * float(i), -1.f});
            Layouts::Label(row, "Name", {-80.f, 0.f, 0.f});
            Layouts::Label(row, "Value", {80.f, 0.f, 0.f});
        }
        Layouts::Caption(main, "Alert", {0.f, -160.f, -1.f});
        // Shares its place with m_Btn_MainEquip, as set_EquipButton shows one and hides the other.
        eng::Object* subBtn = Layouts::Button(main, "m_Btn_MainSubMenu", {0.f, -251.f, -1.f}, 160.f, 56.f, "CommonButton_02_off");
        Layouts::SpriteNode(subBtn, "Text", "ButtonText_42", {0.f, 0.f, -1.f}, 120, 30);
        eng::Object* equip = Layouts::Button(main, "m_Btn_MainEquip", {0.f, -251.f, -1.f}, 160.f, 56.f);
        // The picture is a child node here because set_EquipButton swaps it between the normal and
        // the disabled look.
        Layouts::SpriteNode(equip, "Back", "CommonButton_02_off", {0.f, 0.f, 0.f}, 160, 56);
        Layouts::SpriteNode(equip, "Text", "ButtonText_44", {0.f, 0.f, -1.f}, 120, 30);
        eng::Object* quick = Layouts::Button(main, "m_Btn_QuickEquip", {100.f, -251.f, -1.f}, 160.f, 56.f, "CommonButton_02_off");
        Layouts::Caption(quick, "Text", {0.f, 0.f, -1.f}, "Quick");
        root->AddComponent<Material_InfoWindow>();
        return root;
    });
}

namespace {
// The constant exists for its initializer, which adds the layout function while static objects are
// set up.
const bool kLayoutsAdded = AddScreenLayouts("items/Material_InfoWindow", &RegisterMaterialInfoWindowLayout);
}  // namespace
