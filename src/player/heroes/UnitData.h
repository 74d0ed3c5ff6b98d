#pragma once
// The record of one unit: a hero of the player or of another player, a monster, a boss, a summon
// or a battle copy. It holds the unit's growth state and the battle stats derived from it; the
// stats are recomputed from scratch (reset_UnitData) from the growth state, the reference tables
// and the account.
//
// The members are defined in several sources, by group (marked below):
//   construction and record helpers   UnitData.cpp
//   stats and the recomputation       UnitStats.cpp
//   byte record (socket packets)      UnitBytes.cpp
//   bonus layers                      UnitBonus.cpp
//   battle power                      UnitPower.cpp
//   growth operations and checks      UnitGrowth.cpp
//
// Stat arithmetic is single precision (the build keeps the compiler from fusing multiply-adds);
// an int stat takes its value truncated toward zero at every write, so a percent bonus of p on a
// stat is (PER100 + p) × DIV100 × stat and +20 percent on 100 gives 119.
//
// Fields are public, with the game's names, and each is also read through its property; reference
// rows are shared, never owned. Main thread only.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "data/rows/GetItemData.h"
#include "data/rows/SkillCommandType.h"
#include "data/rows/StageEventType.h"
#include "data/rows/StatType.h"
#include "data/rows/UnitEnums.h"
#include "data/tables/OrderedMap.h"
#include "data/wire/Json.h"
#include "player/account/UpgradeUnitMatData.h"
#include "player/heroes/UnitStatData.h"
#include "player/records/AlchemyData.h"
#include "player/records/EquipmentData.h"

class GuildBuffData;
class RebirthStageMonData;
class SkillTableData;
class TeamSkillTree;
class UnitTableData;
class WaveMonData;

// A small map that enumerates in first-insertion order and keeps its storage when cleared, so a
// recomputation that empties and refills it allocates nothing after the first.
template <class K, class V>
class UnitSmallOrderedMap {
public:
    using value_type = std::pair<K, V>;

    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    void clear() { m_items.clear(); }
    V* find(const K& key) {
        for (auto& item : m_items)
            if (item.first == key) return &item.second;
        return nullptr;
    }
    const V* find(const K& key) const {
        for (const auto& item : m_items)
            if (item.first == key) return &item.second;
        return nullptr;
    }
    bool contains(const K& key) const { return find(key) != nullptr; }
    // The entry of `key`, created with V{} at the end when absent.
    V& operator[](const K& key) {
        if (V* v = find(key)) return *v;
        m_items.emplace_back(key, V{});
        return m_items.back().second;
    }
    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<value_type> m_items;
};

class UnitData {
public:
    // A skill-level array; the numbers forms keep the caller's array itself (shared, not copied).
    using SkillLevelArray = std::shared_ptr<std::vector<int32_t>>;
    // An alchemy option list; kept as given, not copied.
    using AlchemyOptionListPtr = std::shared_ptr<std::vector<AlchemyOptionData>>;

    static constexpr int32_t kEquipSlotNum = 6;
    static constexpr int32_t kUpgradeMatSlotNum = 6;
    static constexpr int32_t kSpSkillSlotNum = 5;

    // Used by every percent formula, as single-precision values.
    static constexpr float PER100 = 100.f;
    static constexpr float DIV100 = 0.01f;

