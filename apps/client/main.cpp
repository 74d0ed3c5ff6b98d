/*
 * Turns the command line into one set of driver options, runs a single client driver with them and
 * reports how the run ended. Parsing fills either the options directly or plain locals; the locals
 * are then converted, checked against each other and copied over, and a refused combination ends
 * the program with code 2 before a driver exists. The checks build on one another, since later
 * ones read options that earlier ones have stored. While the driver runs, interrupt and terminate
 * signals reach it through one global pointer. Its result supplies the closing line and the exit
 * code.
 */
#include <CLI/CLI.hpp>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "ClientDriver.h"
#include "platform/Files.h"
#include "platform/HugePageHeap.h"
#include "platform/Log.h"

namespace {

// Not owned: it points at main's local driver and is set only around Run. A signal handler
// receives nothing but the signal number, so the driver has to be reachable from a global.
clientdriver::ClientDriver* g_driver = nullptr;

// Only passes the request on. Run still returns to main in its own way, so an interrupted run
// prints its closing line too.
extern "C" void OnInterrupt(int) {
    // main sets the pointer before it installs this handler and clears it after removing it, so
    // the null test is a second guard for anyone who changes that order.
    if (g_driver) g_driver->RequestStop();
}

}  // namespace

int main(int argc, char** argv) {
    // Before anything large is allocated: the heap's first step is advised while still untouched.
    platform::HugePageHeap::Start();
    CLI::App app{
        "Headless game client: starts like the device does, signs in as a guest, answers the start-up "
        "popups and passes the title screen on its own. Without --server it runs the local test "
        "server in this process on a free loopback port."};
    // CLI11 keeps references to the variables bound below and writes them during parse, so they
    // must all outlive that call. Values that need converting or checking against other options go
    // to locals first; the rest are written straight into options, whose own initial values are
    // the defaults.
    clientdriver::Options options;
    std::string resDir = "res";
    std::string dataDir;
    std::string testData = "testdata";
    std::string until;
    std::string country;
    bool unpaced = false;
    bool verbose = false;
    bool layoutCheck = false;
    // capture_default_str takes the text for the help from the variable's value at this moment, so
    // a default has to be assigned before the option is added.
    app.add_option("--res", resDir, "resource folder (holds LocalTxt/...)")->capture_default_str();
    app.add_option("--data", dataDir,
                   "data folder for the settings store and the table cache; default $RPG_DATA_DIR, else "
                   "~/.local/share/rpgclient")
        // An empty value would fall back to the player's own folder: a mistyped variable must not
        // run a test against it.
        ->check([](const std::string& v) { return v.empty() ? std::string("the data folder is empty") : std::string(); });
    app.add_option("--lang", options.language,
                   "interface language, saved before the start: en, ko, zh_cn, zh_tw, ja, es, pt, id, de, fr, "
                   "th (default: the saved one, else the system's)");
    app.add_option("--country", country, "two-letter device country (default: the system locale's)");
    app.add_option("--server", options.serverUrl,
                   "address of another server list; without it the local test server runs in-process");
    // An option bound to a vector would otherwise take several words after one --reply. One value
    // per use, with all uses kept, makes "--reply A=x --reply B=y" give two entries.
    std::vector<std::string> replies;
    app.add_option("--reply", replies,
                   "NAME=FILE: the in-process test server answers the request NAME (a wire name such as "
                   "GetUserInfo, or ServerList) with FILE's text, placeholders expanded; repeatable, not with "
                   "--server")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app.add_option("--testdata", testData,
                   "fixture folder of the local test server (tables/, server/) and of the expansion file "
                   "(expansion/)")
        ->capture_default_str()
        // The last one given wins, so a wrapper's default can be overridden.
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.add_option("--until", until, "exit 0 once the application enters this state (e.g. Menu)");
    // Zero stands for "not given" in the checks after parsing, so "--stage 0" acts as if the
    // option were absent.
    int32_t stage = 0;
    app.add_option("--stage", stage,
                   "once the lobby is reached, play this stage (its packed index, e.g. 69) by input: start, the "
                   "saved party (or the first five heroes), the battle, OK on the result; exit 0 back in Menu. "
                   "Three rounds take minutes of game time: use --unpaced or raise --timeout");
    bool autoRetry = false;
    app.add_flag("--auto-retry", autoRetry,
                 "with --stage: press the party screen's auto retry button instead of start and let the stage "
                 "replay itself until the cycle stops (\"autoretry: k/limit\" lines with --trace), then OK on the "
                 "result; exit 0 back on the world map");
    std::string play;
    app.add_option("--play", play,
                   "run this play script (one command a line, see the README), e.g. testdata/play/stage69.txt; "
                   "exit 0 after its last line, 1 at a failing line");
    app.add_flag("--new-player", options.newPlayer,
                 "play as a new player: a fresh data folder (a new guest account, removed afterwards), the test "
                 "server's new-player account (<testdata>/server/newplayer/ before server/) and the resources of "
                 "<testdata>/newplayer/res/ before --res; without --play or --until the built-in script follows the "
                 "tutorial from the first lobby to its end back in the lobby. Not with --data, --server or --stage");
    app.add_option("--overlay", options.overlay,
                   "a folder of the local test server's replies, tables/ and files/ answered before the shared "
                   "account's, relative to --testdata (e.g. server/variants/packages); a play script's leading "
                   "\"overlay <folder>\" line sets it too. Not with --new-player or --server");
    auto webAddress = [](const std::string& v) {
        return v.rfind("http://", 0) == 0 || v.rfind("https://", 0) == 0 ? std::string()
                                                                         : std::string("an http(s) address");
    };
    app.add_option("--file-server", options.fileServerUrl,
                   "the resource download's file server (saved as the setting \"FileServerUrl\"): before the title "
                   "the client fetches its top version and list and the files it lacks (\"download:\" lines with "
                   "--trace)")
        ->check(webAddress);
    app.add_option("--patch-server", options.patchServerUrl,
                   "the patch server (saved as \"PatchServerUrl\"): after the resource download the client fetches "
                   "and unpacks the archives of its ZipData.json it lacks (\"patch:\" lines with --trace)")
        ->check(webAddress);
    app.add_option("--dev-scene", options.devScene,
                   "a developer scene (<testdata>/dev/NAME.json: a map, unit models and a viewer) in place of the "
                   "game; with --play its script drives it");
    app.add_flag("--trace", options.trace,
                 "print each application, title and battle state as it is entered, each request as it is sent "
                 "and each screen and popup as it opens and closes");
    app.add_flag("--unpaced", unpaced, "run frames back to back (game time still advances 1/30 s a frame)");
    // The option's handle is kept because the value alone cannot tell a default from the same
    // number typed by the user. Each mode's longer limit applies only when count() is 0: 1200 s
    // for auto retry, 600 s for a play script, 900 s for a new player with neither --play nor
    // --until. A typed --timeout beats them all.
    CLI::Option* timeout = app.add_option("--timeout", options.timeoutSeconds,
                                          "wall-time limit in seconds for reaching --until or the end of --stage "
                                          "(default 120) or of --play (default 600)")
                               ->check([](const std::string& v) {
                                   // "nan" and "inf" parse as numbers, and a limit no clock reaches
                                   // never stops the run.
                                   const double limit = std::strtod(v.c_str(), nullptr);
                                   // Text that is no number becomes 0 in strtod and fails the
                                   // second test; "1e999" overflows to infinity and fails the
                                   // first.
                                   return std::isfinite(limit) && limit > 0
                                              ? std::string()
                                              : "the time-out must be a positive number of seconds";
                               });
    std::string snapshotDir;
    app.add_option("--snapshot", snapshotDir,
                   "write snapshots of what the client shows to this folder: <nnnn>-<name>.png, a schematic "
                   "picture of the screen, and <nnnn>-<name>.txt, the same as a text tree");
    app.add_flag("--snapshot-every-screen", options.snapshotEveryScreen,
                 "with --snapshot: one whenever the screen stack or the top popup changes");
    app.add_flag("--layout-check", layoutCheck,
                 "after each change of the screen stack or the top popup, once the screen has settled, print "
                 "\"layout: <screen> <object path>: <problem>\" once for each text out of its panel or the view, "
                 "overlapping texts, control off the view or covered, label showing a name or a placeholder, and "
                 "text id the language lacks; on with --snapshot too");
    app.add_flag("--verbose", verbose, "print the information lines of the log too");
    // CLI11 throws for --help as well as for a bad option. app.exit prints the fitting text itself
    // and returns 0 for help, so nothing more is printed here.
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help ends well; every refused option is a usage error, as the driver's own refusals are.
        return app.exit(e) == 0 ? 0 : 2;
    }

    // Has to come before the --stage, --play and --dev-scene checks, because they test
    // options.until and not the typed name.
    if (!until.empty()) {
        options.until = clientdriver::MainStateFromName(until);
        if (!options.until) {
            std::fprintf(stderr, "client: unknown state for --until: %s\n", until.c_str());
            return 2;
        }
    }
    if (!country.empty()) options.country = country;
    for (const std::string& reply : replies) {
        // The first '=' separates the two, so a file name may contain more of them:
        // "GetUserInfo=a=b.json" gives the name "GetUserInfo" and the file "a=b.json".
        const size_t eq = reply.find('=');
        // Refuses an empty name ("=file"), a missing '=' ("name") and an empty file. For "AB=" eq
        // is 2 and the size 3, so eq + 1 equals the size.
        if (eq == 0 || eq == std::string::npos || eq + 1 == reply.size()) {
            std::fprintf(stderr, "client: --reply wants NAME=FILE, not %s\n", platform::TerminalSafe(reply).c_str());
            return 2;
        }
        options.replies.emplace_back(reply.substr(0, eq), reply.substr(eq + 1));
    }
    // options.stage and options.autoRetry are written only here, after the clash with --until is
    // ruled out. The flag without a stage falls to the else branch and is refused, not ignored.
    if (stage != 0) {
        if (options.until) {
            std::fprintf(stderr, "client: --stage and --until cannot be used together\n");
            return 2;
        }
        options.stage = stage;
        options.autoRetry = autoRetry;
        // Twenty stages in a row.
        if (autoRetry && timeout->count() == 0) options.timeoutSeconds = 1200.0;
    } else if (autoRetry) {
        std::fprintf(stderr, "client: --auto-retry needs --stage\n");
        return 2;
    }
    // Follows the stage block because it reads options.stage. As the two exclude each other, the
    // limit set here never replaces the one for auto retry.
    if (!play.empty()) {
        if (options.until || options.stage) {
            std::fprintf(stderr, "client: --play cannot be used with --until or --stage\n");
            return 2;
        }
        options.play = play;
        // A script's lines have limits of their own; a paced stage alone takes over two minutes.
        if (timeout->count() == 0) options.timeoutSeconds = 600.0;
    }
    // --play is left out of this list on purpose: a script may drive the scene.
    if (!options.devScene.empty() && (options.until || options.stage || options.newPlayer)) {
        std::fprintf(stderr, "client: --dev-scene cannot be used with --until, --stage or --new-player\n");
        return 2;
    }
    // An empty dataDir means that --data was not given, since the option's check has already
    // refused an empty value.
    if (options.newPlayer && (!dataDir.empty() || !options.serverUrl.empty() || options.stage)) {
        std::fprintf(stderr, "client: --new-player cannot be used with --data, --server or --stage\n");
        return 2;
    }
    // The whole road from the title to the lobby after the first boss.
    if (options.newPlayer && play.empty() && !options.until && timeout->count() == 0) options.timeoutSeconds = 900.0;
    if (options.snapshotEveryScreen && snapshotDir.empty()) {
        std::fprintf(stderr, "client: --snapshot-every-screen needs --snapshot DIR\n");
        return 2;
    }
    options.snapshotDir = snapshotDir;
    options.layoutCheck = layoutCheck || !snapshotDir.empty();
    options.resDir = resDir;
    options.dataDir = dataDir;
    options.testDataDir = testData;
    // The flag is stored inverted, so a run without it keeps to real time.
    options.paced = !unpaced;
    // Set before the driver is built, so that log lines from its constructor are filtered as well.
    platform::Log::SetPrintLevel(verbose ? platform::LogLevel::Info : platform::LogLevel::Warning);

    // The options are moved from here, so nothing below may read them; later decisions use only
    // the result.
    clientdriver::ClientDriver driver(std::move(options));
    // Assigned before the handlers are installed. The other way round, a signal arriving in
    // between would find a null pointer and be lost.
    g_driver = &driver;
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    const clientdriver::Result result = driver.Run();
    // The default handling returns before the pointer is cleared and the driver destroyed. From
    // here on Ctrl-C ends the process at once, even during the report or the teardown.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    g_driver = nullptr;

    // Success goes to standard output and every other result to the error stream. The line is put
    // together in pieces, with the retry part only when there were such frames, so the newline is
    // written last.
    std::FILE* out = result.exitCode == 0 ? stdout : stderr;
    // The message may quote a server's text.
    std::fprintf(out, "client: %s after %lld frames, %.0f ms", platform::TerminalSafe(result.message).c_str(),
                 static_cast<long long>(result.frames), result.wallMs);
    if (result.retryPauseFrames > 0)
        std::fprintf(out, ", %lld frames in retry pauses", static_cast<long long>(result.retryPauseFrames));
    std::fputc('\n', out);
    // A null argument flushes every open output stream. It happens before the return, and so
    // before the driver's destructor runs, which puts the closing line out ahead of the teardown.
    std::fflush(nullptr);
    return result.exitCode;
}
