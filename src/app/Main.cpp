#include "app/Main.h"
#include "ui/ScreenParts.h"

#include "app/DebugManager.h"

#include <array>
#include <string>

#include "app/AssetManager.h"
#include "app/DisableSystemUI.h"
#include "app/ResourceManager.h"
#include "app/SoundManager.h"
#include "app/TimeManager.h"
#include "net/AdManagers.h"
#include "app/TitleManager.h"
#include "app/AccountManager.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/fx/CameraManager.h"
#include "battle/flow/CastleManager.h"
#include "battle/flow/EffectManager.h"
#include "data/context/GameContext.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Scenes.h"
#include "engine/SystemInfo.h"
#include "modes/relay/ElbaManager.h"
#include "modes/free_company/FreeCompanyManager_2.h"
#include "modes/raid/RaidManager.h"
#include "modes/tap/TapManager.h"
#include "modes/league/ColosseumOfBloodManager.h"
#include "modes/arena/RankBattleManager.h"
#include "net/LobbyManager.h"
#include "net/NativeBinding.h"
#include "net/NetManager.h"
#include "net/NetSockets.h"
#include "net/PlatformManager.h"
#include "net/URLData.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "ui/AutoRetryUI.h"
#include "shop/store/LevelPackageManager.h"
#include "social/town/TownManager.h"
#include "toolkit/GUICamera.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/PopupBridge.h"
#include "ui/Tutorial.h"
#include "ui/UIManager.h"

namespace {

// Indexed by the numeric value of MainState, so a state added to the enum needs its name at the
// same position here.
constexpr std::array<std::string_view, 34> kStateNames = {
    "None", "CheckLang", "Init", "Title", "Intro", "Menu", "LoadGame", "Game", "LoadUserBattle", "UserBattle",
    "LoadElbaBattle", "ElbaBattle", "LoadGuildBattle", "GuildBattle", "FreeCompany", "LoadRaidBattle", "GuildRaid",
    "LoadRealRaid", "RealRaid", "LoadThreeUserBattle", "ThreeUserBattle", "LoadRankBattle15", "RankBattle15",
    "ServerWorldBoss", "ServerWorldBossBattle", "LoadCTBoss", "CTBossBattle", "LoadColosseumOfBloodBattle",
    "ColosseumOfBloodBattle", "LoadChallengeTower", "ChallengeTowerBattle", "LoadRebirthBattle", "RebirthBattle",
    "EndGame"};

// The application object of the scene "Game" once found or woken.
GameContext::Scene<Main> g_main("Main");
// What callers reach before that scene exists: never woken, it only holds what it is told.
GameContext::Member<Main> g_dormant("Main (dormant)");
// Every application object there is, the dormant ones among them (main thread): with none beside
// the dormant one there is nothing to search the scene for.
int g_mainsMade = 0;
GameContext::State g_systemUi("DisableSystemUI", [] { DisableSystemUI::s_requests = 0; });

bool Is(MainState s, std::initializer_list<MainState> list) {
    for (MainState m : list)
        if (m == s) return true;
    return false;
}

// Picks the language for a first run or an unusable saved one. For Chinese the country decides,
// not the script: "TW" is lowered to "tw" and gives zh_tw, while any country without "tw" in it
// gives zh_cn. Languages not listed fall back to English.
SupportLanguage FromSystemLanguage() {
    using eng::SystemLanguage;
    switch (eng::SystemInfo::systemLanguage) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional: {
            std::string country = NativeBinding::getCountry();
            // The cast matters: std::tolower is undefined for negative values, which a plain char
            // may hold.
            for (char& c : country) c = char(std::tolower(static_cast<unsigned char>(c)));
            return country.find("tw") != std::string::npos ? SupportLanguage::zh_tw : SupportLanguage::zh_cn;
        }
        case SystemLanguage::French: return SupportLanguage::fr;
        case SystemLanguage::German: return SupportLanguage::de;
        case SystemLanguage::Indonesian: return SupportLanguage::id;
        case SystemLanguage::Japanese: return SupportLanguage::ja;
        case SystemLanguage::Korean: return SupportLanguage::ko;
        case SystemLanguage::Portuguese: return SupportLanguage::pt;
        case SystemLanguage::Spanish: return SupportLanguage::es;
        case SystemLanguage::Thai: return SupportLanguage::th;
        default: return SupportLanguage::en;
    }
}

}  // namespace