    // ======== construction (UnitData.cpp) ========
    // Numbers: monsters, bosses, summons, preset and guild battle units, the skill preview.
    // `_skillLevelArr` is stored itself (none gives levels 1,1,1,1,1,1,0); at most five entries
    // of `_spSkillList` are taken. Equipment only in graded slots. Ends with the passive
    // recomputation (passive skills only, no battle power).
    UnitData(int32_t _nTableID, int32_t _nEvolution, int32_t _nLv, int32_t _transcendLevel, int32_t _nUpgradeNum,
             SkillLevelArray _skillLevelArr, int32_t _equipGradeValue, int64_t _equipUpgradeValue, int32_t _polishing,
             const std::vector<int32_t>* _spSkillList);
    // Guild numbers: guild battle units from the guild's fight-start rows.
    UnitData(int32_t _nTableID, int32_t _nEvolution, int32_t _nLv, int32_t _transcendLevel, int32_t _nUpgradeNum,
             SkillLevelArray _skillLevelArr, int32_t _equipGradeValue, int64_t _equipUpgradeValue,
             int32_t _pmtMtrGrds, const std::vector<int32_t>* _polList, int32_t _nSkinNum, int32_t _nSknNumLst,
             const std::vector<int32_t>& _aSvSpSkillIdx);
    // Pieces only: a unit the player holds pieces of but does not own. Computes nothing.
    UnitData(int32_t _tableID, int32_t _nPieceCount);
    // The server's unit dictionary (the account's heroes and the records that carry heroes);
    // ends with the full recomputation.
    explicit UnitData(const JsonValue& _data);
    // Another player's unit dictionary (town plunder targets, Elba tower enemies); `num` is not
    // used. Ends with the full recomputation.
    UnitData(const JsonValue& _data, int32_t num);
    // The enemy of a rebirth stage; ends with the full recomputation.
    UnitData(int32_t _tableID, const RebirthStageMonData& _rebStgMonData);
    // Battle copy at an attack percent: the numbers form without equipment, polishing and special
    // skills, then scaled (applyCopyUnitData).
    UnitData(int32_t _nTableID, int32_t _nEvolution, int32_t _nLv, int32_t _transcendLevel, float _nAttPer,
             int32_t _nUpgradeNum, SkillLevelArray _skillLevelArr);
    // Display with power (rank lists, histories): the given power is kept; computes nothing. Unit
    // id 0 has no row.
    UnitData(int32_t _nTableID, int32_t _nLevel, int32_t _transcendLevel, int32_t _nPower, int32_t _nUpgradeNum,
             int32_t _nEvolNum);
    // Display with exp (stage-clear hero list): no row, no skill levels; computes nothing.
    UnitData(int32_t _tableID, int32_t _exp, int32_t _level);
    // Display by grade (reward and mail icons); `_display` is not used. Computes nothing.
    UnitData(int32_t _tableID, int32_t _upgrade, int32_t _evolution, bool _display);

    UnitData(UnitData&&) = default;
    UnitData& operator=(UnitData&&) = default;
    UnitData(const UnitData&) = delete;
    UnitData& operator=(const UnitData&) = delete;
    ~UnitData();

    // Applies a server unit dictionary to this record (the JSON form's body; the rebirth reply
    // re-applies its entries with it). Keys read only when present keep the field otherwise.
    void init_Data(const JsonValue& _data);

    // A new skill-level array: 1,1,1,1,1,1,0.
    void initSkillLv();
    // Empties the polishing map and adds one array of zeros per polishing star.
    void initUnitPolishingDic();
    // Polishing values from one flat list, star by star, option by option; entries a short list
    // lacks keep their value. Stars not in the map are skipped.
    void updateUnitPolishingData(const JsonValue& _polishingData);
    void updateUnitPolishingData(const std::vector<int32_t>& _polishingData);
    // Special skills from "SpcLst" and roll candidates from "SvSpcLst"; an absent key keeps its
    // array.
    void SetSvSpcLst(const JsonValue& _data);

    // Stores the speed (attacks per 1000 s) and its delay.
    void set_AttackSpeed(float _attackSpeed);
    // Stores the delay (seconds between attacks) and its speed.
    void set_AttackDelay(float _attackDelay);
    // Seconds between attacks at a speed; a speed of 0 or less means the row's default.
    float get_AttackDelay(float _attackSpeed) const;
    // The speed of a delay; a delay of 0 or less gives the row's default speed.
    float get_AttackSpeed(float _attackDelay) const;
    // Open skill slots: 6 for raid-boss groups, otherwise the number of SKILL_OPEN_LV entries the
    // level reaches from the first.
    int32_t get_UseSkillNum() const;
    // Scales a battle copy to a fraction (clamped to 0.1 … 1) of its main stats.
    void applyCopyUnitData(float _nPer);

