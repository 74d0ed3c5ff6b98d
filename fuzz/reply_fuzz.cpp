// libFuzzer target (clang): arbitrary bytes as a web reply. Without libFuzzer the same source
// builds a plain driver that feeds every file named on the command line (or in a named folder).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "../tests/fuzz/ReplyFuzz.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        platform::Log::SetPrintLevel(platform::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    replyfuzz::RouteOne(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}

#ifndef RPG_LIBFUZZER
#include <cstdio>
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
    std::printf("reply fuzz driver: %d inputs, no fault\n", fed);
    return 0;
}
#endif
