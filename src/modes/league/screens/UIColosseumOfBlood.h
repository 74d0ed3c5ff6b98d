#pragma once
// The league's main screen (109, "UI_RH/CounterAttackUI/ColosseumOfBlood") with its challenger rows
// ("UI_RH/CounterAttackUI/ChallengerListItem"): the player's league, score and rank, the member
// counts of the six leagues or the challengers' ranking, the reward countdowns, the saved party,
// the tickets with their refill, and the buttons that start a fight or a promotion fight, buy the
// tickets back and open the party, rule, reward and record screens. Everything it shows lives in
// ColosseumOfBloodManager; the counter-attack menu opens it after a BloodsEnter reply.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

class ChallengerData;
class ColosseumOfBloodManager;
class ShopTableData;
class Unit_IconObj;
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

class ChallengerListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/CounterAttackUI/ChallengerListItem";

    void Awake() override;
    // Shows the challenger; nothing changes when it is the one already shown or none.
    void SetData(std::shared_ptr<ChallengerData> data);
    // Asks for the challenger's team (516) and opens its info screen.
    void OnClickInfo();
    void ReceivePartyInfo(const JsonValue& reply);
    void Release();

    const ChallengerData* data() const { return m_pData.get(); }

    std::shared_ptr<ChallengerData> m_pData;
    int32_t m_nThumbnailIDX = -1;
    eng::Ref<User_IconObj> m_UserIcon;
    eng::Ref<eng::Object> m_UserIconTr;
    eng::Ref<tk::TextMesh> TxtRank, TxtNickName, TxtGuildName, TxtScore, TxtServerName;
    eng::Ref<tk::Sprite> SprRank;
    eng::Ref<tk::TouchItem> BtnInfo;
    eng::Ref<tk::TextMesh> TxtBtnInfo;
};

class UIColosseumOfBlood : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::ColosseumOfBlood;
    static constexpr const char* kLayout = "UI_RH/CounterAttackUI/ColosseumOfBlood";
    static constexpr int kLeagues = 6;
    static constexpr int kPartyPositions = 15;
    static constexpr float kRowHeight = 92.f;

    void BringIn() override;
    void Update() override;
    void backPopUp() override;
    // The menu brings the league back after a fight: nothing is saved.
    void Save_UI() override {}
    void Load_UI() override;

    void OnClickPartyChange();
    void OnClickRule();
    void OnClickReward();
    void OnClickBattleRecord();
    void OnClickLeagueTab();
    void OnClickChallengerTab();
    void OnClickStartBattle();
    void OnClickReset();
    void ResetPopResult(bool yes);
    void ReceiveTicketReset(const JsonValue& reply);
    void ReceiveBloodsGetPartner(const JsonValue& reply);
    void ResultBloodsGetPartner(const JsonValue& reply);
    void ReceiveBloodsCombatStart(const JsonValue& reply);

    void SetPlayerInfo();
    void SetRewardTimes();
    void SetTabs();
    void SetLeagueTable();
    void SetParty();
    void SetTickets();
    void SetBattleButtons();
    void SetChallengerList();
    bool CheckEntry() const;
    // The reset's price for the resets already bought.
    int32_t ResetPrice();
    // "O / X / ─" of the series slots.
    static std::string SeriesLine(const std::vector<int32_t>& slots);
    // ceil(rank / total × 1000) / 10 in single precision; 0 without members.
    static float RankPercent(int32_t rank, int32_t total);

    bool isLeagueInfo = true;
    const ShopTableData* shopTableData = nullptr;
    std::vector<eng::Ref<Unit_IconObj>> partyList;
    std::vector<eng::Ref<ChallengerListItem>> challengerItemList;

    eng::Ref<eng::Object> LeagueMarkTr, LeagueTable, PartyPosRoot, ChallengerList;
    eng::Ref<eng::Object> m_LeagueMark;
    eng::Ref<tk::TextMesh> TxtLeagueName, TxtScore, TxtRank, TxtWeekly, TxtMonthly, TxtPartyTitle, TxtPartyChange,
        TxtPartyPower, TxtNoParty, TxtRule, TxtReward, TxtRecord, TxtEmpty, TxtTicket, TxtTicketTime, TxtStart, TxtStreak,
        TxtPromotionTitle, TxtPromotion, TxtReset, TxtResetPrice;
    std::array<eng::Ref<tk::TextMesh>, kLeagues> TxtLeagueTitleList, TxtLeagueUserCountList;
    std::array<eng::Ref<eng::Object>, kPartyPositions> PartyPosList;
    std::array<eng::Ref<tk::TouchItem>, 2> BtnTabs;
    std::array<eng::Ref<tk::Sprite>, 2> SprTabs;
    std::array<eng::Ref<tk::TextMesh>, 2> TxtTabs;
    eng::Ref<tk::TouchItem> BtnPartyChange, BtnRule, BtnReward, BtnRecord, BtnStart, BtnPromotion, BtnReset;
    eng::Ref<eng::Object> ResetPriceObj;
    eng::Ref<tk::ScrollArea> ChallengerScroll;

private:
    static ColosseumOfBloodManager& colosseumMng();
    // The price asked for the reset that is out, taken when the server has sold it.
    int32_t m_resetPrice = 0;
};

void RegisterColosseumOfBloodLayouts();
