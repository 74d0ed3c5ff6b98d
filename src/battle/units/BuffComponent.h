#pragma once
// The buff controller every unit carries: timed stat modifiers, one entry each. Adding or ending
// an entry recomputes the single stat its kind changes from the base value and every entry still
// held, so no entry ever stacks onto a stale result. It also owns the binding and berserk looks
// and tells the icon rows when a kind gets its first entry and loses its last.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "battle/units/ComponentBase.h"
#include "battle/units/StatusEnums.h"

namespace eng {
class Object;
}

class BuffController;

// One modifier and its timer.
class BuffData {
public:
    enum class State : int32_t { Run = 0, End = 1 };

    int32_t m_nBuffSkillID = 0;
    BuffSkillType m_BuffSkillType = BuffSkillType::None;
    BuffType m_BuffType = BuffType::None;
    BuffStatType m_BuffStatType = BuffStatType::None;
    float m_fBuffValue = 0.f;
    float m_fRunTime = 0.f;
    float m_fEndTime = 0.f;
    State m_State = State::Run;
    BuffController* m_DestroyBuffEventDel = nullptr;

    int32_t buffSkillID() const { return m_nBuffSkillID; }
    BuffSkillType buffSkillType() const { return m_BuffSkillType; }
    BuffType buffType() const { return m_BuffType; }
    BuffStatType buffStatType() const { return m_BuffStatType; }
    float buffValue() const { return m_fBuffValue; }
    State state() const { return m_State; }
    // Whole seconds left.
    int32_t remainSec() const { return static_cast<int32_t>(m_fEndTime - m_fRunTime); }
    // A refresh: the new duration from now.
    void updateSec(float seconds) {
        m_fEndTime = seconds;
        m_fRunTime = 0.f;
    }
};

class BuffController : public ComponentBase {
public:
    using IconDel = std::function<void(BuffSkillType)>;
    static constexpr int kKinds = static_cast<int>(BuffSkillType::End);

    explicit BuffController(ComponentController* owner);
    ~BuffController() override;

    void Update() override;
    void init() override;
    void destroy() override;
    void InitRound() override;
    void cleanUnit() override;
    void pauseUnit(bool bPause) override;
    // Auras hand their map over every pass; the entries they give come through add_Buff instead.
    void update_BuffConAuraDic(const std::map<BuffSkillType, float>& dic) override {
        (void)dic;
        ++auraDicUpdates;
    }

    void add_BuffData(int32_t skillID, BuffSkillType kind, BuffType type, BuffStatType statType, float value,
                      float seconds);
    void destroy_Buff(BuffData* entry);
    void reset_BuffData(BuffSkillType kind);
    void updateDispell();
    bool IsExistBuffCutoff() const { return count(BuffSkillType::DeBuff_BuffCutoff) > 0; }

    void addBindingEffect(float seconds);
    void removeBindingEffect();
    bool isBindingState() const { return m_fBindingTime > 0.1f; }
    void addBerserkEffect(float seconds);
    void removeBerserkEffect();
    bool isBerserk() const { return !m_pBerserkEffects.empty(); }

    int32_t getTowerBuffIndex(BuffSkillType kind) const;
    void set_BuffIconDel(IconDel shown, IconDel ended);

    int32_t count(BuffSkillType kind) const {
        const int k = static_cast<int>(kind);
        return k >= 0 && k < kKinds ? m_BuffEffectNum[k] : 0;
    }
    const std::vector<BuffData>& buffList() const { return m_BuffList; }

    // The stat a kind changes (StatType::None for none), and its pair's raising and lowering members.
    static StatType statOf(BuffSkillType kind);
    static BuffSkillType upOf(BuffSkillType kind);
    static BuffSkillType downOf(BuffSkillType kind);

    // What every frame reads comes first, next to the table pointer.
    std::vector<BuffData> m_BuffList;
    float m_fBindingTime = 0.f;
    float m_nBerserkTime = 0.f;
    eng::Object* m_pBindingEffect = nullptr;
    std::vector<eng::Object*> m_pBerserkEffects;
    int32_t m_BuffEffectNum[kKinds] = {};
    std::vector<IconDel> make_BuffIconDelList;
    std::vector<IconDel> destroy_BuffIconDelList;
    int auraDicUpdates = 0;

private:
    // Ends one entry at index i (from the list).
    void endAt(size_t i);
    bool m_bListMade = false;
};
