/*
 * Fills a player's ranking record from the account, a ranking row, a RankingData entry or a battle
 * reply, and loads a rival's heroes, stones and team skills. Replies pass through readParty,
 * ReadWornStones and ReadTeamSkills; the last two, like the stone lookups, work on data passed in,
 * so the fifteen-unit arena's record uses them too. The rival's guild is not kept with the heroes:
 * ReadEnemyGuild writes it to the single enemy guild in GuildManager, so the latest rival read
 * replaces the one before.
 */
#include "player/records/RankUserData.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>

#include "data/CsMath.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "modes/arena/RankingData.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/TeamSkillTree.h"
#include "social/guild/GuildManager.h"

namespace {

// Column `i` of a ranking row; a missing or unconvertible column gives the zero value and a line.
template <class T, class Convert>
T Column(const std::vector<JsonValue>& row, size_t i, Convert convert) {
    T value{};
    // The range test runs first, so convert never sees a column that is not there. On failure a
    // fresh zero value is returned, in case convert had already written to value.
    if (i >= row.size() || !convert(row[i], value)) {
        platform::Log::Error("RankUserData: bad ranking row column " + std::to_string(i));
        return T{};
    }
    return value;
}

}  // namespace

RankUserData::RankUserData() = default;
RankUserData::RankUserData(RankUserData&&) noexcept = default;
RankUserData& RankUserData::operator=(RankUserData&&) noexcept = default;
RankUserData::~RankUserData() = default;

// For another player's id only the id and the rank are set; the account's profile is copied only
// when the id is the account's own.
RankUserData::RankUserData(int64_t _nUserID, int32_t _nRkNum) : UserID(_nUserID), RkNum(_nRkNum) {
    const UserMain& account = UserMain::instance();
    if (_nUserID != account.UserID()) return;
    UserLv = account.playerLv();
    RepMonIdx = account.RepMonIdx();
    FrmIdx = account.FrmIdx();
    NkNm = account.playerNickName();
    const std::shared_ptr<GuildData>& guild = GuildManager::instance().myGuildData;
    // The name needs both a guild index on the account and loaded guild data; with either one
    // lacking, GuildNm stays as it was.
    if (account.GuildIdx() > 0 && guild) GuildNm = guild->name;
}

RankUserData::RankUserData(const std::vector<JsonValue>& _valus) {
    const auto toLong = [](const JsonValue& v, int64_t& out) { return JsonDecode::TryToLong(v, out); };
    const auto toInt = [](const JsonValue& v, int32_t& out) { return JsonDecode::TryToInt(v, out); };
    const auto toText = [](const JsonValue& v, std::string& out) { return JsonDecode::TryToString(v, out); };
    UserID = Column<int64_t>(_valus, 0, toLong);
    UserLv = Column<int32_t>(_valus, 1, toInt);
    // Column 2 is not part of the record.
    NkNm = Column<std::string>(_valus, 3, toText);
    RkNum = Column<int32_t>(_valus, 4, toInt);
    MonFP = Column<int32_t>(_valus, 5, toInt);
    RepMonIdx = Column<int32_t>(_valus, 6, toInt);
    FrmIdx = Column<int32_t>(_valus, 7, toInt);
    // A player in no guild may come without the guild column.
    if (_valus.size() > 8) GuildNm = Column<std::string>(_valus, 8, toText);
}

// The 64-bit RkVal is cut to its low 32 bits on the way into MonFP; going through unsigned types
// makes the cut explicit. A value of 4294967301, which is 2^32 + 5, becomes 5.
RankUserData::RankUserData(const RankingData& _data)
    : UserID(_data.UserID),
      UserLv(_data.UserLv),
      NkNm(_data.NkNm),
      MonFP(static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(_data.RkVal)))),
      RepMonIdx(_data.RepMonIdx),
      FrmIdx(_data.FrmIdx),
      RkNum(_data.UserRk),
      GuildNm(_data.GuildName) {}

