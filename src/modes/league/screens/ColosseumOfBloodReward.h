#pragma once
// The league's reward screen (114, "UI_RH/CounterAttackUI/ColosseumOfBloodReward"): the monthly
// rewards by rank (table 55) and the weekly rewards by league (table 56) in two tabs, each row a
// `ColosseumOfBloodMonthReward_Obj` ("UI_RH/ListItem/ColosseumOfBloodMonthReward_Obj") with its rank
// or league label and up to four rewards, one of which may be an alchemy stone shown with its
// options. Both tabs are built on the first showing; the screen only displays.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

class GetItemData;
namespace eng {
class Object;
}
namespace tk {
class ScrollArea;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk

class ColosseumOfBloodMonthReward_Obj : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/ColosseumOfBloodMonthReward_Obj";
    static constexpr int kItems = 4;

    void Awake() override;
    // One row: its rank bounds (end -1: open-ended), its rewards, its place among the rows made.
    void set_Data(int32_t startRank, int32_t endRank, const std::vector<GetItemData>& items, int32_t rowIndex, bool monthly);

    int32_t alchemyId = 0;
    int64_t alchemyCount = 0;
    int32_t alchemySpriteIndex = -1;

    eng::Ref<tk::Sprite> SprRank, SprMonthLite, SprWeekLite;
    eng::Ref<tk::TextMesh> TxtRank;
    std::array<eng::Ref<tk::Sprite>, kItems> SprItems;
    std::array<eng::Ref<tk::TextMesh>, kItems> TxtCounts;
    eng::Ref<eng::Object> AlchemyInfoObj, Grid;
    std::array<eng::Ref<tk::Sprite>, 2> SprBorders, SprBorderBacks;
    std::array<eng::Ref<tk::Sprite>, 4> SprOptions;
    std::array<eng::Ref<tk::TextMesh>, 4> TxtOptions;

private:
    void setStone(int32_t stoneSlot, int32_t itemSlot);
};

class ColosseumOfBloodReward : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::ColosseumOfBloodReward;
    static constexpr const char* kLayout = "UI_RH/CounterAttackUI/ColosseumOfBloodReward";
    static constexpr float kRowStep = 76.f;

    void BringIn() override;
    void OnClickTab(int button);
    void SetTabs();
    void SetMonthlyTab();
    void SetWeeklyTab();

    int m_CurrentTab = 0;
    int scrollIndex = 0;
    std::array<std::vector<eng::Ref<ColosseumOfBloodMonthReward_Obj>>, 2> rows;
    eng::Ref<tk::TextMesh> TxtTitle;
    std::array<eng::Ref<tk::TouchItem>, 2> BtnTabs;
    std::array<eng::Ref<tk::Sprite>, 2> SprTabs;
    std::array<eng::Ref<tk::TextMesh>, 2> TxtTabs;
    std::array<eng::Ref<eng::Object>, 2> TabContents, RowLists;
    std::array<eng::Ref<tk::ScrollArea>, 2> Scrolls;
    std::array<std::array<eng::Ref<tk::TextMesh>, 4>, 2> TxtColumnTitles;

private:
    ColosseumOfBloodMonthReward_Obj* makeRow(int tab, int k);
};

void RegisterColosseumOfBloodRewardLayouts();
