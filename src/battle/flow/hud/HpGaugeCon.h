#pragma once
// The gauge over a battle unit's head (the layout "UI_RH/InGameUI/UnitHpGauge"): the HP bar, the
// shield bar while a damage shield holds, the tribe icon, the boss mark and the row of icons of the
// buff kinds acting on the unit. The icon row also sits on the heroes' skill buttons.
#include <cstdint>

#include "battle/units/StatusEnums.h"
#include "data/rows/UnitEnums.h"
#include "data/tables/OrderedMap.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace eng {
class Object;
}
namespace tk {
class ProgressBar;
class Sprite;
}  // namespace tk
class BuffController;
class ComponentController;

class TribeIcon : public eng::Component {
public:
    static constexpr const char* m_sTribeIconName = "Tribe_{0}";
    void Awake() override;
    void set_TribeIcon(TribeType tribe);

    eng::Ref<tk::Sprite> m_TribeIcon;
};

// One icon of the row: the picture of one buff kind.
class InGameBuffIcon : public eng::Component {
public:
    static constexpr const char* kSpritePrefix = "BuffSkillType_";
    void Awake() override;
    void set_BuffIcon(BuffSkillType kind, int32_t index);
    // Icons are moved by their row; nothing to do here.
    void reset_IconPos(int32_t /*index*/) {}

    BuffSkillType buffSkillType() const { return m_BuffSkillType; }
    int32_t iconIndex() const { return m_nIconIndex; }
    void set_iconIndex(int32_t i) { m_nIconIndex = i; }

    eng::Ref<tk::Sprite> m_BuffImgSp;

private:
    BuffSkillType m_BuffSkillType = BuffSkillType::None;
    int32_t m_nIconIndex = 0;
};

// The row of buff icons: one icon per kind from the first buff of the kind on the unit to the end
// of its last one, laid out in lines of m_nLineFeedCount from the start mark.
class BuffIconUICon : public eng::Component {
public:
    static constexpr const char* kIconPath = "UI_RH/InGameUI/InGameBuffIcon";
    static constexpr float kGrowTime = 0.3f;
    static constexpr float kSlideTime = 0.5f;

    void Awake() override;
    // Binds the row to the unit's buff component (none: the row stays empty).
    void set_BuffIconUICon(ComponentController* unit);
    void make_BuffIcon(BuffSkillType kind);
    void remove_BuffIcon(BuffSkillType kind);
    // Place i: column i mod L, line i div L; L = 0 keeps one line, L = -1 one column the other way.
    eng::Vector3 get_IconPos(int32_t index) const;
    BuffController* buffCon() const { return m_BuffCon; }
    ComponentController* boundUnit() const { return m_unit; }

    // The icon of a kind, or null.
    InGameBuffIcon* icon(BuffSkillType kind) const;
    size_t iconCount() const { return m_BuffIconDic.size(); }
    // The kinds shown, in the row's order.
    std::vector<BuffSkillType> kinds() const;

    eng::Ref<eng::Object> m_tStartTr;
    float m_fWidGap = 28.f;
    float m_fHeiGap = 28.f;
    int32_t m_nLineFeedCount = 5;
    eng::Vector3 m_vStartPos;

private:
    struct KindHash {
        size_t operator()(BuffSkillType k) const { return static_cast<size_t>(k); }
    };
    BuffController* m_BuffCon = nullptr;
    ComponentController* m_unit = nullptr;
    // Buff components this row already listens to; a row is bound again at every new use.
    std::vector<BuffController*> m_listening;
    OrderedMap<BuffSkillType, eng::Ref<InGameBuffIcon>, KindHash> m_BuffIconDic;
};

class HpGaugeCon : public eng::Component {
public:
    static constexpr const char* m_sHpGaugeName = "HpGauge_";

    void Awake() override;

    // Set-up for a new unit: team 1 for a Hero-team unit, 0 otherwise; attack type 7 asks for the
    // small gauge of ordinary monsters. No shield bar, full bar of maxHp.
    void set_HpGauge(int32_t team, AttackType attackType, TribeType tribeType, int32_t maxHp);
    // Negative values show as empty.
    void set_GaugeValue(int32_t now);
    // Binds the icon row and shows the boss mark for stage and world bosses.
    void set_BuffIconUICon(ComponentController* unit);
    void setShildHpBar(bool on, int32_t maxShield);
    void startShildHp(int32_t amount);
    void endShieldHpBar();
    void set_ShieldGaugeValue(int32_t now);

    eng::Ref<TribeIcon> m_TribeIcon;
    eng::Ref<tk::ProgressBar> m_HpProgressBar;
    eng::Ref<tk::ProgressBar> m_ShieldProgressBar;
    eng::Ref<tk::Sprite> m_GaugeClippedSp;
    eng::Ref<BuffIconUICon> m_BuffIconUICon;
    eng::Ref<eng::Object> m_pStgBossIconObj;
    float m_nMaxHp = 0.f;
    float m_nCurrentHp = 0.f;
    float m_nMaxShieldHp = 0.f;
    float m_nNowShieldHp = 0.f;
    bool m_bShieldHp = false;
};

// Puts the gauge layouts in the layout registry unless a variant is there already.
void RegisterUnitGaugeLayouts();
