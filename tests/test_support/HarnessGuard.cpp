// Linked into every test program: no test can open the user's data folder (the default folder is
// one of the process's own, removed at the end), and a test process leaves nothing else of its own
// in the temporary folder (TempDir names carry the process id), such as a store reopened in a
// folder an earlier test removed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "test_support/TempDir.h"

namespace {

namespace fs = std::filesystem;

fs::path DefaultFolder() { return fs::temp_directory_path() / (TempDir::ProcessPrefix() + "default-data-folder"); }

void CheckAtExit() {
    std::error_code ec;
    fs::remove_all(DefaultFolder(), ec);
    bool left = false;
    for (const auto& entry : fs::directory_iterator(fs::temp_directory_path(), ec)) {
        if (entry.path().filename().string().rfind(TempDir::ProcessPrefix(), 0) != 0) continue;
        std::fprintf(stderr, "harness guard: left in the temporary folder: %s\n", entry.path().c_str());
        fs::remove_all(entry.path(), ec);
        left = true;
    }
    std::fflush(stderr);
    if (left) std::_Exit(1);
}

class HarnessGuard : public ::testing::Environment {
public:
    void SetUp() override {
        // The default data folder is RPG_DATA_DIR when set, before the home folder: a test that
        // never points the data folder elsewhere gets a folder of this process.
        ::setenv("RPG_DATA_DIR", DefaultFolder().c_str(), 1);
        // Folders a suite keeps for the whole process go with the statics the tests make; a
        // handler registered before them runs after their destructors.
        static const bool registered = std::atexit(&CheckAtExit) == 0;
        (void)registered;
    }
};

const auto* const g_guard = ::testing::AddGlobalTestEnvironment(new HarnessGuard);

}  // namespace
