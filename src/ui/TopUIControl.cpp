/*
 * Builds the top and bottom bars in code and drives them. The builders create named nodes and add
 * the controls last; the top bar's controls find those nodes by path in Awake, while the bottom
 * bar's control takes its buttons in child order. SetKind picks the counters to show,
 * userInfoUpdate rewrites texts and bars from UserMain, and a routine renews the regeneration
 * timers while the top bar is enabled. Touches are passed on to UIManager and PopUpManager, and
 * several buttons are registered with the tutorial.
 */
#include "ui/TopUIControl.h"

#include <string>

#include "app/Main.h"
#include "data/context/GameContext.h"
#include "data/DefineClass.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "events/missions/MissionManager.h"
#include "modes/league/ColosseumOfBloodManager.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "toolkit/Layouts.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/GoBellShop.h"
#include "ui/PopUpManager.h"
#include "ui/Tutorial.h"
#include "ui/UIManager.h"
#include "ui/widgets/User_IconObj.h"
#include "ui/ScreenParts.h"

namespace {


constexpr int kFmtSlash = 11;      // "{0}/{1}"
constexpr int kFmtLevel = 16;      // "Lv.{0}"
constexpr int kFmtPercent = 40;    // "{0:F1}%"
constexpr int kPopNoInApp = 39;
constexpr int kChallengerName = 11;
// The right-hand number of both challenge counters, so two stones read "2/3".
constexpr int kChallengeLimit = 3;
constexpr int kTopBackHeight = 100;
// The tutorial key under which the post button still works while a tutorial plays.
constexpr const char* kPostTutoKey = "post_reward";

struct FrameSize {
    int w, h;
};
// Size of the name's backing by the player's frame index, read by NameBackSize; a new frame needs
// its row at the matching position.
constexpr FrameSize kFrameSizes[] = {{197, 77}, {197, 77}, {209, 84}, {213, 83},
                                     {207, 83}, {213, 83}, {213, 83}, {213, 83}};


using ui::Show;

using ui::SetText;

// A bar whose fill shows only from `minShown` on.
void SetBar(const eng::Ref<tk::ProgressBar>& bar, float value, float minShown) {
    tk::ProgressBar* b = bar.get();
    if (!b) return;
    b->setValue(value);
    // The value is set even when the fill is hidden. With a minShown of 0.1, a bar at 0.08 looks
    // empty and one at 0.12 shows its fill.
    if (tk::Sprite* fg = b->foreground(); fg && fg->object()) Show(fg->object(), value >= minShown);
}

using ui::Bind;

// Makes a node holding a text and, when `button` is not empty, a plus button. Awake looks these up
// as "Counters/<obj>/<text>" and "Counters/<obj>/<button>", so the names given here are part of
// those paths.
eng::Object* Counter(eng::Object* parent, const std::string& obj, const std::string& text, float x,
                     const std::string& button = {}) {
    eng::Object* o = tk::Layouts::Node(parent, obj, {x, 0.f, -1.f});
    tk::Layouts::Label(o, text, {10.f, 0.f, -1.f});
    if (!button.empty()) tk::Layouts::Button(o, button, {70.f, 0.f, -2.f}, 40.f, 40.f, "Common_Plus");
    return o;
}

eng::Object* Bar(eng::Object* parent, const std::string& name, eng::Vector3 pos, int width) {
    eng::Object* o = tk::Layouts::SpriteNode(parent, name, "Common_BarBack", pos, width, 12);
    eng::Object* fill = tk::Layouts::SpriteNode(o, "Fill", "Common_BarFill", {0.f, 0.f, -1.f}, width, 12);
    auto* bar = o->AddComponent<tk::ProgressBar>();
    bar->fullWidth = width;
    // SetBar shows and hides the fill through this foreground, so the bar has to know its sprite.
    bar->setForeground(fill->GetComponent<tk::Sprite>());
    return o;
}

}  // namespace

// ---------------------------------------------------------------- layout

