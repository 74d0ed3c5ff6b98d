/*
 * Opens, stacks, hides and destroys screens through one manager object that is built on first use.
 * A screen kind is an index into a table of layout paths; make_UI turns it into a live screen, or
 * shows the live one again when the stack already names it. m_pUIBaseList holds the screens that
 * exist, in creation order, while m_pUIStack holds the kinds the back action walks through, where
 * one screen may stand several times. release_UI pops the stack but shows nothing, so BringIn_UI
 * has to follow it. Around a battle, save_UI keeps the stack entries that have a saved form and
 * load_UI rebuilds the screens from those forms.
 */
#include "ui/UIManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "app/Main.h"
#include "app/TimeManager.h"
#include "battle/flow/GameUIControl.h"
#include "data/context/GameContext.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Engine.h"
#include "net/ThirdPartyManager.h"
#include "platform/Log.h"
#include "player/records/GameData.h"
#include "ui/AutoRetryUI.h"
#include "toolkit/Layouts.h"
#include "ui/Tutorial.h"
#include "ui/screens/ScreenLayouts.h"

namespace {

// Each kind of screen's own depth as its layout gives it, kept from its first opening: a screen
// shown again is stacked from it, not from where it last lay.
std::array<float, UIManager::kScreenCount> g_layoutZ = [] {
    // NaN marks a kind that has not been opened yet. Zero could not serve, because it is an
    // ordinary depth; make_UI tests with isnan and fills the entry once.
    std::array<float, UIManager::kScreenCount> a{};
    a.fill(std::numeric_limits<float>::quiet_NaN());
    return a;
}();

// Index = UI_InfoType value.
const std::array<std::string, UIManager::kScreenCount> kUIObjectArr = {
    "UI_RH/TitleUI/Title",
    "UI_RH/TitleUI/SelectServer",
    "UI_RH/TitleUI/SetMemberMonUI",
    "UI_RH/InGameUI/InGameUI",
    "UI_RH/InGameUI/InGameBossUI",
    "UI_RH/InGameUI/InGamePvpUI",
    "UI_RH/InGameUI/InGameRankBattle15UI",
    "UI_RH/InGameUI/InGamePvpUI",
    "UI_RH/InGameUI/InGameFreeCompanyUI_2",
    "UI_RH/InGameUI/InGameGuildBattleUI",
    "UI_RH/InGameUI/InGameRaidBossUI",
    "UI_RH/IngameUI/InGameRealRaidUI",
    "UI_RH/ElbaUI/ElbaUI",
    "UI_RH/RuleUI",
    "UI_RH/ElbaUI/UI_ElbaEnterSetParty2",
    "UI_RH/TownUI/TownUI_RH",
    "UI_RH/RuleUI",
    "UI_RH/TownUI/TownBattleUI_RH",
    "UI_RH/WorldMapUI/WorldMapUI",
    "UI_RH/WorldMapUI/WorldMapUI",
    "UI_RH/DungeonUI/UI_DungeonMain",
    "UI_RH/DungeonUI/Dungeon_Daily",
    "UI_RH/DungeonUI/Dungeon_Equipment",
    "UI_RH/DungeonUI/TimeTowerUI",
    "UI_RH/LobbyUI",
    "UI_RH/UnitUI/UI_UnitList",
    "UI_RH/UnitUI/UI_UnitMain",
    "UI_RH/UnitUI/Material_InfoWindow",
    "UI_RH/UnitUI/Equipment_InfoWindow",
    "UI_RH/UnitUI/SoStone_NaviWindow",
    "UI_RH/UnitUI/Skill_InfoWindow",
    "UI_RH/StageUI/UI_NormalStgEnterInfo",
    "UI_RH/StageUI/UI_EliteStgEnterInfo",
    "UI_RH/StageUI/UI_NormalStgEnterSetParty",
    "UI_RH/StageUI/UI_EliteStgEnterSetParty",
    "UI_RH/GuildUI/UI_GuildBattleEnter",
    "UI_RH/GuildUI/GuildBattleEnemyInfo",
    "UI_RH/GuildUI/UI_BossRaidEnter",
    "UI_RH/ResultUI/Result_Clear",
    "UI_RH/ResultUI/Result_Fail",
    "UI_RH/ResultUI/Result_Sweep",
    "UI_RH/ResultUI/PvpResult_Clear",
    "UI_RH/ResultUI/PvpResult_Clear",
    "UI_RH/ResultUI/Result_RankBattle15",
    "UI_RH/ResultUI/Result_RankBattle15",
    "UI_RH/ResultUI/ElbaResult_Clear",
    "UI_RH/ResultUI/Result_Fail",
    "UI_RH/ResultUI/Result_BossRaid",
    "UI_RH/ResultUI/GuildBattleResult",
    "UI_RH/DungeonUI/Dungeon_SelectLevel",
    "UI_RH/InventoryUI/UI_Inventory",
    "UI_RH/InventoryUI/Detail_InfoWindow",
    "UI_RH/RankBattleUI/RankBattle_Main",
    "UI_RH/RankBattleUI/RankBattle_Rule",
    "UI_RH/RankBattleUI/RankBattle_RankReward",
    "UI_RH/RankBattleUI/RankBattle_BattleHistory",
    "UI_RH/RankBattleUI/RankBattle_GameEnter",
    "UI_RH/RankBattleUI/RankBattle15_Main",
    "UI_RH/RuleUI",
    "UI_RH/RankBattleUI/RankBattle15_BattleHistory",
    "UI_RH/RankBattleUI/UI_RankBattle15Enter",
    "UI_RH/RankBattleUI/UI_RankBattle15EnemyInfo",
    "UI_RH/RankBattleUI/UI_RankBattle15PartySet",
    "UI_RH/MissionUI/UI_Mission",
    "UI_RH/MissionUI/UI_Mission",
    "UI_RH/PostUI/UI_Post",
    "UI_RH/RankingUI/Ranking_Main",
    "UI_RH/UserInfoUI/User_InfoWindow2",
    "UI_RH/TownUI/UI_TownMakeUI",
    "UI_RH/FreeCompanyUI/SelectFreeCompanyHero",
    "UI_RH/ShopUI/UI_LobbyShop",
    "UI_RH/ShopUI/UI_CashShop",
    "UI_RH/GachaUI/UI_Gacha",
    "UI_RH/ChattingUI/Chatting_Window",
    "UI_RH/EventUI/UI_Event",
    "UI_RH/EventUI/UI_Challenge7Event",
    "UI_RH/EventUI/PackageEventUI",
    "UI_RH/EventUI/PackageEventUI",
    "UI_RH/GuildUI/UI_GuildList",
    "UI_RH/GuildUI/UI_Guild",
    "UI_RH/GuildUI/UI_GuildEncourage",
    "UI_RH/GuildUI/GuildEncourageHis",
    "UI_RH/GuildUI/UI_GuildBossRaid",
    "UI_RH/RuleUI",
    "UI_RH/GuildUI/GuildRaid_RankReward",
    "UI_RH/GuildUI/GuildRaid_YesterdayRank",
    "UI_RH/GuildUI/UI_GuildBattle",
    "UI_RH/RuleUI",
    "UI_RH/RuleUI",
    "UI_RH/GuildUI/GuildBattleHistory",
    "UI_RH/GuildUI/GuildBattleFirstTeamSetUI",
    "UI_RH/GuildUI/UI_GuildBattleRankReward",
    "UI_RH/GuildUI/GuildBattleUserRewardUI",
    "UI_RH/FreeCompanyUI/FreeCompanyResultUI",
    "UI_RH/FreeCompanyUI/FreeCompanyBossResetUI",
    "UI_RH/FreeCompanyUI/FreeCompanyGetItemUI",
    "UI_RH/TapUI/TapMainUI",
    "UI_RH/BroUI/UI_Bro",
    "UI_RH/RaidUI/NetDungeonMainUI",
    "UI_RH/RaidUI/RealRaidMainUI",
    "UI_RH/UnitUI/UnitBookLst",
    "UI_RH/WorldBossUI/UI_WorldBoss",
    "UI_RH/RuleUI",
    "UI_RH/WorldBossUI/UI_WorldBoss_GameEnter",
    "UI_RH/InGameUI/InGameServerWorldBossUI",
    "UI_RH/ResultUI/Result_ServerWorldBoss",
    "UI_RH/GachaUI/AlchemyGacha",
    "UI_RH/CounterAttackUI/CounterAttack",
    "UI_RH/UnitUI/UI_AlchemyChangeWindow",
    "UI_RH/CounterAttackUI/ColosseumOfBlood",
    "UI_RH/CounterAttackUI/ColosseumOfBloodRule",
    "UI_RH/CounterAttackUI/ColosseumOfBloodGameEnter",
    "UI_RH/CounterAttackUI/ColosseumOfBloodPartySet",
    "UI_RH/CounterAttackUI/ColosseumOfBloodBattleHistory",
    "UI_RH/CounterAttackUI/ColosseumOfBloodReward",
    "UI_RH/InGameUI/InGameColosseumUI",
    "UI_RH/CounterAttackUI/ChallengerEnemyInfo",
    "UI_RH/CounterAttackUI/ColosseumOfBloodLeagueResult",
    "UI_RH/ChallengeTowerUI/ChallengeTower",
    "UI_RH/ChallengeTowerUI/ChallengeTowerEnter",
    "UI_RH/ChallengeTowerUI/ChallengeTowerRule",
    "UI_RH/ChallengeTowerUI/ChallengeTowerResult",
    "UI_RH/ChallengeTowerUI/ChallengeTowerShop",
    "UI_RH/InGameUI/InGameChallengeTowerUI",
    "UI_RH/GameGuideUI",
    "UI_RH/UserInfoUI/OptionSetting_Window",
    "UI_RH/UserInfoUI/ChangeNickName_Window",
    "UI_RH/UserInfoUI/ChangeCharacter_Window",
    "UI_RH/UserInfoUI/ChangeFrame_Window",
    "UI_RH/EventUI/GrowPackageUI",
    "UI_RH/RankingUI/RankBattleEnemyInfo",
    "UI_RH/UnitUI/UnitBoard",
    "UI_RH/RaidUI/RealRaidEnterUI",
    "UI_RH/RaidUI/RealRaidHeroChangeUI",
    "UI_RH/ThreeBattleUI/ThreeBattle_SetParty",
    "UI_RH/ThreeBattleUI/ThreeBattle_GameEnter",
    "UI_RH/InGameUI/InGameThreeBattleUI",
    "UI_RH/RuleUI",
    "UI_RH/ResultUI/Result_RealRaidWin",
    "UI_RH/ResultUI/Result_RealRaidFail",
    "UI_RH/StageUI/QuickSweepUI",
    "UI_RH/ResultUI/RealPvPResult",
    "UI_RH/GuildUI/GuildMyInfoWindow",
    "UI_RH/GuildUI/GuildMemberInfoWindow",
    "UI_RH/BroUI/BroDetailInfo",
    "UI_RH/EventUI/LevelPackageUI",
    "UI_RH/EventUI/LevelPackageUI",
    "UI_RH/EventUI/LevelPackageUI",
    "UI_RH/HistoryUI",
    "UI_RH/RankBattleUI/RankBattle15_RankReward",
    "UI_RH/StageUI/UI_CaptureStgInfo",
    "UI_RH/RuleUI",
    "UI_RH/EventUI/OverlapPackageUI",
    "UI_RH/GachaUI/UI_PrmDrawItem",
    "UI_RH/UserInfoUI/PushOptionWindow",
    "UI_RH/GuildUI/GuildBossWeekRankInfo",
    "UI_RH/GuildUI/GuildBossWeekRankReward",
    "UI_RH/WorldBossUI/WorldBossRankReward",
    "UI_RH/RankingUI/WorldBossRankUI",
    "UI_RH/TitleUI/SelectServer2",
    "UI_RH/UnitUI/UI_SkinShop",
    "UI_RH/EventUI/UIEventPackage",
    "UI_RH/StageUI/UI_CtAtkStgEnterInfo",
    "UI_RH/EventUI/UIBirthday1StPackage",
    "UI_RH/EventUI/UIHolloweenPacakge",
    "UI_RH/EventUI/UIXMasPackage",
    "UI_RH/RankBattleUI/RankBattle_Select",
    "UI_RH/InventoryUI/ChargeWtBellWindow",
    "UI_RH/InfiniteTowerUI/UIInfiniteTower",
    "UI_RH/EventUI/UIValentinePackage",
    "UI_RH/EventUI/UIWhitePackage",
    "UI_RH/EventUI/UISpringPackage",
    "UI_RH/EventUI/UISpringPackage_2",
    "UI_RH/EventUI/UIMonthPackage",
    "UI_RH/EventUI/UIMonthPackage_2",
    "UI_RH/EventUI/UIMonthPackage_2",
    "UI_RH/InventoryUI/ChargeTeamExpWindow",
    "UI_RH/InventoryUI/ChargeTeamExpResult",
    "UI_RH/RequestUI/StgRequestUI",
    "UI_RH/RuleUI",
    "UI_RH/InventoryUI/UseEtcItemWindow",
    "UI_RH/EventUI/UIMonthLevelPackage",
    "UI_RH/ReinStgUI/ReinStg_Enter_UI",
    "UI_RH/RuleUI",
    "UI_RH/ReinStgUI/ReinBattleStartUI",
    "UI_RH/ReinStgUI/UnitViewrUI",
    "UI_RH/InGameUI/InGamePvpUI",
    "UI_RH/EventUI/FirstBuyPackage"
};

// Matters only for screens opened as MenuUI: ApplyDim shows no dim image for the other types
// whatever their kind.
constexpr UI_InfoType kNoDim[] = {
    UI_InfoType::InGameFreeCompanyUI_2, UI_InfoType::NormalWorld,  UI_InfoType::EliteWorld,
    UI_InfoType::DungeonMainUI,         UI_InfoType::Lobby_Menu,   UI_InfoType::Skill_InfoWindow,
    UI_InfoType::Post_Main,             UI_InfoType::SelectFreeCompanyHero, UI_InfoType::ChattingUI,
    UI_InfoType::FreeCompanyResultUI,   UI_InfoType::FreeCompanyBossResetUI, UI_InfoType::OptionSetting_Window,
    UI_InfoType::PushOptionWindow,
};

GameContext::Scene<UIManager> g_instance("UIManager");

// Gives the table index of a kind without checking it. UI_InfoType::Max and other values outside 0
// to kScreenCount - 1 must be turned away before the result is used as an index.
int Kind(UI_InfoType t) { return static_cast<int>(t); }

}  // namespace

