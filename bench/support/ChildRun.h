#pragma once
// Runs `body` in a forked child and reads back what it measured: a trivially copyable record with a
// bool `ok`, returned as a default one when the child fails. The game's singletons live for one run,
// so a benchmark of whole client runs gives each its own process. The child's log goes to a file
// that is shown only when the child fails, so the report stays readable.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <type_traits>

namespace benchchild {

template <class M, class Body>
M InChild(Body&& body) {
    static_assert(std::is_trivially_copyable_v<M>, "the record crosses a pipe as bytes");
    int fds[2];
    if (pipe(fds) != 0) return {};
    std::FILE* log = std::tmpfile();
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        if (log) dup2(fileno(log), STDERR_FILENO);
        const M m = body();
        const ssize_t written = write(fds[1], &m, sizeof m);
        _exit(written == ssize_t(sizeof m) ? 0 : 1);
    }
    close(fds[1]);
    M m{};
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
    return ok ? m : M{};
}

}  // namespace benchchild
