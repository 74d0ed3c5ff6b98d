#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "app/Main.h"
#include "data/text/TextData.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace {

// What the text store holds now: per category with texts, its size, and one sample text.
void PrintTextStore() {
    size_t total = 0;
    const TextTable* sampleTable = nullptr;
    int sampleCategory = -1;
    for (int c = 0; c < TextTypeCount; ++c) {
        const TextTable& table = *TextData::Category(c);
        if (table.empty()) continue;
        total += table.size();
        std::printf("  %2d %-22s %zu\n", c, std::string(TextTypeName(static_cast<TextType>(c))).c_str(), table.size());
        if (!sampleTable) {
            sampleTable = &table;
            sampleCategory = c;
        }
    }
    std::printf("texts: %zu\n", total);
    if (sampleTable) {
        const auto& [index, text] = *sampleTable->begin();
        std::printf("sample: %s[%d] = \"%s\"\n", std::string(TextTypeName(static_cast<TextType>(sampleCategory))).c_str(),
                    index, text.c_str());
    }
}

}  // namespace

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
    std::printf("client: language %s, resources %s\n", language.c_str(), resDir.c_str());

    for (const TextFileLoad& file : TextData::LoadLanguage(*lang)) {
        if (file.found) std::printf("%s: %zu texts\n", file.file.c_str(), file.texts);
        else std::printf("%s: missing\n", file.file.c_str());
    }
    PrintTextStore();
    return 0;
}
