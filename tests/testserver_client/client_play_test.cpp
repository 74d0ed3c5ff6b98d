// Play scripts run by the built client program: the shipped stage script against the built-in one
// of --stage, the title passed by the script itself, and the failing lines, each stopping the run
// with its line, its reason and what the screen shows, leaving the data folder as a normal run does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ClientRun.h"
#include "net/LocalServer.h"
#include "platform/Settings.h"
#include "test_support/TempDir.h"

namespace {

const std::vector<std::string> kAccount = {"--lang", "en", "--country", "US"};

std::vector<std::string> With(std::vector<std::string> args) {
    args.insert(args.begin(), kAccount.begin(), kAccount.end());
    return args;
}

std::filesystem::path WriteScript(const TempDir& dir, const std::string& text) {
    const std::filesystem::path path = dir.path() / "script.txt";
    std::ofstream(path) << text;
    return path;
}

// The paths under a folder, relative to it.
std::set<std::string> Listing(const std::filesystem::path& folder) {
    std::set<std::string> out;
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec))
        out.insert(std::filesystem::relative(entry.path(), folder).string());
    return out;
}

// Every trace line but the screen trace, by kind, in order.
const char* const kTraceKinds[] = {"main", "title", "request", "popup", "press", "stage", "battle", "outcome"};

// The run's one outcome is a win and its last screen the normal map.
void ExpectWonOnceBackOnTheMap(const RunOutput& play) {
    const auto outcome = Traced(play, "outcome");
    ASSERT_EQ(outcome.size(), 1u) << play.text;
    EXPECT_EQ(outcome[0].rfind("won,", 0), 0u) << outcome[0];
    const auto screens = Traced(play, "screen");
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens.back(), "18 NormalWorld") << play.text;
}

}  // namespace

TEST(ClientPlay, TheStageScriptPrintsTheStageTracePlusItsScreensAndEndsBackOnTheMap) {
    TempDir stageData, playData;
    const RunOutput stage = RunClient(With({"--data", stageData.path().string(), "--stage", "69", "--trace"}));
    ASSERT_EQ(stage.exitCode, 0) << stage.text;
    const std::string script = (TestDataDir() / "play" / "stage69.txt").string();
    const RunOutput play = RunClient(With({"--data", playData.path().string(), "--play", script, "--trace"}));
    ASSERT_EQ(play.exitCode, 0) << play.text;
    EXPECT_EQ(play.lines.back().rfind("client: script " + script + " played to its end", 0), 0u) << play.text;

    for (const char* kind : kTraceKinds) EXPECT_EQ(Traced(play, kind), Traced(stage, kind)) << kind << "\n" << play.text;
    EXPECT_EQ(Traced(play, "outcome"),
              std::vector<std::string>{"won, 3 stars, exp +180, gold +1200, items 28:1 x3, 29:101 x2, 30:17 x1, 35:65 x1"});
    // The same driver notes the same screens either way: title, lobby, the map, the stage's two
    // screens and the question, the battle and its result, the map again.
    // A popup's close ends its animation on game time while the screens move on when a reply
    // arrives, so where a "-popup" line falls among them follows request timing: they are
    // compared apart from the rest.
    const auto screens = Traced(play, "screen");
    const auto stageScreens = Traced(stage, "screen");
    auto split = [](const std::vector<std::string>& lines, bool closes) {
        std::vector<std::string> out;
        for (const std::string& l : lines)
            if ((l.rfind("-popup ", 0) == 0) == closes) out.push_back(l);
        return out;
    };
    EXPECT_EQ(split(screens, false), split(stageScreens, false)) << play.text;
    EXPECT_EQ(split(screens, true), split(stageScreens, true)) << play.text;
    for (const char* shown : {"0 TitleUI", "-0 TitleUI", "24 Lobby_Menu", "18 NormalWorld", "31 NormalStageInfoEnter",
                              "33 NormalStageSetPartyEnter", "popup 0 NormalPop", "-popup 0 NormalPop", "3 InGameUI",
                              "38 BattleWin", "-38 BattleWin"})
        EXPECT_NE(std::find(screens.begin(), screens.end(), shown), screens.end()) << shown << "\n" << play.text;
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens.back(), "18 NormalWorld") << play.text;
    auto at = [&](const std::string& line) {
        return std::find(play.lines.begin(), play.lines.end(), line) - play.lines.begin();
    };
    const auto outcome = at("outcome: " + Traced(play, "outcome").front());
    EXPECT_LT(at("screen: 38 BattleWin"), outcome);
    EXPECT_LT(outcome, at("screen: -38 BattleWin"));
    // The tap on the map opens the information screen, which the step then sees on top.
    EXPECT_LT(at("stage: tap on 69"), at("screen: 31 NormalStageInfoEnter"));
    EXPECT_LT(at("screen: 31 NormalStageInfoEnter"), at("stage: 69 information screen"));
}

