/*
 * Builds the event hub from the lists EventManager holds and keeps its tabs, rows and alarm marks
 * current. The first BringIn finds the layout's parts and calls BuildTabs, which makes one tab per
 * group, sorts them and selects the first. Selecting, by code or by touch, goes through
 * set_EventUI, which clears the centre panel and calls an Initialize overload; that stores the
 * group's key, and set_Data then makes the rows or shows the description. Rows call back into
 * set_EventAlarm, which refreshes the selected tab and the rows.
 */
#include "events/events/screens/UI_Event.h"

#include <algorithm>
#include <string>

#include "app/TimeManager.h"
#include "data/DefineClass.h"
#include "data/rows/EconomyTables.h"
#include "data/rows/ShopType.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "events/events/EventManager.h"
#include "events/events/screens/EventListItem.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/TextLabel.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

namespace {

// The enum's integer value picks the picture, so renumbering KEventType changes the sprite each
// kind asks for.
std::string KindSprite(const char* pattern, KEventType type) { return TextData::getSpriteName(pattern, int(type)); }

void Tint(tk::Sprite* s, const eng::Color& c) {
    if (s) s->setColor(c);
}

}  // namespace

// ================================================================ a tab

void EventBtnListItem::BindParts() {
    // Called from Start, Fill and set_TitleText, since BuildTabs fills a tab right after making it
    // and may get there before Start; the flag makes the lookups happen once.
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_Button = ui::Part<tk::TouchItem>(r, "Button");
    m_BtnImg = ui::Part<tk::Sprite>(r, "Button/BtnImg");
    m_BtnTitle = ui::Part<tk::Sprite>(r, "Button/BtnTitle");
    m_Alarm = ui::Part(r, "Button/Alarm");
    m_TitleText = ui::Part<tk::TextMesh>(r, "Button/TitleText");
    // The tab layout registered below has no ShadowText node, hence the optional lookup.
    m_ShadowText = ui::Optional<tk::TextMesh>(r, "Button/ShadowText");
}

void EventBtnListItem::Start() {
    BindParts();
    if (tk::TouchItem* b = m_Button.get()) {
        b->AddPress(ui::Reply(this, &EventBtnListItem::Touch_Down));
        b->AddRelease(ui::Reply(this, &EventBtnListItem::Touch_Release));
    }
}

// A tab can go away between press and release, when Touch_Release would not run to take back the
// per-frame callback that Touch_Down added under this pointer.
void EventBtnListItem::OnDestroy() { tk::UIInput::RemoveInputUpdate(this); }

// Shared by the set_EventData overloads. Parts are bound first because the title sprite and the
// tint are written through them. A fresh tab starts unselected; set_EventUI lights the chosen one
// later.
void EventBtnListItem::Fill(KEventType type, int32_t titleCode, EventUISettingDel del) {
    BindParts();
    m_EventType = type;
    m_nTitleCode = titleCode;
    m_Del = std::move(del);
    setBtnTitle(type);
    set_Active(false);
}

// Keeps the key alone, not the record: several mission records can share a key, and
// set_MissionEventAlarm looks them up in the manager each time.
void EventBtnListItem::set_EventData(const MissionEventData& data, EventUISettingDel del) {
    m_MissionEventDataKey = data.get_MissionEventKey();
    Fill(KEventType::MissionEvent, data.nTitleCode, std::move(del));
}

void EventBtnListItem::set_EventData(const BuyCashEventData& data, EventUISettingDel del) {
    m_BuyCashEventData = data;
    Fill(KEventType::BuyCashEvent, data.nTitleCode, std::move(del));
    // Comes after Fill, which binds the alarm node if the tab has not been bound yet.
    set_Alarm(m_BuyCashEventData->getEventState() == KEventComSta::Complete);
}

void EventBtnListItem::set_EventData(KEventType type, int32_t titleCode, EventUISettingDel del) {
    Fill(type, titleCode, std::move(del));
}

void EventBtnListItem::set_EventData(const BuffEventData& data, EventUISettingDel del) {
    m_BuffEventData = data;
    Fill(KEventType::BuffEvent, data.nTitleCode, std::move(del));
    set_Alarm(m_BuffEventData->getEventState() == KEventComSta::Complete);
}

void EventBtnListItem::set_TitleText(const std::string& title) {
    BindParts();
    ui::SetText(m_TitleText, title);
    ui::SetText(m_ShadowText, title);
}

