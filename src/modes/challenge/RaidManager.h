#pragma once
// The real-time raid room. For now the room state and map id, set by the socket client later and
// by tests now.
#include <cstdint>

enum class RoomState : int32_t { NONE = 0, LOAD_WAIT = 3, GAME_PLAY = 4, GAME_END = 5 };

class RaidManager {
public:
    static RaidManager& instance();
    RoomState roomState = RoomState::NONE;
    uint16_t MapTableID = 0;
    // The real-raid stage row index of the running raid.
    int32_t RaidStageIndex = 0;
    void reset() {
        roomState = RoomState::NONE;
        MapTableID = 0;
        RaidStageIndex = 0;
    }
};
