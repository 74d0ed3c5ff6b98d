/*
 * Builds two lists, friend rows and reward level rows, and keeps the second in step with the
 * friend selected in the first. Initialize makes the friend rows, selects the first and hands its
 * BroData to the reward rows, which work out their own state from it. A tap on a friend row
 * returns through a callback to set_SelectBroItem, which reuses the same reward rows for the new
 * friend. A claim goes from GetReward to the server and back to GetRewardReceive, which updates
 * the shared BroData and refreshes the top screen. Friend rows are only appended, so Release has
 * to run between two openings.
 */
#include "social/friends/screens/BroRewardUI.h"

#include <nlohmann/json.hpp>

#include "app/SoundManager.h"
#include "data/MoneyType.h"
#include "data/rows/GuildTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/NetRequest.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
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
#include "ui/UIBase.h"
#include "ui/UIManager.h"

// ---------------------------------------------------------------- reward tab

void BroRewardUI::Bind() {
    // Initialize calls this at each opening, but the parts are looked up once and kept for the
    // life of the panel.
    if (m_bInit) return;
    m_bInit = true;
    eng::Object* root = object();
    m_BroScrollArea = ui::Part<tk::ScrollArea>(root, "m_BroScrollArea");
    m_BroListTr = ui::Part(root, "m_BroScrollArea/m_BroListTr");
    m_RewardScrollArea = ui::Part<tk::ScrollArea>(root, "m_RewardScrollArea");
    m_RewardListTr = ui::Part(root, "m_RewardScrollArea/m_RewardListTr");
    m_RewardTitleObj = ui::Part(root, "m_RewardTitleObj");
    m_RewardTitleText = ui::Part<tk::TextMesh>(root, "m_RewardTitleObj/m_RewardTitleText");
    m_EmptyObj = ui::Part(root, "m_EmptyObj");
    m_EmptyTitleText = ui::Part<TextLabel>(root, "m_EmptyObj/m_EmptyTitleText");
    m_EmptyInfoText = ui::Part<TextLabel>(root, "m_EmptyObj/m_EmptyInfoText");
    // Each scroll area is told which object it moves; the rows are later parented to that same
    // object, so they scroll with it.
    if (tk::ScrollArea* a = m_BroScrollArea.get()) a->setContent(m_BroListTr.get());
    if (tk::ScrollArea* a = m_RewardScrollArea.get()) a->setContent(m_RewardListTr.get());
}

// The order matters: the friend rows must exist before the first one can be selected, and
// set_RewardList must have run before the reward list's emptiness can decide whether the empty
// notice is shown.
void BroRewardUI::Initialize() {
    Bind();
    // This points at BroManager's own list rather than a copy, so the rows are built from the same
    // BroData objects the manager holds.
    m_MyBroDataList = &BroManager::instance().myBroDataList();
    ui::Show(m_RewardTitleObj, true);
    set_BroList();
    // With no friends the selection is an empty reference, which makes set_RewardList clear the
    // reward rows and so leads to the empty notice.
    m_SelectBroItem = m_BroRewardList.empty() ? eng::Ref<BroRewardListItem>() : m_BroRewardList.front();
    set_RewardList();
    set_EmptyObj(m_BroGetRewardList.empty());
}

void BroRewardUI::set_BroList() {
    const std::vector<std::shared_ptr<BroData>>& list = *m_MyBroDataList;
    for (size_t i = 0; i < list.size(); ++i) make_MyBroListItem(list[i], int(i));
    // Positions are set after all rows are made, because a row that could not be instantiated is
    // left out of m_BroRewardList and must not leave a gap.
    set_BroRewardListPosition();
}

void BroRewardUI::make_MyBroListItem(const std::shared_ptr<BroData>& data, int index) {
    eng::Object* o = tk::Layouts::Instantiate(BroRewardListItem::kLayout);
    if (!o) return;
    // The name carries the friendship's id instead of the list index, so it stays tied to the
    // friend whatever the order of the rows.
    o->setName("RewardBro" + std::to_string(data->ConnectionIdx));
    // Without the list object the row hangs directly under the panel, so it still appears but is
    // outside the scrolled content.
    o->SetParent(m_BroListTr.get() ? m_BroListTr.get() : object(), false);
    o->transform().setLocalScale(eng::Vector3::one());
    auto* row = o->GetComponent<BroRewardListItem>();
    if (!row) return;
    row->Initialize(data, index, ui::Reply(this, &BroRewardUI::set_SelectDel));
    m_BroRewardList.push_back(row);
}

