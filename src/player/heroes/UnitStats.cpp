// The stat computation of the hero record: the derived-stat formulas, the stat accessors by
// StatType and the recomputation with its fixed order of steps.
#include <cmath>

#include "data/CsMath.h"
#include "data/DefineClass.h"
#include "data/tables/TableDataManager.h"
#include "player/heroes/UnitData.h"
#include "player/records/GuildBuffData.h"
#include "player/records/TeamSkillTree.h"

namespace {

// The current values come by reference and the additions by value, so a caller may compute the
// additions from the same fields it passes in. Sums wrap around on overflow, where plain signed
// addition would be undefined.
void AddAttributes(int32_t& con, int32_t& str, int32_t& dex, int32_t& intel, int32_t c, int32_t s, int32_t d,
                   int32_t i) {
    con = cs::WrapAdd(con, c);
    str = cs::WrapAdd(str, s);
    dex = cs::WrapAdd(dex, d);
    intel = cs::WrapAdd(intel, i);
}

}  // namespace

// The formulas and the setters share this conversion, so an out-of-range value is treated alike
// throughout; a plain cast of such a float would be undefined.
int32_t UnitData::ToInt(float _value) { return cs::SaturateToInt32(_value); }

// Works only from its arguments and touches no field, so it can also be asked about attributes the
// hero does not have. The fraction is dropped once, at the end: strength 105 and intelligence 50
// give an AD of 52.5 + 20 = 72.5, returned as 72.
int32_t UnitData::get_UnitDataForStat(StatType _type, int32_t _con, int32_t _str, int32_t _dex, int32_t _int) {
    const float con = static_cast<float>(_con);
    const float str = static_cast<float>(_str);
    const float dex = static_cast<float>(_dex);
    const float intel = static_cast<float>(_int);
    switch (_type) {
        case StatType::AD:
            return ToInt(str * 0.5f + intel * 0.4f);
        case StatType::AP:
            return ToInt(str * 0.4f + intel * 0.5f);
        case StatType::AdDefence:
            return ToInt(con * 0.3f + dex / 5.f);
        case StatType::ApDefence:
            return ToInt(dex / 5.f + intel * 0.3f);
        case StatType::Cri:
            return ToInt(str / 10.f + dex * 0.3f + intel / 10.f);
        case StatType::AdAvoid:
        case StatType::ReduceAdDefence:
            // Avoidance and defence reduction share one formula, so the two start out equal and
            // only later steps set them apart.
            return ToInt(str / 10.f + dex * 0.3f);
        case StatType::ApAvoid:
        case StatType::ReduceApDefence:
            return ToInt(dex * 0.3f + intel / 10.f);
        case StatType::Hp:
        case StatType::MaxHp:
            // Strength and dexterity are added as integers before the conversion. Constitution
            // 100, intelligence 40, strength 30 and dexterity 20 give 1800 + 60 + 50 = 1910.
            return ToInt(con * 18.f + (intel * 1.5f + static_cast<float>(cs::WrapAdd(_str, _dex))));
        default:
            // A type without a formula gives 0, so adding it to the list of derived stats would
            // clear that stat.
            return 0;
    }
}