const std::string& UIManager::LayoutPath(UI_InfoType kind) {
    // The function returns a reference, so the empty result for an out-of-range kind has to be an
    // object that outlives the call.
    static const std::string none;
    const int k = Kind(kind);
    return (k >= 0 && k < kScreenCount) ? kUIObjectArr[size_t(k)] : none;
}

ResolutionType UIManager::ResolutionFor(float r) {
    // Height over width, for example: 1080/1920 = 0.5625 gives 16:9, 1200/1920 = 0.625 matches
    // none of the tests and falls through to 16:10, 2/3 = 0.667 gives 3:2 and 768/1024 = 0.75
    // gives 4:3. A ratio of exactly 0.66 is still 16:10, and 0 counts as 16:9.
    if (r < 0.6f) return ResolutionType::Resolution16_9;
    if (r > 0.66f && r <= 0.7f) return ResolutionType::Resolution3_2;
    if (r > 0.7f) return ResolutionType::Resolution4_3;
    return ResolutionType::Resolution16_10;
}

bool UIManager::isNoDimKind(UI_InfoType kind) {
    return std::find(std::begin(kNoDim), std::end(kNoDim), kind) != std::end(kNoDim);
}

bool UIManager::exists() { return g_instance.get() != nullptr; }

UIManager& UIManager::instance() {
    if (UIManager* m = g_instance.get()) return *m;
    // Runs each time a manager has to be built, so also after releaseInstance, and before the
    // first layout is instantiated.
    RegisterScreenLayouts();
    eng::Object* root = tk::Layouts::Instantiate("2_UIMain");
    UIManager* m = root ? root->GetComponent<UIManager>() : nullptr;
    // Without a usable layout the game still gets a manager: the component goes on the layout's
    // root if there is one, otherwise on an empty object. Bind then leaves the references it
    // cannot find empty, and the bar and dim methods do nothing for those.
    if (!m) {
        platform::Log::Warning("UIManager: layout 2_UIMain has no screen manager; using a bare one");
        if (!root) root = eng::Object::Create("2_UIMain");
        m = root->AddComponent<UIManager>();
    }
    root->transform().setPosition({-2000.f, 0.f, 0.f});
    if (Main* main = Main::live(); main && main->object() && main->object()->parent())
        root->SetParent(main->object()->parent(), true);
    // Stored before Bind, so that a call to instance() made from there on finds this manager and
    // does not build a second one.
    g_instance.set(m);
    m->Bind();
    const eng::Vector2 screen = eng::Input::instance().screenSize();
    // A width of zero would divide by zero; the ratio 0 used in its place selects Resolution16_9.
    m->resolutionType = ResolutionFor(screen.x > 0.f ? screen.y / screen.x : 0.f);
    return *m;
}

