// The command table of play scripts: each row parses its line once, before the run starts, and
// runs it once a frame from its first frame on. Later screens add their rows here.
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "ClientDriver.h"
#include "LayoutCheck.h"
#include "PlayScript.h"
#include "ScriptPlayer.h"
#include "app/Main.h"
#include "app/TimeManager.h"
#include "battle/flow/BattleManager.h"
#include "battle/units/AIComponent.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitManager.h"
#include "engine/Input.h"
#include "engine/ScreenKeyboard.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/Object.h"
#include "net/NetKind.h"
#include "platform/RewardedVideo.h"
#include "platform/StoreBilling.h"
#include "net/AdManagers.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "screens/lobby/tutorial/TutoPointers.h"
#include "screens/lobby/tutorial/UITalkManager.h"
#include "social/chat/screens/MsgListItem.h"
#include "toolkit/GUICamera.h"
#include "toolkit/TouchItem.h"
#include "toolkit/TextMesh.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

namespace clientdriver {

namespace {

constexpr int32_t kNoPopup = -1;
// Each fed frame of a hold or drag is 1/30 s.
constexpr double kDefaultDragSeconds = 0.2;

bool Number(const std::string& word, double& out) {
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return !word.empty() && end && *end == '\0' && std::isfinite(out);
}

bool Count(ScriptLine& line, size_t least, size_t most, std::string& error) {
    if (line.words.size() >= least && line.words.size() <= most) return true;
    error = line.words.size() < least ? "missing argument" : "too many arguments";
    return false;
}

// `\n` for a new line (a text input submits on it), `\\` for a backslash.
std::string Unescaped(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
            out += text[i + 1] == 'n' ? '\n' : '\\';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

int64_t Frames(double seconds) { return std::max<int64_t>(2, std::llround(seconds * double(kFramesPerSecond))); }

// The name alternatives of a wait, each looked up by `lookup` (a value, or none).
template <class Lookup>
bool Alternatives(ScriptLine& line, std::string_view what, Lookup lookup, std::string& error) {
    if (!Count(line, 1, 1, error)) return false;
    const std::string& text = line.words[0];
    size_t start = 0;
    for (;;) {
        const size_t bar = text.find('|', start);
        const std::string name = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        const std::optional<int32_t> v = lookup(name);
        if (!v) {
            error = "unknown " + std::string(what) + " \"" + name + "\"";
            return false;
        }
        line.values.push_back(*v);
        if (bar == std::string::npos) return true;
        start = bar + 1;
    }
}

bool Holds(const ScriptLine& line, int32_t v) { return std::find(line.values.begin(), line.values.end(), v) != line.values.end(); }

PopupControl* TopPopup() {
    PopUpManager* popups = PopUpManager::live();
    return popups && popups->get_PopNum() > 0 ? popups->getLastPopUp() : nullptr;
}

// ---- parsers ----

bool ParseNothing(ScriptLine& line, std::string& error) { return Count(line, 0, 0, error); }

bool ParseControl(ScriptLine& line, std::string& error) {
    return Count(line, 1, 1, error) && ParseControlName(line.words[0], line.control, error);
}

bool ParseControlAndText(ScriptLine& line, std::string& error) {
    if (line.words.size() < 2) {
        error = "missing argument";
        return false;
    }
    line.rest = Unescaped(line.rest);
    return ParseControlName(line.words[0], line.control, error);
}

bool ParseText(ScriptLine& line, std::string& error) {
    if (line.words.empty()) {
        error = "missing argument";
        return false;
    }
    std::string all;
    for (size_t i = 0; i < line.words.size(); ++i) all += (i > 0 ? " " : "") + line.words[i];
    line.rest = Unescaped(all);
    return true;
}

bool ParseGround(ScriptLine& line, std::string& error) {
    if (!Count(line, 2, 3, error)) return false;
    line.numbers[2] = 0.0;
    if (Number(line.words[0], line.numbers[0]) && Number(line.words[1], line.numbers[1]) &&
        (line.words.size() == 2 || Number(line.words[2], line.numbers[2])))
        return true;
    error = "bad number";
    return false;
}

bool ParseDrag(ScriptLine& line, std::string& error) {
    if (!Count(line, 3, 4, error) || !ParseControlName(line.words[0], line.control, error)) return false;
    line.numbers[2] = kDefaultDragSeconds;
    if (!Number(line.words[1], line.numbers[0]) || !Number(line.words[2], line.numbers[1]) ||
        (line.words.size() == 4 && (!Number(line.words[3], line.numbers[2]) || line.numbers[2] <= 0.0 || line.numbers[2] > 600.0))) {
        error = "bad number";
        return false;
    }
    return true;
}

bool ParseHold(ScriptLine& line, std::string& error) {
    if (!Count(line, 2, 2, error) || !ParseControlName(line.words[0], line.control, error)) return false;
    if (Number(line.words[1], line.numbers[0]) && line.numbers[0] > 0.0 && line.numbers[0] <= 600.0) return true;
    error = "bad number of seconds";
    return false;
}

bool ParseWaitSeconds(ScriptLine& line, std::string& error) {
    if (!Count(line, 1, 1, error)) return false;
    if (Number(line.words[0], line.numbers[0]) && line.numbers[0] >= 0.0 && line.numbers[0] <= 86400.0) return true;
    error = "bad number of seconds";
    return false;
}

bool ParseScreen(ScriptLine& line, std::string& error) {
    return Alternatives(line, "screen", [](const std::string& name) -> std::optional<int32_t> {
        for (int k = 0; k < UIManager::kScreenCount; ++k)
            if (UI_InfoTypeName(UI_InfoType(k)) == name || std::to_string(k) == name) return k;
        return std::nullopt;
    }, error);
}

bool ParsePopup(ScriptLine& line, std::string& error) {
    return Alternatives(line, "popup", [](const std::string& name) -> std::optional<int32_t> {
        if (name == "none") return kNoPopup;
        for (int k = 0; k < int(PopUpUI::None); ++k)
            if (PopUpManager::KindName(PopUpUI(k)) == name) return k;
        return std::nullopt;
    }, error);
}

// "back until popup <name>": the rest is read as "wait popup" reads it.
bool ParseBackUntil(ScriptLine& line, std::string& error) {
    if (line.words.empty() || line.words[0] != "popup") {
        error = "expected \"popup <name>\"";
        return false;
    }
    line.words.erase(line.words.begin());
    return ParsePopup(line, error);
}

bool ParseState(ScriptLine& line, std::string& error) {
    return Alternatives(line, "state", [](const std::string& name) -> std::optional<int32_t> {
        if (auto s = MainStateFromName(name)) return int32_t(*s);
        return std::nullopt;
    }, error);
}

bool ParseBattle(ScriptLine& line, std::string& error) {
    return Alternatives(line, "battle state", [](const std::string& name) -> std::optional<int32_t> {
        for (int k = 0; k < 1000; ++k) {
            const std::string_view n = BattleStateName(BattleState(k));
            if (n.empty()) break;
            if (n == name) return k;
        }
        return std::nullopt;
    }, error);
}

bool ParseExpect(ScriptLine& line, std::string& error) {
    if (line.words.empty()) {
        error = "missing argument";
        return false;
    }
    const std::optional<NetRequest> request = NetRequestFromName(line.words[0]);
    if (!request) {
        error = "unknown request \"" + line.words[0] + "\"";
        return false;
    }
    line.values.push_back(int32_t(*request));
    for (size_t i = 1; i < line.words.size(); ++i) {
        const std::string& w = line.words[i];
        const size_t eq = w.find('=');
        if (eq == std::string::npos || eq == 0) {
            error = "\"" + w + "\" is not <key>=<value>";
            return false;
        }
        line.members.emplace_back(w.substr(0, eq), w.substr(eq + 1));
    }
    return true;
}

// A socket packet kind by its name.
bool ParseExpectPacket(ScriptLine& line, std::string& error) {
    if (!Count(line, 1, 1, error)) return false;
    for (int k = 0; k < 256; ++k)
        if (NETKINDName(NETKIND(k)) == line.words[0]) {
            line.values.push_back(k);
            return true;
        }
    error = "unknown packet kind \"" + line.words[0] + "\"";
    return false;
}

// "peer <action>": what the local server's socket peer does at once.
constexpr std::pair<const char*, PeerAction> kPeerActions[] = {
    {"invite pvp", PeerAction::InvitePvp}, {"leave", PeerAction::Leave}, {"kick", PeerAction::Kick},
    {"invite raid", PeerAction::InviteRaid}, {"raid lose", PeerAction::RaidLose},
    {"raid leave", PeerAction::RaidLeave},   {"master", PeerAction::Master},
    {"raid cast", PeerAction::RaidCast}};

bool ParsePeer(ScriptLine& line, std::string& error) {
    std::string action;
    for (const std::string& w : line.words) action += (action.empty() ? "" : " ") + w;
    for (size_t i = 0; i < std::size(kPeerActions); ++i)
        if (action == kPeerActions[i].first) {
            line.values = {int32_t(i)};
            return true;
        }
    error = "the peer's actions are \"invite pvp\", \"leave\", \"kick\", \"invite raid\", \"raid lose\", \"raid leave\", "
            "\"master\" and \"raid cast\"";
    return false;
}

Progress RunPeer(ScriptPlayer& player, const ScriptLine& line, LineRun& run) {
    if (player.peer() && player.peer()(kPeerActions[size_t(line.values[0])].second)) return Progress::Done;
    run.why = "no socket peer: the peer is the in-process test server's";
    return Progress::Failed;
}

// One whole number from 1 to 999,999.
bool ParseOneId(ScriptLine& line, std::string& error, const char* what) {
    if (!Count(line, 1, 1, error)) return false;
    char* end = nullptr;
    const long v = std::strtol(line.words[0].c_str(), &end, 10);
    if (end && *end == '\0' && v > 0 && v < 1000000) {
        line.values.push_back(int32_t(v));
        return true;
    }
    error = std::string("bad ") + what;
    return false;
}

bool ParseStage(ScriptLine& line, std::string& error) { return ParseOneId(line, error, "stage index"); }

bool ParseSnapshot(ScriptLine& line, std::string& error) {
    if (!Count(line, 1, 2, error)) return false;
    // "now": the picture of this very frame, for what lasts less than the screen takes to settle.
    if (line.words.size() == 2 && line.words[1] != "now") {
        error = "a snapshot takes a name and at most \"now\"";
        return false;
    }
    line.values = {line.words.size() == 2 ? 1 : 0};
    // The name becomes part of a file name.
    for (char c : line.words[0])
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) {
            error = "a snapshot name takes letters, digits, '_', '-' and '.'";
            return false;
        }
    if (line.words[0].front() == '.') {
        error = "a snapshot name does not start with '.'";
        return false;
    }
    return true;
}

bool ParseReply(ScriptLine& line, std::string& error) { return Count(line, 2, 2, error); }

// "setting <key> <value|none>": the value may hold blanks in double quotes.
bool ParseSetting(ScriptLine& line, std::string& error) {
    if (line.words.size() < 2) {
        error = "a key and a value (or none)";
        return false;
    }
    const std::string& value = line.rest;
    const bool quoted = value.front() == '"';
    if (line.words.size() > 2 && !quoted) {
        error = "a value with blanks goes in double quotes";
        return false;
    }
    if (quoted && (value.size() < 2 || value.back() != '"')) {
        error = "the value's closing quote is missing";
        return false;
    }
    return true;
}

// "store answer <succeed|cancel|decline|none>": how the sandbox store answers the next purchases.
constexpr std::pair<const char*, platform::SandboxPurchase> kStoreAnswers[] = {
    {"succeed", platform::SandboxPurchase::Succeed},
    {"cancel", platform::SandboxPurchase::Cancel},
    {"decline", platform::SandboxPurchase::Decline},
    {"none", platform::SandboxPurchase::NoAnswer},
};

bool ParseStoreAnswer(ScriptLine& line, std::string& error) {
    if (!Count(line, 1, 1, error)) return false;
    for (size_t i = 0; i < std::size(kStoreAnswers); ++i)
        if (line.words[0] == kStoreAnswers[i].first) {
            line.values = {int32_t(i)};
            return true;
        }
    error = "the answer is succeed, cancel, decline or none";
    return false;
}

// "store pending <storeId> <EvIdx>": read when the script is parsed (a leading line).
bool ParseStorePending(ScriptLine& line, std::string& error) {
    if (!Count(line, 2, 2, error)) return false;
    char* end = nullptr;
    const long ev = std::strtol(line.words[1].c_str(), &end, 10);
    if (!end || *end != '\0' || line.words[1].empty() || ev < 0 || ev > INT32_MAX) {
        error = "the event index is a whole number";
        return false;
    }
    line.values = {int32_t(ev)};
    return true;
}

Progress RunStoreAnswer(ScriptPlayer&, const ScriptLine& line, LineRun& run) {
    auto* store = dynamic_cast<platform::SandboxStore*>(&platform::StoreBilling::Current());
    if (!store) {
        run.why = "the store is not the sandbox";
        return Progress::Failed;
    }
    store->purchase = kStoreAnswers[size_t(line.values[0])].second;
    return Progress::Done;
}

// "ads <fill|nofill|firstfails|noreward|silent>": how the desktop ad sandbox answers from now on.
constexpr const char* kAdsScripts[] = {"fill", "nofill", "firstfails", "noreward", "silent"};

bool ParseAdsScript(ScriptLine& line, std::string& error) {
    if (!Count(line, 1, 1, error)) return false;
    for (size_t i = 0; i < std::size(kAdsScripts); ++i)
        if (line.words[0] == kAdsScripts[i]) {
            line.values = {int32_t(i)};
            return true;
        }
    error = "the script is fill, nofill, firstfails, noreward or silent";
    return false;
}

Progress RunAdsScript(ScriptPlayer&, const ScriptLine& line, LineRun& run) {
    auto* ads = dynamic_cast<platform::SandboxAds*>(&platform::RewardedVideo::Current());
    if (!ads) {
        run.why = "the ads are not the sandbox";
        return Progress::Failed;
    }
    using platform::SandboxFill;
    const std::string_view script = kAdsScripts[size_t(line.values[0])];
    ads->units.clear();
    ads->fill = script == "nofill" ? SandboxFill::NoFill : script == "silent" ? SandboxFill::Silent : SandboxFill::Fill;
    if (script == "firstfails") ads->units[AdmobManager::adManagerId()] = SandboxFill::NoFill;
    ads->show = script == "noreward" ? platform::SandboxShow::CloseUnrewarded : platform::SandboxShow::RewardThenClose;
    return Progress::Done;
}

// ---- runs ----

// The fed frames of an input line are played before the next line.
Progress InputPlayed() { return eng::Input::instance().queuedFrames() == 0 ? Progress::Done : Progress::Running; }

// Phase 0 looks for the control until it can be used; then `feed` gives it its input.
template <class Feed>
Progress WithControl(const ScriptLine& line, LineRun& run, ControlKind kind, Where where, Feed feed) {
    if (run.phase == 1) return InputPlayed();
    FoundControl found = FindControl(line.control, kind, where);
    run.sawControl = run.sawControl || found.shown;
    if (!found.problem.empty()) {
        run.why = std::move(found.problem);
        run.lastControl = nullptr;
        return Progress::Running;
    }
    const bool still = run.lastControl == found.object && run.lastX == found.screen.x && run.lastY == found.screen.y;
    run.lastControl = found.object;
    run.lastX = found.screen.x;
    run.lastY = found.screen.y;
    if (!still) {
        run.why = "still moving";
        return Progress::Running;
    }
    feed(found);
    run.phase = 1;
    return Progress::Running;
}

Progress RunTap(ScriptPlayer&, const ScriptLine& line, LineRun& run) {
    return WithControl(line, run, ControlKind::Touch, Where::Anywhere,
                       [](const FoundControl& c) { eng::Input::instance().Tap(c.screen); });
}

Progress RunTap3d(ScriptPlayer&, const ScriptLine& line, LineRun& run) {
    return WithControl(line, run, ControlKind::Scene, Where::Anywhere,
                       [](const FoundControl& c) { eng::Input::instance().Tap(c.screen); });
}

Progress RunGround(ScriptPlayer&, const ScriptLine& line, LineRun& run) {
    if (run.phase == 1) return InputPlayed();
    eng::Vector2 screen;
    if (!MainCameraPoint({float(line.numbers[0]), float(line.numbers[2]), float(line.numbers[1])}, screen)) {
        run.why = "outside the view";
        return Progress::Running;
    }
    if (!eng::Input::instance().enabled()) {
        run.why = "input off";
        return Progress::Running;
    }
    eng::Input::instance().Tap(screen);
    run.phase = 1;
    return Progress::Running;
}

Progress RunDrag(ScriptPlayer&, const ScriptLine& line, LineRun& run) {
    return WithControl(line, run, ControlKind::Touch, Where::Anywhere, [&line](const FoundControl& c) {
        const eng::Vector2 to{c.screen.x + float(line.numbers[0]), c.screen.y + float(line.numbers[1])};
        eng::Input::instance().Drag(c.screen, to, int(Frames(line.numbers[2])));
    });
}

Progress RunHold(ScriptPlayer&, const ScriptLine& line, LineRun& run) {
    return WithControl(line, run, ControlKind::Touch, Where::Anywhere, [&line](const FoundControl& c) {
        eng::Input& input = eng::Input::instance();
        const int64_t frames = Frames(line.numbers[0]);
        input.Press(c.screen);
        for (int64_t i = 2; i < frames; ++i) input.Move(c.screen);
        input.Release(c.screen);
    });
}

Progress RunType(ScriptPlayer&, const ScriptLine& line, LineRun& run) {
    return WithControl(line, run, ControlKind::Touch, Where::Anywhere, [&line](const FoundControl& c) {
        eng::Input::instance().Tap(c.screen);
        eng::Input::instance().TypeText(line.rest);
    });
}

// Types into the open screen keyboard and confirms it; waits for one to open.
Progress RunKeyboard(ScriptPlayer&, const ScriptLine& line, LineRun& run) {
    if (run.phase == 1) return InputPlayed();
    if (!eng::ScreenKeyboard::current()) return Progress::Running;
    eng::Input::instance().TypeText(line.rest + "\n");
    run.phase = 1;
    return Progress::Running;
}

Progress RunBack(ScriptPlayer&, const ScriptLine&, LineRun& run) {
    if (run.phase == 1) return InputPlayed();
    eng::Input::instance().PressBack();
    run.phase = 1;
    return Progress::Running;
}

// The back key pressed again each time the last press was played, as a player keeps pressing it
// while a loading view ignores it, until the popup is on top (looked at before every press, so no
// press lands on it).
Progress RunBackUntil(ScriptPlayer&, const ScriptLine& line, LineRun& run) {
    if (run.phase == 1 && InputPlayed() == Progress::Running) return Progress::Running;
    const PopupControl* top = TopPopup();
    if (Holds(line, top ? int32_t(top->popupID()) : kNoPopup)) return Progress::Done;
    eng::Input::instance().PressBack();
    run.phase = 1;
    return Progress::Running;
}

Progress RunAnswer(ScriptPlayer& player, const ScriptLine& line, LineRun& run) {
    return WithControl(line, run, ControlKind::Touch, Where::TopPopup, [&player](const FoundControl& c) {
        // The note goes first: what the answer sets off is traced after it.
        if (PopupControl* popup = TopPopup())
            player.note("popup: " + std::string(PopUpManager::KindName(popup->popupID())) + " " + c.object->name());
        eng::Input::instance().Tap(c.screen);
    });
}

Progress RunWaitScreen(ScriptPlayer&, const ScriptLine& line, LineRun&) {
    const UIBase* top = UIManager::exists() ? UIManager::instance().NowUiBase() : nullptr;
    if (top && Holds(line, int32_t(top->uiInfoType()))) return Progress::Done;
    // The report shows the top screen.
    return Progress::Running;
}

Progress RunWaitPopup(ScriptPlayer&, const ScriptLine& line, LineRun&) {
    const PopupControl* top = TopPopup();
    if (Holds(line, top ? int32_t(top->popupID()) : kNoPopup)) return Progress::Done;
    // The report shows the top popup.
    return Progress::Running;
}

Progress RunWaitState(ScriptPlayer& player, const ScriptLine& line, LineRun& run) {
    const MainState state = Main::instance().mainState;
    if (Holds(line, int32_t(state))) return Progress::Done;
    // Said only when the limit is reached: a wait allocates nothing while it waits.
    if (player.frame() >= run.deadline) run.why = "main state " + std::string(MainStateName(state));
    return Progress::Running;
}

Progress RunWaitBattle(ScriptPlayer& player, const ScriptLine& line, LineRun& run) {
    const BattleState state = BattleManager::instance().battleState;
    if (Holds(line, int32_t(state))) return Progress::Done;
    // A state passed through within one frame still counts once the line is waiting.
    const auto& entered = player.battleStates();
    for (auto it = entered.rbegin(); it != entered.rend() && it->first >= run.started; ++it)
        if (Holds(line, it->second)) return Progress::Done;
    if (player.frame() >= run.deadline) run.why = "battle state " + std::string(BattleStateName(state));
    return Progress::Running;
}

Progress RunWaitText(ScriptPlayer&, const ScriptLine& line, LineRun& run) {
    const FoundControl found = FindControl(line.control, ControlKind::Text, Where::Anywhere);
    run.sawControl = run.sawControl || found.shown;
    if (!found.problem.empty()) {
        run.why = found.problem;
        return Progress::Running;
    }
    const std::string& shown = found.object->GetComponent<tk::TextMesh>()->text();
    if (shown == line.rest) return Progress::Done;
    run.why = "it shows \"" + shown + "\"";
    return Progress::Running;
}

Progress RunWaitSeconds(ScriptPlayer& player, const ScriptLine& line, LineRun& run) {
    if (run.phase == 0) {
        run.until = run.started + std::llround(line.numbers[0] * double(kFramesPerSecond));
        run.phase = 1;
    }
    return player.frame() >= run.until ? Progress::Done : Progress::Running;
}

// Done once the driver has noted more of something (outcomes, auto retry stops) than earlier waits
// took; this wait takes them all.
Progress WaitForMore(int noted, int& cursor, LineRun& run, const char* why) {
    if (noted > cursor) {
        cursor = noted;
        return Progress::Done;
    }
    if (run.why.empty()) run.why = why;
    return Progress::Running;
}

Progress RunWaitOutcome(ScriptPlayer& player, const ScriptLine&, LineRun& run) {
    return WaitForMore(player.outcomes(), player.outcomeCursor, run, "no result screen has shown its outcome");
}

Progress RunWaitAutoRetry(ScriptPlayer& player, const ScriptLine&, LineRun& run) {
    return WaitForMore(player.autoRetryStops(), player.autoRetryCursor, run, "auto retry has not stopped");
}

// Done in the frame a raid boss is casting, its warning markers out.
Progress RunWaitCast(ScriptPlayer&, const ScriptLine&, LineRun& run) {
    for (const auto& u : UnitManager::instance().monUnitList) {
        const auto* boss = u ? dynamic_cast<const RaidMonAIComponent*>(u->aiComponent()) : nullptr;
        if (boss && boss->m_fCastingRunTime >= 0.f) return Progress::Done;
    }
    run.why = "no raid boss is casting";
    return Progress::Running;
}

// A payload member as a script writes it: a text as it stands, anything else as JSON.
std::string MemberText(const JsonValue& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

Progress RunExpect(ScriptPlayer& player, const ScriptLine& line, LineRun& run) {
    const auto& sent = player.requests();
    for (size_t i = player.requestCursor; i < sent.size(); ++i) {
        if (int32_t(sent[i].request) != line.values[0]) continue;
        std::string differing;
        for (const auto& [key, want] : line.members) {
            const JsonValue& payload = sent[i].payload;
            const auto it = payload.is_object() ? payload.find(key) : payload.end();
            const std::string got = it == payload.end() ? std::string("(none)") : MemberText(*it);
            if (got != want) differing += (differing.empty() ? "" : ", ") + key + "=" + got + " (expected " + want + ")";
        }
        if (!differing.empty()) {
            run.why = "sent with other values: " + differing;
            return Progress::Failed;
        }
        player.requestCursor = i + 1;
        return Progress::Done;
    }
    if (run.why.empty()) run.why = "request not sent";
    return Progress::Running;
}

// The device clock moved ahead: what runs by the clock (the real-time modes' round clocks, their
// timed reinforcements) sees that much time pass at once.
Progress RunClockAhead(ScriptPlayer&, const ScriptLine& line, LineRun&) {
    eng::Clock::instance().advanceSeconds(line.numbers[0]);
    return Progress::Done;
}

Progress RunExpectPacket(ScriptPlayer& player, const ScriptLine& line, LineRun& run) {
    const auto& sent = player.packets();
    for (size_t i = player.packetCursor; i < sent.size(); ++i)
        if (sent[i] == line.values[0]) {
            player.packetCursor = i + 1;
            return Progress::Done;
        }
    run.why = "packet not sent";
    return Progress::Running;
}

Progress RunSnapshot(ScriptPlayer& player, const ScriptLine& line, LineRun& run) {
    // A picture waits until the shown tree has settled (3 s of game time at most, then it is taken
    // as it is and says so); without pictures the line ends at once, as it always did.
    bool unsettled = false;
    if (player.snapshotsOn() && !ShownTreeSettled()) {
        if (line.values[0] == 0 && player.frame() - run.started < kSettleFrames) {
            run.why = "the screen is still moving";
            return Progress::Running;
        }
        unsettled = true;
    }
    return player.snapshot(line.words[0], unsettled, run.why) ? Progress::Done : Progress::Failed;
}

Progress RunStage(ScriptPlayer& player, const ScriptLine& line, LineRun& run) {
    // The limit counts from the lobby: the way there is bounded by the run's time-out.
    if (Main::instance().mainState != MainState::Menu && run.phase == 0) {
        run.deadline = player.frame() + line.limitFrames;
        run.why = "waiting for the lobby";
        return Progress::Running;
    }
    run.phase = 1;
    switch (OpenStage(line.values[0], run.openStage, player.frame(), player.noter(), run.why)) {
        case StepStatus::Done: return Progress::Done;
        case StepStatus::Failed: return Progress::Failed;
        case StepStatus::Running: return Progress::Running;
    }
    return Progress::Running;
}

Progress RunLobby(ScriptPlayer& player, const ScriptLine& line, LineRun& run) {
    // As `stage`: the limit counts from the lobby.
    if (Main::instance().mainState != MainState::Menu && run.phase == 0) {
        run.deadline = player.frame() + line.limitFrames;
        run.why = "waiting for the lobby";
        return Progress::Running;
    }
    run.phase = 1;
    run.why = "the lobby's loading view or a notice is still open";
    return SettleLobby(run.openStage, player.frame(), player.noter()) == StepStatus::Done ? Progress::Done
                                                                                          : Progress::Running;
}

Progress RunParty(ScriptPlayer& player, const ScriptLine&, LineRun& run) {
    switch (PickParty(run.party, player.noter(), run.why)) {
        case StepStatus::Done: return Progress::Done;
        case StepStatus::Failed: return Progress::Failed;
        case StepStatus::Running: return Progress::Running;
    }
    return Progress::Running;
}

// ---- tutorials ----

bool ParseKey(ScriptLine& line, std::string& error) { return Count(line, 1, 1, error); }

// The tutorial's own trace lines (steps and talk) go with the run's.
void TraceTutorialWithRun(ScriptPlayer& player) {
    const Note note = player.noter();
    TutoManager::Trace() = [note](const std::string& l) {
        if (note) note(l);
    };
    UITalkManager::Trace() = TutoManager::Trace();
}

Progress RunTutorial(ScriptPlayer& player, const ScriptLine& line, LineRun& run) {
    TraceTutorialWithRun(player);
    TutoManager& tuto = TutoManager::instance();
    tuto.TutoStoryStartCheck(line.words[0]);
    if (tuto.IsPlay() && tuto.TutoKey == line.words[0]) return Progress::Done;
    run.why = "the tutorial did not start (no start point, or its gate refused it)";
    return Progress::Failed;
}

// Where a point of the interface is on the screen.
bool GuiScreen(const eng::Vector3& world, eng::Vector2& out) {
    tk::GUICamera* cam = tk::GUICamera::Main();
    if (!cam) return false;
    out = cam->WorldToScreenPoint(world);
    return true;
}

bool ParseFollow(ScriptLine& line, std::string& error) {
    if (line.words.empty() || (line.words.size() == 2 && line.words[0] == "until")) return true;
    error = "want nothing, or until <KEY>";
    return false;
}

// Frames between two tries of a hint's input that did not take.
constexpr int64_t kHintRetryFrames = 30;
// A hint swipe: far enough to the right to count as the player's (over 200 px).
constexpr float kHintSwipePixels = 250.f;
constexpr int kHintDragFrames = 8;

// Where the player sees a unit of the battle, on the main camera.
bool UnitScreen(const ComponentController* unit, eng::Vector2& at) {
    return unit && unit->get_Obj() && MainCameraPoint(unit->get_UnitCenterPos(), at);
}

bool ParseTapUnit(ScriptLine& line, std::string& error) {
    if (!Count(line, 2, 2, error)) return false;
    if (line.words[0] != "hero" && line.words[0] != "enemy") {
        error = "want hero or enemy";
        return false;
    }
    if (!Number(line.words[1], line.numbers[0]) || line.numbers[0] < 1.0) {
        error = "bad number";
        return false;
    }
    line.numbers[1] = line.words[0] == "hero" ? 1.0 : 0.0;
    return true;
}

// A tap through the main camera on the n-th living unit of a team, counted from 1 in its list.
Progress RunTapUnit(ScriptPlayer&, const ScriptLine& line, LineRun& run) {
    if (run.phase == 1) return InputPlayed();
    UnitManager& units = UnitManager::instance();
    const auto& list = line.numbers[1] > 0.0 ? units.heroUnitList : units.monUnitList;
    ComponentController* unit = nullptr;
    int n = 0;
    for (const auto& u : list)
        if (u && u->get_UnitHpInt() > 0 && ++n == int(line.numbers[0])) {
            unit = u.get();
            break;
        }
    eng::Vector2 at;
    if (!unit) {
        run.why = "no such living unit";
        return Progress::Running;
    }
    if (!UnitScreen(unit, at)) {
        run.why = "outside the view";
        return Progress::Running;
    }
    if (!eng::Input::instance().enabled()) {
        run.why = "input off";
        return Progress::Running;
    }
    eng::Input::instance().Tap(at);
    run.phase = 1;
    return Progress::Running;
}

ComponentController* FirstLiveMonster() {
    for (const auto& m : UnitManager::instance().monUnitList)
        if (m && m->get_UnitHpInt() > 0) return m.get();
    return nullptr;
}

// The battle hints of a step, played as the finger shows them: the touch hints (16, 35) tap the
// monster, the swipe hint (15) swipes right, the order hint (18) drags its hero onto the monster it
// points at. True when the step is one of them.
bool PlayHint(TutoManager& tuto, const TutoData& step, ScriptPlayer& player, LineRun& run) {
    const int hint = step.DelUpdateIndex;
    if (hint != 15 && hint != 16 && hint != 18 && hint != 35) return false;
    if (player.frame() - run.lastHint < (hint == 18 ? kHintRetryFrames : 2)) return true;
    eng::Input& input = eng::Input::instance();
    eng::Vector2 at;
    switch (hint) {
        case 16:
        case 35: {
            if (!UnitScreen(FirstLiveMonster(), at)) return true;
            input.Tap(at);
            break;
        }
        case 15: {
            // One swipe a step, once its finger shows the way (the hint never moves on by itself).
            if (run.hintStep == tuto.TutoNowIndex || !tuto.FingerObj.get()) return true;
            run.hintStep = tuto.TutoNowIndex;
            const eng::Vector2 size = input.screenSize();
            const eng::Vector2 from{size.x * 0.3f, size.y * 0.5f};
            input.Drag(from, {from.x + kHintSwipePixels, from.y}, kHintDragFrames);
            break;
        }
        case 18: {
            ComponentController* target = UnitManager::instance().get_SkillTypeCondiUnit(
                TeamType::Monster, SkillTargetCondi::ADHigh, eng::Vector3::zero(), nullptr);
            eng::Vector2 to;
            if (!UnitScreen(tuto.SelectUnit, at) || !UnitScreen(target, to)) return true;
            input.Drag(at, to, kHintDragFrames);
            break;
        }
    }
    run.lastHint = player.frame();
    player.note("tutorial: hint " + std::to_string(hint));
    return true;
}

// The popup a step without the overlay waits on (the event picture): answered with its OK.
void AnswerTutorialPopup(ScriptPlayer& player, LineRun& run) {
    PopUpManager* popups = PopUpManager::live();
    PopupControl* popup = popups && popups->get_PopNum() > 0 ? popups->getLastPopUp() : nullptr;
    if (!popup || !popup->object() || player.frame() - run.lastHint < kRepressFrames) return;
    std::vector<tk::TouchItem*> items = popup->object()->GetComponentsInChildren<tk::TouchItem>();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!(*it)->isActiveAndEnabled() || (*it)->object()->name() != "btn_OK") continue;
        eng::Input::instance().Tap(ScreenPointOf(*(*it)->object()));
        run.lastHint = player.frame();
        player.note("tutorial: popup " + std::string(PopUpManager::KindName(popup->popupID())) + " btn_OK");
        return;
    }
}

// Plays the running tutorial by input: a fully shown talk box is tapped, the pointed control is
// tapped where its camera shows it, the battle hints are played, the popup of a step without the
// overlay is answered, delays and missing targets are waited out. The limit counts from the last
// step or line change. With "until <KEY>" it goes on through the gaps between tutorials and ends
// once that key's tutorial has played and ended in the lobby.
Progress RunFollowTutorial(ScriptPlayer& player, const ScriptLine& line, LineRun& run) {
    const std::string* until = line.words.size() == 2 ? &line.words[1] : nullptr;
    TutoManager* tuto = TutoManager::live();
    if (run.phase == 0) TraceTutorialWithRun(player);
    if (!tuto || !tuto->IsPlay()) {
        if (!until || (run.sawKey && Main::instance().mainState == MainState::Menu)) return Progress::Done;
        if (run.phase == 0) {
            run.phase = 1;
            run.until = -1;
            run.deadline = player.frame() + line.limitFrames;
        }
        run.why = run.sawKey ? "waiting for the lobby after " + *until : "waiting for the tutorial " + *until;
        return Progress::Running;
    }
    if (until && tuto->TutoKey == *until) run.sawKey = true;
    UITalkManager* talk = UITalkManager::live();
    const void* mark = talk && talk->NowData ? static_cast<const void*>(talk->NowData.get()) : nullptr;
    if (run.phase == 0 || tuto->TutoNowIndex != run.until || mark != run.lastControl) {
        run.phase = 1;
        run.until = tuto->TutoNowIndex;
        run.lastControl = mark;
        run.deadline = player.frame() + line.limitFrames;
    }
    const TutoData* step = tuto->TutoNowData();
    run.why = "step " + std::to_string(tuto->TutoNowIndex) + " " +
              std::string(step ? TutoKindName(step->kind) : std::string_view("?")) + " does not move";
    eng::Input& input = eng::Input::instance();
    if (input.queuedFrames() > 0) return Progress::Running;
    eng::Vector2 at;
    if (UITalkbox* box = talk ? talk->talkBox.get() : nullptr) {
        tk::TouchItem* area = box->TouchItem.get();
        if (box->fullyShown() && area && tuto->TouchBlockTimer < TimeManager::GameNow() &&
            GuiScreen(area->transform().position(), at))
            input.Tap(at);
        return Progress::Running;
    }
    if (!step) return Progress::Running;
    if (step->kind == TutoKind::TOUCH_BTN) {
        TutoBtnClass* target = step->touchObj();
        eng::Object* obj = target ? target->Obj.get() : nullptr;
        if (!obj) return Progress::Running;  // the arrow skips a target that never shows
        if (eng::Camera* view = target->ViewCamera.get()) {
            const eng::Vector3 p = view->WorldToScreenPoint(obj->transform().position());
            input.Tap({p.x, p.y});
        } else if (GuiScreen(obj->transform().position(), at)) {
            input.Tap(at);
        }
        return Progress::Running;
    }
    if (PlayHint(*tuto, *step, player, run)) return Progress::Running;
    if (step->kind == TutoKind::TUTO_DELAY_TOUCH) AnswerTutorialPopup(player, run);
    return Progress::Running;
}

bool ParseChatHero(ScriptLine& line, std::string& error) { return ParseOneId(line, error, "hero id"); }

// A chat line linking the hero, touched: as the chat window's row does it.
Progress RunChatHero(ScriptPlayer&, const ScriptLine& line, LineRun&) {
    ChattingData data;
    data.UnitTableID = line.values[0];
    data.UnitEvol = 1;
    MsgListItem(std::move(data)).ClickDel();
    return Progress::Done;
}

// The cells of the debug mode's invisible grid, 1 bottom-left to 9 top-right.
bool ParsePattern(ScriptLine& line, std::string& error) {
    if (!Count(line, 1, 1, error)) return false;
    const std::string& cells = line.words[0];
    for (char c : cells)
        if (c < '1' || c > '9') {
            error = "cells are the digits 1 to 9";
            return false;
        }
    return true;
}

// A press on the first cell's centre, one move a frame to each next cell's centre, the release on
// the last: the finger passes through no other cell. Done a frame after the release, once the
// pattern has been read.
Progress RunPattern(ScriptPlayer&, const ScriptLine& line, LineRun& run) {
    if (run.phase == 2) return Progress::Done;
    if (run.phase == 1) {
        if (InputPlayed() == Progress::Done) run.phase = 2;
        return Progress::Running;
    }
    eng::Input& input = eng::Input::instance();
    // Touches fed while a request holds the input off are dropped.
    if (!input.enabled()) {
        run.why = "input off";
        return Progress::Running;
    }
    const eng::Vector2 screen = input.screenSize();
    auto centre = [&screen](char cell) {
        const int i = cell - '1';
        return eng::Vector2{screen.x * (float(i % 3) + 0.5f) / 3.f, screen.y * (float(i / 3) + 0.5f) / 3.f};
    };
    const std::string& cells = line.words[0];
    input.Press(centre(cells.front()));
    for (size_t i = 1; i < cells.size(); ++i) input.Move(centre(cells[i]));
    input.Release(centre(cells.back()));
    run.phase = 1;
    return Progress::Running;
}

// A folder of the local server's files: one plain name, no separators.
bool ParseServerFolder(ScriptLine& line, std::string& error) {
    if (!Count(line, 1, 1, error)) return false;
    const std::string& folder = line.words[0];
    if (folder == "." || folder == ".." || folder.find_first_of("/\\?#%") != std::string::npos) {
        error = "a folder name of the local server's files/";
        return false;
    }
    return true;
}

// A folder under the test data folder: relative, no way out of it.
bool ParseOverlayFolder(ScriptLine& line, std::string& error) {
    if (!Count(line, 1, 1, error)) return false;
    const std::filesystem::path folder(line.words[0]);
    bool outside = folder.empty() || folder.is_absolute();
    for (const auto& part : folder) outside = outside || part == "..";
    if (outside) {
        error = "a folder under the test data folder";
        return false;
    }
    return true;
}

// Read when the script is parsed; nothing left to do in the run.
Progress RunNothing(ScriptPlayer&, const ScriptLine&, LineRun&) { return Progress::Done; }

}  // namespace

