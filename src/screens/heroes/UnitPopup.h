#pragma once
// The hero info popup (PopUpUI UnitPopup 39): a hero's model, turned with a drag, its level and
// name with the promotion mark, job icon, stars and skill icons, with a skill's description shown
// while its icon is held. The hero is GameData::SelectedUnit or, when that is empty, the table id
// in SelectedUnsummonedUnit (shown as not yet summoned: level 0, one star).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/PopUpManager.h"

namespace eng {
class Object;
}
namespace tk {
class SlicedSprite;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class InfoUIStarObj;
class TextLabel;
class UnitTableData;

class UnitPopup : public PopupControl {
public:
    static constexpr size_t kSlots = 4;

    void initPopUp(std::optional<PopupData> popupData) override;
    void Release() override;

    void set_UnitInfo();
    void load_UnitAsset();
    void unitLoadComDel(const std::string& name);
    void load_SkillAsset();
    void skillLoadComDel(const std::string& name);
    void release_UnitAsset();
    void release_SkillAsset();
    void OutEvent();
    void touch_UnitDown();
    void touch_UnitUpdate();
    void touch_UnitRelease();
    void touch_SkillDown(tk::TouchItem* pressed);
    void touch_SkillRelease();
    void Touch_SkillInfo(tk::TouchItem* pressed);

    eng::Ref<TextLabel> m_UnitName;
    eng::Ref<tk::Sprite> m_UnitPlusNum, m_UnitNameBack, m_UnitType;
    eng::Ref<eng::Object> m_UnitModelTr;
    eng::Ref<tk::TouchItem> m_TouchArea;
    eng::Ref<InfoUIStarObj> m_InfoUIStarObj;
    std::array<eng::Ref<tk::TouchItem>, kSlots> m_aSkillIcon, m_aSkillInfoIcon;
    std::array<eng::Ref<tk::Sprite>, kSlots> m_aSkillTexture;
    eng::Ref<tk::SlicedSprite> m_SkillTitle;
    eng::Ref<eng::Object> m_SkillTitleArrow;
    eng::Ref<tk::TextMesh> m_SkillTitleName;
    eng::Ref<TextLabel> m_SkillTitleSub;
    eng::Ref<tk::TouchItem> m_Btn_Out;

    const UnitTableData* m_UnitTableData = nullptr;
    int m_nEvolNum = 0;
    eng::Ref<eng::Object> m_UnitObj;
    std::string m_UnitAssetName;
    // Every skill texture asked for, loaded or not: all go back on close.
    std::vector<std::string> m_SkillAssetName;
    eng::Vector2 touchMovePos;
    float rotateSpeed = 30.f;

private:
    void Bind();
    bool m_bInit = false;
    bool m_bReleased = false;
};

void RegisterUnitPopupLayout();
