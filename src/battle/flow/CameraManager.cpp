#include "battle/flow/CameraManager.h"

#include "data/context/GameContext.h"
#include "toolkit/TouchItem.h"

namespace {
GameContext::Member<CameraManager> g_member("CameraManager");
}  // namespace

CameraManager& CameraManager::instance() { return g_member.get(); }

bool CameraManager::exists() { return g_member.find() != nullptr; }

bool CameraManager::checkUIEvent(eng::Vector2 screenPoint) const { return tk::UIInput::ItemAt(screenPoint) != nullptr; }