TEST(ClientPlay, AScriptDoesNotGoWithUntilOrStage) {
    const std::string script = (TestDataDir() / "play" / "stage69.txt").string();
    for (const char* other : {"--until", "--stage"}) {
        const RunOutput run = RunClient({"--play", script, other, std::string(other) == "--until" ? "Menu" : "69"});
        EXPECT_EQ(run.exitCode, 2) << run.text;
        EXPECT_NE(run.text.find("--play cannot be used with --until or --stage"), std::string::npos) << run.text;
    }
}

TEST(ClientPlay, TitleManualLeavesTheTitleToTheScript) {
    TempDir data, dir;
    const auto script = WriteScript(dir,
                                    "title manual\n"
                                    "tap btn_PlatformView within 60   # the sign-in view\n"
                                    "tap btn_Guest\n"
                                    "answer btn_Yes      # play as a guest?\n"
                                    "tap btn_Start within 60\n"
                                    "wait state Menu\n");
    const RunOutput run = RunClient(With({"--data", data.path().string(), "--play", script.string(), "--trace"}));
    ASSERT_EQ(run.exitCode, 0) << run.text;
    // The title player pressed nothing: the presses were the script's.
    EXPECT_TRUE(Traced(run, "press").empty()) << run.text;
    EXPECT_EQ(Traced(run, "popup"), std::vector<std::string>{"NormalPop btn_Yes"}) << run.text;
    EXPECT_EQ(Traced(run, "main").back(), "Menu");
}

TEST(ClientPlay, AFailingLineStopsTheRunWithItsLineItsReasonAndTheScreen) {
    // The stage's information screen, its party screen, the question when starting with few heroes.
    const std::string toInfo = "stage 69\nwait screen NormalStageInfoEnter\n";
    const std::string toParty = toInfo + "tap StageStart\nparty\n";
    const std::string toQuestion = toParty + "tap StageStart\nwait popup NormalPop\n";
    struct Case {
        const char* what;
        std::string script;  // empty: --play names a file that does not exist
        int line;
        std::string reason;
        std::string shown;      // a part of the screen report; empty for a script refused before the run
        bool slowStart = false;  // the stage start's reply is held back for 3 s
    };
    const Case cases[] = {
        {"unknown control", "wait state Menu\ntap NoSuchButton within 0.5\n", 2,
         "limit passed (0.5 s): no such control", "top screen 24 Lobby_Menu"},
        {"ambiguous control", toParty + "tap Collider within 0.5\n", 5,
         "several: Hero_1/Collider, Hero_2/Collider", "top screen 33 NormalStageSetPartyEnter (tappable: "},
        {"hidden control", toInfo + "tap RequestBtn within 0.5\n", 3, "hidden",
         "top screen 31 NormalStageInfoEnter (tappable: "},
        {"input off", toQuestion + "answer btn_Yes\ntap StageStart within 0.5\n", 8, "input off",
         "input off; top screen 33 NormalStageSetPartyEnter", true},
        {"under a popup", toQuestion + "tap StageStart within 0.5\n", 7, "under popup NormalPop",
         // Under the popup nothing of the screen can be reached.
         "top screen 33 NormalStageSetPartyEnter (tappable: none); popup 0 NormalPop (tappable: btn_Yes, btn_No)"},
        {"a wait past its limit", "wait state Menu\nwait screen LobbyShopUI within 0.5\n", 2, "limit passed (0.5 s)",
         "top screen 24 Lobby_Menu"},
        {"a request not sent", "wait state Menu\nexpect request StgStart within 0.5\n", 2,
         "limit passed (0.5 s): request not sent", "top screen 24 Lobby_Menu"},
        {"a payload member differing", toQuestion + "answer btn_Yes\nexpect request StgStart StgIdx=70\n", 8,
         "sent with other values: StgIdx=69 (expected 70)", "top screen"},
        {"a bad command", "wait state Menu\n\n# a comment\njump 3\n", 4, "unknown command \"jump\"", ""},
        {"a bad argument", "wait screen Nowhere\n", 1, "unknown screen \"Nowhere\" (usage: wait screen <id or name>)", ""},
        {"a reply line after a command", "wait state Menu\nreply StgEnd end.json\n", 2,
         "\"reply\" lines come before every other command", ""},
        {"a setting line after a command", "wait state Menu\nsetting LowMode 1\n", 2,
         "\"setting\" lines come before every other command", ""},
        {"a setting's blanks unquoted", "setting Note two words\n", 1, "a value with blanks goes in double quotes", ""},
        {"if shown without a control", "wait screen LobbyShopUI if shown\n", 1,
         "\"if shown\" goes with a line that names a control", ""},
        {"a missing script", "", 0, "cannot read the script", ""},
    };
    nettest::LocalServer server(TestDataDir());
    ASSERT_TRUE(server.running()) << server.startError();
    // A normal run's data folder, to compare with: with the in-process server and with that one.
    auto normalListing = [](std::vector<std::string> args) {
        TempDir normalData;
        args.insert(args.end(), {"--data", normalData.path().string(), "--until", "Menu"});
        EXPECT_EQ(RunClient(With(args)).exitCode, 0);
        return Listing(normalData.path());
    };
    const std::set<std::string> normal = normalListing({});
    const std::set<std::string> normalWithServer = normalListing({"--server", server.serverListUrl()});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir data, dir;
        const std::filesystem::path script = c.script.empty() ? dir.path() / "none.txt" : WriteScript(dir, c.script);
        std::vector<std::string> args = With({"--data", data.path().string(), "--play", script.string(), "--trace"});
        if (c.slowStart) {
            ASSERT_TRUE(server.clearFaults());
            ASSERT_TRUE(server.setFault("StgStart", "delay", 3000, 1));
            args.insert(args.end(), {"--server", server.serverListUrl()});
        }
        const RunOutput run = RunClient(args);
        EXPECT_EQ(run.exitCode, 1) << run.text;
        const std::string& last = run.lines.empty() ? std::string() : run.lines.back();
        const std::string where = c.line > 0 ? script.string() + ":" + std::to_string(c.line) + ": " : script.string();
        EXPECT_EQ(last.rfind("client: stopped: ", 0), 0u) << run.text;
        EXPECT_NE(last.find(where), std::string::npos) << run.text;
        EXPECT_NE(last.find(c.reason), std::string::npos) << run.text;
        if (!c.shown.empty()) {
            EXPECT_NE(last.find(c.shown), std::string::npos) << run.text;
            // Stopped in the middle of the game, the run leaves the folder as a normal run does.
            EXPECT_EQ(Listing(data.path()), c.slowStart ? normalWithServer : normal) << run.text;
        } else {
            // Refused before the start: nothing was written.
            EXPECT_TRUE(Listing(data.path()).empty()) << run.text;
        }
    }
}