void RegisterGameScene() {
    eng::SceneManager::instance().RegisterScene("Game", [] {
        eng::Object* root = eng::Object::Create("Game");
        eng::Object::Create("TimeManager", root)->AddComponent<TimeManager>();
        eng::Object* cam = eng::Object::Create("GUICamera", root);
        cam->transform().setPosition({-2000.f, 0.f, 0.f});
        tk::GUICamera* gui = cam->AddComponent<tk::GUICamera>();
        CameraManager::Make(root, gui);
        eng::Object* popups = eng::Object::Create("PopUpManager", root);
        // The popup stack stands at the GUI camera's own position, so the two offsets belong
        // together.
        popups->transform().setPosition({-2000.f, 0.f, 0.f});
        popupbridge::AttachManager(popups);
        eng::Object* main = eng::Object::Create("Main", root);
        main->AddComponent<Main>();
        main->AddComponent<DebugManager>();
        eng::Object::Create("AdmobManager", root)->AddComponent<AdmobManager>();
        eng::Object::Create("RewardedAdsManager", root)->AddComponent<RewardedAdsManager>();
    });
}

// A value outside the table gives an empty name instead of reading past the array.
std::string_view MainStateName(MainState state) {
    const int v = static_cast<int>(state);
    return (v >= 0 && v < int(kStateNames.size())) ? kStateNames[size_t(v)] : std::string_view();
}

Main::Main() { ++g_mainsMade; }

Main::~Main() { --g_mainsMade; }

// Returns the registered Main, or searches for one that has not woken. With only the dormant
// object made, the count is 1 - 1 = 0 and there is no search; with a scene object beside it, 2 - 1
// = 1 and the search may run.
Main* Main::live() {
    if (Main* m = g_main.get()) return m;
    // A woken Main registers itself; the search only finds one that never woke (inactive), so
    // once a frame is enough for the many callers that ask before the scene exists. A world with
    // no application object beside the dormant one (a headless battle, a tool) is not searched.
    if (g_mainsMade - (g_dormant.find() ? 1 : 0) <= 0) return nullptr;
    if (!g_main.searchDue(eng::Engine::instance().frameCount())) return nullptr;
    if (Main* found = eng::FindObjectOfType<Main>(true)) {
        // Registered before waking, so that code reached from WakeUp gets this object from
        // instance() and not the dormant one. If its Awake comes later, m_bInit turns the second
        // WakeUp into a no-op.
        g_main.set(found);
        found->WakeUp();
        return found;
    }
    return nullptr;
}

// The answer changes from the dormant object to the scene's Main once that is found, so a
// reference kept across the scene load may point to the wrong one.
Main& Main::instance() {
    if (Main* m = live()) return *m;
    return g_dormant.get();
}

void Main::Awake() {
    // A second object is neither registered nor woken, so the first one keeps its state and its
    // language setup.
    if (Main* other = g_main.get(); other && other != this) {
        platform::Log::Warning("Main: a second application object is ignored");
        return;
    }
    g_main.set(this);
    WakeUp();
}

void Main::OnDestroy() {
    // Passes itself, because an ignored second object is destroyed through here too.
    g_main.forget(this);
}

void Main::WakeUp() {
    if (m_bInit) return;
    eng::Engine::instance().setTargetFrameRate(30);
    if (eng::Object* o = object()) {
        // Persistence is asked for at the top of the tree, so the managers created beside Main
        // under the same root stay with it.
        eng::Object* root = o;
        while (root->parent()) root = root->parent();
        root->DontDestroyOnLoad();
    }
    m_bInit = true;
    LanguageSetup();
}

