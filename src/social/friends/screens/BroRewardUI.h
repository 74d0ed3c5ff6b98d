/*
 * Declares a tab panel and the two kinds of row it fills. Friend rows report a tap to the panel
 * through a callback, while reward rows send their claim themselves. Both rows hold the same
 * BroData by shared_ptr, which is how a claim made in one becomes visible to the other.
 */
#pragma once
// The reward tab of the friends screen: the friends on the left (a badge on each friend with a
// claimable growth reward), the reward levels of the selected friend on the right, claimed in
// ascending level order with request 1406.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "data/wire/Json.h"
#include "engine/Ref.h"
#include "social/friends/screens/UI_Bro.h"

class BroRewardTableData;
class TextReSize;

// A friend row that can be selected. The panel owns the selection; the row just shows or hides its
// highlight when told.
class BroRewardListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/BroRewardListItem";
    using Delegate_Object = std::function<void(BroRewardListItem*)>;

    void Start() override;
    void OnDestroy() override;
    void Initialize(std::shared_ptr<BroData> data, int index, Delegate_Object del);
    void check_RewardAlarm();
    void set_Select(bool on);
    void RewardViewWindow();
    void Release();
    void Touch_Down();
    void Touch_Release();

    // Shared with BroManager's list and the reward rows, so it stays valid here even if the friend
    // is dropped from that list.
    std::shared_ptr<BroData> m_BroData;
    eng::Ref<BroInfo> m_BroInfo;
    eng::Ref<tk::TouchItem> m_RewardViewBtn;
    eng::Ref<eng::Object> m_RewardAlarm, m_SelectObj;
    Delegate_Object m_Del;
    // Follows one touch from press to release; OnDestroy has to stop it.
    BroRowTap m_Tap;

private:
    void Bind();
    bool m_bBound = false;
    // Guards the touch handlers separately from m_bBound, since Bind may have run long before
    // Start.
    bool m_bSubscribed = false;
};

// One reward level. It is filled in two steps, first set_TableData and then set_BroData, and can
// be given another friend at any time.
class BroGetRewardListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/BroGetRewardListItem";
    // Disable is a level at or below the friend's starting level, Enable can be claimed, GetReward
    // has been claimed, and NotReward is not reached yet or has no friend.
    enum class RewardState : int32_t { Disable = 0, Enable = 1, GetReward = 2, NotReward = 3 };

    void Start() override;
    void set_TableData(const BroRewardTableData& row);
    RewardState get_State() const;
    void set_State();
    void set_State(RewardState state);
    void set_BroData(std::shared_ptr<BroData> data);
    void GetReward();
    bool check_PreReward() const;
    void GetRewardReceive(const JsonValue& reply);

    // The state last drawn. GetReward checks this value, so it has to be set again whenever the
    // friend or the levels change.
    RewardState m_State = RewardState::NotReward;
    int32_t m_nLevel = 0;
    int32_t m_nReward = 0;
    std::shared_ptr<BroData> m_BroData;
    eng::Ref<tk::TextMesh> m_RewardCnt;
    eng::Ref<TextLabel> m_GuideText;
    eng::Ref<tk::TouchItem> m_GetRewardBtn;
    eng::Ref<tk::Sprite> m_GetRewardBtnSprite, m_GetRewardText;
    eng::Ref<eng::Object> m_GetRewardMark;

private:
    void Bind();
    bool m_bBound = false;
    bool m_bSubscribed = false;
};

class BroRewardUI : public BroUIBase {
public:
    // The START values give the y of the first row and the TERM values the distance between rows,
    // which also serves to compute the content heights.
    static constexpr float BRO_START_Y = 143.f;
    static constexpr float BRO_TERM = 113.f;
    static constexpr float REWARD_START_Y = 149.f;
    static constexpr float REWARD_TERM = 101.f;

    void Initialize() override;
    void Release() override;
    void Refresh() override;

    void set_BroList();
    void set_RewardList();
    void set_EmptyObj(bool empty);
    void make_MyBroListItem(const std::shared_ptr<BroData>& data, int index);
    void set_BroRewardListPosition();
    void set_SelectDel(BroRewardListItem* row);
    void set_SelectBroItem(BroRewardListItem* row);
    void remove_RewardListItem();
    void make_BroGetRewardItem(const BroRewardTableData& row, int index);

    eng::Ref<tk::ScrollArea> m_BroScrollArea, m_RewardScrollArea;
    eng::Ref<eng::Object> m_BroListTr, m_RewardListTr, m_EmptyObj, m_RewardTitleObj;
    eng::Ref<tk::TextMesh> m_RewardTitleText;
    eng::Ref<TextLabel> m_EmptyTitleText, m_EmptyInfoText;
    std::vector<eng::Ref<BroRewardListItem>> m_BroRewardList;
    // Outlives Release and is reused at the next opening, unlike m_BroRewardList.
    std::vector<eng::Ref<BroGetRewardListItem>> m_BroGetRewardList;
    eng::Ref<BroRewardListItem> m_SelectBroItem;

private:
    void Bind();
    void MakeRewardRows();
};
