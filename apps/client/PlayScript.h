#pragma once
// Play scripts: one command a line, "#" starts a comment, blank lines are skipped. The commands
// are one table (PlayCommands.cpp), each row a name, its parse and its run; a row's name may be
// two words ("wait screen"), which are tried before one. A line that waits ends once its
// condition holds or fails when its limit passes (30 s of game time, or "... within <seconds>").
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ControlFinder.h"

namespace clientdriver {

class ScriptPlayer;
struct LineRun;
struct ScriptLine;

enum class Progress { Running, Done, Failed };

struct Command {
    std::string_view name;
    // The form shown for a bad line ("tap <control>").
    std::string_view usage;
    // Takes "within <seconds>" and fails once its limit passes.
    bool waits;
    // Checks the words after the name and fills the line; false with the reason.
    bool (*parse)(ScriptLine& line, std::string& error);
    // Called once a frame from the line's first frame on; sets run.why while it waits or fails.
    Progress (*run)(ScriptPlayer& player, const ScriptLine& line, LineRun& run);
};

// The table, in the order the README lists it.
const std::vector<Command>& Commands();

struct ScriptLine {
    int number = 0;
    std::string text;  // the line as written, without its comment
    const Command* command = nullptr;
    std::vector<std::string> words;  // after the command's name, "within <s>" taken off
    std::string rest;                // the text after the command's name and its first word (texts)
    ControlName control;
    std::vector<int32_t> values;  // kinds, states, the stage index
    double numbers[3] = {0, 0, 0};
    std::vector<std::pair<std::string, std::string>> members;
    int64_t limitFrames = 0;
    bool ifShown = false;
};

// One saved setting as a script sets it: removed, or an integer or a text. A value in double
// quotes is always a text; any other is an integer when it is a whole number, unless the store
// holds the key as a text (its reader asks for the kind it saved).
struct SettingLine {
    std::string key;
    bool remove = false;
    bool quoted = false;
    bool whole = false;
    int32_t number = 0;
    std::string value;
};

struct Script {
    std::string file;  // as the failure report names it
    std::vector<ScriptLine> lines;
    // The first line was "title manual": the title flow is left to the script.
    bool titleManual = false;
    // Leading "reply NAME FILE" lines, files relative to the script's folder.
    std::vector<std::pair<std::string, std::filesystem::path>> replies;
    // Leading "store pending <storeId> <EvIdx>" lines: purchases paid before a kill, seeded in the
    // sandbox store as the login's pending-purchase check starts.
    std::vector<std::pair<std::string, int32_t>> storePending;
    // Leading "setting <key> <value|none>" lines, applied to the saved settings before the run
    // starts: runs that share a data folder start alike whatever an earlier run saved.
    std::vector<SettingLine> settings;
    bool expectsRequests = false;
    bool expectsPackets = false;
    // Leading "file-server <folder>" and "patch-server <folder>" lines: the download settings point
    // at the local server's /files/<folder>/.
    std::string fileServerFolder;
    std::string patchServerFolder;
    // A leading "overlay <folder>" line: the test server's overlay, under the test data folder.
    std::string overlay;
};

// Parses a script; false with "<file>:<line>: <text>: <reason>" for its first bad line.
bool ParseScript(std::string_view text, const std::string& file, const std::filesystem::path& folder, Script& out,
                 std::string& error);
// Reads and parses a script file (at most 1 MiB).
bool LoadScript(const std::filesystem::path& path, Script& out, std::string& error);

// The script --stage N runs: the stage opened, start, the party, start (yes to the few-heroes
// question when it comes), the result's outcome, OK or close, back in the lobby.
std::string StageScript(int32_t stageIndex, bool autoRetry = false);

// The script --new-player runs: the new player's tutorial followed from the first lobby through
// stage 1-1 with its hints (lost after its first round, as a new player's first battle is), the
// first hero pick (the second, first and second candidates), the first boss and the event picture,
// to the end of the last tutorial in the lobby; then stages 1-1 and 1-2 played and won, back in
// the lobby.
std::string NewPlayerScript();

constexpr int64_t kFramesPerSecond = 30;
constexpr double kDefaultLimitSeconds = 30.0;

}  // namespace clientdriver
