#pragma once
// The account's team skills: per skill of the team skill table, which of its two buffs the player
// picked, and the picked buffs summed by kind. Arena opponents and tower monsters build their own
// trees from their records.
#include <cstdint>
#include <vector>

#include "data/rows/StageEventType.h"
#include "data/tables/OrderedMap.h"
#include "data/wire/Json.h"

class TeamSkillTableData;

enum class TeamSkillPosType : int32_t {
    Center = 0,
    Top = 1,     // buff 0 of the row
    Bottom = 2,  // buff 1 of the row
};

// One team skill's choice.
class TeamSkillData {
public:
    // `element` is the server's [upper, lower] pair (1 = chosen), or null for nothing chosen.
    TeamSkillData(const JsonValue* element, const TeamSkillTableData* row);

    // Anything but a list of exactly two items counts as nothing chosen.
    void set_SkillIndex(const JsonValue* element);

    bool bTopOn() const { return m_bTopOn; }
    bool bBotOn() const { return m_bBotOn; }
    const TeamSkillTableData* teamSkillTable() const { return m_teamSkillTable; }

private:
    bool m_bTopOn = false;
    bool m_bBotOn = false;
    const TeamSkillTableData* m_teamSkillTable = nullptr;
};

class TeamSkillTree {
public:
    // An empty tree: no skills, every sum 0.
    TeamSkillTree() = default;
    // From a record holding "TeamSkTreeLst" (own) or "PtnTeamSkTreeLst" (another player's); one
    // skill per row of the store's team skill list. Without either key the tree stays empty.
    explicit TeamSkillTree(const JsonValue& record);

    // Applies a changed "TeamSkTreeLst"; entries beyond the tree are dropped with an error line.
    void set_TeamSkillTree(const JsonValue& reply);
    void reset_TeamSkillValue();

    const std::vector<TeamSkillData>& teamSkillDataList() const { return m_TeamSkillDataList; }
    const OrderedMap<StageEventType, int32_t>& teamSkillValue() const { return m_TeamSkillValue; }
    // The summed value of one kind; 0 when no chosen buff gives it.
    int32_t get_TeamSkillValue(StageEventType type) const {
        const int32_t* v = m_TeamSkillValue.find(type);
        return v ? *v : 0;
    }

    // ---- stand-in for the hero stat tests: sets a summed value directly (the next
    // reset_TeamSkillValue recomputes the sums from the choices) ----
    void set_TeamSkillValue(StageEventType type, int32_t value) { m_TeamSkillValue.set(type, value); }

private:
    std::vector<TeamSkillData> m_TeamSkillDataList;
    OrderedMap<StageEventType, int32_t> m_TeamSkillValue;
};