// Rows run downwards at a fixed spacing: row 0 sits at y 143, row 2 at 143 - 113 * 2 = -83. Three
// rows give a content height of 113 * 3 + 10 = 349, the 10 being spare room below the last row.
void BroRewardUI::set_BroRewardListPosition() {
    for (size_t i = 0; i < m_BroRewardList.size(); ++i)
        if (BroRewardListItem* row = m_BroRewardList[i].get())
            row->transform().setLocalPosition({0.f, BRO_START_Y - BRO_TERM * float(i), 0.f});
    if (tk::ScrollArea* a = m_BroScrollArea.get()) a->contentHeight = BRO_TERM * float(m_BroRewardList.size()) + 10.f;
}

// Makes one row for each entry of the reward table, in the table's own iteration order. It appends
// without clearing, so callers make sure m_BroGetRewardList is empty first.
void BroRewardUI::MakeRewardRows() {
    int i = 0;
    for (const auto& [level, row] : TableDataManager::instance().get_BroRewardTableDataList()) make_BroGetRewardItem(row, i++);
}

void BroRewardUI::make_BroGetRewardItem(const BroRewardTableData& row, int index) {
    eng::Object* o = tk::Layouts::Instantiate(BroGetRewardListItem::kLayout);
    if (!o) return;
    o->setName("Reward" + std::to_string(row.level));
    o->SetParent(m_RewardListTr.get() ? m_RewardListTr.get() : object(), false);
    // The index counts table entries, not levels: the third entry has index 2 and lands at y 149 -
    // 101 * 2 = -53, whatever level it stands for.
    o->transform().setLocalPosition({0.f, REWARD_START_Y - REWARD_TERM * float(index), -1.f});
    o->transform().setLocalScale(eng::Vector3::one());
    if (auto* item = o->GetComponent<BroGetRewardListItem>()) {
        item->set_TableData(row);
        m_BroGetRewardList.push_back(item);
    }
}

// Shows the rewards of the selected friend. The level rows are the same for all friends, so they
// are made once and afterwards only given another BroData, which is cheaper than rebuilding them
// at each selection.
void BroRewardUI::set_RewardList() {
    BroRewardListItem* selected = m_SelectBroItem.get();
    if (!selected) {
        remove_RewardListItem();
        return;
    }
    selected->set_Select(true);
    // Rows left from an earlier selection or an earlier opening are reused, since Release does not
    // destroy them.
    if (m_BroGetRewardList.empty()) MakeRewardRows();
    ui::SetText(m_RewardTitleText, StringFormat(TextData::BroUIText.get(2), selected->m_BroData->UserName));
    for (const eng::Ref<BroGetRewardListItem>& ref : m_BroGetRewardList) {
        BroGetRewardListItem* item = ref.get();
        if (!item) continue;
        // The BroData is shared, not copied, so a level claimed in this row is also seen by the
        // friend row that holds the same object.
        item->set_BroData(selected->m_BroData);
        item->set_State(item->get_State());
    }
    if (tk::ScrollArea* a = m_RewardScrollArea.get()) a->contentHeight = REWARD_TERM * float(m_BroGetRewardList.size());
}

// For an empty list this swaps the title for a notice and still lists the reward levels as a
// preview, with no friend behind them. Otherwise it just hides the notice.
void BroRewardUI::set_EmptyObj(bool empty) {
    ui::Show(m_EmptyObj, empty);
    if (!empty) return;
    // Initialize has already shown the title, so it is hidden again here.
    ui::Show(m_RewardTitleObj, false);
    if (TextLabel* t = m_EmptyTitleText.get()) t->setText(TextData::PopUpText.get(103));
    if (TextLabel* t = m_EmptyInfoText.get()) t->setText(TextData::PopUpText.get(104));
    // Clearing first keeps MakeRewardRows from adding a second set of rows. It also sets the
    // content height to zero, which is why the height is computed again at the end.
    remove_RewardListItem();
    MakeRewardRows();
    for (const eng::Ref<BroGetRewardListItem>& ref : m_BroGetRewardList)
        if (BroGetRewardListItem* item = ref.get()) item->set_State(BroGetRewardListItem::RewardState::NotReward);
    if (tk::ScrollArea* a = m_RewardScrollArea.get()) a->contentHeight = REWARD_TERM * float(m_BroGetRewardList.size());
}

