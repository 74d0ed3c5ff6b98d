#pragma once
// A hit no defence turns aside and no HP survives, so the unit dies by the battle's own rules: the
// damage path, the death state, its slide, sound and credit, then the side's count.
#include <string>

#include "battle/units/ComponentController.h"
#include "battle/units/DamageData.h"

inline DamageData LethalHit(ComponentController* attacker) {
    SubDamageData sure;
    sure.adAvoidPer = 10000.f;
    return DamageData(attacker, 1000000, 0, false, false, sure, std::string(), 1, DamageData::DamageType::True, 0,
                      false);
}
