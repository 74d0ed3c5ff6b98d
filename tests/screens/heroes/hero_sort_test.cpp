// The hero orders: the icon comparer of the party and mode screens, the hero list's card comparer
// and the experience window's twin, each as a table of two heroes that differ in one key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeroFixture.h"
#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "player/heroes/UnitData.h"
#include "screens/heroes/UnitIconCompare.h"
#include "screens/heroes/Unit_CardObj.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

// Builds the heroes, icons and cards that the tests compare. Icons and cards keep plain pointers
// to the hero records, so the fixture owns those records and keeps them alive until the test body
// has ended.
class HeroSort : public HeroParts {
protected:
    // The returned pointer is borrowed. It stays valid as more heroes are added, because each
    // record has its own allocation and a growing vector moves only the owning pointers.
    UnitData* Record(int id, int evolution, int level, int grade, int rebirths) {
        m_heroes.push_back(std::make_unique<UnitData>(HeroRecord(id, evolution, level, grade, rebirths)));
        return m_heroes.back().get();
    }
    UnitData* Hero(int id, int evolution, int level, int grade) { return Record(id, evolution, level, grade, 0); }
    UnitData* Reborn(int id, int evolution, int level, int grade) { return Record(id, evolution, level, grade, 1); }
    // With a hero, the table id comes from its record and the id argument is ignored; without one,
    // the argument is used. The grade is written in both cases, so an icon made from a hero alone
    // has m_GradeCompare 0, whatever grade its record holds. A case that sorts by Grade must
    // therefore pass it explicitly.
    Unit_IconObj* Icon(const UnitData* hero, int id = 0, int grade = 0) {
        auto* icon = eng::Object::Create("Icon")->AddComponent<Unit_IconObj>();
        icon->m_Data = hero;
        icon->tableID(hero ? hero->unitTableID() : id);
        icon->m_GradeCompare = grade;
        return icon;
    }
    // The hero must not be null, since its table row is read here. The card gets both the record
    // and the row.
    Unit_CardObj* Card(UnitData* hero) {
        auto* card = eng::Object::Create("Card")->AddComponent<Unit_CardObj>();
        card->m_Data = hero;
        card->m_TableData = hero->unitTableData();
        return card;
    }
    std::vector<std::unique_ptr<UnitData>> m_heroes;
};

// Reduces a comparer's result to -1, 0 or 1, so the tests depend on its direction and not on its
// size.
int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

}  // namespace

