#pragma once
// The gold of crafting a promotion material from the player's stock: the gold given, plus for
// each recipe entry held short (needed - held) x that entry's crafting cost, the walk going on
// once inside that entry's own recipe. Shared by the hero screen's all-equip plan and the
// material window's quick equip; and the totals their equip replies carry.
#include <cstdint>

#include "data/wire/Json.h"

class UpgradeUnitMatTableData;

// The totals of a material equip reply: "Gold" when present, and each "PmtMtrLst" entry's count.
void ApplyEquipMaterialTotals(const JsonValue& reply);

// A recipe that reaches a material already being expanded on its path stops that path with a
// log line, so a faulty table still gives a finite price.
int32_t MatCombineGold(const UpgradeUnitMatTableData& row, int32_t gold);
