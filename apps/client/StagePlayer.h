#pragma once
// The player of one stage once the lobby is reached. The world map comes later, so the player
// stands where it will: it selects the stage and opens its information screen as the map would,
// then plays by taps through the GUI camera: start on the information screen; on the party
// screen the saved party (or the first five heroes of the hero list) and start, answering the
// few-heroes question with yes; the battle on the saved auto setting; OK (or close) on the
// result. It notes the battle's states and the outcome: won or lost, the stars, the gains the
// clear screen shows.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

class PopupControl;

namespace clientdriver {

class StagePlayer {
public:
    // Frames between presses of a button whose press has not moved the play on.
    static constexpr int64_t kRepressFrames = 30;

    StagePlayer(int32_t stageIndex, std::function<void(std::string_view)> note);
    ~StagePlayer();
    StagePlayer(const StagePlayer&) = delete;
    StagePlayer& operator=(const StagePlayer&) = delete;

    void Frame(int64_t frame);
    // The stage was played to its end and the result screen left.
    bool done() const { return m_step == Step::Done; }
    const std::optional<std::string>& stopReason() const { return m_stop; }
    // The trace line of the outcome, once the result screen has shown it.
    const std::optional<std::string>& outcome() const { return m_outcome; }

private:
    enum class Step { WaitLobby, Info, Party, Battle, Result, Done };
    bool Press(std::string_view name, int64_t frame);
    // Presses the first of `buttons` the popup shows and notes the answer as the title flow does.
    bool Answer(const PopupControl& popup, std::initializer_list<const char*> buttons, int64_t frame);
    void Note(const std::string& line);
    void Stop(std::string why) { m_stop = std::move(why); }

    int32_t m_stage;
    std::function<void(std::string_view)> m_note;
    Step m_step = Step::WaitLobby;
    std::optional<std::string> m_stop;
    std::optional<std::string> m_outcome;
    int64_t m_lastPress = -1000000;
    bool m_partyPicked = false;
};

}  // namespace clientdriver
