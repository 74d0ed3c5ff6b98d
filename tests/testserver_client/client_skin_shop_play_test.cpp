// The skin shop, the hero book, the combination views and the chat hero popup played by input
// against the local server: the shipped script (a sale, a purchase, wearing, the model popup, a
// filter; the book and a never-met hero; hero 1's relation panel; a combination added to stage
// 1-5's party; a chat hero link), and the purchase over the account's gems.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "ClientRun.h"
#include "test_support/FixtureWorld.h"
#include "test_support/TempDir.h"

namespace {

std::vector<std::string> Args(const TempDir& data, const std::string& script) {
    return {"--lang", "en", "--country", "US", "--data", data.path().string(), "--play", script, "--trace", "--unpaced"};
}

}  // namespace

TEST(ClientSkinShopPlay, TheScriptShopsThenWalksTheBookTheCombinationsAndAChatHeroLink) {
    TempDir data, shots;
    const RunOutput run = RunPlayScript("skins_and_book.txt", data.path(), shots.path());
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_TRUE(NoErrorLines(run)) << run.text;
    // Bought once, worn once: the model popup opened from the shop sends no change of its own.
    EXPECT_EQ(SkinRequests(run), (std::vector<std::string>{"719 BuySkn", "720 ChgSkn"})) << run.text;
    const auto screens = Traced(run, "screen");
    const std::vector<std::string> order = {"25 UnitUI", "160 UI_SkinShop", "popup 0 NormalPop", "popup 9 Unit3DModelPop",
                                            "-popup 9 Unit3DModelPop", "-160 UI_SkinShop", "25 UnitUI",
                                            "100 UnitBookLst", "29 SoStone_NaviWindow", "-29 SoStone_NaviWindow",
                                            "100 UnitBookLst", "-100 UnitBookLst", "26 Unit_Main", "-26 Unit_Main",
                                            "33 NormalStageSetPartyEnter", "popup 34 UnitPartyCombieBookPopup",
                                            "-popup 34 UnitPartyCombieBookPopup", "popup 39 UnitPopup", "-popup 39 UnitPopup"};
    EXPECT_EQ(MissingInOrder(screens, order), "") << run.text;

    auto tree = [&](const std::string& name) { return SnapshotTree(shots.path(), name); };
    const auto has = [](const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; };
    // The book shows the heroes and no monster.
    const std::string book = tree("0005-book.txt");
    EXPECT_TRUE(has(book, "Book1 ")) << book;
    EXPECT_FALSE(has(book, "Book128")) << book;
    // Hero 9, never met: the soul-stone window at level 0.
    EXPECT_TRUE(has(tree("0006-book-hero9.txt"), "text=\"Lv.0 Ivo\"")) << tree("0006-book-hero9.txt");
    // Hero 1's relation panel lists its combination.
    const std::string relation = tree("0008-hero1-relation.txt");
    EXPECT_TRUE(has(relation, "UnitPartyCombiePopup")) << relation;
    EXPECT_TRUE(has(relation.substr(relation.find("UnitPartyCombiePopup")), "text=\"Shield Wall\"")) << relation;
    // Twin Blades (heroes 4 and 6) is not the party's before the press, and is after it, with both
    // heroes in the party.
    const auto usingList = [](const std::string& t) {
        const size_t from = t.find("UsingListGridObj"), to = t.find("AllScrollList");
        return from == std::string::npos ? std::string() : t.substr(from, to == std::string::npos ? std::string::npos : to - from);
    };
    EXPECT_FALSE(has(usingList(tree("0009-party-book.txt")), "Twin Blades")) << tree("0009-party-book.txt");
    EXPECT_TRUE(has(usingList(tree("0011-party-book-using.txt")), "Twin Blades")) << tree("0011-party-book-using.txt");
    const std::string party = tree("0012-party-after.txt");
    EXPECT_TRUE(has(party, "Party_4 ") && has(party, "Party_6 ")) << party;
    // The chat link: hero 9 as not yet summoned, with its skill textures.
    const std::string popup = tree("0013-hero-popup.txt");
    EXPECT_TRUE(has(popup, "m_UnitName text") && has(popup, "text=\"Lv.0 Ivo\"")) << popup;
    EXPECT_TRUE(has(popup, "sprite=\"sk_91\"")) << popup;
}

TEST(ClientSkinShopPlay, WithoutTheSaleTheSkinCostsMoreThanTheGemsAndNothingIsSent) {
    TempDir data;
    const std::string path = (data.path() / "script.txt").string();
    // 500 gems against the account's 480: the gem offer in place of the question, nothing sent.
    std::ofstream(path) << "lobby\ntap Menu_Unit\nwait screen UnitUI\ntap m_SkinShopUI\nwait screen UI_SkinShop\n"
                           "wait text m_ListTr/0/m_BuyPrice 500\ntap m_ListTr/0/m_BuyBtn\nwait 1\n"
                           "wait text m_Money0 480\nwait 1\n";
    const RunOutput run = RunClient(Args(data, path));
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_TRUE(SkinRequests(run).empty()) << run.text;
}
