/*
 * Runs a friends screen of three tab panels, one shown at a time, together with its list of
 * friends, their gift and removal actions and a history list. UI_Bro picks a tab, releases all
 * panels and then initializes the chosen one. MyBroUI asks the server for its data and builds rows
 * when the replies arrive; the rows send their own requests and report back through callbacks. The
 * BroData objects are shared with BroManager, so a change made by a row is seen by the panel and
 * the manager. Touches on scrolling rows pass through BroRowTap, which rejects drags.
 */
#include "social/friends/screens/UI_Bro.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "data/DefineClass.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/NetRequest.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "social/friends/BroData.h"
#include "social/friends/screens/BroInfo.h"
#include "social/friends/BroManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/TextLabel.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"

namespace {

// The order is that of the tab numbers: the position here is the index into m_aBroUIBase and
// matches the number of the m_BotBtn that opens the panel.
const char* const kPanels[UI_Bro::kTabs] = {"BroListUI", "MyBroUI", "BroRewardUI"};

// A Yes/No question with an empty title; `fn` hears whether the answer was Yes (or OK).
template <class X>
void Ask(const std::string& text, X* owner, void (X::*fn)(bool)) {
    // The dialog keeps a reference that can be checked, not a bare pointer, because the owner may
    // be destroyed while the question is open. The answer is then dropped.
    eng::Ref<X> self(owner);
    PopUpManager::instance().addPopDialog(
        PopUpUI::NormalPop, PopupData(PopupType::Choise, "", text, [self, fn](PopResult r, const PopupParam&) {
            if (X* s = self.get()) (s->*fn)(r == PopResult::Yes || r == PopResult::OK);
        }));
}

}  // namespace

// ---------------------------------------------------------------- tap tracking

void BroRowTap::Touch_Down(const void* key) {
    // Starts following a touch. The key names the callback for its later removal, so Touch_Release
    // and Stop must be given the same one; the rows pass their own address.
    bTouch = true;
    const eng::Vector2 p = eng::Input::instance().mousePosition();
    touchStartPos = {p.x, p.y, 0.f};
    // The callback captures this object, so it must be removed before the object goes away.
    tk::UIInput::AddInputUpdate(key, [this] { Check(); });
}

void BroRowTap::Check() {
    // Once a touch has counted as a drag it stays one, even if the pointer returns to its starting
    // point before the release.
    if (!bTouch) return;
    // Only vertical movement cancels the tap, as the lists scroll vertically; a sideways slip is
    // still accepted.
    if (std::abs(eng::Input::instance().mousePosition().y - touchStartPos.y) >= kCancelDistance) bTouch = false;
}

bool BroRowTap::Touch_Release(const void* key) {
    tk::UIInput::RemoveInputUpdate(key);
    // The release point counts too: a drag that ends in the frame of its last move is still a drag.
    Check();
    // The result is saved before the flag is cleared, so a stray second release without a press
    // reports no tap.
    const bool tap = bTouch;
    bTouch = false;
    return tap;
}

// Ends the tracking without reporting a tap, for an owner that is being destroyed in the middle of
// a touch.
void BroRowTap::Stop(const void* key) {
    tk::UIInput::RemoveInputUpdate(key);
    bTouch = false;
}

// ---------------------------------------------------------------- screen

BroUIBase* UI_Bro::panel(BroTabType tab) const { return m_aBroUIBase[size_t(tab)].get(); }

// The first showing sets up the tabs and initializes one panel. Later showings keep the tab that
// was open and just refresh it, so its rows are not rebuilt.
void UI_Bro::BringIn() {
    UIBase::BringIn();
    UIManager& ui = UIManager::instance();
    ui.SetTopUserKind(TopUIType::GoBell_Gold_WtBell);
    ui.hide_BotBtn(true);
    BroManager& bros = BroManager::instance();
    bros.load_BroDataList();
    if (!m_bInit) {
        m_bInit = true;
        init();
        // The list of the previous load decides: the reload just sent has not answered yet.
        m_CurrentType = bros.myBroDataList().empty() ? BroTabType::BroList : BroTabType::MyBro;
        set_TypeBtn();
    } else if (BroUIBase* p = panel(m_CurrentType)) {
        p->Refresh();
    }
    // The mark on the reward tab is updated on both paths, whichever tab is open.
    ui::Show(m_BroRewardAlarm, bros.check_BroReward());
}

