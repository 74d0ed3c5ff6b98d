// The client stopped at any moment (the intro, the table load, the login, the lobby; by its time
// limit, Ctrl-C, or reaching its goal) exits cleanly: with its final line, its exit code and no
// sanitizer report. It runs the AddressSanitizer build of the client when one is present.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "test_support/TempDir.h"
#include "test_support/TestData.h"

namespace {

struct ExitRun {
    int exitCode = -1;
    std::string text;
};

// Runs `program` with the fixture resources and `args`; when `interruptAfter` is given, sends
// Ctrl-C (SIGINT) as soon as the output so far holds that text.
ExitRun RunUntilDone(const std::string& program, const std::vector<std::string>& args, const std::string& interruptAfter) {
    const std::filesystem::path data = TestDataDir();
    std::vector<std::string> argv = {program, "--res", (data / "res").string(), "--testdata", data.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    ExitRun out;
    int fds[2];
    if (pipe(fds) != 0) return out;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        setenv("ASAN_OPTIONS", "detect_leaks=1:halt_on_error=1:abort_on_error=0", 1);
        setenv("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1", 1);
        std::vector<char*> raw;
        for (std::string& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        execv(raw[0], raw.data());
        _exit(127);
    }
    close(fds[1]);
    bool interrupted = interruptAfter.empty();
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) {
        out.text.append(buf, size_t(n));
        if (!interrupted && out.text.find(interruptAfter) != std::string::npos) {
            kill(pid, SIGINT);
            interrupted = true;
        }
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return out;
}

std::string ClientUnderTest() {
    const std::string asan = RPG_ASAN_CLIENT_PROGRAM;
    if (std::filesystem::exists(asan)) return asan;
    return {};
}

}  // namespace

TEST(ClientExit, StoppedAtAnyMomentItExitsWithoutASanitizerReport) {
    const std::string program = ClientUnderTest();
    if (program.empty()) GTEST_SKIP() << "no AddressSanitizer build of the client at " << RPG_ASAN_CLIENT_PROGRAM;
    struct Case {
        const char* moment;
        std::vector<std::string> args;
        std::string interruptAfter;
        int exitCode;
        const char* finalLine;
    };
    const std::vector<Case> cases = {
        {"time limit during the intro video", {"--until", "Menu", "--timeout", "0.4"}, "", 1,
         "client: stopped: Menu not reached in 0.4 s"},
        {"time limit during the logo", {"--until", "Menu", "--timeout", "3.5"}, "", 1,
         "client: stopped: Menu not reached in 3.5 s"},
        {"Ctrl-C during the intro video", {"--until", "Menu", "--trace"}, "client: data folder", 130,
         "client: interrupted"},
        {"Ctrl-C during the table load", {"--until", "Menu", "--trace", "--unpaced"}, "title: LoadTableData", 130,
         "client: interrupted"},
        {"Ctrl-C during the login", {"--until", "Menu", "--trace", "--unpaced"}, "title: MemberLogin", 130,
         "client: interrupted"},
        {"Ctrl-C in the lobby", {"--trace", "--unpaced"}, "main: Menu", 0, "client: interrupted"},
        {"the lobby reached", {"--until", "Menu", "--unpaced"}, "", 0, "client: reached Menu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        TempDir data;
        std::vector<std::string> args = {"--data", data.path().string(), "--lang", "en", "--country", "US"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        if (std::find(args.begin(), args.end(), "--timeout") == args.end()) args.insert(args.end(), {"--timeout", "120"});
        const ExitRun run = RunUntilDone(program, args, c.interruptAfter);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.text;
        EXPECT_NE(run.text.find(c.finalLine), std::string::npos) << run.text;
        EXPECT_EQ(run.text.find("AddressSanitizer"), std::string::npos) << run.text;
        EXPECT_EQ(run.text.find("LeakSanitizer"), std::string::npos) << run.text;
        EXPECT_EQ(run.text.find("runtime error:"), std::string::npos) << run.text;
    }
}