    // ---- properties of the record ----
    int32_t unitTableID() const { return m_nTableID; }
    int32_t level() const { return m_nLevel; }
    int32_t TranscendCount() const { return transcendCount; }
    void TranscendCount(int32_t value) { transcendCount = value; }
    int32_t exp() const { return m_nExp; }
    int32_t rebirthCnt() const { return m_RebirthCnt; }
    int32_t clearRebirthStgIdx() const { return m_ClearRebirthStgIdx; }
    void clearRebirthStgIdx(int32_t value) { m_ClearRebirthStgIdx = value; }
    int32_t upgradeNum() const { return m_nUpgradeNum; }
    int32_t evolutionNum() const { return m_nEvolutionNum; }
    const SkillLevelArray& skillLevelArr() const { return m_aSkillLevel; }
    int32_t addMainSkillLevel() const { return m_AddMainSkillLevel; }
    const std::array<std::optional<EquipmentData>, kEquipSlotNum>& equipmentArr() const { return m_aEquipData; }
    // The reinforce level of slot s in a packed "EquiRefs" value (the login's and a reinforce reply's).
    static int32_t EquipUpgradeLevel(int64_t packed, int32_t slot);
    std::array<std::optional<EquipmentData>, kEquipSlotNum>& equipmentArr() { return m_aEquipData; }
    const std::array<std::optional<UpgradeUnitMatData>, kUpgradeMatSlotNum>& upgradeUnitMat() const {
        return m_aUpgradeUnitMat;
    }
    std::array<std::optional<UpgradeUnitMatData>, kUpgradeMatSlotNum>& upgradeUnitMat() { return m_aUpgradeUnitMat; }
    int32_t piece() const { return m_nPiece; }
    // The shared row; none only in the display forms that look none up.
    const UnitTableData* unitTableData() const { return m_pUnitTableData; }
    bool bActiveAction() const { return m_bActiveAction; }
    const std::vector<GetItemData>& dropItemDataList() const { return m_DropItemDataList; }
    int32_t useSkinNo() const { return ApySknNum; }
    void useSkinNo(int32_t value) { ApySknNum = value; }
    const std::array<int32_t, kSpSkillSlotNum>& spSkillIdx() const { return m_aSpSkillIdx; }
    const std::array<int32_t, kSpSkillSlotNum>& SvSpSkillIdx() const { return m_aSvSpSkillIdx; }
    // None until placed.
    const AlchemyOptionListPtr& AlchemyOptionList() const { return m_AlchemyOptionList; }
    // Skins are consecutive asset ids after the unit's own; 0 without a row.
    int32_t assetID() const;

    // ======== stats (UnitStats.cpp) ========
    // The recomputation, full form: every stat rebuilt in a fixed order from the growth state.
    // `_guildBuffData` and `_teamSkillTree` may be none.
    void reset_UnitData(bool _bGettotalPower, bool _bPassiveSkill, bool _bCombie, TribeType _tribe,
                        const GuildBuffData* _guildBuffData, const TeamSkillTree* _teamSkillTree,
                        bool _bStagePowerUp);
    // Battle power on, every battle layer off.
    void reset_UnitData();
    void reset_UnitData(bool _bGettotalPower);
    // Party combinations off, tribe None, no stage power-up.
    void reset_UnitData(bool _bGettotalPower, bool _bPassiveSkill, const GuildBuffData* _guildBuffData,
                        const TeamSkillTree* _teamSkillTree);
    // Tribe None, no stage power-up.
    void reset_UnitData(bool _bGettotalPower, bool _bPassiveSkill, bool _bCombie,
                        const GuildBuffData* _guildBuffData, const TeamSkillTree* _teamSkillTree);