void UI_Bro::init() {
    eng::Object* root = object();
    for (int i = 0; i < kTabs; ++i) {
        m_aBotBtn[size_t(i)] = ui::Part<tk::TouchItem>(root, "TabBar/m_BotBtn" + std::to_string(i));
        m_aBroUIBase[size_t(i)] = ui::Part<BroUIBase>(root, kPanels[i]);
        // The index is captured by value, so each button keeps its own tab number after the loop
        // has moved on.
        ui::Bind(m_aBotBtn[size_t(i)], this, [i](UI_Bro& s) { s.set_Type(i); });
    }
    m_SelectTitleObj = ui::Part(root, "TabBar/m_SelectTitleObj");
    m_BroRewardAlarm = ui::Part(root, "TabBar/m_BotBtn2/m_BroRewardAlarm");
    // Just the y and z of these two positions are used later; set_TypeBtn replaces x according to
    // the open tab.
    if (tk::TouchItem* first = m_aBotBtn[0].get()) m_TopBtnPos = first->transform().localPosition();
    if (eng::Object* marker = m_SelectTitleObj.get()) m_SelectBtnPos = marker->transform().localPosition();
}

// Lays out the tab bar and switches panels. The x positions come from a table row chosen by the
// open tab, so all buttons may shift when the tab changes, and the marker takes the x of the
// current button.
void UI_Bro::set_TypeBtn() {
    const int current = int(m_CurrentType);
    for (int i = 0; i < kTabs; ++i) {
        const float x = TopBtnXPos[current][i];
        if (tk::TouchItem* b = m_aBotBtn[size_t(i)].get()) b->transform().setLocalPosition({x, m_TopBtnPos.y, m_TopBtnPos.z});
        if (i == current)
            if (eng::Object* marker = m_SelectTitleObj.get())
                marker->transform().setLocalPosition({x, m_SelectBtnPos.y, m_SelectBtnPos.z});
        BroUIBase* p = m_aBroUIBase[size_t(i)].get();
        ui::Show(p, i == current);
        // The panel about to open is released too. Initialize may append rows, as the reward tab
        // does, and would otherwise show the friends twice.
        if (p) p->Release();
    }
    // This waits until the loop is done, so the new panel is already visible and emptied when it
    // starts to fill.
    if (BroUIBase* p = panel(m_CurrentType)) p->Initialize();
}

// Switches tabs on a button press. The my-friends tab is refused with a notice while the list is
// empty, and this test comes before m_CurrentType changes, so the open tab stays as it is.
void UI_Bro::set_Type(int button) {
    if (button == int(BroTabType::MyBro) && BroManager::instance().myBroDataList().empty()) {
        PopUpManager::instance().addTimePopDialog(TextData::PopUpText.get(103));
        return;
    }
    const BroTabType next = button == 1 ? BroTabType::MyBro : button == 2 ? BroTabType::BroReward : BroTabType::BroList;
    // Pressing the button of the open tab does nothing, which avoids releasing its rows and
    // sending its requests again.
    if (next == m_CurrentType) return;
    m_CurrentType = next;
    set_TypeBtn();
}

// Called when values may have changed, for instance by the reward tab after a claim. The open
// panel and the tab mark are updated without rebuilding anything.
void UI_Bro::refreshValue() {
    UIBase::refreshValue();
    if (BroUIBase* p = panel(m_CurrentType)) p->Refresh();
    ui::Show(m_BroRewardAlarm, BroManager::instance().check_BroReward());
}

// ---------------------------------------------------------------- my friends tab

