// Saved parties and party combinations. The last party of each content kind stays on the device
// so the party screens open with it; the server is never asked. Keys and values must stay exactly
// as they are: parties saved by earlier versions are read back with them.
#include <algorithm>
#include <charconv>
#include <string>

#include "data/rows/HeroTables.h"
#include "data/rows/StageData.h"
#include "data/tables/TableDataManager.h"
#include "net/URLData.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"

namespace {

// The time tower keeps one party per group of eight worlds.
constexpr int32_t kTimeTowerWorldsPerGroup = 8;

}  // namespace

// Builds the settings key from user id, content name and server index, so accounts and servers
// sharing a device keep separate parties: user 5 on server 2 gets 5DailyParty2 for Daily. The
// result is empty for content that saves no party, and callers must check it. The stage index
// matters only for TimeTower and Rank15.
std::optional<std::string> UserMain::get_PartyInfoSaveName(DungeonType type, int32_t stageIndex) const {
    const std::string user = std::to_string(m_UserID);
    const std::string server = std::to_string(URLData::serverData.Index);
    switch (type) {
        case DungeonType::Normal:
        // Both kinds share one entry, so saving a party for one replaces the other's.
        case DungeonType::Sp:
            return user + "NormalParty" + server;
        case DungeonType::Elite:
            return user + "EliteParty" + server;
        case DungeonType::Daily:
            return user + "DailyParty" + server;
        case DungeonType::Equip:
            return user + "EquipParty" + server;
        case DungeonType::TimeTower: {
            // Integer division: worlds 8 to 15 all give group 1, and world 16 starts group 2.
            const int32_t group = StageData(stageIndex).worldNum() / kTimeTowerWorldsPerGroup;
            return user + "TimeTower" + std::to_string(group) + server;
        }
        case DungeonType::RaidBoss:
        case DungeonType::JinRaidBoss:
            return user + "RaidParty" + server;
        case DungeonType::CaptureDungeon:
            return user + "CaptureParty" + server;
        case DungeonType::CtAtk:
            return user + "CtAtk" + server;
        case DungeonType::ColosseumOfBlood:
            return user + "ColosseumOfBlood" + server;
        case DungeonType::ChallengeTower:
            return user + "ChallengeTower" + server;
        case DungeonType::TribeDungeon:
            return user + "TribeParty" + server;
        case DungeonType::Rank:
            return user + "RankParty" + server;
        case DungeonType::Elba:
            return user + "ElbaParty" + server;
        case DungeonType::Three:
            return user + "ThreeParty" + server;
        case DungeonType::Rank15:
            // The 15-unit arena passes its round (0, 1, 2) as the stage index.
            return user + "Rank15" + server + "Round" + std::to_string(stageIndex);
        // Has no saved party, so reading gives an empty list and writing does nothing.
        case DungeonType::WrdBoss:
            break;
    }
    return std::nullopt;
}

// The counterpart of get_PartyStrToList: {101, 0, 205} becomes 101_0_205. Zeros are written like
// other ids, and an empty list becomes an empty text, which reads back as an empty list.
std::string UserMain::get_PartyListToStr(const std::vector<int32_t>& list) const {
    std::string text;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) text += '_';
        text += std::to_string(list[i]);
    }
    return text;
}

std::vector<int32_t> UserMain::get_PartyStrToList(const std::string& key) const {
    std::vector<int32_t> list;
    platform::Settings& settings = platform::Settings::instance();
    if (!settings.HasKey(key)) return list;
    const std::string text = settings.GetString(key);
    if (text.empty()) return list;
    size_t start = 0;
    // The last piece sets end to the text's size, so start becomes size + 1 and the loop stops.
    // For 101_205 the pieces start at 0 and 4, and the next start, 8, is past the size of 7.
    while (start <= text.size()) {
        size_t end = text.find('_', start);
        if (end == std::string::npos) end = text.size();
        int32_t id = 0;
        const char* first = text.data() + start;
        const char* last = text.data() + end;
        // from_chars throws nothing and reports a number too large for 32 bits through ec. It
        // stops at the first character that is no digit, so ptr must have reached the end of the
        // piece: 12a is refused, not read as 12.
        const auto [ptr, ec] = std::from_chars(first, last, id);
        // Only this client writes these entries; a damaged piece is dropped rather than read as a hero.
        if (ec == std::errc() && ptr == last && first != last) {
            list.push_back(id);
        } else {
            platform::Log::Warning("saved party " + key + ": unreadable entry '" + std::string(first, last) + "' dropped");
        }
        start = end + 1;
    }
    return list;
}

