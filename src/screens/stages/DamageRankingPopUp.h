#pragma once
// After a battle: one row per fighting unit with its icon, name, the damage it dealt, a bar
// against the best damage dealer of both teams, and its healing. It reads the battle's unit
// registry as it stands when the popup opens, so a result screen opens it before the battle's
// units are released. Popup 53 shows the own team; 54's layout adds the enemy column.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/PopUpManager.h"

namespace tk {
class ProgressBar;
class ScrollArea;
class TextMesh;
class TouchItem;
}  // namespace tk
class ComponentController;
class Unit_IconObj;

class DamageList_Obj : public eng::Component {
public:
    static constexpr const char* LayoutPath = "UI_RH/ListItem/DamageList_Obj";

    void set_ListItem(ComponentController* unit);
    void setDamageData(int32_t total);
    void setHealLog();
    void Release();

    ComponentController* m_pUnitData = nullptr;
    eng::Ref<tk::TextMesh> m_UnitName, m_DmgInfo;
    eng::Ref<eng::Object> m_UnitIconTr;
    eng::Ref<tk::ProgressBar> m_perGauge;
    eng::Ref<Unit_IconObj> m_UnitIcon;
};

class DamageRankingPopUp : public PopupControl {
public:
    void initPopUp(std::optional<PopupData> popupData) override;
    void Release() override;
    DamageList_Obj* make_DamageRankListItem(ComponentController* unit, eng::Object* parent, float posY);

    eng::Ref<tk::ScrollArea> m_Scroll, m_EnemyScroll;
    eng::Ref<eng::Object> m_ListTr, m_EnemyListTr;
    eng::Ref<tk::TouchItem> m_CloseBtn;
    float START_Y = 215.f;
    float TERM = 108.f;
    eng::Vector3 listPos{0.f, 0.f, -1.f};
    std::vector<eng::Ref<DamageList_Obj>> m_RankList, m_EnemyRankList;

private:
    bool m_bInit = false;
};

// The popups' layouts (53, 54) and the row's; they replace the minimal stand-ins.
void RegisterDamageRankingLayouts();