void MyBroUI::Bind() {
    // Besides saving lookups, running this once keeps the send-all button from being subscribed
    // again each time the tab opens.
    if (m_bInit) return;
    m_bInit = true;
    eng::Object* root = object();
    m_Scroll = ui::Part<tk::ScrollArea>(root, "m_Scroll");
    m_ListTr = ui::Part(root, "m_Scroll/m_ListTr");
    m_HisScrollArea = ui::Part<tk::ScrollArea>(root, "m_HisScrollArea");
    m_HisListTr = ui::Part(root, "m_HisScrollArea/m_HisListTr");
    m_BroCountText = ui::Part<tk::TextMesh>(root, "m_BroCountText");
    m_AllSendWtBell = ui::Part<tk::TouchItem>(root, "m_AllSendWtBell");
    m_SendWtBellCnt = ui::Part<tk::TextMesh>(root, "m_AllSendWtBell/m_SendWtBellCnt");
    if (tk::ScrollArea* a = m_Scroll.get()) a->setContent(m_ListTr.get());
    if (tk::ScrollArea* a = m_HisScrollArea.get()) a->setContent(m_HisListTr.get());
    ui::Bind(m_AllSendWtBell, this, &MyBroUI::AllSendBtnUI);
}

// Sends two independent requests and returns before any row exists. Either reply may come first,
// which works because the friend list and the history share no rows.
void MyBroUI::Initialize() {
    Bind();
    NetManager& net = NetManager::instance();
    net.SendMyBroList(ui::Reply(this, &MyBroUI::BroListReceive));
    net.Send_BroHis(ui::Reply(this, &MyBroUI::Receive_BroHis));
    ui::SetText(m_SendWtBellCnt, std::to_string(int(DefineClass::BroGiftWtCnt)));
}

void MyBroUI::BroListReceive(const JsonValue& reply) {
    BroManager& bros = BroManager::instance();
    // The manager's list is refilled before any row is made, since each row takes a shared_ptr to
    // one of its entries.
    bros.refill_MyBroList(reply);
    m_MyBroDataList = &bros.myBroDataList();
    set_MyBroList();
}

// placeholder
void MyBroUI::set_MyBroList() {
    // Rows of an earlier answer make way for this one's.
    for (const eng::Ref<MyBroListItem>& ref : m_MyBroList) {
        MyBroListItem* row = ref.get();
        if (!row) continue;
        row->Release();
        eng::Object::Destroy(row->object());
    }
    m_MyBroList.clear();
    // Rows follow the order of the manager's list, and set_MyBroListPosition then places them by
    // their index in m_MyBroList.
    for (const std::shared_ptr<BroData>& bro : *m_MyBroDataList) make_MyBroListItem(bro);
    set_MyBroListPosition();
    // Decides again whether the send-all button is needed, as the new list may bring other
    // TodayPresent flags.
    SendWtDel();
    ui::SetText(m_BroCountText, StringFormat(TextDataShared::StatInfoText[35], m_MyBroDataList->size(), DefineClass::MAX_BROCOUNT));
}

void MyBroUI::make_MyBroListItem(const std::shared_ptr<BroData>& data) {
    eng::Object* o = tk::Layouts::Instantiate(MyBroListItem::kLayout);
    if (!o) return;
    // Rows go by the friendship's id, so a script or a test names the friend's row.
    o->setName("MyBro" + std::to_string(data->ConnectionIdx));
    o->SetParent(m_ListTr.get() ? m_ListTr.get() : object(), false);
    o->transform().setLocalScale(eng::Vector3::one());
    auto* row = o->GetComponent<MyBroListItem>();
    if (!row) return;
    // The row gets two ways back to the panel: one to have itself taken off the list, the other to
    // report that a gift was sent.
    row->Initialize(
        data,
        ui::Reply(this, &MyBroUI::delete_MyBroListItem),
        ui::Reply(this, &MyBroUI::SendWtDel));
    m_MyBroList.push_back(row);
}

