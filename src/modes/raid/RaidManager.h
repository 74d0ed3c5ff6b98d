#pragma once
// The real-time raid room. For now the room state, map id and the room values the battle units
// read, set by the socket client later and by tests now.
#include <array>
#include <cstdint>
#include <memory>

class RaidUserData;

enum class RoomState : int32_t { NONE = 0, GAME_RECRUIT = 1, SECRET_ROOM = 2, LOAD_WAIT = 3, GAME_PLAY = 4, GAME_END = 5 };

class RaidManager {
public:
    static RaidManager& instance();
    RoomState roomState = RoomState::NONE;
    uint16_t MapTableID = 0;
    // The real-raid stage row index of the running raid.
    int32_t RaidStageIndex = 0;
    // Net key of the player's own hero in the room.
    int32_t MyUnitIndex = 0;
    // The room master's slot; this client is room master when it equals MyUnitIndex.
    uint8_t RoomMasterIdx = 0;
    int32_t BossMaxHp = 0;
    // This player's damage to the raid boss so far.
    int32_t myDamage = 0;
    // The room's players by slot, the slot being their hero's net key; an empty slot is null.
    std::array<std::shared_ptr<RaidUserData>, 5> RoomUser{};
    void reset() { *this = RaidManager(); }
};
