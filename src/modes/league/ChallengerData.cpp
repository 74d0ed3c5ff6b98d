/*
 * Turns the server's JSON for league players and past battles into plain records. A top player is
 * filled in two steps: the list entry gives the shown values, and a later party reply, handed to
 * setUnitData, adds heroes and stones, which GetAlchemyData then finds by hero and place. The
 * party reply also overwrites the guild manager's enemy guild record, the same one that
 * ColosseumOfBloodManager::SetRivalData writes.
 */
#include "modes/league/ChallengerData.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "app/TimeManager.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "platform/Log.h"
#include "player/heroes/UnitData.h"
#include "social/guild/GuildManager.h"

// Defined here and not in the header because UnitData is only forward declared there, and
// destroying the unique_ptr list needs the full type.
ChallengerData::ChallengerData() = default;
ChallengerData::ChallengerData(ChallengerData&&) noexcept = default;
ChallengerData& ChallengerData::operator=(ChallengerData&&) noexcept = default;
ChallengerData::~ChallengerData() = default;

ChallengerData::ChallengerData(const JsonValue& entry) {
    JsonDecode::CheckDecode(m_serverIdx, JsonKey::SerIdx, entry);
    leagueRank = JsonDecode::toInt(JsonKey::BldRk, entry);
    userId = JsonDecode::toLong(JsonKey::UserID, entry);
    userLv = JsonDecode::toInt(JsonKey::UserLv, entry);
    userNickname = platform::TerminalSafe(JsonDecode::toString(JsonKey::NkNm, entry));
    guildName = platform::TerminalSafe(JsonDecode::toString(JsonKey::GudNm, entry));
    monPower = JsonDecode::toInt(JsonKey::MonFP, entry);
    leagueGrade = JsonDecode::toInt(JsonKey::BldCls, entry);
    userBorderIdx = JsonDecode::toInt(JsonKey::BdIdx, entry);
    repMonIdx = JsonDecode::toInt(JsonKey::RepMonIdx, entry);
    leagueScore = JsonDecode::toInt(JsonKey::BldP, entry);
}

ChallengerData::ChallengerData(const ChallengerData& o)
    : leagueRank(o.leagueRank),
      userId(o.userId),
      userLv(o.userLv),
      userNickname(o.userNickname),
      guildName(o.guildName),
      monPower(o.monPower),
      leagueGrade(o.leagueGrade),
      userBorderIdx(o.userBorderIdx),
      repMonIdx(o.repMonIdx),
      leagueScore(o.leagueScore) {}

ChallengerData& ChallengerData::operator=(const ChallengerData& o) {
    // The temporary takes the copy constructor's fields and is then move-assigned, so the target
    // ends with server index 0 and no heroes or stones. The self test matters: without it,
    // assigning a record to itself would drop them too.
    if (this != &o) *this = ChallengerData(o);
    return *this;
}

void ChallengerData::setUnitData(const JsonValue& reply) {
    m_unitList.clear();
    // A reference to the manager's own pointer, so a record made here is stored there.
    std::shared_ptr<GuildData>& enemy = GuildManager::instance().enemyGuildData;
    if (!enemy) enemy = std::make_shared<GuildData>();
    // Zeroed first so that a player without a guild does not show the guild looked at before. The
    // level is read only along with an index.
    enemy->guildIndex = 0;
    enemy->Level = 0;
    if (JsonDecode::has(reply, JsonKey::PtnGudIdx)) {
        enemy->guildIndex = JsonDecode::toInt(JsonKey::PtnGudIdx, reply);
        if (JsonDecode::has(reply, JsonKey::PtnGudLv)) enemy->Level = JsonDecode::toInt(JsonKey::PtnGudLv, reply);
    }
    const JsonValue* heroes = JsonDecode::has(reply, JsonKey::MonPartLst) ? JsonDecode::toDic(JsonKey::MonPartLst, reply) : nullptr;
    if (heroes)
        for (const auto& [slot, hero] : heroes->items()) {
            if (!hero.is_object()) {
                // The slot key serves the log alone; after a skip, positions in the hero list no
                // longer match the reply's slots.
                platform::Log::Warning("ChallengerData: party slot " + platform::TerminalSafe(slot) + " is no hero; skipped");
                continue;
            }
            m_unitList.push_back(std::make_unique<UnitData>(hero));
        }
    // No stones worn: no "WearAlchemys" at all.
    if (!JsonDecode::has(reply, JsonKey::WearAlchemys)) return;
    const JsonValue* stones = JsonDecode::toList(JsonKey::WearAlchemys, reply);
    if (!stones) return;
    for (size_t i = 0; i < stones->size(); ++i) {
        const JsonValue& row = (*stones)[i];
        if (!row.is_array()) {
            platform::Log::Warning("ChallengerData: worn stone row " + std::to_string(i) + " is not a list; skipped");
            continue;
        }
        auto stone = std::make_shared<AlchemyData>(row, false);
        // std::move is only a cast here; the pointer is emptied inside push_back, after Index()
        // has given the key.
        equipAlchemyDic[stone->Index()].push_back(std::move(stone));
    }
}

std::shared_ptr<AlchemyData> ChallengerData::GetAlchemyData(int32_t unitId, int32_t typeNSlot) const {
    if (typeNSlot < 0) return nullptr;
    const AlchemyList* stones = equipAlchemyDic.find(unitId);
    if (!stones) return nullptr;
    for (const auto& stone : *stones)
        if (stone && static_cast<int32_t>(stone->UnitEquipType()) == typeNSlot / 10 && stone->SlotNo() == typeNSlot % 10)
            return stone;
    return nullptr;
}

ColosseumBattleHistoryData::ColosseumBattleHistoryData(const JsonValue& entry) {
    isWin = JsonDecode::toInt(JsonKey::WinLose, entry) != 0;
    addPoint = JsonDecode::toInt(JsonKey::AddBldP, entry);
    ptnID = JsonDecode::toInt(JsonKey::PtnID, entry);
    JsonDecode::CheckDecode(m_ptnServerIdx, JsonKey::PtnSerIdx, entry);
    ptnNickName = platform::TerminalSafe(JsonDecode::toString(JsonKey::PtnNkNm, entry));
    battleTime = TimeManager::ParseExact(JsonDecode::toString(JsonKey::mTime, entry));
}
