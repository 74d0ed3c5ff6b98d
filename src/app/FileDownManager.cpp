#include "app/FileDownManager.h"

#include "data/context/GameContext.h"

namespace {
GameContext::Member<FileDownManager> g_member("FileDownManager");
}  // namespace

FileDownManager& FileDownManager::instance() { return g_member.get(); }

void FileDownManager::reset() { instance().m_checks.clear(); }

bool FileDownManager::Check_ResourceDownData(AssetType type, std::string_view name) {
    m_checks.emplace_back(type, std::string(name));
    return false;
}
