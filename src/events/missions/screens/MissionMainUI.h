#pragma once
// The mission screen (63 from the lobby's bottom bar, 64 for the permanent missions; one layout):
// four tabs of missions with their claim and go buttons, the monthly pass row and daily events
// above the dailies, and beside the list the period's reward gauge or the special chain's mission.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "events/missions/MissionManager.h"
#include "ui/PopUpManager.h"

namespace tk {
class ProgressBar;
class ScrollArea;
class Sprite;
class TextMesh;
class Toggle;
class TouchItem;
}  // namespace tk
class Item_IconObj;
class MissionListItem;

using listItemClickDel = std::function<void(MissionListItem*)>;

// One mission row.
class MissionListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/MissionUI/MissionListItem";
    static constexpr eng::Vector3 kEffectPos{242.f, 0.f, -10.f};

    void Start() override;
    void set_Mission(const MissionData& mission, listItemClickDel del);
    // A row of the special mission list: no button, the clear mark for Complete.
    void set_spMission(const MissionData& mission);
    void TouchCmdBtn();
    void Release();

    const std::optional<MissionData>& missionData() const { return m_pData; }
    const std::optional<MissionData>& data() const { return m_pData; }
    bool effectShown() const { return m_CompleteEffect.get() != nullptr; }

    eng::Ref<eng::Object> ItemIconTrans;
    eng::Ref<tk::TextMesh> missionLabel, missionProcessText;
    eng::Ref<eng::Object> missionBack;
    eng::Ref<tk::TouchItem> btn_command;
    eng::Ref<tk::Sprite> btn_sprite;
    eng::Ref<eng::Object> completeObj;
    eng::Ref<tk::TextMesh> rewardExpTitle;
    eng::Ref<eng::Object> rewardExpObj;
    eng::Ref<tk::TextMesh> rewardExpText;
    std::optional<MissionData> m_pData;
    eng::Ref<Item_IconObj> m_pRewardItemIcon;
    listItemClickDel m_comDel;
    eng::Ref<eng::Object> m_CompleteEffect;

private:
    void BindParts();
    void FillCommon(const MissionData& mission);
    bool m_bBound = false;
};

// The monthly pass row at the top of the daily tab.
class MonthPayGuideListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/MissionUI/MonthPayGuideListItem";
    static constexpr int32_t kPassMission = 57985;

    void Awake() override;
    void Start() override;
    void refreshData();
    void reset_TextSize(const std::string& first, const std::string& second);
    void MoveBtn();
    void Release();
    // The pass is running: the account's end time lies ahead of the game clock.
    static bool PassActive();

    eng::Ref<tk::TextMesh> m_InfoText1, m_InfoText2, m_LeftTimeText;
    eng::Ref<tk::TouchItem> m_MoveBtn;
    eng::Ref<eng::Object> ImgReward;
    eng::Vector3 m_TextPos{};

private:
    void BindParts();
    bool m_bBound = false;
};

class MissionMainUI : public MissionScreen {
public:
    static constexpr const char* kLayoutPath = "UI_RH/MissionUI/UI_Mission";
    static constexpr int32_t kTabs = 4;
    static constexpr float listStartY = 150.f;
    static constexpr float listHei = 135.f;
    static constexpr int32_t kTutoFirstTab = 62;
    static constexpr int32_t kTutoRowBase = 20000;
    static constexpr eng::Vector3 m_dayInfoTextPos{0.f, 80.f, -2.f};
    static constexpr eng::Vector3 m_spInfoTextPos{0.f, 135.f, -2.f};

    void BringIn() override;
    void backPopUp() override;
    void Save_UI() override;
    void Load_UI() override;
    void OnDestroy() override;

    int32_t SelectMenuIndex() const override { return m_nSelectMenuIndex; }
    void MissionTypeChange(int32_t tab) override;
    void TutoScroll(int32_t missionIndex) override;

    void TouchTapBtn(int32_t tab);
    void TouchRewardBtn();
    void TouchSpMissionBtn();
    void missionCompleteEventDel(MissionListItem* row);
    void netReceiveDataDel(const JsonValue& reply);
    void getMissionLoadComDel();
    void reciveSpComMissionReward(const JsonValue& reply);
    void updateSpDungeonGauge();

    // Rows in use on the current tab, in slot order (the pass row excluded).
    std::vector<MissionListItem*> shownRows() const;
    const std::vector<eng::Ref<MissionListItem>>& pool() const { return m_ListItemList; }
    MonthPayGuideListItem* passRow() const { return m_MonthPayGuideItem.get(); }
    float scrollLength() const;

    std::array<eng::Ref<tk::Toggle>, kTabs> toggleGroub;
    eng::Ref<tk::ScrollArea> scrollList;
    eng::Ref<eng::Object> listTrans;
    std::array<eng::Ref<eng::Object>, kTabs> m_AlramIcons;
    eng::Ref<tk::Sprite> m_SpInfoTitle;
    eng::Ref<tk::TextMesh> m_spInfoText;
    eng::Ref<eng::Object> m_pGaugeObj;
    eng::Ref<tk::ProgressBar> m_DungeonGauge;
    eng::Ref<tk::TextMesh> m_SpGaugeInfoText;
    eng::Ref<eng::Object> m_totalSpInfo, m_daySpInfo;
    eng::Ref<tk::TouchItem> m_spMissionHelpBtn;
    eng::Ref<eng::Object> m_spRewardIconTrans;
    eng::Ref<tk::TextMesh> m_rewardVipPoint;
    eng::Ref<tk::TouchItem> m_SpRewardButton;
    eng::Ref<tk::Sprite> m_SpRewardBtnText;
    eng::Ref<eng::Object> m_SpRewardEffect, m_SpRewardComIcon;
    const MissionSpDungeonData* m_pSelMiSpDungeonData = nullptr;
    eng::Ref<Item_IconObj> m_pSpRewardItemIcon;

private:
    void BindParts();
    void UpdateMissionListItem(size_t row, const MissionData& mission);
    void PlaceRows(size_t shown);

    std::vector<eng::Ref<MissionListItem>> m_ListItemList;
    eng::Ref<MonthPayGuideListItem> m_MonthPayGuideItem;
    size_t m_nShownRows = 0;
    int32_t m_nSelectMenuIndex = 0;
    bool m_bBound = false;
    bool m_bSubscribed = false;
    bool m_bInit = false;
};

// The special mission list (popup 36): every special mission of the table, those before the
// current one claimed.
class SpMissionListPopUp : public PopupControl {
public:
    static constexpr PopUpUI kPopUpUI = PopUpUI::SpMissionListPopUp;
    static constexpr float listHei = 130.f;

    void initPopUp(std::optional<PopupData> popupData) override;
    void Release() override;

    const std::vector<eng::Ref<MissionListItem>>& rows() const { return m_Rows; }

    eng::Ref<eng::Object> m_GetItemTr;
    eng::Ref<tk::ScrollArea> m_scrollList;
    eng::Ref<tk::TouchItem> m_OkBtn;
    eng::Vector3 listPos{0.f, 155.f, 0.f};

private:
    std::vector<eng::Ref<MissionListItem>> m_Rows;
};

void RegisterMissionScreenLayouts();
