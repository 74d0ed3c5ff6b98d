#pragma once
// Rows of the mission table, the mission condition texts and the stage-star achievements, keyed
// by the packed mission and achievement indexes of MissionType.h.
//
// Each row type is built from one server row by column position; the store decides where it is
// filed. Fields keep the table's names and are public for the store's passes; the accessors are
// the names the rest of the client reads them by.
#include <cstdint>
#include <optional>
#include <string>

#include "data/MoneyType.h"
#include "data/rows/AchieveData.h"
#include "data/rows/HeapOptional.h"
#include "data/rows/MissionType.h"
#include "data/rows/RowReader.h"

// One mission (table 13). The level limits and the exp come from table 20 once the missions are
// in; until then they are 0, which locks nothing.
class MissionTableData {
public:
    explicit MissionTableData(RowReader& r);

    // The mission's display text: its condition text with the goal count filled in, built on the
    // first read and kept. None (and nothing kept, so a later read tries again) while the mission
    // code has no condition text.
    const std::string* missionText() const;

    bool isLvLock(int32_t playerLevel) const { return playerLevel < openLv; }
    bool isLoginMissionType(int32_t value) const { return value == m_nMainCategory; }

    int32_t idx() const { return m_nMsnIdx; }
    MissionType type() const { return m_type; }
    int32_t mainCategory() const { return m_nMainCategory; }
    int32_t subCategory() const { return MissionIndex::subOf(m_nMsnIdx); }
    int32_t code() const { return m_nMsnCd; }  // key of the condition text
    int32_t BfMsnIdx() const { return m_nBfMsnIdx; }
    int32_t GlCount() const { return m_nGlCnt; }
    MoneyType moneyType() const { return m_nItTp; }
    int32_t rewardIdx() const { return m_nItIdx; }
    int32_t rewardNum() const { return m_nItNum; }
    bool uiShow() const { return m_bUIShow; }
    // VIP level of the reward's VIP bonus; 0 = no bonus.
    int32_t doubleVipLv() const { return m_nDoubleVipLv; }

    int32_t m_nMsnIdx = 0;
    int32_t m_nMsnCd = 0;
    int32_t m_nBfMsnIdx = 0;
    int32_t m_nGlCnt = 0;
    MoneyType m_nItTp = MoneyType::None;
    int32_t m_nItIdx = 0;
    int32_t m_nItNum = 0;
    MissionType m_type = MissionType::Daily;
    int32_t m_nMainCategory = 0;
    int32_t m_nDoubleVipLv = 0;
    // Set from table 20: the player level from which the mission is offered, the level from
    // which it is closed, and the team exp it grants.
    int32_t openLv = 0;
    int32_t closeLv = 0;
    int32_t getExp = 0;
    bool m_bUIShow = false;
    // Built on the first read of missionText; the rows are shared read-only, the cache is not.
    mutable HeapOptional<std::string> m_infoText;
};

// One mission condition text (table 16), with at most one placeholder for the goal count.
class MissionCodeTable {
public:
    explicit MissionCodeTable(RowReader& r);

    int32_t idx() const { return m_nMsnCodeIdx; }
    const std::string& text() const { return m_sText; }
    // Which mission placeholder the text holds; -1 for none.
    int32_t replaceIndex() const { return m_nReplaceIndex; }

    int32_t m_nMsnCodeIdx = 0;
    std::string m_sText;
    int32_t m_nReplaceIndex = -1;
};

// One reward step of a stage-star achievement (table 32).
class AchieveTableData {
public:
    explicit AchieveTableData(RowReader& r);

    const AchieveData& achieveData() const { return m_AchieveData; }
    int32_t achieveIndex() const { return m_AchieveData.achieveIndex(); }
    // Stars needed in the world to earn the step.
    int32_t achieveCnt() const { return m_AchieveData.achieveCnt(); }
    AchieveType achieveType() const { return m_AchieveData.achieveType(); }
    int32_t bigNum() const { return m_AchieveData.bigNum(); }
    int32_t worldNum() const { return m_AchieveData.worldNum(); }
    int32_t smallNum() const { return m_AchieveData.smallNum(); }
    MoneyType moneyType() const { return m_MoneyType; }
    int32_t itemID() const { return m_nItemID; }
    int32_t itemCount() const { return m_nItemCount; }

    AchieveData m_AchieveData;
    MoneyType m_MoneyType = MoneyType::None;
    int32_t m_nItemID = 0;
    int32_t m_nItemCount = 0;
};
