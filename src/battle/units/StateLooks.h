#pragma once
// The material look that goes with a state: gold for unbeatable, Zhonya and the boss shield,
// stone for petrification, rage for overheating (the unit also grows), the enemy-selection look
// and the Asura look. One look at a time; a different kind replaces the present one.
#include <cstdint>
#include <vector>

#include "battle/units/ComponentBase.h"
#include "data/rows/SkillCommandType.h"
#include "engine/Render.h"

class TextureChangeComponent : public ComponentBase {
public:
    static constexpr float kBossShieldTime = 999.f;
    static constexpr float kGrowSeconds = 1.f;

    TextureChangeComponent(ComponentController* owner, SkillCommandType kind, float time = 0.f, float option = 0.f);
    void Update() override;
    void init() override;
    void destroy() override;
    void InitRound() override { set_End(); }
    void pauseUnit(bool bPause) override { holdStateWhilePaused(bPause); }

    // The look of `kind` for `time` (a boss shield always 999 s); the same kind only runs on.
    void add_Cmd(SkillCommandType kind, float time, float option);
    // Undoes the overheating growth at once; by dispel an overheating look also ends next frame.
    void checkRemoveOverheating(bool byDispel);
    // The boss shield broke: its look ends on the next frame.
    void removeBossShield();
    // The selection mode is over.
    void releaseMonSelect();
    bool isPetrifying() const { return m_cmdType == SkillCommandType::Petrifying; }
    bool isZhonya() const { return m_cmdType == SkillCommandType::Zhonya; }

    float m_fEndTime = 0.f;
    SkillCommandType m_cmdType = SkillCommandType::Not;
    std::vector<eng::MaterialPtr> m_baseMatterials;
    float m_nOverheatingTime = 0.f;

private:
    void set_End();
    // Lifts a Zhonya or stone look's blocks; a stone look gives the model its materials back.
    void remove_Cmd();
    void RestoreScale();
    bool m_bBlocks = false;
};