    // (int) of a float stat value: toward zero; NaN gives 0 and values beyond the int range
    // saturate, so a corrupt value never reaches undefined behaviour.
    static int32_t ToInt(float _value);
    // The derived value of one stat from the four attributes, truncated; 0 for other types.
    static int32_t get_UnitDataForStat(StatType _type, int32_t _con, int32_t _str, int32_t _dex, int32_t _int);
    // Writes one stat (int stats truncated); types without a stat field are ignored.
    void set_UnitStatData(StatType _type, float _value);
    // Reads one stat as a float; 0 for the types it does not read.
    float get_UnitData(StatType _type) const;
    // AD or AP only, truncated; a summon takes its summoner's values this way.
    void set_UnitStatDirect(StatType _type, float _value);
    UnitStatData get_UnitStatData() const;
    // Replaces the alchemy option list (kept, none allowed); does not recompute.
    void reset_AlchemyOptionList(AlchemyOptionListPtr _optionList);
    // Recomputes and returns bActiveAction: some growth action is ready for this hero.
    bool check_ActiveAction();

    // ---- stat properties ----
    int32_t AD() const { return m_nAD; }
    int32_t AP() const { return m_nAP; }
    int32_t AdDefence() const { return m_nAdDefence; }
    int32_t ApDefence() const { return m_nApDefence; }
    float attackSpeed() const { return m_fAttackSpeed; }
    float attackDelay() const { return m_fAttackDelay; }
    float reduceCoolTime() const { return m_fReduceCoolTime; }
    float cri() const { return m_fCri; }
    float reflectDamage() const { return m_fReflect; }
    float adAvoid() const { return m_fAdAvoid; }
    float apAvoid() const { return m_fApAvoid; }
    int32_t regenHp() const { return m_nRegenHp; }
    float lifeSteal() const { return m_fLifeSteal; }
    int32_t reduceAdDefence() const { return m_nReduceAdDefence; }
    int32_t reduceApDefence() const { return m_nReduceApDefence; }
    int32_t maxHp() const { return m_nMaxHp; }
    float moveSpeed() const { return m_fMoveSpeed; }
    float mainSkillDelay() const { return m_fMainSkillDelay; }
    float adAvoidPer() const { return m_fAdAvoidPer; }
    float apAvoidPer() const { return m_fApAvoidPer; }
    float criPer() const { return m_fCriPer; }
    int32_t stunUnitAddDmg() const { return m_nStunUnitAdDmg; }
    float reduceDmg() const { return m_fReduceDmg; }
    float increaseHitDamage() const { return m_fIncreaseHitDamage; }
    int32_t ManAddDmg() const { return manAddDmg; }
    int32_t WomanAddDmg() const { return womanAddDmg; }
    int32_t MonAddDmg() const { return monAddDmg; }
    int32_t DevilAddDmg() const { return devilAddDmg; }
    int32_t ManAddDef() const { return manAddDef; }
    int32_t WomanAddDef() const { return womanAddDef; }
    int32_t MonAddDef() const { return monAddDef; }
    int32_t DevilAddDef() const { return devilAddDef; }
    float BleedingAddReduceDefTime() const { return m_BleedingAddReduceDefTime; }
    int32_t BleedingAddReduceDef() const { return m_BleedingAddReduceDef; }
    float IncapacitationTime() const { return m_IncapacitationTime; }
    float Incapacitation() const { return m_Incapacitation; }
    float BuffAtkSpeedMaxPer() const { return m_buffAtkSpeedMaxPer; }
    float BuffAtkSpeedMaxPerMax() const { return m_buffAtkSpeedMaxPerMax; }
    float BuffAdAtkMaxTime() const { return m_buffAdAtkMaxTime; }
    float BuffAdAtkMaxPer() const { return m_buffAdAtkMaxPer; }
    float BuffAdAtkMaxPerMax() const { return m_buffAdAtkMaxPerMax; }
    float counterDamageUp() const { return m_fCounterDamageUp; }
    float reversCounterDamageUp() const { return m_fReversCounterDamageUp; }
    float counterReduceDamage() const { return m_fCounterReduceDamage; }
    float reversCounterReduceDamage() const { return m_fReversCounterReduceDamage; }
    int32_t CON() const { return m_nCon; }
    int32_t STR() const { return m_nStr; }
    int32_t DEX() const { return m_nDex; }
    int32_t INT() const { return m_nInt; }
    int32_t defaultCon() const { return m_nDefaultCon; }
    int32_t defaultStr() const { return m_nDefaultStr; }
    int32_t defaultDex() const { return m_nDefaultDex; }
    int32_t defaultInt() const { return m_nDefaultInt; }
    float attackRange() const { return m_fAttackRange; }
    SkillCommandType SpPassiveType() const { return m_SpPassiveType; }
    int32_t SpPassiveSkillID() const { return m_SpPassiveSkillID; }
    float SpPassiveTime() const { return m_SpPassiveTime; }
    float SpPassiveValue() const { return m_SpPassiveValue; }
    int32_t AuraSkillID() const { return m_AuraSkillID; }
    SkillCommandType AuraCmdType() const { return m_AuraType; }
    float AuraValue() const { return m_AuraValue; }
    int32_t AuraRange() const { return m_AuraRange; }
    const std::vector<int32_t>& PassiveBuffSkillList() const { return passiveBuffSkillList; }

