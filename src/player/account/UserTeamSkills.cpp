// The account's team skill choices: the change request's reply and what the team skill window asks.
#include <nlohmann/json.hpp>

#include "data/rows/SkillTables.h"
#include "player/account/UserMain.h"

namespace {

const TeamSkillData* SkillAt(const std::shared_ptr<TeamSkillTree>& tree, int32_t index) {
    if (!tree || index < 0) return nullptr;
    const auto& list = tree->teamSkillDataList();
    return static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

void UserMain::set_TeamSkillIndex(const JsonValue& reply) {
    // The server sends the tree with every account; a reply before one exists starts it.
    if (!m_TeamSkillTree) {
        m_TeamSkillTree = std::make_shared<TeamSkillTree>(reply);
        return;
    }
    m_TeamSkillTree->set_TeamSkillTree(reply);
}

bool UserMain::get_TeamSkillOn(int32_t index, TeamSkillPosType pos) const {
    const TeamSkillData* skill = SkillAt(m_TeamSkillTree, index);
    if (!skill) return false;
    return pos == TeamSkillPosType::Bottom ? skill->bBotOn() : skill->bTopOn();
}

bool UserMain::get_TeamSkillPossibleLearn(int32_t index) const {
    const TeamSkillData* skill = SkillAt(m_TeamSkillTree, index);
    if (!skill || !skill->teamSkillTable()) return false;
    return m_UserLevel >= skill->teamSkillTable()->openLevel && !skill->bTopOn() && !skill->bBotOn();
}