TEST(ClientPlay, SnapshotsAreTakenAtSnapshotLinesAndWithEveryScreenWhenTheStackOrTopPopupChanges) {
    TempDir data, dir;
    const auto script = WriteScript(dir, "stage 69\nwait screen NormalStageInfoEnter\nsnapshot info\n");
    const std::filesystem::path shots = dir.path() / "shots";
    const RunOutput run = RunClient(With({"--data", data.path().string(), "--play", script.string(), "--snapshot",
                                          shots.string(), "--snapshot-every-screen"}));
    ASSERT_EQ(run.exitCode, 0) << run.text;
    std::vector<std::string> names;  // the pictures, in their numbered order
    for (const std::string& file : Listing(shots))
        if (std::filesystem::path(file).extension() == ".png") names.push_back(std::filesystem::path(file).stem().string());
    ASSERT_GE(names.size(), 4u) << run.text;
    EXPECT_EQ(names.front(), "0001-TitleUI");
    auto numbered = [](size_t n, const char* name) {
        char text[64];
        std::snprintf(text, sizeof text, "%04zu-%s", n, name);
        return std::string(text);
    };
    const size_t n = names.size();
    EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()),
              (std::vector<std::string>{numbered(n - 2, "NormalWorld"), numbered(n - 1, "NormalStageInfoEnter"),
                                        numbered(n, "info")}))
        << run.text;
    // The script's own snapshot holds the information screen's start button.
    std::ifstream tree(shots / (names.back() + ".txt"));
    const std::string text((std::istreambuf_iterator<char>(tree)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("StageStart"), std::string::npos) << text;

    // Without a folder a snapshot line has nothing to do and passes.
    TempDir otherData;
    const RunOutput plain = RunClient(With({"--data", otherData.path().string(), "--play", script.string()}));
    EXPECT_EQ(plain.exitCode, 0) << plain.text;
}

TEST(ClientPlay, TheStatusStageScriptShowsPulsesAuraPassesSpecialSkillsAndOrbsAndEndsBackOnTheMap) {
    TempDir data;
    const std::string script = (TestDataDir() / "play" / "status_stage.txt").string();
    const RunOutput play = RunClient(With({"--data", data.path().string(), "--play", script, "--trace", "--unpaced"}));
    ASSERT_EQ(play.exitCode, 0) << play.text;
    EXPECT_TRUE(NoErrorLines(play)) << play.text;
    // Every kind of pulse the party deals and takes: "<unit key> <kind> <amount>", amounts above 0.
    std::set<std::string> pulses;
    for (const std::string& line : Traced(play, "dot")) {
        std::istringstream in(line);
        int64_t key = 0, amount = 0;
        std::string kind;
        ASSERT_TRUE(in >> key >> kind >> amount) << line;
        EXPECT_GT(amount, 0) << line;
        pulses.insert(kind);
    }
    EXPECT_EQ(pulses, (std::set<std::string>{"Bleeding", "Burn", "Heal", "PoisonDamage"}));
    EXPECT_FALSE(Traced(play, "aura").empty()) << play.text;
    EXPECT_FALSE(Traced(play, "spskill").empty()) << play.text;
    // A soul orb charges its killer 12 s on arrival, one for each monster the heroes fell.
    const auto orbs = Traced(play, "orb");
    EXPECT_GE(orbs.size(), 10u);
    for (const std::string& orb : orbs) EXPECT_NE(orb.find(" +12"), std::string::npos) << orb;
    ExpectWonOnceBackOnTheMap(play);
}

