/*
 * Keeps the tower's state between server replies and answers where the player stands. A full reply
 * sets the current stage, rebuilds the floors, refills the carried states and only then derives
 * the current floor, which depends on both stage and floors. Between replies, clearing a floor
 * moves the position on, and the unit lookups hand out references through which the battle's
 * results are written back.
 */
#include "modes/relay/ElbaManager.h"

#include <nlohmann/json.hpp>

#include <string>

#include "app/TimeManager.h"
#include "data/context/GameContext.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "ui/PopUpManager.h"

namespace {
GameContext::Member<ElbaManager> g_member("ElbaManager");
}  // namespace

ElbaManager& ElbaManager::instance() { return g_member.get(); }

// The reset moment is the one piece of server state that stays as it was.
void ElbaManager::init_Elba() {
    elbaLeftResetCount = 0;
    m_nCurrentElbaIndex = 0;
    m_nCurrentFloor = 0;
    m_ElbaDataList.clear();
    m_SelectElbaData.reset();
    m_UserElbaUnitDataDic.clear();
    m_MonElbaUnitDataList.clear();
    PopUpManager::instance().rewardItemList().clear();
}

void ElbaManager::Receive_Elba(const JsonValue& data) {
    elbaLeftResetCount = JsonDecode::toInt(JsonKey::RelayDgnRst, data);
    set_CurrentElbaIndex(JsonDecode::toInt(JsonKey::ElbaIdx, data));
    // A moment that does not parse keeps the one before: refilling at once would hand out resets
    // the server has not granted.
    const std::string resetText = JsonDecode::memberText(data, JsonKey::ElbaRsTm);
    eng::DateTime resetAt;
    // The refill moment is the sent time plus 24 hours and 10 seconds.
    if (TimeManager::TimeNullCheck(resetText) && TimeManager::TryParseExact(resetText, resetAt))
        m_ElbaResetTime = resetAt.AddHours(24).AddSeconds(10);
    else
        platform::Log::Warning("Receive_Elba: no usable ElbaRsTm (\"" + platform::TerminalSafe(resetText) +
                               "\"); the reset moment stays " + m_ElbaResetTime.ToString());
    Receive_ElbaList(data);

    // Cleared even when the reply has no rows; heroes then start unhurt when they are first asked
    // for.
    m_UserElbaUnitDataDic.clear();
    if (const JsonValue* rows = JsonDecode::memberList(data, JsonKey::MonStatus)) {
        for (const JsonValue& row : *rows) {
            if (!row.is_array() || row.size() < ElbaUnitData::kHeroRowSize) {
                platform::Log::Warning("Receive_Elba: a MonStatus row of " + std::to_string(row.is_array() ? row.size() : 0) +
                                       " values is skipped (9 expected)");
                continue;
            }
            const int32_t hero = JsonDecode::cellInt(row, ElbaUnitData::kHeroIdCell);
            // try_emplace leaves an existing entry untouched, which is why the first of two rows
            // for a hero wins.
            if (!m_UserElbaUnitDataDic.try_emplace(hero, row).second)
                platform::Log::Warning("Receive_Elba: MonStatus holds hero " + std::to_string(hero) +
                                       " twice; its first row is kept");
        }
    }
    m_MonElbaUnitDataList.clear();
    if (const JsonValue* rows = JsonDecode::memberList(data, JsonKey::ElbaMonStatus)) {
        for (const JsonValue& row : *rows) {
            if (!row.is_array() || row.size() < ElbaUnitData::kEnemyRowSize) {
                // Skipping moves the later enemies up a position; that is the server's fault to
                // mend, the log says where.
                platform::Log::Warning("Receive_Elba: an ElbaMonStatus row of " +
                                       std::to_string(row.is_array() ? row.size() : 0) + " values is skipped (8 expected)");
                continue;
            }
            m_MonElbaUnitDataList.emplace_back(row);
        }
    }
    m_nCurrentFloor = get_ElbaFloor();
}