void EventBtnListItem::setBtnTitle(KEventType type) { ui::SetSprite(m_BtnTitle, KindSprite(TextData::EventText, type)); }

void EventBtnListItem::set_Active(bool active) {
    const eng::Color c = active ? eng::Color::white() : DefineClass::DisableColor;
    Tint(m_BtnImg.get(), c);
    Tint(m_BtnTitle.get(), c);
}

void EventBtnListItem::set_Alarm(bool on) { ui::Show(m_Alarm, on); }

bool EventBtnListItem::alarmShown() const { return ui::Shown(m_Alarm); }

// One complete record among those that share the tab's key is enough to light the alarm; with no
// match in the manager's list it goes out.
void EventBtnListItem::set_MissionEventAlarm() {
    bool on = false;
    for (MissionEventData& e : EventManager::instance().m_MissionEventList)
        if (e.get_MissionEventKey() == m_MissionEventDataKey && e.getEventState() == KEventComSta::Complete) on = true;
    set_Alarm(on);
}

// Login, mission, shop and trade tabs ask the manager for their state, while buy-cash and buff
// tabs judge the copy taken when the tab was filled.
void EventBtnListItem::Refresh() {
    EventManager& events = EventManager::instance();
    switch (m_EventType) {
        case KEventType::LoginEvent: set_Alarm(events.check_LoginEventAlram(m_nTitleCode)); break;
        case KEventType::MissionEvent: set_MissionEventAlarm(); break;
        case KEventType::BuyCashEvent:
            if (m_BuyCashEventData) set_Alarm(m_BuyCashEventData->getEventState() == KEventComSta::Complete);
            break;
        case KEventType::ShopEvent: set_Alarm(events.check_ShopEventAlram(m_nTitleCode)); break;
        case KEventType::TradeEvent: set_Alarm(events.check_TradeEventAlram(m_nTitleCode)); break;
        case KEventType::BuffEvent:
            if (m_BuffEventData) set_Alarm(m_BuffEventData->getEventState() == KEventComSta::Complete);
            break;
    }
}

// The pointer leads into the tab's own optional, so it is good only while the tab lives and is not
// filled with another record.
KWEventData* EventBtnListItem::eventData() {
    if (m_EventType == KEventType::BuyCashEvent && m_BuyCashEventData) return &*m_BuyCashEventData;
    if (m_EventType == KEventType::BuffEvent && m_BuffEventData) return &*m_BuffEventData;
    return nullptr;
}

// touchMoveTime lives in UIManager and is shared by the tabs, so each press starts it again from
// zero. The press counts as a tap until Touch_Move clears bTouch.
void EventBtnListItem::Touch_Down() {
    bTouch = true;
    UIManager::instance().touchMoveTime = 0.f;
    tk::UIInput::AddInputUpdate(this, ui::Reply(this, &EventBtnListItem::Touch_Move));
}

// A finger that carries the column up or down is scrolling, not choosing.
void EventBtnListItem::Touch_Move() {
    if (!bTouch) return;
    const eng::Input& in = eng::Input::instance();
    // With no finger on the screen the press came from a pointer, where vertical movement in a
    // single frame already cancels the tap; touches get the time allowance below.
    if (in.touchCount() == 0) {
        if (in.pointerDelta().y != 0.f) bTouch = false;
        return;
    }
    const eng::Touch& t = in.GetTouch(0);
    UIManager& ui = UIManager::instance();
    // Only an unbroken run of Moved frames counts: a frame in which the finger rests sets the time
    // back to zero.
    if (t.phase != eng::TouchPhase::Moved) {
        ui.touchMoveTime = 0.f;
        return;
    }
    ui.touchMoveTime += eng::Engine::instance().deltaTime();
    // With frames of 0.06 s the sum runs 0.06, 0.12, 0.18, 0.24, so the fourth moving frame is the
    // first past kDragTime and cancels the tap if it has a vertical part. Sideways movement adds
    // time but does not cancel by itself.
    if (ui.touchMoveTime > kDragTime && t.deltaPosition.y != 0.f) bTouch = false;
}

void EventBtnListItem::Touch_Release() {
    // The release frame's own move counts too.
    Touch_Move();
    tk::UIInput::RemoveInputUpdate(this);
    if (!bTouch) return;
    bTouch = false;
    // The local copy keeps the callable alive while it runs, even if the callback refills this tab
    // and replaces m_Del. Passing true asks set_EventUI to ignore a tap on the tab already
    // selected.
    if (EventUISettingDel del = m_Del) del(this, true);
}