// Used after building the list and again after a removal, when the rows below the gap move up and
// the content becomes one TERM shorter.
void MyBroUI::set_MyBroListPosition() {
    for (size_t i = 0; i < m_MyBroList.size(); ++i)
        if (MyBroListItem* row = m_MyBroList[i].get()) row->transform().setLocalPosition({0.f, START_Y - TERM * float(i), 0.f});
    if (tk::ScrollArea* a = m_Scroll.get()) a->contentHeight = TERM * float(m_MyBroList.size()) + 10.f;
}

// Shows the send-all button while at least one friend has had no gift today. An empty list hides
// it, because any_of is false when there is nothing to test.
void MyBroUI::SendWtDel() {
    const bool someoneLeft = std::any_of(m_MyBroDataList->begin(), m_MyBroDataList->end(),
                                         [](const std::shared_ptr<BroData>& b) { return !b->TodayPresent; });
    ui::Show(m_AllSendWtBell, someoneLeft);
}

// Gathers the friendship ids still without a gift today, using the same test as SendWtDel, so a
// visible button normally means this list is not empty.
std::vector<int32_t> MyBroUI::get_AllSendList() const {
    std::vector<int32_t> ids;
    for (const std::shared_ptr<BroData>& b : *m_MyBroDataList)
        if (!b->TodayPresent) ids.push_back(b->ConnectionIdx);
    return ids;
}

void MyBroUI::AllSendBtnUI() {
    if (NetManager::instance().IsPending(NetRequest::BroActPwGift)) return;
    Ask(StringFormat(TextData::BroUIText.get(13), int(DefineClass::BroGiftWtCnt)), this, &MyBroUI::WtBellPresentPopResult);
}

void MyBroUI::WtBellPresentPopResult(bool yes) {
    if (!yes) return;
    NetManager& net = NetManager::instance();
    // Checked again after the answer, since a gift request may have started while the question was
    // open.
    if (net.IsPending(NetRequest::BroActPwGift)) return;
    // The ids are collected now instead of when the question was asked, so friends served in
    // between are left out.
    const std::vector<int32_t> ids = get_AllSendList();
    if (ids.empty()) return;
    net.Send_BroActPwGift(ids, ui::Reply(this, &MyBroUI::WtBellPresentReceive));
}

// Marks the friends the reply names, not those that were asked for. If 4, 7 and 9 were sent and
// the reply lists 4 and 9, friend 7 keeps an active gift button and the send-all button stays
// visible.
void MyBroUI::WtBellPresentReceive(const JsonValue& reply) {
    if (const JsonValue* served = JsonDecode::toList("ApprntInfo", reply)) {
        for (const JsonValue& cell : *served) {
            int32_t id = 0;
            if (!JsonDecode::TryToInt(cell, id)) {
                platform::Log::Warning("BroActPwGift: skipped an unreadable friendship id: " + JsonDump(cell));
                continue;
            }
            const auto it = std::find_if(m_MyBroDataList->begin(), m_MyBroDataList->end(),
                                         [id](const std::shared_ptr<BroData>& b) { return b->ConnectionIdx == id; });
            // An id that is no longer in the list, such as a friend removed in the meantime, is
            // passed over.
            if (it != m_MyBroDataList->end()) (*it)->TodayPresent = true;
        }
    }
    // The rows read the flag from the shared BroData, so they are refreshed after the loop above
    // has set it.
    for (const eng::Ref<MyBroListItem>& ref : m_MyBroList)
        if (MyBroListItem* row = ref.get()) row->Refresh();
    SendWtDel();
}

// Takes a removed friend out of both the manager's list and the row list, then closes the gap. It
// does not destroy the row, because the call comes from that row's own reply handler, which does
// so afterwards.
void MyBroUI::delete_MyBroListItem(MyBroListItem* row) {
    if (!row) return;
    std::vector<std::shared_ptr<BroData>>& list = *m_MyBroDataList;
    // The id is matched instead of the pointer, so the entry is found even if a refill has
    // replaced the BroData object. A row without data looks for 0.
    const int32_t friendship = row->m_BroData ? row->m_BroData->ConnectionIdx : 0;
    const auto it = std::find_if(list.begin(), list.end(),
                                 [friendship](const std::shared_ptr<BroData>& b) { return b->ConnectionIdx == friendship; });
    if (it != list.end()) list.erase(it);
    std::erase_if(m_MyBroList, [row](const eng::Ref<MyBroListItem>& ref) { return ref.get() == row; });
    set_MyBroListPosition();
    ui::SetText(m_BroCountText, StringFormat(TextDataShared::StatInfoText[35], list.size(), DefineClass::MAX_BROCOUNT));
}

