#pragma once
// Two watchers the driver runs after each frame's step.
//
// ScreenTrace notes the screen stack and the popups as they change, in frame order:
//   screen: <id> <name>           a screen opens or comes back on top
//   screen: -<id> <name>          a screen closes (leaves the stack)
//   screen: popup <id> <name>     a popup opens or comes back on top
//   screen: -popup <id> <name>    a popup closes
// It keeps its copies in storage reserved once, so a frame where nothing changes allocates nothing.
//
// OutcomeWatcher notes the outcome of a stage once its result screen shows it: "outcome: won, <n>
// stars, exp <gain>, gold <gain>, items <kind>:<id> x<count>, ..." when the clear screen's count
// has finished, "outcome: lost" once the fail screen has its stage end's answer; after an arena,
// league, tower or rebirth battle "outcome: pvp won|lost, rank <line>" (or the mode's text); after
// the fifteen-unit arena "outcome: rank15 won|lost, rounds 1,0,1, points <line>"; after a won
// relay tower fight "outcome: won, relay floor <n>" (a lost one shows the fail screen's line).
//
// AutoRetryWatcher notes the retry cycle: "autoretry: <k>/<limit>" at each start it counts (the
// limit the widget shows), "autoretry: stopped after <k> starts: <why>" when it ends.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/text/UI_InfoType.h"
#include "engine/Ref.h"

class PopupControl;
class UIBase;
enum class PopUpUI : int32_t;

namespace clientdriver {

class ScreenTrace {
public:
    // `note` gets each line; `changed` (may be empty) is called once in a frame where the stack's
    // top or the top popup changed, after that frame's lines.
    ScreenTrace(std::function<void(std::string_view)> note, std::function<void()> changed);
    void Frame();

private:
    struct Popup {
        eng::Ref<PopupControl> ref;
        PopUpUI kind;
    };
    std::function<void(std::string_view)> m_note;
    std::function<void()> m_changed;
    std::vector<UI_InfoType> m_stack;
    std::vector<Popup> m_popups;
    std::vector<Popup> m_scratch;
    const PopupControl* m_topPopup = nullptr;
};

// The name of what is on top: the top popup's kind, else the top screen's, else "none".
std::string ShownScreenName();

class OutcomeWatcher {
public:
    explicit OutcomeWatcher(std::function<void(std::string_view)> note) : m_note(std::move(note)) {}
    void Frame();
    // Outcome lines noted so far.
    int count() const { return m_count; }

private:
    std::function<void(std::string_view)> m_note;
    // The result screen whose outcome is noted (a new result screen is a new outcome).
    eng::Ref<UIBase> m_reported;
    int m_count = 0;
};

class AutoRetryWatcher {
public:
    explicit AutoRetryWatcher(std::function<void(std::string_view)> note) : m_note(std::move(note)) {}
    void Frame();
    // Stops noted so far.
    int stops() const { return m_stops; }

private:
    std::function<void(std::string_view)> m_note;
    bool m_running = false;
    int m_count = 0;
    int m_stops = 0;
};

}  // namespace clientdriver
