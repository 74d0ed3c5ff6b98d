#pragma once
// The mission screen's part the tutorial reads and steers. Stand-in until the mission screen comes:
// the tab it shows is settable (-1: none), and each scroll asked is kept.
#include <cstdint>
#include <vector>

class MissionMainUI {
public:
    MissionMainUI() = delete;
    inline static int32_t SelectMenuIndex = -1;
    inline static std::vector<int32_t> tutoScrolls;
    static void TutoScroll(int32_t missionIndex) { tutoScrolls.push_back(missionIndex); }
    static void Reset() {
        SelectMenuIndex = -1;
        tutoScrolls.clear();
    }
};
