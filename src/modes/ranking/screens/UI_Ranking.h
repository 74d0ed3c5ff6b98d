#pragma once
// The ranking screen (66, "UI_RH/RankingUI/Ranking_Main"): an accordion of six main tabs whose open
// one shows its boards, and the shown board's rows drawn by a small pool of reused rows that move
// as the list scrolls. A board comes from RankBattleManager's cache while it is fresh, else from its
// request. `WorldBossRankUI` (158, "UI_RH/RankingUI/WorldBossRankUI") shows the live world boss
// board alone with the same list. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "data/wire/Json.h"
#include "data/wire/NetRequest.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "modes/arena/RankBattleManager.h"
#include "ui/UIBase.h"

class GuildRaidTableData;
class RankingList_Obj;
namespace eng {
class Object;
}
namespace tk {
class ScrollArea;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk

// A tab button that takes a tap only while the finger has not slid sideways: a horizontal slide of
// 20 px or more between press and release cancels it; a vertical one does not.
class ScrollTouchEvent {
public:
    static constexpr float kSlideLimit = 20.f;
    using ClickDel = std::function<void(tk::TouchItem*)>;

    ~ScrollTouchEvent();
    // Watches the button's press and release; returns itself.
    ScrollTouchEvent* Set_OnClickUIItem(tk::TouchItem* button, ClickDel callback);
    void Touch_Down();
    void Touch_Move();
    void Touch_Release();
    // The per-frame step.
    void Update() { Touch_Move(); }

    eng::Ref<tk::TouchItem> btnObj;
    ClickDel OnClickUIItem;
    bool bTouch = false;
    eng::Vector2 touchStartPos;

private:
    // Whether the press and release handlers are on the button (they are added once).
    bool m_bound = false;
    std::shared_ptr<ScrollTouchEvent*> m_alive;
};

// The list of a board: the pool of rows, their placement and their moves on scroll.
class RankingBoardView : public UIBase {
public:
    static constexpr const char* kRowParent = "m_Scroll/Content/m_ListTrans";
    static inline std::function<void(std::string_view line)> onTrace;

    void OnEnable() override;
    void OnDisable() override;
    void backPopUp() override;

    // ceil(visible length / row height) + 2 rows, made once.
    void Init_InfiniteScroll();
    // The board's reply applied (none: the cached board shown), then the rows drawn.
    void reciveRankList(const JsonValue* reply);
    void init_RankList(const RankBattleManager::RankingList& rows);
    void update_RankingListItem(RankingList_Obj* row, int32_t listIndex, const RankBattleManager::RankingRow& data);
    void OnScroll();
    void UpdateListGraphics();
    void listItemMove(int32_t now, int32_t next);

    RankingTabType currentTab() const { return m_CurrentTabType; }
    RankingSmallTabType currentSmallTab() const { return m_CurrentSmallTabType; }
    int32_t poolSize() const { return maxVisibleListItem; }
    int32_t firstVisibleIndex() const { return m_nFirstVisibleItemIndex; }
    bool scrollMoves() const { return m_bUpDateScroll; }
    const std::vector<eng::Ref<RankingList_Obj>>& rows() const { return m_RankingList; }
    tk::ScrollArea* rowScroll() const { return m_Scroll.get(); }

    float ListItemHei = 140.f;
    float listStartY = 190.f;
    int32_t maxVisibleListItem = 1;
    std::vector<eng::Ref<RankingList_Obj>> m_RankingList;
    std::shared_ptr<RankBattleManager::RankingList> m_allRankingData;
    RankingTabType m_CurrentTabType = RankingTabType::RankBattle;
    RankingSmallTabType m_CurrentSmallTabType = RankingSmallTabType::RealTimeRanking;
    int32_t m_nTypeKey = 0;
    bool m_bUpDateScroll = false;
    int32_t m_nFirstVisibleItemIndex = 0;
    int32_t m_nNowVisibleIndex = 0;
    float m_nScrollOffset = 0.f;
    eng::Ref<tk::ScrollArea> m_Scroll;
    eng::Ref<eng::Object> m_ListTrans;

protected:
    void bindList();
    // Hides the rows and asks for the board; its reply draws it.
    void requestBoard(NetRequest request, int32_t stageKey);
    void trace(std::string_view line) const;
};

class UI_Ranking : public RankingBoardView {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::Ranking_Main;
    static constexpr const char* kLayout = "UI_RH/RankingUI/Ranking_Main";
    static constexpr int kMainTabs = kRankingTabCount;
    static constexpr int kSmallTabs = kRankingSmallTabCount;
    static constexpr int kGuildBossTabs = 6;
    static constexpr int kFirstGuildBossTab = 8;
    // The board a screen sends the player to: its main tab and, on the guild boss boards, the stage
    // whose board opens (another stage opens the first). Followed on the first showing only.
    struct Args {
        RankingTabType tab = RankingTabType::RankBattle;
        int32_t guildBossStage = 0;
    };

    UI_Ranking();
    ~UI_Ranking() override;

    void BringIn() override;
    void Update() override;

    void init_ButtonText();
    void set_TabSetting();
    void setRanking();
    void set_MainTab(tk::TouchItem* button);
    void set_SmallTab(tk::TouchItem* button);

    // The board request of each small tab.
    static NetRequest RankProtocol(RankingSmallTabType small);
    // The main tab a board belongs to.
    static RankingTabType MainTabOf(RankingSmallTabType small);
    // The small tab shown when the main tab's button is pressed, and when the screen opens on it.
    static RankingSmallTabType DefaultSmallTab(RankingTabType main);
    RankingSmallTabType OpeningSmallTab(const Args& opening) const;
    const std::vector<const GuildRaidTableData*>& guildRaidList() const { return m_GuildRaidList; }
    float tabContentLength() const;

    float TabStartY = 230.f;
    float m_TabHei = 60.f;
    float m_SubHei = 55.f;
    float btnMainMoveTime = 0.2f;
    float btnSubMoveTime = 0.3f;
    std::vector<const GuildRaidTableData*> m_GuildRaidList;
    std::vector<std::unique_ptr<ScrollTouchEvent>> touchLst;
    int32_t m_nMainTabSubCount[kMainTabs] = {2, 2, 2, 2, 6, 2};

    std::vector<eng::Ref<tk::TouchItem>> m_aMainTabButton, m_aSubTapBtn;
    std::vector<eng::Ref<tk::Sprite>> m_aTabButtonSp, m_aSubTapSp, m_aTabButtonText, m_aSubTapText;
    std::vector<eng::Ref<tk::TextMesh>> m_aTabButtonLabel, m_aSubTapLabel;
    eng::Ref<tk::ScrollArea> m_TabScroll;

private:
    int32_t firstSmallTabOf(int32_t main) const;
    void startTabs();
};

class WorldBossRankUI : public RankingBoardView {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::WorldBossRankUI;
    static constexpr const char* kLayout = "UI_RH/RankingUI/WorldBossRankUI";

    void BringIn() override;
    void setRanking();

    eng::Ref<tk::TouchItem> m_BackBtn;
};

void RegisterRankingScreenLayouts();
