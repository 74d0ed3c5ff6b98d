#pragma once
// The real-time raid's part of the battle's questions and hooks (battle/flow/BattleModes.h),
// answered from RaidManager. The installed modes (modes/GameBattleModes.cpp) take it in.
#include "battle/flow/BattleModes.h"

class RaidBattleAnswers : virtual public BattleModes {
public:
    int32_t raidOwnUnitIndex() const override;
    bool raidRoomMaster() const override;
    int32_t raidBossMaxHp() const override;
    int32_t raidBossTableID() const override;
    eng::Random* raidRandom() const override;
    int32_t raidResult() const override;
    std::string raidNickName(int32_t slot) const override;

    void raidGameStarted() override;
    void raidFightInit() override;

protected:
    // Who keeps a hit unit's HP in the raid.
    HitHp raidHitHp(const ComponentController& target) const;
    // The raid's damage meters hear of a hit on a monster.
    void raidCreditDamage(ComponentController& attacker, int32_t dealt);
};
