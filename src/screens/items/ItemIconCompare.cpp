/*
 * Orders item icons by a chain of three-way key comparisons: the first key that differs decides,
 * and the table id settles what is still tied. A descending key is made by swapping the two
 * arguments, not by negating a result. The two comparers rank kinds in opposite directions, so
 * they are not interchangeable.
 */
#include "screens/items/ItemIconCompare.h"

namespace {

// Compares instead of subtracting, so values far apart cannot overflow: Order(2, 5) gives -1.
template <class T>
int Order(T a, T b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

int Kind(const Item_IconObj& icon) { return static_cast<int32_t>(icon.type()); }

// Ascending unless `descending`.
template <class T>
int Directed(T a, T b, bool descending) {
    return descending ? Order(b, a) : Order(a, b);
}

}  // namespace

int ItemIconCompare::Compare(const Item_IconObj& a, const Item_IconObj& b) const {
    switch (m_Type) {
        case SortType::Grade:
            if (int c = Order(b.grade(), a.grade())) return c;
            return Order(a.tableID(), b.tableID());
        case SortType::TypeOnly:
            if (int c = Order(Kind(a), Kind(b))) return c;
            return Order(a.tableID(), b.tableID());
        case SortType::TypeGrade:
            if (int c = Order(Kind(a), Kind(b))) return c;
            if (int c = Order(b.grade(), a.grade())) return c;
            return Order(a.tableID(), b.tableID());
        default: return 0;
    }
}

int InvenListCompare::Compare(const Item_IconObj& a, const Item_IconObj& b) const {
    // Tested before the sort type, so these icons lead even under a type the switch does not
    // handle. Two of them tie whatever their ids, which keeps the order strict.
    if (b.type() == MoneyType::AnySoStn) return a.type() == MoneyType::AnySoStn ? 0 : 1;
    if (a.type() == MoneyType::AnySoStn) return -1;
    switch (m_Type) {
        case SortType::Grade:
            // A caller's true arrives here as false: grades 2 and 5 then give -1.
            if (int c = Directed(a.grade(), b.grade(), m_Flags[0])) return c;
            if (int c = Directed(a.have(), b.have(), m_Flags[1])) return c;
            return Order(a.tableID(), b.tableID());
        case SortType::Have:
            if (int c = Directed(a.have(), b.have(), m_Flags[1])) return c;
            if (int c = Directed(a.grade(), b.grade(), m_Flags[0])) return c;
            return Order(a.tableID(), b.tableID());
        case SortType::TypeOnly:
            if (int c = Order(Kind(b), Kind(a))) return c;
            return Order(a.tableID(), b.tableID());
        case SortType::TypeGrade:
            if (int c = Order(b.grade(), a.grade())) return c;
            if (int c = Order(Kind(b), Kind(a))) return c;
            if (int c = Order(b.have(), a.have())) return c;
            return Order(a.tableID(), b.tableID());
        default: return 0;
    }
}
