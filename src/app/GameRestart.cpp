// The game's restart clean-up (a restart, a logout, a blocked account, a language change): one
// table, run in this order by GameContext::Restart, and the list of everything registered with the
// context that a restart leaves as it is. A member in neither makes the context's tests fail.
//
// Battle managers registered later stay in the kept list: the restart releases the battle through
// the battle state ReleaseBattle (the "BattleManager" step), not by making the managers anew.
#include <iterator>

#include "app/AccountManager.h"
#include "app/AssetManager.h"
#include "app/Main.h"
#include "app/MainState.h"
#include "battle/flow/BattleManager.h"
#include "data/context/GameContext.h"
#include "data/tables/TableDataManager.h"
#include "events/events/EventManager.h"
#include "modes/relay/ElbaManager.h"
#include "modes/free_company/FreeCompanyManager_2.h"
#include "modes/tap/TapManager.h"
#include "net/LobbyManager.h"
#include "net/NetSockets.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "shop/store/LevelPackageManager.h"
#include "social/town/TownManager.h"
#include "ui/PopupBridge.h"
#include "ui/Tutorial.h"
#include "ui/UIManager.h"

namespace {

const GameContext::RestartStep kRestart[] = {
    {"GameData", [] { GameData::OpenNaverCafe = false; }},
    // Closed and left in NONE: nothing reconnects until the title flow connects again.
    {"NetSockets", [] { NetSockets::instance().CloseSocket(); }},
    {"Main", [] { Main::instance().StopAllRoutines(); }},
    {"UIManager", [] { UIManager::instance().restartGame(); }},
    {"PopUpManager", [] { popupbridge::ReleaseAll(); }},
    // A battle of any mode is released, whatever its battle state, unless it is being released.
    {"BattleManager",
     [] {
         const MainState state = Main::instance().mainState;
         if (state >= MainState::LoadGame && state <= MainState::RebirthBattle &&
             BattleManager::instance().battleState != ::BattleState::ReleaseBattle)
             BattleManager::instance().set_BattleState(::BattleState::ReleaseBattle);
     }},
    {"TableDataManager", [] { TableDataManager::releaseTableData(); }},
    {"TapManager", [] { TapManager::releaseTapManager(); }},
    {"UserMain", [] { UserMain::releasePlayerData(); }},
    {"TutoManager", [] { Tutorial::instance().EndLive(); }},
    {"UITalkManager", [] { Tutorial::instance().DeleteLiveTalk(); }},
    {"GameData",
     [] {
         GameData::reset_GameData();
         GameData::reset_ShellData();
     }},
    {"ElbaManager", [] { ElbaManager::instance().init_Elba(); }},
    {"LobbyManager", [] { LobbyManager::instance().Init(); }},
    {"TownManager", [] { TownManager::instance().init_Town(); }},
    {"FreeCompanyManager_2", [] { FreeCompanyManager_2::instance().set_CompanyRelease(); }},
    {"AccountManager", [] { AccountManager::releaseInstance(); }},
    {"LevelPackageManager", [] { LevelPackageManager::instance().init(); }},
    // The next login's replies replace the event lists; the growth events and the popup day flags
    // only come again when the next account has some, so they go now.
    {"EventManager", [] { EventManager::instance().releaseAccountState(); }},
    {"AssetManager", [] { AssetManager::instance().releaseOnQuit(); }},
};

const GameContext::Kept kKept[] = {
    {"DefineClass", "the constants last loaded from the server's tables"},
    {"TextData", "the texts of the current language (a language change reloads them itself)"},
    {"PacketForm", "the request sequence number runs on for the whole process"},
    {"URLData", "the chosen server, its address and the device id; the login replaces the session"},
    {"SocketData", "the chosen server's socket address; the start button sets it again"},
    {"ChattingData", "the chat word list is loaded once per run"},
    {"NativeBinding", "the activity binding and the device's country"},
    {"DisableSystemUI", "the immersive-view requests of the activity"},
    {"CurrentLanguage", "the language stays; a language change sets it before its restart"},
    {"UtilMain", "a scratch result, written before every read"},
    {"AnimationComponent", "the clip last started, battle presentation"},
    {"MoreGamePopControl", "how the popup picks its first game; set by tests only"},
    {"NetManager", "the web queue: the restart's own requests go through it"},
    {"NativeListener", "the receiver of the activity's messages, bound once per run"},
    {"PlatformManager", "the platform bridge and its store products"},
    {"ThirdPartyManager", "the analytics first-time window"},
    {"PlatformNativeExtension", "the store plug-in, made once per run"},
    {"TitleManager", "its instance and fields outlive restarts (the cross-promotion popup once a run)"},
    {"StageManager", "the selected stage's monsters; the next stage start reply replaces them"},
    {"Main (dormant)", "never woken; the scene's Main is the one restarted"},
    {"PopUpManager (dormant)", "it shows no popup, so has none to close"},
    {"PopUpManager recorder", "what the popup stack was asked, kept by whoever drives the game"},
    {"TimeManager", "the game clock's gap to the server and the game speed"},
    {"AdmobManager", "scene component; a video in hand ends through its own callback"},
    {"RewardedAdsManager", "scene component; it keeps only the ad package's ids"},
    {"SoundManager", "the sound switches and the playing music"},
    {"TransManager", "the running tweens of the screens that stay"},
    {"ResourceManager", "local resources are the same after a restart"},
    {"FileDownManager", "the downloaded resource list is kept on disk"},
    {"MissionManager", "replaced by the next login's replies"},
    {"AutoMission", "a query of the mission lists, no state of its own"},
    {"GuildManager", "replaced by the next login's replies"},
    {"BroManager", "replaced by the next login's replies"},
    {"RankBattleManager", "battle mode state; a battle ends through ReleaseBattle"},
    {"ColosseumOfBloodManager", "battle mode state; a battle ends through ReleaseBattle"},
    {"RebirthManager", "battle mode state; a battle ends through ReleaseBattle"},
    {"ServerWorldBossManager", "battle mode state; a battle ends through ReleaseBattle"},
    {"RaidManager", "battle mode state; a battle ends through ReleaseBattle"},
    {"CameraManager", "battle presentation; released with the battle"},
    {"EffectManager", "battle presentation; released with the battle"},
    {"CastleManager", "battle presentation; released with the battle"},
    {"UnitManager", "battle units; released with the battle"},
    {"UnitPoolManager", "battle models; the battle's release empties the pool"},
    {"ThreeBattleManager", "battle mode state; a battle ends through ReleaseBattle"},
    {"ChallengeTowerManager", "battle mode state; a battle ends through ReleaseBattle"},
    {"InGameItemManager", "battle loot; released with the battle"},
    {"BattleTrace", "test support; off unless a test starts it"},
    {"RankBattle15Manager", "battle mode state; a battle ends through ReleaseBattle"},
    {"SkillManager", "battle skills; released with the battle"},
};

[[maybe_unused]] const bool g_installed = [] {
    GameContext::current().setRestartTable(kRestart, std::size(kRestart), kKept, std::size(kKept));
    return true;
}();

}  // namespace
