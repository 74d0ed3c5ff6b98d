/*
 * Declares three components that nest: the screen holds world columns in m_SweepWorldList, a
 * column holds stage rows in m_SweepStageList, and a row holds the icon, button and texts of one
 * stage. A DungeonType goes into the screen's init_List, a WorldTableData into a column's
 * set_ListItem, and a StageTableData into make_StageListItem and the row's set_ListItem. The table
 * rows are held as plain pointers, while the widgets are held through eng::Ref.
 */
#pragma once
// The quick sweep screen (QuickSweepUI, 140): every world of the elite or the tribe dungeon side by
// side, each with its stages; a row's button sweeps all of today's entries left on a 3-star
// stage with clear tickets (through the sweep result screen), or buys an elite entry reset when
// none are left.
#include <cstdint>
#include <string>
#include <vector>

#include "data/DungeonType.h"
#include "data/rows/StageData.h"
#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

namespace tk {
// Forward declarations are enough here, since the members below hold these types through eng::Ref,
// pointers or references.
class ScrollArea;
class SlicedSprite;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class Item_IconObj;
class StageTableData;
class WorldTableData;
// The underlying type has to match the enum's definition, or the two declarations will not compile
// together.
enum class PopResult : int32_t;
class PopupParam;

class QuickSweepStageListItem : public eng::Component {
public:
    static constexpr const char* LayoutPath = "UI_RH/ListItem/QuickSweepStageListItem";
    static constexpr float kDragCancel = 20.f;
    static constexpr int kLongCaptionFont = 15;
    // The three states are kept in m_BtnState, which starts at NotClear, so a row that has not
    // been filled reads as a stage not yet cleared.
    enum class BtnState : int32_t { NotClear = 0, NoCount = 1, Sweep = 2 };

    void Awake() override;
    void OnDestroy() override;

    void set_ListItem(const StageTableData* stageTable);
    void refresh_Count();
    void Touch_Down();
    void Touch_Move();
    void Touch_Release();
    void SweepBtnUI();
    void OpenSweepUI();
    bool check_ClearTkCount(int32_t useCount);
    void Call_SweepUI(int32_t ticketNum);
    void reset_Count();
    int32_t get_EliteResetGobell(int32_t stageIndex) const;
    // Has the shape of a popup's answer callback: the button pressed, and the parameters that came
    // with it.
    void resetPopResult(PopResult result, const PopupParam& param);
    // Takes a server reply as JSON, apart from the popup answer above.
    void receiveCntResetDel(const JsonValue& reply);
    int32_t get_monID() const;
    void Release();

    const StageTableData* stageTable() const { return m_StageTableData; }
    BtnState btnState() const { return m_BtnState; }
    int32_t enterCount() const { return m_nEnterCount; }

    // Borrowed from the stage table and null until a stage is set; the table has to outlive the
    // row.
    const StageTableData* m_StageTableData = nullptr;
    // Held by value, which is why StageData.h is included rather than forward declared.
    StageData m_StageData;
    eng::Ref<eng::Object> m_ItemTr;
    eng::Ref<Item_IconObj> m_ItemIcon;
    eng::Ref<tk::TouchItem> m_SweepBtn;
    eng::Ref<tk::SlicedSprite> m_BtnSliceSp;
    eng::Ref<tk::Sprite> m_SweepTextSp;
    eng::Ref<tk::TextMesh> m_SweepText, m_FontShadow;
    std::vector<std::string> resizeText;
    int32_t m_nEnterCount = 0;
    BtnState m_BtnState = BtnState::NotClear;
    bool bTouch = false;
    eng::Vector3 touchStartPos;

private:
    void Bind();
    bool m_bBound = false;
    bool m_bWired = false;
    bool m_bMoveRegistered = false;
};

class QuickSweepWorldListItem : public eng::Component {
public:
    static constexpr const char* LayoutPath = "UI_RH/ListItem/QuickSweepWorldListItem";
    static constexpr float GAP_Y = 72.f;

    void Awake() override;
    void set_ListItem(const WorldTableData* worldTable);
    void make_StageListItem(const StageTableData* stageTable, int32_t index);
    void Refresh();
    void Release();

    const WorldTableData* worldTable() const { return m_WorldTable; }

    eng::Ref<tk::TextMesh> m_WorldText;
    eng::Ref<eng::Object> m_StartTr;
    // The column's rows as references to components, so an entry has to be checked before use once
    // its object may be gone.
    std::vector<eng::Ref<QuickSweepStageListItem>> m_SweepStageList;
    // Borrowed like the row's stage pointer, and null until set_ListItem.
    const WorldTableData* m_WorldTable = nullptr;
};

class QuickSweepUI : public UIBase {
public:
    static constexpr const char* kBackBtn = "BackBtn";
    static constexpr const char* kEliteBtn = "EliteBtn";
    static constexpr const char* kTribeBtn = "TribeBtn";
    static constexpr float GAP_X = 290.f;
    static constexpr float SE_GAP = 5.f;

    void Awake() override;
    void BringIn() override;
    void refreshValue() override;
    void backPopUp() override;

    void EliteBtnUI();
    void TribeBtnUI();
    void set_DungeonTypeBtn(DungeonType type);
    void init_List(DungeonType dungeonType);
    void backBtnUI();
    void Release();

    DungeonType dungeonType() const { return m_DungeonType; }
    // How many times the columns were built (a tab change or the first bring-in).
    int32_t listBuilds() const { return m_nListBuilds; }

    eng::Ref<tk::TouchItem> m_BackBtn, m_EliteBtn, m_TribeBtn;
    eng::Ref<tk::Sprite> m_EliteBtnImg, m_TribeBtnImg;
    eng::Ref<tk::ScrollArea> m_ScrollArea;
    eng::Ref<eng::Object> m_ListTr;
    eng::Ref<tk::TextMesh> m_TitleText, m_SweepTicketNumText;
    float START_X = 0.f;
    std::vector<eng::Ref<QuickSweepWorldListItem>> m_SweepWorldList;
    // Elite is the tab a new screen starts from.
    DungeonType m_DungeonType = DungeonType::Elite;

private:
    void Bind();
    void set_TicketText();
    bool m_bBound = false;
    int32_t m_nListBuilds = 0;
};

void RegisterQuickSweepLayouts();