// The displacement party's stage: every kind of move, form, copy and look reaches the trace, each
// line naming its units by their trace keys, and the stage is cleared back to the map.
TEST(ClientPlay, TheMovesStageScriptShowsPushesPullsSwapsFormsCopiesAndLooksAndEndsBackOnTheMap) {
    TempDir data;
    const std::string script = (TestDataDir() / "play" / "moves_stage.txt").string();
    const RunOutput play = RunClient(With({"--data", data.path().string(), "--play", script, "--trace", "--unpaced"}));
    ASSERT_EQ(play.exitCode, 0) << play.text;
    EXPECT_TRUE(NoErrorLines(play)) << play.text;
    for (const char* kind : {"knockback", "push", "grab", "swap", "attach", "form", "copy", "look", "spa", "moved"})
        EXPECT_FALSE(Traced(play, kind).empty()) << kind;
    // Forms are frogs (1) and Jangsi (2): "<unit> <form>", or "end <unit>".
    std::set<std::string> forms;
    for (const std::string& line : Traced(play, "form"))
        if (line.rfind("end ", 0) != 0) forms.insert(line.substr(line.rfind(' ') + 1));
    EXPECT_TRUE(forms.count("1") && forms.count("2")) << play.text;
    ExpectWonOnceBackOnTheMap(play);
}

// The summon stage from the lobby: the traps warn and fire, the boss summons, a fallen hero is
// raised with 30 % of its HP, the stage is won and the map is back.
TEST(ClientPlay, TheSummonStageShowsItsTrapsAndSummonsAndIsWon) {
    TempDir data;
    const std::string script = (TestDataDir() / "play" / "summon_stage.txt").string();
    const RunOutput play = RunClient(With({"--data", data.path().string(), "--play", script, "--trace", "--unpaced"}));
    ASSERT_EQ(play.exitCode, 0) << play.text;
    EXPECT_TRUE(NoErrorLines(play)) << play.text;
    std::set<std::string> warned, fired;
    for (const std::string& line : Traced(play, "trap")) {
        if (line.rfind("warn ", 0) == 0) warned.insert(line.substr(5));
        if (line.rfind("fire ", 0) == 0) fired.insert(line.substr(5));
    }
    EXPECT_EQ(warned, (std::set<std::string>{"1"})) << play.text;
    EXPECT_EQ(fired, (std::set<std::string>{"0", "1"})) << play.text;
    EXPECT_FALSE(Traced(play, "summon").empty()) << play.text;
    const auto revived = Traced(play, "revive");
    ASSERT_FALSE(revived.empty()) << play.text;
    for (const std::string& line : revived) EXPECT_TRUE(line.ends_with(" 30")) << line;
    EXPECT_LT(play.text.find("revive: "), play.text.find("outcome: ")) << play.text;
    ExpectWonOnceBackOnTheMap(play);
}

// The comic waves open the battle on comic 1: its five speeches in file order, each traced once
// typed (the second completed by the script's tap), the close, then the story and the boss fight.
TEST(ClientPlay, TheComicScriptTypesFiveSpeechesAndClosesBeforeTheFight) {
    TempDir data;
    const std::string script = (TestDataDir() / "play" / "comic.txt").string();
    const RunOutput play = RunClient(With({"--data", data.path().string(), "--play", script, "--trace", "--unpaced"}));
    ASSERT_EQ(play.exitCode, 0) << play.text;
    EXPECT_TRUE(NoErrorLines(play)) << play.text;
    const std::vector<std::string> expected = {
        "1 0 The golem wakes!", "1 1 <color=#ffd24a>Hold</color> the line, all of you.",
        "1 2 Its stone skin\\\\nshrugs off our blades.", "1 3 Then strike the runes.", "1 4 Go!", "end 1"};
    EXPECT_EQ(Traced(play, "comic"), expected) << play.text;
    const std::vector<std::string> states = Traced(play, "battle");
    const auto cartoon = std::find(states.begin(), states.end(), "Cartoon");
    ASSERT_NE(cartoon, states.end()) << play.text;
    EXPECT_EQ(std::vector<std::string>(cartoon, std::min(cartoon + 4, states.end())),
              (std::vector<std::string>{"Cartoon", "Story", "Start", "StgBossBattle"}));
}