// Runs at first waking and again after a language change. It stays in CheckLang until the text
// sprites are loaded; their callback enters Init, and the next Dispatch moves on to Title.
void Main::LanguageSetup() {
    set_State(MainState::CheckLang);
    platform::Settings& settings = platform::Settings::instance();
    std::optional<SupportLanguage> saved;
    if (settings.HasKey(LanguageKey)) {
        // A stored number that matches no supported language leaves saved empty; the system
        // language is then chosen and written over the bad value.
        saved = SupportLanguageFromNumber(settings.GetInt(LanguageKey));
        if (!saved) platform::Log::Warning("Main: saved language is not supported; choosing again");
    }
    language = saved ? *saved : FromSystemLanguage();
    if (!saved) settings.SetInt(LanguageKey, static_cast<int>(language));
    // The text store is set up before the three local texts are loaded into it in order; a text
    // that cannot be loaded is skipped.
    TextData::InitTextData();
    for (std::string_view name : {"TextData", "TextData2", "TextData3"})
        if (auto text = ResourceManager::LoadLocalText(language, name)) TextData::LoadTextData(*text);
    // The sprite load can finish after this object is gone, so the callback checks the Ref first.
    eng::Ref<Main> self(this);
    AssetManager::instance().LoadTextSpriteCollection(language, [self] {
        if (Main* m = self.get()) m->set_State(MainState::Init);
    });
}

void Main::Start() {
    eng::SystemInfo::screenSleepAllowed = false;
    platform::Settings& settings = platform::Settings::instance();
    // A saved choice wins over the memory size. A device at or below 2048 gets the mode switched
    // on and saved, so later starts take the first branch; a larger one saves nothing and is
    // measured again next time.
    if (settings.HasKey(LowModeKey)) m_bLowMode = settings.GetInt(LowModeKey) == 1;
    else if (eng::SystemInfo::systemMemorySize <= 2048) setLowModeOption(true);
    memoryGC();
}

// Only records and saves the choice. The texts change when LanguageSetup runs again, as it does in
// restartGame(true), so this has to be called first.
void Main::setLanguage(SupportLanguage lang) {
    if (lang == language) return;
    language = lang;
    platform::Settings::instance().SetInt(LanguageKey, static_cast<int>(lang));
}

void Main::setLowModeOption(bool on) {
    // Leaving early on an unchanged value keeps ChangeFlag for real changes.
    if (on == m_bLowMode) return;
    m_bLowMode = on;
    platform::Settings::instance().SetInt(LowModeKey, on ? 1 : 0);
    LobbyManager::instance().ChangeFlag = true;
}

void Main::memoryGC() { AssetManager::instance().UnloadUnusedAssets(); }

void Main::OnApplicationFocus(bool focused) {
    if (focused) DisableSystemUI::DisableNavUI();
}

// ---- state machine ----

void Main::set_State(MainState state) {
    platform::Log::Debug(std::string("Main set_State:") + std::string(MainStateName(state)));
    // Set before the listener and the entry work, since both may read the current state.
    mainState = state;
    if (onStateEntered) onStateEntered(state);
    // The draw ticker runs over the menu screens only; back in them it shows again.
    UIManager::instance().hide_NoticeUI(state != MainState::Menu && state != MainState::EndGame);
    // Entry work may change mainState again: after set_State(EndGame) the caller reads Menu.
    EnterState(state);
}

// Takes the plain number of a BattleState, as EnterState passes it; renumbering that enum means
// changing the calls there.
void Main::EnterBattleState(int state) { BattleManager::instance().set_BattleState(static_cast<::BattleState>(state)); }

// Finds the map through the selected stage's table row. With no stage or no row it logs a warning
// and loads nothing, and the main state stays as it was set.
void Main::LoadSelectedStageMap() {
    if (!GameData::SelectStage) {
        platform::Log::Warning("Main: no stage selected for the battle map");
        return;
    }
    const StageTableData* row = TableDataManager::instance().get_StageTableData(GameData::SelectStage->stageIndex());
    if (!row) {
        platform::Log::Warning("Main: no stage row " + std::to_string(GameData::SelectStage->stageIndex()));
        return;
    }
    CastleManager::instance().LoadMap(row->mapID());
}

