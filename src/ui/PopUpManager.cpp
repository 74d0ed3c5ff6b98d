#include "ui/PopUpManager.h"

PopUpManager& PopUpManager::instance() {
    static PopUpManager manager;
    return manager;
}

void PopUpManager::addAlertPopDialog(const std::string& text) { m_requests.push_back({RequestKind::Alert, text}); }
void PopUpManager::addTimePopDialog(const std::string& text) { m_requests.push_back({RequestKind::Time, text}); }
