#pragma once
// The saved state of one screen, handed back to it when the screens are rebuilt after a battle.
#include <any>
#include <cstdint>
#include <utility>
#include <vector>

#include "data/text/UI_InfoType.h"
#include "engine/Math.h"

struct UISaveForm {
    UISaveForm() = default;
    UISaveForm(UI_InfoType uiType, int32_t tabIndex, int32_t sortType, std::vector<bool> sortFlag,
               std::vector<int32_t> indexList, eng::Vector3 scrollPos, std::any uiObject)
        : UIType(uiType), TabIndex(tabIndex), SortType(sortType), SortFlag(std::move(sortFlag)),
          IndexList(std::move(indexList)), ScrollPos(scrollPos), UIObject(std::move(uiObject)) {}

    UI_InfoType UIType = UI_InfoType::Max;
    int32_t TabIndex = 0;
    int32_t SortType = 0;
    std::vector<bool> SortFlag;
    std::vector<int32_t> IndexList;
    eng::Vector3 ScrollPos;
    std::any UIObject;
};
