#include "player/account/UserMain.h"

UserMain& UserMain::instance() {
    static UserMain account;
    return account;
}

void UserMain::reset() {
    m_DicUpgradeUnitMatCount.clear();
    m_DicEquipmentMatCount.clear();
    m_PlayerPoints.clear();
    m_DicUnitPiece.clear();
    m_DicEtcItemData.clear();
    m_UserLevel = 0;
    m_VIPLv = 0;
    dicEquipAlchemy.clear();
    m_PartyCombieList.clear();
    m_MakeableUpgradeUnitMat.clear();
    m_MakeableEvolutionEquipment.clear();
}

int32_t UserMain::get_UpgradeUnitMatCount(int32_t id) const {
    const int32_t* count = m_DicUpgradeUnitMatCount.find(id);
    return count ? *count : 0;
}

void UserMain::set_UpdateUpgradeUnitMat(int32_t id, int32_t count) { m_DicUpgradeUnitMatCount.set(id, count); }

int32_t UserMain::get_EquipmentMatCount(int32_t id) const {
    const int32_t* count = m_DicEquipmentMatCount.find(id);
    return count ? *count : 0;
}

void UserMain::set_UpdateEquipmentMat(int32_t id, int32_t count) { m_DicEquipmentMatCount.set(id, count); }

int64_t UserMain::playerPoint(MoneyType kind) const {
    const int64_t* total = m_PlayerPoints.find(static_cast<int32_t>(kind));
    return total ? *total : 0;
}

void UserMain::updateSeverPoint(MoneyType kind, int64_t total) { m_PlayerPoints.set(static_cast<int32_t>(kind), total); }

// ---- hero pieces and other items (read by reward records) ----

int32_t UserMain::get_UnitPiece(int32_t unitId) const {
    const int32_t* pieces = m_DicUnitPiece.find(unitId);
    return pieces ? *pieces : 0;
}

void UserMain::set_UpdateUnitPiece(int32_t unitId, int32_t pieces) { m_DicUnitPiece.set(unitId, pieces); }

int32_t UserMain::get_EtcItemCount(int32_t id) const {
    const int32_t* count = m_DicEtcItemData.find(id);
    return count ? *count : 0;
}

void UserMain::set_UpdateEtcItem(int32_t id, int32_t count) { m_DicEtcItemData.set(id, count); }

// ---- star achievements (read by the table store) ----

AchieveType UserMain::get_DungeonTypeToAchieveType(DungeonType dungeonType) const {
    switch (dungeonType) {
        case DungeonType::CaptureDungeon: return AchieveType::CaptureWorldClear;
        case DungeonType::CtAtk: return AchieveType::CounterAttack;
        case DungeonType::TribeDungeon: return AchieveType::TribeWorldClear;
        default: return static_cast<AchieveType>(static_cast<int32_t>(dungeonType));
    }
}