void UIManager::releaseInstance() {
    UIManager* m = g_instance.get();
    // Forgotten before the object goes: from here exists() is false and instance() builds a new
    // manager, even while the old object still waits for its destruction.
    g_instance.forget();
    // Deferred: this may run inside a touch handler of one of its screens.
    if (m && m->object()) {
        m->object()->SetActive(false);
        eng::Object::Destroy(m->object());
    }
}

// References placed in the layout, found by name; each may be missing.
void UIManager::Bind() {
    eng::Object* root = object();
    if (!root) return;
    auto find = [root](const char* name) { return root->Find(name); };
    if (eng::Object* o = find("TopUI")) m_topUICont = o->GetComponent<TopUIControl>();
    if (eng::Object* o = find("BotUI")) m_botUICont = o->GetComponent<LobbyBotUIControl>();
    if (eng::Object* o = find("NoticeUI")) m_noticeUICont = o->GetComponent<NoticeUIControl>();
    if (eng::Object* o = find("GameUI")) m_pGameUI = o->GetComponent<GameUIControl>();
    if (eng::Object* o = find("AutoRetryUI")) m_AutoRetryUI = o->GetComponent<AutoRetryUI>();
    m_uiBackImg = find("BackImg");
}

void UIManager::OnDestroy() {
    // The old manager may be destroyed after a new one has taken its place, so only the current
    // instance may clear the reference.
    if (g_instance.get() == this) g_instance.forget();
}

