#pragma once
// The guild screens against the local server: the client logged in as the fixture player (with or
// without a guild), the guild screens' trace kept, and the guild folder's fixtures at hand.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "net/NetManager.h"
#include "social/guild/GuildManager.h"
#include "app/TimeManager.h"
#include "engine/Clock.h"
#include "social/guild/screens/GuildWidgets.h"
#include "social/guild/screens/UI_Guild.h"
#include "social/guild/screens/UI_GuildBattle.h"
#include "testserver_stages/StageScreenHarness.h"
#include "ui/ScreenParts.h"

namespace guildfx {

// A lobby member row: user, slot, base coins, nick, hero, level, power, upgrade, evolution, VIP,
// user level, kills today, last login, kills total, dispatch time, made, looted.
inline JsonValue Member(int64_t user, const std::string& nick, int hero, int power,
                        const std::string& lastLogin = "2026-12-24 20:00:00") {
    return JsonValue::array({user, user % 100, 0, nick, hero, hero ? 20 : 0, power, 0, 1, 0, 20, 0, lastLogin, 0,
                             "2026-12-24 19:00:00", 0, 0});
}

// The guild lobby reply of "Wolves" with these members, led by `leader` with one sub-leader (or two).
inline std::string Lobby(const JsonValue& members, int64_t leader = 1001, int64_t sub = 1002, const std::string& notice = "Raid at eight.",
                         int64_t sub2 = 0) {
    const JsonValue data{{"ResultCode", 0}, {"GudNm", "Wolves"}, {"GudDec", "Friendly."}, {"GudNoti", notice},
                         {"GudRk", 12}, {"GudP", 3400}, {"GudUserID", leader}, {"Sub1UserID", sub}, {"Sub2UserID", sub2},
                         {"NowJoinFlg", 1}, {"MinUserLv", 20},
                         {"AllVgdLst", 0}, {"GudMemLst", members}, {"WtLst", 127}, {"GudExp", 500}, {"GudLv", 3}};
    return JsonDump(JsonValue{{"Data", data}});
}

}  // namespace guildfx

class GuildE2E : public StageScreenE2E {
protected:
    void SetUp() override {
        StageScreenE2E::SetUp();
        UI_Guild::onTrace = [this](std::string_view line) { trace.emplace_back(line); };
    }
    void TearDown() override {
        UI_Guild::onTrace = nullptr;
        eng::Clock::instance().useWallClock();
        StageScreenE2E::TearDown();
    }

    // A file of the guild fixture folder (or of its variants, "variants/…").
    static std::string GuildFile(const std::string& name) { return ReadFile(TestDataDir() / "server" / "guild" / name); }
    // Writes a reply into this test's copy of the guild folder (a keyed page, a new plain reply).
    void WriteGuildReply(const std::string& name, const std::string& text) {
        std::ofstream(data / "server" / "guild" / name) << text;
    }

    // Logs in at level 20 on the fixed Friday: without a guild, or as the shared lobby's leader who
    // has seen the guild's first-visit tutorial.
    void LogInAtTwenty(bool withGuild, std::vector<std::pair<std::string, std::string>> more = {}) {
        LogInOptions options;
        std::string user = withGuild ? Variant("GetUserInfo_lv20.json") : GuildFile("variants/GetUserInfo_noguild.json");
        const std::string flags = "\"TtlFlg\": 131075";
        if (withGuild) user.replace(user.find(flags), flags.size(), "\"TtlFlg\": " + std::to_string(131075 | 8192));
        options.replies = {{"GetSerTm", Variant("GetSerTm_1225.json")}, {"GetUserInfo", user}};
        for (auto& r : more) options.replies.push_back(std::move(r));
        LogIn(options);
    }

    size_t Count(const std::string& fragment) const {
        size_t n = 0;
        for (const std::string& line : trace) n += line.find(fragment) != std::string::npos;
        return n;
    }
    // Opens the guild main screen as the lobby's guild button does and waits for its guild.
    void OpenGuildMain() {
        const size_t loads = Requests("BldAlcLobby");
        UI().Dismiss_AllUI();
        UI().addBotUIMenu(UI_InfoType::GuildMain);
        ASSERT_TRUE(RunUntil([&] { return Requests("BldAlcLobby") > loads; }));
        ASSERT_TRUE(RunUntil([] { return Idle() && MainScreen() && !MainScreen()->memberIcons().empty(); }));
        Step(10);
    }
    // The game clock stopped at `when` (server time): the device clock is pinned so that the
    // measured gap gives that moment; it moves only when advanced.
    static void SetGameClock(const std::string& when) {
        const eng::DateTime target = TimeManager::ParseExact(when);
        eng::Clock& clock = eng::Clock::instance();
        // Pinned first, so that the device time and the game time below are read at one moment.
        clock.setFixed(clock.Now());
        clock.setFixed(clock.Now() + (target - TimeManager::GameNow()));
    }
    // Opens the guild main screen, then the battle tab by its tab button; inside the battle
    // window it waits for the match list.
    void OpenBattleLobby() {
        ASSERT_NO_FATAL_FAILURE(OpenGuildMain());
        const size_t asks = Requests("BldAlcMatchPtn");
        ASSERT_TRUE(Tap(MainScreen()->m_GuildTopMenu->m_aBtn[1]->object()));
        ASSERT_TRUE(RunUntil([] { return BattleLobby() != nullptr; }));
        if (BattleLobby()->battleTime()) {
            ASSERT_TRUE(RunUntil([&] { return Requests("BldAlcMatchPtn") > asks && BattleLobby()->checkArmed(); }));
        }
        Step(10);
    }
    static UI_GuildBattle* BattleLobby() { return dynamic_cast<UI_GuildBattle*>(UI().NowUiBase()); }

    // No request queued or on its way (the connecting overlay is down).
    static bool Idle() { return !NetManager::instance().IsPending(NetRequest::BldAlcLobby) && !NetManager::instance().IsPending(NetRequest::BldAlcChgOpt); }
    static UI_Guild* MainScreen() { return dynamic_cast<UI_Guild*>(UI().NowUiBase()); }
    // The newest popup's text with its line breaks as spaces.
    static std::string PopupLine() {
        std::string text = PopupText();
        for (char& c : text)
            if (c == '\n') c = ' ';
        return text;
    }
    size_t Requests(const std::string& name) const { return server->requests(name).size(); }

    std::vector<std::string> trace;
};