void MyBroUI::remove_HisListItem() {
    for (const eng::Ref<BroHistoryListItem>& ref : m_HistoryList)
        if (BroHistoryListItem* row = ref.get()) eng::Object::Destroy(row->object());
    m_HistoryList.clear();
}

// Replaces the history list with the reply's rows, latest first. A reply without the expected data
// leaves an empty list with a content height of 10.
void MyBroUI::Receive_BroHis(const JsonValue& reply) {
    Bind();
    remove_HisListItem();
    const JsonValue* his = JsonDecode::toDic("ApprntHis", reply);
    const JsonValue* rows = his ? JsonDecode::toList("Data", *his) : nullptr;
    if (rows) {
        for (size_t k = 0; k < rows->size(); ++k) {
            eng::Object* o = tk::Layouts::Instantiate(BroHistoryListItem::kLayout);
            if (!o) break;
            o->SetParent(m_HisListTr.get() ? m_HisListTr.get() : object(), false);
            o->transform().setLocalPosition({0.f, m_fHisStartY - m_fHisListHei * float(k), 0.f});
            o->transform().setLocalScale(eng::Vector3::one());
            auto* row = o->GetComponent<BroHistoryListItem>();
            // An object without the row component is not added to the list, so it counts neither
            // for the height nor for the sorting.
            if (!row) continue;
            row->set_HisListItem((*rows)[k]);
            m_HistoryList.push_back(row);
        }
    }
    if (tk::ScrollArea* a = m_HisScrollArea.get()) a->contentHeight = m_fHisListHei * float(m_HistoryList.size()) + 10.f;
    // Sorted as pointers, each handle read once: a comparison cannot meet a row that is gone.
    std::vector<BroHistoryListItem*> live;
    live.reserve(m_HistoryList.size());
    for (const eng::Ref<BroHistoryListItem>& ref : m_HistoryList)
        if (BroHistoryListItem* row = ref.get()) live.push_back(row);
    // The rows have to be filled before this, as the comparison uses the time each one parsed. A
    // stable sort keeps rows that compare equal in the order of the reply.
    std::stable_sort(live.begin(), live.end(), BroHistoryListCompare());
    m_HistoryList.assign(live.begin(), live.end());
    // The positions given while the rows were made followed the reply's order, so they are set
    // again for the sorted order.
    for (size_t i = 0; i < live.size(); ++i)
        live[i]->transform().setLocalPosition({0.f, m_fHisStartY - m_fHisListHei * float(i), 0.f});
}

// Destroys the friend rows when the tab closes. The history rows stay until the next history reply
// replaces them.
void MyBroUI::Release() {
    BroUIBase::Release();
    for (const eng::Ref<MyBroListItem>& ref : m_MyBroList) {
        MyBroListItem* row = ref.get();
        if (!row) continue;
        row->Release();
        eng::Object::Destroy(row->object());
    }
    m_MyBroList.clear();
}

// ---------------------------------------------------------------- friend row

void MyBroListItem::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* root = object();
    m_BroInfo = ui::Part<BroInfo>(root, "m_BroInfo");
    m_BroCutBtn = ui::Part<tk::TouchItem>(root, "m_BroCutBtn");
    m_WtBellPresentBtn = ui::Part<tk::TouchItem>(root, "m_WtBellPresentBtn");
    m_broInfoBtn = ui::Part<tk::TouchItem>(root, "m_broInfoBtn");
    m_WtGiftBtnImg = ui::Part<tk::Sprite>(root, "m_WtBellPresentBtn/m_WtGiftBtnImg");
    m_WtGiftTextImg = ui::Part<tk::Sprite>(root, "m_WtBellPresentBtn/m_WtGiftTextImg");
    m_WtIconImg = ui::Part<tk::Sprite>(root, "m_WtBellPresentBtn/m_WtIconImg");
    m_WtGiftTextCount = ui::Part<tk::TextMesh>(root, "m_WtBellPresentBtn/m_WtGiftTextCount");
}

