// The cross-promotion list from the content server (the local test server's files) and its
// image cache.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "data/DefineClass.h"
#include "engine/Engine.h"
#include "net/LocalServer.h"
#include "net/PlatformManager.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "test_support/OpenWatch.h"
#include "test_support/TempDir.h"
#include "test_support/WallWait.h"

namespace {

namespace fs = std::filesystem;

// Builds only the first 29 bytes of a PNG: signature, header chunk length and name, width and
// height, then five format bytes. No checksum or pixel data follows, so these files serve tests
// that look at presence and size, not at pixels.
std::string Png(int w, int h) {
    // The explicit length 16 keeps the zero bytes inside the literal; without it the string would
    // end at the first of them.
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    // PNG stores sizes with the high byte first, so a width of 4 becomes 00 00 00 04.
    for (int v : {w, h})
        for (int shift : {24, 16, 8, 0}) b.push_back(char((v >> shift) & 0xFF));
    b += std::string("\x08\x06\0\0\0", 5);
    return b;
}

// The server and its content folder are shared by the whole suite, while the settings file in
// m_dir is new for each test. Content files and the download folder therefore outlive a test, and
// SetUp has to clear the image cache itself.
class MoreGame : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_root = std::make_unique<TempDir>();
        fs::create_directories(s_root->path() / "content" / "server" / "files");
        // The download folder is fixed at its first use, so it is set before anything asks.
        platform::DataFolder::SetRoot(s_root->path() / "data");
        s_server = std::make_unique<nettest::LocalServer>(s_root->path() / "content");
    }
    static void TearDownTestSuite() {
        // The server goes first, since it serves files from inside the folder that s_root owns.
        s_server.reset();
        s_root.reset();
    }

    void SetUp() override {
        ASSERT_TRUE(s_server->running()) << s_server->startError();
        ASSERT_TRUE(s_server->reset());
        platform::Settings::Open(m_dir.path() / "settings.db");
        // Points the manager at the local server; the list and the images are both served below
        // this address.
        platform::Settings::instance().SetString(PlatformManager::MoreGameServerKey, s_server->baseUrl() + "/files/");
        std::error_code ec;
        // The error_code overload lets a cache folder that does not exist yet pass without
        // throwing.
        fs::remove_all(DefineClass::FileDownUrl() + "/MoreGame", ec);
        Restart();
    }
    void TearDown() override {
        Restart();
        // m_dir is destroyed only after TearDown, so the settings file is closed while its folder
        // still stands.
        platform::Settings::Close();
    }

    // Stands in for closing the game and starting it again: state in memory is reset, while the
    // cached images on disk stay for the next fetch.
    static void Restart() {
        platform::Http::instance().Reset();
        eng::Engine::instance().Reset();
        PlatformManager::instance().reset();
    }

    static fs::path Files() { return s_root->path() / "content" / "server" / "files"; }

    static void WriteFile(const fs::path& relative, const std::string& bytes) {
        // A failed ASSERT leaves only this helper; the calling test records the failure but runs
        // on.
        ASSERT_TRUE(platform::WriteWholeFileAtomic(Files() / relative, bytes));
    }

    static std::string Address(const std::string& relative) { return s_server->baseUrl() + "/files/" + relative; }

    // Two games and the six popup images; the "more" button's address has no ".png".
    static nlohmann::json FullList() {
        nlohmann::json list = {{"DENY_APPID", "com.other.one"}, {"RATE", 3}};
        for (const char* key :
             {"BG_IMG_URL_ROW", "GOTIT_IMG_URL", "ICONBACK_IMG_URL", "START_IMG_URL", "X_IMG_URL"}) {
            list[key] = Address(std::string("img/") + key + ".png");
            WriteFile(fs::path("img") / (std::string(key) + ".png"), Png(4, 2));
        }
        list["MORE_IMG_URL"] = Address("img/more");
        // Stored with the suffix that the address lacks, so the fetch finds it only if the client
        // appends ".png". Its width of 8 differs from the other images' 4 and 16, which lets a
        // test recognise it.
        WriteFile("img/more.png", Png(8, 8));
        list["PACKAGE"] = nlohmann::json::array();
        for (const char* id : {"com.maker.alpha", "???"}) {
            const std::string file = std::string("icon/") + (id[0] == '?' ? "q" : "alpha") + ".png";
            list["PACKAGE"].push_back({{"AOS_PACKAGE", id}, {"iOS_APPID", "1"}, {"IMG_URL", Address(file)}});
            WriteFile(file, Png(16, 16));
        }
        // The manager has to leave out these last two entries, one with "empty" as its id and one
        // without an iOS_APPID. No icon file is written for either.
        list["PACKAGE"].push_back({{"AOS_PACKAGE", "empty"}, {"iOS_APPID", "2"}, {"IMG_URL", Address("icon/x.png")}});
        list["PACKAGE"].push_back({{"AOS_PACKAGE", "com.maker.noios"}, {"IMG_URL", Address("icon/y.png")}});
        return list;
    }

    static void Serve(const nlohmann::json& list) { WriteFile("new_morelist/hard/morelist.json", list.dump()); }

    // The limit is wall time, while each frame advances the engine by a fixed 1/30 s. The
    // condition is first tested after one frame, and once more at the deadline, so an answer
    // arriving during the last wait still counts.
    static bool Pump(const std::function<bool()>& done, double wallSeconds = 10.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (std::chrono::steady_clock::now() < end) {
            eng::Engine::instance().Step(1.f / 30.f);
            if (done()) return true;
            AwaitAnswersBetweenFrames();
        }
        return done();
    }

    // Fetches and waits until every transfer and cache load is over.
    static bool FetchAll() {
        PlatformManager& pm = PlatformManager::instance();
        pm.getMoreGameData();
        platform::Http& http = platform::Http::instance();
        // All three counts must be zero in the same frame: the list's reply is what leads to the
        // image loads, so a single count can touch zero between the two stages.
        return Pump([&] { return http.PendingCount() == 0 && http.ReadyCount() == 0 && pm.moreGameTransfers() == 0; });
    }

    static size_t ImageDownloads() {
        size_t n = 0;
        // rfind with position 0 is a prefix test. Everything but the list itself counts as an
        // image, including a request for an unexpected file.
        for (const auto& e : s_server->requests())
            if (e.value("name", "").rfind("files/new_morelist", 0) != 0) ++n;
        return n;
    }

    inline static std::unique_ptr<TempDir> s_root;
    inline static std::unique_ptr<nettest::LocalServer> s_server;
    TempDir m_dir;
};

