#pragma once
// Tutorial state. For now: whether a tutorial plays (settable), its end, the loaded script list and
// the buttons registered for pointing, recorded.
#include <string>
#include <vector>

namespace eng {
class Object;
}

class TutoManager {
public:
    static TutoManager& instance();

    bool IsPlay = false;
    std::vector<std::string> TutoDataList;

    void TutoEnd() {
        IsPlay = false;
        ++m_endCount;
    }
    void BtnAdd(int index, eng::Object* button) { m_buttons.push_back({index, button}); }
    void LevelLvUpTutoPlayCheck() { ++m_levelCheckCount; }
    void TutoFlagCheck(int flags, int bit) { m_flagChecks.push_back({flags, bit}); }

    struct Registered {
        int index;
        eng::Object* button;
    };
    const std::vector<Registered>& buttons() const { return m_buttons; }
    int endCount() const { return m_endCount; }
    int levelCheckCount() const { return m_levelCheckCount; }
    struct FlagCheck {
        int flags, bit;
    };
    const std::vector<FlagCheck>& flagChecks() const { return m_flagChecks; }
    void reset();

private:
    std::vector<Registered> m_buttons;
    std::vector<FlagCheck> m_flagChecks;
    int m_endCount = 0;
    int m_levelCheckCount = 0;
};