// Runs once per set_State. Load states only start their map, and Dispatch gives them no frame
// work. Battle states hand a starting state to the battle manager and break out to the shared
// unload at the end; the others return directly.
void Main::EnterState(MainState state) {
    CastleManager& castle = CastleManager::instance();
    // Cleared by GuildRaid and RealRaid, which enter their battle without unloading unused assets.
    bool battleEntry = true;
    switch (state) {
        case MainState::Init:
            SoundManager::instance().PlayBGM(SoundIndex::BGM_Title);
            NativeListener::instance().init();
            return;
        case MainState::Title: TitleManager::instance().setState(TITLESTATE::Init); return;
        case MainState::Menu: {
            UIManager& ui = UIManager::instance();
            // The menu is created before the player info is refreshed, so the refresh has the new
            // screen to fill.
            ui.newUIMenu(UI_Type::MenuUI, UI_InfoType::Lobby_Menu);
            ui.updatePlayerInfo(TopUIControl::UpdateUserInfo::All);
            GameData::LoadGamePlayerPrefs();
            ColosseumOfBloodManager::instance().SendChallengersList();
            return;
        }
        case MainState::LoadGame:
        case MainState::LoadRaidBattle:
        case MainState::LoadCTBoss: LoadSelectedStageMap(); return;
        case MainState::LoadUserBattle: castle.LoadMap(504); return;
        case MainState::LoadElbaBattle: castle.LoadMap(503); return;
        case MainState::LoadGuildBattle: castle.LoadMap(505); return;
        case MainState::LoadRealRaid: castle.LoadMap(static_cast<int>(RaidManager::instance().MapTableID)); return;
        case MainState::LoadThreeUserBattle: castle.LoadMap(509); return;
        case MainState::LoadRankBattle15: castle.LoadMap(511); return;
        case MainState::ServerWorldBoss: castle.LoadMap(606); return;
        case MainState::LoadColosseumOfBloodBattle: castle.LoadMap(512); return;
        case MainState::LoadChallengeTower: castle.LoadMap(608); return;
        case MainState::LoadRebirthBattle: castle.LoadMap(609); return;
        case MainState::Game: EnterBattleState(1); break;
        case MainState::UserBattle: EnterBattleState(15); break;
        case MainState::ElbaBattle: EnterBattleState(29); break;
        case MainState::GuildBattle: EnterBattleState(33); break;
        case MainState::GuildRaid:
            EnterBattleState(38);
            battleEntry = false;
            break;
        case MainState::RealRaid:
            // The selected stage is reset before the battle state is entered, so the battle does
            // not start on the old selection.
            GameData::init_SelectStage();
            EnterBattleState(42);
            battleEntry = false;
            break;
        case MainState::ThreeUserBattle: EnterBattleState(50); break;
        case MainState::RankBattle15: EnterBattleState(23); break;
        case MainState::ServerWorldBossBattle: EnterBattleState(57); break;
        case MainState::CTBossBattle: EnterBattleState(61); break;
        case MainState::ColosseumOfBloodBattle: EnterBattleState(70); break;
        case MainState::ChallengeTowerBattle: EnterBattleState(74); break;
        case MainState::RebirthBattle: EnterBattleState(19); break;
        case MainState::EndGame: {
            UIManager& ui = UIManager::instance();
            ui.release_UI();
            ui.load_UI();
            ui.BringIn_UI();
            ui.updatePlayerInfo(TopUIControl::UpdateUserInfo::All);
            // Assigned directly, not through set_State: the Menu entry above does not run, so no
            // second menu is built and the preferences are saved below instead of loaded. The
            // listener has heard only of EndGame.
            mainState = MainState::Menu;
            GameData::SaveGamePlayerPrefs();
            return;
        }
        default: return;
    }
    if (battleEntry) memoryGC();
}

// ---- frame ----

void Main::Update() {
    // The back key goes first, so a state it changes is the one Dispatch runs in this same frame.
    HandleBackKey();
    Dispatch();
}

