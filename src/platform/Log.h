#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

// The platform log. Lines always reach the process log (stderr); tests can also capture them.
// Debug lines are extra diagnostics that only appear while the debug gate is open.
class Log {
public:
    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    // Written at information level, only while the debug gate is open.
    static void Debug(std::string_view line);
    static void SetDebug(bool on);
    static bool DebugEnabled();

    // Lines below this level are not printed (they are still captured).
    static void SetPrintLevel(LogLevel level);
};

// `text` as it may be printed to a terminal: control characters (C0, DEL and C1) and every byte
// that is not part of well-formed UTF-8 written as \xNN, and a backslash as \\, so that text from
// outside can neither move the cursor, clear the screen nor forge a line of its own. Every other
// character is kept byte for byte.
std::string TerminalSafe(std::string_view text);

struct LogEntry {
    LogLevel level;
    std::string text;
};

// Records every line written while it lives; nests (the innermost capture sees the lines).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> entries() const;
    bool contains(LogLevel level, std::string_view text) const;   // exact line
    bool containsSubstr(std::string_view fragment) const;
    size_t count(LogLevel level) const;
    void clear();

private:
    friend class Log;
    void push(LogLevel level, std::string_view text);
    LogCapture* m_prev = nullptr;
    struct Impl;
    Impl* m_impl;
};

}  // namespace platform
