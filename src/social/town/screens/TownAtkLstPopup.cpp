/*
 * Shows the plunder targets as a scrolling list, in a popup and in a full screen that share one
 * list core. The core builds a row per target held by the town manager, and each row passes a tap
 * on its attack button back through the callback of the form that owns it. That form calls Attack,
 * which checks the lock, the rooms and the plunder count before it sends the request. The reply
 * goes to the manager first and then opens the battle screen; a refresh reply goes the same way
 * and rebuilds the rows. The layouts at the end create the nodes that the code looks up by name.
 */
#include "social/town/screens/TownAtkLstPopup.h"

#include <string>
#include <utility>

#include "app/SoundManager.h"
#include "data/MoneyType.h"
#include "data/DefineClass.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "player/account/UserMain.h"
#include "social/town/TownManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/TextReSize.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/User_IconObj.h"

// ================================================================ row

void TownAttackListItem::Awake() {
    // The names and the slot paths must match the nodes BuildRow creates, "Slots/Slot0" to
    // "Slots/Slot2" included.
    eng::Object* r = object();
    m_UserIconTr = ui::Part(r, "m_UserIconTr");
    m_AttackBtn = ui::Part<tk::TouchItem>(r, "m_AttackBtn");
    m_UserLevelText = ui::Part<tk::TextMesh>(r, "m_UserLevelText");
    m_UserNameText = ui::Part<tk::TextMesh>(r, "m_UserNameText");
    m_AverageBattlePointText = ui::Part<tk::TextMesh>(r, "m_AverageBattlePointText");
    for (size_t i = 0; i < 3; ++i) {
        const std::string slot = "Slots/Slot" + std::to_string(i);
        m_TownGetItemTr[i] = ui::Part(r, slot);
        m_TownGetItemIconSp[i] = ui::Part<tk::Sprite>(r, slot + "/Icon");
        m_TownGetItemCountText[i] = ui::Part<tk::TextMesh>(r, slot + "/Count");
    }
    ui::Bind(m_AttackBtn, this, &TownAttackListItem::AttackBtnUI);
}

void TownAttackListItem::AttackBtnUI() {
    // A row that has not been given its target and callback ignores the tap.
    if (m_Del && m_TownAttackData) m_Del(*m_TownAttackData);
}

void TownAttackListItem::set_TownAttackItem(const TownAttackData& target, TownAttackListDel del) {
    m_TownAttackData = target;
    m_Del = std::move(del);
    // The icon is made once and only updated by later calls. Without its anchor node it hangs from
    // the row itself.
    if (!m_UserIcon.get())
        m_UserIcon = UIManager::instance().MakeUserIconObj(m_UserIconTr.get() ? m_UserIconTr.get() : object(), eng::Vector3::zero());
    if (User_IconObj* icon = m_UserIcon.get()) {
        icon->transform().setLocalScale(eng::Vector3::one());
        icon->set_UserIcon(target.userRepMonIndex(), target.userOutLineNum());
    }
    ui::SetLabel(m_UserNameText, target.userNickName());
    ui::SetText(m_UserLevelText, std::to_string(target.userLevel()));
    ui::SetText(m_AverageBattlePointText, std::to_string(target.battlePoint()));
    for (size_t p = 0; p < 3; ++p) {
        const TownType type = target.townTypeArr()[p];
        tk::Sprite* icon = m_TownGetItemIconSp[p].get();
        // 0 means that no sprite was chosen, and the check below then leaves both the icon and its
        // scale as the layout made them.
        int32_t sprite = 0;
        eng::Vector3 scale = DefineClass::g0_8Vectro;
        switch (type) {
            // This hides the whole slot, icon and count together. Nothing here shows it again, so
            // a row must not be reused for another target; make_List builds new rows each time.
            case TownType::Mercenary: ui::Show(m_TownGetItemTr[p], false); break;
            case TownType::GoldMine: sprite = 12, scale = DefineClass::g0_7Vector; break;
            case TownType::ExpMine: sprite = 83; break;
            case TownType::EquipEnchantMine: sprite = 87; break;
            default: break;  // Empty and unknown kinds keep the template's icon
        }
        if (icon && sprite != 0) {
            icon->setSpriteName(TextData::getSpriteName(TextData::CommonIcon, sprite));
            icon->transform().setLocalScale(scale);
        }
        ui::SetText(m_TownGetItemCountText[p], std::to_string(target.itemCountArr()[p]));
    }
}

