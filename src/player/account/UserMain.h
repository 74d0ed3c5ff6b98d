#pragma once
// The player's account. For now it holds only the held counts that reference rows check; the
// account state, its login fill and the collections come with the account service.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/DateTime.h"

#include "data/DungeonType.h"
#include "data/MoneyType.h"
#include "data/rows/MissionType.h"
#include "data/tables/OrderedMap.h"
#include "player/records/AlchemyData.h"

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

    // ---- application shell (stand-ins until the account service lands) ----
    int64_t UserID = 0;
    // The third stage of the first normal world has a star; settable until the stage records land.
    bool m_bMinimumTutoStageClear = false;
    bool check_MinimumTutoStageClear() const { return m_bMinimumTutoStageClear; }
    // Schedules the local notifications from that device time; recorded.
    std::vector<eng::DateTime> m_localTimeNotiRequests;
    void addLocalTimeNoti(const eng::DateTime& from) { m_localTimeNotiRequests.push_back(from); }
    // Settings key of the user's mail-list time.
    std::string PostKey() const { return "PostLst" + std::to_string(UserID); }
    // Forgets the account: the next run starts with an empty one (user id 0).
    static void releasePlayerData() {
        UserMain& u = instance();
        u.reset();
        u.UserID = 0;
        u.m_bMinimumTutoStageClear = false;
        u.m_localTimeNotiRequests.clear();
    }

    // ---- worn alchemy stones (stand-in for the hero byte record until the alchemy records land) ----
    // The stones each hero wears, by unit table id, in the order added; settable.
    OrderedMap<int32_t, std::vector<std::shared_ptr<AlchemyData>>> dicEquipAlchemy;
    // Every option of every stone the hero wears, sorted by option number; none without an entry.
    std::shared_ptr<std::vector<AlchemyOptionData>> GetEquipAlchemyOptionList(int32_t unitId) const {
        const auto* stones = dicEquipAlchemy.find(unitId);
        if (!stones) return nullptr;
        auto list = std::make_shared<std::vector<AlchemyOptionData>>();
        for (const auto& stone : *stones)
            if (stone) list->insert(list->end(), stone->OptionList().begin(), stone->OptionList().end());
        std::stable_sort(list->begin(), list->end(), [](const AlchemyOptionData& a, const AlchemyOptionData& b) {
            return static_cast<int32_t>(a.option) < static_cast<int32_t>(b.option);
        });
        return list;
    }

    // ---- hero bonus layers, battle power and growth checks ----
    // (stand-ins until the parties, the alchemy stones and the collections land)
    // The party combination ids active for the party being set up, in the order found; settable.
    std::vector<int32_t> m_PartyCombieList;
    const std::vector<int32_t>& partyCombieList() const { return m_PartyCombieList; }
    // A worn stone: among the stones of hero `index` in dicEquipAlchemy, the first at equipment
    // type typeNSlot / 10 and slot typeNSlot % 10. The bag (typeNSlot −1) answers none for now.
    std::shared_ptr<AlchemyData> GetAlchemyData(int32_t index, int32_t typeNSlot) const {
        if (typeNSlot < 0) return nullptr;
        const auto* stones = dicEquipAlchemy.find(index);
        if (!stones) return nullptr;
        for (const auto& stone : *stones)
            if (stone && static_cast<int32_t>(stone->UnitEquipType()) == typeNSlot / 10 && stone->SlotNo() == typeNSlot % 10)
                return stone;
        return nullptr;
    }
    // Whether the held materials can craft a promotion material / cover an equipment's upgrade
    // recipe. Until the recipe checks land: true exactly for the ids listed here; settable.
    std::vector<int32_t> m_MakeableUpgradeUnitMat;
    std::vector<int32_t> m_MakeableEvolutionEquipment;
    bool check_MakeUpgradeUnitMat(int32_t upgradeUnitMatID) const {
        return std::find(m_MakeableUpgradeUnitMat.begin(), m_MakeableUpgradeUnitMat.end(), upgradeUnitMatID) !=
               m_MakeableUpgradeUnitMat.end();
    }
    bool check_MakeEvolutionEquipment(int32_t equipmentID) const {
        return std::find(m_MakeableEvolutionEquipment.begin(), m_MakeableEvolutionEquipment.end(), equipmentID) !=
               m_MakeableEvolutionEquipment.end();
    }

private:
    OrderedMap<int32_t, int32_t> m_DicUpgradeUnitMatCount;
    OrderedMap<int32_t, int32_t> m_DicEquipmentMatCount;
    OrderedMap<int32_t, int64_t> m_PlayerPoints;

    // hero pieces and other items (read by reward records)
    OrderedMap<int32_t, int32_t> m_DicUnitPiece;
    OrderedMap<int32_t, int32_t> m_DicEtcItemData;
};