void UIManager::Update() {
    // Counts down the quiet time after a got-item notice. When it runs out, the depth step returns
    // to 0, so the next notice starts again at the first depth; clamping the time to 0 keeps this
    // block from running again until it is set anew.
    if (m_fGetItemPopRunTime > 0.f) {
        m_fGetItemPopRunTime -= eng::Engine::instance().deltaTime();
        if (m_fGetItemPopRunTime <= 0.f) {
            m_fGetItemPopRunTime = 0.f;
            m_nGetItemPopZCount = 0;
        }
    }
}

// ---- queries ----

std::vector<UIBase*> UIManager::liveScreens() const {
    // Entries whose screen has been destroyed elsewhere read as null and are left out, so the
    // result can be shorter than m_pUIBaseList. Its last element is the newest live screen, which
    // need not be the top of the stack. The pointers are a snapshot: opening or closing screens
    // makes it out of date.
    std::vector<UIBase*> out;
    for (const auto& r : m_pUIBaseList)
        if (UIBase* s = r.get()) out.push_back(s);
    return out;
}

UIBase* UIManager::FindUIBase(UI_InfoType type) const {
    for (const auto& r : m_pUIBaseList)
        if (UIBase* s = r.get(); s && s->uiInfoType() == type) return s;
    return nullptr;
}

