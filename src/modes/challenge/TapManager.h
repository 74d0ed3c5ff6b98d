#pragma once
// The tap-skill state of the tap-boss mode. For now it counts the releases a restart asks for.
class TapManager {
public:
    static int releaseCount;
    static void releaseTapManager() { ++releaseCount; }
};
inline int TapManager::releaseCount = 0;
