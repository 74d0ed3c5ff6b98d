/*
 * Moves unit state between live battle units and the fixed-length byte records that game packets
 * carry. On the sending side an update call copies a unit's state into a record, then a write call
 * checks that the whole record fits and appends it at a shared running index. On the receiving
 * side a constructor reads the same fields in the same order and reports through `ok` whether the
 * record was whole. Writer and reader therefore have to change together, along with the record's
 * length constant. After reading, the yaw can be brought near the model's before the model is
 * turned.
 */
#include "battle/units/RaidPacketData.h"

#include <cmath>
#include <limits>
#include <string>

#include "battle/flow/BattleManager.h"
#include "battle/units/ComponentController.h"
#include "engine/Object.h"
#include "net/NetPacket.h"
#include "platform/Log.h"
#include "player/heroes/UnitData.h"

namespace {

// Shifts the yaw by one full turn at most, which is enough when both angles lie within 0 to 360.
// With the model at 350 and a yaw of 10 the gap is 340, so the yaw becomes 370 and the turn is 20
// degrees forward instead of 340 back. A gap of exactly 180 is left alone, and without a model
// nothing changes.
void WrapYaw(eng::Vector3& euler, const eng::Object* model) {
    if (!model) return;
    const float modelYaw = model->transform().localEulerAngles().y;
    const float yaw = euler.y;
    if (yaw - modelYaw > 180.f) {
        euler.y = yaw - 360.f;
    } else if (modelYaw - yaw > 180.f) {
        euler.y = yaw + 360.f;
    }
}

// A position or angle as it travels: tenths, cut toward zero, held to the int16 range.
int16_t Tenths(float value) {
    // Has to come before the range test: NaN compares false against both bounds and would reach
    // the integer cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    // 12.39 becomes 123 and -0.05 becomes 0, so a value read back can be up to a tenth nearer zero
    // than the one sent.
    const float tenths = std::trunc(value * 10.f);
    constexpr float lo = std::numeric_limits<int16_t>::min(), hi = std::numeric_limits<int16_t>::max();
    // Compared while still a float, because converting an out-of-range float to int16 is
    // undefined. The limits correspond to -3276.8 and 3276.7; infinities end up here as well.
    if (tenths < lo || tenths > hi) {
        platform::Log::Warning("game data: " + std::to_string(value) + " is past what a record carries; sent as " +
                               std::to_string(tenths < lo ? int(lo) : int(hi)) + " tenths");
        return tenths < lo ? std::numeric_limits<int16_t>::min() : std::numeric_limits<int16_t>::max();
    }
    return static_cast<int16_t>(tenths);
}

// Asked before the first byte is written, so a refused record leaves both the buffer and the index
// as they were. The sign test comes first because a negative index would turn into a huge size_t.
bool Fits(std::span<uint8_t> data, int32_t index, int32_t length) {
    return index >= 0 && size_t(index) + size_t(length) <= data.size();
}

}  // namespace

// ---- the hero record ----

RaidPacketData::RaidPacketData(std::span<const uint8_t> data, int32_t& index, bool* ok) {
    const bool whole = readHero(data, index);
    if (ok) *ok = whole;
}

// Reads into locals and assigns the members after the last field has arrived, so a short record
// leaves the members unchanged. The index is not put back after a failed read.
bool RaidPacketData::readHero(std::span<const uint8_t> data, int32_t& index) {
    int32_t hp = 0;
    int16_t x = 0, y = 0, z = 0, yaw = 0;
    uint8_t ani = 0, ai = 0;
    uint16_t skill = 0;
    // Same order and widths as GetByteData: 4 bytes of HP, four int16 values, two single bytes and
    // a uint16, 16 in total. The chain stops at the first field that cannot be read.
    const bool whole = NETPACKET::OutPutVariable(data, index, hp) && NETPACKET::OutPutVariable(data, index, x) &&
                       NETPACKET::OutPutVariable(data, index, y) && NETPACKET::OutPutVariable(data, index, z) &&
                       NETPACKET::OutPutVariable(data, index, yaw) && NETPACKET::OutPutVariable(data, index, ani) &&
                       NETPACKET::OutPutVariable(data, index, ai) && NETPACKET::OutPutVariable(data, index, skill);
    if (!whole) return false;
    m_nCurrentHp = hp;
    m_localPosition = {float(x) / 10.f, float(y) / 10.f, float(z) / 10.f};
    m_localEulerAngles = {0.f, float(yaw) / 10.f, 0.f};
    m_AniState = static_cast<AniState>(ani);
    m_AiState = static_cast<AIState>(ai);
    m_nSkillIndex = skill;
    return true;
}