UIBase* UIManager::NowUiBase() const {
    // Goes by the stack, not by creation order. Null means either an empty stack or a top kind
    // whose screen is no longer alive.
    if (m_pUIStack.empty()) return nullptr;
    return FindUIBase(m_pUIStack.back());
}

// Counts living screens, hidden ones included. The stack may be longer, because a screen shown
// again adds an entry but no object.
int UIManager::GetBaseLitCount() const { return int(liveScreens().size()); }

bool UIManager::StackHolds(UI_InfoType kind) const {
    // Decides between re-use and creation in make_UI, and between hiding and destroying in
    // release_UI.
    return std::find(m_pUIStack.begin(), m_pUIStack.end(), kind) != m_pUIStack.end();
}

// ---- opening ----

void UIManager::ApplyDim(UI_Type type, UI_InfoType kind) {
    // Callers pass UI_Type::GameUI to force the dim image off, whatever type the screen really
    // has.
    const bool show = type == UI_Type::MenuUI && !isNoDimKind(kind);
    m_bUiBackShow = show;
    set_ActiveBackImg(show);
}

void UIManager::newUIMenu(UI_Type type, UI_InfoType infoType) {
    const std::vector<UIBase*> live = liveScreens();
    // The newest live screen must match in both type and kind for the old screens to stay; any
    // difference clears the list and the stack first. On a match make_UI can show the live screen
    // again.
    if (!live.empty() && (live.back()->uiType() != type || live.back()->uiInfoType() != infoType)) release_AllUI();
    if (type == UI_Type::TitleUI || type == UI_Type::GameUI) {
        // Title and game screens hide both bars and menu screens show them; other types leave the
        // bars as they are.
        hide_MenuUI(true);
        ApplyDim(UI_Type::GameUI, infoType);
    } else if (type == UI_Type::MenuUI) {
        hide_MenuUI(false);
        ApplyDim(type, infoType);
    } else {
        ApplyDim(UI_Type::GameUI, infoType);
    }
    make_UI(object(), type, infoType, {});
    ThirdPartyManager::instance().setUserView(infoType);
}

void UIManager::addUIMenu(UI_InfoType infoType, std::any obj) {
    addUIMenuByManager(infoType, std::move(obj));
    ThirdPartyManager::instance().setUserView(infoType);
}

void UIManager::addUIMenuByManager(UI_InfoType infoType, std::any obj) {
    const std::vector<UIBase*> live = liveScreens();
    // An added screen takes the type of the newest live screen, so a window opened over a battle
    // screen counts as GameUI and gets no dim image. With nothing alive it is a menu screen.
    UI_Type family = UI_Type::MenuUI;
    if (!live.empty()) family = live.back()->uiType();
    if (family == UI_Type::MenuUI) ApplyDim(family, infoType);
    else ApplyDim(UI_Type::GameUI, infoType);
    make_UI(object(), family, infoType, std::move(obj));
}

void UIManager::make_UI(eng::Object* parent, UI_Type type, UI_InfoType infoType, std::any obj) {
    // Being in the stack is not enough for re-use: if the screen itself is gone, the code falls
    // through and creates a new one.
    if (StackHolds(infoType)) {
        if (UIBase* live = FindUIBase(infoType)) {
            // Must come before the push below, because compacting removes every navigation window
            // entry, and the one being opened has to remain on top.
            if (infoType == UI_InfoType::SoStone_NaviWindow) CompactForNaviWindow();
            const float z = StackedZ(live, infoType);
            // The same kind now stands in the stack once more for a single object; release_UI
            // relies on this to hide the screen instead of destroying it while earlier entries
            // remain. Opened without arguments, the screen keeps the ones it had.
            m_pUIStack.push_back(infoType);
            PlaceAtZ(live, z);
            // A screen shown again shows what it is opened with now.
            if (obj.has_value()) live->m_Obj = std::move(obj);
            live->Recycle_BringIn();
            live->BringIn();
            return;
        }
    }
    eng::Object* o = create_UIObject(infoType);
    // A failed creation returns before the list and stack are touched, so neither ever names a
    // screen that was not built by this call.
    if (!o) return;
    UIBase* screen = o->GetComponent<UIBase>();
    if (!screen) {
        platform::Log::Warning("UIManager: layout " + LayoutPath(infoType) + " has no screen component");
        eng::Object::DestroyImmediate(o);
        return;
    }
    // The parent is set before the depth is read, since the local position is relative to it.
    if (parent) o->SetParent(parent, true);
    const int kind = Kind(infoType);
    // Read before PlaceAtZ moves the screen, and only at the first opening of the kind. The index
    // is within the table here, as create_UIObject returns null for other kinds.
    if (std::isnan(g_layoutZ[size_t(kind)])) g_layoutZ[size_t(kind)] = o->transform().localPosition().z;
    const float z = StackedZ(screen, infoType);
    m_pUIBaseList.emplace_back(screen);
    m_pUIStack.push_back(infoType);
    // Depth and base data are set before BringIn, so the screen already has its place, type, kind
    // and arguments when it is shown.
    PlaceAtZ(screen, z);
    screen->set_BaseData(type, infoType, std::move(obj));
    screen->BringIn();
}

