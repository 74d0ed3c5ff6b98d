/*
 * Ranks two hero icons through a chain of keys in which the first unequal one decides. The
 * tutorial order needs table ids alone, so it is settled before either hero record is looked at.
 * After that, icons with and without a record are told apart, which lets the switch read both
 * records without further null tests.
 */
#include "screens/heroes/UnitIconCompare.h"

#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "player/heroes/UnitData.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

// Compares rather than subtracts, so distant values cannot overflow; a descending key is had by
// passing the second hero's value first.
int Order(int32_t a, int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

bool TutoFirst(int32_t id) { return id == 23 || id == 34 || id == 46; }

}  // namespace

int UnitIconCompare::Compare(const Unit_IconObj& a, const Unit_IconObj& b) const {
    const UnitData* x = a.m_Data;
    const UnitData* y = b.m_Data;
    if (m_Type == SortType::Tuto) {
        if (TutoFirst(a.tableID()) != TutoFirst(b.tableID())) return TutoFirst(a.tableID()) ? -1 : 1;
        return Order(a.tableID(), b.tableID());
    }
    // Equal pointers here mean that both records are null, which leaves the table id.
    if (!x || !y) {
        if (x != y) return x ? -1 : 1;
        return Order(a.tableID(), b.tableID());
    }
    switch (m_Type) {
        case SortType::Index: {
            // A record without its own row borrows one from the table; if either row is still
            // missing, the id decides.
            const UnitTableData* rx = x->unitTableData() ? x->unitTableData() : TableDataManager::instance().get_UnitTable(a.tableID());
            const UnitTableData* ry = y->unitTableData() ? y->unitTableData() : TableDataManager::instance().get_UnitTable(b.tableID());
            if (rx && ry) {
                if (int c = Order(rx->attackRange, ry->attackRange)) return c;
                if (int c = Order(static_cast<int32_t>(rx->jobType), static_cast<int32_t>(ry->jobType))) return c;
            }
            return Order(a.tableID(), b.tableID());
        }
        case SortType::Power:
            // Swapped arguments: levels 30 and 20 give Order(20, 30) = -1, so the higher one
            // leads.
            if (int c = Order(y->rebirthCnt(), x->rebirthCnt())) return c;
            if (int c = Order(y->level(), x->level())) return c;
            if (int c = Order(y->evolutionNum(), x->evolutionNum())) return c;
            if (int c = Order(y->upgradeNum(), x->upgradeNum())) return c;
            return Order(a.tableID(), b.tableID());
        case SortType::BattlePoint:
            if (int c = Order(y->power(), x->power())) return c;
            if (int c = Order(y->level(), x->level())) return c;
            if (int c = Order(y->evolutionNum(), x->evolutionNum())) return c;
            if (int c = Order(y->upgradeNum(), x->upgradeNum())) return c;
            return Order(a.tableID(), b.tableID());
        default: break;
    }
    return Order(a.tableID(), b.tableID());
}
