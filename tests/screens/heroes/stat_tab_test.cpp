// The hero main screen's stats tab as the player reads it: values with their green differences
// from the default primaries, the experience bar, the wrap of long stat names and the exp button.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HeroFixture.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/heroes/UI_UnitStatData.h"
#include "toolkit/ProgressBar.h"
#include "ui/TextLabel.h"

namespace {

// The tab is built once per test over the HeroParts world, then Show points GameData::SelectedUnit
// at a hero and initializes the tab from it. The tests then read labels by child name through Text
// and compare whole strings. SelectedUnit is a raw pointer to a local of the test, so that hero
// has to stay alive while the tab is shown or refreshed.
class StatTab : public HeroParts {
protected:
    // The texts go in before the layout is instantiated, and the wrap test repeats that order when
    // it changes a name. A failed assertion here keeps the test body from running with a null tab.
    void SetUp() override {
        HeroParts::SetUp();
        // Each name is "S" plus its own index, so a label tells which entry it was filled from:
        // "S16" in LeftName0 is entry 16.
        for (int i : {6, 8, 12, 13, 14, 15, 16, 17, 18, 19, 20, 51, 52}) TextData::StatTypeText.set(i, "S" + std::to_string(i));
        TextData::RankBattleUIText.set(7, "Power");
        UserMain::instance().playerLv(20);
        tab = tk::Layouts::Instantiate(UI_UnitStatData::kLayout);
        ASSERT_NE(tab, nullptr);
    }
    // The heroes are locals of the test body and are gone by now, so the pointer is cleared before
    // the base fixture tears anything down.
    void TearDown() override {
        GameData::SelectedUnit = nullptr;
        HeroParts::TearDown();
    }

    // Just the level varies, so a second call with the same level gives an equal starting hero to
    // compare with.
    static UnitData Hero(int level) { return UnitData(1, 3, level, 0, 3, nullptr, 0, 0, 0, nullptr); }
    // Keeps the address of the hero, not a copy, so a temporary can't be passed and the caller's
    // hero must outlive any later Refresh.
    void Show(UnitData& hero) {
        GameData::SelectedUnit = &hero;
        tab->GetComponent<UI_UnitStatData>()->Initialize([] {});
    }
    std::string Text(const std::string& path) const { return TextOf(tab, path.c_str()); }
    static std::string Green(const std::string& s) { return TextData::Green(s); }

    eng::Object* tab = nullptr;
};

}  // namespace

