#include "ClientDriver.h"
#include "DevScene.h"
#include "BattleLines.h"
#include "StageSteps.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <system_error>
#include <thread>

#include <stdlib.h>

#include "SocketServer.h"
#include "TestServer.h"
#include "PlayScript.h"
#include "LayoutCheck.h"
#include "PopupTally.h"
#include "ScreenTrace.h"
#include "ScriptPlayer.h"
#include "Snapshot.h"
#include "TitlePlayer.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/CartoonStory.h"
#include "battle/units/BattleTrace.h"
#include "app/AddFileManager.h"
#include "app/DebugManager.h"
#include "app/FileDownManager.h"
#include "app/Main.h"
#include "data/context/GameContext.h"
#include "app/TitleManager.h"
#include "data/text/SupportLanguage.h"
#include "data/wire/NetRequest.h"
#include "engine/Bundles.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Scenes.h"
#include "net/NativeBinding.h"
#include "net/NetManager.h"
#include "modes/raid/RaidManager.h"
#include "modes/realtime/ThreeBattleManager.h"
#include "net/NetSockets.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "screens/lobby/tutorial/UITalkManager.h"
#include "modes/free_company/FreeCompanyManager_2.h"
#include "modes/ranking/screens/UI_Ranking.h"
#include "screens/lobby/LobbyUI3.h"
#include "screens/lobby/UIClickObj.h"
#include "screens/lobby/UserInfoWindows.h"
#include "shop/gacha/screens/UI_Gacha.h"
#include "ui/NoticeUIControl.h"
#include "shop/shops/screens/UI_LobbyShop.h"
#include "shop/store/screens/CashShopUI.h"
#include "shop/store/screens/LevelPackageUI.h"
#include "shop/store/StorePurchase.h"
#include "social/chat/screens/Chatting_Window.h"
#include "social/guild/screens/UI_Guild.h"
#include "net/PlatformManager.h"
#include "net/URLData.h"
#include "platform/Expansion.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/NativeActivity.h"
#include "platform/Settings.h"
#include "platform/RewardedVideo.h"
#include "platform/StoreBilling.h"
#include "data/tables/TableDataManager.h"
#include "player/account/UserMain.h"

namespace clientdriver {

namespace {

using WallClock = std::chrono::steady_clock;

constexpr float kFrameSeconds = 1.f / 30.f;
constexpr auto kFrameWall = std::chrono::duration_cast<WallClock::duration>(std::chrono::duration<double>(1.0 / 30.0));
// A paced loop that falls this far behind starts counting afresh instead of rushing frames.
constexpr auto kMaxLag = std::chrono::milliseconds(100);
// Longest wait for a transfer in an unpaced frame: a transfer that takes longer lets game time
// run at no more than wall speed, so the web client's time-outs still fire.
constexpr auto kTransferWait = std::chrono::milliseconds(33);

constexpr const char* kFirstScene = "Boot";
// The server list has no request number; every other reply is named by its request.
constexpr std::string_view kServerListName = "ServerList";
// The socket's PvP peer is no request either: its reply is the peer's fixture (server/socket/pvp.json).
constexpr std::string_view kPvpPeerName = "PvpPeer";

// Reads the reply files of `options.replies`; false with the reason when one cannot be used.
bool LoadReplies(const Options& options, std::vector<std::pair<std::string, std::string>>& texts, std::string& why) {
    if (options.replies.empty()) return true;
    if (!options.serverUrl.empty()) {
        why = "replies are answered by the in-process test server only, not with another server (" +
              options.serverUrl + ")";
        return false;
    }
    for (const auto& [name, file] : options.replies) {
        const std::string lead = "reply " + name + " " + file.string() + ": ";
        if (name != kServerListName && name != kPvpPeerName && !NetRequestFromName(name)) {
            why = lead + "no request of that name";
            return false;
        }
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) {
            why = lead + "no such file";
            return false;
        }
        if (!std::filesystem::is_regular_file(file, ec)) {
            why = lead + "not a file";
            return false;
        }
        auto text = platform::ReadWholeFile(file);
        if (!text) {
            why = lead + "cannot be read";
            return false;
        }
        texts.emplace_back(name, std::move(*text));
    }
    return true;
}

}  // namespace

