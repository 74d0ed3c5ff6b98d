#pragma once
// Tells whether anything in the system opened or read a file while the watch lived (inotify), so
// a test can show that an address naming the file opened nothing.
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>

class OpenWatch {
public:
    explicit OpenWatch(const std::filesystem::path& file) {
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0) m_watch = inotify_add_watch(m_fd, file.c_str(), IN_OPEN | IN_ACCESS);
    }
    ~OpenWatch() {
        if (m_fd >= 0) close(m_fd);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    bool watching() const { return m_fd >= 0 && m_watch >= 0; }
    // Whether an open or read of the file happened since the watch began.
    bool opened() const {
        alignas(inotify_event) char buf[4096];
        return read(m_fd, buf, sizeof buf) > 0;
    }

private:
    int m_fd = -1;
    int m_watch = -1;
};
