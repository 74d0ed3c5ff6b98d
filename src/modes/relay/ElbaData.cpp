/*
 * Turns the tower's wire data into records: a stage object becomes a monster room with its enemy
 * team, and a row of integers becomes the carried HP and charge of one unit. The constructors of
 * the carried state go through the same refresh methods that later update it, and row cells pass
 * through one helper that applies the wire scale.
 */
#include "modes/relay/ElbaData.h"

#include <nlohmann/json.hpp>

#include <string>

#include "data/CsMath.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "platform/Log.h"
#include "player/records/TeamSkillTree.h"

ElbaMonsterData::ElbaMonsterData(int32_t stageIndex, int32_t floorNum, const JsonValue& stage, bool cleared)
    : ElbaData(ElbaType::Monster, stageIndex, floorNum, cleared) {
    JsonDecode::CheckDecode(m_sUserNick, JsonKey::NkNm, stage);
    JsonDecode::CheckDecode(m_nUserLevel, JsonKey::UserLv, stage);
    if (JsonDecode::has(stage, JsonKey::RepMonIdx)) m_nRepMonIdx = JsonDecode::memberInt(stage, JsonKey::RepMonIdx);
    // A sent 0 ends up like a missing value: both give 1.
    if (m_nRepMonIdx == 0) m_nRepMonIdx = 1;
    if (JsonDecode::has(stage, JsonKey::BdIdx)) BdIdx = JsonDecode::memberInt(stage, JsonKey::BdIdx);
    if (const JsonValue* team = JsonDecode::memberList(stage, JsonKey::PartMonLst)) {
        for (const JsonValue& hero : *team) {
            // Counts the heroes kept so far, so entries skipped below for not being objects use up
            // no slot.
            if (m_MonsterDataList.size() == kMaxTeam) {
                platform::Log::Warning("ElbaMonsterData: stage " + std::to_string(stageIndex) + " sends " +
                                       std::to_string(team->size()) + " enemies; those past the fifth are dropped");
                break;
            }
            if (!hero.is_object()) {
                platform::Log::Warning("ElbaMonsterData: stage " + std::to_string(stageIndex) + " has an enemy that is no object");
                continue;
            }
            m_MonsterDataList.emplace_back(hero, 0);
        }
    }
    // Runs over the finished list, so dropped or skipped entries add nothing to the team's power.
    for (const UnitData& unit : m_MonsterDataList) m_nBattlePoint = cs::WrapAdd(m_nBattlePoint, unit.power());
    if (JsonDecode::has(stage, "TeamSkTreeLst")) m_teamSkillTree = std::make_shared<TeamSkillTree>(stage);
}

ElbaMonsterData::~ElbaMonsterData() = default;

ElbaUnitData::ElbaUnitData(float hpPer, float chargePer) { refresh_ElbaUnitData(hpPer, chargePer); }

ElbaUnitData::ElbaUnitData(const JsonValue& row) { refresh_ElbaUnitData(row); }

void ElbaUnitData::refresh_ElbaUnitData(float hpPer, float chargePer) {
    m_fHpPer = hpPer;
    // Only the main charge changes; slots 1 to 6 keep what they held, which is 0 on a new object.
    m_fSkillCoolPerArr[0] = chargePer;
}

void ElbaUnitData::refresh_ElbaUnitData(const ElbaUnitData& other) {
    m_fHpPer = other.m_fHpPer;
    m_fSkillCoolPerArr = other.m_fSkillCoolPerArr;
}

void ElbaUnitData::refresh_ElbaUnitData(const JsonValue& row) {
    for (size_t i = 0; i < m_fSkillCoolPerArr.size(); ++i) m_fSkillCoolPerArr[i] = RowFraction(row, i);
    m_fHpPer = RowFraction(row, kHpCell);
}

float ElbaUnitData::RowFraction(const JsonValue& row, size_t index) {
    // A cell of 7500 gives 0.75.
    return static_cast<float>(JsonDecode::cellInt(row, index)) / kScale;
}