void BuildTopUI(eng::Object* node) {
    using tk::Layouts;
    Layouts::SpriteNode(node, "TopBackImg", "Top_Back", {0.f, 0.f, 1.f}, 1012, kTopBackHeight);

    eng::Object* info = Layouts::Node(node, "UserInfo", {-250.f, 0.f, -1.f});
    Layouts::Node(info, "UserIconTr", {-60.f, 0.f, -1.f});
    // The name, the level with its experience and the party power stand in three lines on the
    // name's backing, all inside the bar.
    Layouts::SpriteNode(info, "UserNameBack", "Top_NameBack", {40.f, -5.f, 0.f}, 197, 80);
    Layouts::Caption(info, "UserName", {40.f, 14.f, -1.f});
    Layouts::Label(info, "UserLevel", {-16.f, -2.f, -1.f});
    Bar(info, "UserExpBar", {95.f, -12.f, -1.f}, 110);
    Layouts::Label(info, "UserExpPer", {60.f, -2.f, -2.f});
    Layouts::Label(info, "BPText", {60.f, -24.f, -1.f});
    Layouts::Label(info, "VIPLv", {150.f, 20.f, -1.f});
    Layouts::Button(info, "UserInfoBtn", {-60.f, 0.f, -3.f}, 90.f, 90.f);
    Layouts::Button(info, "TeamSkillBtn", {150.f, -30.f, -1.f}, 50.f, 50.f, "Top_TeamSkill");
    Layouts::Button(info, "VipInfoBtn", {150.f, 20.f, -2.f}, 60.f, 40.f);

    // Stands at the same place as UserInfo. SetKind shows UserInfo for the Default kind and this
    // title for the others, so the two do not overlap.
    eng::Object* title = Layouts::Node(node, "LeftMenuTitle", {-250.f, 0.f, -1.f});
    // Left-aligned just past the back button, vertically centred on the bar's line: a long title
    // keeps clear of the first counter.
    Layouts::Label(title, "MenuTitle", {-5.f, 0.f, -1.f})->GetComponent<tk::TextMesh>()->setAnchor(tk::TextAnchor::MiddleLeft);
    Layouts::Button(title, "MenuBackBtn", {-60.f, 0.f, -1.f}, 80.f, 60.f, "Common_Back");

    // The counters share three columns, at -120, 40 and 200. SetKind turns on at most one per
    // column for a kind, so a new counter needs a column that is free in the kinds that show it.
    eng::Object* counters = Layouts::Node(node, "Counters", {0.f, 0.f, -1.f});
    Counter(counters, "GoBellObj", "GoBell", -120.f, "Btn_GoBell");
    Counter(counters, "GoldObj", "Gold", 40.f, "Btn_Gold");
    eng::Object* wt = Counter(counters, "WtBellObj", "WtBell", 200.f, "Btn_WtBell");
    Bar(wt, "WtBellBar", {10.f, -16.f, -1.f}, 100);
    Layouts::Label(wt, "WtBellRegenTime", {10.f, -30.f, -1.f});
    eng::Object* pd = Counter(counters, "PdCntObj", "PdCnt", 200.f);
    Bar(pd, "PdCntBar", {10.f, -16.f, -1.f}, 100);
    Layouts::Label(pd, "PdCntRegenTime", {10.f, -30.f, -1.f});
    Counter(counters, "ActPwObj", "ActPw", 200.f, "Btn_ActPw");
    Counter(counters, "RedCoObj", "RedCo", 200.f);
    Counter(counters, "BlkCoObj", "BlkCo", 200.f);
    Counter(counters, "SvBellObj", "SvBell", 200.f);
    Counter(counters, "AcmPwdObj", "TxtAcmPwd", 40.f);
    Counter(counters, "EternityStoneObj", "TxtEternityStone", -120.f);
    Counter(counters, "ChallengeStoneObj", "TxtChallengeStone", 40.f);
    Counter(counters, "ChallengePortalResetObj", "TxtChallengePortalReset", 200.f);

    eng::Object* right = Layouts::Node(node, "RightUI", {420.f, 0.f, -1.f});
    Layouts::Button(right, "ChattingBtn", {-90.f, 0.f, -1.f}, 60.f, 60.f, "Top_Chat");
    Layouts::Button(right, "OptionBtn", {0.f, 0.f, -1.f}, 60.f, 60.f, "Top_Option");
    eng::Object* post = Layouts::Button(right, "PostBtn", {90.f, 0.f, -1.f}, 60.f, 60.f, "Top_Post");
    // On the button's inner corner: its outer one is past the view's right edge.
    Layouts::SpriteNode(post, "PostAlarm", "Common_Alarm", {-20.f, 20.f, -1.f}, 20, 20)->SetActive(false);
    // Added once the buttons exist, because its Awake looks them up below this node. UpdatePost
    // later finds the component on this same node.
    right->AddComponent<TopRightUIControl>();

    // Comes last for the same reason: Awake resolves paths through the whole tree built above.
    node->AddComponent<TopUIControl>();
}

void BuildBotUI(eng::Object* node) {
    // The order matters: LobbyBotUIControl numbers the buttons as it meets them, and
    // click_MenuListBtn, the alarm icons and the tutorial ids all go by that number. A new button
    // belongs at the end unless those are changed too.
    static constexpr const char* kButtons[] = {"Menu_Inventory", "Menu_Unit", "Menu_Mission", "Menu_CashShop"};
    float x = 120.f;
    for (const char* name : kButtons) {
        eng::Object* b = tk::Layouts::Button(node, name, {x, 0.f, -1.f}, 100.f, 80.f, std::string("Bot_") + name);
        // Found again by the name "Alarm" in LobbyBotUIControl::Awake, and hidden until a check
        // turns it on.
        tk::Layouts::SpriteNode(b, "Alarm", "Common_Alarm", {35.f, 30.f, -2.f}, 20, 20)->SetActive(false);
        x += 110.f;
    }
    node->AddComponent<LobbyBotUIControl>();
}

