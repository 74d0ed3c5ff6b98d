#pragma once
// The stamina refill window (screen 167, also embedded in the stamina charge popup): lists the
// stamina potions held (etc items 49, 50, 51), picks one and a count, and drinks them with one
// 514 while the stamina after it stays below 1000.
#include <cstdint>
#include <vector>

#include "data/wire/Json.h"
#include "screens/items/ItemUseWindows.h"

namespace eng {
class Object;
}

class ChargeWtBellWindow : public EtcItemListWindow {
public:
    static constexpr int32_t kClassification = 2;
    static constexpr int32_t kStaminaCeiling = 1000;
    // What a potion without a table row restores.
    static constexpr int32_t kDefaultRestore = 30;

    std::vector<int32_t> Candidates() const override { return {49, 50, 51}; }
    int32_t Classification(int32_t) const override { return kClassification; }
    bool mayUse(int32_t id, int32_t count) override;
    void UseWtBellItemReceive(const JsonValue& reply) override;
    void BringIn() override;
    void FitCounts();

    // The stamina `count` potions of `id` restore.
    static int64_t RestoreOf(int32_t id, int32_t count);
    // Builds the window from its layout under `holder` at (0, 0, 0), closing through `close`.
    static ChargeWtBellWindow* Embed(eng::Object* holder, Delegate_Void close);
};

void RegisterChargeWtBellWindowLayout();
