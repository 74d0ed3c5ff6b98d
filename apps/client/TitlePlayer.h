#pragma once
// The player the driver stands for on a first start: called once after every frame, it answers
// the popup on top (terms: OK, consent: agree, cross-promotion: close, guest confirmation: yes),
// presses the title screen's guest button while the flow waits for a sign-in and its start button
// while it waits in front of the server choice. A popup it has no answer for is a stop. Once the
// game is entered (the lobby and beyond) it only notes the popups that open.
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
    void Note(const std::string& line);

    std::function<void(std::string_view)> m_note;
    std::optional<std::string> m_stop;
    eng::Ref<PopupControl> m_seenPopup;
    int64_t m_seenFrame = 0;
    eng::Ref<PopupControl> m_answeredPopup;
    int64_t m_answeredFrame = 0;
    // A guest press opens a question; that one question is answered with yes.
    bool m_guestQuestionExpected = false;
    int m_titleStateSeen = -1;
    int64_t m_titleStateSince = 0;
    int64_t m_lastPress = -1000000;
};

}  // namespace clientdriver
