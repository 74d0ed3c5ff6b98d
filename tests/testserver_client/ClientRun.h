#pragma once
// Runs the built client program as a child process and reads its trace: the fixture of the tests
// that run the client end to end.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "test_support/TestData.h"

#ifndef RPG_CLIENT_PROGRAM
#error "RPG_CLIENT_PROGRAM (the client's path) comes from apps/client/CMakeLists.txt"
#endif

struct RunOutput {
    int exitCode = -1;
    std::string text;
    std::vector<std::string> lines;
};

// Runs the client with the fixture resources plus `args`, stdout and stderr together; unpaced with
// a limit that only stops a hung run (far above any run's frames on a loaded machine) unless
// `args` sets its own limit (and then paced, as a player runs it).
inline RunOutput RunClient(const std::vector<std::string>& args) {
    const std::filesystem::path data = TestDataDir();
    std::vector<std::string> argv = {RPG_CLIENT_PROGRAM, "--res", (data / "res").string(), "--testdata", data.string()};
    if (std::find(args.begin(), args.end(), "--timeout") == args.end())
        argv.insert(argv.end(), {"--unpaced", "--timeout", "600"});
    argv.insert(argv.end(), args.begin(), args.end());
    RunOutput out;
    int fds[2];
    if (pipe(fds) != 0) return out;
    const pid_t pid = fork();
    if (pid == 0) {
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
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.text.append(buf, size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::istringstream in(out.text);
    for (std::string line; std::getline(in, line);) out.lines.push_back(line);
    return out;
}

// The lines after "<prefix>: ", in order.
inline std::vector<std::string> Traced(const RunOutput& run, const std::string& prefix) {
    std::vector<std::string> out;
    const std::string lead = prefix + ": ";
    for (const std::string& line : run.lines)
        if (line.rfind(lead, 0) == 0) out.push_back(line.substr(lead.size()));
    return out;
}

inline bool NoErrorLines(const RunOutput& run) {
    return std::none_of(run.lines.begin(), run.lines.end(), [](const std::string& l) { return l.find("[error]") != std::string::npos; });
}

// The traced skin requests (719 BuySkn, 720 ChgSkn), in order.
inline std::vector<std::string> SkinRequests(const RunOutput& run) {
    std::vector<std::string> out;
    for (const std::string& r : Traced(run, "request"))
        if (r.find(" BuySkn") != std::string::npos || r.find(" ChgSkn") != std::string::npos) out.push_back(r);
    return out;
}

// The screen lines hold `order` in that order (others between); the first one missing, else empty.
inline std::string MissingInOrder(const std::vector<std::string>& screens, const std::vector<std::string>& order) {
    auto at = screens.begin();
    for (const std::string& s : order) {
        at = std::find(at, screens.end(), s);
        if (at == screens.end()) return s;
        ++at;
    }
    return {};
}

// The lines holding one of the leads ("screen: ", "request: " …), each from its lead on, in order.
inline std::vector<std::string> TracedFrom(const RunOutput& run, std::initializer_list<const char*> leads) {
    std::vector<std::string> out;
    for (const std::string& line : run.lines)
        for (const char* lead : leads)
            if (size_t at = line.find(lead); at != std::string::npos)
                out.push_back(std::string(lead) + line.substr(at + std::string(lead).size()));
    return out;
}

inline size_t RequestsWithId(const RunOutput& run, int id) {
    const std::string lead = std::to_string(id) + " ";
    const auto requests = Traced(run, "request");
    return size_t(std::count_if(requests.begin(), requests.end(),
                                [&](const std::string& r) { return r.rfind(lead, 0) == 0; }));
}


// A play script of testdata/play run as a player would start it, unpaced, with its snapshots
// written to `shots`.
inline RunOutput RunPlayScript(const std::string& script, const std::filesystem::path& data, const std::filesystem::path& shots) {
    return RunClient({"--lang", "en", "--country", "US", "--data", data.string(), "--play",
                      (TestDataDir() / "play" / script).string(), "--trace", "--unpaced", "--snapshot", shots.string()});
}

// The text tree of a snapshot ("0001-name.txt"), one line per shown object; "" when missing.
inline std::string SnapshotTree(const std::filesystem::path& shots, const std::string& file) {
    std::ifstream in(shots / file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first line of a snapshot tree that holds `needle`; "" when none.
inline std::string LineWith(const std::string& tree, const std::string& needle) {
    const size_t at = tree.find(needle);
    if (at == std::string::npos) return {};
    const size_t start = tree.rfind('\n', at) + 1;
    return tree.substr(start, tree.find('\n', at) - start);
}
