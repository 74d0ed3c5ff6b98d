#pragma once
// The hero list screen (UnitUI 25) until its cards, filters and sort orders are built: one button
// "Hero<table id>" per hero of the account, in account order. A button selects its hero, hands the
// hero main screen the card list of the account's heroes (the walk of its previous and next
// buttons) and opens it.
#include <memory>
#include <vector>

#include "screens/heroes/UI_UnitMain.h"
#include "ui/screens/ScreenLayouts.h"

class UI_UnitList : public MinimalScreen {
public:
    void BringIn() override;
    void OnDestroy() override;

    void OpenHero(int32_t tableId);

private:
    void buildCards();
    std::vector<std::unique_ptr<Unit_CardObj>> m_Cards;
};

void RegisterUnitListLayout();
