#pragma once
// The polishing tab of the hero main screen: one row per star from the first polished star to the
// last, each showing the hero's two option values of that star with their maximums and gauges,
// the account's pending proposal beside them, and the roll, apply and automatic buttons. The rows
// hold the requests and the automatic loop; the tab holds the stone count and the fixed-mode
// switch. AutoPolishingUI is the overlay over the screen while an automatic run goes on.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "screens/heroes/UI_UnitMainBase.h"

namespace eng {
class Object;
}
namespace tk {
class ProgressBar;
class ScrollArea;
class SlicedSprite;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
enum class PopResult : int32_t;
class UnitData;
class UnitPolishingTableData;

using voidDel = std::function<void()>;

class AutoPolishingUI : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/AutoPolishingUI";

    void Awake() override;
    void Start() override;
    void Update() override;

    void init(int32_t now, int32_t max, Delegate_Void stop);
    void set_Count(int32_t now, int32_t total);

    eng::Ref<tk::TouchItem> m_AutoCancelBtn;
    eng::Ref<tk::TextMesh> m_AutoRetryTitleText;
    eng::Ref<tk::TextMesh> m_AutoRetryCountText;
    bool m_bPause = false;  // kept for the layout; the row owns the pause
    eng::Ref<tk::SlicedSprite> m_BackImg;
    eng::Ref<eng::Object> m_LeftWing;
    eng::Ref<eng::Object> m_RightWing;
    eng::Ref<tk::SlicedSprite> m_StopInfoBackImg;
    eng::Ref<tk::TextMesh> m_StopInfoText;
    float m_vWingLocalPos_x = 0.f;
    float m_vWingLocalPos_y = 0.f;
    float m_vWingLocalPos_z = 0.f;
    Delegate_Void m_Del;
    // Presses of the primary pointer seen while the overlay lived (each raised the stop callback).
    int pressCount = 0;

private:
    void raiseStop();
};

class UnitPolishingListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/UnitPolishingListItem";
    static constexpr float kDecisionDelay = 0.5f;

    void Update() override;
    void OnDestroy() override;

    void initData(UnitData* hero, int32_t star);
    void refreshData(UnitData* hero, bool fixedMode);
    void add_RefreshDel(voidDel del) { m_RefreshDel = std::move(del); }
    void Release();
    bool Check_BackKeyEvent();

    void set_UnitPolishingListItem();
    void set_UnitPolishingNumText();
    void showProposal();
    void applyBtnOff();

    void Polishing();
    void PolishingReceive(const JsonValue& reply);
    void ApplyPolishing();
    void ApplyPolishingReceive(const JsonValue& reply);
    void AutoPolishing();
    void AutoPolishingPopResult(PopResult result);
    void AutoCancelBtnUI();
    void AutoCancelPopResult(PopResult result);
    void End_Auto();
    void check_LastAuto();
    void LockPopup();

    // The weighted sum of this star's proposal: positive means the automation applies it.
    bool check_Good() const;
    // Some option of this star is at or above its maximum.
    bool check_MaxPolishing() const;
    // The proposal belongs to this row's hero and holds a change for this star.
    bool hasOwnProposal() const;
    // "(+3)" green, "(-4)" red, "(+0)" plain.
    static std::string ProposalLine(int32_t change);

    UnitData* m_pUnitData = nullptr;
    int32_t m_nEvolNum = 0;
    const UnitPolishingTableData* m_pTableData = nullptr;
    std::vector<int32_t> m_OptionNumList;
    bool m_bAutoOn = false;
    int32_t m_nAutoPolishingCount = 0;
    eng::Ref<AutoPolishingUI> m_AutoPolishingUI;
    int32_t m_nStartPolishingNum = 0;
    bool m_bWait = false;
    float m_fAutoWaitCount = 0.f;
    bool m_bPause = false;
    // A roll an apply reply would have started while the stop question was open: it goes out
    // when the player answers no, never on yes.
    bool m_bRollOnResume = false;
    eng::Ref<eng::Object> m_openObj;
    std::vector<eng::Ref<eng::Object>> m_starObjArr;
    eng::Ref<eng::Object> m_lockSpriteTrans;
    eng::Ref<eng::Object> m_polishingBtn;
    eng::Ref<eng::Object> m_applyBtn;
    eng::Ref<eng::Object> m_AutoBtn;
    eng::Ref<eng::Object> m_lockMaskObj;
    std::vector<eng::Ref<tk::TextMesh>> m_optionData;
    std::vector<eng::Ref<tk::TextMesh>> m_optionMax;
    std::vector<eng::Ref<tk::TextMesh>> m_resultPolishingNum;
    std::vector<eng::Ref<tk::ProgressBar>> m_GaugeBar;
    eng::Ref<eng::Object> m_FixPolishingObj;
    eng::Ref<tk::TextMesh> m_FixPolishingPrice;
    eng::Ref<eng::Object> m_PolishingTextImg;
    bool m_bInit = false;
    voidDel m_RefreshDel;
    bool bMaxNum = false;
    bool m_bFixPolishing = false;
    bool m_bNoResultPopup = false;

private:
    void bindButtons();
    // Ends the run's state and overlay, with nothing applied or shown.
    void dropRun();
    void startDelay();
    void sendRoll();
    int32_t maxOf(size_t option) const;
};

class UI_UnitPolishing : public UI_UnitMainBase {
public:
    static constexpr const char* kLayout = "UI_RH/UnitUI/UI_UnitPolishing";
    static constexpr float START_Y = 218.f;
    static constexpr float TERM = 190.f;

    void Awake() override;
    void Initialize(Delegate_Void refresh) override;
    void Release() override;
    void Refresh() override;
    bool Check_BackKeyEvent() override;

    void FixPolishingBtnUI();
    void set_PolishingListItem();
    UnitPolishingListItem* make_PolishingListItem(int32_t star);
    UnitPolishingListItem* row(int32_t star) const;
    // Rows scrolled out of the tab's view are not shown (nothing clips them).
    void cullRows();

    UnitData* m_UnitData = nullptr;
    std::vector<eng::Ref<UnitPolishingListItem>> m_PolishingList;
    eng::Ref<tk::TextMesh> m_PlsStnText;
    eng::Ref<tk::TextMesh> m_PlsStnCnt;
    eng::Ref<eng::Object> m_PlsStnIcon;
    eng::Ref<tk::TouchItem> m_FixPolishingBtn;
    eng::Ref<tk::SlicedSprite> m_FixPolishingBtnBack;
    eng::Ref<tk::ScrollArea> m_Scroll;
    eng::Ref<eng::Object> m_ListTr;
    bool m_bFixPolishing = false;
};

void RegisterUnitPolishingLayouts();
