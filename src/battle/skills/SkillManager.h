#pragma once
// The live skill objects of a battle. For now what the battle flow asks of it, recorded until the
// skill objects land.
#include <string>
#include <vector>

class SkillManager {
public:
    static SkillManager& instance();
    // Removes every live skill object.
    void remove_SkillList() { calls.emplace_back("remove_SkillList"); }
    // Pauses or resumes the live skill controls.
    void pauseSkillControl(bool pause) { calls.emplace_back(pause ? "pauseSkillControl(true)" : "pauseSkillControl(false)"); }
    std::vector<std::string> calls;
};