// Builds a partner from a battle reply. The profile comes first, then the party, whose summed hero
// power is added to the MonFP read from the reply, then stones and team skills.
RankUserData::RankUserData(const JsonValue& _data) {
    FrmIdx = JsonDecode::toInt(JsonKey::BdIdx, _data);
    RepMonIdx = JsonDecode::toInt(JsonKey::PtnRepMonIdx, _data);
    leagueInfo = static_cast<LeagueInfo>(JsonDecode::toInt(JsonKey::PtnBldCls, _data));
    RkNum = JsonDecode::toInt(JsonKey::PtnBldP, _data);
    UserID = JsonDecode::toInt(JsonKey::PtnID, _data);
    NkNm = JsonDecode::toString(JsonKey::PtnNkNm, _data);
    MonFP = JsonDecode::toInt(JsonKey::PtnMonFP, _data);

    JsonDecode::CheckDecode(m_ServerIdx, JsonKey::PtnSerIdx, _data);
    JsonDecode::CheckDecode(GudIdx, JsonKey::PtnGudIdx, _data);
    if (JsonDecode::has(_data, JsonKey::PtnGudLv))
        GudLv = static_cast<uint8_t>(JsonDecode::toInt(JsonKey::PtnGudLv, _data));

    const JsonValue* parties = JsonDecode::toDic(JsonKey::PartMonLst, _data);
    // Empty slots are kept, so the hero of slot n sits at index n - 1 and the list has
    // kPartnerSlotNum entries even when the reply has no party.
    MonFP = cs::WrapAdd(MonFP, readParty(parties, kPartnerSlotNum, true));

    readWornStones(_data);
    readTeamSkills(_data);
}

void RankUserData::setUnitData(const JsonValue& _pData) {
    m_unitList.clear();
    // A second fetch of the same rival brings its stones again: they replace the old ones.
    equipAlchemyDic.clear();

    ReadEnemyGuild(_pData);

    // Empty slots are left out here, and the returned power is ignored, so MonFP keeps its value.
    readParty(JsonDecode::toDic(JsonKey::MonPartLst, _pData), kArenaSlotNum, false);
    readWornStones(_pData);
    readTeamSkills(_pData);
}

// Replaces the heroes alone: stones, team skills and the shared enemy guild keep what an earlier
// read gave them.
void RankUserData::setThreeBattleUnitData(const JsonValue& _pData) {
    m_unitList.clear();
    readParty(JsonDecode::toDic(JsonKey::MonPartLst, _pData), kThreeBattleSlotNum, false);
}

const RankUserData::AlchemyList* RankUserData::UnitAlchemyList(int32_t _unitIndex) const {
    return equipAlchemyDic.find(_unitIndex);
}

void RankUserData::ReadEnemyGuild(const JsonValue& _pData) {
    std::shared_ptr<GuildData>& enemy = GuildManager::instance().enemyGuildData;
    // An existing object is updated in place, so code that already holds this pointer sees the new
    // rival's guild.
    if (!enemy) enemy = std::make_shared<GuildData>();
    // Both values are cleared first, so a rival without a guild does not inherit the previous
    // rival's. The level is read only when a guild index is present.
    enemy->guildIndex = 0;
    enemy->Level = 0;
    if (JsonDecode::has(_pData, JsonKey::PtnGudIdx)) {
        enemy->guildIndex = JsonDecode::toInt(JsonKey::PtnGudIdx, _pData);
        if (JsonDecode::has(_pData, JsonKey::PtnGudLv)) enemy->Level = JsonDecode::toInt(JsonKey::PtnGudLv, _pData);
    }
}

RankUserData::AlchemyOptionListPtr RankUserData::get_UnitAlchemyOptionList(int32_t _unitTableID) const {
    return StoneOptions(equipAlchemyDic, _unitTableID);
}

// Joins the options of the hero's stones into one new list, in stone order. Null means the hero
// has no entry in the map; an entry whose stones have no options gives an empty list instead.
RankUserData::AlchemyOptionListPtr RankUserData::StoneOptions(const StoneMap& map, int32_t _unitTableID) {
    const AlchemyList* stones = map.find(_unitTableID);
    if (!stones) return nullptr;
    auto options = std::make_shared<std::vector<AlchemyOptionData>>();
    for (const auto& stone : *stones)
        if (stone) options->insert(options->end(), stone->OptionList().begin(), stone->OptionList().end());
    return options;
}

