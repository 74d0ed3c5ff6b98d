#pragma once
#include <cstddef>
#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/SoundManager.h"
#include "data/MoneyType.h"
#include "data/rows/GetItemData.h"
#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace eng {
class Object;
}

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

inline PopupType operator|(PopupType a, PopupType b) { return PopupType(int32_t(a) | int32_t(b)); }

// The parameter of an answer: the object a caller attached (Yes on a NormalPop), or nothing. It
// reads as `const void*` (null when empty) for answer handlers that only test for presence.
class PopupParam {
public:
    PopupParam() = default;
    explicit PopupParam(const std::any* value) : m_value(value && value->has_value() ? value : nullptr) {}
    bool has_value() const { return m_value != nullptr; }
    template <class T>
    const T* get() const {
        return m_value ? std::any_cast<T>(m_value) : nullptr;
    }
    operator const void*() const { return m_value; }

private:
    const std::any* m_value = nullptr;
};

// The answer of a popup, delivered before it closes.
using PopupResultDelegate = std::function<void(PopResult result, const PopupParam& param)>;
using Delegate_Int = std::function<void(int index)>;
// The validator's reply: true accepts the typed text, false leaves the popup open.
using PopupTextCheckReturn = std::function<void(bool check)>;
using PopupTextCheckDelegate = std::function<void(const std::string& text, PopupTextCheckReturn result)>;

// What a caller asks a popup to show; the popup owns it while it is open.
class PopupData {
public:
    explicit PopupData(std::string text) : m_sSubText(std::move(text)) {}
    PopupData(std::string text, PopupResultDelegate del) : m_sSubText(std::move(text)), m_ResultDel(std::move(del)) {}
    PopupData(PopupType type, std::string text) : m_PopupType(type), m_sSubText(std::move(text)) {}
    PopupData(PopupType type, std::string title, std::string text)
        : m_PopupType(type), m_sTitle(std::move(title)), m_sSubText(std::move(text)) {}
    PopupData(PopupType type, std::string title, std::string text, PopupResultDelegate del)
        : m_PopupType(type), m_sTitle(std::move(title)), m_sSubText(std::move(text)), m_ResultDel(std::move(del)) {}
    PopupData(PopupType type, std::string title, std::string mainText, std::string subText, PopupResultDelegate del)
        : m_PopupType(type), m_sTitle(std::move(title)), m_sSubText(std::move(subText)), m_sInfoText(std::move(mainText)),
          m_ResultDel(std::move(del)) {}

    // Notice when that flag is set, else Choise when that flag is set, else the stored value.
    PopupType type() const;
    PopupType oriType() const { return m_PopupType; }
    const std::string& title() const { return m_sTitle; }
    const std::string& subtext() const { return m_sSubText; }
    const std::string& infotext() const { return m_sInfoText; }
    const PopupResultDelegate& del() const { return m_ResultDel; }
    void setDel(PopupResultDelegate d) { m_ResultDel = std::move(d); }
    const std::any& popupObj() const { return m_PopupObject; }
    const std::any& popupObj2() const { return m_PopupObject2; }
    void set_Object(std::any o) { m_PopupObject = std::move(o); }
    void set_Object2(std::any o) { m_PopupObject2 = std::move(o); }
    const Delegate_Int& intDel() const { return m_IntDel; }
    void set_IntDel(Delegate_Int d) { m_IntDel = std::move(d); }
    const PopupTextCheckDelegate& TextCheckDel() const { return m_TextCheckDel; }
    void setTextCheckDel(PopupTextCheckDelegate d) { m_TextCheckDel = std::move(d); }
    const std::string& InputBoxDefaultText() const { return m_sInputBoxDefaultText; }
    void setInputBoxDefaultText(std::string t) { m_sInputBoxDefaultText = std::move(t); }
    const std::string& OkImgName() const { return m_OkImgName; }
    const std::string& YesImgName() const { return m_YesImgName; }
    const std::string& NoImgName() const { return m_NoImgName; }
    void setOkImgName(std::string n) { m_OkImgName = std::move(n); }
    void setYesImgName(std::string n) { m_YesImgName = std::move(n); }
    void setNoImgName(std::string n) { m_NoImgName = std::move(n); }
    void AddType(PopupType) {}
    void RemoveType(PopupType) {}

private:
    PopupType m_PopupType = PopupType::Notice;
    std::string m_sTitle;
    std::string m_sSubText;
    std::string m_sInfoText;
    std::string m_sInputBoxDefaultText;
    PopupResultDelegate m_ResultDel;
    std::any m_PopupObject;
    std::any m_PopupObject2;
    Delegate_Int m_IntDel;
    PopupTextCheckDelegate m_TextCheckDel;
    std::string m_OkImgName;
    std::string m_YesImgName;
    std::string m_NoImgName;
};

