#include "modes/arena/RankBattleManager.h"

#include "data/context/GameContext.h"

#include <utility>

namespace {
GameContext::Member<RankBattleManager> g_member("RankBattleManager");
}  // namespace

RankBattleManager& RankBattleManager::instance() { return g_member.get(); }

std::string RankBattleManager::getRankClassUIStr(int rankClass) const {
    auto it = m_rankClassNames.find(rankClass);
    return it == m_rankClassNames.end() ? std::string() : it->second;
}

void RankBattleManager::setRankClassUIStr(int rankClass, std::string name) {
    m_rankClassNames[rankClass] = std::move(name);
}

void RankBattleManager::reset() {
    m_rankClassNames.clear();
    todayBattleCnt = 0;
    removeBattleTimeKeyCount = 0;
    endBattles.clear();
    rankUserBattleDataSets = 0;
}
