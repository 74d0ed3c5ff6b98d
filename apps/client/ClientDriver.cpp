#include "ClientDriver.h"

#include <chrono>
#include <cstdio>
#include <system_error>
#include <thread>

#include "TestServer.h"
#include "StagePlayer.h"
#include "TitlePlayer.h"
#include "battle/flow/BattleManager.h"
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
#include "net/NetSockets.h"
#include "net/PlatformManager.h"
#include "net/URLData.h"
#include "platform/Expansion.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/NativeActivity.h"
#include "platform/Settings.h"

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
    bool reached = false;
    std::string lastRequest = "none";
    // The newest warning or error of the log, for the message of a stop.
    std::string lastError;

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

    bool Setup(Result& result);
    void InstallHooks();
    void RemoveHooks();
    void StartScenes();
    std::string Where() const;
    // The web client waits with nothing on the transport: a retry pause.
    bool WebClientPausing() const;
};

bool ClientDriver::Impl::WebClientPausing() const {
    const NetManager& net = NetManager::instance();
    return net.bConnecting || net.retryWaiting();
}

bool ClientDriver::Impl::Setup(Result& result) {
    auto fail = [&result](std::string message) {
        result.exitCode = 2;
        result.message = std::move(message);
        return false;
    };
    platform::LocalResources::SetRoot(options.resDir);
    if (!options.dataDir.empty()) platform::DataFolder::SetRoot(options.dataDir);
    std::error_code ec;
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
        if (!server->start(0)) {
            server.reset();
            return fail("the local test server could not start");
        }
        URLData::setBaseURL(server->serverListUrl());
        // The cross-promotion list and its images come from the same local server.
        platform::Settings::instance().SetString(PlatformManager::MoreGameServerKey, server->baseUrl() + "/files");
        Print("client: local test server on " + server->baseUrl());
    } else {
        URLData::setBaseURL(options.serverUrl);
        Print("client: server list " + options.serverUrl);
    }
    Print("client: data folder " + platform::DataFolder::Root().string());
    return true;
}

void ClientDriver::Impl::InstallHooks() {
    Main::onStateEntered = [this](MainState state) {
        Trace("main: " + std::string(MainStateName(state)));
        if (options.until && state == *options.until) reached = true;
    };
    TitleManager::onStateEntered = [this](TITLESTATE state) { Trace("title: " + std::string(TITLESTATEName(state))); };
    BattleManager::onStateEntered = [this](BattleState state) { Trace("battle: " + std::string(BattleStateName(state))); };
    NetManager::onRequestPosted = [this](NetRequest request) {
        lastRequest = std::to_string(static_cast<int>(request)) + " " + NetRequestName(request);
        Trace("request: " + lastRequest);
    };
    // Socket states, packet kinds both ways and others' chat; Print escapes what came from outside.
    NetSockets::onTrace = [this](std::string_view line) { Trace(line); };
}

void ClientDriver::Impl::RemoveHooks() {
    Main::onStateEntered = nullptr;
    TitleManager::onStateEntered = nullptr;
    BattleManager::onStateEntered = nullptr;
    NetManager::onRequestPosted = nullptr;
    NetSockets::onTrace = nullptr;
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
}

Result ClientDriver::Run() {
    Impl& d = *m_impl;
    const Options& opt = d.options;
    Result result;
    const auto started = WallClock::now();
    if (!d.Setup(result)) return result;

    platform::LogCapture log;
    d.InstallHooks();
    TitlePlayer player([&d](std::string_view line) { d.Trace(line); });
    std::unique_ptr<StagePlayer> stagePlayer;
    if (opt.stage) stagePlayer = std::make_unique<StagePlayer>(*opt.stage, [&d](std::string_view line) { d.Trace(line); });
    d.StartScenes();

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
        if (opt.aroundStep) opt.aroundStep(false);
        ++result.frames;
        // Past the title the stage player, when there is one, answers what opens.
        if (!stagePlayer || Main::instance().mainState < MainState::Menu) player.Frame(engine.frameCount());
        if (stagePlayer) stagePlayer->Frame(engine.frameCount());

        for (const platform::LogEntry& entry : log.entries())
            if (entry.level != platform::LogLevel::Info) d.lastError = entry.text;
        log.clear();

        if (d.reached && framesLeftAfterReached-- <= 0) {
            result.reached = true;
            stop(0, "reached " + std::string(MainStateName(*opt.until)));
            break;
        }
        // The end of a battle puts the application into the lobby state without entering it.
        if (stagePlayer && stagePlayer->done() && Main::instance().mainState == MainState::Menu) {
            result.reached = true;
            stop(0, "stage " + std::to_string(*opt.stage) + " played, back in Menu");
            break;
        }
        if (stagePlayer && stagePlayer->stopReason()) {
            stop(1, "stopped: " + *stagePlayer->stopReason() + " (" + d.Where() + ")");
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
        if ((opt.until || opt.stage) && !d.reached && now - started > std::chrono::duration<double>(opt.timeoutSeconds)) {
            char limit[32];
            std::snprintf(limit, sizeof limit, "%g", opt.timeoutSeconds);
            const std::string goal = opt.stage ? "the end of stage " + std::to_string(*opt.stage)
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
    return result;
}

}  // namespace clientdriver
