#include "battle/flow/EffectManager.h"

EffectManager& EffectManager::instance() {
    static EffectManager manager;
    return manager;
}
