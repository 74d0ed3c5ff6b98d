#pragma once
// Runs the client the way a device does: the first scene with the permission listener, then the
// start-up scene "Init", then "Game", whose application object walks the title flow to the lobby.
// The driver plays the player: it answers the popups the flow opens on a first start (terms,
// consent, cross-promotion, the guest confirmation), signs in as a guest and presses the title
// screen's start button (unless a play script takes the title on itself). From then on a play
// script, when there is one, plays. It stops on the first popup it has no answer for (an error),
// on a script's failing line, on a quit request, or when the wanted state is not reached in time.
// With the trace on it notes the screens and popups as they open and close (ScreenTrace) and the
// outcome a result screen shows.
//
// The frame loop steps 1/30 s of game time per frame. Paced, a frame starts every 1/30 s of wall
// time; unpaced, frames follow each other at once and only a transfer in flight is waited for, so
// the deliberate waits of the start (video, logo, fades, the cross-promotion wait) cost no wall time.
// A wait that is also measured in wall time (the web client's pause before a silent retry) runs
// paced even then, so game time never runs ahead of it.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/MainState.h"

namespace clientdriver {

struct Options {
    std::filesystem::path resDir = "res";
    // Settings store and file cache; empty keeps the platform's default folder.
    std::filesystem::path dataDir;
    // Fixtures of the in-process test server (tables/, server/).
    std::filesystem::path testDataDir = "testdata";
    // The server list address; empty starts the test server in this process and uses its list.
    std::string serverUrl;
    // Replies of the in-process test server, by wire name ("GetUserInfo", "ServerList"): each file's
    // text answers that request in place of its fixture (placeholders expanded as in reply files).
    // Checked before anything starts: a missing or unreadable file, an unknown name or a
    // `serverUrl` stops the run with exit code 2.
    std::vector<std::pair<std::string, std::filesystem::path>> replies;
    // Interface language ("en", "ko" ...) saved before the start; empty lets the client choose.
    std::string language;
    // Two-letter device country; empty keeps the system's.
    std::optional<std::string> country;
    // Stop with success once the application enters this state; none runs until stopped.
    std::optional<MainState> until;
    // Play this stage once the lobby is reached and stop with success once the application is
    // back in the lobby after the stage's result: a built-in play script (StageScript).
    std::optional<int32_t> stage;
    // With `stage`: the party screen's auto retry button in place of its start, the run going on
    // until the cycle stops ("autoretry:" lines), then OK on the result and back on the map.
    bool autoRetry = false;
    // A new player: a fresh data folder (so a new guest account, removed after the run), the test
    // server's new-player replies and tables (<testdata>/server/newplayer/) answered before the
    // shared account's, the resources of <testdata>/newplayer/res/ before those of `resDir`, and,
    // without `play` or `until`, the built-in script that follows the new player's tutorial to its
    // end in the lobby (NewPlayerScript). Not with `dataDir`, `serverUrl` or `stage`.
    bool newPlayer = false;
    // A folder of the in-process test server's replies and tables/ (and files/) answered before the
    // shared account's (its overlay), relative to `testDataDir` unless absolute; a play script's
    // leading "overlay <folder>" line sets it too. Not with `newPlayer` or `serverUrl`.
    std::filesystem::path overlay;
    // A play script to run (PlayScript.h); it ends the run with success after its last line, with
    // a failure at its first failing line. Not with `until` or `stage`.
    std::filesystem::path play;
    // The resource download's file server and the patch server ("FileServerUrl", "PatchServerUrl"):
    // http(s) addresses, saved before the start; empty leaves the saved settings as they are.
    std::string fileServerUrl;
    std::string patchServerUrl;
    // A developer scene (DevScene.h) in place of the game's scenes: <testDataDir>/dev/<name>.json.
    // The title is not played; a play script may drive the scene (`ground` taps and waits).
    std::string devScene;
    bool trace = false;
    bool paced = true;
    // Wall-time limit for reaching `until`.
    double timeoutSeconds = 120.0;
    // Frames the run goes on for once `until` is reached (a benchmark watches the idle lobby).
    int64_t framesAfterReached = 0;
    // Called right before (true) each frame's step and right after (false) the driver's own work of
    // that frame (the watchers, the title player, the script), nothing else between.
    std::function<void(bool before)> aroundStep;
    // Snapshots (Snapshot.h) go to this folder; empty takes none.
    std::filesystem::path snapshotDir;
    // With snapshotDir: a snapshot whenever the screen stack or the top popup changes.
    bool snapshotEveryScreen = false;
    // The layout check (LayoutCheck.h) after each change of the screen stack or the top popup, once
    // the shown tree has settled; on with `snapshotDir` too.
    bool layoutCheck = false;
    // Receives each trace line and each status line (no newline); stdout when empty.
    std::function<void(std::string_view)> out;
};

struct Result {
    int exitCode = 0;
    // Why the run ended: "reached Menu", "stage played", "stopped: ...".
    std::string message;
    int64_t frames = 0;
    // Unpaced: the frames run at wall pace through the web client's pauses before a silent retry.
    int64_t retryPauseFrames = 0;
    double wallMs = 0.0;
    bool reached = false;
};

// The state whose member name is `name` ("Menu"); none for an unknown name.
std::optional<MainState> MainStateFromName(std::string_view name);

class ClientDriver {
public:
    explicit ClientDriver(Options options);
    ~ClientDriver();
    ClientDriver(const ClientDriver&) = delete;
    ClientDriver& operator=(const ClientDriver&) = delete;

    // Sets the client up, runs the frame loop until the run ends and tears the transport down.
    // Runs once per process: the game's singletons are not rebuilt for a second run.
    Result Run();
    // Ends a running loop after the current frame (safe from a signal handler).
    void RequestStop() { m_stopRequested.store(true); }

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::atomic<bool> m_stopRequested{false};
};

}  // namespace clientdriver