// ---------------------------------------------------------------- right-hand group

void TopRightUIControl::Awake() {
    eng::Object* root = object();
    // The handles are optional, so a layout may lack any of these nodes; Bind and Show skip an
    // empty handle.
    m_ChattingBtn = ui::Optional<tk::TouchItem>(root, "ChattingBtn");
    m_OptionBtn = ui::Optional<tk::TouchItem>(root, "OptionBtn");
    m_PostBtn = ui::Optional<tk::TouchItem>(root, "PostBtn");
    m_PostAlarm = ui::Optional<eng::Object>(root, "PostBtn/PostAlarm");
    Bind(m_ChattingBtn, this, &TopRightUIControl::TouchChatBtn);
    Bind(m_OptionBtn, this, &TopRightUIControl::TouchOpBtn);
    Bind(m_PostBtn, this, &TopRightUIControl::TouchPostBtn);
    // Needs its own test, unlike the Bind calls above, because the handle is dereferenced here.
    if (m_PostBtn) Tutorial::instance().BtnAdd(kTutoPostBtn, m_PostBtn->object());
}

// Reached through TopUIControl::UpdatePost, so a Post or an All update brings the alarm up to
// date.
void TopRightUIControl::refreshUI() { Show(m_PostAlarm, UserMain::instance().isNewPost()); }

// Chat and options do not open while a tutorial plays, so the player cannot leave its steps
// through them.
void TopRightUIControl::TouchChatBtn() {
    if (!Tutorial::instance().IsPlay()) UIManager::instance().addUIMenu(UI_InfoType::ChattingUI);
}

void TopRightUIControl::TouchOpBtn() {
    if (!Tutorial::instance().IsPlay()) UIManager::instance().addUIMenu(UI_InfoType::OptionSetting_Window);
}

void TopRightUIControl::TouchPostBtn() {
    const Tutorial& tuto = Tutorial::instance();
    // Open outside a tutorial, and inside one only at the step whose key is kPostTutoKey.
    if (!tuto.IsPlay() || tuto.TutoKey() == kPostTutoKey) UIManager::instance().addUIMenu(UI_InfoType::Post_Main);
}

// ---------------------------------------------------------------- top bar

