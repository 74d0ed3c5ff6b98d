#pragma once
// The small pieces around the alchemy tab: the equipment row with its two sockets (interactive
// inside the tab, read-only without one), the compare window of a swap (screen 108) and its lines,
// the grade picker of the dismantle mode, the order of option lines, the hero main screen's summary
// of the options socketed on a hero, and the summed option row that the summary shares with the
// arenas' viewers.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/rows/AlchemyOption.h"
#include "data/tables/OrderedMap.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "player/records/AlchemyData.h"
#include "ui/UIBase.h"
#include "ui/widgets/Item_IconObj.h"

namespace tk {
class ScrollArea;
class SlicedSprite;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class CustomGrid;
class Equipment_IconObj;
class UI_UnitBagAlchemyInfo;
class UnitData;

// One option kind summed over stones. The value text is the float in its shortest form that
// reads back as the same float ("12", "2.5", "0.1").
class AlchemyOptionListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/AlchemyOptionListItem";

    void Awake() override;
    void SetData(AlchemyOption option, float optionValue, int32_t index, bool isBloods);
    void InitValue();
    void AddValue(float amount);
    void OptionValue(float value) { optionValue = value; }
    float value() const { return optionValue; }
    static std::string FormatValue(float value);

    eng::Ref<tk::SlicedSprite> ImgBackground;
    eng::Ref<tk::Sprite> IconOption;
    eng::Ref<tk::TextMesh> TxtOption;
    eng::Ref<tk::TextMesh> TxtOptionValue;

private:
    void ShowValue();
    float optionValue = 0.f;
};

// Option lines ordered by kind (a stable sort keeps equal kinds in their order).
class AlchemyOptionDataCompare {
public:
    static int Compare(const AlchemyOptionData& x, const AlchemyOptionData& y);
    bool operator()(const AlchemyOptionData& x, const AlchemyOptionData& y) const { return Compare(x, y) < 0; }
};

// The alchemy summary of the hero main screen's basic block: one row per option kind.
class UI_UnitAlchemyOptionInfo : public eng::Component {
public:
    void Awake() override;
    void SetData();
    void SetAlchemyData();
    void SetAlchemyData(UnitData& hero);
    void RefreshData();

    UnitData* unitData = nullptr;
    OrderedMap<AlchemyOption, eng::Ref<AlchemyOptionListItem>> dicOptionListItem;
    eng::Ref<tk::TextMesh> TxtAlchemyEmpty;
    eng::Ref<tk::ScrollArea> Scroll;
    eng::Ref<CustomGrid> ListGrid;

private:
    void Fill(const std::vector<AlchemyOptionData>* lines);
};

// One equipment slot of a hero with its two sockets.
class EquipAlchemyListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/EquipAlchemyListItem";
    static constexpr int kSockets = 2;
    // Sockets of a piece by its grade: Rare, Epic and Unique one, Legend two, others none.
    static int SocketCount(int32_t grade);

    void Awake() override;
    void Start() override;

    void SetData(UnitData* hero, int32_t slot, UI_UnitBagAlchemyInfo* tab);
    void SetEquipItemInfo();
    void RefreshSetAlchemyInfo();
    bool FirstSelectCursor();
    void SetSelectCursor(int32_t socket);
    void SelectCursorRelease();
    int32_t EquipCount() const;
    bool ExistAlchemyToSelectSlot() const;
    std::shared_ptr<AlchemyData> SelectAlchemyData() const;
    int32_t EquipType() const { return equipType; }
    int32_t CurrentCursor() const { return currentCursor; }
    bool IsLocked(int32_t socket) const;

    void SlotOne_TouchDown() { Touch_Down(0); }
    void SlotOne_TouchRelease() { Touch_Release(0); }
    void SlotTwo_TouchDown() { Touch_Down(1); }
    void SlotTwo_TouchRelease() { Touch_Release(1); }
    void Touch_Down(int32_t socket);
    void Touch_Release(int32_t socket);

    // The stone icon shown in the socket; none when the socket is empty.
    Item_IconObj* ShownIcon(int32_t socket) const;

    UnitData* unitData = nullptr;
    int32_t equipType = 0;
    UI_UnitBagAlchemyInfo* uiUnitBagAlchemyInfo = nullptr;
    eng::Ref<Equipment_IconObj> equipIconObj;
    eng::Ref<tk::Sprite> IconBaseEquip;
    eng::Ref<eng::Object> EquipItemTr;
    std::array<eng::Ref<eng::Object>, kSockets> AlchemyIconTrList{};
    std::array<eng::Ref<eng::Object>, kSockets> LockIconList{};
    std::array<eng::Ref<tk::TouchItem>, kSockets> SlotBtns{};
    eng::Ref<eng::Object> SelectCursor;
    int32_t currentCursor = -1;
    std::array<eng::Ref<Item_IconObj>, kSockets> AlchemyIconObjList{};

