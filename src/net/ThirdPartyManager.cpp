#include "net/ThirdPartyManager.h"

ThirdPartyManager& ThirdPartyManager::instance() {
    static ThirdPartyManager manager;
    return manager;
}
