#include <CLI/CLI.hpp>

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "SocketServer.h"
#include "TestServer.h"

int main(int argc, char** argv) {
    CLI::App app{"Local game server (loopback only)"};
    int port = 0;
    std::string dataDir = "testdata";
    app.add_option("--port", port, "port on 127.0.0.1; 0 picks a free one")->check(CLI::Range(0, 65535));
    app.add_option("--data", dataDir, "fixture folder holding server/ and tables/");
    std::string storeKey;
    app.add_option("--store-key", storeKey, "the key the sandbox store signs purchases with (default: its test value)");
    bool exitWithParent = false;
    app.add_flag("--exit-with-parent", exitWithParent,
                 "stop when the process that started this one ends (a test program that crashed)");
    CLI11_PARSE(app, argc, argv);

    // Block the stop signals before any thread starts, so every thread inherits the mask and
    // only sigwait below receives them. A shell starts background jobs with SIGINT ignored, and
    // an ignored signal never reaches sigwait: take the default disposition back first.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    if (exitWithParent) {
        // A server outliving its test keeps the test's output open, and the test runner waits on it.
        const pid_t parent = getppid();
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) return 0;
    }

    testserver::TestServer server(dataDir);
    if (!storeKey.empty()) server.setStoreKey(storeKey);
    if (!server.start(port)) {
        std::fprintf(stderr, "testserver: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("testserver: listening on %s (server list %s, data %s)\n", server.baseUrl().c_str(),
                server.serverListUrl().c_str(), dataDir.c_str());
    std::printf("testserver: socket endpoint on 127.0.0.1:%d\n", server.socket().port());
    std::printf("port %d\n", server.port());
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
    server.stop();
    std::printf("testserver: stopped after %zu requests\n", server.requests().size());
    return 0;
}
