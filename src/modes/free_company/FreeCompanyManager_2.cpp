#include "modes/free_company/FreeCompanyManager_2.h"

#include "data/context/GameContext.h"

namespace {
GameContext::Member<FreeCompanyManager_2> g_member("FreeCompanyManager_2");
}  // namespace

FreeCompanyManager_2& FreeCompanyManager_2::instance() { return g_member.get(); }