void BroRewardUI::set_SelectDel(BroRewardListItem* row) { set_SelectBroItem(row); }

// Moves the highlight and the reward list to another friend row. The old row is switched off here,
// while set_RewardList switches the new one on, so m_SelectBroItem has to change between the two
// steps.
void BroRewardUI::set_SelectBroItem(BroRewardListItem* row) {
    // Tapping the row that is already selected changes nothing and leaves the reward rows
    // untouched.
    if (row == m_SelectBroItem.get()) return;
    if (m_SelectBroItem) m_SelectBroItem->set_Select(false);
    m_SelectBroItem = row;
    set_RewardList();
}

// Destroys the reward rows and also empties the list, because set_RewardList takes an empty list
// as the sign that rows have to be made.
void BroRewardUI::remove_RewardListItem() {
    ui::SetText(m_RewardTitleText, "");
    if (tk::ScrollArea* a = m_RewardScrollArea.get()) a->contentHeight = 0.f;
    for (const eng::Ref<BroGetRewardListItem>& ref : m_BroGetRewardList)
        if (BroGetRewardListItem* item = ref.get()) eng::Object::Destroy(item->object());
    m_BroGetRewardList.clear();
}

// Takes down the friend rows but leaves the reward rows in place. The next Initialize either
// rebinds those to its first friend or, when no friends are left, removes them through
// set_RewardList.
void BroRewardUI::Release() {
    BroUIBase::Release();
    for (const eng::Ref<BroRewardListItem>& ref : m_BroRewardList) {
        BroRewardListItem* row = ref.get();
        if (!row) continue;
        // The row lets go of its info card before its object is destroyed.
        row->Release();
        eng::Object::Destroy(row->object());
    }
    m_BroRewardList.clear();
    // The selected row went with the others; the next opening selects its own first row.
    m_SelectBroItem = nullptr;
}

// Re-evaluates just the badges of the friend rows. The reward rows need no pass here, as a
// successful claim sets the state of its own row in GetRewardReceive.
void BroRewardUI::Refresh() {
    for (const eng::Ref<BroRewardListItem>& ref : m_BroRewardList)
        if (BroRewardListItem* row = ref.get()) row->check_RewardAlarm();
}

// ---------------------------------------------------------------- friend row

void BroRewardListItem::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* root = object();
    m_BroInfo = ui::Part<BroInfo>(root, "m_BroInfo");
    m_RewardViewBtn = ui::Part<tk::TouchItem>(root, "m_RewardViewBtn");
    m_RewardAlarm = ui::Part(root, "m_RewardAlarm");
    m_SelectObj = ui::Part(root, "m_SelectObj");
}

void BroRewardListItem::Start() {
    // Both Start and Initialize call Bind, so the parts are found whichever of them runs first;
    // m_bBound keeps the second call from repeating the lookups.
    Bind();
    if (m_bSubscribed) return;
    m_bSubscribed = true;
    if (tk::TouchItem* area = m_RewardViewBtn.get()) {
        // Press and release are handled separately, instead of as one click, so that m_Tap can
        // tell a tap from a drag that scrolls the list.
        area->AddPress(ui::Reply(this, &BroRewardListItem::Touch_Down));
        area->AddRelease(ui::Reply(this, &BroRewardListItem::Touch_Release));
    }
}

// The input callback that m_Tap registers points into this row, so it has to be withdrawn before
// the row is gone, even if the touch was never released.
void BroRewardListItem::OnDestroy() { m_Tap.Stop(this); }

