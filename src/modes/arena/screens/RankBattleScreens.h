/*
 * Declares two UIBase screens and the row component that the second one lists. Replies come in as
 * JSON through the recive methods. Each row shares ownership of the rival record it shows, while
 * the main screen holds its rows in m_aRivalList and its command state in m_cmd. Toolkit and
 * engine types are only forward declared, so code that reaches through the refs needs their own
 * headers.
 */
#pragma once
// The five-unit arena's entry screens: the arena choice (166, "UI_RH/RankBattleUI/RankBattle_Select")
// and the main screen (52, "UI_RH/RankBattleUI/RankBattle_Main") with its five rival rows
// ("UI_RH/ListItem/RankBattleRivalListItem"). Everything they show lives in RankBattleManager.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/wire/Json.h"
#include "engine/Ref.h"
#include "engine/Math.h"
#include "modes/arena/RankBattleShared.h"
#include "ui/UIBase.h"

class RankUserData;
class User_IconObj;
namespace eng {
class Object;
}
namespace tk {
class ScrollArea;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk

class RankBattle_Select : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::RankBattle_Select;
    static constexpr const char* kLayout = "UI_RH/RankBattleUI/RankBattle_Select";

    void BringIn() override;
    void OnClick_Rank5Enter();
    void OnClick_Rank15Enter();
    void reciveRankBattleData(const JsonValue& reply);

    eng::Ref<tk::TouchItem> BtnRank5Enter, BtnRank15Enter;
    eng::Ref<tk::TextMesh> TxtTitle5, TxtInfo5, TxtRewardTitle5, TxtTitle15, TxtInfo15, TxtRewardTitle15, TxtLockLevel;
    eng::Ref<eng::Object> Reward5Tr, LockObj, Reward15Obj;
    std::vector<eng::Ref<eng::Object>> Reward15Tr;

private:
    void setRewards();
};

class RankBattle_RivalListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/RankBattleRivalListItem";

    void Awake() override;
    // Shows the rival; nothing when it is the one already shown.
    void setRankUserData(std::shared_ptr<RankUserData> rival);
    void click_ChallengeBtn();
    void recivePartyData(const JsonValue& reply);
    void setRankBattleEnter();
    void set_LoadImg();
    void Release();

    // Borrowed from m_pData and null while no record is set. A caller that keeps it past the next
    // change of rival must hold the shared_ptr instead.
    RankUserData* userData() const { return m_pData.get(); }

    std::shared_ptr<RankUserData> m_pData;
    eng::Ref<User_IconObj> m_pUserInfoIcon;
    eng::Ref<eng::Object> m_UnitIconTrans;
    eng::Ref<tk::TextMesh> m_NameText, m_LevelText, m_RankText, m_PowerText;
    eng::Ref<tk::TouchItem> m_Btn_Challenge;
};

// Best rank first; rows without a record last.
struct RankUserDataCompare {
    // The result is a three-way int, not a bool. A sort that wants a less-than test must ask for
    // Compare(x, y) < 0, since any non-zero int, the negative ones included, would count as true.
    static int Compare(const RankBattle_RivalListItem* x, const RankBattle_RivalListItem* y);
};

class RankBattle_Main : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::RankBattle_Main;
    static constexpr const char* kLayout = "UI_RH/RankBattleUI/RankBattle_Main";
    static constexpr int kRows = 5;
    static constexpr float m_rivalListHei = 125.f;
    static constexpr int kTutoTarget = 56;

    RankBattle_Main();
    // Constructor and destructor must be defined where EventBadges is a complete type, because the
    // unique_ptr member has to be able to delete it. Defaulting them here would break every file
    // that includes this header.
    ~RankBattle_Main() override;

    void BringIn() override;
    void Update() override;
    void backPopUp() override;
    void Save_UI() override;
    void Load_UI() override;

    void click_Tab(int tab);
    void TouchCmdBtn();
    void BattleTab15();
    void setCoolTime();
    void update_RivalList();
    void set_RivalList();
    int32_t get_ResetCntGoBell() const;
    void resetPopResult(bool yes);
    void recive_RankUserList(const JsonValue& reply);
    void Release();
    void makeRivalList();

    // Reads the state straight out of m_cmd, so there is no second copy to keep in step.
    int sta() const { return m_cmd.state; }

    std::vector<eng::Ref<RankBattle_RivalListItem>> m_aRivalList;
    eng::Vector3 m_rivalListStartPos{0.f, 145.f, -1.f};
    rankbattle::Command m_cmd;
    eng::Vector3 cmdPriceOnPos{0.f, 15.f, -1.f};
    bool bRefreshSound = false;
    eng::Ref<eng::Object> m_pMarkIcon;
    // The event badges by content constant (the events' own map, kept out of this header's layer).
    struct EventBadges;
    // Owned by this screen alone. The struct is only named here, so its contents can change
    // without touching the users of this header.
    std::unique_ptr<EventBadges> dic_evtIconObj;

    eng::Ref<tk::TouchItem> m_Btn_Rule, m_Btn_RankReward, m_Btn_BattleHistory, m_Btn_Top100, m_Btn_RankShop;
    eng::Ref<tk::TouchItem> m_Btn_RivalRefresh, m_Btn_15Battle;
    eng::Ref<tk::Sprite> m_cmdSprite;
    eng::Ref<eng::Object> m_priceObj, m_15LockObj, m_rankMarkTrans, m_rivalListTrans;
    eng::Ref<tk::TextMesh> m_priceText, m_15LockLevel, m_InfoText, m_RankText, m_ClassText, m_PowerTitle, m_PowerText,
        m_EntryText, m_CoolTimeText, m_ResetTimeText, TxtNowRank, m_GoBellText, m_GoldText, m_ActPwText;
    eng::Ref<tk::ScrollArea> m_scroll;

private:
    void setEntryText();
    void requestRivals();
};

void RegisterRankBattleScreenLayouts();