// Gives up only the icon's asset. The row object stays until remove_List destroys it.
void TownAttackListItem::Release() {
    if (User_IconObj* icon = m_UserIcon.get()) icon->Release_Asset();
}

// ================================================================ the shared list

void TownAttackListCore::FindParts(eng::Object* root) {
    m_MyTeamAverageNumText = ui::Part<tk::TextMesh>(root, "m_MyTeamAverageNumText");
    m_AttackListScrollArea = ui::Part<tk::ScrollArea>(root, "m_AttackListScrollArea");
    m_ContainTr = ui::Part(root, "m_AttackListScrollArea/Content/m_ContainTr");
    m_RefreshBtn = ui::Part<tk::TouchItem>(root, "m_RefreshBtn");
}

// Rows hang downwards from the container's origin, each centred in a band of item height plus gap.
// Example: with a height of 100 and a gap of 10, row 0 sits at -55 and row 1 at -165.
eng::Vector3 TownAttackListCore::get_ListPos(size_t index) const {
    const float step = m_fItemHei + m_fHeiGap;
    return {0.f, -(step * float(index) + step * 0.5f), 0.f};
}

// Each row releases its icon before its object is destroyed. References that no longer lead to a
// row are skipped.
void TownAttackListCore::remove_List() {
    for (auto it = m_TownAttackItemList.rbegin(); it != m_TownAttackItemList.rend(); ++it)
        if (TownAttackListItem* row = it->get()) {
            row->Release();
            eng::Object::Destroy(row->object());
        }
    m_TownAttackItemList.clear();
}

void TownAttackListCore::make_List() {
    remove_List();
    const auto& targets = TownManager::instance().townAttackDataList();
    for (size_t i = 0; i < targets.size(); ++i) make_ListItem(i, targets[i]);
    if (tk::ScrollArea* area = m_AttackListScrollArea.get()) {
        // One more gap than there are rows, which leaves some room under the last one. Example:
        // two rows of height 100 with a gap of 10 give 230.
        area->contentHeight = m_fHeiGap + (m_fItemHei + m_fHeiGap) * float(targets.size());
        area->SetScroll(0.f);
    }
    // Tells a later opening of the same form that its parts are bound and its rows exist, so that
    // it skips the set-up.
    m_bListMade = true;
}

void TownAttackListCore::make_ListItem(size_t index, const TownAttackData& target) {
    eng::Object* o = tk::Layouts::Instantiate(m_RowTemplate);
    // A row that cannot be created is left out, while the others keep the position of their index
    // in the target list.
    if (!o) return;
    if (eng::Object* parent = m_ContainTr.get()) o->SetParent(parent, false);
    o->transform().setLocalPosition(get_ListPos(index));
    TownAttackListItem* row = o->GetComponent<TownAttackListItem>();
    if (!row) return;
    row->set_TownAttackItem(target, m_OnRowAttack);
    m_TownAttackItemList.emplace_back(row);
}

// Unlike remove_List, this keeps the row objects and the list itself.
void TownAttackListCore::ReleaseRows() {
    for (const auto& ref : m_TownAttackItemList)
        if (TownAttackListItem* row = ref.get()) row->Release();
}

void TownAttackListCore::ShowAverage() {
    ui::SetText(m_MyTeamAverageNumText, std::to_string(TownManager::instance().get_TownAverageBattlePoint()));
}

// When a list request is already pending, onReply is dropped and the handler given with the
// earlier request serves the answer.
void TownAttackListCore::StartRefresh(eng::Component& owner, std::function<void(const JsonValue&)> onReply) {
    NetManager& net = NetManager::instance();
    // The cooldown runs whatever the reply does, also while a popup of the reply covers the list;
    // a list already asked for is not asked again.
    ui::Show(m_RefreshBtn, false);
    // The handle is captured by value, so the callback does not reach back into the list core.
    owner.Invoke([button = m_RefreshBtn] { ui::Show(button, true); }, kRefreshWait);
    if (!net.IsPending(NetRequest::PlunderLst)) net.Send_PlunderLst(std::move(onReply));
}

