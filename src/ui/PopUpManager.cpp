#include "ui/PopUpManager.h"

#include <utility>

PopupType PopupData::type() const {
    const auto flags = static_cast<int32_t>(m_PopupType);
    if (flags & static_cast<int32_t>(PopupType::Notice)) return PopupType::Notice;
    if (flags & static_cast<int32_t>(PopupType::Choise)) return PopupType::Choise;
    return m_PopupType;
}

PopUpManager& PopUpManager::instance() {
    static PopUpManager manager;
    return manager;
}

void PopUpManager::addAlertPopDialog(const std::string& text) { m_requests.push_back({RequestKind::Alert, text}); }
void PopUpManager::addTimePopDialog(const std::string& text) { m_requests.push_back({RequestKind::Time, text}); }

void PopUpManager::addPopDialog(PopUpUI popup, PopupData data) {
    std::string text = data.subtext();
    m_requests.push_back({RequestKind::Dialog, std::move(text), popup, std::move(data)});
}

bool PopUpManager::answer(size_t index, PopResult result) {
    if (index >= m_requests.size() || !m_requests[index].data) return false;
    // The answer may open further popups, which can move the list: call a copy.
    PopupResultDelegate del = m_requests[index].data->del();
    if (del) del(result, nullptr);
    return true;
}