// Integer stats lose their fraction here, while float stats keep it. Types without a case are
// ignored, among them the skill levels, which get_UnitData can read but which are set elsewhere.
void UnitData::set_UnitStatData(StatType _type, float _value) {
    switch (_type) {
        case StatType::AD: m_nAD = ToInt(_value); break;
        case StatType::AP: m_nAP = ToInt(_value); break;
        case StatType::AdDefence: m_nAdDefence = ToInt(_value); break;
        case StatType::ApDefence: m_nApDefence = ToInt(_value); break;
        case StatType::AttackSpeed: set_AttackSpeed(_value); break;
        case StatType::ReduceCoolTime: {
            m_fReduceCoolTime = _value;
            // The main skill's delay follows every change of the cool-time reduction.
            const int32_t mainSkill = m_pUnitTableData ? m_pUnitTableData->aSkill[0] : 0;
            if (mainSkill != 0) {
                if (const SkillTableData* skill = TableDataManager::instance().get_SkillTableData(mainSkill)) {
                    // The delay is always worked out from the table's cool time, not from the
                    // current delay, so repeated changes do not compound. A cool time of 10 with a
                    // reduction of 20 gives 80 * 10 / 100 = 8, and a negative reduction lengthens
                    // the delay.
                    m_fMainSkillDelay = (PER100 - m_fReduceCoolTime) * skill->coolTime / PER100;
                }
            }
            break;
        }
        case StatType::Cri: m_fCri = _value; break;
        case StatType::Reflect: m_fReflect = _value; break;
        case StatType::AdAvoid: m_fAdAvoid = _value; break;
        case StatType::ApAvoid: m_fApAvoid = _value; break;
        case StatType::RegenHp: m_nRegenHp = ToInt(_value); break;
        case StatType::LifeSteal: m_fLifeSteal = _value; break;
        case StatType::ReduceAdDefence: m_nReduceAdDefence = ToInt(_value); break;
        case StatType::ReduceApDefence: m_nReduceApDefence = ToInt(_value); break;
        case StatType::MaxHp: m_nMaxHp = ToInt(_value); break;
        case StatType::MoveSpeed: m_fMoveSpeed = _value; break;
        // A delay set this way lasts only until the next change of ReduceCoolTime, which works it
        // out anew when the main skill has a table row.
        case StatType::MainSkillDelay: m_fMainSkillDelay = _value; break;
        case StatType::AdAvoidPer: m_fAdAvoidPer = _value; break;
        case StatType::ApAvoidPer: m_fApAvoidPer = _value; break;
        case StatType::CriPer: m_fCriPer = _value; break;
        case StatType::StunUnitAdDmg: m_nStunUnitAdDmg = ToInt(_value); break;
        case StatType::ReduceDmg: m_fReduceDmg = _value; break;
        case StatType::IncreaseHitDamage: m_fIncreaseHitDamage = _value; break;
        case StatType::BleedingAddReduceDefTime: m_BleedingAddReduceDefTime = _value; break;
        case StatType::BleedingAddReduceDef: m_BleedingAddReduceDef = ToInt(_value); break;
        case StatType::IncapacitationTime: m_IncapacitationTime = _value; break;
        case StatType::Incapacitation: m_Incapacitation = _value; break;
        case StatType::BuffAtkSpeedMaxPer: m_buffAtkSpeedMaxPer = _value; break;
        case StatType::BuffAtkSpeedMaxPerMax: m_buffAtkSpeedMaxPerMax = _value; break;
        case StatType::BuffAdAtkMaxTime: m_buffAdAtkMaxTime = _value; break;
        case StatType::BuffAdAtkMaxPer: m_buffAdAtkMaxPer = _value; break;
        case StatType::BuffAdAtkMaxPerMax: m_buffAdAtkMaxPerMax = _value; break;
        case StatType::CounterDamageUp: m_fCounterDamageUp = _value; break;
        case StatType::ReversCounterDamageUp: m_fReversCounterDamageUp = _value; break;
        case StatType::CounterReduceDamage: m_fCounterReduceDamage = _value; break;
        case StatType::ReversCounterReduceDamage: m_fReversCounterReduceDamage = _value; break;
        default: break;
    }
}

float UnitData::get_UnitData(StatType _type) const {
    switch (_type) {
        case StatType::AD: return static_cast<float>(m_nAD);
        case StatType::AP: return static_cast<float>(m_nAP);
        case StatType::AdDefence: return static_cast<float>(m_nAdDefence);
        case StatType::ApDefence: return static_cast<float>(m_nApDefence);
        case StatType::AttackSpeed: return m_fAttackSpeed;
        case StatType::ReduceCoolTime: return m_fReduceCoolTime;
        case StatType::Cri: return m_fCri;
        case StatType::Reflect: return m_fReflect;
        case StatType::AdAvoid: return m_fAdAvoid;
        case StatType::ApAvoid: return m_fApAvoid;
        case StatType::RegenHp: return static_cast<float>(m_nRegenHp);
        case StatType::LifeSteal: return m_fLifeSteal;
        case StatType::ReduceAdDefence: return static_cast<float>(m_nReduceAdDefence);
        case StatType::ReduceApDefence: return static_cast<float>(m_nReduceApDefence);
        case StatType::MaxHp: return static_cast<float>(m_nMaxHp);
        case StatType::SkillLevel1:
        case StatType::SkillLevel2:
        case StatType::SkillLevel3:
        case StatType::SkillLevel4:
        case StatType::SkillLevel5:
        case StatType::SkillLevel6: {
            // The subtraction relies on SkillLevel1 to SkillLevel6 being consecutive in the enum,
            // so that SkillLevel3 lands on slot 2.
            const size_t slot = static_cast<size_t>(static_cast<int32_t>(_type) - static_cast<int32_t>(StatType::SkillLevel1));
            // A slot the array does not reach reads as 0 and therefore adds nothing to battle
            // power. The extra main skill levels that getSkillLv includes are not part of this
            // value.
            if (!m_aSkillLevel || slot >= m_aSkillLevel->size()) return 0.f;
            return static_cast<float>((*m_aSkillLevel)[slot]);
        }
        case StatType::CounterDamageUp: return m_fCounterDamageUp;
        case StatType::ReversCounterDamageUp: return m_fReversCounterDamageUp;
        case StatType::CounterReduceDamage: return m_fCounterReduceDamage;
        case StatType::ReversCounterReduceDamage: return m_fReversCounterReduceDamage;
        // Some stats can be set but not read here, MoveSpeed and CriPer among them. They come back
        // as 0, so a battle power weight for such a stat would add nothing; a stat that should
        // count needs a case above.
        default: return 0.f;
    }
}

