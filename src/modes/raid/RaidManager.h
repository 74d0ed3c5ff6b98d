#pragma once
// The real-time raid room as the socket server last announced it: the room's size and state, the
// master's slot and mine, the boss, the battle's shared seed, my damage, and the members by slot.
// The socket client hands it the room packets (SetRoomUser, RoomOut); the room screens read it.
// One instance for the run (the game context's member). Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "battle/units/RaidPacketData.h"
#include "engine/Random.h"

class ComponentController;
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

    // ---- the fight ----
    // The buffer the game data is written in; its largest body (four computer heroes) is 168.
    static constexpr size_t kDataSize = 512;
    // The fight starts: the boss's random choices come from the room's seed, my damage is 0.
    void init_RealRaid();
    // The shared generator of this fight; none before init_RealRaid.
    eng::Random* raidRandom() { return m_RealRaidRandom.get(); }
    // GAME_DATA: my hero's record and damage, the master flag, on the master the computer heroes
    // with their damage, a float 0 and this client's view of the boss. `myHero` none: the hero
    // of my slot. Answers the bytes sent.
    std::span<const uint8_t> SendGameData(ComponentController* myHero = nullptr);
    // The server's aggregate, read whole before anything is applied and only in the fight state:
    // the master hand-over, the boss's skill counts and record, each slot's record and damage, a
    // slot reported absent dying here, and the damage ranks on the HUD. False (a log line when
    // the body is at fault) when it was not applied.
    bool ReceiveGameData(std::span<const uint8_t> body);
    // The slot of the first damage of the last aggregate equal to `damage`; 0 when none.
    int32_t get_DamageDic(int32_t damage) const;
    // The damages of the last aggregate, by slot, and their total.
    const std::map<int32_t, int32_t>& damageDic() const { return m_DamageDic; }
    int64_t totalDamage() const { return m_nTotalDamage; }
    // The last game data sent.
    const std::vector<uint8_t>& sendData() const { return m_SendData; }

    void reset() { *this = RaidManager(); }

    // The client program's trace of each accepted room and chat line (names made terminal-safe).
    static inline std::function<void(std::string_view line)> onTrace;
    static void Trace(std::string_view line) {
        if (onTrace) onTrace(line);
    }

private:
    // Ranks every slot of the last aggregate, equal damages in slot order, and tells the HUD.
    void sendDamageRanks();

    std::unique_ptr<eng::Random> m_RealRaidRandom;
    std::array<uint8_t, kDataSize> m_Data{};
    std::vector<uint8_t> m_SendData;
    int32_t m_nDataIndex = 0;
    static constexpr int32_t _arrayLenthTypeSize = 4;
    RaidPacketData m_RaidPacketData;
    RaidBossPacket m_RaidBossPacketData = [] {
        RaidBossPacket boss;
        boss.AiState = AIState::IDLE;
        return boss;
    }();
    std::map<int32_t, int32_t> m_DamageDic;
    std::vector<int32_t> m_DmgSortList;
    // 64 bits: five slots of damages near the int32 limit add up past it.
    int64_t m_nTotalDamage = 0;
};
