#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <string>

#include "app/Main.h"
#include "data/text/TextData.h"
#include "engine/Engine.h"
#include "net/NetManager.h"
#include "net/URLData.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "TestServer.h"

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

// Starts the local test server in this process, points the client's server-list address at it and
// fetches the list through the web client, stepping the frame loop as the game does.
int RunAgainstLocalServer(const std::string& testDataDir) {
    testserver::TestServer server(testDataDir);
    if (!server.start(0)) {
        std::fprintf(stderr, "local test server: could not start\n");
        return 1;
    }
    std::printf("local test server on %s\n", server.baseUrl().c_str());
    // A store of its own, so the local address never replaces the player's saved server list.
    platform::Settings::Open(platform::DataFolder::Root() / "settings-local.db");
    URLData::setBaseURL(server.serverListUrl());

    bool listed = false;
    NetManager::instance().InitNet(1, [&listed] { listed = true; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!listed && std::chrono::steady_clock::now() < deadline) {
        eng::Engine::instance().Step(1.f / 30);
        platform::Http::instance().WaitForCompletion(std::chrono::milliseconds(5));
    }
    int rc = 0;
    if (!listed) {
        std::fprintf(stderr, "server list: no answer\n");
        rc = 1;
    } else {
        const auto& servers = NetManager::instance().serverList();
        std::printf("server list: %zu server(s)\n", servers.size());
        for (const ServerData& entry : servers)
            std::printf("  %d %s %s\n", entry.Index, entry.Name.c_str(), entry.WebUrl.c_str());
    }
    platform::Http::instance().Reset();
    server.stop();
    return rc;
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
    bool local = false;
    std::string testData = "testdata";
    app.add_flag("--local", local, "start the local test server in this process and fetch its server list");
    app.add_option("--testdata", testData, "fixture folder the local test server serves (tables/, server/)");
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
    if (local) return RunAgainstLocalServer(testData);
    return 0;
}
