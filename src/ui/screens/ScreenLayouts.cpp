/*
 * Supplies the manager's root object and a plain fallback screen for kinds that have no layout of
 * their own. Other files add registrar functions to a shared map; RegisterScreenLayouts runs them
 * first and then offers a fallback for the path of each kind, which takes effect only where
 * nothing is registered yet. A fallback root carries MinimalScreen, which wires its button in
 * Awake, takes its title from the kind in set_BaseData and stores an empty form for the kinds that
 * outlive a battle. Registrars have to be added before RegisterScreenLayouts runs, or they are not
 * called.
 */
#include "ui/screens/ScreenLayouts.h"

#include <array>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "battle/flow/GameUIControl.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "player/records/GameData.h"
#include "player/records/WorldUIData.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/AutoRetryUI.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"

namespace {

// Indexed by the number of the UI_InfoType, so the order must follow the enum: a name left out in
// the middle shifts those after it. Too many names fail to compile, but too few do not; the last
// entries would then be null pointers, which UI_InfoTypeName can't turn into text. Insert a new
// name at the position of its enum member.
const std::array<const char*, UIManager::kScreenCount> kNames = {
    "TitleUI",
    "ServerSelect",
    "SetMemberMonUI",
    "InGameUI",
    "InGameBossUI",
    "InGamePvpUI",
    "InGameRankBattle15UI",
    "InGameElbaUI",
    "InGameFreeCompanyUI_2",
    "InGameGuildUI",
    "InGameRaidUI",
    "InGameRealRaidUI",
    "ElbaUI",
    "ElbaRuleUI",
    "ElbaEnterSetPartyUI",
    "TownUI",
    "TownRuleUI",
    "TownBattleUI",
    "NormalWorld",
    "EliteWorld",
    "DungeonMainUI",
    "DailyDungeon",
    "EquipDungeon",
    "TimeTowerUI",
    "Lobby_Menu",
    "UnitUI",
    "Unit_Main",
    "Material_InfoWindow",
    "Equipment_InfoWindow",
    "SoStone_NaviWindow",
    "Skill_InfoWindow",
    "NormalStageInfoEnter",
    "EliteStageInfoEnter",
    "NormalStageSetPartyEnter",
    "EliteStageSetPartyEnter",
    "GuildBattleEnter",
    "GuildBattleEnemyInfo",
    "UI_BossRaidEnter",
    "BattleWin",
    "BattleLose",
    "ResultSweep",
    "PvPWin",
    "PvPLose",
    "RankBattle15Win",
    "RankBattle15Lose",
    "ElbaWin",
    "ElbaLose",
    "Result_BossRaid",
    "Result_GuildBattle",
    "Dungeon_SelectLevel",
    "Inventory_Main",
    "Detail_InfoWindow",
    "RankBattle_Main",
    "RankBattle_Rule",
    "RankBattle_RankReward",
    "RankBattle_BattleHistory",
    "RankBattle_GameEnter",
    "RankBattle15_Main",
    "RankBattle15_Rule",
    "RankBattle15_BattleHistory",
    "RankBattle15_GameEnter",
    "RankBattle15_EnemyInfo",
    "RankBattle15_PartySet",
    "MissionList_Mission",
    "MissionList_TotalMission",
    "Post_Main",
    "Ranking_Main",
    "User_InfoWindow",
    "TownMakeUI",
    "SelectFreeCompanyHero",
    "LobbyShopUI",
    "CashShopUI",
    "GachaUI",
    "ChattingUI",
    "EventUI",
    "Challenge7",
    "PackageUI1",
    "PackageUI2",
    "GuildList",
    "GuildMain",
    "GuildEncourage",
    "GuildEncourageHis",
    "GuildBossRaid",
    "GuildBossRaidRule",
    "GuildBossRewardInfo",
    "GuildBossRaidYesterday",
    "GuildBattle",
    "GuildBattleRule",
    "GuildBattleRewardRule",
    "GuildBattleHistory",
    "GuildDefenseFirstTeamSet",
    "GuildBattleRankReward",
    "GuildBattleUserReward",
    "FreeCompanyResultUI",
    "FreeCompanyBossResetUI",
    "FreeCompanyGetItemUI",
    "TapMainUI",
    "BroUI",
    "NetDungeonMainUI",
    "RealRaidMainUI",
    "UnitBookLst",
    "ServerWorldBossUITitle",
    "ServerWorldBossRule",
    "ServerWorldBossEnter",
    "InGameServerWorldBossUI",
    "Result_ServerWorldBoss",
    "AlchemyGacha",
    "CounterAttack",
    "AlchemyChangeWindow",
    "ColosseumOfBlood",
    "ColosseumOfBloodRule",
    "ColosseumOfBloodGameEnter",
    "ColosseumOfBloodPartySet",
    "ColosseumOfBloodBattleHistory",
    "ColosseumOfBloodReward",
    "InGameColosseumUI",
    "ChallengerEnemyInfo",
    "ColosseumOfBloodLeagueResult",
    "ChallengeTower",
    "ChallengeTowerEnter",
    "ChallengeTowerRule",
    "ChallengeTowerResult",
    "ChallengeTowerShop",
    "InGameChallengeTowerUI",
    "GameGuideUI",
    "OptionSetting_Window",
    "ChangeNickName_Window",
    "ChangeCharacter_Window",
    "ChangeFrame_Window",
    "GrowEventUI",
    "RankBattleEnemyInfo",
    "UnitBoard",
    "RealRaidEnterUI",
    "RealRaidHeroChangeUI",
    "ThreeBattle_SetParty",
    "ThreeBattle_GameEnter",
    "InGameThreeBattleUI",
    "PvpRuleUI",
    "RealRaidWinUI",
    "RealRaidLoseUI",
    "QuickSweepUI",
    "RealPvPResult",
    "GuildMyInfoWindow",
    "GuildMemberInfoWindow",
    "BroDetailInfo",
    "LevelPackageUI1",
    "LevelPackageUI2",
    "LevelPackageUI3",
    "HistoryUI",
    "RankBattle15_RankReward",
    "UI_CaptureStgInfo",
    "CaptureWorld_Rule",
    "OverlapPackageUI",
    "PrmDrawItemUI",
    "PushOptionWindow",
    "GuildBossWeekRankInfo",
    "GuildBossWeekRankReward",
    "WorldBossRankReward",
    "WorldBossRankUI",
    "ServerSelect2",
    "UI_SkinShop",
    "UI_EventPackage",
    "UI_CtAtkStgLst",
    "BirthdayOnePackage",
    "HolloweenPacakge",
    "XMasPackage",
    "RankBattle_Select",
    "ChargeWtBellWindow",
    "InfiniteTower",
    "ValentinePackage",
    "WhitePackage",
    "SpringPackage",
    "SpringPackage_2",
    "MonthPackage",
    "MonthPackage_2",
    "MonthPackage_13",
    "ChargeTeamExpWindow",
    "ChargeTeamExpResult",
    "StgRequestUI",
    "RequestRuleUI",
    "UseEtcItemWindow",
    "MonthLevelPackage",
    "ReinStg_Enter_UI",
    "ReinStg_Rule_UI",
    "ReinBattleStartUI",
    "UnitViewrUI",
    "InGameRebirthUI",
    "FirstBuyPackage"
};

// The screens that keep a form across a battle (lobby, world maps, dungeons, hero and item
// windows, inventory, missions, guild, raid, arena, request and rebirth-stage screens).
constexpr int kSurvivors[] = {12, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 49, 50, 51, 52, 57, 63, 64,
                              79, 82, 86, 98, 99, 101, 106, 107, 178, 182};

// Gives the root object its name: "UI_RH/RuleUI" becomes "RuleUI". A path without a slash comes
// back whole, and one that ends in a slash gives an empty name.
std::string LastSegment(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The map lives inside the function so that it is built at the first call. Registrars are added
// while globals of other files are being initialised, in an order C++ does not fix between files,
// and a map at file scope might not exist yet. Being sorted by owner, it also gives the run order.
std::map<std::string, void (*)(), std::less<>>& Registrars() {
    static std::map<std::string, void (*)(), std::less<>> registrars;
    return registrars;
}

// Builds the manager's tree. The bars and the notice lie at z -50 and the retry panel at -60, well
// in front of screen parts at -1 or -2, while the dimming sprite lies behind at 10 and starts
// switched off.
eng::Object* BuildUIMain() {
    eng::Object* root = eng::Object::Create("2_UIMain");
    BuildTopUI(tk::Layouts::Node(root, "TopUI", {0.f, 290.f, -50.f}));
    BuildBotUI(tk::Layouts::Node(root, "BotUI", {-500.f, -290.f, -50.f}));
    BuildNoticeUI(tk::Layouts::Node(root, "NoticeUI", {0.f, 250.f, -50.f}));
    eng::Object* dim = tk::Layouts::SpriteNode(root, "BackImg", "Common_Dim", {0.f, 0.f, 10.f}, 1280, 800);
    dim->SetActive(false);
    eng::Object* gameUi = tk::Layouts::Node(root, "GameUI");
    // The HUD gets its two anchors directly as pointers, so these nodes must be made here together
    // with the component.
    GameUIControl* hud = gameUi->AddComponent<GameUIControl>();
    hud->m_InGameObj = tk::Layouts::Node(gameUi, "InGameObj");
    hud->m_pUnitIconTrans = tk::Layouts::Node(gameUi, "UnitIcon", {0.f, 0.f, -5.f});
    // Low and left of centre: over the party screen's free space under its hero grid and over the
    // empty field of a battle, where it covers none of the buttons the player may still touch.
    eng::Object* retry = tk::Layouts::Node(root, "AutoRetryUI", {-84.f, -130.f, -60.f});
    BuildAutoRetryUI(retry);
    // Comes last, so the bars, the HUD and the retry panel are in place before the manager
    // component exists.
    root->AddComponent<UIManager>();
    return root;
}

// The button names are what MinimalScreen::Awake searches for. A layout gets one of the two
// buttons and never both: the back button, or for the lobby the way to the story map.
eng::Object* BuildMinimal(const std::string& path, bool withBack) {
    eng::Object* root = eng::Object::Create(LastSegment(path));
    tk::Layouts::Label(root, "Title", {0.f, 280.f, -1.f});
    // Below the top bar's band (above y 240), which would hide it.
    if (withBack) tk::Layouts::Button(root, "BackBtn", {-450.f, 190.f, -1.f}, 80.f, 60.f, "Common_Back");
    // The lobby's way to the story map, until the lobby screen itself is built.
    else tk::Layouts::Button(root, "m_StoryBtn", {450.f, -200.f, -1.f}, 120.f, 120.f, "Lobby_Story");
    root->AddComponent<MinimalScreen>();
    return root;
}

}  // namespace

// Adding the same owner again replaces its registrar, so an owner name must be unique among the
// files. The result is always true and carries no information; it exists so that the call can
// initialise a constant at load time.
bool AddScreenLayouts(std::string_view owner, void (*registrar)()) {
    Registrars().insert_or_assign(std::string(owner), registrar);
    return true;
}

// Returns a copy, so registrars added later do not appear in a list already taken.
std::vector<std::pair<std::string, void (*)()>> ScreenLayoutRegistrars() {
    return {Registrars().begin(), Registrars().end()};
}

// Negative numbers and those from kScreenCount up give an empty view. The view points at a string
// literal, so it stays valid for the whole run.
std::string_view UI_InfoTypeName(UI_InfoType kind) {
    const int k = static_cast<int>(kind);
    return (k >= 0 && k < UIManager::kScreenCount) ? std::string_view(kNames[size_t(k)]) : std::string_view();
}

// Compares plain enum numbers, which are also positions in kNames: 24 is Lobby_Menu and survives,
// 13 is ElbaRuleUI and does not. A member inserted into the middle of the enum therefore means
// renumbering kSurvivors as well as extending kNames.
bool SurvivesBattle(UI_InfoType kind) {
    const int k = static_cast<int>(kind);
    for (int s : kSurvivors)
        if (s == k) return true;
    return false;
}

void RegisterScreenLayouts() {
    tk::Layouts::RegisterDefault("2_UIMain", &BuildUIMain);
    // The screens built so far, ahead of the minimal layout of their kinds.
    for (const auto& [owner, registrar] : Registrars()) registrar();
    std::set<std::string> done;
    for (int k = 0; k < UIManager::kScreenCount; ++k) {
        const std::string& path = UIManager::LayoutPath(static_cast<UI_InfoType>(k));
        // Several kinds can share one path, as the rule screens do. Only the first kind met
        // registers the fallback, and that kind also decides about the back button.
        if (!done.insert(path).second) continue;
        const bool withBack = k != static_cast<int>(UI_InfoType::Lobby_Menu);
        // Captures a copy of the path, because the builder can run long after this loop has ended.
        tk::Layouts::RegisterDefault(path, [path, withBack] { return BuildMinimal(path, withBack); });
    }
}

// Looks for both buttons and wires whichever exists, so the same class serves the lobby and the
// other fallbacks.
void MinimalScreen::Awake() {
    if (eng::Object* back = object()->Find("BackBtn"))
        if (auto* t = back->GetComponent<tk::TouchItem>()) t->AddClick([] { UIManager::instance().TouchBackUIBtn(); });
    if (eng::Object* story = object()->Find("m_StoryBtn"))
        if (auto* t = story->GetComponent<tk::TouchItem>())
            t->AddClick([] {
                // The world data is set before the map screen is added, so it is in place when
                // that screen starts. The lambda keeps no pointer to this screen, so the calls
                // after Dismiss_UI do not depend on it still being there.
                GameData::WorldUIData = std::make_shared<WorldUIData>(WorldOpenType::Scenario, DungeonType::Normal);
                UIManager& ui = UIManager::instance();
                ui.Dismiss_UI();
                ui.addUIMenu(UI_InfoType::NormalWorld);
            });
}

// The title is set here and not in the builder, because a layout shared by several kinds learns
// its kind only now. If there is no text for the kind, its enum name is shown; a kind out of range
// would give an empty title.
void MinimalScreen::set_BaseData(UI_Type type, UI_InfoType infoType, std::any obj) {
    UIBase::set_BaseData(type, infoType, std::move(obj));
    if (eng::Object* title = object() ? object()->Find("Title") : nullptr)
        if (auto* mesh = title->GetComponent<tk::TextMesh>())
            mesh->setText(TextData::getUIInfoText(infoType).value_or(std::string(UI_InfoTypeName(infoType))));
}

// For a surviving kind it stores a form that holds the kind and otherwise only zeros and empty
// values, once in the member and once in the shared queue under that kind. Other kinds leave both
// untouched.
void MinimalScreen::Save_UI() {
    if (!SurvivesBattle(uiInfoType())) return;
    m_SaveFormData = UISaveForm(uiInfoType(), 0, 0, {}, {}, {}, {});
    GameData::UISaveQueue.set(uiInfoType(), m_SaveFormData);
}

// There is nothing to restore from an empty form, so this only counts the calls, which loadCount
// reports.
void MinimalScreen::Load_UI() { ++m_loads; }
