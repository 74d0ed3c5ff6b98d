#pragma once
#include <cstdint>

// Aspect-ratio class of the screen; a few screens pick their layout widths by it.
enum class ResolutionType : int32_t {
    Resolution16_10 = 0,
    Resolution16_9 = 1,
    Resolution3_2 = 2,
    Resolution4_3 = 3,
};

// The screen manager. For now it only carries the screen's aspect-ratio class, set by whoever
// knows the screen (tests set it directly); the screen stack comes with the screen framework.
class UIManager {
public:
    static UIManager& instance();

    ResolutionType resolutionType = ResolutionType::Resolution16_10;

    void reset();
};
