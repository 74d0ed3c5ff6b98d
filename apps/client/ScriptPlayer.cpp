/*
 * Drives a script from the frame loop: the current line's command is run again each frame until it
 * reports done or failed, its state kept between calls in one LineRun. Only a done line moves the
 * index on. The first failure is stored as a report, and later frames then run no command.
 */
#include "ScriptPlayer.h"

#include <cstdio>

namespace clientdriver {

namespace {

// Lines that end at once run in the same frame as the line before, up to this many.
constexpr int kLinesPerFrame = 64;

std::string Seconds(int64_t frames) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(frames) / double(kFramesPerSecond));
    return text;
}

}  // namespace

// Keeps a reference to the script, so the script must outlive the player.
ScriptPlayer::ScriptPlayer(const Script& script, Note note, Snap snapshot)
    : m_script(script), m_note(std::move(note)), m_snapshot(std::move(snapshot)) {}

void ScriptPlayer::OnRequest(NetRequest request, const JsonValue& payload) {
    if (m_script.expectsRequests) m_requests.push_back({request, payload});
}

void ScriptPlayer::OnPacket(int32_t kind) {
    if (m_script.expectsPackets) m_packets.push_back(kind);
}

bool ScriptPlayer::snapshot(std::string_view name, bool unsettled, std::string& error) const {
    // Without a snapshot folder the line has nothing to write.
    return m_snapshot ? m_snapshot(name, unsettled, error) : true;
}

void ScriptPlayer::Frame(int64_t frame) {
    m_frame = frame;
    if (m_failure) return;
    for (int n = 0; n < kLinesPerFrame && !done(); ++n) {
        const ScriptLine& line = m_script.lines[m_index];
        if (!m_lineStarted) {
            m_run = LineRun{};
            m_run.started = frame;
            // Counted from the line's own first frame: begun at 1000 with a limit of 300, it
            // expires at 1300.
            m_run.deadline = frame + line.limitFrames;
            m_lineStarted = true;
        }
        Progress progress = line.command->run(*this, line, m_run);
        // Checked after the command has run, so a line that finishes on its deadline frame still
        // passes.
        if (progress == Progress::Running && line.command->waits && frame >= m_run.deadline) {
            if (line.ifShown && !m_run.sawControl) {
                progress = Progress::Done;
            } else {
                progress = Progress::Failed;
                m_run.why = "limit passed (" + Seconds(line.limitFrames) + " s)" + (m_run.why.empty() ? "" : ": " + m_run.why);
            }
        }
        if (progress == Progress::Running) return;
        if (progress == Progress::Failed) {
            m_failure = m_script.file + ":" + std::to_string(line.number) + ": " + line.text + ": " + m_run.why + "; " +
                        DescribeScreen();
            return;
        }
        ++m_index;
        // Makes the next line, even in this same frame, start with a fresh LineRun and deadline.
        m_lineStarted = false;
    }
}

}  // namespace clientdriver