    // ======== byte record (UnitBytes.cpp) ========
    // Reads one base record (never a PvP tail) at `_dataIndex` and advances the index past it.
    // Computes nothing. When fewer bytes are left than the record needs (or the index is outside
    // the buffer), nothing is read: the index stays, the record keeps its initial values (table
    // id 0), an error is logged and *_ok (when given) is false. Bytes after the record are the
    // enclosing packet's.
    UnitData(std::span<const uint8_t> _data, int32_t& _dataIndex, bool* _ok = nullptr);
    // The same over a byte vector (spelled out so that a vector never reads as a JSON value).
    UnitData(const std::vector<uint8_t>& _data, int32_t& _dataIndex, bool* _ok = nullptr);
    // Writes this unit's base record at `_dataIndex`, then, with `_pvp`, the tail of its worn
    // alchemy options; the index ends just after the last byte. False, with nothing written and
    // the index unchanged, when the buffer has less room than record and tail.
    [[nodiscard]] bool GetByteInfo(std::span<uint8_t> _data, int32_t& _dataIndex, bool _pvp) const;
    // Length of the base record with the current constants; with `_pvp`, plus the tail holding
    // `_optionCount` options.
    static int32_t get_ByteInfoLength(bool _pvp = false, int32_t _optionCount = 0);

    // ======== bonus layers (UnitBonus.cpp) ========
    void reset_EquipmentData();
    void reset_PolishingData();
    void reset_ChallengeTowerPolishingData();
    void AddPolishingStatValue(StatType tempStatType, int32_t tempStatNum);
    void reset_PassiveSkillData();
    void set_PassiveSkill(const SkillTableData& _tempSkillTable, float _passiveValue0, float _passiveValue1,
                          float _passiveValue2);
    void reset_CombieBuffData();
    void set_AddPerData(StatType _type, float _value);
    void reset_AddPerData();
    void add_StageEventBuffData(StageEventType _type, float _value);
    void set_StageEventBuff();
    void set_StageEventBuffData(StageEventType _type, float _value);

    // ======== battle power (UnitPower.cpp) ========
    // Recomputes and stores m_nPower.
    void reset_BattlePoint();
    int32_t power() const { return m_nPower; }
    // The power the account's active party combinations add to this hero; stores nothing.
    int32_t get_UnitCombieBattlePoint() const;