// Offers to quit at any time before Menu; from Menu on, only when the lobby is the top screen.
// Otherwise the key has no effect.
void Main::QuitRule() {
    UIBase* top = UIManager::instance().NowUiBase();
    if (mainState < MainState::Menu || (top && top->uiInfoType() == UI_InfoType::Lobby_Menu))
        NativeBinding::onAppQuitDialog(TextData::PopUpText.get(5));
}

// Tries the rules from the most to the least pressing, and the first match uses up the key. Moving
// a block changes which screen answers.
void Main::HandleBackKey() {
    if (!eng::Input::instance().backKeyDown()) return;
    // While a tutorial plays or a request is out, the key closes nothing, as that would break the
    // step or the reply being waited for; only the quit question may come up.
    if (Tutorial::instance().IsPlay() || NetManager::instance().bConnecting) {
        QuitRule();
        return;
    }
    // An AgreePop on top is not closed by the key; the rules below then apply as if no popup were
    // open.
    if (popupbridge::PopupCount() > 0 && popupbridge::TopPopupKind() != PopUpUI::AgreePop) {
        popupbridge::BackTopPopup();
        return;
    }
    UIManager& ui = UIManager::instance();
    if (ui.loadingLock) return;
    UIBase* top = ui.NowUiBase();
    // Before the minimum tutorial stage is cleared these battles do not pause here; the key falls
    // through to the general rules.
    if (Is(mainState, {MainState::Game, MainState::ElbaBattle, MainState::CTBossBattle, MainState::ChallengeTowerBattle}) &&
        UserMain::instance().check_MinimumTutoStageClear()) {
        // Fewer than two base screens means nothing is open over the battle, so the key pauses it;
        // otherwise it closes the top screen, if that allows it.
        if (ui.GetBaseLitCount() < 2) BattleManager::instance().pauseGamePop();
        else if (top && top->Check_BackKeyEvent()) ui.TouchDeviceBackBtn();
        return;
    }
    if (mainState == MainState::FreeCompany) {
        if (ui.GetBaseLitCount() > 1) {
            if (top) top->DeviceBackBtn();
        } else {
            FreeCompanyManager_2::instance().back_FreeCompany();
        }
        return;
    }
    // With one base screen left there is nothing to go back to, so only the quit rule applies.
    // Everything below can count on a screen underneath.
    if (ui.GetBaseLitCount() < 2) {
        QuitRule();
        return;
    }
    if (!top || !top->Check_BackKeyEvent()) return;
    // During auto retry the key goes to the retry control and leaves the screen open.
    if (GameData::bAutoRetry) {
        if (AutoRetryUI* retry = ui.autoRetryUI()) retry->AutoBtnUI();
        return;
    }
    // Exceptions by screen. Those that just return swallow the key, so a battle result, for
    // instance, cannot be closed past its own buttons.
    switch (top->uiInfoType()) {
        case UI_InfoType::SetMemberMonUI: NativeBinding::onAppQuitDialog(TextData::PopUpText.get(5)); return;
        case UI_InfoType::TownBattleUI:
        case UI_InfoType::Lobby_Menu:
        case UI_InfoType::BattleWin:
        case UI_InfoType::BattleLose:
        case UI_InfoType::Result_BossRaid:
        case UI_InfoType::ThreeBattle_GameEnter:
        case UI_InfoType::RealRaidWinUI:
        case UI_InfoType::RealRaidLoseUI:
        case UI_InfoType::RealPvPResult: return;
        case UI_InfoType::DungeonMainUI:
            // The two animation checks differ: this screen refuses the key only while its
            // animation runs, whereas ResultSweep accepts it only once the animation has ended.
            if (top->uiAniState() != UIBase::UIAniState::Run) ui.TouchDeviceBackBtn();
            return;
        case UI_InfoType::ResultSweep:
            if (top->uiAniState() == UIBase::UIAniState::End) ui.TouchDeviceBackBtn();
            return;
        case UI_InfoType::Inventory_Main: top->DeviceBackBtn(); return;
        // Their own close: the settings window applies low-end mode, the push window hands its flags on.
        case UI_InfoType::OptionSetting_Window:
        case UI_InfoType::PushOptionWindow:
            if (tk::UIInput::acceptsInput()) top->DeviceBackBtn();
            return;
        case UI_InfoType::RealRaidEnterUI:
            // Leaving is refused while the room is still loading.
            if (RaidManager::instance().roomState != RoomState::LOAD_WAIT) ui.TouchDeviceBackBtn();
            return;
        default:
            if (tk::UIInput::acceptsInput()) ui.TouchDeviceBackBtn();
            return;
    }
}