// The data must not be null, as it is dereferenced for the info card. A new row starts without
// highlight; the panel turns it on for the selected one.
void BroRewardListItem::Initialize(std::shared_ptr<BroData> data, int, Delegate_Object del) {
    Bind();
    m_BroData = std::move(data);
    if (BroInfo* card = m_BroInfo.get()) card->set_Data(*m_BroData);
    m_Del = std::move(del);
    set_Select(false);
    check_RewardAlarm();
}

// A row without data shows no badge; otherwise the friend's own CheckReward decides at the moment
// of the call, so the badge changes only when this is called again.
void BroRewardListItem::check_RewardAlarm() { ui::Show(m_RewardAlarm, m_BroData && m_BroData->CheckReward()); }

void BroRewardListItem::set_Select(bool on) { ui::Show(m_SelectObj, on); }

void BroRewardListItem::RewardViewWindow() {
    if (m_Del) m_Del(this);
}

void BroRewardListItem::Touch_Down() { m_Tap.Touch_Down(this); }

void BroRewardListItem::Touch_Release() {
    // The tap test stands first so that it runs even without a callback: it also removes the input
    // callback and resets the touch.
    if (m_Tap.Touch_Release(this) && m_Del) m_Del(this);
}

void BroRewardListItem::Release() {
    if (BroInfo* card = m_BroInfo.get()) card->Release();
}

// ---------------------------------------------------------------- reward row

void BroGetRewardListItem::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* root = object();
    m_RewardCnt = ui::Part<tk::TextMesh>(root, "m_RewardCnt");
    m_GuideText = ui::Part<TextLabel>(root, "m_GuideText");
    m_GetRewardBtn = ui::Part<tk::TouchItem>(root, "m_GetRewardBtn");
    m_GetRewardBtnSprite = ui::Part<tk::Sprite>(root, "m_GetRewardBtn/m_GetRewardBtnSprite");
    m_GetRewardText = ui::Part<tk::Sprite>(root, "m_GetRewardBtn/m_GetRewardText");
    m_GetRewardMark = ui::Part(root, "m_GetRewardMark");
}

void BroGetRewardListItem::Start() {
    Bind();
    if (m_bSubscribed) return;
    m_bSubscribed = true;
    ui::Bind(m_GetRewardBtn, this, &BroGetRewardListItem::GetReward);
}

// Fills in what depends on the table alone. The friend comes later through set_BroData, so one row
// can serve several friends in turn.
void BroGetRewardListItem::set_TableData(const BroRewardTableData& row) {
    Bind();
    m_nLevel = row.level;
    m_nReward = row.reward;
    ui::SetText(m_RewardCnt, std::to_string(m_nReward));
    if (TextLabel* t = m_GuideText.get()) t->setText(StringFormat(TextData::BroUIText.get(16), m_nLevel));
}

// Sorts the row's level against three levels of the friend, and the order of the tests decides.
// With StartBroLv 10, RewardBroLv 20 and UserLv 35, level 10 is Disable, 20 is GetReward, 30 is
// Enable and 40 is NotReward.
BroGetRewardListItem::RewardState BroGetRewardListItem::get_State() const {
    if (!m_BroData) return RewardState::NotReward;
    const BroData& bro = *m_BroData;
    // This comes before the claimed test, so a level at or below StartBroLv is Disable even when
    // RewardBroLv is higher.
    if (m_nLevel <= bro.StartBroLv) return RewardState::Disable;
    if (m_nLevel <= bro.RewardBroLv) return RewardState::GetReward;
    if (m_nLevel > bro.UserLv) return RewardState::NotReward;
    return RewardState::Enable;
}

void BroGetRewardListItem::set_State(RewardState state) {
    m_State = state;
    set_State();
}

