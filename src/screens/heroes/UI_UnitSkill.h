#pragma once
// The skills tab of the hero main screen: one row per skill slot of the selected hero (rows are
// built once per tab lifetime and rebound when the hero changes), the skill-point line with its
// countdown and purchase button, the tooltip shown while a skill icon is held, the rising text
// after a level-up, and the switchable panel of the hero's five special skills with the book.
// The tab sends no request itself; the rows do.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "screens/heroes/UI_UnitMainBase.h"

namespace tk {
class ScrollArea;
class SlicedSprite;
class TextMesh;
class Toggle;
class TouchItem;
}  // namespace tk
class TextLabel;
class UnitData;
class Unit_SkillObj;
class UnitSpSkillListItem;

class UI_UnitSkill : public UI_UnitMainBase {
public:
    static constexpr const char* kLayout = "UI_RH/UnitUI/UI_UnitSkill";
    static constexpr float kRowPitch = 112.f;
    static constexpr float kFirstRowY = 160.f;
    static constexpr float kSkPoPeriod = 0.5f;
    static constexpr int kTooltipWidth = 400;
    static constexpr int kSpSkillSlots = 5;

    UI_UnitSkill();

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void Initialize(Delegate_Void refreshDel) override;
    void Release() override;
    void Refresh() override;
    void set_UnitMainObj(eng::Object* unitMainObj) override;

    void set_SkillObj();
    void make_SkillObj(int32_t idx, bool open);
    void set_SkPoText();
    void set_SkillTitle(bool on, Unit_SkillObj* row);
    void skill_Up(int32_t slot, const std::string& text);
    void set_ShowSpSkill(bool show);
    void TouchShowSpSkillUI(tk::Toggle* toggle);
    void TouchSpSkillInfo();

    Delegate_Void m_MainRefreshDel;
    UnitData* m_UnitData = nullptr;
    eng::Ref<tk::Toggle> m_ShowSpSkillBtn;
    eng::Ref<eng::Object> m_SpSkillObj;
    std::vector<eng::Ref<Unit_SkillObj>> m_SkillList;
    eng::Ref<tk::ScrollArea> m_Scroll;
    eng::Ref<eng::Object> m_ScrollTr;
    eng::Ref<tk::TextMesh> m_SkillText;
    eng::Ref<tk::TouchItem> m_SkPoBuyBtn;
    eng::Ref<tk::SlicedSprite> m_SkillTitleBack;
    eng::Ref<tk::TextMesh> m_SkillTitleName;
    eng::Ref<TextLabel> m_SkillTitleSub;
    eng::Ref<eng::Object> m_SkillUpTextObj;
    eng::Ref<tk::TextMesh> m_SkillUpText;
    eng::Ref<eng::Object> m_ArrowTr;
    int64_t m_nSkPo = 0;
    int64_t m_nGold = 0;
    float maxY = 0.f;
    float arrowPos_x = 410.f, arrowPos_y = 0.f, arrowPos_z = 0.f;
    eng::Ref<eng::Object> m_UnitMainObj;
    eng::Ref<tk::TouchItem> m_spSkillInfoBtn;
    eng::Ref<tk::TextMesh> m_spSkillInfoText;
    std::array<eng::Ref<UnitSpSkillListItem>, kSpSkillSlots> m_spSkillListItem{};
    float SkPoUpdateTimer = 0.f;
    bool bUpdateFlag = false;
    float listPos_x = 0.f, listPos_y = 0.f, listPos_z = -15.f;

private:
    void Bind();
    void bindButtons();
    eng::Routine move_SkillUpText();
    bool m_bBound = false;
    bool m_bButtonsBound = false;
    bool m_bRowsLocked = false;  // while the lock after a level-up runs
};

// The tab's layout and its rows', where nothing holds their paths yet.
void RegisterUnitSkillLayouts();
