/*
 * Answers what a reward or price record is called, what one of it sells for, how many the account
 * holds and what level it needs. The record stores just a kind and an id, so each answer branches
 * on the kind and then asks the table store, the text tables or the account. Where balances have
 * an answer they are handled before the id is tested, because their id is 0. An unknown kind or a
 * missing row ends in no name or in 0.
 */
#include "data/rows/GetItemData.h"

#include <utility>

#include "data/DefineClass.h"
#include "data/rows/EquipmentTables.h"
#include "data/rows/HeroTables.h"
#include "data/rows/MaterialTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "player/account/UserMain.h"
#include "player/records/AlchemyData.h"

namespace {


// The number of the money type serves directly as the key of the point texts.
const std::string& PointName(int32_t kind) { return TextData::UserPointText.get(kind); }

// A fixed gacha ticket id is tribe × 100 + lowest grade × 10 + highest grade.
std::string FixedGatchaTicketName(int32_t ticketId) {
    // Ticket 346 is tribe 3, grades 4 to 6, so "4~6" goes into the name pattern. Ticket 55 has
    // equal grades and shows a plain 5.
    const int32_t tribe = ticketId / 100;
    const int32_t lowest = (ticketId / 10) % 10;
    const int32_t highest = ticketId % 10;
    std::string name = lowest == highest ? StringFormat(PointName(static_cast<int32_t>(MoneyType::FixedGatchaTicket)), highest)
                                         : StringFormat(PointName(static_cast<int32_t>(MoneyType::FixedGatchaTicket)),
                                                        StringFormat("{0}~{1}", lowest, highest));
    // Ids below 100 have tribe 0 and get no tribe suffix.
    if (ticketId >= 100) name += StringFormat("({0})", TextData::TribeTypeText.get(tribe));
    return name;
}

}  // namespace

// Members are initialised in the order the class declares them, so the index is read before the
// stone is moved from. Declaring the stone ahead of the item id would break that. A null stone
// gives id 0 but still kind Alchemy and count 1.
GetItemData::GetItemData(std::shared_ptr<AlchemyData> stone, bool /*inBag*/)
    : m_ItemIconType(MoneyType::Alchemy),
      m_nItemID(stone ? stone->Index() : 0),
      m_nItemCount(1),
      m_AlchemyData(std::move(stone)),
      alchemyTypeNSlot(-1) {}

// Stones pass whatever their balance trait says, while the name and count lookups test the trait
// alone. A true result therefore does not mean that those treat the kind as a balance.
bool GetItemData::check_UserPoint(MoneyType kind) { return kind == MoneyType::Alchemy || MoneyTypeTraitsOf(kind).countedAsBalance; }

std::optional<std::string> GetItemData::get_ItemName() const {
    if (MoneyTypeTraitsOf(m_ItemIconType).countedAsBalance) return PointName(static_cast<int32_t>(m_ItemIconType));
    if (m_ItemIconType == MoneyType::Alchemy) {
        // The bits above the low eight select the text, counted from 1: id 600 gives 2 and so text
        // 1. Below 256 the shift would give 0 and the key -1, hence the general name of the kind.
        if (m_nItemID >= 256) return TextData::AlchemyUIText.get((m_nItemID >> 8) - 1);
        return PointName(static_cast<int32_t>(MoneyType::Alchemy));
    }
    // From here on the id is a row key or a ticket code, so 0 or less can name nothing.
    if (m_nItemID < 1) return std::nullopt;

    const TableDataManager& tables = TableDataManager::instance();
    switch (m_ItemIconType) {
        case MoneyType::Mon:
        case MoneyType::SoStn:
            if (const UnitTableData* unit = tables.get_UnitTable(m_nItemID)) return unit->name;
            return std::nullopt;
        case MoneyType::PmtMtr:
            if (const UpgradeUnitMatTableData* mat = tables.get_UpgradeUnitMatTableData(m_nItemID)) return mat->name;
            return std::nullopt;
        case MoneyType::UpMtr:
            if (const EquipmentMatTableData* mat = tables.get_EquipmentMatTableData(m_nItemID)) return mat->name;
            return std::nullopt;
        case MoneyType::EtcIt:
            if (const EtcItemTableData* item = tables.get_EtcItemTableData(m_nItemID)) return item->name;
            return std::nullopt;
        case MoneyType::Equip:
            if (const EquipmentTableData* equipment = tables.get_EquipmentTableData(m_nItemID)) return equipment->name;
            return std::nullopt;
        case MoneyType::FixedGatchaTicket:
            // No table row is needed here, since the ticket's id itself spells out the name.
            return FixedGatchaTicketName(m_nItemID);
        default:
            return std::nullopt;
    }
}

int32_t GetItemData::get_PriceNum() const {
    if (m_nItemID <= 0) return 0;
    const TableDataManager& tables = TableDataManager::instance();
    switch (m_ItemIconType) {
        case MoneyType::Mon:
        case MoneyType::SoStn:
            return DefineClass::UNIT_PIECE_SELL_PRICE_SVBELL;
        case MoneyType::PmtMtr: {
            const UpgradeUnitMatTableData* mat = tables.get_UpgradeUnitMatTableData(m_nItemID);
            // The material works out its own price, so this can be 0 for a row that exists.
            return mat ? mat->get_SellPrice() : 0;
        }
        case MoneyType::UpMtr: {
            const EquipmentMatTableData* mat = tables.get_EquipmentMatTableData(m_nItemID);
            // The price comes from the row of the material's grade; a missing grade row gives 0
            // just as a missing material does.
            return mat ? mat->get_SellPrice() : 0;
        }
        case MoneyType::EtcIt: {
            const EtcItemTableData* item = tables.get_EtcItemTableData(m_nItemID);
            return item ? item->sellPrice : 0;
        }
        default:
            return 0;
    }
}

int64_t GetItemData::get_ItemCount() const {
    const UserMain& account = UserMain::instance();
    // Reads the account's current balance, not the amount stored in this record, which itemCount
    // returns.
    if (MoneyTypeTraitsOf(m_ItemIconType).countedAsBalance) return account.playerPoint(m_ItemIconType);
    if (m_nItemID < 1) return 0;
    switch (m_ItemIconType) {
        case MoneyType::Mon:
        case MoneyType::SoStn:
            return account.get_UnitPiece(m_nItemID);
        case MoneyType::PmtMtr:
            return account.get_UpgradeUnitMatCount(m_nItemID);
        case MoneyType::UpMtr:
            return account.get_EquipmentMatCount(m_nItemID);
        case MoneyType::EtcIt:
            return account.get_EtcItemCount(m_nItemID);
        // Equipment has no case above, so it is not counted here even with a valid id.
        default:
            return 0;
    }
}

// A result of 0 can mean no limit, a kind without limits or a missing row; callers cannot tell
// these apart.
int32_t GetItemData::get_LimitLevel() const {
    if (m_nItemID <= 0) return 0;
    const TableDataManager& tables = TableDataManager::instance();
    switch (m_ItemIconType) {
        case MoneyType::PmtMtr: {
            const UpgradeUnitMatTableData* mat = tables.get_UpgradeUnitMatTableData(m_nItemID);
            return mat ? mat->limitLevel : 0;
        }
        case MoneyType::Equip: {
            const EquipmentTableData* equipment = tables.get_EquipmentTableData(m_nItemID);
            return equipment ? equipment->needLevel : 0;
        }
        default:
            return 0;
    }
}