// The old list goes first, so a reply without stages leaves no floors. Every floor is a new
// object: pointers to earlier floors no longer match in set_ComFloor, though a selected room stays
// alive through its own shared pointer.
void ElbaManager::Receive_ElbaList(const JsonValue& data) {
    m_ElbaDataList.clear();
    const JsonValue* stages = JsonDecode::memberList(data, JsonKey::ElbaLst);
    if (!stages) return;
    // Number of the last floor made so far. A first stage without a holy place takes floors 1 and
    // 2, a second one with it takes 3, 4 and 5, and the third starts at 6.
    int32_t last = 0;
    size_t read = 0;
    for (const JsonValue& stage : *stages) {
        if (read == static_cast<size_t>(kTopStage)) {
            platform::Log::Warning("Receive_ElbaList: " + std::to_string(stages->size()) + " stages sent; those past stage " +
                                   std::to_string(kTopStage) + " are dropped");
            break;
        }
        ++read;
        const int32_t index = JsonDecode::memberInt(stage, JsonKey::ElbaIdx);
        const int32_t gold = JsonDecode::memberInt(stage, JsonKey::DrGo);
        const int32_t cleared = JsonDecode::memberInt(stage, JsonKey::ComFlg);
        // The flag counts the rooms done in order: 1 clears the monster room, 2 the reward room as
        // well, and 3 also the holy place. With 2, a holy place is the stage's open floor.
        m_ElbaDataList.push_back(std::make_shared<ElbaMonsterData>(index, last + 1, stage, cleared > 0));
        m_ElbaDataList.push_back(std::make_shared<ElbaRewardData>(index, last + 2, gold, cleared > 1));
        const int32_t buff = JsonDecode::memberInt(stage, JsonKey::SntmLoc);
        if (buff > 0) {
            m_ElbaDataList.push_back(std::make_shared<ElbaHolyPlace>(index, last + 3, buff, cleared > 2));
            last += 3;
        } else {
            last += 2;
        }
    }
}

// The account record holds the same index, so changes go through here to keep the two equal.
void ElbaManager::set_CurrentElbaIndex(int32_t stageIndex) {
    m_nCurrentElbaIndex = stageIndex;
    UserMain::instance().ElbaIDX(stageIndex);
}

// Looks for the first open floor of the current stage, then for the first open floor of the whole
// tower. If stage 2 holds floors 3 and 4 and everything up to 4 is cleared, the answer is 5. With
// nothing open, the top stage gives the last floor and any other stage gives 1.
int32_t ElbaManager::get_ElbaFloor() const {
    if (m_nCurrentElbaIndex == 0) return 1;
    for (const auto& floor : m_ElbaDataList)
        if (floor->elbaStageIndex() == m_nCurrentElbaIndex && !floor->bCom()) return floor->floorNum();
    for (const auto& floor : m_ElbaDataList)
        if (!floor->bCom()) return floor->floorNum();
    if (m_nCurrentElbaIndex == kTopStage) return m_ElbaDataList.empty() ? 1 : m_ElbaDataList.back()->floorNum();
    return 1;
}

void ElbaManager::set_ComFloor(const ElbaData* floor) {
    for (const auto& f : m_ElbaDataList) {
        // Compares addresses, so a null or outdated pointer clears nothing and the position is
        // merely worked out again.
        if (f.get() != floor) continue;
        f->bCom(true);
        set_CurrentElbaIndex(f->elbaStageIndex());
        break;
    }
    m_nCurrentFloor = get_ElbaFloor();
}

ElbaUnitData& ElbaManager::get_HeroElbaUnitData(int32_t heroTableId) {
    // The 1 and 0 (full HP, no charge) are used only if the hero has no entry yet. Map references
    // stay valid while other heroes are added, until the next full reply or teardown clears the
    // map.
    return m_UserElbaUnitDataDic.try_emplace(heroTableId, 1.f, 0.f).first->second;
}

ElbaUnitData& ElbaManager::get_MonElbaUnitData(size_t position) {
    if (position < m_MonElbaUnitDataList.size()) return m_MonElbaUnitDataList[position];
    // Reset at each such call because the caller may have written to it; all positions past the
    // list share this one object.
    m_DeadUnitData = ElbaUnitData(0.f, 0.f);
    return m_DeadUnitData;
}