// A null unit clears the binding but keeps the last values. The net key is not set here;
// updatePvpPacketData adds it for PvP records.
void RaidPacketData::updatePacketData(ComponentController* unit) {
    m_pUnitCon = unit;
    if (!unit) return;
    if (const eng::Transform* t = unit->get_transform()) {
        m_localPosition = t->localPosition();
        m_localEulerAngles = t->localEulerAngles();
    }
    m_AniState = unit->get_AniState();
    m_AiState = unit->get_AIState();
    m_nSkillIndex = unit->realRaidSkillIndex();
    // Taken after the AI state, which the tombstone test below reads from this record. An HP of 0
    // is raised to 1 in a real-time raid battle and stays 0 elsewhere.
    m_nCurrentHp = unit->get_UnitHpInt();
    // In the raid a hero that has not yet turned to a tombstone still counts as standing.
    if (m_nCurrentHp < 1 && m_AiState != AIState::TombStone &&
        BattleManager::instance().battleState == BattleState::RealRaidBattle)
        m_nCurrentHp = 1;
}

bool RaidPacketData::GetByteData(std::span<uint8_t> data, int32_t& index) const {
    if (!Fits(data, index, kByteLength)) return false;
    NETPACKET::InPutByte(data, index, m_nCurrentHp);
    NETPACKET::InPutByte(data, index, Tenths(m_localPosition.x));
    NETPACKET::InPutByte(data, index, Tenths(m_localPosition.y));
    NETPACKET::InPutByte(data, index, Tenths(m_localPosition.z));
    // Yaw is the one angle sent; x and z are dropped and come back as 0.
    NETPACKET::InPutByte(data, index, Tenths(m_localEulerAngles.y));
    NETPACKET::InPutByte(data, index, static_cast<uint8_t>(m_AniState));
    NETPACKET::InPutByte(data, index, static_cast<uint8_t>(m_AiState));
    // Keeps the low 16 bits, so a skill index has to lie within 0 to 65535 to arrive unchanged.
    NETPACKET::InPutByte(data, index, static_cast<uint16_t>(m_nSkillIndex));
    return true;
}

void RaidPacketData::RotationCheck(const eng::Object* model) { WrapYaw(m_localEulerAngles, model); }

void RaidBossPacket::RotationCheck(const eng::Object* model) { WrapYaw(localEulerAngles, model); }

// ---- the boss record ----

RaidBossPacket::RaidBossPacket(std::span<const uint8_t> data, int32_t& index, bool* ok) {
    eng::Vector3 pos, euler;
    int32_t ani = 0, ai = 0;
    uint16_t skill = 0;
    // Six full floats, two int32 states and a uint16 make 34 bytes. Unlike the hero record,
    // nothing is scaled to tenths and all three angles are kept.
    const bool whole = NETPACKET::OutPutVariable(data, index, pos.x) && NETPACKET::OutPutVariable(data, index, pos.y) &&
                       NETPACKET::OutPutVariable(data, index, pos.z) && NETPACKET::OutPutVariable(data, index, euler.x) &&
                       NETPACKET::OutPutVariable(data, index, euler.y) &&
                       NETPACKET::OutPutVariable(data, index, euler.z) && NETPACKET::OutPutVariable(data, index, ani) &&
                       NETPACKET::OutPutVariable(data, index, ai) && NETPACKET::OutPutVariable(data, index, skill);
    if (whole) {
        localPosition = pos;
        localEulerAngles = euler;
        aniState = static_cast<AniState>(ani);
        AiState = static_cast<AIState>(ai);
        skillIndex = skill;
    }
    if (ok) *ok = whole;
}

// Keeps no reference to the unit and leaves Hp and MaxHp untouched. A null unit changes nothing.
void RaidBossPacket::updatePacketData(const ComponentController* unit) {
    if (!unit) return;
    if (const eng::Transform* t = unit->get_transform()) {
        localPosition = t->localPosition();
        localEulerAngles = t->localEulerAngles();
    }
    aniState = unit->get_AniState();
    AiState = unit->get_AIState();
    skillIndex = unit->realRaidSkillIndex();
}

bool RaidBossPacket::GetByteData(std::span<uint8_t> data, int32_t& index) const {
    if (!Fits(data, index, kByteLength)) return false;
    for (float v : {localPosition.x, localPosition.y, localPosition.z, localEulerAngles.x, localEulerAngles.y,
                    localEulerAngles.z})
        NETPACKET::InPutByte(data, index, v);
    NETPACKET::InPutByte(data, index, static_cast<int32_t>(aniState));
    NETPACKET::InPutByte(data, index, static_cast<int32_t>(AiState));
    NETPACKET::InPutByte(data, index, static_cast<uint16_t>(skillIndex));
    return true;
}

// ---- the PvP unit record ----

