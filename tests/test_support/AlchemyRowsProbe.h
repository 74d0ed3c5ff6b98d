#pragma once
// Reading an alchemy viewer's option rows back from what they show.
#include <string>
#include <utility>
#include <vector>

#include "data/rows/AlchemyOption.h"
#include "engine/Object.h"
#include "screens/items/AlchemyRows.h"
#include "toolkit/Sprite.h"
#include "ui/CustomGrid.h"

namespace alchemyprobe {

// The row's option, from its icon ("Alchemy_option_<n>").
inline AlchemyOption OptionOf(const AlchemyOptionListItem& row) {
    const std::string icon = row.IconOption->spriteName();
    return AlchemyOption(std::stoi(icon.substr(icon.rfind('_') + 1)));
}

// The shown rows of a view, grid order: (option, value).
inline std::vector<std::pair<int, float>> Rows(const CustomGrid* grid) {
    std::vector<std::pair<int, float>> out;
    for (eng::Object* o : grid->object()->children())
        if (auto* row = o->GetComponent<AlchemyOptionListItem>(); row && o->activeSelf())
            out.emplace_back(int(OptionOf(*row)), row->value());
    return out;
}

}  // namespace alchemyprobe
