/*
 * Parses the socket server's room announcement and keeps the resulting room state. SetRoomUser
 * reads the body through RoomReader into locals, and any refusal returns before a member is
 * touched. Only then does it fill the room and hand the boss's skills and hero to BattleManager.
 * RoomOut empties the slots again.
 */
#include "modes/raid/RaidManager.h"

#include <optional>
#include <string>
#include <vector>

#include "battle/flow/BattleManager.h"
#include "data/context/GameContext.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/RaidUserData.h"

namespace {

GameContext::Member<RaidManager> g_member("RaidManager");

// Little-endian reads that refuse to run past the end; after one refusal every read fails.
class RoomReader {
public:
    explicit RoomReader(std::span<const uint8_t> data) : m_data(data) {}
    bool ok() const { return m_ok; }
    int32_t pos() const { return static_cast<int32_t>(m_pos); }
    // The position must lie within the body, because the length check in Unsigned subtracts it
    // from the size.
    void seek(int32_t pos) { m_pos = static_cast<size_t>(pos); }
    std::span<const uint8_t> data() const { return m_data; }

    uint8_t U8() { return static_cast<uint8_t>(Unsigned(1)); }
    bool Bool() { return Unsigned(1) != 0; }
    uint16_t U16() { return static_cast<uint16_t>(Unsigned(2)); }
    // Going through uint32_t keeps the bit pattern, so four 0xFF bytes read as -1.
    int32_t I32() { return static_cast<int32_t>(static_cast<uint32_t>(Unsigned(4))); }
    int64_t I64() { return static_cast<int64_t>(Unsigned(8)); }

private:
    uint64_t Unsigned(int bytes) {
        // Compares what is left rather than adding to the position, which holds as long as m_pos
        // never exceeds the size. A refused read returns 0 and does not advance.
        if (!m_ok || m_data.size() - m_pos < static_cast<size_t>(bytes)) {
            m_ok = false;
            return 0;
        }
        uint64_t u = 0;
        // The first byte is the lowest: 0x34 then 0x12 gives 0x1234.
        for (int i = 0; i < bytes; ++i) u |= static_cast<uint64_t>(m_data[m_pos++]) << (8 * i);
        return u;
    }
    std::span<const uint8_t> m_data;
    size_t m_pos = 0;
    bool m_ok = true;
};

bool Refuse(const std::string& why, size_t size) {
    platform::Log::Warning("raid: a room announcement of " + std::to_string(size) + " bytes is refused (" + why +
                           "); the room stays as it was");
    return false;
}

}  // namespace

const char* RoomStateName(RoomState state) {
    switch (state) {
        case RoomState::NONE: return "NONE";
        case RoomState::GAME_RECRUIT: return "GAME_RECRUIT";
        case RoomState::SECRET_ROOM: return "SECRET_ROOM";
        case RoomState::LOAD_WAIT: return "LOAD_WAIT";
        case RoomState::GAME_PLAY: return "GAME_PLAY";
        case RoomState::GAME_END: return "GAME_END";
    }
    // Reached only by a value cast from outside the enum.
    return "?";
}

RaidManager& RaidManager::instance() { return g_member.get(); }

