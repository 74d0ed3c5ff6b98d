#pragma once
// The shop screens' item icons: their count label ends inside the icon's border (the shared
// icon's label starts at the border and runs out of it).
#include "engine/Object.h"
#include "toolkit/TextMesh.h"
#include "ui/ScreenParts.h"
#include "ui/widgets/Item_IconObj.h"

namespace shopicons {

inline void FitCount(Item_IconObj* icon) {
    if (!icon) return;
    if (auto* have = ui::Find<tk::TextMesh>(icon->object(), Item_IconObj::kHave)) {
        have->setAnchor(tk::TextAnchor::MiddleRight);
        have->transform().setLocalPosition({42.f, -30.f, -2.f});
    }
}

}  // namespace shopicons
