#pragma once
// The tap skills' part of the battle's questions and hooks (battle/flow/BattleModes.h), answered
// from TapManager. The installed modes (modes/GameBattleModes.cpp) take it in.
#include "battle/flow/BattleModes.h"

class TapBattleAnswers : virtual public BattleModes {
public:
    void setUnitKill() override;
    void set_TapHeal(ComponentController* hero) override;
    void setTapDamage(ComponentController* enemy) override;
    void initStageTapData() override;
    int32_t getSkillLv(int32_t tapIndex) const override;
    int32_t nowTapGauge() const override;
    int32_t maxTapGauge() const override;
    int32_t tapAtkGauge() const override;
    int32_t tapHealGauge() const override;
    int32_t tapSpGauge() const override;
    void set_SpSkill() override;
};
