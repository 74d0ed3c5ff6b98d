/*
 * Keeps the tutorial state in one game-context member and returns it to its starting values on
 * request; the progress bits live in the account instead, so reset() leaves them as they are.
 */
#include "screens/lobby/TutoManager.h"

#include "data/context/GameContext.h"
#include "net/LobbyManager.h"
#include "player/account/UserMain.h"

namespace {
GameContext::Member<TutoManager> g_member("TutoManager");
}  // namespace

TutoManager& TutoManager::instance() { return g_member.get(); }

void TutoManager::reset() {
    IsPlay = false;
    BattlMonIdx = 0;
    TutoNowData.reset();
    LodingChkFlag = false;
    TutoDataList.clear();
    m_buttons.clear();
    m_flagChecks.clear();
    m_endCount = 0;
    m_levelCheckCount = 0;
    m_lvUpChecks.clear();
    m_showHides.clear();
    m_startChecks.clear();
    StoryTutoPoint.clear();
    m_bReadyTuto = false;
    m_nextCount = 0;
}

void TutoManager::Set_TutoFlag(int bits) { UserMain::instance().m_TtlFlg |= bits; }

// True when at least one of the given bits is set, so a mask of several bits does not ask for all
// of them.
bool TutoManager::Get_TutoFlagCheck(int bit) const { return (UserMain::instance().m_TtlFlg & bit) != 0; }

bool TutoManager::CheckGet_CompulsionTuto() const { return UserMain::instance().get_StageStarNum(65) <= 0; }

// The lobby reads the first-hero-pick bit without reaching up to the tutorial.
static_assert(LobbyManager::kTutoChoiceMonLst == TutoManager::TUTO_CHOICE_MONLST);
