/*
 * Declares the hub screen and its tab component. A tab knows its kind and title code and, for some
 * kinds, a key or a copy of its record; a confirmed tap hands the tab itself to
 * UI_Event::set_EventUI through EventUISettingDel. The screen then stores what identifies the
 * group and fills the panel from that. A tab has to be filled through set_EventData before it is
 * refreshed or selected.
 */
#pragma once
// The live-event hub (screen 74): a column of tabs, one per running event group, and a centre
// panel with the selected group's rows (login, mission, shop and trade events) or its description
// and period (buy-cash and buff events). The screen sends nothing itself; its rows do.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "events/events/EventRecords.h"
#include "ui/UIBase.h"

namespace tk {
class ScrollArea;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class EventListItem;
class EventBtnListItem;
class TextLabel;

using EventUISettingDel = std::function<void(EventBtnListItem* button, bool check)>;

// A tab does not change the selection by itself: it reports a tap and waits for the screen to call
// set_Active.
class EventBtnListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/EventUI/EventBtnListItem";
    // A press that has moved the column for this long with a vertical move is a drag.
    static constexpr float kDragTime = 0.2f;

    void Start() override;
    void OnDestroy() override;

    void set_EventData(const MissionEventData& data, EventUISettingDel del);
    void set_EventData(const BuyCashEventData& data, EventUISettingDel del);
    void set_EventData(KEventType type, int32_t titleCode, EventUISettingDel del);
    void set_EventData(const BuffEventData& data, EventUISettingDel del);
    void set_TitleText(const std::string& title);
    void setBtnTitle(KEventType type);
    void set_Active(bool active);
    void set_Alarm(bool on);
    void set_MissionEventAlarm();
    void Refresh();
    void Touch_Down();
    void Touch_Move();
    void Touch_Release();

    KEventType eventType() const { return m_EventType; }
    int32_t titleCode() const { return m_nTitleCode; }
    const std::string& missionEventKey() const { return m_MissionEventDataKey; }
    // The record of a buy-cash or buff tab; none for the other kinds.
    KWEventData* eventData();
    bool alarmShown() const;
    bool touching() const { return bTouch; }

    KEventType m_EventType = KEventType::LoginEvent;
    int32_t m_nTitleCode = 0;
    // Set for mission tabs only; the other kinds leave it empty.
    std::string m_MissionEventDataKey;
    std::optional<BuyCashEventData> m_BuyCashEventData;
    std::optional<BuffEventData> m_BuffEventData;
    EventUISettingDel m_Del;
    // True from press to release while the press still counts as a tap; a drag clears it early.
    bool bTouch = false;
    eng::Ref<tk::TouchItem> m_Button;
    eng::Ref<tk::Sprite> m_BtnImg, m_BtnTitle;
    eng::Ref<eng::Object> m_Alarm;
    eng::Ref<tk::TextMesh> m_TitleText, m_ShadowText;

private:
    void BindParts();
    void Fill(KEventType type, int32_t titleCode, EventUISettingDel del);
    bool m_bBound = false;
};

// Orders tabs by title code alone. The operator dereferences both pointers without a test, so
// neither may be null.
struct EventBtnListItemCompare {
    static int Compare(const EventBtnListItem& a, const EventBtnListItem& b) {
        return a.titleCode() < b.titleCode() ? -1 : a.titleCode() > b.titleCode() ? 1 : 0;
    }
    bool operator()(const EventBtnListItem* a, const EventBtnListItem* b) const { return Compare(*a, *b) < 0; }
};

class UI_Event : public UIBase {
public:
    static constexpr eng::Vector3 TabBasePos{0.f, 0.f, -10.f};
    static constexpr float TAB_START_Y = 210.f;
    static constexpr float TAB_TERM = 100.f;
    static constexpr float CENTER_START_Y = 65.f;
    static constexpr float CENTER_MISSIONEVENT_TERM = 170.f;
    static constexpr float CENTER_TERM = 170.f;
    static constexpr eng::Vector3 EVENTINFOTEXT_BASEPOS{-270.f, 20.f, -10.f};

    void BringIn() override;
    void backPopUp() override;
    void Update() override;

    // With check true, choosing the tab already shown does nothing; false fills the panel again in
    // any case.
    void set_EventUI(EventBtnListItem* button, bool check);
    void Initialize(KEventType type, int32_t titleCode);
    void Initialize(const std::string& missionEventKey);
    void Initialize(const BuyCashEventData& data);
    void Initialize(const BuffEventData& data);
    void Initialize(const TradeEventData& data);
    void set_EventAlarm();
    void refresh_ListEvent();
    bool MoveShopCheckLv(int32_t shopType);

    KEventType m_EventType = KEventType::LoginEvent;
    int32_t m_EventTitleCode = 0;
    std::string m_MissionEventDataKey;
    // The screen's own copies; m_pEventData points into one of them while a buy-cash or buff event
    // is shown.
    std::optional<BuyCashEventData> m_BuyCashEventData;
    std::optional<BuffEventData> m_BuffEventData;
    std::vector<eng::Ref<EventBtnListItem>> m_EventBtnList;
    // Index into m_EventBtnList after sorting; it is 0 even when no tab exists.
    int m_CurrentEventIndex = 0;
    std::vector<eng::Ref<EventListItem>> m_EventItemList;
    KWEventData* m_pEventData = nullptr;
    // Seconds left until Update writes the period text again.
    float m_nUpdateTime = 0.f;
    bool m_bInit = false;

    eng::Ref<tk::ScrollArea> m_TopScroll, m_CenterScroll;
    eng::Ref<eng::Object> m_EventListTr, m_RewardListTr, m_timeObj;
    eng::Ref<tk::Sprite> m_BannerImg;
    eng::Ref<tk::TextMesh> m_evtTitleText, m_timeText;
    eng::Ref<TextLabel> m_EventInfoText;

private:
    void BuildTabs();
    void set_Data();
    void ClearRows();
    // Row needs a kLayout and a set_MissionData that accepts a Record pointer, and Record needs
    // nIDX and Title. The body is in the source file, so new uses belong there.
    template <class Row, class Record>
    void MakeRows(std::vector<Record*> records);
    void SetTitle(const std::string& title);
};

void RegisterEventHubLayouts();
