#include "ui/UIManager.h"

UIManager& UIManager::instance() {
    static UIManager manager;
    return manager;
}

void UIManager::reset() { resolutionType = ResolutionType::Resolution16_10; }