// A screen opened over others that stay shown (the world map under a stage's window, the quick
// sweep under its result) lies in front of them all, controls and all; one opened over nothing
// shown lies where its layout puts it. Never nearer than the top and bottom bars.
float UIManager::StackedZ(const UIBase* screen, UI_InfoType infoType) const {
    const int kind = Kind(infoType);
    // Smaller z is nearer to the viewer. With layouts at depth 0, screens opened one over another
    // while all stay shown lie at 0, -12, -24, -36 and then -40, where the limit replaces -48. A
    // layout already nearer than the step keeps its depth: -20 over a screen at 0 stays -20.
    const float own = std::isnan(g_layoutZ[size_t(kind)]) ? 0.f : g_layoutZ[size_t(kind)];
    float z = own;
    for (const auto& r : m_pUIBaseList) {
        const UIBase* below = r.get();
        // The screen itself is skipped, or showing it again would move it another step forward
        // each time. Hidden or inactive screens do not count either.
        if (!below || below == screen || !below->isRun() || !below->object() || !below->object()->activeInHierarchy())
            continue;
        z = std::min(z, below->transform().localPosition().z - kScreenLayerStep);
    }
    return std::max(z, kNearestScreenZ);
}

void UIManager::PlaceAtZ(UIBase* screen, float z) {
    // Only the depth changes; x must be kept, because it is what tells a shown screen from a
    // hidden one.
    eng::Vector3 p = screen->transform().localPosition();
    p.z = z;
    screen->transform().setLocalPosition(p);
}

eng::Object* UIManager::create_UIObject(UI_InfoType infoType) {
    const int k = Kind(infoType);
    if (k < 0 || k >= kScreenCount) return nullptr;
    eng::Object* o = tk::Layouts::Instantiate(kUIObjectArr[size_t(k)]);
    // The only report of a missing layout; callers just see null.
    if (!o) platform::Log::Warning("UIManager: no layout " + kUIObjectArr[size_t(k)]);
    return o;
}

// Of A, X, A the A nearer the top leaves, and every earlier navigation window leaves.
void UIManager::CompactForNaviWindow() {
    std::vector<UI_InfoType> a(m_pUIStack.rbegin(), m_pUIStack.rend());  // index 0 = top
    // Entries are marked with Max rather than erased, so the indexes stay valid during the walk
    // from bottom to top. Marks made earlier affect later comparisons: A, X, A, X, A loses its
    // middle A and the X above it and becomes A, X, A. Fewer than three entries have no such
    // pattern, and the loop does not run.
    const int n = int(a.size());
    for (int j = n - 2; j >= 1; --j)
        if (a[size_t(j - 1)] != UI_InfoType::Max && a[size_t(j - 1)] == a[size_t(j + 1)]) a[size_t(j - 1)] = UI_InfoType::Max;
    m_pUIStack.clear();
    for (int i = n - 1; i >= 0; --i)
        if (a[size_t(i)] != UI_InfoType::SoStone_NaviWindow && a[size_t(i)] != UI_InfoType::Max) m_pUIStack.push_back(a[size_t(i)]);
}

void UIManager::addBotUIMenu(UI_InfoType infoType) {
    if (GetBaseLitCount() > 0) {
        // Touching the button of the screen already on top only shows it again; no second entry is
        // pushed.
        if (!m_pUIStack.empty() && m_pUIStack.back() == infoType) {
            if (UIBase* s = FindUIBase(infoType)) s->BringIn();
            return;
        }
        std::vector<UI_InfoType> kept;
        // Index 24 is the lobby's entry in the path table and 25 the unit list, so the lobby and
        // everything before it stay, plus CounterAttack. The test on the live screens below must
        // remain the exact counterpart of this one, or the stack would name destroyed screens.
        for (UI_InfoType k : m_pUIStack)
            if (Kind(k) < 25 || k == UI_InfoType::CounterAttack) kept.push_back(k);
        m_pUIStack = std::move(kept);
        for (int i = int(m_pUIBaseList.size()) - 1; i >= 0; --i) {
            UIBase* s = m_pUIBaseList[size_t(i)].get();
            if (!s) {
                m_pUIBaseList.erase(m_pUIBaseList.begin() + i);
                continue;
            }
            const int k = Kind(s->uiInfoType());
            if (k > 24 && s->uiInfoType() != UI_InfoType::CounterAttack) DestroyScreen(s);
        }
    }
    // Runs after the stack has been reduced, so it hides the screen that remains on top, for
    // example the lobby, before the new one opens.
    Dismiss_UI();
    addUIMenuByManager(infoType, {});
    ThirdPartyManager::instance().setUserView(infoType);
}

// ---- closing and showing ----