void MyBroListItem::Start() {
    Bind();
    // Bind can run several times without harm, but handlers added twice would answer one touch
    // twice, hence the separate flag.
    if (m_bSubscribed) return;
    m_bSubscribed = true;
    ui::Bind(m_BroCutBtn, this, &MyBroListItem::BroCut);
    ui::Bind(m_broInfoBtn, this, &MyBroListItem::TouchBroInfo);
    if (tk::TouchItem* gift = m_WtBellPresentBtn.get()) {
        // The gift button tracks press and release itself, so dragging the list with a finger on
        // the button does not open the gift question.
        gift->AddPress(ui::Reply(this, &MyBroListItem::Touch_Down));
        gift->AddRelease(ui::Reply(this, &MyBroListItem::Touch_Release));
    }
}

void MyBroListItem::OnDestroy() { m_Tap.Stop(this); }

// The data must not be null. The gift button starts out active only if this friend has had no gift
// today.
void MyBroListItem::Initialize(std::shared_ptr<BroData> data, DeleteMyBroListItemDel del, Delegate_Void sendWtDel) {
    Bind();
    m_Del = std::move(del);
    m_SendWtDel = std::move(sendWtDel);
    m_BroData = std::move(data);
    if (BroInfo* card = m_BroInfo.get()) card->set_Data(*m_BroData);
    set_WtBtnActive(!m_BroData->TodayPresent);
    ui::SetText(m_WtGiftTextCount, std::to_string(int(DefineClass::BroGiftWtCnt)));
}

// Changes the look and the touch handling together, so a grey button cannot be pressed. The
// background has its own disabled sprite, while the text, icon and count are tinted.
void MyBroListItem::set_WtBtnActive(bool active) {
    ui::SetSprite(m_WtGiftBtnImg, active ? TextDataShared::CommonButton_nOn : TextDataShared::CommonButton_Disable);
    const eng::Color tint = active ? eng::Color::white() : eng::Color::gray();
    if (tk::Sprite* s = m_WtGiftTextImg.get()) s->setColor(tint);
    if (tk::Sprite* s = m_WtIconImg.get()) s->setColor(tint);
    if (tk::TextMesh* t = m_WtGiftTextCount.get()) t->setColor(tint);
    if (tk::TouchItem* b = m_WtBellPresentBtn.get()) b->setEnabled(active);
}

// Reads the flag again from the shared BroData, which the panel's send-all reply may have changed.
void MyBroListItem::Refresh() {
    if (m_BroData) set_WtBtnActive(!m_BroData->TodayPresent);
}

void MyBroListItem::Release() {
    if (BroInfo* card = m_BroInfo.get()) card->Release();
}

void MyBroListItem::Touch_Down() { m_Tap.Touch_Down(this); }

void MyBroListItem::Touch_Release() {
    if (m_Tap.Touch_Release(this)) WtBellPresent();
}

// Asks before sending. A friend already served today or a gift request still pending ends it
// without a question, and the pending test is shared with the send-all button because both use the
// same request type.
void MyBroListItem::WtBellPresent() {
    if (!m_BroData || m_BroData->TodayPresent || NetManager::instance().IsPending(NetRequest::BroActPwGift)) return;
    Ask(StringFormat(TextData::BroUIText.get(13), int(DefineClass::BroGiftWtCnt)), this, &MyBroListItem::WtBellPresentPopResult);
}

void MyBroListItem::WtBellPresentPopResult(bool yes) {
    if (!yes || !m_BroData) return;
    NetManager& net = NetManager::instance();
    // A send-all request may have started while the question was open, so the test is repeated
    // before sending.
    if (net.IsPending(NetRequest::BroActPwGift)) return;
    net.Send_BroActPwGift(m_BroData->ConnectionIdx, ui::Reply(this, &MyBroListItem::WtBellPresentReceive));
}

