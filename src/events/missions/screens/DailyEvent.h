#pragma once
// The daily login calendar (popup 25): this month's login rewards as a grid of day cells, the
// days already taken marked, today's reward claimed by itself when it is ready, then the notice
// with today's and tomorrow's reward, whose close tries the next claim.
//
// The current day is the login mission's, never the calendar date: the clock gives only the month
// (which of the two reward sets, and how many cells).
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "data/rows/GetItemData.h"
#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/PopUpManager.h"

namespace tk {
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class Item_IconObj;
class MissionTableData;

using GetMissionRewardDel = std::function<void(int32_t day)>;

// One day of the calendar.
class DailyEventListItem : public eng::Component {
public:
    static constexpr const char* resPath = "UI_RH/EventUI/DailyEventListItem";
    static constexpr const char* resPathBig = "UI_RH/EventUI/DailyEventListItemBig";

    void Start() override;
    void OnDestroy() override;

    void set_Data(const MissionTableData* row, GetMissionRewardDel del);
    // Marks the cell against the current day d: the current cell's back, the claimed mark below d.
    void set_MissionState(int32_t currentDay);
    void set_CheckMark(bool on);
    // The claimed mark springs in.
    void GetRewardEffect();
    // The popup's claim for this cell's day.
    void Touch_Event();
    void AutoGetItem() { Touch_Event(); }
    void Touch_Down();
    void Touch_Release();
    void Release();

    const MissionTableData* missionData() const { return m_MissionData; }
    // The day the cell stands for (its row's sub category).
    int32_t day() const;
    bool checkMarkShown() const;

    const MissionTableData* m_MissionData = nullptr;
    GetMissionRewardDel m_Del;
    eng::Ref<Item_IconObj> m_ItemIcon;
    eng::Ref<tk::TextMesh> m_Day, m_Num, m_vipText;
    eng::Ref<tk::Sprite> m_ItemBack;
    eng::Ref<eng::Object> m_ItemIconTr, m_CheckMark, m_vipBonusObj;
    eng::Ref<tk::TouchItem> m_Collider;

private:
    void BindParts();
    bool m_bBound = false;
};

class DailyEvent : public PopupControl {
public:
    static constexpr PopUpUI kPopUpUI = PopUpUI::DailyEvent;
    static constexpr float TERM = 102.f;
    static constexpr int MAX_WIDTH = 7;
    // How much further right the cells of the last column (the big ones) sit.
    static constexpr float kBigCellShift = 52.f;

    void initPopUp(std::optional<PopupData> popupData) override;
    void Release() override;
    void BringIn() override;
    void Dismiss() override;

    void OutEvent();
    void set_CurrentMission();
    void make_DailyEventListItem(const MissionTableData* row, int index);
    void set_CurrentMissionObj();
    // Tries the current cell's claim (at opening, and when the notice closes).
    void AutoGetItem();
    // The cells' claim: only the current day, and only while its reward waits.
    void get_MissionReward(int32_t day);
    GetItemData TomorrowItemInfo(int32_t day) const;
    void MissionRewardReceive(const JsonValue& reply);
    void UpdateMissionDel();

    eng::DateTime m_CurrentDay;
    std::vector<const MissionTableData*> m_MissionTableDataList;
    std::vector<eng::Ref<DailyEventListItem>> m_MissionObjectList;
    int32_t m_nCurrentMissionIDX = 0;
    int32_t m_nCurrentSubCategory = 0;
    int32_t m_CurrentMissionSta = 0;
    eng::Ref<DailyEventListItem> m_CurrentMissionItem;
    std::optional<eng::Vector3> StartPos;
    eng::Ref<eng::Object> m_ListTr;
    eng::Ref<tk::TouchItem> m_OutBtn;

private:
    void ReleaseCells();
    void SetCellsTouchable(bool on);
    bool m_bReleased = false;
};

void RegisterDailyEventLayouts();
