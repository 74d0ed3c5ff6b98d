#pragma once
// The company's hero selection (screen 69): the company's five slots on top and every owned hero
// below, strongest first. Touching a hero adds it to the first free slot or takes it out again;
// touching a filled slot takes its hero out. The screen edits the manager's hero list directly and
// keeps it in slot order with no gaps; the battle screen sends it when this one closes.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

namespace eng {
class Object;
}
namespace tk {
class ScrollArea;
class TextMesh;
class TouchItem;
}  // namespace tk
class FreeCompanyInGameUnitIconObj;
class Unit_IconObj;
class UnitData;

// One hero of the list: its portrait (a shared hero icon) and its strength.
class FreeCompanyUnit_IconObj : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/FreeCompanyUnit_IconObj";

    void Awake() override;
    void set_UnitData(UnitData* hero, std::function<void(Unit_IconObj*)> del);
    void set_CheckSelect(bool on);
    void Release();
    eng::Object* GetUnitIconTouchObj() const;

    UnitData* unitData() const { return m_UnitData; }
    Unit_IconObj* unitIcon() const { return m_UnitIconObj.get(); }

    eng::Ref<tk::TextMesh> m_StatText;
    eng::Ref<eng::Object> m_UnitIconTr;
    eng::Ref<Unit_IconObj> m_UnitIconObj;
    UnitData* m_UnitData = nullptr;

private:
    void Bind();
    bool m_bBound = false;
};

// The list's order: the stronger hero first (1 when x is weaker, -1 when stronger, 0 when equal).
struct FreeCompanyIconCompare {
    int operator()(const FreeCompanyUnit_IconObj* x, const FreeCompanyUnit_IconObj* y) const;
};

class UI_FreeCompanySelectHero : public UIBase {
public:
    static constexpr int32_t kSlots = 5;
    static constexpr int32_t kColumns = 5;
    static constexpr float StartX = -230.f, StartY = 140.f, HeiGap = 150.f, WidGap = 115.f;
    static constexpr float kLineLength = 135.f, kLengthPad = 10.f;

    void Awake() override;
    void BringIn() override;
    void DeviceBackBtn() override;
    void BackBtnUI();

    void PartyBtnDel(FreeCompanyInGameUnitIconObj* slot);
    void set_InOutPartyUnit(Unit_IconObj* icon);
    void set_OutPartyUnit();
    void set_PartyData();
    void make_PartyIcon(UnitData* hero);
    int32_t get_PartyUnitCount() const;
    static int32_t get_MapPartyCount();
    void make_UnitIcon(UnitData* hero);
    void sort_UnitList();
    static eng::Vector3 get_Position(int32_t column, int32_t line);

    const std::vector<eng::Ref<FreeCompanyInGameUnitIconObj>>& selectUnitIconList() const { return m_SelectUnitIconList; }
    const std::vector<eng::Ref<FreeCompanyUnit_IconObj>>& unitIconList() const { return m_UnitIconList; }

    eng::Ref<tk::ScrollArea> m_UnitListScrollArea;
    eng::Ref<eng::Object> m_ContainTr;
    eng::Ref<tk::TouchItem> m_BackBtn;
    std::array<eng::Ref<eng::Object>, kSlots> m_SelectHeroTrArr;
    std::vector<eng::Ref<FreeCompanyInGameUnitIconObj>> m_SelectUnitIconList;
    std::vector<eng::Ref<FreeCompanyUnit_IconObj>> m_UnitIconList;

private:
    void Bind();
    void set_UnitList();
    void load_PartyData();
    void markListed(int32_t unitTableId, bool on);
    bool m_bBound = false;
};

void RegisterFreeCompanySelectHeroLayouts();
