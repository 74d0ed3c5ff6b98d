#pragma once
// What one real-time game packet says about a unit, and its wire form. Each client fills these
// records from its own units (the bound unit stays with the record, held weakly) and writes them
// into its game data; the receiver reads them back from the bytes and hands them to its units.
//
// Positions and the yaw travel as int16 = value × 10, cut toward zero; a value past the int16
// range is clamped (with a log line) and NaN travels as 0. Reading divides by 10, and a read
// record's euler angles are (0, yaw, 0).
#include <cstdint>
#include <span>

#include "battle/units/AIState.h"
#include "battle/units/AniState.h"
#include "battle/units/ComponentType.h"
#include "engine/Math.h"

namespace eng {
class Object;
}
class ComponentController;

// One unit's state in a real-time raid or three-lane PvP game packet.
struct RaidPacketData {
    static constexpr int32_t kByteLength = 16;

    int32_t m_nUniqueID = 0;  // the unit's net key
    eng::Vector3 m_localPosition;
    eng::Vector3 m_localEulerAngles;  // degrees
    AniState m_AniState = AniState::IDLE;
    AIState m_AiState = AIState::IDLE;
    int32_t m_nSkillIndex = 0;  // skill being started, 0 for none (uint16 on the wire)
    int32_t m_nCurrentHp = 0;
    // The unit it was last filled from, never sent. The records outlive the battle's units, so it
    // is compared only, never followed: each fill is handed the unit anew.
    const ComponentController* m_pUnitCon = nullptr;

    RaidPacketData() = default;
    // Reads the 16-byte record at `index`, advancing it; `ok` (when given) says whether it was whole.
    RaidPacketData(std::span<const uint8_t> data, int32_t& index, bool* ok = nullptr);

    // Binds the unit and takes its transform, animation and AI state, real-time skill and HP.
    void updatePacketData(ComponentController* unit);
    // Writes the 16-byte record at `index`, advancing it; false (nothing usable) when it does not fit.
    [[nodiscard]] bool GetByteData(std::span<uint8_t> data, int32_t& index) const;

    // Brings the record's yaw within 180° of the model's local yaw (±360°), so that turning the
    // model towards it takes the short way round. Only the yaw changes.
    void RotationCheck(const eng::Object* model);

protected:
    bool readHero(std::span<const uint8_t> data, int32_t& index);
};

// One of the sender's own units in three-lane PvP, as the other player's client applies it.
struct PvpPacketData : RaidPacketData {
    static constexpr int32_t kByteLength = RaidPacketData::kByteLength + 21;

    int32_t m_nTargetUniqueID = 0;        // net key of the unit's target; 0 or less for none
    int32_t m_nTargetUnitTargetTeam = 0;  // TeamType of the target; the unit's own without one
    int32_t ownerUniqueID = 0;            // summoner or copied unit, 0 for none
    UNIT_OWNER ownerType = UNIT_OWNER::Player;
    uint8_t summonTableID = 0;
    uint8_t summonLv = 0;
    uint8_t copyPer = 0;  // copy stat percentage
    int32_t copySec = 0;  // copy lifetime in seconds

    PvpPacketData() = default;
    PvpPacketData(std::span<const uint8_t> data, int32_t& index, bool* ok = nullptr);

    // Binds the unit (when another) and refreshes the record from it. The summon and copy fields
    // change only for a unit with an owner; the receiver ignores them while the owner key is 0.
    void updatePvpPacketData(ComponentController* unit);
    [[nodiscard]] bool getPvpByteData(std::span<uint8_t> data, int32_t& index) const;
};

// How the sender sees one of the receiver's units in three-lane PvP.
struct PvpEnemyInfoPacket {
    static constexpr int32_t kByteLength = 12;

    int32_t uniqueID = 0;  // the receiver's unit's net key
    int32_t currentHp = 0;
    int32_t totalDmg = 0;  // the total damage the sender's copy of the unit has dealt
    const ComponentController* m_pUnitCon = nullptr;  // compared only, as above

    PvpEnemyInfoPacket() = default;
    PvpEnemyInfoPacket(int32_t key, int32_t hp, int32_t damage) : uniqueID(key), currentHp(hp), totalDmg(damage) {}
    PvpEnemyInfoPacket(std::span<const uint8_t> data, int32_t& index, bool* ok = nullptr);

    void updatePvpPacketData(ComponentController* unit);
    // HP, key, damage.
    [[nodiscard]] bool getPvpByteData(std::span<uint8_t> data, int32_t& index) const;
};

// The raid boss's state as one client sees it. Its HP and maximum are set locally and never
// travel with the record: the aggregate carries the boss HP beside it.
struct RaidBossPacket {
    static constexpr int32_t kByteLength = 34;

    eng::Vector3 localPosition;
    eng::Vector3 localEulerAngles;  // degrees
    AniState aniState = AniState::IDLE;
    AIState AiState = AIState::None;
    int32_t Hp = 0;
    int32_t MaxHp = 0;
    int32_t skillIndex = 0;  // skill being started, 0 for none (uint16 on the wire)

    RaidBossPacket() = default;
    // Reads the 34-byte record at `index`, advancing it; `ok` (when given) says whether it was whole.
    RaidBossPacket(std::span<const uint8_t> data, int32_t& index, bool* ok = nullptr);

    // Takes the unit's transform, animation and AI state and real-time skill.
    void updatePacketData(const ComponentController* unit);
    // Writes the 34-byte record at `index`, advancing it; false when it does not fit.
    [[nodiscard]] bool GetByteData(std::span<uint8_t> data, int32_t& index) const;

    // The same yaw rule as RaidPacketData::RotationCheck, for the boss model.
    void RotationCheck(const eng::Object* model);
};
