// The heap allocations of an idle lobby frame: the client runs to the lobby as the client program
// does (fresh data folder, the local test server in-process, the driver answering the first-start
// popups), unpaced, and then keeps stepping the lobby. A frame is idle when no request is sent or
// delivered in it (nothing is in flight before or after its step); the allocations of the main
// thread inside the step and the driver's work of the frame are counted (bench/support) over the
// idle frames after a warm-up. Two cases, each in a process of its own (the game's singletons are
// made once a process): the run to the lobby alone, a play script waiting in the lobby ("wait 10"
// lines), and the run to the lobby with 50 more players present halfway through the warm-up (their
// heroes of two models walk across the floor with their name plates during the counted frames), and
// the new player's run to its lobby (--new-player, no script), whose first tutorial's guide lines
// are skipped during the warm-up: its step waits on the lobby's story button (target 1), its arrow
// bobbing over it during the counted frames.
//
//   bench_lobby_idle          (fixtures: $RPG_TESTDATA_DIR, else the source tree's)
//
// Prints, per case, the idle frames counted, the allocations per idle frame and the limit (0);
// exits 1 above it, 2 when the lobby is not reached.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchReport.h"
#include "BenchMode.h"
#include "test_support/LobbyRun.h"
#include "test_support/TempDir.h"
#include "AllocCounter.h"
#include "LobbyQuiet.h"
#include "ClientDriver.h"
#include "app/Main.h"
#include "engine/Object.h"
#include "net/LobbyManager.h"
#include "screens/lobby/LobbyUnit.h"
#include "net/NetManager.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "screens/lobby/tutorial/TutoPointers.h"
#include "screens/lobby/tutorial/UITalkManager.h"

