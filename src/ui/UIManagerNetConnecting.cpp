// The network-wait overlay of the screen manager, used by the web request client.
#include "engine/Object.h"
#include "ui/LoadingView.h"
#include "ui/UIManager.h"

namespace {
constexpr const char* kOverlayName = "NetConnecting";
}

void UIManager::showNetConnecting(bool bShow) {
    if (!m_NetConnecting) {
        eng::Object* root = object();
        if (!root) return;
        eng::Object* overlay = root->Find(kOverlayName);
        if (!overlay) {
            if (!bShow) return;  // nothing to hide yet
            overlay = eng::Object::Create(kOverlayName, root);
        }
        AddNetConnectingParts(overlay);
        m_NetConnecting = overlay;
    }
    m_NetConnecting->SetActive(bShow);
}

bool UIManager::netConnectingShown() const { return m_NetConnecting && m_NetConnecting->activeSelf(); }
