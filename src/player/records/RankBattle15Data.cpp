/*
 * Builds the fifteen-unit arena's records from server JSON or from the account. A rival comes in
 * two steps: a row gives the profile, then set_BattlePartyData adds parties, stones and team
 * skills through helpers shared with RankUserData. The player's own record takes its profile from
 * UserMain and its parties from set_MyPartySet, one call per round, after which reset_BattlePoint
 * brings the powers up to date. Parties are looked up by position, so they must be added in round
 * order to an empty list.
 */
#include "player/records/RankBattle15Data.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>

#include "app/TimeManager.h"
#include "data/CsMath.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/TeamSkillTree.h"

// ---- a round party ----

Battle15PartyData::Battle15PartyData(int32_t round) : m_nRound(round) {}
// Moving keeps m_UnitList valid: the owned heroes live on the heap, so their addresses stay the
// same when the vectors change hands.
Battle15PartyData::Battle15PartyData(Battle15PartyData&&) noexcept = default;
Battle15PartyData& Battle15PartyData::operator=(Battle15PartyData&&) noexcept = default;
Battle15PartyData::~Battle15PartyData() = default;

Battle15PartyData::Battle15PartyData(int32_t round, const JsonValue& reply) : m_nRound(round) {
    const JsonValue* slots = JsonDecode::toDic(JsonKey::MonPartLst, reply);
    if (!slots) return;
    // Slot numbers start at 1 and run on across the rounds: round 1 covers 6 to 10. An absent slot
    // leaves no gap, so a position in unitLIst is not a slot number.
    for (int32_t slot = round * kSlots + 1; slot <= round * kSlots + kSlots; ++slot) {
        const std::string key = std::to_string(slot);
        auto it = slots->find(key);
        if (it == slots->end() || it->is_null()) continue;
        if (!it->is_object()) {
            platform::Log::Warning("Battle15PartyData: party slot " + key + " is not a hero; skipped");
            continue;
        }
        auto hero = std::make_unique<UnitData>(*it);
        m_nPower = cs::WrapAdd(m_nPower, hero->power());
        // The raw pointer is taken before ownership moves on the next line; after that, hero is
        // null.
        m_UnitList.push_back(hero.get());
        m_Owned.push_back(std::move(hero));
    }
}

void Battle15PartyData::reset_BattlePoint() {
    m_nPower = 0;
    for (const UnitData* hero : m_UnitList)
        if (hero) m_nPower = cs::WrapAdd(m_nPower, hero->power());
}

// The hero's power is not added here; it counts from the next reset_BattlePoint.
void Battle15PartyData::set_RoundUnit(UnitData* hero) {
    if (hero) m_UnitList.push_back(hero);
}

// ---- an arena user ----

RankBattle15_UserData::RankBattle15_UserData(const JsonValue& row) {
    m_lUserID = JsonDecode::cellLong(row, 0);
    m_nUserLv = JsonDecode::cellInt(row, 1);
    if (row.size() > 2 && row[2].is_string()) m_sNkName = row[2].get<std::string>();
    m_nRkNum = JsonDecode::cellInt(row, 3);
    m_nTotalPower = JsonDecode::cellInt(row, 4);
    m_nPoint = JsonDecode::cellInt(row, 5);
    m_nRepMonIdx = JsonDecode::cellInt(row, 6);
    m_nFrmIdx = JsonDecode::cellInt(row, 7);
}

RankBattle15_UserData::RankBattle15_UserData(int32_t rankNum, int32_t points) : m_nRkNum(rankNum), m_nPoint(points) {
    const UserMain& account = UserMain::instance();
    m_lUserID = account.UserID();
    m_nUserLv = account.playerLv();
    m_sNkName = account.playerNickName();
    m_nRepMonIdx = account.RepMonIdx();
    m_nFrmIdx = account.FrmIdx();
}

void RankBattle15_UserData::reset_BattlePoint() {
    m_nTotalPower = 0;
    for (Battle15PartyData& party : m_PartyDataList) {
        party.reset_BattlePoint();
        m_nTotalPower = cs::WrapAdd(m_nTotalPower, party.power());
    }
}

void RankBattle15_UserData::set_MyPartySet(int32_t round, const std::vector<int32_t>& ids) {
    m_PartyDataList.emplace_back(round);
    Battle15PartyData& party = m_PartyDataList.back();
    UserMain& account = UserMain::instance();
    for (int32_t id : ids) {
        // Ids of 0 or below are dropped without asking the account.
        UnitData* hero = id > 0 ? account.get_UnitData(id) : nullptr;
        if (!hero) continue;
        party.set_RoundUnit(hero);
        // The old list is emptied first, so a hero that now wears nothing does not keep its former
        // stones. Its key stays, with an empty list.
        if (RankUserData::AlchemyList* entry = equipAlchemyDic.find(id)) entry->clear();
        const RankUserData::AlchemyList* worn = account.GetEquipAlchemyDataList(id);
        if (worn && !worn->empty()) equipAlchemyDic[id] = *worn;
    }
}

void RankBattle15_UserData::set_BattlePartyData(const JsonValue& reply) {
    m_PartyDataList.clear();
    // This writes to the enemy guild held by GuildManager, not to this record.
    RankUserData::ReadEnemyGuild(reply);
    for (int32_t round = 0; round < kRounds; ++round) m_PartyDataList.emplace_back(round, reply);
    RankUserData::ReadWornStones(reply, equipAlchemyDic);
    // A reply without team skills leaves the tree already held in place.
    if (auto tree = RankUserData::ReadTeamSkills(reply)) m_teamSkillTree = std::move(tree);
}

RankBattle15_UserData::StoneMap RankBattle15_UserData::GetEquipAlchemyDic(int32_t round) const {
    StoneMap stones;
    const Battle15PartyData* p = party(round);
    if (!p) return stones;
    // The lists are copied into the result, but the stones in them are shared with this record.
    for (const UnitData* hero : p->unitLIst())
        if (hero)
            if (const RankUserData::AlchemyList* list = equipAlchemyDic.find(hero->unitTableID()))
                stones[hero->unitTableID()] = *list;
    return stones;
}

const Battle15PartyData* RankBattle15_UserData::party(int32_t round) const {
    if (round < 0 || size_t(round) >= m_PartyDataList.size()) return nullptr;
    return &m_PartyDataList[size_t(round)];
}

// ---- a history row ----

bool RankBattle15HisData::read(const JsonValue& row) {
    std::string wins, time;
    // The size test has to come before the column reads, which index the row unchecked. Columns
    // are decoded straight into the fields, so a false result can leave some of them changed.
    const bool readable = row.is_array() && row.size() >= kColumns && JsonDecode::TryToString(row[1], wins) &&
                          JsonDecode::TryToInt(row[2], addPoint) && JsonDecode::TryToInt(row[3], ptnID) &&
                          JsonDecode::TryToString(row[4], ptnNickName) && JsonDecode::TryToString(row[5], time);
    if (!readable) {
        platform::Log::Warning("RankBattle15HisData: a history row is unreadable; skipped");
        return false;
    }
    if (!TimeManager::TryParseExact(time, battleTime)) {
        platform::Log::Warning("RankBattle15HisData: a history row's time \"" + platform::TerminalSafe(time) +
                               "\" does not parse; skipped");
        return false;
    }
    m_bWinArr.clear();
    size_t start = 0;
    while (true) {
        const size_t comma = wins.find(',', start);
        // A text of 1,0,1 gives true, false, true. After the last comma, comma is npos and the
        // count exceeds what is left, so substr stops at the end of the text.
        m_bWinArr.push_back(wins.substr(start, comma - start) == "1");
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return true;
}