TEST_F(MoreGame, FirstStartDownloadsAndCachesTheNextStartLoadsFromTheCache) {
    Serve(FullList());
    ASSERT_TRUE(FetchAll());
    PlatformManager& pm = PlatformManager::instance();
    EXPECT_EQ(pm.moreGameKeyList, (std::vector<std::string>{"com.maker.alpha", "???"}));
    // Six popup images plus two games make eight entries.
    EXPECT_EQ(pm.moreGameList.size(), 8u);
    EXPECT_EQ(pm.moreGameCheckerRate, 3);
    EXPECT_EQ(ImageDownloads(), 8u);
    EXPECT_EQ(s_server->requests("files/img/more.png").size(), 1u) << "\".png\" is appended";
    EXPECT_EQ(pm.textureData.size(), 8u);
    // Images that had to be downloaded do not make the check true; the second start below, which
    // reads all eight from the cache, does.
    EXPECT_FALSE(pm.check_MoreGameDataLoad());
    size_t cached = 0;
    for (const auto& entry : fs::directory_iterator(DefineClass::FileDownUrl() + "/MoreGame")) {
        (void)entry;
        ++cached;
    }
    EXPECT_EQ(cached, 8u);

    Restart();
    ASSERT_TRUE(s_server->clearRequests());
    ASSERT_TRUE(FetchAll());
    EXPECT_EQ(ImageDownloads(), 0u);
    EXPECT_EQ(pm.m_nMoreGameLoadCnt, 8);
    EXPECT_TRUE(pm.check_MoreGameDataLoad());
    ASSERT_EQ(pm.textureData.count("MORE_IMG_URL"), 1u);
    EXPECT_EQ(pm.textureData["MORE_IMG_URL"]->width, 8);
}

TEST_F(MoreGame, CacheNamesAreUrlSafe) {
    // Standard Base64 of "???" is "Pz8/", which would open a folder.
    const std::string path = PlatformManager::MoreGameCachePath("???");
    EXPECT_EQ(path, DefineClass::FileDownUrl() + "/MoreGame/Pz8_");
    Serve(FullList());
    ASSERT_TRUE(FetchAll());
    EXPECT_TRUE(fs::is_regular_file(path));
    // A name holding the plain "/" would have left a folder "Pz8" with a file inside.
    EXPECT_FALSE(fs::exists(DefineClass::FileDownUrl() + "/MoreGame/Pz8"));
}

