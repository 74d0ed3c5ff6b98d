#pragma once
// The windows the fifteen-unit arena's main screen opens over itself: the weekly rank rewards
// (149, "UI_RH/RankBattleUI/RankBattle15_RankReward"), one row per rank band of the reward table,
// and the fight history (59, "UI_RH/RankBattleUI/RankBattle15_BattleHistory"), one row per fight
// with its three round marks. Both are filled on their first showing only.
#include <array>
#include <cstdint>
#include <vector>

#include "data/wire/Json.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

class RankBattle15RewardTable;
class RankBattle15HisData;
namespace eng {
class Object;
}
namespace tk {
class ScrollArea;
class Sprite;
class TextMesh;
}  // namespace tk

// One rank band: a medal for ranks 1 to 3, else the rank or the band, and up to three rewards.
class RankBattle15Reward_Obj : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/RankBattle15Reward_Obj";
    static constexpr size_t kItems = 3;

    // `end` is `start` for a single rank, -1 for the open band of the last row.
    void set_Data(int32_t start, int32_t end, const RankBattle15RewardTable& row, int index);

    eng::Ref<tk::Sprite> m_RankingIcon;
    eng::Ref<tk::TextMesh> m_RankingText;
    std::array<eng::Ref<tk::Sprite>, kItems> m_ItemIconType;
    std::array<eng::Ref<tk::TextMesh>, kItems> m_ItemCount;
    eng::Ref<eng::Object> m_BackLite;

private:
    // Parts are found on the first fill.
    void Bind();
    bool m_bBound = false;
};

class RankBattle15_Reward : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::RankBattle15_RankReward;
    static constexpr const char* kLayout = "UI_RH/RankBattleUI/RankBattle15_RankReward";
    static constexpr float kRowHeight = 76.f;
    static constexpr float kFirstRowY = 208.f;

    void BringIn() override;
    void make_RankRewardObj(int32_t start, int32_t end, const RankBattle15RewardTable& row, int index);
    eng::Vector3 get_Position(int index) const { return {listPos.x, kFirstRowY - kRowHeight * float(index), listPos.z}; }
    void TouchCloseBtn();

    const std::vector<eng::Ref<RankBattle15Reward_Obj>>& rewardRows() const { return m_rows; }

    int m_nIndex = 0;
    std::array<eng::Ref<tk::TextMesh>, 4> m_titleText;
    eng::Ref<eng::Object> m_RankRewardTr;
    eng::Ref<tk::ScrollArea> m_RankRewardScroll;
    eng::Vector3 listPos;

private:
    std::vector<eng::Ref<RankBattle15Reward_Obj>> m_rows;
};

// One fight: the three round marks, the points moved and their arrow, the rival and how long ago.
class RankBattle15History_Obj : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/RankBattle15History_Obj";

    void set_Battle15HisData(const RankBattle15HisData& entry);

    std::array<eng::Ref<tk::Sprite>, 3> m_RoundResultIcon;
    eng::Ref<tk::Sprite> m_ArrowIcon;
    eng::Ref<tk::TextMesh> m_Point, m_PtnNickName, m_BattleTimeText;

private:
    // Parts are found on the first fill.
    void Bind();
    bool m_bBound = false;
};

class RankBattle15_BattleHistory : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::RankBattle15_BattleHistory;
    static constexpr const char* kLayout = "UI_RH/RankBattleUI/RankBattle15_BattleHistory";
    static constexpr float kFirstRowY = 185.f;

    void BringIn() override;
    void reciveRankHis(const JsonValue& reply);
    void makeListItem(int index, const RankBattle15HisData& entry);
    void TouchCloseBtn();

    const std::vector<eng::Ref<RankBattle15History_Obj>>& historyRows() const { return m_rows; }

    eng::Ref<eng::Object> m_ListTrans;
    eng::Ref<tk::ScrollArea> m_scroll;
    eng::Vector3 listStartPos;
    float listAddY = 120.f;

private:
    std::vector<eng::Ref<RankBattle15History_Obj>> m_rows;
};

void RegisterRankBattle15WindowLayouts();
