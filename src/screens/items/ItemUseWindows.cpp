/*
 * Runs the windows in which the player picks a held item, sets a count and uses it, and the screen
 * that shows the level and experience gained. Init is the centre: it rebuilds the icons and their
 * counts from UserMain, selects the first icon and closes the window when nothing is left. Sell
 * sends the selected entry, and the reply handler stores the new owned count before it calls Init
 * again. The icon, count and held lists run in parallel under selectCursorIndex, so they have to
 * grow and shrink together.
 */
#include "screens/items/ItemUseWindows.h"

#include <nlohmann/json.hpp>
#include <string>

#include "app/SoundManager.h"
#include "data/MoneyType.h"
#include "data/rows/GetItemData.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "screens/items/UI_Inventory.h"
#include "ui/ScreenParts.h"
#include "toolkit/Layouts.h"
#include "toolkit/TextInput.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/MoveScale.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Item_IconObj.h"

namespace {

// The use-item and team-exp windows place themselves this far forward when shown.
constexpr float kWindowZ = -1200.f;

using ui::Show;

using ui::SetText;

}  // namespace

// ---------------------------------------------------------------- list windows

void EtcItemListWindow::Awake() {
    eng::Object* r = object();
    m_Cursor = r->Find("Cursor");
    MaskObj = r->Find("MaskObj");
    m_ItemIconTr = r->Find("ItemIconTr");
    TxtSellPriceText = ui::Find<tk::TextMesh>(r, "SellPriceText");
    TK2DTextInput = ui::Find<tk::TextInput>(r, "Input");
    m_SellCountNum = ui::Find<tk::TextMesh>(r, "SellCountNum");
    m_PlusBtn = ui::Find<tk::TouchItem>(r, "m_PlusBtn");
    m_MinusBtn = ui::Find<tk::TouchItem>(r, "m_MinusBtn");
    m_MaxBtn = ui::Find<tk::TouchItem>(r, "m_MaxBtn");
    m_Btn_Sell = ui::Find<tk::TouchItem>(r, "m_Btn_Sell");
    m_Btn_Out = ui::Find<tk::TouchItem>(r, "m_Btn_Out");
    SetText(TxtSellPriceText, TextData::TranscendenceUIText.get(5));
    // The picker is wired once, but its callbacks read selectCursorIndex on each call. One set of
    // buttons therefore serves whichever icon is selected, and each icon keeps its own count.
    m_Picker.Wire(m_PlusBtn.get(), m_MinusBtn.get(), m_MaxBtn.get(), TK2DTextInput.get(),
                  {[this]() -> int32_t& {
                       // The cast turns a negative index into a huge one, so a single bounds test
                       // covers both ends. Outside the list the picker gets m_nNoCount, because it
                       // needs a real int to refer to.
                       const size_t i = size_t(selectCursorIndex);
                       return i < m_nCurrentCount.size() ? m_nCurrentCount[i] : m_nNoCount;
                   },
                   [this]() -> int64_t {
                       const size_t i = size_t(selectCursorIndex);
                       return i < m_HaveCount.size() ? m_HaveCount[i] : 0;
                   },
                   [this] { set_CurrentCount(); }});
    if (m_Btn_Sell) m_Btn_Sell->AddClick([this] { Sell(); });
    if (m_Btn_Out) m_Btn_Out->AddClick([this] { OutEvent(); });
}

void EtcItemListWindow::OnDestroy() { m_Picker.Stop(); }

// Init with an empty callback puts the window in its stand-alone form: the mask is shown and
// closing goes through release_UI. An owner that wants its own close action has to call Init with
// it after this.
void EtcItemListWindow::BringIn() {
    UIBase::BringIn();
    object()->transform().setLocalPosition({0.f, 3.f, kWindowZ});
    Init({});
}

int32_t EtcItemListWindow::selectedId() const {
    const size_t i = size_t(selectCursorIndex);
    const Item_IconObj* icon = i < m_ItemIconList.size() ? m_ItemIconList[i].get() : nullptr;
    return icon ? icon->tableID() : -1;
}

// An icon that is already gone leaves a null ref and is skipped. The others release their assets
// before their objects are destroyed.
void EtcItemListWindow::DestroyIcons() {
    for (const eng::Ref<Item_IconObj>& ref : m_ItemIconList) {
        Item_IconObj* icon = ref.get();
        if (!icon) continue;
        icon->Release();
        eng::Object::Destroy(icon->object());
    }
    m_ItemIconList.clear();
}

