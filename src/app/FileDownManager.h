#pragma once
// The index of downloaded resources. Nothing in the client starts a download yet, so the index is
// empty and every question answers "not downloaded"; the questions are recorded.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/AssetManager.h"

class FileDownManager {
public:
    static FileDownManager& instance();
    static void reset();

    bool Check_ResourceDownData(AssetType type, std::string_view name);
    const std::vector<std::pair<AssetType, std::string>>& checks() const { return m_checks; }

private:
    std::vector<std::pair<AssetType, std::string>> m_checks;
};