void TopUIControl::Awake() {
    // The paths repeat the names BuildTopUI gives its nodes. A name that does not match leaves an
    // empty handle without any error line, and that element is then no longer updated.
    eng::Object* root = object();
    m_TopBackImg = ui::Optional<tk::Sprite>(root, "TopBackImg");
    m_UserInfoObj = ui::Optional<eng::Object>(root, "UserInfo");
    m_UserIconTr = ui::Optional<eng::Object>(root, "UserInfo/UserIconTr");
    m_UserNameBack = ui::Optional<tk::Sprite>(root, "UserInfo/UserNameBack");
    m_UserName = ui::Optional<tk::TextMesh>(root, "UserInfo/UserName");
    m_UserLevel = ui::Optional<tk::TextMesh>(root, "UserInfo/UserLevel");
    m_UserExpBar = ui::Optional<tk::ProgressBar>(root, "UserInfo/UserExpBar");
    m_UserExpPer = ui::Optional<tk::TextMesh>(root, "UserInfo/UserExpPer");
    m_BPText = ui::Optional<tk::TextMesh>(root, "UserInfo/BPText");
    m_VIPLv = ui::Optional<tk::TextMesh>(root, "UserInfo/VIPLv");
    m_UserInfoBtn = ui::Optional<tk::TouchItem>(root, "UserInfo/UserInfoBtn");
    m_TeamSkillBtn = ui::Optional<tk::TouchItem>(root, "UserInfo/TeamSkillBtn");
    m_vipInfoBtn = ui::Optional<tk::TouchItem>(root, "UserInfo/VipInfoBtn");
    m_LeftMenuTitle = ui::Optional<eng::Object>(root, "LeftMenuTitle");
    m_menuTitleText = ui::Optional<tk::TextMesh>(root, "LeftMenuTitle/MenuTitle");
    m_menuBackBtn = ui::Optional<tk::TouchItem>(root, "LeftMenuTitle/MenuBackBtn");
    m_pRightUI = ui::Optional<eng::Object>(root, "RightUI");

    // Each joined path is a temporary string that lives until the end of its statement, long
    // enough for the look-up, which takes only a view.
    const std::string c = "Counters/";
    m_GoBellObj = ui::Optional<eng::Object>(root, (c + "GoBellObj").c_str());
    m_GoBell = ui::Optional<tk::TextMesh>(root, (c + "GoBellObj/GoBell").c_str());
    m_Btn_GoBell = ui::Optional<tk::TouchItem>(root, (c + "GoBellObj/Btn_GoBell").c_str());
    m_GoldObj = ui::Optional<eng::Object>(root, (c + "GoldObj").c_str());
    m_Gold = ui::Optional<tk::TextMesh>(root, (c + "GoldObj/Gold").c_str());
    m_Btn_Gold = ui::Optional<tk::TouchItem>(root, (c + "GoldObj/Btn_Gold").c_str());
    m_WtBellObj = ui::Optional<eng::Object>(root, (c + "WtBellObj").c_str());
    m_WtBell = ui::Optional<tk::TextMesh>(root, (c + "WtBellObj/WtBell").c_str());
    m_WtBellBar = ui::Optional<tk::ProgressBar>(root, (c + "WtBellObj/WtBellBar").c_str());
    m_WtBellRegenTime = ui::Optional<tk::TextMesh>(root, (c + "WtBellObj/WtBellRegenTime").c_str());
    m_Btn_WtBell = ui::Optional<tk::TouchItem>(root, (c + "WtBellObj/Btn_WtBell").c_str());
    m_PdCntObj = ui::Optional<eng::Object>(root, (c + "PdCntObj").c_str());
    m_PdCnt = ui::Optional<tk::TextMesh>(root, (c + "PdCntObj/PdCnt").c_str());
    m_PdCntBar = ui::Optional<tk::ProgressBar>(root, (c + "PdCntObj/PdCntBar").c_str());
    m_PdCntRegenTime = ui::Optional<tk::TextMesh>(root, (c + "PdCntObj/PdCntRegenTime").c_str());
    m_ActPwObj = ui::Optional<eng::Object>(root, (c + "ActPwObj").c_str());
    m_ActPw = ui::Optional<tk::TextMesh>(root, (c + "ActPwObj/ActPw").c_str());
    m_Btn_ActPw = ui::Optional<tk::TouchItem>(root, (c + "ActPwObj/Btn_ActPw").c_str());
    m_RedCoObj = ui::Optional<eng::Object>(root, (c + "RedCoObj").c_str());
    m_RedCo = ui::Optional<tk::TextMesh>(root, (c + "RedCoObj/RedCo").c_str());
    m_BlkCoObj = ui::Optional<eng::Object>(root, (c + "BlkCoObj").c_str());
    m_BlkCo = ui::Optional<tk::TextMesh>(root, (c + "BlkCoObj/BlkCo").c_str());
    m_SvBellObj = ui::Optional<eng::Object>(root, (c + "SvBellObj").c_str());
    m_SvBell = ui::Optional<tk::TextMesh>(root, (c + "SvBellObj/SvBell").c_str());
    AcmPwdObj = ui::Optional<eng::Object>(root, (c + "AcmPwdObj").c_str());
    TxtAcmPwd = ui::Optional<tk::TextMesh>(root, (c + "AcmPwdObj/TxtAcmPwd").c_str());
    EternityStoneObj = ui::Optional<eng::Object>(root, (c + "EternityStoneObj").c_str());
    TxtEternityStone = ui::Optional<tk::TextMesh>(root, (c + "EternityStoneObj/TxtEternityStone").c_str());
    ChallengeStoneObj = ui::Optional<eng::Object>(root, (c + "ChallengeStoneObj").c_str());
    TxtChallengeStone = ui::Optional<tk::TextMesh>(root, (c + "ChallengeStoneObj/TxtChallengeStone").c_str());
    ChallengePortalResetObj = ui::Optional<eng::Object>(root, (c + "ChallengePortalResetObj").c_str());
    TxtChallengePortalReset = ui::Optional<tk::TextMesh>(root, (c + "ChallengePortalResetObj/TxtChallengePortalReset").c_str());

    Bind(m_Btn_GoBell, this, &TopUIControl::Touch_GoBell);
    Bind(m_Btn_Gold, this, &TopUIControl::Touch_Gold);
    Bind(m_Btn_WtBell, this, &TopUIControl::Touch_WtBell);
    Bind(m_UserInfoBtn, this, &TopUIControl::pop_UserInfoWindow);
    Bind(m_menuBackBtn, this, &TopUIControl::Touch_MenuBack);
    Bind(m_vipInfoBtn, this, &TopUIControl::pop_VIPGuide);
    Tutorial& tuto = Tutorial::instance();
    // A button the layout lacks is not registered, since its handle could not be dereferenced.
    if (m_menuBackBtn) tuto.BtnAdd(kTutoBackBtn, m_menuBackBtn->object());
    if (m_Btn_Gold) tuto.BtnAdd(kTutoGoldBtn, m_Btn_Gold->object());
    if (m_UserInfoBtn) tuto.BtnAdd(kTutoUserInfoBtn, m_UserInfoBtn->object());
    touchLock = false;
    // Has to come after the look-ups, as it resizes m_TopBackImg and returns at once while that
    // handle is empty.
    reset_TopBackWid();
}

