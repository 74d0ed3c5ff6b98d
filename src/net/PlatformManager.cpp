#include "net/PlatformManager.h"

PlatformManager& PlatformManager::instance() {
    static PlatformManager bridge;
    return bridge;
}

void PlatformManager::set_ProductId(const std::vector<std::string>& productIds) {
    m_ProductIds = productIds;
    ++m_nProductIdCalls;
}

void PlatformManager::reset() {
    m_ProductIds.clear();
    m_nProductIdCalls = 0;
}
