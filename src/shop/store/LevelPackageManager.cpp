#include "shop/store/LevelPackageManager.h"

#include "data/context/GameContext.h"
#include "ui/UIManager.h"

namespace {
GameContext::Member<LevelPackageManager> g_member("LevelPackageManager");
}  // namespace

LevelPackageManager& LevelPackageManager::instance() { return g_member.get(); }

bool LevelPackageManager::check_OpenLevelPackage() {
    if (levelPackageDue < 1 || levelPackageDue > 3) return false;
    const auto screen = UI_InfoType(int32_t(UI_InfoType::LevelPackageUI1) - 1 + levelPackageDue);
    levelPackageDue = 0;
    UIManager::instance().addUIMenu(screen);
    return true;
}

void LevelPackageManager::checkMonthPackage() {
    if (monthPackageDue < 1) return;
    const int32_t number = monthPackageDue;
    monthPackageDue = 0;
    UIManager::instance().addUIMenu(UI_InfoType::MonthLevelPackage, number);
}
