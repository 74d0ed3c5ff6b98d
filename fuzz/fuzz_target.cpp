// One fuzz target of tests/fuzz/FuzzTargets.h, chosen by RPG_FUZZ_TARGET at build time. Under
// clang it is a libFuzzer program; otherwise a plain driver that feeds every file named on the
// command line (or in a named folder), as the corpus test does.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "../tests/fuzz/FuzzTargets.h"
#include "../tests/test_support/TempDir.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Settings.h"

#ifndef RPG_FUZZ_TARGET
#error "RPG_FUZZ_TARGET names the target (fuzz/CMakeLists.txt)"
#endif

namespace {

void (*Run())(std::string_view) {
    static void (*const run)(std::string_view) = [] {
        platform::Log::SetPrintLevel(platform::LogLevel::Error);
        // The settings store and the data folder of the run, never the user's.
        static const TempDir folder;
        platform::DataFolder::SetRoot(folder.path() / "data");
        platform::Settings::Open(folder.path() / "settings.db");
        for (const fuzztargets::Target& t : fuzztargets::kTargets)
            if (std::string_view(t.name) == RPG_FUZZ_TARGET) return t.run;
        std::fprintf(stderr, "no fuzz target named %s\n", RPG_FUZZ_TARGET);
        std::abort();
    }();
    return run;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Run()(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}

#ifndef RPG_LIBFUZZER
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    int fed = 0;
    auto feed = [&fed](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        ++fed;
    };
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path arg = argv[i];
        if (std::filesystem::is_directory(arg)) {
            for (const auto& entry : std::filesystem::directory_iterator(arg))
                if (entry.is_regular_file()) feed(entry.path());
        } else {
            feed(arg);
        }
    }
    std::printf("%s fuzz driver: %d inputs, no fault\n", RPG_FUZZ_TARGET, fed);
    return 0;
}
#endif
