/*
 * Turns the text of a play script into a Script the driver can run, and writes two built-in
 * scripts in that same text form. LoadScript checks and reads a file, then hands its text to
 * ParseScript, which cuts it into lines, looks the command up in the table and lets the command's
 * own parse fill the line. Setup commands end up in fields of the Script and have to come before
 * the first line that is queued to run. Parsing stops at the first bad line.
 */
#include "PlayScript.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace clientdriver {

namespace {

// 1 << 20 is 1048576 bytes. LoadScript's message spells the limit out as 1 MiB, so the two change
// together; a file of exactly this size still loads.
constexpr std::uintmax_t kMaxScriptBytes = 1 << 20;

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> out;
    std::istringstream in{std::string(text)};
    for (std::string w; in >> w;) out.push_back(std::move(w));
    return out;
}

// The line without its comment: "#" at the start or after a blank ("Hero#2" names a row).
std::string_view WithoutComment(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
    return line;
}

// Also takes off "\r", so a script with Windows line ends parses the same although the file is
// read as binary.
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The pointer returned goes into the table itself and is kept in ScriptLine::command, so the table
// must stay in place as long as a parsed script is used.
const Command* Find(std::string_view name) {
    for (const Command& c : Commands())
        if (c.name == name) return &c;
    return nullptr;
}

// The whole word has to be a number: "2.5" passes, while "5s" leaves *end at the "s" and fails.
// Zero, negative, infinite and NaN values fail too, as does more than 86400 (one day). The result
// is written to out even when the check fails, so callers look at the return value first.
bool PositiveSeconds(const std::string& word, double& out) {
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end && *end == '\0' && !word.empty() && std::isfinite(out) && out > 0.0 && out <= 86400.0;
}

}  // namespace