// Gives the current state its frame. States not listed, such as CheckLang and the Load states,
// wait for something else to move them on.
void Main::Dispatch() {
    eng::Input& in = eng::Input::instance();
    switch (mainState) {
        case MainState::Init: set_State(MainState::Title); return;
        case MainState::Title: {
            TitleManager& title = TitleManager::instance();
            if (title.state() == TITLESTATE::MoreGame) title.check_MoreGameDataLoad();
            return;
        }
        case MainState::Menu:
            if (in.GetMouseButtonDown()) {
                // Low mode drops the touch effect but keeps the sound.
                if (!m_bLowMode) {
                    // Without a GUI camera the raw screen position is used as it is.
                    eng::Vector3 w{in.mousePosition().x, in.mousePosition().y, 0.f};
                    if (tk::GUICamera* cam = tk::GUICamera::Main()) w = cam->ScreenToWorldPoint(in.mousePosition());
                    EffectManager::instance().showTocuchEffect(w);
                }
                SoundManager::instance().PlaySound(SoundIndex::Menu_button);
            }
            return;
        case MainState::Game:
        case MainState::UserBattle:
        case MainState::ElbaBattle:
        case MainState::GuildBattle:
        case MainState::GuildRaid:
        case MainState::RealRaid:
        case MainState::ThreeUserBattle:
        case MainState::CTBossBattle:
        case MainState::ChallengeTowerBattle:
        case MainState::RebirthBattle:
            // The frame's touches reached the battle in the input stage (routeBattleTouches).
            BattleManager::instance().Update_BattleManager();
            return;
        case MainState::RankBattle15:
        case MainState::ServerWorldBossBattle:
        case MainState::ColosseumOfBloodBattle: BattleManager::instance().Update_BattleManager(); return;
        case MainState::FreeCompany:
            if (in.GetMouseButtonDown())
                if (CameraManager* cam = CameraManager::instance()) cam->updateFreeCompanyCamera();
            return;
        default: return;
    }
}

// ---- battle touches ----

namespace {
struct Press {
    bool began = false, ended = false;
    eng::Vector2 pos;
};
// Reads the first touch, or the mouse when there is no touch. For a finger that is held or moving
// both flags stay false, so callers act only on the edges of a press.
Press FramePress() {
    eng::Input& in = eng::Input::instance();
    Press p;
    if (in.touchCount() > 0) {
        const eng::Touch& t = in.GetTouch(0);
        p.began = t.phase == eng::TouchPhase::Began;
        p.ended = t.phase == eng::TouchPhase::Ended;
        p.pos = t.position;
    } else {
        p.began = in.GetMouseButtonDown();
        p.ended = in.GetMouseButtonUp();
        p.pos = in.mousePosition();
    }
    return p;
}

// A press over the interface is the interface's.
bool OverHud(eng::Vector2 p) {
    const CameraManager* cam = CameraManager::instance();
    // With no camera manager nothing counts as interface, and the press goes to the battle.
    return cam && cam->checkUIEvent(p);
}

// The battle touch routing runs in the input stage, ahead of the touch dispatch: a release reaches
// the battle before a widget's release handler of the same frame (the challenge tower's portrait
// tap relies on it), and the battle frame then sees the press.
const eng::FrameStage kBattleTouchStage(eng::Stage::Input, [] { Main::routeBattleTouches(); });
}  // namespace

