#pragma once
// The guild battle tab (screen 86, "UI_RH/GuildUI/UI_GuildBattle"): outside the battle hours a
// countdown to the next window with the coins gathered so far; inside them the matched opponents
// from 1019 with their rows, the attacks left and the reset button (a new list for GoBell while
// attacks are left, a buy-back of attacks once none is). Also the opponent info window (36) and
// the black-coin popup (13). Main thread only.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/text/UI_InfoType.h"
#include "data/wire/Json.h"
#include "engine/DateTime.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "social/guild/GuildRecords.h"
#include "ui/PopUpManager.h"
#include "ui/UIBase.h"

namespace tk {
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class GuildInfo;
class GuildTopMenu;
class GuildUnitIconObj;

// One opponent row of the lobby.
class GuildBattleListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/GuildBattleListItem";

    void Awake() override;
    void set_GuildBattleListItem(std::shared_ptr<GuildData> guild);
    void TouchAttackBtn();
    void TouchInfoBtn();
    void Release();

    const std::shared_ptr<GuildData>& guildData() const { return m_GuildData; }

    eng::Ref<GuildInfo> m_GuildInfoObj;
    eng::Ref<tk::TouchItem> m_AttackBtn, m_GuildInfoBtn;
    eng::Ref<tk::TextMesh> m_GuildName, m_GuildBattlePoint, m_GuildBlackCoin, m_RankingText;
    eng::Ref<tk::Sprite> m_RankingIcon;
    std::shared_ptr<GuildData> m_GuildData;
    std::string tempStr;

private:
    void bindParts();
    bool m_bBound = false;
};

class UI_GuildBattle : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::GuildBattle;
    static constexpr const char* kLayout = "UI_RH/GuildUI/UI_GuildBattle";
    static constexpr float m_fCheckTime = 1.f;
    enum class BtnType : int32_t { RuleInfo = 0, Top100 = 1, BattleLog = 2 };
    static constexpr int kRowAnchors = 3;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void BringIn() override;
    void Save_UI() override;
    void Load_UI() override;

    void Receive_GuildBattleMatchList(const JsonValue& data);
    void Receive_GuildBattleResultCode(const JsonValue& data);
    void Receive_RsGudRkCnt(const JsonValue& data);
    void GuildDataLoadReceive(const JsonValue& data);
    int32_t Get_ResetPrice() const;
    void reset_BotUI();
    void reset_GuildBattleEnemyList();
    void BuyBackPopResult(PopResult result, const PopupParam& param);
    void TouchBtn(BtnType type);
    void OpenFirstTeamSet();
    void OpenRewardRule();
    void OpenBlkInfo();
    void OpenChattingWindowUI();
    void Release();

    const std::vector<eng::Ref<GuildBattleListItem>>& rows() const { return m_GuildBattleList; }
    bool checkArmed() const { return m_bCheck; }
    bool battleTime() const { return m_bGuildBattleTime; }
    int32_t recheckCount() const { return m_nRecheckSeverTimeCount; }

    // What the screen shows, for the client's trace (through the guild screens' one trace).
    void trace(const std::string& line) const;

    int32_t m_nAttackCount = 0;
    int32_t m_nMaxAttackCount = 0;
    int32_t m_nResetCount = 0;
    int32_t m_nResetEnterCount = 0;
    int32_t m_nResetPrice = 0;
    std::vector<eng::Ref<GuildBattleListItem>> m_GuildBattleList;
    bool m_bGuildBattleTime = false;
    eng::DateTime checkStartTimeData;
    eng::DateTime checkEndTimeData;
    eng::TimeSpan checkSpanTime;
    float m_fWaitRunTime = 0.f;
    bool m_bCheck = false;
    int32_t m_nRecheckSeverTimeCount = 0;
    eng::Vector3 movePos{};
    std::string tempStr;

    eng::Ref<tk::TextMesh> m_GuildBattlePointText, m_GuildRankingText, m_GuildBattlePointTitle, m_GuildRankingTitle;
    eng::Ref<GuildTopMenu> m_GuildTopMenu;
    eng::Ref<eng::Object> m_MoveObject;
    eng::Ref<GuildInfo> m_GuildInfo;
    eng::Ref<tk::TextMesh> m_LeftCountText, m_LeftTimeText, m_ResetPointText;
    std::array<eng::Ref<eng::Object>, kRowAnchors> m_ListItemTr;
    eng::Ref<tk::TextMesh> m_WaitGuildBattleTitleText, m_WaitGuildBattleBlkCoText, m_WaitGuildBattleBlkCoCnt, m_WaitTimeText;
    eng::Ref<eng::Object> m_NotYetTimeObj, m_GuildListObj;
    eng::Ref<tk::TouchItem> m_FirstTeamBtn, m_RewardRuleBtn, m_ListResetBtn;
    std::vector<eng::Ref<tk::TouchItem>> m_BlkMakeInfoBtn;
    std::array<eng::Ref<tk::TouchItem>, 3> m_BtnArr;
    eng::Ref<tk::Sprite> ResetTextImg;

private:
    void bindParts();
    void refresh_BlkCoText();
    void update_Countdown();
    void clear_Rows();
    bool m_bBound = false;
};

// The opponent info window (screen 36): the guild's card, its defending members (at most five) and,
// for a matched opponent only, the start button.
class GuildBattleEnemyInfo : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::GuildBattleEnemyInfo;
    static constexpr const char* kLayout = "UI_RH/GuildUI/GuildBattleEnemyInfo";
    static constexpr int kShownMembers = 5;

    void Awake() override;
    void OnDestroy() override;
    void BringIn() override;
    void set_EnemyGuildData(std::shared_ptr<GuildData> guild);
    void TouchClose();
    void TouchStart();

    const std::shared_ptr<GuildData>& guildData() const { return m_GuildData; }

    eng::Ref<GuildInfo> m_GuildInfo;
    eng::Ref<tk::TextMesh> TxtMemberCountTitle, m_DefenseMemberCountText, m_FirstTeamTitleText;
    eng::Ref<eng::Object> m_FirstTeamTr;
    eng::Ref<tk::TouchItem> m_StartBattleBtn, m_CloseBtn;
    std::vector<eng::Ref<GuildUnitIconObj>> m_GuildUnitIconList;
    std::shared_ptr<GuildData> m_GuildData;

private:
    void bindParts();
    void release_Icons();
    bool m_bBound = false;
};

// The black-coin popup: made, looted, lost and the total of the guild's coins.
class GuildBattleCoinInfoPopup : public PopupControl {
public:
    static constexpr PopUpUI kPopUpUI = PopUpUI::GuildBattleCoinInfoPopup;
    enum class BlkType : int32_t { MakeBlk = 0, LootBlk = 1, LostBlk = 2, TotalBlk = 3 };

    void initPopUp(std::optional<PopupData> popupData) override;

    std::array<eng::Ref<tk::TextMesh>, 4> m_TitleText;
    std::array<eng::Ref<tk::TextMesh>, 4> m_BlkNumText;
    eng::Ref<tk::TouchItem> m_BackBtn;
};

void RegisterGuildBattleLayouts();
