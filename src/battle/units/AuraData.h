#pragma once
// One aura: the skill that makes it, what it does, its value and reach, and the time a timed
// aura has left.
#include <cstdint>

#include "data/rows/SkillCommandType.h"

class AuraData {
public:
    AuraData() = default;
    AuraData(int32_t skillId, SkillCommandType cmdType, float value, int32_t range, float time)
        : m_nAuraSkillID(skillId), m_AuraCmdType(cmdType), m_AuraValue(value), m_nAuraRange(range), m_fAuraTime(time) {}

    int32_t auraSkillID() const { return m_nAuraSkillID; }
    SkillCommandType auraCmdType() const { return m_AuraCmdType; }
    float auraValue() const { return m_AuraValue; }
    // 0 reaches the whole side.
    int32_t auraRange() const { return m_nAuraRange; }
    float auraTime() const { return m_fAuraTime; }
    void set_auraTime(float t) { m_fAuraTime = t; }

    int32_t m_nAuraSkillID = 0;
    SkillCommandType m_AuraCmdType = SkillCommandType::Not;
    float m_AuraValue = 0.f;
    int32_t m_nAuraRange = 0;
    float m_fAuraTime = 0.f;
};
