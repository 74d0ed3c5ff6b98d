#pragma once
// The account's team skills: the chosen buffs of every team skill, summed by buff kind. For now
// only the summed values, settable; the per-skill choices and the server form come with the team
// skill records.
#include <cstdint>

#include "data/tables/OrderedMap.h"
#include "player/heroes/StageEventType.h"

class TeamSkillTree {
public:
    TeamSkillTree() = default;

    const OrderedMap<StageEventType, int32_t>& teamSkillValue() const { return m_TeamSkillValue; }
    // The summed value of one kind; 0 when no chosen buff gives it.
    int32_t get_TeamSkillValue(StageEventType type) const {
        const int32_t* v = m_TeamSkillValue.find(type);
        return v ? *v : 0;
    }
    // Sets the summed value of one kind (until the choices are kept here).
    void set_TeamSkillValue(StageEventType type, int32_t value) { m_TeamSkillValue.set(type, value); }

private:
    OrderedMap<StageEventType, int32_t> m_TeamSkillValue;
};