// The arena by input: its requests in the order the screens send them, the result's outcome line
// with the rank change, and the day's fights bought back after the last one.
TEST(ClientPlay, TheArenaScriptFightsARivalAndBuysTheFightsBack) {
    TempDir data;
    const std::string script = (TestDataDir() / "play" / "arena.txt").string();
    const RunOutput play = RunClient(With({"--data", data.path().string(), "--play", script, "--trace", "--unpaced"}));
    ASSERT_EQ(play.exitCode, 0) << play.text;
    EXPECT_TRUE(NoErrorLines(play)) << play.text;
    std::vector<std::string> arena;  // from the lobby's first entry on
    for (const std::string& r : Traced(play, "request"))
        if (!arena.empty() || r == "901 Enter") arena.push_back(r);
    const std::vector<std::string> expected = {"901 Enter",    "901 Enter",  "903 MatchPtn", "516 GetMonParties",
                                               "515 SetParties", "902 RkFight", "906 RkEnd",   "903 MatchPtn",
                                               "910 RsRkCnt"};
    EXPECT_EQ(arena, expected) << play.text;
    EXPECT_EQ(Traced(play, "outcome"), std::vector<std::string>{"pvp won, rank 118(+2)"}) << play.text;
    std::string last;  // the last screen on top, popups aside
    for (const std::string& s : Traced(play, "screen"))
        if (s.find("popup") == std::string::npos) last = s;
    EXPECT_EQ(last, "52 RankBattle_Main") << play.text;
}

