#pragma once
// The shared bars of the menu screens, placed in the screen manager's layout "2_UIMain".
//
// The top bar shows the player (portrait, name, level, experience, party power, VIP level) in the
// lobby, or the front screen's title with a back button elsewhere, and the currency counters the
// front screen asks for; it counts the stamina and plunder timers down every 0.5 s while shown.
// Its right-hand group holds chat, settings and mail. The bottom bar opens the inventory, the
// heroes, the missions and the cash shop; its buttons from the fourth on show only in the lobby.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/NoticeUIControl.h"

namespace eng {
class Object;
}
namespace tk {
class ProgressBar;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class User_IconObj;
class UserMain;

// The currency set a screen shows in the top bar.
enum class TopUIType : int32_t {
    None = 0,
    Default = 1,
    WorldMap = 2,
    GoBell_Gold_WtBell = 3,
    GoBell_Gold_ActPw = 4,
    GoBell_Gold_RedCo = 5,
    GoBell_Gold_BlkCo = 6,
    GoBell_Gold_SvBell = 7,
    GoBell_Gold_PdCnt = 8,
    AcmPwd = 9,
    ChallengeTower = 10,
};

// Builds the bars' child objects under their nodes and adds their controls (the layout of 2_UIMain).
void BuildTopUI(eng::Object* node);
void BuildBotUI(eng::Object* node);

class TopRightUIControl : public eng::Component {
public:
    static constexpr int kTutoPostBtn = 77;

    void Awake() override;
    // The mail badge follows the account's new-mail flag.
    void refreshUI();

    void TouchChatBtn();
    void TouchOpBtn();
    void TouchPostBtn();

    eng::Ref<tk::TouchItem> m_ChattingBtn, m_OptionBtn, m_PostBtn;
    eng::Ref<eng::Object> m_PostAlarm;
};

class TopUIControl : public eng::Component {
public:
    enum class UpdateUserInfo : int32_t { All = 0, Icon = 1, Exp = 2, Money = 3, WtBell = 4, PdCnt = 5, Post = 6 };

    static constexpr int kTutoBackBtn = 5;
    static constexpr int kTutoGoldBtn = 58;
    static constexpr int kTutoUserInfoBtn = 75;
    static constexpr float kTimerSeconds = 0.5f;
    // Name backing size of frames past the table.
    static constexpr eng::Vector2 kDefaultNameBack{197.f, 84.f};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetKind(TopUIType kind);
    void userInfoUpdate(UpdateUserInfo what);
    // Told of every refresh asked of a top bar, before it runs (tests follow what the account asks).
    static inline std::function<void(UpdateUserInfo)> onUserInfoUpdate;
    // Forgets the account record: the next refresh fetches the current one (restart).
    void init() { m_pUser = nullptr; }

    bool TouchLock() const { return touchLock; }
    void TouchLock(bool on) { touchLock = on; }
    TopUIType TopKind() const { return m_TopKind; }

    // The name backing's size for a frame index.
    static eng::Vector2 NameBackSize(int32_t frameIdx);
    // The back image width for a screen size, given the design width.
    static float TopBackWidth(eng::Vector2 screen, float designWidth, float current);

    void Touch_GoBell();
    void Touch_Gold();
    void Touch_WtBell();
    void pop_UserInfoWindow();
    void Touch_MenuBack();
    void pop_VIPGuide();

    // ---- layout parts ----
    eng::Ref<eng::Object> m_UserInfoObj, m_UserIconTr, m_LeftMenuTitle, m_pRightUI;
    eng::Ref<tk::TextMesh> m_UserName, m_UserLevel, m_UserExpPer, m_BPText, m_VIPLv, m_menuTitleText;
    eng::Ref<tk::Sprite> m_UserNameBack, m_TopBackImg;
    eng::Ref<tk::ProgressBar> m_UserExpBar, m_WtBellBar, m_PdCntBar;
    eng::Ref<tk::TouchItem> m_UserInfoBtn, m_TeamSkillBtn, m_vipInfoBtn, m_menuBackBtn;
    eng::Ref<tk::TouchItem> m_Btn_GoBell, m_Btn_Gold, m_Btn_WtBell, m_Btn_ActPw;
    eng::Ref<eng::Object> m_GoBellObj, m_GoldObj, m_WtBellObj, m_PdCntObj, m_ActPwObj, m_RedCoObj, m_BlkCoObj,
        m_SvBellObj, AcmPwdObj, EternityStoneObj, ChallengeStoneObj, ChallengePortalResetObj;
    eng::Ref<tk::TextMesh> m_GoBell, m_Gold, m_WtBell, m_WtBellRegenTime, m_PdCnt, m_PdCntRegenTime, m_ActPw, m_RedCo,
        m_BlkCo, m_SvBell, TxtAcmPwd, TxtEternityStone, TxtChallengeStone, TxtChallengePortalReset;
    eng::Ref<User_IconObj> m_UserIcon;

    float m_fTopBackWid = 1012.f;
    eng::Vector2 m_TopBackDimension{};

private:
    UserMain& User();
    void reset_TopBackWid();
    void UpdateUserIcon();
    void UpdateExp();
    void UpdateLv();
    void UpdatePartyPower();
    void UpdateMoney();
    void UpdateWtBell();
    void UpdatePdCnt();
    void UpdatePost();
    eng::Routine TimerTextUpdate();

    UserMain* m_pUser = nullptr;
    TopUIType m_TopKind = TopUIType::None;
    bool m_bHide = false;
    bool touchLock = false;
};

class LobbyBotUIControl : public eng::Component {
public:
    static constexpr int kTutoFirstBtn = 6;
    static constexpr int kHeroAlarm = 1;
    static constexpr int kMissionAlarm = 2;

    void Awake() override;
    void OnEnable() override;

    void click_MenuListBtn(int index);
    // Buttons from the fourth on show only while the lobby is the front screen.
    void update_ListButton();
    void check_UnitAlarm();
    void MissionAlarmDelegate(bool isActive);
    bool checkMenuEnter(int32_t nLimitLv, int32_t nKeepOutIndex);

    std::vector<eng::Ref<tk::TouchItem>> m_aMenu_ListButton;
    std::vector<eng::Ref<eng::Object>> m_AlarmIcons;
};