// ================================================================ the hub

void UI_Event::BringIn() {
    UIBase::BringIn();
    UIManager& ui = UIManager::instance();
    ui.set_AllUI(TopUIType::GoBell_Gold_WtBell);
    ui.hide_BotBtn(true);
    // Binding and tab building happen on the first showing only. Later showings keep the tabs,
    // their order and the selection, and just refresh what is there.
    if (!m_bInit) {
        m_bInit = true;
        eng::Object* r = object();
        m_TopScroll = ui::Part<tk::ScrollArea>(r, "TopScroll");
        m_EventListTr = ui::Part(r, "TopScroll/EventListTr");
        m_BannerImg = ui::Part<tk::Sprite>(r, "Center/BannerImg");
        m_evtTitleText = ui::Part<tk::TextMesh>(r, "Center/TitleText");
        m_timeObj = ui::Part(r, "Center/TimeObj");
        m_timeText = ui::Optional<tk::TextMesh>(r, "Center/TimeObj/TimeText");
        m_CenterScroll = ui::Part<tk::ScrollArea>(r, "Center/CenterScroll");
        m_RewardListTr = ui::Part(r, "Center/CenterScroll/RewardListTr");
        m_EventInfoText = ui::Part<TextLabel>(r, "Center/CenterScroll/RewardListTr/EventInfoText");
        BuildTabs();
        return;
    }
    for (const eng::Ref<EventBtnListItem>& ref : m_EventBtnList)
        if (EventBtnListItem* tab = ref.get()) tab->Refresh();
    refresh_ListEvent();
}

// Walks the manager's lists in a fixed order: login, mission, buy-cash, shop, trade, buff. Apart
// from missions, a title code already on a tab of any kind makes no second tab, so if a login and
// a shop event both carry code 7, the login event gets the tab. Closed events are passed over, and
// a tab's caption comes from the first record of its group that got through.
void UI_Event::BuildTabs() {
    EventManager& events = EventManager::instance();
    const eng::DateTime now = TimeManager::GameNow();
    auto taken = [this](int32_t code) {
        return std::any_of(m_EventBtnList.begin(), m_EventBtnList.end(),
                           [code](const eng::Ref<EventBtnListItem>& ref) {
                               const EventBtnListItem* t = ref.get();
                               return t && t->titleCode() == code;
                           });
    };
    const EventUISettingDel select = ui::Reply(this, &UI_Event::set_EventUI);
    // Adds the tab to the list before set_EventData runs, when its title code is still 0, so the
    // loops below test for duplicates before they call this. Gives null when the layout cannot be
    // made or lacks the tab component; in the second case the object is destroyed.
    auto make = [this](const std::string& title) -> EventBtnListItem* {
        eng::Object* o = tk::Layouts::Instantiate(EventBtnListItem::kLayout);
        if (!o) return nullptr;
        o->SetParent(m_EventListTr.get(), false);
        auto* tab = o->GetComponent<EventBtnListItem>();
        if (!tab) {
            eng::Object::Destroy(o);
            return nullptr;
        }
        m_EventBtnList.push_back(tab);
        tab->set_TitleText(title);
        return tab;
    };
    for (LoginEventData& e : events.m_LoginEventList) {
        if (!e.isEventEnable(now) || e.getEventState(now) == KEventComSta::Closed || taken(e.nTitleCode)) continue;
        if (EventBtnListItem* tab = make(e.Title)) tab->set_EventData(KEventType::LoginEvent, e.nTitleCode, select);
    }
    for (MissionEventData& e : events.m_MissionEventList) {
        if (e.getEventState(now) == KEventComSta::Closed) continue;
        // Mission groups are told apart by key rather than title code, so two groups with the same
        // code each get a tab.
        const std::string key = e.get_MissionEventKey();
        if (std::any_of(m_EventBtnList.begin(), m_EventBtnList.end(), [&key](const eng::Ref<EventBtnListItem>& ref) {
                const EventBtnListItem* t = ref.get();
                return t && t->eventType() == KEventType::MissionEvent && t->missionEventKey() == key;
            }))
            continue;
        if (EventBtnListItem* tab = make(e.Title)) tab->set_EventData(e, select);
    }
    for (BuyCashEventData& e : events.m_BuyCashEventList) {
        if (e.getEventState(now) == KEventComSta::Closed || e.EvTp == 1 || taken(e.nTitleCode)) continue;
        if (EventBtnListItem* tab = make(e.Title)) tab->set_EventData(e, select);
    }
    for (ShopEventData& e : events.m_ShopEventList) {
        if (e.getEventState(now) == KEventComSta::Closed || taken(e.nTitleCode)) continue;
        if (EventBtnListItem* tab = make(e.Title)) tab->set_EventData(KEventType::ShopEvent, e.nTitleCode, select);
    }
    for (TradeEventData& e : events.m_TradeEventList) {
        if (e.getEventState(now) == KEventComSta::Closed || taken(e.nTitleCode)) continue;
        if (EventBtnListItem* tab = make(e.Title)) tab->set_EventData(KEventType::TradeEvent, e.nTitleCode, select);
    }
    for (BuffEventData& e : events.m_BuffEventList) {
        if (e.getEventState(now) == KEventComSta::Closed || taken(e.nTitleCode)) continue;
        if (EventBtnListItem* tab = make(e.Title)) tab->set_EventData(e, select);
    }
    // Title codes in order; tabs of one code keep the order they were made in.
    // Every tab was just made, so each handle reads its tab here.
    std::stable_sort(m_EventBtnList.begin(), m_EventBtnList.end(),
                     [](const eng::Ref<EventBtnListItem>& a, const eng::Ref<EventBtnListItem>& b) {
                         return EventBtnListItemCompare()(a.get(), b.get());
                     });
    // Positions follow the sorted order: y is 210, 110 and 10 for the first three tabs. Refresh
    // then sets the alarm of login, mission, shop and trade tabs, which set_EventData leaves
    // untouched.
    for (size_t i = 0; i < m_EventBtnList.size(); ++i) {
        EventBtnListItem* tab = m_EventBtnList[i].get();
        if (!tab) continue;
        // By title code, so that a play script finds each tab.
        tab->object()->setName("Tab" + std::to_string(tab->titleCode()));
        tab->transform().setLocalPosition({TabBasePos.x, TAB_START_Y - TAB_TERM * float(i), TabBasePos.z});
        tab->Refresh();
    }
    if (m_TopScroll) m_TopScroll->contentHeight = TAB_TERM * float(m_EventBtnList.size());
    // False is needed here: m_CurrentEventIndex starts at 0, the index of the first tab, so with
    // check on set_EventUI would return before filling the panel.
    if (!m_EventBtnList.empty()) set_EventUI(m_EventBtnList.front().get(), false);
}

