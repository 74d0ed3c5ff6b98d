#pragma once
// What the device says about itself: its system language and its memory. The desktop values are
// English and 4096 MB; tests and the client's options set them.
#include <string>

namespace eng {

enum class SystemLanguage { English, Chinese, ChineseSimplified, ChineseTraditional, French, German, Indonesian,
                            Japanese, Korean, Portuguese, Spanish, Thai, Other };

struct SystemInfo {
    static SystemLanguage systemLanguage;
    static int systemMemorySize;  // MB
    // Whether the screen may dim and sleep; the game keeps it awake.
    static bool screenSleepAllowed;
    static void Reset();
};

}  // namespace eng