void TopUIControl::OnEnable() {
    // OnDisable sets the flag, so everything is rewritten once on the way back and changes made
    // while the bar was off are not lost.
    if (m_bHide) {
        userInfoUpdate(UpdateUserInfo::All);
        m_bHide = false;
    }
    // The timer routine ended with the last disable and is started anew here, but only once the
    // game is past its Init state.
    if (Main::instance().mainState > MainState::Init) StartRoutine(TimerTextUpdate());
}

// Routines stop with the object; the flag makes the next enable refresh what changed meanwhile.
void TopUIControl::OnDisable() { m_bHide = true; }

UserMain& TopUIControl::User() {
    // The singleton is looked up on first use and its address kept for later calls.
    if (!m_pUser) m_pUser = &UserMain::instance();
    return *m_pUser;
}

eng::Vector2 TopUIControl::NameBackSize(int32_t frameIdx) {
    // Index 2 gives 209 by 84; -1 or 8 lies outside the eight rows and gives the default size.
    if (frameIdx < 0 || frameIdx >= int32_t(std::size(kFrameSizes))) return kDefaultNameBack;
    return {float(kFrameSizes[frameIdx].w), float(kFrameSizes[frameIdx].h)};
}

// Widens the backing on screens wider than the design. The formula amounts to designWidth times
// ratio / designRatio: a screen 1.25 times as wide in proportion turns 1000 into 1250. A narrower
// one gets designWidth, while an equal ratio or a screen without a size keeps the current width.
float TopUIControl::TopBackWidth(eng::Vector2 screen, float designWidth, float current) {
    if (screen.x <= 0.f || screen.y <= 0.f) return current;
    const float designHei = float(DefineClass::SCREEN_HEI);
    const float designRatio = 1024.f / designHei;
    const float ratio = screen.x / screen.y;
    if (ratio > designRatio) return designHei / screen.y * screen.x / 1024.f * designWidth;
    if (ratio < designRatio) return designWidth;
    return current;
}

void TopUIControl::reset_TopBackWid() {
    tk::Sprite* back = m_TopBackImg.get();
    if (!back) return;
    const float w = TopBackWidth(eng::Input::instance().screenSize(), m_fTopBackWid, float(back->width()));
    back->setWidth(int(w));
    // Read back from the sprite, not taken from w, so it holds the size the sprite really has.
    m_TopBackDimension = {float(back->width()), float(back->height())};
}

void TopUIControl::SetKind(TopUIType kind) {
    // The title follows the front screen on every call, even when the counters stay.
    const bool titleWasActive = m_LeftMenuTitle && m_LeftMenuTitle->activeSelf();
    // The title is switched on while its text is set and then put back as it was, so a call that
    // does not change the kind leaves its visibility alone. Without a front screen or a text for
    // it, the old title stays.
    Show(m_LeftMenuTitle, true);
    if (UIBase* now = UIManager::instance().NowUiBase())
        if (std::optional<std::string> title = TextData::getUIInfoText(now->uiInfoType())) SetText(m_menuTitleText, *title);
    Show(m_LeftMenuTitle, titleWasActive);

    // Only a change of kind touches the groups and counters below, so asking for the same kind
    // again does not undo a visibility set elsewhere.
    if (kind == m_TopKind) return;
    m_TopKind = kind;
    Show(m_UserInfoObj, kind == TopUIType::Default);
    Show(m_LeftMenuTitle, kind != TopUIType::Default);

    // Bell and gold are on unless a case turns them off, and most cases just add the counter of
    // the third column. A kind without a case of its own shows those two alone.
    bool goBell = true, gold = true, wtBell = false, actPw = false, redCo = false, blkCo = false, svBell = false,
         pdCnt = false, acmPwd = false, eternity = false, challenge = false;
    switch (kind) {
        case TopUIType::Default:
        case TopUIType::WorldMap:
        case TopUIType::GoBell_Gold_WtBell: wtBell = true; break;
        case TopUIType::GoBell_Gold_ActPw: actPw = true; break;
        case TopUIType::GoBell_Gold_RedCo: redCo = true; break;
        case TopUIType::GoBell_Gold_BlkCo: blkCo = true; break;
        case TopUIType::GoBell_Gold_SvBell: svBell = true; break;
        case TopUIType::GoBell_Gold_PdCnt: pdCnt = true; break;
        case TopUIType::AcmPwd:
            // The powder counter stands in gold's column, so gold has to make way for it.
            gold = false;
            acmPwd = wtBell = true;
            break;
        case TopUIType::ChallengeTower:
            goBell = gold = false;
            // The bell makes way for the eternity stone and gold for the challenge stone;
            // `challenge` also switches the portal reset counter in the third column.
            eternity = challenge = true;
            break;
        default: break;
    }
    Show(m_GoBellObj, goBell);
    Show(m_GoldObj, gold);
    Show(m_WtBellObj, wtBell);
    Show(m_ActPwObj, actPw);
    Show(m_RedCoObj, redCo);
    Show(m_BlkCoObj, blkCo);
    Show(m_SvBellObj, svBell);
    Show(m_PdCntObj, pdCnt);
    Show(AcmPwdObj, acmPwd);
    Show(EternityStoneObj, eternity);
    Show(ChallengeStoneObj, challenge);
    Show(ChallengePortalResetObj, challenge);
    Show(m_pRightUI, true);
}

