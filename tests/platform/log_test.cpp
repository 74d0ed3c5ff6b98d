/*
 * Checks what LogCapture records of the static Log calls, and how TerminalSafe rewrites a line.
 * The print level and debug switch belong to Log itself, not to a capture, so the first test puts
 * them back when it is done.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"

using namespace platform;

TEST(Log, CapturesLevelsAndGatesDebugLines) {
    // The print level limits printing only: the capture below still receives the info and warning
    // lines. The debug switch acts earlier, so a hidden debug line reaches no capture, and a shown
    // one is recorded as Info.
    Log::SetPrintLevel(LogLevel::Error);
    LogCapture log;
    Log::Info("info line");
    Log::Warning("warn line");
    Log::Error("error line");
    EXPECT_TRUE(log.contains(LogLevel::Info, "info line"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "warn line"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "error line"));
    EXPECT_FALSE(log.contains(LogLevel::Info, "error line"));

    Log::SetDebug(false);
    Log::Debug("hidden");
    EXPECT_FALSE(log.containsSubstr("hidden"));
    Log::SetDebug(true);
    Log::Debug("shown");
    Log::SetDebug(false);
    EXPECT_TRUE(log.contains(LogLevel::Info, "shown"));
    Log::SetPrintLevel(LogLevel::Info);
}

// The newest living capture takes the lines. The inner scope must close before the outer one
// records again.
TEST(Log, NestedCaptureSeesItsOwnLinesOnly) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::Error("inside");
        EXPECT_EQ(inner.count(LogLevel::Error), 1u);
    }
    Log::Error("outside");
    EXPECT_FALSE(outer.containsSubstr("inside"));
    EXPECT_TRUE(outer.containsSubstr("outside"));
}

// What a --trace terminal gets of a line from outside: controls and every byte outside well-formed
// UTF-8 as \xNN, characters untouched.
TEST(TerminalSafe, EscapesControlsAndEveryInvalidUtf8ByteAndKeepsCharacters) {
    struct Case {
        const char* what;
        std::string in;
        std::string out;
    };
    // Some literals are split because a hex escape swallows every hex digit after it: "\x9b31m"
    // would not be the byte 9b followed by "31m". Backslashes are doubled so that a typed \x0a
    // cannot pass for an escaped line feed.
    const Case cases[] = {
        {"C0: escape, clear screen, bell", "Ab\x1b[2J\x07", "Ab\\x1b[2J\\x07"},
        {"line feed and DEL", "a\nb\x7f", "a\\x0ab\\x7f"},
        {"C1 as UTF-8 (U+0085, U+009B)", "x\xc2\x85y\xc2\x9b", "x\\xc2\\x85y\\xc2\\x9b"},
        {"C1 as a single byte", "\x9b" "31m", "\\x9b31m"},
        {"lone continuation bytes", "a\x80\xbf" "b", "a\\x80\\xbfb"},
        {"overlong slash and NUL", "\xc0\xaf\xe0\x80\xaf\xc0\x80", "\\xc0\\xaf\\xe0\\x80\\xaf\\xc0\\x80"},
        {"surrogate and past U+10FFFF", "\xed\xa0\x80\xf4\x90\x80\x80",
         "\\xed\\xa0\\x80\\xf4\\x90\\x80\\x80"},
        {"lead byte without its continuation", "\xe2" "A", "\\xe2A"},
        {"a sequence cut at the end", "ok\xf0\x9f\x98", "ok\\xf0\\x9f\\x98"},
        {"backslash", "a\\b", "a\\\\b"},
        {"Hangul, emoji and U+00A0 unchanged", "\xea\xb0\x80\xed\x9e\xa3 \xf0\x9f\x98\x80\xc2\xa0",
         "\xea\xb0\x80\xed\x9e\xa3 \xf0\x9f\x98\x80\xc2\xa0"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::TerminalSafe(c.in), c.out) << c.what;
}
