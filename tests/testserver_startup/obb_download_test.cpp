/*
 * Drives the start-up scene frame by frame against a real local HTTP server and checks how the
 * expansion file is fetched, saved and retried. The fixture points the scene's settings at its
 * server, a test starts the scene and waits for the download mode, and then steps frames until the
 * transfer ends. Results are read from the drawn GUI texts, the log, the server's request list and
 * the saved file. Settings, faults and folders are put in place before StartInit, so the first
 * attempt already meets them. A second, hand-written server stops partway through a reply, which
 * lets a partial percentage be seen.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "app/startup/StartupHarness.h"
#include "TestServer.h"
#include "platform/Log.h"
#include "test_support/TestData.h"

namespace {

// Serves as the fixture file's name, the last part of the download URL and the name of the saved
// file, so the three must stay equal.
constexpr const char* kObbName = "main.1.com.example.rpgclient.obb";

std::string FixtureObb() {
    auto bytes = platform::ReadWholeFile(TestDataDir() / "server" / "files" / "obb" / kObbName);
    return bytes.value_or("");
}

class ObbDownload : public StartupWorld {
protected:
    void SetUp() override {
        StartupWorld::SetUp();
        setIntroLength("0");
        // Port 0 lets the system pick a free port, so baseUrl() is read only after the start has
        // succeeded.
        ASSERT_TRUE(m_server.start(0));
        platform::Settings::instance().SetInt(InitScene::UseObbKey, 0);
        platform::Settings::instance().SetString(InitScene::ObbServerURLKey, m_server.baseUrl() + "/files/obb");
    }
    void TearDown() override {
        // The base class is torn down while the server still runs; the server stops last.
        StartupWorld::TearDown();
        m_server.stop();
    }

    // Steps frames (letting transfers land between them) until the predicate holds.
    static bool StepUntil(const std::function<bool()>& pred, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            // Tested before stepping, so a condition that already holds costs no frame.
            if (pred()) return true;
            Step();
            // Frames run much faster than transfers; without this pause the frame budget could be
            // used up before the reply arrives.
            if (platform::Http::instance().PendingCount() > 0)
                platform::Http::instance().WaitForCompletion(std::chrono::milliseconds(10));
        }
        // Catches a condition that became true in the very last step.
        return pred();
    }

    // The folder is asked for on each call, so the path follows a later setExpansionFolder.
    static std::filesystem::path SavedObb() {
        return std::filesystem::path(platform::ExpansionService::instance().expansionFolder()) / kObbName;
    }

    // Taps the "Retry" area that the scene draws, in input coordinates.
    static void TapRetry() {
        const eng::GuiDraw* retry = eng::Gui::Find(InitScene::RetryText);
        ASSERT_NE(retry, nullptr);
        ASSERT_EQ(retry->kind, eng::GuiDraw::Kind::Button);
        const float h = eng::Input::instance().screenSize().y;
        // GUI rectangles count y from the top, input from the bottom. With a screen 720 high, a
        // button at y 400 and 100 high has its centre at 450 and is tapped at 270.
        eng::Input::instance().Tap({retry->rect.x + retry->rect.width / 2, h - (retry->rect.y + retry->rect.height / 2)});
    }

    testserver::TestServer m_server{TestDataDir()};
};

TEST_F(ObbDownload, OwnDownloadShowsProgressSavesTheFileAndShowsGame) {
    const std::string expected = FixtureObb();
    ASSERT_FALSE(expected.empty());
    platform::LogCapture log;
    StartInit();
    RunUntilMode(InitMode::ObbDown);
    InitScene* s = scene();
    ASSERT_NE(s->wwwData, nullptr);
    // Zero starts show that the scene fetched the file itself and not through the platform's
    // expansion service.
    EXPECT_EQ(platform::ExpansionService::instance().downloadStarts(), 0);
    const std::string url = m_server.baseUrl() + "/files/obb/" + kObbName;
    EXPECT_TRUE(log.contains(platform::LogLevel::Info, "StartObbDownload url: " + url));
    // The progress texts, drawn in the frame the download started.
    const eng::Vector2 screen = eng::Input::instance().screenSize();
    const eng::GuiDraw* title = eng::Gui::Find(InitScene::DownloadText);
    ASSERT_NE(title, nullptr);
    // The 600-wide text is centred: on a screen 1280 wide it runs from 340 to 940.
    EXPECT_FLOAT_EQ(title->rect.x, screen.x / 2 - 300);
    EXPECT_FLOAT_EQ(title->rect.y, screen.y / 2 + 100);
    EXPECT_FLOAT_EQ(title->rect.width, 600.f);
    EXPECT_FLOAT_EQ(title->rect.height, 180.f);
    EXPECT_EQ(title->style.fontSize, 32);
    EXPECT_EQ(title->style.textColor, eng::Color::white());
    EXPECT_EQ(title->style.alignment, eng::TextAnchor::MiddleCenter);
    const eng::GuiDraw* percent = eng::Gui::Find("0.0%");
    ASSERT_NE(percent, nullptr);
    EXPECT_FLOAT_EQ(percent->rect.y, screen.y / 2 - 100);

    ASSERT_TRUE(StepUntil(gameShown));
    EXPECT_EQ(platform::ReadWholeFile(SavedObb()).value_or("<none>"), expected);
    EXPECT_EQ(eng::ExpansionFiles::mainPath(), SavedObb().string());
    EXPECT_EQ(m_server.requests(std::string("files/obb/") + kObbName).size(), 1u);
}

// The name becomes the test's suffix; the kind must be one that FaultKindFromName knows, since its
// result is dereferenced unchecked.
struct FaultCase {
    const char* name;
    const char* kind;
};

class ObbDownloadFault : public ObbDownload, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ObbDownloadFault, FailureShowsErrorWithRetryAndRetrySucceeds) {
    testserver::Fault fault;
    fault.request = "File";
    fault.kind = *testserver::FaultKindFromName(GetParam().kind);
    // Only the first file request fails, so the retry gets the real file and the server ends up
    // with two requests.
    fault.count = 1;
    m_server.setFault(fault);
    platform::LogCapture log;
    StartInit();
    RunUntilMode(InitMode::ObbDown);
    InitScene* s = scene();
    // The scene drops wwwData when the attempt ends, which marks the moment to look for the error.
    ASSERT_TRUE(StepUntil([s] { return s->wwwData == nullptr; }));
    Step();  // a frame of the error display
    EXPECT_EQ(s->downloadError(), InitScene::DownloadFailedText);
    EXPECT_NE(eng::Gui::Find(InitScene::DownloadFailedText), nullptr);
    EXPECT_NE(eng::Gui::Find(InitScene::RetryText), nullptr);
    const std::string url = m_server.baseUrl() + "/files/obb/" + kObbName;
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "URL : " + url));
    EXPECT_FALSE(std::filesystem::exists(SavedObb()));
    // It stays on the error until the player retries.
    Step(60);
    EXPECT_EQ(s->m_mode, InitMode::ObbDown);
    // Still one attempt after 60 more frames: nothing retries by itself.
    EXPECT_EQ(s->downloadAttempts(), 1);
    EXPECT_NE(eng::Gui::Find(InitScene::RetryText), nullptr);

    TapRetry();
    ASSERT_TRUE(StepUntil(gameShown));
    EXPECT_EQ(platform::ReadWholeFile(SavedObb()).value_or("<none>"), FixtureObb());
    EXPECT_EQ(m_server.requests(std::string("files/obb/") + kObbName).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Startup, ObbDownloadFault,
                         ::testing::Values(FaultCase{"Http500", "http500"}, FaultCase{"Drop", "drop"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObbDownload, FailedWriteShowsErrorAndRetryWritesOnceTheFolderCanBeMade) {
    // A plain file where the expansion folder's parent should be: the folder cannot be made.
    const std::filesystem::path blocker = dir() / "blocked";
    ASSERT_TRUE(platform::WriteWholeFileAtomic(blocker, "not a folder"));
    platform::ExpansionService::instance().setExpansionFolder(blocker / "obb");
    platform::LogCapture log;
    StartInit();
    RunUntilMode(InitMode::ObbDown);
    InitScene* s = scene();
    ASSERT_TRUE(StepUntil([s] { return s->wwwData == nullptr; }));
    Step();
    EXPECT_EQ(s->downloadError(), InitScene::SaveFailedText);
    EXPECT_NE(eng::Gui::Find(InitScene::SaveFailedText), nullptr);
    EXPECT_TRUE(log.containsSubstr("FileSave Exception "));
    EXPECT_EQ(s->m_mode, InitMode::ObbDown);

    // With the plain file gone, the same path can become a folder, and the retry can save into it.
    std::filesystem::remove(blocker);
    TapRetry();
    ASSERT_TRUE(StepUntil(gameShown));
    EXPECT_EQ(platform::ReadWholeFile(blocker / "obb" / kObbName).value_or("<none>"), FixtureObb());
}

// A server that promises 1000 bytes, sends 375 and holds the connection until told to close.
class HalfServer {
public:
    HalfServer() {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The system picks the port; getsockname reads it back below. Listening starts before the
        // thread does, so a client may connect before accept is reached.
        addr.sin_port = 0;
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(m_listen, 1);
        socklen_t len = sizeof addr;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~HalfServer() {
        // The flag ends the hold on an open connection, and the shutdown wakes an accept that no
        // client ever reached. Joining comes before the close so that the thread never uses a
        // closed descriptor.
        m_close = true;
        ::shutdown(m_listen, SHUT_RDWR);
        m_thread.join();
        ::close(m_listen);
    }
    int port() const { return m_port; }
    void closeConnection() { m_close = true; }

private:
    void Serve() {
        // Serves a single connection and then ends, so a second request would get no reply.
        int c = ::accept(m_listen, nullptr, nullptr);
        if (c < 0) return;
        std::string request;
        char buf[1024];
        // The request head may arrive in several pieces; the blank line marks its end.
        while (request.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, size_t(n));
        }
        std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: 1000\r\n\r\n";
        reply += std::string(375, 'x');
        ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
        while (!m_close) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ::close(c);
    }
    int m_listen = -1;
    int m_port = 0;
    // Written by the test's thread and polled by the server's, hence atomic.
    std::atomic<bool> m_close{false};
    std::thread m_thread;
};

TEST_F(ObbDownload, ProgressLineShowsThePartReceived) {
    HalfServer half;
    // Replaces the address stored by SetUp, before the scene starts.
    platform::Settings::instance().SetString(InitScene::ObbServerURLKey,
                                             "http://127.0.0.1:" + std::to_string(half.port()) + "/obb");
    StartInit();
    RunUntilMode(InitMode::ObbDown);
    bool shown = false;
    for (int i = 0; i < 400 && !shown; ++i) {
        Step();
        // 375 of 1000 bytes gives 37.5%. The body stays incomplete while the connection is held,
        // so this value lasts until a frame draws it.
        shown = eng::Gui::Find("37.5%") != nullptr;
        if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(shown);
    EXPECT_NE(eng::Gui::Find(InitScene::DownloadText), nullptr);
    EXPECT_NEAR(scene()->wwwData->progress(), 0.375f, 1e-6f);

    // The cut-short body is a failed download, not a saved file.
    half.closeConnection();
    InitScene* s = scene();
    ASSERT_TRUE(StepUntil([s] { return s->wwwData == nullptr; }));
    EXPECT_EQ(s->downloadError(), InitScene::DownloadFailedText);
    EXPECT_FALSE(std::filesystem::exists(SavedObb()));
}

}  // namespace
