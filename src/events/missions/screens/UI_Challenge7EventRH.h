#pragma once
// The seven-day challenge screen (75): one reward a day for the first seven days of an account, or
// for a returning player, each day a mission claimed in order with 406. Only the first Clear day
// may be claimed; the claim that leaves nothing to claim closes the screen.
//
// The rows keep mission indexes, not records: the manager's lists are rebuilt by every full load.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "data/rows/GetItemData.h"
#include "data/rows/MissionType.h"
#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

namespace eng {
class ParticleSystem;
}
namespace tk {
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class Item_IconObj;
class MissionData;
class MissionTableData;

using Delegate_Int = std::function<void(int32_t)>;

// The list the screen shows of a type: the seven-day or the come-back days.
std::vector<MissionData>* Challenge7MissionList(MissionType type);

// One day of the screen.
class Challenge7ListItemRH : public eng::Component {
public:
    // Above this a count is drawn smaller: 0.8 up to 999,999, 0.7 from 1,000,000.
    static constexpr int32_t kSmallCount = 99999;
    static constexpr int32_t kSmallerCount = 1000000;

    void Start() override;
    void OnDestroy() override;

    void set_ListItem(MissionType type, const MissionData& mission, int32_t index, bool lastRow, Delegate_Int del);
    void update_MissionState(int32_t rewardIndex);
    void TouchBtnUI();
    void DownBtnUI();
    void ReleaseBtnUI();
    void ReleaseIcon();

    // The day's mission as the manager holds it now; none once it is gone.
    MissionData* missionData() const;
    int32_t missionIndex() const { return m_nMissionIdx; }
    int32_t index() const { return m_nIndex; }
    bool effectShown() const { return static_cast<bool>(m_MyEffect); }

    eng::Ref<tk::TextMesh> m_DayText, m_ItemCountText, TxtItemName;
    eng::Ref<tk::Sprite> m_ItemTypeIcon, ArrowImg, TriaActiveImg, GetbackImg;
    eng::Ref<eng::Object> m_ItemTr, m_CheckIcon, m_MyEffect;
    eng::Ref<tk::TouchItem> m_ItemTouchEvent;
    eng::Ref<Item_IconObj> m_ItemIcon;
    std::optional<GetItemData> m_InfoItemData;
    Delegate_Int m_Del;
    int32_t m_nIndex = 0;

private:
    void BindParts();
    bool m_bBound = false;
    MissionType m_Type = MissionType::Challenge7;
    int32_t m_nMissionIdx = 0;
};

// The list form of a day row, with its own claim button and reply (made by no screen yet).
class Challenge7ListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/EventUI/Challenge7ListItem";

    void set_ListItem(MissionType type, const MissionData& mission);
    void update_State();
    void Click_Btn();
    void reciveMissionReward(const JsonValue& reply);

    MissionData* m_pData() const;

    eng::Ref<eng::Object> ItemIconTrans, completeObj, m_CompleteEffect;
    eng::Ref<tk::TextMesh> dayLabel, missionLabel, missionProcessText;
    eng::Ref<tk::TouchItem> btn_command;
    eng::Ref<tk::Sprite> btn_sprite, btn_backSprite;
    eng::Ref<Item_IconObj> m_pRewardItemIcon;

    void OnDestroy() override;

private:
    void BindParts();
    bool m_bBound = false;
    bool m_bWired = false;
    MissionType m_Type = MissionType::Challenge7;
    int32_t m_nMissionIdx = 0;
};

class UI_Challenge7EventRH : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::Challenge7;
    // The day-1 message waits this long after its claim.
    static constexpr float kFirstDayMessageDelay = 1.8f;

    void BringIn() override;
    void backPopUp() override;

    void init();
    void update_ListItem();
    void Check_RecvnBtnActive();
    void Click_RewardBtn();
    void Click_ListItem(int32_t index);
    void reciveMissionReward(const JsonValue& reply);

    int32_t m_nMaxListNum = 7;
    std::vector<eng::Ref<Challenge7ListItemRH>> m_ChallengeList;
    int32_t m_nRewardIndex = -1;
    MissionType msntype = MissionType::Challenge7;
    // The position whose claim is on its way, -1 for none.
    int32_t m_nClaimIndex = -1;

    eng::Ref<tk::Sprite> TitleTextImg;
    eng::Ref<tk::TouchItem> m_BackBtn, m_RewardBtn;
    eng::Ref<eng::Object> BottomBox;
    eng::Ref<tk::TextMesh> BottomText;
    eng::Ref<eng::ParticleSystem> GetRewardPaticle;

private:
    void Claim(int32_t index);
    void Close();
};

// The reward of a 406 reply applied as the seven-day screen and its list rows do: the new total
// (64-bit) stored, the notice of what it added, stamina, level and experience, the top bar. False
// (nothing applied) when the reply names no reward.
bool ApplyChallengeReward(const JsonValue& reply);

void RegisterChallenge7Layouts();