void MyBroListItem::WtBellPresentReceive(const JsonValue&) {
    set_WtBtnActive(false);
    // The flag must be set before m_SendWtDel runs, since that callback searches the list for
    // friends still without a gift. When this was the last one, the send-all button disappears.
    if (m_BroData) m_BroData->TodayPresent = true;
    if (m_SendWtDel) m_SendWtDel();
}

void MyBroListItem::BroCut() {
    if (NetManager::instance().IsPending(NetRequest::BroCut)) return;
    PopUpManager::instance().addPopDialog(
        PopUpUI::NormalPop,
        PopupData(PopupType::Choise, "", TextData::BroUIText.get(12),
                  ui::Reply(this, [](MyBroListItem& s, PopResult r, const PopupParam&) { s.BroCutPopResult(r == PopResult::Yes); })));
}

void MyBroListItem::BroCutPopResult(bool yes) {
    if (!yes || !m_BroData) return;
    NetManager& net = NetManager::instance();
    if (net.IsPending(NetRequest::BroCut)) return;
    net.SendBroCut(m_BroData->ConnectionIdx, ui::Reply(this, &MyBroListItem::BroCutReceive));
}

// The friend is removed when the server has answered, not when the question is confirmed, so the
// row stays in place while the request is running.
void MyBroListItem::BroCutReceive(const JsonValue&) {
    // The panel goes first because it needs this row's m_BroData to find the list entry.
    // Destroying the object comes last, after nothing more is needed from it.
    if (m_Del) m_Del(this);
    Release();
    eng::Object::Destroy(object());
}

void MyBroListItem::TouchBroInfo() {
    if (!m_BroData) return;
    // The request goes by the friend's UserID, unlike the gift and removal requests, which use the
    // ConnectionIdx of the friendship.
    NetManager::instance().GetPartyInfo(m_BroData->UserID, 2, ui::Reply(this, &MyBroListItem::BroInfoReceive));
}

void MyBroListItem::BroInfoReceive(const JsonValue& reply) {
    if (!m_BroData) return;
    // The friend and the unit data are stored before the detail menu is added, so they are in
    // place by the time it opens.
    BroManager::instance().UIBroData = m_BroData;
    m_BroData->setUnitData(reply);
    UIManager::instance().addUIMenu(UI_InfoType::BroDetailInfo);
}

// ---------------------------------------------------------------- history row

void BroHistoryListItem::set_HisListItem(const JsonValue& row) {
    // Fills the row from cell 4, the message, and cell 5, the time. The parts are looked up on
    // first use, so no separate Bind call is needed beforehand.
    eng::Object* root = object();
    if (!m_TimeText) m_TimeText = ui::Part<tk::TextMesh>(root, "m_TimeText");
    if (!m_MsgTextLabel) m_MsgTextLabel = ui::Part<TextLabel>(root, "m_MsgTextLabel");
    if (TextLabel* label = m_MsgTextLabel.get()) label->setText(JsonDecode::cellText(row, 4));
    const std::string time = JsonDecode::cellText(row, 5);
    // An unreadable time is logged but does not drop the row: its message is still shown, and
    // m_MsgTimeData is printed and used for sorting as it stands.
    if (!TimeManager::TryParseExact(time, m_MsgTimeData))
        platform::Log::Warning("BroHis: an event time that is no \"yyyy-MM-dd HH:mm:ss\": " + time);
    ui::SetText(m_TimeText, m_MsgTimeData.ToString());
}

// The signs are reversed from the usual order so that later times come first: with x at 10:00 and
// y at 12:00 the result is 1, which puts x after y. Equal times give 0.
int BroHistoryListCompare::Compare(const BroHistoryListItem& x, const BroHistoryListItem& y) {
    if (y.msgTimeData() > x.msgTimeData()) return 1;
    if (y.msgTimeData() < x.msgTimeData()) return -1;
    return 0;
}
