// The resource download in the client program, killed mid-file: a file the server stalls on after
// sending half of it, the process ended by SIGKILL, then a second start against the same data
// folder.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "ClientRun.h"
#include "TestServer.h"
#include "app/FileDownManager.h"
#include "net/PlatformManager.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "test_support/TempDir.h"

namespace {

FileDownData Record(std::string folder, std::string file, std::string ext, AssetType type, int version, int64_t size) {
    FileDownData d;
    d.fordername = std::move(folder);
    d.filename = std::move(file);
    d.extension = std::move(ext);
    d.assetType = type;
    d.nVer = version;
    d.fileSize = size;
    return d;
}

// The client started in the background, its output read until a line starts with `until`.
struct Child {
    pid_t pid = -1;
    int out = -1;
    std::string text;

    bool ReadUntil(const std::string& until) {
        char buf[4096];
        while (text.find("\n" + until) == std::string::npos) {
            const ssize_t n = read(out, buf, sizeof buf);
            if (n <= 0) return false;
            text.append(buf, size_t(n));
        }
        return true;
    }
};

Child StartClient(const std::vector<std::string>& args) {
    const std::filesystem::path data = TestDataDir();
    std::vector<std::string> argv = {RPG_CLIENT_PROGRAM, "--res",  (data / "res").string(), "--testdata", data.string(),
                                     "--unpaced",         "--timeout", "600"};
    argv.insert(argv.end(), args.begin(), args.end());
    Child c;
    int fds[2];
    if (pipe(fds) != 0) return c;
    c.pid = fork();
    if (c.pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        std::vector<char*> raw;
        for (std::string& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        execv(raw[0], raw.data());
        _exit(127);
    }
    close(fds[1]);
    c.out = fds[0];
    return c;
}

TEST(ClientDownloadKill, AKillWhileAFileStallsKeepsTheOldFileAndTheNextStartFinishesTheDownload) {
    TempDir dir;
    const std::filesystem::path data = dir.path() / "data";
    const std::filesystem::path folder = data / "ResData";
    testserver::TestServer server(TestDataDir());
    ASSERT_TRUE(server.start(0));
    // The device holds version 2 of both bundles, from a download that reached top version 2.
    {
        platform::Settings::Open(data / "settings.db");
        // With --server the program leaves the content server to the device's settings: the
        // cross-promotion list comes from the same local server, as in a run on its own server.
        platform::Settings::instance().SetString(PlatformManager::MoreGameServerKey, server.baseUrl() + "/files");
        FileDownDataMain held;
        held.Add(Record("Map", "m1", "bundle", AssetType::Map, 2, 9));
        held.Add(Record("Unit", "u1", "bundle", AssetType::Unit, 2, 9));
        held.saveLocalFileData(FileDownManager::SaveName);
        platform::Settings::instance().SetInt(FileDownManager::TopVersionKey, 2);
        platform::Settings::Close();
        ASSERT_TRUE(platform::WriteWholeFileAtomic(folder / "Mapm1.bundle", "old map"));
        ASSERT_TRUE(platform::WriteWholeFileAtomic(folder / "Unitu1.bundle", "old unit"));
    }
    server.setFault({"Unitu1.bundle", testserver::FaultKind::Stall, 0, 1});
    const std::vector<std::string> args = {"--server", server.serverListUrl(), "--file-server",
                                           server.baseUrl() + "/files/res/", "--data", data.string(), "--lang", "en",
                                           "--country", "US", "--until", "Menu", "--trace"};

    Child first = StartClient(args);
    ASSERT_GT(first.pid, 0);
    ASSERT_TRUE(first.ReadUntil("download: Mapm1.bundle 1200")) << first.text;
    // The server has begun the stalled answer: half the bundle sent, the rest held back.
    for (int i = 0; i < 500 && server.requests("files/res/Ver_3/Unitu1.bundle").empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(server.requests("files/res/Ver_3/Unitu1.bundle").empty());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(first.pid, SIGKILL);
    int status = 0;
    waitpid(first.pid, &status, 0);
    close(first.out);
    ASSERT_TRUE(WIFSIGNALED(status));

    // The kill left the old bundle whole, the new map recorded, the top version unsaved.
    EXPECT_EQ(platform::ReadWholeFile(folder / "Unitu1.bundle"), "old unit");
    EXPECT_EQ(platform::ReadWholeFile(folder / "Mapm1.bundle")->size(), 1200u);
    {
        platform::Settings::Open(data / "settings.db");
        FileDownDataMain saved;
        EXPECT_TRUE(saved.loadLocalFileData(FileDownManager::SaveName));
        ASSERT_NE(saved.GetData("Mapm1.bundle"), nullptr);
        EXPECT_EQ(saved.GetData("Mapm1.bundle")->nVer, 3);
        EXPECT_EQ(platform::Settings::instance().GetInt(FileDownManager::TopVersionKey), 2);
        platform::Settings::Close();
    }

    // The next start fetches only what is missing and ends at the server's top version.
    const RunOutput second = RunClient(args);
    EXPECT_EQ(second.exitCode, 0) << second.text;
    EXPECT_TRUE(NoErrorLines(second)) << second.text;
    const std::vector<std::string> downloads = Traced(second, "download");
    EXPECT_EQ(downloads, (std::vector<std::string>{"Unitu1.bundle 4000", "AddTextt1.json 44", "end 3"}));
    EXPECT_EQ(platform::ReadWholeFile(folder / "Unitu1.bundle")->size(), 4000u);
    server.stop();
}

}  // namespace
