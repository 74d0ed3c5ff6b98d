#pragma once
// The special tap skill pickers of the party screens: the slot column `TapEquipWindow_RH`
// ("UI_RH/TapUI/TapEquipWindow_RH", one `TapSlotObj_RH` per special tap skill, the chosen one
// highlighted, and a button to the tap skill screen) and the icon `TapSpSkillIconUI` of the
// smaller pickers. They report the choice; the embedding screen keeps it.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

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
class TapSpSkillTableData;

using TapSlotDel = std::function<void(int32_t)>;

class TapSlotObj_RH : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/TapUI/TapSlotObj_RH";

    void Awake() override;
    void set_TapSlotObj(int32_t position, const TapSpSkillTableData* row, TapSlotDel del);
    // The effect text at the special tap's level.
    void update_TapSlotObj();
    // Only a change redraws the look.
    void set_Select(bool on);
    int32_t tapSkIDX() const;

    int32_t m_nSlotIndex = 0;
    const TapSpSkillTableData* m_pTableData = nullptr;
    TapSlotDel m_TapChangeDel;
    eng::Ref<tk::Sprite> m_spSkillIcon, m_btnBackSprite;
    eng::Ref<tk::TextMesh> m_spSkillName, m_spSkillInfo;
    eng::Ref<eng::Object> m_OutLine;
    eng::Ref<tk::TouchItem> m_SlotBtn;
    bool m_bSelect = false;
    int selectRedraws = 0;
};

class TapEquipWindow_RH : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/TapUI/TapEquipWindow_RH";
    static constexpr float kSlotStep = 75.f;
    static constexpr int kTutoFirstSlot = 31;

    void Awake() override;
    // Builds the column: the elite or normal look, a slot per special tap skill in table order,
    // the slot of `chosenIdx` chosen (the first when none matches); `del` hears each press.
    void set_TapEquipWindow(bool elite, int32_t chosenIdx, TapSlotDel del);
    // Every slot's effect text and the highlight.
    void updateSlotListItem();
    void TapChangeDel(int32_t position);
    // To the tap skill screen, over every screen.
    void TouchChangeBtn();

    eng::Ref<tk::TextMesh> m_TapTitleText;
    eng::Ref<tk::SlicedSprite> m_titleBack;
    eng::Ref<tk::Sprite> m_tapChangeBack;
    eng::Ref<tk::TouchItem> m_TapChangeBtn;
    eng::Ref<eng::Object> m_TapObjTrs;
    eng::Ref<tk::ScrollArea> m_scrollList;
    std::vector<eng::Ref<TapSlotObj_RH>> m_TapSlotObjList;
    int32_t m_nSelectSlotIndex = 0;
    TapSlotDel m_SelectSlotDel;
};

// One special tap skill's icon; a press reports the row unless it is the chosen one or the
// pointer went 16 pixels across (the list scrolls).
class TapSpSkillIconUI : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/TapUI/TapSpSkillIconUI";
    static constexpr float kScrollCancel = 16.f;
    using TapSpSkillIconDel = std::function<void(const TapSpSkillTableData*)>;

    void Awake() override;
    void OnDestroy() override;
    void setData(const TapSpSkillTableData* row, TapSpSkillIconDel del, bool chosen);
    const TapSpSkillTableData* tableData() const { return m_pTabledata; }
    bool selectIcon() const { return m_bSelect; }
    void selectIcon(bool on);
    void TouchDown();
    void TouchUp();

    const TapSpSkillTableData* m_pTabledata = nullptr;
    TapSpSkillIconDel TouchClickDel;
    eng::Ref<tk::Sprite> m_skillIcon;
    eng::Ref<eng::Object> m_SelectSprite;
    eng::Ref<tk::TouchItem> m_btn;
    bool m_bSelect = false;
    bool bTouch = false;
    eng::Vector2 touchStartPos;

private:
    void WatchPointer();
};