void Main::routeBattleTouches() {
    // The scene's application object, else the one that answered before the scene (tests stand a
    // battle without the scene); none made yet routes nothing.
    Main* m = live();
    // Uses find and not get, so routing touches does not create the dormant object as a side
    // effect.
    if (!m) m = g_dormant.find();
    if (!m) return;
    // RankBattle15, ServerWorldBossBattle and ColosseumOfBloodBattle are left out: they get their
    // frame from Dispatch but no touches from here.
    if (Is(m->mainState, {MainState::Game, MainState::UserBattle, MainState::ElbaBattle, MainState::GuildBattle,
                          MainState::GuildRaid, MainState::RealRaid, MainState::ThreeUserBattle, MainState::CTBossBattle,
                          MainState::ChallengeTowerBattle, MainState::RebirthBattle}))
        m->checkBattleTouchTarget();
}

// The challenge tower and the real raid have their own touch rules and return early; the remaining
// modes share the overload below.
void Main::checkBattleTouchTarget() {
    BattleManager& bm = BattleManager::instance();
    if (mainState == MainState::ChallengeTowerBattle) {
        if (!bm.isBattleState()) return;
        const Press p = FramePress();
        if (p.began) {
            // A press selects only outside the interface and while no touch move is on.
            if (!OverHud(p.pos) && !bm.touchMoveOn) bm.TouchDownSelectUnit(nullptr);
        } else if (p.ended) {
            // The touch is finished before the selected hero is cleared, so TouchUp still finds
            // the hero it applies to.
            bm.TouchUp();
            bm.setTouchSelectHero(nullptr);
        }
        return;
    }
    if (mainState == MainState::RealRaid) {
        const Press p = FramePress();
        // Fires on the press, not the release, and does not ask whether the battle is in its
        // fighting state.
        if (p.began && !OverHud(p.pos)) bm.RealRaidTouchUpEvent();
        return;
    }
    const bool check = bm.isBattleState() &&
                       Is(mainState, {MainState::Game, MainState::UserBattle, MainState::ElbaBattle, MainState::GuildBattle,
                                      MainState::GuildRaid, MainState::ThreeUserBattle, MainState::CTBossBattle,
                                      MainState::ChallengeTowerBattle, MainState::RebirthBattle});
    checkBattleTouchTarget(check);
}

// With isCheck false, outside the fighting state, a held button turns the camera. With it true, a
// press selects and a release ends the touch.
void Main::checkBattleTouchTarget(bool isCheck) {
    BattleManager& bm = BattleManager::instance();
    if (!isCheck) {
        if (eng::Input::instance().GetMouseButton())
            if (CameraManager* cam = CameraManager::instance()) cam->updateRotateCamera();
        return;
    }
    const Press p = FramePress();
    if (p.began) {
        if (!OverHud(p.pos)) bm.TouchDownSelectUnit(nullptr);
    } else if (p.ended) {
        // The release is passed on even over the interface, so a touch begun on the field still
        // ends when the finger lifts on a button.
        bm.TouchUp();
    }
}

// ---- pause and resume ----

void Main::OnApplicationPause(bool paused) {
    const bool tuto = Tutorial::instance().IsPlay();
    if (paused) {
        // Recorded on every pause, tutorial included, because the resume below measures from it.
        m_pauseTime = TimeManager::GameNow();
        if (!tuto) {
            const bool cleared = UserMain::instance().check_MinimumTutoStageClear();
            // Game and CTBossBattle pause only after the minimum tutorial stage is cleared; the
            // challenge tower and the Elba battle need no such check.
            if ((Is(mainState, {MainState::Game, MainState::CTBossBattle}) && cleared) ||
                Is(mainState, {MainState::ChallengeTowerBattle, MainState::ElbaBattle}))
                BattleManager::instance().pauseGamePop();
        }
        // Skipped during a purchase, since the store's screen can pause the app without the player
        // having left.
        if (mainState >= MainState::Menu && !PlatformManager::instance().isPaymentWait)
            UserMain::instance().addLocalTimeNoti(eng::Clock::instance().Now());
        return;
    }
    // Coming back from a purchase, or before the menu, never ends the session, however long it
    // took.
    if (PlatformManager::instance().isPaymentWait || mainState < MainState::Menu) return;
    const double away = (TimeManager::GameNow() - m_pauseTime).totalMinutes();
    // A longer absence ends the session. Leaving at 10:00 and returning at 10:45 gives 45.0
    // minutes; exactly the limit still counts as a short absence, which only fetches the server
    // time again.
    if (away > kMaxAwayMinutes) {
        // Cleared before the notice opens, so another short pause with the notice still up finds
        // no session and requests no server time.
        URLData::SessionID.clear();
        popupbridge::OpenNotice(TextData::PopUpText.get(60), ui::Reply(this, &Main::restartPopResult));
    } else if (!URLData::SessionID.empty()) {
        if (TimeManager* tm = TimeManager::instance()) tm->GetServerTime();
    }
}

