#pragma once
// The hero main screen's alchemy tab (tab 3): the player's bag of unsocketed stones as a sorted,
// filtered grid beside the hero's six equipment rows with their sockets. Stones are socketed,
// swapped, stripped and dismantled by one request each; the bag is enlarged for premium currency.
// The bag order, the grade counter of the dismantle picks, the expansion price and the powder
// sum are shared with the inventory's alchemy tab.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/MoneyType.h"
#include "data/rows/EquipmentType.h"
#include "data/tables/OrderedMap.h"
#include "data/wire/Json.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "player/records/AlchemyData.h"
#include "screens/heroes/UI_UnitMainBase.h"

namespace eng {
class Object;
}
namespace tk {
class ScrollArea;
class Sprite;
class SlicedSprite;
class TextMesh;
class TouchItem;
}  // namespace tk
enum class PopResult : int32_t;
class CustomGrid;
class EquipAlchemyListItem;
class Item_IconObj;
class UnitData;
class UI_AlchemyGradeSelectWindow;

// Picked stones counted by grade, in the order grades were first met.
using AlchemyGradeCount = OrderedMap<EquipmentGrade, int32_t>;
namespace alchemybag {
// The bag's icons and the dismantle picks, as handles: an icon destroyed behind a list reads as gone.
using IconList = std::vector<eng::Ref<Item_IconObj>>;
// "Reset": grades Normal to Legend at 0, in grade order.
void ResetGradeCount(AlchemyGradeCount& count);
// A pick adds a missing grade last with 1; an unpick of a missing grade changes nothing.
void PickGrade(AlchemyGradeCount& count, EquipmentGrade grade);
void UnpickGrade(AlchemyGradeCount& count, EquipmentGrade grade);
// The powder the counted stones give: count × the powder row of each grade (a missing row is 0).
int64_t PowderOf(const AlchemyGradeCount& count);
// The confirmation's grade lines, in the counter's order, grades with at least one pick.
std::string GradeLines(const AlchemyGradeCount& count);
// The expansion number of a bag of `size` places with `vipPlaces` of them from the VIP level.
int32_t ExpansionNumber(int64_t size, int32_t vipPlaces);
// The price of expansion n from the server's expression; none (and one log line) when the
// expression is empty or malformed or its value is not a number in 0 .. 2^31 - 1.
std::optional<int32_t> ExpansionPrice(int32_t n);
// The whole "+" button: the limit, the price, the currency check and the question, whose Yes
// sends the request. `done` runs after the reply was applied.
void AskBagExpansion(std::function<void()> done);
void SetBagCountText(tk::TextMesh* count, eng::Object* plus, float plusX, int32_t shown);

// ---- the sort bar ----
// A press of button k: the active one flips its direction (false), another keeps its own and
// applies its filter (true).
bool PressSort(int32_t k, AlchemySortType active, std::array<bool, 4>& up);
void DrawSortBar(const std::array<tk::Sprite*, 4>& backs, const std::array<tk::Sprite*, 4>& captions,
                 const std::array<tk::Sprite*, 4>& arrows, const std::array<bool, 4>& up, AlchemySortType active);

// ---- the dismantle picks ----
using PickDel = std::function<void(Item_IconObj*)>;
// Out of every layout at once; the object goes at the frame's end, so a pick dropped from its own
// touch callback finishes that callback first.
void DropIcon(Item_IconObj* icon);
bool IsPicked(const Item_IconObj* icon);
// A bag icon touched in the dismantle mode: picked (a pick icon made by `makePick`) or unpicked
// (every pick of its stone dropped); its selection mark follows.
void TogglePick(Item_IconObj* bagIcon, IconList& picks, AlchemyGradeCount& count,
                const std::function<void(int32_t, MoneyType)>& makePick);
// A pick icon touched: unpicked, its bag icons unmarked; false when it is no pick.
bool ReleasePick(Item_IconObj* pick, IconList& picks, AlchemyGradeCount& count, const IconList& bagIcons);
Item_IconObj* MakePick(CustomGrid* grid, int32_t bagIndex, MoneyType type, float scale, PickDel onTap);
void RepositionPicks(CustomGrid* grid, tk::ScrollArea* scroll, size_t picks);
void ClearPicks(IconList& picks);
std::string PowderLine(const AlchemyGradeCount& count);
// The grade picker's answer over `icons` (alchemy stones only): every stone whose mark differs
// from its grade's check mark goes through `toggle`.
void ApplyGradeMarks(const std::vector<eng::Object*>& checks, const IconList& icons, const PickDel& toggle);
void OpenGradePicker(eng::Object* parent, float z, std::function<void(const std::vector<eng::Object*>&)> done);
// The confirmation with its grade lines and powder (alert 25 without picks); `answer` gets the
// player's answer.
void AskDismantle(const IconList& picks, const AlchemyGradeCount& count, std::function<void(PopResult)> answer);
void SendDismantle(const IconList& picks, std::function<void(const JsonValue&)> reply);
// The reply's new powder total applied; the gain, none when the reply holds no total (logged,
// the total kept).
std::optional<int64_t> ApplyPowderReply(const JsonValue& reply);
}  // namespace alchemybag

// The bag order of two bag icons: the flags are copied, so a running sort never sees them change.
// A false flag (the start) puts the highest first; ties compare equal (the caller sorts stably).
class InvenAlchemyCompare {
public:
    InvenAlchemyCompare(AlchemySortType sortType, const std::array<bool, 4>& flags);
    int Compare(const Item_IconObj* x, const Item_IconObj* y) const;
    bool operator()(const Item_IconObj* x, const Item_IconObj* y) const { return Compare(x, y) < 0; }
    static int SortAll(const AlchemyData& x, const AlchemyData& y, bool up);
    static int SortAtk(const AlchemyData& x, const AlchemyData& y, bool up);
    static int SortDef(const AlchemyData& x, const AlchemyData& y, bool up);
    static int SortStat(const AlchemyData& x, const AlchemyData& y, bool up);

