// The hero growth script run by the built client program against the local server: the hero
// opened from the lobby, its six material slots filled one request after the other, promoted and
// evolved with any-hero soul stones, each step's request in the trace and the run clean.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/TempDir.h"

TEST(ClientHeroGrowthPlay, TheHeroIsEquippedPromotedAndEvolvedByTaps) {
    TempDir data, shots;
    const std::string script = (TestDataDir() / "play" / "hero_growth.txt").string();
    const RunOutput run = RunClient({"--lang", "en", "--country", "US", "--data", data.path().string(), "--play", script,
                                     "--trace", "--unpaced", "--snapshot", shots.path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_EQ(RequestsWithId(run, 506), 6u) << run.text;
    EXPECT_EQ(RequestsWithId(run, 507), 1u) << run.text;
    EXPECT_EQ(RequestsWithId(run, 505), 1u) << run.text;
    // The growth requests in the order the taps made them.
    std::vector<std::string> growth;
    for (const std::string& r : Traced(run, "request"))
        if (r.rfind("505 ", 0) == 0 || r.rfind("506 ", 0) == 0 || r.rfind("507 ", 0) == 0) growth.push_back(r.substr(0, 3));
    EXPECT_EQ(growth, (std::vector<std::string>{"506", "506", "506", "506", "506", "506", "507", "505"})) << run.text;
    for (const std::string& line : run.lines) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;

    // What the player sees: the text trees of the snapshots, one line per shown object.
    auto tree = [&](const std::string& name) {
        std::ifstream in(shots.path() / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    // Whether the object whose line starts with `from` (after its indent) holds `what` on its own
    // line or on one of the lines of its children (more deeply indented, right below it).
    auto after = [](const std::string& text, const std::string& from, const std::string& what) {
        std::istringstream in(text);
        size_t indent = std::string::npos;
        for (std::string line; std::getline(in, line);) {
            const size_t lead = line.find_first_not_of(' ');
            if (lead == std::string::npos) continue;
            if (indent == std::string::npos) {
                if (line.compare(lead, from.size(), from) == 0) {
                    indent = lead;
                    if (line.find(what) != std::string::npos) return true;
                }
                continue;
            }
            if (lead <= indent) return false;
            if (line.find(what) != std::string::npos) return true;
        }
        return false;
    };
    const std::string hero = tree("0001-hero.txt"), equipped = tree("0002-equipped.txt");
    const std::string promoted = tree("0003-promoted.txt"), evolved = tree("0004-evolved.txt");
    ASSERT_FALSE(hero.empty() || equipped.empty() || promoted.empty() || evolved.empty());
    // Grade 1: the armour slot is locked, the materials wait in their grey frames.
    EXPECT_TRUE(after(hero, "Equip1 touch", "sprite=\"Equip_lock_1\"")) << hero;
    EXPECT_TRUE(after(hero, "Mat0 touch", "sprite=\"Hero_thumbnail_13\"")) << hero;
    // Filled: every material in its grade frame, the promotion button shown.
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(after(equipped, "Mat" + std::to_string(i) + " touch", "sprite=\"Item_1\"")) << i << equipped;
    EXPECT_NE(equipped.find("m_Btn_Upgrade touch"), std::string::npos) << equipped;
    // Promoted: the armour slot holds its piece.
    EXPECT_TRUE(after(promoted, "Equip1 touch", "Equipment_IconObj")) << promoted;
    // Evolved: the next star's 50 stones against the 2 any-hero stones left.
    EXPECT_TRUE(after(evolved, "m_HaveSoStone text", "text=\"2 / 50\"")) << evolved;
}
