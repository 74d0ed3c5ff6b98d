#pragma once
// The hero list screen (UnitUI 25): every hero the account has a record of as a card, three to a
// row, filtered by job and sorted by level, grade or evolution (filter, sort and directions live in
// GameData and outlive the screen); below a separator the heroes still collecting pieces and the
// heroes never met. New heroes lead, then owned, then summonable heroes. The known cards are
// GameData::m_aUnitList, in sort order: the hero main screen walks them.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Ref.h"
#include "ui/UIBase.h"

namespace eng {
class Object;
}
namespace tk {
class ScrollArea;
class Sprite;
class Toggle;
}  // namespace tk
class Unit_CardObj;
class UnitData;
class UnitTableData;

class UI_UnitList : public UIBase {
public:
    static constexpr const char* kLayout = "UI_RH/UnitUI/UI_UnitList";
    static constexpr int kNeverMetMaxId = 127;

    void Awake() override;
    void BringIn() override;
    void backPopUp() override;
    void Save_UI() override;
    void Load_UI() override;

    void init();
    void release();
    void set_UnitList();
    Unit_CardObj* make_Unit(UnitData* data, bool isHave);
    Unit_CardObj* make_Unit(const UnitTableData* row);
    void sort_UnitType();
    static eng::Vector3 get_Position(int wid, int line, int border);
    void set_UnitType(int button);
    void set_UnitGrade(int button);
    void set_UnitTypeBtn();
    void set_UnitGradeBtn();
    void TouchTribeBtn(bool on);
    void set_TribeIconOn(bool on);
    void TouchUnitCombieBtn();
    void TouchSkinShopBtn();
    void TouchUnitBookBtn();
    void SetUnitScroll(int unitIndex);
    const std::vector<eng::Ref<Unit_CardObj>>& Get_UnitList() const;
    const std::vector<eng::Ref<Unit_CardObj>>& unsummonedList() const { return m_aUnsummonedList; }
    float contentLength() const;
    float scrollValue() const;

    // ---- fields, in the game's order ----
    std::array<eng::Ref<eng::Object>, 4> m_aBtn_Type{};
    std::array<eng::Ref<tk::Sprite>, 4> m_aSp_Type{};
    std::array<eng::Ref<tk::Sprite>, 4> m_aSp_TypeText{};
    std::array<eng::Ref<eng::Object>, 3> m_aBtn_Sort{};
    std::array<eng::Ref<tk::Sprite>, 3> m_aSp_Sort{};
    std::array<eng::Ref<tk::Sprite>, 3> m_aSp_SortText{};
    std::array<eng::Ref<tk::Sprite>, 3> m_aSp_SortArrow{};
    eng::Ref<eng::Object> m_unitCombieBtn;
    eng::Ref<eng::Object> m_SkinShopUI;
    eng::Ref<eng::Object> m_UnitBookBtn;
    eng::Ref<tk::Toggle> m_TribeBtn;
    eng::Ref<tk::ScrollArea> m_ScrollList;
    eng::Ref<eng::Object> m_List;
    eng::Ref<eng::Object> m_Border;
    eng::Ref<eng::Object> SKinEventObj;
    int MAX_COL = 3;
    std::vector<eng::Ref<Unit_CardObj>> m_aUnsummonedList;

private:
    void bindOnce();
    void show();
    void setScrollValue(float v);
    void setContentLength(float length);
    void check_SkinSale();
    bool passes(const Unit_CardObj& card) const;
    bool m_bBuilt = false;
};

void RegisterUnitListLayout();
