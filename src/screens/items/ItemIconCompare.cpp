#include "screens/items/ItemIconCompare.h"

namespace {

int Order(int32_t a, int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

int ItemIconCompare::Compare(const Item_IconObj& a, const Item_IconObj& b) const {
    switch (m_Type) {
        case SortType::SoStone:
            if (int c = Order(static_cast<int32_t>(a.type()), static_cast<int32_t>(b.type()))) return c;
            if (int c = Order(b.grade(), a.grade())) return c;
            return Order(a.tableID(), b.tableID());
    }
    return 0;
}