    AlchemySortType sortType;
    std::array<bool, 4> sortFlag;
};

class UI_UnitBagAlchemyInfo : public UI_UnitMainBase {
public:
    static constexpr const char* kLayout = "UI_RH/UnitUI/UI_UnitBagAlchemyInfo";
    static constexpr int kRows = 6;
    static constexpr int kMaxLine = 4;
    enum class BtnKind : int32_t { EQUIP = 1, CHANGE = 2, CLEAR = 3, ALL_CLEAR = 4, DIS = 5, MAX = 6 };

    void Awake() override;
    void Initialize(Delegate_Void refresh) override;
    void Release() override {}

    // ---- for the equipment rows ----
    void SetSelectEquipAlchemy(EquipAlchemyListItem* row);
    void EquipAlchemySelectCursorRelease();

    // ---- bag grid ----
    void SetAlchemyItem();
    void make_ItemIcon(int32_t bagIndex, MoneyType type);
    void SetViewItemList(int32_t type);
    void SortInven(bool selectFirstItem);
    eng::Vector3 GetPosition(int32_t column, int32_t line);
    void SetAlchemySort(tk::TouchItem* button);
    void SetAlchemySortBtn(AlchemySortType type);
    void SetAlchemyBagCount();
    void OnClick_BagPlus();

    // ---- selection ----
    void SelectItemCursor(Item_IconObj* icon);
    void SelectItemCursor(MoneyType type, int32_t bagIndex);
    void AlchemyEquipBagCompare();
    void RefreshBtnChangeEquip();
    void SetEquipAlchemyInfo();

    // ---- socket actions ----
    void OnClick_Equip();
    void OnClick_Change();
    void AlchemyChange();
    void OnClick_Clear();
    void OnClick_AllClear();
    bool ExistEquipAlchemy() const;
    bool IsPossibleClear() const;
    void ReceiveProcess(BtnKind kind, const JsonValue& reply);
    void NewEquipAlchemyData(const JsonValue& reply);
    void AddBagNewAlchemyData(const JsonValue& reply);

    // ---- dismantle ----
    void ChangeBasicToDis();
    void OnClick_Dis();
    void SelectDisItem(Item_IconObj* icon);
    void MakeDisItemIcon(int32_t bagIndex, MoneyType type);
    void SelectDisItemRelease(Item_IconObj* pick);
    void RefreshAlchemyDisInfo();
    void OnClick_SelectDis();
    void SelectDisResult(const std::vector<eng::Object*>& checks);
    void OnClick_DisProcess();
    void DisProcessResult(PopResult result);
    void ReceiveDis(const JsonValue& reply);
    void OnClick_DisClose();
    void InitSelectAlchemyGradeCount() { alchemybag::ResetGradeCount(dicSelectAlchemyGradeCount); }

    // ---- fields ----
    bool isInit = false;
    eng::Ref<tk::ScrollArea> ScrollObj;
    eng::Ref<eng::Object> ListGrid;
    float CellWidth = 95.f, CellHeight = 95.f;
    eng::Ref<tk::ScrollArea> DisScorllObj;
    eng::Ref<CustomGrid> DisListGrid;
    eng::Ref<eng::Object> SelectDisInfoObj;
    eng::Ref<tk::TextMesh> TxtDisInfo;
    eng::Ref<tk::TextMesh> TxtGetAlchemyPowder;
    std::array<eng::Ref<tk::TouchItem>, 4> BtnSorts{};
    std::array<eng::Ref<tk::Sprite>, 4> ImgBtnSortBgs{};
    std::array<eng::Ref<tk::Sprite>, 4> ImgTxtBtns{};
    std::array<eng::Ref<tk::Sprite>, 4> ImgBtnArrows{};
    eng::Ref<tk::TextMesh> TxtBagCount;
    eng::Ref<eng::Object> BagPlusImgObj;
    eng::Ref<tk::TouchItem> BagPlusBtn;
    eng::Ref<eng::Object> EquipAlchemyInfoObj;
    std::vector<eng::Ref<EquipAlchemyListItem>> equipAlchemyList;
    eng::Ref<eng::Object> BagListCursor;
    int32_t bagSelectItemId = -1;
    eng::Ref<EquipAlchemyListItem> selectEquipAlchemy;
    eng::Ref<eng::Object> BottomBasicBtnsObj;
    eng::Ref<eng::Object> BottomDisBtsObj;
    eng::Ref<tk::TouchItem> BtnChange, BtnEquip, BtnDis, BtnAllClear, BtnClear;
    eng::Ref<tk::TouchItem> BtnSelectDis, BtnDisProcess, BtnDisClose;
    alchemybag::IconList viewItemList;
    alchemybag::IconList alchemyDisList;
    AlchemyGradeCount dicSelectAlchemyGradeCount;
    std::array<bool, 4> SortUp{false, false, false, false};
    AlchemySortType alchemySortCurrentType = AlchemySortType::All;
    float itemStartPosX = 47.5f, itemStartPosY = -47.5f;
    float m_tmpListPos_x = 0.f, m_tmpListPos_y = 0.f, m_tmpListPos_z = -10.f;
    bool isBasicMenu = true;
    UnitData* m_UnitData = nullptr;

private:
    void DestroyIcon(Item_IconObj* icon);
    void ClearPicks();
    void RepositionPicks();
    void Alert(int32_t text);
};

void RegisterAlchemyTabLayout();