void UserMain::set_PartyInfo(DungeonType type, int32_t stageIndex, const std::vector<int32_t>& list) {
    const std::optional<std::string> key = get_PartyInfoSaveName(type, stageIndex);
    if (!key) return;
    platform::Settings::instance().SetString(*key, get_PartyListToStr(list));
}

// Stage index 0 means round 0 for Rank15 and the group of stage 0 for TimeTower.
std::vector<int32_t> UserMain::get_PartyInfo(DungeonType type) const { return get_PartyInfo(type, 0); }

std::vector<int32_t> UserMain::get_PartyInfo(DungeonType type, int32_t stageIndex) const {
    const std::optional<std::string> key = get_PartyInfoSaveName(type, stageIndex);
    if (!key) return {};
    return get_PartyStrToList(*key);
}

namespace {

// The key carries no server index, unlike those of get_PartyInfoSaveName; the first and the backup
// party have separate entries.
std::string GuildBattlePartyKey(int64_t userId, bool first) {
    return std::to_string(userId) + (first ? "GuildBattleFirstParty" : "GuildBattleBackupParty");
}

}  // namespace

std::vector<int32_t> UserMain::get_GuildBattleParty(bool first) const {
    return get_PartyStrToList(GuildBattlePartyKey(m_UserID, first));
}

void UserMain::set_GuildBattleParty(bool first, const std::vector<int32_t>& list) {
    platform::Settings::instance().SetString(GuildBattlePartyKey(m_UserID, first), get_PartyListToStr(list));
}

int32_t UserMain::get_PartyPower(DungeonType type) const {
    // Summed with 32-bit wrap, as the client always has.
    uint32_t sum = 0;
    for (const int32_t id : get_PartyInfo(type, 0)) {
        // A saved party can name a unit the account does not have; it adds nothing to the power.
        if (!haveUnit(id)) continue;
        if (const UnitData* unit = get_UnitData(id)) sum += static_cast<uint32_t>(unit->power());
    }
    return static_cast<int32_t>(sum);
}

// Null units and units with table id 0 are left out before the ids go to the overload that does
// the work.
void UserMain::setPartyCombieData(const std::vector<const UnitData*>& units) {
    std::vector<int32_t> ids;
    for (const UnitData* unit : units) {
        if (unit && unit->unitTableID() != 0) ids.push_back(unit->unitTableID());
    }
    setPartyCombieData(ids);
}

// Rebuilds the active combinations from scratch and remembers the ids as the current party. Only
// combinations listed in the table row of a party unit are tested, so ids without a row contribute
// none of their own.
void UserMain::setPartyCombieData(const std::vector<int32_t>& unitIds) {
    m_PartyCombieList.clear();
    UINowPartyUnitList = unitIds;
    const TableDataManager& tables = TableDataManager::instance();
    const auto inParty = [&unitIds](int32_t id) {
        return std::find(unitIds.begin(), unitIds.end(), id) != unitIds.end();
    };
    for (const int32_t id : unitIds) {
        // Callers may pass ids directly, including 0 for an empty place, so the check is needed
        // here as well.
        if (id <= 0) continue;
        const UnitTableData* unitRow = tables.get_UnitTable(id);
        if (!unitRow) continue;
        for (const int32_t combieId : unitRow->aPartyCombie) {
            if (combieId <= 0) continue;
            const PartyCombieTableData* combie = tables.get_PartyCombieData(combieId);
            if (!combie) continue;
            // Each nonzero member must be in the party; 0 marks an unused place. Members {101,
            // 205, 0} are met by the party {330, 205, 101} in any order, but not by {101, 330}.
            const bool active = std::all_of(combie->aCombieUnit.begin(), combie->aCombieUnit.end(),
                                            [&](int32_t member) { return member == 0 || inParty(member); });
            // The same combination can be listed by several of its members: found through 101 and
            // again through 205, it is stored once, at the place where it was first found.
            if (active && std::find(m_PartyCombieList.begin(), m_PartyCombieList.end(), combieId) ==
                              m_PartyCombieList.end()) {
                m_PartyCombieList.push_back(combieId);
            }
        }
    }
}
