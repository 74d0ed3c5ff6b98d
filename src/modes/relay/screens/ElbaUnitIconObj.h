#pragma once
// A hero icon of the relay tower with the HP and main-skill charge the hero carries from floor to
// floor, and the dead mark; and the sort order of the tower's icons. The icon keeps a copy of the
// state it shows: the manager's record may be rebuilt under it by the next reply.
#include <cstdint>
#include <optional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "modes/relay/ElbaData.h"
#include "ui/widgets/Unit_IconObj.h"

class UnitData;
namespace eng {
class Object;
}
namespace tk {
class ProgressBar;
}

class ElbaUnitIconObj : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ElbaUI/ElbaUnitIconObj";

    void Awake() override;
    // A hero icon whose tap hands the icon to `del`; the dead mark shows when the HP is gone.
    void set_ElbaClickUnitIcon(const UnitData& hero, const ElbaUnitData& state, UnitIcon_ClickDel del);
    // The same with a tap that names no icon; the dead mark stays as it is.
    void set_ElbaUnitIcon(const UnitData& hero, const ElbaUnitData& state, PartyIcon_ClickDel del);
    void set_Die(bool on);
    void Release();

    const std::optional<ElbaUnitData>& elbaUnitData() const { return m_ElbaUnitData; }
    Unit_IconObj* unitIconObj() const { return m_UnitIconObj.get(); }
    // The shown hero's table id, 0 for an empty icon.
    int32_t tableID() const;

    eng::Ref<tk::ProgressBar> m_HpGaugeBar, m_SkillGaugeBar;
    eng::Ref<eng::Object> m_UnitIconTr, m_DeadObj;

private:
    Unit_IconObj* MakeIcon();
    void ShowState(const ElbaUnitData& state);
    std::optional<ElbaUnitData> m_ElbaUnitData;
    eng::Ref<Unit_IconObj> m_UnitIconObj;
};

// Sort modes of the tower's icons; every mode ends on the hero table id, smaller first.
class ElbaUnitIconCompare {
public:
    static constexpr int32_t kGrade = 0, kAtkRange = 4, kPower = 5;
    explicit ElbaUnitIconCompare(int32_t type) : m_Type(type) {}
    // Negative when x sorts first, positive when y does, 0 when equal.
    int Compare(const ElbaUnitIconObj& x, const ElbaUnitIconObj& y) const;
    bool operator()(const ElbaUnitIconObj* x, const ElbaUnitIconObj* y) const { return x && y && Compare(*x, *y) < 0; }

private:
    int32_t m_Type;
};

void RegisterElbaUnitIconLayout();