std::shared_ptr<AlchemyData> RankUserData::GetAlchemyData(int32_t _unitId, int32_t _typeNSlot) const {
    return FindStone(equipAlchemyDic, _unitId, _typeNSlot);
}

std::shared_ptr<AlchemyData> RankUserData::FindStone(const StoneMap& map, int32_t _unitId, int32_t _typeNSlot) {
    // Negative values are turned away before the split below, because integer division rounds
    // toward zero: -3 / 10 would be 0 and pass as type 0.
    if (_typeNSlot < 0) return nullptr;
    const AlchemyList* stones = map.find(_unitId);
    if (!stones) return nullptr;
    for (const auto& stone : *stones) {
        // The tens hold the equip type and the last digit the slot: 23 looks for type 2, slot 3.
        // Only slot numbers 0 to 9 can match. The first stone that fits is returned.
        if (stone && static_cast<int32_t>(stone->UnitEquipType()) == _typeNSlot / 10 &&
            stone->SlotNo() == _typeNSlot % 10)
            return stone;
    }
    return nullptr;
}

void RankUserData::teamSkillTree(std::shared_ptr<TeamSkillTree> value) { m_teamSkillTree = std::move(value); }

// Appends to the lists in the map and never clears them, so a caller that reads the same hero's
// stones again must empty the map first, as setUnitData does.
void RankUserData::ReadWornStones(const JsonValue& _data, StoneMap& into) {
    if (!JsonDecode::has(_data, JsonKey::WearAlchemys)) return;
    const JsonValue* rows = JsonDecode::toList(JsonKey::WearAlchemys, _data);
    if (!rows) return;
    for (size_t i = 0; i < rows->size(); ++i) {
        const JsonValue& row = (*rows)[i];
        if (!row.is_array()) {
            platform::Log::Error("RankUserData: worn stone row " + std::to_string(i) + " is not a list");
            continue;
        }
        auto stone = std::make_shared<AlchemyData>(row, false);
        // The stone's hero index is read as the key before push_back takes over the pointer. A
        // hero seen for the first time gets a new list.
        into[stone->unitIndex].push_back(std::move(stone));
    }
}

void RankUserData::readTeamSkills(const JsonValue& _data) {
    // Null means the reply has no team skill key; the tree from an earlier read is then kept.
    if (auto tree = ReadTeamSkills(_data)) m_teamSkillTree = std::move(tree);
}

std::shared_ptr<TeamSkillTree> RankUserData::ReadTeamSkills(const JsonValue& _data) {
    if (!JsonDecode::has(_data, JsonKey::PtnTeamSkTreeLst)) return nullptr;
    return std::make_shared<TeamSkillTree>(_data);
}

// Appends the heroes of slots 1 to slotNum to m_unitList and returns their summed power. It does
// not clear the list, so callers that reload do that first. A null parties counts as all slots
// empty.
int32_t RankUserData::readParty(const JsonValue* parties, int32_t slotNum, bool keepEmpty) {
    int32_t power = 0;
    for (int32_t slot = 1; slot <= slotNum; ++slot) {
        const std::string key = std::to_string(slot);
        const JsonValue* hero = nullptr;
        if (parties) {
            if (auto it = parties->find(key); it != parties->end()) {
                // A null slot is an ordinary empty one and passes silently; another non-object
                // value is logged and then treated as empty too.
                if (it->is_object())
                    hero = &*it;
                else if (!it->is_null())
                    platform::Log::Error("RankUserData: party slot " + key + " is not a hero dictionary");
            }
        }
        if (!hero) {
            // With heroes in slots 1 and 3 only, keepEmpty gives hero, empty, hero and so on up to
            // slotNum; without it the list is just the two heroes.
            if (keepEmpty) m_unitList.emplace_back();
            continue;
        }
        auto unit = std::make_unique<UnitData>(*hero);
        // The power is read before the unit moves into the list, since the local pointer is null
        // afterwards.
        power = cs::WrapAdd(power, unit->power());
        m_unitList.push_back(std::move(unit));
    }
    return power;
}
