#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// A fresh folder under the system temp folder, removed with everything in it at scope end. Its
// name starts with the process's prefix, so the harness can tell what a test process left.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / (ProcessPrefix() + "XXXXXX")).string();
        char* made = mkdtemp(tmpl.data());
        m_path = made ? made : tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return m_path; }

    static std::string ProcessPrefix() { return "rpgtest-" + std::to_string(::getpid()) + "-"; }

private:
    std::filesystem::path m_path;
};
