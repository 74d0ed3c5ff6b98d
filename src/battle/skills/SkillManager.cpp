#include "battle/skills/SkillManager.h"

#include "data/context/GameContext.h"

namespace {
GameContext::Member<SkillManager> g_member("SkillManager");
}  // namespace

SkillManager& SkillManager::instance() { return g_member.get(); }
