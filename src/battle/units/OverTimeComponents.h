#pragma once
// Damage and healing over time: poisons, bleeds and burns that hit their unit once a second, heals
// that mend it once a second, and the immolation that burns every enemy around its unit once a
// second. Each running entry shares the effect line's damage record as it was when the entry was
// added: a later use of the line gives the line a new record and leaves the running pulses alone.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/units/ComponentBase.h"
#include "battle/units/DamageData.h"
#include "battle/units/StatusEnums.h"
#include "engine/Ref.h"

namespace eng {
class Object;
class Collider;
}  // namespace eng
class BreakerControl;
class UnitSkillData;

// One running damage or heal over time.
class DotData {
public:
    enum class State : int32_t { Run = 0, End = 1 };

    DotData(std::shared_ptr<DamageData> damage, float seconds);

    // Adds the frame time; true when a pulse is due now (the pulse is counted, the excess of the
    // frame dropped). Ends itself once its pulses are done.
    bool Step(float dt);

    std::shared_ptr<DamageData> m_pDamage;
    int32_t m_nRunCnt = 0;
    int32_t m_nEndCnt = 0;
    float m_fCheckTime = 1.f;
    float m_fDamageTime = 0.f;
    State state = State::Run;
};

class DotComponent : public ComponentBase {
public:
    DotComponent(ComponentController* owner, DotType type, std::shared_ptr<DamageData> damage, float seconds);

    void Update() override;
    void init() override;
    void destroy() override;
    void InitRound() override;
    void pauseUnit(bool bPause) override;
    virtual void add_Dot(DotType type, std::shared_ptr<DamageData> damage, float seconds);

    bool isExistDotType(DotType type) const;
    // The type's entries and effect end.
    void destroy(DotType type);
    // One pulse of a running entry: nothing outside a fighting state.
    void dotUpdateEvent(DotType type, const DamageData& damage);

    // The entries of a type (empty when it runs none).
    const std::vector<DotData>& entries(DotType type) const { return m_dotDic[Index(type)]; }

private:
    static constexpr int kTypes = static_cast<int>(DotType::Max);
    static std::size_t Index(DotType type) { return static_cast<std::size_t>(type); }
    // The hit of an entry: a copy of the record through the pipeline as a damage-over-time hit.
    void hit(DotType type, const DamageData& damage);

    std::array<eng::Ref<eng::Object>, kTypes> m_EffectObj;
    std::array<bool, kTypes> m_bShown{};
    // A type runs when it has an entry list (even an empty one, until the frame removes it).
    std::array<bool, kTypes> m_bHas{};
    std::array<std::vector<DotData>, kTypes> m_dotDic;
};

class DotHealComponent : public ComponentBase {
public:
    DotHealComponent(ComponentController* owner, const std::shared_ptr<DamageData>& damage, float seconds);

    void Update() override;
    void init() override;
    void destroy() override;
    void InitRound() override {}
    void pauseUnit(bool bPause) override;

    void add_DotHeal(const std::shared_ptr<DamageData>& damage, float seconds);
    // Dispel: every heal ends.
    void updateDispell() { destroy(); }
    void dotUpdateEvent(const DamageData& damage);

    const std::vector<DotData>& entries() const { return dotList; }

private:
    std::vector<DotData> dotList;
    eng::Ref<eng::Object> m_pEffect;
};

class ImmolComponent : public ComponentBase {
public:
    ImmolComponent(ComponentController* owner, UnitSkillData* line);

    void Update() override;
    void init() override;
    void destroy() override;
    void InitRound() override { set_Destroy(); }
    void pauseUnit(bool bPause) override;

    void sendDamage();
    // A live breaker of another team within the radius.
    bool Check_Breaker();
    void set_Destroy();

    float radius() const { return m_nLenght; }
    float endTime() const { return m_fEndTime; }

private:
    eng::Ref<eng::Object> m_pEffObj;
    float m_fEndTime = 0.f;
    float m_fLoopTime = 0.f;
    std::shared_ptr<DamageData> m_pDmgData;
    TeamType m_teamType = TeamType::Monster;
    float m_nLenght = 0.f;
    BreakerControl* tempBreakerCon = nullptr;
    // Kept between pulses: a pulse allocates nothing.
    std::vector<eng::Collider*> m_overlaps;
};
