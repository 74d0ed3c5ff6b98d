#pragma once
// A stage's enemies as the stage information screen and the enemy-list popup both show them: the
// boss's big icon, and up to six other monsters two by two.
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace eng {
class Object;
}
class FreeCompanyMonIcon;
class Item_IconObj;
class StageTableData;

namespace stageenemies {

constexpr int kMonIconWidGap = 84;
constexpr int kMonIconHeiGap = 90;
constexpr int kMaxMonIcons = 6;

// Where the `cnt`-th of `total` monsters sits under its list node.
eng::Vector3 MonIconPos(int32_t cnt, int32_t total);
// The boss's icon under `parent`, or none when the stage has no boss or its boss no unit row.
FreeCompanyMonIcon* MakeBossIcon(const StageTableData& stage, eng::Object* parent);
// The stage's other monsters under `parent`, added to `icons`; the boss and empty ids are left out.
void MakeMonIcons(const StageTableData& stage, eng::Object* parent, std::vector<eng::Ref<Item_IconObj>>& icons);

}  // namespace stageenemies
