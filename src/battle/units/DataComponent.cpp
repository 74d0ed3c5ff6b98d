#include "battle/units/DataComponent.h"

float DataComponent::get_UnitData(StatType type) const {
    if (type == StatType::Hp) return float(m_nHp);
    auto it = m_Stats.find(type);
    return it == m_Stats.end() ? 0.f : it->second;
}

float DataComponent::get_OriData(StatType type) const {
    auto it = m_OriStats.find(type);
    return it == m_OriStats.end() ? 0.f : it->second;
}