// The button is matched by address, and one that is not in the list is ignored.
void UI_Event::set_EventUI(EventBtnListItem* button, bool check) {
    if (!button) return;
    const auto at = std::find_if(m_EventBtnList.begin(), m_EventBtnList.end(),
                                 [button](const eng::Ref<EventBtnListItem>& ref) { return ref.get() == button; });
    if (at == m_EventBtnList.end()) return;
    const int index = int(at - m_EventBtnList.begin());
    if (check && index == m_CurrentEventIndex) return;
    m_CurrentEventIndex = index;
    for (const eng::Ref<EventBtnListItem>& ref : m_EventBtnList)
        if (EventBtnListItem* tab = ref.get()) tab->set_Active(false);
    button->set_Active(true);
    // Old rows must go before Initialize, since MakeRows appends to m_EventItemList. The
    // description and the scroll position are reset as well, because the row kinds never write the
    // text and would leave the last one standing.
    ClearRows();
    if (TextLabel* info = m_EventInfoText.get()) {
        info->setText("");
        info->transform().setLocalPosition(EVENTINFOTEXT_BASEPOS);
    }
    if (m_CenterScroll) m_CenterScroll->SetScroll(0.f);
    switch (button->eventType()) {
        case KEventType::MissionEvent: Initialize(button->missionEventKey()); break;
        case KEventType::BuyCashEvent:
            if (button->m_BuyCashEventData) Initialize(*button->m_BuyCashEventData);
            break;
        case KEventType::BuffEvent:
            if (button->m_BuffEventData) Initialize(*button->m_BuffEventData);
            break;
        case KEventType::LoginEvent:
        case KEventType::ShopEvent:
        case KEventType::TradeEvent: Initialize(button->eventType(), button->titleCode()); break;
    }
}

