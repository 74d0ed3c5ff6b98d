// The new player's road as the client program plays it with --new-player: a fresh guest account
// from the first scene through the first lobby's tutorial, the lost first battle and its hints, the
// first hero pick, the first boss and the event picture, back to the lobby, then stages 1-1 and
// 1-2. Frames run unpaced (game time still advances 1/30 s a frame); only transfers are waited for.
//
//   bench_new_player            (fixtures: $RPG_TESTDATA_DIR, else the source tree's)
//
// Three runs (one in the short mode), each in a child process of its own because the game's
// singletons live for one run. Prints each run's wall time and frames; exits with 1 when a run does
// not reach its end, takes more than 60 s, or prints other tutorial key lines than the first run.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "BenchMode.h"
#include "ClientDriver.h"
#include "platform/Log.h"

namespace {

constexpr double kLimitMs = 60000.0;
const int kRuns = benchmode::Count(3);

std::filesystem::path TestData() {
    if (const char* env = std::getenv("RPG_TESTDATA_DIR"); env && *env) return env;
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "testdata";
}

struct Measure {
    bool ok = false;
    double ms = 0.0;
    long long frames = 0;
    // The tutorial key lines ("tuto: start <key>", "tuto: end <key>"), hashed in order, and how many.
    std::uint64_t keyHash = 14695981039346656037ull;
    int keyLines = 0;
};

void Fold(Measure& m, std::string_view line) {
    for (unsigned char c : line) {
        m.keyHash ^= c;
        m.keyHash *= 1099511628211ull;
    }
    m.keyHash ^= '\n';
    m.keyHash *= 1099511628211ull;
    ++m.keyLines;
}

Measure Road() {
    platform::Log::SetPrintLevel(platform::LogLevel::Error);
    Measure m;
    clientdriver::Options options;
    options.resDir = TestData() / "res";
    options.testDataDir = TestData();
    options.newPlayer = true;
    options.language = "en";
    options.country = "US";
    options.paced = false;
    options.trace = true;
    options.timeoutSeconds = 300.0;
    options.out = [&m](std::string_view line) {
        if (line.rfind("tuto: start ", 0) == 0 || line.rfind("tuto: end ", 0) == 0) Fold(m, line);
    };
    clientdriver::ClientDriver driver(std::move(options));
    const clientdriver::Result result = driver.Run();
    if (!result.reached) std::fprintf(stderr, "bench_new_player: %s\n", result.message.c_str());
    m.ok = result.reached && result.exitCode == 0;
    m.ms = result.wallMs;
    m.frames = result.frames;
    return m;
}

// One run in a forked child; its log is shown only when it fails.
Measure InChild() {
    int fds[2];
    if (pipe(fds) != 0) return {};
    std::FILE* log = std::tmpfile();
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        if (log) dup2(fileno(log), STDERR_FILENO);
        const Measure m = Road();
        const ssize_t written = write(fds[1], &m, sizeof m);
        _exit(written == ssize_t(sizeof m) ? 0 : 1);
    }
    close(fds[1]);
    Measure m;
    const ssize_t got = read(fds[0], &m, sizeof m);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const bool ok = got == ssize_t(sizeof m) && m.ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ok && log) {
        std::rewind(log);
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, log)) > 0;) std::fwrite(buf, 1, n, stderr);
    }
    if (log) std::fclose(log);
    if (!ok) m.ok = false;
    return m;
}

}  // namespace

int main() {
    int failures = 0;
    Measure first;
    for (int run = 1; run <= kRuns; ++run) {
        const Measure m = InChild();
        if (!m.ok) {
            std::printf("run %d: the road did not reach its end\n", run);
            ++failures;
            continue;
        }
        std::printf("run %d: %lld frames, %.1f ms wall (limit %.0f ms), %d tutorial key lines\n", run, m.frames, m.ms,
                    kLimitMs, m.keyLines);
        if (!benchmode::TimeLimitMet(m.ms <= kLimitMs)) {
            std::printf("run %d: over the limit\n", run);
            ++failures;
        }
        if (!first.ok) {
            first = m;
        } else if (m.keyHash != first.keyHash || m.keyLines != first.keyLines) {
            std::printf("run %d: its tutorial key lines differ from run 1's\n", run);
            ++failures;
        }
    }
    if (first.ok && first.keyLines == 0) {
        std::printf("no tutorial key line was printed: the road played no tutorial\n");
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
