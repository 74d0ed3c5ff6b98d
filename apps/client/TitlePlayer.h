#pragma once
// The player the driver stands for on a first start: called once after every frame, it answers
// the popup on top (terms: OK, consent: agree, cross-promotion: close, guest confirmation: yes)
// and presses the title screen's controls where a player sees them (taps through the GUI camera):
// the sign-in view's button and its guest button while the flow waits for a sign-in, and start in
// front of the server choice. A start refused by a closed server's alert is answered with OK; the
// player then opens the server choice, taps the first server that is not closed (and OK on the
// two-server screen) and starts again; a second refusal stops the run with the alert's text. A
// popup it has no answer for is a stop. It notes "status: <text>" whenever the title screen's
// status line changes. Once the game is entered (the lobby and beyond) it only notes the popups
// that open.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Ref.h"

class PopupControl;

namespace clientdriver {

class TitlePlayer {
public:
    // Frames to leave a freshly entered sign-in wait alone, so that a saved sign-in can finish
    // before the guest button is pressed.
    static constexpr int64_t kSignInGraceFrames = 15;
    // Frames between presses of a button whose press has not moved the flow on.
    static constexpr int64_t kRepressFrames = 30;
    // Frames a popup is left to open before it is answered.
    static constexpr int64_t kSettleFrames = 10;
    // Frames an answered popup may stay on top before the answer counts as lost.
    static constexpr int64_t kCloseFrames = 30;

    // `note` receives one line per action ("popup: AgreePop btn_OK").
    explicit TitlePlayer(std::function<void(std::string_view)> note) : m_note(std::move(note)) {}

    void Frame(int64_t frame);
    // Set once the player met something it cannot get past; the run stops with this text.
    const std::optional<std::string>& stopReason() const { return m_stop; }

private:
    void AnswerPopup(PopupControl& popup, int64_t frame);
    void PressTitleButtons(int64_t frame);
    // The server choice after a refused start; true while it is not done.
    bool ChooseOpenServer(int64_t frame);
    bool Press(std::string_view name, int64_t frame);
    void NoteStatus();
    void Note(const std::string& line);

    std::function<void(std::string_view)> m_note;
    std::optional<std::string> m_stop;
    eng::Ref<PopupControl> m_seenPopup;
    int64_t m_seenFrame = 0;
    eng::Ref<PopupControl> m_answeredPopup;
    int64_t m_answeredFrame = 0;
    // A guest press opens a question; that one question is answered with yes.
    bool m_guestQuestionExpected = false;
    // Starts refused by a closed server's alert; after the first the player picks another server.
    int m_refusals = 0;
    bool m_startPressed = false;
    bool m_choosing = false;
    std::string m_status;
    int m_titleStateSeen = -1;
    int64_t m_titleStateSince = 0;
    int64_t m_lastPress = -1000000;
};

}  // namespace clientdriver
