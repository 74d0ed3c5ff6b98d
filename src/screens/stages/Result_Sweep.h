#pragma once
// The sweep result (screen ResultSweep, 40): a 3-star stage cleared without a battle, once per
// clear ticket. The screen sends the sweep, applies the reply to the account and reveals the runs
// one row after another (each run's items, then its automatic card gamble), then a clear row and
// the total of the whole sweep; OK closes it. A held touch runs the reveal three times faster.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "data/rows/GetItemData.h"
#include "data/rows/StageData.h"
#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "screens/stages/RandomChoice.h"
#include "ui/UIBase.h"

namespace tk {
class ScrollArea;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class Item_IconObj;

// One run of a sweep, read from one element of the reply's "ClkList".
class SweepData {
public:
    // `alchemyQueue` holds the stones the whole sweep granted, in the reply's order; each run
    // takes its own off the front (never more than are left).
    SweepData(const JsonValue& run, int32_t battleNum, int32_t addExp, std::deque<GetItemData>& alchemyQueue);

    int32_t battleNum() const { return m_nBattleNum; }
    int32_t addExp() const { return m_nExp; }
    int32_t addGold() const { return m_nGold; }
    void addGold(int32_t gold) { m_nGold = gold; }
    int32_t clrTk() const { return m_nClrTk; }
    int32_t acmPwd() const { return m_nAcmPwd; }
    const std::vector<GetItemData>& getItemDataList() const { return m_GetItemDataList; }
    const std::vector<RandomChoiceData>& randomChoiceData() const { return m_RandomChoiceData; }

    int32_t m_nBattleNum = 0;
    int32_t m_nExp = 0;
    int32_t m_nGold = 0;
    int32_t m_nClrTk = 0;
    int32_t m_nAcmPwd = 0;
    std::vector<GetItemData> m_GetItemDataList;
    std::vector<RandomChoiceData> m_RandomChoiceData;
};

// A gamble card of a run row: the reward icon with a card back and the step's result text.
class SweepRandomColorListItem : public RandomChoiceListItem {
public:
    static constexpr const char* LayoutPath = "UI_RH/ResultUI/SweepRandomColorListItem";

    void Awake() override;
    void set_ColorCardState(RandomChoiceState state);
    RandomChoiceState cardState() const { return m_CardState; }

    eng::Ref<tk::Sprite> m_ColorBack, m_ResultTextImg;
    RandomChoiceState m_CardState = RandomChoiceState::None;
};

// What a run row and the total row share: the exp and gold texts, their event marks and the
// scrolling row of item icons.
class SweepRowBase : public eng::Component {
public:
    static constexpr float onlyItemHei = 300.f;
    static constexpr float kIconStep = 95.f;

    void Awake() override;
    // Releases the item icons.
    void Release();
    const std::vector<eng::Ref<Item_IconObj>>& icons() const { return m_GetItemIconObjList; }

    eng::Ref<tk::TextMesh> m_TitleText, m_AddExpText, m_AddGoldText, m_NoItemText;
    eng::Ref<eng::Object> m_EventGoldIcon, m_EventExpIcon;
    eng::Ref<tk::TextMesh> m_EventExpPer, m_EventGoldPer;
    eng::Ref<eng::Object> m_GetItemObj;
    eng::Ref<tk::ScrollArea> m_GetItemScrollableArea;
    eng::Ref<eng::Object> m_GetItemScrollContent;
    std::vector<eng::Ref<Item_IconObj>> m_GetItemIconObjList;
    float m_fListItemHei = 0.f;
    eng::Vector3 EventTextPos{0.f, 0.f, 0.f};
    float EventTextGap = 5.f;

protected:
    void Bind();
    // The x of the first icon's slot for `n` icons.
    float IconStart(int32_t n) const;
    Item_IconObj* MakeIcon(int32_t slot, float start, MoneyType type, int32_t id, int64_t count, const ListItemClickDel& down,
                           const ListItemClickDel& release);
    void set_EventMarks();

