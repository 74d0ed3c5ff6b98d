#pragma once
// The windows the five-unit arena's main screen opens over itself: the rules with the tier table
// (53, "UI_RH/RankBattleUI/RankBattle_Rule"), the rank rewards (54,
// "UI_RH/RankBattleUI/RankBattle_RankReward") and the fight history (55,
// "UI_RH/RankBattleUI/RankBattle_BattleHistory"), with their rows. The tier row serves the league's
// rule window as well.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/wire/Json.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

class UserBattleTableData;
struct RankHisData;
namespace eng {
class Object;
}
namespace tk {
class ScrollArea;
class SlicedSprite;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk

// One tier of the rule window: its mark, rank range and share of players on a striped back.
class RankBattleRankFloor_Obj : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/RankBattleRankFloor_Obj";
    static constexpr float kMarkScale = 0.4f;

    void Awake() override;
    // `mark` names the tier mark "0" to "5"; anything else gets no mark, with a log line.
    void set_Data(const std::string& mark, const std::string& floor, const std::string& distribution, bool lit);

    eng::Ref<eng::Object> m_RankTrans;
    eng::Ref<tk::TextMesh> m_RankFloor, m_Distribution;
    eng::Ref<tk::Sprite> m_BackLite;

private:
    void Bind();
    bool m_bBound = false;
};

class RankBattle_Rule : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::RankBattle_Rule;
    static constexpr const char* kLayout = "UI_RH/RankBattleUI/RankBattle_Rule";
    static constexpr const char* kRuleText = "RankBattleBasicRule";
    static constexpr const char* kFloorText = "RankBattleRankFloor";
    static constexpr float kRowHeight = 85.f;
    static constexpr float kFirstRowY = 210.f;
    static constexpr size_t kMaxFloors = 64;

    void BringIn() override;
    void make_RankFloorObj(const JsonValue& entry, int index);
    void set_Tab();
    void set_TabButton(int button);
    void TouchCloseBtn();
    eng::Vector3 get_Position(int index) const;

    // The tier rows now shown, top first.
    const std::vector<eng::Ref<RankBattleRankFloor_Obj>>& floorRows() const { return m_floorRows; }

    std::array<eng::Ref<tk::TouchItem>, 2> m_aBtn_RuleTab;
    std::array<eng::Ref<tk::Sprite>, 2> m_aSp_RuleTab, m_aSp_RuleTabText;
    std::array<eng::Ref<eng::Object>, 2> m_aRuleTab;
    int m_CurrentTab = 0;
    eng::Ref<tk::TextMesh> m_BasicRule, m_RankTitle, m_FloorTitle, m_DisTitle;
    eng::Ref<eng::Object> m_RankFloorTr;
    eng::Ref<tk::ScrollArea> m_RankFloorScroll;
    eng::Vector3 listPos;

private:
    void clearRows();
    std::vector<eng::Ref<RankBattleRankFloor_Obj>> m_floorRows;
};

// One reward row: the rank (icon for 1 to 3), its GoBell, gold and action points; type 0 an even
// row (lit), 1 an odd row, 2 the player's own row (lit yellow).
class RankBattleRankReward_Obj : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/RankBattleRankReward_Obj";

    void Awake() override;
    void set_Data(int32_t rank, const UserBattleTableData* tier, int type);
    void set_NullData(int type);

    int type() const { return m_type; }

    eng::Ref<tk::Sprite> m_RankingIcon;
    eng::Ref<tk::TextMesh> m_RankingText, m_GoBell, m_Gold, m_ActPw;
    std::array<eng::Ref<tk::Sprite>, 3> m_aPointIcon;
    eng::Ref<tk::SlicedSprite> m_BackLite;

private:
    void Bind();
    void setBackLite(int type);
    bool m_bBound = false;
    int m_type = 0;
};

class RankBattle_RankReward : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::RankBattle_RankReward;
    static constexpr const char* kLayout = "UI_RH/RankBattleUI/RankBattle_RankReward";
    static constexpr float kRowHeight = 76.f;
    static constexpr float kFirstRowY = 208.f;
    static constexpr int kTopRows = 5;
    static constexpr int kOwnRowFrom = 6;

    void BringIn() override;
    void make_RankRewardObj(int32_t rank, const UserBattleTableData* tier, int index);
    void TouchCloseBtn();
    eng::Vector3 get_Position(int index) const;

    const std::vector<eng::Ref<RankBattleRankReward_Obj>>& rewardRows() const { return m_rows; }

    eng::Ref<eng::Object> m_RankRewardTr;
    eng::Ref<tk::ScrollArea> m_RankRewardScroll;
    std::array<eng::Ref<tk::TextMesh>, 4> m_titleText;
    int m_nIndex = 0;
    eng::Vector3 listPos;

private:
    std::vector<eng::Ref<RankBattleRankReward_Obj>> m_rows;
};

// One fight of the history: won or lost, the points moved, the rival and how long ago.
class RankBattleHistory_Obj : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/RankBattleHistory_Obj";

    void Awake() override;
    void setData(const RankHisData& row);

    eng::Ref<tk::Sprite> resultIcon, resultArrow;
    eng::Ref<tk::TextMesh> resultPoint, ptnNickName, battleTimeText;

private:
    void Bind();
    bool m_bBound = false;
};

class RankBattle_BattleHistory : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::RankBattle_BattleHistory;
    static constexpr const char* kLayout = "UI_RH/RankBattleUI/RankBattle_BattleHistory";
    static constexpr float listAddY = 120.f;
    static constexpr float kFirstRowY = 185.f;

    void BringIn() override;
    void reciveRankHis(const JsonValue& reply);
    void makeListItem(int index, const RankHisData& row);
    void TouchCloseBtn();

    const std::vector<eng::Ref<RankBattleHistory_Obj>>& historyRows() const { return m_rows; }

    eng::Ref<eng::Object> m_ListTrans;
    eng::Ref<tk::ScrollArea> m_scroll;
    eng::Vector3 listStartPos;

private:
    std::vector<eng::Ref<RankBattleHistory_Obj>> m_rows;
};

void RegisterRankBattleWindowLayouts();