    // ======== growth operations and checks (UnitGrowth.cpp) ========
    void setUpdateExp(int32_t _level, int32_t _exp);
    void setUpgradeUnit(int32_t _nUpgrade);
    void setEvolutionUnit(int32_t _nEvol, int32_t _nPiece);
    void set_Unit(const JsonValue& tempMonDic);
    void set_NewUnit(int32_t _tableID, int32_t _evolutionNum);
    void setUnitPiece(int32_t _piece);
    void set_UnitSkillLevel(int32_t _skillIndex, int32_t _skillLevel);
    void setUpgradeEquipment(int32_t nIDX, int32_t _nNextTableID);
    void updateSkin(int32_t _nSknNumLst);
    void setRaidBossHP(int32_t _nMapHp);
    void set_DropItem(const WaveMonData* _waveMonData);
    int32_t getSkillLv(int32_t _nSkillIdx) const;
    bool haveSkinNum(int32_t _nSkinNo) const;
    int32_t getUnitPolishingData(int32_t _nStar, int32_t nOpIndex) const;
    bool isEquipAlchemy() const;
    bool check_UnLockEquipment(int32_t _equipType, int32_t _upgradeNum) const;
    bool Check_EvolutionHaveSoStn() const;
    bool reset_UpgradeUnitMatState();
    bool reset_EquipmentState();
    float get_ExpGaugeValue() const;
    float get_ExpGaugeValue(int32_t _nLevel, int32_t _nExp) const;
    int32_t get_MaxExp(int32_t _nLevel) const;

    // ======== fields, in declared order ========
    // ---- identity and growth state (construction) ----
    int32_t m_nTableID = 0;
    int32_t m_nLevel = 0;
    int32_t transcendCount = 0;
    int32_t m_nExp = 0;
    int32_t m_RebirthCnt = 0;
    int32_t m_ClearRebirthStgIdx = 0;
    int32_t m_nUpgradeNum = 0;
    int32_t m_nEvolutionNum = 0;  // 0 = not owned (pieces only)
    SkillLevelArray m_aSkillLevel;  // none until a form gives one; may be shorter or longer than 7
    int32_t m_AddMainSkillLevel = 0;
    int32_t m_nEquipValue = 0;          // grade nibble per equipment slot
    int64_t m_lEquipUpgradeValue = 0;   // upgrade level byte per equipment slot
    std::array<std::optional<EquipmentData>, kEquipSlotNum> m_aEquipData;  // by EquipmentType
    int32_t m_nUpgradeUnitMatValue = 0;  // non-zero nibble = the material is set
    std::array<std::optional<UpgradeUnitMatData>, kUpgradeMatSlotNum> m_aUpgradeUnitMat;
    int32_t m_nPiece = 0;
    const UnitTableData* m_pUnitTableData = nullptr;
    bool m_bActiveAction = false;
    std::vector<GetItemData> m_DropItemDataList;
    int32_t m_nPower = 0;
    int32_t m_nPolishing = 0;  // challenge-tower polishing stars (numbers form only)
    OrderedMap<int32_t, std::vector<int32_t>> m_UnitPolishingDic;  // star → option values
    int32_t SknNumLst = 0;  // owned skins, bit n = skin n
    int32_t ApySknNum = 0;  // worn skin, 0 = default look
    std::array<int32_t, kSpSkillSlotNum> m_aSpSkillIdx{};
    std::array<int32_t, kSpSkillSlotNum> m_aSvSpSkillIdx{};
    AlchemyOptionListPtr m_AlchemyOptionList;  // none until placed
    uint8_t CopyUnitAttper = 0;
    int32_t haveSkillNum = 0;  // open skill slots
    bool bRebithEnemy = false;