// The checks run from local to final: lock and pending request, a matching room, then the plunder
// count. The opponent's record is changed only after all of them pass, so a refused attack leaves
// the last plunder's data as it was.
void TownAttackListCore::Attack(const TownAttackData& target, std::function<void(const JsonValue&)> onReply) {
    NetManager& net = NetManager::instance();
    // Until the answer sets the lock, a plunder on its way blocks the next: each one spends a count.
    if (m_bBtnLock || net.IsPending(NetRequest::PlunderStart)) return;
    TownManager& town = TownManager::instance();
    const auto& rooms = town.townDataList();
    bool plunderable = false;
    // Rooms are compared position by position, and one match is enough. Example: against a target
    // with gold, empty and experience rooms, a player whose first room is working may attack; if
    // only the second is working, position 1 is skipped as empty, positions 0 and 2 find no
    // working room, and the alert appears.
    for (size_t p = 0; p < target.townTypeArr().size() && !plunderable; ++p) {
        const TownType type = target.townTypeArr()[p];
        if (type == TownType::Empty || type == TownType::Mercenary) continue;
        // A town of fewer rooms than the target's slots has no room at that position: not working.
        if (p < rooms.size() && rooms[p]->bMake()) plunderable = true;
    }
    if (!plunderable) {
        PopUpManager::instance().addAlertPopDialog(TextData::TownText.get(3));
        return;
    }
    if (!UserMain::instance().checkPlayerPoint(MoneyType::PdCnt, 1)) return;
    TownBattleUserData& rival = town.townBattleUserData();
    // Clears the slots of the previous plunder, so a room the new reply does not name reads as
    // null instead of showing an old fight. init keeps the team level, which the next call
    // overwrites.
    rival.init();
    rival.set_TownBattleUser(target.userLevel(), target.userNickName(), target.userOutLineNum(), target.userRepMonIndex());
    net.Send_PlunderStart(target.userID(), std::move(onReply));
}

// ================================================================ popup

void TownAtkLstPopup::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    // Receive_PlunderStart sets the lock and does not clear it, so each opening has to.
    m_bBtnLock = false;
    if (!m_bListMade) {
        eng::Object* root = object();
        FindParts(root);
        m_OutBtn = ui::Part<tk::TouchItem>(root, "m_OutBtn");
        // Must be set before make_List, because make_ListItem hands this callback to every row as
        // it is built.
        m_OnRowAttack = ui::Reply(this, &TownAtkLstPopup::TownAttackListDel);
        make_List();
        ui::Bind(m_RefreshBtn, this, &TownAtkLstPopup::RefreshBtnUI);
        ui::Bind(m_OutBtn, this, &TownAtkLstPopup::TouchOutBtn);
        ShowAverage();
    }
    // The form may have been closed during the cooldown with the button still hidden.
    ui::Show(m_RefreshBtn, true);
}

void TownAtkLstPopup::Release() {
    PopupControl::Release();
    ReleaseRows();
}

void TownAtkLstPopup::RefreshBtnUI() { StartRefresh(*this, ui::Reply(this, &TownAtkLstPopup::Receive_PlunderLst)); }

void TownAtkLstPopup::Receive_PlunderLst(const JsonValue& reply) {
    SoundManager::instance().playFxSound(SoundIndex::skillGaugeEffectSound);
    // The manager has to take the reply first, since make_List reads the targets from it.
    TownManager::instance().Receive_PlunderLst(reply);
    make_List();
}

void TownAtkLstPopup::TownAttackListDel(const TownAttackData& target) {
    Attack(target, ui::Reply(this, &TownAtkLstPopup::Receive_PlunderStart));
}

void TownAtkLstPopup::Receive_PlunderStart(const JsonValue& reply) {
    // The lock takes over from the pending check in Attack, so no second plunder can start while
    // this form is being closed.
    m_bBtnLock = true;
    // Stored before TownBattleUI is added, so the outcome is in place when that screen opens.
    TownManager::instance().Receive_PlunderStart(reply);
    Release();
    UIManager& ui = UIManager::instance();
    ui.Dismiss_UI();
    ui.addUIMenu(UI_InfoType::TownBattleUI);
}