// Release runs while the row's object still exists, and the list is emptied last so that no ref to
// a destroyed row stays in it.
void UI_Event::ClearRows() {
    for (auto it = m_EventItemList.rbegin(); it != m_EventItemList.rend(); ++it) {
        EventListItem* row = it->get();
        if (!row) continue;
        row->Release();
        eng::Object::Destroy(row->object());
    }
    m_EventItemList.clear();
}

// Type and title code must be stored before set_Data, which picks the records by them. The title
// text comes from MakeRows.
void UI_Event::Initialize(KEventType type, int32_t titleCode) {
    m_EventType = type;
    m_EventTitleCode = titleCode;
    set_Data();
    ui::SetSprite(m_BannerImg, KindSprite(TextData::EvtBanner, type));
}

// Leaves m_EventTitleCode as it was, because set_Data selects mission rows by key; the banner for
// this kind is set there too.
void UI_Event::Initialize(const std::string& missionEventKey) {
    m_EventType = KEventType::MissionEvent;
    m_MissionEventDataKey = missionEventKey;
    set_Data();
}

// The record is copied into the screen first because set_Data points m_pEventData at that copy,
// not at the argument. The title is set here since no rows are made for this kind.
void UI_Event::Initialize(const BuyCashEventData& data) {
    m_EventType = KEventType::BuyCashEvent;
    m_BuyCashEventData = data;
    m_EventTitleCode = data.nTitleCode;
    set_Data();
    ui::SetSprite(m_BannerImg, KindSprite(TextData::EvtBanner, KEventType::BuyCashEvent));
    SetTitle(data.Title);
    // What the lobby reads back to tell the purchase events started since the player last looked.
    platform::Settings::instance().SetString(TextData::BuyCashEventKey, TimeManager::GameNow().ToString());
}

void UI_Event::Initialize(const BuffEventData& data) {
    m_EventType = KEventType::BuffEvent;
    m_BuffEventData = data;
    m_EventTitleCode = data.nTitleCode;
    set_Data();
    ui::SetSprite(m_BannerImg, KindSprite(TextData::EvtBanner, KEventType::BuffEvent));
    SetTitle(data.Title);
}

void UI_Event::Initialize(const TradeEventData& data) {
    m_EventType = KEventType::TradeEvent;
    m_EventTitleCode = data.nTitleCode;
    set_Data();
    ui::SetSprite(m_BannerImg, KindSprite(TextData::EvtBanner, KEventType::TradeEvent));
    // Comes after set_Data because MakeRows has by then written the title of the first record it
    // found, or the fallback text.
    SetTitle(data.Title);
}

void UI_Event::SetTitle(const std::string& title) { ui::SetText(m_evtTitleText, title); }

// Makes a Row for each record and appends it to m_EventItemList. The records are addresses inside
// the manager's lists, so those lists must not grow or shrink while this runs.
template <class Row, class Record>
void UI_Event::MakeRows(std::vector<Record*> records) {
    for (size_t i = 0; i < records.size(); ++i) {
        eng::Object* o = tk::Layouts::Instantiate(Row::kLayout);
        // The rows share one layout, so a failure to make it ends the loop. An object without the
        // Row component is only dropped, and leaves a gap because positions follow i.
        if (!o) break;
        o->SetParent(m_RewardListTr.get(), false);
        o->setName("Event" + std::to_string(records[i]->nIDX));
        // y is 65, -105 and -275 for the first three rows.
        o->transform().setLocalPosition({TabBasePos.x, CENTER_START_Y - CENTER_MISSIONEVENT_TERM * float(i), TabBasePos.z});
        auto* row = o->GetComponent<Row>();
        if (!row) {
            eng::Object::Destroy(o);
            continue;
        }
        row->set_MissionData(records[i], ui::Reply(this, &UI_Event::set_EventAlarm));
        m_EventItemList.push_back(row);
    }
    SetTitle(records.empty() ? TextData::TimeText.get(0) : records.front()->Title);
    // Three records give 3 * 170 + 10 = 520. The count is of records, not of rows actually made.
    if (m_CenterScroll) m_CenterScroll->contentHeight = CENTER_MISSIONEVENT_TERM * float(records.size()) + 10.f;
}

