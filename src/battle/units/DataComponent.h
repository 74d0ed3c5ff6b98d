#pragma once
// A unit's battle values: the hero or monster record and its table row, the capsule that is the
// unit's collider, current and maximum HP, one working value per combat stat and the round
// counters. Every stat read of a unit in battle comes through here.
//
// The values are copied from the record once, when the unit is made (set_UnitData); afterwards
// buffs overwrite single values (reset_InGameUnitData), damage and healing move the HP and the
// real-time modes overwrite it from packets. The record is left alone, except for the raid-boss
// HP and the drop list, which the battle takes once.
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/units/ComponentBase.h"
#include "battle/units/DamageData.h"
#include "data/rows/GetItemData.h"

namespace eng {
class CharacterController;
}
class UnitTableData;
struct RaidPacketData;
struct RaidBossPacket;
struct PvpEnemyInfoPacket;

class DataComponent : public ComponentBase {
public:
    explicit DataComponent(ComponentController* owner);
    ~DataComponent() override;

    // ---- component base ----
    // Nothing a frame: the unit's walk passes it by (see runsEachFrame).
    void Update() override {}
    // Takes the model's capsule (moved under the blob shadow when the model carries one elsewhere),
    // tags it, and derives the radius and the body centre from it.
    void init() override;
    void destroy() override {}
    // Attack counter back to 1 and the damage taken to 0; HP, battle values, heal and damage
    // meters carry over.
    void InitRound() override;
    float get_UnitData(StatType type) const override;
    int32_t get_UnitHpInt() const override { return m_nCurrentHp; }
    // The record's own value, used to recompute a stat when a buff ends.
    float get_OriData(StatType type) const override;
    std::shared_ptr<SubDamageData> get_SubDamageData() override;
    UnitData* get_UnitData() const override { return m_UnitData; }

    // Copies the battle values from the record (no multiplier of its own).
    void set_UnitData(UnitData* unit, const UnitTableData* table);

    // The HP as given, and the HP gauge refreshed.
    void set_Hp(int32_t hp);
    // Lowers the HP by a damage amount (not below 0; untouched in the skill-preview battle) and
    // counts a positive amount as damage taken. Returns the HP.
    int32_t set_MinHp(int32_t damage);
    // Raises the HP up to the maximum; a unit of a team counts what was really restored.
    int32_t set_AddHp(int32_t add);
    void set_AddAtkCnt(int32_t n) { m_nAtkCnt += n; }
    // The guild raid and server world boss: the record's maximum HP too.
    void set_GuildRaidBossData(int32_t maxHp, int32_t nowHp);
    // Overwrites one battle value (buffs and the effect dispatch).
    void reset_InGameUnitData(StatType type, float value);
    // The record's drops, taken once: the record's list is emptied.
    std::vector<GetItemData> get_DropItem();

    int32_t damageMeter() const { return m_nDamageMeter; }
    void set_AddDamageMeter(int32_t damage) { m_nDamageMeter += damage; }

    void ReceiveRaidData(const RaidPacketData& packet);
    void ReceiveRaidBossData(const RaidBossPacket& packet);
    // The opponent's view of one of my units in three-lane PvP; a packet that kills kills.
    void ReceivePvpHpData(const PvpEnemyInfoPacket& packet);

    // Stores the capsule, tags its object by team and takes the radius from it (a transformation
    // swaps the capsule this way).
    void set_Capsule(eng::CharacterController* capsule);
    eng::CharacterController* get_Capsule() const { return m_CharCon; }

