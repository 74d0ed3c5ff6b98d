#pragma once
// A unit's aura: its own (permanent from the hero's aura passive, or timed from a skill line) with
// its ground effect, and the auras it received in the registry's current pass, each turned into a
// short buff entry. A replace-damage aura makes no entry: it names the unit that takes the
// receiver's hits until the next pass.
#include <map>
#include <memory>
#include <vector>

#include "battle/units/AuraData.h"
#include "battle/units/ComponentBase.h"
#include "battle/units/StatusEnums.h"
#include "engine/Ref.h"

namespace eng {
class Object;
}

class AuraComponent : public ComponentBase {
public:
    // How long the entry of a received aura lasts: a little more than the pass interval.
    static constexpr float auraBuffTime = 0.6f;

    explicit AuraComponent(ComponentController* owner);

    void Update() override;
    void init() override;
    void destroy() override;
    void InitRound() override { set_DestoryTimeAura(); }
    void pauseUnit(bool bPause) override { holdStateWhilePaused(bPause); }
    void set_AuraData(AuraData* data, ComponentController* owner) override;
    void reset_AuraDataDic() override;
    AuraData* get_MyAuraData() const override { return m_MyAuraData.get(); }
    ComponentController* get_ReplaceDmgCon() const override { return m_ReplaceDmgCon; }
    const std::map<BuffSkillType, float>* get_AuraBuffDataDic() const override { return &m_AuraBuffDic; }

    void set_MyAura(int32_t skillID, SkillCommandType type, float value, int32_t range);
    void set_InGameMyAuraData(int32_t skillID, SkillCommandType type, float value, int32_t range, float seconds);
    // Dispel ends a timed own aura; a permanent one stays.
    void updateDispell() { set_DestoryTimeAura(); }
    void set_DestoryTimeAura();
    void set_Destroy() {}

    bool isTimeAura() const { return m_bMyTimeAura; }
    // Whether an aura of the skill was received in the current pass.
    bool received(int32_t skillID) const;

private:
    std::unique_ptr<AuraData> m_MyAuraData;
    eng::Ref<eng::Object> m_EffectObj;
    // The skill ids received in the current pass (cleared, never freed: a pass allocates nothing).
    std::vector<int32_t> m_AuraDic;
    std::map<BuffSkillType, float> m_AuraBuffDic;  // nothing fills it
    ComponentController* m_ReplaceDmgCon = nullptr;
    bool m_bMyTimeAura = false;
};
