#pragma once
// The real-time raid room as the socket server last announced it: the room's size and state, the
// master's slot and mine, the boss, the battle's shared seed, my damage, and the members by slot.
// The socket client hands it the room packets (SetRoomUser, RoomOut); the room screens read it.
// One instance for the run (the game context's member). Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

class RaidUserData;

enum class RoomState : int32_t { NONE = 0, GAME_RECRUIT = 1, SECRET_ROOM = 2, LOAD_WAIT = 3, GAME_PLAY = 4, GAME_END = 5 };
const char* RoomStateName(RoomState state);

class RaidManager {
public:
    static RaidManager& instance();

    static constexpr int32_t kSlotCount = 5;

    // Room size of the last room packet; 2 until the first.
    uint8_t RoomUserMaxCount = 2;
    // The hero I bring (unit table id), 0 for none.
    int32_t RaidUnitTableID = 0;
    // The real-raid stage row index of the room.
    int32_t RaidStageIndex = 0;
    RoomState roomState = RoomState::NONE;
    // Outcome of the raid result: 1 win, 2 loss.
    int32_t result = 0;
    // Slots of the room: 5 until a room packet says otherwise.
    int32_t MaxUserCnt = kSlotCount;
    // Users in the room; 0 once the room is gone.
    uint8_t ConnectCount = 0;
    int32_t BossTableID = 0;
    int32_t BossMaxHp = 0;
    uint16_t MapTableID = 0;
    // My slot, which is also my hero's net key.
    int32_t MyUnitIndex = 0;
    int32_t nRandSeed = 0;
    // This player's damage to the raid boss so far.
    int32_t myDamage = 0;
    // The room master's slot; this client is room master when it equals MyUnitIndex.
    uint8_t RoomMasterIdx = 0;
    // The room's players by slot, the slot being their hero's net key; an empty slot is null.
    std::array<std::shared_ptr<RaidUserData>, kSlotCount> RoomUser{};

    // Reads a room announcement whole before it changes anything: the room's fields, the boss's
    // skills and hero into the battle, the slots emptied then filled, my slot found by my
    // nickname (kept when no slot carries it), the seed. A slot count above 5, a body ending
    // early or a negative text length: false, a log line, the room as it was.
    [[nodiscard]] bool SetRoomUser(std::span<const uint8_t> body);
    // The room is gone: no users, every slot empty.
    void RoomOut();

    void reset() { *this = RaidManager(); }

    // The client program's trace of each accepted room and chat line (names made terminal-safe).
    static inline std::function<void(std::string_view line)> onTrace;
    static void Trace(std::string_view line) {
        if (onTrace) onTrace(line);
    }
};
