/*
 * Keeps a list of skill choices parallel to the store's team skill rows and sums the chosen buffs
 * by kind. List position is the only link between a received entry, its skill and its table row.
 * Building from a record and applying a changed list both end in the same recalculation, so the
 * sums follow the choices.
 */
#include "player/records/TeamSkillTree.h"

#include <nlohmann/json.hpp>

#include "data/tables/TableDataManager.h"
#include "data/wire/JsonDecode.h"
#include "platform/Log.h"

TeamSkillData::TeamSkillData(const JsonValue* element, const TeamSkillTableData* row) : m_teamSkillTable(row) {
    set_SkillIndex(element);
}

void TeamSkillData::set_SkillIndex(const JsonValue* element) {
    // Cleared first, so a malformed element drops the earlier choice instead of keeping it.
    m_bTopOn = false;
    m_bBotOn = false;
    if (!element || !element->is_array() || element->size() != 2) return;
    int32_t top = 0;
    int32_t bottom = 0;
    if (!JsonDecode::TryToInt((*element)[0], top)) top = 0;
    if (!JsonDecode::TryToInt((*element)[1], bottom)) bottom = 0;
    m_bTopOn = top == 1;
    m_bBotOn = bottom == 1;
}

TeamSkillTree::TeamSkillTree(const JsonValue& record) {
    if (!record.is_object()) return;
    const JsonValue* list = nullptr;
    // The player's own key wins when a record holds both.
    if (auto it = record.find("TeamSkTreeLst"); it != record.end())
        list = &*it;
    else if (auto it2 = record.find("PtnTeamSkTreeLst"); it2 != record.end())
        list = &*it2;
    if (!list || list->is_null()) return;
    const auto& rows = TableDataManager::instance().List_TeamSkillTableData_;
    const size_t received = list->is_array() ? list->size() : 0;
    m_TeamSkillDataList.reserve(rows.size());
    // Rows beyond the received list get null, meaning nothing chosen. Each skill keeps a pointer
    // into the store's list, so those rows must stay in place while the tree lives.
    for (size_t i = 0; i < rows.size(); ++i)
        m_TeamSkillDataList.emplace_back(i < received ? &(*list)[i] : nullptr, &rows[i]);
    reset_TeamSkillValue();
}

void TeamSkillTree::set_TeamSkillTree(const JsonValue& reply) {
    if (reply.is_object()) {
        if (auto it = reply.find("TeamSkTreeLst"); it != reply.end() && it->is_array()) {
            // A shorter list changes only the skills it covers; later ones keep their choice.
            for (size_t i = 0; i < it->size(); ++i) {
                if (i >= m_TeamSkillDataList.size()) {
                    platform::Log::Error("Over Index [m_TeamSkillDataList.Count]:" +
                                         std::to_string(m_TeamSkillDataList.size()) + " [i]:" + std::to_string(i));
                    break;
                }
                m_TeamSkillDataList[i].set_SkillIndex(&(*it)[i]);
            }
        }
    }
    reset_TeamSkillValue();
}

void TeamSkillTree::reset_TeamSkillValue() {
    m_TeamSkillValue.clear();
    const auto& rows = TableDataManager::instance().List_TeamSkillTableData_;
    for (size_t i = 0; i < m_TeamSkillDataList.size(); ++i) {
        const TeamSkillData& skill = m_TeamSkillDataList[i];
        size_t buff = 0;
        // The upper buff wins if both flags are set.
        if (skill.bTopOn())
            buff = 0;
        else if (skill.bBotOn())
            buff = 1;
        else
            continue;
        // The sums follow the store's row at this position, which is the row the skill was built with.
        if (i >= rows.size()) continue;
        const StageEventType kind = rows[i].buffType[buff];
        if (kind == StageEventType::None) continue;
        m_TeamSkillValue[kind] += rows[i].buffValue[buff];
    }
}
