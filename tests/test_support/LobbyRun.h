#pragma once
// The driver's options for a run to the lobby as the client program makes one over the fixtures:
// a new player in English in the US, unpaced, nothing printed, with a wall-time limit that only
// stops a hung run (far above any run's frames on a loaded machine). Tests and benchmarks add what
// they watch.
#include <filesystem>
#include <string_view>

#include "ClientDriver.h"

inline clientdriver::Options LobbyRunOptions(const std::filesystem::path& testData, const std::filesystem::path& dataDir) {
    clientdriver::Options options;
    options.resDir = testData / "res";
    options.testDataDir = testData;
    options.dataDir = dataDir;
    options.language = "en";
    options.country = "US";
    options.until = MainState::Menu;
    options.paced = false;
    options.timeoutSeconds = 600.0;
    options.out = [](std::string_view) {};
    return options;
}