void UIManager::DestroyScreen(UIBase* screen) {
    // Only the live list and the object are handled here. The caller has to take the kind out of
    // m_pUIStack itself.
    screen->backPopUp();
    m_pUIBaseList.erase(std::remove_if(m_pUIBaseList.begin(), m_pUIBaseList.end(),
                                       [screen](const eng::Ref<UIBase>& r) { return r.get() == screen || !r.get(); }),
                        m_pUIBaseList.end());
    // The screen leaves the live list now; its object goes at the end of the frame, hidden.
    if (eng::Object* o = screen->object()) {
        o->SetActive(false);
        eng::Object::Destroy(o);
    }
}

void UIManager::release_UI() {
    // Tooltips close even when the stack is empty and nothing else happens.
    release_ItemInfo();
    if (m_pUIStack.empty()) return;
    const UI_InfoType top = m_pUIStack.back();
    m_pUIStack.pop_back();
    UIBase* s = FindUIBase(top);
    if (!s) return;
    // The kind still stands lower in the stack, so its screen is hidden and kept for the way back.
    // In A, B, A the first back hides A and leaves A, B.
    if (StackHolds(top)) {
        s->Recycle_Dismiss();
        s->Dismiss();
    } else if (m_pUIStack.empty() && top == UI_InfoType::Lobby_Menu) {
        // The lobby as last entry is put back, so going back never empties the stack below it; the
        // BringIn_UI that follows in the back handlers shows it again.
        m_pUIStack.push_back(UI_InfoType::Lobby_Menu);
        s->Recycle_Dismiss();
        s->Dismiss();
    } else {
        DestroyScreen(s);
    }
}

void UIManager::release_AllUI() {
    for (int i = int(m_pUIBaseList.size()) - 1; i >= 0; --i) {
        UIBase* s = m_pUIBaseList[size_t(i)].get();
        if (!s) continue;
        // Each screen gets its backPopUp call before its object is hidden and handed over for
        // destruction, as in DestroyScreen.
        s->backPopUp();
        if (eng::Object* o = s->object()) {
            o->SetActive(false);
            eng::Object::Destroy(o);
        }
    }
    m_pUIBaseList.clear();
    // The saved stack and the saved forms are left alone, so what save_UI recorded survives this
    // call.
    m_pUIStack.clear();
}

void UIManager::Dismiss_UI() {
    // Hides the top screen but leaves it in the list and the stack, so BringIn_UI can show it
    // again.
    if (UIBase* s = NowUiBase()) s->Dismiss();
}

void UIManager::Dismiss_AllUI() {
    for (UIBase* s : liveScreens()) s->Dismiss();
}

void UIManager::BringIn_UI() {
    if (UIBase* s = NowUiBase()) {
        s->BringIn();
        // The dim image still reflects the screen that was open before, so it is set again for the
        // one now on top.
        ApplyDim(s->uiType(), s->uiInfoType());
    }
}

void UIManager::BringIn_PreUI() {
    // Shows the screen just below the top, A in a stack A, B, without changing the stack or the
    // dim image. With fewer than two entries there is none.
    if (m_pUIStack.size() < 2) return;
    if (UIBase* s = FindUIBase(m_pUIStack[m_pUIStack.size() - 2])) {
        s->Recycle_BringIn();
        s->BringIn();
    }
}

void UIManager::TouchBackUIBtn() {
    // The order matters: BringIn_UI reads the top of the stack, which is the previous screen only
    // once release_UI has popped the current one.
    release_UI();
    BringIn_UI();
}

void UIManager::TouchDeviceBackBtn() {
    release_UI();
    BringIn_UI();
}

void UIManager::pop_ChangeNickName() {
    TimeManager* clock = TimeManager::instance();
    // Without a TimeManager there is no cooldown to ask about, and the window opens.
    if (clock && !clock->isNickChange()) return;
    addUIMenu(UI_InfoType::ChangeNickName_Window);
}

void UIManager::pop_ChangeCharacter() { addUIMenu(UI_InfoType::ChangeCharacter_Window); }

void UIManager::pop_ChangeFrame() { addUIMenu(UI_InfoType::ChangeFrame_Window); }

void UIManager::refreshMenuControl() {
    const std::vector<UIBase*> live = liveScreens();
    if (!live.empty()) live.back()->refreshValue();
}

// ---- battle hand-off ----

void UIManager::save_UI() {
    // All screens save first, because the loop below keeps only the kinds that have an entry in
    // UISaveQueue afterwards. From the stack A, B, C with no form for B, the saved stack is C, A,
    // top first, and load_UI restores A, C.
    for (UIBase* s : liveScreens()) s->Save_UI();
    m_pUISaveStack.clear();
    for (auto it = m_pUIStack.rbegin(); it != m_pUIStack.rend(); ++it)
        if (GameData::UISaveQueue.contains(*it)) m_pUISaveStack.push_back(*it);
}

