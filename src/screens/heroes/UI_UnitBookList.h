#pragma once
// The hero book (screen 100): an icon for every hero of the hero table, five to a line, filtered
// by job and tribe. A tap opens the soul-stone window on the hero, as never met when the player
// holds only its pieces.
#include <cstdint>
#include <vector>

#include "engine/Ref.h"
#include "ui/UIBase.h"

namespace eng {
class Object;
}
namespace tk {
class ScrollArea;
class SlicedSprite;
class TouchItem;
}  // namespace tk
class Unit_IconObj;

class UI_UnitBookList : public UIBase {
public:
    static constexpr int kJobButtons = 4;   // Tanker, Dealer, Supporter, all
    static constexpr int kSpcButtons = 5;   // all, then TribeType 1-4
    static constexpr int kAllJobs = 3;
    static constexpr int kColumns = 5;
    static constexpr float kStep = 130.f;

    void Awake() override;
    void BringIn() override;
    void backPopUp() override;

    void Touch_JobBtnLst(tk::TouchItem* pressed);
    void Touch_SpcBtnLst(tk::TouchItem* pressed);
    int Set_BtnSelect(const std::vector<eng::Ref<tk::TouchItem>>& buttons, tk::TouchItem* pressed);
    void Set_SortUnitLst();
    void set_SelectUnit(Unit_IconObj* icon);
    void Release();

    eng::Ref<eng::Object> ScrollParent;
    std::vector<eng::Ref<tk::TouchItem>> JobBtnLst, SpcBtnLst;
    eng::Ref<tk::ScrollArea> scroll;
    std::vector<eng::Ref<Unit_IconObj>> UnitLst;
    int SelectJob = kAllJobs;
    int SelectSpc = 0;

private:
    bool m_bBuilt = false;
};

void RegisterUnitBookLayout();