TEST(ClientPlay, LeadingReplyLinesAnswerARequestWithAFileBesideTheScript) {
    // The stage's end answered with other totals: the clear screen shows the gold they make.
    std::ifstream in(TestDataDir() / "server" / "StgEnd_69.json");
    std::string end((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string gold = "[[3, 5000001200]]";
    ASSERT_NE(end.find(gold), std::string::npos);
    end.replace(end.find(gold), gold.size(), "[[3, 5000003000]]");
    TempDir data, dir;
    std::ofstream(dir.path() / "end.json") << end;
    std::ifstream stage(TestDataDir() / "play" / "stage69.txt");
    const std::string stageScript((std::istreambuf_iterator<char>(stage)), std::istreambuf_iterator<char>());
    const auto script = WriteScript(dir, "reply StgEnd end.json\n" + stageScript);
    const RunOutput run = RunClient(With({"--data", data.path().string(), "--play", script.string(), "--trace"}));
    ASSERT_EQ(run.exitCode, 0) << run.text;
    const auto outcome = Traced(run, "outcome");
    ASSERT_EQ(outcome.size(), 1u) << run.text;
    EXPECT_NE(outcome[0].find("gold +3000,"), std::string::npos) << outcome[0];

    // A reply file that is not there stops the run before it starts.
    const auto missing = WriteScript(dir, "reply StgEnd gone.json\nwait state Menu\n");
    const RunOutput refused = RunClient(With({"--data", data.path().string(), "--play", missing.string()}));
    EXPECT_EQ(refused.exitCode, 2) << refused.text;
    EXPECT_NE(refused.text.find("reply StgEnd " + (dir.path() / "gone.json").string() + ": no such file"), std::string::npos)
        << refused.text;
    EXPECT_EQ(refused.text.find("local test server on"), std::string::npos) << refused.text;
}

TEST(ClientPlay, LeadingSettingLinesChangeTheSavedSettingsBeforeTheRun) {
    TempDir data, dir;
    const std::filesystem::path store = data.path() / "settings.db";
    {
        // What an earlier run in the same folder left: a text key holding digits, a key to remove.
        platform::Settings earlier(store);
        ASSERT_TRUE(earlier.ok());
        earlier.SetString("CntAtkIntro", "1000");
        earlier.SetInt("OldKey", 4);
    }
    const auto script = WriteScript(dir,
                                    "setting LowMode 1\n"
                                    "setting CntAtkIntro 77\n"
                                    "setting OldKey none\n"
                                    "setting Note \"two words\"\n"
                                    "setting Digits \"12\"\n"
                                    "wait state Menu\n");
    const RunOutput run = RunClient(With({"--data", data.path().string(), "--play", script.string(), "--trace"}));
    ASSERT_EQ(run.exitCode, 0) << run.text;
    platform::Settings after(store);
    ASSERT_TRUE(after.ok());
    // A new key with a whole number is an integer.
    EXPECT_EQ(after.GetInt("LowMode", -1), 1);
    // A held text key stays a text, as its reader asks for one.
    EXPECT_EQ(after.GetString("CntAtkIntro"), "77");
    EXPECT_FALSE(after.HasKey("OldKey"));
    EXPECT_EQ(after.GetString("Note"), "two words");
    EXPECT_EQ(after.GetString("Digits"), "12");
    EXPECT_EQ(after.GetInt("Digits", -1), -1);
}

TEST(ClientPlay, TheTutorialTourPlaysEveryStepByInputAndEndsInTheLobby) {
    TempDir data;
    const std::string script = (TestDataDir() / "play" / "tutorial_tour.txt").string();
    const RunOutput play = RunClient(With({"--data", data.path().string(), "--play", script, "--trace"}));
    ASSERT_EQ(play.exitCode, 0) << play.text;
    std::vector<std::string> tutorial;
    for (const std::string& l : play.lines)
        if (l.rfind("tuto: ", 0) == 0 || l.rfind("talk: ", 0) == 0) tutorial.push_back(l);
    const std::vector<std::string> expected = {
        "tuto: start TEST_TOUR",
        "tuto: 41 TALK_TUTO Welcome to the lobby.",
        "talk: Welcome to the lobby.",
        "tuto: 42 TALK_TUTO Tap the story button.",
        "talk: <color=#00ff24>Tap the story button.</color>",
        "tuto: 43 TUTO_DELAY 1",
        "tuto: 44 TOUCH_BTN 1",
        "tuto: 45 TUTO_END ",
        "tuto: end TEST_TOUR",
    };
    EXPECT_EQ(tutorial, expected) << play.text;
    EXPECT_EQ(play.lines.back().rfind("client: script " + script + " played to its end", 0), 0u) << play.text;
}

TEST(ClientPlay, AKeyThatStartsNoTutorialFailsItsLine) {
    TempDir data, dir;
    const RunOutput play = RunClient(
        With({"--data", data.path().string(), "--play", WriteScript(dir, "wait state Menu\ntutorial NO_SUCH_KEY\n").string()}));
    EXPECT_NE(play.exitCode, 0);
    EXPECT_NE(play.text.find("tutorial NO_SUCH_KEY: the tutorial did not start"), std::string::npos) << play.text;
}

// Following until a key goes on through the time no tutorial runs and ends only once that key's
// tutorial has played and ended in the lobby; a key that never plays fails at the limit.
TEST(ClientPlay, FollowingUntilAKeyWaitsForThatTutorialToEndInTheLobby) {
    TempDir data, dir;
    const RunOutput played = RunClient(With({"--data", data.path().string(), "--trace", "--play",
                                             WriteScript(dir, "lobby\ntutorial TEST_TOUR\nfollow tutorial until TEST_TOUR\n")
                                                 .string()}));
    ASSERT_EQ(played.exitCode, 0) << played.text;
    EXPECT_NE(std::find(played.lines.begin(), played.lines.end(), "tuto: end TEST_TOUR"), played.lines.end()) << played.text;
    const RunOutput never = RunClient(
        With({"--data", data.path().string(), "--play",
              WriteScript(dir, "lobby\nfollow tutorial until NO_SUCH_KEY within 2\n").string()}));
    EXPECT_EQ(never.exitCode, 1) << never.text;
    EXPECT_NE(never.text.find("follow tutorial until NO_SUCH_KEY within 2: limit passed (2 s): waiting for the tutorial NO_SUCH_KEY"),
              std::string::npos)
        << never.text;
}

// The world map's scripts: paging, a closed tab, a chest claimed and a stage touched; and, for an
// account past world 1 at level 15, an Elite stage.
TEST(ClientPlay, TheWorldMapScriptsReachTheStageScreensThroughTheMap) {
    const struct {
        const char* file;
        std::vector<std::string> inOrder;
    } cases[] = {
        {"world_map.txt",
         {"screen: 18 NormalWorld", "screen: popup 7 TimePop", "request: 612 GetStgBns", "screen: 31 NormalStageInfoEnter",
          "screen: -31 NormalStageInfoEnter"}},
        {"world_map_elite.txt", {"screen: 18 NormalWorld", "screen: 32 EliteStageInfoEnter"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TempDir data;
        const std::string script = (TestDataDir() / "play" / c.file).string();
        const RunOutput play = RunClient(With({"--data", data.path().string(), "--play", script, "--trace", "--unpaced"}));
        ASSERT_EQ(play.exitCode, 0) << play.text;
        auto from = play.lines.begin();
        for (const std::string& line : c.inOrder) {
            from = std::find(from, play.lines.end(), line);
            ASSERT_NE(from, play.lines.end()) << line << "\n" << play.text;
        }
        EXPECT_EQ(std::count(play.lines.begin(), play.lines.end(), "request: 612 GetStgBns"),
                  c.file == std::string("world_map.txt") ? 1 : 0) << play.text;
        for (const std::string& line : play.lines) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
    }
}

TEST(ClientPlay, TheHeroMainScriptOpensAHeroFromTheListStepsThroughItsTabsAndComesBack) {
    TempDir data;
    const std::string script = (TestDataDir() / "play" / "hero_main.txt").string();
    const RunOutput play = RunClient(With({"--data", data.path().string(), "--play", script, "--trace"}));
    ASSERT_EQ(play.exitCode, 0) << play.text;
    EXPECT_EQ(play.lines.back().rfind("client: script " + script + " played to its end", 0), 0u) << play.text;
    const auto screens = Traced(play, "screen");
    const std::vector<std::string> expected = {"24 Lobby_Menu",          "25 UnitUI",     "26 Unit_Main",
                                               "popup 9 Unit3DModelPop", "-popup 9 Unit3DModelPop",
                                               "-26 Unit_Main",          "25 UnitUI",     "-25 UnitUI",
                                               "24 Lobby_Menu"};
    auto from = std::find(screens.begin(), screens.end(), expected.front());
    ASSERT_NE(from, screens.end()) << play.text;
    EXPECT_EQ(std::vector<std::string>(from, screens.end()), expected) << play.text;
    for (const std::string& line : play.lines) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
}

TEST(ClientPlay, TheHeroListScriptFiltersSortsSummonsHeroSevenAndOpensHeroOne) {
    TempDir data;
    const std::string script = (TestDataDir() / "play" / "hero_list.txt").string();
    const RunOutput play = RunClient(With({"--data", data.path().string(), "--play", script, "--trace"}));
    ASSERT_EQ(play.exitCode, 0) << play.text;
    EXPECT_EQ(play.lines.back().rfind("client: script " + script + " played to its end", 0), 0u) << play.text;
    const auto requests = Traced(play, "request");
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "505 MonEv"), 1) << play.text;
    const auto screens = Traced(play, "screen");
    for (const char* shown : {"25 UnitUI", "-25 UnitUI", "popup 0 NormalPop", "26 Unit_Main", "-26 Unit_Main"})
        EXPECT_NE(std::find(screens.begin(), screens.end(), shown), screens.end()) << shown << "\n" << play.text;
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens.back(), "24 Lobby_Menu") << play.text;
    for (const std::string& line : play.lines) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
}

TEST(ClientPlay, TheHeroBoardScriptPagesVotesRatesDeletesWritesAndEndsOnAClear) {
    TempDir data;
    const std::string script = (TestDataDir() / "play" / "hero_board.txt").string();
    const RunOutput play = RunClient(With({"--data", data.path().string(), "--play", script, "--trace", "--unpaced"}));
    ASSERT_EQ(play.exitCode, 0) << play.text;
    EXPECT_EQ(play.lines.back().rfind("client: script " + script + " played to its end", 0), 0u) << play.text;
    const auto requests = Traced(play, "request");
    for (const char* sent : {"1500 BrdLst", "1501 SetBrd", "1502 DelBrd", "1503 ChkBrd", "1504 ChkMon"})
        EXPECT_NE(std::find(requests.begin(), requests.end(), sent), requests.end()) << sent << "\n" << play.text;
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "1500 BrdLst"), 2) << play.text;
    const auto screens = Traced(play, "screen");
    for (const char* shown : {"131 UnitBoard", "popup 41 UnitBoardStarPop", "popup 46 HeroStoryPopUp", "popup 0 NormalPop"})
        EXPECT_NE(std::find(screens.begin(), screens.end(), shown), screens.end()) << shown << "\n" << play.text;
    // Closed back to the hero, then on through the lobby to stage 69's clear.
    const auto board = std::find(screens.rbegin(), screens.rend(), "-131 UnitBoard");
    ASSERT_NE(board, screens.rend()) << play.text;
    EXPECT_EQ(*(board - 1), "26 Unit_Main") << play.text;
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens.back(), "38 BattleWin") << play.text;
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "602 StgEnd"), 1) << play.text;
    const auto outcome = Traced(play, "outcome");
    ASSERT_EQ(outcome.size(), 1u) << play.text;
    EXPECT_EQ(outcome[0].rfind("won, 3 stars", 0), 0u) << play.text;
    for (const std::string& line : play.lines) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
}

