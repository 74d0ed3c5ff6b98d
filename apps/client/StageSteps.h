#pragma once
// Two steps of stage play that stand where later screens will, run by the script commands `stage`
// and `party`:
// - OpenStage: the world map comes later, so this stands where it will once the lobby is reached:
//   the placeholder lobby's loading view closed, the notices it shows first answered, the stage
//   selected and its information screen (31 normal, 32 elite) opened;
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

struct OpenStageState {
    int64_t lastPress = -1000000;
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
