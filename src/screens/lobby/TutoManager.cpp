#include "screens/lobby/TutoManager.h"

#include "player/account/UserMain.h"

TutoManager& TutoManager::instance() {
    static TutoManager manager;
    return manager;
}

void TutoManager::reset() {
    IsPlay = false;
    LodingChkFlag = false;
    TutoDataList.clear();
    m_buttons.clear();
    m_flagChecks.clear();
    m_endCount = 0;
    m_levelCheckCount = 0;
    m_lvUpChecks.clear();
    m_showHides.clear();
    m_startChecks.clear();
}

void TutoManager::Set_TutoFlag(int bits) { UserMain::instance().m_TtlFlg |= bits; }