// The callback is taken by value because the reply handlers pass btnOutDel itself: the copy exists
// before the member is assigned, so the close action survives a rebuild.
void EtcItemListWindow::Init(Delegate_Void btnOut) {
    btnOutDel = std::move(btnOut);
    DestroyIcons();
    Show(MaskObj.get(), !btnOutDel);
    m_HaveCount.clear();
    m_nCurrentCount.clear();
    const UserMain& user = UserMain::instance();
    UIManager& ui = UIManager::instance();
    for (int32_t id : Candidates()) {
        const int32_t held = user.get_EtcItemCount(id);
        if (held <= 0) continue;
        // The place comes from the icons made so far, not from the candidate's position, so unheld
        // ids leave no gap: with only 97 and 99 held, they stand at x 0 and 100.
        const float x = float(m_ItemIconList.size()) * 100.f;
        Item_IconObj* icon = ui.MakeItemIconObj(m_ItemIconTr.get(), {x, 0.f, -2.f});
        if (!icon) continue;
        icon->object()->transform().setLocalScale(eng::Vector3::one());
        icon->set_IconData(MoneyType::EtcIt, id,
                           ui::Reply(this, &EtcItemListWindow::set_ItemInfo),
                           -1, false);
        // The three lists are extended together, and only once the icon exists. An early push
        // would shift every later count away from its icon.
        m_ItemIconList.push_back(icon);
        m_nCurrentCount.push_back(1);
        m_HaveCount.push_back(held);
    }
    if (m_ItemIconList.empty()) {
        OutEvent();
        return;
    }
    // Init runs again after every reply, so the flag keeps a second MoveScale from being added to
    // the same cursor.
    if (m_Cursor && !m_bCursorPulse) {
        m_bCursorPulse = true;
        auto* pulse = m_Cursor->AddComponent<MoveScale>();
        pulse->set_Scale(1.f, 1.1f, 0.5f);
    }
    Show(m_Cursor.get(), true);
    set_ItemInfo(m_ItemIconList.front().get());
}

// Serves both as the icons' click callback and as Init's first selection. The icon is matched by
// table id; if none matches, the earlier selection stays.
void EtcItemListWindow::set_ItemInfo(Item_IconObj* icon) {
    if (!icon) return;
    for (size_t i = 0; i < m_ItemIconList.size(); ++i)
        if (const Item_IconObj* listed = m_ItemIconList[i].get(); listed && listed->tableID() == icon->tableID())
            selectCursorIndex = int32_t(i);
    if (m_Cursor) {
        // The icons stand in their own row object; the cursor, a child of the window, goes over
        // the icon where it is seen, in front of it.
        eng::Transform& cursor = m_Cursor->transform();
        // setPosition also takes over the icon's depth. In the default layout the icons sit at -1
        // - 2 = -3 and the cursor at -11, so the cursor's own z is saved and put back.
        const float z = cursor.localPosition().z;
        cursor.setPosition(icon->object()->transform().position());
        eng::Vector3 p = cursor.localPosition();
        p.z = z;
        cursor.setLocalPosition(p);
    }
    set_CurrentCount();
}

void EtcItemListWindow::set_CurrentCount() {
    const size_t i = size_t(selectCursorIndex);
    if (i >= m_nCurrentCount.size()) return;
    SetText(m_SellCountNum, CsFormat("{0} / {1}", {m_nCurrentCount[i], m_HaveCount[i]}));
    if (TK2DTextInput) TK2DTextInput->setText(std::to_string(m_nCurrentCount[i]));
}

void EtcItemListWindow::Sell() {
    // One use request at a time: the counts on screen are out of date until the reply has been
    // applied.
    if (NetManager::instance().IsPending(NetRequest::UseEtcIt)) return;
    const size_t i = size_t(selectCursorIndex);
    // The count is checked again before sending: with 5 held, 0 and 6 both send nothing.
    if (i >= m_nCurrentCount.size() || m_nCurrentCount[i] < 1 || m_nCurrentCount[i] > m_HaveCount[i]) return;
    const int32_t id = selectedId();
    // The subclass's check comes last, so it is asked only about a count within the held range.
    if (!mayUse(id, m_nCurrentCount[i])) return;
    // The classification depends on the window: UseEtcItemWindow sends 97 >> 4 = 6 for item 97,
    // while ChargeTeamExpWindow sends its constant 3 for both of its items.
    NetManager::instance().Send_UseEtcIt(Classification(id), id, m_nCurrentCount[i], 0, 0, ui::Reply(this, &EtcItemListWindow::UseWtBellItemReceive));
}

void EtcItemListWindow::Release_Asset() { DestroyIcons(); }