// ================================================================ screen form

void UI_TownAttackList::BringIn() {
    UIBase::BringIn();
    UIManager& ui = UIManager::instance();
    ui.hide_TopUI(false);
    ui.hide_BotBtn(false);
    // Cleared on every entry for the same reason as in the popup: the plunder reply leaves it set.
    m_bBtnLock = false;
    if (!m_bListMade) {
        eng::Object* root = object();
        FindParts(root);
        m_MyTeamAverageTitleText = ui::Part<tk::TextMesh>(root, "m_MyTeamAverageTitleText");
        // The rows receive this callback in make_List, so it has to be set first.
        m_OnRowAttack = ui::Reply(this, &UI_TownAttackList::TownAttackListDel);
        make_List();
        ui::Bind(m_RefreshBtn, this, &UI_TownAttackList::RefreshBtnUI);
        ui::SetText(m_MyTeamAverageTitleText, TextData::TownText.get(16));
        ShowAverage();
    }
    ui::Show(m_RefreshBtn, true);
}

// Asks the server for a new list rather than redrawing the old one. It takes the button's path and
// so starts the cooldown too, but a hidden button does not stop it; only a pending request keeps
// it from sending.
void UI_TownAttackList::refreshValue() {
    UIBase::refreshValue();
    RefreshBtnUI();
}

// The icons are released before the base class handles the step back.
void UI_TownAttackList::backPopUp() {
    Release();
    UIBase::backPopUp();
}

void UI_TownAttackList::Release() { ReleaseRows(); }

void UI_TownAttackList::RefreshBtnUI() { StartRefresh(*this, ui::Reply(this, &UI_TownAttackList::Receive_PlunderLst)); }

void UI_TownAttackList::Receive_PlunderLst(const JsonValue& reply) {
    TownManager::instance().Receive_PlunderLst(reply);
    make_List();
}

void UI_TownAttackList::TownAttackListDel(const TownAttackData& target) {
    Attack(target, ui::Reply(this, &UI_TownAttackList::Receive_PlunderStart));
}

void UI_TownAttackList::Receive_PlunderStart(const JsonValue& reply) {
    m_bBtnLock = true;
    // As in the popup, the result is stored before the battle screen is added.
    TownManager::instance().Receive_PlunderStart(reply);
    UIManager& ui = UIManager::instance();
    ui.Dismiss_UI();
    ui.addUIMenu(UI_InfoType::TownBattleUI);
}

// ================================================================ layouts

