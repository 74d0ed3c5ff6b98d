#pragma once
// The hero exp feeding window: the held exp items (etc items 0 to 15) as a row of icons, one of
// them selected, and every owned hero as a card in a two-column list, filtered by job and sorted.
// A tap on a card feeds one item, a hold feeds faster the longer it lasts, the max button feeds
// to the level cap; the card previews level and exp locally and one use request per press tells
// the server the count. Made by its opener (the inventory, the hero main screen's shortcut) under
// its own screen.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "data/MoneyType.h"
#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace tk {
class ProgressBar;
class ScrollArea;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
namespace eng {
class Object;
}
class EtcItemTableData;
class Item_IconObj;
class UnitData;
class UnitTableData;
class Unit_IconObj;
class UseExpItem_Window;

using ExpItemRefreshDel = std::function<void(int32_t etcItemId)>;
using voidDel = std::function<void()>;

class UseExpItemUnit_CardObj : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/InventoryUI/UseExpItemUnit_CardObj";
    static constexpr float kScrollPixels = 20.f;
    static constexpr int32_t kFirstDelayMs = 200;
    static constexpr int32_t kLeastDelayMs = 50;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void set_UnitData(UnitData* data, UseExpItem_Window* window, voidDel update, voidDel freezing, voidDel unfreezing);
    void set_Event(bool outOfItems);
    void Freeze();
    void UnFreeze();
    void Release();
    int32_t GetUnitMaxLevel() const;
    void increase_UnitExp();
    void increse_UnitExpMaxUp();
    void Touch_Down();
    void Touch_Update();
    void Touch_Release();
    void Touch_TutoNextClick();
    void set_UseItemCount();
    void UseExpItem();
    void recieve_UseExpItem(const JsonValue& reply);
    // A refused use: the press's items go back to the count and the card to the hero's record.
    void refused_UseExpItem(int32_t fed);
    void pop_HaveCountLackAlert();
    void pop_ExpMaxAlert();
    // Back to the hero's record: level, exp, bar and texts.
    void set_UnitCard();
    bool frozen() const { return m_bFrozen; }

    // ---- layout ----
    eng::Ref<tk::TouchItem> m_UnitCardObj, m_ExpMaxUpBtn;
    eng::Ref<eng::Object> m_UnitIconTr;
    eng::Ref<tk::TextMesh> m_UnitName;
    eng::Ref<tk::Sprite> m_UnitNameBack, m_UnitType;
    eng::Ref<tk::TextMesh> m_UnitLevel;
    eng::Ref<tk::ProgressBar> m_ExpBar;
    eng::Ref<tk::TextMesh> m_ExpMaxText, m_UseItemCntText;
    eng::Ref<eng::Object> TranscendCntObj;
    eng::Ref<tk::TextMesh> TxtTranscendCnt;
    eng::Ref<eng::Object> m_Mask;
    // ---- hero ----
    UnitData* m_Data = nullptr;
    const UnitTableData* m_TableData = nullptr;
    UseExpItem_Window* expWindow = nullptr;
    eng::Ref<Unit_IconObj> m_UnitIcon;
    int32_t m_nCurrentLv = 0;
    int32_t m_nCurrentExp = 0;
    voidDel m_UpdateDel, m_FreezingDel, m_UnFreezingDel;
    // ---- bar run ----
    float RunTime = 0.f;
    float RunSpeed = 2.f;
    float TargetExp = 0.f, PreExp = 0.f, CurrentExp = 0.f;
    bool UpdateFlag = false;
    bool HideTextFlag = false;
    eng::Color m_aniColor = eng::Color::yellow();
    // ---- flags and counters ----
    bool notHave = false;
    bool MaxLv = false;
    bool bTouch = false;
    bool bUpdate_Break = false;
    bool bContinueUseCntUpdate = false;
    int32_t m_UseItemCnt = 0;
    int32_t nContinueUseCnt = 0;
    // ---- hold timing (game clock, milliseconds) ----
    eng::Vector2 touchStartPos;
    double m_Time = 0.0;
    double m_DelayTime = 0.0;
    int32_t m_Delay = kFirstDelayMs;

private:
    void make_UnitIcon();
    void SetLevelText();
    static double NowMs();
    bool m_bFrozen = false;
    bool m_bPressed = false;  // a feed press is down (its release is still to come)
    bool m_bTutoCard = false;
};

class UseExpItem_Window : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/InventoryUI/UseExpItem_Window";
    static constexpr float START_X = -150.f;
    static constexpr float START_Y = 75.f;
    static constexpr float TERM_X = 300.f;
    static constexpr float TERM_Y = 175.f;
    static constexpr int kTutoTarget = 63;

    void Awake() override;

    void set_Data(MoneyType type, int32_t itemId, ExpItemRefreshDel del);
    void set_Data(int32_t itemId);
    void Release_Asset();
    // Closes the window: the close button, the inventory's back key.
    void OutEvent();
    bool closed() const { return m_bClosed; }

    void set_itemLst();
    void set_UnitList();
    UseExpItemUnit_CardObj* make_UnitCard(UnitData* unit);
    void set_UnitTypeBtn();
    void set_UnitGradeBtn();
    void set_UnitType(int index);
    void set_UnitGrade(int index);
    void sort_UnitType();
    void set_UnitLstEvent(bool init);
    void Touch_ItemIcon(Item_IconObj* icon);
    eng::Vector3 get_Position(int column, int row);
    void HaveCountUpdateDel();
    void FreezingDel();
    void UnFreezingDel();

    const std::vector<eng::Ref<UseExpItemUnit_CardObj>>& cards() const { return m_UnitList; }
    // The cards shown, in grid order.
    std::vector<UseExpItemUnit_CardObj*> shownCards() const;
    const EtcItemTableData* itemRow() const { return m_Data; }

    const EtcItemTableData* m_Data = nullptr;
    int32_t m_TableID = 0;
    int32_t SelectTableID = 0;
    MoneyType SelectType = MoneyType::None;
    eng::Ref<eng::Object> m_ItemIconTr;
    std::map<int32_t, eng::Ref<Item_IconObj>> ItemLst;
    eng::Ref<eng::Object> CusorIcon;
    std::vector<eng::Ref<UseExpItemUnit_CardObj>> m_UnitList;
    eng::Ref<eng::Object> m_UnitListTr;
    eng::Ref<tk::ScrollArea> m_Scroll;
    eng::Ref<tk::TouchItem> m_Btn_Out;
    eng::Ref<tk::TextMesh> UpInfo_Text;
    std::array<eng::Ref<tk::TouchItem>, 4> m_aBtn_Type;
    std::array<eng::Ref<tk::Sprite>, 4> m_aSp_Type;
    std::array<eng::Ref<tk::TextMesh>, 4> m_aSp_TypeText;
    std::array<eng::Ref<tk::TouchItem>, 3> m_aBtn_Sort;
    std::array<eng::Ref<tk::Sprite>, 3> m_aSp_Sort;
    std::array<eng::Ref<tk::TextMesh>, 3> m_aSp_SortText;
    std::array<eng::Ref<tk::Sprite>, 3> m_aSp_SortArrow;
    ExpItemRefreshDel m_EtcItemRefreshDel;
    eng::Vector3 listPos{0.f, 0.f, -1.f};

private:
    bool m_bClosed = false;
    bool m_bEventsBound = false;
};

void RegisterUseExpItemWindowLayout();
