#pragma once
// The bodies of the three-tower socket packets that carry parties: the join body (PVP_MATCH_JOIN,
// PVP_INVITE_SETUNIT) written here; the match result read by ThreeBattleManager::ReadMatchResult.
#include <cstdint>
#include <span>

namespace ThreeBattlePackets {

// The size of the array the join body is built in.
constexpr int32_t kJoinBodySize = 512;

// The join body of the current battle party into `buffer`: session id, portrait, frame, guild
// level, level, then each hero as a 16-bit length and its PvP byte form. Answers the bytes
// written, or -1 (logged) when the party does not fit or a hero is not owned.
int32_t WriteJoinBody(std::span<uint8_t> buffer);

}  // namespace ThreeBattlePackets
