#include "app/FileDownManager.h"

FileDownManager& FileDownManager::instance() {
    static FileDownManager manager;
    return manager;
}

void FileDownManager::reset() { instance().m_checks.clear(); }

bool FileDownManager::Check_ResourceDownData(AssetType type, std::string_view name) {
    m_checks.emplace_back(type, std::string(name));
    return false;
}
