#include <gtest/gtest.h>

#include "platform/Log.h"

using namespace platform;

TEST(Log, CapturesLevelsAndGatesDebugLines) {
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