namespace {

constexpr long long kWarmFrames = 300;    // the lobby's first requests and first-frame work
const long long kCountedFrames = benchmode::Count(3000, 300);  // 100 s of game time (10 s in the short mode)
constexpr double kLimit = 0.0;
// The scripted case: its lines (300 frames each) wait out the warm-up and the counted frames.
const int kScriptWaits = static_cast<int>((kWarmFrames + kCountedFrames) / 300) + 1;

std::filesystem::path TestData() {
    if (const char* env = std::getenv("RPG_TESTDATA_DIR"); env && *env) return env;
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "testdata";
}

enum class Case { Lobby, Script, Crowd, Tutorial };

// 50 players of two hero models, each walking 240 across the floor (8 s at the walkers' speed).
constexpr int64_t kCrowdFirst = 900000;
void AddCrowd() {
    LobbyManager& lobby = LobbyManager::instance();
    for (int i = 0; i < 50; ++i) {
        LobbyUnitData d;
        d.UserID = kCrowdFirst + i;
        d.NickName = "Walker" + std::to_string(i);
        d.MonIdx = i % 2 ? 5 : 3;
        d.SkinIdx = i % 2 ? 0 : 1;
        d.m_nplayerLv = uint8_t(10 + i);
        const float z = 40.f + float(i % 10) * 8.f;
        d.startPos = {-120.f, -300.f, z};
        d.endPos = {120.f, -300.f, z};
        lobby.lobbyUnitLst[d.UserID] = d;
        lobby.RemoveLst.erase(d.UserID);
    }
    lobby.ChangeFlag = true;
}

// The new player's first tutorial ("stage_start", started by the lobby check) opens with the
// guide's lines; they are skipped as the player's skip does, and its next step waits on the lobby's
// story button.
constexpr int kStoryTarget = 1;
void SkipGuideLines() {
    UITalkManager* talk = UITalkManager::live();
    if (talk && talk->NowData) talk->TalkSkip();
}

// The arrow's picture, while the tutorial waits on its touch step; null otherwise.
eng::Object* WaitingArrow() {
    TutoManager* tuto = TutoManager::live();
    if (!tuto || !tuto->IsPlay() || tuto->TutoNowIndex < 0 ||
        std::size_t(tuto->TutoNowIndex) >= tuto->TutoDataList.size())
        return nullptr;
    const TutoData& step = tuto->TutoDataList[std::size_t(tuto->TutoNowIndex)];
    if (step.kind != TutoKind::TOUCH_BTN || step.TouchIndex != kStoryTarget) return nullptr;
    TutoArrowUi* arrow = tuto->ArrowUi.get();
    return arrow ? arrow->ArrowImg.get() : nullptr;
}

// The case's allocations per idle frame, which the child hands back to the report.
double g_perFrame = 0.0;

int RunCase(Case kind) {
    const bool scripted = kind == Case::Script;
    const char* name = kind == Case::Script     ? "lobby with a script waiting"
                       : kind == Case::Crowd    ? "lobby with 50 walkers"
                       : kind == Case::Tutorial ? "new player's lobby with the arrow on the story button"
                                                : "lobby";
    TempDir data;
    clientdriver::Options options = LobbyRunOptions(TestData(), data.path());
    if (kind == Case::Tutorial) {
        // The new player's own lobby (a fresh folder of its own, the new-player fixtures).
        options.dataDir.clear();
        options.newPlayer = true;
    }
    if (scripted) {
        options.until.reset();
        options.play = data.path() / "idle.txt";
        std::ofstream script(options.play);
        script << "wait state Menu\n";
        for (int i = 0; i < kScriptWaits; ++i) script << "wait 10\n";
    } else {
        options.framesAfterReached = kWarmFrames + kCountedFrames;
    }

    long long lobbyFrames = 0, idleFrames = 0, busyFrames = 0, walkersMade = 0, walkersWalking = 0;
    // The tutorial case: counted frames without the arrow waiting, and the arrow's lowest and highest.
    long long arrowMissing = 0;
    float arrowLow = 1e9f, arrowHigh = -1e9f;
    unsigned long long allocations = 0;
    LobbyQuiet quiet;
    options.aroundStep = [&](bool before) {
        if (Main::instance().mainState != MainState::Menu) return;
        if (before) {
            if (kind == Case::Crowd && lobbyFrames == kWarmFrames / 2) AddCrowd();
            if (kind == Case::Tutorial && lobbyFrames >= kWarmFrames / 2 && lobbyFrames < kWarmFrames) SkipGuideLines();
            quiet.Before();
            if (lobbyFrames >= kWarmFrames) {
                benchalloc::ResetAllocations();
                benchalloc::StartCounting(true);
            }
            return;
        }
        benchalloc::StopCounting();
        // The socket's lists are the server's whole truth and drop the crowd; it comes back at once.
        if (kind == Case::Crowd && lobbyFrames > kWarmFrames / 2 && !LobbyManager::instance().lobbyUnitLst.count(kCrowdFirst)) {
            AddCrowd();
        }
        if (kind == Case::Crowd && lobbyFrames == kWarmFrames) {
            // The crowd must stand and walk while the frames are counted, or the case measures nothing.
            for (const LobbyUnit* u : eng::FindObjectsOfType<LobbyUnit>(false)) {
                ++walkersMade;
                if (u->anistate == AniState::RUN) ++walkersWalking;
            }
        }
        if (lobbyFrames++ < kWarmFrames) return;
        if (kind == Case::Tutorial) {
            if (eng::Object* img = WaitingArrow()) {
                const float y = img->transform().localPosition().y;
                arrowLow = std::min(arrowLow, y);
                arrowHigh = std::max(arrowHigh, y);
            } else {
                ++arrowMissing;
            }
        }
        if (quiet.After()) {
            ++idleFrames;
            allocations += benchalloc::Allocations();
        } else {
            ++busyFrames;
        }
    };
    clientdriver::ClientDriver driver(options);
    const clientdriver::Result result = driver.Run();
    if (!result.reached) {
        std::fprintf(stderr, "bench_lobby_idle (%s): %s\n", name, result.message.c_str());
        return 2;
    }
    if (idleFrames == 0) {
        std::fprintf(stderr, "bench_lobby_idle (%s): no idle lobby frame in %lld\n", name, lobbyFrames);
        return 2;
    }
    if (kind == Case::Crowd) {
        std::printf("%s: %lld heroes on the map, %lld walking when the counting starts\n", name, walkersMade, walkersWalking);
        if (walkersMade < 50 || walkersWalking == 0) {
            std::fprintf(stderr, "bench_lobby_idle (%s): the crowd did not stand and walk\n", name);
            return 2;
        }
    }
    if (kind == Case::Tutorial) {
        std::printf("%s: the arrow moved between %.1f and %.1f\n", name, arrowLow, arrowHigh);
        // A stopped tutorial or a still arrow would measure a plain lobby.
        if (arrowMissing > 0 || arrowHigh - arrowLow < 10.f) {
            std::fprintf(stderr, "bench_lobby_idle (%s): the step did not wait on target %d with its arrow bobbing "
                         "(%lld counted frames without it)\n", name, kStoryTarget, arrowMissing);
            return 2;
        }
    }
    const double perFrame = double(allocations) / double(idleFrames);
    g_perFrame = perFrame;
    std::printf("%s: %lld idle frames counted after %lld warm-up frames (%lld with a request in flight)\n", name,
                idleFrames, kWarmFrames, busyFrames);
    std::printf("%s: allocations per idle lobby frame (main thread): %.3f (limit %.0f) %s\n", name, perFrame, kLimit,
                perFrame > kLimit ? "OVER" : "ok");
    return perFrame > kLimit ? 1 : 0;
}

}  // namespace

int main() {
    platform::Log::SetPrintLevel(platform::LogLevel::Error);
    int worst = 0;
    double worstPerFrame = 0.0;
    for (Case kind : {Case::Lobby, Case::Script, Case::Crowd, Case::Tutorial}) {
        int fds[2];
        if (pipe(fds) != 0) return 2;
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const int code = RunCase(kind);
            std::fflush(nullptr);
            const ssize_t written = write(fds[1], &g_perFrame, sizeof g_perFrame);
            _exit(written == ssize_t(sizeof g_perFrame) ? code : 2);
        }
        close(fds[1]);
        double perFrame = 0.0;
        if (read(fds[0], &perFrame, sizeof perFrame) == ssize_t(sizeof perFrame))
            worstPerFrame = std::max(worstPerFrame, perFrame);
        close(fds[0]);
        int status = 0;
        if (pid < 0 || waitpid(pid, &status, 0) != pid) return 2;
        worst = std::max(worst, WIFEXITED(status) ? WEXITSTATUS(status) : 2);
    }
    benchreport::MainFigure("allocations per idle lobby frame (the worst case)", worstPerFrame, "", "<=", kLimit);
    return worst;
}