void TopUIControl::userInfoUpdate(UpdateUserInfo what) {
    // The listener runs first, so the bar's own texts still hold the old values while it does.
    if (onUserInfoUpdate) onUserInfoUpdate(what);
    switch (what) {
        case UpdateUserInfo::All:
            UpdateUserIcon();
            UpdateExp();
            UpdateLv();
            UpdatePartyPower();
            UpdateMoney();
            UpdateWtBell();
            UpdatePdCnt();
            UpdatePost();
            break;
        case UpdateUserInfo::Icon: UpdateUserIcon(); break;
        // Level and power are rewritten along with the bar, whose share is itself worked out from
        // the row of the current level.
        case UpdateUserInfo::Exp:
            UpdateExp();
            UpdateLv();
            UpdatePartyPower();
            break;
        case UpdateUserInfo::Money: UpdateMoney(); break;
        case UpdateUserInfo::WtBell: UpdateWtBell(); break;
        case UpdateUserInfo::PdCnt: UpdatePdCnt(); break;
        case UpdateUserInfo::Post: UpdatePost(); break;
    }
}

void TopUIControl::UpdateUserIcon() {
    UserMain& user = User();
    if (eng::Object* tr = m_UserIconTr.get()) {
        // The icon object is made once and reused; on later calls its asset is released before
        // set_UserIcon loads the next one.
        if (!m_UserIcon) m_UserIcon = UIManager::instance().MakeUserIconObj(tr, {0.f, 0.f, 1.f});
        else m_UserIcon->Release_Asset();
        // Tested again because the handle may still be empty after the attempt to make the icon.
        if (User_IconObj* icon = m_UserIcon.get()) {
            icon->set_UserIcon(user.RepMonIdx(), user.FrmIdx(), 1.f, false, nullptr);
            // The portrait is only a picture here: the info button above it takes the touch.
            if (tk::TouchItem* c = icon->m_UserIconCollider.get()) c->setEnabled(false);
        }
    }
    std::string name = user.playerNickName();
    // A challenger's name is put into a text format; the local copy changes, not the stored
    // nickname.
    if (ColosseumOfBloodManager::instance().IsChallenger(user.UserID()))
        name = StringFormat(TextData::ChattingText.get(kChallengerName), name);
    SetText(m_UserName, name);
    if (tk::Sprite* back = m_UserNameBack.get()) {
        const eng::Vector2 size = NameBackSize(user.FrmIdx());
        back->SetDimensions(int(size.x), int(size.y));
    }
}

void TopUIControl::UpdateExp() {
    UserMain& user = User();
    // Stays 0 when the table has no row for the level, which reads as 0.0% over an empty bar.
    float p = 0.f;
    if (const ExpTableData* row = TableDataManager::instance().get_ExpTableData(user.playerLv()))
        p = row->get_TeamExpPer(user.playerExp());
    // The fill needs at least one percent: at 0.005 the text says 0.5% while the bar still looks
    // empty. A share of 0.256 reads 25.6%.
    SetBar(m_UserExpBar, p, 0.01f);
    SetText(m_UserExpPer, StringFormat(TextData::StatInfoText[kFmtPercent], p * 100.f));
}

void TopUIControl::UpdateLv() { SetText(m_UserLevel, StringFormat(TextData::StatInfoText[kFmtLevel], User().playerLv())); }

void TopUIControl::UpdatePartyPower() {
    SetText(m_BPText, std::to_string(User().get_PartyPower(DungeonType::Normal)));
}