// Fills the panel for the current m_EventType. m_pEventData is cleared first so that Update stops
// writing the period for the row kinds, and the zero timer makes it write at once for the other
// two.
void UI_Event::set_Data() {
    const bool described = m_EventType == KEventType::BuyCashEvent || m_EventType == KEventType::BuffEvent;
    ui::Show(m_timeObj, described);
    m_pEventData = nullptr;
    m_nUpdateTime = 0.f;
    EventManager& events = EventManager::instance();
    // Collects addresses, not copies, of the records that carry the title code. list.front()
    // stands only inside decltype and is not evaluated, so an empty list is fine and yields no
    // rows.
    auto ofTitle = [this](auto& list) {
        std::vector<std::remove_reference_t<decltype(list.front())>*> out;
        for (auto& e : list)
            if (e.nTitleCode == m_EventTitleCode) out.push_back(&e);
        return out;
    };
    switch (m_EventType) {
        case KEventType::LoginEvent: MakeRows<LoginEventListItem>(ofTitle(events.m_LoginEventList)); break;
        case KEventType::ShopEvent: MakeRows<ShopEventListItem>(ofTitle(events.m_ShopEventList)); break;
        case KEventType::TradeEvent: MakeRows<TradeEventListItem>(ofTitle(events.m_TradeEventList)); break;
        case KEventType::MissionEvent: {
            ui::SetSprite(m_BannerImg, KindSprite(TextData::EvtBanner, KEventType::MissionEvent));
            std::vector<MissionEventData*> rows;
            for (MissionEventData& e : events.m_MissionEventList)
                if (e.get_MissionEventKey() == m_MissionEventDataKey) rows.push_back(&e);
            // Sorts the pointers and leaves the manager's list in its own order; records that
            // compare equal stay as they were found.
            std::stable_sort(rows.begin(), rows.end(),
                             [](const MissionEventData* a, const MissionEventData* b) { return MissionEventDataCompare()(*a, *b); });
            MakeRows<MissionEventListItem>(rows);
            break;
        }
        case KEventType::BuyCashEvent:
        case KEventType::BuffEvent: {
            // The two records have different types, so both are cast to the base to give the
            // conditional a single type. An empty optional gives null, which leaves the panel
            // without text or period.
            KWEventData* record = m_EventType == KEventType::BuyCashEvent
                                      ? static_cast<KWEventData*>(m_BuyCashEventData ? &*m_BuyCashEventData : nullptr)
                                      : static_cast<KWEventData*>(m_BuffEventData ? &*m_BuffEventData : nullptr);
            if (!record) break;
            TextLabel* info = m_EventInfoText.get();
            if (info) info->setText(record->Text);
            m_pEventData = record;
            // The scroll length grows with the text: a visible length of 380 and a text 300 high
            // give 380 - 200 + 300 = 480. The text has to be set before this, as its height is
            // measured here.
            if (m_CenterScroll)
                m_CenterScroll->contentHeight =
                    m_CenterScroll->visibleLength() - 200.f + (info ? info->GetHeightSize() : 0.f);
            break;
        }
    }
}

// Handed to the rows as their callback. The index is checked because it starts at 0 even when
// there are no tabs.
void UI_Event::set_EventAlarm() {
    if (m_CurrentEventIndex >= 0 && size_t(m_CurrentEventIndex) < m_EventBtnList.size())
        if (EventBtnListItem* tab = m_EventBtnList[size_t(m_CurrentEventIndex)].get()) tab->Refresh();
    refresh_ListEvent();
}

void UI_Event::refresh_ListEvent() {
    for (const eng::Ref<EventListItem>& ref : m_EventItemList)
        if (EventListItem* row = ref.get()) row->Refresh();
}

// Tells whether the player may enter a shop, with a message if a level is too low; an unknown shop
// type gives false and no message. VIP level is tested first, so a player short of both sees only
// that dialog. Reaching the level exactly is enough: where 3 is asked for, 2 is refused and 3
// passes.
bool UI_Event::MoveShopCheckLv(int32_t shopType) {
    const ShopTableData* shop = TableDataManager::instance().get_ShopTableData(ShopType(shopType));
    if (!shop) return false;
    const UserMain& user = UserMain::instance();
    PopUpManager& pop = PopUpManager::instance();
    if (user.VIPLv() < shop->openVIPLv()) {
        pop.addPopDialog(PopUpUI::VIPGuidePop,
                         PopupData(StringFormat(TextData::PopUpText.get(46), shop->openVIPLv(),
                                                TextData::ShopTypeText.get(int(shop->shopIDX()))),
                                   PopupResultDelegate{}));
        return false;
    }
    if (user.playerLv() < shop->openTeamLv()) {
        pop.addTimePopDialog(StringFormat(TextData::PopUpText.get(4), shop->openTeamLv()));
        return false;
    }
    return true;
}