// Draws m_State without working it out again. Each case sets the button, its text and the mark in
// full, because a reused row may come from any other state.
void BroGetRewardListItem::set_State() {
    Bind();
    tk::TouchItem* button = m_GetRewardBtn.get();
    // The button text is a sprite whose name is built from a number. It is shown again here
    // because the GetReward state hides it.
    auto label = [this](int number) {
        ui::Show(m_GetRewardText, true);
        ui::SetSprite(m_GetRewardText, StringFormat(TextDataShared::ButtonText, number));
    };
    switch (m_State) {
        case RewardState::Disable:
            ui::Show(button, true);
            ui::SetSprite(m_GetRewardBtnSprite, TextDataShared::CommonButton_Disable);
            label(126);
            ui::Show(m_GetRewardMark, false);
            if (button) button->setEnabled(false);
            break;
        case RewardState::Enable:
            ui::Show(button, true);
            ui::SetSprite(m_GetRewardBtnSprite, TextDataShared::CommonButton_nOn);
            label(50);
            ui::Show(m_GetRewardMark, false);
            if (button) button->setEnabled(true);
            break;
        case RewardState::GetReward:
            ui::Show(button, true);
            ui::SetSprite(m_GetRewardBtnSprite, TextDataShared::CommonButton_nOff);
            ui::Show(m_GetRewardText, false);
            ui::Show(m_GetRewardMark, true);
            if (button) button->setEnabled(false);
            break;
        case RewardState::NotReward:
            ui::Show(button, false);
            ui::Show(m_GetRewardMark, false);
            // The button is disabled as well as hidden, so it does not rely on visibility to
            // refuse touches.
            if (button) button->setEnabled(false);
            break;
    }
}

void BroGetRewardListItem::set_BroData(std::shared_ptr<BroData> data) {
    m_BroData = std::move(data);
    set_State(get_State());
}

// Tells whether the levels below this one have been claimed, so that rewards are taken in
// ascending order. With StartBroLv 10, RewardBroLv 20 and table levels 10, 20, 30 and 40, row 40
// fails because 30 is still open, while row 30 passes.
bool BroGetRewardListItem::check_PreReward() const {
    if (!m_BroData) return false;
    for (const auto& [level, row] : TableDataManager::instance().get_BroRewardTableDataList())
        if (m_BroData->StartBroLv < row.level && row.level < m_nLevel && row.level > m_BroData->RewardBroLv) return false;
    return true;
}

// Sends a claim only for an Enable row with a friend and while no other claim is pending, so a
// quick second tap does not send the request twice. A skipped lower level gives a short notice
// instead of a request.
void BroGetRewardListItem::GetReward() {
    if (m_State != RewardState::Enable || !m_BroData) return;
    NetManager& net = NetManager::instance();
    if (net.IsPending(NetRequest::BroRewardRecv)) return;
    if (!check_PreReward()) {
        PopUpManager::instance().addTimePopDialog(TextData::PopUpText.get(36));
        return;
    }
    net.SendGetBroReward(m_BroData->ConnectionIdx, m_nLevel, ui::Reply(this, &BroGetRewardListItem::GetRewardReceive));
}

// The reply carries the new total, not the amount won. The gain is the difference from the amount
// held: a total of 130 against 100 held announces 30.
void BroGetRewardListItem::GetRewardReceive(const JsonValue& reply) {
    SoundManager::instance().PlaySound(SoundIndex::Star_result);
    UserMain& user = UserMain::instance();
    int64_t total = 0;
    const JsonValue* sent = JsonDecode::member(reply, "SvBell");
    if (!sent || !JsonDecode::TryToLong(*sent, total)) {
        platform::Log::Warning("BroRewardRecv: the reply has no SvBell total; the held amount stays");
        // Falling back to the held amount makes the gain 0 and leaves the balance as it was, while
        // the row is still marked as claimed.
        total = user.playerPoint(MoneyType::SvBell);
    }
    // This must be computed before updateSeverPoint, which is given the new total for the same
    // balance.
    const int64_t gained = total - user.playerPoint(MoneyType::SvBell);
    user.updateSeverPoint(MoneyType::SvBell, total);
    set_State(RewardState::GetReward);
    // The claimed level is stored before the refresh below, so that anything reading this shared
    // BroData then sees the claim. It also lets check_PreReward accept the next level.
    if (m_BroData) m_BroData->RewardBroLv = m_nLevel;
    PopUpManager::instance().addAlertPopDialog(StringFormat(TextData::BroUIText.get(17), gained));
    if (UIBase* top = UIManager::instance().NowUiBase()) top->refreshValue();
}
