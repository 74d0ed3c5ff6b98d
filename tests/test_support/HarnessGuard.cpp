// Linked into every test program: no test can open the user's data folder (the default folder is
// one of the process's own, removed at the end), and a test process leaves nothing else of its own
// in the temporary folder (TempDir names carry the process id), such as a store reopened in a
// folder an earlier test removed. Every battle a test plays checks the registry's nearest-unit
// grid against the walk over the whole list. The popup stack's requests are recorded from the
// program's start (PopupRecord), and so are what the stand-ins of parts still to come are asked
// (StandInLog) and what the audio sources do (the audio log), both off in the program.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "battle/units/StandInLog.h"
#include "battle/units/UnitManager.h"
#include "engine/Audio.h"
#include "test_support/PopupRecord.h"
#include "test_support/TempDir.h"

namespace {

namespace fs = std::filesystem;

fs::path DefaultFolder() { return fs::temp_directory_path() / (TempDir::ProcessPrefix() + "default-data-folder"); }

// Process ids come round again: an entry with this process's prefix that was last written well
// before the process started is a killed run's, removed without blaming this one.
const fs::file_time_type g_started = fs::file_time_type::clock::now();
constexpr auto kStartMargin = std::chrono::seconds(2);

// Removes every entry named with this process's prefix; true when one of them is this process's.
bool RemoveLeftEntries() {
    std::error_code ec;
    bool left = false;
    for (const auto& entry : fs::directory_iterator(fs::temp_directory_path(), ec)) {
        if (entry.path().filename().string().rfind(TempDir::ProcessPrefix(), 0) != 0) continue;
        std::error_code tec;
        const auto written = fs::last_write_time(entry.path(), tec);
        if (tec || written >= g_started - kStartMargin) {
            std::fprintf(stderr, "harness guard: left in the temporary folder: %s\n", entry.path().c_str());
            left = true;
        }
        fs::remove_all(entry.path(), ec);
    }
    return left;
}

void CheckAtExit() {
    std::error_code ec;
    fs::remove_all(DefaultFolder(), ec);
    const bool left = RemoveLeftEntries();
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
        UnitManager::searchMode = UnitManager::SearchMode::Checked;
        StandInLog::on = true;
        eng::AudioLog::Keep(true);
    }
};

const auto* const g_guard = ::testing::AddGlobalTestEnvironment(new HarnessGuard);
PopupRecord g_popups;

}  // namespace