// Each saved form goes to the screen rebuilt for its kind; a kind whose layout fails to build is
// skipped (logged) without shifting the others onto the wrong screens.
void UIManager::load_UI() {
    for (const auto& [kind, form] : GameData::UISaveQueue) {
        // The list grows only if make_UI built a new screen, which is then its last entry.
        // Otherwise the kind was already alive and was shown again, or building failed and the
        // lookup may return null.
        const size_t before = m_pUIBaseList.size();
        addUIMenuByManager(form.UIType, {});
        UIBase* screen = nullptr;
        if (m_pUIBaseList.size() > before) screen = m_pUIBaseList.back().get();
        else screen = FindUIBase(form.UIType);
        if (!screen) {
            platform::Log::Warning("UIManager: saved screen " + std::to_string(Kind(form.UIType)) + " could not be rebuilt");
            continue;
        }
        screen->m_SaveFormData = form;
        screen->Load_UI();
    }
    // Every rebuilt screen was shown as it was added, so all are hidden again here. The method
    // ends with nothing shown and both bars hidden; showing the top is a separate BringIn_UI call.
    Dismiss_AllUI();
    // Cleared only after the loop, whose form is a reference into this queue.
    GameData::UISaveQueue.clear();
    // The save stack holds the surviving entries top first; reading it from its top restores the
    // bottom-first order.
    m_pUIStack.assign(m_pUISaveStack.rbegin(), m_pUISaveStack.rend());
    m_pUISaveStack.clear();
    hide_TopUI(true);
    hide_BotBtn(true);
}

void UIManager::restartGame() {
    stopAutoRetry();
    release_AllUI();
    if (TopUIControl* top = TopUiCont()) top->init();
    hide_TopUI(true);
    hide_BotBtn(true);
    // Saved forms and saved stack are dropped together: load_UI rebuilds screens from the first
    // and takes their order from the second.
    GameData::UISaveQueue.clear();
    m_pUISaveStack.clear();
    Tutorial::instance().LevelLvUpTutoPlayCheck();
    if (GameUIControl* hud = GameUiCont()) hud->removeUnitIcon();
}

void UIManager::reset() {
    release_AllUI();
    m_pUISaveStack.clear();
    GameData::UISaveQueue.clear();
    // Has to agree with the bars shown below, because hide_MenuUI returns at once when asked for
    // the state this flag already holds. The layout depths in g_layoutZ are not reset.
    bAllHide = false;
    hide_TopUI(false);
    hide_BotBtn(false);
    hide_NoticeUI(false);
    set_ActiveBackImg(false);
    m_bUiBackShow = false;
    refreshCntAtkLevel = false;
    isToDoListOpen = true;
    touchMoveTime = 0.f;
    loadingLock = false;
    m_autoRetryStops = 0;
    const eng::Vector2 screen = eng::Input::instance().screenSize();
    resolutionType = ResolutionFor(screen.x > 0.f ? screen.y / screen.x : 0.f);
}

// ---- bars and dim image ----

void UIManager::hide_MenuUI(bool bHide) {
    // The flag follows this method and reset only; direct calls to hide_TopUI or hide_BotBtn
    // switch a bar without changing it.
    if (bHide == bAllHide) return;
    hide_TopUI(bHide);
    hide_BotBtn(bHide);
    bAllHide = bHide;
}

void UIManager::hide_TopUI(bool bHide) {
    if (TopUIControl* c = TopUiCont(); c && c->object()) c->object()->SetActive(!bHide);
}

void UIManager::hide_BotBtn(bool bHide) {
    if (LobbyBotUIControl* c = BotUiCont(); c && c->object()) c->object()->SetActive(!bHide);
}

void UIManager::hide_NoticeUI(bool bHide) {
    if (NoticeUIControl* c = NoticeUiCont(); c && c->object()) c->object()->SetActive(!bHide);
}

void UIManager::hide_TopUI_InGame(bool bHide) {
    hide_TopUI(bHide);
    // The dim image goes off whether the bar is being hidden or shown.
    m_bUiBackShow = false;
    set_ActiveBackImg(false);
}

void UIManager::set_ActiveBackImg(bool bActive) {
    if (eng::Object* o = m_uiBackImg.get()) o->SetActive(bActive);
}

bool UIManager::backImgActive() const {
    eng::Object* o = m_uiBackImg.get();
    return o && o->activeSelf();
}

void UIManager::checkMenuBack(UI_Type type, UI_InfoType infoType) { ApplyDim(type, infoType); }

void UIManager::SetTopUserKind(TopUIType kind) {
    // Choosing a kind also makes the bar visible, so a caller that wants it hidden must hide it
    // afterwards.
    hide_TopUI(false);
    if (TopUIControl* c = TopUiCont()) c->SetKind(kind);
}

void UIManager::set_AllUI() { set_AllUI(TopUIType::GoBell_Gold_WtBell); }

void UIManager::set_AllUI(TopUIType topType) {
    SetTopUserKind(topType);
    if (LobbyBotUIControl* c = BotUiCont()) c->update_ListButton();
}

void UIManager::updatePlayerInfo(TopUIControl::UpdateUserInfo type) {
    if (TopUIControl* c = TopUiCont()) c->userInfoUpdate(type);
    // Raised even when there is no top bar, and stays set until setRefreshCntAtkLevel or reset
    // clears it.
    if (type == TopUIControl::UpdateUserInfo::All || type == TopUIControl::UpdateUserInfo::Exp) refreshCntAtkLevel = true;
}
