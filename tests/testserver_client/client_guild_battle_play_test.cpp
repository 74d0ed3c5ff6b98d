// The guild battle script run by the built client program against the local server: the guild
// building, the battle tab's match list, an opponent's info window and back, the black-coin
// popup, a list reset, a row's attack to the party screen, the auto set and the start that loads
// the guild battle; its split-screen opening, the fight with its HUD to the end report (1025),
// the result screen and the way back to the battle tab.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/TempDir.h"

namespace {

// A unit line of a snapshot's scene ("unit 8 Hero 693,751,14,10 hp=... camera=Main\x20Camera").
struct SceneUnit {
    std::string team, camera;
    int y = 0, h = 0;
};

std::vector<SceneUnit> SceneUnits(const std::string& tree) {
    std::vector<SceneUnit> out;
    std::istringstream in(tree);
    for (std::string line; std::getline(in, line) && line != "gui";) {
        std::istringstream fields(line);
        std::string what, id, rect;
        SceneUnit u;
        if (!(fields >> what >> id >> u.team >> rect) || what != "unit") continue;
        int x = 0, w = 0;
        if (std::sscanf(rect.c_str(), "%d,%d,%d,%d", &x, &u.y, &w, &u.h) != 4) continue;
        for (std::string f; fields >> f;)
            if (f.rfind("camera=", 0) == 0) u.camera = f.substr(7);
        out.push_back(u);
    }
    return out;
}

// The direct rows under the first line that names `name` (two more spaces of indentation).
size_t RowsUnder(const std::string& tree, const std::string& name, const std::string& rowPrefix) {
    std::istringstream in(tree);
    size_t indent = std::string::npos, rows = 0;
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.find_first_not_of(' ');
        if (indent == std::string::npos) {
            if (at != std::string::npos && line.compare(at, name.size() + 1, name + " ") == 0) indent = at;
            continue;
        }
        if (at == std::string::npos || at <= indent) break;
        if (at == indent + 2 && line.compare(at, rowPrefix.size(), rowPrefix) == 0) ++rows;
    }
    return rows;
}

}  // namespace

TEST(ClientGuildBattlePlay, TheMatchedGuildsLeadThroughThePartyScreenToAFoughtBattleAndBack) {
    TempDir data, shots;
    const RunOutput run = RunPlayScript("guild_battle.txt", data.path(), shots.path());
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_TRUE(NoErrorLines(run)) << run.text;
    EXPECT_TRUE(Traced(run, "layout").empty()) << run.text;
    const std::vector<std::string> traced = TracedFrom(run, {"request: ", "screen: "});
    const std::vector<std::string> order = {
        "request: 1004 BldAlcLobby",         "screen: 79 GuildMain",
        "request: 1019 BldAlcMatchPtn",      "screen: 86 GuildBattle",
        "screen: 36 GuildBattleEnemyInfo",   "screen: 86 GuildBattle",
        "screen: popup 13 GuildBattleCoinInfoPopup", "request: 1020 BldAlcMatchReset",
        "screen: 35 GuildBattleEnter",       "request: 1024 BldAlcFightStart",
        "request: 1025 BldAlcFightEnd",      "screen: 48 Result_GuildBattle",
        "screen: 86 GuildBattle",            "request: 1019 BldAlcMatchPtn"};
    EXPECT_EQ(MissingInOrder(traced, order), "") << run.text;
    // Once on the way in and once on the way back: the battle tab put back after the battle is a
    // new showing inside the window.
    EXPECT_EQ(RequestsWithId(run, 1019), 2u) << run.text;
    EXPECT_EQ(RequestsWithId(run, 1020), 1u) << run.text;
    EXPECT_EQ(RequestsWithId(run, 1024), 1u) << run.text;
    EXPECT_EQ(RequestsWithId(run, 1025), 1u) << run.text;
    // The auto-set party beats the fixture's fifteen defenders.
    EXPECT_EQ(Traced(run, "outcome"), std::vector<std::string>{"guild battle, kills 15"}) << run.text;
    // The names reach the trace terminal-safe.
    const std::vector<std::string> lobby = Traced(run, "guild battle");
    EXPECT_NE(std::find(lobby.begin(), lobby.end(), "row 1 Rooks\\x1b[31m rank 2 power 7400 defenders 6"), lobby.end()) << run.text;

    const std::string shown = SnapshotTree(shots.path(), "0001-guild-battle-lobby.txt");
    EXPECT_NE(shown.find("Crows (3 defenders)"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Entries left : 3/15"), std::string::npos) << shown;
    const std::string info = SnapshotTree(shots.path(), "0002-guild-battle-enemy-info.txt");
    EXPECT_NE(info.find("6 members"), std::string::npos) << info;
    const std::string coins = SnapshotTree(shots.path(), "0003-guild-battle-coins.txt");
    EXPECT_NE(coins.find("175"), std::string::npos) << coins;

    // The opening: the main camera draws our line in the lower half, the map's upper camera the
    // enemy's in the upper half, benches still standing; the split line between them.
    const std::string opening = SnapshotTree(shots.path(), "0005-guild-battle-opening.txt");
    EXPECT_NE(opening.find("camera Main\\x20Camera 0,400,1280,400"), std::string::npos) << opening;
    EXPECT_NE(opening.find("camera EnemyCamera 0,0,1280,400"), std::string::npos) << opening;
    EXPECT_NE(opening.find("Line sprite"), std::string::npos) << opening;
    size_t ours = 0, theirs = 0;
    for (const SceneUnit& u : SceneUnits(opening)) {
        const bool lower = u.camera == "Main\\x20Camera";
        EXPECT_TRUE(lower || u.camera == "EnemyCamera") << u.camera;
        EXPECT_EQ(u.y >= 400, lower) << u.team << " " << u.camera << " at " << u.y;
        EXPECT_EQ(u.y + u.h <= 400, !lower) << u.team << " " << u.camera << " at " << u.y;
        if (lower && u.team == "Hero") ++ours;
        if (!lower && u.team == "Monster") ++theirs;
    }
    EXPECT_EQ(ours, 10u) << opening;
    EXPECT_EQ(theirs, 15u) << opening;
    // The fight's HUD: the whole screen again, the five benched heroes queued, an icon for each of
    // the fifteen defenders, the round time counting down from five minutes.
    const std::string hud = SnapshotTree(shots.path(), "0006-guild-battle-hud.txt");
    EXPECT_EQ(hud.find("  camera "), std::string::npos) << hud;
    EXPECT_EQ(RowsUnder(hud, "m_BackUpUnitTr", "InGameMonUnitIconObj"), 5u) << hud;
    EXPECT_EQ(RowsUnder(hud, "m_MonUnitTr", "InGameMonUnitIconObj"), 15u) << hud;
    EXPECT_NE(hud.find("m_LeftTimeText text 615,138,63,25 text=\"04:5"), std::string::npos) << hud;
    const std::string result = SnapshotTree(shots.path(), "0007-guild-battle-result.txt");
    EXPECT_NE(result.find("m_KillCountTextImg text"), std::string::npos) << result;
    EXPECT_NE(result.find("text=\"15\""), std::string::npos) << result;
}
