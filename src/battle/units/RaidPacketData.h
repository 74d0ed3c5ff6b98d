#pragma once
// What one real-time game packet says about a unit, as the units apply it. The socket client
// fills these from the packet bytes; the units read the fields and never keep the records.
#include <cstdint>

#include "battle/units/AIState.h"
#include "battle/units/ComponentType.h"
#include "engine/Math.h"

namespace eng {
class Object;
}

// One unit's state in a real-time raid or three-lane PvP game packet.
struct RaidPacketData {
    int32_t m_nUniqueID = 0;  // the unit's net key
    eng::Vector3 m_localPosition;
    eng::Vector3 m_localEulerAngles;  // degrees
    AIState m_AiState = AIState::None;
    int32_t m_nSkillIndex = 0;  // skill being started, 0 for none
    int32_t m_nCurrentHp = 0;

    // Brings the record's yaw within 180° of the model's local yaw (±360°), so that turning the
    // model towards it takes the short way round. Only the yaw changes.
    void RotationCheck(const eng::Object* model);
};

// A unit of the other player in three-lane PvP.
struct PvpPacketData : RaidPacketData {
    int32_t m_nTargetUniqueID = 0;        // net key of the unit's target; 0 or less for none
    int32_t m_nTargetUnitTargetTeam = 0;  // 0: the target is in the receiver's hero list, else its monster list
    int32_t ownerUniqueID = 0;            // summoner or copied unit, 0 for none
    UNIT_OWNER ownerType = UNIT_OWNER::Player;
    uint8_t summonTableID = 0;
    uint8_t summonLv = 0;
    uint8_t copyPer = 0;  // copy stat percentage
    int32_t copySec = 0;  // copy lifetime in seconds
};

// How the opponent sees one of my heroes in three-lane PvP.
struct PvpEnemyInfoPacket {
    int32_t uniqueID = 0;  // my hero's net key
    int32_t currentHp = 0;
    int32_t totalDmg = 0;  // the total damage the opponent's copy of the unit has taken
};

// The raid boss's state.
struct RaidBossPacket {
    eng::Vector3 localPosition;
    eng::Vector3 localEulerAngles;  // degrees
    AIState AiState = AIState::None;
    int32_t Hp = 0;
    int32_t skillIndex = 0;  // skill being started, 0 for none

    // The same yaw rule as RaidPacketData::RotationCheck, for the boss model.
    void RotationCheck(const eng::Object* model);
};
