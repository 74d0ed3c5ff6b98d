#pragma once
// The two popups of a hero's rebirth: the confirmation (PopUpUI RebirthPop 67) with the hero as it
// is and as it will be, and the effect popup (PopUpUI RebirthEffectPop 68) that shows the reborn
// hero with its wings and replays its effects whenever it comes back into view.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/PopUpManager.h"

namespace eng {
class Animation;
class Object;
}  // namespace eng
namespace tk {
class TextMesh;
class TouchItem;
}  // namespace tk
class UnitData;
class UnitTableData;

// The rebirth confirmation: opened on a hero chosen by RebirthManager::UnitIdx; its rebirth button
// asks once more and answers the popup Yes, unless the hero still carries alchemy options.
class RebirthPop : public PopupControl {
public:
    void initPopUp(std::optional<PopupData> popupData) override;
    void Release() override;

    void release_UnitAsset();
    void unitLoadComDel(const std::string& name);
    void TouchRebirthBtn();
    void ConfirmPopResult(PopResult result);

    // The stat rise a rebirth brings, in whole percent, from evolution row 2's two bonuses.
    static int32_t RebirthStatRise();

    eng::Ref<eng::Object> m_UnitTr, m_RebirthUnitTr;
    eng::Ref<tk::TextMesh> m_WarningText, m_UpText;
    eng::Ref<tk::TouchItem> m_CloseBtn, m_OutBtn, m_RebirthBtn;
    eng::Ref<tk::TextMesh> m_RebirthBtnText;
    eng::Ref<tk::TextMesh> m_UnitLevelText, m_RebirthUnitLevelText;
    UnitData* m_UnitData = nullptr;
    std::string m_UnitAssetName;
    eng::Ref<eng::Object> m_UnitObj, m_RebirthUnitObj;
};

// The reborn hero (GameData::SelectedUnit) in its worn skin; the model turns with a drag.
class RebirthEffectPop : public PopupControl {
public:
    void initPopUp(std::optional<PopupData> popupData) override;
    void Release() override;
    void BringIn() override;

    void set_UnitData(int skinNum);
    eng::Routine RebirthEffectStart();
    void release_UnitAsset();
    void load_UnitAsset(const std::string& name);
    void unitLoadComDel(const std::string& name);
    void touch_UnitDown();
    void touch_UnitRelease();
    void touch_UnitUpdate();
    void PlayWinAni();

    eng::Ref<tk::TextMesh> m_Title_Name, m_Title_NameShadow;
    eng::Ref<eng::Object> m_UnitTr, m_EffectTr;
    eng::Ref<tk::TouchItem> m_TouchArea, m_Btn_Out, m_Btn_Back;
    UnitData* m_UnitData = nullptr;
    const UnitTableData* m_UnitTableData = nullptr;
    eng::Ref<eng::Object> m_UnitObj;
    eng::Ref<eng::Animation> m_UnitAni;
    std::string m_UnitAssetName;
    // How often the effect run reached its first burst (tests read it).
    int effectRuns = 0;

private:
    eng::RoutineId m_effectRoutine = 0;
};

// Both popups' layouts and their effects "RebirthEffect_0" to "RebirthEffect_2".
void RegisterRebirthPopLayouts();