const std::vector<Command>& Commands() {
    static const std::vector<Command> table = {
        {"tap", "tap <control>", true, &ParseControl, &RunTap},
        {"tap unit", "tap unit <hero|enemy> <n>", true, &ParseTapUnit, &RunTapUnit},
        {"tap3d", "tap3d <object>", true, &ParseControl, &RunTap3d},
        {"ground", "ground <x> <z> [<y>]", true, &ParseGround, &RunGround},
        {"drag", "drag <control> <dx> <dy> [<seconds>]", true, &ParseDrag, &RunDrag},
        {"hold", "hold <control> <seconds>", true, &ParseHold, &RunHold},
        {"type", "type <control> <text>", true, &ParseControlAndText, &RunType},
        {"keyboard", "keyboard <text>", true, &ParseText, &RunKeyboard},
        {"back", "back", false, &ParseNothing, &RunBack},
        {"back until", "back until popup <name>", true, &ParseBackUntil, &RunBackUntil},
        {"answer", "answer <button>", true, &ParseControl, &RunAnswer},
        {"wait screen", "wait screen <id or name>", true, &ParseScreen, &RunWaitScreen},
        {"wait popup", "wait popup <name> | wait popup none", true, &ParsePopup, &RunWaitPopup},
        {"wait state", "wait state <MainState>", true, &ParseState, &RunWaitState},
        {"wait battle", "wait battle <state>", true, &ParseBattle, &RunWaitBattle},
        {"wait text", "wait text <control> <text>", true, &ParseControlAndText, &RunWaitText},
        {"wait outcome", "wait outcome", true, &ParseNothing, &RunWaitOutcome},
        {"wait autoretry", "wait autoretry", true, &ParseNothing, &RunWaitAutoRetry},
        {"wait cast", "wait cast", true, &ParseNothing, &RunWaitCast},
        {"wait", "wait <seconds>", false, &ParseWaitSeconds, &RunWaitSeconds},
        {"clock ahead", "clock ahead <seconds>", false, &ParseWaitSeconds, &RunClockAhead},
        {"expect request", "expect request <name> [<key>=<value> ...]", true, &ParseExpect, &RunExpect},
        {"expect packet", "expect packet <KIND>", true, &ParseExpectPacket, &RunExpectPacket},
        {"peer", "peer <invite pvp|leave|kick|invite raid|raid lose|raid leave|master|raid cast>", false, &ParsePeer, &RunPeer},
        {"snapshot", "snapshot <name> [now]", false, &ParseSnapshot, &RunSnapshot},
        {"stage", "stage <index>", true, &ParseStage, &RunStage},
        {"party", "party", true, &ParseNothing, &RunParty},
        {"lobby", "lobby", true, &ParseNothing, &RunLobby},
        {"chat hero", "chat hero <id>", false, &ParseChatHero, &RunChatHero},
        {"title manual", "title manual", false, &ParseNothing, &RunNothing},
        {"reply", "reply <NAME> <FILE>", false, &ParseReply, &RunNothing},
        {"store answer", "store answer <succeed|cancel|decline|none>", false, &ParseStoreAnswer, &RunStoreAnswer},
        {"ads", "ads <fill|nofill|firstfails|noreward|silent>", false, &ParseAdsScript, &RunAdsScript},
        {"store pending", "store pending <storeId> <EvIdx>", false, &ParseStorePending, &RunNothing},
        {"file-server", "file-server <folder>", false, &ParseServerFolder, &RunNothing},
        {"patch-server", "patch-server <folder>", false, &ParseServerFolder, &RunNothing},
        {"overlay", "overlay <folder under the test data>", false, &ParseOverlayFolder, &RunNothing},
        {"setting", "setting <key> <value|none>", false, &ParseSetting, &RunNothing},
        {"tutorial", "tutorial <KEY>", false, &ParseKey, &RunTutorial},
        {"pattern", "pattern <cells>", false, &ParsePattern, &RunPattern},
        {"follow tutorial", "follow tutorial [until <KEY>]", true, &ParseFollow, &RunFollowTutorial},
    };
    return table;
}

}  // namespace clientdriver