void TopUIControl::UpdateMoney() {
    // The texts are written whether or not their counter is visible, so SetKind can switch
    // counters without a refresh of its own.
    UserMain& user = User();
    auto amount = [&user](MoneyType kind) { return std::to_string(user.playerPoint(kind)); };
    SetText(m_Gold, amount(MoneyType::Gold));
    SetText(m_GoBell, amount(MoneyType::GoBell));
    SetText(m_ActPw, amount(MoneyType::ActPw));
    SetText(m_RedCo, amount(MoneyType::RedCo));
    SetText(m_BlkCo, amount(MoneyType::BlkCo));
    SetText(m_SvBell, amount(MoneyType::SvBell));
    SetText(TxtAcmPwd, amount(MoneyType::AlchemyPowder));
    SetText(TxtEternityStone, amount(MoneyType::EternityStone));
    const char* slash = TextData::StatInfoText[kFmtSlash];
    SetText(TxtChallengeStone, StringFormat(slash, user.playerPoint(MoneyType::ChallegeStone), kChallengeLimit));
    SetText(TxtChallengePortalReset,
            StringFormat(slash, user.playerPoint(MoneyType::ChallegePortalReset), kChallengeLimit));
    // The VIP level has no update kind of its own and is renewed together with the money.
    SetText(m_VIPLv, std::to_string(user.VIPLv()));
}

void TopUIControl::UpdateWtBell() {
    UserMain& user = User();
    const int64_t now = user.playerPoint(MoneyType::WtBell);
    const int32_t max = user.maxWtBellPoint();
    SetText(m_WtBell, StringFormat(TextData::StatInfoText[kFmtSlash], now, max));
    // Both numbers become floats first, since 30 / 120 in integers would be 0 instead of 0.25. A
    // maximum of 0 gives an empty bar and avoids the division.
    SetBar(m_WtBellBar, max > 0 ? float(now) / float(max) : 0.f, 0.1f);
}

void TopUIControl::UpdatePdCnt() {
    UserMain& user = User();
    const int64_t now = user.playerPoint(MoneyType::PdCnt);
    const int32_t max = user.maxPdCtn();
    SetText(m_PdCnt, StringFormat(TextData::StatInfoText[kFmtSlash], now, max));
    // Follows the same rule as the WtBell bar, including the fill that stays hidden below a tenth.
    SetBar(m_PdCntBar, max > 0 ? float(now) / float(max) : 0.f, 0.1f);
}

void TopUIControl::UpdatePost() {
    // The alarm belongs to the right-hand group, so the update goes to the component on that node;
    // without the node or the component nothing happens.
    if (eng::Object* right = m_pRightUI.get())
        if (auto* group = right->GetComponent<TopRightUIControl>()) group->refreshUI();
}

eng::Routine TopUIControl::TimerTextUpdate() {
    // Has no end of its own and stops when the object is disabled. The texts are written before
    // the first wait, so they are current as soon as the bar is enabled. Only the timer texts
    // change here; the counts and bars wait for UpdateWtBell and UpdatePdCnt.
    for (;;) {
        UserMain& user = User();
        SetText(m_WtBellRegenTime, user.WtBellTimer());
        SetText(m_PdCntRegenTime, user.PdCntTimer());
        co_await eng::WaitSeconds(kTimerSeconds);
    }
}

void TopUIControl::Touch_GoBell() { OpenGoBellShop(); }

namespace {
// Null until InstallGoBellShopTab sets it. Through it an open shop can be moved to its premium tab
// without this code knowing the shop's screen.
void (*g_goBellShopTab)() = nullptr;
}  // namespace

void InstallGoBellShopTab(void (*toPremiumTab)()) { g_goBellShopTab = toPremiumTab; }

void OpenGoBellShop() {
    // With in-app purchases off, the player gets a timed message and the open screens stay as they
    // are.
    if (!GameData::InAppOn) {
        PopUpManager::instance().addTimePopDialog(TextData::PopUpText.get(kPopNoInApp));
        return;
    }
    UIManager& ui = UIManager::instance();
    // When the shop is already in front it is kept and only its tab changes, so it is not closed
    // and opened again. Without an installed hook the touch does nothing.
    if (UIBase* now = ui.NowUiBase(); now && now->uiInfoType() == UI_InfoType::CashShopUI) {
        if (g_goBellShopTab) g_goBellShopTab();
        return;
    }
    // The dismissal has to come first, or it would close the shop just opened.
    ui.Dismiss_AllUI();
    ui.addUIMenu(UI_InfoType::CashShopUI);
}

void TopUIControl::Touch_Gold() { PopUpManager::instance().addPopDialog(PopUpUI::ChargeGoldPopUp, std::nullopt); }

void TopUIControl::Touch_WtBell() { PopUpManager::instance().addPopDialog(PopUpUI::ChargeWtBellPopUp, std::nullopt); }