    // ---- derived battle stats (written by the recomputation) ----
    int32_t m_nCon = 0;
    int32_t m_nStr = 0;
    int32_t m_nDex = 0;
    int32_t m_nInt = 0;
    int32_t m_nDefaultCon = 0;
    int32_t m_nDefaultStr = 0;
    int32_t m_nDefaultDex = 0;
    int32_t m_nDefaultInt = 0;
    int32_t manAddDmg = 0;
    int32_t womanAddDmg = 0;
    int32_t monAddDmg = 0;
    int32_t devilAddDmg = 0;
    int32_t manAddDef = 0;
    int32_t womanAddDef = 0;
    int32_t monAddDef = 0;
    int32_t devilAddDef = 0;
    int32_t m_nMaxHp = 0;
    int32_t m_nAD = 0;
    int32_t m_nAP = 0;
    int32_t m_nAdDefence = 0;
    int32_t m_nApDefence = 0;
    float m_fCri = 0.f;
    float m_fAttackRange = 0.f;
    float m_fAttackSpeed = 0.f;
    float m_fAttackDelay = 0.f;
    float m_fMoveSpeed = 0.f;
    int32_t m_nReduceAdDefence = 0;
    int32_t m_nReduceApDefence = 0;
    float m_fAdAvoid = 0.f;
    float m_fApAvoid = 0.f;
    float m_fMainSkillDelay = 0.f;
    float m_fReduceCoolTime = 0.f;
    int32_t m_nRegenHp = 0;
    float m_fReflect = 0.f;
    float m_fLifeSteal = 0.f;
    float m_fCounterDamageUp = 0.f;
    float m_fReversCounterDamageUp = 0.f;
    float m_fCounterReduceDamage = 0.f;
    float m_fReversCounterReduceDamage = 0.f;
    int32_t m_nStunUnitAdDmg = 0;
    // passive effects, each with the skill that grants it
    float m_BleedingAddReduceDefTime = 0.f;
    int32_t m_BleedingAddReduceDef = 0;
    int32_t bleedingAddReduceDefSkillID = 0;
    float m_IncapacitationTime = 0.f;
    float m_Incapacitation = 0.f;
    int32_t incapacitationSkillID = 0;
    float m_buffAtkSpeedMaxPer = 0.f;
    float m_buffAtkSpeedMaxPerMax = 0.f;
    int32_t buffAtkSpeedSkillID = 0;
    float m_buffAdAtkMaxTime = 0.f;
    float m_buffAdAtkMaxPer = 0.f;
    float m_buffAdAtkMaxPerMax = 0.f;
    // special passive
    SkillCommandType m_SpPassiveType = SkillCommandType::Not;
    int32_t m_SpPassiveSkillID = 0;
    float m_SpPassiveTime = 0.f;
    float m_SpPassiveValue = 0.f;
    // aura
    int32_t m_AuraSkillID = 0;
    SkillCommandType m_AuraType = SkillCommandType::Not;
    float m_AuraValue = 0.f;
    int32_t m_AuraRange = 0;
    int32_t buffAdAtkSkillID = 0;
    // additions collected during one recomputation
    UnitSmallOrderedMap<StatType, float> m_AddPerData;
    UnitSmallOrderedMap<StageEventType, float> m_StageEventBuffAddPerData;
    // percent stats
    float m_fCriPer = 0.f;
    float m_fAdAvoidPer = 0.f;
    float m_fApAvoidPer = 0.f;
    float m_fReduceDmg = 0.f;
    float m_fIncreaseHitDamage = 0.f;
    // passive buffs
    std::vector<int32_t> passiveBuffSkillList;

private:
    // ---- construction helpers (UnitData.cpp) ----
    // Looks up the row of m_nTableID (an absent id answers unit 1's row).
    void lookUpRow();
    // Every slot rebuilt from the grade and upgrade values; `gradeLimit` caps the grade (0 = no
    // cap); `upgradeExp` gives slot s's reinforcement exp (none = 0).
    void fillEquipmentAllSlots(int32_t gradeLimit, const std::vector<int32_t>* upgradeExp);
    // Only slots with a grade and a base id get a record.
    void fillEquipmentGradedSlots();
    // The material slots of the grade's recipe; `allSet` sets every slot, otherwise by nibble.
    void fillUpgradeUnitMat(bool allSet);
    // The upgrade level of equipment slot s in m_lEquipUpgradeValue.
    int32_t equipUpgradeLevel(int32_t slot) const { return EquipUpgradeLevel(m_lEquipUpgradeValue, slot); }
    // The numbers form's body, shared by the numbers, guild numbers and copy forms.
    void initNumbers(int32_t _nTableID, int32_t _nEvolution, int32_t _nLv, int32_t _transcendLevel,
                     SkillLevelArray _skillLevelArr, int32_t _equipGradeValue, int64_t _equipUpgradeValue);
    // Skill levels from a "SkLv" list: as long as the list, at most seven values taken.
    void readSkillLevels(const JsonValue& list);
    // The row's default attack and move speed.
    void setDefaultSpeeds();
};