namespace {

using tk::Layouts;

// One row, `w` x `h` view units: the icon, level, name and power on the left, the three rooms'
// yields, the attack button on the right.
eng::Object* BuildRow(int w, int h) {
    eng::Object* root = eng::Object::Create("TownAttackListItem");
    // The outer parts follow the row's width while the slots stay put. Example: a width of 680
    // puts the icon at -280 and the attack button at 270; a width of 740 puts them at -310 and
    // 300. The slots sit at -10, 70 and 150 in both.
    const float left = -float(w) * 0.5f;
    Layouts::SpriteNode(root, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, w, h);
    Layouts::Node(root, "m_UserIconTr", {left + 60.f, 0.f, -1.f});
    Layouts::Label(root, "m_UserLevelText", {left + 120.f, 30.f, -1.f});
    FittingLabel(root, "m_UserNameText", {left + 165.f, 30.f, -1.f}, 170);
    Layouts::SpriteNode(root, "PowerIcon", "Common_Power", {left + 132.f, -22.f, -1.f}, 28, 28);
    Layouts::Label(root, "m_AverageBattlePointText", {left + 155.f, -22.f, -1.f});
    eng::Object* slots = Layouts::Node(root, "Slots", {70.f, 0.f, -1.f});
    for (int i = 0; i < 3; ++i) {
        eng::Object* slot = Layouts::Node(slots, "Slot" + std::to_string(i), {float(i - 1) * 80.f, 0.f, 0.f});
        Layouts::SpriteNode(slot, "Icon", "CommonIcon_130", {0.f, 12.f, 0.f}, 48, 48);
        Layouts::Caption(slot, "Count", {0.f, -32.f, -0.5f});
    }
    eng::Object* attack = Layouts::Button(root, "m_AttackBtn", {float(w) * 0.5f - 70.f, 0.f, -1.f}, 110.f, 60.f);
    Layouts::SpriteNode(attack, "Back", "CommonButton_nOn", {0.f, 0.f, 0.5f}, 110, 60);
    Layouts::SpriteNode(attack, "Text", "ButtonText_Plunder", {0.f, 0.f, -0.5f}, 90, 30);
    // Added after the named children, so that Awake finds them whenever it runs.
    root->AddComponent<TownAttackListItem>();
    return root;
}

// The header with the player's own average room power, the refresh button and the list area of
// `listH`; the rows hang from the area's top edge down.
void BuildList(eng::Object* root, float listW, float listH, float top) {
    Layouts::Caption(root, "m_MyTeamAverageTitleText", {-170.f, top, -1.f}, TextData::TownText.get(16));
    Layouts::Label(root, "m_MyTeamAverageNumText", {-40.f, top, -1.f});
    eng::Object* refresh = Layouts::Button(root, "m_RefreshBtn", {160.f, top, -1.f}, 120.f, 50.f);
    Layouts::SpriteNode(refresh, "Back", "CommonButton_nOn", {0.f, 0.f, 0.5f}, 120, 50);
    Layouts::SpriteNode(refresh, "Text", "ButtonText_Refresh", {0.f, 0.f, -0.5f}, 100, 30);
    // The area starts 40 units below the header line. Example: the popup's height of 440 and top
    // of 240 centre it at -20, so it reaches from 200 down to -240.
    eng::Object* area = Layouts::Scroll(root, "m_AttackListScrollArea", "Content", {0.f, top - 40.f - listH * 0.5f, -1.f}, listW, listH);
    // The container sits on the area's top edge because get_ListPos gives negative offsets from
    // it. FindParts looks it up by its full path, so renaming "Content" or moving this node breaks
    // the lookup.
    Layouts::Node(area->Find("Content"), "m_ContainTr", {0.f, listH * 0.5f, 0.f});
}

// Only this form has an m_OutBtn; the screen form is left through backPopUp.
eng::Object* BuildPopup() {
    eng::Object* root = eng::Object::Create("TownAtkLstPopup");
    Layouts::SpriteNode(root, "Back", "Popup_Back", {0.f, 0.f, 1.f}, 760, 580);
    BuildList(root, 700.f, 440.f, 240.f);
    Layouts::Button(root, "m_OutBtn", {340.f, 250.f, -1.f}, 56.f, 56.f, "Common_Close");
    root->AddComponent<TownAtkLstPopup>();
    return root;
}

eng::Object* BuildScreen() {
    eng::Object* root = eng::Object::Create("UI_TownAttackList");
    Layouts::SpriteNode(root, "Back", "Lab_Back", {0.f, 0.f, 10.f}, 1024, 640);
    BuildList(root, 760.f, 470.f, 230.f);
    root->AddComponent<UI_TownAttackList>();
    return root;
}

}  // namespace

void RegisterTownAttackListLayouts() {
    // Each form registers its own row, 20 units narrower than its list: 680 in 700 and 740 in 760.
    // The spacing of the rows comes from m_fItemHei and m_fHeiGap, not from the heights given
    // here, so the two have to be changed together.
    Layouts::Register(TownAtkLstPopup::kRowLayout, [] { return BuildRow(680, 121); });
    Layouts::Register(UI_TownAttackList::kRowLayout, [] { return BuildRow(740, 140); });
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::TownAtkLstPopup), &BuildPopup);
    Layouts::Register(UI_TownAttackList::kLayout, &BuildScreen);
}

namespace {
// The constant exists for its initialiser, which hands the registration function over during
// static initialisation, so no other code has to call it.
const bool kLayoutsAdded = AddScreenLayouts("town/TownAtkLstPopup", &RegisterTownAttackListLayouts);
}  // namespace
