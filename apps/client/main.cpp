#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "app/Main.h"
#include "platform/Files.h"
#include "platform/Log.h"

int main(int argc, char** argv) {
    CLI::App app{"Headless game client"};
    std::string resDir = "res";
    std::string dataDir;
    std::string language = "en";
    app.add_option("--res", resDir, "resource folder (holds LocalTxt/...)");
    app.add_option("--data", dataDir, "data folder for saved settings and files");
    app.add_option("--lang", language, "language: en, ko, zh_cn, zh_tw, ja, es, pt, id, de, fr, th");
    CLI11_PARSE(app, argc, argv);

    platform::LocalResources::SetRoot(resDir);
    if (!dataDir.empty()) platform::DataFolder::SetRoot(dataDir);
    auto lang = SupportLanguageFromName(language);
    if (!lang) {
        std::fprintf(stderr, "unknown language: %s\n", language.c_str());
        return 2;
    }
    Main::instance().language = *lang;
    std::printf("client: language %s\n", language.c_str());
    return 0;
}
