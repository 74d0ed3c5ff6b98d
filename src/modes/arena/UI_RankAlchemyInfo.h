#pragma once
// The arenas' alchemy viewer ("UI_RH/RankBattleUI/UI_RankAlchemyInfo"): the options worn by a party
// of up to five heroes, summed per kind for the whole party or shown for one hero beside that
// hero's equipment slots. The opener makes it as a child of its own screen, in front of it; it is
// no screen of the stack, so the back key closes the screen under it, and it lives until its close
// button or its opener goes.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/rows/AlchemyOption.h"
#include "data/tables/OrderedMap.h"
#include "engine/Component.h"
#include "engine/Math.h"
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

class UI_RankAlchemyInfo : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/RankBattleUI/UI_RankAlchemyInfo";
    static constexpr int kHeroes = 5;
    static constexpr int kPartyButton = 5;
    static constexpr float kPartyMargin = 10.f;
    using StoneMap = OrderedMap<int32_t, std::vector<std::shared_ptr<AlchemyData>>>;

    // Makes the viewer under `opener` at its place in front, shown with the party and its stones.
    static UI_RankAlchemyInfo* Open(eng::Object* opener, std::vector<UnitData*> heroes, StoneMap stones);

    void Awake() override;
    void SetData(std::vector<UnitData*> heroes, StoneMap stones);
    void SetUnitBtn();
    void SetUnitBtnCursor();
    void SetOptionAllView(bool partyView);
    void SetOptionAll();
    void SetSelectUnitOption();
    void OnClick_Unit(int button);
    void OnClick_Exit();
    const std::vector<std::shared_ptr<AlchemyData>>* UnitAlchemyList(int32_t heroTableId) const;

    int32_t selectBtnIndex = kPartyButton;
    std::vector<UnitData*> unitList;
    StoneMap equipAlchemyDic;
    std::vector<eng::Ref<Unit_IconObj>> unitIconList;
    OrderedMap<AlchemyOption, AlchemyOptionListItem*> dicOptionAllListItem;
    OrderedMap<AlchemyOption, AlchemyOptionListItem*> dicUnitOptionListItem;
    eng::Ref<eng::Object> OptionAllObj, UnitOptionObj;
    eng::Ref<tk::ScrollArea> OptionAllScroll, UnitOptionScroll;
    eng::Ref<CustomGrid> OptionAllGrid, UnitOptionGrid;
    std::vector<eng::Ref<EquipAlchemyListItem>> EquipAlchemyList;
    std::array<eng::Ref<tk::TouchItem>, kHeroes + 1> BtnUnit;
    std::array<eng::Ref<tk::Sprite>, kHeroes + 1> BtnUnitBg;
    eng::Ref<tk::TouchItem> BtnExit;
    eng::Ref<tk::TextMesh> TxtEmptyAlchemy;

private:
    // A new option row under the grid, filled; none when its layout is missing.
    static AlchemyOptionListItem* MakeRow(CustomGrid* grid, AlchemyOption option, float value, int32_t index);
};

void RegisterRankAlchemyInfoLayout();
