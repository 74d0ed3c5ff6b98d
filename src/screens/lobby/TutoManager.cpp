#include "screens/lobby/TutoManager.h"

TutoManager& TutoManager::instance() {
    static TutoManager manager;
    return manager;
}

void TutoManager::reset() {
    IsPlay = false;
    TutoDataList.clear();
    m_buttons.clear();
    m_flagChecks.clear();
    m_endCount = 0;
    m_levelCheckCount = 0;
}
