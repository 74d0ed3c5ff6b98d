#pragma once
// The fifteen-unit arena's main screen (57, "UI_RH/RankBattleUI/RankBattle15_Main") with its five
// rival rows ("UI_RH/ListItem/RankBattle15RivalListItem"): the player's rank, points and power,
// the week's time left, the fights left, the current rank's reward, the rivals and one command
// button (refresh, skip the cooldown, buy back the day's fights). On its first showing it fills
// empty round parties automatically. Everything it shows lives in RankBattle15Manager.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "modes/arena/RankBattleShared.h"
#include "ui/UIBase.h"

class RankBattle15_UserData;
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

class RankBattle15_RivalListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/RankBattle15RivalListItem";

    void Awake() override;
    // Shows the rival; nothing when it is the one already shown.
    void setRankUserData(std::shared_ptr<RankBattle15_UserData> rival);
    void click_InfoBtn();
    void click_ChallengeBtn();
    void recivePartyInfoData(const JsonValue& reply);
    void recivePartyData(const JsonValue& reply);
    void open_EnemyInfoUI();
    void setRankBattleEnter();
    void set_LoadImg();
    void Release();

    RankBattle15_UserData* userData() const { return m_pData.get(); }

    std::shared_ptr<RankBattle15_UserData> m_pData;
    eng::Ref<User_IconObj> m_pUserInfoIcon;
    eng::Ref<eng::Object> m_UnitIconTrans;
    eng::Ref<tk::TextMesh> m_userName, m_userLv, m_RankNumText, m_userMonFP, m_userPoint;
    eng::Ref<tk::TouchItem> m_Btn_Challenge, m_Btn_Info;

private:
    // Fetches the rival's parties (516) unless one fetch is out; `then` runs on the row after.
    void fetchParties(void (RankBattle15_RivalListItem::*then)(const JsonValue&));
};

// Most points first; rows without a record last.
struct Rank15UserDataCompare {
    static int Compare(const RankBattle15_RivalListItem* x, const RankBattle15_RivalListItem* y);
};

class RankBattle15_Main : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::RankBattle15_Main;
    static constexpr const char* kLayout = "UI_RH/RankBattleUI/RankBattle15_Main";
    static constexpr int kRows = 5;
    static constexpr float m_rivalListHei = 125.f;

    RankBattle15_Main();
    ~RankBattle15_Main() override;

    void BringIn() override;
    void Update() override;
    void backPopUp() override;
    void Save_UI() override;
    void Load_UI() override;

    void click_Tab(int tab);
    void BattleTab5();
    void TouchCmdBtn();
    void resetPopResult(bool yes);
    void set_RivalList();
    void recive_RankUserList(const JsonValue& reply);
    int32_t get_ResetCntGoBell() const;
    void setCoolTime();
    void update_RivalList();

    // ---- the automatic party ----
    void set_AutoParty();
    // Puts the hero into its round by the round filling rule; true when all fifteen places are taken.
    bool set_AutoPartyUnitTableID(int32_t tableId, int32_t heroesLeft);
    std::vector<int32_t> get_PartyUnitTableList(int32_t round) const;
    void ReceiveRankBattle15PartySetReceive(const JsonValue& reply);

    int sta() const { return m_cmd.state; }

    std::vector<eng::Ref<RankBattle15_RivalListItem>> m_aRivalList;
    eng::Vector3 m_rivalListStartPos{0.f, 145.f, -1.f};
    rankbattle::Command m_cmd;
    std::vector<int32_t> party1, party2, party3;
    eng::Vector3 cmdPriceOnPos{0.f, 15.f, -1.f};
    bool bRefreshSound = false;
    struct EventBadges;
    std::unique_ptr<EventBadges> dic_evtIconObj;

    eng::Ref<tk::TouchItem> m_Btn_5Battle, m_Btn_Rule, m_Btn_RankReward, m_Btn_BattleHistory, m_Btn_Top100, m_Btn_RankShop,
        m_Btn_RivalRefresh;
    eng::Ref<tk::TextMesh> m_RankingPoint, m_RankInfoTxt, m_LeftTimeText, m_BattlePointTitle, m_BattlePointText, m_MyPointText,
        m_EnterNum, m_EnterCoolTime, TxtNowRank, TxtGoBell, TxtGold, TxtActPw, m_priceText;
    eng::Ref<tk::Sprite> m_cmdSprite;
    eng::Ref<eng::Object> m_priceObj, m_rivalListTrans;
    eng::Ref<tk::ScrollArea> m_scroll;

private:
    void makeRivalList();
    void setEnterNum();
    void requestRivals();
    // The player's record gets its round parties from the saved parties.
    void rebuildOwnParties();
};

void RegisterRankBattle15MainLayouts();
