#pragma once
// Runs a parsed play script, one line after another, from the driver's frame loop: called once
// after each frame's step, it runs the current line (and the lines after it that end at once).
// A line that fails stops the script with a report: the file, the line number and text, why, and
// what is on screen (the top screen and popup with their tappable controls).
//
// A line that only waits (a wait for a state, a screen, some seconds) touches nothing that
// allocates, so a script waiting in an idle lobby costs no heap allocation per frame.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "PlayScript.h"
#include "StageSteps.h"
#include <nlohmann/json.hpp>

#include "data/wire/Json.h"
#include "data/wire/NetRequest.h"

namespace clientdriver {

// The state of the line being run; a new line starts from a fresh one.
struct LineRun {
    int64_t started = 0;
    int64_t deadline = 0;
    int phase = 0;
    int64_t until = 0;
    // Why the line is still waiting (or why it failed).
    std::string why;
    // Its control was shown at some point ("... if shown" passes only when it never was).
    bool sawControl = false;
    // Where the control was found the frame before: a control is tapped once it stays put (a
    // popup's opening animation moves its buttons).
    const void* lastControl = nullptr;
    float lastX = 0.f, lastY = 0.f;
    // `follow tutorial until <KEY>`: the tutorial of that key was seen playing; the frame of the
    // follower's last hint input.
    bool sawKey = false;
    int64_t lastHint = -1000000;
    // The step a one-off hint input (the swipe) was played for.
    int hintStep = -1;
    OpenStageState openStage;
    PickPartyState party;
};

// What a `peer` line asks of the in-process test server's socket peer.
enum class PeerAction {
    InvitePvp,  // the friend peer invites the player to a friend match
    Leave,      // the opponent of the match leaves it
    Kick,       // the scripted master of the raid room removes the player
    InviteRaid, // the raid peer's scripted master invites the player to its room
    RaidLose,   // the raid fight is lost at once
    RaidLeave,  // a member of the raid fight leaves it
    Master,     // the raid room's master flag moves (to or from the player)
    RaidCast,   // the raid boss casts once (its first skill slot's use count rises)
};

struct SentRequest {
    NetRequest request;
    JsonValue payload;
};

class ScriptPlayer {
public:
    // Takes a picture; `unsettled` when the shown tree still moved at the wait's limit.
    using Snap = std::function<bool(std::string_view name, bool unsettled, std::string& error)>;
    ScriptPlayer(const Script& script, Note note, Snap snapshot);

    void Frame(int64_t frame);
    bool done() const { return m_index >= m_script.lines.size(); }
    // The report of the failed line, once one failed.
    const std::optional<std::string>& failure() const { return m_failure; }

    // ---- for the driver ----
    // Each request as it is posted (kept only when the script checks requests).
    void OnRequest(NetRequest request, const JsonValue& payload);
    // Each socket packet kind as it is sent (kept only when the script checks packets).
    void OnPacket(int32_t kind);
    // Runs a peer action on the local server; false without one (a remote server is not driven).
    using Peer = std::function<bool(PeerAction action)>;
    void setPeer(Peer peer) { m_peer = std::move(peer); }
    const Peer& peer() const { return m_peer; }
    // The driver noted an outcome line.
    void OnOutcome() { ++m_outcomes; }
    // The driver noted the end of an auto retry cycle.
    void OnAutoRetryStop() { ++m_autoRetryStops; }
    // The battle entered a state (some last less than a frame: the story without a story key).
    void OnBattleState(int32_t state) { m_battleStates.emplace_back(m_frame, state); }

    // ---- for the commands ----
    int64_t frame() const { return m_frame; }
    void note(std::string_view line) const {
        if (m_note) m_note(line);
    }
    const Note& noter() const { return m_note; }
    const std::vector<SentRequest>& requests() const { return m_requests; }
    // Requests before this index were sent before the previous "expect" line ended.
    size_t requestCursor = 0;
    const std::vector<int32_t>& packets() const { return m_packets; }
    // Packets before this index were sent before the previous "expect packet" line ended.
    size_t packetCursor = 0;
    int outcomes() const { return m_outcomes; }
    // Outcomes before this count were waited for by an earlier "wait outcome".
    int outcomeCursor = 0;
    int autoRetryStops() const { return m_autoRetryStops; }
    // The battle states entered, each with the frame it was entered in.
    const std::vector<std::pair<int64_t, int32_t>>& battleStates() const { return m_battleStates; }
    // Stops before this count were waited for by an earlier "wait autoretry".
    int autoRetryCursor = 0;
    bool snapshot(std::string_view name, bool unsettled, std::string& error) const;
    // Pictures are taken (a snapshot folder was given).
    bool snapshotsOn() const { return bool(m_snapshot); }

private:
    const Script& m_script;
    Note m_note;
    Snap m_snapshot;
    Peer m_peer;
    size_t m_index = 0;
    bool m_lineStarted = false;
    LineRun m_run;
    int64_t m_frame = 0;
    std::optional<std::string> m_failure;
    std::vector<SentRequest> m_requests;
    std::vector<int32_t> m_packets;
    int m_outcomes = 0;
    int m_autoRetryStops = 0;
    std::vector<std::pair<int64_t, int32_t>> m_battleStates;
};

}  // namespace clientdriver