    bool m_bBound = false;
};

class SweepListItem : public SweepRowBase {
public:
    static constexpr const char* LayoutPath = "UI_RH/ResultUI/SweepListItem";
    static constexpr float randomHei = 520.f;
    static constexpr float kCardStep = 70.f;

    void Awake() override;
    void set_SweepData(const SweepData& data, ListItemClickDel down, ListItemClickDel release);
    // Releases the item icons and the gamble's cards and result icon.
    void Release();

    eng::Ref<tk::TextMesh> m_RandomChoiceText;
    eng::Ref<eng::Object> m_RandomChoiceObj, m_RandomChoiceTr, m_RandomArrowImg;
    std::vector<eng::Ref<RandomChoiceListItem>> m_RandomChoiceItemList;
    const SweepData* m_SweepData = nullptr;
};

class SweepClearListItem : public eng::Component {
public:
    static constexpr const char* LayoutPath = "UI_RH/ResultUI/SweepClearListItem";
    float m_fListItemHei = 210.f;
};

class SweepTotalListItem : public SweepRowBase {
public:
    static constexpr const char* LayoutPath = "UI_RH/ResultUI/SweepTotalListItem";

    void set_TotalData(int32_t totalExp, int64_t totalGold, const std::vector<GetItemData>& items);
};

class Result_Sweep : public UIBase {
public:
    enum class AniState : int32_t {
        None = 0,
        Init = 1,
        MoveScroll = 2,
        ItemAni = 3,
        RandomAni = 4,
        EtcScroll = 5,
        EtcAni = 6,
        TotalScroll = 7,
        TotalAni = 8,
        End = 9
    };

    static constexpr const char* kOkBtn = "OkBtn";
    static constexpr float SCROLLANI_TIME = 0.02f;
    static constexpr float ITEMANI_TIME = 0.02f;
    static constexpr float ITEMPUNCH_TIME = 0.35f;
    static constexpr int kTutoOkButton = 39;
    static constexpr float kRowTop = 253.f;

    void Awake() override;
    void Update() override;

    void BringIn() override;
    void backPopUp() override;

    void recive_UseTicket(const JsonValue& data);
    void recive_ResultDel(const JsonValue& data);
    void set_SweepData(int32_t totalExp, int64_t totalGold, const std::vector<GetItemData>& items);
    void set_AniState(AniState state);
    void OkBtnUI();

    AniState aniState() const { return m_AniState; }
    int32_t useTicketNum() const { return m_nUseTicketNum; }

    AniState m_AniState = AniState::None;
    eng::Ref<tk::ScrollArea> m_SweepItemScrollableAreaList;
    eng::Ref<eng::Object> m_SweepItemContentTr;
    eng::Ref<tk::TouchItem> m_OkBtn;
    std::vector<eng::Ref<SweepListItem>> m_SweepItemList;
    int32_t m_nUseTicketNum = 0;
    StageData m_StageData;
    eng::Ref<SweepClearListItem> m_BonusListItem;
    eng::Ref<SweepTotalListItem> m_TotalListItem;
    std::vector<SweepData> m_SweepData;
    eng::Ref<eng::Object> evtIconObj;
    float m_fAniEndTime = 0.f;
    float m_fRunTime = 0.f;
    float m_fListCurrentHei = 0.f;
    float m_fListTotalHei = 0.f;
    float m_fAniScrollValue = 0.f;
    int32_t m_nSweepAniCount = 0;
    int32_t m_nItemAniCount = 0;

private:
    void Bind();
    // Shows a row and grows the list by its height; true when the list then overflows (a scroll
    // runs), with the scroll's start remembered.
    bool GrowList(eng::Object* row, float height);
    void ScrollStep(float dt, AniState next);
    // The icons a run row reveals in ItemAni (its item icons) and RandomAni (cards, result icon).
    std::vector<eng::Object*> RowIcons(bool gamble) const;
    void IconStep(float dt, bool gamble);
    void set_ScrollValue(float value);
    void NextRun();

    bool m_bBound = false;
    bool m_bTouchFast = false;
};

// The screen's layout and those of its rows and cards.
void RegisterResultSweepLayouts();
