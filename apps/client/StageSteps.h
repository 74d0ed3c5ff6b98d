#pragma once
// Two steps of stage play that stand where later screens will, run by the script commands `stage`
// and `party`:
// - OpenStage: once the lobby is reached, its loading view closed and the notices it shows first
//   answered, the world map opened with the lobby's story button, the stage's type tab and world
//   chosen and its icon tapped, until its information screen (31, 32 or 150) is on top; a stage
//   the map does not let the player start (no icon or button, closed tab, level, progress) fails
//   with why;
// - PickParty: on the party screen, the saved party kept, or the first five heroes of the hero
//   list tapped when none is saved.
// Both note what they do ("stage: ...", "popup: <kind> <button>") and are called once a frame
// until they are done or fail.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace clientdriver {

using Note = std::function<void(std::string_view)>;

enum class StepStatus { Running, Done, Failed };

// The lobby closes its loading view once the view's minimum time is over; the lobby screen here
// is still the placeholder, which does not, so the player closes it. True when it did.
bool CloseLobbyLoadingView(const Note& note);

struct OpenStageState {
    int64_t lastPress = -1000000;
    // The last tap on the map, and what it was for.
    int64_t mapTap = -1000000;
    bool storyTapped = false;
    bool tabTapped = false;
    bool stageTapped = false;
    int32_t pagedTo = 0;
    size_t popupsBefore = 0;
};
// The lobby reached, its loading view closed and its first notices answered (`lobby`).
StepStatus SettleLobby(OpenStageState& state, int64_t frame, const Note& note);
StepStatus OpenStage(int32_t stageIndex, OpenStageState& state, int64_t frame, const Note& note, std::string& why);

struct PickPartyState {
    bool picked = false;
};
StepStatus PickParty(PickPartyState& state, const Note& note, std::string& why);

// Frames between two answers to the lobby's notices.
constexpr int64_t kRepressFrames = 30;

}  // namespace clientdriver