class PopupControl;

class PopupRecorder;

// The modal popup stack. Popups lie above every screen at depth -2500 - 10 n (n = open popups,
// the newest nearest), with the dim image one unit behind the top popup; only the top popup is
// active. It lives on the object "PopUpManager" of the scene "Game" and is found there; before
// that scene exists, instance() answers a dormant manager that shows nothing.
//
// The stack keeps no record of what it was asked: the one installed recorder (SetRecorder), if
// any, is told of each request, so that code without a scene can be driven by hand.
class PopUpManager : public eng::Component {
public:
    static PopUpManager& instance();
    // The manager of the loaded scene, or null.
    static PopUpManager* live();

    static constexpr const char* PopupResPath = "UI_RH/Popup/{0}";
    // The layout path of a kind ("" for None and unknown kinds).
    static std::string LayoutPath(PopUpUI kind);
    static std::string_view KindName(PopUpUI kind);

    void Awake() override;
    void OnDestroy() override;

    enum class RequestKind { Alert, Time, Dialog };
    struct Request {
        RequestKind kind;
        std::string text;
        // Dialog requests only.
        PopUpUI popup = PopUpUI::None;
        std::optional<PopupData> data = std::nullopt;
    };

    // ---- opening ----
    void addPopDialog(PopUpUI popup, std::optional<PopupData> data);
    void addPopDialog(PopUpUI popup, eng::Object* obj, std::optional<PopupData> data);
    void addAlertPopDialog(const std::string& text);
    void addNetResultCodePopUp(const std::string& msg) { addAlertPopDialog(msg); }
    void addNetworkAlertPopDialog(const std::string& text);
    void addServerDiePopDialog(const std::string& text);
    void addTimePopDialog(const std::string& text);
    void addTimePopDialog(const std::string& text, bool onBackImg);
    void addTimePopDialog(const std::string& text, PopupResultDelegate del, bool onBackImg, bool notClick);
    // Opens the popup `T` (its kind `T::kPopUpUI`) with what it shows: the arguments are the
    // popup's (openArgs<typename T::Args>()) from its initPopUp on, so its BringIn reads them.
    template <class T>
    void Open(typename T::Args args, std::optional<PopupData> data = std::nullopt) {
        m_openArgs = std::any(std::move(args));
        addPopDialog(T::kPopUpUI, std::move(data));
        m_openArgs.reset();
    }

    // ---- closing ----
    void releasePopUp(PopupControl* pop);
    void releaseAllPopUp();

    // ---- queries ----
    PopupControl* getLastPopUp() const;
    int get_PopNum() const { return int(m_activePopupList.size()); }
    PopupControl* get_FirstPopup() const;
    std::vector<PopupControl*> get_PopupList() const;
    // The open popups, oldest first, as handles (a closed one reads null until the list drops it);
    // read without copying, for watchers that run every frame.
    const std::vector<eng::Ref<PopupControl>>& activePopups() const { return m_activePopupList; }
    eng::Object* backImg() const { return m_backImg.get(); }
    bool backImgActive() const;

    // ---- shared prompts ----
    // The shortage prompt of a currency a price cannot be paid with; false (nothing shown) for a
    // currency without one.
    bool addPointBuyPopDialog(MoneyType type, int32_t nPoint);
    // True when the player's level reaches the menu's; otherwise a message saying what it needs.
    bool checkMenuEnter(int32_t nLimitLv, int32_t nKeepOutIndex);
    // The skill-point purchase: the VIP guide, or the price question.
    void SkPoBuyBtnEvent();
    void buyMoneyPopResult(PopResult result, const PopupParam& param);
    void SkPoPopResult(PopResult result, const PopupParam& param);
    void BuySkPo(PopResult result, const PopupParam& param);
    void BuySkPoReceive(const JsonValue& data);
    MoneyType buyMoneyType() const { return m_buyMoneyType; }
    // Items a reward popup shows; callers fill it before opening one.
    std::vector<GetItemData> m_RewardItemList;
    std::vector<GetItemData>& rewardItemList() { return m_RewardItemList; }