PvpPacketData::PvpPacketData(std::span<const uint8_t> data, int32_t& index, bool* ok) {
    // Team and owner type are one byte on the wire but wider or typed in the record, so they pass
    // through locals. The other fields go straight into the members, so a record cut off after the
    // hero part is left partly filled and `ok` has to be checked.
    uint8_t team = 0, owner = 0;
    const bool whole = readHero(data, index) && NETPACKET::OutPutVariable(data, index, m_nUniqueID) &&
                       NETPACKET::OutPutVariable(data, index, m_nTargetUniqueID) &&
                       NETPACKET::OutPutVariable(data, index, team) &&
                       NETPACKET::OutPutVariable(data, index, ownerUniqueID) &&
                       NETPACKET::OutPutVariable(data, index, summonTableID) &&
                       NETPACKET::OutPutVariable(data, index, summonLv) && NETPACKET::OutPutVariable(data, index, owner) &&
                       NETPACKET::OutPutVariable(data, index, copyPer) && NETPACKET::OutPutVariable(data, index, copySec);
    m_nTargetUnitTargetTeam = team;
    ownerType = static_cast<UNIT_OWNER>(owner);
    if (ok) *ok = whole;
}

void PvpPacketData::updatePvpPacketData(ComponentController* unit) {
    // Returns before updatePacketData, so a null unit keeps the old binding here, whereas the base
    // method would clear it.
    if (!unit) return;
    updatePacketData(unit);
    m_nUniqueID = unit->netUnitKey();
    ownerType = unit->unitOwnerType();
    const ComponentController* target = unit->get_TargetUnit();
    m_nTargetUniqueID = target ? target->netUnitKey() : 0;
    m_nTargetUnitTargetTeam = int32_t(target ? target->get_TeamType() : unit->get_TeamType());
    if (ownerType == UNIT_OWNER::Player) return;
    const ComponentController* owner = unit->summonOwner();
    ownerUniqueID = owner ? owner->netUnitKey() : 0;
    if (const UnitData* data = unit->get_UnitData()) {
        summonTableID = static_cast<uint8_t>(data->unitTableID());
        summonLv = static_cast<uint8_t>(data->level());
        if (ownerType == UNIT_OWNER::UnitCopy) copyPer = data->CopyUnitAttper;
    }
    // Comes from the controller and not from UnitData, so it is refreshed even when the unit has
    // no UnitData.
    if (ownerType == UNIT_OWNER::UnitCopy) copySec = unit->PvpCopyUnitSec;
}

bool PvpPacketData::getPvpByteData(std::span<uint8_t> data, int32_t& index) const {
    // Checks all 37 bytes first, since GetByteData checks 16: with 20 bytes left it would write
    // the hero part and leave no room for the rest.
    if (!Fits(data, index, kByteLength) || !GetByteData(data, index)) return false;
    NETPACKET::InPutByte(data, index, m_nUniqueID);
    NETPACKET::InPutByte(data, index, m_nTargetUniqueID);
    NETPACKET::InPutByte(data, index, static_cast<uint8_t>(m_nTargetUnitTargetTeam));
    NETPACKET::InPutByte(data, index, ownerUniqueID);
    NETPACKET::InPutByte(data, index, summonTableID);
    NETPACKET::InPutByte(data, index, summonLv);
    NETPACKET::InPutByte(data, index, static_cast<uint8_t>(ownerType));
    NETPACKET::InPutByte(data, index, copyPer);
    NETPACKET::InPutByte(data, index, copySec);
    return true;
}

// ---- the enemy-info record ----

PvpEnemyInfoPacket::PvpEnemyInfoPacket(std::span<const uint8_t> data, int32_t& index, bool* ok) {
    const bool whole = NETPACKET::OutPutVariable(data, index, currentHp) &&
                       NETPACKET::OutPutVariable(data, index, uniqueID) &&
                       NETPACKET::OutPutVariable(data, index, totalDmg);
    if (ok) *ok = whole;
}

// A null unit clears the binding and keeps the last key, HP and damage.
void PvpEnemyInfoPacket::updatePvpPacketData(ComponentController* unit) {
    m_pUnitCon = unit;
    if (!unit) return;
    uniqueID = unit->netUnitKey();
    currentHp = unit->get_UnitHpInt();
    totalDmg = unit->netDamage();
}

bool PvpEnemyInfoPacket::getPvpByteData(std::span<uint8_t> data, int32_t& index) const {
    if (!Fits(data, index, kByteLength)) return false;
    NETPACKET::InPutByte(data, index, currentHp);
    NETPACKET::InPutByte(data, index, uniqueID);
    NETPACKET::InPutByte(data, index, totalDmg);
    return true;
}
