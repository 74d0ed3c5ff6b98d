#pragma once
// The relay tower's part of the battle's questions and hooks (battle/flow/BattleModes.h), answered
// from ElbaManager. The installed modes (modes/GameBattleModes.cpp) take it in.
#include "battle/flow/BattleModes.h"

class RelayBattleAnswers : virtual public BattleModes {
public:
    std::optional<ElbaFloor> elbaFloor() const override;
    std::pair<float, float> elbaHeroState(int32_t heroTableId) const override;
    std::pair<float, float> elbaEnemyState(size_t position) const override;

    void elbaWriteBack(const std::vector<std::vector<int32_t>>& heroRows, const std::vector<std::vector<int32_t>>& enemyRows,
                       bool won) override;
    void elbaEndAnswered(const JsonValue& reply) override;
};