bool RaidManager::SetRoomUser(std::span<const uint8_t> body) {
    // The reads below must keep the packet's field order, as nothing in the body names a field.
    RoomReader r(body);
    const uint8_t size = r.U8();
    const uint8_t state = r.U8();
    const uint8_t master = r.U8();
    const int32_t bossId = r.I32();
    const int32_t bossMaxHp = r.I32();
    const uint16_t mapId = r.U16();
    std::array<int32_t, 5> skillIdx{};
    std::array<int32_t, 5> skillLevel{};
    for (int i = 0; i < 5; ++i) {
        skillIdx[static_cast<size_t>(i)] = r.U16();
        skillLevel[static_cast<size_t>(i)] = r.U8();
    }
    const int32_t bossLevel = r.U8();
    const int32_t bossEvolution = r.U8();
    const int32_t bossUpgrade = r.U8();
    const uint8_t levelCount = r.U8();
    auto levels = std::make_shared<std::vector<int32_t>>();
    // Stops at the first failed read, so a count of 200 in a short body does not add 200 zeros.
    for (int i = 0; i < levelCount && r.ok(); ++i) levels->push_back(r.U8());
    const int32_t equipGrade = r.I32();
    const int64_t equipUpgrade = r.I64();
    const uint8_t slots = r.U8();
    const uint8_t connected = r.U8();
    // One check covers all the reads above, because a failure sticks. It comes before the range
    // checks so that they judge real values and not the zeros of failed reads.
    if (!r.ok()) return Refuse("the boss part ends early", body.size());
    // Checked as a raw byte, before the cast to RoomState further down.
    if (state > static_cast<uint8_t>(RoomState::GAME_END)) return Refuse("room state " + std::to_string(state), body.size());
    // Keeps the slot loop inside the five-entry users array.
    if (slots > kSlotCount) return Refuse(std::to_string(slots) + " slots", body.size());
    if (master >= kSlotCount) return Refuse("master slot " + std::to_string(master), body.size());

    std::array<std::shared_ptr<RaidUserData>, kSlotCount> users{};
    for (int i = 0; i < slots; ++i) {
        const bool present = r.Bool();
        if (!r.ok()) return Refuse("slot " + std::to_string(i) + " ends early", body.size());
        // An empty slot takes just its presence byte; its entry stays null and the next slot
        // follows directly.
        if (!present) continue;
        auto user = std::make_shared<RaidUserData>();
        user->UserID = r.I32();
        user->ReadyFlg = r.Bool();
        if (!r.ok()) return Refuse("slot " + std::to_string(i) + " ends early", body.size());
        // The member record is parsed from the same body, starting at this offset. The reader then
        // resumes from wherever SetData left it, so the next slot depends on that value being
        // right.
        int32_t at = r.pos();
        if (!user->SetData(body, at)) return Refuse("slot " + std::to_string(i) + "'s member", body.size());
        r.seek(at);
        users[static_cast<size_t>(i)] = std::move(user);
    }
    const int32_t seed = r.I32();
    if (!r.ok()) return Refuse("the seed is missing", body.size());

    // Everything is read: the room changes now.
    RoomUserMaxCount = size;
    roomState = static_cast<RoomState>(state);
    RoomMasterIdx = master;
    BossTableID = bossId;
    BossMaxHp = bossMaxHp;
    MapTableID = mapId;
    BattleManager& battle = BattleManager::instance();
    battle.m_nBossSkillIdxArr = skillIdx;
    battle.m_nBossSkillLevelArr = skillLevel;
    battle.realRaidBossUnitData = std::make_shared<UnitData>(bossId, bossEvolution, bossLevel, 0, bossUpgrade, levels,
                                                             equipGrade, equipUpgrade, 0, nullptr);
    MaxUserCnt = slots;
    ConnectCount = connected;
    // Replaces all five entries at once, so slots beyond the announced count become null and no
    // earlier member lingers.
    RoomUser = std::move(users);
    const std::string& me = UserMain::instance().playerNickName();
    // There is no break, so if two slots carried the same nickname the higher one would win.
    for (int i = 0; i < kSlotCount; ++i)
        if (RoomUser[static_cast<size_t>(i)] && RoomUser[static_cast<size_t>(i)]->NickName() == me) MyUnitIndex = i;
    nRandSeed = seed;

    // The line is built only when someone listens.
    if (onTrace) {
        std::string line = std::string("raid: room ") + RoomStateName(roomState) + " master=" + std::to_string(RoomMasterIdx) +
                           " me=" + std::to_string(MyUnitIndex);
        for (const auto& user : RoomUser) {
            if (!user) continue;
            line += " [" + platform::TerminalSafe(user->NickName()) + (user->ReadyFlg ? " ready]" : "]");
        }
        Trace(line);
    }
    return true;
}

// The master, boss, room state and MyUnitIndex keep their last values; only the count and the
// members are cleared.
void RaidManager::RoomOut() {
    ConnectCount = 0;
    for (auto& user : RoomUser) user.reset();
}