void TopUIControl::pop_UserInfoWindow() { UIManager::instance().addUIMenu(UI_InfoType::User_InfoWindow); }

void TopUIControl::Touch_MenuBack() {
    // Back touches are ignored while touchLock is set; Awake starts with it cleared.
    if (!touchLock) UIManager::instance().TouchBackUIBtn();
}

void TopUIControl::pop_VIPGuide() { PopUpManager::instance().addPopDialog(PopUpUI::VIPBenefitGuide2, std::nullopt); }

// ---------------------------------------------------------------- bottom bar

void LobbyBotUIControl::Awake() {
    // Both lists start empty, so the numbering begins at 0 even if Awake runs again.
    m_aMenu_ListButton.clear();
    m_AlarmIcons.clear();
    eng::Object* root = object();
    for (eng::Object* child : root->children()) {
        auto* button = child->GetComponent<tk::TouchItem>();
        if (!button) continue;
        // Taken before the button is added, so the first one gets 0. Children without a touch item
        // use up no number.
        const int index = int(m_aMenu_ListButton.size());
        m_aMenu_ListButton.emplace_back(button);
        // Added even when the child has no alarm, which keeps both lists in step: one index means
        // the same button in each.
        m_AlarmIcons.emplace_back(child->Find("Alarm"));
        // The number is captured by value because the click comes long after this loop. The bar
        // arrives as the argument `s`, so Bind can drop the click once the bar is gone.
        ui::Bind(button, this, [index](LobbyBotUIControl& s) { s.click_MenuListBtn(index); });
        // Tutorial ids run on from kTutoFirstBtn in button order, so the third button gets
        // kTutoFirstBtn + 2.
        Tutorial::instance().BtnAdd(kTutoFirstBtn + index, child);
    }
}

void LobbyBotUIControl::OnEnable() {
    // The manager may keep the callback longer than the bar lives; Reply turns a late call into
    // one that does nothing.
    MissionManager::instance().addAlramDelegate(ui::Reply(this, &LobbyBotUIControl::MissionAlarmDelegate));
}

void LobbyBotUIControl::click_MenuListBtn(int index) {
    UIManager& ui = UIManager::instance();
    // The cases follow the button order of BuildBotUI; an index beyond them is ignored.
    switch (index) {
        case 0: ui.addBotUIMenu(UI_InfoType::Inventory_Main); break;
        case 1: ui.addBotUIMenu(UI_InfoType::UnitUI); break;
        case 2: ui.addBotUIMenu(UI_InfoType::MissionList_Mission); break;
        case 3:
            // The shop replaces the open screens and is added as an ordinary menu, whereas the
            // three buttons before it go through addBotUIMenu.
            ui.Dismiss_AllUI();
            ui.addUIMenu(UI_InfoType::CashShopUI);
            break;
        default: break;
    }
}

void LobbyBotUIControl::update_ListButton() {
    UIBase* now = UIManager::instance().NowUiBase();
    // Without a front screen there is nothing to decide by, and the buttons keep their state.
    if (!now) return;
    const bool lobby = now->uiInfoType() == UI_InfoType::Lobby_Menu;
    // The first three buttons are left alone; from index 3, the shop, onwards they show only while
    // the lobby menu is in front.
    for (size_t i = 3; i < m_aMenu_ListButton.size(); ++i)
        if (tk::TouchItem* b = m_aMenu_ListButton[i].get()) Show(b->object(), lobby);
}

void LobbyBotUIControl::check_UnitAlarm() {
    // A layout with fewer buttons has no such icon, and indexing past the end of the vector would
    // be undefined behaviour.
    if (m_AlarmIcons.size() <= size_t(kHeroAlarm)) return;
    UserMain& user = UserMain::instance();
    bool on = false;
    // Units are looked at only if the unit screen is open to the player, and the search ends at
    // the first one with an action. Otherwise `on` stays false and the icon is switched off.
    if (user.check_UnitUIOpen(false))
        for (auto& [id, unit] : user.get_UnitDataDic())
            if (unit.check_ActiveAction()) {
                on = true;
                break;
            }
    Show(m_AlarmIcons[kHeroAlarm], on);
}

void LobbyBotUIControl::MissionAlarmDelegate(bool isActive) {
    // The same size test as for the hero alarm, as the call may come for a bar with fewer buttons.
    if (m_AlarmIcons.size() > size_t(kMissionAlarm)) Show(m_AlarmIcons[kMissionAlarm], isActive);
}

bool LobbyBotUIControl::checkMenuEnter(int32_t nLimitLv, int32_t nKeepOutIndex) {
    // The level and lock-out rules live in PopUpManager; this passes the arguments and the answer
    // through unchanged.
    return PopUpManager::instance().checkMenuEnter(nLimitLv, nKeepOutIndex);
}