TEST(ClientPlay, TheAutoRetryScriptKeepsTheCycleOnNoAndStopsItOnYes) {
    TempDir data;
    const std::string script = (TestDataDir() / "play" / "auto_retry.txt").string();
    const RunOutput play = RunClient(With({"--data", data.path().string(), "--play", script, "--trace", "--unpaced"}));
    ASSERT_EQ(play.exitCode, 0) << play.text;
    EXPECT_EQ(play.lines.back().rfind("client: script " + script + " played to its end", 0), 0u) << play.text;
    EXPECT_EQ(Traced(play, "autoretry"), (std::vector<std::string>{"1/20", "2/20", "stopped after 2 starts: stopped on InGameUI"}))
        << play.text;
    // The no kept the first battle's retry; the yes left the second battle's result up.
    const auto started = std::find(play.lines.begin(), play.lines.end(), "autoretry: 1/20");
    std::vector<std::string> answers;
    for (auto it = started; it != play.lines.end(); ++it)
        if (it->rfind("popup: ", 0) == 0) answers.push_back(*it);
    EXPECT_EQ(answers, (std::vector<std::string>{"popup: NormalPop btn_No", "popup: NormalPop btn_Yes"})) << play.text;
    EXPECT_EQ(RequestsWithId(play, 601), 2u) << play.text;
    EXPECT_EQ(RequestsWithId(play, 602), 2u) << play.text;
    EXPECT_EQ(Traced(play, "outcome").size(), 1u) << play.text;
    const auto screens = Traced(play, "screen");
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens.back(), "18 NormalWorld") << play.text;
    for (const std::string& line : play.lines) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
}

