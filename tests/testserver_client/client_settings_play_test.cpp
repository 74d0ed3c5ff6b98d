// The settings scripts run by the built client program against the local server: the settings
// window from the top bar, the system switches, the push settings sent on their way back, a coupon,
// the language changed with its restart; and a guest binding the server refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/TempDir.h"

namespace {

struct ScriptRun {
    RunOutput run;
    // The position of the first line equal to `line` from `from` on; lines.size() when none.
    size_t at(const std::string& line, size_t from = 0) const {
        return size_t(std::find(run.lines.begin() + std::ptrdiff_t(from), run.lines.end(), line) - run.lines.begin());
    }
    size_t end() const { return run.lines.size(); }
};

ScriptRun PlayScript(const char* name) {
    TempDir data;
    const std::string script = (TestDataDir() / "play" / name).string();
    return {RunClient({"--lang", "en", "--country", "US", "--data", data.path().string(), "--play", script, "--trace",
                       "--unpaced", "--timeout", "180"})};
}

}  // namespace

TEST(ClientSettingsPlay, SwitchesNotificationsRedeemsACouponAndRestartsInKorean) {
    const ScriptRun s = PlayScript("settings.txt");
    ASSERT_EQ(s.run.exitCode, 0) << s.run.text;
    const size_t options = s.at("screen: 125 OptionSetting_Window");
    const size_t push = s.at("screen: 154 PushOptionWindow", options);
    const size_t sent = s.at("request: 409 SetUserInfo", push);
    ASSERT_LT(sent, s.end()) << s.run.text;
    const size_t back = s.at("screen: 125 OptionSetting_Window", sent);
    EXPECT_LT(back, s.end()) << "the settings come back after the push settings";
    const size_t coupon = s.at("request: 422 GetCooponReward", back);
    const size_t language = s.at("request: 409 SetUserInfo", coupon);
    ASSERT_LT(language, s.end()) << s.run.text;
    EXPECT_LT(s.at("screen: 0 TitleUI", language), s.end()) << s.run.text;
    EXPECT_EQ(RequestsWithId(s.run, 409), 2u);
    EXPECT_EQ(RequestsWithId(s.run, 422), 1u);
    EXPECT_TRUE(NoErrorLines(s.run)) << s.run.text;
}

TEST(ClientSettingsPlay, ARefusedBindingSignsOutToTheTitle) {
    const ScriptRun s = PlayScript("settings_binding.txt");
    ASSERT_EQ(s.run.exitCode, 0) << s.run.text;
    const size_t bind = s.at("request: 307 ChgLgnChn");
    ASSERT_LT(bind, s.end()) << s.run.text;
    EXPECT_LT(s.at("screen: 0 TitleUI", bind), s.end()) << s.run.text;
    EXPECT_EQ(RequestsWithId(s.run, 307), 1u);
    EXPECT_TRUE(NoErrorLines(s.run)) << s.run.text;
}
