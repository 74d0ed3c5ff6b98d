#pragma once
// What each unit asked of `use_Skill` (the attack record, normal or not, the attack index, the seed,
// blind and direct), kept while the recorder lives. One recorder at a time.
#include <map>
#include <vector>

#include "battle/units/ComponentController.h"

class SkillUseRecorder {
public:
    using Call = ComponentController::SkillUseCall;
    SkillUseRecorder() {
        ComponentController::SetSkillUseListener(
            [this](const ComponentController& unit, const Call& call) { m_calls[&unit].push_back(call); });
    }
    ~SkillUseRecorder() { ComponentController::SetSkillUseListener({}); }
    SkillUseRecorder(const SkillUseRecorder&) = delete;
    SkillUseRecorder& operator=(const SkillUseRecorder&) = delete;

    const std::vector<Call>& of(const ComponentController* unit) const {
        static const std::vector<Call> none;
        auto it = m_calls.find(unit);
        return it == m_calls.end() ? none : it->second;
    }

private:
    std::map<const ComponentController*, std::vector<Call>> m_calls;
};
