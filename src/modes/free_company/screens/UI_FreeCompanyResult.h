#pragma once
// The kill result of the tap-boss mode (screen 93): the boss, the gold and one row per box grade
// with that grade's items, the three highest grades from the top. Its confirm moves the mode on
// to the next boss or to the all-clear state. The boss window is shared with the reroll screen
// and the drop history.
#include <cstdint>
#include <vector>

#include "data/rows/GetItemData.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

namespace eng {
class Object;
}
namespace tk {
class Sprite;
class TextMesh;
class TouchItem;
class ScrollArea;
}  // namespace tk
class FreeCompanyItemCon;
class FreeCompanyMonIcon;
class Item_IconObj;
class UnitTableData;

// A boss's name, grade, stars, icon and the five possible drops of its grade.
class FreeCompanyBossInfoWindow : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/FreeCompanyUI/FreeCompanyBossInfoWindow";
    static constexpr int32_t kDrops = 5;

    void Awake() override;
    void set_Unit(int32_t tableId, int32_t grade, bool animate);
    void itemEffectEndDel(int32_t index);
    void Release();
    int32_t gradeNum() const { return m_nGradeNum; }
    const std::vector<eng::Ref<Item_IconObj>>& itemIcons() const { return m_GetItemList; }

    eng::Ref<tk::TextMesh> m_BossNameText, m_BossGradeText, m_GetItemTitleText;
    eng::Ref<eng::Object> m_BossIconTr;
    eng::Ref<tk::Sprite> m_BossGradeStarImg;
    std::vector<eng::Ref<eng::Object>> m_GetItemIconTr;
    eng::Ref<FreeCompanyMonIcon> m_FreeMonIcon;
    const UnitTableData* m_UnitTable = nullptr;
    int32_t m_nBossTableID = 0;
    std::vector<eng::Ref<Item_IconObj>> m_GetItemList;
    int32_t m_nGradeNum = -1;

private:
    void Bind();
    void showDrop(size_t index, int32_t grade);
    bool m_bBound = false;
};

// One result row: the box of a grade, its count and its items.
class FreeCompanyGetItemListObj : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/FreeCompanyUI/FreeCompanyGetItemListObj";
    static constexpr float getItemGap = 10.f, getItemWid = 90.f, StartX = -180.f, TransScale = 0.7f;

    void Awake() override;
    void set_FreeCompanyGetItemList(int32_t grade, const std::vector<GetItemData>& items);
    // Makes up to `budget` of the icons still to come, in order; returns how many it made. The
    // icons in view are made at once, those scrolled out of it over the next frames.
    int32_t buildPending(int32_t budget);
    bool pending() const { return m_nBuilt < m_Items.size(); }
    void Release();
    int32_t grade() const { return m_nGrade; }
    const std::vector<eng::Ref<Item_IconObj>>& itemIcons() const { return m_ItemIconList; }
    float contentLength() const { return m_fContentLength; }

    eng::Ref<tk::ScrollArea> m_ScrollArea;
    eng::Ref<eng::Object> m_ScrollContentTr, m_BoxTr;
    eng::Ref<tk::TextMesh> m_BoxCountText;
    std::vector<eng::Ref<Item_IconObj>> m_ItemIconList;
    eng::Ref<FreeCompanyItemCon> m_BoxItem;
    eng::Ref<eng::Object> evtIconObj;

private:
    void Bind();
    void makeIcon(size_t i);
    bool m_bBound = false;
    int32_t m_nGrade = -1;
    float m_fContentLength = 0.f;
    std::vector<GetItemData> m_Items;
    size_t m_nBuilt = 0;
};

class UI_FreeCompanyResult : public UIBase {
public:
    static constexpr size_t kRows = 3;
    // Icons scrolled out of view made a frame, so a big kill does not stall the frame the result
    // opens in.
    static constexpr int32_t kIconsPerFrame = 16;

    void Awake() override;
    void Update() override;
    void BringIn() override;
    void DeviceBackBtn() override;
    void backPopUp() override;
    void OkBtnUI();
    void Release();

    const std::vector<eng::Ref<FreeCompanyGetItemListObj>>& rows() const { return m_GetItemListObj; }

    eng::Ref<FreeCompanyBossInfoWindow> m_BossInfoWindow;
    std::vector<eng::Ref<eng::Object>> m_GetItemListTr;
    eng::Ref<tk::TouchItem> m_GetItemBtn;
    eng::Ref<tk::TextMesh> m_GetGoldNumText;
    std::vector<eng::Ref<FreeCompanyGetItemListObj>> m_GetItemListObj;

private:
    void Bind();
    bool m_bBound = false;
    bool m_bClosed = false;
};

void RegisterFreeCompanyResultLayouts();
// The boss window's layout under `parent` (the result screen, the reroll screen, the history).
eng::Object* BuildFreeCompanyBossInfoWindow(eng::Object* parent, eng::Vector3 localPos);