// Accepts only AD and AP and ignores every other type. Power is not recomputed, and the next
// reset_UnitData overwrites the value.
void UnitData::set_UnitStatDirect(StatType _type, float _value) {
    if (_type == StatType::AD) {
        m_nAD = ToInt(_value);
    } else if (_type == StatType::AP) {
        m_nAP = ToInt(_value);
    }
}

UnitStatData UnitData::get_UnitStatData() const {
    // The values are copied, so a snapshot taken before a growth step keeps the old figures while
    // the recomputation replaces those of the hero.
    return UnitStatData(m_nMaxHp, m_nAD, m_nAP, m_nAdDefence, m_nApDefence, m_fAdAvoid, m_fApAvoid, m_fCri);
}

// Only the list is replaced. Its attribute options and tribe bonuses take effect with the next
// reset_UnitData, so a caller has to run that afterwards.
void UnitData::reset_AlchemyOptionList(AlchemyOptionListPtr _optionList) { m_AlchemyOptionList = std::move(_optionList); }

// ---- the recomputation ----

void UnitData::reset_UnitData() { reset_UnitData(true, false, false, TribeType::None, nullptr, nullptr, false); }

// The shorter overloads switch off whatever they do not take. A hero recomputed through them loses
// the passive, combination, guild, team skill and stage effects that an earlier, fuller call had
// applied.
void UnitData::reset_UnitData(bool _bGettotalPower) {
    reset_UnitData(_bGettotalPower, false, false, TribeType::None, nullptr, nullptr, false);
}

void UnitData::reset_UnitData(bool _bGettotalPower, bool _bPassiveSkill, const GuildBuffData* _guildBuffData,
                              const TeamSkillTree* _teamSkillTree) {
    reset_UnitData(_bGettotalPower, _bPassiveSkill, false, TribeType::None, _guildBuffData, _teamSkillTree, false);
}

void UnitData::reset_UnitData(bool _bGettotalPower, bool _bPassiveSkill, bool _bCombie,
                              const GuildBuffData* _guildBuffData, const TeamSkillTree* _teamSkillTree) {
    reset_UnitData(_bGettotalPower, _bPassiveSkill, _bCombie, TribeType::None, _guildBuffData, _teamSkillTree,
                   false);
}