bool ParseScript(std::string_view text, const std::string& file, const std::filesystem::path& folder, Script& out,
                 std::string& error) {
    // Starts from an empty Script, so an object used before carries nothing over. After a failure
    // it holds what the lines before the bad one gave.
    out = Script{};
    out.file = file;
    int number = 0;
    bool leading = true;  // still in the lines a script may start with (title manual, reply)
    size_t start = 0;
    // "<=" together with the size() + 1 below lets a last line without a newline through and then
    // ends the loop. For "a\nb" start goes 0, 2, 4, and 4 is past the size of 3. An empty text
    // counts as one blank line and parses to an empty script.
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        const std::string_view raw = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        start = end == std::string_view::npos ? text.size() + 1 : end + 1;
        ++number;
        const std::string_view body = Trimmed(WithoutComment(raw));
        if (body.empty()) continue;
        ScriptLine line;
        line.number = number;
        line.text = std::string(body);
        // Reads number and line.text by reference when called, so line.text has to be set before
        // the first use. It returns false, so that a caller can write "return fail(...)".
        auto fail = [&](const std::string& why) {
            error = file + ":" + std::to_string(number) + ": " + line.text + ": " + why;
            return false;
        };
        std::vector<std::string> words = Words(body);
        const Command* command = nullptr;
        size_t used = 1;
        // Two words go first: "wait screen Lobby_Menu" finds "wait screen" and leaves one word,
        // while "tap StageStart" finds no such pair and falls back to "tap". used counts the words
        // that belong to the name.
        if (words.size() >= 2) command = Find(words[0] + " " + words[1]), used = 2;
        if (!command) command = Find(words[0]), used = 1;
        if (!command) return fail("unknown command \"" + words[0] + "\"");
        line.command = command;
        line.words.assign(words.begin() + std::ptrdiff_t(used), words.end());
        double limit = kDefaultLimitSeconds;
        // The endings come off from the back, "within" before "if shown". "answer btn_Yes if shown
        // within 2" gives a limit of 2, then ifShown, and leaves just btn_Yes for the command's
        // parse. In the opposite order "within" is not next to last, so it stays among the words.
        if (command->waits) {
            const size_t n = line.words.size();
            if (n >= 2 && line.words[n - 2] == "within") {
                if (!PositiveSeconds(line.words[n - 1], limit)) return fail("bad limit \"" + line.words[n - 1] + "\"");
                line.words.resize(n - 2);
            }
            const size_t m = line.words.size();
            if (m >= 2 && line.words[m - 2] == "if" && line.words[m - 1] == "shown") {
                line.ifShown = true;
                line.words.resize(m - 2);
            }
        }
        // Limits are counted in frames at 30 a second: the default 30 s becomes 900 frames,
        // "within 2" becomes 60.
        line.limitFrames = std::llround(limit * double(kFramesPerSecond));
        // Joined from the split words, so a run of blanks in the script becomes one space here.
        for (size_t i = 1; i < line.words.size(); ++i) line.rest += (i > 1 ? " " : "") + line.words[i];
        std::string why;
        // Runs after the endings are gone and rest is filled, as it sees the line in that state.
        // The branches below index words and values without a check of their own, so each
        // command's parse has to refuse a line that lacks them.
        if (!command->parse(line, why)) return fail(why + " (usage: " + std::string(command->usage) + ")");
        if (line.ifShown && line.control.choices.empty()) return fail("\"if shown\" goes with a line that names a control");

        if (command->name == "title manual") {
            if (!out.lines.empty() || out.titleManual || !out.replies.empty() || !out.storePending.empty() ||
                !out.settings.empty())
                return fail("\"title manual\" must be the first line");
            out.titleManual = true;
            continue;
        }
        if (command->name == "reply") {
            if (!leading) return fail("\"reply\" lines come before every other command");
            // Relative paths start at the script's folder, not the working directory, so a script
            // finds its replies wherever the driver is started.
            std::filesystem::path path = line.words[1];
            if (path.is_relative()) path = folder / path;
            out.replies.emplace_back(line.words[0], path);
            continue;
        }
        if (command->name == "file-server" || command->name == "patch-server") {
            if (!leading) return fail("\"" + std::string(command->name) + "\" lines come before every other command");
            (command->name == "file-server" ? out.fileServerFolder : out.patchServerFolder) = line.words[0];
            continue;
        }
        if (command->name == "overlay") {
            if (!leading) return fail("\"overlay\" lines come before every other command");
            // A filled folder name doubles as the mark that the line was already seen.
            if (!out.overlay.empty()) return fail("one \"overlay\" line");
            out.overlay = line.words[0];
            continue;
        }
        if (command->name == "store pending") {
            if (!leading) return fail("\"store pending\" lines come before every other command");
            out.storePending.emplace_back(line.words[0], line.values[0]);
            continue;
        }
        if (command->name == "setting") {
            if (!leading) return fail("\"setting\" lines come before every other command");
            SettingLine setting;
            setting.key = line.words[0];
            const std::string& value = line.rest;
            // The size check keeps a lone quote from counting as both the opening and the closing
            // one. Quotes also turn off the special readings: "none" in quotes is a text and
            // removes nothing.
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
                setting.quoted = true;
                setting.value = value.substr(1, value.size() - 2);
            } else if (value == "none") {
                setting.remove = true;
            } else {
                // The text is kept beside the number, because the store may hold the key as a
                // text.
                setting.value = value;
                char* end = nullptr;
                // strtoll sets errno on overflow but does not clear it on success, so an old error
                // would make a good number look bad.
                errno = 0;
                const long long n = std::strtoll(value.c_str(), &end, 10);
                // 12 is whole; 12x is not, as reading stops at the x; 3000000000 fits a long long
                // but not an int32_t, so it stays a text.
                const bool whole = end && *end == '\0' && errno == 0 && n >= INT32_MIN && n <= INT32_MAX;
                setting.whole = whole;
                if (whole) setting.number = int32_t(n);
            }
            out.settings.push_back(std::move(setting));
            continue;
        }
        // From the first queued line on, the setup commands above are refused.
        leading = false;
        if (command->name == "expect request") out.expectsRequests = true;
        if (command->name == "expect packet") out.expectsPackets = true;
        out.lines.push_back(std::move(line));
    }
    return true;
}

