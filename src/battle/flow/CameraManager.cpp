#include "battle/flow/CameraManager.h"

#include "toolkit/TouchItem.h"

CameraManager& CameraManager::instance() {
    static CameraManager manager;
    return manager;
}

bool CameraManager::checkUIEvent(eng::Vector2 screenPoint) const { return tk::UIInput::ItemAt(screenPoint) != nullptr; }
