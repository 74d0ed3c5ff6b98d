#include "battle/flow/CastleManager.h"

CastleManager& CastleManager::instance() {
    static CastleManager manager;
    return manager;
}