private:
    void MakeItemIcon(bool own, int32_t socket);
    // The piece's grade in the row's slot; 0 without a piece.
    int32_t PieceGrade() const;
    bool m_bTouchBound = false;
};

// One comparison line of the change window.
class AlchemyChangeInfo : public eng::Component {
public:
    void Awake() override;
    void SetData(AlchemyOption option, const std::array<float, 2>& values);
    void SetOptionInfo(OptionArrowDir dir, float value, float change);

    eng::Ref<tk::TextMesh> TxtOptionTitle;
    eng::Ref<tk::TextMesh> TxtOptionValue;
    eng::Ref<tk::Sprite> IconOptionArrow;
};

// Screen 108: the stone in a socket against the bag stone that would take its place.
class UI_AlchemyChangeWindow : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::AlchemyChangeWindow;
    static constexpr const char* kLayout = "UI_RH/UnitUI/UI_AlchemyChangeWindow";
    static constexpr int kLines = 4;
    // The socket's stone, the bag stone that would take its place, and what the change button does.
    struct Args {
        std::shared_ptr<AlchemyData> oldStone, newStone;
        std::function<void()> change;
    };

    void Awake() override;
    // Makes the stones' icons once, on the showing it was opened with.
    void BringIn() override;
    void SetData(const std::shared_ptr<AlchemyData>& oldStone, const std::shared_ptr<AlchemyData>& newStone,
                 std::function<void()> callback);
    void MakeItemIcon(const AlchemyData& stone, eng::Object* parent, bool isOld);
    void SetOptionValueSumResult();
    void OnClick_Change();
    void OnClick_Exit();

    std::function<void()> changeDel;
    std::vector<eng::Ref<tk::TextMesh>> TxtTitle;
    std::array<eng::Ref<eng::Object>, 2> IconTr{};
    std::vector<eng::Ref<AlchemyChangeInfo>> alchemyChangeInfoList;
    eng::Ref<tk::TouchItem> BtnChange;
    eng::Ref<tk::TouchItem> BtnExit;
    OrderedMap<AlchemyOption, std::array<float, 2>> dicChangeOptionValue;
};

// The dismantle mode's picker: one check mark per stone grade.
class UI_AlchemyGradeSelectWindow : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/UnitUI/UI_AlchemyGradeSelectWindow";
    // Rows 0-3 (grades Normal to Epic): the labels take texts 27 + row, and 31 is the
    // dismantle question.
    static constexpr int kGrades = 4;
    using SelectListDel = std::function<void(const std::vector<eng::Object*>&)>;

    void Awake() override;
    void SetData(SelectListDel callback);
    void OnClick_GradeSelect(int32_t button);
    void OnClick_Ok();
    void OnClick_Exit();

    SelectListDel selectListDel;
    std::vector<eng::Ref<tk::TextMesh>> TxtGradeSelect;
    std::vector<eng::Ref<eng::Object>> ImgCheck;
    std::vector<eng::Ref<tk::TouchItem>> BtnGradeSelect;
    eng::Ref<tk::TouchItem> BtnOk;
    eng::Ref<tk::TouchItem> BtnExit;

private:
    bool m_bBound = false;
};

// The layouts of the rows, windows and summary pieces.
void RegisterAlchemyRowLayouts();
// Builds the summary panel's parts under `root` (the hero main screen's basic block).
void BuildAlchemyOptionInfo(eng::Object* root);
