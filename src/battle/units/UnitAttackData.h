#pragma once
// The attack timing records of a unit model, as its content carries them: one AttackData per
// attack (element 0 the normal attack, the others by skill id) on children of the model. The
// attack component reads them.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/units/AniState.h"
#include "engine/Component.h"

namespace eng {
class Transform;
}

// How a casting effect is shown.
enum class ReadyEffectType : int32_t {
    None = 0,
    StaticObj = 1,      // one-shot at the anchor, turned like the unit
    BipadChildren = 2,  // one-shot attached to the anchor
    Special = 3,        // one-shot attached to the anchor with its special-ready script
};

// The kinds of special move an attack can make its unit do.
enum class SPAType : int32_t {
    None = 0,
    Dash = 1,
    BackDash = 2,
    Teleport = 3,
    Bounds = 4,
    TelStartPos = 5,
    TargetDash = 6,
    AngelaDash = 7,
    DashReturn = 8,
    DashWaitReturn = 9,
    TargetCenterDash = 10,
};

// The special move an attack makes its unit do (a dash, a teleport...), as the model carries it:
// frames of the attack's clip at 30 a second, and the length of the move.
class SpaData : public eng::Component {
public:
    SPAType spaType = SPAType::None;
    int32_t spaStartFrame = 0;
    int32_t spaEndFrame = 0;
    int32_t spaLoopFrame = 0;
    float spaMoveLen = 0.f;
    int32_t spaReturnFrame = 0;
};

// Extra casting effects of an attack, in parallel lists: name, animation frame, how it is shown
// and where.
class AddReadyEff : public eng::Component {
public:
    std::vector<std::string> readyEffectName;
    std::vector<float> readyEffectFrame;
    std::vector<ReadyEffectType> readyEffectType;
    std::vector<eng::Transform*> readyEffectPos;
};

class NNumAttackData {
public:
    std::vector<float> attackFrame;  // the frame of every hit of a multi-hit attack
};

class AttackData : public eng::Component {
public:
    int32_t skillID = 0;  // below 1: a plain normal attack; negative disables it
    AniState m_aniState = AniState::None;
    float attackFrame = 0.f;
    std::string attackEffectName;
    std::string readyEffectName;
    ReadyEffectType readyEffectType = ReadyEffectType::None;
    float readyEffectFrame = 0.f;
    eng::Transform* readyEffectPos = nullptr;
    int32_t atk_spawnPosType = 0;
    eng::Transform* atk_spwanPos = nullptr;  // the record's own object when the content names none
    SpaData* m_pSpaData = nullptr;
    std::string damageEffect;
    NNumAttackData* m_pNNumAtk = nullptr;
    // Frames of the attack sound; seconds once the model object has started.
    std::vector<float> FxFrame;
    AddReadyEff* m_pAddReadyEffect = nullptr;

    NNumAttackData m_NNum;  // storage behind m_pNNumAtk
    bool m_bStarted = false;

    void Start() override;
};

class UnitAttackData : public eng::Component {
public:
    std::vector<AttackData*> m_pAtkDataList;
    AttackData* m_NorWideAtkData = nullptr;

    AttackData* getNorAtkData() const { return m_pAtkDataList.empty() ? nullptr : m_pAtkDataList.front(); }
    bool haveNorWideAtk() const { return m_NorWideAtkData != nullptr; }
    AttackData* getNorWideAtkData() const { return m_NorWideAtkData; }
    // The first record with that skill id, or none.
    AttackData* getSkillData(int32_t skillId) const;
    // Its index, or 0.
    int getSkillIndex(int32_t skillId) const;
    // The skill id of the record at the index; of element 0 when the index is not below the count.
    int32_t getSkillID(int index) const;
};

// Registers the model content's game components ("UnitEventHandler", "UnitAttackData",
// "AttackData") as template components; once is enough, again is harmless.
void RegisterUnitModelTemplates();