// Rebuilds the stats from the table rows and the stored growth values instead of adjusting the
// current figures. The order carries the result: attributes are gathered first, turned into
// derived stats once in step 10, and the later steps work on those. An attribute bonus added below
// step 10 would not reach AD, MaxHp or the other derived stats. When _bGettotalPower is false,
// m_nPower keeps its earlier value.
void UnitData::reset_UnitData(bool _bGettotalPower, bool _bPassiveSkill, bool _bCombie, TribeType _tribe,
                              const GuildBuffData* _guildBuffData, const TeamSkillTree* _teamSkillTree,
                              bool _bStagePowerUp) {
    const TableDataManager& tables = TableDataManager::instance();
    const UnitTableData* row = m_pUnitTableData;

    // 1. Start values, set directly (no side effects).
    m_fReduceCoolTime = 0.f;
    m_fMainSkillDelay = 0.f;
    m_fReflect = 0.f;
    m_fLifeSteal = 0.f;
    m_fCriPer = 0.f;
    m_fAdAvoidPer = 0.f;
    m_fApAvoidPer = 0.f;
    m_fReduceDmg = 0.f;
    m_fIncreaseHitDamage = 0.f;
    m_fCounterDamageUp = 0.f;
    m_fReversCounterDamageUp = 0.f;
    m_fCounterReduceDamage = 0.f;
    m_fReversCounterReduceDamage = 0.f;
    // The stats listed in kDerived need no clearing here, since step 10 overwrites each of them.
    m_nStunUnitAdDmg = 0;
    m_nRegenHp = 0;
    // Without a table row the attributes start from 0 and the remaining steps still run, skipping
    // what needs the row.
    m_nCon = row ? row->CON : 0;
    m_nStr = row ? row->STR : 0;
    m_nDex = row ? row->DEX : 0;
    m_nInt = row ? row->INT : 0;

    // 2. Evolution; a reborn hero takes the rebirth bonus instead.
    if (m_nEvolutionNum >= 1) {
        if (const UnitEvolutionTableData* evol = tables.get_UnitEvolutionTableData(m_nEvolutionNum)) {
            // One number from the star's row goes to all four attributes. Rebirth changes which
            // column is read, not which row.
            const int32_t a = m_RebirthCnt > 0 ? evol->rebirthStat : evol->opStat;
            AddAttributes(m_nCon, m_nStr, m_nDex, m_nInt, a, a, a, a);
        }
    }

    if (row) {
        // 3. Level growth: the whole product first, then the integer division.
        if (const GrowTableData* grow = tables.get_GrowTableData(row->jobType, row->heroType, row->attackType)) {
            // Multiplying first keeps the fraction until the end: growth 7 at level 12 gives 84 /
            // 5 = 16, while dividing first would give 1 * 12 = 12.
            AddAttributes(m_nCon, m_nStr, m_nDex, m_nInt, cs::WrapMul(grow->CON, m_nLevel) / 5,
                          cs::WrapMul(grow->STR, m_nLevel) / 5, cs::WrapMul(grow->DEX, m_nLevel) / 5,
                          cs::WrapMul(grow->INT, m_nLevel) / 5);
        }
        // 4. Promotion growth (cumulative rows); grade 1 adds nothing.
        if (m_nUpgradeNum > 1) {
            // Because the rows are cumulative, only the row of the current grade is read; summing
            // the rows of the lower grades as well would count their growth twice.
            if (const UpgradeGrowTableData* up =
                    tables.get_UpgradeUnitGrowTableData(row->jobType, row->heroType, row->attackType, m_nUpgradeNum)) {
                AddAttributes(m_nCon, m_nStr, m_nDex, m_nInt, up->CON, up->STR, up->DEX, up->INT);
            }
        }
    }

    // 5. Transcendence, each bonus truncated on its own.
    if (transcendCount > 0) {
        if (const TranscendTableData* trd = tables.GetTranscendTableData(transcendCount)) {
            // A bonus of 15 percent on 333 is 49.95 and adds 49. The base it works on holds the
            // table values, evolution, level and promotion growth, but not the skins, materials
            // and alchemy options added below.
            auto bonus = [trd](int32_t x) { return ToInt(trd->AddStatPer * static_cast<float>(x) / 100.f); };
            // All four bonuses are computed as arguments before AddAttributes changes anything, so
            // none of them sees an already raised attribute.
            AddAttributes(m_nCon, m_nStr, m_nDex, m_nInt, bonus(m_nCon), bonus(m_nStr), bonus(m_nDex), bonus(m_nInt));
        }
    }

    // 6. The attributes before any bonus.
    m_nDefaultCon = m_nCon;
    m_nDefaultStr = m_nStr;
    m_nDefaultDex = m_nDex;
    m_nDefaultInt = m_nInt;

    // 7. Owned skins with an attribute option; position 0 is the default skin.
    if (row) {
        const auto& skins = row->getSkinList();
        for (size_t p = 1; p < skins.size(); ++p) {
            // The position in the skin list is the bit number in SknNumLst, folded to 0 to 31 in
            // the same way as in haveSkinNum. A mask of 6 applies positions 1 and 2.
            if (((static_cast<uint32_t>(SknNumLst) >> (p % 32)) & 1u) == 0) continue;
            const UnitSkinTableData& skin = skins[p];
            switch (skin.optionType) {
                case SkinOptionType::STR: m_nStr = cs::WrapAdd(m_nStr, skin.optionValue); break;
                case SkinOptionType::DEX: m_nDex = cs::WrapAdd(m_nDex, skin.optionValue); break;
                case SkinOptionType::INT: m_nInt = cs::WrapAdd(m_nInt, skin.optionValue); break;
                case SkinOptionType::CON: m_nCon = cs::WrapAdd(m_nCon, skin.optionValue); break;
                default: break;
            }
        }
    }

    // 8. Promotion materials set in the hero.
    for (const auto& mat : m_aUpgradeUnitMat) {
        // A material in state HAVE is only available to the account; it adds its attributes once
        // its slot is SET.
        if (!mat || mat->tableID() == 0 || mat->state() != UpgradeMatState::SET) continue;
        if (const UpgradeUnitMatTableData* matRow = mat->table()) {
            AddAttributes(m_nCon, m_nStr, m_nDex, m_nInt, matRow->CON, matRow->STR, matRow->DEX, matRow->INT);
        }
    }

    // 9. Alchemy options: the kind stats, and the attribute options.
    manAddDmg = womanAddDmg = monAddDmg = devilAddDmg = 0;
    // These totals are fields that the loop below adds to, so without clearing them each
    // recomputation would pile the same options on top again.
    manAddDef = womanAddDef = monAddDef = devilAddDef = 0;
    if (m_AlchemyOptionList) {
        for (const AlchemyOptionData& option : *m_AlchemyOptionList) {
            // Each option is cut to a whole number before it is added, so two options of 1.5 add 2
            // in total, not 3.
            const int32_t v = ToInt(option.value);
            switch (option.option) {
                case AlchemyOption::MAN_ADD_DAMAGE: manAddDmg = cs::WrapAdd(manAddDmg, v); break;
                case AlchemyOption::WOMAN_ADD_DAMAGE: womanAddDmg = cs::WrapAdd(womanAddDmg, v); break;
                case AlchemyOption::MON_ADD_DAMAGE: monAddDmg = cs::WrapAdd(monAddDmg, v); break;
                case AlchemyOption::DEVIL_ADD_DAMAGE: devilAddDmg = cs::WrapAdd(devilAddDmg, v); break;
                case AlchemyOption::MAN_ADD_DEF: manAddDef = cs::WrapAdd(manAddDef, v); break;
                case AlchemyOption::WOMAN_ADD_DEF: womanAddDef = cs::WrapAdd(womanAddDef, v); break;
                case AlchemyOption::MON_ADD_DEF: monAddDef = cs::WrapAdd(monAddDef, v); break;
                case AlchemyOption::DEVIL_ADD_DEF: devilAddDef = cs::WrapAdd(devilAddDef, v); break;
                // Attribute options go straight into the attributes and reach the derived stats in
                // the next step, whereas the tribe bonuses above stay in totals of their own.
                case AlchemyOption::STR_UP: m_nStr = cs::WrapAdd(m_nStr, v); break;
                case AlchemyOption::DEX_UP: m_nDex = cs::WrapAdd(m_nDex, v); break;
                case AlchemyOption::INT_UP: m_nInt = cs::WrapAdd(m_nInt, v); break;
                case AlchemyOption::CON_UP: m_nCon = cs::WrapAdd(m_nCon, v); break;
                default: break;
            }
        }
    }

    // 10. Derived stats from the attributes.
    static constexpr StatType kDerived[] = {StatType::MaxHp,           StatType::AD,        StatType::AP,
                                            StatType::AdDefence,       StatType::ApDefence, StatType::ReduceAdDefence,
                                            StatType::ReduceApDefence, StatType::AdAvoid,   StatType::ApAvoid,
                                            StatType::Cri};
    for (StatType t : kDerived) {
        // The formulas return whole numbers, so crit and avoidance start without a fraction
        // although their fields are floats.
        set_UnitStatData(t, static_cast<float>(get_UnitDataForStat(t, m_nCon, m_nStr, m_nDex, m_nInt)));
    }

    // 11. Values from the tables.
    m_fMainSkillDelay = 10.f;
    if (row) {
        if (row->aSkill[0] > 0) {
            if (const SkillTableData* skill = tables.get_SkillTableData(row->aSkill[0])) {
                // The plain cool time is right at this point because step 1 has set the reduction
                // to 0. Later changes of ReduceCoolTime start from the same table value.
                m_fMainSkillDelay = skill->coolTime;
            }
        }
        set_AttackSpeed(static_cast<float>(row->DefAtkSpd));
        set_UnitStatData(StatType::MoveSpeed, static_cast<float>(row->DefMoveSpd));
        m_fAttackRange = static_cast<float>(row->attackRange);
    }

    // 12, 13. Equipment options, then polishing.
    reset_EquipmentData();
    // Exactly one of the two polishing sources is applied: the regular one for 0 and below, the
    // challenge tower's from 1 up.
    if (m_nPolishing < 1) {
        reset_PolishingData();
    } else {
        reset_ChallengeTowerPolishingData();
    }

    // 14 to 16. Passive skills, party combinations and the percent additions they collect.
    m_AddPerData.clear();
    // Both collections are cleared even when the flags are off, so nothing gathered by an earlier
    // call stays behind.
    passiveBuffSkillList.clear();
    if (_bPassiveSkill) reset_PassiveSkillData();
    if (_bCombie) {
        reset_CombieBuffData();
        // The collected percentages are applied once, after the passive skills and the
        // combinations have both had their turn. Applying them after each source would count the
        // passive part twice.
        reset_AddPerData();
    } else if (_bPassiveSkill) {
        reset_AddPerData();
    }

    // 17. Stage-event buffs: guild totals, then team skills, applied once per kind.
    m_StageEventBuffAddPerData.clear();
    if (_guildBuffData) {
        for (const auto& [type, value] : _guildBuffData->totalBuff()) add_StageEventBuffData(type, value);
    }
    if (_teamSkillTree) {
        for (const auto& [type, value] : _teamSkillTree->teamSkillValue()) {
            add_StageEventBuffData(type, static_cast<float>(value));
        }
    }
    // This has to follow both loops, so that guild and team skill values of the same type are
    // gathered before anything is applied.
    set_StageEventBuff();

    // 18. A stage that requires another tribe halves the unit and slows its main skill.
    const TribeType ownTribe = row ? row->tribeType : TribeType::None;
    // A required tribe of None means the stage makes no demand. A hero without a table row counts
    // as None and therefore fails any demand.
    if (_tribe != TribeType::None && _tribe != ownTribe) {
        // The setter drops the fraction, so 1001 hit points become 500.
        set_UnitStatData(StatType::MaxHp, DIV100 * ((PER100 - 50.f) * static_cast<float>(m_nMaxHp)));
        set_UnitStatData(StatType::AD, (PER100 - 50.f) * DIV100 * static_cast<float>(m_nAD));
        set_UnitStatData(StatType::AP, (PER100 - 50.f) * DIV100 * static_cast<float>(m_nAP));
        // Going through the setter also updates the main skill's delay. A reduction of 0 becomes
        // -100 and doubles the table's cool time; a reduction of 20 becomes -80 and makes it 1.8
        // times as long.
        set_UnitStatData(StatType::ReduceCoolTime, m_fReduceCoolTime - 100.f);
    }

    // 19. Stage power-up.
    if (_bStagePowerUp) {
        // This works on the already halved values when both steps apply: an AD of 1010 falls to
        // 505, and 15 percent more is 580.75, stored as 580.
        set_UnitStatData(StatType::AD, (PER100 + 15.f) * DIV100 * static_cast<float>(m_nAD));
        set_UnitStatData(StatType::AP, (PER100 + 15.f) * DIV100 * static_cast<float>(m_nAP));
    }

    // 20, 21.
    if (_bGettotalPower) reset_BattlePoint();
    // The result is not needed here; the call refreshes m_bActiveAction along with the material
    // and equipment states. It comes last because it tests the finished growth values, and it runs
    // even when power is not requested.
    check_ActiveAction();
}

bool UnitData::check_ActiveAction() {
    // Cleared first, so that each early return below leaves the flag off.
    m_bActiveAction = false;
    // Both checks are run into variables before the test because they also refresh the slot
    // states. Written directly into the condition, a ready material would keep the equipment from
    // being refreshed.
    const bool matReady = reset_UpgradeUnitMatState();
    const bool equipReady = reset_EquipmentState();
    if (!matReady && !equipReady && !Check_EvolutionHaveSoStn()) {
        // Otherwise only a promotion that is ready counts: below the top grade, every present
        // material set.
        if (m_nUpgradeNum == 0 || m_nUpgradeNum >= DefineClass::MAX_UNIT_UPGRADE_NUM) return false;
        for (const auto& mat : m_aUpgradeUnitMat) {
            // One material still at None or HAVE is enough to rule out the promotion, while an
            // empty slot is passed over.
            if (mat && mat->state() != UpgradeMatState::SET) return false;
        }
    }
    m_bActiveAction = true;
    return true;
}