void EtcItemListWindow::OutEvent() {
    // Closing can be asked for by the button and by Init when the list is empty. A second pass
    // would run the close action again, so it is stopped here.
    if (m_bClosing) return;
    m_bClosing = true;
    m_Picker.Stop();
    DestroyIcons();
    // With a callback the owner does the closing and release_UI is not called from here.
    // BringIn_UI comes after either way, when this window has already been given up.
    if (btnOutDel) btnOutDel();
    else UIManager::instance().release_UI();
    if (bringsInBelow()) UIManager::instance().BringIn_UI();
}

// The back path does the same clean-up as OutEvent but runs neither btnOutDel nor release_UI
// itself.
void EtcItemListWindow::backPopUp() {
    UIBase::backPopUp();
    m_Picker.Stop();
    DestroyIcons();
}

// With the default start and count this gives 97, 98, 99 and 100; Init then drops those not held.
std::vector<int32_t> UseEtcItemWindow::Candidates() const {
    std::vector<int32_t> ids;
    for (int32_t k = 0; k < m_nMaxCount; ++k) ids.push_back(m_nStartIndex + k);
    return ids;
}

void UseEtcItemWindow::UseWtBellItemReceive(const JsonValue& reply) {
    SoundManager::instance().PlaySound(SoundIndex::Skill_levup);
    UserMain& user = UserMain::instance();
    // The id is read before Init, which rebuilds the list and moves the selection to its first
    // icon.
    const int32_t id = selectedId();
    // The new count has to be stored before Init, which reads the held counts from UserMain. An
    // item that has reached 0 then loses its icon, and if it was the last one the window closes.
    user.updateSeverPoint(MoneyType::EtcIt, id, JsonDecode::toLong(JsonKey::EtcItCnt, reply));
    std::vector<GetItemData> grants;
    user.Receive_CommonGetItem(reply, &grants);
    // A reply that grants nothing opens no popup.
    if (!grants.empty()) {
        PopupData data{std::string()};
        data.set_Object(grants);
        PopUpManager::instance().addPopDialog(PopUpUI::PostGetItemPop, std::move(data));
    }
    Init(btnOutDel);
}

void ChargeTeamExpWindow::UseWtBellItemReceive(const JsonValue& reply) {
    SoundManager::instance().PlaySound(SoundIndex::Skill_levup);
    UserMain& user = UserMain::instance();
    // Level and experience are copied before the update below overwrites them, since the result
    // screen needs both states.
    const int32_t levelBefore = user.playerLv();
    const int32_t expBefore = user.playerExp();
    const int32_t level = JsonDecode::toInt(JsonKey::TarGrd, reply);
    const int32_t exp = JsonDecode::toInt(JsonKey::TarExp, reply);
    const int32_t id = selectedId();
    user.updateSeverPoint(MoneyType::EtcIt, id, JsonDecode::toLong(JsonKey::EtcItCnt, reply));
    // A level over the ceiling is refused there, with its own log line; the result shows what stands.
    user.updatePlayerLvExp(level, exp);
    UIManager& ui = UIManager::instance();
    // The inventory may not be open; the cast then gives null and there is nothing to refresh.
    if (auto* inventory = dynamic_cast<UI_Inventory*>(ui.FindUIBase(UI_InfoType::Inventory_Main)))
        inventory->EtcItemRefreshDel(id);
    // Init goes first because it may close this window through release_UI, the same call the
    // result screen closes itself with. Opening the result earlier would put it in the way of that
    // call.
    Init(btnOutDel);
    ui.Open<ChargeTeamExpResult>({levelBefore, expBefore, user.playerLv(), user.playerExp()});
}

// ---------------------------------------------------------------- result screen

void ChargeTeamExpResult::BringIn() {
    UIBase::BringIn();
    // The window it follows stands far forward (at -1200) and stays shown: this goes in front of it.
    object()->transform().setLocalPosition({0.f, 3.f, kWindowZ - UIManager::kScreenLayerStep});
    // BringIn can run more than once on the same object. Binding only the first time keeps the
    // close button from gathering a second click handler.
    if (!m_bBound) {
        m_bBound = true;
        eng::Object* r = object();
        TxtBeforeLevel = ui::Find<tk::TextMesh>(r, "TxtBeforeLevel");
        TxtBeforeExp = ui::Find<tk::TextMesh>(r, "TxtBeforeExp");
        TxtAfterLevel = ui::Find<tk::TextMesh>(r, "TxtAfterLevel");
        TxtAfterExp = ui::Find<tk::TextMesh>(r, "TxtAfterExp");
        BtnClose = ui::Find<tk::TouchItem>(r, "BtnClose");
        if (BtnClose) BtnClose->AddClick([this] { OnClick_Close(); });
    }
    // Opened without Args, the screen keeps the texts it already has.
    if (const Args* a = openArgs<Args>()) SetData(a->levelBefore, a->expBefore, a->levelAfter, a->expAfter);
}