TEST_F(StatTab, LinesShowTheValueAndItsGreenDifferenceFromTheDefaultPrimaries) {
    UnitData hero = Hero(10);
    // The bases are computed from the hero's default primaries rather than written as numbers, so
    // the expected texts follow the stat tables.
    const int32_t criBase =
        UnitData::get_UnitDataForStat(StatType::Cri, hero.defaultCon(), hero.defaultStr(), hero.defaultDex(), hero.defaultInt());
    const int32_t adBase =
        UnitData::get_UnitDataForStat(StatType::AD, hero.defaultCon(), hero.defaultStr(), hero.defaultDex(), hero.defaultInt());
    // A case edits a fresh hero through change, then lists pairs of child name and the complete
    // text expected there.
    struct Case {
        const char* what;
        std::function<void(UnitData&)> change;
        std::vector<std::pair<std::string, std::string>> lines;
    };
    // In the crit case the value is 2.9 over its base. The value itself is printed in full, while
    // the difference is cut to a whole number and reads (+2), not (+3).
    const Case cases[] = {
        {"defaults",
         [&](UnitData& u) {
             // Attack is set to exactly its base and life steal to 0, so both differences are
             // zero. The line then still ends in a space and an empty green part.
             u.set_UnitStatData(StatType::AD, float(adBase));
             u.set_UnitStatData(StatType::LifeSteal, 0.f);
         },
         {{"BasicValue0", ":  " + std::to_string(hero.defaultStr()) + " " + Green("")},
          {"BasicValue1", ":  " + std::to_string(hero.defaultCon()) + " " + Green("")},
          {"BasicValue2", ":  " + std::to_string(hero.defaultInt()) + " " + Green("")},
          {"BasicValue3", ":  " + std::to_string(hero.defaultDex()) + " " + Green("")},
          {"LeftValue1", std::to_string(adBase) + " " + Green("")},
          {"RightValue6", "0.0% " + Green("")}}},
        {"crit cut toward zero before the difference",
         [&](UnitData& u) { u.set_UnitStatData(StatType::Cri, float(criBase) + 2.9f); },
         {{"LeftValue7", CsFormat("{0}", {float(criBase) + 2.9f}) + " " + Green("(+2)")}}},
        {"attack below its base keeps the plus",
         [&](UnitData& u) { u.set_UnitStatData(StatType::AD, float(adBase - 7)); },
         {{"LeftValue1", std::to_string(adBase - 7) + " " + Green("(+-7)")}}},
        {"life steal and reflect rounded to two places",
         [&](UnitData& u) {
             // One decimal is printed, so 2.345 reads 2.3%. The reflect of 0.004 reads 0.0% and
             // still carries a (+0.0%) difference, where the life steal of exactly 0 in the
             // defaults case has an empty green part.
             u.set_UnitStatData(StatType::LifeSteal, 2.345f);
             u.set_UnitStatData(StatType::Reflect, 0.004f);
         },
         {{"RightValue6", "2.3% " + Green("(+2.3%)")}, {"RightValue7", "0.0% " + Green("(+0.0%)")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new hero per case keeps one case's stats out of the next. The outer hero is never
        // changed and just supplies expected numbers.
        UnitData u = Hero(10);
        c.change(u);
        Show(u);
        for (const auto& [path, text] : c.lines) EXPECT_EQ(Text(path), text) << path;
        EXPECT_EQ(Text("m_UnitLv"), "Lv.10");
        EXPECT_EQ(Text("m_UnitPower"), "Power " + std::to_string(u.power()));
        EXPECT_EQ(Text("LeftName0"), "S16");
        EXPECT_EQ(Text("BasicName3"), "S20");
        // Move speed is compared with the raw table value as the whole text, so this line has no
        // green part.
        EXPECT_EQ(Text("RightValue0"), std::to_string(u.unitTableData()->DefMoveSpd));
    }
}

// Initialize shows the stats the hero object holds, even one set by hand, while Refresh shows
// recomputed ones. The set attack of 99999 therefore appears first and is gone after Refresh.
TEST_F(StatTab, RefreshShowsThePlainRecomputedHeroNotASetValue) {
    UnitData u = Hero(10);
    u.set_UnitStatData(StatType::AD, 99999.f);
    Show(u);
    // The sixth character is the space before the green part, which proves that the number ends
    // after five digits.
    EXPECT_EQ(Text("LeftValue1").substr(0, 6), "99999 ");
    tab->GetComponent<UI_UnitStatData>()->Refresh();
    UnitData plain = Hero(10);
    plain.reset_UnitData();
    // Cutting at the first space leaves the value without its green difference.
    EXPECT_EQ(Text("LeftValue1").substr(0, Text("LeftValue1").find(' ')), std::to_string(plain.AD()));
    EXPECT_EQ(Text("m_UnitPower"), "Power " + std::to_string(plain.power()));
}

TEST_F(StatTab, ExperienceBarHidesItsFillBelowOneHundredth) {
    const ExpTableData* row = TableDataManager::instance().get_ExpTableData(10);
    ASSERT_NE(row, nullptr);
    // With at least 200 needed, the division by 200 below gives 1 or more, so the first case is a
    // real gain and not a repeat of the zero case.
    ASSERT_GE(row->unitLvUpExp, 200);
    struct Case {
        int32_t gained;
        bool fill;
    };
    // For a level needing 250, the gains are 1 (0.4%, hidden), 3 (1.2%, filled), 0 (hidden) and
    // 125 (filled). Adding 99 before dividing by 100 rounds up, so the second gain can't fall
    // below one hundredth.
    for (const Case& c : {Case{row->unitLvUpExp / 200, false}, Case{(row->unitLvUpExp + 99) / 100, true}, Case{0, false},
                          Case{row->unitLvUpExp / 2, true}}) {
        SCOPED_TRACE(c.gained);
        UnitData u = Hero(10);
        // The hero takes total experience, so the level's start is added here, while the bar and
        // its text count from that start.
        u.setUpdateExp(10, row->unitStartExp + c.gained);
        Show(u);
        auto* bar = tab->Find("m_UnitExpBar")->GetComponent<tk::ProgressBar>();
        EXPECT_EQ(bar->foreground()->object()->activeSelf(), c.fill);
        if (c.fill) { EXPECT_FLOAT_EQ(bar->value(), float(c.gained) / float(row->unitLvUpExp)); }
        EXPECT_EQ(Text("m_UnitExpText"), std::to_string(c.gained) + " / " + std::to_string(row->unitLvUpExp));
    }
}

TEST_F(StatTab, ARightNameOfThreeLinesShrinksAllSixteenNames) {
    for (const char* name : {"Two\nlines", "One\nTwo\nThree"}) {
        SCOPED_TRACE(name);
        TextData::StatTypeText.set(52, name);
        // The tab from SetUp was built with the old name, so it is destroyed and built again after
        // the text changes.
        eng::Object::DestroyImmediate(tab);
        tab = tk::Layouts::Instantiate(UI_UnitStatData::kLayout);
        UnitData u = Hero(10);
        Show(u);
        const bool small = std::string(name).starts_with("One");
        // LeftName0 is the reference size. Comparing all names with it catches a shrink that
        // reaches just the right column or the long name alone.
        const int before = tab->Find("LeftName0")->GetComponent<tk::TextMesh>()->fontSize();
        for (const char* side : {"LeftName", "RightName"})
            for (int i = 0; i < 8; ++i) {
                const int size = tab->Find(side + std::to_string(i))->GetComponent<tk::TextMesh>()->fontSize();
                EXPECT_EQ(size == UI_UnitStatData::kWrapFontSize, small) << side << i;
                EXPECT_EQ(size, before) << side << i;
            }
    }
}

TEST_F(StatTab, ExpButtonNeedsRoomBelowTheCapAndAnExpItem) {
    // The levels are relative to the account's cap, so the cases hold whatever that number is. One
    // transcendence makes room at the cap but not five levels above it.
    const int32_t cap = UserMain::instance().unitMaxLv();
    struct Case {
        const char* what;
        int level, transcend;
        std::vector<std::pair<int32_t, int32_t>> items;
        bool shown;
    };
    const Case cases[] = {
        {"below the cap with an exp item", cap - 1, 0, {{3, 2}}, true},
        {"at the cap", cap, 0, {{3, 2}}, false},
        {"at the cap after one transcendence", cap, 1, {{3, 2}}, true},
        {"five above after one transcendence", cap + 5, 1, {{3, 2}}, false},
        {"id 16 counts", cap - 1, 0, {{16, 1}}, true},
        {"only etc items above 16", cap - 1, 0, {{17, 5}, {40, 1}}, false},
        {"an exp item held 0 times", cap - 1, 0, {{3, 0}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The dictionary belongs to the shared account, so items of the previous case would
        // otherwise still count. Writing to it directly also allows an entry with a count of 0.
        UserMain::instance().get_EtcItemDataDic().clear();
        for (auto [id, n] : c.items) UserMain::instance().get_EtcItemDataDic()[id] = n;
        UnitData u = Hero(c.level);
        u.TranscendCount(c.transcend);
        Show(u);
        EXPECT_EQ(SeenNode(tab, "m_goInvenBtn") != nullptr, c.shown);
    }
}