TEST_F(HeroSort, IconOrdersByTheirKeys) {
    // Two heroes of the fixture table whose attack ranges differ, the shorter range on the higher id.
    const UnitTableData* near = nullptr;
    const UnitTableData* far = nullptr;
    // Tries every ordered pair and keeps the first match, as the null check on near blocks later
    // ones. Putting the shorter range on the higher id matters: a comparer that looked only at ids
    // would give the opposite order and fail.
    for (const auto& [ia, a] : TableDataManager::instance().Dic_UnitTable)
        for (const auto& [ib, b] : TableDataManager::instance().Dic_UnitTable)
            if (!near && a.tableID <= 12 && b.tableID <= 12 && a.attackRange < b.attackRange && a.tableID > b.tableID)
                near = &a, far = &b;
    // Stops the test before the case table dereferences the pointers. Both are set together, so
    // checking one is enough.
    ASSERT_NE(near, nullptr);
    const UnitTableData* jobA = nullptr;
    const UnitTableData* jobB = nullptr;
    // Equal ranges leave the job to decide, and the lower job again sits on the higher id so that
    // the id cannot produce the expected order.
    for (const auto& [ia, a] : TableDataManager::instance().Dic_UnitTable)
        for (const auto& [ib, b] : TableDataManager::instance().Dic_UnitTable)
            if (!jobA && a.attackRange == b.attackRange && a.jobType < b.jobType && a.tableID > b.tableID)
                jobA = &a, jobB = &b;
    ASSERT_NE(jobA, nullptr);

    UnitData* weak = Hero(1, 3, 10, 3);
    UnitData* strong = Hero(2, 3, 10, 3);
    ASSERT_NE(weak->power(), strong->power());
    // Which of the two ids has more power depends on the table data, so the names are settled
    // here. The Power case then computes its sign from the ids: -1 if weak is hero 1, 1 if it is
    // hero 2.
    if (weak->power() > strong->power()) std::swap(weak, strong);
    struct Case {
        const char* name;
        SortType type;
        Unit_IconObj* first;
        Unit_IconObj* second;
        int sign;
    };
    // A sign of -1 means the first icon sorts ahead, and 0 means a tie. In the row with id 3
    // twice, evolution, level and grade all differ, yet 0 is expected, which shows that Index
    // ignores them.
    const Case cases[] = {
        {"Index: the shorter range first", SortType::Index, Icon(Hero(near->tableID, 3, 10, 3)), Icon(Hero(far->tableID, 3, 10, 3)), -1},
        {"AtkRange is Index", SortType::AtkRange, Icon(Hero(near->tableID, 3, 10, 3)), Icon(Hero(far->tableID, 3, 10, 3)), -1},
        {"Index: the lower job first", SortType::Index, Icon(Hero(jobA->tableID, 3, 10, 3)), Icon(Hero(jobB->tableID, 3, 10, 3)), -1},
        {"Index: then the id", SortType::Index, Icon(Hero(3, 3, 10, 3)), Icon(Hero(3, 5, 20, 5)), 0},
        {"Grade icons: the higher grade first", SortType::Grade, Icon(nullptr, 9, 5), Icon(nullptr, 2, 4), -1},
        {"Grade icons: then the lower id", SortType::Grade, Icon(nullptr, 2, 4), Icon(nullptr, 9, 4), -1},
        {"Grade: a rebirth outranks the grade", SortType::Grade, Icon(Reborn(4, 7, 10, 1), 4, 1), Icon(nullptr, 2, 9), -1},
        {"Power ignores battle power", SortType::Power, Icon(weak), Icon(strong), Sign(weak->unitTableID() - strong->unitTableID())},
        {"BattlePoint orders by it", SortType::BattlePoint, Icon(strong), Icon(weak), -1},
        {"Power: the higher level first", SortType::Power, Icon(Hero(5, 3, 20, 3)), Icon(Hero(1, 3, 10, 3)), -1},
        {"Power: a rebirth outranks the level", SortType::Power, Icon(Reborn(6, 7, 5, 1)), Icon(Hero(1, 7, 50, 9)), -1},
        {"Tuto: 46 before 1", SortType::Tuto, Icon(nullptr, 46), Icon(nullptr, 1), -1},
        {"Tuto: 23 before 34", SortType::Tuto, Icon(nullptr, 23), Icon(nullptr, 34), -1},
        {"Tuto: 47 is no tutorial hero", SortType::Tuto, Icon(nullptr, 2), Icon(nullptr, 47), -1},
        {"Upgrade compares all equal", SortType::Upgrade, Icon(Hero(5, 3, 20, 3)), Icon(Hero(1, 3, 10, 3)), 0},
        {"Max compares all equal", SortType::Max, Icon(Hero(5, 3, 20, 3)), Icon(Hero(1, 3, 10, 3)), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UnitIconCompare cmp(c.type);
        EXPECT_EQ(Sign(cmp.Compare(*c.first, *c.second)), c.sign);
        // Swapping the arguments must flip the sign, as a sort needs a consistent order; a tie
        // stays 0.
        EXPECT_EQ(Sign(cmp.Compare(*c.second, *c.first)), -c.sign);
    }
    EXPECT_TRUE(UnitIconCompare::TutoUnitCheck(46));
    EXPECT_FALSE(UnitIconCompare::TutoUnitCheck(47));
}

TEST_F(HeroSort, ListOrdersFollowTheInverseOfTheirFlag) {
    UnitData* low = Hero(5, 3, 10, 3);
    UnitData* high = Hero(1, 3, 20, 3);
    UnitData* fewPieces = Hero(2, 3, 10, 3);
    // Matches fewPieces in evolution, level and grade. With 9 pieces against 2 but id 8 against 2,
    // it can come first only if pieces are compared before ids.
    UnitData* manyPieces = Hero(8, 3, 10, 3);
    manyPieces->setUnitPiece(9);
    fewPieces->setUnitPiece(2);
    // Level 5 is below the 20 of high, so level alone would put this hero last when descending and
    // first when ascending. The cases expect the reverse both times, so the rebirth has to decide.
    UnitData* reborn = Reborn(9, 7, 5, 1);
    struct Case {
        const char* name;
        SortType type;
        bool flag;
        UnitData* first;
        UnitData* second;
    };
    const Case cases[] = {
        {"Lv, flag true: level 10 before 20", SortType::Lv, true, low, high},
        {"Lv, flag false: level 20 before 10", SortType::Lv, false, high, low},
        {"more pieces first, flag true", SortType::Lv, true, manyPieces, fewPieces},
        {"more pieces first, flag false", SortType::Lv, false, manyPieces, fewPieces},
        {"Upgrade: grade before level", SortType::Upgrade, false, Hero(3, 3, 5, 6), Hero(4, 3, 50, 5)},
        {"Evolution: evolution before level", SortType::Evolution, false, Hero(3, 5, 5, 3), Hero(4, 4, 50, 3)},
        {"a rebirth outranks the level, descending", SortType::Lv, false, reborn, high},
        {"a rebirth follows the direction", SortType::Lv, true, high, reborn},
        {"Index by id whatever the flag", SortType::Index, false, high, low},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UnitListCompare cards(c.type, c.flag);
        // Strict comparisons in both directions also reject a tie. Each call gets new cards over
        // the same records.
        EXPECT_LT(cards.Compare(*Card(c.first), *Card(c.second)), 0);
        EXPECT_GT(cards.Compare(*Card(c.second), *Card(c.first)), 0);
        // The experience window's comparer takes the records directly and must agree with the card
        // comparer on every row.
        const UseEtcIt_UnitListCompare exp(c.type, c.flag);
        EXPECT_LT(exp.Compare(*c.first, *c.second), 0);
        EXPECT_GT(exp.Compare(*c.second, *c.first), 0);
    }
    // Equal but for the id: the lower id first in both directions; unlisted types: equal.
    for (bool flag : {true, false}) EXPECT_LT(UnitListCompare(SortType::Lv, flag).Compare(*Card(fewPieces), *Card(Hero(6, 3, 10, 3))), 0);
    // The two heroes differ in level and id, so a result of 0 shows that these types skip even the
    // id tie-break.
    EXPECT_EQ(UnitListCompare(SortType::SoStone, false).Compare(*Card(low), *Card(high)), 0);
    EXPECT_EQ(UnitListCompare(SortType::Power, false).Compare(*Card(low), *Card(high)), 0);
}
