#pragma once
// The challenge tower's screen and its rule window:
// - UIChallengeTower (118): the three portals with their mode, difficulty, reward and cleared
//   mark; a portal opens its entry screen; the reset button re-rolls the portals for a reset
//   ticket; the shop and rule buttons; the list is asked for again when its reset time comes.
// - ChallengeTowerRule (120): the rule text and the five battle modes, in two tabs.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Ref.h"
#include "ui/UIBase.h"

namespace eng {
class Object;
}
namespace tk {
class Grid;
class ScrollArea;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class Item_IconObj;

// One portal of the tower screen.
class ChallengeTowerPortalListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ChallengeTowerUI/ChallengeTowerPortalListItem";
    static constexpr const char* MODE_STR = "Challenge_{0}";
    static constexpr const char* DIFFICULTY_STR = "Challenge_diff_{0}";
    using Delegate_Int = std::function<void(int32_t)>;

    void Awake() override;
    // Shows the portal of that list index; a tap on a portal not cleared calls `onClick` with it.
    // A list index the list lacks shows an empty row that takes no tap.
    void SetData(int32_t listIndex, Delegate_Int onClick);
    void OnClickPortal();

    int32_t listIndex() const { return m_listIndex; }
    bool empty() const { return m_empty; }

    eng::Ref<tk::Sprite> ImgPortalBg, ImgMode;
    eng::Ref<eng::Object> ImgComplete, RewardItemIconTr;
    eng::Ref<tk::TouchItem> BtnPortal;
    eng::Ref<Item_IconObj> rewardIcon;

private:
    void Bind();
    bool m_bBound = false;
    bool m_empty = true;
    int32_t m_listIndex = 0;
    Delegate_Int onClickDel;
};

class UIChallengeTower : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::ChallengeTower;
    static constexpr const char* kLayout = "UI_RH/ChallengeTowerUI/ChallengeTower";

    void BringIn() override;
    void LateUpdate() override;

    void OnClickPortal(int32_t listIndex);
    void OnClickPortalReset();
    void OnClickRule();
    void OnClickShop();

    // The expiry check is armed (a list request is not out and the new time was later).
    bool checkResetList() const { return m_checkResetList; }
    const std::vector<eng::Ref<ChallengeTowerPortalListItem>>& portalList() const { return m_portalList; }

    eng::Ref<tk::Grid> PortalListGrid;
    eng::Ref<tk::TextMesh> TxtBtnPortalResetCnt, TxtBtnShop;
    eng::Ref<tk::TouchItem> BtnPortalReset, BtnRule, BtnShop;

private:
    void Bind();
    void MakePortalList();

    bool m_bBound = false;
    bool m_checkResetList = true;
    std::vector<eng::Ref<ChallengeTowerPortalListItem>> m_portalList;
};

// One battle mode of the rule window's second tab.
class ChallengeTowerModeListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/ChallengeTowerModeListItem";
    static constexpr const char* mondeIconStr = "Challenge_{0}";

    // Shows mode row + 1.
    void SetData(int32_t row);

    eng::Ref<tk::Sprite> IconMode;
    eng::Ref<tk::TextMesh> TxtMode, TxtContent;
    eng::Ref<eng::Object> ImgBackLite;
};

class ChallengeTowerRule : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::ChallengeTowerRule;
    static constexpr const char* kLayout = "UI_RH/ChallengeTowerUI/ChallengeTowerRule";
    enum class RewardTabType : int32_t { MonthReward = 0, WeekReward = 1 };
    static constexpr int32_t kTabs = 2;
    static constexpr int32_t kModeRows = 5;

    void BringIn() override;
    void backPopUp() override;
    void DeviceBackBtn() override;

    void OnClickTab(int32_t button);
    void OnClickClose();

    int32_t currentTab() const { return m_CurrentTab; }
    const std::vector<eng::Ref<ChallengeTowerModeListItem>>& modeRows() const { return m_modeRows; }

    eng::Ref<tk::TextMesh> TxtTitle, TxtBasicRule, TxtMonthColumTitle, TxtWeekColumTitle;
    eng::Ref<tk::TouchItem> m_closeBtn;
    eng::Ref<tk::ScrollArea> MonthRewardScroll, WeekRewardScroll;
    eng::Ref<eng::Object> WeekRewardTr;
    std::array<eng::Ref<eng::Object>, kTabs> m_aRuleTab;
    std::array<eng::Ref<tk::TouchItem>, kTabs> m_aBtn_RuleTab;
    std::array<eng::Ref<tk::Sprite>, kTabs> m_aSp_RuleTab;
    std::array<eng::Ref<tk::TextMesh>, kTabs> m_aSp_RuleTabText;

private:
    void Bind();
    void SetTab();

    bool m_bBound = false;
    int32_t m_CurrentTab = 0;
    std::vector<eng::Ref<ChallengeTowerModeListItem>> m_modeRows;
};

void RegisterChallengeTowerScreenLayouts();
