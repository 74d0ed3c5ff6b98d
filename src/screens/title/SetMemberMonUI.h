#pragma once
// The first-hero pick of a new player: three steps, one hero out of two candidates each, then
// start, which sends the three (SetMemberMon) and makes them the party of the first story stage.
// The candidate under consideration turns as a 3D model with its name, description, attack type
// and skills; the chosen ones sit as small icons on the step marks. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/wire/Json.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

namespace eng {
class Object;
}
namespace tk {
class ScrollArea;
class SlicedSprite;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class TextLabel;
class UnitData;
class UnitTableData;
class Unit_IconObj;
class Unit_SkillIconObj;

// Registers the screen's layout ahead of the placeholder of screen 2.
void RegisterSetMemberMonLayout();

class SetMemberMonUI : public UIBase {
public:
    static constexpr const char* kLayout = "UI_RH/TitleUI/SetMemberMonUI";
    static constexpr int kSteps = 3;
    // The two candidates (unit table ids) of each step.
    static constexpr int32_t UnitSelectLst[kSteps][2] = {{1, 12}, {26, 60}, {52, 56}};
    static constexpr int kFirstTimeStepBase = 60;  // analytics step of the first confirm of a step
    static constexpr int32_t kFirstStageIndex = 65;

    void Awake() override;
    void BringIn() override;
    void backPopUp() override;
    // The device back key steps back and never closes the screen.
    bool Check_BackKeyEvent() override;

    void SetUnit(const UnitTableData* hero);
    void SetStepUI();
    void Set_BtnActive();
    void Touch_UnitIcon(Unit_IconObj* icon);
    void Touch_Select();
    void Touch_Back();
    void set_SkillTitle(bool pressed, Unit_SkillIconObj* icon);
    void unitLoadComDel(const std::string& name);
    void Recive_SetMemberMon(const JsonValue& data);
    void TouchMoveUpdate();

    int StepIdx() const { return m_StepIdx; }
    const UnitTableData* SelectUnit() const { return m_SelectUnit; }
    Unit_IconObj* selected(int step) const;
    const std::vector<eng::Ref<Unit_IconObj>>& UnitIconLst() const { return m_UnitIconLst; }
    const std::string& unitAssetName() const { return m_UnitAssetName; }
    eng::Object* unitObj() const { return m_UnitObj.get(); }

    // ---- layout references ----
    eng::Ref<tk::TextMesh> TitleStepText, NameText;
    eng::Ref<TextLabel> UnitInfoText;
    std::array<eng::Ref<eng::Object>, kSteps> JobCheckImgLst;
    eng::Ref<eng::Object> BtnParent, UnitModelParent, SelectIcon, SkillIconParent;
    eng::Ref<tk::TouchItem> SelectBackBtn, SelectOkBtn, StartBtn, m_UnitTouch;
    std::array<eng::Ref<tk::TextMesh>, 2> ListUnitName;
    std::array<eng::Ref<eng::Object>, 2> ListUnitIcon;
    eng::Ref<tk::Sprite> m_UnitType;
    eng::Ref<tk::ScrollArea> m_ScrollArea;
    eng::Ref<tk::SlicedSprite> m_SkillTitleBack;
    eng::Ref<tk::TextMesh> m_SkillTitleName;
    eng::Ref<TextLabel> m_SkillTitleSub;

    float m_TitleHei = 45.f;

private:
    void Bind();
    void AllRelease();
    void UnitIconRelese();
    void Delete_Unit3dModel();
    void Delete_SkillAsset();
    Unit_IconObj* make_SelectedUnitIcon(const UnitData& hero, eng::Object* parent, bool clickable);
    Unit_IconObj* CandidateIcon(int32_t tableId) const;

    bool m_bBound = false;
    bool m_bInit = false;
    int m_StepIdx = 0;
    int m_TutoStep = 0;
    const UnitTableData* m_SelectUnit = nullptr;
    std::array<eng::Ref<Unit_IconObj>, kSteps> m_SelectLst;
    // Display records the icons point at; an icon keeps a pointer to its hero.
    std::array<std::unique_ptr<UnitData>, 2> m_CandidateData;
    std::array<std::unique_ptr<UnitData>, kSteps> m_SelectData;
    std::vector<eng::Ref<Unit_IconObj>> m_UnitIconLst;
    std::array<eng::Ref<Unit_SkillIconObj>, 4> SkillObjLst;
    std::string m_UnitAssetName;
    eng::Ref<eng::Object> m_UnitObj;
    std::array<bool, kSteps + 1> m_FirstTimeSent{};
    eng::Ref<eng::Object> m_selectUnitObj;
    bool touchMoveOn = false;
};
