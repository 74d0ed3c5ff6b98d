#pragma once
// The tap-boss mode's full screen: the boss's name, icon and hit points, the tap and hero
// attack, the damage per second, the time the heroes need, the five hero slots, the bosses left
// or the reset countdown, and the leave, reroll, drop-history and company-reset buttons. It
// starts the mode's manager when it first opens and drives it once a frame.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "data/wire/Json.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

namespace eng {
class Object;
}
namespace tk {
class ProgressBar;
class TextMesh;
class TouchItem;
}  // namespace tk
class FreeCompanyMonIcon;
class InGameUnitIcon;
class UnitData;
class FreeCompanyManager_2;
class FreeCompanyInGameUnitIconObj;
enum class PopResult : int32_t;

using FreeCompanyInGameUnitIconDel = std::function<void(FreeCompanyInGameUnitIconObj*)>;

// One hero slot: the hero's portrait and strength, an empty-slot sign, or the lock with the
// level that opens the slot.
class FreeCompanyInGameUnitIconObj : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/InGameUI/FreeCompanyInGameUnitIconObj";

    void Awake() override;
    void Start() override;
    void set_FreeCompanyInGameUnitIcon(UnitData* hero, int32_t slot, FreeCompanyInGameUnitIconDel del);
    void set_FreeCompanyInGameUnitIcon(UnitData* hero, int32_t slot) { set_FreeCompanyInGameUnitIcon(hero, slot, {}); }
    // The player level that opens the slot: the first Mercenary opening step reaching it; 0 (open)
    // when none does.
    static int32_t get_LimitLevel(int32_t slot);
    void set_Icon();
    void set_Lock(int32_t openLevel);
    void Release();
    void BtnUI();

    UnitData* unitData() const { return m_UnitData; }
    bool locked() const { return m_bLocked; }

    eng::Ref<tk::TouchItem> m_Btn;
    eng::Ref<InGameUnitIcon> m_UnitIcon;
    eng::Ref<eng::Object> m_AddImg;
    eng::Ref<eng::Object> m_StrImg;
    eng::Ref<tk::TextMesh> m_InfoText;
    eng::Ref<eng::Object> m_LockImg;
    UnitData* m_UnitData = nullptr;
    bool m_bHasSet = false;
    FreeCompanyInGameUnitIconDel m_Del;

private:
    void Bind();
    bool m_bBound = false;
    bool m_bLocked = false;
};

class FreeCompanyUI_2 : public UIBase {
public:
    static constexpr int32_t kSlots = 5;

    FreeCompanyUI_2();
    ~FreeCompanyUI_2() override;
    void Awake() override;
    void Update() override;
    void BringIn() override;
    void refreshValue() override;
    void backPopUp() override;
    // The application is quitting: the taps dealt so far are reported.
    void OnApplicationQuit() override;

    void BackBtnUI();
    void BossResetBtnUI();
    void GetItemBtnUI();
    void ResetBtnUI();
    void ResetFreeCompanyPopResult(PopResult result);
    void Receive_FreCmyEnter(const JsonValue& reply);

    const std::vector<eng::Ref<FreeCompanyInGameUnitIconObj>>& ingameUnitList() const { return m_InGameUnitIconList; }
    FreeCompanyMonIcon* freeCompanyMonIcon() const { return m_FreeCompanyMonIcon.get(); }

    eng::Ref<eng::Object> m_AllClearObj, m_LeftCountObj;
    eng::Ref<tk::TouchItem> m_BackBtn, m_GetItemBtn, m_ResetBtn, m_ResetBossBtn;
    eng::Ref<tk::TextMesh> m_ResetCountText;
    eng::Ref<eng::Object> m_GetItemIcon;
    eng::Ref<tk::ProgressBar> m_BossHpBar;
    eng::Ref<tk::TextMesh> m_BossHpText, m_BossNameText;
    std::array<eng::Ref<eng::Object>, kSlots> m_HeroIconTrArr;
    eng::Ref<tk::TextMesh> m_DpsText, m_DpsTextNum, m_TapAttackText, m_TapAttackNumText, m_HeroAttackText,
        m_HeroAttackNumText, m_LeftTimeText;
    eng::Ref<eng::Object> m_MonIconTr;
    std::vector<eng::Ref<FreeCompanyInGameUnitIconObj>> m_InGameUnitIconList;
    eng::Ref<FreeCompanyMonIcon> m_FreeCompanyMonIcon;
    // The screen's one event badge (the events' own map, kept out of this layer's headers).
    struct EventBadges;
    std::unique_ptr<EventBadges> dic_evtIconObj;

private:
    void Bind();
    bool m_bBound = false;
};

void RegisterFreeCompanyLayouts();