TEST_F(MoreGame, RefusedListsTakeNothing) {
    // Each edit spoils one thing in an otherwise good list. In the first, the own id stands as a
    // whole field between two bars, with line breaks only beside its neighbours.
    const struct {
        const char* name;
        std::function<void(nlohmann::json&)> edit;
    } cases[] = {
        {"own id among the denied", [](nlohmann::json& l) { l["DENY_APPID"] = "com.a\n|com.example.rpgclient|\ncom.b"; }},
        {"no DENY_APPID", [](nlohmann::json& l) { l.erase("DENY_APPID"); }},
        {"no RATE", [](nlohmann::json& l) { l.erase("RATE"); }},
        {"not an object", [](nlohmann::json& l) { l = nlohmann::json::array({1, 2}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        ASSERT_TRUE(s_server->clearRequests());
        // FullList also writes the images, so zero downloads below means the list was refused, not
        // that its files were absent.
        nlohmann::json list = FullList();
        c.edit(list);
        Serve(list);
        ASSERT_TRUE(FetchAll());
        PlatformManager& pm = PlatformManager::instance();
        EXPECT_TRUE(pm.moreGameList.empty());
        EXPECT_TRUE(pm.moreGameKeyList.empty());
        EXPECT_EQ(ImageDownloads(), 0u);
        EXPECT_FALSE(pm.check_MoreGameDataLoad());
    }
}

TEST_F(MoreGame, FetchErrorIsLoggedAndABrokenCacheFileStillCounts) {
    std::error_code ec;
    // The content folder is shared, so a list served by an earlier test may still be there.
    fs::remove(Files() / "new_morelist/hard/morelist.json", ec);
    {
        platform::LogCapture log;
        ASSERT_TRUE(FetchAll());
        EXPECT_TRUE(log.containsSubstr("Load MoreGameData www.Error:"));
        EXPECT_FALSE(PlatformManager::instance().check_MoreGameDataLoad());
    }

    nlohmann::json list = {{"DENY_APPID", ""}, {"RATE", 1}, {"X_IMG_URL", Address("img/X_IMG_URL.png")}};
    WriteFile("img/X_IMG_URL.png", Png(1, 1));
    list["GOTIT_IMG_URL"] = Address("img/GOTIT_IMG_URL.png");
    WriteFile("img/GOTIT_IMG_URL.png", Png(1, 1));
    Serve(list);
    // Both entries are in the cache before the fetch, one unreadable and one good. Both count as
    // loaded, so the check turns true, yet only the good one gives a texture and the broken one
    // accounts for the single error.
    ASSERT_TRUE(platform::WriteWholeFileAtomic(PlatformManager::MoreGameCachePath("X_IMG_URL"), "broken"));
    ASSERT_TRUE(platform::WriteWholeFileAtomic(PlatformManager::MoreGameCachePath("GOTIT_IMG_URL"), Png(2, 2)));
    Restart();
    platform::LogCapture log;
    ASSERT_TRUE(FetchAll());
    PlatformManager& pm = PlatformManager::instance();
    EXPECT_TRUE(pm.check_MoreGameDataLoad());
    EXPECT_EQ(pm.textureData.count("X_IMG_URL"), 0u);
    EXPECT_EQ(pm.textureData.count("GOTIT_IMG_URL"), 1u);
    EXPECT_EQ(log.count(platform::LogLevel::Error), 1u);
}

}  // namespace

namespace {

TEST_F(MoreGame, ASecondFetchInTheSameRunStartsOver) {
    Serve(FullList());
    ASSERT_TRUE(FetchAll());
    // There is no Restart in between: the first fetch fills the cache and the second reads it.
    // Lists that were appended to instead of rebuilt would hold four keys here.
    ASSERT_TRUE(FetchAll());
    PlatformManager& pm = PlatformManager::instance();
    EXPECT_EQ(pm.moreGameKeyList.size(), 2u);
    EXPECT_EQ(pm.m_nMoreGameLoadCnt, 8);
    EXPECT_TRUE(pm.check_MoreGameDataLoad());
}

}  // namespace

TEST_F(MoreGame, ALocalFileAsAnImageAddressOpensNothing) {
    TempDir dir;
    const fs::path secret = dir.path() / "passwd";
    std::ofstream(secret) << "root:x:0:0";
    nlohmann::json list = FullList();
    // The "#.png" ending satisfies the suffix rule, while a fragment is not part of a file's path,
    // so the address still names the file itself. The next line does the same for a game icon.
    list["START_IMG_URL"] = "file://" + secret.string() + "#.png";
    list["PACKAGE"][0]["IMG_URL"] = "file://" + secret.string() + "#.png";
    Serve(list);
    // The watch starts after the temporary stream above has closed, so writing the file is not
    // taken for an opening.
    OpenWatch watch(secret);
    ASSERT_TRUE(watch.watching());
    platform::LogCapture log;
    ASSERT_TRUE(FetchAll());
    EXPECT_FALSE(watch.opened());
    // Shows that the address did reach the Http layer and was turned down there, rather than never
    // being asked for.
    EXPECT_TRUE(log.containsSubstr("Http: refused an address that is neither http nor https"));
}
