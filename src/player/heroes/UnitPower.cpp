// Battle power: the weighted stats, the special skills and the kind options of the worn alchemy
// stones; and the power the active party combinations would add to a hero.
#include "player/heroes/UnitData.h"

#include <cmath>
#include <cstdint>

#include "data/CsMath.h"
#include "data/rows/AlchemyOption.h"
#include "data/rows/HeroTables.h"
#include "data/rows/SkillTables.h"
#include "data/tables/TableDataManager.h"
#include "player/account/UserMain.h"
#include "player/records/AlchemyData.h"

namespace {

int32_t FloorToInt(float v) { return UnitData::ToInt(std::floor(v)); }

// Only the options that add damage or defence against a tribe carry power; the attribute options
// already raised the stats.
bool IsKindOption(AlchemyOption option) {
    const int32_t o = static_cast<int32_t>(option);
    return o >= static_cast<int32_t>(AlchemyOption::MAN_ADD_DAMAGE) && o <= static_cast<int32_t>(AlchemyOption::DEVIL_ADD_DEF);
}

int32_t KindOptionPower(const std::vector<AlchemyOptionData>& options) {
    int32_t sum = 0;
    for (const AlchemyOptionData& option : options)
        if (IsKindOption(option.Option())) sum = cs::WrapAdd(sum, UnitData::ToInt(option.Value()));
    return sum;
}

}  // namespace

void UnitData::reset_BattlePoint() {
    const TableDataManager& tables = TableDataManager::instance();
    int32_t sum = 0;

    for (const auto& [key, row] : tables.get_BattlePointDataDic()) {
        const StatType t = row.statType;
        const int32_t k = static_cast<int32_t>(t);
        if (k == static_cast<int32_t>(StatType::SkillLevel6)) continue;
        if (k >= static_cast<int32_t>(StatType::SkillLevel1) && k <= static_cast<int32_t>(StatType::SkillLevel5) &&
            k - static_cast<int32_t>(StatType::SkillLevel1) >= haveSkillNum)
            continue;
        sum = cs::WrapAdd(sum, FloorToInt(get_UnitData(t) * row.perValue * row.multipleValue));
    }

    for (const int32_t spSkillId : m_aSpSkillIdx) {
        if (spSkillId <= 0) continue;
        if (const SkillTableData* skill = tables.get_SkillTableData(spSkillId)) sum = cs::WrapAdd(sum, skill->AddMonFP);
    }

    if (bRebithEnemy) {
        if (m_AlchemyOptionList) sum = cs::WrapAdd(sum, KindOptionPower(*m_AlchemyOptionList));
    } else {
        // Any other unit counts the stones the account has on the hero of its table id.
        const UserMain& account = UserMain::instance();
        for (int32_t equipType = 0; equipType < kEquipSlotNum; ++equipType) {
            for (int32_t slot = 0; slot < 2; ++slot) {
                const std::shared_ptr<AlchemyData> stone = account.GetAlchemyData(m_nTableID, equipType * 10 + slot);
                if (stone) sum = cs::WrapAdd(sum, KindOptionPower(stone->OptionList()));
            }
        }
    }

    m_nPower = sum;
}

int32_t UnitData::get_UnitCombieBattlePoint() const {
    const TableDataManager& tables = TableDataManager::instance();
    const auto& weights = tables.get_BattlePointDataDic();
    int32_t sum = 0;
    for (const int32_t combieId : UserMain::instance().partyCombieList()) {
        const PartyCombieTableData* row = tables.get_PartyCombieData(combieId);
        if (!row || !row->isPartyUnit(m_nTableID)) continue;
        StatType k = row->statType;
        if (k == StatType::AddMaxHp) k = StatType::MaxHp;
        if (k == StatType::MainSkLvUP) k = StatType::SkillLevel1;
        // A stat without a weight row has no power to gain.
        const BattlePointData* weight = weights.find(k);
        if (!weight) continue;
        const float c = get_UnitData(k);
        const float p = weight->perValue;
        const float m = weight->multipleValue;
        float b = 0.f;
        switch (k) {
            case StatType::ReduceCoolTime:
            case StatType::Reflect:
            case StatType::RegenHp:
            case StatType::LifeSteal:
            case StatType::SkillLevel1:
                b = row->value;
                break;
            default:
                b = c * row->value / 100.f;
                break;
        }
        sum = cs::WrapAdd(sum, cs::WrapSub(FloorToInt((c + b) * p * m), FloorToInt(c * p * m)));
    }
    return sum;
}
