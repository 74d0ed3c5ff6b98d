#pragma once
// The player's account. For now it holds only the held counts that reference rows check; the
// account state, its login fill and the collections come with the account service.
#include <cstdint>

#include "data/DungeonType.h"
#include "data/MoneyType.h"
#include "data/rows/MissionType.h"
#include "data/tables/OrderedMap.h"

class UserMain {
public:
    static UserMain& instance();

    // Forgets everything held (restart).
    void reset();

    // ---- promotion materials ----
    // Held count of a promotion material; 0 without an entry.
    int32_t get_UpgradeUnitMatCount(int32_t id) const;
    // A server total for one material.
    void set_UpdateUpgradeUnitMat(int32_t id, int32_t count);

    // ---- equipment materials ----
    // Held count of an equipment material; 0 without an entry.
    int32_t get_EquipmentMatCount(int32_t id) const;
    // A server total for one equipment material.
    void set_UpdateEquipmentMat(int32_t id, int32_t count);

    // ---- balances ----
    // The balance of a currency or ticket; 0 for a kind never stored.
    int64_t playerPoint(MoneyType kind) const;
    // A server total for one kind.
    void updateSeverPoint(MoneyType kind, int64_t total);

    // ---- hero pieces and other items (read by reward records) ----
    // Pieces held of a hero; 0 without an entry.
    int32_t get_UnitPiece(int32_t unitId) const;
    // A server total of a hero's pieces.
    void set_UpdateUnitPiece(int32_t unitId, int32_t pieces);
    // Held count of a miscellaneous item; 0 without an entry.
    int32_t get_EtcItemCount(int32_t id) const;
    // A server total for one item.
    void set_UpdateEtcItem(int32_t id, int32_t count);

    // ---- star achievements (read by the table store) ----
    // The achievement type whose star rows belong to a dungeon type: capture 8 → 2, counter-
    // attack 10 → 3, tribe 13 → 4; any other type keeps its number.
    AchieveType get_DungeonTypeToAchieveType(DungeonType dungeonType) const;

    // ---- level and VIP level (read by the shop rows' open checks) ----
    int32_t playerLv() const { return m_UserLevel; }
    int32_t VIPLv() const { return m_VIPLv; }
    // Set by the login fill and the replies that change them.
    int32_t m_UserLevel = 0;
    int32_t m_VIPLv = 0;

private:
    OrderedMap<int32_t, int32_t> m_DicUpgradeUnitMatCount;
    OrderedMap<int32_t, int32_t> m_DicEquipmentMatCount;
    OrderedMap<int32_t, int64_t> m_PlayerPoints;

    // hero pieces and other items (read by reward records)
    OrderedMap<int32_t, int32_t> m_DicUnitPiece;
    OrderedMap<int32_t, int32_t> m_DicEtcItemData;
};
