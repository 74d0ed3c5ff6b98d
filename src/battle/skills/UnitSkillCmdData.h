#pragma once
// One use of a skill or of a skill-bearing attack: who casts it, for which side, whom it aims at,
// where it is placed and which effect lines it carries. Building a command works the values of
// its lines out for this use (see UnitSkillData).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/skills/UnitSkillData.h"
#include "engine/Math.h"

class ComponentController;
class AttackData;
class DamageData;

// How a command's position is taken (also the spawn-position kind of an attack).
enum class PosType : int32_t {
    MyPos = 0,
    TargetPos = 1,
    BipadChildren = 2,
    TargetFront = 3,
    WorldBoss = 4,
    TargetCenter = 5,
    TargetCenterBipadChildren = 6,
};

// The lines of a skill, as their maker holds them; commands share the list, they never copy it.
using UnitSkillDataList = std::vector<UnitSkillData>;
using UnitSkillDataListPtr = std::shared_ptr<UnitSkillDataList>;

class UnitSkillCmdData {
public:
    // How far ahead of its caster a command stands when the caster has no target.
    static constexpr float kNoTargetDistance = 30.f;
    // Counts every command built from now on into `counter` (null: nothing is counted); the caller
    // keeps it alive while installed. The benchmarks tell the frames that build one by it.
    static void SetBuiltCounter(uint64_t* counter) { s_builtCounter = counter; }

    // The usual form: every line's values are worked out for this use. Caster and attack data
    // may be absent.
    UnitSkillCmdData(ComponentController* caster, UnitSkillDataListPtr lines, const AttackData* attackData,
                     bool bNormalAttack, bool bBlind, int32_t nAtkCnt);
    // An attack whose record the maker built: every line gets that record, shared; nothing is
    // worked out.
    UnitSkillCmdData(ComponentController* caster, UnitSkillDataListPtr lines, const AttackData* attackData,
                     std::shared_ptr<DamageData> damageData);

    ComponentController* con() const { return m_pCon; }
    const UnitSkillDataListPtr& unitSkillDataList() const { return m_pSkillDataList; }
    const eng::Vector3& skillPos() const { return m_Pos; }
    const eng::Vector3& oriPos() const { return m_OriPos; }
    PosType skillPosType() const { return m_PosType; }
    int32_t boundCount() const { return m_nBoundCnt; }
    void set_boundCount(int32_t v) { m_nBoundCnt = v; }
    int32_t rndSeed() const { return m_nRndSeed; }
    void set_rndSeed(int32_t v) { m_nRndSeed = v; }
    // The chain length: value 0 of the first chain line (damage or heal), 0 without one.
    int32_t get_BoundCount() const;
    // Moves the skill position; the origin stays.
    void setSkillPos(const eng::Vector3& pos) { m_Pos = pos; }

    bool m_bHeroSkill = false;
    ComponentController* m_pCon = nullptr;
    ComponentController* m_target = nullptr;
    bool m_bBlind = false;
    bool m_bNormalAttack = false;
    int32_t m_nAtkCnt = 0;
    eng::Vector3 m_Pos;
    eng::Vector3 m_OriPos;
    PosType m_PosType = PosType::MyPos;
    UnitSkillDataListPtr m_pSkillDataList;
    int32_t m_nBoundCnt = 0;
    int32_t m_nRndSeed = 0;

private:
    static inline uint64_t* s_builtCounter = nullptr;
    void checkSkillPos(const AttackData* attackData);
};
