/*
 * Writes the name of each rig request into `calls` and keeps the anchor's owning object, not its
 * transform; the two getters take the transform from that object again.
 */
#include "battle/flow/CameraManager.h"

#include "data/context/GameContext.h"
#include "engine/Object.h"
#include "toolkit/TouchItem.h"

namespace {
GameContext::Member<CameraManager> g_member("CameraManager");
}  // namespace

CameraManager& CameraManager::instance() { return g_member.get(); }

bool CameraManager::exists() { return g_member.find() != nullptr; }

bool CameraManager::checkUIEvent(eng::Vector2 screenPoint) const { return tk::UIInput::ItemAt(screenPoint) != nullptr; }

void CameraManager::setMainCameraTrans(eng::Transform* anchor) {
    // Recorded before the null check, so a request without an anchor still shows in `calls` while
    // the anchor set earlier stays in place.
    calls.emplace_back("setMainCameraTrans");
    if (anchor) m_mainAnchor = anchor->object();
}

void CameraManager::initBattle(eng::Transform* anchor) {
    calls.emplace_back("initBattle");
    if (anchor) m_battleAnchor = anchor->object();
}

void CameraManager::LookAtHero(bool effectsOff, ComponentController* unit, bool guildBattleChange) {
    (void)effectsOff;
    (void)unit;
    (void)guildBattleChange;
    calls.emplace_back("LookAtHero");
}

// The object is tested first because an anchor never set, or cleared by reset(), has no transform
// to give.
eng::Transform* CameraManager::mainCameraTrans() const { return m_mainAnchor ? &m_mainAnchor->transform() : nullptr; }
eng::Transform* CameraManager::battleCameraTrans() const {
    return m_battleAnchor ? &m_battleAnchor->transform() : nullptr;
}
