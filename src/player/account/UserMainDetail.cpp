/*
 * Gives the game's current time, falling back to the engine clock while no TimeManager exists.
 */
#include "player/account/UserMainDetail.h"

#include "app/TimeManager.h"

namespace account_detail {

eng::DateTime GameNow() {
    const TimeManager* clock = TimeManager::instance();
    return clock ? clock->Now() : eng::Clock::instance().Now();
}

}  // namespace account_detail