void ChargeTeamExpResult::SetData(int32_t levelBefore, int32_t expBefore, int32_t levelAfter, int32_t expAfter) {
    const std::string before = TextData::GlovalText.get(14);
    const std::string format = "{0} {1} : {2}";
    SetText(TxtBeforeLevel, CsFormat(format, {before, TextData::GlovalText.get(15), levelBefore}));
    SetText(TxtAfterLevel, CsFormat(format, {before, TextData::GlovalText.get(15), levelAfter}));
    SetText(TxtBeforeExp, CsFormat(format, {before, TextData::GlovalText.get(6), expBefore}));
    SetText(TxtAfterExp, CsFormat(format, {before, TextData::GlovalText.get(6), expAfter}));
}

void ChargeTeamExpResult::OnClick_Close() { UIManager::instance().release_UI(); }

// ---------------------------------------------------------------- layouts

namespace {

// Builds the default layout shared by both list windows. The child names are the ones
// EtcItemListWindow::Awake looks up, so renaming a node here leaves that member null there.
template <class W>
eng::Object* ListWindow(const char* name, UI_InfoType kind) {
    using tk::Layouts;
    eng::Object* root = eng::Object::Create(name);
    Layouts::SpriteNode(root, "MaskObj", "Common_Dim", {0.f, 0.f, 5.f}, 1280, 800);
    Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, 0.f, 1.f}, 560, 420);
    Layouts::Caption(root, "Title", {0.f, 180.f, -1.f}, TextData::UIInfoText.get(int(kind)));
    Layouts::Button(root, "m_Btn_Out", {240.f, 170.f, -1.f}, 60.f, 50.f, "Common_Close");
    Layouts::Node(root, "ItemIconTr", {-150.f, 90.f, -1.f});
    // Starts hidden; Init shows it once there is an icon to stand on.
    Layouts::SpriteNode(root, "Cursor", "Common_Focus", {-150.f, 90.f, -11.f}, 90, 90)->SetActive(false);
    Layouts::Label(root, "SellPriceText", {-60.f, 0.f, -1.f});
    Layouts::Label(root, "SellCountNum", {110.f, 0.f, -1.f});
    CountPicker::BuildControls(root, -70.f);
    eng::Object* use = Layouts::Button(root, "m_Btn_Sell", {0.f, -160.f, -1.f}, 160.f, 56.f, "CommonButton_02_off");
    Layouts::Caption(use, "Caption", {0.f, 0.f, -1.f}, "Use");
    // The window component is added last, so its children exist by the time its Awake searches for
    // them.
    root->AddComponent<W>();
    return root;
}

}  // namespace

void RegisterItemUseWindowLayouts() {
    // Only a builder is registered. The texts it uses are read when the layout is built, not when
    // it is registered.
    tk::Layouts::RegisterDefault(UIManager::LayoutPath(UI_InfoType::UseEtcItemWindow),
                                 [] { return ListWindow<UseEtcItemWindow>("UseEtcItemWindow", UI_InfoType::UseEtcItemWindow); });
    tk::Layouts::RegisterDefault(UIManager::LayoutPath(UI_InfoType::ChargeTeamExpWindow),
                                 [] { return ListWindow<ChargeTeamExpWindow>("ChargeTeamExpWindow", UI_InfoType::ChargeTeamExpWindow); });
    tk::Layouts::RegisterDefault(UIManager::LayoutPath(UI_InfoType::ChargeTeamExpResult), [] {
        using tk::Layouts;
        eng::Object* root = eng::Object::Create("ChargeTeamExpResult");
        Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, 0.f, 1.f}, 520, 360);
        Layouts::Caption(root, "Title", {0.f, 140.f, -1.f}, TextData::UIInfoText.get(int(UI_InfoType::ChargeTeamExpResult)));
        Layouts::Label(root, "TxtBeforeLevel", {-120.f, 60.f, -1.f});
        Layouts::Label(root, "TxtBeforeExp", {-120.f, 10.f, -1.f});
        Layouts::Label(root, "TxtAfterLevel", {120.f, 60.f, -1.f});
        Layouts::Label(root, "TxtAfterExp", {120.f, 10.f, -1.f});
        eng::Object* close = Layouts::Button(root, "BtnClose", {0.f, -120.f, -1.f}, 160.f, 56.f, "CommonButton_02_off");
        Layouts::Caption(close, "Caption", {0.f, 0.f, -1.f}, "OK");
        root->AddComponent<ChargeTeamExpResult>();
        return root;
    });
}

namespace {
// Initialising this constant hands over the registration function while the program's statics are
// set up, so no other code has to call it by name.
const bool kLayoutsAdded = AddScreenLayouts("items/ItemUseWindows", &RegisterItemUseWindowLayouts);
}  // namespace
