#include "screens/heroes/UnitIconCompare.h"

#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "player/heroes/UnitData.h"
#include "screens/heroes/Unit_CardObj.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

int Order(int32_t a, int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }
int Descending(int32_t a, int32_t b) { return Order(b, a); }

// The hero list's keys over two records (null: every value 0) and their table ids.
int ListKeys(SortType type, bool descending, const UnitData* x, const UnitData* y, int32_t idX, int32_t idY) {
    auto dir = [descending](int32_t a, int32_t b) { return descending ? Order(b, a) : Order(a, b); };
    auto rebirth = [](const UnitData* u) { return u ? u->rebirthCnt() : 0; };
    auto level = [](const UnitData* u) { return u ? u->level() : 0; };
    auto evolution = [](const UnitData* u) { return u ? u->evolutionNum() : 0; };
    auto grade = [](const UnitData* u) { return u ? u->upgradeNum() : 0; };
    auto pieces = [](const UnitData* u) { return u ? u->piece() : 0; };
    int (*const keys[3])(const UnitData*) = {+level, +evolution, +grade};
    int order[3];
    switch (type) {
        case SortType::Lv: order[0] = 0, order[1] = 1, order[2] = 2; break;
        case SortType::Upgrade: order[0] = 2, order[1] = 0, order[2] = 1; break;
        case SortType::Evolution: order[0] = 1, order[1] = 0, order[2] = 2; break;
        case SortType::Index: return Order(idX, idY);
        default: return 0;
    }
    if (int c = dir(rebirth(x), rebirth(y))) return c;
    for (int k : order)
        if (int c = dir(keys[k](x), keys[k](y))) return c;
    if (int c = Descending(pieces(x), pieces(y))) return c;
    return Order(idX, idY);
}

const UnitTableData* RowOf(const Unit_IconObj& icon) {
    if (icon.m_Data && icon.m_Data->unitTableData()) return icon.m_Data->unitTableData();
    return TableDataManager::instance().get_UnitTable(icon.tableID());
}

}  // namespace

int UnitIconCompare::Compare(const Unit_IconObj& a, const Unit_IconObj& b) const {
    const UnitData* x = a.m_Data;
    const UnitData* y = b.m_Data;
    const int byId = Order(a.tableID(), b.tableID());
    switch (m_Type) {
        case SortType::Lv:
            if (int c = Descending(x ? x->rebirthCnt() : 0, y ? y->rebirthCnt() : 0)) return c;
            if (int c = Descending(a.m_GradeCompare, b.m_GradeCompare)) return c;
            return byId;
        case SortType::Index: {
            const UnitTableData* rx = RowOf(a);
            const UnitTableData* ry = RowOf(b);
            if (rx && ry) {
                if (int c = Order(rx->attackRange, ry->attackRange)) return c;
                if (int c = Order(int32_t(rx->jobType), int32_t(ry->jobType))) return c;
            }
            return byId;
        }
        case SortType::Tuto:
            if (TutoUnitCheck(a.tableID()) != TutoUnitCheck(b.tableID())) return TutoUnitCheck(a.tableID()) ? -1 : 1;
            return byId;
        case SortType::Power:
        case SortType::CON:
        case SortType::INT:
        case SortType::DEX:
        case SortType::BattlePoint: break;
        default: return 0;
    }
    if (!x || !y) {
        if (x != y) return x ? -1 : 1;
        return byId;
    }
    switch (m_Type) {
        case SortType::CON:
            if (int c = Descending(x->CON(), y->CON())) return c;
            return byId;
        case SortType::INT:
            if (int c = Descending(x->INT(), y->INT())) return c;
            return byId;
        case SortType::DEX:
            if (int c = Descending(x->DEX(), y->DEX())) return c;
            return byId;
        case SortType::BattlePoint:
            if (int c = Descending(x->power(), y->power())) return c;
            break;
        default:  // Power
            if (int c = Descending(x->rebirthCnt(), y->rebirthCnt())) return c;
            break;
    }
    if (int c = Descending(x->level(), y->level())) return c;
    if (int c = Descending(x->evolutionNum(), y->evolutionNum())) return c;
    if (int c = Descending(x->upgradeNum(), y->upgradeNum())) return c;
    return byId;
}

int UnitListCompare::Compare(const Unit_CardObj& a, const Unit_CardObj& b) const {
    auto id = [](const Unit_CardObj& c) {
        if (c.m_TableData) return c.m_TableData->tableID;
        return c.m_Data ? c.m_Data->unitTableID() : 0;
    };
    return ListKeys(sortType, sortFlag, a.m_Data, b.m_Data, id(a), id(b));
}

int UseEtcIt_UnitListCompare::Compare(const UnitData& a, const UnitData& b) const {
    return ListKeys(sortType, sortFlag, &a, &b, a.unitTableID(), b.unitTableID());
}
