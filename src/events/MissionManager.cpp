/*
 * Holds the one shared mission object, made on first use.
 */
#include "events/MissionManager.h"

MissionManager& MissionManager::instance() {
    static MissionManager missions;
    return missions;
}