    // ---- properties ----
    UnitData* unitData() const { return m_UnitData; }
    const UnitTableData* unitTable() const { return m_UnitTable; }
    int32_t MaxHp() const { return m_nMaxHp; }
    void MaxHp(int32_t v) { m_nMaxHp = v; }
    float AttackDelay() const { return m_fAttackDelay; }
    void AttackDelay(float v) { m_fAttackDelay = v; }
    float AttackSpeed() const { return m_fAttackSpeed; }
    void AttackSpeed(float v) { m_fAttackSpeed = v; }
    float AD() const { return m_fAD; }
    void AD(float v) {
        m_fAD = v;
        ++s_nAttackWrites;
    }
    float AP() const { return m_fAP; }
    void AP(float v) {
        m_fAP = v;
        ++s_nAttackWrites;
    }
    // Writes of any unit's attack stats (AD, AP) so far: what the registry's strongest-of-a-job
    // orders were made under.
    static uint64_t attackWrites() { return s_nAttackWrites; }
    float AdDefence() const { return m_fAdDefence; }
    void AdDefence(float v) { m_fAdDefence = v; }
    float ApDefence() const { return m_fApDefence; }
    void ApDefence(float v) { m_fApDefence = v; }
    float ReduceAdDefence() const { return m_fReduceAdDefence; }
    void ReduceAdDefence(float v) { m_fReduceAdDefence = v; }
    float ReduceApDefence() const { return m_fReduceApDefence; }
    void ReduceApDefence(float v) { m_fReduceApDefence = v; }
    float Reflect() const { return m_fReflect; }
    void Reflect(float v) { m_fReflect = v; }
    float LifeSteal() const { return m_fLifeSteal; }
    void LifeSteal(float v) { m_fLifeSteal = v; }
    float ReduceDmg() const { return m_fReduceDmg; }
    void ReduceDmg(float v) { m_fReduceDmg = v; }
    float IncreaseHitDamage() const { return m_fIncreaseHitDamage; }
    void IncreaseHitDamage(float v) { m_fIncreaseHitDamage = v; }
    float AdAvoidPer() const { return m_fAdAvoidPer; }
    void AdAvoidPer(float v) { m_fAdAvoidPer = v; }
    float ApAvoidPer() const { return m_fApAvoidPer; }
    void ApAvoidPer(float v) { m_fApAvoidPer = v; }
    float ReduceAdDefencePer() const { return m_fReduceAdDefencePer; }
    void ReduceAdDefencePer(float v) { m_fReduceAdDefencePer = v; }
    float ReduceApDefencePer() const { return m_fReduceApDefencePer; }
    void ReduceApDefencePer(float v) { m_fReduceApDefencePer = v; }
    float CriPer() const { return m_fCriPer; }
    void CriPer(float v) { m_fCriPer = v; }
    int32_t RegenHp() const { return m_nRegenHp; }
    void RegenHp(int32_t v) { m_nRegenHp = v; }

    // ---- fields, in the game's order ----
    UnitData* m_UnitData = nullptr;
    const UnitTableData* m_UnitTable = nullptr;
    eng::CharacterController* m_CharCon = nullptr;
    float m_nUnitRadius = 0.f;
    int32_t m_nCurrentHp = 0;
    int32_t m_nMaxHp = 0;
    float m_fMoveSpeed = 0.f;
    float m_fAttackDelay = 0.f;
    float m_fAttackSpeed = 0.f;

private:
    // Written only through AD, AP, reset_InGameUnitData and set_UnitData, which count the write.
    float m_fAD = 0.f;
    float m_fAP = 0.f;
    static inline uint64_t s_nAttackWrites = 0;

public:
    float m_fAdDefence = 0.f;
    float m_fApDefence = 0.f;
    float m_fReduceAdDefence = 0.f;
    float m_fReduceApDefence = 0.f;
    float m_fReflect = 0.f;
    float m_fLifeSteal = 0.f;
    int32_t m_nRegenHp = 0;
    float m_fReduceDmg = 0.f;
    float m_fIncreaseHitDamage = 0.f;
    float m_fAdAvoidPer = 0.f;
    float m_fApAvoidPer = 0.f;
    float m_fReduceAdDefencePer = 0.f;
    float m_fReduceApDefencePer = 0.f;
    float m_fCriPer = 0.f;
    int32_t m_nAtkCnt = 0;
    int32_t m_nTotalDmg = 0;
    int32_t m_nPvpTotalDmg = 0;
    int32_t m_nDamageMeter = 0;
    int32_t TotalHeal = 0;

private:
    // Skill level of table skill-list entry `index`; 1 past the row's list.
    float skillLevel(int index) const;
};