TEST(ClientPlay, TheBackKeyAsksToStopAutoRetryOnThePartyScreenAndLeavesItOnceStopped) {
    TempDir data;
    const std::string script = (TestDataDir() / "play" / "auto_retry_back.txt").string();
    const RunOutput play = RunClient(With({"--data", data.path().string(), "--play", script, "--trace", "--unpaced"}));
    ASSERT_EQ(play.exitCode, 0) << play.text;
    EXPECT_EQ(play.lines.back().rfind("client: script " + script + " played to its end", 0), 0u) << play.text;
    EXPECT_EQ(Traced(play, "autoretry"),
              (std::vector<std::string>{"1/20", "2/20", "stopped after 2 starts: stopped on NormalStageSetPartyEnter"}))
        << play.text;
    // Each question of the cycle opened over the party screen (not the battle's pause popup),
    // answered no, then yes.
    std::vector<std::string> opened, answers;
    std::string top;
    const auto started = std::find(play.lines.begin(), play.lines.end(), "autoretry: 1/20");
    for (auto it = started; it != play.lines.end(); ++it) {
        const std::string& line = *it;
        if (line.rfind("screen: popup ", 0) == 0) opened.push_back(line.substr(14) + " over " + top);
        else if (line.rfind("screen: ", 0) == 0 && line.rfind("screen: -", 0) != 0) top = line.substr(8);
        if (line.rfind("popup: ", 0) == 0) answers.push_back(line.substr(7));
    }
    const std::vector<std::string> overParty(2, "0 NormalPop over 33 NormalStageSetPartyEnter");
    EXPECT_EQ(opened, overParty) << play.text;
    EXPECT_EQ(answers, (std::vector<std::string>{"NormalPop btn_No", "NormalPop btn_Yes"})) << play.text;
    // No kept the cycle (a second start); yes held the party screen's start.
    EXPECT_EQ(RequestsWithId(play, 601), 2u) << play.text;
    EXPECT_EQ(RequestsWithId(play, 602), 2u) << play.text;
    const auto screens = Traced(play, "screen");
    ASSERT_GE(screens.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(screens.end() - 3, screens.end()),
              (std::vector<std::string>{"31 NormalStageInfoEnter", "-31 NormalStageInfoEnter", "18 NormalWorld"}))
        << play.text;
    for (const std::string& line : play.lines) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
}

TEST(ClientPlay, TheEliteAutoRetryScriptStopsWhenTheDaysEntriesAreSpent) {
    TempDir data;
    const std::string script = (TestDataDir() / "play" / "auto_retry_elite.txt").string();
    const RunOutput play = RunClient(With({"--data", data.path().string(), "--play", script, "--trace", "--unpaced"}));
    ASSERT_EQ(play.exitCode, 0) << play.text;
    EXPECT_EQ(Traced(play, "autoretry"), (std::vector<std::string>{"1/3", "2/3", "3/3", "stopped after 3 starts: \"No entries left today.\""}))
        << play.text;
    EXPECT_EQ(RequestsWithId(play, 601), 3u) << play.text;
    EXPECT_EQ(RequestsWithId(play, 602), 3u) << play.text;
    for (const std::string& line : play.lines) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
}


// The first-hero pick's script: the story button opens screen 2 in place of the map, and the back
// key after the first choice leaves it open.
TEST(ClientPlay, TheFirstPickScriptOpensThePickAndTheBackKeyKeepsIt) {
    TempDir data;
    const std::string script = (TestDataDir() / "play" / "first_pick.txt").string();
    const RunOutput play = RunClient(With({"--data", data.path().string(), "--play", script, "--trace", "--unpaced"}));
    ASSERT_EQ(play.exitCode, 0) << play.text;
    EXPECT_EQ(play.lines.back().rfind("client: script " + script + " played to its end", 0), 0u) << play.text;
    EXPECT_NE(std::find(play.lines.begin(), play.lines.end(), "screen: 2 SetMemberMonUI"), play.lines.end()) << play.text;
    EXPECT_EQ(std::find(play.lines.begin(), play.lines.end(), "screen: -2 SetMemberMonUI"), play.lines.end()) << play.text;
    EXPECT_EQ(std::find(play.lines.begin(), play.lines.end(), "screen: 18 NormalWorld"), play.lines.end()) << play.text;
    for (const std::string& line : play.lines) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
}