// Rewrites the period text about once a second, and only for buy-cash and buff events, as set_Data
// leaves m_pEventData null for the rest. The timer is zero after a selection, so the next frame
// writes; it restarts even when there is no TimeManager.
void UI_Event::Update() {
    if (!m_timeText || !m_pEventData) return;
    m_nUpdateTime -= eng::Engine::instance().deltaTime();
    if (m_nUpdateTime > 0.f) return;
    if (const TimeManager* clock = TimeManager::instance())
        ui::SetText(m_timeText, clock->GetEventTimeString(m_pEventData->StartTime, m_pEventData->EndTime));
    m_nUpdateTime = 1.f;
}

// Rows are released but neither destroyed nor taken off the list, so a later ClearRows calls
// Release on them again; a row's Release has to bear running twice.
void UI_Event::backPopUp() {
    UIBase::backPopUp();
    for (const eng::Ref<EventListItem>& ref : m_EventItemList)
        if (EventListItem* row = ref.get()) row->Release();
}

// ================================================================ layouts

void RegisterEventHubLayouts() {
    using tk::Layouts;
    // Node names and nesting here form the paths that BringIn looks up, so renaming or moving a
    // node means changing both.
    Layouts::Register(UIManager::LayoutPath(UI_InfoType::EventUI), [] {
        eng::Object* root = eng::Object::Create("UI_Event");
        Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, -40.f, 2.f}, 1020, 560);
        eng::Object* top = Layouts::Node(root, "TopScroll", {-410.f, -40.f, -1.f});
        auto* tabs = top->AddComponent<tk::ScrollArea>();
        tabs->width = 190.f;
        tabs->height = 540.f;
        tabs->setContent(Layouts::Node(top, "EventListTr"));
        eng::Object* center = Layouts::Node(root, "Center", {95.f, -30.f, -1.f});
        Layouts::SpriteNode(center, "BannerImg", "EvtBanner_0", {0.f, 185.f, -0.5f}, 800, 100);
        Layouts::Caption(center, "TitleText", {0.f, 185.f, -1.f});
        eng::Object* time = Layouts::Node(center, "TimeObj", {0.f, 120.f, -1.f});
        Layouts::Caption(time, "TimeText");
        eng::Object* scroll = Layouts::Node(center, "CenterScroll", {0.f, -60.f, -1.f});
        auto* area = scroll->AddComponent<tk::ScrollArea>();
        area->width = 800.f;
        area->height = 380.f;
        // Rows and description text share this node as parent, so one scroll area moves both.
        eng::Object* rows = Layouts::Node(scroll, "RewardListTr", {0.f, 0.f, 0.f});
        area->setContent(rows);
        eng::Object* info = Layouts::Label(rows, "EventInfoText", UI_Event::EVENTINFOTEXT_BASEPOS);
        info->AddComponent<TextLabel>()->maxWidth = 560;
        root->AddComponent<UI_Event>();
        return root;
    });
    // The names under Button match the paths in EventBtnListItem::BindParts. The alarm starts
    // hidden until set_EventData or Refresh turns it on.
    Layouts::Register(EventBtnListItem::kLayout, [] {
        eng::Object* root = eng::Object::Create("EventBtnListItem");
        eng::Object* button = Layouts::Button(root, "Button", {0.f, 0.f, 0.f}, 180.f, 90.f);
        Layouts::SpriteNode(button, "BtnImg", "Common_ListBack", {0.f, 0.f, 0.5f}, 180, 90);
        Layouts::SpriteNode(button, "BtnTitle", "EventText_0", {0.f, 22.f, -0.5f}, 120, 30);
        Layouts::Caption(button, "TitleText", {0.f, -15.f, -1.f});
        Layouts::SpriteNode(button, "Alarm", "Common_Alarm", {75.f, 32.f, -1.5f}, 26, 26)->SetActive(false);
        root->AddComponent<EventBtnListItem>();
        return root;
    });
}

namespace {
// The constant exists for its initialiser, which passes the function to AddScreenLayouts during
// static initialisation.
const bool kLayoutsAdded = AddScreenLayouts("events/UI_Event", &RegisterEventHubLayouts);
}  // namespace
