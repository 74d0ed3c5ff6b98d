/*
 * Holds the one league manager, built at the first instance() call.
 */
#include "modes/pvp/ColosseumOfBloodManager.h"

ColosseumOfBloodManager& ColosseumOfBloodManager::instance() {
    static ColosseumOfBloodManager manager;
    return manager;
}
