#pragma once
// The skill commands built while this lives, for the benchmarks that tell a quiet frame from one
// that builds a command.
#include <cstdint>

#include "battle/skills/UnitSkillCmdData.h"

namespace benchskill {

class CommandCount final {
public:
    CommandCount() { UnitSkillCmdData::SetBuiltCounter(&built); }
    ~CommandCount() { UnitSkillCmdData::SetBuiltCounter(nullptr); }
    CommandCount(const CommandCount&) = delete;
    CommandCount& operator=(const CommandCount&) = delete;

    uint64_t built = 0;
};

}  // namespace benchskill
