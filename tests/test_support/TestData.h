#pragma once
#include <cstdlib>
#include <filesystem>

// The fixture folder (testdata/), from the environment when set, else the path compiled in.
inline std::filesystem::path TestDataDir() {
    if (const char* env = std::getenv("RPG_TESTDATA_DIR"); env && *env) return env;
#ifdef RPG_TESTDATA_DIR
    return RPG_TESTDATA_DIR;
#else
    return "testdata";
#endif
}

// The tests' source folder (beside testdata/). __FILE__ does not serve: with the shared compiler
// cache it is relative to the build folder, not to where a test runs.
inline std::filesystem::path TestSourceDir() { return TestDataDir().parent_path() / "tests"; }
