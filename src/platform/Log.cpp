/*
 * Hands a line first, unescaped, to the innermost live capture and then, if its level reaches the
 * print threshold, in escaped form to a stderr logger. Live captures form a stack linked through
 * m_prev with g_capture as its top; g_mutex guards that pointer, and each capture's own mutex
 * guards its entries. The debug gate and the threshold are atomics, read without a lock.
 */
#include "platform/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <mutex>

#include "platform/Utf8.h"

namespace platform {

namespace {
std::mutex g_mutex;
LogCapture* g_capture = nullptr;
std::atomic<bool> g_debug{false};
std::atomic<int> g_printLevel{static_cast<int>(LogLevel::Info)};

spdlog::logger& logger() {
    static std::shared_ptr<spdlog::logger> s = [] {
        auto l = spdlog::stderr_color_mt("game");
        l->set_pattern("[%H:%M:%S.%e] [%l] %v");
        // Lets all three LogLevel values through, so g_printLevel alone decides what is printed.
        l->set_level(spdlog::level::info);
        return l;
    }();
    return *s;
}
}  // namespace

std::string TerminalSafe(std::string_view text) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    auto escaped = [&out](unsigned char c) {
        out += "\\x";
        // The high half comes first: byte 0x1B gives digits 1 and 11, written \x1b. The unsigned
        // parameter keeps bytes from 0x80 up from indexing below the table.
        out += kHex[c >> 4];
        out += kHex[c & 15];
    };
    for (size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const size_t len = Utf8SequenceAt(text.substr(i), cp);
        if (len == 0) {
            // One byte of a sequence that is no character; the next byte is looked at anew.
            escaped(static_cast<unsigned char>(text[i++]));
        } else if (IsControlCodePoint(cp)) {
            // C0, DEL and C1 (U+009B alone starts a terminal's control sequence).
            for (size_t k = 0; k < len; ++k) escaped(static_cast<unsigned char>(text[i + k]));
            i += len;
        } else if (cp == '\\') {
            // Doubling keeps the output unambiguous: a typed \x1b comes out as \\x1b, unlike a
            // real escape byte.
            out += "\\\\";
            ++i;
        } else {
            out.append(text.substr(i, len));
            i += len;
        }
    }
    return out;
}

struct LogCapture::Impl {
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
};

void Log::Write(LogLevel level, std::string_view line) {
    {
        // Held through push, so a capture ending on another thread cannot unlink and free itself
        // midway. Released before printing, which needs no capture.
        std::lock_guard lock(g_mutex);
        if (g_capture) g_capture->push(level, line);
    }
    if (static_cast<int>(level) < g_printLevel.load()) return;
    const std::string shown = TerminalSafe(line);
    switch (level) {
        // The text is an argument, not the format string, so braces in it print as they are.
        case LogLevel::Info: logger().info("{}", shown); break;
        case LogLevel::Warning: logger().warn("{}", shown); break;
        case LogLevel::Error: logger().error("{}", shown); break;
    }
}

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Debug(std::string_view line) {
    // Stored as Info: captures count it as such, and a print level of Warning hides it.
    if (g_debug.load()) Write(LogLevel::Info, line);
}
void Log::SetDebug(bool on) { g_debug.store(on); }
bool Log::DebugEnabled() { return g_debug.load(); }
void Log::SetPrintLevel(LogLevel level) { g_printLevel.store(static_cast<int>(level)); }

LogCapture::LogCapture() : m_impl(new Impl) {
    std::lock_guard lock(g_mutex);
    m_prev = g_capture;
    g_capture = this;
}

LogCapture::~LogCapture() {
    {
        std::lock_guard lock(g_mutex);
        // Captures must end in reverse order of creation, because this puts back the pointer saved
        // at construction.
        g_capture = m_prev;
    }
    delete m_impl;
}

void LogCapture::push(LogLevel level, std::string_view text) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->entries.push_back({level, std::string(text)});
}

std::vector<LogEntry> LogCapture::entries() const {
    std::lock_guard lock(m_impl->mutex);
    // A copy made under the lock, so the caller can walk it while other threads log.
    return m_impl->entries;
}

bool LogCapture::contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(m_impl->mutex);
    for (const auto& e : m_impl->entries)
        if (e.level == level && e.text == text) return true;
    return false;
}

bool LogCapture::containsSubstr(std::string_view fragment) const {
    std::lock_guard lock(m_impl->mutex);
    for (const auto& e : m_impl->entries)
        if (e.text.find(fragment) != std::string::npos) return true;
    return false;
}

size_t LogCapture::count(LogLevel level) const {
    std::lock_guard lock(m_impl->mutex);
    size_t n = 0;
    for (const auto& e : m_impl->entries) n += e.level == level;
    return n;
}

void LogCapture::clear() {
    std::lock_guard lock(m_impl->mutex);
    m_impl->entries.clear();
}

}  // namespace platform
