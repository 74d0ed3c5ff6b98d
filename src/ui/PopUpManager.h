#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Popup kinds. NormalPop, BigPop and InputPopup are the preset layouts; every kind from
// GlovalPopup on is a layout resource "UI_RH/Popup/" + its name. None has no layout.
enum class PopUpUI : int32_t {
    NormalPop = 0,
    BigPop = 1,
    InputPopup = 2,
    GlovalPopup = 3,
    MemberJoinPop = 4,
    AgreePop = 5,
    TipPopup = 6,
    TimePop = 7,
    UpgradeSuccessPop = 8,
    Unit3DModelPop = 9,
    TeamLevelUpPop = 10,
    GamePausePopup = 11,
    RankBestPopUp = 12,
    GuildBattleCoinInfoPopup = 13,
    ElbaTextPopUp = 14,
    RewardPopUp = 15,
    ClearStarAchievePopUp = 16,
    VIPGuidePop = 17,
    TownAttackResultPopUp = 18,
    ChargeGoldPopUp = 19,
    ChargeWtBellPopUp = 20,
    CouponPop = 21,
    NewMenuOpenPopup = 22,
    VipLevelUpPopup = 23,
    MissionComPopup = 24,
    DailyEvent = 25,
    Game_InfoWindow = 26,
    VIPBenefitGuide2 = 27,
    GetUnitPopUp = 28,
    PostGetItemPop = 29,
    Post_InfoWindow = 30,
    Post_BroInviteWindow = 31,
    BossRaidTargetSettingPop = 32,
    UnitCombieBookPopup = 33,
    UnitPartyCombieBookPopup = 34,
    UnitPartyCombiePopup = 35,
    SpMissionListPopUp = 36,
    TownAtkLstPopup = 37,
    TownLopListPopup = 38,
    UnitPopup = 39,
    GoldItemSellPopup = 40,
    UnitBoardStarPop = 41,
    RealRaidInvitePopUp = 42,
    LanguagePop = 43,
    UpEventPopUp = 44,
    WorldStoryPopUp = 45,
    HeroStoryPopUp = 46,
    ThreeBattleOverTimePop = 47,
    GameGuidePopUp = 48,
    MoviePlayerPop = 49,
    StageExtraRewardPopup = 50,
    UnitSpSkillBookPopup = 51,
    UnitSpSkillComitPopup = 52,
    DamageRankingPopUp = 53,
    DamageRankingVSPopUp = 54,
    CrossBannerPopUp = 55,
    CaptureUserInfoPopup = 56,
    ImagePopup = 57,
    StgEnemyLstPopup = 58,
    GDPR_OptionPop = 59,
    GDPR_AppQuit_Server = 60,
    GDPR_RemoveAccountPop = 61,
    GDPR_AgreePop = 62,
    GDPR_LeavePop = 63,
    TeamSkillSetPop = 64,
    PricePopControl = 65,
    MoreGamePopControl = 66,
    RebirthPop = 67,
    RebirthEffectPop = 68,
    None = 69,
};

// Button and decoration flags of a popup. Notice shows OK, Choise shows Yes and No; Notice wins.
enum class PopupType : int32_t {
    None = 0,
    Notice = 2,
    Choise = 4,
    ImageTitle = 8,
    PointShow = 16,
    GetPointShow = 32,
    TopBGShow = 64,
};

enum class PopResult : int32_t { OK = 0, Yes = 1, No = 2, Max = 3 };

// The answer of a popup, delivered before it closes. The parameter is unused by the popups so far.
using PopupResultDelegate = std::function<void(PopResult result, const void* param)>;

// What a caller asks a popup to show. Only the members the callers so far fill; the special
// popups' objects and validators come with the popup framework.
class PopupData {
public:
    explicit PopupData(std::string text) : m_sSubText(std::move(text)) {}
    PopupData(std::string text, PopupResultDelegate del) : m_sSubText(std::move(text)), m_ResultDel(std::move(del)) {}
    PopupData(PopupType type, std::string text) : m_PopupType(type), m_sSubText(std::move(text)) {}
    PopupData(PopupType type, std::string title, std::string text)
        : m_PopupType(type), m_sTitle(std::move(title)), m_sSubText(std::move(text)) {}
    PopupData(PopupType type, std::string title, std::string text, PopupResultDelegate del)
        : m_PopupType(type), m_sTitle(std::move(title)), m_sSubText(std::move(text)), m_ResultDel(std::move(del)) {}

    // Notice when that flag is set, else Choise when that flag is set, else the stored value.
    PopupType type() const;
    PopupType oriType() const { return m_PopupType; }
    const std::string& title() const { return m_sTitle; }
    const std::string& subtext() const { return m_sSubText; }
    const PopupResultDelegate& del() const { return m_ResultDel; }

private:
    PopupType m_PopupType = PopupType::Notice;
    std::string m_sTitle;
    std::string m_sSubText;
    PopupResultDelegate m_ResultDel;
};

// The popup stack. For now it records what it was asked to show; the popup framework with its
// layouts and answers replaces this with the real stack.
class PopUpManager {
public:
    static PopUpManager& instance();

    enum class RequestKind { Alert, Time, Dialog };
    struct Request {
        RequestKind kind;
        std::string text;
        // Dialog requests only.
        PopUpUI popup = PopUpUI::None;
        std::optional<PopupData> data = std::nullopt;
    };

    // Opens the normal popup showing the text.
    void addAlertPopDialog(const std::string& text);
    // A toast that closes by itself or when tapped.
    void addTimePopDialog(const std::string& text);
    // Opens a popup of the kind with the caller's record.
    void addPopDialog(PopUpUI popup, PopupData data);

    // The player's answer to the recorded dialog at `index`: calls its answer delegate, as the
    // popup does before it closes. False when there is no such dialog.
    bool answer(size_t index, PopResult result);

    const std::vector<Request>& requests() const { return m_requests; }
    void reset() { m_requests.clear(); }

private:
    std::vector<Request> m_requests;
};
