#pragma once
// The alchemy viewer of another player's party, which the arenas and the league open over their
// player cards: the options worn by up to N heroes, summed per kind for the whole party (the party
// button, after the N hero buttons) or shown for one hero beside that hero's equipment slots. The
// opener makes it as a child of its own screen, in front of it; it is no screen of the stack, so
// the back key closes the screen under it, and it lives until its exit button or its opener goes.
// The kinds differ in their hero count, their layout and how the chosen button is marked.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/rows/AlchemyOption.h"
#include "data/tables/OrderedMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "player/records/AlchemyData.h"

class AlchemyOptionListItem;
class CustomGrid;
class EquipAlchemyListItem;
class UnitData;
class Unit_IconObj;
namespace eng {
class Object;
}
namespace tk {
class ScrollArea;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk

class PartyAlchemyPanel : public eng::Component {
public:
    using StoneList = std::vector<std::shared_ptr<AlchemyData>>;
    using StoneMap = OrderedMap<int32_t, StoneList>;
    static constexpr float kPartyMargin = 10.f;

    void Awake() override;
    // Heroes past the panel's count are left out.
    void SetData(std::vector<UnitData*> heroes, StoneMap stones);
    virtual void SetUnitBtn();
    // The chosen button marked (each kind its own way).
    virtual void SetUnitBtnCursor();
    void SetOptionAllView(bool partyView);
    void SetOptionAll();
    void SetSelectUnitOption();
    void OnClick_Unit(int button);
    void OnClick_Exit();
    const StoneList* UnitAlchemyList(int32_t heroTableId) const;
    int heroButtons() const { return m_heroes; }
    int partyButton() const { return m_heroes; }

    int32_t selectBtnIndex;
    std::vector<UnitData*> unitList;
    StoneMap equipAlchemyDic;
    std::vector<eng::Ref<Unit_IconObj>> unitIconList;
    OrderedMap<AlchemyOption, eng::Ref<AlchemyOptionListItem>> dicOptionAllListItem;
    OrderedMap<AlchemyOption, eng::Ref<AlchemyOptionListItem>> dicUnitOptionListItem;
    eng::Ref<eng::Object> OptionAllObj, UnitOptionObj;
    eng::Ref<tk::ScrollArea> OptionAllScroll, UnitOptionScroll;
    eng::Ref<CustomGrid> OptionAllGrid, UnitOptionGrid;
    std::vector<eng::Ref<EquipAlchemyListItem>> EquipAlchemyList;
    // The hero buttons, then the party button.
    std::vector<eng::Ref<tk::TouchItem>> BtnUnit;
    std::vector<eng::Ref<tk::Sprite>> BtnUnitBg;
    eng::Ref<tk::TouchItem> BtnExit;
    eng::Ref<tk::TextMesh> TxtEmptyAlchemy;

protected:
    // `buttonsAt`: the path from the root to the buttons' parent ("" or ending in '/'); the league's
    // rows are drawn in its style.
    PartyAlchemyPanel(int heroes, std::string buttonsAt, bool leagueRows);
    // The panel of the layout made under `opener` at its place in front, shown with the party.
    template <class Panel>
    static Panel* OpenLayout(const char* layout, eng::Object* opener, std::vector<UnitData*> heroes, StoneMap stones) {
        return static_cast<Panel*>(OpenAny(layout, opener, std::move(heroes), std::move(stones)));
    }

private:
    static PartyAlchemyPanel* OpenAny(const char* layout, eng::Object* opener, std::vector<UnitData*> heroes,
                                      StoneMap stones);
    // A new option row under the grid, filled; none when its layout is missing.
    AlchemyOptionListItem* MakeRow(CustomGrid* grid, AlchemyOption option, float value, int32_t index) const;

    int m_heroes;
    std::string m_buttonsAt;
    bool m_leagueRows;
};

// The layout's parts every kind shares, under `root`: the touch blocker, the back, the exit button,
// the empty text and the two option panels with their equipment anchors and grids; the one-hero
// panel's slots start at `slotsX`.
void BuildPartyAlchemyParts(eng::Object* root, float slotsX);
