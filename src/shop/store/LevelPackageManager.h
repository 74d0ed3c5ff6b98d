#pragma once
// The level-package store list. For now it counts the resets a restart asks for.
#include <cstdint>

class LevelPackageManager {
public:
    static LevelPackageManager& instance();
    void init() { ++m_initCount; }
    int initCount() const { return m_initCount; }
    void reset() { *this = LevelPackageManager(); }

    // ---- stand-ins until the level-package store lands (settable; reset clears them) ----
    // The highest buy-item number above 13 among the unbought store rows, or 0.
    int32_t lastMonthPackageNum = 0;
    bool oneTimePackageBought = false;
    // 1 to 3: the level package the next check opens (as screen 144 + number); 0 none.
    int32_t levelPackageDue = 0;
    // The month package the next month check opens (screen 181 with it), 0 none.
    int32_t monthPackageDue = 0;
    int32_t getLastMonthPackageNum() const { return lastMonthPackageNum; }
    bool buyOneTimePackage() const { return oneTimePackageBought; }
    // Opens the due level package and answers whether it did; each is shown once.
    bool check_OpenLevelPackage();
    // Opens the due month package, once.
    void checkMonthPackage();
    // ---- end of level-package stand-ins ----

private:
    int m_initCount = 0;
};