bool LoadScript(const std::filesystem::path& path, Script& out, std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // The error is tested before the size, since a failed file_size returns the largest value and
    // would be reported as a script that is too large.
    if (ec || !std::filesystem::is_regular_file(path, ec)) {
        error = "cannot read the script " + path.string() + (ec ? ": " + ec.message() : std::string(": not a file"));
        return false;
    }
    if (size > kMaxScriptBytes) {
        error = "the script " + path.string() + " is larger than 1 MiB";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) {
        error = "cannot read the script " + path.string();
        return false;
    }
    // The path becomes the file name in error messages, and its parent the base for relative reply
    // files.
    return ParseScript(text.str(), path.string(), path.parent_path(), out, error);
}

// The first "tap StageStart" leads to the party, and without autoRetry the second one starts the
// fight. The limits differ because one fight gets 600 s and a whole cycle 3600 s.
std::string StageScript(int32_t stageIndex, bool autoRetry) {
    std::string script = "stage " + std::to_string(stageIndex) +
                         "\n"
                         "tap StageStart\n"
                         "party\n";
    if (autoRetry)
        // The cycle starts, fights and restarts on its own; the run waits for it to stop, on a
        // result screen.
        script +=
            "tap AutoRetry\n"
            "wait autoretry within 3600\n";
    else
        script +=
            "tap StageStart\n"
            // Fewer heroes than owned: the party screen asks first.
            "answer btn_Yes if shown within 2\n"
            "wait outcome within 600\n";
    // NewPlayerScript cuts the script at this tap line by its exact text, so both places have to
    // change together.
    return script +
           "tap Btn_Ok|CloseBtn\n"
           "wait state Menu\n"
           // Back on the map the stage was picked on.
           "wait screen NormalWorld\n";
}

std::string NewPlayerScript() {
    // A stage's rows up to its result, which the script answers itself.
    auto stage = [](int32_t index) {
        // Keeps the rows through "wait outcome within 600". If the marker were not found, find
        // would give npos and substr the whole script, and the closing rows would then appear
        // twice.
        const std::string rows = StageScript(index);
        return rows.substr(0, rows.find("tap Btn_Ok|CloseBtn"));
    };
    return "lobby within 120\n"
           // The first lobby check starts the story: the map, stage 1-1, its party, the battle's
           // hints; its lost first battle leads to the first hero pick.
           "follow tutorial within 120\n"
           "wait screen SetMemberMonUI within 60\n"
           // Each step's guide line comes first.
           "follow tutorial\n"
           "tap List1/Candidate\n"
           "tap SelectOkBtn\n"
           "follow tutorial\n"
           "tap List0/Candidate\n"
           "tap SelectOkBtn\n"
           "follow tutorial\n"
           "tap List1/Candidate\n"
           "tap SelectOkBtn\n"
           "tap StartBtn\n"
           "expect request SetMemberMon ChoMonLst=12,26,56\n"
           // The pick's answer starts the first boss, the event picture and the way back to the
           // lobby; the level-2 guide it queues plays there.
           "follow tutorial until LV_2 within 900\n"
           "expect request StgStart StgIdx=36993\n"
           // With the starting heroes the first two stages are won.
           + stage(65) +
           "tap Btn_Ok|CloseBtn\n"
           "wait state Menu\n"
           "wait screen NormalWorld\n"
           "tap MenuBackBtn\n"
           "wait screen Lobby_Menu\n"
           + stage(66) +
           "tap Btn_Ok|CloseBtn\n"
           "wait state Menu\n"
           "wait screen NormalWorld\n"
           "tap MenuBackBtn\n"
           "wait screen Lobby_Menu\n";
}

}  // namespace clientdriver