    // ---- the recorder ----
    // Tells `recorder` (null: none) of every request from now on, on every manager; the caller
    // keeps it alive while installed.
    static void SetRecorder(PopupRecorder* recorder);
    static PopupRecorder* recorder();
    // Closes every popup, and the recorder forgets what it was told.
    void reset();

    SoundIndex m_openFxSound = SoundIndex::NONE;
    eng::Vector3 m_backTransPos;
    eng::Vector3 m_popPos;

private:
    MoneyType m_buyMoneyType = MoneyType::None;
    void OpenFailed(PopUpUI kind, std::optional<PopupData>& data);
    void PlaceBackImg(float popupZ);

    eng::Ref<eng::Object> m_backImg;
    // The arguments of the popup Open<T> is opening, handed to it before its initPopUp.
    std::any m_openArgs;
    std::vector<eng::Ref<PopupControl>> m_activePopupList;
};

// Told of what the popup stack is asked, in order: each request as it comes (the number it
// answers names that request later), then the popup the request opened, if it opened one (a
// dormant manager, a kind without a layout and an answer given at once open none).
class PopupRecorder {
public:
    virtual ~PopupRecorder() = default;
    virtual std::size_t Requested(const PopUpManager::Request& request) = 0;
    virtual void Opened(std::size_t request, PopupControl* popup) = 0;
    // The stack was reset, or the game made fresh.
    virtual void Cleared() = 0;
};

// The base of every popup: it fills itself from the record (initPopUp), answers through
// sendPopResult (delegate first, then Release) and plays the opening scale animation.
class PopupControl : public eng::Component {
public:
    virtual void initPopUp(std::optional<PopupData> popupData);
    virtual void Release();
    virtual void BringIn();
    virtual void Dismiss();
    virtual void TouchBackButton() { sendPopResult(PopResult::OK, PopupParam()); }
    virtual void TouchOkButton();
    virtual void TouchYesButton();
    virtual void TouchNoButton();

    void sendPopResult(PopResult result, const PopupParam& param);
    void Update() override;

    const std::optional<PopupData>& PopupData_() const { return m_pPopupData; }
    PopUpUI popupID() const { return m_PopupID; }
    // What the popup was opened with by PopUpManager::Open<T>: null when it was opened otherwise.
    template <class Args>
    const Args* openArgs() const {
        return std::any_cast<Args>(&m_OpenArgs);
    }
    // The opening animation is running.
    bool animating() const { return m_animTime < kOpenTime; }

    static constexpr float kOpenTime = 0.3f;
    // The spring curve of the opening scale: overshoots 1, settles at 1 when t = 1.
    static float SpringScale(float t);

    std::optional<PopupData> m_pPopupData;
    PopUpUI m_PopupID = PopUpUI::None;
    bool m_bInit = false;
    std::any m_OpenArgs;

private:
    float m_animTime = kOpenTime;
    bool m_released = false;
};

// The plain notice and question popup (preset kind NormalPop): OK with the Notice flag, Yes and
// No with Choise; the main text wraps at 560.
class NormalPopControl : public PopupControl {
public:
    void initPopUp(std::optional<PopupData> popupData) override;
    void TouchYesButton() override;
};

// The self-closing message (kind TimePop) at depth -3950: closes when more than one whole second
// of game-clock time has passed (about 2 s), or on a tap unless told not to.
class TimePopControl : public PopupControl {
public:
    void initPopUp(std::optional<PopupData> popupData) override;
    void Update() override;
    eng::DateTime PopupTime;
};

// Layouts of every popup kind not built yet: a root with a MinimalPopControl, a "mainText" label
// and an "btn_OK" button that answers OK. Registration never replaces a registered layout.
void RegisterPopupLayouts();

class MinimalPopControl : public PopupControl {
public:
    void initPopUp(std::optional<PopupData> popupData) override;
};
