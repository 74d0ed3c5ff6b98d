#pragma once
// What the lobby (`LobbyUI3`) and the content map (`UI_DungeonMain`) share about their buildings:
// the gate table's rows, a building's entry level, the entry request some buildings send before
// their screen opens, the end of the touch lock that request took, and the buttons placed on the
// map's anchors. Each screen keeps its own gate table (data) and its own touch lock.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "data/text/UI_InfoType.h"
#include "data/wire/NetRequest.h"
#include "engine/Ref.h"

class DungeonMapPosData;
class Dungeon_UIBtn;
enum class DungeonMapType : int32_t;

namespace buildingentry {

// A building's gate, by DungeonMapType: its unlock level (0: none; the market's comes from the shop
// tables), the keep-out text of a refusal and the screen it opens (`UI_InfoType::Max`: none).
struct Gate {
    int32_t level;
    int32_t keepOut;
    UI_InfoType opens;
};

// The level the building of `type` waits for, 0 once the player may enter (or for no building).
int32_t EnterLv(std::span<const Gate> gates, int32_t type);

// The player may enter the building of `type` by its level; a refusal shows its keep-out text.
bool MayEnter(std::span<const Gate> gates, DungeonMapType type);

// The request the building of `type` sends before its screen opens, none when it opens at once.
std::optional<NetRequest> EntryRequest(DungeonMapType type);

// Sends the entry request of `type` (the world boss's also locks the top bar until its answer): the
// reply is applied to its manager, then `entered` runs; a refusal runs `refused` (the world boss's
// frees the top bar too).
void SendEntry(DungeonMapType type, std::function<void()> entered, std::function<void()> refused);

// The entry of the building of `type`: one with a request to send takes the touch lock
// (`lock(true)`, `asked` set) before it goes, opens on its reply (`open`) and frees the lock on a
// refusal (`lock(false)`); one without opens at once. The screen hands in callbacks that do nothing
// once it is gone.
void Enter(DungeonMapType type, std::optional<NetRequest>& asked, const std::function<void(bool)>& lock, std::function<void()> open);

// The entry request's lock ends once `asked` is no longer pending (a reply, or a refusal that calls
// back nobody): `asked` is cleared, the world boss's top bar freed, and true returned for the
// screen to free its touch.
bool EntryEnded(std::optional<NetRequest>& asked);

// The buildings' buttons pinned over the map's anchors, each a tutorial target from `tutoBase` on
// while a tutorial plays.
void PlaceButtons(const std::vector<eng::Ref<Dungeon_UIBtn>>& buttons, DungeonMapPosData* pos, int count, int tutoBase);

}  // namespace buildingentry
