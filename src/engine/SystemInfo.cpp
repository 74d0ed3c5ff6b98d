/*
 * Holds the device values as plain mutable statics, which Reset puts back to their initial
 * settings.
 */
#include "engine/SystemInfo.h"

namespace eng {

SystemLanguage SystemInfo::systemLanguage = SystemLanguage::English;
int SystemInfo::systemMemorySize = 4096;
bool SystemInfo::screenSleepAllowed = true;

void SystemInfo::Reset() {
    systemLanguage = SystemLanguage::English;
    systemMemorySize = 4096;
    screenSleepAllowed = true;
}

}  // namespace eng