std::optional<MainState> MainStateFromName(std::string_view name) {
    if (name.empty()) return std::nullopt;
    for (int v = 0; v <= static_cast<int>(MainState::EndGame); ++v)
        if (MainStateName(static_cast<MainState>(v)) == name) return static_cast<MainState>(v);
    return std::nullopt;
}

struct ClientDriver::Impl {
    explicit Impl(Options o) : options(std::move(o)) {}

    Options options;
    std::unique_ptr<testserver::TestServer> server;
    // The new player's data folder, made for the run and removed after it.
    std::filesystem::path freshDataDir;
    bool reached = false;
    std::string lastRequest = "none";
    // The newest warning or error of the log, for the message of a stop.
    std::string lastError;
    // The play script (the one of --play, or the built-in one of --stage) and its player.
    Script script;
    std::unique_ptr<ScriptPlayer> scriptPlayer;
    // The popup requests the steps and the trace read, from the hooks' installing on.
    std::optional<PopupTally> popups;

    void Print(std::string_view line) const {
        // Trace lines carry request names and popup texts, which come from outside.
        const std::string shown = platform::TerminalSafe(line);
        if (options.out) {
            options.out(shown);
        } else {
            std::fwrite(shown.data(), 1, shown.size(), stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
        }
    }
    void Trace(std::string_view line) const {
        if (options.trace) Print(line);
    }

    // Reads the script of --play, or makes the one of --stage; false with an exit code 1.
    bool LoadPlay(Result& result);
    void SeedStorePending();
    void ApplyScriptSettings();
    bool Setup(Result& result);
    void InstallHooks();
    void RemoveHooks();
    void StartScenes();
    std::string Where() const;
    // The web client waits with nothing on the transport: a retry pause.
    bool WebClientPausing() const;
    // A new player's data folder is removed, its settings store closed first.
    void DropFreshData() {
        if (freshDataDir.empty()) return;
        platform::Settings::Close();
        platform::LocalResources::SetOverlayRoot({});
        std::error_code ec;
        std::filesystem::remove_all(freshDataDir, ec);
        freshDataDir.clear();
    }
};

bool ClientDriver::Impl::WebClientPausing() const {
    const NetManager& net = NetManager::instance();
    return net.bConnecting || net.retryWaiting();
}

bool ClientDriver::Impl::LoadPlay(Result& result) {
    std::string error;
    bool ok = true;
    if (!options.play.empty()) ok = LoadScript(options.play, script, error);
    else if (options.newPlayer && !options.until)
        ok = ParseScript(NewPlayerScript(), "--new-player", {}, script, error);
    else if (options.stage)
        ok = ParseScript(StageScript(*options.stage, options.autoRetry), "--stage " + std::to_string(*options.stage), {}, script, error);
    else return true;
    if (!ok) {
        result.exitCode = 1;
        result.message = "stopped: " + error;
        return false;
    }
    // The script's replies are checked and applied with those of the command line.
    options.replies.insert(options.replies.end(), script.replies.begin(), script.replies.end());
    if (!script.overlay.empty()) {
        if (!options.overlay.empty() && options.overlay != script.overlay) {
            result.exitCode = 2;
            result.message = "stopped: the script's overlay " + script.overlay + " is not --overlay " + options.overlay.string();
            return false;
        }
        options.overlay = script.overlay;
    }
    return true;
}

namespace {
bool IsWebAddress(std::string_view url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }
}  // namespace

bool ClientDriver::Impl::Setup(Result& result) {
    auto fail = [&result](std::string message) {
        result.exitCode = 2;
        result.message = std::move(message);
        return false;
    };
    if (!std::isfinite(options.timeoutSeconds) || options.timeoutSeconds <= 0)
        return fail("the time-out must be a positive number of seconds");
    std::error_code ec;
    if (options.newPlayer && (!options.dataDir.empty() || !options.serverUrl.empty() || options.stage))
        return fail("a new player's run makes its own data folder and plays the in-process server's new-player "
                    "account: not with a data folder, another server or --stage");
    // Without its fixtures the in-process server answers nothing and the start would wait in Init.
    if (options.serverUrl.empty() && !std::filesystem::is_directory(options.testDataDir / "server", ec))
        return fail("no test server fixtures in " + options.testDataDir.string() + " (server/ missing)");
    // Replies (from the command line or a script) are checked before anything starts.
    std::vector<std::pair<std::string, std::string>> replies;
    if (std::string why; !LoadReplies(options, replies, why)) return fail(why);
    platform::LocalResources::SetRoot(options.resDir);
    if (options.newPlayer) {
        std::string folder = (std::filesystem::temp_directory_path() / "rpgclient-newplayer-XXXXXX").string();
        if (!::mkdtemp(folder.data())) return fail("cannot make a fresh data folder in " + std::filesystem::temp_directory_path().string());
        freshDataDir = folder;
        options.dataDir = freshDataDir;
        platform::LocalResources::SetOverlayRoot(options.testDataDir / "newplayer" / "res");
    }
    if (!options.dataDir.empty()) platform::DataFolder::SetRoot(options.dataDir);
    platform::CreateUserOnlyFolder(platform::DataFolder::Root());
    platform::Settings::Open(platform::DataFolder::Root() / "settings.db");
    if (!platform::Settings::instance().ok())
        return fail("cannot open the settings store in " + platform::DataFolder::Root().string());

    if (!options.language.empty()) {
        auto lang = SupportLanguageFromName(options.language);
        if (!lang) return fail("unknown language: " + options.language);
        // The application object reads the saved choice when it wakes, as after a change in the
        // options screen.
        platform::Settings::instance().SetInt(Main::LanguageKey, static_cast<int>(*lang));
    }
    ApplyScriptSettings();
    if (options.country) {
        if (auto* desktop = dynamic_cast<platform::DesktopActivity*>(&platform::NativeActivity::Current()))
            desktop->country = *options.country;
    }

    // The fixture bundles stand for the main expansion file the device already holds.
    const std::filesystem::path expansion = options.testDataDir / "expansion";
    if (std::filesystem::is_directory(expansion, ec)) {
        eng::ExpansionFiles::SetPaths(expansion.string());
        platform::ExpansionService::instance().setMainFile(expansion);
    }

    if (options.serverUrl.empty()) {
        server = std::make_unique<testserver::TestServer>(options.testDataDir);
        if (options.newPlayer) server->setOverlay(options.testDataDir / "server" / "newplayer");
        if (!options.overlay.empty()) {
            if (options.newPlayer) return fail("--overlay cannot be used with --new-player (which has its own)");
            const std::filesystem::path folder =
                options.overlay.is_absolute() ? options.overlay : options.testDataDir / options.overlay;
            if (!std::filesystem::is_directory(folder, ec)) return fail("no overlay folder " + folder.string());
            server->setOverlay(folder);
        }
        if (!server->start(0)) {
            server.reset();
            return fail("the local test server could not start");
        }
        for (auto& [name, text] : replies) {
            if (name != kPvpPeerName) server->setReply(name, std::move(text));
            else if (!server->socket().setPvpFixture(text)) return fail("reply PvpPeer: not a JSON object");
        }
        URLData::setBaseURL(server->serverListUrl());
        // The cross-promotion list and its images come from the same local server.
        platform::Settings::instance().SetString(PlatformManager::MoreGameServerKey, server->baseUrl() + "/files");
        // Event pictures too (the content server).
        platform::Settings::instance().SetString(TutoManager::ContentURLKey, server->baseUrl() + "/files/");
        Print("client: local test server on " + server->baseUrl());
        if (!script.fileServerFolder.empty())
            options.fileServerUrl = server->baseUrl() + "/files/" + script.fileServerFolder + "/";
        if (!script.patchServerFolder.empty())
            options.patchServerUrl = server->baseUrl() + "/files/" + script.patchServerFolder + "/";
    } else {
        if (!options.overlay.empty()) return fail("--overlay is the in-process test server's: not with --server");
        URLData::setBaseURL(options.serverUrl);
        Print("client: server list " + options.serverUrl);
    }
    for (const auto& [url, key] : {std::pair{&options.fileServerUrl, FileDownManager::ServerUrlKey},
                                   std::pair{&options.patchServerUrl, AddFileManager::ServerUrlKey}}) {
        if (url->empty()) continue;
        if (!IsWebAddress(*url)) return fail("a download server is an http(s) address: " + platform::TerminalSafe(*url));
        // The managers take only an address ending in "/".
        if (url->back() != '/') *url += '/';
        platform::Settings::instance().SetString(key, *url);
    }
    Print("client: data folder " + platform::DataFolder::Root().string());
    return true;
}

void ClientDriver::Impl::InstallHooks() {
    // The program plays the real lobby over its map; the library's default is the minimal screen.
    LobbyUI3::RegisterLayout();
    popups.emplace();
    Main::onStateEntered = [this](MainState state) {
        Trace("main: " + std::string(MainStateName(state)));
        if (options.until && state == *options.until) reached = true;
    };
    TitleManager::onStateEntered = [this](TITLESTATE state) { Trace("title: " + std::string(TITLESTATEName(state))); };
    BattleManager::onStateEntered = [this](BattleState state) {
        Trace("battle: " + std::string(BattleStateName(state)));
        if (scriptPlayer) scriptPlayer->OnBattleState(int32_t(state));
    };
    NetManager::onRequestPosted = [this](NetRequest request) {
        lastRequest = std::to_string(static_cast<int>(request)) + " " + NetRequestName(request);
        Trace("request: " + lastRequest);
    };
    // Socket states, packet kinds both ways and others' chat; Print escapes what came from outside.
    // Set only for a trace: with it set, every packet's kind is named in a string.
    if (options.trace) NetSockets::onTrace = [this](std::string_view line) { Trace(line); };
    // The three-tower match's rival and result; the rival's name is another player's.
    if (options.trace) ThreeBattleManager::onTrace = [this](std::string_view line) { Trace(line); };
    // The raid room as announced and its chat lines; names and lines are others'.
    if (options.trace) RaidManager::onTrace = [this](std::string_view line) { Trace(line); };
    // The lobby's heroes coming and going and their chat bubbles; names and lines are others'.
    if (options.trace) LobbyUI3::onTrace = [this](std::string_view line) { Trace(line); };
    if (options.trace) FreeCompanyManager_2::onTrace = [this](std::string_view line) { Trace(line); };
    // The tappable scenery's talk lines and reward request.
    if (options.trace) UIClickObj::onTrace = [this](std::string_view line) { Trace(line); };
    if (options.trace) ChangeNickName_Window::onTrace = [this](std::string_view line) { Trace(line); };
    // The guild main screen's card, members and online marks; names and texts are others'.
    if (options.trace) UI_Guild::onTrace = [this](std::string_view line) { Trace(line); };
    if (options.trace) UI_LobbyShop::onTrace = [this](std::string_view line) { Trace(line); };
    // The gacha's draws and cards.
    if (options.trace) UI_Gacha::onTrace = [this](std::string_view line) { Trace(line); };
    // The draw ticker's messages as each starts to cross; notices and names are others'.
    if (options.trace) NoticeUIControl::onTrace = [this](std::string_view line) { Trace("ticker: " + std::string(line)); };
    // The ranking boards as drawn: each board's row count and the names on its first rows.
    if (options.trace) RankingBoardView::onTrace = [this](std::string_view line) { Trace(line); };
    // The chat window's rows, panels and the lobby ticker; names and lines are others'.
    if (options.trace) Chatting_Window::onTrace = [this](std::string_view line) { Trace(line); };
    // The comic's speeches as they are typed out, and its close.
    if (options.trace) CartoonStory::onTrace = [this](std::string_view line) { Trace(line); };
    // The tutorials' steps and talk lines, from the first one on (a new player's starts at the
    // first lobby, before any script line follows it).
    if (options.trace) {
        TutoManager::Trace() = [this](const std::string& line) { Trace(line); };
        UITalkManager::Trace() = TutoManager::Trace();
    }
    // The hidden debug mode's switches as a pattern turns them on; the screen shows nothing.
    if (options.trace) DebugManager::Trace() = [this](const std::string& line) { Trace(line); };
    // The files and archives downloaded before the title, as each is recorded.
    if (options.trace) FileDownManager::Trace() = [this](const std::string& line) { Trace(line); };
    if (options.trace) AddFileManager::Trace() = [this](const std::string& line) { Trace(line); };
    // The battle's status lines (damage and heals over time, aura passes, special skills, soul
    // orbs) and its forced and special moves, forms, copies and looks, units named by their trace
    // keys; the battle trace's other records stay unprinted.
    if (options.trace)
        BattleTrace::instance().Start([this](std::string_view record) {
            if (const std::optional<std::string> line = PrintedBattleLine(record)) Trace(*line);
        });
    // The store purchase path's steps and each purchase the sandbox store closes; receipts are
    // never traced.
    if (options.trace) StorePurchase::onTrace = [this](std::string_view line) { Trace(line); };
    if (options.trace) CashShopUI::onTrace = [this](std::string_view line) { Trace(line); };
    if (options.trace) LevelPackageUI::onTrace = [this](std::string_view line) { Trace(line); };
    if (auto* store = dynamic_cast<platform::SandboxStore*>(&platform::StoreBilling::Current()); store && options.trace)
        store->onConfirmed = [this](const std::string& storeId) { Trace("store: confirmed " + storeId); };
    if (auto* ads = dynamic_cast<platform::SandboxAds*>(&platform::RewardedVideo::Current()); ads && options.trace)
        ads->onTrace = [this](std::string_view line) { Trace(line); };
    if (!script.storePending.empty()) PlatformManager::onConsumeCheck = [this] { SeedStorePending(); };
    if (script.expectsPackets)
        NetSockets::onPacketSent = [this](NETKIND kind) {
            if (scriptPlayer) scriptPlayer->OnPacket(int32_t(kind));
        };
    if (script.expectsRequests)
        NetManager::onRequestPayload = [this](NetRequest request, const JsonValue& payload) {
            if (scriptPlayer) scriptPlayer->OnRequest(request, payload);
        };
}

void ClientDriver::Impl::ApplyScriptSettings() {
    platform::Settings& settings = platform::Settings::instance();
    for (const SettingLine& s : script.settings) {
        if (s.remove) {
            settings.DeleteKey(s.key);
            continue;
        }
        // An integer reads back the same whatever the default; a text or no key does not.
        const bool heldAsInt = settings.GetInt(s.key, 0) == settings.GetInt(s.key, 1);
        const bool text = s.quoted || !s.whole || (settings.HasKey(s.key) && !heldAsInt);
        if (text) settings.SetString(s.key, s.value);
        else settings.SetInt(s.key, s.number);
    }
}

// The script's "store pending" purchases, paid by the account now logging in before a kill: the
// payload is the one the purchase path builds, for the product of that store id.
void ClientDriver::Impl::SeedStorePending() {
    auto* store = dynamic_cast<platform::SandboxStore*>(&platform::StoreBilling::Current());
    std::vector<std::pair<std::string, int32_t>> seeds = std::move(script.storePending);
    script.storePending.clear();
    if (!store) return;
    for (const auto& [storeId, evIdx] : seeds) {
        const CashStoreData* product = nullptr;
        for (const auto& [index, row] : TableDataManager::instance().get_CashStoreDic())
            if (row.productID() == storeId) product = &row;
        if (!product) {
            platform::Log::Error("store pending: no cash store product " + storeId);
            continue;
        }
        store->addPendingPurchase(storeId, UserMain::instance().make_Payload(evIdx, int32_t(product->itemType()), product->itemID()));
        Trace("store: pending " + storeId);
    }
}

void ClientDriver::Impl::RemoveHooks() {
    Main::onStateEntered = nullptr;
    TitleManager::onStateEntered = nullptr;
    BattleManager::onStateEntered = nullptr;
    NetManager::onRequestPosted = nullptr;
    NetSockets::onTrace = nullptr;
    NetSockets::onPacketSent = nullptr;
    ThreeBattleManager::onTrace = nullptr;
    RaidManager::onTrace = nullptr;
    LobbyUI3::onTrace = nullptr;
    FreeCompanyManager_2::onTrace = nullptr;
    UIClickObj::onTrace = nullptr;
    ChangeNickName_Window::onTrace = nullptr;
    UI_Guild::onTrace = nullptr;
    UI_LobbyShop::onTrace = nullptr;
    UI_Gacha::onTrace = nullptr;
    NoticeUIControl::onTrace = nullptr;
    RankingBoardView::onTrace = nullptr;
    Chatting_Window::onTrace = nullptr;
    CartoonStory::onTrace = nullptr;
    NetManager::onRequestPayload = nullptr;
    StorePurchase::onTrace = nullptr;
    CashShopUI::onTrace = nullptr;
    LevelPackageUI::onTrace = nullptr;
    PlatformManager::onConsumeCheck = nullptr;
    if (auto* store = dynamic_cast<platform::SandboxStore*>(&platform::StoreBilling::Current())) store->onConfirmed = nullptr;
    TutoManager::Trace() = nullptr;
    UITalkManager::Trace() = nullptr;
    DebugManager::Trace() = nullptr;
    FileDownManager::Trace() = nullptr;
    AddFileManager::Trace() = nullptr;
    if (options.trace) BattleTrace::instance().reset();
    popups.reset();
}

void ClientDriver::Impl::StartScenes() {
    eng::SceneManager& scenes = eng::SceneManager::instance();
    // The device's first scene only asks for the runtime permission; once it is granted the
    // listener loads the start-up scene "Init", which in turn lets "Game" appear.
    scenes.RegisterScene(kFirstScene, [] {
        eng::Object::Create("PermmissionListener")->AddComponent<PermmissionListener>();
    });
    RegisterGameScene();
    scenes.LoadScene(kFirstScene);
}

std::string ClientDriver::Impl::Where() const {
    std::string text = "main state ";
    text += MainStateName(Main::instance().mainState);
    if (Main::instance().mainState == MainState::Title) {
        text += ", title state ";
        text += TITLESTATEName(TitleManager::instance().state());
    }
    text += ", last request " + lastRequest;
    if (!lastError.empty()) text += ", last log line \"" + lastError + "\"";
    return text;
}

ClientDriver::ClientDriver(Options options) : m_impl(std::make_unique<Impl>(std::move(options))) {}

ClientDriver::~ClientDriver() {
    m_impl->RemoveHooks();
    // A run whose set-up failed after the folder was made.
    m_impl->DropFreshData();
}

Result ClientDriver::Run() {
    Impl& d = *m_impl;
    const Options& opt = d.options;
    Result result;
    const auto started = WallClock::now();
    if (!d.LoadPlay(result)) return result;
    if (!d.Setup(result)) return result;

    platform::LogCapture log;
    const bool scripted = !d.script.lines.empty() || !opt.play.empty();
    auto trace = [&d](std::string_view line) { d.Trace(line); };
    // Snapshots only when a folder is given: otherwise no snapshot code runs at all.
    std::optional<Snapshotter> snapshots;
    if (!opt.snapshotDir.empty()) snapshots.emplace(opt.snapshotDir);
    std::optional<std::string> snapshotFailure;
    // The watchers run only when someone reads them: without the trace, a script and snapshots of
    // every screen a frame costs what it did before them.
    std::optional<ScreenTrace> screens;
    ScriptPlayer::Snap snap;
    std::optional<LayoutChecker> layout;
    if (opt.layoutCheck || snapshots) layout.emplace([&d](std::string_view line) { d.Print(line); });
    // A picture's notes: what is on top and the layout lines of what it shows.
    auto notes = [&layout, &d](bool unsettled) {
        PictureNotes n;
        if (unsettled) d.Print("snapshot: taken unsettled: something still moved after " +
                               std::to_string(kSettleFrames / 30) + " s");
        n.screen = ShownScreenName();
        if (layout) n.layout = layout->Check();
        n.unsettled = unsettled;
        return n;
    };
    // A change of the screen stack or the top popup is looked at (checked, taken) once the shown
    // tree has settled, or when it has not after kSettleFrames; `now` looks at once (a script's
    // snapshot line has waited for the same).
    std::optional<int64_t> changedAt;
    std::function<void()> screenChanged;
    if (layout || (snapshots && opt.snapshotEveryScreen))
        screenChanged = [&changedAt, &result] { changedAt = result.frames; };
    auto lookAtChange = [&](bool now) {
        if (!changedAt) return;
        const bool settled = ShownTreeSettled();
        if (!now && !settled && result.frames - *changedAt < kSettleFrames) return;
        changedAt.reset();
        std::string error;
        if (snapshots && opt.snapshotEveryScreen) {
            if (!snapshots->Take(ShownScreenName(), &error, notes(!settled)) && !snapshotFailure) snapshotFailure = error;
        } else if (layout) {
            layout->Check();
        }
    };
    if (snapshots)
        snap = [&snapshots, &screens, &notes, &lookAtChange](std::string_view name, bool unsettled, std::string& error) {
            // A screen the script has just opened is noted (and taken) first.
            if (screens) screens->Frame();
            lookAtChange(true);
            return snapshots->Take(name, &error, notes(unsettled));
        };
    if (scripted) d.scriptPlayer = std::make_unique<ScriptPlayer>(d.script, trace, snap);
    if (d.scriptPlayer && d.server)
        d.scriptPlayer->setPeer([&d](PeerAction action) {
            testserver::SocketServer& socket = d.server->socket();
            switch (action) {
                case PeerAction::InvitePvp: socket.pvpControl(testserver::SocketServer::PvpControl::InviteFromFriend); break;
                case PeerAction::Leave: socket.pvpControl(testserver::SocketServer::PvpControl::Leave); break;
                case PeerAction::Kick: socket.raidControl(testserver::SocketServer::RaidControl::Kick); break;
                case PeerAction::InviteRaid: socket.raidControl(testserver::SocketServer::RaidControl::Invite); break;
                case PeerAction::RaidLose: socket.raidControl(testserver::SocketServer::RaidControl::Lose); break;
                case PeerAction::RaidLeave: socket.raidControl(testserver::SocketServer::RaidControl::Leave); break;
                case PeerAction::Master: socket.raidControl(testserver::SocketServer::RaidControl::Master); break;
                case PeerAction::RaidCast: socket.raidControl(testserver::SocketServer::RaidControl::Cast); break;
            }
            return true;
        });
    d.InstallHooks();
    TitlePlayer player(trace);
    if (opt.trace || screenChanged) screens.emplace(trace, screenChanged);
    std::optional<OutcomeWatcher> outcomes;
    if (opt.trace || scripted)
        outcomes.emplace([&d](std::string_view line) {
            d.Trace(line);
            if (d.scriptPlayer) d.scriptPlayer->OnOutcome();
        });
    std::optional<AutoRetryWatcher> retries;
    if (opt.trace || scripted)
        retries.emplace([&d](std::string_view line) { d.Trace(line); });
    if (opt.devScene.empty()) {
        d.StartScenes();
    } else if (std::string why; !StartDevScene(opt.testDataDir, opt.devScene, why)) {
        d.RemoveHooks();
        GameContext::current().Fresh();
        if (d.server) d.server->stop();
        result.exitCode = 2;
        result.message = "stopped: " + platform::TerminalSafe(why);
        return result;
    }

    eng::Engine& engine = eng::Engine::instance();
    platform::Http& http = platform::Http::instance();
    auto nextFrame = WallClock::now();
    auto stop = [&](int code, std::string message) {
        result.exitCode = code;
        result.message = std::move(message);
    };
    int64_t framesLeftAfterReached = opt.framesAfterReached;
    for (;;) {
        if (opt.aroundStep) opt.aroundStep(true);
        engine.Step(kFrameSeconds);
        ++result.frames;
        if (screens) screens->Frame();
        if (outcomes) outcomes->Frame();
        if (retries) {
            const int stopsBefore = retries->stops();
            retries->Frame();
            if (d.scriptPlayer && retries->stops() > stopsBefore) d.scriptPlayer->OnAutoRetryStop();
        }
        // The title player passes the title (unless a script takes it on with "title manual");
        // a script runs from the first frame, beside it.
        if (opt.devScene.empty() && (!scripted || (!d.script.titleManual && Main::instance().mainState < MainState::Menu)))
            player.Frame(engine.frameCount());
        if (d.scriptPlayer) {
            // The placeholder lobby keeps its loading view up; a player closes it to reach the lobby.
            CloseLobbyLoadingView(d.scriptPlayer->noter());
            d.scriptPlayer->Frame(engine.frameCount());
        }
        // What the players changed is noted in the same frame, after what the step changed.
        if (screens) screens->Frame();
        lookAtChange(false);
        if (opt.aroundStep) opt.aroundStep(false);

        for (const platform::LogEntry& entry : log.entries())
            if (entry.level != platform::LogLevel::Info) d.lastError = entry.text;
        log.clear();

        if (d.reached && framesLeftAfterReached-- <= 0) {
            result.reached = true;
            stop(0, "reached " + std::string(MainStateName(*opt.until)));
            break;
        }
        if (d.scriptPlayer && d.scriptPlayer->done()) {
            result.reached = true;
            stop(0, opt.stage ? "stage " + std::to_string(*opt.stage) + " played, back in Menu"
                              : "script " + d.script.file + " played to its end");
            break;
        }
        if (snapshotFailure) {
            stop(1, "stopped: a snapshot could not be written: " + *snapshotFailure);
            break;
        }
        if (d.scriptPlayer && d.scriptPlayer->failure()) {
            stop(1, "stopped: " + *d.scriptPlayer->failure());
            break;
        }
        if (m_stopRequested.load()) {
            stop(opt.until ? 130 : 0, "interrupted (" + d.Where() + ")");
            break;
        }
        if (player.stopReason()) {
            stop(1, "stopped: " + *player.stopReason() + " (" + d.Where() + ")");
            break;
        }
        if (Main::instance().applicationQuitRequested) {
            stop(1, "stopped: the application asked to quit (" + d.Where() + ")");
            break;
        }
        const auto now = WallClock::now();
        if ((opt.until || scripted) && !d.reached && now - started > std::chrono::duration<double>(opt.timeoutSeconds)) {
            char limit[32];
            std::snprintf(limit, sizeof limit, "%g", opt.timeoutSeconds);
            const std::string goal = opt.stage    ? "the end of stage " + std::to_string(*opt.stage)
                                     : scripted   ? "the end of the script " + d.script.file
                                                  : std::string(MainStateName(*opt.until));
            stop(1, "stopped: " + goal + " not reached in " + limit + " s (" + d.Where() + ")");
            break;
        }
        if (opt.paced) {
            nextFrame += kFrameWall;
            if (now > nextFrame + kMaxLag) nextFrame = now;
            std::this_thread::sleep_until(nextFrame);
        } else if (http.PendingCount() > 0) {
            http.WaitForCompletion(kTransferWait);
        } else if (d.WebClientPausing()) {
            // The web client spaces its silent retries in wall time as well as game time: through
            // that pause frames run paced, so game time keeps to wall time (the overlay's minimum
            // and a popup's timer with it) instead of running ahead by hours.
            ++result.retryPauseFrames;
            std::this_thread::sleep_for(kFrameWall);
        }
    }
    result.wallMs = std::chrono::duration<double, std::milli>(WallClock::now() - started).count();

    d.RemoveHooks();
    // The one place that releases the game, whatever moment the run stopped at: the scene world
    // and its routines first (a routine ending writes to logs and managers), then the transfers,
    // every manager in reverse order of making and the stand-in layers, all before the process's
    // exit-time destructors take anything they refer to.
    GameContext::current().Fresh();
    if (d.server) d.server->stop();
    d.DropFreshData();
    return result;
}

}  // namespace clientdriver
