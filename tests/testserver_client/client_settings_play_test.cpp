// The settings script run by the built client program against the local server: the settings
// window from the top bar, the system switches, the push settings sent on their way back, and the
// window closed again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/TempDir.h"

TEST(ClientSettingsPlay, SwitchesSoundLowSpecAndNotificationsByTaps) {
    TempDir data;
    const std::string script = (TestDataDir() / "play" / "settings.txt").string();
    const RunOutput run = RunClient({"--lang", "en", "--country", "US", "--data", data.path().string(), "--play", script,
                                     "--trace", "--unpaced", "--timeout", "180"});
    ASSERT_EQ(run.exitCode, 0) << run.text;
    auto at = [&run](const std::string& line, size_t from = 0) {
        return std::find(run.lines.begin() + std::ptrdiff_t(from), run.lines.end(), line) - run.lines.begin();
    };
    const auto end = run.lines.end() - run.lines.begin();
    const auto options = at("screen: 125 OptionSetting_Window");
    const auto push = at("screen: 154 PushOptionWindow", size_t(options));
    const auto sent = at("request: 409 SetUserInfo", size_t(push));
    ASSERT_LT(options, end) << run.text;
    ASSERT_LT(push, end) << run.text;
    ASSERT_LT(sent, end) << run.text;
    EXPECT_LT(at("screen: 125 OptionSetting_Window", size_t(sent)), end) << "the settings come back after the push settings";
    EXPECT_EQ(RequestsWithId(run, 409), 1u);
    for (const std::string& line : run.lines) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
}

TEST(ClientSettingsPlay, ARefusedBindingSignsOutToTheTitle) {
    TempDir data;
    const std::string script = (TestDataDir() / "play" / "settings_binding.txt").string();
    const RunOutput run = RunClient({"--lang", "en", "--country", "US", "--data", data.path().string(), "--play", script,
                                     "--trace", "--unpaced", "--timeout", "180"});
    ASSERT_EQ(run.exitCode, 0) << run.text;
    auto at = [&run](const std::string& line, size_t from = 0) {
        return std::find(run.lines.begin() + std::ptrdiff_t(from), run.lines.end(), line) - run.lines.begin();
    };
    const auto end = run.lines.end() - run.lines.begin();
    const auto bind = at("request: 307 ChgLgnChn");
    ASSERT_LT(bind, end) << run.text;
    EXPECT_LT(at("screen: 0 TitleUI", size_t(bind)), end) << run.text;
    EXPECT_EQ(RequestsWithId(run, 307), 1u);
    for (const std::string& line : run.lines) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
}