// ---- tear-down ----

// The game's clean-up list is the context's restart table (app/GameRestart.cpp).
void Main::restartGame(bool bLanguageChange) {
    // Runs first on both paths, while the interface and the old texts still exist for its steps to
    // use.
    GameContext::current().Restart();
    if (!bLanguageChange) {
        set_State(MainState::Init);
        return;
    }
    // These hold or were built from texts in the old language and are not renewed by the restart
    // table. LanguageSetup then reads the saved language and enters Init itself once its sprites
    // are loaded.
    NetManager::instance().releaseNetErrText();
    Tutorial::instance().ClearScript();
    UIManager::releaseInstance();
    LanguageSetup();
}

void Main::init_IOS() {
    // The same two steps as restartGame(false).
    GameContext::current().Restart();
    set_State(MainState::Init);
}

void Main::set_LogOut() {
    // Must come before the restart: one of the keys is named by UserMain, whose player data the
    // restart releases.
    removeLocalSaveData();
    restartGame(false);
}

void Main::removeLocalSaveData() {
    platform::Settings& s = platform::Settings::instance();
    s.DeleteKey("NoticeDay");
    s.DeleteKey("Notice");
    set_ChannelChange();
}

void Main::set_ChannelChange() {
    // Removes only the keys shared by a logout and a channel change; the notice keys stay unless
    // removeLocalSaveData is the caller.
    RankBattleManager::instance().removeBattleTimeKey();
    if (TimeManager* tm = TimeManager::instance()) tm->removeNickTime();
    platform::Settings& s = platform::Settings::instance();
    s.DeleteKey("ALCTime");
    s.DeleteKey(UserMain::instance().postKey());
}

// ---- title flow ----

void Main::endTitleUI() {
    UserMain::instance().addLocalTimeNoti(eng::Clock::instance().Now());
    set_State(MainState::Menu);
    // Runs after the menu has been entered, so the assets it uses are already held and only
    // leftovers are unloaded.
    memoryGC();
}

void Main::make_AgreePopup() {
    GameData::bEU_Country = true;
    popupbridge::OpenKind(PopUpUI::GDPR_AgreePop);
}

// Raises a flag and does not stop the process itself. A second call does nothing, so the top
// screen's quit handler runs once.
void Main::ApplicationQuit() {
    if (applicationQuitRequested) return;
    // Asks first, so that quitting does not create an interface manager just to tell it.
    if (UIManager::exists())
        if (UIBase* top = UIManager::instance().NowUiBase()) top->OnApplicationQuit();
    applicationQuitRequested = true;
}

// ---- popup answers ----

void Main::NetErrorReLogin(PopResult result, const void*) {
    // Any other result leaves the game running as it is. The reply policy also calls this
    // directly, with Yes, when a request is given up.
    if (result == PopResult::OK || result == PopResult::Yes) restartGame(false);
}

void Main::NetErrorServerDie(PopResult result, const void*) {
    if (result == PopResult::OK || result == PopResult::Yes) ApplicationQuit();
}

// Ignores the answer: the session is already cleared when the notice opens, so closing it in any
// way restarts.
void Main::restartPopResult(PopResult, const void*) { restartGame(false); }

void Main::PopupResultGameQuit(PopResult result, const void*) {
    // This one is a real question, so OK does not count as consent here.
    if (result == PopResult::Yes) ApplicationQuit();
}
