#include "screens/lobby/tutorial/TutoHandlers.h"

#include "screens/lobby/tutorial/TutoManager.h"

namespace {
// The handler numbers the scripts name so far; each records what it was asked.
constexpr int kRecordedHandlers[] = {7, 35, 9000};
}  // namespace

std::vector<std::string>& TutoHandlerLog::calls() {
    static std::vector<std::string> list;
    return list;
}

std::map<int, int>& TutoHandlerLog::updates() {
    static std::map<int, int> counts;
    return counts;
}

void TutoHandlerLog::clear() {
    calls().clear();
    updates().clear();
}

void RegisterTutoHandlers(TutoManager& manager) {
    for (int number : kRecordedHandlers) {
        manager.TutoEvent[number] = [](int n, TutoData&) {
            const TutoManager* m = TutoManager::live();
            const TutoManager::Phase phase = m ? m->handlerPhase() : TutoManager::Phase::Start;
            if (phase == TutoManager::Phase::Update) ++TutoHandlerLog::updates()[n];
            else TutoHandlerLog::calls().push_back((phase == TutoManager::Phase::End ? "end " : "start ") + std::to_string(n));
        };
    }
}
